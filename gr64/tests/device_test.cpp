// Creating a device for a printer: the settings it reads, GDIINFO and DEVINFO, the driver
// directory on PATH, the 32-bit print host, and its release.
#include <cstring>
#include <string>

#include "device_codes.h"
#include "device_info.h"
#include "driver_directory.h"
#include "gr_test_support.h"
#include "pdev_settings.h"
#include "winplat/ddi_host.h"
#include "winplat/host.h"

namespace {

// Checks that a device built from a printer's stored settings reports the right page, colour
// depth, font and capabilities, and that nothing is left behind when it goes. The device tests
// store settings on the printer, call GrDevice::Enable, then read the Pdev, GDIINFO and DEVINFO
// which that call filled. The order matters: settings, code page, PATH and Windows version have to
// be in place before Enable, and a device that is already enabled is not used to see a later
// change to them. The halftone, character set, text conversion and path helpers are called
// directly with values on either side of their limits.
class GrDeviceTest : public GrMachineTest {};

// The six colour-depth modes, each chosen by the printer's stored settings: raster mode (174),
// colour process (175), dmColor (15) and the 1-bit surface switch (379).
struct DepthCase {
  const char* mode;
  // Inputs: these four go into the printer's stored settings before the device is enabled.
  LONG raster, colorProcess, color, monoSwitch;
  // Expected outputs, compared one for one with the GDIINFO fields of the enabled device.
  ULONG bitsPixel, planes, numColors, numPalReg, htFormat;
};

// Full colour is reported in two shapes of 24 bits: 8 bits on 3 planes, or 24 bits on 1 plane for
// vector process 2. The two rows for process 1 monochrome differ only in the switch, and only the
// halftone format follows it: 1BPP when it is on, 24BPP when it is off.
const DepthCase kDepthCases[] = {
    {"raster monochrome", 1, 1, 1, 0, 1, 1, 2, 2, HT_FORMAT_1BPP},
    {"raster colour", 1, 2, 2, 0, 8, 3, 0xFFFFFF, 0xFFFFFF, HT_FORMAT_24BPP},
    {"vector process 1 colour", 0, 1, 2, 1, 1, 1, 8, 20, HT_FORMAT_24BPP},
    {"vector process 1 monochrome, 1-bit switch", 0, 1, 1, 1, 1, 1, 2, 2, HT_FORMAT_1BPP},
    {"vector process 1 monochrome", 0, 1, 1, 0, 1, 1, 2, 2, HT_FORMAT_24BPP},
    {"vector process 2", 0, 2, 2, 0, 24, 1, 0xFFFFFF, 0xFFFFFF, HT_FORMAT_24BPP},
    {"vector other", 0, 0, 2, 0, 8, 3, 0xFFFFFF, 0xFFFFFF, HT_FORMAT_24BPP},
};

TEST_F(GrDeviceTest, ColourDepthFollowsThePrintersSettings) {
  for (const DepthCase& c : kDepthCases) {
    SCOPED_TRACE(c.mode);
    // All five settings are written in every round, because values stored by one case stay with
    // the printer and would otherwise reach the next.
    ASSERT_TRUE(GrStorePrinterSettings(printer_, {{kSetImagePrint, c.raster},
                                                  {kSetColorProcess, c.colorProcess},
                                                  {kSetColor, c.color},
                                                  {kSetHiddenFunc30, c.monoSwitch},
                                                  {kSetHidden2Func9, 0}}));
    GrDevice device;
    ASSERT_TRUE(device.Enable(printer_));
    const GDIINFO& g = device.gdiInfo;
    EXPECT_EQ(g.cBitsPixel, c.bitsPixel);
    EXPECT_EQ(g.cPlanes, c.planes);
    EXPECT_EQ(g.ulNumColors, c.numColors);
    EXPECT_EQ(g.ulNumPalReg, c.numPalReg);
    EXPECT_EQ(g.ulHTOutputFormat, c.htFormat);
  }
}

TEST_F(GrDeviceTest, GdiInfoDescribesThePage) {
  GrDevice device;
  ASSERT_TRUE(device.Enable(printer_));
  const Pdev* p = device.pdev;
  const GDIINFO& g = device.gdiInfo;
  ASSERT_EQ(p->resolution, 600);
  EXPECT_EQ(g.ulVersion, 0x500u);
  EXPECT_EQ(g.ulTechnology, ULONG(DT_RASPRINTER));
  EXPECT_EQ(LONG(g.ulHorzRes), p->printableWidth);
  EXPECT_EQ(LONG(g.ulVertRes), p->printableLength);
  EXPECT_EQ(p->pageWidthPixels, p->printableWidth);
  // An inch is 254 tenths of a millimetre, so 600 pixels at 600 dpi give 254. The division comes
  // last and drops the remainder; dividing first would lose far more.
  EXPECT_EQ(p->printableWidthTenthMm, p->printableWidth * 254 / 600);
  // Print area other than 2: the negative size in micrometres.
  EXPECT_EQ(LONG(g.ulHorzSize), -100 * p->printableWidthTenthMm);
  // A negative size tells GDI that the unit is micrometres, and one tenth of a millimetre is 100
  // of them: a length of 254 tenths is reported as -25400.
  EXPECT_EQ(LONG(g.ulVertSize), -100 * p->printableLengthTenthMm);
  EXPECT_EQ(g.ulLogPixelsX, 600u);
  // The diagonal of a 600 by 600 square, 848.5, cut to a whole number.
  EXPECT_EQ(g.ulAspectXY, 848u);
  EXPECT_EQ(g.denStyleStep, 24);
  EXPECT_EQ(g.flTextCaps, 0x581Fu);
  EXPECT_EQ(g.ptlPhysOffset.x, p->offsetX);
  EXPECT_EQ(g.szlPhysSize.cx, p->physicalWidth);
  EXPECT_EQ(g.szlPhysSize.cy, p->physicalLength);
  EXPECT_GT(p->physicalWidth, p->printableWidth);
  // Colour values are integers with four implied decimals: 6380 means 0.638 and 10000 means 1.
  EXPECT_EQ(g.ciDevice.Red.x, 6380);
  EXPECT_EQ(g.ciDevice.MagentaInYellowDye, 10000);
  EXPECT_EQ(g.ulPrimaryOrder, ULONG(PRIMARY_ORDER_CBA));
  EXPECT_EQ(g.ulHTPatternSize, ULONG(HT_PATSIZE_8x8_M));
  EXPECT_EQ(g.flHTFlags, ULONG(HT_FLAG_HAS_BLACK_DYE));

  // Print area 2: millimetres.
  ASSERT_TRUE(GrStorePrinterSettings(printer_, {{kSetExtPrintArea, 2}}));
  // A second device is needed, since the first one was filled before the print area changed.
  GrDevice area;
  ASSERT_TRUE(area.Enable(printer_));
  // Here the size is positive and in whole millimetres, so 2079 tenths would be reported as 207.
  EXPECT_EQ(LONG(area.gdiInfo.ulHorzSize), area.pdev->printableWidthTenthMm / 10);
}

// A stored print quality of 0 must not reach the page arithmetic as a resolution. The fallback to
// 600 has to happen before GDIINFO is filled, which shows in the pixel density and in pattern 7,
// the one that belongs to 600 dpi.
TEST_F(GrDeviceTest, ResolutionZeroMeansSixHundred) {
  ASSERT_TRUE(GrStorePrinterSettings(printer_, {{kSetPrintQuality, 0}}));
  GrDevice device;
  ASSERT_TRUE(device.Enable(printer_));
  EXPECT_EQ(device.pdev->resolution, 600);
  EXPECT_EQ(device.gdiInfo.ulLogPixelsY, 600u);
  EXPECT_EQ(device.gdiInfo.ulHTPatternSize, 7u);
}

TEST(GrHalftone, PatternSizeAndDitherCellByResolution) {
  // Limits are probed at the value and one below it: 2400 gives pattern 15 and 2399 gives 13, 1200
  // gives 11 and 1199 gives 9, 400 gives 7 and 399 gives 5, 180 gives 5 and 179 gives 3. In these
  // rows the dither cell is the pattern number plus one.
  const struct {
    ULONG resolution, pattern;
    USHORT cell;
  } cases[] = {{2400, 15, 16}, {2399, 13, 14}, {1800, 13, 14}, {1200, 11, 12}, {1199, 9, 10}, {900, 9, 10},
               {600, 7, 8},    {400, 7, 8},    {399, 5, 6},    {180, 5, 6},    {179, 3, 4},   {150, 3, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.resolution);
    EXPECT_EQ(GrHalftonePatternSize(c.resolution), c.pattern);
    EXPECT_EQ(GrDitherCellSize(c.pattern), c.cell);
  }
  // Pattern 0 gives a cell of 2, not 1, so adding one to the pattern number is not the whole rule.
  EXPECT_EQ(GrDitherCellSize(0), 2);
}

// Both switches are stored as on, and raw mode has to win: rasterMode ends as 0 although image
// printing was asked for. The capabilities must follow the corrected mode, not the stored setting.
TEST_F(GrDeviceTest, RawModeTurnsRasterModeOff) {
  ASSERT_TRUE(GrStorePrinterSettings(printer_, {{kSetImagePrint, 1}, {kSetSammelo, 1}}));
  GrDevice device;
  ASSERT_TRUE(device.Enable(printer_));
  EXPECT_EQ(device.pdev->rawMode, 1);
  EXPECT_EQ(device.pdev->rasterMode, 0);
  EXPECT_EQ(device.devInfo.flGraphicsCaps & 0x1F, 0x1Fu);  // vector capabilities
}

// DEVINFO capabilities over the device's modes, built from the device's own fields.
TEST_F(GrDeviceTest, DevInfoCapabilities) {
  // One device serves all cases. Its fields are overwritten and GrFillDevInfo is run again, which
  // reaches combinations that stored settings could not, such as EMF spooling off.
  GrDevice device;
  ASSERT_TRUE(device.Enable(printer_));
  Pdev* p = device.pdev;
  // GCAPS_DONTJOURNAL appears when EMF spooling is off or RAW is forced, and either one is enough.
  // GCAPS_ICM needs matching on, ICM type 1 and colour together: type 2 or a monochrome device
  // loses it. Only raster monochrome adds GCAPS_FORCEDITHER and takes the 1-bit dither format.
  const struct {
    const char* name;
    SHORT raster, colorProcess;
    DWORD color, emf, forceRaw, matching, icm;
    FLONG caps;
    ULONG ditherFormat;
  } cases[] = {
      {"vector, EMF", 0, 2, 2, 1, 0, 0, 0, 0x1F, BMF_24BPP},
      {"vector, EMF, RAW asked", 0, 2, 2, 1, 1, 0, 0, 0x1F | GCAPS_DONTJOURNAL, BMF_24BPP},
      {"vector, RAW spooling", 0, 2, 2, 0, 0, 0, 0, 0x1F | GCAPS_DONTJOURNAL, BMF_24BPP},
      {"vector, RAW spooling and asked", 0, 2, 2, 0, 1, 0, 0, 0x1F | GCAPS_DONTJOURNAL, BMF_24BPP},
      {"vector, ICM", 0, 2, 2, 1, 0, 1, 1, 0x1F | GCAPS_ICM, BMF_24BPP},
      {"vector, ICM type 2", 0, 2, 2, 1, 0, 1, 2, 0x1F, BMF_24BPP},
      {"vector, ICM in monochrome", 0, 1, 1, 1, 0, 1, 1, 0x1F, BMF_24BPP},
      {"raster colour", 1, 2, 2, 1, 0, 0, 0, 0x430, BMF_24BPP},
      {"raster monochrome", 1, 1, 1, 1, 0, 0, 0, 0x430 | GCAPS_FORCEDITHER, BMF_1BPP},
      {"raster monochrome, RAW", 1, 1, 1, 0, 0, 0, 0, 0x430 | GCAPS_FORCEDITHER | GCAPS_DONTJOURNAL, BMF_1BPP},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    p->rasterMode = c.raster;
    p->colorProcess = c.colorProcess;
    p->color = c.color;
    p->emfSpooling = c.emf;
    p->forceRaw = c.forceRaw;
    p->colorMatching = BYTE(c.matching);
    p->icmType = BYTE(c.icm);
    DEVINFO info{};
    // The old handle is kept because GrFillDevInfo stores a new palette in the Pdev on each call;
    // code that holds on to the earlier handle across a call would be using a replaced one.
    HPALETTE before = p->palette;
    ASSERT_EQ(GrFillDevInfo(p, sizeof(info), &info, HT_PATSIZE_8x8_M), 1u);
    EXPECT_EQ(info.flGraphicsCaps, c.caps);
    EXPECT_EQ(info.iDitherFormat, c.ditherFormat);
    // The 8x8 pattern passed in gives a dither cell of 8, reported only with the 1-bit format; the
    // 24-bit format reports 0.
    EXPECT_EQ(info.cxDither, c.ditherFormat == BMF_1BPP ? 8 : 0);
    EXPECT_EQ(info.hpalDefault, p->palette);
    EXPECT_NE(p->palette, before);  // the earlier palette was replaced
    EXPECT_EQ(info.cFonts, 0u);
  }
}

TEST_F(GrDeviceTest, CopiesOnlyWhatTheCallerHasRoomFor) {
  GrDevice device;
  ASSERT_TRUE(device.Enable(printer_));
  // Eight spare bytes and the 0xEE fill make any write past the agreed size visible.
  BYTE gdi[sizeof(GDIINFO) + 8];
  std::memset(gdi, 0xEE, sizeof(gdi));
  // With room for 12 bytes the version in the first four arrives, while byte 12, the first beyond
  // the limit, keeps its fill.
  GrFillGdiInfo(device.pdev, 12, reinterpret_cast<GDIINFO*>(gdi));
  EXPECT_EQ(reinterpret_cast<GDIINFO*>(gdi)->ulVersion, 0x500u);
  EXPECT_EQ(gdi[12], 0xEE);
  BYTE dev[sizeof(DEVINFO) + 8];
  std::memset(dev, 0xEE, sizeof(dev));
  // The opposite case: the caller claims 8 bytes more than a DEVINFO holds, and the copy must
  // still stop at the structure's own size.
  ASSERT_EQ(GrFillDevInfo(device.pdev, sizeof(DEVINFO) + 8, reinterpret_cast<DEVINFO*>(dev), 7), 1u);
  EXPECT_EQ(dev[sizeof(DEVINFO)], 0xEE);
}

// The default font exists only in vector mode with language 0 and setting 353; its character set
// is the one of the machine's ANSI code page.
TEST_F(GrDeviceTest, DefaultFont) {
  // Each row without a font breaks one of the three conditions: raster mode, a language other than
  // 0, or the switch off.
  const struct {
    const char* name;
    LONG raster, language, fontSwitch;
    const char* acp;
    bool font;
    BYTE charset;
  } cases[] = {
      {"vector, 1252", 0, 0, 1, "1252", true, 0},
      {"vector, 932", 0, 0, 1, "932", true, 128},
      {"raster", 1, 0, 1, "1252", false, 0},
      {"language 1", 0, 1, 1, "1252", false, 0},
      {"switch off", 0, 0, 0, "932", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The code page must be set before Enable, which picks the font's character set while it fills
    // DEVINFO.
    ASSERT_TRUE(WinplatSetMachineSetting("acp", c.acp));
    ASSERT_TRUE(GrStorePrinterSettings(printer_, {{kSetImagePrint, c.raster},
                                                  {kSetLanguageID, c.language},
                                                  {kSetHiddenFunc4, c.fontSwitch}}));
    GrDevice device;
    ASSERT_TRUE(device.Enable(printer_));
    const LOGFONTW& font = device.devInfo.lfDefaultFont;
    if (!c.font) {
      static const LOGFONTW kZero = {};
      // Without a default font the whole structure must be zero, the variable-pitch font included,
      // not just its face name.
      EXPECT_EQ(std::memcmp(&font, &kZero, sizeof(font)), 0);
      EXPECT_EQ(std::memcmp(&device.devInfo.lfAnsiVarFont, &kZero, sizeof(font)), 0);
      continue;
    }
    // 6300 / 72 is 87.5, cut to 87; the width below is half of that, cut to 43.
    EXPECT_EQ(font.lfHeight, 87);  // (600 * 10 + 300) / 72
    EXPECT_EQ(font.lfWidth, 43);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfOutPrecision, 1);
    EXPECT_EQ(font.lfClipPrecision, 2);
    EXPECT_EQ(font.lfPitchAndFamily, 0x11);
    EXPECT_EQ(std::u16string(font.lfFaceName), u"\u660E\u671D");
    EXPECT_EQ(font.lfCharSet, c.charset);
    // The two ANSI fonts keep character set 0 even under code page 932, where the default font
    // gets 128.
    EXPECT_EQ(device.devInfo.lfAnsiVarFont.lfCharSet, 0);
    EXPECT_EQ(device.devInfo.lfAnsiFixFont.lfHeight, 87);
    EXPECT_EQ(device.devInfo.lfAnsiFixFont.lfCharSet, 0);
  }
}

// The second argument says what the first one is, so the same number can mean different things. A
// value that is not found gives 0, in either direction; that is also the number of the ANSI
// character set.
TEST(GrCharsets, LooksUpInEitherDirection) {
  EXPECT_EQ(GrMapCharsetCodePage(128, kFromCharset), 932u);
  EXPECT_EQ(GrMapCharsetCodePage(932, kFromCodePage), 128u);
  EXPECT_EQ(GrMapCharsetCodePage(222, kFromCharset), 874u);
  EXPECT_EQ(GrMapCharsetCodePage(1250, kFromCodePage), 238u);
  EXPECT_EQ(GrMapCharsetCodePage(437, kFromCodePage), 0u);
  EXPECT_EQ(GrMapCharsetCodePage(2, kFromCharset), 0u);
}

TEST_F(GrDeviceTest, DeviceCodes) {
  const WCHAR text[] = u"A\u0080\u00E9";
  const struct {
    const char* acp;
    // Code page 932 has no é, so it becomes a question mark, while U+0080 comes out as byte 0x80
    // under both code pages.
    std::string bytes;
  } cases[] = {{"1252", "A\x80\xE9"}, {"932", "A\x80?"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.acp);
    ASSERT_TRUE(WinplatSetMachineSetting("acp", c.acp));
    char out[8] = {};
    // The source length is in bytes, not characters: three characters are passed as 6. The return
    // value is the number of bytes written, and the string is built from it without relying on a
    // terminator.
    const DWORD n = GrConvertToDeviceCodes(out, sizeof(out), text, 3 * sizeof(WCHAR), kDeviceCodeMode);
    EXPECT_EQ(std::string(out, n), c.bytes);
  }
  // A double-byte character is written whole or not at all.
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "932"));
  const WCHAR kana[] = u"\u3042B";
  char out[4] = {};
  EXPECT_EQ(GrConvertToDeviceCodes(out, 4, kana, 2 * sizeof(WCHAR), kDeviceCodeMode), 3u);
  // The literal is split because a hex escape takes every hex digit after it, and B is one.
  EXPECT_EQ(std::string(out, 3), "\x82\xA0" "B");
  // One byte cannot hold the two-byte character, and conversion stops there: the B behind it would
  // fit but is not written in its place.
  EXPECT_EQ(GrConvertToDeviceCodes(out, 1, kana, 2 * sizeof(WCHAR), kDeviceCodeMode), 0u);
}

