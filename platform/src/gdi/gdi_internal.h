// Internals of GDI32: the objects behind GDI handles, the device contexts and their state, and
// the glue that hands a DC's surface, clip, brush and colours to the pixel engine. Every object
// lives in the kernel handle table (so stale or forged handles are refused) and is freed in one
// place, its destructor, when the last handle or DC state lets it go.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core.h"
#include "winplat/ddi.h"
#include "winplat/gdi.h"

namespace wp::tt {
struct Face;
}  // namespace wp::tt

namespace wp::gdi {

// The lock of every GDI object and DC. Held while engine calls run (the engine never calls back).
std::recursive_mutex& Lock();
using Guard = std::lock_guard<std::recursive_mutex>;

// Live objects per OBJ_ type that are not stock objects (WinplatGdiLiveObjects).
void CountLive(DWORD type, int delta);
long LiveCount(DWORD type);

struct GdiObject : wp::Object {
  explicit GdiObject(DWORD t) : Object(wp::Kind::Gdi), type(t) { CountLive(type, +1); }
  ~GdiObject() override {
    if (!stock) CountLive(type, -1);
  }
  DWORD type;
  bool stock = false;  // survives DeleteObject
  int selected = 0;    // DC states (current and saved) that hold it
};

// Registers an object under a new handle.
HGDIOBJ NewObject(std::shared_ptr<GdiObject> obj);
// The live object of a handle, of the given OBJ_ type (0: any), or null.
std::shared_ptr<GdiObject> Find(HGDIOBJ h, DWORD type);
template <class T>
std::shared_ptr<T> FindAs(HGDIOBJ h, DWORD type) {
  return std::static_pointer_cast<T>(Find(h, type));
}
// Makes an object a stock object (uncounted, never deleted).
HGDIOBJ NewStock(std::shared_ptr<GdiObject> obj);
// The 1x1 monochrome bitmap every new memory DC starts with.
HGDIOBJ StockMonoBitmap();
// The colour of a system colour index, for brushes given as COLOR_* + 1.
COLORREF SysColor(int index);

// ---- colours ----
inline ULONG ToRgb(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
inline COLORREF FromRgb(ULONG rgb) { return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF); }
ULONG NearestIndex(const std::vector<ULONG>& colors, ULONG rgb);

// ---- objects ----
struct Pen : GdiObject {
  Pen() : GdiObject(OBJ_PEN) {}
  LOGPEN log{};
};

struct Bitmap;
struct Brush : GdiObject {
  Brush() : GdiObject(OBJ_BRUSH) {}
  LOGBRUSH log{};
  std::shared_ptr<Bitmap> pattern;  // BS_PATTERN: the brush's own copy
  HBITMAP patternHandle = nullptr;  // what GetObject reports
};

struct Font : GdiObject {
  Font() : GdiObject(OBJ_FONT) {}
  LOGFONTW log{};
};

struct Palette : GdiObject {
  Palette() : GdiObject(OBJ_PAL) {}
  std::vector<PALETTEENTRY> entries;
};

// A set of non-overlapping rectangles.
struct Region : GdiObject {
  Region() : GdiObject(OBJ_REGION) {}
  std::vector<RECT> rects;
};
using Rects = std::vector<RECT>;
Rects IntersectRects(const Rects& a, const Rects& b);
Rects SubtractRects(const Rects& a, const Rects& b);
Rects UnionRects(const Rects& a, const Rects& b);
RECT BoundsOf(const Rects& r);
int RegionKind(const Rects& r);

// A bitmap: pixels in DIB layout (rows padded to four bytes), read and written by the engine
// through its own surface over the same memory.
struct Bitmap : GdiObject {
  Bitmap() : GdiObject(OBJ_BITMAP) {}
  ~Bitmap() override;
  LONG width = 0, height = 0;
  WORD bpp = 0;
  bool topDown = true;
  bool dibSection = false;
  LONG stride = 0;
  // The pixels, 8-aligned and zeroed by calloc: fresh pages come zeroed from the system, so a
  // large bitmap is not cleared a second time.
  struct FreeStore {
    void operator()(uint64_t* p) const { std::free(p); }
  };
  std::unique_ptr<uint64_t[], FreeStore> store;
  size_t storeWords = 0;
  BYTE* bits = nullptr;
  std::vector<ULONG> colors;      // 0x00RRGGBB, for 1, 4 and 8 bits
  DWORD masks[3] = {0, 0, 0};     // bit fields of 16 and 32 bits (0: the default layout)
  HSURF hsurf = nullptr;
  SURFOBJ* so = nullptr;
  HPALETTE enginePal = nullptr;
  const void* ownerDc = nullptr;  // the DC that holds it selected
  BYTE* Row(LONG y) const { return bits + static_cast<int64_t>(topDown ? y : height - 1 - y) * stride; }
};

// Largest bitmap GDI makes, in bytes.
constexpr uint64_t kMaxBitmapBytes = 256ull << 20;
// A new zeroed bitmap with its engine surface; colours for 1-8 bits (empty: a grey ramp,
// black and white for one bit). Null (with the last error) when the size is wrong or too big.
std::shared_ptr<Bitmap> MakeBitmap(LONG width, LONG height, WORD bpp, bool topDown, std::vector<ULONG> colors,
                                   const DWORD* masks);
// The pixel value of the bitmap's format nearest to an RGB colour.
ULONG PixelOf(const Bitmap& bm, ULONG rgb);
// The colour a pixel value of the bitmap stands for.
ULONG RgbOf(const Bitmap& bm, ULONG value);
// A DIB header and colour table checked against the documented rules; false (with
// ERROR_INVALID_PARAMETER) when wrong. bitsSize: bytes the caller says the pixels hold (0 when
// not known). Fills in the colours (0x00RRGGBB; DIB_PAL_COLORS indexes palEntries), masks, the
// row stride and the number of rows.
struct DibInfo {
  LONG width = 0, height = 0;  // height positive
  bool topDown = false;
  WORD bpp = 0;
  DWORD masks[3] = {0, 0, 0};
  std::vector<ULONG> colors;
  uint64_t stride = 0;
  uint64_t imageBytes = 0;
};
bool ReadDibHeader(const BITMAPINFO* bmi, UINT usage, const std::vector<PALETTEENTRY>* palEntries, DibInfo* out);
// A bitmap over a caller's DIB rows (the engine only reads them).
std::shared_ptr<Bitmap> WrapDib(const DibInfo& info, const void* bits);
// A new bitmap from a packed DIB of `size` bytes (header, colours, rows), keeping its depth,
// colours and row order; null when it is not a DIB this can hold. Every offset is checked.
std::shared_ptr<Bitmap> ParseDib(const BYTE* dib, DWORD size);

// ---- device contexts ----
enum class DcKind { Screen, Memory, Printer, Window };

struct DcState {
  std::shared_ptr<Pen> pen;
  std::shared_ptr<Brush> brush;
  std::shared_ptr<Font> font;
  std::shared_ptr<Palette> palette;
  std::shared_ptr<Bitmap> bitmap;
  HGDIOBJ hPen = nullptr, hBrush = nullptr, hFont = nullptr, hPalette = nullptr, hBitmap = nullptr;
  COLORREF text = 0, bk = 0xFFFFFF;
  int bkMode = OPAQUE;
  UINT align = 0;
  int rop2 = R2_COPYPEN;
  int fillMode = ALTERNATE;
  int stretchMode = BLACKONWHITE;
  int charExtra = 0;
  POINT windowOrg{0, 0}, viewportOrg{0, 0}, brushOrg{0, 0}, pos{0, 0};
  bool hasClip = false;
  Rects clip;  // device coordinates of the DC
};

struct PathFigure {
  std::vector<POINTFIX> points;  // device coordinates of the surface
  bool closed = false;
};

struct PrinterHandler {
  int (*escape)(void* context, int iEscape, int cjIn, const void* in, int cjOut, void* out) = nullptr;
  void* context = nullptr;
  int dpi = 600;
  SIZE page{0, 0};
};

struct Dc : GdiObject {
  explicit Dc(DcKind k) : GdiObject(k == DcKind::Memory ? OBJ_MEMDC : OBJ_DC), kind(k) {}
  ~Dc() override;
  DcKind kind;
  DcState st;
  std::vector<DcState> saved;
  // Where the DC's device coordinates lie on its surface, and what of the surface it may touch
  // (window DCs: the window's part of its top-level window's bitmap).
  POINT origin{0, 0};
  bool limited = false;
  RECT visible{0, 0, 0, 0};  // surface coordinates
  // Path bracket.
  bool inPath = false, pathReady = false;
  std::vector<PathFigure> path;
  PrinterHandler printer;
  // A DC made to read what an owner draws keeps the text of every text call.
  bool keepsText = false;
  std::u16string keptText;
};

std::shared_ptr<Dc> FindDc(HDC h);
// Runs `f` on the DC of `hdc` under the GDI lock; a handle that names no DC fails with
// ERROR_INVALID_HANDLE and answers `fail`.
template <class F, class R = decltype(std::declval<F>()(std::declval<Dc&>()))>
R WithDc(HDC hdc, F&& f, std::type_identity_t<R> fail = R(0)) {
  Guard g(Lock());
  auto dc = FindDc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return fail;
  }
  return f(*dc);
}
// Takes hold of (or lets go of) every object of a state.
void HoldState(Dc* dc, DcState& st);
void DropState(Dc* dc, DcState& st);
// A new DC of a kind over a bitmap (null: the kind's default), with the stock objects selected.
HDC NewDc(DcKind kind, std::shared_ptr<Bitmap> surface, HGDIOBJ surfaceHandle);
// The screen's surface (32 bits, or 8 bits with a system palette when the machine setting
// "display_bits" is 8).
std::shared_ptr<Bitmap> ScreenSurface(HGDIOBJ* handle);
bool PaletteDisplay();
// The system palette of an 8-bit display (256 entries, 0x00RRGGBB).
std::vector<ULONG>& SystemPalette();

