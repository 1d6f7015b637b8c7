#include "setup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "driver_package.h"
#include "text/utf8.h"
#include "winplat/gdi_host.h"
#include "winplat/host.h"
#include "winplat/spooler_host.h"

namespace wenxsetup {

const DriverFileName kDriverFiles[4] = {
    {"TV52D400.so", u"TV52D400.DLL", true},   // graphics library: the driver path
    {"TV52D430.so", u"TV52D430.DLL", true},   // printer interface: the configuration file
    {"TV52D440.so", u"TV52D440.DLL", true},   // settings library: a dependent file
    {"Kx40Dt64.so", u"Kx40Dt64.DLL", false},  // status data library for status monitors, when built
};

namespace {

constexpr char kOutputLibraryModule[] = "wenx_output_library.so";
constexpr char16_t kOutputLibraryName[] = u"TV52C424.DLL";
constexpr char16_t kDriverFolder[] = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3";
// Where the spooler registers version-3 drivers of this environment.
constexpr char16_t kDriversKey[] =
    u"SYSTEM\\CurrentControlSet\\Control\\Print\\Environments\\Windows x64\\Drivers\\Version-3\\";
// The attributes a set-up asks for; others may change while a printer is in use.
constexpr DWORD kAskedAttributes = PRINTER_ATTRIBUTE_QUEUED | PRINTER_ATTRIBUTE_ENABLE_BIDI;

// The errors the spooler and registry calls of a set-up answer, each with what it means here.
constexpr struct {
  DWORD code;
  const char* name;
  const char* sentence;
} kErrors[] = {
    {ERROR_FILE_NOT_FOUND, "ERROR_FILE_NOT_FOUND", "a file the driver names is not in the driver folder"},
    {ERROR_PATH_NOT_FOUND, "ERROR_PATH_NOT_FOUND", "a folder of the path does not exist"},
    {ERROR_ACCESS_DENIED, "ERROR_ACCESS_DENIED", "the caller is not an administrator of this machine"},
    {ERROR_INVALID_HANDLE, "ERROR_INVALID_HANDLE", "the handle is not valid"},
    {ERROR_NOT_ENOUGH_MEMORY, "ERROR_NOT_ENOUGH_MEMORY", "there is not enough memory"},
    {ERROR_OUTOFMEMORY, "ERROR_OUTOFMEMORY", "there is not enough memory"},
    {ERROR_NOT_SUPPORTED, "ERROR_NOT_SUPPORTED", "the request is not supported"},
    {ERROR_DISK_FULL, "ERROR_DISK_FULL", "the disk is full"},
    {ERROR_INVALID_PARAMETER, "ERROR_INVALID_PARAMETER",
     "a name or value is not acceptable (a printer or driver name may not hold ',' or '\\')"},
    {ERROR_INSUFFICIENT_BUFFER, "ERROR_INSUFFICIENT_BUFFER", "the answer did not fit its buffer"},
    {ERROR_INVALID_NAME, "ERROR_INVALID_NAME", "the name is not valid"},
    {ERROR_INVALID_LEVEL, "ERROR_INVALID_LEVEL", "the information level is not supported"},
    {ERROR_CANTOPEN, "ERROR_CANTOPEN", "the registry could not be opened"},
    {ERROR_CANTREAD, "ERROR_CANTREAD", "the registry could not be read"},
    {ERROR_CANTWRITE, "ERROR_CANTWRITE", "the registry could not be written"},
    {ERROR_REGISTRY_CORRUPT, "ERROR_REGISTRY_CORRUPT", "the machine's registry file is damaged"},
    {ERROR_KEY_DELETED, "ERROR_KEY_DELETED", "the registry key was deleted meanwhile"},
    {ERROR_UNKNOWN_PRINTER_DRIVER, "ERROR_UNKNOWN_PRINTER_DRIVER",
     "no driver of that name is installed (install it first)"},
    {ERROR_UNKNOWN_PRINTPROCESSOR, "ERROR_UNKNOWN_PRINTPROCESSOR", "the print processor is unknown"},
    {ERROR_INVALID_PRINTER_NAME, "ERROR_INVALID_PRINTER_NAME", "no printer of that name exists"},
    {ERROR_PRINTER_ALREADY_EXISTS, "ERROR_PRINTER_ALREADY_EXISTS", "a printer of that name already exists"},
    {ERROR_INVALID_DATATYPE, "ERROR_INVALID_DATATYPE", "the data type is not known"},
    {ERROR_INVALID_ENVIRONMENT, "ERROR_INVALID_ENVIRONMENT", "the driver environment is not this machine's"},
    {ERROR_PRINTER_DELETED, "ERROR_PRINTER_DELETED", "the printer was deleted meanwhile"},
    {ERROR_INVALID_PRINTER_STATE, "ERROR_INVALID_PRINTER_STATE", "the printer is in a state that does not allow it"},
    {ERROR_PRINTER_DRIVER_IN_USE, "ERROR_PRINTER_DRIVER_IN_USE", "a printer still uses the driver"},
};

int Failed(std::string* error, const std::string& what) {
  if (error) *error = what;
  return 0;
}

int FailedWin32(std::string* error, const std::string& what, DWORD code) {
  return Failed(error, what + ": " + SetupErrorText(code));
}

int FailedWin32(std::string* error, const std::string& what) { return FailedWin32(error, what, GetLastError()); }

void Report(SetupDone* done, SetupDone what) {
  if (done) *done = what;
}

std::string Quoted(std::u16string_view s) { return "\"" + ToUtf8(s) + "\""; }

std::string HostPath(std::u16string_view winPath) {
  std::u16string z(winPath);
  char buf[4096];
  DWORD n = WinplatMapPath(z.c_str(), buf, sizeof buf);
  return n ? std::string(buf, n) : std::string();
}

bool IsFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Gives `copy` the modification time of `source`, to the nanosecond.
void TakeModificationTime(const struct stat& source, const std::string& copy) {
  const struct timespec times[2] = {{0, UTIME_OMIT}, source.st_mtim};
  utimensat(AT_FDCWD, copy.c_str(), times, 0);
}

// Whether `b` holds the bytes of `a`. A copy this set-up made carries its source's modification
// time to the nanosecond, so the same size and time mean the same bytes without reading either
// file (as copy tools judge: a rebuilt or edited file has a time of its own). A source written in
// the last seconds is always read, since the file system's clock may give two writes one time.
// Otherwise both are read and compared, and a copy found equal takes the source's time.
bool SameBytes(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0 || !S_ISREG(sb.st_mode) || sa.st_size != sb.st_size)
    return false;
  constexpr time_t kSettledSeconds = 2;
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  const bool settled = now.tv_sec - sa.st_mtim.tv_sec > kSettledSeconds;
  if (settled && sa.st_mtim.tv_sec == sb.st_mtim.tv_sec && sa.st_mtim.tv_nsec == sb.st_mtim.tv_nsec) return true;
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  char ba[65536], bb[65536];
  while (fa && fb) {
    fa.read(ba, sizeof ba);
    fb.read(bb, sizeof bb);
    if (fa.gcount() != fb.gcount() || std::char_traits<char>::compare(ba, bb, size_t(fa.gcount())) != 0) return false;
  }
  if (fa.bad() || fb.bad() || !fa.eof() || !fb.eof()) return false;
  TakeModificationTime(sa, b);
  return true;
}

// A change of the driver folder that is undone unless it is kept: new files are copied beside
// their place first, then moved in while the files they replace are set aside.
class DriverFolderChange {
 public:
  ~DriverFolderChange() {
    if (kept_) {
      for (const auto& f : files_) {
        if (f.setAside) unlink(Aside(f.dest).c_str());
      }
      return;
    }
    for (auto it = files_.rbegin(); it != files_.rend(); ++it) {
      unlink(Staged(it->dest).c_str());
      if (!it->moved) continue;
      if (it->setAside) {
        rename(Aside(it->dest).c_str(), it->dest.c_str());
      } else {
        unlink(it->dest.c_str());
      }
    }
  }

