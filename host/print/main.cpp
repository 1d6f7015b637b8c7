// wenxprint: prints a document through the graphics library on a stand-in machine into a WENX
// print-stream file. The machine folder is set up first when it holds no printer (the drivers
// from the build output, the project's model description, one printer).
// Exit status: 0 printed, 1 failed (the message names the call or the step), 2 usage error.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document.h"
#include "model_check.h"
#include "store/settings_ini_check.h"
#include "print_host.h"
#include "setup.h"
#include "wenxstream.h"

namespace {

constexpr char kUsage[] =
    "usage: wenxprint [--machine DIR] --out FILE [options] (DOCUMENT | --generate PAGES)\n";
constexpr char kHelp[] =
    "Prints a document through the graphics library on a stand-in machine into a print-stream file.\n"
    "\n"
    "  DOCUMENT            a document file (README.md, \"The document format\")\n"
    "  --generate PAGES    print a generated document of 1..10000 pages instead\n"
    "  --machine DIR       the machine folder (also spelt --root); else $WINPLAT_ROOT. A folder\n"
    "                      without a printer is set up with the driver and one printer first\n"
    "  --out FILE          the print-stream file; - writes the stream to standard output\n"
    "  --printer NAME      the printer to print on (names match without regard to case); without\n"
    "                      it, the machine's first printer, marked \"default\" by `wenxsetup list`\n"
    "  --raster            print in raster mode: the engine draws each band, the driver sends it\n"
    "  --emf               play the pages back as the spooler does from a journal\n"
    "  --page-images DIR   also write each page as a picture at about 150 dpi, DIR/page-0001.png ...:\n"
    "                      the page's bands joined (a vector job is printed once more in raster mode)\n"
    "  --set NAME=VALUE    change a setting of the job (dmCopies=2, xdmColorProcess=1, 704=1);\n"
    "                      settings the driver changes are reported after the job\n"
    "  --list-settings     list the printer's job settings: id, name, current value and the values\n"
    "                      the model allows, then exit (no document needed)\n"
    "  --lib-dir DIR       the driver files for a new machine (default: build/lib beside this program)\n"
    "  --model FILE        the model description for a new machine\n"
    "  -h, --help          this text\n"
    "\n"
    "Exit status: 0 printed, 1 failed (the message names the call and the document line), 2 usage error.\n";
constexpr char16_t kDriverName[] = u"TAVEN ostira QT K3600 WENX";
constexpr char16_t kDefaultPrinter[] = u"WENX Printer";

// Messages go to standard error when the stream itself goes to standard output.
FILE* g_messages = stdout;

int Usage(const std::string& why) {
  std::fprintf(stderr, "wenxprint: %s\n%s(wenxprint --help lists the options)\n", why.c_str(), kUsage);
  return 2;
}

int Failed(const std::string& why) {
  std::fprintf(stderr, "wenxprint: %s\n", why.c_str());
  return 1;
}

void SayWaiting(const std::string& root) {
  std::fprintf(stderr, "wenxprint: the machine %s is in use by another program; waiting for it\n", root.c_str());
}

// A progress line every few seconds once a job has run for a few seconds.
std::chrono::steady_clock::time_point g_started, g_lastProgress;
void Progress(int printed, int total) {
  const auto now = std::chrono::steady_clock::now();
  if (now - g_started < std::chrono::seconds(3) || now - g_lastProgress < std::chrono::seconds(2)) return;
  g_lastProgress = now;
  const double seconds = std::chrono::duration<double>(now - g_started).count();
  std::fprintf(stderr, "wenxprint: page %d of %d printed (%.0f s)\n", printed, total, seconds);
}

int CopyToStandardOutput(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char buffer[1 << 16];
  while (in) {
    in.read(buffer, sizeof buffer);
    const size_t n = size_t(in.gcount());
    if (n != 0 && std::fwrite(buffer, 1, n, stdout) != n) return 0;
  }
  return std::fflush(stdout) == 0 && !in.bad();
}

// A damaged settings INI is said once, before the driver reads it as empty and writes over it; the
// damaged file is kept beside it.
void SayDamagedSettingsFile(std::u16string printer) {
  HANDLE handle = nullptr;
  if (!OpenPrinterW(reinterpret_cast<LPWSTR>(printer.data()), &handle, nullptr)) return;
  char message[1024];
  if (StoJudgePrinterSettingsIni(handle, reinterpret_cast<LPCWSTR>(printer.c_str()), message, sizeof message) ==
      kStoIniDamagedKept)
    std::fprintf(stderr, "wenxprint: %s\n", message);
  ClosePrinter(handle);
}

}  // namespace

