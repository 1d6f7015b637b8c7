// The driver's file dialogs: how each kind is prepared, the filter and pattern questions, the
// remembered folders, the "in use" check, and the hook driven by the scripted user: the preset
// import, the user-settings buttons, the settings save, hostile names and the spool folder. The
// stand-in's files, registry and printer data are the oracles.
#include <commdlg.h>
#include <shlobj.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/driver_context.h"
#include "core/interface_calls.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "sheets/dialog_services.h"
#include "printer/printer_data.h"
#include "sheets/control_access.h"
#include "sheets/file_dialog_hook.h"
#include "sheets/file_dialogs.h"
#include "sheets/page_binding.h"
#include "sheets/subdialogs.h"
#include "store/display_texts.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/settings_file.h"
#include "store/user_lists.h"
#include "ui_test_support.h"
#include "winplat/gdi_host.h"
#include "winplat/host.h"
#include "winplat/script_host.h"
#include "winplat/user_host.h"

namespace {

constexpr WORD kPageImport = 4001, kPageUserSettings = 4002, kPageBitmap = 4003, kPageOverlaySave = 4007,
               kPageOverlayRefer = 4008, kPageSettingsSave = 4009, kPageSpoolFolder = 4015;
constexpr DWORD kProbe = 11;

std::string Utf8(std::u16string_view text) {
  std::string out;
  for (char16_t ch : text) out.push_back(ch < 0x80 ? char(ch) : '?');
  return out;
}
std::u16string Wide(std::string_view text) { return std::u16string(text.begin(), text.end()); }

// A script line's quoted text: backslashes and quotes escaped.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '\\' || ch == '"') out.push_back('\\');
    out.push_back(ch);
  }
  return out + "\"";
}

class FileDialogTest : public UiContextMachineTest {
 protected:
  void SetUp() override {
    UiContextMachineTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(WriteLanguageLibraryFor(context_));
    ShtBindPageControls(context_, nullptr);
    ASSERT_TRUE(WinplatSetMachineSetting("os_version", "10.0.19045"));
    StartStrictScriptedUser();
    WinplatUiLogClear();
  }
  void TearDown() override {
    ExpectScriptedUserDone();
    UiContextMachineTest::TearDown();
    if (admin_ != nullptr) ClosePrinter(admin_);
  }
  HANDLE admin_ = nullptr;

