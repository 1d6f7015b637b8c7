// Stand-in Win32 area: files. Windows paths live under the machine root ("C:\x" ->
// "<root>/C/x", names matched without case). Share modes hold between all handles, also those
// of other processes (each handle marks its use on the file). Read-only is the host file's owner-write bit; the other attributes (hidden,
// system, archive ...) are kept in a side record per folder, ".winplat-attributes", which
// folder listings never show.
#pragma once

#include "winplat/errors.h"
#include "winplat/memory.h"  // PAGE_NOACCESS, PAGE_READONLY, PAGE_READWRITE
#include "winplat/security.h"  // the standard and generic access rights
#include "winplat/types.h"

#ifndef ERROR_NOT_SAME_DEVICE
#define ERROR_NOT_SAME_DEVICE 17L
#endif
#ifndef ERROR_FILE_INVALID
#define ERROR_FILE_INVALID 1006L
#endif
#ifndef ERROR_MAPPED_ALIGNMENT
#define ERROR_MAPPED_ALIGNMENT 1132L
#endif
#ifndef ERROR_USER_MAPPED_FILE
#define ERROR_USER_MAPPED_FILE 1224L
#endif

// Access rights of a file handle (besides the standard and generic ones).
#ifndef FILE_READ_DATA
#define FILE_READ_DATA 0x0001u
#endif
#ifndef FILE_WRITE_DATA
#define FILE_WRITE_DATA 0x0002u
#endif
#ifndef FILE_APPEND_DATA
#define FILE_APPEND_DATA 0x0004u
#endif
#ifndef FILE_READ_EA
#define FILE_READ_EA 0x0008u
#endif
#ifndef FILE_WRITE_EA
#define FILE_WRITE_EA 0x0010u
#endif
#ifndef FILE_EXECUTE
#define FILE_EXECUTE 0x0020u
#endif
#ifndef FILE_READ_ATTRIBUTES
#define FILE_READ_ATTRIBUTES 0x0080u
#endif
#ifndef FILE_WRITE_ATTRIBUTES
#define FILE_WRITE_ATTRIBUTES 0x0100u
#endif

// Folder rights (the same bits as the file rights above) and the file mappings of the generic rights.
#define FILE_LIST_DIRECTORY 0x0001u
#define FILE_ADD_FILE 0x0002u
#define FILE_ADD_SUBDIRECTORY 0x0004u
#define FILE_TRAVERSE 0x0020u
#define FILE_DELETE_CHILD 0x0040u
#define FILE_ALL_ACCESS (STANDARD_RIGHTS_REQUIRED | SYNCHRONIZE | 0x1FFu)
#define FILE_GENERIC_READ (STANDARD_RIGHTS_READ | FILE_READ_DATA | FILE_READ_ATTRIBUTES | FILE_READ_EA | SYNCHRONIZE)
#define FILE_GENERIC_WRITE \
  (STANDARD_RIGHTS_WRITE | FILE_WRITE_DATA | FILE_WRITE_ATTRIBUTES | FILE_WRITE_EA | FILE_APPEND_DATA | SYNCHRONIZE)
#define FILE_GENERIC_EXECUTE (STANDARD_RIGHTS_EXECUTE | FILE_READ_ATTRIBUTES | FILE_EXECUTE | SYNCHRONIZE)

#ifndef FILE_SHARE_READ
#define FILE_SHARE_READ 0x00000001u
#endif
#ifndef FILE_SHARE_WRITE
#define FILE_SHARE_WRITE 0x00000002u
#endif
#ifndef FILE_SHARE_DELETE
#define FILE_SHARE_DELETE 0x00000004u
#endif

// Dispositions.
#ifndef CREATE_NEW
#define CREATE_NEW 1
#endif
#ifndef CREATE_ALWAYS
#define CREATE_ALWAYS 2
#endif
#ifndef OPEN_EXISTING
#define OPEN_EXISTING 3
#endif
#ifndef OPEN_ALWAYS
#define OPEN_ALWAYS 4
#endif
#ifndef TRUNCATE_EXISTING
#define TRUNCATE_EXISTING 5
#endif

