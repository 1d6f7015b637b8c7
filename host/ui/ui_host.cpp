// The UI host: machine preparation, one sheet run through the spooler with the scripted user, and
// the settings report.
#include "ui_host.h"

#include <commctrl.h>
#include <prsht.h>
#include <winspool.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cstddef>
#include <filesystem>
#include <fstream>

#include "db/db.h"
#include "document.h"
#include "model_check.h"
#include "setup.h"
#include "store/secret_settings.h"
#include "store/settings_ini_check.h"
#include "texts.h"
#include "uires.h"
#include "wenxstream.h"
#include "winplat/gdi_host.h"
#include "winplat/script_host.h"
#include "winplat/user_host.h"

namespace wenxui {
namespace {

// Used for both a new machine's driver and the later update of an existing one, so the two paths
// in PrepareMachine address the same driver.
constexpr char16_t kDriverName[] = u"TAVEN ostira QT K3600 WENX";
// The name given to the first printer when the options name none; a machine that already has
// printers does not use it.
constexpr char16_t kNewPrinter[] = u"WENX Printer";

// Handed to MachineLock::Take as its callback for a busy machine. It writes to stderr, which keeps
// the notice out of standard output.
void SayWaiting(const std::string& root) {
  std::fprintf(stderr, "wenxui: the machine %s is in use by another program; waiting for it\n", root.c_str());
}

std::vector<std::string> LogLines() {
  std::vector<std::string> lines;
  for (DWORD i = 0; i < WinplatUiLogCount(); ++i) {
    char line[2048];
    // A line that cannot be read is left out, so positions in the returned vector may differ from
    // the log's own indexes.
    if (WinplatUiLogLine(i, line, sizeof line) >= 0) lines.emplace_back(line);
  }
  return lines;
}

// A box with no scripted answer that the sheet showed at wenxui's own closing press (the script's
// lines all ran): said as such, with the lines that answer it, since no line of the script shows it.
std::string ClosingBoxFailure(const std::vector<std::string>& log, const std::string& failure, bool cancel) {
  // The trailing colon and space matter: the message built at the end cuts those two characters
  // off to quote the sentence without them.
  constexpr std::string_view kUnanswered = "a message box was shown with no scripted answer: ";
  if (failure.rfind(kUnanswered, 0) != 0) return failure;
  const std::string press = std::string("script line 0: press ") + (cancel ? "Cancel" : "OK");
  int lastLine = 0;
  bool closing = false;
  for (const std::string& line : log) {
    if (line == press) closing = true;
    if (line.rfind("script line ", 0) == 0 && line != press) lastLine = std::max(lastLine, std::atoi(line.c_str() + 12));
  }
  // Without the host's press in the log, the box belongs to a line of the script, and the failure
  // text stands as it is.
  if (!closing) return failure;
  // The buttons of the box (its style's low bits) give the answers it takes.
  constexpr const char* kAnswersOfStyle[] = {"IDOK", "IDOK or IDCANCEL", "IDABORT, IDRETRY or IDIGNORE",
                                             "IDYES, IDNO or IDCANCEL", "IDYES or IDNO", "IDRETRY or IDCANCEL",
                                             "IDCANCEL, IDTRYAGAIN or IDCONTINUE"};
  const size_t style = failure.rfind(", style 0x");
  // ", style 0x" is 10 characters long, so parsing starts at the hex digits. A text ending in ",
  // style 0x24" gives 0x24 & 0xF = 4, which picks "IDYES or IDNO". With no style in the text the
  // value is 0, a box with just OK.
  const unsigned buttons =
      style == std::string::npos ? 0 : unsigned(std::strtoul(failure.c_str() + style + 10, nullptr, 16)) & 0xF;
  // The low four bits can hold 7 to 15, past the end of the table, so those values fall back to
  // "IDOK".
  const std::string answers = buttons < std::size(kAnswersOfStyle) ? kAnswersOfStyle[buttons] : "IDOK";
  return "at the " + std::string(cancel ? "Cancel" : "OK") + " that wenxui presses after the script's last line" +
         (lastLine > 0 ? " (line " + std::to_string(lastLine) + ")" : std::string()) + ", " +
         failure.substr(0, kUnanswered.size() - 2) + " (" + failure.substr(kUnanswered.size()) +
         "); to answer it, end the script with \"press " + (cancel ? "Cancel" : "OK") + "\" and then " +
         (answers.find(' ') == std::string::npos ? "\"answer " + answers + "\"" : "\"answer X\", X one of " + answers);
}

// The scripted user's state for one sheet, put back as it was found when the sheet ends.
struct ScriptedUser {
  // Clearing the log here limits what LogLines, WrittenImages and LastActivatedPage find to this
  // sheet's own lines. It has to run before the script is loaded, since it also empties the
  // script.
  explicit ScriptedUser(const std::string& images) {
    WinplatScriptClear();
    WinplatUiLogClear();
    WinplatScriptSetStrict(TRUE);
    WinplatScriptSetSnapshotFolder(images.c_str());
  }
  // The log is left in place here. RunSheet has already copied it into its result when it gets to
  // the end.
  ~ScriptedUser() {
    WinplatScriptClear();
    WinplatScriptSetStrict(FALSE);
    WinplatScriptSetSnapshotFolder(nullptr);
  }
  // A copy's destructor would clear the script and strict mode while the first object's sheet is
  // still running.
  ScriptedUser(const ScriptedUser&) = delete;
  ScriptedUser& operator=(const ScriptedUser&) = delete;
};

// The images the sheet's snapshots wrote, from the log, with their sizes.
std::vector<std::string> WrittenImages(const std::vector<std::string>& log, const std::string& folder) {
  std::vector<std::string> images;
  const std::string prefix = "snapshot \"";
  for (const std::string& line : log) {
    // The prefix test comes first, so back() is not called on an empty line.
    if (line.rfind(prefix, 0) != 0 || line.back() != '"') continue;  // failed and refused ones end otherwise
    // The prefix is 10 characters long: for the 16 characters of snapshot "a.png" this takes 16 -
    // 10 - 1 = 5 characters from position 10, which is a.png without its quotes.
    const std::string name = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    const std::string path = folder + "/" + name;
    LONG width = 0, height = 0;
    // Called without a pixel buffer, just for the dimensions. An image that cannot be read back is
    // left out of the list even though the log says it was written.
    if (!WinplatReadImage(path.c_str(), &width, &height, nullptr, 0)) continue;
    images.push_back(path + " (" + std::to_string(width) + " x " + std::to_string(height) + ")");
  }
  return images;
}

// What a control is, in a user's words, from its window class and style.
std::string KindInWords(HWND control) {
  WCHAR cls[64] = {};
  GetClassNameW(control, cls, 64);
  std::string name = wenxsetup::ToUtf8(cls);
  // Window class names are not case-sensitive, so they are compared in lower case. The cast is
  // needed because tolower is undefined for negative char values.
  for (char& ch : name) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
  if (name == "button") {
    // The button types are numbers within the masked bits and not separate flags, so they are
    // compared whole after masking.
    switch (style & BS_TYPEMASK) {
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_3STATE:
      case BS_AUTO3STATE:
        return "check box";
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON:
        return "radio button";
      case BS_GROUPBOX:
        return "group box";
      default:
        return "button";
    }
  }
  // The combo box types are 1, 2 and 3 in the low two bits. Testing just the bits of
  // CBS_DROPDOWNLIST (3) for non-zero would match the other two as well, hence the equality.
  if (name == "combobox") return (style & 3) == CBS_DROPDOWNLIST ? "drop-down list" : "combo box (typed or picked)";
  if (name == "listbox" || name == "syslistview32") return "list";
  if (name == "edit") {
    if ((style & ES_PASSWORD) != 0) return "password field";
    return (style & ES_READONLY) != 0 ? "read-only text" : "text field";
  }
  if (name == "static") {
    switch (style & SS_TYPEMASK) {
      case SS_ICON:
      case SS_BITMAP:
      case SS_ENHMETAFILE:
      case SS_OWNERDRAW:
        return "picture";
      default:
        return "label";
    }
  }
  if (name == "msctls_updown32") return "spin buttons";
  if (name == "msctls_trackbar32") return "slider";
  if (name == "msctls_progress32") return "progress bar";
  if (name == "systreeview32") return "tree";
  if (name == "systabcontrol32") return "tabs";
  if (name == "scrollbar") return "scroll bar";
  // A class without wording of its own is reported by its lower-cased name. ReadControls and
  // KindOnPage compare these returned words, so a changed wording must be changed there too.
  return name;
}

// The buffer starts zeroed, so a call that writes nothing yields an empty string.
std::string ShownText(HWND control) {
  WCHAR text[512] = {};
  WinplatGetShownText(control, text, 512);
  return wenxsetup::ToUtf8(text);
}

// A negative answer means there is no such entry and gives an empty string, which a caller cannot
// tell from an entry without text.
std::string EntryText(HWND list, int index) {
  WCHAR text[512] = {};
  return WinplatGetListEntryText(list, index, text, 512) < 0 ? std::string() : wenxsetup::ToUtf8(text);
}

// Appends to the list and does not clear it, which lets the recursion into nested dialogs add
// their controls in place, in the order of the sibling windows.
void ReadControls(HWND parent, std::vector<ShownControl>* controls) {
  for (HWND c = GetWindow(parent, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    // A hidden control is skipped together with its children, so a hidden nested dialog
    // contributes nothing.
    if (!IsWindowVisible(c)) continue;
    WCHAR cls[64] = {};
    GetClassNameW(c, cls, 64);
    if (std::u16string_view(cls) == u"#32770") {  // a dialog inside the page: its controls are the page's
      ReadControls(c, controls);
      continue;
    }
    const int id = GetDlgCtrlID(c);
    // Static controls commonly share the id -1, which reads as 0xFFFF when kept in 16 bits; both
    // forms are left out.
    if (id == 0 || id == 0xFFFF || id == -1) continue;  // nothing a script can name
    ShownControl shown;
    shown.id = id;
    shown.kind = KindInWords(c);
    shown.text = ShownText(c);
    if (shown.kind == "button" && shown.text.empty()) shown.kind = "picture button";  // it shows an image
    shown.enabled = IsWindowEnabled(c) != FALSE;
    // BM_GETCHECK means something for these two kinds only; other controls keep the field's
    // default.
    if (shown.kind == "check box" || shown.kind == "radio button") shown.checked = int(SendMessageW(c, BM_GETCHECK, 0, 0));
    for (int i = 0;; ++i) {
      WCHAR entry[512] = {};
      // The number of entries is not asked for: the loop ends at the first index that gives a
      // negative answer, which for a control without entries is index 0.
      if (WinplatGetListEntryText(c, i, entry, 512) < 0) break;
      shown.entries.push_back(wenxsetup::ToUtf8(entry));
      // An entry's ticked box is a picture its owner draws (the placeholder pictures' 7003, and
      // 7004 greyed): the option list of the installed options ticks the installed ones.
      DWORD pictures[8] = {};
      // The count returned is clamped before use: a negative answer becomes an empty range, and
      // one above 8 does not read past the array.
      const int drawn = WinplatGetListEntryPictures(c, i, pictures, 8);
      if (std::any_of(pictures, pictures + std::clamp(drawn, 0, 8), [](DWORD id) { return id == 7003 || id == 7004; }))
        shown.checkedEntries.push_back(size_t(i));
    }
    // A list box shows its chosen entry as its value (a combo box's field already does).
    if (std::u16string_view(cls) == u"ListBox") shown.chosen = int(SendMessageW(c, LB_GETCURSEL, 0, 0));
    if (std::u16string_view(cls) == u"ComboBox") shown.chosen = int(SendMessageW(c, CB_GETCURSEL, 0, 0));
    // A list box with no selection answers -1, so the index is checked before its entry is read as
    // the text.
    if (shown.text.empty() && std::u16string_view(cls) == u"ListBox" && shown.chosen >= 0)
      shown.text = EntryText(c, shown.chosen);
    controls->push_back(std::move(shown));
  }
}

// The last "page activated: #N template #T "TITLE"" line of the log: the page entered last.
bool LastActivatedPage(ShownPage* page) {
  const std::string prefix = "page activated: #";
  // The index is unsigned, so it is tested before it is decremented: with 3 lines the body sees 2,
  // 1 and 0, and an empty log skips the loop.
  for (DWORD i = WinplatUiLogCount(); i-- > 0;) {
    char line[1024];
    if (WinplatUiLogLine(i, line, sizeof line) < 0) continue;
    const std::string text = line;
    if (text.rfind(prefix, 0) != 0) continue;
    const size_t at = text.find(" template #");
    const size_t quote = text.find(" \"", at == std::string::npos ? 0 : at);
    // A newest matching line that cannot be parsed ends the search. Going on to an older line
    // would report a page that is no longer the current one.
    if (at == std::string::npos || quote == std::string::npos) return false;
    // " template #" is 11 characters long, so the number starts right behind it. For page
    // activated: #2 template #110 "Main" this gives 110.
    page->id = std::atoi(text.c_str() + at + 11);
    // Skips the space and opening quote and drops the closing quote. With "Main", size - quote is
    // 7, and 7 - 3 leaves the 4 characters of the title.
    page->title = text.substr(quote + 2, text.size() - quote - 3);
    return true;
  }
  return false;
}

// The window the user has in front: a sheet's current page (with the sheet's pages when asked,
// each entered in turn and the current one entered again) or a dialog.
void ReadShownWindow(ShownWindow* shown, bool pages) {
  *shown = ShownWindow{};
  HWND window = GetActiveWindow();
  // Returning here leaves read false, which is how ListPageControls learns that no window was
  // there to read.
  if (window == nullptr) return;
  shown->read = true;
  WCHAR caption[256] = {};
  GetWindowTextW(window, caption, 256);
  shown->caption = wenxsetup::ToUtf8(caption);
  HWND page = reinterpret_cast<HWND>(SendMessageW(window, PSM_GETCURRENTPAGEHWND, 0, 0));
  HWND tab = reinterpret_cast<HWND>(SendMessageW(window, PSM_GETTABCONTROL, 0, 0));
  // A window that does not answer the property sheet messages is taken as a plain dialog; it gets
  // its controls read but no page id or page list.
  if (page == nullptr || tab == nullptr) {
    ReadControls(window, &shown->controls);
    return;
  }
  ShownPage current;
  if (LastActivatedPage(&current)) shown->page = current.id;
  // The controls are read before the loop below switches pages, so they show the state the script
  // left and not what entering other pages may change.
  ReadControls(page, &shown->controls);
  if (!pages) return;
  const LRESULT count = SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0);
  const LRESULT at = SendMessageW(tab, TCM_GETCURSEL, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    ShownPage entered;
    // The sheet may refuse the switch. The id and title come from the log line the switch has just
    // added, so nothing that activates another page may come between the two calls.
    if (SendMessageW(window, PSM_SETCURSEL, WPARAM(i), 0) && LastActivatedPage(&entered)) shown->pages.push_back(entered);
  }
  if (at >= 0) SendMessageW(window, PSM_SETCURSEL, WPARAM(at), 0);
}

// The host's idle hook while a sheet is inspected: asked when the scripted user has nothing left
// to do (or failed), it reads the window shown once and then hands the closing actions to the
// scripted user.
struct Inspection {
  // Owned by the caller of RunSheet, which reads it after the sheet has closed.
  ShownWindow* into;
  bool pages;
  // Held back here instead of being queued with the script, because the press that closes the
  // sheet would otherwise run before the window was read.
  std::vector<WINPLAT_SCRIPT_ACTION> closing;
  bool done = false;
};

// Answers TRUE when it has queued new actions for the scripted user, and FALSE when it has nothing
// to add.
BOOL InspectOnce(void* context) {
  auto* inspection = static_cast<Inspection*>(context);
  if (inspection->done) return FALSE;
  // Set before the reading starts: reading sends messages to the sheet and switches its pages, and
  // a call of the hook arriving meanwhile must not start a second reading.
  inspection->done = true;
  ReadShownWindow(inspection->into, inspection->pages);
  char why[8];
  // Only the yes or no matters here, so a tiny buffer will do; RunSheet fetches the full text
  // later. A failed script gets no closing actions, but its window has been read by now.
  if (WinplatScriptFailed(why, sizeof why)) return FALSE;
  for (const WINPLAT_SCRIPT_ACTION& action : inspection->closing)
    if (!WinplatScriptPush(&action)) return FALSE;
  return TRUE;
}

// The status is 0 for a sheet closed with OK, 1 for one closed with Cancel and 2 for a failure,
// which comes with an error text.
int Status(SheetResult* result, int status, const std::string& error = {}) {
  result->status = status;
  result->error = error;
  return status;
}

}  // namespace

// Answers 1 when the machine is ready, 0 when a step failed and 2 when the options do not fit the
// machine. With no printer in the folder it sets one up; otherwise it picks an existing printer
// and brings the driver up to date. Both paths fill report->printer, which the steps after them
// need.
int PrepareMachine(const MachineOptions& options, MachineReport* report, std::string* error) {
  std::error_code ec;
  const std::string root = std::filesystem::absolute(options.root, ec).lexically_normal().string();
  // The comma operator stores the message and then returns the number behind it; the other early
  // returns here use the same form.
  if (options.root.empty() || ec) return *error = "the machine folder is not a usable path", 2;
  // The path is absolute by now, so a later change of the working directory does not change which
  // folder it names.
  setenv("WINPLAT_ROOT", root.c_str(), 1);
  // Taken before the printers are listed, so that the finding "no printers yet" and the setup that
  // follows from it happen under one lock.
  wenxsetup::MachineLock lock;
  if (!lock.Take(root, SayWaiting, error)) return 0;
  std::vector<wenxsetup::PrinterSummary> printers;
  // A folder that is not a machine yet is no error: the list stays empty and the setup branch
  // runs. A machine whose printers cannot be listed fails here, so it is not mistaken for a new
  // one.
  if (wenxsetup::SetupIsMachine(root) && !wenxsetup::SetupListPrinters(&printers, error)) return 0;
  if (printers.empty()) {
    wenxsetup::DriverDefinition driver{kDriverName, options.libDir, options.modelFile, {}};
    driver.checkModel = wenxsetup::CheckModelDescription;
    driver.modelFromBuild = !options.modelGiven;
    driver.defaultSettings = true;
    wenxsetup::PrinterDefinition printer{options.printer.empty() ? kNewPrinter : options.printer, u"LPT1:", u"",
                                         PRINTER_ATTRIBUTE_QUEUED};
    if (!wenxsetup::SetupMachine(root, driver, printer, error)) return *error = "setting up the machine: " + *error, 0;
    report->printer = printer.name;
    report->lines.push_back("set up the machine in " + root + " with the printer \"" +
                            wenxsetup::ToUtf8(printer.name) + "\"");
  } else {
    const wenxsetup::PrinterSummary* found =
        options.printer.empty() ? wenxsetup::SetupDefaultPrinter(printers) : wenxsetup::SetupMatchPrinter(printers, options.printer);
    if (found == nullptr) {
      *error = "no printer \"" + wenxsetup::ToUtf8(options.printer) + "\" in " + root + "; its printers: " +
               wenxsetup::SetupPrinterList(printers);
      return 2;
    }
    // An existing machine keeps its model description, so a model given for it is refused with a
    // message instead of being ignored silently.
    if (options.modelGiven) {
      *error = "--model is for a new machine: " + root + " already has the printer \"" +
               wenxsetup::ToUtf8(found->name) + "\" with its model description";
      return 2;
    }
    // Takes the name as the machine has it, since the option may have been empty or have matched a
    // differently written name.
    report->printer = found->name;
    // The machine's driver follows the build, as wenxprint keeps it: files that changed are
    // updated, files the machine was set up with on purpose stay.
    if (!options.libDir.empty()) {
      // Without a library folder there is nothing to compare with, and the installed driver is
      // left as it is.
      wenxsetup::DriverDefinition driver{kDriverName, options.libDir, options.modelFile, {}};
      driver.keepInstalledFiles = true;
      driver.modelFromBuild = true;
      driver.checkModel = wenxsetup::CheckModelDescription;
      // Starts as "kept", so the report mentions an update only if the install call says there was
      // one.
      wenxsetup::SetupDone done = wenxsetup::SetupDone::kKept;
      if (!wenxsetup::SetupInstallDriver(driver, error, &done)) return *error = "updating the driver: " + *error, 0;
      if (done == wenxsetup::SetupDone::kUpdated)
        report->lines.push_back("updated the driver in " + root + " (its files had changed)");
    }
  }
  UiresInstalled installed;
  if (!UiresInstallPlaceholderLibraries(report->printer.c_str(), &installed, error))
    return *error = "installing the placeholder resource libraries: " + *error, 0;
  if (installed.languageWritten || installed.commonWritten || installed.helpWritten || installed.helpNameWritten)
    report->lines.push_back(UiresInstalledSummary(installed));
  // A damaged settings INI is said once, before the sheet reads it as empty and writes over it.
  HANDLE printer = nullptr;
  // A printer that does not open here just skips the check; preparation still succeeds, and
  // RunSheet reports the failure when it opens the printer itself.
  if (OpenPrinterW(reinterpret_cast<LPWSTR>(report->printer.data()), &printer, nullptr)) {
    char message[1024];
    if (StoJudgePrinterSettingsIni(printer, reinterpret_cast<LPCWSTR>(report->printer.c_str()), message,
                                   sizeof message) == kStoIniDamagedKept)
      report->lines.push_back(message);
    ClosePrinter(printer);
  }
  return 1;
}

// Installed by RunSheet as the script's name resolver. The id is written only when the answer is
// TRUE.
int ResolveControlTableName(const char* name, BOOL page, int* id) {
  if (name == nullptr) return FALSE;
  if (page) {
    const PageRecord* p = CfgFindPageByName(nullptr, name);
    if (p == nullptr) return FALSE;
    *id = p->pageId;
    return TRUE;
  }
  const ControlRecord* c = CfgFindControlByName(nullptr, nullptr, name);
  // A table row with id 0 has no number a script could address, so its name counts as unknown.
  if (c == nullptr || c->controlId == 0) return FALSE;
  *id = c->controlId;
  return TRUE;
}

// Offers near matches for a name. The output is made an empty string first, so the caller can read
// it even when there is nothing to suggest.
void SuggestControlTableName(const char* name, BOOL page, char* out, DWORD size) {
  if (out == nullptr || size == 0) return;
  out[0] = 0;
  if (name == nullptr) return;
  std::vector<std::string> names;
  const CountedTable<const PageRecord>* pages = CfgGetContextTemplate()->pages;
  for (ULONG_PTR i = 0; i < pages->count; ++i) {
    const PageRecord& p = pages->rows[i];
    if (page) {
      if (p.name != nullptr) names.emplace_back(p.name);
      continue;
    }
    for (DWORD c = 0; c < p.controlCount; ++c) {
      const ControlRecord* control = CfgGetPageControl(&p, c);
      const NameEntry* entry = control != nullptr ? CfgFindNameEntryByNumber(control->nameNumber) : nullptr;
      // Controls with id 0 are left out because ResolveControlTableName would refuse them, and a
      // suggestion should be usable.
      if (entry != nullptr && entry->name != nullptr && control->controlId != 0) names.emplace_back(entry->name);
    }
  }
  // unique removes adjacent duplicates only, so the sort has to come first. A control name used on
  // several pages is then offered once.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  const std::string nearest = wenxprint::NearestNames(name, names);
  std::snprintf(out, size, "%s", nearest.c_str());
}

namespace {

// The name is tried first, and the text is read as a template id only when no page has that name.
const PageRecord* FindTablePage(const std::string& page) {
  if (const PageRecord* p = CfgFindPageByName(nullptr, page.c_str())) return p;
  // At most five digits are let through, so stoi sees 99999 at the largest and cannot throw;
  // signs, blanks and an empty text are turned away too.
  if (page.empty() || page.size() > 5 || page.find_first_not_of("0123456789") != std::string::npos) return nullptr;
  const CountedTable<const PageRecord>* pages = CfgGetContextTemplate()->pages;
  for (ULONG_PTR i = 0; i < pages->count; ++i)
    if (pages->rows[i].pageId == std::stoi(page)) return &pages->rows[i];
  return nullptr;
}

std::string PageName(int pageId) {
  const CountedTable<const PageRecord>* pages = CfgGetContextTemplate()->pages;
  for (ULONG_PTR i = 0; i < pages->count; ++i)
    if (pages->rows[i].pageId == pageId && pages->rows[i].name != nullptr) return pages->rows[i].name;
  return "-";
}

// A null page gives null through the loop condition, so ControlName and KindOnPage need no check
// of their own.
const ControlRecord* TableControl(const PageRecord* page, int id) {
  for (WORD i = 0; page != nullptr && i < page->controlCount; ++i) {
    const ControlRecord* c = CfgGetPageControl(page, i);
    if (c != nullptr && c->controlId == id) return c;
  }
  return nullptr;
}

// The control table's name of control `id` on the page, "-" when the table has none.
std::string ControlName(const PageRecord* page, int id) {
  const ControlRecord* c = TableControl(page, id);
  const NameEntry* name = c != nullptr ? CfgFindNameEntryByNumber(c->nameNumber) : nullptr;
  return name != nullptr && name->name != nullptr ? name->name : "-";
}

// A text-less static the page paints a picture into (the table's picture rows) reads as one.
std::string KindOnPage(const PageRecord* page, const ShownControl& shown) {
  constexpr WORD kTablePicture = 2;
  const ControlRecord* c = TableControl(page, shown.id);
  if (shown.kind == "label" && shown.text.empty() && c != nullptr && c->kind == kTablePicture) return "picture";
  return shown.kind;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Makes one tab-separated line per page, each ending in a newline: id, table name, quoted title. A
// page with id 110, no table name and the title Main reads 110, then -, then "Main".
std::string PageList(const std::vector<ShownPage>& pages) {
  std::string out;
  for (const ShownPage& p : pages) out += std::to_string(p.id) + "\t" + PageName(p.id) + "\t" + Quoted(p.title) + "\n";
  return out;
}

// Opens one sheet of the printer with `script`, closes it with Cancel and answers what was shown.
SheetResult InspectSheet(const std::u16string& printer, bool device, const std::string& script, bool pages,
                         ShownWindow* shown) {
  SheetOptions options;
  options.printer = printer;
  options.device = device;
  options.script = script;
  options.cancel = true;
  options.inspect = shown;
  options.inspectPages = pages;
  SheetResult result;
  RunSheet(options, &result);
  return result;
}

const char* SheetName(bool device) { return device ? "printer sheet" : "document sheet"; }

}  // namespace

int ListPageControls(const std::u16string& printer, const std::string& page, ListSheet sheet, std::string* out,
                     std::string* error) {
  // The answer is 1 for a listing, 0 when a sheet could not be shown and 2 for a page that does
  // not exist or is not on the sheet.
  out->clear();
  if (page.empty()) {
    // The document sheet comes first. ListSheet::kEither passes both turns, while the other two
    // values skip one of them.
    for (bool device : {false, true}) {
      if ((sheet == ListSheet::kDocument && device) || (sheet == ListSheet::kDevice && !device)) continue;
      ShownWindow shown;
      const SheetResult r = InspectSheet(printer, device, "", true, &shown);
      // Judged by what was read and not by the status, because a sheet closed with Cancel normally
      // ends with status 1.
      if (!shown.read || shown.pages.empty())
        return *error = std::string("the ") + SheetName(device) + " showed no pages" + (r.error.empty() ? "" : ": " + r.error), 0;
      *out += std::string("pages of the ") + SheetName(device) + " (wenxui " + (device ? "--device" : "--document") +
              " --list-controls PAGE lists one):\n" + PageList(shown.pages);
    }
    return 1;
  }
  const PageRecord* p = FindTablePage(page);
  if (p == nullptr)
    return *error = "the control table has no page \"" + page + "\" (pages go by template id or name, e.g. WXD_IDD_PRESET; " +
                    "wenxui --list-controls without a page lists the sheets' pages)",
           2;
  // The sheet that has the page: the document sheet's pages carry kind bit 0x1, the printer sheet's 0x2.
  const bool device = sheet == ListSheet::kDevice || (sheet == ListSheet::kEither && (p->kindBits & 0x1) == 0);
  ShownWindow shown;
  // The one-line script enters the page, and the idle hook then reads it. The page list is
  // requested as well, for the title below and for the error that names the sheet's pages.
  const SheetResult r = InspectSheet(printer, device, "page " + std::to_string(p->pageId) + "\n", true, &shown);
  if (!shown.read) return *error = "the " + std::string(SheetName(device)) + " did not open: " + r.error, 0;
  // Status 2 covers a script line that failed; the second test covers a sheet that is showing some
  // other page.
  if (r.status == 2 || shown.page != p->pageId) {
    *error = "page " + std::to_string(p->pageId) + " (" + (p->name != nullptr ? p->name : "-") + ") is not a page of the " +
             SheetName(device) + " on this machine";
    // Neither sheet bit is set, so the page belongs to neither the document sheet nor the printer
    // sheet.
    if ((p->kindBits & 0x3) == 0) *error += " (it is a dialog a button opens)";
    *error += "; its pages:\n" + PageList(shown.pages);
    // PageList ends with a newline, which is dropped so that the message ends without an empty
    // line.
    if (!error->empty() && error->back() == '\n') error->pop_back();
    return 2;
  }
  std::string title;
  for (const ShownPage& sp : shown.pages)
    if (sp.id == p->pageId) title = sp.title;
  *out += "page " + std::to_string(p->pageId) + " " + (p->name != nullptr ? p->name : "-") + " " + Quoted(title) +
          " of the " + SheetName(device) + " of \"" + wenxsetup::ToUtf8(printer) +
          "\", as shown: id, name, kind, text, state, entries\n";
  for (const ShownControl& c : shown.controls) {
    std::string state = c.enabled ? "enabled" : "greyed";
    if (c.checked == BST_CHECKED) state += ", checked";
    if (c.checked == BST_UNCHECKED) state += ", unchecked";
    if (c.checked == BST_INDETERMINATE) state += ", indeterminate";
    *out += std::to_string(c.id) + "\t" + ControlName(p, c.id) + "\t" + KindOnPage(p, c) + "\t" + Quoted(c.text) + "\t" + state;
    if (!c.entries.empty()) {
      *out += "\tentries: ";
      for (size_t i = 0; i < c.entries.size(); ++i) {
        *out += (i == 0 ? "" : ", ") + Quoted(c.entries[i]);
        // checkedEntries holds positions in entries, so the loop's index is looked up there and
        // not the text; two entries with equal texts stay distinct.
        if (std::find(c.checkedEntries.begin(), c.checkedEntries.end(), i) != c.checkedEntries.end()) *out += " (checked)";
      }
    }
    *out += "\n";
  }
  return 1;
}

// Runs one sheet from start to end: load the script, queue or hold back the closing actions, open
// the printer, show the sheet, then judge the outcome from the log and the script's state. The
// sheet calls block until it closes, so everything the scripted user needs must be set up before
// them.
void RunSheet(const SheetOptions& options, SheetResult* result) {
  *result = SheetResult{};
  // Created before the first early return, so that its destructor undoes the script settings on
  // every way out.
  ScriptedUser user(options.images);
  char why[1024] = {};
  // Scripts may name pages and controls as the control table does.
  WinplatScriptSetNameResolver(ResolveControlTableName);
  WinplatScriptSetNameSuggester(SuggestControlTableName);
  // Loaded with its length: a NUL in the file fails the script at its line instead of ending it.
  const DWORD scriptBytes = static_cast<DWORD>(std::min<size_t>(options.script.size(), 0xFFFFFFFFu));
  if (!WinplatScriptLoadText(options.script.data(), scriptBytes, why, sizeof why)) {
    Status(result, 2, std::string("the script: ") + why);
    return;
  }
  // The closing actions come after the script's own.
  WINPLAT_SCRIPT_ACTION pages{WINPLAT_ACT_SNAPSHOT_PAGES, 0, -1, 0, "", FALSE, {}, {}};
  WINPLAT_SCRIPT_ACTION close{WINPLAT_ACT_PRESS, options.cancel ? IDCANCEL : IDOK, -1, 0, nullptr, FALSE, {}, {}};
  Inspection inspection{options.inspect, options.inspectPages, {}};
  if (!options.images.empty() && options.pageImages) inspection.closing.push_back(pages);
  // The closing press goes last, because the page images need the sheet to be still open.
  inspection.closing.push_back(close);
  if (options.inspect != nullptr) {
    *options.inspect = ShownWindow{};
    WinplatSetIdleHook(InspectOnce, &inspection);
  } else {
    for (const WINPLAT_SCRIPT_ACTION& action : inspection.closing) {
      if (!WinplatScriptPush(&action)) {
        Status(result, 2, "the script is too long");
        return;
      }
    }
  }
  // The inspecting hook lives no longer than this sheet.
  struct HookRemover {
    // Declared after the inspection, so it is destroyed first: the hook is removed while the
    // object it points to still exists, also on the early returns.
    bool set;
    ~HookRemover() {
      if (set) WinplatSetIdleHook(nullptr, nullptr);
    }
  } removeHook{options.inspect != nullptr};
  // A printer's first printer sheet tells once that it refreshed the preset list: no script could
  // answer both that run and the next, so the host answers it when the script does not.
  WinplatScriptStandingAnswer(nullptr, 0);
  // The call above drops standing answers left from before, so a document sheet runs without any.
  if (options.device) {
    WinplatScriptStandingAnswer(kPresetRefreshNotice, IDOK);
    WinplatScriptStandingAnswer(kPresetRefreshNoticeUntranslated, IDOK);
  }
  // A copy, because the spooler calls take a non-const pointer to the name and the options are
  // const.
  std::u16string name = options.printer;
  PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE printer = nullptr;
  // The printer sheet changes the printer: it is opened as an administrator opens it when it may.
  if (!(options.device && OpenPrinterW(name.data(), &printer, &all)) && !OpenPrinterW(name.data(), &printer, nullptr)) {
    Status(result, 2, "OpenPrinterW \"" + wenxsetup::ToUtf8(name) + "\" failed (error " + std::to_string(GetLastError()) + ")");
    return;
  }
  int answer = 0;
  std::string failedCall;
  if (options.device) {
    // PrinterProperties answers just success or not, and Cancel is told from a failure by the last
    // error. Clearing it first keeps an older ERROR_CANCELLED from being read as this sheet's
    // answer.
    SetLastError(ERROR_SUCCESS);
    if (PrinterProperties(nullptr, printer)) {
      answer = IDOK;
    } else if (GetLastError() == ERROR_CANCELLED) {
      answer = IDCANCEL;
    } else {
      failedCall = "PrinterProperties failed (error " + std::to_string(GetLastError()) + ")";
    }
  } else {
    // With mode 0 the call shows nothing and answers the number of bytes the printer's DEVMODE
    // needs.
    const LONG size = DocumentPropertiesW(nullptr, printer, name.data(), nullptr, nullptr, 0);
    // The lower bound also catches the negative answers of a failed call, so the casts to size_t
    // below get a positive number.
    if (size < LONG(sizeof(DEVMODEW)) || size > 0x110000) {
      failedCall = "DocumentPropertiesW for the size answered " + std::to_string(size);
    } else {
      result->input.assign(size_t(size), 0);
      // The sheet writes to a buffer of its own, which leaves the input unchanged for the
      // comparison in FormatSettings.
      std::vector<BYTE> out(size_t(size), 0);
      auto* in = reinterpret_cast<DEVMODEW*>(result->input.data());
      if (DocumentPropertiesW(nullptr, printer, name.data(), in, nullptr, DM_OUT_BUFFER) != IDOK) {
        failedCall = "DocumentPropertiesW with DM_OUT_BUFFER failed (error " + std::to_string(GetLastError()) + ")";
      } else {
        const LONG shown = DocumentPropertiesW(nullptr, printer, name.data(), reinterpret_cast<DEVMODEW*>(out.data()),
                                               in, DM_IN_PROMPT | DM_IN_BUFFER | DM_OUT_BUFFER);
        if (shown == IDOK || shown == IDCANCEL) {
          answer = shown;
          // After Cancel the output is a copy of the input, so comparing the two shows no
          // difference.
          result->output = shown == IDOK ? out : result->input;
        } else {
          failedCall = "DocumentPropertiesW with DM_IN_PROMPT failed (error " + std::to_string(GetLastError()) + ")";
        }
      }
    }
  }
  // The failure texts above already contain their GetLastError values, so closing the printer
  // cannot disturb them.
  ClosePrinter(printer);
  WinplatScriptStandingAnswer(nullptr, 0);
  // Copied before the decisions below, because both ClosingBoxFailure and WrittenImages work from
  // it.
  result->log = LogLines();
  for (const std::string& line : result->log)
    result->noticeAnswered = result->noticeAnswered || line.rfind("message box answered by the host", 0) == 0;
  if (!options.images.empty()) result->images = WrittenImages(result->log, options.images);
  // The script's failure is reported ahead of a failed call, since it can be the reason the call
  // failed. Leftover actions are looked at last, when both went well.
  if (WinplatScriptFailed(why, sizeof why)) {
    Status(result, 2, "the script failed: " + ClosingBoxFailure(result->log, why, options.cancel));
  } else if (!failedCall.empty()) {
    // Actions are left over when the sheet closed before the host's press was used, so the closing
    // was not the host's.
    Status(result, 2, failedCall);
  } else if (WinplatScriptRemaining() != 0) {
    Status(result, 2, "the script closed the sheet itself; it must leave the sheet open (wenxui presses " +
                          std::string(options.cancel ? "Cancel" : "OK") + " after its last line)");
  } else {
    Status(result, answer == IDOK ? 0 : 1);
  }
}

// Both DEVMODEs are turned into lists of lines and compared position by position, with the header
// fields first and the driver's settings after them.
std::string FormatSettings(const std::vector<BYTE>& input, const std::vector<BYTE>& output) {
  auto fields = [](const std::vector<BYTE>& dm) {
    std::vector<std::string> lines;
    const std::span<const uint8_t> bytes(dm.data(), dm.size());
    for (const WsDevmodeField& f : WsDevmodeFields()) {
      std::string value;
      int64_t number = 0;
      if (f.isText) {
        // A text field that would reach past the end of the buffer is shown without a value
        // instead of being read.
        value = f.offset + f.width <= dm.size() ? "\"" + WsReadDevmodeText(bytes, f.offset, f.width) + "\"" : "";
      } else if (WsReadDevmodeField(bytes, f.name, &number)) {
        value = std::to_string(number);
      }
      lines.push_back(std::string("      ") + f.name + " " + value);
    }
    std::string settings;
    WsFormatDevmodeSettings(bytes, &settings);
    size_t at = 0;
    while (at < settings.size()) {
      const size_t end = settings.find('\n', at);
      lines.push_back(settings.substr(at, end == std::string::npos ? std::string::npos : end - at));
      // Moves past the newline, so a text ending in one adds no empty last line: "a\nb\n" gives
      // the two lines a and b.
      at = end == std::string::npos ? settings.size() : end + 1;
    }
    return lines;
  };
  const std::vector<std::string> before = fields(input), after = fields(output);
  std::string out = "the resulting DEVMODE (lines marked * differ from the input):\n";
  for (size_t i = 0; i < after.size(); ++i) {
    // Lines beyond the end of the input's list count as different. The loop follows the output's
    // list, so a line found only in the input is not shown.
    const bool differs = i >= before.size() || before[i] != after[i];
    // The mark takes the place of the line's first blank, so the columns stay aligned: six blanks
    // before a field name become an asterisk and five blanks.
    out += (differs ? "*" : " ") + after[i].substr(1) + "\n";
  }
  return out;
}

namespace {

// Whether a password setting of the DEVMODE's first `bytes` holds text (a Hold job's password as
// the sheet took it): such a file is its owner's alone.
bool HoldsSecret(const std::vector<BYTE>& devmode, size_t bytes) {
  // The caller must pass a byte count no larger than the vector, as SaveDevmode checks beforehand;
  // the loop indexes the vector up to that count.
  for (DWORD id : kSecretSettingIds) {
    const SettingItem* item = CfgFindDatabaseItem(id);
    // An item of another class is not stored in the DEVMODE, so its offset would point at
    // unrelated bytes.
    if (item == nullptr || CfgTypeWordClass(item->typeWord) != kClassDevmode) continue;
    // The end is clamped to the bytes that will be saved. An item that starts behind them gives an
    // empty range and counts as holding nothing.
    const size_t end = std::min(bytes, size_t(item->offset) + CfgTypeWordSize(item->typeWord));
    for (size_t i = item->offset; i < end; ++i)
      if (devmode[i] != 0) return true;
  }
  return false;
}

}  // namespace

// Answers 1 when the file is in place under its final name and 0 with an error text otherwise.
int SaveDevmode(const std::vector<BYTE>& devmode, const std::string& path, std::string* error) {
  // The smallest buffer in which both size fields can be read. dmSize is at offset 68 and
  // dmDriverExtra at 70, so this is 72 bytes.
  constexpr size_t kSizesEnd = offsetof(DEVMODEW, dmDriverExtra) + sizeof(WORD);
  if (devmode.size() < kSizesEnd) return *error = "the sheet returned no DEVMODE to save", 0;
  const auto* dm = reinterpret_cast<const DEVMODEW*>(devmode.data());
  // Only the bytes the structure claims are saved, not the rest of the buffer: dmSize 220 with
  // 1000 extra bytes in a buffer of 1300 saves 1220.
  const size_t bytes = size_t(dm->dmSize) + dm->dmDriverExtra;
  if (dm->dmSize < kSizesEnd || bytes > devmode.size())
    return *error = "the sheet's DEVMODE claims " + std::to_string(bytes) + " bytes in a buffer of " +
                    std::to_string(devmode.size()) + "; nothing was saved",
           0;
  // Written beside the file and renamed over it, so a failed write leaves no truncated DEVMODE. A
  // password travels in the DEVMODE as typed: the file holding one is made readable by its owner
  // only, from its first byte (a new file, never an earlier one's mode).
  const std::string partial = path + ".partial";
  // Removes a leftover of an earlier run, which would make O_EXCL fail. The result is not checked
  // because usually there is no such file; if one remains, open reports it.
  unlink(partial.c_str());
  const int fd = open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, HoldsSecret(devmode, bytes) ? 0600 : 0666);
  int why = fd >= 0 ? 0 : errno;
  for (size_t at = 0; why == 0 && at < bytes;) {
    // write may take fewer bytes than asked, so the loop goes on from where it stopped. An
    // interrupted call is repeated, and an answer of 0 becomes EIO so that the loop cannot spin
    // forever.
    const ssize_t n = write(fd, devmode.data() + at, bytes - at);
    if (n > 0) at += size_t(n);
    else if (n == 0 || errno != EINTR) why = n == 0 ? EIO : errno;
  }
  // close can report a write error that came late, so it is checked before the rename. An error
  // found earlier is kept, since it is the cause.
  if (fd >= 0 && close(fd) != 0 && why == 0) why = errno;
  if (why == 0 && rename(partial.c_str(), path.c_str()) != 0) why = errno;
  if (why != 0) {
    // If open failed, this call created no partial file, so there is none of its own to remove.
    if (fd >= 0) unlink(partial.c_str());
    return *error = "cannot write the DEVMODE to " + path + ": " + std::strerror(why), 0;
  }
  return 1;
}

}  // namespace wenxui
