// Test support for the print stream: a device made in memory (no machine, no settings context)
// whose output is a fake write function that keeps every byte, and the stream read back with the
// stream reader, so that tests assert on decoded fields rather than on offsets of their own.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pdev.h"
#include "stream_writer.h"
#include "wenx_encoder.h"
#include "wenxstream.h"

// What the output received, and how it should answer.
struct CapturedOutput {
  std::vector<uint8_t> bytes;
  std::vector<DWORD> writes;          // the length of every write call
  SIZE_T acceptLimit = SIZE_MAX;      // writes fall short once this many bytes were taken
  bool answerFalse = false;           // every write answers FALSE (after taking its bytes)
};

inline BOOL WINAPI CaptureWrite(HANDLE output, PVOID bytes, DWORD length, DWORD* written) {
  auto* sink = static_cast<CapturedOutput*>(output);
  sink->writes.push_back(length);
  SIZE_T take = length;
  if (sink->bytes.size() + take > sink->acceptLimit) take = sink->acceptLimit - std::min(sink->acceptLimit, sink->bytes.size());
  const auto* at = static_cast<const uint8_t*>(bytes);
  sink->bytes.insert(sink->bytes.end(), at, at + take);
  *written = DWORD(take);
  return sink->answerFalse ? FALSE : TRUE;
}

// A test producer of header texts, following the two-pass protocol.
struct TextProducer {
  static inline std::string text;
  static inline LONG lengthSkew = 0;  // added to the length the write pass reports
  static int Produce(DriverContext* /*context*/, LONG capacity, BYTE* buffer, LONG* length) {
    *length = LONG(text.size());
    if (capacity == 0 || buffer == nullptr) return text.empty() ? 0 : 1;
    std::memcpy(buffer, text.data(), std::min<size_t>(text.size(), size_t(capacity)));
    buffer[text.size()] = 0;
    *length += lengthSkew;
    return 0;
  }
  static int Fail(DriverContext*, LONG, BYTE*, LONG* length) {
    *length = 0;
    return -1;
  }
};

// A device in its own pool with a bound fake output.
class StreamDevice {
 public:
  StreamDevice() {
    pool_ = GrCreatePool();
    pdev_ = static_cast<Pdev*>(GrPoolAlloc(pool_, sizeof(Pdev)));
    std::memset(pdev_, 0, sizeof(Pdev));
    pdev_->signature = pdev_->lastSignature = kPdevSignature;
    pdev_->pool = pool_;
    pdev_->resolution = 600;
    pdev_->color = 2;
    pdev_->machineColor = 1;
    pdev_->commands.pdev = pdev_;
    // The writer never uses the module itself; any non-null handle says an output is bound.
    pdev_->commands.outputModule = reinterpret_cast<HMODULE>(&sink);
    pdev_->commands.outputHandle = &sink;
    pdev_->commands.writeFunction = CaptureWrite;
    GrResetCommandBuffer(&pdev_->commands);
  }
  ~StreamDevice() { GrDestroyPool(pool_); }
  StreamDevice(const StreamDevice&) = delete;
  StreamDevice& operator=(const StreamDevice&) = delete;

  Pdev* pdev() { return pdev_; }
  CommandBuffer* buffer() { return &pdev_->commands; }

  // Job header record with a short PJL text.
  void StartJob() {
    TextProducer::text = "\x1b%-12345X@PJL JOB\r\n@PJL ENTER LANGUAGE = WENX\r\n";
    TextProducer::lengthSkew = 0;
    ASSERT_EQ(GrWriteHeaderRecord(buffer(), nullptr, kRecordJobHeader, TextProducer::Produce), 1);
  }
  // Page start records and the begin-page command, as a page opens.
  void StartPage() {
    ++pdev_->pageCounter;
    ASSERT_EQ(GrWritePageStartRecord(buffer(), nullptr), 1);
    ASSERT_NE(GrEmitBeginPage(buffer(), 4800, 6600, 600, 600), nullptr);
  }
  // End-page command, the commands flushed, the page-end record.
  void EndPage() {
    ASSERT_NE(GrEmitEndPage(buffer()), nullptr);
    ASSERT_EQ(GrFlushCommands(buffer()), 1);
    ASSERT_EQ(GrWritePageEndRecord(buffer(), nullptr), 1);
  }
  // A one-page job whose page holds what `draw` writes.
  void WritePage(const std::function<void(CommandBuffer*)>& draw) {
    StartJob();
    StartPage();
    draw(buffer());
    EndPage();
  }

  // The captured stream, parsed.
  WsStream Read() const {
    WsStream stream;
    WsParseStream(sink.bytes, &stream);
    return stream;
  }

  CapturedOutput sink;

 private:
  PdevPool* pool_ = nullptr;
  Pdev* pdev_ = nullptr;
};

// The stream's faults, one a line, for a failure message.
inline std::string Faults(const WsStream& stream) {
  std::string out;
  WsFormatFaults(stream, &out);
  return out;
}

// The drawing commands of a one-page stream (between begin page and end page), the stream checked
// to have no fault.
inline std::vector<const WsCommand*> PageCommands(const WsStream& stream) {
  std::vector<const WsCommand*> out;
  EXPECT_TRUE(stream.faults.empty()) << Faults(stream);
  for (const WsCommand& c : stream.commands) {
    if (c.opcode != kOpBeginPage && c.opcode != kOpEndPage) out.push_back(&c);
  }
  return out;
}

// Fills a reservation with valid commands so that any reservation reads back: one 24-bit image
// of one row when there is room for one (few commands for the reader to split), else clip resets,
// the shortest command. Answers the number of commands written.
inline DWORD FillWithCommands(BYTE* at, DWORD size) {
  std::memset(at, 0, size);
  if (size >= 60) {
    const DWORD width = (size - 56) / 3;  // one row of (3 x width) rounded up to 4 = size - 56
    at[0] = kOpImage;
    at[2] = 0x24;  // 24 bits, no palette
    for (int i = 0; i < 4; ++i) {
      at[4 + i] = BYTE(size >> (8 * i));
      at[32 + i] = BYTE(width >> (8 * i));
    }
    at[36] = 1;
    return 1;
  }
  for (DWORD i = 0; i < size; i += 4) at[i] = kOpClipReset;
  return size / 4;
}
