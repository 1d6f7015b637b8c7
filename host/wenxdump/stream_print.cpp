// The readable account of a stream: records with their offsets, header texts, commands with their
// fields in words, the DEVMODE, pass-through data; the summary, the fault list and image files.
#include "wenxstream.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "wenxstream-private.h"

using namespace wsi;

namespace {

// A type outside the list comes back as "?", so both callers print the type's number beside the
// name and an unknown record can still be told apart.
const char* RecordName(uint8_t type) {
  switch (type) {
    case kWsRaw: return "raw data";
    case kWsPageData: return "page data";
    case kWsPageEnd: return "page end text";
    case kWsJobHeader: return "job header text";
    case kWsPageStart: return "page start text";
    case kWsCommands: return "commands";
    case kWsDevmode: return "DEVMODE";
    default: return "?";
  }
}

// 28.4 fixed point as a decimal: 24 -> "1.5", -1 -> "-0.0625".
std::string Fix(int32_t v) {
  // The value is widened before it is negated, because the lowest int32_t has no positive
  // counterpart in 32 bits. The sign is printed apart from the digits, so a value between -1 and 0
  // keeps its minus although its whole part is 0.
  const int64_t a = v < 0 ? -int64_t(v) : v;
  std::string out;
  Appendf(&out, "%s%lld", v < 0 ? "-" : "", (long long)(a / 16));
  if (a % 16 != 0) {
    char frac[8];
    // One sixteenth is 0.0625, so the remainder times 625 gives ten-thousandths. For 40 the whole
    // part is 2 and the remainder 8, giving 5000, trimmed to "2.5"; for 33 the remainder 1 must
    // keep its leading zero, "0625", hence the fixed four digits. The remainder is not zero here,
    // so trimming stops at a digit.
    snprintf(frac, sizeof frac, "%04lld", (long long)(a % 16 * 625));
    std::string f(frac);
    while (f.back() == '0') f.pop_back();
    out += "." + f;
  }
  return out;
}

std::string RectText(const WsRect& r) {
  std::string out;
  Appendf(&out, "(%d, %d)-(%d, %d)", r.left, r.top, r.right, r.bottom);
  return out;
}

// The stream's byte is looked up by exact value. A code without an entry gets the general name
// "ROP3", and the caller prints the hex code before it, so nothing is lost.
const char* RopName(uint8_t rop) {
  static constexpr struct {
    uint8_t rop;
    const char* name;
  } kRops[] = {{0x00, "BLACKNESS"}, {0x11, "NOTSRCERASE"}, {0x33, "NOTSRCCOPY"},
               {0x44, "SRCERASE"},  {0x55, "DSTINVERT"},   {0x5A, "PATINVERT"},
               {0x66, "SRCINVERT"}, {0x88, "SRCAND"},      {0xBB, "MERGEPAINT"},
               {0xC0, "MERGECOPY"}, {0xCC, "SRCCOPY"},     {0xEE, "SRCPAINT"},
               {0xF0, "PATCOPY"},   {0xFB, "PATPAINT"},    {0xFF, "WHITENESS"}};
  for (const auto& r : kRops) {
    if (r.rop == rop) return r.name;
  }
  return "ROP3";
}

// Uses the value as an index into the names and checks it first, since it comes straight from the
// stream: with three names, 0 to 2 select one and 3 or more gives "unknown".
const char* Pick(uint32_t value, std::initializer_list<const char*> names) {
  return value < names.size() ? names.begin()[value] : "unknown";
}

// Shared by paths and outline characters. The figure line shows the segment count held in the
// figure, while the lines below it come from the decoded segment list. Coordinates go through Fix,
// so they appear in pixels with their fraction.
void AppendFigures(std::string* out, const std::vector<WsFigure>& figures, const char* indent) {
  for (size_t i = 0; i < figures.size(); ++i) {
    const WsFigure& f = figures[i];
    Appendf(out, "%sfigure %zu: %u segments, start (%s, %s)\n", indent, i + 1, f.segmentCount,
            Fix(f.start.x).c_str(), Fix(f.start.y).c_str());
    for (const WsSegment& s : f.segments) {
      if (s.kind == 0) {
        Appendf(out, "%s  line to (%s, %s)\n", indent, Fix(s.points[0].x).c_str(),
                Fix(s.points[0].y).c_str());
      } else {
        // Any kind other than 0 is shown as a curve and uses all three points: two control points,
        // then the end point after "to". A line uses the first point only.
        Appendf(out, "%s  curve (%s, %s) (%s, %s) to (%s, %s)\n", indent,
                Fix(s.points[0].x).c_str(), Fix(s.points[0].y).c_str(), Fix(s.points[1].x).c_str(),
                Fix(s.points[1].y).c_str(), Fix(s.points[2].x).c_str(), Fix(s.points[2].y).c_str());
      }
    }
  }
}

// Rows of a 1-bit bitmap as text art ('#' set, '.' clear), or in hex. A few bytes of coded data
// can stand for a huge bitmap; beyond a glyph's plausible size only the size is shown.
constexpr uint32_t kMaxShownSide = 512;

// The size test comes before any access to the bits, so a caller may pass an empty span for an
// oversized bitmap and still get the note with its size.
void AppendBitmap(std::string* out, Bytes bits, uint32_t width, uint32_t height, bool art,
                  const char* indent) {
  if (width > kMaxShownSide || height > kMaxShownSide) {
    Appendf(out, "%s(%ux%u bitmap not shown)\n", indent, width, height);
    return;
  }
  // Rows are padded to whole bytes. A width of 10 takes 2 bytes per row, and the leftmost pixel is
  // the high bit: x = 9 is read from bit 6 of the row's second byte.
  const size_t perRow = (size_t(width) + 7) / 8;
  // Output stops at the first row that the data does not hold in full, so short data gives fewer
  // rows and no read past its end.
  for (uint32_t y = 0; y < height && (y + 1) * perRow <= bits.size(); ++y) {
    out->append(indent);
    Bytes row = bits.subspan(y * perRow, perRow);
    if (art) {
      for (uint32_t x = 0; x < width; ++x) out->push_back((row[x / 8] >> (7 - x % 8)) & 1 ? '#' : '.');
    } else {
      for (uint8_t b : row) Appendf(out, "%02x", b);
    }
    out->push_back('\n');
  }
}

// A command too short for its fields shows none of them; the stream check lists it as a fault.
void NotDecoded(std::string* out) {
  out->append(": too short for its fields; listed among the faults\n");
}

// Picks up the line that WsFormatCommand left open after the command's name and length. The
// options have no effect on a path.
void PrintPath(const WsCommand& c, const WsPrintOptions&, std::string* out) {
  WsPath p;
  if (!WsDecodePath(c, &p)) return NotDecoded(out);
  static constexpr const char* kModes[] = {"stroke", "fill alternate", "fill winding",
                                           "stroke and fill alternate", "stroke and fill winding",
                                           "clip"};
  // The mode is tested against 6, the length of kModes, before it serves as an index. The number
  // is printed as well, so an unknown mode stays visible.
  Appendf(out, ": mode %u %s%s%s, bounds %s, word count %u\n", p.mode,
          p.mode < 6 ? kModes[p.mode] : "unknown", (p.flags & 0x08) ? ", closed" : "",
          (p.flags & 0x10) ? ", several figures" : "", RectText(p.bounds).c_str(), p.wordCount);
  AppendFigures(out, p.figures, "      ");
}

void PrintImage(const WsCommand& c, const WsPrintOptions& options, std::string* out) {
  WsImage im;
  if (!WsDecodeImage(c, &im)) return NotDecoded(out);
  Appendf(out, ": format word 0x%06X (%u bits", im.formatWord, im.bitsPerPixel);
  static constexpr struct {
    uint32_t bit;
    const char* name;
  } kFlags[] = {{0x10, "grey"}, {0x20, "no palette"}, {0x80, "block transfer"},
                {0x400, "raster"}, {0x800, "host matched"}, {0x20000, "reduced on host"}};
  // Each set bit adds its word, so several can follow one another. Bits without an entry here show
  // only in the hex format word printed before them.
  for (const auto& f : kFlags) {
    if (im.formatWord & f.bit) Appendf(out, ", %s", f.name);
  }
  Appendf(out, ")\n      destination %s, source (%d, %d) width %u rows %u, placed (%d, %d) %dx%d\n",
          RectText(im.dest).c_str(), im.srcX, im.srcY, im.srcWidth, im.rows, im.destX, im.destY,
          im.destWidth, im.destHeight);
  if (!im.palette.empty()) {
    Appendf(out, "      palette %zu entries:", im.palette.size() / 3);
    // Entries are three bytes, printed last byte first: stored 10 20 30 appears as #302010. The
    // limit of 48 bytes shows at most 16 entries, and the dots after them say that more follow. A
    // trailing part of an entry is not printed.
    for (size_t i = 0; i + 3 <= im.palette.size() && i < 48; i += 3) {
      Appendf(out, " #%02X%02X%02X", im.palette[i + 2], im.palette[i + 1], im.palette[i]);
    }
    out->append(im.palette.size() > 48 ? " ...\n" : "\n");
  }
  Appendf(out, "      row size %u, pixels at byte %u%s\n", im.rowSize, im.pixelAt,
          c.pieces.empty() ? "" : ", continued over several command records");
  // A row size of zero has to be excluded, because the loop advances by it and would never end.
  // The last row may be shorter than the others; the inner loop stops at the end of the pixels.
  if (options.pixels && im.rowSize != 0) {
    for (size_t at = 0; at < im.pixels.size(); at += im.rowSize) {
      out->append("      ");
      for (size_t i = at; i < at + im.rowSize && i < im.pixels.size(); ++i) Appendf(out, "%02x", im.pixels[i]);
      out->push_back('\n');
    }
  }
}

void PrintGlyph(const WsCommand& c, const WsPrintOptions& options, std::string* out) {
  WsGlyph g;
  if (!WsDecodeGlyph(c, &g)) return NotDecoded(out);
  // The two flag bits are tested in order, so a glyph with both 0x04 and 0x08 set is described as
  // holding glyph indices.
  Appendf(out, ": code 0x%04X, flags 0x%02X%s", g.code, g.flags,
          (g.flags & 0x04) ? " (glyph indices)" : (g.flags & 0x08) ? " (characters)" : "");
  // Opcode 84 shares this printer with 83 and 87, but its cell, position and origin are left out
  // of the line.
  if (c.opcode != 84) {
    Appendf(out, ", cell %s at (%d, %d), origin (%d, %d)", RectText(g.cell).c_str(), g.cellX,
            g.cellY, g.originX, g.originY);
  }
  Appendf(out, ", %ux%u\n", g.width, g.height);
  // A data offset of zero marks a glyph sent without a bitmap, so there is nothing to expand and
  // the account ends here.
  if (g.dataOffset == 0) {
    out->append("      no data: the printer holds it\n");
    return;
  }
  Appendf(out, "      %u data bytes, %s\n", g.dataLength,
          g.compression == 2 ? "run-length coded" : g.compression == 0 ? "raw rows" : "unknown compression");
  std::vector<uint8_t> bitmap;
  std::string error;
  size_t errorAt;
  // The size is checked before expansion, so a few coded bytes claiming a huge glyph do not cause
  // a huge buffer to be filled. The empty span is enough, as AppendBitmap then prints only the
  // size. When expansion fails, no bitmap lines are added.
  if (g.width > kMaxShownSide || g.height > kMaxShownSide) {
    AppendBitmap(out, {}, g.width, g.height, options.glyphArt, "      ");
  } else if (WsExpandGlyph(g, &bitmap, &error, &errorAt)) {
    AppendBitmap(out, bitmap, g.width, g.height, options.glyphArt, "      ");
  }
}

// Finishes the line begun by WsFormatCommand. Every case that returns must have written its own
// line end, directly or through a helper; an opcode without a case falls through to the single
// line end at the bottom.
void PrintCommandFields(const WsCommand& c, const WsPrintOptions& options, std::string* out) {
  Bytes b = c.bytes;
  switch (c.opcode) {
    case 16: {
      WsRectangle r;
      if (!WsDecodeRectangle(c, &r)) return NotDecoded(out);
      Appendf(out, ": kind %u%s %s", r.kind, r.kind == 1 ? " (filled)" : r.kind == 5 ? " (clip)" : "",
              RectText(r.first).c_str());
      if (r.hasSecond) Appendf(out, ", second %s", RectText(r.second).c_str());
      out->push_back('\n');
      return;
    }
    case 17: case 18: PrintPath(c, options, out); return;
    case 19: {
      WsSpanList s;
      if (!WsDecodeSpanList(c, &s)) return NotDecoded(out);
      Appendf(out, ": flags 0x%02X, target %s, %zu spans\n", s.flags, RectText(s.target).c_str(),
              s.spans.size());
      for (const WsSpan& sp : s.spans) Appendf(out, "      y %d: x %d to %d\n", sp.y, sp.x0, sp.x1);
      return;
    }
    case 32: PrintImage(c, options, out); return;
    case 48: {
      WsColor col;
      if (!WsDecodeColor(c, &col)) return NotDecoded(out);
      Appendf(out, ": flags 0x%02X%s%s, foreground #%06X", col.flags, (col.flags & 0x40) ? " text" : "",
              (col.flags & 0x80) ? " host-ICM" : "", col.foreground);
      if (col.hasBackground) Appendf(out, ", opaque background #%06X", col.background);
      if (col.hasStroke) Appendf(out, ", stroke #%06X", col.stroke);
      out->push_back('\n');
      return;
    }
    case 49: Appendf(out, ": 0x%02X %s\n", b[1], RopName(b[1])); return;
    case 50: Appendf(out, ": %u %s\n", b[1], b[1] == 1 ? "transparent" : b[1] == 2 ? "opaque" : "unknown"); return;
    case 51:
      // A pattern with all 32 bits set has no gaps, which is why it is called solid.
      Appendf(out, ": width %u, style unit %u, pattern 0x%08X%s\n", U16(b, 2), b[1], U32(b, 4),
              U32(b, 4) == 0xFFFFFFFF ? " (solid)" : "");
      return;
    case 52: Appendf(out, ": phase %u\n", b[1]); return;
    case 53: Appendf(out, ": %u %s\n", b[1], Pick(b[1], {"round", "butt", "square"})); return;
    case 54:
      // The miter limit is shown as the stored number over 256, not divided: a stored 2560 reads
      // "2560/256", a limit of 10.
      Appendf(out, ": %u %s, miter limit %u/256\n", b[1], Pick(b[1], {"round", "bevel", "miter"}), U32(b, 4));
      return;
    case 64: {
      WsPattern p;
      if (!WsDecodePattern(c, &p)) return NotDecoded(out);
      Appendf(out, ": flags 0x%02X%s, size %u, %u data bytes\n", p.flags,
              (p.flags & 0x80) ? ((p.flags & 0x01) ? " (24-bit)" : " (1-bit)") : " (solid)", p.size,
              p.dataLength);
      // The mask keeps bits 0x80 and 0x01, and only 0x80 alone means a 1-bit pattern. With 0x81
      // the data is 24-bit, which AppendBitmap cannot draw, and without 0x80 the brush is solid.
      // The pattern is square, so its size serves as both width and height.
      if ((p.flags & 0x81) == 0x80 && p.size != 0) {
        AppendBitmap(out, p.data, p.size, p.size, options.glyphArt, "      ");
      }
      return;
    }
    case 80: case 86: {
      WsFontSelect f;
      if (!WsDecodeFontSelect(c, &f)) return NotDecoded(out);
      Appendf(out, ": charset %u, pitch and family 0x%02X, flags 0x%04X, weight %u, escapement %d, "
              "%ux%u, leading %u, default 0x%04X, name ",
              f.charset, f.pitchFamily, f.flags, f.weight, f.escapement, f.width, f.height,
              f.internalLeading, f.defaultChar);
      // The name is a byte field that need not contain a terminating zero, so its end is found
      // within the field's own length.
      size_t textEnd = 0;
      while (textEnd < f.name.size() && f.name[textEnd] != 0) ++textEnd;
      // Quotes are used only when the part before the first zero is not empty and wholly printable
      // ASCII. Otherwise the entire field is put in hex, including what follows the zero, so no
      // control byte reaches the output.
      bool ascii = textEnd > 0;
      for (size_t i = 0; i < textEnd; ++i) ascii = ascii && f.name[i] >= 0x20 && f.name[i] < 0x7F;
      if (ascii) {
        // The precision limits the print to the text found above; without it, printing would run
        // on until some zero byte, possibly beyond the field.
        Appendf(out, "\"%.*s\"\n", int(textEnd), reinterpret_cast<const char*>(f.name.data()));
      } else {
        for (uint8_t x : f.name) Appendf(out, "%02x", x);
        out->push_back('\n');
      }
      return;
    }
    case 81: {
      WsCharacter ch;
      if (!WsDecodeCharacter(c, &ch)) return NotDecoded(out);
      Appendf(out, ": %s code 0x%04X at (%d, %d), cell %s\n", ch.kind == 1 ? "outline" : "character",
              ch.code, ch.x, ch.y, RectText(ch.cell).c_str());
      AppendFigures(out, ch.outline, "      ");
      return;
    }
    case 82: {
      WsTextRun t;
      if (!WsDecodeTextRun(c, &t)) return NotDecoded(out);
      Appendf(out, ": %u characters at (%d, %d), background %s, %s\n", t.count, t.x, t.y,
              RectText(t.background).c_str(), (t.flags & 0x80) ? "one advance each" : "one advance");
      out->append("      codes");
      for (uint16_t code : t.codes) {
        Appendf(out, " 0x%04X", code);
        // The character is added only for printable ASCII codes: 0x0041 appears as 0x0041'A',
        // while 0x000A stays a bare number and cannot break the line.
        if (code >= 0x20 && code < 0x7F) Appendf(out, "'%c'", char(code));
      }
      out->append("\n      advances");
      for (int16_t p : t.positions) Appendf(out, " %d", p);
      out->push_back('\n');
      return;
    }
    case 83: case 84: case 87: PrintGlyph(c, options, out); return;
    case 85: {
      WsGlyphRun r;
      if (!WsDecodeGlyphRun(c, &r)) return NotDecoded(out);
      Appendf(out, ": %u glyphs from (%d, %d), flags 0x%02X, background %s\n", r.count, r.x, r.y,
              r.flags, RectText(r.background).c_str());
      // The plus sign marks each pair as an offset, not as a position on the page like the run's
      // start.
      for (const WsGlyphRunEntry& e : r.entries) Appendf(out, "      +(%d, %d) code 0x%04X\n", e.dx, e.dy, e.code);
      return;
    }
    case 96: {
      WsBeginPage p;
      if (!WsDecodeBeginPage(c, &p)) return NotDecoded(out);
      Appendf(out, ": printable %ux%u pixels, %ux%u dpi\n", p.width, p.length, p.xResolution,
              p.yResolution);
      return;
    }
    default:
      break;
  }
  out->push_back('\n');
}

void PrintDevmode(Bytes d, const WsPrintOptions& options, std::string* out) {
  for (const WsDevmodeField& f : WsDevmodeFields()) {
    // The table is in ascending offset order, so the first field that does not fit ends the list.
    // A record of 100 bytes prints up to dmTTOption, which ends at 100, and stops at dmCollate.
    // The same test ensures that the numeric read below succeeds, so its result is not checked.
    if (size_t(f.offset) + f.width > d.size()) break;
    if (f.isText) {
      Appendf(out, "      %-20s \"%s\"\n", f.name, WsReadDevmodeText(d, f.offset, f.width).c_str());
      continue;
    }
    int64_t v;
    WsReadDevmodeField(d, f.name, &v);
    // dmFields is a set of flag bits that say which members are in use, so it is shown in hex,
    // unlike the other numbers.
    if (std::string_view(f.name) == "dmFields") {
      Appendf(out, "      %-20s 0x%08llX\n", f.name, (unsigned long long)v);
    } else {
      Appendf(out, "      %-20s %lld\n", f.name, (long long)v);
    }
  }
  WsPrivateHeader h;
  if (WsDecodePrivateHeader(d, &h)) {
    Appendf(out, "      private header: signature \"%s\", tag 0x%08X, size %u, version %u, "
            "parts at %u/%u/%u\n",
            h.signature.c_str(), h.tag, h.size, h.version, h.partOffsets[0], h.partOffsets[1],
            h.partOffsets[2]);
    Appendf(out, "      settings file \"%s\", versions \"%s\" \"%s\", common mark \"%s\" version %u, "
            "raw-mode word %u\n",
            h.iniFileName.c_str(), h.cdcVersion.c_str(), h.pjlVersion.c_str(), h.qcomMark.c_str(),
            h.qcomVersion, h.rawMode);
    // The driver type is the byte at offset 811, so the record needs at least 812 bytes. The
    // private header is decoded from far shorter records too, and for those this line is left out.
    if (d.size() > 811) Appendf(out, "      model id %u, driver type %u\n", h.modelId, h.driverType);
  }
  if (options.settings) WsFormatDevmodeSettings(d, out);
}

// Cuts the text after each LF and keeps the line ending in the piece, so it shows up as <CR><LF>
// and a missing one can be noticed. A last line without LF is printed as well. Lines must go
// through WsShownHeaderLine, not straight to WsVisibleText, because the former hides the value of
// a password option.
void PrintHeaderText(Bytes text, uint64_t offset, std::string* out) {
  size_t at = 0;
  while (at < text.size()) {
    size_t end = at;
    while (end < text.size() && text[end] != '\n') ++end;
    if (end < text.size()) ++end;
    Appendf(out, "  %08llx  %s\n", (unsigned long long)(offset + at),
            WsShownHeaderLine(text.subspan(at, end - at)).c_str());
    at = end;
  }
}

}  // namespace

