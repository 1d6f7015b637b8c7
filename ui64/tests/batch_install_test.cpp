// Batch installation as an administrator uses it: a section of "WENX.ini" for a printer is written
// before the printer is added with the set-up library; the spooler's INITIALIZE leaves such a
// printer alone, and its driver-default DEVMODE query initialises it with the batch values. Also
// the small tests of a section and of a settings file name.
#include <windows.h>
#include <winspool.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "install/batch_install.h"
#include "install_machine_fixture.h"
#include "store/paths.h"

namespace {

using Keys = std::vector<std::pair<std::u16string, std::u16string>>;

constexpr char16_t kBatchIni[] = u"C:\\Windows\\System32\\WENX.ini";
constexpr char16_t kBatchFolder[] = u"C:\\batch";

// Job-code store items.
constexpr DWORD kItemUserCode = 1;
constexpr DWORD kItemOwner = 2;
constexpr DWORD kItemUserId = 4;
constexpr DWORD kItemAuthUserName = 9;
constexpr DWORD kItemNetworkKey = 11;

// The install-time keys a batch section may give; every one is gone after the installation.
constexpr const char16_t* kTakenKeys[] = {
    u"SetUserCode", u"SetUserID", u"SetOwnerID", u"SetAuthenticationMode", u"SetAuthenticationSecureMode",
    u"SetAuthenticationNetworkKey", u"SetAuthenticationUserName"};

std::u16string ReadIni(const std::u16string& file, const std::u16string& section, const char16_t* key) {
  WCHAR text[1024] = {};
  GetPrivateProfileStringW(section.c_str(), key, u"<none>", text, 1024, file.c_str());
  return text;
}

void WriteSection(const std::u16string& file, const std::u16string& section, const Keys& keys) {
  for (const auto& [key, value] : keys)
    ASSERT_TRUE(WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), file.c_str()));
}

// --- A section and a settings file name, on their own -------------------------------------------

class BatchSectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_EQ(wenxsetup::SetupCreateMachine(machine_.root(), &error), 1) << error;
    ASSERT_TRUE(CreateDirectoryW(kBatchFolder, nullptr));
  }
  static std::u16string In(const char16_t* name) { return std::u16string(kBatchFolder) + u"\\" + name; }
  winplat_testing::TempMachine machine_;
};

