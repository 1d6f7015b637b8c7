// The window table, window classes, creation and destruction, window data and geometry.
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <unistd.h>
#include <utility>

#include "core.h"
#include "handle_ranges.h"
#include "user/paint.h"
#include "user/user_internal.h"
#include "winplat/sync.h"
#include "winplat/time.h"

namespace wp::user {

namespace {

// Keeps the window and class records in one mutex-guarded table and serves the window calls from
// it. CreateWindowExW finds a class, numbers and links a Window, then sends the creation messages.
// DestroyWindow sends WM_DESTROY from the parent down, then WM_NCDESTROY from the children up, and
// drops the records. Other calls resolve a handle to a shared_ptr through Get or GetQuiet, so a
// record outlives its removal while a caller holds it. Since a Send can destroy the window, code
// looks the handle up again afterwards. The mutex is not recursive and guards the tables, not a
// Window's fields, so it is released before messages go out.
struct Tables {
  std::mutex lock;
  std::map<uintptr_t, WindowPtr> windows;
  std::vector<std::unique_ptr<ClassRec>> classes;
  uintptr_t lastHandle = 0;  // windows number from a range of their own
  // Numbering starts at 0xC000, above the fixed class atoms 32768 and 32770, so a generated atom
  // does not meet them.
  ATOM nextAtom = 0xC000;
  bool systemReady = false;
  bool commonReady = false;
};
Tables& T() {
  // Allocated once and not freed, so the tables can still be used while other static objects are
  // being destroyed at exit.
  static auto* t = new Tables();
  return *t;
}

// Non-client insets of a window: frame, caption, edges and window scroll bars.
RECT NcInsets(DWORD style, DWORD exStyle) {
  RECT r{};
  int frame = 0;
  if (style & WS_THICKFRAME)
    frame = GetSystemMetrics(SM_CXFRAME);
  else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
    frame = GetSystemMetrics(SM_CXDLGFRAME);
  else if (style & WS_BORDER)
    frame = GetSystemMetrics(SM_CXBORDER);
  if (exStyle & WS_EX_CLIENTEDGE) frame += GetSystemMetrics(SM_CXEDGE);
  r.left = r.top = r.right = r.bottom = frame;
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both must be present. A plain nonzero
  // test would give a caption to a window that only has a border.
  if ((style & WS_CAPTION) == WS_CAPTION) r.top += GetSystemMetrics(SM_CYCAPTION);
  if (style & WS_VSCROLL) r.right += GetSystemMetrics(SM_CXVSCROLL);
  if (style & WS_HSCROLL) r.bottom += GetSystemMetrics(SM_CYHSCROLL);
  return r;
}

// Reads the "#number" form of a class name: "#32770" gives 32770. A name that is too short, lacks
// the # or holds a non-digit returns before *atom is written, so callers set it to 0 first.
bool ParseAtom(std::u16string_view name, ATOM* atom) {
  if (name.size() < 2 || name[0] != u'#') return false;
  unsigned v = 0;
  for (char16_t c : name.substr(1)) {
    // The range is tested before the next digit is added, so v reaches at most 65535 * 10 + 9 =
    // 655359 and cannot wrap.
    if (c < u'0' || c > u'9' || v > 0xFFFF) return false;
    v = v * 10 + (c - u'0');
  }
  *atom = static_cast<ATOM>(v);
  return v != 0 && v <= 0xFFFF;
}

// Splits a class argument into a name and an atom. Null gives neither, an integer atom gives an
// empty name, and a string gives its view, plus an atom when it has the "#number" form. The view
// owns nothing, so it must not outlive the caller's string.
std::u16string_view NameArg(LPCWSTR name, ATOM* atom) {
  *atom = 0;
  if (!name) return {};
  if (IS_INTRESOURCE(name)) {
    *atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
    return {};
  }
  std::u16string_view v = WView(name);
  ParseAtom(v, atom);
  return v;
}

// The caller must hold the table lock. A nonzero atom decides the match and the name is then
// ignored. The pointer stays valid when the vector grows, because each record has its own
// allocation, but it dies when the class is unregistered.
ClassRec* FindLocked(std::u16string_view name, ATOM atom, HINSTANCE inst, bool anyInstance) {
  ClassRec* global = nullptr;
  for (auto& c : T().classes) {
    bool match = atom ? c->atom == atom : EqualNoCase(c->name, name);
    if (!match) continue;
    if (c->system || (c->style & CS_GLOBALCLASS)) {
      // A system or global match is only remembered while the search goes on, so a class the
      // instance registered itself wins even when it stands later in the list. That is how a
      // program's own "Button" hides the system one.
      if (!global) global = c.get();
    } else if (c->inst == inst || anyInstance) {
      return c.get();
    }
  }
  return global;
}

// Takes the table lock itself, so it must be called without it. Registration needs a string name:
// an integer atom comes back from NameArg as an empty name and is refused.
ATOM AddClass(const WNDCLASSEXW& wc, bool system, CtlKind kind, ATOM fixedAtom) {
  ATOM atom = 0;
  std::u16string_view name = NameArg(wc.lpszClassName, &atom);
  std::lock_guard<std::mutex> g(T().lock);
  if (name.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  for (auto& c : T().classes) {
    // Names must be unique among system classes, and otherwise within one instance. Two instances
    // may use the same name, and a program may reuse a system name.
    if (EqualNoCase(c->name, name) && (c->system == system) && (system || c->inst == wc.hInstance)) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  }
  auto c = std::make_unique<ClassRec>();
  c->name = std::u16string(name);
  c->atom = fixedAtom ? fixedAtom : T().nextAtom++;
  c->proc = wc.lpfnWndProc;
  c->style = wc.style;
  // Negative extra sizes count as none; without this the cast to size_t would ask for a huge
  // buffer.
  c->clsExtra = std::max(0, wc.cbClsExtra);
  c->wndExtra = std::max(0, wc.cbWndExtra);
  c->inst = wc.hInstance;
  c->icon = wc.hIcon;
  c->cursor = wc.hCursor;
  c->background = wc.hbrBackground;
  c->system = system;
  c->kind = kind;
  c->extra.assign(static_cast<size_t>(c->clsExtra), 0);
  // Read before the move below, which leaves c null.
  ATOM result = c->atom;
  T().classes.push_back(std::move(c));
  return result;
}

// A row of the built-in class table. An atom of 0 asks AddClass for the next free one, and common
// tells which of the two registration passes takes the row.
struct SystemClass {
  const char16_t* name;
  WNDPROC proc;
  CtlKind kind;
  UINT style;
  int wndExtra;
  ATOM atom;
  bool common;
};
// The two numbered names carry the same number as their fixed atom. A lookup of "#32770" is parsed
// to atom 32770 and then compared by atom alone, so with a generated atom here that lookup would
// fail.
constexpr SystemClass kSystemClasses[] = {
    {u"Button", ButtonProc, CtlKind::Button, CS_DBLCLKS | CS_PARENTDC, 0, 0, false},
    {u"Edit", EditProc, CtlKind::Edit, CS_DBLCLKS | CS_PARENTDC, 0, 0, false},
    {u"Static", StaticProc, CtlKind::Static, CS_DBLCLKS | CS_PARENTDC, 0, 0, false},
    {u"ListBox", ListBoxProc, CtlKind::ListBox, CS_DBLCLKS | CS_PARENTDC, 0, 0, false},
    {u"ScrollBar", ScrollBarProc, CtlKind::ScrollBar, CS_DBLCLKS | CS_PARENTDC, 0, 0, false},
    {u"ComboBox", ComboBoxProc, CtlKind::ComboBox, CS_DBLCLKS | CS_PARENTDC, 0, 0, false},
    {u"ComboLBox", ComboListProc, CtlKind::ComboLBox, CS_DBLCLKS | CS_SAVEBITS, 0, 0, false},
    {u"#32770", DialogClassProc, CtlKind::Dialog, CS_SAVEBITS | CS_DBLCLKS, DLGWINDOWEXTRA, 32770, false},
    {u"#32768", PopupMenuProc, CtlKind::None, CS_SAVEBITS, 0, 32768, false},
    {u"msctls_trackbar32", TrackbarProc, CtlKind::Trackbar, CS_GLOBALCLASS, 0, 0, true},
    {u"msctls_updown32", UpDownProc, CtlKind::UpDown, CS_GLOBALCLASS, 0, 0, true},
    {u"SysTabControl32", TabProc, CtlKind::Tab, CS_GLOBALCLASS | CS_DBLCLKS, 0, 0, true},
    {u"SysTreeView32", TreeProc, CtlKind::Tree, CS_GLOBALCLASS | CS_DBLCLKS, 0, 0, true},
    {u"SysListView32", ListViewProc, CtlKind::ListView, CS_GLOBALCLASS | CS_DBLCLKS, 0, 0, true},
};

// Runs without the table lock, which AddClass takes for each row. The instance stays null; the
// system flag is what makes these classes visible to every instance.
void RegisterSystem(bool common) {
  for (const auto& s : kSystemClasses) {
    if (s.common != common) continue;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = s.style;
    wc.lpfnWndProc = s.proc;
    wc.cbWndExtra = s.wndExtra;
    wc.lpszClassName = s.name;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    AddClass(wc, true, s.kind, s.atom);
  }
}

}  // namespace

void EnsureSystemClasses() {
  {
    // The flag is tested and set in one locked step, so a single caller goes on to register. The
    // block then ends to release the mutex, because AddClass locks it again and would otherwise
    // deadlock.
    std::lock_guard<std::mutex> g(T().lock);
    if (T().systemReady) return;
    T().systemReady = true;
  }
  RegisterSystem(false);
}

void RegisterCommonClasses() {
  EnsureSystemClasses();
  {
    std::lock_guard<std::mutex> g(T().lock);
    if (T().commonReady) return;
    T().commonReady = true;
  }
  RegisterSystem(true);
}

// Leaves the last error alone, which suits internal checks made after a Send. A window under
// destruction is still found until FinishTree erases it, so a non-null answer does not mean that
// destruction has not begun.
WindowPtr GetQuiet(HWND h) {
  std::lock_guard<std::mutex> g(T().lock);
  auto it = T().windows.find(reinterpret_cast<uintptr_t>(h));
  return it == T().windows.end() ? nullptr : it->second;
}

WindowPtr Get(HWND h) {
  WindowPtr w = GetQuiet(h);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

// A snapshot, so callers can send messages or destroy windows while they walk it. The map sorts by
// handle number, so the order is not a z order.
std::vector<WindowPtr> AllWindows() {
  std::lock_guard<std::mutex> g(T().lock);
  std::vector<WindowPtr> all;
  for (auto& [k, w] : T().windows) all.push_back(w);
  return all;
}

// A name such as "#32770" is looked up by its atom, any other by its text without regard to case.
ClassRec* FindClass(std::u16string_view name, HINSTANCE inst) {
  ATOM atom = 0;
  ParseAtom(name, &atom);
  std::lock_guard<std::mutex> g(T().lock);
  return FindLocked(name, atom, inst, false);
}

ClassRec* FindClassAtom(ATOM atom) {
  std::lock_guard<std::mutex> g(T().lock);
  return FindLocked({}, atom, nullptr, true);
}

std::u16string ClassName(const Window& w) { return w.cls ? w.cls->name : std::u16string(); }

// Works together with ClientOrigin: each calls the other for the next parent up, until a window
// without a parent ends the climb. A child at left 10, in a parent at screen left 100 with a frame
// of 3, comes out at 100 + 3 + 10 = 113.
RECT ScreenRectOf(const Window& w) {
  RECT r = w.rect;
  if (w.parent) {
    if (WindowPtr p = GetQuiet(w.parent)) {
      POINT o = ClientOrigin(*p);
      OffsetRect(&r, o.x, o.y);
    }
  }
  return r;
}

POINT ClientOrigin(const Window& w) {
  RECT r = ScreenRectOf(w);
  RECT nc = NcInsets(w.style, w.exStyle);
  return POINT{r.left + nc.left, r.top + nc.top};
}

RECT ClientRectOf(const Window& w) {
  RECT nc = NcInsets(w.style, w.exStyle);
  LONG cx = (w.rect.right - w.rect.left) - nc.left - nc.right;
  LONG cy = (w.rect.bottom - w.rect.top) - nc.top - nc.bottom;
  // A window smaller than its own frame gets an empty client area, not a negative one.
  return RECT{0, 0, std::max<LONG>(cx, 0), std::max<LONG>(cy, 0)};
}

// The window and all its ancestors must carry WS_VISIBLE, and an ancestor that no longer exists
// counts as hidden. Owners play no part.
bool IsVisibleChain(const Window& w) {
  if (!(w.style & WS_VISIBLE)) return false;
  HWND p = w.parent;
  while (p) {
    WindowPtr pw = GetQuiet(p);
    if (!pw || !(pw->style & WS_VISIBLE)) return false;
    p = pw->parent;
  }
  return true;
}

// With "Hello" and max 4, it writes "Hel" and a NUL and returns 3. A max of 1 gives an empty
// string, and a null buffer or a max of 0 or less writes nothing.
int CopyOut(std::u16string_view text, LPWSTR buffer, int max) {
  if (!buffer || max <= 0) return 0;
  size_t n = std::min<size_t>(text.size(), static_cast<size_t>(max - 1));
  std::copy_n(text.data(), n, buffer);
  buffer[n] = 0;
  return static_cast<int>(n);
}

namespace {

// Takes the window out of its parent's child list but leaves w.parent as it was, so a caller that
// keeps the window alive must set that field itself.
void Unlink(Window& w) {
  if (!w.parent) return;
  if (WindowPtr p = GetQuiet(w.parent)) {
    auto& c = p->children;
    c.erase(std::remove(c.begin(), c.end(), w.handle), c.end());
  }
}

// Tells the parent before its children, so the children still exist while it handles WM_DESTROY.
// The child list is copied because handlers may change it, and a handle that has gone in the
// meantime is skipped.
void SendDestroyTree(HWND h) {
  Send(h, WM_DESTROY, 0, 0);
  WindowPtr w = GetQuiet(h);
  if (!w) return;
  std::vector<HWND> kids = w->children;
  for (HWND c : kids) {
    if (WindowPtr cw = GetQuiet(c)) {
      // Marked before its message goes out, so a DestroyWindow call made by a handler returns at
      // once and does not tear the child down a second time.
      cw->destroying = true;
      SendDestroyTree(c);
    }
  }
}

// Children finish before their parent. The table entry goes last, so the handle still resolves
// during WM_NCDESTROY, and the local shared_ptr keeps the record alive through the cleanup. The
// lock is taken only after the message has been sent.
void FinishTree(HWND h) {
  WindowPtr w = GetQuiet(h);
  if (!w) return;
  std::vector<HWND> kids = w->children;
  for (HWND c : kids) FinishTree(c);
  Send(h, WM_NCDESTROY, 0, 0);
  DropWindowState(h);
  DropSurface(*w);
  Unlink(*w);
  std::lock_guard<std::mutex> g(T().lock);
  T().windows.erase(reinterpret_cast<uintptr_t>(h));
}

// Reads a value of a window's or class's extra bytes and, with `value`, replaces it; false
// (ERROR_INVALID_INDEX) when it does not lie inside them.
template <class T>
bool ExtraValue(std::vector<BYTE>& bytes, int index, T* old, const T* value) {
  // The sign is tested before the cast, which would turn a negative index into a huge one. With 8
  // extra bytes, a 4-byte LONG fits at index 4 (4 + 4 = 8) but not at 5. On failure *old keeps the
  // caller's value.
  if (index < 0 || static_cast<size_t>(index) + sizeof(T) > bytes.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return false;
  }
  // Copied bytewise because the index may be any offset, aligned for the type or not.
  std::memcpy(old, bytes.data() + index, sizeof(T));
  if (value) std::memcpy(bytes.data() + index, value, sizeof(T));
  return true;
}

// A window belongs to the thread that created it. Creating a child under it and destroying it are
// refused from other threads with ERROR_ACCESS_DENIED.
bool SameThread(const Window& w) {
  if (w.thread == std::this_thread::get_id()) return true;
  SetLastError(ERROR_ACCESS_DENIED);
  return false;
}

}  // namespace

}  // namespace wp::user

using namespace wp::user;
using wp::EqualNoCase;
using wp::WView;

// ---- Classes ----

WINPLAT_API ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* wc) {
  EnsureSystemClasses();
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXW) || !wc->lpszClassName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return AddClass(*wc, false, CtlKind::None, 0);
}

