// The pictures of our own for the two resource libraries of the printer interface: plain line
// drawings, made here when the libraries are written rather than kept as binary files.
//
// A picture's family comes from its symbolic name in the value-name tables (IDB_...), whose
// words say what it shows: a sheet in portrait or landscape (a trailing P or L), several pages
// on one sheet (a count), binding edges, staples, punch holes, folds, covers and inserted
// sheets, the printer and its options (M_...), trays. A name the drawing rules do not know
// draws a sheet with lines of text, so no picture is ever blank. Names starting D_ are the
// disabled forms: the same drawing in grey.
//
// Formats follow what the painters expect of each id: most are 8-bit pictures on the key colour
// 0x3300CC, so that only their lines and sheets cover what lies under them; 7001-7006 are 4-bit
// pictures on white (their bottom-left pixel, so white is their transparent colour), and
// 7445-7452 are 24-bit pictures (no key colour). A picture that its layout row marks as a
// composition's base (flag 0x2) is drawn opaque on white. Each has the size of its row in the
// layout table, and keeps a margin of one pixel so that its corners show the ground.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "db/db.h"
#include "db/pictures.h"
#include "uires.h"
#include "winplat/resource_carrier.h"

namespace {

constexpr DWORD kHeaderSize = 40;
constexpr WORD kNoticeString = 1;  // the common library's one string

// Palette indices of the canvas.
enum : BYTE {
  kGround = 0,  // the key colour, or white
  kInk = 1,     // outlines
  kPaper = 2,   // the inside of a sheet
  kAccent = 3,  // what the picture is about: the binding edge, the arrow, a colour page
  kGrey = 4,    // disabled ink, text lines
  kLight = 5,   // shading: the sheet behind, a drawer
  kMark = 6,    // staples and punch holes
  kTint = 7,    // a tinted sheet: a cover, an inserted sheet
  kColourCount = 8,
};

// A 3 x 5 face for digits and a few letters: rows top-down, bit 2 the left column.
constexpr std::array<std::array<BYTE, 5>, 10> kDigits = {{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};
constexpr std::array<BYTE, 5> kLetterA = {2, 5, 7, 5, 5};

struct Canvas {
  int width;
  int height;
  std::vector<BYTE> pixels;  // rows top-down

  void Set(int x, int y, BYTE v) {
    // The outermost ring stays the ground, so the corners keep the transparent colour.
    if (x >= 1 && y >= 1 && x < width - 1 && y < height - 1) pixels[size_t(y) * width + x] = v;
  }
  BYTE Get(int x, int y) const { return pixels[size_t(y) * width + x]; }
  void Fill(int x0, int y0, int x1, int y1, BYTE v) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Set(x, y, v);
  }
  void Frame(int x0, int y0, int x1, int y1, BYTE v) {
    for (int x = x0; x <= x1; ++x) {
      Set(x, y0, v);
      Set(x, y1, v);
    }
    for (int y = y0; y <= y1; ++y) {
      Set(x0, y, v);
      Set(x1, y, v);
    }
  }
  void Line(int x0, int y0, int x1, int y1, BYTE v) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      Set(x0, y0, v);
      if (x0 == x1 && y0 == y1) break;
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
  }
  void Glyph(int x, int y, const std::array<BYTE, 5>& rows, BYTE v, int scale = 1) {
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (rows[row] & (4 >> col)) Fill(x + col * scale, y + row * scale, x + col * scale + scale - 1, y + row * scale + scale - 1, v);
  }
  void Number(int x, int y, int n, BYTE v) {
    const std::string digits = std::to_string(n);
    for (size_t i = 0; i < digits.size(); ++i) Glyph(x + int(i) * 4, y, kDigits[digits[i] - '0'], v);
  }
};

struct Box {
  int x0, y0, x1, y1;
  int Width() const { return x1 - x0 + 1; }
  int Height() const { return y1 - y0 + 1; }
};

// A sheet of paper in the box: white inside, an outline, the corner folded when there is room.
void Sheet(Canvas& c, const Box& b, BYTE fill = kPaper) {
  c.Fill(b.x0, b.y0, b.x1, b.y1, fill);
  c.Frame(b.x0, b.y0, b.x1, b.y1, kInk);
}

// Lines of text on a sheet (or a cell of it), grey, leaving a margin.
void TextLines(Canvas& c, const Box& b) {
  const int margin = std::max(1, b.Width() / 6);
  const int step = b.Height() >= 16 ? 3 : 2;
  for (int y = b.y0 + 2; y <= b.y1 - 2; y += step) {
    const int end = (y / step) % 3 == 2 ? b.x1 - margin - b.Width() / 4 : b.x1 - margin;
    if (end > b.x0 + margin) c.Line(b.x0 + margin, y, end, y, kGrey);
  }
}

// The largest sheet of the picture: portrait (height about 1.4 x width) or landscape, centred.
Box SheetBox(const Canvas& c, bool landscape, int shrink = 0) {
  const int availW = c.width - 4 - shrink, availH = c.height - 4 - shrink;
  int w, h;
  if (landscape) {
    w = availW;
    h = std::min(availH, w * 10 / 14);
    w = std::min(w, h * 14 / 10 + 1);
  } else {
    h = availH;
    w = std::min(availW, h * 10 / 14 + 1);
    h = std::min(h, w * 14 / 10);
  }
  const int x0 = (c.width - w) / 2, y0 = (c.height - h) / 2;
  return {x0, y0, x0 + w - 1, y0 + h - 1};
}

