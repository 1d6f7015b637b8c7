// Whole settings files: every settings file (user settings, presets, quality sets, stamps, user
// paper sizes, the device settings) is read into a context or written from it here. Both calls hold
// the machine-wide settings mutex from before the first file access to after the last, choose the
// section of a full load or save (the model's section, so that every printer of a model can share
// a file), carry the definitions the settings refer to (user sizes, the stamp, the quality set) and
// bring loaded settings into a consistent state. The context's settings section name is always
// back when a call returns.
#pragma once

#include <windows.h>

#include "db/db.h"

// Reads `path` with the flag word of a section transfer (0, 1, 0x8000 or 0x8001: a full load).
// 1 when the section and the device settings were read, or the stamp did not fit; else 0. The
// load status (CfgGetLastLoadStatus) tells which: 1 stamp mismatch, 2 unreadable or missing file,
// 3 refused by the locks. A file that does not exist is never created.
DWORD StoLoadSettingsFile(HANDLE printer, const WCHAR* path, DWORD flags, DriverContext* context);
// Writes the context's settings into `path` (0, 2, 0x8000, 0x8002: a full save in the model's
// section; 0x10000: into the language section). 1 when the section and the device settings were
// written. The context is the same afterwards.
DWORD StoSaveSettingsFile(HANDLE printer, const WCHAR* path, DWORD flags, DriverContext* context);

// The two calls without the model-section choice: the section name the caller has put in place
// is used even for a full load or save (the default-settings section of the settings INI).
DWORD StoLoadSettingsFileInSection(HANDLE printer, const WCHAR* path, DWORD flags, DriverContext* context);
DWORD StoSaveSettingsFileInSection(HANDLE printer, const WCHAR* path, DWORD flags, DriverContext* context);
// The plain save of the default-settings section the caller has put in place, with the device and
// exported range keys in the same single write.
DWORD StoSaveDefaultSettingsSection(HANDLE printer, const WCHAR* path, DriverContext* context);
