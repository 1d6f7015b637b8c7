// Stamp and copy-guard overlays of the page previews.
#include "sheets/previews.h"

#include <algorithm>
#include <array>

#include "base/ui_work_area.h"
#include "core/context_services.h"
#include "core/driver_context.h"
#include "db/drawing_tables.h"
#include "db/setting_ids.h"
#include "model/model_services.h"
#include "sheets/bitmap_paint.h"
#include "sheets/kind_dispatch.h"
#include "text/wide_text.h"

namespace {

// Words of the stamp-preview block (setting ids once the pages are bound).
enum StampWord : DWORD {
  // The values are indexes into the WORD array behind StampSettings, and the word found there is
  // the setting id to read. Renumbering one makes the stamp read a different setting.
  kStampText = 1,
  kStampFontName = 2,
  kStampFontStyle = 3,
  kStampEffect = 4,
  kStampColour = 5,
  kStampDensity = 6,
  kStampAngle = 7,
  kStampPoint = 8,
  kStampImage = 9,
  kStampScale = 10,
  kStampPosition = 11,
  kStampTile = 12,
  kStampOpaque = 13,
};
constexpr DWORD kStampKindText = 1;
constexpr DWORD kStampKindImage = 2;
// An effect value outside these three draws the plain filled text.
constexpr DWORD kEffectFrame = 1;
constexpr DWORD kEffectCircle = 2;
constexpr DWORD kEffectOutline = 3;

// The two controls share one drawing function: the printed page shows only the ground, while the
// copied page also shows the hidden text.
constexpr WORD kPrintedPagePreview = 2931;
constexpr WORD kCopiedPagePreview = 2943;

constexpr DWORD kTextChars = 256;
constexpr DWORD kImagePathChars = 522;
// Preview pixels per whole inch of the paper's short side.
constexpr int kPixelsPerInch = 50;

// Both raster operations combine the brush selected in the destination DC with the pixels already
// there, by AND and by OR. MarkTarget::Blend uses them to colour its mask.
constexpr DWORD kRopPatternAndDest = 0xA000C9;
constexpr DWORD kRopPatternOrDest = 0xFA0089;

// The preview being composed (its buffer), else the work area's paint DC.
HDC PreviewDC(DriverContext* context) {
  BaseWorkArea* work = BaseGetWorkArea(context);
  if (work == nullptr) return nullptr;
  if (work->pictures.composing != 0 && work->pictures.bufferDC != nullptr) return work->pictures.bufferDC;
  return work->pictures.paintDC;
}

// The buffer is emptied first, so an id of 0 or a setting without an item reads as empty text.
// `capacity` counts characters and must be at least 1.
void ReadText(DriverContext* context, DWORD settingId, WCHAR* buffer, DWORD capacity) {
  buffer[0] = 0;
  if (settingId == 0) return;
  ContextSettingItem* item = nullptr;
  CfgGetSettingValue(context, settingId, &item);
  if (item != nullptr) CfgGetSettingText(context, item, buffer, capacity);
}

// An id of 0, as an unfilled word of the stamp block gives, reads as 0 instead of being looked up.
// Stored below keeps the same rule but takes the setting's value, not its option value.
LONG Option(DriverContext* context, DWORD settingId) {
  return settingId != 0 ? LONG(CfgGetOptionValue(context, settingId)) : 0;
}
LONG Stored(DriverContext* context, DWORD settingId) {
  return settingId != 0 ? LONG(CfgGetSettingValue(context, settingId)) : 0;
}

// A memory DC holding a bitmap of its own, both deleted at the end.
class MemoryCanvas {
 public:
  // A null `like`, an empty size or a failed GDI call leaves old_ null, and the canvas is then not
  // ok(). MarkTarget passes null on purpose to get no mask.
  MemoryCanvas(HDC like, LONG width, LONG height) : width_(width), height_(height) {
    if (like == nullptr || width <= 0 || height <= 0) return;
    dc_ = CreateCompatibleDC(like);
    if (dc_ == nullptr) return;
    // The bitmap is made like the source DC and not like dc_, because a new memory DC holds a 1 by
    // 1 monochrome bitmap and would yield a monochrome one.
    bitmap_ = CreateCompatibleBitmap(like, width, height);
    if (bitmap_ != nullptr) old_ = SelectObject(dc_, bitmap_);
  }
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;
  ~MemoryCanvas() {
    // The first bitmap goes back before the deletions, since GDI does not delete a bitmap that is
    // still selected into a DC.
    if (old_ != nullptr) SelectObject(dc_, old_);
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
    if (dc_ != nullptr) DeleteDC(dc_);
  }
  bool ok() const { return old_ != nullptr; }
  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  LONG width() const { return width_; }
  LONG height() const { return height_; }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  LONG width_, height_;
};

// Selects a made object into a DC and deletes it at the end.
class OwnedSelection {
 public:
  // Takes over `object` even when it cannot be selected; it is still deleted at the end. A null
  // object leaves the DC as it is. Several selections in one scope undo themselves in reverse
  // order.
  OwnedSelection(HDC dc, HGDIOBJ object) : dc_(dc), object_(object) {
    if (dc_ != nullptr && object_ != nullptr) old_ = SelectObject(dc_, object_);
  }
  OwnedSelection(const OwnedSelection&) = delete;
  OwnedSelection& operator=(const OwnedSelection&) = delete;
  ~OwnedSelection() {
    if (old_ != nullptr) SelectObject(dc_, old_);
    if (object_ != nullptr) DeleteObject(object_);
  }

