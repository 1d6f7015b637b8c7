// The bidirectional device query against our double of the device-query library: the gates, the
// binding and its error codes, the model check, the answers as device settings with their rollback,
// where answers wait for a writer, the status link, and queries from two threads.
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "api/status_block.h"
#include "core/devmode_layout.h"
#include "core/extension_modules.h"
#include "core/languages.h"
#include "core/printer_services.h"
#include "device_query_double.h"
#include "fake_companions.h"
#include "store/device_query.h"
#include "store/device_results.h"
#include "store/presets.h"
#include "store_printer_test_support.h"
#include "winplat/host.h"

namespace {

using namespace winplat_testing;

// Serves two lookups in the driver INI: as a key under [Models], whose value is the display name
// the model check compares with, and as the name of the section that SetModelList fills with the
// numbered model list.
constexpr WCHAR kDriverName[] = u"TAVEN ostira QT K3600 WENX";
// Both the name the double answers with and the display name written to the driver INI, so the
// model check passes until a test changes one of the two.
constexpr WCHAR kModel[] = u"Test Model";
constexpr DWORD kNoError = 0x7777;  // a last error no query records

// Setting ids the tests read.
enum : DWORD {
  kBiDirect = 710,
  kBidiFunc = 722,
  kMemory = 10012,
  kMemoryType = 10013,
  kDuplexOption = 10014,
  kHddOption = 10070,
  kTray1Field = 10111,
  kTray2Field = 10112,
  kManualField = 10138,
  kCvrField = 10140,
  kTray1Orient = 10143,
  kTray2Orient = 10144,
  kTray1Paper = 10175,
  kTray2Paper = 10176,
  kManualPaper = 10202,
  kTray1Media = 10207,
  kTray2Media = 10208,
  kManualMedia = 10234,
  kTray1Lock = 10239,
  kSystemVersion = 10271,
  kEmulationVersion = 10272,
  kIdentification = 10274,
  kCoverDefTray = 10276,
  kMpDefTray = 10277,
  kChapterDefTray1 = 10278,
  kChapterSep1 = 10285,
  kReverseCoverDefTray = 10288,
  kAuthMode = 10354,
  kLockDriver = 10386,
  kLockSourceTray = 10419,
};

// The device the double plays by default: trays 3, 4, 1 (manual) and 101 with their paper, media
// and attributes, two known options and one unknown, 256 MiB, and version texts of our own.
constexpr DWORD kTrays[] = {3, 4, 1, 101};
// The paper, media and attribute tables run parallel to kTrays: entry i describes the tray at
// kTrays[i]. Tray 4 at index 1 has paper 8, media 3 and attribute 0x4, which end up as kTray2Paper
// 9 with kTray2Orient 1, kTray2Media 2 and kCoverDefTray 3. Adding a tray means extending all four
// tables and the counts in ResetDevice.
constexpr DWORD kPaper[] = {9, 8, 23, 0};        // A4 (first map), A4 turned (second map), 1, unknown
constexpr DWORD kMedia[] = {1, 3, 999, 1};       // 1, 2, unknown, 1
// A word can hold several bits: 0x220 is 0x200 plus 0x20, so tray 101 gets two roles and its paper
// source 286 appears in both kReverseCoverDefTray and kChapterDefTray1.
constexpr DWORD kAttributes[] = {0x1, 0x4, 0x8, 0x220};  // locked, cover, slip sheet, reverse cover + chapter 1
// Codes 1 and 3 switch on kDuplexOption and kHddOption. The unknown 999 has to be passed over
// without failing the query.
constexpr DWORD kOptions[] = {1, 3, 999};
// The device answers in bytes while the setting counts units of 1024: 268435456 / 1024 = 262144,
// the value expected in kMemory.
constexpr DWORD kMemoryBytes[] = {268435456};
// The stored value is not the raw answer: 2 is expected as 0 in kMemoryType, while an answer of 1
// is expected as 1.
constexpr DWORD kMemoryTypeAnswer[] = {2};

// Public: the case tables script the fixture through plain lambdas.
class DeviceQueryTest : public StoPrinterTest {
 public:
  // The order matters: the attribute and the [Models] entry come first because a query depends on
  // both, then the library is installed and loaded, and only then can ResetDevice script it
  // through control_. A fatal assertion in the base only returns from the base's SetUp, hence the
  // explicit check before going on.
  void SetUp() override {
    StoPrinterTest::SetUp();
    if (HasFatalFailure()) return;
    SetBidiAttribute(true);
    DriverContext* probe = BuildAdmin();
    ASSERT_NE(probe, nullptr);
    driverIni_ = StoGetDriverIniPath(probe);
    ASSERT_TRUE(WritePrivateProfileStringW(u"Models", kDriverName, kModel, driverIni_.c_str()));
    std::u16string directory = StoGetDriverDirectory(probe);
    directory.pop_back();
    path_ = InstallFakeCompanion(machine_, "fake_device_query", directory, STO_DEVICE_QUERY_LIBRARY);
    ASSERT_FALSE(path_.empty()) << "fake_device_query was not built";
    // The test keeps its own reference so that a query letting the library go does not unload it,
    // which would take the scripts and call counters behind control_ with it. ExpectReleased
    // relies on this being the only reference left.
    held_ = LoadLibraryW(path_.c_str());
    ASSERT_NE(held_, nullptr);
    auto proc = reinterpret_cast<FakeBidiControlProc>(GetProcAddress(held_, FAKE_BIDI_CONTROL_EXPORT));
    ASSERT_NE(proc, nullptr);
    control_ = proc();
    ResetDevice();
    // The installer leaves the flag in the printer data; its presence proves write access later.
    const DWORD zero = 0;
    SetRaw(u"BidiFlag", &zero, 4);
  }
  // The base is torn down while the library is still loaded. control_ comes from that library and
  // must not be used after FreeLibrary. held_ is null when a test has already released the library
  // itself.
  void TearDown() override {
    StoPrinterTest::TearDown();
    if (held_ != nullptr) FreeLibrary(held_);
  }

