// Device contexts and objects: what SelectObject answers, what DeleteObject refuses, DC state
// across SaveDC/RestoreDC, device capabilities, palettes, clipping, DIB headers, live counts and
// printer escapes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <windows.h>

#include "temp_machine.h"
#include "winplat/gdi_host.h"
#include "winplat/host.h"

namespace {

// Runs device contexts and GDI objects through the Windows calls and compares the answers with
// exact values. Tests that need a surface build a MemDc, which paints a white bitmap and takes it
// apart again at the end of the scope; the others create screen, memory or printer DCs and delete
// them by hand. An object must leave its DC before DeleteObject accepts it, so the previous object
// is selected back first. Dib supplies headers for the refusal test, and the printer test records
// what reaches its host callback.
class GdiDcTest : public ::testing::Test {
 protected:
  winplat_testing::TempMachine machine_;
};

// A memory DC holding a new 32-bit bitmap of w x h, filled white; freed by the caller's guard.
struct MemDc {
  HDC dc = nullptr;
  HBITMAP bm = nullptr;
  HGDIOBJ old = nullptr;
  // The bitmap is made from the screen DC because a new memory DC holds a 1x1 monochrome bitmap,
  // and a bitmap compatible with that would be monochrome too. The fill gives tests known white
  // pixels to start from.
  MemDc(int w, int h) {
    HDC screen = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
    dc = CreateCompatibleDC(screen);
    bm = CreateCompatibleBitmap(screen, w, h);
    DeleteDC(screen);
    old = SelectObject(dc, bm);
    RECT r{0, 0, w, h};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  // The first bitmap goes back in before the deletions, since DeleteObject refuses a bitmap that
  // is still selected.
  ~MemDc() {
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
  }
};

TEST_F(GdiDcTest, SelectObjectAnswersThePreviousObjectAndDeleteObjectRefusesSelectedOnes) {
  MemDc m(4, 4);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial");
  struct Case {
    HGDIOBJ obj;
    HGDIOBJ stockBefore;
    UINT type;
  } cases[] = {{pen, GetStockObject(BLACK_PEN), OBJ_PEN},
               {brush, GetStockObject(WHITE_BRUSH), OBJ_BRUSH},
               {font, GetStockObject(SYSTEM_FONT), OBJ_FONT}};
  // Takes a pen, a brush and a font through one cycle. Selection hands back the stock object a new
  // DC starts with, deletion fails until that stock object is back, and after the one successful
  // delete the handle can be neither deleted nor selected again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(SelectObject(m.dc, c.obj), c.stockBefore);
    EXPECT_EQ(GetCurrentObject(m.dc, c.type), c.obj);
    EXPECT_EQ(GetObjectType(c.obj), c.type);
    EXPECT_FALSE(DeleteObject(c.obj)) << "selected objects stay";
    EXPECT_EQ(SelectObject(m.dc, c.stockBefore), c.obj);
    EXPECT_TRUE(DeleteObject(c.obj));
    EXPECT_FALSE(DeleteObject(c.obj)) << "a stale handle";
    EXPECT_EQ(SelectObject(m.dc, c.obj), nullptr);
  }
  // Stock objects survive DeleteObject.
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));
  // A bitmap goes into one memory DC at a time.
  HDC other = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectObject(other, m.bm), nullptr);
  EXPECT_FALSE(DeleteObject(m.bm));
  DeleteDC(other);
}