  // The host path of a Windows path on drive C.
  std::string Host(std::string_view windowsPath) {
    std::string path = machine_.root() + "/C";
    for (char ch : windowsPath.substr(2)) path.push_back(ch == '\\' ? '/' : ch);
    return path;
  }
  void MakeFolder(std::string_view windowsPath) { std::filesystem::create_directories(Host(windowsPath)); }
  void WriteFile(std::string_view windowsPath, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(Host(windowsPath)).parent_path());
    std::ofstream(Host(windowsPath), std::ios::binary) << bytes;
  }
  std::string ReadFile(std::string_view windowsPath) {
    std::ifstream in(Host(windowsPath), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(std::string_view windowsPath) { return std::filesystem::exists(Host(windowsPath)); }
  // A settings file of this printer, saved from the context's settings.
  void SaveSettingsFile(std::string_view windowsPath) {
    MakeFolder(std::string(windowsPath.substr(0, windowsPath.rfind('\\'))));
    ASSERT_EQ(StoSaveSettingsFile(printer_, Wide(windowsPath).c_str(), 0, context_), 1u) << windowsPath;
  }
  // A preset file: the preset settings under the printer's section.
  void SavePresetFile(std::string_view windowsPath) {
    MakeFolder(std::string(windowsPath.substr(0, windowsPath.rfind('\\'))));
    ASSERT_EQ(StoSaveSettingsFile(printer_, Wide(windowsPath).c_str(), 4, context_), 1u) << windowsPath;
  }
  // The spool folder is stored by an administrator: the context is built on a handle with full
  // rights instead.
  void UseAdministratorContext() {
    PRINTER_DEFAULTSW rights{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &admin_, &rights));
    CfgDestroyContext(context_, kReleaseDestroy);
    context_ = BaseCreateContextWithFlags(admin_, admin_, nullptr, 0, kKindPropertySheets, nullptr, nullptr);
    ASSERT_NE(context_, nullptr);
    ShtBindPageControls(context_, nullptr);
  }
  PageRecord* Page(WORD id) { return CfgFindPageById(context_, id); }
  std::u16string Section() { return StoGetSettingsSectionCached(context_); }
  std::u16string Ini() { return StoGetSettingsIniPath(context_); }
  std::u16string ReadIni(const char16_t* key) {
    WCHAR value[MAX_PATH] = {};
    StoReadIniString(Section().c_str(), key, u"", value, MAX_PATH, Ini().c_str());
    return value;
  }
  void WriteIni(const char16_t* key, const std::u16string& value) {
    ASSERT_TRUE(StoWriteIniString(Section().c_str(), key, value.c_str(), Ini().c_str()));
  }
  // Opens the page's dialog with the script; the script must be used up without a failure.
  INT_PTR OpenWith(WORD page, const std::string& script) {
    char error[256] = {};
    EXPECT_TRUE(WinplatScriptLoad(script.c_str(), error, sizeof error)) << error;
    const INT_PTR result = ShtOpenSubDialog(context_, kSubDialogKindModal, page, nullptr);
    char why[512] = {};
    EXPECT_FALSE(WinplatScriptFailed(why, sizeof why)) << why;
    EXPECT_EQ(WinplatScriptRemaining(), 0u);
    return result;
  }
  // The texts of the message boxes shown since the log was cleared.
  std::vector<std::string> Boxes() {
    std::vector<std::string> boxes;
    for (const std::string& line : UiLogLines()) {
      if (line.rfind("message box: ", 0) == 0) boxes.push_back(line);
    }
    return boxes;
  }
  bool BoxShown(WORD messageId) {
    const std::string text = "[string " + std::to_string(messageId) + "]";
    for (const std::string& box : Boxes()) {
      if (box.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::u16string String(DWORD id) {
    WCHAR text[MAX_PATH] = {};
    StoLoadResourceString(context_, id, text, MAX_PATH, FALSE);
    return text;
  }
  std::u16string LastPath() { return ShtGetFileDialogPath(context_); }
};

// --- Preparing the dialog -----------------------------------------------------------------------

// One row per kind: flags, the initial name, the filter pairs, the title and the remembered folder.
TEST_F(FileDialogTest, EachKindIsPreparedWithItsFlagsNameFilterTitleAndFolderKey) {
  struct Case {
    WORD page;
    DWORD flags;
    const char16_t* name;
    DWORD filterName;
    const char16_t* pattern;
    DWORD title;
    const char16_t* key;
  } cases[] = {
      {kPageImport, 0x40264, u"*.qst", 376, u"*.qst", 5002, u"OpenFilePath"},
      {kPageUserSettings, 0x64, u"*.qst", 376, u"*.qst", 5003, u"SaveFilePath"},
      {kPageBitmap, 0x64, u"*.bmp", 377, u"*.bmp", 5004, u"RefFilePath"},
      {kPageOverlaySave, 0x64, u"*.qpo", 433, u"*.qpo", 5008, nullptr},
      {kPageOverlayRefer, 0x64, u"*.qpo", 433, u"*.qpo", 5009, u"QporefPath"},
      {kPageSettingsSave, 0x64, u"*.qst", 376, u"*.qst", 5010, u"QstSavePath"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    FileDialogBlock block{};
    ShtPrepareFileDialog(context_, Page(c.page), &block, nullptr);
    const OPENFILENAMEW& d = block.dialog;
    EXPECT_EQ(d.lStructSize, 152u);
    EXPECT_EQ(d.Flags, c.flags);
    EXPECT_EQ(std::u16string(block.file), c.name);
    EXPECT_EQ(d.lpstrFile, block.file);
    EXPECT_EQ(d.nMaxFile, 1025u);
    EXPECT_EQ(d.nFilterIndex, 1u);
    EXPECT_EQ(std::u16string(d.lpstrDefExt), std::u16string(c.pattern + 2));
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(d.lpTemplateName), c.page);
    EXPECT_EQ(d.lpfnHook, &ShtFileDialogHookProc);
    EXPECT_EQ(reinterpret_cast<DriverContext*>(d.lCustData), context_);
    // One pair, then the empty entry that ends the list.
    const std::u16string filterName(block.filter);
    EXPECT_EQ(filterName, String(c.filterName));
    EXPECT_FALSE(filterName.empty());
    const WCHAR* pattern = block.filter + filterName.size() + 1;
    EXPECT_EQ(std::u16string(pattern), c.pattern);
    EXPECT_EQ(pattern[std::u16string_view(pattern).size() + 1], 0);
    EXPECT_EQ(std::u16string(block.title), String(c.title));
    const WCHAR* key = ShtGetFileDialogFolderKey(Page(c.page));
    EXPECT_EQ(key == nullptr ? std::u16string(u"none") : std::u16string(key), c.key != nullptr ? c.key : u"none");
  }
  // The colour-profile kind: its own hook, two filter pairs, the profile file's folder key.
  PageRecord* profile = Page(kPageBitmap);
  profile->kindBits = 0x4400;
  FileDialogBlock block{};
  ShtPrepareFileDialog(context_, profile, &block, nullptr);
  EXPECT_NE(block.dialog.lpfnHook, &ShtFileDialogHookProc);
  EXPECT_EQ(std::u16string(block.file), u"*.qcm");
  EXPECT_EQ(std::u16string(block.title), String(917));
  const std::u16string first(block.filter);
  const WCHAR* second = block.filter + first.size() + 1 + 6;
  EXPECT_EQ(std::u16string(second), String(920));
  EXPECT_EQ(std::u16string(second + String(920).size() + 1), u"*.*");
  EXPECT_EQ(std::u16string(ShtGetFileDialogFolderKey(profile)), u"RefFile2Path");
  profile->kindBits = 0x400;
}

// Where a dialog starts: the remembered folder, else Documents (the system directory before
// Windows Vista); a current file starts in its own folder when it exists (the overlay path always),
// the root keeping its backslash.
TEST_F(FileDialogTest, TheInitialFolderFollowsTheRememberedFolderOrTheCurrentFile) {
  WCHAR documents[MAX_PATH] = {}, system[MAX_PATH] = {};
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, documents), S_OK);
  GetSystemDirectoryW(system, MAX_PATH);
  WriteFile("C:\\pics\\a.bmp", "x");
  WriteFile("C:\\top.bmp", "x");
  struct Case {
    const char* what;
    const char* os;
    WORD page;
    const char16_t* remembered;  // under the page's key, or null
    const char16_t* current;     // the page's current file, or null
    std::u16string folder;
  } cases[] = {
      {"nothing remembered", "10.0.19045", kPageSettingsSave, nullptr, nullptr, documents},
      {"nothing remembered, before Vista", "5.1.2600", kPageSettingsSave, nullptr, nullptr, system},
      {"remembered", "10.0.19045", kPageSettingsSave, u"C:\\kept", nullptr, u"C:\\kept"},
      {"an existing bitmap", "10.0.19045", kPageBitmap, nullptr, u"C:\\pics\\a.bmp", u"C:\\pics"},
      {"a bitmap in the root", "10.0.19045", kPageBitmap, nullptr, u"C:\\top.bmp", u"C:\\"},
      {"a missing bitmap", "10.0.19045", kPageBitmap, u"C:\\kept", u"C:\\gone\\b.bmp", documents},
      {"a missing overlay", "10.0.19045", kPageOverlaySave, nullptr, u"C:\\ovl\\gone.qpo", u"C:\\ovl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WinplatSetMachineSetting("os_version", c.os));
    WriteIni(ShtGetFileDialogFolderKey(Page(c.page)) != nullptr ? ShtGetFileDialogFolderKey(Page(c.page)) : u"none",
             c.remembered != nullptr ? c.remembered : u"");
    if (c.page == kPageBitmap) ShtSetControlSettingText(context_, 2341, c.current != nullptr ? c.current : u"");
    if (c.page == kPageOverlaySave) CfgSetSettingText(context_, CfgFindSettingItem(context_, 953), c.current);
    FileDialogBlock block{};
    ShtPrepareFileDialog(context_, Page(c.page), &block, nullptr);
    EXPECT_EQ(std::u16string(block.folder), c.folder);
    if (c.current != nullptr) {
      EXPECT_EQ(std::u16string(block.file), c.current);
    }
  }
}

TEST_F(FileDialogTest, PatternsMatchTheLastFourCharactersWithoutCase) {
  struct Case {
    WORD page;
    const char16_t* name;
    DWORD matches;
  } cases[] = {
      {kPageSettingsSave, u"report.qst", 1}, {kPageSettingsSave, u"REPORT.QST", 1}, {kPageSettingsSave, u"a.Qst", 1},
      {kPageSettingsSave, u"report.txt", 0}, {kPageSettingsSave, u"reportqst", 0},  {kPageSettingsSave, u"qst", 0},
      {kPageSettingsSave, u"", 0},           {kPageBitmap, u"x.BMP", 1},           {kPageOverlayRefer, u"x.qpo", 1},
      {1037, u"x.qpo", 1},                   {kPageOverlaySave, u"x.qst", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ShtMatchesFileDialogPattern(Page(c.page), c.name), c.matches) << Utf8(c.name);
  // The colour-profile page lists any file while its type combo shows the second entry.
  PageRecord* profile = Page(kPageBitmap);
  profile->kindBits = 0x4400;
  EXPECT_EQ(std::u16string(ShtGetFileDialogFilter(profile)), u"*.qcm");
  HWND window = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND combo = CreateWindowExW(0, u"COMBOBOX", u"", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 10, 10, window,
                               reinterpret_cast<HMENU>(1136), nullptr, nullptr);
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"profiles"));
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"all"));
  SendMessageW(combo, CB_SETCURSEL, 1, 0);
  profile->runtime[kPageRuntimeWindow] = reinterpret_cast<ULONG_PTR>(window);
  EXPECT_EQ(std::u16string(ShtGetFileDialogFilter(profile)), u"*.*");
  EXPECT_EQ(ShtMatchesFileDialogPattern(profile, u"ab"), 1u);
  profile->runtime[kPageRuntimeWindow] = 0;
  profile->kindBits = 0x400;
  DestroyWindow(window);
}

