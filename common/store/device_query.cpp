// The device query: switches, gates, the library binding and its channel, the model check, the
// stored answers in printer data and the status INI, the status-communication component and the
// error codes the status interface reports.
#include "store/device_query.h"

#include <mutex>
#include <string_view>

#include "api/status_block.h"
#include "build_variant.h"
#include "core/build_switches.h"
#include "core/driver_context.h"
#include "core/languages.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "store/device_results.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/printer_data.h"
#include "store/setting_codec.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "db/ini_keys.h"
#include "db/setting_ids.h"

namespace {

// The operating-system kind of Windows 9x, the only one that may use the 32-bit library.
constexpr DWORD kOsKind9x = 0;
// The status link runs through the status-communication component.
constexpr DWORD kLinkThroughComponent = 1;

constexpr WCHAR kComponentKey[] = u"Software\\TAVEN\\Orvix Printer Driver";
constexpr WCHAR kComponentFlag[] = u"QZBIDI_FLG";
constexpr WCHAR kComponentLibrary[] = u"QZBIDISS.dll";

// The library's last errors as the status interface reports them; a code not listed gives 200.
constexpr BidiErrorRow kBidiErrors[] = {
    {1, 200},  {2, 200},  {5, 200},  {6, 200},   {7, 200},   {8, 200},  {9, 200},
    {17, 200}, {18, 200}, {55, 200}, {57, 200},  {58, 200},  {59, 200}, {60, 200},
    {101, 200}, {103, 200}, {14, 201}, {56, 201}, {10, 202}, {102, 0},  {0, 0},
};

bool HasDrive(const WCHAR* path) {
  return path != nullptr && ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z')) &&
         path[1] == u':' && path[2] == u'\\';
}

bool IsServerConnection(DriverContext* context) { return CfgGetServerClientMode(context) == 1; }

void ClearVersions(DriverContext* context) {
  CfgSetSettingValue(context, kSetSystemVersion, 0);
  CfgSetSettingValue(context, kSetEmulationVersion, 0);
}

// The operation table every binding fills again, and the lock that keeps one binding at a time:
// the record is one per process, and one thread's FreeLibrary must not unload the library under
// another.
std::mutex g_bidiLock;
BidiOps g_bidiOps;

// One binding of the library: loaded, initialised and the queue opened under the lock; the device
// closed, the table emptied and the library freed when it goes.
class BidiSession {
 public:
  explicit BidiSession(DriverContext* context) : context_(context), hold_(g_bidiLock) {}
  BidiSession(const BidiSession&) = delete;
  BidiSession& operator=(const BidiSession&) = delete;
  ~BidiSession() {
    if (device_ != nullptr && g_bidiOps.close != nullptr) g_bidiOps.close(device_);
    g_bidiOps = BidiOps{};
    if (module_ != nullptr) FreeLibrary(module_);
  }

  // Loads and initialises the library and opens the queue with its usable flag set.
  bool Open(DWORD osKind, DWORD modeFlags) {
    WCHAR path[MAX_PATH] = {};
    // Both libraries come from the driver folder by full path: a bare name would load whatever
    // the search order finds first.
    const bool old = osKind == kOsKind9x && (modeFlags & kQueryAllow9x) != 0;
    const WCHAR* built = StoBuildDriverFilePath(context_, old ? STO_DEVICE_QUERY_LIBRARY_9X : STO_DEVICE_QUERY_LIBRARY);
    if (built == nullptr || !HasDrive(built)) return false;
    lstrcpynW(path, built, MAX_PATH);
    module_ = LoadLibraryW(path);
    if (module_ == nullptr) return false;
    auto init = reinterpret_cast<BidiInitProc>(GetProcAddress(module_, STO_DEVICE_QUERY_INIT_EXPORT));
    if (init == nullptr) return false;
    g_bidiOps = BidiOps{};
    init(&g_bidiOps);
    // A library that leaves an entry empty cannot be driven.
    const BidiOps& ops = g_bidiOps;
    if (ops.open == nullptr || ops.close == nullptr || ops.begin == nullptr || ops.beginKind == nullptr ||
        ops.getModelName == nullptr || ops.query == nullptr || ops.queryKind == nullptr)
      return false;
    const WCHAR* queue = StoGetSettingsSectionCached(context_);
    if (queue == nullptr) return false;
    HANDLE device = nullptr;
    DWORD usable = 0;
    const BOOL opened = ops.open(queue, &device, &usable);
    if (opened) device_ = device;
    if (!opened || usable == 0) {
      StoRecordBidiError(context_);
      return false;
    }
    return true;
  }

