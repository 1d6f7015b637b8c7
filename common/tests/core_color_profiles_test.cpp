// The colour-matching profile module against the compiled-in control table: stored profiles in the
// settings INI, its commands and events, and its condition items.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "settings/color_profiles.h"
#include "core/derived_paper.h"
#include "core/extension_modules.h"
#include "settings/module_handlers.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "module_test_support.h"
#include "store/display_texts.h"
#include "store_test_support.h"
#include "store/user_lists.h"

namespace {

// Exercises stored colour-matching profiles and the density controls against a real context. Tests
// that need profiles seed numbered sections of the settings INI, then drive the module through
// direct calls, commands or events. Results show up in two places: Read looks in the file, while
// Text looks at the settings the context holds. The name and path settings are the exchange point
// between them: loading a profile fills them, and adding or saving one takes its data from them.
class ColorProfilesTest : public ModuleContextTest {
 protected:
  // The base SetUp has to run first, because the tests use the context it provides.
  // CreateDirectoryW makes only the last folder of the path, and its result is ignored, so a
  // folder that already exists does no harm.
  void SetUp() override {
    ModuleContextTest::SetUp();
    ini_ = IniPath();
    // The settings INI's folder, as installation leaves it.
    CreateDirectoryW(ini_.substr(0, ini_.rfind(u'\\')).c_str(), nullptr);
  }
  void Write(const std::u16string& section, const char16_t* key, const char16_t* value) {
    ASSERT_TRUE(WritePrivateProfileStringW(section.c_str(), key, value, ini_.c_str()));
  }
  std::string Read(const std::u16string& section, const char16_t* key) {
    WCHAR text[300] = {};
    GetPrivateProfileStringW(section.c_str(), key, u"<none>", text, 300, ini_.c_str());
    return Narrow16(text);
  }
  // Stored profiles named "P0", "P1" ... with paths "C:\p0.icm" ...
  void StoreProfiles(int count) {
    // Names, paths and the count are built from one digit, so count must stay between 0 and 9.
    // With 3, the sections are ColorMatching0us to ColorMatching2us and CmmCount is 3.
    for (int n = 0; n < count; ++n) {
      const std::u16string digit(1, char16_t(u'0' + n));
      Write(Section(n), u"xdmColorMatchingMode", (u"P" + digit).c_str());
      Write(Section(n), u"wdmColorProfilePath", (u"C:\\p" + digit + u".icm").c_str());
    }
    Write(u"us", u"CmmCount", std::u16string(1, char16_t(u'0' + count)).c_str());
  }
  std::u16string Section(int n) { return u"ColorMatching" + std::u16string(1, char16_t(u'0' + n)) + u"us"; }
  std::string Text(DWORD id) {
    WCHAR text[300] = {};
    CfgGetSettingText(context_, CfgFindSettingItem(context_, id), text, 300);
    return Narrow16(text);
  }
  // A failed ASSERT here leaves only this helper; the calling test runs on with the failure
  // recorded.
  void SetText(DWORD id, const char16_t* text) {
    ASSERT_NE(CfgSetSettingText(context_, CfgFindSettingItem(context_, id), text), nullptr);
  }

