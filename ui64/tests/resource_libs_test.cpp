// The interface's resource libraries: names, loading as data, picture routing by id range, icons,
// the common-controls version and string completion.
#include "sheets/resource_libs.h"

#include <commctrl.h>

#include <string>

#include "core/settings_store.h"
#include "db/pictures.h"
#include "db/setting_ids.h"
#include "picture_fixtures.h"
#include "printer/work_paths.h"
#include "store/display_texts.h"
#include "store/paths.h"
#include "ui_test_support.h"
#include "winplat/gdi_host.h"

namespace {

using namespace picture_fixtures;

// The tests write small resource libraries to the paths the driver computes for its context, call
// the loading functions and tell from a pixel's colour which library answered. The fixture creates
// the context and reads both paths; each test then writes just the libraries it needs, so an
// absent file is a case of its own. Red marks the language library, blue the common one and green
// the icon. Loaded modules hang on the context and are released with it, while the version test
// runs without a context.
constexpr DWORD kDutch = 9;  // language code "dt"
constexpr COLORREF kLanguageRed = RGB(200, 0, 0), kCommonBlue = RGB(0, 0, 200), kIconGreen = RGB(0, 160, 0);

class UiResourceLibsTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    context_ = Create();
    ASSERT_NE(context_, nullptr);
    // The language has to be set before the paths are read, because its code becomes part of the
    // language library's file name, as in TV52C4dt.DLL.
    CfgSetSettingValue(context_, kSetLanguageID, kDutch);
    languagePath_ = StoGetResourceDllPath(context_);
    commonPath_ = PrnGetCommonResourceDllPath(context_);
  }
  void TearDown() override {
    // A test may destroy the context itself to check what that releases; it then sets the pointer
    // to null so that it is not destroyed twice here.
    if (context_ != nullptr) CfgDestroyContext(context_, kReleaseDestroy);
    UiMachineTest::TearDown();
  }
  // The language library: 6228 red, a 6229 of its own (which must never be used), icon 300 and
  // string 29. The common library: 6229, 6230, 8213 and 10000, each blue.
  void WriteLanguageLibrary() {
    // The red 6229 competes with the blue 6229 of the common library, so a lookup sent to the
    // wrong library shows up as a wrong colour and not merely as a missing picture.
    std::vector<UiresResource> r = {Bitmap(6228, Plain(kLanguageRed)), Bitmap(6229, Plain(kLanguageRed))};
    for (UiresResource& icon : BandIcon(300, kIconGreen)) r.push_back(std::move(icon));
    for (UiresResource& s : UiresStringTable({{29, u"Out"}})) r.push_back(std::move(s));
    ASSERT_EQ(UiresWriteResourceImage(languagePath_.c_str(), r), 1);
  }
  void WriteCommonLibrary() {
    ASSERT_EQ(UiresWriteResourceImage(commonPath_.c_str(), {Bitmap(6229, Plain(kCommonBlue)), Bitmap(6230, Plain(kCommonBlue, 3, 1)),
                                                            Bitmap(8213, Plain(kCommonBlue)), Bitmap(10000, Plain(kCommonBlue))}),
              1);
  }
  // The colour of a bitmap's top-left pixel; CLR_INVALID without a bitmap. Deletes the bitmap.
  static COLORREF Colour(HBITMAP bitmap) {
    // CLR_INVALID cannot be mistaken for a colour, since an RGB value has a zero high byte.
    if (bitmap == nullptr) return CLR_INVALID;
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const COLORREF c = GetPixel(memory, 0, 0);
    // The bitmap must be out of the DC before it is deleted: GDI does not delete a bitmap that is
    // still selected.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return c;
  }

  DriverContext* context_ = nullptr;
  std::u16string languagePath_, commonPath_;
};

