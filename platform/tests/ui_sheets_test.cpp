// Property sheets and the compstui sheet protocol, driven by the scripted user: the order of the
// page notifications, what keeps a sheet open, the answers of PropertySheetW and
// CommonPropertySheetUIW, and the sizes the records must have.
#include <compstui.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "dialog_template.h"
#include "ui_script_support.h"
#include "winplat/gdi_host.h"

using namespace user_testing;

namespace {

// What a test page does; one per page, indexed by the page's lParam.
struct PageBehaviour {
  // Value left in DWLP_MSGRESULT for PSN_KILLACTIVE: FALSE lets the page be left, TRUE keeps it
  // current.
  LONG_PTR killActive = FALSE;
  // Answer to PSN_SETACTIVE: 0 accepts the activation, -1 refuses it and the sheet stays with the
  // page it was on.
  LONG_PTR setActive = 0;
  LONG_PTR apply = PSNRET_NOERROR;
  int refusals = 0;  // how many PSN_APPLY answer `apply` before the page accepts
  LONG_PTR queryCancel = FALSE;
  bool addSheetButton = false;  // creates button 11111 in the sheet, as a save-as-preset page does
  bool renameOk = false;        // gives the sheet's OK button the id 11111 instead
};

// The default id lets a notification be written as {page, code}, while a command also names its
// control. Equality covers all three fields, so a click on another control of the same page does
// not match.
struct Event {
  int page;
  UINT code;  // PSN_* or WM_COMMAND
  int id = 0;
  bool operator==(const Event& o) const { return page == o.page && code == o.code && id == o.id; }
};
// Lets a failed comparison print its events. The PSN_ codes are small negative numbers held in a
// UINT, so the cast prints PSN_SETACTIVE as -200 rather than as a ten-digit number.
std::ostream& operator<<(std::ostream& os, const Event& e) {
  return os << "{page " << e.page << ", code " << static_cast<int>(e.code) << ", id " << e.id << "}";
}

// One list for all pages, so the order between pages is kept and not just the order within each. A
// test that runs several sheets clears it before each run whose events it compares.
std::vector<Event> g_events;
// Indexed straight from a page's lParam with no range check, so a sheet using PageProc can have
// page numbers 0 to 2 only.
PageBehaviour g_pages[3];
// Overwritten by each page that is initialised, so it describes the last sheet run and must be
// read before the next one starts.
bool g_hadApply = false;
LPARAM g_initRecord = 0;
bool g_currentBefore = false;
std::string g_initTail;  // the caller's data after a page record, as WM_INITDIALOG saw it

// Dialog procedure of every test page. WM_INITDIALOG ties the window to its page number, commands
// are recorded and may drive the sheet, and notifications are recorded and answered from g_pages.
// Recording comes before answering, so a refused notification is in g_events too.
INT_PTR CALLBACK PageProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_INITDIALOG) {
    auto* psp = reinterpret_cast<PROPSHEETPAGEW*>(lp);
    g_initRecord = lp;
    // 14 is the 13 characters of "caller's data" plus the terminator. A plain page record has a
    // smaller dwSize and is skipped, which keeps the copy from reading past the end of the record.
    if (psp->dwSize >= sizeof(PROPSHEETPAGEW) + 14)
      g_initTail.assign(reinterpret_cast<const char*>(psp) + sizeof(PROPSHEETPAGEW), 13);
    // Later messages carry no page record, so the number is kept in the window. Until this line
    // runs DWLP_USER reads 0, which is harmless for early messages such as WM_SETFONT because they
    // fall through to the FALSE answer.
    SetWindowLongPtrW(h, DWLP_USER, psp->lParam);
    HWND sheet = GetParent(h);
    g_hadApply = GetDlgItem(sheet, IDD_APPLYNOW) != nullptr;
    // From here on a click on the sheet's OK button arrives with id 11111 and no longer with IDOK,
    // which lets a test tell a click from PSM_PRESSBUTTON.
    if (g_pages[psp->lParam].renameOk) SetWindowLongPtrW(GetDlgItem(sheet, IDOK), GWLP_ID, 11111);
    // The button is a child of the sheet, not of the page, so its WM_COMMAND goes to the sheet
    // first. For a WS_CHILD window the menu argument carries the control id.
    if (g_pages[psp->lParam].addSheetButton)
      CreateWindowExW(0, u"Button", u"Save as", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 60, 20, sheet,
                      reinterpret_cast<HMENU>(11111), nullptr, nullptr);
    return TRUE;
  }
  int page = static_cast<int>(GetWindowLongPtrW(h, DWLP_USER));
  PageBehaviour& b = g_pages[page];
  if (m == WM_COMMAND) {
    g_events.push_back({page, WM_COMMAND, LOWORD(wp)});
    // Reports the page as changed. That enables Apply and makes PropertySheetW answer 1 once the
    // change has been applied.
    if (LOWORD(wp) == 500) SendMessageW(GetParent(h), PSM_CHANGED, reinterpret_cast<WPARAM>(h), 0);
    // Posted rather than sent, so the sheet starts closing after this WM_COMMAND has returned and
    // not in the middle of the button's own click.
    if (LOWORD(wp) == 501) PostMessageW(GetParent(h), PSM_PRESSBUTTON, PSBTN_OK, 0);
    // An edit control sends other notices through WM_COMMAND as well, for example on focus
    // changes. Without the EN_CHANGE test each of those would move the sheet too.
    if (LOWORD(wp) == 502 && HIWORD(wp) == EN_CHANGE) {
      // Typing into the field moves the sheet to the next page, as a page may do itself.
      g_currentBefore = reinterpret_cast<HWND>(SendMessageW(GetParent(h), PSM_GETCURRENTPAGEHWND, 0, 0)) == h;
      // SendMessageW is synchronous, so the page's PSN_KILLACTIVE and the next page's
      // PSN_SETACTIVE arrive nested, before this call returns. The sheet needs a page after this
      // one.
      SendMessageW(GetParent(h), PSM_SETCURSEL, static_cast<WPARAM>(page + 1), 0);
    }
    return TRUE;
  }
  if (m != WM_NOTIFY) return FALSE;
  auto* n = reinterpret_cast<PSHNOTIFY*>(lp);
  g_events.push_back({page, n->hdr.code});
  // Codes without a case below, such as PSN_RESET and PSN_HELP, are recorded and answered with 0.
  LONG_PTR r = 0;
  switch (n->hdr.code) {
    case PSN_KILLACTIVE: r = b.killActive; break;
    case PSN_SETACTIVE: r = b.setActive; break;
    case PSN_QUERYCANCEL: r = b.queryCancel; break;
    case PSN_APPLY:
      // The answer is chosen before the count goes down. With refusals at 1 the first PSN_APPLY
      // gets `apply` and leaves 0, and the second gets PSNRET_NOERROR.
      r = b.refusals > 0 ? b.apply : PSNRET_NOERROR;
      if (b.refusals > 0) --b.refusals;
      break;
  }
  // The return value of a dialog procedure only says that the message was handled; the sheet reads
  // the real answer from DWLP_MSGRESULT. It is set last so that no nested message can replace it.
  SetWindowLongPtrW(h, DWLP_MSGRESULT, r);
  return TRUE;
}

