// Derived settings: synchronised resolutions, public fields mirrored from private settings, paper
// code tests and the environment flags.
#include "core/derived_paper.h"

#include <array>
#include <utility>

#include "build_variant.h"
#include "core/devmode_validate.h"
#include "core/driver_identity.h"
#include "core/extension_modules.h"
#include "core/installed_entries.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/settings_units.h"
#include "db/setting_ids.h"
#include "model/model_services.h"

namespace {
constexpr LONG kUserMacroBase = 135;

DEVMODEW* DevmodeOf(DEVMODEW* devmode, DriverContext* context) {
  if (devmode != nullptr) return devmode;
  SettingsBlock* block = CfgGetSettingsBlock(context);
  return block != nullptr ? reinterpret_cast<DEVMODEW*>(block->bytes) : nullptr;
}

DWORD Get(DriverContext* context, DWORD id) { return DWORD(CfgGetSettingValue(context, id)); }

// Bindings along the top edge: the sheet turns over the short side.
constexpr std::array<DWORD, 3> kTopBindings = {1, 17, 20};
}  // namespace

void CfgSyncResolutionFromPrintQuality(DEVMODEW* /*devmode*/, DriverContext* context) {
  const ULONG_PTR r = CfgGetSettingValue(context, kSetPrintQuality);
  CfgSetSettingValue(context, kSetYResolution, r);
  CfgSetSettingValue(context, kSetDstResolutionW, r);
  CfgSetSettingValue(context, kSetDstResolutionH, r);
  CfgOnResolutionChanged(DWORD(r), context);
}

void CfgSyncResolutionFromOutput(DEVMODEW* /*devmode*/, DriverContext* context) {
  const ULONG_PTR r = CfgGetSettingValue(context, kSetDstResolutionW);
  CfgSetSettingValue(context, kSetDstResolutionH, r);
  CfgSetSettingValue(context, kSetPrintQuality, r);
  CfgSetSettingValue(context, kSetYResolution, r);
}

DWORD CfgGetPrintQuality(DriverContext* context) { return Get(context, kSetPrintQuality); }
DWORD CfgGetOutputResolutionX(DriverContext* context) { return Get(context, kSetDstResolutionW); }
DWORD CfgGetOutputResolutionY(DriverContext* context) { return Get(context, kSetDstResolutionH); }
void CfgSetPrintQuality(DWORD value, DriverContext* context) { CfgSetSettingValue(context, kSetPrintQuality, value); }
void CfgSetYResolution(DWORD value, DriverContext* context) { CfgSetSettingValue(context, kSetYResolution, value); }
void CfgSetOutputResolutionX(DWORD value, DriverContext* context) {
  CfgSetSettingValue(context, kSetDstResolutionW, value);
}
void CfgSetOutputResolutionY(DWORD value, DriverContext* context) {
  CfgSetSettingValue(context, kSetDstResolutionH, value);
}
DWORD CfgGetForcedResolution(DriverContext* /*context*/) { return 0; }
void CfgOnResolutionChanged(DWORD /*resolution*/, DriverContext* /*context*/) {}

void CfgUpdateDevmodeDuplex(DEVMODEW* devmode, DriverContext* context) {
  DEVMODEW* d = DevmodeOf(devmode, context);
  if (d == nullptr) return;
  if (Get(context, kSetFuncSelectDuplex) == 0) {
    d->dmDuplex = DMDUP_SIMPLEX;
    return;
  }
  // A custom function keeps a two-sided choice the caller already made.
  if (Get(context, kSetCustomFunc0) == 1 && (d->dmDuplex == DMDUP_VERTICAL || d->dmDuplex == DMDUP_HORIZONTAL))
    return;
  const DWORD binding = Get(context, kSetDuplexType);
  const bool landscape = d->dmOrientation == DMORIENT_LANDSCAPE;
  if (binding == 0) {
    d->dmDuplex = DMDUP_SIMPLEX;
    return;
  }
  bool top = false;
  for (DWORD b : kTopBindings) top = top || b == binding;
  if (top) d->dmDuplex = landscape ? DMDUP_VERTICAL : DMDUP_HORIZONTAL;
  else d->dmDuplex = landscape ? DMDUP_HORIZONTAL : DMDUP_VERTICAL;
}

