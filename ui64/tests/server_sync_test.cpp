// Server settings synchronisation on a terminal-server stand-in machine, reached as a user reaches
// it: the printer added through the set-up library (its INITIALIZE event and the spooler's
// driver-default DEVMODE query), then the document sheet. The files in the local folder, the
// printer data, the stored DEVMODE, the per-user INI and the double's call record are the oracles.
#include <windows.h>
#include <winspool.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "install/server_sync.h"
#include "core/driver_context.h"
#include "printer/work_paths.h"
#include "server_sync_fixture.h"
#include "store/paths.h"
#include "ui_host.h"

namespace {

using namespace server_sync_fixture;
using namespace winplat_testing;

bool Exists(const std::u16string& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class SyncTest : public ServerSyncTest {
 protected:
  void TearDown() override {
    for (HANDLE h : opened_) ClosePrinter(h);
    ServerSyncTest::TearDown();
  }
  HANDLE Open(const std::u16string& name = kQueue) {
    HANDLE h = OpenAdmin(name);
    EXPECT_NE(h, nullptr) << Narrow(name);
    if (h != nullptr) opened_.push_back(h);
    return h;
  }
  // The printer's stored DEVMODE (GetPrinterW level 2), or none.
  std::vector<BYTE> StoredDevmode(const std::u16string& name = kQueue) {
    HANDLE printer = Open(name);
    DWORD needed = 0;
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> info(needed);
    if (needed == 0 || !GetPrinterW(printer, 2, info.data(), needed, &needed)) return {};
    const DEVMODEW* devmode = reinterpret_cast<const PRINTER_INFO_2W*>(info.data())->pDevMode;
    if (devmode == nullptr) return {};
    const BYTE* bytes = reinterpret_cast<const BYTE*>(devmode);
    return std::vector<BYTE>(bytes, bytes + devmode->dmSize + devmode->dmDriverExtra);
  }
  // Opens the document sheet of kQueue through the UI host and presses OK.
  void OpenDocumentSheet() {
    wenxui::MachineOptions machine;
    machine.root = machine_.root();
    machine.printer = kQueue;
    wenxui::MachineReport report;
    std::string error;
    ASSERT_EQ(wenxui::PrepareMachine(machine, &report, &error), 1) << error;
    wenxui::SheetOptions options;
    options.printer = kQueue;
    wenxui::SheetResult result;
    wenxui::RunSheet(options, &result);
    ASSERT_EQ(result.status, 0) << result.error;
  }
  // The user's per-user settings INI.
  static std::u16string UserDataFolder() {
    WCHAR folder[MAX_PATH] = {};
    EXPECT_EQ(StoGetUserProfileFolder(folder, MAX_PATH, nullptr), 1u);
    return std::u16string(folder) + u"\\_wenx";
  }
  static std::u16string UserIni() { return UserDataFolder() + u"\\" + kSettingsIni; }
  static std::u16string LocalFolderIni() { return LocalCopyFolder() + u"\\" + kSettingsIni; }
  static std::u16string PludexFlag() { return IniText(LocalFolderIni(), u"pludex", u"PludexFlg"); }

  std::vector<HANDLE> opened_;
};

// --- INITIALIZE --------------------------------------------------------------------------------

TEST_F(SyncTest, InitializeCopiesTheServersFilesAndMirrorsItsDriverData) {
  ASSERT_EQ(AddServerPrinter(), 1);
  HANDLE printer = Open();
  ASSERT_NE(printer, nullptr);

  // The files of a server above version 4 (its "_wenx" folder), in the folder of the queue.
  EXPECT_NE(ReadLocal(LocalCopyFolder() + u"\\" + kStatusIni).find("ServerFolder=_wenx"), std::string::npos);
  EXPECT_NE(ReadLocal(LocalFolderIni()).find("ServerFolder=_wenx"), std::string::npos);
  for (const auto& files : {std::vector<ServerListedFile>(std::begin(kServerPresets), std::end(kServerPresets)),
                            std::vector<ServerListedFile>(std::begin(kServerQualitySets), std::end(kServerQualitySets))})
    for (const ServerListedFile& f : files) {
      const std::u16string path(f.serverPath);
      const std::u16string local = LocalCopyFolder() + path.substr(path.rfind(u'\\'));
      EXPECT_NE(ReadLocal(local).find(Narrow(f.marker)), std::string::npos) << Narrow(local);
    }

  // The link and the copy state.
  EXPECT_EQ(PrinterDword(printer, u"PludexConnection"), 1);
  EXPECT_EQ(PrinterDword(printer, u"PludexIni"), 1);
  EXPECT_EQ(PludexFlag(), u"1");

  // The server printer's driver data, each value only at its setting's size.
  for (const ServerDriverDataValue& v : kServerDriverData) {
    SCOPED_TRACE(Narrow(v.name));
    DWORD type = 0, needed = 0;
    BYTE bytes[8] = {};
    const DWORD read = GetPrinterDataW(printer, const_cast<LPWSTR>(v.name), &type, bytes, sizeof bytes, &needed);
    if (v.taken) {
      ASSERT_EQ(read, DWORD(ERROR_SUCCESS));
      EXPECT_EQ(std::vector<BYTE>(bytes, bytes + needed), std::vector<BYTE>(v.bytes, v.bytes + v.size));
    } else {
      EXPECT_FALSE(read == ERROR_SUCCESS && std::vector<BYTE>(bytes, bytes + needed) ==
                                                std::vector<BYTE>(v.bytes, v.bytes + v.size));
    }
  }

  // The server handed its DEVMODE back through this library's own export, which converted it.
  const FakeQzCall* set = FakeQzFindCall(Qz(), kFakeQzSetDevmode);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->type, 18u);
  EXPECT_EQ(std::u16string(set->text1), kQueue);
  EXPECT_EQ(std::u16string(set->text2), std::u16string(kUiDriverDir) + u"TV52D430.DLL");
  EXPECT_EQ(Qz()->convertCalls, 1u);
  EXPECT_TRUE(Qz()->convertResult);
  // Every connection was closed, and the library is not left loaded by the driver.
  EXPECT_EQ(Qz()->liveConnections, 0u);
  EXPECT_EQ(FakeQzAbandonedConnections(Qz()), 0u);
  EXPECT_EQ(WinplatModuleRefCount(Qz()->lastAttached), 0u);
}

// --- The next document sheet ------------------------------------------------------------------------

TEST_F(SyncTest, TheNextDocumentSheetAppliesTheCopyToTheUser) {
  ASSERT_EQ(AddServerPrinter(), 1);
  ASSERT_EQ(PludexFlag(), u"1");
  ASSERT_NO_FATAL_FAILURE(OpenDocumentSheet());
  HANDLE printer = Open();
  const std::u16string user = UserIni();
  const std::u16string lang(install_fixture::kLanguage, install_fixture::kLanguage + 2);
  EXPECT_EQ(IniText(user, lang, u"FreeSizeCount"), u"1");
  EXPECT_EQ(IniText(user, u"FreeSize0" + lang, u"wdmFreeSizeName"), u"Server size");
  EXPECT_EQ(IniText(user, u"FreeSize0" + lang, u"wdmFreeSizeWidth"), u"2000");
  EXPECT_EQ(IniText(user, lang, u"StampCount"), u"1");
  EXPECT_EQ(IniText(user, u"Stamp0" + lang, u"xdmWmKind"), u"1");
  EXPECT_EQ(IniText(user, kQueue, u"Count"), u"2");
  EXPECT_EQ(IniText(user, kQueue, u"PresetList0Name"), u"Server preset 1");
  EXPECT_EQ(IniText(user, kQueue, u"PresetList1Name"), u"Server preset 2");
  EXPECT_EQ(IniText(user, kQueue, u"PresetList1Comment"), u"From the server");
  EXPECT_EQ(IniText(user, kQueue, u"QualityCount"), u"1");
  EXPECT_EQ(IniText(user, kQueue, u"QualityList0Name"), u"Server quality 1");
  // Each listed file was saved as a settings file of this printer. The first use of the sheet
  // then moves a per-user INI's files from the machine work folder into the user's data folder.
  struct Listed {
    const char16_t* key;
    const char16_t* name;
  } listed[] = {{u"PresetList0", u"srvp1.qsd"}, {u"PresetList1", u"srvp2.qsd"}, {u"QualityList0", u"srvq1.qsq"}};
  for (const Listed& l : listed) {
    SCOPED_TRACE(Narrow(l.key));
    const std::u16string path = IniText(user, kQueue, l.key);
    EXPECT_EQ(path, UserDataFolder() + u"\\" + l.name);
    EXPECT_NE(ReadLocal(path).find("QstVersion="), std::string::npos);
  }
  // The server printer's status answers became the printer's in the local status INI.
  const std::u16string status = std::u16string(u"C:\\_wenx\\") + kStatusIni;
  EXPECT_EQ(IniText(status, kQueue, u"BidiFlag"), u"1");
  EXPECT_EQ(IniText(status, kQueue, u"BidiFunc"), u"3");
  EXPECT_EQ(IniText(status, kQueue, u"BidiExFlag"), u"1");
  EXPECT_EQ(PludexFlag(), u"2");
  EXPECT_EQ(PrinterDword(printer, u"PludexIni"), 2);
  EXPECT_EQ(WinplatModuleRefCount(Qz()->lastAttached), 0u);
}

// A server's counts reach every user of the connection: each arrives at most at its list's limit,
// and no entry past the limit is copied.
TEST_F(SyncTest, TheServersHugeListCountsArriveClamped) {
  const std::string lang = install_fixture::kLanguage;
  std::string text = SettingsIniText("_wenx");
  const std::string counts = "FreeSizeCount=1\r\nStampCount=1\r\n";
  text.replace(text.find(counts), counts.size(), "FreeSizeCount=2000000000\r\nStampCount=2000000000\r\n");
  text += "[Stamp31" + lang + "]\r\nxdmWmKind=1\r\n[Stamp32" + lang + "]\r\nxdmWmKind=1\r\n";
  PutServerFile(u"_wenx\\" + std::u16string(kSettingsIni), text);
  ASSERT_EQ(AddServerPrinter(), 1);
  ASSERT_NO_FATAL_FAILURE(OpenDocumentSheet());
  const std::u16string user = UserIni();
  const std::u16string language(lang.begin(), lang.end());
  EXPECT_EQ(IniText(user, language, u"StampCount"), u"32");
  EXPECT_EQ(IniText(user, language, u"FreeSizeCount"), u"10");
  EXPECT_EQ(IniText(user, u"Stamp31" + language, u"xdmWmKind"), u"1");
  WCHAR sections[4096] = {};
  GetPrivateProfileSectionNamesW(sections, 4096, user.c_str());
  for (const WCHAR* name = sections; *name != 0; name += std::u16string_view(name).size() + 1)
    EXPECT_NE(std::u16string(name), u"Stamp32" + language);
}

// A pending copy applied at a connection's first use runs the first use as a connection's: on a
// terminal server the connection's machine section is marked installed.
TEST_F(SyncTest, ThePendingCopyMarksAConnectionsFirstUse) {
  const std::u16string name = u"\\\\srv\\Shared";
  ASSERT_EQ(AddConnection(name), 1);
  HANDLE connection = Open(name);
  ASSERT_NE(connection, nullptr);
  DWORD needed = 0;
  GetPrinterW(connection, 2, nullptr, 0, &needed);
  std::vector<BYTE> info(needed);
  ASSERT_TRUE(GetPrinterW(connection, 2, info.data(), needed, &needed));
  const auto* info2 = reinterpret_cast<const PRINTER_INFO_2W*>(info.data());
  WCHAR machine[MAX_PATH] = {}, user[MAX_PATH] = {};
  ASSERT_EQ(PrnGetSettingsIniPathByMode(machine, MAX_PATH, 0, connection, info2), 1u);
  ASSERT_EQ(PrnGetSettingsIniPathByMode(user, MAX_PATH, 1, connection, info2), 1u);
  DriverContext* context = BaseCreateContextWithFlags(connection, connection, nullptr, 0, kKindPropertySheets, info2,
                                                    nullptr);
  ASSERT_NE(context, nullptr);
  const std::u16string section = StoGetSettingsSectionCached(context);
  for (const char16_t* key : {u"BatchInstallDone", u"DrvInstVersion"})
    WritePrivateProfileStringW(section.c_str(), key, nullptr, machine);
  DeleteFileW(user);
  InstApplyPendingServerSettings(context, info2, nullptr);
  CfgDestroyContext(context, kReleaseDestroy);
  EXPECT_EQ(IniText(machine, section, u"BatchInstallDone"), u"1");
  EXPECT_EQ(IniText(machine, section, u"DrvInstVersion"), u"9.00");
}

// --- The edge cases -----------------------------------------------------------------------------------

class Type19Test : public SyncTest {
 protected:
  DWORD ServerType() const override { return 19; }
};

// A server of type 19 has its saved information cleared, but nothing is copied or linked, and a
// start of the copy answers false for it; 17 and 18 start it, any other type clears nothing.
TEST_F(Type19Test, ClearsTheSavedInformationAndCopiesNothing) {
  ASSERT_EQ(AddServerPrinter(), 1);
  HANDLE printer = Open();
  FakeQzQueue* queue = FakeQzScript(Qz(), kQueue);
  ASSERT_NE(queue, nullptr);
  EXPECT_EQ(queue->savedInformation, 0u);
  EXPECT_EQ(FakeQzCount(Qz(), kFakeQzGetDataFile), 0u);
  EXPECT_FALSE(Exists(LocalFolderIni()));
  EXPECT_EQ(PrinterDword(printer, u"PludexConnection"), -1);
  EXPECT_EQ(FakeQzCount(Qz(), kFakeQzSetDevmode), 0u);

  DriverContext* context = BaseCreateContextWithFlags(printer, printer, nullptr, 0, kKindPropertySheets, nullptr, nullptr);
  ASSERT_NE(context, nullptr);
  const struct {
    DWORD type;
    DWORD started;
    DWORD clears;
  } cases[] = {{19, 0, 1}, {17, 1, 1}, {18, 1, 1}, {0x112, 1, 1}, {20, 0, 0}, {0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    queue->serverType = c.type;
    const DWORD before = queue->informationClears;
    EXPECT_EQ(InstStartServerSettingsCopy(context), c.started);
    EXPECT_EQ(queue->informationClears - before, c.clears);
  }
  CfgDestroyContext(context, kReleaseDestroy);
  EXPECT_EQ(Qz()->liveConnections, 0u);
  EXPECT_EQ(WinplatModuleRefCount(Qz()->lastAttached), 0u);
}

// The local folder is the queue name without the characters that build paths: a shared printer's
// name runs the server and printer together; ':' goes too, and a name that is empty or only dots
// refuses the copy rather than naming the work folder or the one above it.
TEST_F(SyncTest, TheLocalFolderIsTheQueueNameWithoutPathCharacters) {
  ASSERT_EQ(AddPrinter(u"Plain"), 1);
  HANDLE printer = Open(u"Plain");
  DriverContext* context = BaseCreateContextWithFlags(printer, printer, nullptr, 0, kKindPropertySheets, nullptr, nullptr);
  ASSERT_NE(context, nullptr);
  const struct {
    const char16_t* queue;
    const char16_t* folder;  // null: refused
  } cases[] = {
      {u"\\\\srv\\A?b", u"srvAb"},
      {u"a/b*c\"d<e>f|g:h", u"abcdefgh"},
      {u"\\\\srv\\..:x", u"srv..x"},
      {u"\\\\srv\\..", u"srv.."},
      {u"..", nullptr},
      {u"\\\\..\\..", nullptr},
      {u"C:", u"C"},
      {u"\\\\\\", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.queue));
    WCHAR text[64] = {};
    lstrcpyW(text, c.queue);
    ASSERT_EQ(InstStripPathCharacters(text, 64), 1u);
    lstrcpynW(context->workArea->queueName, c.queue, kQueueNameChars);
    WCHAR folder[MAX_PATH] = {};
    if (c.folder == nullptr) {
      EXPECT_EQ(InstMakeServerCopyFolder(context, folder, MAX_PATH), 0u);
      continue;
    }
    EXPECT_EQ(std::u16string(text), c.folder);
    ASSERT_EQ(InstMakeServerCopyFolder(context, folder, MAX_PATH), 1u);
    const std::u16string expected = std::u16string(u"C:\\_wenx\\") + c.folder;
    EXPECT_EQ(std::u16string(folder), expected + u"\\");
    EXPECT_TRUE(Exists(expected));
  }
  CfgDestroyContext(context, kReleaseDestroy);
  // A text that fills its buffer without an end is left as it is.
  WCHAR full[4] = {u'a', u'?', u'b', u'c'};
  EXPECT_EQ(InstStripPathCharacters(full, 4), 0u);
  EXPECT_EQ(std::u16string(full, 4), u"a?bc");
}

// Once applied, a document sheet only repairs the printer-data mirrors: nothing is imported again.
TEST_F(SyncTest, AnAppliedCopyOnlyRepairsTheMirrors) {
  ASSERT_EQ(AddServerPrinter(), 1);
  ASSERT_NO_FATAL_FAILURE(OpenDocumentSheet());
  ASSERT_EQ(PludexFlag(), u"2");
  HANDLE printer = Open();
  ASSERT_EQ(DeletePrinterDataW(printer, const_cast<LPWSTR>(u"PludexConnection")), DWORD(ERROR_SUCCESS));
  ASSERT_EQ(DeletePrinterDataW(printer, const_cast<LPWSTR>(u"PludexIni")), DWORD(ERROR_SUCCESS));
  ASSERT_TRUE(WritePrivateProfileStringW(kQueue, u"PresetList1Name", u"Renamed by the user", UserIni().c_str()));
  const DWORD copied = FakeQzCount(Qz(), kFakeQzGetDataFile);

  ASSERT_NO_FATAL_FAILURE(OpenDocumentSheet());
  EXPECT_EQ(PrinterDword(printer, u"PludexConnection"), 1);
  EXPECT_EQ(PrinterDword(printer, u"PludexIni"), 2);
  EXPECT_EQ(PludexFlag(), u"2");
  EXPECT_EQ(IniText(UserIni(), kQueue, u"PresetList1Name"), u"Renamed by the user");
  EXPECT_EQ(FakeQzCount(Qz(), kFakeQzGetDataFile), copied);
}

// A user whose settings INI is the machine's (the machine work folder configured as the user's
// data folder) works in the machine's INI: nothing of the server goes into it, and the copy stays
// pending.
TEST_F(SyncTest, AUserWithTheMachinesIniGetsNothing) {
  const std::u16string profile = UserDataFolder();
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\TAVEN\\WenxDrv", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExW(key, u"_WENXDirectory", 0, REG_SZ, reinterpret_cast<const BYTE*>(profile.c_str()),
                           DWORD((profile.size() + 1) * sizeof(char16_t))),
            ERROR_SUCCESS);
  RegCloseKey(key);
  ASSERT_EQ(AddServerPrinter(), 1);
  const std::u16string local = UserDataFolder() + u"\\" + kQueue + u"\\" + kSettingsIni;
  ASSERT_EQ(IniText(local, u"pludex", u"PludexFlg"), u"1");
  ASSERT_NO_FATAL_FAILURE(OpenDocumentSheet());
  EXPECT_EQ(IniText(local, u"pludex", u"PludexFlg"), u"1");
  EXPECT_EQ(IniText(UserIni(), kQueue, u"PresetList0Name"), u"Fixture preset");
  EXPECT_EQ(IniText(UserIni(), u"FreeSize0us", u"wdmFreeSizeName"), u"<none>");
  EXPECT_EQ(PrinterDword(Open(), u"PludexIni"), 1);
}