  bool Stage(const std::string& source, const std::string& dest, std::string* error) {
    files_.push_back({dest, false, false});
    std::error_code ec;
    if (!std::filesystem::copy_file(source, Staged(dest), std::filesystem::copy_options::overwrite_existing, ec)) {
      Failed(error, "cannot copy " + source + " to the driver folder: " + ec.message());
      return false;
    }
    struct stat st {};
    if (stat(source.c_str(), &st) == 0) TakeModificationTime(st, Staged(dest));
    return true;
  }

  // The same for a file whose bytes the set-up holds itself.
  bool StageText(const std::string& text, const std::string& dest, std::string* error) {
    files_.push_back({dest, false, false});
    std::ofstream out(Staged(dest), std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    out.close();
    if (!out) {
      Failed(error, "cannot write " + Staged(dest));
      return false;
    }
    return true;
  }

  bool MoveIn(std::string* error) {
    for (auto& f : files_) {
      if (IsFile(f.dest)) {
        if (rename(f.dest.c_str(), Aside(f.dest).c_str()) != 0) {
          Failed(error, "cannot replace " + f.dest + ": " + strerror(errno));
          return false;
        }
        f.setAside = true;
      }
      if (rename(Staged(f.dest).c_str(), f.dest.c_str()) != 0) {
        Failed(error, "cannot install " + f.dest + ": " + strerror(errno));
        return false;
      }
      f.moved = true;
    }
    return true;
  }

  void Keep() { kept_ = true; }

 private:
  struct File {
    std::string dest;
    bool moved, setAside;
  };
  static std::string Staged(const std::string& dest) { return dest + ".wenxsetup-new"; }
  static std::string Aside(const std::string& dest) { return dest + ".wenxsetup-old"; }

  std::vector<File> files_;
  bool kept_ = false;
};

struct Registration {
  std::u16string driver, data, config;
  std::vector<std::u16string> dependent;
  bool operator==(const Registration&) const = default;
};

// Reads a string or multi-string value as a list of strings.
std::vector<std::u16string> ReadStrings(HKEY key, const char16_t* name) {
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
  std::u16string data(size / 2 + 1, u'\0');
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(data.data()), &size) != ERROR_SUCCESS)
    return {};
  std::vector<std::u16string> out;
  for (size_t at = 0; at < size / 2 && data[at] != u'\0';) {
    std::u16string s(data.c_str() + at);
    at += s.size() + 1;
    out.push_back(std::move(s));
    if (type != REG_MULTI_SZ) break;
  }
  return out;
}