// PATH before and after a device is created; the driver directory is appended unless PATH holds
// it already, anywhere.
TEST_F(GrDeviceTest, DriverDirectoryJoinsPath) {
  const std::u16string dir = kGrDriverDirectory;
  const std::u16string longEntry(5000, u'x');
  // PATH so long that PATH, ";" and the directory need exactly 4096 characters with the
  // terminator, and one more.
  const std::u16string fits(4096 - dir.size() - 2, u'y');
  const std::u16string oneOver(4096 - dir.size() - 1, u'z');
  const struct {
    const char* name;
    bool absent;
    std::u16string before, after;
  } cases[] = {
      {"absent", true, u"", u";" + dir},
      {"other folders", false, u"C:\\Windows", u"C:\\Windows;" + dir},
      {"inside a longer entry", false, u"C:\\A;" + dir + u"\\sub;D:\\", u"C:\\A;" + dir + u"\\sub;D:\\"},
      {"longer than the stack buffer", false, longEntry, longEntry + u";" + dir},
      {"just fits the stack buffer", false, fits, fits + u";" + dir},
      {"one over the stack buffer", false, oneOver, oneOver + u";" + dir},
      {"long and holding it", false, longEntry + u";" + dir, longEntry + u";" + dir},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SetEnvironmentVariableW(u"PATH", c.absent ? nullptr : c.before.c_str()));
    GrDevice device;
    ASSERT_TRUE(device.Enable(printer_));
    std::u16string path(8192, u'\0');
    // The returned length leaves out the terminator, so the string is cut to exactly the value;
    // 8192 characters leave room for the 5000-character entry plus the directory.
    path.resize(GetEnvironmentVariableW(u"PATH", path.data(), DWORD(path.size())));
    EXPECT_EQ(path, c.after);
  }
}

