// A small printer graphics driver for the engine's tests. It enables a device-managed surface,
// realizes brushes into engine memory, and writes what its hooks receive (path records, clip
// rectangles, glyphs) into a text log that the tests read through FakeDdiLog.
#include <winddi.h>

#include <cstdarg>
#include <cstdio>
#include <string>

// C linkage keeps the plain name that dlsym looks up, and default visibility exports it even if
// the library is built with hidden symbols.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The driver's state for one device. Its address serves as both the DHPDEV and the surface's
// DHSURF, so it must outlive the surface. FakeCompletePDEV fills in hdev and FakeEnableSurface
// fills in surface.
struct FakePdev {
  ULONG signature;
  HDEV hdev;
  HSURF surface;
  HPALETTE palette;
};

// Shared by all devices of the loaded library; it grows until FakeDdiTakeLog empties it.
std::string g_log;
ULONG g_realizeCalls = 0;

void Logf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void Logf(const char* fmt, ...) {
  // One call adds at most 255 characters and the rest is cut off. The path and clip loggers
  // therefore write record by record.
  char buf[256];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(buf, sizeof(buf), fmt, ap);
  va_end(ap);
  g_log += buf;
}

// Returns the device state behind a surface, or null for a null surface, a surface without a
// device or a signature that does not match. Drawing hooks use it to refuse surfaces that are not
// this driver's.
FakePdev* PdevOf(SURFOBJ* pso) {
  auto* p = pso ? reinterpret_cast<FakePdev*>(pso->dhpdev) : nullptr;
  return p && p->signature == 0xFA4EDD1 ? p : nullptr;
}

DHPDEV WINAPI FakeEnablePDEV(struct _devicemodeW*, LPWSTR, ULONG, HSURF*, ULONG cjGdiInfo, GDIINFO* gi, ULONG cjDevInfo,
                             DEVINFO* di, HDEV, LPWSTR, HANDLE) {
  // Checked before anything is allocated, so a refusal leaves nothing to free.
  if (cjGdiInfo < sizeof(GDIINFO) || cjDevInfo < sizeof(DEVINFO)) return nullptr;
  auto* p = new FakePdev{0xFA4EDD1, nullptr, nullptr, nullptr};
  *gi = GDIINFO{};
  gi->ulVersion = 0x500;
  gi->ulTechnology = DT_RASPRINTER;
  // The resolution must agree with the 100 x 80 surface that FakeEnableSurface creates.
  gi->ulHorzRes = 100;
  gi->ulVertRes = 80;
  *di = DEVINFO{};
  di->flGraphicsCaps = GCAPS_BEZIERS | GCAPS_HALFTONE;
  // The engine gets the handle through hpalDefault, but the driver stays its owner and deletes it
  // in FakeDisablePDEV.
  p->palette = EngCreatePalette(PAL_BGR, 0, nullptr, 0, 0, 0);
  di->hpalDefault = p->palette;
  Logf("enable;");
  return reinterpret_cast<DHPDEV>(p);
}

// Has to run before FakeEnableSurface, which needs hdev to associate the surface.
VOID WINAPI FakeCompletePDEV(DHPDEV dhpdev, HDEV hdev) { reinterpret_cast<FakePdev*>(dhpdev)->hdev = hdev; }

HSURF WINAPI FakeEnableSurface(DHPDEV dhpdev) {
  auto* p = reinterpret_cast<FakePdev*>(dhpdev);
  p->surface = EngCreateDeviceSurface(reinterpret_cast<DHSURF>(p), SIZEL{100, 80}, BMF_24BPP);
  if (!p->surface) return nullptr;
  if (!EngAssociateSurface(p->surface, p->hdev, 0x4EB)) {
    // Clearing the handle after the delete keeps FakeDisableSurface from deleting the surface a
    // second time.
    EngDeleteSurface(p->surface);
    p->surface = nullptr;
  }
  return p->surface;
}

VOID WINAPI FakeDisableSurface(DHPDEV dhpdev) {
  auto* p = reinterpret_cast<FakePdev*>(dhpdev);
  if (p->surface) EngDeleteSurface(p->surface);
  p->surface = nullptr;
  Logf("disablesurface;");
}

VOID WINAPI FakeDisablePDEV(DHPDEV dhpdev) {
  auto* p = reinterpret_cast<FakePdev*>(dhpdev);
  EngDeletePalette(p->palette);
  // The surface must be disabled before this, because it still refers to p. The log entry after it
  // uses only the global text.
  delete p;
  Logf("disable;");
}