// --- The "in use" check -------------------------------------------------------------------------

// A listed file is found under another spelling; nothing is written into any listed file; an empty
// entry and a missing file never match.
TEST_F(FileDialogTest, InUseIsDecidedByFileIdentityWithoutWritingAnyFile) {
  SaveSettingsFile("C:\\presets\\mine.qst");
  SaveSettingsFile("C:\\presets\\other.qst");
  SaveSettingsFile("C:\\presets\\free.qst");
  ASSERT_EQ(CfgAppendPresetListEntry(context_, u"C:\\presets\\mine.qst", u"mine", u""), 1u);
  ASSERT_EQ(CfgAppendPresetListEntry(context_, u"", u"empty", u""), 1u);
  WCHAR key[64];
  ASSERT_EQ(StoFormatQualityListKey(key, 64, 0), 1u);
  WriteIni(key, u"C:\\PRESETS\\OTHER.QST");
  WriteIni(u"QualityCount", u"1");
  const std::string mine = ReadFile("C:\\presets\\mine.qst"), other = ReadFile("C:\\presets\\other.qst");
  const auto mineTime = std::filesystem::last_write_time(Host("C:\\presets\\mine.qst"));
  struct Case {
    const char16_t* path;
    DWORD inUse;
  } cases[] = {
      {u"C:\\presets\\mine.qst", 1}, {u"c:\\Presets\\MINE.qst", 1}, {u"C:\\presets\\other.qst", 1},
      {u"C:\\presets\\free.qst", 0}, {u"", 0},                      {u"C:\\presets\\missing.qst", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ShtIsPresetFileInUse(context_, c.path), c.inUse) << Utf8(c.path);
  EXPECT_EQ(ReadFile("C:\\presets\\mine.qst"), mine);
  EXPECT_EQ(ReadFile("C:\\presets\\other.qst"), other);
  EXPECT_EQ(std::filesystem::last_write_time(Host("C:\\presets\\mine.qst")), mineTime);
}

// --- The settings save ---------------------------------------------------------------------------

// A typed name becomes a settings file in the current folder with the page's extension; another
// extension is corrected after the user agreed. The file is written and its folder remembered.
TEST_F(FileDialogTest, TheSettingsSaveCompletesAndCorrectsTheTypedName) {
  MakeFolder("C:\\work");
  struct Case {
    const char* typed;
    const char* answers;  // the boxes on the way
    WORD asked;           // the question asked, or 0
  } cases[] = {
      {"report", "", 0},
      {"report.txt", "answer IDOK\n", 10025},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::filesystem::remove(Host("C:\\work\\report.qst"));
    WriteIni(u"QstSavePath", u"C:\\work");
    WinplatUiLogClear();
    EXPECT_EQ(OpenWith(kPageSettingsSave, "file " + Quoted(c.typed) + "\n" + c.answers), 1);
    EXPECT_TRUE(Exists("C:\\work\\report.qst"));
    EXPECT_FALSE(Exists("C:\\work\\report.txt"));
    EXPECT_EQ(LastPath(), u"C:\\work\\report.qst");
    EXPECT_EQ(Boxes().size(), c.asked != 0 ? 1u : 0u);
    if (c.asked != 0) {
      EXPECT_TRUE(BoxShown(c.asked));
    }
  }
}

// The folder of a chosen file is remembered: the root keeps its backslash.
TEST_F(FileDialogTest, AChosenFilesFolderIsRemembered) {
  MakeFolder("C:\\a");
  struct Case {
    const char* path;
    const char16_t* folder;
  } cases[] = {{"C:\\b.qst", u"C:\\"}, {"C:\\a\\b.qst", u"C:\\a"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(OpenWith(kPageSettingsSave, "file " + Quoted(c.path) + "\n"), 1);
    EXPECT_EQ(ReadIni(u"QstSavePath"), c.folder);
  }
}

// A save that fails is reported with our warning and its status, never as a system error.
TEST_F(FileDialogTest, AFailedSaveShowsOurWarningWithTheStatus) {
  EXPECT_EQ(OpenWith(kPageSettingsSave, "file \"C:\\\\nowhere\\\\x.qst\"\nanswer IDOK\n"), 0);
  const std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("[string 65001] " + std::to_string(CfgGetLastLoadStatus(context_))), std::string::npos)
      << boxes[0];
  EXPECT_NE(CfgGetLastLoadStatus(context_), 0u);
  EXPECT_FALSE(Exists("C:\\nowhere\\x.qst"));
}

// --- The user-settings dialog -------------------------------------------------------------------

// OK with a name acts as the New button: an existing file is overwritten only after the user
// agreed, and a refusal leaves no command behind, so the next OK asks again.
TEST_F(FileDialogTest, OkOnTheUserSettingsDialogActsAsNewAndAsksBeforeOverwriting) {
  CfgSetSettingValue(context_, kProbe, 1);
  SaveSettingsFile("C:\\u\\mine.qst");
  const std::string before = ReadFile("C:\\u\\mine.qst");
  CfgSetSettingValue(context_, kProbe, 2);
  const std::string script = "file " + Quoted("C:\\u\\mine.qst") + "\nanswer IDCANCEL\n" + "file " +
                             Quoted("C:\\u\\mine.qst") + "\nanswer IDOK\n";
  EXPECT_EQ(OpenWith(kPageUserSettings, script), 1);
  const std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  for (const std::string& box : boxes) EXPECT_NE(box.find("[string 10026]"), std::string::npos) << box;
  EXPECT_NE(ReadFile("C:\\u\\mine.qst"), before);
  // The file holds the settings of the moment of the save.
  CfgSetSettingValue(context_, kProbe, 3);
  StoLoadSettingsFile(printer_, u"C:\\u\\mine.qst", 0, context_);
  ASSERT_EQ(CfgGetLastLoadStatus(context_), 0u);
  EXPECT_EQ(CfgGetSettingValue(context_, kProbe), 2u);
  // A new name is saved without a question.
  WinplatUiLogClear();
  EXPECT_EQ(OpenWith(kPageUserSettings, "file " + Quoted("C:\\u\\new") + "\n"), 1);
  EXPECT_TRUE(Exists("C:\\u\\new.qst"));
  EXPECT_TRUE(Boxes().empty());
}

// Read loads the chosen file into the settings once the dialog closed; a missing file is refused.
TEST_F(FileDialogTest, TheReadButtonLoadsTheChosenFile) {
  CfgSetSettingValue(context_, kProbe, 4);
  SaveSettingsFile("C:\\u\\four.qst");
  CfgSetSettingValue(context_, kProbe, 5);
  EXPECT_EQ(OpenWith(kPageUserSettings, "type 1152 " + Quoted("C:\\u\\four.qst") + "\nclick 5002\n"), 1);
  EXPECT_EQ(CfgGetSettingValue(context_, kProbe), 4u);
  EXPECT_EQ(OpenWith(kPageUserSettings,
                     "type 1152 " + Quoted("C:\\u\\none.qst") + "\nclick 5002\nanswer IDOK\ncancel-file\n"),
            0);
  EXPECT_TRUE(BoxShown(10023));
  EXPECT_EQ(CfgGetSettingValue(context_, kProbe), 4u);
}

// Delete refuses a listed file (375) and one marked read-only for this printer (374), asks before
// deleting any other, and says when there is nothing to delete.
TEST_F(FileDialogTest, TheDeleteButtonKeepsListedAndReadOnlyFiles) {
  SaveSettingsFile("C:\\u\\listed.qst");
  SaveSettingsFile("C:\\u\\locked.qst");
  SaveSettingsFile("C:\\u\\spare.qst");
  ASSERT_EQ(CfgAppendPresetListEntry(context_, u"C:\\U\\LISTED.QST", u"listed", u""), 1u);
  ASSERT_TRUE(StoWriteIniString(Section().c_str(), u"Readonly", u"1", u"C:\\u\\locked.qst"));
  struct Case {
    const char* file;
    WORD message;
    const char* afterwards;
    INT_PTR result;
    bool kept;
  } cases[] = {
      {"C:\\u\\listed.qst", 375, "cancel-file\n", 0, true},
      {"C:\\u\\locked.qst", 374, "cancel-file\n", 0, true},
      {"C:\\u\\nothing.qst", 10027, "cancel-file\n", 0, false},
      {"C:\\u\\spare.qst", 10028, "", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WinplatUiLogClear();
    const std::string script = "type 1152 " + Quoted(c.file) + "\nclick 5003\nanswer IDOK\n" + c.afterwards;
    EXPECT_EQ(OpenWith(kPageUserSettings, script), c.result);
    EXPECT_TRUE(BoxShown(c.message));
    EXPECT_EQ(Exists(c.file), c.kept);
  }
}

// Hostile names given to New never reach a file and never leave the fixed buffers (ASan): each is
// refused as an invalid name and the dialog stays open.
TEST_F(FileDialogTest, HostileNamesGivenToNewAreRefused) {
  const std::string names[] = {std::string(1100, 'a'), "\\", ".", std::string(300, 'b') + ".qst"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name.size());
    WinplatUiLogClear();
    // The user types a long name in parts of at most 1,000 characters each (the scripted user's
    // bound of one text); the edit keeps them all.
    std::vector<std::string> parts;
    for (size_t at = 0; at < name.size(); at += 550) parts.push_back(name.substr(at, 550));
    for (const std::string& part : parts) {
      WINPLAT_SCRIPT_ACTION type{};
      type.kind = WINPLAT_ACT_TYPE;
      type.id = 1152;
      type.index = -1;
      type.text = part.c_str();
      ASSERT_TRUE(WinplatScriptPush(&type));
    }
    const std::pair<DWORD, int> rest[] = {{WINPLAT_ACT_CLICK, 5001}, {WINPLAT_ACT_ANSWER, IDOK}, {WINPLAT_ACT_CANCEL_FILE, 0}};
    for (const auto& [kind, id] : rest) {
      WINPLAT_SCRIPT_ACTION action{};
      action.kind = kind;
      action.id = id;
      action.index = -1;
      action.text = "";
      ASSERT_TRUE(WinplatScriptPush(&action));
    }
    EXPECT_EQ(ShtOpenSubDialog(context_, kSubDialogKindModal, kPageUserSettings, nullptr), 0);
    char why[512] = {};
    EXPECT_FALSE(WinplatScriptFailed(why, sizeof why)) << why;
    EXPECT_EQ(WinplatScriptRemaining(), 0u);
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("[string 10024]"), std::string::npos) << boxes[0];
  }
}