// Logical -> device -> surface coordinates.
// Coordinates are kept within +-2^30 so that no later sum of two of them can overflow.
inline LONG Clamp30(int64_t v) { return static_cast<LONG>(std::clamp<int64_t>(v, -(int64_t{1} << 30), int64_t{1} << 30)); }
inline POINT ToDevice(const DcState& s, int64_t x, int64_t y) {
  return {Clamp30(x - s.windowOrg.x + s.viewportOrg.x), Clamp30(y - s.windowOrg.y + s.viewportOrg.y)};
}
// The rectangles of the surface the DC may draw on now (surface coordinates), clip included.
Rects DrawableRects(const Dc& dc);
// A colour of the DC (COLORREF, PALETTEINDEX or PALETTERGB) as 0x00RRGGBB.
ULONG ResolveColor(const Dc& dc, COLORREF c);

// ---- engine glue ----
// Frees an engine object built for one call when it goes out of scope.
struct EngHold {
  void* p = nullptr;
  EngHold() = default;
  explicit EngHold(void* q) : p(q) {}
  EngHold(const EngHold&) = delete;
  EngHold& operator=(const EngHold&) = delete;
  ~EngHold();
};
// What one drawing call on a DC needs: the surface and its clip (null clip object: nothing
// visible, the call draws nothing and succeeds).
struct Canvas {
  POINTL BrushOrigin() const {
    return {dc->st.brushOrg.x + dc->origin.x, dc->st.brushOrg.y + dc->origin.y};
  }
  Dc* dc = nullptr;
  Bitmap* bm = nullptr;
  CLIPOBJ* clip = nullptr;
  EngHold clipHold;
  bool visible = false;
  bool Open(Dc* d, const RECT* extraClip = nullptr);  // extraClip: surface coordinates
};
BRUSHOBJ* NewSolid(const Bitmap& target, ULONG rgb);
// A brush (the DC's, or another) as an engine brush for the target, with the objects it needs.
// bo stays null for a null brush.
struct BrushHold {
  BRUSHOBJ* bo = nullptr;
  EngHold brush, xlate;
};
bool MakeBrushObj(Dc* dc, const Brush* brush, Bitmap* target, BrushHold* out);
// A translation from one bitmap's pixels to another's, by GDI's rules for monochrome sides
// (text and background colours of the destination DC; srcBk for a colour -> mono copy).
XLATEOBJ* NewXlate(const Bitmap& src, const Bitmap& dst, ULONG textRgb, ULONG bkRgb, ULONG srcBkRgb);
// Copies a bitmap's rectangle onto a DC's surface rectangle (surface coordinates), stretched to
// it, with a raster operation, through the DC's clip. A 1-bit source takes the DC's text and
// background colours.
BOOL BlitBitmap(Dc* dst, const RECT& dstRect, Bitmap* src, const RECT& srcRect, DWORD rop, const char* call);
// A DC's rectangle in logical coordinates as edges on its surface (not reordered).
RECT SurfaceEdges(const Dc& dc, int64_t l, int64_t t, int64_t r, int64_t b);
// Mix of a binary raster operation.
inline MIX MixOf(int rop2) { return static_cast<MIX>(rop2 | (rop2 << 8)); }

