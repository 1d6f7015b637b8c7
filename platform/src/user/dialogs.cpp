// The dialog manager: templates (DLGTEMPLATE and DLGTEMPLATEEX) from resources or memory, dialog
// units, the dialog procedure's return rules, keyboard navigation and modal loops.
#include <algorithm>
#include <cstring>
#include <cstdio>
#include <map>
#include <mutex>

#include "core.h"
#include "gdi/gdi_internal.h"
#include "user/paint.h"
#include "user/user_internal.h"
#include "winplat/ddi_services.h"
#include "winplat/resources.h"

#define ERROR_CONTROL_ID_NOT_FOUND 1421L

namespace wp::user {

namespace {

// Sequential reader of a template; every read is checked against the end, so a truncated or
// forged resource is refused instead of read past.
class Reader {
 public:
  Reader(const BYTE* start, size_t size) : start_(start), p_(start), end_(start + size) {}
  bool ok() const { return ok_; }
  const BYTE* here() const { return p_; }
  // The length is compared with the bytes left instead of advancing p_ first, so a large n cannot
  // move the pointer past the end. Once ok_ is false it stays false.
  bool Skip(size_t n) {
    if (!ok_ || static_cast<size_t>(end_ - p_) < n) return ok_ = false;
    p_ += n;
    return true;
  }
  // A failed read yields 0 and clears ok_, which lets Parse read a run of fields and test the
  // outcome once. The memcpy avoids any demand on the alignment of p_.
  WORD Word() {
    WORD v = 0;
    if (Has(2)) std::memcpy(&v, p_, 2), p_ += 2;
    return v;
  }
  DWORD Dword() {
    DWORD v = 0;
    if (Has(4)) std::memcpy(&v, p_, 4), p_ += 4;
    return v;
  }
  BYTE Byte() {
    BYTE v = 0;
    if (Has(1)) v = *p_++;
    return v;
  }
  // Reading stops at the zero terminator or at the first failed read. A string cut off by the end
  // of the data therefore returns what was read, with ok() false.
  std::u16string String() {
    std::u16string s;
    for (;;) {
      WORD c = Word();
      if (!ok_ || c == 0) break;
      s.push_back(static_cast<char16_t>(c));
    }
    return s;
  }
  // A name or an ordinal (0xFFFF followed by the id).
  std::u16string NameOrOrdinal(WORD* ordinal) {
    *ordinal = 0;
    // The first word decides the form: 0 is an empty name, 0xFFFF announces an ordinal, and any
    // other value is already the first character of the name.
    WORD first = Word();
    if (!ok_ || first == 0) return {};
    if (first == 0xFFFF) {
      *ordinal = Word();
      return {};
    }
    std::u16string s(1, static_cast<char16_t>(first));
    s += String();
    return s;
  }
  // The offset counts from the start of the template, not from the memory address. At offset 26
  // two bytes are skipped to reach 28; at 28 nothing is skipped.
  void AlignDword() {
    size_t off = static_cast<size_t>(p_ - start_);
    if (off % 4) Skip(4 - off % 4);
  }