TEST_F(GrDeviceTest, DriverDirectoryWithTheOutputLibrary) {
  GrDevice device;
  ASSERT_TRUE(device.Enable(printer_));
  WCHAR buffer[MAX_PATH];
  ASSERT_EQ(GrPrepareDriverDirectory(device.pdev, printer_, buffer, MAX_PATH, TRUE), 1u);
  const std::u16string full = std::u16string(kGrDriverDirectory) + u"\\TV52C424.DLL";
  EXPECT_EQ(std::u16string(buffer), full);
  ASSERT_EQ(GrPrepareDriverDirectory(device.pdev, printer_, buffer, MAX_PATH, FALSE), 1u);
  EXPECT_EQ(std::u16string(buffer), kGrDriverDirectory);
  // No room for the file name after the directory: refused, nothing half written.
  ASSERT_EQ(GrPrepareDriverDirectory(device.pdev, printer_, buffer, DWORD(full.size()), TRUE), 0u);
  // The call before left the directory in the buffer, so an empty string proves that a refusal
  // clears it.
  EXPECT_EQ(buffer[0], 0);
  // One character more, for the terminator, is the smallest size accepted.
  ASSERT_EQ(GrPrepareDriverDirectory(device.pdev, printer_, buffer, DWORD(full.size() + 1), TRUE), 1u);
  // No driver record for the handle.
  EXPECT_EQ(GrPrepareDriverDirectory(device.pdev, nullptr, buffer, MAX_PATH, FALSE), 0u);
  EXPECT_EQ(buffer[0], 0);
}

