// The job-code fetch of the graphics library against our double of the store: what is fetched and
// where it lands, the secure mode's checks, the cipher that protects the authentication password
// (its output read back with the double's inverse), and a missing store.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "companion_doubles.h"
#include "db/setting_ids.h"
#include "fake_companions.h"
#include "gr_test_support.h"
#include "job_code.h"
#include "job_settings.h"
#include "store/paths.h"
#include "wenxstream.h"
#include "winplat/spooler_host.h"

namespace {

using namespace winplat_testing;

class GrJobCodeTest : public GrMachineTest {
 protected:
  void SetUp() override {
    GrMachineTest::SetUp();
    context_ = CfgCreateContext(printer_, printer_, nullptr, kKindGraphicsRequest);
    ASSERT_NE(context_, nullptr);
    WCHAR directory[MAX_PATH] = {};
    ASSERT_NE(StoGetDriverDirectoryByHandle(printer_, directory), nullptr);
    directory_ = directory;
    directory_.pop_back();  // without its trailing backslash
  }
  void TearDown() override {
    if (context_ != nullptr) CfgDestroyContext(context_, kReleaseDestroy);
    if (held_ != nullptr) FreeLibrary(held_);
    GrMachineTest::TearDown();
  }

  // Installs the store double and holds it so that its state lives between the fetch's loads.
  FakeJobCodeControl* Install() {
    const std::u16string path = InstallFakeCompanion(machine_, "fake_jobcode_store", directory_, STO_JOBCODE_LIBRARY);
    EXPECT_FALSE(path.empty());
    held_ = LoadLibraryW(path.c_str());
    EXPECT_NE(held_, nullptr);
    auto control = reinterpret_cast<FakeJobCodeControlProc>(GetProcAddress(held_, FAKE_JOBCODE_CONTROL_EXPORT));
    return control != nullptr ? control() : nullptr;
  }
  void Put(FakeJobCodeControl* control, DWORD item, std::u16string_view text) {
    ASSERT_TRUE(FakeJcPutText(control, kGrPrinterName, item, text)) << item;
  }
  DWORD Job(const char16_t* user) {
    return WinplatAddJob(kGrPrinterName, u"doc", user, nullptr, nullptr, 1);
  }
  std::string Text(DWORD id) {
    const auto* text = reinterpret_cast<const char*>(CfgGetSettingValue(context_, id));
    return text != nullptr ? std::string(text) : std::string("<none>");
  }
  void SetText(DWORD id, const char* text) { GrSetJobText(context_, id, text, std::strlen(text) + 1); }
  void SecureMode(FakeJobCodeControl* control) {
    CfgSetSettingValue(context_, kSetPrnFuncAuthenticationMode, 1);
    control->property9 = 0x100;
  }
  // The password as the double's inverse cipher reads the stored protected text back.
  std::string Unprotect(const std::string& stored, DWORD mode, const std::u16string& user, const std::u16string& key) {
    auto get = reinterpret_cast<JobCodeGetInterfaceProc>(GetProcAddress(held_, STO_JOBCODE_GET_INTERFACE));
    void* out = nullptr;
    if (get == nullptr || get(kJobCodeVersionCipher, &out, 0) != 0) return "<no cipher>";
    auto* cipher = static_cast<JobCodeCipherInterface*>(out);
    auto run = [&](DWORD m, const std::string& in) {
      void* c = nullptr;
      cipher->create(m | kFakeCipherInverse, &c);
      if (m == 2) {
        const WCHAR* pair[2] = {user.c_str(), key.c_str()};
        cipher->setProperty(c, 256, pair, sizeof(pair));
      }
      DWORD length = 0;
      cipher->transform(c, reinterpret_cast<const BYTE*>(in.data()), DWORD(in.size()), nullptr, 0, &length);
      std::string result(length, '\0');
      cipher->transform(c, reinterpret_cast<const BYTE*>(in.data()), DWORD(in.size()),
                        reinterpret_cast<BYTE*>(result.data()), length, &length);
      cipher->destroy(c);
      return result;
    };
    return run(mode, run(1, stored));
  }

