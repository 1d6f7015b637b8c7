// What the interface asks of the printer's model and of the context's page table: shown settings,
// settings on a page, available controls, the node a setting is shown by, control bindings, the
// resolution rule kind and the image-shift range.
#include <vector>

#include "api_services.h"
#include "api_test_support.h"
#include "caps_query.h"
#include "core/driver_context.h"
#include "model/model_blob.h"
#include "model/model_query.h"

namespace {

using ApiModelTest = ApiHandleTest;

TEST_F(ApiModelTest, SettingsShownAndOnPages) {
  const struct {
    DWORD setting;
    BOOL shown;
    DWORD page;  // a page of the compiled-in table
    BOOL onPage;
  } cases[] = {
      {54, TRUE, 1001, TRUE},    // media type: its model item is the preset page's control
      {54, TRUE, 1002, FALSE},   // ... the basic page's media control has no model item
      {8, TRUE, 1001, TRUE},     // paper size: by its own item's element, on the preset page
      {544, FALSE, 1002, FALSE}, // folding with punching: no item in the model, no control
      {54, TRUE, 9999, FALSE},   // no such page
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.setting << " on " << c.page);
    EXPECT_EQ(ApiIsSettingShown(context_, c.setting), c.shown);
    EXPECT_EQ(ApiIsSettingOnPage(context_, c.setting, c.page), c.onPage);
  }
}

TEST_F(ApiModelTest, ControlsAvailable) {
  for (DWORD flags : {0u, 1u, 2u}) EXPECT_EQ(ApiIsControlAvailable(context_, 1002, 2017, flags), TRUE) << flags;
  EXPECT_EQ(ApiIsControlAvailable(context_, 1002, 65000, 0), FALSE);
  EXPECT_EQ(ApiIsControlAvailable(context_, 1042, 2017, 0), FALSE);
  EXPECT_EQ(ApiIsControlAvailable(context_, 9999, 2017, 0), FALSE);
}

TEST_F(ApiModelTest, ItemsAvailable) {
  EXPECT_EQ(ApiIsItemAvailable(context_, 54, 0, 1), TRUE);
  EXPECT_EQ(ApiIsItemAvailable(context_, 54, 0, 3), TRUE);
  EXPECT_EQ(ApiIsItemAvailable(context_, 544, 0, 0), FALSE);
}

// The node a setting is shown by: the control's node while its page and control exist, else the
// setting's own node. A page table without the control shows the fallback.
TEST_F(ApiModelTest, DisplayedNodeFallsBackWithoutTheControl) {
  const DescriptionItemNode* own = MdlFindItemNode(8, context_);
  ASSERT_NE(own, nullptr);
  const PageRecord* basic = CfgFindPageById(context_, 1002);
  const ControlRecord* control = CfgFindControlById(context_, basic, 2017);
  ASSERT_NE(control, nullptr);
  const DescriptionItemNode* shown = MdlFindItemNodeBySymbol(control->nameNumber, context_);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(ApiFindDisplayedItemNode(8, context_), shown);
  EXPECT_EQ(ApiFindDisplayedItemNode(544, context_), nullptr);

  // Page 1002 without its controls.
  CountedTable<PageRecord>* pages = context_->pages;
  std::vector<PageRecord> rows(pages->rows, pages->rows + pages->count);
  for (PageRecord& page : rows) {
    if (page.pageId == 1002) page.controlCount = 0;
  }
  CountedTable<PageRecord> fixture{rows.size(), rows.data()};
  context_->pages = &fixture;
  EXPECT_EQ(ApiFindDisplayedItemNode(8, context_), own);
  EXPECT_EQ(ApiIsSettingOnPage(context_, 8, 1002), FALSE);
  EXPECT_EQ(ApiIsControlAvailable(context_, 1002, 2017, 0), FALSE);
  ApiBindSettingControl(8, context_);  // nothing to bind
  context_->pages = pages;
}

TEST_F(ApiModelTest, BindSettingControl) {
  const PageRecord* page = CfgFindPageById(context_, 1002);
  ASSERT_NE(page, nullptr);
  const ControlRecord* control = CfgFindControlById(context_, page, 2017);
  ASSERT_NE(control, nullptr);
  const_cast<ControlRecord*>(control)->modelNode = nullptr;
  ApiBindSettingControl(8, context_);
  EXPECT_EQ(control->modelNode, MdlFindItemNodeBySymbol(control->nameNumber, context_));
  EXPECT_NE(control->modelNode, nullptr);
}

TEST_F(ApiModelTest, ResolutionRuleKindAndShiftRange) {
  EXPECT_EQ(ApiGetResolutionRuleKind(context_), 0);  // a PickOne list of resolutions
  EXPECT_EQ(ApiCapsShiftRangeExists(context_, 34, nullptr), 1);
}

TEST_F(ApiModelTest, ValueByCode) {
  EXPECT_EQ(ApiFindValueByCode(context_, 54, 257), 13545) << "thick paper: the model lists the code its stored value reads back as";
  EXPECT_EQ(ApiFindValueByCode(context_, 54, 1), 10) << "plain paper";
  EXPECT_EQ(ApiFindValueByCode(context_, 54, 4242), 0);
  EXPECT_EQ(ApiFindValueByCode(context_, 544, 1), 0) << "no item";
  EXPECT_EQ(ApiFindValueByCode(context_, 12, 1), 0) << "not a list";
}

// A trial value raises the alert asked about: the setting keeps its value; any other answer leaves
// the trial value in place.
TEST_F(ApiModelTest, AlertMessageOfATrialValue) {
  ContextSettingItem* item = CfgFindSettingItem(context_, 54);
  ASSERT_NE(item, nullptr);
  const ULONG_PTR plain = CfgMapOptionToRawValue(context_, item, 10);
  // Transparencies outside the manual tray raise the manual-only message.
  const ULONG_PTR trial = CfgMapOptionToRawValue(context_, item, 13);
  const MessageEntry* message = CfgFindMessageByName(context_, "WXD_MediaTypeManualOnlyMessage");
  ASSERT_NE(message, nullptr);
  Set(54, plain);
  EXPECT_EQ(ApiTestAlertMessage(context_, 54, message->textId, trial, 1), TRUE);
  EXPECT_EQ(Get(54), plain);
  EXPECT_EQ(ApiTestAlertMessage(context_, 54, message->textId + 1, trial, 1), FALSE);
  EXPECT_EQ(Get(54), trial);
  Set(54, plain);
  EXPECT_EQ(ApiTestAlertMessage(context_, 54, message->textId, plain, 1), FALSE);
}

// A model without the resolution and image-shift items.
class ApiBareModelTest : public ApiHandleTest {
 protected:
  const char* ModelFile() const override { return "core_model.txt"; }
};

TEST_F(ApiBareModelTest, NoNodesNoRanges) {
  EXPECT_EQ(ApiGetResolutionRuleKind(context_), -1);
  EXPECT_EQ(ApiCapsShiftRangeExists(context_, 34, nullptr), 0);
  EXPECT_EQ(ApiIsSettingShown(context_, 54), FALSE);
  // Without a shift range the shift settings fall back to their model defaults (0 here).
  Set(95, 2);
  Set(96, 500);
  ApiResetShiftWithoutRange(context_);
  EXPECT_EQ(Get(95), 0u);
  EXPECT_EQ(Get(96), 0u);
}

}  // namespace
