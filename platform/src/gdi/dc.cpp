// Device contexts: the screen, memory DCs and printer DCs of hosts; their state, SaveDC and
// RestoreDC, device capabilities, clipping, palettes and escapes.
#include <algorithm>
#include <cstring>
#include <utility>

#include "gdi_internal.h"
#include "winplat/ddi_host.h"
#include "winplat/gdi_host.h"

namespace wp::gdi {

namespace {
constexpr LONG kScreenW = 1024, kScreenH = 768, kScreenDpi = 96;

// `selected` counts the DC states that refer to an object, saved ones included. A pen that is
// current and also sits in two saved levels of one DC counts three. Empty slots are skipped.
template <class T>
void HoldOne(const std::shared_ptr<T>& p) {
  if (p) ++p->selected;
}
template <class T>
void DropOne(const std::shared_ptr<T>& p) {
  if (p) --p->selected;
}
}  // namespace

std::shared_ptr<Dc> FindDc(HDC h) { return FindAs<Dc>(h, OBJ_DC); }

// Copying a DcState copies its pointers but not these counts, so a new copy needs its own call
// here. A bitmap that isn't stock also records its DC, which SelectObject checks before letting
// another DC take it. Stock bitmaps are shared and get no owner.
void HoldState(Dc* dc, DcState& st) {
  HoldOne(st.pen), HoldOne(st.brush), HoldOne(st.font), HoldOne(st.palette), HoldOne(st.bitmap);
  if (st.bitmap && !st.bitmap->stock) st.bitmap->ownerDc = dc;
}

// Undoes HoldState for one state. The owner is cleared only when the last count goes, because a
// saved state of the same DC may still refer to the bitmap.
void DropState(Dc*, DcState& st) {
  DropOne(st.pen), DropOne(st.brush), DropOne(st.font), DropOne(st.palette), DropOne(st.bitmap);
  if (st.bitmap && st.bitmap->selected == 0) st.bitmap->ownerDc = nullptr;
}

// Saved states hold counts of their own, so dropping just the current one would leave their
// objects marked as selected for good.
Dc::~Dc() {
  DropState(this, st);
  for (DcState& s : saved) DropState(this, s);
}

// The setting is read on every call, so the answer may change while the program runs.
// ScreenSurface copes with that by comparing depths.
bool PaletteDisplay() { return wp::MachineSettingInt("display_bits", 32) == 8; }

// Shared table of 256 colours as 0xRRGGBB, built on first use and kept until the process ends.
// Callers get a reference, and RealizePalette writes through it.
std::vector<ULONG>& SystemPalette() {
  static std::vector<ULONG>* pal = [] {
    // Ten static colours at each end; the middle is free for realized palettes.
    static constexpr ULONG kLow[10] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                       0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0};
    static constexpr ULONG kHigh[10] = {0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00,
                                        0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    auto* p = new std::vector<ULONG>(256, 0);
    std::copy(std::begin(kLow), std::end(kLow), p->begin());
    // 246 + 10 = 256, so the high colours end exactly at the table's end. Slots 10 to 245 stay
    // free, and RealizePalette relies on the same two bounds.
    std::copy(std::begin(kHigh), std::end(kHigh), p->begin() + 246);
    return p;
  }();
  return *pal;
}

// The screen bitmap is cached and built anew only when the display depth has changed. DCs made
// before that keep the earlier bitmap through their own shared pointer. A null result means the
// bitmap couldn't be made.
std::shared_ptr<Bitmap> ScreenSurface(HGDIOBJ* handle) {
  static std::shared_ptr<Bitmap> screen;
  static HGDIOBJ screenHandle = nullptr;
  const WORD bpp = PaletteDisplay() ? 8 : 32;
  if (!screen || screen->bpp != bpp) {
    screen = MakeBitmap(kScreenW, kScreenH, bpp, true, bpp == 8 ? SystemPalette() : std::vector<ULONG>{}, nullptr);
    if (screen) screenHandle = NewStock(screen);
  }
  if (handle) *handle = screenHandle;
  return screen;
}

// Puts new colours into an indexed bitmap (the screen after a palette was realized).
static void Recolor(Bitmap* bm, const std::vector<ULONG>& colors) {
  bm->colors = colors;
  HPALETTE fresh = EngCreatePalette(PAL_INDEXED, static_cast<ULONG>(colors.size()), bm->colors.data(), 0, 0, 0);
  if (!fresh) return;
  // The old engine palette goes only after the new one exists, so a failed creation never leaves
  // the bitmap with a deleted handle.
  if (bm->enginePal) EngDeletePalette(bm->enginePal);
  bm->enginePal = fresh;
}

// Gives the area that may be drawn on, in surface coordinates: the bitmap's bounds, cut by the
// visible rectangle if the DC is limited, then by the clip. No bitmap gives an empty list, and so
// does a clip that is on but holds no rectangles.
Rects DrawableRects(const Dc& dc) {
  if (!dc.st.bitmap) return {};
  Rects area{{0, 0, dc.st.bitmap->width, dc.st.bitmap->height}};
  if (dc.limited) area = IntersectRects(area, {dc.visible});
  if (dc.st.hasClip) {
    Rects clip = dc.st.clip;
    // The clip is stored relative to the DC's origin, so a copy is moved onto the surface. With
    // origin (100, 50), a clip of {0, 0, 10, 10} becomes {100, 50, 110, 60}.
    for (RECT& r : clip) r = {r.left + dc.origin.x, r.top + dc.origin.y, r.right + dc.origin.x, r.bottom + dc.origin.y};
    area = IntersectRects(area, clip);
  }
  return area;
}

// Turns a COLORREF into 0xRRGGBB, the order used by the colour tables here.
ULONG ResolveColor(const Dc& dc, COLORREF c) {
  // The top byte chooses the form: 0x01000003 means entry 3 of the selected palette. An index past
  // the palette's end resolves to 0, which is black.
  if ((c >> 24) == 1) {  // PALETTEINDEX: an entry of the selected palette
    const WORD i = static_cast<WORD>(c & 0xFFFF);
    if (dc.st.palette && i < dc.st.palette->entries.size()) {
      const PALETTEENTRY& e = dc.st.palette->entries[i];
      return (ULONG{e.peRed} << 16) | (ULONG{e.peGreen} << 8) | e.peBlue;
    }
    return 0;
  }
  // Any other top byte is masked off, so 0x020000FF is treated like 0x0000FF.
  return ToRgb(c & 0xFFFFFF);
}

// Makes a DC with the stock objects selected. Both handle and pointer are stored for each object:
// the handle is what SelectObject later returns as the previous object, the pointer is what
// drawing code works with.
HDC NewDc(DcKind kind, std::shared_ptr<Bitmap> surface, HGDIOBJ surfaceHandle) {
  auto dc = std::make_shared<Dc>(kind);
  DcState& st = dc->st;
  st.hPen = GetStockObject(BLACK_PEN);
  st.hBrush = GetStockObject(WHITE_BRUSH);
  st.hFont = GetStockObject(SYSTEM_FONT);
  st.hPalette = GetStockObject(DEFAULT_PALETTE);
  st.pen = FindAs<Pen>(st.hPen, OBJ_PEN);
  st.brush = FindAs<Brush>(st.hBrush, OBJ_BRUSH);
  st.font = FindAs<Font>(st.hFont, OBJ_FONT);
  st.palette = FindAs<Palette>(st.hPalette, OBJ_PAL);
  st.bitmap = std::move(surface);
  st.hBitmap = surfaceHandle;
  // The raw address taken here as the bitmap's owner stays valid, since moving the shared pointer
  // into the handle table doesn't move the Dc.
  HoldState(dc.get(), st);
  return static_cast<HDC>(NewObject(std::move(dc)));
}

// Prepares drawing on a DC. True with `visible` false means there is nothing to draw and no clip
// was made, so callers must test `visible` before they use `clip`. False means the DC has no
// bitmap or the clip couldn't be created. `extraClip` is in surface coordinates.
bool Canvas::Open(Dc* d, const RECT* extraClip) {
  dc = d;
  bm = d->st.bitmap.get();
  if (!bm) return false;
  Rects rects = DrawableRects(*d);
  if (extraClip) rects = IntersectRects(rects, {*extraClip});
  visible = !rects.empty();
  if (!visible) return true;
  std::vector<RECTL> rl(rects.begin(), rects.end());
  clip = WinplatDdiNewClip(rl.size() == 1 ? DC_RECT : DC_COMPLEX, rl.data(), static_cast<ULONG>(rl.size()), 0);
  clipHold.p = clip;
  return clip != nullptr;
}

}  // namespace wp::gdi