WINPLAT_API ATOM WINAPI RegisterClassW(const WNDCLASSW* wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The size is filled in because RegisterClassExW refuses any other value. The last field, the
  // small icon, has no counterpart in the older structure and stays null.
  WNDCLASSEXW ex{sizeof(ex), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance,
                 wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, nullptr};
  return RegisterClassExW(&ex);
}

// Removes a class only for the instance that registered it; system classes are passed over and end
// in ERROR_CLASS_DOES_NOT_EXIST.
WINPLAT_API BOOL WINAPI UnregisterClassW(LPCWSTR name, HINSTANCE inst) {
  EnsureSystemClasses();
  ATOM atom = 0;
  std::u16string_view n = NameArg(name, &atom);
  std::lock_guard<std::mutex> g(T().lock);
  auto& cls = T().classes;
  for (auto it = cls.begin(); it != cls.end(); ++it) {
    ClassRec* c = it->get();
    if (c->system || c->inst != inst || !(atom ? c->atom == atom : EqualNoCase(c->name, n))) continue;
    // Each window holds a raw pointer to its class record, so the record may go only when no
    // window refers to it. The table lock is held over both the check and the erase.
    for (auto& [k, w] : T().windows) {
      if (w->cls == c) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
      }
    }
    cls.erase(it);
    return TRUE;
  }
  SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
  return FALSE;
}

