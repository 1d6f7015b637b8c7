// Brush, translation and line-attribute objects.
#include <algorithm>
#include <cstring>

#include "core.h"
#include "pixel.h"

namespace wp::ddi {
namespace {

// Creates the brush, colour-translation and line-attribute objects that a display driver receives,
// and answers the driver's calls on them. Each object wraps the public structure the driver sees
// together with private state, and is registered in a shared table under the address of that
// public structure. Later calls look the address up again with the expected kind, under the table
// lock. Patterned and hatched brushes are realized lazily: the first request calls the target
// device's driver, which allocates memory through the brush, and the result is kept for later
// requests.
struct Brush : Obj {
  Brush() : Obj(Kind::Brush) {}
  BRUSHOBJ bo{};
  SURFOBJ* target = nullptr;
  HSURF pattern = nullptr;
  XLATEOBJ* xlo = nullptr;
  ULONG hatch = HS_DDI_MAX;
  std::vector<std::vector<uint64_t>> blocks;  // driver realizations, owned by the brush
  ULONG realizeCalls = 0;
};

// The public structure's pulXlate points into table, so table must not be resized after creation.
// The two palette descriptions are snapshots taken at creation.
struct Xlate : Obj {
  Xlate() : Obj(Kind::Xlate) {}
  XLATEOBJ xo{};
  std::vector<ULONG> table;
  PaletteDesc src;
  PaletteDesc dst;
};

struct LineAttrs : Obj {
  LineAttrs() : Obj(Kind::LineAttrs) {}
  LINEATTRS la{};
  std::vector<FLOAT_LONG> style;
};

// Source of the iUniq values; read and stepped only under the table lock, so two translations
// created at once do not get the same number.
ULONG g_xlateUniq = 1;

BRUSHOBJ* NewBrush(ULONG solid, FLONG flColorType, SURFOBJ* target, HSURF pattern, XLATEOBJ* pxlo, ULONG hatch) {
  auto b = std::make_unique<Brush>();
  b->bo.iSolidColor = solid;
  b->bo.flColorType = flColorType;
  b->target = target;
  b->pattern = pattern;
  b->xlo = pxlo;
  b->hatch = hatch;
  std::lock_guard<std::mutex> g(TableLock());
  // The raw pointer is taken before the move because the two arguments of Register may be
  // evaluated in either order, and b may already be empty when the address is needed.
  Brush* raw = b.get();
  return static_cast<BRUSHOBJ*>(Register(&raw->bo, std::move(b)));
}

// Needs the table lock held by the caller, since it looks the palette up and copies its fields. A
// null or unknown handle yields a default description, not an error.
PaletteDesc DescribePalette(HPALETTE h) {
  PaletteDesc d;
  Palette* p = h ? Find<Palette>(HandleTarget(h), Kind::Palette) : nullptr;
  if (!p) return d;
  d.mode = p->mode;
  d.colors = p->colors;
  std::copy(p->masks, p->masks + 3, d.masks);
  return d;
}

}  // namespace
}  // namespace wp::ddi

using namespace wp::ddi;

WINPLAT_API BRUSHOBJ* WinplatDdiNewSolidBrush(ULONG color, FLONG flColorType) {
  // The mask keeps a solid colour from ever equaling 0xFFFFFFFF, which marks a brush that needs
  // realization: an input of 0xFFFFFFFF is stored as 0x00FFFFFF.
  return NewBrush(color & 0xFFFFFF, flColorType, nullptr, nullptr, nullptr, HS_DDI_MAX);
}

WINPLAT_API BRUSHOBJ* WinplatDdiNewHatchBrush(SURFOBJ* target, ULONG iHatch, XLATEOBJ* pxlo, FLONG flColorType) {
  if (!target || iHatch >= HS_DDI_MAX) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return NewBrush(0xFFFFFFFF, flColorType, target, nullptr, pxlo, iHatch);
}

