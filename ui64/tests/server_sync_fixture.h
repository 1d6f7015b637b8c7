// Test support for server settings synchronisation: a terminal-server stand-in machine (machine
// setting "terminal_server" = 1 and the terminal-server library answering yes) with the driver
// installed (InstallMachineTest), the status-communication component present (HKLM
// "Software\TAVEN\Orvix Printer Driver" "QZBIDI_FLG" = 1 and our server-settings double installed
// as "QZBIDISS.dll" in the system directory), and a print server the double plays, seeded with:
//   - the status INI "TV07C471.ini" and the settings INI "TV52D470.ini" in its "_wenx" folder
//     (major version above 4) and, with another marker, in its Windows folder (4 and below);
//   - in the settings INI: the custom sizes and stamps of the language section, and in the server
//     printer's section two presets ("Count", "PresetList%d" with "Name" and "Comment") and one
//     quality set ("QualityCount", "QualityList%d" with "Name"), each naming a file of the server;
//   - those preset and quality files;
//   - the server printer's driver data (kServerDriverData: values of the setting's size, one of
//     another size) and its 1,236-byte DEVMODE (the driver's own default with kServerCopies
//     copies and landscape orientation).
// The printer is not added in SetUp: the double serves the queue kQueue as the server printer
// kServerPrinter of type ServerType() (18 unless a test says otherwise), and AddServerPrinter adds
// it through the set-up library, so that its INITIALIZE event and the spooler's driver-default
// DEVMODE query run the installed library as Windows runs them. The driver loads the double
// through a fake module of its own (FakeQzLibrary::RegisterAt), so WinplatModuleRefCount of
// Qz()->lastAttached tells whether the driver freed it.
#pragma once

#include <windows.h>
#include <winspool.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "companion_doubles.h"
#include "fake_companions.h"
#include "install_machine_fixture.h"
#include "winplat/host.h"

namespace server_sync_fixture {

constexpr char16_t kQueue[] = u"Desk";
constexpr char16_t kServerPrinter[] = u"Front Desk";
constexpr char16_t kComponentKey[] = u"Software\\TAVEN\\Orvix Printer Driver";
constexpr char16_t kComponentValue[] = u"QZBIDI_FLG";
constexpr char16_t kStatusIni[] = u"TV07C471.ini";
constexpr char16_t kSettingsIni[] = u"TV52D470.ini";
constexpr short kServerCopies = 3;

// A file of the server listed in its settings INI: the server's path, the name listed with it and
// its content's marker ("setname").
struct ServerListedFile {
  const char16_t* serverPath;
  const char16_t* name;
  const char16_t* marker;
};
inline constexpr ServerListedFile kServerPresets[] = {
    {u"C:\\_wenx\\Front Desk\\srvp1.qsd", u"Server preset 1", u"Preset one from the server"},
    {u"C:\\_wenx\\Front Desk\\srvp2.qsd", u"Server preset 2", u"Preset two from the server"},
};
inline constexpr ServerListedFile kServerQualitySets[] = {
    {u"C:\\_wenx\\Front Desk\\srvq1.qsq", u"Server quality 1", u"Quality one from the server"},
};

// A driver-data value of the server printer and whether the driver takes it (its size is the
// setting's).
struct ServerDriverDataValue {
  const char16_t* name;
  BYTE bytes[4];
  DWORD size;
  bool taken;
};
inline constexpr ServerDriverDataValue kServerDriverData[] = {
    {u"RAM", {0x00, 0x02, 0x00, 0x00}, 4, true},  // 32-bit
    {u"Tray1Paper", {0x09, 0x00}, 2, true},       // 16-bit
    {u"Logging", {0x06, 0x00, 0x00, 0x00}, 4, true},
    {u"Duplex", {0x01, 0x00}, 2, false},          // a 32-bit setting sent as 2 bytes
};

inline std::string Narrow(std::u16string_view text) { return install_fixture::Narrow(text); }

// The path of a server file relative to the double's root: "C:\_wenx\x" -> "_wenx\x".
inline std::u16string ServerRelative(std::u16string_view serverPath) { return std::u16string(serverPath.substr(3)); }

// The bytes of a file of the machine read through the stand-in; "<none>" when it cannot be opened.
inline std::string ReadLocal(const std::u16string& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<none>";
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  if (!bytes.empty()) ReadFile(file, bytes.data(), DWORD(bytes.size()), &read, nullptr);
  CloseHandle(file);
  return bytes;
}

}  // namespace server_sync_fixture

