// Steps of the rooms above the core that core code runs without naming them: the store's user
// sizes, language texts, sort-type check and server queue names, and the settings' user-size slot,
// custom-size control limits and context destruction. The core lies below both rooms, so the
// settings library installs them at load (CfgInstallSettingsEntries), before any context is built,
// as the printer interface installs its module rows. The calls the model makes through them are
// declared in core/context_services.h; the others here. Before the entries are installed each call
// answers as a store that holds nothing would: 0, null, or an empty text.
#pragma once

#include <windows.h>

#include "core/context_services.h"
#include "db/db.h"

struct CoreEntries {
  // The store's user sizes and custom-size cache (store/user_sizes.cpp).
  BOOL (*isUserSizePaperCode)(DWORD code);
  DWORD (*getSlotOfCustomPaperCode)(DWORD code, DriverContext* context);
  DWORD (*loadUserSizeByIndex)(DriverContext* context, DWORD n);
  CustomSizeSlot* (*getCustomSizeSlot)(DriverContext* context, DWORD n);
  void (*reloadAllUserSizes)(DriverContext* context);
  DWORD (*captureCustomPaperToSlot)(DriverContext* context, DWORD code, DWORD slot);
  void (*getUserSizeListName)(DriverContext* context, DWORD code, WCHAR* slot, DWORD slotChars);
  // A string of the language library (store/display_texts.cpp).
  DWORD (*loadResourceString)(DriverContext* context, DWORD id, WCHAR* buffer, DWORD capacity, BOOL decorate);
  // 1 when the sort type has values other than a lone 0 (store/sort_type.cpp).
  DWORD (*hasSortTypeValues)(DriverContext* context);
  // The queue name of a printer on a server (store/paths.cpp).
  void (*buildServerQueueName)(HANDLE printer, WCHAR* name, DWORD size);
  // The settings' user-size slot of a custom paper code, copied into an editor set.
  const CustomSizeSlot* (*getUserSizeSlot)(DWORD code, DriverContext* context, bool alt);
  // The limits of a custom-size control of a page (settings/module_custom_size.cpp).
  DWORD (*getCustomPaperControlLimitsOn)(DriverContext* context, DWORD pageId, const ControlRecord* control,
                                         LONG* maximum, LONG* minimum);
  // Destroys a context (settings/context_builder.cpp).
  void (*destroyContext)(DriverContext* context, DWORD releaseMode);
};

// Installs the entries (null: none) for every call from now on. The record must stay valid.
void CfgInstallCoreEntries(const CoreEntries* entries);
// The installed entries; before any are installed, a record of null entries.
const CoreEntries& CfgGetCoreEntries();

// The user-size slot of a custom paper code (256, 384-393, 448), brought up to date and copied into
// the user-size editor set (with `alt`, the second set, for the source paper). Null without one.
const CustomSizeSlot* CfgGetUserSizeSlot(DWORD code, DriverContext* context, bool alt);
// 1 when setting 119 (sort type) has allowed values other than a lone 0, else 0.
DWORD CfgHasSortTypeValues(DriverContext* context);
// Rewrites a name beginning with two backslashes as the server's short name and the printer's, as
// the printer's directory data gives them, in place within `size` characters; otherwise it stays.
void CfgBuildServerQueueName(HANDLE printer, WCHAR* name, DWORD size);
