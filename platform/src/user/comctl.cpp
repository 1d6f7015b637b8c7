// Placeholder of the common controls until they are built.
#include "user/user_internal.h"
namespace wp::user {
// Keeps no state and draws nothing: each of the five procedures hands its message on to
// DefWindowProcW and returns that answer, so windows of these classes behave as plain default
// windows.
LRESULT CALLBACK TrackbarProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }
LRESULT CALLBACK UpDownProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }
LRESULT CALLBACK TabProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }
LRESULT CALLBACK TreeProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }
LRESULT CALLBACK ListViewProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }
// Ignores its arguments and answers false whatever the kind.
bool CommonControlInput(HWND, CtlKind, int, int, int, LPCWSTR) { return false; }
}  // namespace wp::user
