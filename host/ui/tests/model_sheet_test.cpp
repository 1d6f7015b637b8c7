// The project's model description as a user meets it on the README's machine: the lists of the
// basic page have rows, the buttons named for a dialog open it, and an option installed on the
// printer sheet changes what the document sheet offers. The sheets are opened through the
// stand-in spooler with a strict scripted user; the DEVMODE and the log are the oracles.
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/context_services.h"
#include "core/driver_context.h"
#include "db/db.h"
#include "db/setting_ids.h"
#include "document.h"
#include "print_host.h"
#include "readme_machine.h"
#include "sheet_oracles.h"
#include "store/display_texts.h"
#include "temp_machine.h"
#include "ui_host.h"
#include "wenxstream.h"

namespace {

using sheet_oracles::SettingOf;

constexpr DWORD kCustomPaperSizeText = 13379;  // "Custom paper size", completed with the size

class ModelSheetTest : public ReadmeMachineTest {
 protected:
  // The machines the walks run on: the README's, then the same with the first two rows of the
  // printer's option list (the finisher, the punch unit) installed.
  static constexpr const char* kWalkMachines[] = {"README's machine", "finisher and punch unit installed"};
  // Moves the test to a machine of its own whose printer is the colour model: the project's model
  // description with the machine-type colour bit set.
  void UseColourModel() {
    colourMachine_ = std::make_unique<winplat_testing::TempMachine>();
    std::ifstream in(std::string(WENX_SOURCE_DIR) + "/common/tests/data/TV52Q179.WXD", std::ios::binary);
    const std::string model((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(model.empty());
    colourMachine_->WriteFile("colour.WXD", model + "\n*OpenUI *WXD_MachineColor: Boolean\n*DefaultWXD_MachineColor: True\n"
                                                    "*CloseUI: *WXD_MachineColor\n");
    wenxui::MachineOptions options;
    options.root = colourMachine_->root() + "/machine";
    options.libDir = winplat_testing::BuildLibDir();
    options.modelFile = colourMachine_->root() + "/colour.WXD";
    options.modelGiven = true;
    std::string error;
    ASSERT_EQ(wenxui::PrepareMachine(options, &report_, &error), 1) << error;
  }
  // Installs the finisher and the punch unit on the printer sheet's option list.
  void InstallFinisherAndPunch() {
    const wenxui::SheetResult r = Run("page 1011\nselect 2164 #0\nkey VK_SPACE\nselect 2164 #1\nkey VK_SPACE\n", true);
    ASSERT_EQ(r.status, 0) << r.error;
  }

 public:
  // Runs the script on a sheet closed with OK; with `shown`, the window the script leaves shown is
  // read into it first.
  wenxui::SheetResult Run(const std::string& script, bool device = false, wenxui::ShownWindow* shown = nullptr) {
    wenxui::SheetOptions options;
    options.script = script;
    options.device = device;
    options.pageImages = false;
    options.inspect = shown;
    return RunOn(options);
  }

 private:
  std::unique_ptr<winplat_testing::TempMachine> colourMachine_;
};

// The first log line at or after `from` that starts with `prefix`, or npos.
size_t IndexOf(const std::vector<std::string>& lines, const std::string& prefix, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].rfind(prefix, 0) == 0) return i;
  return std::string::npos;
}

// The entries a page's list offers as --list-controls shows them ("entries: ..."), empty when the
// page shows no such list.
std::string ListedEntries(const std::u16string& printer, const std::string& page, int control) {
  std::string list, error;
  EXPECT_EQ(wenxui::ListPageControls(printer, page, wenxui::ListSheet::kDocument, &list, &error), 1) << error;
  const std::string start = "\n" + std::to_string(control) + "\t";
  const size_t at = list.find(start);
  if (at == std::string::npos) return "";
  const std::string row = list.substr(at + 1, list.find('\n', at + 1) - at - 1);
  const size_t entries = row.find("\tentries: ");
  return entries == std::string::npos ? "" : row.substr(entries + 1);
}

// Every list of the basic page is the same list as one of the presets page: on either walk machine
// both offer the same entries, judged by the same rules (a tray the printer lacks is left out on
// both, the finisher's trays come with the finisher), and a pick on the basic page reaches the
// DEVMODE.
TEST_F(ModelSheetTest, TheBasicPagesListsHaveRows) {
  const struct {
    int presets, basic;  // the list on page 1001 and on page 1002
    const char* entry;   // picked on page 1002
    DWORD setting;
    const char* value;
    const char* lacked;  // an entry neither page offers on the README's machine, or null
    bool finisherBrings;  // the finisher and punch unit bring `lacked`
  } cases[] = {
      {2032, 2041, "Proof", 209, "(IDS_PRINTTYPE_PROOF)", nullptr, false},
      {2017, 2017, "A5", 8, "(IDS_PAPERSIZE_A5)", nullptr, false},
      {2023, 2053, "A5", 46, "(IDS_PAPERSIZE_A5)", nullptr, false},
      {20561, 2064, "Recycled", 54, "(IDS_MEDIATYPE_RECYCLED)", nullptr, false},
      {2007, 2007, "Tray 2", 13, "(IDS_SOURCE_TRAY2)", "\"Tray 3\"", false},
      {2007, 2007, "Tray 2", 13, "(IDS_SOURCE_TRAY2)", "\"Large-capacity tray\"", false},
      {2011, 2066, "Tray", 53, "(IDS_OUTPUT_TRAY)", "\"Finisher shift tray\"", true},
      {2011, 2066, "Tray", 53, "(IDS_OUTPUT_TRAY)", "\"Finisher proof tray\"", true},
      {20586, 20606, nullptr, 15, nullptr, nullptr, false},
  };
  for (const char* machine : kWalkMachines) {
    SCOPED_TRACE(machine);
    const bool finisher = machine != kWalkMachines[0];
    if (finisher) {
      ASSERT_NO_FATAL_FAILURE(InstallFinisherAndPunch());
    }
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.presets) + "/" + std::to_string(c.basic));
      const std::string presets = ListedEntries(report_.printer, "1001", c.presets);
      EXPECT_NE(presets, "");
      EXPECT_EQ(ListedEntries(report_.printer, "1002", c.basic), presets);
      if (c.lacked != nullptr) {
        EXPECT_EQ(presets.find(c.lacked) != std::string::npos, finisher && c.finisherBrings) << presets;
      }
      if (c.entry == nullptr) continue;
      const wenxui::SheetResult r =
          Run("page 1002\nselect " + std::to_string(c.basic) + " \"" + c.entry + "\"\n");
      ASSERT_EQ(r.status, 0) << r.error;
      EXPECT_NE(SettingOf(r.output, c.setting).find(c.value), std::string::npos) << SettingOf(r.output, c.setting);
      EXPECT_EQ(SettingOf(r.input, c.setting).find(c.value), std::string::npos) << "so before";
    }
  }
}

// The pages of the document sheet (kind bit 0x1) or of the printer sheet (0x2), in table order.
std::vector<const PageRecord*> SheetPages(bool device) {
  std::vector<const PageRecord*> pages;
  const CountedTable<const PageRecord>* table = CfgGetContextTemplate()->pages;
  for (ULONG_PTR i = 0; i < table->count; ++i)
    if ((table->rows[i].kindBits & (device ? 0x2 : 0x1)) != 0) pages.push_back(&table->rows[i]);
  return pages;
}

