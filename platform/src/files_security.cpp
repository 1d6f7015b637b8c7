// The access lists of files and folders: kept beside the file's attributes in a side record of
// its folder, given at creation or inherited from the folder, checked when a non-administrator
// opens or creates, and dropped with the path.
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "files_private.h"
#include "security_internal.h"
#include <windows.h>

namespace wp::fs {

namespace {

// Starts with kSidePrefix, which is what makes IsSideFile recognise it and listings skip it.
constexpr char kSecurityFile[] = ".winplat-security";
constexpr GENERIC_MAPPING kFileMapping = {FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE,
                                          FILE_ALL_ACCESS};

using Records = std::map<std::string, std::vector<BYTE>>;

// One line per name: "<hex descriptor> <name>".
Records ReadSecurityRecords(const std::string& dir) {
  Records m;
  // A folder without the side file needs no special case: the stream fails to open, the loop does
  // not run and the map stays empty.
  std::ifstream in(dir + "/" + kSecurityFile);
  std::string line;
  while (std::getline(in, line)) {
    // The first space ends the hex digits; later spaces belong to the name. "01A0 a b.txt" splits
    // into the bytes 01 A0 and the name "a b.txt", before the descriptor check below.
    const size_t sp = line.find(' ');
    // Each byte takes two digits, so a line with an odd count, no digits or no space is skipped
    // and the other lines are still read.
    if (sp == std::string::npos || sp == 0 || sp % 2 != 0) continue;
    std::vector<BYTE> bytes(sp / 2);
    bool ok = true;
    for (size_t i = 0; i < bytes.size() && ok; ++i) {
      unsigned v = 0;
      ok = std::sscanf(line.c_str() + 2 * i, "%2x", &v) == 1;
      bytes[i] = static_cast<BYTE>(v);
    }
    // A damaged record is no list at all only when it cannot be read back whole.
    if (ok && wp::SelfRelativeFits(bytes.data(), bytes.size())) m[line.substr(sp + 1)] = std::move(bytes);
  }
  return m;
}

// Rewrites the folder's whole record file, so the map must hold the records of all names, not just
// the changed one. StoreSecurity calls it with Lock() held.
void WriteSecurityRecords(const std::string& dir, const Records& m) {
  const std::string path = dir + "/" + kSecurityFile;
  // No records and no file read back the same, so the file goes away with its last record.
  if (m.empty()) {
    unlink(path.c_str());
    return;
  }
  std::ostringstream out;
  for (const auto& [name, bytes] : m) {
    for (BYTE b : bytes) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", b);
      out << hex;
    }
    out << ' ' << name << '\n';
  }
  // Named as every writer's side file, so that one left by a killed writer is swept with theirs.
  const std::string tmp = WriterSideFilePrefix(dir, "new") + "security";
  {
    // The inner block closes the stream, and so flushes it, before the rename below puts the file
    // in place.
    std::ofstream f(tmp, std::ios::trunc | std::ios::binary);
    f << out.str();
    if (!f) return;
  }
  // Replaces the old file in one step, so a reader opening it meets either the old records or the
  // new ones, not a half-written file.
  rename(tmp.c_str(), path.c_str());
}

// Reads, changes and rewrites the folder's records under one lock, so two threads changing
// different names do not lose each other's work. Empty `bytes` means remove the record, and if
// there was none the file is left untouched.
void StoreSecurity(const std::string& host, std::vector<BYTE> bytes) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  const std::string dir = DirOf(host);
  Records m = ReadSecurityRecords(dir);
  if (bytes.empty()) {
    if (m.erase(NameOf(host)) == 0) return;
  } else {
    m[NameOf(host)] = std::move(bytes);
  }
  WriteSecurityRecords(dir, m);
}

}  // namespace

// Reads the side file anew on each call and hands out a copy. An empty result means the path has
// no usable record, which CallerMay takes as open to all.
std::vector<BYTE> SecurityOf(const std::string& host) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  Records m = ReadSecurityRecords(DirOf(host));
  auto it = m.find(NameOf(host));
  return it == m.end() ? std::vector<BYTE>{} : it->second;
}

// The folder's own list lies one level higher than the new record. For /r/a/b.txt the list of /r/a
// is read from the side file in /r, while the result is stored in the side file in /r/a. An empty
// result from NewObjectDescriptor removes any record left under that name.
void AssignNewSecurity(const std::string& host, const SECURITY_ATTRIBUTES* attributes, bool container) {
  const void* given = attributes != nullptr ? attributes->lpSecurityDescriptor : nullptr;
  const std::vector<BYTE> parent = SecurityOf(DirOf(host));
  StoreSecurity(host, wp::NewObjectDescriptor(given, parent.empty() ? nullptr : parent.data(), container));
}

