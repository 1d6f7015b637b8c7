// The "QCOMMON" blocks of the private DEVMODE: request blocks and the settings they produce, the
// reset and re-query commands, the capability block of the project's model description, and a
// merge that applies a request.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/devmode_ui.h"
#include "core/devmode_layout.h"
#include "core/settings_store.h"
#include "settings/devmode_defaults.h"
#include "settings/devmode_merge.h"
#include "db/setting_ids.h"
#include "sheets/printer_fonts.h"
#include "sheets/qcommon.h"
#include "store/font_lists.h"
#include "ui_test_support.h"
#include "winplat/host.h"
#include "winplat/spooler_host.h"

namespace {

constexpr DWORD kRequestOffset = 285;
constexpr DWORD kCapsOffset = 317;
constexpr DWORD kBlockBytes = 32;
constexpr ULONG_PTR kAll8 = 0xFF, kAll16 = 0xFFFF;

using Devmode = std::array<BYTE, kDevmodeSize>;

class UiQcommonTest : public UiContextMachineTest {
 protected:
  void SetUp() override {
    UiContextMachineTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(context_->settingsBlock, nullptr);
  }
  BYTE* Bytes() { return context_->settingsBlock->bytes; }
  Devmode Current() {
    Devmode devmode;
    std::memcpy(devmode.data(), Bytes(), kDevmodeSize);
    return devmode;
  }
  // A copy of the context's DEVMODE with `edit` applied through the context's own setters.
  Devmode With(const std::vector<std::pair<DWORD, ULONG_PTR>>& settings) {
    const Devmode saved = Current();
    for (const auto& [id, value] : settings) CfgSetSettingValue(context_, id, value);
    Devmode edited = Current();
    std::memcpy(Bytes(), saved.data(), kDevmodeSize);
    return edited;
  }
  // A setting as it stands in `devmode`, read through the context.
  ULONG_PTR ValueIn(const Devmode& devmode, DWORD id) {
    const Devmode saved = Current();
    std::memcpy(Bytes(), devmode.data(), kDevmodeSize);
    const ULONG_PTR value = CfgGetSettingValue(context_, id);
    std::memcpy(Bytes(), saved.data(), kDevmodeSize);
    return value;
  }
  static void SetRequest(Devmode* devmode, const std::vector<std::pair<int, BYTE>>& bytes) {
    std::fill(devmode->begin() + kRequestOffset, devmode->begin() + kRequestOffset + kBlockBytes, BYTE(0));
    (*devmode)[kRequestOffset + 1] = 1;
    for (const auto& [n, value] : bytes) (*devmode)[kRequestOffset + n] = value;
  }
  DWORD Apply(Devmode* devmode) {
    return ShtApplyCommonSettingsBlock(context_, reinterpret_cast<DEVMODEW*>(devmode->data()));
  }
};

struct Expect {
  DWORD id;
  ULONG_PTR value;
};
struct RequestCase {
  const char* what;
  std::vector<std::pair<int, BYTE>> bytes;
  std::vector<Expect> expect;
};

// Every byte of the request block, code by code.
TEST_F(UiQcommonTest, RequestBytesSetTheirSettings) {
  const std::vector<RequestCase> cases = {
      {"duplex off", {{2, 1}}, {{58, 0}}},
      {"duplex 2", {{2, 2}}, {{58, 1}, {94, 1}}},
      {"duplex 3", {{2, 3}}, {{58, 1}, {94, 2}}},
      {"duplex 4", {{2, 4}}, {{58, 1}, {94, 3}}},
      {"duplex unknown", {{2, 9}}, {{58, 1}, {94, kAll8}}},
      {"sort off", {{3, 1}}, {{61, 0}, {19, 0}}},
      {"sort 2", {{3, 2}}, {{61, 1}, {119, 1}, {19, 1}}},
      {"sort 3", {{3, 3}}, {{61, 1}, {119, 4}, {19, 1}}},
      {"sort 4", {{3, 4}}, {{61, 1}, {119, 6}, {19, 1}}},
      {"sort unknown", {{3, 7}}, {{61, 1}, {119, kAll8}, {19, 1}}},
      {"punch off", {{4, 1}}, {{62, 0}}},
      {"punch 2", {{4, 2}}, {{62, 1}, {120, 1}}},
      {"punch 3", {{4, 3}}, {{62, 1}, {120, 2}}},
      {"punch 4", {{4, 4}}, {{62, 1}, {120, 3}}},
      {"punch unknown", {{4, 5}}, {{62, 1}, {120, kAll8}}},
      {"staple off", {{5, 1}}, {{63, 0}}},
      {"staple 2", {{5, 2}}, {{63, 1}, {121, 34}}},
      {"staple 3", {{5, 3}}, {{63, 1}, {121, 33}}},
      {"staple 4", {{5, 4}}, {{63, 1}, {121, 50}}},
      {"staple 5", {{5, 5}}, {{63, 1}, {121, 49}}},
      {"staple 6", {{5, 6}}, {{63, 1}, {121, 50}}},
      {"staple 7", {{5, 7}}, {{63, 1}, {121, 49}}},
      {"staple 8", {{5, 8}}, {{63, 1}, {121, 65}}},
      {"staple 9", {{5, 9}}, {{63, 1}, {121, 67}}},
      {"staple 10", {{5, 10}}, {{63, 1}, {121, 66}}},
      {"staple 11", {{5, 11}}, {{63, 1}, {121, 50}}},
      {"staple 12", {{5, 12}}, {{63, 1}, {121, 49}}},
      {"staple unknown", {{5, 13}}, {{63, 1}, {121, kAll16}}},
      {"tray 1", {{6, 1}}, {{53, 0}}},
      {"tray 2", {{6, 2}}, {{53, 2}}},
      {"tray 3", {{6, 3}}, {{53, 13}}},
      {"tray 4", {{6, 4}}, {{53, 4}}},
      {"tray 5", {{6, 5}}, {{53, 15}}},
      {"tray 9", {{6, 9}}, {{53, 19}}},
      {"tray 13", {{6, 13}}, {{53, 23}}},
      {"tray 14: the installed option's other variant", {{6, 14}}, {{53, 32}}},
      {"tray 15: the installed option's tray", {{6, 15}}, {{53, 31}}},
      {"tray 16", {{6, 16}}, {{53, 14}}},
      {"tray 17", {{6, 17}}, {{53, 1}}},
      {"tray unknown", {{6, 18}}, {{53, kAll16}}},
      {"resolution 1", {{7, 1}}, {{38, 400}}},
      {"resolution 2", {{7, 2}}, {{38, 600}}},
      {"resolution 3", {{7, 3}}, {{38, 1200}}},
      {"resolution unknown", {{7, 4}}, {{38, kAll16}}},
      {"print area 1", {{8, 1}}, {{173, 0}}},
      {"print area 2", {{8, 2}}, {{173, 1}}},
      {"print area unknown", {{8, 3}}, {{173, kAll8}}},
      {"scale 100", {{10, 100}}, {{55, 1}, {87, 1}, {89, 100}}},
      {"scale 0x4000", {{10, 0x00}, {11, 0x40}}, {{55, 1}, {87, 1}, {89, 0x4000}}},
      {"scale 0x4001", {{10, 0x01}, {11, 0x40}}, {{89, 67}}},
      {"scale 0x4002", {{10, 0x02}, {11, 0x40}}, {{89, 70}}},
      {"scale 0x4003", {{10, 0x03}, {11, 0x40}}, {{89, 75}}},
      {"scale 0x4004", {{10, 0x04}, {11, 0x40}}, {{89, 80}}},
      {"scale 0x4005", {{10, 0x05}, {11, 0x40}}, {{89, 88}}},
      {"scale 0x4006", {{10, 0x06}, {11, 0x40}}, {{89, 100}}},
      {"scale 0x4007", {{10, 0x07}, {11, 0x40}}, {{89, 115}}},
      {"scale 0x4008", {{10, 0x08}, {11, 0x40}}, {{89, 0x4008}}},
      {"scale 20000", {{10, 20000 & 0xFF}, {11, 20000 >> 8}}, {{55, 1}, {87, 1}, {89, 20000}}},
      {"pages per sheet off", {{12, 1}}, {{56, 0}}},
      {"pages per sheet 2, portrait", {{12, 2}}, {{56, 1}, {91, 1}, {92, 1}}},
      {"pages per sheet 3", {{12, 3}}, {{56, 1}, {91, 1}, {92, 2}}},
      {"pages per sheet 4", {{12, 4}}, {{56, 1}, {91, 2}, {92, 33}}},
      {"pages per sheet 5", {{12, 5}}, {{56, 1}, {91, 2}, {92, 34}}},
      {"pages per sheet 6", {{12, 6}}, {{56, 1}, {91, 2}, {92, 37}}},
      {"pages per sheet 7", {{12, 7}}, {{56, 1}, {91, 2}, {92, 38}}},
      {"pages per sheet unknown", {{12, 8}}, {{56, 1}, {91, kAll8}, {92, kAll16}}},
      {"output size 1", {{13, 1}}, {{46, 8}}},
      {"output size 2", {{13, 2}}, {{46, 9}}},
      {"output size 3", {{13, 3}}, {{46, 11}}},
      {"output size 4", {{13, 4}}, {{46, 70}}},
      {"output size 5", {{13, 5}}, {{46, 12}}},
      {"output size 6", {{13, 6}}, {{46, 13}}},
      {"output size 7", {{13, 7}}, {{46, 88}}},
      {"output size 8", {{13, 8}}, {{46, 1}}},
      {"output size 9", {{13, 9}}, {{46, 5}}},
      {"output size 10", {{13, 10}}, {{46, 43}}},
      {"output size 11", {{13, 11}}, {{46, 6}}},
      {"output size 12", {{13, 12}}, {{46, 3}}},
      {"output size 13", {{13, 13}}, {{46, 267}}},
      {"output size 14", {{13, 14}}, {{46, 268}}},
      {"output size 15", {{13, 15}}, {{46, 66}}},
      {"output size 18", {{13, 18}}, {{46, 269}}},
      {"output size 16", {{13, 16}}, {{46, kAll16}}},
      {"output size 17", {{13, 17}}, {{46, kAll16}}},
  };
  // An installed output option (a device setting outside the DEVMODE) for codes 14 and 15: the
  // row {10058, 31, 32}. The finisher (10082) keeps the model's staple guard from turning
  // stapling off again; the next test shows the guard at work.
  CfgSetSettingValue(context_, 10058, 1);
  CfgSetSettingValue(context_, 10082, 1);
  const Devmode before = Current();
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(c.what);
    Devmode devmode = before;
    SetRequest(&devmode, c.bytes);
    ASSERT_EQ(Apply(&devmode), 1u);
    for (const Expect& e : c.expect) EXPECT_EQ(ValueIn(devmode, e.id) & 0xFFFF, e.value) << "setting " << e.id;
    // The context keeps its own DEVMODE; the applied block stays where the caller put it.
    EXPECT_EQ(Current(), before);
    EXPECT_NE(CfgGetWorkArea(context_)->mergeFlags & kMergeRefreshDerived, 0u);
  }
}