bool NameEndsWith(const ControlRecord& c, std::string_view tail) {
  const NameEntry* name = CfgFindNameEntryByNumber(c.nameNumber);
  const std::string_view text = name != nullptr && name->name != nullptr ? name->name : "";
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// A page that also runs as a dialog carries that dialog's OK, Cancel and Help; shown in its sheet
// (which has its own) none of them is there to click, on any page of either sheet.
TEST_F(ModelSheetTest, NoSheetPageShowsClosingButtons) {
  size_t looked = 0;
  for (bool device : {false, true}) {
    for (const PageRecord* page : SheetPages(device)) {
      for (WORD i = 0; i < page->controlCount; ++i) {
        const WORD id = page->controls[i].controlId;
        if (id != IDOK && id != IDCANCEL && (id < 6 || id > 9)) continue;
        const std::string button = std::to_string(id);
        SCOPED_TRACE(std::to_string(page->pageId) + " button " + button);
        const wenxui::SheetResult r = Run("page " + std::to_string(page->pageId) + "\nclick " + button + "\n", device);
        EXPECT_NE(r.error.find("line 2: click " + button + ": control " + button + " is hidden"), std::string::npos)
            << r.error;
        ++looked;
      }
    }
  }
  EXPECT_GE(looked, 12u);  // OK, Cancel and Help of the four pages that are dialogs too
}

// Every button of every page of both sheets, clicked on a fresh sheet, opens a window, a box, a
// file dialog or a nested sheet, unless it is disabled or hidden; the exceptions below say why.
// Where the dialog a button opens is known, it is that one. Escape closes what opened.
TEST_F(ModelSheetTest, EveryButtonOfBothSheetsOpensSomething) {
  // The window some buttons open, as the log names it.
  const std::map<int, const char*> kOpens = {
      {20583, "window shown: \"Job type\""},       {20568, "window shown: \"Version\""},
      {20604, "window shown: \"Job type\""},       {20622, "window shown: \"Extensions\""},
      {20624, "window shown: \"Cover\""},          {20626, "window shown: \"Slip sheets\""},
      {20627, "window shown: \"Version\""},        {20667, "window shown: \"Margin\""},
      {2929, "window shown: \"Copy protection"},
      {20733, "window shown: \"Cover\""},          {20735, "window shown: \"Back cover\""},
      {20737, "window shown: \"Inside cover\""},   {20739, "window shown: \"Chapter\""},
      {20741, "window shown: \"Slip sheets\""},    {20798, "window shown: \"Status\""},
      {20805, "window shown: \"Authentication\""}, {20806, "window shown: \"Rotation"},
      {20807, "window shown: \"Command\""},        {20808, "window shown: \"Sort\""},
      {20810, "window shown: \"Orientation\""},    {20811, "window shown: \"Paper position\""},
      {20814, "window shown: \"Action\""},         {20815, "window shown: \"Custom size\""},
      {20819, "window shown: \"Extensions\""},     {20822, "file dialog shown: open"},
      {21743, "window shown: \"Image overlay\""},  {20850, "window shown: \"Extensions\""},
      {20872, "window shown: \"Version\""},        {21710, "window shown: \"User TrueType fonts\""},
      {2112, "window shown: \"Version\""},         {2090, "window shown: \"Text stamp\""},
      {2002, "window shown: \"Maintenance\""},     {2037, "window shown: \"Maintenance\""},
      {2079, "window shown: \"Maintenance\""},     {2096, "window shown: \"Maintenance\""},
      {2114, "window shown: \"Maintenance\""},     {2714, "window shown: \"Maintenance\""},
      {20888, "window shown: \"User code change\""},
  };
  const struct {
    int button;
    const char* why;
  } kExceptions[] = {
      // Buttons the driver gives nothing to do: the project's template leaves them out.
      {20566, "left out: initial settings are a tab of the same sheet"},
      {20767, "left out: nothing saves or restores"},
      {20809, "left out: finishing is a tab of the printer sheet"},
      {21711, "left out: finishing is a tab of the same sheet"},
      {21739, "left out: nothing refreshes the printer's information"},
  };
  auto exception = [&](int button) -> const char* {
    for (const auto& e : kExceptions)
      if (e.button == button) return e.why;
    return nullptr;
  };
  size_t opened = 0;
  for (bool device : {false, true}) {
    for (const PageRecord* page : SheetPages(device)) {
      for (WORD i = 0; i < page->controlCount; ++i) {
        const ControlRecord& c = page->controls[i];
        if (c.kind != 21 && c.kind != 24) continue;
        // A defaults button resets its page's settings: there is nothing to open.
        if (NameEndsWith(c, "_BUTTON_DEFAULT")) continue;
        const std::string button = std::to_string(c.controlId);
        SCOPED_TRACE(std::to_string(page->pageId) + " button " + button);
        const wenxui::SheetResult r =
            Run("page " + std::to_string(page->pageId) + "\nclick " + button + "\nkey VK_ESCAPE\n", device);
        const std::string failed = "line 2: click " + button + ": control " + button;
        if (r.error.find(failed + " is hidden") != std::string::npos ||
            r.error.find(failed + " is disabled") != std::string::npos)
          continue;  // not offered on this machine
        const char* why = exception(c.controlId);
        const bool leftOut = why != nullptr && std::string_view(why).rfind("left out", 0) == 0;
        if (r.error.find(failed + " is not in the window shown") != std::string::npos) {
          EXPECT_TRUE(leftOut) << "missing from its page";
          continue;
        }
        EXPECT_FALSE(leftOut) << "on its page, though the template leaves it out";
        const size_t clicked = IndexOf(r.log, "script line 2: click " + button);
        ASSERT_NE(clicked, std::string::npos) << r.error;
        size_t shown = std::string::npos;
        for (const char* what : {"window shown:", "message box", "file dialog shown", "property sheet shown"})
          shown = std::min(shown, IndexOf(r.log, what, clicked));
        if (why != nullptr) continue;
        if (shown == std::string::npos) {
          std::string after;
          for (size_t k = clicked; k < r.log.size(); ++k) after += "\n  " + r.log[k];
          ADD_FAILURE() << "the click opened nothing:" << after;
          continue;
        }
        ++opened;
        if (const auto known = kOpens.find(c.controlId); known != kOpens.end()) {
          EXPECT_EQ(r.log[shown].rfind(known->second, 0), 0u) << r.log[shown];
        }
      }
    }
  }
  EXPECT_GE(opened, kOpens.size());
}

// What a job printed with a sheet's DEVMODE carries: its header lines, the date and time aside,
// and its pages (the DEVMODE record itself aside, which differs with any change).
struct PrintedJob {
  std::string header, pages;
  bool operator==(const PrintedJob&) const = default;
};

// One page of text and a picture, as an application prints it.
constexpr char kWalkDocument[] = "wxp 1\npage\ntext 600 600 \"Walk\" size=150\nimage sunset24.bmp 600 1200\n";

PrintedJob PrintJob(const std::u16string& printer, const std::vector<BYTE>& devmode, const std::string& path) {
  PrintedJob job;
  wenxprint::PrintDocument doc;
  std::string error;
  EXPECT_EQ(wenxprint::ReadDocumentText(kWalkDocument, &doc, &error), 1) << error;
  std::ifstream in(std::string(WENX_SOURCE_DIR) + "/host/print/samples/sunset24.bmp", std::ios::binary);
  const std::vector<std::pair<std::string, std::string>> bitmaps = {
      {"sunset24.bmp", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())}};
  EXPECT_EQ(wenxprint::AttachDocumentBitmaps(&doc, bitmaps, &error), 1) << error;
  wenxprint::PrintOptions options;
  options.printer = printer;
  options.outputPath = path;
  options.devmode = devmode;
  wenxprint::PrintReport report;
  if (wenxprint::PrintDocumentJob(doc, options, &report, &error) != 1) {
    ADD_FAILURE() << "the job failed: " << error;
    return job;
  }
  WsStream stream;
  EXPECT_EQ(WsReadStreamFile(path.c_str(), &stream, &error), 1) << error;
  for (const WsRecord& r : stream.records) {
    const auto payload = stream.Payload(r);
    const std::string text(payload.begin(), payload.end());
    if (r.type == kWsDevmode) continue;
    if (r.type != kWsJobHeader) {
      job.pages += text;
      continue;
    }
    for (size_t at = 0; at < text.size();) {
      const size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
      const std::string line = text.substr(at, end - at);
      if (line.find("SET DATE = ") == std::string::npos && line.find("SET TIME = ") == std::string::npos) job.header += line;
      at = end;
    }
  }
  return job;
}

