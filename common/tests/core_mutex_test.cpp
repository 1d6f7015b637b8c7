// The machine-wide settings mutex: what its descriptor grants, contention with a second process,
// and contexts that must not take it.
#include "core/system_services.h"
#include "core_test_support.h"
#include "process_test_support.h"
#include "winplat/host.h"

namespace {

TEST(SettingsMutex, DescriptorLetsUsersOnlyWaitAndRelease) {
  winplat_testing::TempMachine machine;
  ASSERT_TRUE(WinplatSetMachineSetting("administrator", "0"));
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_EQ(CfgBuildSettingsMutexDescriptor(&descriptor), 1u);
  BOOL present = FALSE, defaulted = FALSE;
  PACL dacl = nullptr;
  ASSERT_TRUE(GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted));
  EXPECT_TRUE(present);
  ASSERT_NE(dacl, nullptr);  // never a null DACL, which would let anyone do anything

  // The check runs against a descriptor with owner and group, as AccessCheck requires.
  SECURITY_DESCRIPTOR absolute;
  ASSERT_TRUE(InitializeSecurityDescriptor(&absolute, SECURITY_DESCRIPTOR_REVISION));
  ASSERT_TRUE(SetSecurityDescriptorDacl(&absolute, TRUE, dacl, FALSE));
  SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
  PSID system = nullptr;
  ASSERT_TRUE(AllocateAndInitializeSid(&nt, 1, SECURITY_LOCAL_SYSTEM_RID, 0, 0, 0, 0, 0, 0, 0, &system));
  SetSecurityDescriptorOwner(&absolute, system, FALSE);
  SetSecurityDescriptorGroup(&absolute, system, FALSE);
  ASSERT_TRUE(ImpersonateSelf(SecurityImpersonation));
  HANDLE token = nullptr;
  ASSERT_TRUE(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token));
  GENERIC_MAPPING mapping = {SYNCHRONIZE, MUTEX_MODIFY_STATE, SYNCHRONIZE, MUTEX_ALL_ACCESS};
  struct Case {
    DWORD access;
    BOOL granted;
  } cases[] = {{SYNCHRONIZE, TRUE}, {SYNCHRONIZE | MUTEX_MODIFY_STATE, TRUE}, {WRITE_DAC, FALSE},
               {WRITE_OWNER, FALSE}, {DELETE, FALSE}};
  for (const Case& c : cases) {
    BYTE privileges[64];
    DWORD size = sizeof(privileges), granted = 0;
    BOOL status = FALSE;
    ASSERT_TRUE(AccessCheck(&absolute, token, c.access, &mapping, reinterpret_cast<PPRIVILEGE_SET>(privileges), &size,
                            &granted, &status));
    EXPECT_EQ(status, c.granted) << std::hex << c.access;
  }
  CloseHandle(token);
  RevertToSelf();
  FreeSid(system);
  LocalFree(descriptor);
}

