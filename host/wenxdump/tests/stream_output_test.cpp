// The readable account: a golden file for one small job, the DEVMODE record with its settings,
// the summary and the image files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "sample_job.h"
#include "stream_builder.h"
#include "wenxstream.h"

using namespace wstest;

namespace {

// A file that can't be opened reads as empty, so the comparison in the calling test fails instead
// of crashing. Binary mode keeps line ends and zero bytes as they are.
std::string ReadFile(const std::string& path) {
  std::string out;
  FILE* f = fopen(path.c_str(), "rb");
  if (f == nullptr) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  fclose(f);
  return out;
}

TEST(StreamOutput, SmallJobMatchesGoldenAccount) {
  WsStream s;
  WsParseStream(SmallJob(), &s);
  EXPECT_TRUE(s.faults.empty());
  std::string out;
  WsFormatStream(s, {}, &out);
  const std::string golden = std::string(WENX_SOURCE_DIR) + "/host/wenxdump/tests/data/small_job.txt";
  // With this variable set, the file is rewritten first and then read back below, so the
  // comparison no longer tells whether the account changed. Look over the difference in the file
  // before keeping it.
  if (getenv("WENX_UPDATE_GOLDEN") != nullptr) {
    FILE* f = fopen(golden.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(out.data(), 1, out.size(), f);
    fclose(f);
  }
  EXPECT_EQ(out, ReadFile(golden)) << "actual account:\n" << out;
}

// The sample stream shipped for trying the command is the builder's job, byte for byte, and sound.
TEST(StreamOutput, ShippedSampleIsTheBuildersJob) {
  const Bytes job = SampleJob();
  const std::string path = std::string(WENX_SOURCE_DIR) + "/host/wenxdump/tests/data/sample_job.bin";
  // The same variable rewrites the sample too, so one run refreshes both data files.
  if (getenv("WENX_UPDATE_GOLDEN") != nullptr) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(job.data(), 1, job.size(), f);
    fclose(f);
  }
  // Building the string from the byte range keeps embedded zeros in the comparison.
  EXPECT_EQ(ReadFile(path), std::string(job.begin(), job.end()));
  WsStream s;
  WsParseStream(job, &s);
  std::string faults;
  WsFormatFaults(s, &faults);
  EXPECT_EQ(faults, "");
  EXPECT_EQ(s.pages.size(), 2u);
}

// A command too short for its fields shows none of them, and the check lists it as a fault that
// lies inside it.
TEST(StreamOutput, CommandsThatDoNotDecodeAreFaults) {
  // Each command states its real length, so the parser can step over it to the next one, and what
  // is missing is the fields. The two runs, 82 and 85, are whole up to byte 36 but claim nine
  // entries with no bytes behind them; the colour command asks for colours in 4 bytes that hold
  // none.
  const Bytes shortCommands[] = {
      Fields().u8(16).u8(0).u8(1).u8(0).u32(8).b,                              // rectangle
      Fields().u8(48).u8(4).u8(0x19).u8(0).b,                                  // colours
      Fields().u8(18).u8(0).u8(0).u8(0).u32(8).b,                              // path
      Fields().u8(19).u8(0).u8(0).u8(0).u32(8).b,                              // span list
      Fields().u8(32).u8(0).u8(0).u8(0).u32(8).b,                              // image
      Fields().u8(80).u8(0).u8(0).u8(0).zeros(10).u16(16).b,                   // font selection
      Fields().u8(81).u8(0).u8(1).u8(0).u32(8).b,                              // character
      Fields().u8(82).u8(0).u8(0x80).u8(0).u32(36).zeros(24).u16(9).zeros(2).b,  // text run
      Fields().u8(85).u8(0).u8(0).u8(0).u32(36).zeros(24).u16(9).zeros(2).b,   // glyph run
      Fields().u8(87).u8(0).u8(0).u8(0).u32(8).b,                              // glyph
  };
  for (const Bytes& command : shortCommands) {
    // The cast makes the trace print the opcode as a number instead of a character.
    SCOPED_TRACE(int(command[0]));
    StreamBuilder b;
    b.jobHeader();
    const size_t at = b.page(command);
    WsStream s;
    WsParseStream(b.bytes, &s);
    // Begin page, the short command and end page: a command that doesn't decode must not hide the
    // one after it.
    ASSERT_EQ(s.commands.size(), 3u);
    std::string line;
    WsFormatCommand(s, s.commands[1], {}, &line);
    EXPECT_NE(line.find(": too short for its fields; listed among the faults\n"), std::string::npos) << line;
    bool inside = false;
    // The range is half open, so a fault at the first byte of the following command doesn't count
    // as inside.
    for (const WsFault& f : s.faults) inside = inside || (f.offset >= at && f.offset < at + command.size());
    std::string faults;
    WsFormatFaults(s, &faults);
    EXPECT_TRUE(inside) << faults;
  }
}

TEST(StreamOutput, DevmodeFieldsHeaderAndSettings) {
  const Bytes devmode = DriverDevmode();
  int64_t v = 0;
  ASSERT_TRUE(WsReadDevmodeField(devmode, "dmSize", &v));
  // 220 bytes is the public wide-character DEVMODE; the driver's own settings lie behind it.
  EXPECT_EQ(v, 220);
  ASSERT_TRUE(WsReadDevmodeField(devmode, "dmPaperLength", &v));
  EXPECT_EQ(v, 2970);
  // dmPaperLength starts at byte 80, so a span of 80 bytes ends just before it and the read has to
  // fail.
  EXPECT_FALSE(WsReadDevmodeField(std::span(devmode).first(80), "dmPaperLength", &v));
  // The device name takes the first 64 bytes, 32 UTF-16 units, and the text stops at its
  // terminating zero.
  EXPECT_EQ(WsReadDevmodeText(devmode, 0, 64), "WX-1");
  WsPrivateHeader h;
  ASSERT_TRUE(WsDecodePrivateHeader(devmode, &h));
  EXPECT_EQ(h.signature, "WENX");
  EXPECT_EQ(h.iniFileName, "TV52D470.ini");
  EXPECT_EQ(h.tag, 0x76697270u);
  EXPECT_EQ(h.version, 322u);
  EXPECT_EQ(h.partOffsets[2], 6500);
  EXPECT_EQ(h.modelId, 179);

  std::string out;
  WsFormatDevmodeSettings(devmode, &out);
  for (const char* expected : {"   8 dmPaperSize", "  35 xdmMachineID                         179",
                               "xdmIniFileName                       \"TV52D470.ini\"",
                               "xdmJOBPassword                       (set, not shown)"}) {
    EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
  }
  // The settings say that a password is set, but its value must not reach the output.
  EXPECT_EQ(out.find("secret1"), std::string::npos);
  // A DEVMODE cut short names what lies past its end instead of reading it.
  out.clear();
  // The first 300 bytes hold the public part and 80 bytes of the driver's part, so the cut falls
  // before xdmMachineID.
  WsFormatDevmodeSettings(std::span(devmode).first(300), &out);
  EXPECT_NE(out.find("xdmMachineID                         (past the end of the record)"), std::string::npos);
}

TEST(StreamOutput, SummaryCountsRecordsOpcodesAndPages) {
  WsStream s;
  WsParseStream(SmallJob(), &s);
  std::string out;
  WsFormatSummary(s, &out);
  // These strings include the padding between columns, so a change of column width in the summary
  // breaks them too.
  for (const char* expected : {"243 job header text         3 records          114 bytes",
                               "  0 raw data                1 records            4 bytes",
                               " 17 path with Bezier segments             1",
                               "page 1 at ", "6 commands", "faults: 0"}) {
    EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
  }
}

TEST(StreamOutput, ImagesBecomePnmFiles) {
  Fields grey;  // 8-bit grey, no palette: 3 pixels, 2 rows of 4 bytes
  // The fields end at byte 56 and the pixels follow at once, as there is no palette: 56 + 2 rows
  // of 4 bytes = 64.
  grey.u8(32).u8(0).u8(0x32).u8(0).u32(64).rect(0, 0, 3, 2).s32(0).s32(0).u32(3).u32(2).rect(0, 0, 3, 2);
  grey.bytes({0, 128, 255, 0, 1, 2, 3, 0});
  Fields color;  // 24-bit: 1 pixel, blue green red
  color.u8(32).u8(0).u8(0x24).u8(0).u32(60).rect(0, 0, 1, 1).s32(0).s32(0).u32(1).u32(1).rect(0, 0, 1, 1);
  color.bytes({0x01, 0x02, 0x03, 0});
  StreamBuilder b;
  b.jobHeader();
  b.page(Concat({grey.b, color.b}));
  WsStream s;
  WsParseStream(b.bytes, &s);
  EXPECT_TRUE(s.faults.empty());
  const std::string dir = WsTestTempDir() + "/wenxdump_images";
  std::string log, error;
  ASSERT_EQ(WsWriteImages(s, dir, &log, &error), 2) << error;
  // The literal contains a zero byte, so its length is given: 11 bytes of header and 6 pixels. The
  // fourth byte of each source row is padding and is left out.
  EXPECT_EQ(ReadFile(dir + "/image-0001.pgm"), std::string("P5\n3 2\n255\n\x00\x80\xff\x01\x02\x03", 17));
  // PPM wants red first, so the stored bytes 1, 2, 3 come out as 3, 2, 1. Files are numbered in
  // stream order, and the extension follows from grey or colour.
  EXPECT_EQ(ReadFile(dir + "/image-0002.ppm"), std::string("P6\n1 1\n255\n\x03\x02\x01", 14));
}

}  // namespace
