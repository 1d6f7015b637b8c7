// The project's model description as a user meets it on the README's machine: the lists of the
// basic page have rows, the buttons named for a dialog open it, and an option installed on the
// printer sheet changes what the document sheet offers. The sheets are opened through the
// stand-in spooler with a strict scripted user; the DEVMODE and the log are the oracles.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/context_services.h"
#include "core/driver_context.h"
#include "readme_machine.h"
#include "sheet_oracles.h"
#include "store/display_texts.h"
#include "temp_machine.h"
#include "ui_host.h"

namespace {

using sheet_oracles::SettingOf;

constexpr DWORD kSetDisplayUnit = 171;        // xdmDspUnit
constexpr DWORD kCustomPaperSizeText = 13379;  // "Custom paper size", completed with the size

class ModelSheetTest : public ReadmeMachineTest {
 protected:
  wenxui::SheetResult Run(const std::string& script, bool device = false) {
    wenxui::SheetOptions options;
    options.script = script;
    options.device = device;
    options.pageImages = false;
    return RunOn(options);
  }
};

// The first log line at or after `from` that starts with `prefix`, or npos.
size_t IndexOf(const std::vector<std::string>& lines, const std::string& prefix, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].rfind(prefix, 0) == 0) return i;
  return std::string::npos;
}

