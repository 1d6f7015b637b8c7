// First-run values of a printer: taken over from an installer's first-run INI once, or derived
// from the user's locale and written; the help-file language and the driver type have the last
// word on language and paper.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "base/ui_work_area.h"
#include "core/driver_context.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "install/first_run.h"
#include "printer/work_paths.h"
#include "store/paths.h"
#include "db/setting_ids.h"
#include "ui_test_support.h"

namespace {

// Each test seeds the printer's INI section through the profile API, runs an Inst function against
// the context, then checks both sides: the settings held by the context and the keys left in the
// file. The context, path and section are rebuilt per test.
class UiFirstRunTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    // This default locale is in place before the context is created; tests that need another
    // region overwrite it before calling the function under test.
    ASSERT_TRUE(WinplatSetMachineSetting("lcid", "1033"));
    context_ = Create();
    ASSERT_NE(context_, nullptr);
    Bind(context_);
  }
  void TearDown() override {
    CfgDestroyContext(context_, kReleaseDestroy);
    UiMachineTest::TearDown();
  }
  // Must run before Read or Write, which rely on the path and section it stores. A failed ASSERT
  // returns only from Bind, so it is the last step of SetUp.
  void Bind(DriverContext* c) {
    WCHAR path[MAX_PATH] = {};
    StoBuildWorkFolderPath(path, MAX_PATH, u"TV07C470.ini", c);
    ini_ = path;
    ASSERT_FALSE(ini_.empty());
    section_ = PrnGetPrinterSectionName(printer_, c);
    ASSERT_FALSE(section_.empty());
  }
  std::u16string Read(const char16_t* key, const char16_t* section = nullptr) {
    WCHAR text[64] = {};
    GetPrivateProfileStringW(section != nullptr ? section : section_.c_str(), key, u"<none>", text, 64, ini_.c_str());
    return text;
  }
  void Write(const char16_t* key, const char16_t* value) {
    ASSERT_TRUE(WritePrivateProfileStringW(section_.c_str(), key, value, ini_.c_str()));
  }
  DWORD Value(DWORD id, DriverContext* c = nullptr) { return DWORD(CfgGetSettingValue(c ? c : context_, id)); }
  std::u16string LogCode() {
    WCHAR code[16] = {};
    CfgGetSettingText(context_, CfgFindSettingItem(context_, kSetLogCode), code, 16);
    return code;
  }
  // The installer's pending values: language 1 (the language this driver's missing help file
  // stands for), Letter, inches and the user code `code`.
  void WritePending(const char16_t* code) {
    // Zero here is what makes the values pending; the keys below are ignored once it is 1.
    Write(u"WenxInstDone", u"0");
    Write(u"DispLang", u"1");
    Write(u"DefPaper", u"1");
    Write(u"DefUnit", u"1");
    Write(u"UserCode", u"1");
    Write(u"UserCodeFIX", u"1");
    Write(u"UserCodeString", code);
  }

  DriverContext* context_ = nullptr;
  std::u16string ini_;
  std::u16string section_;
};

TEST_F(UiFirstRunTest, WithoutPendingValuesTheLocaleDecidesAndIsWritten) {
  // The driver type 0 forces A4 whatever the region; only the first digit of the country counts.
  struct Case {
    // The country only labels the trace; the lcid is what is set on the machine. For 2058 the
    // label 52 gives region 5, while 2057 with 44 is expected to give 0, so a leading digit is not
    // always kept as the region.
    const char* lcid;
    const char* country;
    DWORD region, unit;
  } const cases[] = {{"1033", "1", 1, 1}, {"2058", "52", 5, 1}, {"2057", "44", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.country);
    ASSERT_TRUE(WinplatSetMachineSetting("lcid", c.lcid));
    // The same context and INI serve all rows, so each pass must replace the values the previous
    // one wrote.
    ASSERT_EQ(InstApplyFirstRunSettings(section_.c_str(), context_), 1u);
    const FirstRunBlock& block = BaseGetWorkArea(context_)->firstRun;
    EXPECT_EQ(block.regionDigit, c.region);
    EXPECT_EQ(Value(kSetLocaleID), c.region);
    EXPECT_EQ(Value(kSetDspUnit), c.unit);
    EXPECT_EQ(Value(kSetPaperSize), DWORD(DMPAPER_A4));
    // These locales name no row of the language table: the help file's language (1) is taken.
    EXPECT_EQ(Value(kSetLanguageID), 1u);
    EXPECT_EQ(Value(kSetDspLanguageID), 1u);
    EXPECT_EQ(Read(u"DispLang"), u"1");
    EXPECT_EQ(Read(u"DefPaper"), u"9");
    EXPECT_EQ(Read(u"DefUnit"), std::u16string(1, char16_t(u'0' + c.unit)));
    // Deriving from the locale does not create the marker.
    EXPECT_EQ(Read(u"WenxInstDone"), u"<none>");
  }
}

