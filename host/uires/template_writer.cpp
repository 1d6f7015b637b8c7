// Dialog templates of the pages and the resource image that carries them.
#include "uires.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "store/secret_settings.h"
#include "template_parts-private.h"
#include "texts.h"
#include "winplat/dialog_template_host.h"
#include "winplat/resource_carrier.h"

using namespace template_parts;

namespace {

// Window, dialog and control styles (the public values).
constexpr DWORD kWsPopup = 0x80000000, kWsCaption = 0x00C00000;
constexpr DWORD kWsSysMenu = 0x00080000, kWsGroup = 0x00020000, kWsTabStop = 0x00010000, kWsVScroll = 0x00200000;
constexpr DWORD kWsVisible = 0x10000000, kWsBorder = 0x00800000;
constexpr DWORD kDsModalFrame = 0x80, kDsSetFont = 0x40;
constexpr DWORD kBsPushButton = 0x0, kBsDefPushButton = 0x1, kBsAutoCheckBox = 0x3, kBsGroupBox = 0x7;
constexpr DWORD kBsAutoRadioButton = 0x9, kBsOwnerDraw = 0xB;
constexpr DWORD kSsNotify = 0x100, kSsEtchedHorz = 0x10, kSsNoPrefix = 0x80;
constexpr WORD kCaptionId = 0xFFFF;  // a static no code looks up
constexpr DWORD kEsMultiline = 0x4, kEsPassword = 0x20, kEsAutoHScroll = 0x80, kEsReadOnly = 0x800;
constexpr DWORD kSbsHorz = 0x0, kSbsVert = 0x1;
constexpr DWORD kLbsNotify = 0x1, kLbsOwnerDrawFixed = 0x10, kLbsHasStrings = 0x40, kLbsMultiColumn = 0x200;
constexpr DWORD kLvsReport = 0x1, kLvsShowSelAlways = 0x8, kLvsOwnerDrawFixed = 0x400;
constexpr DWORD kCbsDropDownList = 0x3, kCbsOwnerDrawFixed = 0x10, kCbsHasStrings = 0x200;

// Predefined class atoms of a DLGITEMTEMPLATE.
constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListBox = 0x83, kScrollBar = 0x84, kComboBox = 0x85;

// Pages the driver creates modeless, without a procedure of its own: the window shows through its
// template's style (the progress window of the device query).
constexpr WORD kModelessPages[] = {4006};

// Items the control table names that the template leaves out: buttons the driver gives nothing to
// do (they would look as if they opened something and do nothing), fields that only repeat
// another, and pictures that would point at nothing. A control without a window is skipped by the
// page engine. {page, control}
constexpr LeftOut kLeftOutButtons[] = {
    {1001, 20566},  // initial settings: that page is a tab of the same sheet
    {1005, 20767},  // save and restore
    {1010, 20809},  // finishing: a tab of the printer sheet
    {4019, 21711},  // finishing: a tab of the same sheet
    {4023, 21739},  // refresh the printer's information
    {4019, 21713},  // reduce the font: no setting holds it, so a tick would be lost on closing
    // Labels that would name nothing: the chapter dialog draws no preview, and no value follows
    // the cover's second tray label (the first tray's line says which trays feed the cover).
    {1044, 21443}, {1030, 21291},
    // The preset-name edits of the pages: the preset list right under them names the chosen
    // preset, and a new preset is named in the save dialog, whose name edit has its label; the
    // page's own copy stood unlabelled above the list and repeated its name.
    {1002, 2388}, {1003, 2389}, {1004, 2390}, {1005, 2391}, {1042, 2733}, {4016, 2924}, {4030, 3113},
    // The arrows drawn for the scale fields: laid out by rows they stood beside an unrelated field
    // or alone and pointed at nothing; the fields' labels say what they hold.
    {1001, 20597}, {1002, 20611}, {1003, 20670},
    // Controls that would keep nothing: no setting stands behind them, so a change would be lost
    // without a word (the layout page's repeat check, the print-balance choice with its group,
    // picture and hint, ink save, density and its label), and the two print modes that would store
    // the standard mode's value (speed with its picture, and the second photo mode).
    {1003, 20674}, {1006, 3169}, {1006, 3170}, {1006, 3171}, {1006, 20780}, {1006, 20781}, {1006, 20786},
    {1006, 20790}, {1006, 20791}, {1006, 20792}, {1006, 2565}, {1006, 20796}, {1006, 2977},
    // The quality page's media type and media group labels: nothing fills in a value after them,
    // so they stood as labels of nothing (the media type is chosen and shown on the basic page).
    {1006, 20782}, {1006, 20783},
    // Fit to A4 (or Letter) with its picture: no setting stands behind the check box, and this
    // build never fits a page to its output paper, so a tick would do nothing.
    {1010, 2877}, {1010, 20812},
};

// Fields of which a dialog shows one at a time in one place: the size edits of each display unit
// and the name and password edits of each job type. A twin takes no row of its own; it lies where
// its first lies, and the dialog shows the one that applies. {page, twin, first}
constexpr Twin kTwins[] = {
    {1017, 2392, 2220}, {1017, 2393, 2221}, {1017, 2400, 2220}, {1017, 2401, 2221},  // length: inch, other
    {1017, 2394, 2224}, {1017, 2395, 2225}, {1017, 2398, 2224}, {1017, 2399, 2225},  // width
    {1041, 2683, 2682}, {1041, 2686, 2685}, {1041, 2684, 2682}, {1041, 2687, 2685},  // custom size input
    {1041, 2690, 2689}, {1041, 2693, 2692}, {1041, 2691, 2689}, {1041, 2694, 2692},
    {1019, 3058, 2243}, {1019, 3059, 2243}, {1019, 3107, 2243},                      // file or document name
    {1019, 2533, 2245}, {1019, 3060, 2245}, {1019, 3108, 2245},                      // password
    {1019, 21026, 21030},                                                            // its hint
};

// Edits that show a value changed elsewhere: the printer's user code, which its Change button
// asks for and confirms in dialogs of their own.
constexpr WORD kReadOnlyEdits[] = {20887};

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

// A secret's edit hides what is typed.
bool IsPassword(const ControlRecord& c) { return c.setting != nullptr && StoIsSecretSetting(DWORD(c.setting->id)); }

}  // namespace

