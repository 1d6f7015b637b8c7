/*
 * Keeps a last-error code per thread, 0 until that thread sets one.
 */
#include "winplat/errors.h"

namespace {
thread_local DWORD g_lastError = 0;
}

WINPLAT_API DWORD WINAPI GetLastError(void) { return g_lastError; }
WINPLAT_API void WINAPI SetLastError(DWORD dwErrCode) { g_lastError = dwErrCode; }
