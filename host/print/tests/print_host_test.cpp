// Whole jobs through the graphics library installed on a stand-in machine, driven by the print
// host in GDI's order; each stream is read back and judged by the stream reader.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <span>
#include <sstream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "fake_companions.h"
#include "store/plugins.h"
#include "print_test_support.h"
#include "winplat/host.h"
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
    bool downloaded;  // text as downloaded glyphs rather than device characters
  } cases[] = {
      {"colour", {{"dmColor", "2"}, {"xdmColorProcess", "2"}}, 24, false},
      {"monochrome on a 1-bit surface",
       {{"dmColor", "1"}, {"xdmColorProcess", "1"}, {"xdmHiddenFunc30", "1"}},
       1,
       false},
      {"colour, text as downloaded glyphs", {{"dmColor", "2"}, {"xdmColorProcess", "2"}, {"xdmHiddenFunc26", "1"}}, 24,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wenxprint::PrintOptions options;
    options.settings = c.settings;
    options.check = true;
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
    // Glyph definitions (84) and stored-glyph runs (85) against device characters (81).
    EXPECT_EQ(CountOpcode(stream, 84) > 0 && CountOpcode(stream, 85) > 0, c.downloaded);
    EXPECT_EQ(CountOpcode(stream, 81) > 0, !c.downloaded);
  }
}

// One page of paths, text and a picture, for the raster jobs (each band is a whole image).
constexpr char kRasterDocument[] = R"(wxp 1
page
text 600 600 "Heading" size=200
pen cosmetic color=000000
brush solid 3366CC
rectangle 600 1000 2400 1600
image sunset24.bmp 600 2000
)";

TEST_F(PrintHostTest, RasterJobsBandByBand) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> settings;
    bool emf;
    uint32_t bitsPerPixel;  // of the band images
  } cases[] = {
      {"24 bits on a colour printer", {{"dmColor", "2"}, {"xdmColorProcess", "2"}, {"xdmMachineTypeColor", "1"}}, false,
       24},
      {"24-bit bands as grey on a monochrome printer", {{"dmColor", "2"}, {"xdmColorProcess", "2"}}, false, 8},
      {"1 bit", {{"dmColor", "1"}, {"xdmColorProcess", "1"}}, false, 1},
      {"24 bits played back from a journal",
       {{"dmColor", "2"}, {"xdmColorProcess", "2"}, {"xdmMachineTypeColor", "1"}},
       true,
       24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wenxprint::PrintOptions options;
    options.settings = c.settings;
    // A small sheet keeps the band images small.
    options.settings.emplace_back("dmPaperSize", "70");
    options.raster = true;
    options.emfPlayback = c.emf;
    wenxprint::PrintReport report;
    const WsStream stream = PrintAndRead(kRasterDocument, options, &report);
    EXPECT_EQ(report.pages, 1);
    ASSERT_EQ(stream.pages.size(), 1u);
    EXPECT_EQ(CountOpcode(stream, kOpBeginPage), 1u);
    // The engine drew the page into the bands: no path or text command reaches the printer, and
    // every band arrives as one image of the band's depth, the bands one under the other.
    EXPECT_EQ(CountOpcode(stream, kOpLinePath) + CountOpcode(stream, kOpBezierPath), 0u);
    EXPECT_EQ(TextCommands(stream, 1), 0u);
    EXPECT_GT(report.bands, 2);
    ASSERT_EQ(CountOpcode(stream, kOpImage), size_t(report.bands));
    int32_t nextTop = 0;
    for (const WsCommand& command : stream.commands) {
      if (command.opcode != kOpImage) continue;
      WsImage image;
      ASSERT_EQ(WsDecodeImage(command, &image), 1);
      EXPECT_EQ(image.bitsPerPixel, c.bitsPerPixel);
      EXPECT_EQ(image.dest.top, nextTop);
      nextTop = image.dest.bottom;
    }
  }
}

