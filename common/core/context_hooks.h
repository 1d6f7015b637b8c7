// Steps of context creation and of the settings store that belong to areas not built yet (printer
// data, device settings, resources). Each is a minimal version here, documented with
// what it does now, and is replaced by its own area.
#pragma once

#include <windows.h>

#include "core/extension_modules.h"
#include "db/db.h"

// Merges a caller's DEVMODE into the context's current settings; 1 on success, 0 when refused.
// `flags` select the merge's build-specific steps (the graphics library passes 0x10008). A null
// DEVMODE leaves the settings as they are. Now: checks the record's sizes (dmSize +
// dmDriverExtra must cover the public header) and copies the public fields its dmFields name
// that lie within dmSize and that validation accepts (orientation, paper size, copies, default
// source, print quality, colour, duplex); derived settings are then refreshed. The private part
// is not read yet.
DWORD CfgMergeDevmode(DriverContext* context, const DEVMODEW* devmode, DWORD flags);

// Output-filter plug-ins: one entry per registered filter, its install path in ANSI and whether
// it asks for RAW spooling.
struct PluginEntry {
  char path[MAX_PATH];
  DWORD forceRaw;
};
struct PluginList {
  DWORD count;
  PluginEntry* entries;
};
// A list of ANSI strings (plug-in ids, or the paths of an output chain). The array and every
// string are blocks of CfgAllocZeroed.
struct PluginIdList {
  DWORD count;
  char** items;
};

// The plug-ins of `category` listed in the registry and in the driver directory's plug-in list,
// or null when none is listed or memory runs out. Now: null (no plug-in is ever found).
PluginList* StoBuildPluginList(const char* category, const char* driverDirectory);
// Frees a list of StoBuildPluginList. Null: nothing.
void StoFreePluginList(PluginList* list);
// Frees a list of strings: every item, the array, the record. Null: nothing.
void StoFreePluginIdList(PluginIdList* list);
