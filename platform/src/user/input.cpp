// Scripted input for tests and hosts: each action queues what the mouse or keyboard would produce,
// addressed when it is taken (capture, focus), and delivered by the waiting loop or, outside any
// loop, at once.
#include <algorithm>

#include "core.h"
#include "user/list_data.h"
#include "user/user_internal.h"
#include "winplat/user_host.h"

namespace wp::user {
// Takes over the kinds of control this code has no steps for. Selecting passes action -1 with an
// index or text, and scrolling passes an action and pos with index -1 and no text.
bool CommonControlInput(HWND h, CtlKind kind, int action, int pos, int index, LPCWSTR text);
}

using namespace wp::user;

namespace {

constexpr UINT kVkPacket = 0xE7;  // a key that carries a character of its own

// Turns a client point into a screen point. A null pt means the middle of the client area, so a
// 100 by 20 control is hit at (50, 10). When the window is gone, screen stays unset and callers
// must stop.
bool ScreenPoint(HWND h, const POINT* pt, POINT* screen) {
  WindowPtr w = Get(h);
  if (!w) return false;
  if (pt) {
    *screen = *pt;
  } else {
    RECT c = ClientRectOf(*w);
    *screen = POINT{c.right / 2, c.bottom / 2};
  }
  ClientToScreen(h, screen);
  return true;
}

// Builds the MK_ flags from the current key table, where bit 0x80 marks a key as down. Input that
// is still queued does not count yet.
WPARAM MouseKeys() {
  BYTE* k = KeyStates();
  return ((k[VK_LBUTTON] & 0x80) ? MK_LBUTTON : 0) | ((k[VK_RBUTTON] & 0x80) ? MK_RBUTTON : 0) |
         ((k[VK_SHIFT] & 0x80) ? MK_SHIFT : 0) | ((k[VK_CONTROL] & 0x80) ? MK_CONTROL : 0);
}

void QueueMouse(UINT msg, POINT screen, WPARAM keys) {
  Thread().input.push_back(MSG{nullptr, msg, keys, 0, Now(), screen, 0});
}

// The lParam of 1 is the repeat count. The last MSG field, left at 0 for mouse input, carries the
// character to be typed, or 0 when the key brings none.
void QueueKey(UINT msg, UINT vk, WCHAR ch) {
  Thread().input.push_back(MSG{nullptr, msg, vk, 1, Now(), CursorPos(), ch});
}

// Outside a waiting loop nobody would take the input: deliver it now.
void Deliver() {
  // Within a waiting loop the input stays queued for that loop, so a TRUE from the calls below
  // means queued there, not yet handled.
  if (Thread().idleDepth == 0) PumpInput();
}

void MoveTo(POINT screen) {
  if (screen.x == CursorPos().x && screen.y == CursorPos().y) return;
  QueueMouse(WM_MOUSEMOVE, screen, MouseKeys());
}

// Queues the whole gesture before delivering it: a move if the cursor is elsewhere, then down and
// up, and for a double click the double-click message and another up.
bool Click(HWND h, const POINT* pt, UINT down, UINT up, bool twice) {
  POINT s;
  if (!ScreenPoint(h, pt, &s)) return false;
  MoveTo(s);
  // The held Shift and Ctrl keys, and the other button when it is held down, travel with every
  // button message, as the hardware reports them: a right click during a left press says so.
  const WPARAM own = down == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON;
  // The button's own bit is taken out so that the release does not report it as still held. A left
  // click with Ctrl down sends MK_LBUTTON | MK_CONTROL on the press and MK_CONTROL on the release.
  const WPARAM keys = MouseKeys() & ~own;
  WPARAM btn = own | keys;
  QueueMouse(down, s, btn);
  QueueMouse(up, s, keys);
  if (twice) {
    QueueMouse(down == WM_LBUTTONDOWN ? WM_LBUTTONDBLCLK : WM_RBUTTONDBLCLK, s, btn);
    QueueMouse(up, s, keys);
  }
  Deliver();
  return true;
}

// A null window leaves the focus where it is, so the keys go to whichever window has it when they
// are taken. A window that already has the focus is not given it again.
bool Focus(HWND h) {
  if (!h) return true;
  if (!Get(h)) return false;
  if (GetFocus() != h) SetFocus(h);
  return true;
}

// Text takes precedence over index. Without text the index comes back unchecked, so callers must
// test its range themselves; a negative result means no match.
int IndexOf(HWND h, UINT findMsg, int index, LPCWSTR text) {
  if (!text) return index;
  // A list without strings holds item data, which a find message compares as data, and an
  // owner-drawn list's strings need not be what it draws: a user finds their entries by the text
  // the owner draws.
  WindowPtr w = Get(h);
  if (const ListData* l = w ? ListDataOf(*w) : nullptr; l && (!l->strings || l->ownerDraw)) {
    std::u16string shown;
    // Asks for entries from 0 up until one is refused, which marks the end of the list. The whole
    // shown text must match apart from case, and the first match wins.
    for (int i = 0; ListEntryShownText(h, i, &shown); ++i)
      if (wp::EqualNoCase(shown, wp::WView(text))) return i;
    return -1;
  }
  // A start of -1 makes the search begin at the first item.
  return static_cast<int>(SendMessageW(h, findMsg, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)));
}

}  // namespace

