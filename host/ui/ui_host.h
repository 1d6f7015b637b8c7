// The UI host: opens a printer's document or printer properties on a stand-in machine as an
// application does (through the spooler, which loads the printer interface), lets the scripted
// user act on the sheet, saves its pages as images and reports how the sheet ended. A library for
// the end-to-end tests of the printer interface and the `wenxui` command.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace wenxui {

// How the machine is prepared before a sheet opens.
struct MachineOptions {
  std::string root;        // host folder of the machine (created when missing)
  std::u16string printer;  // the printer asked for; empty: the machine's first (or a new "WENX Printer")
  std::string libDir;      // the driver files for a new machine
  std::string modelFile;   // the model description for a new machine
  bool modelGiven = false; // the model was asked for (refused on a machine that has its printer)
};

// What preparing the machine did.
struct MachineReport {
  std::u16string printer;             // the printer's name as the machine spells it
  std::vector<std::string> lines;     // one line per step that changed something
};

// Sets up a machine folder that holds no printer (the driver from libDir, the model description,
// the printer on LPT1:), matches the asked printer without regard to case on one that has
// printers, and installs the placeholder resource libraries when they are missing or differ. Takes
// the machine's set-up lock while it works. Answers 0 with a message, 2 for a printer the machine
// does not have or a model description it cannot take (the message lists the machine's printers),
// else 1. Points WINPLAT_ROOT at the machine.
int PrepareMachine(const MachineOptions& options, MachineReport* report, std::string* error);

// One control of the window shown, as a user meets it.
struct ShownControl {
  int id = 0;
  std::string kind;                  // in words: "check box", "drop-down list", "text field" ...
  std::string text;                  // what it shows: a caption, a field's text, a list's chosen entry
  bool enabled = true;               // false: greyed
  int checked = -1;                  // a check box or radio button: BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE
  std::vector<std::string> entries;  // a list's entries, each as a script's select names it
  std::vector<size_t> checkedEntries;  // the entries drawn with a ticked check box (an installed option)
  int chosen = -1;                   // a list's chosen entry by position, -1 for none or no list
};

// A page of a sheet: its template id and the title of its tab.
struct ShownPage {
  int id = 0;
  std::string title;
};

// The window shown when the script has run (SheetOptions::inspect).
struct ShownWindow {
  bool read = false;                   // the script's end was reached with a window shown
  std::string caption;                 // the sheet's or the dialog's caption
  int page = 0;                        // the sheet's current page (template id); 0 for a dialog
  std::vector<ShownPage> pages;        // with inspectPages: the sheet's pages in tab order
  std::vector<ShownControl> controls;  // the visible controls of the page or dialog, in tab order
};

struct SheetOptions {
  std::u16string printer;
  bool device = false;       // the printer properties instead of the document properties
  std::string script;        // the scripted user's actions (text format of winplat/script_host.h)
  std::string images;        // host folder for the page images and the script's snapshots;
                             // empty: no images, and every snapshot of the script fails
  bool cancel = false;       // end with Cancel instead of OK
  bool pageImages = true;    // with images: every page saved after the script
  // When set, the window shown once the script has run (also when it failed) is read into it:
  // the sheet's current page or the dialog the script left open, before the page images and the
  // closing press. With inspectPages the sheet's pages are listed too, each entered in turn.
  ShownWindow* inspect = nullptr;
  bool inspectPages = false;
};

struct SheetResult {
  int status = 2;                       // 0 OK, 1 cancelled, 2 a script error or a failed call
  std::string error;                    // why, for status 2: the script's line or the call
  std::vector<BYTE> input, output;      // the document sheet's DEVMODEs (output = input when cancelled)
  std::vector<std::string> images;      // image files written, in order, as "NAME (W x H)"
  std::vector<std::string> log;         // the scripted user's log of this sheet
  // The printer sheet's one-time notice (shown at a printer's first printer sheet) was answered
  // by the host, the script having no answer for it.
  bool noticeAnswered = false;
};

// The printer sheet's notice that it refreshed the printer's preset list, shown once per printer:
// the part of its box's text the host knows it by, in the English library the tools install and in
// a library that carries no texts (string 7004 either way).
constexpr char kPresetRefreshNotice[] = "The presets are brought up to date with the printer's options.";
constexpr char kPresetRefreshNoticeUntranslated[] = "[string 7004]";

// Opens the sheet and runs the script in strict mode (every box needs its answer, but for the
// printer sheet's one-time notice, which the host answers with OK when the script does not); after the
// script's last action come, with images and pageImages, "snapshot-pages" into the images folder, then "press
// OK" or "press Cancel". A script that closes the sheet itself is an error.
void RunSheet(const SheetOptions& options, SheetResult* result);

// Page and control names of the control table ("WXD_IDD_PRESET", "WXD_IDC_BASIC_EDIT_COPIES")
// for a script's numbers: the resolver RunSheet gives the scripted user.
int ResolveControlTableName(const char* name, BOOL page, int* id);
// Up to three page (`page`) or control names of the control table nearest to a mistyped `name`,
// "A, B" into `out` (NUL-terminated within `size`), or empty: the suggester RunSheet gives it.
void SuggestControlTableName(const char* name, BOOL page, char* out, DWORD size);

// Which sheet ListPageControls opens.
enum class ListSheet { kEither, kDocument, kDevice };

// The controls of a page (its name or template id) as the printer's sheet shows them on this
// machine: a heading line, then one line per visible control, "ID<TAB>NAME<TAB>KIND<TAB>"TEXT"<TAB>
// STATE[<TAB>entries: "A", "B", ...]" (NAME from the control table, "-" when it has none; KIND in
// words; STATE "enabled" or "greyed", with "checked" or "unchecked" for a check box or radio
// button; entries as a script's select takes them). The page opens on the sheet that has it (the
// document sheet first, unless `sheet` says); the sheet is closed with Cancel. Without a page,
// the pages of both sheets. Answers 1, 2 with a message for a page the control table or the sheet
// lacks, 0 with a message when the sheet fails.
int ListPageControls(const std::u16string& printer, const std::string& page, ListSheet sheet, std::string* out,
                     std::string* error);

// The resulting DEVMODE: its public fields and every setting by name, each line that differs from
// `input` marked with "*".
std::string FormatSettings(const std::vector<BYTE>& input, const std::vector<BYTE>& output);

// Writes a DEVMODE as the sheet returned it: its dmSize + dmDriverExtra bytes, the public and the
// private part, which wenxprint --devmode reads back. Answers 1, or 0 with a message (a DEVMODE
// whose sizes overrun its buffer, a file that cannot be written, with the cause). A DEVMODE whose
// password setting holds text goes into a file only its owner may read (mode 0600).
int SaveDevmode(const std::vector<BYTE>& devmode, const std::string& path, std::string* error);

}  // namespace wenxui