TEST_F(BatchSectionTest, ASectionGivesValuesWhenAnyInstallKeyIsGiven) {
  const std::u16string ini = In(u"WENX.ini");
  struct Case {
    Keys keys;
    bool empty;
  } const cases[] = {
      {{}, true},
      {{{u"DefaultQst", u""}}, true},
      {{{u"DefaultQst", u"C:\\a.qsd"}}, false},
      {{{u"SetUserCode", u"*"}}, true},
      {{{u"SetUserCode", u""}}, false},  // given empty: the user code is cleared
      {{{u"SetUserID", u""}, {u"SetOwnerID", u""}}, true},
      {{{u"SetOwnerID", u"Ann"}}, false},
      {{{u"SetAuthenticationMode", u"*"}, {u"SetAuthenticationSecureMode", u"*"}}, true},
      {{{u"SetAuthenticationSecureMode", u""}}, false},
      {{{u"SetAuthenticationNetworkKey", u"*"}, {u"SetAuthenticationUserName", u"*"}}, true},
      {{{u"SetAuthenticationUserName", u"bob"}}, false},
      {{{u"WENXDirectory", u"*"}, {u"WENXDirectoryClient", u"*"}}, true},
      {{{u"WENXDirectory", u""}}, false},
      {{{u"WENXDirectoryClient", u"C:\\w"}}, false},
      // The spool-folder keys are taken at every initialisation, but give no batch values.
      {{{u"SpoolDirectory", u"C:\\spool"}, {u"SpoolDirectoryAll", u"ON"}}, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::u16string section = u"P" + std::u16string(1, char16_t(u'a' + n++));
    SCOPED_TRACE(std::string(section.begin(), section.end()));
    ASSERT_NO_FATAL_FAILURE(WriteSection(ini, section, c.keys));
    EXPECT_EQ(InstIsBatchSectionEmpty(ini.c_str(), section.c_str()) != FALSE, c.empty);
  }
  // No section name: such a section counts as giving values.
  EXPECT_FALSE(InstIsBatchSectionEmpty(ini.c_str(), nullptr));
}

TEST_F(BatchSectionTest, OnlyAnExistingFileWithAShortExtensionIsASettingsFile) {
  for (const char16_t* name : {u"b.q", u"b.qs", u"b.qsd", u"b.QSB", u"b.qsbx", u"b", u".qsb", u"c.d.qsb"})
    ASSERT_TRUE(WritePrivateProfileStringW(u"us", u"k", u"v", In(name).c_str()));
  struct Case {
    const char16_t* name;  // null: no path
    bool settingsFile;
    bool batchFile;        // the model's default file must be a "qsb" file
  } const cases[] = {
      {u"b.q", true, false},     {u"b.qs", true, false},       {u"b.qsd", true, false},
      {u"b.QSB", true, true},    {u"b.qsbx", false, false},    {u"b", false, false},
      {u".qsb", false, false},   {u"c.d.qsb", true, true},     {u"missing.qsb", false, false},
      {nullptr, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name != nullptr ? std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name))
                                   : std::string("null"));
    const std::u16string path = c.name != nullptr ? In(c.name) : u"";
    const WCHAR* arg = c.name != nullptr ? path.c_str() : nullptr;
    EXPECT_EQ(InstIsExistingSettingsFile(arg) != FALSE, c.settingsFile);
    EXPECT_EQ(InstIsBatchSettingsFile(arg) != FALSE, c.batchFile);
  }
}

// --- Through the set-up library and the spooler's events ------------------------------------------

class BatchInstallTest : public InstallMachineTest {
 protected:
  void SetUp() override {
    InstallMachineTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(store_.Load(machine_));
    ASSERT_TRUE(CreateDirectoryW(kBatchFolder, nullptr));
    // A settings file an administrator prepared: the model's presets and some identity values.
    const std::u16string file = BatchFile(u"site.qsd");
    ASSERT_NO_FATAL_FAILURE(WriteSection(file, u"us",
                                         {{u"NumDeficonfiles", u"1"},
                                          {u"Deficonfiles1", u"%sysdir%wxp1.qsd"},
                                          {u"xdmOwnerName", u"FileOwner"},
                                          {u"xdmUserID", u"FILEID"},
                                          {u"xdmUserCode", u"87654321"}}));
  }

