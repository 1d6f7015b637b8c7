// A walk over every text a user can meet: the captions and item texts of every page and dialog
// template, and every string the pages, message boxes, summaries and file dialogs load from the
// language library. None may read as a symbol or a placeholder, and what names a control is never
// empty.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "db/control_rows.h"
#include "db/display_remap.h"
#include "strings/string_areas.h"
#include "temp_machine.h"
#include "texts.h"
#include "uires.h"

namespace {

std::string Narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out.push_back(c < 0x80 ? char(c) : '?');
  return out;
}

// Why a text is not one a user can read, or empty when it is.
std::string Fault(const std::u16string& text) {
  const std::string s = Narrow(text);
  if (s.find("[string") != std::string::npos || s.find("[restricted") != std::string::npos) return "a placeholder";
  for (const char* prefix : {"IDS_", "IDC_", "IDD_", "IDB_", "WXD_", "xdm", "wdm"}) {
    if (s.find(prefix) != std::string::npos) return "a symbol";
  }
  // Upper case joined by '_' (MEDIA_TYPE) is a symbol; a lone '_' in a sentence is not met.
  for (size_t i = 1; i + 1 < s.size(); ++i) {
    if (s[i] == '_' && std::isupper(static_cast<unsigned char>(s[i - 1])) &&
        std::isupper(static_cast<unsigned char>(s[i + 1])))
      return "a symbol";
  }
  return "";
}

// Controls whose template text names them: labels, group boxes, check boxes, radio buttons and
// the closing buttons. Statics bound to a setting and status texts show values and start empty.
bool NamesItself(const PageRecord& page, const ControlRecord& c) {
  if (uires::IsWordlessMark(page.pageId, c.controlId)) return false;  // a colon of the old layout
  const NameEntry* name = CfgFindNameEntryByNumber(c.nameNumber);
  const std::string n = name != nullptr && name->name != nullptr ? name->name : "";
  if (c.kind == 4 || c.kind == 22 || c.kind == 41) return true;
  if (c.kind != 1 || c.setting != nullptr || uires::IsSeparatorLine(c)) return false;  // a line names nothing
  if (uires::TrayLabelRepeated(page, WORD(&c - page.controls)) >= 0) return false;  // a tray's line says it
  return n.find("_STATIC_") != std::string::npos || (c.controlId <= 9 && n.rfind("WXD_IDC_", 0) != 0);
}

// Every template: its caption and each item's text.
TEST(TextWalk, EveryTemplateReadsAsEnglish) {
  const CountedTable<const PageRecord>* pages = CfgGetContextTemplate()->pages;
  int checked = 0;
  for (ULONG_PTR p = 0; p < pages->count; ++p) {
    const PageRecord& page = pages->rows[p];
    const std::u16string caption = uires::PageCaption(page);
    EXPECT_FALSE(caption.empty()) << page.pageId;
    EXPECT_EQ(Fault(caption), "") << page.pageId << " caption " << Narrow(caption);
    for (WORD i = 0; i < page.controlCount; ++i) {
      const ControlRecord& c = page.controls[i];
      const std::u16string text = uires::ControlText(page, i);
      ++checked;
      EXPECT_EQ(Fault(text), "") << page.pageId << "/" << c.controlId << ": " << Narrow(text);
      if (NamesItself(page, c)) {
        EXPECT_FALSE(text.empty()) << page.pageId << "/" << c.controlId;
      }
      // What shows a value starts empty: edits, lists, spinners, pictures.
      if (c.kind >= 42 && c.kind != 120 && c.kind != 104 && c.kind != 105) {
        EXPECT_TRUE(text.empty()) << page.pageId << "/" << c.controlId << ": " << Narrow(text);
      }
    }
  }
  EXPECT_GT(checked, 1000);
}

