// Settings store: decoding and encoding by type, marks and side effects, value maps, texts, unit
// conversions and the settings-derived answers.
#include <cstdint>
#include <cstring>
#include <string>

#include "core/driver_identity.h"
#include "core/languages.h"
#include "core/lock_bits.h"
#include "core/output_paper.h"
#include "core/settings_units.h"
#include "core/system_services.h"
#include "core_test_support.h"
#include "winplat/host.h"

namespace {

using StoreTest = CoreContextTest;

// A signed 16-bit -1 is widened to 32 bits and reads as 0xFFFFFFFF, without carrying the sign on
// into a wider ULONG_PTR. The same 16 bits in an unsigned field read as 65535, so the value type
// in the type word decides the result.
TEST_F(StoreTest, SignedAndUnsignedReadsKeepTheir32BitPattern) {
  ContextSettingItem* signed16 = Item(38);  // xdmDstResolutionW
  ContextSettingItem* unsigned16 = Item(89);  // xdmScaleH
  ASSERT_EQ(CfgTypeWordValueType(signed16->typeWord), kTypeS16);
  ASSERT_EQ(CfgTypeWordValueType(unsigned16->typeWord), kTypeU16);
  CfgWriteSettingValue(context_, signed16, ULONG_PTR(-1));
  CfgWriteSettingValue(context_, unsigned16, 0xFFFF);
  EXPECT_EQ(CfgGetSettingValue(context_, 38), 0xFFFFFFFFu);
  EXPECT_EQ(CfgGetSettingValue(context_, 89), 65535u);
  // Only the field's width is stored.
  CfgSetSettingValue(context_, 89, 0x12345);
  // 0x12345 needs 17 bits; the top one is dropped and 0x2345 remains.
  EXPECT_EQ(CfgGetSettingValue(context_, 89), 0x2345u);
}

TEST_F(StoreTest, BitSettingsShareTheirWordWithoutDisturbingNeighbours) {
  // Settings 55-86 are bits 0-31 of the word at DEVMODE byte 436.
  CfgSetSettingValue(context_, 55, 1);
  CfgSetSettingValue(context_, 86, 1);
  CfgSetSettingValue(context_, 60, 2);  // any non-zero value sets the bit
  DWORD word;
  std::memcpy(&word, Block() + 436, 4);
  // Bit 31 from setting 86, bit 5 from setting 60 (60 - 55) and bit 0 from setting 55 add up to
  // 0x80000021. This also relies on the other 29 bits being zero in a fresh context.
  EXPECT_EQ(word, 0x80000021u);
  CfgSetSettingValue(context_, 60, 0);
  std::memcpy(&word, Block() + 436, 4);
  EXPECT_EQ(word, 0x80000001u);
  // A bit setting reads as 0 or 1 whatever its position, so bit 31 comes back as 1 and not as
  // 0x80000000.
  EXPECT_EQ(CfgGetSettingValue(context_, 86), 1u);
  EXPECT_EQ(CfgGetSettingValue(context_, 60), 0u);
}

TEST_F(StoreTest, StoreMarksTheItemAndTheContext) {
  // Cleared first because building the context may have stored settings already; the 1 checked
  // below must come from this store.
  context_->workArea->settingsChanged = 0;
  EXPECT_EQ(Item(11)->stateBits & 3, 0u);
  EXPECT_EQ(CfgSetSettingValue(context_, 11, 80), 1u);
  // The low two bits of stateBits hold the changed mark, and an ordinary store sets them to 1. The
  // bits above them belong to the groups, so tests mask with 3.
  EXPECT_EQ(Item(11)->stateBits & 3, 1u);
  EXPECT_EQ(context_->workArea->settingsChanged, 1u);
  // The database row is not the context's copy.
  EXPECT_EQ(CfgFindDatabaseItem(11)->groupFlags & 3, 0u);
}

// Storing 150 in setting 89 also writes 150 to setting 90 and marks it when setting 87 is 1. With
// setting 87 at 2, setting 90 keeps its 100 and stays unmarked.
TEST_F(StoreTest, HorizontalScaleDrivesVerticalOnlyForProportionalScaling) {
  struct Case {
    ULONG_PTR scaleType;
    ULONG_PTR expectedV;
    ULONG_PTR expectedVMark;
  } cases[] = {{1, 150, 1}, {2, 100, 0}};
  for (const Case& c : cases) {
    CfgSetSettingValue(context_, 87, c.scaleType);
    CfgSetSettingValue(context_, 90, 100);
    // Storing the 100 has just marked setting 90 itself. The mark is removed here so that one
    // found later can come only from the store to setting 89.
    Item(90)->stateBits &= ~ULONG_PTR(3);
    CfgSetSettingValue(context_, 89, 150);
    EXPECT_EQ(CfgGetSettingValue(context_, 90), c.expectedV) << "scale type " << c.scaleType;
    EXPECT_EQ(Item(90)->stateBits & 3, c.expectedVMark) << "scale type " << c.scaleType;
    EXPECT_EQ(Item(89)->stateBits & 3, 1u);
  }
}

TEST_F(StoreTest, ListSettingHoldsAPointerWithoutMarks) {
  context_->workArea->settingsChanged = 0;
  // The records live on the stack, so the setting must be zeroed before the test returns;
  // otherwise the context would go into teardown with a dangling pointer.
  BYTE records[128] = {};
  EXPECT_EQ(CfgSetSettingValue(context_, 10005, reinterpret_cast<ULONG_PTR>(records)), 1u);
  EXPECT_EQ(CfgGetSettingValue(context_, 10005), reinterpret_cast<ULONG_PTR>(records));
  EXPECT_EQ(Item(10005)->stateBits & 3, 0u);
  EXPECT_EQ(context_->workArea->settingsChanged, 0u);
  CfgSetSettingValue(context_, 10005, 0);  // not ours to free
}

TEST_F(StoreTest, RefreshGroupsOfAStoreReachThePendingMask) {
  Item(11)->refreshGroups = 0x01000003;  // only 0x011F0000 bits travel
  // Adding 0 empties the whole pending mask, so the bits read at the end come from the store
  // alone.
  CfgAddPendingRefresh(context_, 0);
  CfgSetSettingValue(context_, 11, 90);
  // 0x01000003 masked with 0x011F0000 leaves 0x01000000: the two low group bits are dropped.
  EXPECT_EQ(CfgGetPendingRefresh(context_), 0x01000000u);
}

TEST_F(StoreTest, UnknownIdsReadZeroAndWriteNothing) {
  // A successful store returns 1, so the 0 from both setters tells a caller that the id has no
  // item. A read gives no such sign, since 0 is also an ordinary value.
  for (DWORD id : {0u, 1558u, 10000u, 10435u}) {
    EXPECT_EQ(CfgGetSettingValue(context_, id), 0u) << id;
    EXPECT_EQ(CfgSetSettingValue(context_, id, 5), 0u) << id;
    EXPECT_EQ(CfgSetOptionValue(context_, id, 5), 0u) << id;
  }
  EXPECT_EQ(CfgGetSettingValue(nullptr, 11), 0u);
}

TEST_F(StoreTest, NupTypeUsesTheLandscapeHalfWhenTheSheetIsLandscape) {
  const SettingValueMap* map = Item(92)->links->valueMap;
  const SettingValuePair* portrait = CfgGetValueMapHalf(map, FALSE);
  const SettingValuePair* landscape = CfgGetValueMapHalf(map, TRUE);
  // The test can tell which half was used only if the halves differ and give value 33 different
  // codes, so both are asserted before any setting is touched.
  ASSERT_NE(landscape, portrait);
  DWORD portraitCode = 0, landscapeCode = 0;
  ASSERT_TRUE(CfgFindOptionForValue(portrait, 33, &portraitCode));
  ASSERT_TRUE(CfgFindOptionForValue(landscape, 33, &landscapeCode));
  ASSERT_NE(portraitCode, landscapeCode);
  // The stored value stays 33 through both reads below. Only the orientation in setting 7 changes,
  // and the option code changes with it, so a code read earlier is stale once the sheet is turned.
  CfgSetSettingValue(context_, 92, 33);
  CfgSetSettingValue(context_, 7, DMORIENT_PORTRAIT);
  EXPECT_EQ(CfgGetOptionValue(context_, 92), portraitCode);
  CfgSetSettingValue(context_, 7, DMORIENT_LANDSCAPE);
  EXPECT_EQ(CfgGetOptionValue(context_, 92), landscapeCode);
  // And back: the landscape code stores the value again.
  CfgSetSettingValue(context_, 92, 0);
  // The orientation is still landscape here, so the code is looked up in the landscape half. The 0
  // stored just before ensures that the 33 comes from this call.
  CfgSetOptionValue(context_, 92, landscapeCode);
  EXPECT_EQ(CfgGetSettingValue(context_, 92), 33u);
}

TEST_F(StoreTest, ValueMapEdges) {
  // A small map of our own on the context's copy: value 5 exists but no option supports it.
  static const SettingValueMap map[] = {{5, kNoOptionCode}, {6, 0x10042}, {7, 300}, {0, 0}};
  ContextSettingItem* item = Item(11);
  // The context keeps this pointer until teardown, after the test body has returned, which is why
  // the map is static. The pair of zeros ends it.
  item->links->valueMap = map;
  struct Case {
    ULONG_PTR raw;
    ULONG_PTR option;
    BOOL listed;
  } raws[] = {{5, 5, FALSE}, {6, 0x10042, TRUE}, {7, 300, TRUE}, {8, 8, FALSE}};
  // Value 5 has a row without an option code and value 8 has no row at all; both come back
  // unchanged and count as not listed. Value 6 returns its full code 0x10042, high bits included.
  for (const Case& c : raws) {
    EXPECT_EQ(CfgMapRawToOptionValue(context_, item, c.raw), c.option) << c.raw;
    EXPECT_EQ(CfgIsRawValueListed(context_, item, c.raw), c.listed) << c.raw;
  }
  // Option codes compare in their low 16 bits; an unknown code passes unchanged.
  EXPECT_EQ(CfgMapOptionToRawValue(context_, item, 0x42), 6u);
  EXPECT_EQ(CfgMapOptionToRawValue(context_, item, 301), 301u);
  // No map: option code and stored value are the same.
  EXPECT_FALSE(CfgIsRawValueListed(context_, Item(12), 1));
  EXPECT_EQ(CfgMapRawToOptionValue(context_, Item(12), 77), 77u);
}

TEST_F(StoreTest, TextStoresStayInsideTheirFieldAndTerminate) {
  // 469 + 33 = 502, so a store that ran one byte too far would hit the first byte of the font
  // name. The F bytes put there act as the tripwire.
  ContextSettingItem* hfString = Item(114);  // ANSI, 33 bytes at 469, font name follows at 502
  ASSERT_EQ(CfgTypeWordValueType(hfString->typeWord), kTypeAnsiText);
  ASSERT_EQ(CfgTypeWordSize(hfString->typeWord), 33u);
  std::memset(Block() + 502, 'F', 4);
  std::u16string longText(100, u'x');
  ASSERT_NE(CfgSetSettingText(context_, hfString, longText.c_str()), nullptr);
  // Of the 100 characters 32 are kept, and the terminator takes the last of the 33 bytes.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(Block() + 469)), std::string(32, 'x'));
  EXPECT_EQ(Block()[502], 'F');

  // A by-value store reads the source only up to its terminator.
  const char shortText[] = "abc";
  // For a text setting the value passed is the address of an ANSI string, whose characters are
  // copied into the block.
  CfgSetSettingValue(context_, 114, reinterpret_cast<ULONG_PTR>(shortText));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(Block() + 469)), "abc");
  // This byte held an x from the long text, so the zero shows that the store clears the rest of
  // the field and does not stop after the terminator of abc.
  EXPECT_EQ(Block()[469 + 31], 0);

  WCHAR out[8];
  CfgGetSettingText(context_, hfString, out, 8);
  EXPECT_EQ(std::u16string(out), u"abc");
  CfgSetSettingText(context_, hfString, u"0123456789");
  // The capacity counts the terminator: 8 characters of room hold 7 of text.
  CfgGetSettingText(context_, hfString, out, 8);  // cut to the caller's capacity
  EXPECT_EQ(std::u16string(out), u"0123456");
  // Asking for the text of a numeric setting does not fail: it yields the literal word below,
  // which a caller could mistake for content.
  CfgGetSettingText(context_, Item(11), out, 8);
  EXPECT_EQ(std::u16string(out), u"wrong");
  EXPECT_EQ(CfgGetSettingText(context_, hfString, nullptr, 8), nullptr);
}

