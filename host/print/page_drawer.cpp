// Drawing one page as GDI hands it to a printer driver: each document statement becomes the
// engine objects GDI would build (paths, clips, brushes, fonts, strings, bitmaps) and one call,
// to the driver when its surface hooks that call, else to the engine, which draws on the band.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "print_internal.h"
#include "winplat/ddi_host.h"

namespace wenxprint {
namespace {

// The low byte of a MIX applies to foreground pixels and the next byte to background pixels, so
// both get R2_COPYPEN and the brush colour simply replaces the destination.
constexpr MIX kCopyPenMix = R2_COPYPEN | (R2_COPYPEN << 8);
// Raster operation codes are truth tables in which the pattern alone is 0xF0, the source 0xCC and
// the destination 0xAA. A ROP4 holds two of them: the low byte where the mask is 1, the high byte
// where it is 0. Without a mask the callers put the same code in both, so 0xCC becomes 0xCCCC.
constexpr BYTE kSrcCopy = 0xCC;
constexpr BYTE kPatCopy = 0xF0;
// A mask bit of 1 keeps the source, 0 the destination.
constexpr ROP4 kMaskedCopy = 0xAACC;

// Frees a stand-in object when the statement is done with it.
template <typename T>
class Owned {
 public:
  explicit Owned(T* object = nullptr) : object_(object) {}
  ~Owned() { Reset(nullptr); }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  // Frees the held object before taking over the new one. Passing the pointer already held would
  // leave a freed object stored here. Null just empties the holder.
  void Reset(T* object) {
    if (object_ != nullptr) WinplatDdiFree(object_);
    object_ = object;
  }
  T* get() const { return object_; }

 private:
  T* object_;
};

// An engine bitmap holding a document bitmap, locked for the call.
class EngineBitmap {
 public:
  EngineBitmap() = default;
  ~EngineBitmap() {
    // The lock goes before the surface is deleted. Either step may have nothing to undo, because
    // Create can stop halfway and leaves what it made to this destructor.
    if (surface_ != nullptr) EngUnlockSurface(surface_);
    if (bitmap_ != nullptr) EngDeleteSurface(bitmap_);
  }
  EngineBitmap(const EngineBitmap&) = delete;
  EngineBitmap& operator=(const EngineBitmap&) = delete;

  // Makes a top-down engine bitmap with the document bitmap's own row length, locks it and copies
  // the pixels in. A null bits pointer makes the engine allocate the memory. Any depth other than
  // 1, 4, 8, 16 or 24 is taken as 32 bits.
  bool Create(const BitmapImage& image) {
    const ULONG format = image.bitsPerPixel == 1    ? BMF_1BPP
                         : image.bitsPerPixel == 4  ? BMF_4BPP
                         : image.bitsPerPixel == 8  ? BMF_8BPP
                         : image.bitsPerPixel == 16 ? BMF_16BPP
                         : image.bitsPerPixel == 24 ? BMF_24BPP
                                                    : BMF_32BPP;
    bitmap_ = reinterpret_cast<HSURF>(
        EngCreateBitmap(SIZEL{image.width, image.height}, LONG(image.rowBytes), format, BMF_TOPDOWN, nullptr));
    if (bitmap_ == nullptr) return false;
    surface_ = EngLockSurface(bitmap_);
    // One memcpy is right only if the engine lays out its rows exactly as the document does, top
    // row first with the same stride, and has room for all the bytes. A different lDelta would
    // skew the image, so it counts as a failure.
    if (surface_ == nullptr || surface_->pvBits == nullptr || surface_->lDelta != LONG(image.rowBytes) ||
        surface_->cjBits < image.bits.size())
      return false;
    std::memcpy(surface_->pvBits, image.bits.data(), image.bits.size());
    return true;
  }
  HSURF handle() const { return bitmap_; }
  SURFOBJ* surface() const { return surface_; }

 private:
  HSURF bitmap_ = nullptr;
  SURFOBJ* surface_ = nullptr;
};

// Black or white by index on a 1-bit device, else the colour itself (blue lowest).
ULONG DeviceColor(const DrawTarget& t, uint32_t rgb) {
  if (!t.indexedColors) return rgb & 0xFFFFFF;
  const uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  // The weights add up to 100, so the brightness stays within 0 to 255. Pure green gives 255 * 59
  // / 100 = 150 and index 1; pure red gives 76 and index 0.
  return (r * 30 + g * 59 + b * 11) / 100 >= 128 ? 1 : 0;
}

// Runs statements in order against one target. Pen, brush, fill mode and clip statements only
// change state kept here, and the drawing statements that follow read it. Objects that can serve
// again beyond this drawer, such as the path, the string, the solid brushes and the fonts, are
// reached through the target instead.
class Drawer {
 public:
  // Both arguments are kept as references, so the target and the document must outlive the drawer.
  Drawer(const DrawTarget& target, const PrintDocument& doc) : t_(target), doc_(doc) {}
  ~Drawer() {
    // Nothing refers to these any more: a hatch or pattern brush is freed when its own statement
    // returns, and the pen's brush is solid and uses neither list.
    for (XLATEOBJ* x : kept_) WinplatDdiFree(x);
    for (EngineBitmap* b : patterns_) delete b;
  }
  Drawer(const Drawer&) = delete;
  Drawer& operator=(const Drawer&) = delete;