namespace template_parts {

const Twin* TwinOf(const PageRecord& page, const ControlRecord& c) {
  for (const Twin& t : kTwins)
    if (t.pageId == page.pageId && t.twin == c.controlId) return &t;
  return nullptr;
}

bool IsClosingButton(const ControlRecord& c) {
  return c.kind == 1 && (c.controlId == 1 || c.controlId == 2 || (c.controlId >= 6 && c.controlId <= 9));
}

bool IsDefaultsButton(const ControlRecord& c) {
  if (c.kind != 21) return false;
  const NameEntry* name = CfgFindNameEntryByNumber(c.nameNumber);
  constexpr std::string_view kSuffix = "_BUTTON_DEFAULT";
  const std::string_view text = name != nullptr && name->name != nullptr ? name->name : "";
  return text.size() >= kSuffix.size() && text.substr(text.size() - kSuffix.size()) == kSuffix;
}

ItemClass ClassOf(const ControlRecord& c, bool firstOfRadioList) {
  if (uires::IsSeparatorLine(c)) return {kStatic, kSsEtchedHorz, kRowHeight};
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
    case 50:
      // The preset tiles stand side by side, one column each.
      return {kListBox, kLbsNotify | kLbsOwnerDrawFixed | kLbsHasStrings | kLbsMultiColumn | kWsTabStop, kTallHeight};
    case 47:
    case 49:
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
      const bool readOnly = std::find(std::begin(kReadOnlyEdits), std::end(kReadOnlyEdits), c.controlId) != std::end(kReadOnlyEdits);
      return {kEdit, kEsAutoHScroll | (IsPassword(c) ? kEsPassword : 0) | (readOnly ? kEsReadOnly : 0) | kWsTabStop,
              kRowHeight};
    }
    default:
      return {kStatic, 0, kRowHeight};
  }
}

