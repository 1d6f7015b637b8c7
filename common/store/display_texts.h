// Display texts: the language resource library of a context, its strings completed with live
// values (tray names, size dimensions, unit names, custom-size ranges), the fixed-point number
// formatter with its decimal comma, and the bitmap file check.
#pragma once

#include <windows.h>

#include "db/db.h"

struct ContextWorkArea;

// The context's language resource library, loaded as data (none of its code runs) on the first
// call and kept until the context is destroyed. Null when it is missing or cannot be loaded.
HMODULE StoLoadResourceDll(DriverContext* context);

// While a hold of the context lives, a language library that failed to load is not sought again
// for the same language; a library that appears meanwhile is found after the last hold ends.
class StoMissingLibraryHold {
 public:
  explicit StoMissingLibraryHold(DriverContext* context);
  ~StoMissingLibraryHold();
  StoMissingLibraryHold(const StoMissingLibraryHold&) = delete;
  StoMissingLibraryHold& operator=(const StoMissingLibraryHold&) = delete;

 private:
  ContextWorkArea* work_;
};
// Frees both resource libraries of the context and forgets their handles. Null: nothing.
void StoFreeResourceDlls(DriverContext* context);

// Empties `buffer`, reads string `id` of the language library into it (it stays empty without
// the library or the string) and, with `decorate`, completes it by the decoration table. Always
// terminated within `capacity` characters; answers the resulting length.
DWORD StoLoadResourceString(DriverContext* context, DWORD id, WCHAR* buffer, DWORD capacity, BOOL decorate);
// The decoration of string `id` alone, applied to the text in `buffer`, cut to `capacity`.
void StoDecorateResourceString(DriverContext* context, DWORD id, WCHAR* buffer, DWORD capacity);

// The decimals a fixed-point divisor stands for: 1 to 4 for 10, 100, 1000 and 10000, else 0 (a
// divisor that is no such power of ten counts as a plain number). Formatting and parsing of
// fixed-point texts both follow it, so that a value reads back as it was shown.
DWORD StoFixedPointDecimals(LONG divisor);
// value / divisor with StoFixedPointDecimals(divisor) decimals (none: the plain value), with a
// decimal comma where the language writes one. Always terminated within `capacity`; answers the
// length.
DWORD StoFormatFixedPoint(WCHAR* buffer, DWORD capacity, LONG divisor, LONG value, DriverContext* context);
// Replaces every "." after the last "(" (or in the whole text when there is none) by ",".
void StoUseDecimalComma(WCHAR* text);

// Opens a Windows bitmap file whose information header is 40 bytes long. 1 with the handle in
// *file (the caller closes it); 0 with nothing left open.
DWORD StoOpenBitmapFile(const WCHAR* path, HANDLE* file);

// String ids the decorations read.
constexpr DWORD kResMetricUnitName = 153;
constexpr DWORD kResInchUnitName = 154;
