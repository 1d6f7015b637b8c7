// Services that the exports and the item handlers of the status and capability interface share.
// Texts from callers are ANSI in the system code page. Functions answer 1 or 0 unless said.
#pragma once

#include <windows.h>

#include "api_handles.h"
#include "core/module_undo.h"
#include "db/db.h"

struct DescriptionItemNode;

// ---- Driver INI and printer ----

// "WENXAPIVer" of section "WENXAPI" of the printer's driver INI, -1 when absent or unreadable.
LONG ApiReadInterfaceVersion(const char* printerName);
// An integer of the driver INI by printer name: -1 when absent or the INI path is empty.
LONG ApiReadDriverIniIntByName(const char* printerName, const WCHAR* section, const WCHAR* key);
// The same by printer handle: 0 when absent or the path is empty.
LONG ApiReadDriverIniInt(HANDLE printer, const WCHAR* section, const WCHAR* key);
// The driver INI path into `buffer` of `size` characters: the identity's name when it is a full
// path, else the driver directory followed by it. Empty when the directory cannot be read or the
// path does not fit: a bare file name would name some other INI. Answers the buffer.
WCHAR* ApiGetDriverIniPath(HANDLE printer, WCHAR* buffer, DWORD size);
// The directory of the driver file (trailing backslash kept) into `buffer`; empty when unknown.
WCHAR* ApiGetDriverDirectory(HANDLE printer, WCHAR* buffer, DWORD size);
// Option bits of "WENXAPIFunc1", read each time they are asked.
BOOL ApiHasOptionBit0(DriverContext* context);
BOOL ApiHasOptionBit1(DriverContext* context);
BOOL ApiHasOptionBit2(HANDLE printer);
BOOL ApiTestOptionBits(DriverContext* context, DWORD mask);

// Opens the printer by an ANSI name (at most 260 characters), keeping the wide name in `wideName`.
BOOL ApiOpenPrinterByAnsiName(const char* printerName, WCHAR* wideName, DWORD wideChars, HANDLE* printer);
// Asks the print system for the printer's DEVMODE (size, then contents) and discards it; 0 only
// when the buffer cannot be allocated.
BOOL ApiAskPrinterDevmode(HANDLE printer);
// Moves the enabled name into the server-name slot when the printer is held by a print server.
void ApiPlaceHandleName(ApiHandleEntry& entry);
// Reopens the printer of the current handle by its stored name and makes it the context's printer
// handle; the caller closes it with ApiClosePrinter. A non-zero `access` is asked of the print
// system (no data type, no DEVMODE); 0 opens with the default access.
BOOL ApiOpenContextPrinter(DriverContext* context, HANDLE* printer, DWORD access = 0);
void ApiClosePrinter(HANDLE printer);

// ---- DEVMODE preparation ----

void ApiSetContextOsKind(DriverContext* context);
void ApiResetJobOnlySettings(DriverContext* context, DWORD flags);
void ApiCopyUserQualityPlanes(DriverContext* context);
void ApiResetShiftWithoutRange(DriverContext* context);
void ApiClearMarginSettings(DriverContext* context);
void ApiClearMarginsIfOff(DriverContext* context);
void ApiRunResolutionTransact(DriverContext* context);
void ApiMergeDevmodeKeepRestricted(DriverContext* context, const DEVMODEW* devmode);
void ApiMergeDevmodeKeepCustomSize(DriverContext* context, const DEVMODEW* devmode);
BOOL ApiNeedsResolutionFallback(DriverContext* context);
BOOL ApiIsPaperWithinResolutionLimit(DriverContext* context);
BOOL ApiRecomputePaperGeometry(DriverContext* context);
// Record of 32-bit fields: +4 paper code, +8 width (low 16 bits), +12 length (low 16 bits).
void ApiSetCustomPaperSize(DriverContext* context, const DWORD* record);
void ApiSendPaperChange(DriverContext* context, DWORD kind);
BOOL ApiIsInterfaceQualitySelected(DriverContext* context);
BOOL ApiIsMarginStatusItem(DriverContext* context, DWORD statusId);
// Classifies the resolution setting in the model: -1 no node, 0 a PickOne list, 1 a Numeric
// value that is set; -1 otherwise.
LONG ApiGetResolutionRuleKind(DriverContext* context);

// ---- Names and paths ----

