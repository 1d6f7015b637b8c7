// Dialog templates and the placeholder language library.
#include "uires.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "db/control_rows.h"
#include "db/display_remap.h"
#include "db/pictures.h"
#include "store/secret_settings.h"
#include "strings/string_areas.h"
#include "texts.h"
#include "winplat/dialog_template_host.h"
#include "winplat/resource_carrier.h"

namespace {

// Window, dialog and control styles (the public values).
constexpr DWORD kWsPopup = 0x80000000, kWsCaption = 0x00C00000;
constexpr DWORD kWsSysMenu = 0x00080000, kWsGroup = 0x00020000, kWsTabStop = 0x00010000, kWsVScroll = 0x00200000;
constexpr DWORD kWsVisible = 0x10000000, kWsBorder = 0x00800000;
constexpr DWORD kDsModalFrame = 0x80, kDsSetFont = 0x40;
constexpr DWORD kBsPushButton = 0x0, kBsDefPushButton = 0x1, kBsAutoCheckBox = 0x3, kBsGroupBox = 0x7;
constexpr DWORD kBsAutoRadioButton = 0x9, kBsOwnerDraw = 0xB;
constexpr DWORD kSsNotify = 0x100;
constexpr DWORD kEsMultiline = 0x4, kEsPassword = 0x20, kEsAutoHScroll = 0x80, kEsReadOnly = 0x800;
constexpr DWORD kSbsHorz = 0x0, kSbsVert = 0x1;
constexpr DWORD kLbsNotify = 0x1, kLbsOwnerDrawFixed = 0x10, kLbsHasStrings = 0x40;
constexpr DWORD kLvsReport = 0x1, kLvsShowSelAlways = 0x8, kLvsOwnerDrawFixed = 0x400;
constexpr DWORD kCbsDropDownList = 0x3, kCbsOwnerDrawFixed = 0x10, kCbsHasStrings = 0x200;

// Predefined class atoms of a DLGITEMTEMPLATE.
constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListBox = 0x83, kScrollBar = 0x84, kComboBox = 0x85;

// Our layout rule, in dialog units.
constexpr int kLeft = 7, kTop = 7, kWidth = 246, kRowHeight = 12, kTallHeight = 40, kGap = 2;
// A line of the dialog font with its leading, the frame of an edit around its lines, and the
// space between two buttons of a row.
constexpr int kLineHeight = 10, kEditFrame = 4, kButtonGap = 4;
constexpr WORD kFontPoints = 8;
constexpr std::u16string_view kFontFace = u"Placeholder Sans";  // ours

// Pages the driver creates modeless, without a procedure of its own: the window shows through its
// template's style (the progress window of the device query).
constexpr WORD kModelessPages[] = {4006};

// Owner-drawn lists whose lines the driver reads back as text (the font substitution lists), or
// whose one line the driver writes as text to be drawn by the list's kind (the face of the chosen
// substitution line, 2383 and 2291).
constexpr WORD kListsReadAsText[] = {2384, 2385, 2383, 2291};

// Read-only edits the driver fills with one line per value of a setting, joined by CR LF (the N-up
// kinds of the lock dialog, 3150): {control id, name number of the setting whose values are the lines}.
struct TextOfLines {
  WORD controlId;
  WORD valuesOf;
};
constexpr TextOfLines kTextsOfLines[] = {{3150, 676}};

struct ItemClass {
  WORD atom;  // 0: the class is `name`
  DWORD style;
  int height;  // dialog units
  std::u16string_view name = {};
};

// The number of values the name table lists for the setting of name number `nameNumber`.
int CountValuesOf(WORD nameNumber) {
  const DriverDatabase* db = CfgGetContextTemplate();
  int count = 0;
  for (const CountedTable<const ValueNameRecord>* t : {db->valueNames1, db->valueNames2}) {
    for (ULONG_PTR i = 0; i < t->count; ++i) {
      count += t->rows[i].nameNumber == nameNumber && t->rows[i].valueFlag == 1;
    }
  }
  return count;
}

// The height of a text of several lines, or 0 when the edit holds one line.
int LinesHeight(const ControlRecord& c) {
  for (const TextOfLines& t : kTextsOfLines) {
    if (t.controlId == c.controlId) return std::max(1, CountValuesOf(t.valuesOf)) * kLineHeight + kEditFrame;
  }
  return 0;
}

bool ReadsLinesBack(const ControlRecord& c) {
  if (c.kind == 50) return true;  // the preset icon list: an entry's text is its preset key
  for (WORD id : kListsReadAsText) {
    if (c.controlId == id) return true;
  }
  return false;
}

bool IsClosingButton(const ControlRecord& c) {
  return c.kind == 1 && (c.controlId == 1 || c.controlId == 2 || (c.controlId >= 6 && c.controlId <= 9));
}

// A dialog's button that restores its defaults (its name ends in _BUTTON_DEFAULT).
bool IsDefaultsButton(const ControlRecord& c) {
  if (c.kind != 21) return false;
  const NameEntry* name = CfgFindNameEntryByNumber(c.nameNumber);
  constexpr std::string_view kSuffix = "_BUTTON_DEFAULT";
  const std::string_view text = name != nullptr && name->name != nullptr ? name->name : "";
  return text.size() >= kSuffix.size() && text.substr(text.size() - kSuffix.size()) == kSuffix;
}

// An item's place in dialog units.
struct Place {
  int x, y, width, height;
};

// A secret's edit hides what is typed.
bool IsPassword(const ControlRecord& c) { return c.setting != nullptr && StoIsSecretSetting(DWORD(c.setting->id)); }

ItemClass ClassOf(const ControlRecord& c, bool firstOfRadioList) {
  if (IsClosingButton(c)) return {kButton, (c.controlId == 1 ? kBsDefPushButton : kBsPushButton) | kWsTabStop, kRowHeight};
  switch (c.kind) {
    case 2:
      return {kStatic, kSsNotify, kRowHeight};
    case 4:
      return {kButton, kBsGroupBox, kRowHeight};
    case 21: {
      // The standard buttons of the file dialogs keep their plain face.
      const bool standard = c.controlId == 1037 || (c.controlId >= 5001 && c.controlId <= 5003);
      return {kButton, (standard ? kBsPushButton : kBsOwnerDraw) | kWsTabStop, kRowHeight};
    }
    case 22:
      return {kButton, kBsAutoCheckBox | kWsTabStop, kRowHeight};
    case 41:
      return {kButton, kBsAutoRadioButton | (firstOfRadioList ? kWsGroup | kWsTabStop : 0), kRowHeight};
    case 23:
    case 81:
      return {kScrollBar, kSbsVert, kRowHeight};
    case 82:
    case 84:
      return {kScrollBar, kSbsHorz | kWsTabStop, kRowHeight};
    case 42:
      return {kListBox, kLbsNotify | kWsVScroll | kWsTabStop, kTallHeight};
    case 47:
    case 49:
    case 50:
      return {kListBox,
              kLbsNotify | kLbsOwnerDrawFixed | (ReadsLinesBack(c) ? kLbsHasStrings : 0) | kWsVScroll | kWsTabStop,
              kTallHeight};
    case kControlKindListView:
      return {0, kLvsReport | kLvsShowSelAlways | kLvsOwnerDrawFixed | kWsTabStop, kTallHeight, u"SysListView32"};
    case 43:
      return {kComboBox, kCbsDropDownList | kWsVScroll | kWsTabStop, kRowHeight};
    case 48:
      return {kComboBox, kCbsDropDownList | kCbsOwnerDrawFixed | kCbsHasStrings | kWsVScroll | kWsTabStop, kRowHeight};
    case 61:
    case 62:
    case 63: {
      const bool summary = c.extraBlock != nullptr && *static_cast<const WORD*>(c.extraBlock) == kBlockListOrSummary;
      if (summary) return {kEdit, kEsMultiline | kEsReadOnly | kWsVScroll | kWsTabStop, kTallHeight};
      if (const int lines = LinesHeight(c)) return {kEdit, kEsMultiline | kEsReadOnly | kWsTabStop, lines};
      return {kEdit, kEsAutoHScroll | (IsPassword(c) ? kEsPassword : 0) | kWsTabStop, kRowHeight};
    }
    default:
      return {kStatic, 0, kRowHeight};
  }
}

class Writer {
 public:
  void Word(WORD v) { Raw(&v, sizeof v); }
  void Dword(DWORD v) { Raw(&v, sizeof v); }
  void Text(std::u16string_view s) {
    for (char16_t ch : s) Word(ch);
    Word(0);
  }
  void Align(size_t to) {
    while (bytes_.size() % to != 0) bytes_.push_back(0);
  }
  void Raw(const void* p, size_t n) {
    const auto* b = static_cast<const BYTE*>(p);
    bytes_.insert(bytes_.end(), b, b + n);
  }
  std::vector<BYTE>& bytes() { return bytes_; }