  DriverContext* context_ = nullptr;
  std::u16string directory_;
  HMODULE held_ = nullptr;
};

TEST_F(GrJobCodeTest, WithoutTheStoreTheJobKeepsItsOwnStrings) {
  SetText(kSetUserCode, "FROMDM");
  EXPECT_EQ(GrFetchJobCodeItems(context_, printer_, Job(u"bob"), 0x389F), 0u);
  EXPECT_EQ(GrFetchJobCodeStrings(context_, printer_, Job(u"bob")), 1u);
  EXPECT_EQ(Text(kSetUserCode), "FROMDM");
}

TEST_F(GrJobCodeTest, TheStoresStringsReplaceTheJobsAndReleaseEverything) {
  FakeJobCodeControl* control = Install();
  ASSERT_NE(control, nullptr);
  Put(control, 1, u"CODE1234567");  // longer than the setting
  Put(control, 2, u"owner");
  Put(control, 5, u"document");
  Put(control, 6, u"0123");         // never requested
  Put(control, 7, u"5");
  Put(control, 11, u"netkey");
  SetText(kSetUserID, "keepme");
  SetText(kSetTelNo, "9999");
  for (const char16_t* user : {u"bob", u"UNKNOWN"}) {
    SCOPED_TRACE(std::u16string_view(user) == u"bob" ? "spooler user" : "logged-on user");
    control->callCount = 0;
    EXPECT_EQ(GrFetchJobCodeItems(context_, printer_, Job(user), 0x389F), 1u);
    EXPECT_EQ(FakeJcCount(control, kFakeJcOpen), 1u);
    EXPECT_EQ(Text(kSetUserCode), "CODE1234");
    EXPECT_EQ(Text(kSetOwnerName), "owner");
    EXPECT_EQ(Text(kSetDocumentName), "document");
    EXPECT_EQ(Text(kSetAuthenticationNetworkKey), "netkey");
    EXPECT_EQ(Text(kSetUserID), "keepme");  // the store has no value for it
    EXPECT_EQ(Text(kSetTelNo), "9999");
    for (DWORD item : {6u, 7u, 256u, 257u, 258u}) EXPECT_EQ(FakeJcCount(control, kFakeJcGetItem, item), 0u) << item;
    // Nothing survives the fetch: no interface, no open store, only the test's own reference.
    EXPECT_EQ(control->liveInterfaces, 0u);
    EXPECT_EQ(control->openStores, 0u);
    EXPECT_EQ(WinplatModuleRefCount(held_), 1u);
  }
}

TEST_F(GrJobCodeTest, SecureModeRefusesAuthenticationTextsItCannotCarry) {
  FakeJobCodeControl* control = Install();
  ASSERT_NE(control, nullptr);
  SecureMode(control);
  struct Case {
    const char* what;
    std::u16string user;
    std::u16string password;
    std::string storedUser;
    bool passwordRead;
  };
  const Case cases[] = {
      {"quote in the user name", u"al\"ice", u"pw", "", false},
      {"colon in the user name", u"al:ice", u"pw", "", false},
      {"password of 129 characters", u"alice", std::u16string(129, u'p'), "", true},
      {"password with a character above 0x7F", u"alice", u"p\u00e9", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(control, 9, c.user);
    Put(control, 10, c.password);
    SetText(kSetAuthenticationUserName, "before");
    SetText(kSetAuthenticationPassword, "before");
    control->callCount = 0;
    ASSERT_EQ(GrFetchJobCodeItems(context_, printer_, Job(u"bob"), 0x389F), 1u);
    EXPECT_EQ(Text(kSetAuthenticationUserName), c.storedUser);
    EXPECT_EQ(Text(kSetAuthenticationPassword), "");
    EXPECT_EQ(FakeJcCount(control, kFakeJcGetItem, 10) != 0, c.passwordRead);
    // The mode was entered and left again.
    EXPECT_EQ(control->modeBits & 2, 0u);
  }
}

TEST_F(GrJobCodeTest, ThePasswordIsStoredOnlyAsTheCiphersOutput) {
  FakeJobCodeControl* control = Install();
  ASSERT_NE(control, nullptr);
  Put(control, 9, u"alice");
  Put(control, 10, u"s3cret!");
  Put(control, 11, u"netkey");
  struct Case {
    DWORD secureMode;  // printer data "AuthenticationSecureMode"
    DWORD cipherMode;
  };
  for (const Case c : {Case{0, 4}, Case{1, 2}}) {
    SCOPED_TRACE(c.secureMode);
    DWORD value = c.secureMode;
    ASSERT_EQ(SetPrinterDataW(printer_, const_cast<LPWSTR>(u"AuthenticationSecureMode"), REG_DWORD,
                              reinterpret_cast<LPBYTE>(&value), sizeof(value)),
              DWORD(ERROR_SUCCESS));
    SetText(kSetAuthenticationPassword, "");
    ASSERT_EQ(GrFetchJobCodeItems(context_, printer_, Job(u"bob"), 0x389F), 1u);
    const std::string stored = Text(kSetAuthenticationPassword);
    EXPECT_NE(stored, "s3cret!");
    EXPECT_EQ(Unprotect(stored, c.cipherMode, u"alice", u"netkey"), "s3cret!");
    EXPECT_EQ(Text(kSetAuthenticationUserName), "alice");
  }
  // A password whose protection would not fit the setting is stored as a failed protection.
  Put(control, 10, std::u16string(120, u'x'));
  SetText(kSetAuthenticationPassword, "before");
  ASSERT_EQ(GrFetchJobCodeItems(context_, printer_, Job(u"bob"), 0x389F), 1u);
  EXPECT_EQ(Text(kSetAuthenticationPassword), "");
}

TEST_F(GrJobCodeTest, ProtectionFailsCleanlyAndNeverOverrunsItsTarget) {
  FakeJobCodeControl* control = Install();
  ASSERT_NE(control, nullptr);
  auto get = reinterpret_cast<JobCodeGetInterfaceProc>(GetProcAddress(held_, STO_JOBCODE_GET_INTERFACE));
  auto dispose = reinterpret_cast<JobCodeDisposeInterfaceProc>(GetProcAddress(held_, STO_JOBCODE_DISPOSE_INTERFACE));
  void* storeOut = nullptr;
  void* cipherOut = nullptr;
  ASSERT_EQ(get(kJobCodeVersionStore, &storeOut, 0), 0u);
  ASSERT_EQ(get(kJobCodeVersionCipher, &cipherOut, 0), 0u);
  auto* iface = static_cast<JobCodeInterface*>(storeOut);
  auto* cipher = static_cast<JobCodeCipherInterface*>(cipherOut);
  void* store = nullptr;
  ASSERT_EQ(iface->open(kGrPrinterName, &store), 0u);

  // The hex form of a 200-character password is 400 bytes: more than the 256 the caller holds.
  Put(control, 10, std::u16string(200, u'y'));
  std::vector<char> out(kGrProtectedPasswordBytes + 16, '#');
  EXPECT_NE(GrProtectAuthPassword(printer_, out.data(), cipher, iface, store), 0u);
  EXPECT_EQ(std::string(out.begin(), out.end()), std::string(out.size(), '#'));
  // No password at all: nothing to protect.
  Put(control, 10, u"");
  EXPECT_NE(GrProtectAuthPassword(printer_, out.data(), cipher, iface, store), 0u);
  Put(control, 10, u"ok");
  ASSERT_EQ(GrProtectAuthPassword(printer_, out.data(), cipher, iface, store), 0u);
  EXPECT_EQ(std::strlen(out.data()), 4u);  // two bytes, as hex

  // One transform whose output and terminator do not fit its target fails.
  void* plain = nullptr;
  ASSERT_EQ(cipher->create(1, &plain), 0u);
  const BYTE input[] = {1, 2, 3};
  BYTE target[8];
  std::memset(target, '#', sizeof(target));
  EXPECT_EQ(GrRunCipherTransform(cipher, plain, input, 3, target, 6), -1);
  EXPECT_EQ(target[0], '#');
  EXPECT_EQ(GrRunCipherTransform(cipher, plain, input, 3, target, 7), 6);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(target)), "010203");
  cipher->destroy(plain);
  iface->close(store);
  dispose(storeOut);
  dispose(cipherOut);
}

