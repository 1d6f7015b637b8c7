// Reader of a WENX print stream: record framing, the commands of the command records, the header
// texts and the DEVMODE record, each judged against the stream's layouts. It is written from the
// layouts alone and shares nothing with the encoder, so that tests of the encoder can read its
// output back and assert on the decoded fields instead of on bytes the encoder produced itself.
//
// Every read stays inside the stream; no length field is trusted before it is checked against the
// bytes that are really there, and what one command may allocate is capped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Record types of the stream.
enum WsRecordType : uint8_t {
  kWsRaw = 0,          // pass-through bytes outside any record (not a type on the wire)
  kWsPageData = 240,   // empty: the page's data begins
  kWsPageEnd = 241,    // page trailer text
  kWsJobHeader = 243,  // job header text, job-name and notification lines
  kWsPageStart = 244,  // page header text
  kWsCommands = 245,   // drawing commands
  kWsDevmode = 247,    // the whole DEVMODE of the job
};

// Caps: a joined command (an image whose rows continue into the next command records), a decoded
// glyph and a converted image never allocate more than these.
constexpr size_t kWsMaxJoinedCommand = size_t(256) << 20;
constexpr size_t kWsMaxGlyphBytes = size_t(1) << 20;
constexpr size_t kWsMaxPixelBytes = size_t(256) << 20;

struct WsFault {
  uint64_t offset;   // file offset of the faulty byte, field, line, command or record
  std::string text;  // one line saying what is wrong
};

struct WsRecord {
  uint64_t offset;         // file offset of the 8-byte header, or of the first raw byte
  uint8_t type;            // record type; kWsRaw for pass-through data
  uint32_t length;         // payload length (raw data: its byte count)
  uint64_t payloadOffset;  // file offset of the payload (raw data: == offset)
  int page;                // 1-based page the record belongs to; 0 outside pages
};

// One command of a command record. An image may continue into the command records that follow
// directly (its rows are reserved in chunks, and a chunk may land in a fresh block); its bytes
// are then joined and `pieces` maps command positions back to the file.
struct WsCommand {
  uint64_t offset;                 // file offset of byte 0
  size_t record;                   // index of the record holding byte 0
  int page;                        // 1-based page; 0 outside pages
  uint8_t opcode;
  uint32_t length;                 // the command's length by its opcode's rule
  std::span<const uint8_t> bytes;  // all `length` bytes
  struct Piece {
    uint32_t at;      // first command position of this piece
    uint64_t offset;  // its file offset
  };
  std::vector<Piece> pieces;  // empty unless joined
};

struct WsPage {
  int number;             // 1-based, counted at each page-start record
  uint64_t offset;        // file offset of its page-start record
  uint64_t end;           // file offset behind its page-end record (or its last record)
  size_t firstCommand;    // index into WsStream::commands
  size_t commandCount;
  uint64_t commandBytes;  // payload bytes of its command records
};

// A parsed stream. It owns a copy of the bytes; spans in records and commands point into it, so it
// can be moved but not copied.
struct WsStream {
  std::vector<uint8_t> bytes;
  std::vector<WsRecord> records;
  std::vector<WsCommand> commands;
  std::vector<WsPage> pages;
  std::vector<WsFault> faults;  // every fault found, in file order
  std::vector<std::vector<uint8_t>> joined;

  WsStream() = default;
  WsStream(WsStream&&) = default;
  WsStream& operator=(WsStream&&) = default;
  WsStream(const WsStream&) = delete;
  WsStream& operator=(const WsStream&) = delete;

  std::span<const uint8_t> Payload(const WsRecord& r) const {
    return std::span<const uint8_t>(bytes).subspan(size_t(r.payloadOffset), r.length);
  }
};

