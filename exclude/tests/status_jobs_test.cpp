// Setting the job identity and authentication items through WENXDrvSetStatus: the print method
// with its user id, passwords and files, the authentication user and mode, and the three-state
// getter they share; the job-code store double records what goes out to the store.
#include <windows.h>
#include <winspool.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "caps_test_support.h"
#include "companion_doubles.h"
#include "fake_companions.h"
#include "status_records.h"
#include "status_setters_jobs.h"
#include "store/jobcode.h"
#include "store/paths.h"
#include "winplat/host.h"

extern "C" LONG WINAPI WENXDrvSetStatus(DWORD handle, DWORD id, void* record, BYTE* changed, LONG mode);
extern "C" LONG WINAPI WENXDrvGetStatus(DWORD handle, DWORD id, void* record, LONG version);

namespace {

using winplat_testing::FakeJobCodeControl;

// Job-code store items (the store's numbering) of the settings the items write out.
enum : DWORD {
  kJcItemOwner = 2,
  kJcItemJobPassword = 3,
  kJcItemUserId = 4,
  kJcItemDocument = 5,
  kJcItemStoredPassword = 8,
  kJcItemAuthUser = 9,
  kJcItemAuthPassword = 10,
  kJcItemNetworkKey = 11,
};

template <size_t N>
void Put(char (&field)[N], const std::string& text) {
  ASSERT_LT(text.size(), N);
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), text.size());
}
// The whole width taken, no NUL inside it.
template <size_t N>
void FillWithoutNul(char (&field)[N]) {
  std::memset(field, '7', N);
}

std::string Text(const void* address, size_t width) {
  const char* text = static_cast<const char*>(address);
  return text != nullptr ? std::string(text, strnlen(text, width)) : std::string();
}

// The model's print methods, and with `passwordDigits` the job password's length; with `secure`
// authentication with a network key is offered (as the model does), else user authentication
// only, and without `authentication` neither (the model's switches taken out).
std::vector<ModelEdit> JobsModel(int passwordDigits = 0, bool authentication = true, bool secure = true) {
  const std::string duplex = "*OpenUI *WXD_IDC_EDIT_CHOICE_DUPLEX: Boolean\n";
  // Every print method the interface knows, in place of the model's few.
  const std::string methods =
      "*OpenUI *WXD_IDC_PRESET_CHOICE_PRINTTYPE: PickOne\n"
      "*WXD_IDC_PRESET_CHOICE_PRINTTYPE: IDList { IDS_PRINTTYPE_NORMAL IDS_PRINTTYPE_SECURITY IDS_PRINTTYPE_PROOF "
      "IDS_PRINTTYPE_STORED IDS_PRINTTYPE_MARGE IDS_PRINTTYPE_OVERLAY IDS_PRINTTYPE_HOLD IDS_PRINTTYPE_SAVE "
      "IDS_PRINTTYPE_PRINT_AND_SAVE }\n"
      "*DefaultWXD_IDC_PRESET_CHOICE_PRINTTYPE: IDS_PRINTTYPE_NORMAL\n*CloseUI: *WXD_IDC_PRESET_CHOICE_PRINTTYPE\n";
  std::string items;
  if (passwordDigits != 0) {
    items += "*OpenUI *WXD_IDC_PRINTTYPE_EDIT_PASSWORD: String\n*StringValue: " + std::to_string(passwordDigits) +
             " Numeric\n*CloseUI: *WXD_IDC_PRINTTYPE_EDIT_PASSWORD\n";
  }
  std::vector<ModelEdit> edits = {{ModelBlock(CapsBaseModel(), "WXD_IDC_PRESET_CHOICE_PRINTTYPE"), methods},
                                   {duplex, items + duplex}};
  if (!authentication) edits.push_back({ModelBlock(CapsBaseModel(), "WXD_IDC_ADVANCED_CHOICE_AUTHENTICATION"), ""});
  if (!authentication || !secure) edits.push_back({ModelBlock(CapsBaseModel(), "WXD_IDC_ADVANCED_CHOICE_NETWORK"), ""});
  return edits;
}

