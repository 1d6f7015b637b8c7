// The printer's font lists: seeding from the model description, stored counts and arrays that do
// not agree, names without a terminator, a table with a missing half, a shorter table written over
// a longer one, the default table, unchanged lists, and the default stamp font of new contexts.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings_store.h"
#include "core/system_services.h"
#include "store/font_lists.h"
#include "store_printer_test_support.h"
#include "winplat/host.h"

namespace {

// The lists exist twice: as values in the printer data, read and written here with Raw and SetRaw,
// and as arrays hanging on the settings of a context. The tests change one side, run a load or
// save, and check the other.
class StoFontListTest : public StoPrinterTest {
 protected:
  // Three device fonts, two cartridges and a two-pair default table.
  const char* ModelFile() const override { return "store_fonts.wxd"; }

  // The setting holds the address of an array owned by the context, or zero without a list. The
  // pointer goes stale once the list is freed or loaded again.
  const DeviceFontRecord* DeviceFonts(DriverContext* c) {
    return reinterpret_cast<const DeviceFontRecord*>(CfgGetSettingValue(c, kSetDeviceFont));
  }
  const FontTableRecord* Table(DriverContext* c) {
    return reinterpret_cast<const FontTableRecord*>(CfgGetSettingValue(c, kSetFontTable));
  }
  // A pair is stored as two values, one for each name. A value of unexpected size comes back as a
  // text giving its size, so a failed comparison shows what was found.
  std::string Half(const WCHAR* name) {
    const std::vector<BYTE> raw = Raw(name);
    if (raw.size() != sizeof(FontNameHalf)) return "<" + std::to_string(raw.size()) + " bytes>";
    FontNameHalf half;
    std::memcpy(&half, raw.data(), sizeof(half));
    return StoTestNarrow(half.name);
  }
  // Counts are stored as two bytes, low byte first, which is why the tests compare them with pairs
  // such as {3, 0}.
  void SetCount(const WCHAR* name, SHORT count) { SetRaw(name, &count, sizeof(count)); }
  // The zeroed record and the bound one short of the field keep the name terminated, however long
  // the text is.
  void SetHalf(const WCHAR* name, const WCHAR* text) {
    FontNameHalf half{};
    for (DWORD i = 0; text[i] != 0 && i + 1 < kFontNameChars; ++i) half.name[i] = text[i];
    SetRaw(name, &half, sizeof(half));
  }
  // Gives the context a substitution table of `count` pairs "TTn" -> "DEVn".
  void SetTable(DriverContext* c, DWORD count) {
    // Frees the context's old arrays before the table pointer is replaced. This drops the device
    // font list too, so a test that needs that list cannot call SetTable first.
    StoFreeFontListSettings(c);
    // The context later frees this block itself, so it has to come from the matching allocator.
    auto* table = static_cast<FontTableRecord*>(CfgAllocZeroed(count * sizeof(FontTableRecord)));
    for (DWORD i = 0; i < count; ++i) {
      // The number is a single character counted up from '1', so the names work for at most nine
      // pairs.
      const std::u16string n = std::u16string(u"TT") + char16_t(u'1' + i);
      const std::u16string d = std::u16string(u"DEV") + char16_t(u'1' + i);
      // Sizes are in bytes, two for each character, with the terminator included.
      std::memcpy(table[i].trueTypeName, n.c_str(), (n.size() + 1) * 2);
      std::memcpy(table[i].deviceName, d.c_str(), (d.size() + 1) * 2);
    }
    CfgSetSettingValue(c, kSetFontTable, reinterpret_cast<ULONG_PTR>(table));
    // Freeing the lists leaves the counts alone, so the count has to be set to match the new
    // table.
    CfgSetSettingValue(c, kSetFontTableNum, count);
  }
};

TEST_F(StoFontListTest, AFirstLoadSeedsThePrinterDataFromTheDescription) {
  // Building the context with write access is enough to seed the values; no separate save is
  // called.
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Raw(u"DeviceFontNum"), (std::vector<BYTE>{3, 0}));
  EXPECT_EQ(Raw(u"DeviceFont").size(), 3 * sizeof(DeviceFontRecord));
  EXPECT_EQ(Raw(u"OptionFontNum"), (std::vector<BYTE>{2, 0}));
  EXPECT_EQ(Raw(u"OptionFont").size(), 2 * sizeof(DeviceFontRecord));
  EXPECT_EQ(Raw(u"FontTableNum"), (std::vector<BYTE>{2, 0}));
  EXPECT_EQ(Half(u"TTFontTable1"), "Arial");
  EXPECT_EQ(Half(u"DevFontTable2"), "Dev Mono");

