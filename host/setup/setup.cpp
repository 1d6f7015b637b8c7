#include "setup.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "winplat/host.h"

namespace wenxsetup {

const DriverFileName kDriverFiles[4] = {
    {"TV52D400.so", u"TV52D400.DLL", true},   // graphics library: the driver path
    {"TV52D430.so", u"TV52D430.DLL", true},   // printer interface: the configuration file
    {"TV52D440.so", u"TV52D440.DLL", true},   // settings library: a dependent file
    {"Kx40Dt64.so", u"Kx40Dt64.DLL", false},  // status data library for status monitors, when built
};

namespace {

constexpr char16_t kDriverFolder[] = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3";

int Failed(std::string* error, const std::string& what) {
  if (error) *error = what;
  return 0;
}

int FailedWin32(std::string* error, const std::string& what) {
  return Failed(error, what + " (error " + std::to_string(GetLastError()) + ")");
}

std::string HostPath(std::u16string_view winPath) {
  std::u16string z(winPath);
  char buf[4096];
  DWORD n = WinplatMapPath(z.c_str(), buf, sizeof buf);
  return n ? std::string(buf, n) : std::string();
}

bool CopyInto(const std::string& source, std::u16string_view name, std::string* error) {
  std::string dest = HostPath(std::u16string(kDriverFolder) + u"\\" + std::u16string(name));
  std::error_code ec;
  if (dest.empty() || !std::filesystem::copy_file(source, dest, std::filesystem::copy_options::overwrite_existing, ec)) {
    Failed(error, "cannot copy " + source + " to the driver folder" + (ec ? ": " + ec.message() : ""));
    return false;
  }
  return true;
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

}  // namespace

// Paths convert between the host's UTF-8 and UTF-16; text that is not valid UTF-8 is refused.
std::string ToUtf8(std::u16string_view s) {
  try {
    return std::filesystem::path(std::u16string(s)).string();
  } catch (...) {
    return "?";
  }
}

std::u16string FromUtf8(std::string_view s) {
  try {
    return std::filesystem::path(std::string(s)).u16string();
  } catch (...) {
    return u"";
  }
}

int SetupCreateMachine(const std::string& root, std::string* error) {
  if (!AdministratorSettingValid(root, error)) return 0;
  std::error_code ec;
  for (const char* dir : {"C/Windows/System32/spool/drivers/x64/3", "C/Windows/Temp", "C/Users"}) {
    std::filesystem::create_directories(std::filesystem::path(root) / dir, ec);
    if (ec) return Failed(error, "cannot create " + root + "/" + dir + ": " + ec.message());
  }
  return 1;
}

int SetupInstallDriver(const DriverSpec& desc, std::string* error) {
  if (desc.name.empty()) return Failed(error, "the driver needs a name");
  std::string dir = HostPath(kDriverFolder);
  std::error_code ec;
  if (dir.empty() || (std::filesystem::create_directories(dir, ec), ec))
    return Failed(error, "cannot create the driver folder");
  std::vector<std::u16string> dependent;
  for (const auto& f : kDriverFiles) {
    std::string source = desc.libDir + "/" + f.built;
    struct stat st;
    if (stat(source.c_str(), &st) != 0) {
      if (f.required) return Failed(error, "missing " + source);
      continue;
    }
    if (!CopyInto(source, f.installed, error)) return 0;
    if (f.installed != kDriverFiles[0].installed && f.installed != kDriverFiles[1].installed)
      dependent.push_back(f.installed);
  }
  std::u16string dataFile = FromUtf8(std::filesystem::path(desc.modelFile).filename().string());
  if (dataFile.empty()) return Failed(error, "the driver needs a model description file");
  if (!CopyInto(desc.modelFile, dataFile, error)) return 0;
  for (const auto& extra : desc.extraFiles) {
    std::u16string name = FromUtf8(std::filesystem::path(extra).filename().string());
    if (!CopyInto(extra, name, error)) return 0;
    dependent.push_back(name);
  }
  std::u16string deps;
  for (const auto& d : dependent) deps += d + u'\0';
  deps += u'\0';
  std::u16string name = desc.name, env = u"Windows x64", driverPath = kDriverFiles[0].installed,
                 configFile = kDriverFiles[1].installed, datatype = u"RAW";
  DRIVER_INFO_3W info{};
  info.cVersion = 3;
  info.pName = name.data();
  info.pEnvironment = env.data();
  info.pDriverPath = driverPath.data();
  info.pDataFile = dataFile.data();
  info.pConfigFile = configFile.data();
  info.pDependentFiles = deps.data();
  info.pDefaultDataType = datatype.data();
  if (!AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&info)))
    return FailedWin32(error, "cannot register the driver " + ToUtf8(desc.name));
  return 1;
}

int SetupAddPrinter(const PrinterSpec& desc, std::string* error) {
  std::u16string name = desc.name, port = desc.port, driver = desc.driver;
  PRINTER_INFO_2W info{};
  info.pPrinterName = name.data();
  info.pPortName = port.data();
  info.pDriverName = driver.data();
  info.Attributes = desc.attributes;
  info.Priority = 1;
  HANDLE h = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  if (!h) return FailedWin32(error, "cannot add the printer " + ToUtf8(desc.name));
  ClosePrinter(h);
  return 1;
}

int SetupMachine(const std::string& root, const DriverSpec& driver, PrinterSpec printer, std::string* error) {
  if (printer.driver.empty()) printer.driver = driver.name;
  return SetupCreateMachine(root, error) && SetupInstallDriver(driver, error) && SetupAddPrinter(printer, error);
}

int SetupListPrinters(std::vector<PrinterSummary>* out, std::string* error) {
  out->clear();
  DWORD need = 0, count = 0;
  if (!EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &need, &count) &&
      GetLastError() != ERROR_INSUFFICIENT_BUFFER)
    return FailedWin32(error, "cannot list the printers");
  std::vector<BYTE> buf(need);
  if (!EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, buf.data(), need, &need, &count))
    return FailedWin32(error, "cannot list the printers");
  const auto* p = reinterpret_cast<const PRINTER_INFO_2W*>(buf.data());
  for (DWORD i = 0; i < count; ++i)
    out->push_back({p[i].pPrinterName, p[i].pPortName, p[i].pDriverName, p[i].Attributes});
  return 1;
}

int SetupRemovePrinter(const std::u16string& name, std::string* error) {
  std::u16string n = name;
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE h = nullptr;
  if (!OpenPrinterW(n.data(), &h, &defaults)) return FailedWin32(error, "cannot open the printer " + ToUtf8(name));
  BOOL ok = DeletePrinter(h);
  DWORD err = GetLastError();
  ClosePrinter(h);
  if (!ok) {
    SetLastError(err);
    return FailedWin32(error, "cannot remove the printer " + ToUtf8(name));
  }
  return 1;
}

}  // namespace wenxsetup
