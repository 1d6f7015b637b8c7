// Display texts: the language library read as data and freed with its context, the decorations of
// its strings, the fixed-point formatter and the bitmap file check.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "settings/custom_size.h"
#include "core/driver_context.h"
#include "core/languages.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "module_test_support.h"
#include "store/display_texts.h"
#include "store/user_sizes.h"
#include "winplat/host.h"

namespace {

// Each test works on the fixture's context_ through the display-text calls and compares narrow
// copies of the results. Bracketed texts such as "[mm]" are the library's own strings; anything
// outside the brackets was added by the code under test.
class DisplayTextsTest : public ModuleContextTest {
 protected:
  // The buffer starts full of '#', so a call that wrote no terminator would leave those characters
  // in the result and fail the length check. The returned length has to count the characters
  // actually stored, without the terminator, also when the text was cut or is empty.
  std::string Load(DWORD id, BOOL decorate = TRUE, DWORD capacity = 512) {
    std::u16string buffer(capacity, u'#');
    const DWORD length = StoLoadResourceString(context_, id, buffer.data(), capacity, decorate);
    buffer.resize(std::char_traits<char16_t>::length(buffer.c_str()));
    EXPECT_EQ(length, buffer.size());
    return Narrow16(buffer);
  }
  // The setting holds 0 for millimetres and 1 for inches.
  void SetMetric(bool metric) { CfgSetSettingValue(context_, kSetDspUnit, metric ? 0 : 1); }
  // The custom paper size, as display lengths of the current unit.
  void SetCustomPaper(LONG width, LONG length) {
    // The conversion reads the unit in force at this moment, so SetMetric has to come first: 2100
    // means 210.0 mm, while 827 means 8.27 in.
    CfgFromDisplayLength(context_, kSetPaperFreeSizeWidth, width);
    CfgFromDisplayLength(context_, kSetPaperFreeSizeLength, length);
  }
};

TEST_F(DisplayTextsTest, LibraryIsReadAsDataAndFreedWithItsContext) {
  ASSERT_TRUE(InstallLanguageLibrary());
  // Clears a value left in the process environment, so that the later null check speaks for this
  // load alone.
  unsetenv("WENX_LANGUAGE_DOUBLE_ENTERED");
  EXPECT_EQ(Load(109, FALSE), "[user size 1]");
  HMODULE library = context_->languageLibrary;
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(getenv("WENX_LANGUAGE_DOUBLE_ENTERED"), nullptr);  // its entry point never ran
  EXPECT_EQ(StoLoadResourceDll(context_), library);            // loaded once
  // Two requests went through the context by now, yet the module is referenced once, which lets a
  // single release at destruction unload it.
  EXPECT_EQ(WinplatModuleRefCount(library), 1u);
  CfgDestroyContext(context_, kReleaseDestroy);
  EXPECT_EQ(WinplatModuleRefCount(library), 0u);
  // context_ still named the destroyed context, so a live one takes its place before the test
  // ends.
  context_ = CfgBuildContext(printer_, nullptr, nullptr, 0, kKindStatusApi, 0, nullptr, nullptr);
}

// Within a run of texts a missing library is not looked for again; one installed meanwhile is
// found once the run ended, and another language's at once. Outside a run nothing is remembered.
TEST_F(DisplayTextsTest, AMissingLibraryIsSoughtOncePerRunOfTexts) {
  {
    const StoMissingLibraryHold run(context_);
    EXPECT_EQ(Load(109, FALSE), "");
    ASSERT_TRUE(InstallLanguageLibrary());
    {
      // The end of this inner hold must not forget the failure; the load after its block would
      // otherwise find the library that was just installed.
      const StoMissingLibraryHold nested(context_);
      EXPECT_EQ(Load(109, FALSE), "") << "the failure stands during the run";
    }
    EXPECT_EQ(Load(109, FALSE), "") << "until the outer run ends";
  }
  EXPECT_EQ(Load(109, FALSE), "[user size 1]") << "after the run";
  // A loaded library stays with its context, so only a new context can show a missing library
  // again.
  CfgDestroyContext(context_, kReleaseDestroy);
  context_ = CfgBuildContext(printer_, nullptr, nullptr, 0, kKindStatusApi, 0, nullptr, nullptr);
  {
    const StoMissingLibraryHold run(context_);
    // No library is installed for this language yet, so the failed load is remembered for it. The
    // switch back to "us" must not be answered from that memory.
    SetLanguage(u"gm");
    EXPECT_EQ(Load(109, FALSE), "");
    SetLanguage(u"us");
    EXPECT_EQ(Load(109, FALSE), "[user size 1]") << "another language";
  }
  // Without a run each text looks again.
  CfgDestroyContext(context_, kReleaseDestroy);
  context_ = CfgBuildContext(printer_, nullptr, nullptr, 0, kKindStatusApi, 0, nullptr, nullptr);
  SetLanguage(u"gm");
  EXPECT_EQ(Load(109, FALSE), "");
  // Installs for the current language, now "gm". The context and the language stay the same, so
  // only a fresh search can make the next load succeed.
  ASSERT_TRUE(InstallLanguageLibrary());
  EXPECT_EQ(Load(109, FALSE), "[user size 1]");
}

TEST_F(DisplayTextsTest, UnitNamesFollowTheDisplayUnit) {
  ASSERT_TRUE(InstallLanguageLibrary());
  SetMetric(true);
  EXPECT_EQ(Load(153), "[mm]");
  EXPECT_EQ(Load(154), "[mm]");  // the unit of the display, whichever id is asked for
  // Without decoration the string of the requested id comes back, even though the display is
  // metric.
  EXPECT_EQ(Load(154, FALSE), "[in]");
  SetMetric(false);
  EXPECT_EQ(Load(153), "[in]");
}

TEST_F(DisplayTextsTest, CustomSizeTextsCarryTheirDimensions) {
  SetLanguage(u"gm");
  // The commas expected below depend on this, so the test stops here if the language does not
  // qualify.
  ASSERT_TRUE(CfgIsDecimalCommaLanguage(context_));
  ASSERT_TRUE(InstallLanguageLibrary());
  SetMetric(true);
  SetCustomPaper(2100, 2970);
  // The full stop of the loaded text stays; those after the parenthesis become commas.
  EXPECT_EQ(Load(752), "[custom paper.](210,0 x 297,0[mm])");
  // The separator follows the language setting at the time of the call, not the language of the
  // library that supplied the text.
  SetLanguage(u"us");  // the library stays loaded with its context
  SetMetric(false);
  SetCustomPaper(827, 1169);
  EXPECT_EQ(Load(752), "[custom paper.](8.27 x 11.69[in])");
}

TEST_F(DisplayTextsTest, UserSizeShowsItsNameAndDimensionsWithinTheLimits) {
  ASSERT_TRUE(InstallLanguageLibrary());
  SetMetric(true);
  // Slots count from 0 and their texts from id 109, so slot 2 is shown by text 111.
  CustomSizeSlot* slot = StoGetCustomSizeSlot(context_, 2);
  ASSERT_NE(slot, nullptr);
  // Five bytes take the terminator along with the four letters.
  std::memcpy(slot->userName, "Mine", 5);
  slot->width = 30000;   // above the manual feed's width maximum of 305 mm
  slot->length = 14173;  // 300.0 mm
  slot->tray = 4;
  slot->orientation = 1;
  // Slot sizes are in 1/1200 inch: 30000 is 25 inches or 635.0 mm, cut to 305.0, and 14173 is
  // 299.995 mm, shown as 300.0. The cut touches only the text; the slot keeps 30000, as the next
  // load shows.
  EXPECT_EQ(Load(111), "Mine(305.0 x 300.0[mm])");
  slot->tray = 1;  // no limit row: the value stays
  EXPECT_EQ(Load(111), "Mine(635.0 x 300.0[mm])");
}

TEST_F(DisplayTextsTest, RangeFormatsAreFilledByHand) {
  ASSERT_TRUE(InstallLanguageLibrary());
  SetMetric(true);
  // Tray and orientation together choose the limit row, here 90 to 305 mm wide and 148 to 600 mm
  // long.
  CfgSetSettingValue(context_, kSetFreeSizeTray, 4);
  CfgSetSettingValue(context_, kSetFreeSizeOrient, 1);
  // On the free size page the arguments are the limits of the chosen row, on page 0 they are zero.
  // Inch limits are rounded inwards: 90 mm is 3.543 in and shows as 3.55, 305 mm is 12.008 in and
  // shows as 12.00.
  struct Case {
    ULONG_PTR page;
    bool metric;
    DWORD id;
    const char* expected;
  } cases[] = {
      {kPageFreeSize, true, 13275, "[width 90 to 305]"},
      {kPageFreeSize, true, 13273, "[length 148 to 600]"},
      {kPageFreeSize, false, 13275, "[width 3.55 to 12.00]"},
      {0, true, 13274, "[length 0-0]"},
      {0, false, 13274, "[length 0.00-0.00]"},
      // Directives other than the two arguments are copied as they stand.
      {kPageFreeSize, true, 13276, "%n90305%x"},
  };
  for (const Case& c : cases) {
    context_->currentPage = c.page;
    SetMetric(c.metric);
    EXPECT_EQ(Load(c.id), c.expected) << c.id << " on page " << c.page;
  }
  context_->currentPage = 0;
}

TEST_F(DisplayTextsTest, DecorationsStayWithinTheCallersBuffer) {
  ASSERT_TRUE(InstallLanguageLibrary());
  WCHAR name[] = u"Top";
  CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetPrintPostTray1Name), name);
  // The tray names have consecutive setting ids, so this one belongs to the second tray, whose
  // text is id 30.
  CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetPrintPostTray1Name + 1), name);
  // The over-long tray string is cut to the buffer, the tray name falling outside it.
  EXPECT_EQ(Load(29, TRUE, 64), std::string(63, 'L'));
  EXPECT_EQ(Load(29, TRUE, 2000), std::string(1500, 'L') + ":Top");
  // Twelve characters of room leave eleven for text: eight for "[tray 2]" and three for ":To".
  EXPECT_EQ(Load(30, TRUE, 12), "[tray 2]:To");
  SetCustomPaper(2100, 2970);
  // The loaded string takes 15 of the 19 usable characters, so the dimensions break off after
  // "(210".
  EXPECT_EQ(Load(752, TRUE, 20), "[custom paper.](210");
  CfgSetSettingValue(context_, kSetFreeSizeTray, 4);
  CfgSetSettingValue(context_, kSetFreeSizeOrient, 1);
  context_->currentPage = kPageFreeSize;
  EXPECT_EQ(Load(13273, TRUE, 12), "[length 148");
  context_->currentPage = 0;
}

