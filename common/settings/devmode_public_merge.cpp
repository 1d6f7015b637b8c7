// The public DEVMODE fields of an incoming DEVMODE merged into the context's current one: only the
// fields its dmFields names, each validated against the model description and the built-in rules,
// a refused value replaced by the model default or the driver's own default.
#include <cstring>

#include "build_variant.h"
#include "core/context_services.h"
#include "core/derived_paper.h"
#include "core/devmode_validate.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "core/settings_units.h"
#include "db/setting_ids.h"
#include "model/model_services.h"
#include "settings/devmode_merge.h"
#include "store/user_lists.h"
#include "store/user_sizes.h"

namespace {

constexpr LONG kDotsPerInch = 1200;
// The quality set that the programming interface saves, loaded for macro 160.
constexpr DWORD kMacroApiQualitySet = 160;
constexpr DWORD kApiQualitySet = 128;
constexpr DWORD kPaperDims = DM_PAPERLENGTH | DM_PAPERWIDTH;

// The driver's own defaults; a context without its own identity copy uses the template's.
LONG Slot(DriverContext* context, DWORD slot) {
  const DriverIdentity* identity = context->identity != nullptr ? context->identity : CfgLibraryIdentity();
  return LONG(identity->slots[slot].number);
}
bool HasNode(DriverContext* context, DWORD id) { return CfgGetModelQuery()->typeWord(context, id) != 0; }
bool On(DriverContext* context, DWORD id) { return CfgGetSettingValue(context, id) != 0; }

// The description's default of a field, which is an option code, as the field's own value: through
// the setting's value map, as the default fill stores it.
LONG ModelDefaultValue(DriverContext* context, DWORD id) {
  const LONG code = CfgGetModelQuery()->defaultValue(context, id);
  return LONG(DWORD(CfgMapOptionToRawValue(context, CfgFindSettingItem(context, id), ULONG_PTR(DWORD(code)))));
}

// A valid value is kept; else the model default when the description has the field, else the
// driver's own default.
LONG ValidOrDefault(DriverContext* context, LONG value, BOOL (*valid)(LONG, DriverContext*), DWORD id, DWORD slot) {
  if (valid(value, context)) return value;
  return HasNode(context, id) ? ModelDefaultValue(context, id) : Slot(context, slot);
}

// A value inside the description's Numeric range (else the driver's range) is kept; else the
// driver's default.
LONG InRangeOrDefault(DriverContext* context, LONG value, DWORD id, DWORD minSlot, DWORD maxSlot, DWORD slot) {
  LONG minimum = Slot(context, minSlot), maximum = Slot(context, maxSlot);
  const DWORD type = CfgGetModelQuery()->typeWord(context, id) & ~DWORD(kNodeIdentityBit | kNodeTypeUnknown);
  if (type == kNodeNumeric) CfgGetModelQuery()->numericRange(context, id, &minimum, &maximum);
  return value >= minimum && value <= maximum ? value : Slot(context, slot);
}

// Event 32: a module may replace a refused resolution; the value in the record afterwards is used.
LONG OfferRefusedResolution(DriverContext* context, DEVMODEW* current, DWORD settingId, LONG value) {
  ContextSettingItem* item = CfgFindSettingItem(context, settingId);
  ULONG_PTR args[3] = {reinterpret_cast<ULONG_PTR>(current), reinterpret_cast<ULONG_PTR>(item),
                       ULONG_PTR(DWORD(value))};
  CfgSendModuleEvent(context, kEventResolutionReplacement, args);
  return LONG(DWORD(args[2]));
}

bool IsCustomSize(const DEVMODEW* dm) {
  return (dm->dmFields & kPaperDims) == kPaperDims && dm->dmPaperLength >= 1 && dm->dmPaperWidth >= 1 &&
         (dm->dmFields & DM_PAPERSIZE) == 0;
}

// Length and width of the model's paper for the code now in the current DEVMODE.
void TakeModelPaperDimensions(DriverContext* context, DEVMODEW* current) {
  LONG dims[2] = {};
  if (!MdlGetPaperDimensions(context, dims, kSetPaperSize)) return;
  current->dmPaperWidth = short(dims[0]);
  current->dmPaperLength = short(dims[1]);
}

// Cache slot of a custom paper code: the ten user sizes, then 256 and 448.
DWORD CustomSlotOf(DWORD code) {
  if (code >= kPaperUserFirst && code <= kPaperUserLast) return code - kPaperUserFirst;
  return code == kPaperCustom ? kUserSizeCount : kUserSizeCount + 1;
}

bool Landscape(const DEVMODEW* dm) { return dm->dmOrientation == DMORIENT_LANDSCAPE; }

void SwapPaperSides(DEVMODEW* dm) {
  const short length = dm->dmPaperLength;
  dm->dmPaperLength = dm->dmPaperWidth;
  dm->dmPaperWidth = length;
}

// The custom size settings (341 length, 340 width) from the target's sides.
void StoreCustomSizeSettings(DriverContext* context, const DEVMODEW* dm) {
  CfgSetSettingValue(context, kSetPaperFreeSizeLength,
                     ULONG_PTR(DWORD(CfgLengthToDots(kUnitTenthMm, dm->dmPaperLength, kDotsPerInch))));
  CfgSetSettingValue(context, kSetPaperFreeSizeWidth,
                     ULONG_PTR(DWORD(CfgLengthToDots(kUnitTenthMm, dm->dmPaperWidth, kDotsPerInch))));
}

// The graphics library receives custom sizes as the application lays out its pages: a landscape
// target holds them turned, and the custom size settings follow the turned sides.
void TurnCustomSizeForGraphics(DEVMODEW* current, DriverContext* context) {
  if (!kCfgGraphicsBuild) return;
  if (Landscape(current)) SwapPaperSides(current);
  StoreCustomSizeSettings(context, current);
}

void MergePaperCode(DEVMODEW* current, DWORD code, DriverContext* context) {
  const bool shortOver = CfgGetSettingValue(context, kSetFuncSelectFreeShortOver) == 1;
  if (CfgIsCustomPaperCode(code, context)) {
    current->dmPaperSize = short(code);
    if (shortOver) {
      current->dmFields &= ~kPaperDims;
    } else {
      StoReloadAllUserSizes(context);
      const DWORD slot = CustomSlotOf(code);
      StoCaptureCustomPaperToSlot(context, code, slot);
      if (const CustomSizeSlot* cached = StoGetCustomSizeSlot(context, slot)) {
        current->dmPaperLength = short(CfgDotsToLength(kUnitTenthMm, cached->length, kDotsPerInch));
        current->dmPaperWidth = short(CfgDotsToLength(kUnitTenthMm, cached->width, kDotsPerInch));
        TurnCustomSizeForGraphics(current, context);
      }
      current->dmFields |= kPaperDims;
    }
  } else if (CfgIsPaperSizeAllowed(code, context)) {
    current->dmPaperSize = short(code);
    current->dmFields &= ~kPaperDims;
    if (!shortOver) TakeModelPaperDimensions(context, current);
  } else {
    current->dmPaperSize = short(HasNode(context, kSetPaperSize) ? ModelDefaultValue(context, kSetPaperSize)
                                                                   : Slot(context, kIdDefPaperSize));
    current->dmFields &= ~kPaperDims;
  }
  current->dmFields |= DM_PAPERSIZE;
}

void MergePaper(DEVMODEW* current, const DEVMODEW* incoming, DWORD fields, DriverContext* context) {
  if (incoming->dmPaperSize == short(kPaperCustom)) fields = (fields | kPaperDims) & ~DWORD(DM_PAPERSIZE);
  if (CfgGetSettingValue(context, kSetFuncSelectFreeShortOver) == 1) fields = (fields | DM_PAPERSIZE) & ~kPaperDims;

  const DWORD incomingCode = DWORD(WORD(incoming->dmPaperSize));
  // The graphics library also takes an explicit size that comes with a user paper code.
  const bool userCodeWithSize = kCfgGraphicsBuild && CfgIsCustomPaperCode(incomingCode, context);
  if ((fields & kPaperDims) == kPaperDims && incoming->dmPaperLength >= 1 && incoming->dmPaperWidth >= 1 &&
      ((fields & DM_PAPERSIZE) == 0 || userCodeWithSize)) {
    current->dmPaperSize = incoming->dmPaperSize;
    if (kCfgGraphicsBuild && !CfgIsCustomPaperCode(incomingCode, context)) current->dmPaperSize = short(kPaperCustom);
    current->dmPaperLength = incoming->dmPaperLength;
    current->dmPaperWidth = incoming->dmPaperWidth;
    current->dmFields |= kPaperDims;
    if (On(context, kSetHidden2Func24)) current->dmFields |= DM_PAPERSIZE;
    else current->dmFields &= ~DWORD(DM_PAPERSIZE);
    ULONG_PTR args[1] = {reinterpret_cast<ULONG_PTR>(current)};
    CfgSendModuleEvent(context, kEventCustomSizeFromDevmode, args);
    StoreCustomSizeSettings(context, incoming);
    TurnCustomSizeForGraphics(current, context);
  } else if (fields & DM_PAPERSIZE) {
    MergePaperCode(current, incomingCode, context);
  } else if (fields & DM_ORIENTATION) {
    const bool customCode = (current->dmFields & DM_PAPERSIZE) &&
                            CfgIsCustomPaperCode(DWORD(WORD(current->dmPaperSize)), context);
    if (kCfgGraphicsBuild && IsCustomSize(current)) TurnCustomSizeForGraphics(current, context);
    else if (kCfgGraphicsBuild && customCode && Landscape(current)) SwapPaperSides(current);
    else if (!IsCustomSize(current) && (current->dmFields & DM_PAPERSIZE) && !customCode)
      TakeModelPaperDimensions(context, current);
  } else if (fields & DM_FORMNAME) {
    // An outside name is taken only up to the field's last character, always terminated.
    if (incoming->dmFormName[0] == 0) {
      std::memset(current->dmFormName, 0, sizeof(current->dmFormName));
      current->dmFields &= ~DWORD(DM_FORMNAME);
    } else if (current->dmFormName[0] != 0) {
      std::memset(current->dmFormName, 0, sizeof(current->dmFormName));
      for (DWORD i = 0; i + 1 < CCHFORMNAME && incoming->dmFormName[i] != 0; ++i)
        current->dmFormName[i] = incoming->dmFormName[i];
      current->dmFields |= DM_FORMNAME;
    } else {
      current->dmFields &= ~DWORD(DM_FORMNAME);
    }
  }
}

// Bits whose fields are taken from the incoming DEVMODE as they stand before validation.
struct RawField {
  DWORD bit;
  SIZE_T offset;
  SIZE_T size;
};
#define WENX_RAW(bit, field) {bit, offsetof(DEVMODEW, field), sizeof(DEVMODEW::field)}
constexpr RawField kRawFields[] = {
    WENX_RAW(DM_ORIENTATION, dmOrientation), WENX_RAW(DM_PAPERSIZE, dmPaperSize),
    WENX_RAW(DM_PAPERLENGTH, dmPaperLength), WENX_RAW(DM_PAPERWIDTH, dmPaperWidth),
    WENX_RAW(DM_SCALE, dmScale),             WENX_RAW(DM_COPIES, dmCopies),
    WENX_RAW(DM_DEFAULTSOURCE, dmDefaultSource), WENX_RAW(DM_PRINTQUALITY, dmPrintQuality),
    WENX_RAW(DM_COLOR, dmColor),             WENX_RAW(DM_DUPLEX, dmDuplex),
    WENX_RAW(DM_YRESOLUTION, dmYResolution), WENX_RAW(DM_TTOPTION, dmTTOption),
    WENX_RAW(DM_COLLATE, dmCollate),         WENX_RAW(DM_ICMMETHOD, dmICMMethod),
    WENX_RAW(DM_ICMINTENT, dmICMIntent),     WENX_RAW(DM_MEDIATYPE, dmMediaType),
    WENX_RAW(DM_DITHERTYPE, dmDitherType),
};
#undef WENX_RAW

// The DWORD fields validated alike: kept and announced when valid, else the driver's default.
struct DwordField {
  DWORD bit;
  DWORD DEVMODEW::*field;
  BOOL (*valid)(LONG, DriverContext*);
  DWORD slot;
};
constexpr DwordField kIcmFields[] = {
    {DM_ICMMETHOD, &DEVMODEW::dmICMMethod, CfgIsICMMethodValid, kIdDefICMMethod},
    {DM_ICMINTENT, &DEVMODEW::dmICMIntent, CfgIsICMIntentValid, kIdDefICMIntent},
    {DM_DITHERTYPE, &DEVMODEW::dmDitherType, CfgIsDitherTypeValid, kIdDefDitherType},
};

}  // namespace