 private:
  std::vector<BYTE> bytes_;
};

std::u16string Widen(const char* s) {
  std::u16string out;
  for (; s != nullptr && *s != 0; ++s) out.push_back(static_cast<unsigned char>(*s));
  return out;
}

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


// --- The layout of the English library -----------------------------------------------------
// The rule, in dialog units. Items keep table order (the tab order); only their places follow it.
// A label (a static that names, "..._STATIC_X") sits at the left of the control after it, on one
// row; a spinner hangs on the right end of the edit before it, at the edit's height. A group box
// ("..._GROUP_X") frames the items after it whose names carry X, and the radio buttons of the
// list that follows it, one under the other, its title on its frame. Every other item is a row of
// its own, as wide as its text needs (check boxes, radio buttons, buttons) or as its column
// (lists, edits). Rows fill a column of 196 units top down and then a second one beside it (three
// of 128 where two do not hold them), so a page stays within 420 x 280 units; a page whose rows
// still do not fit gets a vertical scroll bar. The closing buttons, with the dialog's defaults button at their left, share one row at the
// bottom right, each as wide as its text.
namespace {

constexpr int kColumnGap = 8, kPageHeight = 274;
constexpr int kGroupInsetX = 6, kGroupTop = 11, kGroupBottom = 4;
constexpr int kSpinWidth = 11, kLabelGap = 4, kMinControl = 60, kCharWidth = 6, kBoxText = 14;

int TextWidth(const std::u16string& text) { return int(text.size()) * kCharWidth + 4; }

bool IsLabel(const ControlRecord& c) {
  if (c.kind != 1 || c.setting != nullptr) return false;
  const NameEntry* name = CfgFindNameEntryByNumber(c.nameNumber);
  return name != nullptr && name->name != nullptr && std::strstr(name->name, "_STATIC_") != nullptr;
}

bool IsInput(const ControlRecord& c) {
  switch (c.kind) {
    case 42: case 43: case 47: case 48: case 49: case 50: case 61: case 62: case 63: case 82: case 84:
    case kControlKindListView:
      return true;
    case 1:
      return c.setting != nullptr;
    default:
      return false;
  }
}

std::string_view NameOf(const ControlRecord& c) {
  const NameEntry* name = CfgFindNameEntryByNumber(c.nameNumber);
  return name != nullptr && name->name != nullptr ? name->name : "";
}

// The word a group box's name ends in: "COPIES" of "..._GROUP_COPIES".
std::string_view GroupKey(const ControlRecord& c) {
  const std::string_view name = NameOf(c);
  const size_t at = name.find("_GROUP_");
  return at == std::string_view::npos ? std::string_view() : name.substr(at + 7);
}

class RowLayout {
 public:
  RowLayout(const PageRecord& page, std::vector<Place>& places, std::vector<bool>& placed)
      : page_(page), places_(places), placed_(placed) {}

