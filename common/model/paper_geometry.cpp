// Paper geometry: printable-area selection, standard-size matching and the paper extents.
#include "model/paper_geometry.h"

#include "build_variant.h"
#include "core/context_services.h"
#include "db/setting_ids.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "model/scratch_settings.h"

#include <vector>

namespace {
bool ConditionHolds(const PrintableAreaRow& row, PrintableConditionFn holds, void* state) {
  if (row.condSymbol == 0) return true;
  return holds != nullptr && holds(state, row.condSymbol, row.condValue);
}

bool Within(LONG value, LONG base, LONG tolerance) { return value >= base && value <= base + tolerance; }
}  // namespace

DWORD MdlSelectPrintableArea(std::span<const PrintableAreaRow> rows, WORD resolution, WORD orientation,
                             PrintableConditionFn holds, void* state, PaperRect* rect, PaperSize* size) {
  for (const PrintableAreaRow& row : rows) {
    if (row.resolution != resolution || row.orientation != orientation) continue;
    if (!ConditionHolds(row, holds, state)) continue;
    if (rect != nullptr) *rect = {row.x, row.y, row.x + row.width, row.y + row.height};
    if (size != nullptr) *size = {row.paperWidth, row.paperLength};
    return 1;
  }
  // No row for this orientation: the other orientation's row, turned.
  for (const PrintableAreaRow& row : rows) {
    if (row.resolution != resolution || !ConditionHolds(row, holds, state)) continue;
    if (rect != nullptr) *rect = {row.y, row.x, row.y + row.height, row.x + row.width};
    if (size != nullptr) *size = {row.paperLength, row.paperWidth};
    return 1;
  }
  return 0;
}

namespace {
// A damaged chain must not walk forever; no paper has anywhere near this many rows or values.
constexpr DWORD kMaxChain = 4096;

const void* FindPaperValue(DriverContext* context, DWORD paperCode) {
  const DescriptionItemNode* node = MdlLookupItemNode(kSetPaperSize, context);
  if (node == nullptr) return nullptr;
  const void* entry = MdlAddress(MdlReadRecord<DescriptionItemNode>(node).values);
  for (DWORD i = 0; entry != nullptr && i < kMaxChain; ++i, entry = MdlNextValue(entry))
    if (MdlGetValueCode(entry) == WORD(paperCode)) return entry;
  return nullptr;
}

bool ItemHasOptionCode(void* state, WORD symbol, WORD value) {
  DriverContext* context = static_cast<DriverContext*>(state);
  const DescriptionItemNode* node = MdlFindItemNodeBySymbol(symbol, context);
  if (node == nullptr) return false;
  const DWORD id = MdlReadRecord<DescriptionItemNode>(node).settingId;
  return WORD(CfgGetOptionValue(context, id)) == value;
}
}  // namespace

DWORD MdlGetPrintableArea(DriverContext* context, PaperRect* rect, PaperSize* size, DWORD paperCode) {
  const void* entry = FindPaperValue(context, paperCode);
  if (entry == nullptr) return 0;
  std::vector<PrintableAreaRow> rows;
  const void* at = MdlAddress(MdlReadRecord<PageValueEntry>(entry).rows);
  for (DWORD i = 0; at != nullptr && i < kMaxChain; ++i) {
    const PageValueRow r = MdlReadRecord<PageValueRow>(at);
    rows.push_back({r.resolution, r.orientation, r.condSymbol, r.condValue, r.x, r.y, r.width, r.length,
                    r.paperWidth, r.paperLength});
    at = MdlAddress(r.next);
  }
  const WORD resolution = WORD(CfgGetOptionValue(context, kSetDstResolutionW));
  const WORD orientation = WORD(CfgGetOptionValue(context, kSetOrientation));
  return MdlSelectPrintableArea(rows, resolution, orientation, ItemHasOptionCode, context, rect, size);
}

DWORD MdlGetPaperDimensions(DriverContext* context, LONG* out, DWORD settingId) {
  const DWORD code = DWORD(CfgGetOptionValue(context, settingId != 0 ? settingId : DWORD(kSetPaperSize)));
  const void* entry = FindPaperValue(context, code);
  if (entry == nullptr) return 0;
  const PageValueEntry page = MdlReadRecord<PageValueEntry>(entry);
  const bool landscape = CfgGetSettingValue(context, kSetOrientation) == DMORIENT_LANDSCAPE;
  if (out != nullptr) {
    out[0] = landscape ? page.length : page.width;
    out[1] = landscape ? page.width : page.length;
  }
  return 1;
}

