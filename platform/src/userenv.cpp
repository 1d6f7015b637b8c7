// User profiles: the folder of the current user's profile under the machine root.
#include <algorithm>
#include <string>

#include "core.h"
#include "security_internal.h"
#include "winplat/userenv.h"

WINPLAT_API BOOL WINAPI GetUserProfileDirectoryW(HANDLE hToken, LPWSTR lpProfileDir, LPDWORD lpcchSize) {
  if (!lpcchSize) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!wp::TokenGrants(hToken, TOKEN_QUERY)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (wp::MachineSettingInt("profile_unavailable", 0) == 1) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  // The same folder the environment names in USERPROFILE.
  std::u16string user = wp::FromUtf8(wp::MachineSetting("user_name", "User"));
  if (user.empty()) user = u"User";
  const std::u16string folder = u"C:\\Users\\" + user;
  const DWORD needed = static_cast<DWORD>(folder.size()) + 1;
  if (!lpProfileDir || *lpcchSize < needed) {
    *lpcchSize = needed;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::copy(folder.begin(), folder.end(), lpProfileDir);
  lpProfileDir[folder.size()] = 0;
  *lpcchSize = needed;
  return TRUE;
}