using namespace wp::gdi;

WINPLAT_API HDC WINAPI CreateDCW(LPCWSTR pwszDriver, LPCWSTR pwszDevice, LPCWSTR, const void*) {
  const std::u16string_view driver = wp::WView(pwszDriver), device = wp::WView(pwszDevice);
  // Accepts the driver name DISPLAY in any case, or an empty driver with the first display's
  // device name. Other names fail with ERROR_INVALID_PARAMETER.
  const bool display = wp::EqualNoCase(driver, u"DISPLAY") || (driver.empty() && wp::EqualNoCase(device, u"\\\\.\\DISPLAY1"));
  if (!display) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Guard g(Lock());
  HGDIOBJ h = nullptr;
  auto screen = ScreenSurface(&h);
  return screen ? NewDc(DcKind::Screen, screen, h) : nullptr;
}

// The given DC is only checked for validity, and null is accepted. The new DC starts on the stock
// mono bitmap whatever that DC's depth is, so callers must select a bitmap of their own to draw in
// colour.
WINPLAT_API HDC WINAPI CreateCompatibleDC(HDC hdc) {
  Guard g(Lock());
  if (hdc && !FindDc(hdc)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  HGDIOBJ mono = StockMonoBitmap();
  return NewDc(DcKind::Memory, FindAs<Bitmap>(mono, OBJ_BITMAP), mono);
}

WINPLAT_API BOOL WINAPI DeleteDC(HDC hdc) {
  Guard g(Lock());
  // Declared after the guard, so this reference is released before the lock is. If it is the last
  // one, ~Dc still changes the shared counts under the lock.
  auto dc = FindDc(hdc);
  if (!dc || dc->kind == DcKind::Window) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return wp::CloseObjectHandle(hdc, wp::Kind::Gdi) ? TRUE : FALSE;
}

// Returns the new depth, counted from 1, which RestoreDC accepts as a positive level. 0 means
// failure, also when 4096 levels are already stored.
WINPLAT_API int WINAPI SaveDC(HDC hdc) {
  return WithDc(hdc, [](Dc& dc) {
    if (dc.saved.size() >= 4096) return 0;
    dc.saved.push_back(dc.st);
    HoldState(&dc, dc.saved.back());
    return static_cast<int>(dc.saved.size());
  }, 0);
}

WINPLAT_API BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    const int depth = static_cast<int>(dc.saved.size());
    // Positive values name a level, negative ones count back from the newest. At depth 3, -1 gives
    // 3 and -3 gives 1, while -4 gives 0 and is refused.
    const int target = nSavedDC < 0 ? depth + nSavedDC + 1 : nSavedDC;
    if (nSavedDC == 0 || target < 1 || target > depth) return FALSE;
    // Levels above the target are thrown away, so their holds must be dropped one by one. The
    // target itself stays for the move below.
    while (static_cast<int>(dc.saved.size()) > target) {
      DropState(&dc, dc.saved.back());
      dc.saved.pop_back();
    }
    // The current state's holds must go before it is overwritten, or its objects would stay
    // counted as selected.
    DropState(&dc, dc.st);
    dc.st = std::move(dc.saved.back());  // the saved state's holds move with it
    dc.saved.pop_back();
    if (dc.st.bitmap && !dc.st.bitmap->stock) dc.st.bitmap->ownerDc = &dc;
    return TRUE;
  }, FALSE);
}