namespace {
// A paper number may be returned only when it may be the output paper (setting 46): the check
// refuses a number missing from the model's output-paper list as well as one its rule disables, so
// a paper the model offers as input but not as output is not matched.
DWORD OutputPaperAllowed(void* state, WORD paperNumber) {
  return CfgCheckSettingValue(kSetOutPaperSize, paperNumber, static_cast<DriverContext*>(state)) == 1 ? 1 : 0;
}
}  // namespace

DWORD MdlMatchStandardPaperSize(DriverContext* context, SHORT width, SHORT length, BOOL tolerance) {
  const DescriptionItemNode* node = MdlLookupItemNode(kSetPaperSize, context);
  ContextSettingItem* item = CfgFindSettingItem(context, kSetPaperSize);
  if (node == nullptr || item == nullptr) return 0;
  std::vector<StandardPaper> papers;
  const void* entry = MdlAddress(MdlReadRecord<DescriptionItemNode>(node).values);
  for (DWORD i = 0; entry != nullptr && i < kMaxChain; ++i, entry = MdlNextValue(entry)) {
    const PageValueEntry page = MdlReadRecord<PageValueEntry>(entry);
    const WORD number = WORD(CfgMapOptionToRawValue(context, item, MdlGetValueCode(entry)));
    papers.push_back({number, page.width, page.length});
  }
  return MdlMatchStandardPaperIn(papers, width, length, tolerance, OutputPaperAllowed, context);
}

bool MdlPaperMatches(const StandardPaper& paper, SHORT width, SHORT length, LONG tolerance) {
  const LONG w = width, l = length;
  return (Within(w, paper.width, tolerance) && Within(l, paper.length, tolerance)) ||
         (Within(l, paper.width, tolerance) && Within(w, paper.length, tolerance));
}

DWORD MdlMatchStandardPaperIn(std::span<const StandardPaper> papers, SHORT width, SHORT length, BOOL tolerance,
                              PaperAllowedFn allowed, void* state) {
  const LONG tol = tolerance ? kStandardSizeTolerance : 0;
  for (const StandardPaper& paper : papers) {
    if (!MdlPaperMatches(paper, width, length, tol)) continue;
    if (paper.paperNumber == kPaperCustom ||
        (paper.paperNumber >= kPaperUserFirst && paper.paperNumber <= kPaperUserLast))
      continue;
    if (allowed != nullptr && allowed(state, paper.paperNumber) == 0) continue;
    return paper.paperNumber;
  }
  return 0;
}

namespace {
// Identity limits in 0.1 mm, clamped into the custom-size range of the editor settings.
void Extent(DriverContext* context, bool maximum, LONG* width, LONG* length) {
  const DriverIdentity* identity =
      context != nullptr && context->identity != nullptr ? context->identity : CfgLibraryIdentity();
  struct Side {
    DWORD setting, minSlot, maxSlot;
    LONG* out;
  };
  const Side sides[2] = {{kSetFreeSizeWidth, kIdMinCustomWidth, kIdMaxCustomWidth, width},
                         {kSetFreeSizeLength, kIdMinCustomLength, kIdMaxCustomLength, length}};
  for (const Side& side : sides) {
    const LONG dots = LONG(identity->slots[maximum ? side.maxSlot : side.minSlot].number);
    LONG value = CfgDotsToLength(kUnitTenthMm, dots, 1200);
    LONG lo = 0, hi = 0;
    if (CfgGetCustomSizeLimits(context, side.setting, &lo, &hi)) {
      // The range is in display units; compare in 0.1 mm through its 1200-dpi counts.
      const LONG loMm = CfgDotsToLength(kUnitTenthMm, CfgFromDisplayLength(context, 0, lo), 1200);
      const LONG hiMm = CfgDotsToLength(kUnitTenthMm, CfgFromDisplayLength(context, 0, hi), 1200);
      if (value < loMm) value = loMm;
      if (value > hiMm) value = hiMm;
    }
    *side.out = value;
  }
}
}  // namespace

DWORD MdlGetPaperExtent(DriverContext* context, WORD* out, DWORD which) {
  if (which != 4 && which != 5) return 0;
  LONG width = 0, length = 0;
  Extent(context, which == 5, &width, &length);
  if (out != nullptr) {
    out[0] = WORD(width);
    out[1] = WORD(length);
  }
  return DWORD(WORD(width)) | (DWORD(WORD(length)) << 16);
}

DWORD MdlGetCustomSizeLimits(DriverContext* context, LONG* out, DWORD which) {
  LONG width = 0, length = 0;
  Extent(context, which == 1, &width, &length);
  if (out != nullptr) {
    out[0] = width;
    out[1] = length;
  }
  return 1;
}