TEST_F(GdiDcTest, SaveAndRestoreBringBackStateAndObjects) {
  MemDc m(4, 4);
  HPEN pen = CreatePen(PS_DASH, 2, RGB(1, 2, 3));
  SetTextColor(m.dc, RGB(10, 20, 30));
  SetBkMode(m.dc, TRANSPARENT);
  const int depth = SaveDC(m.dc);
  EXPECT_EQ(depth, 1);
  SelectObject(m.dc, pen);
  SetTextColor(m.dc, RGB(99, 99, 99));
  SetBkMode(m.dc, OPAQUE);
  SetROP2(m.dc, R2_XORPEN);
  SetWindowOrgEx(m.dc, 5, 5, nullptr);
  IntersectClipRect(m.dc, 0, 0, 1, 1);
  // The second save records the state just changed, so popping it with -1 (the most recent save)
  // must leave R2_XORPEN in force. Only the restore to depth 1 goes back to the values from before
  // the first save.
  EXPECT_EQ(SaveDC(m.dc), 2);
  EXPECT_TRUE(RestoreDC(m.dc, -1));
  EXPECT_EQ(GetROP2(m.dc), R2_XORPEN);
  EXPECT_TRUE(RestoreDC(m.dc, depth));
  EXPECT_EQ(GetTextColor(m.dc), RGB(10, 20, 30));
  EXPECT_EQ(GetBkMode(m.dc), TRANSPARENT);
  EXPECT_EQ(GetROP2(m.dc), R2_COPYPEN);
  EXPECT_EQ(GetCurrentObject(m.dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  POINT org;
  GetWindowOrgEx(m.dc, &org);
  EXPECT_EQ(org.x, 0);
  RECT box;
  EXPECT_EQ(GetClipBox(m.dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 4);
  EXPECT_FALSE(RestoreDC(m.dc, 1)) << "nothing saved any more";
  EXPECT_TRUE(DeleteObject(pen)) << "no state holds the pen";
}

TEST_F(GdiDcTest, ScreenCapabilitiesAreOurFixedDisplay) {
  HDC dc = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASDISPLAY);
  EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, 0);
  EXPECT_EQ(GetNearestColor(dc, RGB(1, 2, 3)), RGB(1, 2, 3));
  DeleteDC(dc);
  EXPECT_EQ(CreateDCW(u"WINSPOOL", u"printer", nullptr, nullptr), nullptr);
}

TEST_F(GdiDcTest, PaletteDisplayAnswersNearestColoursFromTheRealizedPalette) {
  ASSERT_TRUE(WinplatSetMachineSetting("display_bits", "8"));
  HDC dc = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 8);
  EXPECT_NE(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, 0);
  const COLORREF odd = RGB(17, 130, 200);
  EXPECT_NE(GetNearestColor(dc, odd), odd) << "not among the static colours";
  // LOGPALETTE already contains one entry, so one more PALETTEENTRY makes room for two.
  alignas(LOGPALETTE) BYTE buf[sizeof(LOGPALETTE) + sizeof(PALETTEENTRY)];
  auto* lp = reinterpret_cast<LOGPALETTE*>(buf);
  lp->palVersion = 0x300;
  lp->palNumEntries = 2;
  lp->palPalEntry[0] = {17, 130, 200, 0};
  lp->palPalEntry[1] = {255, 255, 255, 0};
  HPALETTE pal = CreatePalette(lp);
  EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(250, 250, 250)), 1u);
  // Entry 0 differs by only 3, 2 and 1 in the three channels, so it wins over white.
  EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(20, 128, 199)), 0u);
  HPALETTE old = SelectPalette(dc, pal, FALSE);
  // The result counts entries that had to be newly mapped: just the odd colour, which
  // GetNearestColor can then return exactly.
  EXPECT_EQ(RealizePalette(dc), 1u) << "white is already a static colour";
  EXPECT_EQ(GetNearestColor(dc, odd), odd);
  SelectPalette(dc, old, FALSE);
  EXPECT_TRUE(DeleteObject(pal));
  DeleteDC(dc);
}