WINPLAT_API int WINAPI GetDeviceCaps(HDC hdc, int index) {
  return WithDc(hdc, [&](Dc& dc) -> int {
    const bool printer = dc.kind == DcKind::Printer;
    const bool pal = !printer && PaletteDisplay();
    const int dpi = printer ? dc.printer.dpi : kScreenDpi;
    const int w = printer ? dc.printer.page.cx : kScreenW, h = printer ? dc.printer.page.cy : kScreenH;
    switch (index) {
      case DRIVERVERSION: return 0x4000;
      case TECHNOLOGY: return printer ? DT_RASPRINTER : DT_RASDISPLAY;
      // Millimetres are pixels * 25.4 / dpi, with both sides scaled by ten to stay in integers:
      // 1024 * 254 / 960 gives 270. The 64-bit product keeps large printer pages from overflowing.
      case HORZSIZE: return dpi ? static_cast<int>(static_cast<int64_t>(w) * 254 / (dpi * 10)) : 0;
      case VERTSIZE: return dpi ? static_cast<int>(static_cast<int64_t>(h) * 254 / (dpi * 10)) : 0;
      case HORZRES: case PHYSICALWIDTH: return w;
      case VERTRES: case PHYSICALHEIGHT: return h;
      case PHYSICALOFFSETX: case PHYSICALOFFSETY: return 0;
      case BITSPIXEL: return printer ? 24 : pal ? 8 : 32;
      case PLANES: return 1;
      case NUMBRUSHES: case NUMPENS: return -1;
      case NUMFONTS: return 0;
      // 20 matches the ten static colours at each end of the system palette. -1 stands for more
      // colours than an 8-bit device has.
      case NUMCOLORS: return pal ? 20 : -1;
      case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB |
               (pal ? RC_PALETTE : 0);
      case ASPECTX: case ASPECTY: return 36;
      // The diagonal of a 36 by 36 pixel: 36 * 1.414 is about 50.9, rounded to 51.
      case ASPECTXY: return 51;
      case LOGPIXELSX: case LOGPIXELSY: return dpi;
      case SIZEPALETTE: return pal ? 256 : 0;
      case NUMRESERVED: return pal ? 20 : 0;
      case COLORRES: return pal ? 18 : 24;
      default: return 0;
    }
  }, 0);
}