WINPLAT_API BOOL WINAPI GetClassInfoExW(HINSTANCE inst, LPCWSTR name, LPWNDCLASSEXW out) {
  EnsureSystemClasses();
  if (!out) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ATOM atom = 0;
  std::u16string_view n = NameArg(name, &atom);
  ClassRec* c;
  {
    std::lock_guard<std::mutex> g(T().lock);
    c = FindLocked(n, atom, inst, false);
  }
  if (!c) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  out->style = c->style;
  out->lpfnWndProc = c->proc;
  out->cbClsExtra = c->clsExtra;
  out->cbWndExtra = c->wndExtra;
  // System classes report no instance, whichever instance asked.
  out->hInstance = c->system ? nullptr : c->inst;
  out->hIcon = c->icon;
  out->hCursor = c->cursor;
  out->hbrBackground = c->background;
  out->lpszMenuName = nullptr;
  // Hands back the caller's own argument, which may be an integer atom, and not a pointer into the
  // class record.
  out->lpszClassName = name;
  out->hIconSm = nullptr;
  // The atom serves as the TRUE result, as it is nonzero for a registered class.
  return c->atom;
}

WINPLAT_API BOOL WINAPI GetClassInfoW(HINSTANCE inst, LPCWSTR name, LPWNDCLASSW out) {
  WNDCLASSEXW ex{};
  ex.cbSize = sizeof(ex);
  if (!out) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  BOOL r = GetClassInfoExW(inst, name, &ex);
  if (r)
    *out = WNDCLASSW{ex.style, ex.lpfnWndProc, ex.cbClsExtra, ex.cbWndExtra, ex.hInstance,
                     ex.hIcon, ex.hCursor, ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
  return r;
}

WINPLAT_API int WINAPI GetClassNameW(HWND h, LPWSTR buffer, int max) {
  WindowPtr w = Get(h);
  if (!w) return 0;
  return CopyOut(ClassName(*w), buffer, max);
}

// The named indices read fields of the record. Any other index is taken as a byte offset into the
// class's extra bytes, and one outside them gives 0 with ERROR_INVALID_INDEX.
WINPLAT_API ULONG_PTR WINAPI GetClassLongPtrW(HWND h, int index) {
  WindowPtr w = Get(h);
  if (!w) return 0;
  ClassRec* c = w->cls;
  switch (index) {
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c->proc);
    case GCL_STYLE: return c->style;
    case GCW_ATOM: return c->atom;
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(c->wndExtra);
    case GCL_CBCLSEXTRA: return static_cast<ULONG_PTR>(c->clsExtra);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(c->inst);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(c->cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(c->icon);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c->background);
    default: break;
  }
  ULONG_PTR v = 0;
  ExtraValue<ULONG_PTR>(c->extra, index, &v, nullptr);
  return v;
}

