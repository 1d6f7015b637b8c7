// The covers, slip sheets and chapters module (row 4 of the interface's module table): the typed page lists (parsed, sorted and merged
// into the entries, or refused with the message that says why), the chapter dialog driven by the
// scripted user, the tray lists of the cover dialogs, the undo bracket, the tray assignment and the
// re-validation of the entries, and the drawing of the chapter rows.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "dialogs/chapters.h"
#include "dialogs/module_table.h"
#include "dialogs/page_list.h"
#include "settings/module_chapters.h"
#include "sheets/control_access.h"
#include "sheets/page_binding.h"
#include "sheets/subdialogs.h"
#include "store/display_texts.h"
#include "subdialog_machine_test.h"
#include "ui_test_support.h"
#include "winplat/gdi_host.h"
#include "winplat/host.h"
#include "winplat/script_host.h"
#include "winplat/user_host.h"

namespace {

// Tray values of wdmChapterTray (option code, chapter tray number).
constexpr WORD kTray1 = 1;  // (2, 0)
constexpr WORD kTray2 = 3;  // (3, 1)
constexpr WORD kTray3 = 2;  // (5, 2)
constexpr DWORD kUseTrays[] = {997, 998, 999, 1005, 1006, 1007, 1008, 1009};

struct Entry {
  WORD page;
  BYTE kind;
  WORD tray;
  BYTE print;
  std::u16string range;
};

std::string Narrow(const WCHAR* text) {
  std::string out;
  for (; *text != 0; ++text) out += char(*text);
  return out;
}

// Entries may not use tray 2 of the chapter tray list: its rule moves them to tray 1. The front
// cover may not come from the manual feed.
constexpr char kRules[] = R"(
*% Rules of the chapter dialog tests.
*Judge 90=ChapterOnTray2: WXD_IDC_CHAPTER_CHOICE_TRAY == IDS_SOURCE_TRAY2
*Judge 91=ChapterTestAlways: 1 == 1
*Action 90=ChapterToTray1: { {WXD_IDC_CHAPTER_CHOICE_TRAY IDS_SOURCE_TRAY1} }
*Transact 90=ChapterMoveOff2: { {ChapterOnTray2 ChapterToTray1} }
*Item 90=ChapterCoverTrays: { {IDS_SOURCE_MANUAL ChapterTestAlways NULL NULL} }
*Exclusive: {
  {WXD_IDC_CHAPTER_CHOICE_TRAY NULL NULL NULL NULL ChapterMoveOff2 NULL NULL}
  {WXD_IDC_COVER_CHOICE_TRAY NULL NULL ChapterCoverTrays NULL NULL NULL NULL}
}
)";

class ChapterDialogTest : public SubDialogMachineTest {
 protected:
  const char* ModelRules() const override { return kRules; }
  DriverContext* CreateContext() override {
    DriverContext* context = Create();
    // The binding sizes the records once, by the limit it finds: room for every case's own limit
    // below it.
    if (context != nullptr) CfgSetSettingValue(context, kSetChapterMax, 20);
    return context;
  }
  void PrepareContext() override {
    // The binding's load of the chapter settings read the limits of an INI that has none.
    Set(kSetChapterMax, 20);
    ASSERT_EQ(CfgGetChapterCapacity(context_), 20);
  }

