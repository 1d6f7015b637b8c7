// GDI objects: the handle table, stock objects, pens, brushes, fonts, palettes and regions, and
// the calls every kind shares (SelectObject, GetObject, DeleteObject).
#include <algorithm>
#include <array>
#include <cstring>

#include "gdi_internal.h"
#include "winplat/gdi_host.h"

namespace wp::gdi {

// Built on first use, so it is ready even for callers that run during static initialisation. It is
// recursive, so a thread already holding it may enter another call that takes it again.
std::recursive_mutex& Lock() {
  static std::recursive_mutex m;
  return m;
}

namespace {
// Indexed by the OBJ_ type number. The counters are atomic, so they can be changed or read without
// holding Lock().
std::array<std::atomic<long>, 16> g_live{};
}  // namespace

// A type outside the table is ignored here and reads as 0 in LiveCount, so an odd type number
// never indexes past the array.
void CountLive(DWORD type, int delta) {
  if (type < g_live.size()) g_live[type].fetch_add(delta);
}

long LiveCount(DWORD type) { return type < g_live.size() ? g_live[type].load() : 0; }

HGDIOBJ NewObject(std::shared_ptr<GdiObject> obj) { return wp::NewHandle(std::move(obj)); }

// Type 0 accepts any GDI object. A request for OBJ_DC also accepts a memory DC, but a request for
// OBJ_MEMDC does not accept a plain DC. The returned pointer shares ownership, so the object
// outlives its handle while the caller works with it. No last error is set here; that is left to
// callers.
std::shared_ptr<GdiObject> Find(HGDIOBJ h, DWORD type) {
  if (h == nullptr) return nullptr;
  auto obj = std::dynamic_pointer_cast<GdiObject>(wp::LookupHandle(h, wp::Kind::Gdi));
  if (!obj) return nullptr;
  if (type == 0 || obj->type == type || (type == OBJ_DC && obj->type == OBJ_MEMDC)) return obj;
  return nullptr;
}

HGDIOBJ NewStock(std::shared_ptr<GdiObject> obj) {
  // Marked before the handle exists, so nobody can reach the object through its handle while
  // DeleteObject would still treat it as an ordinary one.
  obj->stock = true;
  // Takes one off the count for this type. It must come before the move below, which empties obj.
  CountLive(obj->type, -1);
  return NewObject(std::move(obj));
}

// Compares by squared distance over red, green and blue, read from bits 16, 8 and 0. For 0x800000
// against {0x000000, 0xFF0000} the distances are 128*128 = 16384 and 127*127 = 16129, so index 1
// wins. An empty list gives 0, which is then not a valid index.
ULONG NearestIndex(const std::vector<ULONG>& colors, ULONG rgb) {
  ULONG best = 0, bestD = 0xFFFFFFFF;
  for (size_t i = 0; i < colors.size(); ++i) {
    const int dr = static_cast<int>((colors[i] >> 16) & 0xFF) - static_cast<int>((rgb >> 16) & 0xFF);
    const int dg = static_cast<int>((colors[i] >> 8) & 0xFF) - static_cast<int>((rgb >> 8) & 0xFF);
    const int db = static_cast<int>(colors[i] & 0xFF) - static_cast<int>(rgb & 0xFF);
    const ULONG d = static_cast<ULONG>(dr * dr + dg * dg + db * db);
    // The strict comparison keeps the lowest index on a tie. The largest possible distance,
    // 3*255*255 = 195075, is far below the starting value, so the first colour is always taken.
    if (d < bestD) bestD = d, best = static_cast<ULONG>(i);
  }
  return best;
}

// ---- regions ----
namespace {
// Right and bottom edges are exclusive, so equal edges already mean no pixels. Inverted edges
// count as empty too, which is how Cut reports two rectangles that miss each other.
bool EmptyRect(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }
// The result may be inverted and must go through EmptyRect before use: spans 0..10 and 20..30 give
// left 20 and right 10.
RECT Cut(const RECT& a, const RECT& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}
// a minus b as up to four rectangles.
void SubtractOne(const RECT& a, const RECT& b, Rects* out) {
  const RECT c = Cut(a, b);
  if (EmptyRect(c)) {
    out->push_back(a);
    return;
  }
  // The bands above and below take the full width of a, while the side pieces take only the height
  // of the overlap, so no two pieces share a pixel. {0,0,10,10} minus {2,3,5,6} gives {0,0,10,3},
  // {0,6,10,10}, {0,3,2,6} and {5,3,10,6}: 91 pixels, which is 100 less 9. If b covers a, nothing
  // is added.
  if (a.top < c.top) out->push_back({a.left, a.top, a.right, c.top});
  if (c.bottom < a.bottom) out->push_back({a.left, c.bottom, a.right, a.bottom});
  if (a.left < c.left) out->push_back({a.left, c.top, c.left, c.bottom});
  if (c.right < a.right) out->push_back({c.right, c.top, a.right, c.bottom});
}
}  // namespace

// Cuts every rectangle of a with every one of b. If neither input list overlaps itself, the result
// does not either.
Rects IntersectRects(const Rects& a, const Rects& b) {
  Rects out;
  for (const RECT& x : a) {
    for (const RECT& y : b) {
      const RECT c = Cut(x, y);
      if (!EmptyRect(c)) out.push_back(c);
    }
  }
  return out;
}

// Each rectangle of b is cut out of whatever the earlier ones left, so the working list is rebuilt
// once per rectangle of b and may grow up to fourfold in a pass.
Rects SubtractRects(const Rects& a, const Rects& b) {
  Rects cur = a;
  for (const RECT& y : b) {
    Rects next;
    for (const RECT& x : cur) SubtractOne(x, y, &next);
    cur = std::move(next);
  }
  return cur;
}

// Only the part of b outside a is appended, so ground covered by both is not listed twice.
Rects UnionRects(const Rects& a, const Rects& b) {
  Rects out = a;
  const Rects extra = SubtractRects(b, a);
  out.insert(out.end(), extra.begin(), extra.end());
  return out;
}

// An empty list gives the zero rectangle; the early return also keeps r[0] from being read when
// there is none.
RECT BoundsOf(const Rects& r) {
  if (r.empty()) return {0, 0, 0, 0};
  RECT b = r[0];
  for (const RECT& x : r) {
    b.left = std::min(b.left, x.left), b.top = std::min(b.top, x.top);
    b.right = std::max(b.right, x.right), b.bottom = std::max(b.bottom, x.bottom);
  }
  return b;
}

// The kind follows from the number of rectangles alone, so the list must hold no empty ones. The
// functions that build regions here drop empty rectangles before storing them.
int RegionKind(const Rects& r) { return r.empty() ? NULLREGION : r.size() == 1 ? SIMPLEREGION : COMPLEXREGION; }

// ---- drawing-call log ----
namespace {
// Atomic so that Log can test it without taking the mutex, keeping drawing calls cheap while
// logging is off. g_logLock guards only the text.
std::atomic<bool> g_logOn{false};
std::mutex g_logLock;
std::string g_log;
}  // namespace

bool LogOn() { return g_logOn.load(); }
void Log(const std::string& line) {
  if (!LogOn()) return;
  std::lock_guard<std::mutex> g(g_logLock);
  // The size is tested before appending, so the text can pass 4 MiB by at most one line. After
  // that, new lines are dropped until the log is cleared.
  if (g_log.size() < (4u << 20)) g_log += line + "\n";
}
void SetLogging(bool on) { g_logOn.store(on); }
// Returns the full length without the terminator, however much was copied, so a caller can ask
// with a null buffer and then allocate one byte more. With 10 bytes logged and a size of 4, it
// copies 3 bytes and a zero and returns 10. Copying and clearing happen under one lock, so no line
// can slip in between and be lost.
ULONG CopyLog(char* buffer, ULONG size, bool clear) {
  std::lock_guard<std::mutex> g(g_logLock);
  const ULONG full = static_cast<ULONG>(g_log.size());
  if (buffer && size > 0) {
    const size_t n = std::min<size_t>(size - 1, g_log.size());
    std::memcpy(buffer, g_log.data(), n);
    buffer[n] = 0;
  }
  if (clear) g_log.clear();
  return full;
}
// n counts UTF-16 units, so the text needs no terminator. A null pointer gives an empty string
// whatever n is.
std::string Narrow(const WCHAR* s, size_t n) { return s ? wp::ToUtf8(std::u16string_view(s, n)) : std::string(); }

}  // namespace wp::gdi