TEST_F(GrDeviceTest, WindowsPath) {
  const std::u16string want = u"C:\\Windows\\splwow64.exe";
  WCHAR buffer[64];
  ASSERT_EQ(GrBuildWindowsPath(buffer, 64, u"splwow64.exe"), 1u);
  EXPECT_EQ(std::u16string(buffer), want);
  // The path has 23 characters, so 24 is accepted and 23 is refused because the terminator would
  // not fit.
  EXPECT_EQ(GrBuildWindowsPath(buffer, DWORD(want.size() + 1), u"splwow64.exe"), 1u);
  EXPECT_EQ(GrBuildWindowsPath(buffer, DWORD(want.size()), u"splwow64.exe"), 0u);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(GrBuildWindowsPath(buffer, 64, nullptr), 0u);
  EXPECT_EQ(GrBuildWindowsPath(nullptr, 64, u"x"), 0u);
}

// Inside the 32-bit print host on a Windows above 6.1 the device spools EMF whatever the settings
// or filters say, and keeps GDI's journal.
TEST_F(GrDeviceTest, PrintHostSpoolsEmf) {
  ASSERT_TRUE(GrStorePrinterSettings(printer_, {{kSetExtOutputEMFSpool, 0}}));
  // The image path is compared without regard to case, and the folder counts as well as the file
  // name. The rows differ in the route that leads to EMF spooling, not in the result.
  const struct {
    const char* image;
    const char* version;
    DWORD emf;
  } cases[] = {
      {"C:\\Windows\\splwow64.exe", "10.0.19045", 1},
      {"C:\\WINDOWS\\SPLWOW64.EXE", "6.2.9200", 1},
      // Elsewhere the merged settings decide, and every merge turns EMF spooling on.
      {"C:\\Windows\\splwow64.exe", "6.1.7601", 1},
      {"C:\\Windows\\System32\\splwow64.exe", "10.0.19045", 1},
      {"C:\\Windows\\System32\\spoolsv.exe", "10.0.19045", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.image) + " " + c.version);
    std::u16string image(c.image, c.image + std::strlen(c.image));
    WinplatSetProcessImagePath(image.c_str());
    ASSERT_TRUE(WinplatSetMachineSetting("os_version", c.version));
    GrDevice device;
    ASSERT_TRUE(device.Enable(printer_));
    EXPECT_EQ(device.pdev->emfSpooling, c.emf);
    EXPECT_EQ(device.pdev->forceRaw, 0u);
    EXPECT_EQ((device.devInfo.flGraphicsCaps & GCAPS_DONTJOURNAL) != 0, c.emf == 0);
  }
  WinplatSetProcessImagePath(nullptr);
}

