// The numeric edit on the alert road: the alert of a typed number is deferred until the edit is
// left. Its own binary, because the process keeps the parsed model description of the first
// machine that read it, and this test needs its own alert rule.
#include "db/setting_ids.h"
#include "kinds_test_support.h"
#include "winplat/script_host.h"

namespace {

constexpr WORD kPresetPage = 1001, kPresetCopiesEdit = 20579;

// Copies above 99 ask OK/Cancel. The numeric edit's alert comes once the edit is left: Cancel
// brings back the value the edit held before the user typed, OK keeps the typed one.
constexpr char kCopiesAlert[] = R"(
*Alert 62=KindsCopiesAlerts: { {ManyCopies WXD_DuplexOnMessage MB_ICONQUESTION MB_OKCANCEL AlertAtOnce NULL} }
*Exclusive: {
  {WXD_IDC_PRESET_EDIT_COPIES NULL NULL NULL KindsCopiesAlerts NULL NULL NULL}
}
)";
class EditAlertTest : public KindsPageTest {
 protected:
  const char* ModelRules() const override { return kCopiesAlert; }
};

TEST_F(EditAlertTest, TheDeferredAlertRestoresTheValueBeforeTyping) {
  ASSERT_NE(OpenPage(kPresetPage), nullptr);
  ControlRecord* edit = Control(kPresetPage, kPresetCopiesEdit);
  ASSERT_NE(edit, nullptr);
  // Leaving the edit for the next control commits what was typed.
  HWND next = GetNextDlgTabItem(page_, edit->window, FALSE);
  ASSERT_NE(next, nullptr);
  ASSERT_NE(next, edit->window);
  TypeOver(edit->window, u"5");
  SetFocus(next);
  PumpMessages();
  ASSERT_EQ(LONG(CfgGetOptionValue(context_, kSetCopies)), 5);
  struct Case {
    const char* answer;
    LONG kept;
  } cases[] = {{"answer IDCANCEL\n", 5}, {"answer IDOK\n", 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    TypeOver(edit->window, u"150");
    EXPECT_EQ(LONG(CfgGetOptionValue(context_, kSetCopies)), 150);  // every keystroke stored: 1, 15, 150
    WinplatScriptClear();
    WinplatScriptSetStrict(TRUE);
    ASSERT_TRUE(WinplatScriptLoad(c.answer, nullptr, 0));
    SetFocus(next);
    PumpMessages();  // the page's WM_APP+1 shows the box
    char why[256] = {};
    EXPECT_FALSE(WinplatScriptFailed(why, sizeof why)) << why;
    EXPECT_EQ(WinplatScriptRemaining(), 0u);
    WinplatScriptSetStrict(FALSE);
    EXPECT_EQ(LONG(CfgGetOptionValue(context_, kSetCopies)), c.kept);
  }
}

}  // namespace
