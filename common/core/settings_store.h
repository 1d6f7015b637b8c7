// The settings store: every setting read and written by its numeric id through the context's
// item table, with value-map translation between stored values and option codes, text settings,
// unit conversions and a few settings-derived answers. Values travel as 64-bit integers: signed 8-
// and 16-bit settings as their sign-extended 32-bit pattern, unsigned ones zero-extended, bits as
// 0 or 1, texts as the address of their field. No lock is taken: a context has one user at a time.
#pragma once

#include <windows.h>

#include "core/context_services.h"
#include "core/devmode_layout.h"
#include "core/driver_context.h"
#include "db/db.h"

// Which settings block of a context an access addresses.
enum SettingsBlockKind : DWORD {
  kBlockCurrent = 0,
  kBlockSnapshot = 1,
  kBlockLockDefaults = 2,
};

// --- Addresses -----------------------------------------------------------------------------------

// The context's block of that kind, or null when it has none.
SettingsBlock* CfgGetBlockOfKind(const DriverContext* context, DWORD kind);
// Address of the item's value in a block: block + class sub-block start + item offset. Null for a
// null block or item, class 0, or a value that would not lie inside the block.
BYTE* CfgGetBlockSettingAddress(SettingsBlock* block, const ContextSettingItem* item);
BYTE* CfgGetSettingAddress(DriverContext* context, const ContextSettingItem* item);
BYTE* CfgGetInitialSettingAddress(DriverContext* context, const ContextSettingItem* item);
BYTE* CfgGetLockDefaultSettingAddress(DriverContext* context, const ContextSettingItem* item);
// Whether the setting is one of the four list settings whose value is a pointer to an array.
BOOL CfgIsListSetting(DWORD settingId);
// Address of a list setting's pointer slot (10005, 10007, 10009, 10011) in `block`; null for any
// other setting or a null block.
void** CfgGetListSettingSlot(SettingsBlock* block, DWORD settingId);
// A list array's own copy, at the size of its GlobalAlloc block (its real extent, whatever the
// count setting claims); null for null, a block of unknown size or no memory.
void* CfgCopyListArray(const void* array);

// --- By item -------------------------------------------------------------------------------------

// Decoded value of the item in the snapshot or lock-default block (the current block:
// CfgReadSettingValue); 0 when none.
ULONG_PTR CfgGetInitialSettingValue(DriverContext* context, const ContextSettingItem* item);
ULONG_PTR CfgGetLockDefaultSettingValue(DriverContext* context, const ContextSettingItem* item);
ULONG_PTR CfgReadOptionValue(DriverContext* context, const ContextSettingItem* item);
// Stores into the current block with the changed marks, the scale-sync of 89/90 and the pending
// refresh. A text setting takes 0 (clear) or the address of a NUL-terminated source, copied up to
// the field size and always terminated. Returns 1, or 0 when the item has no address or the part
// of the text the field keeps holds a CR or LF (stored nothing; ERROR_INVALID_DATA).
DWORD CfgWriteSettingValue(DriverContext* context, ContextSettingItem* item, ULONG_PTR value);
DWORD CfgWriteOptionValue(DriverContext* context, ContextSettingItem* item, ULONG_PTR optionCode);
// Stores into the initial snapshot, without marks or side effects.
DWORD CfgWriteInitialSettingValue(DriverContext* context, const ContextSettingItem* item, ULONG_PTR value);

// --- By id (each optionally returns the item; the reads and writes the model uses are in
// core/context_services.h) -------------------------------------------------------------------------

ULONG_PTR CfgGetInitialSettingById(DriverContext* context, DWORD settingId, ContextSettingItem** itemOut = nullptr);
DWORD CfgSetOptionValue(DriverContext* context, DWORD settingId, ULONG_PTR optionCode);
DWORD CfgSetInitialSettingValue(DriverContext* context, DWORD settingId, ULONG_PTR value);

// --- Texts ---------------------------------------------------------------------------------------

// Clears the field (with the marks) and stores `text`, cut to the field and terminated. Returns
// the field's address, or null (a text holding CR or LF: nothing stored, ERROR_INVALID_DATA).
BYTE* CfgSetSettingText(DriverContext* context, ContextSettingItem* item, const WCHAR* text);
// How many text sets this thread has refused for a line break within its settings-mutex call
// (CfgSettingsMutexCall): a caller that sets several values compares it before and after to learn
// whether one was refused.
void CfgNoteRefusedText();
DWORD CfgCountRefusedTexts();

// --- Units: lengths in 0.1 mm (unit 1) or 1/100 inch (unit 2), dots at a resolution in dpi -------

