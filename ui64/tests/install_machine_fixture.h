// Test support for installation as an administrator does it: a fresh machine with the driver of
// the project's model and the driver INI "TV52D472.ini" that a driver package brings, installed as
// a dependent file. Printers and connections are added through the set-up library, so the
// stand-in spooler's events run the installed interface library as Windows runs it.
//
// The driver INI carries (language section "us", the language of a fresh machine):
//   - "Installfiles1": one data file copied into the system directory at initialisation;
//   - "DefaultQst": the model's default file "TV52DEF.qsb", which lists one preset ("Deficonfiles1")
//     and one quality set ("Defqualityfiles1") and is the model's default settings file as well
//     (DefaultListExtra() adds lines to its language section);
//   - "Models1": the status-database section of the model, keyed by the driver name, whose
//     "LoadDll32"/"Version32" the setup INI "TVINST.INI" gives;
//   - "Expand File": one setup program, "wxsetup.exe", a fake that counts its starts;
//   - "DriverEDFileName" of [DriversFileName].
// A test adds lines of its own with DriverIniExtra() and machine settings with MachineSettings().
#pragma once

#include <windows.h>
#include <winspool.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "setup.h"
#include "store/paths.h"
#include "temp_machine.h"
#include "ui_test_support.h"
#include "winplat/host.h"

namespace install_fixture {

constexpr char kLanguage[] = "us";
constexpr char16_t kSetupProgram[] = u"wxsetup.exe";
constexpr char16_t kExtraDataFile[] = u"wxextra.dat";
constexpr char16_t kDefaultListFile[] = u"TV52DEF.qsb";
constexpr char16_t kPresetFile[] = u"wxp1.qsd";
constexpr char16_t kQualityFile[] = u"wxq1.qsq";
constexpr char16_t kStatusSection[] = u"K3600Status";
constexpr char16_t kEdFileName[] = u"TV52D440.DLL";

inline std::string Narrow(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) out.push_back(char(c));
  return out;
}

// The driver INI as the package brings it; `extra` is appended.
inline std::string DriverIniText(const std::string& extra) {
  const std::string lang = kLanguage;
  return "; the driver package's INI of the fixture\r\n"
         "[DriversFileName]\r\nDriverEDFileName=" + Narrow(kEdFileName) + "\r\n"
         "[Models1]\r\n" + Narrow(kUiDriverName) + "=" + Narrow(kStatusSection) + "\r\n"
         "[Expand File]\r\nDriverDirfiles=1\r\nDriverDir1=" + Narrow(kSetupProgram) + "\r\n"
         "[" + lang + "]\r\nNumInstallfiles=1\r\nInstallfiles1=%sysdir%" + Narrow(kExtraDataFile) + "\r\n"
         "DefaultQst=" + Narrow(kDefaultListFile) + "\r\n" + extra;
}

}  // namespace install_fixture

class InstallMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace install_fixture;
    CfgSweepContextCaches(TRUE);
    MdlFreeDescriptionCache();
    WinplatClearProcessStarts();
    ASSERT_TRUE(WinplatRegisterFakeProgram(kSetupProgram, CountRun, &setupRuns_));
    std::string error;
    ASSERT_EQ(wenxsetup::SetupCreateMachine(machine_.root(), &error), 1) << error;
    for (const auto& [key, value] : MachineSettings())
      ASSERT_TRUE(WinplatSetMachineSetting(key.c_str(), value.c_str())) << key;
    const std::string lang = kLanguage;
    const std::string source = machine_.root() + "/package-source/";
    std::filesystem::create_directories(source);
    const auto put = [&](std::u16string_view name, const std::string& text) {
      const std::string path = source + Narrow(name);
      std::ofstream(path, std::ios::binary) << text;
      return path;
    };
    std::vector<std::string> files = {
        put(u"TV52D472.ini", DriverIniText(DriverIniExtra())),
        put(kDefaultListFile, "[" + lang + "]\r\nNumDeficonfiles=1\r\nDeficonfiles1=%sysdir%" + Narrow(kPresetFile) +
                                  "\r\nNumDefqualityfiles=1\r\nDefqualityfiles1=%sysdir%" + Narrow(kQualityFile) +
                                  "\r\n" + DefaultListExtra()),
        put(kPresetFile, "[" + lang + "]\r\nsetname=Fixture preset\r\n"),
        put(kQualityFile, "[" + lang + "]\r\nsetname=Fixture quality\r\n"),
        put(kExtraDataFile, "extra"),
        put(kSetupProgram, "fake program"),
        put(u"TVINST.INI", "[" + Narrow(kStatusSection) + "]\r\nLoadDll32=Kx40Dt64.dll\r\nVersion32=1.00\r\n"),
    };
    const std::string model = std::string(WENX_SOURCE_DIR) + "/common/tests/data/" + kUiModelFile;
    wenxsetup::DriverDefinition driver{kUiDriverName, winplat_testing::BuildLibDir(), model, files};
    ASSERT_EQ(wenxsetup::SetupInstallDriver(driver, &error), 1) << error;
  }
  void TearDown() override {
    CfgSweepContextCaches(TRUE);
    WinplatUnregisterFakeProgram(install_fixture::kSetupProgram);
    WinplatClearProcessStarts();
  }

  // Lines appended to the driver INI (sections of the test's own).
  virtual std::string DriverIniExtra() const { return {}; }
  // Lines appended to the language section of the model's default file.
  virtual std::string DefaultListExtra() const { return {}; }
  // Machine settings set before the driver is installed.
  virtual std::vector<std::pair<std::string, std::string>> MachineSettings() const { return {}; }

  // Installs the driver a second time over the installed one, keeping its files, so the spooler
  // upgrades the driver's printers. The package brings one file the first install lacked: an install
  // that changes no file is no upgrade and reaches no printer. 1 when the set-up library installed it.
  int InstallDriverAgain() {
    const std::string model = std::string(WENX_SOURCE_DIR) + "/common/tests/data/" + kUiModelFile;
    const std::string added = machine_.root() + "/package-source/wxnew.dat";
    std::ofstream(added, std::ios::binary) << "new";
    wenxsetup::DriverDefinition again{kUiDriverName, winplat_testing::BuildLibDir(), model, {added}};
    again.keepInstalledFiles = true;
    std::string error;
    const int done = wenxsetup::SetupInstallDriver(again, &error);
    EXPECT_EQ(done, 1) << error;
    return done;
  }
  // Adds a local printer of the driver; 1 when the set-up library added it.
  int AddPrinter(const std::u16string& name = u"Desk") {
    std::string error;
    const int done = wenxsetup::SetupAddPrinter({name, u"LPT1:", kUiDriverName, PRINTER_ATTRIBUTE_QUEUED}, &error);
    EXPECT_EQ(done, 1) << error;
    return done;
  }
  // Adds a connection "\\server\queue" of the driver; 1 when added.
  int AddConnection(const std::u16string& name) {
    std::string error;
    const int done = wenxsetup::SetupAddConnection({name, kUiDriverName, u""}, &error);
    EXPECT_EQ(done, 1) << error;
    return done;
  }
  // A printer opened with full access (null when it cannot be); closed by the caller.
  static HANDLE OpenAdmin(const std::u16string& name) {
    PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<LPWSTR>(name.c_str()), &printer, &admin)) return nullptr;
    return printer;
  }
  // A printer-data value as text (REG_SZ), or "<none>".
  static std::u16string PrinterText(HANDLE printer, const char16_t* value) {
    WCHAR text[1024] = {};
    DWORD type = 0, needed = 0;
    if (GetPrinterDataW(printer, const_cast<LPWSTR>(value), &type, reinterpret_cast<BYTE*>(text), sizeof text - 2,
                        &needed) != ERROR_SUCCESS)
      return u"<none>";
    return text;
  }
  // A printer-data value of 4 bytes, or -1 when it is missing or of another size.
  static long long PrinterDword(HANDLE printer, const char16_t* value) {
    DWORD read = 0, type = 0, needed = 0;
    if (GetPrinterDataW(printer, const_cast<LPWSTR>(value), &type, reinterpret_cast<BYTE*>(&read), sizeof read,
                        &needed) != ERROR_SUCCESS ||
        needed != sizeof read)
      return -1;
    return read;
  }
  static std::u16string IniText(const std::u16string& file, const std::u16string& section, const char16_t* key) {
    WCHAR text[1024] = {};
    GetPrivateProfileStringW(section.c_str(), key, u"<none>", text, 1024, file.c_str());
    return text;
  }
  // Creates the machine user's profile folder, which every user who logged on has and a fresh
  // stand-in machine lacks; per-user settings are kept below it.
  static void CreateUserProfileFolder() {
    WCHAR profile[MAX_PATH] = {};
    ASSERT_EQ(StoGetUserProfileFolder(profile, MAX_PATH, nullptr), 1u);
    ASSERT_TRUE(CreateDirectoryW(profile, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) << install_fixture::Narrow(profile);
  }
  // The driver INI as installed.
  static std::u16string DriverIni() { return std::u16string(kUiDriverDir) + u"TV52D472.ini"; }
  // Starts of the setup program since the machine was made.
  int SetupRuns() const { return setupRuns_.load(); }

  winplat_testing::TempMachine machine_;

 private:
  static DWORD CountRun(const WINPLAT_PROCESS_START*, void* cookie) {
    static_cast<std::atomic<int>*>(cookie)->fetch_add(1);
    return 0;
  }
  std::atomic<int> setupRuns_{0};
};
