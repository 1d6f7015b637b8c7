// The command buffer and the writer: block boundaries, flushes, the bound on pending data, the
// output's chunks, failed writes, raw mode's first page and the header records.
#include <algorithm>
#include <numeric>

#include "stream_test_support.h"
#include "winplat/host.h"

namespace {

DWORD BlockSpace(const CommandBlock* block) {
  return DWORD(block->end - reinterpret_cast<const BYTE*>(block + 1));
}

std::vector<uint32_t> RecordLengths(const WsStream& stream, uint8_t type) {
  std::vector<uint32_t> lengths;
  for (const WsRecord& r : stream.records) {
    if (r.type == type) lengths.push_back(r.length);
  }
  return lengths;
}

// Reservations in one page; the command records that leave, and the space of the block that took
// the last reservation.
struct BoundaryCase {
  const char* what;
  std::vector<DWORD> sizes;
  std::vector<uint32_t> records;  // lengths of the records 245, begin and end page included
  DWORD lastBlockSpace;
};

TEST(CommandBufferTest, BlockBoundaries) {
  const BoundaryCase cases[] = {
      // The begin-page command (16 bytes) is in the built-in block first; it has 10,224 bytes left.
      {"room to spare for the end page", {10212}, {16 + 10212 + 4}, kCommandBlockSpace},
      {"the end page would fill the rest exactly: new block", {10220}, {16 + 10220, 4}, kCommandBlockSpace},
      {"a command that fills the rest exactly: new block", {10224}, {16, 10224 + 4}, 20480},
      {"just over one block of space", {10244}, {16, 10244 + 4}, 20480},
      {"command and block header just fill two steps", {20480 - 24}, {16, 20456 + 4}, 20480},
      {"the block header pushes it to three steps", {20460}, {16, 20460 + 4}, 30720},
  };
  for (const BoundaryCase& c : cases) {
    SCOPED_TRACE(c.what);
    StreamDevice device;
    DWORD lastSpace = 0;
    device.WritePage([&](CommandBuffer* buffer) {
      for (DWORD size : c.sizes) {
        BYTE* at = GrReserveCommand(buffer, size);
        ASSERT_NE(at, nullptr);
        FillWithCommands(at, size);
        lastSpace = BlockSpace(buffer->current);
      }
    });
    EXPECT_EQ(lastSpace, c.lastBlockSpace);
    const WsStream stream = device.Read();
    EXPECT_TRUE(stream.faults.empty()) << Faults(stream);
    EXPECT_EQ(RecordLengths(stream, kWsCommands), c.records);
  }
}

TEST(CommandBufferTest, SizesThatBreakAlignmentAreRefused) {
  StreamDevice device;
  for (DWORD size : {1u, 2u, 10241u}) EXPECT_EQ(GrReserveCommand(device.buffer(), size), nullptr) << size;
  EXPECT_EQ(device.buffer()->pendingBytes, 0u);
}

TEST(CommandBufferTest, FlushWithNothingPendingWritesNothing) {
  StreamDevice device;
  EXPECT_EQ(GrFlushCommands(device.buffer()), 1);
  EXPECT_TRUE(device.sink.bytes.empty());
  // A device whose buffer was never reset has nothing pending either.
  device.pdev()->commands.current = nullptr;
  EXPECT_EQ(GrFlushCommands(device.buffer()), 1);
  EXPECT_TRUE(device.sink.bytes.empty());
}

// Past 1 MiB pending, the next command that needs a block flushes first and then takes a new
// block behind the emptied built-in block; the page's last flush therefore starts with an empty
// record for the built-in block.
TEST(CommandBufferTest, ForcedFlushThenEmptyBuiltInRecord) {
  StreamDevice device;
  device.WritePage([&](CommandBuffer* buffer) {
    BYTE* big = GrReserveCommand(buffer, kCommandFlushThreshold + 4);
    ASSERT_NE(big, nullptr);
    FillWithCommands(big, kCommandFlushThreshold + 4);
    ASSERT_TRUE(device.sink.bytes.size() < 100) << "nothing is flushed before the threshold is passed";
    BYTE* next = GrReserveCommand(buffer, 10240);
    ASSERT_NE(next, nullptr);
    FillWithCommands(next, 10240);
    EXPECT_EQ(buffer->pendingBytes, 10240u);
    EXPECT_EQ(buffer->first, &buffer->builtIn.header);
    EXPECT_EQ(buffer->first->next, buffer->current);
  });
  const WsStream stream = device.Read();
  EXPECT_TRUE(stream.faults.empty()) << Faults(stream);
  const std::vector<uint32_t> expected = {16, kCommandFlushThreshold + 4, 0, 10240 + 4};
  EXPECT_EQ(RecordLengths(stream, kWsCommands), expected);
}

// A long run of commands of many sizes never holds more than the flush threshold plus the block
// that the last command went into, and every command reaches the output in order.
TEST(CommandBufferTest, PendingDataStaysWithinThresholdPlusOneBlock) {
  StreamDevice device;
  const DWORD sizes[] = {4, 36, 1000, 4096, 10236, 30000, 64, 200000, 8, 12};
  ULONGLONG total = 0;
  DWORD commands = 0;
  device.WritePage([&](CommandBuffer* buffer) {
    for (int i = 0; i < 1000; ++i) {
      const DWORD size = sizes[i % std::size(sizes)];
      BYTE* at = GrReserveCommand(buffer, size);
      ASSERT_NE(at, nullptr);
      total += size;
      commands += FillWithCommands(at, size);
      ASSERT_LE(buffer->pendingBytes, kCommandFlushThreshold + BlockSpace(buffer->current)) << "command " << i;
      ULONGLONG used = 0;
      for (const CommandBlock* b = buffer->first; b != nullptr; b = b->next) {
        used += DWORD(b->writePos - reinterpret_cast<const BYTE*>(b + 1));
      }
      ASSERT_EQ(used, buffer->pendingBytes);
    }
  });
  const WsStream stream = device.Read();
  EXPECT_TRUE(stream.faults.empty()) << Faults(stream);
  EXPECT_GT(total, 10ull * kCommandFlushThreshold);
  EXPECT_EQ(stream.commands.size(), commands + 2);
}

// Chained blocks of the standard size are kept at a flush and serve the next commands, so the
// next page asks the system for no block; so is a larger block, for the next command of its size
// (a raster page sends chunks of one size band after band), while a block beyond a chunk's size
// goes back at the flush. Each page still leaves as one record a block.
TEST(CommandBufferTest, FlushedBlocksServeTheNextCommands) {
  StreamDevice device;
  const ULONGLONG before = WinplatGlobalBlocksLive();
  auto reserve = [&](DWORD size) {
    BYTE* at = GrReserveCommand(device.buffer(), size);
    ASSERT_NE(at, nullptr);
    FillWithCommands(at, size);
  };
  for (int page = 0; page < 3; ++page) {
    for (int i = 0; i < 5; ++i) reserve(10000);
    EXPECT_EQ(WinplatGlobalBlocksLive(), before + 4) << page;
    EXPECT_EQ(GrFlushCommands(device.buffer()), 1);
    EXPECT_EQ(WinplatGlobalBlocksLive(), before + 4) << page;
  }
  for (int page = 0; page < 2; ++page) {
    reserve(3 * kCommandBlockSpace);
    EXPECT_EQ(WinplatGlobalBlocksLive(), before + 5) << page;
    EXPECT_EQ(GrFlushCommands(device.buffer()), 1);
    EXPECT_EQ(WinplatGlobalBlocksLive(), before + 5) << page;
  }
  constexpr DWORD kWhole = 0x200000;  // a whole large image
  reserve(kWhole);
  EXPECT_EQ(WinplatGlobalBlocksLive(), before + 6);
  EXPECT_EQ(GrFlushCommands(device.buffer()), 1);
  EXPECT_EQ(WinplatGlobalBlocksLive(), before + 5);
  // One record a block, the empty built-in block's too.
  std::vector<uint32_t> expected(15, 10000);
  expected.insert(expected.end(), {0, 3 * kCommandBlockSpace, 0, 3 * kCommandBlockSpace, 0, kWhole});
  EXPECT_EQ(RecordLengths(device.Read(), kWsCommands), expected);
}

// Without memory for a block the command is refused and the buffer stays as it was; header
// records fail before anything is written.
TEST(CommandBufferTest, NoMemoryForABlockRefusesTheCommand) {
  StreamDevice device;
  CommandBuffer* buffer = device.buffer();
  ASSERT_NE(GrReserveCommand(buffer, 10000), nullptr);
  WinplatFailGlobalAllocAt(1);
  const RECTL rect{0, 0, 1, 1};
  std::vector<WORD> codes(3000, 'x');
  const LONG advance[1] = {10};
  EXPECT_EQ(GrEmitText(buffer, &rect, 0, 0, codes.data(), advance, DWORD(codes.size()), 1), nullptr);
  WinplatFailGlobalAllocAt(0);
  EXPECT_EQ(buffer->pendingBytes, 10000u);
  EXPECT_EQ(buffer->commandCount, 1);
  EXPECT_EQ(buffer->current, &buffer->builtIn.header);
  WinplatFailGlobalAllocAt(1);
  TextProducer::text = "@PJL\r\n";
  EXPECT_EQ(GrWriteHeaderRecord(buffer, nullptr, kRecordJobHeader, TextProducer::Produce), 0);
  WinplatFailGlobalAllocAt(0);
  EXPECT_TRUE(device.sink.bytes.empty());
  EXPECT_EQ(device.pdev()->stateFlags & kPdevJobAborted, 0u) << "no memory is not a failed write";
}

TEST(CommandBufferTest, TrimGivesBackTheRestOfTheLastCommand) {
  StreamDevice device;
  device.WritePage([&](CommandBuffer* buffer) {
    BYTE* at = GrReserveCommand(buffer, 400);
    ASSERT_NE(at, nullptr);
    for (DWORD i = 0; i < 400; i += 4) FillWithCommands(at + i, 4);
    // Rounded up to 4: 9 bytes keep 12.
    GrTrimCommand(buffer, at + 9);
    EXPECT_EQ(buffer->current->writePos, at + 12);
    // An end before the last command or behind the used bytes is ignored.
    GrTrimCommand(buffer, at - 4);
    GrTrimCommand(buffer, at + 400);
    EXPECT_EQ(buffer->current->writePos, at + 12);
  });
  const WsStream stream = device.Read();
  EXPECT_TRUE(stream.faults.empty()) << Faults(stream);
  EXPECT_EQ(stream.commands.size(), 2u + 3u) << "a trimmed command keeps its first three clip resets";
}

TEST(WriterTest, OutputSeesChunksOfAtMost4096Bytes) {
  const struct {
    SIZE_T length;
    std::vector<DWORD> writes;
  } cases[] = {
      {1, {1}}, {4096, {4096}}, {4097, {4096, 1}}, {10000, {4096, 4096, 1808}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    StreamDevice device;
    std::vector<uint8_t> data(c.length);
    std::iota(data.begin(), data.end(), uint8_t(7));
    EXPECT_EQ(GrWriteOutput(device.buffer(), data.data(), data.size()), 1);
    EXPECT_EQ(device.sink.writes, c.writes);
    EXPECT_EQ(device.sink.bytes, data);
  }
}

// A write that fails or falls short, or no write function at all, aborts the job: the bytes must
// not vanish as if they had been printed.
TEST(WriterTest, FailedShortOrUnboundWritesAbortTheJob) {
  const struct {
    const char* what;
    std::function<void(StreamDevice&)> arrange;
    size_t expectedWrites;
  } cases[] = {
      {"write answers FALSE", [](StreamDevice& d) { d.sink.answerFalse = true; }, 1},
      {"second chunk falls short", [](StreamDevice& d) { d.sink.acceptLimit = 4096 + 100; }, 2},
      {"no write function", [](StreamDevice& d) { d.buffer()->writeFunction = nullptr; }, 0},
      {"no output module", [](StreamDevice& d) { d.buffer()->outputModule = nullptr; }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StreamDevice device;
    c.arrange(device);
    std::vector<uint8_t> data(3 * 4096);
    EXPECT_EQ(GrWriteOutput(device.buffer(), data.data(), data.size()), 0);
    EXPECT_EQ(device.sink.writes.size(), c.expectedWrites) << "no write after the first failure";
    EXPECT_NE(device.pdev()->stateFlags & kPdevJobAborted, 0u);
  }
}

TEST(WriterTest, FlushAfterAFailedWriteStillEmptiesTheBuffer) {
  StreamDevice device;
  CommandBuffer* buffer = device.buffer();
  ASSERT_NE(GrReserveCommand(buffer, 8000), nullptr);
  ASSERT_NE(GrReserveCommand(buffer, 8000), nullptr);  // a chained block
  ASSERT_NE(buffer->first->next, nullptr);
  device.sink.acceptLimit = 20;
  EXPECT_EQ(GrFlushCommands(buffer), 0);
  EXPECT_NE(device.pdev()->stateFlags & kPdevJobAborted, 0u);
  EXPECT_EQ(buffer->pendingBytes, 0u);
  EXPECT_EQ(buffer->commandCount, 0);
  EXPECT_EQ(buffer->current, &buffer->builtIn.header);
  EXPECT_EQ(buffer->first->next, nullptr);
}

// In raw mode the application's data is page 1: its commands are dropped; page 2 is sent.
TEST(WriterTest, RawModeDropsTheCommandsOfPageOneOnly) {
  for (LONG page : {1, 2}) {
    SCOPED_TRACE(page);
    StreamDevice device;
    device.pdev()->rawMode = 1;
    device.pdev()->pageCounter = page;
    ASSERT_NE(GrEmitClipReset(device.buffer()), nullptr);
    EXPECT_EQ(GrFlushCommands(device.buffer()), 1);
    EXPECT_EQ(device.sink.bytes.empty(), page == 1);
    EXPECT_EQ(device.buffer()->pendingBytes, 0u);
  }
}

TEST(HeaderRecordTest, TextGoesOutInOneWriteBehindItsHeader) {
  StreamDevice device;
  TextProducer::text = "@PJL SET COPIES = 2 \r\n";
  TextProducer::lengthSkew = 0;
  ASSERT_EQ(GrWriteHeaderRecord(device.buffer(), nullptr, kRecordJobHeader, TextProducer::Produce), 1);
  EXPECT_EQ(device.sink.writes, std::vector<DWORD>{DWORD(8 + TextProducer::text.size())});
  const WsStream stream = device.Read();
  ASSERT_EQ(stream.records.size(), 1u);
  EXPECT_EQ(stream.records[0].type, kWsJobHeader);
  const auto payload = stream.Payload(stream.records[0]);
  EXPECT_EQ(std::string(payload.begin(), payload.end()), TextProducer::text);
}

TEST(HeaderRecordTest, ProducerFailuresWriteNothing) {
  const struct {
    const char* what;
    GrHeaderTextProducer producer;
    LONG skew;
  } cases[] = {
      {"measure pass fails", TextProducer::Fail, 0},
      {"write pass reports a longer text", TextProducer::Produce, 1},
      {"write pass reports a shorter text", TextProducer::Produce, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StreamDevice device;
    TextProducer::text = "@PJL ENTER LANGUAGE = WENX\r\n";
    TextProducer::lengthSkew = c.skew;
    EXPECT_EQ(GrWriteHeaderRecord(device.buffer(), nullptr, kRecordPageStart, c.producer), 0);
    EXPECT_TRUE(device.sink.bytes.empty());
  }
  TextProducer::lengthSkew = 0;
}

// The three record writers with the header generator's producers; an empty list still gives its
// record, and the page start is followed by the empty page-data record.
TEST(HeaderRecordTest, RecordWritersFrameAPage) {
  StreamDevice device;
  ASSERT_EQ(GrWriteJobStartRecord(device.buffer(), nullptr), 1);
  ASSERT_EQ(GrWritePageStartRecord(device.buffer(), nullptr), 1);
  ASSERT_NE(GrEmitBeginPage(device.buffer(), 4800, 6600, 600, 600), nullptr);
  ASSERT_NE(GrEmitEndPage(device.buffer()), nullptr);
  ASSERT_EQ(GrFlushCommands(device.buffer()), 1);
  ASSERT_EQ(GrWritePageEndRecord(device.buffer(), nullptr), 1);
  const WsStream stream = device.Read();
  // Without a model the job's start is empty, so the reader finds neither the universal exit nor
  // the switch into the page language; the framing itself is sound.
  ASSERT_EQ(stream.faults.size(), 2u) << Faults(stream);
  EXPECT_NE(stream.faults[0].text.find("without the language switch"), std::string::npos) << Faults(stream);
  EXPECT_NE(stream.faults[1].text.find("universal exit sequence"), std::string::npos) << Faults(stream);
  std::vector<uint8_t> types;
  for (const WsRecord& r : stream.records) types.push_back(r.type);
  EXPECT_EQ(types, (std::vector<uint8_t>{243, 244, 240, 245, 241}));
  EXPECT_EQ(stream.records[2].length, 0u);
}

}  // namespace