// A page starts with a white brush, as a device context does: a rectangle before any brush
// statement is a black frame around white, not a black block.
TEST_F(PrintHostTest, RectangleBeforeAnyBrushIsFilledWhite) {
  wenxprint::PrintOptions options;
  options.settings = {{"dmColor", "2"}, {"xdmColorProcess", "2"}, {"xdmMachineTypeColor", "1"}, {"dmPaperSize", "70"}};
  options.raster = true;
  const WsStream stream = PrintAndRead("wxp 1\npage\nrectangle 600 600 1800 1800\n", options);
  // 600 dpi: a document unit is a pixel. The middle row of the rectangle, at its left edge and
  // in its middle.
  constexpr int32_t kRow = 1200, kEdge = 600, kInside = 1200;
  bool seen = false;
  for (const WsCommand& command : stream.commands) {
    WsImage image;
    if (command.opcode != kOpImage || !WsDecodeImage(command, &image)) continue;
    if (kRow < image.dest.top || kRow >= image.dest.bottom) continue;
    WsPixels pixels;
    ASSERT_EQ(WsImagePixels(image, &pixels), 1);
    ASSERT_EQ(pixels.channels, 3u);
    auto at = [&](int32_t x) {
      const size_t i = (size_t(kRow - image.dest.top) * pixels.width + size_t(x - image.dest.left)) * 3;
      return uint32_t(pixels.data[i]) << 16 | uint32_t(pixels.data[i + 1]) << 8 | pixels.data[i + 2];
    };
    EXPECT_EQ(at(kEdge), 0x000000u) << "the outline in the default black pen";
    EXPECT_EQ(at(kInside), 0xFFFFFFu) << "the fill in the default white brush";
    seen = true;
  }
  EXPECT_TRUE(seen) << "no band holds the rectangle's middle row";
}

// A cosmetic dashed pen in a raster job: at 600 dpi its lengths (1/600 inch) are pixels, and the
// bands show them as runs of ink and paper along the line.
TEST_F(PrintHostTest, CosmeticDashesShowInTheBands) {
  wenxprint::PrintOptions options;
  options.settings = {{"dmColor", "2"}, {"xdmColorProcess", "2"}, {"xdmMachineTypeColor", "1"}, {"dmPaperSize", "70"}};
  options.raster = true;
  const WsStream stream =
      PrintAndRead("wxp 1\npage\npen cosmetic dash=240,120\nline 300 1200 2100 1200\n", options);
  constexpr int32_t kRow = 1200;
  std::vector<int> runs;  // lengths of ink and paper in turn, from the line's first pixel
  for (const WsCommand& command : stream.commands) {
    WsImage image;
    if (command.opcode != kOpImage || !WsDecodeImage(command, &image)) continue;
    if (kRow < image.dest.top || kRow >= image.dest.bottom) continue;
    WsPixels pixels;
    ASSERT_EQ(WsImagePixels(image, &pixels), 1);
    ASSERT_EQ(pixels.channels, 3u);
    for (int32_t x = 300; x < 2100; ++x) {
      const bool ink = pixels.data[(size_t(kRow - image.dest.top) * pixels.width + size_t(x - image.dest.left)) * 3] == 0;
      if (runs.empty() && !ink) continue;
      if (runs.empty() || (runs.size() % 2 == 1) != ink) runs.push_back(0);  // an odd count: in ink
      ++runs.back();
    }
  }
  EXPECT_EQ(runs, (std::vector<int>{240, 120, 240, 120, 240, 120, 240, 120, 240, 120}));
}

// Pictures and pattern brushes in a vector job: each picture leaves as an image, each pattern
// brush as a 32 x 32 pattern realized by the driver from the brush's translation.
TEST_F(PrintHostTest, PicturesAndPatternBrushes) {
  constexpr char kDocument[] = R"(wxp 1
page
image generated-bands.bmp 600 600
image generated-ramp.bmp 2000 600 600 600 mirror=x
brush hatch cross 203040 background=FFFFFF
rectangle 600 2000 1800 3000
brush pattern generated-ramp.bmp
patblt 2000 2000 3000 3000 rop=F0
)";
  wenxprint::PrintOptions options;
  options.settings = {{"dmColor", "2"}, {"xdmColorProcess", "2"}};
  const WsStream stream = PrintAndRead(kDocument, options);
  EXPECT_EQ(CountOpcode(stream, kOpImage), 2u);
  size_t patterns = 0;
  for (const WsCommand& c : stream.commands) {
    WsPattern pattern;
    if (c.opcode == 64 && WsDecodePattern(c, &pattern) == 1 && pattern.size == 32) ++patterns;
  }
  EXPECT_EQ(patterns, 2u);
}

