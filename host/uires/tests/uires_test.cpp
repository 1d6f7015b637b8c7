// The generated dialog templates, read back with a reader of the public template layout, and the
// placeholder language library, read back through the resource calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "temp_machine.h"
#include "strings/string_areas.h"
#include "uires.h"

namespace {

constexpr SHORT kComboField = 12;  // the row a drop-down list's field takes

// A reader of DLGTEMPLATE / DLGITEMTEMPLATE bytes, independent of the writer.
struct Item {
  DWORD style;
  SHORT x, y, cx, cy;  // dialog units
  SHORT dropped;       // the template's own height: of a drop-down list, its field and list
  WORD id;
  WORD atom;  // 0 when the class is given by name
  std::u16string className;
  std::u16string text;
};
struct Dialog {
  DWORD style;
  std::u16string caption, face;
  std::vector<Item> items;
};

class Reader {
 public:
  explicit Reader(const std::vector<BYTE>& b) : b_(b) {}
  bool ok() const { return ok_; }
  WORD Word() {
    WORD v = 0;
    Take(&v, 2);
    return v;
  }
  DWORD Dword() {
    DWORD v = 0;
    Take(&v, 4);
    return v;
  }
  std::u16string Text() {
    std::u16string s;
    for (WORD ch = Word(); ok_ && ch != 0; ch = Word()) s.push_back(ch);
    return s;
  }
  void Align4() { at_ = (at_ + 3) & ~size_t(3); }
  bool AtEnd() const { return at_ == b_.size(); }

