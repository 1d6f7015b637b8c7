// A walk over the English templates of every page and dialog: no two items overlap (a group box and the
// items it frames aside), every item lies inside its dialog, and every dialog stays within 420 x 280
// dialog units without a scroll bar (a page of a sheet that is a dialog too adds its closing row). Edits carry a border. Each dialog then runs on the stand-in, and
// every text it shows (labels, buttons, check boxes, radio buttons, group titles and the entries of
// its drop-down lists, the tray names of the tray list's first column) fits its control in the
// dialog's font, measured as the controls draw it. With
// WINPLAT_TEST_IMAGE_DIR set, each dialog is saved there as layout-<page id>.png for a person to see.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "db/chapter_trays.h"
#include "temp_machine.h"
#include "texts.h"
#include "uires.h"
#include "winplat/gdi_host.h"
#include <commctrl.h>

namespace {

struct Box {
  DWORD style;
  SHORT x, y, cx, cy;
  WORD atom;
  WORD id;
};

// The items of a template (DLGTEMPLATE with DS_SETFONT and integer or named classes).
constexpr SHORT kComboField = 12;

bool Read(const std::vector<BYTE>& b, DWORD* style, SHORT* cx, SHORT* cy, std::vector<Box>* items) {
  size_t at = 0;
  auto word = [&]() { WORD v = 0; if (at + 2 <= b.size()) std::memcpy(&v, b.data() + at, 2); at += 2; return v; };
  auto dword = [&]() { DWORD v = 0; if (at + 4 <= b.size()) std::memcpy(&v, b.data() + at, 4); at += 4; return v; };
  auto text = [&]() { while (at + 2 <= b.size() && word() != 0) {} };
  *style = dword();
  dword();
  const WORD count = word();
  word();
  word();
  *cx = SHORT(word());
  *cy = SHORT(word());
  word();
  word();
  text();
  if (*style & 0x40) {
    word();
    text();
  }
  for (WORD i = 0; i < count; ++i) {
    at = (at + 3) & ~size_t(3);
    Box box{};
    box.style = dword();
    dword();
    box.x = SHORT(word());
    box.y = SHORT(word());
    box.cx = SHORT(word());
    box.cy = SHORT(word());
    box.id = word();
    const WORD first = word();
    if (first == 0xFFFF) box.atom = word();
    else if (first != 0) text();
    text();
    word();
  // A drop-down list's template height holds its dropped list too: on the dialog it is its field.
    if (box.atom == 0x85) box.cy = kComboField;
    items->push_back(box);
  }
  return at <= b.size();
}

// The templates are laid out on a set-up machine, whose dialog font draws in DejaVu Sans.
class LayoutWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WinplatInstallFont(u"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    InitCommonControls();
  }
  winplat_testing::TempMachine machine_;
};