class ServerSyncTest : public InstallMachineTest {
 protected:
  void SetUp() override {
    using namespace server_sync_fixture;
    InstallMachineTest::SetUp();
    if (HasFatalFailure()) return;
    // The server printer's DEVMODE is the driver's own default, taken from a printer added and
    // removed before the component is present, and made recognisable.
    ASSERT_NO_FATAL_FAILURE(TakeDriverDevmode());
    ASSERT_TRUE(RegisterTerminalServer());
    if (UserProfile()) {
      ASSERT_NO_FATAL_FAILURE(CreateUserProfileFolder());
    }
    ASSERT_NO_FATAL_FAILURE(PresentComponent());
    ASSERT_NO_FATAL_FAILURE(SeedServer());
    ASSERT_NO_FATAL_FAILURE(ui_.Load());
  }
  void TearDown() override {
    ui_.Free();
    qz_.Free();
    WinplatUnregisterFakeModule(u"TV07C450.dll");
    InstallMachineTest::TearDown();
  }

  // The server type the double answers for kQueue (the whole answer; the type is its low byte).
  virtual DWORD ServerType() const { return 18; }
  // Whether the user has a profile folder, and so a per-user settings INI of their own.
  virtual bool UserProfile() const { return true; }
  std::vector<std::pair<std::string, std::string>> MachineSettings() const override {
    return {{"terminal_server", "1"}};
  }

  // Adds kQueue through the set-up library: its INITIALIZE event and driver-default query run.
  int AddServerPrinter() { return AddPrinter(server_sync_fixture::kQueue); }

  winplat_testing::FakeQzControl* Qz() const { return qz_.control(); }
  // Writes a file of the server (a path relative to its folder, "_wenx\x").
  void PutServerFile(const std::u16string& relative, const std::string& text) {
    ASSERT_TRUE(winplat_testing::FakeQzWriteFile(Qz(), relative, text)) << server_sync_fixture::Narrow(relative);
  }
  // Replaces the server printer's DEVMODE.
  void PutServerDevmode(const std::string& bytes) {
    ASSERT_TRUE(winplat_testing::FakeQzPutDevmode(Qz(), server_sync_fixture::kServerPrinter, bytes.data(),
                                                  DWORD(bytes.size())));
  }
  // The machine work folder's sub-folder the copy goes to for a queue name without path characters.
  static std::u16string LocalCopyFolder() { return std::u16string(u"C:\\_wenx\\") + server_sync_fixture::kQueue; }

  // The server printer's DEVMODE as seeded (1,236 bytes).
  std::string serverDevmode_;
  // The double as the test holds it: its control record lives as long as this holds it.
  winplat_testing::FakeQzLibrary qz_;
  InstalledUiModule ui_;

 private:
  static int TerminalServerAnswersYes() { return 1; }
  static bool RegisterTerminalServer() {
    WinplatFakeExport exports[] = {{"_IsTSE_WMICOM_WENX_Printer_Driver",
                                    reinterpret_cast<FARPROC>(&TerminalServerAnswersYes)}};
    return WinplatRegisterFakeModule(u"TV07C450.dll", exports, 1) != FALSE;
  }

  void TakeDriverDevmode() {
    const std::u16string scratch = u"Server template";
    ASSERT_EQ(AddPrinter(scratch), 1);
    HANDLE printer = OpenAdmin(scratch);
    ASSERT_NE(printer, nullptr);
    DWORD needed = 0;
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    ASSERT_TRUE(GetPrinterW(printer, 2, buffer.data(), needed, &needed));
    ClosePrinter(printer);
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    ASSERT_NE(info->pDevMode, nullptr);
    const DWORD size = DWORD(info->pDevMode->dmSize) + info->pDevMode->dmDriverExtra;
    ASSERT_EQ(size, winplat_testing::kFakeQzDevmodeBytes);
    serverDevmode_.assign(reinterpret_cast<const char*>(info->pDevMode), size);
    auto* devmode = reinterpret_cast<DEVMODEW*>(serverDevmode_.data());
    devmode->dmCopies = server_sync_fixture::kServerCopies;
    devmode->dmOrientation = DMORIENT_LANDSCAPE;
    std::string error;
    ASSERT_EQ(wenxsetup::SetupRemovePrinter(scratch, &error), 1) << error;
  }