// The grid of `pages` cells on a sheet: columns x rows by the sheet's shape.
void Grid(int pages, bool landscapeSheet, int* cols, int* rows) {
  int a = 1, b = 1;
  switch (pages) {
    case 2: a = 2, b = 1; break;
    case 4: a = 2, b = 2; break;
    case 6: a = 3, b = 2; break;
    case 8: a = 4, b = 2; break;
    case 9: a = 3, b = 3; break;
    case 16: a = 4, b = 4; break;
    default: break;
  }
  // The longer side of the grid follows the longer side of the sheet.
  *cols = landscapeSheet ? a : b;
  *rows = landscapeSheet ? b : a;
}

Box Cell(const Box& s, int cols, int rows, int i, int j) {
  const int w = s.Width() - 2, h = s.Height() - 2;
  return {s.x0 + 1 + i * w / cols, s.y0 + 1 + j * h / rows, s.x0 + (i + 1) * w / cols, s.y0 + (j + 1) * h / rows};
}

// Several pages on one sheet. `order` 'A'..'D' draws the reading order as a line through the
// cells (A rows left to right, B rows right to left, C columns top down, D columns right to
// left); `borders` frames each page; `numbers` writes the page number in each cell.
void PagesOnSheet(Canvas& c, const Box& s, int pages, bool landscapeSheet, char order, bool borders, BYTE ink) {
  int cols = 1, rows = 1;
  Grid(pages, landscapeSheet, &cols, &rows);
  Sheet(c, s);
  std::vector<std::pair<int, int>> centres;
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < cols; ++i) {
      Box cell = Cell(s, cols, rows, i, j);
      // Tiny cells (9 or 16 pages on a small sheet) touch; larger ones keep a gap.
      const int inset = cell.Width() >= 6 && cell.Height() >= 6 ? 1 : 0;
      Box page{cell.x0 + inset, cell.y0 + inset, cell.x1 - inset, cell.y1 - inset};
      if (pages == 1) {
        TextLines(c, s);
      } else if (page.Width() >= 3 && page.Height() >= 3) {
        if (borders) c.Frame(page.x0, page.y0, page.x1, page.y1, ink);
        else c.Frame(page.x0, page.y0, page.x1, page.y1, kLight);
        if (page.Width() >= 7 && page.Height() >= 7) c.Number(page.x0 + (page.Width() - 3) / 2, page.y0 + (page.Height() - 5) / 2,
                                                              int(centres.size()) % 10 + 1, ink);
      }
      centres.push_back({(cell.x0 + cell.x1) / 2, (cell.y0 + cell.y1) / 2});
    }
  }
  // Cell numbers above follow rows; the order line shows the order the pages take.
  if (order == 0 || pages < 2) return;
  std::vector<std::pair<int, int>> path;
  const bool byColumns = order == 'C' || order == 'D';
  const bool reverse = order == 'B' || order == 'D';
  const int outer = byColumns ? cols : rows, inner = byColumns ? rows : cols;
  for (int o = 0; o < outer; ++o) {
    for (int n = 0; n < inner; ++n) {
      int i = byColumns ? o : n, j = byColumns ? n : o;
      if (reverse) {
        if (byColumns) i = cols - 1 - o;
        else i = cols - 1 - n;
      }
      path.push_back(centres[size_t(j) * cols + i]);
    }
  }
  for (size_t k = 1; k < path.size(); ++k) c.Line(path[k - 1].first, path[k - 1].second, path[k].first, path[k].second, kAccent);
  c.Fill(path.back().first - 1, path.back().second - 1, path.back().first + 1, path.back().second + 1, kAccent);
}

// A thick line along one edge of a sheet: 'L' left, 'R' right, 'T' top.
void Edge(Canvas& c, const Box& s, char edge, BYTE v) {
  for (int k = 0; k < 2; ++k) {
    if (edge == 'L') c.Line(s.x0 + k, s.y0, s.x0 + k, s.y1, v);
    if (edge == 'R') c.Line(s.x1 - k, s.y0, s.x1 - k, s.y1, v);
    if (edge == 'T') c.Line(s.x0, s.y0 + k, s.x1, s.y0 + k, v);
  }
}

// Two-sided: the back sheet behind, the front sheet with text, the binding edge in colour.
void Duplex(Canvas& c, bool landscape, char edge) {
  Box s = SheetBox(c, landscape, 3);
  Box back{s.x0 + 3, s.y0 + 3, s.x1 + 3, s.y1 + 3};
  Sheet(c, back, kLight);
  Sheet(c, s);
  TextLines(c, s);
  Edge(c, s, edge, kAccent);
}

// Staples: `where` is the name's word (1L, 1SL, 1R, 1SR, 2L, 2R, 2T, 2M).
void Staples(Canvas& c, bool landscape, std::string_view where) {
  const Box s = SheetBox(c, landscape);
  Sheet(c, s);
  TextLines(c, s);
  const int len = std::max(3, s.Width() / 6);
  const bool two = !where.empty() && where[0] == '2';
  const char side = where.empty() ? 'L' : where.back();
  if (!two) {
    // One staple, slanted across the corner.
    if (side == 'R') c.Line(s.x1 - 2, s.y0 + 2, s.x1 - 2 - len, s.y0 + 2 + len, kMark);
    else c.Line(s.x0 + 2, s.y0 + 2 + len, s.x0 + 2 + len, s.y0 + 2, kMark);
    return;
  }
  for (int k = 1; k <= 2; ++k) {
    const int ay = s.y0 + k * s.Height() / 3, ax = s.x0 + k * s.Width() / 3;
    if (side == 'L') c.Fill(s.x0 + 2, ay - len / 2, s.x0 + 3, ay + len / 2, kMark);
    if (side == 'R') c.Fill(s.x1 - 3, ay - len / 2, s.x1 - 2, ay + len / 2, kMark);
    if (side == 'T') c.Fill(ax - len / 2, s.y0 + 2, ax + len / 2, s.y0 + 3, kMark);
    if (side == 'M') {
      const int mx = (s.x0 + s.x1) / 2;
      c.Line(mx, s.y0 + 1, mx, s.y1 - 1, kLight);
      c.Fill(mx, ay - len / 2, mx + 1, ay + len / 2, kMark);
    }
  }
}

