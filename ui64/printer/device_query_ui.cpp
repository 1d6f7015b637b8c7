// The interface's side of the device query (see device_query_ui.h).
#include "printer/device_query_ui.h"

#include "core/build_switches.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "printer/path_text-private.h"
#include "base/message_boxes.h"
#include "printer/work_paths.h"
#include "store/device_results.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/presets.h"
#include "store/setting_codec.h"
#include "db/ini_keys.h"
#include "db/setting_ids.h"
#include "store/settings_section.h"

namespace {

constexpr DWORD kRequeryModeFlags = 4;
constexpr DWORD kProgressMessage = 7001;
constexpr WORD kQueryFailedMessage = 7002;
constexpr INT kAbsent = 7;  // a missing status-INI key reads as this

// Mode 1 alone counts as a server connection; the flags are then looked up in the printer data and
// not in the status INI.
bool IsServerConnection(DriverContext* context) { return CfgGetServerClientMode(context) == 1; }

// `key` of the printer's section of the status INI, or `defaultValue` when it cannot be read.
UINT ReadStatusIni(DriverContext* context, const WCHAR* key, INT defaultValue) {
  WCHAR path[MAX_PATH] = {};
  if (!StoGetBidiStatusIniPath(context, path)) return UINT(defaultValue);
  const WCHAR* section = StoGetSettingsSectionCached(context);
  // Without a path or a section the caller's default comes back, so the default decides the
  // meaning: kAbsent reads as "no such key", 0 as "flag off".
  if (section == nullptr || section[0] == 0) return UINT(defaultValue);
  return StoReadIniInt(section, key, defaultValue, path);
}

// The extended flag lives in the status INI (not for a print-server connection).
bool ExFlagInStatusIni(DriverContext* context) {
  // The connection is tested first, so the status INI is not read at all for a print server.
  return !IsServerConnection(context) && PrnHasStatusIniBidiExFlag(context);
}

// The extended flag where it lives, without the write-access rule.
bool ExFlagSet(DriverContext* context) {
  // The presence of the key picks the place, not its value: a status INI holding 0 means off even
  // when the printer data says 1.
  return ExFlagInStatusIni(context) ? PrnIsStatusIniBidiExFlagSet(context) != FALSE
                                    : StoIsPrinterDataFlagOn(context, kIniKeyBidiExFlag) != FALSE;
}

void ClearVersions(DriverContext* context) {
  CfgSetSettingValue(context, kSetSystemVersion, 0);
  CfgSetSettingValue(context, kSetEmulationVersion, 0);
}

}  // namespace

// --- The query binding ---------------------------------------------------------------------------

DWORD PrnQueryBidiDevice(HANDLE /*printer*/, DWORD flags, DriverContext* context) {
  if (context == nullptr) return 0;
  return StoQueryDeviceConfigVia(CfgGetOsKind(context), flags, context);
}



// --- Sheet and job-type module -------------------------------------------------------------------

DWORD PrnRefreshDeviceOptions(DriverContext* context, HWND window) {
  if (context == nullptr) return 0;
  if (CfgIsBuildOptionSet(kBuildOptionNoDeviceQuery) || !StoHasBidiSupport(context)) return 1;
  // Once the status INI has the basic flag, its value alone decides: set takes the stored answers,
  // clear asks for a new query. The printer data below is not consulted.
  if (!IsServerConnection(context) && StoHasBidiIniFlag(context))
    return StoIsBidiIniFlagSet(context) ? StoMarkBidiFromSupport(context) : PrnSendDeviceQueryEvent(context, window);
  // Stored answers in the printer data are used only while the modules answer 0; otherwise control
  // falls through to the query event at the end.
  if (StoIsPrinterDataFlagOn(context, kIniKeyBidiFlag) && PrnAskModulesForRequery(context) == 0) {
    const DWORD result = StoMarkBidiFromSupport(context);
    BYTE func = 0;
    // The function byte is handed on only when it could be read, and a failed read does not change
    // the result.
    if (PrnReadBidiFuncData(context, &func)) CfgSetBidiFunc(context, func);
    return result;
  }
  return PrnSendDeviceQueryEvent(context, window);
}

DWORD PrnRequeryDeviceOptions(DriverContext* context) {
  return StoQueryDeviceConfig(context, nullptr, kRequeryModeFlags);
}

DWORD PrnQueryDeviceWithProgress(DriverContext* context, HWND dialog) {
  if (context == nullptr) return 0;
  if (CfgIsBuildOptionSet(kBuildOptionNoDeviceQuery) || !StoHasBidiSupport(context)) return 1;
  DWORD result = 0;
  // Both conditions are checked before the window appears. When either fails, result stays 0 and
  // the version settings are cleared just as after a failed query.
  if (CfgIsBidiEnabled(context) && StoCanOpenBidiHelper(context, kQueryVersionsOnly)) {
    HWND progress = PrnShowQueryProgress(context, dialog);
    result = PrnQueryBidiDevice(nullptr, kQueryVersionsOnly, context);
    PrnCloseQueryProgress(dialog, progress);
  }
  // Versions from an earlier query must not stand beside a failed one. The early return above,
  // where no query is due, leaves them alone.
  if (result == 0) ClearVersions(context);
  return result;
}

HWND PrnShowQueryProgress(DriverContext* context, HWND /*dialog*/) {
  return BaseShowProgressWindow(context, kProgressMessage);
}

