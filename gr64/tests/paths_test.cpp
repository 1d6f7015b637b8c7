// The path hooks read back from the stream: path commands and their headers, figures one per
// command for strokes of closed figures, the engine for paths over the size limit, line
// attributes and dash patterns, and the faults a path must not cause.
#include <cmath>
#include <limits>

#include "path_test_support.h"

namespace {

// A MIX holds the foreground mix in its low byte and the background mix in the next; both are
// R2_COPYPEN (13) here.
constexpr MIX kCopyPen = 0x0D0D;

// The path commands (17, 18) of the stream, decoded; the stream must have no fault.
std::vector<WsPath> Paths(const WsStream& stream) {
  // Decoded paths are held by value, so a caller may pass a temporary stream, as
  // Paths(device.Read()) does.
  std::vector<WsPath> out;
  for (const WsCommand* c : PageCommands(stream)) {
    if (c->opcode != kOpBezierPath && c->opcode != kOpLinePath) continue;
    WsPath p;
    // EXPECT, because gtest's ASSERT cannot return from a function with a result. A path that
    // fails to decode is still added, so the counts the callers check stay those of the commands.
    EXPECT_EQ(WsDecodePath(*c, &p), 1);
    out.push_back(p);
  }
  return out;
}

PATHOBJ* NewClosedSquare() {
  PATHOBJ* path = WinplatDdiNewPath(0);
  WinplatDdiPathMoveTo(path, Px(0), Px(0));
  // The last line goes back to the start before the figure is closed, so the square has four lines
  // where AddRect has three. The header cases count on this: 4 * 3 + 3 = 15 words.
  for (POINTL p : {POINTL{10, 0}, POINTL{10, 10}, POINTL{0, 10}, POINTL{0, 0}}) {
    WinplatDdiPathLineTo(path, Px(p.x), Px(p.y));
  }
  WinplatDdiPathClose(path);
  return path;
}

// One open figure with a single curve: 7 words for the curve and 3 for the figure give the 10 that
// the header cases expect.
PATHOBJ* NewCurve() {
  PATHOBJ* path = WinplatDdiNewPath(0);
  WinplatDdiPathMoveTo(path, Px(0), Px(0));
  const POINTFIX three[] = {{Px(5), Px(10)}, {Px(15), Px(10)}, {Px(20), Px(0)}};
  WinplatDdiPathBezierTo(path, three);
  return path;
}

// Three lines in two figures, neither closed, so a stroke keeps them in one command. With the
// extra word for more than one figure that is 9 + 6 + 1 = 16 words.
PATHOBJ* NewTwoOpenFigures() {
  PATHOBJ* path = NewPolyline({{0, 0}, {5, 5}, {9, 2}});
  WinplatDdiPathMoveTo(path, Px(20), Px(20));
  WinplatDdiPathLineTo(path, Px(30), Px(21));
  return path;
}

// The rectangles do not overlap and differ in size, so the bounds of both (0, 0 to 40, 30) cannot
// be mistaken for the bounds of either one.
PATHOBJ* NewTwoClosedRectangles() {
  PATHOBJ* path = WinplatDdiNewPath(0);
  AddRect(path, 0, 0, 10, 10);
  AddRect(path, 20, 5, 40, 30);
  return path;
}

// The headers the hooks give their path commands.
TEST(PathHookTest, PathCommandHeaders) {
  enum Hook { kStroke, kFill, kStrokeAndFill };
  // In modeByte the low bits tell the drawing: 0 stroke, 1 alternate fill, 2 winding fill, 3
  // stroke with alternate fill, 4 stroke with winding fill. 0x08 marks a closed figure and 0x10
  // more than one figure. The closed square with a winding fill is thus 0x08 | 2 = 0x0A, and the
  // two open figures with an alternate fill are 0x10 | 1 = 0x11.
  const struct {
    const char* what;
    // A builder rather than a path, so that each case makes its own and DdiObject frees it at the
    // end of the round.
    PATHOBJ* (*build)();
    Hook hook;
    FLONG options;
    int opcode, modeByte;
    uint32_t words;
    size_t figures;
  } cases[] = {
      {"closed square, winding fill", NewClosedSquare, kFill, FP_WINDINGMODE, 18, 0x0A, 15, 1},
      {"closed square, alternate fill", NewClosedSquare, kFill, FP_ALTERNATEMODE, 18, 0x09, 15, 1},
      {"one curve stroked", NewCurve, kStroke, 0, 17, 0x00, 10, 1},
      {"two open figures filled", NewTwoOpenFigures, kFill, FP_ALTERNATEMODE, 18, 0x11, 3 * 3 + 3 * 2 + 1, 2},
      {"two open figures stroked", NewTwoOpenFigures, kStroke, 0, 18, 0x10, 3 * 3 + 3 * 2 + 1, 2},
      {"square stroked and filled, winding", NewClosedSquare, kStrokeAndFill, FP_WINDINGMODE, 18, 0x0C, 15, 1},
      {"curve stroked and filled, alternate", NewCurve, kStrokeAndFill, FP_ALTERNATEMODE, 17, 0x03, 10, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new device for each case, so no drawing state or output of an earlier case reaches the
    // next one.
    PathDevice device;
    DdiObject<PATHOBJ> path(c.build());
    DdiObject<BRUSHOBJ> brush(WinplatDdiNewSolidBrush(0x102030, 0));
    DdiObject<LINEATTRS> line(NewCosmeticLine());
    device.WritePage([&](CommandBuffer*) {
      SURFOBJ* so = device.surface();
      BOOL ok = FALSE;
      if (c.hook == kStroke) ok = DrvStrokePath(so, path, nullptr, nullptr, brush, nullptr, line, kCopyPen);
      if (c.hook == kFill) ok = DrvFillPath(so, path, nullptr, brush, nullptr, kCopyPen, c.options);
      if (c.hook == kStrokeAndFill) {
        ok = DrvStrokeAndFillPath(so, path, nullptr, nullptr, brush, line, brush, nullptr, kCopyPen, c.options);
      }
      EXPECT_EQ(ok, TRUE);
    });
    const WsStream stream = device.Read();
    const std::vector<WsPath> paths = Paths(stream);
    // Must stop the test on a mismatch, since the checks below index paths[0].
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].opcode, c.opcode);
    // The reader hands out the mode and the flags separately; joined they compare with the table's
    // single byte.
    EXPECT_EQ(paths[0].mode | paths[0].flags, c.modeByte);
    EXPECT_EQ(paths[0].wordCount, c.words);
    EXPECT_EQ(paths[0].figures.size(), c.figures);
  }
}

