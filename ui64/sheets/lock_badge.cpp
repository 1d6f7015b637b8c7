// The lock badge: the small picture beside a restricted or locked control. The pointer over it
// shows the hand; a click explains why the control cannot be changed.
#include "base/ui_work_area.h"
#include "core/build_switches.h"
#include "core/driver_context.h"
#include "sheets/bitmap_paint.h"
#include "sheets/control_access.h"
#include "sheets/control_subclass.h"
#include "sheets/illustration.h"
#include "sheets/page_records.h"
#include "sheets/ui_rules.h"
#include "store/display_texts.h"
#include "store/paths.h"

namespace {

// Swaps its own window procedure into a badge window and answers the badge's painting, pointer,
// mouse and key messages there. With each message the control record is read from the badge's user
// data and the context from the parent dialog's DWLP_USER, so both must be set before the badge is
// used. The hand, the pressed hand and the cursor to put back live in the context's
// PageEngineState and are shared by the hit test, the mouse messages and ShowReason. What is not
// answered here goes on to the saved class procedure.
constexpr DWORD kBadgePicture = 7006;
constexpr DWORD kMessageChars = 1025;

// The class procedure of "STATIC", saved whenever a badge is subclassed, and the badge that last
// received the focus (its focus rectangle is drawn once).
WNDPROC g_staticProc = nullptr;
HWND g_focusedBadge = nullptr;

// DefWindowProcW stands in as long as no badge has been subclassed, because CallWindowProcW needs
// a procedure to call.
LRESULT PassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_staticProc == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return CallWindowProcW(g_staticProc, window, message, wParam, lParam);
}

DriverContext* ContextOf(HWND window) {
  HWND parent = GetParent(window);
  return parent != nullptr ? reinterpret_cast<DriverContext*>(GetWindowLongPtrW(parent, DWLP_USER)) : nullptr;
}

// Null without a work area, so each use of the cursors tests the engine first.
PageEngineState* EngineOf(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr ? &BaseGetWorkArea(work)->pageEngine : nullptr;
}

void Paint(HWND window, DriverContext* context, ControlRecord* control) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  PageRecord* page = ShtFindPageByWindow(context, GetParent(window));
  if (dc != nullptr && page != nullptr && control != nullptr) {
    ShtPictureHost host{GetParent(window), window, page->runtime[kPageRuntimeModal] != 0 ? TRUE : FALSE};
    // The DC is lent to the drawing code for this one picture and taken back before EndPaint,
    // after which it is no longer valid.
    ShtSetPaintDC(context, dc);
    ShtDrawLayeredPicture(context, &host, window, nullptr, kBadgePicture, 0, FALSE);
    ShtSetPaintDC(context, nullptr);
    // DrawFocusRect works by XOR, so a second call over the same pixels would remove the
    // rectangle; clearing the mark limits it to one drawing per WM_SETFOCUS.
    if (window == g_focusedBadge && GetFocus() == window) {
      RECT client{};
      GetClientRect(window, &client);
      DrawFocusRect(dc, &client);
      g_focusedBadge = nullptr;
    }
  }
  // Runs even when nothing was drawn, because BeginPaint must be paired with it.
  EndPaint(window, &paint);
}

void ShowReason(HWND window, DriverContext* context, ControlRecord* control) {
  PageEngineState* engine = EngineOf(context);
  // The null test matters because GetCursor also returns null when there is no cursor, which would
  // equal a pressed cursor that failed to load.
  if (engine != nullptr && GetCursor() == engine->pressedCursor && engine->pressedCursor != nullptr)
    SetCursor(engine->handCursor);
  if (context == nullptr || control == nullptr) return;
  // The lock text needs the lock feature as well as a lock: a control with the lock-badge flag
  // shows its restriction text when the feature is not available.
  const bool locked = CfgIsFeatureKindAvailable(context, kFeatureLocks, 0) &&
                      ((control->runtimeFlags & kControlRuntimeLockBadge) != 0 || ShtIsControlLocked(context, control));
  const WORD id = locked ? control->lockMessageId : control->restrictionMessageId;
  WCHAR text[kMessageChars] = {};
  if (id != 0) StoLoadResourceString(context, id, text, kMessageChars, TRUE);
  const WCHAR* caption = StoGetSettingsSectionCached(context);
  MessageBoxW(control->window != nullptr ? control->window : window, text, caption, MB_ICONINFORMATION);
}

}  // namespace

