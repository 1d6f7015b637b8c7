// Drawing state sent only when it changes: raster operation, fill mode, brush, colours and the
// clip, read back from the stream; the span-list fill of a clip region and the path size limit.
#include <cstring>
#include <memory>

#include "path_test_support.h"

namespace {

constexpr MIX kCopyPen = 0x0D0D;
constexpr ULONG kBlack = 0x000000;
constexpr ULONG kBlue = 0x0000FF;  // device palette order: blue in the lowest byte

// A realized 32-pixel one-bit pattern brush, its pattern bytes behind the header.
struct PatternBrush {
  PatternBrush() : bytes(new BYTE[sizeof(RealizedBrush) + 128]()) {
    auto* b = brush();
    b->kind = 2;
    b->bitsPerPixel = 1;
    b->patternSize = 32;
    b->foreground = 0x000000;
    b->background = 0xFFFFFF;
    std::memset(bytes.get() + sizeof(RealizedBrush), 0xAA, 128);
  }
  RealizedBrush* brush() { return reinterpret_cast<RealizedBrush*>(bytes.get()); }
  std::unique_ptr<BYTE[]> bytes;
};

// The mixed test page: each call sends only the state that differs from the call before it.
TEST(GraphicsStateTest, MixedStrokesAndFillsSendEachStateOnlyWhenItChanges) {
  PathDevice device;
  DdiObject<PATHOBJ> path(NewPolyline({{1, 1}, {20, 1}, {20, 9}}));
  DdiObject<BRUSHOBJ> black(WinplatDdiNewSolidBrush(kBlack, 0));
  DdiObject<BRUSHOBJ> blue(WinplatDdiNewSolidBrush(kBlue, 0));
  DdiObject<LINEATTRS> thin(NewCosmeticLine());
  DdiObject<LINEATTRS> wide(NewGeometricLine(3.0f));
  SURFOBJ* so = device.surface();
  PATHOBJ* ppo = path;
  auto stroke = [&](BRUSHOBJ* brush, LINEATTRS* line, MIX mix) -> std::function<void(Pdev*)> {
    return [=](Pdev*) { ASSERT_EQ(DrvStrokePath(so, ppo, nullptr, nullptr, brush, nullptr, line, mix), TRUE); };
  };
  auto fill = [&](BRUSHOBJ* brush, FLONG options) -> std::function<void(Pdev*)> {
    return [=](Pdev*) { ASSERT_EQ(DrvFillPath(so, ppo, nullptr, brush, nullptr, kCopyPen, options), TRUE); };
  };
  const std::vector<Ops> got = OpcodesPerStep(
      device, {stroke(black, thin, kCopyPen), stroke(black, thin, kCopyPen), fill(blue, FP_ALTERNATEMODE),
               fill(blue, FP_WINDINGMODE), stroke(black, wide, kCopyPen), stroke(black, wide, 0x0B06)});
  const std::vector<Ops> want = {
      {51, 52, 53, 54, 64, 50, 49, 48, 18},  // nothing sent yet: everything
      {18},                                   // the same stroke again: the path alone
      {48, 18},                               // a fill: new colours and drawing kind only
      {18},                                   // another fill rule changes only the path's mode
      {51, 53, 54, 48, 18},                   // width, cap, join and miter; a stroke's colours
      {50, 49, 48, 18},                       // background mix R2_NOP: transparent, new operation
  };
  EXPECT_EQ(got, want);
}

// The brush command: a solid brush once, a pattern at every use, a solid brush after a pattern
// once more (switching the pattern off); a new origin alone writes nothing.
TEST(GraphicsStateTest, BrushCommandsFollowTheKindOfBrush) {
  PathDevice device;
  PatternBrush pattern;
  RealizedBrush solid{};
  RealizedBrush movedSolid{};
  movedSolid.originX = 7;
  const struct {
    RealizedBrush* brush;
    bool written;
    uint8_t flags;
  } steps[] = {
      {&solid, true, 0x00}, {&solid, false, 0},   {pattern.brush(), true, 0x80}, {pattern.brush(), true, 0x80},
      {&solid, true, 0x00}, {&movedSolid, false, 0}, {&solid, false, 0},
  };
  std::vector<std::function<void(Pdev*)>> calls;
  for (const auto& s : steps) calls.push_back([&s](Pdev* p) { ASSERT_EQ(GrSetBrush(p, s.brush), 1u); });
  const std::vector<Ops> got = OpcodesPerStep(device, calls);
  const WsStream stream = device.Read();
  const std::vector<const WsCommand*> commands = DrawingCommands(stream);
  size_t next = 0;
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(got[i], steps[i].written ? Ops{64} : Ops{});
    if (!steps[i].written) continue;
    WsPattern decoded;
    ASSERT_EQ(WsDecodePattern(*commands[next++], &decoded), 1);
    EXPECT_EQ(decoded.flags, steps[i].flags);
    EXPECT_EQ(decoded.dataLength, steps[i].flags != 0 ? 128 : 0);
  }
  EXPECT_EQ(GrSetBrush(device.pdev(), nullptr), 0u) << "no brush record, no brush";
}

