// Path commands and glyph outlines in the path-figure form. A path is written straight into its
// reservation; where GDI's curve count leaves the reservation short (figures of a start point
// only are not counted), the path is measured and written again into room counted exactly.
#include "paths.h"

#include <algorithm>

#include "encoder-private.h"
#include "pdev.h"
#include "wenx_encoder.h"

namespace {

constexpr DWORD kFigureCountBytes = 4;
constexpr DWORD kStartPointBytes = 8;
constexpr DWORD kLineBytes = 12;
constexpr DWORD kCurveBytes = 28;
constexpr BYTE kClosedFlag = 0x08;
constexpr BYTE kManyFiguresFlag = 0x10;

// What one record did: more of the figure follows, its figure ended, the path ended, or the
// record could not be written (no room left, or a record the form cannot carry).
enum class Outcome { kMore, kFigureDone, kDone, kNoRoom, kRefused };

// Writes path records as figures into [place, end), or only counts them when `place` is null.
// Each figure is its segment count, its start point and its segments.
class FigureWriter {
 public:
  FigureWriter(Pdev* pdev, BYTE* place, const BYTE* end, LONG dx, LONG dy)
      : pdev_(pdev), place_(place), end_(end), dx_(dx), dy_(dy) {}

  // One record; `last` when no record follows it. `emptyRecordsRefused`: any record without
  // points is refused (glyph outlines), else only an empty last record that ends no figure.
  Outcome Take(const PATHDATA& pd, bool last, bool emptyRecordsRefused) {
    if (pd.count == 0 && (emptyRecordsRefused || (last && (pd.flags & PD_ENDSUBPATH) == 0))) {
      return Outcome::kRefused;
    }
    if (pd.count != 0 && pd.pptfx == nullptr) return Outcome::kRefused;
    const bool begins = (pd.flags & PD_BEGINSUBPATH) != 0;
    if (begins) {
      // GDI ends every figure before it begins the next, and a figure needs its start point.
      if (open_ || pd.count == 0) return Outcome::kRefused;
      if (!Room(kFigureCountBytes)) return Outcome::kNoRoom;
      countAt_ = place_;
      Advance(kFigureCountBytes);
      open_ = true;
      figureSegments_ = 0;
      ++figures_;
    } else if (pd.count != 0 && !open_) {
      return Outcome::kRefused;
    }
    const ULONG points = begins ? pd.count - 1 : pd.count;
    const bool curves = (pd.flags & PD_BEZIERS) != 0;
    if (curves && points % 3 != 0) return Outcome::kRefused;
    const ULONG segments = curves ? points / 3 : points;
    const ULONGLONG need = (begins ? kStartPointBytes : 0) + ULONGLONG(segments) * (curves ? kCurveBytes : kLineBytes);
    if (!Room(need)) return Outcome::kNoRoom;
    if (place_ != nullptr && pd.count != 0) {
      BYTE* next = curves ? GrWriteCurveSegments(pdev_, place_, end_, &pd, dx_, dy_)
                          : GrWriteLineSegments(pdev_, place_, end_, &pd, 0, dx_, dy_);
      if (next == nullptr) return Outcome::kRefused;
    }
    Advance(need);
    figureSegments_ += segments;
    (curves ? curves_ : lines_) += segments;
    if ((pd.flags & PD_CLOSEFIGURE) != 0) closed_ = true;
    if ((pd.flags & PD_ENDSUBPATH) != 0 && open_) {
      EndFigure();
      return last ? Outcome::kDone : Outcome::kFigureDone;
    }
    return last ? Outcome::kDone : Outcome::kMore;
  }

  // A figure the path left open gets its count all the same.
  void Finish() {
    if (open_) EndFigure();
  }

  BYTE* place() const { return place_; }
  ULONGLONG bytes() const { return bytes_; }
  ULONGLONG lines() const { return lines_; }
  ULONGLONG curves() const { return curves_; }
  DWORD figures() const { return figures_; }
  bool closed() const { return closed_; }

 private:
  bool Room(ULONGLONG need) const { return place_ == nullptr || need <= ULONGLONG(end_ - place_); }
  void Advance(ULONGLONG n) {
    bytes_ += n;
    if (place_ != nullptr) place_ += n;
  }
  void EndFigure() {
    if (countAt_ != nullptr) GrPutU32(countAt_, DWORD(figureSegments_));
    countAt_ = nullptr;
    open_ = false;
  }

