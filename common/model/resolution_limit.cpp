// The resolution limit of large pages: above 600 dpi a page side may not exceed a limit in
// dots, which depends on the load-share mode.
#include "model/computed_items.h"

#include "core/context_services.h"
#include "model/computed_items_private.h"
#include "model/scratch_settings.h"

namespace {
using namespace computed;

constexpr DWORD kPosterKind = 9;
constexpr DWORD kPosterBase = 32768;
constexpr DWORD kScaleFitToPaper = 2;
constexpr DWORD kScaleZoom = 1;

// Load-share modes 0-2 allow the wider page.
bool WideLoadShare(DriverContext* context) { return (Get(context, kSetLoadShare) & 0xFF) <= 2; }

bool BothAtMost(DriverContext* context, DWORD lengthId, DWORD widthId, DWORD limit) {
  return Get(context, widthId) <= limit && Get(context, lengthId) <= limit;
}

// The locked resolution's horizontal dpi. The resolution table of the model description answers
// it; a locked code it does not know leaves the resolution unlocked.
bool LockedResolution(DriverContext* context, DWORD* dpi) {
  if (!CfgIsResolutionLocked(context)) return false;
  return MdlLookupResolutionDpi(context, Get(context, kSetLockDstResolutionBoth), dpi) != 0;
}

// Whether measuring the source or output paper reaches past the settings: a custom or user-defined
// size is measured from the custom-size cache, which the measuring brings up to date.
bool MeasuresCustomPaper(DriverContext* context, const DEVMODEW* devmode) {
  return CfgIsCustomPaperCode(WORD(devmode->dmPaperSize), context) ||
         CfgIsCustomPaperCode(Get(context, kSetPaperSize), context) ||
         CfgIsCustomPaperCode(Get(context, kSetOutPaperSize), context);
}

WORD LimitCore(DriverContext* context, DWORD outputMode, DWORD atMost, bool answerOnly);

}  // namespace

DWORD MdlIsPaperSizeWithinLimit(DriverContext* context) {
  return BothAtMost(context, kSetDstPaperLengthDot, kSetDstPaperWidthDot, kLimitDots);
}
DWORD MdlIsPaperSizeWithinWideLimit(DriverContext* context) {
  return BothAtMost(context, kSetDstPaperLengthDot, kSetDstPaperWidthDot, kLimitWideDots);
}
DWORD MdlIsSourcePaperWithinWideLimit(DriverContext* context) {
  return BothAtMost(context, kSetSrcPaperLengthDot, kSetSrcPaperWidthDot, kLimitWideDots);
}

DWORD MdlIsScaledPaperWithinLimit(DriverContext* context) {
  // 64-bit products: a percentage of a page side cannot overflow here.
  LONGLONG w = LONG(Get(context, kSetSrcPaperWidthDot));
  LONGLONG l = LONG(Get(context, kSetSrcPaperLengthDot));
  const DWORD scaleType = Get(context, kSetScaleType);
  if (Get(context, kSetFuncSelectScale) != 0 && scaleType != kScaleFitToPaper) {
    const LONGLONG h = SHORT(Get(context, kSetScaleH));
    const LONGLONG v = scaleType == kScaleZoom ? h : SHORT(Get(context, kSetScaleV));
    w = w * h / 100;
    l = l * v / 100;
  } else if (Get(context, kSetFuncSelectNup) != 0 && Get(context, kSetNUPPOSTKind) == kPosterKind) {
    const DWORD n = WORD(Get(context, kSetNUPType));
    if (n > kPosterBase) {
      const LONGLONG k = n - kPosterBase;
      if (k == 1) {
        if (w < l) w *= 2;
        else l *= 2;
      } else {
        w *= k;
        l *= k;
      }
    }
  }
  return w <= LONGLONG(kLimitDots) && l <= LONGLONG(kLimitDots);
}

WORD MdlResolutionLimitCore(DriverContext* context, DWORD outputMode, DWORD atMost) {
  return LimitCore(context, outputMode, atMost, false);
}

namespace {

// With `answerOnly` the caller puts every setting back afterwards and wants only the answer. At or
// below the limit's resolution the paper sizes do not change it, and measuring a standard paper
// changes nothing but settings, so it is left out; a custom size is still measured.
WORD LimitCore(DriverContext* context, DWORD outputMode, DWORD atMost, bool answerOnly) {
  if (context == nullptr || context->settingsBlock == nullptr) return 0;
  const DEVMODEW* devmode = reinterpret_cast<const DEVMODEW*>(context->settingsBlock->bytes);
  const DWORD fieldsAtStart = devmode->dmFields;

  DWORD locked = 0;
  const bool lock = LockedResolution(context, &locked);
  DWORD previous = 0;
  if (lock) {
    const DWORD target = outputMode == 1 ? kSetDstResolutionW : kSetPrintQuality;
    previous = Get(context, target);
    CfgSetSettingValue(context, target, locked);
  }
  if (outputMode == 1) CfgSyncResolutionFromOutput(nullptr, context);
  else CfgSyncResolutionFromPrintQuality(nullptr, context);

  if (!answerOnly || Get(context, kSetPrintQuality) > kLimitResolution || MeasuresCustomPaper(context, devmode)) {
    const bool customSize = (fieldsAtStart & (DM_PAPERLENGTH | DM_PAPERWIDTH)) == (DM_PAPERLENGTH | DM_PAPERWIDTH);
    if (outputMode == 0 && customSize) CfgSetSourceGeometryFromCustomSize(nullptr, context);
    else CfgUpdateSourcePaperGeometryOriented(context);
    CfgUpdateOutputPaperGeometryOriented(context, Get(context, kSetOutPaperSize));
  }

  bool fits;
  if (Get(context, kSetPrintQuality) <= kLimitResolution) {
    fits = true;
  } else if (WideLoadShare(context)) {
    fits = Get(context, kSetOutPaperSize) == kPaperSameAsSource ? MdlIsSourcePaperWithinWideLimit(context) != 0
                                                             : MdlIsPaperSizeWithinWideLimit(context) != 0;
  } else {
    fits = MdlIsPaperSizeWithinLimit(context) != 0 && MdlIsScaledPaperWithinLimit(context) != 0;
  }
  const DWORD limit = fits ? 0 : kLimitResolution;
  if (!lock) return WORD(limit);
  if ((atMost == 1 && previous <= limit) || (atMost == 0 && previous == limit)) return 0;
  return WORD(locked < limit ? locked : limit);
}

}  // namespace

WORD MdlCalcResolutionLimit(DriverContext* context, DWORD outputMode) {
  return MdlResolutionLimitCore(context, outputMode, 0);
}
WORD MdlCalcOutputResolutionLimit(DriverContext* context, DWORD outputMode) {
  return MdlResolutionLimitCore(context, outputMode, 1);
}

DWORD MdlCalcResolutionOverCheck(DriverContext* context) {
  if (context == nullptr) return 0;
  ScratchSettings scratch(context);
  return LimitCore(context, 1, 1, true) == 0 ? 1 : 0;
}