  void SetBidiAttribute(bool on) {
    DWORD needed = 0;
    // Called with no buffer just to learn the size, so its failure is expected and not checked;
    // the second call must succeed.
    GetPrinterW(admin_, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    ASSERT_TRUE(GetPrinterW(admin_, 2, buffer.data(), needed, &needed));
    auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
    // Only the one attribute bit changes; the rest of the printer information is written back as
    // it was read.
    info->Attributes = on ? info->Attributes | PRINTER_ATTRIBUTE_ENABLE_BIDI
                          : info->Attributes & ~DWORD(PRINTER_ATTRIBUTE_ENABLE_BIDI);
    ASSERT_TRUE(SetPrinterW(admin_, 2, buffer.data(), 0));
  }

  // Forgets every script and record and scripts the default device for "Desk".
  void ResetDevice() {
    // Clears the call counters along with the scripts, which lets the case loops test initCalls or
    // beginCalls for one case alone. Whatever a case scripts must therefore be set after this
    // call, and queue_ is fetched anew from the emptied record.
    std::memset(control_, 0, sizeof(*control_));
    queue_ = FakeBidiScript(control_, u"Desk");
    // The memset leaves this flag at 0, which a query takes for an unusable device, so it has to
    // be raised before any query can succeed.
    queue_->usable = 1;
    FakeBidiSetModel(queue_, kModel);
    FakeBidiSetWords(queue_, kBidiQueryTrays, kTrays, 4);
    FakeBidiSetWords(queue_, kBidiQueryTrayPaper, kPaper, 4);
    FakeBidiSetWords(queue_, kBidiQueryTrayMedia, kMedia, 4);
    FakeBidiSetWords(queue_, kBidiQueryTrayAttributes, kAttributes, 4);
    FakeBidiSetWords(queue_, kBidiQueryOptions, kOptions, 3);
    FakeBidiSetWords(queue_, kBidiQueryMemory, kMemoryBytes, 1);
    FakeBidiSetText(queue_, 0, kBidiQueryFirmware, "FW-1.00");
    // Answers are addressed by kind and question id: kind 0 holds the plain questions, the
    // extended kind has its own set. Plain() and Extended() in DeviceResultsTest reach the same
    // records.
    FakeBidiAnswer* type = FakeBidiAnswerOf(queue_, kFakeBidiKindExtended, kBidiQueryMemoryType);
    std::memcpy(type->bytes, kMemoryTypeAnswer, 4);
    type->needed = type->length = 4;
    FakeBidiSetText(queue_, kFakeBidiKindExtended, kBidiQueryEmulation, "EMU-2.0");
    FakeBidiSetText(queue_, kFakeBidiKindExtended, kBidiQueryIdentification, "OUR-DEVICE-ID");
  }

  // A context with a status-interface record, as the status interface builds one.
  DriverContext* BuildWithStatus(HANDLE printer) {
    DriverContext* c = Build(printer);
    if (c != nullptr) {
      // The fixture has one status record. Building another context this way resets it and makes
      // both contexts point to it, so check lastError before the next build. Starting from
      // kNoError tells "nothing recorded" apart from a recorded 0.
      status_ = ApiStatusBlock{};
      status_.lastError = kNoError;
      CfgGetWorkArea(c)->statusBlock = &status_;
    }
    return c;
  }

  void SetLanguageSwitch(DriverContext* c, const WCHAR* key, const WCHAR* value) {
    // The switch goes into the section named after the context's language code. It stays in the
    // INI for contexts built later in the same test, so a loop that changes it has to write it
    // again or put it back.
    WriteIni(IniPath(c), CfgCopyLanguageCode(c), key, value);
  }
  void SetModelList(const std::vector<std::u16string>& names) {
    // A null key deletes the whole section; otherwise a shorter list would keep the tail of the
    // previous one. With an empty list no section remains, which is the "no list" case of the
    // model check.
    WritePrivateProfileStringW(kDriverName, nullptr, nullptr, driverIni_.c_str());
    for (size_t i = 0; i < names.size(); ++i) {
      // Keys count from 1: the first name goes to "Models1", the second to "Models2". The number
      // is a single character, so a list can hold at most nine names.
      const std::u16string key = u"Models" + std::u16string(1, char16_t(u'1' + i));
      ASSERT_TRUE(WritePrivateProfileStringW(kDriverName, key.c_str(), names[i].c_str(), driverIni_.c_str()));
    }
  }
  std::u16string StatusIni(DriverContext* c) {
    WCHAR path[MAX_PATH];
    EXPECT_TRUE(StoGetBidiStatusIniPath(c, path));
    return path;
  }
  // Reads from the section named after the printer. An absent key comes back as "<missing>", which
  // keeps it distinct from a key holding 0.
  std::string StatusKey(DriverContext* c, const WCHAR* key) { return ReadIni(StatusIni(c), u"Desk", key); }

  ULONG_PTR Value(DriverContext* c, DWORD id) { return CfgGetSettingValue(c, id); }
  std::vector<BYTE> DeviceBlock(DriverContext* c) {
    // Copies the bytes rather than pointing at them, so a snapshot taken before a query can be
    // compared with the block after it.
    const BYTE* bytes = CfgGetSettingsBlock(c)->bytes + kDeviceBlockOffset;
    return {bytes, bytes + kDeviceBlockSize};
  }
  // The library was let go: every device closed and only the test's own reference left.
  void ExpectReleased() {
    // Holds after failed queries as well as successful ones: each path through a query has to
    // close its device and free its library reference. The expected count of 1 is held_, so a test
    // must not load the library a second time before calling this.
    EXPECT_EQ(control_->liveDevices, 0u);
    EXPECT_EQ(WinplatModuleRefCount(held_), 1u);
  }

  std::u16string driverIni_;
  std::u16string path_;
  HMODULE held_ = nullptr;
  FakeBidiControl* control_ = nullptr;
  FakeBidiQueue* queue_ = nullptr;
  ApiStatusBlock status_ = {};
};

struct SettingCase {
  DWORD id;
  ULONG_PTR value;
};

// What the default device leaves in the device settings.
constexpr SettingCase kDefaultDeviceSettings[] = {
    {kTray1Field, 1}, {kTray2Field, 1}, {kManualField, 1}, {kCvrField, 1},
    {kTray1Paper, 9}, {kTray1Orient, 0}, {kTray2Paper, 9}, {kTray2Orient, 1}, {kManualPaper, 1},
    {kTray1Media, 1}, {kTray2Media, 2}, {kManualMedia, 1},  // an unknown media code stores 1
    {kTray1Lock, 1}, {10240, 0},
    {kCoverDefTray, 3}, {kMpDefTray, 4}, {kReverseCoverDefTray, 286},  // paper sources of trays 4, 1, 101
    {kChapterDefTray1, 286}, {kChapterSep1, 1u << 29},                 // tray 101 is the CVR tray, index 29
    {kDuplexOption, 1}, {kHddOption, 1},
    {kMemory, 262144}, {kMemoryType, 0},
};
// One bit for each role found in kAttributes: cover from tray 4, slip sheet from tray 1, reverse
// cover and chapter 1 from tray 101. The lock bit of tray 3 adds nothing here; it goes to
// kTray1Lock.
constexpr BYTE kDefaultBidiFunc = kBidiFuncCover | kBidiFuncSlipSheet | kBidiFuncReverseCover | kBidiFuncChapter1;

// --- A whole query -------------------------------------------------------------------------------

TEST_F(DeviceQueryTest, InstallationEventFillsAndStoresTheDeviceSettings) {
  DriverContext* c = BuildWithStatus(admin_);
  ASSERT_NE(c, nullptr);
  CfgSetSettingValue(c, 10113, 1);  // a tray the device does not report any more
  // 0x99 is neither failure nor success, so finding 1 in args[1] afterwards proves that the
  // handler wrote its result there.
  ULONG_PTR args[2] = {0, 0x99};
  EXPECT_NE(CfgSendModuleEvent(c, kEventDeviceConfig, args), 0u);
  EXPECT_EQ(args[1], 1u);

  for (const SettingCase& s : kDefaultDeviceSettings) EXPECT_EQ(Value(c, s.id), s.value) << "setting " << s.id;
  EXPECT_EQ(Value(c, 10113), 0u);
  EXPECT_EQ(Value(c, kBidiFunc), kDefaultBidiFunc);
  EXPECT_EQ(Value(c, kBiDirect), 1u);
  EXPECT_EQ(Text(c, kSystemVersion), "FW-1.00");
  EXPECT_EQ(Text(c, kEmulationVersion), "EMU-2.0");
  EXPECT_EQ(Text(c, kIdentification), "OUR-DEVICE-ID");
  EXPECT_EQ(control_->lastBeginFlags, kBidiFlagsFull);
  EXPECT_EQ(status_.lastError, kNoError);
  ExpectReleased();

  // Stored in the printer data, with nothing left in the status INI.
  EXPECT_EQ(Raw(u"BidiFlag"), (std::vector<BYTE>{1, 0, 0, 0}));
  EXPECT_EQ(Raw(u"BidiFunc"), (std::vector<BYTE>{kDefaultBidiFunc}));
  EXPECT_EQ(Raw(u"Tray1Paper"), (std::vector<BYTE>{9, 0}));
  EXPECT_EQ(StatusKey(c, u"BidiFlag"), "<missing>");

  // The next context starts from those kept in printer data (the chapter masks and the version
  // texts live only in the DEVMODE's device part).
  DriverContext* next = BuildAdmin();
  for (const SettingCase& s : kDefaultDeviceSettings) {
    if (s.id != kChapterSep1) {
      EXPECT_EQ(Value(next, s.id), s.value) << "setting " << s.id;
    }
  }
  EXPECT_EQ(Text(next, kIdentification), "OUR-DEVICE-ID");
  // FALSE forbids asking the device, so the 1 can only come from the answers stored by the first
  // context.
  EXPECT_EQ(StoEnsureDeviceConfig(next, FALSE), 1u);
  EXPECT_EQ(Value(next, kBiDirect), 1u);
}

TEST_F(DeviceQueryTest, VersionOnlyQueryAsksForTheVersionsAlone) {
  DriverContext* c = BuildWithStatus(admin_);
  EXPECT_EQ(StoQueryDeviceConfig(c, nullptr, kQueryVersionsOnly), 1u);
  EXPECT_EQ(control_->lastBeginFlags, kBidiFlagsVersionsOnly);
  EXPECT_EQ(Text(c, kSystemVersion), "FW-1.00");
  EXPECT_EQ(Text(c, kEmulationVersion), "EMU-2.0");
  // The tray group is neither asked nor filled. The identification is compared with that of a
  // fresh context instead of a fixed text, as its initial value is not this test's concern.
  EXPECT_EQ(Value(c, kTray1Field), 0u);
  EXPECT_EQ(Text(c, kIdentification), Text(BuildAdmin(), kIdentification));
  ExpectReleased();
}

// --- Gates and binding ---------------------------------------------------------------------------

TEST_F(DeviceQueryTest, GatesAndLibraryFailuresDecideTheAnswerAndTheRecordedError) {
  struct Case {
    const char* name;
    void (*script)(DeviceQueryTest* t, DriverContext* c);
    DWORD result;
    // Separates the gates that stop a query before the library is initialised from failures
    // reported by the library itself; only the latter can record a mapped error.
    bool libraryInitialised;
    DWORD recorded;  // the status record's last error afterwards
  } cases[] = {
      {"support switch off", [](DeviceQueryTest* t, DriverContext* c) {
         t->SetLanguageSwitch(c, u"bIsBIDISupportForWENX", u"0");
       }, 1, false, kNoError},
      {"switch reads 2", [](DeviceQueryTest* t, DriverContext* c) {
         t->SetLanguageSwitch(c, u"bIsBIDISupportForWENX", u"2");
       }, 1, false, kNoError},
      {"printer without bidirectional support", [](DeviceQueryTest* t, DriverContext*) {
         t->SetBidiAttribute(false);
       }, 0, false, kNoError},
      {"usable flag 0", [](DeviceQueryTest* t, DriverContext*) {
         t->queue_->usable = 0;
         t->queue_->usableError = 10;
       }, 0, true, 202},
      {"open fails with 14", [](DeviceQueryTest* t, DriverContext*) {
         t->queue_->openFails = 1;
         t->queue_->openError = 14;
       }, 0, true, 201},
      {"model name fails with 6", [](DeviceQueryTest* t, DriverContext*) {
         t->queue_->modelFails = 1;
         t->queue_->modelError = 6;
       }, 0, true, 200},
      {"begin fails with 102", [](DeviceQueryTest* t, DriverContext*) {
         t->queue_->beginFails = 1;
         // An already begun channel counts as usable: the query goes on, succeeds and records
         // nothing, unlike the other begin failures below.
         t->queue_->beginError = kBidiErrorAlreadyBegun;
       }, 1, true, kNoError},
      {"begin fails with 56", [](DeviceQueryTest* t, DriverContext*) {
         t->queue_->beginFails = 1;
         t->queue_->beginError = 56;
       }, 0, true, 201},
      {"begin fails with an unlisted code", [](DeviceQueryTest* t, DriverContext*) {
         t->queue_->beginFails = 1;
         t->queue_->beginError = 4242;
       }, 0, true, 200},
      {"model without a display name", [](DeviceQueryTest* t, DriverContext*) {
         // Deletes the whole [Models] section. With no list and no display name there is nothing
         // to compare the device's name with, and the query fails without recording an error. The
         // loop writes the entry back before each case.
         WritePrivateProfileStringW(u"Models", nullptr, nullptr, t->driverIni_.c_str());
       }, 0, true, kNoError},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetDevice();
    SetBidiAttribute(true);
    WritePrivateProfileStringW(u"Models", kDriverName, kModel, driverIni_.c_str());
    // Gives the script a context for finding the INI and the language section. The context under
    // test is built only after the script has run, so it starts from the changed switch, attribute
    // or device.
    DriverContext* probe = Build(admin_);
    k.script(this, probe);
    DriverContext* c = BuildWithStatus(admin_);
    // The old version and the raised flag make three outcomes visible. Support switched off:
    // result 1, flag 0, "OLD" kept. Failure: result 0, flag 0, version emptied. Success: result 1,
    // flag 1, "FW-1.00".
    CfgSetSettingValue(c, kSystemVersion, reinterpret_cast<ULONG_PTR>("OLD"));
    CfgSetSettingValue(c, kBiDirect, 1);

    EXPECT_EQ(StoQueryDeviceConfigDefault(c, nullptr), k.result);
    EXPECT_EQ(control_->initCalls != 0, k.libraryInitialised);
    EXPECT_EQ(status_.lastError, k.recorded);
    EXPECT_EQ(Value(c, kBiDirect), k.result != 0 && k.libraryInitialised ? 1u : 0u);
    EXPECT_EQ(Text(c, kSystemVersion), k.result != 0 ? (k.libraryInitialised ? "FW-1.00" : "OLD") : "");
    ExpectReleased();
    // ResetDevice does not touch the INI, so the switch is put back here; otherwise the first two
    // cases would turn off the query in all that follow.
    SetLanguageSwitch(probe, u"bIsBIDISupportForWENX", u"1");
  }
}

TEST_F(DeviceQueryTest, WithoutTheLibraryTheQueryFailsAndLoadsNothing) {
  // Windows does not delete a loaded library, so the test's reference has to go first. Clearing
  // held_ keeps TearDown from freeing it a second time.
  FreeLibrary(held_);
  held_ = nullptr;
  ASSERT_TRUE(DeleteFileW(path_.c_str()));
  DriverContext* c = BuildWithStatus(admin_);
  EXPECT_EQ(StoQueryDeviceConfigDefault(c, nullptr), 0u);
  EXPECT_EQ(StoCanOpenBidiHelper(c, kQueryForDevmode), 0u);
  EXPECT_EQ(Value(c, kBiDirect), 0u);
  EXPECT_EQ(status_.lastError, kNoError);
  EXPECT_EQ(GetModuleHandleW(path_.c_str()), nullptr);
}

TEST_F(DeviceQueryTest, ModelCheckComparesWithTheListOrTheDisplayName) {
  // A list replaces the display name instead of adding to it: with A and B listed, a device
  // answering with the display name itself is refused. The comparison is case-sensitive. In the
  // long-name case the 40 characters are cut to 32 and so equal the listed name of 32.
  struct Case {
    const char* name;
    const WCHAR* check;  // "bIsBIDISupportForWENXModel"
    std::vector<std::u16string> list;
    std::u16string device;
    DWORD result;
  } cases[] = {
      {"no list, same name", u"1", {}, kModel, 1},
      {"no list, differs in case only", u"1", {}, u"test model", 0},
      {"list A B, device B", u"1", {u"Model A", u"Model B"}, u"Model B", 1},
      {"list A B, device C", u"1", {u"Model A", u"Model B"}, u"Model C", 0},
      {"list A B, device is the display name", u"1", {u"Model A", u"Model B"}, kModel, 0},
      {"check off, no list, another name", u"0", {}, u"Model C", 1},
      {"check off, list A B, device C", u"0", {u"Model A", u"Model B"}, u"Model C", 1},
      // A device that fills the name buffer without a terminator is cut to the buffer.
      {"name longer than the buffer", u"1", {std::u16string(32, u'M')}, std::u16string(40, u'M'), 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetDevice();
    FakeBidiSetModel(queue_, k.device);
    SetModelList(k.list);
    DriverContext* c = BuildWithStatus(admin_);
    // Written after the context is built, so the query has to read the switch from the INI at the
    // time it runs.
    SetLanguageSwitch(c, u"bIsBIDISupportForWENXModel", k.check);
    EXPECT_EQ(StoQueryDeviceConfigDefault(c, nullptr), k.result);
    // A model mismatch records no error.
    EXPECT_EQ(status_.lastError, kNoError);
    // The expected result doubles as the expected count: a refused name stops the query before any
    // begin, an accepted one leads to exactly one.
    EXPECT_EQ(control_->beginCalls, k.result);
  }
}

TEST_F(DeviceQueryTest, StatusLinkThroughTheComponentSkipsTheDevice) {
  // A terminal server with the status-communication component installed.
  WinplatFakeExport yes[] = {{"_IsTSE_WMICOM_WENX_Printer_Driver", reinterpret_cast<FARPROC>(+[]() { return 1; })}};
  // The link state depends on several things at once: the terminal-server answer of the fake
  // module, the registry flag and the component's file. All are set up here, so the cases vary
  // only the printer's link value.
  ASSERT_TRUE(WinplatSetMachineSetting("os_version", "10.0.19045"));
  ASSERT_TRUE(WinplatRegisterFakeModule(u"TV07C450.dll", yes, 1));
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\TAVEN\\Orvix Printer Driver", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            LONG(ERROR_SUCCESS));
  const DWORD one = 1;
  ASSERT_EQ(RegSetValueExW(key, u"QZBIDI_FLG", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4),
            LONG(ERROR_SUCCESS));
  RegCloseKey(key);
  WCHAR component[MAX_PATH];
  ASSERT_TRUE(StoGetStatusComponentPath(component, sizeof(component), nullptr));
  // An empty file will do, since its presence is what counts here; deleting it at the end turns
  // the state to 0.
  HANDLE file = CreateFileW(component, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);

  struct Case {
    const char* name;
    DWORD link;  // "PludexConnection"; ~0: not set
    DWORD state;
    bool asked;
  } cases[] = {
      {"link through the component", 1, 1, false},
      {"another link", 0, 2, true},
      {"no link value", ~DWORD(0), 2, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetDevice();
    if (k.link != ~DWORD(0)) SetRaw(u"PludexConnection", &k.link, 4);
    DriverContext* c = BuildWithStatus(admin_);
    EXPECT_EQ(StoGetStatusLinkState(c), k.state);
    // The query succeeds in all three cases. With state 1 it does so without initialising the
    // library, so success alone does not mean that the device was asked.
    EXPECT_EQ(StoQueryDeviceConfigDefault(c, nullptr), 1u);
    EXPECT_EQ(control_->initCalls != 0, k.asked);
    // Printer data outlives the context, so the value is removed; the last case needs it to be
    // absent.
    if (k.link != ~DWORD(0)) DeletePrinterDataW(admin_, const_cast<LPWSTR>(u"PludexConnection"));
  }
  WinplatUnregisterFakeModule(u"TV07C450.dll");
  // Without the component's library the link state is 0 on a terminal server too.
  ASSERT_TRUE(DeleteFileW(component));
  EXPECT_EQ(StoGetStatusLinkState(Build(admin_)), 0u);
}

// --- Errors --------------------------------------------------------------------------------------

TEST_F(DeviceQueryTest, LibraryErrorsAreRecordedMappedInTheStatusRecord) {
  // Each row is the thread's last error and the code expected in the status record. Codes without
  // a mapping of their own, such as 3 and even 0, give 200, while 102 is recorded as 0 because it
  // is not treated as a failure.
  const DWORD rows[][2] = {{1, 200}, {9, 200},  {17, 200}, {60, 200}, {101, 200}, {103, 200},
                           {14, 201}, {56, 201}, {10, 202}, {102, 0},  {3, 200},   {0, 200}};
  DriverContext* c = BuildWithStatus(admin_);
  for (const auto& row : rows) {
    // Has to come directly before the call under test, as other API calls in between may overwrite
    // the thread's last error.
    SetLastError(row[0]);
    EXPECT_EQ(StoRecordBidiError(c), 1u);
    EXPECT_EQ(status_.lastError, row[1]) << "last error " << row[0];
  }
  // Without a status record nothing is recorded.
  DriverContext* plain = Build(admin_);
  SetLastError(14);
  EXPECT_EQ(StoRecordBidiError(plain), 0u);
}

// --- Where answers wait --------------------------------------------------------------------------

TEST_F(DeviceQueryTest, AnswersOfAUserWithoutWriteAccessWaitInTheStatusIniUntilAWriterOpens) {
  DriverContext* user = BuildWithStatus(user_);
  ASSERT_EQ(StoQueryDeviceConfigDefault(user, nullptr), 1u);
  // Still the zero that SetUp stored, so the user's query did not reach the printer data and its
  // answers went to the status INI instead.
  EXPECT_EQ(Raw(u"BidiFlag"), (std::vector<BYTE>{0, 0, 0, 0}));
  EXPECT_FALSE(Present(u"Tray1Paper"));
  EXPECT_EQ(StatusKey(user, u"BidiFlag"), "1");
  EXPECT_EQ(StatusKey(user, u"BidiFunc"), std::to_string(kDefaultBidiFunc));
  EXPECT_EQ(StatusKey(user, u"BidiExFlag"), "1");
  EXPECT_EQ(StatusKey(user, CfgGetSettingName(user, kTray1Paper)), "9");

  // Another user's context takes them from the INI, which stays.
  DriverContext* other = Build(user_);
  // Nothing was queried for this context: building it was enough to load the waiting answers.
  EXPECT_EQ(Value(other, kTray1Paper), 9u);
  EXPECT_EQ(Value(other, kBidiFunc), kDefaultBidiFunc);
  EXPECT_EQ(StoEnsureDeviceConfig(other, FALSE), 1u);
  EXPECT_EQ(StatusKey(other, u"BidiFlag"), "1");

  // An administrator's context moves them into the printer data and deletes the section.
  DriverContext* admin = BuildAdmin();
  // The move happens while the administrator's context is built, without a call to
  // StoEnsureDeviceConfig. Value, printer data and the emptied section are checked together, so
  // answers can neither get lost on the way nor stay behind in the INI.
  EXPECT_EQ(Value(admin, kTray1Paper), 9u);
  EXPECT_EQ(Raw(u"Tray1Paper"), (std::vector<BYTE>{9, 0}));
  EXPECT_EQ(StatusKey(admin, u"BidiFlag"), "<missing>");
  EXPECT_EQ(StatusKey(admin, CfgGetSettingName(admin, kTray1Paper)), "<missing>");
}

TEST_F(DeviceQueryTest, AForgedStatusIniCannotSetLocksOrAuthenticationModes) {
  DriverContext* user = BuildWithStatus(user_);
  ASSERT_EQ(StoQueryDeviceConfigDefault(user, nullptr), 1u);
  // Another user adds the administrator's settings to the section.
  const std::u16string ini = StatusIni(user);
  for (DWORD id : {kLockDriver, kLockSourceTray, kAuthMode})
    WriteIni(ini, u"Desk", CfgGetSettingName(user, id), u"1");
  // The lock is written under its printer-data key too, so neither spelling may let it through.
  WriteIni(ini, u"Desk", u"LockDriver", u"1");

  DriverContext* other = Build(user_);
  DriverContext* admin = BuildAdmin();
  for (DriverContext* c : {other, admin}) {
    for (DWORD id : {kLockDriver, kLockSourceTray, kAuthMode}) EXPECT_EQ(Value(c, id), 0u) << "setting " << id;
    // An ordinary answer from the same section is still taken: the refusal applies to the
    // individual settings, not to the whole section.
    EXPECT_EQ(Value(c, kTray1Paper), 9u);
  }
  EXPECT_EQ(Raw(u"Tray1Paper"), (std::vector<BYTE>{9, 0}));
  // Absent, or as a first load writes them: zero.
  for (const WCHAR* name : {u"LockDriver", u"xdmLock000InfoBit", u"AuthenticationMode"}) {
    for (BYTE b : Raw(name)) EXPECT_EQ(b, 0) << StoTestNarrow(name);
  }
  // Built after the administrator's context has moved the answers, this shows that no lock slipped
  // into the printer data and came back from there.
  DriverContext* later = BuildAdmin();
  EXPECT_EQ(Value(later, kLockDriver), 0u);
  EXPECT_EQ(Value(later, kLockSourceTray), 0u);
}

TEST_F(DeviceQueryTest, PrintServerConnectionStoresNothingInTheStatusIni) {
  DriverContext* c = BuildWithStatus(user_);
  CfgSetSettingValue(c, 714, 1);  // xdmServerClientMode: a connection to a print server
  ASSERT_EQ(StoQueryDeviceConfigDefault(c, nullptr), 1u);
  // The query itself succeeds; only the storing is left out for a connection.
  EXPECT_EQ(StatusKey(c, u"BidiFlag"), "<missing>");
  // Stored answers of a connection are those of the printer data only.
  WriteIni(StatusIni(c), u"Desk", u"BidiFlag", u"1");
  // The INI now claims stored answers, but the printer data still holds the zero flag from SetUp.
  // The result 0 shows that the INI flag is ignored for a connection.
  EXPECT_EQ(StoEnsureDeviceConfig(c, FALSE), 0u);
  EXPECT_EQ(Value(c, kBiDirect), 0u);
}

TEST_F(DeviceQueryTest, EnsureUsesStoredAnswersOrQueriesWhenAsked) {
  struct Case {
    const char* name;
    const WCHAR* iniFlag;   // null: no key
    // Only bit 0 says that answers are stored: 1 counts, while 2 has that bit clear and is treated
    // like nothing stored.
    DWORD printerFlag;
    BOOL query;
    DWORD result;
    bool asked;
  } cases[] = {
      {"INI flag set", u"1", 0, FALSE, 1, false},
      {"INI flag 0 wins over printer data", u"0", 1, FALSE, 0, false},
      {"no INI flag, printer data bit 0", nullptr, 1, FALSE, 1, false},
      {"nothing stored", nullptr, 2, FALSE, 0, false},
      {"nothing stored, query", nullptr, 0, TRUE, 1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetDevice();
    DriverContext* c = BuildWithStatus(admin_);
    // Removes what an earlier case left in the section. Both flags are then set after the context
    // is built, so the test sees what StoEnsureDeviceConfig reads itself, not what loading a
    // context made of them.
    StoDeleteBidiIniSection(c);
    if (k.iniFlag != nullptr) WriteIni(StatusIni(c), u"Desk", u"BidiFlag", k.iniFlag);
    SetRaw(u"BidiFlag", &k.printerFlag, 4);
    EXPECT_EQ(StoEnsureDeviceConfig(c, k.query), k.result);
    // The setting follows the result, also when the answers come from storage and the device is
    // not asked.
    EXPECT_EQ(Value(c, kBiDirect), k.result);
    EXPECT_EQ(control_->initCalls != 0, k.asked);
  }
}

// --- Answers as settings -------------------------------------------------------------------------

// Runs the full query on an open channel of the double, as the binding does.
class DeviceResultsTest : public DeviceQueryTest {
 public:
  void SetUp() override {
    DeviceQueryTest::SetUp();
    if (HasFatalFailure()) return;
    // One context serves the whole test, so settings carry over from one case to the next. Loops
    // that depend on a starting value have to set it before each run.
    c_ = BuildWithStatus(admin_);
    ASSERT_NE(c_, nullptr);
  }
  DWORD RunFull() {
    // Bypasses the gates, the model check and the recording of errors, so the result is that of
    // the questions alone. The library's init export fills the table of calls, and the device
    // stays open until StoQueryDeviceAll has returned.
    BidiOps ops{};
    auto init = reinterpret_cast<BidiInitProc>(GetProcAddress(held_, STO_DEVICE_QUERY_INIT_EXPORT));
    init(&ops);
    HANDLE device = nullptr, channel = nullptr;
    DWORD usable = 0, unused = 0;
    EXPECT_TRUE(ops.open(u"Desk", &device, &usable));
    ops.begin(device, &channel, kBidiFlagsFull, &unused);
    const DWORD result = StoQueryDeviceAll(&ops, device, channel, c_);
    ops.close(device);
    return result;
  }
  // The pointer leads into the current queue script. Fetch and change it after ResetDevice, which
  // would wipe the change.
  FakeBidiAnswer* Plain(DWORD id) { return FakeBidiAnswerOf(queue_, 0, id); }
  FakeBidiAnswer* Extended(DWORD id) { return FakeBidiAnswerOf(queue_, kFakeBidiKindExtended, id); }

  DriverContext* c_ = nullptr;
};

TEST_F(DeviceResultsTest, AFailingQuestionPutsEveryDeviceSettingBack) {
  struct Case {
    const char* name;
    void (*script)(DeviceResultsTest* t);
  } cases[] = {
      {"firmware fails after trays and options",
       [](DeviceResultsTest* t) { t->Plain(kBidiQueryFirmware)->needed = kBidiMaxAnswerBytes + 1; }},
      {"options claim more than the driver accepts",
       [](DeviceResultsTest* t) { t->Plain(kBidiQueryOptions)->needed = 0x7FFFFFFF; }},
      {"tray attributes too large", [](DeviceResultsTest* t) { t->Plain(kBidiQueryTrayAttributes)->needed = ~0u; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetDevice();
    // The failing question differs by case, and the firmware case fails after the trays and
    // options have been answered, so settings already written have to be undone. Its size is one
    // byte above the limit, the smallest excess there is.
    k.script(this);
    // Settings of the groups a query clears first, and others it fills.
    CfgSetSettingValue(c_, 10113, 1);
    CfgSetSettingValue(c_, 10020, 1);
    CfgSetSettingValue(c_, kTray1Paper, 13);
    CfgSetSettingValue(c_, kSystemVersion, reinterpret_cast<ULONG_PTR>("KEEP"));
    CfgSetSettingValue(c_, kBidiFunc, 0x80);
    // Taken after the starting values are set, so the comparison covers groups that a query clears
    // as well as fields it overwrites, down to the byte.
    const std::vector<BYTE> before = DeviceBlock(c_);
    EXPECT_EQ(RunFull(), 0u);
    EXPECT_EQ(DeviceBlock(c_), before);
    EXPECT_EQ(Value(c_, kBidiFunc), 0x80u);
  }
}

TEST_F(DeviceResultsTest, TrayAnswersBecomeTraySettingsAndRoles) {
  // Expected values are paper sources, not tray codes: tray 3 is source 1. With trays 4 and 3 both
  // marked as cover, the result is 1 although the device names tray 4 first. Tray 70 cannot take
  // the role itself, so source 1 is stored while its own setting 10124 is still raised.
  struct Case {
    const char* name;
    std::vector<DWORD> trays, paper, media, attributes;
    std::vector<SettingCase> expected;
  } cases[] = {
      {"two cover trays: the earlier in the priority list wins", {4, 3}, {9, 9}, {1, 1}, {0x4, 0x4},
       {{kCoverDefTray, 1}, {kBidiFunc, kBidiFuncCover}}},
      {"cover tray outside the priority list: tray 3 stands in", {70}, {9}, {1}, {0x4},
       {{kCoverDefTray, 1}, {kBidiFunc, kBidiFuncCover}, {10124, 1}}},
      {"paper outside the tray's list stores 0", {3}, {72}, {1}, {0}, {{kTray1Paper, 0}, {kTray1Field, 1}}},
      {"media code without a value stores 1", {3}, {9}, {4242}, {0}, {{kTray1Media, 1}}},
      {"shorter paper list: the trays beyond read code 0", {3, 4}, {9}, {3, 3}, {0, 0},
       {{kTray1Paper, 9}, {kTray2Paper, 0}, {kTray2Media, 2}}},
      {"an unknown tray code is skipped", {9999, 3}, {9, 9}, {1, 1}, {0, 0}, {{kTray1Field, 1}, {kTray1Paper, 9}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetDevice();
    const DWORD n = DWORD(k.trays.size());
    FakeBidiSetWords(queue_, kBidiQueryTrays, k.trays.data(), n);
    // Each list goes in with its own length, which allows fewer papers than trays: with trays 3
    // and 4 and the single paper 9, the second tray reads code 0 and kTray2Paper becomes 0.
    FakeBidiSetWords(queue_, kBidiQueryTrayPaper, k.paper.data(), DWORD(k.paper.size()));
    FakeBidiSetWords(queue_, kBidiQueryTrayMedia, k.media.data(), DWORD(k.media.size()));
    FakeBidiSetWords(queue_, kBidiQueryTrayAttributes, k.attributes.data(), DWORD(k.attributes.size()));
    ASSERT_EQ(RunFull(), 1u);
    for (const SettingCase& s : k.expected) EXPECT_EQ(Value(c_, s.id), s.value) << "setting " << s.id;
  }
}

TEST_F(DeviceResultsTest, WithoutTrayAttributesNothingOfTheTraysIsStored) {
  CfgSetSettingValue(c_, kBidiFunc, 0x80);
  CfgSetSettingValue(c_, kTray1Paper, 13);
  // A size of 0 means no answer and only drops the tray group, while an oversized one fails the
  // whole query. The tray field still ends at 0 because that group is cleared beforehand; paper 13
  // and function bits 0x80 stay as set.
  Plain(kBidiQueryTrayAttributes)->needed = 0;
  ASSERT_EQ(RunFull(), 1u);
  EXPECT_EQ(Value(c_, kTray1Field), 0u);
  EXPECT_EQ(Value(c_, kTray1Paper), 13u);
  EXPECT_EQ(Value(c_, kBidiFunc), 0x80u);
  EXPECT_EQ(Value(c_, kMemory), 262144u);  // the other questions still count
}

TEST_F(DeviceResultsTest, BatchInstalledSettingsKeepTheirTrayRoles) {
  // This key makes the query leave the tray roles alone, so the values set below must survive it.
  WriteIni(IniPath(c_), Section(c_).c_str(), u"BatchInstQst", u"1");
  ASSERT_TRUE(StoHasBatchInstQst(c_));
  CfgSetSettingValue(c_, kCoverDefTray, 11);
  CfgSetSettingValue(c_, kChapterSep1, 5);
  CfgSetSettingValue(c_, kBidiFunc, 0x47);
  ASSERT_EQ(RunFull(), 1u);
  EXPECT_EQ(Value(c_, kCoverDefTray), 11u);
  EXPECT_EQ(Value(c_, kChapterSep1), 5u);
  EXPECT_EQ(Value(c_, kChapterDefTray1), Value(BuildAdmin(), kChapterDefTray1));
  // Unlike the roles, the function bits are not kept: 0x47 goes to 0, so no role is reported as
  // coming from the device.
  EXPECT_EQ(Value(c_, kBidiFunc), 0u);
  EXPECT_EQ(Value(c_, kTray1Paper), 9u);  // the trays themselves are still read
  const ULONG_PTR cover = Value(c_, 125);
  // Still answers 1, although it leaves the job setting 125 as it was.
  EXPECT_EQ(StoApplyDeviceDefaultTrays(c_), 1u);
  EXPECT_EQ(Value(c_, 125), cover);
}

TEST_F(DeviceResultsTest, DefaultTraysGoToTheJobSettings) {
  ASSERT_EQ(RunFull(), 1u);
  EXPECT_EQ(StoApplyDeviceDefaultTrays(c_), 1u);
  // The cover source 3 goes to both 125 and 127, and the slip-sheet source 4 to 123. Settings 408
  // and 1003 both get 286, as tray 101 is the reverse cover and the chapter 1 tray at once.
  const SettingCase expected[] = {{125, 3}, {127, 3}, {123, 4}, {408, 286}, {1003, 286}};
  for (const SettingCase& s : expected) EXPECT_EQ(Value(c_, s.id), s.value) << "setting " << s.id;
}

TEST_F(DeviceResultsTest, AnswersAreBoundedByWhatTheDeviceReturned) {
  // More entries claimed than bytes returned: only the two whole entries count.
  FakeBidiAnswer* options = Plain(kBidiQueryOptions);
  // 8 bytes hold two 4-byte entries, the options 1 and 3. The claimed count of 1000 must not lead
  // the reader past them.
  options->needed = options->length = 8;
  options->count = 1000;
  // Texts without their terminator, longer than the settings.
  FakeBidiAnswer* firmware = Plain(kBidiQueryFirmware);
  std::memset(firmware->bytes, 'F', 40);
  firmware->needed = firmware->length = 40;
  FakeBidiAnswer* identification = Extended(kBidiQueryIdentification);
  std::memset(identification->bytes, 'I', 300);
  identification->needed = identification->length = 300;
  // A memory answer shorter than its value stores nothing.
  Plain(kBidiQueryMemory)->needed = 2;
  // The setting takes a 4-byte answer and the device offers 2, so the 77 has to stay rather than
  // be replaced by half a value.
  CfgSetSettingValue(c_, kMemory, 77);

  ASSERT_EQ(RunFull(), 1u);
  EXPECT_EQ(Value(c_, kDuplexOption), 1u);
  EXPECT_EQ(Value(c_, kHddOption), 1u);
  // 40 characters are cut to 15 here and 300 to 32 below, each to what its setting can hold.
  EXPECT_EQ(Text(c_, kSystemVersion), std::string(15, 'F'));
  EXPECT_EQ(Text(c_, kIdentification), std::string(32, 'I'));
  EXPECT_EQ(Value(c_, kMemory), 77u);
}

TEST_F(DeviceResultsTest, ExtendedQuestionsNeverFailTheQuery) {
  struct Case {
    const char* name;
    void (*script)(DeviceResultsTest* t);
    // Set to 5 before each run, so a 5 here means that nothing was stored. Answer 2 is stored as
    // 0, answer 1 as 1, and a size of 0 also stores 1.
    DWORD memoryType;
    const char* emulation;
    const char* identification;
  } cases[] = {
      {"memory type size 0 ends the questions",
       [](DeviceResultsTest* t) { t->Extended(kBidiQueryMemoryType)->needed = 0; }, 1, "OLD", "OLD"},
      {"memory type 1", [](DeviceResultsTest* t) { t->Extended(kBidiQueryMemoryType)->bytes[0] = 1; }, 1, "EMU-2.0",
       "OUR-DEVICE-ID"},
      {"memory type fails: go on",
       [](DeviceResultsTest* t) {
         t->Extended(kBidiQueryMemoryType)->dataFails = 1;
       }, 5, "EMU-2.0", "OUR-DEVICE-ID"},
      {"size of 2 refused with 5 still counts",
       [](DeviceResultsTest* t) {
         // A refused size query normally ends the extended questions, which would leave both texts
         // at "OLD". Error 5 is the exception: the answer is fetched all the same and the
         // identification is asked after it.
         t->Extended(kBidiQueryEmulation)->sizeFails = 1;
         t->Extended(kBidiQueryEmulation)->sizeError = 5;
       }, 0, "EMU-2.0", "OUR-DEVICE-ID"},
      {"size of 2 refused otherwise ends the questions",
       [](DeviceResultsTest* t) {
         t->Extended(kBidiQueryEmulation)->sizeFails = 1;
         t->Extended(kBidiQueryEmulation)->sizeError = 6;
       }, 0, "OLD", "OLD"},
      {"begin by kind fails with 102", [](DeviceResultsTest* t) {
         t->queue_->beginKindFails = 1;
         t->queue_->beginKindError = kBidiErrorAlreadyBegun;
       }, 0, "EMU-2.0", "OUR-DEVICE-ID"},
      {"begin by kind fails", [](DeviceResultsTest* t) {
         t->queue_->beginKindFails = 1;
         // With no extended channel none of the three questions is asked, so all three settings
         // keep their starting values, yet the query as a whole still succeeds.
         t->queue_->beginKindError = 10;
       }, 5, "OLD", "OLD"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetDevice();
    k.script(this);
    CfgSetSettingValue(c_, kMemoryType, 5);
    CfgSetSettingValue(c_, kEmulationVersion, reinterpret_cast<ULONG_PTR>("OLD"));
    CfgSetSettingValue(c_, kIdentification, reinterpret_cast<ULONG_PTR>("OLD"));
    EXPECT_EQ(RunFull(), 1u);
    EXPECT_EQ(Value(c_, kMemoryType), k.memoryType);
    EXPECT_EQ(Text(c_, kEmulationVersion), k.emulation);
    EXPECT_EQ(Text(c_, kIdentification), k.identification);
  }
}

// --- Threads -------------------------------------------------------------------------------------

TEST_F(DeviceQueryTest, TwoThreadsQueryOneAtATime) {
  // Holds each open for a while, so two queries that are not serialised would overlap and push
  // maxLiveDevices to 2.
  queue_->openDelayMs = 20;
  // Each thread gets its own context, built before either starts. Only the first is given the
  // status record, since status_ is a single object that both would otherwise share.
  DriverContext* first = BuildWithStatus(admin_);
  DriverContext* second = BuildAdmin();
  DWORD results[2] = {};
  // Each thread writes its own slot and both are joined before the slots are read, so the results
  // need no lock.
  std::thread a([&] { results[0] = StoQueryDeviceConfigDefault(first, nullptr); });
  std::thread b([&] { results[1] = StoQueryDeviceConfigDefault(second, nullptr); });
  a.join();
  b.join();
  EXPECT_EQ(results[0], 1u);
  EXPECT_EQ(results[1], 1u);
  EXPECT_EQ(control_->maxLiveDevices, 1u);
  EXPECT_EQ(control_->openCalls, 4u);  // each query opens to test the device, then to ask it
  ExpectReleased();
  EXPECT_EQ(Value(first, kTray1Paper), 9u);
  EXPECT_EQ(Value(second, kTray1Paper), 9u);
}

}  // namespace