  std::u16string ini_;
};

// Nothing has been stored yet, so these are the values used when the INI has no counters.
TEST_F(ColorProfilesTest, CountersHaveTheirDefaults) {
  EXPECT_EQ(CfgReadColorProfileCount(context_), 0);
  EXPECT_EQ(CfgReadColorProfileMax(context_), 16);
  EXPECT_EQ(CfgReadDefaultColorProfile(context_), 4);
  WCHAR section[32];
  CfgFormatColorProfileSection(context_, section, 32, 12);
  EXPECT_EQ(Narrow16(section), "ColorMatching12us");
}

TEST_F(ColorProfilesTest, LoadingPastTheCountLoadsTheFirstProfile) {
  StoreProfiles(3);
  CfgLoadColorProfileEntry(context_, 7);
  EXPECT_EQ(Text(kSetProfileName), "P0");
  EXPECT_EQ(Text(kSetProfilePath), "C:\\p0.icm");
  CfgLoadColorProfileEntry(context_, 2);
  EXPECT_EQ(Text(kSetProfileName), "P2");
  // An index of -1 means no profile and clears both texts, unlike an index past the count, which
  // falls back to profile 0.
  CfgLoadColorProfileEntry(context_, -1);
  EXPECT_EQ(Text(kSetProfileName), "");
  EXPECT_EQ(Text(kSetProfilePath), "");
}

TEST_F(ColorProfilesTest, DeletingMovesTheLaterProfilesDown) {
  StoreProfiles(3);
  // Valid indexes are 0 to 2 here. The others change nothing and return the unchanged count, the
  // first index past the end included.
  for (LONG n : {-1, 3, 9}) {
    EXPECT_EQ(CfgDeleteColorProfileEntry(context_, n), 3);
    EXPECT_EQ(CfgReadColorProfileCount(context_), 3) << n;
  }
  CfgDeleteColorProfileEntry(context_, 1);
  EXPECT_EQ(CfgReadColorProfileCount(context_), 2);
  EXPECT_EQ(Read(Section(0), u"xdmColorMatchingMode"), "P0");
  EXPECT_EQ(Read(Section(1), u"xdmColorMatchingMode"), "P2");
  EXPECT_EQ(Read(Section(1), u"wdmColorProfilePath"), "C:\\p2.icm");
  // Only CmmCount decides which sections are live. After the move, section 2 still holds its old
  // data but lies past the count of 2.
  EXPECT_EQ(Read(Section(2), u"xdmColorMatchingMode"), "P2");  // left in the file
  EXPECT_EQ(Text(kSetProfileName), "P2");                        // the last profile moved
}

TEST_F(ColorProfilesTest, AddingStopsAtTheLargestCount) {
  StoreProfiles(2);
  Write(u"us", u"CmmMax", u"3");
  SetText(kSetProfileName, u"Fresh");
  SetText(kSetProfilePath, u"C:\\fresh.icm");
  // Item 1293 tells whether the list is full: 0 with 2 of 3 places taken, 1 once the third is
  // added.
  EXPECT_EQ(CfgEvalColorProfileConditionItem(context_, 1293), 0u);
  EXPECT_EQ(CfgHandleColorProfileCommand(context_, 111, nullptr), 1u);
  EXPECT_EQ(CfgReadColorProfileCount(context_), 3);
  EXPECT_EQ(Read(Section(2), u"xdmColorMatchingMode"), "Fresh");
  EXPECT_EQ(CfgEvalColorProfileConditionItem(context_, 1293), 1u);
  SetText(kSetProfileName, u"Extra");
  // The command returns 1 even when the list is full, so its result does not tell whether a
  // profile was added; the count does.
  EXPECT_EQ(CfgHandleColorProfileCommand(context_, 111, nullptr), 1u);
  EXPECT_EQ(CfgReadColorProfileCount(context_), 3);
  EXPECT_EQ(Read(Section(3), u"xdmColorMatchingMode"), "<none>");
  // Counts from the file stay within the sixteen profiles that have a display string.
  const struct {
    const WCHAR* key;
    const WCHAR* text;
    LONG value;
  } clamps[] = {{u"CmmMax", u"1000", 16}, {u"CmmMax", u"-5", 0}, {u"CmmCount", u"2000000000", 16},
                {u"CmmCount", u"-1", 0}};
  // The rows build on each other, since keys stay in the file. CmmMax is still -5 when CmmCount is
  // read as 16, so the count is limited by the fixed sixteen and not by the stored maximum.
  for (const auto& c : clamps) {
    Write(u"us", c.key, c.text);
    const LONG read = lstrcmpW(c.key, u"CmmMax") == 0 ? CfgReadColorProfileMax(context_) : CfgReadColorProfileCount(context_);
    EXPECT_EQ(read, c.value) << StoTestNarrow(c.text);
  }
}

TEST_F(ColorProfilesTest, CommandsFollowTheChoices) {
  StoreProfiles(3);
  CfgSetSettingValue(context_, kSetAdjustMode, 0);
  // Values from 200 up designate stored profiles by index: 201 - 200 = 1, hence P1 below.
  CfgSetSettingValue(context_, kSetColorMatchingMode, 201);
  EXPECT_EQ(CfgHandleColorProfileCommand(context_, 124, nullptr), 1u);  // the active choice
  EXPECT_EQ(Text(kSetProfileName), "P1");
  CfgSetSettingValue(context_, kSetColorMatchingText, 202);
  EXPECT_EQ(CfgHandleColorProfileCommand(context_, 115, nullptr), 1u);  // load what 961 designates
  EXPECT_EQ(Text(kSetProfileName), "P2");
  // Saving picks its target by the choice, 202 - 200 = 2, so a changed name overwrites section 2
  // and adds no new profile.
  SetText(kSetProfileName, u"Renamed");
  EXPECT_EQ(CfgHandleColorProfileCommand(context_, 119, nullptr), 1u);  // save into it
  EXPECT_EQ(Read(Section(2), u"xdmColorMatchingMode"), "Renamed");
  CfgSetSettingValue(context_, kSetColorMatchingText, 3);  // a built-in mode designates no profile
  EXPECT_EQ(CfgHandleColorProfileCommand(context_, 115, nullptr), 1u);
  EXPECT_EQ(Text(kSetProfileName), "");
  // A return of 0 marks a command number this handler does not take.
  EXPECT_EQ(CfgHandleColorProfileCommand(context_, 110, nullptr), 0u);
  EXPECT_EQ(CfgHandleColorProfileCommand(context_, 125, nullptr), 0u);
}

TEST_F(ColorProfilesTest, RepairNeedsAUserQualitySet) {
  StoreProfiles(5);
  // Five profiles have indexes 0 to 4, so 205 points one past the end while 204 below still
  // designates the last one.
  CfgSetSettingValue(context_, kSetColorMatchingMode, 205);  // 205 - 200 is not below 5
  CfgSetSettingValue(context_, kSetColorMatchingText, 204);
  // Without a user quality set there is nothing to repair from.
  ASSERT_EQ(CfgGetUserMacroNumber(context_), -1);
  CfgSendModuleEvent(context_, kEventRecheckColorMatching, nullptr);
  EXPECT_EQ(CfgGetSettingValue(context_, kSetColorMatchingMode), 205u);
  // With one whose file cannot be read, the settings stay as the undo bracket found them.
  CfgSetSettingValue(context_, 176, 1);
  CfgSetOptionValue(context_, 179, 135);
  ASSERT_EQ(CfgGetUserMacroNumber(context_), 0);
  CfgSendModuleEvent(context_, kEventRecheckColorMatching, nullptr);
  EXPECT_EQ(CfgGetSettingValue(context_, kSetColorMatchingMode), 205u);
  EXPECT_EQ(CfgGetSettingValue(context_, kSetColorMatchingText), 204u);
}

TEST_F(ColorProfilesTest, NewSettingsFileTakesTheCounters) {
  const std::u16string source = u"C:\\seed\\source.ini", target = u"C:\\seed\\target.ini";
  machine_.WriteFile("C/seed/source.ini", "[us]\r\nCmmMax=8\r\nCmmDefault=3\r\n");
  // The event takes the source path, the target path and a flag for keeping an existing count.
  ULONG_PTR args[3] = {reinterpret_cast<ULONG_PTR>(source.c_str()), reinterpret_cast<ULONG_PTR>(target.c_str()), 0};
  EXPECT_EQ(CfgHandleColorProfileEvent(context_, kEventCopyProfileCounters, args, nullptr), 1u);
  auto read = [&](const char16_t* key) {
    // The default of -7 makes a key that was not written fail the comparison, where 0 could pass
    // for a stored value.
    return GetPrivateProfileIntW(u"us", key, -7, target.c_str());
  };
  EXPECT_EQ(read(u"CmmMax"), 8u);
  EXPECT_EQ(read(u"CmmDefault"), 3u);
  // The source has no CmmCount; the new file's count takes the value of CmmDefault, 3.
  EXPECT_EQ(read(u"CmmCount"), 3u);
  // With the keep flag an existing count stays.
  WritePrivateProfileStringW(u"us", u"CmmCount", u"1", target.c_str());
  args[2] = 1;
  EXPECT_EQ(CfgHandleColorProfileEvent(context_, kEventCopyProfileCounters, args, nullptr), 1u);
  EXPECT_EQ(read(u"CmmCount"), 1u);
}

TEST_F(ColorProfilesTest, SelectorsShowTheUsersProfileNames) {
  ASSERT_TRUE(InstallLanguageLibrary());
  StoreProfiles(2);
  Write(Section(1), u"xdmColorMatchingMode", u"A rather long profile name");
  WCHAR text[64];
  StoLoadResourceString(context_, 566, text, 64, TRUE);
  EXPECT_EQ(Narrow16(text), "A rather long profile name");
  WCHAR small[7];
  // Seven characters of room hold six of the name and the terminator, so a long name is cut and
  // still ends properly.
  StoLoadResourceString(context_, 566, small, 7, TRUE);
  EXPECT_EQ(Narrow16(small), "A rath");
  // With FALSE the same id gives the resource's own text instead of the stored name.
  StoLoadResourceString(context_, 566, text, 64, FALSE);
  EXPECT_EQ(Narrow16(text), "[profile 2]");
}

TEST_F(ColorProfilesTest, ConditionItems) {
  EXPECT_EQ(CfgEvalColorProfileConditionItem(context_, 1292), 1u);  // nothing selected
  // This depends on page 4011 being in the context's table; the last test hides that page and gets
  // 0.
  EXPECT_EQ(CfgEvalColorProfileConditionItem(context_, 1294), 1u);  // the path control exists
  EXPECT_EQ(CfgEvalColorProfileConditionItem(context_, 1300), 0u);
  EXPECT_EQ(CfgEvalColorProfileConditionItem(context_, 0x10000 + 1293), 0u);
}

TEST_F(ColorProfilesTest, DensityControls) {
  const PageRecord* page = CfgFindPageById(context_, 4024);
  ASSERT_NE(page, nullptr);
  const ControlRecord* sample = CfgFindControlById(context_, page, 3039);
  ASSERT_NE(sample, nullptr);
  struct Case {
    ULONG_PTR bitmap;
    DWORD setting, option;
    ULONG_PTR value;
  } cases[] = {
      {6990, 606, 0, 25}, {6990, 606, 1, 13}, {6990, 606, 2, 0}, {6982, 604, 1, 13}, {7668, 605, 0, 25},
      {1234, 606, 0, 99},  // another picture leaves the value
  };
  for (const Case& c : cases) {
    CfgSetOptionValue(context_, c.setting, c.option);
    // The third argument is both input and output. It starts at 99, so a picture that does not
    // belong to the sample shows as an untouched 99, while for 6990 options 0, 1 and 2 give 25, 13
    // and 0.
    ULONG_PTR args[3] = {reinterpret_cast<ULONG_PTR>(sample), c.bitmap, 99};
    EXPECT_EQ(CfgHandleColorProfileEvent(context_, kEventDensitySample, args, nullptr), 1u);
    EXPECT_EQ(args[2], c.value) << c.bitmap << " option " << c.option;
  }
  for (WORD id : {3032, 3035, 3038, 3039}) {
    const ControlRecord* control = CfgFindControlById(context_, page, id);
    ASSERT_NE(control, nullptr);
    ULONG_PTR args[2] = {reinterpret_cast<ULONG_PTR>(control), 0};
    EXPECT_EQ(CfgHandleColorProfileEvent(context_, kEventSliderMirrored, args, nullptr), 1u);
    // The three sliders answer 1 for mirrored. The sample 3039 gives 0, although the event returns
    // 1 for it too.
    EXPECT_EQ(args[1], id == 3039 ? 0u : 1u) << id;
  }
}

TEST_F(ColorProfilesTest, WithoutTheProfilePageTheCountStillChanges) {
  // A fixture page table: the profile page is taken out of the context's copy.
  PageRecord* page = CfgFindPageById(context_, 4011);
  ASSERT_NE(page, nullptr);
  // Lookups by id no longer find the row, but the pointer stays valid, which is what lets the last
  // line put the id back.
  page->pageId = 0;
  StoreProfiles(1);
  EXPECT_EQ(CfgFindColorProfileNameSetting(context_), nullptr);
  EXPECT_EQ(CfgHandleColorProfileCommand(context_, 111, nullptr), 1u);
  EXPECT_EQ(CfgReadColorProfileCount(context_), 2);
  // The count goes from 1 to 2, yet no name is written, since the name setting is found through
  // the hidden page.
  EXPECT_EQ(Read(Section(1), u"xdmColorMatchingMode"), "<none>");
  EXPECT_EQ(CfgEvalColorProfileConditionItem(context_, 1294), 0u);
  page->pageId = 4011;
}

}  // namespace