  static std::u16string BatchFile(const char16_t* name) { return std::u16string(kBatchFolder) + u"\\" + name; }
  // Adds printer `name` after writing its batch section.
  void AddWithSection(const std::u16string& name, const Keys& keys) {
    ASSERT_NO_FATAL_FAILURE(WriteSection(kBatchIni, name, keys));
    ClearStore();
    ASSERT_EQ(AddPrinter(name), 1);
  }
  // Forgets the values the store double holds (it has room for a few printers only).
  void ClearStore() { std::memset(store_.control()->values, 0, sizeof store_.control()->values); }
  // The job-code store's text of `item` for queue `name`, or "<none>".
  std::u16string Stored(const std::u16string& name, DWORD item) const {
    const winplat_testing::FakeJobCodeValue* v = winplat_testing::FakeJcFind(store_.control(), name.c_str(), item);
    if (v == nullptr) return u"<none>";
    return std::u16string(reinterpret_cast<const char16_t*>(v->bytes));
  }
  // The machine settings INI of the printer.
  static std::u16string SettingsIni(HANDLE printer) {
    WCHAR path[MAX_PATH] = {};
    StoGetSettingsIniPathForExport(path, 0, printer);
    return path;
  }
  static std::u16string FirstRunIni(HANDLE printer) {
    WCHAR folder[MAX_PATH] = {};
    StoGetMachineWorkFolderByHandle(folder, MAX_PATH, printer);
    return std::u16string(folder) + u"\\TV07C470.ini";
  }
  // A setting of the printer as a new interface context reads it.
  static ULONG_PTR Setting(HANDLE printer, DWORD id) {
    DriverContext* c = BaseCreateContextWithFlags(printer, printer, nullptr, 0, kKindPropertySheets, nullptr, nullptr);
    if (c == nullptr) return ~ULONG_PTR(0);
    const ULONG_PTR value = CfgGetSettingValue(c, id);
    CfgDestroyContext(c, kReleaseDestroy);
    return value;
  }
  void ExpectTakenKeysGone(const std::u16string& name) {
    for (const char16_t* key : kTakenKeys) EXPECT_EQ(ReadIni(kBatchIni, name, key), u"<none>") << Narrow(key);
  }
  static std::string Narrow(std::u16string_view text) { return install_fixture::Narrow(text); }
  static bool HasPrinterData(HANDLE printer, const char16_t* name) {
    DWORD type = 0, needed = 0;
    BYTE probe[1];
    const DWORD status = GetPrinterDataW(printer, const_cast<LPWSTR>(name), &type, probe, 0, &needed);
    return status == ERROR_SUCCESS || status == ERROR_MORE_DATA;
  }
  // The bytes of a file of the machine.
  static std::string FileBytes(const std::u16string& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string bytes(1 << 16, 0);
    DWORD read = 0;
    ReadFile(file, bytes.data(), DWORD(bytes.size()), &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
  }

  HeldJobCodeStore store_;
};

TEST_F(BatchInstallTest, ABatchSectionIsAppliedOnceAndRecorded) {
  const std::u16string file = BatchFile(u"site.qsd");
  ASSERT_NO_FATAL_FAILURE(AddWithSection(u"Desk", {{u"DefaultQst", file},
                                                   {u"SetOwnerID", u"Batch Owner"},
                                                   {u"SetAuthenticationNetworkKey", u"NetKey42"}}));
  HANDLE printer = OpenAdmin(u"Desk");
  ASSERT_NE(printer, nullptr);
  // The section is marked and its one-shot keys are gone.
  EXPECT_EQ(ReadIni(kBatchIni, u"Desk", u"BatchInstallDone"), u"1");
  EXPECT_EQ(ReadIni(kBatchIni, u"Desk", u"DefaultQstName"), file);
  EXPECT_EQ(ReadIni(kBatchIni, u"Desk", u"DefaultQst"), u"<none>");
  ExpectTakenKeysGone(u"Desk");
  EXPECT_EQ(PrinterDword(printer, u"BatchInstallDone"), 1);
  const std::u16string settings = SettingsIni(printer);
  EXPECT_EQ(ReadIni(settings, u"Desk", u"BatchInstallDone"), u"1");
  EXPECT_EQ(ReadIni(settings, u"Desk", u"BatchInstQst"), file);
  // The job-code store holds what the section gave over the file's values, and the file's user ID
  // and user code (the section gave none).
  EXPECT_EQ(Stored(u"Desk", kItemOwner), u"Batch Owner");
  EXPECT_EQ(Stored(u"Desk", kItemNetworkKey), u"NetKey42");
  EXPECT_EQ(Stored(u"Desk", kItemUserId), u"FILEID");
  EXPECT_EQ(Stored(u"Desk", kItemUserCode), u"87654321");
  // Printer data, readable by every user, keeps the owner and the printer-wide network key, and
  // none of the passwords.
  EXPECT_TRUE(HasPrinterData(printer, u"xdmOwnerName"));
  EXPECT_TRUE(HasPrinterData(printer, u"wdmAuthenticationNetworkKey"));
  for (const char16_t* password : {u"xdmJOBPassword", u"xdmStoredPassword", u"wdmAuthenticationPassword"})
    EXPECT_FALSE(HasPrinterData(printer, password)) << Narrow(password);
  // The driver-default query's own later context (the print server's DEVMODE) already handed the
  // items over and cleared "DrvInstSet".
  EXPECT_EQ(ReadIni(kBatchIni, u"Desk", u"DrvInstSet"), u"0");

  // A pending mark: the next interface context hands the items over from printer data, once.
  ASSERT_TRUE(WritePrivateProfileStringW(u"Desk", u"DrvInstSet", u"1", kBatchIni));
  ClearStore();
  for (int round = 0; round < 2; ++round) {
    DriverContext* c = BaseCreateContextWithFlags(printer, printer, nullptr, 0, kKindPropertySheets, nullptr, nullptr);
    ASSERT_NE(c, nullptr);
    CfgDestroyContext(c, kReleaseDestroy);
    EXPECT_EQ(ReadIni(kBatchIni, u"Desk", u"DrvInstSet"), u"0");
    EXPECT_EQ(Stored(u"Desk", kItemOwner), round == 0 ? u"Batch Owner" : u"<none>");
    EXPECT_EQ(Stored(u"Desk", kItemNetworkKey), round == 0 ? u"NetKey42" : u"<none>");
    ClearStore();
  }
  ClosePrinter(printer);
}

TEST_F(BatchInstallTest, IdentityValuesAreCheckedBeforeTheyAreTaken) {
  struct Case {
    const char* what;
    Keys keys;
    DWORD item;
    std::u16string stored;
  } const cases[] = {
      // A refused value leaves the printer's own (empty) value, which the initialisation passes on.
      {"user code of eight digits", {{u"SetUserCode", u"12345678"}}, kItemUserCode, u"12345678"},
      {"user code with a letter", {{u"SetUserCode", u"1234567a"}}, kItemUserCode, u""},
      {"user code of nine digits", {{u"SetUserCode", u"123456789"}}, kItemUserCode, u""},
      {"user code not given", {{u"SetUserCode", u"*"}, {u"SetOwnerID", u"x"}}, kItemUserCode, u""},
      {"user ID of eight letters", {{u"SetUserID", u"ABCDEFGH"}}, kItemUserId, u"ABCDEFGH"},
      {"user ID of nine letters", {{u"SetUserID", u"ABCDEFGHI"}}, kItemUserId, u""},
      {"user ID with a blank", {{u"SetUserID", u"AB CD"}}, kItemUserId, u""},
      {"owner of 16 characters", {{u"SetOwnerID", u"Sixteen chars ok"}}, kItemOwner, u"Sixteen chars ok"},
      {"owner of 17 characters", {{u"SetOwnerID", u"Seventeen chars x"}}, kItemOwner, u""},
      {"network key of 32", {{u"SetAuthenticationNetworkKey", std::u16string(32, u'k')}}, kItemNetworkKey,
       std::u16string(32, u'k')},
      {"network key of 33", {{u"SetAuthenticationNetworkKey", std::u16string(33, u'k')}}, kItemNetworkKey,
       u""},
      {"network key with a sign", {{u"SetAuthenticationNetworkKey", u"key-1"}}, kItemNetworkKey, u""},
      {"network key cleared", {{u"SetAuthenticationNetworkKey", u""}}, kItemNetworkKey, u""},
      {"user name of 128", {{u"SetAuthenticationUserName", std::u16string(128, u'u')}}, kItemAuthUserName,
       std::u16string(128, u'u')},
      {"user name of 129", {{u"SetAuthenticationUserName", std::u16string(129, u'u')}}, kItemAuthUserName,
       u""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::u16string name = u"Q" + std::u16string(1, char16_t(u'a' + n++));
    ASSERT_NO_FATAL_FAILURE(AddWithSection(name, c.keys));
    EXPECT_EQ(Stored(name, c.item), c.stored);
    ExpectTakenKeysGone(name);
    // No settings file: the driver's default file runs instead, and takes the batch INI's own
    // mark away again.
    EXPECT_EQ(ReadIni(kBatchIni, name, u"BatchInstallDone"), u"<none>");
  }
}

TEST_F(BatchInstallTest, AnEmptyUserCodeClearsTheFirstRunUserCode) {
  ASSERT_NO_FATAL_FAILURE(WriteSection(kBatchIni, u"Desk", {{u"SetUserCode", u""}}));
  // The first-run INI of the printer says a user code is in use and fixed.
  ASSERT_EQ(AddPrinter(u"Other"), 1);
  HANDLE other = OpenAdmin(u"Other");
  ASSERT_NE(other, nullptr);
  const std::u16string firstRun = FirstRunIni(other);
  ClosePrinter(other);
  ASSERT_TRUE(WritePrivateProfileStringW(u"Desk", u"UserCode", u"1", firstRun.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(u"Desk", u"UserCodeFIX", u"1", firstRun.c_str()));
  ASSERT_EQ(AddPrinter(u"Desk"), 1);
  EXPECT_EQ(ReadIni(firstRun, u"Desk", u"UserCode"), u"0");
  EXPECT_EQ(ReadIni(firstRun, u"Desk", u"UserCodeFIX"), u"0");
  EXPECT_EQ(Stored(u"Desk", kItemUserCode), u"");
  EXPECT_EQ(ReadIni(kBatchIni, u"Desk", u"SetUserCode"), u"<none>");
}

TEST_F(BatchInstallTest, TheAuthenticationModesFollowTheKeysThatGoWithThem) {
  constexpr DWORD kAuthMode = 10354, kSecureMode = 10355;
  ASSERT_EQ(AddPrinter(u"Plain"), 1);
  HANDLE plain = OpenAdmin(u"Plain");
  ASSERT_NE(plain, nullptr);
  const ULONG_PTR secureDefault = Setting(plain, kSecureMode);
  ClosePrinter(plain);
  struct Case {
    const char* what;
    Keys keys;
    ULONG_PTR mode, secure;
  } const cases[] = {
      // A network key sets both modes; the section's own mode keys are dropped unread.
      {"network key", {{u"SetAuthenticationMode", u"0"}, {u"SetAuthenticationSecureMode", u"0"},
                       {u"SetAuthenticationNetworkKey", u"Key123"}}, 1, 1},
      {"secure mode 2", {{u"SetAuthenticationSecureMode", u"2"}}, 1, secureDefault},
      {"secure mode 1, mode 0", {{u"SetAuthenticationSecureMode", u"1"}, {u"SetAuthenticationMode", u"0"}}, 1, 1},
      {"mode 1", {{u"SetAuthenticationMode", u"1"}}, 1, secureDefault},
      // A user name turns the mode on as well: the section's mode key is dropped unread.
      {"user name, mode 0", {{u"SetAuthenticationUserName", u"bob"}, {u"SetAuthenticationMode", u"0"}}, 1,
       secureDefault},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::u16string name = u"A" + std::u16string(1, char16_t(u'a' + n++));
    ASSERT_NO_FATAL_FAILURE(AddWithSection(name, c.keys));
    HANDLE printer = OpenAdmin(name);
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(Setting(printer, kAuthMode), c.mode);
    EXPECT_EQ(Setting(printer, kSecureMode), c.secure);
    ClosePrinter(printer);
    ExpectTakenKeysGone(name);
  }
  // The network key's text left no trace in the file.
  const std::string text = FileBytes(kBatchIni);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find("Key123"), std::string::npos);
}

TEST_F(BatchInstallTest, ASettingsFileIsLoadedOnlyWhenItExistsWithAShortExtension) {
  struct Case {
    const char16_t* name;
    bool loaded;
  } const cases[] = {{u"b.q", true}, {u"b.qs", true}, {u"b.qsd", true}, {u"b.qsdx", false}, {u"none.qsd", false}};
  int n = 0;
  for (const Case& c : cases) {
    const std::u16string file = BatchFile(c.name);
    SCOPED_TRACE(Narrow(file));
    if (std::u16string_view(c.name) != u"none.qsd") {
      ASSERT_TRUE(WritePrivateProfileStringW(u"us", u"xdmOwnerName", u"From file", file.c_str()));
    }
    const std::u16string name = u"F" + std::u16string(1, char16_t(u'a' + n++));
    ASSERT_NO_FATAL_FAILURE(AddWithSection(name, {{u"DefaultQst", file}}));
    HANDLE printer = OpenAdmin(name);
    ASSERT_NE(printer, nullptr);
    const std::u16string settings = SettingsIni(printer);
    EXPECT_EQ(ReadIni(settings, name, u"BatchInstQst"), c.loaded ? file : u"<none>");
    EXPECT_EQ(Stored(name, kItemOwner), c.loaded ? u"From file" : u"");
    // Applied or not, the named file marks the printer done and is not named again. (A file that
    // was not applied lets the driver's default file run, which takes the batch INI's marks away.)
    EXPECT_EQ(PrinterDword(printer, u"BatchInstallDone"), 1);
    EXPECT_EQ(ReadIni(settings, name, u"BatchInstallDone"), u"1");
    EXPECT_EQ(ReadIni(kBatchIni, name, u"DefaultQst"), u"<none>");
    EXPECT_EQ(ReadIni(kBatchIni, name, u"BatchInstallDone"), c.loaded ? u"1" : u"<none>");
    EXPECT_EQ(ReadIni(kBatchIni, name, u"DefaultQstName"), c.loaded ? file : u"<none>");
    ClosePrinter(printer);
  }
}

TEST_F(BatchInstallTest, TheFileBringsItsCustomSizesAndStampsWithinTheUsersLists) {
  // The file's counts are outside input: a user has ten custom sizes and at most 32 stamps.
  const std::u16string file = BatchFile(u"sizes.qsd");
  ASSERT_NO_FATAL_FAILURE(WriteSection(file, u"us", {{u"FreeSizeCount", u"1000"}, {u"StampCount", u"1000"}}));
  ASSERT_NO_FATAL_FAILURE(WriteSection(file, u"FreeSize0us",
                                       {{u"QstVersion", u"322"},
                                        {u"wdmFreeSizeName", u"Batch size"},
                                        {u"wdmFreeSizeWidth", u"5000"},
                                        {u"wdmFreeSizeLength", u"8000"},
                                        {u"wdmFreeSizeTray", u"1"},
                                        {u"wdmFreeSizeOrient", u"2"}}));
  // An incomplete size section does not load, and the user's slot keeps its size.
  ASSERT_NO_FATAL_FAILURE(WriteSection(file, u"FreeSize1us", {{u"QstVersion", u"322"}, {u"wdmFreeSizeName", u"Half"}}));
  ASSERT_NO_FATAL_FAILURE(
      WriteSection(file, u"Stamp0us", {{u"QstVersion", u"322"}, {u"wdmWmCharName", u"Batch stamp"}}));
  ASSERT_NO_FATAL_FAILURE(AddWithSection(u"Desk", {{u"DefaultQst", file}}));
  HANDLE printer = OpenAdmin(u"Desk");
  ASSERT_NE(printer, nullptr);
  const std::u16string settings = SettingsIni(printer);
  ClosePrinter(printer);
  ASSERT_EQ(ReadIni(settings, u"Desk", u"BatchInstQst"), file);
  EXPECT_EQ(ReadIni(settings, u"FreeSize0us", u"wdmFreeSizeName"), u"Batch size");
  EXPECT_EQ(ReadIni(settings, u"FreeSize0us", u"wdmFreeSizeWidth"), u"5000");
  EXPECT_NE(ReadIni(settings, u"FreeSize1us", u"wdmFreeSizeName"), u"Half");
  EXPECT_EQ(ReadIni(settings, u"FreeSize10us", u"wdmFreeSizeName"), u"<none>");
  EXPECT_EQ(ReadIni(settings, u"Stamp0us", u"wdmWmCharName"), u"Batch stamp");
  EXPECT_EQ(ReadIni(settings, u"us", u"StampCount"), u"32");
}

// The initialisation takes the work-folder keys before the batch step (they are one-shot keys of
// their own), so this is seen on the preparation itself.
TEST_F(BatchInstallTest, ASectionWithOnlyAWorkFolderIsMarkedDoneAtOnce) {
  ASSERT_EQ(AddPrinter(u"Desk"), 1);
  HANDLE printer = OpenAdmin(u"Desk");
  ASSERT_NE(printer, nullptr);
  // The model's default file marked the printer: the marks go, for the preparation to write them.
  ASSERT_EQ(DeletePrinterDataW(printer, const_cast<LPWSTR>(u"BatchInstallDone")), DWORD(ERROR_SUCCESS));
  ASSERT_TRUE(WritePrivateProfileStringW(u"Desk", u"BatchInstallDone", nullptr, SettingsIni(printer).c_str()));
  ASSERT_EQ(PrinterDword(printer, u"BatchInstallDone"), -1);
  ASSERT_NO_FATAL_FAILURE(WriteSection(kBatchIni, u"Desk", {{u"WENXDirectory", u"C:\\"}}));
  DriverContext* c = BaseCreateContextWithFlags(printer, printer, nullptr, kContextNoMutex | kContextNoAccessCheck,
                                              kKindPropertySheets, nullptr, nullptr);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(InstHasBatchSectionValues(c));
  EXPECT_EQ(InstPrepareBatchInstall(c), 0u);
  CfgDestroyContext(c, kReleaseDestroy);
  EXPECT_EQ(ReadIni(kBatchIni, u"Desk", u"BatchInstallDone"), u"1");
  EXPECT_EQ(ReadIni(kBatchIni, u"Desk", u"DefaultQstName"), u"<none>");
  EXPECT_EQ(PrinterDword(printer, u"BatchInstallDone"), 1);
  EXPECT_EQ(ReadIni(SettingsIni(printer), u"Desk", u"BatchInstallDone"), u"1");
  ClosePrinter(printer);
}

TEST_F(BatchInstallTest, AReadOnlyBatchIniStillLosesItsOneShotKeys) {
  ASSERT_NO_FATAL_FAILURE(WriteSection(kBatchIni, u"Desk",
                                       {{u"DefaultQst", BatchFile(u"site.qsd")},
                                        {u"SetOwnerID", u"Owner"},
                                        {u"SetAuthenticationNetworkKey", u"Secret9"}}));
  ASSERT_TRUE(SetFileAttributesW(kBatchIni, FILE_ATTRIBUTE_READONLY));
  ASSERT_EQ(AddPrinter(u"Desk"), 1);
  EXPECT_EQ(Stored(u"Desk", kItemOwner), u"Owner");
  ExpectTakenKeysGone(u"Desk");
  EXPECT_EQ(FileBytes(kBatchIni).find("Secret9"), std::string::npos);
}

// The model's default settings file of the driver INI applies only as a "qsb" file, and only to a
// printer whose batch section gives nothing.
class DriverDefaultFileTest : public BatchInstallTest {
 protected:
  // The driver INI names `name`, a copy of the fixture's default file.
  void UseDriverDefault(const char16_t* name) {
    const std::u16string path = std::u16string(kUiDriverDir) + name;
    const std::u16string fixture = std::u16string(kUiDriverDir) + install_fixture::kDefaultListFile;
    if (path != fixture) {
      ASSERT_TRUE(CopyFileW(fixture.c_str(), path.c_str(), FALSE));
    }
    ASSERT_TRUE(WritePrivateProfileStringW(u"us", u"DefaultQst", name, DriverIni().c_str()));
  }
};

TEST_F(DriverDefaultFileTest, OnlyAQsbFileIsTheModelsDefault) {
  struct Case {
    const char16_t* file;
    bool applied;
  } const cases[] = {{install_fixture::kDefaultListFile, true}, {u"TV52ALT.QSB", true}, {u"TV52ALT.qsd", false}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.file));
    ASSERT_NO_FATAL_FAILURE(UseDriverDefault(c.file));
    const std::u16string name = u"D" + std::u16string(1, char16_t(u'a' + n++));
    ASSERT_EQ(AddPrinter(name), 1);
    HANDLE printer = OpenAdmin(name);
    ASSERT_NE(printer, nullptr);
    const std::u16string settings = SettingsIni(printer);
    EXPECT_EQ(ReadIni(settings, name, u"BatchInstallDone"), c.applied ? u"1" : u"<none>");
    // Printer data carries the mark either way: the printer's initialisation leaves it.
    EXPECT_EQ(PrinterDword(printer, u"BatchInstallDone"), 1);
    ClosePrinter(printer);
  }
}