void CfgMergePrintQuality(DEVMODEW* current, const DEVMODEW* incoming, DriverContext* context) {
  if (current == nullptr || incoming == nullptr || context == nullptr) return;
  const LONG requested = incoming->dmPrintQuality;
  if (requested >= DMRES_HIGH && requested <= DMRES_DRAFT) {
    current->dmPrintQuality = short(HasNode(context, kSetPrintQuality)
                                        ? CfgGetModelQuery()->defaultValue(context, kSetPrintQuality)
                                        : Slot(context, kIdDefPrintQuality));
  } else if (CfgIsPrintQualityValid(requested, context)) {
    current->dmPrintQuality = short(requested);
  } else {
    current->dmPrintQuality = short(OfferRefusedResolution(context, current, kSetDstResolutionW, requested));
  }

  // The resolution must be one the model offers: as a dpi value, or as a code of the resolution
  // table when the description lists the output resolution as a number.
  const DWORD quality = DWORD(LONG(current->dmPrintQuality));
  DWORD setting = kSetDstResolutionW;
  ULONG_PTR candidate = quality;
  const DWORD type = CfgGetModelQuery()->typeWord(context, kSetDstResolutionW) & ~DWORD(kNodeIdentityBit | kNodeTypeUnknown);
  if (type == kNodeNumeric) {
    setting = kSetDstResolutionBoth;
    ContextSettingItem* both = nullptr;
    candidate = CfgGetSettingValue(context, kSetDstResolutionBoth, &both);
    const ResolutionCode* row = MdlFindResolution(DWORD(candidate));
    if (!(CfgGetSettingValue(context, kSetUseUserMacro) == 1 && row != nullptr && row->xdpi == quality)) {
      DWORD code = MdlFindResolutionCodeByDpi(quality);
      while (code != 0 && !CfgIsValueAllowed(both, kSetDstResolutionBoth, code, context))
        code = MdlFindNextResolutionCode(quality, code);
      candidate = code != 0 ? code : quality;
    }
  }
  ContextSettingItem* item = CfgFindSettingItem(context, setting);
  if (!CfgIsValueAllowed(item, setting, candidate, context)) {
    const LONG offered = OfferRefusedResolution(context, current, setting, LONG(DWORD(candidate)));
    if (setting == kSetDstResolutionBoth) {
      if (const ResolutionCode* row = MdlFindResolution(DWORD(offered))) current->dmPrintQuality = short(row->xdpi);
    } else {
      current->dmPrintQuality = short(offered);
    }
  }

  const DWORD macro = DWORD(CfgGetSettingValue(context, kSetUserPrintMacro));
  const DWORD flags = CfgGetWorkArea(context)->mergeFlags;
  if (CfgGetSettingValue(context, kSetUseUserMacro) == 1 && (flags & kMergeUserMacro) && (flags & kMergePrompt) &&
      ((macro >= 32 && macro <= 39) || macro == kMacroApiQualitySet)) {
    const short remembered = current->dmPrintQuality;
    CfgPushDevmodeUndo(context);
    StoLoadQualitySetByIndex(context, macro == kMacroApiQualitySet ? kApiQualitySet : macro - 32);
    const short loaded = short(CfgGetSettingValue(context, kSetDstResolutionW));
    CfgPopDevmodeUndo(context, 1);
    if (loaded != remembered) current->dmPrintQuality = loaded;
  }
  if ((flags & kMergeFileLoad) == 0) {
    if (const WORD limit = MdlCalcResolutionLimit(context, 0)) current->dmPrintQuality = short(limit);
  }
  current->dmFields |= DM_PRINTQUALITY;
}