  const BidiOps* ops() const { return &g_bidiOps; }
  HANDLE device() const { return device_; }

 private:
  DriverContext* context_;
  std::lock_guard<std::mutex> hold_;
  HMODULE module_ = nullptr;
  HANDLE device_ = nullptr;
};

// The device's model name against the queue's model: the display name when the driver INI has no
// model list, else one of the list's names (exact, case-sensitive). Without the model check the
// device is taken as it is, except that the interface build refuses it when there is a list.
bool IsExpectedModel(DriverContext* context, const WCHAR* deviceModel, const WCHAR* displayName) {
  const bool check = StoHasModelBidiCheck(context) != 0;
  const std::u16string_view device(deviceModel);
  const WCHAR* iniPath = StoGetDriverIniPath(context);
  const WCHAR* section = StoGetModelName(context);
  WCHAR name[kBidiModelChars] = {};
  auto read = [&](DWORD n) {
    WCHAR key[16] = {};
    wsprintfW(key, kIniKeyModelsFormat, int(n));
    name[0] = 0;
    StoReadIniString(section, key, u"", name, kBidiModelChars, iniPath);
  };
  read(1);
  if (name[0] == 0) return !check || device == std::u16string_view(displayName);
  // With a list and the check off, the shared build takes the device as it is; the interface
  // queries nothing, so that a sheet never shows the options of another model.
  if (!check) return !kCfgInterfaceBuild;
  for (DWORD n = 1;; ++n) {
    if (n > 1) read(n);
    if (name[0] == 0) return false;
    if (device == std::u16string_view(name)) return true;
  }
}

DWORD IniPathAndSection(DriverContext* context, WCHAR* path, const WCHAR** section) {
  if (!StoGetBidiStatusIniPath(context, path)) return 0;
  *section = StoGetSettingsSectionCached(context);
  return *section != nullptr && (*section)[0] != 0 ? 1 : 0;
}

DWORD WriteIniValue(DriverContext* context, const WCHAR* key, const WCHAR* value) {
  WCHAR path[MAX_PATH];
  const WCHAR* section = nullptr;
  if (!IniPathAndSection(context, path, &section)) return 0;
  return StoWriteIniString(section, key, value, path) ? 1 : 0;
}

UINT ReadIniValue(DriverContext* context, const WCHAR* key, INT defaultValue) {
  WCHAR path[MAX_PATH];
  const WCHAR* section = nullptr;
  if (!IniPathAndSection(context, path, &section)) return UINT(defaultValue);
  return StoReadIniInt(section, key, defaultValue, path);
}

}  // namespace

// --- Switches ------------------------------------------------------------------------------------

BOOL StoReadLanguageFlag(DriverContext* context, const WCHAR* key) {
  if (context == nullptr || key == nullptr) return FALSE;
  const WCHAR* path = StoGetSettingsIniPath(context);
  if (!HasDrive(path)) return FALSE;
  return StoReadIniInt(CfgCopyLanguageCode(context), key, 1, path) == 1 ? TRUE : FALSE;
}

BOOL StoHasBidiSupport(DriverContext* context) { return StoReadLanguageFlag(context, kIniKeyBidiSupport); }
BOOL StoHasModelBidiCheck(DriverContext* context) {
  return StoReadLanguageFlag(context, kIniKeyBidiSupportModel);
}

// --- Queries -------------------------------------------------------------------------------------

DWORD StoQueryDeviceConfig(DriverContext* context, const DEVMODEW* /*devmode*/, DWORD modeFlags) {
  if (context == nullptr) return 0;
  if (CfgIsBuildOptionSet(kBuildOptionNoDeviceQuery)) {
    CfgStoreBiDirect(context, 0);
    return 1;
  }
  if ((CfgIsBuildOptionSet(kBuildOptionOtherStatusLink) || CfgIsBuildOptionSet(kBuildOptionStatusLink)) &&
      StoGetStatusLinkState(context) == kLinkThroughComponent)
    return 1;
  if (!StoHasBidiSupport(context)) {
    CfgStoreBiDirect(context, 0);
    return 1;
  }
  DWORD result = 0;
  if (CfgIsBidiEnabled(context) && StoCanOpenBidiHelper(context, modeFlags))
    result = StoQueryDeviceConfigVia(CfgGetOsKind(context), modeFlags, context);
  if (result) {
    StoSetPrinterDataFlag(context, kIniKeyBidiFlag, 1);
    StoSetBidiFuncData(context, BYTE(CfgGetBidiFunc(context)));
    CfgStoreBiDirect(context, 1);
    if (StoCanWriteBidiFlagData(context))
      StoDeleteBidiIniSection(context);
    else if (!IsServerConnection(context))
      StoSaveBidiSettingsToIni(context);
  } else {
    CfgStoreBiDirect(context, 0);
    ClearVersions(context);
  }
  return result;
}

