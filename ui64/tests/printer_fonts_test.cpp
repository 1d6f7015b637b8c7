// The printer fonts and the substitution table of the TrueType-substitution dialog, on a context of
// the test printer whose font lists the test replaces with its own. Who frees which table shows in
// the stand-in's count of live blocks (a table freed twice fails the sanitizer build).
#include <cstring>
#include <string>
#include <vector>

#include "core/driver_context.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "sheets/printer_fonts.h"
#include "sheets/sheet_commit.h"
#include "store/font_lists.h"
#include "ui_test_support.h"
#include "winplat/host.h"

namespace {

class PrinterFontsTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    context_ = Create();
    ASSERT_NE(context_, nullptr);
    work_ = CfgGetWorkArea(context_);
  }
  void TearDown() override {
    CfgDestroyContext(context_, kReleaseDestroy);
    UiMachineTest::TearDown();
  }

  // Replaces a list setting with a new array of `names` (freeing the array it held); `claimed` is
  // the count stored, the number of names unless given.
  void SetFonts(DWORD countId, DWORD arrayId, const std::vector<std::u16string>& names, LONG claimed = -1) {
    CfgFreeIfSet(reinterpret_cast<void*>(CfgGetSettingValue(context_, arrayId)));
    DeviceFontRecord* array = nullptr;
    if (!names.empty()) {
      array = static_cast<DeviceFontRecord*>(CfgAllocZeroed(names.size() * sizeof(DeviceFontRecord)));
      for (size_t i = 0; i < names.size(); ++i) {
        array[i].number = LONG(i + 1);
        std::memcpy(array[i].name, names[i].c_str(), (names[i].size() + 1) * sizeof(WCHAR));
      }
    }
    CfgSetSettingValue(context_, arrayId, reinterpret_cast<ULONG_PTR>(array));
    CfgSetSettingValue(context_, countId, claimed >= 0 ? ULONG_PTR(claimed) : names.size());
  }
  static FontTableRecord* Table(const std::vector<std::pair<std::u16string, std::u16string>>& pairs) {
    auto* table = static_cast<FontTableRecord*>(CfgAllocZeroed(pairs.size() * sizeof(FontTableRecord)));
    for (size_t i = 0; i < pairs.size(); ++i) {
      std::memcpy(table[i].trueTypeName, pairs[i].first.c_str(), (pairs[i].first.size() + 1) * sizeof(WCHAR));
      std::memcpy(table[i].deviceName, pairs[i].second.c_str(), (pairs[i].second.size() + 1) * sizeof(WCHAR));
    }
    return table;
  }
  // Makes `table` the current one, as a loaded table would be (freeing the one held).
  void Install(FontTableRecord* table, DWORD count) {
    CfgFreeIfSet(reinterpret_cast<void*>(CfgGetSettingValue(context_, kSetFontTable)));
    CfgSetSettingValue(context_, kSetFontTable, reinterpret_cast<ULONG_PTR>(table));
    CfgSetSettingValue(context_, kSetFontTableNum, count);
  }
  const FontTableRecord* Current() {
    return reinterpret_cast<const FontTableRecord*>(CfgGetSettingValue(context_, kSetFontTable));
  }
  ULONG_PTR CurrentCount() { return CfgGetSettingValue(context_, kSetFontTableNum); }
  std::u16string Name(DWORD index) { return ShtGetPrinterFontName(context_, index); }
  std::u16string Substitute(const char16_t* name) { return ShtGetSubstituteFontName(context_, name); }

  DriverContext* context_ = nullptr;
  ContextWorkArea* work_ = nullptr;
};