// Two closed rectangles: a stroke sends each as its own command with the bounds of both, a fill
// sends one command.
TEST(PathHookTest, StrokedClosedFiguresGoOneCommandEach) {
  PathDevice device;
  DdiObject<PATHOBJ> path(NewTwoClosedRectangles());
  DdiObject<BRUSHOBJ> brush(WinplatDdiNewSolidBrush(0, 0));
  DdiObject<LINEATTRS> line(NewCosmeticLine());
  device.WritePage([&](CommandBuffer*) {
    // Stroke first, then fill: the checks below rely on this order, with commands 0 and 1 from the
    // stroke and 2 from the fill. A failed ASSERT in here leaves only the lambda, so the count of
    // paths is checked again outside.
    ASSERT_EQ(DrvStrokePath(device.surface(), path, nullptr, nullptr, brush, nullptr, line, kCopyPen), TRUE);
    ASSERT_EQ(DrvFillPath(device.surface(), path, nullptr, brush, nullptr, kCopyPen, FP_ALTERNATEMODE), TRUE);
  });
  const std::vector<WsPath> paths = Paths(device.Read());
  ASSERT_EQ(paths.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(paths[i].mode | paths[i].flags, 0x08);
    // Three lines of 3 words and one figure of 3 make 12. The extra word for several figures is
    // absent, as each command holds one.
    EXPECT_EQ(paths[i].wordCount, 3u * 3 + 3);
    ASSERT_EQ(paths[i].figures.size(), 1u);
    EXPECT_EQ(paths[i].bounds.left, 0);
    // Also for the first rectangle, which itself ends at 10. Bounds read back in whole pixels,
    // while the figure points below stay in 28.4, where pixel 20 is 320.
    EXPECT_EQ(paths[i].bounds.right, 40);
    EXPECT_EQ(paths[i].bounds.bottom, 30);
  }
  EXPECT_EQ(paths[0].figures[0].start.x, Px(0));
  EXPECT_EQ(paths[1].figures[0].start.x, Px(20));
  // The fill keeps both rectangles together: closed, more than one figure, alternate fill, 0x19 in
  // all.
  EXPECT_EQ(paths[2].mode | paths[2].flags, 0x08 | 0x10 | 1);
  EXPECT_EQ(paths[2].figures.size(), 2u);
}