// The settings files of a machine (every .ini under its root), to put a machine back as it was:
// a job-type pick stays in the settings INI, and every later sheet would start from it.
std::map<std::string, std::string> SettingsFiles(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    if (!entry.is_regular_file() || ext != ".ini") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}
void RestoreSettingsFiles(const std::string& root, const std::map<std::string, std::string>& files) {
  for (const auto& [path, bytes] : SettingsFiles(root))
    if (!files.contains(path)) std::filesystem::remove(path);
  for (const auto& [path, bytes] : files) std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The first header line of a job that starts with `prefix`, "(none)" when there is none.
std::string JobLine(const std::string& header, const std::string& prefix) {
  for (size_t at = 0; at < header.size();) {
    const size_t end = std::min(header.find('\n', at), header.size());
    if (header.compare(at, prefix.size(), prefix) == 0) return header.substr(at, end - at);
    at = end + 1;
  }
  return "(none)";
}

// The header lines of `job` that `baseline` lacks, one a line.
std::string LinesNotIn(const std::string& job, const std::string& baseline) {
  std::string lines;
  for (size_t at = 0; at < job.size();) {
    const size_t end = std::min(job.find('\n', at), job.size());
    const std::string line = job.substr(at, end - at + 1);
    if (baseline.find(line) == std::string::npos) lines += "  " + line;
    at = end + 1;
  }
  return lines;
}

// The controls a user changes a value with: check boxes, radio buttons, lists and edits.
bool IsInputControl(const ControlRecord& c) {
  return c.kind == 22 || c.kind == 41 || c.kind == 47 || c.kind == 48 || c.kind == 61 || c.kind == 63;
}

// Every input control of the document sheet that is shown and enabled, changed alone (after its
// switch, where it has one, is turned on), OK: the DEVMODE differs, and a job printed with it
// differs from the job of the same sheet unchanged in the control's own line, which the table
// names. Each sheet starts from the machine's settings files as they were before the first
// change, so that what one control keeps there (the job type) is in no other job. Both on the
// README's machine and with the finisher and its punch unit installed. The exceptions say why.
TEST_F(ModelSheetTest, EveryLiveControlOfTheDocumentSheetReachesTheJob) {
  // The switch a control works under, turned on first, by the control's id.
  const std::map<int, std::string> kSwitchOn = {
      {2083, "page 1003\ncheck 20673\n"},  {2085, "page 1003\ncheck 20673\n"},  // N-up kind and order
      {20677, "page 1003\ncheck 20673\n"},                                       // N-up border line
      {2087, "page 1003\ncheck 20680\n"},                                        // binding
      {20657, "page 1003\ncheck 20662\n"}, {20659, "page 1003\ncheck 20662\n"},  // shift X, Y
      {20664, "page 1003\ncheck 20662\n"}, {20666, "page 1003\ncheck 20662\n"},  // binding margins
      {2089, "page 1003\ncheck 2088\n"},                                         // the stamp
      {2100, "page 1004\ncheck 20709\n"},  {2102, "page 1004\ncheck 20713\n"},  // staples, punch
      {2895, "page 1004\ncheck 20717\n"},  {20707, "page 1004\ncheck 20705\n"},  // Z fold, separator cycle
      {2134, "page 1006\ncheck 2133\n"},   {20799, "page 1006\ncheck 20789\n"},  // quality set, toner level
      {20619, "page 1002\ncheck 20618\n"}, {20635, "page 1002\ncheck 20618\n"},  // scale type, centering
      {20613, "page 1002\ncheck 20618\n"}, {20647, "page 1002\ncheck 20618\n"},  // scale H, V
  };
  const struct {
    int control;
    const char* why;
  } kExceptions[] = {
      {2036, "a preset list: TheDriversDefaultPresetsAndStampsArePicked"},
      {2078, "a preset list: TheDriversDefaultPresetsAndStampsArePicked"},
      {2095, "a preset list: TheDriversDefaultPresetsAndStampsArePicked"},
      {2713, "a preset list: TheDriversDefaultPresetsAndStampsArePicked"},
      {2109, "a preset list: TheDriversDefaultPresetsAndStampsArePicked"},
      {2921, "a preset list: TheDriversDefaultPresetsAndStampsArePicked"},
      {2408, "a preset's save name, kept only when the preset is saved"},
      {2813, "the chapter list shows the chapters the chapter dialog sets"},
      {20662, "the margin switch: its margins are 0 until typed, and the margin edits' rows print them"},
      {2514, "how the sheet shows its pages, which no job carries"},
  };
  auto exception = [&](int control) -> const char* {
    for (const auto& e : kExceptions)
      if (e.control == control) return e.why;
    return nullptr;
  };
  // Each control's own job line, by the words it starts with; "(pages)" for a control that
  // changes what the pages draw. The change must alter that line against the unchanged sheet.
  const std::map<int, std::string> kJobLines = {
      // Presets (1001) and basic (1002) pages.
      {20561, "@PJL SET MEDIATYPE"}, {2064, "@PJL SET MEDIATYPE"}, {2007, "@PJL SET MEDIASOURCE"},
      {2011, "@PJL SET OUTBIN"}, {2066, "@PJL SET OUTBIN"}, {2017, "@PJL SET PAPER ="},
      {2023, "@PJL SET OUTPUTSIZE"}, {2053, "@PJL SET OUTPUTSIZE"}, {2027, "(pages)"},
      {20579, "@PJL SET COPIES"}, {20633, "@PJL SET COPIES"}, {2032, "@PJL SET JOBTYPE"}, {2041, "@PJL SET JOBTYPE"},
      {20572, "@PJL SET PAPERSCALEW"}, {20590, "@PJL SET PAPERSCALEW"}, {20588, "@PJL SET PAPERSCALEH"},
      {20613, "@PJL SET PAPERSCALEW"}, {20648, "@PJL SET PAPERSCALEW"}, {20647, "@PJL SET PAPERSCALEH"},
      {20618, "@PJL SET SCALETYPE"}, {20619, "@PJL SET SCALETYPE"}, {20635, "@PJL SET SCALECENTERING"},
      {20623, "@PJL SET COVER ="}, {20625, "@PJL SET SLIPSHEET"},
      // Layout (1003).
      {20657, "@PJL SET IMAGESHIFTX"}, {20659, "@PJL SET IMAGESHIFTY"}, {20664, "@PJL SET MARGINODD"},
      {20666, "@PJL SET MARGINEVEN"}, {20673, "@PJL SET NUP ="}, {2083, "@PJL SET NUP ="},
      {20677, "@PJL SET NUPENCLOSURE"}, {2085, "@PJL SET NUPLAYOUT"}, {20680, "@PJL SET DUPLEX"},
      {2087, "@PJL SET BINDING"}, {2088, "@PJL SET WATERMARK"}, {2089, "@PJL SET WMKTEXT"},
      {2928, "@PJL SET COPYPROTECT"},
      // Finishing (1004).
      {20704, "@PJL SET COLLATE"}, {20705, "@PJL SET SEPARATORSHEET"}, {20707, "@PJL SET SEPARATORCYCLE"},
      {20721, "@PJL SET PRINTERSTAMP"}, {20709, "@PJL SET STAPLE ="}, {2100, "@PJL SET STAPLEPOSITION"},
      {20713, "@PJL SET PUNCH ="}, {2102, "@PJL SET PUNCHPOSITION"},
      // Covers and slip sheets (1042).
      {2071, "@PJL SET COVER ="}, {20734, "@PJL SET BACKCOVER"}, {20736, "@PJL SET INSIDECOVER"},
      {2726, "@PJL SET CHAPTER ="}, {2073, "@PJL SET SLIPSHEET"},
      // Other (1005).
      {20757, "@PJL SET INDEXROTATION"}, {20758, "@PJL SET INDEXSHIFT"}, {20759, "@PJL SET OUTPUTDIRECTION"},
      {20760, "@PJL SET OUTPUTORDER"}, {20761, "@PJL SET APPLICATIONSORT"}, {20762, "@PJL SET JAMRECOVERYOFF"},
      {20763, "@PJL SET FACEUP"}, {20765, "@PJL SET REVERSAL"}, {20766, "@PJL SET BLANKPAGESKIP"},
      {20769, "@PJL SET EMULATION"},
      // Print quality (1006).
      {2126, "@PJL SET PRINTMODE"}, {2481, "@PJL SET PRINTMODE"}, {2127, "@PJL SET PRINTMODE"},
      {2128, "@PJL SET PRINTMODE"}, {2131, "@PJL SET PRINTBALANCE"}, {3197, "@PJL SET PRINTBALANCE"},
      {20789, "@PJL SET ECONOMODE ="}, {20799, "@PJL SET ECONOMODELEVEL"}, {2133, "@PJL SET USERQUALITY ="},
      {2134, "@PJL SET USERQUALITYSET"},
      // Initial settings (1010) and utilities (4023).
      {2152, "(pages)"}, {20803, "@PJL SET NEARSTANDARDSIZE"}, {2241, "@PJL SET USERID"}, {20846, "@PJL SET USERID"},
      {21742, "@PJL SET IMAGEOVERLAY"},
  };
  std::map<std::string, std::pair<std::vector<BYTE>, PrintedJob>> before;  // by switch script
  std::map<std::string, std::string> fresh;  // the machine's settings files before any change
  auto printed = [&](const std::vector<BYTE>& devmode) {
    return PrintJob(report_.printer, devmode, machine_.root() + "/walk.wenx");
  };
  size_t walked = 0;
  for (const char* machine : kWalkMachines) {
    SCOPED_TRACE(machine);
    if (machine != kWalkMachines[0]) {
      ASSERT_NO_FATAL_FAILURE(InstallFinisherAndPunch());
      before.clear();
    }
    fresh = SettingsFiles(machine_.root());
    for (const PageRecord* page : SheetPages(false)) {
      for (WORD i = 0; i < page->controlCount; ++i) {
        const ControlRecord& c = page->controls[i];
        if (!IsInputControl(c) || exception(c.controlId) != nullptr) continue;
        const std::string id = std::to_string(c.controlId);
        SCOPED_TRACE(std::to_string(page->pageId) + " control " + id);
        const auto on = kSwitchOn.find(c.controlId);
        const std::string prefix = on != kSwitchOn.end() ? on->second : "";
        if (!before.contains(prefix)) {
          RestoreSettingsFiles(machine_.root(), fresh);
          const wenxui::SheetResult r = Run(prefix);
          // A switch this machine does not offer: what works under it is not offered either.
          if (r.status == 2 && (r.error.find(" is hidden") != std::string::npos ||
                                r.error.find(" is disabled") != std::string::npos))
            continue;
          ASSERT_EQ(r.status, 0) << r.error;
          before[prefix] = {r.output, printed(r.output)};
        }
        const auto& [unchangedDevmode, unchangedJob] = before[prefix];
        std::vector<std::string> actions;
        if (c.kind == 61 || c.kind == 63) actions = {"type " + id + " \"30\"", "type " + id + " \"7\""};
        else if (c.kind == 47 || c.kind == 48) actions = {"select " + id + " #1", "select " + id + " #2", "select " + id + " #0", "select " + id + " #3"};
        else actions = {"click " + id};
        // A list reaches the job when one of its other entries does (two entries may print alike:
        // a left and a right binding both turn on the long edge).
        bool offered = true, changed = false, reached = false;
        std::string unnamed;  // the lines a control without a row changed
        for (const std::string& action : actions) {
          const std::string script = prefix + "page " + std::to_string(page->pageId) + "\n" + action + "\n";
          RestoreSettingsFiles(machine_.root(), fresh);
          wenxui::SheetResult r = Run(script);
          // A notice about the change (the print area, thick paper) is answered as a user would.
          if (r.status == 2 && r.error.find("a message box was shown with no scripted answer") != std::string::npos) {
            RestoreSettingsFiles(machine_.root(), fresh);
            r = Run(script + "answer IDOK\n");
          }
          if (r.status == 2 && (r.error.find(" is hidden") != std::string::npos ||
                                r.error.find(" is disabled") != std::string::npos ||
                                r.error.find(" is not in the window shown") != std::string::npos)) {
            offered = false;
            break;
          }
          if (r.status == 2 && r.error.find("has no entry") != std::string::npos) continue;  // a short list
          ASSERT_EQ(r.status, 0) << action << ": " << r.error;
          if (r.output == unchangedDevmode) continue;
          changed = true;
          const PrintedJob job = printed(r.output);
          const auto line = kJobLines.find(c.controlId);
          if (line == kJobLines.end()) {
            unnamed = LinesNotIn(job.header, unchangedJob.header);
            if (job.pages != unchangedJob.pages) unnamed += "  (pages)\n";
            if (unnamed.empty()) continue;
            break;
          }
          if (line->second == "(pages)" ? job.pages != unchangedJob.pages
                                        : JobLine(job.header, line->second) != JobLine(unchangedJob.header, line->second)) {
            reached = true;
            break;
          }
        }
        if (!offered) continue;
        // A radio button already chosen changes nothing: its neighbours are walked too.
        if (!changed && c.kind == 41) continue;
        ++walked;
        EXPECT_TRUE(changed) << "the change keeps nothing";
        if (!kJobLines.contains(c.controlId)) {
          ADD_FAILURE() << "no job line named; the change altered:\n" << unnamed;
          continue;
        }
        EXPECT_TRUE(reached || !changed) << "its line \"" << kJobLines.at(c.controlId) << "\" is the unchanged sheet's";
      }
    }
  }
  EXPECT_GE(walked, 40u);
}

// Every input control the printer sheet shows enabled, changed alone, OK: the sheet opened again
// shows the change. The controls are read from the pages as shown, so that what the machine
// offers decides; each change starts from the sheet the changes before it left. The exceptions say
// why.
TEST_F(ModelSheetTest, EveryLiveControlOfThePrinterSheetKeepsItsChange) {
  const struct {
    int control;
    const char* why;
  } kExceptions[] = {
      {2164, "the installed options: a row is installed by its own key, the option rows of this suite"},
  };
  auto exception = [&](int control) -> const char* {
    for (const auto& e : kExceptions)
      if (e.control == control) return e.why;
    return nullptr;
  };
  auto shownPage = [&](int page) {
    wenxui::ShownWindow shown;
    const wenxui::SheetResult r = Run("page " + std::to_string(page) + "\n", true, &shown);
    EXPECT_EQ(r.status, 0) << r.error;
    return shown.controls;
  };
  auto find = [](const std::vector<wenxui::ShownControl>& controls, int id) -> const wenxui::ShownControl* {
    for (const wenxui::ShownControl& c : controls)
      if (c.id == id) return &c;
    return nullptr;
  };
  size_t walked = 0;
  for (const char* machine : kWalkMachines) {
   SCOPED_TRACE(machine);
   if (machine != kWalkMachines[0]) {
     ASSERT_NO_FATAL_FAILURE(InstallFinisherAndPunch());
   }
   for (const PageRecord* page : SheetPages(true)) {
    const std::vector<wenxui::ShownControl> first = shownPage(page->pageId);
    for (const wenxui::ShownControl& listed : first) {
      SCOPED_TRACE(std::to_string(page->pageId) + " control " + std::to_string(listed.id));
      const std::vector<wenxui::ShownControl> before = shownPage(page->pageId);
      const wenxui::ShownControl* c = find(before, listed.id);
      if (c == nullptr || !c->enabled || exception(c->id) != nullptr) continue;
      const std::string id = std::to_string(c->id);
      std::string action;
      if (c->kind == "check box") {
        action = "click " + id;
      } else if (c->kind == "radio button") {
        if (c->checked == 1) continue;  // chosen already: its neighbours are walked
        action = "click " + id;
      } else if (c->kind == "drop-down list" || c->kind == "list") {
        for (size_t k = 0; k < c->entries.size(); ++k)
          if (c->entries[k] != c->text) {
            action = "select " + id + " #" + std::to_string(k);
            break;
          }
        if (action.empty()) continue;  // one entry: nothing to change to
      } else if (c->kind == "text field") {
        action = "type " + id + (c->text == "7" ? " \"8\"" : " \"7\"");
      } else if (c->id == 20887) {
        // The user code shows what its Change button asks for and confirms in dialogs of their own.
        action = std::string("click 20888\nclick 6\ntype 21513 ") + (c->text == "7" ? "\"8\"" : "\"7\"") + "\nclick 1\nclick 6";
      } else {
        continue;
      }
      const std::string script = "page " + std::to_string(page->pageId) + "\n" + action + "\n";
      wenxui::SheetResult r = Run(script, true);
      if (r.status == 2 && r.error.find("a message box was shown with no scripted answer") != std::string::npos)
        r = Run(script + "answer IDOK\n", true);
      ASSERT_EQ(r.status, 0) << action << ": " << r.error;
      ++walked;
      const std::vector<wenxui::ShownControl> after = shownPage(page->pageId);
      const wenxui::ShownControl* now = find(after, listed.id);
      ASSERT_NE(now, nullptr) << action << ": the control is gone";
      EXPECT_TRUE(now->text != c->text || now->checked != c->checked)
          << action << ": the reopened sheet shows \"" << now->text << "\" " << now->checked << " as before";
    }
   }
  }
  EXPECT_GE(walked, 30u) << "controls walked";
}

// The setting of control `id` on page `pageId` of the template, 0 when there is none.
DWORD SettingOfControl(WORD pageId, WORD id) {
  for (bool device : {false, true})
    for (const PageRecord* page : SheetPages(device)) {
      if (page->pageId != pageId) continue;
      for (WORD i = 0; i < page->controlCount; ++i)
        if (page->controls[i].controlId == id && page->controls[i].setting != nullptr)
          return DWORD(page->controls[i].setting->id);
    }
  return 0;
}

// Control `id` as the page of a fresh sheet shows it: its text and check state.
std::string ShownOnFreshSheet(ModelSheetTest& test, bool device, WORD page, WORD id) {
  wenxui::ShownWindow shown;
  const wenxui::SheetResult r = test.Run("page " + std::to_string(page) + "\n", device, &shown);
  EXPECT_EQ(r.status, 0) << r.error;
  for (const wenxui::ShownControl& c : shown.controls)
    if (c.id == id) return "\"" + c.text + "\" " + std::to_string(c.checked);
  return "(not shown)";
}

// The controls of a page as it shows them, by id: text, check state, a list's chosen row (the
// quality sets' rows draw their names, so only the row tells which is chosen) and the rows it
// shows ticked (the installed units of the option list).
std::map<int, std::string> ShownById(const std::vector<wenxui::ShownControl>& controls) {
  std::map<int, std::string> shown;
  for (const wenxui::ShownControl& c : controls) {
    std::string& s = shown[c.id];
    s = "\"" + c.text + "\" " + std::to_string(c.checked) + (c.enabled ? "" : " greyed") +
        (c.chosen >= 0 ? " #" + std::to_string(c.chosen) : "");
    for (size_t k : c.checkedEntries) s += " ticked #" + std::to_string(k);
  }
  return shown;
}

// A script that changes every input control `controls` shows enabled, one line each: a check box
// turned over, a radio button not chosen clicked, a list set to another entry, a field typed into.
// Controls in `skipped` are left alone.
std::vector<std::string> ChangeEveryControl(const std::vector<wenxui::ShownControl>& controls,
                                            const std::vector<int>& skipped) {
  std::vector<std::string> lines;
  for (const wenxui::ShownControl& c : controls) {
    if (!c.enabled || std::find(skipped.begin(), skipped.end(), c.id) != skipped.end()) continue;
    const std::string id = std::to_string(c.id);
    if (c.kind == "check box") {
      lines.push_back((c.checked == 1 ? "uncheck " : "check ") + id);
    } else if (c.kind == "radio button" && c.checked != 1) {
      lines.push_back("click " + id);
    } else if (c.kind == "drop-down list" || c.kind == "list") {
      for (size_t k = 0; k < c.entries.size(); ++k)
        if (c.entries[k] != c.text || (c.entries[k].empty() && k == 1)) {
          lines.push_back("select " + id + " #" + std::to_string(k));
          break;
        }
    } else if (c.kind == "text field") {
      lines.push_back("type " + id + (c.text == "7" ? " \"8\"" : " \"7\"") + "\nkey VK_TAB");
    }
  }
  return lines;
}

// The Defaults button of each page sets back every setting its page shows, on the black-and-white
// model and on the colour model: every control the fresh page shows enabled is changed (a box the
// change shows answered with OK, a control the changes before it hid or greyed left alone), the
// button clicked, and the page then shows what the fresh page showed, control by control; the sheet
// closed with OK keeps each setting the page's controls hold as the fresh sheet had it, and a sheet
// opened again shows the fresh page (what the settings INI and the printer data keep). The colour
// list comes back to the model's Colour, and stays on mono on the black-and-white model. A page
// whose editors show one row of a list at a time (the installed options' trays) is changed and
// compared row by row. Lists that pick a preset are left alone: picking one applies it to every
// page.
TEST_F(ModelSheetTest, EachDefaultsButtonSetsItsPageBack) {
  // The preset lists and tiles, which a change of the page leaves on no preset, and the chapter
  // list, whose rows are the chapters the chapter dialog sets, not a setting of the page.
  const std::vector<int> kPresetLists = {2001, 2036, 2078, 2095, 2713, 2109, 2921, 3112, 2408, 2813};
  const struct {
    WORD page;
    WORD button;
    bool device = false;
    // Script lines that each bring another row into the page's editors ("" the row it opens on).
    std::vector<std::string> views = {""};
    // Lines that change what a select cannot (a unit switched on in the option list), and the
    // controls they stand for, which the plain change leaves alone.
    std::vector<std::string> more = {};
    std::vector<int> skipped = {};
  } cases[] = {
      {1001, 2034}, {1002, 20642}, {1003, 2093}, {1004, 2107}, {1042, 20751},
      {1005, 20756}, {1006, 20795}, {1010, 20824}, {4023, 21748},
      {1015, 20911, true}, {4019, 21715, true},
      {1011, 2176, true, {"", "select 2166 \"Tray 2\""}, {"select 2164 #0", "key VK_SPACE"}, {2164}},
  };
  {
    const wenxui::SheetResult hidden = Run("page 1004\ncheck 20709\n");
    EXPECT_NE(hidden.error.find("control 20709 is hidden"), std::string::npos) << hidden.error;
  }
  for (const bool colour : {false, true}) {
   SCOPED_TRACE(colour ? "colour model" : "black-and-white model");
   if (colour) {
     ASSERT_NO_FATAL_FAILURE(UseColourModel());
   }
   for (const auto& c : cases) {
    const std::string page = "page " + std::to_string(c.page) + "\n";
    SCOPED_TRACE(page + "Defaults " + std::to_string(c.button));
    std::vector<int> skipped = kPresetLists;
    skipped.insert(skipped.end(), c.skipped.begin(), c.skipped.end());
    // The fresh page, row by row, and the change: each row brought into view and its controls changed.
    std::vector<std::map<int, std::string>> freshShown;
    std::vector<std::string> lines = c.more;
    wenxui::SheetResult r;
    for (const std::string& view : c.views) {
      wenxui::ShownWindow fresh;
      r = Run(page + (view.empty() ? "" : view + "\n"), c.device, &fresh);
      ASSERT_EQ(r.status, 0) << view << ": " << r.error;
      freshShown.push_back(ShownById(fresh.controls));
      if (!view.empty()) lines.push_back(view);
      for (const std::string& line : ChangeEveryControl(fresh.controls, skipped)) lines.push_back(line);
    }
    // The change, mended line by line where a change before it moved what the page offers.
    std::string change;
    for (size_t tries = 0; tries < 3 * lines.size() + 3; ++tries) {
      change.clear();
      for (const std::string& line : lines) change += line + "\n";
      r = Run(page + change, c.device);
      if (r.status == 0) break;
      const size_t at = r.error.find("line ");
      ASSERT_NE(at, std::string::npos) << r.error;
      const size_t failed = size_t(std::stoul(r.error.substr(at + 5))) - 2;  // the page line first
      ASSERT_LT(failed, lines.size() + 1) << r.error;
      if (r.error.find("a message box was shown with no scripted answer") != std::string::npos)
        lines.insert(lines.begin() + std::ptrdiff_t(std::min(failed + 1, lines.size())), "answer IDOK");
      else if (failed < lines.size())
        lines.erase(lines.begin() + std::ptrdiff_t(failed));
      else
        FAIL() << r.error;
    }
    ASSERT_EQ(r.status, 0) << r.error;
    SCOPED_TRACE(change);
    wenxui::ShownWindow changed;
    ASSERT_EQ(Run(page + change, c.device, &changed).status, 0);
    if (ShownById(changed.controls) == freshShown.back()) {  // a page that shows what it keeps once reopened
      const std::string& last = c.views.back();
      ASSERT_EQ(Run(page + (last.empty() ? "" : last + "\n"), c.device, &changed).status, 0);
      EXPECT_NE(ShownById(changed.controls), freshShown.back()) << "the change changed nothing";
      ASSERT_EQ(Run(page + change, c.device).status, 0);  // the same change again, for the button to undo
    }
    for (size_t v = 0; v < c.views.size(); ++v) {
      const std::string view = c.views[v].empty() ? "" : c.views[v] + "\n";
      SCOPED_TRACE("row: " + c.views[v]);
      wenxui::ShownWindow reset;
      r = Run(page + change + "click " + std::to_string(c.button) + "\n" + view, c.device, &reset);
      ASSERT_EQ(r.status, 0) << r.error;
      const std::map<int, std::string> resetShown = ShownById(reset.controls);
      for (const auto& [id, shown] : freshShown[v]) {
        if (std::find(kPresetLists.begin(), kPresetLists.end(), id) != kPresetLists.end()) continue;
        const auto now = resetShown.find(id);
        EXPECT_EQ(now != resetShown.end() ? now->second : "(not shown)", shown) << "control " << id;
      }
      if (!c.device && v == 0) {
        for (const auto& [id, shown] : freshShown[v]) {
          const DWORD setting = SettingOfControl(c.page, WORD(id));
          if (setting == 0 || std::find(kPresetLists.begin(), kPresetLists.end(), id) != kPresetLists.end()) continue;
          EXPECT_EQ(SettingOf(r.output, setting), SettingOf(r.input, setting)) << "control " << id << " setting " << setting;
        }
        if (c.page == 1001 || c.page == 1002) {
          EXPECT_EQ(SettingOf(r.output, 15), colour ? "2 (IDS_COLOR)" : "1 (IDS_MONO)") << "dmColor";
        }
      }
      wenxui::ShownWindow reopened;
      ASSERT_EQ(Run(page + view, c.device, &reopened).status, 0);
      std::map<int, std::string> reopenedShown = ShownById(reopened.controls);
      for (int id : kPresetLists) reopenedShown.erase(id);
      std::map<int, std::string> freshKept = freshShown[v];
      for (int id : kPresetLists) freshKept.erase(id);
      EXPECT_EQ(reopenedShown, freshKept) << "the sheet opened again";
    }
   }
  }
}

// The buttons of the dialogs the pages open: each opens what it says. Each row opens the dialog
// the way a user does, clicks the button and names the first window, box or file dialog that
// shows after the click.
TEST_F(ModelSheetTest, TheButtonsOfSecondLevelDialogsOpenWhatTheySay) {
  const struct {
    const char* opener;  // the script that opens the button's dialog
    const char* opened;  // that dialog's title
    bool device;         // on the printer sheet
    int button;
    const char* shows;   // the start of the log line of what the click shows
  } cases[] = {
      // Manage presets: reading presets from files, refreshing from a printer that does not
      // answer, and saving into the base preset.
      {"page 1001\nclick 2002\n", "Maintenance", false, 2142, "file dialog shown: open, title \"Import presets\""},
      {"page 1001\nclick 2002\n", "Maintenance", false, 2141, "message box: owner \"Maintenance\"*The printer did not answer."},
      {"page 1001\nclick 2002\n", "Maintenance", false, 2705, "message box: owner \"Maintenance\"*it is read-only."},
      // The picture stamp's and the overlay's file fields.
      {"page 1003\nclick 2092\n", "Stamp image", false, 21205, "file dialog shown: open"},
      {"page 1003\nclick 2407\n", "Overlay", false, 21348, "file dialog shown: open"},
      // The display unit of the custom sizes and of the margins.
      {"page 1010\nclick 20815\n", "Custom size", false, 20985, "window shown: \"Unit\""},
      {"page 1003\nclick 20667\n", "Margin", false, 2505, "window shown: \"Unit\""},
      // The setting locks of the advanced page.
      {"page 4019\n", "", true, 21714, "window shown: \"Limitation\""},
  };
  for (const auto& c : cases) {
    const std::string button = std::to_string(c.button);
    SCOPED_TRACE(std::string(c.opener) + "click " + button);
    const wenxui::SheetResult r = Run(std::string(c.opener) + "click " + button + "\n", c.device);
    size_t clicked = std::string::npos;
    for (size_t i = 0; i < r.log.size(); ++i)
      if (r.log[i].rfind("script line ", 0) == 0 && r.log[i].find(": click " + button) != std::string::npos) clicked = i;
    ASSERT_NE(clicked, std::string::npos) << r.error;
    // The dialog the opener showed is logged when the click first addresses it: it is passed over.
    size_t from = clicked + 1;
    while (from < r.log.size() && r.log[from].rfind("window shown:", 0) == 0 &&
           r.log[from].find(std::string("\"") + c.opened + "\"") != std::string::npos)
      ++from;
    size_t shown = std::string::npos;
    for (const char* what : {"window shown:", "message box:", "file dialog shown", "property sheet shown"})
      shown = std::min(shown, IndexOf(r.log, what, from));
    ASSERT_NE(shown, std::string::npos) << "the click opened nothing; " << r.error;
    // "*" stands for the rest of the box's first part: the text is matched from where it starts.
    const std::string_view want = c.shows;
    const size_t star = want.find('*');
    const std::string& line = r.log[shown];
    EXPECT_EQ(line.rfind(std::string(want.substr(0, star)), 0), 0u) << line;
    if (star != std::string_view::npos) {
      EXPECT_NE(line.find(std::string(want.substr(star + 1))), std::string::npos) << line;
    }
  }
}

// Installing the large-capacity tray on the printer sheet's option list (a row toggled with the
// space bar) lists it among the printer's trays and offers it on the document sheet, which did
// not offer it before; installing the finisher enables stapling.
TEST_F(ModelSheetTest, AnOptionInstalledOnThePrinterSheetIsOfferedOnTheDocumentSheet) {
  const std::string pickTray = "page 1001\nselect 2007 \"Large-capacity tray\"\n";
  wenxui::SheetResult r = Run(pickTray);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.error.find("has no entry \"Large-capacity tray\""), std::string::npos) << r.error;
  r = Run("page 1004\ncheck 20709\n");
  EXPECT_EQ(r.status, 2) << "stapling without a finisher";

  // Rows of the option list: the finisher, the punch unit, the bank tray, the large-capacity tray.
  r = Run("page 1011\nselect 2164 #3\nkey VK_SPACE\nselect 2164 #0\nkey VK_SPACE\n", true);
  ASSERT_EQ(r.status, 0) << r.error;

  r = Run(pickTray);
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(SettingOf(r.output, 13), "11 (IDS_SOURCE_LCT)");
  r = Run("page 1004\ncheck 20709\n");
  ASSERT_EQ(r.status, 0) << r.error;
}