 private:
  HDC dc_;
  HGDIOBJ object_;
  HGDIOBJ old_ = nullptr;
};

// The overlay's bitmap sits in the work area's overlay slot while it is drawn; the slot is as it
// was afterwards.
class OverlaySlot {
 public:
  // Without a work area the slot does nothing. The bitmap is only lent, so this object has to end
  // before the canvas that owns the bitmap.
  OverlaySlot(DriverContext* context, HBITMAP bitmap) {
    if (ContextWorkArea* work = CfgGetWorkArea(context)) {
      area_ = &BaseGetWorkArea(work)->pictures;
      saved_ = area_->overlayBitmap;
      area_->overlayBitmap = bitmap;
    }
  }
  OverlaySlot(const OverlaySlot&) = delete;
  OverlaySlot& operator=(const OverlaySlot&) = delete;
  ~OverlaySlot() {
    if (area_ != nullptr) area_->overlayBitmap = saved_;
  }

 private:
  PictureWorkArea* area_ = nullptr;
  HBITMAP saved_ = nullptr;
};

// Where the overlay lies in the preview DC and its size.
struct OverlayPlace {
  LONG x, y, width, height;
};

// Centred on the paper rectangle, then nudged: the stamp and the copy guard each by their own
// amounts, which differ for a paper narrower than tall.
OverlayPlace PlaceOverlay(LONG paperWidth, LONG paperHeight, const RECT& paper, bool stamp) {
  // For a 200 by 300 paper at (0,0) the overlay is 198 by 298; the stamp lies at (0,-1) and the
  // copy guard at (-1,-1). For 300 by 200 the places are (0,-2) and (-1,0).
  OverlayPlace p{};
  p.width = paperWidth - 2;
  p.height = paperHeight - 2;
  const LONG cx = (paper.left + paper.right) / 2, cy = (paper.top + paper.bottom) / 2;
  const bool tall = p.width < p.height;
  p.x = cx - p.width / 2 - (stamp ? 1 : 2);
  p.y = cy - p.height / 2 - (stamp ? (tall ? 2 : 3) : (tall ? 2 : 1));
  return p;
}

// Where the overlay's marks are drawn: into the overlay in the colour, or, when the DC cannot show
// the colour exactly, black on a white mask that is blended in with a brush of the colour.
class MarkTarget {
 public:
  // The mask gets a real DC only when the nearest colour differs from the wanted one. If it is not
  // made, or cannot be, dc() and ink() both fall back to drawing straight into the overlay. The
  // target holds a reference, so the overlay must outlive it.
  MarkTarget(const MemoryCanvas& overlay, COLORREF colour)
      : overlay_(overlay), colour_(colour),
        mask_(GetNearestColor(overlay.dc(), colour) != colour ? overlay.dc() : nullptr, overlay.width(),
              overlay.height()) {
    // White stands for "no mark"; Blend relies on this ground and on the black ink.
    if (mask_.ok()) PatBlt(mask_.dc(), 0, 0, overlay.width(), overlay.height(), WHITENESS);
  }
  MarkTarget(const MarkTarget&) = delete;
  MarkTarget& operator=(const MarkTarget&) = delete;

  // dc() and ink() belong together: drawing in the colour on the mask, or in black on the overlay,
  // would spoil the result.
  HDC dc() const { return mask_.ok() ? mask_.dc() : overlay_.dc(); }
  COLORREF ink() const { return mask_.ok() ? RGB(0, 0, 0) : colour_; }