TEST_F(GrDeviceTest, PatternSlotsOnlyUpToGdisCount) {
  HSURF patterns[HS_DDI_MAX];
  // The value 1 marks slots nobody has written, since null is what the driver itself stores.
  for (HSURF& p : patterns) p = reinterpret_cast<HSURF>(1);
  GDIINFO gdi{};
  DEVINFO dev{};
  DHPDEV d = DrvEnablePDEV(nullptr, nullptr, 3, patterns, sizeof(gdi), &gdi, sizeof(dev), &dev, nullptr,
                           const_cast<LPWSTR>(kGrPrinterName), printer_);
  ASSERT_NE(d, nullptr);
  // With a count of 3, slots 0 to 2 become null and the rest keep their mark, because GDI may have
  // given no memory beyond its count.
  for (int i = 0; i < HS_DDI_MAX; ++i) EXPECT_EQ(patterns[i], i < 3 ? nullptr : reinterpret_cast<HSURF>(1)) << i;
  DrvDisablePDEV(d);
}

TEST_F(GrDeviceTest, KeepsTheCallersDevmodeAndMergesIt) {
  // A DEVMODE of this driver, from the printer's own settings, turned to landscape.
  DriverContext* context = CfgBuildContext(printer_, nullptr, nullptr, 0, kKindStatusApi, 0, nullptr, nullptr);
  ASSERT_NE(context, nullptr);
  // The bytes are copied out before the context is destroyed, as the settings block belongs to it.
  std::vector<BYTE> bytes(context->settingsBlock->bytes, context->settingsBlock->bytes + kDevmodeSize);
  CfgDestroyContext(context, kReleaseDestroy);
  auto* dm = reinterpret_cast<DEVMODEW*>(bytes.data());
  ASSERT_EQ(dm->dmSize + dm->dmDriverExtra, kDevmodeSize);
  dm->dmOrientation = 2;
  // The field bit marks dmOrientation as set by the caller.
  dm->dmFields |= DM_ORIENTATION;
  GrDevice device;
  ASSERT_TRUE(device.Enable(printer_, dm));
  ASSERT_NE(device.pdev->devmodeCopy, nullptr);
  // The device keeps the DEVMODE byte for byte as it was given; the merge works elsewhere.
  EXPECT_EQ(std::memcmp(device.pdev->devmodeCopy, bytes.data(), kDevmodeSize), 0);
  // Landscape is 2 in a DEVMODE but 1 in the Pdev.
  EXPECT_EQ(device.pdev->orientation, 1);

  // A DEVMODE whose sizes do not even cover its header is refused, and so is the device.
  dm->dmSize = 20;
  dm->dmDriverExtra = 0;
  GrDevice refused;
  EXPECT_FALSE(refused.Enable(printer_, dm));
}

