// wenxui: opens a printer's document or printer properties on a stand-in machine as an application
// does, lets a script act on the sheet as a user would, saves every page of the sheet as an image,
// presses OK (or Cancel) and prints the resulting settings.
// Exit status: 0 the sheet ended with OK, 1 it was cancelled, 2 a usage error, a script error or a
// driver failure (the message names the script's line or the call).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "setup.h"
#include "ui_host.h"

namespace {

// Turns a command line into one run of a printer's sheet, and that run's outcome into printed text
// and an exit status. main fills a MachineOptions and a SheetOptions from the arguments, and
// refuses bad combinations and unreadable input before the machine is touched. PrepareMachine then
// yields the printer's name, which either ListPageControls or RunSheet works on. RunSheet leaves
// its outcome in a SheetResult, and the reporting after it reads from there. Usage and Failed
// write to stderr and return the status, so main leaves on an error with a single return
// statement.
constexpr char kUsage[] =
    "usage: wenxui --machine DIR [--printer NAME] [--document | --device] [--script FILE] [--images DIR]\n"
    "              [--cancel] [--settings] [--save-devmode FILE] [--log] [--lib-dir DIR] [--model FILE]\n"
    "       wenxui --machine DIR [--printer NAME] [--document | --device] --list-controls [PAGE]\n";
// Kept apart from kUsage because --help prints both, while a usage error prints the short synopsis
// alone, so that its reason is not buried under the option list.
constexpr char kHelp[] =
    "Opens a printer's property sheet on a stand-in machine as an application does, runs a script of\n"
    "user actions on it, saves its pages as PNG images and presses OK.\n"
    "\n"
    "  --machine DIR    the machine folder (also spelt --root); else $WINPLAT_ROOT. A folder without\n"
    "                   a printer is set up first with the driver and the printer \"WENX Printer\";\n"
    "                   a machine that lacks the placeholder resource libraries gets them\n"
    "  --printer NAME   the printer (names match without regard to case); without it, the machine's\n"
    "                   first printer\n"
    "  --document       the document properties (the default): the printer's DEVMODE is asked for\n"
    "                   and handed to the sheet as an application's\n"
    "  --device         the printer properties instead\n"
    "  --script FILE    the user's actions, one a line (page, click, check, type, select, answer,\n"
    "                   snapshot ...); the script leaves the sheet open, wenxui closes it\n"
    "  --images DIR     save every page of the sheet as DIR/NN-<page id>.png after the script; a\n"
    "                   script's snapshot \"NAME.png\" lands there too (plain file names only)\n"
    "  --cancel         close the sheet with Cancel instead of OK\n"
    "  --settings       print the resulting DEVMODE: its fields and every setting, the changed ones\n"
    "                   marked with *\n"
    "  --save-devmode FILE  write the DEVMODE the document sheet ended with (its public and private\n"
    "                   parts, as DocumentPropertiesW returned it) into FILE, for wenxprint --devmode;\n"
    "                   after Cancel it is the DEVMODE the sheet was given\n"
    "  --log            print the log of what the user saw: pages, boxes and their answers, help calls\n"
    "  --list-controls [PAGE]  open the sheet that has the page (template id or name) on the machine\n"
    "                   and list the controls it shows there: id, name, kind, text, state (enabled or\n"
    "                   greyed, checked) and the entries a script's select takes; scripts may name\n"
    "                   pages and controls so. Without a page, the pages of both sheets (--document\n"
    "                   or --device: one sheet's). The sheet is closed with Cancel\n"
    "  --lib-dir DIR    the driver files for a new machine (default: build/lib beside this program)\n"
    "  --model FILE     the model description for a new machine (refused on a machine that has one)\n"
    "  -h, --help       this text\n"
    "\n"
    "Exit status: 0 the sheet ended with OK, 1 it was cancelled, 2 a usage error, a script error (the\n"
    "message names the line) or a failed call (the message names it).\n";

// For a command line that cannot be run: the reason comes first, then the synopsis. The constant 2
// is the documented status for usage errors.
int Usage(const std::string& why) {
  std::fprintf(stderr, "wenxui: %s\n%s(wenxui --help lists the options)\n", why.c_str(), kUsage);
  return 2;
}

// For a well-formed command line whose work failed: the message stands without the synopsis, which
// would not help there.
int Failed(int status, const std::string& why) {
  std::fprintf(stderr, "wenxui: %s\n", why.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  wenxui::MachineOptions machine;
  // A default for a new machine, taken from the source tree named at build time. modelGiven stays
  // false with it, which is how the machine's preparation can tell this default from a model the
  // user asked for.
  machine.modelFile = std::string(WENX_SOURCE_DIR) + "/common/tests/data/TV52Q179.WXD";
  wenxui::SheetOptions sheet;
  std::string scriptFile, saveDevmode;
  bool settings = false, log = false, document = false, listControls = false;
  std::string listPage;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the argument after the current option and advances the loop's own index, so the value
    // is not read as an option next. It fails both when the option is the last argument and when
    // its value is an empty string, so callers need one check for the two.
    auto value = [&](std::string* into) {
      if (i + 1 >= argc) return false;
      *into = argv[++i];
      return !into->empty();
    };
    std::string v;
    // Acts at once, in argument order: a wrong argument before --help has already ended the run
    // with status 2, and those after it are not looked at.
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      std::fputs(kHelp, stdout);
      return 0;
    } else if (a == "--machine" || a == "--root") {
      if (!value(&machine.root)) return Usage(a + " needs a folder");
    } else if (a == "--printer") {
      if (!value(&v)) return Usage("--printer needs a name");
      machine.printer = wenxsetup::FromUtf8(v);
      // The value was not empty before the conversion, so an empty result can only mean that the
      // bytes could not be converted.
      if (machine.printer.empty()) return Usage("--printer: the name is not valid UTF-8");
    } else if (a == "--list-controls") {
      // With "--list-controls 1001" the page becomes 1001 and is skipped by the loop; with
      // "--list-controls --device" the page stays empty and --device is read as an option in the
      // next round.
      listControls = true;
      // The page is optional: an argument that is not an option names it.
      if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) listPage = argv[++i];
    } else if (a == "--document") {
      document = true;
    } else if (a == "--device") {
      sheet.device = true;
    } else if (a == "--script") {
      if (!value(&scriptFile)) return Usage("--script needs a file");
    } else if (a == "--images") {
      if (!value(&sheet.images)) return Usage("--images needs a folder");
    } else if (a == "--cancel") {
      sheet.cancel = true;
    } else if (a == "--settings") {
      settings = true;
    } else if (a == "--save-devmode") {
      if (!value(&saveDevmode)) return Usage("--save-devmode needs a file");
    } else if (a == "--log") {
      log = true;
    } else if (a == "--lib-dir") {
      if (!value(&machine.libDir)) return Usage("--lib-dir needs a folder");
    } else if (a == "--model") {
      if (!value(&machine.modelFile)) return Usage("--model needs a file");
      machine.modelGiven = true;
    } else {
      return Usage("unknown argument " + a);
    }
  }
  // Combinations are judged after the loop, so the order in which the options were given makes no
  // difference.
  if (document && sheet.device) return Usage("--document and --device exclude each other");
  if (settings && sheet.device)
    return Usage("--settings prints the document sheet's DEVMODE; the printer properties have none: "
                 "use --log to see what the sheet did");
  if (!saveDevmode.empty() && sheet.device)
    return Usage("--save-devmode writes the document sheet's DEVMODE; the printer properties have none");
  if (!saveDevmode.empty()) {
    std::error_code ec;
    if (std::filesystem::is_directory(saveDevmode, ec))
      return Usage("--save-devmode " + saveDevmode + " is a folder: name the file to write");
    // Judged as wenxprint judges --out: a sheet run through is not lost to a folder found missing after it.
    if (const std::string problem = wenxsetup::SetupOutputFolderProblem(saveDevmode); !problem.empty())
      return Failed(2, "--save-devmode " + saveDevmode + ": " + problem);
  }
  // The option wins over the environment variable, and a variable set to an empty string counts as
  // unset.
  if (machine.root.empty()) {
    const char* env = std::getenv("WINPLAT_ROOT");
    if (env == nullptr || *env == '\0') return Usage("--machine (or $WINPLAT_ROOT) names the machine folder");
    machine.root = env;
  }
  if (machine.libDir.empty()) machine.libDir = wenxsetup::SetupDefaultLibDir(argv[0]);
  // Read whole before the machine is prepared, so a mistyped script name does not leave a newly
  // set up machine behind. Binary mode hands the script's line ends on unchanged.
  if (!scriptFile.empty()) {
    std::ifstream in(scriptFile, std::ios::binary);
    if (!in) return Failed(2, "cannot read the script " + scriptFile);
    std::stringstream text;
    text << in.rdbuf();
    sheet.script = text.str();
  }
  // Only a check at this point: a path that does not exist yet passes and is created further down,
  // while an existing file is refused before the machine is prepared.
  if (!sheet.images.empty()) {
    std::error_code ec;
    if (std::filesystem::exists(sheet.images, ec) && !std::filesystem::is_directory(sheet.images, ec))
      return Failed(2, "--images " + sheet.images + ": not a folder");
  }

  wenxui::MachineReport prepared;
  std::string error;
  const int ready = wenxui::PrepareMachine(machine, &prepared, &error);
  // 1 is the success value here and for ListPageControls, unlike the exit status and
  // SheetResult::status, where 0 means OK.
  if (ready != 1) return Failed(2, error);
  for (const std::string& line : prepared.lines) std::printf("%s\n", line.c_str());
  // The name comes from the report, not from the option: without --printer, machine.printer is
  // still empty here.
  sheet.printer = prepared.printer;
  // Listing returns before the images folder is created or cleared and before any script runs, so
  // it leaves earlier page images in place. --device and --document narrow the search to one
  // sheet; with neither, both are open to it.
  if (listControls) {
    const wenxui::ListSheet which =
        sheet.device ? wenxui::ListSheet::kDevice : document ? wenxui::ListSheet::kDocument : wenxui::ListSheet::kEither;
    std::string list;
    const int listed = wenxui::ListPageControls(sheet.printer, listPage, which, &list, &error);
    if (listed != 1) return Failed(2, "--list-controls: " + error);
    std::fputs(list.c_str(), stdout);
    return 0;
  }
  if (!sheet.images.empty()) {
    // Made when the sheet opens; it holds this run's page images only, an earlier run's removed.
    std::error_code ec;
    // Its result is not tested, because it also returns false for a folder that already exists;
    // the check on the next line decides.
    std::filesystem::create_directories(sheet.images, ec);
    if (!std::filesystem::is_directory(sheet.images, ec)) return Failed(2, "--images " + sheet.images + ": not a folder");
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(sheet.images, ec)) {
      const std::string file = entry.path().filename().string();
      // Ours: "NN-<page id>.png".
      const size_t dash = file.find('-');
      // Digits, a dash, digits, ".png". In "01-1001.png" (11 characters) the dash is at 2, the
      // first non-digit after it at 7, which is 11 - 4, so the file matches. "01-cover.png" has a
      // non-digit at 3 and stays, as a script's snapshot of that name should. "01-.png" has 7
      // characters, not more than 2 + 5, and stays too. npos passes the first comparison, so it
      // needs its own test.
      const bool ours = dash >= 2 && dash != std::string::npos && file.ends_with(".png") && file.size() > dash + 5 &&
                        file.find_first_not_of("0123456789") == dash &&
                        file.find_first_not_of("0123456789", dash + 1) == file.size() - 4;
      // The count rises only when the file was really deleted; a folder with a matching name is
      // left alone.
      if (ours && entry.is_regular_file(ec) && std::filesystem::remove(entry.path(), ec)) ++removed;
    }
    if (removed != 0)
      std::printf("removed %d earlier page image%s from %s\n", removed, removed == 1 ? "" : "s", sheet.images.c_str());
  }

  wenxui::SheetResult result;
  wenxui::RunSheet(sheet, &result);
  if (result.noticeAnswered)
    std::printf("answered with OK the notice that the printer's preset list was refreshed (\"%s\"), which its "
                "first printer sheet shows once\n", wenxui::kPresetRefreshNotice);
  // Images and log are printed before the status is judged, so a run that failed halfway still
  // shows what it saved and how far it came.
  for (const std::string& image : result.images) std::printf("wrote %s\n", image.c_str());
  if (log) {
    std::printf("log of the sheet:\n");
    for (const std::string& line : result.log) std::printf("  %s\n", line.c_str());
  }
  // Only 2 ends the report here. A cancelled sheet, status 1, goes on to the summary, the settings
  // and the saved DEVMODE.
  if (result.status == 2) return Failed(2, result.error);
  const std::string what = sheet.device ? "the printer properties of" : "the document properties of";
  std::printf("%s \"%s\" ended with %s", what.c_str(), wenxsetup::ToUtf8(sheet.printer).c_str(),
              result.status == 0 ? "OK" : "Cancel");
  if (!sheet.device) std::printf("; the DEVMODE has %zu bytes", result.output.size());
  std::printf("\n");
  if (settings && !sheet.device) std::fputs(wenxui::FormatSettings(result.input, result.output).c_str(), stdout);
  if (!saveDevmode.empty()) {
    // A failed write turns the exit status into 2 even though the sheet itself ended with OK or
    // Cancel.
    if (!wenxui::SaveDevmode(result.output, saveDevmode, &error)) return Failed(2, error);
    std::printf("wrote the DEVMODE to %s\n", saveDevmode.c_str());
  }
  // 0 or 1 at this point, since 2 has returned above.
  return result.status;
}