TEST_F(StoreTest, WideTextSettingKeepsItsTerminator) {
  ContextSettingItem* name = Item(1);  // dmDeviceName, 64 bytes
  ASSERT_EQ(CfgTypeWordValueType(name->typeWord), kTypeWideText);
  // 64 bytes are 32 wide characters, so 31 of the 40 survive beside the terminator. The output
  // buffer is larger than the field, so the cut seen here happens in the store.
  std::u16string longName(40, u'n');
  CfgSetSettingText(context_, name, longName.c_str());
  WCHAR out[64];
  CfgGetSettingText(context_, name, out, 64);
  EXPECT_EQ(std::u16string(out), std::u16string(31, u'n'));
}

// 2100 * 1200 / 254 is 9921.3, cut to 9921 and lowered to the even 9920. Going back rounds to the
// nearest unit, so 9920 dots, or 2099.7, give 2100 again. CfgScaleValue and CfgMulDiv take their
// operands in different orders: the first divides by its second argument, the other by its third.
// A zero divisor gives 0 from CfgScaleValue and -1 from CfgMulDiv.
TEST(StoreUnits, LengthAndDotConversions) {
  struct Case {
    const char* what;
    LONG got;
    LONG expected;
  } cases[] = {
      {"210 mm at 1200 dpi (first count 9921 is odd)", CfgLengthToDots(kUnitTenthMm, 2100, 1200), 9920},
      {"210 mm at 600 dpi", CfgLengthToDots(kUnitTenthMm, 2100, 600), 4960},
      {"9921 dots at 1200 dpi", CfgDotsToLength(kUnitTenthMm, 9921, 1200), 2100},
      {"9920 dots at 1200 dpi", CfgDotsToLength(kUnitTenthMm, 9920, 1200), 2100},
      {"8.5 in at 1200 dpi", CfgLengthToDots(kUnitHundredthInch, 850, 1200), 10200},
      {"10200 dots to 1/100 in", CfgDotsToLength(kUnitHundredthInch, 10200, 1200), 850},
      {"unknown unit", CfgLengthToDots(3, 2100, 1200), 0},
      {"unknown unit back", CfgDotsToLength(0, 9920, 1200), 0},
      {"dots to 0.1 mm at 0 dpi", CfgDotsToTenthMm(100, 0), 0},
      {"dots to 1/100 in below 100 dpi", CfgDotsToHundredthInch(100, 72), 0},
      {"scale without overflow", CfgScaleValue(2000000000, 3, 2), 1333333333},
      {"scale by zero", CfgScaleValue(5, 0, 7), 0},
      {"muldiv", CfgMulDiv(100, 4960, 9920), 50},
      {"muldiv by zero", CfgMulDiv(100, 1, 0), -1},
      {"scale beyond 32 bits clamps", CfgScaleValue(INT32_MIN, -1, 1), INT32_MAX},
      {"muldiv beyond 32 bits clamps", CfgMulDiv(INT32_MIN, -1, 1), INT32_MAX},
  };
  // The calls have already run while the table was being built; the loop just compares, and the
  // text names the row that failed.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

// Lengths to dots through an even 1200-dpi count that never converts back to more than the
// length, over the whole 32-bit range: results beyond it clamp instead of wrapping.
TEST(StoreUnits, LengthToDotsOverTheWholeRange) {
  // The dots are the even 1200-dpi count scaled to the resolution and cut toward zero. 2100 tenths
  // of a millimetre give 9920, which is 1653.3 at 200 dpi and so 1653; -1 gives -6, which is -0.75
  // at 150 dpi and so 0.
  struct Case {
    DWORD unit;
    LONG length;
    LONG dpi;
    LONG dots;
  } cases[] = {
      {kUnitTenthMm, 0, 600, 0},
      {kUnitTenthMm, 1, 1200, 4},
      {kUnitTenthMm, 1, 300, 1},
      {kUnitTenthMm, -1, 1200, -6},  // -4 converts back to 0, more than -1; -5 is odd
      {kUnitTenthMm, -1, 600, -3},
      {kUnitTenthMm, 2100, 150, 1240},
      {kUnitTenthMm, 2100, 200, 1653},
      {kUnitTenthMm, 2100, 400, 3306},
      {kUnitTenthMm, 2100, 2400, 19840},
      {kUnitTenthMm, -1, 150, 0},
      {kUnitTenthMm, INT32_MIN, 150, -1268199004},
      {kUnitTenthMm, INT32_MAX, 1200, INT32_MAX},
      {kUnitTenthMm, INT32_MAX, 200, 1690932005},
      {kUnitTenthMm, INT32_MIN, 1200, INT32_MIN},
      {kUnitTenthMm, INT32_MIN, 200, -1690932006},
      {kUnitHundredthInch, 0, 1200, 0},
      {kUnitHundredthInch, 1, 1200, 12},
      {kUnitHundredthInch, -1, 600, -6},
      {kUnitHundredthInch, 850, 300, 2550},
      {kUnitHundredthInch, INT32_MAX, 600, INT32_MAX},
      {kUnitHundredthInch, INT32_MAX, 200, INT32_MAX},
      {kUnitHundredthInch, INT32_MIN, 300, INT32_MIN},
      {kUnitHundredthInch, 1, 150, 1},
      {kUnitHundredthInch, INT32_MAX, 2400, INT32_MAX},
  };
  // Clamping applies to the final result, not to the 1200-dpi count. INT32_MAX tenths of a
  // millimetre make about 10.1 billion dots at 1200 dpi, beyond 32 bits, yet the answer at 200
  // dpi, 1690932005, fits and must come out exact.
  for (const Case& c : cases)
    EXPECT_EQ(CfgLengthToDots(c.unit, c.length, c.dpi), c.dots) << c.unit << " " << c.length << " at " << c.dpi;
}

TEST_F(StoreTest, DisplayLengthsFollowTheDisplayUnit) {
  CfgSetSettingValue(context_, 171, 0);  // metric
  EXPECT_EQ(CfgToDisplayLength(context_, 0, 9920), 2100);
  // A negative dot count is shown as 0.
  EXPECT_EQ(CfgToDisplayLength(context_, 0, -5), 0);
  CfgSetSettingValue(context_, 171, 1);  // inches
  EXPECT_EQ(CfgToDisplayLength(context_, 0, 10200), 850);
  // Given a setting id, the call returns the dots and also stores them in that setting. The limits
  // test passes id 0, which has no item, to convert without storing.
  EXPECT_EQ(CfgFromDisplayLength(context_, 340, 850), 10200);
  EXPECT_EQ(CfgGetSettingValue(context_, 340), 10200u);  // stored as the setting's option code
}

TEST_F(StoreTest, CustomSizeLimitsRoundInward) {
  // The -7 marks both outputs, so the checks after the refused id 918 show that a failing call
  // leaves them alone.
  LONG lo = -7, hi = -7;
  EXPECT_EQ(CfgGetCustomSizeLimits(context_, 918, &lo, &hi), 0u);
  EXPECT_EQ(lo, -7);
  EXPECT_EQ(hi, -7);
  CfgSetSettingValue(context_, 171, 0);
  ASSERT_EQ(CfgGetCustomSizeLimits(context_, 916, &lo, &hi), 1u);
  // Width limits 4250-14408 dots at 1200 dpi; the answers convert back inside them.
  EXPECT_GE(CfgFromDisplayLength(context_, 0, lo), 4250);
  // Checking lo - 1 as well pins the lower limit to the smallest length that fits. With the
  // even-count conversion, 900 tenths of a millimetre give 4250 dots while 899 give 4246, below
  // the limit.
  EXPECT_LT(CfgFromDisplayLength(context_, 0, lo - 1), 4250);
  EXPECT_LE(CfgFromDisplayLength(context_, 0, hi), 14408);
}

TEST_F(StoreTest, PendingRefreshMask) {
  // An add with a zero low half keeps the old low half: adding 0x00020000 to 0x00010001 gives
  // 0x00030001. Adding 0 is the exception and empties both halves.
  struct Step {
    const char* op;
    DWORD bits;
    DWORD expected;
  } steps[] = {
      {"add", 0x00000002, 0x00000002},
      {"add", 0x00010001, 0x00010001},  // low bits replace the low half
      {"add", 0x00020000, 0x00030001},  // high bits only add
      {"clear", 0x00010000, 0x00020001},
      {"add", 0, 0},
  };
  // The steps build on each other, so their order matters: each expected value is the mask left by
  // all the steps up to that row.
  for (const Step& s : steps) {
    if (std::string(s.op) == "add")
      CfgAddPendingRefresh(context_, s.bits);
    else
      CfgClearPendingRefresh(context_, s.bits);
    EXPECT_EQ(CfgGetPendingRefresh(context_), s.expected) << s.op << " " << std::hex << s.bits;
  }
  // High clears reach the undo masks too.
  context_->workArea->pendingRefresh[0] = 0x30000000;
  // 0x30000000 loses bit 28 and keeps bit 29. Were the saved masks skipped, a later undo could
  // bring back a refresh that had been cleared.
  CfgClearPendingRefresh(context_, 0x10000000);
  EXPECT_EQ(context_->workArea->pendingRefresh[0], 0x20000000u);
}

TEST_F(StoreTest, AutomaticOutputPaperWithoutSourceSizeKeepsDefaultScale) {
  CfgSetSettingValue(context_, 46, 1025);  // automatic output size
  CfgSetSettingValue(context_, 40, 0);
  CfgSetSettingValue(context_, 41, 0);
  CfgUpdatePaperDependents(context_, 1);
  // With a source size of 0 there is no ratio to compute, so both scales must stay at 100 percent.
  EXPECT_EQ(CfgGetSettingValue(context_, 89), 100u);
  EXPECT_EQ(CfgGetSettingValue(context_, 90), 100u);
  // With sizes, the smaller ratio wins.
  CfgSetSettingValue(context_, 40, 14032);  // source A3 length
  CfgSetSettingValue(context_, 41, 9920);
  CfgSetSettingValue(context_, 47, 7016);
  CfgSetSettingValue(context_, 48, 6960);
  CfgUpdatePaperDependents(context_, 1);
  // 7016 of 14032 is 50 percent and 6960 of 9920 about 70; the smaller one lets both dimensions
  // fit.
  EXPECT_EQ(CfgGetSettingValue(context_, 89), 50u);
}

// Setting 46 chooses the source of the answer: 1024 takes the paper in setting 8, 1026 the default
// paper of the region, and a plain paper code such as 9 is returned as it is.
TEST_F(StoreTest, EffectiveOutputPaper) {
  CfgSetSettingValue(context_, 8, DMPAPER_B5);
  CfgSetSettingValue(context_, 46, 1024);
  EXPECT_EQ(CfgGetEffectiveOutputPaperSize(context_), DWORD(DMPAPER_B5));
  CfgSetSettingValue(context_, 46, 1026);
  EXPECT_EQ(CfgGetEffectiveOutputPaperSize(context_), DWORD(DMPAPER_A4));
  CfgSetSettingValue(context_, 242, 1);
  CfgSetSettingValue(context_, 172, 1);
  EXPECT_EQ(CfgGetEffectiveOutputPaperSize(context_), DWORD(DMPAPER_LETTER));
  // Settings 242 and 172 still select the letter region from above, so this switch alone turns the
  // answer round.
  CfgSetSettingValue(context_, 365, 1);  // inverts the region
  EXPECT_FALSE(CfgIsLetterRegion(context_));
  CfgSetSettingValue(context_, 46, 9);
  EXPECT_EQ(CfgGetEffectiveOutputPaperSize(context_), 9u);
}

TEST_F(StoreTest, LanguagesFallBackToUs) {
  CfgSetSettingValue(context_, 169, 19);
  EXPECT_EQ(std::u16string(CfgGetLanguageCode(context_)), u"us");
  CfgSetSettingValue(context_, 169, 4);
  EXPECT_EQ(std::u16string(CfgGetLanguageCode(context_)), u"gm");
  EXPECT_TRUE(CfgIsDecimalCommaLanguage(context_));
  EXPECT_EQ(std::u16string(CfgCopyLanguageCode(context_)), u"gm");
  // Codes are matched without regard to case, and an unknown or null code gives language 1. A
  // caller therefore cannot tell a failed lookup from a real match on 1.
  EXPECT_EQ(CfgFindLanguageByCode(u"GM"), 4u);
  EXPECT_EQ(CfgFindLanguageByCode(u"xx"), 1u);
  EXPECT_EQ(CfgFindLanguageByCode(nullptr), 1u);
  EXPECT_EQ(std::u16string(CfgCheckLanguageCode(u"Fr")), u"fr");
  // Starts at a value that neither call returns, so both checks prove that the output is written,
  // to 0 as well when the language is unknown.
  WORD sub = 9;
  EXPECT_EQ(CfgGetLangIdForLanguage(17, &sub), 0x04);
  EXPECT_EQ(sub, 1);
  EXPECT_EQ(CfgGetLangIdForLanguage(99, &sub), 0);
  EXPECT_EQ(sub, 0);
  // The code is the last two letters before the extension, here gm. The name x.dll is too short to
  // hold one and falls back to us.
  EXPECT_EQ(CfgGetLanguageFromFileName(u"C:\\drv\\TV52C4gm.DLL"), 4u);
  EXPECT_EQ(std::u16string(CfgGetLanguageCodeFromFileName(u"x.dll")), u"us");
}

TEST_F(StoreTest, LockBits) {
  EXPECT_FALSE(CfgHasAnyLockBit(context_));
  CfgSetSettingValue(context_, 10425, 1);
  EXPECT_TRUE(CfgHasAnyLockBit(context_));
  EXPECT_TRUE(CfgIsResolutionLocked(context_));
  EXPECT_FALSE(CfgIsColorLocked(context_));
  // The first lock is taken away so that the last one must be found on its own.
  CfgSetSettingValue(context_, 10425, 0);
  CfgSetSettingValue(context_, 10433, 1);  // the last of the sixteen
  EXPECT_TRUE(CfgHasAnyLockBit(context_));
}

TEST_F(StoreTest, CharsetCodeFollowsTheAnsiCodePage) {
  EXPECT_EQ(CfgGetAnsiCharsetCode(), 2u);  // 1252 -> ANSI_CHARSET
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "932"));
  EXPECT_EQ(CfgGetAnsiCharsetCode(), 1u);  // SHIFTJIS_CHARSET
  // Zeroed beforehand so that the final check shows the charset code going to setting 614 while
  // 613 keeps its 0.
  CfgSetSettingValue(context_, 613, 0);
  CfgSetAuthCharsets(context_, 2);
  EXPECT_EQ(CfgGetSettingValue(context_, 614), 1u);
  EXPECT_EQ(CfgGetSettingValue(context_, 613), 0u);
}

