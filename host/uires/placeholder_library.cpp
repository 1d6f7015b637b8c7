// The placeholder language library: the page templates, the string table, the preset list's menu,
// the cursors, the icon and the pictures of the language ranges, written as one resource image.
#include "uires.h"

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "db/control_rows.h"
#include "db/display_remap.h"
#include "db/pictures.h"
#include "strings/string_areas.h"
#include "template_parts-private.h"
#include "texts.h"

using namespace template_parts;

namespace {

std::vector<BYTE> StringBlock(const std::map<WORD, std::u16string>& texts, WORD block) {
  Writer w;
  for (int slot = 0; slot < 16; ++slot) {
    auto it = texts.find(WORD((block - 1) * 16 + slot));
    const std::u16string_view text = it != texts.end() ? std::u16string_view(it->second) : std::u16string_view();
    w.Word(WORD(text.size()));
    for (char16_t ch : text) w.Word(ch);
  }
  return std::move(w.bytes());
}

// Our restriction text of the restricted-entry combos (its id is in the control rows).
constexpr WORD kOurRestrictionString = 65000;
// Ours: a file dialog's settings save failed; its insert is the settings-file status.
constexpr WORD kOurSaveFailedString = 65001;
// Ours: a typed character would not fit a secret's field; its insert is the field's byte limit.
constexpr WORD kOurFieldFullString = 65002;
// Ours: the name of a user quality set that was never saved; its insert is the set's number.
constexpr WORD kOurUnsavedUserSetString = 65003;

// The pop-up menu of the preset list: one submenu whose item 0 runs the maintenance button (2002)
// and item 1 the change button (2003), through the commands the preset page translates.
constexpr WORD kPresetMenuId = 20001;
constexpr WORD kMenuPresetMaintenance = 20003, kMenuPresetChange = 20002;

std::vector<BYTE> PresetListMenu() {
  constexpr WORD kMfPopup = 0x10, kMfEnd = 0x80;
  Writer w;
  w.Word(0);  // version
  w.Word(0);  // header size
  w.Word(kMfPopup | kMfEnd);
  w.Text(u"[menu 20001]");  // ours: placeholder texts
  w.Word(0);
  w.Word(kMenuPresetMaintenance);
  w.Text(u"[maintain presets]");
  w.Word(kMfEnd);
  w.Word(kMenuPresetChange);
  w.Text(u"[change preset]");
  return std::move(w.bytes());
}

// A 32 x 32 monochrome picture: BITMAPINFOHEADER, two palette entries, the XOR and AND masks.
std::vector<BYTE> MonochromeImage(bool cursor) {
  Writer w;
  if (cursor) {
    w.Word(0);  // hot spot x
    w.Word(0);  // hot spot y
  }
  w.Dword(40);
  w.Dword(32);
  w.Dword(64);  // XOR and AND masks stacked
  w.Word(1);
  w.Word(1);
  for (int i = 0; i < 6; ++i) w.Dword(0);
  w.Dword(0x000000);
  w.Dword(0xFFFFFF);
  for (int row = 0; row < 32; ++row) w.Dword(row % 2 == 0 ? 0xFFFFFFFF : 0);  // XOR: stripes
  for (int row = 0; row < 32; ++row) w.Dword(0);                              // AND: opaque
  return std::move(w.bytes());
}

// The group record naming image `id` (NEWHEADER with one directory entry).
std::vector<BYTE> GroupRecord(bool cursor, WORD id, DWORD imageSize) {
  Writer w;
  w.Word(0);
  w.Word(cursor ? 2 : 1);
  w.Word(1);
  if (cursor) {
    w.Word(32);  // width
    w.Word(64);  // height of both masks
  } else {
    const BYTE dims[4] = {32, 32, 2, 0};  // width, height, colours, reserved
    w.Raw(dims, sizeof dims);
  }
  w.Word(1);  // planes
  w.Word(1);  // bits per pixel
  w.Dword(imageSize);
  w.Word(id);
  return std::move(w.bytes());
}

}  // namespace

