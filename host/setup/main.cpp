// wenxsetup: sets up a stand-in machine for the drivers. Every command works on one machine root:
// --root DIR, else $WINPLAT_ROOT, else the stand-in's default (named on standard error). Each
// command prints one line of what it did; running it again keeps what is already set up.
// Exit status: 0 done, 1 failed (the message names the error), 2 usage error.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "model_check.h"
#include "setup.h"
#include "uires.h"

namespace {

// Each option is one bit, so the options a command accepts, needs or was given fit in one unsigned
// as a set. The bit number is also the option's slot in Args::values: kNoUiResources is 8192, bit
// 13, the last of the 14 slots. A further option needs the next free bit and a larger array.
enum Option : unsigned {
  kDriver = 1,
  kPrinter = 2,
  kLibDir = 4,
  kModel = 8,
  kPort = 16,
  kFile = 32,
  kBidi = 64,
  kServerPrinter = 128,
  kId = 256,
  kLibrary = 512,
  kForceRaw = 1024,
  kUiResources = 2048,
  kNewName = 4096,
  kNoUiResources = 8192,
};

// Ties each flag to its bit and says whether the next argument is its value. main walks this table
// to parse and again to find options that are refused or missing, so its order decides which one
// is named first: "list --port X --driver Y" is refused for --driver. The spellings --root,
// --machine and --name have no row; main handles them itself.
constexpr struct {
  const char* flag;
  Option option;
  bool takesValue;
} kOptions[] = {
    {"--driver", kDriver, true}, {"--printer", kPrinter, true}, {"--lib-dir", kLibDir, true},
    {"--model", kModel, true},   {"--port", kPort, true},       {"--file", kFile, true},
    {"--bidi", kBidi, false},    {"--server-printer", kServerPrinter, true},
    {"--id", kId, true},         {"--library", kLibrary, true},  {"--force-raw", kForceRaw, false},
    {"--ui-resources", kUiResources, false}, {"--new-name", kNewName, true},
    {"--no-ui-resources", kNoUiResources, false},
};

// Turns a single option bit back into its flag for messages. It compares for equality, so a set of
// several bits finds no row and gives "?".
const char* FlagOf(unsigned option) {
  for (const auto& o : kOptions) {
    if (o.option == option) return o.flag;
  }
  return "?";
}

// The parsed command line, filled by main and only read by the Run functions. Repeatable and
// valueless options have their own members; their slots in values stay empty.
struct Args {
  std::string values[14];  // by bit number of the option
  std::vector<std::string> files;
  bool bidi = false, forceRaw = false, noUiResources = false;
  std::string root;
  // Counts the trailing zero bits to get the slot: kModel is 8, so its value is values[3]. The
  // argument must be a single nonzero bit, since __builtin_ctz is undefined for 0.
  const std::string& operator[](Option o) const { return values[__builtin_ctz(o)]; }
};

using Run = int (*)(const Args&, std::string* done, std::string* error);

// Text that is not valid UTF-8 becomes an empty string here, so a value that main found to be
// present can still reach the library empty.
std::u16string W(const std::string& s) { return wenxsetup::FromUtf8(s); }
std::string Q(const std::string& s) { return "\"" + s + "\""; }

// Words the driver's part of the result line. kKept leaves the switch for the return below it, so
// every path returns a sentence.
std::string DriverDone(wenxsetup::SetupDone done, const std::string& name) {
  switch (done) {
    case wenxsetup::SetupDone::kCreated: return "installed the driver " + Q(name);
    case wenxsetup::SetupDone::kUpdated: return "updated the driver " + Q(name) + " (its files had changed)";
    case wenxsetup::SetupDone::kKept: break;
  }
  return "kept the driver " + Q(name) + " (already installed)";
}

// Only kKept is told apart; any other outcome reads as added.
std::string PrinterDone(wenxsetup::SetupDone done, const std::string& name, const std::string& port) {
  return (done == wenxsetup::SetupDone::kKept ? "kept the printer " : "added the printer ") + Q(name) + " on " + port +
         (done == wenxsetup::SetupDone::kKept ? " (already there)" : "");
}

// The settings files are ANSI: a printer name the machine's code page cannot hold is stored under
// what the page makes of it, which the user should hear of when the printer is made.
void SayNameTheCodePageLoses(const std::string& printer) {
  // The warning goes to standard error and changes neither the result nor the exit status, which
  // keeps standard output to the one result line.
  const std::string warning = wenxsetup::SetupPrinterNameWarning(W(printer));
  if (!warning.empty()) std::fprintf(stderr, "wenxsetup: %s\n", warning.c_str());
}

// Gathers what RunMachine and RunInstallDriver both need. The first four members are set by
// position, so their order here must follow the order in DriverDefinition.
wenxsetup::DriverDefinition DriverOf(const Args& a) {
  wenxsetup::DriverDefinition d{W(a[kDriver]), a[kLibDir], a[kModel], a.files};
  // The library gets the model check as a callback. CheckModelDescription answers 1 for a usable
  // description, or 0 with the reason in its error text, for example the first few statements the
  // driver would skip.
  d.checkModel = wenxsetup::CheckModelDescription;
  return d;
}

wenxsetup::PrinterDefinition PrinterOf(const Args& a) {
  wenxsetup::PrinterDefinition p;
  p.name = W(a[kPrinter]);
  p.port = W(a[kPort]);
  p.driver = W(a[kDriver]);
  // The bit is added with |= so that attributes the definition starts out with are kept.
  if (a.bidi) p.attributes |= PRINTER_ATTRIBUTE_ENABLE_BIDI;
  return p;
}

// Sets up folders, driver and printer through SetupMachine, then adds the placeholder libraries
// for that printer. Like the other Run functions it answers 1 with a sentence in done, or 0 with
// the reason in error.
int RunMachine(const Args& a, std::string* done, std::string* error) {
  wenxsetup::SetupDone driver{}, printer{};
  // A machine gets the driver as it ships: with the model's default presets and stamps.
  wenxsetup::DriverDefinition definition = DriverOf(a);
  definition.defaultSettings = true;
  if (!wenxsetup::SetupMachine(a.root, definition, PrinterOf(a), error, &driver, &printer)) return 0;
  *done = DriverDone(driver, a[kDriver]) + " and " + PrinterDone(printer, a[kPrinter], a[kPort]);
  // Said only once SetupMachine has succeeded, so a refused printer gets no warning about how its
  // name is stored.
  SayNameTheCodePageLoses(a[kPrinter]);
  // Without the placeholder resource libraries the printer interface shows no pages and names no
  // paper or tray: a machine gets them unless asked to leave them out.
  if (!a.noUiResources) {
    UiresInstalled installed;
    // The driver and printer are already in place when this step runs. If it fails they are not
    // taken back, and the user sees only the error, because main prints done on success alone.
    if (!UiresInstallPlaceholderLibraries(W(a[kPrinter]).c_str(), &installed, error)) return 0;
    *done += "; " + UiresInstalledSummary(installed);
  }
  return 1;
}

// The result text is set before the work, which is harmless because main drops it when the call
// answers 0.
int RunInit(const Args& a, std::string* done, std::string* error) {
  *done = "machine folders ready";
  return wenxsetup::SetupCreateMachine(a.root, error);
}

int RunInstallDriver(const Args& a, std::string* done, std::string* error) {
  wenxsetup::SetupDone driver{};
  if (!wenxsetup::SetupInstallDriver(DriverOf(a), error, &driver)) return 0;
  *done = DriverDone(driver, a[kDriver]);
  return 1;
}

// Adds a printer on its own, without creating the machine folders or copying a driver as
// RunMachine does. --driver names the driver to use, and the same name is repeated in the result
// line.
int RunAddPrinter(const Args& a, std::string* done, std::string* error) {
  wenxsetup::SetupDone printer{};
  if (!wenxsetup::SetupAddPrinter(PrinterOf(a), error, &printer)) return 0;
  *done = PrinterDone(printer, a[kPrinter], a[kPort]) + " with the driver " + Q(a[kDriver]);
  SayNameTheCodePageLoses(a[kPrinter]);
  return 1;
}

int RunAddConnection(const Args& a, std::string* done, std::string* error) {
  wenxsetup::SetupDone connection{};
  // The three names are passed by position: the connection, its driver, then the name on the
  // server. --server-printer is optional, so the last may be empty.
  if (!wenxsetup::SetupAddConnection({W(a[kPrinter]), W(a[kDriver]), W(a[kServerPrinter])}, error, &connection))
    return 0;
  *done = (connection == wenxsetup::SetupDone::kKept ? "kept the connection " : "added the connection ") +
          Q(a[kPrinter]) + " with the driver " + Q(a[kDriver]);
  return 1;
}

// The printer attributes a list names, by their bit.
constexpr struct {
  // One attribute bit per row; AttributeWords prints the words in the order of the rows.
  DWORD bit;
  const char* name;
} kAttributeNames[] = {
    {PRINTER_ATTRIBUTE_QUEUED, "queued"},
    {PRINTER_ATTRIBUTE_DIRECT, "direct"},
    {PRINTER_ATTRIBUTE_SHARED, "shared"},
    {PRINTER_ATTRIBUTE_NETWORK, "network"},
    {PRINTER_ATTRIBUTE_LOCAL, "local"},
    {PRINTER_ATTRIBUTE_ENABLE_BIDI, "bidi"},
};

// Joins the names of the set bits with commas. For example 0x841 holds 0x1, 0x40 and 0x800 and
// gives "queued,local,bidi". A bit without a row adds no word, but RunList prints the whole value
// in hexadecimal beside the words, so it still shows. With no word at all the answer is "-", which
// keeps the column filled.
std::string AttributeWords(DWORD attributes) {
  std::string words;
  for (const auto& a : kAttributeNames) {
    if (attributes & a.bit) words += std::string(words.empty() ? "" : ",") + a.name;
  }
  return words.empty() ? "-" : words;
}

// Prints the table itself and leaves done empty, so main adds no "in ROOT" line that a script
// would have to skip. It is also the one command main runs without the machine lock.
int RunList(const Args& a, std::string* done, std::string* error) {
  done->clear();
  // Looks for C/Windows under the root first, so that a mistyped root is reported as no machine
  // and not as a machine without printers.
  if (!wenxsetup::SetupIsMachine(a.root)) {
    *error = "no machine at " + a.root + " (set one up with wenxsetup machine or wenxprint)";
    return 0;
  }
  std::vector<wenxsetup::PrinterSummary> printers;
  if (!wenxsetup::SetupListPrinters(&printers, error)) return 0;
  // The list is the output; an empty one is said on standard error so that scripts read no line.
  if (printers.empty()) {
    // Returning here also leaves out the heading line, and an empty list still counts as success.
    std::fprintf(stderr, "wenxsetup: no printers in %s\n", a.root.c_str());
    return 1;
  }
  // The default printer is the one wenxprint prints on without --printer.
  const wenxsetup::PrinterSummary* byDefault = wenxsetup::SetupDefaultPrinter(printers);
  // Columns are separated by tabs. The attributes column holds the hexadecimal value, a space and
  // the words; a fifth column appears only on the default printer's row.
  std::printf("printer\tport\tdriver\tattributes\n");
  for (size_t i = 0; i < printers.size(); ++i) {
    // Must be a reference: the default is recognised by comparing this element's address with the
    // pointer SetupDefaultPrinter gave, so a copy would never match. For the same reason printers
    // must not change between that call and this loop.
    const auto& p = printers[i];
    std::printf("%s\t%s\t%s\t0x%08x %s%s\n", wenxsetup::ToUtf8(p.name).c_str(), wenxsetup::ToUtf8(p.port).c_str(),
                wenxsetup::ToUtf8(p.driver).c_str(), p.attributes, AttributeWords(p.attributes).c_str(),
                &p == byDefault ? "\tdefault" : "");
  }
  return 1;
}

int RunAddFilter(const Args& a, std::string* done, std::string* error) {
  if (!wenxsetup::SetupAddFilter({a[kId], "", a[kLibrary], a.forceRaw}, error))
    return 0;
  *done = "registered the output filter " + Q(a[kId]) + " (" + a[kLibrary] + "); every job goes through it";
  return 1;
}

int RunRemove(const Args& a, std::string* done, std::string* error) {
  // Filled in by the library when the removal made another printer the default; while it stays
  // empty the result line says nothing of a default.
  std::u16string newDefault;
  if (!wenxsetup::SetupRemovePrinter(W(a[kPrinter]), error, &newDefault)) return 0;
  *done = "removed the printer " + Q(a[kPrinter]);
  if (!newDefault.empty()) *done += " (the default printer is now " + Q(wenxsetup::ToUtf8(newDefault)) + ")";
  return 1;
}

int RunRename(const Args& a, std::string* done, std::string* error) {
  wenxsetup::SetupDone renamed{};
  if (!wenxsetup::SetupRenamePrinter(W(a[kPrinter]), W(a[kNewName]), error, &renamed)) return 0;
  *done = renamed == wenxsetup::SetupDone::kKept ? "kept the printer " + Q(a[kNewName]) + " (already so named)"
                                                  : "renamed the printer " + Q(a[kPrinter]) + " to " + Q(a[kNewName]);
  // The warning concerns the new name, since that is the one stored from now on.
  SayNameTheCodePageLoses(a[kNewName]);
  return 1;
}

// One row per command: what it takes, what it needs, what its old --name meant, what it runs.
constexpr struct Command {
  const char* name;
  const char* usage;
  // Sets of Option bits. Every required bit must also be in allowed, otherwise main would refuse
  // the option when given and miss it when not. Options without a slot value, such as --file and
  // --bidi, cannot be required, because main tests for an empty slot.
  unsigned allowed, required;
  unsigned oldName;  // the option --name stood for; 0 when the command never took it
  // main also compares this pointer to decide which extra checks a command gets and whether it
  // takes the lock, so a new command may need adding to those tests as well.
  Run run;
} kCommands[] = {
    {"machine", "machine --driver NAME --lib-dir DIR --model FILE --printer NAME --port PORT [--file FILE]... [--bidi]"
     " [--no-ui-resources]",
     kDriver | kLibDir | kModel | kPrinter | kPort | kFile | kBidi | kUiResources | kNoUiResources,
     kDriver | kLibDir | kModel | kPrinter | kPort,
     kDriver, RunMachine},
    {"init", "init", 0, 0, 0, RunInit},
    {"install-driver", "install-driver --driver NAME --lib-dir DIR --model FILE [--file FILE]...",
     kDriver | kLibDir | kModel | kFile, kDriver | kLibDir | kModel, kDriver, RunInstallDriver},
    {"add-printer", "add-printer --printer NAME --port PORT --driver NAME [--bidi]",
     kPrinter | kPort | kDriver | kBidi, kPrinter | kPort | kDriver, kPrinter, RunAddPrinter},
    {"add-connection", "add-connection --printer \\\\SERVER\\QUEUE --driver NAME [--server-printer NAME]",
     kPrinter | kDriver | kServerPrinter, kPrinter | kDriver, 0, RunAddConnection},
    {"add-filter", "add-filter --id ID --library FILE [--force-raw]", kId | kLibrary | kForceRaw, kId | kLibrary, 0,
     RunAddFilter},
    {"list", "list", 0, 0, 0, RunList},
    {"remove", "remove --printer NAME", kPrinter, kPrinter, kPrinter, RunRemove},
    {"rename", "rename --printer NAME --new-name NAME", kPrinter | kNewName, kPrinter | kNewName, 0, RunRename},
};

// Prints one line per command and hands status back, so a caller can print and leave with "return
// Usage(stderr, 2)". Status 0 is the --help case, where the full text follows and the pointer to
// --help is not needed.
int Usage(FILE* to, int status) {
  const char* lead = "usage:";
  for (const Command& c : kCommands) {
    std::fprintf(to, "%s wenxsetup [--root DIR] %s\n", lead, c.usage);
    // Six spaces, as wide as "usage:", line the later commands up under the first.
    lead = "      ";
  }
  if (status != 0) std::fprintf(to, "(wenxsetup --help says what each command and option does)\n");
  return status;
}

// Follows the usage lines, hence the newline at the start. It is written with fputs, so a percent
// sign in it would need no doubling.
constexpr char kHelp[] =
    "\nSets up a stand-in machine for the drivers. Each command prints one line of what it did;\n"
    "running it again keeps what is already set up as asked.\n"
    "\n"
    "  machine          everything in one step: the folders, the driver, one printer\n"
    "  init             the machine's folders only\n"
    "  install-driver   copy the driver files and register the driver (a driver whose files\n"
    "                   changed is updated; a failed install leaves the driver folder as it was)\n"
    "  add-printer      add a printer of an installed driver\n"
    "  add-connection   add a connection to a print server's printer (played on this machine)\n"
    "  add-filter       register an output-filter plug-in (category iWENXFilter): the graphics\n"
    "                   library hands every job's stream to it instead of the output library\n"
    "  list             the printers: name, port, driver, attributes; the default marked (the\n"
    "                   machine's first printer, kept when printers are added)\n"
    "  remove           remove a printer or connection; removing the default names the next\n"
    "  rename           give a printer another name; its settings, printer data and being the\n"
    "                   default stay with it\n"
    "\n"
    "  --root DIR       the machine folder (also spelt --machine); else $WINPLAT_ROOT, else the default\n"
    "  --driver NAME    the driver's name\n"
    "  --lib-dir DIR    the folder of the built deliverables (build/lib)\n"
    "  --model FILE     the model description, installed as the driver's data file\n"
    "  --file FILE      a further driver file (repeatable), e.g. a driver INI\n"
    "  --printer NAME   the printer's name (matched without regard to case)\n"
    "  --port PORT      the printer's port, e.g. LPT1: or a file name\n"
    "  --bidi           the printer answers device queries\n"
    "  --server-printer NAME  the printer's name on the server (add-connection)\n"
    "  --new-name NAME  the printer's new name (rename)\n"
    "  --id ID          the filter's plug-in id (add-filter)\n"
    "  --library FILE   the filter library, copied into the driver folder (add-filter)\n"
    "  --force-raw      the filter takes the job as raw data (add-filter)\n"
    "  --no-ui-resources  leave out the printer interface's placeholder resource libraries, which\n"
    "                   machine installs for the printer: its language library, its common bitmap\n"
    "                   library and a help-text library, all of our own, each saying it is a\n"
    "                   placeholder (--ui-resources, which asked for them, is still accepted)\n"
    "  -h, --help       this text\n"
    "\n"
    "Exit status: 0 done, 1 failed (the message names the Windows error and its meaning), 2 usage error.\n";

// A usage error of one command: the reason and that command's usage line.
// The first file a driver set-up names that is not there to read: the model description, the
// driver libraries in --lib-dir, each --file; empty when all are.
std::string MissingInput(const Args& a) {
  // Answers an empty string for a regular file, else the complaint. A folder is told apart from a
  // missing path because naming one is an easy slip. The error_code overloads do not throw on a
  // path that cannot be examined; such a path is reported as "no such file".
  const auto problem = [](const std::string& what, const std::string& path) -> std::string {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return {};
    if (std::filesystem::is_directory(path, ec)) return what + " " + path + ": a folder, not a file";
    return what + " " + path + ": no such file";
  };
  std::string why = problem("--model", a[kModel]);
  if (!why.empty()) return why;
  std::error_code ec;
  if (!std::filesystem::is_directory(a[kLibDir], ec)) return "--lib-dir " + a[kLibDir] + ": no such folder";
  for (const wenxsetup::DriverFileName& f : wenxsetup::kDriverFiles) {
    // Files not marked required may be absent from the build folder without stopping the set-up.
    if (!f.required || std::filesystem::is_regular_file(a[kLibDir] + "/" + f.built, ec)) continue;
    return "--lib-dir " + a[kLibDir] + " lacks the driver file " + f.built +
           " (build the project first, or name the folder that holds it)";
  }
  for (const std::string& file : a.files)
    if (!(why = problem("--file", file)).empty()) return why;
  return {};
}

// Refuses a call whose command is known: it shows that command's usage line alone, where Usage
// lists them all, and returns the exit status 2 for main to pass on.
int Refuse(const Command& c, const std::string& why) {
  std::fprintf(stderr, "wenxsetup: %s\nusage: wenxsetup [--root DIR] %s\n", why.c_str(), c.usage);
  return 2;
}

}  // namespace