// Fixture for modal sheets run by a script. It owns the dialog templates, and the page records
// point into them, so the templates have to live until PropertySheetW has returned.
class Sheets : public Scripted {
 protected:
  // The globals outlive a test, so events and behaviours start fresh here. g_hadApply,
  // g_initRecord, g_initTail and g_currentBefore are not reset; a test that reads them first runs
  // a sheet that sets them or clears them itself.
  void SetUp() override {
    Scripted::SetUp();
    g_events.clear();
    for (auto& p : g_pages) p = PageBehaviour{};
    for (int i = 0; i < 3; ++i) {
      tmpl_[i] = std::make_unique<DialogTemplate>(WS_POPUP | WS_CAPTION | DS_SETFONT, 200, 120,
                                                  u"Page " + std::u16string(1, static_cast<char16_t>(u'A' + i)));
      // 0x80 and 0x81 are the predefined class atoms of Button and Edit. The three ids are the
      // same on each page, so only the page number in an Event tells which page's control was
      // used.
      tmpl_[i]->Item(0x80, u"", u"Change", 500, BS_PUSHBUTTON, 10, 10, 50, 14);
      tmpl_[i]->Item(0x80, u"", u"Close with OK", 501, BS_PUSHBUTTON, 10, 30, 50, 14);
      tmpl_[i]->Item(0x81, u"", u"", 502, ES_AUTOHSCROLL, 10, 50, 80, 12);
    }
  }
  // `size` changes only dwSize; the record returned is always a full PROPSHEETPAGEW. A test can
  // therefore claim a short or wrong size without making the callee read outside the object.
  PROPSHEETPAGEW Page(int i, DWORD size = PROPSHEETPAGEW_V3_SIZE) {
    PROPSHEETPAGEW p{};
    p.dwSize = size;
    p.dwFlags = PSP_DLGINDIRECT;
    p.pResource = tmpl_[i]->Get();
    p.pfnDlgProc = PageProc;
    p.lParam = i;
    return p;
  }
  // A modal sheet of `count` pages made by CreatePropertySheetPageW.
  INT_PTR Run(int count, DWORD flags = 0) {
    std::vector<HPROPSHEETPAGE> pages;
    std::vector<PROPSHEETPAGEW> records;
    for (int i = 0; i < count; ++i) records.push_back(Page(i));
    // The handles pass to the sheet, which destroys its pages when it ends, so nothing here frees
    // them.
    for (auto& r : records) pages.push_back(CreatePropertySheetPageW(&r));
    PROPSHEETHEADERW h{};
    h.dwSize = sizeof h;
    h.dwFlags = flags;
    h.pszCaption = u"Test sheet";
    h.nPages = static_cast<UINT>(count);
    h.phpage = pages.data();
    // Modal: this returns only after the loaded script, its failure or its end has closed the
    // sheet. Load must therefore come before Run.
    return PropertySheetW(&h);
  }
  std::unique_ptr<DialogTemplate> tmpl_[3];
};