TEST_F(LayoutWalk, ItemsStayApartInsideTheirDialogAndWithinTheBound) {
  constexpr DWORD kBsTypeMask = 0xF, kBsGroupBox = 0x7, kWsVScroll = 0x00200000;
  const CountedTable<const PageRecord>* pages = CfgGetContextTemplate()->pages;
  int dialogs = 0;
  for (ULONG_PTR p = 0; p < pages->count; ++p) {
    const PageRecord& page = pages->rows[p];
    ++dialogs;
    SCOPED_TRACE(page.pageId);
    DWORD style = 0;
    SHORT cx = 0, cy = 0;
    std::vector<Box> items;
    ASSERT_TRUE(Read(BuildPageTemplate(page, UiresTexts::kEnglish), &style, &cx, &cy, &items));
    EXPECT_EQ(style & kWsVScroll, 0u) << "a page that needs a scroll bar";
    EXPECT_LE(cx, 420);
    // A page that a sheet shows as well fits the bound as the sheet shows it, without its closing
    // row; as a dialog that row comes below.
    auto closing = [](const Box& b) { return b.atom == 0x80 && (b.id == 1 || b.id == 2 || (b.id >= 6 && b.id <= 9)); };
    const bool sheetPage = (page.kindBits & 0x3) != 0 && std::any_of(items.begin(), items.end(), closing);
    int shown = 0;
    for (const Box& b : items)
      if (!closing(b)) shown = std::max(shown, b.y + b.cy);
    EXPECT_LE(shown + 7, 280);
    EXPECT_LE(cy, sheetPage ? 280 + 16 : 280);
    for (const Box& b : items) {
      if (b.atom == 0x81) {
        EXPECT_NE(b.style & 0x00800000u, 0u);  // an edit shows its border
      }
    }
    auto group = [](const Box& b) { return b.atom == 0x80 && (b.style & kBsTypeMask) == kBsGroupBox; };
    for (size_t i = 0; i < items.size(); ++i) {
      const Box& a = items[i];
      EXPECT_GE(a.x, 0) << i;
      EXPECT_GE(a.y, 0) << i;
      EXPECT_LE(a.x + a.cx, cx) << i;
      EXPECT_LE(a.y + a.cy, cy) << i;
      for (size_t j = i + 1; j < items.size(); ++j) {
        const Box& b = items[j];
        if (group(a) || group(b)) continue;
        // Twins lie exactly on each other: the dialog shows one of them at a time.
        if (a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy && a.atom == b.atom) continue;
        const bool apart = a.x + a.cx <= b.x || b.x + b.cx <= a.x || a.y + a.cy <= b.y || b.y + b.cy <= a.y;
        EXPECT_TRUE(apart) << page.pageId << ": items " << i << " and " << j;
      }
    }
  }
  EXPECT_EQ(dialogs, int(pages->count));
}

