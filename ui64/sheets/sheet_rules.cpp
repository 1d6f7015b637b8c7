// Rules and environment tests of the sheets (minimal versions: see the header).
#include "sheets/sheet_rules.h"

#include <string_view>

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

BOOL UiIsExplorerProcess() {
  WCHAR path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return FALSE;
  const std::u16string_view image(path, length);
  const size_t slash = image.find_last_of(u"\\/");
  const WCHAR* name = slash == std::u16string_view::npos ? path : path + slash + 1;
  return lstrcmpiW(name, u"explorer.exe") == 0 ? TRUE : FALSE;
}

DWORD UiGetAuthenticationTextMask(DriverContext* /*context*/, DWORD /*kind*/) { return 0; }