// Parses `data` (copied) into `stream`, replacing what it held, and judges it. Returns 1.
int WsParseStream(std::span<const uint8_t> data, WsStream* stream);
// Reads a file (at most 1 GiB; "-" is standard input) and parses it. Returns 1, or 0 with a message
// in `error`.
int WsReadStreamFile(const char* path, WsStream* stream, std::string* error);
// What a stream of any size holds, counted piece by piece (its memory does not grow with the
// stream): the file's bytes, its records (pass-through runs included), job headers and pages.
struct WsStreamTally {
  uint64_t bytes = 0;
  uint64_t records = 0;
  uint64_t rawRecords = 0;
  uint64_t jobHeaders = 0;
  uint64_t pages = 0;
  uint64_t pagesNotJudged = 0;  // pages too large to hold (WsCheckStreamFile): counted only
};
// Counts the stream file at `path` (a regular file). Returns 1, or 0 with a message in `error`.
// It judges no command.
int WsTallyStreamFile(const char* path, WsStreamTally* tally, std::string* error);
// A piece of a stream held at once: a page (with the records before it) up to this size.
constexpr size_t kWsMaxPiece = size_t(256) << 20;
// Counts the stream file at `path` and judges it page by page, as WsReadStreamFile judges a whole
// stream: `faults` gets the same faults, in file order. Memory grows with the largest page, not
// with the stream; a page over `maxPiece` bytes is counted in tally->pagesNotJudged instead.
// Returns 1, or 0 with a message in `error`.
int WsCheckStreamFile(const char* path, WsStreamTally* tally, std::vector<WsFault>* faults, std::string* error,
                      size_t maxPiece = kWsMaxPiece);

// File offset of position `at` of a command (joined commands included).
uint64_t WsCommandOffset(const WsCommand& command, uint32_t at);

// ------------------------------------------------------------------------------------------------
// Decoded commands. Each decoder resets its record, then answers 1 when the command has its opcode
// and is long enough for the fields it fills, else 0 (the stream check lists such a command as a
// fault). Colours are 0xRRGGBB. Path points are 28.4 fixed point.
// ------------------------------------------------------------------------------------------------

struct WsRect {
  int32_t left, top, right, bottom;
};
struct WsPoint {
  int32_t x, y;
};

struct WsRectangle {  // 16
  uint8_t kind;       // 1 filled, 5 clip
  WsRect first;
  bool hasSecond;
  WsRect second;
};
int WsDecodeRectangle(const WsCommand& c, WsRectangle* out);

struct WsSegment {
  uint32_t kind;        // 0 line (points[0]), 1 Bezier (three points)
  WsPoint points[3];
};
struct WsFigure {
  uint32_t at;          // command position of the figure's segment count
  uint32_t segmentCount;
  WsPoint start;
  std::vector<WsSegment> segments;
};
struct WsPath {  // 17, 18
  uint8_t opcode;
  uint8_t mode;   // 0 stroke, 1/2 fill alternate/winding, 3/4 stroke and fill, 5 clip
  uint8_t flags;  // 0x08 a figure is closed, 0x10 more than one figure
  WsRect bounds;  // whole pixels
  uint32_t wordCount;
  std::vector<WsFigure> figures;
};
int WsDecodePath(const WsCommand& c, WsPath* out);
// Parses path figures from `data` (positions reported from `base`). Answers 1, or 0 with the
// reason and the position where the figures stop making sense.
int WsParseFigures(std::span<const uint8_t> data, uint32_t base, std::vector<WsFigure>* figures,
                   std::string* error, uint32_t* errorAt);

struct WsSpan {
  int32_t y, x0, x1;
};
struct WsSpanList {  // 19
  uint8_t flags;     // 0x02 first, 0x04 continued, 0x08 last, 0x10 32-bit spans
  WsRect target;
  std::vector<WsSpan> spans;
};
int WsDecodeSpanList(const WsCommand& c, WsSpanList* out);

struct WsImage {  // 32
  uint32_t formatWord;     // byte 2 | byte 3 << 8 | byte 1 << 16, as sent
  uint32_t pixelFormat;    // low 4 bits: 0 1-bit, 1 4-bit, 2 8-bit, 4 24-bit (blue, green, red)
  uint32_t bitsPerPixel;   // 1, 4, 8 or 24 (any other format code reads as 24)
  bool hasPalette;         // flag 0x20 clear and a palette-carrying format
  WsRect dest;             // x, y, x + width, y + height
  int32_t srcX, srcY;
  uint32_t srcWidth, rows;
  int32_t destX, destY, destWidth, destHeight;  // bytes 40-55
  std::span<const uint8_t> palette;             // 3 bytes an entry: blue, green, red
  uint32_t rowSize;                              // from the source width
  uint32_t pixelAt;                              // command position of the first row
  std::span<const uint8_t> pixels;               // the rows that are present
};
int WsDecodeImage(const WsCommand& c, WsImage* out);