// Punch holes along one edge.
void Punches(Canvas& c, bool landscape, char side) {
  const Box s = SheetBox(c, landscape);
  Sheet(c, s);
  TextLines(c, s);
  for (int k = 1; k <= 2; ++k) {
    const int ay = s.y0 + k * s.Height() / 3, ax = s.x0 + k * s.Width() / 3;
    int x = s.x0 + 3, y = ay;
    if (side == 'R') x = s.x1 - 3;
    if (side == 'T') x = ax, y = s.y0 + 3;
    c.Fill(x - 1, y - 1, x + 1, y + 1, kMark);
    c.Set(x, y, kGround);
  }
}

// A sheet folded in Z, seen from the side.
void ZFold(Canvas& c, char side) {
  const int x0 = 3, x1 = c.width - 4, y0 = 3, y1 = c.height - 4;
  const int third = (x1 - x0) / 3;
  if (side == 'U') {
    const int h3 = (y1 - y0) / 3;
    c.Line(x0, y0, x1, y0 + h3, kInk);
    c.Line(x1, y0 + h3, x0, y0 + 2 * h3, kInk);
    c.Line(x0, y0 + 2 * h3, x1, y1, kAccent);
    return;
  }
  const bool right = side == 'R';
  const int a = right ? x0 : x1, b = right ? x0 + third : x1 - third, d = right ? x0 + 2 * third : x1 - 2 * third;
  c.Line(a, y1, b, y0, kInk);
  c.Line(b, y0, d, y1, kInk);
  c.Line(d, y1, right ? x1 : x0, y0, kAccent);
  c.Line(x0, y1 + 1, x1, y1 + 1, kLight);
}

// An open booklet: two pages side by side, the fold in colour.
void Booklet(Canvas& c, bool landscape) {
  Box s = SheetBox(c, true);
  Sheet(c, s);
  const int mx = (s.x0 + s.x1) / 2;
  TextLines(c, {s.x0, s.y0, mx, s.y1});
  TextLines(c, {mx, s.y0, s.x1, s.y1});
  if (landscape) c.Line(s.x0, (s.y0 + s.y1) / 2, s.x1, (s.y0 + s.y1) / 2, kAccent);
  else c.Line(mx, s.y0, mx, s.y1, kAccent);
}

// A box-shaped part of the printer (a feeder, finisher, bin, tray), filling the picture: its
// outline, drawers or trays as lines, and its number when it has one.
void MachinePart(Canvas& c, std::string_view kind, int number) {
  const Box b{1, 1, c.width - 2, c.height - 2};
  c.Fill(b.x0, b.y0, b.x1, b.y1, kPaper);
  c.Frame(b.x0, b.y0, b.x1, b.y1, kInk);
  const bool bins = kind == "MAIL" || kind == "FIN1" || kind == "FIN2" || kind == "FIN3" || kind == "SHIFT" || kind == "1BIN";
  if (kind == "BANK" || kind == "LCT" || kind == "IN" || kind == "TABLE") {
    // Drawers, each with a handle.
    const int drawers = kind == "LCT" ? 1 : kind == "TABLE" ? 0 : 2;
    for (int k = 1; k <= drawers; ++k) {
      const int y = b.y0 + k * b.Height() / (drawers + 1);
      c.Line(b.x0 + 1, y, b.x1 - 1, y, kInk);
      c.Line((b.x0 + b.x1) / 2 - 2, y - 2, (b.x0 + b.x1) / 2 + 2, y - 2, kAccent);
    }
    if (kind == "TABLE") c.Line(b.x0 + 2, b.y1 - 2, b.x1 - 2, b.y1 - 2, kInk);
  } else if (bins) {
    // Output trays sticking out, sheets on them.
    const int trays = kind == "MAIL" ? 1 : 2;
    for (int k = 1; k <= trays; ++k) {
      const int y = b.y0 + k * b.Height() / (trays + 1);
      c.Line(b.x0 + 2, y, b.x1 - 2, y, kInk);
      c.Line(b.x0 + 3, y - 1, b.x1 - 4, y - 1, kAccent);
    }
  } else if (kind == "BRIDGE") {
    c.Line(b.x0 + 1, (b.y0 + b.y1) / 2, b.x1 - 1, (b.y0 + b.y1) / 2, kAccent);
  } else {
    // A tray with a stack of sheets: covers, inserted sheets and the like.
    const int y = b.y1 - std::max(2, b.Height() / 4);
    c.Line(b.x0 + 2, y, b.x1 - 2, y, kInk);
    for (int k = 1; k <= 2 && y - 2 * k > b.y0; ++k) c.Line(b.x0 + 3, y - k, b.x1 - 3, y - k, k == 1 ? kAccent : kGrey);
  }
  if (number > 0 && b.Width() >= 12 && b.Height() >= 9) c.Number(b.x0 + 2, b.y0 + 2, number, kInk);
}