// Passes an escape to the printer host's handler and returns its result. -1 means a bad handle or
// bad arguments, 0 means the DC isn't a printer or has no handler.
WINPLAT_API int WINAPI ExtEscape(HDC hdc, int iEscape, int cjInput, LPCSTR lpInData, int cjOutput, LPSTR lpOutData) {
  PrinterHandler handler;
  {
    Guard g(Lock());
    auto dc = FindDc(hdc);
    if (!dc) {
      SetLastError(ERROR_INVALID_HANDLE);
      return -1;
    }
    // A null buffer is allowed only when its size is 0.
    if (cjInput < 0 || cjOutput < 0 || (cjInput > 0 && !lpInData) || (cjOutput > 0 && !lpOutData)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return -1;
    }
    if (dc->kind != DcKind::Printer || !dc->printer.escape) return 0;
    // The handler is copied while the lock is held, so the call below doesn't depend on the DC
    // still existing. Only the context pointer is copied, not what it points to.
    handler = dc->printer;
  }
  // The host's handler runs without the GDI lock: it may draw on other DCs.
  return handler.escape(handler.context, iEscape, cjInput, lpInData, cjOutput, lpOutData);
}

WINPLAT_API BOOL WINAPI GdiFlush(void) { return TRUE; }

// Generates a setter and getter pair. `check` is an expression over the new value `v`; if it
// fails, the field keeps its value and the setter returns 0. Where 0 is a legal value, as for the
// text alignment, a returned 0 may also be the previous setting.
#define WINPLAT_DC_FIELD(Set, Get, Type, field, check)                      \
  WINPLAT_API Type WINAPI Set(HDC hdc, Type v) {                             \
    return WithDc(hdc, [&](Dc& dc) -> Type {                                 \
      if (!(check)) return 0;                                                \
      const Type old = static_cast<Type>(dc.st.field);                       \
      dc.st.field = v;                                                       \
      return old;                                                            \
    }, 0);                                                                   \
  }                                                                          \
  WINPLAT_API Type WINAPI Get(HDC hdc) {                                     \
    return WithDc(hdc, [&](Dc& dc) -> Type { return static_cast<Type>(dc.st.field); }, 0); \
  }

WINPLAT_DC_FIELD(SetBkMode, GetBkMode, int, bkMode, v == OPAQUE || v == TRANSPARENT)
WINPLAT_DC_FIELD(SetTextAlign, GetTextAlign, UINT, align, true)
WINPLAT_DC_FIELD(SetROP2, GetROP2, int, rop2, v >= R2_BLACK && v <= R2_WHITE)
WINPLAT_DC_FIELD(SetPolyFillMode, GetPolyFillMode, int, fillMode, v == ALTERNATE || v == WINDING)
WINPLAT_DC_FIELD(SetStretchBltMode, GetStretchBltMode, int, stretchMode, v >= BLACKONWHITE && v <= HALFTONE)
WINPLAT_DC_FIELD(SetTextCharacterExtra, GetTextCharacterExtra, int, charExtra, true)
#undef WINPLAT_DC_FIELD