void wsi::AppendHexDump(std::string* out, Bytes bytes, uint64_t offset, const char* indent) {
  // Raw data can be most of a stream: its bytes are put in hex without a format parse each.
  static constexpr char kHex[] = "0123456789abcdef";
  for (size_t at = 0; at < bytes.size(); at += 16) {
    Appendf(out, "%s%08llx ", indent, (unsigned long long)(offset + at));
    // Each of the 16 cells takes three characters, a space and two digits. The row has no
    // terminating zero, so it is appended with its explicit size.
    char row[16 * 3];
    for (size_t i = 0; i < 16; ++i) {
      char* cell = row + 3 * i;
      cell[0] = ' ';
      if (at + i < bytes.size()) {
        cell[1] = kHex[bytes[at + i] >> 4];
        cell[2] = kHex[bytes[at + i] & 15];
      } else {
        // Cells past the end of the data are filled with blanks, which keeps the text column of a
        // short last row in line with the rows above.
        cell[1] = cell[2] = ' ';
      }
    }
    out->append(row, sizeof row);
    out->append("  |");
    for (size_t i = at; i < at + 16 && i < bytes.size(); ++i) {
      out->push_back(bytes[i] >= 0x20 && bytes[i] < 0x7F ? char(bytes[i]) : '.');
    }
    out->append("|\n");
  }
}