void CfgUpdateDevmodeMediaType(DEVMODEW* devmode, DriverContext* context) {
  DEVMODEW* d = DevmodeOf(devmode, context);
  if (d != nullptr) d->dmMediaType = Get(context, kSetXMediaType);
}

void CfgUpdateDevmodeColor(DEVMODEW* devmode, DriverContext* context) {
  DEVMODEW* d = DevmodeOf(devmode, context);
  if (d != nullptr && Get(context, kSetMachineTypeColor) == 0) d->dmColor = DMCOLOR_MONOCHROME;
}

BOOL CfgIsCustomPaperCode(DWORD code, DriverContext* /*context*/) {
  return (code >= kPaperUserFirst && code <= kPaperUserLast) || code == kPaperCustom || code == kPaperSecondCustom;
}
BOOL CfgIsSameAsSourcePaper(DWORD code, DriverContext* /*context*/) { return code == kPaperSameAsSource; }

namespace {
LONG UserSlotOf(DriverContext* context, DWORD settingId) {
  const DWORD code = Get(context, settingId);
  if (code < kPaperUserFirst || code > kPaperUserLast) return -1;
  return LONG(code - kPaperUserFirst);
}
}  // namespace

LONG CfgGetPaperCustomSlot(DriverContext* context) { return UserSlotOf(context, kSetPaperSize); }
LONG CfgGetOutputPaperCustomSlot(DriverContext* context) { return UserSlotOf(context, kSetOutPaperSize); }

LONG CfgGetWatermarkId(DriverContext* context) {
  if (Get(context, kSetFuncSelectWaterMark) == 0) return -1;
  return LONG(Get(context, kSetWmID));
}

LONG CfgGetUserMacroNumber(DriverContext* context) {
  if (Get(context, kSetUseUserMacro) != 1) return -1;
  return LONG(CfgGetOptionValue(context, kSetUserPrintMacro)) - kUserMacroBase;
}

#define WENX_DEFINE_ENV_FLAG_SETTER(name, id, value) \
  void name(DriverContext* context) {                 \
    if (context != nullptr) CfgSetSettingValue(context, id, value); \
  }
WENX_ENV_FLAG_SETTERS(WENX_DEFINE_ENV_FLAG_SETTER)
#undef WENX_DEFINE_ENV_FLAG_SETTER

void CfgSetSourceGeometryFromCustomSize(DEVMODEW* devmode, DriverContext* context) {
  DEVMODEW* d = DevmodeOf(devmode, context);
  if (d == nullptr) return;
  const LONG r = LONG(Get(context, kSetPrintQuality));
  // The custom size's margins; none known leaves the whole sheet printable.
  PaperRect rect{};
  ContextSettingItem* paperItem = nullptr;
  CfgGetSettingValue(context, kSetPaperSize, &paperItem);
  MdlGetPrintableArea(context, &rect, nullptr, DWORD(CfgMapRawToOptionValue(context, paperItem, kPaperCustom)));
  const LONG length = CfgLengthToDots(kUnitTenthMm, d->dmPaperLength, r);
  const LONG width = CfgLengthToDots(kUnitTenthMm, d->dmPaperWidth, r);
  CfgSetSettingValue(context, kSetSrcPaperLengthDot, DWORD(length));
  CfgSetSettingValue(context, kSetSrcPaperWidthDot, DWORD(width));
  CfgSetSettingValue(context, kSetSrcPaperPrnLengthDot, DWORD(length - 2 * rect.top));
  CfgSetSettingValue(context, kSetSrcPaperPrnWidthDot, DWORD(width - 2 * rect.left));
  CfgSetSettingValue(context, kSetSrcXOffset, DWORD(rect.left));
  CfgSetSettingValue(context, kSetSrcYOffset, DWORD(rect.top));
}