TEST_F(DisplayTextsTest, MissingLibraryGivesEmptyTextsButStillItsOwnParts) {
  SetMetric(true);
  // Unit names exist only in the library, which is also why the sizes below lack their "[mm]".
  EXPECT_EQ(Load(153), "");
  // The colon is added by the code, between a tray text and a tray name that are both empty here.
  EXPECT_EQ(Load(30), ":");
  SetCustomPaper(2100, 2970);
  EXPECT_EQ(Load(752), "(210.0 x 297.0)");
  CustomSizeSlot* slot = StoGetCustomSizeSlot(context_, 0);
  ASSERT_NE(slot, nullptr);
  std::memcpy(slot->userName, "A4-ish", 7);
  // At 1200 to the inch, 9921 is 209.99 mm and 14031 is 296.99 mm, which round to 210.0 and 297.0.
  slot->width = 9921;
  slot->length = 14031;
  slot->tray = 1;
  EXPECT_EQ(Load(109), "A4-ish(210.0 x 297.0)");
  EXPECT_EQ(context_->languageLibrary, nullptr);
}

TEST_F(DisplayTextsTest, FixedPointNumbers) {
  // The number of decimals is the number of zeros in the divisor, and leading zeros of the
  // fraction are kept: 1205 by 100 gives "12.05". Divisors 7 and 1 give no decimals and leave the
  // value undivided.
  struct Case {
    LONG divisor, value;
    const char* point;
    const char* comma;
  } cases[] = {
      {10000, 123456, "12.3456", "12,3456"}, {1000, 5, "0.005", "0,005"}, {100, 1205, "12.05", "12,05"},
      {10, 2105, "210.5", "210,5"},          {7, 123, "123", "123"},        {1, 42, "42", "42"},
      {10, -15, "-1.5", "-1,5"},
  };
  for (const char16_t* code : {u"us", u"gm"}) {
    SetLanguage(code);
    for (const Case& c : cases) {
      WCHAR text[32];
      StoFormatFixedPoint(text, 32, c.divisor, c.value, context_);
      EXPECT_EQ(Narrow16(text), code[0] == u'u' ? c.point : c.comma) << c.divisor << " " << c.value;
    }
  }
  // The loop ended with "gm", hence the comma. Four characters hold "12," and the terminator, and
  // the result counts what was stored, not the full length.
  WCHAR small[4];
  EXPECT_EQ(StoFormatFixedPoint(small, 4, 10000, 123456, context_), 3u);
  EXPECT_EQ(Narrow16(small), "12,");
}

