// Text on a DC: a font draws with the installed TrueType face its request chooses, through
// FreeType, or with the engine's dot font scaled to the asked height. Upright text goes through
// the engine's text output (1-bit glyphs), except TrueType text on a display or memory surface,
// which FreeType's grey glyphs antialias; rotated (escapement) and italic text is drawn from the glyphs'
// outlines, turned and filled. Measuring uses the same faces and advances.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "ddi/truetype.h"
#include "gdi_internal.h"
#include "winplat/ddi_host.h"

namespace wp::gdi {
namespace {

constexpr char16_t kDotFace[] = u"Winplat Stand-in Dots";

bool Has(const std::u16string& low, std::u16string_view part) { return low.find(part) != std::u16string::npos; }

}  // namespace

std::u16string ChooseFamily(const LOGFONTW& lf) {
  const std::u16string_view name(lf.lfFaceName, wp::WLen(lf.lfFaceName));
  if (wp::EqualNoCase(name, kDotFace)) return kDotFace;
  if (!name.empty() && wp::tt::Find(name, false, nullptr)) return std::u16string(name);
  std::u16string low(name);
  for (char16_t& c : low) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  std::u16string family = u"DejaVu Sans";  // the dialog fonts, an empty or unknown name
  if (Has(low, u"courier") || Has(low, u"mono") || Has(low, u"console") || Has(low, u"consolas") ||
      (lf.lfPitchAndFamily & 3) == FIXED_PITCH) {
    family = u"DejaVu Sans Mono";
  } else if (Has(low, u"times") || Has(low, u"georgia") || Has(low, u"garamond") || Has(low, u"cambria") ||
             Has(low, u"roman") || Has(low, u"palatino") || Has(low, u"antiqua") ||
             (Has(low, u"serif") && !Has(low, u"sans")) || (lf.lfPitchAndFamily & 0xF0) == FF_ROMAN) {
    family = u"DejaVu Serif";
  }
  return wp::tt::Find(family, false, nullptr) ? family : std::u16string(kDotFace);
}

FontMetrics MetricsOf(const LOGFONTW& lf) {
  FontMetrics m;
  const LONG h = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
  const bool wantBold = lf.lfWeight >= FW_SEMIBOLD;
  m.italic = lf.lfItalic != 0;
  m.underline = lf.lfUnderline != 0;
  m.strike = lf.lfStrikeOut != 0;
  m.escapement = lf.lfEscapement % 3600;
  const std::u16string family = ChooseFamily(lf);
  if (family != kDotFace) m.tt = wp::tt::Find(family, wantBold, &m.realBold);
  if (m.tt) {
    const wp::tt::Design& d = wp::tt::DesignOf(m.tt);
    const double cellUnits = std::max(1, d.ascender + d.descender);
    // A negative height asks for the em, a positive one for the cell (ascent plus descent).
    const double want = std::clamp<LONG>(h == 0 ? 16 : h, 1, 1000);
    m.ppem = lf.lfHeight < 0 ? want : std::max(1.0, want * d.unitsPerEm / cellUnits);
    const double k = m.ppem / d.unitsPerEm;
    m.ascent = std::lround(d.ascender * k);
    m.descent = std::lround(d.descender * k);
    m.em = std::max<LONG>(1, m.ascent + m.descent);
    m.internalLeading = std::max<LONG>(0, m.em - std::lround(m.ppem));
    m.externalLeading = std::lround(d.lineGap * k);
    m.advance = std::max<LONG>(1, std::lround(d.avgWidth * k));
    m.maxAdvance = std::max<LONG>(1, std::lround(d.maxAdvance * k));
    m.glyphW = m.advance;
    m.bold = wantBold && !m.realBold;
    m.pitchAndFamily = static_cast<BYTE>(TMPF_VECTOR | TMPF_TRUETYPE |
                                         (d.fixedPitch ? FF_MODERN : TMPF_FIXED_PITCH | (d.serif ? FF_ROMAN : FF_SWISS)));
    return m;
  }
  // The stand-in font has no internal leading, so a cell height and a character height are one.
  m.em = std::clamp<LONG>(h == 0 ? 16 : h, 1, 1000);
  m.ppem = m.em;
  m.ascent = m.em * 7 / 8;  // the design's baseline lies under its seventh row of eight
  m.descent = m.em - m.ascent;
  m.advance = (6 * m.em + 4) / 8;
  m.maxAdvance = m.advance;
  m.glyphW = std::max<LONG>(1, (5 * m.em + 4) / 8);
  m.bold = wantBold;
  m.pitchAndFamily = TMPF_VECTOR | TMPF_TRUETYPE | FF_MODERN;  // fixed pitch: the pitch bit clear
  return m;
}

// A synthetic bold glyph is drawn twice, one pixel apart, and is one pixel wider.
LONG CharAdvance(const FontMetrics& m) { return m.advance + (m.bold ? 1 : 0); }

LONG CharAdvanceOf(const FontMetrics& m, WCHAR ch) {
  if (!m.tt) return CharAdvance(m);
  return (wp::tt::Advance(m.tt, m.ppem, ch) + 32) / 64 + (m.bold ? 1 : 0);
}

}  // namespace wp::gdi

