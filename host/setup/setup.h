// Sets up a stand-in machine: its folders, an installed driver (the deliverables under their DLL
// names and a model description as the driver's data file) and printers. Works on the machine root
// the process points at (WINPLAT_ROOT). Functions return 1 on success, 0 with *error (may be null)
// set to a message; a Windows error is named in it with a sentence. Each step may be repeated: what
// is already set up as asked is kept, and *done (may be null) says which it was.
#pragma once

#include <string>
#include <vector>

#include <windows.h>
#include <winspool.h>

namespace wenxsetup {

struct DriverDefinition {
  std::u16string name;                  // the driver's name, e.g. the printer model's
  std::string libDir;                   // host folder holding TV52D400.so, TV52D430.so, TV52D440.so
  std::string modelFile;                // host path of the model description (installed under its file name)
  std::vector<std::string> extraFiles;  // further dependent files (host paths)
  // Installs our stand-in output library (libDir/wenx_output_library.so, when built) as the
  // driver's "TV52C424.DLL": a stand-in machine has no other output for the graphics library.
  bool outputLibrary = true;
  // Keeps the dependent files the installed driver already has beyond these (a print host that
  // brings the deliverables in step with its build keeps the files the machine was set up with).
  bool keepInstalledFiles = false;
  // Judges the model description before anything is copied (the tools pass CheckModelDescription,
  // model_check.h, which reads it as the driver does); null: the file is installed as it is.
  int (*checkModel)(const std::string& path, std::string* error) = nullptr;
  // The model description is a build's own (a print host's default), not one given on purpose. A
  // given one is noted on the machine; a build's replaces an installed description only where that
  // was not given, so bringing a driver in step with a build keeps the model it was set up with.
  bool modelFromBuild = false;
  // Installs the model's default settings a shipped driver carries (driver_package.h): the driver
  // INI with the default stamps, the default settings file and its presets, so that a printer
  // added afterwards starts with them. An extra file of the same name takes the shipped one's place;
  // one already in the driver folder is kept (the driver marks in them what it took over).
  bool defaultSettings = false;
};

struct PrinterDefinition {
  std::u16string name;
  std::u16string port;    // e.g. "LPT1:" or "FILE:"
  std::u16string driver;  // an installed driver's name
  DWORD attributes = PRINTER_ATTRIBUTE_QUEUED;  // PRINTER_ATTRIBUTE_* (ENABLE_BIDI ...)
};

// A connection to a printer of a print server, which the stand-in plays on this machine.
struct ConnectionDefinition {
  std::u16string name;               // "\\server\queue"
  std::u16string driver;             // an installed driver's name
  std::u16string serverPrinterName;  // the printer's name on the server ("DsSpooler" printerName);
                                     // empty: the queue name
};

struct PrinterSummary {
  std::u16string name, port, driver;
  DWORD attributes = 0;
};

// The driver files as they are installed: build output name -> name in the driver folder.
struct DriverFileName {
  const char* built;      // file in DriverDefinition::libDir
  const char16_t* installed;
  bool required;
};
extern const DriverFileName kDriverFiles[4];

// What a step did.
enum class SetupDone {
  kCreated,  // installed or added
  kUpdated,  // the driver was installed before with other files; it now has these
  kKept,     // already set up exactly as asked; nothing changed
};

// 1 with *inUse (a host path) when the installed driver's model description is not `modelFile`
// byte for byte (a model the machine was set up with, kept); 0 when it is, or there is no driver.
int SetupModelInUse(const std::u16string& driver, const std::string& modelFile, std::string* inUse);

// The machine root this process works on: $WINPLAT_ROOT, or the stand-in's default when unset.
std::string SetupMachineRoot();
// "ERROR_NAME (code): sentence." for a Windows error code.
std::string SetupErrorText(DWORD code);

// Creates the folders of a machine under `root` (the drive, Windows, System32, the driver folder).
int SetupCreateMachine(const std::string& root, std::string* error);
// Copies the driver files into "C:\Windows\System32\spool\drivers\x64\3" and registers the driver
// (driver path TV52D400.DLL, configuration file TV52D430.DLL, the model description as data file,
// the settings and status libraries and the extra files as dependent files). A driver of that name
// with the same files is kept; with other files it is replaced. When the install fails, the driver
// folder is left as it was: copied files are removed and replaced ones restored.
int SetupInstallDriver(const DriverDefinition& desc, std::string* error, SetupDone* done = nullptr);
// Adds a printer. A printer of that name with the same port, driver and attributes is kept; one
// that differs is refused (ERROR_PRINTER_ALREADY_EXISTS, saying how it differs), and so is a name
// the spooler cannot take, with its rule (SetupPrinterNameProblem).
int SetupAddPrinter(const PrinterDefinition& desc, std::string* error, SetupDone* done = nullptr);
// The printers of this machine and its connections to print servers.
int SetupListPrinters(std::vector<PrinterSummary>* out, std::string* error);
// All of the above in one step: the machine's folders, the driver, and one printer using it
// (desc.driver is taken from driver.name when empty). A conflicting printer is found before the
// driver is touched. `driverDone`/`printerDone` (may be null) say what each step did.
int SetupMachine(const std::string& root, const DriverDefinition& driver, PrinterDefinition printer, std::string* error,
                 SetupDone* driverDone = nullptr, SetupDone* printerDone = nullptr);
// Adds a connection to a print server's printer. One of that name with the same driver is kept;
// one with another driver is refused (ERROR_PRINTER_ALREADY_EXISTS).
int SetupAddConnection(const ConnectionDefinition& desc, std::string* error, SetupDone* done = nullptr);
// An output-filter plug-in (category "iWENXFilter"): the library the graphics library hands the
// print stream to instead of the output library, found through HKLM
// "Software\TAVEN\WenxPlugins\iWENXFilter\<id>".
struct FilterDefinition {
  std::string id;        // the plug-in id: letters, digits, '.', '-' and '_', 1-250 characters
  std::string name;      // display name; empty: the id
  std::string library;   // host path of the filter library, copied into the driver folder
  bool forceRaw = false; // "ForceRAW": the filter wants the job as raw data
};
// Copies the library into the driver folder under its file name and registers the plug-in there
// (an entry of that id is replaced).
int SetupAddFilter(const FilterDefinition& desc, std::string* error);

// Removes a printer with all its printer data.
// When it was the default printer, `newDefault` (may be null) gets the one that is now, or empty.
int SetupRemovePrinter(const std::u16string& name, std::string* error, std::u16string* newDefault = nullptr);
// Gives a printer (matched without regard to case) the name `newName`, keeping its printer data
// (SetPrinterW level 2 with the printer's own record under the new name). *done: kUpdated when
// renamed, kKept when the printer already has that name (also when run again after it worked).
// A name another printer has is refused (ERROR_PRINTER_ALREADY_EXISTS).
int SetupRenamePrinter(const std::u16string& name, const std::u16string& newName, std::string* error,
                       SetupDone* done = nullptr);

// Holds the machine's set-up lock (the file ".wenxsetup.lock" in the machine root) for as long
// as it lives: two programs never set up, update or load the driver of one machine at once.
class MachineLock {
 public:
  MachineLock() = default;
  ~MachineLock();
  MachineLock(const MachineLock&) = delete;
  MachineLock& operator=(const MachineLock&) = delete;
  // Takes the lock, waiting for the program that holds it; `waiting` (may be null) is called
  // once before the wait. Answers 0 with a message naming the folder when it cannot be written.
  int Take(const std::string& root, void (*waiting)(const std::string& root), std::string* error);
  void Release();

