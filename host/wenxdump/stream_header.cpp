// Header texts (PJL lines of the job, page-start and page-end records) and the DEVMODE record.
#include "wenxstream.h"

#include <cstring>
#include <string_view>

#include "wenxstream-private.h"

using namespace wsi;

namespace {

constexpr std::string_view kUel = "\x1b%-12345X";
constexpr std::string_view kPjl = "@PJL";

bool StartsWith(Bytes text, size_t at, std::string_view prefix) {
  return text.size() - at >= prefix.size() &&
         memcmp(text.data() + at, prefix.data(), prefix.size()) == 0;
}

void TextFault(std::vector<WsFault>* faults, uint64_t offset, const char* format, unsigned value) {
  char text[128];
  snprintf(text, sizeof text, format, value);
  AddFault(faults, offset, text);
}

}  // namespace

bool WsOpensWithUniversalExit(std::span<const uint8_t> text) { return StartsWith(text, 0, kUel); }

// A header text is a run of lines. A line may open with universal exit sequences; what follows is
// either nothing (a line of exit sequences) or a "@PJL" command; every line ends in CR LF, except
// that the text may end with bare exit sequences (the switch into the page language). Inside a
// line the double quotes pair up, and no control byte stands inside a quoted value: that would let
// a value (a job name, say) end the line or the job and smuggle in commands of its own.
void WsCheckHeaderText(std::span<const uint8_t> text, uint64_t offset,
                       std::vector<WsFault>* faults) {
  size_t at = 0;
  while (at < text.size()) {
    const size_t lineStart = at;
    bool exits = false;
    while (StartsWith(text, at, kUel)) {
      at += kUel.size();
      exits = true;
    }
    if (at == text.size() && exits) break;
    size_t end = at;
    while (end < text.size() && text[end] != '\n') ++end;
    const bool hasLf = end < text.size();
    const bool crLf = hasLf && end > at && text[end - 1] == '\r';
    const size_t next = hasLf ? end + 1 : end;
    if (!(exits && crLf && end - 1 == at) && !StartsWith(text, at, kPjl)) {
      AddFault(faults, offset + lineStart, "header line is neither a PJL line nor an exit sequence");
      at = next;
      continue;
    }
    if (!crLf) AddFault(faults, offset + lineStart, "header line does not end in CR LF");
    const size_t bodyEnd = crLf ? end - 1 : end;
    bool quoted = false;
    for (size_t i = at; i < bodyEnd; ++i) {
      const uint8_t b = text[i];
      if (b == '"') {
        quoted = !quoted;
      } else if (b < 0x20 || b == 0x7F) {
        if (quoted) {
          TextFault(faults, offset + i, "control byte 0x%02X inside a quoted value", b);
        } else if (b != '\t') {
          TextFault(faults, offset + i, "control byte 0x%02X in a PJL line", b);
        }
      }
    }
    if (quoted) AddFault(faults, offset + lineStart, "unbalanced double quote in a header line");
    at = next;
  }
}

std::string WsVisibleText(std::span<const uint8_t> text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (StartsWith(text, i, kUel)) {
      out += "<UEL>";
      i += kUel.size() - 1;
      continue;
    }
    const uint8_t b = text[i];
    switch (b) {
      case '\r': out += "<CR>"; break;
      case '\n': out += "<LF>"; break;
      case 0x1B: out += "<ESC>"; break;
      default:
        if (b < 0x20 || b >= 0x7F) {
          static constexpr char kHex[] = "0123456789ABCDEF";
          const char code[] = {'<', 'x', kHex[b >> 4], kHex[b & 15], '>'};
          out.append(code, sizeof code);
        } else {
          out.push_back(char(b));
        }
    }
  }
  return out;
}

std::string WsShownHeaderLine(std::span<const uint8_t> line) {
  const std::string_view text(reinterpret_cast<const char*>(line.data()), line.size());
  // The option's name is what stands before " = "; the value is the quoted text after it.
  const size_t equals = text.find(" = \"");
  const size_t open = equals == std::string_view::npos ? equals : equals + 3;
  const size_t close = open == std::string_view::npos ? open : text.rfind('"');
  if (close == std::string_view::npos || close <= open || text.substr(0, equals).find("PASSWORD") == std::string_view::npos) {
    return WsVisibleText(line);
  }
  std::string shown = WsVisibleText(line.first(open + 1));
  if (close > open + 1) shown += "(set, not shown)";
  shown += WsVisibleText(line.subspan(close));
  return shown;
}

// ------------------------------------------------------------------------------------------------
// DEVMODE
// ------------------------------------------------------------------------------------------------