// Writes the start of the line without a line end and hands over to PrintCommandFields, which must
// complete it. The two belong together; the stream argument is not used.
void WsFormatCommand(const WsStream&, const WsCommand& c, const WsPrintOptions& options,
                     std::string* out) {
  const char* name = WsOpcodeName(c.opcode);
  Appendf(out, "  %08llx  %u %s (%u bytes)", (unsigned long long)c.offset, c.opcode,
          name != nullptr ? name : "unknown", c.length);
  PrintCommandFields(c, options, out);
}

void WsFormatStream(const WsStream& s, const WsPrintOptions& options, std::string* out) {
  Appendf(out, "%zu bytes, %zu records, %zu commands, %zu pages\n", s.bytes.size(), s.records.size(),
          s.commands.size(), s.pages.size());
  // Position in the command list, shared by all command records of the loop. It only moves
  // forward, so each command is printed at most once.
  size_t next = 0;
  for (size_t i = 0; i < s.records.size(); ++i) {
    const WsRecord& r = s.records[i];
    Bytes payload = s.Payload(r);
    if (r.type == kWsRaw) {
      Appendf(out, "%08llx  raw data, %u bytes\n", (unsigned long long)r.offset, r.length);
      // A raw run is dumped from the record's own offset, whereas header texts count from
      // payloadOffset. Both make the printed numbers positions in the stream.
      AppendHexDump(out, payload, r.offset, "  ");
      continue;
    }
    Appendf(out, "%08llx  record %u %s, %u bytes", (unsigned long long)r.offset, r.type,
            RecordName(r.type), r.length);
    // Page 0 stands for a record outside any page, so no page number is printed for it.
    if (r.page != 0) Appendf(out, ", page %d", r.page);
    out->push_back('\n');
    switch (r.type) {
      case kWsJobHeader: case kWsPageStart: case kWsPageEnd:
        PrintHeaderText(payload, r.payloadOffset, out);
        break;
      case kWsDevmode:
        PrintDevmode(payload, options, out);
        break;
      case kWsCommands:
        // Prints the commands that belong to this record or an earlier one and have not been shown
        // yet. This relies on the commands being stored in rising order of their record index; one
        // out of order would hold back those behind it.
        while (next < s.commands.size() && s.commands[next].record <= i) {
          WsFormatCommand(s, s.commands[next++], options, out);
        }
        break;
      default:
        break;
    }
  }
  // --settings formats the DEVMODE record; a stream without one would add nothing, unsaid.
  if (options.settings &&
      std::none_of(s.records.begin(), s.records.end(), [](const WsRecord& r) { return r.type == kWsDevmode; }))
    Appendf(out, "--settings: the stream carries no DEVMODE record, so no settings are added: the driver "
                 "writes one only into the stream of a preview-print job, which wenxprint's jobs are not\n");
  // The account always ends with its verdict, so a reader never wonders whether it was cut.
  if (!s.faults.empty()) {
    Appendf(out, "%zu %s:\n", s.faults.size(), s.faults.size() == 1 ? "fault" : "faults");
    WsFormatFaults(s, out);
  } else {
    Appendf(out, "no faults\n");
  }
}

