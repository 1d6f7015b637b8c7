// SIDs, ACLs, descriptors, tokens and AccessCheck, including the administrator test as a driver
// performs it, and descriptors from their string form.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "temp_machine.h"
#include "winplat/host.h"
#include <windows.h>
#include <winspool.h>

namespace {

using winplat_testing::TempMachine;

// Checks the access-control calls of the platform layer, first as one complete administrator test,
// then token, ACL, descriptor and string parsing separately. Where group membership matters, the
// machine's "administrator" setting is written before a token is taken, because the outcome
// follows from both. Tokens come from ThreadToken or are opened directly, descriptors come from
// FromString or are built by hand, and the two meet in AccessCheck. That call reports twice: its
// return value says whether the check could be made, and its status output holds the verdict. The
// mapping here is shared by the access checks, so generic all becomes mask 3.
GENERIC_MAPPING kMapping{1, 2, 0, 3};  // read, write, execute, all

// The administrator test of the settings library: impersonate, take the thread token (or the
// process token), build a descriptor that lets BUILTIN\Administrators have mask 3, and check for 1.
bool IsAdministrator() {
  // Impersonation gives the thread an impersonation token, the only kind AccessCheck takes. The
  // result is kept so that the end reverts only what was begun here.
  bool impersonated = ImpersonateSelf(SecurityImpersonation) != FALSE;
  HANDLE token = nullptr;
  // TRUE opens the token with the process's own rights rather than those of the identity being
  // impersonated.
  if (!OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token)) {
    // Only "no token" leads to the process token. After any other error the handle stays null, the
    // block below is skipped and the answer is false.
    if (GetLastError() != ERROR_NO_TOKEN || !OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) token = nullptr;
  }
  SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
  PSID admins = nullptr;
  PACL acl = nullptr;
  BOOL status = FALSE;
  // Left uninitialised until the chain below fills it. It is an absolute descriptor, so it keeps
  // pointers to the SID and the ACL, and both must live until AccessCheck has returned.
  SECURITY_DESCRIPTOR sd;
  if (token && AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0, &admins)) {
    // ACCESS_ALLOWED_ACE already contains the first DWORD of the SID as SidStart, so that DWORD is
    // taken off again: 8 + 12 + 16 - 4 = 32 bytes for one entry.
    DWORD aclLen = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(admins) - sizeof(DWORD);
    acl = static_cast<PACL>(LocalAlloc(LPTR, aclLen));
    PRIVILEGE_SET ps;
    DWORD psLen = sizeof ps, granted = 0;
    // Each step runs only if the one before it succeeded. Owner and group are set because
    // AccessCheck refuses a descriptor without them. Only the last term is negated, so the body
    // runs when AccessCheck itself fails; if an earlier step fails, status simply keeps its
    // initial FALSE.
    if (acl && InitializeAcl(acl, aclLen, ACL_REVISION) && AddAccessAllowedAce(acl, ACL_REVISION, 3, admins) &&
        InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION) && SetSecurityDescriptorDacl(&sd, TRUE, acl, FALSE) &&
        SetSecurityDescriptorOwner(&sd, admins, FALSE) && SetSecurityDescriptorGroup(&sd, admins, FALSE) &&
        IsValidSecurityDescriptor(&sd) && !AccessCheck(&sd, token, 1, &kMapping, &ps, &psLen, &granted, &status)) {
      status = FALSE;
    }
  }
  // LocalFree accepts null, so this line needs no guard, unlike the releases after it. The
  // descriptor's pointers dangle from here on, and it is not used again.
  LocalFree(acl);
  if (admins) FreeSid(admins);
  if (token) CloseHandle(token);
  // Without this the thread would go on impersonating after the function returns, and the caller's
  // later token checks would see it.
  if (impersonated) RevertToSelf();
  return status != FALSE;
}