namespace {
// Option code of a paper code for a setting's value map.
DWORD OptionOf(DriverContext* context, DWORD settingId, DWORD code) {
  ContextSettingItem* item = CfgFindSettingItem(context, settingId);
  return DWORD(CfgMapRawToOptionValue(context, item, code));
}

// The six geometry settings of a paper, from `first` on: physical length and width, printable
// length and width, left and top margin (dots).
void StoreGeometry(DriverContext* context, DWORD first, const PaperSize& size, const PaperRect& rect) {
  const LONG values[6] = {size.length, size.width, rect.bottom - rect.top, rect.right - rect.left, rect.left, rect.top};
  for (DWORD i = 0; i < 6; ++i) CfgSetSettingValue(context, first + i, DWORD(values[i]));
}

// Whether the setting's value map names the paper code. This only chooses the map that translates
// the code; whether the printer takes the paper is the description's answer
// (CfgIsPaperSizeAllowed).
bool ListedInMap(DriverContext* context, DWORD settingId, DWORD code) {
  ContextSettingItem* item = CfgFindSettingItem(context, settingId);
  return item != nullptr && CfgIsRawValueListed(context, item, code);
}
}  // namespace

namespace {
constexpr LONG kBaseDpi = 1200;

// Clamps a 1200-dpi side into the custom-size range of `settingId` (916 width, 917 length), compared
// in display units as the user enters them.
LONG ClampCustomSide(DriverContext* context, DWORD settingId, LONG dots) {
  LONG lo = 0, hi = 0;
  if (!CfgGetCustomSizeLimits(context, settingId, &lo, &hi)) return dots;
  const LONG shown = CfgToDisplayLength(context, 0, dots);
  if (shown < lo) return CfgFromDisplayLength(context, 0, lo);
  if (shown > hi) return CfgFromDisplayLength(context, 0, hi);
  return dots;
}

// The source geometry of a custom size: the DEVMODE's own (256) from its length and width, a
// user-defined size (384-393) and the custom print size (448) from the custom-size cache.
void CustomSourceGeometry(DWORD code, DriverContext* context, DEVMODEW* d, const PaperRect& rect, bool oriented) {
  LONG asked[2] = {CfgLengthToDots(kUnitTenthMm, d->dmPaperLength, kBaseDpi),
                   CfgLengthToDots(kUnitTenthMm, d->dmPaperWidth, kBaseDpi)};
  // A DEVMODE whose own sides are empty carries an oversize custom paper: its size is in the
  // settings that hold the custom size, as the slot takes it.
  const bool sidesEmpty = d->dmPaperLength == 0 && d->dmPaperWidth == 0 &&
                          (d->dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) == 0;
  if (code != kPaperCustom || sidesEmpty) {
    const CustomSizeSlot* slot = CfgGetUserSizeSlot(code, context, true);
    if (slot == nullptr) return;
    asked[0] = slot->length;
    asked[1] = slot->width;
  }
  // The oversize test judges the size the DEVMODE asks for: the clamped sides never exceed the
  // custom range, which lies well below the oversize limit.
  const bool oversize = asked[0] > kOversizeDots || asked[1] > kOversizeDots;
  LONG length = ClampCustomSide(context, kSetFreeSizeLength, asked[0]);
  LONG width = ClampCustomSide(context, kSetFreeSizeWidth, asked[1]);
  // The graphics library always measures a custom sheet as the landscape page lays it.
  const bool swap = (oriented || kCfgGraphicsBuild) && d->dmOrientation == DMORIENT_LANDSCAPE;
  if (swap) std::swap(length, width);
  CfgSetSettingValue(context, kSetFuncSelectFreeShortOver, oversize ? 1 : 0);
  const LONG r = LONG(Get(context, kSetDstResolutionW));
  const LONG l = CfgScaleValue(length, kBaseDpi, r), w = CfgScaleValue(width, kBaseDpi, r);
  const LONG values[6] = {l, w, l - 2 * rect.top, w - 2 * rect.left, rect.left, rect.top};
  for (DWORD i = 0; i < 6; ++i) CfgSetSettingValue(context, kSetSrcPaperLengthDot + i, DWORD(values[i]));
  // The printer interface keeps the turned sides: its landscape DEVMODE carries the length in
  // dmPaperWidth and the width in dmPaperLength.
  if (swap && !kCfgInterfaceBuild) std::swap(length, width);
  if (oversize) {
    // Too long for the DEVMODE's 16-bit fields: the size travels in the settings only.
    d->dmPaperLength = 0;
    d->dmPaperWidth = 0;
    d->dmFields &= ~DWORD(DM_PAPERLENGTH | DM_PAPERWIDTH);
    return;
  }
  // The modules get the DEVMODE and a mark they set when they stored the size themselves.
  ULONG_PTR event[2] = {reinterpret_cast<ULONG_PTR>(d), 0};
  CfgSendModuleEvent(context, kEventCustomSizeToDevmode, event);
  if (event[1] == 0) {
    d->dmPaperLength = SHORT(CfgDotsToLength(kUnitTenthMm, length, kBaseDpi));
    d->dmPaperWidth = SHORT(CfgDotsToLength(kUnitTenthMm, width, kBaseDpi));
  }
  d->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
}

DWORD SourceGeometry(DWORD code, DWORD settingId, DriverContext* context, DEVMODEW* devmode, bool oriented) {
  DEVMODEW* d = DevmodeOf(devmode, context);
  if (d == nullptr) return 0;
  PaperRect rect{};
  PaperSize size{};
  const DWORD found = MdlGetPrintableArea(context, &rect, &size, OptionOf(context, settingId, code));
  CfgSetSettingValue(context, kSetFuncSelectFreeShortOver, 0);
  if (CfgIsCustomPaperCode(code, context)) {
    CustomSourceGeometry(code, context, d, rect, oriented);
    d->dmFields |= DM_PAPERSIZE;
    return 1;
  }
  if (!CfgIsPaperSizeAllowed(code, context) || !found) return 0;
  StoreGeometry(context, kSetSrcPaperLengthDot, size, rect);
  LONG dims[2] = {};
  if (MdlGetPaperDimensions(context, dims, settingId)) {
    d->dmPaperWidth = SHORT(dims[0]);
    d->dmPaperLength = SHORT(dims[1]);
  }
  d->dmFields &= ~DWORD(DM_PAPERLENGTH | DM_PAPERWIDTH);
  d->dmFields |= DM_PAPERSIZE;
  return 1;
}
}  // namespace