// The bank tray is a paper bank whose two drawers feed as trays 3 and 4: once it is installed on
// the printer sheet, the document sheet offers both, on the presets page and on the basic page,
// which it did not before (tray 3 was offered and sent without the bank).
TEST_F(ModelSheetTest, TheBankTraysDrawersAreOfferedOnceTheBankIsInstalled) {
  const struct {
    const char* tray;
    const char* stored;
  } kTrays[] = {{"Tray 3", "2 (IDS_SOURCE_TRAY3)"}, {"Tray 4", "256 (IDS_SOURCE_TRAY4)"}};
  for (const char* page : {"1001", "1002"}) {
    for (const auto& t : kTrays) {
      wenxui::SheetResult r = Run(std::string("page ") + page + "\nselect 2007 \"" + t.tray + "\"\n");
      EXPECT_EQ(r.status, 2) << page << " " << t.tray;
      EXPECT_NE(r.error.find(std::string("has no entry \"") + t.tray + "\""), std::string::npos) << r.error;
    }
  }
  wenxui::SheetResult r = Run("page 1011\nselect 2164 #2\nkey VK_SPACE\n", true);  // the bank tray's row
  ASSERT_EQ(r.status, 0) << r.error;
  for (const char* page : {"1001", "1002"}) {
    for (const auto& t : kTrays) {
      r = Run(std::string("page ") + page + "\nselect 2007 \"" + t.tray + "\"\n");
      ASSERT_EQ(r.status, 0) << r.error;
      EXPECT_EQ(SettingOf(r.output, 13), t.stored) << page;
    }
  }
}