TEST(Administrator, FollowsTheMachineSetting) {
  struct {
    const char* setting;  // null: not set
    bool admin;
  } cases[] = {{nullptr, true}, {"1", true}, {"0", false}, {"2", false}};
  for (const auto& c : cases) {
    // A new machine for each row keeps the setting of one row out of the next, which the unset row
    // depends on.
    TempMachine m;
    if (c.setting) WinplatSetMachineSetting("administrator", c.setting);
    EXPECT_EQ(IsAdministrator(), c.admin) << (c.setting ? c.setting : "unset");
    HANDLE t = nullptr;
    EXPECT_FALSE(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &t));  // reverted
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_TOKEN));
  }
}

// A thread token for the checks below; closed by the caller.
HANDLE ThreadToken(DWORD access = TOKEN_QUERY) {
  // Stays null if impersonating or opening fails, so a caller can test the result.
  HANDLE t = nullptr;
  ImpersonateSelf(SecurityImpersonation);
  OpenThreadToken(GetCurrentThread(), access, TRUE, &t);
  // Reverting takes the token off the thread, but the open handle still refers to the token
  // object. Callers therefore run unimpersonated while they pass it to AccessCheck.
  RevertToSelf();
  return t;
}

// Parses a string that is expected to be valid. The caller owns the block and releases it with
// LocalFree; null comes back after a failure.
PSECURITY_DESCRIPTOR FromString(const char16_t* s) {
  PSECURITY_DESCRIPTOR sd = nullptr;
  // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that returns
  // a value. Callers that can't go on with null must assert for themselves.
  EXPECT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(s, SDDL_REVISION_1, &sd, nullptr))
      << "error " << GetLastError();
  return sd;
}

// One row of the DACL walk: a descriptor, who asks, what is asked for and the expected verdict.
struct CheckCase {
  const char16_t* sddl;
  bool admin;
  DWORD desired;
  bool allowed;
  // Refused rows hold 0 here, and that is compared too, since a refusal must grant nothing.
  DWORD granted;  // when allowed
};

TEST(AccessCheck, WalksTheDacl) {
  // Entries are taken in order until every wanted bit is allowed or one of them is denied. For
  // desired 3, an entry allowing 1 leaves 2 outstanding and the next entry supplies it. With a
  // denial of 1 in front, desired 1 fails at once, while desired 2 passes because the denied bit
  // was not asked for. MAXIMUM_ALLOWED asks for no particular bits and returns what the entries
  // give, here 5.
  const CheckCase cases[] = {
      {u"O:SYG:SYD:(A;;0x3;;;BA)", true, 1, true, 1},
      {u"O:SYG:SYD:(A;;0x3;;;BA)", false, 1, false, 0},
      {u"O:SYG:SY", false, 0x1F, true, 0x1F},                   // no DACL: everything
      {u"O:SYG:SYD:NO_ACCESS_CONTROL", false, 0x1F, true, 0x1F},  // null DACL: everything
      {u"O:SYG:SYD:", true, 1, false, 0},                        // empty DACL: nothing
      {u"O:SYG:SYD:(A;;0x100001;;;AU)", false, SYNCHRONIZE, true, SYNCHRONIZE},
      {u"O:SYG:SYD:(A;;0x100001;;;AU)", false, SYNCHRONIZE | 2, false, 0},  // mask must cover it all
      {u"O:SYG:SYD:(A;;0x1;;;WD)(A;;0x2;;;BU)", false, 3, true, 3},         // rights add up
      {u"O:SYG:SYD:(D;;0x1;;;WD)(A;;0x3;;;BU)", false, 1, false, 0},        // denied first
      {u"O:SYG:SYD:(D;;0x1;;;WD)(A;;0x3;;;BU)", false, 2, true, 2},
      {u"O:SYG:SYD:(A;;0x3;;;BU)(D;;0x1;;;WD)", false, 1, true, 1},  // allowed before the denial
      {u"O:SYG:SYD:(A;IO;0x3;;;WD)", false, 1, false, 0},           // inherit-only: not for the object
      {u"O:SYG:SYD:(A;;GA;;;WD)", false, 3, true, 3},               // generic rights are mapped
      {u"O:SYG:SYD:(A;;0x3;;;S-1-5-21-1-2-3-500)", true, 1, false, 0},  // a SID the token lacks
      {u"O:SYG:SYD:(A;;0x5;;;WD)", false, MAXIMUM_ALLOWED, true, 5},
      {u"O:BUG:SYD:", false, READ_CONTROL, true, READ_CONTROL},  // the owner may read the descriptor
  };
  TempMachine m;
  for (const auto& c : cases) {
    // The row's index comes from its address, so the loop variable has to be a reference; a copy
    // would not lie in the array.
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    // Written before the token is taken, so that the token of this row reflects it.
    WinplatSetMachineSetting("administrator", c.admin ? "1" : "0");
    HANDLE token = ThreadToken();
    ASSERT_NE(token, nullptr);
    PSECURITY_DESCRIPTOR sd = FromString(c.sddl);
    ASSERT_NE(sd, nullptr);
    PRIVILEGE_SET ps;
    // 0xDEAD here and 2 for status are values no row expects, so an output that AccessCheck leaves
    // unwritten shows up as a failure.
    DWORD psLen = sizeof ps, granted = 0xDEAD;
    BOOL status = 2;
    // Must return TRUE for refused rows as well: a refusal is a completed check, reported through
    // status and the last error.
    ASSERT_TRUE(AccessCheck(sd, token, c.desired, &kMapping, &ps, &psLen, &granted, &status));
    EXPECT_EQ(status != FALSE, c.allowed);
    EXPECT_EQ(granted, c.granted);
    if (!c.allowed) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
    // No row's access is granted through a privilege, so the returned set must be empty.
    EXPECT_EQ(ps.PrivilegeCount, 0u);
    LocalFree(sd);
    CloseHandle(token);
  }
}