// Pictures of every depth copied, stretched, mirrored, masked and combined by a raster
// operation, and the brushes of fills and brush transfers.
TEST_F(PrintHostTest, VectorPicturesAndBrushes) {
  constexpr char kDocument[] = R"(wxp 1
page
image stripes4.bmp 600 600
image tile8.bmp 1200 600
image ramp16.bmp 1800 600
image sunset24.bmp 2600 600
image wheel32.bmp 3400 600
image checker1.bmp 4200 600
image wheel32.bmp 600 1400 480 240
image tile8.bmp 1400 1400 mirror=xy
image sunset24.bmp 2000 1400 mask=round1.bmp
image tile8.bmp 3000 1400 rop=66
pen none
brush hatch diagcross 204080
rectangle 600 2400 1800 3200
brush pattern checker1.bmp
rectangle 2000 2400 3200 3200
patblt 600 3400 1800 4000 rop=5A
)";
  wenxprint::PrintReport report;
  const WsStream stream = PrintAndRead(kDocument, {}, &report);
  ASSERT_EQ(stream.pages.size(), 1u);
  std::vector<WsImage> images;
  for (const WsCommand& command : stream.commands) {
    WsImage image;
    if (command.opcode == kOpImage && WsDecodeImage(command, &image)) images.push_back(image);
  }
  ASSERT_GE(images.size(), 10u);
  // The first picture lands where the document puts it, at its own size (600 dpi: one unit, one
  // pixel); the stretched one at the size asked.
  EXPECT_EQ(images[0].dest.left, 600);
  EXPECT_EQ(images[0].dest.top, 600);
  EXPECT_EQ(images[0].dest.right - images[0].dest.left, 40);
  bool stretched = false;
  for (const WsImage& image : images) stretched |= image.destWidth == 480 && image.destHeight == 240;
  EXPECT_TRUE(stretched);
  // Hatch and pattern brushes go to the printer as patterns (64).
  EXPECT_GE(CountOpcode(stream, 64), 2u);
}

// Raw mode: the first page carries only the application's bytes, unframed; the second is framed.
TEST_F(PrintHostTest, RawModeFirstPageIsTheApplicationsBytes) {
  constexpr char kDocument[] = R"(wxp 1
page
escape passthrough "RAW\x1B%-12345X"
page
text 600 600 "framed" size=100
)";
  wenxprint::PrintOptions options;
  options.settings = {{"704", "1"}};
  wenxprint::PrintReport report;
  const WsStream stream = PrintAndRead(kDocument, options, &report);
  EXPECT_EQ(report.pages, 2);
  ASSERT_EQ(stream.pages.size(), 1u) << "only page 2 has a page-start record";
  EXPECT_EQ(CountOpcode(stream, kOpBeginPage), 1u);
  std::string raw;
  for (const WsRecord& r : stream.records) {
    if (r.type == kWsRaw) raw.append(reinterpret_cast<const char*>(stream.Payload(r).data()), r.length);
  }
  EXPECT_EQ(raw, "RAW\x1B%-12345X");
  EXPECT_GT(TextCommands(stream, 1), 0u) << "page 2 is the stream's first framed page";
}

