// The interface's side of the device query against our double of the device-query library: the
// binding with its model check, the device-information action and its progress window, where the
// three flags live, the queried trays applied once and the installed-options refresh of a sheet.
#include <windows.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/driver_context.h"
#include "core/languages.h"
#include "core/settings_store.h"
#include "device_query_double.h"
#include "printer/device_query_ui.h"
#include "printer/work_paths.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "db/setting_ids.h"
#include "ui_test_support.h"
#include "uires.h"
#include "winplat/script_host.h"
#include "winplat/user_host.h"

namespace {

using namespace winplat_testing;

// Runs the interface's device query against a scripted double of the query library and checks what
// it does to settings, printer data and INI files. The fixture turns on bidirectional support for
// the queue, creates a driver context on it, puts the double into the driver's directory and keeps
// it loaded, so that the control block stays reachable. A test scripts the queue's model, answers
// or failures, calls a Prn function with the shared context and reads back call counts, settings
// and stored flags. Table rows rewrite the stored values they depend on before each call, because
// context and printer live on from row to row.
constexpr WCHAR kModel[] = u"Test Model";
// Setting ids read back by the refresh test: 710 turns 1 once the device counts as bidirectional,
// 722 takes the function byte from printer data.
constexpr DWORD kBiDirect = 710;
constexpr DWORD kBidiFunc = 722;

class UiDeviceQueryTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so this one has to stop by
    // itself before it uses a half-built machine.
    if (HasFatalFailure()) return;
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &admin_, &all));
    // Stored before the context is created, so whatever the context reads of the queue already
    // carries the bidirectional bit.
    SetBidiAttribute();
    context_ = BaseCreateContextWithFlags(admin_, admin_, nullptr, 0, kKindPropertySheets, nullptr, nullptr);
    ASSERT_NE(context_, nullptr);
    driverIni_ = StoGetDriverIniPath(context_);
    ASSERT_TRUE(WritePrivateProfileStringW(u"Models", kUiDriverName, kModel, driverIni_.c_str()));
    std::u16string directory = StoGetDriverDirectory(context_);
    directory.pop_back();
    const std::u16string path = InstallFakeCompanion(machine_, "fake_device_query", directory, STO_DEVICE_QUERY_LIBRARY);
    ASSERT_FALSE(path.empty()) << "fake_device_query was not built";
    // Holds a reference for the whole test. Without it, a FreeLibrary in the tested code could
    // unload the double together with the counters the test still wants to read.
    held_ = LoadLibraryW(path.c_str());
    ASSERT_NE(held_, nullptr);
    auto proc = reinterpret_cast<FakeBidiControlProc>(GetProcAddress(held_, FAKE_BIDI_CONTROL_EXPORT));
    ASSERT_NE(proc, nullptr);
    control_ = proc();
    // Counters and scripted failures start at zero. The wipe has to come before FakeBidiScript,
    // whose queue entry is filled in the lines below.
    std::memset(control_, 0, sizeof(*control_));
    queue_ = FakeBidiScript(control_, u"Desk");
    // With 0 here the open reports the device unusable and a query ends before its session begins.
    queue_->usable = 1;
    FakeBidiSetModel(queue_, kModel);
    FakeBidiSetText(queue_, 0, 8, "FW-1.00");  // the firmware question
    FakeBidiSetText(queue_, kFakeBidiKindExtended, 2, "EMU-2.0");
    WCHAR status[MAX_PATH] = {};
    ASSERT_TRUE(StoGetBidiStatusIniPath(context_, status));
    statusIni_ = status;
    // An initialised printer has the flag in its printer data.
    SetData(u"BidiFlag", 0);
    // Window checks look at the first creation in the log, so entries from the setup must not be
    // left in it.
    WinplatUserReset();
    WinplatUserLogClear();
  }
  void TearDown() override {
    // Runs after a SetUp that stopped half way too, hence the null checks. The context goes before
    // admin_, the handle it was created on, and the double is released once nothing of the
    // driver's state is left.
    WinplatUserReset();
    if (context_ != nullptr) CfgDestroyContext(context_, kReleaseDestroy);
    if (admin_ != nullptr) ClosePrinter(admin_);
    if (held_ != nullptr) FreeLibrary(held_);
    UiMachineTest::TearDown();
  }

  // The first GetPrinterW passes no buffer and only learns the size; the second fills the record.
  // The whole level 2 record is written back with one bit added, so the other attributes keep
  // their values. Needs the full access that admin_ was opened with.
  void SetBidiAttribute() {
    DWORD needed = 0;
    GetPrinterW(admin_, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    ASSERT_TRUE(GetPrinterW(admin_, 2, buffer.data(), needed, &needed));
    auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
    info->Attributes |= PRINTER_ATTRIBUTE_ENABLE_BIDI;
    ASSERT_TRUE(SetPrinterW(admin_, 2, buffer.data(), 0));
  }
  // Stores the low bytes of value as binary data: the default writes four, so 1 becomes 01 00 00
  // 00, while size 1 with 0x44 writes the single byte 44. A size above 4 would read past the
  // parameter.
  void SetData(const WCHAR* name, DWORD value, DWORD size = 4) {
    ASSERT_EQ(SetPrinterDataW(admin_, const_cast<LPWSTR>(name), REG_BINARY, reinterpret_cast<BYTE*>(&value), size),
              DWORD(ERROR_SUCCESS));
  }
  // An absent value gives an empty vector and so differs from stored zeros. Data longer than 16
  // bytes fails the read and comes back empty as well.
  std::vector<BYTE> Data(const WCHAR* name) {
    BYTE bytes[16] = {};
    DWORD type = 0, needed = 0;
    if (GetPrinterDataW(admin_, const_cast<LPWSTR>(name), &type, bytes, sizeof bytes, &needed) != ERROR_SUCCESS)
      return {};
    return {bytes, bytes + needed};
  }
  void SetStatus(const WCHAR* key, const WCHAR* value) {
    ASSERT_TRUE(WritePrivateProfileStringW(u"Desk", key, value, statusIni_.c_str()));
  }
  // The default text tells a missing key from one that is present with another value.
  std::u16string Status(const WCHAR* key) {
    WCHAR text[64] = {};
    GetPrivateProfileStringW(u"Desk", key, u"<none>", text, 64, statusIni_.c_str());
    return text;
  }
  // Switches are read per language, so the section is the context's language code and not the
  // printer's name.
  void SetSwitch(const WCHAR* key, const WCHAR* value) {
    ASSERT_TRUE(WritePrivateProfileStringW(CfgCopyLanguageCode(context_), key, value,
                                           StoGetSettingsIniPath(context_)));
  }
  // Names become Models1, Models2 and so on in the driver's section. The number is a single
  // character counted up from 0, so a list can hold nine names at most.
  void SetModelList(std::initializer_list<const WCHAR*> names) {
    int n = 1;
    for (const WCHAR* name : names) {
      const std::u16string key = u"Models" + std::u16string(1, char16_t(u'0' + n++));
      ASSERT_TRUE(WritePrivateProfileStringW(kUiDriverName, key.c_str(), name, driverIni_.c_str()));
    }
  }
  ULONG_PTR Value(DWORD id) { return CfgGetSettingValue(context_, id); }
  // The setting's value is the address of narrow text. Null reads as an empty string, so a cleared
  // and an absent version look the same to a test.
  std::string Text(DWORD id) {
    const char* text = reinterpret_cast<const char*>(Value(id));
    return text != nullptr ? text : "";
  }
  // Our language library beside the driver: messages 7001 and 7002 and the progress window's template.
  void WriteLanguageLibrary() {
    const WCHAR* path = StoGetResourceDllPath(context_);
    ASSERT_TRUE(path != nullptr && path[0] != 0);
    std::vector<UiresResource> resources = UiresStringTable({{7001, u"[asking the printer]"}, {7002, u"[the printer did not answer]"}});
    // The template is built from the context's own page record, so a change to page 4006 reaches
    // the test without a second copy to maintain.
    const PageRecord* page = CfgFindPageById(context_, 4006);
    ASSERT_NE(page, nullptr);
    resources.push_back({RT_DIALOG_ID, 4006, 0, BuildPageTemplate(*page)});
    ASSERT_EQ(UiresWriteResourceImage(path, resources), 1);
  }
  DWORD Windows(DWORD kind) { return WinplatUserLogRead(kind, nullptr, 0, 0, nullptr, 0); }
  // A window was made (the progress window, with its text control) and is gone again.
  bool ProgressShownAndGone() {
    // Takes the first logged creation for the progress window, so the log must be cleared before
    // each action checked this way. Gone means that the handle is no window any more and that
    // exactly one destroy was logged for it.
    WINPLAT_USER_LOG_ENTRY first{};
    if (WinplatUserLogRead(WINPLAT_LOG_CREATE, nullptr, 0, 0, &first, 1) == 0) return false;
    return !IsWindow(first.hwnd) && WinplatUserLogRead(WINPLAT_LOG_DESTROY, first.hwnd, 0, 0, nullptr, 0) == 1;
  }
  // A context on the test's own handle, opened without administer access.
  DriverContext* UserContext() { return Create(); }

  HANDLE admin_ = nullptr;
  DriverContext* context_ = nullptr;
  HMODULE held_ = nullptr;
  FakeBidiControl* control_ = nullptr;
  FakeBidiQueue* queue_ = nullptr;
  std::u16string driverIni_, statusIni_;
};

