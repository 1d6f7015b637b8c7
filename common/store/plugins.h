// Plug-ins: companion libraries installed beside the driver (output filters, the tint-block UI
// plug-in), described in the registry under HKLM "Software\TAVEN\WenxPlugins\<category>" and in
// the driver directory's plug-in list file "WENXPLUG.ini". Nothing is cached: every call reads the
// sources again. All texts are ANSI; every block is one of CfgAllocZeroed.
#pragma once

#include <windows.h>

#include "db/db.h"

// Categories.
#define STO_PLUGIN_CATEGORY_FILTER "iWENXFilter"
#define STO_PLUGIN_CATEGORY_TINT_BLOCK "BrelkoUI"
#define STO_PLUGIN_CATEGORY_UI_CONTROL "UIControl"
#define STO_PLUGIN_LIST_FILE "WENXPLUG.ini"
// Longest plug-in id, name or INI install path, in characters.
constexpr DWORD kPluginTextMax = 250;
// At most this many entries of a category of the plug-in list file are read.
constexpr DWORD kPluginListMax = 256;
// The tint-block install path buffer of StoGetTintBlockPluginPath, in bytes.
constexpr DWORD kTintBlockPathBytes = 260;

// One plug-in, owned by its list.
struct PluginEntry {
  char* id;           // registry subkey name or INI identifier, 1-250 characters
  char* name;         // display name, or null
  char* installPath;  // full path of the plug-in library, or null
  DWORD ForceRAW;     // as stored, 0 when absent
  DWORD PerPrinter;   // as stored, 0 when absent; passed on uninterpreted
};
// `count` valid entries; the list owns the array, the entries and their strings.
struct PluginList {
  DWORD count;
  PluginEntry** entries;
};
// A list of ANSI strings (plug-in ids, or the paths of an output chain): every item, the array and
// the record are blocks of CfgAllocZeroed.
struct PluginIdList {
  DWORD count;
  char** items;
};

// The plug-ins of `category`: registry entries first in enumeration order, then those of the
// plug-in list file in "PluginID%d" order; an id in both is listed once, with the registry's
// values. `driverDirectory` has no trailing backslash; when it is empty no list file is read.
// Null for a null argument, when nothing is found, or when memory runs out.
PluginList* StoBuildPluginList(const char* category, const char* driverDirectory);
// Frees a list and everything it owns. Null: nothing. 1.
DWORD StoFreePluginList(PluginList* list);
// Frees a list of strings. Null: nothing. 1.
DWORD StoFreePluginIdList(PluginIdList* list);
DWORD StoFreeIfNotNull(void* block);
void StoClearPluginEntry(PluginEntry* entry);

// Whether the category's plug-ins are read at all ("UIControl" only under kBuildOptionUiControl).
BOOL StoIsPluginCategoryRead(const char* category);

// Subkey names of `subkeyPath` (opened for reading); names longer than 250 characters are
// skipped. Null when the key cannot be opened or no name is usable.
PluginIdList* StoListRegistrySubkeys(HKEY root, const char* subkeyPath);
// Appends one entry per id whose key opens; 1, or 0 when memory runs out.
DWORD StoReadRegistryPlugins(PluginList* list, const char* category, const PluginIdList* ids);
// A string value as a new block, or null when missing or 252 bytes or more.
char* StoReadRegistryString(HKEY key, const char* valueName);
// The ids of section [category] of the list file ("Count", "PluginID%d") that have 1-250
// characters and are not among `registryIds`. Null when there are none.
PluginIdList* StoListIniPluginIds(const char* file, const char* category, const PluginIdList* registryIds);
// Whether the list holds `id`, compared without regard to case.
BOOL StoIsPluginIdListed(const char* id, const PluginIdList* list);
// Appends one entry per id; 1, or 0 when memory runs out.
DWORD StoReadIniPlugins(PluginList* list, const char* file, const char* driverDirectory, const PluginIdList* ids);
// The value of `key` as a new block; null when missing (empty), longer than 250 characters, or no
// memory.
char* StoReadIniStringAlloc(const char* file, const char* section, const char* key);
// The driver directory, '\' and the section's "InstallPath" (just the directory and '\' when the
// key is missing). Null when the value is longer than 250 characters or would leave the driver
// directory (a drive, a leading separator or a ".." component).
char* StoReadPluginInstallPath(const char* file, const char* section, const char* driverDirectory);

// The tint-block UI plug-in's id: ours, see plugins.cpp.
const char* StoGetTintBlockPluginId();
const WCHAR* StoGetTintBlockPluginIdWide();
// 1 when the printer's data ("PluginIDCount", "PluginID%d") lists the tint-block plug-in id,
// compared exactly, else 0.
DWORD StoHasTintBlockPlugin(DriverContext* context);
// "PluginIDCount" into *count; 1, or 0 when it cannot be read.
DWORD StoGetPluginIdCount(HANDLE printer, DWORD* count, DriverContext* context);
// "PluginID<index>" into `buffer` (260 UTF-16 characters, at most 260 bytes read, always
// terminated); 1, or 0 when it cannot be read.
DWORD StoGetPluginIdAt(HANDLE printer, WCHAR* buffer, DriverContext* context, DWORD index);
// 1 when the "BrelkoUI" plug-ins of the driver directory hold the tint-block plug-in (id compared
// without regard to case) with an install path, copied into `buffer` (260 bytes) when given. A
// path that does not fit answers 0.
DWORD StoGetTintBlockPluginPath(DriverContext* context, char* buffer);