  // Brings the marks of the mask into the overlay: over the overlay's content (opaque), or onto
  // its white ground.
  void Blend(bool opaque) {
    // Marks drawn directly are already in place. Otherwise the mask itself is altered below, so
    // Blend is to be called once, after the last mark.
    if (!mask_.ok()) return;
    const LONG w = overlay_.width(), h = overlay_.height();
    OwnedSelection brush(mask_.dc(), CreateSolidBrush(colour_));
    if (opaque) {
      // The black marks cut holes into the overlay while the white ground keeps the rest.
      // Inverting the mask makes marks white and ground black, the brush then colours only the
      // marks, and the final OR fills the holes with them.
      BitBlt(overlay_.dc(), 0, 0, w, h, mask_.dc(), 0, 0, SRCAND);
      PatBlt(mask_.dc(), 0, 0, w, h, DSTINVERT);
      PatBlt(mask_.dc(), 0, 0, w, h, kRopPatternAndDest);
      BitBlt(overlay_.dc(), 0, 0, w, h, mask_.dc(), 0, 0, SRCPAINT);
    } else {
      // OR with the brush turns black marks into the colour and leaves white white, so the AND
      // carries only the marks onto the overlay's white ground.
      PatBlt(mask_.dc(), 0, 0, w, h, kRopPatternOrDest);
      BitBlt(overlay_.dc(), 0, 0, w, h, mask_.dc(), 0, 0, SRCAND);
    }
  }

 private:
  const MemoryCanvas& overlay_;
  COLORREF colour_;
  MemoryCanvas mask_;
};

// The font of an overlay text, from the page's font.
struct OverlayFont {
  const WCHAR* face;
  LONG point;
  LONG angle;  // degrees, 0-359
  LONG style;  // 1 bold, 2 italic, 3 both
};

// Starts from the font of the control's parent, or from zeros without one, and replaces face,
// height and turn. The escapement, in tenths of a degree, is a parameter of its own so that the
// copy guard can make a half-turned font from the same record. `inches` must not be 0. The caller
// owns the result, which may be null.
HFONT MakeOverlayFont(HWND control, const OverlayFont& f, LONG inches, LONG escapement) {
  LOGFONTW font{};
  HWND parent = control != nullptr ? GetParent(control) : nullptr;
  if (parent != nullptr) {
    if (HGDIOBJ pageFont = reinterpret_cast<HGDIOBJ>(SendMessageW(parent, WM_GETFONT, 0, 0)))
      GetObjectW(pageFont, sizeof font, &font);
  }
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfPitchAndFamily = 0;
  // The face name is cut to the field, which keeps its terminator.
  std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), WCHAR(0));
  for (DWORD i = 0; i + 1 < LF_FACESIZE && f.face[i] != 0; ++i) font.lfFaceName[i] = f.face[i];
  // 144 points on a paper of 8 whole inches give 144 * 50 / 72 = 100, divided by 8 = 12 pixels.
  font.lfHeight = MulDiv(f.point, kPixelsPerInch, 72) / inches;
  font.lfEscapement = escapement;
  // Small sizes are raised to 3 pixels for turned text and 2 for level text. A height of 0 must
  // not get through, since GDI would take it as its default size.
  if (escapement != 0 && font.lfHeight <= 2)
    font.lfHeight = 3;
  else if (font.lfHeight <= 1)
    font.lfHeight = 2;
  // Other style values keep the weight and slant inherited from the page's font.
  if (f.style == 1 || f.style == 3) font.lfWeight = FW_BOLD;
  if (f.style == 2 || f.style == 3) font.lfItalic = TRUE;
  return CreateFontIndirectW(&font);
}

// The text's extent, widened to the sum of its characters' advance widths with the overhangs of
// the first and last characters.
SIZE MeasureOverlayText(HDC dc, const WCHAR* text) {
  // The font to be measured must already be selected into `dc`.
  const int length = int(wide::Length(text));
  SIZE size{};
  GetTextExtentPoint32W(dc, text, length, &size);
  LONG sum = 0;
  for (int i = 0; i < length; ++i) {
    ABC abc{};
    // The call succeeds only for TrueType fonts; for others the sum stays 0 and the extent from
    // GetTextExtentPoint32W is used.
    if (!GetCharABCWidthsW(dc, text[i], text[i], &abc)) continue;
    sum += abc.abcA + LONG(abc.abcB) + abc.abcC;
    // A negative A or C width means the glyph reaches outside its cell. With A = -2 on the first
    // character, subtracting it adds the 2 pixels back, so the overhang gets room.
    if (i == 0 && abc.abcA < 0) sum -= abc.abcA;
    if (i == length - 1 && abc.abcC < 0) sum -= abc.abcC;
  }
  size.cx = std::max(size.cx, sum);
  return size;
}

// `index` must lie in 0-359, as TableIndex gives it. With s = -100 and c = 0 the point (10,0)
// becomes (0,-10), which is upwards on the screen. The division drops fractions.
POINT Rotate(POINT p, LONG index) {
  const LONG s = kSinHundredths[index], c = kCosHundredths[index];
  return POINT{(c * p.x - s * p.y) / 100, (s * p.x + c * p.y) / 100};
}

