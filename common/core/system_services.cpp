// Memory, text, file mapping, version, terminal-server and administrator tests, the settings mutex
// and the cache locks.
#include "core/system_services.h"

#include <atomic>
#include <cstring>
#include <new>

#include "core/context_cache.h"
#include "core/driver_context.h"
#include "core/settings_store.h"
#include "core/terminal_server-private.h"

namespace {

// --- Process-wide state of this library --------------------------------------------------------

// A cache lock: created at attach, or on the next enter when that failed. State 0 none,
// 1 being created, 2 created.
struct CacheLock {
  std::atomic<LONG> state{0};
  CRITICAL_SECTION section{};
};
CacheLock g_cacheLocks[2];

std::atomic<HANDLE> g_settingsMutex{nullptr};
std::atomic<DWORD> g_settingsMutexWait{kSettingsMutexWaitMs};

// This thread's use of the settings mutex within one call (CfgSettingsMutexCall): how deep the
// calls nest, whether a wait in the outermost one failed and with which error, whether the call
// held the mutex before that (so it may have written something a rollback must put back), and
// whether a rollback runs. Nothing is kept outside a call: a refusal there is told by its answer
// and the last error alone.
struct MutexCallState {
  DWORD depth = 0;
  bool refused = false;
  DWORD error = 0;
  bool heldBefore = false;
  DWORD rollback = 0;
};

// Per-thread state lives in a table keyed by the thread's id rather than in thread-local
// storage: a driver library is loaded and unloaded by its host, and the thread storage of an
// unloaded library is left behind in every thread that touched it. A slot is claimed by the
// outermost call and given back when it ends, so a thread that ends outside a call holds none.
// The table grows by chunks when more threads than it holds are inside calls at once; a call
// that cannot get a slot even so refuses the mutex rather than run without its rule.
struct ThreadState {
  MutexCallState call;
  DWORD refusedTexts = 0;
};
struct ThreadSlot {
  std::atomic<DWORD> owner{0};
  ThreadState state;
};
constexpr size_t kThreadSlots = 512;
struct SlotChunk {
  ThreadSlot slots[kThreadSlots];
  std::atomic<SlotChunk*> next{nullptr};
};
SlotChunk g_firstChunk;

// Frees the grown chunks when the library goes.
struct GrownChunks {
  ~GrownChunks() {
    SlotChunk* chunk = g_firstChunk.next.exchange(nullptr, std::memory_order_acq_rel);
    while (chunk != nullptr) {
      SlotChunk* next = chunk->next.load(std::memory_order_acquire);
      delete chunk;
      chunk = next;
    }
  }
} g_grownChunks;

// Calls running without a slot (their slot could not be allocated). While there is one, a thread
// without a slot cannot tell whether it is inside such a call, and every lock it asks for is
// refused.
std::atomic<LONG> g_unkeptCalls{0};

ThreadSlot* FindThreadSlot(bool claim) {
  const DWORD id = GetCurrentThreadId();
  for (SlotChunk* chunk = &g_firstChunk; chunk != nullptr; chunk = chunk->next.load(std::memory_order_acquire)) {
    for (ThreadSlot& slot : chunk->slots) {
      if (slot.owner.load(std::memory_order_acquire) == id) return &slot;
    }
  }
  if (!claim) return nullptr;
  for (SlotChunk* chunk = &g_firstChunk;;) {
    for (ThreadSlot& slot : chunk->slots) {
      DWORD free = 0;
      if (slot.owner.compare_exchange_strong(free, id, std::memory_order_acq_rel)) {
        slot.state = ThreadState{};
        return &slot;
      }
    }
    SlotChunk* next = chunk->next.load(std::memory_order_acquire);
    if (next == nullptr) {
      auto* grown = new (std::nothrow) SlotChunk;
      if (grown == nullptr) return nullptr;
      if (chunk->next.compare_exchange_strong(next, grown, std::memory_order_acq_rel)) {
        next = grown;
      } else {
        delete grown;  // another thread grew it first; `next` holds its chunk
      }
    }
    chunk = next;
  }
}

// Gives the slot back once its thread's outermost call and any rollback have ended.
void ReleaseIfIdle(ThreadSlot* slot) {
  if (slot == nullptr) return;
  const ThreadState& s = slot->state;
  if (s.call.depth == 0 && s.call.rollback == 0) slot->owner.store(0, std::memory_order_release);
}

// Answers cached per process: 0 not yet known, 1 yes, 2 no.
std::atomic<LONG> g_windows2000{0};
std::atomic<LONG> g_terminalServer{0};

constexpr DWORD kCacheSpinCount = 4000;

CacheLock* LockOf(DWORD cache) { return cache == 1 || cache == 2 ? &g_cacheLocks[cache - 1] : nullptr; }

// Creates the lock once; concurrent first uses wait for the one that creates it.
bool EnsureLockCreated(CacheLock* lock) {
  for (;;) {
    LONG state = lock->state.load(std::memory_order_acquire);
    if (state == 2) return true;
    if (state == 0 && lock->state.compare_exchange_strong(state, 1, std::memory_order_acq_rel)) {
      const BOOL ok = InitializeCriticalSectionAndSpinCount(&lock->section, kCacheSpinCount);
      lock->state.store(ok ? 2 : 0, std::memory_order_release);
      return ok != 0;
    }
    Sleep(0);
  }
}

// Users may wait for and release the mutex but not change or take over the object; the system and
// administrators keep full control so that the object can be managed.
constexpr WCHAR kSettingsMutexDescriptor[] = u"D:(A;;0x100001;;;AU)(A;;0x1F0001;;;SY)(A;;0x1F0001;;;BA)";

}  // namespace