TEST(AccessCheck, RefusesWhatItCannotCheck) {
  TempMachine m;
  HANDLE thread = ThreadToken();
  // This handle can be used for impersonation but lacks TOKEN_QUERY, which AccessCheck needs to
  // read the token.
  HANDLE noQuery = ThreadToken(TOKEN_IMPERSONATE);
  HANDLE process = nullptr;
  // A process token is a primary token, the wrong type for AccessCheck even with query rights.
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &process));
  PSECURITY_DESCRIPTOR full = FromString(u"O:BAG:BAD:(A;;0x3;;;BA)");
  // Has neither owner nor group. The DACL is the same as in the complete descriptor, so the
  // missing parts are what gets it refused.
  PSECURITY_DESCRIPTOR ownerless = FromString(u"D:(A;;0x3;;;BA)");
  // Each row spoils one argument of an otherwise acceptable call. GENERIC_READ fails because the
  // caller has to map generic bits in the desired mask beforehand; the mapping passed in serves
  // the masks of the entries.
  struct {
    PSECURITY_DESCRIPTOR sd;
    HANDLE token;
    DWORD desired;
    DWORD error;
  } cases[] = {
      {full, process, 1, static_cast<DWORD>(ERROR_NO_IMPERSONATION_TOKEN)},
      {full, noQuery, 1, static_cast<DWORD>(ERROR_ACCESS_DENIED)},
      {full, reinterpret_cast<HANDLE>(0x4242), 1, static_cast<DWORD>(ERROR_INVALID_HANDLE)},
      {full, thread, GENERIC_READ, static_cast<DWORD>(ERROR_GENERIC_NOT_MAPPED)},
      {ownerless, thread, 1, static_cast<DWORD>(ERROR_INVALID_SECURITY_DESCR)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    PRIVILEGE_SET ps;
    DWORD psLen = sizeof ps, granted = 0;
    BOOL status = FALSE;
    // Here the call itself returns FALSE, unlike a denial, where it returns TRUE with status
    // FALSE.
    EXPECT_FALSE(AccessCheck(c.sd, c.token, c.desired, &kMapping, &ps, &psLen, &granted, &status));
    EXPECT_EQ(GetLastError(), c.error);
  }
  PRIVILEGE_SET ps;
  // Too small for even an empty privilege set, whose count and control fields take 4 + 4 = 8
  // bytes. The call must fail and write that needed size back.
  DWORD psLen = 4, granted = 0;
  BOOL status = FALSE;
  EXPECT_FALSE(AccessCheck(full, thread, 1, &kMapping, &ps, &psLen, &granted, &status));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(psLen, 8u);
  LocalFree(full);
  LocalFree(ownerless);
  for (HANDLE h : {thread, noQuery, process}) CloseHandle(h);
}