  // Returns 1 when the whole list went through, or 0 with a message in error, which must not be
  // null. The first failing statement stops the run; what was drawn before it stays on the
  // surface.
  int Draw(std::span<const DocOp> ops, std::string* error) {
    const SIZEL size = t_.surface->sizlBitmap;
    RECTL whole{0, 0, size.cx, size.cy};
    // Until a clip statement comes, the clip is the whole surface. Its identifier 1 matches the
    // starting value of clipId_, so the first clip statement gets 2.
    clip_.Reset(WinplatDdiNewClip(DC_TRIVIAL, &whole, 1, 1));
    identity_.Reset(WinplatDdiNewXform(&kIdentity));
    if (clip_.get() == nullptr || identity_.get() == nullptr) return *error = "out of engine objects", 0;
    for (const DocOp& op : ops) {
      if (!One(op, error)) return 0;
    }
    return 1;
  }

 private:
  // Paths are built in device pixels already, so the transform handed along with a stroke must
  // change nothing.
  static constexpr XFORML kIdentity = {1, 0, 0, 1, 0, 0};

  // Document units to device pixels on this target.
  LONG X(int32_t v) const { return LONG(int64_t(v) * t_.resolution / 600) - t_.origin.x; }
  // The product is taken in 64 bits so that large coordinates cannot overflow, and the division
  // drops the fraction. The origin is where this surface starts on the page, in pixels: at
  // resolution 300, y = 6600 is page row 3300, which is row 300 on a band starting at 3000.
  LONG Y(int32_t v) const { return LONG(int64_t(v) * t_.resolution / 600) - t_.origin.y; }
  // A length has no origin. Because fractions are dropped, a position plus a length can differ by
  // a pixel from the converted end point: at resolution 300, Len(1) + Len(1) is 0 but Len(2) is 1.
  LONG Len(int32_t v) const { return LONG(int64_t(v) * t_.resolution / 600); }
  // Path coordinates are 28.4 fixed point with 16 steps to a pixel, so pixel 5 becomes 80.
  static FIX Fix(LONG px) { return FIX(px * 16); }

  // A set bit leads straight to the matching pointer in t_.hooks with no null check, so the flags
  // and the table must agree.
  bool Hooked(FLONG hook) const { return (t_.surfaceHooks & hook) != 0; }

  // Carries out one statement in the current pass. The escape pass skips everything else, pen and
  // clip changes included, and the drawing pass skips the escapes, so a list run once in each pass
  // does not repeat any work.
  bool One(const DocOp& op, std::string* error) {
    if (t_.pass == DrawPass::kEscapes && op.kind != OpKind::kEscape) return true;
    // A failure's message carries the code the call itself set, not one left from before.
    SetLastError(ERROR_SUCCESS);
    switch (op.kind) {
      case OpKind::kPen:
        pen_ = op.pen;
        // The line attributes and brush belong to the old pen. Dropping them makes Path build new
        // ones at the next outline; otherwise the old width, dashes and colour would stay in use.
        penLine_.Reset(nullptr);
        penBrush_.Reset(nullptr);
        return true;
      case OpKind::kBrush: brush_ = op.brush; return true;
      case OpKind::kFillMode: winding_ = op.winding; return true;
      case OpKind::kClip: return Clip(op, error);
      case OpKind::kLine:
      case OpKind::kPolyline:
      case OpKind::kPolygon:
      case OpKind::kBezier:
      case OpKind::kRectangle: return Path(op, error);
      case OpKind::kPatBlt: return PatBlt(op, error);
      case OpKind::kText: return Text(op, error);
      case OpKind::kImage: return Image(op, error);
      // In the drawing pass the test short-circuits to success and nothing is sent to the driver.
      case OpKind::kEscape: return t_.pass == DrawPass::kDrawing || Escape(op, error);
    }
    return true;
  }