constexpr UINT kSet = PSN_SETACTIVE, kKill = PSN_KILLACTIVE, kApply = PSN_APPLY, kReset = PSN_RESET,
               kQuery = PSN_QUERYCANCEL;

// With "press OK" alone page 1 is never created and gets no PSN_APPLY. After "page #1" both exist:
// only the current page 1 is asked by PSN_KILLACTIVE, then both apply from page 0 upwards.
TEST_F(Sheets, OkAppliesOnlyThePagesCreatedSoFarInOrder) {
  struct Case {
    const char* script;
    std::vector<Event> expected;
  } cases[] = {
      {"press OK\n", {{0, kSet}, {0, kKill}, {0, kApply}}},
      {"page #1\npress OK\n", {{0, kSet}, {0, kKill}, {1, kSet}, {1, kKill}, {0, kApply}, {1, kApply}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // SetUp runs once per test and not once per case, so the loop has to drop the events of the
    // case before.
    g_events.clear();
    Load(c.script);
    EXPECT_EQ(Run(2), 0);  // nothing was changed
    EXPECT_EQ(g_events, c.expected);
    EXPECT_EQ(Failure(), "");
  }
}

// The two sequences differ after page 0 refuses. With PSNRET_INVALID_NOCHANGEPAGE the next {1,
// kKill} already belongs to the second OK. With PSNRET_INVALID it belongs to the move back to page
// 0, so {0, kSet} follows and the second OK asks page 0 instead.
TEST_F(Sheets, ARefusedApplyKeepsTheSheetOpen) {
  // PSNRET_INVALID_NOCHANGEPAGE keeps the current page; PSNRET_INVALID makes the refusing page
  // current. Either way the second OK closes the sheet.
  struct Case {
    LONG_PTR answer;
    std::vector<Event> expected;
  } cases[] = {
      {PSNRET_INVALID_NOCHANGEPAGE,
       {{0, kSet}, {0, kKill}, {1, kSet}, {1, kKill}, {0, kApply}, {1, kKill}, {0, kApply}, {1, kApply}}},
      {PSNRET_INVALID,
       {{0, kSet}, {0, kKill}, {1, kSet}, {1, kKill}, {0, kApply}, {1, kKill}, {0, kSet}, {0, kKill}, {0, kApply},
        {1, kApply}}},
  };
  for (const Case& c : cases) {
    g_events.clear();
    WinplatUiLogClear();
    g_pages[0] = PageBehaviour{};
    g_pages[0].apply = c.answer;
    g_pages[0].refusals = 1;
    Load("page #1\npress OK\npress OK\n");
    EXPECT_EQ(Run(2), 0);
    EXPECT_EQ(g_events, c.expected) << "answer " << c.answer;
    // Comparing with a list of exactly one line also proves that the refused OK logged no closing
    // of its own. This needs the log to be cleared for each case.
    EXPECT_EQ(LogOf("sheet closed"), std::vector<std::string>{"sheet closed: OK, result 0"});
  }
}

TEST_F(Sheets, CancelResetsTheCreatedPagesUnlessThePageRefuses) {
  Load("page #1\npress Cancel\n");
  EXPECT_EQ(Run(3), 0);
  // Page 2 was never visited and hears nothing. PSN_QUERYCANCEL goes to the current page only,
  // PSN_RESET to each created page, and no PSN_KILLACTIVE is sent on the way out.
  EXPECT_EQ(g_events, (std::vector<Event>{{0, kSet}, {0, kKill}, {1, kSet}, {1, kQuery}, {0, kReset}, {1, kReset}}));

  // A page that answers TRUE to PSN_QUERYCANCEL keeps the sheet; the script then presses OK.
  g_events.clear();
  g_pages[0].queryCancel = TRUE;
  Load("press Cancel\npress OK\n");
  EXPECT_EQ(Run(1), 0);
  // The absence of kReset shows that the refused Cancel went no further than the question.
  EXPECT_EQ(g_events, (std::vector<Event>{{0, kSet}, {0, kQuery}, {0, kKill}, {0, kApply}}));
}

// Page 0 refuses to be left, so page 1 is never created and the later Cancel concerns page 0
// alone. The script ends with Cancel because OK would send PSN_KILLACTIVE and be refused as well.
TEST_F(Sheets, AKillActiveAnswerOfTrueKeepsThePage) {
  g_pages[0].killActive = TRUE;
  Load("page #1\npress Cancel\n");
  EXPECT_EQ(Run(2), 0);
  EXPECT_EQ(g_events, (std::vector<Event>{{0, kSet}, {0, kKill}, {0, kQuery}, {0, kReset}}));
}

// Control 500 reports a change. The answer is 1 only if a change was applied: Cancel after the
// change gives 0, but Cancel after Apply still gives 1, since the applied change is not taken
// back.
TEST_F(Sheets, TheAnswerTellsWhetherChangesWereSaved) {
  struct Case {
    const char* script;
    INT_PTR answer;
  } cases[] = {
      {"click 500\npress OK\n", 1},
      {"click 500\npress Cancel\n", 0},
      {"click 500\npress Apply\npress Cancel\n", 1},
      {"press OK\n", 0},
  };
  for (const Case& c : cases) {
    Load(c.script);
    EXPECT_EQ(Run(2), c.answer) << c.script;
    EXPECT_EQ(Failure(), "") << c.script;
  }
}

TEST_F(Sheets, ApplyIsEnabledByAChangeAndAbsentWithNoApplyNow) {
  // Apply starts disabled, so pressing it fails the script until a page reports a change.
  Load("press Apply\n");
  // The failed action cancels the sheet, so Run returns although the script holds nothing that
  // closes it.
  Run(1);
  // 12321 is IDD_APPLYNOW. The button exists, as g_hadApply confirms below, so the failure speaks
  // of a disabled button and not of a missing one.
  EXPECT_NE(Failure().find("line 1: press Apply: sheet button 12321 is disabled"), std::string::npos) << Failure();
  EXPECT_TRUE(g_hadApply);

  Load("press OK\n");
  EXPECT_EQ(Run(1, PSH_NOAPPLYNOW), 0);
  EXPECT_FALSE(g_hadApply);
}

// The sheet's flag decides whether the Help button exists and the current page's flag whether it
// is enabled. Button 9 is IDHELP.
TEST_F(Sheets, HelpReachesTheCurrentPageWhenTheSheetAndThePageHaveHelp) {
  struct Case {
    DWORD sheetFlags;
    DWORD pageFlags;
    const char* failure;
  } cases[] = {
      {PSH_HASHELP, PSP_HASHELP, ""},
      {PSH_HASHELP, 0, "line 1: press Help: sheet button 9 is disabled"},
      {0, PSP_HASHELP, "line 1: press Help: sheet button 9 is not in the window shown"},
  };
  for (const Case& c : cases) {
    g_events.clear();
    PROPSHEETPAGEW p = Page(0);
    p.dwFlags |= c.pageFlags;
    HPROPSHEETPAGE ph = CreatePropertySheetPageW(&p);
    PROPSHEETHEADERW h{};
    h.dwSize = sizeof h;
    h.dwFlags = c.sheetFlags;
    h.pszCaption = u"Help sheet";
    h.nPages = 1;
    h.phpage = &ph;
    Load("press Help\npress OK\n");
    PropertySheetW(&h);
    EXPECT_EQ(Failure(), c.failure);
    bool helped = std::find(g_events.begin(), g_events.end(), Event{0, PSN_HELP}) != g_events.end();
    // PSN_HELP is expected exactly in the case that has no failure text; in the other two the
    // press must not reach the page.
    EXPECT_EQ(helped, *c.failure == 0);
  }
}

TEST_F(Sheets, APageMovesTheSheetWithSetCurSel) {
  Load("type 502 \"x\"\npress OK\n");
  Run(2);
  EXPECT_TRUE(g_currentBefore);
  // The typed character's change notice moves to page 1; OK then leaves page 1.
  std::vector<Event> notices;
  // Typing produces a number of edit notices this test does not care about, so only the sheet's
  // notifications are compared.
  for (const Event& e : g_events)
    if (e.code != WM_COMMAND) notices.push_back(e);
  EXPECT_EQ(notices, (std::vector<Event>{{0, kSet}, {0, kKill}, {1, kSet}, {1, kKill}, {0, kApply}, {1, kApply}}));
}

TEST_F(Sheets, PressButtonFromAPageActsLikeAClick) {
  // Also when the page gave the OK button another id: the button's clicks go to the page.
  for (bool renamed : {false, true}) {
    g_events.clear();
    g_pages[0].renameOk = renamed;
    // No script line presses OK itself. Control 501 posts PSM_PRESSBUTTON, and that closes the
    // sheet even when the OK button carries id 11111.
    Load(renamed ? "click 500\nclick 11111\nclick 501\n" : "click 500\nclick 501\n");
    EXPECT_EQ(Run(2), 1);
    std::vector<Event> expected{{0, kSet}, {0, WM_COMMAND, 500}};
    // The renamed button's click is delivered to page 0 as an ordinary command and does not close
    // the sheet, so one more event comes before that of 501.
    if (renamed) expected.push_back({0, WM_COMMAND, 11111});
    expected.insert(expected.end(), {{0, WM_COMMAND, 501}, {0, kKill}, {0, kApply}});
    EXPECT_EQ(g_events, expected);
    EXPECT_EQ(Failure(), "");
  }
}

TEST_F(Sheets, CommandsOfAButtonAPageAddedToTheSheetReachTheCurrentPage) {
  g_pages[1].addSheetButton = true;
  // Page 1 creates the button in its WM_INITDIALOG, so the script has to visit that page before it
  // can click 11111.
  Load("page #1\nclick 11111\npress Cancel\n");
  Run(2);
  EXPECT_NE(std::find(g_events.begin(), g_events.end(), Event{1, WM_COMMAND, 11111}), g_events.end());
  EXPECT_EQ(Failure(), "");
}

// Running out of script acts like pressing Cancel: the events equal those of "page #1" followed by
// Cancel, and the log says "cancelled".
TEST_F(Sheets, ScriptExhaustionInsideASheetCancelsIt) {
  Load("page #1\n");
  EXPECT_EQ(Run(2), 0);
  EXPECT_EQ(g_events, (std::vector<Event>{{0, kSet}, {0, kKill}, {1, kSet}, {1, kQuery}, {0, kReset}, {1, kReset}}));
  EXPECT_TRUE(Logged("script exhausted"));
  EXPECT_TRUE(Logged("sheet closed: cancelled, result 0"));
}

TEST_F(Sheets, ARefusedActivationKeepsThePreviousPage) {
  // Page 0 gets no second PSN_SETACTIVE when the activation fails. It simply remains current, so
  // the following OK sends it PSN_KILLACTIVE a second time.
  g_pages[1].setActive = -1;
  Load("page #1\npress OK\n");
  Run(2);
  // Page 1 was created (so it receives PSN_APPLY) but page 0 stayed current.
  EXPECT_EQ(g_events, (std::vector<Event>{{0, kSet}, {0, kKill}, {1, kSet}, {0, kKill}, {0, kApply}, {1, kApply}}));
}

TEST_F(Sheets, AScriptActionOnAMissingControlFailsWithItsLine) {
  Load("page #1\nclick 9999\npress OK\n");
  EXPECT_EQ(Run(2), 0);
  EXPECT_EQ(Failure(), "line 2: click 9999: control 9999 is not in the window shown");
  EXPECT_TRUE(Logged("sheet closed: cancelled, result 0"));
}

TEST_F(Sheets, PageRecordSizesAreChecked) {
  struct Case {
    DWORD size;
    bool made;
  } cases[] = {{0, false}, {PROPSHEETPAGEW_V1_SIZE - 1, false}, {PROPSHEETPAGEW_V1_SIZE, true},
               {PROPSHEETPAGEW_V2_SIZE, true}, {PROPSHEETPAGEW_V3_SIZE, true}, {PROPSHEETPAGEW_V4_SIZE, true}};
  for (const Case& c : cases) {
    PROPSHEETPAGEW p = Page(0, c.size);
    HPROPSHEETPAGE h = CreatePropertySheetPageW(&p);
    EXPECT_EQ(h != nullptr, c.made) << c.size;
    if (h) {
      // A page that was never handed to a sheet still belongs to the caller and has to be
      // destroyed here.
      EXPECT_TRUE(DestroyPropertySheetPage(h));
    }
  }
  // A page record followed by the caller's own data reaches WM_INITDIALOG whole.
  struct Extended {
    // The page record must be the first member with the tail directly behind it, and dwSize must
    // cover both. PageProc then finds the tail at sizeof(PROPSHEETPAGEW) from the start of the
    // record it is given.
    PROPSHEETPAGEW psp;
    char tail[16];
  } ext{Page(0, sizeof(Extended)), "caller's data"};
  PROPSHEETHEADERW h{};
  h.dwSize = PROPSHEETHEADERW_V1_SIZE;
  // With PSH_PROPSHEETPAGE the header points at page records through ppsp instead of at handles,
  // so the sheet creates the page itself.
  h.dwFlags = PSH_PROPSHEETPAGE;
  h.nPages = 1;
  h.ppsp = &ext.psp;
  Load("press Cancel\n");
  // Cleared so that the values checked below can only come from this sheet's WM_INITDIALOG.
  g_initRecord = 0;
  g_initTail.clear();
  EXPECT_EQ(PropertySheetW(&h), 0);
  ASSERT_NE(g_initRecord, 0);
  EXPECT_NE(g_initRecord, reinterpret_cast<LPARAM>(&ext.psp));  // the sheet's own copy
  EXPECT_EQ(g_initTail, "caller's data");

  for (DWORD size : {0u, 71u, 80u, 100u}) {
    h.dwSize = size;
    EXPECT_EQ(PropertySheetW(&h), -1) << size;
  }
}

TEST_F(Sheets, PagesAndCaptionComeFromTheModulesResources) {
  winplat_testing::TempMachine machine;
  // String 7 in block 1 of the string table: seven empty strings, then the caption.
  std::vector<BYTE> strings;
  // A string table block holds 16 strings, each a WORD length followed by its UTF-16 units. String
  // 7 is slot 7 of block 1, so seven zero lengths come first.
  for (int i = 0; i < 7; ++i) strings.push_back(0), strings.push_back(0);
  std::u16string caption = u"Printer setup";
  // The length counts characters, not bytes: "Printer setup" is 13 characters, stored as bytes 13
  // and 0. The fixed high byte limits the caption to 255 characters.
  strings.push_back(static_cast<BYTE>(caption.size())), strings.push_back(0);
  for (char16_t c : caption) strings.push_back(static_cast<BYTE>(c)), strings.push_back(static_cast<BYTE>(c >> 8));
  // Fills slots 8 to 15 so that the block has its full 16 entries.
  for (int i = 8; i < 16; ++i) strings.push_back(0), strings.push_back(0);
  HMODULE res = LoadResourceImage(machine, "C/Res/ui.dll", u"C:\\Res\\ui.dll",
                                  {{RT_DIALOG_ID, 4001, tmpl_[0]->Bytes()},
                                   {RT_DIALOG_ID, 4002, tmpl_[1]->Bytes()},
                                   {RT_STRING_ID, 1, strings}});
  ASSERT_NE(res, nullptr);
  HPROPSHEETPAGE pages[2];
  for (int i = 0; i < 2; ++i) {
    PROPSHEETPAGEW p{};
    p.dwSize = PROPSHEETPAGEW_V3_SIZE;
    p.dwFlags = PSP_HASHELP;
    p.hInstance = res;
    // Without PSP_DLGINDIRECT the template is looked up in hInstance by its id. That makes the
    // page known to the script as 4001 or 4002, as well as by its index.
    p.pszTemplate = MAKEINTRESOURCEW(4001 + i);
    p.pfnDlgProc = PageProc;
    p.lParam = i;
    pages[i] = CreatePropertySheetPageW(&p);
  }
  PROPSHEETHEADERW h{};
  h.dwSize = sizeof h;
  h.dwFlags = PSH_NOAPPLYNOW;
  h.hInstance = res;
  h.pszCaption = MAKEINTRESOURCEW(7);
  h.nPages = 2;
  // Page 1 is shown first, so "page activated: #1" precedes the #0 that "page 4001" brings up.
  h.nStartPage = 1;
  h.phpage = pages;
  Load("page 4001\npage 4003\n");
  EXPECT_EQ(PropertySheetW(&h), 0);
  EXPECT_EQ(Failure(), "line 2: page 4003: the sheet has no page of template 4003");
  EXPECT_EQ(Log()[0], "property sheet shown: caption \"Printer setup\", 2 pages");
  EXPECT_EQ(LogOf("page activated"), (std::vector<std::string>{"page activated: #1 template #4002 \"Page B\"",
                                                                "page activated: #0 template #4001 \"Page A\""}));
}

// ---- compstui ----

struct FakeDriver {
  LONG initAnswer = 1;
  bool addNullPage = false;
  // A value of 0 or more makes the callback send CPSFUNC_SET_RESULT while it handles DESTROY.
  LONG_PTR setResultOnDestroy = -1;  // -1: none
  int setResultPage = -1;            // the added page whose handle names the result, -1: the sheet
  // Takes precedence over setResultPage: the target becomes 0x77, which no add call returned.
  bool bogusHandle = false;
  LONG_PTR setResultAnswer = 0;
  std::vector<std::string> reasons;
  // Answers of the add calls in order: the two page handles, then the answer for the null page if
  // one was asked for. setResultPage indexes this list.
  std::vector<LONG_PTR> addAnswers;
  // Starts at -1 because DESTROY delivers 0 or 1, so a DESTROY that never came cannot pass for a
  // Cancel.
  LPARAM destroyParam = -1;
  PROPSHEETPAGEW pages[2]{};
};
// The callback's lParam carries the test value 0x1234, so the driver is reached through this
// pointer instead. It points at a fixture member and is valid only while that test runs.
FakeDriver* g_driver = nullptr;

// Plays the printer driver's side of the protocol: it adds its pages at INIT, fills in the header
// at GET_INFO_HEADER and may set a result at DESTROY. Each reason is recorded on entry, so nested
// calls show in their true order.
LONG CALLBACK DriverCallback(PPROPSHEETUI_INFO info, LPARAM lp) {
  FakeDriver& d = *g_driver;
  switch (info->Reason) {
    case PROPSHEETUI_REASON_INIT:
      d.reasons.push_back("INIT");
      EXPECT_EQ(info->lParamInit, 0x1234);
      EXPECT_EQ(info->cbSize, sizeof(PROPSHEETUI_INFO));
      // Set once here and checked at GET_INFO_HEADER, which proves that the value survives between
      // the callbacks.
      info->UserData = 0x5678;
      for (auto& p : d.pages) d.addAnswers.push_back(info->pfnComPropSheet(info->hComPropSheet,
                                                     CPSFUNC_ADD_HPROPSHEETPAGE,
                                                     reinterpret_cast<LPARAM>(CreatePropertySheetPageW(&p)), 0));
      if (d.addNullPage)
        d.addAnswers.push_back(info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_ADD_HPROPSHEETPAGE, 0, 0));
      return d.initAnswer;
    case PROPSHEETUI_REASON_GET_INFO_HEADER: {
      d.reasons.push_back("GET_INFO_HEADER");
      EXPECT_EQ(info->UserData, 0x5678u);
      auto* h = reinterpret_cast<PPROPSHEETUI_INFO_HEADER>(lp);
      // The two flags make the 6 seen in the log. PSUIHDRF_PROPTITLE turns the title "Printer 1"
      // into the caption "Printer 1 Properties".
      h->Flags = PSUIHDRF_NOAPPLYNOW | PSUIHDRF_PROPTITLE;
      h->pTitle = const_cast<LPWSTR>(u"Printer 1");
      h->IconID = 64082;
      return 1;
    }
    case PROPSHEETUI_REASON_DESTROY:
      d.reasons.push_back("DESTROY");
      d.destroyParam = lp;
      if (d.setResultOnDestroy >= 0) {
        LPARAM target = d.bogusHandle ? 0x77 : d.setResultPage >= 0 ? d.addAnswers[d.setResultPage] : 0;
        // For a valid target this calls DriverCallback again with PROPSHEETUI_REASON_SET_RESULT
        // before it returns, so SET_RESULT is listed after DESTROY although DESTROY is still being
        // handled.
        d.setResultAnswer =
            info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_SET_RESULT, target, d.setResultOnDestroy);
      }
      return 1;
    case PROPSHEETUI_REASON_SET_RESULT:
      d.reasons.push_back("SET_RESULT");
      info->Result = reinterpret_cast<PSETRESULT_INFO>(lp)->Result;
      return 1;
    default:
      d.reasons.push_back("other");
      return 1;
  }
}