// Figure by figure, the curve form stays once a figure had curves.
TEST(PathHookTest, PerFigureCommandsKeepTheCurveFormOnceUsed) {
  PathDevice device;
  // All three figures are closed, which makes the stroke go figure by figure. The curve sits in
  // the middle, so the test sees the opcode both before and after the change.
  DdiObject<PATHOBJ> path(WinplatDdiNewPath(0));
  AddRect(path, 0, 0, 4, 4);
  WinplatDdiPathMoveTo(path, Px(10), Px(10));
  const POINTFIX three[] = {{Px(11), Px(12)}, {Px(13), Px(12)}, {Px(14), Px(10)}};
  WinplatDdiPathBezierTo(path, three);
  WinplatDdiPathClose(path);
  AddRect(path, 20, 20, 24, 24);
  device.WritePage([&](CommandBuffer*) {
    // Calls the emitter without a hook, so no brush, line or clip state is written and every
    // drawing command on the page should be a path.
    ASSERT_NE(GrEmitPath(device.pdev(), path, kPathStroke), nullptr);
  });
  // The stream reader takes a curve command without curves for a slip; here it is meant, and
  // every segment still carries its own kind.
  const WsStream stream = device.Read();
  // Passes with no fault at all as well; what it rules out is a fault of another kind.
  for (const WsFault& f : stream.faults) EXPECT_NE(f.text.find("holds no curve"), std::string::npos) << f.text;
  std::vector<WsPath> paths;
  // Decoded here and not with Paths(), which wants a stream without faults. The pointers lead into
  // the stream's commands, so the stream must be a named variable that outlives the loop.
  for (const WsCommand* c : DrawingCommands(stream)) {
    WsPath p;
    ASSERT_EQ(WsDecodePath(*c, &p), 1);
    paths.push_back(p);
  }
  ASSERT_EQ(paths.size(), 3u);
  EXPECT_EQ(paths[0].opcode, 18);
  EXPECT_EQ(paths[1].opcode, 17);
  EXPECT_EQ(paths[1].wordCount, 7u + 3);
  EXPECT_EQ(paths[2].opcode, 17) << "a line figure after a curve figure keeps opcode 17";
}

