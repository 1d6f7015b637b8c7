// The output paper: the size the automatic choice gives, the size a job really prints on, and the
// settings that follow a paper change.
#include "core/output_paper.h"

#include "core/derived_paper.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "core/settings_units.h"
#include "db/print_methods.h"

namespace {
// Output paper values from 1024 to 1028 are choices rather than sizes: 1024 follows the source
// paper and 1025 to 1028 take the automatic size. Any other value is used as the size itself.
constexpr DWORD kOutSameAsPaper = 1024;
constexpr DWORD kOutAutoFirst = 1025;
constexpr DWORD kOutAutoLast = 1028;

// Also true for scale type 2, because there the ratio is worked out from the two papers in
// CfgUpdatePaperDependents instead of being kept as set.
bool ManualScalingOff(DriverContext* context) {
  return CfgGetSettingValue(context, kSetFuncSelectScale) == 0 || CfgGetSettingValue(context, kSetScaleType) == 2;
}
}  // namespace

BOOL CfgIsLetterRegion(DriverContext* context) {
  BOOL letter = CfgGetSettingValue(context, kSetDriverType) != 0 && CfgGetSettingValue(context, kSetLocaleID) != 0;
  if (CfgGetSettingValue(context, kSetHiddenFunc16) == 1) letter = !letter;
  return letter;
}

DWORD CfgComputeAutoOutputPaperSize(DriverContext* context) {
  // Stays 0 when no module answers the event, which gives the larger pair, A3 or tabloid; only an
  // answer of 1 gives A4 or letter.
  ULONG_PTR sizeClass = 0;
  CfgSendModuleEvent(context, kEventOutputSizeClass, 0, &sizeClass);
  const BOOL letter = CfgIsLetterRegion(context);
  if (sizeClass == 1) return letter ? DMPAPER_LETTER : DMPAPER_A4;
  return letter ? DMPAPER_TABLOID : DMPAPER_A3;
}

BOOL CfgNeedsFitToOutputPaper(DriverContext* context) {
  if ((CfgGetSettingValue(context, kSetFrontFunc) & 0x8) == 0) return FALSE;
  if (CfgGetSettingValue(context, kSetExtOutput2A4Fit) == 0) return FALSE;
  const DWORD out = DWORD(CfgGetSettingValue(context, kSetOutPaperSize));
  // Lets 1024 through as well as the automatic values; an explicitly chosen output size never asks
  // for the fit.
  if (out < kOutSameAsPaper || out > kOutAutoLast) return FALSE;
  const DWORD method = DWORD(CfgGetSettingValue(context, kSetPrnMethod));
  if (method == kPrintMethodMerge || method == kPrintMethodOverlay || !ManualScalingOff(context)) return FALSE;
  const DWORD autoSize = CfgComputeAutoOutputPaperSize(context);
  const DWORD paper = DWORD(CfgGetSettingValue(context, kSetPaperSize));
  if (autoSize == paper) return FALSE;
  // Which half of the split key list applies is chosen inside the lookup; the list is empty here.
  return CfgIsKeyInSplitKeyList(context, paper);
}

DWORD CfgGetEffectiveOutputPaperSize(DriverContext* context) {
  const DWORD out = DWORD(CfgGetSettingValue(context, kSetOutPaperSize));
  // The fit test calls only the automatic size computation and never this function, so the two
  // cannot recurse.
  if (out == kOutSameAsPaper)
    return CfgNeedsFitToOutputPaper(context) ? CfgComputeAutoOutputPaperSize(context)
                                             : DWORD(CfgGetSettingValue(context, kSetPaperSize));
  if (out >= kOutAutoFirst && out <= kOutAutoLast) return CfgComputeAutoOutputPaperSize(context);
  return out;
}

void CfgUpdatePaperDependents(DriverContext* context, DWORD kind) {
  if (context == nullptr) return;
  constexpr DWORD kUserSizeFirst = 384;
  constexpr DWORD kUserSizeLast = 393;
  if (kind == 1) {
    const DWORD out = DWORD(CfgGetSettingValue(context, kSetOutPaperSize));
    const bool automatic = out >= kOutAutoFirst && out <= kOutAutoLast;
    // Both geometry updates come before the ratio, which reads the source and output sizes in
    // dots.
    CfgUpdateSourcePaperGeometryOriented(context);
    CfgUpdateOutputPaperGeometryOriented(context, automatic ? CfgComputeAutoOutputPaperSize(context) : out);
    const bool manualFit = CfgGetSettingValue(context, kSetFuncSelectScale) == 1 &&
                           CfgGetSettingValue(context, kSetScaleType) == 2;
    // A ratio still at -1 at the end leaves both scale settings untouched, as with a fixed output
    // size and no manual fit.
    LONG ratio = -1;
    if (automatic || manualFit) {
      const LONG srcW = LONG(CfgGetOptionValue(context, kSetSrcPaperWidthDot));
      const LONG srcL = LONG(CfgGetOptionValue(context, kSetSrcPaperLengthDot));
      const LONG dstW = LONG(CfgGetOptionValue(context, kSetDstPaperWidthDot));
      const LONG dstL = LONG(CfgGetOptionValue(context, kSetDstPaperLengthDot));
      // A missing source size gives no ratio for that direction; with neither, the scale stays at
      // its default instead of becoming -1.
      const LONG byWidth = srcW != 0 ? CfgMulDiv(100, dstW, srcW) : -1;
      const LONG byLength = srcL != 0 ? CfgMulDiv(100, dstL, srcL) : -1;
      // The smaller ratio wins so that the page fits in both directions: a 2000 x 3000 source on a
      // 1000 x 1800 output gives 50 and 60, so 50 is used. A direction at -1 is passed over in
      // favour of the other.
      ratio = byWidth < 0 ? byLength : byLength < 0 ? byWidth : (byWidth < byLength ? byWidth : byLength);
      if (ratio < 0) ratio = 100;
    } else if (out == kOutSameAsPaper && ManualScalingOff(context)) {
      ratio = 100;
    }
    if (ratio >= 0) {
      // Both directions get the same ratio, which keeps the page's proportions.
      CfgSetOptionValue(context, kSetScaleH, ULONG_PTR(ratio));
      CfgSetOptionValue(context, kSetScaleV, ULONG_PTR(ratio));
    }
  } else if (kind == 3 || kind == 4) {
    const DWORD paper = DWORD(CfgGetSettingValue(context, kind == 3 ? kSetPaperSize : kSetOutPaperSize));
    // Sizes 384 to 393 map to user size indexes 0 to 9, so 386 loads index 2; other sizes load
    // nothing.
    if (paper >= kUserSizeFirst && paper <= kUserSizeLast) CfgLoadUserSizeByIndex(context, paper - kUserSizeFirst);
  }
}
