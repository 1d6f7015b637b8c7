// The summaries: the four compiled-in lists as the builder reads them, the display rules one row
// per order, the special lines, the buffer's end marker, password masking and the text set only
// when it changed. Labels read "[string N]" (or the id's value name) from the placeholder library.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/driver_context.h"
#include "core/output_paper.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "dialogs/module_table.h"
#include "dialogs/status_summary.h"
#include "sheets/kind_dispatch.h"
#include "sheets/page_proc.h"
#include "store/display_texts.h"
#include "ui_test_support.h"
#include "winplat/gdi_host.h"
#include "winplat/user_host.h"

namespace {

// The model of these tests lists the paper sources of the options dialog, the large-capacity tray
// only while it is fitted.
constexpr char kRules[] = R"(
*% Rules of the summary tests.
*OpenUI *WXD_IDC_OPTION_CHOICE_SOURCE: PickOne
*WXD_IDC_OPTION_CHOICE_SOURCE: IDList { IDS_SOURCE_TRAY1 IDS_SOURCE_TRAY2 IDS_SOURCE_LCT }
*CloseUI: *WXD_IDC_OPTION_CHOICE_SOURCE
*Item 41=OptionTrayValues: { {IDS_SOURCE_LCT NoLCT NULL NULL} }
*Exclusive: {
  {WXD_IDC_OPTION_CHOICE_SOURCE NULL NULL OptionTrayValues NULL NULL NULL NULL}
}
)";

struct Setting {
  DWORD id;
  ULONG_PTR value;
};

class StatusSummaryTest : public UiModuleTableMachineTest {
 protected:
  const char* ModelRules() const override { return kRules; }

  std::u16string Label(DWORD id) {
    WCHAR text[1025] = {};
    StoLoadResourceString(context_, id, text, 1025, TRUE);
    return text;
  }
  std::u16string Build(const std::vector<SummaryEntry>& entries) {
    std::vector<WCHAR> text(kSummaryTextChars, 0);
    DlgFormatSummary(context_, entries.data(), DWORD(entries.size()), text.data(), DWORD(text.size()));
    return text.data();
  }
  const ControlSummaryBlock* Block(WORD page, WORD control) {
    const ControlRecord* record = CfgFindControlById(context_, CfgFindPageById(context_, page), control);
    if (record == nullptr) return nullptr;
    return static_cast<const ControlSummaryBlock*>(ShtGetControlExtraBlock(record, kBlockListOrSummary));
  }
  // The value element of the first entry of a compiled-in list with `label`.
  WORD ValueElementOf(WORD page, WORD control, WORD label) {
    const ControlSummaryBlock* block = Block(page, control);
    for (WORD i = 0; block != nullptr && i < block->count; ++i)
      if (block->entries[i].labelId == label) return block->entries[i].valueElement;
    ADD_FAILURE() << "no entry " << label;
    return 0;
  }
  WORD ElementOfControl(WORD page, WORD control) {
    const ControlRecord* record = CfgFindControlById(context_, CfgFindPageById(context_, page), control);
    EXPECT_NE(record, nullptr) << control;
    return record != nullptr ? record->nameNumber : 0;
  }
  void Apply(const std::vector<Setting>& settings) {
    for (const Setting& s : settings) ASSERT_NE(CfgSetSettingValue(context_, s.id, s.value), 0u) << s.id;
  }
  static size_t Count(const std::u16string& text, const std::u16string& part) {
    EXPECT_FALSE(part.empty()) << "a label without a string";
    if (part.empty()) return 0;
    size_t n = 0;
    for (size_t at = text.find(part); at != std::u16string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
  }

};

// Each control carries its list; a built text begins with the first entry's label and ends with
// the last entry's line, without a line break, when their rules pass.
TEST_F(StatusSummaryTest, TheFourListsAsTheBuilderReadsThem) {
  struct Case {
    WORD page, control, count;
  } const cases[] = {{1020, 2248, 76}, {1007, 2148, 103}, {4032, 3164, 226}, {4027, 3086, 10}};
  CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetUserCode), u"U-17");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    const ControlSummaryBlock* block = Block(c.page, c.control);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->count, c.count);
    const std::vector<SummaryEntry> entries(block->entries, block->entries + block->count);
    const std::u16string text = Build(entries);
    EXPECT_EQ(text.rfind(Label(entries.front().labelId), 0), 0u);
    const size_t lastLine = text.rfind(u"\r\n");
    ASSERT_NE(lastLine, std::u16string::npos);
    EXPECT_EQ(text.substr(lastLine + 2).rfind(Label(entries.back().labelId), 0), 0u);
  }
}