#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_SYSTEM 0x00000004u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_DEVICE 0x00000040u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100u
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400u  // never set: the stand-in makes no links
#define FILE_ATTRIBUTE_OFFLINE 0x00001000u
#define FILE_ATTRIBUTE_NOT_CONTENT_INDEXED 0x00002000u
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)

#define FILE_FLAG_WRITE_THROUGH 0x80000000u
#define FILE_FLAG_OVERLAPPED 0x40000000u
#define FILE_FLAG_NO_BUFFERING 0x20000000u
#define FILE_FLAG_RANDOM_ACCESS 0x10000000u
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000u
#define FILE_FLAG_DELETE_ON_CLOSE 0x04000000u
#define FILE_FLAG_BACKUP_SEMANTICS 0x02000000u

#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define INVALID_SET_FILE_POINTER ((DWORD)-1)
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)

#define MOVEFILE_REPLACE_EXISTING 0x00000001u
#define MOVEFILE_COPY_ALLOWED 0x00000002u
#define MOVEFILE_DELAY_UNTIL_REBOOT 0x00000004u
#define MOVEFILE_WRITE_THROUGH 0x00000008u

// Mapping protections (besides the page protections of winplat/memory.h) and view access.
#define PAGE_WRITECOPY 0x08u
#define FILE_MAP_COPY 0x0001u
#define FILE_MAP_WRITE 0x0002u
#define FILE_MAP_READ 0x0004u
#define FILE_MAP_ALL_ACCESS 0x000F001Fu

typedef struct _OVERLAPPED {
  ULONG_PTR Internal;
  ULONG_PTR InternalHigh;
  union {
    struct {
      DWORD Offset;      // file position of the transfer, low half
      DWORD OffsetHigh;  // high half
    } s;
    PVOID Pointer;
  } u;
  HANDLE hEvent;
} OVERLAPPED, *LPOVERLAPPED;
static_assert(sizeof(OVERLAPPED) == 32);

typedef struct _WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  WCHAR cFileName[MAX_PATH];
  WCHAR cAlternateFileName[14];  // always empty: there are no short names
} WIN32_FIND_DATAW, *PWIN32_FIND_DATAW, *LPWIN32_FIND_DATAW;
static_assert(sizeof(WIN32_FIND_DATAW) == 592);
static_assert(offsetof(WIN32_FIND_DATAW, cFileName) == 44);

typedef enum _GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard, GetFileExMaxInfoLevel } GET_FILEEX_INFO_LEVELS;

typedef struct _WIN32_FILE_ATTRIBUTE_DATA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
} WIN32_FILE_ATTRIBUTE_DATA, *LPWIN32_FILE_ATTRIBUTE_DATA;
static_assert(sizeof(WIN32_FILE_ATTRIBUTE_DATA) == 36);

typedef struct _BY_HANDLE_FILE_INFORMATION {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD dwVolumeSerialNumber;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD nNumberOfLinks;
  DWORD nFileIndexHigh;
  DWORD nFileIndexLow;
} BY_HANDLE_FILE_INFORMATION, *LPBY_HANDLE_FILE_INFORMATION;
static_assert(sizeof(BY_HANDLE_FILE_INFORMATION) == 52);

// Opening and creating. INVALID_HANDLE_VALUE on failure: ERROR_FILE_NOT_FOUND,
// ERROR_PATH_NOT_FOUND (missing folder), ERROR_FILE_EXISTS (CREATE_NEW), ERROR_ACCESS_DENIED
// (writing a read-only file, a folder without FILE_FLAG_BACKUP_SEMANTICS), ERROR_SHARING_VIOLATION.
// CREATE_ALWAYS/OPEN_ALWAYS on an existing file succeed with ERROR_ALREADY_EXISTS.
WINPLAT_API HANDLE WINAPI CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                                      LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                                      DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);
// The ANSI form: the name is in the ANSI code page.
WINPLAT_API HANDLE WINAPI CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                                      LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                                      DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);