// The printer: a body with the output tray on top, a control panel, two paper drawers and a
// sheet in the output tray.
void Printer(Canvas& c) {
  const int w = c.width, h = c.height;
  const Box body{1, std::max(2, h / 4), w - 2, h - 2};
  c.Fill(body.x0, body.y0, body.x1, body.y1, kPaper);
  c.Frame(body.x0, body.y0, body.x1, body.y1, kInk);
  // The scanner lid / top cover, narrower than the body.
  const Box top{w / 6, 1, w - 2 - w / 6, body.y0};
  c.Fill(top.x0, top.y0, top.x1, top.y1, kPaper);
  c.Frame(top.x0, top.y0, top.x1, top.y1, kInk);
  // The output slot with a printed sheet.
  const int slotY = body.y0 + std::max(2, body.Height() / 6);
  c.Line(body.x0 + w / 8, slotY, body.x1 - w / 8, slotY, kInk);
  c.Fill(body.x0 + w / 5, slotY - 2, body.x1 - w / 5, slotY - 1, kLight);
  // The control panel at the right.
  const Box panel{body.x1 - std::max(4, w / 5), body.y0 + 2, body.x1 - 2, slotY - 3 > body.y0 + 2 ? slotY - 3 : body.y0 + 3};
  c.Frame(panel.x0, panel.y0, panel.x1, panel.y1, kAccent);
  // Two paper drawers.
  for (int k = 1; k <= 2; ++k) {
    const int y = body.y1 - k * body.Height() / 4;
    c.Line(body.x0 + 1, y, body.x1 - 1, y, kInk);
    c.Line((body.x0 + body.x1) / 2 - w / 10, y + body.Height() / 8, (body.x0 + body.x1) / 2 + w / 10, y + body.Height() / 8, kAccent);
  }
}

// The printer picture that shows the installed options (the ..._MOQ4 family): every part is a
// layer of the same frame, drawn only where that part stands, so that the base and the layers of
// the installed options compose into one machine. The base keeps the middle; paper feeders and
// stands go below it, the large-capacity tray on its left, finishers and output trays on its right.
// Coordinates are those of a 32 x 24 frame, scaled to the canvas.
void MachineLayer(Canvas& c, std::string_view kind) {
  const auto X = [&c](int x) { return x * c.width / 32; };
  const auto Y = [&c](int y) { return y * c.height / 24; };
  const auto box = [&](int x0, int y0, int x1, int y1, BYTE fill) {
    c.Fill(X(x0), Y(y0), X(x1), Y(y1), fill);
    c.Frame(X(x0), Y(y0), X(x1), Y(y1), kInk);
  };
  if (kind.substr(0, 4) == "BASE") {
    box(11, 1, 20, 4, kPaper);   // the top cover
    box(9, 4, 22, 16, kPaper);   // the body
    c.Line(X(11), Y(7), X(19), Y(7), kInk);  // the output slot with a sheet
    c.Fill(X(12), Y(6), X(18), Y(6), kLight);
    c.Frame(X(19), Y(9), X(21), Y(10), kAccent);  // the panel
    c.Line(X(9), Y(12), X(22), Y(12), kInk);  // its own drawer
    c.Line(X(14), Y(14), X(17), Y(14), kAccent);
  } else if (kind == "BANK" || kind == "IN") {
    box(9, 16, 22, 22, kLight);  // a paper feeder under the body, two drawers
    c.Line(X(9), Y(19), X(22), Y(19), kInk);
    c.Line(X(14), Y(18), X(17), Y(18), kAccent);
    c.Line(X(14), Y(21), X(17), Y(21), kAccent);
  } else if (kind == "TABLE") {
    c.Line(X(9), Y(17), X(22), Y(17), kInk);  // a stand: its top and two legs
    c.Line(X(10), Y(17), X(10), Y(22), kInk);
    c.Line(X(21), Y(17), X(21), Y(22), kInk);
  } else if (kind == "LCT") {
    box(2, 9, 8, 22, kLight);  // the large-capacity tray beside the body
    c.Line(X(4), Y(15), X(6), Y(15), kAccent);
  } else if (kind == "FIN1" || kind == "FIN2" || kind == "FIN3") {
    box(23, 3, 29, 22, kLight);  // a finisher with two output trays sticking out
    for (int y : {8, 14}) {
      c.Line(X(28), Y(y), X(30), Y(y - 1), kInk);
      c.Line(X(26), Y(y - 1), X(29), Y(y - 2), kAccent);
    }
  } else if (kind == "SHIFT" || kind == "1BIN") {
    box(23, 9, 28, 11, kLight);  // an output tray on the body's right, a sheet on it
    c.Line(X(24), Y(8), X(27), Y(8), kAccent);
  } else if (kind == "BRIDGE") {
    box(21, 1, 28, 3, kLight);  // the bridge that carries sheets over to a finisher
  } else {
    box(9, 16, 22, 22, kLight);
  }
}

// The marker of a restricted list entry (7005): a circle crossed out, in red.
void RestrictedMarker(Canvas& c) {
  const int cx = c.width / 2, cy = c.height / 2, r = std::min(c.width, c.height) / 2 - 4;
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x) {
      const int d = x * x + y * y;
      if (d <= r * r && d >= (r - 2) * (r - 2)) c.Set(cx + x, cy + y, kMark);
    }
  for (int k = -1; k <= 0; ++k) c.Line(cx - r + 2, cy + r - 2 + k, cx + r - 2, cy - r + 2 + k, kMark);
}