class StatusJobsTest : public CapsTest {
 protected:
  void OpenJobs(const std::vector<ModelEdit>& edits = JobsModel(), LONG version = 16) {
    Open(edits, version);
    InstallStore();
  }
  // The store double in the driver folder, held so that its values live between the driver's
  // loads of it.
  void InstallStore() {
    const std::u16string path = winplat_testing::InstallFakeCompanion(
        machine_, "fake_jobcode_store", winplat_testing::kDriverDirectory, STO_JOBCODE_LIBRARY);
    ASSERT_FALSE(path.empty());
    store_ = LoadLibraryW(path.c_str());
    ASSERT_NE(store_, nullptr);
    auto controlProc = reinterpret_cast<winplat_testing::FakeJobCodeControlProc>(
        GetProcAddress(store_, FAKE_JOBCODE_CONTROL_EXPORT));
    ASSERT_NE(controlProc, nullptr);
    control_ = controlProc();
    std::memset(control_, 0, sizeof(*control_));
    queue_ = StoGetJobCodeQueueName(context_);
    ASSERT_FALSE(queue_.empty());
  }
  void TearDown() override {
    WinplatFailPrinterDataWriteAt(0, 0);
    CapsTest::TearDown();
    if (store_ != nullptr) FreeLibrary(store_);
    store_ = nullptr;
  }

  template <typename Record>
  LONG SetStatus(DWORD id, Record& record) {
    return WENXDrvSetStatus(handle_, id, &record, nullptr, 1);
  }
  LONG LastError() { return WENXDrvGetLastError(handle_); }
  std::string SettingText(DWORD id) { return Text(reinterpret_cast<const void*>(Get(id)), 600); }
  void PutSettingText(DWORD id, const char* text) { Set(id, reinterpret_cast<ULONG_PTR>(text)); }

  // The items the store was asked to set, in order.
  std::vector<DWORD> StoreWrites() const {
    std::vector<DWORD> items;
    for (DWORD i = 0; i < control_->callCount && i < winplat_testing::kFakeJobCodeCalls; ++i)
      if (control_->calls[i].entry == winplat_testing::kFakeJcSetItem) items.push_back(control_->calls[i].item);
    return items;
  }
  void ClearStoreCalls() { control_->callCount = 0; }
  std::u16string StoredText(DWORD item) {
    const winplat_testing::FakeJobCodeValue* v = winplat_testing::FakeJcFind(control_, queue_.c_str(), item);
    if (v == nullptr) return u"<none>";
    return std::u16string(reinterpret_cast<const WCHAR*>(v->bytes));
  }
  // A DWORD value of the printer's data, -1 when absent.
  LONG PrinterData(const char16_t* name) {
    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<WCHAR*>(kApiPrinterName), &printer, nullptr)) return -2;
    BYTE bytes[4] = {};
    DWORD needed = 0, type = 0;
    const DWORD rc = GetPrinterDataW(printer, const_cast<LPWSTR>(name), &type, bytes, sizeof(bytes), &needed);
    ClosePrinter(printer);
    if (rc != ERROR_SUCCESS) return -1;
    DWORD value = 0;
    std::memcpy(&value, bytes, needed < 4 ? needed : 4);
    return LONG(value);
  }

  HMODULE store_ = nullptr;
  FakeJobCodeControl* control_ = nullptr;
  std::u16string queue_;
};

ApiPrintMethodRecord MethodRecord(DWORD version, DWORD method, DWORD flags) {
  ApiPrintMethodRecord r{};
  r.version = version;
  r.method = method;
  r.flags = flags;
  return r;
}

// ---- Print method ----

// Locked print without password fields takes the job password the job-code store holds, and only
// one of four characters or more.
TEST_F(StatusJobsTest, LockedPrintWithoutPasswordFieldsNeedsTheStoredPassword) {
  struct Case {
    const char16_t* stored;  // null: the store has none
    LONG expected;
  };
  const Case cases[] = {{u"1234", 0}, {u"98765432", 0}, {u"123", -1}, {nullptr, -1}};
  OpenJobs();
  for (const Case& c : cases) {
    std::memset(control_->values, 0, sizeof(control_->values));
    PutSettingText(207, "");
    if (c.stored != nullptr) {
      ASSERT_TRUE(winplat_testing::FakeJcPutText(control_, queue_.c_str(), kJcItemJobPassword, c.stored));
    }
    ApiPrintMethodRecord r = MethodRecord(1, 1, kApiMethodFlagUserId);
    Put(r.userId, "user1");
    Set(209, 0);
    EXPECT_EQ(SetStatus(10, r), c.expected) << (c.stored ? "stored" : "none");
    EXPECT_EQ(Get(209), c.expected == 0 ? 1u : 0u);
    if (c.expected != 0) {
      EXPECT_EQ(LastError(), 7);
    }
  }
}

