// Computed items seen through the rules of the model 179 description: the evaluator asks the
// dispatcher, and a rule over a computed item follows the trays and finisher settings.
#include <cstring>

#include "model/computed_items.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "model_query_support.h"

namespace {

class ComputedModelTest : public ModelContextTest {
 protected:
  void Set(DWORD id, DWORD value) { ASSERT_EQ(CfgSetSettingValue(context_, id, value), 1u) << id; }
};

TEST_F(ComputedModelTest, TrayRuleFollowsTheSameSizeItem) {
  // Automatic tray, A4 printed as is: the automatic tray is restricted while no tray holds A4.
  const DWORD automatic = Value("IDS_SOURCE_AUTO");
  ASSERT_EQ(CfgSetOptionValue(context_, 13, automatic), 1u);
  Set(8, DMPAPER_A4);
  Set(46, 1024);
  const DescriptionItemNode* tray = MdlLookupItemNode(13, context_);
  ASSERT_NE(tray, nullptr);
  // While no tray's paper is known (a new printer), the automatic tray is the one that can feed:
  // nothing says it lacks the size, so it is not restricted.
  for (DWORD trayPaper : {10175u, 10176u, 10177u, 10178u}) Set(trayPaper, 0);
  EXPECT_EQ(MdlIsValueRestricted(tray, automatic, context_), 0u);
  Set(10175, DMPAPER_A3);
  EXPECT_EQ(MdlIsValueRestricted(tray, automatic, context_), 1u);
  EXPECT_EQ(MdlIsValueRestricted(tray, 0, context_), 0u) << "the tray item as a whole stays free";
  Set(10175, DMPAPER_A4);
  EXPECT_EQ(MdlIsValueRestricted(tray, automatic, context_), 0u);
  // The evaluator's item value is the dispatcher's, for any computed id.
  DWORD known = 0;
  EXPECT_EQ(MdlGetConditionItemValue(context_, 820, &known), 1u);
  EXPECT_EQ(known, 1u);
  EXPECT_EQ(MdlGetConditionItemValue(context_, 863, nullptr), 0u);
}

TEST_F(ComputedModelTest, SettingDisabledByRulesBySymbol) {
  const DWORD staple = SymbolOf("WXD_IDC_FINISH_CHOICE_STAPLE");
  Set(10082, 0);
  EXPECT_EQ(MdlIsSettingDisabledByRules(context_, staple), 1u);
  Set(10082, 1);
  EXPECT_EQ(MdlIsSettingDisabledByRules(context_, staple), 0u);
  EXPECT_EQ(MdlIsSettingDisabledByRules(context_, 0), 0u);
  context_->model = nullptr;
  EXPECT_EQ(MdlIsSettingDisabledByRules(context_, staple), 0u);
}

// Callers name items by symbol; the staple item's symbol is not its setting id (63).
TEST_F(ComputedModelTest, DescriptionItemIsFoundBySymbol) {
  const DWORD staple = SymbolOf("WXD_IDC_FINISH_CHOICE_STAPLE");
  ASSERT_NE(staple, 63u);
  const DescriptionItemNode* node = MdlFindDescriptionItem(context_, staple);
  ASSERT_NE(node, nullptr);
  auto n = MdlReadRecord<DescriptionItemNode>(node);
  EXPECT_EQ(n.settingId, 63);
  EXPECT_EQ(n.symbol, staple);
  EXPECT_EQ(node, MdlLookupItemNode(63, context_));
  EXPECT_EQ(MdlFindDescriptionItem(context_, 0), nullptr);
}

TEST_F(ComputedModelTest, ResolutionRuleJudgedWithoutChangingSettings) {
  // Settings 40 say the page is beyond the wide limit, but the check measures the source paper
  // again (A4 at 1200 dpi fits); judging it leaves the stale settings as they were.
  Set(38, 1200);
  Set(14, 300);
  Set(46, 1024);
  Set(40, 40000);
  reinterpret_cast<DEVMODEW*>(context_->settingsBlock->bytes)->dmPaperSize = DMPAPER_A4;
  const SettingsBlock before = *context_->settingsBlock;
  DWORD known = 0;
  const DWORD value = MdlGetConditionItemValue(context_, 835, &known);
  EXPECT_EQ(std::memcmp(&before, context_->settingsBlock, sizeof before), 0);
  EXPECT_EQ(known, 1u);
  EXPECT_EQ(value, 1u);
  EXPECT_EQ(CfgGetSettingValue(context_, 40), 40000u);
}

}  // namespace
