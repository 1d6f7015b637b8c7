// The old-style common file dialogs under the scripted user: the standard controls a hook reads,
// the hook's say over OK, the results in lpstrFile and the failures CommDlgExtendedError reports.
#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>

#include "dialog_template.h"
#include "ui_script_support.h"

using namespace user_testing;

namespace {

// Joins the list box's entries with "|" so a test can compare the whole list as one string. A
// negative count, as LB_ERR is, skips the loop and gives an empty string. The selected index is
// stored when the caller passes a pointer, and is -1 when nothing is selected.
std::u16string ListEntries(HWND dlg, int id, int* selected) {
  HWND list = GetDlgItem(dlg, id);
  std::u16string all;
  int n = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    // LB_GETTEXT takes no buffer size, so entries must fit in MAX_PATH characters with their
    // terminator.
    WCHAR buf[MAX_PATH] = {};
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf));
    all += (i ? u"|" : u"") + std::u16string(buf);
  }
  if (selected) *selected = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
  return all;
}

// What the hook saw and how it should answer. Each test gets a fresh one, because it is a member
// of the fixture; a test that opens the dialog twice has to reset the parts it cares about.
struct HookState {
  LPARAM initParam = 0;
  std::u16string folders, files, types;
  int folderSel = -1;
  int keepOpen = 0;                 // IDOK answers TRUE this many times
  std::vector<std::u16string> okPaths;  // the path a hook builds from 1121 and 1152 on IDOK
  // The low word of every WM_COMMAND in order of arrival, which takes in control notifications as
  // well as button clicks.
  std::vector<int> commands;
};
// The hook is a plain function, so it reaches the running test's state through this pointer. SetUp
// must set it before a dialog opens, since the hook uses it without a null check.
HookState* g_hook = nullptr;

// Reads the standard controls once at WM_INITDIALOG, which requires the dialog to have filled them
// by then, and afterwards records commands. On IDOK its answer decides: TRUE keeps the dialog
// open, FALSE lets the dialog go on with the name.
UINT_PTR CALLBACK Hook(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  HookState& s = *g_hook;
  if (m == WM_INITDIALOG) {
    s.initParam = lp;
    s.folders = ListEntries(h, lst2, &s.folderSel);
    s.files = ListEntries(h, lst1, nullptr);
    int n = static_cast<int>(SendDlgItemMessageW(h, cmb1, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      WCHAR buf[64] = {};
      SendDlgItemMessageW(h, cmb1, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buf));
      s.types += (i ? u"|" : u"") + std::u16string(buf);
    }
    return TRUE;
  }
  if (m != WM_COMMAND) return FALSE;
  s.commands.push_back(LOWORD(wp));
  if (LOWORD(wp) != IDOK) return FALSE;
  // The folder a hook rebuilds: entry 0, then entries 1 .. the selection each followed by "\".
  int sel = 0;
  HWND list = GetDlgItem(h, lst2);
  sel = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
  std::u16string path;
  // Entry 0 is the root and already ends in a backslash, so it gets none added. With "C:\" and
  // "Presets" and selection 1 the path becomes "C:\Presets\", ready for the name. With no
  // selection (-1) the loop does not run and the path is the bare name.
  for (int i = 0; i <= sel; ++i) {
    WCHAR buf[MAX_PATH] = {};
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf));
    path += buf;
    if (i) path += u"\\";
  }
  WCHAR name[MAX_PATH] = {};
  GetDlgItemTextW(h, edt1, name, MAX_PATH);
  // Recorded before the keepOpen decision, so refused attempts are counted too.
  s.okPaths.push_back(path + name);
  if (s.keepOpen > 0) {
    --s.keepOpen;
    return TRUE;
  }
  return FALSE;
}

