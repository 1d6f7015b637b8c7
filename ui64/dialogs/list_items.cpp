/*
 * Paints one owner-drawn list item in separate steps: fill, then text, then focus rectangle, since
 * a later fill would cover the other two. Fill and text take their background from the same look
 * mapping, so the two match.
 */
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
  // The system owns this brush, so it is not deleted here.
  FillRect(item->hDC, &item->rcItem, GetSysColorBrush(BackgroundColor(look)));
}

void DlgDrawListItemText(const DRAWITEMSTRUCT* item, ListItemLook look, const WCHAR* text, LONG textLeft) {
  if (item == nullptr || item->hDC == nullptr || text == nullptr) return;
  RECT box = item->rcItem;
  // An absolute x in the DC's coordinates, not an offset: an item spanning 10 to 200 with textLeft
  // 30 gives a box from 30 to 200.
  box.left = textLeft;
  const COLORREF oldText = SetTextColor(item->hDC, GetSysColor(TextColor(look)));
  const COLORREF oldBack = SetBkColor(item->hDC, GetSysColor(BackgroundColor(look)));
  // DT_VCENTER works only with DT_SINGLELINE; DT_NOPREFIX keeps an ampersand in the text visible.
  DrawTextW(item->hDC, text, -1, &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SetTextColor(item->hDC, oldText);
  SetBkColor(item->hDC, oldBack);
}

void DlgDrawListItemFocus(const DRAWITEMSTRUCT* item) {
  if (item == nullptr || item->hDC == nullptr) return;
  // DrawFocusRect XORs, so a second call on the same rectangle erases the first.
  if ((item->itemState & ODS_FOCUS) != 0 || (item->itemAction & ODA_FOCUS) != 0) DrawFocusRect(item->hDC, &item->rcItem);
}