// The places of a few items that show the rule: a label on the row of the control it names, even
// where the table puts them apart; a group box around the items and the radio list its name
// covers; a spinner on its edit's right end; and a dialog's closing and defaults buttons in one
// row at its bottom right.
TEST_F(LayoutWalk, LabelsGroupsSpinnersAndButtonsSitWhereTheRuleSays) {
  auto find = [](WORD pageId, SHORT* cx, SHORT* cy) {
    std::vector<Box> items;
    std::vector<WORD> ids;
    const CountedTable<const PageRecord>* pages = CfgGetContextTemplate()->pages;
    for (ULONG_PTR p = 0; p < pages->count; ++p) {
      const PageRecord& page = pages->rows[p];
      if (page.pageId != pageId) continue;
      DWORD style = 0;
      EXPECT_TRUE(Read(BuildPageTemplate(page, UiresTexts::kEnglish), &style, cx, cy, &items));
      for (WORD i = 0; i < page.controlCount; ++i)
        if (!UiresTemplateLeavesOut(page, page.controls[i])) ids.push_back(page.controls[i].controlId);
    }
    // The captions beside the picture buttons have no row of their own.
    items.erase(std::remove_if(items.begin(), items.end(), [](const Box& b) { return b.atom == 0x82 && b.id == 0xFFFF; }),
                items.end());
    std::map<WORD, Box> byId;
    for (size_t i = 0; i < items.size() && i < ids.size(); ++i) byId[ids[i]] = items[i];
    return byId;
  };
  SHORT cx = 0, cy = 0;
  // Labels beside their controls: {page, label, control}.
  struct Pair {
    WORD page, label, control;
  } kPairs[] = {{1002, 20645, 20647},  // "Scale V:" two items before its edit
                {1002, 20646, 20648},
                {1001, 20569, 2017},   // "Paper size:"
                {1003, 20660, 20675},  // "Page order:" names the value static NUP
                {1024, 21246, 2355},
                {1042, 20726, 2713},   // "Preset name:" named without a kind word
                {1019, 21037, 2423},   // "Owner:", which a hint under another field had taken
                {1019, 21028, 2532},   // "Document name:", a hint by its name
                {1022, 21173, 21175}}; // "Density:" before the density's number and its slider
  for (const Pair& k : kPairs) {
    std::map<WORD, Box> items = find(k.page, &cx, &cy);
    ASSERT_EQ(items.count(k.label) + items.count(k.control), 2u) << k.page << "/" << k.label;
    const Box& label = items[k.label];
    const Box& control = items[k.control];
    const bool beside = label.x + label.cx <= control.x && label.y < control.y + control.cy && control.y < label.y + label.cy;
    const bool above = label.y + label.cy <= control.y && control.y - (label.y + label.cy) <= 2 && label.x == control.x;
    EXPECT_TRUE(beside || above) << k.page << ": label " << k.label << " apart from " << k.control;
  }
  // 1042's preset-name static has no kind word in its name: still the label beside its list.
  {
    std::map<WORD, Box> cover = find(1042, &cx, &cy);
    EXPECT_LE(cover[20726].x + cover[20726].cx, cover[2713].x);
    EXPECT_LT(cover[2713].y, cover[20726].y + cover[20726].cy);
  }
  // A hint stands right under the field it speaks of: {page, hint, field}.
  for (const auto& [pageId, hint, field] : {std::tuple<WORD, WORD, WORD>{1019, 21015, 2241},  // user ID
                                            std::tuple<WORD, WORD, WORD>{1019, 21027, 2423}}) {  // owner
    std::map<WORD, Box> items = find(pageId, &cx, &cy);
    const Box& h = items[hint];
    const Box& f = items[field];
    EXPECT_EQ(h.x, f.x) << pageId << "/" << hint;
    EXPECT_GE(h.y, f.y + f.cy) << pageId << "/" << hint;
    EXPECT_LE(h.y, f.y + f.cy + 3) << pageId << "/" << hint << " is not right under " << field;
  }
  // A function's list of kinds stands right under its switch, in the same column (the punch
  // positions stood at the top of the next column, far from "Punch"): {page, check box, list}.
  for (const auto& [pageId, box, list] : {std::tuple<WORD, WORD, WORD>{1004, 20713, 2102},    // punch
                                          std::tuple<WORD, WORD, WORD>{1004, 20709, 2100}}) {  // staples
    std::map<WORD, Box> items = find(pageId, &cx, &cy);
    ASSERT_EQ(items.count(box) + items.count(list), 2u) << pageId << "/" << box;
    const Box& b = items[box];
    const Box& l = items[list];
    EXPECT_EQ(l.x, b.x) << pageId << "/" << list;
    EXPECT_GE(l.y, b.y + b.cy) << pageId << "/" << list;
    EXPECT_LE(l.y, b.y + b.cy + 3) << pageId << "/" << list << " is not right under " << box;
  }
  // A picture stands at the right end of the row of the field it illustrates, by its name or by
  // hand (the basic page's paper input stood alone beside an unrelated button): {page, picture, field}.
  for (const auto& [pageId, picture, field] : {std::tuple<WORD, WORD, WORD>{1002, 20610, 2017},  // paper size
                                               std::tuple<WORD, WORD, WORD>{1002, 20643, 2007}}) {  // paper source
    std::map<WORD, Box> items = find(pageId, &cx, &cy);
    ASSERT_EQ(items.count(picture) + items.count(field), 2u) << pageId << "/" << picture;
    const Box& b = items[picture];
    const Box& f = items[field];
    EXPECT_GE(b.x, f.x + f.cx) << pageId << "/" << picture;
    EXPECT_LE(b.x, f.x + f.cx + 20) << pageId << "/" << picture << " stands apart from " << field;
    EXPECT_TRUE(b.y < f.y + f.cy && f.y < b.y + b.cy) << pageId << "/" << picture << " is not on the row of " << field;
  }
  // The chapter lists' column titles stand in one line right over the list, left to right in
  // column order, the first at the list's left edge (they were labels down the page).
  for (const auto& [pageId, list, titles] :
       {std::tuple<WORD, WORD, std::array<WORD, 5>>{1042, 2813, {20743, 20744, 20745, 20747, 20748}},
        std::tuple<WORD, WORD, std::array<WORD, 5>>{1044, 2800, {21461, 21462, 21463, 21465, 21466}}}) {
    std::map<WORD, Box> items = find(pageId, &cx, &cy);
    const Box& l = items[list];
    EXPECT_EQ(items[titles[0]].x, l.x) << pageId;
    for (size_t k = 0; k < titles.size(); ++k) {
      const Box& t = items[titles[k]];
      EXPECT_LE(t.y + t.cy, l.y) << pageId << "/" << titles[k];
      EXPECT_GE(t.y + t.cy + 4, l.y) << pageId << "/" << titles[k] << " is not right over the list";
      if (k > 0) {
        EXPECT_GT(t.x, items[titles[k - 1]].x) << pageId << "/" << titles[k];
      }
      EXPECT_EQ(t.y, items[titles[0]].y) << pageId << "/" << titles[k];
    }
  }
  // A group box frames the items its name covers: {page, group, members}. The copies group of the
  // presets page takes the label, edit and spinner that follow another group; the notification
  // group of the utilities dialog the notify check boxes (it stood empty above them).
  for (const auto& [pageId, groupId, members] :
       {std::tuple<WORD, WORD, std::vector<WORD>>{1001, 20558, {20578, 20579, 20580}},
        std::tuple<WORD, WORD, std::vector<WORD>>{4023, 21738, {21740, 21741}}}) {
    std::map<WORD, Box> items = find(pageId, &cx, &cy);
    ASSERT_EQ(items.count(groupId), 1u) << pageId << "/" << groupId;
    const Box& group = items[groupId];
    for (WORD member : members) {
      ASSERT_EQ(items.count(member), 1u) << pageId << "/" << member;
      const Box& m = items[member];
      EXPECT_TRUE(m.x > group.x && m.y > group.y && m.x + m.cx < group.x + group.cx && m.y + m.cy < group.y + group.cy)
          << pageId << ": " << member << " outside group " << groupId;
    }
  }
  std::map<WORD, Box> preset = find(1001, &cx, &cy);
  EXPECT_EQ(preset[20580].x, preset[20579].x + preset[20579].cx);  // the spinner on its edit's right end
  EXPECT_EQ(preset[20580].cy, preset[20579].cy);
  // The margin dialog: Defaults, OK, Cancel and Help left to right on one row at the bottom right.
  std::map<WORD, Box> margin = find(1024, &cx, &cy);
  const WORD row[] = {2357, 1, 2, 9};
  for (size_t k = 0; k < 4; ++k) {
    const Box& b = margin[row[k]];
    EXPECT_EQ(b.y, margin[row[0]].y) << row[k];
    if (k > 0) {
      EXPECT_GE(b.x, margin[row[k - 1]].x + margin[row[k - 1]].cx) << row[k];
    }
  }
  EXPECT_EQ(margin[9].x + margin[9].cx, cx - 7);
  EXPECT_EQ(margin[9].y + margin[9].cy, cy - 7);
  EXPECT_GT(margin[2357].cx, margin[1].cx);  // "Defaults" needs more than "OK"
  // A tray's information static draws the tray's paper, orientation picture and media after its
  // text at run time: it keeps room for them (with only its text's width the picture was cut to a
  // sliver after "Tray 4:").
  std::map<WORD, Box> init = find(1010, &cx, &cy);
  for (WORD tray : {2410, 2538, 2539, 2540}) EXPECT_GE(init[tray].cx, 120) << tray;
  // The trays' lines read in tray order, one under the other in one block (they were spread over
  // the column in table order, a button between them); the plain "Tray 5" static beside tray 5's
  // own line repeats nothing.
  {
    const WORD inOrder[] = {2410, 2412, 2413, 2538, 2770, 2539, 2540, 2411};
    for (size_t k = 1; k < std::size(inOrder); ++k) {
      const Box& above = init[inOrder[k - 1]];
      const Box& line = init[inOrder[k]];
      EXPECT_EQ(line.x, above.x) << inOrder[k];
      EXPECT_GE(line.y, above.y + above.cy) << inOrder[k] << " not under " << inOrder[k - 1];
      EXPECT_LE(line.y, above.y + above.cy + 6) << inOrder[k] << " not right under " << inOrder[k - 1];
    }
    const CountedTable<const PageRecord>* pages = CfgGetContextTemplate()->pages;
    for (ULONG_PTR p = 0; p < pages->count; ++p) {
      const PageRecord& page = pages->rows[p];
      for (WORD i = 0; page.pageId == 1010 && i < page.controlCount; ++i)
        if (page.controls[i].controlId == 20841) {
          EXPECT_EQ(uires::ControlText(page, i), u"");
        }
    }
  }
  // At run time the margin dialog may fold its edge, crop and creep items onto static 3199, move
  // the closing row up to that static's top and shorten itself by what lies between: the static
  // sits below every other item, and the closing row no lower than its bottom (nothing to cut).
  const Box& fold = margin[3199];
  for (const auto& [id, b] : margin) {
    if (id == 3199 || std::find(std::begin(row), std::end(row), id) != std::end(row)) continue;
    EXPECT_LE(b.y + b.cy, fold.y) << "item " << id << " below the fold static";
  }
  EXPECT_LE(margin[1].y, fold.y + fold.cy);
  EXPECT_LE(fold.x + fold.cx, margin[2357].x);
}