using namespace wp::gdi;

namespace {

// Lets callers pass any two opposite corners: (10, 20) and (0, 5) become {0, 5, 10, 20}.
RECT Ordered(int x1, int y1, int x2, int y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

template <class T>
HGDIOBJ Stock(std::shared_ptr<T> obj) {
  return NewStock(std::move(obj));
}

// Builds the object without a handle, so the same code serves stock pens and those from CreatePen.
// A negative width is stored as 0.
std::shared_ptr<Pen> MakePen(UINT style, LONG width, COLORREF c) {
  auto p = std::make_shared<Pen>();
  p->log.lopnStyle = style;
  p->log.lopnWidth = {std::max<LONG>(width, 0), 0};
  p->log.lopnColor = c;
  return p;
}

std::shared_ptr<Brush> MakeBrush(UINT style, COLORREF c, ULONG_PTR hatch) {
  auto b = std::make_shared<Brush>();
  b->log = {style, c, hatch};
  return b;
}

std::shared_ptr<Font> MakeFont(LONG height, LONG weight, BYTE pitch, const char16_t* face) {
  auto f = std::make_shared<Font>();
  f->log.lfHeight = height;
  f->log.lfWeight = weight;
  f->log.lfCharSet = DEFAULT_CHARSET;
  f->log.lfPitchAndFamily = pitch;
  // Stops one short of the field, so a long name is cut and the last unit is left for the
  // terminator.
  for (size_t i = 0; face[i] && i + 1 < LF_FACESIZE; ++i) f->log.lfFaceName[i] = face[i];
  return f;
}

// The stock objects, made once. Their handles never close.
struct StockTable {
  // Indexed by the stock object number. Numbers with no object, such as 9, stay null, and
  // GetStockObject returns that null.
  HGDIOBJ objs[DC_PEN + 1] = {};
  // Kept apart because GetStockObject has no number for it; StockMonoBitmap hands it out.
  HGDIOBJ monoBitmap = nullptr;
  StockTable() {
    objs[WHITE_BRUSH] = Stock(MakeBrush(BS_SOLID, RGB(255, 255, 255), 0));
    objs[LTGRAY_BRUSH] = Stock(MakeBrush(BS_SOLID, RGB(192, 192, 192), 0));
    objs[GRAY_BRUSH] = Stock(MakeBrush(BS_SOLID, RGB(128, 128, 128), 0));
    objs[DKGRAY_BRUSH] = Stock(MakeBrush(BS_SOLID, RGB(64, 64, 64), 0));
    objs[BLACK_BRUSH] = Stock(MakeBrush(BS_SOLID, RGB(0, 0, 0), 0));
    objs[NULL_BRUSH] = Stock(MakeBrush(BS_NULL, 0, 0));
    objs[WHITE_PEN] = Stock(MakePen(PS_SOLID, 0, RGB(255, 255, 255)));
    objs[BLACK_PEN] = Stock(MakePen(PS_SOLID, 0, RGB(0, 0, 0)));
    objs[NULL_PEN] = Stock(MakePen(PS_NULL, 0, 0));
    objs[OEM_FIXED_FONT] = Stock(MakeFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, u"Terminal"));
    objs[ANSI_FIXED_FONT] = Stock(MakeFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, u"Courier"));
    objs[ANSI_VAR_FONT] = Stock(MakeFont(12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, u"MS Sans Serif"));
    objs[SYSTEM_FONT] = Stock(MakeFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, u"System"));
    objs[DEVICE_DEFAULT_FONT] = Stock(MakeFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, u"System"));
    objs[SYSTEM_FIXED_FONT] = Stock(MakeFont(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, u"Fixedsys"));
    objs[DEFAULT_GUI_FONT] = Stock(MakeFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, u"MS Shell Dlg"));
    auto pal = std::make_shared<Palette>();
    // The default palette: the sixteen colours of the VGA set, then four more of the system's.
    static constexpr ULONG kDefault[20] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
                                           0xC0C0C0, 0xC0DCC0, 0xA6CAF0, 0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000,
                                           0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (ULONG rgb : kDefault) {
      // The table holds red in the high byte, unlike a COLORREF, so 0xA6CAF0 becomes red 166,
      // green 202, blue 240.
      pal->entries.push_back({static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb), 0});
    }
    objs[DEFAULT_PALETTE] = Stock(std::move(pal));
    objs[DC_BRUSH] = Stock(MakeBrush(BS_SOLID, RGB(255, 255, 255), 0));
    objs[DC_PEN] = Stock(MakePen(PS_SOLID, 0, RGB(0, 0, 0)));
    auto mono = MakeBitmap(1, 1, 1, true, {}, nullptr);
    if (mono) monoBitmap = NewStock(std::move(mono));
  }
};