// The long job password is held to the model's digits: four unless the password item is longer;
// eight-digit models need a record that has the long fields.
TEST_F(StatusJobsTest, LongJobPasswordFollowsTheModelsDigits) {
  struct Case {
    int digits;  // 0: the model declares no password item (four digits)
    DWORD version;
    const char* password;
    LONG expected;
  };
  const Case cases[] = {
      {0, 2, "1234", 0},       {0, 2, "12345", -1},   {4, 2, "12345", -1},   {8, 2, "12345", 0},
      {8, 2, "12345678", 0},   {8, 2, "123", -1},     {8, 2, "12a45", -1},
      {8, 1, "1234", -1},  // the version-1 layout has no room for eight digits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.digits) + " digits, version " + std::to_string(c.version) + ", " + c.password);
    TearDown();
    OpenJobs(JobsModel(c.digits));
    ApiPrintMethodRecord r = MethodRecord(c.version, 1, kApiMethodFlagUserId | kApiMethodFlagLongJobPassword);
    Put(r.userId, "user1");
    Put(r.longJobPassword, c.password);
    if (c.version == 1) Put(r.jobPassword, "1234");
    EXPECT_EQ(SetStatus(10, r), c.expected);
    if (c.expected == 0) {
      EXPECT_EQ(SettingText(207), c.password);
      EXPECT_EQ(StoredText(kJcItemJobPassword), std::u16string(c.password, c.password + std::strlen(c.password)));
    } else {
      EXPECT_EQ(LastError(), 7);
      EXPECT_EQ(SettingText(207), "");
    }
  }
}

// A version-1 record ignores the long-password flag: its short password is the one checked and
// stored, and nothing past the old layout is read.
TEST_F(StatusJobsTest, VersionOneRecordIgnoresTheLongFields) {
  OpenJobs();
  ApiPrintMethodRecord r = MethodRecord(1, 1, kApiMethodFlagUserId | kApiMethodFlagJobPassword |
                                                  kApiMethodFlagLongJobPassword);
  Put(r.userId, "user1");
  Put(r.jobPassword, "4321");
  Put(r.longJobPassword, "bad");
  EXPECT_EQ(SetStatus(10, r), 0);
  EXPECT_EQ(SettingText(207), "4321");
}

// Both password flags given: each field is checked, so a bad short password cannot ride in on a
// good long one (it would reach the job-code store first).
TEST_F(StatusJobsTest, EveryGivenPasswordIsChecked) {
  OpenJobs(JobsModel(8));
  ApiPrintMethodRecord r =
      MethodRecord(2, 1, kApiMethodFlagUserId | kApiMethodFlagJobPassword | kApiMethodFlagLongJobPassword);
  Put(r.userId, "user1");
  Put(r.jobPassword, "12x4");
  Put(r.longJobPassword, "12345678");
  EXPECT_EQ(SetStatus(10, r), -1);
  EXPECT_EQ(StoreWrites(), std::vector<DWORD>{});
  Put(r.jobPassword, "1234");
  ClearStoreCalls();
  EXPECT_EQ(SetStatus(10, r), 0);
  EXPECT_EQ(SettingText(207), "12345678") << "the long password is stored last";
  EXPECT_EQ(StoreWrites(), (std::vector<DWORD>{kJcItemUserId, kJcItemJobPassword, kJcItemJobPassword}));
}

