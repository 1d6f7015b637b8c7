// The preset controls of the document sheet end to end: a printer whose model description offers
// the sixteen preset numbers in the icon list of the preset page, in the maintenance list and in
// the selector of every page that has one; its preset list written into the settings INI; the
// scripted user picking, right-clicking and choosing from the list's menu. The DEVMODE, the
// settings INI, the user-interface log and the page images are the oracles.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "db/setting_ids.h"
#include "readme_machine.h"
#include "temp_machine.h"
#include "sheet_oracles.h"
#include "ui_host.h"
#include "wenxstream.h"

namespace {

using sheet_oracles::FileBytes;
using sheet_oracles::SettingOf;
using winplat_testing::TempMachine;

constexpr char16_t kPrinter[] = u"WENX Printer";
constexpr char16_t kSettingsIni[] = u"C:\\_wenx\\TV52D470.ini";

// The model items the project's description leaves out: the icon lists of the presets and
// maintenance pages list the sixteen preset numbers (the pages' selectors are the description's own).
std::string FixtureModel() {
  std::ifstream base(std::string(WENX_SOURCE_DIR) + "/common/tests/data/TV52Q179.WXD", std::ios::binary);
  std::stringstream text;
  text << base.rdbuf() << "\n*% Test fixture: the preset numbers in every preset control.\n";
  std::string numbers;
  for (int i = 1; i <= 16; ++i) numbers += " IDS_PRESET_KEY" + std::to_string(i);
  for (const char* item : {"WXD_IDC_PRESET_ICONLIST", "WXD_IDC_MAINTENANCE_ICONLIST"}) {
    const std::string name = item;
    text << "*OpenUI *" << name << ": PickOne\n*" << name << ": IDList {" << numbers << " }\n*Default" << name
         << ": IDS_PRESET_KEY1\n*CloseUI: *" << name << "\n";
  }
  return text.str();
}

size_t Count(const std::vector<std::string>& lines, const std::string& part) {
  size_t n = 0;
  for (const std::string& line : lines) n += line.find(part) != std::string::npos ? 1 : 0;
  return n;
}

size_t IndexOf(const std::vector<std::string>& lines, const std::string& part, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].find(part) != std::string::npos) return i;
  return std::string::npos;
}

class PresetSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string model = machine_.root() + "/fixture-model/TV52Q179.WXD";
    std::filesystem::create_directories(machine_.root() + "/fixture-model");
    std::ofstream(model, std::ios::binary) << FixtureModel();
    wenxui::MachineOptions options;
    options.root = machine_.root();
    options.libDir = winplat_testing::BuildLibDir();
    options.modelFile = model;
    wenxui::MachineReport report;
    std::string error;
    ASSERT_EQ(wenxui::PrepareMachine(options, &report, &error), 1) << error;
    ASSERT_EQ(report.printer, kPrinter);
    // The first sheet sets the printer's settings up; the preset list goes in after it.
    ASSERT_EQ(Run("page 1001\n").status, 0);
    struct Entry {
      const char16_t* path;
      const char16_t* name;
    } entries[] = {{u"", u"Base"}, {u"C:\\_wenx\\gone1.qst", u"First"}, {u"C:\\_wenx\\gone2.qst", u"Second"}};
    ASSERT_TRUE(WritePrivateProfileStringW(kPrinter, u"Count", u"3", kSettingsIni));
    for (int i = 0; i < 3; ++i) {
      const std::u16string key = u"PresetList" + std::u16string(1, char16_t(u'0' + i));
      ASSERT_TRUE(WritePrivateProfileStringW(kPrinter, key.c_str(), entries[i].path, kSettingsIni));
      ASSERT_TRUE(WritePrivateProfileStringW(kPrinter, (key + u"Name").c_str(), entries[i].name, kSettingsIni));
      ASSERT_TRUE(WritePrivateProfileStringW(kPrinter, (key + u"Comment").c_str(), u"comment", kSettingsIni));
    }
  }

  wenxui::SheetResult Run(const std::string& script, const std::string& images = {}) {
    wenxui::SheetOptions options;
    options.printer = kPrinter;
    options.script = script;
    options.images = images;
    wenxui::SheetResult result;
    wenxui::RunSheet(options, &result);
    return result;
  }
  std::string Folder(const std::string& name) { return sheet_oracles::MakeFolder(machine_.root(), name); }
  std::u16string Listed(const char16_t* key) {
    WCHAR text[MAX_PATH] = {};
    GetPrivateProfileStringW(kPrinter, key, u"<none>", text, MAX_PATH, kSettingsIni);
    return text;
  }

  TempMachine machine_;
};