INT_PTR CALLBACK Quiet(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

std::u16string TextOf(HWND window) {
  WCHAR text[512] = {};
  const int n = GetWindowTextW(window, text, 512);
  return std::u16string(reinterpret_cast<const char16_t*>(text), size_t(std::max(n, 0)));
}

// The width `text` covers in `window`'s font, in pixels, as the control's painting measures it.
LONG Measure(HWND window, std::u16string_view text) {
  if (text.empty()) return 0;
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(text.data()), int(text.size()), &size);
  if (old != nullptr) SelectObject(dc, old);
  ReleaseDC(window, dc);
  return size.cx;
}

// The entries a drop-down list of control `id` shows: the texts of its setting's values.
std::vector<std::u16string> EntriesOf(const PageRecord& page, WORD id) {
  std::vector<std::u16string> out;
  for (WORD i = 0; i < page.controlCount; ++i) {
    const ControlRecord& c = page.controls[i];
    if (c.controlId != id || c.setting == nullptr || c.setting->valueMap == nullptr) continue;
    for (const SettingValuePair* pair = CfgGetValueMapHalf(c.setting->valueMap, FALSE); pair->optionCode != 0; ++pair) {
      const ValueNameRecord* v = CfgFindValueNameById(DWORD(c.setting->id), pair->optionCode);
      // Entries named IDB_ are pictures the list's owner draws.
      if (v != nullptr && v->name != nullptr && std::strncmp(v->name, "IDB_", 4) != 0) out.push_back(uires::ValueText(v->name));
    }
  }
  return out;
}