// Image pixels as 8-bit grey (channels 1) or red, green, blue (channels 3), top row first.
// Without a palette, indices read as grey levels (0 black).
struct WsPixels {
  uint32_t width, height, channels;
  std::vector<uint8_t> data;
};
int WsImagePixels(const WsImage& image, WsPixels* out);
// PNM bytes (P5 or P6) of converted pixels.
std::string WsFormatPnm(const WsPixels& pixels);

struct WsColor {  // 48
  uint8_t length, flags;  // 0x01 always, 0x08 opaque, 0x10 stroke, 0x40 text, 0x80 host ICM
  uint32_t foreground, background, stroke;
  bool hasBackground, hasStroke;
};
int WsDecodeColor(const WsCommand& c, WsColor* out);

struct WsPattern {  // 64
  uint8_t flags;    // 0x01 24-bit, 0x40 host ICM, 0x80 has a pattern
  uint8_t size;     // 16, 32, 64, or 0 for any other size
  uint8_t one;      // byte 3, always 1
  uint16_t dataLength;
  std::span<const uint8_t> data;
};
int WsDecodePattern(const WsCommand& c, WsPattern* out);

struct WsFontSelect {  // 80, 86
  uint8_t opcode, charset, pitchFamily;
  uint16_t flags, weight;
  int16_t escapement;
  uint16_t width, height, length, internalLeading, defaultChar;
  uint32_t nameAt;                   // command position of the name
  std::span<const uint8_t> name;     // the name's 2-byte units up to the all-zero unit
  bool nameTerminated;               // an all-zero unit was found inside the command
};
int WsDecodeFontSelect(const WsCommand& c, WsFontSelect* out);

struct WsCharacter {  // 81
  uint8_t kind;       // 0 character, 1 outline
  WsRect cell;
  int32_t x, y;
  uint16_t code;
  std::vector<WsFigure> outline;  // kind 1
};
int WsDecodeCharacter(const WsCommand& c, WsCharacter* out);

struct WsTextRun {  // 82
  uint8_t flags;    // 0x80 a position for every character
  WsRect background;
  int32_t x, y;
  uint16_t count;
  std::vector<int16_t> positions;
  std::vector<uint16_t> codes;
};
int WsDecodeTextRun(const WsCommand& c, WsTextRun* out);

struct WsGlyph {  // 83, 87, and 84 (cell and origins 0, data at 28)
  uint8_t opcode, flags;  // 0x04 glyph indices, 0x08 characters, 0x40 sent without data
  WsRect cell;
  int32_t cellX, cellY;
  uint32_t dataOffset;
  int32_t originX, originY;
  uint32_t width, height, dataLength;
  uint16_t code, compression;  // 0 raw rows, 2 run-length coded
  std::span<const uint8_t> data;
};
int WsDecodeGlyph(const WsCommand& c, WsGlyph* out);

struct WsGlyphRunEntry {
  int16_t dx, dy;
  uint16_t code;
};
struct WsGlyphRun {  // 85
  uint8_t flags;
  WsRect background;
  int32_t x, y;
  uint16_t count;
  std::vector<WsGlyphRunEntry> entries;
};
int WsDecodeGlyphRun(const WsCommand& c, WsGlyphRun* out);

struct WsBeginPage {  // 96
  uint32_t width, length;
  uint16_t xResolution, yResolution;
};
int WsDecodeBeginPage(const WsCommand& c, WsBeginPage* out);

// Expands run-length coded glyph data into `size` bytes (the uncoded tail is zero); with `out`
// null it only judges the data. Answers 1, or 0 with the reason and the data position of the
// token that does not fit.
int WsExpandRunLength(std::span<const uint8_t> coded, size_t size, std::vector<uint8_t>* out,
                      std::string* error, size_t* errorAt);