// Changes the record shared by all windows of the class. A new window procedure reaches only
// windows created later, because each window copied the procedure when it was made.
WINPLAT_API ULONG_PTR WINAPI SetClassLongPtrW(HWND h, int index, LONG_PTR value) {
  WindowPtr w = Get(h);
  if (!w) return 0;
  ClassRec* c = w->cls;
  ULONG_PTR old = GetClassLongPtrW(h, index);
  switch (index) {
    case GCLP_WNDPROC: c->proc = reinterpret_cast<WNDPROC>(value); return old;
    case GCL_STYLE: c->style = static_cast<UINT>(value); return old;
    case GCLP_HCURSOR: c->cursor = reinterpret_cast<HCURSOR>(value); return old;
    case GCLP_HICON: c->icon = reinterpret_cast<HICON>(value); return old;
    case GCLP_HBRBACKGROUND: c->background = reinterpret_cast<HBRUSH>(value); return old;
    default: break;
  }
  ULONG_PTR v = static_cast<ULONG_PTR>(value);
  return ExtraValue<ULONG_PTR>(c->extra, index, &old, &v) ? old : 0;
}

// ---- Creation and destruction ----

WINPLAT_API HWND WINAPI CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                                        int y, int cx, int cy, HWND parent, HMENU menu, HINSTANCE inst,
                                        LPVOID param) {
  // A program may create a "Button" before it has registered anything, so the built-in classes
  // must be in place before the lookup.
  EnsureSystemClasses();
  ATOM atom = 0;
  std::u16string_view n = NameArg(className, &atom);
  ClassRec* cls;
  {
    std::lock_guard<std::mutex> g(T().lock);
    cls = FindLocked(n, atom, inst, false);
  }
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  // A message-only window is kept as an ordinary top-level window without parent or owner.
  if (parent == HWND_MESSAGE) parent = nullptr;
  WindowPtr parentW;
  // The parent argument has two meanings. For WS_CHILD it is the real parent, which must exist and
  // belong to the calling thread. For other windows it names the owner, which may be absent.
  if (style & WS_CHILD) {
    if (!parent) {
      SetLastError(ERROR_TLW_WITH_WSCHILD);
      return nullptr;
    }
    parentW = Get(parent);
    if (!parentW) return nullptr;
    if (!SameThread(*parentW)) return nullptr;
  } else if (parent) {
    WindowPtr ownerW = Get(parent);
    if (!ownerW) return nullptr;
    // The owner of a top-level window is always a top-level window.
    while (ownerW->parent) ownerW = GetQuiet(ownerW->parent);
    // When the argument was a child, such as a button inside a frame, the frame at the top of its
    // chain becomes the owner.
    parent = ownerW->handle;
  }
  // The default marker in x replaces both coordinates, and the one in cx replaces both sizes, so
  // the y or cy passed with it is ignored.
  if (x == CW_USEDEFAULT) x = y = 100;
  if (cx == CW_USEDEFAULT) cx = 400, cy = 300;
  auto w = std::make_shared<Window>();
  w->cls = cls;
  w->inst = inst;
  w->thread = std::this_thread::get_id();
  w->threadId = GetCurrentThreadId();
  // Created hidden, whatever the caller asked. ShowWindow acts on a change of state, so with the
  // bit already set the call at the end would skip WM_SHOWWINDOW and the first invalidation.
  w->style = style & ~WS_VISIBLE;
  w->exStyle = exStyle;
  if (style & WS_CHILD) {
    w->parent = parent;
    // For a child the menu argument carries its control id. For other windows it only travels on
    // in the CREATESTRUCTW.
    w->id = reinterpret_cast<UINT_PTR>(menu);
  } else {
    w->owner = parent;
  }
  w->rect = RECT{x, y, x + std::max(cx, 0), y + std::max(cy, 0)};
  // The window gets its own copy of the procedure, so replacing it through GWLP_WNDPROC affects
  // this window alone.
  w->proc = cls->proc;
  w->isDialog = cls->kind == CtlKind::Dialog;
  w->extra.assign(static_cast<size_t>(cls->wndExtra), 0);
  {
    std::lock_guard<std::mutex> g(T().lock);
    // The number is chosen and stored under one lock, so two threads cannot get the same handle.
    // The callback tells which numbers are taken and reads the map directly, because locking again
    // here would deadlock.
    const uintptr_t number = wp::NextHandleNumber(wp::kWindowHandles, T().lastHandle,
                                              [](uintptr_t n) { return T().windows.count(n) != 0; });
    T().lastHandle = number;
    w->handle = reinterpret_cast<HWND>(number);
    T().windows[number] = w;
  }
  HWND h = w->handle;
  // Child lists run from top to bottom, so a new child starts below its older siblings.
  if (parentW) parentW->children.push_back(h);
  Log("create", h, 0, 0, 0);

  // The structure lists the sizes and the position in reverse: cy, cx, y, x. The style passed here
  // still has WS_VISIBLE if the caller gave it, although the window's own style does not yet.
  CREATESTRUCTW cs{param, inst, menu, parent, cy, cx, y, x, static_cast<LONG>(style), windowName, className, exStyle};
  if (!Send(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    // A refusal at this stage skips WM_DESTROY and goes straight to WM_NCDESTROY and removal. The
    // check covers a handler that destroyed the window itself.
    if (GetQuiet(h)) FinishTree(h);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!GetQuiet(h)) return nullptr;
  if (Send(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1 || !GetQuiet(h)) {
    // A WM_CREATE answer of -1 takes the full destruction path. If the window is already gone,
    // this call only sets an invalid-handle error, which the next line replaces.
    DestroyWindow(h);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Measured after WM_CREATE, so a size changed by its handler is the one reported.
  RECT client = ClientRectOf(*w);
  Send(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  Send(h, WM_MOVE, 0, MAKELPARAM(w->rect.left, w->rect.top));
  if (parentW && !(exStyle & WS_EX_NOPARENTNOTIFY) && GetQuiet(h))
    Send(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, w->id), reinterpret_cast<LPARAM>(h));
  if (!GetQuiet(h)) return nullptr;
  if (style & WS_VISIBLE) ShowWindow(h, SW_SHOW);
  // Every message above may have destroyed the window, so the handle is returned only if it still
  // resolves.
  return GetQuiet(h) ? h : nullptr;
}

// The order is: hide, tell the parent, destroy owned windows, send WM_DESTROY down the tree, then
// finish the tree from the bottom up. Only the creating thread may do this.
WINPLAT_API BOOL WINAPI DestroyWindow(HWND h) {
  WindowPtr w = Get(h);
  if (!w) return FALSE;
  if (!SameThread(*w)) return FALSE;
  // A handler may call DestroyWindow on a window that is already going. That counts as success and
  // starts nothing new.
  if (w->destroying) return TRUE;
  w->destroying = true;
  Log("destroy", h, 0, 0, 0);
  if (w->style & WS_VISIBLE) {
    // The bit is cleared directly, without WM_SHOWWINDOW, and the parent is invalidated to repaint
    // the area the child covered.
    w->style &= ~WS_VISIBLE;
    if (w->parent)
      if (WindowPtr p = GetQuiet(w->parent)) InvalidateWhole(*p, true);
  }
  if (w->parent && !(w->exStyle & WS_EX_NOPARENTNOTIFY))
    Send(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, w->id), reinterpret_cast<LPARAM>(h));
  // Owned windows go first.
  for (const WindowPtr& o : AllWindows())
    if (o->owner == h && !o->destroying) DestroyWindow(o->handle);
  // WM_DESTROY reaches the whole tree before the first WM_NCDESTROY, so a parent can still read
  // its controls while it handles WM_DESTROY.
  SendDestroyTree(h);
  FinishTree(h);
  return TRUE;
}

WINPLAT_API BOOL WINAPI IsWindow(HWND h) { return GetQuiet(h) != nullptr; }

WINPLAT_API BOOL WINAPI IsWindowUnicode(HWND h) { return GetQuiet(h) != nullptr; }

// Climbs from h through its parents, so any depth counts. A window is not its own child, and an
// owned window is not a child of its owner.
WINPLAT_API BOOL WINAPI IsChild(HWND parent, HWND h) {
  WindowPtr w = GetQuiet(h);
  while (w && w->parent) {
    if (w->parent == parent) return TRUE;
    w = GetQuiet(w->parent);
  }
  return FALSE;
}

// ---- Window data ----

WINPLAT_API LONG_PTR WINAPI GetWindowLongPtrW(HWND h, int index) {
  WindowPtr w = Get(h);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->inst);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    case GWLP_ID: return static_cast<LONG_PTR>(w->id);
    // The cast to LONG makes the value sign-extend: a style with WS_POPUP (0x80000000) comes back
    // negative in a 64-bit result.
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWLP_USERDATA: return w->userData;
    default: break;
  }
  // The dialog slots have offsets of zero and above, like extra bytes, so they must be tested
  // first. Their values live in fields of the record, and other offsets fall through to the extra
  // bytes.
  if (w->isDialog) {
    if (index == DWLP_MSGRESULT) return w->msgResult;
    if (index == DWLP_DLGPROC) return reinterpret_cast<LONG_PTR>(w->dlgProc);
    if (index == DWLP_USER) return w->dlgUser;
  }
  LONG_PTR v = 0;
  ExtraValue<LONG_PTR>(w->extra, index, &v, nullptr);
  return v;
}

