// Temporary stand-ins for calls of the page commands whose real versions are being built with the
// sub-dialogs and file dialogs. They go when the sub-dialogs land; each does only what the page
// commands need now.
#include <windows.h>

#include "db/db.h"

// None of the file-dialog kinds.
BOOL UiIsPlainDialogPagePending(const PageRecord* page) { return page != nullptr && (page->kindBits & 0xBF00) == 0; }

BOOL UiFileExistsPending(const WCHAR* path) {
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  CloseHandle(file);
  return TRUE;
}

// The page's pattern against the last four characters of the name; a shorter name never matches.
BOOL UiMatchesFileDialogPatternPending(const PageRecord* page, const WCHAR* name) {
  if (page == nullptr || name == nullptr) return FALSE;
  const char* pattern = (page->kindBits & 0x400) != 0                                         ? ".bmp"
                        : (page->kindBits & 0x1800) != 0 || page->pageId == 1037 ? ".qpo"
                                                                                              : ".qst";
  size_t length = 0;
  while (name[length] != 0) ++length;
  if (length < 4) return FALSE;
  const WCHAR* tail = name + length - 4;
  if (tail[0] != u'.') return FALSE;
  for (int i = 1; i < 4; ++i)
    if (tail[i] != WCHAR(pattern[i]) && tail[i] != WCHAR(pattern[i] - 'a' + 'A')) return FALSE;
  return TRUE;
}
