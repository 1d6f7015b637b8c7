// comctl32 as a system module of the stand-in (InitCommonControlsEx, DllGetVersion), the scripted
// input of the common controls, and the test theme module "uxtheme.dll", which is absent unless a
// test installs it.
#include <map>
#include <mutex>

#include "core.h"
#include "user/user_internal.h"
#include "winplat/gdi.h"
#include "winplat/host.h"
#include "winplat/user_host.h"
#include "commctrl.h"

namespace wp::user {

bool TrackbarPoint(HWND h, LONG pos, bool current, POINT* pt);
bool TabItemRect(HWND h, int index, LPCWSTR text, RECT* rc);
bool TreeItemRect(HWND h, int index, LPCWSTR text, RECT* rc);
bool ListViewItemRect(HWND h, int index, LPCWSTR text, RECT* rc);

// Scripted input of the common controls: picks by a click on the item, scrolls by the keys a user
// would press (or a drag of a trackbar's thumb, a click on an up-down arrow).
bool CommonControlInput(HWND h, CtlKind kind, int action, int pos, int index, LPCWSTR text) {
  RECT rc;
  switch (kind) {
    case CtlKind::Tab:
    case CtlKind::Tree:
    case CtlKind::ListView: {
      bool found = kind == CtlKind::Tab    ? TabItemRect(h, index, text, &rc)
                   : kind == CtlKind::Tree ? TreeItemRect(h, index, text, &rc)
                                           : ListViewItemRect(h, index, text, &rc);
      if (!found) return false;
      POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
      // A header past the control's edge cannot be clicked: the pick fails rather than landing
      // on whatever lies there.
      RECT client;
      if (kind == CtlKind::Tab && (!GetClientRect(h, &client) || !PtInRect(&client, pt))) return false;
      return WinplatClick(h, &pt) != FALSE;
    }
    case CtlKind::Trackbar: {
      if (action == SB_THUMBPOSITION || action == SB_THUMBTRACK) {
        POINT from, to;
        if (!TrackbarPoint(h, 0, true, &from) || !TrackbarPoint(h, pos, false, &to)) return false;
        return WinplatDrag(h, from, to) != FALSE;
      }
      bool vertical = (GetWindowLongPtrW(h, GWL_STYLE) & TBS_VERT) != 0;
      UINT vk;
      switch (action) {
        case SB_LINEUP: vk = vertical ? VK_UP : VK_LEFT; break;
        case SB_LINEDOWN: vk = vertical ? VK_DOWN : VK_RIGHT; break;
        case SB_PAGEUP: vk = VK_PRIOR; break;
        case SB_PAGEDOWN: vk = VK_NEXT; break;
        case SB_TOP: vk = VK_HOME; break;
        case SB_BOTTOM: vk = VK_END; break;
        default: return false;
      }
      return WinplatPressKey(h, vk) != FALSE;
    }
    case CtlKind::UpDown: {
      if (action != SB_LINEUP && action != SB_LINEDOWN) return false;
      GetClientRect(h, &rc);
      bool horizontal = (GetWindowLongPtrW(h, GWL_STYLE) & UDS_HORZ) != 0;
      bool up = action == SB_LINEUP;
      POINT pt = horizontal ? POINT{up ? rc.right * 3 / 4 : rc.right / 4, rc.bottom / 2}
                            : POINT{rc.right / 2, up ? rc.bottom / 4 : rc.bottom * 3 / 4};
      return WinplatClick(h, &pt) != FALSE;
    }
    default:
      return false;
  }
}

}  // namespace wp::user

using namespace wp::user;