DWORD CfgUpdateSourcePaperGeometry(DWORD code, DWORD settingId, DriverContext* context, DEVMODEW* devmode) {
  return SourceGeometry(code, settingId, context, devmode, false);
}
DWORD CfgUpdateSourcePaperGeometryOriented(DWORD code, DWORD settingId, DriverContext* context, DEVMODEW* devmode) {
  return SourceGeometry(code, settingId, context, devmode, true);
}

DWORD CfgUpdateOutputPaperGeometry(DWORD code, DWORD settingId, DriverContext* context, DEVMODEW* devmode) {
  DEVMODEW* d = DevmodeOf(devmode, context);
  if (d == nullptr) return 0;
  LONG dims[2] = {};
  if (MdlGetOutputPaperDimensions(context, dims)) {
    CfgSetSettingValue(context, kSetDstPaperLengthMM, DWORD(dims[1]));
    CfgSetSettingValue(context, kSetDstPaperWidthMM, DWORD(dims[0]));
  }
  if (code == kPaperSameAsSource && kCfgGraphicsBuild) {
    // The graphics library prints on the source sheet as measured; a custom source also brings
    // the size editor up to date for the page that follows.
    for (DWORD i = 0; i < 6; ++i)
      CfgSetSettingValue(context, kSetDstPaperLengthDot + i, CfgGetSettingValue(context, kSetSrcPaperLengthDot + i));
    if (CfgIsCustomPaperCode(WORD(d->dmPaperSize), context)) CfgGetUserSizeSlot(WORD(d->dmPaperSize), context, false);
    return 1;
  }
  if (code == kPaperSameAsSource) {
    if (CfgIsCustomPaperCode(WORD(d->dmPaperSize), context)) {
      for (DWORD i = 0; i < 6; ++i)
        CfgSetSettingValue(context, kSetDstPaperLengthDot + i, CfgGetSettingValue(context, kSetSrcPaperLengthDot + i));
      return 1;
    }
    code = WORD(d->dmPaperSize);
  }
  const DWORD mapId = ListedInMap(context, settingId, code) ? settingId : DWORD(kSetPaperSize);
  PaperRect rect{};
  PaperSize size{};
  const DWORD found = MdlGetPrintableArea(context, &rect, &size, OptionOf(context, mapId, code));
  if (CfgIsCustomPaperCode(code, context)) {
    // Measured as stored in the custom-size cache: no clamping, no oversize test.
    const CustomSizeSlot* slot = CfgGetUserSizeSlot(code, context, false);
    if (slot == nullptr) return 0;
    const LONG rx = LONG(Get(context, kSetDstResolutionW)), ry = LONG(Get(context, kSetDstResolutionH));
    LONG length = slot->length, width = slot->width;
    // The graphics library lays a custom output sheet as the slot says it is turned.
    if (kCfgGraphicsBuild && slot->orientation == DMORIENT_LANDSCAPE) std::swap(length, width);
    const LONG l = CfgScaleValue(length, kBaseDpi, ry), w = CfgScaleValue(width, kBaseDpi, rx);
    const LONG values[6] = {l, w, l - 2 * rect.top, w - 2 * rect.left, rect.left, rect.top};
    for (DWORD i = 0; i < 6; ++i) CfgSetSettingValue(context, kSetDstPaperLengthDot + i, DWORD(values[i]));
    return 1;
  }
  if (!CfgIsPaperSizeAllowed(code, context) || !found) return 0;
  StoreGeometry(context, kSetDstPaperLengthDot, size, rect);
  return 1;
}