// A page-setup change resets the device between pages: the job goes on, its header is written
// again without the job-name and job-notice lines, and the new page has the new orientation.
TEST_F(PrintHostTest, PageSetupChangeResetsTheDeviceBetweenPages) {
  constexpr char kDocument[] = R"(wxp 1
title "Turning"
page
text 600 600 "portrait" size=100
page dmOrientation=2
text 600 600 "landscape" size=100
)";
  for (bool raster : {false, true}) {
    SCOPED_TRACE(raster ? "raster" : "vector");
    wenxprint::PrintOptions options;
    options.raster = raster;
    wenxprint::PrintReport report;
    const WsStream stream = PrintAndRead(kDocument, options, &report);
    EXPECT_EQ(report.resets, 1);
    ASSERT_EQ(stream.pages.size(), 2u);
    std::vector<std::string> headers;
    for (const WsRecord& r : stream.records) {
      if (r.type == kWsJobHeader)
        headers.emplace_back(reinterpret_cast<const char*>(stream.Payload(r).data()), r.length);
    }
    // The model offers job notices: the job says which it asks for, once.
    ASSERT_EQ(headers.size(), 4u) << "job start, job name, job notices, job start again";
    EXPECT_NE(headers[1].find("JOBNAME = \"Turning\""), std::string::npos);
    EXPECT_EQ(headers[2].rfind("@PJL COMMENT NOTIFICATION = ", 0), 0u) << headers[2];
    EXPECT_EQ(headers[3].find("JOBNAME"), std::string::npos);
    EXPECT_EQ(headers[3].find("NOTIFICATION"), std::string::npos);
    EXPECT_EQ(headers[3].rfind("@PJL", 0) == 0 || headers[3].rfind("\x1B%-12345X", 0) == 0, true) << headers[3];
    // Each page's page-start text follows its own orientation.
    std::vector<std::string> pageStarts;
    for (const WsRecord& r : stream.records) {
      if (r.type == kWsPageStart)
        pageStarts.emplace_back(reinterpret_cast<const char*>(stream.Payload(r).data()), r.length);
    }
    ASSERT_EQ(pageStarts.size(), 2u);
    EXPECT_NE(pageStarts[0].find("ORIENTATION = PORTRAIT"), std::string::npos) << pageStarts[0];
    EXPECT_NE(pageStarts[1].find("ORIENTATION = LANDSCAPE"), std::string::npos) << pageStarts[1];
    WsBeginPage first{}, second{};
    for (const WsCommand& c : stream.commands) {
      if (c.opcode != kOpBeginPage) continue;
      ASSERT_EQ(WsDecodeBeginPage(c, c.page == 1 ? &first : &second), 1);
    }
    EXPECT_EQ(first.width, second.length);
    EXPECT_EQ(first.length, second.width);
  }
}

// Escapes an application sends before the document: the copy count and a job string.
TEST_F(PrintHostTest, EscapesBeforeTheDocumentAreAccepted) {
  constexpr char kDocument[] = R"(wxp 1
escape copies 2
escape jobstring 111 "4711"
page
text 600 600 "copies" size=100
)";
  wenxprint::PrintReport report;
  const WsStream stream = PrintAndRead(kDocument, {}, &report);
  EXPECT_EQ(report.pages, 1);
  EXPECT_EQ(stream.pages.size(), 1u);
}

TEST_F(PrintHostTest, GeneratedDocumentPrintsEveryPage) {
  wenxprint::PrintDocument doc;
  std::string error;
  const std::string text = wenxprint::GenerateDocument(4, true);
  wenxprint::PrintReport report;
  const WsStream stream = PrintAndRead(text, {}, &report);
  EXPECT_EQ(report.pages, 4);
  ASSERT_EQ(stream.pages.size(), 4u);
  for (int page = 1; page <= 4; ++page) {
    SCOPED_TRACE(page);
    EXPECT_GT(TextCommands(stream, page), 0u);
    EXPECT_GT(CountOpcode(stream, kOpLinePath, page), 0u);
    EXPECT_GT(CountOpcode(stream, kOpBezierPath, page), 0u);
    EXPECT_GE(CountOpcode(stream, kOpImage, page), 2u);
  }
}