DWORD StoQueryDeviceConfigDefault(DriverContext* context, const DEVMODEW* devmode) {
  return StoQueryDeviceConfig(context, devmode, kQueryForDevmode);
}

DWORD StoQueryDeviceConfigMode8(DriverContext* context) {
  return StoQueryDeviceConfig(context, nullptr, kQueryAllow9x);
}

DWORD StoQueryDeviceConfigVia(DWORD osKind, DWORD modeFlags, DriverContext* context) {
  if (context == nullptr) return 0;
  WCHAR displayName[kBidiModelChars] = {};
  const WCHAR* display = StoGetModelDisplayName(context);
  if (display == nullptr) return 0;
  lstrcpynW(displayName, display, kBidiModelChars);

  BidiSession session(context);
  if (!session.Open(osKind, modeFlags)) return 0;
  const BidiOps* ops = session.ops();
  WCHAR deviceModel[kBidiModelChars] = {};
  if (!ops->getModelName(session.device(), 0, deviceModel, kBidiModelChars)) {
    StoRecordBidiError(context);
    return 0;
  }
  deviceModel[kBidiModelChars - 1] = 0;  // the name ends inside its buffer whatever the device wrote
  if (!IsExpectedModel(context, deviceModel, displayName)) return 0;

  const bool versionsOnly = (modeFlags & kQueryVersionsOnly) != 0;
  HANDLE channel = nullptr;
  DWORD unused = 0;
  if (!ops->begin(session.device(), &channel, versionsOnly ? kBidiFlagsVersionsOnly : kBidiFlagsFull, &unused) &&
      GetLastError() != kBidiErrorAlreadyBegun) {
    StoRecordBidiError(context);
    return 0;
  }
  // Closing the device (when the session goes) ends the channel.
  return versionsOnly ? StoQueryDeviceVersionsOnly(ops, session.device(), channel, context)
                      : StoQueryDeviceAll(ops, session.device(), channel, context);
}

DWORD StoCanOpenBidiHelper(DriverContext* context, DWORD modeFlags) {
  if (context == nullptr) return 0;
  BidiSession session(context);
  return session.Open(CfgGetOsKind(context), modeFlags) ? 1 : 0;
}

// --- Stored answers ------------------------------------------------------------------------------

DWORD StoEnsureDeviceConfig(DriverContext* context, BOOL queryWhenMissing) {
  if (context == nullptr) return 0;
  const bool stored = IsServerConnection(context) || !StoHasBidiIniFlag(context)
                          ? StoIsPrinterDataFlagOn(context, kIniKeyBidiFlag) != 0
                          : StoIsBidiIniFlagSet(context) != 0;
  if (stored) return StoMarkBidiFromSupport(context);
  if (queryWhenMissing) return StoQueryDeviceConfigMode8(context);
  CfgStoreBiDirect(context, 0);
  return 0;
}

DWORD StoMarkBidiFromSupport(DriverContext* context) {
  CfgStoreBiDirect(context, StoHasBidiSupport(context) && !CfgIsBuildOptionSet(kBuildOptionNoDeviceQuery) ? 1 : 0);
  return 1;
}