class Compstui : public Sheets {
 protected:
  void SetUp() override {
    Sheets::SetUp();
    // Page takes its template from the base fixture, so Sheets::SetUp has to run before these
    // lines.
    driver_.pages[0] = Page(0);
    driver_.pages[1] = Page(1);
    g_driver = &driver_;
  }
  LONG Call(DWORD* result) {
    HMODULE m = LoadLibraryA("compstui.dll");
    EXPECT_NE(m, nullptr);
    auto fn = reinterpret_cast<LONG(WINAPI*)(HWND, PFNPROPSHEETUI, LPARAM, LPDWORD)>(
        reinterpret_cast<void*>(GetProcAddress(m, "CommonPropertySheetUIW")));
    EXPECT_NE(fn, nullptr);
    // -99 is none of the answers the tests expect, so a missing export cannot be mistaken for OK
    // or Cancel.
    LONG r = fn ? fn(nullptr, DriverCallback, 0x1234, result) : -99;
    FreeLibrary(m);
    return r;
  }
  FakeDriver driver_;
};

TEST_F(Compstui, ReasonsComeInOrderAndDestroyTellsWhetherOkWasChosen) {
  struct Case {
    const char* script;
    LPARAM destroyParam;
    LONG answer;
  } cases[] = {{"page #1\npress OK\n", 1, CPSUI_OK}, {"press Cancel\n", 0, CPSUI_CANCEL}};
  for (const Case& c : cases) {
    driver_.reasons.clear();
    g_events.clear();
    Load(c.script);
    // Starts at 99 so that the 0 expected below shows the result was really written.
    DWORD result = 99;
    EXPECT_EQ(Call(&result), c.answer) << c.script;
    EXPECT_EQ(driver_.reasons, (std::vector<std::string>{"INIT", "GET_INFO_HEADER", "DESTROY"}));
    EXPECT_EQ(driver_.destroyParam, c.destroyParam);
    EXPECT_EQ(result, 0u);
  }
  // The pages in the order added, under the header's title, without Apply.
  EXPECT_TRUE(Logged("property sheet shown: caption \"Printer 1 Properties\", 2 pages"));
  EXPECT_TRUE(Logged("compstui header: title \"Printer 1\", flags 6, icon 64082"));
  EXPECT_FALSE(g_hadApply);
  // The log runs through both cases. The first visits both pages and creates #0 and #1; the second
  // cancels on the first page and adds only another #0.
  EXPECT_EQ(LogOf("page created"), (std::vector<std::string>{"page created: #0 template (memory) \"Page A\"",
                                                            "page created: #1 template (memory) \"Page B\"",
                                                            "page created: #0 template (memory) \"Page A\""}));
}