// ---- The binding ----

TEST_F(UiDeviceQueryTest, SessionFlagsAndTheBeginThatCountsAsSuccess) {
  // A begin that fails with error 102 still answers 1, while error 5 answers 0. The begin flags
  // are expected in the failing rows too, since the double notes them at the call, whatever it
  // then returns.
  struct Case {
    const char* name;
    DWORD flags;
    DWORD beginFails, beginError;
    DWORD expected, expectedBeginFlags;
  } cases[] = {
      {"versions only", kQueryVersionsOnly, 0, 0, 1, kBidiFlagsVersionsOnly},
      {"full", 0, 0, 0, 1, kBidiFlagsFull},
      {"begin already done (102)", kQueryVersionsOnly, 1, 102, 1, kBidiFlagsVersionsOnly},
      {"begin fails (5)", kQueryVersionsOnly, 1, 5, 0, kBidiFlagsVersionsOnly},
  };
  // Pins the numbers themselves, because the table compares with the same constants and would not
  // notice a change. 260 is 0x104, and both of its bits are also in 0x2011C.
  EXPECT_EQ(kBidiFlagsVersionsOnly, 260u);
  EXPECT_EQ(kBidiFlagsFull, 0x2011Cu);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    control_->beginCalls = 0;
    queue_->beginFails = k.beginFails;
    queue_->beginError = k.beginError;
    EXPECT_EQ(PrnQueryBidiDevice(nullptr, k.flags, context_), k.expected);
    EXPECT_EQ(control_->beginCalls, 1u);
    EXPECT_EQ(control_->lastBeginFlags, k.expectedBeginFlags);
    // The device is closed again on each path, also when the begin failed after a successful open.
    EXPECT_EQ(control_->liveDevices, 0u);
  }
}

