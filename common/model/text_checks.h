// Checks of short ANSI texts that installation values carry (a user code, a count).
#pragma once

#include <windows.h>

// 1 when every character is 0-9 (an empty text passes, as ApiIsAlphanumeric lets it); 0 otherwise
// or for null. Bytes above 0x7F, a double-byte character's included, are never digits.
BOOL MdlIsAllDigits(const char* text);