TEST_F(Compstui, AnInitAnswerBelowOneShowsNothing) {
  driver_.initAnswer = -1;
  Load("press OK\n");
  DWORD result = 99;
  EXPECT_EQ(Call(&result), CPSUI_CANCEL);
  EXPECT_EQ(driver_.reasons, std::vector<std::string>{"INIT"});
  EXPECT_TRUE(LogOf("property sheet shown").empty());
  // The single script action is still waiting, which proves that no sheet ran and took it.
  EXPECT_EQ(WinplatScriptRemaining(), 1u);
}

TEST_F(Compstui, SetResultReachesTheResult) {
  struct Case {
    int page;
    bool bogus;
    LONG_PTR answer;
    DWORD result;
  } cases[] = {{-1, false, 1, 7}, {1, false, 1, 7}, {-1, true, -1, 0}};
  for (const Case& c : cases) {
    driver_.reasons.clear();
    // setResultPage counts from the front of this list, so handles left from the previous case
    // would be picked instead of the new ones.
    driver_.addAnswers.clear();
    driver_.setResultOnDestroy = 7;
    driver_.setResultPage = c.page;
    driver_.bogusHandle = c.bogus;
    Load("press OK\n");
    DWORD result = 0;
    EXPECT_EQ(Call(&result), CPSUI_OK);
    EXPECT_EQ(driver_.setResultAnswer, c.answer);
    EXPECT_EQ(result, c.result);
    std::vector<std::string> reasons{"INIT", "GET_INFO_HEADER", "DESTROY"};
    // An unknown handle is answered with -1, and the callback is not called for it.
    if (!c.bogus) reasons.push_back("SET_RESULT");
    EXPECT_EQ(driver_.reasons, reasons);
  }
  EXPECT_TRUE(Logged("compstui CPSFUNC_SET_RESULT 7"));
  EXPECT_TRUE(Logged("compstui ended: result 7, answer 1"));
}

