// Subclass procedures and hover tip (minimal versions: see the header).
#include "sheets/control_subclass.h"

namespace {

// The window's user data must be zero or point to a ControlRecord that outlives its messages.
LRESULT PassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto* control = reinterpret_cast<const ControlRecord*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (control == nullptr || control->previousProc == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  // A saved procedure can be a special handle instead of a callable address, which only
  // CallWindowProcW resolves.
  return CallWindowProcW(reinterpret_cast<WNDPROC>(control->previousProc), window, message, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK UiControlSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return PassOn(window, message, wParam, lParam);
}

void UiUpdateControlTip(DriverContext*, PageRecord*, WPARAM) {}
void UiSetHoverTip(DriverContext*, PageRecord*, ControlRecord*) {}
// The two tip functions above store nothing, so no control ever owns a tip.
ControlRecord* UiGetHoverTipControl(DriverContext*) { return nullptr; }