// --- Memory and text ---------------------------------------------------------------------------

void* CfgAllocZeroed(SIZE_T bytes) { return GlobalAlloc(GPTR, bytes); }

void CfgFreeIfSet(void* block) {
  if (block != nullptr) GlobalFree(block);
}

WCHAR* CfgDuplicateString(const WCHAR* text) {
  if (text == nullptr) return nullptr;
  const SIZE_T chars = SIZE_T(lstrlenW(text)) + 1;
  auto* copy = static_cast<WCHAR*>(CfgAllocZeroed(chars * sizeof(WCHAR)));
  if (copy != nullptr) std::memcpy(copy, text, chars * sizeof(WCHAR));
  return copy;
}

WCHAR* CfgAnsiToWide(WCHAR* buffer, const char* text, LONG capacity) {
  if (buffer == nullptr || text == nullptr) return nullptr;
  const LONG bytes = LONG(strlen(text)) + 1;
  if (capacity <= 0) capacity = bytes;
  // Convert as much as fits; a conversion that does not fit is redone character by character so
  // that the buffer keeps the longest prefix.
  int written = MultiByteToWideChar(CP_ACP, 0, text, bytes, buffer, capacity);
  if (written == 0) {
    int done = 0;
    for (LONG i = 0; i < bytes && done < capacity;) {
      const int step = IsDBCSLeadByte(BYTE(text[i])) && i + 1 < bytes ? 2 : 1;
      if (MultiByteToWideChar(CP_ACP, 0, text + i, step, buffer + done, capacity - done) == 0) break;
      done += 1;
      i += step;
    }
    // A conversion that stopped early ends where it stopped.
    buffer[done < capacity ? done : capacity - 1] = 0;
  }
  buffer[capacity - 1] = 0;
  return buffer;
}

char* CfgWideToAnsi(char* buffer, const WCHAR* text, LONG capacity) {
  if (buffer == nullptr || text == nullptr) return nullptr;
  const int chars = lstrlenW(text) + 1;
  if (capacity <= 0) capacity = WideCharToMultiByte(CP_ACP, 0, text, chars, nullptr, 0, nullptr, nullptr);
  if (capacity <= 0) return buffer;
  std::memset(buffer, 0, SIZE_T(capacity));
  if (WideCharToMultiByte(CP_ACP, 0, text, chars, buffer, capacity, nullptr, nullptr) == 0) {
    // Too long: keep the characters that fit whole. A failed conversion may have left part of its
    // output behind, so the buffer starts over from zero; a surrogate pair converts as one.
    std::memset(buffer, 0, SIZE_T(capacity));
    int used = 0;
    for (int i = 0; i < chars;) {
      const int units = (text[i] & 0xFC00) == 0xD800 && (text[i + 1] & 0xFC00) == 0xDC00 ? 2 : 1;
      char one[8];
      const int n = WideCharToMultiByte(CP_ACP, 0, text + i, units, one, sizeof(one), nullptr, nullptr);
      if (n <= 0 || used + n > capacity) break;
      std::memcpy(buffer + used, one, SIZE_T(n));
      used += n;
      i += units;
    }
  }
  return buffer;
}

// --- File mapping ------------------------------------------------------------------------------

