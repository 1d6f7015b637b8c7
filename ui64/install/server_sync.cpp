// Server settings synchronisation through the server-settings library. The library is loaded by
// its full path for one operation and freed on every path out of it, after any connection it
// opened was closed. What the server names (its printer name, the files its settings INI lists)
// is outside input: it becomes a local path only as a bare file name joined to a folder the
// driver built, and only after the join was checked against MAX_PATH.
#include "install/server_sync.h"

#include <cstring>

#include "core/context_services.h"
#include "core/driver_context.h"
#include "core/interface_calls.h"
#include "core/languages.h"
#include "core/module_undo.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "lists/preset_files.h"
#include "install/first_use.h"
#include "install/printer_information.h"
#include "printer/work_paths.h"
#include "store/device_query.h"
#include "store/ini_access.h"
#include "db/ini_keys.h"
#include "store/jobcode.h"
#include "store/list_limits.h"
#include "store/paths.h"
#include "store/printer_data.h"
#include "store/section_swap.h"
#include "store/setting_codec.h"
#include "store/settings_file.h"
#include "store/user_lists.h"
#include "store/user_sizes.h"
#include "text/wide_text.h"

namespace {

constexpr DWORD kPath = kServerSyncPathChars;
constexpr WCHAR kPludexSection[] = u"pludex";
constexpr WCHAR kPludexFlag[] = u"PludexFlg";
constexpr WCHAR kPludexIni[] = u"PludexIni";
constexpr WCHAR kConvertExport[] = u"DrvConvertDevMode";
constexpr WCHAR kDriverPrefix[] = u"%%Driver%%";  // compared as it stands, over its 10 characters
constexpr DWORD kDriverPrefixChars = 10;
constexpr DWORD kValueChars = 1024;
constexpr DWORD kKeyChars = 64;
constexpr LONG kDeviceClass = 2;
constexpr DWORD kPresetLoadFlags = 0x8004;
constexpr DWORD kQualityLoadFlags = 16;
constexpr DWORD kLinked = 1;
constexpr DWORD kLinkStateOff = 0, kLinkStateLinked = 1;

const char* const kExportNames[kServerSyncExportCount] = {
    "QZRegFileGetSize",     "QZRegFileGetData",       "QZGetPrinterData",        "QZGetPrinterDataSize",
    "QZDevmode",            "QZDevmodeSize",          "QZSetDevmode",            "QZSaveDevmodeClear",
    "QZGetDataFile",        "QZPrintConfigDisConnect", "QZPrintConfigConnect",   "QZPrintConfigConnectEx",
    "QZSaveInformationClear", "QZClientOSType",       "QZGetServerType",
};
// The entry points fill the record's first fifteen pointer slots in the table's order.
static_assert(offsetof(ServerSyncBinding, module) == kServerSyncExportCount * sizeof(void*));

const ServerCopyRow kCopyTable[] = {
    {STO_BIDI_STATUS_INI, u"%%SystemDrive%%\\_wenx\\%ws", u"%%SystemRoot%%\\%ws", InstImportServerStatusIni},
};

// `folder` followed by `name` into `out` (kPath characters); false when it would not fit.
bool Join(WCHAR* out, const WCHAR* folder, const WCHAR* name) {
  out[0] = 0;
  const DWORD a = wide::Length(folder), b = wide::Length(name);
  if (a + b + 1 > kPath) return false;
  std::memcpy(out, folder, a * sizeof(WCHAR));
  std::memcpy(out + a, name, b * sizeof(WCHAR));
  out[a + b] = 0;
  return true;
}

// The template of a copy-table row formatted with `name`; the result's length is known before
// wsprintfW writes it ("%%" gives one character, "%ws" the name).
bool FormatTemplate(WCHAR* out, const WCHAR* pattern, const WCHAR* name) {
  out[0] = 0;
  DWORD length = 0;
  for (const WCHAR* p = pattern; *p != 0; ++p) {
    if (p[0] == u'%' && p[1] == u'%') {
      ++p;
      ++length;
    } else if (p[0] == u'%' && p[1] == u'w' && p[2] == u's') {
      p += 2;
      length += wide::Length(name);
    } else {
      ++length;
    }
  }
  if (length + 1 > kPath) return false;
  wsprintfW(out, pattern, name);
  return true;
}

// Wide text into an ANSI field of kPath bytes, always terminated; false when it does not fit.
bool ToAnsi(const WCHAR* text, char* out) {
  out[0] = 0;
  if (text == nullptr) return false;
  const int written = WideCharToMultiByte(CP_ACP, 0, text, -1, out, int(kPath), nullptr, nullptr);
  out[kPath - 1] = 0;
  if (written <= 0) {
    out[0] = 0;
    return false;
  }
  return true;
}

// The file-name part of a server path: after its last '\' or '/'. Null when that is not a bare
// file name (empty, dots only, a drive or stream colon).
const WCHAR* ServerFileName(const WCHAR* path) {
  if (path == nullptr) return nullptr;
  const WCHAR* name = path;
  for (const WCHAR* p = path; *p != 0; ++p)
    if (*p == u'\\' || *p == u'/') name = p + 1;
  return StoIsBareFileName(name) ? name : nullptr;
}

bool HasBackslash(const WCHAR* text) {
  for (; text != nullptr && *text != 0; ++text)
    if (*text == u'\\') return true;
  return false;
}

WCHAR FoldAscii(WCHAR c) { return c >= u'a' && c <= u'z' ? WCHAR(c - u'a' + u'A') : c; }

bool StartsWithNoCase(const WCHAR* text, const WCHAR* prefix, DWORD chars) {
  if (wide::Length(text) < chars) return false;
  for (DWORD i = 0; i < chars; ++i)
    if (FoldAscii(text[i]) != FoldAscii(prefix[i])) return false;
  return true;
}

DWORD WriteDataDword(HANDLE printer, const WCHAR* name, DWORD value) {
  return StoSetPrinterDataBinary(printer, &value, sizeof(value), name);
}

// A copy-state mirror in printer data. The document sheet's handle is a user's, which may not
// write printer data: a caller who may administer the printer writes through a handle of its
// own; anyone else leaves the mirror to the next repair.
DWORD WriteMirror(DriverContext* context, const WCHAR* name, DWORD value) {
  if (WriteDataDword(context->printer, name, value)) return 1;
  const WCHAR* queue = StoGetPlainQueueName(context);
  PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE printer = nullptr;
  if (queue == nullptr || queue[0] == 0 || !OpenPrinterW(const_cast<LPWSTR>(queue), &printer, &admin)) return 0;
  const DWORD written = WriteDataDword(printer, name, value);
  ClosePrinter(printer);
  return written;
}

// The name of the settings INI (its file part, the same for the user and the machine).
const WCHAR* SettingsIniName(DriverContext* context) {
  const WCHAR* name = StoFindFileName(StoGetSettingsIniPath(context));
  return name != nullptr && StoIsBareFileName(name) ? name : nullptr;
}

// The local folder: the folder Q of the machine work folder, with its trailing '\'.
bool CopyFolderPath(DriverContext* context, WCHAR* out) {
  out[0] = 0;
  WCHAR work[kPath] = {}, q[kQueueNameChars] = {};
  if (StoGetMachineWorkFolder(work, kPath, context) == 0 || !InstGetServerCopyFolderName(context, q, kQueueNameChars))
    return false;
  const DWORD w = wide::Length(work), n = wide::Length(q);
  const bool slash = w > 0 && work[w - 1] == u'\\';
  if (w + (slash ? 0 : 1) + n + 1 + 1 > kPath) return false;
  lstrcpyW(out, work);
  if (!slash) lstrcatW(out, u"\\");
  lstrcatW(out, q);
  lstrcatW(out, u"\\");
  return true;
}

// The local-folder INI: the settings INI's name in the local folder.
bool LocalFolderIni(DriverContext* context, WCHAR* out) {
  WCHAR folder[kPath];
  const WCHAR* name = SettingsIniName(context);
  return name != nullptr && CopyFolderPath(context, folder) && Join(out, folder, name);
}

void SetPresetRefresh(DriverContext* context) {
  WriteDataDword(context->printer, kIniKeyPresetRefresh, 1);
  const WCHAR* ini = StoGetSettingsIniPath(context);
  const WCHAR* section = StoGetSettingsSectionCached(context);
  if (ini != nullptr && ini[0] != 0 && section != nullptr && section[0] != 0)
    StoWriteIniString(section, kIniKeyPresetRefresh, u"1", ini);
}

// One operation's binding: allocated zeroed, and on the way out the connection closed and the
// library freed before the record is.
class BindingSession {
 public:
  BindingSession() : binding_(static_cast<ServerSyncBinding*>(CfgAllocZeroed(sizeof(ServerSyncBinding)))) {}
  ~BindingSession() {
    if (binding_ == nullptr) return;
    InstCloseServerConnection(binding_);
    InstUnbindServerHelper(binding_);
    CfgFreeIfSet(binding_);
  }
  BindingSession(const BindingSession&) = delete;
  BindingSession& operator=(const BindingSession&) = delete;
  ServerSyncBinding* get() const { return binding_; }