WINPLAT_API COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
  // The colour is stored as given, palette-index form included, with no check against the selected
  // palette.
  return WithDc(hdc, [&](Dc& dc) { return std::exchange(dc.st.text, color); }, CLR_INVALID);
}
WINPLAT_API COLORREF WINAPI GetTextColor(HDC hdc) {
  return WithDc(hdc, [&](Dc& dc) { return dc.st.text; }, CLR_INVALID);
}
WINPLAT_API COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
  return WithDc(hdc, [&](Dc& dc) { return std::exchange(dc.st.bk, color); }, CLR_INVALID);
}
WINPLAT_API COLORREF WINAPI GetBkColor(HDC hdc) {
  return WithDc(hdc, [&](Dc& dc) { return dc.st.bk; }, CLR_INVALID);
}

// MM_TEXT is the only mode, so the previous mode is also MM_TEXT and other requests return 0 with
// nothing changed. Logical and device units therefore have the same size and differ only by the
// origins.
WINPLAT_API int WINAPI SetMapMode(HDC hdc, int mode) {
  return WithDc(hdc, [&](Dc&) { return mode == MM_TEXT ? MM_TEXT : 0; }, 0);
}
WINPLAT_API int WINAPI GetMapMode(HDC hdc) {
  return WithDc(hdc, [&](Dc&) { return MM_TEXT; }, 0);
}

namespace {
// Shared by the origin setters; the member pointer picks the field. With `offset` the values are
// added: (5, 5) moved by (3, -2) becomes (8, 3).
BOOL SetPoint(HDC hdc, POINT DcState::*field, int x, int y, LPPOINT old, bool offset) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    POINT& p = dc.st.*field;
    // Must come before the assignment, because `p` refers to the field itself.
    if (old) *old = p;
    p = offset ? POINT{p.x + x, p.y + y} : POINT{x, y};
    return TRUE;
  }, FALSE);
}
BOOL GetPoint(HDC hdc, POINT DcState::*field, LPPOINT out) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    if (!out) return FALSE;
    *out = dc.st.*field;
    return TRUE;
  }, FALSE);
}
}  // namespace

WINPLAT_API BOOL WINAPI SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return SetPoint(hdc, &DcState::windowOrg, x, y, lppt, false);
}
WINPLAT_API BOOL WINAPI GetWindowOrgEx(HDC hdc, LPPOINT lppt) { return GetPoint(hdc, &DcState::windowOrg, lppt); }
WINPLAT_API BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return SetPoint(hdc, &DcState::viewportOrg, x, y, lppt, false);
}
WINPLAT_API BOOL WINAPI GetViewportOrgEx(HDC hdc, LPPOINT lppt) { return GetPoint(hdc, &DcState::viewportOrg, lppt); }
WINPLAT_API BOOL WINAPI OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return SetPoint(hdc, &DcState::viewportOrg, x, y, lppt, true);
}
WINPLAT_API BOOL WINAPI SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return SetPoint(hdc, &DcState::brushOrg, x, y, lppt, false);
}
WINPLAT_API BOOL WINAPI GetCurrentPositionEx(HDC hdc, LPPOINT lppt) { return GetPoint(hdc, &DcState::pos, lppt); }

WINPLAT_API BOOL WINAPI LPtoDP(HDC hdc, LPPOINT lppt, int c) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    // A null array is fine when the count is 0. Points are converted in place.
    if (c < 0 || (c > 0 && !lppt)) return FALSE;
    for (int i = 0; i < c; ++i) lppt[i] = ToDevice(dc.st, lppt[i].x, lppt[i].y);
    return TRUE;
  }, FALSE);
}
WINPLAT_API BOOL WINAPI DPtoLP(HDC hdc, LPPOINT lppt, int c) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    if (c < 0 || (c > 0 && !lppt)) return FALSE;
    for (int i = 0; i < c; ++i) {
      // With viewport origin (10, 10) and window origin (100, 0), device point (15, 20) becomes
      // logical (105, 10).
      lppt[i] = {lppt[i].x - dc.st.viewportOrg.x + dc.st.windowOrg.x, lppt[i].y - dc.st.viewportOrg.y + dc.st.windowOrg.y};
    }
    return TRUE;
  }, FALSE);
}