  ULONG_PTR Value(DWORD id) { return CfgGetSettingValue(context_, id); }
  void Set(DWORD id, LONG value) { CfgSetSettingValue(context_, id, ULONG_PTR(LONG_PTR(value))); }
  void SetNew(LONG kind, LONG tray, LONG print) {
    Set(kSetChapterKind, kind);
    Set(kSetChapterTray, tray);
    Set(kSetChapterPrint, print);
  }
  void SetList(LONG max, const std::vector<Entry>& entries) {
    Set(kSetChapterMax, max);
    Set(kSetChapterNum, LONG(entries.size()));
    for (LONG n = 0; n < 20; ++n) {
      ChapterRecord* r = &context_->workArea->chapterRecords[n];
      *r = ChapterRecord{};
      if (size_t(n) >= entries.size()) continue;
      r->page = entries[n].page;
      r->kind = entries[n].kind;
      r->tray = entries[n].tray;
      r->print = entries[n].print;
      std::memcpy(r->range, entries[n].range.c_str(), entries[n].range.size() * sizeof(WCHAR));
    }
  }
  std::string List() {
    std::string out;
    for (LONG n = 0; const ChapterRecord* r = CfgGetChapterRecord(context_, n); ++n) {
      out += std::to_string(r->page) + "/k" + std::to_string(r->kind) + "/t" + std::to_string(r->tray) + "/p" +
             std::to_string(r->print);
      if (r->range[0] != 0) out += "/" + Narrow(r->range);
      out += " ";
    }
    return out;
  }
  INT_PTR Run(IdleSteps& steps, WORD pageId) {
    INT_PTR result = 0;
    RunWithIdleSteps(steps, [&] { result = ShtOpenSubDialog(context_, kSubDialogKindModal, pageId, nullptr); });
    return result;
  }
  HWND Control(WORD pageId, WORD controlId) {
    const ControlRecord* control = CfgFindControlById(context_, CfgFindPageById(context_, pageId), controlId);
    return control != nullptr ? control->window : nullptr;
  }
};

// --- The typed list: parse, sort, merge and the checks ----------------------------------------------