TEST_F(UiQcommonTest, BlocksThatChangeNothingOrOnlyCollation) {
  // Byte 1 other than 1: the whole block is ignored.
  Devmode devmode = Current();
  SetRequest(&devmode, {{1, 0}, {2, 2}, {7, 3}, {13, 1}});
  const Devmode asGiven = devmode;
  CfgGetWorkArea(context_)->mergeFlags = 0;
  EXPECT_EQ(Apply(&devmode), 1u);
  EXPECT_EQ(devmode, asGiven);
  EXPECT_EQ(CfgGetWorkArea(context_)->mergeFlags & kMergeRefreshDerived, 0u);

  // Byte 3 = 0 with sort on: collation still follows it. Scale 0 leaves the scale alone.
  devmode = With({{61, 1}, {19, 0}, {55, 0}, {87, 2}, {89, 150}});
  SetRequest(&devmode, {});
  EXPECT_EQ(Apply(&devmode), 1u);
  EXPECT_EQ(ValueIn(devmode, 19), 1u);
  EXPECT_EQ(ValueIn(devmode, 55), 0u);
  EXPECT_EQ(ValueIn(devmode, 87), 2u);
  EXPECT_EQ(ValueIn(devmode, 89), 150u);

  // Two pages a sheet in landscape take the landscape type.
  devmode = With({{7, DMORIENT_LANDSCAPE}});
  SetRequest(&devmode, {{12, 2}});
  EXPECT_EQ(Apply(&devmode), 1u);
  EXPECT_EQ(ValueIn(devmode, 92), 3u);
}