// The options page's paper list offers the tray picked beside it only the sizes that tray feeds:
// tray 1 takes no A3 (and the setup page would then show a tray holding what it cannot feed);
// tray 2 does.
TEST_F(ModelSheetTest, TheOptionsPageOffersEachTrayItsOwnSizes) {
  wenxui::SheetResult r = Run("page 1011\nselect 2168 \"A3\"\n", true);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.error.find("has no entry \"A3\""), std::string::npos) << r.error;
  r = Run("page 1011\nselect 2168 \"A5\"\n", true);
  EXPECT_EQ(r.status, 0) << r.error;
  r = Run("page 1011\nselect 2166 \"Tray 2\"\nselect 2168 \"A3\"\n", true);
  EXPECT_EQ(r.status, 0) << r.error;
}

// The device-option page shows a line for each tray the installed-options page lists, and none
// for a tray whose unit is missing: the README's machine has trays 1 and 2 and the manual feed.
TEST_F(ModelSheetTest, TheSetupPageShowsTheTraysTheOptionsPageLists) {
  const struct {
    int line;
    bool shown;
  } kLines[] = {{2410, true}, {2412, true}, {2540, true}, {2413, false}, {2538, false}, {2539, false}, {2770, false}};
  for (const auto& l : kLines) {
    SCOPED_TRACE(l.line);
    const wenxui::SheetResult r = Run("page 1010\nclick " + std::to_string(l.line) + "\n");
    const bool hidden = r.error.find(" is hidden") != std::string::npos || r.error.find("is not in the window") != std::string::npos;
    EXPECT_EQ(!hidden, l.shown) << r.error;
  }
}