WINPLAT_API BRUSHOBJ* WinplatDdiNewPatternBrush(SURFOBJ* target, HSURF pattern, XLATEOBJ* pxlo,
                                                FLONG flColorType) {
  if (!target || !pattern) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return NewBrush(0xFFFFFFFF, flColorType, target, pattern, pxlo, HS_DDI_MAX);
}

WINPLAT_API ULONG WinplatDdiBrushRealizeCalls(BRUSHOBJ* pbo) {
  std::lock_guard<std::mutex> g(TableLock());
  Brush* b = Find<Brush>(pbo, Kind::Brush);
  return b ? b->realizeCalls : 0;
}

WINPLAT_API PVOID WINAPI BRUSHOBJ_pvAllocRbrush(BRUSHOBJ* pbo, ULONG cj) {
  std::lock_guard<std::mutex> g(TableLock());
  Brush* b = Find<Brush>(pbo, Kind::Brush);
  // Requests are limited to 64 MiB, which also keeps the rounding below from overflowing.
  if (!b || cj == 0 || cj > (64u << 20) || wp::AllocationRefused()) {
    SetLastError(b ? ERROR_NOT_ENOUGH_MEMORY : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Storage is in zeroed 64-bit words, rounded up: 20 bytes take (20 + 7) / 8 = 3 words, or 24
  // bytes. Growing the outer vector moves the inner ones without moving their buffers, so pointers
  // handed out earlier stay valid.
  b->blocks.emplace_back((cj + 7) / 8, 0);
  return b->blocks.back().data();
}

// Works in three steps: collect the arguments under the lock, call the driver without it, then
// lock again and store the result. The lock must be released in between because the driver is
// expected to call BRUSHOBJ_pvAllocRbrush, which takes the same non-recursive mutex.
WINPLAT_API PVOID WINAPI BRUSHOBJ_pvGetRbrush(BRUSHOBJ* pbo) {
  PFN_DrvRealizeBrush realize = nullptr;
  SURFOBJ* target = nullptr;
  SURFOBJ* pattern = nullptr;
  XLATEOBJ* xlo = nullptr;
  ULONG hatch = 0;
  {
    std::lock_guard<std::mutex> g(TableLock());
    Brush* b = Find<Brush>(pbo, Kind::Brush);
    if (!b) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    // An existing realization is returned as it is, and a solid brush never reaches the driver.
    if (b->bo.pvRbrush || b->bo.iSolidColor != 0xFFFFFFFF) return b->bo.pvRbrush;
    // The driver that realizes the brush is the one of the target surface's device.
    Surface* t = Find<Surface>(b->target, Kind::Surface);
    Device* d = t ? DeviceLocked(t->so.hdev) : nullptr;
    realize = d ? reinterpret_cast<PFN_DrvRealizeBrush>(d->Hook(INDEX_DrvRealizeBrush)) : nullptr;
    if (!realize) return nullptr;
    if (b->pattern) {
      Surface* p = Find<Surface>(HandleTarget(b->pattern), Kind::Surface);
      if (!p) return nullptr;
      pattern = &p->so;
    }
    target = b->target;
    xlo = b->xlo;
    hatch = b->hatch;
    // Counted before the call, so failed attempts are included.
    ++b->realizeCalls;
  }
  const BOOL ok = realize(pbo, target, pattern, nullptr, xlo, hatch);
  std::lock_guard<std::mutex> g(TableLock());
  // The brush is looked up again because it may have been freed while the lock was released; the
  // earlier pointer must not be reused.
  Brush* b = Find<Brush>(pbo, Kind::Brush);
  if (!b) return nullptr;
  // A failed realization drops all blocks of the brush. With pvRbrush null, the next request calls
  // the driver again.
  if (!ok) {
    b->bo.pvRbrush = nullptr;
    b->blocks.clear();
    return nullptr;
  }
  // A driver that only allocated gets its last block as the realization.
  if (!b->bo.pvRbrush && !b->blocks.empty()) b->bo.pvRbrush = b->blocks.back().data();
  return b->bo.pvRbrush;
}

WINPLAT_API ULONG WINAPI BRUSHOBJ_ulGetBrushColor(BRUSHOBJ* pbo) {
  std::lock_guard<std::mutex> g(TableLock());
  Brush* b = Find<Brush>(pbo, Kind::Brush);
  // A patterned or hatched brush and an unknown pointer both give 0xFFFFFFFF.
  return b ? b->bo.iSolidColor : 0xFFFFFFFF;
}

WINPLAT_API XLATEOBJ* WinplatDdiNewXlate(FLONG flXlate, USHORT iSrcType, USHORT iDstType, const ULONG* table,
                                         ULONG cEntries, HPALETTE srcPalette, HPALETTE dstPalette) {
  if ((cEntries != 0 && !table) || cEntries > 65536) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto x = std::make_unique<Xlate>();
  x->table.assign(table ? table : nullptr, table ? table + cEntries : nullptr);
  // XO_TABLE is added whenever entries are given, so XLATEOBJ_iXlate uses the table even if the
  // caller left the flag out.
  x->xo.flXlate = flXlate | (cEntries ? XO_TABLE : 0);
  x->xo.iSrcType = iSrcType;
  x->xo.iDstType = iDstType;
  x->xo.cEntries = cEntries;
  x->xo.pulXlate = cEntries ? x->table.data() : nullptr;
  std::lock_guard<std::mutex> g(TableLock());
  x->xo.iUniq = g_xlateUniq++;
  x->src = DescribePalette(srcPalette);
  x->dst = DescribePalette(dstPalette);
  Xlate* raw = x.get();
  return static_cast<XLATEOBJ*>(Register(&raw->xo, std::move(x)));
}

WINPLAT_API ULONG WINAPI XLATEOBJ_iXlate(XLATEOBJ* pxlo, ULONG iColor) {
  if (!pxlo) return iColor;  // no translation object: colours pass unchanged
  {
    std::lock_guard<std::mutex> g(TableLock());
    Xlate* x = Find<Xlate>(pxlo, Kind::Xlate);
    if (!x) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0xFFFFFFFF;
    }
    // The vector answers at once, without copying it for the general translator.
    if (x->xo.flXlate & XO_TABLE) return iColor < x->table.size() ? x->table[iColor] : 0;
    if (x->xo.flXlate & XO_TRIVIAL) return iColor;
  }
  // Through the colours the two palettes (or the translation's types) give the values.
  px::Xlator xl;
  if (!xl.Init(pxlo, 0, 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0xFFFFFFFF;
  }
  return xl(iColor);
}

WINPLAT_API ULONG* WINAPI XLATEOBJ_piVector(XLATEOBJ* pxlo) {
  std::lock_guard<std::mutex> g(TableLock());
  Xlate* x = Find<Xlate>(pxlo, Kind::Xlate);
  return x && !x->table.empty() ? x->table.data() : nullptr;
}

WINPLAT_API ULONG WINAPI XLATEOBJ_cGetPalette(XLATEOBJ* pxlo, ULONG iPal, ULONG cPal, ULONG* pPal) {
  std::lock_guard<std::mutex> g(TableLock());
  Xlate* x = Find<Xlate>(pxlo, Kind::Xlate);
  // The range test admits the selectors from XO_SRCPALETTE to XO_DESTBITFIELDS; XO_DESTDCPALETTE
  // lies within it and is refused by name.
  if (!x || iPal < XO_SRCPALETTE || iPal > XO_DESTBITFIELDS || iPal == XO_DESTDCPALETTE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const PaletteDesc& side = (iPal == XO_SRCPALETTE || iPal == XO_SRCBITFIELDS) ? x->src : x->dst;
  std::vector<ULONG> values = side.colors;
  if (iPal == XO_SRCBITFIELDS || iPal == XO_DESTBITFIELDS) {
    // The red, green and blue masks of a bit-field side; nothing for any other mode.
    values.clear();
    if (side.mode == PAL_BITFIELDS) values.assign(side.masks, side.masks + 3);
  }
  // Without a buffer the call reports how many values exist. With one, it returns the number
  // copied: 256 colours and cPal 16 give 16.
  if (!pPal) return static_cast<ULONG>(values.size());
  const size_t n = std::min<size_t>(cPal, values.size());
  std::copy_n(values.begin(), n, pPal);
  return static_cast<ULONG>(n);
}

WINPLAT_API LINEATTRS* WinplatDdiNewLineAttrs(FLONG fl, ULONG iJoin, ULONG iEndCap, FLOAT_LONG elWidth,
                                              FLOATL eMiterLimit, const FLOAT_LONG* pstyle, ULONG cstyle,
                                              FLOAT_LONG elStyleState) {
  if ((cstyle != 0 && !pstyle) || cstyle > 4096) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto l = std::make_unique<LineAttrs>();
  if (cstyle) l->style.assign(pstyle, pstyle + cstyle);
  l->la.fl = fl;
  l->la.iJoin = iJoin;
  l->la.iEndCap = iEndCap;
  l->la.elWidth = elWidth;
  l->la.eMiterLimit = eMiterLimit;
  l->la.cstyle = cstyle;
  // Points at the object's own copy of the style, so the caller's array need not outlive the call.
  l->la.pstyle = cstyle ? l->style.data() : nullptr;
  l->la.elStyleState = elStyleState;
  std::lock_guard<std::mutex> g(TableLock());
  LineAttrs* raw = l.get();
  return static_cast<LINEATTRS*>(Register(&raw->la, std::move(l)));
}

// The caller must hold the table lock. Table and palettes are copied, so the result can still be
// used after the lock is released.
bool wp::ddi::XlateInfoLocked(XLATEOBJ* pxlo, XlateInfo* out) {
  Xlate* x = Find<Xlate>(pxlo, Kind::Xlate);
  if (!x) return false;
  out->flags = x->xo.flXlate;
  out->srcType = x->xo.iSrcType;
  out->dstType = x->xo.iDstType;
  out->table = x->table;
  out->src = x->src;
  out->dst = x->dst;
  return true;
}

bool wp::ddi::BrushInfoLocked(BRUSHOBJ* pbo, BrushInfo* out) {
  Brush* b = Find<Brush>(pbo, Kind::Brush);
  if (!b) return false;
  out->solid = b->bo.iSolidColor;
  // A pattern takes precedence over a hatch; HS_DDI_MAX means that there is no hatch.
  out->hatch = b->pattern ? HS_DDI_MAX : b->hatch;
  out->xlo = b->xlo;
  out->pattern = nullptr;
  if (b->pattern) {
    Surface* p = Find<Surface>(HandleTarget(b->pattern), Kind::Surface);
    // This points into the live surface and is not a copy. It is null when the pattern's surface
    // no longer exists, though the call still succeeds.
    out->pattern = p ? &p->so : nullptr;
  }
  return true;
}

void wp::ddi::CountEngineAllocations(ULONGLONG* surfaces, ULONGLONG* palettes, ULONGLONG* brushRealizations) {
  std::lock_guard<std::mutex> g(TableLock());
  *surfaces = *palettes = *brushRealizations = 0;
  ForEachLocked([&](const Obj& o) {
    if (o.kind == Kind::Surface) ++*surfaces;
    if (o.kind == Kind::Palette) ++*palettes;
    // Counts blocks, not brushes: a brush whose driver allocated three times adds 3.
    if (o.kind == Kind::Brush) *brushRealizations += static_cast<const Brush&>(o).blocks.size();
  });
}