namespace wp::user {

// Fails, leaving text untouched, when the window is gone, has no list or has no such item. For an
// owner-drawn list this has the owner draw the entry, so it sends messages.
bool ListEntryShownText(HWND h, int index, std::u16string* text, std::vector<DWORD>* pictures) {
  WindowPtr w = Get(h);
  const ListData* l = w ? ListDataOf(*w) : nullptr;
  if (l == nullptr || !l->Valid(static_cast<WPARAM>(index))) return false;
  *text = l->ShownText(*w, index, ClientRectOf(*w).right, pictures);
  return true;
}

}  // namespace wp::user

WINPLAT_API BOOL WinplatMouseMove(HWND h, const POINT* pt) {
  POINT s;
  if (!ScreenPoint(h, pt, &s)) return FALSE;
  // Queued even when the cursor is already at this point, unlike the move that precedes a click.
  QueueMouse(WM_MOUSEMOVE, s, MouseKeys());
  Deliver();
  return TRUE;
}

WINPLAT_API BOOL WinplatClick(HWND h, const POINT* pt) { return Click(h, pt, WM_LBUTTONDOWN, WM_LBUTTONUP, false); }
WINPLAT_API BOOL WinplatDoubleClick(HWND h, const POINT* pt) {
  return Click(h, pt, WM_LBUTTONDOWN, WM_LBUTTONUP, true);
}
WINPLAT_API BOOL WinplatRightClick(HWND h, const POINT* pt) {
  return Click(h, pt, WM_RBUTTONDOWN, WM_RBUTTONUP, false);
}

WINPLAT_API BOOL WinplatRightDoubleClick(HWND h, const POINT* pt) {
  return Click(h, pt, WM_RBUTTONDOWN, WM_RBUTTONUP, true);
}

// Queues one half of a left click, so a caller can act between press and release. The release
// needs a call of its own.
WINPLAT_API BOOL WinplatMouseButton(HWND h, const POINT* pt, BOOL down) {
  POINT s;
  if (!ScreenPoint(h, pt, &s)) return FALSE;
  MoveTo(s);
  QueueMouse(down ? WM_LBUTTONDOWN : WM_LBUTTONUP, s, down ? MK_LBUTTON : 0);
  Deliver();
  return TRUE;
}

WINPLAT_API BOOL WinplatDrag(HWND h, POINT from, POINT to) {
  POINT a, b;
  // Both points are converted before anything is queued, so a failure cannot leave a press without
  // its release.
  if (!ScreenPoint(h, &from, &a) || !ScreenPoint(h, &to, &b)) return FALSE;
  MoveTo(a);
  QueueMouse(WM_LBUTTONDOWN, a, MK_LBUTTON);
  constexpr int kSteps = 4;
  // Multiplying before dividing keeps short drags accurate: a distance of 10 gives offsets 2, 5, 7
  // and 10. The last step lands exactly on b, where the button is then released.
  for (int i = 1; i <= kSteps; ++i)
    QueueMouse(WM_MOUSEMOVE, POINT{a.x + (b.x - a.x) * i / kSteps, a.y + (b.y - a.y) * i / kSteps}, MK_LBUTTON);
  QueueMouse(WM_LBUTTONUP, b, 0);
  Deliver();
  return TRUE;
}