void CfgMergePublicPart(DEVMODEW* current, const DEVMODEW* incoming, DriverContext* context) {
  if (current == nullptr || incoming == nullptr || context == nullptr) return;
  const DWORD fields = incoming->dmFields;
  for (const RawField& f : kRawFields) {
    if (fields & f.bit)
      std::memcpy(reinterpret_cast<BYTE*>(current) + f.offset, reinterpret_cast<const BYTE*>(incoming) + f.offset,
                  f.size);
  }
  if (fields & DM_DEFAULTSOURCE) {
    current->dmDefaultSource = short(
        ValidOrDefault(context, current->dmDefaultSource, CfgIsDefaultSourceValid, 13, kIdDefDefaultSource));
    current->dmFields |= DM_DEFAULTSOURCE;
  }
  if (fields & DM_ORIENTATION) {
    current->dmOrientation = short(
        ValidOrDefault(context, current->dmOrientation, CfgIsOrientationValid, kSetOrientation, kIdDefOrientation));
    current->dmFields |= DM_ORIENTATION;
  }
  MergePaper(current, incoming, fields, context);
  if (fields & DM_SCALE)
    current->dmScale = short(InRangeOrDefault(context, incoming->dmScale, kSetScale, kIdMinScale, kIdMaxScale, kIdDefScale));
  current->dmFields &= ~DWORD(DM_SCALE);
  if (fields & DM_COPIES) {
    current->dmCopies =
        short(InRangeOrDefault(context, incoming->dmCopies, kSetCopies, kIdMinCopies, kIdMaxCopiesPublic, kIdDefCopies));
    current->dmFields |= DM_COPIES;
  }
  if ((fields & DM_MEDIATYPE) && !CfgIsMediaTypeValid(LONG(current->dmMediaType), context))
    current->dmMediaType = DWORD(Slot(context, kIdDefMediaType));
  if (fields & DM_PRINTQUALITY) CfgMergePrintQuality(current, incoming, context);
  current->dmYResolution = current->dmPrintQuality;
  current->dmFields |= DM_YRESOLUTION;
  if (fields & DM_DUPLEX) {
    if (!CfgIsDuplexValid(current->dmDuplex, context)) current->dmDuplex = short(Slot(context, kIdDefDuplex));
    current->dmFields |= DM_DUPLEX;
  }
  if (fields & DM_COLOR) {
    if (!CfgIsColorValid(current->dmColor, context)) current->dmColor = short(Slot(context, kIdDefColor));
    current->dmFields |= DM_COLOR;
  }
  if (fields & DM_TTOPTION) {
    if (CfgIsTTOptionValid(current->dmTTOption, context)) current->dmFields |= DM_TTOPTION;
    else current->dmTTOption = short(Slot(context, kIdDefTTOption));
  }
  // Collation needs a sort type; without one the DEVMODE never claims it.
  current->dmFields &= ~DWORD(DM_COLLATE);
  current->dmCollate = 0;
  if (CfgGetModelQuery()->isSortTypeAvailable(context)) {
    current->dmFields |= DM_COLLATE;
    const bool collate = (fields & DM_COLLATE) ? incoming->dmCollate == 1 : On(context, kSetFuncSelectSort);
    current->dmCollate = collate ? 1 : 0;
  }
  for (const DwordField& f : kIcmFields) {
    if ((fields & f.bit) == 0) continue;
    if (f.valid(LONG(current->*f.field), context)) current->dmFields |= f.bit;
    else current->*f.field = DWORD(Slot(context, f.slot));
  }
}