using namespace wp::gdi;

namespace {

WCHAR Carried(const FontMetrics& m, WCHAR ch) {
  if (m.tt) return ch;  // FreeType draws the face's default glyph for a character it lacks
  BYTE rows[8];
  return WinplatDdiStandInGlyph(ch, rows) ? ch : u'?';
}

const LOGFONTW& FontOf(const Dc& dc) {
  static const LOGFONTW fallback{};
  return dc.st.font ? dc.st.font->log : fallback;
}

// The engine fonts text has drawn with, kept (with the glyphs they rendered) for the next
// text of the same face and size: a page of text renders each distinct glyph once. Used under
// the GDI lock.
class EngFonts {
 public:
  ~EngFonts() { Clear(); }
  FONTOBJ* Get(const FontMetrics& m) {
    const auto key = std::make_tuple(static_cast<const void*>(m.tt), m.realBold, std::lround(m.ppem * 64));
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (fonts_.size() >= kMaxFonts) Clear();
    WinplatDdiFontDesc d{};
    const double upem = m.tt ? wp::tt::DesignOf(m.tt).unitsPerEm : 2048.0;
    const float s = static_cast<float>(m.ppem / upem);
    d.xform = {s, 0, 0, s, 0, 0};
    const std::u16string family = m.tt ? wp::tt::FamilyOf(m.tt) : std::u16string(kDotFaceName);
    d.familyName = d.faceName = family.c_str();
    d.styleName = m.realBold ? u"Bold" : u"Regular";
    d.sizLogResPpi = {96, 96};
    d.flFontType = TRUETYPE_FONTTYPE;
    FONTOBJ* fo = WinplatDdiNewFont(&d);
    if (fo) fonts_.emplace(key, fo);
    return fo;
  }