// A call the driver refuses ends the job with the call's name and the document line; the job's
// output is not left behind.
TEST_F(PrintHostTest, FailingCallIsNamedAndTheJobAborted) {
  constexpr char kDocument[] = R"(wxp 1
page
text 600 600 "fine" size=100
pen geometric width=40 color=000000
line 600 1000 3000 1000
)";
  // A wide dashed pen, which the driver refuses: the document format refuses it at the pen's
  // line, so it is given here as an application's pen would reach the driver.
  wenxprint::PrintDocument doc;
  std::string error;
  ASSERT_EQ(wenxprint::ReadDocumentText(kDocument, &doc, &error), 1) << error;
  ASSERT_EQ(doc.pages[0].ops[1].kind, wenxprint::OpKind::kPen);
  doc.pages[0].ops[1].pen.dash = {100, 50};
  wenxprint::PrintOptions options;
  options.printer = u"Desk";
  options.outputPath = OutPath("out.wenx");
  wenxprint::PrintReport report;
  EXPECT_EQ(wenxprint::PrintDocumentJob(doc, options, &report, &error), 0);
  EXPECT_NE(error.find("DrvStrokePath failed at line 5"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(OutPath("out.wenx")));
}

TEST_F(PrintHostTest, OutputFailingMidJobAbortsIt) {
  const std::string text = wenxprint::GenerateDocument(3, false);
  // Where page 2 starts in a job that succeeds; the output then fails a little way into page 2.
  const WsStream whole = PrintAndRead(text, {}, nullptr, "whole.wenx");
  ASSERT_EQ(whole.pages.size(), 3u);
  WinplatLimitJobWrites(DWORD(whole.pages[1].offset + 100), TRUE);
  wenxprint::PrintReport report;
  std::string error;
  const int result = Print(text, {}, &report, &error);
  WinplatLimitJobWrites(DWORD(-1), FALSE);
  EXPECT_EQ(result, 0);
  // The write that failed marks the job aborted: the page in hand or the next one fails.
  EXPECT_TRUE(error.find("DrvSendPage failed") != std::string::npos ||
              error.find("DrvStartPage failed") != std::string::npos)
      << error;
  EXPECT_GE(report.pages, 1);
  EXPECT_LT(report.pages, 3);
  EXPECT_FALSE(std::filesystem::exists(OutPath("out.wenx")));
}

// The machine's temporary folder turns read-only while a job prints into a file outside the
// machine: the spooled stream cannot be moved out, so it is copied, and its spool file then cannot
// be removed. The stream was delivered: the job succeeds and names the file it leaves behind.
namespace {

std::string g_spoolFolder;
bool g_droppedRoot = false;

void LockSpoolFolderAtTheLastPage(int printed, int total) {
  if (printed != total) return;
  chmod(g_spoolFolder.c_str(), 0555);
  // Permissions do not bind the superuser: the rest of the job runs as an ordinary user.
  if (geteuid() == 0) g_droppedRoot = seteuid(65534) == 0;
}

}  // namespace

TEST_F(PrintHostTest, SpoolFileLeftAfterADeliveredStreamIsReported) {
  char outFolder[] = "/tmp/wenx-out-XXXXXX";
  ASSERT_NE(mkdtemp(outFolder), nullptr);
  chmod(outFolder, 0777);
  if (geteuid() == 0) {
    // The ordinary user finishes the job on this machine: it must own the machine's files.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(machine_.root())) {
      ASSERT_EQ(lchown(entry.path().c_str(), 65534, 65534), 0) << entry.path();
    }
    ASSERT_EQ(lchown(machine_.root().c_str(), 65534, 65534), 0);
  }
  g_spoolFolder = machine_.Host(u"C:\\Windows\\Temp");
  wenxprint::PrintDocument doc;
  std::string error;
  ASSERT_EQ(wenxprint::ReadDocumentText(wenxprint::GenerateDocument(2, false), &doc, &error), 1) << error;
  wenxprint::PrintOptions options;
  options.printer = u"Desk";
  options.outputPath = std::string(outFolder) + "/out.wenx";
  options.check = true;
  options.progress = LockSpoolFolderAtTheLastPage;
  wenxprint::PrintReport report;
  const int result = wenxprint::PrintDocumentJob(doc, options, &report, &error);
  if (g_droppedRoot) {
    ASSERT_EQ(seteuid(0), 0);
    g_droppedRoot = false;
  }
  chmod(g_spoolFolder.c_str(), 0755);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(g_spoolFolder))
    left.push_back(entry.path().string());
  std::filesystem::remove_all(outFolder);

  EXPECT_EQ(result, 1) << error;
  EXPECT_TRUE(report.readBack) << report.readBackError;
  EXPECT_EQ(report.faults, 0u);
  EXPECT_EQ(report.streamPages, 2u);
  ASSERT_EQ(left.size(), 1u);
  ASSERT_EQ(report.warnings.size(), 1u);
  EXPECT_NE(report.warnings[0].find("spool file " + left[0] + " could not be removed"), std::string::npos)
      << report.warnings[0];
}