// A glyph's bitmap, rows of (width + 7) / 8 bytes: raw data as it is, coded data expanded
// (`bitmap` may be null to judge the data only).
int WsExpandGlyph(const WsGlyph& glyph, std::vector<uint8_t>* bitmap, std::string* error,
                  size_t* errorAt);

// Judges one command against its layout; appends its faults.
void WsCheckCommand(const WsCommand& c, std::vector<WsFault>* faults);
// Name of an opcode ("path of lines" ...), or null when the opcode is unknown.
const char* WsOpcodeName(uint8_t opcode);

// ------------------------------------------------------------------------------------------------
// Header texts and the DEVMODE.
// ------------------------------------------------------------------------------------------------

// Judges a header text (PJL lines and universal exit sequences, each line ending in CR LF; quotes
// balanced; no control byte inside a quoted value). `offset` is the text's file offset.
void WsCheckHeaderText(std::span<const uint8_t> text, uint64_t offset,
                       std::vector<WsFault>* faults);
// Whether a job-start header text opens with the universal exit sequence (ESC "%-12345X"). A job
// must: a printer still in another job's language reads a header without it as that job's data.
bool WsOpensWithUniversalExit(std::span<const uint8_t> text);
// The text with CR, LF, ESC and other control bytes made visible, the universal exit sequence by
// name; bytes above 0x7E as <xNN>.
std::string WsVisibleText(std::span<const uint8_t> text);
// One header line as an account of the stream shows it: visible as above, except that the quoted
// value of a line whose option names a password reads "(set, not shown)" (or stays "" when empty).
std::string WsShownHeaderLine(std::span<const uint8_t> line);

// Public DEVMODE fields, in declaration order.
struct WsDevmodeField {
  const char* name;
  uint16_t offset, width;
  bool isSigned, isText;  // text: UTF-16 of `width` bytes
};
std::span<const WsDevmodeField> WsDevmodeFields();
// The field's value from a DEVMODE payload; 0 when the field lies past its end or is text.
// Answers 1 when the field exists and is inside the payload.
int WsReadDevmodeField(std::span<const uint8_t> devmode, std::string_view name, int64_t* value);
// A UTF-16 text field as ASCII (other characters as '?'), up to its terminator.
std::string WsReadDevmodeText(std::span<const uint8_t> devmode, uint32_t offset, uint32_t width);

// The private header (DEVMODE bytes 220-367) and the identification bytes of the body.
struct WsPrivateHeader {
  std::string signature;  // bytes 220-223
  uint32_t rawMode;       // 224, setting 704
  std::string iniFileName, cdcVersion, pjlVersion, qcomMark;
  uint8_t qcomVersion;
  uint32_t tag, size, version;
  uint16_t partOffsets[3];
  uint8_t modelId, driverType;  // bytes 368 and 811
};
int WsDecodePrivateHeader(std::span<const uint8_t> devmode, WsPrivateHeader* out);
void WsCheckDevmode(std::span<const uint8_t> devmode, uint64_t recordOffset,
                    std::vector<WsFault>* faults);

// ------------------------------------------------------------------------------------------------
// Text output.
// ------------------------------------------------------------------------------------------------

struct WsPrintOptions {
  bool settings = false;  // every DEVMODE setting by name through the item table
  bool pixels = false;    // image rows in hex
  bool glyphArt = false;  // glyphs and patterns as text art
};
// The readable account of the stream, faults listed at the end.
void WsFormatStream(const WsStream& stream, const WsPrintOptions& options, std::string* out);
void WsFormatCommand(const WsStream& stream, const WsCommand& c, const WsPrintOptions& options,
                     std::string* out);
// Counts per record type and opcode, bytes and commands per page.
void WsFormatSummary(const WsStream& stream, std::string* out);
// One line per fault: offset and text.
void WsFormatFaults(const WsStream& stream, std::string* out);
// Every setting of the DEVMODE (class 1 items of the compiled-in table) by name and value.
// Password settings are shown only as set or empty.
void WsFormatDevmodeSettings(std::span<const uint8_t> devmode, std::string* out);
// Writes every image as DIR/image-NNNN.pgm or .ppm. Answers the number written, or -1 with a
// message; `log` gets one line per file.
int WsWriteImages(const WsStream& stream, const std::string& dir, std::string* log,
                  std::string* error);