// A text box turned by table index `index`: the corners P0-P3 and the text origin P4, shifted so
// that the smallest coordinates are 0, and the size of the whole.
struct TurnedBox {
  std::array<POINT, 5> p;
  SIZE size;
};

// Turns the five points around `about`, then moves them so that nothing is negative. With s = -100
// and c = 0 a 40 by 10 box at (0,0) becomes 10 by 40, and its corner P0 ends at (0,40).
TurnedBox TurnBox(std::array<POINT, 5> points, LONG index, POINT about, bool keepSize, SIZE keptSize) {
  TurnedBox box{};
  for (POINT& p : points) {
    const POINT r = Rotate(POINT{p.x - about.x, p.y - about.y}, index);
    p = POINT{r.x + about.x, r.y + about.y};
  }
  // The circle keeps its square: its points are already turned around the centre, and shifting
  // them to 0 would push the text off it.
  if (keepSize) {
    box.p = points;
    box.size = keptSize;
    return box;
  }
  LONG minX = points[0].x, minY = points[0].y;
  // The text origin counts here as well as the corners, so it too stays at or above 0.
  for (const POINT& p : points) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
  }
  for (POINT& p : points) {
    p.x -= minX;
    p.y -= minY;
    box.size.cx = std::max(box.size.cx, p.x);
    box.size.cy = std::max(box.size.cy, p.y);
  }
  box.p = points;
  return box;
}

std::array<POINT, 5> Corners(POINT origin, SIZE size, POINT textOrigin) {
  // The order runs around the box, from top left down and back to top right, so that joining
  // neighbours draws the frame without crossing lines.
  return {POINT{origin.x, origin.y}, POINT{origin.x, origin.y + size.cy}, POINT{origin.x + size.cx, origin.y + size.cy},
          POINT{origin.x + size.cx, origin.y}, textOrigin};
}

// The index is the opposite angle: 30 gives 330, and 0 stays 0. A positive escapement turns text
// counter-clockwise, whereas Rotate, with y growing downwards, turns clockwise for a positive
// angle; without the reversal, boxes and text would turn apart.
LONG TableIndex(LONG degrees) { return ((360 - degrees % 360) % 360 + 360) % 360; }
// Brings any angle into 0-359: -90 becomes 270, and 725 becomes 5.
LONG Degrees(LONG angle) { return ((angle % 360) + 360) % 360; }

// Outlined text is recorded as a path and stroked with the DC's pen, while plain text takes the
// text colour. The caller therefore sets both to the same ink.
void DrawText(HDC dc, LONG x, LONG y, const WCHAR* text, bool outline) {
  const int length = int(wide::Length(text));
  if (outline) {
    BeginPath(dc);
    TextOutW(dc, x, y, text, length);
    EndPath(dc);
    StrokePath(dc);
  } else {
    TextOutW(dc, x, y, text, length);
  }
}

// The stamp's settings, read once per paint.
struct StampSettings {
  const WORD* block;
  // There is no range check, so `word` should be one of the StampWord indexes.
  LONG Word(DWORD word) const { return block[word]; }
};

}  // namespace

COLORREF ShtOverlayColour(DWORD code, LONG grey) {
  // `grey` is the level of the channels a code does not raise to 255. Code 1 with 153 gives
  // RGB(255,153,153), and a code outside 1-6 gives the plain grey.
  const BYTE g = BYTE(std::clamp<LONG>(grey, 0, 255));
  BYTE r = g, gr = g, b = g;
  switch (code) {
    case 1: r = 255; break;
    case 2: gr = 255; break;
    case 3: b = 255; break;
    case 4: gr = b = 255; break;
    case 5: r = b = 255; break;
    case 6: r = gr = 255; break;
    default: break;
  }
  return RGB(r, gr, b);
}

POINT ShtPlaceByPositionCode(DWORD code, SIZE area, SIZE box) {
  // A box larger than the area gives negative places: width 140 in 100 is -20 when centred and -40
  // at the right. The overhang is then cut by the DC.
  const LONG centreX = area.cx / 2 - box.cx / 2, centreY = area.cy / 2 - box.cy / 2;
  const LONG right = area.cx - box.cx, bottom = area.cy - box.cy;
  switch (code) {
    case 0: return POINT{centreX, centreY};
    case 2: return POINT{centreX, 0};
    case 4: return POINT{right, 0};
    case 8: return POINT{0, bottom};
    case 16: return POINT{centreX, bottom};
    case 32: return POINT{right, bottom};
    // Every other code, 1 included, means the top left corner.
    default: return POINT{0, 0};
  }
}

