// Property sheets: page records made by CreatePropertySheetPageW, and the modal sheet of
// PropertySheetW, a dialog holding a tab control, the pages as child dialogs created when first
// shown, and the OK, Cancel, Apply and Help buttons. The notification protocol (PSN_*) and the
// sheet messages (PSM_*) follow the documented behaviour of modal sheets.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "commctrl.h"
#include "core.h"
#include "user/script_internal.h"
#include "winplat/dialog_template_host.h"
#include "user/user_internal.h"

namespace wp::user {
namespace {

// The platform's limit of pages in one sheet.
constexpr UINT kMaxPages = 100;
// A page record may carry the caller's data after the documented fields; it is copied along,
// up to this size.
constexpr DWORD kMaxPageRecord = 0x10000;
// Templates in memory carry no size; they are read up to this bound, as their creator vouches.
constexpr size_t kIndirectBound = 1 << 20;
// Child id of the tab control. It has to differ from the button ids, because the buttons are
// looked up by id with GetDlgItem.
constexpr int kTabId = 0x3020;

// One page as the table owns it. The page callback and the page dialog are handed pointers into
// copy, so the vector must not be resized once the record is stored. inSheet is set when a sheet
// takes the page; from then on other sheets and DestroyPropertySheetPage refuse it, and the
// sheet's end releases it.
struct PageRec {
  std::vector<uint64_t> copy;  // the caller's record, 8-byte aligned, at least a whole V4 record
  bool inSheet = false;
  PROPSHEETPAGEW* Psp() { return reinterpret_cast<PROPSHEETPAGEW*>(copy.data()); }
};

// The lock guards the map and the handle counter, not the contents of the records. Handles are
// keys rather than addresses, so a stale one simply fails the lookup.
struct PageTable {
  std::mutex lock;
  std::map<uintptr_t, std::unique_ptr<PageRec>> pages;
  uintptr_t next = 0x5A0010;  // handles are never reused
};
// Allocated on first use and never deleted, so the table stays usable while static objects are
// being destroyed.
PageTable& Pages() {
  static auto* t = new PageTable();
  return *t;
}

// The pointer is used after the lock is dropped. It stays valid until ReleasePage removes that
// handle, since changes to other map entries don't move the record.
PageRec* FindPage(HPROPSHEETPAGE h) {
  std::lock_guard<std::mutex> g(Pages().lock);
  auto it = Pages().pages.find(reinterpret_cast<uintptr_t>(h));
  return it == Pages().pages.end() ? nullptr : it->second.get();
}

// Copies the caller's record into the table and returns its new handle. dwSize must lie between
// the V1 size and kMaxPageRecord, otherwise the result is null with ERROR_INVALID_PARAMETER.
HPROPSHEETPAGE CreatePage(const PROPSHEETPAGEW* psp) {
  if (!psp || psp->dwSize < PROPSHEETPAGEW_V1_SIZE || psp->dwSize > kMaxPageRecord) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto rec = std::make_unique<PageRec>();
  // The buffer holds at least a full current record and starts zeroed, so fields that a shorter V1
  // caller didn't supply read as zero. The size is rounded up to whole 8-byte words: 113 bytes
  // would need (113 + 7) / 8 = 15 words, or 120 bytes.
  size_t bytes = std::max<size_t>(psp->dwSize, sizeof(PROPSHEETPAGEW));
  rec->copy.assign((bytes + 7) / 8, 0);
  std::memcpy(rec->copy.data(), psp, psp->dwSize);
  PROPSHEETPAGEW* own = rec->Psp();
  // Counts this page in the caller's reference counter; ReleasePage takes it off again.
  if ((own->dwFlags & PSP_USEREFPARENT) && own->pcRefParent) ++*own->pcRefParent;
  std::lock_guard<std::mutex> g(Pages().lock);
  uintptr_t h = Pages().next;
  Pages().next += 8;
  Pages().pages[h] = std::move(rec);
  return reinterpret_cast<HPROPSHEETPAGE>(h);
}

// Takes the record out of the table under the lock, then runs the release callback without it. The
// mutex is not recursive, so a callback that used a page function would deadlock if the lock were
// still held. The handle is already unknown by then, and the record itself is freed on return. An
// unknown handle does nothing.
void ReleasePage(HPROPSHEETPAGE h) {
  std::unique_ptr<PageRec> rec;
  {
    std::lock_guard<std::mutex> g(Pages().lock);
    auto it = Pages().pages.find(reinterpret_cast<uintptr_t>(h));
    if (it == Pages().pages.end()) return;
    rec = std::move(it->second);
    Pages().pages.erase(it);
  }
  PROPSHEETPAGEW* psp = rec->Psp();
  if ((psp->dwFlags & PSP_USECALLBACK) && psp->pfnCallback) psp->pfnCallback(nullptr, PSPCB_RELEASE, psp);
  // The counter is not taken below zero, where the unsigned value would wrap.
  if ((psp->dwFlags & PSP_USEREFPARENT) && psp->pcRefParent && *psp->pcRefParent) --*psp->pcRefParent;
}

// The template bytes of a page: a resource of its module, or the caller's memory.
bool PageTemplate(PROPSHEETPAGEW* psp, const BYTE** data, size_t* size) {
  // For a template in memory the size is an upper bound for reading, not its real length.
  if (psp->dwFlags & PSP_DLGINDIRECT) {
    *data = reinterpret_cast<const BYTE*>(psp->pResource);
    *size = kIndirectBound;
    return *data != nullptr;
  }
  // A failure at any step of the resource lookup ends as null data and a false result.
  HRSRC res = FindResourceW(psp->hInstance, psp->pszTemplate, RT_DIALOG);
  HGLOBAL g = res ? LoadResource(psp->hInstance, res) : nullptr;
  *data = g ? static_cast<const BYTE*>(LockResource(g)) : nullptr;
  *size = res ? SizeofResource(psp->hInstance, res) : 0;
  return *data != nullptr;
}

// Size (dialog units) and caption of a template, read from its header without trusting it.
bool TemplateFacts(const BYTE* p, size_t n, short* cx, short* cy, std::u16string* caption) {
  // Reads one 16-bit word if it lies inside the n bytes. Copying it avoids any alignment demand on
  // the template. When a read fails, the function returns false but leaves what it has already
  // stored, so a size can be known without a caption.
  auto word = [&](size_t at, WORD* w) {
    if (at + 2 > n) return false;
    std::memcpy(w, p + at, 2);
    return true;
  };
  WORD w0, w1;
  if (!word(0, &w0) || !word(2, &w1)) return false;
  // An extended template starts with version 1 and the signature 0xFFFF; a classic one starts with
  // its style.
  bool ex = w0 == 1 && w1 == 0xFFFF;
  // Offset of the x coordinate. The classic header has style, extended style and item count before
  // it (4 + 4 + 2 = 10); the extended one has 18 bytes. Width and height follow at +4 and +6, so
  // in a classic template they sit at 14 and 16, and the menu field begins at 18.
  size_t at = ex ? 18 : 10;
  WORD x, y;
  if (!word(at + 4, &x) || !word(at + 6, &y)) return false;
  *cx = static_cast<short>(x), *cy = static_cast<short>(y);
  at += 8;
  // Menu and class: none, an ordinal, or a string; then the caption.
  for (int field = 0; field < 2; ++field) {
    WORD f;
    if (!word(at, &f)) return false;
    // 0xFFFF is followed by one ordinal word, so the field takes four bytes; a lone zero word
    // means none and takes two. Anything else is a string, skipped through its terminator.
    if (f == 0xFFFF) at += 4;
    else if (f == 0) at += 2;
    else
      for (;;) {
        if (!word(at, &f)) return false;
        at += 2;
        if (!f) break;
      }
  }
  // At most 256 characters are taken; a longer caption is cut there and still counts as success.
  for (int i = 0; i < 256; ++i) {
    WORD c;
    if (!word(at, &c)) return false;
    at += 2;
    if (!c) break;
    caption->push_back(static_cast<char16_t>(c));
  }
  return true;
}

// Names the template for log lines.
std::string TemplateName(PROPSHEETPAGEW* psp) {
  return (psp->dwFlags & PSP_DLGINDIRECT) ? std::string("(memory)") : UiName(psp->pszTemplate);
}

// Resolves a parameter that is either a string or a string resource id. Strings are cut to 256
// characters, resource strings to what fits the buffer with its terminator. Null gives an empty
// string, and so does an id that doesn't load, because the buffer starts zeroed.
std::u16string ResourceText(HINSTANCE inst, LPCWSTR textOrId) {
  if (!textOrId) return u"";
  if (!IS_INTRESOURCE(textOrId)) {
    std::u16string_view v(textOrId);
    return std::u16string(v.substr(0, std::min<size_t>(v.size(), 256)));
  }
  WCHAR buf[256] = {};
  LoadStringW(inst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(textOrId)), buf, 256);
  return buf;
}

// The sheet's view of one page. hwnd stays null until MakePage succeeds, which is how the other
// methods tell pages that were shown from those that weren't. cx and cy are dialog units, zero
// when the template could not be read.
struct SheetPage {
  HPROPSHEETPAGE handle = nullptr;
  HWND hwnd = nullptr;
  std::u16string title;
  short cx = 0, cy = 0;
};

// State of one running sheet. It lives on the stack of RunPropertySheet, and the window table and
// SheetProc only borrow it while the dialog runs.
struct Sheet {
  HWND hwnd = nullptr;
  HWND tab = nullptr;
  DWORD flags = 0;
  HINSTANCE inst = nullptr;
  std::u16string caption;
  PFNPROPSHEETCALLBACK callback = nullptr;
  std::vector<SheetPage> pages;
  // Index of the active page, -1 until Enter first succeeds; check it before indexing pages.
  int current = -1;
  int start = 0;
  // Where page windows go, in pixels of the sheet's client area; set by Build before any page is
  // created.
  RECT pageArea{};
  // Page windows that reported unsaved changes. The Apply button is enabled while this is not
  // empty.
  std::set<HWND> changed;
  // Set once an apply has succeeded with changes pending, and not reset, so cancelling after Apply
  // still returns 1.
  bool saved = false;
  bool okChosen = false;
  bool restart = false, reboot = false;
  // Set by End. EndDialog only asks the modal loop to stop, so button commands may still arrive
  // and must then be ignored.
  bool closing = false;
};

// Maps sheet windows to their state without owning it.
struct SheetTable {
  std::mutex lock;
  std::map<HWND, Sheet*> sheets;
};
SheetTable& Sheets() {
  static auto* t = new SheetTable();
  return *t;
}

// Null for windows that are not sheets, and for a sheet before WM_INITDIALOG or after WM_DESTROY.
Sheet* SheetOf(HWND h) {
  std::lock_guard<std::mutex> g(Sheets().lock);
  auto it = Sheets().sheets.find(h);
  return it == Sheets().sheets.end() ? nullptr : it->second;
}

// Answers a dialog message through DWLP_MSGRESULT, as a dialog procedure does.
INT_PTR Reply(HWND h, LONG_PTR value) {
  SetWindowLongPtrW(h, DWLP_MSGRESULT, value);
  return TRUE;
}

// Sends a PSN_* code to one page and returns its answer. A page without a live window yields 0,
// which the callers read as consent.
LRESULT Notify(Sheet& s, int index, UINT code, LPARAM lp = 0) {
  HWND page = s.pages[index].hwnd;
  if (!page || !IsWindow(page)) return 0;
  PSHNOTIFY n{};
  n.hdr.hwndFrom = s.hwnd;
  n.hdr.idFrom = 0;
  n.hdr.code = code;
  n.lParam = lp;
  return SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
}

std::string PageLabel(Sheet& s, int i) {
  PageRec* rec = FindPage(s.pages[i].handle);
  return "#" + std::to_string(i) + " template " + (rec ? TemplateName(rec->Psp()) : "?") + " \"" +
         ToUtf8(s.pages[i].title) + "\"";
}

// Creates the page's window if it has none yet. On failure hwnd stays null, so the next attempt to
// enter the page tries again.
bool MakePage(Sheet& s, int i) {
  SheetPage& sp = s.pages[i];
  if (sp.hwnd) return true;
  PageRec* rec = FindPage(sp.handle);
  if (!rec) return false;
  PROPSHEETPAGEW* psp = rec->Psp();
  // A zero answer from the page's callback vetoes the creation.
  if ((psp->dwFlags & PSP_USECALLBACK) && psp->pfnCallback && !psp->pfnCallback(nullptr, PSPCB_CREATE, psp)) {
    UiLog("page " + PageLabel(s, i) + " refused to be created");
    return false;
  }
  const BYTE* data;
  size_t size;
  if (!PageTemplate(psp, &data, &size)) {
    UiLog("page " + PageLabel(s, i) + ": no template");
    return false;
  }
  // The page's init parameter is the record's own copy, not the caller's structure. It stays valid
  // for the window's whole life, because the sheet releases its pages after the dialog has ended.
  HWND page = CreateChildDialog(psp->hInstance, data, size, s.hwnd, psp->pfnDlgProc, reinterpret_cast<LPARAM>(psp));
  if (!page) {
    UiLog("page " + PageLabel(s, i) + " could not be created");
    return false;
  }
  sp.hwnd = page;
  // The page is stretched to the common page area whatever its template says, and put on top so
  // that the tab control doesn't cover it.
  SetWindowPos(page, HWND_TOP, s.pageArea.left, s.pageArea.top, s.pageArea.right - s.pageArea.left,
               s.pageArea.bottom - s.pageArea.top, SWP_NOACTIVATE);
  UiLog("page created: " + PageLabel(s, i));
  return true;
}

// Leaving the current page: PSN_KILLACTIVE; a TRUE answer keeps it.
bool Leave(Sheet& s) {
  // With no active page there is nobody to ask, so leaving is allowed.
  if (s.current < 0) return true;
  if (Notify(s, s.current, PSN_KILLACTIVE)) {
    UiLog("page " + PageLabel(s, s.current) + " kept (PSN_KILLACTIVE)");
    return false;
  }
  return true;
}

// Entering a page: created when first shown, then PSN_SETACTIVE; -1 refuses it.
bool Enter(Sheet& s, int i) {
  if (i < 0 || i >= static_cast<int>(s.pages.size())) return false;
  if (!MakePage(s, i)) return false;
  // Asked before anything is shown or hidden, so after a refusal the old page is still visible and
  // current is unchanged.
  if (Notify(s, i, PSN_SETACTIVE) == -1) {
    UiLog("page " + PageLabel(s, i) + " refused activation");
    return false;
  }
  if (s.current >= 0 && s.current != i && s.pages[s.current].hwnd) ShowWindow(s.pages[s.current].hwnd, SW_HIDE);
  s.current = i;
  ShowWindow(s.pages[i].hwnd, SW_SHOW);
  // After a click the tab control already has this selection; after a switch by message or a
  // refused apply the header must be moved here.
  if (SendMessageW(s.tab, TCM_GETCURSEL, 0, 0) != i) SendMessageW(s.tab, TCM_SETCURSEL, static_cast<WPARAM>(i), 0);
  PageRec* rec = FindPage(s.pages[i].handle);
  // The Help button exists only with PSH_HASHELP, and is usable only on pages that set
  // PSP_HASHELP.
  if (HWND help = GetDlgItem(s.hwnd, IDHELP))
    EnableWindow(help, rec && (rec->Psp()->dwFlags & PSP_HASHELP) ? TRUE : FALSE);
  UiLog("page activated: " + PageLabel(s, i));
  return true;
}

// Switches pages for PSM_SETCURSEL and for ApplyAll. Choosing the current page succeeds without
// notifications, and the range is checked before Leave so that a bad index doesn't disturb the
// current page.
bool Select(Sheet& s, int i) {
  if (i == s.current) return true;
  if (i < 0 || i >= static_cast<int>(s.pages.size()) || !Leave(s)) return false;
  return Enter(s, i);
}

// Ends the dialog with its result: reboot outranks restart, which outranks saved. The button used
// doesn't alter the result: OK with no changes gives 0, while Cancel after an Apply that saved
// something gives 1.
void End(Sheet& s, bool ok) {
  s.closing = true;
  s.okChosen = ok;
  INT_PTR result = s.reboot ? ID_PSREBOOTSYSTEM : s.restart ? ID_PSRESTARTWINDOWS : s.saved ? 1 : 0;
  UiLog(std::string("sheet closed: ") + (ok ? "OK" : "cancelled") + ", result " + std::to_string(result));
  EndDialog(s.hwnd, result);
}

// PSN_APPLY to every page created so far, in order; a page answering PSNRET_INVALID becomes
// current, PSNRET_INVALID_NOCHANGEPAGE keeps the current page; either keeps the sheet open.
bool ApplyAll(Sheet& s, bool ok) {
  for (int i = 0; i < static_cast<int>(s.pages.size()); ++i) {
    // A page that was never shown has no window and nothing to apply.
    if (!s.pages[i].hwnd) continue;
    // The lParam tells the page whether OK (TRUE) or Apply (FALSE) was pressed.
    LRESULT r = Notify(s, i, PSN_APPLY, ok ? TRUE : FALSE);
    if (r == PSNRET_INVALID || r == PSNRET_INVALID_NOCHANGEPAGE) {
      UiLog("page " + PageLabel(s, i) + " refused to apply (" +
            (r == PSNRET_INVALID ? "PSNRET_INVALID" : "PSNRET_INVALID_NOCHANGEPAGE") + ")");
      // Select asks the current page for permission first, so the move can itself be refused; the
      // apply fails in either case. The changed set is kept, which leaves Apply enabled.
      if (r == PSNRET_INVALID && i != s.current) Select(s, i);
      return false;
    }
  }
  // Reached only when no page refused. Without a prior PSM_CHANGED, saved stays as it was.
  if (!s.changed.empty()) s.saved = true;
  s.changed.clear();
  if (HWND apply = GetDlgItem(s.hwnd, IDD_APPLYNOW)) EnableWindow(apply, FALSE);
  return true;
}

// Runs a button's action for both real clicks and PSM_PRESSBUTTON. The callers check closing
// first.
void Button(Sheet& s, int id) {
  switch (id) {
    case IDOK:
      UiLog("sheet button OK");
      // Each step runs only if the one before agreed, so a refusal by the current page or by an
      // applying page leaves the sheet open.
      if (Leave(s) && ApplyAll(s, true)) End(s, true);
      break;
    case IDD_APPLYNOW:
      UiLog("sheet button Apply");
      if (Leave(s)) ApplyAll(s, false);
      break;
    case IDCANCEL:
      UiLog("sheet button Cancel");
      // Only the current page can veto a cancel. After that, each created page gets PSN_RESET
      // while its window still exists.
      if (s.current >= 0 && Notify(s, s.current, PSN_QUERYCANCEL)) {
        UiLog("page " + PageLabel(s, s.current) + " kept the sheet open (PSN_QUERYCANCEL)");
        break;
      }
      for (int i = 0; i < static_cast<int>(s.pages.size()); ++i)
        if (s.pages[i].hwnd) Notify(s, i, PSN_RESET);
      End(s, false);
      break;
    case IDHELP:
      UiLog("sheet button Help");
      if (s.current >= 0) Notify(s, s.current, PSN_HELP);
      break;
  }
}

// Lays out the sheet's controls and sizes its window to fit. Sizes start in dialog units and
// become pixels through MapDialogRect, which depends on the sheet window's font, so the window
// must exist already.
void Build(Sheet& s) {
  RegisterCommonClasses();
  // The page area takes the largest page; the tab control frames it and the buttons sit below.
  short cx = 212, cy = 188;
  for (const SheetPage& p : s.pages) cx = std::max(cx, p.cx), cy = std::max(cy, p.cy);
  // The frame leaves 4 units left, right and below the page area and 18 above it for the headers.
  // With the minimum of 212 by 188 the tab is (7, 7, 227, 217) and the area (11, 25, 223, 213).
  RECT tabDu{7, 7, 7 + cx + 8, 7 + cy + 22};
  RECT areaDu{11, 25, 11 + cx, 25 + cy};
  MapDialogRect(s.hwnd, &tabDu);
  MapDialogRect(s.hwnd, &areaDu);
  // The headers wrap into rows, so that every page keeps a header the user can reach; each row
  // past the first moves the page area, the frame's bottom and the buttons down by its height.
  s.tab = CreateWindowExW(0, WC_TABCONTROLW, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP | TCS_MULTILINE, tabDu.left,
                          tabDu.top, tabDu.right - tabDu.left, tabDu.bottom - tabDu.top, s.hwnd,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kTabId)), nullptr, nullptr);
  // The same rectangle is adjusted once with no headers and once with all of them, so the
  // difference of the tops is the height of the added rows.
  RECT oneRow{0, 0, 100, 100}, rows{0, 0, 100, 100};
  SendMessageW(s.tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&oneRow));
  for (size_t i = 0; i < s.pages.size(); ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = s.pages[i].title.data();
    SendMessageW(s.tab, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
  SendMessageW(s.tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rows));
  const LONG extra = std::max<LONG>(rows.top - oneRow.top, 0);
  // In pixels by now. If the tops were 24 and 44, the area would move down by 20 and the frame
  // would grow by 20, leaving the page area's size unchanged.
  if (extra > 0) {
    OffsetRect(&areaDu, 0, extra);
    tabDu.bottom += extra;
    SetWindowPos(s.tab, nullptr, 0, 0, tabDu.right - tabDu.left, tabDu.bottom - tabDu.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  s.pageArea = areaDu;
  struct Btn {
    int id;
    const char16_t* text;
    bool shown;
  } buttons[] = {{IDOK, u"OK", true},
                 {IDCANCEL, u"Cancel", true},
                 {IDD_APPLYNOW, u"&Apply", !(s.flags & PSH_NOAPPLYNOW)},
                 {IDHELP, u"Help", (s.flags & PSH_HASHELP) != 0}};
  int shown = 0;
  for (const Btn& b : buttons) shown += b.shown;
  // Button size 50 by 14 and gaps 4 across, 7 down, in dialog units. As left and top are 0, right
  // and bottom serve as width and height after mapping.
  RECT unit{0, 0, 50, 14}, gap{0, 0, 4, 7};
  MapDialogRect(s.hwnd, &unit);
  MapDialogRect(s.hwnd, &gap);
  // Aligns the row with the tab's right edge. With three buttons 75 wide, gaps of 6 and the edge
  // at 340, x is 340 - 225 - 12 = 103, and the last button ends at 340.
  int x = tabDu.right - shown * unit.right - (shown - 1) * gap.right;
  int y = tabDu.bottom + gap.bottom;
  for (const Btn& b : buttons) {
    if (!b.shown) continue;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (b.id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    HWND bh = CreateWindowExW(0, u"Button", b.text, style, x, y, unit.right, unit.bottom, s.hwnd,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(b.id)), nullptr, nullptr);
    // Apply waits for a page to send PSM_CHANGED.
    if (b.id == IDD_APPLYNOW) EnableWindow(bh, FALSE);
    x += unit.right + gap.right;
  }
  SetWindowPos(s.hwnd, nullptr, 0, 0, tabDu.right + gap.right * 2, y + unit.bottom + gap.bottom * 2,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowTextW(s.hwnd, s.caption.c_str());
}

// Dialog procedure of the sheet. PSM_* results go back through Reply, since the procedure's own
// return value only says whether the message was handled.
INT_PTR CALLBACK SheetProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    auto* s = reinterpret_cast<Sheet*>(lp);
    s->hwnd = h;
    {
      // Registered before any page is created, because a page may send PSM_* messages from its own
      // initialisation and SheetOf must find the sheet. The lock is dropped first, as SheetOf
      // takes it again on this thread.
      std::lock_guard<std::mutex> g(Sheets().lock);
      Sheets().sheets[h] = s;
    }
    Build(*s);
    UiLog("property sheet shown: caption \"" + ToUtf8(s->caption) + "\", " + std::to_string(s->pages.size()) +
          " pages");
    // The start page first; when it refuses, the following pages in order.
    bool entered = false;
    // Wraps around: with four pages and start 2 the order is 2, 3, 0, 1.
    for (size_t k = 0; k < s->pages.size() && !entered; ++k)
      entered = Enter(*s, static_cast<int>((s->start + k) % s->pages.size()));
    if (!entered) {
      UiLog("no page of the sheet could be shown");
      // RunPropertySheet passes this -1 through as the result.
      EndDialog(h, -1);
    }
    if (s->callback) s->callback(h, PSCB_INITIALIZED, 0);
    return TRUE;
  }
  Sheet* s = SheetOf(h);
  if (!s) return FALSE;
  switch (msg) {
    case WM_COMMAND: {
      int id = LOWORD(wp);
      HWND from = reinterpret_cast<HWND>(lp);
      bool own = id == IDOK || id == IDCANCEL || id == IDD_APPLYNOW || id == IDHELP;
      // A button a page renamed (an OK button given another id) is not the sheet's own any more.
      if (own && (!from || GetDlgCtrlID(from) == id)) {
        if (!s->closing) Button(*s, id);
      } else if (s->current >= 0 && s->pages[s->current].hwnd) {
        // Commands of sheet children the sheet does not handle go to the current page.
        SendMessageW(s->pages[s->current].hwnd, WM_COMMAND, wp, lp);
      }
      return TRUE;
    }
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lp);
      if (!hdr || hdr->hwndFrom != s->tab) return FALSE;
      // TRUE forbids the tab change, hence the inversion. The current page has been asked here, so
      // TCN_SELCHANGE calls Enter directly; Select would send PSN_KILLACTIVE twice.
      if (hdr->code == TCN_SELCHANGING) return Reply(h, Leave(*s) ? FALSE : TRUE);
      if (hdr->code == TCN_SELCHANGE) {
        int old = s->current;
        int i = static_cast<int>(SendMessageW(s->tab, TCM_GETCURSEL, 0, 0));
        // The tab control has already moved its selection, so a refused page needs it put back.
        if (!Enter(*s, i)) SendMessageW(s->tab, TCM_SETCURSEL, static_cast<WPARAM>(old), 0);
        return Reply(h, 0);
      }
      return FALSE;
    }
    case PSM_SETCURSEL: {
      // A page handle in lp takes precedence over the index; if no page has that handle, the index
      // in wp is used.
      int i = static_cast<int>(wp);
      if (lp)
        for (size_t k = 0; k < s->pages.size(); ++k)
          if (s->pages[k].handle == reinterpret_cast<HPROPSHEETPAGE>(lp)) i = static_cast<int>(k);
      return Reply(h, Select(*s, i) ? TRUE : FALSE);
    }
    case PSM_CHANGED:
      // A set, so a page reporting repeatedly counts once.
      s->changed.insert(reinterpret_cast<HWND>(wp));
      if (HWND apply = GetDlgItem(h, IDD_APPLYNOW)) EnableWindow(apply, TRUE);
      return Reply(h, 0);
    case PSM_UNCHANGED:
      s->changed.erase(reinterpret_cast<HWND>(wp));
      // Other pages may still have changes, so Apply is disabled only when the last one is
      // withdrawn.
      if (s->changed.empty())
        if (HWND apply = GetDlgItem(h, IDD_APPLYNOW)) EnableWindow(apply, FALSE);
      return Reply(h, 0);
    case PSM_RESTARTWINDOWS:
      // Only noted here; End turns it into the result.
      s->restart = true;
      return Reply(h, 0);
    case PSM_REBOOTSYSTEM:
      s->reboot = true;
      return Reply(h, 0);
    case PSM_PRESSBUTTON: {
      // Indexed by the PSBTN_* value. The wizard buttons 0 to 2 map to 0 and are ignored, as is a
      // value past the table; 5, for example, gives IDCANCEL.
      static constexpr int kIds[] = {0, 0, 0, IDOK, IDD_APPLYNOW, IDCANCEL, IDHELP};
      int id = wp < std::size(kIds) ? kIds[wp] : 0;
      HWND b = id ? GetDlgItem(h, id) : nullptr;
      // As a click, except that a disabled button does nothing. A page may have given the OK
      // button another id; pressing OK still closes the sheet.
      if (id && (!b || IsWindowEnabled(b)) && !s->closing) Button(*s, id);
      return Reply(h, 0);
    }
    case PSM_GETCURRENTPAGEHWND:
      // Null before the first page is active and once the sheet is closing.
      return Reply(h, reinterpret_cast<LONG_PTR>(s->closing || s->current < 0 ? nullptr : s->pages[s->current].hwnd));
    case PSM_GETTABCONTROL:
      return Reply(h, reinterpret_cast<LONG_PTR>(s->tab));
    case PSM_QUERYSIBLINGS:
      // Asks the created pages in order and stops at the first nonzero answer.
      for (const SheetPage& p : s->pages)
        if (p.hwnd)
          if (LRESULT r = SendMessageW(p.hwnd, PSM_QUERYSIBLINGS, wp, lp)) return Reply(h, r);
      return Reply(h, 0);
    case PSM_SETTITLEW:
      s->caption = ResourceText(s->inst, reinterpret_cast<LPCWSTR>(lp));
      if (wp & PSH_PROPTITLE) s->caption += u" Properties";
      SetWindowTextW(h, s->caption.c_str());
      return Reply(h, 0);
    case WM_DESTROY: {
      std::lock_guard<std::mutex> g(Sheets().lock);
      // Messages arriving after this find no sheet and go unhandled. The Sheet itself still
      // belongs to RunPropertySheet.
      Sheets().sheets.erase(h);
      return FALSE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

// Reports the active page and the tab control. The page is null when none is active; for a window
// that isn't a sheet the outputs are left untouched.
bool SheetInfo(HWND h, HWND* page, HWND* tab) {
  Sheet* s = SheetOf(h);
  if (!s) return false;
  *page = s->current >= 0 ? s->pages[s->current].hwnd : nullptr;
  *tab = s->tab;
  return true;
}

// Index of the first page whose template is the given resource id, or -1. Pages with a named or
// in-memory template never match.
int SheetPageByTemplate(HWND sheet, int templateId) {
  Sheet* s = SheetOf(sheet);
  if (!s) return -1;
  for (size_t i = 0; i < s->pages.size(); ++i) {
    PageRec* rec = FindPage(s->pages[i].handle);
    if (!rec) continue;
    PROPSHEETPAGEW* psp = rec->Psp();
    if (!(psp->dwFlags & PSP_DLGINDIRECT) && IS_INTRESOURCE(psp->pszTemplate) &&
        reinterpret_cast<ULONG_PTR>(psp->pszTemplate) == static_cast<ULONG_PTR>(templateId))
      return static_cast<int>(i);
  }
  return -1;
}

// Lists one entry per page, 0 where the template has no numeric id, so that current can index the
// list. current is -1 while no page is active.
bool SheetPageTemplates(HWND sheet, std::vector<int>* templates, int* current) {
  Sheet* s = SheetOf(sheet);
  if (!s) return false;
  templates->clear();
  for (size_t i = 0; i < s->pages.size(); ++i) {
    PageRec* rec = FindPage(s->pages[i].handle);
    const PROPSHEETPAGEW* psp = rec ? rec->Psp() : nullptr;
    const bool byId = psp && !(psp->dwFlags & PSP_DLGINDIRECT) && IS_INTRESOURCE(psp->pszTemplate);
    templates->push_back(byId ? static_cast<int>(reinterpret_cast<ULONG_PTR>(psp->pszTemplate)) : 0);
  }
  *current = s->current;
  return true;
}

// Checks the header, takes over the pages, runs the modal dialog and releases the pages. Returns
// -1 on failure, else the value End computed; okChosen tells whether OK closed the sheet, which
// the result alone doesn't show.
INT_PTR RunPropertySheet(const PROPSHEETHEADERW* h, bool* okChosen) {
  *okChosen = false;
  if (!h || (h->dwSize != PROPSHEETHEADERW_V1_SIZE && h->dwSize != PROPSHEETHEADERW_V2_SIZE)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (h->dwFlags & (PSH_MODELESS | PSH_WIZARD)) {
    UiLog("property sheet refused: only modal, non-wizard sheets are played");
    SetLastError(ERROR_NOT_SUPPORTED);
    return -1;
  }
  // The flag decides which array is read, and that one must be present.
  if (h->nPages == 0 || h->nPages > kMaxPages || (!(h->dwFlags & PSH_PROPSHEETPAGE) && !h->phpage) ||
      ((h->dwFlags & PSH_PROPSHEETPAGE) && !h->ppsp)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  Sheet s;
  s.flags = h->dwFlags;
  s.inst = h->hInstance;
  s.callback = (h->dwFlags & PSH_USECALLBACK) ? h->pfnCallback : nullptr;
  // Every page the sheet is given becomes the sheet's: it is released when the sheet ends.
  std::vector<HPROPSHEETPAGE> handles;
  bool ok = true;
  const BYTE* next = reinterpret_cast<const BYTE*>(h->ppsp);
  for (UINT i = 0; i < h->nPages && ok; ++i) {
    HPROPSHEETPAGE ph;
    if (h->dwFlags & PSH_PROPSHEETPAGE) {
      auto* psp = reinterpret_cast<const PROPSHEETPAGEW*>(next);
      ph = CreatePage(psp);
      // Records may be larger than the structure, so the walk goes by each one's own dwSize, which
      // CreatePage has just checked. With a dwSize of 120 the next record starts 120 bytes on.
      if (ph) next += psp->dwSize;
    } else {
      ph = h->phpage[i];
      PageRec* rec = FindPage(ph);
      // A page already in a sheet is refused. As inSheet is set inside this loop, this also
      // catches the same handle given twice.
      if (!rec || rec->inSheet) ph = nullptr;
    }
    if (!ph) {
      ok = false;
      break;
    }
    FindPage(ph)->inSheet = true;
    handles.push_back(ph);
  }
  auto releaseAll = [&] {
    // When the loop stopped early, handles holds just the pages accepted so far; a refused handle
    // and those after it are not released.
    for (HPROPSHEETPAGE ph : handles) ReleasePage(ph);
  };
  if (!ok) {
    releaseAll();
    // Set after the release, because page callbacks may change the last error.
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  for (HPROPSHEETPAGE ph : handles) {
    SheetPage sp;
    sp.handle = ph;
    PROPSHEETPAGEW* psp = FindPage(ph)->Psp();
    const BYTE* data;
    size_t size;
    std::u16string caption;
    // Read for all pages up front, since Build needs the titles for the headers and the largest
    // size for the layout before any page window exists. A page without a readable template keeps
    // size 0.
    if (PageTemplate(psp, &data, &size)) TemplateFacts(data, size, &sp.cx, &sp.cy, &caption);
    sp.title = (psp->dwFlags & PSP_USETITLE) ? ResourceText(psp->hInstance, psp->pszTitle) : caption;
    s.pages.push_back(std::move(sp));
  }
  s.start = 0;
  if (h->dwFlags & PSH_USEPSTARTPAGE) {
    std::u16string want = ResourceText(h->hInstance, h->pStartPage);
    // Compared without regard to case. If several titles match, the last one wins; if none does,
    // the first page starts.
    for (size_t i = 0; i < s.pages.size(); ++i)
      if (EqualNoCase(s.pages[i].title, want)) s.start = static_cast<int>(i);
  } else if (h->nStartPage < s.pages.size()) {
    s.start = static_cast<int>(h->nStartPage);
  }
  s.caption = ResourceText(h->hInstance, h->pszCaption);
  if (h->dwFlags & PSH_PROPTITLE) s.caption += u" Properties";
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  if (!(h->dwFlags & PSH_NOCONTEXTHELP)) style |= DS_CONTEXTHELP;
  // The 100 by 100 size is provisional; Build resizes the window once it knows its contents.
  winplat::DialogTemplateBuilder frame(style, 100, 100, s.caption);
  INT_PTR result = DialogBoxIndirectParamW(h->hInstance, frame.Get(), h->hwndParent, SheetProc,
                                           reinterpret_cast<LPARAM>(&s));
  {
    // Drops an entry that WM_DESTROY didn't remove, as s is about to go out of scope.
    std::lock_guard<std::mutex> g(Sheets().lock);
    for (auto it = Sheets().sheets.begin(); it != Sheets().sheets.end();)
      it = it->second == &s ? Sheets().sheets.erase(it) : std::next(it);
  }
  // Comes after the dialog has ended, because the page windows were given pointers into these
  // records.
  releaseAll();
  *okChosen = s.okChosen;
  // A sheet the exhaustion steps ended without its own Cancel handling still counts as cancelled.
  if (!s.closing && result != -1) {
    UiLog("sheet closed: cancelled, result " + std::to_string(s.saved ? 1 : 0));
    result = s.saved ? 1 : 0;
  }
  return result;
}

}  // namespace wp::user

using namespace wp::user;

WINPLAT_API HPROPSHEETPAGE WINAPI CreatePropertySheetPageW(LPCPROPSHEETPAGEW psp) { return CreatePage(psp); }

// A page held by a sheet is refused, because the sheet releases it itself.
WINPLAT_API BOOL WINAPI DestroyPropertySheetPage(HPROPSHEETPAGE h) {
  PageRec* rec = FindPage(h);
  if (!rec || rec->inSheet) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ReleasePage(h);
  return TRUE;
}

// The OK flag is dropped here; callers of this function get just the result value.
WINPLAT_API INT_PTR WINAPI PropertySheetW(LPCPROPSHEETHEADERW h) {
  bool ok;
  return RunPropertySheet(h, &ok);
}
