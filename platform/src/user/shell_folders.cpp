// SHGetFolderPathW: the known folders of the current user, under the user's profile folder.
#include "core.h"
#include "shlobj.h"
#include "winplat/environment.h"
#include "winplat/files.h"

namespace {

struct KnownFolder {
  int csidl;
  const char16_t* below;  // below the profile folder
};
constexpr KnownFolder kFolders[] = {
    {CSIDL_PERSONAL, u"\\Documents"},
    {CSIDL_APPDATA, u"\\AppData\\Roaming"},
    {CSIDL_LOCAL_APPDATA, u"\\AppData\\Local"},
};

}  // namespace

WINPLAT_API HRESULT WINAPI SHGetFolderPathW(HWND, int csidl, HANDLE, DWORD, LPWSTR path) {
  if (!path) return E_INVALIDARG;
  path[0] = 0;
  const KnownFolder* known = nullptr;
  for (const KnownFolder& k : kFolders)
    if (k.csidl == (csidl & 0xFF)) known = &k;
  if (!known) return E_INVALIDARG;
  WCHAR profile[MAX_PATH];
  DWORD n = GetEnvironmentVariableW(u"USERPROFILE", profile, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return E_FAIL;
  std::u16string full = std::u16string(profile, n) + known->below;
  if (full.size() >= MAX_PATH) return E_FAIL;
  if ((csidl & CSIDL_FLAG_CREATE) && GetFileAttributesW(full.c_str()) == INVALID_FILE_ATTRIBUTES) {
    // The profile folder may be missing too on a fresh machine.
    for (size_t i = 3; i <= full.size(); ++i)
      if (i == full.size() || full[i] == u'\\') CreateDirectoryW(full.substr(0, i).c_str(), nullptr);
  }
  std::copy(full.begin(), full.end(), path);
  path[full.size()] = 0;
  return S_OK;
}