TEST(Tokens, OnlyTheCurrentProcessAndAnImpersonatingThread) {
  // A non-null start value shows that the failing call clears the output.
  HANDLE t = reinterpret_cast<HANDLE>(1);
  EXPECT_FALSE(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &t));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_TOKEN));
  EXPECT_EQ(t, nullptr);
  EXPECT_FALSE(OpenProcessToken(reinterpret_cast<HANDLE>(0x1234), TOKEN_QUERY, &t));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  ASSERT_TRUE(ImpersonateSelf(SecurityImpersonation));
  // Impersonation belongs to the thread that asked for it.
  std::thread other([] {
    HANDLE o = nullptr;
    // The new thread finds no token although its creator is impersonating at that moment.
    EXPECT_FALSE(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &o));
  });
  // Joined before the next check, which shows that the first thread still has its token.
  other.join();
  EXPECT_TRUE(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &t));
  EXPECT_TRUE(CloseHandle(t));
  // Other tests may run on this same thread and expect it to have no token.
  RevertToSelf();
}

TEST(Tokens, MembershipFollowsTheMachineSetting) {
  TempMachine m;
  SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY, world = SECURITY_WORLD_SID_AUTHORITY;
  PSID admins = nullptr, everyone = nullptr;
  // 32 and 544 are the values of SECURITY_BUILTIN_DOMAIN_RID and DOMAIN_ALIAS_RID_ADMINS, which
  // gives S-1-5-32-544.
  ASSERT_TRUE(AllocateAndInitializeSid(&nt, 2, 32, 544, 0, 0, 0, 0, 0, 0, &admins));
  ASSERT_TRUE(AllocateAndInitializeSid(&world, 1, 0, 0, 0, 0, 0, 0, 0, 0, &everyone));
  for (const char* setting : {"1", "0"}) {
    WinplatSetMachineSetting("administrator", setting);
    // Neither TRUE nor FALSE, so a call that succeeds without writing its answer is noticed.
    BOOL member = 2;
    // A null token stands for the calling thread's effective identity.
    ASSERT_TRUE(CheckTokenMembership(nullptr, admins, &member));
    EXPECT_EQ(member, setting[0] == '1' ? TRUE : FALSE);
    // The control: Everyone must stay a member under both settings, so the setting changes
    // administrator membership alone.
    ASSERT_TRUE(CheckTokenMembership(nullptr, everyone, &member));
    EXPECT_TRUE(member);
  }
  // FreeSid returns null on success.
  EXPECT_EQ(FreeSid(admins), nullptr);
  EXPECT_EQ(FreeSid(everyone), nullptr);
}