DWORD CfgMapFileReadOnly(const WCHAR* fileName, void** view, void** secondView, DWORD* size) {
  if (fileName == nullptr) return 0;
  HANDLE file = CreateFileW(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  DWORD result = 0;
  HANDLE mapping = nullptr;
  void* address = nullptr;
  if (size != nullptr) {
    *size = GetFileSize(file, nullptr);
    if (*size == INVALID_FILE_SIZE) goto done;
  }
  mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping == nullptr) goto done;
  address = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  if (address == nullptr) goto done;
  if (view != nullptr) *view = address;
  if (secondView != nullptr) *secondView = address;
  result = 1;
done:
  if (mapping != nullptr) CloseHandle(mapping);
  CloseHandle(file);
  return result;
}

// --- Versions ----------------------------------------------------------------------------------

BOOL CfgGetOsVersion(OSVERSIONINFOW* info) {
  if (info == nullptr) return FALSE;
  std::memset(info, 0, sizeof(*info));
  info->dwOSVersionInfoSize = sizeof(*info);
  return GetVersionExW(info);
}

BOOL CfgIsWindows2000OrLater() {
  LONG known = g_windows2000.load(std::memory_order_relaxed);
  if (known == 0) {
    OSVERSIONINFOW info;
    known = CfgGetOsVersion(&info) && info.dwMajorVersion >= 5 ? 1 : 2;
    g_windows2000.store(known, std::memory_order_relaxed);
  }
  return known == 1;
}

BOOL CfgIsVistaOrLater() {
  OSVERSIONINFOW info;
  return CfgGetOsVersion(&info) && info.dwMajorVersion > 5;
}

BOOL CfgIsWin9x() {
  OSVERSIONINFOW info;
  return CfgGetOsVersion(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
}

BOOL CfgIsWin98OrMe() {
  OSVERSIONINFOW info;
  return CfgGetOsVersion(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && info.dwMinorVersion != 0;
}

BOOL CfgIsServer2003OrVistaLater() {
  OSVERSIONINFOEXW info{};
  info.dwOSVersionInfoSize = sizeof(info);
  if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info))) return FALSE;
  if (info.dwMajorVersion >= 6) return TRUE;
  return info.dwMajorVersion == 5 && info.dwMinorVersion >= 2 && info.wProductType != VER_NT_WORKSTATION;
}

// --- Terminal server ---------------------------------------------------------------------------

BOOL CfgIsTerminalServerInDirectory(HANDLE printer, const WCHAR* driverDirectory) {
  if (CfgIsServer2003OrVistaLater() && printer != nullptr) {
    if (driverDirectory == nullptr || driverDirectory[0] == 0) return FALSE;
    WCHAR path[MAX_PATH];
    if (FAILED(StringCchCopyW(path, MAX_PATH, driverDirectory))) return FALSE;
    const int len = lstrlenW(path);
    if (len > 0 && path[len - 1] != u'\\' && FAILED(StringCchCatW(path, MAX_PATH, u"\\"))) return FALSE;
    if (FAILED(StringCchCatW(path, MAX_PATH, u"TV07C450.dll"))) return FALSE;
    HMODULE library = LoadLibraryW(path);
    if (library == nullptr) return FALSE;
    using TestFn = int (*)();
    auto test = reinterpret_cast<TestFn>(GetProcAddress(library, "_IsTSE_WMICOM_WENX_Printer_Driver"));
    const BOOL answer = test != nullptr && test() == 1;
    FreeLibrary(library);
    return answer;
  }
  OSVERSIONINFOEXW info{};
  info.dwOSVersionInfoSize = sizeof(info);
  info.wSuiteMask = VER_SUITE_TERMINAL;
  const DWORDLONG condition = VerSetConditionMask(0, VER_SUITENAME, VER_AND);
  return VerifyVersionInfoW(&info, VER_SUITENAME, condition);
}

BOOL CfgIsTerminalServerInDirectoryCached(HANDLE printer, const WCHAR* driverDirectory) {
  LONG known = g_terminalServer.load(std::memory_order_relaxed);
  if (known == 0) {
    known = CfgIsTerminalServerInDirectory(printer, driverDirectory) ? 1 : 2;
    g_terminalServer.store(known, std::memory_order_relaxed);
  }
  return known == 1;
}

BOOL CfgTerminalServerAnswerKnown(BOOL* answer) {
  const LONG known = g_terminalServer.load(std::memory_order_relaxed);
  if (known == 0 || answer == nullptr) return FALSE;
  *answer = known == 1 ? TRUE : FALSE;
  return TRUE;
}

