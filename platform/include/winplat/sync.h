// Stand-in Win32 area: sync. Critical sections, mutexes, events, waits, Sleep and the identity of
// the current process and thread.
//
// Named objects: a plain name or a "Local\" name lives in this process. A "Global\" mutex is one per
// machine root: a lock file under "<root>/.kernel/mutex/" carries its ownership between processes,
// and an owner that ends while holding it leaves it abandoned, so the next waiter gets
// WAIT_ABANDONED (and owns it). A "Global\" event is process-local. Names are case-sensitive.
#pragma once

#include "winplat/errors.h"
#include "winplat/security.h"
#include "winplat/types.h"

#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_ABANDONED_0 0x00000080u
#define WAIT_FAILED 0xFFFFFFFFu
#define MAXIMUM_WAIT_OBJECTS 64

#define MUTANT_QUERY_STATE 0x0001
#define MUTEX_MODIFY_STATE 0x0001
#define MUTEX_ALL_ACCESS (STANDARD_RIGHTS_REQUIRED | SYNCHRONIZE | MUTEX_MODIFY_STATE)
#define EVENT_MODIFY_STATE 0x0002
#define EVENT_ALL_ACCESS (STANDARD_RIGHTS_REQUIRED | SYNCHRONIZE | 0x3)

#define CRITICAL_SECTION_NO_DEBUG_INFO 0x01000000

#ifndef ERROR_SEM_TIMEOUT
#define ERROR_SEM_TIMEOUT 121L
#endif
#ifndef ERROR_TOO_MANY_POSTS
#define ERROR_TOO_MANY_POSTS 298L
#endif

// The x64 record. The stand-in keeps its real lock behind DebugInfo; OwningThread holds the owner's
// thread id and RecursionCount its depth while it is held, for debugging only.
typedef struct _RTL_CRITICAL_SECTION {
  PVOID DebugInfo;
  LONG LockCount;
  LONG RecursionCount;
  HANDLE OwningThread;
  HANDLE LockSemaphore;
  ULONG_PTR SpinCount;
} RTL_CRITICAL_SECTION, *PRTL_CRITICAL_SECTION, CRITICAL_SECTION, *PCRITICAL_SECTION, *LPCRITICAL_SECTION;
static_assert(sizeof(CRITICAL_SECTION) == 40);

// Critical sections are recursive for their owning thread. A zeroed record is set up on first
// enter instead of crashing; Leave by a thread that does not own it is ignored.
WINPLAT_API void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION cs);
WINPLAT_API BOOL WINAPI InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION cs, DWORD spinCount);
WINPLAT_API BOOL WINAPI InitializeCriticalSectionEx(LPCRITICAL_SECTION cs, DWORD spinCount, DWORD flags);
WINPLAT_API DWORD WINAPI SetCriticalSectionSpinCount(LPCRITICAL_SECTION cs, DWORD spinCount);
WINPLAT_API void WINAPI EnterCriticalSection(LPCRITICAL_SECTION cs);
WINPLAT_API BOOL WINAPI TryEnterCriticalSection(LPCRITICAL_SECTION cs);
WINPLAT_API void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION cs);
WINPLAT_API void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION cs);