// Every place that grants by administrator asks the same question of the calling thread's
// effective token: token membership, machine-hive writes and the spooler's administrator calls.
TEST(Tokens, EveryAdministratorCheckFollowsTheEffectiveToken) {
  enum Client { kNone, kUser, kAdmin };
  struct Case {
    const char* setting;
    Client client;
    bool admin;
  } cases[] = {
      {"1", kNone, true}, {"0", kNone, false}, {"2", kNone, false},  // anything but 1 is no
      {"1", kUser, false}, {"0", kAdmin, true}, {"2", kAdmin, true},
  };
  SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
  PSID admins = nullptr;
  ASSERT_TRUE(AllocateAndInitializeSid(&nt, 2, 32, 544, 0, 0, 0, 0, 0, 0, &admins));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "setting " << c.setting << " client " << c.client);
    TempMachine m;
    WinplatSetMachineSetting("administrator", c.setting);
    // Without a client the process identity counts and the setting decides. A client token brings
    // its own answer, which wins in both directions: setting 1 with a plain user is refused,
    // setting 0 with an administrator is allowed.
    HANDLE client = c.client == kNone ? nullptr : WinplatCreateClientToken(c.client == kAdmin);
    if (client) {
      ASSERT_TRUE(ImpersonateLoggedOnUser(client));
    }
    BOOL member = 2;
    ASSERT_TRUE(CheckTokenMembership(nullptr, admins, &member));
    EXPECT_EQ(member, c.admin ? TRUE : FALSE);

    HKEY key = nullptr;
    // The key handle is written only on success, hence the null start value and the test before
    // closing.
    LONG rc = RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Probe", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
    EXPECT_EQ(rc, c.admin ? ERROR_SUCCESS : ERROR_ACCESS_DENIED);
    if (key) RegCloseKey(key);

    // A printer for a driver that is not installed: an administrator gets that far.
    std::u16string name = u"Probe", port = u"LPT1:", driver = u"No Such Driver";
    PRINTER_INFO_2W info{};
    info.pPrinterName = name.data();
    info.pPortName = port.data();
    info.pDriverName = driver.data();
    // Returns null for both kinds of caller, so only the last error on the next line tells them
    // apart.
    EXPECT_EQ(AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(c.admin ? ERROR_UNKNOWN_PRINTER_DRIVER : ERROR_ACCESS_DENIED));
    // Must happen in each round, or the next row would start with this row's client still on the
    // thread.
    RevertToSelf();
    if (client) CloseHandle(client);
  }
  FreeSid(admins);
}

TEST(Tokens, ThreadTokensAreSetOnlyFromImpersonationTokensWithTheRight) {
  HANDLE process = nullptr;
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_ALL_ACCESS, &process));
  // The handle has all access rights, so the refusal comes from the token's type and not from a
  // missing right.
  EXPECT_FALSE(SetThreadToken(nullptr, process));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_TOKEN_TYPE));
  EXPECT_TRUE(ImpersonateLoggedOnUser(process));  // a primary token is duplicated
  EXPECT_TRUE(RevertToSelf());
  HANDLE client = WinplatCreateClientToken(FALSE);
  HANDLE weak = nullptr;
  // A null thread pointer means the calling thread.
  ASSERT_TRUE(SetThreadToken(nullptr, client));
  // Has to be opened while the client token is on the thread. It refers to the same token as the
  // client handle but carries only TOKEN_QUERY.
  ASSERT_TRUE(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &weak));
  EXPECT_TRUE(SetThreadToken(nullptr, nullptr));  // stops impersonating
  HANDLE none = nullptr;
  EXPECT_FALSE(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &none));
  EXPECT_FALSE(SetThreadToken(nullptr, weak));  // no TOKEN_IMPERSONATE on this handle
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  HANDLE other = reinterpret_cast<HANDLE>(0x1234);
  // The client token is acceptable, as shown above, so the error must come from the thread handle.
  EXPECT_FALSE(SetThreadToken(&other, client));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  for (HANDLE h : {process, client, weak}) CloseHandle(h);
}

