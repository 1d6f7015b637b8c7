// Critical sections, Sleep and the identity of the current process and thread.
#include "winplat/sync.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "winplat/host.h"

namespace {

// The lock behind a CRITICAL_SECTION record. std::recursive_mutex gives the recursion; the owner is
// tracked so that a Leave from a thread that does not hold it is ignored rather than undefined.
struct CsLock {
  std::recursive_mutex m;
  std::atomic<DWORD> owner{0};
  LONG depth = 0;  // written only by the owner
};

// The kernel's id of the calling thread, asked once per thread: sections are entered and left far
// too often for a system call each time. The one thread of a forked child inherits its parent's
// cached id, so the child forgets it; the fork handler is in place before any thread caches one.
thread_local DWORD t_threadId = 0;

void ForgetThreadId() { t_threadId = 0; }

DWORD ThisThreadId() {
  if (t_threadId == 0) [[unlikely]] {
    static std::once_flag forkHandler;
    std::call_once(forkHandler, [] { pthread_atfork(nullptr, nullptr, ForgetThreadId); });
    t_threadId = static_cast<DWORD>(syscall(SYS_gettid));
  }
  return t_threadId;
}

// Pointer to the lock, creating it for a record that was zeroed but never initialised. Concurrent
// first uses race on one compare-exchange, so exactly one lock is installed.
CsLock* LockOf(LPCRITICAL_SECTION cs) {
  std::atomic_ref<PVOID> slot(cs->DebugInfo);
  PVOID cur = slot.load(std::memory_order_acquire);
  if (cur) return static_cast<CsLock*>(cur);
  auto* fresh = new CsLock();
  PVOID expected = nullptr;
  if (slot.compare_exchange_strong(expected, fresh, std::memory_order_acq_rel)) return fresh;
  delete fresh;
  return static_cast<CsLock*>(expected);
}

void Setup(LPCRITICAL_SECTION cs, DWORD spin) {
  cs->DebugInfo = new CsLock();
  cs->LockCount = -1;
  cs->RecursionCount = 0;
  cs->OwningThread = nullptr;
  cs->LockSemaphore = nullptr;
  cs->SpinCount = spin & 0x00FFFFFF;  // the high byte carries flags
}

void NoteEntered(LPCRITICAL_SECTION cs, CsLock* l) {
  DWORD me = ThisThreadId();
  l->owner.store(me, std::memory_order_relaxed);
  ++l->depth;
  cs->RecursionCount = l->depth;
  cs->OwningThread = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(me));
}

std::atomic<bool> g_failCriticalSectionInit{false};

// The fallible initialisers answer the armed failure before touching the section.
bool InitFailureArmed() {
  if (!g_failCriticalSectionInit.load(std::memory_order_relaxed)) return false;
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return true;
}

}  // namespace

WINPLAT_API void WinplatFailCriticalSectionInit(BOOL fail) {
  g_failCriticalSectionInit.store(fail != FALSE, std::memory_order_relaxed);
}

WINPLAT_API void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION cs) {
  if (cs) Setup(cs, 0);
}

WINPLAT_API BOOL WINAPI InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION cs, DWORD spinCount) {
  if (!cs) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (InitFailureArmed()) return FALSE;
  Setup(cs, spinCount);
  return TRUE;
}

WINPLAT_API BOOL WINAPI InitializeCriticalSectionEx(LPCRITICAL_SECTION cs, DWORD spinCount, DWORD flags) {
  if (!cs || (flags & ~static_cast<DWORD>(CRITICAL_SECTION_NO_DEBUG_INFO))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (InitFailureArmed()) return FALSE;
  Setup(cs, spinCount);
  return TRUE;
}

WINPLAT_API DWORD WINAPI SetCriticalSectionSpinCount(LPCRITICAL_SECTION cs, DWORD spinCount) {
  if (!cs) return 0;
  DWORD old = static_cast<DWORD>(cs->SpinCount);
  cs->SpinCount = spinCount & 0x00FFFFFF;
  return old;
}

WINPLAT_API void WINAPI EnterCriticalSection(LPCRITICAL_SECTION cs) {
  if (!cs) return;
  CsLock* l = LockOf(cs);
  l->m.lock();
  NoteEntered(cs, l);
}

WINPLAT_API BOOL WINAPI TryEnterCriticalSection(LPCRITICAL_SECTION cs) {
  if (!cs) return FALSE;
  CsLock* l = LockOf(cs);
  if (!l->m.try_lock()) return FALSE;
  NoteEntered(cs, l);
  return TRUE;
}

WINPLAT_API void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION cs) {
  if (!cs || !cs->DebugInfo) return;
  auto* l = static_cast<CsLock*>(cs->DebugInfo);
  if (l->owner.load(std::memory_order_relaxed) != ThisThreadId() || l->depth == 0) return;
  if (--l->depth == 0) {
    l->owner.store(0, std::memory_order_relaxed);
    cs->OwningThread = nullptr;
  }
  cs->RecursionCount = l->depth;
  l->m.unlock();
}

WINPLAT_API void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION cs) {
  if (!cs || !cs->DebugInfo) return;
  auto* l = static_cast<CsLock*>(cs->DebugInfo);
  // Deleting a held section is a caller fault; keep the lock rather than free it under the holder.
  if (l->owner.load(std::memory_order_relaxed) != 0 && l->owner.load() != ThisThreadId()) return;
  if (l->depth > 0) {
    while (l->depth > 0) {
      --l->depth;
      l->m.unlock();
    }
  }
  delete l;
  cs->DebugInfo = nullptr;
  cs->RecursionCount = 0;
  cs->OwningThread = nullptr;
}

WINPLAT_API void WINAPI Sleep(DWORD dwMilliseconds) {
  WinplatAdvanceClock(dwMilliseconds);
  if (dwMilliseconds == 0)
    std::this_thread::yield();
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

WINPLAT_API HANDLE WINAPI GetCurrentProcess(void) { return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)); }
WINPLAT_API HANDLE WINAPI GetCurrentThread(void) { return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2)); }
WINPLAT_API DWORD WINAPI GetCurrentProcessId(void) { return static_cast<DWORD>(getpid()); }
WINPLAT_API DWORD WINAPI GetCurrentThreadId(void) { return ThisThreadId(); }
