// The item list that list boxes and combo boxes share: strings or item data, sorting, searches,
// selection and owner-draw measurements.
#pragma once

#include <string>
#include <vector>

#include "user/user_internal.h"

namespace wp::user {

struct ListItem {
  std::u16string text;
  ULONG_PTR data = 0;
  bool selected = false;
  UINT height = 0;
};

struct ListData {
  std::vector<ListItem> items;
  int cur = -1;  // the selection of a single-selection list; the caret of a multi-selection one
  int top = 0;
  int anchor = -1;
  UINT itemHeight = 16;
  bool sorted = false;
  bool strings = true;
  bool multi = false;
  bool ownerDraw = false;
  bool variable = false;
  // LBS_MULTICOLUMN: the items run down a column as far as the list's height holds whole items,
  // then on in the next column to the right; a column is as wide as the measured item.
  bool columns = false;
  UINT columnWidth = 0;  // 0 until measured: the list's width
  UINT ctlType = ODT_LISTBOX;

  int Count() const { return static_cast<int>(items.size()); }
  bool Valid(WPARAM i) const { return static_cast<LONG_PTR>(i) >= 0 && static_cast<LONG_PTR>(i) < Count(); }
  // Adds (at -1: sorted place or end) or inserts; LB_ERR for a bad index, LB_ERRSPACE when full.
  int Insert(Window& owner, int index, LPARAM value, bool add);
  // Deletes one item (WM_DELETEITEM for item data); answers the count left or LB_ERR.
  int Delete(Window& owner, WPARAM index);
  void Reset(Window& owner);
  // Case-insensitive search from after `start`, wrapping round; prefix or whole-string match.
  int Find(WPARAM start, LPARAM value, bool exact) const;
  // LB_GETTEXT / CB_GETLBTEXT: the whole text and a NUL (item data for lists without strings).
  LRESULT GetText(WPARAM index, LPARAM buffer) const;
  LRESULT GetTextLen(WPARAM index) const;
  UINT HeightOf(int index) const;
  // Item rectangle relative to the list's top edge at `top`, in a list `width` by `height`
  // pixels (the height counts only for a multi-column list).
  RECT ItemRect(int index, LONG width, LONG height = 0) const;
  // The item under a point (y from the list's top edge); -1 past the last item.
  int ItemAt(LONG y) const;
  // The item under (x, y) of a list `width` by `height` pixels; -1 for none. A single column
  // answers by y alone.
  int ItemAt(LONG x, LONG y, LONG width, LONG height) const;
  // A multi-column list: the items in one column, and the first item shown (the top of its column).
  int RowsPerColumn(LONG height) const;
  int FirstShown(LONG height) const;
  UINT Measure(Window& owner, int index);
  // Sends WM_DRAWITEM for the items visible in `height` pixels, starting at `top`.
  void DrawItems(Window& owner, HDC dc, LONG width, LONG height, LONG yOffset, bool focused) const;
  void DeleteNotice(Window& owner, int index) const;
  // Entry `index` as a user reads it: its string, or for an owner-drawn list the text its owner
  // draws for it (asked with WM_DRAWITEM on a DC that keeps the text, `width` pixels wide; the
  // string when nothing is drawn). Empty for no such entry. `pictures` (may be null) gets the
  // bitmap resources the owner loads by number while drawing it.
  std::u16string ShownText(Window& owner, int index, LONG width, std::vector<DWORD>* pictures = nullptr) const;
};

// The item list of a list box or combo box window; null for another window.
ListData* ListDataOf(Window& w);
ListData* ComboListData(Window& w);  // a combo box's

// Shared by the list box and the combo box: the item a navigation key moves to (-2 for another
// key), and the messages of the item list both controls answer the same way (the CB_ twins are
// mapped to these by the combo box).
int KeyTarget(const ListData& l, WPARAM vk, LONG pageItems);
bool ListMessage(Window& w, ListData& l, UINT msg, WPARAM wp, LPARAM lp, LRESULT* r);

}  // namespace wp::user