// --- The preset import --------------------------------------------------------------------------

// With 12 presets listed, four files may be imported at once (16 presets); five give 10049 and
// the dialog stays open. An accepted selection is the last chosen path.
TEST_F(FileDialogTest, TheImportAcceptsUpToSixteenPresets) {
  for (const char* name : {"a", "b", "c", "d", "e"}) SavePresetFile(std::string("C:\\imp\\") + name + ".qst");
  for (int i = 0; i < 12; ++i)
    ASSERT_EQ(CfgAppendPresetListEntry(context_, (u"C:\\p" + Wide(std::to_string(i)) + u".qst").c_str(), u"p", u""), 1u);
  WriteIni(u"OpenFilePath", u"C:\\imp");
  EXPECT_EQ(OpenWith(kPageImport, "file \"a.qst b.qst c.qst d.qst e.qst\"\nanswer IDOK\ncancel-file\n"), 0);
  EXPECT_TRUE(BoxShown(10049));
  WinplatUiLogClear();
  EXPECT_EQ(OpenWith(kPageImport, "file \"a.qst b.qst c.qst d.qst\"\n"), 1);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(LastPath(), u"C:\\imp a.qst b.qst c.qst d.qst");
  EXPECT_EQ(ShtGetFileDialogNameOffset(context_), 7u);
  EXPECT_EQ(ReadIni(u"OpenFilePath"), u"C:\\imp");
}

