// The one formatter of resource strings in the printer interface. A resource string comes from a
// language library outside this system, so it is never handed to a printf-style formatter: its
// conversions are read here and filled only from the arguments the caller gave.
#pragma once

#include <windows.h>

// What a resource string is filled with.
enum BaseInsertKind : DWORD {
  kUiInsertNone = 0,     // nothing: only "%%" is read
  kUiInsertText = 1,     // one text, for "%s"
  kUiInsertNumbers = 2,  // a list of numbers, for "%d", "%i", "%u", "%x" and "%X"
};

// Writes `format` into `output` (`capacity` characters, terminator included), filling its
// conversions in order from the arguments of `kind`: `text` (may be null) for kind 1, the `count`
// numbers of `numbers` (may be null when `count` is 0) for kind 2. Flags "-+ #0", a width and a
// precision are honoured, and a length modifier "h" or "l" before a number's conversion is read
// and changes nothing (each number is printed as the 32-bit value given); "%%" becomes "%". A
// conversion whose argument is missing or of the other kind, and any other conversion ("%n",
// "%p", "%f", "%ls", "%lld", a width or precision of "*"), is copied as it stands. No argument beyond those given is read. The output is cut at the capacity and always
// terminated; answers the length written (0 when `output` is null or `capacity` is 0). A null
// format writes an empty text.
DWORD BaseFormatResourceString(const WCHAR* format, DWORD kind, const WCHAR* text, const LONG* numbers, DWORD count,
                             WCHAR* output, DWORD capacity);