std::vector<UiresResource> UiresPlaceholderStrings(UiresTexts which) {
  const bool english = which == UiresTexts::kEnglish;
  std::map<WORD, std::u16string> texts;
  const DriverDatabase* db = CfgGetContextTemplate();
  for (const CountedTable<const ValueNameRecord>* t : {db->valueNames1, db->valueNames2}) {
    for (ULONG_PTR i = 0; i < t->count; ++i) {
      const ValueNameRecord& v = t->rows[i];
      if (std::strncmp(v.name, "IDS_", 4) != 0 || v.valueId == 0 || v.valueId > 0xFFFF) continue;
      texts.emplace(WORD(v.valueId), english ? uires::ValueText(v.name) : Widen(v.name));  // the first row of an id names it
    }
  }
  auto placeholder = [&](WORD id) { texts.emplace(id, u"[string " + Widen(std::to_string(id).c_str()) + u"]"); };
  for (DWORD i = 0; i < CfgGetMessageCount(nullptr); ++i) placeholder(CfgGetMessageEntry(nullptr, i)->textId);
  for (const std::span<const uires::StringRange>* area : uires::kStringAreas) {
    for (const auto& [first, last] : *area) {
      for (DWORD id = first; id <= last; ++id) placeholder(WORD(id));
    }
  }
  for (WORD id : uires::SummaryLabelIds()) placeholder(id);
  for (const std::span<const uires::StringText>* area : uires::kStringTextAreas) {
    if (!english && area == &uires::kEnglishTexts) continue;
    for (const uires::StringText& row : *area) texts.insert_or_assign(row.id, std::u16string(row.text));
  }
  if (!english) {
    texts.emplace(kOurRestrictionString, u"[restricted entry]");
    texts.emplace(kOurSaveFailedString, u"[string 65001] %u");
    texts.emplace(kOurFieldFullString, u"[string 65002] %u");
    texts.emplace(kOurUnsavedUserSetString, u"[string 65003] %u");
    return UiresStringTable(texts);
  }
  // A display string of a remapped list value reads as the value's own text.
  for (const DisplayRemapRow* r = CfgGetDisplayRemapRows(); r->code != 0; ++r) {
    if (texts.count(r->stringId) != 0) continue;
    for (const CountedTable<const ValueNameRecord>* t : {db->valueNames1, db->valueNames2}) {
      for (ULONG_PTR i = 0; i < t->count && texts.count(r->stringId) == 0; ++i) {
        if (t->rows[i].valueId == r->code) texts.emplace(r->stringId, uires::ValueText(t->rows[i].name));
      }
    }
  }
  // A summary line without a hand-written label is named by the setting it shows.
  for (const ControlSummaryBlock* block : {&kSummary_status, &kSummary_maint, &kSummary_limit, &kSummary_version}) {
    for (WORD i = 0; i < block->count; ++i) {
      const SummaryEntry& e = block->entries[i];
      auto it = texts.find(e.labelId);
      if (it == texts.end() || it->second.substr(0, 8) != u"[string ") continue;
      const NameEntry* name = CfgFindNameEntryByNumber(e.valueElement != 0 ? e.valueElement : e.switchElement);
      if (name != nullptr && name->name != nullptr) it->second = uires::TextOfName(name->name) + u": ";
    }
  }
  return UiresStringTable(texts);
}

std::vector<UiresResource> UiresStringTable(const std::map<WORD, std::u16string>& texts) {
  std::set<WORD> blocks;
  for (const auto& [id, text] : texts) blocks.insert(WORD((id >> 4) + 1));
  std::vector<UiresResource> out;
  for (WORD block : blocks) out.push_back({RT_STRING_ID, block, 0, StringBlock(texts, block)});
  return out;
}

int WritePlaceholderLanguageLibrary(const WCHAR* path, const WCHAR* languageCode, UiresTexts texts) {
  bool known = false;
  for (const LanguageEntry* l = CfgGetLanguageTable(); languageCode != nullptr && l->number != 0xFFFF; ++l) {
    known = known || std::u16string_view(l->code) == std::u16string_view(languageCode);
  }
  if (!known) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::vector<UiresResource> resources;
  const CountedTable<const PageRecord>* pages = CfgGetContextTemplate()->pages;
  for (ULONG_PTR i = 0; i < pages->count; ++i) {
    std::vector<BYTE> bytes = BuildPageTemplate(pages->rows[i], texts);
    if (bytes.empty()) {
      SetLastError(ERROR_INVALID_DATA);
      return 0;
    }
    resources.push_back({RT_DIALOG_ID, pages->rows[i].pageId, 0, std::move(bytes)});
  }
  for (UiresResource& r : UiresPlaceholderStrings(texts)) resources.push_back(std::move(r));
  resources.push_back({RT_MENU_ID, kPresetMenuId, 0, PresetListMenu()});
  // Cursor images 1 and 2 under the groups 8000 and 8001; icon image 3 under the group 64082.
  const std::vector<BYTE> cursor = MonochromeImage(true);
  const std::vector<BYTE> icon = MonochromeImage(false);
  resources.push_back({RT_CURSOR_ID, 1, 0, cursor});
  resources.push_back({RT_CURSOR_ID, 2, 0, cursor});
  resources.push_back({RT_GROUP_CURSOR_ID, 8000, 0, GroupRecord(true, 1, DWORD(cursor.size()))});
  resources.push_back({RT_GROUP_CURSOR_ID, 8001, 0, GroupRecord(true, 2, DWORD(cursor.size()))});
  resources.push_back({RT_ICON_ID, 3, 0, icon});
  resources.push_back({RT_GROUP_ICON_ID, 64082, 0, GroupRecord(false, 3, DWORD(icon.size()))});
  for (UiresResource& r : UiresPlaceholderPictures(kBitmapLanguageLibrary)) resources.push_back(std::move(r));
  return UiresWriteResourceImage(path, resources);
}
