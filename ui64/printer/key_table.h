// The per-printer key table of the settings INI: the keys copied from the driver INI into a
// printer's section, and the keys that record the default and batch settings files.
#pragma once

#include <windows.h>

struct DriverContext;

// Mode 0: copies the driver INI's defaults (section: the language code) into the printer's section
// and writes "PresetRefresh" from printer data; mode 2: the same, but only defaults that are empty
// are written and "PresetRefresh" becomes 1; both then save the class-3 and class-1 settings. Mode 1
// writes `value` as "DefaultQst"; mode 3 as "DefaultQst" and "BatchInstQst", mode 4 as
// "BatchInstQst" (a null value deletes them). 1, or 0 when a path, the section, the language code
// or a required value is missing; other modes do nothing and answer 1.
DWORD PrnApplyPrinterKeyTable(DriverContext* context, DWORD mode, const WCHAR* value);
// The table in mode 2 (after a driver version change).
DWORD PrnRefreshPrinterKeyTable(DriverContext* context);
// "DrvDefJobMergePath" (user data folder\QMP) and "DrvDefPreviewPath" (user data folder\PREVIEW)
// in the printer's section of the per-user settings INI; 1, or 0 without the path or queue name.
DWORD PrnSetDefaultJobFolders(HANDLE printer);
// False for a null section; else true when the key reads as a number other than 0 (a missing key
// is not set).
BOOL PrnIsIniFlagSet(const WCHAR* iniPath, const WCHAR* section, const WCHAR* key);