void ShtSubclassLockBadge(HWND badge) {
  if (badge == nullptr) return;
  const LONG_PTR previous = SetWindowLongPtrW(badge, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ShtLockBadgeProc));
  // Subclassing a badge twice returns this procedure as the previous one; saving it would make
  // PassOn call itself without end.
  if (previous != 0 && reinterpret_cast<WNDPROC>(previous) != ShtLockBadgeProc)
    g_staticProc = reinterpret_cast<WNDPROC>(previous);
}

LRESULT CALLBACK ShtLockBadgeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* control = reinterpret_cast<ControlRecord*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  DriverContext* context = ContextOf(window);
  PageEngineState* engine = EngineOf(context);
  switch (message) {
    case WM_NCPAINT:
      return 0;
    case WM_SETFOCUS:
      g_focusedBadge = window;
      break;
    case WM_KILLFOCUS: {
      HWND parent = GetParent(window);
      RECT under{};
      GetWindowRect(window, &under);
      // The rectangle comes in screen coordinates, while InvalidateRect needs the parent's client
      // coordinates.
      MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&under), 2);
      InvalidateRect(parent, &under, TRUE);
      break;
    }
    case WM_PAINT:
      Paint(window, context, control);
      return 0;
    // Answering HTCLIENT makes the badge receive mouse messages, since a plain static control
    // reports itself as transparent to the pointer. The coordinates are signed because monitors
    // left of or above the primary one give negative values.
    case WM_NCHITTEST: {
      POINT at{SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam))};
      ScreenToClient(window, &at);
      RECT client{};
      GetClientRect(window, &client);
      if (!PtInRect(&client, at)) break;
      if (engine != nullptr && engine->handCursor != nullptr) {
        HCURSOR current = GetCursor();
        // A cursor is saved only on entry; saving while a hand is shown would later restore the
        // hand itself.
        if (current != engine->handCursor && current != engine->pressedCursor) {
          engine->savedCursor = current;
          SetCursor(engine->handCursor);
        }
      }
      // With the capture, WM_MOUSEMOVE still arrives once the pointer has left the badge, and that
      // is how the leaving is noticed.
      SetCapture(window);
      return HTCLIENT;
    }
    case WM_MOUSEMOVE: {
      const LONG x = SHORT(LOWORD(lParam)), y = SHORT(HIWORD(lParam));
      RECT client{};
      GetClientRect(window, &client);
      if (x >= 0 && y >= 0 && x <= client.right && y <= client.bottom) return 1;
      if (GetCapture() == window) ReleaseCapture();
      if (engine != nullptr && engine->savedCursor != nullptr) {
        SetCursor(engine->savedCursor);
        engine->savedCursor = nullptr;
      }
      break;
    }
    case WM_SETCURSOR:
      // The hand stays while it is shown; the class would put its own cursor back.
      if (engine != nullptr && engine->handCursor != nullptr &&
          (GetCursor() == engine->handCursor || GetCursor() == engine->pressedCursor))
        return TRUE;
      break;
    case WM_LBUTTONDOWN:
      if (engine != nullptr && engine->handCursor != nullptr && GetCursor() == engine->handCursor)
        SetCursor(engine->pressedCursor);
      break;
    case WM_LBUTTONUP:
      ShowReason(window, context, control);
      break;
    case WM_KEYUP:
      if (wParam == VK_SPACE) ShowReason(window, context, control);
      break;
    default:
      break;
  }
  return PassOn(window, message, wParam, lParam);
}