 private:
  bool Has(size_t n) {
    if (ok_ && static_cast<size_t>(end_ - p_) >= n) return true;
    ok_ = false;
    return false;
  }
  const BYTE* start_;
  const BYTE* p_;
  const BYTE* end_;
  bool ok_ = true;
};

// One control of a template. The class and the title each come as a string or as a number, and a
// nonzero number takes precedence when the control is created. data points into the template's own
// bytes, so those must stay in place until CreateFromTemplate is done.
struct Item {
  DWORD style = 0, exStyle = 0, helpId = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  DWORD id = 0;
  std::u16string cls;
  WORD clsAtom = 0;
  std::u16string title;
  WORD titleOrdinal = 0;
  const BYTE* data = nullptr;
  WORD dataSize = 0;
};

struct Template {
  DWORD style = 0, exStyle = 0, helpId = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  std::u16string cls, title, face;
  WORD clsAtom = 0, menuOrdinal = 0;
  WORD pointSize = 0;
  std::vector<Item> items;
};

// Fills a fresh Template, since items are appended and not cleared first. On false the Template
// may be partly filled and is not to be used. The reads must follow the order of the binary
// layout, because each one starts where the last ended.
bool Parse(const BYTE* data, size_t size, Template* t) {
  Reader r(data, size);
  WORD first = r.Word(), second = r.Word();
  // An extended template opens with the words 1 and 0xFFFF. In a classic one the same two words
  // are the low and high halves of the style: 0x00C0 and 0x90C8 give 0x90C800C0.
  bool ex = first == 1 && second == 0xFFFF;
  WORD count;
  if (ex) {
    t->helpId = r.Dword();
    t->exStyle = r.Dword();
    t->style = r.Dword();
  } else {
    t->style = static_cast<DWORD>(first) | (static_cast<DWORD>(second) << 16);
    t->exStyle = r.Dword();
  }
  count = r.Word();
  t->x = static_cast<short>(r.Word());
  t->y = static_cast<short>(r.Word());
  t->cx = static_cast<short>(r.Word());
  t->cy = static_cast<short>(r.Word());
  WORD ord;
  r.NameOrOrdinal(&t->menuOrdinal);
  t->cls = r.NameOrOrdinal(&t->clsAtom);
  t->title = r.String();
  // The font fields are present in the data only with DS_SETFONT; reading them without it would
  // shift everything that follows.
  if (t->style & DS_SETFONT) {
    t->pointSize = r.Word();
    if (ex) {
      r.Word();  // weight
      r.Byte();  // italic
      r.Byte();  // character set
    }
    t->face = r.String();
  }
  // The count comes from the data, so ok() is tested too: a count of 65535 in a short template
  // ends at the item where the bytes run out.
  for (WORD i = 0; i < count && r.ok(); ++i) {
    r.AlignDword();
    Item it;
    if (ex) {
      it.helpId = r.Dword();
      it.exStyle = r.Dword();
      it.style = r.Dword();
    } else {
      // The classic item has style before exStyle and no help id, the reverse of the extended
      // order above.
      it.style = r.Dword();
      it.exStyle = r.Dword();
    }
    it.x = static_cast<short>(r.Word());
    it.y = static_cast<short>(r.Word());
    it.cx = static_cast<short>(r.Word());
    it.cy = static_cast<short>(r.Word());
    // The id takes four bytes in an extended item and two in a classic one.
    it.id = ex ? r.Dword() : r.Word();
    it.cls = r.NameOrOrdinal(&it.clsAtom);
    it.title = r.NameOrOrdinal(&it.titleOrdinal);
    it.dataSize = r.Word();
    if (it.dataSize) {
      it.data = r.here();
      r.Skip(it.dataSize);
    }
    t->items.push_back(std::move(it));
  }
  (void)ord;
  return r.ok();
}

// Indexed by the predefined class atom minus 0x80, so the order is fixed: 0x82 gives index 2,
// Static.
constexpr const char16_t* kAtomClasses[] = {u"Button", u"Edit", u"Static", u"ListBox", u"ScrollBar", u"ComboBox"};

// The font of a DS_SETFONT template: the face at the template's point size (96 dpi), one per
// face and size for the process, so that every dialog of it shares the handle and the controls
// draw and measure their texts in it. It is kept like a stock object: a DeleteObject of the
// handle a WM_GETFONT gave cannot take it from the dialogs still showing it.
HFONT DialogFont(const std::u16string& face, WORD pointSize) {
  // The lock covers both the lookup and the creation, so two threads asking for the same face and
  // size get one font. The map is allocated with new and never deleted, which keeps it usable
  // while the process shuts down.
  static std::mutex lock;
  static auto* fonts = new std::map<std::pair<std::u16string, WORD>, HFONT>();
  std::lock_guard<std::mutex> g(lock);
  HFONT& f = (*fonts)[{face, pointSize}];
  if (!f) {
    auto font = std::make_shared<wp::gdi::Font>();
    // A negative height asks for the character height without internal leading. 8 points give 768
    // / 72, rounded to 11, hence -11.
    font->log.lfHeight = -MulDiv(pointSize, 96, 72);
    font->log.lfWeight = FW_NORMAL;
    font->log.lfCharSet = DEFAULT_CHARSET;
    font->log.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    // At most LF_FACESIZE - 1 characters are copied, which leaves the last element for the
    // terminator.
    for (size_t i = 0; i < face.size() && i + 1 < LF_FACESIZE; ++i) font->log.lfFaceName[i] = face[i];
    f = reinterpret_cast<HFONT>(wp::gdi::NewStock(std::move(font)));
  }
  return f;
}

// Base units of a dialog font: the character height at 96 dpi and the average width of a font of
// the usual proportions (6 x 13 for 8 points).
void BaseUnits(WORD pointSize, int* bx, int* by) {
  // No point size means 8 x 16. For 10 points the height is 13 + 2 = 15 and the width 15 * 6 / 13,
  // rounded to 7.
  if (!pointSize) {
    *bx = 8;
    *by = 16;
    return;
  }
  *by = MulDiv(pointSize, 96, 72) + 2;
  *bx = std::max(1, MulDiv(*by, 6, 13));
}

// For these messages the dialog procedure's return value is itself the answer, such as a brush or
// an index. For the others it only says whether the message was handled, and the answer lies in
// msgResult.
bool DirectReturn(UINT msg) {
  return (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || msg == WM_INITDIALOG || msg == WM_COMPAREITEM ||
         msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM || msg == WM_QUERYDRAGICON;
}

bool TabCandidate(const Window& c) { return (c.style & WS_VISIBLE) && !(c.style & WS_DISABLED); }

// Looks at the direct children in their list order; controls inside a nested child dialog are not
// searched.
HWND FirstTabStop(const Window& dlg) {
  for (HWND c : dlg.children) {
    WindowPtr w = GetQuiet(c);
    if (w && TabCandidate(*w) && (w->style & WS_TABSTOP)) return c;
  }
  return nullptr;
}

// The remembered control may since have been destroyed, moved out of the dialog, hidden or
// disabled. The first tab stop then takes its place, and without one the focus stays where it is.
void RestoreFocus(Window& dlg) {
  HWND target = dlg.dlgFocus;
  WindowPtr t = GetQuiet(target);
  if (!t || !IsChild(dlg.handle, target) || !TabCandidate(*t)) target = FirstTabStop(dlg);
  if (target) SetFocus(target);
}

// 0xFFFF stands for "not a button". It lies outside BS_TYPEMASK, so it cannot equal a real button
// type in the callers' comparisons.
UINT ButtonType(HWND h) {
  WindowPtr w = GetQuiet(h);
  if (!w || w->cls->kind != CtlKind::Button) return 0xFFFF;
  return w->style & BS_TYPEMASK;
}

// A static picture control whose template title is a resource ordinal shows that resource of the
// dialog's module: an icon (SS_ICON) or a bitmap (SS_BITMAP), shared, so that a dialog shown
// again loads nothing new.
void ShowPictureOfTitle(HWND c, HINSTANCE inst, DWORD style, WORD ordinal) {
  const DWORD type = style & SS_TYPEMASK;
  if (type != SS_ICON && type != SS_BITMAP) return;
  const UINT kind = type == SS_ICON ? IMAGE_ICON : IMAGE_BITMAP;
  HANDLE picture = LoadImageW(inst, MAKEINTRESOURCEW(ordinal), kind, 0, 0,
                              LR_SHARED | (kind == IMAGE_ICON ? LR_DEFAULTSIZE : 0));
  if (picture) Send(c, STM_SETIMAGE, kind, reinterpret_cast<LPARAM>(picture));
}

// Builds the dialog hidden, attaches its state, sets the font, creates the controls, sends
// WM_INITDIALOG and shows the window last. Creating a window or sending a message can run
// application code that destroys the dialog, hence the repeated IsWindow tests. Returns null if
// the dialog is gone or could not be built.
HWND CreateFromTemplate(HINSTANCE inst, const Template& t, HWND parent, DLGPROC proc, LPARAM param) {
  EnsureSystemClasses();
  int bx, by;
  BaseUnits((t.style & DS_SETFONT) ? t.pointSize : 0, &bx, &by);
  // Four horizontal units make one base width, eight vertical units one base height. With a base
  // of 7 x 15, 40 units across are 70 pixels and 14 units down are 26.
  auto du = [&](int v, bool vertical) { return MulDiv(v, vertical ? by : bx, vertical ? 8 : 4); };
  DWORD style = t.style;
  DWORD exStyle = t.exStyle;
  if (style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
  if (style & DS_CONTEXTHELP) exStyle |= WS_EX_CONTEXTHELP;
  // A DS_CONTROL dialog is embedded in another window: it loses its caption and popup styles, and
  // WS_EX_CONTROLPARENT marks its children as part of the outer window's navigation.
  if (style & DS_CONTROL) {
    style = (style & ~(WS_CAPTION | WS_SYSMENU | WS_POPUP)) | WS_CHILD;
    exStyle |= WS_EX_CONTROLPARENT;
  }
  // The client area has the template's size; the frame comes around it.
  RECT r{0, 0, du(t.cx, false), du(t.cy, true)};
  int ncx = 0, ncy = 0, ncTop = 0;
  {
    // The thickest frame that applies is chosen first: sizing, then dialog, then a one-pixel
    // border.
    int frame = (style & WS_THICKFRAME) ? GetSystemMetrics(SM_CXFRAME)
                : ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) ? GetSystemMetrics(SM_CXDLGFRAME)
                : (style & WS_BORDER) ? 1 : 0;
    ncx = ncy = 2 * frame;
    // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared; a
    // border alone must not add a caption's height.
    ncTop = ((style & WS_CAPTION) == WS_CAPTION) ? GetSystemMetrics(SM_CYCAPTION) : 0;
  }
  int x = du(t.x, false), y = du(t.y, true);
  // A popup's template position is relative to the owner's client area and has to be turned into
  // screen coordinates. A child's position is already relative to its parent, and DS_ABSALIGN
  // means screen coordinates from the start.
  if (parent && !(style & WS_CHILD) && !(style & DS_ABSALIGN)) {
    POINT o{0, 0};
    ClientToScreen(parent, &o);
    x += o.x, y += o.y;
  }
  int w = r.right + ncx, h = r.bottom + ncy + ncTop;
  // Centring replaces the template position altogether and uses the outer size, frame and caption
  // included.
  if (style & DS_CENTER) {
    x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
    y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
  }
  std::u16string clsName = t.cls;
  // A class given by atom is passed as "#" and its decimal number, the string form of an atom.
  if (t.clsAtom) clsName = u"#" + FromUtf8(std::to_string(t.clsAtom));
  LPCWSTR cls = clsName.empty() ? u"#32770" : clsName.c_str();
  // WS_VISIBLE is held back so that the window does not appear before its controls exist and
  // WM_INITDIALOG has run. The dialog procedure is attached after this call returns, so it is not
  // the one to receive the creation messages.
  HWND dlg = CreateWindowExW(exStyle, cls, t.title.c_str(), style & ~WS_VISIBLE, x, y, w, h, parent, nullptr, inst,
                             reinterpret_cast<LPVOID>(param));
  if (!dlg) return nullptr;
  WindowPtr dw = GetQuiet(dlg);
  dw->isDialog = true;
  dw->dlgProc = proc;
  dw->dlgBaseX = bx;
  dw->dlgBaseY = by;
  HFONT font = (t.style & DS_SETFONT) ? DialogFont(t.face, t.pointSize) : nullptr;
  if (font) Send(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (!IsWindow(dlg)) return nullptr;
  for (const Item& it : t.items) {
    std::u16string itemCls = it.cls;
    if (it.clsAtom >= 0x80 && it.clsAtom <= 0x85) itemCls = kAtomClasses[it.clsAtom - 0x80];
    else if (it.clsAtom) itemCls = u"#" + FromUtf8(std::to_string(it.clsAtom));
    const void* createData = it.dataSize ? it.data : nullptr;
    HWND c = CreateWindowExW(it.exStyle | WS_EX_NOPARENTNOTIFY, itemCls.c_str(),
                             it.titleOrdinal ? nullptr : it.title.c_str(), it.style | WS_CHILD, du(it.x, false),
                             du(it.y, true), du(it.cx, false), du(it.cy, true), dlg,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(it.id)), inst,
                             const_cast<void*>(createData));
    // The dialog is tested before the control: if creating the control destroyed the dialog,
    // neither c nor the remaining items matter.
    if (!IsWindow(dlg)) return nullptr;
    if (!c) {
      // With DS_NOFAILCREATE the missing control is skipped; otherwise one failure takes the whole
      // dialog down.
      if (t.style & DS_NOFAILCREATE) continue;
      char note[96];
      std::snprintf(note, sizeof note, "dialog control %u of class %s could not be created", it.id,
                    ToUtf8(itemCls).c_str());
      LogText(note);
      DestroyWindow(dlg);
      return nullptr;
    }
    if (font) Send(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Recorded so that Enter finds the default button through DM_GETDEFID. If several controls
    // have the style, the last one in the template wins.
    if (ButtonType(c) == BS_DEFPUSHBUTTON) dw->defId = it.id;
    if (it.titleOrdinal && it.clsAtom == 0x82) ShowPictureOfTitle(c, inst, it.style, it.titleOrdinal);
  }
  if (!IsWindow(dlg)) return nullptr;
  HWND first = FirstTabStop(*dw);
  dw->dlgFocus = first;
  // A nonzero answer accepts the proposed first tab stop. Zero means the procedure has placed the
  // focus itself, so the control that holds it now is remembered, provided it is inside this
  // dialog.
  LRESULT focus = Send(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  if (!IsWindow(dlg)) return nullptr;
  if (focus && first && IsWindow(first)) {
    dw->dlgFocus = first;
    if (t.style & WS_VISIBLE) SetFocus(first);
  } else if (!focus) {
    dw->dlgFocus = GetFocus() && IsChild(dlg, GetFocus()) ? GetFocus() : nullptr;
  }
  // If WM_INITDIALOG already called EndDialog, the window stays hidden.
  if ((t.style & WS_VISIBLE) && !dw->dlgEnded) ShowWindow(dlg, SW_SHOWNORMAL);
  return IsWindow(dlg) ? dlg : nullptr;
}

// When the resource is not found, the last error is left as the lookup set it. Data that cannot be
// locked or parsed reports ERROR_INVALID_DATA.
bool LoadTemplate(HINSTANCE inst, LPCWSTR name, Template* t) {
  HRSRC res = FindResourceW(inst, name, RT_DIALOG);
  if (!res) return false;
  HGLOBAL data = LoadResource(inst, res);
  const void* bytes = data ? LockResource(data) : nullptr;
  DWORD size = SizeofResource(inst, res);
  if (!bytes || !Parse(static_cast<const BYTE*>(bytes), size, t)) {
    SetLastError(ERROR_INVALID_DATA);
    return false;
  }
  return true;
}

// In-memory templates carry no size; they are read up to a generous bound, as their creator
// vouches for them.
constexpr size_t kIndirectBound = 1 << 20;

// Runs the dialog's own message loop until EndDialog sets dlgEnded or the window disappears, then
// restores the owner, destroys the dialog and returns its result.
INT_PTR RunModal(HWND dlg, HWND owner) {
  WindowPtr dw = GetQuiet(dlg);
  if (!dw) return -1;
  ThreadState& t = Thread();
  // Only an owner that was enabled is disabled and remembered. One already disabled, for example
  // by another modal dialog, is therefore not enabled when this dialog ends.
  if (owner && IsWindowEnabled(owner)) {
    dw->modalOwner = owner;
    EnableWindow(owner, FALSE);
  }
  t.modals.push_back(dlg);
  if (!dw->dlgEnded) ShowWindow(dlg, SW_SHOWNORMAL);
  while (IsWindow(dlg) && !dw->dlgEnded) {
    MSG m;
    if (!WaitForMessage(&m, nullptr, 0, 0)) {
      // The quit goes on to the outer loop; the dialog ends as if cancelled.
      PostQuitMessage(static_cast<int>(m.wParam));
      LogText("WM_QUIT inside a modal dialog: the dialog ends with IDCANCEL");
      EndDialog(dlg, IDCANCEL);
      break;
    }
    // Keyboard navigation gets the message first; a TRUE answer means it has been dealt with and
    // must not be dispatched again.
    if (!IsDialogMessageW(dlg, &m)) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
  }
  // The entry is searched for by handle, so the right one goes even if it is no longer last.
  auto it = std::find(t.modals.begin(), t.modals.end(), dlg);
  if (it != t.modals.end()) t.modals.erase(it);
  // A dialog destroyed without EndDialog has no result of its own and counts as cancelled.
  INT_PTR result = dw->dlgEnded ? dw->dlgResult : IDCANCEL;
  // EndDialog normally does this earlier and clears modalOwner. This covers a dialog that was
  // destroyed directly, whose owner would otherwise stay disabled.
  if (dw->modalOwner && IsWindow(dw->modalOwner)) EnableWindow(dw->modalOwner, TRUE);
  dw->modalOwner = nullptr;
  if (IsWindow(dlg)) DestroyWindow(dlg);
  if (owner && IsWindow(owner)) SetActiveWindow(owner);
  return result;
}

// The parent passed in may be a control; its top-level window is the one to disable. A null or
// dead parent gives no owner.
HWND OwnerOf(HWND parent) { return parent && IsWindow(parent) ? GetAncestor(parent, GA_ROOT) : nullptr; }

}  // namespace

HWND CreateChildDialog(HINSTANCE inst, const BYTE* data, size_t size, HWND parent, DLGPROC proc, LPARAM param) {
  Template t;
  if (!data || !Parse(data, size, &t)) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  // A page or a child form: the template's frame goes, the window becomes a control parent.
  t.style = (t.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_VISIBLE)) | WS_CHILD |
            DS_CONTROL;
  return CreateFromTemplate(inst, t, parent, proc, param);
}

bool IsDialogWindow(const Window& w) { return w.isDialog; }

LRESULT CALLBACK DialogClassProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) { return DefDlgProcW(h, msg, wp, lp); }

}  // namespace wp::user

using namespace wp::user;

WINPLAT_API LRESULT WINAPI DefDlgProcW(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  WindowPtr w = Get(h);
  if (!w) return 0;
  // The dialog procedure sees the message before the defaults below, and a zero return lets them
  // run.
  if (DLGPROC proc = w->dlgProc) {
    // Cleared for each message, so that an answer left over from an earlier one is not returned
    // for this one.
    w->msgResult = 0;
    INT_PTR r = proc(h, msg, wp, lp);
    // The procedure may have destroyed the dialog, in which case no default handling may follow.
    if (!GetQuiet(h)) return DirectReturn(msg) ? r : 0;
    if (r) return DirectReturn(msg) ? r : w->msgResult;
  }
  switch (msg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_SETFONT:
      w->font = reinterpret_cast<HFONT>(wp);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(w->font);
    case WM_CLOSE: {
      // Closing a dialog is its Cancel button.
      HWND cancel = GetDlgItem(h, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return 0;
      }
      // Posted, not sent, so the command runs after WM_CLOSE has returned. It goes out even if
      // there is no Cancel button, with a null control handle.
      PostMessageW(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case WM_ACTIVATE:
      // On losing activation the focused control is remembered; on gaining it again, RestoreFocus
      // goes back to that control.
      if (LOWORD(wp) == WA_INACTIVE) {
        HWND f = GetFocus();
        if (f && IsChild(h, f)) w->dlgFocus = f;
      } else {
        RestoreFocus(*w);
      }
      return 0;
    case WM_SETFOCUS:
      RestoreFocus(*w);
      return 0;
    case WM_NEXTDLGCTL: {
      // lp tells how to read wp: nonzero makes wp the handle of the control, zero makes it a
      // direction, where a nonzero wp means backwards.
      HWND target = lp ? reinterpret_cast<HWND>(wp) : GetNextDlgTabItem(h, GetFocus(), wp != 0);
      if (target && IsChild(h, target)) {
        SetFocus(target);
        w->dlgFocus = target;
        // Controls that support a selection, such as edit fields, get their whole text selected,
        // so typing replaces it.
        if (Send(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) Send(target, EM_SETSEL, 0, -1);
      }
      return 0;
    }
    case DM_GETDEFID:
      // The high word DC_HASDEFID tells the caller that the low word holds an id.
      return MAKELONG(w->defId, DC_HASDEFID);
    case DM_SETDEFID: {
      HWND oldBtn = GetDlgItem(h, static_cast<int>(w->defId));
      HWND newBtn = GetDlgItem(h, static_cast<int>(wp));
      // Only the plain and default push button styles are exchanged; other button types keep
      // theirs. defId changes even if no control has the new id.
      if (oldBtn && ButtonType(oldBtn) == BS_DEFPUSHBUTTON) Send(oldBtn, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      if (newBtn && ButtonType(newBtn) == BS_PUSHBUTTON) Send(newBtn, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      w->defId = static_cast<UINT>(wp);
      return TRUE;
    }
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(wp);
      if (!dc) return 1;
      // Sent to the dialog itself so that its procedure can supply the brush; a null answer falls
      // back to the button face colour.
      HBRUSH b = reinterpret_cast<HBRUSH>(Send(h, WM_CTLCOLORDLG, wp, reinterpret_cast<LPARAM>(h)));
      RECT c = ClientRectOf(*w);
      FillRect(dc, &c, b ? b : GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_NCDESTROY:
      return 0;
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

WINPLAT_API HWND WINAPI CreateDialogIndirectParamW(HINSTANCE inst, LPCDLGTEMPLATEW tmpl, HWND parent, DLGPROC proc,
                                                   LPARAM param) {
  Template t;
  if (!tmpl || !Parse(reinterpret_cast<const BYTE*>(tmpl), kIndirectBound, &t)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateFromTemplate(inst, t, parent, proc, param);
}

WINPLAT_API HWND WINAPI CreateDialogParamW(HINSTANCE inst, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  Template t;
  if (!LoadTemplate(inst, name, &t)) return nullptr;
  return CreateFromTemplate(inst, t, parent, proc, param);
}

WINPLAT_API INT_PTR WINAPI DialogBoxIndirectParamW(HINSTANCE inst, LPCDLGTEMPLATEW tmpl, HWND parent, DLGPROC proc,
                                                   LPARAM param) {
  Template t;
  if (!tmpl || !Parse(reinterpret_cast<const BYTE*>(tmpl), kIndirectBound, &t)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  // Showing is left to RunModal, which disables the owner first.
  t.style &= ~WS_VISIBLE;
  HWND owner = OwnerOf(parent);
  HWND dlg = CreateFromTemplate(inst, t, owner, proc, param);
  return dlg ? RunModal(dlg, owner) : -1;
}

WINPLAT_API INT_PTR WINAPI DialogBoxParamW(HINSTANCE inst, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  Template t;
  if (!LoadTemplate(inst, name, &t)) return -1;
  t.style &= ~WS_VISIBLE;
  HWND owner = OwnerOf(parent);
  HWND dlg = CreateFromTemplate(inst, t, owner, proc, param);
  return dlg ? RunModal(dlg, owner) : -1;
}

// Only marks the end and hides the window; RunModal sees dlgEnded, leaves its loop and destroys
// it. A modeless dialog is thus hidden but still exists.
WINPLAT_API BOOL WINAPI EndDialog(HWND h, INT_PTR result) {
  WindowPtr w = Get(h);
  if (!w || !w->isDialog) return FALSE;
  w->dlgEnded = true;
  w->dlgResult = result;
  // The owner comes back before the dialog goes, so that activation can return to it.
  if (w->modalOwner && IsWindow(w->modalOwner)) {
    EnableWindow(w->modalOwner, TRUE);
    w->modalOwner = nullptr;
  }
  if (w->style & WS_VISIBLE) ShowWindow(h, SW_HIDE);
  return TRUE;
}

WINPLAT_API HWND WINAPI GetDlgItem(HWND h, int id) {
  WindowPtr w = Get(h);
  if (!w) return nullptr;
  // Only direct children are searched, and with duplicate ids the first in the list is returned.
  for (HWND c : w->children) {
    WindowPtr cw = GetQuiet(c);
    if (cw && static_cast<int>(cw->id) == id) return c;
  }
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

WINPLAT_API UINT WINAPI GetDlgItemTextW(HWND h, int id, LPWSTR buffer, int max) {
  // Emptied first, so the caller has a valid empty string even when the control does not exist.
  if (buffer && max > 0) buffer[0] = 0;
  HWND c = GetDlgItem(h, id);
  return c ? static_cast<UINT>(GetWindowTextW(c, buffer, max)) : 0;
}

WINPLAT_API BOOL WINAPI SetDlgItemTextW(HWND h, int id, LPCWSTR text) {
  HWND c = GetDlgItem(h, id);
  return c ? SetWindowTextW(c, text) : FALSE;
}

// A return of 0 is ambiguous, so ok tells a real zero from a failure. Surrounding spaces are
// accepted, but any other character that is not a digit makes the whole text fail.
WINPLAT_API UINT WINAPI GetDlgItemInt(HWND h, int id, BOOL* ok, BOOL isSigned) {
  if (ok) *ok = FALSE;
  HWND c = GetDlgItem(h, id);
  if (!c) return 0;
  WCHAR buf[64];
  GetWindowTextW(c, buf, 64);
  std::u16string_view s(buf);
  while (!s.empty() && s.front() == u' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == u' ') s.remove_suffix(1);
  bool negative = false;
  if (isSigned && !s.empty() && s.front() == u'-') negative = true, s.remove_prefix(1);
  if (s.empty()) return 0;
  uint64_t v = 0;
  for (char16_t ch : s) {
    if (ch < u'0' || ch > u'9') return 0;
    v = v * 10 + static_cast<uint64_t>(ch - u'0');
    // Testing after each digit keeps v within 32 bits before the next multiplication, so a long
    // run of digits cannot overflow the 64-bit value.
    if (v > 0xFFFFFFFFull) return 0;
  }
  // The negative range reaches one further: "-2147483648" is accepted, "2147483648" is not. "-5"
  // comes back as 0xFFFFFFFB, which the caller casts to int.
  if (isSigned && v > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return 0;
  if (ok) *ok = TRUE;
  return negative ? static_cast<UINT>(-static_cast<int64_t>(v)) : static_cast<UINT>(v);
}

WINPLAT_API BOOL WINAPI SetDlgItemInt(HWND h, int id, UINT value, BOOL isSigned) {
  std::string s = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
  std::u16string w = wp::FromUtf8(s);
  return SetDlgItemTextW(h, id, w.c_str());
}

WINPLAT_API BOOL WINAPI CheckDlgButton(HWND h, int id, UINT check) {
  HWND c = GetDlgItem(h, id);
  if (!c) return FALSE;
  Send(c, BM_SETCHECK, check, 0);
  return TRUE;
}

WINPLAT_API UINT WINAPI IsDlgButtonChecked(HWND h, int id) {
  HWND c = GetDlgItem(h, id);
  return c ? static_cast<UINT>(Send(c, BM_GETCHECK, 0, 0)) : 0;
}

WINPLAT_API BOOL WINAPI CheckRadioButton(HWND h, int first, int last, int check) {
  if (!Get(h)) return FALSE;
  // The range goes by id, not by position, and ids without a control are skipped. A check value
  // outside the range clears the whole set.
  for (int id = first; id <= last; ++id)
    if (HWND c = GetDlgItem(h, id)) Send(c, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  return TRUE;
}

WINPLAT_API LRESULT WINAPI SendDlgItemMessageW(HWND h, int id, UINT msg, WPARAM wp, LPARAM lp) {
  HWND c = GetDlgItem(h, id);
  return c ? Send(c, msg, wp, lp) : 0;
}

WINPLAT_API BOOL WINAPI MapDialogRect(HWND h, LPRECT r) {
  WindowPtr w = Get(h);
  if (!w || !r || !w->isDialog) return FALSE;
  // Uses the base units stored at creation, so the result matches the placement of the controls:
  // with a base of 7 x 15, right 40 becomes 70 and bottom 16 becomes 30.
  r->left = MulDiv(r->left, w->dlgBaseX, 4);
  r->right = MulDiv(r->right, w->dlgBaseX, 4);
  r->top = MulDiv(r->top, w->dlgBaseY, 8);
  r->bottom = MulDiv(r->bottom, w->dlgBaseY, 8);
  return TRUE;
}

// The same 8 x 16 that BaseUnits gives a dialog without a font; dialogs with DS_SETFONT need
// MapDialogRect instead.
WINPLAT_API LONG WINAPI GetDialogBaseUnits(void) { return MAKELONG(8, 16); }

WINPLAT_API HWND WINAPI GetNextDlgTabItem(HWND h, HWND ctl, BOOL previous) {
  WindowPtr w = Get(h);
  if (!w) return nullptr;
  std::vector<HWND> stops;
  for (HWND c : w->children) {
    WindowPtr cw = GetQuiet(c);
    if (cw && TabCandidate(*cw) && (cw->style & WS_TABSTOP)) stops.push_back(c);
  }
  // With nothing to move to, the control passed in is returned, null included.
  if (stops.empty()) return ctl;
  auto it = std::find(stops.begin(), stops.end(), ctl);
  if (it == stops.end()) {
    // A control without WS_TABSTOP: step from its place in the z order.
    if (!ctl) return previous ? stops.back() : stops.front();
    auto pos = std::find(w->children.begin(), w->children.end(), ctl);
    for (auto c = pos; c != w->children.end(); ++c)
      if (std::find(stops.begin(), stops.end(), *c) != stops.end()) return previous ? *c : *c;
    return stops.front();
  }
  size_t i = static_cast<size_t>(it - stops.begin());
  size_t n = stops.size();
  // Both directions wrap round. Adding n before subtracting keeps the unsigned index from going
  // below zero: with three stops, back from 0 is (0 + 3 - 1) % 3 = 2.
  return stops[previous ? (i + n - 1) % n : (i + 1) % n];
}

WINPLAT_API HWND WINAPI GetNextDlgGroupItem(HWND h, HWND ctl, BOOL previous) {
  WindowPtr w = Get(h);
  if (!w) return nullptr;
  const auto& kids = w->children;
  auto pos = std::find(kids.begin(), kids.end(), ctl);
  if (pos == kids.end()) return kids.empty() ? nullptr : kids.front();
  // The group runs from the WS_GROUP control at or before ctl to the next WS_GROUP control.
  auto start = pos;
  // Stops at the first child even if it lacks WS_GROUP, so controls ahead of the first marked one
  // form a group too.
  while (start != kids.begin()) {
    WindowPtr cw = GetQuiet(*start);
    if (cw && (cw->style & WS_GROUP)) break;
    --start;
  }
  auto end = pos + 1;
  while (end != kids.end()) {
    WindowPtr cw = GetQuiet(*end);
    if (cw && (cw->style & WS_GROUP)) break;
    ++end;
  }
  std::vector<HWND> group;
  for (auto c = start; c != end; ++c) {
    WindowPtr cw = GetQuiet(*c);
    // ctl is kept even when hidden or disabled, because the search below needs its position to
    // step from.
    if (cw && (TabCandidate(*cw) || *c == ctl)) group.push_back(*c);
  }
  auto it = std::find(group.begin(), group.end(), ctl);
  size_t i = static_cast<size_t>(it - group.begin()), n = group.size();
  return group[previous ? (i + n - 1) % n : (i + 1) % n];
}

// TRUE means the message has been fully handled, which includes being dispatched here, so the
// caller must not dispatch it again. FALSE leaves it to the caller.
WINPLAT_API BOOL WINAPI IsDialogMessageW(HWND h, LPMSG m) {
  if (!m || !h || !IsWindow(h)) return FALSE;
  if (m->hwnd != h && !IsChild(h, m->hwnd)) return FALSE;
  if (m->message == WM_KEYDOWN) {
    HWND focus = m->hwnd;
    // The control is asked which keys it wants for itself. If it claims the key, the switch is
    // left by break and the message is translated and dispatched like ordinary input.
    LRESULT code = Send(focus, WM_GETDLGCODE, m->wParam, reinterpret_cast<LPARAM>(m));
    bool wantsAll = (code & (DLGC_WANTMESSAGE | DLGC_WANTALLKEYS)) != 0;
    switch (m->wParam) {
      case VK_TAB:
        if (wantsAll || (code & DLGC_WANTTAB)) break;
        // Bit 0x80 of a key state means the key is down; with Shift held the move goes backwards.
        Send(h, WM_NEXTDLGCTL, (KeyStates()[VK_SHIFT] & 0x80) ? 1 : 0, FALSE);
        return TRUE;
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN: {
        if (wantsAll || (code & DLGC_WANTARROWS)) break;
        bool back = m->wParam == VK_LEFT || m->wParam == VK_UP;
        HWND next = GetNextDlgGroupItem(h, focus, back);
        if (next && next != focus) {
          Send(h, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
          // The focus moves first, then a radio button is clicked, so the arrows also change the
          // selection within the group.
          if (Send(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) Send(next, BM_CLICK, 0, 0);
        }
        return TRUE;
      }
      case VK_RETURN: {
        if (wantsAll) break;
        UINT id;
        HWND btn;
        // A push button that has the focus takes Enter itself; otherwise it goes to the dialog's
        // default id. That command is sent even if no control has the id, with a null handle.
        if (code & DLGC_DEFPUSHBUTTON || code & DLGC_UNDEFPUSHBUTTON) {
          btn = focus;
          id = static_cast<UINT>(GetDlgCtrlID(focus));
        } else {
          id = LOWORD(Send(h, DM_GETDEFID, 0, 0));
          btn = GetDlgItem(h, static_cast<int>(id));
        }
        if (btn && !IsWindowEnabled(btn)) {
          MessageBeep(0);
          return TRUE;
        }
        Send(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(btn));
        return TRUE;
      }
      case VK_ESCAPE: {
        if (wantsAll) break;
        HWND cancel = GetDlgItem(h, IDCANCEL);
        Send(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return TRUE;
      }
      default:
        break;
    }
    TranslateMessage(m);
    DispatchMessageW(m);
    return TRUE;
  }
  if (m->message == WM_CHAR) {
    LRESULT code = Send(m->hwnd, WM_GETDLGCODE, m->wParam, reinterpret_cast<LPARAM>(m));
    WCHAR ch = static_cast<WCHAR>(m->wParam);
    bool navigation = ch == u'\t' || ch == u'\r' || ch == 27;
    // The characters of Tab, Enter and Escape are swallowed unless the control asked for
    // characters or all keys, or for Tab in the case of a tab; the dialog uses these keys for
    // navigation.
    if (navigation && !(code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE | DLGC_WANTALLKEYS)) &&
        !(ch == u'\t' && (code & DLGC_WANTTAB)))
      return TRUE;
  }
  DispatchMessageW(m);
  return TRUE;
}