  // Lays out the items from `i` as one row at (x, y) in `width`; returns the row's height.
  int Row(WORD i, int x, int y, int width) {
    const ControlRecord& c = page_.controls[i];
    placed_[i] = true;
    const int h = ClassOf(c, false).height;
    const WORD next = Next(i);
    if (IsLabel(c) && next != kNone && IsInput(page_.controls[next])) {
      const int labelWidth = std::clamp(TextWidth(uires::ControlText(page_, i)), 40, width - kMinControl - kLabelGap);
      const int controlHeight = ClassOf(page_.controls[next], false).height;
      places_[i] = {x, y + 2, labelWidth, kRowHeight - 2};
      placed_[next] = true;
      const int controlX = x + labelWidth + kLabelGap, controlWidth = width - labelWidth - kLabelGap;
      places_[next] = {controlX, y, controlWidth, controlHeight};
      AttachSpinner(next, controlX, y, controlWidth, controlHeight);
      return std::max(kRowHeight, controlHeight);
    }
    int w = width;
    switch (c.kind) {
      case 21: case 22: case 41: case 24:
        w = std::min(width, TextWidth(uires::ControlText(page_, i)) + (c.kind == 21 ? 12 : kBoxText));
        w = std::max(w, c.kind == 21 ? 50 : 20);
        break;
      default:
        break;
    }
    int height = h;
    if (c.kind == 2 || c.kind == 3) {
      // A preview shows the page; the other pictures are icons beside their settings.
      const bool preview = NameOf(c).find("PREVIEW") != std::string_view::npos;
      w = std::min(width, preview ? 120 : 24);
      height = preview ? 90 : 20;
    }
    places_[i] = {x, y, w, height};
    if (c.kind == 61 || c.kind == 62 || c.kind == 63) AttachSpinner(i, x, y, w, height);
    return height;
  }

