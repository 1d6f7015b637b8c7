// Owner and access lists of the machine work folder and the files every user of a printer writes.
//
// The folder is shared by all users of the machine: each user's presets live beside the settings
// INI the printer's users share. So nobody but administrators and the system controls the folder;
// a user reads it, adds files and sub-folders, and owns (through the creator-owner entry) what
// they add. The shared files get one more entry that lets users write their data, not delete
// them or change their lists. Nothing here grants everyone or leaves a list empty or null.
#include <iterator>

#include "core/driver_context.h"
#include "core/system_services.h"
#include "printer/path_text-private.h"
#include "printer/work_paths.h"
#include "store/device_query.h"
#include "db/ini_keys.h"
#include "store/paths.h"
#include "store/user_info.h"

namespace {

constexpr WCHAR kSettingsTextExport[] = u"TV07C472.txt";
constexpr BYTE kInheritBoth = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
constexpr DWORD kFolderAlone = 0x1;
constexpr DWORD kSubFolders = 0x2;
constexpr DWORD kDescend = 0x4;
constexpr DWORD kFolderRead = FILE_GENERIC_READ | FILE_GENERIC_EXECUTE;
constexpr DWORD kFolderAdd = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY;
// Read and write the data; no DELETE, WRITE_DAC or WRITE_OWNER.
constexpr DWORD kSharedFileUse = FILE_GENERIC_READ | FILE_GENERIC_WRITE;

struct WellKnown {
  SID_IDENTIFIER_AUTHORITY authority;
  BYTE count;
  DWORD rid0;
  DWORD rid1;
};
constexpr WellKnown kAdministrators{SECURITY_NT_AUTHORITY, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS};
constexpr WellKnown kSystem{SECURITY_NT_AUTHORITY, 1, SECURITY_LOCAL_SYSTEM_RID, 0};
constexpr WellKnown kCreatorOwner{SECURITY_CREATOR_SID_AUTHORITY, 1, SECURITY_CREATOR_OWNER_RID, 0};
constexpr WellKnown kUsers{SECURITY_NT_AUTHORITY, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_USERS};

// Which well-known SID an entry names.
enum class Who { Administrators, System, CreatorOwner, Users };
struct EntryRow {
  Who who;
  DWORD mask;
  BYTE flags;
};

constexpr EntryRow kMachineRows[] = {
    {Who::Administrators, FILE_ALL_ACCESS, kInheritBoth},
    {Who::System, FILE_ALL_ACCESS, kInheritBoth},
    {Who::CreatorOwner, FILE_ALL_ACCESS, kInheritBoth | INHERIT_ONLY_ACE},
    {Who::Users, kFolderRead, kInheritBoth},
    {Who::Users, kFolderAdd, 0},
};
constexpr EntryRow kSharedFileRows[] = {
    {Who::Administrators, FILE_ALL_ACCESS, 0},
    {Who::System, FILE_ALL_ACCESS, 0},
    {Who::Users, kSharedFileUse, 0},
};

struct ListRows {
  const EntryRow* rows;
  DWORD count;
};
ListRows RowsOf(PrnAccessList list) {
  switch (list) {
    case kInstMachineList: return {kMachineRows, DWORD(std::size(kMachineRows))};
    case kInstSharedFileList: return {kSharedFileRows, DWORD(std::size(kSharedFileRows))};
  }
  return {nullptr, 0};
}

PSID AllocateWellKnown(const WellKnown& known) {
  SID_IDENTIFIER_AUTHORITY authority = known.authority;
  PSID sid = nullptr;
  if (!AllocateAndInitializeSid(&authority, known.count, known.rid0, known.rid1, 0, 0, 0, 0, 0, 0, &sid)) return nullptr;
  return sid;
}

PSID AllocateSid(Who who) {
  switch (who) {
    case Who::Administrators: return AllocateWellKnown(kAdministrators);
    case Who::System: return AllocateWellKnown(kSystem);
    case Who::CreatorOwner: return AllocateWellKnown(kCreatorOwner);
    case Who::Users: return AllocateWellKnown(kUsers);
  }
  return nullptr;
}

// AllocateAndInitializeSid answers a LocalAlloc block.
void FreeAllocatedSid(PSID sid) {
  if (sid != nullptr) LocalFree(sid);
}

// Fills `acl` (of `size` bytes) with the rows; false when a SID cannot be had or an entry fails.
bool AddRows(PACL acl, DWORD size, ListRows rows) {
  if (!InitializeAcl(acl, size, ACL_REVISION)) return false;
  for (DWORD i = 0; i < rows.count; ++i) {
    PSID sid = AllocateSid(rows.rows[i].who);
    const bool added = sid != nullptr && AddAccessAllowedAceEx(acl, ACL_REVISION, rows.rows[i].flags,
                                                                rows.rows[i].mask, sid);
    FreeAllocatedSid(sid);
    if (!added) return false;
  }
  return true;
}

// The last component of a folder path, without a trailing separator.
bool LastComponentIs(const WCHAR* folder, const WCHAR* name) {
  WCHAR copy[MAX_PATH];
  if (!inst::CopyWhole(copy, MAX_PATH, folder)) return false;
  DWORD length = inst::Length(copy);
  while (length > 3 && copy[length - 1] == u'\\') copy[--length] = 0;
  return inst::EqualNoCase(inst::FileNamePart(copy), name);
}

bool IsPlainDrivePath(const WCHAR* path) {
  if (path == nullptr) return false;
  const WCHAR drive = inst::Fold(path[0]);
  if (drive < u'A' || drive > u'Z' || path[1] != u':' || path[2] != u'\\') return false;
  for (DWORD i = 2; path[i] != 0; ++i) {
    if (path[i] == u'/' || path[i] == u':') return false;
    if (path[i] != u'\\') continue;
    const WCHAR* part = path + i + 1;
    const bool dot = part[0] == u'.' && (part[1] == 0 || part[1] == u'\\');
    const bool dotDot = part[0] == u'.' && part[1] == u'.' && (part[2] == 0 || part[2] == u'\\');
    if (dot || dotDot) return false;
  }
  return true;
}

BOOL ApplyDescriptor(const WCHAR* path, DWORD flags, SECURITY_INFORMATION information, PSECURITY_DESCRIPTOR descriptor) {
  // A path that refuses the change keeps what it has: securing is best effort.
  SetFileSecurityW(path, information, descriptor);
  if (!(flags & kFolderAlone)) {
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), descriptor, FALSE};
    PrnApplySecurityToFolderEntries(path, &attributes, flags, information);
  }
  return TRUE;
}