TEST_F(GrDeviceTest, FailsWithoutModuleOrPrinter) {
  GrDevice device;
  EXPECT_FALSE(device.Enable(nullptr));
  // The module is cleared only for the second attempt, where the printer is valid, so each failure
  // has a single cause.
  g_CfgModule = nullptr;
  EXPECT_FALSE(device.Enable(printer_));
}

// Whatever allocation fails on the way, a device is either made whole or not at all, and
// disabling it (or failing) leaves no memory and no engine object behind.
TEST_F(GrDeviceTest, LeavesNothingAllocated) {
  GrDevice warm;  // the model description is parsed and cached once for the process
  ASSERT_TRUE(warm.Enable(printer_));
  warm.Disable();
  // Released contexts stay parked in a cache, so they are swept before the counts are taken as a
  // baseline.
  CfgSweepContextCaches(TRUE);
  const ULONGLONG blocks = WinplatGlobalBlocksLive();
  const ULONG objects = WinplatDdiLiveObjects();
  bool madeOne = false;
  ULONG failures = 0;
  // Each round makes one allocation fail, counted from the moment it is armed. Low numbers hit the
  // creation of the device; once the number exceeds the allocations made, creation succeeds.
  for (ULONGLONG failAt = 1; failAt <= 200; ++failAt) {
    SCOPED_TRACE(failAt);
    WinplatFailGlobalAllocAt(failAt);
    GrDevice device;
    const bool made = device.Enable(printer_);
    madeOne = madeOne || made;
    if (!made) ++failures;
    // Disarmed before the clean-up, so that a failure still pending cannot strike there and blur
    // the counts.
    WinplatFailGlobalAllocAt(0);
    // Called for a device that was never made as well, and before the counts are compared.
    device.Disable();
    CfgSweepContextCaches(TRUE);
    EXPECT_EQ(WinplatGlobalBlocksLive(), blocks);
    EXPECT_EQ(WinplatDdiLiveObjects(), objects);
  }
  EXPECT_TRUE(madeOne);
  // Guards the test itself: if the injected failures never struck, the loop would pass without
  // having tried a single error path.
  EXPECT_GT(failures, 5u);
}

}  // namespace