// Paths over the limit: the engine takes geometric strokes and fills; a cosmetic stroke is still
// sent; a cosmetic stroke-and-fill becomes an engine fill and a sent stroke.
TEST(PathHookTest, LargePathsGoToTheEngine) {
  enum Hook { kStroke, kFill, kStrokeAndFill };
  // The engine column lists the expected fallback calls and pathModes the modes of the paths sent
  // to the stream. The cases of 5000 and 5001 curves pin the limit: 5000 is still sent, one more
  // goes to the engine. In the cosmetic stroke-and-fill both columns are filled, and the mode 0
  // shows that only the stroke was sent.
  const struct {
    const char* what;
    ULONG curves;
    Hook hook;
    bool geometric;
    std::vector<std::string> engine;
    std::vector<int> pathModes;
  } cases[] = {
      {"cosmetic stroke of 5001", 5001, kStroke, false, {}, {0}},
      {"geometric stroke of 5001", 5001, kStroke, true, {"EngStrokePath"}, {}},
      {"geometric stroke of 5000", 5000, kStroke, true, {}, {0}},
      {"fill of 5001", 5001, kFill, false, {"EngFillPath"}, {}},
      {"cosmetic stroke and fill of 5001", 5001, kStrokeAndFill, false, {"EngFillPath"}, {0}},
      {"geometric stroke and fill of 5001", 5001, kStrokeAndFill, true, {"EngStrokeAndFillPath"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PathDevice device;
    device.pdev()->pathLimitSwitch = 1;
    DdiObject<PATHOBJ> path(NewStaircase(c.curves));
    // The engine's own count decides which side of the limit a case falls on, so the staircase
    // must have exactly the curves the table names.
    ASSERT_EQ(path->cCurves, c.curves);
    DdiObject<BRUSHOBJ> brush(WinplatDdiNewSolidBrush(0, 0));
    DdiObject<LINEATTRS> line(c.geometric ? NewGeometricLine(1.0f) : NewCosmeticLine());
    device.WritePage([&](CommandBuffer*) {
      SURFOBJ* so = device.surface();
      BOOL ok = FALSE;
      if (c.hook == kStroke) ok = DrvStrokePath(so, path, nullptr, nullptr, brush, nullptr, line, kCopyPen);
      if (c.hook == kFill) ok = DrvFillPath(so, path, nullptr, brush, nullptr, kCopyPen, FP_WINDINGMODE);
      if (c.hook == kStrokeAndFill) {
        ok = DrvStrokeAndFillPath(so, path, nullptr, nullptr, brush, line, brush, nullptr, kCopyPen, 0);
      }
      EXPECT_EQ(ok, TRUE);
    });
    // PathDevice clears the call log at the end of its constructor, so its own bitmap setup does
    // not count. EngineCalls keeps only the name from each line.
    EXPECT_EQ(EngineCalls(), c.engine);
    std::vector<int> modes;
    // The stream is a temporary that may be gone before the first round; the loop walks the
    // decoded copies, which live until it ends.
    for (const WsPath& p : Paths(device.Read())) modes.push_back(p.mode);
    EXPECT_EQ(modes, c.pathModes);
  }
}

// The checks every path hook makes first.
TEST(PathHookTest, DeviceSuppressedDrawingAndAbortedJob) {
  // Each case breaks one condition and leaves the others in order. The three answers differ on
  // purpose: DDI_ERROR for a bad device, TRUE for suppressed drawing, which counts as done, and
  // FALSE for an aborted job.
  const struct {
    const char* what;
    bool badDevice;
    DWORD suppressed;
    DWORD flags;
    BOOL answer;
  } cases[] = {
      {"overwritten device", true, 0, 0, BOOL(DDI_ERROR)},
      {"drawing suppressed", false, 1, 0, TRUE},
      {"job aborted", false, 0, kPdevJobAborted, FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PathDevice device;
    DdiObject<PATHOBJ> path(NewClosedSquare());
    DdiObject<BRUSHOBJ> brush(WinplatDdiNewSolidBrush(0, 0));
    DdiObject<LINEATTRS> line(NewCosmeticLine());
    device.pdev()->drawingSuppressed = c.suppressed;
    device.pdev()->stateFlags = c.flags;
    // Last of the changes, just before the hooks run, because the hooks are to see a device whose
    // signature no longer matches.
    if (c.badDevice) device.pdev()->signature = 0;
    SURFOBJ* so = device.surface();
    // EXPECT and not ASSERT from here on, so a wrong answer still reaches the line that restores
    // the signature.
    EXPECT_EQ(DrvStrokePath(so, path, nullptr, nullptr, brush, nullptr, line, kCopyPen), c.answer);
    EXPECT_EQ(DrvFillPath(so, path, nullptr, brush, nullptr, kCopyPen, 0), c.answer);
    EXPECT_EQ(DrvStrokeAndFillPath(so, path, nullptr, nullptr, brush, line, brush, nullptr, kCopyPen, 0), c.answer);
    EXPECT_EQ(device.buffer()->pendingBytes, 0u) << "nothing written";
    // Put back before the device goes out of scope, so its teardown meets the signature it was set
    // up with.
    device.pdev()->signature = kPdevSignature;
  }
}

// A stroke with a pattern brush cannot be sent; a stroke-and-fill whose fill brush cannot be
// realized answers DDI_ERROR and strokes nothing.
TEST(PathHookTest, PatternBrushes) {
  PathDevice device;
  DdiObject<PATHOBJ> path(NewClosedSquare());
  DdiObject<BRUSHOBJ> hatch(WinplatDdiNewHatchBrush(device.surface(), HS_CROSS, nullptr, 0));
  DdiObject<BRUSHOBJ> solid(WinplatDdiNewSolidBrush(0, 0));
  DdiObject<LINEATTRS> line(NewCosmeticLine());
  SURFOBJ* so = device.surface();
  // FALSE here, but DDI_ERROR for the stroke-and-fill below; the two refusals are not
  // interchangeable.
  EXPECT_EQ(DrvStrokePath(so, path, nullptr, nullptr, hatch, nullptr, line, kCopyPen), FALSE);
  EXPECT_EQ(device.buffer()->pendingBytes, 0u) << "a pattern stroke writes nothing";
  // Cleared first, so the error read afterwards must come from the stroke-and-fill and not from an
  // earlier call.
  SetLastError(ERROR_SUCCESS);
  // The solid brush strokes and the hatch fills. The stroke alone could be sent, so the empty
  // buffer below shows that the failed fill ended the hook before it.
  EXPECT_EQ(DrvStrokeAndFillPath(so, path, nullptr, nullptr, solid, line, hatch, nullptr, kCopyPen, 0),
            BOOL(DDI_ERROR));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_EQ(device.buffer()->pendingBytes, 0u) << "no stroke after the failed fill";
}

// A stroke-and-fill sends one colour command with the stroke colour and one path.
TEST(PathHookTest, StrokeAndFillSendsBothColours) {
  PathDevice device;
  DdiObject<PATHOBJ> path(NewClosedSquare());
  DdiObject<BRUSHOBJ> fill(WinplatDdiNewSolidBrush(0x0000FF, 0));
  // Only the stroke brush carries BR_HOST_ICM. If the hook took the flag from this brush, the
  // colour flags checked below would differ.
  DdiObject<BRUSHOBJ> stroke(WinplatDdiNewSolidBrush(0xFF0000, BR_HOST_ICM));
  DdiObject<LINEATTRS> line(NewCosmeticLine());
  device.WritePage([&](CommandBuffer*) {
    ASSERT_EQ(DrvStrokeAndFillPath(device.surface(), path, nullptr, nullptr, stroke, line, fill, nullptr, kCopyPen,
                                   FP_WINDINGMODE),
              TRUE);
  });
  const WsStream stream = device.Read();
  // Nothing was drawn on this device before, so the state goes out ahead of the path. The order is
  // part of the check, and the line path, 18, must come last.
  EXPECT_EQ(Opcodes(PageCommands(stream)), (Ops{51, 52, 53, 54, 64, 50, 49, 48, 18}));
  WsColor c;
  // The opcode list above holds one colour command; without any, c would keep its initial values
  // and the checks below would fail.
  for (const WsCommand* cmd : PageCommands(stream)) {
    if (cmd->opcode == kOpColors) {
      ASSERT_EQ(WsDecodeColor(*cmd, &c), 1);
    }
  }
  EXPECT_EQ(c.flags, 0x19) << "opaque with a stroke colour; the ICM flag comes from the fill brush";
  EXPECT_EQ(c.foreground, 0x0000FFu);
  EXPECT_EQ(c.background, 0xFFFFFFu);
  EXPECT_EQ(c.stroke, 0xFF0000u);
}

// A clip that cannot be written fails the hook, and no path is drawn unclipped after it.
TEST(PathHookTest, AClipThatCannotBeSentFailsTheHook) {
  PathDevice device;
  DdiObject<PATHOBJ> path(NewClosedSquare());
  DdiObject<BRUSHOBJ> brush(WinplatDdiNewSolidBrush(0, 0));
  DdiObject<LINEATTRS> line(NewCosmeticLine());
  const RECTL r{0, 0, 5, 5};
  DdiObject<CLIPOBJ> clip(WinplatDdiNewClip(DC_RECT, &r, 1, 9));
  SURFOBJ* so = device.surface();
  // Job and page are opened by hand because the output is made to fail in mid-page; the stream is
  // not read back afterwards.
  device.StartJob();
  device.StartPage();
  // Has to run before the flush is armed. Otherwise the line and colour state would be the first
  // to ask for room, and the failure would not be the clip's.
  ASSERT_EQ(DrvStrokePath(so, path, nullptr, nullptr, brush, nullptr, line, kCopyPen), TRUE);  // state sent
  CommandBuffer* b = device.buffer();
  // Leaves 4 bytes in the current block and an output that refuses, so the clip is the first
  // command that finds no room.
  ArmFailingFlush(device);
  EXPECT_EQ(DrvStrokePath(so, path, clip, nullptr, brush, nullptr, line, kCopyPen), FALSE);
  // The refused flush leaves nothing pending, so any bytes counted here would belong to a command
  // written after it.
  EXPECT_EQ(b->pendingBytes, 0u) << "no path reserved after the failed clip";
  EXPECT_EQ(device.pdev()->clipCache->kind, 0u) << "the failed clip is not remembered";
}

// A path of many figures of a start point only, which GDI leaves out of its curve count: written
// whole, never past its reservation.
TEST(PathWriterFaultTest, FiguresOutsideTheCurveCountAreWrittenWhole) {
  // By the 40 * curves + 40 bytes of PathWriterTest, a count of 4 would reserve 200 bytes, yet the
  // 60 lone start points alone need 60 * 12 = 720. A count of 0 leaves even the rectangle out.
  const struct {
    BYTE mode;
    ULONG curves;  // as GDI counts them
  } cases[] = {{kPathFillAlternate, 4}, {kPathStroke, 4}, {kPathFillAlternate, 0}, {kPathStroke, 0}};
  for (const auto& c : cases) {
    const BYTE mode = c.mode;
    SCOPED_TRACE(std::to_string(mode) + " " + std::to_string(c.curves));
    PathDevice device;
    DdiObject<PATHOBJ> path(WinplatDdiNewPath(0));
    // Every move opens a new figure, and none of these gets a segment.
    for (LONG i = 0; i < 60; ++i) WinplatDdiPathMoveTo(path, Px(i), Px(i));
    AddRect(path, 0, 0, 3, 3);  // closed: the stroke goes figure by figure
    // Set after the last figure is added, so that building the path cannot change the count again.
    path->cCurves = c.curves;   // at most the rectangle's segments
    device.WritePage([&](CommandBuffer*) { ASSERT_NE(GrEmitPath(device.pdev(), path, mode), nullptr); });
    size_t figures = 0;
    // Summed over the commands, because the stroke spreads the figures over many commands while
    // the fill keeps them in one. Both must reach 60 + 1.
    for (const WsPath& p : Paths(device.Read())) figures += p.figures.size();
    EXPECT_EQ(figures, 61u);
  }
}

TEST(PathWriterFaultTest, GlyphOutlineStaysInItsBuffer) {
  StreamDevice device;
  DdiObject<PATHOBJ> path(WinplatDdiNewPath(0));
  for (LONG i = 0; i < 10; ++i) WinplatDdiPathMoveTo(path, Px(i), 0);
  AddRect(path, 0, 0, 3, 3);
  const DWORD need = GrMeasureGlyphOutline(path);
  // A word count of 4 bytes, 12 for each lone start point (4 for the figure, 8 for the point) and
  // 48 for the rectangle: 4 + 120 + 48 = 172.
  ASSERT_EQ(need, 4u + 10 * 12 + (4 + 8 + 3 * 12));
  // The 8 bytes past the needed size are a guard; a write beyond the given room would change the
  // 0xEE there.
  std::vector<BYTE> buffer(need + 8, 0xEE);
  BOOL closed = FALSE;
  // One word short, 168 of 172 bytes: the builder must answer 0 and leave everything from byte 168
  // on untouched.
  EXPECT_EQ(GrBuildGlyphOutline(device.pdev(), path, &closed, buffer.data(), need - 4, 0, 0), 0u);
  for (size_t i = need - 4; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0xEE) << "byte " << i;
  EXPECT_EQ(GrBuildGlyphOutline(device.pdev(), path, &closed, buffer.data(), need, Px(1), Px(2)), need);
  EXPECT_TRUE(closed);
  std::vector<WsFigure> figures;
  std::string error;
  uint32_t at = 0;
  // The figures begin after the 4 bytes of the word count, so the parser gets the rest only.
  ASSERT_EQ(WsParseFigures(std::span<const uint8_t>(buffer.data() + 4, need - 4), 4, &figures, &error, &at), 1)
      << error;
  ASSERT_EQ(figures.size(), 11u);
  EXPECT_EQ(figures[3].start.x, Px(3) + Px(1)) << "points shifted by the offset";
  EXPECT_EQ(figures[3].start.y, Px(2));
  // 9 + 33 + 1 = 43 words, which is the 172 bytes measured above. It fits in the low byte, so
  // checking the first byte is enough.
  EXPECT_EQ(buffer[0], 3 * 3 + 3 * 11 + 1) << "word count";
}

// Line attributes: widths, caps, joins, miter limits and dash patterns.
TEST(LineAttributesTest, Conversion) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // FLOAT_LONG is a union: cosmetic styles are set through the integer member, geometric ones
  // through the float.
  const FLOAT_LONG cosmetic31[] = {{.l = 3}, {.l = 1}};
  const FLOAT_LONG cosmetic11[] = {{.l = 1}, {.l = 1}};
  const FLOAT_LONG geometric21[] = {{.e = 2.0f}, {.e = 1.0f}};
  const FLOAT_LONG gapFirst[] = {{.l = 1}, {.l = 3}, {.l = 1}};
  const XFORML turned{0.0f, 1.0f, -1.0f, 0.0f, 0.0f, 0.0f};
  const XFORML doubled{2.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f};
  const XFORML stretched{2.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
  // Patterns are 32 bits, dashes set. Cosmetic {3, 1} takes 8 bits a unit, 24 set and 8 clear, and
  // the start gap case expects the same bits. Cosmetic {1, 1} is 13 set and 19 clear, not an even
  // split. Geometric {2, 1} is 111 00 and then nine times 110: 5 + 27 = 32. Miter limits are in
  // 1/256: 10 gives 2560, values are held between 1 and 32767, and NaN becomes 10. A cosmetic line
  // gets 2560 even when asked for 0.5.
  const struct {
    const char* what;
    FLONG fl;
    float width;  // geometric lines
    float miter;
    const FLOAT_LONG* style;
    ULONG count;
    const XFORML* xform;
    int ok;
    WORD wantWidth;
    DWORD miterLimit, pattern;
    WORD unit, phase;
  } cases[] = {
      {"cosmetic solid", 0, 0, 0.5f, nullptr, 0, nullptr, 1, 1, 2560, 0xFFFFFFFF, 1, 0},
      {"cosmetic {3, 1}", LA_STYLED, 0, 10.0f, cosmetic31, 2, nullptr, 1, 1, 2560, 0xFFFFFF00, 1, 0},
      {"cosmetic {1, 1}", LA_STYLED, 0, 10.0f, cosmetic11, 2, nullptr, 1, 1, 2560, 0xFFF80000, 1, 0},
      {"start gap", LA_STYLED | LA_STARTGAP, 0, 10.0f, gapFirst, 3, nullptr, 1, 1, 2560, 0xFFFFFF00, 1, 0},
      // {2, 1} repeated ten times; the two bits left over lengthen the first two entries.
      {"geometric {2, 1}", LA_GEOMETRIC, 1.0f, 10.0f, geometric21, 2, nullptr, 1, 1, 2560, 0xE6DB6DB6, 1, 0},
      {"geometric width 3 with a style", LA_GEOMETRIC, 3.0f, 10.0f, geometric21, 2, nullptr, 0, 3, 0, 0, 0, 0},
      {"geometric under a quarter turn", LA_GEOMETRIC, 1.0f, 10.0f, nullptr, 0, &turned, 0, 0, 0, 0, 0, 0},
      {"geometric width 3 doubled", LA_GEOMETRIC, 3.0f, 10.0f, nullptr, 0, &doubled, 1, 6, 2560, 0xFFFFFFFF, 1, 0},
      {"unequal scale", LA_GEOMETRIC, 3.0f, 10.0f, nullptr, 0, &stretched, 0, 0, 0, 0, 0, 0},
      {"miter 0.5", LA_GEOMETRIC, 1.0f, 0.5f, nullptr, 0, nullptr, 1, 1, 256, 0xFFFFFFFF, 1, 0},
      {"miter 100000", LA_GEOMETRIC, 1.0f, 100000.0f, nullptr, 0, nullptr, 1, 1, 32767 * 256, 0xFFFFFFFF, 1, 0},
      {"NaN miter", LA_GEOMETRIC, 1.0f, nan, nullptr, 0, nullptr, 1, 1, 2560, 0xFFFFFFFF, 1, 0},
      {"NaN width", LA_GEOMETRIC, nan, 10.0f, nullptr, 0, nullptr, 1, 1, 2560, 0xFFFFFFFF, 1, 0},
      {"huge width", LA_GEOMETRIC, 1e30f, 10.0f, nullptr, 0, nullptr, 1, 0xFFFF, 2560, 0xFFFFFFFF, 1, 0},
      {"huge width doubled", LA_GEOMETRIC, 3e9f, 10.0f, nullptr, 0, &doubled, 1, 0xFFFF, 2560, 0xFFFFFFFF, 1, 0},
      {"integer width in the float field", LA_GEOMETRIC, 0.0f, 10.0f, nullptr, 0, nullptr, 1, 5, 2560, 0xFFFFFFFF, 1, 0},
      {"below one", LA_GEOMETRIC, 0.25f, 10.0f, nullptr, 0, nullptr, 1, 1, 2560, 0xFFFFFFFF, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StreamDevice device;
    FLOAT_LONG width{};
    if ((c.fl & LA_GEOMETRIC) != 0) width.e = c.width;
    // Overwrites the union for cosmetic lines, which get the integer 1, and for the geometric row
    // of width 0, which gets the integer 5. Read as a float that 5 is a tiny fraction, yet the
    // expected width is 5.
    if ((c.fl & LA_GEOMETRIC) == 0 || c.width == 0.0f) width.l = (c.fl & LA_GEOMETRIC) != 0 ? 5 : 1;
    // Cosmetic lines are given the miter join and square cap as well, so the round result checked
    // at the end cannot be a copy of the input.
    DdiObject<LINEATTRS> attrs(WinplatDdiNewLineAttrs(c.fl, JOIN_MITER, ENDCAP_SQUARE, width, c.miter, c.style,
                                                      c.count, FLOAT_LONG{}));
    DdiObject<XFORMOBJ> xform(c.xform != nullptr ? WinplatDdiNewXform(c.xform) : nullptr);
    LineAttributeRecord r{};
    BOOL geometric = FALSE;
    ASSERT_EQ(GrConvertLineAttributes(device.pdev(), attrs, 0x123456, xform.get(), &r, &geometric), c.ok);
    // Checked before refused rows are skipped: the kind of line must be reported even when the
    // conversion answers 0.
    EXPECT_EQ(geometric != FALSE, (c.fl & LA_GEOMETRIC) != 0);
    // The wanted values in a refused row, such as the width 3 of the styled line, are not
    // compared.
    if (!c.ok) continue;
    EXPECT_EQ(r.width, c.wantWidth);
    EXPECT_EQ(r.miterLimit, c.miterLimit);
    EXPECT_EQ(r.stylePattern, c.pattern) << std::hex << r.stylePattern;
    EXPECT_EQ(r.styleUnit, c.unit);
    EXPECT_EQ(r.stylePhase, c.phase);
    EXPECT_EQ(r.color, 0x123456u);
    if ((c.fl & LA_GEOMETRIC) != 0) {
      EXPECT_EQ(r.join, 2);
      // ENDCAP_SQUARE is 1 in winddi.h, so the 2 expected here is a translated value and not a
      // copy. The miter join is 2 on both sides.
      EXPECT_EQ(r.cap, 2);
    } else {
      EXPECT_EQ(r.join, 0) << "a cosmetic line is round";
      EXPECT_EQ(r.cap, 0);
    }
  }
}

TEST(LineAttributesTest, TransformScale) {
  // Scales are in 1/256, so 2 gives 512. Without rotation the two factors must agree in eighths: 2
  // and 2.05 are both 16 eighths and give the mean, 2.025 * 256 = 518 rounded down, but 2.2 is
  // past 17 eighths and answers 0. A scale too large for a LONG stops at INT32_MAX.
  const struct {
    XFORML m;
    LONG scale;
  } cases[] = {
      {{1, 0, 0, 1, 0, 0}, -1},          // identity
      {{2, 0, 0, 2, 0, 0}, 512},         // pure scale
      {{2, 0, 0, 2.2f, 0, 0}, 0},        // unequal at 1/8
      {{2, 0, 0, 2.05f, 0, 0}, 518},     // equal at 1/8: the mean
      {{-1.5f, 0, 0, 1.5f, 0, 0}, 0},    // a mirror differs in sign
      {{0.5f, 0.5f, -0.5f, 0.5f, 0, 0}, 128},  // rotated: the mean, no equality test
      {{1e30f, 0, 0, 1e30f, 0, 0}, INT32_MAX},
  };
  for (const auto& c : cases) {
    DdiObject<XFORMOBJ> x(WinplatDdiNewXform(&c.m));
    EXPECT_EQ(GrGetTransformScale(x), c.scale) << c.m.eM11 << " " << c.m.eM22;
  }
  // No transform answers the same -1 as the identity, so a caller need not tell the two apart.
  EXPECT_EQ(GrGetTransformScale(nullptr), -1);
}

}  // namespace
