// The colour-matching profile module (slot 3): user profiles kept in the settings INI, each a
// display name and the path of a profile file. A colour-matching setting holds a built-in mode
// (below 200) or 200 + n for stored profile n.
#pragma once

#include <windows.h>

#include "db/db.h"

// Counters in the language section of the settings INI: "CmmCount" (0), "CmmMax" (16) and
// "CmmDefault" (4) with their defaults.
LONG CfgReadColorProfileMax(DriverContext* context);
LONG CfgReadDefaultColorProfile(DriverContext* context);
void CfgWriteColorProfileCount(DriverContext* context, LONG count);
// "ColorMatching<n><language code>" into `buffer` of `capacity` characters.
void CfgFormatColorProfileSection(DriverContext* context, WCHAR* buffer, DWORD capacity, LONG n);
// Loads stored profile n into the two work settings (n at or beyond the count loads profile 0; a
// negative n empties them).
void CfgLoadColorProfileEntry(DriverContext* context, LONG n);
// Saves the work settings into stored profile n; nothing when n is not a stored profile.
void CfgSaveColorProfileEntry(DriverContext* context, LONG n);
// Deletes stored profile n by moving the later ones down. Answers the count before the deletion.
LONG CfgDeleteColorProfileEntry(DriverContext* context, LONG n);
// Stored profile index of a selector value (value - 200 below the count), else -1.
LONG CfgGetColorProfileIndex(DriverContext* context, LONG value);
LONG CfgGetColorProfileIndexOfSetting(DriverContext* context, DWORD settingId);
// The index the profile selector (control 2256 of page 4010) shows, -1 without the control.
LONG CfgGetSelectedColorProfileIndex(DriverContext* context);
// Remembers the colour-matching setting that is active and its value in the work area.
void CfgRememberColorMatchingSelection(DriverContext* context);
// Sets colour-matching choices that point at deleted profiles back to the user quality set's.
void CfgRepairColorMatchingChoices(DriverContext* context);
// Stores the remembered colour-matching values back into their settings (work area memory).
void CfgRestoreColorMatchingMemory(DriverContext* context);
// Forgets the remembered colour-matching selection.
void CfgForgetColorMatchingMemory(DriverContext* context);