// A black-and-white machine: the sheet stores monochrome, which its greyed colour list shows, and
// the print mode's two-colour choice is greyed; without its unit folding and punching are greyed
// (punching comes with the punch unit, not with the finisher alone); without the preview companion
// the preview check, and without a job-code store the network key, which only the store keeps.
TEST_F(ModelSheetTest, WhatThePrinterLacksIsGreyed) {
  wenxui::SheetResult r = Run("");
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(SettingOf(r.input, kSetColor).substr(0, 1), "1");
  EXPECT_EQ(SettingOf(r.output, kSetColor).substr(0, 1), "1");
  const struct {
    const char* script;
    const char* refusal;
  } kGreyed[] = {
      {"page 1006\nclick 2883\n", "control 2883 is disabled"},
      {"page 1004\ncheck 20717\n", "control 20717 is disabled"},
      {"page 1004\ncheck 20722\n", "control 20722 is disabled"},
      {"page 1004\nclick 20723\n", "control 20723 is disabled"},
      {"page 4023\ncheck 21744\n", "control 21744 is disabled"},
  };
  for (const auto& g : kGreyed) {
    SCOPED_TRACE(g.script);
    r = Run(g.script);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.error.find(g.refusal), std::string::npos) << r.error;
  }
  r = Run("page 4019\ncheck 21705\ncheck 21706\ntype 2988 \"k1\"\n", true);
  EXPECT_NE(r.error.find("control 2988 is disabled"), std::string::npos) << r.error;
  // The finisher alone (the option list's first row): stapling, but no punching.
  r = Run("page 1011\nselect 2164 #0\nkey VK_SPACE\n", true);
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(Run("page 1004\ncheck 20709\n").status, 0);
  r = Run("page 1004\ncheck 20713\n");
  EXPECT_NE(r.error.find("control 20713 is disabled"), std::string::npos) << r.error;
  r = Run("page 1011\nselect 2164 #1\nkey VK_SPACE\n", true);  // the punch unit
  ASSERT_EQ(r.status, 0) << r.error;
  r = Run("page 1004\ncheck 20713\n");
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(SettingOf(r.output, kSetFuncSelectPunch), "1");
}