TEST_F(UiResourceLibsTest, BothLibrariesComeFromTheDriverDirectoryByTheModelName) {
  EXPECT_EQ(languagePath_, std::u16string(kUiDriverDir) + u"TV52C4dt.DLL");
  EXPECT_EQ(commonPath_, std::u16string(kUiDriverDir) + u"TV52C4XX.DLL");
  WriteLanguageLibrary();
  WriteCommonLibrary();
  HMODULE common = ShtLoadCommonBitmapDll(context_);
  ASSERT_NE(common, nullptr);
  EXPECT_EQ(common, context_->secondLibrary);
  EXPECT_EQ(ShtLoadCommonBitmapDll(context_), common);  // kept, not loaded twice
  // Windows returns the same handle for a module loaded twice, so equal handles alone prove
  // little; the count of 1 shows that the second call took no further reference.
  EXPECT_EQ(WinplatModuleRefCount(common), 1u);
  ASSERT_NE(StoLoadResourceDll(context_), nullptr);
  // The handle is copied out because the context is gone by the time the reference counts are
  // checked.
  HMODULE language = context_->languageLibrary;
  CfgDestroyContext(context_, kReleaseDestroy);
  context_ = nullptr;
  EXPECT_EQ(WinplatModuleRefCount(common), 0u);
  EXPECT_EQ(WinplatModuleRefCount(language), 0u);
}

TEST_F(UiResourceLibsTest, PicturesComeFromTheLibraryOfTheirRange) {
  WriteLanguageLibrary();
  WriteCommonLibrary();
  struct Case {
    DWORD id;
    // 6229 is in both libraries and must come out blue, 6228 is in the language library alone, and
    // the last four ids are in neither.
    COLORREF colour;  // CLR_INVALID: no picture
  } cases[] = {{6229, kCommonBlue}, {6228, kLanguageRed}, {8213, kCommonBlue}, {10000, kCommonBlue},
               {10001, CLR_INVALID}, {6000, CLR_INVALID}, {220, CLR_INVALID}, {222, CLR_INVALID}};
  for (const Case& k : cases) EXPECT_EQ(Colour(ShtLoadBitmapById(context_, k.id)), k.colour) << k.id;

  // The raw resource: 6230 is the common library's 3 x 1 picture; 6228 the language library's.
  DWORD size = 0;
  const BYTE* raw = ShtFindBitmapResource(context_, 6230, &size);
  ASSERT_NE(raw, nullptr);
  // A bitmap resource has no file header: 40 bytes are the BITMAPINFOHEADER, and 12 hold the
  // single row of three pixels.
  EXPECT_EQ(size, 40u + 12u);
  // Offset 4 is the low byte of biWidth.
  EXPECT_EQ(raw[4], 3);
  ASSERT_NE(ShtFindBitmapResource(context_, 6228, &size), nullptr);
  EXPECT_EQ(ShtFindBitmapResource(context_, 10001, &size), nullptr);
  // The variable still held a value from the earlier lookups, so zero shows that a failed lookup
  // resets it.
  EXPECT_EQ(size, 0u);

  // By name, from the common library only.
  EXPECT_EQ(Colour(ShtLoadCommonBitmapByName(context_, u"#6229")), kCommonBlue);
  EXPECT_EQ(Colour(ShtLoadCommonBitmapByName(context_, u"#6228")), CLR_INVALID);
}

TEST_F(UiResourceLibsTest, AMissingLibraryIsTriedAgainOnTheNextCall) {
  // Both calls run before the file exists; the same calls succeed after it is written, so the
  // failure must not be remembered in the context.
  EXPECT_EQ(ShtLoadCommonBitmapDll(context_), nullptr);
  EXPECT_EQ(ShtLoadBitmapById(context_, 6229), nullptr);
  WriteCommonLibrary();
  EXPECT_NE(ShtLoadCommonBitmapDll(context_), nullptr);
  EXPECT_EQ(Colour(ShtLoadBitmapById(context_, 6229)), kCommonBlue);
}

