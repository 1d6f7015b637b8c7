// Access lists of files and folders: a folder made with a list like the work folder's, what its
// files and sub-folders inherit, and what an administrator and a plain user may open in it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "temp_machine.h"
#include <windows.h>
#include "winplat/host.h"
#include "security_checks.h"

namespace {

using winplat_testing::TempMachine;

const std::vector<BYTE> kAdmins = winplat_testing::TestSid(5, SECURITY_BUILTIN_DOMAIN_RID, 2, DOMAIN_ALIAS_RID_ADMINS);
const std::vector<BYTE> kUsers = winplat_testing::TestSid(5, SECURITY_BUILTIN_DOMAIN_RID, 2, DOMAIN_ALIAS_RID_USERS);
const std::vector<BYTE> kSystem = winplat_testing::TestSid(5, SECURITY_LOCAL_SYSTEM_RID);
const std::vector<BYTE> kCreatorOwner = winplat_testing::TestSid(3, SECURITY_CREATOR_OWNER_RID);
const std::vector<BYTE> kEveryone = winplat_testing::TestSid(1, SECURITY_WORLD_RID);

// The work folder's list: administrators and the system full control, the creator owner full
// control on what each user creates, users read and create, no entry for everyone.
struct WorkFolderDescriptor {
  BYTE acl[512];
  SECURITY_DESCRIPTOR sd;
  SECURITY_ATTRIBUTES sa;
  WorkFolderDescriptor() {
    constexpr BYTE kBoth = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
    auto* list = reinterpret_cast<PACL>(acl);
    EXPECT_TRUE(InitializeAcl(list, sizeof acl, ACL_REVISION));
    auto add = [&](BYTE flags, DWORD mask, const std::vector<BYTE>& sid) {
      EXPECT_TRUE(AddAccessAllowedAceEx(list, ACL_REVISION, flags, mask, const_cast<BYTE*>(sid.data())));
    };
    add(kBoth, FILE_ALL_ACCESS, kAdmins);
    add(kBoth, FILE_ALL_ACCESS, kSystem);
    add(kBoth | INHERIT_ONLY_ACE, FILE_ALL_ACCESS, kCreatorOwner);
    add(kBoth, FILE_GENERIC_READ | FILE_GENERIC_EXECUTE, kUsers);
    add(CONTAINER_INHERIT_ACE, FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY, kUsers);
    EXPECT_TRUE(InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION));
    EXPECT_TRUE(SetSecurityDescriptorDacl(&sd, TRUE, list, FALSE));
    sa = {sizeof sa, &sd, FALSE};
  }
};

// The allowed entries of a path: SID bytes, mask and flags.
struct Entry {
  std::vector<BYTE> sid;
  DWORD mask;
  BYTE flags;
};
std::vector<Entry> EntriesOf(const char16_t* path, std::vector<BYTE>* owner = nullptr) {
  DWORD needed = 0;
  EXPECT_FALSE(GetFileSecurityW(path, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, nullptr, 0, &needed));
  std::vector<BYTE> sd(needed);
  EXPECT_TRUE(GetFileSecurityW(path, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, sd.data(), needed, &needed));
  BOOL present = FALSE, defaulted = FALSE;
  PACL acl = nullptr;
  EXPECT_TRUE(GetSecurityDescriptorDacl(sd.data(), &present, &acl, &defaulted));
  PSID ownerSid = nullptr;
  if (owner != nullptr && GetSecurityDescriptorOwner(sd.data(), &ownerSid, &defaulted) && ownerSid != nullptr)
    owner->assign(static_cast<BYTE*>(ownerSid), static_cast<BYTE*>(ownerSid) + GetLengthSid(ownerSid));
  std::vector<Entry> entries;
  for (DWORD i = 0; present && acl != nullptr && i < acl->AceCount; ++i) {
    void* ace = nullptr;
    if (!GetAce(acl, i, &ace)) break;
    auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
    auto* sid = reinterpret_cast<BYTE*>(&allowed->SidStart);
    entries.push_back({std::vector<BYTE>(sid, sid + GetLengthSid(sid)), allowed->Mask, allowed->Header.AceFlags});
  }
  return entries;
}

bool Writes(const char16_t* path, DWORD disposition) {
  HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}