// The names of every tray, as the English string table carries them (the tray list's first column).
std::vector<std::u16string> TrayNames() {
  std::map<WORD, std::u16string> strings;
  for (const UiresResource& r : UiresPlaceholderStrings(UiresTexts::kEnglish)) {
    size_t at = 0;
    for (WORD k = 0; k < 16 && at + 2 <= r.bytes.size(); ++k) {
      WORD length = 0;
      std::memcpy(&length, r.bytes.data() + at, 2);
      at += 2;
      std::u16string text(length, u'\0');
      if (at + 2 * size_t(length) <= r.bytes.size()) std::memcpy(text.data(), r.bytes.data() + at, 2 * size_t(length));
      at += 2 * size_t(length);
      strings[WORD((r.name - 1) * 16 + k)] = text;
    }
  }
  std::vector<std::u16string> out;
  for (const ChapterTrayCodeRow* row = CfgGetChapterTrayCodeTable(); row->trayCode != 0; ++row)
    if (!strings[row->labelId].empty()) out.push_back(strings[row->labelId]);
  return out;
}

// The English template of a page, made into a dialog; null when no page has that id.
HWND OpenEnglishPage(WORD pageId) {
  const CountedTable<const PageRecord>* pages = CfgGetContextTemplate()->pages;
  for (ULONG_PTR p = 0; p < pages->count; ++p) {
    if (pages->rows[p].pageId != pageId) continue;
    std::vector<BYTE> bytes = BuildPageTemplate(pages->rows[p], UiresTexts::kEnglish);
    return CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr, Quiet, 0);
  }
  return nullptr;
}

