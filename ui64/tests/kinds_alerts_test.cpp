// The numeric edit on the alert road: the alert of a typed number is deferred until the edit is
// left. Its own binary, because the process keeps the parsed model description of the first
// machine that read it.
#include "db/setting_ids.h"
#include "kinds_test_support.h"
#include "winplat/script_host.h"

namespace {

constexpr WORD kPresetPage = 1001, kPresetCopiesEdit = 20579;

// The model's copies warning (outside 1-999, OK only). The numeric edit's alert comes once the
// edit is left; the warning refuses the typed number and brings back the value the edit held
// before the user typed, not the number of a keystroke on the way.
class EditAlertTest : public KindsPageTest {};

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
    const char16_t* typed;
    LONG whileTyping;
    bool box;
    LONG kept;
    const char16_t* shown;
  } cases[] = {{u"5000", 5000, true, 5, u"5"}, {u"0", 0, true, 5, u"5"}, {u"999", 999, false, 999, u"999"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.whileTyping);
    TypeOver(edit->window, c.typed);
    EXPECT_EQ(LONG(CfgGetOptionValue(context_, kSetCopies)), c.whileTyping);  // stored as typed
    WinplatScriptClear();
    WinplatScriptSetStrict(TRUE);  // a box without an answer fails the script
    ASSERT_TRUE(WinplatScriptLoad(c.box ? "answer IDOK\n" : "", nullptr, 0));
    SetFocus(next);
    PumpMessages();  // the page's WM_APP+1 shows the box
    char why[256] = {};
    EXPECT_FALSE(WinplatScriptFailed(why, sizeof why)) << why;
    EXPECT_EQ(WinplatScriptRemaining(), 0u);
    WinplatScriptSetStrict(FALSE);
    EXPECT_EQ(LONG(CfgGetOptionValue(context_, kSetCopies)), c.kept);
    EXPECT_EQ(Text(edit->window), std::u16string(c.shown));
  }
}

}  // namespace
