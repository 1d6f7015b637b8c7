// Host workaround: class procedures put back on a page's children.
#include "sheets/host_workaround.h"

namespace {

// Top-level window classes of the hosts whose own hooks break on subclassed dialog controls.
constexpr const WCHAR* kAffectedHostClasses[] = {u"CorelDRAW 8.0", u"CorelDRAW 9.0"};
constexpr int kClassNameChars = 48;

bool AffectedHostRuns() {
  for (const WCHAR* name : kAffectedHostClasses)
    if (FindWindowW(name, nullptr) != nullptr) return true;
  return false;
}

}  // namespace

void ShtRestoreChildClassProcs(ContextWorkArea* /*work*/, HWND parent) {
  if (parent == nullptr || !AffectedHostRuns()) return;
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    WCHAR name[kClassNameChars] = {};
    if (GetClassNameW(child, name, kClassNameChars) == 0) continue;
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    if (!GetClassInfoExW(nullptr, name, &info) || info.lpfnWndProc == nullptr) continue;
    SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(info.lpfnWndProc));
  }
}
