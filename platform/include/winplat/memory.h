// Stand-in Win32 area: memory. Global, Local and process-heap blocks. Every live block is
// registered, so freeing a stale or foreign pointer is refused with ERROR_INVALID_HANDLE instead of
// corrupting the heap. Global and Local share one pool: a block of either family may be freed by
// the other, as on NT.
#pragma once

#include <string.h>

#include "winplat/errors.h"
#include "winplat/types.h"

#ifndef ERROR_DISCARDED
#define ERROR_DISCARDED 157L
#endif
#ifndef ERROR_NOT_LOCKED
#define ERROR_NOT_LOCKED 158L
#endif

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GMEM_DISCARDED 0x4000
#define GMEM_INVALID_HANDLE 0x8000
#define GMEM_LOCKCOUNT 0x00FF
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)

#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_NOCOMPACT 0x0010
#define LMEM_NODISCARD 0x0020
#define LMEM_ZEROINIT 0x0040
#define LMEM_MODIFY 0x0080
#define LMEM_DISCARDABLE 0x0F00
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)

#define HEAP_NO_SERIALIZE 0x00000001
#define HEAP_GENERATE_EXCEPTIONS 0x00000004
#define HEAP_ZERO_MEMORY 0x00000008
#define HEAP_REALLOC_IN_PLACE_ONLY 0x00000010

#define ZeroMemory(dst, len) memset((dst), 0, (len))
#define SecureZeroMemory(dst, len) memset((dst), 0, (len))
#define FillMemory(dst, len, fill) memset((dst), (fill), (len))
#define CopyMemory(dst, src, len) memcpy((dst), (src), (len))
#define MoveMemory(dst, src, len) memmove((dst), (src), (len))

// A fixed block's handle is its address; a moveable block has a separate handle that GlobalLock
// turns into the address. A moveable block of 0 bytes has no memory: GlobalLock gives null.
// Failure: null with ERROR_NOT_ENOUGH_MEMORY (also for more than 2 GiB - 1 bytes, which no caller
// needs and a damaged length asks for), ERROR_INVALID_PARAMETER for unknown flags.
WINPLAT_API HGLOBAL WINAPI GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
// GMEM_MODIFY changes only the moveable flag. Otherwise resizes, zero-filling growth with
// GMEM_ZEROINIT. A fixed or locked block moves only when GMEM_MOVEABLE is passed; growing it without
// that flag fails (ERROR_NOT_ENOUGH_MEMORY) and leaves the block as it was, since callers that rely
// on in-place growth break at random on the real heap.
WINPLAT_API HGLOBAL WINAPI GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags);
// Null on success (also for null); the handle itself when it is not a live block.
WINPLAT_API HGLOBAL WINAPI GlobalFree(HGLOBAL hMem);
// Requested size in bytes; 0 with ERROR_INVALID_HANDLE for a handle that is not live.
WINPLAT_API SIZE_T WINAPI GlobalSize(HGLOBAL hMem);
// Address of the block; counts a lock for moveable blocks.
WINPLAT_API LPVOID WINAPI GlobalLock(HGLOBAL hMem);
// Non-zero while still locked; 0 with NO_ERROR when the count reached 0; fixed blocks give TRUE;
// 0 with ERROR_NOT_LOCKED when it was not locked.
WINPLAT_API BOOL WINAPI GlobalUnlock(HGLOBAL hMem);
// Handle of a block from its address (the address a lock returned).
WINPLAT_API HGLOBAL WINAPI GlobalHandle(LPCVOID pMem);
// Lock count in GMEM_LOCKCOUNT, GMEM_DISCARDED for an empty moveable block; GMEM_INVALID_HANDLE
// for a handle that is not live.
WINPLAT_API UINT WINAPI GlobalFlags(HGLOBAL hMem);