namespace {
const DEVMODEW* DevmodeOf(DriverContext* context) {
  SettingsBlock* block = CfgGetSettingsBlock(context);
  return block != nullptr ? reinterpret_cast<const DEVMODEW*>(block->bytes) : nullptr;
}
}  // namespace

namespace {
constexpr LONG kSizeDpi = 1200;  // user sizes and the custom-size cache keep 1200-dpi dots

void PutSize(LONG* out, LONG widthDots, LONG lengthDots, bool exchange) {
  if (out == nullptr) return;
  const LONG width = CfgDotsToLength(kUnitTenthMm, widthDots, kSizeDpi);
  const LONG length = CfgDotsToLength(kUnitTenthMm, lengthDots, kSizeDpi);
  out[0] = exchange ? length : width;
  out[1] = exchange ? width : length;
}

// The cached size of a DEVMODE custom code (256, 448), captured now.
void CapturedSize(DriverContext* context, DWORD paperNumber, LONG* out, bool exchange) {
  const DWORD slot = CfgGetSlotOfCustomPaperCode(paperNumber, context);
  CfgCaptureCustomPaperToSlot(context, paperNumber, slot);
  const CustomSizeSlot* size = CfgGetCustomSizeSlot(context, slot);
  // The graphics library turns a slot's size as the slot itself is turned.
  if (kCfgGraphicsBuild) exchange = size != nullptr && size->orientation == DMORIENT_LANDSCAPE;
  PutSize(out, size != nullptr ? size->width : 0, size != nullptr ? size->length : 0, exchange);
}

// A custom code's size: a user-defined size as its section holds it (loaded into the user-size
// editor), the two DEVMODE sizes from the cache.
void CustomSize(DriverContext* context, DWORD paperNumber, LONG* out, bool exchange) {
  if (!CfgIsUserSizePaperCode(paperNumber)) {
    CapturedSize(context, paperNumber, out, exchange);
    return;
  }
  CfgLoadUserSizeByIndex(context, CfgGetSlotOfCustomPaperCode(paperNumber, context));
  if (kCfgGraphicsBuild) exchange = CfgGetSettingValue(context, kSetFreeSizeOrient) == DMORIENT_LANDSCAPE;
  PutSize(out, LONG(CfgGetOptionValue(context, kSetFreeSizeWidth)), LONG(CfgGetOptionValue(context, kSetFreeSizeLength)),
          exchange);
}
}  // namespace

DWORD MdlGetInputCustomPaperDimensions(DriverContext* context, LONG* out, DWORD paperNumber) {
  const DEVMODEW* d = DevmodeOf(context);
  const bool exchange = d != nullptr && d->dmOrientation == DMORIENT_LANDSCAPE;
  if (d != nullptr && (d->dmFields & DM_PAPERSIZE) != 0 && d->dmPaperSize != kPaperCustom) {
    CustomSize(context, paperNumber, out, exchange);
  } else if (CfgGetSettingValue(context, kSetFuncSelectFreeShortOver) == 1) {
    // An oversize custom paper does not fit the DEVMODE's fields: its size is in the settings.
    CapturedSize(context, paperNumber, out, exchange);
  } else if (out != nullptr) {
    // The DEVMODE's own custom size, already in 0.1 mm.
    out[0] = d != nullptr ? d->dmPaperWidth : 0;
    out[1] = d != nullptr ? d->dmPaperLength : 0;
  }
  return 1;
}

DWORD MdlGetOutputCustomPaperDimensions(DriverContext* context, LONG* out, DWORD paperNumber) {
  // The output paper is measured as it is stored: no exchange for landscape.
  CustomSize(context, paperNumber, out, false);
  return 1;
}

DWORD MdlGetCurrentPaperDimensions(DriverContext* context, LONG* out) {
  const DWORD paper = DWORD(CfgGetSettingValue(context, kSetPaperSize));
  if (CfgIsCustomPaperCode(paper, context)) return MdlGetInputCustomPaperDimensions(context, out, paper);
  return MdlGetPaperDimensions(context, out, kSetPaperSize);
}

DWORD MdlGetOutputPaperDimensions(DriverContext* context, LONG* out) {
  const DWORD output = DWORD(CfgGetSettingValue(context, kSetOutPaperSize));
  if (output == kPaperSameAsSource) return MdlGetCurrentPaperDimensions(context, out);
  if (CfgIsCustomPaperCode(output, context)) return MdlGetOutputCustomPaperDimensions(context, out, output);
  if (context == nullptr || context->settingsBlock == nullptr) return 0;
  // The output paper is measured as if it were the source paper; the settings are put back.
  ScratchSettings scratch(context);
  CfgSetSettingValue(context, kSetPaperSize, output);
  return MdlGetCurrentPaperDimensions(context, out);
}