WINPLAT_API LONG_PTR WINAPI SetWindowLongPtrW(HWND h, int index, LONG_PTR value) {
  WindowPtr w = Get(h);
  if (!w) return 0;
  LONG_PTR old = 0;
  switch (index) {
    case GWLP_WNDPROC:
      old = reinterpret_cast<LONG_PTR>(w->proc);
      w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->inst);
      w->inst = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_HWNDPARENT:
      old = reinterpret_cast<LONG_PTR>(w->owner);
      // Only a window without a parent changes its owner here; a child moves to another parent
      // through SetParent.
      if (!w->parent) w->owner = reinterpret_cast<HWND>(value);
      return old;
    case GWLP_ID:
      old = static_cast<LONG_PTR>(w->id);
      w->id = static_cast<UINT_PTR>(value);
      return old;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      // The reference points into the record, which w keeps alive even if a handler destroys the
      // window.
      DWORD& field = index == GWL_STYLE ? w->style : w->exStyle;
      old = static_cast<LONG>(field);
      STYLESTRUCT ss{field, static_cast<DWORD>(value)};
      Send(h, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
      if (!GetQuiet(h)) return old;
      // Stores what is left in the structure after WM_STYLECHANGING, so a handler can alter or
      // undo the requested style by editing styleNew.
      field = ss.styleNew;
      Send(h, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
      return old;
    }
    case GWLP_USERDATA:
      old = w->userData;
      w->userData = value;
      return old;
    default: break;
  }
  if (w->isDialog) {
    if (index == DWLP_MSGRESULT) return std::exchange(w->msgResult, value);
    if (index == DWLP_DLGPROC) {
      old = reinterpret_cast<LONG_PTR>(w->dlgProc);
      w->dlgProc = reinterpret_cast<DLGPROC>(value);
      return old;
    }
    if (index == DWLP_USER) return std::exchange(w->dlgUser, value);
  }
  return ExtraValue<LONG_PTR>(w->extra, index, &old, &value) ? old : 0;
}

WINPLAT_API LONG WINAPI GetWindowLongW(HWND h, int index) {
  WindowPtr w = Get(h);
  if (!w) return 0;
  // Extra bytes are read four at a time here. With 8 extra bytes, index 4 is a valid LONG, while
  // the 8-byte read of GetWindowLongPtrW would need 4 + 8 = 12 bytes and fail. Negative indices
  // and dialog slots take the wider path and are cut to a LONG.
  if (index >= 0 && !(w->isDialog && (index == DWLP_MSGRESULT || index == DWLP_DLGPROC || index == DWLP_USER))) {
    LONG v = 0;
    ExtraValue<LONG>(w->extra, index, &v, nullptr);
    return v;
  }
  return static_cast<LONG>(GetWindowLongPtrW(h, index));
}

WINPLAT_API LONG WINAPI SetWindowLongW(HWND h, int index, LONG value) {
  WindowPtr w = Get(h);
  if (!w) return 0;
  if (index >= 0 && !(w->isDialog && (index == DWLP_MSGRESULT || index == DWLP_DLGPROC || index == DWLP_USER))) {
    LONG old = 0;
    // Writes four bytes only, so a neighbouring LONG in the extra bytes keeps its value.
    return ExtraValue<LONG>(w->extra, index, &old, &value) ? old : 0;
  }
  return static_cast<LONG>(SetWindowLongPtrW(h, index, value));
}

WINPLAT_API int WINAPI GetWindowTextW(HWND h, LPWSTR buffer, int max) {
  // Emptied before the handle is looked up, so a caller that ignores the result finds an empty
  // string after a failure.
  if (buffer && max > 0) buffer[0] = 0;
  WindowPtr w = Get(h);
  if (!w || !buffer || max <= 0) return 0;
  // For another thread's window the stored text is copied, and that window's procedure is not run
  // on this thread. On the owning thread WM_GETTEXT goes out, so a procedure may supply its own
  // text.
  if (w->thread != std::this_thread::get_id()) return CopyOut(w->text, buffer, max);
  return static_cast<int>(Send(h, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buffer)));
}

