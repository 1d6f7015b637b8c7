// EDIT: text with a limit, selection, typing, the clipboard commands, password, number, case and
// read-only styles, and the EN_UPDATE / EN_CHANGE pair around every change.
#include <algorithm>

#include "core.h"
#include "user/paint.h"
#include "user/user_internal.h"
#include "winplat/memory.h"

namespace wp::user {

namespace {

// Counted in UTF-16 units, not bytes or characters. EM_LIMITTEXT can replace it for one window.
constexpr DWORD kDefaultLimit = 32767;

// The text itself stays in Window::text; this holds what an edit needs beside it. Both selection
// values are offsets into that text. selEnd is the moving end (the caret) and selStart the anchor,
// so after Shift+Left selStart can be the larger one. Code that needs a range takes the min and
// max of the two.
struct EditState : ControlState {
  DWORD selStart = 0, selEnd = 0;
  DWORD limit = kDefaultLimit;
  bool modified = false;
  WCHAR passwordChar = u'*';
  // The whole text before the last change, so there is one level of undo. It counts only while
  // canUndo is set.
  std::u16string undo;
  bool canUndo = false;
};

// The state is made on first use, so a message that arrives before WM_CREATE finds one too. The
// cast is unchecked: w.ctl of an edit window must hold nothing but an EditState.
EditState& StateOf(Window& w) {
  if (!w.ctl) w.ctl = std::make_unique<EditState>();
  return static_cast<EditState&>(*w.ctl);
}

bool Multiline(const Window& w) { return (w.style & ES_MULTILINE) != 0; }

// Pulls offsets left behind by a shorter text back to its end: with 3 units of text, 5..8 becomes
// 3..3. Without it, the substr calls that use the offsets would throw.
void Clamp(Window& w, EditState& s) {
  DWORD n = static_cast<DWORD>(w.text.size());
  s.selStart = std::min(s.selStart, n);
  s.selEnd = std::min(s.selEnd, n);
}

// Replaces the selection with `ins`. A user's change stays inside the limit (EN_MAXTEXT when it
// had to be cut). Then EN_UPDATE and EN_CHANGE, in that order.
void Replace(const WindowPtr& w, std::u16string ins, bool user, bool notify) {
  EditState& s = StateOf(*w);
  Clamp(*w, s);
  DWORD a = std::min(s.selStart, s.selEnd), b = std::max(s.selStart, s.selEnd);
  size_t keep = w->text.size() - (b - a);
  bool cut = false;
  // With a limit of 10, a text of 9 and 2 units selected, keep is 7 and room 3, so a 5-unit
  // insertion is cut to 3. A text already at or over the limit leaves room 0, yet the selection is
  // still removed.
  if (user && keep + ins.size() > s.limit) {
    size_t room = s.limit > keep ? s.limit - keep : 0;
    ins.resize(room);
    cut = true;
  }
  // Nothing goes in and nothing comes out, so the undo text, the modified flag and the change
  // notifications are left alone.
  if (ins.empty() && a == b) {
    if (cut) NotifyParent(*w, EN_MAXTEXT);
    return;
  }
  // Must come before the text is rebuilt, or undo would hold the new text.
  s.undo = w->text;
  s.canUndo = true;
  // For "abcdef" with 1..3 selected and "X" inserted this gives "aXdef", and the caret lands after
  // the insertion at 2.
  w->text = w->text.substr(0, a) + ins + w->text.substr(b);
  s.selStart = s.selEnd = a + static_cast<DWORD>(ins.size());
  s.modified = true;
  InvalidateWhole(*w, true);
  // The parent's handler may destroy the window during a notification, so the handle is kept and
  // tested again before the next one is sent.
  HWND h = w->handle;
  if (notify) {
    NotifyParent(*w, EN_UPDATE);
    if (IsWindow(h)) NotifyParent(*w, EN_CHANGE);
  }
  if (cut && IsWindow(h)) NotifyParent(*w, EN_MAXTEXT);
}

std::u16string Selected(Window& w) {
  EditState& s = StateOf(w);
  Clamp(w, s);
  DWORD a = std::min(s.selStart, s.selEnd), b = std::max(s.selStart, s.selEnd);
  return w.text.substr(a, b - a);
}

bool CopyToClipboard(Window& w) {
  if ((w.style & ES_PASSWORD)) return false;  // a password is never handed out
  std::u16string text = Selected(w);
  if (text.empty() || !OpenClipboard(w.handle)) return false;
  EmptyClipboard();
  // One more unit for the terminator. The block has to be movable for SetClipboardData to take it.
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(WCHAR));
  if (mem) {
    auto* p = static_cast<WCHAR*>(GlobalLock(mem));
    std::copy(text.begin(), text.end(), p);
    p[text.size()] = 0;
    GlobalUnlock(mem);
    // On success the system owns the block and it must not be freed here; only a refused block is
    // still ours.
    if (!SetClipboardData(CF_UNICODETEXT, mem)) GlobalFree(mem);
  }
  CloseClipboard();
  return true;
}

std::u16string ClipboardText(HWND owner, bool multiline) {
  std::u16string text;
  if (!OpenClipboard(owner)) return text;
  if (HANDLE mem = GetClipboardData(CF_UNICODETEXT)) {
    // The block's size bounds the search for the terminator, so text stored without one is not
    // read past its end.
    SIZE_T size = GlobalSize(mem) / sizeof(WCHAR);
    if (auto* p = static_cast<const WCHAR*>(GlobalLock(mem))) {
      size_t n = 0;
      while (n < size && p[n]) ++n;
      // The handle belongs to the clipboard, so the text is copied out before unlocking and
      // closing, and the block is not freed.
      text.assign(p, n);
      GlobalUnlock(mem);
    }
  }
  CloseClipboard();
  // A single-line edit takes the first line only.
  if (!multiline) {
    size_t eol = text.find_first_of(u"\r\n");
    if (eol != std::u16string::npos) text.resize(eol);
  }
  return text;
}

// Only the ASCII letters change; 'q' (113) becomes 'Q' (81). With both styles set the second test
// undoes the first, and letters end up lower case.
std::u16string CaseOf(const Window& w, std::u16string t) {
  for (auto& c : t) {
    if ((w.style & ES_UPPERCASE) && c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    if ((w.style & ES_LOWERCASE) && c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  }
  return t;
}

// Line starts of a multi-line text (lines end with CR LF).
std::vector<DWORD> LineStarts(const std::u16string& t) {
  // The first entry is 0 even for an empty text, so the list is never empty and callers may step
  // back from upper_bound. "ab\r\ncd" gives {0, 4}, and "ab\r\n" gives the same, the last line
  // being empty.
  std::vector<DWORD> starts{0};
  for (size_t i = 0; i + 1 < t.size(); ++i)
    if (t[i] == u'\r' && t[i + 1] == u'\n') starts.push_back(static_cast<DWORD>(i + 2));
  return starts;
}

// Length without the CR LF. `start` must not lie beyond the text, or the subtraction wraps round.
DWORD LineLength(const std::u16string& t, DWORD start) {
  size_t e = t.find(u"\r\n", start);
  return static_cast<DWORD>((e == std::u16string::npos ? t.size() : e) - start);
}

void OnChar(const WindowPtr& w, WCHAR ch) {
  EditState& s = StateOf(*w);
  HWND h = w->handle;
  switch (ch) {
    case 3:  // Ctrl+C
      // The clipboard keys are sent on as messages, so a key and a message from a program take the
      // same path, with the read-only test made there for cut and paste.
      Send(h, WM_COPY, 0, 0);
      return;
    case 22:  // Ctrl+V
      Send(h, WM_PASTE, 0, 0);
      return;
    case 24:  // Ctrl+X
      Send(h, WM_CUT, 0, 0);
      return;
    case 1:  // Ctrl+A
      s.selStart = 0;
      s.selEnd = static_cast<DWORD>(w->text.size());
      return;
    default:
      break;
  }
  // Stands after the control characters so that copying and selecting all still work in a
  // read-only edit.
  if (w->style & ES_READONLY) {
    MessageBeep(0);
    return;
  }
  if (ch == 8) {
    Clamp(*w, s);
    // With no selection, one is made over what lies before the caret, and Replace then deletes it.
    // A CR LF goes as a whole: in "ab\r\n" with the caret at 4, selStart moves to 2.
    if (s.selStart == s.selEnd) {
      if (s.selStart == 0) return;
      DWORD back = (s.selStart >= 2 && w->text[s.selStart - 1] == u'\n' && w->text[s.selStart - 2] == u'\r') ? 2 : 1;
      s.selStart -= back;
    }
    Replace(w, u"", true, true);
    return;
  }
  // Handled before the number test, so a multi-line ES_NUMBER edit still takes line breaks. They
  // go in as CR LF, the pair LineStarts looks for.
  if (ch == u'\r') {
    if (Multiline(*w)) Replace(w, u"\r\n", true, true);
    return;
  }
  if (ch < 0x20 && ch != u'\t') return;
  if (ch == u'\t' && !Multiline(*w)) return;
  if ((w->style & ES_NUMBER) && !(ch >= u'0' && ch <= u'9')) {
    // Refused: the user hears it instead of getting the character.
    MessageBeep(MB_OK);
    return;
  }
  Replace(w, CaseOf(*w, std::u16string(1, ch)), true, true);
}

}  // namespace

// What the control shows: a password edit shows its character instead of the text.
std::u16string EditShownText(Window& w) {
  // The style decides, not the stored character. The result has as many units as the text.
  if (!(w.style & ES_PASSWORD)) return w.text;
  return std::u16string(w.text.size(), StateOf(w).passwordChar);
}

LRESULT CALLBACK EditProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  WindowPtr w = Get(h);
  if (!w) return 0;
  EditState& s = StateOf(*w);
  LRESULT r;
  if (CommonControlMessage(*w, msg, wp, lp, &r)) return r;
  switch (msg) {
    case WM_CREATE:
      if (Multiline(*w)) s.limit = kDefaultLimit;
      return 0;
    case WM_GETDLGCODE: {
      // DLGC_HASSETSEL lets the dialog manager select the text when the focus arrives by Tab.
      // DLGC_WANTALLKEYS brings Enter and Escape to a multi-line edit; a single-line one leaves
      // them to the dialog's buttons.
      LRESULT code = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
      if (Multiline(*w)) code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_SETTEXT: {
      // A null pointer empties the text. The limit is not applied here, and the new text counts as
      // unmodified with nothing to undo.
      w->text = lp ? std::u16string(WView(reinterpret_cast<LPCWSTR>(lp))) : std::u16string();
      s.selStart = s.selEnd = 0;
      s.modified = false;
      s.canUndo = false;
      InvalidateWhole(*w, true);
      // A single-line edit reports a programmatic text change as well; a multi-line one does not.
      if (!Multiline(*w)) {
        NotifyParent(*w, EN_UPDATE);
        if (IsWindow(h)) NotifyParent(*w, EN_CHANGE);
      }
      return TRUE;
    }
    case EM_GETSEL: {
      // Reported in ascending order whichever way the selection was made: start 7 and end 3 give 3
      // and 7. Offsets above 0xFFFF do not fit the packed result, so it is -1 then, while the
      // pointers still receive the full values.
      DWORD a = std::min(s.selStart, s.selEnd), b = std::max(s.selStart, s.selEnd);
      if (wp) *reinterpret_cast<DWORD*>(wp) = a;
      if (lp) *reinterpret_cast<DWORD*>(lp) = b;
      return (a > 0xFFFF || b > 0xFFFF) ? -1 : MAKELONG(a, b);
    }
    case EM_SETSEL: {
      DWORD n = static_cast<DWORD>(w->text.size());
      LONG a = static_cast<LONG>(wp), b = static_cast<LONG>(lp);
      // A start of -1 drops the selection at its moving end. Otherwise a negative value means the
      // end of the text: with 10 units, (0, -1) selects 0..10 and (8, 3) selects 3..8.
      if (a == -1) {
        s.selStart = s.selEnd;
      } else {
        DWORD ua = a < 0 ? n : std::min<DWORD>(static_cast<DWORD>(a), n);
        DWORD ub = b < 0 ? n : std::min<DWORD>(static_cast<DWORD>(b), n);
        s.selStart = std::min(ua, ub);
        s.selEnd = std::max(ua, ub);
      }
      InvalidateWhole(*w, false);
      return 0;
    }
    case EM_REPLACESEL:
      Replace(w, lp ? std::u16string(WView(reinterpret_cast<LPCWSTR>(lp))) : std::u16string(), true, true);
      // Replace has just switched undo on, so this has to follow it.
      if (!wp) s.canUndo = false;
      return 0;
    case EM_GETMODIFY:
      return s.modified ? TRUE : FALSE;
    case EM_SETMODIFY:
      s.modified = wp != 0;
      return 0;
    case EM_LIMITTEXT:
      // Zero asks for the largest limit, which differs by style. Text already longer is not
      // shortened.
      s.limit = wp ? static_cast<DWORD>(wp) : (Multiline(*w) ? 0xFFFFFFFFu : 0x7FFFFFFEu);
      return 0;
    case EM_GETLIMITTEXT:
      return s.limit;
    case EM_SETPASSWORDCHAR:
      s.passwordChar = static_cast<WCHAR>(wp);
      if (wp)
        w->style |= ES_PASSWORD;
      else
        w->style &= ~ES_PASSWORD;
      InvalidateWhole(*w, true);
      return 0;
    case EM_GETPASSWORDCHAR:
      return (w->style & ES_PASSWORD) ? s.passwordChar : 0;
    case EM_SETREADONLY:
      if (wp)
        w->style |= ES_READONLY;
      else
        w->style &= ~ES_READONLY;
      return TRUE;
    case EM_CANUNDO:
      return s.canUndo ? TRUE : FALSE;
    case EM_UNDO:
      if (!s.canUndo) return FALSE;
      // Swapping keeps the replaced text as the next undo, so a second EM_UNDO brings the change
      // back.
      std::swap(w->text, s.undo);
      s.selStart = s.selEnd = static_cast<DWORD>(w->text.size());
      NotifyParent(*w, EN_UPDATE);
      if (IsWindow(h)) NotifyParent(*w, EN_CHANGE);
      return TRUE;
    case EM_EMPTYUNDOBUFFER:
      s.canUndo = false;
      return 0;
    case EM_GETLINECOUNT:
      return Multiline(*w) ? static_cast<LRESULT>(LineStarts(w->text).size()) : 1;
    case EM_LINEINDEX: {
      auto starts = LineStarts(w->text);
      LONG line = static_cast<LONG>(wp);
      // Line -1 means the line of the selection's start, which EM_LINEFROMCHAR finds for position
      // -1.
      if (line == -1) line = static_cast<LONG>(SendMessageW(h, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0));
      return (line >= 0 && static_cast<size_t>(line) < starts.size()) ? starts[static_cast<size_t>(line)] : -1;
    }
    case EM_LINEFROMCHAR: {
      auto starts = LineStarts(w->text);
      LONG at = static_cast<LONG>(wp);
      DWORD pos = at < 0 ? std::min(s.selStart, s.selEnd) : static_cast<DWORD>(at);
      // The last start not beyond pos is the line: with starts {0, 4, 9} and pos 5, upper_bound
      // stops at index 2 and the answer is 1.
      auto it = std::upper_bound(starts.begin(), starts.end(), pos);
      return static_cast<LRESULT>(it - starts.begin()) - 1;
    }
    case EM_LINELENGTH: {
      // wp is a character position, not a line number. In "ab\r\ncdef" position 5 lies in the line
      // starting at 4, so the result is 4.
      LONG at = static_cast<LONG>(wp);
      if (at < 0) return 0;
      auto starts = LineStarts(w->text);
      auto it = std::upper_bound(starts.begin(), starts.end(), static_cast<DWORD>(at));
      return LineLength(w->text, *(it - 1));
    }
    case EM_GETLINE: {
      auto starts = LineStarts(w->text);
      if (!lp || wp >= starts.size()) return 0;
      auto* buf = reinterpret_cast<WCHAR*>(lp);
      // Has to be read before the copy overwrites it. The copied line gets no terminator; the
      // caller relies on the returned length.
      WORD room = static_cast<WORD>(buf[0]);  // the first word of the buffer holds its size
      DWORD len = std::min<DWORD>(LineLength(w->text, starts[wp]), room);
      std::copy_n(w->text.data() + starts[wp], len, buf);
      return len;
    }
    case EM_SCROLLCARET:
      return TRUE;
    case WM_CHAR:
      OnChar(w, static_cast<WCHAR>(wp));
      return 0;
    case WM_KEYDOWN:
      switch (wp) {
        case VK_ESCAPE:
          // A multi-line edit wants every key of the dialog manager, Escape too: it closes its
          // dialog itself, as the system's edit control does.
          if (Multiline(*w) && w->parent) {
            WindowPtr parent = GetQuiet(w->parent);
            if (parent && IsDialogWindow(*parent)) PostMessageW(w->parent, WM_CLOSE, 0, 0);
          }
          return 0;
        case VK_DELETE:
          if (w->style & ES_READONLY) return 0;
          Clamp(*w, s);
          if (s.selStart == s.selEnd) {
            // Also keeps the position given to compare inside the text. In "ab\r\ncd" with the
            // caret at 2, selEnd becomes 4 and the line break goes as a whole.
            if (s.selEnd >= w->text.size()) return 0;
            s.selEnd += (w->text.compare(s.selEnd, 2, u"\r\n") == 0) ? 2 : 1;
          }
          Replace(w, u"", true, true);
          return 0;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_HOME:
        case VK_END: {
          DWORD n = static_cast<DWORD>(w->text.size());
          DWORD caret = s.selEnd;
          if (wp == VK_LEFT && caret > 0) --caret;
          if (wp == VK_RIGHT && caret < n) ++caret;
          if (wp == VK_HOME) caret = 0;
          if (wp == VK_END) caret = n;
          s.selEnd = caret;
          // With Shift held the anchor stays and the selection grows or shrinks; without it both
          // ends meet at the caret.
          if (!(KeyStates()[VK_SHIFT] & 0x80)) s.selStart = caret;
          return 0;
        }
        default:
          return 0;
      }
    case WM_COPY:
      CopyToClipboard(*w);
      return 0;
    case WM_CUT:
      // The copy comes first: when it is refused, as for a password or an empty selection, the
      // text stays.
      if ((w->style & ES_READONLY) || !CopyToClipboard(*w)) return 0;
      Replace(w, u"", true, true);
      return 0;
    case WM_CLEAR:
      if (!(w->style & ES_READONLY)) Replace(w, u"", true, true);
      return 0;
    case WM_PASTE: {
      if (w->style & ES_READONLY) return 0;
      std::u16string text = ClipboardText(h, Multiline(*w));
      if (!text.empty()) Replace(w, CaseOf(*w, text), true, true);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetFocus(h);
      if (msg == WM_LBUTTONDBLCLK) {
        s.selStart = 0;
        s.selEnd = static_cast<DWORD>(w->text.size());
      }
      return 0;
    case WM_SETFOCUS:
      InvalidateWhole(*w, false);
      NotifyParent(*w, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      InvalidateWhole(*w, false);
      NotifyParent(*w, EN_KILLFOCUS);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      HBRUSH back = CtlColor(*w, (w->style & (ES_READONLY | WS_DISABLED)) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
      // Asking for the colours may run the parent's code, so the window is tested again before
      // drawing. EndPaint is called either way.
      if (dc && IsWindow(h)) {
        FontScope font(dc, *w);
        RECT c = ClientRectOf(*w);
        FillWith(dc, c, back);
        RECT text{c.left + 1, c.top + 1, c.right - 1, c.bottom};
        const std::u16string shown = EditShownText(*w);
        const UINT align = (w->style & ES_CENTER) ? DT_CENTER : (w->style & ES_RIGHT) ? DT_RIGHT : DT_LEFT;
        DrawLabel(dc, text, shown, align | DT_NOPREFIX | (Multiline(*w) ? DT_WORDBREAK : DT_SINGLELINE),
                  (w->style & WS_DISABLED) != 0);
      }
      EndPaint(h, &ps);
      return 0;
    }
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

}  // namespace wp::user
