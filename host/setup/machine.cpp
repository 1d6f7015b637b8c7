// The machine and its lock: the machine root a process works on, its folders and work folder,
// the lock two set-up programs take turns on, the errors a set-up names in words, and the whole
// set-up of a machine in one step.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "setup-private.h"
#include "text/utf8.h"
#include "winplat/host.h"

namespace wenxsetup {

namespace {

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

}  // namespace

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

// Paths convert between the host's UTF-8 and UTF-16; text that is not valid UTF-8 is refused.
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

int SetupCreateMachine(const std::string& root, std::string* error) {
  if (!AdministratorSettingValid(root, error)) return 0;
  std::error_code ec;
  for (const char* dir : {"C/Windows/System32/spool/drivers/x64/3", "C/Windows/Temp", "C/Users"}) {
    std::filesystem::create_directories(std::filesystem::path(root) / dir, ec);
    if (ec) return Failed(error, "cannot create " + root + "/" + dir + ": " + ec.message());
  }
  return InstallFonts(error);
}

int SetupMachine(const std::string& root, const DriverDefinition& driver, PrinterDefinition printer, std::string* error,
                 SetupDone* driverDone, SetupDone* printerDone) {
  if (printer.driver.empty()) printer.driver = driver.name;
  // A name the spooler would refuse is said with the rule before the machine is made.
  if (const std::string why = SetupPrinterNameProblem(printer.name); !why.empty()) return Failed(error, why);
  if (!SetupCreateMachine(root, error)) return 0;
  // A printer of that name set up otherwise is refused before the driver is touched.
  PrinterSummary have;
  if (FindPrinter(printer.name, &have) == ERROR_SUCCESS && !JudgeExisting(printer, have, error, nullptr)) return 0;
  return SetupInstallDriver(driver, error, driverDone) && SetupAddPrinter(printer, error, printerDone);
}

std::string SetupOutputFolderProblem(const std::string& file) {
  const std::string parent = std::filesystem::path(file).parent_path().string();
  const std::string folder = parent.empty() ? "." : parent;
  struct stat at {};
  if (stat(folder.c_str(), &at) != 0)
    return "its folder " + folder +
           (errno == ENOENT ? std::string(" does not exist") : " cannot be used: " + std::string(std::strerror(errno)));
  if (!S_ISDIR(at.st_mode)) return folder + " is not a folder";
  if (access(folder.c_str(), W_OK | X_OK) != 0) return "its folder " + folder + " cannot be written: " + std::strerror(errno);
  return {};
}

std::string SetupDefaultLibDir(const char* argv0) {
  std::error_code ec;
  const auto self = std::filesystem::canonical("/proc/self/exe", ec);
  const auto base = ec ? std::filesystem::path(argv0).parent_path() : self.parent_path();
  return (base.parent_path() / "lib").string();
}

}  // namespace wenxsetup