TEST_F(DisplayTextsTest, DecimalCommaStartsAfterTheLastParenthesis) {
  // Only full stops after the last opening parenthesis change, which protects those in a name
  // before it. A text without a parenthesis is converted from its start.
  struct Case {
    const char16_t* text;
    const char* expected;
  } cases[] = {
      {u"1.5", "1,5"},
      {u"a.b(1.5 x 2.5)", "a.b(1,5 x 2,5)"},
      {u"(1.5)(2.5)", "(1.5)(2,5)"},
      {u"", ""},
  };
  for (const Case& c : cases) {
    std::u16string text = c.text;
    // The text is changed in place; each full stop gives way to one comma, so the length stays the
    // same.
    StoUseDecimalComma(text.data());
    EXPECT_EQ(Narrow16(text), c.expected);
  }
}

TEST_F(DisplayTextsTest, BitmapFilesNeedTheFortyByteHeader) {
  // "BM" and twelve zeros make up the 14-byte file header; the next four bytes are the size of the
  // info header, low byte first. Only 40 is accepted, not 12 or 124, and a file ending within that
  // field is refused. The explicit lengths keep the zero bytes, at which a plain literal would
  // end.
  struct Case {
    const char* name;
    std::string bytes;
    DWORD accepted;
  } cases[] = {
      {"info.bmp", std::string("BM") + std::string(12, '\0') + std::string("\x28\0\0\0", 4) + std::string(8, '\0'), 1},
      {"core.bmp", std::string("BM") + std::string(12, '\0') + std::string("\x0c\0\0\0", 4) + std::string(8, '\0'), 0},
      {"v5.bmp", std::string("BM") + std::string(12, '\0') + std::string("\x7c\0\0\0", 4) + std::string(8, '\0'), 0},
      {"short.bmp", std::string("BM") + std::string(12, '\0') + std::string("\x28\0", 2), 0},
  };
  for (const Case& c : cases) {
    machine_.WriteFile(std::string("C/pictures/") + c.name, c.bytes);
    std::u16string path = u"C:\\pictures\\";
    for (const char* p = c.name; *p != 0; ++p) path += char16_t(*p);
    // Starts as null, so finding INVALID_HANDLE_VALUE after a refusal proves that the call stored
    // it.
    HANDLE file = nullptr;
    EXPECT_EQ(StoOpenBitmapFile(path.c_str(), &file), c.accepted) << c.name;
    if (c.accepted) {
      ASSERT_NE(file, INVALID_HANDLE_VALUE);
      // After an accepted file the handle belongs to the caller, who has to close it.
      EXPECT_TRUE(CloseHandle(file));
    } else {
      EXPECT_EQ(file, INVALID_HANDLE_VALUE);
    }
  }
  HANDLE file = nullptr;
  EXPECT_EQ(StoOpenBitmapFile(u"C:\\pictures\\missing.bmp", &file), 0u);
}

}  // namespace