 private:
  ServerSyncBinding* binding_;
};

// "QZGetServerType" for the printer's queue: the server printer name (terminated within its
// field, and as ANSI) and the type byte as answered.
bool AskServerType(ServerSyncBinding* b, const WCHAR* queue) {
  if (queue == nullptr || queue[0] == 0) return false;
  const DWORD answer = b->getServerType(queue, sizeof(b->serverPrinter), sizeof(b->serverInfo), b->serverPrinter,
                                        b->serverInfo);
  b->serverPrinter[kPath - 1] = 0;
  b->serverType = BYTE(answer & 0xFF);
  return true;
}

bool Connect(ServerSyncBinding* b) {
  DWORD unused = 0;
  ULONG_PTR connection = 0;
  const DWORD answer = b->connectEx(b->serverType, &connection, b->connectionInfo, b->serverInfo, &unused);
  b->connection = connection;
  return answer == 0;
}

// The path of this library for the server's call back: the driver directory and the settings
// library's name with its seventh character made '3' ("TV52D440.DLL" becomes "TV52D430.DLL").
bool InterfaceLibraryPath(DriverContext* context, WCHAR* out) {
  const WCHAR* settingsLibrary =
      context->identity != nullptr ? context->identity->slots[kIdSettingsLibrary].text : nullptr;
  if (settingsLibrary == nullptr || wide::Length(settingsLibrary) < 7 || wide::Length(settingsLibrary) >= kPath) return false;
  WCHAR name[kPath];
  lstrcpyW(name, settingsLibrary);
  name[6] = u'3';
  if (!StoIsBareFileName(name)) return false;
  return Join(out, StoGetDriverDirectory(context), name);
}

// The key of a list's entry `index` (its path) into `buffer` of `size` characters; 0 when it does not fit.
using ListKeyFormat = DWORD (*)(WCHAR* buffer, DWORD size, DWORD index);
DWORD PresetPathKey(WCHAR* buffer, DWORD size, DWORD index) { return StoFormatPresetListKey(buffer, size, index, 0); }

// Copies the listed files of `countKey`/`listKey` named in the server printer's section of
// the copied settings INI into `folder`. 0 when a copy failed; entries that do not name a bare
// file, or whose local path is not a settings file that may be written, are skipped.
DWORD CopyListedFiles(ServerSyncBinding* b, const WCHAR* ini, const WCHAR* countKey, ListKeyFormat listKey,
                      const WCHAR* folder) {
  const DWORD count = StoReadListCount(b->serverPrinter, countKey, ini);
  for (DWORD i = 0; i < count; ++i) {
    WCHAR key[kKeyChars], value[kPath] = {}, destination[kPath];
    listKey(key, kKeyChars, i);
    StoReadIniString(b->serverPrinter, key, u"", value, kPath, ini);
    // A list ends at its first entry that is no path.
    if (!HasBackslash(value)) break;
    const WCHAR* name = ServerFileName(value);
    if (name == nullptr || !Join(destination, folder, name) || !StoIsWritableSettingsFilePath(destination)) continue;
    if (!InstCopyServerFile(b, value, destination, name)) return 0;
  }
  return 1;
}

// Copies `key` of `section` from `source` into `target`; an empty value too unless `skipEmpty`.
void CopyKey(const WCHAR* source, const WCHAR* target, const WCHAR* section, const WCHAR* key, bool skipEmpty) {
  WCHAR value[kValueChars] = {};
  StoReadIniString(section, key, u"", value, kValueChars, source);
  if (skipEmpty && value[0] == 0) return;
  StoWriteIniString(section, key, value, target);
}

// The custom sizes or stamps of the copied INI: the count of the language section, then each
// entry's "QstVersion" (when not empty) and the keys of `settings`.
void CopySectionList(DriverContext* context, const WCHAR* source, const WCHAR* target, const WCHAR* countKey,
                     DWORD (*format)(WCHAR*, DWORD, DWORD, DriverContext*), const DWORD* settings,
                     DWORD settingCount) {
  const WCHAR* language = CfgCopyLanguageCode(context);
  if (language == nullptr || language[0] == 0) return;
  CopyKey(source, target, language, countKey, false);
  // Every later resave and walk of the user's list takes the count as stored: one the list cannot
  // hold is written clamped.
  StoClampListCountsInSection(language, target);
  const DWORD count = StoReadListCount(language, countKey, source);
  for (DWORD n = 0; n < count; ++n) {
    WCHAR section[kKeyChars];
    if (!format(section, kKeyChars, n, context)) continue;
    CopyKey(source, target, section, kIniKeyQstVersion, true);
    for (DWORD k = 0; k < settingCount; ++k) {
      const WCHAR* key = CfgGetSettingName(context, settings[k]);
      if (key != nullptr && key[0] != 0) CopyKey(source, target, section, key, false);
    }
  }
}

// The kinds of imported list.
struct ListKind {
  const WCHAR* countKey;
  ListKeyFormat key;           // the key of an entry's path
  const WCHAR* const* parts;   // suffixes copied beside the path, ended by null
  DWORD loadFlags;
  bool preset;
};
constexpr const WCHAR* kPresetParts[] = {kIniKeyListNameSuffix, kIniKeyListCommentSuffix, nullptr};
constexpr const WCHAR* kQualityParts[] = {kIniKeyListNameSuffix, nullptr};
constexpr ListKind kPresetList = {kIniKeyPresetCount, PresetPathKey, kPresetParts, kPresetLoadFlags, true};
constexpr ListKind kQualityList = {kIniKeyQualityCount, StoFormatQualityListKey, kQualityParts, kQualityLoadFlags,
                                   false};

// The server's list into the printer section of the user's INI: each entry whose file was copied
// into the local folder is listed as the machine work folder and its file name, with its parts.
// The entries are renumbered without gaps; the count is the number listed.
void ImportList(ServerSyncBinding* b, DriverContext* context, const ListKind& kind, const WCHAR* source,
                const WCHAR* target, const WCHAR* folder, const WCHAR* workFolder) {
  const WCHAR* section = StoGetSettingsSectionCached(context);
  const DWORD count = StoReadListCount(b->serverPrinter, kind.countKey, source);
  DWORD listed = 0;
  for (DWORD i = 0; i < count; ++i) {
    WCHAR key[kKeyChars], value[kPath] = {}, local[kPath], path[kPath];
    kind.key(key, kKeyChars, i);
    StoReadIniString(b->serverPrinter, key, u"", value, kPath, source);
    const WCHAR* name = ServerFileName(value);
    if (name == nullptr || !Join(local, folder, name) || !StoFileExists(local) || !Join(path, workFolder, name) ||
        !StoIsWritableSettingsFilePath(path))
      continue;
    WCHAR userKey[kKeyChars];
    kind.key(userKey, kKeyChars, listed);
    StoWriteIniString(section, userKey, path, target);
    for (const WCHAR* const* part = kind.parts; *part != nullptr; ++part) {
      WCHAR from[kKeyChars + 8], to[kKeyChars + 8], text[kValueChars] = {};
      wsprintfW(from, u"%ws%ws", key, *part);
      wsprintfW(to, u"%ws%ws", userKey, *part);
      StoReadIniString(b->serverPrinter, from, u"", text, kValueChars, source);
      StoWriteIniString(section, to, text, target);
    }
    ++listed;
  }
  WCHAR number[16];
  wsprintfW(number, u"%u", unsigned(listed));
  StoWriteIniString(section, kind.countKey, number, target);
}

// Each file of the user's list loaded from the local folder under the server printer's section
// and saved to its listed path. A file that did not load is not saved: the save would write
// whatever the settings held instead.
void SaveImportedFiles(ServerSyncBinding* b, DriverContext* context, const ListKind& kind, const WCHAR* target,
                       const WCHAR* folder) {
  const WCHAR* section = StoGetSettingsSectionCached(context);
  const DWORD count = StoReadListCount(section, kind.countKey, target);
  const bool pushed = CfgPushDevmodeUndo(context) != 0;
  for (DWORD i = 0; i < count; ++i) {
    WCHAR key[kKeyChars], path[kPath] = {}, local[kPath];
    kind.key(key, kKeyChars, i);
    StoReadIniString(section, key, u"", path, kPath, target);
    const WCHAR* name = ServerFileName(path);
    if (name == nullptr || !Join(local, folder, name)) continue;
    DWORD loaded = 0;
    {
      // A server printer's name that does not fit a section name whole is no section of the file.
      sto::SectionSwap swap(context);
      loaded = swap.Use(b->serverPrinter) ? StoLoadSettingsFile(context->printer, local, kind.loadFlags, context) : 0;
    }
    if (!loaded) continue;
    if (kind.preset)
      LstSavePresetFileAndDropSnapshots(context, key);
    else
      StoSaveQualitySetByKey(context, key);
  }
  if (pushed) CfgPopDevmodeUndo(context, 1);
}

}  // namespace

