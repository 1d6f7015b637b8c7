// What the model description reads and sets in the settings core: the one core header that files
// of common/model include (docs/architecture.md, "The settings core and the model"), and the only
// place where these are declared. The model's conditions, rules and computed items judge and change
// the settings of a driver context: they read and store settings by id, map values, run the paper
// and resolution steps a rule triggers, take the settings mutex, and keep their own state (the
// condition stack, the computed items' cache) in the context's work area. Validation asks the
// description its questions through ModelQuery, which the model answers. This header includes no
// other core header and only names the shared records; the core's own headers include it.
#pragma once

#include <windows.h>

#include "db/setting_ids.h"

// The shared records are only named here; their layouts are in db/db.h.
struct DriverContext;
struct ContextSettingItem;

// --- The settings block ----------------------------------------------------------------------------

// Sizes in bytes, fixed for this build.
constexpr DWORD kPublicDevmodeSize = 220;     // dmSize
constexpr DWORD kPrivateDevmodeSize = 1016;   // dmDriverExtra
constexpr DWORD kDevmodeSize = kPublicDevmodeSize + kPrivateDevmodeSize;  // 1,236
constexpr DWORD kDeviceBlockSize = 5264;      // class 2 settings
constexpr DWORD kWorkBlockSize = 4136;        // class 3 settings
constexpr DWORD kSettingsBlockSize = kDevmodeSize + kDeviceBlockSize + kWorkBlockSize;  // 10,636

// The settings of a context: the DEVMODE (public and private part), the device block and the
// work block, one contiguous zero-filled block. Aligned so that the list-setting pointer slots of
// the device block are naturally aligned.
struct alignas(8) SettingsBlock {
  BYTE bytes[kSettingsBlockSize];
};
static_assert(sizeof(SettingsBlock) == kSettingsBlockSize + 4);  // padded to the 8-byte alignment

SettingsBlock* CfgGetSettingsBlock(const DriverContext* context);

// --- Settings and paper codes both sides name ------------------------------------------------------

constexpr DWORD kPaperCustom = 256;         // the DEVMODE's own custom size
constexpr DWORD kPaperUserFirst = 384;      // ten user-defined sizes, 384-393
constexpr DWORD kPaperUserLast = 393;
constexpr DWORD kPaperSecondCustom = 448;
constexpr DWORD kPaperSameAsSource = 1024;  // output paper: the same as the source

// --- What the model keeps in the context's work area -----------------------------------------------

// One cached custom paper size, as the paper lists show it.
struct CustomSizeSlot {
  char firstName[64];   // user sizes: default display name (ANSI); slots 10, 11: UTF-16 text of up to 32 units
  char secondName[64];  // user sizes: the default display name again (ANSI)
  char userName[64];    // user sizes: wdmFreeSizeName (ANSI, up to 63 bytes)
  LONG width;           // 1200-dpi dots
  LONG length;
  WORD tray;            // stored value of wdmFreeSizeTray
  WORD orientation;     // stored value of wdmFreeSizeOrient
};
static_assert(sizeof(CustomSizeSlot) == 204);

// --- The store's user sizes and texts, through the entries installed at load (core/installed_entries.h)

// 1 for the ten user-defined size codes (384-393).
BOOL CfgIsUserSizePaperCode(DWORD code);
// The slot (0-11) of a custom paper code; 0 when the code is not a custom one.
DWORD CfgGetSlotOfCustomPaperCode(DWORD code, DriverContext* context);
// The two loads for user size `n` (0-9) into the user-size editor; 0 for any other n.
DWORD CfgLoadUserSizeByIndex(DriverContext* context, DWORD n);
// Cached slot `n` (0-11), or null.
CustomSizeSlot* CfgGetCustomSizeSlot(DriverContext* context, DWORD n);
// Loads all ten sizes into the cache once per settings block.
void CfgReloadAllUserSizes(DriverContext* context);
// Code 256: the custom paper into cached slot `slot` with its display name; 448: the custom print
// size. Any other code leaves the cache alone. Answers the code.
DWORD CfgCaptureCustomPaperToSlot(DriverContext* context, DWORD code, DWORD slot);
// The name a user size is listed under (its user's name), zero-filled to `slotChars`; empty when
// the size has none.
void CfgGetUserSizeListName(DriverContext* context, DWORD code, WCHAR* slot, DWORD slotChars);
// Empties `buffer`, reads string `id` of the language library into it (it stays empty without the
// library or the string) and, with `decorate`, completes it by the decoration table. Always
// terminated within `capacity` characters; answers the resulting length.
DWORD CfgLoadResourceString(DriverContext* context, DWORD id, WCHAR* buffer, DWORD capacity, BOOL decorate);

// The condition stack: the address of its entry array (null until the model allocates it) and of
// its top index. Both null without a work area.
struct EvalStackSlots {
  DWORD** entries;
  SHORT* top;
};
EvalStackSlots CfgGetEvalStackSlots(DriverContext* context);