// The overlay method is refused while a watermark is on; otherwise the overlay path is stored as
// its full path (the file may be created there).
TEST_F(StatusJobsTest, OverlayMethodAndTheWatermark) {
  OpenJobs();
  // Without the path flag the overlay already chosen is used: none is chosen yet.
  ApiPrintMethodRecord kept = MethodRecord(1, 7, 0);
  EXPECT_EQ(SetStatus(10, kept), -1);
  ApiPrintMethodRecord r = MethodRecord(1, 7, kApiMethodFlagOverlayPath);
  Put(r.overlayPath, "C:\\Overlays\\form.QPO");
  Set(60, 1);
  EXPECT_EQ(SetStatus(10, r), -1);
  EXPECT_EQ(LastError(), 7);
  EXPECT_EQ(Get(209), 0u);
  Set(60, 0);
  EXPECT_EQ(SetStatus(10, r), 0);
  EXPECT_EQ(Get(209), 7u);
  EXPECT_EQ(SettingText(953), "C:\\Overlays\\form.QPO");

  struct Case {
    const char* path;
    LONG expected;
  };
  const Case paths[] = {{"form.qpo", -1}, {"C:\\Overlays\\form.txt", -1}, {"C:\\Overlays\\fo|rm.qpo", -1}, {"", -1}};
  for (const Case& c : paths) {
    Put(r.overlayPath, c.path);
    EXPECT_EQ(SetStatus(10, r), c.expected) << c.path;
  }
  Set(209, 0);
  EXPECT_EQ(SetStatus(10, kept), 0);
  EXPECT_EQ(SettingText(953), "C:\\Overlays\\form.QPO");
}

// Hold, save and print-and-save: a user id or document name with other characters, or a stored
// password that is not 4-8 digits, is refused with last error 11.
TEST_F(StatusJobsTest, HoldAndSaveMethodsCheckUserIdsAndPasswords) {
  struct Case {
    const char* what;
    DWORD method;
    DWORD flags;
    const char* userId;
    const char* document;
    const char* password;
    LONG expected;
    LONG error;
  };
  const DWORD id = kApiMethodFlagUserId;
  const Case cases[] = {
      {"hold, user id with a hyphen", 8, id, "ab-1", "", "", -1, 11},
      {"hold, empty user id", 8, id, "", "", "", -1, 7},
      {"hold, quoted document", 8, id | kApiMethodFlagHoldDocumentName, "ab1", "a\"b", "", -1, 11},
      {"hold", 8, id | kApiMethodFlagHoldDocumentName, "ab1", "report", "", 0, 0},
      {"save, password with a letter", 9, id | kApiMethodFlagSaveStoredPassword, "ab1", "", "12a4", -1, 11},
      {"save, short password", 9, id | kApiMethodFlagSaveStoredPassword, "ab1", "", "123", -1, 11},
      {"save, empty password", 9, id | kApiMethodFlagSaveStoredPassword, "ab1", "", "", 0, 0},
      {"save", 9, id | kApiMethodFlagSaveDocumentName | kApiMethodFlagSaveStoredPassword, "ab1", "plan", "87654321",
       0, 0},
      {"print and save, user id with a dot", 10, id, "a.b", "", "", -1, 11},
      {"print and save, password with a space", 10, id | kApiMethodFlagPrintSaveStoredPassword, "ab1", "", "12 4",
       -1, 11},
      {"print and save", 10, id | kApiMethodFlagPrintSaveDocumentName | kApiMethodFlagPrintSaveStoredPassword, "ab1",
       "copy", "2468", 0, 0},
      {"save flags in a version-2 record are ignored", 9, id | kApiMethodFlagSaveStoredPassword, "ab1", "", "x", 0, 0},
  };
  OpenJobs();
  for (const Case& c : cases) {
    const DWORD version = std::string(c.what).find("version-2") != std::string::npos ? 2 : 3;
    ApiPrintMethodRecord r = MethodRecord(version, c.method, c.flags);
    Put(r.userId, c.userId);
    Put(r.documentName, c.document);
    Put(r.longStoredPassword, c.password);
    PutSettingText(206, "");
    PutSettingText(208, "");
    Set(209, 0);
    EXPECT_EQ(SetStatus(10, r), c.expected) << c.what;
    if (c.expected != 0) {
      EXPECT_EQ(LastError(), c.error) << c.what;
      EXPECT_EQ(Get(209), 0u) << c.what;
      continue;
    }
    EXPECT_EQ(Get(209), c.method) << c.what;
    EXPECT_EQ(SettingText(202), c.userId) << c.what;
    if (version == 3) {
      EXPECT_EQ(SettingText(206), c.document) << c.what;
      EXPECT_EQ(SettingText(208), c.password) << c.what;
    }
  }
}

