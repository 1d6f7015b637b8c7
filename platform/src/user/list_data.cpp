// The item list shared by list boxes and combo boxes.
#include <algorithm>
#include <cstring>

#include "core.h"
#include "gdi/gdi_window.h"
#include "user/list_data.h"
#include "user/paint.h"

namespace wp::user {

namespace {
// A list holds at most this many items; beyond it the answer is LB_ERRSPACE, as when memory runs out.
constexpr int kMaxItems = 1 << 20;

// Orders by folded code units, and a text that is the start of another comes first, so "ab"
// precedes "ABC". Sorting and searching share this order.
int CompareNoCase(std::u16string_view a, std::u16string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char16_t x = FoldChar(a[i]), y = FoldChar(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}
}  // namespace

// Must run while the item is still in the list, since it reads the item and reports its index.
// Items whose data is 0 are dropped without a message.
void ListData::DeleteNotice(Window& owner, int index) const {
  const ListItem& it = items[static_cast<size_t>(index)];
  if (!it.data || !owner.parent) return;
  DELETEITEMSTRUCT d{ctlType, static_cast<UINT>(owner.id), static_cast<UINT>(index), owner.handle, it.data};
  Send(owner.parent, WM_DELETEITEM, owner.id, reinterpret_cast<LPARAM>(&d));
}

// Asks the parent for a height, offering itemHeight as the default that stands if the parent
// leaves it alone. Without owner drawing or a parent nothing is asked.
UINT ListData::Measure(Window& owner, int index) {
  if (!ownerDraw || !owner.parent) return itemHeight;
  MEASUREITEMSTRUCT m{ctlType, static_cast<UINT>(owner.id), static_cast<UINT>(index), 0, itemHeight,
                      index >= 0 && index < Count() ? items[static_cast<size_t>(index)].data : 0};
  RECT c = ClientRectOf(owner);
  m.itemWidth = static_cast<UINT>(c.right);
  Send(owner.parent, WM_MEASUREITEM, owner.id, reinterpret_cast<LPARAM>(&m));
  // The count is tested again because the parent's handler has run in between. An existing item
  // gets its own height; otherwise the shared height is set, except that a combo box asked with -1
  // only returns the answer.
  if (index >= 0 && index < Count())
    items[static_cast<size_t>(index)].height = m.itemHeight;
  else if (index >= 0 || ctlType == ODT_LISTBOX)
    itemHeight = m.itemHeight ? m.itemHeight : itemHeight;
  // Only an unset column width is filled in. The parent was offered the client width, so that is
  // what it becomes if the parent doesn't change it.
  if (columns && columnWidth == 0) columnWidth = m.itemWidth;
  return m.itemHeight;
}

// Returns the new item's position, LB_ERR for a bad index or LB_ERRSPACE when full. With strings,
// value points to text that is copied; otherwise value itself is stored as the item's data.
int ListData::Insert(Window& owner, int index, LPARAM value, bool add) {
  if (Count() >= kMaxItems) {
    if (owner.parent)
      Send(owner.parent, WM_COMMAND, MAKEWPARAM(owner.id, ctlType == ODT_LISTBOX ? LBN_ERRSPACE : CBN_ERRSPACE),
           reinterpret_cast<LPARAM>(owner.handle));
    return LB_ERRSPACE;
  }
  ListItem it;
  if (strings) {
    it.text = value ? std::u16string(WView(reinterpret_cast<LPCWSTR>(value))) : std::u16string();
  } else {
    it.data = static_cast<ULONG_PTR>(value);
  }
  int pos;
  // Sorting applies only to adding. An insert at a given index goes there even in a sorted list.
  if (add && sorted) {
    // Stops at the first item that the new one precedes, so equal items keep their order of
    // arrival: "b" added to a, B, c goes to position 2, after B.
    pos = Count();
    for (int i = 0; i < Count(); ++i) {
      int cmp;
      if (strings) {
        cmp = CompareNoCase(it.text, items[static_cast<size_t>(i)].text);
      } else {
        // The new item has no index yet, so -1 stands for it. A negative answer places it before
        // item i; without a parent to ask, it goes to the end.
        COMPAREITEMSTRUCT c{ctlType, static_cast<UINT>(owner.id), owner.handle, static_cast<UINT>(-1), it.data,
                            static_cast<UINT>(i), items[static_cast<size_t>(i)].data, 0};
        cmp = owner.parent ? static_cast<int>(Send(owner.parent, WM_COMPAREITEM, owner.id, reinterpret_cast<LPARAM>(&c)))
                           : 1;
      }
      if (cmp < 0) {
        pos = i;
        break;
      }
    }
  } else if (index == -1 || add) {
    pos = Count();
  } else if (index < 0 || index > Count()) {
    return LB_ERR;
  } else {
    // An index equal to the count is allowed and appends.
    pos = index;
  }
  items.insert(items.begin() + pos, std::move(it));
  // Keeps the selection on the same item: with cur 2, an insert at 2 moves it to 3. A cur of -1
  // stays, as pos is at least 0.
  if (cur >= pos) ++cur;
  // Has to follow the insertion, because the measured height is stored in the item at pos.
  if (variable) Measure(owner, pos);
  InvalidateWhole(owner, true);
  return pos;
}

// Returns the number of items left, or LB_ERR for a bad index. Deleting the selected item leaves
// no selection; deleting one before it moves cur down by one.
int ListData::Delete(Window& owner, WPARAM index) {
  if (!Valid(index)) return LB_ERR;
  int i = static_cast<int>(index);
  DeleteNotice(owner, i);
  items.erase(items.begin() + i);
  if (cur == i)
    cur = -1;
  else if (cur > i)
    --cur;
  // Keeps top on an existing item: with five items and top 4, deleting one makes top 3. The inner
  // max keeps the upper bound at 0 once the list is empty.
  top = std::clamp(top, 0, std::max(0, Count() - 1));
  InvalidateWhole(owner, true);
  return Count();
}

void ListData::Reset(Window& owner) {
  // The parent hears of the items while the list is still whole, so each reported index is the
  // item's real one.
  for (int i = 0; i < Count(); ++i) DeleteNotice(owner, i);
  items.clear();
  cur = -1;
  top = 0;
  anchor = -1;
  InvalidateWhole(owner, true);
}

// Searches from the item after start and wraps around, trying start itself last: with four items
// and start 1 the order is 2, 3, 0, 1. A start that is no valid index searches from 0.
int ListData::Find(WPARAM start, LPARAM value, bool exact) const {
  int n = Count();
  if (n == 0) return LB_ERR;
  int first = Valid(start) ? static_cast<int>(start) + 1 : 0;
  // A null value counts as empty text. That matches the first item in a prefix search, but only an
  // empty item in an exact one.
  std::u16string_view want = strings && value ? WView(reinterpret_cast<LPCWSTR>(value)) : std::u16string_view();
  for (int k = 0; k < n; ++k) {
    int i = (first + k) % n;
    const ListItem& it = items[static_cast<size_t>(i)];
    if (!strings) {
      if (it.data == static_cast<ULONG_PTR>(value)) return i;
      continue;
    }
    std::u16string_view text = it.text;
    if (exact ? CompareNoCase(text, want) == 0
              : (text.size() >= want.size() && CompareNoCase(text.substr(0, want.size()), want) == 0))
      return i;
  }
  return LB_ERR;
}

// The buffer's size is not known here: the caller must provide room for the length plus a
// terminator, or for one ULONG_PTR in a list without strings. A null buffer only gets the length.
LRESULT ListData::GetText(WPARAM index, LPARAM buffer) const {
  if (!Valid(index)) return LB_ERR;
  const ListItem& it = items[index];
  if (!strings) {
    if (buffer) std::memcpy(reinterpret_cast<void*>(buffer), &it.data, sizeof it.data);
    return sizeof it.data;
  }
  if (buffer) {
    auto* out = reinterpret_cast<WCHAR*>(buffer);
    std::copy(it.text.begin(), it.text.end(), out);
    out[it.text.size()] = 0;
  }
  return static_cast<LRESULT>(it.text.size());
}

LRESULT ListData::GetTextLen(WPARAM index) const {
  if (!Valid(index)) return LB_ERR;
  return strings ? static_cast<LRESULT>(items[index].text.size()) : static_cast<LRESULT>(sizeof(ULONG_PTR));
}

// A stored height of 0 counts as not measured and falls back to the shared one.
UINT ListData::HeightOf(int index) const {
  if (variable && index >= 0 && index < Count() && items[static_cast<size_t>(index)].height)
    return items[static_cast<size_t>(index)].height;
  return itemHeight;
}

// Counts full rows only, so a height of 100 with items of 16 gives 6. The result is at least 1,
// even for an item height of 0, because callers divide by it.
int ListData::RowsPerColumn(LONG height) const {
  return static_cast<int>(std::max<LONG>(1, height / std::max<LONG>(1, static_cast<LONG>(itemHeight))));
}

int ListData::FirstShown(LONG height) const {
  if (!columns) return top;
  const int rows = RowsPerColumn(height);
  // Columns scroll as a whole, so top is rounded down to the start of its column: with 6 rows, top
  // 8 gives 6.
  return top - top % rows;
}

RECT ListData::ItemRect(int index, LONG width, LONG height) const {
  if (columns) {
    const int rows = RowsPerColumn(height);
    const int at = index - FirstShown(height);
    // Plain division rounds toward zero and would put items left of the view in column 0. With 6
    // rows, at -1 gives column -1 and row 5, and at -7 gives column -2 and row 5.
    const int column = at >= 0 ? at / rows : -((rows - 1 - at) / rows);
    const LONG row = at - column * rows;
    const LONG w = columnWidth > 0 ? static_cast<LONG>(columnWidth) : width, h = static_cast<LONG>(itemHeight);
    return RECT{column * w, row * h, (column + 1) * w, (row + 1) * h};
  }
  LONG y = 0;
  // Item top lies at y 0, and items above it get negative positions: with rows of 16 and top 3,
  // item 1 starts at -32.
  if (index >= top)
    for (int i = top; i < index; ++i) y += static_cast<LONG>(HeightOf(i));
  else
    for (int i = index; i < top; ++i) y -= static_cast<LONG>(HeightOf(i));
  return RECT{0, y, width, y + static_cast<LONG>(HeightOf(index))};
}

int ListData::ItemAt(LONG y) const {
  if (y < 0) return -1;
  LONG at = 0;
  for (int i = top; i < Count(); ++i) {
    at += static_cast<LONG>(HeightOf(i));
    // A row's lower edge belongs to the next row: with heights 16 and 20, y 16 hits the second
    // item.
    if (y < at) return i;
  }
  return -1;
}

int ListData::ItemAt(LONG x, LONG y, LONG width, LONG height) const {
  if (!columns) return ItemAt(y);
  if (x < 0 || y < 0) return -1;
  const int rows = RowsPerColumn(height);
  const LONG w = std::max<LONG>(1, columnWidth > 0 ? static_cast<LONG>(columnWidth) : width);
  const LONG row = y / std::max<LONG>(1, static_cast<LONG>(itemHeight));
  // The strip below the last full row belongs to no item; without this test it would hit the next
  // column's first one.
  if (row >= rows) return -1;
  // With 6 rows of 16, columns 80 wide and top 0, the point (100, 20) is column 1, row 1, so item
  // 7.
  const LONG i = FirstShown(height) + (x / w) * rows + row;
  return i < Count() ? static_cast<int>(i) : -1;
}

// For an owner-drawn item, has the parent draw it once into a DC that keeps the text, then reads
// that back. State flags leave out selection and focus, so the entry is drawn as an unselected
// one.
std::u16string ListData::ShownText(Window& owner, int index, LONG width, std::vector<DWORD>* pictures) const {
  if (!Valid(static_cast<WPARAM>(index))) return {};
  const ListItem& it = items[static_cast<size_t>(index)];
  // An owner-drawn list may keep strings for its own use (keys, say) and draw something else: the
  // user reads what is drawn. The string stands in when the owner draws no text.
  if (!ownerDraw || !owner.parent) return strings ? it.text : std::u16string();
  HDC dc = gdi::NewTextKeepingDc();
  if (!dc) return {};
  DRAWITEMSTRUCT di{};
  di.CtlType = ctlType;
  di.CtlID = static_cast<UINT>(owner.id);
  di.itemID = static_cast<UINT>(index);
  di.itemAction = ODA_DRAWENTIRE;
  di.itemState = (owner.style & WS_DISABLED) ? ODS_DISABLED : 0;
  di.hwndItem = owner.handle;
  di.hDC = dc;
  di.rcItem = RECT{0, 0, columns && columnWidth > 0 ? static_cast<LONG>(columnWidth) : width,
                   static_cast<LONG>(HeightOf(index))};
  di.itemData = it.data;
  {
    // The inner block ends the font and picture scopes before the text is read and the DC deleted.
    FontScope font(dc, owner);
    std::vector<DWORD> noted;
    gdi::PictureNotes notes(&noted);
    Send(owner.parent, WM_DRAWITEM, owner.id, reinterpret_cast<LPARAM>(&di));
    if (pictures != nullptr) *pictures = std::move(noted);
  }
  std::u16string text = gdi::DrawnText(dc);
  DeleteDC(dc);
  if (text.empty() && strings) return it.text;
  return text;
}

void ListData::DrawItems(Window& owner, HDC dc, LONG width, LONG height, LONG yOffset, bool focused) const {
  if (!ownerDraw) {
    // Plain rows of text, the selection highlighted.
    if (!dc) return;
    FontScope font(dc, owner);
    for (int i = FirstShown(height); i < Count(); ++i) {
      RECT r = ItemRect(i, width, height);
      // Later items lie further down or to the right, so the first one outside ends the loop. The
      // test comes before yOffset is added, as height is measured from the list's own top.
      if (r.top >= height || r.left >= width) break;
      OffsetRect(&r, 0, yOffset);
      const ListItem& it = items[static_cast<size_t>(i)];
      // With multiple selection each item has its own flag, and cur only marks the focus.
      const bool sel = multi ? it.selected : i == cur;
      PaintListRow(dc, r, strings ? std::u16string_view(it.text) : std::u16string_view(), sel, focused && i == cur);
    }
    return;
  }
  if (!owner.parent) return;
  HWND parent = owner.parent;
  FontScope font(dc, owner);  // the owner draws in the control's font unless it picks another
  for (int i = FirstShown(height); i < Count(); ++i) {
    RECT r = ItemRect(i, width, height);
    if (r.top >= height || r.left >= width) break;
    OffsetRect(&r, 0, yOffset);
    const ListItem& it = items[static_cast<size_t>(i)];
    bool sel = multi ? it.selected : i == cur;
    DRAWITEMSTRUCT di{};
    di.CtlType = ctlType;
    di.CtlID = static_cast<UINT>(owner.id);
    di.itemID = static_cast<UINT>(i);
    di.itemAction = ODA_DRAWENTIRE;
    di.itemState = (sel ? ODS_SELECTED : 0) | (focused && i == cur ? ODS_FOCUS : 0) |
                   ((owner.style & WS_DISABLED) ? ODS_DISABLED : 0);
    di.hwndItem = owner.handle;
    di.hDC = dc;
    di.rcItem = r;
    di.itemData = it.data;
    Send(parent, WM_DRAWITEM, owner.id, reinterpret_cast<LPARAM>(&di));
    // The parent's handler may have destroyed the control, and then no further item may be drawn.
    if (!IsWindow(owner.handle)) return;
  }
}

}  // namespace wp::user