// Creates or opens a named mutex. On an existing name: its handle, ERROR_ALREADY_EXISTS as last
// error and bInitialOwner ignored; otherwise last error 0. The descriptor of lpMutexAttributes is
// validated and becomes the new object's (a "Global\" one is seen by every process); opening an
// existing object asks for MUTEX_ALL_ACCESS, which that object's descriptor must grant the
// caller's effective token (else ERROR_ACCESS_DENIED: use OpenMutexW with fewer rights). Failure:
// null (ERROR_INVALID_HANDLE when the name belongs to an event, ERROR_PATH_NOT_FOUND for a '\'
// inside the name, ERROR_FILENAME_EXCED_RANGE above MAX_PATH characters,
// ERROR_INVALID_SECURITY_DESCR).
WINPLAT_API HANDLE WINAPI CreateMutexW(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCWSTR lpName);
WINPLAT_API HANDLE WINAPI CreateMutexA(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCSTR lpName);
// Opens an existing named mutex with the given access (SYNCHRONIZE to wait, MUTEX_MODIFY_STATE to
// release; MAXIMUM_ALLOWED for all that is granted); ERROR_FILE_NOT_FOUND when no process has it
// open, ERROR_ACCESS_DENIED when its descriptor refuses the caller a right asked for.
WINPLAT_API HANDLE WINAPI OpenMutexW(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCWSTR lpName);
WINPLAT_API HANDLE WINAPI OpenMutexA(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName);
// Releases one level of ownership; ERROR_NOT_OWNER when the calling thread does not own it.
WINPLAT_API BOOL WINAPI ReleaseMutex(HANDLE hMutex);

WINPLAT_API HANDLE WINAPI CreateEventW(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState, LPCWSTR lpName);
WINPLAT_API HANDLE WINAPI CreateEventA(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState, LPCSTR lpName);
WINPLAT_API HANDLE WINAPI OpenEventW(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCWSTR lpName);
WINPLAT_API BOOL WINAPI SetEvent(HANDLE hEvent);
WINPLAT_API BOOL WINAPI ResetEvent(HANDLE hEvent);

// WAIT_OBJECT_0, WAIT_ABANDONED (the mutex is now owned by the caller), WAIT_TIMEOUT, or WAIT_FAILED
// with the last error set (ERROR_INVALID_HANDLE for a handle that cannot be waited on,
// ERROR_ACCESS_DENIED without SYNCHRONIZE access). Time-outs are in milliseconds of real time.
// Process and thread handles (winplat/process.h) are signalled for good once the program ended.
WINPLAT_API DWORD WINAPI WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
// Wait-any gives WAIT_OBJECT_0 + i (or WAIT_ABANDONED_0 + i) for the first ready object in array
// order. Wait-all takes the objects one after another and gives back what it took on a time-out.
WINPLAT_API DWORD WINAPI WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds);

// Sleeps in real time; a frozen test clock is moved on by the same amount, so that loops which
// poll GetTickCount still end.
WINPLAT_API void WINAPI Sleep(DWORD dwMilliseconds);

// Pseudo handles (-1 and -2) that stand for the caller's process and thread.
WINPLAT_API HANDLE WINAPI GetCurrentProcess(void);
WINPLAT_API HANDLE WINAPI GetCurrentThread(void);
WINPLAT_API DWORD WINAPI GetCurrentProcessId(void);
WINPLAT_API DWORD WINAPI GetCurrentThreadId(void);

// Interlocked operations are compiler intrinsics on the platform; here they are inline.
static inline LONG InterlockedIncrement(LONG volatile* p) { return __atomic_add_fetch(p, 1, __ATOMIC_SEQ_CST); }
static inline LONG InterlockedDecrement(LONG volatile* p) { return __atomic_sub_fetch(p, 1, __ATOMIC_SEQ_CST); }
static inline LONG InterlockedExchange(LONG volatile* p, LONG v) { return __atomic_exchange_n(p, v, __ATOMIC_SEQ_CST); }
static inline LONG InterlockedExchangeAdd(LONG volatile* p, LONG v) { return __atomic_fetch_add(p, v, __ATOMIC_SEQ_CST); }
static inline LONG InterlockedCompareExchange(LONG volatile* p, LONG exchange, LONG comparand) {
  __atomic_compare_exchange_n(p, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  return comparand;
}
static inline PVOID InterlockedExchangePointer(PVOID volatile* p, PVOID v) {
  return __atomic_exchange_n(p, v, __ATOMIC_SEQ_CST);
}
static inline PVOID InterlockedCompareExchangePointer(PVOID volatile* p, PVOID exchange, PVOID comparand) {
  __atomic_compare_exchange_n(p, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  return comparand;
}
