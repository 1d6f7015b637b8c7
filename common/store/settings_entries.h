// Steps of the settings that store code runs without naming them: the merge a loaded settings file
// goes through, the check of a printer's stored DEVMODE, the conversion of an older file's settings
// and the custom-size limits the user sizes and their texts are held to. The store lies below the
// settings, so the settings library installs them at load (CfgInstallSettingsEntries), before any
// context is built. Before then each entry is null and its caller goes on as stated where it calls.
#pragma once

#include <windows.h>

#include "db/db.h"

struct StoreEntries {
  // The DEVMODE merge of the context's settings (settings/devmode_merge.cpp).
  DWORD (*mergeDevmode)(DriverContext* context, const DEVMODEW* devmode, DWORD flags);
  // The check and copy of a printer's stored DEVMODE (settings/devmode_defaults.cpp).
  BOOL (*takeStoredDevmode)(DriverContext* context, SettingsBlock* block, const DEVMODEW* stored,
                            SIZE_T bufferBytes);
  // The model's conversion of settings from an older private version (settings/devmode_version.cpp).
  DWORD (*runDevmodeConversion)(DWORD from, DWORD to, DriverContext* context);
  // The custom-size limits (settings/module_custom_size.cpp).
  BOOL (*isUserSizeWithinLimits)(DriverContext* context, LONG width, LONG length, LONG tray, LONG orientation);
  DWORD (*getCustomPaperLimits)(DriverContext* context, LONG tray, LONG orientation, LONG* maximum, LONG* minimum,
                                BOOL lengthFlag);
  DWORD (*getCustomSizePageSettings)(DriverContext* context, DWORD* traySetting, DWORD* orientSetting);
};

// Installs the entries (null: none) for every call from now on. The record must stay valid.
void StoInstallSettingsEntries(const StoreEntries* entries);
// The installed entries; before any are installed, a record of null entries.
const StoreEntries& StoGetSettingsEntries();
