// The job-code store binding against our double of the store: binding and its failures, the
// request codes and their walks, single items both ways, the stand-alone read, and the double's
// cipher interface that the graphics library uses.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "companion_doubles.h"
#include "core/printer_services.h"
#include "core/system_services.h"
#include "core_test_support.h"
#include "fake_companions.h"
#include "model/model_query.h"
#include "store/jobcode.h"
#include "store/paths.h"
#include "winplat/host.h"

namespace {

using namespace winplat_testing;

constexpr DWORD kNotHandled = kJobCodeStatusNotHandled;

// Base fixture supplies the machine, printer handle and device context. The tests hold two sides
// against each other: the driver's settings, through SetText and Text, and the double's stored
// values, through Stored. A control record lives inside the loaded double, so it may be used only
// while held_ is still loaded.
class JobCodeTest : public CoreContextTest {
 protected:
  void SetUp() override {
    CoreContextTest::SetUp();
    std::u16string directory = StoGetDriverDirectory(context_);
    // Checked first because size() - 1 on an empty string would wrap around to a huge count.
    ASSERT_FALSE(directory.empty());
    directory_ = directory.substr(0, directory.size() - 1);  // without its trailing backslash
    // The double files its values under queue name and item number, so the tests must use the same
    // queue name the driver derives from the context.
    queue_ = StoGetJobCodeQueueName(context_);
  }
  void TearDown() override {
    // The test's own reference goes before the base class takes the machine down.
    if (held_ != nullptr) FreeLibrary(held_);
    held_ = nullptr;
    CoreContextTest::TearDown();
  }

  // Installs a double as the store library and holds it, so that its state lives on between the
  // driver's loads; answers its control record.
  FakeJobCodeControl* Install(const std::string& module = "fake_jobcode_store") {
    path_ = InstallFakeCompanion(machine_, module, directory_, STO_JOBCODE_LIBRARY);
    EXPECT_FALSE(path_.empty()) << module << " was not built";
    held_ = LoadLibraryW(path_.c_str());
    EXPECT_NE(held_, nullptr);
    // Fetched from the very module the driver will load, so that changing the record steers the
    // driver's next call into the double.
    auto control = reinterpret_cast<FakeJobCodeControlProc>(GetProcAddress(held_, FAKE_JOBCODE_CONTROL_EXPORT));
    return control != nullptr ? control() : nullptr;
  }
  // Only the test's own reference is left.
  void ExpectReleased(const FakeJobCodeControl* control) {
    EXPECT_EQ(WinplatModuleRefCount(held_), 1u);
    EXPECT_EQ(control->liveInterfaces, 0u);
    EXPECT_EQ(control->openStores, 0u);
    const JobCodeBinding& binding = CfgGetWorkArea(context_)->jobCode;
    EXPECT_EQ(binding.library, nullptr);
    EXPECT_EQ(binding.iface, nullptr);
  }

  // Text settings take their pointer through the integer parameter. The assertion ends only this
  // helper, not the test that called it.
  void SetText(DWORD id, const char* text) {
    ASSERT_EQ(CfgSetSettingValue(context_, id, reinterpret_cast<ULONG_PTR>(text)), 1u) << id;
  }
  std::string Text(DWORD id) {
    // Zeroed beforehand, so a setting that yields no text reads as an empty string.
    WCHAR buffer[256] = {};
    CfgGetSettingText(context_, CfgFindSettingItem(context_, id), buffer, 256);
    return StoredNarrow(buffer);
  }
  // Cuts each character to one byte, which keeps only single-byte text intact. That suffices for
  // the plain ASCII the tests use.
  static std::string StoredNarrow(const WCHAR* text) {
    std::string out;
    for (; *text != 0; ++text) out += char(*text);
    return out;
  }
  // The stored text of an item, or "<none>".
  std::string Stored(FakeJobCodeControl* control, DWORD item) {
    const FakeJobCodeValue* value = FakeJcFind(control, queue_.c_str(), item);
    if (value == nullptr) return "<none>";
    return StoredNarrow(reinterpret_cast<const WCHAR*>(value->bytes));
  }

