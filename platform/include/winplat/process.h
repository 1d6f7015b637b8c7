// Stand-in Win32 area: starting programs. Nothing on the host is ever executed: a program is a
// fake that a test registered (WinplatRegisterFakeProgram in winplat/host.h) whose image file
// exists under the machine root; starting it runs the fake's function on a thread of its own. The
// process handle is signalled when that function returns, and its result is the exit code. Every
// call is recorded for the tests (WinplatReadProcessStart).
#pragma once

#include "winplat/errors.h"
#include "winplat/security.h"
#include "winplat/types.h"

#ifndef ERROR_BAD_EXE_FORMAT
#define ERROR_BAD_EXE_FORMAT 193L
#endif

#define STILL_ACTIVE 259u

#define PROCESS_TERMINATE 0x0001
#define PROCESS_QUERY_INFORMATION 0x0400
#define PROCESS_QUERY_LIMITED_INFORMATION 0x1000
#define PROCESS_ALL_ACCESS (STANDARD_RIGHTS_REQUIRED | SYNCHRONIZE | 0xFFFF)
#define THREAD_QUERY_INFORMATION 0x0040
#define THREAD_ALL_ACCESS (STANDARD_RIGHTS_REQUIRED | SYNCHRONIZE | 0xFFFF)

// Creation flags (recorded; only CREATE_SUSPENDED changes what the stand-in does: it is refused).
#define DEBUG_PROCESS 0x00000001
#define DEBUG_ONLY_THIS_PROCESS 0x00000002
#define CREATE_SUSPENDED 0x00000004
#define DETACHED_PROCESS 0x00000008
#define CREATE_NEW_CONSOLE 0x00000010
#define NORMAL_PRIORITY_CLASS 0x00000020
#define CREATE_NEW_PROCESS_GROUP 0x00000200
#define CREATE_UNICODE_ENVIRONMENT 0x00000400
#define CREATE_NO_WINDOW 0x08000000

// STARTUPINFOW.dwFlags
#define STARTF_USESHOWWINDOW 0x00000001
#define STARTF_USESIZE 0x00000002
#define STARTF_USEPOSITION 0x00000004
#define STARTF_USECOUNTCHARS 0x00000008
#define STARTF_USEFILLATTRIBUTE 0x00000010
#define STARTF_FORCEONFEEDBACK 0x00000040
#define STARTF_FORCEOFFFEEDBACK 0x00000080
#define STARTF_USESTDHANDLES 0x00000100

// The x64 records.
typedef struct _STARTUPINFOW {
  DWORD cb;
  LPWSTR lpReserved;
  LPWSTR lpDesktop;
  LPWSTR lpTitle;
  DWORD dwX;
  DWORD dwY;
  DWORD dwXSize;
  DWORD dwYSize;
  DWORD dwXCountChars;
  DWORD dwYCountChars;
  DWORD dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  LPBYTE lpReserved2;
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
} STARTUPINFOW, *LPSTARTUPINFOW;
static_assert(sizeof(STARTUPINFOW) == 104);
static_assert(__builtin_offsetof(STARTUPINFOW, dwFlags) == 60);
static_assert(__builtin_offsetof(STARTUPINFOW, wShowWindow) == 64);
static_assert(__builtin_offsetof(STARTUPINFOW, lpReserved2) == 72);

typedef struct _PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
} PROCESS_INFORMATION, *PPROCESS_INFORMATION, *LPPROCESS_INFORMATION;
static_assert(sizeof(PROCESS_INFORMATION) == 24);

// Starts the program. The image is lpApplicationName (a path relative to the current directory
// when it has no drive), else the first token of lpCommandLine (quotes respected; ".exe" added
// when the file name has no extension; looked up in the current directory only - the stand-in
// plays no search path). lpCommandLine may be null; when given it must be writable, as Windows
// may change it. lpStartupInfo is required and at most its cb bytes are read. lpCurrentDirectory
// null means the caller's current directory. The environment is not passed on.
// Failure: FALSE with ERROR_FILE_NOT_FOUND (no image file, or an image whose folder is missing),
// ERROR_ACCESS_DENIED (the image is a folder), ERROR_BAD_EXE_FORMAT (a file that no registered fake
// program plays), ERROR_DIRECTORY (a current directory that is not a folder),
// ERROR_INVALID_PARAMETER (no image name, no startup record or process information,
// CREATE_SUSPENDED). On success hProcess and hThread must be closed with CloseHandle.
WINPLAT_API BOOL WINAPI CreateProcessW(LPCWSTR lpApplicationName, LPWSTR lpCommandLine,
                                       LPSECURITY_ATTRIBUTES lpProcessAttributes,
                                       LPSECURITY_ATTRIBUTES lpThreadAttributes, BOOL bInheritHandles,
                                       DWORD dwCreationFlags, LPVOID lpEnvironment, LPCWSTR lpCurrentDirectory,
                                       LPSTARTUPINFOW lpStartupInfo, LPPROCESS_INFORMATION lpProcessInformation);
// STILL_ACTIVE while the program runs, then its exit code. ERROR_INVALID_HANDLE for a handle that
// is not a process (or thread) handle.
WINPLAT_API BOOL WINAPI GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode);
WINPLAT_API BOOL WINAPI GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode);