TEST_F(StoreTest, FixedFieldAccessorsAndTheItemTableAgree) {
  // Written through the fixed-field accessor and read back by id: the two routes must reach the
  // same byte, so a change to the offset in one has to be matched in the other.
  CfgSetTse(context_, 0x101);  // a byte field keeps the low 8 bits
  EXPECT_EQ(CfgGetSettingValue(context_, 720), 1u);
  EXPECT_EQ(CfgGetTse(context_), 1u);
  CfgSetBlockFrontFunc(context_->settingsBlock, 0x80000008);
  EXPECT_EQ(CfgGetSettingValue(context_, 348), 0x80000008u);
  CfgSetBlockJobErrorNotice(context_->settingsBlock, 3);
  EXPECT_EQ(CfgGetBlockSupportFunc2(context_->settingsBlock), 2u);
  EXPECT_EQ(CfgGetBlockMachineId(context_->settingsBlock), 179u);
  // The private part starts right after the 220 bytes of the public DEVMODEW. Offsets such as 436
  // elsewhere in these tests count from the start of the whole block, not from here.
  EXPECT_EQ(CfgGetPrivatePart(context_), Block() + 220);
}

TEST_F(StoreTest, IdentificationTextAndTypedCharacters) {
  // Asserted because the next line builds a string from the stored pointer, which must not be
  // null.
  ASSERT_EQ(CfgSetDefaultIdentificationText(context_), 1u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(CfgGetSettingValue(context_, 10274))).size(), 14u);
  // Kind 1 refuses the quote and the colon but lets backspace (8) through. Kind 2 allows the colon
  // and refuses control characters 31 and 127, and the unknown kind 3 refuses even a letter.
  struct Case {
    DWORD ch, kind;
    BOOL ok;
  } cases[] = {{8, 1, TRUE}, {'a', 1, TRUE}, {'"', 1, FALSE}, {':', 1, FALSE}, {':', 2, TRUE},
               {127, 2, FALSE}, {31, 2, FALSE}, {'a', 3, FALSE}};
  for (const Case& c : cases) EXPECT_EQ(CfgIsValidTextChar(c.ch, c.kind), c.ok) << c.ch << "/" << c.kind;
}

