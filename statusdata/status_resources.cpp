// The resource directory of the status library's module: English string tables, the 91 status
// pictures and the version record 1.1.1.0.
//
// The pictures are placeholders of this library's own: small 8 x 8 true-colour DIBs, one distinct
// pattern and colour per picture, each mask black where its picture draws and white elsewhere, so
// that layering with SRCAND and SRCPAINT composes visibly and can be checked.
#include <windows.h>

#include <array>

#include "status_resources.h"
#include "winplat/export.h"
#include "winplat/resource_carrier.h"

namespace {

constexpr const char16_t* kPictureNames[] = {
    u"BM_1BIN", u"BM_1BIN2", u"BM_ADF", u"BM_BANK", u"BM_BRIDGE", u"BM_CAUTION", u"BM_FIN1", u"BM_FIN2",
    u"BM_FIN3", u"BM_LCT", u"BM_POWEROFF", u"BM_SERVICE", u"BM_SHIFT", u"BM_TABLE",
    u"BM_POINT_1", u"BM_POINT_2", u"BM_POINT_3", u"BM_POINT_4", u"BM_POINT_5", u"BM_POINT_6", u"BM_POINT_7",
    u"BM_POINT_8", u"BM_POINT_9", u"BM_POINT_10", u"BM_POINT_11", u"BM_POINT_12", u"BM_POINT_13",
    u"BM_POINT_14", u"BM_POINT_15", u"BM_POINT_16", u"BM_POINT_17", u"BM_POINT_18", u"BM_POINT_19",
    u"BM_POINT_20", u"BM_POINT_21", u"BM_POINT_22", u"BM_POINT_23", u"BM_POINT_24", u"BM_POINT_25",
    u"BM_POINT_26", u"BM_POINT_27", u"BM_POINT_28", u"BM_POINT_29", u"BM_POINT_30", u"BM_POINT_31",
};
constexpr char16_t kMaskNames[][16] = {
    u"BM_1BIN_B", u"BM_1BIN2_B", u"BM_ADF_B", u"BM_BANK_B", u"BM_BRIDGE_B", u"BM_CAUTION_B", u"BM_FIN1_B",
    u"BM_FIN2_B", u"BM_FIN3_B", u"BM_LCT_B", u"BM_POWEROFF_B", u"BM_SERVICE_B", u"BM_SHIFT_B", u"BM_TABLE_B",
    u"BM_POINT_1_B", u"BM_POINT_2_B", u"BM_POINT_3_B", u"BM_POINT_4_B", u"BM_POINT_5_B", u"BM_POINT_6_B",
    u"BM_POINT_7_B", u"BM_POINT_8_B", u"BM_POINT_9_B", u"BM_POINT_10_B", u"BM_POINT_11_B", u"BM_POINT_12_B",
    u"BM_POINT_13_B", u"BM_POINT_14_B", u"BM_POINT_15_B", u"BM_POINT_16_B", u"BM_POINT_17_B", u"BM_POINT_18_B",
    u"BM_POINT_19_B", u"BM_POINT_20_B", u"BM_POINT_21_B", u"BM_POINT_22_B", u"BM_POINT_23_B", u"BM_POINT_24_B",
    u"BM_POINT_25_B", u"BM_POINT_26_B", u"BM_POINT_27_B", u"BM_POINT_28_B", u"BM_POINT_29_B", u"BM_POINT_30_B",
    u"BM_POINT_31_B",
};
constexpr size_t kPairs = sizeof(kPictureNames) / sizeof(kPictureNames[0]);
static_assert(kPairs == 45 && sizeof(kMaskNames) / sizeof(kMaskNames[0]) == kPairs);
constexpr size_t kPictures = 1 + 2 * kPairs;  // with the base drawing: 91

constexpr int kSide = 8;
constexpr size_t kHeaderSize = 40;
constexpr size_t kDibSize = kHeaderSize + kSide * kSide * 3;

struct Dib {
  unsigned char bytes[kDibSize];
};

constexpr void Put32(unsigned char* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Picture `seed` (or its mask): a pattern of set pixels from a mixing of the seed.
constexpr Dib MakeDib(uint32_t seed, bool mask) {
  Dib dib{};
  Put32(dib.bytes, kHeaderSize);
  Put32(dib.bytes + 4, kSide);
  Put32(dib.bytes + 8, kSide);
  dib.bytes[12] = 1;   // planes
  dib.bytes[14] = 24;  // bits per pixel
  Put32(dib.bytes + 20, kSide * kSide * 3);
  uint64_t bits = 0x9E3779B97F4A7C15ull * (seed + 1);
  bits ^= bits >> 29;
  bits *= 0xBF58476D1CE4E5B9ull;
  bits ^= bits >> 32;
  const unsigned char colour[3] = {static_cast<unsigned char>(40 + seed * 37 % 200),
                                   static_cast<unsigned char>(40 + seed * 91 % 200),
                                   static_cast<unsigned char>(40 + seed * 53 % 200)};
  for (int p = 0; p < kSide * kSide; ++p) {
    const bool drawn = (bits >> p) & 1;
    for (int c = 0; c < 3; ++c) {
      dib.bytes[kHeaderSize + p * 3 + c] = mask ? (drawn ? 0 : 255) : (drawn ? colour[c] : 0);
    }
  }
  return dib;
}

constexpr std::array<Dib, kPictures> MakePictures() {
  std::array<Dib, kPictures> pictures{};
  pictures[0] = MakeDib(0, false);
  for (size_t i = 0; i < kPairs; ++i) {
    pictures[1 + 2 * i] = MakeDib(static_cast<uint32_t>(i + 1), false);
    pictures[2 + 2 * i] = MakeDib(static_cast<uint32_t>(i + 1), true);
  }
  return pictures;
}

constexpr std::array<Dib, kPictures> kPictureDibs = MakePictures();
constexpr WINPLAT_VERSION_RESOURCE kVersion = WinplatVersionResource(1, 1, 1, 0);
constexpr WORD kEnglish = 0x0409;

constexpr size_t kMaxEntries = 64 + kPictures + 1;
WINPLAT_RESOURCE gEntries[kMaxEntries];

ULONG_PTR NameOf(const char16_t* name) { return reinterpret_cast<ULONG_PTR>(name); }

// Fills the directory's entries when the module is loaded, before any export can run.
DWORD FillEntries() {
  DWORD n = 0;
  for (size_t i = 0; i < kPatStringBlockCount && n < kMaxEntries; ++i) {
    gEntries[n++] = {RT_STRING_ID, kPatStringBlocks[i].block, kEnglish, kPatStringBlocks[i].size,
                     kPatStringBlocks[i].data};
  }
  gEntries[n++] = {RT_BITMAP_ID, NameOf(u"BM_BASE1"), 0, kDibSize, kPictureDibs[0].bytes};
  for (size_t i = 0; i < kPairs; ++i) {
    gEntries[n++] = {RT_BITMAP_ID, NameOf(kPictureNames[i]), 0, kDibSize, kPictureDibs[1 + 2 * i].bytes};
    gEntries[n++] = {RT_BITMAP_ID, NameOf(kMaskNames[i]), 0, kDibSize, kPictureDibs[2 + 2 * i].bytes};
  }
  gEntries[n++] = {RT_VERSION_ID, VS_VERSION_INFO, 0, sizeof(kVersion), &kVersion};
  return n;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const WINPLAT_RESOURCE_DIRECTORY WinplatResources = {
    WINPLAT_RESOURCE_MAGIC, FillEntries(), gEntries};
