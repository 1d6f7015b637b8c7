// Stand-in area: small services beside the graphics interface that drivers call through
// <windows.h>: MulDiv and the process's environment block.
#pragma once

#include "winplat/errors.h"
#include "winplat/types.h"

// a * b / c in 64-bit precision, rounded half away from zero; -1 when c is 0 or the result
// does not fit a 32-bit signed value.
WINPLAT_API INT WINAPI MulDiv(INT nNumber, INT nNumerator, INT nDenominator);

// The process's environment block, the stand-in's own copy: seeded from the host process at
// start, names compared without regard to case. Changing it never changes the host's environment.
// Get answers the length without NUL when it fits nSize, else the size needed with the NUL;
// 0 with ERROR_ENVVAR_NOT_FOUND when absent.
WINPLAT_API DWORD WINAPI GetEnvironmentVariableW(LPCWSTR lpName, LPWSTR lpBuffer, DWORD nSize);
// Sets or (lpValue null) removes a variable. A name that is empty or holds '=' after its first
// character is refused with ERROR_INVALID_PARAMETER.
WINPLAT_API BOOL WINAPI SetEnvironmentVariableW(LPCWSTR lpName, LPCWSTR lpValue);