class FileDialogs : public Scripted {
 protected:
  void SetUp() override {
    Scripted::SetUp();
    machine_ = std::make_unique<winplat_testing::TempMachine>();
    // The set covers each filter case: two files that match *.qst, one that does not, and one that
    // is reached by changing to Sub.
    for (const char* f : {"C/Presets/a.qst", "C/Presets/b.qst", "C/Presets/c.txt", "C/Presets/Sub/d.qst"})
      machine_->WriteFile(f, "x");
    g_hook = &hook_;
    // Filled with NULs, so the dialog starts with no proposed name. The record points into this
    // string's storage; a test that assigns it anew must set lpstrFile and nMaxFile again.
    file_.assign(260, u'\0');
    ofn_.lStructSize = sizeof ofn_;
    // Pairs of label and pattern, each ended by a NUL. The written "\0" at the end and the
    // literal's own terminator form the double NUL that closes the list.
    ofn_.lpstrFilter = u"Presets\0*.qst\0All files\0*.*\0";
    ofn_.nFilterIndex = 1;
    ofn_.lpstrFile = file_.data();
    ofn_.nMaxFile = static_cast<DWORD>(file_.size());
    ofn_.lpstrInitialDir = u"C:\\Presets";
    ofn_.Flags = OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_FILEMUSTEXIST;
    ofn_.lpfnHook = Hook;
    ofn_.lpstrDefExt = u"qst";
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the script and windows go while the machine's files still exist.
    Scripted::TearDown();
    machine_.reset();
  }
  // Stops at the first NUL, so the unused rest of the buffer stays out of the comparison.
  std::u16string Result() const { return std::u16string(file_.c_str()); }
  std::unique_ptr<winplat_testing::TempMachine> machine_;
  HookState hook_;
  std::u16string file_;
  OPENFILENAMEW ofn_{};
};

TEST_F(FileDialogs, TheHookSeesTheRecordAndTheStandardControls) {
  Load("file \"a.qst\"\n");
  ASSERT_TRUE(GetOpenFileNameW(&ofn_));
  EXPECT_EQ(hook_.initParam, reinterpret_cast<LPARAM>(&ofn_));
  EXPECT_EQ(hook_.folders, u"C:\\|Presets");
  EXPECT_EQ(hook_.folderSel, 1);
  EXPECT_EQ(hook_.files, u"a.qst|b.qst");
  EXPECT_EQ(hook_.types, u"Presets|All files");
  EXPECT_EQ(Result(), u"C:\\Presets\\a.qst");
  // "C:\Presets\" is 11 characters, so the name starts at index 11; "a" and the dot take 11 and
  // 12, which puts the extension at 13.
  EXPECT_EQ(ofn_.nFileOffset, 11);
  EXPECT_EQ(ofn_.nFileExtension, 13);
  EXPECT_EQ(hook_.okPaths, std::vector<std::u16string>{u"C:\\Presets\\a.qst"});
  EXPECT_TRUE(Logged("file dialog shown: open, title \"Open\", filter \"Presets|*.qst|All files|*.*\", folder "
                     "\"C:\\Presets\", flags 0x1024"));
  EXPECT_TRUE(Logged("file dialog result: \"C:\\Presets\\a.qst\""));
}