// The lock badge (7006): a padlock, its shackle above its body.
void Padlock(Canvas& c) {
  const int side = std::min(c.width, c.height) - 6;
  const int x0 = (c.width - side) / 2, y0 = (c.height - side) / 2;
  const Box body{x0 + 1, y0 + side * 2 / 5, x0 + side - 2, y0 + side - 1};
  const int sx0 = body.x0 + side / 5, sx1 = body.x1 - side / 5, sy0 = y0;
  for (int k = 0; k < 2; ++k) {
    c.Line(sx0 + k, sy0 + 2, sx0 + k, body.y0, kInk);
    c.Line(sx1 - k, sy0 + 2, sx1 - k, body.y0, kInk);
    c.Line(sx0 + 2, sy0 + k, sx1 - 2, sy0 + k, kInk);
  }
  c.Set(sx0 + 1, sy0 + 1, kInk);
  c.Set(sx1 - 1, sy0 + 1, kInk);
  c.Fill(body.x0, body.y0, body.x1, body.y1, kAccent);
  c.Frame(body.x0, body.y0, body.x1, body.y1, kInk);
  const int kx = (body.x0 + body.x1) / 2, ky = (body.y0 + body.y1) / 2;
  c.Fill(kx - 1, ky - 1, kx, ky + 2, kPaper);
}

// A check box of the option lists: 7001 unchecked, 7002 unchecked and grey, 7003 checked, 7004
// checked and grey.
void CheckMark(Canvas& c, WORD id) {
  const int side = std::min(c.width, c.height) - 8;
  const int x0 = (c.width - side) / 2, y0 = (c.height - side) / 2;
  const bool grey = id == 7002 || id == 7004;
  const BYTE ink = grey ? kGrey : kInk;
  c.Fill(x0, y0, x0 + side - 1, y0 + side - 1, grey ? kLight : kPaper);
  // Two pixels wide: an option list draws the box at half its size or less, where a one-pixel
  // line falls between the sampled pixels and the box vanishes.
  c.Frame(x0, y0, x0 + side - 1, y0 + side - 1, ink);
  c.Frame(x0 + 1, y0 + 1, x0 + side - 2, y0 + side - 2, ink);
  if (id == 7003 || id == 7004) {
    for (int k = 0; k < 2; ++k) {
      c.Line(x0 + 3, y0 + side / 2 + k, x0 + side / 2 - 1, y0 + side - 4 + k, ink);
      c.Line(x0 + side / 2 - 1, y0 + side - 4 + k, x0 + side - 4, y0 + 3 + k, ink);
    }
  }
}

void Grey(Canvas& c);

// Words of a symbolic name after "IDB_": "E_DUP_L_P" -> {E, DUP, L, P}.
std::vector<std::string_view> Words(std::string_view name) {
  std::vector<std::string_view> out;
  if (name.substr(0, 4) == "IDB_") name.remove_prefix(4);
  while (!name.empty()) {
    const size_t at = name.find('_');
    out.push_back(name.substr(0, at));
    if (at == std::string_view::npos) break;
    name.remove_prefix(at + 1);
  }
  return out;
}

int NumberOf(std::string_view word) {
  int n = 0;
  for (char ch : word) {
    if (ch < '0' || ch > '9') break;
    n = n * 10 + (ch - '0');
  }
  return n;
}

bool Has(const std::vector<std::string_view>& words, std::string_view w) {
  return std::find(words.begin(), words.end(), w) != words.end();
}

// The symbolic name of a picture id in the value-name tables, or empty.
std::string_view NameOfPicture(WORD id) {
  const DriverDatabase* db = CfgGetContextTemplate();
  for (const CountedTable<const ValueNameRecord>* t : {db->valueNames1, db->valueNames2}) {
    for (ULONG_PTR i = 0; i < t->count; ++i) {
      const ValueNameRecord& v = t->rows[i];
      if (v.valueId == id && v.name != nullptr && std::strncmp(v.name, "IDB_", 4) == 0) return v.name;
    }
  }
  return {};
}

// A plain sheet with lines of text: what a picture without a rule of its own shows.
void PlainSheet(Canvas& c, bool landscape) {
  const Box s = SheetBox(c, landscape);
  Sheet(c, s);
  TextLines(c, s);
}