// --- Tables ------------------------------------------------------------------------------------------

const char* const* InstGetServerSyncExportNames() { return kExportNames; }

const ServerCopyRow* InstGetServerCopyTable(DWORD* count) {
  if (count != nullptr) *count = DWORD(sizeof(kCopyTable) / sizeof(kCopyTable[0]));
  return kCopyTable;
}

// --- Binding -------------------------------------------------------------------------------------------

DWORD InstBindServerHelper(ServerSyncBinding* binding, DriverContext* context) {
  if (binding == nullptr) return 0;
  std::memset(binding, 0, sizeof(*binding));
  WCHAR path[MAX_PATH] = {};
  if (!StoGetStatusComponentPath(path, sizeof(path), context)) return 0;
  HMODULE module = LoadLibraryW(path);
  if (module == nullptr) return 0;
  FARPROC procs[kServerSyncExportCount] = {};
  for (DWORD i = 0; i < kServerSyncExportCount; ++i) {
    procs[i] = GetProcAddress(module, kExportNames[i]);
    if (procs[i] == nullptr) {
      FreeLibrary(module);
      return 0;
    }
  }
  std::memcpy(binding, procs, sizeof(procs));
  binding->module = module;
  return 1;
}

DWORD InstBindServerHelperNoContext(ServerSyncBinding* binding) { return InstBindServerHelper(binding, nullptr); }