 private:
  static constexpr size_t kMaxFonts = 64;
  static constexpr char16_t kDotFaceName[] = u"Winplat Stand-in Dots";
  void Clear() {
    for (auto& [k, fo] : fonts_) WinplatDdiFree(fo);
    fonts_.clear();
  }
  std::map<std::tuple<const void*, bool, long>, FONTOBJ*> fonts_;
};

FONTOBJ* EngFontOf(const FontMetrics& m) {
  static EngFonts* fonts = new EngFonts;  // for the process, as GDI keeps its realizations
  return fonts->Get(m);
}

// FreeType's grey (8-bit coverage) glyphs of the faces display text draws with, per face, size
// and character, rendered once. Used under the GDI lock.
const wp::tt::Bitmap* GreyGlyph(const FontMetrics& m, WCHAR code) {
  static auto* glyphs = new std::map<std::tuple<const void*, long, WCHAR>, wp::tt::Bitmap>();
  constexpr size_t kMaxGlyphs = 8192;
  const auto key = std::make_tuple(static_cast<const void*>(m.tt), std::lround(m.ppem * 64), code);
  if (auto it = glyphs->find(key); it != glyphs->end()) return &it->second;
  if (glyphs->size() >= kMaxGlyphs) glyphs->clear();
  static const double kUpright[4] = {1, 0, 0, 1};
  wp::tt::Bitmap g;
  if (!wp::tt::Render(m.tt, m.ppem, kUpright, false, code, &g) || !g.grey) return nullptr;
  return &glyphs->emplace(key, std::move(g)).first->second;
}

// Upright text of a TrueType face on a display or memory surface of 16 bits or more: each
// glyph's grey coverage mixes the text colour into the pixels under it (placed where the
// engine's 1-bit glyph of the same face would be). The pixels under the string are copied out
// through the engine, mixed, and copied back through the clip. Printer surfaces and palette
// surfaces keep the engine's 1-bit glyphs.
bool GreyText(const Canvas& cv, const FontMetrics& m, const std::u16string& glyphs,
              const std::vector<std::pair<double, double>>& origins, ULONG textRgb) {
  struct Placed {
    const wp::tt::Bitmap* g;
    LONG x, y;
  };
  std::vector<Placed> placed;
  RECTL box{0, 0, 0, 0};
  for (int pass = 0; pass < (m.bold ? 2 : 1); ++pass) {
    for (size_t i = 0; i < glyphs.size(); ++i) {
      const wp::tt::Bitmap* g = GreyGlyph(m, glyphs[i]);
      if (!g) return false;
      if (g->width == 0 || g->rows == 0) continue;
      const LONG x = static_cast<LONG>(std::floor(origins[i].first)) + pass + g->left;
      const LONG y = static_cast<LONG>(std::floor(origins[i].second)) + g->top;
      const RECTL r{x, y, x + g->width, y + g->rows};
      box = placed.empty() ? r
                           : RECTL{std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
                                   std::max(box.bottom, r.bottom)};
      placed.push_back({g, x, y});
    }
  }
  const Bitmap& surface = *cv.bm;
  const RECTL on{std::max<LONG>(box.left, 0), std::max<LONG>(box.top, 0), std::min(box.right, surface.width),
                 std::min(box.bottom, surface.height)};
  if (placed.empty() || on.left >= on.right || on.top >= on.bottom) return true;
  auto under = MakeBitmap(on.right - on.left, on.bottom - on.top, 32, true, {}, nullptr);
  if (!under) return false;
  RECTL all{0, 0, under->width, under->height};
  POINTL from{on.left, on.top};
  EngHold toRgb(NewXlate(surface, *under, 0, 0xFFFFFF, 0xFFFFFF));
  if (!EngCopyBits(under->so, surface.so, nullptr, static_cast<XLATEOBJ*>(toRgb.p), &all, &from)) return false;
  const ULONG ink[3] = {textRgb & 0xFF, (textRgb >> 8) & 0xFF, (textRgb >> 16) & 0xFF};  // blue, green, red
  for (const Placed& p : placed) {
    for (LONG gy = 0; gy < p.g->rows; ++gy) {
      const LONG y = p.y + gy - on.top;
      if (y < 0 || y >= under->height) continue;
      BYTE* row = under->Row(y);
      const uint8_t* cover = p.g->bits.data() + static_cast<size_t>(gy) * p.g->pitch;
      for (LONG gx = 0; gx < p.g->width; ++gx) {
        const LONG x = p.x + gx - on.left;
        const ULONG a = cover[gx];
        if (a == 0 || x < 0 || x >= under->width) continue;
        for (int c = 0; c < 3; ++c) row[4 * x + c] = static_cast<BYTE>((ink[c] * a + row[4 * x + c] * (255 - a) + 127) / 255);
      }
    }
  }
  EngHold back(NewXlate(*under, surface, 0, 0xFFFFFF, 0xFFFFFF));
  RECTL target = on;
  POINTL at{0, 0};
  return EngBitBlt(surface.so, under->so, nullptr, cv.clip, static_cast<XLATEOBJ*>(back.p), &target, &at, nullptr,
                   nullptr, nullptr, 0xCCCC) != FALSE;
}

// Adds the outlines of glyphs at baseline origins (surface pixels) along direction (ux, uy),
// sheared for italics, to figures (28.4).
void AddOutlines(FONTOBJ* fo, const std::u16string& glyphs, const std::vector<std::pair<double, double>>& origins,
                 double ux, double uy, bool italic, std::vector<PathFigure>* figs) {
  const double vx = -uy, vy = ux;  // towards the descent
  for (size_t i = 0; i < glyphs.size(); ++i) {
    HGLYPH hg = glyphs[i];
    GLYPHDATA* gd = nullptr;
    if (FONTOBJ_cGetGlyphs(fo, FO_PATHOBJ, 1, &hg, reinterpret_cast<PVOID*>(&gd)) != 1 || !gd || !gd->gdf.ppo) continue;
    PATHOBJ* po = gd->gdf.ppo;
    PATHOBJ_vEnumStart(po);
    PATHDATA pd{};
    BOOL more;
    int guard = 0;
    do {
      more = PATHOBJ_bEnum(po, &pd);
      if (pd.flags & PD_BEGINSUBPATH || figs->empty()) figs->emplace_back();
      for (ULONG k = 0; k < pd.count; ++k) {
        double lx = pd.pptfx[k].x / 16.0;
        const double ly = pd.pptfx[k].y / 16.0;
        if (italic) lx -= ly * 0.25;
        const double x = origins[i].first + lx * ux + ly * vx, y = origins[i].second + lx * uy + ly * vy;
        figs->back().points.push_back({static_cast<FIX>(std::lround(x * 16)), static_cast<FIX>(std::lround(y * 16))});
      }
      if (pd.flags & PD_CLOSEFIGURE) figs->back().closed = true;
    } while (more && ++guard < 100000);
  }
}

// A band along the baseline from `from` to `to` pixels, at depth [d0, d1) under it.
PathFigure Band(double ox, double oy, double ux, double uy, double from, double to, double d0, double d1) {
  const double vx = -uy, vy = ux;
  auto P = [&](double a, double d) {
    return POINTFIX{static_cast<FIX>(std::lround((ox + a * ux + d * vx) * 16)),
                    static_cast<FIX>(std::lround((oy + a * uy + d * vy) * 16))};
  };
  return PathFigure{{P(from, d0), P(to, d0), P(to, d1), P(from, d1)}, true};
}

BOOL TextLine(Dc& dc, int x, int y, UINT options, const RECT* rect, std::u16string_view text, const INT* dx,
              const char* call) {
  if (dc.keepsText && !text.empty()) {
    if (!dc.keptText.empty()) dc.keptText += u' ';
    dc.keptText += text;
  }
  const LOGFONTW& lf = FontOf(dc);
  const FontMetrics m = MetricsOf(lf);
  std::u16string glyphs;
  for (WCHAR ch : text) glyphs.push_back(Carried(m, ch));
  std::vector<double> adv;
  double total = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    adv.push_back(dx ? dx[i] : CharAdvanceOf(m, text[i]) + dc.st.charExtra);
    total += adv.back();
  }
  const UINT align = dc.st.align;
  const POINT ref = (align & TA_UPDATECP) ? dc.st.pos : POINT{x, y};
  const POINT dev = ToDevice(dc.st, ref.x, ref.y);
  const double px = dev.x + dc.origin.x, py = dev.y + dc.origin.y;
  const double angle = m.escapement / 10.0 * M_PI / 180.0;
  const double ux = std::cos(angle), uy = -std::sin(angle), vx = -uy, vy = ux;
  const UINT h = align & TA_CENTER, v = align & TA_BASELINE;
  const double hOff = h == TA_RIGHT ? -total : h == TA_CENTER ? -total / 2 : 0;
  const double vOff = v == TA_BASELINE ? 0 : v == TA_BOTTOM ? -m.descent : m.ascent;
  const double ox = px + hOff * ux + vOff * vx, oy = py + hOff * uy + vOff * vy;
  if (align & TA_UPDATECP) {
    const double move = h == TA_RIGHT ? -total : h == TA_CENTER ? 0 : total;
    dc.st.pos = {ref.x + static_cast<LONG>(std::lround(move * ux)), ref.y + static_cast<LONG>(std::lround(move * uy))};
  }
  std::vector<std::pair<double, double>> origins;
  double along = 0;
  for (double a : adv) {
    origins.emplace_back(ox + along * ux, oy + along * uy);
    along += a;
  }
  if (LogOn()) {
    Log(std::string(call) + " " + std::to_string(std::lround(px - dc.origin.x)) + "," +
        std::to_string(std::lround(py - dc.origin.y)) + " \"" + Narrow(text.data(), text.size()) + "\" font=" +
        Narrow(lf.lfFaceName, wp::WLen(lf.lfFaceName)) + "," + std::to_string(lf.lfHeight) + "," +
        std::to_string(lf.lfEscapement));
  }
  FONTOBJ* const fo = EngFontOf(m);
  if (!fo) return FALSE;
  const bool outline = m.escapement != 0 || m.italic || dc.inPath;
  std::vector<PathFigure> figs;
  if (outline) {
    AddOutlines(fo, glyphs, origins, ux, uy, m.italic, &figs);
    if (m.bold) {
      std::vector<std::pair<double, double>> shifted = origins;
      for (auto& o : shifted) o.first += ux, o.second += uy;
      AddOutlines(fo, glyphs, shifted, ux, uy, m.italic, &figs);
    }
  }
  const double line = std::max(1.0, m.em / 16.0);
  if (m.underline) figs.push_back(Band(ox, oy, ux, uy, 0, total, 1, 1 + line));
  if (m.strike) figs.push_back(Band(ox, oy, ux, uy, 0, total, -m.ascent / 3.0 - line, -m.ascent / 3.0));
  if (dc.inPath) {
    for (PathFigure& f : figs) dc.path.push_back(std::move(f));
    return TRUE;
  }
  RECT clipRect{};
  RECT opaque{};
  if (rect) {
    const POINT a = ToDevice(dc.st, rect->left, rect->top), b = ToDevice(dc.st, rect->right, rect->bottom);
    opaque = {a.x + dc.origin.x, a.y + dc.origin.y, b.x + dc.origin.x, b.y + dc.origin.y};
    clipRect = opaque;
  }
  Canvas cv;
  if (!cv.Open(&dc, (options & ETO_CLIPPED) && rect ? &clipRect : nullptr)) return FALSE;
  if (!cv.visible) return TRUE;
  POINTL org = cv.BrushOrigin();
  const ULONG textRgb = ResolveColor(dc, dc.st.text), bkRgb = ResolveColor(dc, dc.st.bk);
  // The background: the caller's rectangle (ETO_OPAQUE), else the text's cell in opaque mode.
  RECTL back{0, 0, 0, 0};
  if ((options & ETO_OPAQUE) && rect) {
    back = opaque;
  } else if (dc.st.bkMode == OPAQUE && m.escapement == 0 && !text.empty()) {
    back = {static_cast<LONG>(std::floor(ox)), static_cast<LONG>(std::floor(oy)) - m.ascent,
            static_cast<LONG>(std::floor(ox + total)), static_cast<LONG>(std::floor(oy)) + m.descent};
  }
  bool ok = true;
  if (back.left < back.right && back.top < back.bottom) {
    EngHold bk(NewSolid(*cv.bm, bkRgb));
    // The caller's rectangle is filled whatever ETO_CLIPPED says; the text's cell only inside it.
    Canvas full;
    CLIPOBJ* clip = cv.clip;
    if ((options & ETO_OPAQUE) && rect && (options & ETO_CLIPPED)) {
      if (!full.Open(&dc)) return FALSE;
      clip = full.clip;
    }
    ok = bk.p && EngBitBlt(cv.bm->so, nullptr, nullptr, clip, nullptr, &back, nullptr, nullptr,
                           static_cast<BRUSHOBJ*>(bk.p), &org, 0xF0F0);
  }
  if (!ok || text.empty()) return ok ? TRUE : FALSE;
  EngHold fore(NewSolid(*cv.bm, textRgb));
  if (!fore.p) return FALSE;
  if (!outline && m.tt && dc.kind != DcKind::Printer && cv.bm->bpp >= 16) {
    ok = GreyText(cv, m, glyphs, origins, textRgb);
  } else if (!outline) {
    for (int pass = 0; pass < (m.bold ? 2 : 1) && ok; ++pass) {
      std::vector<POINTL> pos;
      for (const auto& o : origins) pos.push_back({static_cast<LONG>(std::floor(o.first)) + pass, static_cast<LONG>(std::floor(o.second))});
      WinplatDdiStringDesc sd{};
      sd.codes = glyphs.data();
      sd.count = static_cast<ULONG>(glyphs.size());
      sd.positions = pos.data();
      sd.positionsInPgp = TRUE;
      sd.rclBkGround = {pos.front().x, pos.front().y - m.ascent, pos.back().x + m.advance + 1, pos.front().y + m.descent};
      sd.font = fo;
      EngHold str(WinplatDdiNewString(&sd));
      ok = str.p && EngTextOut(cv.bm->so, static_cast<STROBJ*>(str.p), fo, cv.clip, nullptr, nullptr,
                               static_cast<BRUSHOBJ*>(fore.p), nullptr, &org, 0x0D0D);
    }
  }
  if (ok && !figs.empty()) {
    EngHold path(BuildEnginePath(figs));
    ok = path.p && EngFillPath(cv.bm->so, static_cast<PATHOBJ*>(path.p), cv.clip, static_cast<BRUSHOBJ*>(fore.p), &org,
                               0x0D0D, FP_WINDINGMODE);
  }
  return ok ? TRUE : FALSE;
}