void CfgForgetTerminalServerAnswer() { g_terminalServer.store(0, std::memory_order_relaxed); }

// --- Administrator test ------------------------------------------------------------------------

BOOL CfgIsAdministrator() {
  // The effective token decides: inside the print system a thread serving a client impersonates
  // that client, and the service's own token would let every client pass. Only a thread without a
  // token takes the process's own context, and only an impersonation started here is reverted.
  HANDLE token = nullptr;
  bool impersonatedHere = false;
  if (!OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token)) {
    if (GetLastError() != ERROR_NO_TOKEN || !ImpersonateSelf(SecurityImpersonation)) return FALSE;
    impersonatedHere = true;
    if (!OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token)) token = nullptr;
  }
  BOOL member = FALSE;
  PSID admins = nullptr;
  SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
  if (token != nullptr && AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0,
                                                   0, 0, 0, 0, &admins)) {
    if (!CheckTokenMembership(token, admins, &member)) member = FALSE;
    FreeSid(admins);
  }
  if (token != nullptr) CloseHandle(token);
  if (impersonatedHere) RevertToSelf();
  return member ? TRUE : FALSE;
}

BOOL CfgHasWriteAccess(const DriverContext* context) {
  if (context != nullptr && context->workArea != nullptr && context->workArea->accessCheckFlag == 0) return TRUE;
  return CfgIsAdministrator();
}

// --- Settings mutex ----------------------------------------------------------------------------

DWORD CfgBuildSettingsMutexDescriptor(PSECURITY_DESCRIPTOR* descriptor) {
  if (descriptor == nullptr) return 0;
  *descriptor = nullptr;
  return ConvertStringSecurityDescriptorToSecurityDescriptorW(kSettingsMutexDescriptor, SDDL_REVISION_1, descriptor,
                                                              nullptr)
             ? 1
             : 0;
}

HANDLE CfgCreateSettingsMutex() {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!CfgBuildSettingsMutexDescriptor(&descriptor)) return nullptr;
  SECURITY_ATTRIBUTES attributes{};
  attributes.nLength = sizeof(attributes);
  attributes.lpSecurityDescriptor = descriptor;
  attributes.bInheritHandle = FALSE;
  HANDLE mutex = CreateMutexW(&attributes, FALSE, WENX_SETTINGS_MUTEX_NAME);
  // A caller that the descriptor does not give full access still opens it for waiting.
  if (mutex == nullptr && GetLastError() == ERROR_ACCESS_DENIED)
    mutex = OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, WENX_SETTINGS_MUTEX_NAME);
  LocalFree(descriptor);
  return mutex;
}

namespace {
bool TakesMutex(const DriverContext* context) {
  return context == nullptr || context->workArea == nullptr || context->workArea->mutexFlag != 0;
}
}  // namespace

DWORD CfgSetSettingsMutexWait(DWORD milliseconds) { return g_settingsMutexWait.exchange(milliseconds); }

namespace {

DWORD RefuseLock(MutexCallState& call) {
  if (!call.refused && call.rollback == 0) {
    call.refused = true;
    call.error = GetLastError();
  }
  return 0;
}

DWORD WaitForSettingsMutex();

}  // namespace

DWORD CfgLockSettingsMutex(const DriverContext* context) {
  if (!TakesMutex(context)) return 1;  // the creator of this context holds it already
  ThreadSlot* slot = FindThreadSlot(false);
  if (slot == nullptr || slot->state.call.depth == 0) {
    if (g_unkeptCalls.load(std::memory_order_acquire) != 0) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return 0;
    }
    return WaitForSettingsMutex();
  }
  MutexCallState& call = slot->state.call;
  // A call refused once is refused at once from then on: it waits once, and nothing it saves can
  // follow a load that did not happen. Only putting back what it wrote itself may wait again.
  if (call.refused && !(call.rollback != 0 && call.heldBefore)) {
    SetLastError(call.error);
    return 0;
  }
  if (!WaitForSettingsMutex()) return RefuseLock(call);
  if (!call.refused) call.heldBefore = true;
  return 1;
}

CfgSettingsMutexCall::CfgSettingsMutexCall() {
  ThreadSlot* slot = FindThreadSlot(true);
  if (slot == nullptr) {
    unkept_ = true;
    g_unkeptCalls.fetch_add(1, std::memory_order_acq_rel);
    return;
  }
  MutexCallState& call = slot->state.call;
  if (call.depth++ == 0) {
    call.refused = false;
    call.error = 0;
    call.heldBefore = false;
    call.rollback = 0;
  }
}