TEST_F(Compstui, AddingANullPageAnswersZero) {
  driver_.addNullPage = true;
  Load("press Cancel\n");
  DWORD result;
  Call(&result);
  ASSERT_EQ(driver_.addAnswers.size(), 3u);
  EXPECT_NE(driver_.addAnswers[0], 0);
  EXPECT_NE(driver_.addAnswers[1], 0);
  EXPECT_NE(driver_.addAnswers[0], driver_.addAnswers[1]);
  EXPECT_EQ(driver_.addAnswers[2], 0);
}

// snapshot-pages saves every page in order, one page and one image per idle point, and returns to
// the page that was current; the snapshot folder keeps every image a plain file inside it.
class SheetSnapshots : public Sheets {
 protected:
  void TearDown() override {
    // The folder is a global setting, so it is taken back before the next test saves an image.
    WinplatScriptSetSnapshotFolder(nullptr);
    Sheets::TearDown();
  }
  winplat_testing::TempMachine machine_;
};

TEST_F(SheetSnapshots, EveryPageIsSavedInOrderAndTheCurrentPageComesBack) {
  const std::string folder = machine_.root() + "/images";
  std::filesystem::create_directories(folder);
  WinplatScriptSetSnapshotFolder(folder.c_str());
  // The prefix gives one file per page with page numbers from 1, such as p-02-0.png for page B.
  // The click afterwards reports a change, which is why Run answers 1.
  Load("page #1\nsnapshot-pages \"p-\"\nclick 500\npress OK\n");
  EXPECT_EQ(Run(3), 1);
  EXPECT_EQ(Failure(), "");
  for (const char* name : {"p-01-0.png", "p-02-0.png", "p-03-0.png"}) {
    LONG w = 0, h = 0;
    EXPECT_TRUE(WinplatReadImage((folder + "/" + name).c_str(), &w, &h, nullptr, 0)) << name;
    EXPECT_TRUE(Logged(std::string("snapshot \"") + name + "\"")) << name;
  }
  // Back on page B, whose button the next action clicks.
  ASSERT_FALSE(g_events.empty());
  EXPECT_NE(std::find(g_events.begin(), g_events.end(), Event{1, WM_COMMAND, 500}), g_events.end());
  // Pages A and C were made current once each by the walk, B twice more.
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), Event{0, kSet}), 2);
  // Page C is reached by the walk alone and counts 1, while page A counts 2 because it was also
  // current when the sheet opened.
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), Event{2, kSet}), 1);
}

