// The steps whose answers differ between the shared build of the settings library and the printer
// interface's build, as one table. A binary links one build, so the table runs twice: in a test of
// common/ with the shared answers and in a test of ui64/ with the interface's.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include "core/derived_paper.h"
#include "core/devmode_validate.h"
#include "core/driver_context.h"
#include "core/settings_store.h"
#include "core_validate_fake_model.h"
#include "settings/devmode_defaults.h"

namespace build_differences {

inline void SetHklmDword(const char16_t* key, const char16_t* name, DWORD value) {
  HKEY handle = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(handle, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
  RegCloseKey(handle);
}

inline DEVMODEW* Devmode(DriverContext* c) { return reinterpret_cast<DEVMODEW*>(c->settingsBlock->bytes); }

// Each case arranges the context (and the machine), runs the step and answers what it observes.
struct Case {
  const char* name;
  ULONG_PTR (*run)(DriverContext* context);
  ULONG_PTR shared;
  ULONG_PTR interface;
};

inline ULONG_PTR CompanionFlags(DriverContext* c) {
  SetHklmDword(u"Software\\TAVEN\\Quorvel\\Sammelo", u"INSTALL_COUNT", 1);
  SetHklmDword(u"Software\\TAVEN\\Quorvel\\Preview", u"VERSION", 1);
  CfgSetEnvironmentFlags(c);
  return CfgGetSettingValue(c, 717) * 2 + CfgGetSettingValue(c, 705);
}

// 1 when a locked tray keeps its value through the reset to the model defaults.
inline ULONG_PTR LockedTrayKept(DriverContext* c) {
  const ULONG_PTR changed = CfgGetSettingValue(c, 13) + 1;
  CfgSetSettingValue(c, 13, changed);
  CfgSetSettingValue(c, 10419, 1);  // the tray lock
  CfgLoadModelDefaults(c);
  return CfgGetSettingValue(c, 13) == changed ? 1 : 0;
}

// The value checks of a description that does not list the value.
inline ULONG_PTR ApiQualitySetState(DriverContext* c) {
  FakeModel model;
  model[179] = {kNodePickOne, {32}};
  return CfgGetValueStateForNode(CfgFindSettingItem(c, 179), 179, 160, c, TRUE);
}
inline ULONG_PTR NoPresetState(DriverContext* c) {
  FakeModel model;
  model[134] = {kNodePickOne, {0}};
  return CfgGetValueStateForNode(CfgFindSettingItem(c, 134), 134, 255, c, TRUE);
}

// dmPaperLength of a 297 x 210 mm custom paper laid landscape.
inline ULONG_PTR LandscapeCustomLength(DriverContext* c) {
  DEVMODEW* dm = Devmode(c);
  dm->dmOrientation = DMORIENT_LANDSCAPE;
  dm->dmPaperSize = 256;
  dm->dmPaperLength = 2970;
  dm->dmPaperWidth = 2100;
  dm->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH | DM_ORIENTATION;
  CfgUpdateSourcePaperGeometryOriented(256, 8, c, dm);
  return ULONG_PTR(dm->dmPaperLength);
}

inline constexpr Case kCases[] = {
    {"companion flags", CompanionFlags, 0, 3},
    {"locked settings reset", LockedTrayKept, 1, 0},
    {"179 with 160 not excepted", ApiQualitySetState, 1, 0},
    {"134 with 255 not excepted", NoPresetState, 1, 0},
    {"landscape custom sides kept turned", LandscapeCustomLength, 2970, 2100},
};

// Runs every case on a fresh context from `create` and compares with the build's column.
template <typename Create, typename Destroy>
void Run(bool interfaceBuild, Create create, Destroy destroy) {
  for (const Case& k : kCases) {
    DriverContext* c = create();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->settingsBlock, nullptr);
    EXPECT_EQ(k.run(c), interfaceBuild ? k.interface : k.shared) << k.name;
    destroy(c);
  }
}

}  // namespace build_differences