namespace {

struct Comctl {
  std::mutex lock;
  DWORD major = 6, minor = 0;
};
Comctl& C() {
  static auto* c = new Comctl();
  return *c;
}

constexpr HRESULT kOk = 0;
constexpr HRESULT kInvalidArg = static_cast<HRESULT>(0x80070057);

// ---- The test theme module ----
typedef HANDLE HTHEME;
struct ThemeLog {
  std::mutex lock;
  DWORD setThemeCalls = 0;
  HWND lastWindow = nullptr;
  uintptr_t nextTheme = 0x7A000;
  std::map<HTHEME, std::u16string> open;
};
ThemeLog& TL() {
  static auto* t = new ThemeLog();
  return *t;
}

HTHEME WINAPI TestOpenThemeData(HWND, LPCWSTR classList) {
  if (!classList || !*classList) return nullptr;
  std::lock_guard<std::mutex> g(TL().lock);
  TL().nextTheme += 8;
  auto h = reinterpret_cast<HTHEME>(TL().nextTheme);
  TL().open[h] = std::u16string(wp::WView(classList));
  return h;
}

HRESULT WINAPI TestCloseThemeData(HTHEME h) {
  std::lock_guard<std::mutex> g(TL().lock);
  return TL().open.erase(h) ? kOk : kInvalidArg;
}

BOOL WINAPI TestIsThemeActive(void) { return TRUE; }

// The test theme's face: a pattern of our own (a pale fill, a diagonal hatch and a dark frame),
// so that a themed part shows in a saved image and cannot be mistaken for a plain face.
constexpr COLORREF kThemeFill = RGB(0xD8, 0xE4, 0xF0), kThemeHatch = RGB(0x50, 0x78, 0xA0),
                   kThemeFrame = RGB(0x30, 0x50, 0x80);

HRESULT WINAPI TestDrawThemeBackground(HTHEME h, HDC dc, int, int, const RECT* rc, const RECT* clip) {
  {
    std::lock_guard<std::mutex> g(TL().lock);
    if (!TL().open.count(h) || !dc || !rc) return kInvalidArg;
  }
  RECT r = *rc;
  if (clip && !IntersectRect(&r, rc, clip)) return kOk;
  // A hatch fills its gaps with the background colour: the fill.
  HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, kThemeHatch), frame = CreateSolidBrush(kThemeFrame);
  const COLORREF oldBack = SetBkColor(dc, kThemeFill);
  const int oldMode = SetBkMode(dc, OPAQUE);
  FillRect(dc, &r, hatch);
  SetBkMode(dc, oldMode);
  SetBkColor(dc, oldBack);
  FrameRect(dc, rc, frame);
  DeleteObject(hatch);
  DeleteObject(frame);
  return kOk;
}

HRESULT WINAPI TestSetWindowTheme(HWND h, LPCWSTR, LPCWSTR) {
  std::lock_guard<std::mutex> g(TL().lock);
  ++TL().setThemeCalls;
  TL().lastWindow = h;
  return IsWindow(h) ? kOk : kInvalidArg;
}

template <class F>
FARPROC Proc(F f) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(f));
}

}  // namespace

WINPLAT_API BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* icc) {
  if (!icc || icc->dwSize != sizeof(INITCOMMONCONTROLSEX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  RegisterCommonClasses();
  return TRUE;
}

WINPLAT_API void WINAPI InitCommonControls(void) { RegisterCommonClasses(); }

WINPLAT_API HRESULT WINAPI DllGetVersion(DLLVERSIONINFO* info) {
  if (!info || info->cbSize < sizeof(DLLVERSIONINFO)) return kInvalidArg;
  std::lock_guard<std::mutex> g(C().lock);
  info->dwMajorVersion = C().major;
  info->dwMinorVersion = C().minor;
  info->dwBuildNumber = 0;
  info->dwPlatformID = DLLVER_PLATFORM_NT;
  return kOk;
}

WINPLAT_API void WinplatSetCommonControlsVersion(DWORD major, DWORD minor) {
  std::lock_guard<std::mutex> g(C().lock);
  C().major = major;
  C().minor = minor;
}

WINPLAT_API BOOL WinplatInstallTestTheme(BOOL install) {
  if (!install) return WinplatUnregisterFakeModule(u"uxtheme.dll");
  const WinplatFakeExport exports[] = {
      {"OpenThemeData", Proc(TestOpenThemeData)},
      {"CloseThemeData", Proc(TestCloseThemeData)},
      {"IsThemeActive", Proc(TestIsThemeActive)},
      {"DrawThemeBackground", Proc(TestDrawThemeBackground)},
      {"SetWindowTheme", Proc(TestSetWindowTheme)},
  };
  {
    std::lock_guard<std::mutex> g(TL().lock);
    TL().setThemeCalls = 0;
    TL().lastWindow = nullptr;
  }
  return WinplatRegisterFakeModule(u"uxtheme.dll", exports, sizeof exports / sizeof exports[0]);
}

WINPLAT_API DWORD WinplatThemeCalls(HWND* lastWindow) {
  std::lock_guard<std::mutex> g(TL().lock);
  if (lastWindow) *lastWindow = TL().lastWindow;
  return TL().setThemeCalls;
}
