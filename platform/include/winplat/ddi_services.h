// Stand-in area: small services beside the graphics interface that drivers call through
// <windows.h>: MulDiv.
#pragma once

#include "winplat/errors.h"
#include "winplat/types.h"

// a * b / c in 64-bit precision, rounded half away from zero; -1 when c is 0 or the result
// does not fit a 32-bit signed value.
WINPLAT_API INT WINAPI MulDiv(INT nNumber, INT nNumerator, INT nDenominator);
