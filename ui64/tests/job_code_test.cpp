// The printer interface's side of the job-code store against our store double: the request
// wrappers, the forget and message entries, the printer-data copies (never of a password), a fresh
// store, the log-in item, and where the user code comes from.
#include <windows.h>
#include <winspool.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "companion_doubles.h"
#include "core/interface_calls.h"
#include "core/languages.h"
#include "core/settings_store.h"
#include "fake_companions.h"
#include "printer/job_code.h"
#include "store/jobcode.h"
#include "store/paths.h"
#include "ui_test_support.h"
#include "winplat/host.h"
#include "winplat/spooler_host.h"

namespace {

using namespace winplat_testing;

using Call = std::pair<DWORD, DWORD>;  // entry, item

// Fixture for the tests below. Its helpers read the call log that the store double keeps behind
// control_, and read or write settings through context_ and printer data through admin_, so a test
// can compare what the driver holds with what the store was asked.
class UiJobCodeTest : public UiJobCodeStoreTest {
 protected:
  // The context goes first, because the interfaces and library references it holds would otherwise
  // still be counted. The base tear-down comes last, since the checks read control_ and store_.
  void TearDown() override {
    ReleaseContext();
    if (control_ != nullptr) {
      // Nothing of the store stays in use, and only our own reference holds the library.
      EXPECT_EQ(control_->liveInterfaces, 0u);
      EXPECT_EQ(WinplatModuleRefCount(store_.module()), 1u);
    }
    UiJobCodeStoreTest::TearDown();
  }
  // The store's item calls from `first` on; size queries, mode brackets and attributes left out.
  std::vector<Call> CallsSince(DWORD first) const {
    std::vector<Call> calls;
    // The double's log has room for kFakeJobCodeCalls entries, so the loop stops there even when
    // callCount has run further; calls past that point do not appear in the result.
    for (DWORD i = first; i < control_->callCount && i < kFakeJobCodeCalls; ++i) {
      const FakeJobCodeCall& c = control_->calls[i];
      if (c.entry == kFakeJcSetMode || c.entry == kFakeJcGetProperty || c.entry == kFakeJcItemAttributes) continue;
      // Open, close and dispose concern no item, so their item is set to 0 and the expected lists
      // can write 0 whatever the log holds there.
      calls.emplace_back(c.entry, c.entry == kFakeJcOpen || c.entry == kFakeJcClose ||
                                          c.entry == kFakeJcDisposeInterface
                                      ? 0
                                      : c.item);
    }
    return calls;
  }
  // The buffer starts zeroed, so a setting for which nothing is written reads as an empty string.
  std::u16string Text(DWORD settingId) {
    WCHAR text[256] = {};
    CfgGetSettingText(context_, CfgFindSettingItem(context_, settingId), text, 256);
    return text;
  }
  void SetText(DWORD settingId, const char16_t* text) {
    CfgSetSettingText(context_, CfgFindSettingItem(context_, settingId), text);
  }
  // The size is in bytes and is stored as given, so callers with a string count its terminator:
  // "4711" is passed with 5. A failed assertion here leaves this helper, not the calling test.
  void SetPrinterBytes(const char16_t* name, const void* data, DWORD size) {
    ASSERT_EQ(SetPrinterDataW(admin_, const_cast<LPWSTR>(name), REG_BINARY,
                              static_cast<BYTE*>(const_cast<void*>(data)), size),
              DWORD(ERROR_SUCCESS));
  }
  // A value larger than the 512-byte buffer would count as missing, because the call then answers
  // with an error; an empty value counts as present.
  bool HasPrinterValue(const char16_t* name) {
    BYTE buffer[512];
    DWORD type = 0, needed = 0;
    return GetPrinterDataW(admin_, const_cast<LPWSTR>(name), &type, buffer, sizeof(buffer), &needed) ==
           ERROR_SUCCESS;
  }
};

// The steps share one context and build on each other: the load needs the opened store, the reset
// empties what the save has just sent, and the last two need the store closed. Reordering them
// changes the expected calls.
TEST_F(UiJobCodeTest, EachOperationIsOneRequestOfTheStore) {
  // Item 1 is put into the store alone, so setting 203 can read U-7 at the end only if the load
  // step brought it over.
  ASSERT_TRUE(FakeJcPutText(control_, queue_.c_str(), 1, u"U-7"));
  SetText(204, u"Ann");
  CfgSetSettingValue(context_, 169, CfgFindLanguageByCode(u"cs"));
  // Load, save and reset take a bit mask, while forget takes an item number. 14494 is 0x389E: bits
  // 1 to 4 select items 2 to 5, bit 7 item 8, and bits 11 to 13 items 9 to 11. Likewise mask 1 is
  // item 1 and mask 2 is item 2.
  struct Step {
    const char* what;
    DWORD (*call)(DriverContext*);
    DWORD answer;
    // The calls are compared as well as the answer, because forget and message answer 0 both when
    // they reach the store and when it is closed.
    std::vector<Call> calls;
  } steps[] = {
      {"open", [](DriverContext* c) { return PrnOpenJobCodeStore(c); }, 1,
       {{kFakeJcGetInterface, 517}, {kFakeJcOpen, 0}}},
      {"load 1", [](DriverContext* c) { return PrnLoadJobCodeItems(c, 1); }, 1,
       {{kFakeJcGetItem, 1}, {kFakeJcGetItem, 1}}},
      {"save 14494", [](DriverContext* c) { return PrnSaveJobCodeItems(c, 14494); }, 1,
       {{kFakeJcSetItem, 2}, {kFakeJcSetItem, 3}, {kFakeJcSetItem, 4}, {kFakeJcSetItem, 5}, {kFakeJcSetItem, 8},
        {kFakeJcSetItem, 9}, {kFakeJcSetItem, 10}, {kFakeJcSetItem, 11}}},
      {"reset 2", [](DriverContext* c) { return PrnResetJobCodeItems(c, 2); }, 1, {{kFakeJcSetItem, 2}}},
      {"forget 9", [](DriverContext* c) { return PrnClearJobCodeItem(c, 9); }, 0, {{kFakeJcForgetItem, 9}}},
      {"language", [](DriverContext* c) { return PrnSendJobCodeLanguage(c); }, 0, {{kFakeJcMessage, 1}}},
      {"clear flags", [](DriverContext* c) { return PrnClearJobCodeDevmodeFlagsIfOn(c); }, 1, {}},
      {"close", [](DriverContext* c) { return PrnCloseJobCodeStore(c); }, 1,
       {{kFakeJcClose, 0}, {kFakeJcDisposeInterface, 0}}},
      // Without an open store the store's own entries call nothing.
      {"forget, closed", [](DriverContext* c) { return PrnClearJobCodeItem(c, 2); }, 0, {}},
      {"message, closed", [](DriverContext* c) { return PrnSendJobCodeMessage(c, 1); }, 0, {}},
  };
  for (const Step& s : steps) {
    // Taken anew before each step, so a step is compared with its own calls and not with those of
    // earlier ones.
    const DWORD first = control_->callCount;
    EXPECT_EQ(s.call(context_), s.answer) << s.what;
    EXPECT_EQ(CallsSince(first), s.calls) << s.what;
  }
  EXPECT_EQ(Text(203), u"U-7");
  EXPECT_EQ(Text(204), u"");  // the reset emptied the owner
  // The saved owner went to the store before the reset emptied it there too.
  const FakeJobCodeValue* owner = FakeJcFind(control_, queue_.c_str(), 2);
  ASSERT_NE(owner, nullptr);
  // A reset leaves the item in the store with empty text, whereas a forgotten item has no record
  // at all, as the check on item 9 shows.
  EXPECT_EQ(owner->bytes[0], 0);
  // The forgotten item is gone; the language record named simplified Chinese (primary 0x04,
  // sublanguage 2).
  EXPECT_EQ(FakeJcFind(control_, queue_.c_str(), 9), nullptr);
  for (DWORD i = 0; i < control_->callCount; ++i)
    if (control_->calls[i].entry == kFakeJcMessage) {
      // For a message the log's dataType carries the primary language. 0x04 is shared by
      // simplified and traditional Chinese, so the sublanguage check after the loop is needed to
      // tell them apart.
      EXPECT_EQ(control_->calls[i].dataType, 0x04u);  // primary language id
      EXPECT_EQ(control_->calls[i].size, 8u);         // the record's size field
    }
  EXPECT_EQ(control_->lastMessageSubLangId, 2);
}

TEST_F(UiJobCodeTest, KindsTwelveAndAboveAreNotHandledAndChangeNothing) {
  // With a closed store these entries could call nothing anyway, so the empty call list below
  // would prove little.
  ASSERT_EQ(PrnOpenJobCodeStore(context_), 1u);
  // A copy of the whole block, so that a change to any setting in it shows, not just to those the
  // valid kinds map to.
  std::vector<BYTE> before(context_->settingsBlock->bytes, context_->settingsBlock->bytes + kSettingsBlockSize);
  const DWORD first = control_->callCount;
  // 12 is the first number past the valid kinds. 259 has the low byte 3 and 0x10001 the low word
  // 1, so a kind cut down to a byte or a word before the range check would pass as a valid one.
  for (DWORD kind : {12u, 13u, 255u, 259u, 0x10001u}) {
    EXPECT_EQ(PrnLoadJobCodeSetting(context_, kind), kJobCodeStatusNotHandled) << kind;
    EXPECT_EQ(InstClearJobCodeSetting(context_, kind), kJobCodeStatusNotHandled) << kind;
    EXPECT_EQ(PrnStoreJobCodeSettingAlt(context_, kind), kJobCodeStatusNotHandled) << kind;
    EXPECT_EQ(PrnClearJobCodeItem(context_, kind), kJobCodeStatusNotHandled) << kind;
    EXPECT_EQ(StoSetJobCodeItem(context_, kind, kJobCodeWrite), kJobCodeStatusNotHandled) << kind;
  }
  EXPECT_EQ(CallsSince(first), std::vector<Call>{});
  EXPECT_EQ(std::memcmp(before.data(), context_->settingsBlock->bytes, kSettingsBlockSize), 0);
}

TEST_F(UiJobCodeTest, TheMaskReductionKeepsTheAuthenticationItemsWithFeatureKindZero) {
  // Feature kind 0 is always available in this build: no mask loses the bits 0x3800.
  const DWORD masks[][2] = {{14494, 14494}, {0x3FFF, 0x3FFF}, {1792, 1792}, {4096, 4096}, {1, 1}};
  // Each mask must come back unchanged. If the bits 0x3800 were dropped, 14494 would shrink to 158
  // and items 9 to 11 would silently be left out of every batch.
  for (const auto& m : masks) EXPECT_EQ(StoReduceJobCodeItemBits(context_, m[0]), m[1]) << m[0];
  // Clearing with 14494 empties exactly kinds 2, 3, 4, 5, 8, 9, 10 and 11.
  const DWORD all[] = {203, 204, 207, 202, 206, 231, 208, 1112, 1113, 1114};
  // Every setting gets a text first, including 203 and 231, which the mask does not cover; their
  // surviving x shows that the clearing touches nothing beyond its kinds.
  for (DWORD id : all) SetText(id, u"x");
  EXPECT_EQ(PrnClearJobCodeSettings(context_, 14494), 0u);
  for (DWORD id : all) EXPECT_EQ(Text(id), id == 203 || id == 231 ? u"x" : u"") << id;
}

TEST_F(UiJobCodeTest, PrinterDataCopiesNeverHoldAPassword) {
  // The rows follow the kinds 2, 3, 4, 5, 8, 9, 10 and 11 that mask 14494 selects.
  const struct {
    DWORD setting;
    const char16_t* name;  // the printer-data value of the copy
    const char16_t* text;
    bool copied;
  } items[] = {
      {204, u"xdmOwnerName", u"Ann", true},
      {207, u"xdmJOBPassword", u"pw-job", false},
      {202, u"xdmUserID", u"uid7", true},
      {206, u"xdmDocumentName", u"Report", true},
      {208, u"xdmStoredPassword", u"pw-box", false},
      {1112, u"wdmAuthenticationUserName", u"ann.k", true},
      {1113, u"wdmAuthenticationPassword", u"pw-auth", false},
      {1114, u"wdmAuthenticationNetworkKey", u"net-key", true},
  };
  for (const auto& i : items) SetText(i.setting, i.text);
  // The answer is 0 although three of the selected kinds are passwords and get no copy: a kind
  // that is left out does not make the batch fail.
  EXPECT_EQ(PrnStoreJobCodeSettingsAlt(context_, 14494), 0u);
  for (const auto& i : items) EXPECT_EQ(HasPrinterValue(i.name), i.copied) << i.setting;

  // A password planted in printer data by hand is not read either.
  SetPrinterBytes(u"xdmJOBPassword", "planted", 8);
  // The value exists at this point, so the answer shows that the kind itself is refused. A kind
  // that is merely without a copy answers ERROR_FILE_NOT_FOUND, as kind 6 does below.
  EXPECT_EQ(PrnLoadJobCodeSetting(context_, 3), kJobCodeStatusNotHandled);
  // Emptying the settings first means that any text found after the load came from printer data.
  PrnClearJobCodeSettings(context_, 14494);
  EXPECT_EQ(PrnLoadJobCodePrinterData(context_, 14494), 0u);
  for (const auto& i : items) EXPECT_EQ(Text(i.setting), i.copied ? i.text : u"") << i.setting;
  // A kind without a copy in printer data says so.
  EXPECT_EQ(PrnLoadJobCodeSetting(context_, 6), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST_F(UiJobCodeTest, ABatchHandOverCarriesThePrinterDataCopiesIntoTheStore) {
  SetText(204, u"Batch");
  SetText(203, u"BU-1");
  // These calls write printer data, not the store, so the texts found in the store later must have
  // been carried there when the new context was created.
  ASSERT_EQ(PrnStoreJobCodeSettingAlt(context_, 2), 0u);
  ASSERT_EQ(PrnStoreJobCodeSettingAlt(context_, 1), 0u);
  const std::u16string ini = u"C:\\Windows\\System32\\WENX.ini";
  // This flag asks for the hand-over; creating the next context acts on it and sets it back to 0.
  WritePrivateProfileStringW(u"Desk", u"DrvInstSet", u"1", ini.c_str());
  DriverContext* c = Create();
  ASSERT_NE(c, nullptr);
  const auto text = [&](DWORD item) {
    const FakeJobCodeValue* v = FakeJcFind(control_, queue_.c_str(), item);
    return v != nullptr ? std::u16string(reinterpret_cast<const char16_t*>(v->bytes)) : u"<none>";
  };
  EXPECT_EQ(text(2), u"Batch");
  EXPECT_EQ(text(1), u"BU-1");
  // The default 7 differs from the expected 0, so the check passes only if the key is still there
  // with 0 written to it.
  EXPECT_EQ(GetPrivateProfileIntW(u"Desk", u"DrvInstSet", 7, ini.c_str()), 0u);
  CfgDestroyContext(c, kReleaseDestroy);
}

TEST_F(UiJobCodeTest, AFreshStoreGetsTheDriverItemsOrTheUserCode) {
  // The print server manages the user code: it comes from printer data.
  const BYTE on = 1;
  SetPrinterBytes(u"ServerUse", &on, 1);
  SetPrinterBytes(u"UserCodeUse", &on, 1);
  SetPrinterBytes(u"UserCode", "4711", 5);
  // When the store opens, it is first opened and closed, then opened again to receive items 256 to
  // 258, and the flags and the old user code stay. With open status 5 there are three tries, each
  // disposing its interface without a close because nothing was opened; then both flags drop to 0
  // and 4711 is read from printer data.
  struct Case {
    DWORD openStatus;
    DWORD flagsAfter;  // xdmUserCodeGet and xdmUserCodeDLL
    const char16_t* userCode;
    std::vector<Call> calls;
  } cases[] = {
      {0, 1, u"old", {{kFakeJcGetInterface, 517}, {kFakeJcOpen, 0}, {kFakeJcClose, 0}, {kFakeJcDisposeInterface, 0},
                      {kFakeJcGetInterface, 517}, {kFakeJcOpen, 0}, {kFakeJcSetItem, 256}, {kFakeJcSetItem, 257},
                      {kFakeJcSetItem, 258}, {kFakeJcClose, 0}, {kFakeJcDisposeInterface, 0}}},
      {5, 0, u"4711", {{kFakeJcGetInterface, 517}, {kFakeJcOpen, 0}, {kFakeJcDisposeInterface, 0},
                       {kFakeJcGetInterface, 517}, {kFakeJcOpen, 0}, {kFakeJcDisposeInterface, 0},
                       {kFakeJcGetInterface, 517}, {kFakeJcOpen, 0}, {kFakeJcDisposeInterface, 0}}},
  };
  for (const Case& k : cases) {
    control_->openStatus = k.openStatus;
    // Both flags and the text are set again in each round, because a failed open changes them.
    CfgSetSettingValue(context_, 716, 1);
    CfgSetSettingValue(context_, 719, 1);
    SetText(203, u"old");
    const DWORD first = control_->callCount;
    PrnInitJobCodeStore(context_);
    EXPECT_EQ(CfgGetSettingValue(context_, 716), k.flagsAfter) << k.openStatus;
    EXPECT_EQ(CfgGetSettingValue(context_, 719), k.flagsAfter) << k.openStatus;
    EXPECT_EQ(Text(203), k.userCode) << k.openStatus;
    EXPECT_EQ(CallsSince(first), k.calls) << k.openStatus;
  }
  control_->openStatus = 0;
}

TEST_F(UiJobCodeTest, TheLoginItemFlagNeedsAStoreAboveVersion516) {
  // The second row's property is 0xFF, every low bit except 0x100, so the flag depends on that one
  // bit. The third row has the bit set but refuses the interface.
  struct Case {
    DWORD refuseStoreStatus;  // a store of version 516 or lower refuses interface 517
    DWORD property9;
    BOOL flag;
  } cases[] = {{0, 0x100, TRUE}, {0, 0x1FF & ~0x100u, FALSE}, {0x20000001, 0x100, FALSE}};
  for (const Case& k : cases) {
    control_->refuseStoreStatus = k.refuseStoreStatus;
    control_->property9 = k.property9;
    const DWORD properties = FakeJcCount(control_, kFakeJcGetProperty);
    EXPECT_EQ(PrnGetLoginNameItemFlag(context_), k.flag) << k.refuseStoreStatus << " " << k.property9;
    // The property is asked for exactly when the interface was granted; a refused store gets no
    // property query.
    EXPECT_EQ(FakeJcCount(control_, kFakeJcGetProperty) > properties, k.refuseStoreStatus == 0);
    EXPECT_EQ(control_->openStores, 0u);
  }
  control_->refuseStoreStatus = 0;
  // A store the sheet holds open stays open, and its later saves still reach the store.
  ASSERT_EQ(PrnOpenJobCodeStore(context_), 1u);
  // Had the flag query closed the store that is already open, the save below would find no open
  // store and its count would not rise.
  EXPECT_TRUE(PrnGetLoginNameItemFlag(context_));
  EXPECT_EQ(control_->openStores, 1u);
  const DWORD before = FakeJcCount(control_, kFakeJcSetItem, 2);
  PrnSaveJobCodeItems(context_, 2);
  EXPECT_EQ(FakeJcCount(control_, kFakeJcSetItem, 2), before + 1);
}

TEST_F(UiJobCodeTest, TheStartOfADocumentLetsTheStoreAskForTheLoginItem) {
  // Bit 0x100 of property 9 decides whether the request is made at all; without it the answer is 0
  // and no item call reaches the store.
  struct Case {
    DWORD property9;
    DWORD answer;
    DWORD loginRequests;  // get item 9, text, no buffer, size 0
  } cases[] = {{0x100, 1, 1}, {0, 0, 0}};
  for (const Case& k : cases) {
    control_->property9 = k.property9;
    const DWORD first = control_->callCount;
    EXPECT_EQ(PrnRequestLoginItemAtStart(printer_), k.answer);
    DWORD requests = 0, brackets = 0;
    for (DWORD i = first; i < control_->callCount; ++i) {
      const FakeJobCodeCall& c = control_->calls[i];
      if (c.entry == kFakeJcGetItem) {
        EXPECT_EQ(c.item, 9u);
        EXPECT_EQ(c.dataType, 1u);
        EXPECT_EQ(c.size, 0u);
        ++requests;
      }
      // Both the switch into mode 3 and the switch out of it count, since 3 may stand in either
      // logged number. A request must lie between such a pair, so one request gives 2 and none
      // gives 0.
      if (c.entry == kFakeJcSetMode && (c.dataType == 3 || c.size == 3)) ++brackets;
    }
    EXPECT_EQ(requests, k.loginRequests) << k.property9;
    EXPECT_EQ(brackets, 2 * k.loginRequests) << k.property9;
  }
}

// This test uses the plain machine fixture, which loads no store double, so each entry has to cope
// with a library that is not there.
TEST_F(UiMachineTest, WithoutAStoreLibraryTheStartOfADocumentDoesNothing) {
  EXPECT_EQ(PrnRequestLoginItemAtStart(printer_), 0u);
  DriverContext* c = Create();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(PrnGetLoginNameItemFlag(c));
  EXPECT_EQ(PrnCanOpenJobCodeStore(c), 0u);
  CfgDestroyContext(c, kReleaseDestroy);
}

// --- User code ----------------------------------------------------------------------------------

TEST_F(UiJobCodeTest, TheServersUserCodeComesFromPrinterData) {
  const BYTE on = 1, off = 0;
  struct Case {
    BYTE serverUse, userCodeUse;
    const char* userCode;  // null: no value
    DWORD answer;
    DWORD logCodeUse;
    const char16_t* logCode;
  } cases[] = {
      {1, 1, "8812", 1, 1, u"8812"},
      {1, 0, "", 1, 0, u""},          // an empty code empties xdmLogCode; the flag is taken as stored
      {1, 1, nullptr, 1, 1, u""},     // so does a missing one
      {1, 1, "123456789ABC", 1, 1, u""},  // longer than its 9 bytes: not read
  };
  for (const Case& k : cases) {
    SetPrinterBytes(u"ServerUse", k.serverUse ? &on : &off, 1);
    SetPrinterBytes(u"UserCodeUse", k.userCodeUse ? &on : &off, 1);
    // Removed first so that a code from the round before cannot stand in for the missing one of
    // the null row. The result is not checked, as there may be nothing to delete.
    DeletePrinterDataW(admin_, const_cast<LPWSTR>(u"UserCode"));
    // The terminator is stored too: 8812 takes 5 bytes, the empty code 1, and the twelve-character
    // code 13, which is over the limit of 9.
    if (k.userCode != nullptr) SetPrinterBytes(u"UserCode", k.userCode, DWORD(std::strlen(k.userCode) + 1));
    // A known old text makes emptying visible; without it an untouched setting would look the same
    // as an emptied one.
    SetText(10003, u"old");
    EXPECT_EQ(PrnLoadUserCodeFromPrinterData(context_), k.answer);
    EXPECT_EQ(CfgGetSettingValue(context_, 10002), k.logCodeUse);
    EXPECT_EQ(Text(10003), k.logCode);
  }
  // The provider is switched off.
  EXPECT_EQ(PrnRefreshUserCodeProvider(context_), 0u);
  EXPECT_EQ(PrnSaveUserCodeWithProvider(context_), 0u);
}

TEST_F(UiJobCodeTest, APrinterSharedFromAServerNeverReadsLocalPrinterData) {
  const BYTE on = 1;
  // These values belong to the local printer, while the context below is made for the connection
  // of the same share name, so reading them would mean the wrong printer was asked.
  SetPrinterBytes(u"ServerUse", &on, 1);
  SetPrinterBytes(u"UserCode", "LOCAL", 6);
  ASSERT_TRUE(WinplatAddPrinterConnection(u"\\\\srv\\Desk", kUiDriverName, nullptr));
  HANDLE connection = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"\\\\srv\\Desk"), &connection, nullptr));
  DriverContext* c = BaseCreateContext(connection, connection, nullptr, kKindPropertySheets, nullptr, nullptr);
  ASSERT_NE(c, nullptr);
  // On a local printer a missing code empties this setting, so the surviving text shows that the
  // load stopped before touching it, in line with the answer 0.
  CfgSetSettingText(c, CfgFindSettingItem(c, 10003), u"kept");
  EXPECT_EQ(PrnLoadUserCodeFromPrinterData(c), 0u);
  WCHAR code[16] = {};
  CfgGetSettingText(c, CfgFindSettingItem(c, 10003), code, 16);
  EXPECT_EQ(std::u16string(code), u"kept");
  // The context was created on the connection's handle, so it is destroyed before that handle is
  // closed.
  CfgDestroyContext(c, kReleaseDestroy);
  ClosePrinter(connection);
}

}  // namespace
