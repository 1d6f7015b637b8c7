// The host's font and image libraries are loaded by the stand-in only when a job needs them:
// FreeType at the first TrueType text, libpng at the first PNG file. This program links neither,
// so what /proc/self/maps shows is what the stand-in loaded.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <windows.h>

#include "temp_machine.h"
#include "winplat/gdi_host.h"

namespace {

constexpr char kFace[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kW = 200, kH = 60;

bool Mapped(const char* fileStem) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    const size_t slash = line.rfind('/');
    if (slash != std::string::npos && line.compare(slash + 1, std::strlen(fileStem), fileStem) == 0)
      return true;
  }
  return false;
}

int DarkPixels(HDC dc) {
  int n = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) n += WinplatGetDCPixel(dc, x, y) != RGB(255, 255, 255);
  return n;
}

TEST(LazyLibraries, FreeTypeAndLibpngLoadOnlyForTrueTypeTextAndPngFiles) {
  ASSERT_FALSE(Mapped("libfreetype")) << "loaded at start: linked by this program or the stand-in";
  ASSERT_FALSE(Mapped("libpng")) << "loaded at start: linked by this program or the stand-in";
  winplat_testing::TempMachine machine;

  // The face is installed by another process: installing checks the file with FreeType.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(WinplatInstallFont(u"DejaVu Sans", kFace) ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "installing " << kFace;

  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kW, -kH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bm = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bm, nullptr);
  HGDIOBJ oldBitmap = SelectObject(dc, bm);

  // Rectangles, and a BMP written and read back: neither library.
  RECT all{0, 0, kW, kH};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  Rectangle(dc, 4, 4, 40, 30);
  const std::string bmp = machine.root() + "/shapes.bmp";
  ASSERT_TRUE(WinplatSaveDCImage(dc, bmp.c_str()));
  LONG w = 0, h = 0;
  ASSERT_TRUE(WinplatReadImage(bmp.c_str(), &w, &h, nullptr, 0));
  EXPECT_EQ(w, kW);
  EXPECT_FALSE(Mapped("libfreetype"));
  EXPECT_FALSE(Mapped("libpng"));

  // A PNG written and read back brings libpng in, and FreeType stays out. (FreeType may bring
  // libpng along itself, so the PNG comes first.)
  const std::string png = machine.root() + "/shapes.png";
  ASSERT_TRUE(WinplatSaveDCImage(dc, png.c_str()));
  EXPECT_TRUE(Mapped("libpng"));
  std::vector<COLORREF> pixels(kW * kH);
  ASSERT_TRUE(WinplatReadImage(png.c_str(), &w, &h, pixels.data(), static_cast<ULONG>(pixels.size())));
  ASSERT_EQ(w, kW);
  ASSERT_EQ(h, kH);
  int dark = 0;
  for (COLORREF c : pixels) dark += c != RGB(255, 255, 255);
  EXPECT_EQ(dark, DarkPixels(dc));
  EXPECT_GT(dark, 0);
  EXPECT_FALSE(Mapped("libfreetype"));
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

  // TrueType text: FreeType draws it.
  LOGFONTW lf{};
  lf.lfHeight = -24;
  lf.lfWeight = FW_NORMAL;
  const char16_t kName[] = u"DejaVu Sans";
  std::copy(std::begin(kName), std::end(kName), lf.lfFaceName);
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  ASSERT_TRUE(TextOutW(dc, 4, 10, u"Lazy", 4));
  WCHAR face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  EXPECT_EQ(std::u16string(face), u"DejaVu Sans");
  EXPECT_GT(DarkPixels(dc), 50);
  EXPECT_TRUE(Mapped("libfreetype"));

  SelectObject(dc, oldFont);
  DeleteObject(font);
  SelectObject(dc, oldBitmap);
  DeleteObject(bm);
  DeleteDC(dc);
}

}  // namespace