WINPLAT_API int WINAPI GetWindowTextLengthW(HWND h) {
  WindowPtr w = Get(h);
  if (!w) return 0;
  if (w->thread != std::this_thread::get_id()) return static_cast<int>(w->text.size());
  return static_cast<int>(Send(h, WM_GETTEXTLENGTH, 0, 0));
}

WINPLAT_API BOOL WINAPI SetWindowTextW(HWND h, LPCWSTR text) {
  if (!Get(h)) return FALSE;
  return Send(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

// ---- Relations ----

WINPLAT_API HWND WINAPI GetWindow(HWND h, UINT cmd) {
  WindowPtr w = Get(h);
  if (!w) return nullptr;
  // The neighbours of a child are its parent's children, in z order. Those of a top-level window
  // are all windows without a parent, in handle order, as AllWindows lists them.
  auto siblings = [&]() -> std::vector<HWND> {
    if (w->parent) {
      WindowPtr p = GetQuiet(w->parent);
      return p ? p->children : std::vector<HWND>{};
    }
    std::vector<HWND> tops;
    for (const WindowPtr& o : AllWindows())
      if (!o->parent) tops.push_back(o->handle);
    return tops;
  };
  switch (cmd) {
    case GW_CHILD: return w->children.empty() ? nullptr : w->children.front();
    case GW_OWNER: return w->owner;
    case GW_HWNDFIRST:
    case GW_HWNDLAST:
    case GW_HWNDNEXT:
    case GW_HWNDPREV: {
      std::vector<HWND> s = siblings();
      if (s.empty()) return nullptr;
      if (cmd == GW_HWNDFIRST) return s.front();
      if (cmd == GW_HWNDLAST) return s.back();
      auto it = std::find(s.begin(), s.end(), h);
      if (it == s.end()) return nullptr;
      if (cmd == GW_HWNDNEXT) return (it + 1 == s.end()) ? nullptr : *(it + 1);
      return it == s.begin() ? nullptr : *(it - 1);
    }
    // Takes the first owned window in handle order that is both enabled and visible, and gives
    // null when there is none.
    case GW_ENABLEDPOPUP:
      for (const WindowPtr& o : AllWindows())
        if (o->owner == h && !(o->style & WS_DISABLED) && (o->style & WS_VISIBLE)) return o->handle;
      return nullptr;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

// Only WS_POPUP windows report their owner here. An owned window without that style or WS_CHILD
// gives null, while GetWindow with GW_OWNER still names the owner.
WINPLAT_API HWND WINAPI GetParent(HWND h) {
  WindowPtr w = Get(h);
  if (!w) return nullptr;
  if (w->style & WS_CHILD) return w->parent;
  return (w->style & WS_POPUP) ? w->owner : nullptr;
}

WINPLAT_API HWND WINAPI SetParent(HWND child, HWND newParent) {
  WindowPtr w = Get(child);
  if (!w) return nullptr;
  WindowPtr np;
  // Resolved before anything is unlinked, so a bad handle leaves the window where it was.
  if (newParent && !(np = Get(newParent))) return nullptr;
  HWND old = w->parent;
  Unlink(*w);
  if (np) {
    w->parent = newParent;
    // The window arrives below its new siblings. Its style bits are left alone, so setting or
    // clearing WS_CHILD is up to the caller.
    np->children.push_back(child);
  } else {
    w->parent = nullptr;
  }
  // A window that had no parent answers with the desktop value, so that null is left to mean
  // failure.
  return old ? old : GetDesktopWindow();
}

WINPLAT_API HWND WINAPI GetAncestor(HWND h, UINT flags) {
  WindowPtr w = Get(h);
  if (!w) return nullptr;
  switch (flags) {
    case GA_PARENT: return w->parent;
    case GA_ROOT:
      while (w->parent) w = GetQuiet(w->parent);
      return w->handle;
    case GA_ROOTOWNER:
      while (w->parent) w = GetQuiet(w->parent);
      // After the parent chain, the owner chain is followed upwards. An owner that no longer
      // exists ends the climb at the last live window.
      while (w->owner) {
        WindowPtr o = GetQuiet(w->owner);
        if (!o) break;
        w = o;
      }
      return w->handle;
    default: return nullptr;
  }
}

WINPLAT_API HWND WINAPI GetTopWindow(HWND h) {
  if (!h) {
    for (const WindowPtr& o : AllWindows())
      if (!o->parent) return o->handle;
    return nullptr;
  }
  return GetWindow(h, GW_CHILD);
}

// The desktop is not a window of this model; a fixed non-null value stands for it.
WINPLAT_API HWND WINAPI GetDesktopWindow(void) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x10010)); }

namespace {
// Visits each child before that child's own children. A false answer from the callback passes up
// through every level and stops the whole walk. The copied list and the handle checks allow the
// callback to destroy windows.
bool EnumTree(HWND h, WNDENUMPROC fn, LPARAM lp) {
  WindowPtr w = GetQuiet(h);
  if (!w) return true;
  std::vector<HWND> kids = w->children;
  for (HWND c : kids) {
    if (!GetQuiet(c)) continue;
    if (!fn(c, lp)) return false;
    if (!EnumTree(c, fn, lp)) return false;
  }
  return true;
}
}  // namespace

WINPLAT_API BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC fn, LPARAM lp) {
  if (!fn || !Get(parent)) return FALSE;
  // Whether the callback stopped early is not reported; the call returns TRUE in both cases.
  EnumTree(parent, fn, lp);
  return TRUE;
}

// Looks through the direct children of parent, or through the top-level windows when it is null. A
// null class or title matches anything. Class names ignore case, while titles must match exactly
// and come from the stored text, not from WM_GETTEXT.
WINPLAT_API HWND WINAPI FindWindowExW(HWND parent, HWND after, LPCWSTR cls, LPCWSTR title) {
  std::vector<HWND> candidates;
  if (parent) {
    WindowPtr p = Get(parent);
    if (!p) return nullptr;
    candidates = p->children;
  } else {
    for (const WindowPtr& o : AllWindows())
      if (!o->parent) candidates.push_back(o->handle);
  }
  bool started = after == nullptr;
  ATOM atom = 0;
  std::u16string_view cname = NameArg(cls, &atom);
  for (HWND c : candidates) {
    // Skips up to and including the window given as after, so passing the last result back finds
    // the next match. If after is not among the candidates, nothing is found.
    if (!started) {
      started = c == after;
      continue;
    }
    WindowPtr w = GetQuiet(c);
    if (!w) continue;
    if (cls && !(atom ? w->cls->atom == atom : EqualNoCase(w->cls->name, cname))) continue;
    if (title && w->text != WView(title)) continue;
    return c;
  }
  SetLastError(ERROR_NOT_FOUND);
  return nullptr;
}

WINPLAT_API HWND WINAPI FindWindowW(LPCWSTR cls, LPCWSTR title) { return FindWindowExW(nullptr, nullptr, cls, title); }