BOOL ApiIsValidPathChars(const char* path);
const char* ApiFindFileNameA(const char* path);
const char* ApiFindExtensionA(const char* path, DWORD* length);
BOOL ApiIsValidOverlayPath(const char* path);
BOOL ApiContainsChar(const char* text, char character);
BOOL ApiIsValidStampFile(DriverContext* context, DWORD kind, const char* path);
// True when the file exists or can be created where it is named. A probe file is created only
// where none exists and deleted only when this call created it; a folder is created (one level)
// and removed only when this call created it. With `fullPath` the full path is stored there in
// ANSI (at most 260 bytes).
BOOL ApiCheckFileCreatable(const char* path, char* fullPath);
BOOL ApiIsPlainDuplexType(DWORD duplexType);

// ---- Model availability ----

BOOL ApiIsItemAvailable(DriverContext* context, DWORD settingId, DWORD value, DWORD flags);
BOOL ApiIsSettingShown(DriverContext* context, DWORD settingId);
BOOL ApiIsSettingOnPage(DriverContext* context, DWORD settingId, DWORD dialogId);
BOOL ApiIsControlAvailable(DriverContext* context, DWORD dialogId, DWORD controlId, DWORD flags);
const DescriptionItemNode* ApiFindDisplayedItemNode(DWORD settingId, DriverContext* context);
WORD ApiFindValueByCode(DriverContext* context, DWORD settingId, DWORD code);
BOOL ApiTestAlertMessage(DriverContext* context, DWORD settingId, DWORD messageStringId, ULONG_PTR trialValue,
                         DWORD mode);
BOOL ApiIsTerminalServerSession(DriverContext* context);

// ---- Other services ----

BOOL ApiIsFontInstalled(DriverContext* context, const char* faceName);

// Copies of the DEVMODE part (first 1,236 bytes) or of the work block of the current settings.
BYTE* ApiSnapshotDevmode(DriverContext* context);
void ApiRestoreDevmodeSnapshot(DriverContext* context, BYTE* snapshot, BOOL restore);
BYTE* ApiSnapshotWorkBlock(DriverContext* context);
void ApiRestoreWorkBlockSnapshot(DriverContext* context, BYTE* snapshot, BOOL restore);

// The value a setting holds in a saved settings block (a whole block of the layout's size): a
// number, or for a text the address of its data. 0 for class 0 and for data outside the block.
ULONG_PTR ApiReadSavedSettingValue(DriverContext* context, const ContextSettingItem* item, const SettingsBlock* saved);
const BYTE* ApiFindSavedSettingData(DriverContext* context, const ContextSettingItem* item, const SettingsBlock* saved);

DWORD ApiMapAdjustValue(DriverContext* context, DWORD settingId);
DWORD ApiMapValueByObject(DriverContext* context, DWORD settingId, DWORD object);
LONG ApiGetColorProfileCount(DriverContext* context);
BOOL ApiGetColorProfileName(DriverContext* context, LONG index, WCHAR* buffer, DWORD chars);
void ApiWriteActionSetting(HANDLE printer, DriverContext* context, ContextSettingItem* item, const WCHAR* iniPath);

// ---- Steps of enabling ----

BOOL ApiHasInterfaceStamp(DriverContext* context);
void ApiBindSettingControl(DWORD settingId, DriverContext* context);
// Marks in the current handle the load-share rows whose value the model allows; never clears one.
void ApiMarkLoadShareAvailability(DriverContext* context);
// The steps of enabling after the status block exists (chapter table, environment flags, the
// interface quality set and stamp, bindings); false when an allocation failed.
bool ApiRunEnableSteps(ApiHandleEntry& entry);

// The current settings pushed on the undo stack for the life of the bracket and restored when it
// ends, however the code in between leaves. A failed push pops nothing: an unmatched pop would
// restore an older copy.
class ApiUndoBracket {
 public:
  explicit ApiUndoBracket(DriverContext* context) : context_(context), pushed_(CfgPushDevmodeUndo(context) != 0) {}
  ~ApiUndoBracket() {
    if (pushed_) CfgPopDevmodeUndo(context_, 1);
  }
  ApiUndoBracket(const ApiUndoBracket&) = delete;
  ApiUndoBracket& operator=(const ApiUndoBracket&) = delete;
  bool pushed() const { return pushed_; }

 private:
  DriverContext* context_;
  bool pushed_;
};