DWORD InstUnbindServerHelper(ServerSyncBinding* binding) {
  if (binding == nullptr) return 1;
  if (binding->module != nullptr) FreeLibrary(binding->module);
  binding->module = nullptr;
  return 1;
}

DWORD InstCloseServerConnection(ServerSyncBinding* binding) {
  if (binding == nullptr || binding->connection == 0 || binding->module == nullptr || binding->disconnect == nullptr)
    return 1;
  const DWORD answer = binding->disconnect(binding->connection, binding->connectionInfo, binding->serverType);
  binding->connection = 0;
  return answer == 0 ? 1 : 0;
}

void InstFillServerReader(const ServerSyncBinding* binding, ServerHelperBinding* reader) {
  if (reader == nullptr) return;
  *reader = {};
  if (binding == nullptr) return;
  reader->getSize = binding->getPrinterDataSize;
  reader->getData = binding->getPrinterData;
  reader->library = binding->connection;
  reader->selector = binding->serverType;
  reader->path = binding->serverPrinterAnsi;
}

// --- Tests -------------------------------------------------------------------------------------------

BOOL InstIsServerCopyEnabled(DriverContext* context) {
  if (context == nullptr || !CfgIsTerminalServer(context->printer)) return FALSE;
  return StoIsStatusComponentPresent(context);
}

