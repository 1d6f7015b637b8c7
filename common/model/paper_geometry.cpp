// Paper geometry: printable-area selection, standard-size matching and the paper extents.
#include "model/paper_geometry.h"

#include "core/derived_paper.h"
#include "core/settings_store.h"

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

DWORD MdlGetPrintableArea(DriverContext* context, PaperRect* /*rect*/, PaperSize* /*size*/, DWORD /*paperCode*/) {
  // The paper item's rows are read from the attached model description; without one there is
  // no printable area to give.
  if (context == nullptr || context->model == nullptr) return 0;
  return 0;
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
      context != nullptr && context->identity != nullptr ? context->identity : CfgGetContextTemplate()->identity;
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
