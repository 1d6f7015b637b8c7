// The stand-in's own controls for host code and tests (machine root, machine settings, hooks).
// Nothing here has a Win32 name, so driver code cannot reach it by accident.
#pragma once

#ifndef WINPLAT_HOST_SIDE
#error "winplat/host.h holds the stand-in's own controls for host programs, tests and benchmarks; driver code must not include it"
#endif

#include "winplat/process.h"
#include "winplat/types.h"

// Sets a machine setting of the current machine root ("administrator", "acp", "terminal_server",
// "os_version", "product_type", "user_name", "lcid" ...). Persisted, so other processes see it.
WINPLAT_API BOOL WinplatSetMachineSetting(const char* key, const char* value);
// An impersonation token (TOKEN_ALL_ACCESS) of a client who is an administrator or not, for a
// thread to impersonate with SetThreadToken or ImpersonateLoggedOnUser; closed by CloseHandle.
WINPLAT_API HANDLE WinplatCreateClientToken(BOOL administrator);
// Maps a Windows path to the host path under the machine root; returns the length written
// (excluding NUL) or 0 when the path is malformed or the buffer too small.
WINPLAT_API DWORD WinplatMapPath(LPCWSTR winPath, char* hostPath, DWORD size);
// The reverse, for host code that placed a file under the machine root and must name it to a
// Win32 call: returns the length written (excluding NUL), or 0 when the host path lies outside
// the machine root (no Windows path reaches it) or the buffer is too small.
WINPLAT_API DWORD WinplatUnmapPath(const char* hostPath, LPWSTR winPath, DWORD size);

// Freezes the machine clock at the given tick count (milliseconds); GetTickCount, GetLocalTime and
// every timer then move only by WinplatAdvanceClock. WinplatReleaseClock returns to real time.
WINPLAT_API void WinplatSetClock(ULONGLONG tickMs);
WINPLAT_API void WinplatAdvanceClock(ULONGLONG ms);
// Freezes the machine clock (as WinplatSetClock, keeping the tick count) at the given local date and
// time: GetLocalTime answers it and GetSystemTime the same instant in UTC, both moving only by
// WinplatAdvanceClock. The local time is taken in the host's time zone. FALSE, and nothing changed,
// for a field out of range or a year before 1970.
WINPLAT_API BOOL WinplatSetLocalDateTime(const SYSTEMTIME* local);
WINPLAT_API void WinplatReleaseClock(void);
// How many WaitForSingleObject calls of this process waited a time (not 0) and timed out: a test
// counts the waits a call makes without timing it.
WINPLAT_API ULONG WinplatTimedOutWaits(void);

// Drops the parsed copy the stand-in keeps of an INI file, as if it had never been read: the next
// read parses the file's bytes again. For fuzz targets, whose file changes with every input: its
// copy is then made and freed within one input, and the fuzzer does not take it for a leak.
WINPLAT_API void WinplatForgetProfileCopy(LPCWSTR lpFileName);
// How many times this process parsed the bytes of an INI file: a test counts the parses a run of
// calls makes.
WINPLAT_API ULONGLONG WinplatProfileParses(void);

// Sets the process heap up for a program that allocates a few megabytes and ends (a print job):
// blocks below 32 MiB come from the heap, the heap is not given back while the process runs, and
// its next 2 MiB are one large page where the system keeps them on request, so that their first
// writing takes one page fault rather than one every 4 KiB; the heap above it stays in small
// pages, so a job a little larger holds no second large page for the rest. Call it first thing in
// main, before other threads start. FALSE, and nothing changed, where the heap is not the system
// allocator's (an instrumented build) or cannot grow in place.
WINPLAT_API BOOL WinplatUseLargeHeapPages(void);

// The process image's Windows path, answered by GetModuleFileNameW(NULL) and searched first for
// bare DLL names (default "C:\Windows\System32\spoolsv.exe"). NULL restores the default.
WINPLAT_API void WinplatSetProcessImagePath(LPCWSTR winPath);

// In-process fake modules for tests: LoadLibrary finds a registered name before the file system.
// A bare name ("X.DLL"; ".dll" is added when there is no extension) matches every load whose file
// name is that name, wherever the path points; a full Windows path matches only that path.
// GetProcAddress looks names up in the table; an export named "DllMain" is called as the
// library's entry point. The table is copied. Registering a name again replaces its table for
// later loads; a module already loaded keeps the table it was loaded with.
typedef struct WinplatFakeExport {
  const char* name;
  FARPROC proc;
} WinplatFakeExport;
WINPLAT_API BOOL WinplatRegisterFakeModule(LPCWSTR dllName, const WinplatFakeExport* exports, DWORD count);
WINPLAT_API BOOL WinplatUnregisterFakeModule(LPCWSTR dllName);
// Number of references held on a loaded module (0 when it is not loaded); for leak checks.
WINPLAT_API DWORD WinplatModuleRefCount(HMODULE hModule);

