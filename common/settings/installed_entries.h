// What the settings library installs at load for the rooms below it: its own module rows,
// condition items and data operations (core/extension_modules.h), the store's and its own steps
// that core and model code runs (core/installed_entries.h), and its steps that store code runs
// (store/settings_entries.h). The context builder installs them when the library is loaded, so
// they are in place before any context is built.
#pragma once

// Installs all three sets of entries; installing again changes nothing.
void CfgInstallSettingsEntries();
// The module rows, condition items and data operations alone (settings/library_modules.cpp).
void CfgInstallLibraryModuleEntries();
