// The Reg* calls: key handles, access rights and the value protocols, over the hive trees of
// registry_store.
#include "winplat/registry.h"

#include <cstring>
#include <map>
#include <mutex>

#include "core.h"
#include "handle_ranges.h"
#include "registry_store.h"
#include "security_internal.h"
#include "strings_internal.h"

namespace {

using wp::reg::Hive;
using wp::reg::Key;
using wp::reg::Value;

// Rights that change a key; a handle without them cannot write.
constexpr REGSAM kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | DELETE | 0x00040000L |
                                0x00080000L;  // WRITE_DAC, WRITE_OWNER

// A handle names one key, not a path: a key deleted and created again under the same path is
// another key, and the old handle answers ERROR_KEY_DELETED.
struct KeyRef {
  Hive hive = Hive::Machine;
  std::u16string path;  // names joined by '\' from the hive root; "" is the root
  // Resolve leaves this untouched for the two predefined keys, so it must start at 0 for LiveKey
  // to match the root.
  uint64_t id = 0;      // the key's identity (the root's is 0)
  // Settled when the handle is opened; later calls test these bits and never ask for the rights
  // again.
  REGSAM access = 0;
};

// Registry handles live in their own table (not the kernel one) and range: not reused, so a closed
// handle stays invalid.
std::mutex g_handleLock;
// Allocated once and never freed, so calls made while static objects are destroyed at exit still
// find the table. Hold g_handleLock around each use of the map.
std::map<uintptr_t, KeyRef>& Handles() {
  static auto* t = new std::map<uintptr_t, KeyRef>();
  return *t;
}
// The number handed out last, from which the search for the next one goes on; guarded by
// g_handleLock.
uintptr_t g_lastKey = 0;

// The rights a new handle gets for what was asked; MAXIMUM_ALLOWED gives what the caller may have.
REGSAM GrantedRights(Hive hive, REGSAM wanted) {
  // The view flags pick no separate tree here, so they are dropped instead of being kept as
  // rights.
  wanted &= ~static_cast<REGSAM>(KEY_WOW64_64KEY | KEY_WOW64_32KEY);
  if (wanted & MAXIMUM_ALLOWED) {
    wanted &= ~static_cast<REGSAM>(MAXIMUM_ALLOWED);
    // Other rights asked for alongside stay in the result. A non-administrator asking for
    // MAXIMUM_ALLOWED | KEY_SET_VALUE on the machine hive ends with KEY_READ | KEY_SET_VALUE,
    // which the write check in OpenKey then refuses; MAXIMUM_ALLOWED alone ends with KEY_READ and
    // passes.
    wanted |= (hive == Hive::Machine && !wp::CallerIsAdministrator()) ? KEY_READ : KEY_ALL_ACCESS;
  }
  return wanted;
}

// Turns a handle into a copy of its KeyRef; false means a closed or unknown handle. Pass a fresh
// KeyRef, as the predefined branch does not set the id.
bool Resolve(HKEY h, KeyRef* out) {
  if (h == HKEY_LOCAL_MACHINE || h == HKEY_CURRENT_USER) {
    out->hive = h == HKEY_LOCAL_MACHINE ? Hive::Machine : Hive::User;
    out->path.clear();
    // Given to every caller without a check, so writes through HKEY_LOCAL_MACHINE are held back by
    // the administrator test in CheckWrite, not by these bits.
    out->access = KEY_ALL_ACCESS;
    return true;
  }
  // The record is copied out under the lock, so a RegCloseKey on another thread cannot pull it
  // away while the caller works with it.
  std::lock_guard<std::mutex> g(g_handleLock);
  auto it = Handles().find(reinterpret_cast<uintptr_t>(h));
  if (it == Handles().end()) return false;
  *out = it->second;
  return true;
}

// Choosing the number and storing the record happen under one lock; otherwise two threads could be
// given the same handle.
HKEY NewKeyHandle(const KeyRef& ref) {
  std::lock_guard<std::mutex> g(g_handleLock);
  // The callback runs with g_handleLock already held, so it reads the table directly; locking
  // again here would deadlock.
  const uintptr_t h =
      wp::NextHandleNumber(wp::kRegistryHandles, g_lastKey, [](uintptr_t n) { return Handles().count(n) != 0; });
  g_lastKey = h;
  Handles()[h] = ref;
  return reinterpret_cast<HKEY>(h);
}

// Joins a handle's path and a relative subkey path into a normalised path.
LONG JoinPath(const std::u16string& base, std::u16string_view sub, std::u16string* out) {
  // SplitPath refuses a leading '\', empty names and names over 255 units, but takes one trailing
  // '\'. With base "Software", the subkey "A\B\" gives "Software\A\B", and an empty subkey gives
  // the base itself.
  std::vector<std::u16string> names;
  if (!wp::reg::SplitPath(sub, &names)) return ERROR_BAD_PATHNAME;
  *out = base;
  for (const auto& n : names) {
    // The root's path is "", and Key::Find refuses a path that begins with '\', so no separator
    // may come first.
    if (!out->empty()) *out += u'\\';
    *out += n;
  }
  return ERROR_SUCCESS;
}

// A write through ref needs `need` among its rights, and an administrator for the machine hive.
LONG CheckWrite(const KeyRef& ref, REGSAM need) {
  // One shared bit is enough to pass, so `need` should hold a single right, as the callers here
  // do.
  if (!(ref.access & need)) return ERROR_ACCESS_DENIED;
  // Asked again at each write, because a predefined handle carries full access that was never
  // checked against the caller.
  if (ref.hive == Hive::Machine && !wp::CallerIsAdministrator()) return ERROR_ACCESS_DENIED;
  return ERROR_SUCCESS;
}

// The handle's own key in the tree, or null when it was deleted (even if its path exists again).
const Key* LiveKey(const Key& root, const KeyRef& ref) {
  // The path finds the candidate and the identity confirms it: a key created again gets a new id
  // from the store and so fails the comparison.
  const Key* k = root.Find(ref.path);
  return k && k->id == ref.id ? k : nullptr;
}
Key* LiveKey(Key& root, const KeyRef& ref) {
  // Casting const away is sound because the tree came in as non-const.
  return const_cast<Key*>(LiveKey(static_cast<const Key&>(root), ref));
}

// Runs fn on the handle's key (ERROR_KEY_DELETED when it is gone).
LONG ReadKey(const KeyRef& ref, const std::function<LONG(const Key&)>& fn) {
  // fn runs while the store holds its lock, which is not recursive: it must not call back into the
  // registry, and must not keep pointers to the key after it returns.
  return wp::reg::Read(ref.hive, [&](const Key& root) -> LONG {
    const Key* k = LiveKey(root, ref);
    return k ? fn(*k) : ERROR_KEY_DELETED;
  });
}

// Like ReadKey, but a result of ERROR_SUCCESS makes the store write the change out, while any
// other result makes it drop the cached tree. An fn that fails halfway therefore leaves nothing
// behind in the hive.
LONG WriteKey(const KeyRef& ref, const std::function<LONG(Key&)>& fn) {
  return wp::reg::Write(ref.hive, [&](Key& root) -> LONG {
    Key* k = LiveKey(root, ref);
    return k ? fn(*k) : ERROR_KEY_DELETED;
  });
}

// Hands out data with the registry's size protocol: no buffer gives the size, a short buffer
// ERROR_MORE_DATA with the size needed.
LONG Deliver(std::string_view data, LPBYTE lpData, LPDWORD lpcbData) {
  // Without a size there is nowhere to report to, and callers refuse a buffer that comes without
  // one; this is a query for the type or for mere existence.
  if (!lpcbData) return ERROR_SUCCESS;
  DWORD need = static_cast<DWORD>(data.size());
  // For 10 bytes of data: no buffer answers 10 and success, a buffer of 4 answers 10 and
  // ERROR_MORE_DATA with nothing copied, and a buffer of 16 receives the bytes and the size 10.
  if (!lpData) {
    *lpcbData = need;
    return ERROR_SUCCESS;
  }
  if (*lpcbData < need) {
    *lpcbData = need;
    return ERROR_MORE_DATA;
  }
  if (need) std::memcpy(lpData, data.data(), need);
  *lpcbData = need;
  return ERROR_SUCCESS;
}

// Copies a name into a caller's character buffer; *count in: its size, out: the length.
template <class Ch>
LONG DeliverName(std::basic_string_view<Ch> name, Ch* buf, LPDWORD count) {
  if (!buf || !count) return ERROR_INVALID_PARAMETER;
  // Room for the terminator is required, but the length reported leaves it out: "Ports" needs
  // *count of at least 6 and sets it to 5. Unlike Deliver, a short buffer leaves *count as it was,
  // so the needed size is not reported.
  if (name.size() + 1 > *count) return ERROR_MORE_DATA;
  std::memcpy(buf, name.data(), name.size() * sizeof(Ch));
  buf[name.size()] = 0;
  *count = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

std::string Narrow(std::u16string_view s) { return wp::NarrowAnsi(s); }
// A null name becomes the empty one, which stands for the key itself or its unnamed value.
std::u16string Widen(const char* s) { return s ? wp::WidenAnsi(s) : std::u16string(); }

// These types are stored as UTF-16 text and are converted for ANSI callers; data of other types is
// passed on byte for byte.
bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// String data as ANSI bytes in the machine's code page (an odd last byte is dropped).
std::string NarrowData(const std::string& data) {
  // Copying into a u16string avoids reading the byte buffer as 16-bit units in place. 7 bytes give
  // 3 units, and 6 bytes are copied.
  std::u16string w(data.size() / 2, u'\0');
  std::memcpy(w.data(), data.data(), w.size() * 2);
  return Narrow(w);
}

// Shared by both RegOpenKeyEx forms. The out handle is cleared before the other checks, so a
// failed open leaves null there, and a handle is made only after every check has passed.
LONG OpenKey(HKEY hKey, std::u16string_view sub, REGSAM sam, PHKEY phkResult) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  KeyRef base;
  if (!Resolve(hKey, &base)) return ERROR_INVALID_HANDLE;
  KeyRef ref;
  ref.hive = base.hive;
  ref.access = GrantedRights(base.hive, sam);
  LONG rc = JoinPath(base.path, sub, &ref.path);
  if (rc != ERROR_SUCCESS) return rc;
  // Both lookups run in one Read, so the base key and the subkey are judged against the same state
  // of the tree.
  rc = wp::reg::Read(base.hive, [&](const Key& root) -> LONG {
    if (!LiveKey(root, base)) return ERROR_KEY_DELETED;
    const Key* k = root.Find(ref.path);
    if (!k) return ERROR_FILE_NOT_FOUND;
    // Ties the handle to this very key; from here on the path alone is not enough to reach it.
    ref.id = k->id;
    return ERROR_SUCCESS;
  });
  if (rc != ERROR_SUCCESS) return rc;
  // Comes after the lookup, so a missing key is reported as ERROR_FILE_NOT_FOUND even to a caller
  // who would have been refused.
  if ((ref.access & kWriteRights) && ref.hive == Hive::Machine && !wp::CallerIsAdministrator()) return ERROR_ACCESS_DENIED;
  *phkResult = NewKeyHandle(ref);
  return ERROR_SUCCESS;
}

// Serves both character widths. The index is a position in the tree as it stands at this call, not
// a cursor: keys added or removed between calls can shift the positions of the others.
template <class Ch>
LONG EnumKey(HKEY hKey, DWORD dwIndex, Ch* lpName, LPDWORD lpcchName, LPDWORD lpReserved, Ch* lpClass,
             LPDWORD lpcchClass, PFILETIME lpft) {
  KeyRef ref;
  if (!Resolve(hKey, &ref)) return ERROR_INVALID_HANDLE;
  if (lpReserved || !lpName || !lpcchName) return ERROR_INVALID_PARAMETER;
  if (!(ref.access & KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
  return ReadKey(ref, [&](const Key& k) -> LONG {
    if (dwIndex >= k.subkeys.size()) return ERROR_NO_MORE_ITEMS;
    auto it = k.subkeys.begin();
    std::advance(it, dwIndex);
    const Key& child = *it->second;
    LONG rc;
    // The width is settled at compile time. In the ANSI form the size check and the reported
    // length count converted bytes, which need not equal the UTF-16 length.
    if constexpr (sizeof(Ch) == 1) {
      std::string n = Narrow(child.name);
      rc = DeliverName(std::string_view(n), lpName, lpcchName);
    } else {
      rc = DeliverName(std::u16string_view(child.name), lpName, lpcchName);
    }
    // On a short name buffer the class and time outputs stay untouched.
    if (rc != ERROR_SUCCESS) return rc;
    // Keys store no class, so a caller who asks gets an empty string.
    if (lpClass && lpcchClass && *lpcchClass) {
      lpClass[0] = 0;
      *lpcchClass = 0;
    }
    if (lpft) {
      // The 64-bit time is split in halves: 0x01DA000012345678 gives low 0x12345678 and high
      // 0x01DA0000.
      lpft->dwLowDateTime = static_cast<DWORD>(child.lastWrite);
      lpft->dwHighDateTime = static_cast<DWORD>(child.lastWrite >> 32);
    }
    return ERROR_SUCCESS;
  });
}

// Every output is optional. The name maxima count stored UTF-16 units without a terminator, so a
// buffer for the wide enumeration calls needs one more; the data maximum is in stored bytes.
template <class Ch>
LONG QueryInfo(HKEY hKey, Ch* lpClass, LPDWORD lpcchClass, LPDWORD lpReserved, LPDWORD lpcSubKeys,
               LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues, LPDWORD lpcbMaxValueNameLen,
               LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor, PFILETIME lpft) {
  KeyRef ref;
  if (!Resolve(hKey, &ref)) return ERROR_INVALID_HANDLE;
  if (lpReserved) return ERROR_INVALID_PARAMETER;
  if (!(ref.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  return ReadKey(ref, [&](const Key& k) -> LONG {
    DWORD maxKey = 0, maxName = 0, maxData = 0;
    for (const auto& [n, child] : k.subkeys) maxKey = std::max<DWORD>(maxKey, static_cast<DWORD>(child->name.size()));
    for (const auto& v : k.values) {
      maxName = std::max<DWORD>(maxName, static_cast<DWORD>(v.name.size()));
      maxData = std::max<DWORD>(maxData, static_cast<DWORD>(v.data.size()));
    }
    // Must come before the next line, which sets to 0 the very size tested here.
    if (lpClass && lpcchClass && *lpcchClass) lpClass[0] = 0;
    if (lpcchClass) *lpcchClass = 0;
    if (lpcSubKeys) *lpcSubKeys = static_cast<DWORD>(k.subkeys.size());
    if (lpcbMaxSubKeyLen) *lpcbMaxSubKeyLen = maxKey;
    if (lpcbMaxClassLen) *lpcbMaxClassLen = 0;
    if (lpcValues) *lpcValues = static_cast<DWORD>(k.values.size());
    if (lpcbMaxValueNameLen) *lpcbMaxValueNameLen = maxName;
    if (lpcbMaxValueLen) *lpcbMaxValueLen = maxData;
    if (lpcbSecurityDescriptor) *lpcbSecurityDescriptor = 0;
    if (lpft) {
      lpft->dwLowDateTime = static_cast<DWORD>(k.lastWrite);
      lpft->dwHighDateTime = static_cast<DWORD>(k.lastWrite >> 32);
    }
    return ERROR_SUCCESS;
  });
}

// Shared by both RegQueryValueEx forms; `ansi` affects only how string data is delivered, as the
// name is already wide. FindValue ignores case.
LONG QueryValue(HKEY hKey, std::u16string_view name, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                LPDWORD lpcbData, bool ansi) {
  KeyRef ref;
  if (!Resolve(hKey, &ref)) return ERROR_INVALID_HANDLE;
  // A size without a buffer is a valid size query; a buffer without a size cannot be bounded and
  // is refused.
  if (lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
  if (!(ref.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  return ReadKey(ref, [&](const Key& k) -> LONG {
    const Value* v = k.FindValue(name);
    if (!v) return ERROR_FILE_NOT_FOUND;
    // Set before the data is delivered, so the type is known even when the answer is
    // ERROR_MORE_DATA.
    if (lpType) *lpType = v->type;
    // Converted before the size protocol runs, so sizes count ANSI bytes: "abc" with its
    // terminator is 8 bytes stored but 4 here.
    if (ansi && IsStringType(v->type)) return Deliver(NarrowData(v->data), lpData, lpcbData);
    return Deliver(v->data, lpData, lpcbData);
  });
}

}  // namespace

WINPLAT_API LSTATUS WINAPI RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult) {
  return OpenKey(hKey, wp::WView(lpSubKey), samDesired, phkResult);
}

WINPLAT_API LSTATUS WINAPI RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult) {
  return OpenKey(hKey, Widen(lpSubKey), samDesired, phkResult);
}

// Looks for the key first and enters the store's write path only when it is missing, so opening an
// existing key needs no create right on hKey and writes nothing to the hive.
WINPLAT_API LSTATUS WINAPI RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, LPWSTR, DWORD, REGSAM samDesired,
                                           const SECURITY_ATTRIBUTES*, PHKEY phkResult, LPDWORD lpdwDisposition) {
  if (!lpSubKey || !phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  KeyRef base;
  if (!Resolve(hKey, &base)) return ERROR_INVALID_HANDLE;
  KeyRef ref;
  ref.hive = base.hive;
  ref.access = GrantedRights(base.hive, samDesired);
  LONG rc = JoinPath(base.path, wp::WView(lpSubKey), &ref.path);
  if (rc != ERROR_SUCCESS) return rc;
  bool exists = false;
  rc = wp::reg::Read(base.hive, [&](const Key& root) -> LONG {
    if (!LiveKey(root, base)) return ERROR_KEY_DELETED;
    const Key* k = root.Find(ref.path);
    exists = k != nullptr;
    if (k) ref.id = k->id;
    return ERROR_SUCCESS;
  });
  if (rc != ERROR_SUCCESS) return rc;
  // Placed before the creation, so a caller who may not have the handle does not leave a new key
  // behind.
  if ((ref.access & kWriteRights) && ref.hive == Hive::Machine && !wp::CallerIsAdministrator()) return ERROR_ACCESS_DENIED;
  bool created = false;
  if (!exists) {
    // Creating is judged by the rights of the handle passed in, not by those requested for the new
    // one.
    rc = CheckWrite(base, KEY_CREATE_SUB_KEY);
    if (rc != ERROR_SUCCESS) return rc;
    rc = wp::reg::Write(base.hive, [&](Key& root) -> LONG {
      // The lock was released after the first look, so the base key may have been deleted since
      // and is checked again.
      if (!LiveKey(root, base)) return ERROR_KEY_DELETED;
      // Missing keys along the way are created too, and `created` speaks for the last name only:
      // for "A\B\C" with just A present, B and C are made and it is true. If another caller made C
      // meanwhile, it is false and the key counts as opened.
      Key* k = root.Create(ref.path, &created);
      if (!k) return ERROR_BAD_PATHNAME;
      ref.id = k->id;  // new, or made by another caller since the look above
      return ERROR_SUCCESS;
    });
    if (rc != ERROR_SUCCESS) return rc;
  }
  if (lpdwDisposition) *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *phkResult = NewKeyHandle(ref);
  return ERROR_SUCCESS;
}

WINPLAT_API LSTATUS WINAPI RegCreateKeyW(HKEY hKey, LPCWSTR lpSubKey, PHKEY phkResult) {
  // A null subkey opens hKey's own key again. MAXIMUM_ALLOWED lets a non-administrator open an
  // existing machine key for reading instead of being refused.
  return RegCreateKeyExW(hKey, lpSubKey ? lpSubKey : u"", 0, nullptr, REG_OPTION_NON_VOLATILE, MAXIMUM_ALLOWED,
                         nullptr, phkResult, nullptr);
}

WINPLAT_API LSTATUS WINAPI RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                                            LPBYTE lpData, LPDWORD lpcbData) {
  return QueryValue(hKey, wp::WView(lpValueName), lpReserved, lpType, lpData, lpcbData, false);
}

WINPLAT_API LSTATUS WINAPI RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                                            LPBYTE lpData, LPDWORD lpcbData) {
  return QueryValue(hKey, Widen(lpValueName), lpReserved, lpType, lpData, lpcbData, true);
}

WINPLAT_API LSTATUS WINAPI RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData,
                                          DWORD cbData) {
  KeyRef ref;
  if (!Resolve(hKey, &ref)) return ERROR_INVALID_HANDLE;
  // Null data with size 0 is allowed and stores an empty value.
  if (!lpData && cbData) return ERROR_NOACCESS;
  LONG rc = CheckWrite(ref, KEY_SET_VALUE);
  if (rc != ERROR_SUCCESS) return rc;
  std::string_view data(reinterpret_cast<const char*>(lpData), lpData ? cbData : 0);
  return WriteKey(ref, [&](Key& k) -> LONG {
    // Stored exactly as passed, with no terminator added or checked; an existing value of that
    // name has both type and data replaced.
    k.SetValue(wp::WView(lpValueName), dwType, data);
    return ERROR_SUCCESS;
  });
}

WINPLAT_API LSTATUS WINAPI RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName) {
  KeyRef ref;
  if (!Resolve(hKey, &ref)) return ERROR_INVALID_HANDLE;
  LONG rc = CheckWrite(ref, KEY_SET_VALUE);
  if (rc != ERROR_SUCCESS) return rc;
  return WriteKey(ref, [&](Key& k) -> LONG {
    return k.DeleteValue(wp::WView(lpValueName)) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

WINPLAT_API LSTATUS WINAPI RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey) {
  KeyRef ref;
  if (!Resolve(hKey, &ref)) return ERROR_INVALID_HANDLE;
  // An empty name would mean the handle's own key, which cannot be deleted through this call.
  if (!lpSubKey || !*lpSubKey) return ERROR_INVALID_PARAMETER;
  // The rights of the parent handle do not matter: the subkey is opened for DELETE, which on the
  // machine hive only an administrator gets.
  if (ref.hive == Hive::Machine && !wp::CallerIsAdministrator()) return ERROR_ACCESS_DENIED;
  std::u16string path;
  // Joined to an empty base because WriteKey already starts at the handle's key; this validates
  // the path and drops a trailing '\' before it is cut.
  LONG rc = JoinPath(u"", wp::WView(lpSubKey), &path);
  if (rc != ERROR_SUCCESS) return rc;
  // "A\B\C" splits into parent "A\B" and leaf "C"; a lone "C" has the parent "", for which Find
  // returns the handle's key itself.
  size_t cut = path.rfind(u'\\');
  std::u16string parentPath = cut == std::u16string::npos ? u"" : path.substr(0, cut);
  std::u16string leaf = cut == std::u16string::npos ? path : path.substr(cut + 1);
  return WriteKey(ref, [&](Key& k) -> LONG {
    Key* parent = k.Find(parentPath);
    Key* victim = parent ? parent->Find(leaf) : nullptr;
    if (!victim) return ERROR_FILE_NOT_FOUND;
    // Only a key without subkeys may go, so the DeleteTree below removes just that key and its
    // values.
    if (!victim->subkeys.empty()) return ERROR_ACCESS_DENIED;
    parent->DeleteTree(leaf);
    return ERROR_SUCCESS;
  });
}

WINPLAT_API LSTATUS WINAPI RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName,
                                         LPDWORD lpReserved, LPWSTR lpClass, LPDWORD lpcchClass,
                                         PFILETIME lpftLastWriteTime) {
  return EnumKey(hKey, dwIndex, lpName, lpcchName, lpReserved, lpClass, lpcchClass, lpftLastWriteTime);
}

WINPLAT_API LSTATUS WINAPI RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName,
                                         LPDWORD lpReserved, LPSTR lpClass, LPDWORD lpcchClass,
                                         PFILETIME lpftLastWriteTime) {
  return EnumKey(hKey, dwIndex, lpName, lpcchName, lpReserved, lpClass, lpcchClass, lpftLastWriteTime);
}

WINPLAT_API LSTATUS WINAPI RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName,
                                         LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  KeyRef ref;
  if (!Resolve(hKey, &ref)) return ERROR_INVALID_HANDLE;
  if (lpReserved || !lpValueName || !lpcchValueName || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
  if (!(ref.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  return ReadKey(ref, [&](const Key& k) -> LONG {
    // Values are numbered in stored order, new ones last. Deleting one moves those after it down,
    // so deleting index 0 while counting up skips a value.
    if (dwIndex >= k.values.size()) return ERROR_NO_MORE_ITEMS;
    const Value& v = k.values[dwIndex];
    // The name goes first and overwrites its size with its length. If the data then proves too
    // long, the caller must restore the size before retrying: "Port" in a buffer of 5 leaves 4,
    // which is too small the second time.
    LONG rc = DeliverName(std::u16string_view(v.name), lpValueName, lpcchValueName);
    if (rc != ERROR_SUCCESS) return rc;
    if (lpType) *lpType = v.type;
    return Deliver(v.data, lpData, lpcbData);
  });
}

WINPLAT_API LSTATUS WINAPI RegQueryInfoKeyW(HKEY hKey, LPWSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved,
                                            LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen,
                                            LPDWORD lpcValues, LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                                            LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime) {
  return QueryInfo(hKey, lpClass, lpcchClass, lpReserved, lpcSubKeys, lpcbMaxSubKeyLen, lpcbMaxClassLen, lpcValues,
                   lpcbMaxValueNameLen, lpcbMaxValueLen, lpcbSecurityDescriptor, lpftLastWriteTime);
}

WINPLAT_API LSTATUS WINAPI RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved,
                                            LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen,
                                            LPDWORD lpcValues, LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                                            LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime) {
  return QueryInfo(hKey, lpClass, lpcchClass, lpReserved, lpcSubKeys, lpcbMaxSubKeyLen, lpcbMaxClassLen, lpcValues,
                   lpcbMaxValueNameLen, lpcbMaxValueLen, lpcbSecurityDescriptor, lpftLastWriteTime);
}

WINPLAT_API LSTATUS WINAPI RegCloseKey(HKEY hKey) {
  // Predefined keys have no table entry; closing one does nothing and it stays usable.
  if (hKey == HKEY_LOCAL_MACHINE || hKey == HKEY_CURRENT_USER) return ERROR_SUCCESS;
  std::lock_guard<std::mutex> g(g_handleLock);
  // Erasing only drops the record and does not touch the key. A second close finds nothing and
  // answers ERROR_INVALID_HANDLE.
  return Handles().erase(reinterpret_cast<uintptr_t>(hKey)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

WINPLAT_API LSTATUS WINAPI RegFlushKey(HKEY hKey) {
  KeyRef ref;
  if (!Resolve(hKey, &ref)) return ERROR_INVALID_HANDLE;
  // Flushes the whole hive, not just this key, and asks for no particular right. The key is not
  // looked up, so a handle to a deleted key works here too.
  return wp::reg::Flush(ref.hive);
}
