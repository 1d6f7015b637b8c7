// DEVMODE and settings-block layout: sizes, the private header, version by size and recognition.
#include <cstring>
#include <vector>

#include "core/devmode_layout.h"
#include "core_test_support.h"

namespace {

// Layout is checked from raw byte offsets, so a moved field shows up even if the code that writes
// it and the code that reads it still agree. At and Put read and write those bytes. A built block
// is inspected first, then OwnDevmode supplies a valid record that the recognition tests damage or
// cut short before handing it to the three checks. The numbers depend on each other: changing one
// part's size moves the parts after it and the offsets stored in the header.
template <typename T>
T At(const BYTE* base, DWORD offset) {
  T v;
  std::memcpy(&v, base + offset, sizeof(T));
  return v;
}

template <typename T>
void Put(BYTE* base, DWORD offset, T v) {
  // Header fields sit at odd offsets such as 349 and 357, so the value is copied bytewise; a cast
  // pointer would be misaligned.
  std::memcpy(base + offset, &v, sizeof(T));
}

TEST(Layout, Sizes) {
  EXPECT_EQ(CfgGetPublicDevmodeSize(), 220u);
  EXPECT_EQ(CfgGetPrivateDevmodeSize(), 1016u);
  // The public and private parts add up: 220 + 1016 = 1236, which is also where the next part of
  // the block starts.
  EXPECT_EQ(CfgGetDevmodeSize(), 1236u);
  EXPECT_EQ(CfgGetClass2BlockSize(), 5264u);
  EXPECT_EQ(CfgGetClass3BlockSize(), 4136u);
  // The parts lie back to back: 1236 + 5264 = 6500 is the start of the last part, and 6500 + 4136
  // = 10636 is the whole block.
  EXPECT_EQ(CfgGetSettingsBlockSize(), 10636u);
}

TEST(Layout, SpecVersionFromSize) {
  struct Case {
    WORD size;
    WORD own;
    WORD expected;
  } cases[] = {{188, 0x777, 0x320}, {212, 0x777, 0x400}, {220, 0x777, 0x401}, {156, 0x777, 0x777}, {0, 0x12, 0x12}};
  // Sizes 188, 212 and 220 decide the version by themselves; for another size the record's own
  // value is returned. 0x777 matches none of the three results, so the source of each answer is
  // clear.
  for (const Case& c : cases) {
    DEVMODEW dm{};
    dm.dmSize = c.size;
    dm.dmSpecVersion = c.own;
    EXPECT_EQ(CfgGetDevmodeSpecVersion(&dm), c.expected) << c.size;
  }
  EXPECT_EQ(CfgGetDevmodeSpecVersion(nullptr), 0);
}

using LayoutContextTest = CoreContextTest;

TEST_F(LayoutContextTest, BuiltBlockCarriesTheHeader) {
  const BYTE* b = Block();
  EXPECT_EQ(std::memcmp(b + 220, "WENX", 4), 0);
  EXPECT_EQ(At<DWORD>(b, 349), 0x76697270u);  // "priv"
  EXPECT_EQ(At<DWORD>(b, 353), 1016u);
  EXPECT_EQ(At<DWORD>(b, 357), 322u);
  // Three consecutive words hold the start of each part: 0, 1236 and 6500.
  EXPECT_EQ(At<WORD>(b, 361), 0);
  EXPECT_EQ(At<WORD>(b, 363), 1236);
  EXPECT_EQ(At<WORD>(b, 365), 6500);
  EXPECT_EQ(At<WORD>(b, 68), 220);
  EXPECT_EQ(At<WORD>(b, 70), 1016);
  // One setting from each part behind the DEVMODE shows that an item's offset counts from the
  // start of its own part, not of the block.
  const ContextSettingItem* first = Item(10001);
  EXPECT_EQ(CfgGetSettingAddress(context_, first), Block() + 1236 + first->offset);
  const ContextSettingItem* work = Item(723);
  EXPECT_EQ(CfgGetSettingAddress(context_, work), Block() + 6500 + work->offset);
  EXPECT_TRUE(CfgIsOwnPrivateDevmode(reinterpret_cast<const DEVMODEW*>(b), kDevmodeSize));
}

TEST_F(LayoutContextTest, AddressesIgnoreOffsetsCarriedInTheBlock) {
  // Offsets arriving with a copied private part are rewritten and never used to address settings.
  Put<WORD>(Block(), 363, 60000);
  // 60000 lies beyond the 10636-byte block and 1 lies inside the DEVMODE, so an address built from
  // either would differ from the expected one.
  Put<WORD>(Block(), 365, 1);
  const ContextSettingItem* item = Item(10001);
  EXPECT_EQ(CfgGetSettingAddress(context_, item), Block() + 1236 + item->offset);
  CfgWriteBlockOffsets(context_->settingsBlock);
  EXPECT_EQ(At<WORD>(Block(), 363), 1236);
  EXPECT_EQ(At<WORD>(Block(), 365), 6500);
}

// A 1,236-byte DEVMODE with this driver's header, changed by each case.
std::vector<BYTE> OwnDevmode() {
  std::vector<BYTE> dm(kDevmodeSize, 0);
  // The header writer needs a whole settings block, so the header is made in a temporary one and
  // only its first 1236 bytes are kept.
  SettingsBlock block{};
  CfgWritePrivateHeader(&block, nullptr);
  std::memcpy(dm.data(), block.bytes, kDevmodeSize);
  // The size fields follow the copy, which would otherwise overwrite them. Bytes 368 and 811 are
  // the model id and driver type that recognition compares.
  Put<WORD>(dm.data(), 68, 220);
  Put<WORD>(dm.data(), 70, 1016);
  dm[368] = 179;
  dm[811] = 0;
  return dm;
}

TEST(Layout, RecognitionTruthTable) {
  struct Case {
    const char* what;
    void (*change)(std::vector<BYTE>&);
    // The checks loosen from left to right: own needs version 322 and private size 1016,
    // compatible accepts version 321, and same model also accepts another private size. None of
    // them looks at the signature. The type byte is at 811 = 220 + 591, so a driver extra of 591
    // ends just before it and 592 just includes it.
    BOOL own, compatible, sameModel;
  } cases[] = {
      {"own", [](std::vector<BYTE>&) {}, TRUE, TRUE, TRUE},
      {"other signature", [](std::vector<BYTE>& d) { std::memcpy(d.data() + 220, "XXXX", 4); }, TRUE, TRUE, TRUE},
      {"version 321", [](std::vector<BYTE>& d) { Put<DWORD>(d.data(), 357, 321); }, FALSE, TRUE, TRUE},
      {"private size 900", [](std::vector<BYTE>& d) { Put<DWORD>(d.data(), 353, 900); }, FALSE, FALSE, TRUE},
      {"other model id", [](std::vector<BYTE>& d) { d[368] = 180; }, FALSE, FALSE, FALSE},
      {"other driver type", [](std::vector<BYTE>& d) { d[811] = 1; }, FALSE, FALSE, FALSE},
      {"other tag", [](std::vector<BYTE>& d) { Put<DWORD>(d.data(), 349, 0x12345678); }, FALSE, FALSE, FALSE},
      // The header lies beyond what the record declares.
      {"driver extra 500", [](std::vector<BYTE>& d) { Put<WORD>(d.data(), 70, 500); }, FALSE, FALSE, FALSE},
      {"driver extra 591 (type byte just outside)", [](std::vector<BYTE>& d) { Put<WORD>(d.data(), 70, 591); },
       FALSE, FALSE, FALSE},
      {"driver extra 592 (type byte just inside)", [](std::vector<BYTE>& d) { Put<WORD>(d.data(), 70, 592); },
       TRUE, TRUE, TRUE},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> dm = OwnDevmode();
    c.change(dm);
    const auto* p = reinterpret_cast<const DEVMODEW*>(dm.data());
    EXPECT_EQ(CfgIsOwnPrivateDevmode(p, dm.size()), c.own) << c.what;
    EXPECT_EQ(CfgIsCompatiblePrivateDevmode(p, dm.size()), c.compatible) << c.what;
    EXPECT_EQ(CfgIsSameModelPrivateDevmode(p, dm.size()), c.sameModel) << c.what;
  }
  EXPECT_FALSE(CfgIsOwnPrivateDevmode(nullptr, 1236));
}

TEST(Layout, RecognitionStaysInsideTheCallersBuffer) {
  // A record that claims a full private part in a buffer that ends before the driver-type byte.
  std::vector<BYTE> dm = OwnDevmode();
  // The record still declares 1236 bytes, so only the size argument can stop a read. 60 ends
  // before the size fields at 68, 220 has no private part, and 811 lacks just the type byte.
  for (SIZE_T size : {SIZE_T(0), SIZE_T(60), SIZE_T(220), SIZE_T(811)}) {
    std::vector<BYTE> cut(dm.begin(), dm.begin() + long(size));
    cut.shrink_to_fit();
    EXPECT_FALSE(CfgIsSameModelPrivateDevmode(reinterpret_cast<const DEVMODEW*>(cut.data()), cut.size())) << size;
  }
  // With 812 bytes the type byte is the last one present. That is enough, although the record
  // declares more than the buffer holds.
  std::vector<BYTE> exact(dm.begin(), dm.begin() + 812);
  EXPECT_TRUE(CfgIsSameModelPrivateDevmode(reinterpret_cast<const DEVMODEW*>(exact.data()), exact.size()));
}

}  // namespace
