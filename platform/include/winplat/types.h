// Base Win32 types with the x64 Windows sizes: LONG/DWORD are 32-bit, WCHAR is 16-bit,
// handles and pointers are 64-bit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "winplat/api.h"

// Gives the other headers one vocabulary of fixed-width types, so that records declared with them
// keep their x64 Windows layout whatever width the host compiler gives long. The integer names
// feed the pointer names, the handles, the packing macros and the shared records, whose sizes are
// checked at compile time. The macros cut and join values through these same typedefs, so a width
// changed here alters both the record layouts and the bits that the macros keep.
typedef int32_t BOOL;
typedef uint8_t BYTE;
typedef uint8_t BOOLEAN;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef uint32_t UINT;
typedef int32_t INT;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef char CHAR;
typedef unsigned char UCHAR;
typedef char16_t WCHAR;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef uint64_t DWORDLONG;
typedef uint64_t DWORD64;
typedef int64_t INT_PTR;
typedef uint64_t UINT_PTR;
typedef int64_t LONG_PTR;
typedef uint64_t ULONG_PTR;
typedef uint64_t DWORD_PTR;
typedef size_t SIZE_T;
typedef float FLOAT;
typedef uint32_t LCID;
typedef uint32_t ACCESS_MASK;
typedef ACCESS_MASK REGSAM;
typedef LONG HRESULT;
typedef LONG LSTATUS;
typedef LONG_PTR LPARAM;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LRESULT;
typedef WORD ATOM;
typedef DWORD COLORREF;

typedef void VOID;
typedef void* PVOID;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BOOL* PBOOL;
typedef BOOL* LPBOOL;
typedef BYTE* PBYTE;
typedef BYTE* LPBYTE;
typedef WORD* PWORD;
typedef WORD* LPWORD;
typedef DWORD* PDWORD;
typedef DWORD* LPDWORD;
typedef LONG* PLONG;
typedef LONG* LPLONG;
typedef ULONG* PULONG;
typedef INT* LPINT;
typedef CHAR* PSTR;
typedef CHAR* LPSTR;
typedef const CHAR* PCSTR;
typedef const CHAR* LPCSTR;
typedef WCHAR* PWSTR;
typedef WCHAR* LPWSTR;
typedef WCHAR* PWCHAR;
typedef const WCHAR* PCWSTR;
typedef const WCHAR* LPCWSTR;
typedef SIZE_T* PSIZE_T;

// Handles are opaque 64-bit pointers.
#define WINPLAT_DECLARE_HANDLE(name) \
  struct name##__ {                  \
    int unused;                      \
  };                                 \
  typedef struct name##__* name
typedef void* HANDLE;
typedef HANDLE* PHANDLE;
typedef HANDLE* LPHANDLE;
// Each use makes a pointer to a struct of its own, so the compiler rejects an HWND where an HDC is
// wanted, while both still convert to the untyped HANDLE without a cast.
WINPLAT_DECLARE_HANDLE(HINSTANCE);
typedef HINSTANCE HMODULE;
WINPLAT_DECLARE_HANDLE(HKEY);
typedef HKEY* PHKEY;
typedef HANDLE HGLOBAL;
typedef HANDLE HLOCAL;
typedef HANDLE HRSRC;
WINPLAT_DECLARE_HANDLE(HWND);
WINPLAT_DECLARE_HANDLE(HDC);
WINPLAT_DECLARE_HANDLE(HBITMAP);
WINPLAT_DECLARE_HANDLE(HICON);
WINPLAT_DECLARE_HANDLE(HMENU);
WINPLAT_DECLARE_HANDLE(HFONT);
WINPLAT_DECLARE_HANDLE(HBRUSH);
WINPLAT_DECLARE_HANDLE(HPEN);
WINPLAT_DECLARE_HANDLE(HPALETTE);
WINPLAT_DECLARE_HANDLE(HGDIOBJ_);
typedef void* HGDIOBJ;
typedef HANDLE HCURSOR;
typedef PVOID PSID;
typedef PVOID PSECURITY_DESCRIPTOR;

// Callers always cast an entry point to its real type; a pointer to a function taking and
// returning nothing converts to any function pointer type without a cast warning.
typedef void (*FARPROC)(void);

#define TRUE 1
#define FALSE 0
#define MAX_PATH 260
// All 64 bits set, so it is not null: a failure test must compare with the value that the
// particular call fails with. It is also the number of the pseudo handle for the current process.
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#define HIBYTE(w) ((BYTE)((((DWORD_PTR)(w)) >> 8) & 0xff))
// The first argument is the low half: MAKELONG(5, 3) is 0x00030005. The high half is widened to
// DWORD before the shift, since 0x8000 << 16 would not fit a signed int; such a result comes out
// negative.
#define MAKELONG(a, b) ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
#define MAKEWORD(a, b) ((WORD)(((BYTE)(((DWORD_PTR)(a)) & 0xff)) | ((WORD)((BYTE)(((DWORD_PTR)(b)) & 0xff))) << 8))
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define MAKEINTRESOURCEW(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
// True for a pointer value below 0x10000, which is a number made by MAKEINTRESOURCEW and not a
// string. Test this before reading a name through its pointer.
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)

// Two DWORD halves need 4-byte alignment only, so join them by shift, (high << 32) | low, and do
// not read the record through a 64-bit pointer.
typedef struct _FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
} FILETIME, *PFILETIME, *LPFILETIME;
static_assert(sizeof(FILETIME) == 8);

typedef struct _SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
} SYSTEMTIME, *PSYSTEMTIME, *LPSYSTEMTIME;
static_assert(sizeof(SYSTEMTIME) == 16);

typedef struct _SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *PSECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;
static_assert(sizeof(SECURITY_ATTRIBUTES) == 24);

typedef struct tagPOINT {
  LONG x;
  LONG y;
} POINT, *PPOINT, *LPPOINT, POINTL, *PPOINTL;
typedef struct tagSIZE {
  LONG cx;
  LONG cy;
} SIZE, *PSIZE, *LPSIZE, SIZEL, *PSIZEL;
typedef struct tagRECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
} RECT, *PRECT, *LPRECT, RECTL, *PRECTL;
typedef const RECT* LPCRECT;
static_assert(sizeof(RECT) == 16);

// Both views share the same 8 bytes, with the sign in HighPart: a QuadPart of -1 reads as LowPart
// 0xFFFFFFFF and HighPart -1.
typedef union _LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
} LARGE_INTEGER, *PLARGE_INTEGER;
