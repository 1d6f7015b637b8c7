// The text table of escape 122.
#include "text_table.h"

#include <cstring>
#include <string_view>

#include "core/escape_text_record.h"
#include "printer/printer_data.h"
#include "store/paths.h"
#include "text/wide_text.h"

namespace {

constexpr std::u16string_view kLibraryExtension = u"dll";

}  // namespace

HMODULE UiLoadHelpTextLibrary(HANDLE printer, HMODULE* library) {
  if (library == nullptr) return nullptr;
  if (*library != nullptr) return *library;
  WCHAR name[MAX_PATH] = {};
  // The name is the printer's data: only a bare file name may be joined to the driver directory.
  if (!PrnReadHelpFileNameValue(name, sizeof(name), printer) || !StoIsBareFileName(name)) return nullptr;
  size_t nameLength = wide::BoundedLength(name, MAX_PATH);
  size_t stem = nameLength;
  for (size_t i = nameLength; i > 0; --i) {
    if (name[i - 1] == u'.') {
      stem = i - 1;
      break;
    }
  }
  WCHAR path[MAX_PATH] = {};
  if (StoGetDriverDirectoryByHandle(printer, path) == nullptr || path[0] == 0) return nullptr;
  const size_t directory = wide::BoundedLength(path, MAX_PATH);
  // The directory, the name's stem, '.', the extension and the terminator must all fit.
  if (directory + stem + 1 + kLibraryExtension.size() + 1 > MAX_PATH) return nullptr;
  WCHAR* at = path + directory;
  std::memcpy(at, name, stem * sizeof(WCHAR));
  at += stem;
  *at++ = u'.';
  std::memcpy(at, kLibraryExtension.data(), kLibraryExtension.size() * sizeof(WCHAR));
  at[kLibraryExtension.size()] = 0;
  // Its strings are read; none of its code runs.
  *library = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  return *library;
}

void UiLoadHelpText(HANDLE printer, HMODULE* library, WORD stringId, WCHAR* text, DWORD capacity) {
  if (text == nullptr || capacity == 0) return;
  text[0] = 0;
  HMODULE module = UiLoadHelpTextLibrary(printer, library);
  if (module != nullptr && LoadStringW(module, stringId, text, int(capacity)) <= 0) text[0] = 0;
  text[capacity - 1] = 0;
}

DWORD UiSendTextTableEscape(HANDLE printer, HDC dc) {
  // A table of the call: documents started on several threads never share one.
  EscapeTextRecord table[kEscapeTextRows + 1] = {};
  HMODULE library = nullptr;
  for (size_t i = 0; i < kEscapeTextRows; ++i) {
    table[i].key = kEscapeTextKeys[i].key;
    table[i].stringId = kEscapeTextKeys[i].stringId;
    UiLoadHelpText(printer, &library, table[i].stringId, table[i].text, DWORD(std::size(table[i].text)));
  }
  ExtEscape(dc, kEscapeTextTable, int(sizeof(table)), reinterpret_cast<LPCSTR>(table), 0, nullptr);
  if (library != nullptr) FreeLibrary(library);
  return 1;
}