namespace {

constexpr uint32_t kPublicSize = 220;
constexpr uint32_t kDevmodeSize = 1236;

// The public DEVMODEW fields in declaration order, at their x64 offsets.
constexpr WsDevmodeField kPublicFields[] = {
    {"dmDeviceName", 0, 64, false, true},   {"dmSpecVersion", 64, 2, false, false},
    {"dmDriverVersion", 66, 2, false, false}, {"dmSize", 68, 2, false, false},
    {"dmDriverExtra", 70, 2, false, false}, {"dmFields", 72, 4, false, false},
    {"dmOrientation", 76, 2, true, false},  {"dmPaperSize", 78, 2, true, false},
    {"dmPaperLength", 80, 2, true, false},  {"dmPaperWidth", 82, 2, true, false},
    {"dmScale", 84, 2, true, false},        {"dmCopies", 86, 2, true, false},
    {"dmDefaultSource", 88, 2, true, false}, {"dmPrintQuality", 90, 2, true, false},
    {"dmColor", 92, 2, true, false},        {"dmDuplex", 94, 2, true, false},
    {"dmYResolution", 96, 2, true, false},  {"dmTTOption", 98, 2, true, false},
    {"dmCollate", 100, 2, true, false},     {"dmFormName", 102, 64, false, true},
    {"dmLogPixels", 166, 2, false, false},  {"dmBitsPerPel", 168, 4, false, false},
    {"dmPelsWidth", 172, 4, false, false},  {"dmPelsHeight", 176, 4, false, false},
    {"dmDisplayFlags", 180, 4, false, false}, {"dmDisplayFrequency", 184, 4, false, false},
    {"dmICMMethod", 188, 4, false, false},  {"dmICMIntent", 192, 4, false, false},
    {"dmMediaType", 196, 4, false, false},  {"dmDitherType", 200, 4, false, false},
    {"dmICCManufacturer", 204, 4, false, false}, {"dmICCModel", 208, 4, false, false},
    {"dmPanningWidth", 212, 4, false, false}, {"dmPanningHeight", 216, 4, false, false},
};
static_assert(std::size(kPublicFields) == 34);

std::string AnsiField(Bytes b, size_t at, size_t width) {
  std::string out;
  for (size_t i = 0; i < width && at + i < b.size() && b[at + i] != 0; ++i) out.push_back(char(b[at + i]));
  return out;
}

}  // namespace

std::span<const WsDevmodeField> WsDevmodeFields() { return kPublicFields; }

int WsReadDevmodeField(std::span<const uint8_t> devmode, std::string_view name, int64_t* value) {
  *value = 0;
  for (const WsDevmodeField& f : kPublicFields) {
    if (name != f.name) continue;
    if (size_t(f.offset) + f.width > devmode.size()) return 0;
    if (f.isText) return 1;
    if (f.width == 2) {
      *value = f.isSigned ? int64_t(S16(devmode, f.offset)) : int64_t(U16(devmode, f.offset));
    } else {
      *value = f.isSigned ? int64_t(S32(devmode, f.offset)) : int64_t(U32(devmode, f.offset));
    }
    return 1;
  }
  return 0;
}

std::string WsReadDevmodeText(std::span<const uint8_t> devmode, uint32_t offset, uint32_t width) {
  std::string out;
  for (size_t i = 0; i + 1 < width && offset + i + 1 < devmode.size(); i += 2) {
    const uint16_t ch = U16(devmode, offset + i);
    if (ch == 0) break;
    out.push_back(ch >= 0x20 && ch < 0x7F ? char(ch) : '?');
  }
  return out;
}

int WsDecodePrivateHeader(std::span<const uint8_t> d, WsPrivateHeader* out) {
  *out = WsPrivateHeader{};
  if (d.size() < 368) return 0;
  out->signature = AnsiField(d, 220, 4);
  out->rawMode = U32(d, 224);
  out->iniFileName = AnsiField(d, 228, 16);
  out->cdcVersion = AnsiField(d, 244, 16);
  out->pjlVersion = AnsiField(d, 260, 16);
  out->qcomMark = AnsiField(d, 276, 8);
  out->qcomVersion = U8(d, 284);
  out->tag = U32(d, 349);
  out->size = U32(d, 353);
  out->version = U32(d, 357);
  for (int i = 0; i < 3; ++i) out->partOffsets[i] = U16(d, 361 + 2 * i);
  out->modelId = U8(d, 368);
  out->driverType = U8(d, 811);
  return 1;
}

// The record carries the DEVMODE as the settings block holds it: a 220-byte public part, and as
// many bytes as the larger of dmSize + dmDriverExtra and the driver's whole DEVMODE.
void WsCheckDevmode(std::span<const uint8_t> devmode, uint64_t recordOffset,
                    std::vector<WsFault>* faults) {
  if (devmode.size() < kPublicSize) {
    TextFault(faults, recordOffset, "DEVMODE record of %u bytes is shorter than the public part",
              unsigned(devmode.size()));
    return;
  }
  const uint32_t size = U16(devmode, 68), extra = U16(devmode, 70);
  const uint32_t expected = std::max(size + extra, kDevmodeSize);
  if (devmode.size() != expected) {
    char text[128];
    snprintf(text, sizeof text, "DEVMODE record length %zu disagrees with dmSize %u + dmDriverExtra %u",
             devmode.size(), size, extra);
    AddFault(faults, recordOffset + 4, text);
  }
}