// The registration of an installed driver; false when none has that name.
bool ReadRegistration(const std::u16string& name, Registration* out) {
  HKEY key = nullptr;
  const std::u16string path = kDriversKey + name;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  auto one = [&](const char16_t* value) {
    auto v = ReadStrings(key, value);
    return v.empty() ? std::u16string() : v[0];
  };
  out->driver = one(u"Driver");
  out->data = one(u"Data File");
  out->config = one(u"Configuration File");
  out->dependent = ReadStrings(key, u"Dependent Files");
  RegCloseKey(key);
  return true;
}

// Model descriptions given on purpose (--model), by their name in the driver folder: a note of the
// set-up tools in the machine root, one name a line. A print host that brings the driver in step
// with its build replaces only a model that is not named here.
std::string GivenModelsFile() { return SetupMachineRoot() + "/.wenxsetup-given-models"; }

std::string FoldedName(std::u16string_view name) {
  std::string folded = ToUtf8(name);
  for (char& c : folded) c = char(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

std::vector<std::string> ReadGivenModels() {
  std::vector<std::string> names;
  std::ifstream in(GivenModelsFile());
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) names.push_back(line);
  }
  return names;
}

bool IsGivenModel(const std::vector<std::string>& given, std::u16string_view name) {
  return !name.empty() && std::find(given.begin(), given.end(), FoldedName(name)) != given.end();
}

int NoteGivenModel(std::vector<std::string> given, std::u16string_view name, std::string* error) {
  if (IsGivenModel(given, name)) return 1;
  given.push_back(FoldedName(name));
  const std::string path = GivenModelsFile(), temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    for (const std::string& n : given) out << n << '\n';
    if (!out.flush()) return Failed(error, "cannot write " + temporary);
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) return Failed(error, "cannot write " + path + ": " + ec.message());
  return 1;
}

// A printer's port, driver and attributes; answers ERROR_SUCCESS, ERROR_INVALID_PRINTER_NAME when
// there is none of that name, or the error that kept it from being read.
DWORD FindPrinter(const std::u16string& name, PrinterSummary* out) {
  std::u16string n = name;
  HANDLE h = nullptr;
  if (!OpenPrinterW(n.data(), &h, nullptr)) return GetLastError();
  DWORD need = 0, rc = ERROR_SUCCESS;
  GetPrinterW(h, 2, nullptr, 0, &need);
  std::vector<BYTE> buf(need);
  if (need == 0 || !GetPrinterW(h, 2, buf.data(), need, &need)) {
    rc = GetLastError();
  } else {
    const auto* p = reinterpret_cast<const PRINTER_INFO_2W*>(buf.data());
    *out = {p->pPrinterName, p->pPortName, p->pDriverName, p->Attributes};
  }
  ClosePrinter(h);
  return rc;
}

bool SameName(const std::u16string& a, const std::u16string& b) { return lstrcmpiW(a.c_str(), b.c_str()) == 0; }

// The printer's section name in the settings files: the name as the ANSI code page holds it, with
// '[' and ']' made ',' as the driver writes it.
std::u16string SectionNameOf(const std::u16string& name) {
  std::u16string section = SetupNameAsTheCodePageHoldsIt(name, nullptr);
  if (section.empty()) section = name;
  for (char16_t& c : section)
    if (c == u'[' || c == u']') c = u',';
  return section;
}

// Two printers whose names come out alike in the ANSI settings files would read and write one
// section, each changing the other's presets and defaults: a name whose section is another
// printer's is refused, naming that printer. `self` is the printer being renamed (or empty).
int RefuseSharedSection(const std::u16string& name, const std::u16string& self, std::string* error) {
  std::vector<PrinterSummary> printers;
  if (!SetupListPrinters(&printers, error)) return 0;
  const std::u16string section = SectionNameOf(name);
  for (const PrinterSummary& other : printers) {
    if (SameName(other.name, name) || (!self.empty() && SameName(other.name, self))) continue;
    if (!SameName(SectionNameOf(other.name), section)) continue;
    return Failed(error, "the printer name " + Quoted(name) + " comes out as \"" + ToUtf8(section) +
                             "\" in the settings files, as the printer " + Quoted(other.name) +
                             " does: the two would share one settings section; choose another name");
  }
  return 1;
}