// The items that computed conditions read, found once per context: kComputedGetterSlots entries,
// null until found. Null without a work area.
constexpr DWORD kComputedGetterSlots = 97;
ContextSettingItem** CfgGetComputedGetterSlots(DriverContext* context);

// What storing a setting leaves in the work area besides the block and the items' marks: the
// change flag, the pending refresh (the undo copies' and the current one) and the extension-module
// list, which hears of changes while it is set.
struct ContextChangeState {
  DWORD settingsChanged;
  DWORD pendingRefresh[4];
  void* modules;
};
// FALSE (the record zeroed) without a work area.
BOOL CfgGetChangeState(const DriverContext* context, ContextChangeState* state);
// Without a work area: nothing.
void CfgSetChangeState(DriverContext* context, const ContextChangeState* state);

// --- Reading and storing settings ------------------------------------------------------------------

// Decoded value of the item in the current block; 0 when none.
ULONG_PTR CfgReadSettingValue(DriverContext* context, const ContextSettingItem* item);
// By id; each optionally returns the item.
ULONG_PTR CfgGetSettingValue(DriverContext* context, DWORD settingId, ContextSettingItem** itemOut = nullptr);
ULONG_PTR CfgGetOptionValue(DriverContext* context, DWORD settingId, ContextSettingItem** itemOut = nullptr);
ULONG_PTR CfgGetLockDefaultSettingById(DriverContext* context, DWORD settingId,
                                       ContextSettingItem** itemOut = nullptr);
DWORD CfgSetSettingValue(DriverContext* context, DWORD settingId, ULONG_PTR value);
// Text settings: stores the string resource whose id is `value`; others: CfgSetOptionValue.
DWORD CfgSetSettingByRuleValue(DriverContext* context, DWORD settingId, ULONG_PTR value);

// Stored value -> option code (unchanged when the map has no pair for it or there is no map).
ULONG_PTR CfgMapRawToOptionValue(DriverContext* context, const ContextSettingItem* item, ULONG_PTR value);
// Option code -> stored value (compared in 16 bits; unchanged when no pair matches).
ULONG_PTR CfgMapOptionToRawValue(DriverContext* context, const ContextSettingItem* item, ULONG_PTR optionCode);
// 1 when the map has a real option for the stored value.
BOOL CfgIsRawValueListed(DriverContext* context, const ContextSettingItem* item, ULONG_PTR value);

// Copies the setting's text into `buffer` (capacity in UTF-16 characters, always terminated);
// ANSI fields are converted from the system code page; a non-text setting gives "wrong". Returns
// the address of the field, or null without context, item, buffer or capacity.
BYTE* CfgGetSettingText(DriverContext* context, const ContextSettingItem* item, WCHAR* buffer, DWORD capacity);

DWORD CfgGetPendingRefresh(DriverContext* context);
void CfgClearPendingRefresh(DriverContext* context, DWORD bits);

BOOL CfgIsDefaultLocked(DriverContext* context);
BOOL CfgIsResolutionLocked(DriverContext* context);

// --- Lengths: 0.1 mm (unit 1) or 1/100 inch (unit 2), dots at a resolution in dpi -------------------

constexpr DWORD kUnitTenthMm = 1;
constexpr DWORD kUnitHundredthInch = 2;
// Dots -> the smallest length whose 1200-dpi count covers them; 0 for another unit.
LONG CfgDotsToLength(DWORD unit, LONG dots, LONG dpi);
// Display length -> 1200-dpi count, also stored as the option code of a non-zero id.
LONG CfgFromDisplayLength(DriverContext* context, DWORD settingId, LONG length);
// Custom paper width (916) or length (917) limits in display units; 1, or 0 for another id with
// the outputs left alone.
DWORD CfgGetCustomSizeLimits(DriverContext* context, DWORD settingId, LONG* minimum, LONG* maximum);

// --- Paper and resolution steps --------------------------------------------------------------------

// dmPrintQuality (14) into dmYResolution (17) and the output resolutions (38, 39).
void CfgSyncResolutionFromPrintQuality(DEVMODEW* devmode, DriverContext* context);
// Output resolution (38) into 39, dmPrintQuality (14) and dmYResolution (17).
void CfgSyncResolutionFromOutput(DEVMODEW* devmode, DriverContext* context);
// Settings 40-45 from the DEVMODE's own dmPaperLength and dmPaperWidth (0.1 mm) at dmPrintQuality,
// with the custom size's margins; dmFields is left alone. A null DEVMODE means the context's own.
void CfgSetSourceGeometryFromCustomSize(DEVMODEW* devmode, DriverContext* context);
// For the context's own block: the source geometry of its dmPaperSize (oriented), and the output
// geometry of `paperSize` (after a paper change).
void CfgUpdateSourcePaperGeometryOriented(DriverContext* context);
void CfgUpdateOutputPaperGeometryOriented(DriverContext* context, DWORD paperSize);
BOOL CfgIsCustomPaperCode(DWORD code, DriverContext* context);  // 384-393, 256, 448
BOOL CfgNeedsFitToOutputPaper(DriverContext* context);
DWORD CfgGetEffectiveOutputPaperSize(DriverContext* context);
// Whether sort types can be chosen: setting 119 has allowed values other than a lone 0.
BOOL CfgIsSortTypeAvailable(DriverContext* context);