// a * c / b without an intermediate overflow, truncated; 0 when b or c is 0.
LONG CfgScaleValue(LONG a, LONG b, LONG c);
// a * b / c, or -1 when c is 0.
LONG CfgMulDiv(LONG a, LONG b, LONG c);
LONG CfgDotsToTenthMm(LONG dots, LONG dpi);
LONG CfgTenthMmToDots(LONG length, LONG dpi);
LONG CfgDotsToHundredthInch(LONG dots, LONG dpi);
LONG CfgHundredthInchToDots(LONG length, LONG dpi);
// Length -> dots through an even 1200-dpi count that does not exceed the length; 0 for another
// unit.
LONG CfgLengthToDots(DWORD unit, LONG length, LONG dpi);
// Whether lengths are shown in 0.1 mm (setting 171 is 0).
BOOL CfgIsMetricDisplay(DriverContext* context);
// 1200-dpi value (or, with a non-zero id, that setting's option code) -> display length.
LONG CfgToDisplayLength(DriverContext* context, DWORD settingId, LONG value);
// A control's own range (1200-dpi counts): the Numeric range of its setting in the model
// description. 1, or 0 with the outputs left alone.
DWORD CfgGetControlRawRange(DriverContext* context, const ControlRecord* control, LONG* minimum, LONG* maximum);
// A control's range in display units: custom-size edits and spins take the limits of their tray
// and orientation as they are; any other control its own range, the minimum rounded up and the
// maximum rounded down onto the display grid. 1, or 0 with the outputs left alone.
DWORD CfgGetControlRangeInDisplayUnits(DriverContext* context, const ControlRecord* control, LONG* minimum,
                                       LONG* maximum);
// The same with the custom-size limits of page `pageId` instead of the current page's.
DWORD CfgGetControlRangeInDisplayUnitsOn(DriverContext* context, DWORD pageId, const ControlRecord* control,
                                         LONG* minimum, LONG* maximum);

// --- Pending refresh -----------------------------------------------------------------------------

void CfgAddPendingRefresh(DriverContext* context, DWORD bits);

// --- Output paper --------------------------------------------------------------------------------

BOOL CfgIsLetterRegion(DriverContext* context);
DWORD CfgComputeAutoOutputPaperSize(DriverContext* context);
// Kind 1: paper geometry and scaling ratios after a paper change; 3/4: load the user size slot of
// setting 8/46. Other kinds or no context: nothing.
void CfgUpdatePaperDependents(DriverContext* context, DWORD kind);

// --- Character sets, driver id, typed characters -------------------------------------------------

// Character-set code (1-13) of the process ANSI code page; 0 when unknown.
DWORD CfgGetAnsiCharsetCode();
void CfgSetCharsetSetting(DriverContext* context, DWORD settingId);
// Flag 1: setting 613; flag 2: setting 614.
void CfgSetAuthCharsets(DriverContext* context, DWORD flags);
// Reads "DriverID" of the model's section of the driver INI into setting 684 (0 when unreadable).
void CfgLoadDriverId(DriverContext* context);
// Kind 1: backspace and 32-126 except '"' and ':'; kind 2: backspace and 32-126.
BOOL CfgIsValidTextChar(DWORD ch, DWORD kind);

// --- Lock bits -----------------------------------------------------------------------------------

BOOL CfgHasAnyLockBit(DriverContext* context);
BOOL CfgIsTrayLocked(DriverContext* context);
BOOL CfgIsMediaTypeLocked(DriverContext* context);
BOOL CfgIsNupLocked(DriverContext* context);
BOOL CfgIsNupAllLocked(DriverContext* context);
BOOL CfgIsDuplexLocked(DriverContext* context);
BOOL CfgIsPrintTypeLocked(DriverContext* context);
BOOL CfgIsColorLocked(DriverContext* context);

// --- Languages (number = value of setting 169; "us" / 1 are the fallbacks) -----------------------

const WCHAR* CfgGetLanguageCode(DriverContext* context);
DWORD CfgFindLanguageByCode(const WCHAR* code);
const WCHAR* CfgCheckLanguageCode(const WCHAR* code);
// Primary language id of a number (0 when unknown) and its sublanguage (0 when none).
WORD CfgGetLangIdForLanguage(DWORD number, WORD* subLanguage);
BOOL CfgIsKnownLanguage(DWORD number);
// The two characters before a file name's extension, as a number or a checked code.
DWORD CfgGetLanguageFromFileName(const WCHAR* fileName);
const WCHAR* CfgGetLanguageCodeFromFileName(const WCHAR* fileName);
BOOL CfgIsDecimalCommaLanguage(DriverContext* context);
// Copies the code of setting 169 into the work area and returns the copy ("us" without one).
const WCHAR* CfgCopyLanguageCode(DriverContext* context);
// Language of the help file named by the printer's data value "HelpFileName" (read into the work
// area's scratch text), as a number or a checked code; 1 / "us" when it cannot be read.
DWORD CfgGetHelpFileLanguage(DriverContext* context);
const WCHAR* CfgGetResourceLanguageCode(DriverContext* context);

