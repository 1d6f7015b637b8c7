// Stand-in Win32 area: user profiles (UserEnv.dll, a system module the stand-in provides itself).
#pragma once

#include "winplat/errors.h"
#include "winplat/types.h"

// The profile folder of the token's user, "C:\Users\<user name>" (machine setting "user_name").
// The token needs TOKEN_QUERY. *lpcchSize: the buffer's characters in, the characters written
// with the terminator out; a null or short buffer fails with ERROR_INSUFFICIENT_BUFFER and the
// size needed. The machine setting "profile_unavailable" = 1 makes every call fail with
// ERROR_FILE_NOT_FOUND, as for a user whose profile cannot be loaded.
WINPLAT_API BOOL WINAPI GetUserProfileDirectoryW(HANDLE hToken, LPWSTR lpProfileDir, LPDWORD lpcchSize);
