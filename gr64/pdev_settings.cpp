// Settings of a new device, read once from its settings context.
#include "pdev_settings.h"

#include "core/settings_store.h"
#include "db/print_methods.h"
#include "device_codes.h"
#include "driver_directory.h"
#include "model/paper_geometry.h"
#include "pdev.h"
#include "store/plugins.h"

namespace {

// Identity slot that holds the output library's file name.
constexpr DWORD kOutputLibrarySlot = 3;
constexpr DWORD kFrontFuncEudcBit = 0x80;
constexpr DWORD kSammeloRawBit = 0x1;
constexpr DWORD kNupPostKindNoDownscale = 9;

// Comes back at pointer width. Signed and Unsigned keep the low 32 bits, so a stored 0xFFFFFFFF
// reads as -1 through the one and as 4294967295 through the other.
ULONG_PTR Setting(Pdev* pdev, DWORD id) { return CfgGetSettingValue(pdev->context, id); }
LONG Signed(Pdev* pdev, DWORD id) { return LONG(DWORD(Setting(pdev, id))); }
DWORD Unsigned(Pdev* pdev, DWORD id) { return DWORD(Setting(pdev, id)); }

// 0 when the output would be smaller than the source, the layout shrinks pages, a scale exceeds
// 100 % or the print method forbids it; otherwise 1 unless the print method is 5.
DWORD ImageDownscaleAllowed(Pdev* pdev) {
  // One direction is enough: a source length of 4000 dots against a destination length of 5000
  // returns 0 whatever the widths are.
  if (Unsigned(pdev, kSetSrcPaperPrnLengthDot) < Unsigned(pdev, kSetDstPaperPrnLengthDot) ||
      Unsigned(pdev, kSetSrcPaperPrnWidthDot) < Unsigned(pdev, kSetDstPaperPrnWidthDot))
    return 0;
  if (Unsigned(pdev, kSetFuncSelectNup) != 0 && Unsigned(pdev, kSetNUPPOSTKind) == kNupPostKindNoDownscale)
    return 0;
  // Exactly 100 passes; 101 in either direction returns 0.
  if (Unsigned(pdev, kSetScaleH) > 100 || Unsigned(pdev, kSetScaleV) > 100) return 0;
  // printMethod must already be stored in the device here; unlike the values above, it is not read
  // from the context again.
  if (pdev->printMethod == kPrintMethodOverlay) return 0;
  return pdev->printMethod == kPrintMethodMerge ? 0 : 1;
}

// The output filters registered for the driver directory (empty when it is not known).
void ReadOutputFilters(Pdev* pdev) {
  WCHAR directory[MAX_PATH];
  // Zeroed, so that a failed directory lookup hands an empty text to StoBuildPluginList. The size
  // leaves two bytes for each UTF-16 unit and one for the terminator.
  char directoryCodes[2 * MAX_PATH + 1] = {};
  if (GrPrepareDriverDirectory(pdev, pdev->printer, directory, MAX_PATH, FALSE)) {
    // Counted with a bound, since a path that fills the array has no terminator within it. The
    // conversion below takes bytes, hence the factor sizeof(WCHAR).
    DWORD length = 0;
    while (length < MAX_PATH && directory[length] != 0) ++length;
    GrConvertToDeviceCodes(directoryCodes, sizeof(directoryCodes) - 1, directory, length * sizeof(WCHAR),
                           kDeviceCodeMode);
  }
  // The device owns this list until DrvDisablePDEV frees it.
  pdev->plugins = StoBuildPluginList(kFilterCategory, directoryCodes);
  pdev->filtersInUse = pdev->plugins != nullptr ? 1 : 0;
  pdev->forceRaw = 0;
  // One filter with ForceRAW set is enough. GrReadPdevSettings can clear the result again, so its
  // print-host check has to follow this call.
  for (DWORD i = 0; pdev->plugins != nullptr && i < pdev->plugins->count; ++i)
    if (pdev->plugins->entries[i]->ForceRAW != 0) pdev->forceRaw = 1;
}

}  // namespace

// Needs pdev->resolution to be set and not 0, because the 0.1 mm sizes are divided by it.
void GrReadPageGeometry(Pdev* pdev) {
  pdev->paperCode = Unsigned(pdev, kSetPaperSize);
  pdev->physicalWidth = Signed(pdev, kSetSrcPaperWidthDot);
  pdev->physicalLength = Signed(pdev, kSetSrcPaperLengthDot);
  LONG paper[2] = {};
  MdlGetCurrentPaperDimensions(pdev->context, paper);
  pdev->paperWidth = paper[0];
  pdev->paperLength = paper[1];
  pdev->printableWidth = Signed(pdev, kSetSrcPaperPrnWidthDot);
  pdev->printableLength = Signed(pdev, kSetSrcPaperPrnLengthDot);
  const LONG resolution = pdev->resolution;
  // An inch is 254 tenths of a millimetre: 4800 pixels at 600 dpi give 4800 * 254 / 600 = 2032.
  // The product is formed in 64 bits because it leaves the 32-bit range above about 8.4 million
  // pixels.
  pdev->printableWidthTenthMm = LONG(LONGLONG(pdev->printableWidth) * 254 / resolution);
  pdev->printableLengthTenthMm = LONG(LONGLONG(pdev->printableLength) * 254 / resolution);
  pdev->offsetX = Signed(pdev, kSetSrcXOffset);
  pdev->offsetY = Signed(pdev, kSetSrcYOffset);
}