BOOL SetAccessList(const WCHAR* path, DWORD flags, PrnAccessList list) {
  if (path == nullptr) return FALSE;
  PSECURITY_DESCRIPTOR descriptor = PrnBuildAccessDescriptor(list);
  if (descriptor == nullptr) return FALSE;
  const BOOL result = ApplyDescriptor(path, flags, DACL_SECURITY_INFORMATION, descriptor);
  PrnFreeAccessDescriptor(descriptor);
  return result;
}

// A shared file of the folder: the owner of `ownerDescriptor`, and its own list.
void SecureSharedFile(const WCHAR* path, SECURITY_INFORMATION information, PSECURITY_DESCRIPTOR ownerDescriptor) {
  if (information & OWNER_SECURITY_INFORMATION) SetFileSecurityW(path, OWNER_SECURITY_INFORMATION, ownerDescriptor);
  if (information & DACL_SECURITY_INFORMATION) {
    PSECURITY_DESCRIPTOR list = PrnBuildAccessDescriptor(kInstSharedFileList);
    if (list != nullptr) SetFileSecurityW(path, DACL_SECURITY_INFORMATION, list);
    PrnFreeAccessDescriptor(list);
  }
}

}  // namespace

// --- Descriptors ---------------------------------------------------------------------------------------

PSECURITY_DESCRIPTOR PrnBuildAccessDescriptor(PrnAccessList list) {
  const ListRows rows = RowsOf(list);
  if (rows.rows == nullptr) return nullptr;
  // Each entry: its header and mask, and a SID of at most SECURITY_MAX_SID_SIZE bytes.
  const DWORD aclSize = DWORD(sizeof(ACL) + rows.count * (sizeof(ACCESS_ALLOWED_ACE) + SECURITY_MAX_SID_SIZE));
  auto* descriptor = static_cast<PSECURITY_DESCRIPTOR>(LocalAlloc(LPTR, sizeof(SECURITY_DESCRIPTOR)));
  auto* acl = static_cast<PACL>(LocalAlloc(LPTR, aclSize));
  if (descriptor == nullptr || acl == nullptr || !AddRows(acl, aclSize, rows) ||
      !InitializeSecurityDescriptor(descriptor, SECURITY_DESCRIPTOR_REVISION) ||
      !SetSecurityDescriptorDacl(descriptor, TRUE, acl, FALSE) ||
      // What the drive's root passes on would reopen the folder.
      !SetSecurityDescriptorControl(descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED)) {
    if (acl != nullptr) LocalFree(acl);
    if (descriptor != nullptr) LocalFree(descriptor);
    return nullptr;
  }
  return descriptor;
}

