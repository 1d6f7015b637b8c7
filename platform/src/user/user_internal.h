// Internals of the headless window manager shared by its files: window and class records, the
// per-thread queue and input state, and the hooks each control kind plugs into.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "winplat/user.h"
#include "winplat/user_host.h"

namespace wp::user {

enum class CtlKind : uint8_t {
  None,
  Button,
  Edit,
  Static,
  ListBox,
  ComboBox,
  ComboLBox,
  ScrollBar,
  Dialog,
  Trackbar,
  UpDown,
  Tab,
  Tree,
  ListView,
};

struct ClassRec {
  std::u16string name;
  ATOM atom = 0;
  WNDPROC proc = nullptr;
  UINT style = 0;
  int clsExtra = 0;
  int wndExtra = 0;
  HINSTANCE inst = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  bool system = false;
  CtlKind kind = CtlKind::None;
  std::vector<BYTE> extra;
};

// Per-kind state of a control; each control file derives its own.
struct ControlState {
  virtual ~ControlState() = default;
};

struct ScrollState {
  int min = 0, max = 100;
  UINT page = 0;
  int pos = 0, trackPos = 0;
  UINT disabledArrows = 0;
};

struct Window {
  HWND handle = nullptr;
  ClassRec* cls = nullptr;
  HINSTANCE inst = nullptr;
  UINT_PTR id = 0;
  HWND parent = nullptr;
  HWND owner = nullptr;
  std::vector<HWND> children;  // z order, top first
  std::thread::id thread;
  DWORD threadId = 0;  // GetCurrentThreadId of the creating thread, whose queue takes its posts
  std::u16string text;
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{};  // window rectangle, in the parent's client coordinates (screen for top level)
  HFONT font = nullptr;
  LONG_PTR userData = 0;
  std::vector<BYTE> extra;
  WNDPROC proc = nullptr;
  bool destroying = false;
  bool redraw = true;
  // Dialog state.
  bool isDialog = false;
  LONG_PTR msgResult = 0;
  DLGPROC dlgProc = nullptr;
  LONG_PTR dlgUser = 0;
  HWND dlgFocus = nullptr;  // control to give the focus back to
  bool dlgEnded = false;
  INT_PTR dlgResult = 0;
  int dlgBaseX = 8, dlgBaseY = 16;
  UINT defId = IDOK;
  HWND modalOwner = nullptr;  // owner a modal loop disabled, enabled again by EndDialog
  // Painting. A top-level window keeps the bitmap its tree paints into.
  HBITMAP surface = nullptr;
  SIZE surfaceSize{0, 0};
  bool hasUpdate = false;
  bool eraseNeeded = false;
  RECT update{};
  // Scroll bars of a window (WS_HSCROLL / WS_VSCROLL).
  ScrollState hscroll, vscroll;
  std::unique_ptr<ControlState> ctl;
};
using WindowPtr = std::shared_ptr<Window>;

// ---- Window table (windows.cpp) ----
// The live window of a handle; null (with ERROR_INVALID_WINDOW_HANDLE) when stale or forged.
WindowPtr Get(HWND h);
WindowPtr GetQuiet(HWND h);
ClassRec* FindClass(std::u16string_view nameOrAtom, HINSTANCE inst);
ClassRec* FindClassAtom(ATOM atom);
std::vector<WindowPtr> AllWindows();
RECT ClientRectOf(const Window& w);           // client area in its own coordinates
POINT ClientOrigin(const Window& w);          // client origin in screen coordinates
RECT ScreenRectOf(const Window& w);           // window rectangle in screen coordinates
bool IsVisibleChain(const Window& w);
std::u16string ClassName(const Window& w);
// Registers the system classes on first use (idempotent).
void EnsureSystemClasses();
// The common control classes become available with InitCommonControlsEx (or comctl32 loading).
void RegisterCommonClasses();

// ---- Messages (messages.cpp) ----
LRESULT Send(HWND h, UINT msg, WPARAM wp, LPARAM lp);
// WM_COMMAND to the parent with the control id and a notification code.
void NotifyParent(const Window& w, WORD code);
// WM_NOTIFY to the parent; returns the parent's answer.
LRESULT NotifyParentHdr(const Window& w, NMHDR* hdr, UINT code);
// WM_CTLCOLOR* to the parent, or the default brush.
HBRUSH CtlColor(const Window& w, UINT msg);
void Log(const char* kind, HWND h, UINT msg, WPARAM wp, LPARAM lp);
void LogText(const std::string& line);
void InvalidateWhole(Window& w, bool erase);
void DropWindowState(HWND h);  // focus, capture, timers and queue entries of a destroyed window
HDC PaintDC();

// Per-thread input state.
struct ThreadState {
  std::deque<MSG> posted;
  std::deque<MSG> input;
  bool quitPosted = false;
  int quitCode = 0;
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  int sendDepth = 0;
  int modalDepth = 0;
  int idleDepth = 0;   // > 0 while the idle hook runs
  MSG current{};       // the message GetMessage/PeekMessage last answered
  std::vector<HWND> modals;  // open modal dialogs, innermost last
};
ThreadState& Thread();
BYTE* KeyStates();          // 256 entries: 0x80 down, 0x01 toggled (process-wide, as scripted)
POINT& CursorPos();
void EnsureVirtualClock();
DWORD Now();
// Waits for the next message of the calling thread at an idle point; false on WM_QUIT.
bool WaitForMessage(MSG* msg, HWND filter, UINT min, UINT max);
// The scripted user's idle hook, asked before the host's own (WinplatSetIdleHook); NULL removes it.
void SetScriptIdleHook(WINPLAT_IDLE_HOOK hook, void* context);
// Takes the next queued message (posted, input, quit, paint, due timer) without an idle point and
// without moving the clock: the loops of message boxes and menus, which answer idle points
// themselves.
bool TakeQueuedMessage(MSG* msg);
// One step of exhaustion handling when nothing is queued and the idle hook has no input; false
// when nothing could be done (the caller then quits).
bool ExhaustStep();
// Delivers queued input the way a default loop would (dialog keys through IsDialogMessageW).
void PumpInput();

// ---- Controls ----
LRESULT CALLBACK ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ComboBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ComboListProc(HWND, UINT, WPARAM, LPARAM);  // a combo box's dropped list
LRESULT CALLBACK ScrollBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK DialogClassProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TrackbarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK UpDownProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TabProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TreeProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ListViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK PopupMenuProc(HWND, UINT, WPARAM, LPARAM);  // the window of a shown pop-up menu
// Shared by the controls: WM_SETFONT/WM_GETFONT and the text messages.
bool CommonControlMessage(Window& w, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
// Validates the window's update region, asking the parent for its colours first (WM_CTLCOLOR*,
// none when 0), as a control that draws nothing of its own yet.
void PlainPaint(Window& w, UINT ctlColorMsg);
// Text copy with the documented count rule: at most max - 1 characters and a NUL; answers the
// characters copied.
int CopyOut(std::u16string_view text, LPWSTR buffer, int max);
// Auto radio buttons: clears the other auto radio buttons of the group of `button`.
void ClearRadioGroup(HWND button);
// Scroll state helpers shared by the scroll-bar control and window scroll bars.
int ClampScrollPos(const ScrollState& s, int pos);
// Dialog helpers.
bool IsDialogWindow(const Window& w);
// A dialog made a child of `parent` from template bytes (at most `size`), hidden, as property-sheet
// pages are made.
HWND CreateChildDialog(HINSTANCE inst, const BYTE* data, size_t size, HWND parent, DLGPROC proc, LPARAM param);

}  // namespace wp::user

namespace wp::user {
LONG MulDivish(LONG a, LONG b, LONG c);
int ApplyScrollInfo(ScrollState& s, const SCROLLINFO& si);
void FillScrollInfo(const ScrollState& s, SCROLLINFO* si);
// A point on a part of a scroll-bar control (SB_LINEUP ...; SB_THUMBPOSITION at `pos`, or the
// thumb's centre when pos is INT32_MIN), in its client coordinates.
bool ScrollBarPoint(HWND h, int action, int pos, POINT* pt);
std::u16string EditShownText(Window& w);
std::u16string ComboShownText(Window& w);
// Entry `index` of a list box or combo box as a user reads it: its string, or the text its owner
// draws for it in a list without strings. False for another control or no such entry.
bool ListEntryShownText(HWND h, int index, std::u16string* text, std::vector<DWORD>* pictures = nullptr);
}  // namespace wp::user
