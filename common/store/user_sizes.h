// User paper sizes and custom paper slots. A user keeps ten named custom sizes (paper codes
// 384-393), each in a "FreeSize<n><language>" section of the settings INI that holds the settings of
// the user-size editor (915-919 wdmFreeSizeName ... wdmFreeSizeOrient). They are mirrored in four
// slot settings per size (1118 + 4n ...) and, together with the DEVMODE's custom paper (256) and
// custom print size (448), cached in the work area's twelve CustomSizeSlots for the paper lists.
// Widths and lengths are 1200-dpi dots unless a name says otherwise.
#pragma once

#include <windows.h>

#include "core/context_services.h"
#include "db/db.h"

constexpr DWORD kUserSizeCount = 10;        // sizes 0-9, paper codes 384-393
constexpr DWORD kCustomPaperCodeCount = 12;  // the ten sizes, then 256 (slot 10) and 448 (slot 11)
// Pending-refresh bit set once the sizes were reloaded for the current settings block.
constexpr DWORD kUserSizesLoadedMask = 0x4000000;

// --- Tables and codes ----------------------------------------------------------------------------

// Ten rows {width, length, tray, orientation setting} of the slot settings, then a row of zeros.
const DWORD (*StoGetUserSizeSlotTable())[4];
DWORD StoGetUserSizeSlotCount();     // 10
DWORD StoGetCustomSizeSlotCount();   // 10
DWORD StoGetCustomPaperCodeCount();  // 12
BOOL StoIsUserSizePaperCode(DWORD code);  // 384-393
// The paper code of `slot` among the first `count` rows of the code table; 0 when the slot is not
// among them.
DWORD StoGetCustomPaperCodeOfSlot(DWORD slot, DWORD count, DriverContext* context);
// The slot (0-11) of a custom paper code; 0 when the code is not a custom one.
DWORD StoGetSlotOfCustomPaperCode(DWORD code, DriverContext* context);
// "FreeSize%d%s" of size `n` and the language code of setting 169 into `buffer` (`size`
// characters). 1, or 0 (buffer empty) when it does not fit.
DWORD StoFormatFreeSizeSection(WCHAR* buffer, DWORD size, DWORD n, DriverContext* context);

// --- Sections --------------------------------------------------------------------------------------

// Empties 915-919, loads them from `section` of the settings INI and copies them into the slot
// settings of the size that section belongs to. 1 when the section was read.
DWORD StoLoadUserSize(DriverContext* context, const WCHAR* section);
// The same into the second editor set 920-924, without the slot settings.
DWORD StoLoadUserSizeAlt(DriverContext* context, const WCHAR* section);
// The two loads for size `n` (0-9); 0 for any other n.
DWORD StoLoadUserSizeByIndex(DriverContext* context, DWORD n);
DWORD StoLoadUserSizeAltByIndex(DriverContext* context, DWORD n);
// Writes 915-919 into `section` (the section is replaced) and into the size's slot settings.
DWORD StoSaveUserSize(DriverContext* context, const WCHAR* section);
DWORD StoSaveUserSizeByIndex(DriverContext* context, DWORD n);
// Copies 916-919 into the slot settings of the size whose section name is `section` (compared
// exactly); 0 when no size has that name.
DWORD StoStoreUserSizeIntoSlot(DriverContext* context, const WCHAR* section);

// --- The cache -------------------------------------------------------------------------------------

// Cached slot `n` (0-11), or null.
CustomSizeSlot* StoGetCustomSizeSlot(DriverContext* context, DWORD n);
// Copies cached slot `n` (0-9) into its four slot settings.
DWORD StoApplyUserSizeSlot(DriverContext* context, DWORD n);
// Loads all ten sizes into the cache and the slot settings, once per settings block: nothing when
// the pending-refresh mask already has kUserSizesLoadedMask. The editor settings keep their values.
void StoReloadAllUserSizes(DriverContext* context);
// Cached slot `n` into 915-919 / 920-924: the user's name, width and length as option values,
// tray and orientation as stored values.
DWORD StoApplyUserSizeCacheToEditor(DriverContext* context, DWORD n);
DWORD StoApplyUserSizeCacheToEditorAlt(DriverContext* context, DWORD n);
// 915-919 / 920-924 into cached slot `n`, with the slot's default display name.
DWORD StoCaptureUserSizeToCache(DriverContext* context, DWORD n);
DWORD StoCaptureUserSizeToCacheAlt(DriverContext* context, DWORD n);
// Code 256: the custom paper (340-343) into cached slot `slot` with its display name; 448: the
// custom print size (344-347). Any other code leaves the cache alone. Answers the code.
DWORD StoCaptureCustomPaperToSlot(DriverContext* context, DWORD code, DWORD slot);

// The name a paper list shows for user-defined size `code` (384-393): its cached slot brought up
// to date, the user's ANSI name converted and cut to `slotChars` characters (at most 64),
// terminated. Empty when the slot cannot be had.
void StoGetUserSizeListName(DriverContext* context, DWORD code, WCHAR* slot, DWORD slotChars);
// The text a list entry of setting `settingId` shows for its value `valueId` when that value is a
// user-defined size its user named: 1 with the name in `text` (terminated within `capacity`). 0,
// with `text` left alone, for any other value and for a size whose name is empty, which keeps
// the entry's own text.
DWORD StoGetUserSizeEntryName(DriverContext* context, DWORD settingId, DWORD valueId, WCHAR* text, DWORD capacity);
// 1 when value `valueId` of setting `settingId` is a user-defined size (384-393) that holds no
// size (its cached slot's width and length 0): a paper list leaves it out and a job refuses it.
// 0 for any other value, and while the sizes are not loaded (StoReloadAllUserSizes).
BOOL StoIsEmptyUserSizeValue(DriverContext* context, DWORD settingId, DWORD valueId);
// The same for paper code `code` itself.
BOOL StoIsEmptyUserSizeCode(DriverContext* context, DWORD code);

// --- Units -----------------------------------------------------------------------------------------

// The display unit is 1/100 inch (setting 171 not metric) and dmPaperSize is 256.
BOOL StoIsInchCustomPaper(DriverContext* context);
// 1/100 inch -> the smallest 0.1 mm count that converts back to at least the inches.
LONG StoInchToTenthMm(LONG hundredthInch);
// 0.1 mm -> 1/100 inch, truncated.
LONG StoTenthMmToInch(LONG tenthMm);