  bool Clip(const DocOp& op, std::string* error) {
    // The new clip object gets a number of its own, so it can be told apart from the one before
    // even when the rectangles are equal.
    ++clipId_;
    if (op.clip == ClipKind::kNone) {
      const SIZEL size = t_.surface->sizlBitmap;
      RECTL whole{0, 0, size.cx, size.cy};
      clip_.Reset(WinplatDdiNewClip(DC_TRIVIAL, &whole, 1, clipId_));
    } else {
      std::vector<RECTL> rects;
      // Each rectangle takes four numbers: left, top, right, bottom. An incomplete group at the
      // end is ignored.
      for (size_t i = 0; i + 3 < op.numbers.size(); i += 4)
        rects.push_back({X(op.numbers[i]), Y(op.numbers[i + 1]), X(op.numbers[i + 2]), Y(op.numbers[i + 3])});
      // A region's rectangles go top to bottom, left to right, as GDI enumerates them.
      std::sort(rects.begin(), rects.end(),
                [](const RECTL& a, const RECTL& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
      // DC_RECT tells the driver that the bounds are the whole clip, while DC_COMPLEX makes it
      // enumerate the rectangles.
      const BYTE complexity = op.clip == ClipKind::kRect ? DC_RECT : DC_COMPLEX;
      clip_.Reset(WinplatDdiNewClip(complexity, rects.data(), ULONG(rects.size()), clipId_));
    }
    if (clip_.get() == nullptr) return *error = "line " + std::to_string(op.line) + ": the clip cannot be built", false;
    return true;
  }

  // Makes a brush that the caller must free. Null means either no brush or a failure, so callers
  // look at the kind to tell them apart. The translation and pattern bitmap behind it stay with
  // the drawer, because the brush still refers to them.
  BRUSHOBJ* NewBrush(const BrushDesc& desc, std::string* error, int line) {
    switch (desc.kind) {
      case BrushKind::kNone: return nullptr;
      case BrushKind::kSolid: return WinplatDdiNewSolidBrush(DeviceColor(t_, desc.color), 0);
      case BrushKind::kHatch: {
        // The hatch is a two-colour pattern: index 0 is the ground between the lines and index 1
        // the lines themselves.
        const ULONG colors[2] = {DeviceColor(t_, desc.background), DeviceColor(t_, desc.color)};
        XLATEOBJ* xlate = Keep(WinplatDdiNewXlate(XO_TABLE, PAL_INDEXED, PAL_BGR, colors, 2, nullptr, nullptr));
        return WinplatDdiNewHatchBrush(t_.surface, desc.hatch, xlate, 0);
      }
      case BrushKind::kPattern: {
        // The index is used unchecked, so a pattern brush must name a bitmap that the document
        // has.
        const BitmapImage& image = doc_.bitmaps[size_t(desc.bitmap)].image;
        auto* pattern = new EngineBitmap;
        // Stored before Create runs, so a bitmap that fails halfway is still deleted with the
        // drawer.
        patterns_.push_back(pattern);
        if (!pattern->Create(image)) {
          *error = "line " + std::to_string(line) + ": the pattern bitmap cannot be made";
          return nullptr;
        }
        std::vector<ULONG> table;
        for (uint32_t c : image.palette) table.push_back(DeviceColor(t_, c));
        // With a palette, pixel values are indices and the table turns them into device colours.
        // Without one, the pixels are colours already and pass through unchanged.
        XLATEOBJ* xlate = Keep(WinplatDdiNewXlate(table.empty() ? XO_TRIVIAL : XO_TABLE,
                                                  table.empty() ? PAL_BGR : PAL_INDEXED, PAL_BGR,
                                                  table.empty() ? nullptr : table.data(), ULONG(table.size()),
                                                  nullptr, nullptr));
        return WinplatDdiNewPatternBrush(t_.surface, pattern->handle(), xlate, 0);
      }
    }
    return nullptr;
  }

  // The brush of a fill: a solid one is the device's kept brush record with this colour, as GDI
  // hands a driver the same record with the colour of the moment; others are made for the call
  // and owned by `made`. Null without a brush, or when it cannot be made.
  BRUSHOBJ* FillBrush(Owned<BRUSHOBJ>* made, std::string* error, int line) {
    // This brush belongs to the target's buffers, so made stays empty and nothing is freed at the
    // end of the statement.
    if (brush_.kind == BrushKind::kSolid) return Solid(&t_.buffers->fillBrush, brush_.color);
    made->Reset(NewBrush(brush_, error, line));
    return made->get();
  }

  // Creates the brush on first use and afterwards only changes its colour in place. The result
  // therefore holds its colour just until the next call with the same slot, which is why text and
  // its background, needed together in one call, have separate slots.
  BRUSHOBJ* Solid(BRUSHOBJ** kept, uint32_t rgb) {
    const ULONG color = DeviceColor(t_, rgb);
    if (*kept == nullptr) *kept = WinplatDdiNewSolidBrush(color, 0);
    else (*kept)->iSolidColor = color;
    return *kept;
  }

  XLATEOBJ* Keep(XLATEOBJ* xlate) {
    // Null is left out because the destructor frees the entries without a test.
    if (xlate != nullptr) kept_.push_back(xlate);
    return xlate;
  }

  // Builds the line attributes from pen_. A FLOAT_LONG is a union, and LA_GEOMETRIC decides how it
  // is read: floats for a geometric pen, integers for a cosmetic one. Dashes and width must be
  // written to the member that matches the flag.
  LINEATTRS* NewLine() {
    // A geometric pen's dashes are lengths on the page; a cosmetic pen's are counted in the
    // device's style units, so a document's lengths become the nearest whole number of them.
    std::vector<FLOAT_LONG> style;
    for (int32_t d : pen_.dash) {
      FLOAT_LONG s{};
      // For a cosmetic pen, a dash of 100 pixels with a style step of 3 becomes 33 units. The
      // lower limit of 1 keeps a very short dash from vanishing.
      if (pen_.geometric) s.e = float(Len(d));
      else s.l = std::max<LONG>(1, LONG(std::lround(Len(d) / t_.styleStep)));
      style.push_back(s);
    }
    FLOAT_LONG width{};
    FLONG flags = style.empty() ? 0 : LA_STYLED;
    if (pen_.geometric) {
      flags |= LA_GEOMETRIC;
      // Thin pens can come out as 0 pixels after the division, so a geometric line is at least 1
      // pixel wide.
      width.e = float(std::max<LONG>(1, Len(pen_.width)));
    } else {
      width.l = 1;
    }
    return WinplatDdiNewLineAttrs(flags, pen_.geometric ? pen_.join : JOIN_ROUND,
                                  pen_.geometric ? pen_.cap : ENDCAP_ROUND, width, 10.0f,
                                  style.empty() ? nullptr : style.data(), ULONG(style.size()), FLOAT_LONG{});
  }

  // The device's path object, emptied, with the statement's figure.
  PATHOBJ* BuildPath(const DocOp& op) {
    // A reference to the pointer in the buffers, so a replacement made here is kept for the next
    // statement. A path that cannot be reset is freed and made anew.
    PATHOBJ*& path = t_.buffers->path;
    if (path == nullptr || !WinplatDdiResetPath(path)) {
      if (path != nullptr) WinplatDdiFree(path);
      path = WinplatDdiNewPath(0);
    }
    if (path == nullptr) return nullptr;
    const auto& n = op.numbers;
    if (op.kind == OpKind::kRectangle) {
      const LONG l = X(n[0]), t = Y(n[1]), r = X(n[2]), b = Y(n[3]);
      WinplatDdiPathMoveTo(path, Fix(l), Fix(t));
      WinplatDdiPathLineTo(path, Fix(r), Fix(t));
      WinplatDdiPathLineTo(path, Fix(r), Fix(b));
      WinplatDdiPathLineTo(path, Fix(l), Fix(b));
      WinplatDdiPathClose(path);
      return path;
    }
    // The first point is read without a check, so a figure needs at least two numbers.
    WinplatDdiPathMoveTo(path, Fix(X(n[0])), Fix(Y(n[1])));
    if (op.kind == OpKind::kBezier) {
      // After the start point each curve takes three points, two controls and an end, and begins
      // where the last one ended. Eight numbers give one curve; leftovers that do not fill a group
      // are ignored.
      for (size_t i = 2; i + 5 < n.size(); i += 6) {
        const POINTFIX three[3] = {{Fix(X(n[i])), Fix(Y(n[i + 1]))},
                                   {Fix(X(n[i + 2])), Fix(Y(n[i + 3]))},
                                   {Fix(X(n[i + 4])), Fix(Y(n[i + 5]))}};
        WinplatDdiPathBezierTo(path, three);
      }
    } else {
      for (size_t i = 2; i + 1 < n.size(); i += 2) WinplatDdiPathLineTo(path, Fix(X(n[i])), Fix(Y(n[i + 1])));
    }
    // Closing joins the last side to the first. Lines, polylines and curves stay open and so get
    // end caps when stroked.
    if (op.kind == OpKind::kPolygon) WinplatDdiPathClose(path);
    return path;
  }

  // Outlines, fills or does both to one figure, in a single driver or engine call. The brush
  // applies to rectangles and polygons only; open figures are just stroked.
  bool Path(const DocOp& op, std::string* error) {
    const bool closed = op.kind == OpKind::kRectangle || op.kind == OpKind::kPolygon;
    const bool stroke = !pen_.none;
    const bool fill = closed && brush_.kind != BrushKind::kNone;
    // With no pen and no fill there is nothing to draw, which is a success.
    if (!stroke && !fill) return true;
    PATHOBJ* path = BuildPath(op);
    // The pen's line attributes and brush serve every outline until the pen changes, as GDI
    // realizes a selected pen once.
    if (stroke && penLine_.get() == nullptr) penLine_.Reset(NewLine());
    if (stroke && penBrush_.get() == nullptr) penBrush_.Reset(WinplatDdiNewSolidBrush(DeviceColor(t_, pen_.color), 0));
    LINEATTRS* line = stroke ? penLine_.get() : nullptr;
    BRUSHOBJ* strokeBrush = stroke ? penBrush_.get() : nullptr;
    // Declared here so that a brush made for this statement lives until the call below has
    // returned.
    Owned<BRUSHOBJ> madeBrush;
    BRUSHOBJ* fillBrush = fill ? FillBrush(&madeBrush, error, op.line) : nullptr;
    if (path == nullptr || (stroke && (line == nullptr || strokeBrush == nullptr)) || (fill && fillBrush == nullptr)) {
      // NewBrush may already have written a more exact message, which must not be replaced. This
      // relies on error being empty when the run starts.
      if (error->empty()) *error = "line " + std::to_string(op.line) + ": out of engine objects";
      return false;
    }
    // The brush is anchored to the page's corner, not the band's, so patterns join up across
    // bands. With an 8-row pattern and a band starting at row 100, the origin is -100, and band
    // row 0 shows pattern row 100 mod 8 = 4, as on the whole page.
    POINTL brushOrigin{-t_.origin.x, -t_.origin.y};
    const FLONG mode = winding_ ? FP_WINDINGMODE : FP_ALTERNATEMODE;
    SURFOBJ* so = t_.surface;
    XFORMOBJ* xform = identity_.get();
    BOOL ok = TRUE;
    const char* call = nullptr;
    if (stroke && fill) {
      call = Hooked(HOOK_STROKEANDFILLPATH) ? "DrvStrokeAndFillPath" : "EngStrokeAndFillPath";
      ok = Hooked(HOOK_STROKEANDFILLPATH)
               ? t_.hooks->strokeAndFillPath(so, path, clip_.get(), xform, strokeBrush, line,
                                             fillBrush, &brushOrigin, kCopyPenMix, mode)
               : EngStrokeAndFillPath(so, path, clip_.get(), xform, strokeBrush, line,
                                      fillBrush, &brushOrigin, kCopyPenMix, mode);
    } else if (fill) {
      call = Hooked(HOOK_FILLPATH) ? "DrvFillPath" : "EngFillPath";
      ok = Hooked(HOOK_FILLPATH)
               ? t_.hooks->fillPath(so, path, clip_.get(), fillBrush, &brushOrigin, kCopyPenMix, mode)
               : EngFillPath(so, path, clip_.get(), fillBrush, &brushOrigin, kCopyPenMix, mode);
    } else {
      call = Hooked(HOOK_STROKEPATH) ? "DrvStrokePath" : "EngStrokePath";
      ok = Hooked(HOOK_STROKEPATH)
               ? t_.hooks->strokePath(so, path, clip_.get(), xform, strokeBrush, &brushOrigin,
                                      line, kCopyPenMix)
               : EngStrokePath(so, path, clip_.get(), xform, strokeBrush, &brushOrigin, line,
                               kCopyPenMix);
    }
    // DDI_ERROR is not FALSE, so the test is against TRUE: either answer stops the run.
    if (ok != TRUE) return *error = CallFailed(call, op.line), false;
    return true;
  }

  // A brush transfer (PatBlt): the brush over a rectangle with a raster operation.
  bool PatBlt(const DocOp& op, std::string* error) {
    Owned<BRUSHOBJ> made;
    // Having no brush is allowed, since some raster operations do not use the pattern.
    BRUSHOBJ* brush = brush_.kind == BrushKind::kNone ? nullptr : FillBrush(&made, error, op.line);
    if (brush == nullptr && brush_.kind != BrushKind::kNone) return false;
    RECTL rect{X(op.numbers[0]), Y(op.numbers[1]), X(op.numbers[2]), Y(op.numbers[3])};
    POINTL brushOrigin{-t_.origin.x, -t_.origin.y};
    // A negative value means that the statement names no raster operation.
    const BYTE rop = BYTE(op.rop >= 0 ? op.rop : kPatCopy);
    return BitBlt(op, nullptr, nullptr, &rect, nullptr, nullptr, brush, &brushOrigin,
                  ROP4(rop | (rop << 8)), error);
  }

  // The common end of brush transfers and of images that need a mask or a raster operation. The
  // rectangle is in surface pixels. Pointers that the operation does not use are null, and the
  // mask's start point is passed only along with a mask.
  bool BitBlt(const DocOp& op, SURFOBJ* source, SURFOBJ* mask, RECTL* rect, POINTL* sourcePoint, XLATEOBJ* xlate,
              BRUSHOBJ* brush, POINTL* brushOrigin, ROP4 rop4, std::string* error) {
    POINTL maskPoint{0, 0};
    const bool hooked = Hooked(HOOK_BITBLT);
    const BOOL ok = hooked ? t_.hooks->bitBlt(t_.surface, source, mask, clip_.get(), xlate, rect, sourcePoint,
                                              mask != nullptr ? &maskPoint : nullptr, brush, brushOrigin, rop4)
                           : EngBitBlt(t_.surface, source, mask, clip_.get(), xlate, rect, sourcePoint,
                                       mask != nullptr ? &maskPoint : nullptr, brush, brushOrigin, rop4);
    if (ok != TRUE) return *error = CallFailed(hooked ? "DrvBitBlt" : "EngBitBlt", op.line), false;
    return true;
  }

  bool Text(const DocOp& op, std::string* error) {
    const LONG em = std::max<LONG>(1, Len(op.size));
    const double radians = op.angle * 3.14159265358979323846 / 180.0;
    // Positive angles turn counterclockwise on the page. Device y grows downward, so the sine is
    // subtracted from y below: at 90 degrees a glyph 10 pixels along stands 10 pixels above the
    // start.
    const double c = std::cos(radians), s = std::sin(radians);
    FontCache::Realized* realized = t_.fonts->Get(op.font, em, op.angle, t_.resolution);
    if (realized == nullptr) return *error = "line " + std::to_string(op.line) + ": the font cannot be built", false;
    FONTOBJ* font = realized->font();

    // Each glyph advances as the realized font says, along the baseline. Upright text sums the
    // advances in 28.4 and rounds as the floating sum would (halves away from zero).
    const LONG x0 = X(op.numbers[0]), y0 = Y(op.numbers[1]);
    // These vectors live in the target's buffers, so their memory serves from one text to the
    // next. The string description below points into them, so they must not be resized before the
    // text call.
    std::vector<POINTL>& positions = t_.buffers->positions;
    std::vector<HGLYPH>& glyphs = t_.buffers->glyphs;
    positions.resize(op.text.size());
    glyphs.resize(op.text.size());
    double along = 0;
    int64_t alongFix = 0;
    const bool upright = op.angle == 0;
    for (size_t i = 0; i < op.text.size(); ++i) {
      if (upright) {
        // Adding half a pixel with the sign of the sum and then truncating rounds halves outward:
        // 24 sixteenths (1.5 pixels) give 32 / 16 = 2, and -24 gives -2.
        const int64_t half = alongFix >= 0 ? 8 : -8;
        positions[i] = {x0 + LONG((alongFix + half) / 16), y0};
      } else {
        positions[i] = {x0 + LONG(std::lround(along * c)), y0 - LONG(std::lround(along * s))};
      }
      // The text unit itself is used as the glyph handle, for character codes and glyph indices
      // alike; SO_GLYPHINDEX_TEXTOUT below tells the driver which of the two it has.
      glyphs[i] = HGLYPH(op.text[i]);
      FIX advance = 0;
      if (!realized->Advance(glyphs[i], &advance)) return *error = CallFailed("FONTOBJ_cGetGlyphs", op.line), false;
      alongFix += advance;
      along += advance / 16.0;
    }
    if (upright) along = double(alongFix) / 16.0;
    const IFIMETRICS* ifi = FONTOBJ_pifi(font);
    // The lower limit of 1 keeps the divisions below from dividing by zero.
    const LONG units = std::max<LONG>(1, ifi->fwdUnitsPerEm);
    const LONG ascent = em * ifi->fwdWinAscender / units;
    // The descent is rounded up so that the box does not cut off the lowest pixel row. With em
    // 100, descender 483 and 2048 units, 23.58 becomes 24.
    const LONG descent = (em * ifi->fwdWinDescender + units - 1) / units;
    const LONG width = LONG(std::lround(along));
    RECTL box{x0, y0 - ascent, x0 + width, y0 + descent};
    if (op.angle != 0) {
      // The rotated run's bounds.
      const double xs[4] = {0, double(width), 0, double(width)};
      const double ys[4] = {double(-ascent), double(-ascent), double(descent), double(descent)};
      double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
      for (int k = 0; k < 4; ++k) {
        // Turns each corner of the upright box about the start point. At 90 degrees, a run 50 wide
        // with ascent 20 and descent 5 spans x0 - 20 to x0 + 5 and y0 - 50 to y0.
        const double px = x0 + xs[k] * c + ys[k] * s, py = y0 - xs[k] * s + ys[k] * c;
        minX = std::min(minX, px), maxX = std::max(maxX, px), minY = std::min(minY, py), maxY = std::max(maxY, py);
      }
      // Rounded outward, with one more pixel because the right and bottom edges of a RECTL are
      // exclusive.
      box = {LONG(std::floor(minX)), LONG(std::floor(minY)), LONG(std::ceil(maxX)) + 1, LONG(std::ceil(maxY)) + 1};
    }
    WinplatDdiStringDesc sd{};
    sd.codes = op.text.data();
    sd.count = ULONG(op.text.size());
    sd.glyphs = glyphs.data();
    sd.positions = positions.data();
    sd.positionsInPgp = TRUE;
    sd.flAccel = (op.angle == 0 ? SO_HORIZONTAL : 0) | (op.glyphIndices ? SO_GLYPHINDEX_TEXTOUT : 0);
    sd.rclBkGround = box;
    sd.font = font;
    STROBJ*& string = t_.buffers->string;
    // The kept string object is refilled where possible, otherwise freed and replaced, as with the
    // path.
    if (string == nullptr || !WinplatDdiResetString(string, &sd)) {
      if (string != nullptr) WinplatDdiFree(string);
      string = WinplatDdiNewString(&sd);
    }
    BRUSHOBJ* foreground = Solid(&t_.buffers->textBrush, op.color);
    BRUSHOBJ* background = op.opaque ? Solid(&t_.buffers->opaqueBrush, op.background) : nullptr;
    if (string == nullptr || foreground == nullptr || (op.opaque && background == nullptr))
      return *error = "line " + std::to_string(op.line) + ": the string cannot be built", false;
    // GDI draws an underline as an extra rectangle under the baseline; the list ends with an
    // empty rectangle.
    const LONG thickness = std::max<LONG>(1, em / 16);
    // With em 100 and descent 24, the line is 6 pixels thick and runs from y0 + 12 to y0 + 18.
    RECTL extra[2] = {{x0, y0 + descent / 2, x0 + width, y0 + descent / 2 + thickness}, {0, 0, 0, 0}};
    // Both text brushes are solid, so the origin has no effect on them and need not follow the
    // band.
    POINTL brushOrigin{0, 0};
    RECTL opaque = box;
    const bool hooked = Hooked(HOOK_TEXTOUT);
    // The extra rectangles are upright, so they can underline a horizontal run only; rotated text
    // gets none.
    RECTL* underline = op.underline && op.angle == 0 ? extra : nullptr;
    const BOOL ok =
        hooked ? t_.hooks->textOut(t_.surface, string, font, clip_.get(), underline,
                                   op.opaque ? &opaque : nullptr, foreground, background, &brushOrigin, kCopyPenMix)
               : EngTextOut(t_.surface, string, font, clip_.get(), underline,
                            op.opaque ? &opaque : nullptr, foreground, background, &brushOrigin, kCopyPenMix);
    if (ok != TRUE) return *error = CallFailed(hooked ? "DrvTextOut" : "EngTextOut", op.line), false;
    return true;
  }

  // Draws a document bitmap by the simplest call that can do it: a masked transfer, a plain copy,
  // a transfer with a raster operation, or a stretch for a changed size or a mirror. The bitmap
  // and its translation are made for this statement and freed when it returns.
  bool Image(const DocOp& op, std::string* error) {
    const BitmapImage& image = doc_.bitmaps[size_t(op.bitmap)].image;
    EngineBitmap source;
    if (!source.Create(image))
      return *error = "line " + std::to_string(op.line) + ": the image bitmap cannot be made", false;
    std::vector<ULONG> table;
    for (uint32_t c : image.palette) table.push_back(DeviceColor(t_, c));
    Owned<XLATEOBJ> xlate(WinplatDdiNewXlate(table.empty() ? XO_TRIVIAL : XO_TABLE,
                                             table.empty() ? PAL_BGR : PAL_INDEXED, PAL_BGR,
                                             table.empty() ? nullptr : table.data(), ULONG(table.size()), nullptr,
                                             nullptr));
    const LONG x = X(op.numbers[0]), y = Y(op.numbers[1]);
    // A size counts only when there are exactly four numbers. Otherwise one image pixel becomes
    // one device pixel, whatever the resolution.
    const bool sized = op.numbers.size() == 4;
    const LONG w = sized ? Len(op.numbers[2]) : image.width;
    const LONG h = sized ? Len(op.numbers[3]) : image.height;
    RECTL dest{x, y, x + w, y + h};
    POINTL sourcePoint{0, 0};
    if (op.mask >= 0) {
      const BitmapImage& maskImage = doc_.bitmaps[size_t(op.mask)].image;
      // Mask and image are read in step from their top left corners, so a smaller mask would run
      // out before the image does.
      if (maskImage.bitsPerPixel != 1 || maskImage.width < image.width || maskImage.height < image.height)
        return *error = "line " + std::to_string(op.line) + ": a mask is a 1-bit bitmap as large as the image",
               false;
      EngineBitmap mask;
      if (!mask.Create(maskImage))
        return *error = "line " + std::to_string(op.line) + ": the mask bitmap cannot be made", false;
      // A masked image is drawn at its own pixel size; a size in the statement is not used.
      dest = {x, y, x + image.width, y + image.height};
      return BitBlt(op, source.surface(), mask.surface(), &dest, &sourcePoint, xlate.get(), nullptr, nullptr,
                    kMaskedCopy, error);
    }
    const bool stretched = w != image.width || h != image.height || op.mirrorX || op.mirrorY;
    const BYTE rop = BYTE(op.rop >= 0 ? op.rop : kSrcCopy);
    if (!stretched) {
      // A bit copy has no raster operation parameter, so any operation other than a source copy
      // goes through BitBlt.
      if (rop != kSrcCopy)
        return BitBlt(op, source.surface(), nullptr, &dest, &sourcePoint, xlate.get(), nullptr, nullptr,
                      ROP4(rop | (rop << 8)), error);
      const bool hooked = Hooked(HOOK_COPYBITS);
      const BOOL ok = hooked ? t_.hooks->copyBits(t_.surface, source.surface(), clip_.get(), xlate.get(), &dest,
                                                  &sourcePoint)
                             : EngCopyBits(t_.surface, source.surface(), clip_.get(), xlate.get(), &dest,
                                           &sourcePoint);
      if (ok != TRUE) return *error = CallFailed(hooked ? "DrvCopyBits" : "EngCopyBits", op.line), false;
      return true;
    }
    // A mirrored image arrives as a destination whose edges are swapped.
    if (op.mirrorX) std::swap(dest.left, dest.right);
    // For y = 10 and height 20 the rectangle becomes top 30, bottom 10. The source rectangle keeps
    // its order, and the difference between the two marks the mirror.
    if (op.mirrorY) std::swap(dest.top, dest.bottom);
    RECTL sourceRect{0, 0, image.width, image.height};
    POINTL halftoneOrigin{0, 0};
    if (rop != kSrcCopy && Hooked(HOOK_STRETCHBLTROP)) {
      // COLORONCOLOR drops or repeats pixels when the size changes instead of blending them.
      const BOOL ok = t_.hooks->stretchBltRop(t_.surface, source.surface(), nullptr, clip_.get(), xlate.get(),
                                              nullptr, &halftoneOrigin, &dest, &sourceRect, nullptr, COLORONCOLOR,
                                              nullptr, ROP4(rop | (rop << 8)));
      if (ok != TRUE) return *error = CallFailed("DrvStretchBltROP", op.line), false;
      return true;
    }
    const bool hooked = Hooked(HOOK_STRETCHBLT);
    const BOOL ok = hooked ? t_.hooks->stretchBlt(t_.surface, source.surface(), nullptr, clip_.get(), xlate.get(),
                                                  nullptr, &halftoneOrigin, &dest, &sourceRect, nullptr, COLORONCOLOR)
                           : EngStretchBlt(t_.surface, source.surface(), nullptr, clip_.get(), xlate.get(), nullptr,
                                           &halftoneOrigin, &dest, &sourceRect, nullptr, COLORONCOLOR);
    if (ok != TRUE) return *error = CallFailed(hooked ? "DrvStretchBlt" : "EngStretchBlt", op.line), false;
    return true;
  }

  bool Escape(const DocOp& op, std::string* error);

  const DrawTarget& t_;
  const PrintDocument& doc_;
  PenDesc pen_;
  BrushDesc brush_;
  bool winding_ = false;
  ULONG clipId_ = 1;
  Owned<CLIPOBJ> clip_;
  Owned<XFORMOBJ> identity_;
  Owned<LINEATTRS> penLine_;   // of pen_, made when first stroked
  Owned<BRUSHOBJ> penBrush_;
  // A brush refers to its translation and pattern bitmap until it is freed, and the engine may
  // realize it late: both live as long as the page's drawer.
  std::vector<EngineBitmap*> patterns_;
  std::vector<XLATEOBJ*> kept_;
};

// Escapes as an application sends them with ExtEscape: the copy count, a job string, raw bytes
// that pass through to the printer.
constexpr ULONG kEscapeQuerySupport = 8;
constexpr ULONG kEscapeSetCopyCount = 17;
constexpr ULONG kEscapePassThrough = 19;

// Packs the statement into the input layout of its escape and sends it with one call. The hook
// flags are not consulted, so the driver must supply the escape function.
bool Drawer::Escape(const DocOp& op, std::string* error) {
  std::vector<BYTE> in;
  ULONG code = 0;
  switch (op.escape) {
    case EscapeKind::kCopies: {
      code = kEscapeSetCopyCount;
      const auto copies = DWORD(op.value);
      in.resize(sizeof copies);
      std::memcpy(in.data(), &copies, sizeof copies);
      break;
    }
    case EscapeKind::kPassThrough: {
      // Asked beforehand so that a driver without passthrough gives a message saying what to
      // change, not a bare failure.
      if (!PassThroughSupported(t_.hooks->escape, t_.surface)) return *error = PassThroughRefused(op.line), false;
      // A count word, then the bytes.
      code = kEscapePassThrough;
      // The count is 16 bits wide, so one statement can describe at most 65535 bytes. Five bytes
      // of data make a seven-byte input.
      const auto count = WORD(op.bytes.size());
      in.resize(sizeof count + op.bytes.size());
      std::memcpy(in.data(), &count, sizeof count);
      std::memcpy(in.data() + sizeof count, op.bytes.data(), op.bytes.size());
      break;
    }
    case EscapeKind::kJobString:
      code = ULONG(op.value);
      in.assign(op.bytes.begin(), op.bytes.end());
      // The terminating zero is part of the size handed to the driver.
      in.push_back(0);
      break;
  }
  DWORD out = 0;
  const ULONG answer = t_.hooks->escape(t_.surface, code, ULONG(in.size()), in.data(), sizeof out, &out);
  // Zero means that the driver does not handle the escape and -1 that it failed; both end the run.
  if (answer == 0 || answer == ULONG(-1)) return *error = CallFailed("DrvEscape", op.line), false;
  return true;
}

}  // namespace

// Asks the driver whether it handles passthrough, with the escape's number as the input. Any
// answer but zero means yes.
bool PassThroughSupported(PFN_DrvEscape escape, SURFOBJ* surface) {
  WORD query = WORD(kEscapePassThrough);
  return escape(surface, kEscapeQuerySupport, sizeof query, &query, 0, nullptr) != 0;
}

std::string PassThroughRefused(int line) {
  return "line " + std::to_string(line) + ": escape passthrough needs raw mode: --set 704=1";
}

// These objects are made on first use and kept between runs, so a target that never drew text, for
// example, still has null pointers here.
DrawBuffers::~DrawBuffers() {
  if (string != nullptr) WinplatDdiFree(string);
  if (path != nullptr) WinplatDdiFree(path);
  for (BRUSHOBJ* brush : {fillBrush, textBrush, opaqueBrush}) {
    if (brush != nullptr) WinplatDdiFree(brush);
  }
}

FontCache::~FontCache() {
  // Frees the engine fonts while the Realized objects that hold their pointers still exist; those
  // go afterwards with the vector.
  for (const Entry& e : entries_) WinplatDdiFree(e.font->font());
}

// Looks up a glyph's advance in a two-level table and asks the engine only on a miss. The high
// byte picks one of 256 pages and the low byte a slot in it, so glyph 0x0141 is slot 0x41 of page
// 1. Pages are allocated when first touched. Handles above 0xFFFF are not cached.
bool FontCache::Realized::Advance(HGLYPH glyph, FIX* advance) {
  FIX* slot = nullptr;
  if (glyph <= 0xFFFF) {
    if (pages_.empty()) pages_.resize(256);
    std::unique_ptr<FIX[]>& page = pages_[glyph >> 8];
    if (page == nullptr) {
      page = std::make_unique<FIX[]>(256);
      // Filled with a marker instead of zero, since zero is a valid advance.
      std::fill_n(page.get(), 256, kUnknown);
    }
    slot = &page[glyph & 0xFF];
    if (*slot != kUnknown) return *advance = *slot, true;
  }
  HGLYPH hg = glyph;
  GLYPHDATA* gd = nullptr;
  if (FONTOBJ_cGetGlyphs(font_, FO_GLYPHBITS, 1, &hg, reinterpret_cast<PVOID*>(&gd)) != 1 || gd == nullptr)
    return false;
  *advance = gd->fxD;
  if (slot != nullptr && gd->fxD != kUnknown) *slot = gd->fxD;
  return true;
}

// Finds or makes the font for a face, size and angle. The resolution is not part of the match, so
// a cache must be used with one resolution. Returns null if the engine font cannot be made, and
// nothing is stored then.
FontCache::Realized* FontCache::Get(const std::u16string& face, LONG em, int32_t angle, int resolution) {
  for (const Entry& e : entries_) {
    if (e.em == em && e.angle == angle && e.face == face) return e.font.get();
  }
  const double radians = angle * 3.14159265358979323846 / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  // The stand-in's faces (the dot face and the DejaVu faces) are designed on 2048 units an em.
  const float scale = float(em) / 2048.0f;
  WinplatDdiFontDesc fd{};
  // A realization of its own for every face, size and angle, as GDI numbers them.
  fd.iUniq = ULONG(entries_.size() + 1);
  // Maps design units to pixels with the rotation included: em 100 gives a scale of 100 / 2048, so
  // a full em covers 100 pixels.
  fd.xform = XFORML{float(scale * c), float(-scale * s), float(scale * s), float(scale * c), 0, 0};
  const std::u16string unique = face + u" Regular";
  fd.familyName = fd.faceName = face.c_str();
  fd.styleName = u"Regular";
  fd.uniqueName = unique.c_str();
  fd.sizLogResPpi = SIZE{resolution, resolution};
  FONTOBJ* font = WinplatDdiNewFont(&fd);
  if (font == nullptr) return nullptr;
  // The Realized is held by pointer, so the address returned stays valid when the vector grows.
  // The cache keeps ownership.
  entries_.push_back({face, em, angle, std::make_unique<Realized>(font)});
  return entries_.back().font.get();
}

std::string CallFailed(const char* call, int line) {
  std::string message = std::string(call) + " failed";
  if (line > 0) message += " at line " + std::to_string(line);
  const DWORD code = GetLastError();
  if (code != 0) message += " (error " + std::to_string(code) + ")";
  return message;
}

// Each call starts with a new Drawer, so pen, brush, fill mode and clip go back to their defaults.
// A page drawn in bands needs its state statements in the list for every band.
int DrawOps(const DrawTarget& target, const PrintDocument& doc, std::span<const DocOp> ops, std::string* error) {
  Drawer drawer(target, doc);
  return drawer.Draw(ops, error);
}

}  // namespace wenxprint