TEST(GraphicsStateTest, FillModeComesFromTheBackgroundMix) {
  const struct {
    MIX mix;
    WORD mode;
    WORD foreMix;
  } cases[] = {{0x0B0D, 1, 13}, {0x0D0D, 2, 13}, {0x0A06, 2, 6}, {0x0C0B, 2, 11}, {0x0B01, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mix);
    ColorRecord r{};
    GrInitColorRecord(nullptr, c.mix, &r, TRUE);
    EXPECT_EQ(r.fillMode, c.mode);
    EXPECT_EQ(r.mix, c.foreMix);
    EXPECT_EQ(r.strokePresent, 1);
  }
}

// The colour command against the colours last sent: which changes write it and what it carries.
TEST(GraphicsStateTest, ColoursAreSentOnChangeOnly) {
  const struct {
    const char* what;
    ColorRecord record;  // mix, fill mode, background, foreground, stroke, stroke flag, kind, ICM
    bool written;
    bool hasBackground, hasStroke;
    uint8_t flags;
  } steps[] = {
      {"first colours", {13, 2, 0xFFFFFF, 0x112233, 0, 0, 1, 0}, true, true, false, 0x09},
      {"host ICM alone", {13, 2, 0xFFFFFF, 0x112233, 0, 0, 1, 1}, false, false, false, 0},
      {"transparent", {13, 1, 0xFFFFFF, 0x112233, 0, 0, 1, 0}, true, false, false, 0x01},
      {"background alone, transparent", {13, 1, 0x000000, 0x112233, 0, 0, 1, 0}, true, false, false, 0x01},
      {"same again", {13, 1, 0x000000, 0x112233, 0, 0, 1, 0}, false, false, false, 0},
      {"drawing kind", {13, 1, 0x000000, 0x112233, 0, 0, 2, 1}, true, false, false, 0xC1},
      {"stroke colour", {13, 2, 0x000000, 0x112233, 0x0A0B0C, 1, 3, 0}, true, true, true, 0x19},
      {"stroke changes", {13, 2, 0x000000, 0x112233, 0x0D0E0F, 1, 3, 0}, true, true, true, 0x19},
      {"stroke same", {13, 2, 0x000000, 0x112233, 0x0D0E0F, 1, 3, 0}, false, false, false, 0},
  };
  PathDevice device;
  std::vector<std::function<void(Pdev*)>> calls;
  for (const auto& s : steps) calls.push_back([&s](Pdev* p) { ASSERT_EQ(GrSetColors(p, &s.record), 1u); });
  const std::vector<Ops> got = OpcodesPerStep(device, calls);
  const WsStream stream = device.Read();
  const std::vector<const WsCommand*> commands = DrawingCommands(stream);
  size_t next = 0;
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].what);
    ASSERT_EQ(got[i], steps[i].written ? Ops{48} : Ops{});
    if (!steps[i].written) continue;
    WsColor c;
    ASSERT_EQ(WsDecodeColor(*commands[next++], &c), 1);
    EXPECT_EQ(c.flags, steps[i].flags);
    EXPECT_EQ(c.hasBackground, steps[i].hasBackground);
    EXPECT_EQ(c.hasStroke, steps[i].hasStroke);
    // Records reach the setter in stream order (red lowest), which the reader shows as 0xRRGGBB.
    EXPECT_EQ(c.foreground, 0x332211u);
  }
}

