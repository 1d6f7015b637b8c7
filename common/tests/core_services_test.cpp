// System services: file mapping, version tests, allocation helpers and the administrator test.
#include <gtest/gtest.h>

#include <string>

#include "core/system_services.h"
#include "temp_machine.h"
#include "winplat/host.h"

namespace {

// The file is written as model.txt but opened as MODEL.txt, so the lookup must ignore case. A
// missing file, an empty one and a null path are refused with 0.
TEST(Services, MapFileReadOnly) {
  winplat_testing::TempMachine machine;
  machine.WriteFile("C/data/model.txt", "*Model: test\n");
  machine.WriteFile("C/data/empty.txt", "");
  void* view = nullptr;
  void* second = nullptr;
  DWORD size = 0;
  ASSERT_EQ(CfgMapFileReadOnly(u"C:\\data\\MODEL.txt", &view, &second, &size), 1u);
  // Both out parameters receive the same address, so one UnmapViewOfFile call releases the
  // mapping.
  EXPECT_EQ(view, second);
  EXPECT_EQ(size, 13u);
  // The size counts no terminator, so the string needs an explicit length: 12 characters and the
  // newline make 13.
  EXPECT_EQ(std::string(static_cast<const char*>(view), size), "*Model: test\n");
  EXPECT_TRUE(UnmapViewOfFile(view));
  EXPECT_EQ(CfgMapFileReadOnly(u"C:\\data\\missing.txt", &view, &second, &size), 0u);
  EXPECT_EQ(CfgMapFileReadOnly(u"C:\\data\\empty.txt", &view, &second, nullptr), 0u);  // nothing to map
  EXPECT_EQ(CfgMapFileReadOnly(nullptr, &view, &second, nullptr), 0u);
}

TEST(Services, VersionTests) {
  winplat_testing::TempMachine machine;
  // Under version 5.2 the product type decides: 3 counts as the server, 1 does not. Type 3 under
  // 5.1 is still refused, so the version matters too.
  struct Case {
    const char* version;
    const char* productType;
    BOOL vista, server2003OrVista;
  } cases[] = {
      {"10.0.19045", "1", TRUE, TRUE},
      {"6.0.6000", "1", TRUE, TRUE},
      {"5.2.3790", "3", FALSE, TRUE},
      {"5.2.3790", "1", FALSE, FALSE},
      {"5.1.2600", "3", FALSE, FALSE},
  };
  // The machine settings change within one process, so an answer cached from the first row would
  // fail later ones.
  for (const Case& c : cases) {
    ASSERT_TRUE(WinplatSetMachineSetting("os_version", c.version));
    ASSERT_TRUE(WinplatSetMachineSetting("product_type", c.productType));
    EXPECT_EQ(CfgIsVistaOrLater(), c.vista) << c.version;
    EXPECT_EQ(CfgIsServer2003OrVistaLater(), c.server2003OrVista) << c.version << "/" << c.productType;
    EXPECT_FALSE(CfgIsWin9x()) << c.version;
  }
  OSVERSIONINFOW info;
  // The structure goes in uninitialised: the call must set the size member itself.
  ASSERT_TRUE(CfgGetOsVersion(&info));
  EXPECT_EQ(info.dwOSVersionInfoSize, sizeof(OSVERSIONINFOW));
  EXPECT_FALSE(CfgGetOsVersion(nullptr));
}

// Inside the print system the process is a service that may be an administrator while the thread
// serves a client that is not: the client's token decides, and its impersonation survives the test.
TEST(Services, AdministratorTestUsesTheCallersEffectiveToken) {
  winplat_testing::TempMachine machine;
  enum Client { kNone, kUser, kAdmin };
  struct Case {
    const char* processAdmin;
    Client client;
    BOOL expected;
  } cases[] = {
      {"1", kUser, FALSE}, {"0", kAdmin, TRUE}, {"1", kAdmin, TRUE},
      {"0", kUser, FALSE}, {"1", kNone, TRUE},  {"0", kNone, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "process " << c.processAdmin << " client " << c.client);
    ASSERT_TRUE(WinplatSetMachineSetting("administrator", c.processAdmin));
    HANDLE client = c.client == kNone ? nullptr : WinplatCreateClientToken(c.client == kAdmin);
    if (client != nullptr) {
      ASSERT_TRUE(SetThreadToken(nullptr, client));
    }
    EXPECT_EQ(CfgIsAdministrator(), c.expected);
    // The thread is exactly as it was: still the client, or still without a token.
    HANDLE token = nullptr;
    // OpenThreadToken fails when the thread has no token, the expected outcome for kNone, and the
    // token then stays null, which skips the membership check.
    EXPECT_EQ(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token), client != nullptr ? TRUE : FALSE);
    if (token != nullptr) {
      SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
      PSID admins = nullptr;
      ASSERT_TRUE(AllocateAndInitializeSid(&nt, 2, 32, 544, 0, 0, 0, 0, 0, 0, &admins));
      // Starts as neither TRUE nor FALSE, so a result left unwritten would fail the comparison.
      BOOL member = 2;
      EXPECT_TRUE(CheckTokenMembership(token, admins, &member));
      EXPECT_EQ(member, c.client == kAdmin ? TRUE : FALSE);
      FreeSid(admins);
      CloseHandle(token);
    }
    // Drops the impersonation before the next row; otherwise a kNone row would run under the
    // previous client's token.
    RevertToSelf();
    if (client != nullptr) CloseHandle(client);
  }
}

TEST(Services, AllocationHelpers) {
  winplat_testing::TempMachine machine;
  auto* block = static_cast<BYTE*>(CfgAllocZeroed(64));
  ASSERT_NE(block, nullptr);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(block[i], 0) << i;
  CfgFreeIfSet(block);
  CfgFreeIfSet(nullptr);
  WCHAR* copy = CfgDuplicateString(u"Desk");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::u16string(copy), u"Desk");
  CfgFreeIfSet(copy);
  EXPECT_EQ(CfgDuplicateString(nullptr), nullptr);
}

}  // namespace