// The place and text of each item of a template (DLGTEMPLATE with DS_SETFONT), by id.
struct Item {
  int x, y, cx, cy;
  WORD atom;  // 0 for a class given by name
  DWORD style;
  std::u16string text;
};
std::map<WORD, Item> ReadItems(const std::vector<BYTE>& b) {
  size_t at = 0;
  const auto word = [&]() { WORD v = 0; if (at + 2 <= b.size()) std::memcpy(&v, b.data() + at, 2); at += 2; return v; };
  const auto dword = [&]() { DWORD v = 0; if (at + 4 <= b.size()) std::memcpy(&v, b.data() + at, 4); at += 4; return v; };
  const auto text = [&]() { std::u16string s; for (WORD c; at + 2 <= b.size() && (c = word()) != 0;) s.push_back(char16_t(c)); return s; };
  std::map<WORD, Item> items;
  const DWORD style = dword();
  dword();
  const WORD count = word();
  for (int k = 0; k < 4; ++k) word();
  if (word() == 0xFFFF) word(); else { at -= 2; text(); }  // menu
  if (word() == 0xFFFF) word(); else { at -= 2; text(); }  // class
  text();  // caption
  if (style & 0x40) { word(); text(); }
  for (WORD i = 0; i < count && at < b.size(); ++i) {
    at = (at + 3) & ~size_t(3);
    Item it{};
    it.style = dword();
    dword();
    it.x = SHORT(word()), it.y = SHORT(word()), it.cx = SHORT(word()), it.cy = SHORT(word());
    const WORD id = word();
    if (word() == 0xFFFF) it.atom = word(); else { at -= 2; text(); }
    if (word() == 0xFFFF) word(); else { at -= 2; it.text = text(); }
    word();
    // A drop-down list's template height holds its dropped list too: on the dialog it is its field.
    if (it.atom == 0x85) it.cy = 12;
    items[id] = it;
  }
  return items;
}

// Fields a person fills in or reads a value from: edits, lists, combo boxes and sliders.
bool IsField(const ControlRecord& c) {
  switch (c.kind) {
    case 42: case 43: case 47: case 48: case 49: case 50: case 61: case 62: case 63: case 82: case 84:
    case kControlKindListView:
      return true;
    default:
      return false;
  }
}

// Fields that stand without a label of their own, and why (control 0: every field of the page).
// Pages marked "left" still lack a label a person would want: each is work still to do, kept here
// so that the check holds for every other page and for any field added later.
struct Unlabelled {
  WORD page, control;
  const char* reason;
};
constexpr Unlabelled kUnlabelled[] = {
    {1001, 2001, "the preset tiles: each tile names its preset"},
    {1007, 2139, "the preset tiles: each tile names its preset"},
    {1007, 2148, "the settings summary: each of its lines names its setting"},
    {1007, 2146, "left: the preset comment edit has no label of its own"},
    {4027, 3086, "the version summary: each of its lines names what it shows"},
    {1002, 20619, "left: the scale kind list follows the Scale check box on its row, beyond the label's reach"},
    {1003, 0, "left: the N-up, binding and stamp lists are laid out with the page's pictures"},
    {1004, 0, "left: the staple, punch and fold lists are laid out with the page's pictures"},
    {1006, 0, "left: the quality lists beside their pictures"},
    {1009, 2384, "left: the font substitution list"},
    {1010, 20846, "left: the tray list of the device's options"},
    {1021, 0, "left: the user quality dialog"},
    {1023, 21191, "left: the picture stamp dialog"},
    {1024, 0, "left: the margin dialog's creep and edge fields"},
    {1029, 0, "left: the user settings dialog"},
    {1034, 21317, "left: the remote dialog"},
    {1037, 21343, "left: the overlay dialog"},
    {1038, 0, "left: the colour balance sliders"},
    {1041, 0, "left: the custom size input's second and third edits, which its rules show one at a time"},
    {1065, 21479, "left: the hidden functions list"},
    {4010, 21105, "left: the colour profile list"},
    {4029, 3110, "left: the disk limit edit"},
    {4031, 0, "left: the limitation dialog"},
    // The file dialogs keep the common file dialog's items and ids.
    {4001, 0, "left: a file dialog"}, {4002, 0, "left: a file dialog"}, {4003, 0, "left: a file dialog"},
    {4007, 0, "left: a file dialog"}, {4008, 0, "left: a file dialog"}, {4009, 0, "left: a file dialog"},
    {4015, 0, "left: a file dialog"},
};