// At the document's start the store has the last word: an escape's user code survives the merge,
// and the store's value replaces it; an owner name the store does not hold stays the escape's.
TEST_F(GrJobCodeTest, TheDocumentsStartTakesTheStoresStrings) {
  FakeJobCodeControl* control = Install();
  ASSERT_NE(control, nullptr);
  Put(control, 1, u"U777");
  GrDevice device;
  ASSERT_TRUE(device.Enable(printer_));
  SURFOBJ surface{};
  surface.dhpdev = reinterpret_cast<DHPDEV>(device.pdev);
  const char code[] = "ESC1";
  const char owner[] = "escowner";
  ASSERT_EQ(DrvEscape(&surface, 111, sizeof(code), const_cast<char*>(code), 0, nullptr), 1u);
  ASSERT_EQ(DrvEscape(&surface, 112, sizeof(owner), const_cast<char*>(owner), 0, nullptr), 1u);
  // The job's settings are prepared before the output is bound, whether or not it can be.
  const BOOL started = DrvStartDoc(&surface, const_cast<LPWSTR>(u"doc"), Job(u"bob"));
  const auto* stored = reinterpret_cast<const char*>(CfgGetSettingValue(device.pdev->context, kSetUserCode));
  EXPECT_STREQ(stored, "U777");
  stored = reinterpret_cast<const char*>(CfgGetSettingValue(device.pdev->context, kSetOwnerName));
  EXPECT_STREQ(stored, "escowner");
  if (started) {
    EXPECT_TRUE(DrvEndDoc(&surface, 0));
  }
  device.Disable();
}

