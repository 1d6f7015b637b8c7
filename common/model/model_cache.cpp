// Loading of model descriptions: the process-wide list, the cache file beside the data file, and
// the order in which they are tried.
#include "model/model_cache.h"

#include "core/context_services.h"
#include "model/rules_index.h"
#include "text/wide_text.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Largest cache file taken: far above any real description, small enough to read at once.
constexpr LONGLONG kMaxCacheBytes = 64ll << 20;

struct ModelDescriptionNode {
  ModelDescriptionNode* next;
  ModelDescription* block;
  WCHAR* path;                  // full data-file path
  MdlRulesIndex* rules;         // what a rules pass visits, built with the entry; null: walk the table
};

struct ModelDescriptionList {
  int count;
  ModelDescriptionNode* first;
  ModelDescriptionNode* last;
};

ModelDescriptionList g_descriptions{};
// The settings mutex serialises loading only for contexts that take it; these in-process locks
// hold for every caller. The list lock guards the list itself; the load lock makes the look-up,
// the parse and the addition one step, so that two threads never parse one file twice.
std::mutex g_listLock;
std::mutex g_loadLock;

ULONGLONG TimeValue(const FILETIME& t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

struct FileHandle {
  HANDLE h = INVALID_HANDLE_VALUE;
  explicit FileHandle(HANDLE handle) : h(handle) {}
  ~FileHandle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  bool ok() const { return h != INVALID_HANDLE_VALUE; }
};

HANDLE OpenForReading(const WCHAR* path) {
  return CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The data file's bytes through a read-only view; an empty file is not mapped.
struct DataFileView {
  const unsigned char* data = nullptr;
  size_t size = 0;
  bool ok = false;
  explicit DataFileView(const WCHAR* path) {
    FileHandle file(OpenForReading(path));
    LARGE_INTEGER length{};
    if (!file.ok() || !GetFileSizeEx(file.h, &length) || length.QuadPart < 0 || length.QuadPart > 0x7FFFFFFF) return;
    size = static_cast<size_t>(length.QuadPart);
    if (size == 0) {
      ok = true;
      return;
    }
    HANDLE mapping = CreateFileMappingW(file.h, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (!mapping) return;
    data = static_cast<const unsigned char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
    CloseHandle(mapping);
    ok = data != nullptr;
  }
  ~DataFileView() {
    if (data) UnmapViewOfFile(data);
  }
};

// The size and last-write time of the data file, as a block's trailer records them.
bool DataFileFacts(HANDLE file, FILETIME* written, ULONGLONG* size) {
  LARGE_INTEGER length{};
  if (!GetFileTime(file, nullptr, nullptr, written) || !GetFileSizeEx(file, &length) || length.QuadPart < 0) {
    return false;
  }
  *size = static_cast<ULONGLONG>(length.QuadPart);
  return true;
}

void ReadVersion(const WCHAR* dataFile, char16_t version[15]) {
  DataFileView view(dataFile);
  if (view.ok) MdlReadFileVersion(view.data, view.size, nullptr, version);
}

// The process's own account, read once: a process never changes it.
const SID* ProcessUserSid() {
  static const std::vector<BYTE> sid = [] {
    std::vector<BYTE> bytes;
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return bytes;
    DWORD need = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &need);
    std::vector<BYTE> info(need);
    if (need && GetTokenInformation(token, TokenUser, info.data(), need, &need)) {
      TOKEN_USER user;
      memcpy(&user, info.data(), sizeof(user));
      const DWORD length = GetLengthSid(user.User.Sid);
      const auto* at = static_cast<const BYTE*>(user.User.Sid);
      bytes.assign(at, at + length);
    }
    CloseHandle(token);
    return bytes;
  }();
  return sid.empty() ? nullptr : reinterpret_cast<const SID*>(sid.data());
}

// Whether `sid` is one of the accounts that may write the driver's own files: this process's
// user, the local system or the administrators.
bool TrustedAccount(PSID sid) {
  static SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
  BYTE system[SECURITY_MAX_SID_SIZE], admins[SECURITY_MAX_SID_SIZE];
  InitializeSid(system, &nt, 1);
  *GetSidSubAuthority(system, 0) = SECURITY_LOCAL_SYSTEM_RID;
  InitializeSid(admins, &nt, 2);
  *GetSidSubAuthority(admins, 0) = SECURITY_BUILTIN_DOMAIN_RID;
  *GetSidSubAuthority(admins, 1) = DOMAIN_ALIAS_RID_ADMINS;
  const SID* self = ProcessUserSid();
  return sid && ((self && EqualSid(sid, const_cast<SID*>(self))) || EqualSid(sid, system) || EqualSid(sid, admins));
}

// Whether an owner and a DACL leave writing (and so replacing) to trusted accounts alone. A null
// DACL grants everyone everything; an entry of a kind not judged here counts against.
bool OnlyTrustedWrite(PSID owner, PACL dacl) {
  constexpr DWORD kWriting = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_DELETE_CHILD | DELETE | WRITE_DAC |
                             WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;
  if (!TrustedAccount(owner) || !dacl) return false;
  for (DWORD i = 0; i < dacl->AceCount; ++i) {
    void* entry = nullptr;
    if (!GetAce(dacl, i, &entry)) return false;
    ACCESS_ALLOWED_ACE ace;
    memcpy(&ace, entry, sizeof(ace));
    if (ace.Header.AceType == ACCESS_DENIED_ACE_TYPE) continue;
    if (ace.Header.AceType != ACCESS_ALLOWED_ACE_TYPE) return false;
    if ((ace.Header.AceFlags & INHERIT_ONLY_ACE) || !(ace.Mask & kWriting)) continue;
    if (!TrustedAccount(static_cast<BYTE*>(entry) + offsetof(ACCESS_ALLOWED_ACE, SidStart))) return false;
  }
  return true;
}

// Whether the owner and list of an object (by handle, or by name when the handle is null) leave
// writing it to trusted accounts.
bool ObjectOnlyTrustedWrite(HANDLE handle, const WCHAR* name) {
  PSID owner = nullptr;
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  constexpr SECURITY_INFORMATION kParts = OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
  const DWORD rc = handle ? GetSecurityInfo(handle, SE_FILE_OBJECT, kParts, &owner, nullptr, &dacl, nullptr, &descriptor)
                          : GetNamedSecurityInfoW(name, SE_FILE_OBJECT, kParts, &owner, nullptr, &dacl, nullptr,
                                                  &descriptor);
  if (rc != ERROR_SUCCESS) return false;
  const bool trusted = OnlyTrustedWrite(owner, dacl);
  LocalFree(descriptor);
  return trusted;
}

}  // namespace

int MdlMakeCacheFileName(WCHAR* out, size_t capacity, const WCHAR* dataFile) {
  if (!out || capacity == 0) return 0;
  out[0] = 0;
  if (!dataFile) return 0;
  size_t n = wide::Length(dataFile);
  // Only a '.' inside the file name counts: a dotted folder must not move the cache elsewhere.
  size_t stem = n;
  for (size_t i = n; i-- > 0;) {
    if (dataFile[i] == u'\\' || dataFile[i] == u'/') break;
    if (dataFile[i] == u'.') {
      stem = i;
      break;
    }
  }
  static constexpr WCHAR kExtension[] = u".BCS";
  if (n == 0 || stem + 4 + 1 > capacity) return 0;
  memcpy(out, dataFile, stem * sizeof(WCHAR));
  memcpy(out + stem, kExtension, sizeof(kExtension));
  return 1;
}

int MdlCacheWrittenOnlyByTrusted(HANDLE cache, const WCHAR* cacheName) {
  if (!cache || cache == INVALID_HANDLE_VALUE || !cacheName) return 0;
  if (!ObjectOnlyTrustedWrite(cache, nullptr)) return 0;
  // Its folder too: whoever may add or remove names there may put another file in its place.
  WCHAR folder[MAX_PATH];
  size_t n = wide::Length(cacheName);
  while (n > 0 && cacheName[n - 1] != u'\\' && cacheName[n - 1] != u'/') --n;
  if (n == 0 || n >= MAX_PATH) return 0;
  memcpy(folder, cacheName, (n - 1) * sizeof(WCHAR));
  folder[n - 1] = 0;
  // A drive's root ("C:") is named with its separator.
  if (n - 1 == 2 && folder[1] == u':') {
    folder[2] = u'\\';
    folder[3] = 0;
  }
  return ObjectOnlyTrustedWrite(nullptr, folder) ? 1 : 0;
}

ModelDescription* MdlReadCacheFile(const WCHAR* dataFile, BOOL* present) {
  if (present) *present = FALSE;
  WCHAR cacheName[MAX_PATH];
  if (!MdlMakeCacheFileName(cacheName, MAX_PATH, dataFile)) return nullptr;
  FileHandle cache(OpenForReading(cacheName));
  if (!cache.ok()) return nullptr;
  if (present) *present = TRUE;
  // The data file's size and time from its attributes: opening it as well would cost a load more
  // system calls than reading the cache.
  WIN32_FILE_ATTRIBUTE_DATA facts{};
  if (!GetFileAttributesExW(dataFile, GetFileExInfoStandard, &facts) ||
      (facts.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return nullptr;
  }
  const ULONGLONG dataSize = (ULONGLONG(facts.nFileSizeHigh) << 32) | facts.nFileSizeLow;
  // The cache's own time and size in one look.
  BY_HANDLE_FILE_INFORMATION own{};
  if (!GetFileInformationByHandle(cache.h, &own)) return nullptr;
  const ULONGLONG cacheSize = (ULONGLONG(own.nFileSizeHigh) << 32) | own.nFileSizeLow;
  if (TimeValue(own.ftLastWriteTime) < TimeValue(facts.ftLastWriteTime) || cacheSize <= kMdlHeaderSize ||
      cacheSize > ULONGLONG(kMaxCacheBytes)) {
    return nullptr;
  }
  DWORD size = static_cast<DWORD>(cacheSize);
  auto* image = static_cast<unsigned char*>(malloc(size));
  DWORD got = 0;
  if (!image || !ReadFile(cache.h, image, size, &got, nullptr) || got != size) {
    free(image);
    return nullptr;
  }
  const auto* header = reinterpret_cast<const ModelDescription*>(image);
  // Every test is made on the bytes read: the size field, then the data file the cache was built
  // from (the same size and the same time: a replaced file may be older than the cache), then the
  // checksum of its bytes (a bit changed on disk may leave every record sound and still change a
  // default), then every record, unless no one but this user could have written the file.
  MdlSourceStamp stamp{};
  if (header->totalSize != static_cast<int32_t>(size) || !MdlGetSourceStamp(header, size, &stamp) ||
      stamp.dataSize != dataSize || stamp.dataWriteTime != TimeValue(facts.ftLastWriteTime) ||
      stamp.checksum != MdlImageChecksum(image, size) ||
      (!MdlCacheWrittenOnlyByTrusted(cache.h, cacheName) && !MdlCheckDescriptionImage(image, size))) {
    free(image);
    return nullptr;
  }
  return reinterpret_cast<ModelDescription*>(image);
}

int MdlWriteCacheFile(const ModelDescription* block, const WCHAR* dataFile) {
  WCHAR cacheName[MAX_PATH];
  if (!block || block->totalSize <= 0 || !MdlMakeCacheFileName(cacheName, MAX_PATH, dataFile)) return 0;
  DWORD written = 0;
  BOOL ok = FALSE;
  {
    FileHandle cache(CreateFileW(cacheName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!cache.ok()) return 0;
    ok = WriteFile(cache.h, block, static_cast<DWORD>(block->totalSize), &written, nullptr);
  }
  if (ok && written == static_cast<DWORD>(block->totalSize)) return 1;
  DeleteFileW(cacheName);
  return 0;
}

int MdlDeleteCacheFile(const WCHAR* dataFile) {
  WCHAR cacheName[MAX_PATH];
  if (!MdlMakeCacheFileName(cacheName, MAX_PATH, dataFile)) return 0;
  return DeleteFileW(cacheName) ? 1 : 0;
}

ModelDescription* MdlBuildDescription(const WCHAR* driverVersion, const WCHAR* dataFile, BOOL allowWrite) {
  if (!dataFile) return nullptr;
  ULONGLONG dataSize = 0;
  FILETIME written{};
  ModelDescription* block = nullptr;
  {
    FileHandle file(OpenForReading(dataFile));
    if (!file.ok() || !DataFileFacts(file.h, &written, &dataSize)) return nullptr;
    DataFileView view(dataFile);
    if (!view.ok) return nullptr;
    block = MdlSerializeDescription(MdlParseDescription(view.data, view.size, nullptr));
  }
  if (!block) return nullptr;
  MdlSetSourceStamp(block, dataSize, TimeValue(written));
  if (allowWrite && (!driverVersion || wide::SameNoCase(reinterpret_cast<const WCHAR*>(block->version), driverVersion))) {
    MdlWriteCacheFile(block, dataFile);  // a cache that cannot be written only costs a parse later
  }
  MdlRelocateDescription(block);
  return block;
}

ModelDescription* MdlFindCachedDescription(const WCHAR* dataFile) {
  if (!dataFile) return nullptr;
  std::lock_guard<std::mutex> guard(g_listLock);
  for (ModelDescriptionNode* n = g_descriptions.first; n; n = n->next) {
    if (wide::SameNoCase(n->path, dataFile)) return n->block;
  }
  return nullptr;
}

int MdlAddCachedDescription(ModelDescription* block, const WCHAR* dataFile) {
  if (!block || !dataFile) return 0;
  size_t n = wide::Length(dataFile);
  auto* node = static_cast<ModelDescriptionNode*>(calloc(1, sizeof(ModelDescriptionNode)));
  auto* path = static_cast<WCHAR*>(malloc((n + 1) * sizeof(WCHAR)));
  if (!node || !path) {
    free(node);
    free(path);
    return 0;
  }
  memcpy(path, dataFile, (n + 1) * sizeof(WCHAR));
  node->block = block;
  node->path = path;
  // Built before the block is listed and freed with it: a listed block is never changed, so the
  // index is never stale. Without memory for it a pass walks the whole table.
  node->rules = MdlBuildRulesIndex(block);
  std::lock_guard<std::mutex> guard(g_listLock);
  if (g_descriptions.last) {
    g_descriptions.last->next = node;
  } else {
    g_descriptions.first = node;
  }
  g_descriptions.last = node;
  ++g_descriptions.count;
  return 1;
}

const MdlRulesIndex* MdlFindRulesIndex(const ModelDescription* model) {
  if (!model) return nullptr;
  std::lock_guard<std::mutex> guard(g_listLock);
  for (ModelDescriptionNode* n = g_descriptions.first; n; n = n->next) {
    if (n->block == model) return n->rules;
  }
  return nullptr;
}

int MdlCountCachedDescriptions() {
  std::lock_guard<std::mutex> guard(g_listLock);
  return g_descriptions.count;
}

void MdlFreeDescriptionCache() {
  std::lock_guard<std::mutex> guard(g_listLock);
  for (ModelDescriptionNode* n = g_descriptions.first; n;) {
    ModelDescriptionNode* next = n->next;
    MdlFreeRulesIndex(n->rules);
    free(n->block);
    free(n->path);
    free(n);
    n = next;
  }
  g_descriptions = {};
}

ModelDescription* MdlLoadDescriptionFile(const DriverContext* context, const WCHAR* dataFile,
                                         const WCHAR* driverVersion, MdlLoadSource* source) {
  if (source) *source = kMdlFromNone;
  if (!dataFile || !dataFile[0]) return nullptr;
  // Never read or write the shared cache files unguarded; ERROR_TIMEOUT tells the caller why.
  if (!CfgLockSettingsMutex(context)) return nullptr;
  MdlLoadSource from = kMdlFromList;
  ModelDescription* result = MdlFindCachedDescription(dataFile);
  std::unique_lock<std::mutex> load(g_loadLock, std::defer_lock);
  if (!result) {
    load.lock();
    result = MdlFindCachedDescription(dataFile);  // another thread may have loaded it meanwhile
  }
  if (!result) {
    BOOL writeCache = TRUE;
    BOOL present = FALSE;
    ModelDescription* image = MdlReadCacheFile(dataFile, &present);
    if (image) {
      char16_t dataVersion[15] = {};
      ReadVersion(dataFile, dataVersion);
      if (driverVersion && !wide::SameNoCase(reinterpret_cast<const WCHAR*>(dataVersion), driverVersion)) writeCache = FALSE;
      if (writeCache && wide::SameNoCase(reinterpret_cast<const WCHAR*>(image->version),
                                 reinterpret_cast<const WCHAR*>(dataVersion))) {
        MdlRelocateDescription(image);
        result = image;
        from = kMdlFromCache;
      } else {
        free(image);
      }
    }
    // A cache that was there and not taken is stale, foreign or damaged.
    if (!result && present) MdlDeleteCacheFile(dataFile);
    if (!result) {
      result = MdlBuildDescription(driverVersion, dataFile, writeCache);
      from = kMdlFromParse;
    }
    if (result && !MdlAddCachedDescription(result, dataFile)) {
      free(result);
      result = nullptr;
    }
  }
  if (load.owns_lock()) load.unlock();
  CfgUnlockSettingsMutex(context);
  if (source) *source = result ? from : kMdlFromNone;
  return result;
}

ModelDescription* MdlLoadModelDescription(DriverContext* context) {
  if (!context || !context->printer) return nullptr;
  WCHAR* dataFile = CfgGetDriverDataFile(context->printer);
  if (!dataFile) return nullptr;
  const WCHAR* version = context->identity ? context->identity->slots[kIdDriverVersionText].text : nullptr;
  ModelDescription* result = MdlLoadDescriptionFile(context, dataFile, version, nullptr);
  CfgFreeIfSet(dataFile);
  return result;
}

DWORD MdlAttachContextDescription(DriverContext* context) {
  context->model = MdlLoadModelDescription(context);
  return context->model != nullptr ? 1 : 0;
}
