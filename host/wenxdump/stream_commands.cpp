// The commands of a command record: their length rules, decoders and the checks of each layout.
#include "wenxstream.h"

#include <algorithm>
#include <cstdio>

#include "wenxstream-private.h"

using namespace wsi;

namespace {

// How a command tells its length.
enum LengthRule : uint8_t {
  kFixed,       // the opcode fixes it
  kByte1,       // byte 1
  kU32At4,      // bytes 4-7
  kPatternU16,  // data length at 4-5, plus 6, rounded up to 4
  kU16At14,     // bytes 14-15
};

// A byte range [from, to) of a command that the layout leaves 0.
struct Reserved {
  // An entry whose ends are equal covers nothing, so a row with fewer than three ranges fills up
  // with kNone.
  uint8_t from, to;
};

using CheckFn = void (*)(const WsCommand&, std::vector<WsFault>*);

// Framing reads the rule through CommandLength, while WsCheckCommand uses the reserved ranges and
// the check. `fixed` counts only under kFixed; the other rows hold 0 there.
struct OpcodeRow {
  uint8_t opcode;
  const char* name;
  LengthRule rule;
  uint8_t fixed;
  Reserved reserved[3];
  CheckFn check;
};

// `at` counts from the start of the command. WsCommandOffset turns it into a stream offset, which
// for an image joined from several records depends on the piece that holds the byte, so a check
// must not add `at` to c.offset itself.
void Fault(std::vector<WsFault>* faults, const WsCommand& c, uint32_t at, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void Fault(std::vector<WsFault>* faults, const WsCommand& c, uint32_t at, const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // The prefix takes at most 13 characters and `text` at most 255, so 300 bytes hold both; a
  // longer message is cut at the first buffer.
  char full[300];
  snprintf(full, sizeof full, "command %u: %s", c.opcode, text);
  AddFault(faults, WsCommandOffset(c, at), full);
}

// The decoder accepts 24 bytes or more and ignores the kind; this check ties the exact length to
// the kind.
void CheckRectangle(const WsCommand& c, std::vector<WsFault>* faults) {
  WsRectangle r;
  if (!WsDecodeRectangle(c, &r)) {
    Fault(faults, c, 4, "rectangle of %u bytes has no room for its 24-byte head", c.length);
    return;
  }
  // Kinds 5 and 6 carry one rectangle behind the 8-byte start (8 + 16 = 24); the others carry a
  // second one (24 + 16 = 40).
  const uint32_t expected = (r.kind == 5 || r.kind == 6) ? 24 : 40;
  if (c.length != expected) {
    Fault(faults, c, 4, "rectangle of kind %u has length %u, not %u", r.kind, c.length, expected);
  }
}

// Calls WsParseFigures itself instead of WsDecodePath, because the decoder drops the parse error
// and its place. Counts and flags are judged only once every figure has parsed, since a partial
// list would make them disagree as well.
void CheckPath(const WsCommand& c, std::vector<WsFault>* faults) {
  if (c.length < 28) {
    Fault(faults, c, 4, "path of %u bytes has no room for its 28-byte head", c.length);
    return;
  }
  // One list per thread serves every path judged.
  static thread_local std::vector<WsFigure> figures;
  std::string error;
  uint32_t errorAt = 0;
  // The base of 28 makes errorAt count from the start of the command, as Fault expects.
  if (!WsParseFigures(c.bytes.subspan(28), 28, &figures, &error, &errorAt)) {
    Fault(faults, c, errorAt, "%s", error.c_str());
    return;
  }
  uint32_t lines = 0, curves = 0;
  for (const WsFigure& f : figures) {
    for (const WsSegment& s : f.segments) (s.kind == 1 ? curves : lines)++;
  }
  // Size in 32-bit words: 3 for a line segment (12 bytes), 7 for a curve (28 bytes), 3 for a
  // figure head, and one more when there are several figures. One figure of 4 lines gives 12 + 3 =
  // 15; two such figures give 24 + 6 + 1 = 31.
  const uint64_t words = 3ull * lines + 7ull * curves + 3ull * figures.size() + (figures.size() > 1);
  const uint32_t wordCount = U32(c.bytes, 24);
  if (wordCount != words) {
    Fault(faults, c, 24, "word count %u disagrees with the figures (%llu words)", wordCount,
          (unsigned long long)words);
  }
  // Only opcode 18 forbids curves and only opcode 17 demands one; lines may stand beside curves in
  // a 17.
  if (c.opcode == 18 && curves > 0) Fault(faults, c, 0, "path of lines only holds %u curves", curves);
  if (c.opcode == 17 && curves == 0) Fault(faults, c, 0, "Bezier path holds no curve");
  const bool many = (U8(c.bytes, 2) & 0x10) != 0;
  if (many != (figures.size() > 1)) {
    Fault(faults, c, 2, "flag 0x10 %s but the path holds %zu figures", many ? "set" : "clear",
          figures.size());
  }
}

void CheckSpanList(const WsCommand& c, std::vector<WsFault>* faults) {
  WsSpanList list;
  if (!WsDecodeSpanList(c, &list)) {
    Fault(faults, c, 4, "span list of %u bytes has no room for its 24-byte head", c.length);
    return;
  }
  const uint32_t spanSize = (list.flags & 0x10) ? 12 : 6;
  // The decoder keeps whole spans only, so stray bytes show up as a length that differs. Three
  // 6-byte spans take 18 bytes, padded to 20, and give 44; a length of 28 leaves 4 bytes, no span,
  // and fails against 24.
  if (Align4(uint64_t(list.spans.size()) * spanSize) + 24 != c.length) {
    Fault(faults, c, 4, "length %u does not hold whole %u-byte spans", c.length, spanSize);
  }
}

void CheckImage(const WsCommand& c, std::vector<WsFault>* faults) {
  WsImage image;
  if (!WsDecodeImage(c, &image)) {
    Fault(faults, c, 4, "image of %u bytes has no room for its 56-byte head", c.length);
    return;
  }
  const uint32_t format = image.pixelFormat;
  if (format != 0 && format != 1 && format != 2 && format != 4) {
    Fault(faults, c, 2, "unknown pixel format %u", format);
  }
  // The same limit as in WsDecodeImage, which sets rowSize to 0 beyond it. Leaving here keeps the
  // length check below from working with that 0 and reporting a second, misleading fault.
  if (uint64_t(image.srcWidth) * image.bitsPerPixel > UINT32_MAX - 31u) {
    Fault(faults, c, 32, "source width %u is too large for a row", image.srcWidth);
    return;
  }
  const uint64_t expected =
      Align4(Align4(56 + image.palette.size()) + uint64_t(image.rowSize) * image.rows);
  if (expected != c.length) {
    Fault(faults, c, 4, "length %u disagrees with %u rows of %u bytes (%llu expected)", c.length,
          image.rows, image.rowSize, (unsigned long long)expected);
  }
}

void CheckColor(const WsCommand& c, std::vector<WsFault>* faults) {
  WsColor color;
  if (!WsDecodeColor(c, &color)) {
    Fault(faults, c, 1, "colours of %u bytes have no room for a foreground colour", c.length);
    return;
  }
  // The 4-byte head plus 3 bytes a colour, rounded up to 4; the 7 is the head's 4 plus 3 for
  // rounding. One colour gives 10 & ~3 = 8, two give 13 & ~3 = 12, three give 16.
  const uint32_t expected = (3 + (color.hasBackground ? 3 : 0) + (color.hasStroke ? 3 : 0) + 7) & ~3u;
  if (color.length != expected) {
    Fault(faults, c, 1, "length %u disagrees with flags 0x%02X (%u expected)", color.length,
          color.flags, expected);
  }
  // Where the padding begins: 7, 10 or 13. It moves with the flags, so the fixed ranges of the
  // opcode table cannot cover it. Only the first nonzero byte is reported.
  const uint32_t used = 4 + 3 + (color.hasBackground ? 3 : 0) + (color.hasStroke ? 3 : 0);
  for (uint32_t i = used; i < c.length; ++i) {
    if (c.bytes[i] != 0) {
      Fault(faults, c, i, "reserved byte %u is 0x%02X, not 0", i, c.bytes[i]);
      break;
    }
  }
}

void CheckPattern(const WsCommand& c, std::vector<WsFault>* faults) {
  WsPattern p;
  if (!WsDecodePattern(c, &p)) {
    Fault(faults, c, 4, "brush pattern of %u bytes has no room for its head", c.length);
    return;
  }
  if (p.one != 1) Fault(faults, c, 3, "byte 3 is %u, not 1", p.one);
  if (p.size == 0) return;  // a size the printer does not name: the data length cannot be judged
  // Stays 0 without flag 0x80: such a pattern must carry no data.
  uint64_t expected = 0;
  if (p.flags & 0x80) {
    // Flag 0x01 means 3 bytes a pixel, otherwise one bit a pixel. A size of 8 needs 192 or 8
    // bytes, a size of 32 needs 3072 or 128.
    expected = (p.flags & 0x01) ? uint64_t(p.size) * p.size * 3 : uint64_t(p.size) * p.size / 8;
  }
  if (p.dataLength != expected) {
    Fault(faults, c, 4, "data length %u disagrees with a %u-pixel pattern of flags 0x%02X (%llu)",
          p.dataLength, p.size, p.flags, (unsigned long long)expected);
  }
}

void CheckFontSelect(const WsCommand& c, std::vector<WsFault>* faults) {
  WsFontSelect f;
  if (!WsDecodeFontSelect(c, &f)) {
    Fault(faults, c, 14, "font selection of %u bytes has no room for its name", c.length);
    return;
  }
  // Without a terminator the name's size is only what was left of the command, so the length check
  // below would have nothing to compare with.
  if (!f.nameTerminated) {
    Fault(faults, c, f.nameAt, "face name runs to the end of the command unterminated");
    return;
  }
  // The name's start (24 or 32) plus 4: two bytes for the terminator and two for rounding up,
  // enough because the name's size is even. For opcode 80, a name of 5 units (10 bytes) gives 38 &
  // ~3 = 36, and one of 6 units gives 40.
  const uint32_t base = c.opcode == 80 ? 28 : 36;
  const uint32_t expected = uint32_t(f.name.size() + base) & ~3u;
  if (f.length != expected) {
    Fault(faults, c, 14, "length %u disagrees with a name of %zu units (%u expected)", f.length,
          f.name.size() / 2, expected);
  }
}

// Kind 0 is a bare 36-byte head; kind 1 puts an outline of figures behind the same head, in the
// form WsParseFigures reads for paths.
void CheckCharacter(const WsCommand& c, std::vector<WsFault>* faults) {
  const uint8_t kind = U8(c.bytes, 2);
  if (kind == 0) {
    if (c.length != 36) Fault(faults, c, 4, "character has length %u, not 36", c.length);
    return;
  }
  if (kind != 1) {
    Fault(faults, c, 2, "unknown character kind %u", kind);
    return;
  }
  if (c.length < 36) {
    Fault(faults, c, 4, "character outline of %u bytes has no room for its head", c.length);
    return;
  }
  // Parsed for the error alone; the figures are thrown away.
  std::vector<WsFigure> figures;
  std::string error;
  uint32_t errorAt = 0;
  if (!WsParseFigures(c.bytes.subspan(36), 36, &figures, &error, &errorAt)) {
    Fault(faults, c, errorAt, "%s", error.c_str());
  }
}

// Works from the raw fields, not from WsDecodeTextRun, which refuses a run whose count does not
// fit and so could not say by how much the length is off.
void CheckTextRun(const WsCommand& c, std::vector<WsFault>* faults) {
  const uint16_t count = U16(c.bytes, 32);
  // Flag 0x80 gives each character its own position; without it one position serves the whole run.
  const uint64_t positions = (U8(c.bytes, 2) & 0x80) ? count : 1;
  // Positions and codes take 2 bytes each and are padded together. Four characters with one
  // position need 10 bytes, padded to 12, so 48 in all; with flag 0x80 they need 16, so 52.
  const uint64_t expected = Align4(2 * positions + 2ull * count) + 36;
  if (c.length != expected) {
    Fault(faults, c, 4, "length %u disagrees with %u characters and %llu positions (%llu)",
          c.length, count, (unsigned long long)positions, (unsigned long long)expected);
  }
}

// Serves both glyph layouts. `dataAt` is where the data starts in the command, and the opcode
// picks the place of the faulty field, as opcode 84 keeps compression and data length elsewhere
// than 83 and 87.
void CheckGlyphData(const WsCommand& c, const WsGlyph& g, uint32_t dataAt,
                    std::vector<WsFault>* faults) {
  // Must come before the expansion: WsExpandGlyph treats any value but 2 as raw data and would
  // report a size mismatch instead.
  if (g.compression != 0 && g.compression != 2) {
    Fault(faults, c, c.opcode == 84 ? 26 : 62, "unknown compression %u", g.compression);
    return;
  }
  // The decoder clips the data to the command but leaves dataLength as it was read, so a shorter
  // span reveals the overrun.
  if (g.data.size() < g.dataLength) {
    Fault(faults, c, c.opcode == 84 ? 8 : 52, "data length %u runs past the command", g.dataLength);
    return;
  }
  std::string error;
  size_t errorAt = 0;
  // A null bitmap makes this a dry run: the coding is walked and its sizes are checked, nothing is
  // stored, and the size cap for expanded bitmaps does not apply.
  if (!WsExpandGlyph(g, nullptr, &error, &errorAt)) {
    Fault(faults, c, uint32_t(dataAt + errorAt), "%s", error.c_str());
  }
}

void CheckGlyph(const WsCommand& c, std::vector<WsFault>* faults) {
  WsGlyph g;
  if (!WsDecodeGlyph(c, &g)) {
    Fault(faults, c, 4, "glyph of %u bytes has no room for its head", c.length);
    return;
  }
  // The data offset is either 64, right behind the head, or 0 for a glyph that comes without its
  // bitmap.
  const bool withoutData = g.dataOffset == 0;
  if (!withoutData && g.dataOffset != 64) {
    Fault(faults, c, 32, "data offset %u is neither 64 nor 0", g.dataOffset);
    return;
  }
  // Data is padded to 4: 30 bytes make 32 + 64 = 96. Without data the command is its head alone,
  // whatever dataLength says.
  const uint64_t expected = withoutData ? 64 : Align4(g.dataLength) + 64;
  if (c.length != expected) {
    Fault(faults, c, 4, "length %u disagrees with data length %u (%llu expected)", c.length,
          g.dataLength, (unsigned long long)expected);
    return;
  }
  if (c.opcode == 87 && withoutData) Fault(faults, c, 32, "one-time glyph without data");
  // Flag 0x40 and a data offset of 0 state the same thing, so one without the other is a fault.
  if (((g.flags & 0x40) != 0) != withoutData) {
    Fault(faults, c, 2, "flag 0x40 %s but the glyph %s data", (g.flags & 0x40) ? "set" : "clear",
          withoutData ? "has no" : "carries");
  }
  if (!withoutData) CheckGlyphData(c, g, 64, faults);
}

void CheckGlyphDefinition(const WsCommand& c, std::vector<WsFault>* faults) {
  WsGlyph g;
  if (!WsDecodeGlyph(c, &g)) {
    Fault(faults, c, 4, "glyph definition of %u bytes has no room for its head", c.length);
    return;
  }
  // Judged before the length, as a definition that brings no bitmap is wrong even when its 28
  // bytes add up.
  if (g.dataLength == 0) {
    Fault(faults, c, 8, "glyph definition without data");
    return;
  }
  const uint64_t expected = Align4(g.dataLength) + 28;
  if (c.length != expected) {
    Fault(faults, c, 4, "length %u disagrees with data length %u (%llu expected)", c.length,
          g.dataLength, (unsigned long long)expected);
    return;
  }
  CheckGlyphData(c, g, 28, faults);
}

void CheckGlyphRun(const WsCommand& c, std::vector<WsFault>* faults) {
  const uint16_t count = U16(c.bytes, 32);
  // An entry takes 6 bytes, so an odd count needs 2 bytes of padding: 3 entries give 18, padded to
  // 20, plus 36 = 56.
  const uint64_t expected = Align4(6ull * count) + 36;
  if (c.length != expected) {
    Fault(faults, c, 4, "length %u disagrees with %u run entries (%llu expected)", c.length, count,
          (unsigned long long)expected);
  }
}

// For opcodes with nothing to judge beyond their reserved bytes; it lets WsCheckCommand call
// row->check without a null test.
void CheckNothing(const WsCommand&, std::vector<WsFault>*) {}

constexpr Reserved kNone{0, 0};

// One row per opcode: its name, how its length is told, the head bytes it leaves 0, its checks.
constexpr OpcodeRow kOpcodes[] = {
    {16, "rectangle", kU32At4, 0, {{1, 2}, {3, 4}, kNone}, CheckRectangle},
    {17, "path with Bezier segments", kU32At4, 0, {{1, 2}, {3, 4}, kNone}, CheckPath},
    {18, "path of lines", kU32At4, 0, {{1, 2}, {3, 4}, kNone}, CheckPath},
    {19, "span list", kU32At4, 0, {{1, 2}, {3, 4}, kNone}, CheckSpanList},
    {32, "image", kU32At4, 0, {kNone, kNone, kNone}, CheckImage},
    {48, "colours", kByte1, 0, {{3, 4}, kNone, kNone}, CheckColor},
    {49, "raster operation", kFixed, 4, {{2, 4}, kNone, kNone}, CheckNothing},
    {50, "fill mode", kFixed, 4, {{2, 4}, kNone, kNone}, CheckNothing},
    {51, "line width and style", kFixed, 8, {kNone, kNone, kNone}, CheckNothing},
    {52, "line style phase", kFixed, 4, {{2, 4}, kNone, kNone}, CheckNothing},
    {53, "line end cap", kFixed, 4, {{2, 4}, kNone, kNone}, CheckNothing},
    {54, "line join", kFixed, 8, {{2, 4}, kNone, kNone}, CheckNothing},
    {55, "clip reset", kFixed, 4, {{1, 4}, kNone, kNone}, CheckNothing},
    {64, "brush pattern", kPatternU16, 0, {kNone, kNone, kNone}, CheckPattern},
    {80, "select device font", kU16At14, 0, {{1, 2}, {16, 20}, kNone}, CheckFontSelect},
    {81, "character", kU32At4, 0, {{1, 2}, {3, 4}, {34, 36}}, CheckCharacter},
    {82, "text run", kU32At4, 0, {{1, 2}, {3, 4}, {34, 36}}, CheckTextRun},
    {83, "stored glyph", kU32At4, 0, {{1, 2}, {3, 4}, {56, 60}}, CheckGlyph},
    {84, "glyph definition", kU32At4, 0, {{1, 2}, {3, 4}, {20, 24}}, CheckGlyphDefinition},
    {85, "glyph run", kU32At4, 0, {{1, 2}, {3, 4}, {34, 36}}, CheckGlyphRun},
    {86, "select font for stored glyphs", kU16At14, 0, {{3, 4}, {16, 20}, {24, 32}}, CheckFontSelect},
    {87, "one-time glyph", kU32At4, 0, {{1, 2}, {3, 4}, {56, 60}}, CheckGlyph},
    {96, "begin page", kFixed, 16, {{1, 4}, kNone, kNone}, CheckNothing},
    {97, "end page", kFixed, 4, {{1, 4}, kNone, kNone}, CheckNothing},
};

// Null means an unknown opcode. CommandLength answers 0 for it, WsOpcodeName passes the null on,
// and WsCheckCommand leaves the command unjudged.
const OpcodeRow* FindOpcode(uint8_t opcode) {
  for (const OpcodeRow& row : kOpcodes) {
    if (row.opcode == opcode) return &row;
  }
  return nullptr;
}

}  // namespace

// Answers 1 with *length set, 0 for an empty head or an unknown opcode, and -1 when `head` is
// shorter than the bytes needed, whose number is then in *need. The length is taken as read:
// SplitCommands rejects one that is under 4, not a multiple of 4 or beyond the record.
int wsi::CommandLength(Bytes head, uint32_t* length, size_t* need) {
  const OpcodeRow* row = head.empty() ? nullptr : FindOpcode(head[0]);
  if (row == nullptr) return 0;
  // Two passes over the rule: the first only says how many bytes must be there, so that the second
  // never reads a length field past the end of `head`.
  switch (row->rule) {
    case kFixed: *need = row->fixed; break;
    case kByte1: *need = 2; break;
    case kU32At4: *need = 8; break;
    case kPatternU16: *need = 6; break;
    case kU16At14: *need = 16; break;
  }
  if (head.size() < *need) return -1;
  switch (row->rule) {
    case kFixed: *length = row->fixed; break;
    case kByte1: *length = head[1]; break;
    case kU32At4: *length = U32(head, 4); break;
    // A data length of 8 gives 14, rounded up to 16; 192 gives 198, rounded up to 200.
    case kPatternU16: *length = uint32_t(Align4(U16(head, 4) + 6u)); break;
    case kU16At14: *length = U16(head, 14); break;
  }
  return 1;
}

const char* WsOpcodeName(uint8_t opcode) {
  const OpcodeRow* row = FindOpcode(opcode);
  return row != nullptr ? row->name : nullptr;
}

// Reserved bytes come first, then the layout's own check, which runs even if a reserved byte was
// wrong. Each range reports its first nonzero byte only.
void WsCheckCommand(const WsCommand& c, std::vector<WsFault>* faults) {
  const OpcodeRow* row = FindOpcode(c.opcode);
  if (row == nullptr) return;
  for (const Reserved& r : row->reserved) {
    // Also bounded by the command's length: framing accepts commands as short as 4 bytes, while a
    // range may lie as far in as byte 60.
    for (uint32_t i = r.from; i < r.to && i < c.length; ++i) {
      if (c.bytes[i] != 0) {
        Fault(faults, c, i, "reserved byte %u is 0x%02X, not 0", i, c.bytes[i]);
        break;
      }
    }
  }
  row->check(c, faults);
}

// ------------------------------------------------------------------------------------------------
// Decoders
// ------------------------------------------------------------------------------------------------

int WsDecodeRectangle(const WsCommand& c, WsRectangle* out) {
  *out = WsRectangle{};
  // Like the other decoders, answers 0 for a foreign opcode or a command too short for its head,
  // with *out already reset. Lengths that are merely odd are left to the checks.
  if (c.opcode != 16 || c.length < 24) return 0;
  out->kind = U8(c.bytes, 2);
  out->first = Rect(c.bytes, 8);
  // Told by the length, not the kind, so a command whose two disagree still decodes and
  // CheckRectangle can report it.
  out->hasSecond = c.length >= 40;
  out->second = out->hasSecond ? Rect(c.bytes, 24) : WsRect{};
  return 1;
}

// Reads figures until the data ends; empty data is a valid list of none. `base` is the data's
// place in the command and is added to every position handed out. On failure the answer is 0 and
// `figures` holds those that were complete before the fault.
int WsParseFigures(std::span<const uint8_t> data, uint32_t base, std::vector<WsFigure>* figures,
                   std::string* error, uint32_t* errorAt) {
  // The figures a caller's list already holds are filled again, keeping their segment lists' room.
  size_t count = 0;
  // Cuts the list to the completed figures on every way out, so neither leftovers of an earlier
  // call nor the half-read figure stay visible.
  struct Trim {
    std::vector<WsFigure>* figures;
    size_t* count;
    ~Trim() { figures->resize(*count); }
  } trim{figures, &count};
  size_t at = 0;
  while (at < data.size()) {
    if (data.size() - at < 12) {
      *error = "figure head cut short by the end of the command";
      *errorAt = uint32_t(base + at);
      return 0;
    }
    if (count == figures->size()) figures->emplace_back();
    // The reference holds because the list grows only before it is taken, never while the figure's
    // segments are read.
    WsFigure& f = (*figures)[count];
    f.at = uint32_t(base + at);
    f.segmentCount = U32(data, at);
    f.start = {S32(data, at + 4), S32(data, at + 8)};
    f.segments.clear();
    at += 12;
    // The count comes from the data and is not used to reserve room: a huge one simply ends at the
    // first segment that is missing.
    for (uint32_t i = 0; i < f.segmentCount; ++i) {
      if (data.size() - at < 4) {
        *error = "figure's segments run past the end of the command";
        *errorAt = f.at;
        return 0;
      }
      WsSegment s{U32(data, at), {}};
      // The kind word plus one point for a line (4 + 8 = 12) or three for a curve (4 + 24 = 28); 0
      // marks an unknown kind, whose size cannot be told, so parsing has to stop.
      const size_t size = s.kind == 0 ? 12 : s.kind == 1 ? 28 : 0;
      if (size == 0) {
        char text[64];
        snprintf(text, sizeof text, "unknown segment kind %u", s.kind);
        *error = text;
        *errorAt = uint32_t(base + at);
        return 0;
      }
      if (data.size() - at < size) {
        *error = "figure's segments run past the end of the command";
        *errorAt = f.at;
        return 0;
      }
      // Gives 1 point for 12 bytes and 3 for 28.
      for (size_t p = 0; p < (size - 4) / 8; ++p) {
        s.points[p] = {S32(data, at + 4 + 8 * p), S32(data, at + 8 + 8 * p)};
      }
      f.segments.push_back(s);
      at += size;
    }
    ++count;  // complete: a figure cut short is not kept
  }
  return 1;
}

// Figures of a path or an outline glyph that start `at` bytes into the command; the decoders show
// what parses and leave faults to the stream check.
static void DecodeFiguresFrom(const WsCommand& c, uint32_t at, std::vector<WsFigure>* figures) {
  std::string error;
  uint32_t errorAt;
  // The result and the error are dropped on purpose; CheckPath and CheckCharacter parse the same
  // bytes again and report them.
  WsParseFigures(c.bytes.subspan(at), at, figures, &error, &errorAt);
}

int WsDecodePath(const WsCommand& c, WsPath* out) {
  *out = WsPath{};
  if ((c.opcode != 17 && c.opcode != 18) || c.length < 28) return 0;
  out->opcode = c.opcode;
  // Byte 2 holds both values: 0x15 splits into mode 5 and flags 0x10.
  out->mode = U8(c.bytes, 2) & 0x07;
  out->flags = U8(c.bytes, 2) & 0xF8;
  out->bounds = Rect(c.bytes, 8);
  out->wordCount = U32(c.bytes, 24);
  DecodeFiguresFrom(c, 28, &out->figures);
  return 1;
}

int WsDecodeSpanList(const WsCommand& c, WsSpanList* out) {
  *out = WsSpanList{};
  if (c.opcode != 19 || c.length < 24) return 0;
  out->flags = U8(c.bytes, 2);
  out->target = Rect(c.bytes, 8);
  out->spans.clear();
  const bool wide = (out->flags & 0x10) != 0;
  const size_t size = wide ? 12 : 6;
  // The subtraction is unsigned but cannot wrap: the length is at least 24, and `at` advances only
  // by a span that fitted. A tail shorter than one span is left out.
  for (size_t at = 24; c.length - at >= size; at += size) {
    if (wide) {
      out->spans.push_back({S32(c.bytes, at), S32(c.bytes, at + 4), S32(c.bytes, at + 8)});
    } else {
      out->spans.push_back({U16(c.bytes, at), U16(c.bytes, at + 2), U16(c.bytes, at + 4)});
    }
  }
  return 1;
}

int WsDecodeImage(const WsCommand& c, WsImage* out) {
  *out = WsImage{};
  if (c.opcode != 32 || c.length < 56) return 0;
  Bytes b = c.bytes;
  // Byte 2 is the lowest, then byte 3, then byte 1 on top, so the pixel format in the low 4 bits
  // comes from byte 2.
  out->formatWord = U8(b, 2) | uint32_t(U8(b, 3)) << 8 | uint32_t(U8(b, 1)) << 16;
  out->pixelFormat = out->formatWord & 0x0F;
  static constexpr uint32_t kBits[] = {1, 4, 8};
  // Three bytes an entry for 2, 16 and 256 entries.
  static constexpr uint32_t kPalette[] = {6, 48, 768};
  const bool indexed = out->pixelFormat < 3;
  // Every format from 3 up is read as 24 bits, unknown ones included; CheckImage is what reports
  // those.
  out->bitsPerPixel = indexed ? kBits[out->pixelFormat] : 24;
  // Flag 0x20 means an indexed image comes without its palette; WsImagePixels then turns the
  // indices into grey levels.
  out->hasPalette = indexed && (out->formatWord & 0x20) == 0;
  out->dest = Rect(b, 8);
  out->srcX = S32(b, 24);
  out->srcY = S32(b, 28);
  out->srcWidth = U32(b, 32);
  out->rows = U32(b, 36);
  out->destX = S32(b, 40);
  out->destY = S32(b, 44);
  out->destWidth = S32(b, 48);
  out->destHeight = S32(b, 52);
  const size_t paletteSize = out->hasPalette ? kPalette[out->pixelFormat] : 0;
  out->palette = b.subspan(56, std::min<size_t>(paletteSize, b.size() - 56));
  const uint64_t bits = uint64_t(out->srcWidth) * out->bitsPerPixel;
  // Rows are padded to 32 bits: 33 pixels of 1 bit take 8 bytes, 10 pixels of 24 bits take 32. A
  // row too large for 32 bits gets size 0, which leaves `pixels` empty and makes WsImagePixels
  // refuse the image.
  out->rowSize = bits > UINT32_MAX - 31u ? 0 : uint32_t((bits + 31) / 32 * 4);
  out->pixelAt = uint32_t(56 + out->palette.size());
  const uint64_t wanted = uint64_t(out->rowSize) * out->rows;
  out->pixels = b.subspan(out->pixelAt, std::min<uint64_t>(wanted, b.size() - out->pixelAt));
  return 1;
}

int WsDecodeColor(const WsCommand& c, WsColor* out) {
  *out = WsColor{};
  if (c.opcode != 48 || c.length < 8) return 0;
  // The first byte lands in bits 16-23, so bytes 12 34 56 (hex) read as 0x123456.
  auto rgb = [&](size_t at) {
    return uint32_t(U8(c.bytes, at)) << 16 | uint32_t(U8(c.bytes, at + 1)) << 8 | U8(c.bytes, at + 2);
  };
  out->length = U8(c.bytes, 1);
  out->flags = U8(c.bytes, 2);
  out->hasBackground = (out->flags & 0x08) != 0;
  out->hasStroke = (out->flags & 0x10) != 0;
  out->foreground = rgb(4);
  // The optional colours are packed without gaps: the stroke colour sits at 10 behind a background
  // colour and at 7 without one.
  size_t at = 7;
  out->background = out->hasBackground ? rgb(at) : 0;
  if (out->hasBackground) at += 3;
  out->stroke = out->hasStroke ? rgb(at) : 0;
  return 1;
}

int WsDecodePattern(const WsCommand& c, WsPattern* out) {
  *out = WsPattern{};
  if (c.opcode != 64 || c.length < 8) return 0;
  out->flags = U8(c.bytes, 1);
  out->size = U8(c.bytes, 2);
  out->one = U8(c.bytes, 3);
  out->dataLength = U16(c.bytes, 4);
  // Clipped to the command, while dataLength keeps the value as read for CheckPattern to judge.
  out->data = c.bytes.subspan(6, std::min<size_t>(out->dataLength, c.length - 6));
  return 1;
}

int WsDecodeFontSelect(const WsCommand& c, WsFontSelect* out) {
  *out = WsFontSelect{};
  const bool device = c.opcode == 80;
  const uint32_t nameAt = device ? 24 : 32;
  if ((c.opcode != 80 && c.opcode != 86) || c.length < nameAt) return 0;
  Bytes b = c.bytes;
  out->opcode = c.opcode;
  // Opcode 86 has charset and pitch one byte earlier than opcode 80; from byte 4 up to the name
  // the two layouts are read alike.
  out->charset = U8(b, device ? 2 : 1);
  out->pitchFamily = U8(b, device ? 3 : 2);
  out->flags = U16(b, 4);
  out->weight = U16(b, 6);
  out->escapement = S16(b, 8);
  out->width = U16(b, 10);
  out->height = U16(b, 12);
  out->length = U16(b, 14);
  out->internalLeading = U16(b, 20);
  out->defaultChar = U16(b, 22);
  out->nameAt = nameAt;
  size_t n = nameAt;
  out->nameTerminated = false;
  // Steps by whole 16-bit units, so a unit with just one zero byte does not end the name. The test
  // for 2 remaining bytes keeps b[n + 1] inside the command.
  while (c.length - n >= 2) {
    if (b[n] == 0 && b[n + 1] == 0) {
      out->nameTerminated = true;
      break;
    }
    n += 2;
  }
  // Bytes, not units, and without the terminator; an unterminated name runs to the last whole
  // unit.
  out->name = b.subspan(nameAt, n - nameAt);
  return 1;
}

int WsDecodeCharacter(const WsCommand& c, WsCharacter* out) {
  *out = WsCharacter{};
  if (c.opcode != 81 || c.length < 36) return 0;
  out->kind = U8(c.bytes, 2);
  out->cell = Rect(c.bytes, 8);
  out->x = S32(c.bytes, 24);
  out->y = S32(c.bytes, 28);
  out->code = U16(c.bytes, 32);
  out->outline.clear();
  if (out->kind == 1) {
    DecodeFiguresFrom(c, 36, &out->outline);
  }
  return 1;
}

int WsDecodeTextRun(const WsCommand& c, WsTextRun* out) {
  *out = WsTextRun{};
  if (c.opcode != 82 || c.length < 36) return 0;
  out->flags = U8(c.bytes, 2);
  out->background = Rect(c.bytes, 8);
  out->x = S32(c.bytes, 24);
  out->y = S32(c.bytes, 28);
  out->count = U16(c.bytes, 32);
  const size_t positions = (out->flags & 0x80) ? out->count : 1;
  // Must precede the loops, which read as many entries as the count says. CheckTextRun reports the
  // mismatch.
  if (36 + 2 * (positions + out->count) > c.length) return 0;
  out->positions.clear();
  out->codes.clear();
  for (size_t i = 0; i < positions; ++i) out->positions.push_back(S16(c.bytes, 36 + 2 * i));
  // Codes follow the positions without padding: for 3 characters they start at 38 with a single
  // position and at 42 with flag 0x80.
  const size_t codesAt = 36 + 2 * positions;
  for (size_t i = 0; i < out->count; ++i) out->codes.push_back(U16(c.bytes, codesAt + 2 * i));
  return 1;
}

int WsDecodeGlyph(const WsCommand& c, WsGlyph* out) {
  Bytes b = c.bytes;
  *out = WsGlyph{};
  out->opcode = c.opcode;
  out->flags = U8(b, 2);
  // A definition has a short 28-byte head with no cell, origin or data offset; the offset is
  // filled in as 28 so that callers find it in the same field.
  if (c.opcode == 84) {
    if (c.length < 28) return 0;
    out->dataOffset = 28;
    out->dataLength = U32(b, 8);
    out->width = U32(b, 12);
    out->height = U32(b, 16);
    out->code = U16(b, 24);
    out->compression = U16(b, 26);
    out->data = b.subspan(28, std::min<size_t>(out->dataLength, c.length - 28));
    return 1;
  }
  if ((c.opcode != 83 && c.opcode != 87) || c.length < 64) return 0;
  out->cell = Rect(b, 8);
  out->cellX = S32(b, 24);
  out->cellY = S32(b, 28);
  out->dataOffset = U32(b, 32);
  out->originX = S32(b, 36);
  out->originY = S32(b, 40);
  out->width = U32(b, 44);
  out->height = U32(b, 48);
  out->dataLength = U32(b, 52);
  out->code = U16(b, 60);
  out->compression = U16(b, 62);
  // Any other offset leaves `data` empty; CheckGlyph accepts only 64 and 0.
  if (out->dataOffset == 64) out->data = b.subspan(64, std::min<size_t>(out->dataLength, c.length - 64));
  return 1;
}

int WsDecodeGlyphRun(const WsCommand& c, WsGlyphRun* out) {
  *out = WsGlyphRun{};
  if (c.opcode != 85 || c.length < 36) return 0;
  out->flags = U8(c.bytes, 2);
  out->background = Rect(c.bytes, 8);
  out->x = S32(c.bytes, 24);
  out->y = S32(c.bytes, 28);
  out->count = U16(c.bytes, 32);
  // Guards the loop below, since the count is read from the command and may promise more entries
  // than it holds.
  if (36 + 6ull * out->count > c.length) return 0;
  out->entries.clear();
  for (size_t i = 0; i < out->count; ++i) {
    const size_t at = 36 + 6 * i;
    out->entries.push_back({S16(c.bytes, at), S16(c.bytes, at + 2), U16(c.bytes, at + 4)});
  }
  return 1;
}

int WsDecodeBeginPage(const WsCommand& c, WsBeginPage* out) {
  *out = WsBeginPage{};
  if (c.opcode != 96 || c.length < 16) return 0;
  *out = {U32(c.bytes, 4), U32(c.bytes, 8), U16(c.bytes, 12), U16(c.bytes, 14)};
  return 1;
}

// ------------------------------------------------------------------------------------------------
// Glyph bitmaps
// ------------------------------------------------------------------------------------------------

int WsExpandRunLength(std::span<const uint8_t> coded, size_t size, std::vector<uint8_t>* out,
                      std::string* error, size_t* errorAt) {
  // Zero-filled at the start, so a run of zeros is only a step of `pos`, and data that ends early
  // leaves the rest of the bitmap 0. With a null `out` the data is merely checked.
  if (out != nullptr) out->assign(size, 0);
  size_t in = 0, pos = 0;
  // An extended count: 255 for every full 255, then one byte below 255 with the rest.
  auto extend = [&](uint64_t* value) {
    // Adds to the 15 or 7 already read from the head: a zeros field of 15 followed by 255 and 3
    // gives 273.
    for (;;) {
      if (in >= coded.size()) return false;
      const uint8_t b = coded[in++];
      *value += b;
      if (b != 255) return true;
    }
  };
  while (in < coded.size()) {
    const size_t tokenAt = in;
    const uint8_t head = coded[in++];
    // Bit 7 tells a repeat from literal bytes, bits 3-6 count the zeros before it, bits 0-2 the
    // bytes. 0x8B is one zero and then 5 copies of the next byte; 0x12 is two zeros and then 3
    // literal bytes.
    uint64_t zeros = (head >> 3) & 0x0F, count = head & 0x07;
    // The order matters: when both fields are full, the zeros' extension bytes come before those
    // of the count.
    if ((zeros == 15 && !extend(&zeros)) || (count == 7 && !extend(&count))) {
      *error = "run-length token cut short by the end of the data";
      *errorAt = tokenAt;
      return 0;
    }
    const bool repeat = (head & 0x80) != 0;
    const uint64_t produced = repeat ? count + 2 : count + 1;
    const size_t payload = repeat ? 1 : size_t(std::min<uint64_t>(produced, SIZE_MAX));
    if (coded.size() - in < payload) {
      *error = "run-length token cut short by the end of the data";
      *errorAt = tokenAt;
      return 0;
    }
    // Written as subtractions so that huge extended counts cannot wrap. `pos` never exceeds
    // `size`, and the second difference is formed only once the zeros are known to fit. This also
    // has to stand before the copying below.
    if (zeros > size - pos || produced > size - pos - zeros) {
      *error = "run-length data expands past the glyph's size";
      *errorAt = tokenAt;
      return 0;
    }
    pos += size_t(zeros);
    if (out != nullptr && repeat) {
      std::fill_n(out->begin() + pos, size_t(produced), coded[in]);
    } else if (out != nullptr) {
      std::copy_n(coded.begin() + in, size_t(produced), out->begin() + pos);
    }
    pos += size_t(produced);
    in += payload;
  }
  return 1;
}

int WsExpandGlyph(const WsGlyph& g, std::vector<uint8_t>* bitmap, std::string* error,
                  size_t* errorAt) {
  // Rows are rounded up to whole bytes: 10 pixels by 4 rows take 2 * 4 = 8 bytes. In 64 bits no
  // 32-bit width and height can overflow this.
  const uint64_t size = (uint64_t(g.width) + 7) / 8 * g.height;
  *errorAt = 0;
  // The cap guards the allocation, so it applies only when a bitmap is wanted; a check without one
  // still judges larger glyphs.
  if (bitmap != nullptr && size > kWsMaxGlyphBytes) {
    *error = "glyph bitmap larger than the reader's 1 MiB cap";
    return 0;
  }
  const std::span<const uint8_t> data = g.data.first(std::min<size_t>(g.data.size(), g.dataLength));
  if (g.compression == 2) return WsExpandRunLength(data, size_t(size), bitmap, error, errorAt);
  // Raw data must match exactly, unlike run-length data, which may stop short of the size.
  if (data.size() != size) {
    char text[96];
    snprintf(text, sizeof text, "raw glyph data of %zu bytes, not %llu for %ux%u", data.size(),
             (unsigned long long)size, g.width, g.height);
    *error = text;
    return 0;
  }
  if (bitmap != nullptr) bitmap->assign(data.begin(), data.end());
  return 1;
}

// ------------------------------------------------------------------------------------------------
// Image pixels
// ------------------------------------------------------------------------------------------------

int WsImagePixels(const WsImage& image, WsPixels* out) {
  // Counts whole rows only; the test for 0 also avoids a division by zero for a row size the
  // decoder gave up on.
  const uint64_t rowsPresent = image.rowSize == 0 ? 0 : image.pixels.size() / image.rowSize;
  // Every row has to be there, because the loops below read rowSize bytes a row without further
  // checks.
  if (rowsPresent < image.rows || image.srcWidth == 0 || image.rows == 0) return 0;
  // Colour for 24-bit pixels and palettes, a single grey channel for indices without a palette.
  const uint32_t channels = (image.hasPalette || image.bitsPerPixel == 24) ? 3 : 1;
  const uint64_t total = uint64_t(image.srcWidth) * image.rows * channels;
  if (total > kWsMaxPixelBytes) return 0;
  out->width = image.srcWidth;
  out->height = image.rows;
  out->channels = channels;
  out->data.assign(size_t(total), 0);
  const uint32_t bpp = image.bitsPerPixel;
  const uint32_t maxIndex = bpp >= 8 ? 255 : (1u << bpp) - 1;
  uint8_t* dst = out->data.data();
  for (uint32_t y = 0; y < image.rows; ++y) {
    const uint8_t* row = image.pixels.data() + size_t(y) * image.rowSize;
    for (uint32_t x = 0; x < image.srcWidth; ++x) {
      if (bpp == 24) {
        const uint8_t* p = row + size_t(x) * 3;  // blue, green, red
        *dst++ = p[2];
        *dst++ = p[1];
        *dst++ = p[0];
        continue;
      }
      const uint64_t bit = uint64_t(x) * bpp;
      // The leftmost pixel sits in the highest bits. With 4 bits a pixel, x = 2 starts at bit 8
      // and takes the upper half of byte 1 (shift 4), x = 3 the lower half (shift 0).
      const uint32_t index = (row[bit / 8] >> (8 - bpp - bit % 8)) & maxIndex;
      // Stretches the index over 0-255: 9 of 15 becomes 153, and the highest index becomes 255 at
      // any depth.
      if (channels == 1) {
        *dst++ = uint8_t(index * 255 / maxIndex);
        continue;
      }
      const size_t at = size_t(index) * 3;  // blue, green, red
      // A palette cut short by the end of the command may lack the entry; such a pixel turns
      // black.
      const bool inPalette = at + 3 <= image.palette.size();
      *dst++ = inPalette ? image.palette[at + 2] : 0;
      *dst++ = inPalette ? image.palette[at + 1] : 0;
      *dst++ = inPalette ? image.palette[at] : 0;
    }
  }
  return 1;
}

// Binary PNM, P6 for three channels and P5 for one. The samples follow the header's last newline
// as raw bytes, so the string may contain zeros and must be written by its size.
std::string WsFormatPnm(const WsPixels& p) {
  std::string out;
  Appendf(&out, "%s\n%u %u\n255\n", p.channels == 3 ? "P6" : "P5", p.width, p.height);
  out.append(p.data.begin(), p.data.end());
  return out;
}