void PrnFreeAccessDescriptor(PSECURITY_DESCRIPTOR descriptor) {
  if (descriptor == nullptr) return;
  BOOL present = FALSE, defaulted = FALSE;
  PACL acl = nullptr;
  if (GetSecurityDescriptorDacl(descriptor, &present, &acl, &defaulted) && present && !defaulted && acl != nullptr)
    LocalFree(acl);
  LocalFree(descriptor);
}

PSECURITY_DESCRIPTOR PrnBuildAdministratorsOwnerDescriptor() {
  auto* descriptor = static_cast<PSECURITY_DESCRIPTOR>(LocalAlloc(LPTR, sizeof(SECURITY_DESCRIPTOR)));
  PSID owner = AllocateWellKnown(kAdministrators);
  if (descriptor == nullptr || owner == nullptr ||
      !InitializeSecurityDescriptor(descriptor, SECURITY_DESCRIPTOR_REVISION) ||
      !SetSecurityDescriptorOwner(descriptor, owner, FALSE)) {
    if (owner != nullptr) FreeSid(owner);
    if (descriptor != nullptr) LocalFree(descriptor);
    return nullptr;
  }
  return descriptor;
}

void PrnFreeOwnerDescriptor(PSECURITY_DESCRIPTOR descriptor) {
  if (descriptor == nullptr) return;
  PSID owner = nullptr;
  BOOL defaulted = FALSE;
  if (GetSecurityDescriptorOwner(descriptor, &owner, &defaulted) && !defaulted && owner != nullptr) FreeSid(owner);
  LocalFree(descriptor);
}

// --- Setters -------------------------------------------------------------------------------------------

BOOL PrnSetAdministratorsOwner(const WCHAR* path, DWORD flags) {
  if (path == nullptr) return FALSE;
  PSECURITY_DESCRIPTOR descriptor = PrnBuildAdministratorsOwnerDescriptor();
  if (descriptor == nullptr) return FALSE;
  const BOOL result = ApplyDescriptor(path, flags, OWNER_SECURITY_INFORMATION, descriptor);
  PrnFreeOwnerDescriptor(descriptor);
  return result;
}

BOOL PrnSetWorkFolderAccess(const WCHAR* path, DWORD flags) { return SetAccessList(path, flags, kInstMachineList); }

BOOL PrnIsSharedWorkFile(const WCHAR* name) {
  if (name == nullptr) return FALSE;
  const WCHAR* settingsIni = CfgIdentityText(nullptr, kIdSettingsIniName);
  const WCHAR* const shared[] = {settingsIni != nullptr ? inst::FileNamePart(settingsIni) : nullptr,
                                 STO_BIDI_STATUS_INI, kIniFirstRunFile, kSettingsTextExport};
  const WCHAR* file = inst::FileNamePart(name);
  for (const WCHAR* candidate : shared)
    if (inst::EqualNoCase(file, candidate)) return TRUE;
  return FALSE;
}