std::u16string Widen(const char* s) {
  std::u16string out;
  for (; s != nullptr && *s != 0; ++s) out.push_back(static_cast<unsigned char>(*s));
  return out;
}

}  // namespace template_parts

bool UiresTemplateLeavesOut(const PageRecord& page, const ControlRecord& c) {
  for (const LeftOut& l : kLeftOutButtons)
    if (l.pageId == page.pageId && l.controlId == c.controlId) return true;
  return false;
}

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
  std::vector<Place> places(2 * size_t(page.controlCount));  // each item's place, then its caption's
  std::vector<WORD> bottomRow;
  const bool defaultsJoin = !IsSheetPage(page) && std::any_of(page.controls, page.controls + page.controlCount, IsClosingButton);
  int y = kTop;
  for (WORD i = 0; i < page.controlCount; ++i) {
    const ControlRecord& c = page.controls[i];
    if (UiresTemplateLeavesOut(page, c)) continue;
    if (IsClosingButton(c) || (defaultsJoin && IsDefaultsButton(c))) {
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
  if (english) {
    LayOutByRows(page, places, &width, &height, &scroll);
    for (WORD i = 0; i < page.controlCount; ++i) {
      const Twin* t = TwinOf(page, page.controls[i]);
      for (WORD j = 0; t != nullptr && j < page.controlCount; ++j)
        if (page.controls[j].controlId == t->first) places[i] = places[j];
    }
  }
  if (height > 0x7FFF) return {};

  const bool modeless = std::find(std::begin(kModelessPages), std::end(kModelessPages), page.pageId) !=
                        std::end(kModelessPages);
  winplat::DialogTemplateBuilder t(kWsPopup | kWsCaption | kWsSysMenu | kDsModalFrame | kDsSetFont |
                                       (modeless ? kWsVisible : 0) | (scroll ? kWsVScroll : 0),
                                   SHORT(width), SHORT(height), english ? uires::PageCaption(page) : Widen(page.name), false,
                                   {kFontPoints, kFontFace});
  for (WORD i = 0; i < page.controlCount; ++i) {
    const ControlRecord& c = page.controls[i];
    if (UiresTemplateLeavesOut(page, c)) continue;
    const bool firstOfList = c.kind == 41 && (i == 0 || page.controls[i - 1].nameNumber != c.nameNumber);
    ItemClass k = ClassOf(c, firstOfList);
    if (english && k.atom == kEdit) k.style |= kWsBorder;  // an edit shows its frame
    const NameEntry* name = CfgFindNameEntryByNumber(c.nameNumber);
    const Place& p = places[i];
    // The layout places a drop-down list's field; its template height also holds the list.
    const int height = k.atom == kComboBox ? std::max(p.height, kComboTemplateHeight) : p.height;
    t.Item(k.atom, k.name, english ? uires::ControlText(page, i) : Widen(name != nullptr ? name->name : ""), c.controlId, k.style, SHORT(p.x), SHORT(p.y),
           SHORT(p.width), SHORT(height));
    // The words of a button whose face shows a picture alone, right beside it: a plain static
    // without an id of its own, which the page engine leaves alone.
    const Place& caption = places[size_t(page.controlCount) + i];
    if (english && caption.width > 0)
      t.Item(kStatic, {}, uires::ControlText(page, i), kCaptionId, kSsNoPrefix, SHORT(caption.x), SHORT(caption.y),
             SHORT(caption.width), SHORT(caption.height));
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