TEST_F(GdiDcTest, ClipRegionsCombineAndBoundDrawing) {
  MemDc m(10, 10);
  EXPECT_EQ(IntersectClipRect(m.dc, 2, 2, 8, 8), SIMPLEREGION);
  // Cutting out columns 4 and 5 leaves two strips, columns 2 to 3 and 6 to 7. The bounding box
  // ignores the gap and still runs from 2 to 8, its right edge being exclusive.
  EXPECT_EQ(ExcludeClipRect(m.dc, 4, 0, 6, 10), COMPLEXREGION);
  RECT box;
  GetClipBox(m.dc, &box);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.right, 8);
  RECT all{0, 0, 10, 10};
  FillRect(m.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // The clip is dropped before reading because GetPixel answers CLR_INVALID for points outside it,
  // which would hide whether the fill stayed within bounds.
  SelectClipRgn(m.dc, nullptr);
  for (int x = 0; x < 10; ++x) {
    const bool inside = x >= 2 && x < 8 && !(x >= 4 && x < 6);
    EXPECT_EQ(GetPixel(m.dc, x, 5), inside ? RGB(0, 0, 0) : RGB(255, 255, 255)) << x;
  }
  EXPECT_EQ(GetPixel(m.dc, 5, 1), RGB(255, 255, 255));
  HRGN a = CreateRectRgn(0, 0, 4, 4), b = CreateRectRgn(2, 2, 6, 6), c = CreateRectRgn(0, 0, 0, 0);
  // c has to exist already, as CombineRgn replaces the contents of its destination. The overlap is
  // the square from (2, 2) to (4, 4).
  EXPECT_EQ(CombineRgn(c, a, b, RGN_AND), SIMPLEREGION);
  RECT rb;
  GetRgnBox(c, &rb);
  EXPECT_EQ(rb.left, 2);
  EXPECT_EQ(rb.right, 4);
  // What is left of a is an L shape: (3, 3) lies in both squares and is lost, while (1, 3) lies in
  // a alone and stays.
  EXPECT_EQ(CombineRgn(c, a, b, RGN_DIFF), COMPLEXREGION);
  EXPECT_FALSE(PtInRegion(c, 3, 3));
  EXPECT_TRUE(PtInRegion(c, 1, 3));
  for (HRGN r : {a, b, c}) DeleteObject(r);
}

// A BITMAPINFO with room for a 256-entry colour table.
struct Dib {
  BITMAPINFOHEADER h{};
  RGBQUAD colors[256]{};
  // The cast relies on colors following h directly, the same layout as BITMAPINFO with a longer
  // table.
  BITMAPINFO* info() { return reinterpret_cast<BITMAPINFO*>(this); }
};

TEST_F(GdiDcTest, WrongDibHeadersAreRefused) {
  auto good = [] {
    Dib d;
    // Four pixels of 8 bits make a 4-byte row, so the image takes 16 bytes and the spoiled
    // biSizeImage of 15 is one short. The 257 colours are likewise one more than 8 bits can index.
    d.h = {sizeof(BITMAPINFOHEADER), 4, 4, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
    return d;
  };
  struct Case {
    const char* what;
    void (*spoil)(Dib&);
  } cases[] = {
      {"header size", [](Dib& d) { d.h.biSize = 39; }},
      {"planes", [](Dib& d) { d.h.biPlanes = 2; }},
      {"bit count", [](Dib& d) { d.h.biBitCount = 7; }},
      {"colour count", [](Dib& d) { d.h.biClrUsed = 257; }},
      {"compression", [](Dib& d) { d.h.biCompression = BI_RLE8; }},
      {"bit fields on 8 bits", [](Dib& d) { d.h.biCompression = BI_BITFIELDS; }},
      {"zero width", [](Dib& d) { d.h.biWidth = 0; }},
      {"zero height", [](Dib& d) { d.h.biHeight = 0; }},
      {"short image", [](Dib& d) { d.h.biSizeImage = 15; }},
      {"huge", [](Dib& d) { d.h.biWidth = 0x7FFFFFFF, d.h.biHeight = 0x7FFFFFFF; }},
  };
  HDC dc = CreateCompatibleDC(nullptr);
  std::vector<BYTE> bits(64, 0);
  Dib ok = good();
  void* p = nullptr;
  HBITMAP fine = CreateDIBSection(dc, ok.info(), DIB_RGB_COLORS, &p, nullptr, 0);
  ASSERT_NE(fine, nullptr);
  EXPECT_NE(p, nullptr);
  DeleteObject(fine);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dib d = good();
    c.spoil(d);
    EXPECT_EQ(CreateDIBSection(dc, d.info(), DIB_RGB_COLORS, &p, nullptr, 0), nullptr);
    // On the first pass p still holds the address from the good section, so a null here shows that
    // the failed call clears the pointer.
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, 4, 4, 0, 0, 0, 4, bits.data(), d.info(), DIB_RGB_COLORS), 0);
    EXPECT_EQ(CreateDIBitmap(dc, &d.h, CBM_INIT, bits.data(), d.info(), DIB_RGB_COLORS), nullptr);
  }
  DeleteDC(dc);
}