// The driver moves a renamed printer's settings, presets and printer data to its new name at its
// next use, and only a handle that may write printer data can record the move; a plain user's
// use cannot. The tool's own use, with its administrator's handle, finishes the move now.
void FinishDriverMove(const std::u16string& name) {
  std::u16string n = name;
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE h = nullptr;
  if (!OpenPrinterW(n.data(), &h, &defaults)) return;
  const LONG size = DocumentPropertiesW(nullptr, h, n.data(), nullptr, nullptr, 0);
  if (size > 0) {
    std::vector<uint64_t> out(size_t(size) / 8 + 1);
    DocumentPropertiesW(nullptr, h, n.data(), reinterpret_cast<DEVMODEW*>(out.data()), nullptr, DM_OUT_BUFFER);
  }
  ClosePrinter(h);
}

// Judges an existing printer against the one asked for: kept when it is the same, else refused.
int JudgeExisting(const PrinterDefinition& desc, const PrinterSummary& have, std::string* error, SetupDone* done) {
  if (SameName(have.port, desc.port) && SameName(have.driver, desc.driver) &&
      (have.attributes & kAskedAttributes) == (desc.attributes & kAskedAttributes)) {
    Report(done, SetupDone::kKept);
    return 1;
  }
  char attributes[16];
  snprintf(attributes, sizeof attributes, "0x%08x", unsigned(have.attributes));
  return Failed(error, "cannot add the printer " + Quoted(desc.name) + ": " +
                           SetupErrorText(ERROR_PRINTER_ALREADY_EXISTS) + " It has port " + ToUtf8(have.port) +
                           ", the driver " + Quoted(have.driver) + " and attributes " + attributes +
                           "; remove it first or choose another name.");
}

// Whether the machine's administrator fact is one the stand-in reads unambiguously: unset, 0 or 1.
// Any other value would make the machine refuse administrator rights everywhere without saying why.
bool AdministratorSettingValid(const std::string& root, std::string* error) {
  std::ifstream in(root + "/machine.conf");
  std::string line;
  while (std::getline(in, line)) {
    constexpr std::string_view kKey = "administrator=";
    if (line.compare(0, kKey.size(), kKey) != 0) continue;
    std::string value = line.substr(kKey.size());
    if (value.empty() || value == "0" || value == "1") continue;
    Failed(error, "the machine setting administrator=" + value + " in " + root +
                      "/machine.conf is neither 0 (no administrator) nor 1 (administrator)");
    return false;
  }
  return true;
}

// The machine work folder the drivers keep their settings INI, stamps and quality sets in: the
// system drive's "_wenx", as installation creates it. Administrators own it and it is hidden; the
// access list lets administrators and the system do anything, each user read it and create files,
// and the creator of a file do anything with that file only, so one user cannot change another's
// files (no Everyone entry). A folder that exists is left as it is.
int CreateWorkFolder(std::string* error) {
  WCHAR system[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  if (length < 3 || length >= MAX_PATH) return FailedWin32(error, "cannot find the system folder");
  const std::u16string folder = std::u16string(system, 3) + u"_wenx";
  if (GetFileAttributesW(folder.c_str()) != INVALID_FILE_ATTRIBUTES) return 1;
  constexpr char16_t kAccess[] =
      u"O:BAD:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICIIO;FA;;;CO)(A;OICI;0x1200a9;;;BU)(A;CI;0x6;;;BU)";
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kAccess, SDDL_REVISION_1, &descriptor, nullptr))
    return FailedWin32(error, "cannot build the work folder's access list");
  SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), descriptor, FALSE};
  const BOOL made = CreateDirectoryW(folder.c_str(), &attributes);
  const DWORD madeError = GetLastError();
  LocalFree(descriptor);
  if (!made) return FailedWin32(error, "cannot create the work folder " + Quoted(folder), madeError);
  if (!SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_HIDDEN))
    return FailedWin32(error, "cannot hide the work folder " + Quoted(folder));
  return 1;
}

}  // namespace

// Paths convert between the host's UTF-8 and UTF-16; text that is not valid UTF-8 is refused.
std::u16string SetupNameAsTheCodePageHoldsIt(const std::u16string& name, UINT* codePage) {
  if (codePage != nullptr) *codePage = GetACP();
  if (name.empty() || name.size() > 0x10000) return {};
  const auto* wide = reinterpret_cast<LPCWSTR>(name.c_str());
  const int count = int(name.size());
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide, count, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string narrow(size_t(bytes), '\0');
  if (WideCharToMultiByte(CP_ACP, 0, wide, count, narrow.data(), bytes, nullptr, nullptr) != bytes) return {};
  // Each byte gives at most one character back.
  std::u16string held(narrow.size(), u'\0');
  const int chars = MultiByteToWideChar(CP_ACP, 0, narrow.data(), bytes, reinterpret_cast<LPWSTR>(held.data()), bytes);
  held.resize(chars > 0 ? size_t(chars) : 0);
  return held == name ? std::u16string() : held;
}

std::string SetupPrinterNameWarning(const std::u16string& name) {
  UINT page = 0;
  const std::u16string held = SetupNameAsTheCodePageHoldsIt(name, &page);
  if (held.empty()) return {};
  return "the printer name \"" + ToUtf8(name) + "\" has characters the machine's ANSI code page " +
         std::to_string(page) + " lacks: its settings files and the job header carry it as \"" + ToUtf8(held) +
         "\"; another printer whose name comes out alike is refused";
}