// A whole job: the user code the store holds for the job reaches the printer in the job header,
// in place of the one an escape set before the document.
TEST_F(GrJobCodeTest, TheJobHeaderCarriesTheStoresUserCode) {
  FakeJobCodeControl* control = Install();
  ASSERT_NE(control, nullptr);
  Put(control, 1, u"4711");  // user codes are digits
  ASSERT_FALSE(InstallFakeCompanion(machine_, "wenx_output_library", kGrDriverDirectory, u"TV52C424.DLL").empty());
  machine_.WriteFile("C/Out/.keep", "");
  DOC_INFO_1W doc{const_cast<LPWSTR>(u"Coded"), const_cast<LPWSTR>(u"C:\\Out\\coded.prn"), nullptr};
  const DWORD job = StartDocPrinterW(printer_, 1, reinterpret_cast<LPBYTE>(&doc));
  ASSERT_NE(job, 0u);
  GrDevice device;
  ASSERT_TRUE(device.Enable(printer_));
  SURFOBJ surface{};
  surface.dhpdev = reinterpret_cast<DHPDEV>(device.pdev);
  const char code[] = "ESC1";
  ASSERT_EQ(DrvEscape(&surface, 111, sizeof(code), const_cast<char*>(code), 0, nullptr), 1u);
  ASSERT_TRUE(DrvStartDoc(&surface, const_cast<LPWSTR>(u"Coded"), job));
  ASSERT_TRUE(DrvStartPage(&surface));
  ASSERT_TRUE(DrvSendPage(&surface));
  ASSERT_TRUE(DrvEndDoc(&surface, 0));
  device.Disable();
  ASSERT_TRUE(EndDocPrinter(printer_));

  const std::string path = machine_.root() + "/C/Out/coded.prn";
  const std::string command = std::string(WENX_BINARY_DIR) + "/bin/wenxdump --check " + path + " >/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  WsStream stream;
  std::string error;
  ASSERT_EQ(WsReadStreamFile(path.c_str(), &stream, &error), 1) << error;
  std::string header;
  for (const WsRecord& r : stream.records) {
    if (r.type != kWsJobHeader) continue;
    const auto payload = stream.Payload(r);
    header.assign(payload.begin(), payload.end());
    break;
  }
  EXPECT_NE(header.find("@PJL SET JOBUSERCODE = \"4711\""), std::string::npos) << header;
  EXPECT_EQ(header.find("ESC1"), std::string::npos) << header;
}

TEST_F(GrJobCodeTest, AuthenticationCharacterCheck) {
  struct Case {
    const char* text;
    DWORD item;
    BOOL valid;
  };
  const Case cases[] = {{"", 9, TRUE},       {"alice", 9, TRUE},  {"a\"b", 9, FALSE}, {"a:b", 9, FALSE},
                        {"a:b", 10, TRUE},   {"a\"b", 10, TRUE},  {"a\x7f", 10, FALSE}, {"\xe9", 10, FALSE},
                        {"\xe9", 9, FALSE},  {"tab\t", 10, FALSE}};
  for (const Case& c : cases) EXPECT_EQ(GrIsValidAuthText(c.text, c.item), c.valid) << c.text << " " << c.item;
}

}  // namespace
