// Operating-system services of the settings library: memory, text conversion, file mapping,
// Windows version and terminal-server tests, the administrator test, the machine-wide settings
// mutex and the critical sections of the context caches.
#pragma once

#include <windows.h>

#include "core/context_services.h"
#include "db/db.h"

// Name of the machine-wide settings mutex.
#define WENX_SETTINGS_MUTEX_NAME u"Global\\WenxMutexTse"

// Newly allocated copy of a UTF-16 string (null for null or on failure).
WCHAR* CfgDuplicateString(const WCHAR* text);

// ANSI (system code page) -> UTF-16 into `buffer` of `capacity` characters; capacity 0 or less
// means the text's length plus terminator. The last character of the capacity is always NUL.
// Returns the buffer (null for a null buffer or text).
WCHAR* CfgAnsiToWide(WCHAR* buffer, const char* text, LONG capacity);
// UTF-16 -> ANSI into `buffer` of `capacity` bytes (0 or less: the length the text needs), zero-
// filled first; at most capacity bytes are written. Returns the buffer.
char* CfgWideToAnsi(char* buffer, const WCHAR* text, LONG capacity);

// Maps a whole file read-only. Returns 1 with the view's address in both outputs (and the 32-bit
// size when `size` is given), else 0. The caller unmaps the view with UnmapViewOfFile.
DWORD CfgMapFileReadOnly(const WCHAR* fileName, void** view, void** secondView, DWORD* size);

// Windows version tests.
BOOL CfgGetOsVersion(OSVERSIONINFOW* info);
BOOL CfgIsWindows2000OrLater();
BOOL CfgIsVistaOrLater();
BOOL CfgIsWin9x();
BOOL CfgIsWin98OrMe();
BOOL CfgIsServer2003OrVistaLater();
// Terminal-server tests. With a printer handle on Server 2003 / Vista and later the test library
// in the driver directory decides (via `driverDirectory`, may be null = not available); otherwise
// VerifyVersionInfoW for the terminal suite. The Cached forms answer once per process.
BOOL CfgIsTerminalServerInDirectory(HANDLE printer, const WCHAR* driverDirectory);
BOOL CfgIsTerminalServerInDirectoryCached(HANDLE printer, const WCHAR* driverDirectory);

// Whether the calling thread's effective token (its impersonation token, else the process's) is a
// member of BUILTIN\Administrators. Any failure answers FALSE; the thread's impersonation is left
// as it was.
BOOL CfgIsAdministrator();
// CfgIsAdministrator, except that a context created with flag 0x200 always has write access.
BOOL CfgHasWriteAccess(const DriverContext* context);

// The security descriptor the settings mutex is created with (self-relative; free with LocalFree):
// a DACL that lets users wait for and release the mutex and nothing more, with full control for the
// system and administrators. Returns 1, or 0 when it cannot be built.
DWORD CfgBuildSettingsMutexDescriptor(PSECURITY_DESCRIPTOR* descriptor);
// Handle of the named settings mutex (created or opened, not taken), or null.
HANDLE CfgCreateSettingsMutex();
// How long CfgLockSettingsMutex waits for the settings mutex by default.
constexpr DWORD kSettingsMutexWaitMs = 60000;
// Sets how long CfgLockSettingsMutex waits (milliseconds); returns the previous time.
DWORD CfgSetSettingsMutexWait(DWORD milliseconds);

// Process attach: empty context caches, both cache critical sections (spin count 4000), no mutex
// handle; FALSE when a critical section could not be created. Process detach: deletes the
// critical sections and closes the mutex handle.
BOOL CfgInitLocks();
void CfgFreeLocks();
// Enter / leave cache 1 or 2's critical section (created on demand when its creation failed).
// Entering answers FALSE, holding nothing, when the section still cannot be created: the caller
// must then leave the cache alone (and not call CfgLeaveCacheLock).
BOOL CfgEnterCacheLock(DWORD cache);
void CfgLeaveCacheLock(DWORD cache);

// GetTickCount.
DWORD CfgGetTickCount();