// Text that cannot be converted whole comes back as "?" or as empty, never half converted.
std::string ToUtf8(std::u16string_view s) {
  if (wenxtext::HasUnpairedSurrogate(s)) return "?";
  return wenxtext::EncodeUtf8(s);
}

std::u16string FromUtf8(std::string_view s) {
  std::u16string out;
  if (!wenxtext::DecodeUtf8(s, &out)) return u"";
  return out;
}

MachineLock::~MachineLock() { Release(); }

void MachineLock::Release() {
  if (fd_ >= 0) close(fd_);  // closing the file releases the lock
  fd_ = -1;
}

int MachineLock::Take(const std::string& root, void (*waiting)(const std::string& root), std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(root, ec);
  // A folder that could not be made says why (a parent the user cannot write), not that the lock
  // file is missing.
  if (ec && !std::filesystem::is_directory(root))
    return Failed(error, "cannot write the machine folder " + root + ": " + strerror(ec.value()));
  const std::string path = root + "/.wenxsetup.lock";
  Release();
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) return Failed(error, "cannot write the machine folder " + root + ": " + strerror(errno));
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return 1;
  if (errno == EWOULDBLOCK && waiting != nullptr) waiting(root);
  while (flock(fd_, LOCK_EX) != 0) {
    if (errno != EINTR) return Failed(error, "cannot lock the machine folder " + root + ": " + strerror(errno));
  }
  return 1;
}

bool SetupIsMachine(const std::string& root) {
  std::error_code ec;
  return std::filesystem::is_directory(std::filesystem::path(root) / "C" / "Windows", ec);
}

const PrinterSummary* SetupMatchPrinter(const std::vector<PrinterSummary>& printers, const std::u16string& name) {
  for (const PrinterSummary& p : printers) {
    if (SameName(p.name, name)) return &p;
  }
  return nullptr;
}

std::string SetupMachineRoot() {
  const char* env = std::getenv("WINPLAT_ROOT");
  if (env && *env) return env;
  // The drive folder sits right under the root; the stand-in decides where that is.
  std::string drive = HostPath(u"C:\\");
  return drive.size() > 2 ? drive.substr(0, drive.size() - 2) : drive;
}

std::string SetupErrorText(DWORD code) {
  for (const auto& e : kErrors) {
    if (e.code == code) return std::string(e.name) + " (" + std::to_string(code) + "): " + e.sentence + ".";
  }
  return "Windows error " + std::to_string(code) + ".";
}

namespace {

// The machine's fonts: the DejaVu faces of the host's fonts-dejavu-core, linked into the fonts
// folder and registered, as the system brings its own. A face the host lacks is left out; text
// of its family then draws with the stand-in's dot face.
int InstallFonts(std::string* error) {
  static const struct {
    const char16_t* face;
    const char* file;
  } kFaces[] = {{u"DejaVu Sans", "DejaVuSans.ttf"},
                {u"DejaVu Sans Bold", "DejaVuSans-Bold.ttf"},
                {u"DejaVu Sans Mono", "DejaVuSansMono.ttf"},
                {u"DejaVu Serif", "DejaVuSerif.ttf"}};
  constexpr const char* kFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu"};
  for (const auto& f : kFaces) {
    for (const char* folder : kFolders) {
      const std::string path = std::string(folder) + "/" + f.file;
      if (!IsFile(path)) continue;
      if (!WinplatInstallFont(f.face, path.c_str())) return FailedWin32(error, "cannot install the font " + path);
      break;
    }
  }
  return 1;
}

}  // namespace

int SetupCreateMachine(const std::string& root, std::string* error) {
  if (!AdministratorSettingValid(root, error)) return 0;
  std::error_code ec;
  for (const char* dir : {"C/Windows/System32/spool/drivers/x64/3", "C/Windows/Temp", "C/Users"}) {
    std::filesystem::create_directories(std::filesystem::path(root) / dir, ec);
    if (ec) return Failed(error, "cannot create " + root + "/" + dir + ": " + ec.message());
  }
  return InstallFonts(error);
}