// Transfers at the file pointer, or at lpOverlapped's offset when given; the pointer moves past
// the bytes moved. Reading at the end succeeds with 0 bytes.
WINPLAT_API BOOL WINAPI ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
                                 LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped);
WINPLAT_API BOOL WINAPI WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
                                  LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED lpOverlapped);
// Returns the new position's low half (INVALID_SET_FILE_POINTER on failure; with a high part
// given, GetLastError tells a failure from a real 0xFFFFFFFF). Before the start: ERROR_NEGATIVE_SEEK.
WINPLAT_API DWORD WINAPI SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh,
                                        DWORD dwMoveMethod);
WINPLAT_API BOOL WINAPI SetFilePointerEx(HANDLE hFile, LARGE_INTEGER liDistanceToMove,
                                         PLARGE_INTEGER lpNewFilePointer, DWORD dwMoveMethod);
// Cuts or extends the file at the file pointer. A file with a live mapping cannot be cut:
// ERROR_USER_MAPPED_FILE.
WINPLAT_API BOOL WINAPI SetEndOfFile(HANDLE hFile);
WINPLAT_API BOOL WINAPI FlushFileBuffers(HANDLE hFile);
WINPLAT_API DWORD WINAPI GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh);
WINPLAT_API BOOL WINAPI GetFileSizeEx(HANDLE hFile, PLARGE_INTEGER lpFileSize);
// FILETIME counts 100 ns since 1601-01-01 UTC. The creation time cannot be set here; a given
// one is ignored.
WINPLAT_API BOOL WINAPI GetFileTime(HANDLE hFile, LPFILETIME lpCreationTime, LPFILETIME lpLastAccessTime,
                                    LPFILETIME lpLastWriteTime);
WINPLAT_API BOOL WINAPI SetFileTime(HANDLE hFile, const FILETIME* lpCreationTime, const FILETIME* lpLastAccessTime,
                                    const FILETIME* lpLastWriteTime);
WINPLAT_API BOOL WINAPI GetFileInformationByHandle(HANDLE hFile, LPBY_HANDLE_FILE_INFORMATION lpFileInformation);

// Attributes: FILE_ATTRIBUTE_NORMAL alone for a file with none; a file never given any reports
// FILE_ATTRIBUTE_ARCHIVE, as a newly created file does.
WINPLAT_API DWORD WINAPI GetFileAttributesW(LPCWSTR lpFileName);
WINPLAT_API BOOL WINAPI SetFileAttributesW(LPCWSTR lpFileName, DWORD dwFileAttributes);
WINPLAT_API BOOL WINAPI GetFileAttributesExW(LPCWSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId,
                                             LPVOID lpFileInformation);

// Folders: ERROR_ALREADY_EXISTS, ERROR_PATH_NOT_FOUND; removal needs an empty folder
// (ERROR_DIR_NOT_EMPTY), a file gives ERROR_DIRECTORY.
// A given descriptor's list (or, without one, what the parent folder passes on) is kept with the
// new path and checked when a non-administrator opens or creates in it.
WINPLAT_API BOOL WINAPI CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
// The self-relative descriptor of a path with the parts asked for (owner, group, DACL; a path keeps
// no group, its owner answers for it; a path never given a list answers no DACL, open to all).
// Needs READ_CONTROL. ERROR_INSUFFICIENT_BUFFER with *needed when `length` is too small.
WINPLAT_API BOOL WINAPI GetFileSecurityW(LPCWSTR lpFileName, SECURITY_INFORMATION requested,
                                         PSECURITY_DESCRIPTOR descriptor, DWORD length, LPDWORD needed);
// Replaces the owner (needs WRITE_OWNER; a non-administrator may name only itself, else
// ERROR_INVALID_OWNER) and/or the DACL (needs WRITE_DAC, which an owner always has; the DACL's
// protection flag is kept) of an existing path. Nothing is passed on to what the folder holds:
// entries are inherited only when a path is created. SACLs: ERROR_NOT_SUPPORTED.
WINPLAT_API BOOL WINAPI SetFileSecurityW(LPCWSTR lpFileName, SECURITY_INFORMATION parts,
                                         PSECURITY_DESCRIPTOR descriptor);