 private:
  int fd_ = -1;
};

// Whether `root` holds a machine (its C:\Windows folder); a folder that is none is named so.
bool SetupIsMachine(const std::string& root);

// The printer whose name matches `name` without regard to case, as the spooler matches names;
// null when none does.
const PrinterSummary* SetupMatchPrinter(const std::vector<PrinterSummary>& printers, const std::u16string& name);

// The default printer: the one a tool prints on when none is named. Recorded with a machine's first
// printer (as Windows records the user's, "Device" under HKCU ...\Windows) and kept through later
// set-up steps; a machine without the record takes its first printer by name.
// The recorded name, or empty.
std::u16string SetupRecordedDefaultPrinter();
// Records `name` as the default (empty: removes the record). Answers 1, or 0 when the registry fails.
int SetupRecordDefaultPrinter(const std::u16string& name);
// The default among `printers`: the recorded one when it is there, else the first; null when none.
const PrinterSummary* SetupDefaultPrinter(const std::vector<PrinterSummary>& printers);
// The machine's default printer's name, or empty when it has no printer.
std::u16string SetupDefaultPrinterName();
// After a printer was added: a machine without a default records the one it had before (the first
// of the others), or the new printer when it is the only one.
void SetupKeepDefaultPrinter(const std::u16string& added);
// After a printer was removed: when it was the default (`wasDefault`), the first printer left
// becomes it, and its name is answered (empty: the default did not change, or no printer is left).
std::u16string SetupDefaultAfterRemove(const std::u16string& wasDefault, const std::u16string& removed);
// After a printer was renamed: the default goes with it.
void SetupCarryDefaultPrinter(const std::u16string& wasDefault, const std::u16string& from, const std::u16string& to);

// What keeps `name` from naming a new printer, by the spooler's rule (1 to 220 characters, no
// '\', ',', '!' or control character), with the rule, for a message; empty when it may. With
// `connectionToo`, a connection's name ("\\SERVER\QUEUE", both parts by the rule) passes as well.
std::string SetupPrinterNameProblem(const std::u16string& name, bool connectionToo = false);

// The printers' names for a message: "\"A\", \"B\"", or "none".
std::string SetupPrinterList(const std::vector<PrinterSummary>& printers);
// The build output's driver folder for a tool in build/bin: build/lib beside the program's folder.
std::string SetupDefaultLibDir(const char* argv0);
// Why a file a tool writes as a whole into its folder (a new file there, renamed over the old one)
// cannot be written there: its folder missing, no folder, or not writable ("its folder X does not
// exist"). Empty when it can. Tools judge an output named on the command line so before the
// machine is touched, so that no mistake there is found after the work.
std::string SetupOutputFolderProblem(const std::string& file);

std::string ToUtf8(std::u16string_view s);
std::u16string FromUtf8(std::string_view s);

// A name as the machine's ANSI code page holds it, as the settings files and the printer's job
// header carry it ("A?1" for "A№1" under code page 1252), when the page lacks one of its characters;
// empty when the name comes through whole. `codePage` (may be null) gets the page.
std::u16string SetupNameAsTheCodePageHoldsIt(const std::u16string& name, UINT* codePage = nullptr);
// What a user is told of such a printer name (what the files and the job carry, and that names
// coming out alike share one settings section); empty when the name comes through whole.
std::string SetupPrinterNameWarning(const std::u16string& name);

}  // namespace wenxsetup