bool Reads(const char16_t* path) {
  HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

void ActAs(bool administrator) { WinplatSetMachineSetting("administrator", administrator ? "1" : "0"); }

TEST(FileSecurity, AWorkFolderListIsInheritedAndHeldAgainstAPlainUser) {
  TempMachine machine;
  WorkFolderDescriptor work;
  ActAs(true);
  ASSERT_TRUE(CreateDirectoryW(u"C:\\_wenx", &work.sa));
  std::vector<BYTE> owner;
  const std::vector<Entry> folder = EntriesOf(u"C:\\_wenx", &owner);
  EXPECT_EQ(owner, kAdmins);
  ASSERT_EQ(folder.size(), 5u);
  for (const Entry& e : folder) EXPECT_NE(e.sid, kEveryone);

  // An administrator's file: the creator owner entry becomes one for the administrators.
  ASSERT_TRUE(Writes(u"C:\\_wenx\\admin.qst", CREATE_NEW));
  const std::vector<Entry> adminFile = EntriesOf(u"C:\\_wenx\\admin.qst", &owner);
  EXPECT_EQ(owner, kAdmins);
  ASSERT_EQ(adminFile.size(), 4u);
  EXPECT_EQ(adminFile[2].sid, kAdmins);
  EXPECT_EQ(adminFile[2].flags, INHERITED_ACE);
  for (const Entry& e : adminFile) EXPECT_EQ(e.flags & (OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE), 0) << e.mask;

  ActAs(false);
  // A plain user reads the administrator's file but may not change it, and may not delete it.
  EXPECT_TRUE(Reads(u"C:\\_wenx\\admin.qst"));
  EXPECT_FALSE(Writes(u"C:\\_wenx\\admin.qst", OPEN_EXISTING));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(Writes(u"C:\\_wenx\\admin.qst", CREATE_ALWAYS));
  EXPECT_FALSE(DeleteFileW(u"C:\\_wenx\\admin.qst"));
  // The user's own file and folder: the creator owner entry makes them the user's.
  ASSERT_TRUE(Writes(u"C:\\_wenx\\user.qst", CREATE_NEW));
  EXPECT_TRUE(Writes(u"C:\\_wenx\\user.qst", OPEN_EXISTING));
  ASSERT_TRUE(CreateDirectoryW(u"C:\\_wenx\\sub", nullptr));
  ASSERT_TRUE(Writes(u"C:\\_wenx\\sub\\deep.qst", CREATE_NEW));
  EXPECT_TRUE(Writes(u"C:\\_wenx\\sub\\deep.qst", OPEN_EXISTING));
  // The folder passes the creator owner entry on as well as using it.
  bool passesOn = false;
  for (const Entry& e : EntriesOf(u"C:\\_wenx\\sub"))
    passesOn = passesOn || (e.sid == kCreatorOwner && (e.flags & INHERIT_ONLY_ACE) != 0);
  EXPECT_TRUE(passesOn);
  // A path without a list is open as before.
  ActAs(true);
  ASSERT_TRUE(CreateDirectoryW(u"C:\\open", nullptr));
  ASSERT_TRUE(Writes(u"C:\\open\\a.txt", CREATE_NEW));
  ActAs(false);
  EXPECT_TRUE(Writes(u"C:\\open\\a.txt", OPEN_EXISTING));

  // A deleted path loses its list: the administrator's new file of the same name is not the user's.
  ActAs(true);
  ASSERT_TRUE(DeleteFileW(u"C:\\_wenx\\user.qst"));
  ASSERT_TRUE(Writes(u"C:\\_wenx\\user.qst", CREATE_NEW));
  ActAs(false);
  EXPECT_FALSE(Writes(u"C:\\_wenx\\user.qst", OPEN_EXISTING));
  ActAs(true);
}

std::string HostBytes(const TempMachine& machine, const char16_t* path) {
  std::ifstream in(machine.Host(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Under the work folder's list a plain user changes no administrator's file or folder by any
// call: each is checked as an open would be (write data, write attributes, delete or the folder's
// delete-child for what leaves a folder, add-file for the folder a name moves into).
TEST(FileSecurity, APlainUserChangesNoAdministratorsPathByAnyCall) {
  TempMachine machine;
  WorkFolderDescriptor work;
  ActAs(true);
  ASSERT_TRUE(CreateDirectoryW(u"C:\\_wenx", &work.sa));
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"k", u"admin", u"C:\\_wenx\\admin.ini"));
  ASSERT_TRUE(CreateDirectoryW(u"C:\\_wenx\\empty", nullptr));
  // A folder of the administrators' own, which users may only read.
  ASSERT_TRUE(CreateDirectoryW(u"C:\\_wenx\\closed", nullptr));
  {
    BYTE acl[256];
    auto* list = reinterpret_cast<PACL>(acl);
    ASSERT_TRUE(InitializeAcl(list, sizeof acl, ACL_REVISION));
    ASSERT_TRUE(AddAccessAllowedAce(list, ACL_REVISION, FILE_ALL_ACCESS, const_cast<BYTE*>(kAdmins.data())));
    ASSERT_TRUE(AddAccessAllowedAce(list, ACL_REVISION, FILE_GENERIC_READ, const_cast<BYTE*>(kUsers.data())));
    SECURITY_DESCRIPTOR sd;
    ASSERT_TRUE(InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION));
    ASSERT_TRUE(SetSecurityDescriptorDacl(&sd, TRUE, list, FALSE));
    ASSERT_TRUE(SetFileSecurityW(u"C:\\_wenx\\closed", DACL_SECURITY_INFORMATION, &sd));
  }
  const std::string before = HostBytes(machine, u"C:\\_wenx\\admin.ini");
  ActAs(false);
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"k", u"user", u"C:\\_wenx\\user.ini"));

  struct Case {
    const char* what;
    BOOL (*call)();
  };
  const Case cases[] = {
      {"rewrite a key", [] { return WritePrivateProfileStringW(u"S", u"k", u"evil", u"C:\\_wenx\\admin.ini"); }},
      {"rewrite a section", [] { return WritePrivateProfileSectionW(u"S", u"k=evil\0", u"C:\\_wenx\\admin.ini"); }},
      {"rename it away", [] { return MoveFileExW(u"C:\\_wenx\\admin.ini", u"C:\\_wenx\\gone.ini", 0); }},
      {"replace it", [] {
         return MoveFileExW(u"C:\\_wenx\\user.ini", u"C:\\_wenx\\admin.ini", MOVEFILE_REPLACE_EXISTING);
       }},
      {"move into a closed folder", [] { return MoveFileExW(u"C:\\_wenx\\user.ini", u"C:\\_wenx\\closed\\u.ini", 0); }},
      {"write into a closed folder", [] { return WritePrivateProfileStringW(u"S", u"k", u"v", u"C:\\_wenx\\closed\\n.ini"); }},
      {"change its attributes", [] { return SetFileAttributesW(u"C:\\_wenx\\admin.ini", FILE_ATTRIBUTE_HIDDEN); }},
      {"remove an empty folder", [] { return RemoveDirectoryW(u"C:\\_wenx\\empty"); }},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_FALSE(c.call()) << c.what;
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED)) << c.what;
    EXPECT_EQ(HostBytes(machine, u"C:\\_wenx\\admin.ini"), before) << c.what;
    EXPECT_EQ(GetFileAttributesW(u"C:\\_wenx\\admin.ini") & FILE_ATTRIBUTE_HIDDEN, 0u) << c.what;
    EXPECT_NE(GetFileAttributesW(u"C:\\_wenx\\empty"), INVALID_FILE_ATTRIBUTES) << c.what;
    EXPECT_NE(GetFileAttributesW(u"C:\\_wenx\\user.ini"), INVALID_FILE_ATTRIBUTES) << c.what;
    EXPECT_EQ(GetFileAttributesW(u"C:\\_wenx\\closed\\u.ini"), INVALID_FILE_ATTRIBUTES) << c.what;
    EXPECT_EQ(GetFileAttributesW(u"C:\\_wenx\\closed\\n.ini"), INVALID_FILE_ATTRIBUTES) << c.what;
  }
  // The user's own INI, made through the profile calls, is the user's to change, rename and mark.
  EXPECT_TRUE(WritePrivateProfileStringW(u"S", u"k", u"again", u"C:\\_wenx\\user.ini"));
  EXPECT_TRUE(SetFileAttributesW(u"C:\\_wenx\\user.ini", FILE_ATTRIBUTE_HIDDEN));
  EXPECT_TRUE(MoveFileExW(u"C:\\_wenx\\user.ini", u"C:\\_wenx\\mine.ini", 0));
  ActAs(true);
  // What an administrator writes through the profile calls is held against the user as well.
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"k", u"admin", u"C:\\_wenx\\fresh.ini"));
  ActAs(false);
  EXPECT_FALSE(WritePrivateProfileStringW(u"S", u"k", u"evil", u"C:\\_wenx\\fresh.ini"));
  ActAs(true);
}