  Pdev* pdev_;
  BYTE* place_;
  const BYTE* end_;
  LONG dx_, dy_;
  BYTE* countAt_ = nullptr;
  bool open_ = false;
  ULONGLONG figureSegments_ = 0;
  ULONGLONG bytes_ = 0, lines_ = 0, curves_ = 0;
  DWORD figures_ = 0;
  bool closed_ = false;
};

// Feeds records to `writer` until a figure ends (`oneFigure`) or the path ends. kDone at the
// path's end, kFigureDone when a figure ended and records follow, else the failure.
Outcome Feed(PATHOBJ* path, FigureWriter* writer, bool oneFigure, bool emptyRecordsRefused) {
  for (;;) {
    PATHDATA pd{};
    const bool more = PATHOBJ_bEnum(path, &pd) != FALSE;
    const Outcome o = writer->Take(pd, !more, emptyRecordsRefused);
    if (o == Outcome::kNoRoom || o == Outcome::kRefused) return o;
    if (!more) {
      writer->Finish();
      return Outcome::kDone;
    }
    if (o == Outcome::kFigureDone && oneFigure) return o;
  }
}

// Exact bytes of all figures of the path, or 0 when the path cannot be written.
ULONGLONG MeasureFigures(PATHOBJ* path, bool emptyRecordsRefused) {
  FigureWriter counter(nullptr, nullptr, nullptr, 0, 0);
  PATHOBJ_vEnumStart(path);
  return Feed(path, &counter, false, emptyRecordsRefused) == Outcome::kDone ? counter.bytes() : 0;
}

// Exact bytes of the largest figure, or 0 when the path cannot be written.
ULONGLONG MeasureLargestFigure(PATHOBJ* path) {
  PATHOBJ_vEnumStart(path);
  ULONGLONG largest = 0;
  for (;;) {
    FigureWriter counter(nullptr, nullptr, nullptr, 0, 0);
    const Outcome o = Feed(path, &counter, true, false);
    if (o != Outcome::kDone && o != Outcome::kFigureDone) return 0;
    largest = std::max(largest, counter.bytes());
    if (o == Outcome::kDone) return largest;
  }
}

// 40 bytes a curve and 40 more: enough unless GDI's count leaves figures out.
bool FirstRoom(const PATHOBJ* path, DWORD* room) {
  const ULONGLONG size = 40ull * path->cCurves + 40;
  if (!GrFitsU32(size)) return false;
  *room = DWORD(size);
  return true;
}

// Room for a header and `figureBytes`, or false when it does not fit a command.
bool ExactRoom(ULONGLONG figureBytes, DWORD* room) {
  const ULONGLONG size = GrAlign4(figureBytes + kPathHeaderSize);
  if (figureBytes == 0 || !GrFitsU32(size)) return false;
  *room = DWORD(size);
  return true;
}

// Takes the reservation back (and a block it alone used): nothing of a failed command stays.
void Withdraw(Pdev* pdev, BYTE* command) { GrWithdrawCommand(&pdev->commands, command); }

ULONGLONG WordCount(const FigureWriter& w, bool perFigure) {
  ULONGLONG words = 3 * w.lines() + 7 * w.curves() + 3ull * w.figures();
  if (!perFigure && w.figures() > 1) ++words;
  return words;
}

}  // namespace

BYTE* GrEmitPath(Pdev* pdev, PATHOBJ* path, BYTE mode) {
  if (pdev == nullptr || path == nullptr) return nullptr;
  DWORD room = 0;
  if (!FirstRoom(path, &room)) return nullptr;
  for (int attempt = 0; attempt < 2; ++attempt) {
    BYTE* command = GrReserveCommand(&pdev->commands, room);
    if (command == nullptr) return nullptr;
    FigureWriter writer(pdev, GrSkipPathHeader(pdev, command), command + room, 0, 0);
    PATHOBJ_vEnumStart(path);
    const Outcome o = Feed(path, &writer, false, false);
    if (o != Outcome::kDone) {
      Withdraw(pdev, command);
      if (o == Outcome::kRefused || attempt != 0 || !ExactRoom(MeasureFigures(path, false), &room)) return nullptr;
      continue;
    }
    // A stroke draws a closed figure's corner where it closes; in a command of several figures
    // the printer would close them all, so each figure goes on its own.
    if (mode == kPathStroke && writer.figures() > 1 && writer.closed()) {
      Withdraw(pdev, command);
      return GrEmitPathPerFigure(pdev, path, mode);
    }
    RECTFX bounds{};
    PATHOBJ_vGetBounds(path, &bounds);
    BYTE modeFlags = mode;
    if (writer.closed()) modeFlags |= kClosedFlag;
    if (writer.figures() > 1) modeFlags |= kManyFiguresFlag;
    const DWORD length = DWORD(writer.place() - command);
    GrWritePathHeader(command, writer.curves() != 0 ? kOpBezierPath : kOpLinePath, modeFlags, &bounds,
                      DWORD(WordCount(writer, false)), length);
    GrTrimCommand(&pdev->commands, writer.place());
    return command;
  }
  return nullptr;
}