// The display rules, one row per order (occurrence tables count the label's lines).
TEST_F(StatusSummaryTest, DisplayRulesDecideEachLine) {
  const WORD coverMedia = ElementOfControl(1030, 2861), markMedia = ElementOfControl(1031, 2863),
             backMedia = ElementOfControl(1043, 2865), reverseMedia = ElementOfControl(4014, 2855);
  struct Case {
    const char* what;
    std::vector<Setting> settings;
    std::vector<SummaryEntry> entries;
    WORD label;
    size_t lines;
  } const cases[] = {
      {"1: scale by width", {{kSetScaleType, 3}}, {{1006, 0, 0}}, 1006, 1},
      {"1: scale by width, other type", {{kSetScaleType, 1}}, {{1006, 0, 0}}, 1006, 0},
      {"2: intent without profile type", {{kSetOsKind, 2}, {kSetColorMatching, 1}, {kSetICMType, 0}}, {{1104, 0, 0}}, 1104, 1},
      {"2: intent with a profile type", {{kSetOsKind, 2}, {kSetColorMatching, 1}, {kSetICMType, 1}}, {{1104, 0, 0}}, 1104, 0},
      {"3: profile intents", {{kSetOsKind, 2}, {kSetColorMatching, 1}, {kSetICMType, 1}}, {{1125, 0, 0}, {1125, 0, 0}}, 1125, 2},
      {"3: profile intents off", {{kSetOsKind, 2}, {kSetColorMatching, 1}, {kSetICMType, 0}}, {{1125, 0, 0}}, 1125, 0},
      {"4-8: stamp page, third kind", {{kSetFuncSelectWaterMark, 1}, {kSetWmKind, 3}}, {{1033, 0, 0}, {1033, 0, 0}, {1033, 0, 0}}, 1033, 1},
      {"9: stamp order, first kind", {{kSetFuncSelectWaterMark, 1}, {kSetWmKind, 1}}, {{1203, 0, 0}, {1203, 0, 0}}, 1203, 2},
      {"9: stamp order, second kind", {{kSetFuncSelectWaterMark, 1}, {kSetWmKind, 2}}, {{1203, 0, 0}, {1203, 0, 0}}, 1203, 1},
      {"10: matching mode without matching", {{kSetColorMatching, 0}}, {{243, 0, 0}, {243, 0, 0}}, 243, 2},
      {"10: matching mode with matching", {{kSetColorMatching, 1}}, {{243, 0, 0}}, 243, 0},
      {"11: profile type with matching", {{kSetOsKind, 2}, {kSetColorMatching, 1}}, {{1113, 0, 0}}, 1113, 1},
      {"12: header positions, date and text",
       {{kSetFuncSelectMargin, 1}, {kSetHFFuncSelectDate, 1}, {kSetHFFuncSelectPage, 0}, {kSetHFFuncSelectString, 1}},
       {{1043, 0, 0}, {1043, 0, 0}, {1043, 0, 0}}, 1043, 2},
      {"13: header forms, page only",
       {{kSetFuncSelectMargin, 1}, {kSetHFFuncSelectDate, 0}, {kSetHFFuncSelectPage, 1}, {kSetHFFuncSelectString, 0}},
       {{1044, 0, 0}, {1044, 0, 0}, {1044, 0, 0}}, 1044, 1},
      {"14: N-up lines, past the table's rows", {{kSetFuncSelectNup, 1}}, {{1201, 0, 0}, {1201, 0, 0}, {1201, 0, 0}}, 1201, 3},
      {"14: N-up off", {{kSetFuncSelectNup, 0}}, {{1201, 0, 0}, {1201, 0, 0}, {1201, 0, 0}}, 1201, 1},
      {"15: shift by direction", {{kSetFuncSelectMargin, 1}, {kSetShiftDir, 3}}, {{1047, 0, 0}, {1048, 0, 0}}, 1047, 1},
      {"15: shift, other direction", {{kSetFuncSelectMargin, 1}, {kSetShiftDir, 2}}, {{1047, 0, 0}}, 1047, 0},
      {"16: cover media with the cover on", {{kSetFuncSelectCover, 1}, {kSetFuncSelectMark, 0}}, {{1145, 0, coverMedia}}, 1145, 1},
      {"16: slip-sheet media with slip sheets off", {{kSetFuncSelectCover, 1}, {kSetFuncSelectMark, 0}}, {{1145, 0, markMedia}}, 1145, 0},
      {"16: back-cover media with the back cover on", {{kSetFuncSelectBack, 1}, {kSetFuncSelectReverseCover, 0}}, {{1145, 0, backMedia}}, 1145, 1},
      {"16: reverse-cover media with the reverse cover off", {{kSetFuncSelectBack, 1}, {kSetFuncSelectReverseCover, 0}},
       {{1145, 0, reverseMedia}}, 1145, 0},
      {"17: spooling line on the first system", {{kSetOsKind, 1}}, {{1057, 0, 0}}, 1057, 1},
      {"17: spooling line on another system", {{kSetOsKind, 2}}, {{1057, 0, 0}}, 1057, 0},
      {"21: stored job under the tint-block interface", {{kSetFunc2SelectTintBlockUI, 1}}, {{13423, 0, 0}}, 13423, 0},
      {"21: stored job without it", {{kSetFunc2SelectTintBlockUI, 0}}, {{13423, 0, 0}}, 13423, 1},
      {"22: emulation line whose model item is not disabled", {}, {{1058, 0, 0}}, 1058, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Apply(c.settings);
    EXPECT_EQ(Count(Build(c.entries), Label(c.label)), c.lines);
  }
}

// The stamp lines by occurrence: with kind 2 the first stamp-id line is hidden and the second
// shown (the maintenance list's entries).
TEST_F(StatusSummaryTest, TheSecondStampIdLineBelongsToTheSecondKind) {
  const WORD stampId = ValueElementOf(1007, 2148, 1021);
  const std::vector<SummaryEntry> entries = {{1021, 0, stampId}, {1021, 0, stampId}, {1035, 0, stampId}};
  Apply({{kSetFuncSelectWaterMark, 1}, {kSetWmKind, 2}});
  const std::u16string text = Build(entries);
  EXPECT_EQ(Count(text, Label(1021)), 1u);
  EXPECT_EQ(Count(text, Label(1035)), 0u);
}

// Rule 20: the merge job line needs the job-binding companion.
TEST_F(StatusSummaryTest, TheMergeJobLineNeedsTheJobBindingCompanion) {
  const std::vector<SummaryEntry> entries = {{13420, 0, 0}};
  Apply({{kSetFunc2SelectTintBlockUI, 0}});
  EXPECT_EQ(Count(Build(entries), Label(13420)), 0u);
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\TAVEN\\Quorvel\\Sammelo", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            LONG(ERROR_SUCCESS));
  DWORD count = 1;
  ASSERT_EQ(RegSetValueExW(key, u"INSTALL_COUNT", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof count),
            LONG(ERROR_SUCCESS));
  RegCloseKey(key);
  EXPECT_EQ(Count(Build(entries), Label(13420)), 1u);
}

// Rule 19's special lines: the options that are on, four lines per listed tray, and the paper
// region's label; each ends with a line break, also at the end of the list.
TEST_F(StatusSummaryTest, SpecialLinesListOptionsTraysAndTheRegionLabel) {
  Apply({{kSetSourceOptionTypeBank, 1}, {kSetOutputOptionTypePunch, 1}, {kSetSourceOptionTypeLCT1, 0}, {kSetSourceOptionTypeManual, 0}});
  const std::u16string options = Build({{13442, 0, 0}});
  EXPECT_EQ(options, Label(13442) + u"\r\n" + Label(273) + u"\r\n" + Label(840) + u"\r\n");

  const std::u16string trays = Build({{13444, 0, 0}});
  EXPECT_EQ(trays.rfind(Label(13444) + u"\r\n" + Label(13445) + u"\r\n" + Label(13446), 0), 0u);
  // The first two trays and the bank's drawers (trays 3 and 4); the large-capacity tray is not fitted.
  EXPECT_EQ(Count(trays, Label(13446)), 4u);
  EXPECT_EQ(Count(trays, Label(13448)), 4u);
  EXPECT_EQ(Count(trays, Label(3)), 1u);      // the second tray is labelled with its code's string
  EXPECT_EQ(trays.substr(trays.size() - 2), u"\r\n");

  for (ULONG_PTR flip : {0, 1}) {
    SCOPED_TRACE(flip);
    Apply({{kSetHiddenFunc16, flip}});
    const WORD shown = CfgIsLetterRegion(context_) ? 13628 : 13440;
    const std::u16string region = Build({{1136, 0, 0}, {13440, 0, 0}});
    EXPECT_EQ(region, Label(1136) + u"\r\n" + Label(shown) + u"\r\n");
  }
  // An ordinary last line has none.
  EXPECT_EQ(Build({{1136, 0, 0}, {1202, 0, 0}}), Label(1136) + u"\r\n" + Label(1202));
}

// The version dialog: an empty user code writes an empty line in its place; a set one is shown as
// it is (it is no secret).
TEST_F(StatusSummaryTest, AnEmptyUserCodeWritesAnEmptyLine) {
  const std::vector<SummaryEntry> entries = {{1202, 0, 0}, {13335, 0, ValueElementOf(4027, 3086, 13335)}};
  ContextSettingItem* code = CfgFindSettingItem(context_, kSetUserCode);
  CfgSetSettingText(context_, code, u"");
  EXPECT_EQ(Build(entries), Label(1202) + u"\r\n\r\n");
  CfgSetSettingText(context_, code, u"U-17");
  EXPECT_EQ(Build(entries), Label(1202) + u"\r\n" + Label(13335) + u"U-17");
}

// A job password shows only that it is set.
TEST_F(StatusSummaryTest, PasswordsAreMasked) {
  const std::vector<SummaryEntry> entries = {{13396, 0, ValueElementOf(4032, 3164, 13396)}};
  Apply({{kSetPrnMethod, 1}});
  ContextSettingItem* password = CfgFindSettingItem(context_, kSetJOBPassword);
  ASSERT_NE(password, nullptr);
  CfgSetSettingText(context_, password, u"4711");
  std::u16string text = Build(entries);
  EXPECT_EQ(text, Label(13396) + u"********");
  EXPECT_EQ(text.find(u"4711"), std::u16string::npos);
  CfgSetSettingText(context_, password, u"");
  EXPECT_EQ(Build(entries), Label(13396));
}

// A list too long for the buffer ends with the marker after the line that leaves less than the
// reserve; a line longer than the reserve never runs past the buffer.
TEST_F(StatusSummaryTest, ALongSummaryEndsWithTheMarkerInsideTheBuffer) {
  const std::u16string marker = u"\u30FB\u30FB\u30FB\u30FB\u30FB" u"etc";
  const std::vector<SummaryEntry> many(2000, SummaryEntry{1136, 0, 0});
  const std::u16string text = Build(many);
  ASSERT_GE(text.size(), marker.size());
  EXPECT_EQ(text.substr(text.size() - marker.size()), marker);
  EXPECT_LT(text.size(), size_t(kSummaryTextChars));
  EXPECT_GE(text.size(), size_t(kSummaryTextChars - kSummaryReserveChars));

  // A value longer than what is left of a small buffer: the piece that does not fit ends the text.
  CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetUserCode), u"xxxxxxxx");
  const std::u16string label = Label(13335);
  const DWORD capacity = DWORD(label.size() + marker.size() + 4);
  std::vector<WCHAR> small(capacity + 16, 0xFFFF);
  const std::vector<SummaryEntry> entries = {{13335, 0, ValueElementOf(4027, 3086, 13335)}};
  const DWORD length = DlgFormatSummary(context_, entries.data(), 1, small.data(), capacity);
  EXPECT_EQ(std::u16string(small.data()), label + marker);
  EXPECT_EQ(length, label.size() + marker.size());
  EXPECT_EQ(small[capacity], 0xFFFF);  // nothing written past the capacity given
}

