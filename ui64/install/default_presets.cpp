// The model's default files at installation and the preset refresh. Until the installers are built
// every operation answers its failure and changes nothing.
#include "install/default_presets.h"

DWORD InstInstallDefaultPresets(DriverContext*, DWORD) { return 0; }
DWORD InstInstallListedFiles(const WCHAR*, const WCHAR*, DriverContext*) { return 0; }
DWORD InstInstallDefaultQualitySets(const WCHAR*, const WCHAR*, DWORD, DriverContext*) { return 0; }
DWORD InstRunPresetRefresh(DriverContext*, DWORD) { return 0; }
DWORD InstRefreshPresetList(DriverContext*, BOOL) { return 0; }