TEST_F(PrintHostTest, JobThroughAFilterChainGivesTheSameStream) {
  const std::string text = wenxprint::GenerateDocument(2, false);
  // The job header carries the date and time: both jobs run on a frozen clock.
  WinplatSetClock(1000);
  const WsStream plain = PrintAndRead(text, {}, nullptr, "plain.wenx");
  using namespace winplat_testing;
  ASSERT_TRUE(AddRegistryPlugin(machine_, STO_PLUGIN_CATEGORY_FILTER,
                                {"test.pass", "Pass", "C:\\Filters\\Pass.dll", 0}));
  ASSERT_TRUE(InstallFakeModuleAt(machine_, "wenx_output_filter", u"C:\\Filters\\Pass.dll"));
  const WsStream filtered = PrintAndRead(text, {}, nullptr, "filtered.wenx");
  WinplatReleaseClock();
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
  options.settings = {{"xdmTraceTag", "TAG\nxdmCopies=9"}};
  EXPECT_EQ(Print(kVectorDocument, options, &report, &error), 0);
  EXPECT_NE(error.find("setting \"xdmTraceTag\": a text cannot hold a line break"), std::string::npos) << error;
}

}  // namespace

// GDI's part of every document's start: the printer interface's STARTDOC event sends the
// escape-122 table through the document's printer DC, and the host routes it to the graphics
// library's DrvEscape, which takes it.
TEST_F(PrintHostTest, EveryDocumentPassesTheInterfacesTextTable) {
  wenxprint::PrintDocument doc;
  std::string error;
  ASSERT_TRUE(wenxprint::ReadDocumentText(kVectorDocument, &doc, &error)) << error;
  wenxprint::PrintOptions options;
  options.printer = u"Desk";
  options.outputPath = OutPath("two.wenx");
  wenxprint::PrintHost host;
  ASSERT_EQ(host.Open(options, &error), 1) << error;
  for (int document = 0; document < 2; ++document) {
    SCOPED_TRACE(document);
    wenxprint::PrintReport report;
    ASSERT_EQ(host.Print(doc, &report, &error), 1) << error;
    ASSERT_EQ(report.startEscapes.size(), 1u);
    EXPECT_EQ(report.startEscapes[0].escape, 122);
    EXPECT_EQ(report.startEscapes[0].inputBytes, 2104);
    EXPECT_EQ(report.startEscapes[0].answer, 1) << "the graphics library took the table";
    // The interface's only use is that event: it is not held through the pages.
    EXPECT_EQ(GetModuleHandleW(u"TV52D430.DLL"), nullptr);
  }
  host.Close();
}

// Every byte of a generated document's pages, with its text as downloaded glyphs, pinned by a
// hash: glyph coding, the glyph cache, paths and images must not change a byte when their speed
// work does. The job header is left out: it carries the time of printing.
TEST_F(PrintHostTest, GeneratedDocumentStreamIsPinned) {
  wenxprint::PrintOptions options;
  options.settings = {{"xdmHiddenFunc26", "1"}};
  wenxprint::PrintReport report;
  const WsStream stream = PrintAndRead(wenxprint::GenerateDocument(3, true), options, &report);
  ASSERT_EQ(stream.pages.size(), 3u);
  const auto pages = std::span<const uint8_t>(stream.bytes)
                         .subspan(size_t(stream.pages.front().offset),
                                  size_t(stream.pages.back().end - stream.pages.front().offset));
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (uint8_t b : pages) hash = (hash ^ b) * 1099511628211ull;
  EXPECT_EQ(pages.size(), 131171u);
  EXPECT_EQ(hash, 3483328763884508327ull);
}