TEST_F(FileDialogs, AHookAnsweringTrueToOkKeepsTheDialogOpen) {
  hook_.keepOpen = 1;
  Load("file \"a.qst\"\nfile \"b\"\n");
  ASSERT_TRUE(GetOpenFileNameW(&ofn_));
  EXPECT_EQ(Result(), u"C:\\Presets\\b.qst");  // the default extension completes the name
  EXPECT_EQ(hook_.okPaths.size(), 2u);

  // The first dialog counted this down to 0, so it is set again. This time the refused OK is
  // followed by a cancel, which returns FALSE with error code 0, unlike a failure.
  hook_.keepOpen = 1;
  Load("file \"a.qst\"\ncancel-file\n");
  EXPECT_FALSE(GetOpenFileNameW(&ofn_));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(FileDialogs, APatternRefiltersAndAFolderNameChangesFolder) {
  // Control 1 is IDOK. The first click finds a pattern in the name field and lists the folder
  // again instead of closing; c.txt, hidden by *.qst, can then be selected and accepted by the
  // second click.
  Load("type 1152 \"*.txt\"\nclick 1\nselect 1120 \"c.txt\"\nclick 1\n");
  ASSERT_TRUE(GetOpenFileNameW(&ofn_));
  EXPECT_EQ(Result(), u"C:\\Presets\\c.txt");

  hook_.okPaths.clear();
  Load("file \"Sub\"\nfile \"d.qst\"\n");
  ASSERT_TRUE(GetOpenFileNameW(&ofn_));
  EXPECT_EQ(Result(), u"C:\\Presets\\Sub\\d.qst");
  // After the folder change the hook rebuilds the new folder from the folder list.
  EXPECT_EQ(hook_.okPaths, (std::vector<std::u16string>{u"C:\\Presets\\Sub", u"C:\\Presets\\Sub\\d.qst"}));
}

TEST_F(FileDialogs, MultiSelectionGivesTheFolderAndBlankSeparatedNames) {
  ofn_.Flags |= OFN_ALLOWMULTISELECT | OFN_NOLONGNAMES;
  Load("file \"a.qst b.qst\"\n");
  ASSERT_TRUE(GetOpenFileNameW(&ofn_));
  EXPECT_EQ(Result(), u"C:\\Presets a.qst b.qst");
  // The folder has no trailing backslash here: "C:\Presets" takes 10 characters and the blank sits
  // at index 10, so the first name again starts at 11.
  EXPECT_EQ(ofn_.nFileOffset, 11);
}

TEST_F(FileDialogs, AResultLargerThanTheBufferFailsWithoutWritingPastIt) {
  struct Case {
    DWORD flags;
    const char* script;
    // The size in characters the result would take. "C:\Presets\a.qst" is 16 plus a NUL, 17;
    // "C:\Presets a.qst b.qst" is 22 plus two NULs, 24.
    WCHAR needed;
  } cases[] = {{0, "file \"a.qst\"\n", 17}, {OFN_ALLOWMULTISELECT, "file \"a.qst b.qst\"\n", 24}};
  for (const Case& c : cases) {
    ofn_.Flags |= c.flags;
    // The string holds 16 characters but the record admits to 10, so the last six "#" act as a
    // guard that shows a write past the stated size.
    file_.assign(16, u'#');
    file_[0] = 0;
    ofn_.lpstrFile = file_.data();
    ofn_.nMaxFile = 10;
    Load(c.script);
    EXPECT_FALSE(GetOpenFileNameW(&ofn_));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    // On this failure the first character of the buffer carries the needed size instead of text.
    EXPECT_EQ(file_[0], c.needed);
    EXPECT_EQ(file_.substr(10), u"######");
  }
}

TEST_F(FileDialogs, MissingFilesAndOverwritesAskTheUser) {
  // Open: a missing file is refused with a box and the dialog stays.
  Load("file \"zz.qst\"\nanswer IDOK\ncancel-file\n");
  EXPECT_FALSE(GetOpenFileNameW(&ofn_));
  // The colon in the prefix keeps the "message box answer" lines out of the count.
  EXPECT_EQ(LogOf("message box: ").size(), 1u);
  EXPECT_EQ(Failure(), "");

  // Save: an existing file asks before it is replaced.
  ofn_.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  // IDNO leaves the save dialog open, so the script has to give the name again before IDYES
  // accepts it.
  Load("file \"a.qst\"\nanswer IDNO\nfile \"a.qst\"\nanswer IDYES\n");
  ASSERT_TRUE(GetSaveFileNameW(&ofn_));
  EXPECT_EQ(Result(), u"C:\\Presets\\a.qst");
  // The log was not cleared between the two dialogs, so the IDOK from the missing-file box comes
  // first.
  EXPECT_EQ(LogOf("message box answer"),
            (std::vector<std::string>{"message box answer: IDOK", "message box answer: IDNO", "message box answer: IDYES"}));
}

TEST_F(FileDialogs, TheTemplateComesFromTheCallersModule) {
  // Carries the control ids the hook reads (edt1, lst1, lst2, cmb1) plus a button of its own,
  // 5002, which the standard dialog lacks.
  DialogTemplate t(WS_POPUP | WS_CAPTION | DS_SETFONT, 260, 140, u"Read preset");
  t.Item(0x81, u"", u"", edt1, ES_AUTOHSCROLL, 6, 16, 90, 12)
      .Item(0x83, u"", u"", lst1, LBS_SORT | LBS_NOTIFY, 6, 32, 90, 68)
      .Item(0x83, u"", u"", lst2, LBS_NOTIFY, 110, 32, 92, 68)
      .Item(0x85, u"", u"", cmb1, CBS_DROPDOWNLIST, 6, 114, 90, 36)
      .Item(0x85, u"", u"", cmb2, CBS_DROPDOWNLIST, 110, 114, 92, 36)
      .Item(0x80, u"", u"OK", IDOK, BS_DEFPUSHBUTTON, 208, 6, 50, 14)
      .Item(0x80, u"", u"Cancel", IDCANCEL, BS_PUSHBUTTON, 208, 24, 50, 14)
      .Item(0x80, u"", u"Read", 5002, BS_PUSHBUTTON, 208, 46, 50, 14);
  HMODULE res = LoadResourceImage(*machine_, "C/Res/ui.dll", u"C:\\Res\\ui.dll", {{RT_DIALOG_ID, 4001, t.Bytes()}});
  ASSERT_NE(res, nullptr);
  ofn_.Flags |= OFN_ENABLETEMPLATE;
  ofn_.hInstance = res;
  ofn_.lpTemplateName = MAKEINTRESOURCEW(4001);
  // The hook answers FALSE to 5002, and the dialog must stay open after it for the file action to
  // work.
  Load("click 5002\nfile \"b.qst\"\n");
  ASSERT_TRUE(GetOpenFileNameW(&ofn_));
  EXPECT_EQ(Result(), u"C:\\Presets\\b.qst");
  EXPECT_NE(std::find(hook_.commands.begin(), hook_.commands.end(), 5002), hook_.commands.end());

  // The image holds no dialog 4999. The error code is what tells this failed lookup from a user's
  // cancel, as both return FALSE.
  ofn_.lpTemplateName = MAKEINTRESOURCEW(4999);
  EXPECT_FALSE(GetOpenFileNameW(&ofn_));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_FINDRESFAILURE));
}

