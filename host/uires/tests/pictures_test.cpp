// The placeholder pictures and the layout table they follow: every picture the pages name has a
// row and a picture of its row's size, in the format its id asks for, in the library its range
// names.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "db/db.h"
#include "db/pictures.h"
#include "temp_machine.h"
#include "uires.h"

namespace {

// The ids the pages and the control table name: every IDB_ value of the value-name tables, and the
// pictures named elsewhere.
std::set<WORD> NamedPictures() {
  std::set<WORD> ids;
  const DriverDatabase* db = CfgGetContextTemplate();
  for (const CountedTable<const ValueNameRecord>* t : {db->valueNames1, db->valueNames2}) {
    for (ULONG_PTR i = 0; i < t->count; ++i) {
      if (std::strncmp(t->rows[i].name, "IDB_", 4) == 0) ids.insert(WORD(t->rows[i].valueId));
    }
  }
  for (WORD id : {6007, 6008, 6193, 6194, 6205, 6801, 7668}) ids.insert(id);
  for (WORD id = 6152; id <= 6159; ++id) ids.insert(id);
  for (WORD id = 6162; id <= 6167; ++id) ids.insert(id);
  for (WORD id = 7001; id <= 7006; ++id) ids.insert(id);
  for (WORD id = 7445; id <= 7452; ++id) ids.insert(id);
  return ids;
}

struct Dib {
  LONG width, height;
  WORD bits;
  COLORREF bottomLeft;  // the bottom-left pixel's colour
};
Dib Read(const std::vector<BYTE>& bytes) {
  auto u32 = [&](size_t at) { return DWORD(bytes[at]) | DWORD(bytes[at + 1]) << 8 | DWORD(bytes[at + 2]) << 16 | DWORD(bytes[at + 3]) << 24; };
  Dib d{LONG(u32(4)), LONG(u32(8)), WORD(bytes[14] | bytes[15] << 8), 0};
  const size_t table = 40, pixels = table + (d.bits <= 8 ? 4u << d.bits : 0);
  auto entry = [&](size_t i) { return RGB(bytes[table + 4 * i + 2], bytes[table + 4 * i + 1], bytes[table + 4 * i]); };
  if (d.bits == 8) d.bottomLeft = entry(bytes[pixels]);
  if (d.bits == 4) d.bottomLeft = entry(bytes[pixels] >> 4);
  if (d.bits == 24) d.bottomLeft = RGB(bytes[pixels + 2], bytes[pixels + 1], bytes[pixels]);
  return d;
}

TEST(UiresPictures, EveryNamedPictureHasALayoutRowAndTheGivenRowsComeFirst) {
  const std::set<WORD> named = NamedPictures();
  EXPECT_EQ(named.size(), 622u);
  size_t rows = 0;
  for (const PreviewLayoutRow* r = CfgGetPreviewLayoutTable(); r->pictureId != 0; ++r) ++rows;
  EXPECT_EQ(rows, named.size());
  for (WORD id : named) EXPECT_NE(CfgFindPreviewLayoutRow(id, nullptr), nullptr) << id;

  struct Given {
    WORD id;
    SHORT x, y;
    DWORD flags;
    SHORT width, height;
  } given[] = {{6001, 0, 0, 0x50, 108, 91}, {6205, 0, 0, 0x2, 147, 123}, {6495, 54, 28, 0, 24, 11},
               {6503, 54, 0, 0, 24, 11},    {6801, 79, 39, 0, 13, 13},   {7589, 0, 0, 0x80, 168, 51}};
  for (DWORD i = 0; i < 6; ++i) {
    DWORD index = 99;
    const PreviewLayoutRow* r = CfgFindPreviewLayoutRow(given[i].id, &index);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(index, i);
    EXPECT_EQ(r->x, given[i].x);
    EXPECT_EQ(r->y, given[i].y);
    EXPECT_EQ(r->flags, given[i].flags);
    EXPECT_EQ(r->width, given[i].width);
    EXPECT_EQ(r->height, given[i].height);
    EXPECT_EQ(r->basePictureId, 0);
    EXPECT_EQ(r->kind, 0);
  }
  const PreviewLayoutRow* ours = CfgFindPreviewLayoutRow(6002, nullptr);
  ASSERT_NE(ours, nullptr);
  EXPECT_EQ(ours->x, 0);
  EXPECT_EQ(ours->flags, 0u);
  EXPECT_EQ(ours->width, 32);
  EXPECT_EQ(ours->height, 24);
  EXPECT_EQ(CfgFindPreviewLayoutRow(6000, nullptr), nullptr);
  EXPECT_EQ(CfgFindPreviewLayoutRow(0, nullptr), nullptr);
}

TEST(UiresPictures, EachPictureHasItsRowsSizeAndItsFormatsKeyColour) {
  struct Case {
    WORD id;
    LONG width, height;
    WORD bits;
    COLORREF bottomLeft;
  } cases[] = {
      {6001, 108, 91, 8, UIRES_KEY_COLOUR}, {6002, 32, 24, 8, UIRES_KEY_COLOUR},
      {6205, 147, 123, 8, RGB(255, 255, 255)},  // a base picture is opaque: a white ground
      {7589, 168, 51, 8, UIRES_KEY_COLOUR},  {6495, 24, 11, 8, UIRES_KEY_COLOUR},
      {6801, 13, 13, 8, UIRES_KEY_COLOUR},   {7001, 32, 24, 4, RGB(255, 255, 255)},
      {7006, 32, 24, 4, RGB(255, 255, 255)}, {7445, 32, 24, 24, RGB(255, 255, 255)},
  };
  for (const Case& k : cases) {
    const Dib d = Read(UiresPlaceholderPicture(k.id));
    EXPECT_EQ(d.width, k.width) << k.id;
    EXPECT_EQ(d.height, k.height) << k.id;
    EXPECT_EQ(d.bits, k.bits) << k.id;
    EXPECT_EQ(d.bottomLeft, k.bottomLeft) << k.id;
  }
  EXPECT_TRUE(UiresPlaceholderPicture(6000).empty());
  EXPECT_NE(UiresPlaceholderPicture(6002), UiresPlaceholderPicture(6003));  // a pattern of its own
}

TEST(UiresPictures, EachLibraryCarriesThePicturesOfItsRanges) {
  const auto language = UiresPlaceholderPictures(kBitmapLanguageLibrary);
  const auto common = UiresPlaceholderPictures(kBitmapCommonLibrary);
  EXPECT_EQ(language.size() + common.size(), NamedPictures().size());
  for (const UiresResource& r : language) EXPECT_EQ(CfgFindBitmapRange(r.name)->library, DWORD(kBitmapLanguageLibrary)) << r.name;
  for (const UiresResource& r : common) EXPECT_EQ(CfgFindBitmapRange(r.name)->library, DWORD(kBitmapCommonLibrary)) << r.name;

  winplat_testing::TempMachine machine;
  ASSERT_EQ(WritePlaceholderCommonLibrary(u"C:\\TV52C4XX.DLL"), 1);
  HMODULE library = LoadLibraryExW(u"C:\\TV52C4XX.DLL", nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(library, nullptr);
  WCHAR notice[128] = {};
  EXPECT_GT(LoadStringW(library, 1, notice, 128), 0);
  EXPECT_NE(std::u16string(notice).find(u"Placeholder"), std::u16string::npos);
  HBITMAP picture = LoadBitmapW(library, MAKEINTRESOURCEW(common.front().name));
  EXPECT_NE(picture, nullptr);
  DeleteObject(picture);
  EXPECT_EQ(LoadBitmapW(library, MAKEINTRESOURCEW(language.front().name)), nullptr);
  FreeLibrary(library);
}

}  // namespace