LONG Width(const Dc& dc, std::u16string_view s) {
  const FontMetrics m = MetricsOf(FontOf(dc));
  LONG w = 0;
  for (WCHAR ch : s) w += CharAdvanceOf(m, ch) + dc.st.charExtra;
  return w;
}

}  // namespace

WINPLAT_API BOOL WINAPI TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    if (c < 0 || (c > 0 && !lpString)) return FALSE;
    return TextLine(dc, x, y, 0, nullptr, std::u16string_view(lpString ? lpString : u"", static_cast<size_t>(c)),
                    nullptr, "TextOutW");
  });
}

WINPLAT_API BOOL WINAPI ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCWSTR lpString, UINT c,
                                    const INT* lpDx) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    if (c > 0 && !lpString) return FALSE;
    if (c > (1u << 20)) return FALSE;
    return TextLine(dc, x, y, options, lprect, std::u16string_view(lpString ? lpString : u"", c), lpDx, "ExtTextOutW");
  });
}

WINPLAT_API BOOL WINAPI GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, LPSIZE psizl) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    if (!psizl || c < 0 || (c > 0 && !lpString)) return FALSE;
    psizl->cx = Width(dc, std::u16string_view(lpString ? lpString : u"", static_cast<size_t>(c)));
    psizl->cy = MetricsOf(FontOf(dc)).em;
    return TRUE;
  });
}