// ---- text ----
// The face a font draws with and its sizes in pixels. em is the cell height (ascent + descent):
// the height of a line of text. A TrueType face (tt) draws at ppem pixels an em; without one,
// the stand-in's dot font draws, its em the cell.
struct FontMetrics {
  LONG em = 16, ascent = 14, descent = 2, advance = 12, glyphW = 10;
  LONG maxAdvance = 12, internalLeading = 0, externalLeading = 0;
  bool bold = false, italic = false, underline = false, strike = false;  // bold: drawn twice
  LONG escapement = 0;  // tenths of a degree
  wp::tt::Face* tt = nullptr;
  bool realBold = false;  // the face itself is the bold one
  double ppem = 16;
  BYTE pitchAndFamily = FF_MODERN;  // as TEXTMETRIC reports it
};
// The face a font request draws with: the dot face by its name; else an installed family of
// that name, or the DejaVu family its name or pitch and family suggest; else (no TrueType faces
// installed) the dot face.
std::u16string ChooseFamily(const LOGFONTW& lf);
FontMetrics MetricsOf(const LOGFONTW& lf);
// The average advance, and the advance of one character (the face's default glyph's for a
// character it lacks), with the synthetic bold's extra pixel.
LONG CharAdvance(const FontMetrics& m);
LONG CharAdvanceOf(const FontMetrics& m, WCHAR ch);

// ---- drawing-call log ----
bool LogOn();
void SetLogging(bool on);
// Copies the log (NUL-terminated, at most size bytes) and answers its full length.
ULONG CopyLog(char* buffer, ULONG size, bool clear = false);
void Log(const std::string& line);
std::string Narrow(const WCHAR* s, size_t n);

// Adds device-coordinate figures of the DC's current path to an engine path.
PATHOBJ* BuildEnginePath(const std::vector<PathFigure>& figs);

}  // namespace wp::gdi