BYTE* GrEmitPathPerFigure(Pdev* pdev, PATHOBJ* path, BYTE mode) {
  if (pdev == nullptr || path == nullptr) return nullptr;
  DWORD room = 0;
  if (!FirstRoom(path, &room)) return nullptr;
  RECTFX bounds{};
  PATHOBJ_vGetBounds(path, &bounds);
  PATHOBJ_vEnumStart(path);
  BYTE* last = nullptr;
  bool exact = false;
  bool curvesSeen = false;
  DWORD written = 0;  // figures sent so far
  for (;;) {
    BYTE* command = GrReserveCommand(&pdev->commands, room);
    if (command == nullptr) return nullptr;
    FigureWriter writer(pdev, GrSkipPathHeader(pdev, command), command + room, 0, 0);
    const Outcome o = Feed(path, &writer, true, false);
    if (o == Outcome::kNoRoom && !exact) {
      // Size every later command for the largest figure, then pick up where this one began.
      Withdraw(pdev, command);
      if (!ExactRoom(MeasureLargestFigure(path), &room)) return nullptr;
      room = std::max(room, DWORD(40ull * path->cCurves + 40));
      exact = true;
      PATHOBJ_vEnumStart(path);
      for (DWORD skipped = 0; skipped < written; ++skipped) {
        FigureWriter counter(nullptr, nullptr, nullptr, 0, 0);
        if (Feed(path, &counter, true, false) != Outcome::kFigureDone) return nullptr;
      }
      continue;
    }
    if (o != Outcome::kDone && o != Outcome::kFigureDone) {
      Withdraw(pdev, command);
      return nullptr;
    }
    if (writer.figures() == 0) {  // an empty record that only ended the path
      Withdraw(pdev, command);
      return last;
    }
    // Once a figure had curves, the printer reads every later figure as the curve form.
    curvesSeen = curvesSeen || writer.curves() != 0;
    const DWORD length = DWORD(writer.place() - command);
    GrWritePathHeader(command, curvesSeen ? kOpBezierPath : kOpLinePath,
                      BYTE(mode | (writer.closed() ? kClosedFlag : 0)), &bounds, DWORD(WordCount(writer, true)),
                      length);
    GrTrimCommand(&pdev->commands, writer.place());
    last = command;
    ++written;
    if (o == Outcome::kDone) return last;
  }
}

DWORD GrMeasureGlyphOutline(PATHOBJ* path) {
  if (path == nullptr) return 0;
  const ULONGLONG bytes = MeasureFigures(path, true);
  if (bytes == 0 || !GrFitsU32(bytes + 4)) return 0;
  return DWORD(GrAlign4(bytes + 4));
}

DWORD GrBuildGlyphOutline(Pdev* pdev, PATHOBJ* path, BOOL* closed, BYTE* buffer, DWORD size, LONG dx, LONG dy) {
  if (closed != nullptr) *closed = FALSE;
  if (path == nullptr || buffer == nullptr || size < 4) return 0;
  FigureWriter writer(pdev, buffer + 4, buffer + size, dx, dy);
  PATHOBJ_vEnumStart(path);
  if (Feed(path, &writer, false, true) != Outcome::kDone || writer.figures() == 0) return 0;
  GrPutU32(buffer, DWORD(WordCount(writer, false)));
  if (closed != nullptr) *closed = writer.closed() ? TRUE : FALSE;
  const ULONGLONG used = GrAlign4(ULONGLONG(writer.place() - buffer));
  return used <= size ? DWORD(used) : DWORD(writer.place() - buffer);
}
