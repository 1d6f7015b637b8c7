// Inside the print host: the driver's hooks as GDI holds them, and the drawing of one page onto a
// surface (the device's, or a band bitmap) the way GDI routes each call.
#pragma once

#include <windows.h>
#include <winddi.h>

#include <climits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "document.h"

namespace wenxprint {

typedef VOID(WINAPI* PFN_DrvDisableDriverHook)();

// The hooks of the driver's DRVENABLEDATA table, by the index GDI uses.
struct DriverHooks {
  PFN_DrvEnablePDEV enablePdev = nullptr;
  PFN_DrvCompletePDEV completePdev = nullptr;
  PFN_DrvDisablePDEV disablePdev = nullptr;
  PFN_DrvResetPDEV resetPdev = nullptr;
  PFN_DrvEnableSurface enableSurface = nullptr;
  PFN_DrvDisableSurface disableSurface = nullptr;
  PFN_DrvStartDoc startDoc = nullptr;
  PFN_DrvEndDoc endDoc = nullptr;
  PFN_DrvStartPage startPage = nullptr;
  PFN_DrvSendPage sendPage = nullptr;
  PFN_DrvStartBanding startBanding = nullptr;
  PFN_DrvNextBand nextBand = nullptr;
  PFN_DrvBitBlt bitBlt = nullptr;
  PFN_DrvCopyBits copyBits = nullptr;
  PFN_DrvStretchBlt stretchBlt = nullptr;
  PFN_DrvStretchBltROP stretchBltRop = nullptr;
  PFN_DrvStrokePath strokePath = nullptr;
  PFN_DrvFillPath fillPath = nullptr;
  PFN_DrvStrokeAndFillPath strokeAndFillPath = nullptr;
  PFN_DrvTextOut textOut = nullptr;
  PFN_DrvEscape escape = nullptr;
};

// Fills `hooks` from the driver's table; answers the name of a hook a job cannot do without
// that is missing, or null.
const char* ResolveDriverHooks(const DRVENABLEDATA& data, DriverHooks* hooks);

// "DrvTextOut failed at line 12 (error 87)": the message of a failed call.
std::string CallFailed(const char* call, int line);

// Whether the driver takes raw bytes (escape 19) now, asked as an application asks before it
// sends them; and the message for a pass-through it does not take.
bool PassThroughSupported(PFN_DrvEscape escape, SURFOBJ* surface);
std::string PassThroughRefused(int line);

// Which statements a drawing pass carries out.
enum class DrawPass {
  kAll,
  kEscapes,  // escapes alone: raster mode sends them once, before the bands
  kDrawing,  // everything but escapes: each band of a raster page
};

// The fonts a device has realized, by face, em height and angle: GDI keeps a realization (and the
// glyphs the engine rendered for it) for as long as the font is in use, so a document's text
// statements of one size share one font object.
class FontCache {
 public:
  // A realized font and the glyph advances the host has asked it for, so that a text run asks
  // the engine once per glyph of the document rather than once per character printed.
  class Realized {
   public:
    explicit Realized(FONTOBJ* font) : font_(font) {}
    FONTOBJ* font() const { return font_; }
    // The glyph's advance (28.4) from its glyph data; false when the engine has no data for it.
    bool Advance(HGLYPH glyph, FIX* advance);

   private:
    static constexpr FIX kUnknown = INT32_MIN;
    FONTOBJ* font_;
    std::vector<std::unique_ptr<FIX[]>> pages_;  // 256 glyphs a page, made when first asked
  };

  FontCache() = default;
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;
  // The font of this face, em height (pixels) and angle (degrees); null when it cannot be built.
  Realized* Get(const std::u16string& face, LONG em, int32_t angle, int resolution);

 private:
  struct Entry {
    std::u16string face;
    LONG em;
    int32_t angle;
    std::unique_ptr<Realized> font;
  };
  std::vector<Entry> entries_;
};

// What the drawing calls of a device are built in, kept from call to call as GDI keeps its own:
// the buffers a text run is laid out in, the engine's string object it is handed over in, the
// path object of outlines, and the solid brushes of fills and text, whose colour each call sets.
struct DrawBuffers {
  DrawBuffers() = default;
  ~DrawBuffers();
  DrawBuffers(const DrawBuffers&) = delete;
  DrawBuffers& operator=(const DrawBuffers&) = delete;
  std::vector<POINTL> positions;
  std::vector<HGLYPH> glyphs;
  STROBJ* string = nullptr;
  PATHOBJ* path = nullptr;
  BRUSHOBJ* fillBrush = nullptr;
  BRUSHOBJ* textBrush = nullptr;
  BRUSHOBJ* opaqueBrush = nullptr;
};

// What a page is drawn onto.
struct DrawTarget {
  const DriverHooks* hooks;
  SURFOBJ* surface;
  FLONG surfaceHooks;   // the HOOK_* bits the driver gave its surface: the rest goes to the engine
  POINTL origin;        // the band's top-left on the page (raster mode), else 0, 0
  int resolution;       // dots per inch; document units are 1/600 inch
  double styleStep;     // pixels of a cosmetic pen's style unit (the device's denStyleStep / xStyleStep)
  bool indexedColors;   // the device's palette is black and white by index (1-bit raster)
  DrawPass pass;
  FontCache* fonts;
  DrawBuffers* buffers;
};

// Carries out a page's (or the preamble's) statements in order. Answers 1, or 0 with a message
// naming the call that failed.
int DrawOps(const DrawTarget& target, const PrintDocument& doc, std::span<const DocOp> ops, std::string* error);

}  // namespace wenxprint