// The administrator locks the tray and duplex in the lock dialog of the printer sheet's advanced
// page: the document sheet shows the locked values greyed (the tray list and the duplex switch
// refuse a change), and a job prints the locked values whatever its DEVMODE asks, which the print
// tool reports. Before, the document's own fields undid the locks in the merge.
TEST_F(ModelSheetTest, LockedTrayAndDuplexPrintAsLocked) {
  wenxui::SheetResult r = Run("page 4019\nclick 21714\ncheck 3141\ncheck 3152\nclick 1\nanswer IDOK\n", true);
  ASSERT_EQ(r.status, 0) << r.error;
  for (const char* change : {"page 1001\nselect 2007 \"Tray 2\"\n", "page 1003\ncheck 20680\n"}) {
    SCOPED_TRACE(change);
    r = Run(change);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.error.find(" is disabled"), std::string::npos) << r.error;
  }
  r = Run("");
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(SettingOf(r.output, kSetFuncSelectDuplex), "1");

  wenxprint::PrintDocument doc;
  std::string error;
  ASSERT_EQ(wenxprint::ReadDocumentText("wxp 1\npage\ntext 600 600 \"x\"\n", &doc, &error), 1) << error;
  wenxprint::PrintOptions options;
  options.printer = report_.printer;
  options.outputPath = machine_.root() + "/locked.wenx";
  options.settings = {{"dmDefaultSource", "3"}, {"dmDuplex", "1"}};
  wenxprint::PrintReport printed;
  ASSERT_EQ(wenxprint::PrintDocumentJob(doc, options, &printed, &error), 1) << error;
  WsStream stream;
  ASSERT_EQ(WsReadStreamFile(options.outputPath.c_str(), &stream, &error), 1) << error;
  std::string header;
  for (const WsRecord& record : stream.records) {
    const auto payload = stream.Payload(record);
    if (record.type == kWsJobHeader) header.append(payload.begin(), payload.end());
  }
  EXPECT_NE(header.find("@PJL SET MEDIASOURCE = AUTO\r\n"), std::string::npos) << header;
  EXPECT_NE(header.find("@PJL SET DUPLEX = ON\r\n"), std::string::npos) << header;
  const auto reported = [&](const std::string& line) {
    return std::find(printed.changedSettings.begin(), printed.changedSettings.end(), line) !=
           printed.changedSettings.end();
  };
  std::string all;
  for (const std::string& line : printed.changedSettings) all += "\n  " + line;
  EXPECT_TRUE(reported("dmDefaultSource=3: the job prints MEDIASOURCE = AUTO")) << all;
  EXPECT_TRUE(reported("dmDuplex=1: the job prints DUPLEX = ON")) << all;
}