// The Transact lists of the settings a block changed run after the decode: without a finisher the
// model's staple guard turns stapling off again.
TEST_F(UiQcommonTest, TheModelsTransactsRunOnTheChangedSettings) {
  Devmode devmode = With({{63, 0}});
  SetRequest(&devmode, {{5, 2}});
  ASSERT_EQ(Apply(&devmode), 1u);
  EXPECT_EQ(ValueIn(devmode, 63), 0u);
  CfgSetSettingValue(context_, 10082, 1);
  SetRequest(&devmode, {{5, 2}});
  ASSERT_EQ(Apply(&devmode), 1u);
  EXPECT_EQ(ValueIn(devmode, 63), 1u);
}

TEST_F(UiQcommonTest, TheChangeMaskFollowsTheSettingList) {
  const DWORD list[] = {704, 38, 46, 53, 55, 56, 58, 61, 62, 63, 87, 89, 91, 92, 94, 119, 120, 121, 173};
  for (DWORD i = 0; i < std::size(list); ++i) EXPECT_EQ(ShtSetCommonBlockSetting(context_, list[i], 0), 1u << i);
  const ULONG_PTR orientation = CfgGetSettingValue(context_, 7);
  EXPECT_EQ(ShtSetCommonBlockSetting(context_, 7, 2), 0u);
  EXPECT_EQ(CfgGetSettingValue(context_, 7), orientation) << "a setting outside the list is not set";
}