// Every list of the basic page offers the values of the same list on the presets page: picking
// one there reaches the DEVMODE.
TEST_F(ModelSheetTest, TheBasicPagesListsHaveRows) {
  const struct {
    int control;
    const char* entry;
    DWORD setting;
    const char* value;
  } cases[] = {
      {2041, "Proof", 209, "(IDS_PRINTTYPE_PROOF)"},
      {2053, "A5", 46, "(IDS_PAPERSIZE_A5)"},
      {2064, "Recycled", 54, "(IDS_MEDIATYPE_RECYCLED)"},
      {2007, "Tray 2", 13, "(IDS_SOURCE_TRAY2)"},
      {2066, "Tray", 53, "(IDS_OUTPUT_TRAY)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    const wenxui::SheetResult r =
        Run("page 1002\nselect " + std::to_string(c.control) + " \"" + c.entry + "\"\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_NE(SettingOf(r.output, c.setting).find(c.value), std::string::npos) << SettingOf(r.output, c.setting);
    EXPECT_EQ(SettingOf(r.input, c.setting).find(c.value), std::string::npos) << "so before";
  }
}

// Each button named for a dialog opens that dialog (the intermediate-files button a file dialog);
// Escape closes it again and the sheet ends with OK. The buttons whose feature module opens their
// dialog itself (the stamps, the overlay, saving a preset or a quality set) are not the model's.
TEST_F(ModelSheetTest, EveryButtonNamedForADialogOpensIt) {
  const struct {
    int page;
    int button;
    const char* shown;
    const char* close;
    bool device;
  } cases[] = {
      {1001, 20583, "window shown: \"Job type\"", "key VK_ESCAPE", false},
      {1001, 20568, "window shown: \"Version\"", "key VK_ESCAPE", false},
      {1002, 20604, "window shown: \"Job type\"", "key VK_ESCAPE", false},
      {1002, 20622, "window shown: \"Extensions\"", "key VK_ESCAPE", false},
      {1002, 20624, "window shown: \"Cover\"", "key VK_ESCAPE", false},
      {1002, 20626, "window shown: \"Slip sheets\"", "key VK_ESCAPE", false},
      {1002, 20627, "window shown: \"Version\"", "key VK_ESCAPE", false},
      {1003, 20667, "window shown: \"Margin\"", "key VK_ESCAPE", false},
      {1003, 2929, "window shown: \"Copy protection", "key VK_ESCAPE", false},
      {1004, 20723, "window shown: \"Folding\"", "key VK_ESCAPE", false},
      {1042, 20733, "window shown: \"Cover\"", "key VK_ESCAPE", false},
      {1042, 20735, "window shown: \"Back cover\"", "key VK_ESCAPE", false},
      {1042, 20737, "window shown: \"Inside cover\"", "key VK_ESCAPE", false},
      {1042, 20739, "window shown: \"Chapter\"", "key VK_ESCAPE", false},
      {1042, 20741, "window shown: \"Slip sheets\"", "key VK_ESCAPE", false},
      {1006, 20798, "window shown: \"Status\"", "key VK_ESCAPE", false},
      {1010, 20805, "window shown: \"Authentication\"", "key VK_ESCAPE", false},
      {1010, 20806, "window shown: \"Rotation", "key VK_ESCAPE", false},
      {1010, 20807, "window shown: \"Command\"", "key VK_ESCAPE", false},
      {1010, 20808, "window shown: \"Sort\"", "key VK_ESCAPE", false},
      {1010, 20810, "window shown: \"Orientation\"", "key VK_ESCAPE", false},
      {1010, 20811, "window shown: \"Paper position\"", "key VK_ESCAPE", false},
      {1010, 20814, "window shown: \"Action\"", "key VK_ESCAPE", false},
      {1010, 20815, "window shown: \"Custom size\"", "key VK_ESCAPE", false},
      {1010, 20819, "window shown: \"Extensions\"", "key VK_ESCAPE", false},
      {1010, 20822, "file dialog shown: open", "cancel-file", false},
      {4023, 21743, "window shown: \"Image overlay\"", "key VK_ESCAPE", false},
      {1011, 20850, "window shown: \"Extensions\"", "key VK_ESCAPE", true},
      {1011, 20872, "window shown: \"Version\"", "key VK_ESCAPE", true},
      {4019, 21710, "window shown: \"User TrueType fonts\"", "key VK_ESCAPE", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " button " + std::to_string(c.button));
    const std::string click = "click " + std::to_string(c.button);
    const wenxui::SheetResult r =
        Run("page " + std::to_string(c.page) + "\n" + click + "\n" + c.close + "\n", c.device);
    ASSERT_EQ(r.status, 0) << r.error;
    const size_t clicked = IndexOf(r.log, "script line 2: " + click);
    ASSERT_NE(clicked, std::string::npos);
    const size_t shown = IndexOf(r.log, c.shown, clicked);
    // The dialog comes up while the script waits for its next line, the one that closes it.
    EXPECT_NE(shown, std::string::npos);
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

// The bank tray is a paper bank whose drawer feeds as tray 4: once it is installed on the printer
// sheet, the document sheet offers tray 4, which it did not before.
TEST_F(ModelSheetTest, TheBankTraysDrawerIsOfferedOnceTheBankIsInstalled) {
  const std::string pickTray = "page 1001\nselect 2007 \"Tray 4\"\n";
  wenxui::SheetResult r = Run(pickTray);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.error.find("has no entry \"Tray 4\""), std::string::npos) << r.error;
  r = Run("page 1011\nselect 2164 #2\nkey VK_SPACE\n", true);  // the bank tray's row
  ASSERT_EQ(r.status, 0) << r.error;
  r = Run(pickTray);
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(SettingOf(r.output, 13), "256 (IDS_SOURCE_TRAY4)");
}

// A new machine offers the driver's default presets and stamps: picking a preset on a detail page
// applies what it names (a default preset's file keeps its settings in its language section, which
// the apply reads; before, it read the printer's section, found nothing and warned that the file
// was unusable), picking one undoes another, and the stamp list of the layout page names the five
// stamps.
TEST_F(ModelSheetTest, TheDriversDefaultPresetsAndStampsArePicked) {
  constexpr DWORD kSetNup = 56, kSetDuplex = 58, kSetPresetNo = 37, kSetStampId = 118;
  const struct {
    const char* script;
    DWORD setting;
    const char* value;
  } cases[] = {
      {"page 1002\nselect WXD_IDC_BASIC_CHOICE_PRESETNAME \"Two-sided\"\n", kSetDuplex, "1"},
      {"page 1002\nselect WXD_IDC_BASIC_CHOICE_PRESETNAME \"Two-sided\"\n", kSetPresetNo, "1 (IDS_PRESET_KEY2)"},
      {"page 1004\nselect WXD_IDC_FINISH_CHOICE_PRESETNAME \"2 in 1\"\n", kSetNup, "1"},
      {"page 1005\nselect WXD_IDC_OTHERS_CHOICE_PRESETNAME \"Two-sided, 2 in 1\"\n"
       "page 1003\nselect WXD_IDC_EDIT_CHOICE_PRESETNAME \"Standard\"\n",
       kSetDuplex, "0"},
      {"page 1003\ncheck 2088\nselect 2089 \"Draft\"\n", kSetStampId, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const wenxui::SheetResult r = Run(c.script);
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(SettingOf(r.output, c.setting), c.value);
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
    CfgSetSettingValue(context, kSetDisplayUnit, c.unit);
    WCHAR text[128] = {};
    StoLoadResourceString(context, kCustomPaperSizeText, text, 128, TRUE);
    const std::u16string shown(text);
    ASSERT_GE(shown.size(), std::u16string(c.ending).size());
    EXPECT_EQ(shown.substr(shown.size() - std::u16string(c.ending).size()), c.ending) << std::string(shown.begin(), shown.end());
  }
  CfgDestroyContext(context, kReleaseDestroy);
  ClosePrinter(printer);
}

}  // namespace