LONG ShtOverlayInches(LONG shortSide, LONG resolution) {
  // 0 tells the callers that the scale is unknown and no marks may be drawn. Otherwise at least 1
  // comes back, because the font height is divided by it: 4960 dots at 600 give 8, and 300 dots at
  // 600 give 1.
  if (shortSide <= 0 || resolution <= 0) return 0;
  return std::max<LONG>(1, shortSide / resolution);
}

namespace {

// The text stamp: its marks at every placed box.
void DrawTextStamp(DriverContext* context, HWND controlWindow, const StampSettings& s, const MemoryCanvas& overlay,
                   MarkTarget* target, LONG inches) {
  std::array<WCHAR, kTextChars> text{};
  ReadText(context, s.Word(kStampText), text.data(), kTextChars);
  if (text[0] == 0) return;
  std::array<WCHAR, LF_FACESIZE> face{};
  ReadText(context, s.Word(kStampFontName), face.data(), LF_FACESIZE);
  const LONG angle = Degrees(Option(context, s.Word(kStampAngle)));
  const OverlayFont f{face.data(), Option(context, s.Word(kStampPoint)), angle, Stored(context, s.Word(kStampFontStyle))};
  HDC dc = target->dc();
  // Selected before measuring, because the box is built from this font's widths. It stays in the
  // DC until the function returns.
  OwnedSelection font(dc, MakeOverlayFont(controlWindow, f, inches, angle * 10));
  SIZE size = MeasureOverlayText(dc, text.data());
  if (size.cx <= 0 || size.cy <= 0) return;
  // The padding matches the text origin (1,5) used below: text of 60 by 20 gets a 62 by 30 box
  // with 1 pixel left and right and 5 above and below.
  size.cx += 2;
  size.cy += 10;

  const LONG effect = Stored(context, s.Word(kStampEffect));
  const LONG index = TableIndex(angle);
  TurnedBox box;
  LONG diameter = 0;
  if (effect == LONG(kEffectCircle)) {
    // A padded box of 62 by 30 gives a diameter of 74. The box starts at (6,22), so its middle
    // falls on the centre (37,37), around which it is turned.
    diameter = std::max(size.cx, size.cy) + 12;
    const POINT p0{diameter / 2 - size.cx / 2, diameter / 2 - size.cy / 2};
    box = TurnBox(Corners(p0, size, POINT{p0.x + 1, p0.y + 5}), index, POINT{diameter / 2, diameter / 2}, true,
                  SIZE{diameter, diameter});
  } else {
    box = TurnBox(Corners(POINT{0, 0}, size, POINT{1, 5}), index, POINT{0, 0}, false, SIZE{});
  }

  SetTextColor(dc, target->ink());
  // Transparent mode keeps the text's background box off its neighbours, and out of the path when
  // the text is outlined.
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  // This pen draws the outline, the frame and the circle alike.
  OwnedSelection pen(dc, CreatePen(PS_SOLID, 1, target->ink()));
  const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  // `x` and `y` are the top left corner of the turned box, not the text origin; the box's own
  // points are added to them.
  auto mark = [&](LONG x, LONG y) {
    DrawText(dc, x + box.p[4].x, y + box.p[4].y, text.data(), effect == LONG(kEffectOutline));
    if (effect == LONG(kEffectFrame)) {
      POINT line[5];
      for (int i = 0; i < 4; ++i) line[i] = POINT{x + box.p[i].x, y + box.p[i].y};
      // Polyline does not close a figure itself, so the first corner is repeated as the fifth
      // point.
      line[4] = line[0];
      Polyline(dc, line, 5);
    } else if (effect == LONG(kEffectCircle)) {
      // Equal start and end points make Arc draw the complete circle.
      Arc(dc, x, y, x + diameter, y + diameter, x + diameter, y + diameter / 2, x + diameter, y + diameter / 2);
    }
  };
  if (Stored(context, s.Word(kStampTile)) == 1) {
    // The extra pixel separates neighbouring stamps and also keeps both loops moving should a box
    // have no extent.
    for (LONG y = 0; y < overlay.height(); y += box.size.cy + 1)
      for (LONG x = 0; x < overlay.width(); x += box.size.cx + 1) mark(x, y);
  } else {
    const POINT at = ShtPlaceByPositionCode(DWORD(Stored(context, s.Word(kStampPosition))),
                                           SIZE{overlay.width(), overlay.height()}, box.size);
    mark(at.x, at.y);
  }
  // Brush and mode are put back by hand; the pen and then the font follow as their owners end.
  SelectObject(dc, oldBrush);
  SetBkMode(dc, oldMode);
}

// The picture stamp, scaled so that the paper's short side is 50 pixels per whole inch.
void DrawImageStamp(DriverContext* context, const StampSettings& s, const MemoryCanvas& overlay, LONG shortSide,
                    LONG resolution) {
  // Room for the whole setting (521 bytes), so that a long path is never cut into another one.
  std::array<WCHAR, kImagePathChars> path{};
  ReadText(context, s.Word(kStampImage), path.data(), DWORD(path.size()));
  if (path[0] == 0) return;
  LONG width = 0, height = 0;
  // The bitmap belongs to this function from here on and is deleted at its end. Its size comes
  // back through the two pointers.
  HBITMAP picture = ShtLoadDibFile(path.data(), &width, &height);
  if (picture == nullptr) return;
  const LONGLONG scale = Option(context, s.Word(kStampScale));
  auto fit = [&](LONG pixels) -> LONG {
    // 600 pixels at scale 100, resolution 600 and a short side of 4960 dots give 600 * 6 = 3600
    // dots, and 3600 * 50 / 4960 = 36 preview pixels. The 64-bit type keeps the products from
    // overflowing. `shortSide` must not be 0, which the caller ensures by testing the inches.
    LONGLONG v = (LONGLONG(pixels) * scale / 100) * (resolution / 100) * kPixelsPerInch / shortSide;
    // A tiny picture or scale still shows as one pixel; only a picture without extent stays at 0.
    if (pixels > 0 && v < 1) v = 1;
    return LONG(std::clamp<LONGLONG>(v, 0, 0x7FFFFFFF));
  };
  const SIZE box{fit(width), fit(height)};
  HDC source = CreateCompatibleDC(overlay.dc());
  // The size test also protects the tiling below, whose loops advance by the box and would never
  // end with 0.
  if (source != nullptr && box.cx > 0 && box.cy > 0) {
    const HGDIOBJ oldPicture = SelectObject(source, picture);
    SetStretchBltMode(overlay.dc(), COLORONCOLOR);
    if (Stored(context, s.Word(kStampTile)) == 1) {
      // The picture is stretched once into a tile and then only copied, so the costly scaling is
      // not repeated for each place.
      MemoryCanvas tile(overlay.dc(), box.cx, box.cy);
      if (tile.ok()) {
        SetStretchBltMode(tile.dc(), COLORONCOLOR);
        StretchBlt(tile.dc(), 0, 0, box.cx, box.cy, source, 0, 0, width, height, SRCCOPY);
        for (LONG y = 0; y < overlay.height(); y += box.cy)
          for (LONG x = 0; x < overlay.width(); x += box.cx)
            BitBlt(overlay.dc(), x, y, box.cx, box.cy, tile.dc(), 0, 0, SRCCOPY);
      }
    } else {
      const POINT at = ShtPlaceByPositionCode(DWORD(Stored(context, s.Word(kStampPosition))),
                                             SIZE{overlay.width(), overlay.height()}, box);
      StretchBlt(overlay.dc(), at.x, at.y, box.cx, box.cy, source, 0, 0, width, height, SRCCOPY);
    }
    // Takes the picture out of the DC so that it can be deleted below.
    SelectObject(source, oldPicture);
  }
  if (source != nullptr) DeleteDC(source);
  DeleteObject(picture);
}

// The short side of the output paper in dots and the resolution.
void PaperScale(DriverContext* context, LONG* shortSide, LONG* resolution) {
  *shortSide = std::min(Option(context, kSetDstPaperWidthDot), Option(context, kSetDstPaperLengthDot));
  *resolution = Stored(context, kSetDstResolutionW);
}

void FillOverlay(const MemoryCanvas& overlay, COLORREF colour) {
  // FillRect leaves out the right and bottom edges, so the plain width and height cover the last
  // column and row too.
  const RECT all{0, 0, overlay.width(), overlay.height()};
  HBRUSH brush = CreateSolidBrush(colour);
  if (brush == nullptr) return;
  FillRect(overlay.dc(), &all, brush);
  DeleteObject(brush);
}

}  // namespace