// --- The driver-default DEVMODE --------------------------------------------------------------------

struct DevmodeCase {
  const char* name;
  DWORD serverType;
  int extraBytes;       // added to (or, negative, cut from) the server's DEVMODE
  int driverExtraDelta;  // added to its dmDriverExtra
  bool serverTaken;
  bool unflagged = false;  // dmDuplex and dmScale hostile but not flagged, dmFields with stray bits
};

// Named in test output by what it tries, not dumped as bytes.
void PrintTo(const DevmodeCase& c, std::ostream* os) { *os << c.name; }

class DevmodeTest : public SyncTest, public ::testing::WithParamInterface<DevmodeCase> {
 protected:
  DWORD ServerType() const override { return GetParam().serverType; }
};

// The spooler's driver-default query of the added printer stores the server's DEVMODE merged into
// the printer's settings, so a field out of range is repaired even in a DEVMODE of the driver's
// own version; any other size, sizes that do not add up, or a server that does not hand out its
// DEVMODE leave the driver's own.
TEST_P(DevmodeTest, TheDriverDefaultTakesTheServersDevmodeOnlyWhole) {
  const DevmodeCase& c = GetParam();
  std::string devmode = serverDevmode_;
  auto* fields = reinterpret_cast<DEVMODEW*>(devmode.data());
  fields->dmDuplex = 9;  // no duplex mode has this value
  const DEVMODEW own = *reinterpret_cast<const DEVMODEW*>(serverDevmode_.data());
  if (c.unflagged) {
    fields->dmFields = (fields->dmFields & ~DWORD(DM_DUPLEX | DM_SCALE)) | 0x80000000u | 0x00200000u;
    fields->dmDuplex = 19218;
    fields->dmScale = -7044;
  }
  fields->dmDriverExtra = WORD(fields->dmDriverExtra + c.driverExtraDelta);
  if (c.extraBytes > 0) devmode.append(size_t(c.extraBytes), '\0');
  if (c.extraBytes < 0) devmode.resize(devmode.size() - size_t(-c.extraBytes));
  ASSERT_NO_FATAL_FAILURE(PutServerDevmode(devmode));
  ASSERT_EQ(AddServerPrinter(), 1);
  const std::vector<BYTE> stored = StoredDevmode();
  ASSERT_EQ(stored.size(), kFakeQzDevmodeBytes);
  const auto* dm = reinterpret_cast<const DEVMODEW*>(stored.data());
  if (c.serverTaken) {
    EXPECT_EQ(dm->dmCopies, kServerCopies);
    EXPECT_EQ(dm->dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_GE(dm->dmDuplex, DMDUP_SIMPLEX);
    EXPECT_LE(dm->dmDuplex, DMDUP_HORIZONTAL);
  } else {
    EXPECT_NE(dm->dmCopies, kServerCopies);
    EXPECT_EQ(dm->dmOrientation, DMORIENT_PORTRAIT);
  }
  if (c.unflagged) {
    // What the server did not flag is the driver's own.
    EXPECT_EQ(dm->dmDuplex, own.dmDuplex);
    EXPECT_EQ(dm->dmScale, own.dmScale);
    EXPECT_EQ(dm->dmFields, own.dmFields);
  }
  EXPECT_EQ(std::u16string(dm->dmDeviceName), kQueue);
  EXPECT_EQ(Qz()->liveConnections, 0u);
  EXPECT_EQ(WinplatModuleRefCount(Qz()->lastAttached), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DevmodeTest,
    ::testing::Values(DevmodeCase{"Type18", 18, 0, 0, true}, DevmodeCase{"Longer", 18, 4, 0, false},
                      DevmodeCase{"Shorter", 18, -36, 0, false}, DevmodeCase{"SizesDoNotAddUp", 18, 0, -16, false},
                      DevmodeCase{"Type17", 17, 0, 0, false}, DevmodeCase{"Unflagged", 18, 0, 0, true, true}),
    [](const ::testing::TestParamInfo<DevmodeCase>& info) { return std::string(info.param.name); });

// --- Names the server supplies -------------------------------------------------------------------------

// A server whose settings INI lists paths that climb, name a drive or a stream, no settings file,
// or only a folder: its files land only in the local folder, and the user's lists name only files
// of the machine work folder or the user's data folder, numbered without gaps.
TEST_F(SyncTest, ServerListedNamesStayInsideTheLocalFolder) {
  const std::string lang = install_fixture::kLanguage;
  PutServerFile(u"_wenx\\" + std::u16string(kSettingsIni),
                "[" + lang + "]\r\nFreeSizeCount=0\r\n[" + Narrow(kServerPrinter) +
                    "]\r\nCount=7\r\n"
                    "PresetList0=..\\..\\Windows\\climb.qsd\r\nPresetList0Name=Entry 0\r\n"
                    "PresetList1=C:\\rooted.qsd\r\nPresetList1Name=Entry 1\r\n"
                    "PresetList2=C:\\_wenx\\Front Desk\\..\r\nPresetList2Name=Entry 2\r\n"
                    "PresetList3=C:\\_wenx\\Front Desk\\run.exe\r\nPresetList3Name=Entry 3\r\n"
                    "PresetList4=C:\\_wenx\\Front Desk\\srvp1.qsd\r\nPresetList4Name=Kept\r\n"
                    "PresetList5=noslash.qsd\r\nPresetList5Name=Entry 5\r\n"
                    "PresetList6=C:\\_wenx\\Front Desk\\srvp2.qsd\r\nPresetList6Name=Entry 6\r\n"
                    "QualityCount=2\r\n"
                    "QualityList0=C:\\_wenx\\Front Desk\\a:b.qsq\r\nQualityList0Name=Stream\r\n"
                    "QualityList1=C:\\_wenx\\Front Desk/srvq1.qsq\r\nQualityList1Name=Slash\r\n");
  PutServerFile(u"rooted.qsd", "[" + lang + "]\r\nsetname=Rooted\r\n");
  PutServerFile(u"Windows\\climb.qsd", "[" + lang + "]\r\nsetname=Climbed\r\n");
  PutServerFile(u"_wenx\\Front Desk\\run.exe", "MZ");
  PutServerFile(u"_wenx\\Front Desk\\a", "stream");
  ASSERT_EQ(AddServerPrinter(), 1);
  ASSERT_NO_FATAL_FAILURE(OpenDocumentSheet());

  for (const char16_t* outside : {u"C:\\Windows\\climb.qsd", u"C:\\climb.qsd", u"C:\\rooted.qsd", u"C:\\_wenx\\run.exe",
                                  u"C:\\_wenx\\Desk\\run.exe", u"C:\\_wenx\\Desk\\a", u"C:\\_wenx\\a", u"C:\\_wenx\\srvp2.qsd"})
    EXPECT_FALSE(Exists(outside)) << Narrow(outside);
  // The rooted name and the listed file before the list's end came into the local folder.
  EXPECT_NE(ReadLocal(LocalCopyFolder() + u"\\rooted.qsd").find("Rooted"), std::string::npos);
  EXPECT_TRUE(Exists(LocalCopyFolder() + u"\\srvp1.qsd"));
  // The list ends at the entry without a folder: the one after it was not copied.
  EXPECT_FALSE(Exists(LocalCopyFolder() + u"\\srvp2.qsd"));

  // The user's lists: what was copied, renumbered, each in a folder of this printer's settings.
  const std::u16string user = UserIni();
  EXPECT_EQ(IniText(user, kQueue, u"Count"), u"2");
  EXPECT_EQ(IniText(user, kQueue, u"PresetList0"), UserDataFolder() + u"\\rooted.qsd");
  EXPECT_EQ(IniText(user, kQueue, u"PresetList1"), UserDataFolder() + u"\\srvp1.qsd");
  EXPECT_EQ(IniText(user, kQueue, u"PresetList1Name"), u"Kept");
  EXPECT_EQ(IniText(user, kQueue, u"PresetList2"), u"<none>");
  EXPECT_EQ(IniText(user, kQueue, u"QualityCount"), u"1");
  EXPECT_EQ(IniText(user, kQueue, u"QualityList0"), UserDataFolder() + u"\\srvq1.qsq");
  EXPECT_EQ(PludexFlag(), u"2");
}

}  // namespace