TEST(FileSecurity, SettingTheOwnerAndListAfterCreation) {
  TempMachine machine;
  WorkFolderDescriptor work;
  ActAs(true);
  ASSERT_TRUE(CreateDirectoryW(u"C:\\_wenx", nullptr));
  ASSERT_TRUE(Writes(u"C:\\_wenx\\before.qst", CREATE_NEW));
  // An administrator sets a protected list and the Administrators owner on an existing folder.
  SECURITY_DESCRIPTOR owner{};
  ASSERT_TRUE(InitializeSecurityDescriptor(&owner, SECURITY_DESCRIPTOR_REVISION));
  ASSERT_TRUE(SetSecurityDescriptorOwner(&owner, const_cast<BYTE*>(kAdmins.data()), FALSE));
  ASSERT_TRUE(SetFileSecurityW(u"C:\\_wenx", OWNER_SECURITY_INFORMATION, &owner));
  work.sd.Control |= SE_DACL_PROTECTED;
  ASSERT_TRUE(SetFileSecurityW(u"C:\\_wenx", DACL_SECURITY_INFORMATION, &work.sd));
  std::vector<BYTE> readOwner;
  EXPECT_EQ(EntriesOf(u"C:\\_wenx", &readOwner).size(), 5u);
  EXPECT_EQ(readOwner, kAdmins);
  DWORD needed = 0;
  EXPECT_FALSE(GetFileSecurityW(u"C:\\_wenx", DACL_SECURITY_INFORMATION, nullptr, 0, &needed));
  std::vector<BYTE> sd(needed);
  ASSERT_TRUE(GetFileSecurityW(u"C:\\_wenx", DACL_SECURITY_INFORMATION, sd.data(), needed, &needed));
  PSID noOwner = nullptr;
  BOOL defaulted = FALSE;
  ASSERT_TRUE(GetSecurityDescriptorOwner(sd.data(), &noOwner, &defaulted));
  EXPECT_EQ(noOwner, nullptr);  // only the part asked for
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  ASSERT_TRUE(GetSecurityDescriptorControl(sd.data(), &control, &revision));
  EXPECT_NE(control & SE_DACL_PROTECTED, 0);
  // Nothing is passed on to what the folder already holds; a new file inherits.
  EXPECT_TRUE(EntriesOf(u"C:\\_wenx\\before.qst").empty());
  ASSERT_TRUE(Writes(u"C:\\_wenx\\after.qst", CREATE_NEW));
  EXPECT_EQ(EntriesOf(u"C:\\_wenx\\after.qst").size(), 4u);

  // A plain user's token: through AccessCheck, the folder lets it add a file but not delete the
  // folder or change its list; a parts-only read answers what was asked.
  HANDLE user = WinplatCreateClientToken(FALSE);
  EXPECT_TRUE(winplat_testing::TokenMayAccessFile(u"C:\\_wenx", user, FILE_ADD_FILE));
  EXPECT_FALSE(winplat_testing::TokenMayAccessFile(u"C:\\_wenx", user, DELETE));
  EXPECT_FALSE(winplat_testing::TokenMayAccessFile(u"C:\\_wenx", user, WRITE_DAC));
  HANDLE admin = WinplatCreateClientToken(TRUE);
  EXPECT_TRUE(winplat_testing::TokenMayAccessFile(u"C:\\_wenx", admin, DELETE | WRITE_DAC));

  // The user itself may not change the folder's list or owner, nor name the administrators as the
  // owner of its own file; its own file's list it may set.
  ActAs(false);
  EXPECT_FALSE(SetFileSecurityW(u"C:\\_wenx", DACL_SECURITY_INFORMATION, &work.sd));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  ASSERT_TRUE(Writes(u"C:\\_wenx\\mine.qst", CREATE_NEW));
  EXPECT_FALSE(SetFileSecurityW(u"C:\\_wenx\\mine.qst", OWNER_SECURITY_INFORMATION, &owner));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_OWNER));
  EXPECT_TRUE(SetFileSecurityW(u"C:\\_wenx\\mine.qst", DACL_SECURITY_INFORMATION, &work.sd));
  EXPECT_FALSE(SetFileSecurityW(u"C:\\_wenx\\missing.qst", DACL_SECURITY_INFORMATION, &work.sd));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
  ActAs(true);
  CloseHandle(user);
  CloseHandle(admin);
}