// A colour from GDI (blue lowest) reaches the printer as red, green, blue.
TEST(GraphicsStateTest, GdiColoursAreSentRedGreenBlue) {
  PathDevice device;
  DdiObject<PATHOBJ> path(NewPolyline({{1, 1}, {9, 1}, {9, 9}}));
  DdiObject<BRUSHOBJ> brush(WinplatDdiNewSolidBrush(0x112233, 0));
  device.WritePage([&](CommandBuffer*) {
    ASSERT_EQ(DrvFillPath(device.surface(), path, nullptr, brush, nullptr, kCopyPen, FP_ALTERNATEMODE), TRUE);
  });
  const WsStream stream = device.Read();
  WsColor c;
  for (const WsCommand* cmd : PageCommands(stream)) {
    if (cmd->opcode == kOpColors) {
      ASSERT_EQ(WsDecodeColor(*cmd, &c), 1);
    }
  }
  EXPECT_EQ(c.foreground, 0x112233u) << "bytes 11 22 33 for GDI's 0x112233 (blue lowest)";
  EXPECT_EQ(GrSwapColorBytes(0xAA112233), 0xAA332211u) << "the fourth byte stays";
  ColorRecord r{13, 2, 0xFFFFFF, 0x0000FF, 0, 0, 1, 0};
  GrSwapRecordColors(&r);
  EXPECT_EQ(r.foreground, 0xFF0000u);
  EXPECT_EQ(r.stroke, 0u) << "a stroke colour of 0 stays 0";
}

// The raster operation: once per value; a copy after a pattern copy is sent again, since the
// printer received the pattern copy as a copy but the cache keeps what was asked.
TEST(GraphicsStateTest, RasterOperationOnChangeAndPatternCopyAsCopy) {
  PathDevice device;
  const BYTE asked[] = {0xCC, 0xCC, 0xF0, 0xCC, 0x88};
  std::vector<std::function<void(Pdev*)>> calls;
  for (BYTE rop : asked) calls.push_back([rop](Pdev* p) { ASSERT_EQ(GrSetRop(p, rop), 1u); });
  calls.push_back([](Pdev* p) {
    GrInvalidateGraphicsState(p);  // a page start
    ASSERT_EQ(GrSetRop(p, 0x88), 1u);
    ASSERT_EQ(GrSetFillMode(p, 2), 1u);
    ASSERT_EQ(GrSetFillMode(p, 2), 1u);
  });
  EXPECT_EQ(OpcodesPerStep(device, calls),
            (std::vector<Ops>{{49}, {}, {49}, {49}, {49}, {49, 50}}));
  const WsStream stream = device.Read();
  std::vector<int> sent;
  for (const WsCommand* c : DrawingCommands(stream)) {
    if (c->opcode == kOpRop) sent.push_back(c->bytes[1]);
  }
  EXPECT_EQ(sent, (std::vector<int>{0xCC, 0xCC, 0xCC, 0x88, 0x88}));
}