TEST_F(UiFirstRunTest, PendingValuesAreTakenOverOnce) {
  WritePending(u"AB12");
  ASSERT_EQ(InstApplyFirstRunSettings(section_.c_str(), context_), 1u);
  // Changing the marker from 0 to 1 is what limits the takeover to one run.
  EXPECT_EQ(Read(u"WenxInstDone"), u"1");
  EXPECT_EQ(Value(kSetLogCodeUse), 1u);
  EXPECT_EQ(LogCode(), u"AB12");
  EXPECT_EQ(Value(kSetUserCodeFix), 1u);
  EXPECT_EQ(Value(kSetLanguageID), 1u);
  EXPECT_EQ(Value(kSetDspUnit), 1u);
  EXPECT_EQ(Value(kSetLocaleID), 1u);            // the region of the locale (United States)
  // The pending DefPaper of 1 (Letter) loses to A4, which is 9.
  EXPECT_EQ(Value(kSetPaperSize), DWORD(DMPAPER_A4));  // driver type 0
  // Taken over: the next run derives from the locale (here Germany: metric) and writes it.
  ASSERT_TRUE(WinplatSetMachineSetting("lcid", "1031"));
  // The INI still holds inches and language 1, but the marker is now 1, so nothing is reported as
  // pending and the unit moves from 1 to 0 below.
  EXPECT_EQ(InstReadPendingFirstRunValues(section_.c_str(), context_), 0u);
  ASSERT_EQ(InstApplyFirstRunSettings(section_.c_str(), context_), 1u);
  EXPECT_EQ(Value(kSetDspUnit), 0u);
  EXPECT_EQ(Read(u"DefUnit"), u"0");
  EXPECT_EQ(Read(u"WenxInstDone"), u"1");
}

TEST_F(UiFirstRunTest, TheInstallersValuesAreReadAsOutsideInput) {
  struct Case {
    const char16_t* done;
    const char16_t* language;
    const char16_t* code;
    DWORD pending;
    const char16_t* taken;
  } const cases[] = {
      {u"0", u"1", u"ABCDEFGHIJKL", 1, u"ABCDEFGH"},  // the code holds 8 characters
      {u"0", u"-1", u"A", 0, nullptr},                // not a bounded decimal: no language
      {u"0", u"99999999999", u"A", 0, nullptr},
      {u"0", u"1x", u"A", 0, nullptr},
      {u"00", u"1", u"A", 1, u"A"},
      {u"1", u"1", u"A", 0, nullptr},
      {u"-0", u"1", u"A", 0, nullptr},
  };
  for (const Case& c : cases) {
    // Copying two units from a one-character marker takes its terminator too, so the marker
    // strings in the table must not be empty.
    SCOPED_TRACE(std::string(c.done, c.done + 2) + "/" + std::string(c.language, c.language + 1));
    WritePending(c.code);
    // These overwrite the marker and language WritePending has just stored, so they have to follow
    // it.
    Write(u"WenxInstDone", c.done);
    Write(u"DispLang", c.language);
    EXPECT_EQ(InstReadPendingFirstRunValues(section_.c_str(), context_), c.pending);
    // Rejected rows carry a null expected code, which must not reach the string comparison.
    if (c.pending) {
      EXPECT_EQ(std::u16string(BaseGetWorkArea(context_)->firstRun.userCode), c.taken);
    }
  }
}