// Composes the stamp in a memory bitmap and puts it on the preview in one step. 0 means the
// preview was left alone; 1 comes back even when the text is empty or the picture cannot be
// loaded.
DWORD ShtDrawStampPreview(DriverContext* context, ControlRecord* control, LONG paperWidth, LONG paperHeight,
                         const RECT* paperRect) {
  if (control == nullptr || paperRect == nullptr) return 0;
  const auto* block = static_cast<const WORD*>(ShtGetControlExtraBlock(control, kBlockStampPreview));
  if (block == nullptr || Option(context, kSetFuncSelectWaterMark) == 0) return 0;
  HDC preview = PreviewDC(context);
  if (preview == nullptr) return 0;
  const OverlayPlace place = PlaceOverlay(paperWidth, paperHeight, *paperRect, true);
  // A paper of 2 pixels or less leaves no size, the canvas is not ok, and the preview stays as it
  // is.
  MemoryCanvas overlay(preview, place.width, place.height);
  if (!overlay.ok()) return 0;
  // Declared after the canvas, so the old bitmap is back in the slot before this one is deleted.
  OverlaySlot slot(context, overlay.bitmap());
  const StampSettings s{block};

  const bool opaque = Option(context, s.Word(kStampOpaque)) != 0;
  // An opaque stamp is drawn over a copy of the page. Otherwise the overlay starts white, which
  // the closing AND treats as "leave the page as it is".
  if (opaque)
    BitBlt(overlay.dc(), 0, 0, place.width, place.height, preview, place.x, place.y, SRCCOPY);
  else
    PatBlt(overlay.dc(), 0, 0, place.width, place.height, WHITENESS);

  LONG shortSide = 0, resolution = 0;
  PaperScale(context, &shortSide, &resolution);
  const LONG inches = ShtOverlayInches(shortSide, resolution);
  const LONG kind = Option(context, kSetWmKind);
  if (inches > 0 && kind == LONG(kStampKindText)) {
    // Density lightens the colour: 40 gives 255 * 60 / 100 = 153 for the lower channels, 100 gives
    // 0 for the full colour, and 0 gives 255, which is white.
    const LONG density = Option(context, s.Word(kStampDensity));
    const COLORREF colour = ShtOverlayColour(DWORD(Stored(context, s.Word(kStampColour))),
                                            MulDiv(255, 100 - density, 100));
    MarkTarget target(overlay, colour);
    DrawTextStamp(context, control->window, s, overlay, &target, inches);
    // Comes after the text function has returned, when all marks are on the mask, and with the
    // same `opaque` that chose the overlay's ground.
    target.Blend(opaque);
  } else if (inches > 0 && kind == LONG(kStampKindImage)) {
    DrawImageStamp(context, s, overlay, shortSide, resolution);
  }
  BitBlt(preview, place.x, place.y, place.width, place.height, overlay.dc(), 0, 0, opaque ? SRCCOPY : SRCAND);
  return 1;
}

