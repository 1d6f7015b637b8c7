// Message boxes, pop-up menus, WinHelp and the system message texts. A box or a menu is a window
// with a modal loop of its own; it takes the scripted user's next answer when there is one, else
// its documented default.
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <span>
#include <vector>

#include "core.h"
#include "user/script_internal.h"
#include "user/user_internal.h"
#include "winplat/memory.h"
#include "winplat/dialog_template_host.h"
#include "winplat/userui.h"

namespace wp::user {
namespace {

// ---- Message boxes ----

struct BoxKind {
  // The button ids of one box type, in display order. Unused places are zero, and MessageBoxW
  // trims them by counting the non-zero ids, so a zero may only stand at the end.
  UINT type;
  int buttons[3];
};
// MessageBoxW indexes this table directly with the type bits and never compares the type field, so
// each row must sit at the position equal to its MB_ value: MB_YESNO is 4 and is row 4. The
// table's size is also the limit above which a style is refused.
constexpr BoxKind kBoxKinds[] = {
    {MB_OK, {IDOK}},
    {MB_OKCANCEL, {IDOK, IDCANCEL}},
    {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
    {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
    {MB_YESNO, {IDYES, IDNO}},
    {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
    {MB_CANCELTRYCONTINUE, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}},
};

// The face of each button a box may show (our wording).
struct ButtonLabel {
  int id;
  const char* text;
};
constexpr ButtonLabel kButtonLabels[] = {{IDOK, "OK"},         {IDCANCEL, "Cancel"}, {IDABORT, "Abort"},
                                         {IDRETRY, "Retry"},   {IDIGNORE, "Ignore"}, {IDYES, "Yes"},
                                         {IDNO, "No"},         {IDHELP, "Help"},     {IDTRYAGAIN, "Try Again"},
                                         {IDCONTINUE, "Continue"}};
// An id missing from the table comes back as its decimal number, so a button still gets a visible
// face.
std::string AnswerLabel(int id) {
  for (const ButtonLabel& b : kButtonLabels)
    if (b.id == id) return b.text;
  return std::to_string(id);
}

// A text for one log line: bounded, with line breaks shown as \n.
std::string LogText(LPCWSTR s) {
  if (!s) return "";
  std::u16string_view v(s);
  std::string out = ToUtf8(v.substr(0, std::min<size_t>(v.size(), 300)));
  std::string esc;
  for (char c : out) {
    if (c == '\n') esc += "\\n";
    else if (c != '\r') esc.push_back(c);
  }
  return esc;
}

std::string Hex(ULONG_PTR v) {
  char b[24];
  std::snprintf(b, sizeof b, "0x%lx", static_cast<unsigned long>(v));
  return b;
}

// Quotes the window's title, cut to the 63 characters that fit beside the terminator. A null
// handle gives the bare word none, which can't be confused with a window titled "none", as that
// one is quoted.
std::string OwnerName(HWND h) {
  if (!h) return "none";
  WCHAR t[64] = {};
  GetWindowTextW(h, t, 64);
  return "\"" + LogText(t) + "\"";
}

// ---- Menus ----

struct MenuItem {
  // MF_END is not among the flags that MenuParser hands over; it only steers the parser.
  UINT flags = 0;  // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED ...
  // The command id. It stays 0 for a popup, whose handle goes to sub instead.
  UINT_PTR id = 0;
  std::u16string text;
  // Set for MF_POPUP items only. The handle may outlive its menu if the submenu is destroyed on
  // its own, so it is looked up again through Find at each use.
  HMENU sub = nullptr;
};
struct MenuRec {
  std::vector<MenuItem> items;
};

// The one store for all menus. The mutex is not recursive: code that holds it must not call the
// exported menu functions, nor send a message whose handler may call them.
struct MenuTable {
  std::mutex lock;
  std::map<uintptr_t, MenuRec> menus;
  uintptr_t next = 0x4D0010;  // handles are never reused
};
// Allocated once and never freed, so menu calls made while static objects are being torn down
// still find a live table.
MenuTable& Menus() {
  static auto* t = new MenuTable();
  return *t;
}

// Handles step by 4 from the starting value: 0x4D0010, then 0x4D0014. Indexing the map is what
// creates the empty record, and that makes the handle live.
HMENU NewMenu() {
  std::lock_guard<std::mutex> g(Menus().lock);
  uintptr_t h = Menus().next;
  Menus().next += 4;
  Menus().menus[h];
  return reinterpret_cast<HMENU>(h);
}

// The record of a live handle; callers hold the table's lock.
MenuRec* Find(HMENU h) {
  auto it = Menus().menus.find(reinterpret_cast<uintptr_t>(h));
  return it == Menus().menus.end() ? nullptr : &it->second;
}

// An item by position, or by command (searching submenus, as the platform does).
MenuItem* FindItem(HMENU h, UINT item, bool byPosition, int depth = 0) {
  MenuRec* m = Find(h);
  if (!m || depth > 16) return nullptr;
  if (byPosition) return item < m->items.size() ? &m->items[item] : nullptr;
  for (MenuItem& it : m->items) {
    if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == item) return &it;
    if (it.flags & MF_POPUP)
      if (MenuItem* found = FindItem(it.sub, item, false, depth + 1)) return found;
  }
  return nullptr;
}

// Erases a menu and then its submenus. The submenu handles are copied out first because erasing
// frees the item list they are read from. As the record is gone before the recursion starts, a
// submenu that leads back here, or one attached in two places, is simply not found the second
// time.
void DestroyLocked(HMENU h, int depth) {
  auto it = Menus().menus.find(reinterpret_cast<uintptr_t>(h));
  if (it == Menus().menus.end() || depth > 16) return;
  std::vector<HMENU> subs;
  for (const MenuItem& i : it->second.items)
    if (i.flags & MF_POPUP) subs.push_back(i.sub);
  Menus().menus.erase(it);
  for (HMENU s : subs) DestroyLocked(s, depth + 1);
}

// A standard menu template: items of {WORD flags, WORD id (not for popups), NUL-terminated text},
// a popup's items following it, MF_END closing a level.
class MenuParser {
 public:
  MenuParser(const BYTE* p, size_t n) : p_(p), end_(p + n) {}
  // Reads one level of items into a menu until an item carries MF_END. False means the data ran
  // out or nested too deeply; the menu then holds the items read so far, and the caller must
  // destroy it. Must run without the table's lock, since NewMenu, AppendMenuW and DestroyMenu each
  // take it.
  bool Level(HMENU into, int depth) {
    if (depth > 8) return false;
    for (;;) {
      WORD flags, id = 0;
      if (!Word(&flags)) return false;
      // Popups have no id word, so reading one here would swallow the first character of their
      // text.
      if (!(flags & MF_POPUP) && !Word(&id)) return false;
      std::u16string text;
      for (;;) {
        WORD c;
        if (!Word(&c)) return false;
        if (!c) break;
        text.push_back(static_cast<char16_t>(c));
      }
      // Keeps only the bits that describe the item. MF_END is left out, so an item with flags 0x81
      // is stored as 0x01, grayed, and still closes the level below.
      UINT itemFlags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_MENUBREAK | MF_MENUBARBREAK);
      if (flags & MF_POPUP) {
        HMENU sub = NewMenu();
        // The submenu is filled before it is attached. If it fails it has no parent yet, so it has
        // to be destroyed here; submenus attached earlier go when the caller destroys the parent.
        if (!Level(sub, depth + 1)) {
          DestroyMenu(sub);
          return false;
        }
        AppendMenuW(into, itemFlags, reinterpret_cast<UINT_PTR>(sub), text.c_str());
      } else if (id == 0 && text.empty() && !(flags & ~MF_END)) {
        AppendMenuW(into, MF_SEPARATOR, 0, nullptr);
      } else {
        AppendMenuW(into, itemFlags, id, text.c_str());
      }
      // For a popup this tests the flags read before its children, so MF_END on the popup closes
      // the level the popup stands in, not the one inside it.
      if (flags & MF_END) return true;
    }
  }

 private:
  // Takes the next two bytes, or fails without moving when fewer are left. The copy avoids an
  // unaligned read, as the resource bytes need not be aligned for a WORD.
  bool Word(WORD* w) {
    if (end_ - p_ < 2) return false;
    std::memcpy(w, p_, 2);
    p_ += 2;
    return true;
  }
  const BYTE* p_;
  const BYTE* end_;
};

// Builds the log form of a menu, for example: 101 "Open", ---, "More" [102 "Copy" (checked)].
// Callers hold the table's lock. A submenu that no longer exists shows as empty brackets.
std::string DescribeMenu(HMENU h, int depth) {
  MenuRec* m = Find(h);
  if (!m || depth > 16) return "";
  std::string s;
  for (const MenuItem& it : m->items) {
    if (!s.empty()) s += ", ";
    if (it.flags & MF_SEPARATOR) {
      s += "---";
      continue;
    }
    if (it.flags & MF_POPUP) s += "\"" + LogText(it.text.c_str()) + "\" [" + DescribeMenu(it.sub, depth + 1) + "]";
    else s += std::to_string(it.id) + " \"" + LogText(it.text.c_str()) + "\"";
    if (it.flags & (MF_GRAYED | MF_DISABLED)) s += " (disabled)";
    if (it.flags & MF_CHECKED) s += " (checked)";
  }
  return s;
}

// ---- WinHelp ----

struct HelpCommand {
  UINT command;
  const char* name;
};
constexpr HelpCommand kHelpCommands[] = {
    {HELP_CONTEXT, "HELP_CONTEXT"},         {HELP_QUIT, "HELP_QUIT"},
    {HELP_INDEX, "HELP_INDEX"},             {HELP_HELPONHELP, "HELP_HELPONHELP"},
    {HELP_SETINDEX, "HELP_SETINDEX"},       {HELP_CONTEXTPOPUP, "HELP_CONTEXTPOPUP"},
    {HELP_FORCEFILE, "HELP_FORCEFILE"},     {HELP_CONTEXTMENU, "HELP_CONTEXTMENU"},
    {HELP_FINDER, "HELP_FINDER"},           {HELP_WM_HELP, "HELP_WM_HELP"},
    {HELP_KEY, "HELP_KEY"},
};
// Bounds the walk over the caller's id pairs in WinHelpW, should the closing zero id not turn up.
constexpr int kMaxHelpPairs = 64;

// ---- System message texts ----
// Our own wording for the common error codes; the texts are the stand-in's, not the system's.
struct SystemText {
  DWORD code;
  const char16_t* text;
};
constexpr SystemText kSystemTexts[] = {
    {0, u"The operation succeeded."},
    {1, u"The function is not valid."},
    {2, u"The file cannot be found."},
    {3, u"The path cannot be found."},
    {4, u"Too many files are open."},
    {5, u"Access is denied."},
    {6, u"The handle is not valid."},
    {8, u"There is not enough memory for this command."},
    {13, u"The data is not valid."},
    {15, u"The drive cannot be found."},
    {32, u"The file is in use by another process."},
    {33, u"Part of the file is locked by another process."},
    {39, u"The disk is full."},
    {80, u"The file already exists."},
    {87, u"A parameter is not valid."},
    {110, u"The file or device cannot be opened."},
    {112, u"There is not enough space on the disk."},
    {122, u"The data area given to the call is too small."},
    {123, u"The file name, folder name or volume label is not valid."},
    {183, u"The file cannot be created because it already exists."},
    {206, u"The file name or extension is too long."},
    {1168, u"The element cannot be found."},
    {1223, u"The user cancelled the operation."},
    {1460, u"The operation timed out."},
    {1801, u"The printer name is not valid."},
    {1804, u"The data type is not valid."},
    {1805, u"The environment is not valid."},
};

// ---- The message box window ----
// A box is a modal dialog of its own with a text and its buttons, owned by the owner's top-level
// window. Its loop delivers posted messages, input and timers while it is up, as the system's
// does; at each idle point the scripted user answers it, and with no answer for it the box takes
// its default button, logged "unscripted".

struct BoxState {
  HWND owner = nullptr;
  UINT type = 0;
  // The logged description of the box, repeated in the script failure messages so that they tell
  // which box was meant.
  std::string shown;
  // Counts the WM_HELP messages sent to the owner; BoxProc stops sending after 16.
  int helps = 0;
};

// Ids kept apart from the button ids. The icon's id is also the wParam by which BoxProc knows the
// WM_DRAWITEM to paint.
constexpr int kBoxTextId = 0xFFFF, kBoxIconId = 0xFFFE;
constexpr short kBoxIconSize = 20;  // dialog units

// The icon of a box: a red disc with a white cross (error), a yellow triangle with "!" (warning), a
// blue disc with "i" (information) or "?" (question).
void PaintBoxIcon(HDC dc, const RECT& r, UINT type) {
  const UINT kind = type & MB_ICONMASK;
  const LONG size = std::min(r.right - r.left, r.bottom - r.top);
  // The mark is a square of the shorter side, set at the top left, so the disc stays round when
  // dialog units scale differently across and down.
  const RECT box{r.left, r.top, r.left + size, r.top + size};
  const bool warning = kind == MB_ICONEXCLAMATION;
  const COLORREF fill = kind == MB_ICONHAND ? RGB(200, 30, 30) : warning ? RGB(240, 200, 0) : RGB(30, 90, 200);
  HBRUSH brush = CreateSolidBrush(fill);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  if (warning) {
    const POINT tri[3] = {{(box.left + box.right) / 2, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
    Polygon(dc, tri, 3);
  } else {
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
  }
  // The old objects go back first, since a brush must not be deleted while it is selected. The
  // stock pen needs no deletion.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  const char16_t* mark = kind == MB_ICONHAND ? u"X" : warning ? u"!" : kind == MB_ICONQUESTION ? u"?" : u"i";
  RECT text = box;
  // A triangle is narrow at the top, so the "!" is centred in the lower three quarters, where
  // there is room for it.
  if (warning) text.top += size / 4;
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = SetTextColor(dc, warning ? RGB(0, 0, 0) : RGB(255, 255, 255));
  DrawTextW(dc, mark, 1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
}

std::vector<BYTE> BoxTemplate(std::u16string_view text, std::u16string_view caption, std::span<const int> buttons,
                              size_t def, UINT type) {
  // Dialog units: the text wraps at 200 units; each button is 50 x 14, right-aligned below it.
  // A line holds about 30 characters of the dialog font beside an icon, 36 without one.
  const size_t perLine = (type & MB_ICONMASK) != 0 ? 30 : 36;
  size_t lines = 1, run = 0;
  for (char16_t c : text) {
    // Estimates the line count to size the box. Without an icon 36 characters give one line and a
    // 37th gives two. A line break starts a new line without being counted as a character.
    if (c == u'\n' || ++run > perLine) ++lines, run = 0;
  }
  // Twenty lines of 9 units limit the text to 180 units in height, so a very long text can't make
  // a box of any height.
  lines = std::min<size_t>(lines, 20);
  const short textHeight = short(lines * 9);
  const short width = 214;
  std::vector<int> ids(buttons.begin(), buttons.end());
  // Help goes after the type's own buttons, so def still points at the same button and can never
  // mean Help.
  if (type & MB_HELP) ids.push_back(IDHELP);
  // A box of one of the four icon kinds shows its icon at the left of the text.
  const bool icon = (type & MB_ICONMASK) != 0;
  const short textLeft = icon ? 7 + kBoxIconSize + 7 : 7;
  // Margin, the taller of text and icon, gap, button row, margin. One line without an icon gives 7
  // + 9 + 10 + 14 + 7 = 47; with an icon the 20 units of the icon count instead, giving 58.
  const short height = short(7 + std::max<short>(textHeight, icon ? kBoxIconSize : 0) + 10 + 14 + 7);
  winplat::DialogTemplateBuilder t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, width, height,
                                   caption, false, {8, u"MS Shell Dlg"});
  if (icon) t.Item(0x82, {}, u"", kBoxIconId, SS_OWNERDRAW, 7, 7, kBoxIconSize, kBoxIconSize);
  t.Item(0x82, {}, text, kBoxTextId, SS_LEFT, textLeft, 7, short(width - 7 - textLeft), textHeight);
  // Each button takes 50 units and a gap of 4, and the last gap is given back so the row ends at
  // the right margin. Two buttons start at 214 - 7 - 108 + 4 = 103 and 157, and the second ends at
  // 207.
  short x = short(width - 7 - int(ids.size()) * 54 + 4);
  for (size_t i = 0; i < ids.size(); ++i, x = short(x + 54)) {
    const DWORD style = (i == def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP;
    t.Item(0x80, {}, FromUtf8(AnswerLabel(ids[i])), DWORD(ids[i]), style, x, short(height - 7 - 14), 50, 14);
  }
  return t.Bytes();
}

// Handles the box's messages. Real input and scripted answers both end up in its WM_COMMAND
// branch, as RunBox answers by sending BM_CLICK to a button.
INT_PTR CALLBACK BoxProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtrW(h, DWLP_USER, lp);
    return TRUE;
  }
  if (msg == WM_DRAWITEM && wp == WPARAM(kBoxIconId)) {
    const auto* box = reinterpret_cast<BoxState*>(GetWindowLongPtrW(h, DWLP_USER));
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
    if (box != nullptr && item != nullptr) PaintBoxIcon(item->hDC, item->rcItem, box->type);
    return TRUE;
  }
  if (msg != WM_COMMAND || HIWORD(wp) != BN_CLICKED) return FALSE;
  auto* box = reinterpret_cast<BoxState*>(GetWindowLongPtrW(h, DWLP_USER));
  const int id = LOWORD(wp);
  if (id == IDHELP && box && (box->type & MB_HELP)) {
    // The Help button does not close the box: it asks the owner for help and the box stays.
    UiLog("message box help");
    // The owner may have gone while the box was up. The count stops an owner or a script that
    // keeps asking for help from sending WM_HELP without end.
    if (box->owner && IsWindow(box->owner) && ++box->helps <= 16) {
      HELPINFO hi{sizeof(HELPINFO), HELPINFO_WINDOW, 0, nullptr, 0, {0, 0}};
      SendMessageW(box->owner, WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
    }
    return TRUE;
  }
  // Only an id with a control on this box may end it. Escape sends IDCANCEL, for instance, and on
  // a Yes/No box that is dropped and the box stays.
  if (GetDlgItem(h, id)) EndDialog(h, id);
  return TRUE;
}

// Centres on the given window, or on the screen when it is null, and never goes left of or above
// 0. A box 300 wide over a window from 0 to 200 would start at -50 and is put at 0.
void CentreOver(HWND h, HWND over) {
  RECT r{}, o{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  GetWindowRect(h, &r);
  if (over) GetWindowRect(over, &o);
  const int x = std::max<LONG>(0, (o.left + o.right - (r.right - r.left)) / 2);
  const int y = std::max<LONG>(0, (o.top + o.bottom - (r.bottom - r.top)) / 2);
  SetWindowPos(h, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The box's modal loop; answers the button chosen, or 0 when strict mode refused an unscripted box.
int RunBox(HWND h, HWND root, BoxState& box, std::span<const int> buttons, size_t def) {
  ThreadState& t = Thread();
  // Remembers whether this call did the disabling. When an outer box has already disabled the
  // window, this one must leave it disabled on the way out.
  const bool disabled = root && IsWindowEnabled(root);
  if (disabled) EnableWindow(root, FALSE);
  t.modals.push_back(h);
  ShowWindow(h, SW_SHOWNORMAL);
  HWND focus = GetDlgItem(h, buttons[def]);
  if (focus) SetFocus(focus);
  // -1 means no result was settled inside the loop; button ids are positive and 0 stands for a box
  // that failed.
  int result = -1;
  // Looks the window up afresh each time, because any message handled in the loop may have
  // destroyed it.
  auto ended = [&]() {
    WindowPtr w = GetQuiet(h);
    return !w || w->dlgEnded;
  };
  // Messages handled in a row without the queue ever running dry: windows that post to themselves
  // for ever would keep the box from its answer, so the box gives up on them and fails instead.
  constexpr int kMaxMessagesInARow = 10000;
  int inARow = 0;
  while (!ended()) {
    MSG m;
    if (TakeQueuedMessage(&m)) {
      if (++inARow > kMaxMessagesInARow) {
        ScriptFail(ScriptLastActionLine(), "a message box got no answer: the windows behind it posted " +
                                               std::to_string(kMaxMessagesInARow) +
                                               " messages in a row without end: " + box.shown);
        UiLog("message box answer: none (the queue never emptied)");
        result = 0;
        break;
      }
      if (m.message == WM_QUIT) {
        // The quit goes on to the outer loop; the box ends with its default button.
        PostQuitMessage(static_cast<int>(m.wParam));
        UiLog("message box answer: " + AnswerName(buttons[def]) + " (quit)");
        result = buttons[def];
        break;
      }
      // The dialog handling comes first so that Tab, Enter and Escape work on the buttons; a
      // message it used must not be dispatched again.
      if (!IsDialogMessageW(h, &m)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
      }
      continue;
    }
    int answer = 0, line = 0;
    bool dismiss = false;
    // The queue ran dry, so the count starts again: the limit applies to one unbroken run of
    // messages, not to the life of the box.
    inARow = 0;
    const PromptStep step = ScriptPromptIdle(PromptKind::Box, &answer, &dismiss, &line);
    // The script did something instead of answering. That may have queued messages or ended the
    // box, so both are checked before it is asked again.
    if (step == PromptStep::Ran) continue;
    if (step == PromptStep::None) {
      if (ScriptStrict()) {
        ScriptFail(ScriptLastActionLine(), "a message box was shown with no scripted answer: " + box.shown);
        UiLog("message box answer: none (unscripted, strict)");
        result = 0;
      } else {
        UiLog("message box answer: " + AnswerName(buttons[def]) + " (unscripted)");
        result = buttons[def];
      }
      break;
    }
    HWND button = answer == IDHELP && !(box.type & MB_HELP) ? nullptr : GetDlgItem(h, answer);
    if (!button) {
      ScriptFail(line, "answer " + AnswerName(answer) + " is not a button of the box shown: " + box.shown);
      UiLog("message box answer: " + AnswerName(buttons[def]) + " (refused answer)");
      result = buttons[def];
      break;
    }
    // Help is not logged as an answer: BoxProc logs it, and the box stays up for a further answer.
    if (answer != IDHELP) UiLog("message box answer: " + AnswerName(answer));
    SendMessageW(button, BM_CLICK, 0, 0);
  }
  // The loop ended because the dialog did. If the window is gone altogether, its result went with
  // it, and the default button is reported.
  if (result < 0) {
    WindowPtr w = GetQuiet(h);
    result = w ? static_cast<int>(w->dlgResult) : buttons[def];
  }
  auto it = std::find(t.modals.begin(), t.modals.end(), h);
  if (it != t.modals.end()) t.modals.erase(it);
  // The owner is enabled before the box is destroyed. In the other order the system would find it
  // disabled when choosing the next active window and could activate some other one.
  if (disabled && IsWindow(root)) EnableWindow(root, TRUE);
  if (IsWindow(h)) DestroyWindow(h);
  if (root && IsWindow(root)) SetActiveWindow(root);
  return result;
}

// ---- The pop-up menu window ----
// A shown menu is a top-level pop-up of the menu class, owned by the owner's top-level window,
// one row per item, so that it appears in saved images while it waits for its pick.

constexpr int kMenuRow = 18, kMenuSeparator = 8, kMenuWidth = 180;
constexpr char16_t kMenuClass[] = u"#32768";

// The rows of a menu as painted: text and state, copied under the table's lock.
struct MenuRow {
  std::u16string text;
  bool separator, disabled, checked, popup;
};
// Returns copies so that painting runs without the lock. A menu that no longer exists gives no
// rows.
std::vector<MenuRow> RowsOf(HMENU h) {
  std::lock_guard<std::mutex> g(Menus().lock);
  std::vector<MenuRow> rows;
  if (MenuRec* m = Find(h)) {
    for (const MenuItem& it : m->items)
      rows.push_back({it.text, (it.flags & MF_SEPARATOR) != 0, (it.flags & (MF_GRAYED | MF_DISABLED)) != 0,
                      (it.flags & MF_CHECKED) != 0, (it.flags & MF_POPUP) != 0});
  }
  return rows;
}

}  // namespace

// Reads the menu again at each paint, so changed checks and grayed states show on the next one.
// The window's height was fixed when it was made, however, and does not follow items added later.
LRESULT CALLBACK PopupMenuProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_PAINT) return DefWindowProcW(h, msg, wp, lp);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  if (dc) {
    RECT client;
    GetClientRect(h, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
    DrawEdge(dc, &client, EDGE_RAISED, BF_RECT);
    SetBkMode(dc, TRANSPARENT);
    // Starts 3 pixels down, half of the 6 that MenuWindow adds for the edges.
    int y = 3;
    for (const MenuRow& r : RowsOf(reinterpret_cast<HMENU>(GetWindowLongPtrW(h, GWLP_USERDATA)))) {
      if (r.separator) {
        RECT line{4, y + kMenuSeparator / 2 - 1, client.right - 4, y + kMenuSeparator / 2 + 1};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        y += kMenuSeparator;
        continue;
      }
      // The left 20 pixels are kept for the check mark and the right 16 for the submenu mark.
      RECT text{20, y, client.right - 16, y + kMenuRow};
      SetTextColor(dc, GetSysColor(r.disabled ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
      DrawTextW(dc, r.text.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      if (r.checked) {
        RECT mark{6, y + 5, 14, y + kMenuRow - 5};
        FillRect(dc, &mark, GetSysColorBrush(r.disabled ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
      }
      if (r.popup) {
        RECT arrow{client.right - 12, y + 6, client.right - 8, y + kMenuRow - 6};
        FillRect(dc, &arrow, GetSysColorBrush(COLOR_MENUTEXT));
      }
      y += kMenuRow;
    }
  }
  EndPaint(h, &ps);
  return 0;
}

namespace {

HWND MenuWindow(HMENU menu, HWND root, int x, int y) {
  // Two items around a separator give 6 + 18 + 8 + 18 = 50.
  int height = 6;
  for (const MenuRow& r : RowsOf(menu)) height += r.separator ? kMenuSeparator : kMenuRow;
  HWND h = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kMenuClass, u"", WS_POPUP | WS_BORDER, x, y, kMenuWidth,
                           height, root, nullptr, nullptr, nullptr);
  if (!h) return nullptr;
  // The handle must be stored before the window is shown, since painting gets its rows from it.
  SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(menu));
  // Shown without being activated, so the owner keeps the activation and the focus.
  ShowWindow(h, SW_SHOWNA);
  Thread().modals.push_back(h);
  return h;
}

// Accepts null, for a menu whose window could not be made, and a window already destroyed, for
// instance along with its owner during the loop.
void CloseMenuWindow(HWND h) {
  if (!h) return;
  ThreadState& t = Thread();
  auto it = std::find(t.modals.begin(), t.modals.end(), h);
  if (it != t.modals.end()) t.modals.erase(it);
  if (IsWindow(h)) DestroyWindow(h);
}

}  // namespace
}  // namespace wp::user

using namespace wp::user;

// Answers the id of the button chosen, or 0 for a bad style, a bad owner, a box that could not be
// made, or one that RunBox failed.
WINPLAT_API int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  UINT kind = type & MB_TYPEMASK;
  if (kind >= std::size(kBoxKinds)) {
    SetLastError(ERROR_INVALID_MSGBOX_STYLE);
    return 0;
  }
  if (owner && !IsWindow(owner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  std::span<const int> buttons(kBoxKinds[kind].buttons);
  size_t count = std::count_if(buttons.begin(), buttons.end(), [](int b) { return b != 0; });
  buttons = buttons.first(count);
  // The default button bits count from zero: MB_DEFBUTTON2 is 0x100 and gives 1. A number beyond
  // the last button, such as MB_DEFBUTTON3 on a Yes/No box, falls back to the first.
  size_t def = (type & MB_DEFMASK) >> 8;
  if (def >= count) def = 0;
  BoxState box;
  box.owner = owner;
  box.type = type;
  box.shown = "message box: owner " + OwnerName(owner) + ", caption \"" + LogText(caption ? caption : u"Error") +
              "\", text \"" + LogText(text) + "\", style " + Hex(type);
  UiLog(box.shown);
  const std::vector<BYTE> bytes = BoxTemplate(text ? text : u"", caption ? caption : u"Error", buttons, def, type);
  // The top-level window is the one owned against and disabled, while box.owner keeps the window
  // the caller named, which is the one sent WM_HELP.
  HWND root = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  HWND h = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), root, BoxProc,
                                      reinterpret_cast<LPARAM>(&box));
  if (!h) return 0;
  CentreOver(h, root);
  return RunBox(h, root, box, buttons, def);
}

// ---- Menus ----

WINPLAT_API HMENU WINAPI CreatePopupMenu(void) { return NewMenu(); }
WINPLAT_API HMENU WINAPI CreateMenu(void) { return NewMenu(); }

// Reads the four-byte header, a version and an offset counted from the header's end, and parses
// the rest. Only version 0 is taken; extended templates have version 1 and fail as invalid data.
WINPLAT_API HMENU WINAPI LoadMenuW(HINSTANCE inst, LPCWSTR name) {
  HRSRC res = FindResourceW(inst, name, RT_MENU);
  if (!res) return nullptr;
  HGLOBAL data = LoadResource(inst, res);
  const BYTE* bytes = data ? static_cast<const BYTE*>(LockResource(data)) : nullptr;
  DWORD size = SizeofResource(inst, res);
  WORD version = 0, offset = 0;
  if (bytes && size >= 4) {
    std::memcpy(&version, bytes, 2);
    std::memcpy(&offset, bytes + 2, 2);
  }
  // The size test stands before the subtraction, which would otherwise wrap for a resource under
  // four bytes.
  if (!bytes || size < 4 || version != 0 || offset > size - 4u) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  HMENU menu = NewMenu();
  MenuParser parser(bytes + 4 + offset, size - 4 - offset);
  if (!parser.Level(menu, 0)) {
    DestroyMenu(menu);
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return menu;
}

WINPLAT_API BOOL WINAPI AppendMenuW(HMENU h, UINT flags, UINT_PTR id, LPCWSTR text) {
  std::lock_guard<std::mutex> g(Menus().lock);
  MenuRec* m = Find(h);
  // A popup's id must be the handle of a live menu other than this one. Longer rings, such as two
  // menus holding each other, are not refused here; the depth limits in the functions that walk
  // menus deal with those.
  if (!m || ((flags & MF_POPUP) && (!Find(reinterpret_cast<HMENU>(id)) || reinterpret_cast<HMENU>(id) == h))) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  MenuItem it;
  it.flags = flags & ~(MF_BYPOSITION | MF_APPEND);
  if (flags & MF_POPUP) it.sub = reinterpret_cast<HMENU>(id);
  else it.id = id;
  // Tests the caller's flags and not the stored ones: MF_APPEND and MF_OWNERDRAW are both 0x100,
  // so the bit was cleared above. For bitmap and owner-drawn items the pointer is not a string and
  // must not be read as one.
  if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text) {
    std::u16string_view v(text);
    it.text.assign(v.substr(0, std::min<size_t>(v.size(), 1024)));
  }
  m->items.push_back(std::move(it));
  return TRUE;
}

WINPLAT_API HMENU WINAPI GetSubMenu(HMENU h, int pos) {
  std::lock_guard<std::mutex> g(Menus().lock);
  // Negative positions are stopped before the cast, which would turn them into large ones.
  MenuItem* it = pos >= 0 ? FindItem(h, static_cast<UINT>(pos), true) : nullptr;
  return it && (it->flags & MF_POPUP) ? it->sub : nullptr;
}

WINPLAT_API int WINAPI GetMenuItemCount(HMENU h) {
  std::lock_guard<std::mutex> g(Menus().lock);
  MenuRec* m = Find(h);
  if (!m) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return -1;
  }
  return static_cast<int>(m->items.size());
}

// Answers -1 for a popup as well as for a missing item, since a popup has no command id. A
// separator answers its stored id.
WINPLAT_API UINT WINAPI GetMenuItemID(HMENU h, int pos) {
  std::lock_guard<std::mutex> g(Menus().lock);
  MenuItem* it = pos >= 0 ? FindItem(h, static_cast<UINT>(pos), true) : nullptr;
  return !it || (it->flags & MF_POPUP) ? static_cast<UINT>(-1) : static_cast<UINT>(it->id);
}

WINPLAT_API UINT WINAPI GetMenuState(HMENU h, UINT id, UINT flags) {
  std::lock_guard<std::mutex> g(Menus().lock);
  MenuItem* it = FindItem(h, id, (flags & MF_BYPOSITION) != 0);
  return it ? it->flags & ~MF_END : static_cast<UINT>(-1);
}

WINPLAT_API BOOL WINAPI GetMenuItemInfoW(HMENU h, UINT item, BOOL byPosition, LPMENUITEMINFOW mii) {
  // The record's size without hbmpItem is the older form, still accepted.
  if (!mii || (mii->cbSize != sizeof(MENUITEMINFOW) && mii->cbSize != offsetof(MENUITEMINFOW, hbmpItem))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> g(Menus().lock);
  MenuItem* it = FindItem(h, item, byPosition != FALSE);
  if (!it) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  if (mii->fMask & (MIIM_FTYPE | MIIM_TYPE)) mii->fType = it->flags & MF_SEPARATOR;
  // MFS_GRAYED covers both the grayed and the disabled bit, so either one is reported.
  if (mii->fMask & MIIM_STATE) mii->fState = it->flags & (MFS_GRAYED | MFS_CHECKED);
  if (mii->fMask & MIIM_ID) mii->wID = static_cast<UINT>(it->id);
  if (mii->fMask & MIIM_SUBMENU) mii->hSubMenu = it->sub;
  if (mii->fMask & (MIIM_STRING | MIIM_TYPE)) {
    // cch is both input and output: the room is saved before the full text length replaces it. A
    // null dwTypeData thus asks for the length alone, and a returned length not below the room
    // tells the caller the text was cut.
    UINT room = mii->cch;
    mii->cch = static_cast<UINT>(it->text.size());
    if (mii->dwTypeData && room) CopyOut(it->text, mii->dwTypeData, static_cast<int>(std::min<UINT>(room, 0x7FFFFFFF)));
  }
  return TRUE;
}

// Returns the earlier state, not success: 0 means the item was enabled before, and -1 that there
// is no such item. Passing MF_ENABLED, which is 0, clears both bits.
WINPLAT_API BOOL WINAPI EnableMenuItem(HMENU h, UINT id, UINT enable) {
  std::lock_guard<std::mutex> g(Menus().lock);
  MenuItem* it = FindItem(h, id, (enable & MF_BYPOSITION) != 0);
  if (!it) return -1;
  UINT before = it->flags & (MF_GRAYED | MF_DISABLED);
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return static_cast<BOOL>(before);
}

// Returns MF_CHECKED or 0 for the state before the change, or -1 when the item is missing.
WINPLAT_API DWORD WINAPI CheckMenuItem(HMENU h, UINT id, UINT check) {
  std::lock_guard<std::mutex> g(Menus().lock);
  MenuItem* it = FindItem(h, id, (check & MF_BYPOSITION) != 0);
  if (!it) return static_cast<DWORD>(-1);
  DWORD before = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~MF_CHECKED) | (check & MF_CHECKED);
  return before;
}

// Takes the submenus along. If the menu is itself attached to another, the parent's item stays,
// and its handle is no longer found.
WINPLAT_API BOOL WINAPI DestroyMenu(HMENU h) {
  std::lock_guard<std::mutex> g(Menus().lock);
  if (!Find(h)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  DestroyLocked(h, 0);
  return TRUE;
}

WINPLAT_API BOOL WINAPI IsMenu(HMENU h) {
  std::lock_guard<std::mutex> g(Menus().lock);
  return Find(h) ? TRUE : FALSE;
}

// Shows the menu, waits for the script's pick and reports it, either as the return value with
// TPM_RETURNCMD or as a posted WM_COMMAND. A pick names a command id and may lie in a submenu,
// though only the top level is drawn.
WINPLAT_API BOOL WINAPI TrackPopupMenu(HMENU h, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!IsMenu(h)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  if (!owner || !IsWindow(owner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The owner may set its items' states before the menu shows.
  if (!(flags & TPM_NONOTIFY)) SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(h), 0);
  std::string items;
  {
    std::lock_guard<std::mutex> g(Menus().lock);
    items = DescribeMenu(h, 0);
  }
  UiLog("menu shown at " + std::to_string(x) + "," + std::to_string(y) + ": " + items);
  HWND root = GetAncestor(owner, GA_ROOT);
  HWND window = MenuWindow(h, root, x, y);
  int pick = 0, line = 0;
  bool dismiss = false;
  PromptStep step = PromptStep::None;
  for (;;) {
    MSG m;
    // Without a window no messages are pumped, but the script is still asked, so a pick can be
    // made all the same.
    if (window && TakeQueuedMessage(&m)) {
      if (m.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(m.wParam));
        // The step may still hold Ran from an earlier turn; None sends a quit down the path of a
        // menu left without a pick.
        step = PromptStep::None;
        break;
      }
      TranslateMessage(&m);
      DispatchMessageW(&m);
      continue;
    }
    step = ScriptPromptIdle(PromptKind::Menu, &pick, &dismiss, &line);
    if (step != PromptStep::Ran) break;
  }
  CloseMenuWindow(window);
  if (step == PromptStep::None) {
    if (ScriptStrict()) ScriptFail(ScriptLastActionLine(), "a pop-up menu was shown with no scripted pick: " + items);
    UiLog("menu dismissed (unscripted)");
    return 0;
  }
  if (dismiss) {
    UiLog("menu dismissed");
    return 0;
  }
  bool usable;
  {
    std::lock_guard<std::mutex> g(Menus().lock);
    // Looked up only now, after the loop, as messages handled meanwhile may have disabled the item
    // or destroyed the menu.
    MenuItem* it = FindItem(h, static_cast<UINT>(pick), false);
    usable = it && !(it->flags & (MF_GRAYED | MF_DISABLED));
  }
  if (!usable) {
    ScriptFail(line, "menu " + std::to_string(pick) + ": the menu shown has no enabled item " + std::to_string(pick));
    UiLog("menu dismissed (refused pick)");
    return 0;
  }
  UiLog("menu pick " + std::to_string(pick));
  if (flags & TPM_RETURNCMD) return pick;
  PostMessageW(owner, WM_COMMAND, MAKEWPARAM(pick, 0), 0);
  return TRUE;
}

// ---- WinHelp ----

WINPLAT_API BOOL WINAPI WinHelpW(HWND window, LPCWSTR file, UINT command, ULONG_PTR data) {
  std::string name = std::to_string(command);
  for (const HelpCommand& c : kHelpCommands)
    if (c.command == command) name = c.name;
  std::string line = "WinHelp file \"" + LogText(file) + "\", command " + name;
  if ((command == HELP_WM_HELP || command == HELP_CONTEXTMENU) && data) {
    // An array of {control id, help context id} pairs ending with a zero control id.
    const DWORD* ids = reinterpret_cast<const DWORD*>(data);
    line += ", ids [";
    // The index is tested before the array is read. An array of 1001, 5, 0 logs as ids [1001:5].
    for (int i = 0; i < kMaxHelpPairs && ids[2 * i]; ++i)
      line += (i ? ", " : "") + std::to_string(ids[2 * i]) + ":" + std::to_string(ids[2 * i + 1]);
    line += "]";
  } else if (command == HELP_KEY && data) {
    line += ", key \"" + LogText(reinterpret_cast<LPCWSTR>(data)) + "\"";
  } else {
    line += ", data " + std::to_string(data);
  }
  // The window help belongs to (the one a help menu comes up on), by its text.
  if (window) line += ", window " + OwnerName(window);
  UiLog(line);
  return TRUE;
}

// ---- System message texts ----

WINPLAT_API DWORD WINAPI FormatMessageW(DWORD flags, LPCVOID, DWORD id, DWORD, LPWSTR buffer, DWORD size, va_list*) {
  if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || (flags & (FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_FROM_HMODULE)) ||
      !buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const char16_t* found = nullptr;
  for (const SystemText& t : kSystemTexts)
    if (t.code == id) found = t.text;
  if (!found) {
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
  }
  // System texts end with a line break, as callers that trim it expect.
  std::u16string text = std::u16string(found) + u"\r\n";
  DWORD n = static_cast<DWORD>(text.size());
  if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    // In this mode size is a minimum, capped at 0x10000, and the text always fits. "Access is
    // denied." is 17 characters, 19 with the line break, so a size of 0 allocates 20.
    DWORD chars = std::max(n + 1, std::min<DWORD>(size, 0x10000));
    auto* block = static_cast<WCHAR*>(LocalAlloc(LMEM_FIXED | LMEM_ZEROINIT, chars * sizeof(WCHAR)));
    if (!block) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return 0;
    }
    // Here the buffer argument is really the address of the caller's pointer, which receives the
    // block. The caller owns it and frees it with LocalFree.
    std::memcpy(block, text.c_str(), (n + 1) * sizeof(WCHAR));
    *reinterpret_cast<LPWSTR*>(buffer) = block;
    return n;
  }
  // Room for the terminator is required, though the returned length leaves it out. A buffer that
  // is too small is left untouched.
  if (size < n + 1) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, text.c_str(), (n + 1) * sizeof(WCHAR));
  return n;
}