// A picture control is as large as the pictures it shows (their placement in the picture table, in
// pixels of the running dialog), give or take the rounding to dialog units.
TEST_F(LayoutWalk, PictureControlsTakeTheSizeOfTheirPictures) {
  struct Case {
    WORD page, control;
    LONG width, height;
  } kCases[] = {{1002, 2039, 108, 91},   // the page preview: the page picture
                {1003, 2039, 108, 91},   // a page preview whose name gives no picture: the page picture too
                {4017, 2931, 108, 91},   // the copy-guard dialog's previews
                {4025, 21775, 168, 51},  // the overlay's direction: a wide picture
                {1002, 20631, 32, 24},   // the orientation icon
                {1024, 3183, 32, 24}};   // a picture the tables name none of: the common size
  for (const Case& k : kCases) {
    SCOPED_TRACE(std::to_string(k.page) + "/" + std::to_string(k.control));
    HWND dialog = OpenEnglishPage(k.page);
    ASSERT_NE(dialog, nullptr);
    RECT r{};
    EXPECT_TRUE(GetClientRect(GetDlgItem(dialog, k.control), &r));
    EXPECT_GE(r.right, k.width);
    EXPECT_LE(r.right, k.width + 2);
    EXPECT_GE(r.bottom, k.height);
    EXPECT_LE(r.bottom, k.height + 2);
    DestroyWindow(dialog);
  }
}

// A list whose rows are pictures shows every row the page offers whole: a row cut at the bottom
// reads as another picture.
TEST_F(LayoutWalk, PictureListsShowTheirRowsWhole) {
  const struct {
    WORD page, control;
    int rows;
  } kCases[] = {{1003, 2087, 3},   // the binding: left, right, top
                {1003, 2085, 2},   // the N-up order: two of each kind
                {1004, 2102, 2}};  // the punch holes: left, top
  for (const auto& k : kCases) {
    SCOPED_TRACE(std::to_string(k.page) + "/" + std::to_string(k.control));
    int rowHeight = 0;
    for (const ControlSizeRow* s = CfgGetControlSizeTable(); s->controlId != 0; ++s)
      if (s->controlId == k.control) rowHeight = s->height;
    ASSERT_GT(rowHeight, 0);
    HWND dialog = OpenEnglishPage(k.page);
    ASSERT_NE(dialog, nullptr);
    RECT r{};
    EXPECT_TRUE(GetClientRect(GetDlgItem(dialog, k.control), &r));
    EXPECT_GE(r.bottom, k.rows * rowHeight);
    DestroyWindow(dialog);
  }
}

