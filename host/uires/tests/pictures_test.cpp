// The pictures of our own and the layout table they follow: every picture the pages name has a
// row and a picture of its row's size, in the format its id asks for, in the library its range
// names, and shows a drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "db/db.h"
#include "db/pictures.h"
#include "temp_machine.h"
#include "winplat/gdi_host.h"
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
  EXPECT_NE(UiresPlaceholderPicture(6002), UiresPlaceholderPicture(6003));  // a drawing of its own
}

// The pixels of a picture as COLORREFs, rows top-down.
std::vector<COLORREF> Pixels(const std::vector<BYTE>& bytes, LONG* width, LONG* height) {
  auto u32 = [&](size_t at) { return DWORD(bytes[at]) | DWORD(bytes[at + 1]) << 8 | DWORD(bytes[at + 2]) << 16 | DWORD(bytes[at + 3]) << 24; };
  *width = LONG(u32(4));
  *height = LONG(u32(8));
  const WORD bits = WORD(bytes[14] | bytes[15] << 8);
  const size_t table = 40, pixels = table + (bits <= 8 ? 4u << bits : 0);
  const size_t stride = (size_t(*width) * bits + 31) / 32 * 4;
  std::vector<COLORREF> out;
  for (LONG y = 0; y < *height; ++y) {
    const BYTE* row = bytes.data() + pixels + size_t(*height - 1 - y) * stride;
    for (LONG x = 0; x < *width; ++x) {
      size_t i = 0;
      if (bits == 24) {
        out.push_back(RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
        continue;
      }
      i = bits == 8 ? row[x] : (x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0xF);
      out.push_back(RGB(bytes[table + 4 * i + 2], bytes[table + 4 * i + 1], bytes[table + 4 * i]));
    }
  }
  return out;
}

// No picture is blank: each draws lines of ink on its ground, and pictures that stand for
// different choices differ (portrait and landscape, the binding edges, the staple and punch
// positions, the page counts, enabled and disabled forms). With $WENX_IMAGE_DIR set, every picture
// lands on contact sheets, "pictures-N.png", twice its size, to be looked at.
TEST(UiresPictures, EveryPictureIsADrawingAndChoicesLookDifferent) {
  std::vector<WORD> ids;
  for (const PreviewLayoutRow* r = CfgGetPreviewLayoutTable(); r->pictureId != 0; ++r) ids.push_back(r->pictureId);
  for (WORD id : ids) {
    LONG w = 0, h = 0;
    const std::vector<COLORREF> px = Pixels(UiresPlaceholderPicture(id), &w, &h);
    const COLORREF ground = px[size_t(h - 1) * w];
    size_t ink = 0;
    std::set<COLORREF> colours;
    for (COLORREF c : px) {
      ink += c != ground;
      colours.insert(c);
    }
    EXPECT_GE(ink, size_t(w + h) / 3) << id << ": blank";
    EXPECT_GE(colours.size(), 2u) << id;
  }
  const std::pair<WORD, WORD> differ[] = {
      {6174, 6176},  // paper: portrait, landscape
      {6098, 6100}, {6098, 6102},  // duplex bound left, right, top
      {6909, 6911}, {6116, 6120}, {6116, 6118},  // staples: one left, one right; two left, top, right
      {6124, 6126}, {6124, 6128},  // punch holes left, right, top
      {6003, 6005}, {6005, 6009}, {6009, 6011},  // 2, 4, 9, 16 pages on a sheet
      {6066, 6067}, {6066, 6068},  // the order of 4 pages on a sheet
      {7325, 7326},  // Z-fold right, left
      {6174, 6175},  // enabled, disabled
      {7001, 7003}, {7003, 7004},  // check boxes: off, on; on, on and grey
      {6137, 6138}, {6138, 6153},  // the user's quality sets 1 and 2, set 2 disabled
  };
  for (const auto& [a, b] : differ) EXPECT_NE(UiresPlaceholderPicture(a), UiresPlaceholderPicture(b)) << a << " " << b;

  const char* dir = std::getenv("WENX_IMAGE_DIR");
  if (dir == nullptr) return;
  // Sheets of 10 x 8 pictures, each at three times its size or as large as its cell holds.
  constexpr LONG kCellW = 110, kCellH = 100, kPerRow = 10, kPerSheet = 80;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP sheet = CreateCompatibleBitmap(screen, kPerRow * kCellW, kPerSheet / kPerRow * kCellH);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, sheet);
  for (size_t first = 0; first < ids.size(); first += kPerSheet) {
    const RECT all{0, 0, kPerRow * kCellW, kPerSheet / kPerRow * kCellH};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    for (size_t k = first; k < ids.size() && k < first + kPerSheet; ++k) {
      LONG w = 0, h = 0;
      const std::vector<COLORREF> px = Pixels(UiresPlaceholderPicture(ids[k]), &w, &h);
      const LONG x0 = LONG((k - first) % kPerRow) * kCellW, y0 = LONG((k - first) / kPerRow) * kCellH;
      const std::string digits = std::to_string(ids[k]);
      const std::u16string label(digits.begin(), digits.end());
      TextOutW(dc, x0 + 2, y0 + 2, label.c_str(), int(label.size()));
      const LONG scale = std::max<LONG>(1, std::min<LONG>({3, (kCellW - 4) / w, (kCellH - 20) / h}));
      for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
          const RECT dot{x0 + scale * x, y0 + 18 + scale * y, x0 + scale * x + scale, y0 + 18 + scale * y + scale};
          HBRUSH brush = CreateSolidBrush(px[size_t(y) * w + x]);
          FillRect(dc, &dot, brush);
          DeleteObject(brush);
        }
    }
    const std::string name = std::string(dir) + "/pictures-" + std::to_string(first / kPerSheet + 1) + ".png";
    EXPECT_TRUE(WinplatSaveDCImage(dc, name.c_str()));
  }
  SelectObject(dc, old);
  DeleteObject(sheet);
  DeleteDC(dc);
}