DWORD StoLoadDeviceSettingsOnOpen(DriverContext* context) {
  if (context == nullptr) return 1;
  const CfgSettingsMutexCall mutexCall;
  ContextWorkArea* work = CfgGetWorkArea(context);
  const bool fresh = work != nullptr && work->settingsChanged == 0;
  StoLoadPrinterDataSettings(context->printer, kLoadAllClasses, context);
  // Settings that could not be loaded for want of the settings mutex are not the printer's.
  if (CfgSettingsMutexCall::Marked()) return 0;
  // Answers a user without printer-data access left in the status INI: they hold for this
  // context, and a caller who may write printer data moves them there. Only the settings the
  // device reports travel this way; the INI's folder is open to other users.
  if (!IsServerConnection(context) && StoIsBidiIniFlagSet(context)) {
    StoLoadBidiSettingsFromIni(context);
    // The graphics library prints with the answers as they are stored; moving them is the user
    // interface's and the settings interface's business.
    if (!kCfgGraphicsBuild && StoCanWriteBidiFlagData(context) &&
        StoSavePrinterDataClass(context->printer, context, kClassDevice, kPassQueriedDevice | kPassWriteUnchanged))
      StoDeleteBidiIniSection(context);
  }
  // What the printer has stored is part of the baseline a new context starts from, like its
  // defaults: nothing loaded here counts as a change the user made.
  if (fresh && context->items != nullptr) {
    for (ULONG_PTR i = 0; i < context->items->count; ++i) context->items->rows[i].stateBits &= ~kStateChangeMask;
    work->settingsChanged = 0;
  }
  return 1;
}

DWORD StoGetPrinterDataFlag(DriverContext* context, const WCHAR* name, DWORD* flag) {
  if (context == nullptr || name == nullptr || flag == nullptr) return 0;
  DWORD value = 0;
  if (!StoGetPrinterDataValue(context->printer, &value, sizeof(value), name)) return 0;
  *flag = value;
  return 1;
}

DWORD StoSetPrinterDataFlag(DriverContext* context, const WCHAR* name, DWORD flag) {
  if (context == nullptr || name == nullptr) return 0;
  return StoSetPrinterDataBinary(context->printer, &flag, sizeof(flag), name);
}

DWORD StoSetBidiFuncData(DriverContext* context, BYTE func) {
  if (context == nullptr) return 0;
  return StoSetPrinterDataBinary(context->printer, &func, sizeof(func), kIniKeyBidiFunc);
}

BOOL StoIsPrinterDataFlagOn(DriverContext* context, const WCHAR* name) {
  DWORD flag = 0;
  return StoGetPrinterDataFlag(context, name, &flag) && (flag & 1) != 0 ? TRUE : FALSE;
}

DWORD StoGetBidiStatusIniPath(DriverContext* context, WCHAR* buffer) {
  if (buffer == nullptr) return 0;
  buffer[0] = 0;
  if (context == nullptr) return 0;
  StoBuildWorkFolderPath(buffer, MAX_PATH, STO_BIDI_STATUS_INI, context);
  if (!HasDrive(buffer)) buffer[0] = 0;
  return buffer[0] != 0 ? 1 : 0;
}

DWORD StoLoadBidiSettingsFromIni(DriverContext* context) {
  WCHAR path[MAX_PATH];
  if (context == nullptr || !StoGetBidiStatusIniPath(context, path)) return 0;
  return StoLoadBidiSettingsFromFile(path, context);
}

DWORD StoLoadBidiSettingsFromFile(const WCHAR* path, DriverContext* context) {
  if (context == nullptr || path == nullptr || path[0] == 0) return 0;
  // The device transfer leaves out the administrator's lock settings and the authentication
  // modes: a forged file cannot set them. The status INI is the driver's own store, read while a
  // context is built: a section without a fitting stamp (one holding only "BidiFlag") is skipped
  // quietly, never shown to the user as a refused file.
  const CfgSettingsMutexCall mutexCall;
  const DWORD loaded = StoLoadSettingsFileInSection(context->printer, path, kXferDevice | kXferUnchecked, context);
  if (!loaded && CfgSettingsMutexCall::Marked()) return 0;
  // "BidiFunc" comes from the same file as the answers it describes.
  const WCHAR* section = StoGetSettingsSectionCached(context);
  if (section != nullptr && section[0] != 0)
    CfgSetBidiFunc(context, BYTE(StoReadIniInt(section, kIniKeyBidiFunc, 0, path)));
  return loaded;
}

DWORD StoSaveBidiSettingsToIni(DriverContext* context) {
  WCHAR path[MAX_PATH];
  if (context == nullptr || !StoGetBidiStatusIniPath(context, path)) return 0;
  DWORD saved = StoSaveSettingsFileInSection(context->printer, path, kXferDevice, context);
  // The flags say the file holds the answers: not written when the answers were not.
  if (!saved) return 0;
  saved &= StoWriteBidiIniFlag(context, TRUE);
  saved &= StoWriteBidiIniFunc(context, BYTE(CfgGetBidiFunc(context)));
  saved &= StoWriteBidiIniExFlag(context, TRUE);
  return saved;
}