// --- Other helpers -------------------------------------------------------------------------------

// The 14-character identification text of a driver type (low byte 0, or any other).
const char* CfgGetIdentificationText(DWORD driverType);
// Stores the identification text of setting 242's driver type into setting 10274.
DWORD CfgSetDefaultIdentificationText(DriverContext* context);
DWORD CfgQueryModuleFlag12(DriverContext* context);
BOOL CfgIsModelFeature15();
DWORD CfgIsBuildSwitchOn();
DWORD CfgReturnZero();
void CfgSetLastLoadStatus(DriverContext* context, DWORD status);
DWORD CfgGetLastLoadStatus(DriverContext* context);

// --- Blocks and fixed private fields -------------------------------------------------------------

// Block start + dmSize (the private part), or null.
BYTE* CfgGetPrivatePart(const DriverContext* context);
BYTE* CfgGetClass2Block(const DriverContext* context);
BYTE* CfgGetClass3Block(const DriverContext* context);

// Typed accessors of fixed private DEVMODE fields, without the item table and without marks.
// The Block forms take a settings block, the others the context's current block; a missing block
// reads 0 and is not written. A setter stores the full width of its field.
// The names the list below generates, spelled out so that a search finds them:
//   block fields: CfgSetBlockCallSrc, CfgGetBlockCallSrc, CfgSetBlockOsKind, CfgGetBlockOsKind,
//     CfgSetBlockBatchInst, CfgGetBlockBatchInst, CfgSetBlockPrintLog, CfgGetBlockPrintLog,
//     CfgSetBlockBiDirect, CfgGetBlockBiDirect, CfgSetBlockNoPermission,
//     CfgGetBlockNoPermission, CfgSetBlockServerClientMode, CfgGetBlockServerClientMode,
//     CfgSetBlockPropertyType, CfgGetBlockPropertyType, CfgSetBlockTse, CfgGetBlockTse,
//     CfgSetBlockAdmin, CfgGetBlockAdmin, CfgSetBlockBidiFunc, CfgGetBlockBidiFunc,
//     CfgSetBlockFrontFunc, CfgGetBlockFrontFunc, CfgSetBlockQualityFuncBits,
//     CfgGetBlockQualityFuncBits, CfgSetBlockHidden2Func, CfgGetBlockHidden2Func,
//     CfgSetBlockLockPrnMethod, CfgGetBlockLockPrnMethod.
//   context setters: CfgSetQvInstalled, CfgSetCallSrc, CfgSetOsKind, CfgSetPrintLog,
//     CfgSetNoPermission, CfgSetPresentUiMode, CfgSetBidiSupport, CfgSetServerClientMode,
//     CfgSetUserCodeFix, CfgSetUserCodeGet, CfgSetZbInstalled, CfgSetPropertyType,
//     CfgSetUserCodeDll, CfgSetTse, CfgSetAdmin, CfgSetBidiFunc.
//   context getters: CfgGetCallSrc, CfgGetOsKind, CfgGetServerClientMode, CfgGetTse,
//     CfgGetAdmin, CfgGetBidiFunc.
#define WENX_BLOCK_FIELD_ACCESSORS(Name) \
  void CfgSetBlock##Name(SettingsBlock* block, DWORD value); \
  DWORD CfgGetBlock##Name(const SettingsBlock* block);
#define WENX_CONTEXT_FIELD_SETTER(Name) void CfgSet##Name(DriverContext* context, DWORD value);
#define WENX_CONTEXT_FIELD_GETTER(Name) DWORD CfgGet##Name(const DriverContext* context);
#include "core/settings_fields.inc"
#include "db/setting_ids.h"
#undef WENX_BLOCK_FIELD_ACCESSORS
#undef WENX_CONTEXT_FIELD_SETTER
#undef WENX_CONTEXT_FIELD_GETTER
// Aliases of context setters whose names the callers know as Store.
void CfgStoreBatchInst(DriverContext* context, DWORD value);
void CfgStoreBiDirect(DriverContext* context, DWORD value);
// Support-function bits at byte 1020: copy bit 0 / bit 1 of `value` into the field.
void CfgSetBlockJobCompleteNotice(SettingsBlock* block, DWORD value);
void CfgSetBlockJobErrorNotice(SettingsBlock* block, DWORD value);
DWORD CfgGetBlockSupportFunc2(const SettingsBlock* block);
DWORD CfgGetBlockMachineId(const SettingsBlock* block);
DWORD CfgGetBlockDriverType(const SettingsBlock* block);
DWORD CfgGetBlockPrivateTag(const SettingsBlock* block);
DWORD CfgGetBlockPrivateSize(const SettingsBlock* block);
DWORD CfgGetBlockPrivateVersion(const SettingsBlock* block);