WINPLAT_API BOOL WINAPI GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    if (!lptm) return FALSE;
    const LOGFONTW& lf = FontOf(dc);
    const FontMetrics m = MetricsOf(lf);
    TEXTMETRICW tm{};
    tm.tmHeight = m.em;
    tm.tmAscent = m.ascent;
    tm.tmDescent = m.descent;
    tm.tmAveCharWidth = CharAdvance(m);
    tm.tmMaxCharWidth = m.maxAdvance + (m.bold ? 1 : 0);
    tm.tmInternalLeading = m.internalLeading;
    tm.tmExternalLeading = m.externalLeading;
    tm.tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = m.tt ? static_cast<WCHAR>(std::min<uint32_t>(wp::tt::DesignOf(m.tt).lastChar, 0xFFFF)) : 0xE000;
    tm.tmDefaultChar = m.tt ? 0 : u'?';
    tm.tmBreakChar = u' ';
    tm.tmItalic = lf.lfItalic ? 1 : 0;
    tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    tm.tmPitchAndFamily = m.pitchAndFamily;
    tm.tmCharSet = lf.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : lf.lfCharSet;
    *lptm = tm;
    return TRUE;
  });
}

WINPLAT_API BOOL WINAPI GetCharABCWidthsW(HDC hdc, UINT wFirst, UINT wLast, LPABC lpABC) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    if (!lpABC || wLast < wFirst || wLast > 0xFFFF) return FALSE;
    const FontMetrics m = MetricsOf(FontOf(dc));
    const UINT b = static_cast<UINT>(m.glyphW + (m.bold ? 1 : 0));
    for (UINT i = 0; i <= wLast - wFirst; ++i) {
      if (!m.tt) {
        lpABC[i] = {0, b, CharAdvance(m) - static_cast<int>(b)};
        continue;
      }
      // A TrueType glyph's ink: where FreeType puts it, within its advance.
      const int adv = CharAdvanceOf(m, static_cast<WCHAR>(wFirst + i));
      wp::tt::Bitmap bm;
      const double upright[4] = {1, 0, 0, 1};
      if (!wp::tt::Render(m.tt, m.ppem, upright, true, wFirst + i, &bm) || bm.width == 0) {
        lpABC[i] = {0, 0, adv};
        continue;
      }
      const int ink = bm.width + (m.bold ? 1 : 0);
      lpABC[i] = {bm.left, static_cast<UINT>(ink), adv - bm.left - ink};
    }
    return TRUE;
  });
}

