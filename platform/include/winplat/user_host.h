// The window manager's controls for tests and host programs: scripted input that produces the
// messages real input produces, the virtual clock of timers, the idle hook, the log of windows and
// delivered messages, and the switches of the machine's user-interface facts.
#pragma once

#ifndef WINPLAT_HOST_SIDE
#error "winplat/user_host.h holds the stand-in's own input controls for host programs and tests; driver code must not include it"
#endif

#include "winplat/types.h"
#include "winplat/user.h"

// ---- Idle points ----
// Called where the UI thread waits (GetMessageW, a modal loop) with nothing queued, nothing to
// paint and no due timer. The hook gives input with the actions below and answers TRUE, or answers
// FALSE when it has nothing left; then the clock moves to the next timer (at most 1000 times in a
// row without input, so that a periodic timer cannot keep a wait alive), held buttons and capture
// are released, open modal dialogs are cancelled from the innermost out (IDCANCEL, then EndDialog),
// and at last a GetMessageW loop receives WM_QUIT. Each step is logged. NULL removes the hook.
typedef BOOL (*WINPLAT_IDLE_HOOK)(void* context);
WINPLAT_API void WinplatSetIdleHook(WINPLAT_IDLE_HOOK hook, void* context);

// ---- Virtual time ----
// Moves the clock of GetTickCount and SetTimer on; due timers fire when the thread next looks
// for messages.
WINPLAT_API void WinplatUserAdvanceClock(DWORD ms);

// ---- Input ----
// Each action queues what the hardware would produce; called outside a message loop (not from
// the idle hook) it also delivers the queued input the way a dialog's loop would. Points are in
// the target's client coordinates; a NULL point means the centre of the window.
WINPLAT_API BOOL WinplatMouseMove(HWND hwnd, const POINT* pt);
WINPLAT_API BOOL WinplatClick(HWND hwnd, const POINT* pt);
WINPLAT_API BOOL WinplatDoubleClick(HWND hwnd, const POINT* pt);
WINPLAT_API BOOL WinplatRightClick(HWND hwnd, const POINT* pt);
WINPLAT_API BOOL WinplatRightDoubleClick(HWND hwnd, const POINT* pt);
// Presses (down TRUE) or releases the left button without the other half of the click.
WINPLAT_API BOOL WinplatMouseButton(HWND hwnd, const POINT* pt, BOOL down);
// Left button down at `from`, moves to `to` (client coordinates of hwnd), button up.
WINPLAT_API BOOL WinplatDrag(HWND hwnd, POINT from, POINT to);
// Key down and up of a virtual key, with the character TranslateMessage makes of it.
WINPLAT_API BOOL WinplatPressKey(HWND hwnd, UINT vk);
WINPLAT_API BOOL WinplatKeyDown(HWND hwnd, UINT vk);
WINPLAT_API BOOL WinplatKeyUp(HWND hwnd, UINT vk);
// Types text into the focus window (hwnd NULL) or gives hwnd the focus first.
WINPLAT_API BOOL WinplatTypeText(HWND hwnd, LPCWSTR text);
// Selects an item as a user would: a click on a list-box item, the drop-down and a pick in a combo
// box, a click on a tab or a tree item. By index, or by text (case-insensitive exact match) when
// text is not NULL.
WINPLAT_API BOOL WinplatSelectItem(HWND hwnd, int index, LPCWSTR text);
// Opens a combo box's list as a click on its drop button does and leaves it down, drawn, so that
// its items can be hovered or picked (WinplatSelectItem picks from the open list). FALSE for a
// window that is not a combo box with a list.
WINPLAT_API BOOL WinplatDropList(HWND hwnd);
// A user's scroll action on a scroll bar, trackbar or up-down control (SB_LINEDOWN, SB_PAGEUP,
// SB_THUMBPOSITION with pos ...).
WINPLAT_API BOOL WinplatScroll(HWND hwnd, int action, int pos);
// What a control shows, which is not always its text: a password edit shows its character, a
// combo box the text of its field. Copies at most max - 1 characters and a NUL; answers the count.
WINPLAT_API int WinplatGetShownText(HWND hwnd, LPWSTR buffer, int max);
// Entry `index` of a list box or combo box as a user reads it, which is the text a scripted select
// matches: its string, or for an owner-drawn list (or one without strings) the text its owner
// draws. Copies as WinplatGetShownText; -1 past the last entry or for a window without entries.
WINPLAT_API int WinplatGetListEntryText(HWND hwnd, int index, LPWSTR buffer, int max);
// The pictures entry `index` of an owner-drawn list shows (a check box's, say): the bitmap
// resources its owner loads by number while drawing it, in order, up to `max` into `ids` (may be
// null). Answers how many were drawn (0 for a list that draws no pictures), -1 as above.
WINPLAT_API int WinplatGetListEntryPictures(HWND hwnd, int index, DWORD* ids, int max);
// Delivers input queued by earlier actions (for code that drives actions from its own loop).
WINPLAT_API void WinplatPumpInput(void);

// ---- Log of created windows and delivered messages ----
#define WINPLAT_LOG_CREATE 1
#define WINPLAT_LOG_DESTROY 2
#define WINPLAT_LOG_SEND 3
#define WINPLAT_LOG_DISPATCH 4
#define WINPLAT_LOG_NOTE 5
typedef struct WINPLAT_USER_LOG_ENTRY {
  DWORD kind;  // WINPLAT_LOG_*
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  WCHAR className[40];
  char note[120];  // WINPLAT_LOG_NOTE: what happened (a refused call, a beep, a cancelled dialog)
} WINPLAT_USER_LOG_ENTRY;
// Copies the entries of the given kind (0: all), window (NULL: all) and message range (0, 0:
// all) into out (up to max) and answers how many matched.
WINPLAT_API DWORD WinplatUserLogRead(DWORD kind, HWND hwnd, UINT msgMin, UINT msgMax, WINPLAT_USER_LOG_ENTRY* out,
                                     DWORD max);
WINPLAT_API void WinplatUserLogClear(void);

// ---- Machine facts ----
WINPLAT_API void WinplatSetSystemMetric(int index, int value);
WINPLAT_API void WinplatSetSysColor(int index, COLORREF color);
// Makes OpenClipboard fail (TRUE) or work again.
WINPLAT_API void WinplatSetClipboardLocked(BOOL locked);
// Puts text on the clipboard (CF_UNICODETEXT) as another program copying it would; FALSE while
// the clipboard is open or locked.
WINPLAT_API BOOL WinplatSetClipboardText(LPCWSTR text);
// The version comctl32's DllGetVersion answers (default 6.0).
WINPLAT_API void WinplatSetCommonControlsVersion(DWORD major, DWORD minor);
// Installs (TRUE) or removes the test theme module "uxtheme.dll": OpenThemeData, CloseThemeData,
// IsThemeActive, DrawThemeBackground and SetWindowTheme, which records its calls. Without it
// LoadLibrary("uxtheme.dll") fails, as on a machine without visual styles.
WINPLAT_API BOOL WinplatInstallTestTheme(BOOL install);
// Number of SetWindowTheme calls the test theme module has seen, and the last window.
WINPLAT_API DWORD WinplatThemeCalls(HWND* lastWindow);
// Destroys every window of the calling thread and clears its queue, timers, focus, capture, key
// state and idle hook: a clean desk between tests.
WINPLAT_API void WinplatUserReset(void);
