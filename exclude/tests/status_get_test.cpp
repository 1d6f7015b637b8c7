// Reading status items through WENXDrvGetStatus: the core's version compare and last error, the
// record sizes of each layout, and what the getters put where.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "caps_test_support.h"
#include "core/settings_store.h"
#include "db/db.h"
#include "status_get.h"

extern "C" LONG WINAPI WENXDrvGetStatus(DWORD handle, DWORD id, void* record, LONG version);
extern "C" LONG WINAPI WENXDrvSetStatus(DWORD handle, DWORD id, void* record, BYTE* changed, LONG mode);

namespace {

constexpr BYTE kGuard = 0xA5;

// A caller's record with room past any layout, filled with guard bytes.
struct Buffer {
  std::array<BYTE, 1024> bytes;
  Buffer() { bytes.fill(kGuard); }
  DWORD Dword(DWORD offset) const {
    DWORD v;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
  }
  SHORT Short(DWORD offset) const {
    SHORT v;
    std::memcpy(&v, bytes.data() + offset, 2);
    return v;
  }
  void Put(DWORD offset, DWORD value) { std::memcpy(bytes.data() + offset, &value, 4); }
  bool GuardFrom(DWORD offset, DWORD end = 1024) const {
    for (DWORD i = offset; i < end; ++i) {
      if (bytes[i] != kGuard) return false;
    }
    return true;
  }
};
constexpr DWORD kGuardDword = 0xA5A5A5A5;

class StatusGetTest : public CapsTest {
 protected:
  LONG GetStatus(DWORD id, Buffer& buffer, LONG version) {
    return WENXDrvGetStatus(handle_, id, buffer.bytes.data(), version);
  }
  LONG LastError() { return WENXDrvGetLastError(handle_); }
  // Makes the handle's last error 2 through an id no row serves.
  void PresetLastError() {
    Buffer b;
    ASSERT_EQ(GetStatus(80, b, 1), -1);
    ASSERT_EQ(LastError(), 2);
    ASSERT_TRUE(b.GuardFrom(0));
  }
};

// Without a handle nothing runs; an id outside the support map is refused with 2 and the record
// stays untouched.
TEST_F(StatusGetTest, HandleAndSupportChecks) {
  Open();
  Buffer b;
  EXPECT_EQ(WENXDrvGetStatus(0, 2, b.bytes.data(), 1), -1);
  EXPECT_EQ(WENXDrvGetStatus(handle_ + 1000, 2, b.bytes.data(), 1), -1);
  EXPECT_TRUE(b.GuardFrom(0));
  for (DWORD id : {0u, 37u, 44u, 80u, 263u + 7, 270u, 0xFFFFFFFFu}) {
    Buffer r;
    EXPECT_EQ(GetStatus(id, r, 1), -1) << id;
    EXPECT_EQ(LastError(), 2) << id;
    EXPECT_TRUE(r.GuardFrom(0)) << id;
  }
}

// Items without a getter answer -1 and leave the record alone.
TEST_F(StatusGetTest, ItemsWithoutGetter) {
  Open();
  for (DWORD id : {36u, 37u, 44u, 258u, 259u, 260u, 261u}) {
    Buffer r;
    EXPECT_EQ(GetStatus(id, r, 1), -1) << id;
    EXPECT_TRUE(r.GuardFrom(0)) << id;
  }
}

// A successful read keeps the last error the handle had; the record's first field names the
// layout it was filled in.
TEST_F(StatusGetTest, SuccessKeepsLastError) {
  Open();
  PresetLastError();
  Set(12, 17);
  Buffer b;
  EXPECT_EQ(GetStatus(9, b, 1), 32);
  EXPECT_EQ(b.Dword(0), 1u);
  EXPECT_EQ(b.Dword(4), 17u);
  EXPECT_EQ(LastError(), 2);
  // Without a record only the size is answered.
  EXPECT_EQ(WENXDrvGetStatus(handle_, 9, nullptr, 1), 32);
  EXPECT_EQ(LastError(), 2);
}

// A caller version newer than the item's layout is refused with 6 before the getter runs; an
// older one is served in its own layout, and nothing past that layout's fields is written.
TEST_F(StatusGetTest, RecordVersions) {
  Open();
  PresetLastError();
  struct Case {
    DWORD id;
    LONG newer;
  };
  for (const Case& c : {Case{2, 2}, Case{7, 3}, Case{8, 4}, Case{14, 3}, Case{19, 3}, Case{28, 4}, Case{63, 2}}) {
    Buffer b;
    EXPECT_EQ(GetStatus(c.id, b, c.newer), -1) << c.id;
    EXPECT_EQ(LastError(), 6) << c.id;
    EXPECT_TRUE(b.GuardFrom(0)) << c.id;
    Buffer negative;
    EXPECT_EQ(GetStatus(c.id, negative, -1), -1) << c.id;
    EXPECT_TRUE(negative.GuardFrom(0)) << c.id;
  }

  Set(46, 1024);  // output paper as the input paper
  Set(92, 2);
  Set(93, 1);
  Set(119, 1);
  struct Older {
    DWORD id;
    LONG version;
    DWORD untouched;  // a field only later layouts carry
  };
  for (const Older& c : {Older{8, 1, 8}, Older{8, 1, 12}, Older{14, 1, 8}, Older{19, 1, 8}, Older{19, 1, 12},
                         Older{28, 1, 8}, Older{28, 2, 12}, Older{28, 2, 16}}) {
    Buffer b;
    EXPECT_EQ(GetStatus(c.id, b, c.version), 32) << c.id;
    EXPECT_EQ(b.Dword(0), DWORD(c.version)) << c.id;
    EXPECT_EQ(b.Dword(c.untouched), kGuardDword) << c.id << " +" << c.untouched;
    EXPECT_TRUE(b.GuardFrom(32)) << c.id;
  }
  // The same items in their newest layout fill those fields.
  Buffer n;
  EXPECT_EQ(GetStatus(14, n, 2), 32);
  EXPECT_EQ(n.Dword(0), 2u);
  EXPECT_EQ(n.Dword(4), 2u);
  EXPECT_EQ(n.Dword(8), 1u);
}

// Version 0 asks for the item's own layout; items with several layouts have none of that number
// and fill nothing.
TEST_F(StatusGetTest, VersionZero) {
  Open();
  Set(12, 3);
  Buffer plain;
  EXPECT_EQ(GetStatus(9, plain, 0), 32);
  EXPECT_EQ(plain.Dword(0), 1u);
  EXPECT_EQ(plain.Dword(4), 3u);
  Buffer layered;
  EXPECT_EQ(GetStatus(8, layered, 0), 0);
  EXPECT_TRUE(layered.GuardFrom(0));
}

// A layout newer than the active interface version is refused with 6.
TEST_F(StatusGetTest, LayoutNeedsInterfaceVersion) {
  Open({}, 11);
  Buffer b;
  EXPECT_EQ(GetStatus(7, b, 2), -1);  // from version 12
  EXPECT_EQ(LastError(), 6);
  EXPECT_EQ(WENXDrvGetStatus(handle_, 7, nullptr, 2), -1);
  Buffer ok;
  EXPECT_EQ(GetStatus(7, ok, 1), 32);
  EXPECT_EQ(WENXDrvGetStatus(handle_, 7, nullptr, 1), 32);
}

// A getter behind a gate that is closed answers -1 and leaves 100. The model without the preview
// before printing closes the preview's gate.
TEST_F(StatusGetTest, ClosedGate) {
  Open({{ModelBlock(BaseModel(), "WXD_IDC_UTILITY_CHOICE_PREVIEW"), ""}});
  PresetLastError();
  // Page separation needs an option bit of the driver INI, which this printer does not set.
  Buffer b;
  EXPECT_EQ(GetStatus(73, b, 1), -1);
  EXPECT_EQ(LastError(), 100);
  EXPECT_TRUE(b.GuardFrom(4));
  // Capability gates: whichever of these capabilities answers 0 for the test model closes its item.
  struct Gate {
    DWORD item, caps;
  };
  int closed = 0;
  for (const Gate& g : {Gate{52, 80}, Gate{53, 81}, Gate{57, 87}, Gate{265, 276}, Gate{266, 277}, Gate{267, 278},
                        Gate{268, 280}, Gate{269, 281}}) {
    const LONG answer = Caps(g.caps);
    PresetLastError();
    Buffer r;
    const LONG got = GetStatus(g.item, r, 1);
    if (answer == 0 || answer == -1) {
      ++closed;
      EXPECT_EQ(got, -1) << g.item;
      EXPECT_EQ(LastError(), 100) << g.item;
      EXPECT_EQ(r.Dword(0), 1u) << g.item;
      EXPECT_TRUE(r.GuardFrom(4)) << g.item;
    } else {
      EXPECT_EQ(got, 32) << g.item;
      EXPECT_EQ(LastError(), 2) << g.item;
    }
  }
  EXPECT_GT(closed, 0) << "no capability gate of the test model is closed";
}

// One-value and several-value items copy their settings into their fields.
TEST_F(StatusGetTest, ValueFields) {
  Open();
  struct Field {
    DWORD offset, setting, value;
  };
  struct Case {
    DWORD id;
    std::vector<Field> fields;
  };
  const std::vector<Case> cases = {
      {2, {{4, 13, 3}}},     {3, {{4, 54, 3}}},      {5, {{4, 15, 2}}},     {6, {{4, 7, 2}}},
      {9, {{4, 12, 42}}},    {22, {{4, 183, 1}}},    {25, {{4, 201, 3}}},   {31, {{4, 211, 1}}},
      {38, {{4, 128, 1}}},   {66, {{4, 406, 3}}},    {75, {{4, 10358, 1}}}, {257, {{4, 129, 2}}},
      {12, {{4, 124, 3}, {8, 125, 4}, {28, 65, 1}}},
      {20, {{4, 121, 3}, {28, 63, 1}}},
      {35, {{4, 144, 1}, {8, 145, 0}, {12, 146, 1}, {16, 147, 0}}},
      {58, {{4, 386, 1}, {8, 403, 2}}},
      {70, {{4, 81, 1}, {8, 82, 0}}},
      {264, {{4, 200, 3}, {28, 68, 1}}},
  };
  for (const Case& c : cases) {
    for (const Field& f : c.fields) {
      Set(f.setting, f.value);
      ASSERT_EQ(Get(f.setting), f.value) << f.setting;
    }
    Buffer b;
    ASSERT_EQ(GetStatus(c.id, b, 1), 32) << c.id;
    for (const Field& f : c.fields) EXPECT_EQ(b.Dword(f.offset), f.value) << c.id << " +" << f.offset;
    EXPECT_TRUE(b.GuardFrom(32)) << c.id;
  }
}

// Colour adjustments carry the base value and its per-object variants in 16-bit fields; the
// balance one triple per object.
TEST_F(StatusGetTest, ColorFields) {
  Open();
  Set(138, DWORD(-5));  // brightness, signed
  Buffer b;
  ASSERT_EQ(GetStatus(40, b, 1), 32);
  EXPECT_EQ(b.Short(8), -5);
  EXPECT_TRUE(b.GuardFrom(16));
  Set(141, 4);
  Set(142, 5);
  Set(143, 6);
  Buffer balance;
  ASSERT_EQ(GetStatus(43, balance, 1), 32);
  EXPECT_EQ(balance.Short(8), 4);
  EXPECT_EQ(balance.Short(10), 5);
  EXPECT_EQ(balance.Short(12), 6);
  EXPECT_TRUE(balance.GuardFrom(32));
}

// Back and reverse covers: off answers 0, a known type its number, another type leaves +4.
TEST_F(StatusGetTest, CoverTypes) {
  Open();
  struct Case {
    DWORD id, function, typeSetting, type, expected;
  };
  for (const Case& c : {Case{64, 0, 126, 2, 0}, Case{64, 1, 126, 0, 1}, Case{64, 1, 126, 2, 2},
                        Case{64, 1, 126, 3, 3}, Case{64, 1, 126, 1, kGuardDword}, Case{65, 0, 410, 1, 0},
                        Case{65, 1, 410, 1, 1}, Case{65, 1, 410, 2, 2}, Case{65, 1, 410, 3, kGuardDword}}) {
    Set(c.id == 64 ? 66 : 70, c.function);
    Set(c.typeSetting, c.type);
    Set(c.id == 64 ? 127 : 408, 5);
    Set(387, 1);
    Buffer b;
    ASSERT_EQ(GetStatus(c.id, b, 1), 32);
    EXPECT_EQ(b.Dword(4), c.expected) << c.id << " type " << c.type;
    EXPECT_EQ(b.Dword(8), 5u);
    EXPECT_EQ(b.Dword(12), 1u);
  }
}

// Tray information: a tray the model does not allow is refused with 7; an allowed one reads its
// slot settings and its custom size limits.
TEST_F(StatusGetTest, TrayInformation) {
  Open();
  PresetLastError();
  Buffer bad;
  bad.Put(4, 9999);
  EXPECT_EQ(GetStatus(63, bad, 1), -1);
  EXPECT_EQ(LastError(), 7);
  EXPECT_TRUE(bad.GuardFrom(8));

  // Tray 1 holds slot 0.
  Set(10175, 9);
  Set(10143, 1);
  Set(10207, 4);
  Set(10239, 1);
  Buffer tray;
  tray.Put(4, 1);
  ASSERT_EQ(GetStatus(63, tray, 1), 56);
  EXPECT_EQ(tray.Dword(4), 1u);
  EXPECT_EQ(tray.Dword(8), 9u);
  EXPECT_EQ(tray.Dword(12), 1u);
  EXPECT_EQ(tray.Dword(16), 4u);
  EXPECT_EQ(tray.Dword(20), 1u);
  for (DWORD offset = 24; offset < 56; offset += 4) EXPECT_EQ(tray.Dword(offset), 0u) << offset;
  EXPECT_TRUE(tray.GuardFrom(56));
}

// The manual tray has two slots; the second one counts only while the model lists the manual feed
// value of the paper source.
TEST_F(StatusGetTest, ManualTraySlot) {
  Open();
  Set(10175 + 27, 11);
  Set(10175 + 28, 12);
  Buffer tray;
  tray.Put(4, 4);
  ASSERT_EQ(GetStatus(63, tray, 1), 56);
  EXPECT_EQ(tray.Dword(8), 11u) << "the test model does not list value 8 of the paper source";
}

// The custom size limits of the manual tray: one group per orientation kind, in display units.
TEST_F(StatusGetTest, TrayLimits) {
  Open();
  Set(171, 0);  // lengths shown in 0.1 mm
  Buffer tray;
  tray.Put(4, 4);
  ASSERT_EQ(GetStatus(63, tray, 1), 56);
  // Length max and min, width max and min, of each kind.
  const DWORD kindOne[4] = {6000, 1480, 3050, 900};
  const DWORD kindTwo[4] = {3050, 1480, 3050, 1480};
  for (DWORD i = 0; i < 4; ++i) {
    EXPECT_EQ(tray.Dword(24 + 4 * i), kindOne[i]) << i;
    EXPECT_EQ(tray.Dword(40 + 4 * i), kindTwo[i]) << i;
  }
  EXPECT_TRUE(tray.GuardFrom(56));
}

// Reading leaves the handle's settings byte for byte as they were, for every item whose reading
// is not meant to refresh them.
TEST_F(StatusGetTest, SettingsUnchanged) {
  Open();
  Set(87, 1);  // a fixed scale: a fitting one follows the paper when read
  const std::vector<DWORD> refreshing = {1, 10, 16, 26, 50, 57, 67};
  std::vector<DWORD> ids;
  for (DWORD id = 1; id <= 79; ++id) ids.push_back(id);
  for (DWORD id = 257; id <= 269; ++id) ids.push_back(id);
  for (DWORD id : ids) {
    if (std::find(refreshing.begin(), refreshing.end(), id) != refreshing.end()) continue;
    const ApiItemRecord* row = ApiStatusRow(id);
    ASSERT_NE(row, nullptr);
    const auto before = Settings();
    Buffer b;
    b.Put(4, 1);  // a tray code, sub-code or number where the item reads one
    b.Put(816, 1);
    GetStatus(id, b, LONG(row->recordVersion));
    EXPECT_TRUE(Settings() == before) << id;
  }
}

// Paper sizes: a custom paper larger than the DEVMODE can carry reads its size from the settings
// in display units; the output paper as the input paper follows it.
TEST_F(StatusGetTest, PaperSizes) {
  Open();
  Set(171, 0);
  Set(8, 256);
  Set(85, 1);
  Set(340, 14400);  // 304.8 mm
  Set(341, 28346);  // 600 mm
  Set(343, 1);
  Buffer paper;
  ASSERT_EQ(GetStatus(7, paper, 2), 32);
  EXPECT_EQ(paper.Dword(4), 256u);
  EXPECT_EQ(paper.Dword(8), 3048u);
  EXPECT_EQ(paper.Dword(12), 6000u);
  EXPECT_EQ(paper.Dword(16), 1u);
  Buffer first;
  ASSERT_EQ(GetStatus(7, first, 1), 32);
  EXPECT_EQ(first.Dword(16), 0u) << "the first layout has no orientation";

  Set(46, 1024);
  Buffer output;
  ASSERT_EQ(GetStatus(8, output, 3), 32);
  EXPECT_EQ(output.Dword(4), 1024u);
  EXPECT_EQ(output.Dword(8), 3048u);
  EXPECT_EQ(output.Dword(12), 6000u);

  // A custom output size needs a layout with its fields.
  Set(46, 448);
  PresetLastError();
  Buffer old;
  EXPECT_EQ(GetStatus(8, old, 1), -1);
  EXPECT_EQ(LastError(), 6);
  EXPECT_EQ(old.Dword(0), 1u);
  EXPECT_TRUE(old.GuardFrom(4));
}

// Margins of duplex, image shift and creep read in 0.1 mm while the margin function is on, else 0.
TEST_F(StatusGetTest, MarginsFollowFunction) {
  Open();
  struct Case {
    DWORD id, offset, first, second;
  };
  for (const Case& c : {Case{15, 8, 98, 99}, Case{18, 8, 96, 97}, Case{71, 4, 691, 692}}) {
    Set(c.first, 1200);  // one inch
    Set(c.second, 600);
    Set(67, 1);
    Buffer on;
    ASSERT_EQ(GetStatus(c.id, on, 1), 32);
    EXPECT_EQ(on.Dword(c.offset), 254u) << c.id;
    EXPECT_EQ(on.Dword(c.offset + 4), 127u) << c.id;
    Set(67, 0);
    Buffer off;
    ASSERT_EQ(GetStatus(c.id, off, 1), 32);
    EXPECT_EQ(off.Dword(c.offset), 0u) << c.id;
    EXPECT_EQ(off.Dword(c.offset + 4), 0u) << c.id;
  }
}

// Resolution from a list of values answers the code of the dpi pair; a dpi without a code, or a
// model without the resolution item, is refused.
TEST_F(StatusGetTest, Resolution) {
  Open();
  PresetLastError();
  struct Case {
    DWORD dpi;
    LONG result;
    DWORD code;
  };
  for (const Case& c : {Case{600, 32, 3}, Case{1200, 32, 4}, Case{123, -1, kGuardDword}}) {
    Set(38, c.dpi);
    Buffer b;
    EXPECT_EQ(GetStatus(34, b, 1), c.result) << c.dpi;
    EXPECT_EQ(b.Dword(4), c.code) << c.dpi;
    EXPECT_EQ(LastError(), c.result == -1 ? 100 : 2) << c.dpi;
  }
}

TEST_F(StatusGetTest, ResolutionWithoutItem) {
  Open({{ModelBlock(BaseModel(), "WXD_DstResolutionW"), ""}});
  Buffer b;
  EXPECT_EQ(GetStatus(34, b, 1), -1);
  EXPECT_EQ(LastError(), 100);
}

// The user id goes into its field whole, with its flag; an empty one leaves the field empty and
// the flag clear.
TEST_F(StatusGetTest, UserId) {
  Open();
  ContextSettingItem* item = CfgFindSettingItem(context_, 202);
  ASSERT_NE(item, nullptr);
  struct Case {
    const char16_t* text;
    const char* field;
    DWORD flags;
  };
  for (const Case& c : {Case{u"ABC12", "ABC12", 1}, Case{u"", "", 0}, Case{u"ABCDEFGH", "ABCDEFGH", 1}}) {
    ASSERT_NE(CfgSetSettingText(context_, item, c.text), nullptr);
    Buffer b;
    ASSERT_EQ(GetStatus(26, b, 1), 392);
    EXPECT_EQ(b.Dword(8), c.flags) << c.field;
    EXPECT_STREQ(reinterpret_cast<const char*>(b.bytes.data() + 12), c.field);
    EXPECT_EQ(std::memcmp(b.bytes.data() + 12 + std::strlen(c.field), std::string(9 - std::strlen(c.field), '\0').data(),
                          9 - std::strlen(c.field)),
              0)
        << "the rest of the field is cleared";
    EXPECT_TRUE(b.GuardFrom(392)) << c.field;
  }
}

// A text longer than its field allows leaves the field empty rather than cut.
TEST_F(StatusGetTest, TextTooLongStaysEmpty) {
  Open();
  ContextSettingItem* owner = CfgFindSettingItem(context_, 204);
  ASSERT_NE(owner, nullptr);
  ASSERT_NE(CfgSetSettingText(context_, owner, u"OWNER"), nullptr);
  struct Case {
    DWORD maxChars;
    const char* field;
  };
  for (const Case& c : {Case{5, "OWNER"}, Case{4, ""}}) {
    std::array<char, 8> field;
    field.fill('#');
    ApiPutSettingText(context_, 204, field.data(), 1, 6, 1, c.maxChars);
    EXPECT_EQ(field[0], '#') << "nothing before the field";
    EXPECT_STREQ(field.data() + 1, c.field);
    EXPECT_EQ(field[7], '#') << "nothing past the field";
  }
}

// What a set stores reads back in the same fields.
TEST_F(StatusGetTest, SetThenGet) {
  Open();
  struct Case {
    DWORD id;
    LONG version;
    std::vector<std::pair<DWORD, DWORD>> fields;  // {offset, value} set and read back
  };
  const std::vector<Case> cases = {
      {15, 1, {{4, 1}, {8, 50}, {12, 100}, {28, 1}}},
      {3, 1, {{4, 2}}},
      {6, 1, {{4, 2}}},
      {9, 1, {{4, 5}}},
      {7, 2, {{4, 9}}},
  };
  for (const Case& c : cases) {
    DWORD record[8] = {DWORD(c.version)};
    for (auto [offset, value] : c.fields) record[offset / 4] = value;
    ASSERT_EQ(WENXDrvSetStatus(handle_, c.id, record, nullptr, 1), 0) << c.id << " error " << LastError();
    Buffer b;
    ASSERT_EQ(GetStatus(c.id, b, c.version), 32) << c.id;
    for (auto [offset, value] : c.fields) EXPECT_EQ(b.Dword(offset), value) << c.id << " +" << offset;
  }
}

// Stamp choice counts from 1; folding answers 255 while off and the detail of its type.
TEST_F(StatusGetTest, ChoiceAndFolding) {
  Open();
  Set(118, 0);
  Buffer choice;
  ASSERT_EQ(GetStatus(17, choice, 1), 32);
  EXPECT_EQ(choice.Dword(4), 1u);
  Set(118, 256);
  ASSERT_EQ(GetStatus(17, choice, 1), 32);
  EXPECT_EQ(choice.Dword(4), 256u);

  Set(693, 6);
  Set(695, 3);
  Set(544, 1);
  Set(545, 0);
  Set(543, 0);
  Buffer off;
  ASSERT_EQ(GetStatus(79, off, 1), 32);
  EXPECT_EQ(off.Dword(4), 255u);
  Set(543, 1);
  Buffer on;
  ASSERT_EQ(GetStatus(79, on, 1), 32);
  EXPECT_EQ(on.Dword(4), 6u);
  EXPECT_EQ(on.Dword(8), 3u);
  EXPECT_EQ(on.Dword(12), 1u);
}

}  // namespace
