// The output-filter plug-in contract: the record a filter's "IWENXGetInterface" fills in and the
// two exports around it. Both sides of the contract (the graphics library and our stand-in filter)
// read this one header.
#pragma once

#include <windows.h>

#include <cstddef>

// The binary interface an output filter's "IWENXGetInterface" fills in. Its layout is fixed by
// the plug-in contract: 4-byte packing, machine-word function pointers.
#pragma pack(push, 4)
struct OutputFilterInterface {
  DWORD value;  // the filter's own; not read
  BOOL(WINAPI* open)(HANDLE* output, char** chain);
  BOOL(WINAPI* close)(HANDLE output);
  BOOL(WINAPI* startDocument)(HANDLE output, HANDLE printer, DWORD jobId);
  BOOL(WINAPI* endDocument)(HANDLE output);
  BOOL(WINAPI* startPage)(HANDLE output);
  BOOL(WINAPI* endPage)(HANDLE output);
  BOOL(WINAPI* write)(HANDLE output, PVOID bytes, DWORD length, DWORD* written);
};
#pragma pack(pop)
static_assert(offsetof(OutputFilterInterface, open) == 4);
static_assert(offsetof(OutputFilterInterface, close) == 12);
static_assert(offsetof(OutputFilterInterface, startDocument) == 20);
static_assert(offsetof(OutputFilterInterface, endDocument) == 28);
static_assert(offsetof(OutputFilterInterface, startPage) == 36);
static_assert(offsetof(OutputFilterInterface, endPage) == 44);
static_assert(offsetof(OutputFilterInterface, write) == 52);
static_assert(sizeof(OutputFilterInterface) == 60);

// Version of the interface the library asks a filter for.
constexpr DWORD kOutputFilterVersion = 256;

typedef BOOL(WINAPI* GrFilterGetInterface)(DWORD version, OutputFilterInterface** filter);
typedef void(WINAPI* GrFilterDisposeInterface)(OutputFilterInterface* filter);
