// The machine work folder: created hidden and secured with the machine list, the folders the
// driver did not make left as they are, what a plain user may then do there (through AccessCheck
// and through opening files), the shared files' own list, and the default folder's removal.
#include <cstring>
#include <string>
#include <vector>

#include "printer/printer_data.h"
#include "printer/work_paths.h"
#include "store/jobcode.h"
#include "store/paths.h"
#include "ui_test_support.h"
#include "winplat/host.h"
#include "security_checks.h"

namespace {

const std::vector<BYTE> kAdmins = winplat_testing::TestSid(5, SECURITY_BUILTIN_DOMAIN_RID, 2, DOMAIN_ALIAS_RID_ADMINS);
const std::vector<BYTE> kUsers = winplat_testing::TestSid(5, SECURITY_BUILTIN_DOMAIN_RID, 2, DOMAIN_ALIAS_RID_USERS);
const std::vector<BYTE> kSystem = winplat_testing::TestSid(5, SECURITY_LOCAL_SYSTEM_RID);
const std::vector<BYTE> kCreatorOwner = winplat_testing::TestSid(3, SECURITY_CREATOR_OWNER_RID);
const std::vector<BYTE> kEveryone = winplat_testing::TestSid(1, SECURITY_WORLD_RID);

std::vector<BYTE> UserSid() {
  HANDLE token = nullptr;
  EXPECT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
  BYTE buffer[128];
  DWORD needed = 0;
  EXPECT_TRUE(GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &needed));
  CloseHandle(token);
  auto* user = reinterpret_cast<TOKEN_USER*>(buffer);
  auto* sid = static_cast<BYTE*>(user->User.Sid);
  return std::vector<BYTE>(sid, sid + GetLengthSid(sid));
}

std::string Narrow(const char16_t* text) {
  std::string out;
  for (const char16_t* at = text; *at != 0; ++at) out += char(*at);
  return out;
}

constexpr DWORD kFolderRead = FILE_GENERIC_READ | FILE_GENERIC_EXECUTE;
constexpr BYTE kBoth = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;

struct Entry {
  std::vector<BYTE> sid;
  DWORD mask;
  BYTE flags;
  bool operator==(const Entry&) const = default;
};
const std::vector<Entry> kMachineList = {{kAdmins, FILE_ALL_ACCESS, kBoth},
                                         {kSystem, FILE_ALL_ACCESS, kBoth},
                                         {kCreatorOwner, FILE_ALL_ACCESS, kBoth | INHERIT_ONLY_ACE},
                                         {kUsers, kFolderRead, kBoth},
                                         {kUsers, FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY, 0}};
const std::vector<Entry> kSharedFileList = {{kAdmins, FILE_ALL_ACCESS, 0},
                                            {kSystem, FILE_ALL_ACCESS, 0},
                                            {kUsers, FILE_GENERIC_READ | FILE_GENERIC_WRITE, 0}};

// Gives `folder` (alone) a protected list that only its user, the administrators and the system
// may use, as a user's profile folder has. The driver once gave the same list to the per-user
// folders of older systems, which it no longer makes.
bool SetUserOnlyList(const char16_t* folder) {
  const std::vector<BYTE> user = UserSid();
  const struct {
    const std::vector<BYTE>* sid;
    BYTE flags;
  } rows[] = {{&kAdmins, kBoth}, {&kSystem, kBoth}, {&kCreatorOwner, kBoth | INHERIT_ONLY_ACE}, {&user, kBoth}};
  std::vector<BYTE> acl(sizeof(ACL) + std::size(rows) * (sizeof(ACCESS_ALLOWED_ACE) + SECURITY_MAX_SID_SIZE));
  auto* list = reinterpret_cast<PACL>(acl.data());
  if (!InitializeAcl(list, DWORD(acl.size()), ACL_REVISION)) return false;
  for (const auto& row : rows)
    if (!AddAccessAllowedAceEx(list, ACL_REVISION, row.flags, FILE_ALL_ACCESS, const_cast<BYTE*>(row.sid->data())))
      return false;
  SECURITY_DESCRIPTOR descriptor{};
  return InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
         SetSecurityDescriptorDacl(&descriptor, TRUE, list, FALSE) &&
         SetSecurityDescriptorControl(&descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED) &&
         SetFileSecurityW(folder, DACL_SECURITY_INFORMATION, &descriptor);
}

