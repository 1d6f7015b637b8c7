// Printer drivers: registration, DRIVER_INFO levels 2 and 3, and the driver directory.
#include <sys/stat.h>

#include <atomic>
#include <cstring>

#include "spooler_internal.h"
#include "winplat/spooler_host.h"

using namespace wp::spool;

namespace {

// Keeps printer drivers as registry keys, one per driver name, and hands them back as DRIVER_INFO
// records. Installing reduces the given paths to bare file names, checks that those files already
// lie in the driver version folder, and only then writes the key. Reading goes the other way: the
// key is loaded into a DriverRecord and the folder is put back in front of each file name. The
// value names below are shared by both directions, so changing one makes the values already stored
// under it unreachable.
constexpr std::u16string_view kDriverFile = u"Driver", kDataFile = u"Data File", kConfigFile = u"Configuration File",
                              kHelpFile = u"Help File", kDependentFiles = u"Dependent Files", kMonitor = u"Monitor",
                              kDatatype = u"Datatype", kVersion = u"Version";

// The files are held as bare names, without a folder; InDriverFolder makes full paths when they
// are needed. An empty string means that the driver has no such entry.
struct DriverRecord {
  std::u16string name, driver, data, config, help, monitor, datatype;
  std::vector<std::u16string> dependent;
  DWORD version = 3;
};

// Null and the empty string both stand for the one environment supported here.
bool KnownEnvironment(LPCWSTR env) { return !env || !*env || wp::EqualNoCase(wp::WView(env), kEnvironment); }

std::u16string VersionFolder() {
  std::u16string d(kDriverDirectory);
  d += u'\\';
  d += kDriverVersionFolder;
  return d;
}

// Full path of a driver file, or "" for none.
std::u16string InDriverFolder(const std::u16string& file) {
  // The empty name has to stay empty: with the folder in front, a driver without a help file would
  // appear to have one named by the folder itself.
  return file.empty() ? std::u16string() : VersionFolder() + u"\\" + file;
}

// The file-name part of a path as given by an installer.
std::u16string BaseName(std::u16string_view path) {
  // Either slash ends the folder part, so C:\Temp\drv.dll gives drv.dll and a bare name comes back
  // unchanged. A path that ends with a slash gives an empty name.
  size_t cut = path.find_last_of(u"\\/");
  return std::u16string(cut == std::u16string_view::npos ? path : path.substr(cut + 1));
}

bool FileInDriverFolder(const std::u16string& file) {
  std::string host;
  struct stat st;
  // BaseName can yield "." or "..", which name folders, so they are refused first. The order of
  // the tests matters: stat may use host only after MapPath has filled it. S_ISREG then turns away
  // anything but a regular file.
  return !file.empty() && file != u"." && file != u".." && wp::MapPath(InDriverFolder(file), &host, nullptr) &&
         stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Splits a list of null-terminated strings and stops at the first empty one. For a, null, b, null,
// null it takes a at 0, b at 2, and stops at index 4. A last string without its null is still
// taken.
std::vector<std::u16string> SplitMulti(std::u16string_view s) {
  std::vector<std::u16string> out;
  size_t i = 0;
  while (i < s.size()) {
    size_t z = s.find(u'\0', i);
    if (z == std::u16string_view::npos) z = s.size();
    if (z == i) break;
    out.emplace_back(s.substr(i, z - i));
    i = z + 1;
  }
  return out;
}

// Fills out from the driver's key. Text values go through ValueString, and the name comes from the
// key itself, so callers see the spelling that was registered rather than their own.
DWORD LoadDriver(std::u16string_view name, DriverRecord* out) {
  std::u16string path(kDriversKey);
  path += u'\\';
  path += name;
  return static_cast<DWORD>(wp::reg::Read(wp::reg::Hive::Machine, [&](const wp::reg::Key& root) -> LONG {
    const wp::reg::Key* k = root.Find(path);
    if (!k) return ERROR_UNKNOWN_PRINTER_DRIVER;
    out->name = k->name;
    out->driver = ValueString(*k, kDriverFile);
    out->data = ValueString(*k, kDataFile);
    out->config = ValueString(*k, kConfigFile);
    out->help = ValueString(*k, kHelpFile);
    out->monitor = ValueString(*k, kMonitor);
    out->datatype = ValueString(*k, kDatatype);
    // A key without a version value counts as version 3, the only version AddPrinterDriverW
    // accepts.
    out->version = ValueDword(*k, kVersion, 3);
    if (const wp::reg::Value* v = k->FindValue(kDependentFiles)) {
      // The stored bytes are copied into 16-bit units, because a byte string gives no promise of
      // their alignment. An odd last byte is dropped: 7 bytes give 3 units, of which 6 bytes are
      // copied.
      std::u16string all(v->data.size() / 2, u'\0');
      std::memcpy(all.data(), v->data.data(), all.size() * 2);
      out->dependent = SplitMulti(all);
    }
    return ERROR_SUCCESS;
  }));
}

}  // namespace

std::u16string wp::spool::DriverVersionFolder() { return VersionFolder(); }

// Gives an empty string both for an unknown driver and for one without a configuration file.
// DriverLibrary depends on this and loads no module in either case.
std::u16string wp::spool::DriverConfigFile(std::u16string_view driver) {
  DriverRecord d;
  if (LoadDriver(driver, &d) != ERROR_SUCCESS) return {};
  return InDriverFolder(d.config);
}

namespace {
std::atomic<ULONGLONG> g_driverQueries{0};
}  // namespace

WINPLAT_API ULONGLONG WinplatPrinterDriverQueries(void) { return g_driverQueries.load(); }

WINPLAT_API BOOL WINAPI GetPrinterDriverW(HANDLE hPrinter, LPWSTR pEnvironment, DWORD Level, LPBYTE pDriverInfo,
                                          DWORD cbBuf, LPDWORD pcbNeeded) {
  // Counted on entry, so failed calls and size queries are included.
  ++g_driverQueries;
  auto ph = LookupPrinter(hPrinter);
  if (!ph) return FALSE;
  if (Level != 2 && Level != 3) return Fail(ERROR_INVALID_LEVEL);
  if (!KnownEnvironment(pEnvironment)) return Fail(ERROR_INVALID_ENVIRONMENT);
  std::u16string driver;
  DWORD rc = LoadPrinterDriverName(ph->name, &driver);
  // The handle was opened on a printer that existed, so a name that is no longer found means that
  // the printer has since been deleted.
  if (rc != ERROR_SUCCESS) return Fail(rc == ERROR_INVALID_PRINTER_NAME ? ERROR_PRINTER_DELETED : rc);
  DriverRecord d;
  rc = LoadDriver(driver, &d);
  if (rc != ERROR_SUCCESS) return Fail(rc);
  // At level 2 only the smaller structure is reserved. The fields after pConfigFile must therefore
  // be written for level 3 alone, or they would run past the fixed part of the buffer.
  size_t fixed = Level == 2 ? sizeof(DRIVER_INFO_2W) : sizeof(DRIVER_INFO_3W);
  rc = PackRecords(pDriverInfo, cbBuf, pcbNeeded, fixed, [&](Packer& pk, BYTE* rec) {
    // DRIVER_INFO_3W begins with the fields of DRIVER_INFO_2W.
    auto* r = reinterpret_cast<DRIVER_INFO_3W*>(rec);
    r->cVersion = d.version;
    r->pName = pk.Str(d.name);
    r->pEnvironment = pk.Str(kEnvironment);
    r->pDriverPath = pk.Str(InDriverFolder(d.driver));
    r->pDataFile = pk.Str(InDriverFolder(d.data));
    r->pConfigFile = pk.Str(InDriverFolder(d.config));
    if (Level == 3) {
      r->pHelpFile = pk.StrOrNull(InDriverFolder(d.help));
      std::vector<std::u16string> deps;
      // Dependent files are stored as bare names too, so each one gets the folder before the list
      // is packed.
      for (const auto& f : d.dependent) deps.push_back(InDriverFolder(f));
      r->pDependentFiles = pk.MultiStr(deps);
      r->pMonitorName = pk.StrOrNull(d.monitor);
      r->pDefaultDataType = pk.StrOrNull(d.datatype);
    }
  });
  return rc == ERROR_SUCCESS ? TRUE : Fail(rc);
}

WINPLAT_API BOOL WINAPI AddPrinterDriverW(LPWSTR pName, DWORD Level, LPBYTE pDriverInfo) {
  if (pName && *pName) return Fail(ERROR_INVALID_NAME);
  if (Level != 2 && Level != 3) return Fail(ERROR_INVALID_LEVEL);
  // Both levels are read through the larger structure because they share their first fields.
  // Anything beyond pConfigFile may be touched only when Level is 3, since a level 2 caller
  // supplies no memory for it.
  const auto* in = reinterpret_cast<const DRIVER_INFO_3W*>(pDriverInfo);
  if (!in || !in->pName || !*in->pName || !in->pDriverPath || !in->pDataFile || !in->pConfigFile)
    return Fail(ERROR_INVALID_PARAMETER);
  if (!KnownEnvironment(in->pEnvironment)) return Fail(ERROR_INVALID_ENVIRONMENT);
  if (in->cVersion != 3) return Fail(ERROR_INVALID_PARAMETER);
  std::u16string name(wp::WView(in->pName));
  if (!ValidPrinterName(name)) return Fail(ERROR_INVALID_PARAMETER);
  if (!CallerIsAdministrator()) return Fail(ERROR_ACCESS_DENIED);
  DriverRecord d;
  // Only the file names are kept, and no file is copied here. The installer must have put the
  // files into the driver version folder beforehand, wherever its paths point.
  d.driver = BaseName(wp::WView(in->pDriverPath));
  d.data = BaseName(wp::WView(in->pDataFile));
  d.config = BaseName(wp::WView(in->pConfigFile));
  if (Level == 3) {
    if (in->pHelpFile) d.help = BaseName(wp::WView(in->pHelpFile));
    if (in->pMonitorName) d.monitor = wp::WView(in->pMonitorName);
    if (in->pDefaultDataType) d.datatype = wp::WView(in->pDefaultDataType);
    if (in->pDependentFiles) {
      // A list ending with an empty string; walk it one string at a time.
      for (const WCHAR* p = in->pDependentFiles; *p; p += wp::WLen(p) + 1) d.dependent.push_back(BaseName(wp::WView(p)));
    }
  }
  // All files are checked before the registry is touched, so an install refused for a missing file
  // leaves an earlier registration as it was.
  for (const auto* f : {&d.driver, &d.data, &d.config})
    if (!FileInDriverFolder(*f)) return Fail(ERROR_FILE_NOT_FOUND);
  for (const auto& f : d.dependent)
    if (!FileInDriverFolder(f)) return Fail(ERROR_FILE_NOT_FOUND);
  // The help file is optional, so only a name that was given is checked.
  if (!d.help.empty() && !FileInDriverFolder(d.help)) return Fail(ERROR_FILE_NOT_FOUND);
  DriverRecord before;
  // This has to be asked before the write below, after which the driver exists in either case and
  // a first install could not be told from a repeated one.
  const bool upgrade = LoadDriver(name, &before) == ERROR_SUCCESS;
  std::u16string path(kDriversKey);
  path += u'\\';
  path += name;
  LONG rc = wp::reg::Write(wp::reg::Hive::Machine, [&](wp::reg::Key& root) -> LONG {
    wp::reg::Key* k = root.Create(path, nullptr);
    if (!k) return ERROR_INVALID_PARAMETER;
    k->SetValue(kDriverFile, REG_SZ, StringData(d.driver));
    k->SetValue(kDataFile, REG_SZ, StringData(d.data));
    k->SetValue(kConfigFile, REG_SZ, StringData(d.config));
    // Empty values are written as well. Installing a driver again at level 2 thus clears the help
    // file, monitor and data type left by an earlier level 3 install.
    k->SetValue(kHelpFile, REG_SZ, StringData(d.help));
    std::string multi;
    for (const auto& f : d.dependent) multi += StringData(f);
    // These two bytes are one more UTF-16 null, the empty string that ends the list for
    // SplitMulti. Without dependent files they are the entire value.
    multi.append(2, '\0');
    k->SetValue(kDependentFiles, REG_MULTI_SZ, multi);
    k->SetValue(kMonitor, REG_SZ, StringData(d.monitor));
    k->SetValue(kDatatype, REG_SZ, StringData(d.datatype));
    k->SetValue(kVersion, REG_DWORD, DwordData(3));
    return ERROR_SUCCESS;
  });
  if (rc != ERROR_SUCCESS) return Fail(static_cast<DWORD>(rc));
  // A driver installed again: each of its printers hears of it through the new files.
  if (upgrade) DeliverDriverUpgrade(name);
  return TRUE;
}

WINPLAT_API BOOL WINAPI GetPrinterDriverDirectoryW(LPWSTR pName, LPWSTR pEnvironment, DWORD Level,
                                                   LPBYTE pDriverDirectory, DWORD cbBuf, LPDWORD pcbNeeded) {
  if (pName && *pName) return Fail(ERROR_INVALID_NAME);
  if (Level != 1) return Fail(ERROR_INVALID_LEVEL);
  if (!KnownEnvironment(pEnvironment)) return Fail(ERROR_INVALID_ENVIRONMENT);
  if (!pcbNeeded) return Fail(ERROR_INVALID_PARAMETER);
  // The size is in bytes and includes the terminator. It is stored before the buffer is checked,
  // so a null buffer serves as a size query.
  DWORD need = static_cast<DWORD>((kDriverDirectory.size() + 1) * 2);
  *pcbNeeded = need;
  if (!pDriverDirectory || cbBuf < need) return Fail(ERROR_INSUFFICIENT_BUFFER);
  // A view need not end with a null, so only its characters are copied and the terminator is
  // written by hand. With 10 characters need is 22: 20 bytes are copied, and bytes 20 and 21
  // become 0.
  std::memcpy(pDriverDirectory, kDriverDirectory.data(), need - 2);
  pDriverDirectory[need - 2] = pDriverDirectory[need - 1] = 0;
  return TRUE;
}