// --- Extension modules ------------------------------------------------------------------------------

// Shorthand for events whose record starts with the answer field (12, 21, 30, 33, 54): sends
// {*answer, param} and copies field 0 back into *answer (left alone when no module answers).
// `answer` may be null (the field then starts at 0 and is dropped). Returns the answering slot.
DWORD CfgSendModuleEvent(DriverContext* context, DWORD event, ULONG_PTR param, ULONG_PTR* answer);
// The value of a module-computed condition item: 1292-1307 from the colour-profile module,
// 1404-1419 from the general module, 0 for every other id.
ULONG_PTR CfgEvalModuleConditionItem(DriverContext* context, DWORD itemId);

// --- System and printer -----------------------------------------------------------------------------

// Zero-filled block from GlobalAlloc, or null. CfgFreeIfSet frees a non-null block.
void* CfgAllocZeroed(SIZE_T bytes);
void CfgFreeIfSet(void* block);
// Take and release the settings mutex. Taking waits at most the configured time: 1 when the
// mutex is held (an abandoned one counts as taken), 0 with the last error set (ERROR_TIMEOUT, or
// why the mutex could not be created or waited for); on 0 the caller must fail the guarded work
// and not unlock. A context created with flag 0x100 neither takes nor releases it (lock answers
// 1: its creator holds it); a null context takes it.
DWORD CfgLockSettingsMutex(const DriverContext* context);
void CfgUnlockSettingsMutex(const DriverContext* context);
// One call's use of the settings mutex: an export, or a core call that answers for its own loads.
// The first lock refused inside it marks the call (per thread; nested calls share the outermost
// one's mark), and every later CfgLockSettingsMutex in it fails at once with the same error: the
// call waits once, and no save follows a refused load. The call must then answer its failure.
class CfgSettingsMutexCall {
 public:
  CfgSettingsMutexCall();
  ~CfgSettingsMutexCall();
  CfgSettingsMutexCall(const CfgSettingsMutexCall&) = delete;
  CfgSettingsMutexCall& operator=(const CfgSettingsMutexCall&) = delete;
  // Whether the call running on this thread is marked (false outside any call).
  static bool Marked();

 private:
  // No state could be kept for this call: every lock is refused while it runs.
  bool unkept_ = false;
};
// While one lives, a marked call that held the mutex before its refusal may wait again: only to
// put back what the call itself wrote.
class CfgSettingsMutexRollback {
 public:
  CfgSettingsMutexRollback();
  ~CfgSettingsMutexRollback();
  CfgSettingsMutexRollback(const CfgSettingsMutexRollback&) = delete;
  CfgSettingsMutexRollback& operator=(const CfgSettingsMutexRollback&) = delete;
};
// A new copy of DRIVER_INFO_2 pDataFile, or null.
WCHAR* CfgGetDriverDataFile(HANDLE printer);

// --- Validation's questions -------------------------------------------------------------------------

// The questions that validation asks of the context's model description; the model answers them
// with kDescriptionQuery (model/model_services.h; core/devmode_validate.h installs the set in use).
struct ModelQuery {
  // Whole type word of the setting's node; 0 when there is no node.
  DWORD (*typeWord)(DriverContext* context, DWORD settingId);
  // 1 when the node has a value list (PickOne family).
  BOOL (*hasValueList)(DriverContext* context, DWORD settingId);
  BOOL (*isInValueList)(DriverContext* context, DWORD settingId, DWORD code);
  // Minimum and maximum of the node's Numeric record; 0 without one.
  BOOL (*numericRange)(DriverContext* context, DWORD settingId, LONG* minimum, LONG* maximum);
  LONG (*defaultValue)(DriverContext* context, DWORD settingId);
  // The node's rule: value `code` disabled / restricted now. Code 0 asks about the whole item.
  BOOL (*isValueDisabled)(DriverContext* context, DWORD settingId, DWORD code);
  BOOL (*isValueRestricted)(DriverContext* context, DWORD settingId, DWORD code);
  // Whether sorting is offered with the current settings.
  BOOL (*isSortTypeAvailable)(DriverContext* context);
};
// Validation's judge-only check of one stored value: 1 when it is allowed, else the other answers
// of core/devmode_validate.h. The model asks it whether a paper may be the output paper.
DWORD CfgCheckSettingValue(DWORD settingId, ULONG_PTR value, DriverContext* context);