// A path's descriptor as the stand-in records it.
struct Security {
  bool listed = false;  // a DACL is present
  bool isProtected = false;
  std::vector<BYTE> owner;
  std::vector<Entry> entries;
};
Security SecurityOf(const char16_t* path) {
  constexpr SECURITY_INFORMATION kParts = OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
  Security out;
  DWORD needed = 0;
  GetFileSecurityW(path, kParts, nullptr, 0, &needed);
  std::vector<BYTE> sd(needed);
  EXPECT_TRUE(GetFileSecurityW(path, kParts, sd.data(), needed, &needed)) << Narrow(path);
  BOOL present = FALSE, defaulted = FALSE;
  PACL acl = nullptr;
  PSID owner = nullptr;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  EXPECT_TRUE(GetSecurityDescriptorDacl(sd.data(), &present, &acl, &defaulted));
  EXPECT_TRUE(GetSecurityDescriptorControl(sd.data(), &control, &revision));
  if (GetSecurityDescriptorOwner(sd.data(), &owner, &defaulted) && owner != nullptr)
    out.owner.assign(static_cast<BYTE*>(owner), static_cast<BYTE*>(owner) + GetLengthSid(owner));
  out.listed = present && acl != nullptr;
  out.isProtected = (control & SE_DACL_PROTECTED) != 0;
  for (DWORD i = 0; out.listed && i < acl->AceCount; ++i) {
    void* ace = nullptr;
    EXPECT_TRUE(GetAce(acl, i, &ace));
    auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
    EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
    auto* sid = reinterpret_cast<BYTE*>(&allowed->SidStart);
    out.entries.push_back({std::vector<BYTE>(sid, sid + GetLengthSid(sid)), allowed->Mask, allowed->Header.AceFlags});
  }
  return out;
}

bool Hidden(const char16_t* path) {
  const DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
}

bool WriteFileText(const char16_t* path, DWORD disposition) {
  HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  WriteFile(h, "x", 1, &written, nullptr);
  CloseHandle(h);
  return true;
}

class WorkFolderTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    std::string error;
    ASSERT_EQ(wenxsetup::SetupAddConnection({kServerQueue, kUiDriverName, u""}, &error), 1) << error;
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kServerQueue), &connection_, &all));
  }
  void TearDown() override {
    WinplatSetMachineSetting("administrator", "1");
    if (connection_ != nullptr) ClosePrinter(connection_);
    UiMachineTest::TearDown();
  }
  void SetClientFolder(const char16_t* value) {
    ASSERT_EQ(SetPrinterDataW(connection_, const_cast<LPWSTR>(STO_CLIENT_FOLDER_VALUE), REG_SZ,
                              reinterpret_cast<LPBYTE>(const_cast<char16_t*>(value)),
                              DWORD((std::char_traits<char16_t>::length(value) + 1) * 2)),
              DWORD(ERROR_SUCCESS));
  }
  static void SetRegistryFolder(const char16_t* value) {
    ASSERT_EQ(PrnWriteDriverRegistryString(u"_WENXDirectory", value,
                                           DWORD((std::char_traits<char16_t>::length(value) + 1) * 2)),
              1u);
  }
  static void ExpectMachineFolder(const char16_t* folder) {
    SCOPED_TRACE(Narrow(folder));
    const Security security = SecurityOf(folder);
    EXPECT_TRUE(Hidden(folder));
    EXPECT_EQ(security.owner, kAdmins);
    EXPECT_TRUE(security.isProtected);
    EXPECT_EQ(security.entries, kMachineList);
  }

  static constexpr char16_t kServerQueue[] = u"\\\\srv\\Shared";
  HANDLE connection_ = nullptr;
};