DWORD StoDeleteBidiIniSection(DriverContext* context) {
  WCHAR path[MAX_PATH];
  const WCHAR* section = nullptr;
  if (context == nullptr || !IniPathAndSection(context, path, &section)) return 0;
  // Nothing to delete keeps it so: the file is not created for an empty section.
  if (!StoFileExists(path)) return 1;
  return StoWriteIniString(section, nullptr, nullptr, path) ? 1 : 0;
}

BOOL StoHasBidiIniFlag(DriverContext* context) { return ReadIniValue(context, kIniKeyBidiFlag, 7) != 7 ? TRUE : FALSE; }
BOOL StoIsBidiIniFlagSet(DriverContext* context) {
  return ReadIniValue(context, kIniKeyBidiFlag, 0) != 0 ? TRUE : FALSE;
}

DWORD StoWriteBidiIniFlag(DriverContext* context, BOOL on) {
  return WriteIniValue(context, kIniKeyBidiFlag, on ? u"1" : u"0");
}

DWORD StoReadBidiIniFunc(DriverContext* context) {
  if (context == nullptr) return 0;
  CfgSetBidiFunc(context, BYTE(ReadIniValue(context, kIniKeyBidiFunc, 0)));
  return 1;
}

DWORD StoWriteBidiIniFunc(DriverContext* context, BYTE func) {
  WCHAR text[8] = {};
  wsprintfW(text, u"%u", unsigned(func));
  return WriteIniValue(context, kIniKeyBidiFunc, text);
}

DWORD StoWriteBidiIniExFlag(DriverContext* context, BOOL on) {
  return WriteIniValue(context, kIniKeyBidiExFlag, on ? u"1" : u"0");
}

// --- Errors --------------------------------------------------------------------------------------

const BidiErrorRow* StoGetBidiErrorTable() { return kBidiErrors; }

DWORD StoMapErrorCode(DWORD code, const BidiErrorRow* table) {
  for (const BidiErrorRow* row = table; row != nullptr && row->code != 0; ++row)
    if (row->code == code) return row->value;
  return 200;
}

DWORD StoGetLastBidiError() { return GetLastError(); }

DWORD StoRecordBidiError(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || work->statusBlock == nullptr) return 0;
  work->statusBlock->lastError = StoMapErrorCode(StoGetLastBidiError(), kBidiErrors);
  return 1;
}

// --- Status-communication component --------------------------------------------------------------

DWORD StoGetStatusComponentPath(WCHAR* buffer, DWORD sizeBytes, DriverContext* /*context*/) {
  const DWORD chars = sizeBytes / sizeof(WCHAR);
  if (buffer == nullptr || chars == 0) return 0;
  StoBuildSystemDirPath(buffer, chars, kComponentLibrary);
  return buffer[0] != 0 ? 1 : 0;
}

BOOL StoIsStatusComponentPresent(DriverContext* context) {
  // Only the component of kBuildOptionStatusLink belongs to this driver.
  if (!CfgIsBuildOptionSet(kBuildOptionStatusLink)) return FALSE;
  DWORD flag = 0;
  if (!StoReadHklmValue(kComponentKey, kComponentFlag, &flag, sizeof(flag)) || flag != 1) return FALSE;
  WCHAR path[MAX_PATH] = {};
  return StoGetStatusComponentPath(path, sizeof(path), context) && StoFileExists(path) ? TRUE : FALSE;
}

DWORD StoGetStatusLinkData(HANDLE printer, DWORD* value, DriverContext* /*context*/) {
  if (value == nullptr) return 0;
  DWORD data = 0;
  if (!StoGetPrinterDataValue(printer, &data, sizeof(data), kPrinterDataPludexConnection)) return 0;
  *value = data;
  return 1;
}

DWORD StoGetStatusLinkState(DriverContext* context) {
  if (context == nullptr || !CfgIsTerminalServerForDriver(context->printer, StoGetHeldDriverRecord(context)) ||
      !StoIsStatusComponentPresent(context))
    return 0;
  DWORD link = 0;
  return StoGetStatusLinkData(context->printer, &link, context) && link == kLinkThroughComponent ? 1 : 2;
}