TEST(FileSecurity, ATokenNamesTheMachinesUser) {
  TempMachine machine;
  for (BOOL administrator : {FALSE, TRUE}) {
    HANDLE token = WinplatCreateClientToken(administrator);
    DWORD needed = 0;
    EXPECT_FALSE(GetTokenInformation(token, TokenUser, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    std::vector<BYTE> buffer(needed);
    ASSERT_TRUE(GetTokenInformation(token, TokenUser, buffer.data(), needed, &needed));
    auto* user = reinterpret_cast<TOKEN_USER*>(buffer.data());
    BOOL member = FALSE;
    ASSERT_TRUE(CheckTokenMembership(token, user->User.Sid, &member));
    EXPECT_TRUE(member);
    EXPECT_FALSE(EqualSid(user->User.Sid, const_cast<BYTE*>(kAdmins.data())));
    // A file the user creates is owned by that SID.
    EXPECT_FALSE(GetTokenInformation(token, TokenGroups, buffer.data(), needed, &needed));
    CloseHandle(token);
  }
}

// What the host lets others do with a file or folder, as GetSecurityInfo and GetNamedSecurityInfoW
// answer it: this process's own files are owned by the machine's user, and each permission bit
// set for the group or for everyone shows as a grant to them.
TEST(FileSecurity, TheHostsOwnerAndModesAnswerGetSecurityInfo) {
  TempMachine machine;
  machine.WriteFile("C/d/f.txt", "x");
  const std::string file = machine.root() + "/C/d/f.txt", folder = machine.root() + "/C/d";
  HANDLE token = nullptr;
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
  std::vector<BYTE> user(256);
  DWORD needed = 0;
  ASSERT_TRUE(GetTokenInformation(token, TokenUser, user.data(), DWORD(user.size()), &needed));
  CloseHandle(token);
  const PSID self = reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
  // The rights each entry grants, by who holds it: the owner, the group, everyone.
  struct Grants {
    DWORD owner = 0, group = 0, everyone = 0;
  };
  auto grants = [&](PACL dacl, PSID owner) {
    Grants g;
    for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
      void* entry = nullptr;
      EXPECT_TRUE(GetAce(dacl, i, &entry));
      auto* ace = static_cast<ACCESS_ALLOWED_ACE*>(entry);
      EXPECT_EQ(ace->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
      PSID sid = &ace->SidStart;
      if (EqualSid(sid, owner)) g.owner |= ace->Mask;
      else if (EqualSid(sid, const_cast<BYTE*>(kEveryone.data()))) g.everyone |= ace->Mask;
      else g.group |= ace->Mask;
    }
    return g;
  };
  const struct {
    const char* what;
    bool isFolder;
    mode_t mode;
    DWORD groupWrite, everyoneWrite;  // the write rights the group and everyone hold (0: none)
  } cases[] = {
      {"a file only its owner writes", false, 0644, 0, 0},
      {"a file its group writes", false, 0664, FILE_WRITE_DATA, 0},
      {"a file anyone writes", false, 0606, 0, FILE_WRITE_DATA},
      {"a folder only its owner writes", true, 0755, 0, 0},
      {"a folder anyone adds to", true, 0757, 0, FILE_ADD_FILE | FILE_DELETE_CHILD},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string& host = c.isFolder ? folder : file;
    ASSERT_EQ(chmod(host.c_str(), c.mode), 0);
    PSID owner = nullptr, group = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR sd = nullptr;
    constexpr SECURITY_INFORMATION kParts = OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    HANDLE h = INVALID_HANDLE_VALUE;
    if (c.isFolder) {
      ASSERT_EQ(GetNamedSecurityInfoW(u"C:\\d", SE_FILE_OBJECT, kParts, &owner, &group, &dacl, nullptr, &sd),
                DWORD(ERROR_SUCCESS));
    } else {
      h = CreateFileW(u"C:\\D\\F.TXT", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(h, INVALID_HANDLE_VALUE);
      ASSERT_EQ(GetSecurityInfo(h, SE_FILE_OBJECT, kParts, &owner, &group, &dacl, nullptr, &sd), DWORD(ERROR_SUCCESS));
    }
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(dacl, nullptr);
    EXPECT_TRUE(EqualSid(owner, self));
    const Grants g = grants(dacl, owner);
    EXPECT_EQ(g.owner & (FILE_WRITE_DATA | WRITE_DAC), DWORD(FILE_WRITE_DATA | WRITE_DAC));
    EXPECT_EQ(g.group & (FILE_WRITE_DATA | FILE_DELETE_CHILD), c.groupWrite);
    EXPECT_EQ(g.everyone & (FILE_WRITE_DATA | FILE_DELETE_CHILD), c.everyoneWrite);
    EXPECT_NE(g.everyone & FILE_READ_DATA, 0u);
    LocalFree(sd);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  PSECURITY_DESCRIPTOR sd = nullptr;
  PSID owner = nullptr;
  EXPECT_EQ(GetNamedSecurityInfoW(u"C:\\d\\absent", SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                                  nullptr, nullptr, &sd),
            DWORD(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(GetSecurityInfo(nullptr, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr, &sd),
            DWORD(ERROR_INVALID_HANDLE));
}

}  // namespace