WINPLAT_API BOOL WinplatKeyDown(HWND h, UINT vk) {
  if (!Focus(h)) return FALSE;
  QueueKey(WM_KEYDOWN, vk, 0);
  Deliver();
  return TRUE;
}

WINPLAT_API BOOL WinplatKeyUp(HWND h, UINT vk) {
  if (!Focus(h)) return FALSE;
  QueueKey(WM_KEYUP, vk, 0);
  Deliver();
  return TRUE;
}

WINPLAT_API BOOL WinplatPressKey(HWND h, UINT vk) {
  if (!Focus(h)) return FALSE;
  QueueKey(WM_KEYDOWN, vk, 0);
  QueueKey(WM_KEYUP, vk, 0);
  Deliver();
  return TRUE;
}

// Sends each UTF-16 unit as its own key press and release. An empty text still moves the focus and
// succeeds.
WINPLAT_API BOOL WinplatTypeText(HWND h, LPCWSTR text) {
  if (!text || !Focus(h)) return FALSE;
  for (const WCHAR* p = text; *p; ++p) {
    WCHAR c = *p;
    UINT vk = kVkPacket;
    // Letter keys have the code of the capital, so 'a' (97) becomes key 65, while c keeps the case
    // to be typed. No Shift press is queued for capitals.
    if (c >= u'a' && c <= u'z') vk = c - 32u;
    else if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) vk = c;
    else if (c == u' ') vk = VK_SPACE;
    else if (c == u'\r' || c == u'\n') vk = VK_RETURN, c = u'\r';
    else if (c == u'\t') vk = VK_TAB;
    else if (c == 8) vk = VK_BACK;
    QueueKey(WM_KEYDOWN, vk, c);
    QueueKey(WM_KEYUP, vk, 0);
  }
  Deliver();
  return TRUE;
}