// The stored-job method writes each given field to the job-code store with its own item, in the
// order the fields are stored; the sample method writes only the user id.
TEST_F(StatusJobsTest, StoredJobWritesItsFieldsToTheJobCodeStore) {
  OpenJobs();
  ApiPrintMethodRecord r = MethodRecord(2, 3,
                                        kApiMethodFlagUserId | kApiMethodFlagStoredPassword | kApiMethodFlagOwnerName |
                                            kApiMethodFlagDocumentName);
  Put(r.userId, "u42");
  Put(r.storedPassword, "1357");
  Put(r.ownerName, "Ada");
  Put(r.documentName, "minutes");
  ASSERT_EQ(SetStatus(10, r), 0);
  EXPECT_EQ(StoreWrites(), (std::vector<DWORD>{kJcItemUserId, kJcItemStoredPassword, kJcItemOwner, kJcItemDocument}));
  EXPECT_EQ(StoredText(kJcItemOwner), u"Ada");
  EXPECT_EQ(StoredText(kJcItemDocument), u"minutes");
  EXPECT_EQ(SettingText(208), "1357");

  Put(r.ownerName, "A\"da");
  EXPECT_EQ(SetStatus(10, r), -1) << "an owner name with a double quote";
  EXPECT_EQ(LastError(), 7);

  ClearStoreCalls();
  ApiPrintMethodRecord sample = MethodRecord(1, 2, kApiMethodFlagUserId);
  Put(sample.userId, "u43");
  ASSERT_EQ(SetStatus(10, sample), 0);
  EXPECT_EQ(StoreWrites(), std::vector<DWORD>{kJcItemUserId});
  // Without the flag the sample method needs a user id from the store.
  PutSettingText(202, "");
  std::memset(control_->values, 0, sizeof(control_->values));
  ApiPrintMethodRecord noId = MethodRecord(1, 2, 0);
  EXPECT_EQ(SetStatus(10, noId), -1);
  ASSERT_TRUE(winplat_testing::FakeJcPutText(control_, queue_.c_str(), kJcItemUserId, u"fromstore"));
  PutSettingText(202, "");
  EXPECT_EQ(SetStatus(10, noId), 0);
}

// Methods the model does not list, and the numbers no method has, are refused.
TEST_F(StatusJobsTest, UnknownMethodsAreRefused) {
  OpenJobs();
  for (DWORD method : {4u, 6u, 11u, 255u}) {
    ApiPrintMethodRecord r = MethodRecord(1, method, 0);
    EXPECT_EQ(SetStatus(10, r), -1) << method;
    EXPECT_EQ(LastError(), 7) << method;
  }
}

// ---- Texts that fill their field ----

