// wenxprint: prints a document through the graphics library on a stand-in machine into a WENX
// print-stream file. The machine folder is set up first when it holds no printer (the drivers
// from the build output, the project's model description, one printer).
// Exit status: 0 printed, 1 failed (the message names the call or the step), 2 usage error.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "document.h"
#include "print_host.h"
#include "setup.h"

namespace {

constexpr char kUsage[] =
    "usage: wenxprint --machine DIR --out FILE [--printer NAME] [--raster] [--emf]\n"
    "                 [--set NAME=VALUE]... [--lib-dir DIR] [--model FILE] (DOCUMENT | --generate PAGES)\n";
constexpr char16_t kDriverName[] = u"TAVEN ostira QT K3600 WENX";
constexpr char16_t kDefaultPrinter[] = u"WENX Printer";

int Usage(const std::string& why) {
  std::fprintf(stderr, "wenxprint: %s\n%s", why.c_str(), kUsage);
  return 2;
}

int Failed(const std::string& why) {
  std::fprintf(stderr, "wenxprint: %s\n", why.c_str());
  return 1;
}

// The build output folder beside the command's own folder (build/bin -> build/lib).
std::string DefaultLibDir(const char* argv0) {
  std::error_code ec;
  const auto self = std::filesystem::canonical("/proc/self/exe", ec);
  const auto base = ec ? std::filesystem::path(argv0).parent_path() : self.parent_path();
  return (base.parent_path() / "lib").string();
}

}  // namespace

int main(int argc, char** argv) {
  std::string machine, out, document, libDir, model = std::string(WENX_SOURCE_DIR) + "/common/tests/data/TV52Q179.WXD";
  std::u16string printer;
  int generate = 0;
  wenxprint::PrintOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string* into) {
      if (i + 1 >= argc) return false;
      *into = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--machine") {
      if (!value(&machine)) return Usage("--machine needs a folder");
    } else if (a == "--out") {
      if (!value(&out)) return Usage("--out needs a file");
    } else if (a == "--printer") {
      if (!value(&v)) return Usage("--printer needs a name");
      printer = wenxsetup::FromUtf8(v);
    } else if (a == "--lib-dir") {
      if (!value(&libDir)) return Usage("--lib-dir needs a folder");
    } else if (a == "--model") {
      if (!value(&model)) return Usage("--model needs a file");
    } else if (a == "--raster") {
      options.raster = true;
    } else if (a == "--emf") {
      options.emfPlayback = true;
    } else if (a == "--set") {
      if (!value(&v) || v.find('=') == std::string::npos || v.find('=') == 0) return Usage("--set needs NAME=VALUE");
      options.settings.emplace_back(v.substr(0, v.find('=')), v.substr(v.find('=') + 1));
    } else if (a == "--generate") {
      if (!value(&v) || (generate = std::atoi(v.c_str())) < 1 || generate > 10000)
        return Usage("--generate needs a page count of 1..10000");
    } else if (!a.empty() && a[0] == '-') {
      return Usage("unknown option " + a);
    } else if (document.empty()) {
      document = a;
    } else {
      return Usage("one document only");
    }
  }
  if (machine.empty() || out.empty()) return Usage("--machine and --out are needed");
  if (document.empty() == (generate == 0)) return Usage("give a document or --generate, not both or neither");

  wenxprint::PrintDocument doc;
  std::string error;
  if (generate != 0) {
    if (!wenxprint::ReadDocumentText(wenxprint::GenerateDocument(generate, true), &doc, &error) ||
        !wenxprint::AttachDocumentBitmaps(&doc, wenxprint::GeneratedBitmaps(), &error))
      return Failed(error);
  } else if (!wenxprint::ReadDocumentFile(document, &doc, &error)) {
    return Failed(error);
  }

  // The machine: its driver kept in step with the build (files that changed are updated), and
  // a printer added when it has none of the name asked for.
  std::error_code ec;
  std::filesystem::create_directories(machine, ec);
  const std::string root = std::filesystem::absolute(machine, ec).string();
  setenv("WINPLAT_ROOT", root.c_str(), 1);
  wenxsetup::DriverDefinition driver{kDriverName, libDir.empty() ? DefaultLibDir(argv[0]) : libDir, model, {}};
  std::vector<wenxsetup::PrinterSummary> printers;
  wenxsetup::SetupListPrinters(&printers, &error);
  bool found = false;
  for (const auto& p : printers) found = found || printer.empty() || p.name == printer;
  if (!found) {
    wenxsetup::PrinterDefinition definition{printer.empty() ? kDefaultPrinter : printer, u"LPT1:", u"",
                                              PRINTER_ATTRIBUTE_QUEUED};
    if (!wenxsetup::SetupMachine(root, driver, definition, &error)) return Failed("setting up the machine: " + error);
    std::printf("set up the machine in %s with the printer \"%s\"\n", root.c_str(),
                wenxsetup::ToUtf8(definition.name).c_str());
    printers = {{definition.name, definition.port, driver.name, definition.attributes}};
  } else {
    wenxsetup::SetupDone done = wenxsetup::SetupDone::kKept;
    if (!wenxsetup::SetupInstallDriver(driver, &error, &done)) return Failed("updating the driver: " + error);
    if (done == wenxsetup::SetupDone::kUpdated)
      std::printf("updated the driver in %s (its files had changed)\n", root.c_str());
  }
  options.printer = printer;
  if (options.printer.empty()) options.printer = printers.front().name;
  options.outputPath = out;

  wenxprint::PrintReport report;
  if (!wenxprint::PrintDocumentJob(doc, options, &report, &error)) return Failed(error);
  std::printf("printed %d page%s on \"%s\" into %s: %zu records, %llu bytes", report.pages,
              report.pages == 1 ? "" : "s", wenxsetup::ToUtf8(options.printer).c_str(), out.c_str(), report.records,
              static_cast<unsigned long long>(report.bytes));
  if (report.bands != 0) std::printf(", %d bands", report.bands);
  if (report.resets != 0) std::printf(", %d page-setup change%s", report.resets, report.resets == 1 ? "" : "s");
  std::printf("\n");
  if (report.faults != 0) return Failed("the stream has " + std::to_string(report.faults) + " faults (see wenxdump --check)");
  return 0;
}