  ASSERT_EQ(CfgGetSettingValue(c, kSetDeviceFontNum), 3u);
  const DeviceFontRecord* fonts = DeviceFonts(c);
  ASSERT_NE(fonts, nullptr);
  EXPECT_EQ(fonts[1].number, 5);
  EXPECT_EQ(StoTestNarrow(fonts[1].name), "Dev Mono");
  EXPECT_EQ(fonts[2].number, 40);
  // The name in the description has 40 characters; 31 of them and a terminator fit the field.
  EXPECT_EQ(StoTestNarrow(fonts[2].name), std::string("Dev Font With A Name Of Forty Characters").substr(0, 31));
  ASSERT_EQ(CfgGetSettingValue(c, kSetOptionFontNum), 2u);
  const auto* options = reinterpret_cast<const DeviceFontRecord*>(CfgGetSettingValue(c, kSetOptionFont));
  EXPECT_EQ(StoTestNarrow(options[1].name), "Dev OCR-B");
  ASSERT_EQ(CfgGetSettingValue(c, kSetFontTableNum), 2u);
  EXPECT_EQ(StoTestNarrow(Table(c)[1].trueTypeName), "Courier New");

  // Once seeded, the printer data is the master copy.
  SetCount(u"DeviceFontNum", 1);
  DeviceFontRecord one{77, u"Edited"};
  SetRaw(u"DeviceFont", &one, sizeof(one));
  DriverContext* next = BuildAdmin();
  // One font numbered 77, instead of the three in the description, shows that the second build
  // read the stored values and did not seed them again.
  ASSERT_EQ(CfgGetSettingValue(next, kSetDeviceFontNum), 1u);
  EXPECT_EQ(DeviceFonts(next)[0].number, 77);
}

TEST_F(StoFontListTest, WithoutWriteAccessTheListsStayEmptyAndAreNotSeeded) {
  // user_ is the printer handle without write access, in contrast to admin_.
  DriverContext* c = Build(user_);
  ASSERT_NE(c, nullptr);
  // An empty list that could not be seeded counts as success, unlike stored values that contradict
  // each other.
  EXPECT_EQ(StoLoadDeviceFontList(user_, c), 1u);
  EXPECT_EQ(CfgGetSettingValue(c, kSetDeviceFontNum), 0u);
  EXPECT_EQ(DeviceFonts(c), nullptr);
  EXPECT_FALSE(Present(u"DeviceFontNum"));
  EXPECT_FALSE(Present(u"FontTableNum"));
}