bool CfgSettingsMutexCall::Marked() {
  const ThreadSlot* slot = FindThreadSlot(false);
  if (slot == nullptr) return g_unkeptCalls.load(std::memory_order_acquire) != 0;
  return slot->state.call.depth != 0 && slot->state.call.refused;
}

CfgSettingsMutexCall::~CfgSettingsMutexCall() {
  if (unkept_) {
    g_unkeptCalls.fetch_sub(1, std::memory_order_acq_rel);
    return;
  }
  ThreadSlot* slot = FindThreadSlot(false);
  if (slot == nullptr || slot->state.call.depth == 0) return;
  --slot->state.call.depth;
  ReleaseIfIdle(slot);
}

// A rollback outside a call has nothing to put back under the rule: it keeps no state.
CfgSettingsMutexRollback::CfgSettingsMutexRollback() {
  ThreadSlot* slot = FindThreadSlot(false);
  if (slot != nullptr && slot->state.call.depth != 0) ++slot->state.call.rollback;
}
CfgSettingsMutexRollback::~CfgSettingsMutexRollback() {
  ThreadSlot* slot = FindThreadSlot(false);
  if (slot == nullptr || slot->state.call.rollback == 0) return;
  --slot->state.call.rollback;
  ReleaseIfIdle(slot);
}

// Refused texts are counted within a call, whose caller compares the count before and after.
void CfgNoteRefusedText() {
  ThreadSlot* slot = FindThreadSlot(false);
  if (slot != nullptr && slot->state.call.depth != 0) ++slot->state.refusedTexts;
}

DWORD CfgCountRefusedTexts() {
  const ThreadSlot* slot = FindThreadSlot(false);
  return slot != nullptr ? slot->state.refusedTexts : 0;
}

namespace {

DWORD WaitForSettingsMutex() {
  HANDLE mutex = g_settingsMutex.load(std::memory_order_acquire);
  if (mutex == nullptr) {
    HANDLE created = CfgCreateSettingsMutex();
    if (created == nullptr) return 0;  // the last error says why
    if (g_settingsMutex.compare_exchange_strong(mutex, created, std::memory_order_acq_rel)) {
      mutex = created;
    } else {
      CloseHandle(created);  // another thread won; `mutex` now holds its handle
    }
  }
  // A holder that never lets go must not hang every printer call of this process: after the
  // bounded wait the guarded work is refused instead of running without the lock.
  switch (WaitForSingleObject(mutex, g_settingsMutexWait.load())) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED:  // the previous owner ended; the mutex is ours now
      return 1;
    case WAIT_TIMEOUT:
      SetLastError(ERROR_TIMEOUT);
      return 0;
    default:
      return 0;  // WAIT_FAILED with the last error set
  }
}

}  // namespace

void CfgUnlockSettingsMutex(const DriverContext* context) {
  if (!TakesMutex(context)) return;
  if (HANDLE mutex = g_settingsMutex.load(std::memory_order_acquire)) ReleaseMutex(mutex);
}

// --- Cache locks -------------------------------------------------------------------------------

BOOL CfgInitLocks() {
  CfgResetContextCaches();
  BOOL created = TRUE;
  for (CacheLock& lock : g_cacheLocks) created = EnsureLockCreated(&lock) && created;
  g_settingsMutex.store(nullptr, std::memory_order_release);
  return created;
}

void CfgFreeLocks() {
  for (CacheLock& lock : g_cacheLocks) {
    LONG created = 2;
    if (lock.state.compare_exchange_strong(created, 0, std::memory_order_acq_rel)) DeleteCriticalSection(&lock.section);
  }
  if (HANDLE mutex = g_settingsMutex.exchange(nullptr, std::memory_order_acq_rel)) CloseHandle(mutex);
}

BOOL CfgEnterCacheLock(DWORD cache) {
  CacheLock* lock = LockOf(cache);
  // A cache touched without its lock can hand one parked context to two threads: the caller
  // skips its work instead.
  if (lock == nullptr || !EnsureLockCreated(lock)) return FALSE;
  EnterCriticalSection(&lock->section);
  return TRUE;
}

void CfgLeaveCacheLock(DWORD cache) {
  CacheLock* lock = LockOf(cache);
  if (lock != nullptr && lock->state.load(std::memory_order_acquire) == 2) LeaveCriticalSection(&lock->section);
}

DWORD CfgGetTickCount() { return GetTickCount(); }