TEST(Acl, EntriesMustFitTheSpaceGiven) {
  SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
  PSID sid = nullptr;
  ASSERT_TRUE(AllocateAndInitializeSid(&nt, 2, 32, 544, 0, 0, 0, 0, 0, 0, &sid));
  // 8 bytes of revision, count and authority, plus two sub-authorities of 4 bytes each.
  EXPECT_EQ(GetLengthSid(sid), 16u);
  // ACLs and their entries consist of DWORD-aligned fields, which a plain byte array would not
  // guarantee.
  alignas(4) BYTE buf[64];
  auto* acl = reinterpret_cast<PACL>(buf);
  // 4 bytes can't hold even the 8-byte ACL header.
  EXPECT_FALSE(InitializeAcl(acl, 4, ACL_REVISION));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  // Header 8, entry header and mask 8, SID 16, so 32 in all. The buffer has 64 bytes, which shows
  // that the stated size sets the limit and not the memory behind it.
  ASSERT_TRUE(InitializeAcl(acl, 8 + 8 + 16, ACL_REVISION));  // room for exactly one entry
  EXPECT_TRUE(AddAccessAllowedAce(acl, ACL_REVISION, 3, sid));
  EXPECT_FALSE(AddAccessDeniedAce(acl, ACL_REVISION, 1, sid));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALLOTTED_SPACE_EXCEEDED));
  // The failed addition must not have been counted.
  EXPECT_EQ(acl->AceCount, 1);
  EXPECT_TRUE(IsValidAcl(acl));
  void* ace = nullptr;
  ASSERT_TRUE(GetAce(acl, 0, &ace));
  EXPECT_EQ(static_cast<ACCESS_ALLOWED_ACE*>(ace)->Mask, 3u);
  // SidStart is the first DWORD of a SID stored in place, so its address serves as a PSID.
  EXPECT_TRUE(EqualSid(&static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart, sid));
  acl->AceCount = 3;  // claims entries it does not hold
  EXPECT_FALSE(IsValidAcl(acl));
  FreeSid(sid);
}

TEST(Descriptor, AbsoluteAndSelfRelativeForms) {
  SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
  PSID sid = nullptr;
  ASSERT_TRUE(AllocateAndInitializeSid(&nt, 1, SECURITY_AUTHENTICATED_USER_RID, 0, 0, 0, 0, 0, 0, 0, &sid));
  SECURITY_DESCRIPTOR abs;
  EXPECT_FALSE(InitializeSecurityDescriptor(&abs, 2));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_UNKNOWN_REVISION));
  ASSERT_TRUE(InitializeSecurityDescriptor(&abs, SECURITY_DESCRIPTOR_REVISION));
  ASSERT_TRUE(SetSecurityDescriptorOwner(&abs, sid, FALSE));
  ASSERT_TRUE(SetSecurityDescriptorDacl(&abs, TRUE, nullptr, FALSE));  // present but null
  DWORD len = 0;
  // The sizing call: with no buffer it fails but writes the length needed.
  EXPECT_FALSE(MakeSelfRelativeSD(&abs, nullptr, &len));
  EXPECT_EQ(len, GetSecurityDescriptorLength(&abs));
  std::vector<BYTE> rel(len);
  ASSERT_TRUE(MakeSelfRelativeSD(&abs, rel.data(), &len));
  EXPECT_TRUE(IsValidSecurityDescriptor(rel.data()));
  PSID owner = nullptr;
  BOOL defaulted = TRUE, present = FALSE;
  // Starts non-null, so the null expected below must have been written by the call. Together with
  // the present flag it keeps a null DACL distinct from an absent one.
  PACL dacl = reinterpret_cast<PACL>(1);
  ASSERT_TRUE(GetSecurityDescriptorOwner(rel.data(), &owner, &defaulted));
  EXPECT_TRUE(EqualSid(owner, sid));
  EXPECT_NE(owner, sid);  // inside the block
  ASSERT_TRUE(GetSecurityDescriptorDacl(rel.data(), &present, &dacl, &defaulted));
  EXPECT_TRUE(present);
  EXPECT_EQ(dacl, nullptr);
  // The setters store pointers, while a self-relative block holds offsets to data inside itself.
  EXPECT_FALSE(SetSecurityDescriptorDacl(rel.data(), FALSE, nullptr, FALSE));  // self-relative is fixed
  FreeSid(sid);
}