BOOL InstIsServerCopyEnabledNoContext(HANDLE printer) {
  return CfgIsTerminalServer(printer) && StoIsStatusComponentPresent(nullptr) ? TRUE : FALSE;
}

DWORD InstStripPathCharacters(WCHAR* buffer, DWORD length) {
  if (buffer == nullptr) return 0;
  DWORD end = 0;
  while (end < length && buffer[end] != 0) ++end;
  if (end >= length) return 0;
  DWORD out = 0;
  for (DWORD i = 0; i < end; ++i) {
    switch (buffer[i]) {
      // ':' too: it would name a drive or a stream.
      case u'\\': case u'/': case u'*': case u'?': case u'"': case u'<': case u'>': case u'|': case u':':
        break;
      default: buffer[out++] = buffer[i];
    }
  }
  buffer[out] = 0;
  return 1;
}

DWORD InstGetServerCopyFolderName(DriverContext* context, WCHAR* buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return 0;
  buffer[0] = 0;
  const WCHAR* section = StoGetSettingsSectionCached(context);
  if (section == nullptr || wide::Length(section) >= size) return 0;
  lstrcpyW(buffer, section);
  if (!InstStripPathCharacters(buffer, size)) return 0;
  // A name of dots only would climb out of the work folder; an empty one is the folder itself.
  bool dotsOnly = true;
  for (const WCHAR* p = buffer; *p != 0; ++p)
    if (*p != u'.') dotsOnly = false;
  if (buffer[0] == 0 || dotsOnly) {
    buffer[0] = 0;
    return 0;
  }
  return 1;
}