  void PresentComponent() {
    using namespace server_sync_fixture;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kComponentKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    const DWORD one = 1;
    const LONG set = RegSetValueExW(key, kComponentValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4);
    RegCloseKey(key);
    ASSERT_EQ(set, ERROR_SUCCESS);
    ASSERT_EQ(winplat_testing::InstallFakeCompanion(machine_, winplat_testing::kFakeQzModule,
                                                    winplat_testing::kSystemDirectory, winplat_testing::kFakeQzDllName),
              winplat_testing::kFakeQzInstalledPath);
    ASSERT_TRUE(qz_.Load());
    ASSERT_TRUE(qz_.RegisterAt());
    ASSERT_NE(winplat_testing::FakeQzServe(Qz(), kQueue, ServerType(), kServerPrinter), nullptr);
  }

  static std::string StatusIniText(const std::string& marker) {
    return "[" + server_sync_fixture::Narrow(server_sync_fixture::kServerPrinter) + "]\r\nBidiFlag=1\r\nBidiFunc=3\r\nServerFolder=" +
           marker + "\r\n";
  }
 protected:
  // The server's settings INI as seeded; a test may seed another in its place.
  static std::string SettingsIniText(const std::string& marker) {
    using namespace server_sync_fixture;
    const std::string lang = install_fixture::kLanguage;
    std::string text = "[" + lang + "]\r\nFreeSizeCount=1\r\nStampCount=1\r\nServerFolder=" + marker + "\r\n";
    text += "[FreeSize0" + lang +
            "]\r\nwdmFreeSizeName=Server size\r\nwdmFreeSizeWidth=2000\r\nwdmFreeSizeLength=3000\r\n"
            "wdmFreeSizeTray=0\r\nwdmFreeSizeOrient=0\r\n";
    text += "[Stamp0" + lang + "]\r\nxdmWmKind=1\r\n";
    text += "[" + Narrow(kServerPrinter) + "]\r\nCount=" + std::to_string(std::size(kServerPresets)) + "\r\n";
    for (size_t i = 0; i < std::size(kServerPresets); ++i) {
      const std::string n = std::to_string(i);
      text += "PresetList" + n + "=" + Narrow(kServerPresets[i].serverPath) + "\r\nPresetList" + n + "Name=" +
              Narrow(kServerPresets[i].name) + "\r\nPresetList" + n + "Comment=From the server\r\n";
    }
    text += "QualityCount=" + std::to_string(std::size(kServerQualitySets)) + "\r\n";
    for (size_t i = 0; i < std::size(kServerQualitySets); ++i) {
      const std::string n = std::to_string(i);
      text += "QualityList" + n + "=" + Narrow(kServerQualitySets[i].serverPath) + "\r\nQualityList" + n +
              "Name=" + Narrow(kServerQualitySets[i].name) + "\r\n";
    }
    return text;
  }

 private:
  void SeedServer() {
    using namespace server_sync_fixture;
    const std::u16string wenx = u"_wenx\\", windows = u"Windows\\";
    ASSERT_NO_FATAL_FAILURE(PutServerFile(wenx + kStatusIni, StatusIniText("_wenx")));
    ASSERT_NO_FATAL_FAILURE(PutServerFile(windows + kStatusIni, StatusIniText("Windows")));
    ASSERT_NO_FATAL_FAILURE(PutServerFile(wenx + kSettingsIni, SettingsIniText("_wenx")));
    ASSERT_NO_FATAL_FAILURE(PutServerFile(windows + kSettingsIni, SettingsIniText("Windows")));
    const std::string lang = install_fixture::kLanguage;
    const auto seedListed = [&](const auto& files) {
      for (const ServerListedFile& f : files)
        PutServerFile(ServerRelative(f.serverPath), "[" + lang + "]\r\nsetname=" + Narrow(f.marker) + "\r\n");
    };
    seedListed(kServerPresets);
    seedListed(kServerQualitySets);
    if (HasFatalFailure()) return;
    for (const ServerDriverDataValue& v : kServerDriverData)
      ASSERT_TRUE(winplat_testing::FakeQzPutDriverData(Qz(), kServerPrinter, v.name, v.bytes, v.size)) << Narrow(v.name);
    ASSERT_NO_FATAL_FAILURE(PutServerDevmode(serverDevmode_));
  }
};