TEST_F(SheetSnapshots, OnlyPlainFileNamesLandInTheFolder) {
  const std::string folder = machine_.root() + "/images";
  std::filesystem::create_directories(folder);
  const std::string longName(256, 'a');
  struct Case {
    const char* folder;  // null: no folder set
    std::string name;
    bool saved;
  } cases[] = {
      {"set", "ok.png", true},        {"set", "../x.png", false}, {"set", "/x.png", false},
      {"set", "a\\\\b.png", false},   {"set", "C:x.png", false},  {"set", "..", false},
      {"set", longName, false},       {"", "ok.png", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WinplatScriptSetSnapshotFolder(*c.folder ? folder.c_str() : "");
    Load(("snapshot \"" + c.name + "\"\npress OK\n").c_str());
    Run(1);
    EXPECT_EQ(Failure().empty(), c.saved) << Failure();
    if (!c.saved) {
      EXPECT_NE(Failure().find("line 1"), std::string::npos);
    }
    // A refused snapshot ends the sheet before "press OK" is played, so the rest of the script is
    // dropped before the next case.
    WinplatScriptClear();
  }
  // One entry is the saved ok.png. A name that got past the check and landed in the folder would
  // raise the count.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
  // "../x.png" would have landed here, one level above the images folder.
  EXPECT_FALSE(std::filesystem::exists(machine_.root() + "/x.png"));
  // Without a folder the name is the host file again.
  WinplatScriptSetSnapshotFolder(nullptr);
  const std::string anywhere = machine_.root() + "/anywhere.png";
  Load(("snapshot \"" + anywhere + "\"\npress OK\n").c_str());
  Run(1);
  EXPECT_EQ(Failure(), "");
  EXPECT_TRUE(std::filesystem::exists(anywhere));
}

}  // namespace