// ---- objects in a DC ----
namespace {

// Puts an object into a DC slot and returns the handle it replaces. The cast is unchecked, so
// callers must already have verified the object's type. Bitmap ownership isn't handled here;
// SelectObject does that itself.
template <class T>
HGDIOBJ Swap(Dc& dc, std::shared_ptr<T>& slot, HGDIOBJ& handle, std::shared_ptr<GdiObject> obj, HGDIOBJ h) {
  auto next = std::static_pointer_cast<T>(obj);
  // Counting up before counting down keeps an object that is selected again from passing through
  // 0.
  ++next->selected;
  if (slot) --slot->selected;
  slot = std::move(next);
  (void)dc;
  return std::exchange(handle, h);
}

// Combines a region with the current clip. Null `rects` removes the clip, and only with RGN_COPY.
// A DC without a clip is treated as having one huge rectangle, with limits halved to leave room
// for adding an origin.
int SetClip(Dc& dc, const Rects* rects, int mode) {
  // Clip regions are kept in the DC's device coordinates.
  Rects cur = dc.st.hasClip ? dc.st.clip : Rects{{INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2}};
  Rects out;
  if (!rects) {
    if (mode != RGN_COPY) return ERROR;
    dc.st.hasClip = false;
    dc.st.clip.clear();
    return SIMPLEREGION;
  }
  switch (mode) {
    case RGN_AND: out = IntersectRects(cur, *rects); break;
    case RGN_OR: out = UnionRects(cur, *rects); break;
    // What lies in just one of the two: 0 to 10 and 5 to 15 give 0 to 5 and 10 to 15.
    case RGN_XOR: out = UnionRects(SubtractRects(cur, *rects), SubtractRects(*rects, cur)); break;
    case RGN_DIFF: out = SubtractRects(cur, *rects); break;
    case RGN_COPY: out = *rects; break;
    default: return ERROR;
  }
  dc.st.hasClip = true;
  dc.st.clip = std::move(out);
  // The kind describes what can really be drawn on, not the clip alone, so a clip wholly outside
  // the bitmap reports an empty area.
  return RegionKind(DrawableRects(dc));
}

}  // namespace

// Returns the previous handle for pens, brushes, fonts and bitmaps. For a region it returns the
// region kind cast to a handle, so that result must not be selected back.
WINPLAT_API HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
  Guard g(Lock());
  auto dc = FindDc(hdc);
  auto obj = Find(h, 0);
  if (!dc || !obj) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  DcState& st = dc->st;
  switch (obj->type) {
    case OBJ_PEN: return Swap(*dc, st.pen, st.hPen, obj, h);
    case OBJ_BRUSH: return Swap(*dc, st.brush, st.hBrush, obj, h);
    case OBJ_FONT: return Swap(*dc, st.font, st.hFont, obj, h);
    case OBJ_BITMAP: {
      auto bm = std::static_pointer_cast<Bitmap>(obj);
      // A bitmap goes into one memory DC at a time.
      if (dc->kind != DcKind::Memory || (!bm->stock && bm->selected > 0 && bm->ownerDc != dc.get())) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
      // Keeps the outgoing bitmap at hand to look at its count after the swap. If a saved state
      // still refers to it, or the same bitmap was selected again, the count stays above 0 and the
      // owner remains.
      auto old = st.bitmap;
      HGDIOBJ prev = Swap(*dc, st.bitmap, st.hBitmap, obj, h);
      if (old && old->selected == 0) old->ownerDc = nullptr;
      if (!bm->stock) bm->ownerDc = dc.get();
      // A new surface starts without a clip.
      st.hasClip = false;
      st.clip.clear();
      return prev;
    }
    case OBJ_REGION: {
      // The rectangles are copied and the region isn't counted as selected, so changing or
      // deleting it later doesn't affect the clip.
      const Rects rects = static_cast<Region&>(*obj).rects;
      return reinterpret_cast<HGDIOBJ>(static_cast<INT_PTR>(SetClip(*dc, &rects, RGN_COPY)));
    }
    // Palettes end up here as well; they go through SelectPalette.
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

WINPLAT_API HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type) {
  return WithDc(hdc, [&](Dc& dc) -> HGDIOBJ {
    switch (type) {
      case OBJ_PEN: return dc.st.hPen;
      case OBJ_BRUSH: return dc.st.hBrush;
      case OBJ_FONT: return dc.st.hFont;
      case OBJ_PAL: return dc.st.hPalette;
      case OBJ_BITMAP: return dc.st.hBitmap;
      default: return nullptr;
    }
  }, static_cast<HGDIOBJ>(nullptr));
}

