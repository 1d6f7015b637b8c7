// Code conversion for names the library sends to the printer, and the character-set table.
#include "device_codes.h"

#include <winddi.h>

namespace {

struct CharsetCodePage {
  BYTE charset;
  WORD codePage;
};

const CharsetCodePage kCharsetCodePages[] = {
    {0, 1252},   {128, 932},  {129, 949},  {130, 1361}, {134, 936},  {136, 950},  {177, 1255},
    {178, 1256}, {161, 1253}, {162, 1254}, {186, 1257}, {238, 1250}, {204, 1251}, {222, 874},
};

}  // namespace

DWORD GrConvertToDeviceCodes(char* destination, SIZE_T capacity, const WCHAR* text, SIZE_T textBytes,
                             DWORD /*mode*/) {
  if (destination == nullptr || text == nullptr) return 0;
  DWORD written = 0;
  for (SIZE_T i = 0; i < textBytes / sizeof(WCHAR); ++i) {
    const WCHAR ch = text[i];
    char bytes[2];
    ULONG count = 0;
    // U+0080 stands for code 0x80 of the old Windows-1252 table. The table's other codes
    // (0x81-0x9F) are Shift-JIS lead bytes and are never taken from it, so every other
    // character goes through the engine.
    if (ch <= 0x80) {
      bytes[0] = char(ch);
      count = 1;
    } else {
      WCHAR one = ch;
      EngUnicodeToMultiByteN(bytes, sizeof(bytes), &count, &one, sizeof(one));
      if (count > sizeof(bytes)) count = 0;
    }
    if (written + count > capacity) break;
    for (ULONG b = 0; b < count; ++b) destination[written++] = bytes[b];
  }
  return written;
}

DWORD GrMapCharsetCodePage(DWORD value, DWORD direction) {
  for (const CharsetCodePage& row : kCharsetCodePages) {
    if (direction == kFromCharset && row.charset == value) return row.codePage;
    if (direction == kFromCodePage && row.codePage == value) return row.charset;
  }
  return 0;
}

DWORD GrGetAnsiCodePage() {
  USHORT oem = 0;
  USHORT ansi = 0;
  EngGetCurrentCodePage(&oem, &ansi);
  return ansi;
}