// The first call builds the whole set. Both callers take Lock() before coming here.
StockTable& Stocks() {
  static StockTable* t = new StockTable();  // lives as long as the process: stock handles never close
  return *t;
}

}  // namespace

namespace wp::gdi {
HGDIOBJ StockMonoBitmap() {
  Guard g(Lock());
  return Stocks().monoBitmap;
}
}  // namespace wp::gdi

WINPLAT_API HGDIOBJ WINAPI GetStockObject(int i) {
  Guard g(Lock());
  if (i < 0 || i > DC_PEN) return nullptr;
  return Stocks().objs[i];
}

WINPLAT_API HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color) {
  // Keeps only the style bits, so end cap, join and pen type flags are dropped. What remains above
  // PS_INSIDEFRAME, such as PS_USERSTYLE, is refused.
  const UINT style = static_cast<UINT>(iStyle) & PS_STYLE_MASK;
  if (style > PS_INSIDEFRAME) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Guard g(Lock());
  return static_cast<HPEN>(NewObject(MakePen(style, cWidth, color)));
}

WINPLAT_API HPEN WINAPI CreatePenIndirect(const LOGPEN* plpen) {
  if (!plpen) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Only the x part of the width is used; y is ignored.
  return CreatePen(static_cast<int>(plpen->lopnStyle), plpen->lopnWidth.x, plpen->lopnColor);
}