// With the descriptor enforced, a client who is no administrator still gets the mutex to wait for
// and release, and nothing more.
TEST(SettingsMutex, ClientWithoutAdministratorRightsCanStillTakeIt) {
  winplat_testing::TempMachine machine;
  ASSERT_TRUE(WinplatSetMachineSetting("administrator", "1"));
  HANDLE created = CfgCreateSettingsMutex();
  ASSERT_NE(created, nullptr);
  HANDLE client = WinplatCreateClientToken(FALSE);
  ASSERT_TRUE(SetThreadToken(nullptr, client));
  HANDLE mutex = CfgCreateSettingsMutex();
  ASSERT_NE(mutex, nullptr);
  EXPECT_EQ(WaitForSingleObject(mutex, 0), DWORD(WAIT_OBJECT_0));
  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_EQ(OpenMutexW(WRITE_DAC, FALSE, WENX_SETTINGS_MUTEX_NAME), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  RevertToSelf();
  CloseHandle(mutex);
  CloseHandle(client);
  CloseHandle(created);
}

TEST(SettingsMutex, SecondProcessWaitsForTheHolder) {
  winplat_testing::TempMachine machine;
  CfgInitLocks();
  Pipe toChild, toParent;
  pid_t pid = fork();
  if (pid == 0) {
    // Child: take the lock, report, hold it until told, then release.
    CfgLockSettingsMutex(nullptr);
    toParent.Send('L');
    if (toChild.Receive() != 'R') _exit(2);
    CfgUnlockSettingsMutex(nullptr);
    toParent.Send('U');
    if (toChild.Receive() != 'E') _exit(3);
    CfgFreeLocks();
    _exit(0);
  }
  ASSERT_EQ(toParent.Receive(), 'L');
  HANDLE mutex = CfgCreateSettingsMutex();
  ASSERT_NE(mutex, nullptr);
  EXPECT_EQ(WaitForSingleObject(mutex, 50), DWORD(WAIT_TIMEOUT));
  toChild.Send('R');
  ASSERT_EQ(toParent.Receive(), 'U');
  CfgLockSettingsMutex(nullptr);  // free now: taken without waiting for ever
  EXPECT_EQ(WaitForSingleObject(mutex, 0), DWORD(WAIT_OBJECT_0));  // recursive for its owner
  ReleaseMutex(mutex);
  CfgUnlockSettingsMutex(nullptr);
  toChild.Send('E');
  EXPECT_EQ(ExitCode(pid), 0);
  CloseHandle(mutex);
  CfgFreeLocks();
}

// A holder in another process that does not let go makes the lock give up after the wait and say
// so; one that ends while holding it hands the mutex over as abandoned, which counts as held.
TEST(SettingsMutex, LockWaitsBoundedAndReportsWhetherItHolds) {
  winplat_testing::TempMachine machine;
  CfgInitLocks();
  const DWORD previousWait = CfgSetSettingsMutexWait(100);
  Pipe toChild, toParent;
  pid_t pid = fork();
  if (pid == 0) {
    if (!CfgLockSettingsMutex(nullptr)) _exit(2);
    toParent.Send('L');
    if (toChild.Receive() != 'Q') _exit(3);
    _exit(0);  // ends holding it
  }
  ASSERT_EQ(toParent.Receive(), 'L');
  SetLastError(0);
  EXPECT_EQ(CfgLockSettingsMutex(nullptr), 0u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_TIMEOUT));
  toChild.Send('Q');
  EXPECT_EQ(ExitCode(pid), 0);
  EXPECT_EQ(CfgLockSettingsMutex(nullptr), 1u);
  // Held now: another process cannot take it.
  pid = fork();
  if (pid == 0) {
    CfgInitLocks();  // a process of its own: the parent's handle is not this one's
    _exit(CfgLockSettingsMutex(nullptr) == 0 && GetLastError() == ERROR_TIMEOUT ? 0 : 1);
  }
  EXPECT_EQ(ExitCode(pid), 0);
  CfgUnlockSettingsMutex(nullptr);
  CfgSetSettingsMutexWait(previousWait);
  CfgFreeLocks();
}

class MutexContextTest : public CoreContextTest {};

TEST_F(MutexContextTest, ContextCreatedInsideTheLockDoesNotTakeItAgain) {
  Pipe toChild, toParent;
  pid_t pid = fork();
  if (pid == 0) {
    CfgLockSettingsMutex(nullptr);
    toParent.Send('L');
    toChild.Receive();
    CfgUnlockSettingsMutex(nullptr);
    _exit(0);
  }
  ASSERT_EQ(toParent.Receive(), 'L');
  // While another process holds the lock, a flag-0x100 context passes straight through; a hang here
  // would mean it waited.
  DriverContext* inside = CfgBuildContext(printer_, nullptr, nullptr, kContextNoMutex,
                                          kKindPjlOptions, 0, nullptr, nullptr);
  ASSERT_NE(inside, nullptr);
  alarm(10);
  EXPECT_EQ(CfgLockSettingsMutex(inside), 1u);
  CfgUnlockSettingsMutex(inside);
  alarm(0);
  toChild.Send('E');
  EXPECT_EQ(ExitCode(pid), 0);
  CfgDestroyContext(inside, kReleaseDestroy);
}

}  // namespace