TEST_F(UiDeviceQueryTest, AFailedStepLeavesTheLastErrorAndRecordsNothing) {
  ASSERT_EQ(CfgGetWorkArea(context_)->statusBlock, nullptr);  // interface contexts have no status record
  queue_->modelFails = 1;
  queue_->modelError = 55;
  // Cleared first, so the 55 read below must come from the failed model step and must have
  // survived the cleanup after it.
  SetLastError(0);
  EXPECT_EQ(PrnQueryBidiDevice(nullptr, kQueryVersionsOnly, context_), 0u);
  EXPECT_EQ(GetLastError(), 55u);
  // The model is asked before the session starts, so a failure there means no begin at all.
  EXPECT_EQ(control_->beginCalls, 0u);
  EXPECT_EQ(CfgGetWorkArea(context_)->statusBlock, nullptr);
  // An open that reports the device unusable.
  queue_->modelFails = 0;
  queue_->usable = 0;
  EXPECT_EQ(PrnQueryBidiDevice(nullptr, kQueryVersionsOnly, context_), 0u);
  EXPECT_EQ(control_->beginCalls, 0u);
}

TEST_F(UiDeviceQueryTest, TheInterfaceQueriesNothingForAModelListWithoutTheCheck) {
  SetModelList({u"Model A", kModel});
  // With a list of two models, a query needs both the switch at 1 and a listed device. Switch 0
  // refuses even Test Model, which is on the list.
  struct Case {
    const char* name;
    const WCHAR* check;
    const WCHAR* device;
    DWORD expected;
  } cases[] = {
      {"check on, listed device", u"1", kModel, 1},
      {"check on, unlisted device", u"1", u"Model C", 0},
      {"check off, listed device", u"0", kModel, 0},
      {"check off, unlisted device", u"0", u"Model C", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetSwitch(u"bIsBIDISupportForWENXModel", k.check);
    FakeBidiSetModel(queue_, k.device);
    control_->beginCalls = 0;
    EXPECT_EQ(PrnQueryBidiDevice(nullptr, kQueryVersionsOnly, context_), k.expected);
    // A refused query starts no session, so expected serves both as the answer and as the number
    // of begins.
    EXPECT_EQ(control_->beginCalls, k.expected);
  }
}

// ---- The device-information action ----

TEST_F(UiDeviceQueryTest, TheProgressWindowIsShownAroundTheQueryAndTheVersionsClearedOnFailure) {
  ASSERT_NO_FATAL_FAILURE(WriteLanguageLibrary());
  ASSERT_EQ(PrnQueryDeviceWithProgress(context_, nullptr), 1u);
  EXPECT_EQ(control_->beginCalls, 1u);
  EXPECT_EQ(control_->lastBeginFlags, kBidiFlagsVersionsOnly);
  EXPECT_TRUE(ProgressShownAndGone());
  // These are the answers scripted in SetUp. They have to arrive first, or the later check for
  // empty versions would pass without anything having been cleared.
  EXPECT_EQ(Text(kSetSystemVersion), "FW-1.00");
  EXPECT_EQ(Text(kSetEmulationVersion), "EMU-2.0");
  // The action records no flag and saves nothing.
  EXPECT_EQ(Data(u"BidiFlag"), (std::vector<BYTE>{0, 0, 0, 0}));
  EXPECT_EQ(Status(u"BidiFlag"), u"<none>");

  // A device that names another model: the query fails and both version blocks are emptied.
  WinplatUserLogClear();
  SetSwitch(u"bIsBIDISupportForWENXModel", u"1");
  // SetUp registered Test Model for this driver, so Model C fails the comparison as soon as the
  // check is switched on.
  FakeBidiSetModel(queue_, u"Model C");
  EXPECT_EQ(PrnQueryDeviceWithProgress(context_, nullptr), 0u);
  EXPECT_TRUE(ProgressShownAndGone());
  EXPECT_EQ(Text(kSetSystemVersion), "");
  EXPECT_EQ(Text(kSetEmulationVersion), "");

  // Without bidirectional support nothing is asked and nothing shown.
  WinplatUserLogClear();
  control_->openCalls = 0;
  SetSwitch(u"bIsBIDISupportForWENX", u"0");
  // The answer is 1 although the device was not even opened, so a caller cannot take 1 as proof
  // that the versions were read.
  EXPECT_EQ(PrnQueryDeviceWithProgress(context_, nullptr), 1u);
  EXPECT_EQ(control_->openCalls, 0u);
  EXPECT_EQ(Windows(WINPLAT_LOG_CREATE), 0u);
}

TEST_F(UiDeviceQueryTest, TheWarningShowsMessage7002) {
  ASSERT_NO_FATAL_FAILURE(WriteLanguageLibrary());
  WinplatScriptClear();
  // The message box waits for its answer inside the call, so IDOK has to be queued beforehand. A
  // remaining count of 0 afterwards shows that the box used it up.
  WINPLAT_SCRIPT_ACTION answer{WINPLAT_ACT_ANSWER, IDOK, -1, 0, nullptr, FALSE, {}, {}};
  ASSERT_TRUE(WinplatScriptPush(&answer));
  WinplatUiLogClear();
  PrnShowDeviceQueryWarning(context_, nullptr);
  std::string shown;
  for (DWORD i = 0; i < WinplatUiLogCount(); ++i) {
    char line[2048];
    WinplatUiLogLine(i, line, sizeof line);
    shown += std::string(line) + "\n";
  }
  EXPECT_NE(shown.find("[the printer did not answer]"), std::string::npos) << shown;
  EXPECT_NE(shown.find("message box answer: IDOK"), std::string::npos) << shown;
  EXPECT_EQ(WinplatScriptRemaining(), 0u);
  WinplatScriptClear();
}

// ---- Flags ----

TEST_F(UiDeviceQueryTest, TheExtendedFlagLivesWhereTheSelectionRuleSays) {
  // The status INI decides when it has the key and the queue is no server connection; otherwise
  // bit 0 of the printer data does, so 3 reads as 1 and 2 as 0. Setting writes to that same place
  // and leaves the other alone: in the second row the data stays 0. Printer data is replaced and
  // not combined, so 2 becomes 1, not 3.
  struct Case {
    const char* name;
    bool serverConnection;
    const WCHAR* iniFlag;  // null: no key
    DWORD dataFlag;
    DWORD expectedGet;
    const char16_t* expectedIniAfterSet;
    BYTE expectedDataAfterSet;
  } cases[] = {
      {"status INI clear", false, u"0", 1, 0, u"1", 1},
      {"status INI set", false, u"1", 0, 1, u"1", 0},
      {"no INI key: printer data bit 0", false, nullptr, 3, 1, u"<none>", 1},
      {"no INI key: printer data clear", false, nullptr, 2, 0, u"<none>", 1},
      {"server connection: printer data although the INI has it", true, u"1", 0, 0, u"1", 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A null value deletes the key, which is how the rows without one undo what the rows before
    // them wrote.
    WritePrivateProfileStringW(u"Desk", u"BidiExFlag", k.iniFlag, statusIni_.c_str());
    SetData(u"BidiExFlag", k.dataFlag);
    CfgSetSettingValue(context_, 714, k.serverConnection ? 1 : 0);
    EXPECT_EQ(PrnGetBidiExFlag(context_), k.expectedGet);
    EXPECT_EQ(PrnSetBidiExFlag(context_), 1u);
    EXPECT_EQ(Status(u"BidiExFlag"), k.expectedIniAfterSet);
    EXPECT_EQ(Data(u"BidiExFlag").at(0), k.expectedDataAfterSet);
    EXPECT_EQ(PrnGetBidiExFlag(context_), 1u);
  }
}

TEST_F(UiDeviceQueryTest, WithoutTheRightToWritePrinterDataTheExtendedFlagCountsAsSet) {
  SetData(u"BidiExFlag", 0);
  CfgSetSettingValue(context_, kSetCoverDefTray, 0x00050007);
  ASSERT_EQ(PrnGetBidiExFlag(context_), 0u);
  DriverContext* user = UserContext();
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(PrnGetBidiExFlag(user), 1u);
  CfgSetSettingValue(user, kSetCoverDefTray, 0x00050007);
  const ULONG_PTR before = CfgGetSettingValue(user, kSetCoverInputTray);
  // The flag reads as set, so nothing is applied and the answer is still 1. Otherwise the low word
  // of 0x00050007 would have put 7 into the cover tray.
  EXPECT_EQ(PrnApplyQueriedTrays(user), 1u);
  EXPECT_EQ(CfgGetSettingValue(user, kSetCoverInputTray), before);
  CfgDestroyContext(user, kReleaseDestroy);
}

// ---- The queried trays ----

TEST_F(UiDeviceQueryTest, TheQueriedTraysAreAppliedOnce) {
  SetData(u"BidiExFlag", 0);
  // The low word is the tray to apply: 0x00010004 gives tray 4, for the front and the back cover
  // alike. The chapter value is a plain number and is taken as it is.
  CfgSetSettingValue(context_, kSetCoverDefTray, 0x00010004);
  CfgSetSettingValue(context_, kSetMPDefTray, 0x00020005);
  CfgSetSettingValue(context_, kSetReverseCoverDefTray, 0x00030006);
  CfgSetSettingValue(context_, kSetChapterDefTray1, 7);
  ASSERT_EQ(PrnApplyQueriedTrays(context_), 1u);
  EXPECT_EQ(Value(kSetCoverInputTray), 4u);
  EXPECT_EQ(Value(kSetBackCoverInputTray), 4u);
  EXPECT_EQ(Value(kSetMPInputTray), 5u);
  EXPECT_EQ(Value(kSetReverseCoverInputTray), 6u);
  EXPECT_EQ(Value(kSetChapterTray), 7u);
  WCHAR text[32] = {};
  // The chapter tray is saved as well as set: the settings INI, found through the printer and
  // driver records the context holds, must have it as the text 7.
  const std::u16string section = StoGetSettingsSectionFromInfo(context_, CfgGetWorkArea(context_)->printerInfo);
  GetPrivateProfileStringW(section.c_str(), u"wdmChapterTray", u"", text, 32,
                           StoGetSettingsIniPathFromInfo(context_, CfgGetWorkArea(context_)->printerInfo,
                                                            CfgGetWorkArea(context_)->driverInfo));
  EXPECT_EQ(std::u16string(text), u"7");

  // The sheet closed with OK sets the flag: the next opening keeps the user's trays.
  ASSERT_EQ(PrnSetBidiExFlag(context_), 1u);
  // The user's tray 2 now stands against new answers 9 and 8. With the flag set neither is taken,
  // so the trays remain 2 and 7.
  CfgSetSettingValue(context_, kSetCoverInputTray, 2);
  CfgSetSettingValue(context_, kSetCoverDefTray, 9);
  CfgSetSettingValue(context_, kSetChapterDefTray1, 8);
  EXPECT_EQ(PrnApplyQueriedTrays(context_), 1u);
  EXPECT_EQ(Value(kSetCoverInputTray), 2u);
  EXPECT_EQ(Value(kSetChapterTray), 7u);
  // The call for a single value obeys the same flag but answers 0 when it declines, unlike the
  // call for the whole set.
  EXPECT_EQ(PrnApplyQueriedValue(kSetCoverInputTray, 3, context_), 0u);
  EXPECT_EQ(Value(kSetCoverInputTray), 2u);
}

// ---- The refresh when a sheet opens ----

// Event 17 is answered by the job-type module, which queries the device: the double sees a begin.
TEST_F(UiDeviceQueryTest, TheRefreshTakesStoredAnswersOrAsksTheModules) {
  // A set flag saves the query and a clear one costs one begin; where the flag is read follows the
  // rule of the extended flag. The function byte 0x44 is copied only in the rows where printer
  // data supplies the flag.
  struct Case {
    const char* name;
    const WCHAR* iniFlag;  // null: no key
    DWORD dataFlag;
    bool serverConnection;
    DWORD expectedBegins;
    BYTE expectedFunc;
  } cases[] = {
      {"status INI set: marked from the support switch", u"1", 0, false, 0, 0},
      {"status INI clear: event 17", u"0", 1, false, 1, 0},
      {"printer data set: marked and the function bits copied", nullptr, 1, false, 0, 0x44},
      {"server connection: printer data although the INI is clear", u"0", 1, true, 0, 0x44},
      {"nothing stored: event 17", nullptr, 0, false, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    WritePrivateProfileStringW(u"Desk", u"BidiFlag", k.iniFlag, statusIni_.c_str());
    SetData(u"BidiFlag", k.dataFlag);
    SetData(u"BidiFunc", 0x44, 1);
    CfgSetSettingValue(context_, 714, k.serverConnection ? 1 : 0);
    // Both results are put back to 0, so a 1 or 0x44 found below was produced by this row.
    CfgStoreBiDirect(context_, 0);
    CfgSetBidiFunc(context_, 0);
    control_->beginCalls = 0;
    PrnRefreshDeviceOptions(context_, nullptr);
    EXPECT_EQ(control_->beginCalls, k.expectedBegins);
    EXPECT_EQ(Value(kBiDirect), 1u);
    // After a real query the function bits depend on the modules' answer, so the table's 0 is just
    // a filler in those rows.
    if (k.expectedBegins == 0) {
      EXPECT_EQ(Value(kBidiFunc), k.expectedFunc);
    }
  }
  // Without bidirectional support nothing is to be done.
  SetSwitch(u"bIsBIDISupportForWENX", u"0");
  CfgStoreBiDirect(context_, 0);
  control_->beginCalls = 0;
  EXPECT_EQ(PrnRefreshDeviceOptions(context_, nullptr), 1u);
  EXPECT_EQ(Value(kBiDirect), 0u);
  EXPECT_EQ(control_->beginCalls, 0u);
}

}  // namespace