// Draws the picture of `words` (its name) or, for an id without a name, by its id.
void DrawByName(Canvas& c, WORD id, const std::vector<std::string_view>& w) {
  const std::string_view last = w.empty() ? std::string_view() : w.back();
  bool landscape = last == "L" || Has(w, "LAND") || (last.size() >= 2 && last.back() == 'L' && (Has(w, "MAR")));
  auto word = [&](size_t i) { return i < w.size() ? w[i] : std::string_view(); };
  // The family word is the first after the E_/D_/I_/M_/Q_ prefix.
  size_t f = 0;
  if (!w.empty() && (w[0] == "E" || w[0] == "D" || w[0] == "I" || w[0] == "E4")) f = 1;
  const std::string_view family = word(f);

  if (!w.empty() && w[0] == "M") {
    // The printer's parts: M_<KIND>[_<n>][_MOQ4].
    std::string_view kind = word(1);
    int number = NumberOf(word(2));
    if (w.back() == "MOQ4") {
      MachineLayer(c, kind);
      return;
    }
    if (kind.substr(0, 4) == "BASE") {
      Printer(c);
      return;
    }
    if (kind == "MAIL" && word(2) == "2") number = NumberOf(word(3));
    MachinePart(c, kind, number);
    return;
  }
  if (family == "PORT" || family == "LAND") {
    const Box s = SheetBox(c, landscape);
    Sheet(c, s);
    c.Glyph(s.x0 + (s.Width() - 6) / 2, s.y0 + (s.Height() - 10) / 2, kLetterA, kInk, 2);
    return;
  }
  if (family == "DUP") {
    Duplex(c, landscape, word(f + 1).empty() ? 'L' : word(f + 1)[0]);
    return;
  }
  if (family == "STP") {
    Staples(c, landscape, word(f + 1));
    return;
  }
  if (family == "PUN") {
    Punches(c, landscape, word(f + 1).empty() ? 'L' : word(f + 1)[0]);
    return;
  }
  if (family == "Z") {
    ZFold(c, word(f + 2).empty() ? 'R' : word(f + 2)[0]);
    return;
  }
  if (family == "BOO") {
    Booklet(c, landscape);
    return;
  }
  // Several pages on a sheet: I_<n>_..., I_POS_<n>, I_LIN_<n>, I_ARR_<n><order>, E_LAY_<n><order>.
  const bool arrange = family == "ARR" || family == "LAY";
  const std::string_view countWord = arrange || family == "POS" || family == "LIN" ? word(f + 1) : family;
  const int pages = NumberOf(countWord);
  if (pages >= 1 && !(w.size() > f + 1 && (word(f + 1) == "COVER" || word(f + 1) == "CV" || word(f + 1) == "DESIG" ||
                                           word(f + 1) == "DEGIG" || word(f + 1) == "CHA" || word(f + 1) == "DES" ||
                                           word(f + 1) == "COV"))) {
    const char order = arrange && countWord.size() > size_t(pages >= 10 ? 2 : 1) ? countWord[pages >= 10 ? 2 : 1] : 0;
    PagesOnSheet(c, SheetBox(c, landscape), pages, landscape, order, family == "LIN" || family == "POS", family == "I" && word(f + 1) == "C" ? kAccent : kInk);
    return;
  }
  if (family == "COV" || family == "COVER" || family == "SLP" || family == "SLIP" || family == "CV" ||
      word(f + 1) == "COVER" || word(f + 1) == "CV" || word(f + 1) == "COV" || family == "BCOV") {
    // A stack with a tinted cover sheet in front, or an inserted sheet between.
    const Box s = SheetBox(c, landscape, 3);
    const Box back{s.x0 + 3, s.y0 + 3, s.x1 + 3, s.y1 + 3};
    const bool insert = family == "SLP" || family == "SLIP";
    Sheet(c, back, insert ? kPaper : kLight);
    Sheet(c, s, insert ? kPaper : kTint);
    if (insert) c.Line(s.x0 + 1, s.y1 + 1, s.x1 + 1, s.y1 + 1, kAccent);
    const int printed = NumberOf(last.empty() ? std::string_view() : word(w.size() >= 2 ? w.size() - 2 : 0));
    if (printed > 0) TextLines(c, s);
    return;
  }
  if (family == "MAR" || (!w.empty() && w[0] == "MAR")) {
    // A margin: the sheet with a coloured strip along the shifted edge.
    const Box s = SheetBox(c, landscape);
    Sheet(c, s);
    TextLines(c, {s.x0 + 2, s.y0, s.x1, s.y1});
    std::string_view code = last;
    char edge = 'L';
    if (code.size() >= 2 && (code[code.size() - 2] == 'T' || code[code.size() - 2] == 'R' || code[code.size() - 2] == 'L')) edge = code[code.size() - 2];
    if (code.size() >= 3 && code[0] == 'R') edge = 'R';
    Edge(c, s, edge, kAccent);
    return;
  }
  if (family == "MIX" || (!w.empty() && w[0] == "MIX")) {
    // Mixed sizes: a large sheet and a small one in front of it.
    const Box s = SheetBox(c, landscape);
    Sheet(c, s);
    Sheet(c, {s.x0, s.y0 + s.Height() / 3, s.x0 + s.Width() * 2 / 3, s.y1}, kTint);
    return;
  }
  if (family == "SCA" || (!w.empty() && w[0].substr(0, 5) == "SCALE")) {
    const Box s = SheetBox(c, landscape);
    Sheet(c, s);
    Sheet(c, {s.x0 + 2, s.y0 + 2, s.x0 + s.Width() * 2 / 3, s.y0 + s.Height() * 2 / 3}, kTint);
    c.Line(s.x0 + s.Width() * 2 / 3, s.y0 + s.Height() * 2 / 3, s.x1 - 1, s.y1 - 1, kAccent);
    return;
  }
  if (family == "OVER" || family == "HF") {
    // An overlay: a form drawn over the page, as a tinted frame.
    const Box s = SheetBox(c, landscape);
    Sheet(c, s);
    TextLines(c, s);
    c.Frame(s.x0 + 2, s.y0 + 2, s.x1 - 2, s.y1 - 2, kAccent);
    return;
  }
  if (!w.empty() && w[0] == "Q") {
    // Print quality and colour samples: a sheet with three colour bars.
    const Box s = SheetBox(c, false);
    Sheet(c, s);
    if (Has(w, "CUS")) {
      // A user's quality set: its number on the sheet.
      c.Number(s.x0 + (s.Width() - 3) / 2, s.y0 + (s.Height() - 5) / 2, NumberOf(last), kAccent);
      c.Line(s.x0 + 2, s.y0 + 3, s.x1 - 2, s.y0 + 3, kGrey);
      c.Line(s.x0 + 2, s.y1 - 3, s.x1 - 2, s.y1 - 3, kGrey);
      return;
    }
    if (last == "PHOTO") {
      // A landscape photograph: a hill and the sun.
      c.Line(s.x0 + 1, s.y1 - 3, (s.x0 + s.x1) / 2, s.y0 + s.Height() / 2, kAccent);
      c.Line((s.x0 + s.x1) / 2, s.y0 + s.Height() / 2, s.x1 - 1, s.y1 - 2, kAccent);
      c.Fill(s.x1 - 5, s.y0 + 2, s.x1 - 3, s.y0 + 4, kMark);
      return;
    }
    if (last == "CAD") {
      c.Frame(s.x0 + 2, s.y0 + 3, s.x1 - 2, s.y1 - 3, kAccent);
      c.Line(s.x0 + 2, s.y0 + 3, s.x1 - 2, s.y1 - 3, kAccent);
      return;
    }
    if (last == "NORMAL" || last == "TONER") {
      TextLines(c, s);
      if (last == "TONER") Grey(c);
      return;
    }
    const BYTE bars[3] = {kAccent, kMark, kGrey};
    for (int k = 0; k < 3; ++k) {
      const int y = s.y0 + 2 + k * (s.Height() - 4) / 3;
      c.Fill(s.x0 + 2, y, s.x1 - 2, y + std::max(0, (s.Height() - 4) / 3 - 2), bars[k]);
    }
    return;
  }
  if (family == "COL") {
    const Box s = SheetBox(c, false);
    Sheet(c, s);
    c.Fill(s.x0 + 2, s.y0 + 2, s.x1 - 2, s.y1 - 2, word(f + 1) == "N" ? kAccent : word(f + 1) == "S" ? kMark : kTint);
    return;
  }
  if (!w.empty() && (w[0] == "PRE" || w[0] == "ARR" || (w[0] == "E" && family == "MOV"))) {
    // Arrows of the preset and arrangement lists.
    const int y = c.height / 2;
    const bool back = last == "B";
    if (word(1) == "DEL") {
      c.Line(c.width / 2 - 5, y - 5, c.width / 2 + 5, y + 5, kMark);
      c.Line(c.width / 2 - 5, y + 5, c.width / 2 + 5, y - 5, kMark);
      return;
    }
    c.Line(4, y, c.width - 5, y, kInk);
    const int tip = back ? 4 : c.width - 5, dir = back ? 1 : -1;
    c.Line(tip, y, tip + 4 * dir, y - 4, kInk);
    c.Line(tip, y, tip + 4 * dir, y + 4, kInk);
    return;
  }
  if (!w.empty() && (w[0] == "SAVE" || w[0] == "MAINTE" || w[0] == "CHANGE" || w[0] == "PRESET" || w[0] == "TAB")) {
    // The preset buttons and views: a sheet of settings at the left, what is done to it beside.
    Box s = SheetBox(c, false);
    const int shift = s.x0 - 2;
    s.x0 -= shift;
    s.x1 -= shift;
    Sheet(c, s);
    for (int y = s.y0 + 3; y <= s.y1 - 3; y += 3) {
      c.Fill(s.x0 + 2, y, s.x0 + 3, y + 1, kAccent);  // a check box
      c.Line(s.x0 + 5, y, s.x1 - 2, y, kGrey);
    }
    const int cx = std::min(s.x1 + 2, c.width - 10), cy = s.y1 - 3;
    if (w[0] == "SAVE") {
      // An arrow down into a tray.
      c.Line(cx + 3, s.y0 + 2, cx + 3, cy, kMark);
      c.Line(cx + 3, cy, cx, cy - 3, kMark);
      c.Line(cx + 3, cy, cx + 6, cy - 3, kMark);
      c.Line(cx - 1, cy + 2, cx + 7, cy + 2, kInk);
    } else if (w[0] == "MAINTE" || w[0] == "CHANGE") {
      // A pencil across the sheet's corner.
      c.Line(cx + 6, s.y0 + 4, cx - 2, cy, kMark);
      c.Line(cx + 7, s.y0 + 5, cx - 1, cy + 1, kMark);
      c.Set(cx - 3, cy + 1, kInk);
    } else if (w[0] == "TAB") {
      c.Fill(s.x0, s.y0 - 1, s.x0 + s.Width() / 3, s.y0 + 1, kAccent);
    }
    return;
  }
  if (!w.empty() && (w[0] == "INPUT" || w[0] == "OUTPUT")) {
    MachinePart(c, w[0] == "INPUT" ? "IN" : "MAIL", 0);
    return;
  }
  // The orientation pictures of the tray list and the quality lists have ids but no names.
  if (id == 6193 || id == 6194) {
    PlainSheet(c, id == 6194);
    return;
  }
  if ((id >= 6137 && id <= 6144) || (id >= 6152 && id <= 6159)) {
    const Box s = SheetBox(c, false);
    Sheet(c, s);
    c.Number(s.x0 + (s.Width() - 3) / 2, s.y0 + (s.Height() - 5) / 2, (id - 6137) % 15 % 8 + 1, kAccent);
    return;
  }
  if (id == 6205) {
    Printer(c);
    return;
  }
  PlainSheet(c, landscape);
}