// A selection with a file that does not load keeps the dialog open, and every test load was
// undone: the settings are as before.
TEST_F(FileDialogTest, AFailingTestLoadKeepsTheImportOpenAndTheSettingsUnchanged) {
  CfgSetSettingValue(context_, kProbe, 8);
  SavePresetFile("C:\\imp\\good.qst");
  WriteFile("C:\\imp\\bad.qst", "not a settings file\r\n");
  CfgSetSettingValue(context_, kProbe, 9);
  WriteIni(u"OpenFilePath", u"C:\\imp");
  EXPECT_EQ(OpenWith(kPageImport, "file \"good.qst bad.qst\"\nanswer IDOK\ncancel-file\n"), 0);
  EXPECT_EQ(CfgGetSettingValue(context_, kProbe), 9u);
}

// --- The spool folder -----------------------------------------------------------------------------

// The folder shown when OK is pressed on an empty name is stored: into the printer's data, or into
// the registry for all printers; the default temp folder as an empty text. The dialog ends as
// cancelled.
TEST_F(FileDialogTest, TheSpoolFolderIsStoredWhereTheAllPrintersBoxSays) {
  ASSERT_NO_FATAL_FAILURE(UseAdministratorContext());
  MakeFolder("C:\\spool");
  MakeFolder("C:\\Windows\\temp");
  struct Case {
    const char* folder;
    bool allPrinters;
    const char16_t* stored;
  } cases[] = {
      {"C:\\spool", false, u"C:\\spool"},
      {"C:\\spool", true, u"C:\\spool"},
      {"C:\\Windows\\temp", false, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.allPrinters);
    SetPrinterText(u"SpoolDirectory", u"C:\\old");
    PrnWriteDriverRegistryString(u"SpoolDirectory", u"", sizeof(WCHAR));
    const std::string script = std::string(c.allPrinters ? "check 2897\n" : "") + "type 1152 " + Quoted(c.folder) +
                               "\nclick 1\nclick 1\n";
    EXPECT_EQ(OpenWith(kPageSpoolFolder, script), 0);
    WCHAR data[MAX_PATH] = {}, registry[MAX_PATH] = {};
    DWORD type = 0, needed = 0;
    GetPrinterDataW(printer_, const_cast<LPWSTR>(u"SpoolDirectory"), &type, reinterpret_cast<BYTE*>(data),
                    sizeof data, &needed);
    StoReadDriverRegistryValue(u"SpoolDirectory", registry, sizeof registry);
    EXPECT_EQ(std::u16string(c.allPrinters ? registry : data), c.stored);
    EXPECT_EQ(std::u16string(c.allPrinters ? data : registry), c.allPrinters ? u"C:\\old" : u"");
  }
}