// Fills four ULONGs: the hatch index, the translated foreground, the pattern width and a fixed
// mark. A realization without a translation or pattern gets 0 in that slot.
BOOL WINAPI FakeRealizeBrush(BRUSHOBJ* pbo, SURFOBJ* psoTarget, SURFOBJ* psoPattern, SURFOBJ*, XLATEOBJ* pxlo,
                             ULONG iHatch) {
  if (!PdevOf(psoTarget)) return FALSE;
  // Counted before the allocation, so a realization that fails for lack of memory counts too.
  ++g_realizeCalls;
  // The memory comes from the engine and is tied to the brush; the driver never frees it.
  auto* r = static_cast<ULONG*>(BRUSHOBJ_pvAllocRbrush(pbo, 4 * sizeof(ULONG)));
  if (!r) return FALSE;
  r[0] = iHatch;
  r[1] = pxlo ? XLATEOBJ_iXlate(pxlo, 1) : 0;
  r[2] = psoPattern ? static_cast<ULONG>(psoPattern->sizlBitmap.cx) : 0;
  r[3] = 0xB12;
  pbo->pvRbrush = r;
  return TRUE;
}

void LogClip(CLIPOBJ* pco) {
  if (!pco) return;
  Logf("clip %u %u:", static_cast<unsigned>(pco->iDComplexity), pco->iUniq);
  CLIPOBJ_cEnumStart(pco, TRUE, CT_RECTANGLES, CD_RIGHTDOWN, 0);
  struct {
    ULONG c;
    // Room for two rectangles only, so a clip of three needs two rounds and the batching is
    // exercised.
    RECTL r[2];
  } buf;
  BOOL more;
  do {
    // The last batch arrives together with a FALSE result, so it has to be logged before the loop
    // tests more. The path and glyph loops follow the same rule.
    more = CLIPOBJ_bEnum(pco, sizeof(buf), &buf.c);
    for (ULONG i = 0; i < buf.c; ++i) Logf("(%d,%d,%d,%d)", buf.r[i].left, buf.r[i].top, buf.r[i].right, buf.r[i].bottom);
  } while (more);
  Logf(";");
}

void LogPath(PATHOBJ* ppo) {
  Logf("path %u:", ppo->cCurves);
  PATHOBJ_vEnumStart(ppo);
  PATHDATA pd;
  BOOL more;
  do {
    more = PATHOBJ_bEnum(ppo, &pd);
    // Flags are in hex and points in raw sixteenths of a pixel: "[1 16,32" begins a figure at
    // pixel 1,2.
    Logf("[%x", pd.flags);
    for (ULONG i = 0; i < pd.count; ++i) Logf(" %d,%d", pd.pptfx[i].x, pd.pptfx[i].y);
    Logf("]");
  } while (more);
  Logf(";");
}

BOOL WINAPI FakeFillPath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, BRUSHOBJ* pbo, POINTL*, MIX, FLONG flOptions) {
  if (!PdevOf(pso)) return FALSE;
  Logf("fill %u;", flOptions);
  LogPath(ppo);
  LogClip(pco);
  // This colour value marks a brush that is not solid. Asking for its realization makes the engine
  // call FakeRealizeBrush if the brush has none yet.
  if (pbo && pbo->iSolidColor == 0xFFFFFFFF) {
    auto* r = static_cast<ULONG*>(BRUSHOBJ_pvGetRbrush(pbo));
    if (r) Logf("brush %u %06x %u;", r[0], r[1], r[2]);
  } else if (pbo) {
    Logf("solid %06x;", pbo->iSolidColor);
  }
  return TRUE;
}

BOOL WINAPI FakeTextOut(SURFOBJ* pso, STROBJ* pstro, FONTOBJ* pfo, CLIPOBJ* pco, RECTL*, RECTL*, BRUSHOBJ*, BRUSHOBJ*,
                        POINTL*, MIX) {
  if (!PdevOf(pso)) return FALSE;
  IFIMETRICS* ifi = FONTOBJ_pifi(pfo);
  Logf("text %u font %u;", pstro->cGlyphs, pfo->iUniq);
  if (ifi) {  // the family name, narrowed to ASCII for the log
    // The metrics hold the name as a byte offset from their own start, hence the arithmetic on a
    // BYTE pointer.
    const auto* name = reinterpret_cast<const char16_t*>(reinterpret_cast<BYTE*>(ifi) + ifi->dpwszFamilyName);
    std::string narrow;
    for (; *name; ++name) narrow += static_cast<char>(*name < 0x80 ? *name : '?');
    Logf("family %s;", narrow.c_str());
  }
  STROBJ_vEnumStart(pstro);
  ULONG c;
  GLYPHPOS* gp;
  BOOL more;
  do {
    more = STROBJ_bEnum(pstro, &c, &gp);
    for (ULONG i = 0; i < c; ++i) {
      GLYPHDATA* gd = nullptr;
      HGLYPH hg = gp[i].hg;
      const ULONG got = FONTOBJ_cGetGlyphs(pfo, FO_GLYPHBITS, 1, &hg, reinterpret_cast<PVOID*>(&gd));
      // The glyph data is read only when exactly one glyph came back; otherwise gd may still be
      // null and "none" is logged.
      Logf("g %x@%d,%d %s;", gp[i].hg, gp[i].ptl.x, gp[i].ptl.y,
           got == 1 ? std::to_string(gd->gdf.pgb->sizlBitmap.cy).c_str() : "none");
    }
  } while (more);
  LogClip(pco);
  return TRUE;
}