int main(int argc, char** argv) {
  std::string machine, out, document, libDir, pageImages, model = std::string(WENX_SOURCE_DIR) + "/common/tests/data/TV52Q179.WXD";
  std::u16string printer;
  int generate = 0;
  bool listSettings = false;
  bool modelGiven = false;
  wenxprint::PrintOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string* into) {
      if (i + 1 >= argc) return false;
      *into = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      std::fputs(kHelp, stdout);
      return 0;
    } else if (a == "--machine" || a == "--root") {
      if (!value(&machine) || machine.empty()) return Usage(a + " needs a folder");
    } else if (a == "--out") {
      if (!value(&out) || out.empty()) return Usage("--out needs a file (- for standard output)");
    } else if (a == "--printer") {
      if (!value(&v) || v.empty()) return Usage("--printer needs a name");
      printer = wenxsetup::FromUtf8(v);
      if (printer.empty()) return Usage("--printer: the name is not valid UTF-8");
    } else if (a == "--lib-dir") {
      if (!value(&libDir)) return Usage("--lib-dir needs a folder");
    } else if (a == "--model") {
      if (!value(&model)) return Usage("--model needs a file");
      modelGiven = true;
    } else if (a == "--page-images") {
      if (!value(&pageImages) || pageImages.empty()) return Usage("--page-images needs a folder");
    } else if (a == "--list-settings") {
      listSettings = true;
    } else if (a == "--raster") {
      options.raster = true;
    } else if (a == "--emf") {
      options.emfPlayback = true;
    } else if (a == "--set") {
      if (!value(&v) || v.find('=') == std::string::npos || v.find('=') == 0) return Usage("--set needs NAME=VALUE");
      const std::string name = v.substr(0, v.find('=')), setting = v.substr(v.find('=') + 1);
      if (wenxprint::FindJobSetting(name) == 0)
        return Usage("--set " + v + ": unknown setting \"" + name + "\" (a DEVMODE field such as dmCopies, a "
                     "driver setting such as xdmColorProcess, or a setting id)");
      std::u16string text;
      if (!wenxprint::DecodeUtf8(setting, &text)) return Usage("--set " + name + ": the value is not valid UTF-8");
      options.settings.emplace_back(name, setting);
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
  if (machine.empty()) {
    const char* env = std::getenv("WINPLAT_ROOT");
    if (env == nullptr || *env == '\0') return Usage("--machine (or $WINPLAT_ROOT) names the machine folder");
    machine = env;
  }
  if (out.empty() && !listSettings) return Usage("--out is needed");
  if (!listSettings && document.empty() == (generate == 0))
    return Usage("give a document or --generate, not both or neither");
  const bool toStandardOutput = out == "-";
  if (!pageImages.empty()) {
    // The folder is checked before the job, so a long job does not end in a picture it cannot write.
    std::error_code made;
    std::filesystem::create_directories(pageImages, made);
    if (!std::filesystem::is_directory(pageImages, made) || access(pageImages.c_str(), W_OK) != 0)
      return Failed("--page-images " + pageImages + ": not a folder that can be written");
  }
  if (toStandardOutput) g_messages = stderr;

  // A generated document is held whole; a document file is read page by page as it prints.
  wenxprint::PrintDocument doc;
  wenxprint::DocumentReader reader;
  std::string error;
  if (listSettings) {
    // No document: the settings are listed once the machine is ready.
  } else if (generate != 0) {
    if (!wenxprint::ReadDocumentText(wenxprint::GenerateDocument(generate, true), &doc, &error) ||
        !wenxprint::AttachDocumentBitmaps(&doc, wenxprint::GeneratedBitmaps(), &error))
      return Failed(error);
  } else if (!reader.Open(document, &error)) {
    return Failed(error);
  }
  auto print = [&](wenxprint::PrintHost& on, wenxprint::PrintReport* report) {
    if (generate != 0) return on.Print(doc, report, &error);
    return reader.Rewind(&error) && on.Print(reader, report, &error) ? 1 : 0;
  };

  std::error_code ec;
  const std::string root = std::filesystem::absolute(machine, ec).lexically_normal().string();
  setenv("WINPLAT_ROOT", root.c_str(), 1);
  // One program at a time sets up the machine and loads its driver: a second print waits rather
  // than load a driver whose files are being replaced.
  wenxsetup::MachineLock lock;
  if (!lock.Take(root, SayWaiting, &error)) return Failed(error);

  // The machine: its driver kept in step with the build (files that changed are updated), and
  // a printer added when it has none.
  wenxsetup::DriverDefinition driver{kDriverName, libDir.empty() ? wenxsetup::SetupDefaultLibDir(argv[0]) : libDir, model, {}};
  driver.keepInstalledFiles = true;
  driver.modelFromBuild = !modelGiven;
  driver.checkModel = wenxsetup::CheckModelDescription;
  std::vector<wenxsetup::PrinterSummary> printers;
  if (wenxsetup::SetupIsMachine(root)) wenxsetup::SetupListPrinters(&printers, &error);
  if (printers.empty()) {
    // A new machine gets its one printer, under the name asked for.
    wenxsetup::PrinterDefinition definition{printer.empty() ? kDefaultPrinter : printer, u"LPT1:", u"",
                                            PRINTER_ATTRIBUTE_QUEUED};
    if (!wenxsetup::SetupMachine(root, driver, definition, &error)) return Failed("setting up the machine: " + error);
    std::fprintf(g_messages, "set up the machine in %s with the printer \"%s\"\n", root.c_str(),
                 wenxsetup::ToUtf8(definition.name).c_str());
    options.printer = definition.name;
  } else {
    const wenxsetup::PrinterSummary* found =
        printer.empty() ? &printers.front() : wenxsetup::SetupMatchPrinter(printers, printer);
    if (found == nullptr)
      return Failed("no printer \"" + wenxsetup::ToUtf8(printer) + "\" in " + root + "; its printers: " +
                    wenxsetup::SetupPrinterList(printers) + " (add one with wenxsetup add-printer)");
    options.printer = found->name;
    wenxsetup::SetupDone done = wenxsetup::SetupDone::kKept;
    if (!wenxsetup::SetupInstallDriver(driver, &error, &done)) return Failed("updating the driver: " + error);
    if (done == wenxsetup::SetupDone::kUpdated)
      std::fprintf(g_messages, "updated the driver in %s (its files had changed)\n", root.c_str());
    std::string modelInUse;
    if (wenxsetup::SetupModelInUse(found->driver, model, &modelInUse))
      std::fprintf(g_messages, "the job uses the model description %s that the machine was set up with\n",
                   modelInUse.c_str());
  }
  SayDamagedSettingsFile(options.printer);
  if (listSettings) {
    HANDLE handle = nullptr;
    std::u16string name = options.printer;
    std::string list;
    if (!OpenPrinterW(reinterpret_cast<LPWSTR>(name.data()), &handle, nullptr))
      return Failed("cannot open the printer \"" + wenxsetup::ToUtf8(name) + "\"");
    const int listed = wenxprint::ListJobSettings(handle, &list);
    ClosePrinter(handle);
    if (!listed) return Failed("the settings library cannot build the printer's settings");
    std::fputs(list.c_str(), stdout);
    return 0;
  }
  // The stream to standard output is spooled into a file of the machine first.
  options.outputPath = toStandardOutput ? root + "/C/Windows/Temp/wenxprint-stdout-" + std::to_string(getpid()) + ".wenx"
                                        : out;
  g_started = g_lastProgress = std::chrono::steady_clock::now();
  options.progress = Progress;

  if (options.raster) options.pageImages = pageImages;
  // A vector job's pages are pictured by printing them once more in raster mode, into a stream
  // file of the machine that is dropped afterwards.
  wenxprint::PrintOptions pictures = options;
  pictures.raster = true;
  pictures.pageImages = pageImages;
  pictures.progress = nullptr;
  pictures.outputPath = root + "/C/Windows/Temp/wenxprint-pictures-" + std::to_string(getpid()) + ".wenx";
  const bool picturePass = !pageImages.empty() && !options.raster;

  wenxprint::PrintReport report, pictureReport;
  wenxprint::PrintHost host, pictureHost;
  if (!host.Open(options, &error)) return Failed(error);
  if (picturePass && !pictureHost.Open(pictures, &error)) return Failed("printing the page pictures: " + error);
  lock.Release();
  const int printed = print(host, &report);
  host.Close();
  if (!printed) return Failed(error);
  if (picturePass) {
    const int pictured = print(pictureHost, &pictureReport);
    pictureHost.Close();
    std::filesystem::remove(pictures.outputPath, ec);
    if (!pictured) return Failed("printing the page pictures: " + error);
    report.pageImages = pictureReport.pageImages;
  }
  for (const std::string& line : report.changedSettings)
    std::fprintf(g_messages, "the driver changed the setting %s\n", line.c_str());
  std::fprintf(g_messages, "printed %d page%s on \"%s\" into %s", report.pages, report.pages == 1 ? "" : "s",
               wenxsetup::ToUtf8(options.printer).c_str(), toStandardOutput ? "standard output" : out.c_str());
  if (report.readBack)
    std::fprintf(g_messages, ": %zu records, %llu bytes", report.records, static_cast<unsigned long long>(report.bytes));
  if (report.bands != 0) std::fprintf(g_messages, ", %d bands", report.bands);
  if (report.resets != 0)
    std::fprintf(g_messages, ", %d page-setup change%s", report.resets, report.resets == 1 ? "" : "s");
  std::fprintf(g_messages, "\n");
  if (!pageImages.empty())
    std::fprintf(g_messages, "wrote %d page picture%s into %s%s\n", report.pageImages, report.pageImages == 1 ? "" : "s",
                 pageImages.c_str(), picturePass ? " (the pages printed once more in raster mode)" : "");
  for (const std::string& warning : report.warnings) std::fprintf(stderr, "wenxprint: %s\n", warning.c_str());
  int status = 0;
  if (!report.readBack) {
    std::fprintf(stderr, "wenxprint: the stream was not checked: %s\n", report.readBackError.c_str());
    status = 1;
  } else if (!report.commandsChecked) {
    std::fprintf(g_messages, "%llu pages over %llu MiB were counted, their commands not judged\n",
                 static_cast<unsigned long long>(report.pagesNotJudged),
                 static_cast<unsigned long long>(kWsMaxPiece >> 20));
  }
  if (toStandardOutput) {
    const bool copied = CopyToStandardOutput(options.outputPath);
    std::filesystem::remove(options.outputPath, ec);
    if (!copied) return Failed("cannot write the stream to standard output");
  }
  if (report.faults != 0) return Failed("the stream has " + std::to_string(report.faults) + " faults (see wenxdump --check)");
  return status;
}