// A field read whole without a NUL is refused before anything is stored, with the code of a bad
// value of that field.
TEST_F(StatusJobsTest, TextsFillingTheirFieldAreRefused) {
  OpenJobs();
  struct Case {
    const char* what;
    DWORD method;
    DWORD flags;
    void (*fill)(ApiPrintMethodRecord&);
    LONG error;
  };
  const Case cases[] = {
      {"user id, normal", 0, kApiMethodFlagUserId, [](ApiPrintMethodRecord& r) { FillWithoutNul(r.userId); }, 7},
      {"user id, hold", 8, kApiMethodFlagUserId, [](ApiPrintMethodRecord& r) { FillWithoutNul(r.userId); }, 11},
      {"job password", 1, kApiMethodFlagUserId | kApiMethodFlagJobPassword,
       [](ApiPrintMethodRecord& r) { FillWithoutNul(r.jobPassword); }, 7},
      {"owner", 3, kApiMethodFlagOwnerName, [](ApiPrintMethodRecord& r) { FillWithoutNul(r.ownerName); }, 7},
      {"merge file", 5, kApiMethodFlagMergeFile, [](ApiPrintMethodRecord& r) { FillWithoutNul(r.mergeFileName); }, 7},
      {"overlay path", 7, kApiMethodFlagOverlayPath,
       [](ApiPrintMethodRecord& r) { FillWithoutNul(r.overlayPath); }, 7},
      {"saved password", 9, kApiMethodFlagUserId | kApiMethodFlagSaveStoredPassword,
       [](ApiPrintMethodRecord& r) { FillWithoutNul(r.longStoredPassword); }, 11},
  };
  for (const Case& c : cases) {
    ApiPrintMethodRecord r = MethodRecord(3, c.method, c.flags);
    Put(r.userId, "ab1");
    c.fill(r);
    ClearStoreCalls();
    Set(209, 0);
    EXPECT_EQ(SetStatus(10, r), -1) << c.what;
    EXPECT_EQ(LastError(), c.error) << c.what;
    EXPECT_EQ(Get(209), 0u) << c.what;
    EXPECT_EQ(StoreWrites(), std::vector<DWORD>{}) << c.what;
  }

  Set(10354, 1);
  ApiAuthUserRecord user{};
  user.version = 1;
  FillWithoutNul(user.userName);
  EXPECT_EQ(SetStatus(59, user), -1);
  EXPECT_EQ(LastError(), 11);
  Put(user.userName, "ada");
  FillWithoutNul(user.password);
  EXPECT_EQ(SetStatus(59, user), -1);
  EXPECT_EQ(LastError(), 11);
  EXPECT_EQ(SettingText(1112), "");

  ApiAuthModeRecord mode{};
  mode.version = 1;
  mode.mode = 2;
  FillWithoutNul(mode.networkKey);
  EXPECT_EQ(SetStatus(60, mode), -1);
  EXPECT_EQ(LastError(), 11);
  EXPECT_EQ(SettingText(1114), "");
}

// ---- Authentication user ----

// With authentication by network key on, only interface version 12 reads the mode back and
// refuses an empty password; version 11 does not know the item.
TEST_F(StatusJobsTest, AuthenticationUserByInterfaceVersion) {
  struct Case {
    LONG version;
    DWORD secure;
    LONG expected;
  };
  const Case cases[] = {{11, 1, -1}, {12, 1, -1}, {12, 0, 0}, {13, 1, 0}, {16, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version) + (c.secure ? ", network key" : ", user"));
    TearDown();
    OpenJobs(JobsModel(), c.version);
    Set(10354, 1);
    Set(10355, c.secure);
    ApiAuthUserRecord r{};
    r.version = 1;
    Put(r.userName, "ada");
    EXPECT_EQ(SetStatus(59, r), c.expected);
    EXPECT_EQ(SettingText(1112), c.expected == 0 ? "ada" : "");
  }
}

// Name and password lengths come from the model (31 each here); names take no double quote or
// colon, passwords any printable character; both go to the job-code store.
TEST_F(StatusJobsTest, AuthenticationUserChecksAndStores) {
  struct Case {
    std::string name;
    std::string password;
    LONG expected;
    LONG error;
  };
  const Case cases[] = {
      {"ada", "s3cret:\"x", 0, 0},
      {std::string(31, 'n'), std::string(31, 'p'), 0, 0},
      {std::string(32, 'n'), "p", -1, 7},
      {"n", std::string(32, 'p'), -1, 7},
      {"", "p", -1, 7},
      {"a\"da", "p", -1, 11},
      {"a:da", "p", -1, 11},
      {"ada", "tab\there", -1, 11},
      {"ad\x7f", "p", -1, 11},
  };
  OpenJobs();
  Set(10354, 1);
  for (const Case& c : cases) {
    PutSettingText(1112, "");
    ClearStoreCalls();
    ApiAuthUserRecord r{};
    r.version = 1;
    Put(r.userName, c.name);
    Put(r.password, c.password);
    EXPECT_EQ(SetStatus(59, r), c.expected) << c.name << " / " << c.password;
    if (c.expected != 0) {
      EXPECT_EQ(LastError(), c.error) << c.name;
      EXPECT_EQ(SettingText(1112), "");
      EXPECT_EQ(StoreWrites(), std::vector<DWORD>{});
      continue;
    }
    EXPECT_EQ(SettingText(1112), c.name);
    EXPECT_EQ(SettingText(1113), c.password);
    EXPECT_EQ(StoreWrites(), (std::vector<DWORD>{kJcItemAuthUser, kJcItemAuthPassword}));
  }
  // Authentication switched off: the item is not offered.
  Set(10354, 0);
  ApiAuthUserRecord r{};
  r.version = 1;
  Put(r.userName, "ada");
  EXPECT_EQ(SetStatus(59, r), -1);
}