WINPLAT_API int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn) { return ExtSelectClipRgn(hdc, hrgn, RGN_COPY); }

WINPLAT_API int WINAPI ExtSelectClipRgn(HDC hdc, HRGN hrgn, int mode) {
  Guard g(Lock());
  auto dc = FindDc(hdc);
  if (!dc) return ERROR;
  if (!hrgn) return SetClip(*dc, nullptr, mode);
  auto rgn = FindAs<Region>(hrgn, OBJ_REGION);
  if (!rgn) return ERROR;
  const Rects rects = rgn->rects;
  return SetClip(*dc, &rects, mode);
}

WINPLAT_API int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return WithDc(hdc, [&](Dc& dc) {
    const POINT a = ToDevice(dc.st, left, top), b = ToDevice(dc.st, right, bottom);
    Rects r;
    // An empty or reversed rectangle leaves the list empty, and intersecting with it clips
    // everything away.
    if (a.x < b.x && a.y < b.y) r.push_back({a.x, a.y, b.x, b.y});
    return SetClip(dc, &r, RGN_AND);
  }, ERROR);
}

WINPLAT_API int WINAPI ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return WithDc(hdc, [&](Dc& dc) {
    const POINT a = ToDevice(dc.st, left, top), b = ToDevice(dc.st, right, bottom);
    Rects r;
    // Here an empty or reversed rectangle subtracts nothing, though SetClip still switches the
    // clip on.
    if (a.x < b.x && a.y < b.y) r.push_back({a.x, a.y, b.x, b.y});
    return SetClip(dc, &r, RGN_DIFF);
  }, ERROR);
}

WINPLAT_API int WINAPI GetClipBox(HDC hdc, LPRECT lprect) {
  return WithDc(hdc, [&](Dc& dc) {
    if (!lprect) return ERROR;
    const Rects rects = DrawableRects(dc);
    RECT b = BoundsOf(rects);
    // Surface -> device -> logical.
    const LONG dx = -dc.origin.x - dc.st.viewportOrg.x + dc.st.windowOrg.x;
    // With origin (100, 50) and the other origins at 0, a surface box of {100, 50, 300, 250} is
    // returned as {0, 0, 200, 200}.
    const LONG dy = -dc.origin.y - dc.st.viewportOrg.y + dc.st.windowOrg.y;
    *lprect = rects.empty() ? RECT{0, 0, 0, 0} : RECT{b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
    return RegionKind(rects);
  }, ERROR);
}

// Returns 1 after copying the clip into the caller's region, 0 if no clip is set, in which case
// the region is left alone, and -1 for a bad handle. The copy is in device coordinates and doesn't
// include the DC's visible rectangle.
WINPLAT_API int WINAPI GetClipRgn(HDC hdc, HRGN hrgn) {
  Guard g(Lock());
  auto dc = FindDc(hdc);
  auto rgn = FindAs<Region>(hrgn, OBJ_REGION);
  if (!dc || !rgn) return -1;
  if (!dc->st.hasClip) return 0;
  rgn->rects = dc->st.clip;
  return 1;
}

WINPLAT_API BOOL WINAPI PtVisible(HDC hdc, int x, int y) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    const POINT d = ToDevice(dc.st, x, y);
    // DrawableRects works in surface coordinates, so the origin is added before comparing. Right
    // and bottom edges are outside: a rectangle from 0 to 10 contains 9 but not 10.
    const LONG sx = d.x + dc.origin.x, sy = d.y + dc.origin.y;
    for (const RECT& r : DrawableRects(dc)) {
      if (sx >= r.left && sx < r.right && sy >= r.top && sy < r.bottom) return TRUE;
    }
    return FALSE;
  }, FALSE);
}

