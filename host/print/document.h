// The print host's document: a small line-based text format of our own (described in docs/usage.md)
// that names pages, their page setup and the drawing calls an application would make, and the
// bitmap files it draws. Coordinates and sizes are in document units of 1/600 inch.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wenxprint {

// Caps on what one document may ask for, so that a hostile file cannot make the host allocate
// without bound. A document held whole in memory is capped as a whole; a document file is read a
// page at a time under the page caps, and only its lines are capped (kMaxLineBytes, far above the
// longest statement the other caps let through: 4096 points are under 80 KiB of text).
constexpr size_t kMaxDocumentBytes = size_t(16) << 20;
constexpr size_t kMaxLineBytes = size_t(1) << 20;
constexpr size_t kMaxPages = 10000;
constexpr size_t kMaxOpsPerPage = 100000;
constexpr size_t kMaxPointsPerOp = 4096;
constexpr size_t kMaxTextChars = 1024;
constexpr int32_t kMaxCoordinate = 1000000;  // about 42 m: far beyond any page, safe in 28.4 fixed point

// Drawing operations and state changes, in the order the page makes them.
enum class OpKind {
  kPen,        // pen for lines and outlines
  kBrush,      // brush for fills and pattern transfers
  kFillMode,   // alternate or winding
  kClip,       // clip for the calls that follow
  kLine,       // two points, stroked
  kPolyline,   // points, stroked
  kPolygon,    // points, closed, filled and outlined
  kBezier,     // start point then three points per curve, stroked
  kRectangle,  // left top right bottom, filled and outlined (a path)
  kPatBlt,     // left top right bottom, brush transfer with a raster operation
  kText,       // a string of characters or glyph indices
  kImage,      // a bitmap copied, stretched, mirrored or masked
  kEscape,     // a printer escape
};

enum class BrushKind { kNone, kSolid, kHatch, kPattern };
enum class ClipKind { kNone, kRect, kRegion };
enum class EscapeKind { kCopies, kJobString, kPassThrough };

struct PenDesc {
  bool none = false;
  bool geometric = false;
  int32_t width = 0;           // document units; geometric pens only
  uint32_t color = 0;          // 0xRRGGBB
  std::vector<int32_t> dash;   // dash and gap lengths; empty: solid
  uint32_t join = 0;           // JOIN_*
  uint32_t cap = 0;            // ENDCAP_*
};

// A page starts with a black cosmetic pen and a white brush, as a device context does, so that a
// frame drawn before any brush statement stays a frame.
struct BrushDesc {
  BrushKind kind = BrushKind::kSolid;
  uint32_t color = 0xFFFFFF;   // solid colour, hatch foreground
  uint32_t background = 0xFFFFFF;
  uint32_t hatch = 0;          // HS_*
  int bitmap = -1;             // pattern: index into PrintDocument::bitmaps
};

struct DocOp {
  OpKind kind{};
  int line = 0;                    // source line, for messages
  std::vector<int32_t> numbers;    // points (x y pairs) or rectangles (l t r b)
  PenDesc pen;
  BrushDesc brush;
  bool winding = false;            // fill mode
  ClipKind clip = ClipKind::kNone;
  // Text.
  std::u16string text;             // characters, or glyph indices when glyphIndices
  bool glyphIndices = false;
  int32_t size = 120;              // em height in document units
  int32_t angle = 0;               // tenths of a degree, counter-clockwise
  uint32_t color = 0;
  bool opaque = false;
  uint32_t background = 0xFFFFFF;
  bool underline = false;
  std::u16string font = u"DejaVu Sans";  // the face; one the machine lacks draws as the dot face
  // Images and transfers.
  int bitmap = -1;
  int mask = -1;
  bool mirrorX = false, mirrorY = false;
  int rop = -1;                    // raster operation (0-255); -1: the call's usual one
  // Escapes.
  EscapeKind escape{};
  int32_t value = 0;    // copy count, or the job-string escape (111-118, 123-125)
  std::string bytes;
};

struct DocPage {
  int line = 0;
  // Page-setup changes before this page: (setting, value) as for --set.
  std::vector<std::pair<std::string, std::string>> setup;
  std::vector<DocOp> ops;
};

// A bitmap read from a Windows bitmap file (1, 4, 8, 16, 24 or 32 bits a pixel).
struct BitmapImage {
  int32_t width = 0, height = 0;
  uint32_t bitsPerPixel = 0;
  std::vector<uint32_t> palette;  // 0xRRGGBB per entry (1-8 bits)
  // Rows top down, each padded to 4 bytes, in the file's pixel layout (16 bits 5-5-5, 24 bits
  // blue-green-red, 32 bits blue-green-red-unused).
  std::vector<uint8_t> bits;
  uint32_t rowBytes = 0;
};