// Greys every ink of a disabled picture.
void Grey(Canvas& c) {  // declared above
  for (BYTE& p : c.pixels) {
    if (p == kInk || p == kAccent || p == kMark) p = kGrey;
    else if (p == kTint) p = kLight;
  }
}

Canvas Draw(WORD id, int width, int height) {
  Canvas c{width, height, std::vector<BYTE>(size_t(width) * height, kGround)};
  if (id == 7005 || id == 7006) {
    if (id == 7005) RestrictedMarker(c);
    else Padlock(c);
    return c;
  }
  if (id >= 7001 && id <= 7004) {
    CheckMark(c, id);
    return c;
  }
  if (id >= 7445 && id <= 7452) {
    // The colour choices of the copy guard: a swatch, grey for the disabled four.
    constexpr BYTE kSwatches[4] = {kAccent, kMark, kInk, kTint};
    c.Fill(3, 3, width - 4, height - 4, id >= 7449 ? BYTE(kLight) : kSwatches[(id - 7445) % 4]);
    c.Frame(3, 3, width - 4, height - 4, id >= 7449 ? kGrey : kInk);
    return c;
  }
  const std::string_view name = NameOfPicture(id);
  const std::vector<std::string_view> words = Words(name);
  DrawByName(c, id, words);
  if (!words.empty() && (words[0] == "D" || (words.size() > 1 && words[0] == "Q" && words[1] == "D"))) Grey(c);
  if (id >= 6152 && id <= 6159) Grey(c);  // the quality list's disabled pictures
  return c;
}