TEST_F(StoFontListTest, AStoredListLoadsOnlyWhenCountAndArrayAgree) {
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  // Only a positive count whose records fill the array value exactly is loaded; a disagreement is
  // not settled by taking the smaller number. A stored count of 0 beside two records fails as
  // well.
  struct Case {
    const char* what;
    SHORT count;
    DWORD records;  // records in the array value
    DWORD loaded;   // expected count setting
    DWORD result;
  };
  const Case cases[] = {
      {"agreeing", 2, 2, 2, 1},
      {"array shorter than the count", 3, 2, 0, 0},
      {"array longer than the count", 1, 2, 0, 0},
      {"negative count", -1, 2, 0, 0},
      {"count 0", 0, 2, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::vector<DeviceFontRecord> records(k.records);
    for (DWORD i = 0; i < k.records; ++i) records[i].number = LONG(i + 1);
    SetCount(u"DeviceFontNum", k.count);
    SetRaw(u"DeviceFont", records.data(), DWORD(records.size() * sizeof(DeviceFontRecord)));
    // The same context is loaded again for each case, so a refused list must also remove the one
    // loaded by the case before it.
    EXPECT_EQ(StoLoadDeviceFontList(admin_, c), k.result);
    EXPECT_EQ(CfgGetSettingValue(c, kSetDeviceFontNum), k.loaded);
    EXPECT_EQ(DeviceFonts(c) != nullptr, k.loaded != 0);
    // Nothing was reseeded over what the printer holds.
    EXPECT_EQ(Raw(u"DeviceFontNum"), (std::vector<BYTE>{BYTE(k.count), BYTE(USHORT(k.count) >> 8)}));
  }
}

TEST_F(StoFontListTest, StoredNamesEndInsideTheirField) {
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  DeviceFontRecord full{};
  // Fills the whole field and leaves no room for a terminator, as a damaged value might.
  for (WCHAR& ch : full.name) ch = u'A';
  SetCount(u"DeviceFontNum", 1);
  SetRaw(u"DeviceFont", &full, sizeof(full));
  ASSERT_EQ(StoLoadDeviceFontList(admin_, c), 1u);
  // The load gives up the last of the 32 characters for a terminator, so 31 remain.
  EXPECT_EQ(StoTestNarrow(DeviceFonts(c)[0].name), std::string(31, 'A'));

  SetCount(u"FontTableNum", 1);
  FontNameHalf unterminated;
  for (WCHAR& ch : unterminated.name) ch = u'B';
  SetRaw(u"TTFontTable1", &unterminated, sizeof(unterminated));
  SetRaw(u"DevFontTable1", &unterminated, sizeof(unterminated));
  ASSERT_EQ(StoLoadFontTables(admin_, c), 1u);
  EXPECT_EQ(StoTestNarrow(Table(c)[0].trueTypeName), std::string(31, 'B'));
  EXPECT_EQ(StoTestNarrow(Table(c)[0].deviceName), std::string(31, 'B'));
}

TEST_F(StoFontListTest, AMissingHalfFailsTheWholeTable) {
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  SetCount(u"FontTableNum", 3);
  for (const WCHAR* name : {u"TTFontTable1", u"DevFontTable1", u"TTFontTable2", u"TTFontTable3", u"DevFontTable3"})
    SetHalf(name, u"X");
  // Seeding wrote two pairs, so this half exists and has to be deleted to leave pair 2 incomplete.
  DeletePrinterDataW(admin_, const_cast<LPWSTR>(u"DevFontTable2"));
  EXPECT_EQ(StoLoadFontTables(admin_, c), 0u);
  // The table from the first load is gone as well: a failed load leaves neither a count nor an
  // array.
  EXPECT_EQ(CfgGetSettingValue(c, kSetFontTableNum), 0u);
  EXPECT_EQ(Table(c), nullptr);

  FontTableRecord records[3] = {};
  // The pair reader reports an error but carries on past the broken pair; it is the load above
  // that turns any error into no table at all.
  EXPECT_NE(StoReadFontTablePairs(admin_, records, 3, 0), 0u);
  EXPECT_EQ(StoTestNarrow(records[0].deviceName), "X");
  EXPECT_EQ(StoTestNarrow(records[1].trueTypeName), "");  // the broken pair is left empty
  EXPECT_EQ(StoTestNarrow(records[2].deviceName), "X");   // and the rest is still read
  // A null array is reported as lack of memory, so a caller can pass on the result of a failed
  // allocation unchecked.
  EXPECT_EQ(StoReadFontTablePairs(admin_, nullptr, 3, 0), DWORD(ERROR_NOT_ENOUGH_MEMORY));
}

TEST_F(StoFontListTest, AShorterTableLeavesTheOlderPairsBehind) {
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  SetTable(c, 5);
  ASSERT_EQ(StoSaveFontTables(admin_, c, 0), 1u);
  SetTable(c, 2);
  // The second save writes pairs 1 and 2 and the counts, and deletes nothing: pairs 3 to 5 keep
  // the names of the first save.
  ASSERT_EQ(StoSaveFontTables(admin_, c, 0), 1u);
  EXPECT_EQ(Raw(u"FontTableNum"), (std::vector<BYTE>{2, 0}));
  EXPECT_EQ(Raw(u"LastFontTableNum"), (std::vector<BYTE>{2, 0}));
  EXPECT_EQ(Half(u"TTFontTable2"), "TT2");
  EXPECT_EQ(Half(u"TTFontTable5"), "TT5");
  EXPECT_EQ(Half(u"DevFontTable3"), "DEV3");
  ASSERT_EQ(StoLoadFontTables(admin_, c), 1u);
  // The stored count alone bounds the load, so the leftover pairs do not come back.
  EXPECT_EQ(CfgGetSettingValue(c, kSetFontTableNum), 2u);
}

TEST_F(StoFontListTest, TheDefaultTableHasItsOwnValues) {
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  SetTable(c, 1);
  ASSERT_EQ(StoSaveFontTables(admin_, c, 0), 1u);
  // With these flags the pairs come from the model description, not from the context, whose table
  // holds only TT1. They go to values with "Def" in their names, so the ordinary table stays as it
  // was saved.
  ASSERT_EQ(StoSaveFontTables(admin_, c, kFontFromModel | kFontDefaultTable), 1u);
  EXPECT_EQ(Raw(u"DefFontTableNum"), (std::vector<BYTE>{2, 0}));
  EXPECT_EQ(Half(u"TTFontDefTable2"), "Courier New");
  EXPECT_EQ(Half(u"DevFontDefTable1"), "Dev Sans");
  EXPECT_EQ(Raw(u"FontTableNum"), (std::vector<BYTE>{1, 0}));
  EXPECT_EQ(Half(u"TTFontTable1"), "TT1");
}

TEST_F(StoFontListTest, AnUnchangedListIsNotWrittenAgain) {
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  // The deleted value serves as a detector: it stays absent if the save skips writing and
  // reappears if it writes.
  DeletePrinterDataW(admin_, const_cast<LPWSTR>(u"DeviceFont"));
  EXPECT_EQ(StoSaveDeviceFontList(admin_, c, kFontSkipUnchanged), 1u);
  EXPECT_FALSE(Present(u"DeviceFont"));
  // Edits the context's own array in place, which is enough for the next save to see a change.
  auto* fonts = const_cast<DeviceFontRecord*>(DeviceFonts(c));
  fonts[0].number = 99;
  EXPECT_EQ(StoSaveDeviceFontList(admin_, c, kFontSkipUnchanged), 1u);
  ASSERT_EQ(Raw(u"DeviceFont").size(), 3 * sizeof(DeviceFontRecord));
  // The number is the first field of the record and is stored low byte first, so 99 appears in the
  // first byte.
  EXPECT_EQ(Raw(u"DeviceFont")[0], 99);

  // No list: nothing to write, and that is a failure.
  StoFreeFontListSettings(c);
  EXPECT_EQ(CfgGetSettingValue(c, kSetDeviceFontNum), 3u);  // counts are left
  // The count still says 3 while the array is gone, so the save has to go by the pointer and not
  // by the count.
  EXPECT_EQ(StoSaveDeviceFontList(admin_, c, 0), 0u);
}

TEST_F(StoFontListTest, NewContextsTakeTheStampFontOfTheirLanguage) {
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  // Settings 115 and 525 both hold a stamp font name, and a new context fills both with the same
  // default.
  EXPECT_EQ(Text(c, 115), "Arial");
  EXPECT_EQ(Text(c, 525), "Arial");

  // A Japanese help file selects the Japanese resource library; its code page holds the name.
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "932"));
  const char16_t help[] = u"TV52HJP.chm";
  SetRaw(u"HelpFileName", help, sizeof(help), REG_SZ);
  // The default is chosen while a context is built, so the code page and the help file have to be
  // set before this call.
  DriverContext* japanese = BuildAdmin();
  ASSERT_NE(japanese, nullptr);
  // The expected name is given as UTF-16 code units, which keeps it independent of the source
  // file's encoding. It has eight characters and so needs a buffer of nine.
  const std::u16string gothic = {0xFF2D, 0xFF33, 0x0020, 0xFF30, 0x30B4, 0x30B7, 0x30C3, 0x30AF};
  WCHAR buffer[kFontNameChars];
  ASSERT_NE(StoGetDefaultStampFontName(japanese, buffer, kFontNameChars), nullptr);
  EXPECT_EQ(std::u16string(buffer), gothic);
  for (DWORD id : {115u, 525u}) {
    WCHAR text[64] = {};
    CfgGetSettingText(japanese, CfgFindSettingItem(japanese, id), text, 64);
    EXPECT_EQ(std::u16string(text), gothic) << id;
  }
  EXPECT_EQ(StoGetDefaultStampFontName(japanese, buffer, 8), nullptr);  // no room for the terminator
}

}  // namespace