BOOL PrnApplySecurityToFolderEntries(const WCHAR* folder, const SECURITY_ATTRIBUTES* attributes, DWORD flags,
                                     SECURITY_INFORMATION information) {
  if (folder == nullptr || attributes == nullptr || attributes->lpSecurityDescriptor == nullptr) return FALSE;
  const auto secure = [&](const WCHAR* path, const WIN32_FIND_DATAW& found) {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (flags & kSubFolders) SetFileSecurityW(path, information, attributes->lpSecurityDescriptor);
      // A link leads elsewhere: only what lies really below is descended into.
      if ((flags & kDescend) && !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        PrnApplySecurityToFolderEntries(path, attributes, flags, information);
    } else if (PrnIsSharedWorkFile(found.cFileName)) {
      // Only the shared files: each user keeps full control of the presets they made.
      SecureSharedFile(path, information, attributes->lpSecurityDescriptor);
    }
  };
  return inst::ForEachEntry(folder, secure) ? TRUE : FALSE;
}

// --- The machine work folder ------------------------------------------------------------------------

BOOL PrnIsDriveFolderPath(const WCHAR* path) { return IsPlainDrivePath(path) ? TRUE : FALSE; }

BOOL PrnMayChangeWorkFolder(const WCHAR* folder, BOOL justCreated, HANDLE printer) {
  if (!IsPlainDrivePath(folder)) return FALSE;
  // A user's own folder keeps what it inherits from the profile: the machine list would open one
  // user's settings to the others.
  WCHAR user[MAX_PATH] = {};
  if (StoGetUserDataFolderByHandle(user, MAX_PATH, printer) != 0 && inst::IsAtOrBelow(folder, user)) return FALSE;
  if (StoGetUserProfileFolderNoFallback(user, MAX_PATH, printer, nullptr) && inst::IsAtOrBelow(folder, user)) return FALSE;
  // Another folder an administrator named stays as it was made.
  return justCreated || LastComponentIs(folder, STO_WORK_FOLDER_LEAF) ? TRUE : FALSE;
}

DWORD PrnSecureFolderTree(HANDLE printer) {
  WCHAR folder[MAX_PATH] = {};
  if (StoGetMachineWorkFolderByHandle(folder, MAX_PATH, printer) == 0 || !PrnMayChangeWorkFolder(folder, FALSE, printer))
    return 0;
  PrnSetAdministratorsOwner(folder, 0);
  return PrnSetWorkFolderAccess(folder, 0);
}

DWORD PrnSecureWorkFolder(DriverContext* context) {
  if (context == nullptr) return 0;
  return CfgIsWindows2000OrLater() ? PrnSecureFolderTree(context->printer) : PrnCreateStatusIni(context);
}

DWORD PrnCreateStatusIni(DriverContext* context) {
  WCHAR path[MAX_PATH];
  WCHAR folder[MAX_PATH] = {};
  if (context == nullptr || !StoGetBidiStatusIniPath(context, path) ||
      StoGetMachineWorkFolderByHandle(folder, MAX_PATH, context->printer) == 0)
    return 0;
  // In a folder the driver may not change (a user's own, one an administrator named) the file
  // takes what the folder gives.
  const bool ours = PrnMayChangeWorkFolder(folder, FALSE, context->printer) && inst::IsAtOrBelow(path, folder);
  PSECURITY_DESCRIPTOR descriptor = ours ? PrnBuildAccessDescriptor(kInstSharedFileList) : nullptr;
  if (ours && descriptor == nullptr) return 0;
  const DWORD attributes = GetFileAttributesW(path);
  DWORD result = 0;
  if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    result = !ours || SetFileSecurityW(path, DACL_SECURITY_INFORMATION, descriptor) ? 1 : 0;
  } else {
    SECURITY_ATTRIBUTES security{sizeof(security), descriptor, FALSE};
    HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, ours ? &security : nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      constexpr char kLineEnd[] = "\r\n";
      DWORD written = 0;
      result = WriteFile(file, kLineEnd, 2, &written, nullptr) && written == 2 ? 1 : 0;
      CloseHandle(file);
    }
  }
  PrnFreeAccessDescriptor(descriptor);
  return result;
}