TEST_F(StoreTest, AnsiFieldsKeepDoubleByteCharactersWhole) {
  // Setting 1250 is a 9-byte ANSI field: 8 bytes of text and the terminator. On a Japanese machine
  // a text that reaches the last byte with a double-byte character leaves that character out.
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "932"));
  ContextSettingItem* field = Item(1250);
  ASSERT_NE(field, nullptr);
  // The first text needs 1 + 4 * 2 = 9 bytes. After seven, the last character would need bytes 8
  // and 9, but byte 9 is the terminator, so byte 8 stays zero too. In the second text four
  // characters fill the 8 bytes exactly and the fifth is dropped.
  struct Case {
    const char16_t* wide;  // stored with CfgSetSettingText
    const char* ansi;      // the same text in code page 932, stored with CfgSetSettingValue
    std::string kept;      // the field's 9 bytes afterwards
  } cases[] = {
      {u"a\u65E5\u672C\u8A9E\u65E5", "a\x93\xFA\x96\x7B\x8C\xEA\x93\xFA", {"a\x93\xFA\x96\x7B\x8C\xEA\0\0", 9}},
      {u"\u65E5\u672C\u8A9E\u65E5\u672C", "\x93\xFA\x96\x7B\x8C\xEA\x93\xFA\x96\x7B",
       {"\x93\xFA\x96\x7B\x8C\xEA\x93\xFA\0", 9}},
      {u"abcdefghij", "abcdefghij", {"abcdefgh\0", 9}},
  };
  for (const Case& c : cases) {
    const BYTE* stored = CfgSetSettingText(context_, field, reinterpret_cast<const WCHAR*>(c.wide));
    ASSERT_NE(stored, nullptr);
    // The returned pointer addresses the field inside the block, so it also shows the result of
    // the second store below. The explicit length of 9 brings the zero bytes into the comparison.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored), 9), c.kept) << c.ansi;
    CfgSetSettingValue(context_, 1250, reinterpret_cast<ULONG_PTR>(c.ansi));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored), 9), c.kept) << c.ansi;
  }
}