WINPLAT_API HLOCAL WINAPI LocalAlloc(UINT uFlags, SIZE_T uBytes);
WINPLAT_API HLOCAL WINAPI LocalReAlloc(HLOCAL hMem, SIZE_T uBytes, UINT uFlags);
WINPLAT_API HLOCAL WINAPI LocalFree(HLOCAL hMem);
WINPLAT_API SIZE_T WINAPI LocalSize(HLOCAL hMem);
WINPLAT_API LPVOID WINAPI LocalLock(HLOCAL hMem);
WINPLAT_API BOOL WINAPI LocalUnlock(HLOCAL hMem);
WINPLAT_API HLOCAL WINAPI LocalHandle(LPCVOID pMem);

// One process heap. HeapFree of a pointer that is not a live heap block fails with
// ERROR_INVALID_PARAMETER; HeapSize then gives (SIZE_T)-1.
WINPLAT_API HANDLE WINAPI GetProcessHeap(void);
WINPLAT_API LPVOID WINAPI HeapAlloc(HANDLE hHeap, DWORD dwFlags, SIZE_T dwBytes);
WINPLAT_API LPVOID WINAPI HeapReAlloc(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem, SIZE_T dwBytes);
WINPLAT_API BOOL WINAPI HeapFree(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem);
WINPLAT_API SIZE_T WINAPI HeapSize(HANDLE hHeap, DWORD dwFlags, LPCVOID lpMem);

// ---- Virtual memory: whole pages, committed at once ----

#ifndef PAGE_NOACCESS
#define PAGE_NOACCESS 0x01u
#endif
#ifndef PAGE_READONLY
#define PAGE_READONLY 0x02u
#endif
#ifndef PAGE_READWRITE
#define PAGE_READWRITE 0x04u
#endif
#define MEM_COMMIT 0x00001000u
#define MEM_RESERVE 0x00002000u
#define MEM_DECOMMIT 0x00004000u
#define MEM_RELEASE 0x00008000u

typedef enum MEM_EXTENDED_PARAMETER_TYPE {
  MemExtendedParameterInvalidType = 0,
  MemExtendedParameterAddressRequirements = 1,
  MemExtendedParameterNumaNode = 2,
} MEM_EXTENDED_PARAMETER_TYPE;

typedef struct _MEM_ADDRESS_REQUIREMENTS {
  PVOID LowestStartingAddress;
  PVOID HighestEndingAddress;  // the last byte the block may use
  SIZE_T Alignment;
} MEM_ADDRESS_REQUIREMENTS, *PMEM_ADDRESS_REQUIREMENTS;

typedef struct MEM_EXTENDED_PARAMETER {
  struct {
    DWORD64 Type : 8;  // MEM_EXTENDED_PARAMETER_TYPE
    DWORD64 Reserved : 56;
  };
  union {
    DWORD64 ULong64;
    PVOID Pointer;
    SIZE_T Size;
    HANDLE Handle;
    DWORD ULong;
  };
} MEM_EXTENDED_PARAMETER, *PMEM_EXTENDED_PARAMETER;

// A zero-filled block of whole pages in the calling process (Process null or GetCurrentProcess()),
// at an address the system chooses (BaseAddress null), reserved and committed at once
// (MEM_RESERVE | MEM_COMMIT), PAGE_READWRITE, PAGE_READONLY or PAGE_NOACCESS. An address
// requirement whose HighestEndingAddress lies below 2 GiB places the whole block below it; a
// non-zero lowest address or alignment is not offered. Failure: null with ERROR_INVALID_PARAMETER
// for what is not offered, ERROR_NOT_ENOUGH_MEMORY when no room is left below the limit.
WINPLAT_API PVOID WINAPI VirtualAlloc2(HANDLE Process, PVOID BaseAddress, SIZE_T Size, ULONG AllocationType,
                                       ULONG PageProtection, MEM_EXTENDED_PARAMETER* ExtendedParameters,
                                       ULONG ParameterCount);
// MEM_RELEASE with size 0 frees a block VirtualAlloc2 returned, by its base address. Any other
// address: FALSE with ERROR_INVALID_ADDRESS; another size or free type: ERROR_INVALID_PARAMETER.
WINPLAT_API BOOL WINAPI VirtualFree(LPVOID lpAddress, SIZE_T dwSize, DWORD dwFreeType);