TEST_F(ChapterDialogTest, ATypedListIsMergedSortedOrRefusedWithItsReason) {
  struct Case {
    const char* what;
    const char16_t* text;
    LONG kind, tray, print;
    std::vector<Entry> before;
    LONG max = 10, trayMax = 3;
    LONG cover = 0, coverType = 2;
    DWORD message;      // 0: accepted
    const char* after;  // the entries after an accepted list
  } cases[] = {
      {"singles", u"1,3,5", 0, kTray2, 1, {}, 10, 3, 0, 2, 0, "1/k0/t3/p1 3/k0/t3/p1 5/k0/t3/p1 "},
      {"singles, reversed", u"5,3,1", 0, kTray2, 1, {}, 10, 3, 0, 2, 0, "1/k0/t3/p1 3/k0/t3/p1 5/k0/t3/p1 "},
      {"a range expanded", u"2-4", 0, kTray1, 0, {}, 10, 3, 0, 2, 0, "2/k0/t1/p0 3/k0/t1/p0 4/k0/t1/p0 "},
      {"a range entry", u"2-4", 3, kTray1, 0, {}, 10, 3, 0, 2, 0, "2/k3/t1/p0/2-4 "},
      {"a turned range", u"4-2", 0, kTray1, 0, {}, 10, 3, 0, 2, 0, "2/k0/t1/p0 3/k0/t1/p0 4/k0/t1/p0 "},
      {"a turned range entry", u"9-7,1", 3, kTray1, 0, {}, 10, 3, 0, 2, 0, "1/k3/t1/p0/1 7/k3/t1/p0/7-9 "},
      {"ranges and singles overlap", u"3,2-4,4", 0, kTray1, 0, {}, 10, 3, 0, 2, 0, "2/k0/t1/p0 3/k0/t1/p0 4/k0/t1/p0 "},
      {"a trailing comma", u"1,2,", 0, kTray1, 0, {}, 10, 3, 0, 2, 0, "1/k0/t1/p0 2/k0/t1/p0 "},
      {"kind 1 carries no tray", u"6", 1, kTray2, 1, {{3, 0, kTray1, 0, u""}}, 10, 3, 0, 2, 0,
       "3/k0/t1/p0 6/k1/t0/p0 "},
      {"page 5 replaced", u"5", 0, kTray2, 1, {{3, 1, 0, 0, u""}, {5, 1, 0, 0, u""}}, 10, 3, 0, 2, 0,
       "3/k1/t0/p0 5/k0/t3/p1 "},
      {"an empty list adds nothing", u"", 0, kTray1, 0, {{3, 1, 0, 0, u""}}, 10, 3, 0, 2, 0, "3/k1/t0/p0 "},
      {"cover type 1 leaves page 1 free", u"1-3", 3, kTray1, 0, {}, 10, 3, 1, 1, 0, "1/k3/t1/p0/1-3 "},
      {"blank", u"1 2", 0, kTray1, 0, {}, 10, 3, 0, 2, 12049, nullptr},
      {"letter", u"1,a", 0, kTray1, 0, {}, 10, 3, 0, 2, 12049, nullptr},
      {"empty element", u"1,,2", 0, kTray1, 0, {}, 10, 3, 0, 2, 10073, nullptr},
      {"leading comma", u",1", 0, kTray1, 0, {}, 10, 3, 0, 2, 10073, nullptr},
      {"no start", u"-3", 0, kTray1, 0, {}, 10, 3, 0, 2, 10073, nullptr},
      {"no end", u"3-", 0, kTray1, 0, {}, 10, 3, 0, 2, 10073, nullptr},
      {"double dash", u"1--3", 0, kTray1, 0, {}, 10, 3, 0, 2, 10073, nullptr},
      {"two dashes", u"1-2-3", 0, kTray1, 0, {}, 10, 3, 0, 2, 10073, nullptr},
      {"page 0", u"0", 0, kTray1, 0, {}, 10, 3, 0, 2, 10073, nullptr},
      {"page 30001", u"30001", 0, kTray1, 0, {}, 10, 3, 0, 2, 10073, nullptr},
      {"no overflow", u"99999999999", 0, kTray1, 0, {}, 10, 3, 0, 2, 10073, nullptr},
      {"page 30000 fits", u"30000", 3, kTray1, 0, {}, 10, 3, 0, 2, 0, "30000/k3/t1/p0/30000 "},
      {"full list", u"4", 0, kTray1, 0, {{1, 1, 0, 0, u""}, {2, 1, 0, 0, u""}, {3, 1, 0, 0, u""}}, 3, 3, 0, 2,
       10065, nullptr},
      {"an expanded range beyond the limit", u"1-4", 0, kTray1, 0, {}, 3, 3, 0, 2, 10065, nullptr},
      {"a limit the page buffer cannot take", u"1", 0, kTray1, 0, {}, 600, 3, 0, 2, 10065, nullptr},
      {"front cover printed", u"1-3", 3, kTray1, 0, {}, 10, 3, 1, 2, 12046, nullptr},
      {"overlap", u"3-6", 3, kTray1, 0, {{5, 3, kTray1, 0, u"5-8"}}, 10, 3, 0, 2, 12045, nullptr},
      {"a third tray", u"3", 0, kTray3, 0, {{1, 0, kTray1, 0, u""}, {2, 0, kTray2, 0, u""}}, 10, 2, 0, 2, 10066,
       nullptr},
      {"duplex on a printed tray", u"2", 0, kTray1, 2, {{1, 0, kTray1, 1, u""}}, 10, 3, 0, 2, 10068, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetList(c.max > 20 ? 20 : c.max, c.before);
    Set(kSetChapterMax, c.max);
    Set(kSetChapterTrayMax, c.trayMax);
    Set(kSetFuncSelectCover, c.cover);
    Set(kSetCoverType, c.coverType);
    SetNew(c.kind, c.tray, c.print);
    const std::string before = List();
    EXPECT_EQ(DlgAddChapterPages(context_, c.text), c.message);
    EXPECT_EQ(List(), c.message == 0 ? std::string(c.after) : before);
  }
}

TEST(ChapterPageListTest, ThePageBufferBoundsTheListAndTheSortMovesTheTexts) {
  static PageList list;
  // A page typed again and again is one page.
  std::u16string text = u"1";
  while (text.size() < 700) text += u",1";
  EXPECT_EQ(DlgParsePageList(text, false, 10, list), 0u);
  EXPECT_EQ(list.count, 1u);
  // Only 512 characters are read: a bad character after them is never seen.
  EXPECT_EQ(DlgParsePageList(text + u"x", false, 10, list), 0u);
  // An expanded range stops at the buffer's 512 numbers, whatever the limit says.
  EXPECT_EQ(DlgParsePageList(u"1-600", false, 100000, list), 10065u);
  EXPECT_EQ(list.count, 0u);
  EXPECT_EQ(DlgParsePageList(u"1-512", false, 100000, list), 0u);
  EXPECT_EQ(list.count, 512u);
  // Range entries keep their texts through the sort.
  EXPECT_EQ(DlgParsePageList(u"20,7-9,3,1-1,30000-29999", true, 10, list), 0u);
  DlgSortPageList(list);
  const char* expected[] = {"1", "3", "7-9", "20", "29999-30000"};
  ASSERT_EQ(list.count, 5u);
  for (DWORD i = 0; i < 5; ++i) EXPECT_EQ(Narrow(list.texts[i]), expected[i]) << i;
  EXPECT_EQ(list.pages[2], 7);
  EXPECT_EQ(list.pages[5], 0);
}

// With twelve trays allowed the eight use-tray settings still bound the list: a ninth distinct
// tray is refused with 10066 and leaves the entries and the eight settings as they were.
TEST_F(ChapterDialogTest, ANinthDistinctTrayIsRefusedAsIfTheMaximumWereEight) {
  std::vector<WORD> trays;
  DWORD seen = 0;
  for (DWORD t = 1; t <= 0xFFFF && trays.size() < 9; ++t) {
    const DWORD bit = 1u << (CfgGetChapterTrayCode(context_, SHORT(t)) % 32);
    if ((seen & bit) == 0) {
      seen |= bit;
      trays.push_back(WORD(t));
    }
  }
  ASSERT_EQ(trays.size(), 9u);
  std::vector<Entry> eight;
  for (WORD i = 0; i < 8; ++i) eight.push_back({WORD(i + 1), 0, trays[i], 0, u""});
  SetList(20, eight);
  Set(kSetChapterTrayMax, 12);
  CfgAssignChapterTrays(context_);
  std::vector<ULONG_PTR> settings;
  for (DWORD id : kUseTrays) settings.push_back(Value(id));
  const std::string before = List();
  SetNew(0, trays[8], 0);
  EXPECT_EQ(DlgAddChapterPages(context_, u"12"), 10066u);
  EXPECT_EQ(List(), before);
  for (size_t k = 0; k < 8; ++k) EXPECT_EQ(Value(kUseTrays[k]), settings[k]) << k;
  EXPECT_EQ(Value(1000), 8u);
}

// --- The chapter dialog through the scripted user ---------------------------------------------------

// Typing a list and pressing Add fills the owner-drawn list and selects its last entry; OK keeps the entries and assigns the
// use-tray settings from them (event 25).
TEST_F(ChapterDialogTest, AddingThroughTheDialogAndOkAssignsTheTrays) {
  SetList(10, {});
  Set(kSetChapterTrayMax, 3);
  SetNew(0, kTray2, 1);
  Set(997, 0);
  Set(1000, 0);
  IdleSteps steps;
  const std::string image = machine_.root() + "/chapters.png";
  // After the addition the last entry is selected, so delete is enabled (the user may click it).
  steps.script = "type 2776 \"5,1-2\"\nclick 2792\nsnapshot \"" + image + "\"\nclick 2802\nanswer IDCANCEL\nclick 1\n";
  EXPECT_EQ(Run(steps, 1044), IDOK);
  EXPECT_EQ(List(), "1/k0/t3/p1 2/k0/t3/p1 5/k0/t3/p1 ");
  EXPECT_EQ(Value(997), kTray2);
  EXPECT_EQ(Value(1000), 1u);
  // No warning about the list, only the question of the delete button.
  EXPECT_EQ(UiLogLinesWith("[string 10064]"), 1u);
  EXPECT_EQ(UiLogLinesWith("[string 100"), 1u);
  if (const char* keep = std::getenv("WENX_CHAPTER_IMAGE")) std::filesystem::copy_file(image, keep,
      std::filesystem::copy_options::overwrite_existing);
}

// The chapter dialog tells how the job prints: two-sided or not, N-up or not, and the tray of the
// other pages; each of these texts shows its value after its label when the dialog opens.
TEST_F(ChapterDialogTest, TheJobsDuplexNupAndSourceShowBesideTheirLabels) {
  struct Case {
    LONG duplex, nup;
  } cases[] = {{1, 0}, {0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duplex);
    Set(58, c.duplex);
    Set(56, c.nup);
    std::map<WORD, std::u16string> texts;
    IdleSteps steps;
    steps.steps.push_back([&] {
      for (WORD id : {21474, 21475, 21455}) {
        WCHAR text[256] = {};
        GetWindowTextW(Control(1044, id), text, 256);
        texts[id] = text;
      }
    });
    steps.script = "click 2\n";
    EXPECT_EQ(Run(steps, 1044), IDCANCEL);
    for (WORD id : {21474, 21475}) {
      const size_t gap = texts[id].find(u"  ");
      ASSERT_NE(gap, std::u16string::npos) << id << " shows no value after its label";
      EXPECT_GT(texts[id].size(), gap + 2) << id;
    }
    EXPECT_FALSE(texts[21455].empty());
  }
}

// The chapter's print list (step 4) offers its choices with one chosen. Labels that would name
// nothing are not shown: the chapter's "Preview:" (the dialog draws no preview) and the cover's
// second tray label, which no value follows.
TEST_F(ChapterDialogTest, ThePrintListOffersItsChoicesAndNoLabelStandsAlone) {
  struct Case {
    WORD page, label;
  } cases[] = {{1044, 21443}, {1030, 21291}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    LRESULT entries = -1, chosen = -1;
    bool labelShown = true;
    IdleSteps steps;
    steps.steps.push_back([&] {
      HWND label = GetDlgItem(GetParent(Control(c.page, IDOK)), c.label);
      labelShown = label != nullptr && (GetWindowLongPtrW(label, GWL_STYLE) & WS_VISIBLE) != 0;
      if (c.page != 1044) return;
      entries = SendMessageW(Control(1044, 21458), CB_GETCOUNT, 0, 0);
      chosen = SendMessageW(Control(1044, 21458), CB_GETCURSEL, 0, 0);
    });
    steps.script = "click 2\n";
    EXPECT_EQ(Run(steps, c.page), IDCANCEL);
    EXPECT_FALSE(labelShown);
    if (c.page == 1044) {
      EXPECT_EQ(entries, 3);
      EXPECT_GE(chosen, 0);
    }
  }
}

// A refused list shows its own message, gives the focus back to the page edit and leaves the
// entries; Cancel then restores what the dialog changed (events 26 and 27).
TEST_F(ChapterDialogTest, ARefusedListShowsItsMessageAndCancelRestoresTheEntries) {
  SetList(10, {{4, 0, kTray1, 0, u""}});
  Set(kSetChapterTrayMax, 3);
  SetNew(0, kTray1, 0);
  IdleSteps steps;
  steps.script =
      "type 2776 \"1,,2\"\nclick 2792\nanswer IDOK\n"
      "type 2776 \"7\"\nclick 2792\n"
      "click 2\n";
  EXPECT_EQ(Run(steps, 1044), IDCANCEL);
  EXPECT_EQ(UiLogLinesWith("[string 10073]"), 1u);
  EXPECT_EQ(List(), "4/k0/t1/p0 ");
  EXPECT_EQ(Value(kSetChapterNum), 1u);
}

// Delete and delete-all ask first; Cancel keeps the entries, OK deletes. The delete button is
// disabled while the selected row holds no entry.
TEST_F(ChapterDialogTest, DeletingAsksFirstAndTheDeleteButtonFollowsTheSelection) {
  SetList(10, {{1, 1, 0, 0, u""}, {2, 1, 0, 0, u""}, {3, 1, 0, 0, u""}});
  IdleSteps steps;
  BOOL enabledOnEntry = FALSE, enabledOnEmpty = TRUE;
  steps.steps.push_back([&] { enabledOnEntry = IsWindowEnabled(Control(1044, 2802)); });
  steps.script =
      "click 2802\nanswer IDCANCEL\n"
      "click 2802\nanswer IDOK\n"
      "click 2803\nanswer IDCANCEL\n"
      "click 1\n";
  EXPECT_EQ(Run(steps, 1044), IDOK);
  EXPECT_TRUE(enabledOnEntry);
  EXPECT_EQ(UiLogLinesWith("[string 10064]"), 2u);
  EXPECT_EQ(UiLogLinesWith("[string 12001]"), 1u);
  EXPECT_EQ(List(), "2/k1/t0/p0 3/k1/t0/p0 ");

  IdleSteps all;
  all.steps.push_back([&] {});
  all.script = "click 2803\nanswer IDOK\nclick 1\n";
  EXPECT_EQ(Run(all, 1044), IDOK);
  EXPECT_EQ(List(), "");
  EXPECT_EQ(Value(kSetChapterNum), 0u);

  IdleSteps empty;
  empty.steps.push_back([&] { enabledOnEmpty = IsWindowEnabled(Control(1044, 2802)); });
  empty.script = "click 2\n";
  EXPECT_EQ(Run(empty, 1044), IDCANCEL);
  EXPECT_FALSE(enabledOnEmpty);
}

// --- Events, tray lists and drawing ------------------------------------------------------------

// The module answers 1 for the events it decides and 0 for those it only observes.
TEST_F(ChapterDialogTest, TheEventAnswersFollowTheModulesRule) {
  ContextSettingItem* copies = CfgFindSettingItem(context_, 7);
  ContextSettingItem* count = CfgFindSettingItem(context_, kSetChapterNum);
  ASSERT_NE(copies, nullptr);
  ASSERT_NE(count, nullptr);
  void* slot = nullptr;
  ULONG_PTR other[3] = {2, reinterpret_cast<ULONG_PTR>(copies), 0};
  ULONG_PTR own[3] = {2, reinterpret_cast<ULONG_PTR>(count), 0};
  EXPECT_EQ(DlgChapterEvent(context_, 4, other, &slot), 1u);
  EXPECT_EQ(DlgChapterEvent(context_, 5, own, &slot), 0u);
  ULONG_PTR role[3] = {0x40, 0, 0};
  EXPECT_EQ(DlgChapterEvent(context_, 8, role, &slot), 1u);
  EXPECT_EQ(role[2], 1u);
  EXPECT_EQ(DlgChapterEvent(context_, 11, nullptr, &slot), 1u);
  for (DWORD event : {1u, 2u, 26u, 27u, 99u}) EXPECT_EQ(DlgChapterEvent(context_, event, nullptr, &slot), 0u) << event;
  ULONG_PTR classArgs[2] = {5, 0};
  EXPECT_EQ(DlgChapterEvent(context_, 18, classArgs, &slot), 0u);
}

// Switching the chapter function on while an entry takes the job's paper source warns once;
// switching it on without such an entry, or off, says nothing.
TEST_F(ChapterDialogTest, SwitchingChaptersOnWarnsWhenAnEntryUsesTheJobsSource) {
  SetList(10, {{1, 0, kTray2, 0, u""}, {2, 0, kTray1, 0, u""}, {3, 0, kTray1, 0, u""}});
  PageRecord* page = CfgFindPageById(context_, 1042);
  auto* control = const_cast<ControlRecord*>(CfgFindControlById(context_, page, 2726));
  ASSERT_NE(control, nullptr);
  HWND check = CreateWindowExW(0, u"BUTTON", u"", WS_POPUP | BS_AUTOCHECKBOX, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(check, nullptr);
  HWND before = control->window;
  control->window = check;
  struct Case {
    LONG source;
    LONG chapterOn;
    WPARAM checked;
    size_t warnings;
  } cases[] = {{kTray1, 0, BST_CHECKED, 1}, {7, 0, BST_CHECKED, 0}, {kTray3, 0, BST_CHECKED, 0},
               {kTray1, 1, BST_CHECKED, 0}, {kTray1, 0, BST_UNCHECKED, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    WinplatUiLogClear();
    Set(kSetDefaultSource, c.source);
    Set(kSetFuncSelectChapter, c.chapterOn);
    SendMessageW(check, BM_SETCHECK, c.checked, 0);
    if (c.warnings != 0) {
      char error[128] = {};
      ASSERT_TRUE(WinplatScriptLoad("answer IDOK\n", error, sizeof error)) << error;
    }
    EXPECT_EQ(DlgChapterDialogHook(context_, page, control, WM_COMMAND, MAKEWPARAM(2726, BN_CLICKED),
                                   reinterpret_cast<LPARAM>(check), nullptr),
              0u);
    EXPECT_EQ(UiLogLinesWith("[string 10074]"), c.warnings);
  }
  control->window = before;
  DestroyWindow(check);
}

// Re-validating runs the tray rule over every entry and the use-tray setting follows the moved
// tray; the kind of each entry and the new-entry settings stay as they were.
TEST_F(ChapterDialogTest, RevalidatingFollowsAModelRuleThatMovesATray) {
  SetList(10, {{2, 0, kTray1, 0, u""}, {4, 0, kTray2, 1, u""}, {6, 1, kTray2, 0, u""}});
  Set(997, kTray1);
  Set(998, kTray2);
  SetNew(1, kTray1, 2);
  CfgRecheckChapterRecords(context_);
  EXPECT_EQ(List(), "2/k0/t1/p0 4/k0/t1/p1 6/k1/t1/p0 ");
  EXPECT_EQ(Value(997), kTray1);
  EXPECT_EQ(Value(998), kTray1);
  EXPECT_EQ(Value(kSetChapterKind), 1u);
  EXPECT_EQ(Value(kSetChapterTray), kTray1);
  EXPECT_EQ(Value(kSetChapterPrint), 2u);
}

// The cover tray lists mark the device's default tray only when the device reported it (its bit of
// xdmBidiFunc), each with its own suffix. A tray the rules disable is not listed.
TEST_F(ChapterDialogTest, TrayListsMarkTheDefaultTrayOnlyWhenTheDeviceReportedIt) {
  struct Case {
    WORD page, combo;
    DWORD setting, defaultSetting;
    LONG bidi;
    const char* suffix;
    size_t marked;
  } cases[] = {
      {1030, 2440, 125, 10276, 0, "[string 916]", 0},   {1030, 2440, 125, 10276, 1, "[string 916]", 1},
      {1030, 2440, 125, 10276, 2, "[string 916]", 0},   {1031, 2443, 123, 10277, 2, "[string 911]", 1},
      {1031, 2443, 123, 10277, 1, "[string 911]", 0},   {4014, 2846, 408, 10288, 64, "[string 919]", 1},
      {4014, 2846, 408, 10288, 63, "[string 919]", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.combo) + " bidi " + std::to_string(c.bidi));
    ContextSettingItem* item = CfgFindSettingItem(context_, c.setting);
    ASSERT_NE(item, nullptr);
    Set(c.defaultSetting, LONG(CfgMapOptionToRawValue(context_, item, 3)));
    Set(722, c.bidi);
    std::vector<std::string> items;
    IdleSteps steps;
    steps.steps.push_back([&] {
      HWND combo = Control(c.page, c.combo);
      ASSERT_NE(combo, nullptr);
      for (LRESULT i = 0; i < SendMessageW(combo, CB_GETCOUNT, 0, 0); ++i) {
        WCHAR text[256] = {};
        SendMessageW(combo, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
        items.push_back(Narrow(text));
      }
    });
    steps.script = "click 2\n";
    Run(steps, c.page);
    EXPECT_FALSE(items.empty());
    if (c.combo == 2440) {
      auto listed = [&](const std::string& tray) {
        return std::any_of(items.begin(), items.end(), [&](const std::string& e) { return e.rfind(tray, 0) == 0; });
      };
      EXPECT_TRUE(listed("IDS_SOURCE_TRAY2"));
      EXPECT_FALSE(listed("IDS_SOURCE_TRAY3")) << "tray 3 is the bank's";
      EXPECT_FALSE(listed("IDS_SOURCE_MANUAL"));
    }
    size_t marked = 0;
    for (const std::string& entry : items) marked += entry.find(std::string("   ") + c.suffix) != std::string::npos;
    EXPECT_EQ(marked, c.marked);
  }
}

// The chapter tray list marks a tray as chapter tray 1, 2 or 3 when it is that role's default tray
// (the limit allowing that many trays and the device having reported it) or in its separator set.
TEST_F(ChapterDialogTest, TheChapterTrayListMarksTheTraysOfTheChapterRoles) {
  ContextSettingItem* tray = CfgFindSettingItem(context_, kSetChapterTray);
  ASSERT_NE(tray, nullptr);
  const LONG raw2 = LONG(CfgMapOptionToRawValue(context_, tray, 3));
  struct Case {
    const char* what;
    LONG trayMax, bidi, defaultTray1, separators2;
    std::vector<std::string> marks;  // per listed tray (1, 2, manual feed): the suffix or ""
  } cases[] = {
      {"nothing reported", 3, 0, raw2, 0, {"", "", ""}},
      {"default of role 1", 3, 4, raw2, 0, {"", "[string 912]", ""}},
      {"role 1 beyond the limit", 0, 4, raw2, 0, {"", "", ""}},
      {"separator set of role 2", 0, 0, raw2, 1u << 1, {"", "[string 913]", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Set(kSetChapterTrayMax, c.trayMax);
    Set(722, c.bidi);
    Set(10278, c.defaultTray1);
    Set(10286, c.separators2);
    std::vector<std::string> marks;
    IdleSteps steps;
    steps.steps.push_back([&] {
      HWND combo = Control(1044, 2771);
      ASSERT_NE(combo, nullptr);
      for (LRESULT i = 0; i < SendMessageW(combo, CB_GETCOUNT, 0, 0); ++i) {
        WCHAR text[256] = {};
        SendMessageW(combo, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
        const std::string item = Narrow(text);
        const size_t at = item.find("   ");
        marks.push_back(at == std::string::npos ? "" : item.substr(at + 3));
      }
    });
    steps.script = "click 2\n";
    Run(steps, 1044);
    EXPECT_EQ(marks, c.marks);
  }
}

// The view list of page 1042 is drawn on the button face; the selected row of page 1044 in the
// highlight colour, with its columns' texts.
TEST_F(ChapterDialogTest, RowsAreDrawnInTheColoursOfTheirPage) {
  SetList(10, {{3, 0, kTray1, 1, u""}});
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 320, 20);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  struct Case {
    WORD page, list;
    UINT state;
    int colour;
  } cases[] = {{1042, 2813, ODS_SELECTED, COLOR_BTNFACE}, {1044, 2800, ODS_SELECTED, COLOR_HIGHLIGHT},
               {1044, 2800, 0, COLOR_WINDOW}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    PageRecord* page = CfgFindPageById(context_, c.page);
    auto* control = const_cast<ControlRecord*>(CfgFindControlById(context_, page, c.list));
    ASSERT_NE(control, nullptr);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTBOX;
    item.CtlID = c.list;
    item.itemID = 0;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = c.state;
    item.hDC = dc;
    item.rcItem = RECT{0, 0, 320, 20};
    EXPECT_EQ(DlgChapterDialogHook(context_, page, control, WM_DRAWITEM, c.list, reinterpret_cast<LPARAM>(&item),
                                   nullptr),
              1u);
    // A pixel of the last column above its text.
    EXPECT_EQ(GetPixel(dc, 316, 1), GetSysColor(c.colour));
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  // The column text of a page-range entry is in the placeholder language library.
  WCHAR text[64] = {};
  StoLoadResourceString(context_, 13535, text, 64, FALSE);
  EXPECT_EQ(Narrow(text), "[string 13535]");
}

}  // namespace