// Special lines skip the reserve test, so a list of them alone reaches the buffer's end: the line
// that does not fit ends the text with the marker, inside the buffer.
TEST_F(StatusSummaryTest, SpecialLinesAtTheBuffersEndStayInsideIt) {
  const std::u16string marker = u"\u30FB\u30FB\u30FB\u30FB\u30FB" u"etc";
  Apply({{kSetSourceOptionTypeBank, 1}, {kSetOutputOptionTypePunch, 1}, {kSetSourceOptionTypeLCT1, 0}});
  for (WORD label : {WORD(13442), WORD(13444)}) {
    SCOPED_TRACE(label);
    std::vector<WCHAR> buffer(kSummaryTextChars + 64, 0xFFFF);
    const std::vector<SummaryEntry> entries(4000, SummaryEntry{label, 0, 0});
    const DWORD length = DlgFormatSummary(context_, entries.data(), DWORD(entries.size()), buffer.data(), kSummaryTextChars);
    const std::u16string text(buffer.data());
    ASSERT_EQ(text.size(), size_t(length));
    EXPECT_LT(text.size(), size_t(kSummaryTextChars));
    EXPECT_GT(text.size(), size_t(kSummaryTextChars - kSummaryReserveChars));
    EXPECT_EQ(text.substr(text.size() - marker.size()), marker);
    EXPECT_EQ(buffer[kSummaryTextChars], 0xFFFF);
  }
}

