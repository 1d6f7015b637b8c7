// The text table of escape 122: at every document's start the printer interface sends the
// graphics library the names of the header and footer's page-number forms, loaded from the
// printer's help-text library.
#pragma once

#include <windows.h>

// Fills a table of the call's own (three records and the end record) and sends it whole with
// ExtEscape 122 on `dc`; the escape goes out even when no text could be loaded. 1.
DWORD UiSendTextTableEscape(HANDLE printer, HDC dc);
// Sets `text` (`capacity` characters) to string `stringId` of the help-text library, cut to
// capacity - 1 characters and terminated; empty when there is no library or no such string.
// `library` keeps the library loaded between the calls of one table (null: not loaded yet).
void UiLoadHelpText(HANDLE printer, HMODULE* library, WORD stringId, WCHAR* text, DWORD capacity);
// The help-text library of the printer, loaded as data when `*library` is null: the printer data
// "HelpFileName", a bare file name only, with its extension replaced by "dll", in the driver
// directory, the whole path within MAX_PATH characters. Null when any of that fails.
HMODULE UiLoadHelpTextLibrary(HANDLE printer, HMODULE* library);