WINPLAT_API DWORD WINAPI GetWindowThreadProcessId(HWND h, LPDWORD pid) {
  WindowPtr w = Get(h);
  if (!w) return 0;
  if (pid) *pid = static_cast<DWORD>(getpid());
  return w->threadId;
}

WINPLAT_API int WINAPI GetDlgCtrlID(HWND h) {
  WindowPtr w = Get(h);
  // A top-level window answers 0, even if an id was set through GWLP_ID.
  return (w && w->parent) ? static_cast<int>(w->id) : 0;
}

// ---- Show, enable, geometry ----

WINPLAT_API BOOL WINAPI ShowWindow(HWND h, int cmd) {
  WindowPtr w = Get(h);
  if (!w) return FALSE;
  bool was = (w->style & WS_VISIBLE) != 0;
  bool show = cmd != SW_HIDE;
  if (was != show) {
    Send(h, WM_SHOWWINDOW, show, 0);
    // The result is the earlier visibility, not success, so it is also the answer when the handler
    // destroyed the window.
    if (!GetQuiet(h)) return was;
    SetWindowPos(h, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  }
  // Showing activates a disabled window too (a dialog may disable itself while it starts): only
  // the user's input passes it by.
  if (show && !w->parent && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && cmd != SW_SHOWMINNOACTIVE)
    SetActiveWindow(h);
  // Hiding the active window hands activation to its owner, or to no window when there is none
  // left.
  if (!show && Thread().active == h) {
    HWND next = (w->owner && IsWindow(w->owner)) ? w->owner : nullptr;
    SetActiveWindow(next);
  }
  return was;
}

WINPLAT_API BOOL WINAPI IsWindowVisible(HWND h) {
  WindowPtr w = GetQuiet(h);
  return w && IsVisibleChain(*w);
}

WINPLAT_API BOOL WINAPI EnableWindow(HWND h, BOOL enable) {
  WindowPtr w = Get(h);
  if (!w) return FALSE;
  bool wasDisabled = (w->style & WS_DISABLED) != 0;
  // True when the window is already in the requested state: disabling a disabled one compares true
  // with true. It then returns without WM_ENABLE and without a repaint.
  if (wasDisabled == !enable) return wasDisabled;
  if (enable)
    w->style &= ~WS_DISABLED;
  else
    w->style |= WS_DISABLED;
  if (!enable) {
    HWND f = Thread().focus;
    // Focus leaves first, also when it sits on a descendant, so a disabled window does not keep
    // the keyboard while it handles WM_ENABLE.
    if (f && (f == h || IsChild(h, f))) SetFocus(nullptr);
  }
  Send(h, WM_ENABLE, enable ? TRUE : FALSE, 0);
  if (GetQuiet(h)) InvalidateWhole(*w, true);
  return wasDisabled;
}

WINPLAT_API BOOL WINAPI IsWindowEnabled(HWND h) {
  WindowPtr w = GetQuiet(h);
  return w && !(w->style & WS_DISABLED);
}

// Returns FALSE when the window does not exist or is destroyed by the first message. The final
// state comes from pos, which a WM_WINDOWPOSCHANGING handler may edit.
WINPLAT_API BOOL WINAPI SetWindowPos(HWND h, HWND after, int x, int y, int cx, int cy, UINT flags) {
  WindowPtr w = Get(h);
  if (!w) return FALSE;
  WINDOWPOS pos{h, after, x, y, cx, cy, flags};
  // Ignored arguments are replaced by the current values, so the handler sees the real position
  // and size. They also make the comparisons below yield no change.
  if (flags & SWP_NOMOVE) pos.x = w->rect.left, pos.y = w->rect.top;
  if (flags & SWP_NOSIZE) pos.cx = w->rect.right - w->rect.left, pos.cy = w->rect.bottom - w->rect.top;
  if (!(flags & SWP_NOSENDCHANGING)) {
    Send(h, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!GetQuiet(h)) return FALSE;
  }
  // Judged by the values and not by the flags, so a position set by the handler takes effect even
  // when the caller passed SWP_NOMOVE.
  bool moved = pos.x != w->rect.left || pos.y != w->rect.top;
  bool sized = pos.cx != w->rect.right - w->rect.left || pos.cy != w->rect.bottom - w->rect.top;
  if (!moved) pos.flags |= SWP_NOMOVE;
  if (!sized) pos.flags |= SWP_NOSIZE;
  w->rect = RECT{pos.x, pos.y, pos.x + std::max(pos.cx, 0), pos.y + std::max(pos.cy, 0)};
  if (pos.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (pos.flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  // Only children have a stored z order, in their parent's list; for top-level windows this step
  // does nothing.
  if (!(pos.flags & SWP_NOZORDER) && w->parent) {
    if (WindowPtr p = GetQuiet(w->parent)) {
      auto& c = p->children;
      c.erase(std::remove(c.begin(), c.end(), h), c.end());
      if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        c.insert(c.begin(), h);
      } else if (after == HWND_BOTTOM) {
        c.push_back(h);
      } else {
        auto it = std::find(c.begin(), c.end(), after);
        // The window goes directly below the given sibling. With the list A, B, C, moving A after
        // B removes A and then inserts it behind B, giving B, A, C. An unknown sibling puts it at
        // the bottom.
        c.insert(it == c.end() ? c.end() : it + 1, h);
      }
    }
  }
  if (!(pos.flags & SWP_NOREDRAW) && (moved || sized || (pos.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)))) {
    if (pos.flags & SWP_SHOWWINDOW) {
      InvalidateWhole(*w, true);
      // Showing a window uncovers its whole tree, so each visible descendant is invalidated as
      // well. A hidden child is dropped together with everything below it.
      std::vector<HWND> stack = w->children;
      while (!stack.empty()) {
        WindowPtr c = GetQuiet(stack.back());
        stack.pop_back();
        if (!c || !(c->style & WS_VISIBLE)) continue;
        InvalidateWhole(*c, true);
        stack.insert(stack.end(), c->children.begin(), c->children.end());
      }
    } else if (sized) {
      InvalidateWhole(*w, true);
    }
    // The parent must repaint whatever the old rectangle covered. A pure move therefore
    // invalidates the parent but not the window itself.
    if (w->parent && (moved || sized || (pos.flags & SWP_HIDEWINDOW)))
      if (WindowPtr p = GetQuiet(w->parent)) InvalidateWhole(*p, true);
  }
  // Sent even when nothing changed; the SWP_NOMOVE and SWP_NOSIZE bits added above tell the
  // handler so. This function sends no WM_SIZE or WM_MOVE itself.
  Send(h, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  return TRUE;
}

WINPLAT_API BOOL WINAPI MoveWindow(HWND h, int x, int y, int cx, int cy, BOOL repaint) {
  return SetWindowPos(h, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

WINPLAT_API BOOL WINAPI GetWindowRect(HWND h, LPRECT r) {
  WindowPtr w = Get(h);
  if (!w || !r) return FALSE;
  *r = ScreenRectOf(*w);
  return TRUE;
}

WINPLAT_API BOOL WINAPI GetClientRect(HWND h, LPRECT r) {
  WindowPtr w = Get(h);
  if (!w || !r) return FALSE;
  *r = ClientRectOf(*w);
  return TRUE;
}

WINPLAT_API BOOL WINAPI ClientToScreen(HWND h, LPPOINT p) {
  WindowPtr w = Get(h);
  if (!w || !p) return FALSE;
  POINT o = ClientOrigin(*w);
  p->x += o.x;
  p->y += o.y;
  return TRUE;
}

WINPLAT_API BOOL WINAPI ScreenToClient(HWND h, LPPOINT p) {
  WindowPtr w = Get(h);
  if (!w || !p) return FALSE;
  POINT o = ClientOrigin(*w);
  p->x -= o.x;
  p->y -= o.y;
  return TRUE;
}

// A null window stands for the screen, whose origin is 0, 0. From a client origin of 110, 130 to
// one of 100, 100 the shift is 10, 30, so the point 5, 5 becomes 15, 35.
WINPLAT_API int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT count) {
  POINT a{0, 0}, b{0, 0};
  if (from) {
    WindowPtr w = Get(from);
    if (!w) return 0;
    a = ClientOrigin(*w);
  }
  if (to) {
    WindowPtr w = Get(to);
    if (!w) return 0;
    b = ClientOrigin(*w);
  }
  LONG dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; pts && i < count; ++i) {
    pts[i].x += dx;
    pts[i].y += dy;
  }
  // Two windows with the same origin give a shift of 0, which looks like failure. Clearing the
  // last error lets the caller tell the two apart.
  SetLastError(ERROR_SUCCESS);
  return MAKELONG(static_cast<WORD>(static_cast<SHORT>(dx)), static_cast<WORD>(static_cast<SHORT>(dy)));
}

namespace {
// The deepest visible window under a screen point, among `list` and their children.
HWND HitTree(const std::vector<HWND>& list, POINT pt) {
  // The list runs from top to bottom, so the first visible window that holds the point wins.
  // Children are tried only inside their parent's rectangle, so a part that sticks out is not hit.
  // Disabled windows are hit too.
  for (HWND h : list) {
    WindowPtr w = GetQuiet(h);
    if (!w || !(w->style & WS_VISIBLE)) continue;
    RECT r = ScreenRectOf(*w);
    if (!PtInRect(&r, pt)) continue;
    if (HWND deeper = HitTree(w->children, pt)) return deeper;
    return h;
  }
  return nullptr;
}
}  // namespace

WINPLAT_API HWND WINAPI WindowFromPoint(POINT pt) {
  // Only windows of the calling thread are considered. Each is put in front of the earlier ones,
  // so higher handle numbers are tested first.
  std::vector<HWND> tops;
  for (const WindowPtr& o : AllWindows())
    if (!o->parent && o->thread == std::this_thread::get_id()) tops.insert(tops.begin(), o->handle);
  // The active window lies above the others.
  if (HWND a = Thread().active) {
    tops.erase(std::remove(tops.begin(), tops.end(), a), tops.end());
    tops.insert(tops.begin(), a);
  }
  return HitTree(tops, pt);
}

// The point is in the parent's client coordinates, as are the children's rectangles, so nothing is
// converted. Hidden children count, and grandchildren are not searched. The parent itself is the
// answer between children, and null outside its client area.
WINPLAT_API HWND WINAPI ChildWindowFromPoint(HWND parent, POINT pt) {
  WindowPtr p = Get(parent);
  if (!p) return nullptr;
  RECT client = ClientRectOf(*p);
  if (!PtInRect(&client, pt)) return nullptr;
  for (HWND c : p->children) {
    WindowPtr w = GetQuiet(c);
    if (w && PtInRect(&w->rect, pt)) return c;
  }
  return parent;
}

// ---- Rectangles ----

WINPLAT_API BOOL WINAPI SetRect(LPRECT r, int l, int t, int rr, int b) {
  if (!r) return FALSE;
  *r = RECT{l, t, rr, b};
  return TRUE;
}
WINPLAT_API BOOL WINAPI SetRectEmpty(LPRECT r) { return SetRect(r, 0, 0, 0, 0); }
WINPLAT_API BOOL WINAPI CopyRect(LPRECT d, const RECT* s) {
  if (!d || !s) return FALSE;
  *d = *s;
  return TRUE;
}
// A null rectangle counts as empty, and so does one whose edges are reversed.
WINPLAT_API BOOL WINAPI IsRectEmpty(const RECT* r) { return !r || r->right <= r->left || r->bottom <= r->top; }
WINPLAT_API BOOL WINAPI PtInRect(const RECT* r, POINT p) {
  // Left and top belong to the rectangle, right and bottom do not. From 0 to 10, the point 9 is
  // inside and 10 is outside, so adjoining rectangles share no point.
  return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}
WINPLAT_API BOOL WINAPI OffsetRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  r->left += dx, r->right += dx, r->top += dy, r->bottom += dy;
  return TRUE;
}
WINPLAT_API BOOL WINAPI InflateRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  // Each side moves, so the width changes by twice dx. Inflating 10, 10, 20, 20 by 2 and 3 gives
  // 8, 7, 22, 23, and negative amounts shrink it.
  r->left -= dx, r->right += dx, r->top -= dy, r->bottom += dy;
  return TRUE;
}
WINPLAT_API BOOL WINAPI IntersectRect(LPRECT d, const RECT* a, const RECT* b) {
  if (!d || !a || !b) return FALSE;
  // Built in a local first, so the target may be one of the sources. 0, 0, 10, 10 and 5, 5, 20, 20
  // give 5, 5, 10, 10. Rectangles that merely touch give an empty result, stored as zeros with
  // FALSE.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    *d = RECT{};
    return FALSE;
  }
  *d = r;
  return TRUE;
}
WINPLAT_API BOOL WINAPI UnionRect(LPRECT d, const RECT* a, const RECT* b) {
  if (!d || !a || !b) return FALSE;
  // An empty rectangle adds nothing. Without these cases its coordinates would stretch the result:
  // zeros joined with 5, 5, 9, 9 would reach back to 0, 0.
  if (IsRectEmpty(a)) {
    *d = IsRectEmpty(b) ? RECT{} : *b;
  } else if (IsRectEmpty(b)) {
    *d = *a;
  } else {
    *d = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
              std::max(a->bottom, b->bottom)};
  }
  return !IsRectEmpty(d);
}
WINPLAT_API BOOL WINAPI EqualRect(const RECT* a, const RECT* b) {
  // Compares coordinates only, so two empty rectangles with different edges are not equal. A null
  // argument gives FALSE.
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