WINPLAT_API HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
  Guard g(Lock());
  return static_cast<HBRUSH>(NewObject(MakeBrush(BS_SOLID, color, 0)));
}

WINPLAT_API HBRUSH WINAPI CreateHatchBrush(int iHatch, COLORREF color) {
  if (iHatch < HS_HORIZONTAL || iHatch > HS_DIAGCROSS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Guard g(Lock());
  return static_cast<HBRUSH>(NewObject(MakeBrush(BS_HATCHED, color, static_cast<ULONG_PTR>(iHatch))));
}

WINPLAT_API HBRUSH WINAPI CreatePatternBrush(HBITMAP hbm) {
  Guard g(Lock());
  auto src = FindAs<Bitmap>(hbm, OBJ_BITMAP);
  if (!src) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // The brush copies the pixels, so the caller may delete the bitmap at once. A pattern beyond
  // 64 x 64 pixels is cut to that.
  const LONG w = std::min<LONG>(src->width, 64), h = std::min<LONG>(src->height, 64);
  auto copy = MakeBitmap(w, h, src->bpp, true, src->colors, src->masks);
  if (!copy) return nullptr;
  copy->dibSection = src->dibSection;
  // Bytes that hold pixels, rounded up: 10 pixels at 1 bit take 2 bytes, at 24 bits 30. Since w
  // never exceeds the source width, no read passes the end of a source row, and copying row by row
  // lets the two bitmaps differ in stride.
  const size_t rowBytes = (static_cast<size_t>(w) * src->bpp + 7) / 8;
  for (LONG y = 0; y < h; ++y) std::memcpy(copy->Row(y), src->Row(y), rowBytes);
  auto b = MakeBrush(BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(hbm));
  b->pattern = std::move(copy);
  // Kept so that GetObject can report the handle the caller gave. It holds no ownership and may
  // name a bitmap already deleted; the pixels come from pattern.
  b->patternHandle = hbm;
  return static_cast<HBRUSH>(NewObject(std::move(b)));
}

WINPLAT_API HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* plbrush) {
  if (!plbrush) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Each style goes through its own creation call, so the checks there apply here as well. lbHatch
  // is a hatch number for BS_HATCHED but a bitmap handle for BS_PATTERN.
  switch (plbrush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(plbrush->lbColor);
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(plbrush->lbHatch), plbrush->lbColor);
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(plbrush->lbHatch));
    case BS_NULL: {
      Guard g(Lock());
      return static_cast<HBRUSH>(NewObject(MakeBrush(BS_NULL, 0, 0)));
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

WINPLAT_API HFONT WINAPI CreateFontIndirectW(const LOGFONTW* lplf) {
  if (!lplf) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto f = std::make_shared<Font>();
  f->log = *lplf;
  f->log.lfFaceName[LF_FACESIZE - 1] = 0;  // a face name always ends inside its field
  Guard g(Lock());
  return static_cast<HFONT>(NewObject(std::move(f)));
}

WINPLAT_API HFONT WINAPI CreateFontW(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
                                     DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet,
                                     DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality,
                                     DWORD iPitchAndFamily, LPCWSTR pszFaceName) {
  LOGFONTW lf{};
  lf.lfHeight = cHeight;
  lf.lfWidth = cWidth;
  lf.lfEscapement = cEscapement;
  lf.lfOrientation = cOrientation;
  lf.lfWeight = cWeight;
  // Compared with 0 before narrowing, because a plain cast would turn a true value such as 256
  // into 0.
  lf.lfItalic = static_cast<BYTE>(bItalic != 0);
  lf.lfUnderline = static_cast<BYTE>(bUnderline != 0);
  lf.lfStrikeOut = static_cast<BYTE>(bStrikeOut != 0);
  lf.lfCharSet = static_cast<BYTE>(iCharSet);
  lf.lfOutPrecision = static_cast<BYTE>(iOutPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(iClipPrecision);
  lf.lfQuality = static_cast<BYTE>(iQuality);
  lf.lfPitchAndFamily = static_cast<BYTE>(iPitchAndFamily);
  // A null face name leaves the zeroed field as it is, an empty name. Longer names are cut to
  // LF_FACESIZE - 1 units.
  for (size_t i = 0; pszFaceName && pszFaceName[i] && i + 1 < LF_FACESIZE; ++i) lf.lfFaceName[i] = pszFaceName[i];
  return CreateFontIndirectW(&lf);
}

WINPLAT_API HPALETTE WINAPI CreatePalette(const LOGPALETTE* plpal) {
  if (!plpal || plpal->palNumEntries == 0 || plpal->palVersion != 0x300) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto p = std::make_shared<Palette>();
  // palPalEntry is declared with one element but runs on past the structure, so the caller must
  // supply palNumEntries entries. They are copied, and the caller's memory is not needed
  // afterwards.
  p->entries.assign(plpal->palPalEntry, plpal->palPalEntry + plpal->palNumEntries);
  Guard g(Lock());
  return static_cast<HPALETTE>(NewObject(std::move(p)));
}

WINPLAT_API UINT WINAPI GetPaletteEntries(HPALETTE hpal, UINT iStart, UINT cEntries, LPPALETTEENTRY pPalEntries) {
  Guard g(Lock());
  auto p = FindAs<Palette>(hpal, OBJ_PAL);
  if (!p) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // A null buffer asks for the total count, whatever iStart and cEntries say.
  if (!pPalEntries) return static_cast<UINT>(p->entries.size());
  if (iStart >= p->entries.size()) return 0;
  // The check above keeps this subtraction from wrapping. With 20 entries, a start of 18 and a
  // request for 5, it copies and returns 2.
  const UINT n = std::min<UINT>(cEntries, static_cast<UINT>(p->entries.size()) - iStart);
  std::copy_n(p->entries.begin() + iStart, n, pPalEntries);
  return n;
}

WINPLAT_API UINT WINAPI GetNearestPaletteIndex(HPALETTE h, COLORREF color) {
  Guard g(Lock());
  auto p = FindAs<Palette>(h, OBJ_PAL);
  if (!p) {
    SetLastError(ERROR_INVALID_HANDLE);
    return CLR_INVALID;
  }
  std::vector<ULONG> rgb;
  // Packed with red in the high byte, the layout NearestIndex reads.
  for (const PALETTEENTRY& e : p->entries) rgb.push_back((ULONG{e.peRed} << 16) | (ULONG{e.peGreen} << 8) | e.peBlue);
  // The top byte of a COLORREF can carry flags rather than colour, so it is masked off before the
  // comparison.
  return NearestIndex(rgb, ToRgb(color & 0xFFFFFF));
}

WINPLAT_API HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2) {
  auto r = std::make_shared<Region>();
  const RECT rc = Ordered(x1, y1, x2, y2);
  // A rectangle with no area still yields a valid handle, to a region with an empty list; it is
  // not a failure.
  if (rc.left < rc.right && rc.top < rc.bottom) r->rects.push_back(rc);
  Guard g(Lock());
  return static_cast<HRGN>(NewObject(std::move(r)));
}

WINPLAT_API HRGN WINAPI CreateRectRgnIndirect(const RECT* lprect) {
  if (!lprect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

WINPLAT_API BOOL WINAPI SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom) {
  Guard g(Lock());
  auto r = FindAs<Region>(hrgn, OBJ_REGION);
  if (!r) return FALSE;
  // The region is changed in place, so its handle stays good, and an area of zero leaves it empty.
  r->rects.clear();
  const RECT rc = Ordered(left, top, right, bottom);
  if (rc.left < rc.right && rc.top < rc.bottom) r->rects.push_back(rc);
  return TRUE;
}

WINPLAT_API int WINAPI CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode) {
  Guard g(Lock());
  auto d = FindAs<Region>(hrgnDst, OBJ_REGION);
  auto a = FindAs<Region>(hrgnSrc1, OBJ_REGION);
  // RGN_COPY uses only the first source. Pointing b at a lets the null check below pass even when
  // hrgnSrc2 is null.
  auto b = iMode == RGN_COPY ? a : FindAs<Region>(hrgnSrc2, OBJ_REGION);
  if (!d || !a || !b) return ERROR;
  // Built apart from the destination, because hrgnDst may also be one of the sources. An unknown
  // mode returns before anything is stored, leaving the destination as it was.
  Rects out;
  switch (iMode) {
    case RGN_AND: out = IntersectRects(a->rects, b->rects); break;
    case RGN_OR: out = UnionRects(a->rects, b->rects); break;
    // What is only in a, joined with what is only in b. {0,0,10,10} and {5,0,15,10} give
    // {0,0,5,10} and {10,0,15,10}, reported as COMPLEXREGION.
    case RGN_XOR: out = UnionRects(SubtractRects(a->rects, b->rects), SubtractRects(b->rects, a->rects)); break;
    case RGN_DIFF: out = SubtractRects(a->rects, b->rects); break;
    case RGN_COPY: out = a->rects; break;
    default: return ERROR;
  }
  d->rects = std::move(out);
  return RegionKind(d->rects);
}

WINPLAT_API int WINAPI GetRgnBox(HRGN hrgn, LPRECT lprc) {
  Guard g(Lock());
  auto r = FindAs<Region>(hrgn, OBJ_REGION);
  if (!r || !lprc) return ERROR;
  *lprc = BoundsOf(r->rects);
  return RegionKind(r->rects);
}

WINPLAT_API BOOL WINAPI PtInRegion(HRGN hrgn, int x, int y) {
  Guard g(Lock());
  auto r = FindAs<Region>(hrgn, OBJ_REGION);
  if (!r) return FALSE;
  for (const RECT& rc : r->rects) {
    // Left and top edges are inside, right and bottom are not: {0,0,10,10} holds (0,0) but not
    // (10,10).
    if (x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom) return TRUE;
  }
  return FALSE;
}

WINPLAT_API int WINAPI OffsetRgn(HRGN hrgn, int x, int y) {
  Guard g(Lock());
  auto r = FindAs<Region>(hrgn, OBJ_REGION);
  if (!r) return ERROR;
  for (RECT& rc : r->rects) rc = {rc.left + x, rc.top + y, rc.right + x, rc.bottom + y};
  return RegionKind(r->rects);
}

WINPLAT_API DWORD WINAPI GetObjectType(HGDIOBJ h) {
  Guard g(Lock());
  auto o = Find(h, 0);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return o->type;
}

WINPLAT_API BOOL WINAPI DeleteObject(HGDIOBJ ho) {
  Guard g(Lock());
  auto o = Find(ho, 0);
  // Device contexts are refused here; they are released through DeleteDC or ReleaseDC.
  if (!o || o->type == OBJ_DC || o->type == OBJ_MEMDC) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Deleting a stock object reports success and does nothing, so callers need not tell stock
  // handles from their own.
  if (o->stock) return TRUE;
  // An object still selected into a DC stays: the DC draws with it.
  if (o->selected > 0) return FALSE;
  // This ends the handle, not necessarily the object: anyone still holding a shared pointer keeps
  // it alive. The local o is declared after the guard, so it is released before the lock is.
  return wp::CloseObjectHandle(ho, wp::Kind::Gdi) ? TRUE : FALSE;
}

namespace {

int Describe(HANDLE h, int c, LPVOID pv) {
  Guard g(Lock());
  auto o = Find(h, 0);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // Shared ending for every kind. A null pv returns the size needed; otherwise the record is cut
  // to c bytes and the number copied is returned, so c = 4 on a 16-byte LOGPEN gives 4.
  auto put = [&](const void* rec, int size) -> int {
    if (!pv) return size;
    if (c <= 0) return 0;
    const int n = std::min(c, size);
    std::memcpy(pv, rec, static_cast<size_t>(n));
    return n;
  };
  switch (o->type) {
    case OBJ_PEN: return put(&static_cast<Pen&>(*o).log, sizeof(LOGPEN));
    case OBJ_BRUSH: {
      const Brush& b = static_cast<Brush&>(*o);
      // Works on a copy, so filling in the pattern handle does not alter the brush.
      LOGBRUSH lb = b.log;
      if (b.log.lbStyle == BS_PATTERN) lb.lbHatch = reinterpret_cast<ULONG_PTR>(b.patternHandle);
      return put(&lb, sizeof(LOGBRUSH));
    }
    case OBJ_FONT: return put(&static_cast<Font&>(*o).log, sizeof(LOGFONTW));
    case OBJ_PAL: {
      // A palette reports only its entry count, as a WORD, held to 65535 so that a larger count
      // cannot wrap.
      const WORD n = static_cast<WORD>(std::min<size_t>(static_cast<Palette&>(*o).entries.size(), 0xFFFF));
      return put(&n, sizeof(WORD));
    }
    case OBJ_BITMAP: {
      const Bitmap& b = static_cast<Bitmap&>(*o);
      // Unlike the other kinds, a bitmap is never cut short: a buffer smaller than BITMAP fails.
      if (pv && c < static_cast<int>(sizeof(BITMAP))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      // Zero-filled, so fields not set below read as 0 or null. For the row size, 17 pixels at 1
      // bit give (17 + 15) / 16 * 2 = 4 bytes, and 3 pixels at 24 bits round 9 bytes up to 10.
      DIBSECTION ds{};
      ds.dsBm.bmWidth = b.width;
      ds.dsBm.bmHeight = b.height;
      // A DIB section reports its rows as stored; other bitmaps the even row size of their kind.
      ds.dsBm.bmWidthBytes =
          b.dibSection ? b.stride : static_cast<LONG>((static_cast<int64_t>(b.width) * b.bpp + 15) / 16 * 2);
      ds.dsBm.bmPlanes = 1;
      ds.dsBm.bmBitsPixel = b.bpp;
      // Returns before bmBits is set, so only a DIB section exposes its pixel address.
      if (!b.dibSection) return put(&ds.dsBm, sizeof(BITMAP));
      ds.dsBm.bmBits = b.bits;
      ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
      ds.dsBmih.biWidth = b.width;
      // A negative height marks rows stored from the top down.
      ds.dsBmih.biHeight = b.topDown ? -b.height : b.height;
      ds.dsBmih.biPlanes = 1;
      ds.dsBmih.biBitCount = b.bpp;
      ds.dsBmih.biCompression = (b.masks[0] | b.masks[1] | b.masks[2]) ? BI_BITFIELDS : BI_RGB;
      // Widened before multiplying, so the product is not formed in 32-bit signed arithmetic.
      ds.dsBmih.biSizeImage = static_cast<DWORD>(static_cast<uint64_t>(b.stride) * b.height);
      ds.dsBmih.biClrUsed = static_cast<DWORD>(b.colors.size());
      std::copy(b.masks, b.masks + 3, ds.dsBitfields);
      // The full record goes out only when the buffer has room for it. A size query with a null
      // pv, or a smaller buffer, gets the plain BITMAP part.
      if (pv && c >= static_cast<int>(sizeof(DIBSECTION))) return put(&ds, sizeof(DIBSECTION));
      return put(&ds.dsBm, sizeof(BITMAP));
    }
    // Device contexts and regions end here: the handle is valid, but there is no record to give.
    default: SetLastError(ERROR_INVALID_HANDLE); return 0;
  }
}

}  // namespace

WINPLAT_API int WINAPI GetObjectW(HANDLE h, int c, LPVOID pv) { return Describe(h, c, pv); }
WINPLAT_API int WINAPI GetObjectA(HANDLE h, int c, LPVOID pv) { return Describe(h, c, pv); }

// Switching logging off keeps the text gathered so far, so it can still be read.
WINPLAT_API void WinplatGdiLogCalls(BOOL on) { wp::gdi::SetLogging(on != FALSE); }

WINPLAT_API ULONG WinplatGdiCallLog(char* buffer, ULONG size) { return wp::gdi::CopyLog(buffer, size); }

// With no buffer the copy is skipped and only the clearing takes place; logging stays on or off as
// it was.
WINPLAT_API void WinplatGdiClearCallLog(void) { wp::gdi::CopyLog(nullptr, 0, true); }