void Put16(std::vector<BYTE>& out, size_t at, uint32_t v) {
  out[at] = BYTE(v);
  out[at + 1] = BYTE(v >> 8);
}
void Put32(std::vector<BYTE>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = BYTE(v >> (8 * i));
}

// A packed DIB (header, colour table, bottom-up rows) of the canvas.
std::vector<BYTE> Encode(const Canvas& c, WORD bits, const std::array<COLORREF, kColourCount>& colours) {
  const DWORD tableEntries = bits <= 8 ? (1u << bits) : 0;
  const DWORD stride = (DWORD(c.width) * bits + 31) / 32 * 4;
  const size_t pixelsAt = kHeaderSize + 4 * tableEntries;
  std::vector<BYTE> out(pixelsAt + size_t(stride) * c.height, 0);
  Put32(out, 0, kHeaderSize);
  Put32(out, 4, DWORD(c.width));
  Put32(out, 8, DWORD(c.height));
  Put16(out, 12, 1);
  Put16(out, 14, bits);
  Put32(out, 20, DWORD(out.size() - pixelsAt));
  for (DWORD i = 0; i < tableEntries; ++i) {
    // Beyond the colours used, a grey ramp.
    const COLORREF v = i < colours.size() ? colours[i] : RGB(i * 255 / tableEntries, i * 255 / tableEntries, i * 255 / tableEntries);
    out[kHeaderSize + 4 * i] = GetBValue(v);
    out[kHeaderSize + 4 * i + 1] = GetGValue(v);
    out[kHeaderSize + 4 * i + 2] = GetRValue(v);
  }
  for (int y = 0; y < c.height; ++y) {
    BYTE* row = out.data() + pixelsAt + size_t(c.height - 1 - y) * stride;
    for (int x = 0; x < c.width; ++x) {
      const BYTE v = c.pixels[size_t(y) * c.width + x];
      if (bits == 8) {
        row[x] = v;
      } else if (bits == 4) {
        row[x / 2] |= (x % 2 == 0) ? BYTE(v << 4) : v;
      } else {
        row[3 * x] = GetBValue(colours[v]);
        row[3 * x + 1] = GetGValue(colours[v]);
        row[3 * x + 2] = GetRValue(colours[v]);
      }
    }
  }
  return out;
}

WORD BitsOf(WORD id) {
  if (id >= 7001 && id <= 7006) return 4;
  if (id >= 7445 && id <= 7452) return 24;
  return 8;
}

}  // namespace

std::vector<BYTE> UiresPlaceholderPicture(WORD id) {
  const PreviewLayoutRow* row = CfgFindPreviewLayoutRow(id, nullptr);
  if (row == nullptr || row->width <= 0 || row->height <= 0) return {};
  const WORD bits = BitsOf(id);
  constexpr DWORD kBaseFlag = 0x2;
  const COLORREF ground = bits == 8 && !(row->flags & kBaseFlag) ? COLORREF(UIRES_KEY_COLOUR) : RGB(255, 255, 255);
  const std::array<COLORREF, kColourCount> colours = {
      ground,           RGB(0, 0, 0),       RGB(255, 255, 255), RGB(0, 84, 200),
      RGB(128, 128, 128), RGB(208, 208, 208), RGB(200, 30, 30),   RGB(190, 215, 250),
  };
  return Encode(Draw(id, row->width, row->height), bits, colours);
}

std::vector<UiresResource> UiresPlaceholderPictures(DWORD library) {
  std::vector<UiresResource> out;
  for (const PreviewLayoutRow* row = CfgGetPreviewLayoutTable(); row->pictureId != 0; ++row) {
    const BitmapRangeRow* range = CfgFindBitmapRange(row->pictureId);
    if (range == nullptr || range->library != library) continue;
    out.push_back({RT_BITMAP_ID, row->pictureId, 0, UiresPlaceholderPicture(row->pictureId)});
  }
  return out;
}

int WritePlaceholderCommonLibrary(const WCHAR* path) {
  std::vector<UiresResource> resources = UiresPlaceholderPictures(kBitmapCommonLibrary);
  for (UiresResource& r : UiresStringTable(
           {{kNoticeString, u"Line drawings generated for tests and host tools; not the product's own pictures"}}))
    resources.push_back(std::move(r));
  return UiresWriteResourceImage(path, resources);
}