TEST(StoreTextConversion, CapacityIsHonoured) {
  winplat_testing::TempMachine machine;
  WCHAR wide[4] = {u'x', u'x', u'x', u'x'};
  // With room for one character, the terminator takes it and no text is copied.
  CfgAnsiToWide(wide, "hello", 1);
  EXPECT_EQ(wide[0], 0);
  CfgAnsiToWide(wide, "hello", 4);
  EXPECT_EQ(std::u16string(wide), u"hel");
  char narrow[4];
  CfgWideToAnsi(narrow, u"hello", 4);
  // Unlike CfgAnsiToWide, this direction writes no terminator when the text fills the buffer, so a
  // caller who needs one must reserve the byte. Shorter text is padded with zeros.
  EXPECT_EQ(std::string(narrow, 4), std::string("hell", 4));
  CfgWideToAnsi(narrow, u"hi", 4);
  EXPECT_EQ(std::string(narrow, 4), std::string("hi\0\0", 4));
  // Double-byte text is cut between characters, never inside one.
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "932"));
  // The first character takes two of the three bytes; the second does not fit in the one left,
  // which becomes zero.
  CfgWideToAnsi(narrow, u"\u65E5\u672C", 3);
  EXPECT_EQ(std::string(narrow, 3), std::string("\x93\xFA\0", 3));
  CfgAnsiToWide(wide, "\x93\xFA\x96\x7B", 2);
  EXPECT_EQ(std::u16string(wide), u"\u65E5");
}

}  // namespace