TEST_F(PrinterFontsTest, DeviceFontsComeFirstThenOptionFontsThenAnEmptyText) {
  SetFonts(kSetDeviceFontNum, kSetDeviceFont, {u"Courier", u"Letter Gothic"});
  SetFonts(kSetOptionFontNum, kSetOptionFont, {u"Bar Code"});
  EXPECT_EQ(ShtGetPrinterFontCount(context_), 3u);
  EXPECT_EQ(Name(0), u"Courier");
  EXPECT_EQ(Name(1), u"Letter Gothic");
  EXPECT_EQ(Name(2), u"Bar Code");
  EXPECT_EQ(Name(3), u"");
  EXPECT_EQ(Name(0xFFFFFFFF), u"");
  // The name is the record's text from its third character on, inside the settings.
  const auto* list = reinterpret_cast<const WCHAR*>(CfgGetSettingValue(context_, kSetDeviceFont));
  EXPECT_EQ(ShtGetPrinterFontName(context_, 1), list + 34 + 2);

  // Counts that claim more than their arrays hold, or a missing array, count what is there.
  struct Case {
    const char* what;
    std::vector<std::u16string> device, option;
    LONG deviceClaim, optionClaim;
    DWORD count;
    std::u16string second;
  } cases[] = {
      {"device count beyond its array", {u"Courier", u"Letter Gothic"}, {u"Bar Code"}, 40, 1, 3, u"Letter Gothic"},
      {"option count beyond its array", {u"Courier"}, {u"Bar Code"}, 1, 9, 2, u"Bar Code"},
      {"no device array", {}, {u"Bar Code", u"OCR-B"}, 5, 2, 2, u"OCR-B"},
      {"nothing at all", {}, {}, 0, 0, 0, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetFonts(kSetDeviceFontNum, kSetDeviceFont, c.device, c.deviceClaim);
    SetFonts(kSetOptionFontNum, kSetOptionFont, c.option, c.optionClaim);
    EXPECT_EQ(ShtGetPrinterFontCount(context_), c.count);
    EXPECT_EQ(Name(1), c.second);
    EXPECT_EQ(Name(c.count), u"");
  }
}

TEST_F(PrinterFontsTest, ASubstituteIsFoundByItsExactNameElseTheFirstPrinterFontStands) {
  SetFonts(kSetDeviceFontNum, kSetDeviceFont, {u"Courier", u"Letter Gothic"});
  SetFonts(kSetOptionFontNum, kSetOptionFont, {});
  Install(Table({{u"Arial", u"Helvetica"}, {u"Times New Roman", u"Times"}, {u"Arial", u"Univers"}}), 3);
  struct Case {
    const char16_t* trueType;
    std::u16string printerFont;
  } cases[] = {
      {u"Arial", u"Helvetica"},  // the first of two entries
      {u"Times New Roman", u"Times"},
      {u"arial", u"Courier"},  // case counts
      {u"Wingdings", u"Courier"},
      {nullptr, u"Courier"},
  };
  for (const Case& c : cases) EXPECT_EQ(Substitute(c.trueType), c.printerFont);
  // A count beyond the table's array reads no further than the array.
  CfgSetSettingValue(context_, kSetFontTableNum, 300);
  EXPECT_EQ(Substitute(u"Wingdings"), u"Courier");
  Install(nullptr, 0);
  EXPECT_EQ(Substitute(u"Arial"), u"Courier");
  SetFonts(kSetDeviceFontNum, kSetDeviceFont, {});
  EXPECT_EQ(Substitute(u"Arial"), u"");
}

TEST_F(PrinterFontsTest, TheTableKeptForACancelIsRestoredOrFreedExactlyOnce) {
  FontTableRecord* original = Table({{u"Arial", u"Helvetica"}, {u"Symbol", u"Symbol"}});
  Install(original, 2);
  // The blocks a step freed.
  ULONGLONG live = 0;
  auto mark = [&] { live = WinplatGlobalBlocksLive(); };
  auto freed = [&] { return LONGLONG(live) - LONGLONG(WinplatGlobalBlocksLive()); };

  // The first replacement keeps the original aside.
  FontTableRecord* first = Table({{u"Arial", u"Univers"}});
  mark();
  EXPECT_EQ(ShtSetFontSubstitutionTable(context_, 1, first), 1u);
  EXPECT_EQ(freed(), 0);
  EXPECT_EQ(Current(), first);
  EXPECT_EQ(CurrentCount(), 1u);
  EXPECT_EQ(work_->fontTableKept, 1u);
  EXPECT_EQ(work_->keptFontTable, original);
  EXPECT_EQ(work_->keptFontTableCount, 2u);
  // A second one frees the first replacement; the original stays kept.
  FontTableRecord* second = Table({{u"Arial", u"Times"}, {u"Courier New", u"Courier"}, {u"Symbol", u"Symbol"}});
  mark();
  EXPECT_EQ(ShtSetFontSubstitutionTable(context_, 3, second), 1u);
  EXPECT_EQ(freed(), 1);
  EXPECT_EQ(Current(), second);
  EXPECT_EQ(work_->keptFontTable, original);
  // Handing the current table back keeps it.
  mark();
  EXPECT_EQ(ShtSetFontSubstitutionTable(context_, 3, second), 1u);
  EXPECT_EQ(freed(), 0);
  EXPECT_EQ(Substitute(u"Courier New"), u"Courier");
  // A cancel puts the original back and frees the replacement.
  mark();
  ShtCancelFontSubstitutionTable(context_);
  EXPECT_EQ(freed(), 1);
  EXPECT_EQ(Current(), original);
  EXPECT_EQ(CurrentCount(), 2u);
  EXPECT_EQ(work_->fontTableKept, 0u);
  EXPECT_EQ(Substitute(u"Arial"), u"Helvetica");

  // A commit keeps the replacement and frees the original; a cancel after it changes nothing.
  FontTableRecord* third = Table({{u"Arial", u"Letter Gothic"}});
  EXPECT_EQ(ShtSetFontSubstitutionTable(context_, 1, third), 1u);
  mark();
  ShtCommitFontSubstitutionTable(context_);
  EXPECT_EQ(freed(), 1);
  EXPECT_EQ(work_->fontTableKept, 0u);
  mark();
  ShtCancelFontSubstitutionTable(context_);
  EXPECT_EQ(freed(), 0);
  EXPECT_EQ(Current(), third);
  // The device sheet's commit is such a commit, whether or not this user may write the printer's
  // data (its answer says that).
  EXPECT_EQ(ShtSetFontSubstitutionTable(context_, 1, Table({{u"Arial", u"Univers"}})), 1u);
  EXPECT_EQ(work_->keptFontTable, third);
  ShtCommitDeviceSettings(context_, 3);
  EXPECT_EQ(work_->fontTableKept, 0u);
  EXPECT_EQ(work_->keptFontTable, nullptr);

  // A count beyond the array is cut to it, and names that fill their field are terminated.
  FontTableRecord* fourth = Table({{u"Arial", u"Univers"}, {u"", u""}});
  for (WCHAR& c : fourth[1].trueTypeName) c = u'A';
  EXPECT_EQ(ShtSetFontSubstitutionTable(context_, 50, fourth), 1u);
  EXPECT_EQ(CurrentCount(), 2u);
  EXPECT_EQ(Current()[1].trueTypeName[kFontNameChars - 1], 0);
  EXPECT_NE(work_->keptFontTable, nullptr);

  // A table handed to a context without settings is the context's too: freed at once.
  FontTableRecord* refused = Table({{u"Arial", u"Univers"}});
  mark();
  EXPECT_EQ(ShtSetFontSubstitutionTable(nullptr, 1, refused), 0u);
  EXPECT_EQ(freed(), 1);
}

TEST_F(PrinterFontsTest, AContextDestroyedWithAKeptTableFreesIt) {
  const ULONGLONG before = WinplatGlobalBlocksLive();
  DriverContext* context = Create();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(ShtSetFontSubstitutionTable(context, 1, Table({{u"Arial", u"Univers"}})), 1u);
  ASSERT_EQ(CfgGetWorkArea(context)->fontTableKept, 1u);
  CfgDestroyContext(context, kReleaseDestroy);
  EXPECT_EQ(WinplatGlobalBlocksLive(), before);
}

TEST_F(PrinterFontsTest, WithoutATableTheDefaultIsLoadedAgainFromPrinterData) {
  PRINTER_DEFAULTSW rights{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE admin = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &admin, &rights));
  const FontTableRecord defaults[] = {{u"Arial", u"Helvetica"}, {u"Times New Roman", u"Times"}};
  ASSERT_EQ(StoWriteFontTablePairs(admin, defaults, 2, kFontDefaultTable), 1u);
  ClosePrinter(admin);

  FontTableRecord* replacement = Table({{u"Arial", u"Univers"}});
  EXPECT_EQ(ShtSetFontSubstitutionTable(context_, 1, replacement), 1u);
  const FontTableRecord* kept = static_cast<const FontTableRecord*>(work_->keptFontTable);
  EXPECT_EQ(ShtSetFontSubstitutionTable(context_, 0, nullptr), 1u);
  ASSERT_EQ(CurrentCount(), 2u);
  EXPECT_EQ(std::u16string(Current()[1].trueTypeName), u"Times New Roman");
  EXPECT_EQ(std::u16string(Current()[1].deviceName), u"Times");
  EXPECT_EQ(work_->keptFontTable, kept);
  // A cancel brings back the table as it was before the first change, not the replacement.
  ShtCancelFontSubstitutionTable(context_);
  EXPECT_EQ(Current(), kept);
}

}  // namespace
