// Test support for the print host: a fresh machine with the driver, our output library and
// printers, and documents printed on it into stream files read back with the stream reader.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document.h"
#include "print_host.h"
#include "setup.h"
#include "temp_machine.h"
#include "wenxstream.h"

inline constexpr char16_t kTestDriver[] = u"TAVEN ostira QT K3600 WENX";

class PrintMachineTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(AddPrinter(u"Desk")); }

  bool AddPrinter(const std::u16string& name) {
    std::string error;
    wenxsetup::DriverDefinition driver{kTestDriver, winplat_testing::BuildLibDir(),
                                 std::string(WENX_SOURCE_DIR) + "/common/tests/data/TV52Q179.WXD", {}};
    const int ok = wenxsetup::SetupMachine(machine_.root(), driver, {name, u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED},
                                           &error);
    EXPECT_EQ(ok, 1) << error;
    return ok == 1;
  }

  std::string OutPath(const std::string& name) const { return machine_.root() + "/" + name; }

  // Prints document text on a printer into `file`; answers the host's result and its message.
  int Print(const std::string& text, wenxprint::PrintOptions options, wenxprint::PrintReport* report,
            std::string* error, const std::string& file = "out.wenx") {
    wenxprint::PrintDocument doc;
    if (!wenxprint::ReadDocumentText(text, &doc, error)) return -1;
    if (!wenxprint::AttachDocumentBitmaps(&doc, Bitmaps(), error)) return -1;
    if (options.printer.empty()) options.printer = u"Desk";
    options.outputPath = OutPath(file);
    return wenxprint::PrintDocumentJob(doc, options, report, error);
  }

  // Prints and reads the stream back, which must have no fault.
  WsStream PrintAndRead(const std::string& text, const wenxprint::PrintOptions& options,
                        wenxprint::PrintReport* report = nullptr, const std::string& file = "out.wenx") {
    wenxprint::PrintReport ignored;
    std::string error;
    EXPECT_EQ(Print(text, options, report != nullptr ? report : &ignored, &error, file), 1) << error;
    WsStream stream;
    EXPECT_EQ(WsReadStreamFile(OutPath(file).c_str(), &stream, &error), 1) << error;
    std::string faults;
    WsFormatFaults(stream, &faults);
    EXPECT_TRUE(stream.faults.empty()) << faults;
    return stream;
  }

  // Bitmaps the test documents may name: the generator's pictures and the sample's.
  static std::vector<std::pair<std::string, std::string>> Bitmaps() {
    auto files = wenxprint::GeneratedBitmaps();
    for (const char* name : {"sunset24.bmp", "wheel32.bmp", "ramp16.bmp", "tile8.bmp", "stripes4.bmp", "round1.bmp",
                             "checker1.bmp"}) {
      std::ifstream in(std::string(WENX_SOURCE_DIR) + "/host/print/samples/" + name, std::ios::binary);
      files.emplace_back(name, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    return files;
  }

  winplat_testing::TempMachine machine_;
};

// How many commands of an opcode a page (1-based) holds; page 0: the whole stream.
inline size_t CountOpcode(const WsStream& stream, uint8_t opcode, int page = 0) {
  size_t n = 0;
  for (const WsCommand& c : stream.commands) {
    if (c.opcode == opcode && (page == 0 || c.page == page)) ++n;
  }
  return n;
}