void WsFormatFaults(const WsStream& s, std::string* out) {
  for (const WsFault& f : s.faults) {
    Appendf(out, "  %08llx  %s\n", (unsigned long long)f.offset, f.text.c_str());
  }
}

// Gives totals instead of single records. The maps count from zero on first use of a key and are
// walked in ascending order, so the tables come out sorted by type and opcode, listing only those
// that occur.
void WsFormatSummary(const WsStream& s, std::string* out) {
  std::map<uint8_t, std::pair<size_t, uint64_t>> types;
  for (const WsRecord& r : s.records) {
    types[r.type].first++;
    // Lengths are added in 64 bits, so many large records cannot wrap the total.
    types[r.type].second += r.length;
  }
  Appendf(out, "records:\n");
  for (const auto& [type, count] : types) {
    Appendf(out, "  %3u %-16s %8zu records %12llu bytes\n", type, RecordName(type), count.first,
            (unsigned long long)count.second);
  }
  std::map<uint8_t, size_t> opcodes;
  for (const WsCommand& c : s.commands) opcodes[c.opcode]++;
  Appendf(out, "commands:\n");
  for (const auto& [op, count] : opcodes) {
    const char* name = WsOpcodeName(op);
    Appendf(out, "  %3u %-30s %8zu\n", op, name != nullptr ? name : "unknown", count);
  }
  Appendf(out, "pages:\n");
  for (const WsPage& p : s.pages) {
    // A page's size is its end minus its offset, so the end is the position just past its last
    // byte.
    Appendf(out, "  page %d at %08llx: %llu bytes, %llu in command records, %zu commands\n", p.number,
            (unsigned long long)p.offset, (unsigned long long)(p.end - p.offset),
            (unsigned long long)p.commandBytes, p.commandCount);
  }
  Appendf(out, "faults: %zu\n", s.faults.size());
}