  // A group box and its members; returns its height.
  int Group(WORD g, int x, int y, int width) {
    placed_[g] = true;
    const std::string_view key = GroupKey(page_.controls[g]);
    int inner = y + kGroupTop;
    WORD radioList = 0;
    for (WORD j = g + 1; j < page_.controlCount; ++j) {
      if (placed_[j]) continue;
      const ControlRecord& m = page_.controls[j];
      if (m.kind == 4 || IsBottom(j)) break;
      const bool named = !key.empty() && NameOf(m).find(key) != std::string_view::npos;
      const bool radio = m.kind == 41 && (radioList == 0 || radioList == m.nameNumber);
      if (!named && !radio) break;
      if (m.kind == 41) radioList = m.nameNumber;
      inner += Row(j, x + kGroupInsetX, inner, width - 2 * kGroupInsetX) + kGap;
    }
    // A group without members of its own is a heading.
    const int height = inner == y + kGroupTop ? kRowHeight : inner - y + kGroupBottom;
    places_[g] = {x, y, width, height};
    return height;
  }

  std::vector<WORD> bottom;

 private:
  static constexpr WORD kNone = 0xFFFF;
  WORD Next(WORD i) const {
    for (WORD j = i + 1; j < page_.controlCount; ++j) {
      if (!placed_[j] && !IsBottom(j)) return j;
    }
    return kNone;
  }
  bool IsBottom(WORD j) const { return std::find(bottom.begin(), bottom.end(), j) != bottom.end(); }
  void AttachSpinner(WORD edit, int x, int y, int width, int height) {
    const WORD next = Next(edit);
    if (next == kNone || page_.controls[next].kind != 23) return;
    placed_[next] = true;
    places_[edit].width = width - kSpinWidth;
    places_[next] = {x + width - kSpinWidth, y, kSpinWidth, height};
  }