struct SddlCase {
  const char16_t* text;
  int aces;          // -1: no DACL, -2: null DACL
  DWORD firstMask;   // of the first entry
  BYTE firstType;
  BYTE firstFlags;
  // Control bits that must be set; others may be set too, as SE_SELF_RELATIVE always is here.
  WORD extraControl;
};

TEST(DescriptorString, ParsesTheSupportedForms) {
  // Letters and numbers must end in the same masks: 1048577 is 0x100001, and KRKW joins 0x20019
  // and 0x20006 to 0x2001F. "D:" alone yields a DACL with no entries, which is neither an absent
  // nor a null one.
  const SddlCase cases[] = {
      {u"D:(A;;0x100001;;;AU)", 1, 0x100001, ACCESS_ALLOWED_ACE_TYPE, 0, 0},
      {u"O:BAG:SYD:P(D;OICI;GA;;;AN)(A;;FR;;;WD)", 2, GENERIC_ALL, ACCESS_DENIED_ACE_TYPE,
       OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE, SE_DACL_PROTECTED},
      {u"D:AI(A;ID;KRKW;;;S-1-5-32-545)", 1, 0x20019 | 0x20006, ACCESS_ALLOWED_ACE_TYPE, INHERITED_ACE, SE_DACL_AUTO_INHERITED},
      {u"D:(A;;1048577;;;BU)", 1, 0x100001, ACCESS_ALLOWED_ACE_TYPE, 0, 0},
      {u"D:", 0, 0, 0, 0, 0},
      {u"D:NO_ACCESS_CONTROL", -2, 0, 0, 0, 0},
      {u"O:S-1-5-21-10-20-30-1000", -1, 0, 0, 0, 0},
      {u"", -1, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    PSECURITY_DESCRIPTOR sd = nullptr;
    ULONG size = 0;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(c.text, SDDL_REVISION_1, &sd, &size));
    EXPECT_TRUE(IsValidSecurityDescriptor(sd));
    EXPECT_EQ(size, GetSecurityDescriptorLength(sd));
    EXPECT_EQ(LocalSize(sd), size);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD rev = 0;
    ASSERT_TRUE(GetSecurityDescriptorControl(sd, &control, &rev));
    EXPECT_TRUE(control & SE_SELF_RELATIVE);
    EXPECT_EQ(control & c.extraControl, c.extraControl);
    BOOL present = FALSE, defaulted = FALSE;
    PACL dacl = nullptr;
    ASSERT_TRUE(GetSecurityDescriptorDacl(sd, &present, &dacl, &defaulted));
    // Only -1 means absent, while the pointer on the next line is null for both -1 and -2.
    EXPECT_EQ(present != FALSE, c.aces != -1);
    EXPECT_EQ(dacl == nullptr, c.aces < 0);
    if (c.aces >= 0) {
      ASSERT_NE(dacl, nullptr);
      EXPECT_EQ(dacl->AceCount, c.aces);
    }
    if (c.aces > 0) {
      void* ace = nullptr;
      ASSERT_TRUE(GetAce(dacl, 0, &ace));
      // Denied entries have the same layout as allowed ones, so one cast serves both types.
      auto* a = static_cast<ACCESS_ALLOWED_ACE*>(ace);
      EXPECT_EQ(a->Mask, c.firstMask);
      EXPECT_EQ(a->Header.AceType, c.firstType);
      EXPECT_EQ(a->Header.AceFlags, c.firstFlags);
    }
    EXPECT_EQ(LocalFree(sd), nullptr);
    EXPECT_EQ(LocalFree(sd), sd);  // freed once only
  }
}

