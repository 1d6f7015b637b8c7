// The commit of the property sheets on contexts prepared as the sheet entries prepare them (sheet
// kind, the caller's fMode, pdmIn and pdmOut, compstui's callback), against the job-code store
// double, the stand-in spooler and the stand-in's compstui. The oracles: the store's call record and
// values, the UI log, the settings and the caller's DEVMODE.
#include <compstui.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/driver_context.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "sheets/sheet_commit-private.h"
#include "sheets/sheet_commit.h"
#include "store/paths.h"
#include "ui_test_support.h"
#include "winplat/host.h"
#include "winplat/script_host.h"

namespace {

using namespace winplat_testing;

constexpr DWORD kDocumentSheet = 1, kDeviceSheet = 2;
constexpr DWORD kCapsOffset = 317;  // the capability block of the common-settings block
constexpr DWORD kCapsBytes = 32;
constexpr size_t kFullDevmode = 1236;

// The lines of the publication and of the results compstui was told, in order.
std::vector<std::string> ReportLines() {
  std::vector<std::string> kept;
  for (const std::string& line : UiLogLines())
    if (line.rfind("printer directory:", 0) == 0 || line.rfind("compstui CPSFUNC_SET_RESULT", 0) == 0)
      kept.push_back(line);
  return kept;
}

const std::string kPublished = "printer directory: \"Desk\" update (error 0)";
const std::string kAccepted = "compstui CPSFUNC_SET_RESULT 1";
const std::string kCancelled = "compstui CPSFUNC_SET_RESULT 0";

// A sheet of the stand-in's compstui whose INIT runs the test's body with compstui's own callback
// and handle, then refuses, so that nothing is shown.
std::function<void(PROPSHEETUI_INFO*)>* g_insideSheet = nullptr;
LONG CALLBACK InsideSheet(PROPSHEETUI_INFO* info, LPARAM) {
  if (info->Reason == PROPSHEETUI_REASON_INIT && g_insideSheet != nullptr) {
    (*g_insideSheet)(info);
    return 0;
  }
  return 1;
}

class SheetCommitTest : public UiJobCodeStoreTest {
 protected:
  void SetUp() override {
    UiJobCodeStoreTest::SetUp();
    if (HasFatalFailure()) return;
    work_ = CfgGetWorkArea(context_);
    WinplatUserReset();
    WinplatUiLogClear();
  }
  void TearDown() override {
    ReleaseContext();
    WinplatUserReset();
    UiJobCodeStoreTest::TearDown();
  }

  // The work area as the sheet entries fill it.
  void Prepare(DWORD kind, DWORD callerMode, DEVMODEW* in = nullptr, DEVMODEW* out = nullptr) {
    work_->sheetKind = kind;
    work_->callerMode = callerMode;
    work_->callerDevmodeIn = in;
    work_->callerDevmodeOut = out;
    work_->callerOutSize = out != nullptr ? kFullDevmode : 0;
    work_->sheetApplied = 0;
    work_->sheetCallback = nullptr;
    work_->sheetHandle = nullptr;
  }
  // The commit run inside a sheet of the stand-in's compstui; its result.
  DWORD CommitInsideSheet() {
    DWORD result = 0xFFFF;
    std::function<void(PROPSHEETUI_INFO*)> body = [&](PROPSHEETUI_INFO* info) {
      work_->sheetCallback = info->pfnComPropSheet;
      work_->sheetHandle = info->hComPropSheet;
      result = ShtCommitSheetSettings(context_);
      work_->sheetCallback = nullptr;
      work_->sheetHandle = nullptr;
    };
    g_insideSheet = &body;
    DWORD sheetResult = 0;
    CommonPropertySheetUIW(nullptr, InsideSheet, 0, &sheetResult);
    g_insideSheet = nullptr;
    return result;
  }
  // The items the store was asked to set or get from call `first` on, in order.
  std::vector<DWORD> Items(DWORD entry, DWORD first = 0) const { return JobCodeItemsOf(control_, entry, first); }
  std::u16string Text(DWORD settingId) {
    WCHAR text[256] = {};
    CfgGetSettingText(context_, CfgFindSettingItem(context_, settingId), text, 256);
    return text;
  }
  void SetText(DWORD settingId, const char16_t* text) {
    CfgSetSettingText(context_, CfgFindSettingItem(context_, settingId), text);
  }
  std::u16string StoredItem(DWORD item) {
    const FakeJobCodeValue* value = FakeJcFind(control_, queue_.c_str(), item);
    if (value == nullptr) return u"<none>";
    std::u16string text;
    for (DWORD i = 0; i + 1 < value->size && (value->bytes[i] != 0 || value->bytes[i + 1] != 0); i += 2)
      text += char16_t(value->bytes[i] | (value->bytes[i + 1] << 8));
    return text;
  }
  DEVMODEW* Own() { return reinterpret_cast<DEVMODEW*>(context_->settingsBlock->bytes); }
  static DEVMODEW* Dm(std::vector<BYTE>& bytes) { return reinterpret_cast<DEVMODEW*>(bytes.data()); }
  // A caller's DEVMODE as the driver hands one out.
  std::vector<BYTE> DriverDevmode() {
    std::vector<BYTE> bytes(kFullDevmode);
    std::memcpy(bytes.data(), Own(), std::min<size_t>(kFullDevmode, Own()->dmSize + Own()->dmDriverExtra));
    return bytes;
  }