// --- Operations --------------------------------------------------------------------------------------

DWORD InstQueryServerType(HANDLE /*printer*/, const WCHAR* queueName, DWORD* serverType) {
  BindingSession session;
  ServerSyncBinding* b = session.get();
  if (b == nullptr || !InstBindServerHelperNoContext(b) || !AskServerType(b, queueName)) return 0;
  if (serverType != nullptr) *serverType = b->serverType;
  return 1;
}

DWORD InstStartServerSettingsCopy(DriverContext* context) {
  if (context == nullptr) return 0;
  BindingSession session;
  ServerSyncBinding* b = session.get();
  const WCHAR* queue = StoGetSettingsSectionCached(context);
  if (b == nullptr || !InstBindServerHelper(b, context) || !AskServerType(b, queue)) return 0;
  const bool suppressed = b->serverType == kServerTypeCopySuppressed;
  if (suppressed) b->serverType = kServerTypeCopy;
  if (b->serverType != kServerTypeCopy && b->serverType != kServerTypeDevmode) return 0;
  // Type 19 still has its saved information cleared, but starts no copy.
  return b->saveInformationClear(queue, b->serverType) == 0 && !suppressed ? 1 : 0;
}

DWORD InstCopyServerSettingsIfUnlinked(DriverContext* context) {
  const DWORD state = StoGetStatusLinkState(context);
  if (state == kLinkStateOff) return 0;
  if (state == kLinkStateLinked) return 1;
  if (!InstCopyServerSettings(context)) return 0;
  WriteDataDword(context->printer, kPrinterDataPludexConnection, kLinked);
  WriteDataDword(context->printer, kPludexIni, 1);
  return 1;
}

DWORD InstCopyServerSettings(DriverContext* context) {
  if (context == nullptr) return 0;
  const WCHAR* queue = StoGetSettingsSectionCached(context);
  BindingSession session;
  ServerSyncBinding* b = session.get();
  if (b == nullptr || !InstBindServerHelper(b, context) || !AskServerType(b, queue)) return 0;
  const bool suppressed = b->serverType == kServerTypeCopySuppressed;
  if (suppressed) b->serverType = kServerTypeCopy;
  bool ok = b->serverType == kServerTypeCopy || b->serverType == kServerTypeDevmode;
  ok = ok && ToAnsi(b->serverPrinter, b->serverPrinterAnsi);
  if (ok) {
    // The server's saved information is cleared even when the copy is suppressed.
    ok = b->saveInformationClear(queue, b->serverType) == 0 && !suppressed;
    ok = ok && Connect(b) && b->clientOsType(b->connection, b->serverType, &b->serverVersion) == 0;
    ok = ok && InstCopyServerSettingsFiles(b, context) && InstReloadServerPrinterData(b, context);
  }
  if (!InstCloseServerConnection(b)) ok = false;
  if (ok) {
    WCHAR library[kPath];
    ok = InterfaceLibraryPath(context, library) &&
         b->setDevmode(b->serverType, queue, library, kConvertExport, 0, 0) == 0;
  }
  WCHAR ini[kPath];
  if (ok) ok = LocalFolderIni(context, ini) && StoWriteIniString(kPludexSection, kPludexFlag, u"1", ini);
  return ok ? 1 : 0;
}

DWORD InstMakeServerCopyFolder(DriverContext* context, WCHAR* buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return 0;
  buffer[0] = 0;
  WCHAR folder[kPath];
  if (context == nullptr || !CopyFolderPath(context, folder) || wide::Length(folder) >= size) return 0;
  if (!PrnCreateWorkFolderForContext(context)) return 0;
  WCHAR bare[kPath];
  lstrcpyW(bare, folder);
  bare[wide::Length(bare) - 1] = 0;
  if (!PrnCreateFolder(bare)) return 0;
  lstrcpyW(buffer, folder);
  return 1;
}