TEST(DescriptorString, AliasesNameTheWellKnownSids) {
  PSECURITY_DESCRIPTOR sd = FromString(u"O:BAG:AU");
  SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
  PSID admins = nullptr, authUsers = nullptr, owner = nullptr, group = nullptr;
  AllocateAndInitializeSid(&nt, 2, 32, 544, 0, 0, 0, 0, 0, 0, &admins);
  AllocateAndInitializeSid(&nt, 1, 11, 0, 0, 0, 0, 0, 0, 0, &authUsers);
  BOOL d;
  // Owner and group point into the descriptor, so it is released only after the comparisons.
  ASSERT_TRUE(GetSecurityDescriptorOwner(sd, &owner, &d));
  ASSERT_TRUE(GetSecurityDescriptorGroup(sd, &group, &d));
  EXPECT_TRUE(EqualSid(owner, admins));
  EXPECT_TRUE(EqualSid(group, authUsers));
  FreeSid(admins);
  FreeSid(authUsers);
  LocalFree(sd);
}

TEST(DescriptorString, RefusesWhatItDoesNotKnow) {
  // Some rows sit just past a limit: 0x100000000 needs 33 bits, and the last SID has 16
  // sub-authorities where 15 is the maximum. "O:BAO:BA" names the owner twice.
  struct {
    const char16_t* text;
    DWORD error;
  } cases[] = {
      {u"D:(A;;0x1;;;XX)", static_cast<DWORD>(ERROR_NONE_MAPPED)},
      {u"S:(AU;SA;FA;;;WD)", static_cast<DWORD>(ERROR_NOT_SUPPORTED)},
      {u"D:(OA;;0x1;bf967aba-0de6-11d0-a285-00aa003049e2;;WD)", static_cast<DWORD>(ERROR_NOT_SUPPORTED)},
      {u"D:(A;;0x1;;WD)", static_cast<DWORD>(ERROR_INVALID_PARAMETER)},  // five fields
      {u"D:(A;;ZZ;;;WD)", static_cast<DWORD>(ERROR_INVALID_PARAMETER)},
      {u"D:(A;;0x100000000;;;WD)", static_cast<DWORD>(ERROR_INVALID_PARAMETER)},
      {u"D:(A;XY;0x1;;;WD)", static_cast<DWORD>(ERROR_INVALID_PARAMETER)},
      {u"D:(Q;;0x1;;;WD)", static_cast<DWORD>(ERROR_INVALID_PARAMETER)},
      {u"D:(A;;0x1;;;WD", static_cast<DWORD>(ERROR_INVALID_PARAMETER)},
      {u"D:NO_ACCESS_CONTROL(A;;0x1;;;WD)", static_cast<DWORD>(ERROR_INVALID_PARAMETER)},
      {u"O:BAO:BA", static_cast<DWORD>(ERROR_INVALID_PARAMETER)},
      {u"X", static_cast<DWORD>(ERROR_INVALID_PARAMETER)},
      {u"O:S-1-5-0x20", static_cast<DWORD>(ERROR_INVALID_SID)},
      {u"O:S-2-5-32", static_cast<DWORD>(ERROR_INVALID_SID)},
      {u"O:S-1-5-1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16", static_cast<DWORD>(ERROR_INVALID_SID)},
  };
  for (const auto& c : cases) {
    // A failed conversion must reset the output to null, so that a caller can't free a stale
    // pointer.
    PSECURITY_DESCRIPTOR sd = reinterpret_cast<PSECURITY_DESCRIPTOR>(1);
    EXPECT_FALSE(ConvertStringSecurityDescriptorToSecurityDescriptorW(c.text, SDDL_REVISION_1, &sd, nullptr));
    // The texts are plain ASCII, so narrowing each character for the message loses nothing.
    EXPECT_EQ(GetLastError(), c.error) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    EXPECT_EQ(sd, nullptr);
  }
  PSECURITY_DESCRIPTOR sd = nullptr;
  EXPECT_FALSE(ConvertStringSecurityDescriptorToSecurityDescriptorW(u"D:", 2, &sd, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_UNKNOWN_REVISION));
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA("D:(A;;0x100001;;;AU)", SDDL_REVISION_1, &sd, nullptr));
  LocalFree(sd);
}

}  // namespace