// The order matters: resolution before the page geometry, printMethod before the downscale check,
// and the filters before the print-host override.
void GrReadPdevSettings(Pdev* pdev) {
  pdev->stateFlags = 0;
  pdev->pageCounter = 0;
  const DWORD quality = Unsigned(pdev, kSetPrintQuality);
  // A quality of 0 becomes 600, which also keeps the geometry's division away from 0.
  pdev->resolution = WORD(quality != 0 ? quality : 600);
  // Stored from zero: a setting of 1 becomes 0, and 2 becomes 1.
  pdev->orientation = SHORT(Signed(pdev, kSetOrientation) - 1);
  pdev->colorProcess = SHORT(Signed(pdev, kSetColorProcess));
  pdev->rasterMode = SHORT(Signed(pdev, kSetImagePrint));
  pdev->language = SHORT(Signed(pdev, kSetLanguageID));
  pdev->rawMode = SHORT(Unsigned(pdev, kSetSammelo) & kSammeloRawBit);
  // Raw data passes through as it is: no page can be a bitmap then.
  if (pdev->rawMode != 0) pdev->rasterMode = 0;
  pdev->machineColor = Unsigned(pdev, kSetMachineTypeColor);
  pdev->emfSpooling = Unsigned(pdev, kSetExtOutputEMFSpool);
  pdev->color = Unsigned(pdev, kSetColor);
  pdev->copies = SHORT(Signed(pdev, kSetCopies));
  pdev->colorMatching = BYTE(Unsigned(pdev, kSetColorMatching));
  pdev->icmType = BYTE(Unsigned(pdev, kSetICMType));
  pdev->printArea = SHORT(Signed(pdev, kSetExtPrintArea));
  pdev->defaultFontSwitch = Unsigned(pdev, kSetHiddenFunc4);
  pdev->noStretchBltRop = SHORT(Signed(pdev, kSetHiddenFunc5));
  pdev->drawingSuppressed = Unsigned(pdev, kSetHiddenFunc18);
  pdev->monoSurfaceSwitch = SHORT(Signed(pdev, kSetHiddenFunc30));
  pdev->pathLimitSwitch = Unsigned(pdev, kSetHidden2Func11);
  pdev->eudcSupport =
      (Unsigned(pdev, kSetHiddenFunc15) != 0 || (Unsigned(pdev, kSetFrontFunc) & kFrontFuncEudcBit) != 0) ? 1
                                                                                                              : 0;
  // Tests rasterMode after the raw-data override, so a raw job can get colour process 2 here as
  // well.
  if (pdev->rasterMode == 0 && pdev->colorProcess == 0 && Unsigned(pdev, kSetHidden2Func9) != 0)
    pdev->colorProcess = 2;
  // The support setting chooses the source: when it is not 0, only kSetQualityFuncTextBitmap
  // decides and kSetHiddenFunc26 is not read.
  if (Unsigned(pdev, kSetQualityFuncTextBitmapSupport) != 0)
    pdev->textAsGraphics = Unsigned(pdev, kSetQualityFuncTextBitmap) != 0 ? 1 : 0;
  else
    pdev->textAsGraphics = Unsigned(pdev, kSetHiddenFunc26) != 0 ? 1 : 0;
  pdev->printMethod = Unsigned(pdev, kSetPrnMethod);
  pdev->takeOver = Unsigned(pdev, kSetPrnFuncTakeOver) != 0 ? 1 : 0;

  GrReadPageGeometry(pdev);

  pdev->printMethod7 = pdev->printMethod == kPrintMethodOverlay ? 1 : 0;
  pdev->imageDownscaleAllowed = ImageDownscaleAllowed(pdev);

  ReadOutputFilters(pdev);
  const DriverIdentity* identity = pdev->context->identity;
  pdev->outputLibraryName = identity != nullptr ? identity->slots[kOutputLibrarySlot].text : nullptr;

  // Inside the 32-bit print host the spooler always plays an EMF journal back, whatever a filter
  // asks for.
  if (GrIsInsidePrintHost()) {
    // Overrides both the setting read above and the vote of the filters, so it has to stay behind
    // them.
    pdev->emfSpooling = 1;
    pdev->forceRaw = 0;
  }
  pdev->commands.pdev = pdev;
}