DWORD ShtDrawCopyGuardPreview(DriverContext* context, ControlRecord* control, LONG paperWidth, LONG paperHeight,
                             const RECT* paperRect) {
  if (control == nullptr || paperRect == nullptr) return 0;
  // Other controls get no copy guard, even when the function is switched on.
  if (control->controlId != kPrintedPagePreview && control->controlId != kCopiedPagePreview) return 0;
  if (Option(context, kSetFuncSelectCopyProtect) == 0) return 0;
  HDC preview = PreviewDC(context);
  if (preview == nullptr) return 0;
  const OverlayPlace place = PlaceOverlay(paperWidth, paperHeight, *paperRect, false);
  MemoryCanvas overlay(preview, place.width, place.height);
  if (!overlay.ok()) return 0;
  OverlaySlot slot(context, overlay.bitmap());
  // The overlay always starts from the page, so whatever is not drawn over comes back unchanged in
  // the final copy.
  BitBlt(overlay.dc(), 0, 0, place.width, place.height, preview, place.x, place.y, SRCCOPY);

  const bool copied = control->controlId == kCopiedPagePreview;
  const bool guard = Stored(context, kSetCopyProtectFuncSelectCopyGuard) != 0;
  // The copied page shows the pattern as the machine prints it with copy guard: at its default
  // density, whatever the user chose.
  const LONG density = copied && guard ? MdlGetItemDefault(kSetCopyProtectDensity, context)
                                       : Option(context, kSetCopyProtectDensity);
  // Density counts in fifths here: 2 gives 255 * 3 / 5 = 153. Values outside 0-5 are caught by the
  // clamp in ShtOverlayColour.
  const COLORREF colour = ShtOverlayColour(DWORD(Stored(context, kSetCopyProtectColor)), MulDiv(255, 5 - density, 5));
  // The copied page without copy guard keeps its content and gets the text only.
  if (!copied || guard) FillOverlay(overlay, colour);

  LONG shortSide = 0, resolution = 0;
  PaperScale(context, &shortSide, &resolution);
  const LONG inches = ShtOverlayInches(shortSide, resolution);
  std::array<WCHAR, kTextChars> text{};
  // For the printed page the text stays empty, which skips the whole block below.
  if (copied) ReadText(context, kSetCopyProtectChar, text.data(), kTextChars);
  if (copied && inches > 0 && text[0] != 0) {
    // Marks go into the overlay in the colour, or through a mask when the DC cannot show it.
    MarkTarget target(overlay, colour);
    HDC dc = target.dc();
    std::array<WCHAR, LF_FACESIZE> face{};
    ReadText(context, kSetCopyProtectFontName, face.data(), LF_FACESIZE);
    const LONG angle = Degrees(Option(context, kSetCopyProtectAngle));
    const OverlayFont f{face.data(), Option(context, kSetCopyProtectFontPoint), angle, Stored(context, kSetCopyProtectFontStyle)};
    // Held as a plain handle because the row loop swaps it with the turned font; it is deselected
    // and deleted by hand at the end.
    HFONT font = MakeOverlayFont(control->window, f, inches, angle * 10);
    const HGDIOBJ oldFont = font != nullptr ? SelectObject(dc, font) : nullptr;
    const SIZE size = font != nullptr ? MeasureOverlayText(dc, text.data()) : SIZE{};
    const bool outline = Stored(context, kSetCopyProtectFuncSelectOutline) != 0;
    if (size.cx > 0 && size.cy > 0) {
      // Unlike the stamp's box this one has no padding, so the text origin is the corner P0
      // itself.
      const TurnedBox box = TurnBox(Corners(POINT{0, 0}, size, POINT{0, 0}), TableIndex(angle), POINT{0, 0}, false, SIZE{});
      SetTextColor(dc, target.ink());
      const int oldMode = SetBkMode(dc, TRANSPARENT);
      // Only outlined text needs a pen; for plain text the null object leaves the DC's pen alone.
      OwnedSelection pen(dc, outline ? CreatePen(PS_SOLID, 1, target.ink()) : nullptr);
      if (Stored(context, kSetCopyProtectFuncSelectRepeat) == 1) {
        const bool reverse = Stored(context, kSetCopyProtectFuncSelectReverse) == 1;
        // The reversed rows are upside down: the escapement turned by half a turn.
        const LONG escapement = angle * 10 >= 1800 ? angle * 10 - 1800 : angle * 10 + 1800;
        // Stays null when rows are not reversed or the font cannot be made, and then every row is
        // drawn upright.
        HFONT turned = reverse ? MakeOverlayFont(control->window, f, inches, escapement) : nullptr;
        TurnedBox back{};
        if (turned != nullptr) {
          // The turned font is selected just for measuring; the upright one returns at once
          // because the first row uses it.
          SelectObject(dc, turned);
          back = TurnBox(Corners(POINT{0, 0}, MeasureOverlayText(dc, text.data()), POINT{0, 0}),
                         TableIndex(escapement / 10), POINT{0, 0}, false, SIZE{});
          SelectObject(dc, font);
        }
        // Each row advances at least one pixel, whatever line pitch is set.
        const LONG rowStep = std::max<LONG>(1, box.size.cy + Stored(context, kSetCopyProtectLinePitch) / 70);
        // Counting starts at 1, so the first row is upright and the second, fourth and so on are
        // reversed.
        LONG row = 1;
        for (LONG y = 0; y < overlay.height(); y += rowStep, ++row) {
          if (turned != nullptr && row % 2 == 0) {
            SelectObject(dc, turned);
            // At angle 0 the reversed text runs leftwards from its origin, so the row starts at
            // the right edge and is filled towards the left.
            for (LONG x = overlay.width(); x > 0; x -= back.size.cx + 1)
              DrawText(dc, x - box.p[4].x, back.p[4].y + y, text.data(), outline);
            // Leaves the upright font selected after each reversed row, which the next row needs
            // and which lets the turned font be deleted after the loop.
            SelectObject(dc, font);
          } else {
            for (LONG x = 0; x < overlay.width(); x += box.size.cx + 1)
              DrawText(dc, box.p[4].x + x, box.p[4].y + y, text.data(), outline);
          }
        }
        if (turned != nullptr) DeleteObject(turned);
      } else {
        const POINT at = ShtPlaceByPositionCode(DWORD(Stored(context, kSetCopyProtectPosi)),
                                               SIZE{overlay.width(), overlay.height()}, box.size);
        DrawText(dc, at.x + box.p[4].x, at.y + box.p[4].y, text.data(), outline);
      }
      SetBkMode(dc, oldMode);
    }
    if (oldFont != nullptr) SelectObject(dc, oldFont);
    if (font != nullptr) DeleteObject(font);
    // Opaque blending, since the overlay holds page content or the fill and not a white ground. An
    // unmarked mask changes nothing.
    target.Blend(true);
  }
  // A plain copy is enough, because the overlay already contains the page beneath the marks.
  BitBlt(preview, place.x, place.y, place.width, place.height, overlay.dc(), 0, 0, SRCCOPY);
  return 1;
}