WINPLAT_API BOOL WINAPI GetCharWidth32W(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    if (!lpBuffer || iLast < iFirst || iLast > 0xFFFF) return FALSE;
    const FontMetrics m = MetricsOf(FontOf(dc));
    for (UINT i = 0; i <= iLast - iFirst; ++i) lpBuffer[i] = CharAdvanceOf(m, static_cast<WCHAR>(iFirst + i));
    return TRUE;
  });
}

WINPLAT_API int WINAPI GetTextFaceW(HDC hdc, int c, LPWSTR lpName) {
  return WithDc(hdc, [&](Dc& dc) -> int {
    const LOGFONTW& lf = FontOf(dc);
    // The face that draws: a TrueType face by its family, else the name asked for.
    const FontMetrics m = MetricsOf(lf);
    const std::u16string face = m.tt ? wp::tt::FamilyOf(m.tt) : std::u16string(lf.lfFaceName, wp::WLen(lf.lfFaceName));
    const int len = static_cast<int>(face.size());
    if (!lpName) return len + 1;
    if (c <= 0) return 0;
    const int n = std::min(len, c - 1);
    std::copy_n(face.data(), n, lpName);
    lpName[n] = 0;
    return n + 1;
  });
}

// ---- DrawTextW ----
namespace {

// "&x" shows as x (the mnemonic mark is not drawn), "&&" as one "&".
std::u16string StripPrefixes(std::u16string_view s) {
  std::u16string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != u'&') {
      out.push_back(s[i]);
    } else if (i + 1 < s.size()) {
      out.push_back(s[++i]);
    }
  }
  return out;
}