TEST_F(UiQcommonTest, ResetCommandGivesTheDefaults) {
  const Devmode defaults = [&] {
    CfgFillDefaultSettings(context_);
    return Current();
  }();
  Devmode devmode = With({{12, 5}, {58, 1}});
  SetRequest(&devmode, {{0, 2}});
  EXPECT_EQ(Apply(&devmode), 1u);
  EXPECT_EQ(ValueIn(devmode, 12), ValueIn(defaults, 12));
  EXPECT_EQ(ValueIn(devmode, 58), ValueIn(defaults, 58));
}

// Commands 3 and 4 ask the device again; this printer's device cannot be asked (no bidirectional
// support), so both fail and leave the caller's DEVMODE and the context's as they were.
TEST_F(UiQcommonTest, RequeryCommandsFailWithoutADeviceAndChangeNothing) {
  // A setting outside the DEVMODE, which the reset of command 4 would give its default.
  for (BYTE command : {BYTE(3), BYTE(4)}) {
    SCOPED_TRACE(int(command));
    CfgSetSettingValue(context_, kSetLock001Info, 5);
    CfgGetWorkArea(context_)->mergeFlags = 0;
    const Devmode context = Current();
    Devmode devmode = With({{12, 5}});
    SetRequest(&devmode, {{0, command}});
    const Devmode asGiven = devmode;
    EXPECT_EQ(Apply(&devmode), 0u);
    EXPECT_EQ(devmode, asGiven);
    EXPECT_EQ(Current(), context);
    EXPECT_EQ(CfgGetSettingValue(context_, kSetLock001Info), 5u);
    // The failed block asks the merge for nothing.
    EXPECT_EQ(CfgGetWorkArea(context_)->mergeFlags & kMergeRefreshDerived, 0u);
    // The merge goes on with the DEVMODE as it was.
    ASSERT_EQ(CfgMergeDevmode(context_, reinterpret_cast<DEVMODEW*>(devmode.data()),
                                         kMergeInBuffer | kMergeDeviceCaps),
              1u);
    EXPECT_EQ(CfgGetSettingValue(context_, 12), 5u);
  }
}

// A re-query that could not copy the substitution table aside refuses before it starts: it must
// never put back a block whose table was lost, whichever of its allocations fails.
TEST_F(UiQcommonTest, ARequeryThatCannotCopyTheFontTableKeepsIt) {
  auto* table = static_cast<FontTableRecord*>(CfgAllocZeroed(2 * sizeof(FontTableRecord)));
  ASSERT_NE(table, nullptr);
  std::memcpy(table[0].trueTypeName, u"Serif", sizeof(u"Serif"));
  std::memcpy(table[1].deviceName, u"Courier", sizeof(u"Courier"));
  ASSERT_EQ(ShtSetFontSubstitutionTable(context_, 2, table), 1u);
  bool fellInside = false;
  for (ULONGLONG n = 1; n < 64; ++n) {
    SCOPED_TRACE(n);
    Devmode devmode = Current();
    SetRequest(&devmode, {{0, 3}});
    WinplatFailAllocationAt(n);
    EXPECT_EQ(Apply(&devmode), 0u);
    const bool pending = WinplatAllocationFailurePending() != FALSE;
    WinplatFailAllocationAt(0);
    void** slot = CfgGetListSettingSlot(context_->settingsBlock, kSetFontTable);
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(*slot, nullptr);
    EXPECT_EQ(CfgGetSettingValue(context_, kSetFontTableNum), 2u);
    const auto* kept = static_cast<const FontTableRecord*>(*slot);
    EXPECT_EQ(std::u16string(kept[0].trueTypeName), u"Serif");
    EXPECT_EQ(std::u16string(kept[1].deviceName), u"Courier");
    if (pending) break;
    fellInside = true;
  }
  EXPECT_TRUE(fellInside);
}

