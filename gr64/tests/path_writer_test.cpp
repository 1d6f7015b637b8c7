// Path writers: figures of start points, line and Bézier segments written into a reserved path
// command and read back; every writer stops at the end of its room instead of writing past it.
#include <memory>

#include "stream_bytes.h"
#include "stream_test_support.h"

namespace {

POINTFIX Fix(LONG x, LONG y) { return POINTFIX{x, y}; }

// Two figures: a triangle of lines, then a start point with a line and one curve.
TEST(PathWriterTest, FiguresReadBackWithOffsetsAdded) {
  POINTFIX triangle[] = {Fix(0x100, 0x100), Fix(0x200, 0x100), Fix(0x200, 0x300)};
  POINTFIX second[] = {Fix(-0x40, 0x50), Fix(0x60, 0x70)};
  POINTFIX curve[] = {Fix(1, 2), Fix(3, 4), Fix(5, 6)};
  PATHDATA runs[] = {
      {PD_BEGINSUBPATH | PD_ENDSUBPATH | PD_CLOSEFIGURE, 3, triangle},
      {PD_BEGINSUBPATH, 2, second},
      {PD_BEZIERS | PD_ENDSUBPATH, 3, curve},
  };
  const LONG dx = 0x10, dy = -0x20;
  StreamDevice device;
  device.WritePage([&](CommandBuffer* b) {
    Pdev* pdev = b->pdev;
    DWORD size = 0;
    BYTE* command = GrReservePath(pdev, 2, &size);  // 2 curves in the engine's count
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(size, 40u * 2 + 40);
    const BYTE* end = command + size;
    BYTE* figure = GrSkipPathHeader(pdev, command);
    ASSERT_EQ(figure, command + 28);
    BYTE* at = GrWriteLineSegments(pdev, figure + 4, end, &runs[0], 0, dx, dy);
    ASSERT_NE(at, nullptr);
    GrPutU32(figure, 2);
    figure = at;
    at = GrWriteLineSegments(pdev, figure + 4, end, &runs[1], 0, dx, dy);
    ASSERT_NE(at, nullptr);
    at = GrWriteCurveSegments(pdev, at, end, &runs[2], dx, dy);
    ASSERT_NE(at, nullptr);
    GrPutU32(figure, 2);
    const RECTFX bounds{-0x40, 0x50, 0x21F, 0x31F};
    const DWORD length = DWORD(at - command);
    // Words: 3 per line, 7 per curve, 3 per figure, 1 for more than one figure.
    GrWritePathHeader(command, kOpBezierPath, 0x08 | 0x10 | 1, &bounds, 3 * 3 + 7 + 3 * 2 + 1, length);
    GrTrimCommand(b, at);
  });
  const WsStream stream = device.Read();
  const std::vector<const WsCommand*> commands = PageCommands(stream);
  ASSERT_EQ(commands.size(), 1u);
  WsPath path;
  ASSERT_EQ(WsDecodePath(*commands[0], &path), 1);
  EXPECT_EQ(path.opcode, 17);
  EXPECT_EQ(path.bounds.left, -4) << "28.4 bounds floor to whole pixels";
  EXPECT_EQ(path.bounds.right, 0x21);
  EXPECT_EQ(path.bounds.bottom, 0x31);
  ASSERT_EQ(path.figures.size(), 2u);
  EXPECT_EQ(path.figures[0].start.x, 0x110);
  EXPECT_EQ(path.figures[0].start.y, 0xE0);
  ASSERT_EQ(path.figures[0].segments.size(), 2u);
  EXPECT_EQ(path.figures[0].segments[1].points[0].y, 0x2E0);
  EXPECT_EQ(path.figures[1].start.x, -0x30);
  ASSERT_EQ(path.figures[1].segments.size(), 2u);
  EXPECT_EQ(path.figures[1].segments[0].kind, 0u);
  EXPECT_EQ(path.figures[1].segments[1].kind, 1u);
  EXPECT_EQ(path.figures[1].segments[1].points[2].x, 5 + dx);
  EXPECT_EQ(path.figures[1].segments[1].points[2].y, 6 + dy);
}

// The fault fixture: a room smaller than the run. The room is a heap block of exactly its size,
// so a write past it shows under the address sanitizer; the writer must refuse without writing.
TEST(PathWriterTest, TooSmallRoomIsRefusedWithoutWriting) {
  POINTFIX points[] = {Fix(1, 1), Fix(2, 2), Fix(3, 3), Fix(4, 4)};
  const struct {
    const char* what;
    PATHDATA run;
    bool curves;
    size_t room;  // one byte short of what the run needs
  } cases[] = {
      {"start point and three lines", {PD_BEGINSUBPATH, 4, points}, false, 8 + 3 * 12 - 1},
      {"lines continuing a figure", {0, 2, points}, false, 2 * 12 - 1},
      // A figure that is only a start point is not counted among the engine's curves.
      {"a lone start point", {PD_BEGINSUBPATH | PD_ENDSUBPATH, 1, points}, false, 7},
      {"start point and one curve", {PD_BEGINSUBPATH | PD_BEZIERS, 4, points}, true, 8 + 28 - 1},
  };
  StreamDevice device;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto room = std::make_unique<BYTE[]>(c.room);
    std::memset(room.get(), 0xEE, c.room);
    BYTE* end = room.get() + c.room;
    BYTE* at = c.curves ? GrWriteCurveSegments(device.pdev(), room.get(), end, &c.run, 0, 0)
                        : GrWriteLineSegments(device.pdev(), room.get(), end, &c.run, 0, 0, 0);
    EXPECT_EQ(at, nullptr);
    for (size_t i = 0; i < c.room; ++i) ASSERT_EQ(room[i], 0xEE) << "byte " << i << " written";
    // With one more byte the same run fits exactly.
    auto enough = std::make_unique<BYTE[]>(c.room + 1);
    at = c.curves ? GrWriteCurveSegments(device.pdev(), enough.get(), enough.get() + c.room + 1, &c.run, 0, 0)
                  : GrWriteLineSegments(device.pdev(), enough.get(), enough.get() + c.room + 1, &c.run, 0, 0, 0);
    EXPECT_EQ(at, enough.get() + c.room + 1);
  }
}

TEST(PathWriterTest, MalformedRunsAndOutOfRangePointsAreRefused) {
  POINTFIX points[] = {Fix(1, 1), Fix(2, 2), Fix(3, 3), Fix(0x7FFFFFF0, 4)};
  BYTE room[256];
  StreamDevice device;
  const PATHDATA twoCurvePoints{PD_BEGINSUBPATH | PD_BEZIERS, 3, points};
  EXPECT_EQ(GrWriteCurveSegments(device.pdev(), room, room + sizeof room, &twoCurvePoints, 0, 0), nullptr)
      << "curve points must come in threes";
  const PATHDATA far{PD_BEGINSUBPATH, 4, points};
  EXPECT_EQ(GrWriteLineSegments(device.pdev(), room, room + sizeof room, &far, 0, 0x100, 0), nullptr)
      << "a point pushed beyond 32 bits by its offset";
  DWORD size = 0;
  EXPECT_EQ(GrReservePath(device.pdev(), 0x7FFFFFFF, &size), nullptr);
  BYTE* buffer = GrAllocPathBuffer(device.pdev(), 3, &size);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(size, 40u * 3 + 16);
  GrPoolFree(device.pdev()->pool, buffer);
}

}  // namespace