void CfgUpdateSourcePaperGeometryOriented(DriverContext* context) {
  if (SettingsBlock* block = CfgGetSettingsBlock(context)) {
    DEVMODEW* d = reinterpret_cast<DEVMODEW*>(block->bytes);
    CfgUpdateSourcePaperGeometryOriented(WORD(d->dmPaperSize), kSetPaperSize, context, d);
  }
}
void CfgUpdateOutputPaperGeometryOriented(DriverContext* context, DWORD paperSize) {
  CfgUpdateOutputPaperGeometry(paperSize, kSetOutPaperSize, context, nullptr);
}

void CfgRefreshDerivedSettings(DEVMODEW* devmode, DriverContext* context, DWORD kind) {
  DEVMODEW* d = DevmodeOf(devmode, context);
  if (d == nullptr) return;
  CfgSyncResolutionFromOutput(d, context);
  CfgUpdateSourcePaperGeometry(WORD(d->dmPaperSize), kSetPaperSize, context, d);
  CfgUpdateOutputPaperGeometry(Get(context, kSetOutPaperSize), kSetOutPaperSize, context, d);
  CfgSetSettingValue(context, kSetPresentUiMode, Get(context, kSetUIModeChange) != 0 ? 1 : 0);
  // Facts not cached yet are fetched from the spooler rather than taken as absent.
  CfgSetSettingValue(context, kSetBidiSupport, CfgIsBidiEnabled(context) ? 1 : 0);
  CfgSetSettingValue(context, kSetServerClientMode, CfgIsServerPrinter(context) ? 1 : 0);
  if (kind == 1 || kind == 3 || kind == 4) CfgSetDefaultIdentificationText(context);
  CfgSetSettingValue(context, kSetUIStart, 0);
  CfgSendModuleEvent(context, kEventDerivedRefreshed, nullptr);
  CfgSetSettingValue(context, kSetExtOutputEMFSpool, 1);
}

void CfgUpdateDerivedDevmodeFields(DEVMODEW* devmode, DriverContext* context, DWORD kind) {
  CfgRefreshDerivedSettings(devmode, context, kind);
  CfgUpdateDevmodeDuplex(devmode, context);
  CfgUpdateDevmodeMediaType(devmode, context);
}