  ContextWorkArea* work_ = nullptr;
};

// 6302 is items 2, 3, 4, 5, 8, 9, 10; 8192 item 11; 14495 items 1-5 and 8-11.
TEST_F(SheetCommitTest, AnApplyWritesTheItemGroupsOfItsSheetAndReadsTheHandedOutItemsBack) {
  struct Case {
    const char* what;
    DWORD kind;
    std::vector<DWORD> written;
  } cases[] = {{"document sheet: 6302, then 1", kDocumentSheet, {2, 3, 4, 5, 8, 9, 10, 1}},
               {"device sheet: 8192", kDeviceSheet, {11}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The store holds a value of every handed-out item, so that each can be read back.
    for (DWORD item : {1, 2, 3, 4, 5, 8, 9, 10, 11}) ASSERT_TRUE(FakeJcPutText(control_, queue_.c_str(), item, u"v"));
    Prepare(c.kind, 0);
    const DWORD first = control_->callCount;
    EXPECT_EQ(ShtCommitSheetSettings(context_), 1u);
    EXPECT_EQ(work_->sheetApplied, 1u);
    EXPECT_EQ(Items(kFakeJcSetItem, first), c.written);
    // After the writes and the close, the handed-out items are read back.
    DWORD lastSet = first;
    for (DWORD i = first; i < control_->callCount; ++i)
      if (control_->calls[i].entry == kFakeJcSetItem) lastSet = i;
    const std::vector<DWORD> read = Items(kFakeJcGetItem, lastSet);
    EXPECT_EQ(std::set<DWORD>(read.begin(), read.end()), (std::set<DWORD>{1, 2, 3, 4, 5, 8, 9, 10, 11}));
    EXPECT_EQ(control_->openStores, 0u);
  }
}

TEST_F(SheetCommitTest, TheNetworkKeyIsStoredOrEmptiedEverywhereTheUserCouldSeeIt) {
  // Page 4019 is open with the key's edit 2988.
  HWND page = CreateWindowExW(0, u"STATIC", u"Advanced", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(page, nullptr);
  HWND edit = CreateWindowExW(0, u"EDIT", u"", WS_CHILD, 10, 10, 120, 20, page,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(2988)), nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  PageRecord* advanced = CfgFindPageById(context_, 4019);
  ASSERT_NE(advanced, nullptr);
  advanced->runtime[0] = reinterpret_cast<ULONG_PTR>(page);
  struct Case {
    const char* what;
    ULONG_PTR mode, secure;
    const char16_t* key;
    std::u16string keyAfter, editAfter;
    ULONG_PTR secureAfter;
  } cases[] = {
      {"secure mode with a key: stored", 1, 1, u"K-1", u"K-1", u"K-1", 1},
      {"secure mode without a key: emptied", 1, 1, u"", u"", u"", 1},
      {"no secure mode: the key is not kept", 1, 0, u"K-1", u"", u"", 0},
      {"authentication off: secure mode off too", 0, 1, u"K-1", u"", u"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CfgSetSettingValue(context_, kSetPrnFuncAuthenticationMode, c.mode);
    CfgSetSettingValue(context_, kSetPrnFuncAuthenticationSecureMode, c.secure);
    SetText(kSetAuthenticationNetworkKey, c.key);
    SetWindowTextW(edit, c.key);
    Prepare(kDeviceSheet, 0);
    EXPECT_EQ(ShtCommitSheetSettings(context_), 1u);
    EXPECT_EQ(Text(kSetAuthenticationNetworkKey), c.keyAfter);
    EXPECT_EQ(StoredItem(11), c.keyAfter);
    WCHAR shown[64] = {};
    GetWindowTextW(edit, shown, 64);
    EXPECT_EQ(std::u16string(shown), c.editAfter);
    EXPECT_EQ(CfgGetSettingValue(context_, kSetPrnFuncAuthenticationSecureMode), c.secureAfter);
  }
  advanced->runtime[0] = 0;
  DestroyWindow(page);
}

TEST_F(SheetCommitTest, CompstuiLearnsTheResultAfterTheDeviceSheetsPublication) {
  std::vector<BYTE> out(kFullDevmode);
  struct Case {
    const char* what;
    DWORD kind;
    DWORD callerMode;
    std::vector<std::string> lines;
  } cases[] = {
      {"device sheet", kDeviceSheet, 0, {kPublished, kAccepted}},
      {"document sheet, prompt only", kDocumentSheet, DM_IN_PROMPT, {}},
      {"document sheet, DM_UPDATE", kDocumentSheet, DM_IN_PROMPT | DM_UPDATE, {kAccepted}},
      {"document sheet, DM_OUT_BUFFER", kDocumentSheet, DM_IN_PROMPT | DM_OUT_BUFFER, {kAccepted}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare(c.kind, c.callerMode, nullptr, Dm(out));
    WinplatUiLogClear();
    EXPECT_EQ(CommitInsideSheet(), 1u);
    EXPECT_EQ(ReportLines(), c.lines);
  }
}

TEST_F(SheetCommitTest, ARefusedPdmOutIsReportedAsCancelledNotAccepted) {
  // A pdmIn whose size names no DEVMODE version: the copy cannot shape pdmOut after it.
  std::vector<BYTE> in = DriverDevmode(), out(kFullDevmode, 0xEE);
  Dm(in)->dmSize = 10;
  Dm(in)->dmSpecVersion = 0;
  Prepare(kDocumentSheet, DM_IN_PROMPT | DM_OUT_BUFFER, Dm(in), Dm(out));
  EXPECT_EQ(CommitInsideSheet(), 0u);
  EXPECT_EQ(ReportLines(), (std::vector<std::string>{kCancelled}));
  // The best-effort writes still happened: the handed-out items reached the store.
  EXPECT_NE(Items(kFakeJcSetItem), std::vector<DWORD>{});
  // A good pdmIn is accepted again.
  in = DriverDevmode();
  Prepare(kDocumentSheet, DM_IN_PROMPT | DM_OUT_BUFFER, Dm(in), Dm(out));
  WinplatUiLogClear();
  EXPECT_EQ(CommitInsideSheet(), 1u);
  EXPECT_EQ(ReportLines(), (std::vector<std::string>{kAccepted}));
  EXPECT_EQ(Dm(out)->dmSize, 220);
}

TEST_F(SheetCommitTest, AnOutputBufferGetsTheCapabilityBlockAndTheItemsAreHandedOut) {
  struct Case {
    const char* what;
    DWORD callerMode;
    bool caps;
    bool copied;
    bool itemsWritten;
  } cases[] = {
      {"DM_OUT_BUFFER", DM_OUT_BUFFER, true, true, true},
      {"DM_UPDATE alone", DM_UPDATE, false, true, true},
      {"neither", DM_IN_PROMPT, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(context_->settingsBlock->bytes + kCapsOffset, 0, kCapsBytes);
    std::vector<BYTE> out(kFullDevmode, 0);
    Prepare(kDocumentSheet, c.callerMode, nullptr, Dm(out));
    const DWORD first = control_->callCount;
    EXPECT_EQ(ShtFinishCallerDevmode(context_, FALSE), 1u);
    // Byte 3 of the capability block is 3 whatever the model offers.
    EXPECT_EQ(context_->settingsBlock->bytes[kCapsOffset + 3], c.caps ? 3 : 0);
    EXPECT_EQ(Dm(out)->dmSize, c.copied ? 220 : 0);
    EXPECT_EQ(Items(kFakeJcSetItem, first),
              c.itemsWritten ? (std::vector<DWORD>{1, 2, 3, 4, 5, 8, 9, 10, 11}) : std::vector<DWORD>{});
  }
}

// Which DEVMODE takes the collation: the caller's pdmOut with DM_OUT_BUFFER, the context's own
// with DM_UPDATE alone (the caller's copy is made before, as it was). Sorting is available on the
// test model.
TEST_F(SheetCommitTest, CollationGoesToPdmOutWithAnOutputBufferElseToTheOwnDevmode) {
  struct Case {
    const char* what;
    DWORD callerMode;
    ULONG_PTR sort;
    bool inCollates;
    bool ownGetsIt;
    ULONG_PTR osKind = 1;
    bool oneBuffer = false;    // pdmIn is pdmOut, as most callers pass them
    bool ownCollates = false;  // the context's DEVMODE has DM_COLLATE, with dmCollate 0
  } cases[] = {
      {"DM_OUT_BUFFER, sort on", DM_OUT_BUFFER, 1, false, false},
      {"DM_OUT_BUFFER, sort off", DM_OUT_BUFFER, 0, false, false},
      {"DM_OUT_BUFFER, caller collates itself", DM_OUT_BUFFER, 1, true, false},
      {"DM_UPDATE alone, sort on", DM_UPDATE, 1, false, true},
      {"DM_UPDATE alone, sort off", DM_UPDATE, 0, false, true},
      // The caller's own flag is read before the driver's DEVMODE is copied over it.
      {"two buffers, another kind of system", DM_OUT_BUFFER, 1, false, false, 2, false, true},
      {"one buffer, another kind of system", DM_OUT_BUFFER, 1, false, false, 2, true, true},
  };
  ASSERT_TRUE(WinplatSetMachineSetting("os_version", "10.0.19045"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CfgSetSettingValue(context_, kSetOsKind, c.osKind);
    CfgSetSettingValue(context_, kSetFuncSelectSort, c.sort);
    const SHORT ownCollate = c.ownCollates ? 0 : 7;
    Own()->dmFields = c.ownCollates ? (Own()->dmFields | DM_COLLATE) : (Own()->dmFields & ~DWORD(DM_COLLATE));
    Own()->dmCollate = ownCollate;
    std::vector<BYTE> in = DriverDevmode(), out(kFullDevmode, 0);
    if (c.oneBuffer) out = in;
    DEVMODEW* caller = c.oneBuffer ? Dm(out) : Dm(in);
    caller->dmFields = c.inCollates ? (caller->dmFields | DM_COLLATE) : (caller->dmFields & ~DWORD(DM_COLLATE));
    Prepare(kDocumentSheet, c.callerMode, caller, Dm(out));
    ASSERT_EQ(ShtFinishCallerDevmode(context_, FALSE), 1u);
    const DEVMODEW* target = c.ownGetsIt ? Own() : Dm(out);
    EXPECT_NE(target->dmFields & DM_COLLATE, 0u);
    EXPECT_EQ(target->dmCollate, SHORT(c.sort));
    if (c.ownGetsIt) {
      // The caller's copy was taken before the own DEVMODE changed.
      EXPECT_EQ(Dm(out)->dmFields & DM_COLLATE, 0u);
      EXPECT_EQ(Dm(out)->dmCollate, 7);
    } else {
      EXPECT_EQ(Own()->dmCollate, ownCollate);
    }
  }
}

// A caller's DM_COLLATE on another kind of system: kept by a call without a sheet, even on a context
// whose applied mark an earlier sheet left set; overruled by the sort switch after OK on a sheet.
TEST_F(SheetCommitTest, OnlyAConfirmedSheetOverrulesTheCallersCollation) {
  ASSERT_TRUE(WinplatSetMachineSetting("os_version", "10.0.19045"));
  CfgSetSettingValue(context_, kSetOsKind, 2);
  CfgSetSettingValue(context_, kSetFuncSelectSort, 0);
  for (BOOL confirmed : {FALSE, TRUE}) {
    SCOPED_TRACE(confirmed ? "OK on the sheet" : "no sheet");
    std::vector<BYTE> inOut = DriverDevmode();
    Dm(inOut)->dmFields |= DM_COLLATE;
    Dm(inOut)->dmCollate = 1;
    Prepare(kDocumentSheet, DM_IN_BUFFER | DM_OUT_BUFFER, Dm(inOut), Dm(inOut));
    work_->sheetApplied = 1;
    ASSERT_EQ(ShtFinishCallerDevmode(context_, confirmed), 1u);
    EXPECT_NE(Dm(inOut)->dmFields & DM_COLLATE, 0u);
    EXPECT_EQ(Dm(inOut)->dmCollate, confirmed ? 0 : 1);
  }
}

// The collation rule over all its inputs. A target starts with DM_COLLATE set and dmCollate 7, so
// that "left alone" shows.
TEST_F(SheetCommitTest, TheSortRuleOverItsInputs) {
  enum Outcome { kLeft, kSetOn, kSetOff, kCleared };
  struct Case {
    bool sortAvailable;
    bool inCollates;
    const char* servicePack;  // Windows 2000; null: Windows 10
    ULONG_PTR osKind;
    ULONG_PTR sort;
    Outcome outcome;
    bool confirmedSheet = false;
  } cases[] = {
      {false, false, nullptr, 1, 1, kCleared},
      {false, true, "3", 2, 1, kCleared},
      {true, false, nullptr, 1, 1, kSetOn},
      {true, false, nullptr, 1, 0, kSetOff},
      {true, false, "3", 2, 1, kSetOn},    // without the caller's DM_COLLATE the system does not matter
      {true, true, nullptr, 1, 0, kSetOff},  // a current system of kind 1: the driver decides
      {true, true, "4", 1, 1, kSetOn},      // service pack 4 counts as current
      {true, true, "3", 1, 0, kLeft},       // before service pack 4
      {true, true, nullptr, 2, 0, kLeft},   // another kind of system
      // After OK on a sheet the sheet's sort switch decides, whatever the system.
      {true, true, nullptr, 2, 0, kSetOff, true},
      {true, true, "3", 1, 1, kSetOn, true},
      {false, true, nullptr, 2, 1, kCleared, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("available ") + (c.sortAvailable ? "yes" : "no") + ", caller collates " +
                 (c.inCollates ? "yes" : "no") + ", sp " + (c.servicePack ? c.servicePack : "-") + ", os kind " +
                 std::to_string(c.osKind) + ", sort " + std::to_string(c.sort) +
                 (c.confirmedSheet ? ", confirmed sheet" : ""));
    ASSERT_TRUE(WinplatSetMachineSetting("os_version", c.servicePack != nullptr ? "5.0.2195" : "10.0.19045"));
    ASSERT_TRUE(WinplatSetMachineSetting("service_pack", c.servicePack != nullptr ? c.servicePack : "0"));
    CfgSetSettingValue(context_, kSetOsKind, c.osKind);
    CfgSetSettingValue(context_, kSetFuncSelectSort, c.sort);
    std::vector<BYTE> in = DriverDevmode(), target = DriverDevmode();
    Dm(in)->dmFields = c.inCollates ? (Dm(in)->dmFields | DM_COLLATE) : (Dm(in)->dmFields & ~DWORD(DM_COLLATE));
    Dm(target)->dmFields |= DM_COLLATE;
    Dm(target)->dmCollate = 7;
    ShtApplySortCollation(context_, c.inCollates, Dm(target), c.sortAvailable, c.confirmedSheet);
    const bool flag = (Dm(target)->dmFields & DM_COLLATE) != 0;
    switch (c.outcome) {
      case kLeft: EXPECT_TRUE(flag && Dm(target)->dmCollate == 7); break;
      case kSetOn: EXPECT_TRUE(flag && Dm(target)->dmCollate == 1); break;
      case kSetOff: EXPECT_TRUE(flag && Dm(target)->dmCollate == 0); break;
      case kCleared: EXPECT_TRUE(!flag && Dm(target)->dmCollate == 0); break;
    }
  }
  // A record too short to hold dmCollate is not written.
  std::vector<BYTE> shortRecord(kFullDevmode, 0);
  Dm(shortRecord)->dmSize = 100;
  ShtApplySortCollation(context_, FALSE, Dm(shortRecord), TRUE, TRUE);
  EXPECT_EQ(Dm(shortRecord)->dmFields, 0u);
  EXPECT_EQ(Dm(shortRecord)->dmCollate, 0);
}

TEST_F(SheetCommitTest, TheUiModeIsPutBackAndTheSnapshotRenewed) {
  for (ULONG_PTR mode : {ULONG_PTR(0), ULONG_PTR(1)}) {
    SCOPED_TRACE(mode);
    CfgSetSettingValue(context_, kSetPresentUiMode, mode);
    // A change since the context was built (the sort switch is on by default).
    CfgSetSettingValue(context_, kSetFuncSelectSort, mode);
    Prepare(kDocumentSheet, 0);
    EXPECT_EQ(ShtCommitSheetSettings(context_), 1u);
    EXPECT_EQ(CfgGetSettingValue(context_, kSetPresentUiMode), mode);
    EXPECT_EQ(CfgGetInitialSettingValue(context_, CfgFindSettingItem(context_, kSetFuncSelectSort)), mode);
  }
}

}  // namespace