TEST_F(UiQcommonTest, CapabilityBlockOfTheModel) {
  BYTE* request = Bytes() + kRequestOffset;
  std::memset(request, 0x5A, kBlockBytes);
  ASSERT_EQ(ShtBuildCommonCapsBlock(context_), 1u);
  const BYTE* caps = Bytes() + kCapsOffset;
  std::string shown;
  for (DWORD i = 0; i < kBlockBytes; ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X ", caps[i]);
    shown += hex;
  }
  SCOPED_TRACE(shown);
  for (DWORD i = 0; i < kBlockBytes; ++i) EXPECT_EQ(request[i], 0) << "request byte " << i;
  // The fixed bytes, whatever the model offers.
  EXPECT_EQ(caps[0], 0);
  EXPECT_EQ(caps[3], 3);
  EXPECT_NE(caps[7] & 0x02, 0);
  EXPECT_EQ(caps[9], 0);
  EXPECT_EQ(caps[11], 1);
  EXPECT_EQ(caps[12], 0x3F);
  EXPECT_EQ(caps[16], 0);
  EXPECT_EQ(caps[17], 1);
  for (DWORD i = 18; i < kBlockBytes; ++i) EXPECT_EQ(caps[i], 0) << "byte " << i;
  EXPECT_EQ(caps[15] & ~0x02, 0);
  // What this printer offers: the duplex unit; sort types 1 and 6; no punch or staple without a
  // finisher; output trays 0 and 2, and no finisher tray without the finisher; 600 x 600 and
  // 1200 x 1200; output sizes 8, 9, 11, 70, 12, 13, 88, 1, 5, 43, 6, 3.
  const BYTE expected[18] = {0, 7, 0x05, 3, 0, 0, 0, 0x03, 0x00, 0, 0x06, 1, 0x3F, 0xFF, 0x0F, 0, 0, 1};
  for (DWORD i = 0; i < 18; ++i) EXPECT_EQ(caps[i], expected[i]) << "byte " << i;
}

// A merge does not change which driver the printer has: a reset and re-query through the request
// block (defaults, the help file's language, the resource library, the terminal-server test, the
// driver INI) fetches the driver's record once, which is two spooler calls (its size, the record).
TEST_F(UiQcommonTest, AMergeThatResetsFetchesTheDriverRecordOnce) {
  for (BYTE command : {BYTE(2), BYTE(4)}) {
    SCOPED_TRACE(int(command));
    Devmode devmode = With({{12, 5}});
    SetRequest(&devmode, {{0, command}});
    const ULONGLONG before = WinplatPrinterDriverQueries();
    ASSERT_EQ(CfgMergeDevmode(context_, reinterpret_cast<DEVMODEW*>(devmode.data()),
                                         kMergeInBuffer | kMergeDeviceCaps),
              1u);
    EXPECT_EQ(WinplatPrinterDriverQueries() - before, 2u);
  }
}

// An incoming DEVMODE with a request block: the merge applies it and then recomputes the derived
// fields.
TEST_F(UiQcommonTest, AMergeAppliesTheRequestBlock) {
  Devmode devmode = With({{58, 0}});
  SetRequest(&devmode, {{2, 2}, {12, 4}});
  ASSERT_EQ(CfgMergeDevmode(context_, reinterpret_cast<DEVMODEW*>(devmode.data()),
                                       kMergeInBuffer | kMergeDeviceCaps),
            1u);
  EXPECT_EQ(CfgGetSettingValue(context_, 58), 1u);
  EXPECT_EQ(CfgGetSettingValue(context_, 94), 1u);
  EXPECT_EQ(CfgGetSettingValue(context_, 56), 1u);
  EXPECT_EQ(CfgGetSettingValue(context_, 92), 33u);
  EXPECT_NE(CfgGetWorkArea(context_)->mergeFlags & kMergeRefreshDerived, 0u);
  EXPECT_NE(reinterpret_cast<const DEVMODEW*>(Bytes())->dmDuplex, DMDUP_SIMPLEX);
}

}  // namespace
