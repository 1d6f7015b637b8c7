// The status database "zordb.ini" in the system directory: one section per model section name
// with "LoadDll", "ResDll" and "Version", through which status monitors find the status data
// library. The model section names come from the driver INI ("Models%d" sections keyed by the
// driver name, else section "Models"); the current one is kept in the context's work area.
#pragma once

#include <windows.h>

struct DriverContext;

// Writes the entries of every listed model section, or of the "Models" section name; 1, or 0 when
// the model has no section name. An empty status data library name writes nothing.
DWORD PrnWriteModelDatabaseEntry(DriverContext* context);
// The entries of the "Models%d" list (1, 2, ... up to the first missing one); 0 when "Models1"
// names no section for the model.
DWORD PrnWriteListedModelDatabaseEntries(DriverContext* context);
// Rewrites the entries that differ (case-insensitively) from the setup INI and the status data
// library name, and, in the list, every entry after the first that differed; 1, or 0 without a
// section name.
DWORD PrnRefreshModelDatabaseIni(DriverContext* context);
// The list part of the refresh; 0 when the list is empty.
DWORD PrnRefreshAllModelDatabaseEntries(DriverContext* context);
// "LoadDll32" and "Version32" of the current model section in the setup INI; 0 without a section.
DWORD PrnReadSetupIniDllVersion(WCHAR* loadDll, DWORD loadDllSize, WCHAR* version, DWORD versionSize,
                                DriverContext* context);
// "LoadDll", "ResDll" and "Version" of the current model section in `databasePath`; 0 without a
// section.
DWORD PrnReadModelDatabaseEntry(WCHAR* loadDll, DWORD loadDllSize, WCHAR* resDll, DWORD resDllSize, WCHAR* version,
                                DWORD versionSize, const WCHAR* databasePath, DriverContext* context);
// The first character of `text` that is not a space; null for null.
const WCHAR* PrnSkipLeadingBlanks(const WCHAR* text);