// Every field of every page and dialog has a label a person reads with it: a text on its row
// before it, a text on the line right above it, or the title of the group box that holds it and
// no other field.
TEST(TextWalk, EveryFieldHasALabel) {
  constexpr WORD kStaticAtom = 0x82, kButtonAtom = 0x80;
  constexpr DWORD kTypeMask = 0x1F, kGroupBox = 0x7, kEtchedLine = 0x10;
  constexpr int kLabelReach = 8;  // dialog units between a label and its field, or a number and its slider
  const CountedTable<const PageRecord>* pages = CfgGetContextTemplate()->pages;
  std::set<std::pair<WORD, WORD>> excused;
  for (const Unlabelled& u : kUnlabelled) excused.insert({u.page, u.control});
  const auto isExcused = [&excused](WORD page, WORD control) {
    return excused.count({page, control}) != 0 || excused.count({page, 0}) != 0;
  };
  std::vector<std::string> unlabelled;
  for (ULONG_PTR p = 0; p < pages->count; ++p) {
    const PageRecord& page = pages->rows[p];
    const std::map<WORD, Item> items = ReadItems(BuildPageTemplate(page, UiresTexts::kEnglish));
    const auto inside = [](const Item& box, const Item& c) {
      return c.x >= box.x && c.y >= box.y && c.x + c.cx <= box.x + box.cx && c.y + c.cy <= box.y + box.cy;
    };
    for (WORD i = 0; i < page.controlCount; ++i) {
      const ControlRecord& c = page.controls[i];
      const auto found = items.find(c.controlId);
      if (!IsField(c) || found == items.end() || isExcused(page.pageId, c.controlId)) continue;
      const Item& field = found->second;
      bool named = false;
      for (const auto& entry : items) {
        const auto id = entry.first;
        const Item& it = entry.second;
        if (it.text.empty()) continue;
        const ControlRecord* record = nullptr;
        for (WORD j = 0; j < page.controlCount; ++j)
          if (page.controls[j].controlId == id) record = &page.controls[j];
        if (it.atom == kStaticAtom && (it.style & kTypeMask) != kEtchedLine &&
            (record == nullptr || !uires::IsHintText(*record))) {  // a hint speaks of the field above it
          // Right before the field on its row (or before the number whose slider it is), or on its
          // own line right above it.
          const auto before = [&it](const Item& f) {
            return it.x + it.cx <= f.x && f.x - (it.x + it.cx) <= kLabelReach && it.y < f.y + f.cy && f.y < it.y + it.cy;
          };
          bool sameRow = before(field);
          for (WORD j = 0; !sameRow && j < page.controlCount; ++j) {
            const auto number = items.find(page.controls[j].controlId);
            sameRow = number != items.end() && IsField(page.controls[j]) && before(number->second) &&
                      number->second.x + number->second.cx <= field.x &&
                      field.x - (number->second.x + number->second.cx) <= kLabelReach && field.y == number->second.y;
          }
          const bool above = it.y + it.cy <= field.y && field.y - (it.y + it.cy) <= 1 && it.x < field.x + field.cx &&
                             field.x < it.x + it.cx;
          // A label above names this field only when no field stands beside it on its own row.
          bool besideAnother = false;
          for (WORD j = 0; above && j < page.controlCount; ++j) {
            const auto other = items.find(page.controls[j].controlId);
            if (other == items.end() || !IsField(page.controls[j]) || other->second.x < it.x + it.cx) continue;
            besideAnother = besideAnother || (it.y < other->second.y + other->second.cy && other->second.y < it.y + it.cy);
          }
          named = named || sameRow || (above && !besideAnother);
        } else if (it.atom == kButtonAtom && (it.style & 0xF) == kGroupBox && inside(it, field)) {
          int fields = 0;
          for (WORD j = 0; j < page.controlCount; ++j) {
            const auto other = items.find(page.controls[j].controlId);
            const bool slider = page.controls[j].kind == 82 || page.controls[j].kind == 84;
            if (other != items.end() && IsField(page.controls[j]) && !slider && inside(it, other->second)) ++fields;
          }
          named = named || fields <= 1;
        }
      }
      if (!named) unlabelled.push_back(std::to_string(page.pageId) + "/" + std::to_string(c.controlId));
    }
  }
  std::string list;
  for (const std::string& u : unlabelled) list += " " + u;
  EXPECT_TRUE(unlabelled.empty()) << unlabelled.size() << " fields without a label:" << list;
}

