// The installed-option table of the options dialog: when each optional unit counts as fitted, and
// what switching it on or off does to the other units. One table, whatever the model.
#pragma once

#include <windows.h>

#include <cstddef>

// One {setting, value} pair: a condition, an assignment, or (in a dependency list) an option key
// with value 0. A list of pairs ends with setting 0.
struct InstalledOptionPair {
  WORD settingId;
  DWORD value;
};
static_assert(sizeof(InstalledOptionPair) == 8);

struct InstalledOptionRow {
  WORD key;                                  // option string id (the option list's item data); 0 ends
  InstalledOptionPair on1;                   // the option is on when this setting has this value ...
  InstalledOptionPair on2;                   // ... and, with a setting id, this one too
  const InstalledOptionPair* greyCondition;  // the row is grey while this holds; null: never
  const InstalledOptionPair* dependencies;   // option keys of which one must be on; null: none
  const InstalledOptionPair* switchOn;       // assignments when the option is switched on; null: none
  const InstalledOptionPair* switchOff;      // assignments when it is switched off; null: none
  DWORD rebuildTrayList;                     // 1: the tray list is rebuilt after a change
  DWORD repaintOptionList;                   // 1: the option list is repainted after a change
};
static_assert(sizeof(InstalledOptionRow) == 64);
static_assert(offsetof(InstalledOptionRow, on1) == 4 && offsetof(InstalledOptionRow, on2) == 12 &&
              offsetof(InstalledOptionRow, greyCondition) == 24 && offsetof(InstalledOptionRow, switchOff) == 48 &&
              offsetof(InstalledOptionRow, rebuildTrayList) == 56 && offsetof(InstalledOptionRow, repaintOptionList) == 60);

constexpr DWORD kInstalledOptionRows = 8;

// The eight rows and the row with key 0 that ends them.
const InstalledOptionRow* CfgGetInstalledOptionTable();