TEST_F(WorkFolderTest, TheMachineFolderIsHiddenOwnedByAdministratorsAndListedWithoutEveryone) {
  // The folder the machine set-up made is secured again.
  ASSERT_NE(GetFileAttributesW(u"C:\\_wenx"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(PrnCreateWorkFolder(printer_), 1u);
  ExpectMachineFolder(u"C:\\_wenx");
  for (const Entry& e : SecurityOf(u"C:\\_wenx").entries) EXPECT_NE(e.sid, kEveryone);

  // Made afresh, it is the same.
  ASSERT_TRUE(PrnDeleteFolderContents(u"C:\\_wenx"));
  ASSERT_TRUE(RemoveDirectoryW(u"C:\\_wenx"));
  EXPECT_EQ(PrnCreateWorkFolder(printer_), 1u);
  ExpectMachineFolder(u"C:\\_wenx");

  // The user-only list of the test support: no Users entries, the calling user in full.
  ASSERT_TRUE(CreateDirectoryW(u"C:\\legacy", nullptr));
  ASSERT_TRUE(PrnSetAdministratorsOwner(u"C:\\legacy", 1));
  ASSERT_TRUE(SetUserOnlyList(u"C:\\legacy"));
  const Security legacy = SecurityOf(u"C:\\legacy");
  EXPECT_EQ(legacy.owner, kAdmins);
  EXPECT_TRUE(legacy.isProtected);
  const std::vector<Entry> userList = {{kAdmins, FILE_ALL_ACCESS, kBoth},
                                       {kSystem, FILE_ALL_ACCESS, kBoth},
                                       {kCreatorOwner, FILE_ALL_ACCESS, kBoth | INHERIT_ONLY_ACE},
                                       {UserSid(), FILE_ALL_ACCESS, kBoth}};
  EXPECT_EQ(legacy.entries, userList);
}

TEST_F(WorkFolderTest, OnlyFoldersTheDriverMakesAreSecured) {
  // A print server's "%SYSTEMROOT%\spool": its "_wenx" is made and secured, the parent kept.
  ASSERT_TRUE(CreateDirectoryW(u"C:\\Windows\\spool", nullptr));
  const Security parentBefore = SecurityOf(u"C:\\Windows\\spool");
  SetClientFolder(u"%SYSTEMROOT%\\spool");
  EXPECT_EQ(PrnCreateWorkFolder(connection_), 1u);
  ExpectMachineFolder(u"C:\\Windows\\spool\\_wenx");
  const Security parentAfter = SecurityOf(u"C:\\Windows\\spool");
  EXPECT_EQ(parentAfter.owner, parentBefore.owner);
  EXPECT_EQ(parentAfter.entries, parentBefore.entries);
  EXPECT_FALSE(Hidden(u"C:\\Windows\\spool"));

  // "%USERPROFILE%": the user's own folder is made by the user, keeps what the profile passes on,
  // and is neither re-owned, listed nor hidden.
  SetClientFolder(u"%USERPROFILE%");
  WCHAR userFolder[MAX_PATH] = {};
  ASSERT_NE(StoGetUserDataFolderByHandle(userFolder, MAX_PATH, connection_), 0u);
  ASSERT_EQ(std::u16string(userFolder), u"C:\\Users\\User\\_wenx");
  ASSERT_TRUE(PrnCreateFolder(u"C:\\Users"));
  ASSERT_TRUE(PrnCreateFolder(u"C:\\Users\\User"));
  // A profile that only its user, administrators and the system may use.
  ASSERT_TRUE(SetUserOnlyList(u"C:\\Users\\User"));
  WinplatSetMachineSetting("administrator", "0");
  EXPECT_EQ(PrnCreateWorkFolder(connection_), 1u);
  WinplatSetMachineSetting("administrator", "1");
  EXPECT_EQ(PrnSecureFolderTree(connection_), 0u);
  const Security user = SecurityOf(userFolder);
  EXPECT_EQ(user.owner, UserSid());
  EXPECT_FALSE(user.isProtected);
  ASSERT_FALSE(user.entries.empty());
  for (const Entry& e : user.entries) {
    EXPECT_NE(e.sid, kUsers);
    EXPECT_NE(e.flags & INHERITED_ACE, 0);  // only what the profile passes on
  }
  EXPECT_FALSE(Hidden(userFolder));

  // A registry folder of another name that exists keeps its owner and list; one it names that
  // does not exist yet is made by the driver and secured.
  ASSERT_TRUE(CreateDirectoryW(u"C:\\Shared", nullptr));
  const Security sharedBefore = SecurityOf(u"C:\\Shared");
  SetRegistryFolder(u"C:\\Shared");
  EXPECT_EQ(PrnCreateWorkFolder(printer_), 1u);
  EXPECT_EQ(PrnSecureFolderTree(printer_), 0u);
  const Security sharedAfter = SecurityOf(u"C:\\Shared");
  EXPECT_EQ(sharedAfter.owner, sharedBefore.owner);
  EXPECT_EQ(sharedAfter.listed, sharedBefore.listed);
  EXPECT_EQ(sharedAfter.entries, sharedBefore.entries);
  EXPECT_FALSE(Hidden(u"C:\\Shared"));
  SetRegistryFolder(u"C:\\Fresh");
  EXPECT_EQ(PrnCreateWorkFolder(printer_), 1u);
  ExpectMachineFolder(u"C:\\Fresh");

  // Paths that are no plain drive folder are neither made nor changed.
  for (const char16_t* path : {u"\\\\host\\share\\_wenx", u"\\\\?\\C:\\dev\\_wenx", u"C:\\x\\..\\_wenx", u"_wenx"}) {
    SCOPED_TRACE(Narrow(path));
    SetRegistryFolder(path);
    EXPECT_EQ(PrnCreateWorkFolder(printer_), 0u);
    EXPECT_EQ(PrnSecureFolderTree(printer_), 0u);
  }
  EXPECT_EQ(GetFileAttributesW(u"C:\\x"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(WorkFolderTest, APlainUserAddsFilesAndWritesTheSharedOnesOnly) {
  ASSERT_EQ(PrnCreateWorkFolder(printer_), 1u);
  // An installation running as an administrator: the settings INI and a preset file.
  WCHAR ini[MAX_PATH];
  ASSERT_EQ(PrnGetSettingsIniPathInFolder(ini, MAX_PATH, 0, printer_), 1u);
  ASSERT_EQ(std::u16string(ini), u"C:\\_wenx\\TV52D470.ini");
  ASSERT_TRUE(WritePrivateProfileStringW(u"Desk", u"Key", u"1", ini));
  ASSERT_TRUE(WriteFileText(u"C:\\_wenx\\admin.qsr", CREATE_NEW));
  // A user's preset, made before the folder is secured again.
  HANDLE user = WinplatCreateClientToken(FALSE);
  ASSERT_TRUE(SetThreadToken(nullptr, user));
  ASSERT_TRUE(WriteFileText(u"C:\\_wenx\\mine.qsr", CREATE_NEW));
  ASSERT_TRUE(RevertToSelf());
  DriverContext* context = Create();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(PrnSecureWorkFolder(context), 1u);
  EXPECT_EQ(PrnCreateStatusIni(context), 1u);

  // The records: the shared files carry their own list; the status INI holds CR LF.
  for (const char16_t* shared : {u"C:\\_wenx\\TV52D470.ini", u"C:\\_wenx\\TV07C471.ini"}) {
    SCOPED_TRACE(Narrow(shared));
    const Security security = SecurityOf(shared);
    EXPECT_EQ(security.entries, kSharedFileList);
    EXPECT_TRUE(security.isProtected);
  }
  HANDLE status = CreateFileW(u"C:\\_wenx\\TV07C471.ini", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(status, INVALID_HANDLE_VALUE);
  char bytes[8] = {};
  DWORD read = 0;
  EXPECT_TRUE(ReadFile(status, bytes, sizeof bytes, &read, nullptr));
  CloseHandle(status);
  EXPECT_EQ(std::string(bytes, read), "\r\n");

  // Through AccessCheck with the user's token.
  EXPECT_TRUE(winplat_testing::TokenMayAccessFile(u"C:\\_wenx", user, FILE_ADD_FILE));
  EXPECT_FALSE(winplat_testing::TokenMayAccessFile(u"C:\\_wenx", user, DELETE));
  EXPECT_FALSE(winplat_testing::TokenMayAccessFile(u"C:\\_wenx", user, WRITE_DAC));
  EXPECT_TRUE(winplat_testing::TokenMayAccessFile(ini, user, FILE_WRITE_DATA));
  EXPECT_FALSE(winplat_testing::TokenMayAccessFile(ini, user, DELETE));
  EXPECT_FALSE(winplat_testing::TokenMayAccessFile(ini, user, WRITE_DAC));
  EXPECT_TRUE(winplat_testing::TokenMayAccessFile(u"C:\\_wenx\\mine.qsr", user, FILE_ALL_ACCESS));  // still the user's
  EXPECT_TRUE(winplat_testing::TokenMayAccessFile(u"C:\\_wenx\\admin.qsr", user, FILE_GENERIC_READ));
  EXPECT_FALSE(winplat_testing::TokenMayAccessFile(u"C:\\_wenx\\admin.qsr", user, FILE_WRITE_DATA));

  // The same user opening files on a thread that carries the token.
  ASSERT_TRUE(SetThreadToken(nullptr, user));
  EXPECT_TRUE(WriteFileText(ini, OPEN_EXISTING));
  EXPECT_FALSE(WriteFileText(u"C:\\_wenx\\admin.qsr", OPEN_EXISTING));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(DeleteFileW(ini));
  EXPECT_TRUE(WriteFileText(u"C:\\_wenx\\new.qsr", CREATE_NEW));
  ASSERT_TRUE(RevertToSelf());
  EXPECT_TRUE(winplat_testing::TokenMayAccessFile(u"C:\\_wenx\\new.qsr", user, FILE_ALL_ACCESS));
  CloseHandle(user);
  CfgDestroyContext(context, kReleaseDestroy);
}

TEST_F(WorkFolderTest, OnlyTheDefaultFolderGoesAndOnlyWhenItIsNotLive) {
  auto fill = [](const char16_t* folder) {
    const std::u16string f(folder);
    ASSERT_TRUE(PrnCreateFolder((f + u"\\sub").c_str()));
    ASSERT_TRUE(PrnCreateFolder((f + u"\\sub\\deeper").c_str()));
    ASSERT_TRUE(WriteFileText((f + u"\\a.ini").c_str(), CREATE_ALWAYS));
    ASSERT_TRUE(WriteFileText((f + u"\\sub\\deeper\\b.qsr").c_str(), CREATE_ALWAYS));
  };
  WCHAR defaultFolder[MAX_PATH];
  ASSERT_EQ(PrnGetDefaultWorkFolderPath(defaultFolder, MAX_PATH), 8u);
  ASSERT_EQ(std::u16string(defaultFolder), u"C:\\_wenx");
  fill(u"C:\\_wenx");
  // While it is the live folder (no other named, or one below it named), it stays.
  EXPECT_EQ(PrnRemoveDefaultWorkFolder(printer_), 0u);
  SetRegistryFolder(u"C:\\_WENX\\sub");
  EXPECT_EQ(PrnRemoveDefaultWorkFolder(printer_), 0u);
  EXPECT_NE(GetFileAttributesW(u"C:\\_wenx\\sub\\deeper\\b.qsr"), INVALID_FILE_ATTRIBUTES);
  // Once the printer uses another folder, it goes with all it holds; the other is untouched.
  ASSERT_TRUE(PrnCreateFolder(u"C:\\Shared"));
  fill(u"C:\\Shared");
  SetRegistryFolder(u"C:\\Shared");
  EXPECT_EQ(PrnRemoveDefaultWorkFolder(printer_), 1u);
  EXPECT_EQ(GetFileAttributesW(u"C:\\_wenx"), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(GetFileAttributesW(u"C:\\Shared\\sub\\deeper\\b.qsr"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(PrnRemoveDefaultWorkFolder(printer_), 0u);  // nothing left to remove
}

}  // namespace