// Returns the number of files written, or -1 with the reason in the error string. A failure to
// create the directory or write a file stops the run, and files already written stay. An image
// without usable pixels is only logged and skipped.
int WsWriteImages(const WsStream& s, const std::string& dir, std::string* log, std::string* error) {
  // An existing directory is accepted, so a second run overwrites images of the same number. Only
  // the last part of the path is created; its parent must exist.
  if (mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) {
    *error = "cannot create " + dir + ": " + strerror(errno);
    return -1;
  }
  int written = 0, number = 0;
  for (const WsCommand& c : s.commands) {
    WsImage image;
    if (!WsDecodeImage(c, &image)) continue;
    // Counts every decoded image, also one that is then skipped, so file names agree with the log.
    // If the second of three images is incomplete, the files are image-0001 and image-0003 and the
    // result is 2.
    ++number;
    WsPixels pixels;
    if (!WsImagePixels(image, &pixels)) {
      Appendf(log, "image %d at %08llx: pixels incomplete or too large, not written\n", number,
              (unsigned long long)c.offset);
      continue;
    }
    char name[32];
    // The four digits are a minimum, so number 12345 is written in full; the buffer has room for
    // the longest int. Three channels make a colour PPM, and anything else a grey PGM.
    snprintf(name, sizeof name, "/image-%04d.%s", number, pixels.channels == 3 ? "ppm" : "pgm");
    const std::string path = dir + name;
    const std::string pnm = WsFormatPnm(pixels);
    FILE* f = fopen(path.c_str(), "wb");
    if (f == nullptr || fwrite(pnm.data(), 1, pnm.size(), f) != pnm.size()) {
      if (f != nullptr) fclose(f);
      *error = "cannot write " + path + ": " + strerror(errno);
      return -1;
    }
    // Buffered data may reach the disk only on closing, so a full disk can show up here even
    // though the write above succeeded.
    if (fclose(f) != 0) {
      *error = "cannot write " + path;
      return -1;
    }
    Appendf(log, "image %d at %08llx: %s (%ux%u)\n", number, (unsigned long long)c.offset,
            path.c_str(), pixels.width, pixels.height);
    ++written;
  }
  return written;
}
