// The sheet's word on a damaged settings INI: said once, in a message box, when a sheet opens and
// before it reads the file as empty where it is damaged and writes over it. The damaged file is
// kept beside it (settings_ini_check.h).
#pragma once

#include <windows.h>

// Judges the settings INI of `printer` (its section named by `printerName`) and, when the damage
// is new, shows it in a warning box owned by `owner` (may be null). 1 when a box was shown.
int UiSayDamagedSettingsIni(HANDLE printer, const WCHAR* printerName, HWND owner);