TEST_F(FileDialogs, RecordSizesAndMissingPartsAreReported) {
  // Four records are refused with a specific error. The last, the shorter size of an older layout,
  // is accepted: its call returns FALSE because the script cancels, so its expected code is 0.
  struct Case {
    DWORD size;
    DWORD flags;
    LPOFNHOOKPROC hook;
    DWORD error;
  } cases[] = {
      {0, 0, nullptr, CDERR_STRUCTSIZE},
      {100, 0, nullptr, CDERR_STRUCTSIZE},
      {sizeof(OPENFILENAMEW), OFN_ENABLEHOOK, nullptr, CDERR_NOHOOK},
      {sizeof(OPENFILENAMEW), OFN_ENABLETEMPLATE, nullptr, CDERR_NOHINSTANCE},
      {OPENFILENAME_SIZE_VERSION_400W, 0, nullptr, 0},
  };
  for (const Case& c : cases) {
    ofn_.lStructSize = c.size;
    ofn_.Flags = c.flags;
    ofn_.lpfnHook = c.hook;
    ofn_.hInstance = nullptr;
    Load("cancel-file\n");
    EXPECT_FALSE(GetOpenFileNameW(&ofn_));
    EXPECT_EQ(CommDlgExtendedError(), c.error) << c.size << " " << c.flags;
  }
}

TEST_F(FileDialogs, ScriptExhaustionCancelsTheDialog) {
  // With no action queued the dialog must end by itself as a cancel instead of waiting for input.
  Load("");
  EXPECT_FALSE(GetOpenFileNameW(&ofn_));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_TRUE(Logged("file dialog cancelled"));
}

TEST_F(FileDialogs, TheDocumentsFolderIsTheUsersUnderTheMachineRoot) {
  WCHAR path[MAX_PATH], profile[MAX_PATH];
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
  ASSERT_GT(GetEnvironmentVariableW(u"USERPROFILE", profile, MAX_PATH), 0u);
  EXPECT_EQ(std::u16string(path), std::u16string(profile) + u"\\Documents");
  DWORD attrs = GetFileAttributesW(path);
  // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit among them, so it is ruled out
  // first; otherwise a missing folder would pass.
  EXPECT_TRUE(attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(SHGetFolderPathW(nullptr, 0x7F, nullptr, 0, path), E_INVALIDARG);
}

}  // namespace