TEST_F(LayoutWalk, EveryTextFitsItsControlInTheDialogFont) {
  constexpr LONG kCheckMark = 13 + 4, kButtonEdges = 4, kGroupTitle = 8 + 4;
  const CountedTable<const PageRecord>* pages = CfgGetContextTemplate()->pages;
  int texts = 0;
  for (ULONG_PTR p = 0; p < pages->count; ++p) {
    const PageRecord& page = pages->rows[p];
    SCOPED_TRACE(page.pageId);
    std::vector<BYTE> bytes = BuildPageTemplate(page, UiresTexts::kEnglish);
    HWND dialog = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr, Quiet, 0);
    ASSERT_NE(dialog, nullptr);
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
      WCHAR cls[32] = {};
      GetClassNameW(c, cls, 32);
      const std::u16string kind(reinterpret_cast<const char16_t*>(cls));
      const DWORD style = DWORD(GetWindowLongPtrW(c, GWL_STYLE));
      RECT client{};
      GetClientRect(c, &client);
      const std::u16string text = TextOf(c);
      LONG room = client.right;
      if (kind == u"Button") {
        const DWORD type = style & BS_TYPEMASK;
        // A button whose face shows a picture alone: its words are the caption after it, measured there.
        if (type == BS_OWNERDRAW) {
          HWND next = GetWindow(c, GW_HWNDNEXT);
          WCHAR nextClass[32] = {};
          if (next != nullptr) GetClassNameW(next, nextClass, 32);
          if (std::u16string_view(reinterpret_cast<const char16_t*>(nextClass)) == u"Static" && LOWORD(GetDlgCtrlID(next)) == 0xFFFF)
            continue;
        }
        if (type == BS_GROUPBOX) room -= kGroupTitle;
        else if (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX || type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON)
          room -= kCheckMark;
        else room -= 2 * kButtonEdges;
        // Texts the pages write over the template's when they open.
        const struct {
          WORD page, id;
          std::u16string_view text;
        } kRunTime[] = {{1003, 2088, u"Stamp or overlay"}, {1011, 2173, u"Feeder"}, {1011, 2175, u"Feeder"}};
        for (const auto& r : kRunTime) {
          if (r.page != page.pageId || r.id != GetDlgCtrlID(c)) continue;
          ++texts;
          EXPECT_LE(Measure(c, std::u16string(r.text)), room) << r.id << " \"" << std::string(r.text.begin(), r.text.end())
                                                             << "\" is clipped when the page writes it";
        }
      } else if (kind == u"ComboBox") {
        // The field between the frame and the drop button.
        room -= 4 + GetSystemMetrics(SM_CXVSCROLL) + 2;
        for (const std::u16string& entry : EntriesOf(page, WORD(GetDlgCtrlID(c)))) {
          ++texts;
          EXPECT_LE(Measure(c, entry), room) << GetDlgCtrlID(c) << " entry \"" << std::string(entry.begin(), entry.end())
                                             << "\" is clipped";
        }
        continue;
      } else if (kind == u"SysListView32") {
        // The tray list draws four columns of a quarter of its width each: every tray name its
        // first column may show fits that quarter.
        room = client.right / 4;
        for (const std::u16string& entry : TrayNames()) {
          ++texts;
          EXPECT_LE(Measure(c, entry), room) << GetDlgCtrlID(c) << " row \"" << std::string(entry.begin(), entry.end())
                                             << "\" is clipped in its first column";
        }
        continue;
      } else if (kind != u"Static") {
        continue;
      }
      if (text.empty()) continue;
      ++texts;
      if (kind == u"Static") {
        // A static breaks its text into lines at blanks: they must fit its height, and each word its width.
        HDC dc = GetDC(c);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(c, WM_GETFONT, 0, 0)));
        RECT box{0, 0, client.right, 0};
        DrawTextW(dc, reinterpret_cast<LPCWSTR>(text.c_str()), int(text.size()), &box, DT_CALCRECT | DT_WORDBREAK);
        if (old != nullptr) SelectObject(dc, old);
        ReleaseDC(c, dc);
        EXPECT_LE(box.bottom, client.bottom) << GetDlgCtrlID(c) << " \"" << std::string(text.begin(), text.end())
                                             << "\" needs more lines than its static holds";
        EXPECT_LE(box.right, client.right) << GetDlgCtrlID(c) << " \"" << std::string(text.begin(), text.end())
                                           << "\" has a word wider than its static";
        continue;
      }
      EXPECT_LE(Measure(c, text), room) << GetDlgCtrlID(c) << " \"" << std::string(text.begin(), text.end())
                                        << "\" is clipped";
    }
    if (const char* dir = std::getenv("WINPLAT_TEST_IMAGE_DIR")) {  // where a person looks at them
      ShowWindow(dialog, SW_SHOWNA);
      UpdateWindow(dialog);
      EXPECT_TRUE(WinplatSaveWindowImage(dialog, (std::string(dir) + "/layout-" + std::to_string(page.pageId) + ".png").c_str()));
    }
    DestroyWindow(dialog);
  }
  EXPECT_GT(texts, int(pages->count));
}

}  // namespace
