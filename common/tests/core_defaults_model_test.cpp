// Default settings from the model 179 description: the description's defaults, stored as the
// settings block holds them, with the driver's defaults only where the description is silent.
#include "core/devmode_validate.h"
#include "core/system_services.h"
#include "model_query_support.h"
#include "settings/devmode_defaults.h"

namespace {

class ModelDefaultsTest : public ModelContextTest {
 protected:
  // Builds a default block for the attached description and makes it the context's.
  void Rebuild(DWORD mode) {
    SettingsBlock* block = CfgCreateDefaultSettingsBlockEx(context_, mode);
    ASSERT_NE(block, nullptr);
    CfgFreeIfSet(context_->settingsBlock);
    context_->settingsBlock = block;
  }
  const DEVMODEW* Dm() { return reinterpret_cast<const DEVMODEW*>(Block()); }
};

TEST_F(ModelDefaultsTest, PublicFieldsComeFromTheDescription) {
  Rebuild(0);
  const DEVMODEW* dm = Dm();
  EXPECT_EQ(dm->dmPaperSize, 9);  // A4
  EXPECT_EQ(dm->dmOrientation, 1);
  EXPECT_EQ(dm->dmCopies, 1);
  EXPECT_EQ(dm->dmColor, 2);
  EXPECT_NE(dm->dmFields & DM_COPIES, 0u);
  // Sorting is on by the description's default, so the collate field follows it.
  EXPECT_EQ(CfgGetSettingValue(context_, 61), 1u);
  EXPECT_EQ(dm->dmCollate, 1);
  EXPECT_NE(dm->dmFields & DM_COLLATE, 0u);
  EXPECT_TRUE(CfgIsOwnPrivateDevmode(dm, kDevmodeSize));
  // The description has no preset item: no preset is chosen, and the block says preset 0.
  EXPECT_EQ(CfgGetSettingValue(context_, 37), 0u);
  // Every described setting 35-634 holds a value its description accepts.
  for (DWORD id = 35; id < 635; ++id) {
    const DWORD r = CfgCheckSettingValue(id, CfgGetSettingValue(context_, id), context_);
    EXPECT_NE(r, DWORD(kValidateRefused)) << id;
  }
}

TEST_F(ModelDefaultsTest, RefusedValuesAreRepairedToTheDescriptionDefault) {
  Rebuild(0);
  // Copies outside 1-999, an unknown paper, an unknown colour value.
  struct Case {
    DWORD id;
    LONG bad;
    LONG repaired;
  } cases[] = {{12, 1000, 1}, {8, 4242, 9}, {15, 7, 2}};
  for (const Case& c : cases) {
    CfgSetSettingValue(context_, c.id, ULONG_PTR(DWORD(c.bad)));
    EXPECT_EQ(CfgValidateSettingValue(c.id, ULONG_PTR(DWORD(c.bad)), context_), DWORD(kValidateOk)) << c.id;
    EXPECT_EQ(LONG(CfgGetSettingValue(context_, c.id)), c.repaired) << c.id;
  }
}

}  // namespace