// Fake programs for tests: CreateProcessW runs a registered program instead of a host file, which
// it never executes. A bare name ("SETUP.EXE") matches every image whose file name is that name,
// a full Windows path only that path; the image file must still exist under the machine root.
// Each start is recorded as below; `proc` runs on a thread of its own with the record of its
// start and `cookie`, and its result is the exit code. Registering a name again replaces it.
#define WINPLAT_START_TEXT 512
typedef struct WINPLAT_PROCESS_START {
  DWORD error;           // 0: started; else the last error the call failed with
  DWORD processId;       // 0 when nothing started
  WCHAR applicationName[WINPLAT_START_TEXT];  // as given ("" for null)
  WCHAR imagePath[WINPLAT_START_TEXT];        // the image the call resolved ("" when none)
  BOOL commandLineGiven;                      // FALSE for a null command line
  DWORD commandLineLength;                    // whole length; the copy below may be cut
  WCHAR commandLine[WINPLAT_START_TEXT];
  WCHAR currentDirectory[WINPLAT_START_TEXT];  // as given ("" for null)
  BOOL inheritHandles;
  DWORD creationFlags;
  BOOL environmentGiven;
  // The caller's record, at most its cb bytes (the rest zero). Its pointers are the caller's and
  // must not be followed after the call: lpDesktop and lpTitle are copied below.
  STARTUPINFOW startup;
  WCHAR desktop[64];
  WCHAR title[64];
} WINPLAT_PROCESS_START;
typedef DWORD (*WinplatFakeProgramProc)(const WINPLAT_PROCESS_START* start, void* cookie);
WINPLAT_API BOOL WinplatRegisterFakeProgram(LPCWSTR imageName, WinplatFakeProgramProc proc, void* cookie);
WINPLAT_API BOOL WinplatUnregisterFakeProgram(LPCWSTR imageName);
// The record of CreateProcessW calls since the last clear, in call order: the count, and entry
// `index` copied into *out (FALSE when there is none).
WINPLAT_API DWORD WinplatProcessStartCount(void);
WINPLAT_API BOOL WinplatReadProcessStart(DWORD index, WINPLAT_PROCESS_START* out);
WINPLAT_API void WinplatClearProcessStarts(void);

// Makes the n-th GlobalAlloc call from now fail with ERROR_NOT_ENOUGH_MEMORY (once); 0 disarms.
WINPLAT_API void WinplatFailGlobalAllocAt(ULONGLONG n);
// TRUE while a failure armed by WinplatFailGlobalAllocAt has not fallen yet: an operation that
// returns with it still pending made fewer allocations than the armed count.
WINPLAT_API BOOL WinplatGlobalAllocFailurePending(void);
// While armed, InitializeCriticalSectionAndSpinCount and InitializeCriticalSectionEx fail with
// ERROR_NOT_ENOUGH_MEMORY, as they may when the system cannot allocate the lock's event.
WINPLAT_API void WinplatFailCriticalSectionInit(BOOL fail);
// Makes the n-th printer-data write from now (SetPrinterDataW and SetPrinterDataExW, counted
// together) fail with `error` and store nothing (once); 0 disarms.
WINPLAT_API void WinplatFailPrinterDataWriteAt(ULONGLONG n, DWORD error);
// Makes the n-th WriteFile call on a file from now fail with `error` and write nothing (once); 0
// disarms.
WINPLAT_API void WinplatFailFileWriteAt(ULONGLONG n, DWORD error);
// Number of live Global and Local blocks of the process; compared before and after an operation,
// it shows what the operation leaked.
WINPLAT_API ULONGLONG WinplatGlobalBlocksLive(void);
// Number of live CoTaskMemAlloc blocks of the process, for the same leak checks.
WINPLAT_API ULONGLONG WinplatCoTaskMemBlocksLive(void);
// Makes the n-th allocation from now fail with ERROR_NOT_ENOUGH_MEMORY (once), counting every
// allocation family of the stand-in together: GlobalAlloc, LocalAlloc, HeapAlloc, a growing
// re-allocation of any of them, VirtualAlloc2, CoTaskMemAlloc, EngCreateBitmap,
// EngCreateDeviceSurface, EngCreatePalette and BRUSHOBJ_pvAllocRbrush. 0 disarms. Memory the
// process takes from the C library or `new` is not counted.
WINPLAT_API void WinplatFailAllocationAt(ULONGLONG n);
// TRUE while the failure armed by WinplatFailAllocationAt has not fallen yet.
WINPLAT_API BOOL WinplatAllocationFailurePending(void);
// The live allocations of the process per family; compared before and after an operation, they
// show what the operation leaked.
typedef struct WINPLAT_LIVE_ALLOCATIONS {
  ULONGLONG globalLocal;        // GlobalAlloc and LocalAlloc blocks
  ULONGLONG heap;               // HeapAlloc blocks
  ULONGLONG virtualBlocks;      // VirtualAlloc2 blocks
  ULONGLONG taskMemory;         // CoTaskMemAlloc blocks
  ULONGLONG engineSurfaces;     // engine bitmaps and device surfaces
  ULONGLONG enginePalettes;     // EngCreatePalette palettes
  ULONGLONG brushRealizations;  // BRUSHOBJ_pvAllocRbrush blocks of live brushes
} WINPLAT_LIVE_ALLOCATIONS;
WINPLAT_API void WinplatCountLiveAllocations(WINPLAT_LIVE_ALLOCATIONS* out);
// How many times this process checked a memo of its machine-wide files against them (a read of
// the change notices or more each): the machine settings ("lcid", "user_name" ...) and the
// machine's standard folders that every file call makes sure of. Each is checked at most once per
// tick of the coarse clock; a test counts the checks a run of queries makes.
WINPLAT_API ULONGLONG WinplatMachineSettingChecks(void);
WINPLAT_API ULONGLONG WinplatStandardFolderChecks(void);
// How many times this process looked on disk for a library a load named: a name found absent is
// not looked for again within the tick of the coarse clock, while the process changed no file.
WINPLAT_API ULONGLONG WinplatModuleSearches(void);
// How many times this process looked at a registry hive's files, and at an INI file it keeps
// parsed, to learn whether they changed: at most once per tick of the coarse clock while nothing
// was written through the stand-in (whose writers bump a change count the machine's processes
// share), and at the next call after such a write.
WINPLAT_API ULONGLONG WinplatRegistryChecks(void);
WINPLAT_API ULONGLONG WinplatProfileChecks(void);