// ---- Authentication mode ----

TEST_F(StatusJobsTest, AuthenticationModes) {
  struct Case {
    const char* what;
    const char* administrator;
    DWORD mode;
    const char* key;
    LONG expected;
    LONG error;
    ULONG_PTR on;
    ULONG_PTR secure;
  };
  const Case cases[] = {
      {"user authentication", "1", 1, "", 0, 0, 1, 0},
      {"with a network key", "1", 2, "Key 42~", 0, 0, 1, 1},
      {"none", "1", 0, "", 0, 0, 0, 0},
      {"not an administrator", "0", 1, "", -1, 14, 0, 0},
      {"no such mode", "1", 3, "", -1, 7, 0, 0},
      {"key with a control byte", "1", 2, "a\tb", -1, 11, 0, 0},
      {"key with a byte above 126", "1", 2, "a\x80", -1, 11, 0, 0},
  };
  OpenJobs();
  for (const Case& c : cases) {
    ASSERT_TRUE(WinplatSetMachineSetting("administrator", c.administrator));
    ClearStoreCalls();
    ApiAuthModeRecord r{};
    r.version = 1;
    r.mode = c.mode;
    Put(r.networkKey, c.key);
    EXPECT_EQ(SetStatus(60, r), c.expected) << c.what;
    if (c.expected != 0) {
      EXPECT_EQ(LastError(), c.error) << c.what;
    }
    EXPECT_EQ(Get(10354), c.on) << c.what;
    EXPECT_EQ(Get(10355), c.secure) << c.what;
    EXPECT_EQ(PrinterData(u"AuthenticationMode"), LONG(c.on)) << c.what;
    EXPECT_EQ(PrinterData(u"AuthenticationSecureMode"), LONG(c.secure)) << c.what;
    if (c.expected == 0 && c.mode == 2) {
      EXPECT_EQ(SettingText(1114), c.key);
      EXPECT_EQ(StoreWrites(), std::vector<DWORD>{kJcItemNetworkKey});
    } else {
      EXPECT_EQ(StoreWrites(), std::vector<DWORD>{}) << c.what;
    }
  }
  ASSERT_TRUE(WinplatSetMachineSetting("administrator", "1"));
}

// A model without authentication by network key takes modes 0 and 1 only; one without
// authentication refuses every mode.
TEST_F(StatusJobsTest, AuthenticationModesTheModelOffers) {
  OpenJobs(JobsModel(0, true, false));
  ApiAuthModeRecord r{};
  r.version = 1;
  r.mode = 2;
  Put(r.networkKey, "key");
  EXPECT_EQ(SetStatus(60, r), -1);
  EXPECT_EQ(LastError(), 7);
  r.mode = 1;
  EXPECT_EQ(SetStatus(60, r), 0);

  TearDown();
  OpenJobs(JobsModel(0, false));
  r.mode = 0;
  EXPECT_EQ(SetStatus(60, r), -1);
}