// The printer picture of the installed options is a base and layers over it: each option draws
// in its own place beside or under the base, never over the whole frame, so that the composed
// picture shows the machine with its options.
TEST(UiresPictures, ThePrintersOptionsComposeInTheirPlaces) {
  constexpr WORD kBase = 7721;
  LONG w = 0, h = 0;
  const std::vector<COLORREF> base = Pixels(UiresPlaceholderPicture(kBase), &w, &h);
  const COLORREF ground = base[size_t(h - 1) * w];
  struct Option {
    WORD id;
    const char* what;
  } kOptions[] = {{7723, "paper feeder"}, {7724, "large-capacity tray"}, {7728, "finisher"},
                  {7726, "shift tray"},   {7727, "bridge"},              {7731, "stand"}};
  for (const Option& o : kOptions) {
    LONG ow = 0, oh = 0;
    const std::vector<COLORREF> option = Pixels(UiresPlaceholderPicture(o.id), &ow, &oh);
    ASSERT_EQ(ow, w);
    ASSERT_EQ(oh, h);
    size_t ink = 0, over = 0;
    for (size_t k = 0; k < option.size(); ++k) {
      if (option[k] == ground) continue;
      ++ink;
      over += base[k] != ground;
    }
    EXPECT_GT(ink, 6u) << o.what << ": draws nothing";
    EXPECT_LT(ink, size_t(w * h) / 3) << o.what << ": covers the frame";
    EXPECT_LE(over * 4, ink) << o.what << ": drawn over the base machine";
  }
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
  EXPECT_NE(std::u16string(notice).find(u"Line drawings"), std::u16string::npos);
  HBITMAP picture = LoadBitmapW(library, MAKEINTRESOURCEW(common.front().name));
  EXPECT_NE(picture, nullptr);
  DeleteObject(picture);
  EXPECT_EQ(LoadBitmapW(library, MAKEINTRESOURCEW(language.front().name)), nullptr);
  FreeLibrary(library);
}

}  // namespace