TEST_F(GdiDcTest, LiveObjectCountsFollowCreateAndDelete) {
  const ULONG pens = WinplatGdiLiveObjects(OBJ_PEN), brushes = WinplatGdiLiveObjects(OBJ_BRUSH);
  const ULONG bitmaps = WinplatGdiLiveObjects(OBJ_BITMAP), dcs = WinplatGdiLiveObjects(OBJ_MEMDC);
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  HBRUSH brush = CreateHatchBrush(HS_CROSS, 0);
  HBITMAP bm = CreateBitmap(8, 8, 1, 1, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(WinplatGdiLiveObjects(OBJ_PEN), pens + 1);
  EXPECT_EQ(WinplatGdiLiveObjects(OBJ_BRUSH), brushes + 1);
  // The memory DC exists by now, so this also shows that its initial bitmap is not counted.
  EXPECT_EQ(WinplatGdiLiveObjects(OBJ_BITMAP), bitmaps + 1);
  EXPECT_EQ(WinplatGdiLiveObjects(OBJ_MEMDC), dcs + 1);
  GetStockObject(GRAY_BRUSH);
  EXPECT_EQ(WinplatGdiLiveObjects(OBJ_BRUSH), brushes + 1) << "stock objects are not counted";
  DeleteObject(pen);
  DeleteObject(brush);
  DeleteObject(bm);
  DeleteDC(dc);
  EXPECT_EQ(WinplatGdiLiveObjects(OBJ_PEN), pens);
  EXPECT_EQ(WinplatGdiLiveObjects(OBJ_BRUSH), brushes);
  EXPECT_EQ(WinplatGdiLiveObjects(OBJ_BITMAP), bitmaps);
  EXPECT_EQ(WinplatGdiLiveObjects(OBJ_MEMDC), dcs);
}

TEST_F(GdiDcTest, PrinterDcEscapesReachTheHostWithTheirExactBytes) {
  struct Seen {
    int escape = 0;
    std::string in;
    int calls = 0;
  } seen;
  WinplatPrinterDcDesc desc{};
  // The lambda captures nothing and reaches its record through ctx, which is &seen, so seen has to
  // outlive the printer DC.
  desc.escape = [](void* ctx, int esc, int cjIn, const void* in, int cjOut, void* out) {
    auto* s = static_cast<Seen*>(ctx);
    ++s->calls;
    s->escape = esc;
    // The explicit length keeps the zero byte in the test input, where a C string copy would stop
    // after the first byte.
    s->in.assign(static_cast<const char*>(in), static_cast<size_t>(cjIn));
    if (cjOut >= 2) std::memcpy(out, "ok", 2);
    return 7;
  };
  desc.context = &seen;
  desc.dpi = 600;
  desc.pageWidth = 4960;
  desc.pageHeight = 7016;
  HDC printer = WinplatCreatePrinterDC(&desc);
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(GetDeviceCaps(printer, LOGPIXELSX), 600);
  EXPECT_EQ(GetDeviceCaps(printer, TECHNOLOGY), DT_RASPRINTER);
  const char in[] = {'\x01', '\x00', '\x7F', 'z'};
  char out[4] = {};
  EXPECT_EQ(ExtEscape(printer, 122, sizeof(in), in, sizeof(out), out), 7);
  EXPECT_EQ(seen.escape, 122);
  EXPECT_EQ(seen.in, std::string(in, sizeof(in)));
  EXPECT_EQ(std::string(out, 2), "ok");
  EXPECT_EQ(ExtEscape(printer, 122, 4, nullptr, 0, nullptr), -1) << "input length without input";
  EXPECT_EQ(seen.calls, 1);
  DeleteDC(printer);
  HDC mem = CreateCompatibleDC(nullptr);
  // A memory DC has no escape handler here, so the same request answers 0, the result for an
  // escape that is not supported.
  EXPECT_EQ(ExtEscape(mem, 122, sizeof(in), in, 0, nullptr), 0);
  DeleteDC(mem);
}

}  // namespace