struct DocBitmap {
  std::string name;  // as the document names it
  int line = 0;      // the first statement that names it, for messages
  BitmapImage image;
};

struct PrintDocument {
  std::u16string title;  // empty: the host names the job itself
  // Escapes before the first page: sent when the device is ready, before the document starts,
  // as an application does with job strings and copy counts.
  std::vector<DocOp> preamble;
  std::vector<DocPage> pages;
  std::vector<DocBitmap> bitmaps;  // images are loaded by LoadDocumentBitmaps
  // Every page's setup changes with the line of its page statement, gathered when the document is
  // first read, so that they are checked before anything prints.
  struct PageSetting {
    int line;
    std::pair<std::string, std::string> setting;
    size_t page = 0;  // the page it sets up, from 0
  };
  std::vector<PageSetting> pageSettings;
  // What the document asks that prints otherwise than written, said once with its line.
  std::vector<std::string> warnings;
};

// Up to three of `names` nearest to a mistyped `name` (a wrong, missing or doubled letter, without
// regard to case), comma-separated, nearest first; empty when none is near.
std::string NearestNames(std::string_view name, const std::vector<std::string>& names);

// Parses document text (a leading UTF-8 byte-order mark is skipped). Bitmap names are collected but not read. Answers 1, or 0 with a message
// naming the line.
int ReadDocumentText(std::string_view text, PrintDocument* doc, std::string* error);
// Reads a document file and the bitmap files it names (relative to the document's folder).
int ReadDocumentFile(const std::string& path, PrintDocument* doc, std::string* error);
// A document file read in pieces, a page at a time, so that memory holds one page of it rather
// than the whole document: Open reads the file once for what must be known before anything
// prints (the head, the statements before the first page, each page statement with its setup
// changes, the statements that name bitmaps), counts the pages and loads the bitmaps; then
// NextPage reads the pages one by one into buffers it keeps from page to page, judging the
// statements that only draw there, once. A fault NextPage meets ends the job that prints it.
class DocumentReader {
 public:
  DocumentReader();
  ~DocumentReader();
  DocumentReader(const DocumentReader&) = delete;
  DocumentReader& operator=(const DocumentReader&) = delete;

  // Answers 1, ready before the first page, or 0 with a message naming the file and line.
  int Open(const std::string& path, std::string* error);
  // The same for the generated document of `pages` pages (GenerateDocument), made a page at a
  // time as it is read rather than held whole, with its pictures.
  int OpenGenerated(int pages, bool images, std::string* error);
  // The document without its pages: the title, the preamble and the loaded bitmaps.
  const PrintDocument& head() const;
  size_t pages() const;
  // Back before the first page, to print the document again.
  int Rewind(std::string* error);
  // The next page and its statements, valid until the next call: answers 1; 0 after the last
  // page (error empty), at a statement of the page that is not valid (error names its line, as
  // ReadDocumentFile would), or when the file cannot be read or changed since Open (error says so).
  // Warnings of the page's statements join head().warnings.
  int NextPage(const DocPage** page, std::span<const DocOp>* ops, std::string* error);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Reads every bitmap the document names from `folder`.
int LoadDocumentBitmaps(PrintDocument* doc, const std::string& folder, std::string* error);

// Gives the document's bitmaps from (name, file bytes) pairs instead of files.
int AttachDocumentBitmaps(PrintDocument* doc, const std::vector<std::pair<std::string, std::string>>& files,
                          std::string* error);

// Parses the bytes of a Windows bitmap file. Answers 1, or 0 with the reason.
int ReadBitmapBytes(std::string_view bytes, BitmapImage* out, std::string* error);
// Writes a bitmap as a Windows bitmap file (1-8 bits with its palette, 24 and 32 bits plain).
std::string FormatBitmapFile(const BitmapImage& image);

// A synthetic document of `pages` pages: on each, text, paths, rectangles and, with images,
// pictures of the generator's own.
std::string GenerateDocument(int pages, bool images);
// GenerateDocument's text in pieces: its head, then page `page` (1..pages) of it appended to `out`.
std::string GenerateDocumentHead(int pages);
void GenerateDocumentPage(int page, int pages, bool images, std::string* out);
// The pictures GenerateDocument refers to, by name, as bitmap file bytes.
std::vector<std::pair<std::string, std::string>> GeneratedBitmaps();

// The vector drawing mix that bench/compare_pdl.sh prints (bench/mix/gen_vector_wxp.py writes
// the same text): per page 200 filled rectangles in colours, 100 stroked Bezier curves, 40 lines
// of text and one stretched 8-bit picture, drawn from a fixed seed.
std::string GenerateVectorMix(int pages);
// The picture the mix names ("grey32.bmp"), as bitmap file bytes.
std::vector<std::pair<std::string, std::string>> VectorMixBitmaps();

}  // namespace wenxprint