WINPLAT_API BOOL WINAPI RemoveDirectoryW(LPCWSTR lpPathName);
// A read-only file or a folder: ERROR_ACCESS_DENIED; a file open without FILE_SHARE_DELETE:
// ERROR_SHARING_VIOLATION.
WINPLAT_API BOOL WINAPI DeleteFileW(LPCWSTR lpFileName);
// Copies contents, attributes and last-write time. bFailIfExists: ERROR_FILE_EXISTS.
WINPLAT_API BOOL WINAPI CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists);
// An existing target needs MOVEFILE_REPLACE_EXISTING (else ERROR_ALREADY_EXISTS).
WINPLAT_API BOOL WINAPI MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags);
WINPLAT_API BOOL WINAPI MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName);

// Folder listing. The last component may hold '*' and '?', matched without case; "." and ".."
// come first in a folder other than a drive root; names are sorted. No match:
// ERROR_FILE_NOT_FOUND; at the end FindNextFileW fails with ERROR_NO_MORE_FILES.
WINPLAT_API HANDLE WINAPI FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData);
WINPLAT_API BOOL WINAPI FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData);
WINPLAT_API BOOL WINAPI FindClose(HANDLE hFindFile);

// Buffer-size protocol of the path calls: the length without NUL when it fits, else the size
// needed including the NUL (nothing written).
WINPLAT_API DWORD WINAPI GetFullPathNameW(LPCWSTR lpFileName, DWORD nBufferLength, LPWSTR lpBuffer,
                                          LPWSTR* lpFilePart);
WINPLAT_API DWORD WINAPI GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer);
WINPLAT_API BOOL WINAPI SetCurrentDirectoryW(LPCWSTR lpPathName);
WINPLAT_API UINT WINAPI GetSystemDirectoryW(LPWSTR lpBuffer, UINT uSize);          // "C:\Windows\System32"
// "<drive>:\Windows", the drive being the machine setting "windows_drive" (one letter, default C;
// anything else counts as C). GetSystemDirectoryW stays "C:\Windows\System32".
WINPLAT_API UINT WINAPI GetWindowsDirectoryW(LPWSTR lpBuffer, UINT uSize);
WINPLAT_API UINT WINAPI GetSystemWindowsDirectoryW(LPWSTR lpBuffer, UINT uSize);  // the same
WINPLAT_API DWORD WINAPI GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer);       // "C:\Windows\Temp\"
// "<path>\<up to 3 prefix chars><hex>.TMP"; uUnique 0 picks a free number and creates the file.
// lpTempFileName holds MAX_PATH characters.
WINPLAT_API UINT WINAPI GetTempFileNameW(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique,
                                         LPWSTR lpTempFileName);

// Mappings. Size 0 maps the whole file; a zero-length file cannot be mapped (ERROR_FILE_INVALID).
// A larger size extends a file mapped PAGE_READWRITE. hFile INVALID_HANDLE_VALUE gives memory of
// the given size; a name is shared within this process only.
WINPLAT_API HANDLE WINAPI CreateFileMappingW(HANDLE hFile, LPSECURITY_ATTRIBUTES lpFileMappingAttributes,
                                             DWORD flProtect, DWORD dwMaximumSizeHigh, DWORD dwMaximumSizeLow,
                                             LPCWSTR lpName);
// The offset is a multiple of 65536 (ERROR_MAPPED_ALIGNMENT); 0 bytes maps to the end. A view
// stays valid after the mapping and file handles are closed, until UnmapViewOfFile.
WINPLAT_API LPVOID WINAPI MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess, DWORD dwFileOffsetHigh,
                                        DWORD dwFileOffsetLow, SIZE_T dwNumberOfBytesToMap);
WINPLAT_API BOOL WINAPI UnmapViewOfFile(LPCVOID lpBaseAddress);
WINPLAT_API BOOL WINAPI FlushViewOfFile(LPCVOID lpBaseAddress, SIZE_T dwNumberOfBytesToFlush);
