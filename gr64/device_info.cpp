// GDIINFO and DEVINFO of the device.
#include "device_info.h"

#include <algorithm>
#include <cstring>

#include "device_codes.h"
#include "pdev.h"

namespace {

// Colour description of the device, in 1/10000 units.
const COLORINFO kDeviceColors = {
    {6380, 3350, 0},  // red
    {2345, 6075, 0},  // green
    {1410, 932, 0},   // blue
    {2000, 2450, 0},  // cyan
    {5210, 2100, 0},  // magenta
    {4750, 5100, 0},  // yellow
    {3127, 3290, 0},  // alignment white
    12500, 12500, 12500,  // red, green, blue gamma
    585, 120,             // magenta and yellow in cyan dye
    0, 0,                 // cyan and yellow in magenta dye
    0, 10000,             // cyan and magenta in yellow dye
};

constexpr ULONG kTextCaps = TC_OP_CHARACTER | TC_OP_STROKE | TC_CP_STROKE | TC_CR_90 | TC_CR_ANY | TC_UA_ABLE |
                            TC_SO_ABLE | TC_VA_ABLE;
static_assert(kTextCaps == 0x581F);

// Vector and raster mode each report one of these two sets, chosen in GrFillDevInfo; path and fill
// capabilities appear only in the vector set. The assert below stops the build if a flag edit
// changes either value.
constexpr FLONG kVectorCaps =
    GCAPS_BEZIERS | GCAPS_GEOMETRICWIDE | GCAPS_ALTERNATEFILL | GCAPS_WINDINGFILL | GCAPS_HALFTONE;
constexpr FLONG kRasterCaps = GCAPS_HALFTONE | GCAPS_COLOR_DITHER | GCAPS_MONO_DITHER;
static_assert(kVectorCaps == 0x1F && kRasterCaps == 0x430);

// "明朝": the face of the default font in vector mode.
constexpr WCHAR kDefaultFace[] = u"\u660E\u671D";

// Depth fields for GDIINFO. bitsPixel counts bits per plane, so {8, 3} describes 24 bits per
// pixel.
struct ColorDepth {
  ULONG bitsPixel;
  ULONG planes;
  ULONG numColors;
  ULONG numPalReg;
  ULONG htFormat;
};

// Raster mode is decided first, so colorProcess matters there only through the monochrome test. In
// vector mode an unlisted colorProcess falls through to 24-bit colour.
ColorDepth DepthOf(const Pdev* pdev) {
  const bool mono = GrIsMonochrome(pdev);
  if (pdev->rasterMode != 0) {
    if (mono) return {1, 1, 2, 2, HT_FORMAT_1BPP};
    return {8, 3, 0xFFFFFF, 0xFFFFFF, HT_FORMAT_24BPP};
  }
  if (pdev->colorProcess == 1) {
    // The 1bpp halftone format needs both the switch and a monochrome device. With color 2, mono
    // is false, so the 8-colour row below always carries the 24bpp format.
    const ULONG format = pdev->monoSurfaceSwitch != 0 && mono ? HT_FORMAT_1BPP : HT_FORMAT_24BPP;
    if (pdev->color == 2) return {1, 1, 8, 20, format};
    return {1, 1, 2, 2, format};
  }
  if (pdev->colorProcess == 2) return {24, 1, 0xFFFFFF, 0xFFFFFF, HT_FORMAT_24BPP};
  return {8, 3, 0xFFFFFF, 0xFFFFFF, HT_FORMAT_24BPP};
}

}  // namespace

// The tests depend on their order: the one for less than 180 comes after the one for 400, which
// leaves 180 to 399 for the final 6x6. For example, 600 gives 8x8, 300 gives 6x6 and 150 gives
// 4x4.
ULONG GrHalftonePatternSize(ULONG resolution) {
  if (resolution >= 2400) return HT_PATSIZE_16x16_M;
  if (resolution >= 1800) return HT_PATSIZE_14x14_M;
  if (resolution >= 1200) return HT_PATSIZE_12x12_M;
  if (resolution >= 900) return HT_PATSIZE_10x10_M;
  if (resolution >= 400) return HT_PATSIZE_8x8_M;
  if (resolution < 180) return HT_PATSIZE_4x4_M;
  return HT_PATSIZE_6x6_M;
}

// Takes an HT_PATSIZE_* index, not a pixel count. The plain and _M variants of a size are
// neighbouring indexes, and the halving merges them: HT_PATSIZE_6x6_M is 5, so 2 * (5 / 2 + 1) =
// 6.
USHORT GrDitherCellSize(ULONG patternSize) { return USHORT(2 * (patternSize / 2 + 1)); }

bool GrIsMonochrome(const Pdev* pdev) { return pdev->colorProcess == 1 && pdev->color == 1; }