  std::u16string directory_;
  std::u16string queue_;
  std::u16string path_;
  HMODULE held_ = nullptr;
};

// --- Binding -------------------------------------------------------------------------------------

TEST_F(JobCodeTest, BindingFailuresReportTheErrorAndLeaveNothingLoaded) {
  // The three cases stop the binding at successive steps: loading the library, finding its
  // exports, asking for the interface. 0x4711 is an arbitrary status that must come back
  // unchanged.
  struct Case {
    const char* name;
    const char* module;  // null: no library installed
    DWORD refuse;
    DWORD expected;
  } cases[] = {
      {"library missing", nullptr, 0, ERROR_MOD_NOT_FOUND},
      {"export missing", "fake_jobcode_store_no_dispose", 0, ERROR_PROC_NOT_FOUND},
      {"version refused", "fake_jobcode_store", 0x4711, 0x4711},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeJobCodeControl* control = c.module != nullptr ? Install(c.module) : nullptr;
    if (control != nullptr) control->refuseStoreStatus = c.refuse;
    SetText(203, "KEEP");
    EXPECT_EQ(StoJobCodeRequest(context_, kJobCodeBindOpen, 0), c.expected);
    // The second request follows a failed one without any cleanup by the caller, so the first
    // failure must leave a state from which binding can be tried again.
    EXPECT_EQ(StoJobCodeRequest(context_, kJobCodeReadOnce, 0x3FFF), c.expected);
    EXPECT_EQ(Text(203), "KEEP");
    const JobCodeBinding& binding = CfgGetWorkArea(context_)->jobCode;
    EXPECT_EQ(binding.library, nullptr);
    EXPECT_EQ(binding.store, nullptr);
    if (control != nullptr) {
      // Binding failed before the store was reached, so no open may appear in the call log.
      EXPECT_EQ(FakeJcCount(control, kFakeJcOpen), 0u);
      ExpectReleased(control);
      // Released inside the loop because the next Install overwrites held_, and the lost reference
      // would keep this module loaded.
      FreeLibrary(held_);
      held_ = nullptr;
      // Every copy of the library is gone once the test lets go of its own.
      EXPECT_EQ(GetModuleHandleW(path_.c_str()), nullptr);
    }
    // Each case has to start with no library in the driver directory. In the first case there is
    // nothing to delete and the result is ignored.
    std::remove(machine_.Host(directory_ + u"\\" + STO_JOBCODE_LIBRARY).c_str());
  }
}

TEST_F(JobCodeTest, ARequestSequenceMovesTheItemsAndReleasesEverything) {
  FakeJobCodeControl* control = Install();
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(FakeJcPutText(control, queue_.c_str(), 1, u"U-1234"));
  ASSERT_TRUE(FakeJcPutText(control, queue_.c_str(), 5, u"report.txt"));
  SetText(204, "Owner");

  EXPECT_EQ(StoJobCodeRequest(context_, kJobCodeBindOpen, 0), 0u);
  EXPECT_EQ(control->openStores, 1u);
  // The mask selects items by table position: bit 0 is item 1 and bit 4 is item 5, which arrive in
  // settings 203 and 206.
  EXPECT_EQ(StoJobCodeRequest(context_, kJobCodeRead, 0x1 | 0x10), 0u);
  EXPECT_EQ(Text(203), "U-1234");
  EXPECT_EQ(Text(206), "report.txt");
  // Bit 1 is item 2, taken from setting 204. Bit 8 is item 256, not 9, and its text comes from the
  // driver without the test setting anything.
  EXPECT_EQ(StoJobCodeRequest(context_, kJobCodeWrite, 0x2 | 0x100), 0u);
  EXPECT_EQ(Stored(control, 2), "Owner");
  EXPECT_EQ(Stored(control, 256), "WENX");
  EXPECT_EQ(StoJobCodeRequest(context_, kJobCodeReset, 0x1), 0u);
  EXPECT_EQ(Text(203), "");
  EXPECT_EQ(Stored(control, 1), "");
  // Opening again while open does not call the store.
  const DWORD opens = FakeJcCount(control, kFakeJcOpen);
  EXPECT_EQ(StoJobCodeRequest(context_, kJobCodeBindOpen, 0), 0u);
  EXPECT_EQ(FakeJcCount(control, kFakeJcOpen), opens);
  // Opens are not counted: this single close releases everything although open was requested
  // twice.
  EXPECT_EQ(StoJobCodeRequest(context_, kJobCodeCloseUnbind, 0), 0u);
  ExpectReleased(control);
}

TEST_F(JobCodeTest, WalksFollowTheItemTableOrder) {
  FakeJobCodeControl* control = Install();
  ASSERT_NE(control, nullptr);
  // 0x3FFF sets the fourteen lowest bits, one for each table entry. This call binds, opens, writes
  // and releases by itself, so no open request comes before it.
  EXPECT_EQ(StoSetJobCodeItems(context_, 0x3FFF), 0u);
  std::vector<DWORD> order;
  for (DWORD i = 0; i < control->callCount; ++i)
    if (control->calls[i].entry == kFakeJcSetItem) order.push_back(control->calls[i].item);
  // Bit positions follow this list, not the item numbers: bits 0 to 7 are items 1 to 8, bits 8 to
  // 10 are 256 to 258, and bits 11 to 13 are 9 to 11. Moving a table entry would change the
  // meaning of every mask that covers it.
  EXPECT_EQ(order, (std::vector<DWORD>{1, 2, 3, 4, 5, 6, 7, 8, 256, 257, 258, 9, 10, 11}));
  ExpectReleased(control);
}

// No library is installed here, so an attempt to bind would answer ERROR_MOD_NOT_FOUND. The zeros
// show that none of these calls tries.
TEST_F(JobCodeTest, CloseWithoutAnOpenStoreSucceedsAndDoesNothing) {
  EXPECT_EQ(StoJobCodeRequest(context_, kJobCodeCloseUnbind, 0), 0u);
  EXPECT_EQ(StoJobCodeRequest(context_, kJobCodeCloseUnbind2, 0), 0u);
  EXPECT_EQ(StoCloseJobCodeSession(context_), 0u);
  // Without an open store, single items do nothing.
  EXPECT_EQ(StoGetJobCodeItem(context_, 1), 0u);
  EXPECT_EQ(StoSetJobCodeItem(context_, 1, kJobCodeWrite), 0u);
  // An unknown request code is answered with 0 as well, even with every item selected.
  EXPECT_EQ(StoJobCodeRequest(context_, 0x12345, 0x3FFF), 0u);
}

// --- Items ---------------------------------------------------------------------------------------

TEST_F(JobCodeTest, WriteOnlyItemsAreNotReadAndReadAllWalksPastThem) {
  FakeJobCodeControl* control = Install();
  ASSERT_NE(control, nullptr);
  // The stored 9.99 differs from the setting's 1.00, so a forbidden read of item 257 would show up
  // in setting 1250.
  ASSERT_TRUE(FakeJcPutText(control, queue_.c_str(), 257, u"9.99"));
  SetText(1250, "1.00");
  ASSERT_EQ(StoJobCodeRequest(context_, kJobCodeBindOpen, 0), 0u);
  // Items 256 to 258 can be written but not read; 0 and 12 are in no table entry. All are turned
  // down before the double is asked for data, as the zero count below shows.
  for (DWORD item : {256u, 257u, 258u, 0u, 12u}) EXPECT_EQ(StoGetJobCodeItem(context_, item), kNotHandled) << item;
  EXPECT_EQ(FakeJcCount(control, kFakeJcGetItem), 0u);
  EXPECT_EQ(Text(1250), "1.00");
  EXPECT_EQ(StoSetJobCodeItem(context_, 12, kJobCodeWrite), kNotHandled);
  StoJobCodeRequest(context_, kJobCodeCloseUnbind, 0);

  // Both are raised to 1 beforehand, so that the zeros expected in settings 716 and 719 after the
  // request mean something.
  CfgSetUserCodeGet(context_, 1);
  CfgSetUserCodeDll(context_, 1);
  EXPECT_EQ(StoJobCodeRequest(context_, kJobCodeBindOpenReadAll, 0), 0u);
  EXPECT_EQ(Text(1250), "1.00");
  EXPECT_EQ(CfgGetSettingValue(context_, 716), 0u);
  EXPECT_EQ(CfgGetSettingValue(context_, 719), 0u);
  // The log is not cleared in this test, so the count also proves that the refused single reads
  // above never asked for attributes.
  EXPECT_EQ(FakeJcCount(control, kFakeJcItemAttributes), 11u);  // items 1-11, nothing else
  EXPECT_EQ(StoJobCodeRequest(context_, kJobCodeCloseUnbind2, 0), 0u);
  ExpectReleased(control);
}

TEST_F(JobCodeTest, ResetSendsTheModelDefaultOfTheTelLineAsDecimalText) {
  FakeJobCodeControl* control = Install();
  ASSERT_NE(control, nullptr);
  const LONG modelDefault = MdlGetItemDefault(232, context_);
  // Seven above the default, so the reset has a visible change to make whatever the model's
  // default is.
  ASSERT_EQ(CfgSetSettingValue(context_, 232, ULONG_PTR(modelDefault + 7)), 1u);
  ASSERT_EQ(StoJobCodeRequest(context_, kJobCodeBindOpen, 0), 0u);
  // 0x40 is bit 6, item 7. This item goes back to the model default and not to empty or zero; a
  // default of 3 would be stored as the text "3".
  EXPECT_EQ(StoJobCodeRequest(context_, kJobCodeReset, 0x40), 0u);
  EXPECT_EQ(LONG(CfgGetSettingValue(context_, 232)), modelDefault);
  EXPECT_EQ(Stored(control, 7), std::to_string(modelDefault));
  // And read back: the text becomes the number again.
  ASSERT_TRUE(FakeJcPutText(control, queue_.c_str(), 7, u"42"));
  EXPECT_EQ(StoGetJobCodeItem(context_, 7), 0u);
  EXPECT_EQ(CfgGetSettingValue(context_, 232), 42u);
  StoJobCodeRequest(context_, kJobCodeCloseUnbind, 0);
}

TEST_F(JobCodeTest, AStoreValueLongerThanTheSettingArrivesCutAndTerminated) {
  FakeJobCodeControl* control = Install();
  ASSERT_NE(control, nullptr);
  const std::u16string forty = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
  ASSERT_EQ(forty.size(), 40u);
  ASSERT_TRUE(FakeJcPutText(control, queue_.c_str(), 2, forty));
  // Cutting is not an error: the walk answers 0 although 24 of the 40 characters are dropped.
  // Setting 204 keeps 16 characters and the terminator.
  EXPECT_EQ(StoGetJobCodeItems(context_, 0x2), 0u);
  EXPECT_EQ(Text(204), "ABCDEFGHIJKLMNOP");
  ExpectReleased(control);
}

TEST_F(JobCodeTest, EmptyUnreadableOrFailedValuesKeepTheSetting) {
  struct Case {
    const char* name;
    DWORD attributes;
    DWORD readStatus;
    std::u16string value;
  } cases[] = {
      {"empty value", 1, 0, u""},
      {"attribute bit 0 clear", 2, 0, u"NEW"},
      {"data read fails", 1, 31, u"NEW"},
  };
  FakeJobCodeControl* control = Install();
  ASSERT_NE(control, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetText(203, "KEEP");
    ASSERT_TRUE(FakeJcPutText(control, queue_.c_str(), 1, c.value));
    // Set after the text is put, directly in the double's record, so the put cannot replace it.
    FakeJcFind(control, queue_.c_str(), 1)->attributes = c.attributes;
    control->readStatus = c.readStatus;
    // One item that cannot be read does not fail the walk: the answer is 0 even with read status
    // 31. A failed open, in contrast, is handed back to the caller.
    EXPECT_EQ(StoGetJobCodeItems(context_, 0x1), 0u);
    EXPECT_EQ(Text(203), "KEEP");
  }
}

TEST_F(JobCodeTest, PropertyNineHoldsBackTheAuthenticationUserAndPassword) {
  struct Case {
    DWORD property9;
    const char* user;
    const char* password;
  } cases[] = {{0x100, "<none>", "<none>"}, {0x1, "alice", "secret"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property9);
    FakeJobCodeControl* control = Install();
    ASSERT_NE(control, nullptr);
    std::memset(control->values, 0, sizeof(control->values));
    control->callCount = 0;
    control->property9 = c.property9;
    SetText(1112, "alice");
    SetText(1113, "secret");
    SetText(1114, "netkey");
    // 0x3800 is bits 11, 12 and 13, which are items 9, 10 and 11. Item 11 does not depend on the
    // property and is sent in both cases.
    EXPECT_EQ(StoSetJobCodeItems(context_, 0x3800), 0u);
    EXPECT_EQ(Stored(control, 9), c.user);
    EXPECT_EQ(Stored(control, 10), c.password);
    EXPECT_EQ(Stored(control, 11), "netkey");
    // Each of items 9 and 10 reads the property inside a mode bracket that is left again.
    EXPECT_EQ(FakeJcCount(control, kFakeJcGetProperty, 9), 2u);
    // Two items, each entering and leaving the mode once, make four calls. An unbalanced bracket
    // would also leave modeBits nonzero.
    EXPECT_EQ(FakeJcCount(control, kFakeJcSetMode), 4u);
    EXPECT_EQ(control->modeBits, 0u);
    ExpectReleased(control);
    FreeLibrary(held_);
    held_ = nullptr;
  }
}

TEST_F(JobCodeTest, TheLanguageItemIsTheWindowsLanguageIdOfTheLanguageSetting) {
  FakeJobCodeControl* control = Install();
  ASSERT_NE(control, nullptr);
  struct Case {
    DWORD number;
    // 0x804 and 0x404 share the primary language 0x04 and differ only in the sublanguage, so those
    // two need the full id. The others are primary ids alone. The number 999 has no language of
    // its own and falls back to 0x09.
    DWORD languageId;
  } cases[] = {{0, 0x11}, {1, 0x09}, {16, 0x804}, {17, 0x404}, {15, 0x19}, {999, 0x09}};
  ASSERT_EQ(StoJobCodeRequest(context_, kJobCodeBindOpen, 0), 0u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    CfgSetSettingValue(context_, 169, c.number);
    // Going on would compare the id of the language still set with the one expected for the
    // refused number.
    if (CfgGetSettingValue(context_, 169) != c.number) continue;  // a number the setting refuses
    EXPECT_EQ(StoSetJobCodeItem(context_, 258, kJobCodeWrite), 0u);
    const FakeJobCodeValue* value = FakeJcFind(control, queue_.c_str(), 258);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->dataType, kJobCodeTypeNumber);
    // Fatal on purpose: the copy below reads exactly four bytes. The item is a binary number, so
    // Stored, which reads wide text, does not fit here.
    ASSERT_EQ(value->size, 4u);
    DWORD stored = 0;
    std::memcpy(&stored, value->bytes, 4);
    EXPECT_EQ(stored, c.languageId);
  }
  StoJobCodeRequest(context_, kJobCodeCloseUnbind, 0);
}