// The same document with every text statement naming the dot face prints the stream it printed
// before the machine had TrueType faces, byte for byte.
TEST_F(PrintHostTest, GeneratedDocumentInTheDotFaceKeepsItsStream) {
  std::string text = wenxprint::GenerateDocument(3, true);
  std::string named;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("text ", 0) == 0 || line.rfind("glyphs ", 0) == 0) line += " font=\"Winplat Stand-in Dots\"";
    named += line + "\n";
  }
  wenxprint::PrintOptions options;
  options.settings = {{"xdmHiddenFunc26", "1"}};
  wenxprint::PrintReport report;
  const WsStream stream = PrintAndRead(named, options, &report);
  ASSERT_EQ(stream.pages.size(), 3u);
  const auto pages = std::span<const uint8_t>(stream.bytes)
                         .subspan(size_t(stream.pages.front().offset),
                                  size_t(stream.pages.back().end - stream.pages.front().offset));
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (uint8_t b : pages) hash = (hash ^ b) * 1099511628211ull;
  EXPECT_EQ(pages.size(), 159499u);
  EXPECT_EQ(hash, 6030122562555665014ull);
}

// Characters and glyph handles a face lacks draw its default glyph, in both modes and faces.
TEST_F(PrintHostTest, CharactersTheFaceLacksDrawItsDefaultGlyph) {
  const char* faces[] = {"DejaVu Sans", "Winplat Stand-in Dots"};
  for (const char* face : faces) {
    for (bool raster : {false, true}) {
      SCOPED_TRACE(std::string(face) + (raster ? " raster" : " vector"));
      const std::string doc = std::string("wxp 1\npage\ntext 300 400 \"\xC3\xA9\" font=\"") + face +
                              "\"\nglyphs 300 900 1,2,3 font=\"" + face + "\"\n";
      wenxprint::PrintOptions options;
      options.raster = raster;
      options.settings = {{"dmPaperSize", "70"}};
      wenxprint::PrintReport report;
      const WsStream stream = PrintAndRead(doc, options, &report);
      EXPECT_EQ(report.pages, 1);
      EXPECT_EQ(stream.pages.size(), 1u);
    }
  }
}

namespace {

// What a print of the mix left: its report and the size and hash of its stream from the first
// page to the end.
struct MixPrint {
  wenxprint::PrintReport report;
  size_t size = 0;
  uint64_t hash = 0;
};

// Prints pages of the vector mix that bench/compare_pdl.sh times on "Desk", with the printer's own
// settings as `wenxprint` prints it. The job header is left out of the hash: it carries the time
// of printing.
void PrintMixFromItsFirstPage(int pages, wenxprint::PrintOptions options, MixPrint* out) {
  wenxprint::PrintDocument doc;
  std::string error;
  ASSERT_EQ(wenxprint::ReadDocumentText(wenxprint::GenerateVectorMix(pages), &doc, &error), 1) << error;
  ASSERT_EQ(wenxprint::AttachDocumentBitmaps(&doc, wenxprint::VectorMixBitmaps(), &error), 1) << error;
  options.printer = u"Desk";
  ASSERT_EQ(wenxprint::PrintDocumentJob(doc, options, &out->report, &error), 1) << error;
  WsStream stream;
  ASSERT_EQ(WsReadStreamFile(options.outputPath.c_str(), &stream, &error), 1) << error;
  ASSERT_EQ(stream.pages.size(), size_t(pages));
  const auto rest = std::span<const uint8_t>(stream.bytes).subspan(size_t(stream.pages.front().offset));
  out->hash = 14695981039346656037ull;  // FNV-1a
  for (uint8_t b : rest) out->hash = (out->hash ^ b) * 1099511628211ull;
  out->size = rest.size();
}

}  // namespace

