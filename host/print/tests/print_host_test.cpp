// Whole jobs through the graphics library installed on a stand-in machine, driven by the print
// host in GDI's order; each stream is read back and judged by the stream reader.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "fake_companions.h"
#include "store/plugins.h"
#include "print_test_support.h"
#include "winplat/spooler_host.h"

namespace {

constexpr uint8_t kOpRectangle = 16, kOpBezierPath = 17, kOpLinePath = 18, kOpImage = 32, kOpColors = 48;
constexpr uint8_t kOpBeginPage = 96;

bool IsText(uint8_t op) { return op >= 80 && op <= 87; }
size_t TextCommands(const WsStream& s, int page) {
  size_t n = 0;
  for (const WsCommand& c : s.commands) n += IsText(c.opcode) && c.page == page ? 1 : 0;
  return n;
}

// Two pages of everything that is built in the driver today.
constexpr char kVectorDocument[] = R"(wxp 1
title "Vector test"
page
text 600 600 "Heading" size=200
pen cosmetic color=000000
brush solid 3366CC
rectangle 600 1000 2400 1600
line 600 2000 3000 2000
pen geometric width=20 color=CC0000 join=round cap=round
bezier 600 2500 1200 2000 1800 3000 2400 2500
page
fill winding
pen cosmetic color=000000 dash=30,15
polygon 600 600 1800 600 1200 1600
text 600 2000 "Rotated \uE000" size=150 angle=30
glyphs 600 2600 65,66,67 size=150 opaque=FFFF00 underline=yes
clip region 600 3000 1200 3600 1400 3000 2000 3600
rectangle 400 2800 1800 4000
clip none
polyline 600 4200 1200 4600 1800 4200
)";

class PrintHostTest : public PrintMachineTest {};

TEST_F(PrintHostTest, VectorJobsInColourAndMonochrome) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> settings;
    int bitsPerPixel;
  } cases[] = {
      {"colour", {{"dmColor", "2"}, {"xdmColorProcess", "2"}}, 24},
      {"monochrome on a 1-bit surface", {{"dmColor", "1"}, {"xdmColorProcess", "1"}, {"xdmHiddenFunc30", "1"}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wenxprint::PrintOptions options;
    options.settings = c.settings;
    wenxprint::PrintReport report;
    const WsStream stream = PrintAndRead(kVectorDocument, options, &report);
    EXPECT_EQ(report.pages, 2);
    EXPECT_EQ(report.bitsPerPixel, c.bitsPerPixel);
    EXPECT_EQ(report.bands, 0);
    ASSERT_EQ(stream.pages.size(), 2u);
    EXPECT_EQ(report.records, stream.records.size());
    EXPECT_EQ(report.bytes, stream.bytes.size());
    // Page 1: a rectangle path, a line, a Bézier and text; page 2: polygon, clipped rectangle, text.
    EXPECT_GE(CountOpcode(stream, kOpLinePath, 1), 2u);
    EXPECT_EQ(CountOpcode(stream, kOpBezierPath, 1), 1u);
    EXPECT_GE(CountOpcode(stream, kOpLinePath, 2), 3u);
    EXPECT_GT(TextCommands(stream, 1), 0u);
    EXPECT_GT(TextCommands(stream, 2), 0u);
    // The opaque box behind the glyph run and its underline are rectangles.
    EXPECT_GE(CountOpcode(stream, kOpRectangle, 2), 2u);
    EXPECT_EQ(CountOpcode(stream, kOpImage), 0u);
  }
}

TEST_F(PrintHostTest, RasterJobsBandByBand) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> settings;
    bool emf;
    int bitsPerPixel;
  } cases[] = {
      {"24 bits", {{"dmColor", "2"}, {"xdmColorProcess", "2"}}, false, 24},
      {"1 bit", {{"dmColor", "1"}, {"xdmColorProcess", "1"}}, false, 1},
      {"24 bits played back from a journal", {{"dmColor", "2"}, {"xdmColorProcess", "2"}}, true, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wenxprint::PrintOptions options;
    options.settings = c.settings;
    options.raster = true;
    options.emfPlayback = c.emf;
    wenxprint::PrintReport report;
    const WsStream stream = PrintAndRead(kVectorDocument, options, &report);
    EXPECT_EQ(report.pages, 2);
    EXPECT_EQ(report.bitsPerPixel, c.bitsPerPixel);
    ASSERT_EQ(stream.pages.size(), 2u);
    // Several bands a page, the same number on each page.
    EXPECT_GT(report.bands, 2);
    EXPECT_EQ(report.bands % 2, 0);
    // The engine drew the page into the bands: no path or text command reaches the printer.
    EXPECT_EQ(CountOpcode(stream, kOpLinePath) + CountOpcode(stream, kOpBezierPath), 0u);
    EXPECT_EQ(TextCommands(stream, 1) + TextCommands(stream, 2), 0u);
    EXPECT_EQ(CountOpcode(stream, kOpBeginPage), 2u);
  }
}