int SetupInstallDriver(const DriverDefinition& desc, std::string* error, SetupDone* done) {
  if (desc.name.empty()) return Failed(error, "the driver needs a name");
  std::string dir = HostPath(kDriverFolder);
  std::error_code ec;
  if (dir.empty() || (std::filesystem::create_directories(dir, ec), ec))
    return Failed(error, "cannot create the driver folder");

  // Every source is found before anything is copied.
  struct Planned {
    std::string source;
    std::u16string installed;
    const std::string* text = nullptr;  // the bytes themselves, for a file of the driver package
  };
  std::vector<Planned> plan;
  Registration wanted{kDriverFiles[0].installed, u"", kDriverFiles[1].installed, {}};
  for (const auto& f : kDriverFiles) {
    std::string source = desc.libDir + "/" + f.built;
    if (!IsFile(source)) {
      if (f.required) return Failed(error, "missing " + source);
      continue;
    }
    plan.push_back({source, f.installed});
    if (f.installed != kDriverFiles[0].installed && f.installed != kDriverFiles[1].installed)
      wanted.dependent.push_back(f.installed);
  }
  if (desc.outputLibrary && IsFile(desc.libDir + "/" + kOutputLibraryModule)) {
    plan.push_back({desc.libDir + "/" + kOutputLibraryModule, kOutputLibraryName});
    wanted.dependent.push_back(kOutputLibraryName);
  }
  wanted.data = FromUtf8(std::filesystem::path(desc.modelFile).filename().string());
  if (wanted.data.empty()) return Failed(error, "the driver needs a model description file");
  if (!IsFile(desc.modelFile)) return Failed(error, "missing " + desc.modelFile);
  Registration have;
  const bool registered = ReadRegistration(desc.name, &have);
  const std::vector<std::string> given = ReadGivenModels();
  std::string modelSource = desc.modelFile;
  if (desc.modelFromBuild) {
    // A model given on purpose stays: the driver's own, or one of the build's name that another
    // driver was given.
    const std::u16string keep = registered && IsGivenModel(given, have.data) ? have.data
                                : IsGivenModel(given, wanted.data)            ? wanted.data
                                                                              : std::u16string();
    if (!keep.empty() && IsFile(dir + "/" + ToUtf8(keep))) {
      wanted.data = keep;
      modelSource = dir + "/" + ToUtf8(keep);
    }
  }
  // A description that would be installed is judged first; one already installed byte for byte
  // is in use as it is, and judging it again on every run would only repeat the verdict.
  if (desc.checkModel && !SameBytes(modelSource, dir + "/" + ToUtf8(wanted.data)) &&
      !desc.checkModel(modelSource, error))
    return 0;
  plan.push_back({modelSource, wanted.data});
  for (const auto& extra : desc.extraFiles) {
    std::u16string name = FromUtf8(std::filesystem::path(extra).filename().string());
    if (name.empty() || !IsFile(extra)) return Failed(error, "missing " + extra);
    plan.push_back({extra, name});
    wanted.dependent.push_back(name);
  }

  if (desc.defaultSettings) {
    for (const PackageFile& file : DriverPackageFiles()) {
      const bool given = std::any_of(plan.begin(), plan.end(), [&](const Planned& p) {
        return FoldedName(p.installed) == FoldedName(file.name);
      });
      if (given) continue;
      plan.push_back({"", file.name, &file.text});
      wanted.dependent.push_back(file.name);
    }
  }

  if (registered && desc.keepInstalledFiles) {
    // Files set up before with the driver (--file) are its own: bringing the deliverables in
    // step with a build keeps them, so an unchanged driver is not reported as updated.
    for (const auto& d : have.dependent) {
      if (std::find(wanted.dependent.begin(), wanted.dependent.end(), d) == wanted.dependent.end())
        wanted.dependent.push_back(d);
    }
  }
  DriverFolderChange change;
  bool filesSame = true;
  for (const auto& p : plan) {
    const std::string dest = dir + "/" + ToUtf8(p.installed);
    // A default-settings file already in the folder is the driver's to change (printer
    // initialisation marks what it took over): it is written once, never put back.
    if (p.text != nullptr ? IsFile(dest) : SameBytes(p.source, dest)) continue;
    filesSame = false;
    if (!(p.text != nullptr ? change.StageText(*p.text, dest, error) : change.Stage(p.source, dest, error))) return 0;
  }
  if (registered && filesSame && have == wanted) {
    if (!desc.modelFromBuild && !NoteGivenModel(given, wanted.data, error)) return 0;
    Report(done, SetupDone::kKept);
    return 1;
  }
  if (!desc.modelFromBuild && !NoteGivenModel(given, wanted.data, error)) return 0;
  if (!change.MoveIn(error)) return 0;

  std::u16string deps;
  for (const auto& d : wanted.dependent) deps += d + u'\0';
  deps += u'\0';
  std::u16string name = desc.name, env = u"Windows x64", datatype = u"RAW";
  DRIVER_INFO_3W info{};
  info.cVersion = 3;
  info.pName = name.data();
  info.pEnvironment = env.data();
  info.pDriverPath = wanted.driver.data();
  info.pDataFile = wanted.data.data();
  info.pConfigFile = wanted.config.data();
  info.pDependentFiles = deps.data();
  info.pDefaultDataType = datatype.data();
  if (!AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&info)))
    return FailedWin32(error, "cannot register the driver " + Quoted(desc.name));
  change.Keep();
  Report(done, registered ? SetupDone::kUpdated : SetupDone::kCreated);
  return 1;
}

int SetupModelInUse(const std::u16string& driver, const std::string& modelFile, std::string* inUse) {
  Registration have;
  if (!ReadRegistration(driver, &have) || have.data.empty()) return 0;
  const std::string installed = HostPath(std::u16string(kDriverFolder) + u"\\" + have.data);
  if (installed.empty() || SameBytes(modelFile, installed)) return 0;
  *inUse = installed;
  return 1;
}