// Lines of the text: hard breaks, and with word breaking, breaks at spaces where a line would
// grow wider than the box (a word wider than the box stays whole on its own line).
std::vector<std::u16string> Lines(const Dc& dc, const std::u16string& text, UINT fmt, LONG boxW) {
  std::vector<std::u16string> lines;
  if (fmt & DT_SINGLELINE) {
    std::u16string one;
    for (char16_t ch : text) {
      if (ch != u'\r' && ch != u'\n') one.push_back(ch);
    }
    return {one};
  }
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    std::u16string para = text.substr(start, end - start);
    if (!para.empty() && para.back() == u'\r') para.pop_back();
    if (!(fmt & DT_WORDBREAK)) {
      lines.push_back(para);
    } else {
      std::u16string cur;
      size_t i = 0;
      while (i < para.size()) {
        size_t j = para.find(u' ', i);
        if (j == std::u16string::npos) j = para.size();
        const std::u16string word = para.substr(i, j - i);
        const std::u16string tryLine = cur.empty() ? word : cur + u" " + word;
        if (!cur.empty() && Width(dc, tryLine) > boxW) {
          lines.push_back(cur);
          cur = word;
        } else {
          cur = tryLine;
        }
        i = j + 1;
      }
      lines.push_back(cur);
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

std::u16string Ellipsize(const Dc& dc, const std::u16string& line, LONG boxW) {
  if (Width(dc, line) <= boxW) return line;
  std::u16string s = line;
  while (!s.empty() && Width(dc, s + u"...") > boxW) s.pop_back();
  return s + u"...";
}

// With DT_EXPANDTABS a tab moves the pen to the next stop, every eight average character widths
// from the box's left edge; the segments between tabs are drawn and measured on their own.
LONG TabbedWidth(const Dc& dc, std::u16string_view line, LONG stop) {
  LONG x = 0;
  for (size_t at = 0;;) {
    const size_t tab = line.find(u'\t', at);
    x += Width(dc, line.substr(at, tab == std::u16string_view::npos ? line.size() - at : tab - at));
    if (tab == std::u16string_view::npos) return x;
    x = (x / stop + 1) * stop;
    at = tab + 1;
  }
}

}  // namespace

WINPLAT_API int WINAPI DrawTextW(HDC hdc, LPCWSTR lpchText, int cchText, LPRECT lprc, UINT format) {
  return WithDc(hdc, [&](Dc& dc) -> int {
    if (!lprc || (!lpchText && cchText != 0)) return 0;
    const size_t n = cchText < 0 ? wp::WLen(lpchText) : static_cast<size_t>(cchText);
    std::u16string text(lpchText ? lpchText : u"", n);
    if (!(format & DT_NOPREFIX)) text = StripPrefixes(text);
    const FontMetrics m = MetricsOf(FontOf(dc));
    const LONG boxW = lprc->right - lprc->left;
    const bool tabs = (format & DT_EXPANDTABS) != 0;
    const LONG stop = std::max<LONG>(1, 8 * CharAdvance(m));
    auto lineWidth = [&](const std::u16string& l) { return tabs ? TabbedWidth(dc, l, stop) : Width(dc, l); };
    std::vector<std::u16string> lines = Lines(dc, text, format, boxW);
    if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) {
      for (auto& l : lines) l = Ellipsize(dc, l, boxW);
    }
    LONG widest = 0;
    for (const auto& l : lines) widest = std::max(widest, lineWidth(l));
    const LONG height = static_cast<LONG>(lines.size()) * m.em;
    if (format & DT_CALCRECT) {
      if (!(format & DT_WORDBREAK) || widest > boxW) lprc->right = lprc->left + widest;
      lprc->bottom = lprc->top + height;
      return height;
    }
    LONG y = lprc->top;
    if (format & DT_SINGLELINE) {
      if (format & DT_VCENTER) y = lprc->top + (lprc->bottom - lprc->top - m.em) / 2;
      if (format & DT_BOTTOM) y = lprc->bottom - m.em;
    }
    const UINT savedAlign = dc.st.align;
    dc.st.align = TA_LEFT | TA_TOP;
    const UINT options = (format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
    for (const auto& l : lines) {
      const LONG w = lineWidth(l);
      LONG x = lprc->left;
      if (format & DT_CENTER) x = lprc->left + (boxW - w) / 2;
      if (format & DT_RIGHT) x = lprc->right - w;
      // The segments between tabs, each at its stop (the whole line when tabs are not expanded).
      for (size_t at = 0, pen = 0;;) {
        const size_t tab = tabs ? l.find(u'\t', at) : std::u16string::npos;
        const std::u16string seg = l.substr(at, tab == std::u16string::npos ? std::u16string::npos : tab - at);
        if ((!tabs || !seg.empty()) && !TextLine(dc, x + LONG(pen), y, options, lprc, seg, nullptr, "DrawTextW")) {
          dc.st.align = savedAlign;
          return 0;
        }
        if (tab == std::u16string::npos) break;
        pen = size_t((LONG(pen) + Width(dc, seg)) / stop + 1) * size_t(stop);
        at = tab + 1;
      }
      y += m.em;
    }
    dc.st.align = savedAlign;
    return (format & (DT_VCENTER | DT_BOTTOM)) && (format & DT_SINGLELINE) ? y - lprc->top : height;
  });
}
