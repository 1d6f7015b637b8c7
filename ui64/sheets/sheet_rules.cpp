// Rules and environment tests of the sheets (minimal versions: see the header).
#include "sheets/sheet_rules.h"

#include "model/model_eval.h"

namespace {

// The extended version record; false when it cannot be read.
bool ReadVersion(OSVERSIONINFOEXW* version) {
  *version = {};
  version->dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXW);
  return GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(version)) != FALSE;
}

bool IsWindows2000(const OSVERSIONINFOEXW& version) {
  return version.dwMajorVersion == 5 && version.dwMinorVersion == 0;
}

}  // namespace

DWORD UiIsControlDisabledByRules(DriverContext* context, const DescriptionItemNode* node, DWORD /*itemId*/) {
  if (node == nullptr) return 0;
  return MdlIsValueDisabled(node, 0, context) != 0 ? 1 : 0;
}

BOOL UiIsWindows2000BeforeSp4() {
  OSVERSIONINFOEXW version;
  return ReadVersion(&version) && IsWindows2000(version) && version.wServicePackMajor < 4 ? TRUE : FALSE;
}

BOOL UiIsWindows2000Sp4() {
  OSVERSIONINFOEXW version;
  return ReadVersion(&version) && IsWindows2000(version) && version.wServicePackMajor == 4 ? TRUE : FALSE;
}