int SetupAddPrinter(const PrinterDefinition& desc, std::string* error, SetupDone* done) {
  PrinterSummary have;
  const DWORD found = FindPrinter(desc.name, &have);
  if (found == ERROR_SUCCESS) return JudgeExisting(desc, have, error, done) && CreateWorkFolder(error);
  if (found != ERROR_INVALID_PRINTER_NAME) return FailedWin32(error, "cannot read the printer " + Quoted(desc.name), found);
  if (!RefuseSharedSection(desc.name, u"", error)) return 0;
  std::u16string name = desc.name, port = desc.port, driver = desc.driver;
  PRINTER_INFO_2W info{};
  info.pPrinterName = name.data();
  info.pPortName = port.data();
  info.pDriverName = driver.data();
  info.Attributes = desc.attributes;
  info.Priority = 1;
  HANDLE h = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  if (!h) return FailedWin32(error, "cannot add the printer " + Quoted(desc.name));
  ClosePrinter(h);
  SetupKeepDefaultPrinter(desc.name);
  if (!CreateWorkFolder(error)) return 0;
  Report(done, SetupDone::kCreated);
  return 1;
}

int SetupAddConnection(const ConnectionDefinition& desc, std::string* error, SetupDone* done) {
  PrinterSummary have;
  const DWORD found = FindPrinter(desc.name, &have);
  if (found == ERROR_SUCCESS) {
    if (!SameName(have.driver, desc.driver))
      return FailedWin32(error, "the connection " + Quoted(desc.name) + " uses the driver " + Quoted(have.driver),
                         ERROR_PRINTER_ALREADY_EXISTS);
    Report(done, SetupDone::kKept);
    return 1;
  }
  if (found != ERROR_INVALID_PRINTER_NAME)
    return FailedWin32(error, "cannot read the connection " + Quoted(desc.name), found);
  if (!WinplatAddPrinterConnection(desc.name.c_str(), desc.driver.c_str(), desc.serverPrinterName.c_str()))
    return FailedWin32(error, "cannot add the connection " + Quoted(desc.name));
  Report(done, SetupDone::kCreated);
  return 1;
}

int SetupMachine(const std::string& root, const DriverDefinition& driver, PrinterDefinition printer, std::string* error,
                 SetupDone* driverDone, SetupDone* printerDone) {
  if (printer.driver.empty()) printer.driver = driver.name;
  if (!SetupCreateMachine(root, error)) return 0;
  // A printer of that name set up otherwise is refused before the driver is touched.
  PrinterSummary have;
  if (FindPrinter(printer.name, &have) == ERROR_SUCCESS && !JudgeExisting(printer, have, error, nullptr)) return 0;
  return SetupInstallDriver(driver, error, driverDone) && SetupAddPrinter(printer, error, printerDone);
}

int SetupListPrinters(std::vector<PrinterSummary>* out, std::string* error) {
  out->clear();
  DWORD need = 0, count = 0;
  const DWORD which = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  if (!EnumPrintersW(which, nullptr, 2, nullptr, 0, &need, &count) &&
      GetLastError() != ERROR_INSUFFICIENT_BUFFER)
    return FailedWin32(error, "cannot list the printers");
  std::vector<BYTE> buf(need);
  if (!EnumPrintersW(which, nullptr, 2, buf.data(), need, &need, &count))
    return FailedWin32(error, "cannot list the printers");
  const auto* p = reinterpret_cast<const PRINTER_INFO_2W*>(buf.data());
  for (DWORD i = 0; i < count; ++i)
    out->push_back({p[i].pPrinterName, p[i].pPortName, p[i].pDriverName, p[i].Attributes});
  return 1;
}