// The radio buttons of one list read as their own values, each different from the others.
TEST(TextWalk, RadioButtonsShowTheirOwnValues) {
  const CountedTable<const PageRecord>* pages = CfgGetContextTemplate()->pages;
  for (ULONG_PTR p = 0; p < pages->count; ++p) {
    const PageRecord& page = pages->rows[p];
    std::set<std::u16string> seen;
    WORD list = 0;
    for (WORD i = 0; i < page.controlCount; ++i) {
      const ControlRecord& c = page.controls[i];
      if (c.kind != 41) continue;
      if (c.nameNumber != list) seen.clear();
      list = c.nameNumber;
      EXPECT_TRUE(seen.insert(uires::ControlText(page, i)).second) << page.pageId << "/" << c.controlId;
    }
  }
  const PageRecord* preset = nullptr;
  for (ULONG_PTR p = 0; p < pages->count; ++p) {
    if (pages->rows[p].pageId == 1001) preset = &pages->rows[p];
  }
  ASSERT_NE(preset, nullptr);
  for (WORD i = 0; i < preset->controlCount; ++i) {
    if (preset->controls[i].controlId == 2026) {
      EXPECT_EQ(uires::ControlText(*preset, i), u"Portrait");
    }
    if (preset->controls[i].controlId == 2027) {
      EXPECT_EQ(uires::ControlText(*preset, i), u"Landscape");
    }
  }
}

// Names the plain rule reads badly, and the rule's reading of a set-up button beside its choice.
TEST(TextWalk, PolishedTexts) {
  struct Case {
    WORD page, id;
    std::u16string_view text;
  } kCases[] = {
      {1003, 2928, u"Copy protection"},  // not "Copy protection protect"
      {1003, 2929, u"Settings..."},      // the button of the copy-protection choice
      {1042, 20733, u"Settings..."},     // beside the twin choice CHOICE_COVER2
      {1042, 20735, u"Settings..."},
      {1001, 2034, u"Defaults"},
      {1030, 21275, u"Cover tray:"},      // not "Trayc:": the label of the cover's tray list
      {1031, 21296, u"Slip sheet tray:"}, // not "Traym:"
      {1042, 20726, u"Preset name:"},     // the label of the preset list, which stood alone
      {1002, 20602, u"Job type:"},        // the same list reads "Job type:" on 1001, not "Print type:"
      {1008, 20884, u"Use the server's logging settings"},  // not "Server": an on/off switch
      {1008, 20885, u"Use a user code"},  // not "User code", beside the user code's own field
      {1003, 20660, u"Page order:"},       // not "N-up term:": it names the chosen layout
      {1003, 20661, u"Binding:"},
      {1004, 20701, u"Staples:"},
      {1004, 20702, u"Punch holes:"},
      {1004, 20703, u"Z fold:"},
      {1006, 20783, u"Media group:"},      // not "Media type type:"
      {1010, 20829, u"Optional memory slot:"},  // not "Optional memory sub:"
      {1011, 20857, u"Optional memory slot:"},
      {1004, 20720, u""},                  // a separating line, not "Separate line:"
      {1042, 20742, u"Chapters:"},          // the heading of the chapter list, not "Status:"
      {1042, 20743, u"No."},                // its column titles, not "Number:"
      {1042, 20746, u""},                   // not "Colon:"
      {1044, 21440, u"Step 1, pages:"},     // not "Order 1:"; beside the edit of the chapter pages
      {1030, 21278, u"Printing on the cover"},  // not "Job type": the group of its radio buttons
      {1022, 21158, u"First page only"},     // a switch, not an empty list
      {1019, 21015, u"Up to 8 characters."},   // a hint under the user ID, not "User ID help:"
      {1019, 21027, u"Up to 16 characters."},
      {1010, 20847, u""},                  // a line, not "Border:"
  };
  const CountedTable<const PageRecord>* pages = CfgGetContextTemplate()->pages;
  for (const Case& k : kCases) {
    int seen = 0;
    for (ULONG_PTR p = 0; p < pages->count; ++p) {
      const PageRecord& page = pages->rows[p];
      for (WORD i = 0; page.pageId == k.page && i < page.controlCount; ++i) {
        if (page.controls[i].controlId != k.id) continue;
        ++seen;
        EXPECT_EQ(uires::ControlText(page, i), k.text) << k.page << "/" << k.id;
      }
    }
    EXPECT_EQ(seen, 1) << k.page << "/" << k.id;
  }
  EXPECT_EQ(uires::ValueText("IDS_NUP_2IN1"), u"2 in 1");
  // Values named by abbreviations read as words: positions, directions, colours, papers.
  EXPECT_EQ(uires::ValueText("IDS_HF_POS_TC"), u"Top centre");
  EXPECT_EQ(uires::ValueText("IDS_HF_POS_LI"), u"Left edge, inside");
  EXPECT_EQ(uires::ValueText("IDS_MARGIN_SHIFT_RB"), u"Right and down");
  EXPECT_EQ(uires::ValueText("IDS_ILLEGALCOPY_PROTECT_COLOR_BLACK"), u"Black");
  EXPECT_EQ(uires::ValueText("IDS_STAMP_POS_CENTER_TILE"), u"Centre, tiled");
  EXPECT_EQ(uires::ValueText("IDS_HF_PAGE_FORM_NUMONLY"), u"1, 2, 3");
  EXPECT_EQ(uires::ValueText("IDS_PAPERSIZE_DLT"), u"Ledger");
  // A twin dialog has its first's caption, not "Rotation 3".
  EXPECT_EQ(uires::TextOfName("WXD_IDD_DIALOG_ROTATION3"), u"Rotation");
  EXPECT_EQ(uires::TextOfName("WXD_IDD_MASTERPRINT2"), u"Masterprint");
  // The names of the choices the picture lists show: words, not "1SL" or "N-up 4HTBLR".
  EXPECT_EQ(uires::ValueText("IDS_STAPLE_1SL"), u"One slanted, top left");
  EXPECT_EQ(uires::ValueText("IDS_EDIT_NUP_4HTBLR"), u"Across, left to right");
  EXPECT_EQ(uires::ValueText("IDS_PUNCH_T"), u"At the top");
  EXPECT_EQ(uires::ValueText("IDS_EDIT_DUPLEX_LEFT"), u"Bound on the left");
  // The option list of 1011: not "Fin pembra".
  EXPECT_EQ(uires::ValueText("IDS_OPTION_FIN_PEMBRA"), u"Pembra finisher");
}