  const PageRecord& page_;
  std::vector<Place>& places_;
  std::vector<bool>& placed_;
};

// Places every item by the rule above; *width and *height get the dialog's size, *scroll whether
// its rows overflow the page.
void LayOutInColumns(const PageRecord& page, std::vector<Place>& places, int* width, int* height, bool* scroll,
                     int kColumnWidth, int kMaxColumns) {
  std::vector<bool> placed(page.controlCount, false);
  RowLayout rows(page, places, placed);
  const bool dialog = std::any_of(page.controls, page.controls + page.controlCount, IsClosingButton);
  for (WORD i = 0; i < page.controlCount; ++i) {
    const ControlRecord& c = page.controls[i];
    if (IsClosingButton(c)) rows.bottom.push_back(i);
    else if (dialog && IsDefaultsButton(c)) rows.bottom.insert(rows.bottom.begin(), i);
  }
  for (WORD i : rows.bottom) placed[i] = true;
  const int bottomHeight = rows.bottom.empty() ? 0 : kRowHeight + 2 * kGap;
  const int limit = kPageHeight - kTop - bottomHeight;
  int column = 0, y = kTop, lowest = kTop;
  *scroll = false;
  for (WORD i = 0; i < page.controlCount; ++i) {
    if (placed[i]) continue;
    // A trial run tells the block's height; the real run places it.
    std::vector<Place> trialPlaces = places;
    std::vector<bool> trialPlaced = placed;
    RowLayout trial(page, trialPlaces, trialPlaced);
    trial.bottom = rows.bottom;
    const int x0 = kLeft + column * (kColumnWidth + kColumnGap);
    const int h = page.controls[i].kind == 4 ? trial.Group(i, x0, y, kColumnWidth) : trial.Row(i, x0, y, kColumnWidth);
    if (y + h > limit && y > kTop) {
      if (column + 1 < kMaxColumns) {
        ++column;
        y = kTop;
      } else {
        *scroll = true;
      }
    }
    const int x = kLeft + column * (kColumnWidth + kColumnGap);
    y += (page.controls[i].kind == 4 ? rows.Group(i, x, y, kColumnWidth) : rows.Row(i, x, y, kColumnWidth)) + kGap + 1;
    lowest = std::max(lowest, y);
  }
  *width = kLeft + (column + 1) * kColumnWidth + column * kColumnGap + kLeft;
  int bottomY = lowest;
  if (!rows.bottom.empty()) {
    int total = 0;
    std::vector<int> widths;
    for (WORD i : rows.bottom) {
      widths.push_back(std::max(50, TextWidth(uires::ControlText(page, i)) + 12));
      total += widths.back() + kButtonGap;
    }
    total -= kButtonGap;
    *width = std::max(*width, kLeft + total + kLeft);
    int x = *width - kLeft - total;
    for (size_t k = 0; k < rows.bottom.size(); ++k) {
      places[rows.bottom[k]] = {x, bottomY + kGap, widths[k], kRowHeight + 2};
      x += widths[k] + kButtonGap;
    }
    bottomY += kGap + kRowHeight + 2 + kGap;
  }
  *height = bottomY - kGap + kTop;
}

// Two columns of 196 units where they hold the page, else three of 128, else two with a scroll bar.
void LayOutByRows(const PageRecord& page, std::vector<Place>& places, int* width, int* height, bool* scroll) {
  LayOutInColumns(page, places, width, height, scroll, 196, 2);
  if (!*scroll) return;
  std::vector<Place> three = places;
  int w = 0, h = 0;
  bool over = false;
  LayOutInColumns(page, three, &w, &h, &over, 128, 3);
  if (over) return;
  places = three;
  *width = w;
  *height = h;
  *scroll = false;
}

}  // namespace

std::vector<BYTE> BuildPageTemplate(const PageRecord& page, UiresTexts texts) {
  const bool english = texts == UiresTexts::kEnglish;
  if (page.controls == nullptr || page.controlCount == 0) return {};
  std::set<WORD> ids;
  for (WORD i = 0; i < page.controlCount; ++i) {
    const WORD id = page.controls[i].controlId;
    if (id == 0 || !ids.insert(id).second) return {};
  }
  // Every other row is stacked in table order; the closing buttons, with the dialog's defaults
  // button at their left, share one row below them, as a dialog drawn by hand has it. The items
  // keep table order (the tab order); only their places follow the rows.
  std::vector<Place> places(page.controlCount);
  std::vector<WORD> bottomRow;
  const bool dialog = std::any_of(page.controls, page.controls + page.controlCount, IsClosingButton);
  int y = kTop;
  for (WORD i = 0; i < page.controlCount; ++i) {
    const ControlRecord& c = page.controls[i];
    if (IsClosingButton(c) || (dialog && IsDefaultsButton(c))) {
      if (IsClosingButton(c)) bottomRow.push_back(i);
      else bottomRow.insert(bottomRow.begin(), i);
      continue;
    }
    const int h = ClassOf(c, false).height;
    places[i] = {kLeft, y, kWidth, h};
    y += h + kGap;
  }
  if (!bottomRow.empty()) {
    const int n = int(bottomRow.size());
    const int width = (kWidth - (n - 1) * kButtonGap) / n;
    int x = kLeft + kWidth - n * width - (n - 1) * kButtonGap;
    for (WORD i : bottomRow) {
      places[i] = {x, y, width, kRowHeight};
      x += width + kButtonGap;
    }
    y += kRowHeight + kGap;
  }
  int height = y - kGap + kTop, width = kLeft + kWidth + kLeft;
  bool scroll = false;
  if (english) LayOutByRows(page, places, &width, &height, &scroll);
  if (height > 0x7FFF) return {};

  const bool modeless = std::find(std::begin(kModelessPages), std::end(kModelessPages), page.pageId) !=
                        std::end(kModelessPages);
  winplat::DialogTemplateBuilder t(kWsPopup | kWsCaption | kWsSysMenu | kDsModalFrame | kDsSetFont |
                                       (modeless ? kWsVisible : 0) | (scroll ? kWsVScroll : 0),
                                   SHORT(width), SHORT(height), english ? uires::PageCaption(page) : Widen(page.name), false,
                                   {kFontPoints, kFontFace});
  for (WORD i = 0; i < page.controlCount; ++i) {
    const ControlRecord& c = page.controls[i];
    const bool firstOfList = c.kind == 41 && (i == 0 || page.controls[i - 1].nameNumber != c.nameNumber);
    ItemClass k = ClassOf(c, firstOfList);
    if (english && k.atom == kEdit) k.style |= kWsBorder;  // an edit shows its frame
    const NameEntry* name = CfgFindNameEntryByNumber(c.nameNumber);
    const Place& p = places[i];
    t.Item(k.atom, k.name, english ? uires::ControlText(page, i) : Widen(name != nullptr ? name->name : ""), c.controlId, k.style, SHORT(p.x), SHORT(p.y),
           SHORT(p.width), SHORT(p.height));
  }
  return t.Bytes();
}

int UiresWriteResourceImage(const WCHAR* path, const std::vector<UiresResource>& resources) {
  if (path == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Writer w;
  const DWORD count = DWORD(resources.size());
  w.Dword(WINPLAT_RESOURCE_IMAGE_MAGIC);
  w.Dword(WINPLAT_RESOURCE_IMAGE_VERSION);
  w.Dword(count);
  w.Dword(0);
  size_t offset = sizeof(WINPLAT_RESOURCE_IMAGE_HEADER) + count * sizeof(WINPLAT_RESOURCE_IMAGE_ENTRY);
  for (const UiresResource& r : resources) {
    offset = (offset + 3) & ~size_t(3);
    if (offset > 0xFFFFFFFFu || r.bytes.size() > 0xFFFFFFFFu - offset) {
      SetLastError(ERROR_ARITHMETIC_OVERFLOW);
      return 0;
    }
    WINPLAT_RESOURCE_IMAGE_ENTRY e{r.type, r.name, r.language, 0, DWORD(offset), DWORD(r.bytes.size())};
    w.Raw(&e, sizeof e);
    offset += r.bytes.size();
  }
  for (const UiresResource& r : resources) {
    w.Align(4);
    w.Raw(r.bytes.data(), r.bytes.size());
  }
  HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  DWORD written = 0;
  const BOOL ok = WriteFile(file, w.bytes().data(), DWORD(w.bytes().size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == w.bytes().size() ? 1 : 0;
}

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