// A preset picked in the selector of page 1002 is the one every preset control shows: the icon list
// of page 1001 and the selectors of the other pages change with it.
// Its file is gone: 10023 is shown once, the entry loses its path and the other entries keep theirs.
// Painting the icon list's tiles shows no box (the script is strict).
TEST_F(PresetSheetTest, APickedPresetIsShownByEveryPresetControl) {
  const std::string before = Folder("before"), after = Folder("after");
  const wenxui::SheetResult unchanged = Run("page 1001\n", before);
  ASSERT_EQ(unchanged.status, 0) << unchanged.error;
  EXPECT_EQ(Count(unchanged.log, "The file does not exist, or it is not a settings file of this driver."), 0u);

  const wenxui::SheetResult r = Run("page 1002\nselect 2036 \"Second\"\nanswer IDOK\n", after);
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(SettingOf(r.output, kSetPresetNo), "2 (IDS_PRESET_KEY3)");
  const size_t picked = IndexOf(r.log, "select 2036");
  const size_t shown = IndexOf(r.log, "text \"The file does not exist, or it is not a settings file of this driver.\", style 0x30", picked);
  ASSERT_NE(shown, std::string::npos);
  EXPECT_EQ(Count(r.log, "The file does not exist, or it is not a settings file of this driver."), 1u);
  EXPECT_EQ(Listed(u"PresetList2"), u"");
  EXPECT_EQ(Listed(u"PresetList2Name"), u"Second");
  EXPECT_EQ(Listed(u"PresetList1"), u"C:\\_wenx\\gone1.qst");

  ASSERT_EQ(r.images.size(), unchanged.images.size());
  for (const char* page : {"01-1001.png", "03-1003.png", "04-1004.png", "05-1042.png", "06-1005.png"})
    EXPECT_TRUE(FileBytes(before + "/" + page) != FileBytes(after + "/" + page)) << page;
}

// A right click on the icon list shows menu 20001 at the pointer, over the list; its item 20002
// opens the sheet of detail pages at page 1003, as button 2003 does.
TEST_F(PresetSheetTest, TheIconListsMenuOpensTheChangeSheet) {
  const std::string images = Folder("menu");
  const wenxui::SheetResult r =
      Run("page 1001\nright-click 2001 20 10\nsnapshot \"menu.png\"\nmenu 20002\npress Cancel\n", images);
  ASSERT_EQ(r.status, 0) << r.error;
  const size_t menu = IndexOf(r.log, "menu shown at");
  ASSERT_NE(menu, std::string::npos);
  EXPECT_NE(r.log[menu].find("20003 \"[maintain presets]\", 20002 \"[change preset]\""), std::string::npos)
      << r.log[menu];
  const size_t sheet = IndexOf(r.log, "property sheet shown: caption \"WENX Printer\", 5 pages", menu);
  ASSERT_NE(sheet, std::string::npos);
  EXPECT_NE(IndexOf(r.log, "page activated: #1 template #1003", sheet), std::string::npos);
  EXPECT_NE(IndexOf(r.log, "sheet closed: cancelled", sheet), std::string::npos);
  // The image taken while the menu was up differs from the page without it.
  const std::string withMenu = FileBytes(images + "/menu.png");
  ASSERT_FALSE(withMenu.empty());
  EXPECT_TRUE(withMenu != FileBytes(images + "/01-1001.png"));
}