TEST_F(PrintHostTest, GeneratedDocumentPrintsEveryPage) {
  wenxprint::PrintDocument doc;
  std::string error;
  const std::string text = wenxprint::GenerateDocument(4, false);
  wenxprint::PrintReport report;
  const WsStream stream = PrintAndRead(text, {}, &report);
  EXPECT_EQ(report.pages, 4);
  ASSERT_EQ(stream.pages.size(), 4u);
  for (int page = 1; page <= 4; ++page) {
    SCOPED_TRACE(page);
    EXPECT_GT(TextCommands(stream, page), 0u);
    EXPECT_GT(CountOpcode(stream, kOpLinePath, page), 0u);
    EXPECT_GT(CountOpcode(stream, kOpBezierPath, page), 0u);
  }
}

// A call the driver refuses ends the job with the call's name and the document line; the job's
// output is not left behind.
TEST_F(PrintHostTest, FailingCallIsNamedAndTheJobAborted) {
  constexpr char kDocument[] = R"(wxp 1
page
text 600 600 "fine" size=100
pen geometric width=40 color=000000 dash=100,50
line 600 1000 3000 1000
)";
  wenxprint::PrintReport report;
  std::string error;
  EXPECT_EQ(Print(kDocument, {}, &report, &error), 0);
  EXPECT_NE(error.find("DrvStrokePath failed at line 5"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(OutPath("out.wenx")));
}

TEST_F(PrintHostTest, OutputFailingMidJobAbortsIt) {
  WinplatLimitJobWrites(300, TRUE);
  wenxprint::PrintReport report;
  std::string error;
  const int result = Print(wenxprint::GenerateDocument(3, false), {}, &report, &error);
  WinplatLimitJobWrites(DWORD(-1), FALSE);
  EXPECT_EQ(result, 0);
  // The write that failed marks the job aborted: the page in hand or the next fails.
  EXPECT_TRUE(error.find("DrvSendPage failed") != std::string::npos ||
              error.find("DrvStartPage failed") != std::string::npos)
      << error;
  EXPECT_LT(report.pages, 3);
  EXPECT_FALSE(std::filesystem::exists(OutPath("out.wenx")));
}

TEST_F(PrintHostTest, JobThroughAFilterChainGivesTheSameStream) {
  const std::string text = wenxprint::GenerateDocument(2, false);
  const WsStream plain = PrintAndRead(text, {}, nullptr, "plain.wenx");
  using namespace winplat_testing;
  ASSERT_TRUE(AddRegistryPlugin(machine_, STO_PLUGIN_CATEGORY_FILTER,
                                {"test.pass", "Pass", "C:\\Filters\\Pass.dll", 0}));
  ASSERT_TRUE(InstallFakeModuleAt(machine_, "wenx_output_filter", u"C:\\Filters\\Pass.dll"));
  const WsStream filtered = PrintAndRead(text, {}, nullptr, "filtered.wenx");
  ASSERT_EQ(filtered.pages.size(), 2u);
  EXPECT_EQ(filtered.bytes, plain.bytes);
  // The bytes did go through the filter: one that refuses to write stops the job.
  ASSERT_TRUE(InstallFakeModuleAt(machine_, "wenx_output_filter_fail_write", u"C:\\Filters\\Refuse.dll"));
  ASSERT_TRUE(AddRegistryPlugin(machine_, STO_PLUGIN_CATEGORY_FILTER,
                                {"test.pass", "Pass", "C:\\Filters\\Refuse.dll", 0}));
  ASSERT_TRUE(InstallFakeModuleAt(machine_, "wenx_output_filter_fail_write", u"C:\\Filters\\Refuse.dll"));
  wenxprint::PrintReport report;
  std::string error;
  EXPECT_EQ(Print(text, {}, &report, &error, "refused.wenx"), 0);
  EXPECT_NE(error.find("failed"), std::string::npos) << error;
}