class TextWalkLibrary : public ::testing::Test {
 protected:
  winplat_testing::TempMachine machine_;
  const WCHAR* path_ = u"C:\\Windows\\TV52D4US.DLL";
  void SetUp() override { machine_.WriteFile("C/Windows/.keep", ""); }
};

// Every string id the driver loads by number reads as English in the written library.
TEST_F(TextWalkLibrary, EveryStringTheDriverLoadsReadsAsEnglish) {
  ASSERT_EQ(WritePlaceholderLanguageLibrary(path_, u"us", UiresTexts::kEnglish), 1);
  HMODULE lib = LoadLibraryExW(path_, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(lib, nullptr);
  std::set<WORD> ids;
  for (const std::span<const uires::StringRange>* area : uires::kStringAreas) {
    for (const auto& [first, last] : *area) {
      for (DWORD id = first; id <= last; ++id) ids.insert(WORD(id));
    }
  }
  for (DWORD i = 0; i < CfgGetMessageCount(nullptr); ++i) ids.insert(CfgGetMessageEntry(nullptr, i)->textId);
  for (WORD id : uires::SummaryLabelIds()) {
    if (id != 0) ids.insert(id);
  }
  for (const DisplayRemapRow* r = CfgGetDisplayRemapRows(); r->code != 0; ++r) ids.insert(r->stringId);
  const CountedTable<const PageRecord>* pages = CfgGetContextTemplate()->pages;
  for (ULONG_PTR p = 0; p < pages->count; ++p) {
    for (WORD i = 0; i < pages->rows[p].controlCount; ++i) {
      const ControlRecord& c = pages->rows[p].controls[i];
      for (WORD id : {c.restrictionMessageId, c.lockMessageId, c.tipTextId}) {
        if (id != 0) ids.insert(id);
      }
    }
  }
  // The value texts of every list entry that is a string resource.
  const DriverDatabase* db = CfgGetContextTemplate();
  for (const CountedTable<const ValueNameRecord>* t : {db->valueNames1, db->valueNames2}) {
    for (ULONG_PTR i = 0; i < t->count; ++i) {
      if (std::strncmp(t->rows[i].name, "IDS_", 4) == 0 && t->rows[i].valueId != 0 && t->rows[i].valueId <= 0xFFFF)
        ids.insert(WORD(t->rows[i].valueId));
    }
  }
  for (WORD id : ids) {
    WCHAR text[1025] = {};
    LoadStringW(lib, id, text, 1025);
    const std::u16string s(text);
    EXPECT_FALSE(s.empty()) << id;
    EXPECT_EQ(Fault(s), "") << id << ": " << Narrow(s);
  }
  EXPECT_GT(ids.size(), 900u);
  FreeLibrary(lib);
}

}  // namespace