// Works in stages: read all arguments, check them against the command's row, settle the machine
// root, take the lock, run the command. The checks come before the lock because taking it already
// creates the machine folder; a usage error should leave no trace there.
int main(int argc, char** argv) {
  const Command* command = nullptr;
  Args args;
  bool rootGiven = false;
  unsigned given = 0;
  // Mistakes kept until all arguments are read. Options may stand before the command, as in
  // "--port X list", and the messages name the command, so they cannot be worded on the spot. The
  // first unknown and the first repeated option are the ones reported.
  std::string oldName, unknown, twice;
  bool sawOldName = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      Usage(stdout, 0);
      std::fputs(kHelp, stdout);
      return 0;
    }
    // Whatever does not start with two dashes is taken as the command word, so "-x" is reported as
    // an unknown command. Option values do not come through here, since the code below consumes
    // them together with their flag.
    if (a.rfind("--", 0) != 0) {
      if (command != nullptr) {
        std::fprintf(stderr, "wenxsetup: unexpected argument %s\n", a.c_str());
        return Usage(stderr, 2);
      }
      for (const Command& c : kCommands) {
        if (a == c.name) command = &c;
      }
      if (command == nullptr) {
        std::fprintf(stderr, "wenxsetup: unknown command %s\n", a.c_str());
        return Usage(stderr, 2);
      }
      continue;
    }
    // When nothing matches, row is the end of the table and must not be read. The branches below
    // may use row->option because unknown options have left the loop by then, and --root and
    // --name are handled first.
    const auto* row = std::find_if(std::begin(kOptions), std::end(kOptions), [&](const auto& o) { return a == o.flag; });
    const bool known = row != std::end(kOptions);
    const bool isRoot = a == "--root" || a == "--machine";
    const bool takesValue = isRoot || a == "--name" || (known && row->takesValue);
    if (!known && !isRoot && a != "--name") {
      if (unknown.empty()) unknown = a;
      continue;
    }
    // Checked before the ++i below, which would otherwise step past the last argument. The next
    // argument is taken whatever it looks like, so "--printer --bidi" names a printer "--bidi".
    if (takesValue && i + 1 >= argc) {
      std::fprintf(stderr, "wenxsetup: %s needs a value\n", a.c_str());
      return Usage(stderr, 2);
    }
    const std::string value = takesValue ? argv[++i] : "";
    if (isRoot) {
      // A repeated --root is not refused; the last one counts.
      args.root = value;
      rootGiven = true;
    } else if (a == "--name") {
      // --name is kept apart because its meaning depends on the command, which may not have been
      // read yet.
      if (sawOldName && twice.empty()) twice = a;
      oldName = value;
      sawOldName = true;
    } else if (row->option == kFile) {
      // The only option meant to be repeated with a value, so each one is collected and none
      // counts as given twice.
      args.files.push_back(value);
      given |= kFile;
    } else if (row->option == kBidi) {
      args.bidi = true;
      given |= kBidi;
    } else if (row->option == kForceRaw) {
      args.forceRaw = true;
      given |= kForceRaw;
    } else if (row->option == kUiResources || row->option == kNoUiResources) {
      // Once --no-ui-resources is seen it stays on, whatever the order of the two flags. Both bits
      // are recorded, and giving both is refused after the loop.
      args.noUiResources = args.noUiResources || row->option == kNoUiResources;
      given |= row->option;
    } else {
      // An option with a single value may not silently replace an earlier one. Flags without a
      // value have their own branches, so repeating --bidi is accepted.
      if ((given & row->option) && twice.empty()) twice = a;
      args.values[__builtin_ctz(row->option)] = value;
      given |= row->option;
    }
  }
  if (command == nullptr) return Usage(stderr, 2);
  const Command& c = *command;
  // Unknown options are reported first, then known ones the command does not take, then repeats:
  // for "list --port A --port B" the message is that list does not take --port.
  if (!unknown.empty()) return Refuse(c, std::string(c.name) + " does not take " + unknown);
  for (const auto& o : kOptions) {
    if ((given & o.option) && !(c.allowed & o.option))
      return Refuse(c, std::string(c.name) + " does not take " + o.flag);
  }
  if (!twice.empty()) return Refuse(c, twice + " is given twice");
  if ((given & kUiResources) && (given & kNoUiResources))
    return Refuse(c, "--ui-resources and --no-ui-resources ask for opposite things");
  if (sawOldName) {
    // --name named the driver in some commands and the printer in others; it stays for one
    // release as the spelling it stood for in each command.
    if (c.oldName == 0) return Refuse(c, std::string(c.name) + " does not take --name");
    const char* flag = FlagOf(c.oldName);
    // Both spellings fill the same slot, so accepting the two together would let one value
    // overwrite the other.
    if (given & c.oldName) return Refuse(c, std::string("--name and ") + flag + " both given");
    std::fprintf(stderr, "wenxsetup: --name is an old spelling and goes away in the next release; for %s use %s\n",
                 c.name, flag);
    // From here on the old spelling is indistinguishable from the new one, which is why this must
    // come before the check for required options.
    args.values[__builtin_ctz(c.oldName)] = oldName;
    given |= c.oldName;
  }
  for (const auto& o : kOptions) {
    // Tests the value and not the given bit, so an option given an empty value, such as --port "",
    // counts as missing.
    if ((c.required & o.option) && args.values[__builtin_ctz(o.option)].empty())
      return Refuse(c, std::string(c.name) + " needs " + o.flag);
  }

  // A name the spooler would refuse, or a file the set-up would miss, is the caller's mistake:
  // said with what to change before the machine is touched.
  std::string mistake;
  // SetupMachine tests the printer name too, but would end in status 1; testing here gives status
  // 2 and the usage line. add-connection is left out, as its usage asks for a name of the form
  // \\SERVER\QUEUE.
  if (c.run == RunMachine || c.run == RunAddPrinter) mistake = wenxsetup::SetupPrinterNameProblem(W(args[kPrinter]));
  if (c.run == RunRename) mistake = wenxsetup::SetupPrinterNameProblem(W(args[kNewName]));
  // Only these two commands install driver files. The disk is looked at only when the name has
  // passed, so one mistake is reported at a time.
  if (mistake.empty() && (c.run == RunMachine || c.run == RunInstallDriver)) mistake = MissingInput(args);
  if (!mistake.empty()) return Refuse(c, mistake);

  // One machine root for every command; the library and the stand-in both read it from here.
  if (rootGiven) {
    std::error_code ec;
    // Makes the folder absolute and then folds "." and ".." by spelling alone: "m/../n" given in
    // /home/u becomes /home/u/n. The environment variable then names the same folder whatever the
    // working directory.
    std::filesystem::path abs = std::filesystem::absolute(args.root, ec);
    if (args.root.empty() || ec) {
      std::fprintf(stderr, "wenxsetup: --root needs a folder\n");
      return 2;
    }
    args.root = abs.lexically_normal().string();
    setenv("WINPLAT_ROOT", args.root.c_str(), 1);
  } else {
    const char* env = std::getenv("WINPLAT_ROOT");
    args.root = wenxsetup::SetupMachineRoot();
    if (env == nullptr || *env == '\0') {
      std::fprintf(stderr, "wenxsetup: machine root %s (the default; choose one with --root or WINPLAT_ROOT)\n",
                   args.root.c_str());
      setenv("WINPLAT_ROOT", args.root.c_str(), 1);
    }
  }

  std::string done, error;
  // Set-up steps of two programs on one machine would mix; the later one waits.
  wenxsetup::MachineLock lock;
  // list changes nothing and skips the lock, so it neither waits for a running set-up nor creates
  // the folder it is asked about. For the others, Take creates the root if needed and calls the
  // lambda once, before it blocks, when another program holds the lock. The lambda captures
  // nothing because Take accepts a plain function pointer.
  if (c.run != RunList &&
      !lock.Take(args.root, [](const std::string& root) {
        std::fprintf(stderr, "wenxsetup: the machine %s is in use by another program; waiting for it\n", root.c_str());
      }, &error)) {
    std::fprintf(stderr, "wenxsetup: %s\n", error.c_str());
    return 1;
  }
  if (!c.run(args, &done, &error)) {
    std::fprintf(stderr, "wenxsetup: %s\n", error.c_str());
    return 1;
  }
  // Empty after list, which has already printed its own output.
  if (!done.empty()) std::printf("%s in %s\n", done.c_str(), args.root.c_str());
  return 0;
}