// Two jobs at once in one process, to two printers: each has its own device and output, and only
// the settings library's process state and the locked text table are shared.
TEST_F(PrintHostTest, TwoJobsOnTwoThreads) {
  ASSERT_TRUE(AddPrinter(u"Hall"));
  const std::string text = wenxprint::GenerateDocument(3, false);
  wenxprint::PrintDocument doc;
  std::string error;
  ASSERT_EQ(wenxprint::ReadDocumentText(text, &doc, &error), 1) << error;
  struct Job {
    std::u16string printer;
    std::string file;
    int result = -1;
    std::string error;
    wenxprint::PrintReport report;
  } jobs[2];
  jobs[0].printer = u"Desk", jobs[0].file = OutPath("desk.wenx");
  jobs[1].printer = u"Hall", jobs[1].file = OutPath("hall.wenx");
  std::vector<std::thread> threads;
  for (Job& job : jobs) {
    threads.emplace_back([&doc, &job] {
      wenxprint::PrintOptions options;
      options.printer = job.printer;
      options.outputPath = job.file;
      job.result = wenxprint::PrintDocumentJob(doc, options, &job.report, &job.error);
    });
  }
  for (std::thread& t : threads) t.join();
  WsStream streams[2];
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(jobs[i].result, 1) << jobs[i].error;
    ASSERT_EQ(WsReadStreamFile(jobs[i].file.c_str(), &streams[i], &error), 1) << error;
    EXPECT_TRUE(streams[i].faults.empty());
    EXPECT_EQ(streams[i].pages.size(), 3u);
  }
  // The same document gives the same drawing commands on both printers.
  ASSERT_EQ(streams[0].commands.size(), streams[1].commands.size());
  for (size_t i = 0; i < streams[0].commands.size(); ++i) {
    const WsCommand& a = streams[0].commands[i];
    const WsCommand& b = streams[1].commands[i];
    ASSERT_TRUE(std::equal(a.bytes.begin(), a.bytes.end(), b.bytes.begin(), b.bytes.end())) << "command " << i;
  }
}

TEST_F(PrintHostTest, UnknownPrinterAndSettingAreReported) {
  wenxprint::PrintReport report;
  std::string error;
  wenxprint::PrintOptions options;
  options.printer = u"Nowhere";
  EXPECT_EQ(Print(kVectorDocument, options, &report, &error), 0);
  EXPECT_NE(error.find("OpenPrinterW failed"), std::string::npos) << error;
  options.printer.clear();
  options.settings = {{"xdmNoSuchSetting", "1"}};
  EXPECT_EQ(Print(kVectorDocument, options, &report, &error), 0);
  EXPECT_NE(error.find("unknown setting \"xdmNoSuchSetting\""), std::string::npos) << error;
}

}  // namespace

namespace {

// What the escape-122 table carries: three records with their keys and string ids and empty
// texts, then the all-zero end record, 2,104 bytes in all.
std::vector<BYTE> g_escapeBytes;
ULONG g_escapeCode = 0;
ULONG WINAPI CaptureEscape(SURFOBJ*, ULONG code, ULONG size, PVOID in, ULONG, PVOID) {
  g_escapeCode = code;
  g_escapeBytes.assign(static_cast<BYTE*>(in), static_cast<BYTE*>(in) + size);
  return 1;
}

TEST(TextTableEscapeTest, ThreeRecordsAndTheEndRecord) {
  SURFOBJ surface{};
  wenxprint::SendTextTableEscape(CaptureEscape, &surface);
  EXPECT_EQ(g_escapeCode, 122u);
  ASSERT_EQ(g_escapeBytes.size(), 2104u);
  const WORD keys[4] = {731, 733, 735, 0}, ids[4] = {15000, 15001, 15002, 0};
  for (size_t r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    const BYTE* record = g_escapeBytes.data() + r * 526;
    EXPECT_EQ(record[0] | record[1] << 8, keys[r]);
    EXPECT_EQ(record[2] | record[3] << 8, ids[r]);
    EXPECT_TRUE(std::all_of(record + 4, record + 526, [](BYTE b) { return b == 0; })) << "an empty text";
  }
}

}  // namespace
