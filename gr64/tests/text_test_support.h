// Test support for text: a stream device with an engine surface, fonts of the stand-in's dot font
// at a chosen em size and transform, strings of it, and DrvTextOut run on one page.
#pragma once

#include <string>
#include <vector>

#include "path_test_support.h"
#include "text.h"
#include "winplat/host.h"

// Font units per em of the stand-in font.
constexpr float kUnitsPerEm = 2048.0f;

struct FontDesc {
  const char16_t* face = u"Courier";
  const char16_t* family = nullptr;  // null: the face name
  float m11 = 32 / kUnitsPerEm, m12 = 0, m21 = 0, m22 = 32 / kUnitsPerEm;
  ULONG uniq = 7;
  FLONG type = 0;
  USHORT fsType = 0;
};

inline FONTOBJ* NewFont(const FontDesc& desc) {
  static IFIMETRICS metrics;
  FONTOBJ* probe = nullptr;
  {
    WinplatDdiFontDesc plain{};
    plain.xform = XFORML{1, 0, 0, 1, 0, 0};
    plain.familyName = plain.faceName = u"x";
    probe = WinplatDdiNewFont(&plain);
    metrics = *FONTOBJ_pifi(probe);
    WinplatDdiFree(probe);
  }
  metrics.fsType = desc.fsType;
  WinplatDdiFontDesc d{};
  d.iUniq = desc.uniq;
  d.flFontType = desc.type;
  d.xform = XFORML{desc.m11, desc.m12, desc.m21, desc.m22, 0, 0};
  d.familyName = desc.family != nullptr ? desc.family : desc.face;
  d.faceName = desc.face;
  d.styleName = u"Regular";
  d.metrics = &metrics;
  return WinplatDdiNewFont(&d);
}

struct StringDesc {
  std::u16string codes = u"ABC";
  std::vector<POINTL> positions;  // empty: 20 pixels apart from (100, 200)
  FLONG accel = SO_HORIZONTAL;
  ULONG charInc = 0;
  bool inPgp = true;
  ULONG batch = 0;
  std::vector<HGLYPH> glyphs;
};

inline STROBJ* NewString(const StringDesc& desc, FONTOBJ* font) {
  std::vector<POINTL> positions = desc.positions;
  for (size_t i = positions.size(); i < desc.codes.size(); ++i) positions.push_back(POINTL{LONG(100 + 20 * i), 200});
  WinplatDdiStringDesc d{};
  d.codes = desc.codes.data();
  d.count = ULONG(desc.codes.size());
  d.glyphs = desc.glyphs.empty() ? nullptr : desc.glyphs.data();
  d.positions = positions.data();
  d.positionsInPgp = desc.inPgp;
  d.batch = desc.batch;
  d.flAccel = desc.accel;
  d.ulCharInc = desc.charInc;
  d.rclBkGround = RECTL{90, 170, 400, 210};
  d.font = font;
  return WinplatDdiNewString(&d);
}

class TextDevice : public PathDevice {
 public:
  TextDevice() {
    pdev()->osVersion.dwMajorVersion = 10;
    brush_ = WinplatDdiNewSolidBrush(0, 0);
  }
  ~TextDevice() {
    if (brush_ != nullptr) WinplatDdiFree(brush_);
  }
  BRUSHOBJ* brush() { return brush_; }
  BOOL Text(STROBJ* s, FONTOBJ* f, RECTL* extra = nullptr, RECTL* opaque = nullptr, BRUSHOBJ* opaqueBrush = nullptr) {
    return DrvTextOut(surface(), s, f, nullptr, extra, opaque, brush_, opaqueBrush, nullptr, R2_COPYPEN);
  }
  BOOL Text(const StringDesc& s, const FontDesc& f) {
    DdiObject<FONTOBJ> font(NewFont(f));
    DdiObject<STROBJ> string(NewString(s, font));
    return Text(string, font);
  }
  // A new page as DrvStartPage and DrvSendPage leave it: state forgotten, glyph cache emptied.
  void NewPage() {
    GrInvalidateGraphicsState(pdev());
    GrInvalidateClipCache(pdev()->clipCache);
    GrClearGlyphCache(pdev());
    StartPage();
  }

 private:
  BRUSHOBJ* brush_ = nullptr;
};

// The text commands (80-87) of a stream, in order.
inline std::vector<const WsCommand*> TextCommands(const WsStream& stream) {
  std::vector<const WsCommand*> out;
  for (const WsCommand& c : stream.commands) {
    if (c.opcode >= 80 && c.opcode <= 87) out.push_back(&c);
  }
  return out;
}

inline std::string FontName(const WsCommand& c) {
  WsFontSelect f;
  if (!WsDecodeFontSelect(c, &f)) return "?";
  std::string name(f.name.begin(), f.name.end());
  return name.substr(0, name.find('\0'));
}

// Runs `draw` on one page of a new job and answers the text commands' opcodes.
template <typename Draw>
std::vector<int> TextOpcodes(TextDevice& device, Draw draw, WsStream* stream = nullptr) {
  device.StartJob();
  device.NewPage();
  draw();
  device.EndPage();
  WsStream read = device.Read();
  EXPECT_TRUE(read.faults.empty()) << Faults(read);
  std::vector<int> ops;
  for (const WsCommand* c : TextCommands(read)) ops.push_back(c->opcode);
  if (stream != nullptr) *stream = std::move(read);
  return ops;
}