// A state command that could not be written is not remembered: the next call writes it.
TEST(GraphicsStateTest, AFailedStateWriteIsRetried) {
  const ColorRecord colors{13, 2, 0xFFFFFF, 0x112233, 0, 0, 1, 0};
  PatternBrush pattern;
  const struct {
    const char* what;
    std::function<DWORD(Pdev*)> set;
  } cases[] = {
      {"raster operation", [](Pdev* p) { return GrSetRop(p, 0x88); }},
      {"fill mode", [](Pdev* p) { return GrSetFillMode(p, 1); }},
      {"colours", [&](Pdev* p) { return GrSetColors(p, &colors); }},
      {"brush", [&](Pdev* p) { return GrSetBrush(p, pattern.brush()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PathDevice device;
    ArmFailingFlush(device);
    EXPECT_EQ(c.set(device.pdev()), 0u);
    device.sink.answerFalse = false;
    device.pdev()->stateFlags = 0;
    EXPECT_EQ(device.buffer()->pendingBytes, 0u);
    EXPECT_EQ(c.set(device.pdev()), 1u);
    EXPECT_GT(device.buffer()->pendingBytes, 0u) << "written on the second call";
  }
}

// The clip: rectangles compared by value, complex regions by identity (0 never matches), a
// trivial clip resets only a clip in force, and a page start forgets what was sent but not
// that a clip is in force.
TEST(ClipTest, ClipsAreSentWhenTheyChange) {
  const RECTL a{10, 10, 50, 40}, b{0, 0, 20, 20};
  const RECTL region[] = {{0, 0, 10, 10}, {20, 20, 30, 30}};
  DdiObject<CLIPOBJ> trivial(WinplatDdiNewClip(DC_TRIVIAL, nullptr, 0, 0));
  DdiObject<CLIPOBJ> rectA1(WinplatDdiNewClip(DC_RECT, &a, 1, 1));
  DdiObject<CLIPOBJ> rectA2(WinplatDdiNewClip(DC_RECT, &a, 1, 2));
  DdiObject<CLIPOBJ> rectB(WinplatDdiNewClip(DC_RECT, &b, 1, 1));
  DdiObject<CLIPOBJ> complex7(WinplatDdiNewClip(DC_COMPLEX, region, 2, 7));
  DdiObject<CLIPOBJ> complex0(WinplatDdiNewClip(DC_COMPLEX, region, 2, 0));
  CLIPOBJ odd = *rectA1.get();
  odd.iDComplexity = 2;  // a complexity the device does not know
  const struct {
    const char* what;
    CLIPOBJ* clip;
    bool pageStart;
    Ops written;
    int answer;  // 0 no clip in force, 1 a token
  } steps[] = {
      {"trivial, nothing in force", trivial, false, {}, 0},
      {"no clip object", nullptr, false, {}, 0},
      {"rectangle", rectA1, false, {16}, 1},
      {"same rectangle, new identity", rectA2, false, {}, 1},
      {"other rectangle", rectB, false, {16}, 1},
      {"complex region", complex7, false, {18}, 1},
      {"same region", complex7, false, {}, 1},
      {"region of identity 0", complex0, false, {18}, 1},
      {"identity 0 again", complex0, false, {18}, 1},
      {"trivial lifts the clip", trivial, false, {55}, 0},
      {"trivial again", trivial, false, {}, 0},
      {"rectangle", rectA1, false, {16}, 1},
      {"the same after a page start", rectA1, true, {16}, 1},
      {"trivial after a page start", trivial, true, {55}, 0},
      {"unknown complexity", &odd, false, {55}, 0},
      {"unknown complexity again", &odd, false, {55}, 0},
  };
  PathDevice device;
  const ULONG liveBefore = WinplatDdiLiveObjects();
  std::vector<std::function<void(Pdev*)>> calls;
  for (const auto& s : steps) {
    calls.push_back([&s](Pdev* p) {
      if (s.pageStart) GrInvalidateClipCache(p->clipCache);
      const LONG_PTR answer = GrSetClip(p, s.clip);
      EXPECT_EQ(answer != 0, s.answer != 0) << s.what;
      EXPECT_NE(answer, -1) << s.what;
    });
  }
  const std::vector<Ops> got = OpcodesPerStep(device, calls);
  for (size_t i = 0; i < std::size(steps); ++i) EXPECT_EQ(got[i], steps[i].written) << steps[i].what;
  // The region goes as a clip path of its two rectangles; the rectangle as a clip rectangle.
  const WsStream stream = device.Read();
  for (const WsCommand* c : DrawingCommands(stream)) {
    if (c->opcode == kOpLinePath) {
      WsPath p;
      ASSERT_EQ(WsDecodePath(*c, &p), 1);
      EXPECT_EQ(p.mode, kPathClip);
      EXPECT_EQ(p.figures.size(), 2u);
    } else if (c->opcode == kOpRectangle) {
      WsRectangle r;
      ASSERT_EQ(WsDecodeRectangle(*c, &r), 1);
      EXPECT_EQ(r.kind, kRectClip);
      EXPECT_FALSE(r.hasSecond);
    }
  }
  EXPECT_EQ(WinplatDdiLiveObjects(), liveBefore) << "clip paths are released";
}

// Spans of a clip region: 16-bit up to 32767, 32-bit beyond; 2,000 spans a record, flagged first,
// continued and last.
TEST(ClipTest, SpanListsOfAClipRegion) {
  const struct {
    const char* what;
    RECTL rect;        // one region rectangle
    RECTL target;
    std::vector<int> flags;
    size_t spans;
  } cases[] = {
      {"2000 spans", {0, 0, 5, 2000}, {0, 0, 100, 2000}, {0x0A}, 2000},
      {"2001 spans", {0, 0, 5, 2001}, {0, 0, 100, 2001}, {0x02, 0x0C}, 2001},
      {"4001 spans", {0, 0, 5, 4001}, {0, 0, 100, 4001}, {0x02, 0x04, 0x0C}, 4001},
      {"right edge 32767", {0, 0, 5, 3}, {0, 0, 32767, 3}, {0x0A}, 3},
      {"right edge 32768", {0, 0, 5, 3}, {0, 0, 32768, 3}, {0x1A}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PathDevice device;
    DdiObject<CLIPOBJ> clip(WinplatDdiNewClip(DC_COMPLEX, &c.rect, 1, 3));
    device.WritePage([&](CommandBuffer* b) { ASSERT_NE(GrFillClipSpans(b, clip, &c.target), nullptr); });
    const WsStream stream = device.Read();
    std::vector<int> flags;
    std::vector<WsSpan> spans;
    for (const WsCommand* cmd : PageCommands(stream)) {
      WsSpanList list;
      ASSERT_EQ(WsDecodeSpanList(*cmd, &list), 1);
      flags.push_back(list.flags);
      EXPECT_EQ(list.target.right, c.target.right);
      spans.insert(spans.end(), list.spans.begin(), list.spans.end());
    }
    EXPECT_EQ(flags, c.flags);
    ASSERT_EQ(spans.size(), c.spans);
    // Each span is one row, the right and bottom edges exclusive.
    EXPECT_EQ(spans.back().y, c.rect.bottom - 1);
    EXPECT_EQ(spans.back().x0, 0);
    EXPECT_EQ(spans.back().x1, 4);
  }
}

TEST(ClipTest, SpanListOfAnEmptyRegionOrAFailedRecordAnswersNone) {
  PathDevice device;
  const RECTL target{0, 0, 10, 10};
  DdiObject<CLIPOBJ> none(WinplatDdiNewClip(DC_COMPLEX, nullptr, 0, 3));
  EXPECT_EQ(GrFillClipSpans(device.buffer(), none, &target), nullptr);
  EXPECT_EQ(device.buffer()->pendingBytes, 0u);
  DdiObject<CLIPOBJ> rows(WinplatDdiNewClip(DC_COMPLEX, &target, 1, 3));
  ArmFailingFlush(device);
  EXPECT_EQ(GrFillClipSpans(device.buffer(), rows, &target), nullptr);
}

TEST(PathLimitTest, PathsOfMoreThan5000CurvesAreTooLargeWithTheLimitOn) {
  const struct {
    DWORD limitOn;
    ULONG curves;
    bool sendable;
  } cases[] = {{1, 5000, true}, {1, 5001, false}, {0, 5001, true}, {0, 100000, true}};
  for (const auto& c : cases) {
    StreamDevice device;
    device.pdev()->pathLimitSwitch = c.limitOn;
    PATHOBJ path{};
    path.cCurves = c.curves;
    EXPECT_EQ(GrIsPathSendable(device.pdev(), &path), c.sendable) << c.limitOn << " " << c.curves;
  }
}

}  // namespace