// A new machine offers the driver's default presets and stamps: picking a preset on a detail page
// applies what it names (a default preset's file keeps its settings in its language section, which
// the apply reads; before, it read the printer's section, found nothing and warned that the file
// was unusable), picking one undoes another, and the stamp list of the layout page names the five
// stamps.
TEST_F(ModelSheetTest, TheDriversDefaultPresetsAndStampsArePicked) {
  const struct {
    const char* script;
    DWORD setting;
    const char* value;
  } cases[] = {
      {"page 1002\nselect WXD_IDC_BASIC_CHOICE_PRESETNAME \"Two-sided\"\n", kSetFuncSelectDuplex, "1"},
      {"page 1002\nselect WXD_IDC_BASIC_CHOICE_PRESETNAME \"Two-sided\"\n", kSetPresetNo, "1 (IDS_PRESET_KEY2)"},
      {"page 1004\nselect WXD_IDC_FINISH_CHOICE_PRESETNAME \"2 in 1\"\n", kSetFuncSelectNup, "1"},
      {"page 1005\nselect WXD_IDC_OTHERS_CHOICE_PRESETNAME \"Two-sided, 2 in 1\"\n"
       "page 1003\nselect WXD_IDC_EDIT_CHOICE_PRESETNAME \"Standard\"\n",
       kSetFuncSelectDuplex, "0"},
      {"page 1003\ncheck 2088\nselect 2089 \"Draft\"\n", kSetWmID, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const wenxui::SheetResult r = Run(c.script);
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(SettingOf(r.output, c.setting), c.value);
  }
}

// The N-up order follows the sheet's orientation: landscape first, then N-up, stores the landscape
// two-page order (two landscape pages stand one above the other, stored as 3), which the order list
// offers and which the job prints as order A; a turn back to portrait brings the portrait order
// back, and the four-page orders, stored alike in both orientations, stay as chosen. Before, the
// portrait order stayed in a landscape sheet, where no entry of the list stands for it: the list
// showed nothing chosen, and the driver put its default's picture id in the setting.
TEST_F(ModelSheetTest, TheNupOrderFollowsTheSheetsOrientation) {
  const std::string landscapeNup = "page 1001\nclick 2027\npage 1003\ncheck 20673\n";
  const struct {
    std::string script;
    const char* value;
  } cases[] = {
      {landscapeNup, "3"},
      {landscapeNup + "select 2085 \"Top to bottom\"\n", "3"},
      {landscapeNup + "page 1001\nclick 2026\n", "1 (IDB_E_LAY_2A_P)"},
      {"page 1003\ncheck 20673\nselect 2083 \"4 in 1\"\nselect 2085 #1\npage 1001\nclick 2027\n", "34 (IDB_E_LAY_4B_P)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const wenxui::SheetResult r = Run(c.script);
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(SettingOf(r.output, kSetNUPType), c.value);
  }
}

// The summary beside a picture list names the list's choice the moment it is picked, in either
// orientation: the staple positions (the finisher installed) and the N-up order after the N-up
// kind changed the list's values. Before, both kept the old choice until the page was entered
// again: the texts read an alias of the list's setting, which a pick did not mark as changed.
TEST_F(ModelSheetTest, TheSummaryTextsFollowAPickAtOnce) {
  ASSERT_NO_FATAL_FAILURE(InstallFinisherAndPunch());
  const struct {
    const char* script;
    WORD list, summary;
  } cases[] = {
      {"page 1004\ncheck 20709\nselect 2100 \"Two on the left\"\n", 2100, 20710},
      {"page 1001\nclick 2027\npage 1004\ncheck 20709\nselect 2100 #2\n", 2100, 20710},
      {"page 1003\ncheck 20673\nselect 2083 \"4 in 1\"\n", 2085, 20675},
      {"page 1001\nclick 2027\npage 1003\ncheck 20673\nselect 2083 \"4 in 1\"\n", 2085, 20675},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    wenxui::ShownWindow shown;
    const wenxui::SheetResult r = Run(c.script, false, &shown);
    ASSERT_EQ(r.status, 0) << r.error;
    std::string chosen = "(no list)", summary = "(no summary)";
    for (const wenxui::ShownControl& control : shown.controls) {
      if (control.id == c.list) chosen = control.text;
      if (control.id == c.summary) summary = control.text;
    }
    EXPECT_FALSE(chosen.empty());
    EXPECT_EQ(summary, chosen);
  }
}

// The finishing page lists each staple and punch position once, in its picture list: the combos
// of the same settings stay hidden, as the layout page's do (each position stood twice).
TEST_F(ModelSheetTest, TheFinishingPageShowsEachPositionOnce) {
  ASSERT_NO_FATAL_FAILURE(InstallFinisherAndPunch());
  std::string list, error;
  ASSERT_EQ(wenxui::ListPageControls(report_.printer, "1004", wenxui::ListSheet::kDocument, &list, &error), 1) << error;
  for (const char* position : {"\"One, top left\"", "\"Two at the top\"", "\"On the left\"", "\"At the top\""}) {
    size_t rows = 0;
    for (size_t at = 0; (at = list.find(position, at)) != std::string::npos; at = list.find('\n', at)) ++rows;
    EXPECT_EQ(rows, 1u) << position << " in:\n" << list;
  }
}

// A length reads in the display unit with its name: the custom paper size of the README's machine
// (A4 by default) in inches, its locale's unit, and in millimetres once the unit is metric.
TEST_F(ModelSheetTest, LengthsAreShownWithTheirUnit) {
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(report_.printer.c_str()), &printer, nullptr));
  DriverContext* context = CfgCreateContext(printer, printer, nullptr, kKindGraphicsRequest);
  ASSERT_NE(context, nullptr);
  const struct {
    ULONG_PTR unit;  // setting 171: 0 millimetres, 1 inches
    const char16_t* ending;
  } cases[] = {{1, u"(8.27 x 11.70 in)"}, {0, u"(210.0 x 297.0 mm)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    CfgSetSettingValue(context, kSetDspUnit, c.unit);
    WCHAR text[128] = {};
    StoLoadResourceString(context, kCustomPaperSizeText, text, 128, TRUE);
    const std::u16string shown(text);
    ASSERT_GE(shown.size(), std::u16string(c.ending).size());
    EXPECT_EQ(shown.substr(shown.size() - std::u16string(c.ending).size()), c.ending) << std::string(shown.begin(), shown.end());
  }
  CfgDestroyContext(context, kReleaseDestroy);
  ClosePrinter(printer);
}

// A sheet closed with OK and nothing changed returns the DEVMODE it was given: the DEVMODE made
// without the sheet already holds what the sheet stores when it opens (the region class).
TEST_F(ModelSheetTest, AnUnchangedOkReturnsItsInput) {
  const wenxui::SheetResult r = Run("");
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(SettingOf(r.output, kSetLocaleID), SettingOf(r.input, kSetLocaleID));
  EXPECT_TRUE(r.output == r.input) << wenxui::FormatSettings(r.input, r.output);
}

// The custom size dialog ("Input" on the presets page), switched from inches to millimetres
// through its unit button, shows the size typed in inches in millimetres.
TEST_F(ModelSheetTest, TheCustomSizeDialogKeepsItsSizeAcrossAUnitSwitch) {
  const std::string input = "page 1001\nselect 2017 \"Input\"\ntype 2683 \"8.00\"\ntype 2690 \"5.00\"\n";
  struct Shown {
    int length = 0, width = 0;
    double lengthValue = 0, widthValue = 0;
  };
  auto read = [&](const std::string& script) {
    wenxui::ShownWindow window;
    const wenxui::SheetResult r = Run(script, false, &window);
    // The dialog stays open to be read: the sheet's OK after the script finds it in the way.
    EXPECT_TRUE(r.status == 0 || r.error.find("is not a property sheet") != std::string::npos) << r.error;
    Shown shown;
    for (const wenxui::ShownControl& c : window.controls) {
      if (c.kind != "text field") continue;
      if (c.id >= 2682 && c.id <= 2684) shown = {c.id, shown.width, std::atof(c.text.c_str()), shown.widthValue};
      if (c.id >= 2689 && c.id <= 2691) shown = {shown.length, c.id, shown.lengthValue, std::atof(c.text.c_str())};
    }
    return shown;
  };
  const Shown inches = read(input);  // the README's machine shows inches
  const Shown millimetres = read(input + "click 21379\nclick 2182\nclick 1\n");
  EXPECT_NE(inches.length, 0);
  EXPECT_NE(millimetres.width, 0);
  EXPECT_DOUBLE_EQ(inches.lengthValue, 8.0);
  EXPECT_DOUBLE_EQ(inches.widthValue, 5.0);
  EXPECT_NEAR(millimetres.lengthValue / 25.4, inches.lengthValue, 0.01);
  EXPECT_NEAR(millimetres.widthValue / 25.4, inches.widthValue, 0.01);
}

// A tray without a custom-paper limit row (tray 1) still tells the user what the size's edits
// take: the ranges are those the edits accept.
TEST_F(ModelSheetTest, TheCustomSizeDialogGivesRangesForATrayWithoutLimits) {
  wenxui::ShownWindow window;
  const wenxui::SheetResult r = Run("page 1001\nselect 2017 \"Input\"\nselect 2697 \"Tray 1\"\n", false, &window);
  EXPECT_TRUE(r.status == 0 || r.error.find("is not a property sheet") != std::string::npos) << r.error;
  std::map<int, std::string> texts;
  for (const wenxui::ShownControl& c : window.controls) texts[c.id] = c.text;
  EXPECT_EQ(texts[2697], "Tray 1");
  EXPECT_NE(texts[21377].find("(6.00 - 23.50 in)"), std::string::npos) << texts[21377];
  EXPECT_NE(texts[21378].find("(3.55 - 12.00 in)"), std::string::npos) << texts[21378];
}

// The printer's user code, changed through the user-code page's Change button and its dialogs,
// shows when the printer sheet opens again and goes to the printer in every job while the
// user-code switch is on.
TEST_F(ModelSheetTest, ThePrintersUserCodeIsKeptAndReachesTheJob) {
  wenxui::SheetResult r =
      Run("page 1008\ncheck 20885\nclick 20888\nclick 6\ntype 21513 \"4711\"\nclick 1\nclick 6\n", true);
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(ShownOnFreshSheet(*this, true, 1008, 20887), "\"4711\" -1");
  const std::string path = machine_.root() + "/user-code.wenx";
  r = Run("");
  ASSERT_EQ(r.status, 0) << r.error;
  const std::vector<BYTE> devmode = r.output;
  EXPECT_NE(PrintJob(report_.printer, devmode, path).header.find("@PJL SET USERCODE = \"4711\"\r\n"), std::string::npos);
  // A No in the confirmation keeps the input open; Cancel there leaves the code as it was.
  r = Run("page 1008\nclick 20888\nclick 6\ntype 21513 \"99\"\nclick 1\nclick 7\nclick 2\n", true);
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(ShownOnFreshSheet(*this, true, 1008, 20887), "\"4711\" -1");
  ASSERT_EQ(Run("page 1008\nuncheck 20885\n", true).status, 0);
  EXPECT_EQ(PrintJob(report_.printer, devmode, path).header.find("USERCODE ="), std::string::npos);
}

}  // namespace