TEST_F(JobCodeTest, OneShotRequestsReleaseEvenWhenTheOpenFails) {
  FakeJobCodeControl* control = Install();
  ASSERT_NE(control, nullptr);
  // The library binds normally and only the open fails. The one-shot call must then undo the
  // binding itself, because its caller has no session to close, and still return the open's
  // status.
  control->openStatus = 5;
  CfgSetUserCodeGet(context_, 1);
  EXPECT_EQ(StoGetJobCodeItems(context_, 0x1), 5u);
  EXPECT_EQ(CfgGetSettingValue(context_, 716), 0u);
  ExpectReleased(control);
  EXPECT_EQ(StoSetJobCodeItems(context_, 0x1), 5u);
  ExpectReleased(control);
  // After a failed open the walk must not start, so no item reaches the store.
  EXPECT_EQ(FakeJcCount(control, kFakeJcSetItem), 0u);
}

// --- Stand-alone read ----------------------------------------------------------------------------

TEST_F(JobCodeTest, StandAloneReadCopiesWithinTheCallersBuffer) {
  FakeJobCodeControl* control = Install();
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(FakeJcPutText(control, queue_.c_str(), 2, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn"));

  WCHAR buffer[40];
  // A nonzero filler shows that the terminator was written by the call and how far the writing
  // went.
  std::fill(std::begin(buffer), std::end(buffer), WCHAR(0xAAAA));
  // This call takes the printer handle and a size in bytes, and answers 1 for success where the
  // request functions answer 0.
  EXPECT_EQ(StoReadJobCodeItemForQueue(printer_, 2, kJobCodeTypeText, buffer, sizeof(buffer)), 1u);
  EXPECT_EQ(std::u16string(buffer), u"ABCDEFGHIJKLMNOP");  // the item's 34 bytes

  // A buffer smaller than the item is never overrun.
  std::fill(std::begin(buffer), std::end(buffer), WCHAR(0xAAAA));
  // Ten bytes are five wide characters: "ABCD" and the terminator. Index 5 is the first one past
  // the limit and must keep its filler.
  EXPECT_EQ(StoReadJobCodeItemForQueue(printer_, 2, kJobCodeTypeText, buffer, 10), 1u);
  EXPECT_EQ(std::u16string(buffer), u"ABCD");
  EXPECT_EQ(buffer[5], WCHAR(0xAAAA));

  // A failing data read answers 0 and leaves the buffer alone; so does a missing value.
  control->readStatus = 31;
  std::fill(std::begin(buffer), std::end(buffer), WCHAR(0xAAAA));
  EXPECT_EQ(StoReadJobCodeItemForQueue(printer_, 2, kJobCodeTypeText, buffer, sizeof(buffer)), 0u);
  control->readStatus = 0;
  // Item 3 was never stored. The buffer is not refilled after the failed read above, so the check
  // on its first character covers both failures.
  EXPECT_EQ(StoReadJobCodeItemForQueue(printer_, 3, kJobCodeTypeText, buffer, sizeof(buffer)), 0u);
  EXPECT_EQ(buffer[0], WCHAR(0xAAAA));
  // Holds after successes and failures alike: each call gives back the library, interface and
  // store it took.
  EXPECT_EQ(WinplatModuleRefCount(held_), 1u);
  EXPECT_EQ(control->liveInterfaces, 0u);
  EXPECT_EQ(control->openStores, 0u);
}

TEST_F(JobCodeTest, StandAloneReadWithoutTheLibraryAnswersZero) {
  WCHAR buffer[20] = {u'x', 0};
  EXPECT_EQ(StoReadJobCodeItemForQueue(printer_, 1, kJobCodeTypeText, buffer, sizeof(buffer)), 0u);
  EXPECT_EQ(buffer[0], u'x');
  // The caller's printer handle must still work after the failed read. The returned block belongs
  // to the test, which frees it at the end.
  void* info = CfgGetPrinterInfo(printer_, 2);
  ASSERT_NE(info, nullptr);
  EXPECT_NE(static_cast<PRINTER_INFO_2W*>(info)->pPrinterName, nullptr);
  CfgFreeIfSet(info);
}

// --- The double's cipher -------------------------------------------------------------------------

TEST_F(JobCodeTest, TheDoublesCipherRoundTripsAndRefusesShortOutput) {
  ASSERT_NE(Install(), nullptr);
  auto getInterface = reinterpret_cast<JobCodeGetInterfaceProc>(GetProcAddress(held_, STO_JOBCODE_GET_INTERFACE));
  auto dispose = reinterpret_cast<JobCodeDisposeInterfaceProc>(GetProcAddress(held_, STO_JOBCODE_DISPOSE_INTERFACE));
  ASSERT_NE(getInterface, nullptr);
  void* out = nullptr;
  // The same export hands out different interfaces depending on the version asked for; this one
  // selects the cipher instead of the store.
  ASSERT_EQ(getInterface(kJobCodeVersionCipher, &out, 0), 0u);
  auto* cipher = static_cast<JobCodeCipherInterface*>(out);

  const std::string input = "pass word!";
  const WCHAR* pair[2] = {u"alice", u"netkey"};
  for (DWORD mode : {1u, 2u, 4u}) {
    SCOPED_TRACE(mode);
    void* forward = nullptr;
    void* backward = nullptr;
    ASSERT_EQ(cipher->create(mode, &forward), 0u);
    // Encoding and decoding use separate contexts of the same mode, told apart by the inverse
    // flag.
    ASSERT_EQ(cipher->create(mode | kFakeCipherInverse, &backward), 0u);
    if (mode == 2) {
      // Mode 2 needs the pair of texts before it can transform, and both directions must get the
      // same one. The size is that of the two pointers, not of the texts behind them.
      ASSERT_EQ(cipher->setProperty(forward, 256, pair, sizeof(pair)), 0u);
      ASSERT_EQ(cipher->setProperty(backward, 256, pair, sizeof(pair)), 0u);
    }
    const auto* bytes = reinterpret_cast<const BYTE*>(input.data());
    DWORD length = 0;
    // With no output buffer the call succeeds and reports only the length needed, which then sizes
    // the real buffer.
    ASSERT_EQ(cipher->transform(forward, bytes, DWORD(input.size()), nullptr, 0, &length), 0u);
    ASSERT_NE(length, 0u);
    std::string encoded(length, '\0');
    DWORD small = 0;
    // One byte too few must be refused, yet the full length is still reported so that a caller can
    // allocate and try again.
    EXPECT_EQ(cipher->transform(forward, bytes, DWORD(input.size()), reinterpret_cast<BYTE*>(encoded.data()),
                                length - 1, &small),
              DWORD(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(small, length);
    // length goes in as the capacity and comes back as the bytes written, which the decoding below
    // takes as its input size.
    ASSERT_EQ(cipher->transform(forward, bytes, DWORD(input.size()), reinterpret_cast<BYTE*>(encoded.data()), length,
                                &length),
              0u);
    EXPECT_NE(encoded, input);
    // Only as large as the original text, so decoding must not demand more room than its result.
    // back gives the part actually filled.
    std::string decoded(input.size(), '\0');
    DWORD back = 0;
    ASSERT_EQ(cipher->transform(backward, reinterpret_cast<const BYTE*>(encoded.data()), length,
                                reinterpret_cast<BYTE*>(decoded.data()), DWORD(decoded.size()), &back),
              0u);
    EXPECT_EQ(decoded.substr(0, back), input);
    cipher->destroy(forward);
    cipher->destroy(backward);
  }
  // The interface is given back last, after every context made from it has been destroyed.
  EXPECT_EQ(dispose(out), 0u);
}

// --- Clearing one item's setting ----------------------------------------------------------------

TEST_F(JobCodeTest, ClearingAnItemKindEmptiesOnlyItsSetting) {
  struct Case {
    DWORD kind;
    DWORD setting;
  };
  // Item 7 is left out because its setting, 232, is a number; it is checked on its own after the
  // loop.
  const Case cases[] = {{1, 203}, {2, 204}, {3, 207}, {4, 202}, {5, 206}, {6, 231}, {8, 208},
                        {9, 1112}, {10, 1113}, {11, 1114}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // All settings are refilled for each kind, since the round before emptied one. A single wrong
    // mapping would show as one setting empty and another still full.
    for (const Case& other : cases) SetText(other.setting, "12345678");
    CfgSetSettingValue(context_, 232, 7);
    EXPECT_EQ(InstClearJobCodeSetting(context_, c.kind), 0u);
    for (const Case& other : cases) EXPECT_EQ(Text(other.setting), other.kind == c.kind ? "" : "12345678");
    EXPECT_EQ(CfgGetSettingValue(context_, 232), 7u);
  }
  // Clearing sets the number to 0, unlike a reset request, which restores the model default.
  EXPECT_EQ(InstClearJobCodeSetting(context_, 7), 0u);
  EXPECT_EQ(CfgGetSettingValue(context_, 232), 0u);
  // Items the driver writes but never keeps, and unknown kinds, are not its to clear.
  for (DWORD kind : {0u, 12u, 256u, 257u, 258u}) EXPECT_EQ(InstClearJobCodeSetting(context_, kind), kNotHandled) << kind;
}

}  // namespace
