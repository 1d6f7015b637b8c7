// The interface's Transact runner: with the rule hooks installed (as at process attach) an
// assignment to the pseudo-setting 1018 is a command and stores nothing.
#include "core/settings_store.h"
#include "model/model_eval.h"
#include "sheets/ui_rules.h"
#include "ui_test_support.h"

namespace {

class UiRulesTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    context_ = Create();
    ASSERT_NE(context_, nullptr);
  }
  void TearDown() override {
    UiRemoveRuleHooks();
    UiReleaseDriverContext(context_, kReleaseDestroy);
    UiMachineTest::TearDown();
  }
  DriverContext* context_ = nullptr;
};

TEST_F(UiRulesTest, CommandAssignmentsStoreNothingOnceTheHooksAreInstalled) {
  constexpr DWORD kCopies = 12;
  ActionAssignment actions[2] = {{0, WORD(kMdlBuiltInCommandSetting), 0, 0, 2, 0}, {0, WORD(kCopies), 0, 0, 4, 0}};
  actions[0].next = reinterpret_cast<uint64_t>(&actions[1]);
  const TransactPair list{0, 0, reinterpret_cast<uint64_t>(&actions[0])};
  struct Case {
    bool hooks;
    ULONG_PTR stored;
  } cases[] = {{true, 0}, {false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hooks ? "hooks installed" : "shared behaviour");
    ASSERT_EQ(CfgSetOptionValue(context_, kMdlBuiltInCommandSetting, 0), 1u);
    ASSERT_EQ(CfgSetOptionValue(context_, kCopies, 1), 1u);
    if (c.hooks) UiInstallRuleHooks(); else UiRemoveRuleHooks();
    EXPECT_EQ(UiRunTransactList(&list, context_), 0u);
    EXPECT_EQ(CfgGetSettingValue(context_, kMdlBuiltInCommandSetting) & 0xFFFF, c.stored);
    EXPECT_EQ(CfgGetSettingValue(context_, kCopies), 4u);
  }
}

}  // namespace
