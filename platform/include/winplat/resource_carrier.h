// How a module of this platform carries its resources: one exported data symbol, a directory of
// {type, name, language, bytes} entries. Each entry's bytes are laid out as Windows lays out that
// resource type (string-table blocks of 16 counted UTF-16 strings, packed DIBs, VS_VERSIONINFO), so
// the resource calls of <windows.h> behave as on Windows.
//
// Not part of the Win32 surface: only the stand-in, host code and tests include it, and the one
// source file of a module that defines the module's directory (its build names that file).
#pragma once

#if !defined(WINPLAT_HOST_SIDE) && !defined(WINPLAT_RESOURCE_CARRIER)
#error "winplat/resource_carrier.h is the stand-in's module format; driver code must not include it, except the one source that defines a module's resource directory (its build defines WINPLAT_RESOURCE_CARRIER)"
#endif

#include <stddef.h>

#include "winplat/resources.h"

// One resource. `type` and `name` are integer ids (below 0x10000) or pointers to NUL-terminated
// UTF-16 names, compared without regard to case. `language` is a LANGID; 0 is language-neutral.
typedef struct _WINPLAT_RESOURCE {
  ULONG_PTR type;
  ULONG_PTR name;
  WORD language;
  DWORD size;
  const void* data;
} WINPLAT_RESOURCE;

#define WINPLAT_RESOURCE_MAGIC 0x53525057UL  // "WPRS"
typedef struct _WINPLAT_RESOURCE_DIRECTORY {
  DWORD magic;  // WINPLAT_RESOURCE_MAGIC
  DWORD count;
  const WINPLAT_RESOURCE* entries;
} WINPLAT_RESOURCE_DIRECTORY;

// A module file may instead be a resource image: a plain file that holds only resources, written
// by host tools (a language library made for tests, say). It loads for its resources only
// (LoadLibraryExW with LOAD_LIBRARY_AS_DATAFILE or LOAD_LIBRARY_AS_IMAGE_RESOURCE). Layout, little
// endian: the header, `count` entries, then the entries' bytes, each at a 4-byte aligned offset.
// Types and names are integer ids only.
#define WINPLAT_RESOURCE_IMAGE_MAGIC 0x49525057UL  // "WPRI"
#define WINPLAT_RESOURCE_IMAGE_VERSION 1
typedef struct _WINPLAT_RESOURCE_IMAGE_HEADER {
  DWORD magic;    // WINPLAT_RESOURCE_IMAGE_MAGIC
  DWORD version;  // WINPLAT_RESOURCE_IMAGE_VERSION
  DWORD count;    // number of entries
  DWORD reserved;
} WINPLAT_RESOURCE_IMAGE_HEADER;
typedef struct _WINPLAT_RESOURCE_IMAGE_ENTRY {
  WORD type;      // integer type id (RT_DIALOG_ID ...)
  WORD name;      // integer name id
  WORD language;  // LANGID; 0 is language-neutral
  WORD reserved;
  DWORD offset;   // from the start of the file; a multiple of 4
  DWORD size;
} WINPLAT_RESOURCE_IMAGE_ENTRY;
static_assert(sizeof(WINPLAT_RESOURCE_IMAGE_HEADER) == 16 && sizeof(WINPLAT_RESOURCE_IMAGE_ENTRY) == 16);

// The exported name of a module's directory (a WINPLAT_RESOURCE_DIRECTORY with default visibility,
// listed in the module's version script).
#define WINPLAT_RESOURCE_SYMBOL "WinplatResources"

// The root of a VS_VERSIONINFO block with its fixed information and no children: what a module
// here carries as its RT_VERSION resource.
typedef struct _WINPLAT_VERSION_RESOURCE {
  WORD wLength;       // sizeof the record
  WORD wValueLength;  // sizeof(VS_FIXEDFILEINFO)
  WORD wType;         // 0: binary
  WCHAR szKey[16];    // u"VS_VERSION_INFO"
  WORD wPadding;
  VS_FIXEDFILEINFO Value;
} WINPLAT_VERSION_RESOURCE;
static_assert(offsetof(WINPLAT_VERSION_RESOURCE, Value) == 40 && sizeof(WINPLAT_VERSION_RESOURCE) == 92);

#ifdef __cplusplus
// A version resource for file version a.b.c.d.
constexpr WINPLAT_VERSION_RESOURCE WinplatVersionResource(WORD a, WORD b, WORD c, WORD d) {
  return WINPLAT_VERSION_RESOURCE{
      sizeof(WINPLAT_VERSION_RESOURCE),
      sizeof(VS_FIXEDFILEINFO),
      0,
      {u'V', u'S', u'_', u'V', u'E', u'R', u'S', u'I', u'O', u'N', u'_', u'I', u'N', u'F', u'O', 0},
      0,
      VS_FIXEDFILEINFO{static_cast<DWORD>(VS_FFI_SIGNATURE), 0x10000, (DWORD(a) << 16) | b, (DWORD(c) << 16) | d,
                       (DWORD(a) << 16) | b, (DWORD(c) << 16) | d, 0x3F, 0, 0x40004, 2, 0, 0, 0}};
}
#endif