// Saving as a new preset from the change sheet (button 2003, then 11111 and dialog 1032): a name
// entry 1 already has, with no preset selected, asks 10032 and No keeps the dialog open; a new name
// closes the dialog and the sheet, becomes the new last entry in a file of its own and is applied.
TEST_F(PresetSheetTest, SavingAsNewFromTheChangeSheet) {
  struct Case {
    const char* name;
    std::string rest;  // the script after OK in dialog 1032
    const char* box;   // the box OK shows, or null
    const char16_t* count;
    const char* selected;  // xdmPresetNo afterwards, or null
  } cases[] = {
      {"First", "answer IDNO\nclick 2\npress Cancel\n", "text \"A preset of this name exists. Do you want to replace it?\", style 0x34", u"3", nullptr},
      {"Mine", "", nullptr, u"4", "3 (IDS_PRESET_KEY4)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const wenxui::SheetResult r =
        Run(std::string("page 1001\nclick 2003\nclick 11111\ntype 2452 \"") + c.name + "\"\nclick 1\n" + c.rest);
    ASSERT_EQ(r.status, 0) << r.error;
    const size_t ok = IndexOf(r.log, "script line 5: click 1");
    ASSERT_NE(ok, std::string::npos);
    EXPECT_EQ(IndexOf(r.log, "message box", ok) != std::string::npos, c.box != nullptr);
    if (c.box != nullptr) {
      const size_t box = IndexOf(r.log, c.box, ok);
      ASSERT_NE(box, std::string::npos);
      // After No the dialog is still there for its Cancel button.
      EXPECT_NE(IndexOf(r.log, "script line 7: click 2", box), std::string::npos);
    }
    EXPECT_EQ(Listed(u"Count"), c.count);
    if (c.selected != nullptr) {
      EXPECT_EQ(SettingOf(r.output, kSetPresetNo), c.selected);
    }
  }
  EXPECT_EQ(Listed(u"PresetList3Name"), u"Mine");
  EXPECT_EQ(Listed(u"PresetList3"), u"C:\\_wenx\\user0000.qst");
  const wenxui::SheetResult again = Run("page 1001\n");
  ASSERT_EQ(again.status, 0) << again.error;
  EXPECT_EQ(Count(again.log, "The file does not exist, or it is not a settings file of this driver."), 0u);  // the new file loads
}

// The driver's own presets on the README's machine: a pick is kept and named, a change of a
// setting leaves no preset (the settings the user made stay), and opening and closing Manage
// presets loses nothing. Presets are picked by the names the lists show.
class DefaultPresetsSheetTest : public ReadmeMachineTest {
 protected:
  wenxui::SheetResult Run(const std::string& script) {
    wenxui::SheetOptions options;
    options.script = script;
    options.pageImages = false;
    return RunOn(options);
  }
};

TEST_F(DefaultPresetsSheetTest, APickIsKeptAndAChangeLeavesNoPresetButTheSettings) {
  const struct {
    const char* script;
    DWORD setting;
    const char* value;
  } cases[] = {
      // A pick in the preset page's list stays picked: the DEVMODE names it and holds its N-up.
      {"page 1001\nselect 2001 \"2 in 1\"\n", kSetPresetNo, "2 (IDS_PRESET_KEY3)"},
      {"page 1001\nselect 2001 \"2 in 1\"\n", kSetFuncSelectNup, "1"},
      {"page 1001\nselect 2001 \"2 in 1\"\npage 1003\n", kSetPresetNo, "2 (IDS_PRESET_KEY3)"},
      // A pick keeps the media the user chose on the preset page, and stays picked.
      {"page 1001\nselect 20561 \"Recycled\"\nselect 2001 \"Two-sided\"\n", kSetXMediaType, "260 (IDS_MEDIATYPE_RECYCLED)"},
      {"page 1001\nselect 20561 \"Recycled\"\nselect 2001 \"Two-sided\"\n", kSetPresetNo, "1 (IDS_PRESET_KEY2)"},
      // Another media after the pick: no preset, and the preset's settings stay.
      {"page 1001\nselect 2001 \"2 in 1\"\nselect 20561 \"Recycled\"\n", kSetPresetNo, "-1"},
      {"page 1001\nselect 2001 \"2 in 1\"\nselect 20561 \"Recycled\"\n", kSetFuncSelectNup, "1"},
      {"page 1002\nselect 2036 \"Two-sided\"\nselect 2064 \"Recycled\"\n", kSetPresetNo, "-1"},
      {"page 1002\nselect 2036 \"Two-sided\"\nselect 2064 \"Recycled\"\n", kSetFuncSelectDuplex, "1"},
      // Manage presets opened and closed after the user's own changes keeps them.
      {"page 1001\nselect 20561 \"Recycled\"\npage 1003\ncheck 20680\npage 1001\nclick 2002\nclick 8\n",
       kSetFuncSelectDuplex, "1"},
      {"page 1001\nselect 20561 \"Recycled\"\npage 1003\ncheck 20680\npage 1001\nclick 2002\nclick 8\n",
       kSetXMediaType, "260 (IDS_MEDIATYPE_RECYCLED)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const wenxui::SheetResult r = Run(c.script);
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(SettingOf(r.output, c.setting), c.value);
  }
}

}  // namespace