TEST_F(UiFirstRunTest, AHelpFileOfLanguageZeroResetsLanguagePaperAndUnit) {
  auto* info3 = static_cast<DRIVER_INFO_3W*>(CfgGetPrinterDriverInfo(printer_, 3));
  ASSERT_NE(info3, nullptr);
  std::u16string help = u"C:\\Drivers\\WXHELPjp.chm";
  // The driver info only borrows the buffer of `help`, so the string has to outlive its use.
  info3->pHelpFile = help.data();
  DriverContext* c = BaseCreateContextWithFlags(printer_, printer_, nullptr, 0x301, kKindPropertySheets, nullptr, info3);
  ASSERT_NE(c, nullptr);
  WritePending(u"");
  // Language 6 and inches are pending, yet the Japanese help file is expected to turn both into 0,
  // in the settings and in the INI.
  Write(u"DispLang", u"6");
  Write(u"DefUnit", u"1");
  EXPECT_EQ(InstApplyFirstRunSettings(section_.c_str(), c), 1u);
  EXPECT_EQ(Value(kSetLanguageID, c), 0u);
  EXPECT_EQ(Value(kSetDspUnit, c), 0u);
  EXPECT_EQ(Value(kSetPaperSize, c), DWORD(DMPAPER_A4));
  EXPECT_EQ(Read(u"DispLang"), u"0");
  EXPECT_EQ(Read(u"DefPaper"), u"9");
  EXPECT_EQ(Read(u"DefUnit"), u"0");
  // A help file of another language only replaces the language.
  help = u"C:\\Drivers\\WXHELPfr.chm";
  DriverContext* french =
      BaseCreateContextWithFlags(printer_, printer_, nullptr, 0x301, kKindPropertySheets, nullptr, info3);
  ASSERT_NE(french, nullptr);
  // Makes the values pending again and restores DefUnit to 1 after the first run wrote 0. Language
  // 4 then gives way to 6, while inches survive.
  WritePending(u"");
  Write(u"DispLang", u"4");
  EXPECT_EQ(InstApplyFirstRunSettings(section_.c_str(), french), 1u);
  EXPECT_EQ(Value(kSetLanguageID, french), 6u);
  EXPECT_EQ(Value(kSetDspUnit, french), 1u);
  EXPECT_EQ(Read(u"DispLang"), u"6");
  EXPECT_EQ(Read(u"DefUnit"), u"1");
  CfgDestroyContext(french, kReleaseDestroy);
  CfgDestroyContext(c, kReleaseDestroy);
  // Freed only after both contexts created from it are gone.
  CfgFreeIfSet(info3);
}

TEST_F(UiFirstRunTest, WrittenValuesComeFromTheSettingsAndAreTakenOverAtOnce) {
  CfgSetSettingValue(context_, kSetLanguageID, 6);
  CfgSetSettingValue(context_, kSetLocaleID, 5);
  CfgSetSettingValue(context_, kSetDspUnit, 1);
  CfgSetSettingValue(context_, kSetLogCodeUse, 1);
  CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetLogCode), u"XY7");
  // No INI key is seeded here, so whatever is read below was written by this call. The marker ends
  // at 1, so the values do not count as pending afterwards.
  ASSERT_EQ(InstWriteFirstRunValues(section_.c_str(), context_), 1u);
  EXPECT_EQ(Read(u"DispLang"), u"6");
  EXPECT_EQ(Read(u"DefPaper"), u"1");
  EXPECT_EQ(Read(u"DefUnit"), u"1");
  EXPECT_EQ(Read(u"UserCode"), u"1");
  EXPECT_EQ(Read(u"UserCodeFIX"), u"1");
  EXPECT_EQ(Read(u"UserCodeString"), u"XY7");
  EXPECT_EQ(Read(u"WenxInstDone"), u"1");
  EXPECT_EQ(Read(u"MRUUserCode", u"TAVEN UserCode"), u"<none>");
  // The work area's block is updated along with the file.
  EXPECT_EQ(BaseGetWorkArea(context_)->firstRun.displayLanguage, 6u);
}

TEST_F(UiFirstRunTest, UserCodeKeysByMode) {
  struct Case {
    DWORD mode;
    DWORD use;  // xdmLogCodeUse
    // FALSE does not mean the file is untouched: mode 0 with use 0 returns FALSE but still writes
    // "0" and an empty code.
    BOOL result;
    const char16_t *userCode, *code, *mru;
  } const cases[] = {
      {0, 1, TRUE, u"1", u"Q9", u"<none>"},
      {0, 0, FALSE, u"0", u"", u"<none>"},
      {1, 1, TRUE, u"1", u"Q9", u"Q9"},
      {1, 0, FALSE, u"5", u"OLD", u"<none>"},  // nothing written
      {2, 1, TRUE, u"0", u"OLD", u"<none>"},   // the code stays
      {3, 1, TRUE, u"1", u"Q9", u"<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // A null key deletes the whole section; otherwise the Q9 stored by the first mode 1 row would
    // show up in later rows.
    WritePrivateProfileStringW(u"TAVEN UserCode", nullptr, nullptr, ini_.c_str());
    // The values 5 and OLD differ from what the function writes, so finding them afterwards proves
    // a key was left alone.
    Write(u"UserCode", u"5");
    Write(u"UserCodeString", u"OLD");
    CfgSetSettingValue(context_, kSetLogCodeUse, c.use);
    CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetLogCode), u"Q9");
    EXPECT_EQ(InstWriteFirstRunUserCode(section_.c_str(), c.mode, context_), c.result);
    EXPECT_EQ(Read(u"UserCode"), c.userCode);
    EXPECT_EQ(Read(u"UserCodeString"), c.code);
    EXPECT_EQ(Read(u"MRUUserCode", u"TAVEN UserCode"), c.mru);
  }
}

}  // namespace