TEST_F(UiResourceLibsTest, IconsDrawTheirOpaqueBandAtThePlaceAsked) {
  WriteLanguageLibrary();
  HDC dc = CreateCompatibleDC(nullptr);
  HDC screen = GetDC(nullptr);
  // The surface is made from the screen DC because a bitmap compatible with a fresh memory DC
  // would be monochrome.
  HBITMAP surface = CreateCompatibleBitmap(screen, 64, 64);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, surface);
  PatBlt(dc, 0, 0, 64, 64, WHITENESS);
  ShtDrawResourceIcon(context_, dc, 10, 20, 300);
  // The icon's origin is (10, 20) and its band covers rows 8 to 15, so the checked corners are
  // (10, 28) and (41, 35), where 41 = 10 + 31 is the last column of a 32-pixel icon.
  EXPECT_EQ(WinplatGetDCPixel(dc, 10, 20 + 8), kIconGreen);
  EXPECT_EQ(WinplatGetDCPixel(dc, 41, 20 + 15), kIconGreen);
  EXPECT_EQ(WinplatGetDCPixel(dc, 10, 20 + 7), RGB(255, 255, 255));  // transparent above the band
  EXPECT_EQ(WinplatGetDCPixel(dc, 9, 20 + 8), RGB(255, 255, 255));
  ShtDrawResourceIcon(context_, dc, 0, 0, 301);      // no such icon: nothing
  ShtDrawResourceIcon(context_, nullptr, 0, 0, 300);  // no DC: nothing
  // A band icon drawn at the origin would colour this pixel, so white shows that neither call
  // drew.
  EXPECT_EQ(WinplatGetDCPixel(dc, 0, 8), RGB(255, 255, 255));
  SelectObject(dc, old);
  DeleteObject(surface);
  DeleteDC(dc);

  WinplatUserReset();
  HWND window = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  const ULONG dcs = WinplatGdiLiveObjects(OBJ_DC);
  ShtDrawIconToWindow(context_, window, 300);
  ShtDrawIconToWindow(context_, nullptr, 300);
  // An equal count shows that the window's DC was released again and that the null window left
  // none behind.
  EXPECT_EQ(WinplatGdiLiveObjects(OBJ_DC), dcs);
  EXPECT_EQ(WinplatGetWindowPixel(window, 0, 8), kIconGreen);
  EXPECT_EQ(WinplatGetWindowPixel(window, 31, 15), kIconGreen);
  WinplatUserReset();
}

HRESULT CALLBACK FailingDllGetVersion(DLLVERSIONINFO*) { return HRESULT(0x80004005L); }

TEST(UiCommonControlsVersion, AnswersMajorTimesHundredPlusMinorOrZero) {
  winplat_testing::TempMachine machine;
  struct Case {
    DWORD major, minor, expected;
  } cases[] = {{6, 0, 600}, {5, 82, 582}};
  for (const Case& k : cases) {
    WinplatSetCommonControlsVersion(k.major, k.minor);
    EXPECT_EQ(ShtGetCommonControlsVersion(), k.expected);
  }
  // With a working version of 6.0 set, the zero below can come only from the failing export.
  WinplatSetCommonControlsVersion(6, 0);
  const WinplatFakeExport failing[] = {{"DllGetVersion", reinterpret_cast<FARPROC>(FailingDllGetVersion)}};
  ASSERT_TRUE(WinplatRegisterFakeModule(u"comctl32.dll", failing, 1));
  EXPECT_EQ(ShtGetCommonControlsVersion(), 0u);
  WinplatUnregisterFakeModule(u"comctl32.dll");
  // The answer returns to 600 once the fake module is gone, so the earlier zero was not cached.
  EXPECT_EQ(ShtGetCommonControlsVersion(), 600u);
}

TEST_F(UiResourceLibsTest, CompletionIsTheDecorationOfDisplayTexts) {
  struct Case {
    DWORD id;
    const char16_t* loaded;
    const char16_t* completed;
  } cases[] = {{29, u"Out", u"Out:"},      // an output tray without a name: the text ends in ":"
               {28, u"Plain", u"Plain"}};  // not in the table: unchanged
  CfgSetSettingValue(context_, 1453, 0);
  for (const Case& k : cases) {
    WCHAR buffer[64] = {};
    // copy() writes no terminator; the zeroed buffer supplies it, and the limit of 63 keeps room
    // for it.
    std::u16string(k.loaded).copy(buffer, 63);
    StoDecorateResourceString(context_, k.id, buffer, 64);
    EXPECT_EQ(std::u16string(buffer), k.completed) << k.id;
  }
}

}  // namespace