// The status dialog sets its text when painted, and only when it changed.
TEST_F(StatusSummaryTest, PaintingTwiceSetsTheTextOnce) {
  context_->currentPage = 1020;
  window_ = CreateDialogParamW(StoLoadResourceDll(context_), MAKEINTRESOURCEW(1020), nullptr, ShtPageDialogProc,
                               reinterpret_cast<LPARAM>(context_));
  ASSERT_NE(window_, nullptr);
  PageRecord* page = CfgFindPageById(context_, 1020);
  auto* list = const_cast<ControlRecord*>(CfgFindControlById(context_, page, 2248));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->window, nullptr);
  auto setTexts = [&] {
    WINPLAT_USER_LOG_ENTRY entries[16];
    return WinplatUserLogRead(WINPLAT_LOG_SEND, list->window, WM_SETTEXT, WM_SETTEXT, entries, 16);
  };
  Apply({{kSetScaleType, 1}});
  WinplatUserLogClear();
  for (int i = 0; i < 2; ++i) DlgStatusPageProc(context_, page, list, WM_PAINT, 0);
  EXPECT_EQ(setTexts(), 1u);
  WCHAR shown[kSummaryTextChars] = {};
  GetWindowTextW(list->window, shown, int(kSummaryTextChars));
  EXPECT_EQ(std::u16string(shown).rfind(Label(1136), 0), 0u);
  EXPECT_EQ(DlgStatusPageProc(context_, page, list, WM_PAINT, 0), 0u);
  if (const char* folder = std::getenv("WENX_IMAGE_DIR")) {
    ShowWindow(window_, SW_SHOW);
    PumpMessages();
    EXPECT_TRUE(WinplatSaveWindowImage(window_, (std::string(folder) + "/dialog-1020.png").c_str()));
  }
}

// The tray-code rows: the first tray has a label of its own, the others their code's string.
TEST(TrayCodeRows, LabelsAndTheEndRow) {
  EXPECT_EQ(DlgGetTrayCodeRow(2)->labelId, 13445);
  EXPECT_EQ(DlgGetTrayCodeRow(2)->number, 0u);
  EXPECT_EQ(DlgGetTrayCodeRow(169)->labelId, 169);
  EXPECT_EQ(DlgGetTrayCodeRow(169)->number, 25u);
  EXPECT_EQ(DlgGetTrayCodeRow(9999)->labelId, 0);
  EXPECT_EQ(DlgGetTrayCodeRow(9999)->trayCode, 0);
}

}  // namespace