// ---- palettes ----
WINPLAT_API HPALETTE WINAPI SelectPalette(HDC hdc, HPALETTE hPal, BOOL) {
  Guard g(Lock());
  auto dc = FindDc(hdc);
  auto pal = Find(hPal, OBJ_PAL);
  if (!dc || !pal) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // The palette applies to palette-index colours at once, but the system colours change only in
  // RealizePalette. The third argument has no effect.
  return static_cast<HPALETTE>(Swap(*dc, dc->st.palette, dc->st.hPalette, pal, hPal));
}

WINPLAT_API UINT WINAPI RealizePalette(HDC hdc) {
  return WithDc(hdc, [&](Dc& dc) -> UINT {
    if (!PaletteDisplay() || !dc.st.palette || dc.st.palette->stock) return 0;
    // Each entry takes an equal system colour, else the next free slot between the static ones.
    std::vector<ULONG>& sys = SystemPalette();
    UINT mapped = 0;
    // Every call starts again at slot 10, so a newly realized palette overwrites the colours of
    // the one before.
    size_t next = 10;
    for (const PALETTEENTRY& e : dc.st.palette->entries) {
      const ULONG rgb = (ULONG{e.peRed} << 16) | (ULONG{e.peGreen} << 8) | e.peBlue;
      // This also covers duplicates within the palette: the second finds the colour the first has
      // just stored and takes no slot. Such entries aren't counted in the result.
      if (std::find(sys.begin(), sys.end(), rgb) != sys.end()) continue;
      // There are 236 free slots, 10 to 245. Once they are used up, the next new colour ends the
      // mapping.
      if (next >= 246) break;
      sys[next++] = rgb;
      ++mapped;
    }
    auto screen = ScreenSurface(nullptr);
    if (screen && screen->bpp == 8) Recolor(screen.get(), sys);
    if (dc.kind == DcKind::Memory && dc.st.bitmap && dc.st.bitmap->bpp == 8 && !dc.st.bitmap->dibSection &&
        !dc.st.bitmap->stock) {
      // A memory DC's own 8-bit bitmap follows the new system colours. DIB sections and stock
      // bitmaps keep their tables.
      Recolor(dc.st.bitmap.get(), sys);
    }
    return mapped;
  }, GDI_ERROR);
}

WINPLAT_API COLORREF WINAPI GetNearestColor(HDC hdc, COLORREF color) {
  return WithDc(hdc, [&](Dc& dc) -> COLORREF {
    if (!dc.st.bitmap) return CLR_INVALID;
    const Bitmap& bm = *dc.st.bitmap;
    const ULONG rgb = ResolveColor(dc, color);
    // A printer DC and a memory DC holding the stock bitmap answer for the device.
    if (dc.kind == DcKind::Printer) return FromRgb(rgb);
    // Converting to a pixel value and back gives the colour the surface would really hold.
    return FromRgb(RgbOf(bm, PixelOf(bm, rgb)));
  }, CLR_INVALID);
}

// ---- host controls ----
WINPLAT_API HDC WinplatCreatePrinterDC(const WinplatPrinterDcDesc* desc) {
  // The resolution must be positive, since GetDeviceCaps divides by it. A page size of 0 is
  // accepted.
  if (!desc || desc->dpi <= 0 || desc->pageWidth < 0 || desc->pageHeight < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Guard g(Lock());
  // Drawing on a printer DC lands on a bitmap of its own; the page itself is the host's.
  auto surface = MakeBitmap(1, 1, 32, true, {}, nullptr);
  if (!surface) return nullptr;
  HGDIOBJ h = NewObject(surface);
  HDC hdc = NewDc(DcKind::Printer, surface, h);
  wp::CloseObjectHandle(h, wp::Kind::Gdi);  // the DC alone holds its bitmap
  // NewDc knows nothing of printers, so these fields are filled in afterwards, under the same lock
  // and before the caller has the handle.
  auto dc = FindDc(hdc);
  dc->printer.escape = desc->escape;
  dc->printer.context = desc->context;
  dc->printer.dpi = desc->dpi;
  dc->printer.page = {desc->pageWidth, desc->pageHeight};
  return hdc;
}

WINPLAT_API ULONG WinplatGdiLiveObjects(DWORD objType) {
  Guard g(Lock());
  // Types from 16 up report 0 without a lookup. A negative count is raised to 0, as the unsigned
  // cast would turn it into a huge number.
  return objType < 16 ? static_cast<ULONG>(std::max<long>(0, LiveCount(objType))) : 0;
}