// Selects by clicking where the item lies, so the control reacts as it does to a user. It fails if
// the item cannot be found.
WINPLAT_API BOOL WinplatSelectItem(HWND h, int index, LPCWSTR text) {
  WindowPtr w = Get(h);
  if (!w) return FALSE;
  switch (w->cls->kind) {
    case CtlKind::ListBox: {
      int i = IndexOf(h, LB_FINDSTRINGEXACT, index, text);
      RECT r;
      if (i < 0 || SendMessageW(h, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r)) == LB_ERR)
        return FALSE;
      RECT c = ClientRectOf(*w);
      // An item cut off at the bottom counts as out of view too: in a list 100 high, one at 90 to
      // 106 is scrolled. Its rectangle must then be read again, because scrolling moves it.
      if (r.top < 0 || r.bottom > c.bottom || r.left < 0 || r.left >= c.right) {
        // The user scrolls the item into view first.
        SendMessageW(h, LB_SETTOPINDEX, static_cast<WPARAM>(i), 0);
        SendMessageW(h, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
      }
      POINT pt{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      return WinplatClick(h, &pt);
    }
    case CtlKind::ComboBox: {
      int i = IndexOf(h, CB_FINDSTRINGEXACT, index, text);
      int count = static_cast<int>(SendMessageW(h, CB_GETCOUNT, 0, 0));
      // An index given by the caller has not been checked until here.
      if (i < 0 || i >= count) return FALSE;
      RECT c = ClientRectOf(*w);
      int itemHeight = static_cast<int>(SendMessageW(h, CB_GETITEMHEIGHT, 0, 0));
      if ((w->style & 3) == CBS_SIMPLE) {
        // The list of a simple combo box lies open below its field.
        int field = static_cast<int>(SendMessageW(h, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
        int top = static_cast<int>(SendMessageW(h, CB_GETTOPINDEX, 0, 0));
        // Aims at the middle of the row. With a field of 20, rows of 16 and top 2, item 4 is
        // clicked at 20 + 32 + 8 = 60.
        POINT pt{c.right / 2, field + (i - top) * itemHeight + itemHeight / 2};
        return WinplatClick(h, &pt);
      }
      // The drop button sits at the right end of the field.
      POINT button{c.right - 4, c.bottom / 2};
      // Clicking the button of an open list would close it, so only a closed one is clicked. The
      // parent's handlers may destroy the combo box meanwhile, hence the check that follows.
      if (!SendMessageW(h, CB_GETDROPPEDSTATE, 0, 0)) WinplatClick(h, &button);
      if (!IsWindow(h)) return FALSE;
      RECT list;
      SendMessageW(h, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list));
      LONG listHeight = list.bottom - list.top;
      int top = static_cast<int>(SendMessageW(h, CB_GETTOPINDEX, 0, 0));
      // The row must fit completely. With rows of 16, a list 80 high and top 0, item 4 ends at 80
      // and fits, while item 5 ends at 96 and needs scrolling.
      if ((i - top) * itemHeight < 0 || (i - top + 1) * itemHeight > listHeight) {
        SendMessageW(h, CB_SETTOPINDEX, static_cast<WPARAM>(i), 0);
        top = i;
      }
      // The point is in the combo box's client coordinates but below its bottom edge, where the
      // open list begins.
      POINT pt{c.right / 2, c.bottom + (i - top) * itemHeight + itemHeight / 2};
      return WinplatClick(h, &pt);
    }
    default:
      return CommonControlInput(h, w->cls->kind, -1, 0, index, text) ? TRUE : FALSE;
  }
}

WINPLAT_API BOOL WinplatDropList(HWND h) {
  WindowPtr w = Get(h);
  // A simple combo box is refused because its list is not one that drops.
  if (!w || w->cls->kind != CtlKind::ComboBox || (w->style & 3) == CBS_SIMPLE) return FALSE;
  if (SendMessageW(h, CB_GETDROPPEDSTATE, 0, 0)) return TRUE;
  RECT c = ClientRectOf(*w);
  POINT button{c.right - 4, c.bottom / 2};  // the drop button at the right end of the field
  return WinplatClick(h, &button);
}

WINPLAT_API BOOL WinplatScroll(HWND h, int action, int pos) {
  WindowPtr w = Get(h);
  if (!w) return FALSE;
  if (w->cls->kind != CtlKind::ScrollBar) return CommonControlInput(h, w->cls->kind, action, pos, -1, nullptr);
  POINT at;
  switch (action) {
    case SB_TOP:
    case SB_BOTTOM:
      // The ends are reached by keyboard, which also moves the focus to the scroll bar.
      return WinplatPressKey(h, action == SB_TOP ? VK_HOME : VK_END);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      POINT from, to;
      // The drag starts at the point returned for INT32_MIN, passed in place of a position, and
      // ends at the one for pos.
      if (!ScrollBarPoint(h, action, INT32_MIN, &from) || !ScrollBarPoint(h, action, pos, &to)) return FALSE;
      return WinplatDrag(h, from, to);
    }
    default:
      if (!ScrollBarPoint(h, action, 0, &at)) return FALSE;
      return WinplatClick(h, &at);
  }
}

// Takes the input at once, without the idleDepth test that Deliver makes.
WINPLAT_API void WinplatPumpInput(void) { PumpInput(); }

WINPLAT_API int WinplatGetShownText(HWND h, LPWSTR buffer, int max) {
  WindowPtr w = Get(h);
  if (!w) return 0;
  switch (w->cls->kind) {
    case CtlKind::Edit: return CopyOut(EditShownText(*w), buffer, max);
    case CtlKind::ComboBox: return CopyOut(ComboShownText(*w), buffer, max);
    default: return CopyOut(w->text, buffer, max);
  }
}

WINPLAT_API int WinplatGetListEntryText(HWND h, int index, LPWSTR buffer, int max) {
  std::u16string text;
  // The answer -1 tells a missing entry from one that shows no text.
  if (index < 0 || !ListEntryShownText(h, index, &text)) return -1;
  return CopyOut(text, buffer, max);
}

// Returns the full number of pictures even if fewer fit: with five pictures and max 3, three are
// written and 5 is returned. A null ids just asks for the number.
WINPLAT_API int WinplatGetListEntryPictures(HWND h, int index, DWORD* ids, int max) {
  std::u16string text;
  std::vector<DWORD> pictures;
  if (index < 0 || !ListEntryShownText(h, index, &text, &pictures)) return -1;
  // A negative max is raised to 0 first, since the cast to size_t would make it huge.
  for (size_t i = 0; ids != nullptr && i < pictures.size() && i < size_t(std::max(max, 0)); ++i) ids[i] = pictures[i];
  return static_cast<int>(pictures.size());
}
