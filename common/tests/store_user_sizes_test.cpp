// User paper sizes: unit conversions, the code-slot maps, the sections and slot settings, the
// once-per-block reload, and the paper lists and custom dimensions that read the cache.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/derived_paper.h"
#include "core/module_undo.h"
#include "model/model_query.h"
#include "model/paper_geometry.h"
#include "store/user_sizes.h"
#include "store_lists_test_support.h"

namespace {

enum : DWORD {
  kName = 915, kWidth = 916, kLength = 917, kTray = 918, kOrient = 919,
  kAltName = 920, kAltWidth = 921, kAltLength = 922,
  kSlotWidth0 = 1118,  // slot n: 1118 + 4n ... 1121 + 4n
};
DWORD SlotSetting(DWORD n, DWORD k) { return kSlotWidth0 + 4 * n + k; }

TEST(StoUserSizeUnits, ConvertBothWays) {
  struct Case {
    LONG inch, tenthMm;
  };
  // 1/100 inch rounds up to the first 0.1 mm count that converts back to at least it.
  const Case toMm[] = {{1, 3}, {850, 2159}, {0, 0}, {100, 254}, {1100, 2794}};
  for (const Case& c : toMm) EXPECT_EQ(StoInchToTenthMm(c.inch), c.tenthMm) << c.inch;
  const Case toInch[] = {{1, 3}, {850, 2159}, {0, 0}, {0, 2}, {100, 254}};
  for (const Case& c : toInch) EXPECT_EQ(StoTenthMmToInch(c.tenthMm), c.inch) << c.tenthMm;
}

TEST(StoUserSizeCodes, SlotsAndCodesMapBothWays) {
  struct SlotOf {
    DWORD code, slot;
  };
  const SlotOf slots[] = {{448, 11}, {384, 0}, {393, 9}, {256, 10}, {500, 0}, {0, 0}};
  for (const SlotOf& c : slots) EXPECT_EQ(StoGetSlotOfCustomPaperCode(c.code, nullptr), c.slot) << c.code;
  struct CodeOf {
    DWORD slot, count, code;
  };
  const CodeOf codes[] = {{11, 12, 448}, {5, 4, 0}, {0, 12, 384}, {10, 12, 256}, {10, 10, 0}, {12, 13, 0}};
  for (const CodeOf& c : codes)
    EXPECT_EQ(StoGetCustomPaperCodeOfSlot(c.slot, c.count, nullptr), c.code) << c.slot << "/" << c.count;
  // The slot table ends with a zero row after the ten sizes.
  const DWORD(*table)[4] = StoGetUserSizeSlotTable();
  EXPECT_EQ(table[0][0], 1118u);
  EXPECT_EQ(table[9][3], 1157u);
  EXPECT_EQ(table[10][0], 0u);
}

class StoUserSizeTest : public StoListsTest {
 protected:
  std::string FreeSize(DWORD n) { return "FreeSize" + std::to_string(n) + Lang(); }
  void WriteSizes(const std::string& body) { WriteWin(Ini(), body); }
  std::string SizeSection(DWORD n, const std::string& name, LONG width, LONG length) {
    std::string s = "[" + FreeSize(n) + "]\r\nQstVersion=322\r\n" + Name(kName) + "=" + name + "\r\n";
    if (width >= 0) s += Key(kWidth, width) + Key(kLength, length) + Key(kTray, 2) + Key(kOrient, 1);
    return s;
  }
};

TEST_F(StoUserSizeTest, ASavedSizeLoadsIntoBothEditorsAndItsSlot) {
  SetText(kName, u"Banner");
  Set(kWidth, 12000);
  Set(kLength, 28000);
  Set(kTray, 3);
  Set(kOrient, 1);
  ASSERT_EQ(StoSaveUserSizeByIndex(context_, 2), 1u) << CfgGetLastLoadStatus(context_) << " " << StoTestNarrow(Ini().c_str());
  const std::string ini = ReadWin(Ini());
  EXPECT_NE(ini.find("[" + FreeSize(2) + "]\r\nQstVersion=322\r\n"), std::string::npos) << ini;
  EXPECT_EQ(Section(), "Desk");
  for (DWORD k = 0; k < 4; ++k) EXPECT_EQ(Value(SlotSetting(2, k)), Value(kWidth + k)) << k;

  ASSERT_EQ(StoLoadUserSizeAltByIndex(context_, 2), 1u);
  EXPECT_EQ(Text(kAltName), "Banner");
  EXPECT_EQ(Value(kAltWidth), 12000u);
  EXPECT_EQ(Value(kAltLength), 28000u);

  SetText(kName, u"other");
  Set(kWidth, 1);
  ASSERT_EQ(StoLoadUserSizeByIndex(context_, 2), 1u);
  EXPECT_EQ(Text(kName), "Banner");
  EXPECT_EQ(Value(kWidth), 12000u);
  EXPECT_EQ(Section(), "Desk");
  // Sizes beyond the ten are refused, not formatted into sections of their own.
  EXPECT_EQ(StoLoadUserSizeByIndex(context_, 10), 0u);
  EXPECT_EQ(StoSaveUserSizeByIndex(context_, 10), 0u);
}

TEST_F(StoUserSizeTest, ASizeWithOnlyANameGivesZeroWidthAndLength) {
  for (DWORD k = 0; k < 4; ++k) Set(SlotSetting(3, k), 77);
  Set(kWidth, 5000);
  WriteSizes(SizeSection(3, "Poster", -1, -1));
  StoLoadUserSizeByIndex(context_, 3);
  EXPECT_EQ(Text(kName), "Poster");
  EXPECT_EQ(Value(kWidth), 0u);
  for (DWORD k = 0; k < 4; ++k) EXPECT_EQ(Value(SlotSetting(3, k)), 0u) << k;
}

TEST_F(StoUserSizeTest, ReloadingReadsTheFilesOncePerBlock) {
  WriteSizes(SizeSection(0, "First", 12000, 24000) + SizeSection(4, "Fifth", 6000, 9000));
  SetText(kName, u"editing");
  Set(kWidth, 4321);
  StoReloadAllUserSizes(context_);
  EXPECT_EQ(Value(SlotSetting(0, 0)), 12000u);
  EXPECT_EQ(Value(SlotSetting(4, 1)), 9000u);
  EXPECT_EQ(std::string(StoGetCustomSizeSlot(context_, 4)->userName), "Fifth");
  // The user's editing survives the reload.
  EXPECT_EQ(Text(kName), "editing");
  EXPECT_EQ(Value(kWidth), 4321u);

  WriteSizes(SizeSection(0, "Changed", 5000, 8000));
  StoReloadAllUserSizes(context_);
  EXPECT_EQ(Value(SlotSetting(0, 0)), 12000u);
  EXPECT_EQ(std::string(StoGetCustomSizeSlot(context_, 0)->userName), "First");

  // A new settings block reads them again.
  CfgClearPendingRefresh(context_, kUserSizesLoadedMask);
  StoReloadAllUserSizes(context_);
  EXPECT_EQ(Value(SlotSetting(0, 0)), 5000u);
  EXPECT_EQ(std::string(StoGetCustomSizeSlot(context_, 0)->userName), "Changed");
}

TEST_F(StoUserSizeTest, CacheAndEditorsCopyEachOther) {
  SetText(kName, u"Card");
  Set(kWidth, 4000);
  Set(kLength, 6000);
  Set(kTray, 1);
  Set(kOrient, 1);
  ASSERT_EQ(StoCaptureUserSizeToCache(context_, 7), 1u);
  const CustomSizeSlot* slot = StoGetCustomSizeSlot(context_, 7);
  EXPECT_EQ(std::string(slot->userName), "Card");
  EXPECT_EQ(slot->width, 4000);
  EXPECT_EQ(slot->length, 6000);
  ASSERT_EQ(StoApplyUserSizeCacheToEditorAlt(context_, 7), 1u);
  EXPECT_EQ(Text(kAltName), "Card");
  EXPECT_EQ(Value(kAltLength), 6000u);
  ASSERT_EQ(StoApplyUserSizeSlot(context_, 7), 1u);
  EXPECT_EQ(Value(SlotSetting(7, 1)), 6000u);
  EXPECT_EQ(StoCaptureUserSizeToCache(context_, 12), 0u);
  EXPECT_EQ(StoApplyUserSizeSlot(context_, 10), 0u);  // the DEVMODE sizes have no slot settings

  Set(340, 7000);
  Set(341, 8000);
  Set(344, 5000);
  Set(345, 5500);
  EXPECT_EQ(StoCaptureCustomPaperToSlot(context_, 256, 10), 256u);
  EXPECT_EQ(StoCaptureCustomPaperToSlot(context_, 448, 11), 448u);
  EXPECT_EQ(StoCaptureCustomPaperToSlot(context_, 384, 0), 384u);
  EXPECT_EQ(StoGetCustomSizeSlot(context_, 10)->width, 7000);
  EXPECT_EQ(StoGetCustomSizeSlot(context_, 11)->length, 5500);
}

// The INI is the user's to edit: a size its limits do not allow is neither loaded nor saved.
TEST_F(StoUserSizeTest, ASizeOutsideTheCustomSizeLimitsIsMissing) {
  struct Case {
    const char* what;
    LONG width, length, tray, orientation;
    bool kept;
  };
  const Case cases[] = {
      {"the probe's size on the manual feed", 454550706, -454550705, 4, 1, false},
      {"manual feed, smallest", 4250, 6992, 4, 1, true},
      {"manual feed, largest", 14408, 28346, 4, 1, true},
      {"manual feed, a dot too wide", 14409, 20000, 4, 1, false},
      {"manual feed, a dot too narrow", 4249, 20000, 4, 1, false},
      {"manual feed landscape, too long", 10000, 20000, 4, 2, false},
      {"a tray without limits of its own", 12000, 24000, 2, 1, true},
      {"longer than any custom paper", 12000, 36000, 2, 1, false},
      {"negative width", -12000, 24000, 2, 1, false},
      {"no such tray", 12000, 24000, 7, 1, false},
      {"no such orientation", 12000, 24000, 2, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (DWORD k = 0; k < 4; ++k) Set(SlotSetting(5, k), 77);
    WriteSizes("[" + FreeSize(5) + "]\r\nQstVersion=322\r\n" + Name(kName) + "=Odd\r\n" + Key(kWidth, c.width) +
               Key(kLength, c.length) + Key(kTray, c.tray) + Key(kOrient, c.orientation));
    EXPECT_EQ(StoLoadUserSizeByIndex(context_, 5), c.kept ? 1u : 0u);
    EXPECT_EQ(Text(kName), c.kept ? "Odd" : "");
    EXPECT_EQ(Value(kWidth), c.kept ? DWORD(c.width) : 0u);
    EXPECT_EQ(Value(SlotSetting(5, 1)), c.kept ? DWORD(c.length) : 0u);
    EXPECT_EQ(StoLoadUserSizeAltByIndex(context_, 5), c.kept ? 1u : 0u);
    EXPECT_EQ(Text(kAltName), c.kept ? "Odd" : "");
    // The list's cache reads the same: an empty name and no size.
    CfgClearPendingRefresh(context_, kUserSizesLoadedMask);
    StoReloadAllUserSizes(context_);
    EXPECT_EQ(StoGetCustomSizeSlot(context_, 5)->width, c.kept ? c.width : 0);
    EXPECT_EQ(std::string(StoGetCustomSizeSlot(context_, 5)->userName), c.kept ? "Odd" : "");

    // Saving the same size from the editor: refused, and nothing is written.
    WriteSizes("");
    SetText(kName, u"Odd");
    Set(kWidth, DWORD(c.width));
    Set(kLength, DWORD(c.length));
    Set(kTray, DWORD(c.tray));
    Set(kOrient, DWORD(c.orientation));
    EXPECT_EQ(StoSaveUserSizeByIndex(context_, 5), c.kept ? 1u : 0u);
    EXPECT_EQ(ReadWin(Ini()).find(FreeSize(5)) != std::string::npos, c.kept) << ReadWin(Ini());
  }
}

// The paper lists and custom dimensions over the project's description, whose paper item offers
// the ten user-defined sizes beside the custom size.
class StoPaperListTest : public StoUserSizeTest {
 protected:
  // The index of a paper code in the list, or -1.
  LONG IndexOf(DWORD code) {
    const LONG count = MdlListPaperCodes(context_, nullptr, 8);
    std::vector<WORD> codes(count > 0 ? count : 0);
    MdlListPaperCodes(context_, codes.data(), 8);
    for (LONG i = 0; i < count; ++i)
      if (codes[i] == code) return i;
    return -1;
  }
};

TEST_F(StoPaperListTest, AUserSizeIsListedUnderItsNameAndStoredSize) {
  WriteSizes(SizeSection(0, "Poster", 12000, 24000));
  Set(340, 6000);  // the custom paper: 5 x 6 inches
  Set(341, 7200);
  const LONG user = IndexOf(384), custom = IndexOf(256), a4 = IndexOf(9);
  ASSERT_GE(user, 0);
  ASSERT_GE(custom, 0);
  ASSERT_GE(a4, 0);
  const LONG count = MdlListPaperNames(context_, nullptr, 64, 8);
  std::vector<WCHAR> names(SIZE_T(count) * 64, u'x');
  ASSERT_EQ(MdlListPaperNames(context_, names.data(), 64, 8), count);
  EXPECT_EQ(StoTestNarrow(names.data() + 64 * user), "Poster");
  // A narrower slot takes the name cut, still terminated.
  std::vector<WCHAR> narrow(SIZE_T(count) * 4, u'x');
  ASSERT_EQ(MdlListPaperNames(context_, narrow.data(), 4, 8), count);
  EXPECT_EQ(StoTestNarrow(narrow.data() + 4 * user), "Pos");

  std::vector<LONG> sizes(SIZE_T(count) * 2);
  ASSERT_EQ(MdlListPaperDimensions(context_, sizes.data(), 8), count);
  EXPECT_EQ(sizes[2 * user], 2540);
  EXPECT_EQ(sizes[2 * user + 1], 5080);
  EXPECT_EQ(sizes[2 * custom], 1270);
  EXPECT_EQ(sizes[2 * custom + 1], 1524);
  EXPECT_EQ(sizes[2 * a4], 2100);
  EXPECT_EQ(sizes[2 * a4 + 1], 2970);
}

// A list entry of a paper setting shows a user size under the name its user gave it; any other
// entry, and a size left without a name, keeps its own text.
TEST_F(StoPaperListTest, AListEntryOfANamedUserSizeShowsItsName) {
  WriteSizes(SizeSection(0, "Card", 7086, 9448) + SizeSection(1, "", 7086, 9448));
  StoReloadAllUserSizes(context_);
  struct Case {
    DWORD setting, valueId;
    const char* shown;  // null: the entry keeps its own text
  } cases[] = {
      {8, 109, "Card"},   // IDS_FREESIZE1 of the paper size
      {46, 109, "Card"},  // the same size offered as output size
      {8, 110, nullptr},  // IDS_FREESIZE2: saved without a name
      {8, 41, nullptr},   // IDS_PAPERSIZE_A4
      {8, 751, nullptr},  // IDS_FREESIZE_INPUT: the custom size is no user size
      {13, 109, nullptr}, // a setting that has no such value
  };
  for (const Case& c : cases) {
    WCHAR text[16] = u"kept";
    const DWORD named = StoGetUserSizeEntryName(context_, c.setting, c.valueId, text, 16);
    EXPECT_EQ(named, c.shown != nullptr ? 1u : 0u) << c.setting << " " << c.valueId;
    EXPECT_EQ(StoTestNarrow(text), c.shown != nullptr ? c.shown : "kept") << c.setting << " " << c.valueId;
  }
  // A narrow entry takes the name cut, still terminated.
  WCHAR narrow[3] = {u'x', u'x', u'x'};
  ASSERT_EQ(StoGetUserSizeEntryName(context_, 8, 109, narrow, 3), 1u);
  EXPECT_EQ(StoTestNarrow(narrow), "Ca");
}

TEST_F(StoPaperListTest, CustomDimensionsComeFromTheirSlots) {
  WriteSizes(SizeSection(1, "Tall", 12000, 24000));
  Set(344, 6000);  // the custom print size
  Set(345, 9600);
  LONG out[2] = {};
  ASSERT_EQ(MdlGetOutputCustomPaperDimensions(context_, out, 448), 1u);
  EXPECT_EQ(out[0], 1270);
  EXPECT_EQ(out[1], 2032);

  DEVMODEW* d = reinterpret_cast<DEVMODEW*>(Block());
  d->dmFields |= DM_PAPERSIZE;
  d->dmPaperSize = 385;
  d->dmOrientation = DMORIENT_LANDSCAPE;
  // A landscape input size is exchanged; the same size as output paper is not.
  ASSERT_EQ(MdlGetInputCustomPaperDimensions(context_, out, 385), 1u);
  EXPECT_EQ(out[0], 5080);
  EXPECT_EQ(out[1], 2540);
  ASSERT_EQ(MdlGetOutputCustomPaperDimensions(context_, out, 385), 1u);
  EXPECT_EQ(out[0], 2540);
  EXPECT_EQ(out[1], 5080);

  // The DEVMODE's own custom size stays in its fields unless it is oversize.
  d->dmPaperSize = 256;
  d->dmPaperWidth = 1000;
  d->dmPaperLength = 1500;
  d->dmOrientation = DMORIENT_PORTRAIT;
  ASSERT_EQ(MdlGetInputCustomPaperDimensions(context_, out, 256), 1u);
  EXPECT_EQ(out[0], 1000);
  EXPECT_EQ(out[1], 1500);
  Set(85, 1);
  Set(340, 12000);
  Set(341, 180000);
  ASSERT_EQ(MdlGetInputCustomPaperDimensions(context_, out, 256), 1u);
  EXPECT_EQ(out[0], 2540);
  EXPECT_EQ(out[1], 38100);
}

}  // namespace

namespace {

TEST_F(StoPaperListTest, UserSizesGiveTheirGeometryInDots) {
  WriteSizes(SizeSection(1, "Tall", 9600, 14400) + SizeSection(2, "Wide", 9600, 12000));
  Set(38, 600);
  Set(39, 600);
  DEVMODEW* d = reinterpret_cast<DEVMODEW*>(Block());
  d->dmOrientation = DMORIENT_PORTRAIT;
  ASSERT_EQ(CfgUpdateSourcePaperGeometry(385, 8, context_, nullptr), 1u);
  EXPECT_EQ(Value(40), 7200u);  // length at 600 dpi
  EXPECT_EQ(Value(41), 4800u);
  EXPECT_EQ(d->dmPaperLength, 3048);
  EXPECT_EQ(d->dmPaperWidth, 2032);
  EXPECT_EQ(Text(kAltName), "Tall");

  ASSERT_EQ(CfgUpdateOutputPaperGeometry(386, 46, context_, nullptr), 1u);
  EXPECT_EQ(Value(47), 6000u);
  EXPECT_EQ(Value(48), 4800u);
  EXPECT_EQ(Text(kName), "Wide");
}

}  // namespace
