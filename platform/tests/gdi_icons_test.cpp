// Icons and cursors decoded from resources and files, and drawn with their masks: what a pixel of
// the destination becomes under each mask and image bit, which image of a group is taken, alpha
// blending, hot spots, shared handles, and damaged data refused without harm.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <windows.h>

#include "dialog_template.h"
#include "temp_machine.h"
#include "ui_script_support.h"
#include "winplat/gdi_host.h"

namespace {

using user_testing::ImageResource;

void Put(std::vector<BYTE>* v, uint32_t x, int bytes) {
  for (int i = 0; i < bytes; ++i) v->push_back(static_cast<BYTE>(x >> (8 * i)));
}

// An icon image as resources and .ico files store it: an info header of double height, the
// colour table (4 bits: `palette`), the colour rows and the AND mask rows, both bottom-up.
// color(x, y): a palette index (4 bits) or 0xAARRGGBB (32 bits); clear(x, y): the mask bit.
std::vector<BYTE> IconImage(LONG w, LONG h, WORD bits, const std::vector<ULONG>& palette,
                            const std::function<ULONG(LONG, LONG)>& color,
                            const std::function<bool(LONG, LONG)>& clear) {
  std::vector<BYTE> v;
  Put(&v, 40, 4), Put(&v, static_cast<uint32_t>(w), 4), Put(&v, static_cast<uint32_t>(2 * h), 4);
  Put(&v, 1, 2), Put(&v, bits, 2), Put(&v, 0, 4), Put(&v, 0, 4), Put(&v, 0, 4), Put(&v, 0, 4);
  Put(&v, bits == 4 ? 16 : 0, 4), Put(&v, 0, 4);
  if (bits == 4)
    for (size_t i = 0; i < 16; ++i) Put(&v, i < palette.size() ? palette[i] : 0, 4);
  const size_t colorStride = (static_cast<size_t>(w) * bits + 31) / 32 * 4, maskStride = (static_cast<size_t>(w) + 31) / 32 * 4;
  for (LONG y = h - 1; y >= 0; --y) {
    std::vector<BYTE> row(colorStride, 0);
    for (LONG x = 0; x < w; ++x) {
      const ULONG c = color(x, y);
      if (bits == 4) row[x / 2] |= static_cast<BYTE>(x % 2 ? c : c << 4);
      else std::memcpy(&row[4 * x], &c, 4);
    }
    v.insert(v.end(), row.begin(), row.end());
  }
  for (LONG y = h - 1; y >= 0; --y) {
    std::vector<BYTE> row(maskStride, 0);
    for (LONG x = 0; x < w; ++x)
      if (clear(x, y)) row[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    v.insert(v.end(), row.begin(), row.end());
  }
  return v;
}

// A one-colour icon image of a size and depth (the colour as index 1 of a 4-bit palette).
std::vector<BYTE> Solid(LONG side, WORD bits, ULONG rgb) {
  return IconImage(side, side, bits, {0, rgb}, [&](LONG, LONG) { return bits == 4 ? 1 : (0xFF000000u | rgb); },
                   [](LONG, LONG) { return false; });
}

// RT_GROUP_ICON / RT_GROUP_CURSOR bytes for images (side, bits, resource id, image size).
struct GroupEntry {
  LONG side;
  WORD bits;
  WORD id;
  size_t bytes;
};
std::vector<BYTE> Group(const std::vector<GroupEntry>& entries, bool cursor) {
  std::vector<BYTE> v;
  Put(&v, 0, 2), Put(&v, cursor ? 2 : 1, 2), Put(&v, static_cast<uint32_t>(entries.size()), 2);
  for (const auto& e : entries) {
    if (cursor) {
      Put(&v, static_cast<uint32_t>(e.side), 2), Put(&v, static_cast<uint32_t>(2 * e.side), 2);
    } else {
      Put(&v, static_cast<uint32_t>(e.side & 0xFF), 1), Put(&v, static_cast<uint32_t>(e.side & 0xFF), 1);
      Put(&v, 0, 1), Put(&v, 0, 1);
    }
    Put(&v, 1, 2), Put(&v, e.bits, 2), Put(&v, static_cast<uint32_t>(e.bytes), 4), Put(&v, e.id, 2);
  }
  return v;
}

// An .ico or .cur file of images (side, image bytes; a cursor's hot spot).
std::string IconFile(const std::vector<std::pair<LONG, std::vector<BYTE>>>& images, bool cursor, POINT hot = {0, 0}) {
  std::vector<BYTE> v;
  Put(&v, 0, 2), Put(&v, cursor ? 2 : 1, 2), Put(&v, static_cast<uint32_t>(images.size()), 2);
  size_t offset = 6 + 16 * images.size();
  for (const auto& [side, bytes] : images) {
    Put(&v, static_cast<uint32_t>(side & 0xFF), 1), Put(&v, static_cast<uint32_t>(side & 0xFF), 1);
    Put(&v, 0, 1), Put(&v, 0, 1);
    Put(&v, cursor ? static_cast<uint32_t>(hot.x) : 1, 2), Put(&v, cursor ? static_cast<uint32_t>(hot.y) : 32, 2);
    Put(&v, static_cast<uint32_t>(bytes.size()), 4), Put(&v, static_cast<uint32_t>(offset), 4);
    offset += bytes.size();
  }
  for (const auto& image : images) v.insert(v.end(), image.second.begin(), image.second.end());
  return std::string(v.begin(), v.end());
}

constexpr ULONG kRed = 0xFF0000, kWhite = 0xFFFFFF, kBlue = 0x0000FF, kAmber = 0xC08020;
constexpr COLORREF kGround = RGB(0x20, 0xC0, 0x40);

class Icons : public user_testing::Scripted {
 protected:
  void SetUp() override {
    Scripted::SetUp();
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 128, -128, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bm_ = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    old_ = SelectObject(dc_, bm_);
    Ground();
  }
  void TearDown() override {
    SelectObject(dc_, old_);
    DeleteObject(bm_);
    DeleteDC(dc_);
    Scripted::TearDown();
  }
  void Ground() {
    HBRUSH b = CreateSolidBrush(kGround);
    const RECT all{0, 0, 128, 128};
    FillRect(dc_, &all, b);
    DeleteObject(b);
  }
  HMODULE Module(const std::vector<ImageResource>& resources) {
    return user_testing::LoadResourceImage(machine_, "C/Res/icons.dll", u"C:\\Res\\icons.dll", resources);
  }
  COLORREF At(int x, int y) { return GetPixel(dc_, x, y); }
  // The size of an icon's image, from its mask.
  SIZE ImageSize(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return {0, 0};
    BITMAP bm{};
    GetObjectW(info.hbmMask, sizeof bm, &bm);
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    return {bm.bmWidth, bm.bmHeight};
  }
  winplat_testing::TempMachine machine_;
  HDC dc_ = nullptr;
  HBITMAP bm_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

COLORREF Ref(ULONG rgb) { return RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// A 32 x 32 four-bit icon in quarters: top left opaque red, top right clear (keeps the ground),
// bottom left opaque white, bottom right clear with a white image bit (inverts the ground).
std::vector<BYTE> Quarters() {
  return IconImage(
      32, 32, 4, {0, kRed, kWhite}, [](LONG x, LONG y) -> ULONG { return y < 16 ? (x < 16 ? 1 : 0) : 2; },
      [](LONG x, LONG) { return x >= 16; });
}

TEST_F(Icons, EachMaskAndImageBitActsOnTheDestinationAsTheDrawFlagsSay) {
  const auto image = Quarters();
  HMODULE mod = Module({{RT_GROUP_ICON_ID, 10, Group({{32, 4, 11, image.size()}}, false)}, {RT_ICON_ID, 11, image}});
  ASSERT_NE(mod, nullptr);
  HICON icon = LoadIconW(mod, MAKEINTRESOURCEW(10));
  ASSERT_NE(icon, nullptr);
  const COLORREF inverted = RGB(0xFF - 0x20, 0xFF - 0xC0, 0xFF - 0x40);
  const struct {
    UINT flags;
    COLORREF topLeft, topRight, bottomLeft, bottomRight;
  } cases[] = {
      {DI_NORMAL, Ref(kRed), kGround, Ref(kWhite), inverted},
      {DI_MASK, RGB(0, 0, 0), Ref(kWhite), RGB(0, 0, 0), Ref(kWhite)},
      {DI_IMAGE, Ref(kRed), RGB(0, 0, 0), Ref(kWhite), Ref(kWhite)},
  };
  for (const auto& c : cases) {
    Ground();
    ASSERT_TRUE(DrawIconEx(dc_, 40, 40, icon, 0, 0, 0, nullptr, c.flags)) << c.flags;
    EXPECT_EQ(At(40 + 4, 40 + 4), c.topLeft) << c.flags;
    EXPECT_EQ(At(40 + 20, 40 + 4), c.topRight) << c.flags;
    EXPECT_EQ(At(40 + 4, 40 + 20), c.bottomLeft) << c.flags;
    EXPECT_EQ(At(40 + 20, 40 + 20), c.bottomRight) << c.flags;
    EXPECT_EQ(At(39, 39), kGround) << c.flags;  // nothing outside the icon
    EXPECT_EQ(At(72, 72), kGround) << c.flags;
  }
  // Stretched to 64 x 64, through a clip that leaves only the left half of the DC.
  Ground();
  HRGN left = CreateRectRgn(0, 0, 64, 128);
  SelectClipRgn(dc_, left);
  ASSERT_TRUE(DrawIconEx(dc_, 10, 10, icon, 64, 64, 0, nullptr, DI_NORMAL));
  SelectClipRgn(dc_, nullptr);
  DeleteObject(left);
  EXPECT_EQ(At(10 + 30, 10 + 30), Ref(kRed));       // still the red quarter at twice the size
  EXPECT_EQ(At(10 + 30, 10 + 34), Ref(kWhite));
  EXPECT_EQ(At(10 + 60, 10 + 50), kGround);         // clipped away
  // DrawIcon draws at the system icon size, whatever the handle's own.
  Ground();
  ASSERT_TRUE(DrawIcon(dc_, 0, 0, icon));
  EXPECT_EQ(At(31, 0), kGround);
  EXPECT_EQ(At(15, 15), Ref(kRed));
  EXPECT_TRUE(DestroyIcon(icon));  // shared: it stays
  EXPECT_TRUE(DrawIcon(dc_, 0, 0, icon));
  FreeLibrary(mod);
}

TEST_F(Icons, AGroupGivesTheImageNearestTheSizeAskedTheDeepestFirst) {
  const auto small4 = Solid(16, 4, kRed), big4 = Solid(32, 4, kBlue), big32 = Solid(32, 32, kAmber & 0xFFFFFF);
  const auto group = Group({{16, 4, 1, small4.size()}, {32, 4, 2, big4.size()}, {32, 32, 3, big32.size()}}, false);
  HMODULE mod = Module({{RT_GROUP_ICON_ID, 7, group}, {RT_ICON_ID, 1, small4}, {RT_ICON_ID, 2, big4},
                        {RT_ICON_ID, 3, big32}});
  ASSERT_NE(mod, nullptr);
  const struct {
    int cx, cy;
    UINT flags;
    LONG side;
    COLORREF color;
  } cases[] = {
      {0, 0, LR_DEFAULTSIZE, 32, Ref(kAmber)},  // the system size: the 32-bit image of 32
      {16, 16, 0, 16, Ref(kRed)},
      {20, 20, 0, 16, Ref(kRed)},
      {48, 48, 0, 32, Ref(kAmber)},
  };
  for (const auto& c : cases) {
    HICON icon = static_cast<HICON>(LoadImageW(mod, MAKEINTRESOURCEW(7), IMAGE_ICON, c.cx, c.cy, c.flags));
    ASSERT_NE(icon, nullptr) << c.cx;
    EXPECT_EQ(ImageSize(icon).cx, c.side) << c.cx;
    Ground();
    ASSERT_TRUE(DrawIconEx(dc_, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(At(2, 2), c.color) << c.cx;
    // Drawn at the size asked (its own when none was asked).
    const int drawn = c.cx ? c.cx : 32;
    EXPECT_NE(At(drawn - 1, drawn - 1), kGround) << c.cx;
    EXPECT_EQ(At(drawn, drawn), kGround) << c.cx;
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_CURSOR_HANDLE));
  }
  FreeLibrary(mod);
}

TEST_F(Icons, AnImageWithAlphaIsBlendedOverTheDestination) {
  // Columns: opaque red, half-transparent white, fully transparent blue.
  const auto image = IconImage(
      32, 32, 32, {}, [](LONG x, LONG) -> ULONG { return x < 10 ? 0xFF000000u | kRed : x < 20 ? 0x80000000u | kWhite : kBlue; },
      [](LONG, LONG) { return false; });  // a mask that would hide nothing: the alpha decides
  HMODULE mod = Module({{RT_ICON_ID, 5, image}});
  ASSERT_NE(mod, nullptr);
  HICON icon = LoadIconW(mod, MAKEINTRESOURCEW(5));
  ASSERT_NE(icon, nullptr) << GetLastError();
  ASSERT_TRUE(DrawIcon(dc_, 0, 0, icon));
  EXPECT_EQ(At(5, 5), Ref(kRed));
  EXPECT_EQ(At(25, 5), kGround);
  const COLORREF half = At(15, 5);
  auto mix = [](int ground) { return (255 * 128 + ground * 127 + 127) / 255; };
  EXPECT_EQ(GetRValue(half), mix(0x20));
  EXPECT_EQ(GetGValue(half), mix(0xC0));
  EXPECT_EQ(GetBValue(half), mix(0x40));
  // The system icons are pictures of ours with alpha: a disc whose corners show the ground.
  HICON question = LoadIconW(nullptr, IDI_QUESTION);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question, LoadIconW(nullptr, IDI_QUESTION));
  Ground();
  ASSERT_TRUE(DrawIcon(dc_, 64, 64, question));
  EXPECT_EQ(At(64, 64), kGround);
  EXPECT_NE(At(64 + 16, 64 + 4), kGround);
  EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(1)), nullptr);
  FreeLibrary(mod);
}

TEST_F(Icons, CursorsKeepTheirHotSpotFromResourcesAndFiles) {
  auto image = Quarters();
  std::vector<BYTE> resource;
  Put(&resource, 5, 2), Put(&resource, 7, 2);
  resource.insert(resource.end(), image.begin(), image.end());
  HMODULE mod = Module({{RT_GROUP_CURSOR_ID, 30, Group({{32, 4, 31, resource.size()}}, true)},
                        {RT_CURSOR_ID, 31, resource}});
  ASSERT_NE(mod, nullptr);
  machine_.WriteFile("C/Res/pointer.cur", IconFile({{32, image}}, true, {9, 3}));
  const struct {
    HCURSOR cursor;
    DWORD x, y;
  } cases[] = {
      {LoadCursorW(mod, MAKEINTRESOURCEW(30)), 5, 7},
      {static_cast<HCURSOR>(LoadImageW(nullptr, u"C:\\Res\\pointer.cur", IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE)), 9, 3},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.cursor, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(static_cast<HICON>(c.cursor), &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, c.x);
    EXPECT_EQ(info.yHotspot, c.y);
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    Ground();
    ASSERT_TRUE(DrawIconEx(dc_, 0, 0, static_cast<HICON>(c.cursor), 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(At(4, 4), Ref(kRed));  // drawn at the point given, not moved by the hot spot
  }
  EXPECT_EQ(LoadCursorW(mod, MAKEINTRESOURCEW(30)), cases[0].cursor);  // shared
  EXPECT_TRUE(DestroyCursor(cases[1].cursor));
  FreeLibrary(mod);
}

TEST_F(Icons, FilesLoadIconsAndBitmapsAndSharedHandlesRepeat) {
  machine_.WriteFile("C/Res/two.ico", IconFile({{16, Solid(16, 4, kRed)}, {32, Solid(32, 4, kBlue)}}, false));
  HICON icon = static_cast<HICON>(LoadImageW(nullptr, u"C:\\Res\\two.ico", IMAGE_ICON, 16, 16, LR_LOADFROMFILE));
  ASSERT_NE(icon, nullptr);
  ASSERT_TRUE(DrawIconEx(dc_, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(At(8, 8), Ref(kRed));
  EXPECT_EQ(At(16, 16), kGround);
  HANDLE a = LoadImageW(nullptr, u"C:\\Res\\two.ico", IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_SHARED);
  EXPECT_EQ(a, LoadImageW(nullptr, u"c:\\res\\TWO.ico", IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_SHARED));
  EXPECT_NE(a, icon);
  EXPECT_EQ(ImageSize(static_cast<HICON>(a)).cx, 32);
  // A 2 x 1 24-bit bitmap file (blue, red), loaded as it is and stretched to 8 x 4.
  std::vector<BYTE> bmp = {'B', 'M'};
  Put(&bmp, 14 + 40 + 8, 4), Put(&bmp, 0, 4), Put(&bmp, 14 + 40, 4);
  Put(&bmp, 40, 4), Put(&bmp, 2, 4), Put(&bmp, 1, 4), Put(&bmp, 1, 2), Put(&bmp, 24, 2);
  for (int i = 0; i < 6; ++i) Put(&bmp, 0, 4);
  Put(&bmp, 0x000000FF, 4);  // the blue pixel (blue, green, red bytes), then the red one's blue byte
  Put(&bmp, 0x0000FF00, 4);  // the red one's green and red bytes, and the row's padding
  machine_.WriteFile("C/Res/two.bmp", std::string(bmp.begin(), bmp.end()));
  for (const SIZE want : {SIZE{0, 0}, SIZE{8, 4}}) {
    HBITMAP b = static_cast<HBITMAP>(
        LoadImageW(nullptr, u"C:\\Res\\two.bmp", IMAGE_BITMAP, want.cx, want.cy, LR_LOADFROMFILE));
    ASSERT_NE(b, nullptr) << want.cx;
    BITMAP info{};
    ASSERT_EQ(GetObjectW(b, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, want.cx ? 8 : 2);
    EXPECT_EQ(info.bmHeight, want.cy ? 4 : 1);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, b);
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(mem, info.bmWidth - 1, info.bmHeight - 1), RGB(255, 0, 0));
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(b);
  }
}

TEST_F(Icons, DamagedIconDataIsRefusedAndBadHandlesDrawNothing) {
  const auto good = Solid(32, 4, kRed);
  auto oddHeight = good;
  oddHeight[8] = 63;  // an image height that is not colour rows plus mask rows
  auto huge = good;
  huge[4] = 0, huge[5] = 0, huge[6] = 1;  // 65536 wide
  const std::vector<BYTE> shortImage(good.begin(), good.end() - 1);
  const std::vector<BYTE> png = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  const std::vector<std::vector<BYTE>> images = {shortImage, oddHeight, huge, png, {}};
  for (size_t i = 0; i < images.size(); ++i) {
    HMODULE mod = Module({{RT_GROUP_ICON_ID, 1, Group({{32, 4, 2, images[i].size()}}, false)},
                          {RT_ICON_ID, 2, images[i]}});
    ASSERT_NE(mod, nullptr);
    SetLastError(0);
    EXPECT_EQ(LoadIconW(mod, MAKEINTRESOURCEW(1)), nullptr) << i;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA)) << i;
    FreeLibrary(mod);
  }
  // A directory that promises more entries than it holds, and one pointing past its file.
  auto truncated = IconFile({{32, good}}, false);
  truncated[4] = 9;
  auto pastEnd = IconFile({{32, good}}, false);
  pastEnd[6 + 8] = static_cast<char>(0xFF);
  machine_.WriteFile("C/Res/short.ico", truncated);
  HANDLE partial = LoadImageW(nullptr, u"C:\\Res\\short.ico", IMAGE_ICON, 0, 0, LR_LOADFROMFILE);
  EXPECT_NE(partial, nullptr);  // the entries that are there
  DestroyIcon(static_cast<HICON>(partial));
  machine_.WriteFile("C/Res/past.ico", pastEnd);
  EXPECT_EQ(LoadImageW(nullptr, u"C:\\Res\\past.ico", IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  EXPECT_FALSE(DrawIcon(dc_, 0, 0, reinterpret_cast<HICON>(brush)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_CURSOR_HANDLE));
  EXPECT_FALSE(DestroyIcon(reinterpret_cast<HICON>(brush)));
  EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
  DeleteObject(brush);
  EXPECT_EQ(At(0, 0), kGround);
}

// A dialog whose template shows a module's icon in a static picture control, and a window that
// draws the system icons in its paint: saved as the image a person sees.
INT_PTR CALLBACK IconDialogProc(HWND dlg, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dlg, &ps);
    const LPCWSTR ids[] = {IDI_APPLICATION, IDI_ERROR, IDI_QUESTION, IDI_WARNING, IDI_INFORMATION};
    for (int i = 0; i < 5; ++i) DrawIcon(dc, 16 + 40 * i, 96, LoadIconW(nullptr, ids[i]));
    EndPaint(dlg, &ps);
    return TRUE;
  }
  return msg == WM_INITDIALOG;
}

TEST_F(Icons, ATemplatesIconStaticShowsTheModulesIconInTheDialogsImage) {
  // A printer drawn in 4-bit colours: grey body, white paper, a green light; clear around.
  const auto image = IconImage(
      32, 32, 4, {0, 0x606060, kWhite, 0x20C040, 0x303030},
      [](LONG x, LONG y) -> ULONG {
        if (y >= 4 && y < 14 && x >= 9 && x < 23) return 2;               // paper
        if (y >= 14 && y < 26 && x >= 3 && x < 29) return (x >= 24 && x < 27 && y >= 17 && y < 20) ? 3 : 1;
        if (y >= 26 && y < 28 && x >= 3 && x < 29) return 4;              // foot
        return 0;
      },
      [](LONG x, LONG y) {
        const bool paper = y >= 4 && y < 14 && x >= 9 && x < 23, body = y >= 14 && y < 28 && x >= 3 && x < 29;
        return !paper && !body;
      });
  // Readable labels where the machine has the DejaVu face (the checks below read no text).
  WinplatInstallFont(u"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  HMODULE mod = Module({{RT_GROUP_ICON_ID, 100, Group({{32, 4, 101, image.size()}}, false)}, {RT_ICON_ID, 101, image}});
  ASSERT_NE(mod, nullptr);
  user_testing::DialogTemplate t(user_testing::kModalStyle | WS_VISIBLE, 140, 90, u"Printer");
  t.Picture(0x82, 100, 200, SS_ICON, 8, 8, 20, 20).Item(0x82, u"", u"Ready", 201, SS_LEFT, 40, 12, 80, 10);
  HWND dlg = CreateDialogIndirectParamW(mod, t.Get(), nullptr, IconDialogProc, 0);
  ASSERT_NE(dlg, nullptr);
  HWND pic = GetDlgItem(dlg, 200);
  ASSERT_NE(SendMessageW(pic, STM_GETICON, 0, 0), 0);
  UpdateWindow(dlg);
  const char* dir = std::getenv("WINPLAT_TEST_IMAGE_DIR");  // where a person looks at it
  const std::string path = (dir ? std::string(dir) : machine_.root()) + "/issue-90-icon-dialog.png";
  ASSERT_TRUE(WinplatSaveWindowImage(dlg, path.c_str()));
  // The static's client area shows the icon: white paper at its top middle, the green light, and
  // the dialog's face where the mask is clear.
  EXPECT_EQ(WinplatGetWindowPixel(pic, 16, 6), Ref(kWhite));
  EXPECT_EQ(WinplatGetWindowPixel(pic, 25, 18), RGB(0x20, 0xC0, 0x40));
  EXPECT_EQ(WinplatGetWindowPixel(pic, 1, 1), GetSysColor(COLOR_BTNFACE));
  DestroyWindow(dlg);
  FreeLibrary(mod);
}

}  // namespace