// Reading back answers white, as a printer's page starts; writing back counts the inked pixels.
BOOL WINAPI FakeCopyBits(SURFOBJ* psoDest, SURFOBJ* psoSrc, CLIPOBJ*, XLATEOBJ*, RECTL* prclDest, POINTL* pptlSrc) {
  // The source tells the direction: a source that is no bitmap is the device being read. This
  // comes before the PdevOf check, which is meant for the device as destination.
  if (psoSrc->iType != STYPE_BITMAP) {
    Logf("readback %d,%d,%d,%d;", prclDest->left, prclDest->top, prclDest->right, prclDest->bottom);
    return EngEraseSurface(psoDest, prclDest, 0xFFFFFF);
  }
  if (!PdevOf(psoDest) || psoSrc->iBitmapFormat != BMF_24BPP) return FALSE;
  int ink = 0;
  for (LONG y = 0; y < prclDest->bottom - prclDest->top; ++y) {
    // pvScan0 is the top row and lDelta is signed, so the same sum works for bottom-up bitmaps.
    const BYTE* row = static_cast<BYTE*>(psoSrc->pvScan0) + (pptlSrc->y + y) * psoSrc->lDelta;
    for (LONG x = 0; x < prclDest->right - prclDest->left; ++x) {
      const BYTE* px = row + 3 * (pptlSrc->x + x);
      // One channel below 0xFF is enough to count as ink, so coloured pixels count like black
      // ones.
      if (px[0] != 0xFF || px[1] != 0xFF || px[2] != 0xFF) ++ink;
    }
  }
  Logf("writeback %d,%d,%d,%d ink %d;", prclDest->left, prclDest->top, prclDest->right, prclDest->bottom, ink);
  return TRUE;
}

// Pairs each index with its function. The engine gets a pointer to this table, not a copy from the
// driver, so it has static lifetime.
DRVFN g_hooks[] = {
    {INDEX_DrvEnablePDEV, reinterpret_cast<PFN>(FakeEnablePDEV)},
    {INDEX_DrvCompletePDEV, reinterpret_cast<PFN>(FakeCompletePDEV)},
    {INDEX_DrvDisablePDEV, reinterpret_cast<PFN>(FakeDisablePDEV)},
    {INDEX_DrvEnableSurface, reinterpret_cast<PFN>(FakeEnableSurface)},
    {INDEX_DrvDisableSurface, reinterpret_cast<PFN>(FakeDisableSurface)},
    {INDEX_DrvRealizeBrush, reinterpret_cast<PFN>(FakeRealizeBrush)},
    {INDEX_DrvFillPath, reinterpret_cast<PFN>(FakeFillPath)},
    {INDEX_DrvTextOut, reinterpret_cast<PFN>(FakeTextOut)},
    {INDEX_DrvCopyBits, reinterpret_cast<PFN>(FakeCopyBits)},
};

}  // namespace

// Fills the caller's structure only after the engine version, size and pointer pass; otherwise it
// is left untouched.
FAKE_EXPORT BOOL WINAPI DrvEnableDriver(ULONG iEngineVersion, ULONG cj, DRVENABLEDATA* pded) {
  if (iEngineVersion < DDI_DRIVER_VERSION_NT5 || cj < sizeof(DRVENABLEDATA) || !pded) return FALSE;
  pded->iDriverVersion = DDI_DRIVER_VERSION_NT5_01;
  pded->c = sizeof(g_hooks) / sizeof(g_hooks[0]);
  pded->pdrvfn = g_hooks;
  return TRUE;
}

// The hooks' log since the last call, and the number of brush realizations.
FAKE_EXPORT const char* FakeDdiTakeLog(void) {
  static std::string taken;
  // The copy lets g_log be emptied while the caller still reads the text. The returned pointer
  // holds only until the next call, which overwrites it.
  taken = g_log;
  g_log.clear();
  return taken.c_str();
}
FAKE_EXPORT ULONG FakeDdiRealizeCalls(void) { return g_realizeCalls; }