void PrnCloseQueryProgress(HWND /*dialog*/, HWND window) {
  // Accepts a null window, so the caller can pass on whatever PrnShowQueryProgress returned.
  if (window != nullptr) BaseCloseProgressWindow(window);
}

void PrnShowDeviceQueryWarning(DriverContext* context, HWND window) {
  BaseShowWarningOk(context, window, kQueryFailedMessage);
}

DWORD PrnSendDeviceQueryEvent(DriverContext* context, HWND window) {
  if (context == nullptr) return 0;
  // The first slot carries the window in, the second brings the answer back. It starts at 0, which
  // is what remains if no module writes to it.
  ULONG_PTR args[2] = {reinterpret_cast<ULONG_PTR>(window), 0};
  CfgSendModuleEvent(context, kEventDeviceConfig, args);
  return DWORD(args[1]);
}

DWORD PrnAskModulesForRequery(DriverContext* context) {
  if (context == nullptr) return 0;
  // A single slot serves for the answer, so 0, meaning no fresh query is wanted, is the result
  // unless a module changes it.
  ULONG_PTR args[1] = {0};
  CfgSendModuleEvent(context, kEventRequeryWanted, args);
  return DWORD(args[0]);
}

// --- Flags ---------------------------------------------------------------------------------------

BOOL PrnHasStatusIniBidiExFlag(DriverContext* context) {
  // A stored 0 still counts as present. An unreadable path or section counts as absent, which
  // sends the callers to the printer data.
  return ReadStatusIni(context, kIniKeyBidiExFlag, kAbsent) != UINT(kAbsent) ? TRUE : FALSE;
}

BOOL PrnIsStatusIniBidiExFlagSet(DriverContext* context) {
  return ReadStatusIni(context, kIniKeyBidiExFlag, 0) != 0 ? TRUE : FALSE;
}

DWORD PrnReadBidiFuncData(DriverContext* context, BYTE* func) {
  if (context == nullptr || func == nullptr) return 0;
  // Reads into a local first, so the caller's byte keeps its value when the read fails.
  BYTE value = 0;
  if (!StoGetPrinterDataValue(context->printer, &value, sizeof(value), kIniKeyBidiFunc)) return 0;
  *func = value;
  return 1;
}

DWORD PrnGetBidiExFlag(DriverContext* context) {
  if (context == nullptr) return 0;
  if (ExFlagSet(context)) return 1;
  // With the flag clear, 0 is returned only to a user who can write the flag data; for others the
  // answer is 1 and PrnApplyQueriedTrays does nothing.
  return StoCanWriteBidiFlagData(context) ? 0 : 1;
}

DWORD PrnSetBidiExFlag(DriverContext* context) {
  if (context == nullptr) return 0;
  // The status INI is written only when it already holds the key; in the other cases the flag goes
  // to the printer data, where ExFlagSet will look for it.
  if (ExFlagInStatusIni(context)) return StoWriteBidiIniExFlag(context, TRUE);
  return StoSetPrinterDataFlag(context, kIniKeyBidiExFlag, 1);
}

DWORD PrnApplyQueriedValue(DWORD settingId, ULONG_PTR value, DriverContext* context) {
  // Tests the bare flag and not PrnGetBidiExFlag, so missing write access does not block a single
  // value.
  if (context == nullptr || ExFlagSet(context)) return 0;
  CfgSetSettingValue(context, settingId, value);
  return 1;
}

DWORD PrnApplyQueriedTrays(DriverContext* context) {
  if (context == nullptr || PrnGetBidiExFlag(context) != 0 || StoHasBatchInstQst(context)) return 1;
  // Only the low 16 bits are the tray: 0x00010007 gives 7. The same value serves the front and the
  // back cover.
  const ULONG_PTR cover = CfgGetSettingValue(context, kSetCoverDefTray) & 0xFFFF;
  PrnApplyQueriedValue(kSetCoverInputTray, cover, context);
  PrnApplyQueriedValue(kSetBackCoverInputTray, cover, context);
  PrnApplyQueriedValue(kSetMPInputTray, CfgGetSettingValue(context, kSetMPDefTray) & 0xFFFF, context);
  PrnApplyQueriedValue(kSetReverseCoverInputTray, CfgGetSettingValue(context, kSetReverseCoverDefTray) & 0xFFFF,
                       context);
  // The chapter tray is taken unmasked and set directly, without the flag test of
  // PrnApplyQueriedValue, as the check at the top has already passed.
  const ULONG_PTR chapter = CfgGetSettingValue(context, kSetChapterDefTray1);
  CfgSetSettingValue(context, kSetChapterTray, chapter);
  WCHAR settingsIni[MAX_PATH] = {}, section[MAX_PATH] = {};
  const ContextWorkArea* area = CfgGetWorkArea(context);
  inst::CopyWhole(settingsIni, MAX_PATH, StoGetSettingsIniPathFromInfo(context, area->printerInfo, area->driverInfo));
  inst::CopyWhole(section, MAX_PATH, StoGetSettingsSectionFromInfo(context, area->printerInfo));
  const WCHAR* name = CfgGetSettingName(context, kSetChapterTray);
  // The setting's own name is the INI key. If the path, section or name is missing, the chapter
  // tray is changed in the settings only, and the result is still 1.
  if (settingsIni[0] != 0 && section[0] != 0 && name != nullptr)
    StoWriteIniNumber(settingsIni, section, DWORD(chapter), name);
  return 1;
}
