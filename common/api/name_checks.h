// Checks of names and file names that callers of the programming interfaces pass in, as ANSI text
// in the system code page. A double-byte character is taken as a whole, so its trail byte is never
// mistaken for a separator.
#pragma once

#include <windows.h>

// 1 when every character is 0-9, A-Z or a-z (an empty text passes); 0 otherwise or for null.
BOOL ApiIsAlphanumeric(const char* text);
// 1 when the text holds none of / : ; , * ? " < > | (nor a backslash unless `allowBackslash`);
// 0 for null, and for a lead byte with no trail byte before the end of the text.
BOOL ApiHasNoForbiddenChars(const char* text, BOOL allowBackslash);
// ApiHasNoForbiddenChars without backslashes: a plain file name.
BOOL ApiIsValidFileName(const char* text);