void GrFillGdiInfo(Pdev* pdev, ULONG size, GDIINFO* gdiInfo) {
  GDIINFO info = {};
  const ULONG resolution = pdev->resolution;
  info.ulVersion = 0x500;
  info.ulTechnology = DT_RASPRINTER;
  // Whole millimetres drop the last tenth: 2054 becomes 205 here, while the other branch keeps it
  // as -205400.
  if (pdev->printArea == 2) {
    info.ulHorzSize = ULONG(pdev->printableWidthTenthMm / 10);
    info.ulVertSize = ULONG(pdev->printableLengthTenthMm / 10);
  } else {
    // Negative: micrometres rather than millimetres.
    info.ulHorzSize = ULONG(-100 * pdev->printableWidthTenthMm);
    info.ulVertSize = ULONG(-100 * pdev->printableLengthTenthMm);
  }
  info.ulHorzRes = ULONG(pdev->printableWidth);
  info.ulVertRes = ULONG(pdev->printableLength);
  // Stored even when gdiInfo is null, and always equal to the resolution fields reported above.
  pdev->pageWidthPixels = pdev->printableWidth;
  pdev->pageHeightPixels = pdev->printableLength;
  const ColorDepth depth = DepthOf(pdev);
  info.cBitsPixel = depth.bitsPixel;
  info.cPlanes = depth.planes;
  info.ulNumColors = depth.numColors;
  info.ulNumPalReg = depth.numPalReg;
  info.ulHTOutputFormat = depth.htFormat;
  info.flRaster = 0;
  info.ulLogPixelsX = resolution;
  info.ulLogPixelsY = resolution;
  info.flTextCaps = kTextCaps;
  info.ulAspectX = resolution;
  info.ulAspectY = resolution;
  // Diagonal of a square pixel grid, with 1.414 for the root of 2 in integer arithmetic: 600 gives
  // 848.
  info.ulAspectXY = resolution * 1414 / 1000;
  info.xStyleStep = 1;
  info.yStyleStep = 1;
  // One style unit is about a millimetre, as there are some 25 to the inch: 24 pixels at 600 dpi.
  info.denStyleStep = LONG(resolution / 25);
  info.ptlPhysOffset = {pdev->offsetX, pdev->offsetY};
  info.szlPhysSize = {pdev->physicalWidth, pdev->physicalLength};
  info.ciDevice = kDeviceColors;
  info.ulDevicePelsDPI = 0;
  info.ulPrimaryOrder = PRIMARY_ORDER_CBA;
  info.ulHTPatternSize = GrHalftonePatternSize(resolution);
  info.flHTFlags = HT_FLAG_HAS_BLACK_DYE;
  // A caller with a smaller structure gets just the leading fields.
  if (gdiInfo != nullptr) std::memcpy(gdiInfo, &info, std::min<SIZE_T>(size, sizeof(info)));
}

// patternSize is used only for the monochrome raster case. On failure devInfo is left unwritten.
DWORD GrFillDevInfo(Pdev* pdev, ULONG size, DEVINFO* devInfo, ULONG patternSize) {
  DEVINFO info = {};
  const bool raster = pdev->rasterMode != 0;
  const bool rasterMono = raster && GrIsMonochrome(pdev);
  info.flGraphicsCaps = raster ? kRasterCaps : kVectorCaps;
  // A journal (EMF spool file) is only wanted when the spooler plays it back to us.
  if (!(pdev->emfSpooling != 0 && pdev->forceRaw == 0)) info.flGraphicsCaps |= GCAPS_DONTJOURNAL;
  if (pdev->color == 2 && pdev->colorMatching == 1 && pdev->icmType == 1) info.flGraphicsCaps |= GCAPS_ICM;
  if (rasterMono) info.flGraphicsCaps |= GCAPS_FORCEDITHER;

  // When any of these conditions fails, the three default fonts stay zeroed.
  if (!raster && pdev->language == 0 && pdev->defaultFontSwitch != 0) {
    LOGFONTW& font = info.lfDefaultFont;
    const LONG resolution = pdev->resolution;
    // 10.5 points in pixels, computed without fractions: at 600 dpi (6000 + 300) / 72 = 87, and
    // the width becomes 43.
    font.lfHeight = (resolution * 10 + resolution / 2) / 72;
    font.lfWidth = font.lfHeight / 2;
    font.lfWeight = 400;
    font.lfOutPrecision = 1;   // OUT_STRING_PRECIS
    font.lfClipPrecision = 2;  // CLIP_STROKE_PRECIS
    font.lfPitchAndFamily = 0x11;
    std::memcpy(font.lfFaceName, kDefaultFace, sizeof(kDefaultFace));
    // Code page 932 gives character set 128; a code page missing from the table gives 0.
    font.lfCharSet = BYTE(GrMapCharsetCodePage(GrGetAnsiCodePage(), kFromCodePage));
    info.lfAnsiVarFont = font;
    info.lfAnsiVarFont.lfCharSet = 0;
    info.lfAnsiFixFont = info.lfAnsiVarFont;
  }
  info.cFonts = 0;

  // The device owns its palette, so a repeated call must delete the earlier one before the handle
  // is overwritten.
  if (pdev->palette != nullptr) {
    EngDeletePalette(pdev->palette);
    pdev->palette = nullptr;
  }
  if (rasterMono) {
    // Index 0 is black and index 1 white, which fixes the meaning of the bits in the 1bpp format.
    ULONG entries[2] = {0x000000, 0xFFFFFF};
    pdev->palette = EngCreatePalette(PAL_INDEXED, 2, entries, 0, 0, 0);
    info.iDitherFormat = BMF_1BPP;
    info.cxDither = GrDitherCellSize(patternSize);
    info.cyDither = info.cxDither;
  } else {
    // The dither cell size stays 0 on this path.
    pdev->palette = EngCreatePalette(PAL_BGR, 0, nullptr, 0, 0, 0);
    info.iDitherFormat = BMF_24BPP;
  }
  if (pdev->palette == nullptr) return 0;
  info.hpalDefault = pdev->palette;
  if (devInfo != nullptr) std::memcpy(devInfo, &info, std::min<SIZE_T>(size, sizeof(info)));
  return 1;
}