 private:
  void Take(void* out, size_t n) {
    if (at_ + n > b_.size()) {
      ok_ = false;
      return;
    }
    std::memcpy(out, b_.data() + at_, n);
    at_ += n;
  }
  const std::vector<BYTE>& b_;
  size_t at_ = 0;
  bool ok_ = true;
};

bool Parse(const std::vector<BYTE>& bytes, Dialog* d) {
  Reader r(bytes);
  d->style = r.Dword();
  r.Dword();
  const WORD count = r.Word();
  for (int i = 0; i < 4; ++i) r.Word();
  EXPECT_EQ(r.Word(), 0);  // menu
  EXPECT_EQ(r.Word(), 0);  // class
  d->caption = r.Text();
  if (d->style & 0x40) {
    r.Word();
    d->face = r.Text();
  }
  for (WORD i = 0; i < count && r.ok(); ++i) {
    r.Align4();
    Item item{};
    item.style = r.Dword();
    r.Dword();
    item.x = SHORT(r.Word());
    item.y = SHORT(r.Word());
    item.cx = SHORT(r.Word());
    item.cy = SHORT(r.Word());
    item.id = r.Word();
    const WORD first = r.Word();
    if (first == 0xFFFF) {
      item.atom = r.Word();
    } else if (first != 0) {
      item.className = char16_t(first) + r.Text();  // a class given by name
    }
    item.text = r.Text();
    EXPECT_EQ(r.Word(), 0);
  // A drop-down list's template height holds its dropped list too: on the dialog it is its field.
    item.dropped = item.cy;
    if (item.atom == 0x85) item.cy = kComboField;
    d->items.push_back(item);
  }
  return r.ok() && r.AtEnd();
}

std::u16string Wide(const char* s) { return std::u16string(s, s + std::strlen(s)); }

const PageRecord* Page(WORD id) {
  const CountedTable<const PageRecord>* t = CfgGetContextTemplate()->pages;
  for (ULONG_PTR i = 0; i < t->count; ++i) {
    if (t->rows[i].pageId == id) return &t->rows[i];
  }
  return nullptr;
}

Dialog Template(WORD pageId) {
  Dialog d;
  EXPECT_TRUE(Parse(BuildPageTemplate(*Page(pageId)), &d)) << pageId;
  return d;
}

constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListBox = 0x83, kScrollBar = 0x84, kComboBox = 0x85;

TEST(PageTemplates, EveryPageListsItsRowsInOrderWithTheClassOfTheirKind) {
  struct KindClass {
    WORD kind, atom;
  } kClasses[] = {{2, kStatic},   {4, kButton},     {21, kButton},   {22, kButton},  {23, kScrollBar},
                  {41, kButton},  {42, kListBox},   {43, kComboBox}, {47, kListBox}, {48, kComboBox},
                  {49, kListBox}, {50, kListBox},   {61, kEdit},     {63, kEdit},    {82, kScrollBar},
                  {84, kScrollBar}};
  const CountedTable<const PageRecord>* pages = CfgGetContextTemplate()->pages;
  for (ULONG_PTR p = 0; p < pages->count; ++p) {
    const PageRecord& page = pages->rows[p];
    SCOPED_TRACE(page.name);
    Dialog d;
    ASSERT_TRUE(Parse(BuildPageTemplate(page), &d));
    EXPECT_EQ(d.caption, Wide(page.name));
    EXPECT_FALSE(d.face.empty());
    EXPECT_NE(d.style & 0x80000000, 0u);  // popup
    // One item per row, but for the buttons the template leaves out.
    size_t item = 0;
    for (WORD i = 0; i < page.controlCount; ++i) {
      const ControlRecord& c = page.controls[i];
      if (UiresTemplateLeavesOut(page, c)) continue;
      ASSERT_LT(item, d.items.size());
      const Item& it = d.items[item++];
      EXPECT_EQ(it.id, c.controlId);
      EXPECT_EQ(it.text, Wide(CfgFindNameEntryByNumber(c.nameNumber)->name));
      EXPECT_NE(it.style & 0x40000000, 0u);  // child
      for (const KindClass& k : kClasses) {
        if (k.kind == c.kind) {
          EXPECT_EQ(it.atom, k.atom) << c.controlId;
        }
      }
      if (c.kind == 41) {
        const bool first = i == 0 || page.controls[i - 1].nameNumber != c.nameNumber;
        EXPECT_EQ((it.style & 0x20000) != 0, first) << c.controlId;  // WS_GROUP
      }
    }
    EXPECT_EQ(item, d.items.size());
  }
}

// A drop-down list opens several entries tall: its template height is its field and the list
// together, and a height of the field alone opened the list about one and a half entries tall.
TEST(PageTemplates, DropDownListsOpenSeveralEntriesTall) {
  constexpr int kLine = 10, kEntriesShown = 5;
  const CountedTable<const PageRecord>* pages = CfgGetContextTemplate()->pages;
  int combos = 0;
  for (ULONG_PTR p = 0; p < pages->count; ++p) {
    const PageRecord& page = pages->rows[p];
    for (UiresTexts texts : {UiresTexts::kSymbols, UiresTexts::kEnglish}) {
      Dialog d;
      ASSERT_TRUE(Parse(BuildPageTemplate(page, texts), &d)) << page.pageId;
      for (const Item& it : d.items) {
        if (it.atom != kComboBox) continue;
        ++combos;
        EXPECT_GE(it.dropped, kComboField + kEntriesShown * kLine) << page.pageId << "/" << it.id;
      }
    }
  }
  EXPECT_GT(combos, 0);
}

TEST(PageTemplates, StylesThatFollowTheRow) {
  // Closing buttons are push buttons, OK the default one; a kind-1 static stays a static.
  Dialog sort = Template(1014);
  for (const Item& item : sort.items) {
    if (item.id == 1) {
      EXPECT_EQ(item.style & 0xF, 1u);
    }
    if (item.id == 2 || item.id == 9) {
      EXPECT_EQ(item.style & 0xF, 0u);
    }
    if (item.id <= 9) {
      EXPECT_EQ(item.atom, kButton);
    }
  }
  // The summary edits are multi-line and read-only; a password edit hides its text.
  for (const auto& [page, id] : {std::pair<WORD, WORD>{1020, 2248}, {1007, 2148}, {4032, 3164}, {4027, 3086}}) {
    for (const Item& item : Template(page).items) {
      if (item.id == id) {
        EXPECT_EQ(item.style & 0x804, 0x804u) << id;
      }
    }
  }
  for (const Item& item : Template(4005).items) {
    if (item.atom == kEdit) {
      EXPECT_NE(item.style & 0x20, 0u);
    }
  }
  // The progress window carries its static text 5005 and, created modeless without a procedure,
  // shows through its own style; every other page is shown by whoever runs it.
  Dialog status = Template(4006);
  ASSERT_EQ(status.items.size(), 1u);
  EXPECT_EQ(status.items[0].id, 5005);
  EXPECT_EQ(status.items[0].atom, kStatic);
  constexpr DWORD kWsVisible = 0x10000000;
  const CountedTable<const PageRecord>* pages = CfgGetContextTemplate()->pages;
  for (ULONG_PTR i = 0; i < pages->count; ++i) {
    const WORD id = pages->rows[i].pageId;
    EXPECT_EQ(Template(id).style & kWsVisible, id == 4006 ? kWsVisible : 0u) << id;
  }
}

// No two items of a page cover each other; on a dialog the closing buttons, with the defaults
// button of the dialog (if any) at their left, share one row below every other item, so that OK
// lies below the margin dialog's anchor 3199.
TEST(PageTemplates, ItemsDoNotOverlapAndTheClosingButtonsShareTheBottomRow) {
  auto closing = [](const Item& item) { return item.atom == kButton && (item.id <= 2 || (item.id >= 6 && item.id <= 9)); };
  const CountedTable<const PageRecord>* pages = CfgGetContextTemplate()->pages;
  for (ULONG_PTR p = 0; p < pages->count; ++p) {
    const Dialog d = Template(pages->rows[p].pageId);
    SCOPED_TRACE(pages->rows[p].pageId);
    for (size_t i = 0; i < d.items.size(); ++i) {
      const Item& a = d.items[i];
      EXPECT_GT(a.cx, 0);
      EXPECT_GT(a.cy, 0);
      for (size_t j = i + 1; j < d.items.size(); ++j) {
        const Item& b = d.items[j];
        const bool apart = a.x + a.cx <= b.x || b.x + b.cx <= a.x || a.y + a.cy <= b.y || b.y + b.cy <= a.y;
        EXPECT_TRUE(apart) << a.id << " and " << b.id;
      }
    }
    int buttonRow = -1, lowestOther = 0;
    for (const Item& item : d.items) {
      if (closing(item)) {
        if (buttonRow < 0) buttonRow = item.y;
        EXPECT_EQ(item.y, buttonRow) << item.id;
      }
    }
    if (buttonRow < 0) continue;
    for (const Item& item : d.items) {
      if (!closing(item) && item.y != buttonRow) lowestOther = std::max(lowestOther, item.y + item.cy);
    }
    EXPECT_LT(lowestOther, buttonRow);
  }
  Dialog margin = Template(1024);
  auto find = [](const Dialog& d, WORD id) {
    for (const Item& item : d.items) {
      if (item.id == id) return item;
    }
    return Item{};
  };
  EXPECT_GE(find(margin, 1).y, find(margin, 3199).y + find(margin, 3199).cy);
  // The defaults button joins the closing row at its left, on a dialog only.
  EXPECT_EQ(find(margin, 2357).y, find(margin, 1).y);
  EXPECT_LT(find(margin, 2357).x, find(margin, 1).x);
  EXPECT_EQ(find(Template(4031), 3158).y, find(Template(4031), 1).y);
}

// A read-only text that the driver fills with several lines joined by CR LF (the N-up kinds of
// the lock dialog: 2 in 1, 4 in 1, 9 in 1, 16 in 1 and the poster) is a multi-line edit with room
// for every line (a line of the dialog font is at least 8 units, and the edit has a frame); the
// one-value texts beside it stay single-line.
TEST(PageTemplates, ATextOfSeveralLinesIsAMultiLineEditTallEnoughForThem) {
  constexpr DWORD kEsMultiline = 0x4, kEsReadOnly = 0x800;
  constexpr int kNupKinds = 5;
  int seen = 0;
  for (const Item& item : Template(4031).items) {
    if (item.atom != kEdit) continue;
    ++seen;
    if (item.id == 3150) {
      EXPECT_EQ(item.style & (kEsMultiline | kEsReadOnly), kEsMultiline | kEsReadOnly);
      EXPECT_GE(item.cy, kNupKinds * 8 + 4);
    } else {
      EXPECT_EQ(item.style & kEsMultiline, 0u) << item.id;
      EXPECT_EQ(item.cy, 12) << item.id;
    }
  }
  EXPECT_EQ(seen, 5);
}

TEST(PageTemplates, OwnerDrawnListsAndTheListView) {
  constexpr DWORD kLbsOwnerDrawFixed = 0x10, kLbsHasStrings = 0x40;
  constexpr DWORD kLvsReport = 0x1, kLvsOwnerDrawFixed = 0x400;
  struct Case {
    WORD page, id;
    bool hasStrings;  // the driver reads the lines back as text
  } kLists[] = {{1009, 2384, true}, {1009, 2385, true}, {4004, 2384, true}, {4004, 2385, true},
                {1009, 2383, true}, {4004, 2291, true}, {1001, 2001, true}, {1011, 2164, false}};
  for (const Case& k : kLists) {
    SCOPED_TRACE(std::to_string(k.page) + "/" + std::to_string(k.id));
    bool seen = false;
    for (const Item& item : Template(k.page).items) {
      if (item.id != k.id) continue;
      seen = true;
      EXPECT_EQ(item.atom, kListBox);
      EXPECT_NE(item.style & kLbsOwnerDrawFixed, 0u);
      EXPECT_EQ((item.style & kLbsHasStrings) != 0, k.hasStrings);
    }
    EXPECT_TRUE(seen);
  }
  // The paper-source list of the options page is an owner-drawn list view in report view.
  bool seen = false;
  for (const Item& item : Template(1011).items) {
    if (item.id != 2166) continue;
    seen = true;
    EXPECT_EQ(item.atom, 0);
    EXPECT_EQ(item.className, u"SysListView32");
    EXPECT_EQ(item.style & (kLvsReport | kLvsOwnerDrawFixed), kLvsReport | kLvsOwnerDrawFixed);
  }
  EXPECT_TRUE(seen);
}

TEST(PageTemplates, FileDialogsCarryTheStandardControls) {
  struct Standard {
    WORD id, atom;
  } kStandard[] = {{1152, kEdit}, {1120, kListBox}, {1121, kListBox}, {1136, kComboBox}, {1137, kComboBox},
                   {1088, kStatic}, {1089, kStatic}, {1090, kStatic}, {1091, kStatic}, {1, kButton},
                   {2, kButton}, {1037, kButton}};
  for (WORD page : {4001, 4002, 4003, 4007, 4008, 4009}) {
    Dialog d = Template(page);
    for (const Standard& s : kStandard) {
      int found = 0;
      for (const Item& item : d.items) {
        if (item.id != s.id) continue;
        ++found;
        EXPECT_EQ(item.atom, s.atom) << page << "/" << s.id;
        if (s.atom == kButton) {
          EXPECT_EQ(item.style & 0xF, s.id == 1 ? 1u : 0u) << page << "/" << s.id;
        }
      }
      EXPECT_EQ(found, 1) << page << "/" << s.id;
    }
  }
  int newReadDelete = 0;
  for (const Item& item : Template(4002).items) newReadDelete += item.id >= 5001 && item.id <= 5003;
  EXPECT_EQ(newReadDelete, 3);
}

TEST(PageTemplates, RefusesWhatTheLayoutCannotHold) {
  ControlRecord rows[2] = {};
  rows[0].controlId = 2001;
  rows[0].nameNumber = 557;
  rows[1].controlId = 2001;
  rows[1].nameNumber = 558;
  PageRecord page = *Page(1001);
  page.controls = rows;
  page.controlCount = 2;
  EXPECT_TRUE(BuildPageTemplate(page).empty());  // one id twice
  rows[1].controlId = 0;
  EXPECT_TRUE(BuildPageTemplate(page).empty());  // id 0
  page.controlCount = 0;
  EXPECT_TRUE(BuildPageTemplate(page).empty());
  // So many tall rows that the height leaves the 16-bit field.
  std::vector<ControlRecord> many(800);
  for (size_t i = 0; i < many.size(); ++i) {
    many[i].controlId = WORD(3000 + i);
    many[i].kind = 47;
  }
  page.controls = many.data();
  page.controlCount = WORD(many.size());
  EXPECT_TRUE(BuildPageTemplate(page).empty());
}

class PlaceholderLibrary : public ::testing::Test {
 protected:
  winplat_testing::TempMachine machine_;
  const WCHAR* path_ = u"C:\\Windows\\TV52D4US.DLL";
  void SetUp() override { machine_.WriteFile("C/Windows/.keep", ""); }
};

TEST_F(PlaceholderLibrary, TemplatesStringsCursorsAndIconReadBack) {
  ASSERT_EQ(WritePlaceholderLanguageLibrary(path_, u"us"), 1);
  HMODULE lib = LoadLibraryExW(path_, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(lib, nullptr);
  // Every page's template, byte for byte.
  const CountedTable<const PageRecord>* pages = CfgGetContextTemplate()->pages;
  for (ULONG_PTR i = 0; i < pages->count; ++i) {
    HRSRC found = FindResourceW(lib, MAKEINTRESOURCEW(pages->rows[i].pageId), RT_DIALOG);
    ASSERT_NE(found, nullptr) << pages->rows[i].pageId;
    const std::vector<BYTE> expected = BuildPageTemplate(pages->rows[i]);
    ASSERT_EQ(SizeofResource(lib, found), expected.size());
    const void* data = LockResource(LoadResource(lib, found));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(data) % 4, 0u);
    EXPECT_EQ(std::memcmp(data, expected.data(), expected.size()), 0);
  }
  // A string-resource value name reads as its own symbol; other string ids as placeholders.
  WCHAR text[64];
  const ValueNameRecord* a3 = CfgFindValueNameByName("IDS_PAPERSIZE_A3");
  ASSERT_NE(a3, nullptr);
  EXPECT_GT(LoadStringW(lib, a3->valueId, text, 64), 0);
  EXPECT_EQ(std::u16string(text), u"IDS_PAPERSIZE_A3");
  EXPECT_GT(LoadStringW(lib, 10043, text, 64), 0);
  EXPECT_EQ(std::u16string(text), u"[string 10043]");
  const WORD restriction = CfgFindControlById(nullptr, nullptr, 2007)->restrictionMessageId;
  EXPECT_GT(LoadStringW(lib, restriction, text, 64), 0);
  EXPECT_EQ(LoadStringW(lib, 64999, text, 64), 0);
  // The hand cursors and the icon, as groups naming their images.
  for (WORD cursor : {8000, 8001}) {
    HRSRC group = FindResourceW(lib, MAKEINTRESOURCEW(cursor), RT_GROUP_CURSOR);
    ASSERT_NE(group, nullptr);
    const auto* g = static_cast<const WORD*>(LockResource(LoadResource(lib, group)));
    EXPECT_EQ(g[1], 2);  // cursor group
    EXPECT_EQ(g[2], 1);
    EXPECT_NE(FindResourceW(lib, MAKEINTRESOURCEW(g[9]), RT_CURSOR), nullptr);
  }
  HRSRC icon = FindResourceW(lib, MAKEINTRESOURCEW(64082), RT_GROUP_ICON);
  ASSERT_NE(icon, nullptr);
  const auto* g = static_cast<const BYTE*>(LockResource(LoadResource(lib, icon)));
  WORD image = 0;
  std::memcpy(&image, g + 6 + 12, 2);
  EXPECT_NE(FindResourceW(lib, MAKEINTRESOURCEW(image), RT_ICON), nullptr);
  FreeLibrary(lib);

  EXPECT_EQ(WritePlaceholderLanguageLibrary(path_, u"xx"), 0);
}

TEST_F(PlaceholderLibrary, PresetListMenuCarriesThePageCommands) {
  ASSERT_EQ(WritePlaceholderLanguageLibrary(path_, u"us"), 1);
  HMODULE lib = LoadLibraryExW(path_, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(lib, nullptr);
  HMENU menu = LoadMenuW(lib, MAKEINTRESOURCEW(20001));
  ASSERT_NE(menu, nullptr);
  HMENU sub = GetSubMenu(menu, 0);
  ASSERT_NE(sub, nullptr);
  ASSERT_EQ(GetMenuItemCount(sub), 2);
  // Item 0 stands for the maintenance button (2002), item 1 for the change button (2003): the page
  // turns 20003 into 2002 and 20002 into 2003.
  EXPECT_EQ(GetMenuItemID(sub, 0), 20003u);
  EXPECT_EQ(GetMenuItemID(sub, 1), 20002u);
  DestroyMenu(menu);
  FreeLibrary(lib);
}

TEST_F(PlaceholderLibrary, EveryAreaStringLoadsAndNoIdBelongsToTwoAreas) {
  ASSERT_EQ(WritePlaceholderLanguageLibrary(path_, u"us"), 1);
  HMODULE lib = LoadLibraryExW(path_, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(lib, nullptr);
  std::set<WORD> seen;
  for (const std::span<const uires::StringRange>* area : uires::kStringAreas) {
    EXPECT_FALSE(area->empty());
    for (const auto& [first, last] : *area) {
      ASSERT_LE(first, last);
      for (DWORD id = first; id <= last; ++id) {
        EXPECT_TRUE(seen.insert(WORD(id)).second) << id;
        WCHAR text[64];
        EXPECT_GT(LoadStringW(lib, id, text, 64), 0) << id;
      }
    }
  }
  // The ids the driver's sheets and messages load are among them.
  for (WORD id : {372, 5001, 10023, 10052, 12045, 13187, 13725, 6001}) EXPECT_EQ(seen.count(id), 1u) << id;
  FreeLibrary(lib);
}

TEST_F(PlaceholderLibrary, DamagedImagesHaveNoResources) {
  ASSERT_EQ(UiresWriteResourceImage(path_, {{RT_RCDATA_ID, 7, 0, {1, 2, 3, 4}}}), 1);
  const std::string good = machine_.ReadFile("C/Windows/TV52D4US.DLL");
  std::string entryOutside = good;
  entryOutside[16 + 8] = char(0x40);  // offset past the end of the file
  std::string misaligned = good;
  misaligned[16 + 8] = char(good[16 + 8] + 2);
  std::string tooMany = good;
  tooMany[8] = char(0x7F);
  const std::string cases[] = {good.substr(0, 10), good.substr(0, 20), entryOutside, misaligned, tooMany,
                               good.substr(0, good.size() - 1)};
  int n = 0;
  for (const std::string& bytes : cases) {
    const std::string name = "C/Windows/BAD" + std::to_string(n++) + ".DLL";
    machine_.WriteFile(name, bytes);
    const std::u16string win = u"C:\\Windows\\BAD" + std::u16string(1, char16_t(u'0' + n - 1)) + u".DLL";
    HMODULE lib = LoadLibraryExW(win.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(lib, nullptr) << n;
    EXPECT_EQ(FindResourceW(lib, MAKEINTRESOURCEW(7), RT_RCDATA), nullptr) << n;
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_DATA_NOT_FOUND)) << n;
    FreeLibrary(lib);
  }
  HMODULE lib = LoadLibraryExW(path_, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  HRSRC found = FindResourceW(lib, MAKEINTRESOURCEW(7), RT_RCDATA);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(SizeofResource(lib, found), 4u);
  // The image is read once per load: a rewrite shows after the library was freed and loaded again.
  ASSERT_EQ(UiresWriteResourceImage(path_, {{RT_RCDATA_ID, 7, 0, {1, 2, 3, 4, 5, 6, 7, 8}}}), 1);
  EXPECT_EQ(SizeofResource(lib, FindResourceW(lib, MAKEINTRESOURCEW(7), RT_RCDATA)), 4u);
  FreeLibrary(lib);
  lib = LoadLibraryExW(path_, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  EXPECT_EQ(SizeofResource(lib, FindResourceW(lib, MAKEINTRESOURCEW(7), RT_RCDATA)), 8u);
  FreeLibrary(lib);
}

}  // namespace