void DropSecurity(const std::string& host) { StoreSecurity(host, {}); }

void ReplaceSecurity(const std::string& host, std::vector<BYTE> bytes) { StoreSecurity(host, std::move(bytes)); }

// The lock is taken again by each helper called here, which works because it is recursive.
// Dropping before storing keeps the list when both paths are the same, and a source without a list
// also clears a stale one at the target.
void MoveSecurity(const std::string& from, const std::string& to) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  std::vector<BYTE> bytes = SecurityOf(from);
  DropSecurity(from);
  StoreSecurity(to, std::move(bytes));
}

bool CallerMay(const std::string& host, DWORD access) {
  if (wp::CallerIsAdministrator()) return true;
  const std::vector<BYTE> bytes = SecurityOf(host);
  if (bytes.empty()) return true;  // never given a list: open to all
  // A request for no rights is granted here, because a zero answer from CallerAccess is read as a
  // refusal.
  return access == 0 ? true : wp::CallerAccess(bytes.data(), access, kFileMapping) != 0;
}

// Either right is enough. The folder's list is read only when the path itself does not grant
// DELETE.
bool CallerMayRemove(const std::string& host) { return CallerMay(host, DELETE) || CallerMay(DirOf(host), FILE_DELETE_CHILD); }

}  // namespace wp::fs