DWORD InstCopyServerFile(ServerSyncBinding* b, const WCHAR* source, const WCHAR* destination, const WCHAR* fileName) {
  if (b == nullptr || source == nullptr || destination == nullptr || fileName == nullptr) return 0;
  if (!ToAnsi(source, b->ansiFirst) || !ToAnsi(destination, b->ansiSecond)) return 0;
  lstrcpynW(b->source, source, kPath);
  lstrcpynW(b->destination, destination, kPath);
  const char* printer = StartsWithNoCase(source, kDriverPrefix, kDriverPrefixChars) ? b->serverPrinterAnsi : nullptr;
  DWORD size = 0;
  if (b->regFileGetSize(b->connection, b->serverType, b->ansiFirst, 1, printer, &size) != 0) return 0;
  if (size > 0) return b->getDataFile(b->connection, b->serverType, b->ansiFirst, b->ansiSecond, 0, 0, size) == 0;
  if (!StartsWithNoCase(fileName, STO_BIDI_STATUS_INI, wide::Length(STO_BIDI_STATUS_INI))) return 1;
  // A server without a status INI leaves an empty one here, so that the import finds no section.
  DeleteFileW(destination);
  HANDLE file = CreateFileW(destination, GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  CloseHandle(file);
  return 1;
}

DWORD InstCopyServerSettingsFiles(ServerSyncBinding* b, DriverContext* context) {
  if (b == nullptr || context == nullptr) return 0;
  WCHAR folder[kPath];
  if (!InstMakeServerCopyFolder(context, folder, kPath)) return 0;
  const bool newer = b->serverVersion.dwMajorVersion > 4;
  WCHAR source[kPath], destination[kPath];
  for (const ServerCopyRow& row : kCopyTable) {
    if (!FormatTemplate(source, newer ? row.serverTemplate : row.serverTemplateOld, row.localName) ||
        !Join(destination, folder, row.localName) || !InstCopyServerFile(b, source, destination, row.localName))
      return 0;
  }
  const WCHAR* iniName = SettingsIniName(context);
  const ServerCopyRow& first = kCopyTable[0];
  if (iniName == nullptr || !FormatTemplate(source, newer ? first.serverTemplate : first.serverTemplateOld, iniName) ||
      !Join(destination, folder, iniName) || !InstCopyServerFile(b, source, destination, iniName))
    return 0;
  return CopyListedFiles(b, destination, kIniKeyPresetCount, PresetPathKey, folder) &&
                 CopyListedFiles(b, destination, kIniKeyQualityCount, StoFormatQualityListKey, folder)
             ? 1
             : 0;
}

DWORD InstFetchServerDevmode(DriverContext* context, DEVMODEW* buffer, DWORD* serverType) {
  if (context == nullptr || buffer == nullptr || !InstIsServerCopyEnabled(context)) return 0;
  const WCHAR* queue = StoGetSettingsSectionCached(context);
  BindingSession session;
  ServerSyncBinding* b = session.get();
  if (b == nullptr || !InstBindServerHelper(b, context) || !AskServerType(b, queue)) return 0;
  if (serverType != nullptr) *serverType = b->serverType;
  if (b->serverType != kServerTypeDevmode || !ToAnsi(b->serverPrinter, b->serverPrinterAnsi) || !Connect(b)) return 0;
  DWORD size = 0;
  if (b->devmodeSize(b->connection, b->serverType, b->serverPrinterAnsi, &size) != 0 || size != kDevmodeSize) return 0;
  alignas(8) BYTE received[kDevmodeSize] = {};
  if (b->devmode(b->connection, b->serverType, b->serverPrinterAnsi, size, received) != 0) return 0;
  // The DEVMODE's own sizes must describe the buffer it came in.
  const auto* devmode = reinterpret_cast<const DEVMODEW*>(received);
  if (DWORD(devmode->dmSize) + devmode->dmDriverExtra != kDevmodeSize) return 0;
  std::memcpy(buffer, received, kDevmodeSize);
  return 1;
}

DWORD InstReloadServerPrinterData(ServerSyncBinding* b, DriverContext* context) {
  if (b == nullptr || context == nullptr) return 0;
  ServerHelperBinding reader;
  InstFillServerReader(b, &reader);
  StoLoadPrinterDataClassImpl(context->printer, context, kDeviceClass, kStoPassServerReader, &reader);
  SetPresetRefresh(context);
  return 1;
}

DWORD InstImportServerStatusIni(const WCHAR* localCopy, ServerSyncBinding* b, DriverContext* context) {
  if (localCopy == nullptr || b == nullptr || context == nullptr) return 0;
  if (StoReadIniInt(b->serverPrinter, kIniKeyBidiFlag, 7, localCopy) == 7) {
    StoDeleteBidiIniSection(context);
    return 1;
  }
  {
    sto::SectionSwap swap(context);
    if (swap.Use(b->serverPrinter)) StoLoadBidiSettingsFromFile(localCopy, context);
  }
  StoSaveBidiSettingsToIni(context);
  SetPresetRefresh(context);
  return 1;
}

DWORD InstImportServerStatusFiles(ServerSyncBinding* b, DriverContext* context) {
  WCHAR folder[kPath], path[kPath];
  if (b == nullptr || context == nullptr || !CopyFolderPath(context, folder)) return 0;
  DWORD result = 1;
  for (const ServerCopyRow& row : kCopyTable)
    if (!Join(path, folder, row.localName) || !row.import(path, b, context)) result = 0;
  return result;
}

DWORD InstApplyServerSettingsToUser(ServerSyncBinding* b, DriverContext* context) {
  if (b == nullptr || context == nullptr) return 0;
  const WCHAR* user = StoGetSettingsIniPath(context);
  WCHAR machine[kPath] = {}, source[kPath], folder[kPath], workFolder[kPath] = {};
  // Only a per-user INI takes the server's settings; the machine's stays as installed.
  if (user == nullptr || user[0] == 0 || !PrnGetSettingsIniPathInFolder(machine, kPath, 0, context->printer) ||
      lstrcmpiW(user, machine) == 0)
    return 0;
  if (!CopyFolderPath(context, folder) || !LocalFolderIni(context, source) || !StoFileExists(source)) return 0;
  const DWORD w = StoGetMachineWorkFolder(workFolder, kPath - 1, context);
  if (w == 0) return 0;
  if (workFolder[w - 1] != u'\\') lstrcatW(workFolder, u"\\");
  WCHAR target[kPath];
  lstrcpynW(target, user, kPath);

  DWORD count = 0;
  const DWORD* sizes = InstSizeKeySettings(&count);
  CopySectionList(context, source, target, kIniKeyFreeSizeCount, StoFormatFreeSizeSection, sizes, count);
  const DWORD* stamps = InstStampKeySettings(&count);
  CopySectionList(context, source, target, kIniKeyStampCount, StoFormatStampSection, stamps, count);
  ImportList(b, context, kPresetList, source, target, folder, workFolder);
  ImportList(b, context, kQualityList, source, target, folder, workFolder);
  SaveImportedFiles(b, context, kPresetList, target, folder);
  SaveImportedFiles(b, context, kQualityList, target, folder);
  // The imported lists name files of the machine work folder: the user's next first use moves them
  // into the user's own folder, which it does only while the user's INI is not marked corrected.
  StoWriteIniString(StoGetSettingsSectionCached(context), kIniKeyTsIniCorrectDone, nullptr, target);
  return 1;
}

DWORD InstApplyPendingServerSettings(DriverContext* context, const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3) {
  if (context == nullptr) return 0;
  HANDLE printer = context->printer;
  DWORD state = 0;
  if (!InstCompareInstallStamps(printer, &state, info2)) return 0;
  if (state != kUserSettingsCurrent &&
      !(state == kUserSettingsMissing && InstCheckFirstUse(printer, kFirstUseInitConnection, info2, info3) == 1))
    return 0;
  if (!InstIsServerCopyEnabled(context)) return 0;
  WCHAR ini[kPath];
  if (!LocalFolderIni(context, ini)) return 0;
  const DWORD flag = StoReadIniInt(kPludexSection, kPludexFlag, 0, ini);
  DWORD link = 0;
  if (!StoGetStatusLinkData(printer, &link, context) || link != kLinked) {
    if (flag != 0) {
      WriteMirror(context, kPrinterDataPludexConnection, kLinked);
      WriteMirror(context, kPludexIni, flag);
    }
    if (flag != 1) return 0;
  }
  DWORD mirror = 0;
  if ((!StoGetPrinterDataValue(printer, &mirror, sizeof(mirror), kPludexIni) || mirror == 0) && flag != 0)
    WriteMirror(context, kPludexIni, flag);
  if (flag != 1) return 0;

  BindingSession session;
  ServerSyncBinding* b = session.get();
  if (b == nullptr || !InstBindServerHelper(b, context) || !AskServerType(b, StoGetSettingsSectionCached(context)))
    return 0;
  ToAnsi(b->serverPrinter, b->serverPrinterAnsi);
  if (!InstApplyServerSettingsToUser(b, context)) return 0;
  InstImportServerStatusFiles(b, context);
  WriteMirror(context, kPludexIni, 2);
  StoWriteIniString(kPludexSection, kPludexFlag, u"2", ini);
  return 1;
}