// A refused printer-data write undoes the item's own writes: the settings are put back and, when
// the second write failed, the first is written again with the old value.
TEST_F(StatusJobsTest, RefusedPrinterDataWritePutsBothModesBack) {
  struct Case {
    ULONGLONG failingWrite;
    LONG secureData;  // the second value in printer data afterwards
  };
  const Case cases[] = {{1, 0}, {2, 0}};
  OpenJobs();
  for (const Case& c : cases) {
    SCOPED_TRACE("write " + std::to_string(c.failingWrite) + " refused");
    ApiAuthModeRecord r{};
    r.version = 1;
    r.mode = 1;
    ASSERT_EQ(SetStatus(60, r), 0);
    ASSERT_EQ(PrinterData(u"AuthenticationMode"), 1);
    ClearStoreCalls();
    r.mode = 2;
    Put(r.networkKey, "key");
    WinplatFailPrinterDataWriteAt(c.failingWrite, ERROR_ACCESS_DENIED);
    EXPECT_EQ(SetStatus(60, r), -1);
    WinplatFailPrinterDataWriteAt(0, 0);
    EXPECT_EQ(LastError(), 7);
    EXPECT_EQ(Get(10354), 1u);
    EXPECT_EQ(Get(10355), 0u);
    EXPECT_EQ(PrinterData(u"AuthenticationMode"), 1);
    EXPECT_EQ(PrinterData(u"AuthenticationSecureMode"), c.secureData);
    EXPECT_EQ(SettingText(1114), "");
    EXPECT_EQ(StoreWrites(), std::vector<DWORD>{});
  }
  // The undo really rewrote the first value: start from mode 0 and refuse the second write.
  ApiAuthModeRecord none{};
  none.version = 1;
  ASSERT_EQ(SetStatus(60, none), 0);
  ASSERT_EQ(PrinterData(u"AuthenticationMode"), 0);
  ApiAuthModeRecord secure{};
  secure.version = 1;
  secure.mode = 2;
  WinplatFailPrinterDataWriteAt(2, ERROR_ACCESS_DENIED);
  EXPECT_EQ(SetStatus(60, secure), -1);
  WinplatFailPrinterDataWriteAt(0, 0);
  EXPECT_EQ(PrinterData(u"AuthenticationMode"), 0) << "the first write is undone by writing it again";
  EXPECT_EQ(Get(10354), 0u);
}

// ---- Three-state getter ----

TEST_F(StatusJobsTest, ThreeStateGetter) {
  struct Case {
    DWORD id;
    DWORD first;
    DWORD second;
    ULONG_PTR firstValue;
    ULONG_PTR secondValue;
    DWORD expected;
    LONG size;
  };
  const Case cases[] = {
      {54, 10354, 10355, 0, 0, 0, 32},  {59, 10354, 10355, 1, 0, 1, 524}, {60, 10354, 10355, 1, 1, 2, 44},
      {60, 10354, 10355, 0, 1, 0, 44},  {62, 197, 195, 1, 0, 1, 32},      {62, 197, 195, 1, 1, 2, 32},
      {62, 197, 195, 0, 0, 0, 32},
  };
  OpenJobs();
  ApiHandleCall call(handle_);
  for (const Case& c : cases) {
    Set(c.first, c.firstValue);
    Set(c.second, c.secondValue);
    BYTE record[524];
    std::memset(record, 0xCD, sizeof(record));
    EXPECT_EQ(ApiGetThreeStateStatus(context_, c.id, record, 1), c.size) << c.id;
    DWORD state = 0;
    std::memcpy(&state, record + 4, 4);
    EXPECT_EQ(state, c.expected) << c.id;
    EXPECT_EQ(record[0], 0xCD) << "the version is the core's to write";
    EXPECT_EQ(record[8], 0xCD) << "nothing past +4 is written";
    EXPECT_EQ(ApiGetThreeStateStatus(context_, c.id, nullptr, 1), c.size) << c.id;
  }
  EXPECT_EQ(ApiGetThreeStateStatus(context_, 55, nullptr, 1), -1);
}

// Status id 54 answers only while the model offers authentication.
TEST_F(StatusJobsTest, ThreeStateGetterGate) {
  Open(JobsModel(0, false));
  ApiHandleCall call(handle_);
  BYTE record[32] = {};
  EXPECT_EQ(ApiGetThreeStateStatus(context_, 54, record, 1), -1);
  EXPECT_EQ(ApiGetThreeStateStatus(context_, 60, record, 1), 44);
}

// Through the export: a mode set is read back by the three ids that report it.
TEST_F(StatusJobsTest, ModeSetIsReadBackThroughTheExport) {
  OpenJobs();
  ApiAuthModeRecord set{};
  set.version = 1;
  set.mode = 2;
  Put(set.networkKey, "key");
  ASSERT_EQ(SetStatus(60, set), 0);
  for (DWORD id : {54u, 59u, 60u}) {
    ApiAuthUserRecord got{};
    got.mode = 9;
    EXPECT_GT(WENXDrvGetStatus(handle_, id, &got, 1), 0) << id;
    EXPECT_EQ(got.version, 1u) << id;
    EXPECT_EQ(got.mode, 2u) << id;
  }
}

}  // namespace