TEST_F(BatchInstallTest, AConversionRunsTheBatchSectionOfAnInitialisedPrinter) {
  ASSERT_EQ(AddPrinter(u"Desk"), 1);
  HANDLE printer = OpenAdmin(u"Desk");
  ASSERT_NE(printer, nullptr);
  ASSERT_NE(Stored(u"Desk", kItemOwner), u"Converted");
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  std::vector<BYTE> info(needed);
  ASSERT_TRUE(GetPrinterW(printer, 2, info.data(), needed, &needed));
  const DEVMODEW* stored = reinterpret_cast<const PRINTER_INFO_2W*>(info.data())->pDevMode;
  ASSERT_NE(stored, nullptr);
  std::vector<BYTE> in(reinterpret_cast<const BYTE*>(stored),
                       reinterpret_cast<const BYTE*>(stored) + stored->dmSize + stored->dmDriverExtra);
  std::vector<BYTE> out(in.size());
  std::memcpy(out.data(), in.data(), in.size());

  const std::u16string file = BatchFile(u"site.qsd");
  ASSERT_NO_FATAL_FAILURE(WriteSection(kBatchIni, u"Desk", {{u"DefaultQst", file}, {u"SetOwnerID", u"Converted"}}));
  InstalledUiModule module;
  ASSERT_NO_FATAL_FAILURE(module.Load());
  using ConvertFn = BOOL(WINAPI*)(LPWSTR, PDEVMODEW, PDEVMODEW, PLONG, DWORD);
  auto convert = module.Fn<ConvertFn>("DrvConvertDevMode");
  ASSERT_NE(convert, nullptr);
  LONG size = LONG(out.size());
  EXPECT_TRUE(convert(const_cast<LPWSTR>(u"Desk"), reinterpret_cast<DEVMODEW*>(in.data()),
                      reinterpret_cast<DEVMODEW*>(out.data()), &size, CDM_CONVERT));
  EXPECT_EQ(Stored(u"Desk", kItemOwner), u"Converted");
  // The conversion took the items over before the batch step: the mark waits for the next context.
  EXPECT_EQ(ReadIni(kBatchIni, u"Desk", u"DrvInstSet"), u"1");
  EXPECT_EQ(ReadIni(kBatchIni, u"Desk", u"BatchInstallDone"), u"1");
  EXPECT_EQ(ReadIni(kBatchIni, u"Desk", u"DefaultQstName"), file);
  EXPECT_EQ(ReadIni(kBatchIni, u"Desk", u"DefaultQst"), u"<none>");
  module.Free();
  ClosePrinter(printer);
}

}  // namespace