// A write that fails is reported with its error before the dialog ends.
TEST_F(FileDialogTest, AFailedSpoolFolderWriteShowsTheSystemError) {
  ASSERT_NO_FATAL_FAILURE(UseAdministratorContext());
  MakeFolder("C:\\spool");
  SetPrinterText(u"SpoolDirectory", u"");
  WinplatFailPrinterDataWriteAt(1, ERROR_ACCESS_DENIED);
  EXPECT_EQ(OpenWith(kPageSpoolFolder, "type 1152 " + Quoted("C:\\spool") + "\nclick 1\nclick 1\nanswer IDOK\n"), 0);
  WinplatFailPrinterDataWriteAt(0, 0);
  const std::vector<std::string> log = UiLogLines();
  size_t box = log.size(), cancelled = log.size();
  for (size_t i = 0; i < log.size(); ++i) {
    if (log[i].rfind("message box: ", 0) == 0 && box == log.size()) box = i;
    if (log[i] == "file dialog cancelled") cancelled = i;
  }
  ASSERT_LT(box, log.size());
  EXPECT_LT(box, cancelled);
  WCHAR data[MAX_PATH] = {};
  DWORD type = 0, needed = 0;
  GetPrinterDataW(printer_, const_cast<LPWSTR>(u"SpoolDirectory"), &type, reinterpret_cast<BYTE*>(data), sizeof data,
                  &needed);
  EXPECT_EQ(std::u16string(data), u"");
}

// --- Seen by a person ------------------------------------------------------------------------------

// The user-settings dialog over a folder of settings files, saved for a person to look at.
TEST_F(FileDialogTest, UserSettingsDialogImage) {
  ASSERT_TRUE(WinplatInstallFont(u"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  for (const char* name : {"office", "draft", "photos"}) SaveSettingsFile(std::string("C:\\u\\") + name + ".qst");
  WriteFile("C:\\u\\notes.txt", "not listed");
  WriteIni(u"SaveFilePath", u"C:\\u");
  const std::string image = ImagePath("file-dialog-user-settings.png");
  EXPECT_EQ(OpenWith(kPageUserSettings, "type 1152 \"office\"\nsnapshot " + Quoted(image) + "\ncancel-file\n"), 0);
  LONG width = 0, height = 0;
  EXPECT_TRUE(WinplatReadImage(image.c_str(), &width, &height, nullptr, 0));
  EXPECT_GT(width, 0);
}

}  // namespace