WINPLAT_API BOOL WINAPI GetFileSecurityW(LPCWSTR lpFileName, SECURITY_INFORMATION requested,
                                         PSECURITY_DESCRIPTOR descriptor, DWORD length, LPDWORD needed) {
  std::string host;
  DWORD err = 0;
  if (!lpFileName || !needed) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!wp::MapFilePath(wp::WView(lpFileName), &host, &err)) {
    SetLastError(err);
    return FALSE;
  }
  if (access(host.c_str(), F_OK) != 0) {
    SetLastError(wp::HostError(errno, host));
    return FALSE;
  }
  // Checked after the path is known to exist, so a missing file gives its own error and not
  // ERROR_ACCESS_DENIED.
  if (!wp::fs::CallerMay(host, READ_CONTROL)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  const std::vector<BYTE> stored = wp::fs::SecurityOf(host);
  // A path never given a list answers a descriptor without one, open to all.
  std::vector<BYTE> bytes = wp::SecurityParts(stored.empty() ? nullptr : stored.data(), requested);
  *needed = static_cast<DWORD>(bytes.size());
  // `*needed` is already set at this point, so a first call with a null descriptor fails but tells
  // the caller how large a buffer to bring.
  if (!descriptor || length < bytes.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(descriptor, bytes.data(), bytes.size());
  return TRUE;
}

WINPLAT_API BOOL WINAPI SetFileSecurityW(LPCWSTR lpFileName, SECURITY_INFORMATION parts,
                                         PSECURITY_DESCRIPTOR descriptor) {
  std::string host;
  DWORD err = 0;
  constexpr SECURITY_INFORMATION kKept = OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION |
                                         DACL_SECURITY_INFORMATION;
  if (!lpFileName || !descriptor || parts == 0 || (parts & ~kKept) != 0) {
    // The SACL bit decides the error even when another argument is wrong too, such as a null name.
    SetLastError(parts & SACL_SECURITY_INFORMATION ? ERROR_NOT_SUPPORTED : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!wp::MapFilePath(wp::WView(lpFileName), &host, &err)) {
    SetLastError(err);
    return FALSE;
  }
  // Held until the new descriptor is stored. Otherwise a change made by another thread after the
  // old descriptor is read would be overwritten.
  std::lock_guard<std::recursive_mutex> g(wp::fs::Lock());
  if (access(host.c_str(), F_OK) != 0) {
    SetLastError(wp::HostError(errno, host));
    return FALSE;
  }
  if (const DWORD outside = wp::WriteOutsideRoot(host, true)) {
    SetLastError(outside);
    return FALSE;
  }
  // Each part has its own right: owner or group needs WRITE_OWNER (0x80000), the DACL needs
  // WRITE_DAC (0x40000). Changing both asks for 0xC0000.
  DWORD needed = 0;
  if (parts & (OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION)) needed |= WRITE_OWNER;
  if (parts & DACL_SECURITY_INFORMATION) needed |= WRITE_DAC;
  if (!wp::fs::CallerMay(host, needed)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  const std::vector<BYTE> stored = wp::fs::SecurityOf(host);
  std::vector<BYTE> bytes = wp::ReplaceSecurityParts(stored.empty() ? nullptr : stored.data(), descriptor, parts, &err);
  // Empty means failure, with the reason in `err`. Passing it on would erase the path's record,
  // because StoreSecurity takes empty bytes as a removal.
  if (bytes.empty()) {
    SetLastError(err);
    return FALSE;
  }
  wp::fs::ReplaceSecurity(host, std::move(bytes));
  return TRUE;
}

namespace {

// The process's effective account, asked once: the stand-in's processes never change it.
unsigned ProcessUid() {
  static const unsigned uid = static_cast<unsigned>(geteuid());
  return uid;
}

// The parts asked for of a host descriptor, copied into one block for the caller.
DWORD AnswerHostSecurity(const struct stat& st, SECURITY_INFORMATION parts, PSID* owner, PSID* group, PACL* dacl,
                         PACL* sacl, PSECURITY_DESCRIPTOR* descriptor) {
  if (parts & SACL_SECURITY_INFORMATION) return ERROR_NOT_SUPPORTED;
  if (!descriptor && !owner && !group && !dacl) return ERROR_INVALID_PARAMETER;
  if (sacl) *sacl = nullptr;
  // Built from the owner, group and nine permission bits of the host file. The side record that
  // GetFileSecurityW reads is not consulted.
  const std::vector<BYTE> bytes = wp::HostFileDescriptor(st.st_uid, st.st_gid, st.st_mode & 0777, S_ISDIR(st.st_mode),
                                                         ProcessUid());
  // One LocalAlloc block holds the whole answer. The owner, group and DACL pointers point into it,
  // so they are valid only until the caller frees the descriptor with LocalFree.
  auto* block = static_cast<BYTE*>(LocalAlloc(LMEM_FIXED, bytes.size()));
  if (!block) return ERROR_NOT_ENOUGH_MEMORY;
  std::memcpy(block, bytes.data(), bytes.size());
  // The offsets in a self-relative descriptor count bytes from its start: an Owner of 20 means
  // block + 20, right behind the 20-byte header.
  SECURITY_DESCRIPTOR_RELATIVE rel;
  std::memcpy(&rel, block, sizeof rel);
  if (owner) *owner = (parts & OWNER_SECURITY_INFORMATION) ? block + rel.Owner : nullptr;
  if (group) *group = (parts & GROUP_SECURITY_INFORMATION) ? block + rel.Group : nullptr;
  if (dacl) *dacl = (parts & DACL_SECURITY_INFORMATION) ? reinterpret_cast<PACL>(block + rel.Dacl) : nullptr;
  // Without a place for the block the caller could not free it.
  if (!descriptor) {
    LocalFree(block);
    return ERROR_INVALID_PARAMETER;
  }
  *descriptor = block;
  return ERROR_SUCCESS;
}

}  // namespace

WINPLAT_API DWORD WINAPI GetSecurityInfo(HANDLE handle, SE_OBJECT_TYPE ObjectType, SECURITY_INFORMATION SecurityInfo,
                                         PSID* ppsidOwner, PSID* ppsidGroup, PACL* ppDacl, PACL* ppSacl,
                                         PSECURITY_DESCRIPTOR* ppSecurityDescriptor) {
  if (ObjectType != SE_FILE_OBJECT) return ERROR_NOT_SUPPORTED;
  auto f = wp::Lookup<wp::fs::FileObject>(handle, wp::Kind::File);
  if (!f) return ERROR_INVALID_HANDLE;
  // Uses the state kept in the handle, so no path is looked up and the host file is not asked
  // again. Errors are returned as the result, not through SetLastError.
  return AnswerHostSecurity(f->opened, SecurityInfo, ppsidOwner, ppsidGroup, ppDacl, ppSacl, ppSecurityDescriptor);
}

WINPLAT_API DWORD WINAPI GetNamedSecurityInfoW(LPCWSTR pObjectName, SE_OBJECT_TYPE ObjectType,
                                               SECURITY_INFORMATION SecurityInfo, PSID* ppsidOwner, PSID* ppsidGroup,
                                               PACL* ppDacl, PACL* ppSacl, PSECURITY_DESCRIPTOR* ppSecurityDescriptor) {
  if (ObjectType != SE_FILE_OBJECT) return ERROR_NOT_SUPPORTED;
  if (!pObjectName) return ERROR_INVALID_PARAMETER;
  std::string host;
  DWORD err = 0;
  wp::MappedEntry entry;
  if (!wp::MapFilePath(wp::WView(pObjectName), &host, &err, nullptr, &entry)) return err;
  struct stat st;
  // MapFilePath may already have looked at the file while resolving the path; its result then
  // saves a second stat.
  if (entry.known) {
    st = entry.st;
  } else if (stat(host.c_str(), &st) != 0) {
    return wp::HostError(errno, host);
  }
  return AnswerHostSecurity(st, SecurityInfo, ppsidOwner, ppsidGroup, ppDacl, ppSacl, ppSecurityDescriptor);
}