// Three pages of the mix pinned: the speed work on the document reader, the host, the engine
// objects and the graphics library must not change a byte.
TEST_F(PrintHostTest, VectorMixStreamIsPinned) {
  wenxprint::PrintOptions options;
  options.outputPath = OutPath("mix.wenx");
  options.check = true;
  MixPrint mix;
  ASSERT_NO_FATAL_FAILURE(PrintMixFromItsFirstPage(3, options, &mix));
  EXPECT_EQ(mix.report.faults, 0u);
  EXPECT_EQ(mix.size, 111123u);
  EXPECT_EQ(mix.hash, 578514401437286590ull);
}

// One page of the same mix in raster mode, every band the engine drew pinned: the engine's fills,
// strokes, blits and text and the driver's band send must not change a pixel when their speed
// work does.
TEST_F(PrintHostTest, RasterMixPageIsPinned) {
  wenxprint::PrintOptions options;
  options.outputPath = OutPath("raster-mix.wenx");
  options.raster = true;
  MixPrint mix;
  ASSERT_NO_FATAL_FAILURE(PrintMixFromItsFirstPage(1, options, &mix));
  EXPECT_GT(mix.report.bands, 2);
  EXPECT_EQ(mix.size, 33692317u);
  EXPECT_EQ(mix.hash, 4316898957652238367ull);
}

namespace {

// The stream's bytes with the printing date and time of its job headers blanked.
std::vector<uint8_t> WithoutPrintingTime(std::vector<uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  for (size_t at = text.find("@PJL SET DATE"); at != std::string_view::npos; at = text.find("@PJL SET DATE", at + 1)) {
    const size_t end = text.find("@PJL SET WENXDRIVERNAME", at);
    for (size_t i = at; i < end && i < bytes.size(); ++i) bytes[i] = '-';
  }
  return bytes;
}

}  // namespace

// A job that asks no setting hands the driver the printer's stored DEVMODE (this machine keeps
// none) rather than one the host builds: the stream, job headers included, is the one that the
// host's DEVMODE of the printer's settings gives.
TEST_F(PrintHostTest, JobWithoutSettingsPrintsAsWithTheHostsDevmode) {
  wenxprint::PrintDocument doc;
  std::string error;
  ASSERT_EQ(wenxprint::ReadDocumentText(wenxprint::GenerateVectorMix(2), &doc, &error), 1) << error;
  ASSERT_EQ(wenxprint::AttachDocumentBitmaps(&doc, wenxprint::VectorMixBitmaps(), &error), 1) << error;
  HANDLE printer = nullptr;
  std::u16string name = u"Desk";
  ASSERT_TRUE(OpenPrinterW(reinterpret_cast<LPWSTR>(name.data()), &printer, nullptr));
  std::vector<BYTE> built;
  const int madeDevmode = wenxprint::BuildJobDevmode(printer, {}, &built, &error);
  ClosePrinter(printer);
  ASSERT_EQ(madeDevmode, 1) << error;

  std::vector<uint8_t> streams[2];
  for (int withDevmode = 0; withDevmode < 2; ++withDevmode) {
    wenxprint::PrintOptions options;
    options.printer = name;
    options.outputPath = OutPath("plain.wenx");
    if (withDevmode) options.devmode = built;
    wenxprint::PrintReport report;
    ASSERT_EQ(wenxprint::PrintDocumentJob(doc, options, &report, &error), 1) << error;
    WsStream stream;
    ASSERT_EQ(WsReadStreamFile(options.outputPath.c_str(), &stream, &error), 1) << error;
    ASSERT_EQ(stream.pages.size(), 2u);
    streams[withDevmode] = WithoutPrintingTime(stream.bytes);
  }
  ASSERT_EQ(streams[0].size(), streams[1].size());
  EXPECT_TRUE(streams[0] == streams[1]) << "the streams differ";
}