int SetupAddFilter(const FilterDefinition& desc, std::string* error) {
  // The id names a registry key: no separators, nothing a path could be made of.
  if (desc.id.empty() || desc.id.size() > 250 ||
      desc.id.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-_") != std::string::npos)
    return Failed(error, "the filter id \"" + desc.id + "\" is not 1-250 letters, digits, '.', '-' or '_'");
  if (!IsFile(desc.library)) return Failed(error, "missing " + desc.library);
  const std::string fileName = std::filesystem::path(desc.library).filename().string();
  const std::u16string installed = std::u16string(kDriverFolder) + u"\\" + FromUtf8(fileName);
  const std::string dest = HostPath(installed);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(dest).parent_path(), ec);
  if (dest.empty() || !std::filesystem::copy_file(desc.library, dest, std::filesystem::copy_options::overwrite_existing, ec))
    return Failed(error, "cannot copy " + desc.library + " to the driver folder: " + ec.message());
  // The graphics library would pass over a library it cannot load or bind and print through the
  // output library instead: such a filter is refused here rather than registered to do nothing.
  {
    HMODULE module = LoadLibraryW(reinterpret_cast<LPCWSTR>(installed.c_str()));
    const bool bound = module != nullptr && GetProcAddress(module, "IWENXGetInterface") != nullptr;
    const DWORD loadError = GetLastError();
    if (module != nullptr) FreeLibrary(module);
    if (!bound) {
      std::filesystem::remove(dest, ec);
      return module == nullptr
                 ? FailedWin32(error, desc.library + " is not a filter library: it does not load", loadError)
                 : Failed(error, desc.library + " is not a filter library: it exports no IWENXGetInterface");
    }
  }
  const std::u16string key = u"Software\\TAVEN\\WenxPlugins\\iWENXFilter\\" + FromUtf8(desc.id);
  HKEY h = nullptr;
  LSTATUS status = RegCreateKeyExW(HKEY_LOCAL_MACHINE, reinterpret_cast<LPCWSTR>(key.c_str()), 0, nullptr, 0,
                                   KEY_ALL_ACCESS, nullptr, &h, nullptr);
  if (status != ERROR_SUCCESS) return FailedWin32(error, "cannot register the filter " + desc.id, DWORD(status));
  const std::u16string name = FromUtf8(desc.name.empty() ? desc.id : desc.name);
  const DWORD forceRaw = desc.forceRaw ? 1 : 0, perPrinter = 0;
  auto putText = [&](const char16_t* value, const std::u16string& text) {
    return RegSetValueExW(h, reinterpret_cast<LPCWSTR>(value), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          DWORD((text.size() + 1) * sizeof(char16_t)));
  };
  auto putNumber = [&](const char16_t* value, DWORD number) {
    return RegSetValueExW(h, reinterpret_cast<LPCWSTR>(value), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                          sizeof number);
  };
  status = putText(u"Name", name);
  if (status == ERROR_SUCCESS) status = putText(u"InstallPath", installed);
  if (status == ERROR_SUCCESS) status = putNumber(u"ForceRAW", forceRaw);
  if (status == ERROR_SUCCESS) status = putNumber(u"PerPrinter", perPrinter);
  RegCloseKey(h);
  if (status != ERROR_SUCCESS) return FailedWin32(error, "cannot register the filter " + desc.id, DWORD(status));
  return 1;
}

int SetupRemovePrinter(const std::u16string& name, std::string* error, std::u16string* newDefault) {
  const std::u16string wasDefault = SetupDefaultPrinterName();
  std::u16string n = name;
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE h = nullptr;
  if (!OpenPrinterW(n.data(), &h, &defaults)) return FailedWin32(error, "cannot open the printer " + Quoted(name));
  BOOL ok = DeletePrinter(h);
  DWORD err = GetLastError();
  ClosePrinter(h);
  if (!ok) return FailedWin32(error, "cannot remove the printer " + Quoted(name), err);
  const std::u16string next = SetupDefaultAfterRemove(wasDefault, name);
  if (newDefault != nullptr) *newDefault = next;
  return 1;
}

int SetupRenamePrinter(const std::u16string& name, const std::u16string& newName, std::string* error, SetupDone* done) {
  PrinterSummary have;
  DWORD found = FindPrinter(name, &have);
  // Run again after it worked: the printer already has the name asked for.
  if (found == ERROR_INVALID_PRINTER_NAME && FindPrinter(newName, &have) == ERROR_SUCCESS && have.name == newName) {
    Report(done, SetupDone::kKept);
    return 1;
  }
  if (found != ERROR_SUCCESS) return FailedWin32(error, "cannot open the printer " + Quoted(name), found);
  if (have.name == newName) {
    Report(done, SetupDone::kKept);
    return 1;
  }
  if (!RefuseSharedSection(newName, have.name, error)) return 0;
  const std::u16string wasDefault = SetupDefaultPrinterName();
  std::u16string n = name;
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE h = nullptr;
  if (!OpenPrinterW(n.data(), &h, &defaults)) return FailedWin32(error, "cannot open the printer " + Quoted(name));
  // The whole record goes back with only the name changed, so nothing else of the printer moves.
  DWORD need = 0;
  GetPrinterW(h, 2, nullptr, 0, &need);
  std::vector<uint64_t> buf((need + 7) / 8);
  BOOL ok = need != 0 && GetPrinterW(h, 2, reinterpret_cast<LPBYTE>(buf.data()), need, &need);
  if (ok) {
    std::u16string to = newName;
    reinterpret_cast<PRINTER_INFO_2W*>(buf.data())->pPrinterName = to.data();
    ok = SetPrinterW(h, 2, reinterpret_cast<LPBYTE>(buf.data()), 0);
  }
  const DWORD err = GetLastError();
  ClosePrinter(h);
  if (!ok) return FailedWin32(error, "cannot rename the printer " + Quoted(name) + " to " + Quoted(newName), err);
  SetupCarryDefaultPrinter(wasDefault, have.name, newName);
  FinishDriverMove(newName);
  Report(done, SetupDone::kUpdated);
  return 1;
}

std::string SetupPrinterList(const std::vector<PrinterSummary>& printers) {
  std::string list;
  for (const auto& p : printers) list += (list.empty() ? "\"" : ", \"") + ToUtf8(p.name) + "\"";
  return list.empty() ? "none" : list;
}

std::string SetupDefaultLibDir(const char* argv0) {
  std::error_code ec;
  const auto self = std::filesystem::canonical("/proc/self/exe", ec);
  const auto base = ec ? std::filesystem::path(argv0).parent_path() : self.parent_path();
  return (base.parent_path() / "lib").string();
}

}  // namespace wenxsetup
