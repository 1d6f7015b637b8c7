// The store's calls that the core makes: the custom-size slots and the user sizes behind them, a
// text of the language library, the driver INI, the server's queue name, the preset value cache
// and the sort-type check. The store's own headers keep their declarations too (the model includes
// some of them and may reach no core header); the store files that define these calls include this
// header as well, so a declaration that drifts from its definition fails the build.
#pragma once

#include <windows.h>

#include "core/context_services.h"
#include "db/db.h"

// --- User paper sizes (store/user_sizes.cpp) -----------------------------------------------------

// The slot (0-11) of a custom paper code; 0 when the code is not a custom one.
DWORD StoGetSlotOfCustomPaperCode(DWORD code, DriverContext* context);
// The two loads for size `n` (0-9); 0 for any other n.
DWORD StoLoadUserSizeByIndex(DriverContext* context, DWORD n);
// Cached slot `n` (0-11), or null.
CustomSizeSlot* StoGetCustomSizeSlot(DriverContext* context, DWORD n);
// Loads all ten sizes into the cache and the slot settings, once per settings block: nothing when
// the pending-refresh mask already has kUserSizesLoadedMask. The editor settings keep their values.
void StoReloadAllUserSizes(DriverContext* context);
// Cached slot `n` into 915-919 / 920-924: the user's name, width and length as option values,
// tray and orientation as stored values.
DWORD StoApplyUserSizeCacheToEditor(DriverContext* context, DWORD n);
DWORD StoApplyUserSizeCacheToEditorAlt(DriverContext* context, DWORD n);
// Code 256: the custom paper (340-343) into cached slot `slot` with its display name; 448: the
// custom print size (344-347). Any other code leaves the cache alone. Answers the code.
DWORD StoCaptureCustomPaperToSlot(DriverContext* context, DWORD code, DWORD slot);

// --- Texts of the language library (store/display_texts.cpp) -------------------------------------

// Empties `buffer`, reads string `id` of the language library into it (it stays empty without
// the library or the string) and, with `decorate`, completes it by the decoration table. Always
// terminated within `capacity` characters; answers the resulting length.
DWORD StoLoadResourceString(DriverContext* context, DWORD id, WCHAR* buffer, DWORD capacity, BOOL decorate);

// --- INI files and paths (store/ini_access.cpp, store/paths.cpp) ---------------------------------

// The integer of `key`, or `defaultValue` when it is missing (or no scratch memory is left).
UINT StoReadIniInt(const WCHAR* section, const WCHAR* key, INT defaultValue, const WCHAR* file);
// The driver INI path in the work area: the identity's driver INI name as it stands when it is a
// full path, else the driver directory followed by the name (empty when it does not fit).
const WCHAR* StoGetDriverIniPath(DriverContext* context);
// Rewrites a name beginning with two backslashes as "\\<shortServerName>\<printerName>" from the
// printer's "DsSpooler" data, in place within `size` characters. Only on Vista and later, and
// only when both values are set and fit; otherwise the name is left as it is.
void StoBuildServerQueueName(HANDLE printer, WCHAR* name, DWORD size);

// --- The preset value cache (store/user_lists.cpp) -----------------------------------------------

// Modes of StoCachePresetValues.
enum PresetCacheMode : DWORD {
  kPresetCacheEmpty = 0,    // forget every slot without freeing
  kPresetCacheRestore = 1,  // copy a slot back into the settings
  kPresetCacheCapture = 2,  // copy the settings into a slot
  kPresetCacheFree = 3,     // free every slot
};
// The preset value cache in one of the PresetCacheMode modes; `key` ("PresetList%d") chooses the
// slot of modes 1 and 2. Capture answers 0; restore answers 1 when a slot was restored.
DWORD StoCachePresetValues(DriverContext* context, const WCHAR* key, DWORD mode);

// --- The sort type (store/sort_type.cpp) ---------------------------------------------------------

// 1 when setting 119 (sort type) has allowed values other than a lone 0, else 0.
DWORD StoHasSortTypeValues(DriverContext* context);
