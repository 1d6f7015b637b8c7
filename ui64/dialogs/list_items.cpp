#include "dialogs/list_items.h"

#include <cstring>

namespace {

int BackgroundColor(ListItemLook look) {
  switch (look) {
    case ListItemLook::kDisabled: return COLOR_BTNFACE;
    case ListItemLook::kSelected: return COLOR_HIGHLIGHT;
    default: return COLOR_WINDOW;
  }
}

int TextColor(ListItemLook look) {
  switch (look) {
    case ListItemLook::kDisabled: return COLOR_GRAYTEXT;
    case ListItemLook::kSelected: return COLOR_HIGHLIGHTTEXT;
    default: return COLOR_MENUTEXT;
  }
}

}  // namespace

void DlgFillListItem(const DRAWITEMSTRUCT* item, ListItemLook look) {
  if (item == nullptr || item->hDC == nullptr) return;
  FillRect(item->hDC, &item->rcItem, GetSysColorBrush(BackgroundColor(look)));
}

void DlgDrawListItemText(const DRAWITEMSTRUCT* item, ListItemLook look, const WCHAR* text, LONG textLeft) {
  if (item == nullptr || item->hDC == nullptr || text == nullptr) return;
  RECT box = item->rcItem;
  box.left = textLeft;
  const COLORREF oldText = SetTextColor(item->hDC, GetSysColor(TextColor(look)));
  const COLORREF oldBack = SetBkColor(item->hDC, GetSysColor(BackgroundColor(look)));
  DrawTextW(item->hDC, text, -1, &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SetTextColor(item->hDC, oldText);
  SetBkColor(item->hDC, oldBack);
}

void DlgDrawListItemFocus(const DRAWITEMSTRUCT* item) {
  if (item == nullptr || item->hDC == nullptr) return;
  if ((item->itemState & ODS_FOCUS) != 0 || (item->itemAction & ODA_FOCUS) != 0) DrawFocusRect(item->hDC, &item->rcItem);
}

void DlgCopyAnsiCut(char* out, DWORD capacity, const WCHAR* text) {
  if (out == nullptr || capacity == 0) return;
  std::memset(out, 0, capacity);
  if (text == nullptr) return;
  DWORD used = 0;
  for (DWORD i = 0; text[i] != 0;) {
    // A surrogate pair is one character.
    const int units = (text[i] >= 0xD800 && text[i] <= 0xDBFF && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) ? 2 : 1;
    char bytes[8];
    const int n = WideCharToMultiByte(CP_ACP, 0, text + i, units, bytes, int(sizeof bytes), nullptr, nullptr);
    if (n <= 0 || used + DWORD(n) + 1 > capacity) break;
    std::memcpy(out + used, bytes, size_t(n));
    used += DWORD(n);
    i += DWORD(units);
  }
  out[used] = 0;
}
