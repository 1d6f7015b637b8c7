// Font hooks. The device offers no fonts of its own (DEVINFO reports none and the device-font
// list stays empty), so every face number is unknown; text always goes through DrvTextOut.
#include "hooks.h"
#include "pdev.h"

namespace {

// A kerning-pair list that holds only its terminator.
const FD_KERNINGPAIR kNoKerningPairs = {};

// Face numbers are 1-based indexes into the device-font list.
bool HoldsFace(const Pdev* pdev, ULONG face) {
  return face != 0 && pdev->deviceFonts != nullptr && face <= ULONG(pdev->deviceFontCount);
}

}  // namespace

PIFIMETRICS WINAPI DrvQueryFont(DHPDEV dhpdev, ULONG_PTR /*file*/, ULONG face, ULONG_PTR* id) {
  if (id != nullptr) *id = 0;
  Pdev* pdev = GrCheckPdev(dhpdev);
  if (pdev != nullptr && !HoldsFace(pdev, face)) SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

PVOID WINAPI DrvQueryFontTree(DHPDEV dhpdev, ULONG_PTR /*file*/, ULONG /*face*/, ULONG mode, ULONG_PTR* id) {
  if (id != nullptr) *id = 0;
  if (GrCheckPdev(dhpdev) == nullptr) return nullptr;
  switch (mode) {
    case QFT_KERNPAIRS:
      return const_cast<FD_KERNINGPAIR*>(&kNoKerningPairs);
    case QFT_GLYPHSET:
      // The list holds no face, so there is no glyph set; that is no error of the caller's.
      return nullptr;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

LONG WINAPI DrvQueryFontData(DHPDEV dhpdev, FONTOBJ* /*font*/, ULONG /*mode*/, HGLYPH /*glyph*/,
                             GLYPHDATA* /*glyphData*/, PVOID /*buffer*/, ULONG /*size*/) {
  // Whether the device fails the test or the list holds no font for the face, the answer is
  // the same error.
  GrCheckPdev(dhpdev);
  SetLastError(ERROR_INVALID_PARAMETER);
  return LONG(FD_ERROR);
}

BOOL WINAPI DrvQueryAdvanceWidths(DHPDEV dhpdev, FONTOBJ* /*font*/, ULONG mode, HGLYPH* /*glyphs*/, PVOID /*widths*/,
                                  ULONG count) {
  auto* pdev = reinterpret_cast<Pdev*>(dhpdev);
  if (!GrIsValidPdev(pdev)) return FALSE;  // no error code for a bad device here
  if (mode != QAW_GETWIDTHS && mode != QAW_GETEASYWIDTHS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (count == 0) return TRUE;
  // Widths exist only for a face of the device-font list, which holds none.
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

ULONG WINAPI DrvGetGlyphMode(DHPDEV /*dhpdev*/, FONTOBJ* /*font*/) { return FO_GLYPHBITS; }

void GrFreeDeviceFontList(Pdev* pdev) {
  if (pdev != nullptr) pdev->deviceFonts = nullptr;
}
