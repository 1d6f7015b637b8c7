// The layout of the pages of the English library: where each item of a page stands.
#include "uires.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "db/chapter_trays.h"
#include "db/drawing_tables.h"
#include "db/pictures.h"
#include "strings/string_areas.h"
#include "template_parts-private.h"
#include "texts.h"

using namespace template_parts;

// --- The layout of the English library -----------------------------------------------------
// The rule, in dialog units, with every text measured in the dialog's font as the controls draw
// it. Items keep table order (the tab order); only their places follow the rule.
// 1. Rows. A label ("..._STATIC_X") sits at the left of the control it names, on one row: the list,
//    edit or value control whose name ends in X (the digits that tell twins apart aside), else
//    the nearest one whose name ends or begins with the label's words or the other way round,
//    else the control right after the label. A spinner ("..._SPIN_X") hangs on the right end of the edit of X at
//    the edit's height; a picture of X ("..._BMP_X") sits at the right end of the row of X. Every
//    other item is a row of its own, as wide as its text needs (labels, check boxes, radio
//    buttons, buttons) or as its column (lists, edits). A picture or preview is as large as the
//    largest picture its values name (its place in the picture table, pixels turned into units).
// 2. Groups. A group box ("..._GROUP_X") frames, under its title, the radio buttons and pictures
//    that follow it, one under the other, the rows of the items whose names carry X and the radio
//    list whose values' names carry X (a noun in -IFICATION carries its verb in -IFY: the
//    notification group frames "NOTIFY_ERROR"); a group that has none of them frames the check
//    boxes that follow it.
// 3. Columns. A group or row outside a group is a block; blocks go top down, in the table order of
//    their first items, into the fewest columns (one, two or three) that hold them within 280
//    units, side by side within 420; a page that three columns do not hold gets a vertical scroll
//    bar.
// 4. The closing buttons, with the dialog's defaults button at their left, share one row at the
//    bottom right, each as wide as its text. A page that a property sheet shows as well (one
//    template serves both) keeps its defaults button among its rows and lays those out in the
//    whole page height: in the sheet its closing row is hidden, so only the dialog adds the row
//    below them.
// 5. Particular statics. A static named without a kind word labels the list or edit its words name
//    exactly. A hint ("..._STATIC_X_HELP") is no label: it stands right under the first field its
//    words name, on a line of its own. A separator ("..._SEPARATE_LINE", "..._STATIC_BORDER") is an
//    etched line across its column. The trays' information lines stand one under the other in
//    tray order, where the first of them is; a plain static that repeats one of their words has
//    no text and stands out of sight at that line's end. The titles of a list that draws its rows
//    in columns stand in one line right over it, each at its column (uires::ColumnTitles). The
//    tray list, four columns of a quarter of its width, is wide enough for a quarter to hold the
//    widest tray name, reaching past its column up to the page's edge where it must. An
//    item whose page writes a longer text over its own when it opens is as wide as that text
//    (kRunTimeTexts).
namespace {

constexpr int kPageWidth = 420, kPageHeight = 280, kColumnGap = 8;
constexpr int kGroupInsetX = 6, kGroupTop = 11, kGroupBottom = 4;
constexpr int kSpinWidth = 10, kLabelGap = 4, kMinControl = 36, kPictureGap = 2;
// What a control draws around its text, in dialog units: a check mark's box and its gap, a
// button's edges, a drop-down list's frame, drop button and the room its list's scroll bar keeps.
constexpr int kCheckBoxText = 13, kButtonPad = 12, kComboPad = 28;
constexpr int kMinButton = 40, kNumberWidth = 50, kListViewWidth = 180;
constexpr WORD kNone = 0xFFFF;

// Labels whose names do not name the field they stand for: {page, label, field}. The cover's
// "other pages" label and the tray line it names; the chapter's first step and its page edit; the
// lock status view's list.
struct HandLabel {
  WORD pageId, label, field;
};
constexpr HandLabel kHandLabels[] = {{1030, 21277, 2462}, {1044, 21440, 2776}, {1044, 21444, 21445},
                                     {1044, 21454, 21455}, {4032, 21876, 3164}};
// Pictures whose names do not name the field they illustrate: {page, picture, field}. The basic
// page's paper input goes with its paper source list; by its name it stood alone, beside an
// unrelated button.
struct HandPicture {
  WORD pageId, picture, field;
};
constexpr HandPicture kHandPictures[] = {{1002, 20643, 2007}};
// Labels to which their dialog adds the value they name ("Duplex:  Off"): they take their column.
constexpr LeftOut kLabelsWithValues[] = {{1044, 21474}, {1044, 21475}};

// The text widths of the dialog font: the stand-in's base units of an 8-point dialog (its average
// character width at 96 dpi) turn the pixels a text covers into dialog units.
class TextMeasure {
 public:
  TextMeasure() {
    dc_ = CreateCompatibleDC(nullptr);
    const std::u16string face(kFontFace);
    font_ = CreateFontW(-MulDiv(kFontPoints, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                        VARIABLE_PITCH | FF_SWISS, reinterpret_cast<LPCWSTR>(face.c_str()));
    if (dc_ != nullptr && font_ != nullptr) old_ = SelectObject(dc_, font_);
    baseX_ = std::max(1, MulDiv(baseY_, 6, 13));
  }
  ~TextMeasure() {
    if (dc_ != nullptr && old_ != nullptr) SelectObject(dc_, old_);
    if (font_ != nullptr) DeleteObject(font_);
    if (dc_ != nullptr) DeleteDC(dc_);
  }
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;

  // The width of one line of `text` in dialog units, rounded up; 0 for no text.
  int Width(std::u16string_view text) const {
    if (text.empty()) return 0;
    SIZE size{};
    if (dc_ == nullptr || !GetTextExtentPoint32W(dc_, reinterpret_cast<LPCWSTR>(text.data()), int(text.size()), &size))
      return int(text.size()) * 6;
    return (int(size.cx) * 4 + baseX_ - 1) / baseX_;
  }

  // The pixels one line of `text` covers; -1 when it cannot be measured.
  int Pixels(std::u16string_view text) const {
    SIZE size{};
    if (dc_ == nullptr || !GetTextExtentPoint32W(dc_, reinterpret_cast<LPCWSTR>(text.data()), int(text.size()), &size))
      return -1;
    return int(size.cx);
  }

  // Pixels of the dialog font's DC in dialog units, rounded up.
  int UnitsX(int pixels) const { return (pixels * 4 + baseX_ - 1) / baseX_; }
  int UnitsY(int pixels) const { return (pixels * 8 + baseY_ - 1) / baseY_; }
  // Dialog units of height in pixels of the dialog font's DC.
  int PixelsY(int units) const { return units * baseY_ / 8; }

  // The height in dialog units of `text` broken into lines `width` units wide, as a static draws it.
  int WrappedHeight(std::u16string_view text, int width) const {
    RECT box{0, 0, MulDiv(width, baseX_, 4), 0};
    if (text.empty() || dc_ == nullptr) return kLineHeight;
    DrawTextW(dc_, reinterpret_cast<LPCWSTR>(text.data()), int(text.size()), &box, DT_CALCRECT | DT_WORDBREAK);
    return std::max(kLineHeight, UnitsY(int(box.bottom)));
  }

 private:
  HDC dc_ = nullptr;
  HFONT font_ = nullptr;
  HGDIOBJ old_ = nullptr;
  // The base units: the font's height at 96 dpi plus its leading, and the average width of a font
  // of the usual proportions (6 x 13 for 8 points).
  int baseY_ = MulDiv(kFontPoints, 96, 72) + 2;
  int baseX_ = 6;
};

std::string_view NameOf(const ControlRecord& c) {
  const NameEntry* name = CfgFindNameEntryByNumber(c.nameNumber);
  return name != nullptr && name->name != nullptr ? name->name : "";
}

// What a name says after its kind word: "COPIES" of "WXD_IDC_BASIC_EDIT_COPIES", "SCALE_V" of
// "..._STATIC_SCALE_V"; the digits that tell twins apart (PAPERSIZE2) go. Empty without a kind
// word after the area word.
std::string_view KeyOf(const ControlRecord& c, std::string_view* kindWord = nullptr) {
  static constexpr std::string_view kKinds[] = {"STATIC", "STATUS", "CHOICE", "BUTTON", "GROUP", "EDIT",     "SPIN",
                                                "BMP",    "RADIO",  "COMBO",  "COMMBO", "LIST",  "SCROLLBAR"};
  std::string_view name = NameOf(c);
  if (name.substr(0, 8) != "WXD_IDC_") return {};
  // The area word after the prefix is never the kind word ("WXD_IDC_EDIT_EDIT_MARGIN").
  for (size_t at = std::min(name.find('_', 8), name.size()) + 1; at < name.size();) {
    const size_t end = std::min(name.find('_', at), name.size());
    const std::string_view word = name.substr(at, end - at);
    if (std::find(std::begin(kKinds), std::end(kKinds), word) != std::end(kKinds) && end < name.size()) {
      if (kindWord != nullptr) *kindWord = word;
      std::string_view key = name.substr(end + 1);
      while (key.size() > 1 && key.back() >= '0' && key.back() <= '9') key.remove_suffix(1);
      return key;
    }
    at = end + 1;
  }
  return {};
}

// A static named without a kind word ("WXD_IDC_CVRMARK_PRESETNAME"): what follows its area word,
// or empty for any other control.
std::string_view BareKeyOf(const ControlRecord& c) {
  const std::string_view name = NameOf(c);
  if (c.kind != 1 || c.setting != nullptr || name.substr(0, 8) != "WXD_IDC_" || !KeyOf(c).empty()) return {};
  const size_t area = name.find('_', 8);
  return area == std::string_view::npos ? std::string_view{} : name.substr(area + 1);
}

bool IsLabel(const ControlRecord& c) {
  std::string_view kind;
  return c.kind == 1 && c.setting == nullptr && !uires::IsSeparatorLine(c) && !uires::IsHintText(c) &&
         !KeyOf(c, &kind).empty() && kind == "STATIC";
}

bool IsInput(const ControlRecord& c) {
  switch (c.kind) {
    case 42: case 43: case 47: case 48: case 49: case 50: case 61: case 62: case 63: case 82: case 84:
    case kControlKindListView:
      return true;
    case 1: {
      std::string_view kind;
      return c.setting != nullptr || (!KeyOf(c, &kind).empty() && kind == "STATUS");  // shows a value
    }
    default:
      return false;
  }
}

bool IsPicture(const ControlRecord& c) { return c.kind == 2 || c.kind == 3; }
// A button whose face the driver draws with its picture alone (the label table's picture-only
// rows): its words stand beside it as a caption, so that a person can tell what it does.
bool IsPictureButton(const ControlRecord& c) {
  if (c.kind != 21) return false;
  for (const ButtonLabelRow* row = CfgGetButtonLabelTable(); row->controlId != 0; ++row)
    if (row->controlId == c.controlId) return row->labelId == kButtonLabelPictureOnly;
  return false;
}
bool IsTrayInformation(const ControlRecord& c) {
  for (const TrayControlRow* row = kTrayControlMap; row->controlId != 0; ++row)
    if (row->controlId == c.controlId) return true;
  return false;
}
bool IsPreview(const ControlRecord& c) { return IsPicture(c) && NameOf(c).find("PREVIEW") != std::string_view::npos; }

// The pixels a picture control needs: the largest placement (offset and size) the picture table
// gives any picture its name's values name. A preview the tables give no picture shows the page
// picture; any other such control keeps the common picture size.
SIZE PicturePixels(const ControlRecord& c) {
  constexpr WORD kPagePicture = 6001;
  constexpr SIZE kCommonPicture{32, 24};
  SIZE size{0, 0};
  const auto take = [&size](DWORD id) {
    for (const PreviewLayoutRow* row = CfgFindPreviewLayoutRow(id, nullptr); row != nullptr && row->pictureId == id; ++row) {
      size.cx = std::max<LONG>(size.cx, std::max<int>(row->x, 0) + row->width);
      size.cy = std::max<LONG>(size.cy, std::max<int>(row->y, 0) + row->height);
    }
  };
  const DriverDatabase* db = CfgGetContextTemplate();
  for (const CountedTable<const ValueNameRecord>* t : {db->valueNames1, db->valueNames2}) {
    for (ULONG_PTR i = 0; i < t->count; ++i) {
      const ValueNameRecord& v = t->rows[i];
      if (v.nameNumber == c.nameNumber && v.name != nullptr && std::strncmp(v.name, "IDB_", 4) == 0) take(v.valueId);
    }
  }
  if (size.cx <= 0 || size.cy <= 0) {
    if (!IsPreview(c)) return kCommonPicture;
    take(kPagePicture);
  }
  return size;
}
bool IsEdit(const ControlRecord& c) { return c.kind == 61 || c.kind == 62 || c.kind == 63; }

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The name of the value a radio button stands for (its list's name number and its item id).
std::string_view RadioValueName(const ControlRecord& c) {
  const DriverDatabase* db = CfgGetContextTemplate();
  for (const CountedTable<const ValueNameRecord>* t : {db->valueNames1, db->valueNames2}) {
    for (ULONG_PTR i = 0; i < t->count; ++i) {
      if (t->rows[i].nameNumber == c.nameNumber && t->rows[i].valueId == c.controlId && t->rows[i].name != nullptr)
        return t->rows[i].name;
    }
  }
  return {};
}

// Whether `s` is `head` and more words after it ("NUP_TERM" of "NUP").
bool StartsWithWord(std::string_view s, std::string_view head) {
  return s.size() > head.size() && s.substr(0, head.size()) == head && s[head.size()] == '_';
}

// The verb a one-word noun in -IFICATION comes from ("NOTIFY" of "NOTIFICATION"), else empty: a
// group named for the noun frames the items named for the verb ("NOTIFY_ERROR").
std::string VerbOf(std::string_view noun) {
  constexpr std::string_view kNoun = "IFICATION";
  if (noun.find('_') != std::string_view::npos || noun.size() <= kNoun.size() || !EndsWith(noun, kNoun)) return {};
  return std::string(noun.substr(0, noun.size() - kNoun.size())) + "IFY";
}

using uires::ColumnTitles;
constexpr int kColumnStarts[] = {0, 24, 50, 142, 246, 320};

const ColumnTitles* TitlesOfList(const PageRecord& page, const ControlRecord& c) {
  return uires::FindColumnTitles(page.pageId, c.controlId);
}

// One row: a label and its control, or one item; with the spinner of its edit and its picture.
struct RowSpec {
  WORD label = kNone, control = kNone, spin = kNone, picture = kNone, note = kNone;  // note: the hint under it
  WORD tucked = kNone;  // a textless static that repeats the control's label: out of sight at the row's end
};
// A block: a group box with its rows, or one row (group kNone).
struct BlockSpec {
  WORD group = kNone;
  std::vector<RowSpec> rows;
};

class PageRules {
 public:
  PageRules(const PageRecord& page, const std::vector<bool>& bottom) : page_(page), taken_(bottom) {}

  std::vector<BlockSpec> Blocks() {
    const WORD n = page_.controlCount;
    // The column titles of a list go with the list.
    for (WORD i = 0; i < n; ++i) {
      if (const ColumnTitles* t = TitlesOfList(page_, page_.controls[i])) {
        for (WORD j = 0; j < n; ++j) {
          const WORD id = page_.controls[j].controlId;
          if (id == t->heading || std::find(std::begin(t->blanks), std::end(t->blanks), id) != std::end(t->blanks) ||
              std::find(std::begin(t->titles), std::end(t->titles), id) != std::end(t->titles))
            taken_[j] = true;
        }
      }
    }
    // A picture placed by hand waits for its field's row.
    for (WORD i = 0; i < n; ++i)
      if (HandPictureOf(page_.controls[i].controlId, true) != kNone) taken_[i] = true;
    // Labels find their controls first, so that a later row does not take a named control.
    std::vector<WORD> controlOf(n, kNone);
    for (WORD i = 0; i < n; ++i) {
      if (taken_[i]) continue;
      WORD c = kNone;
      if (uires::TrayLabelRepeated(page_, i) >= 0) continue;  // it goes with its tray
      for (const HandLabel& h : kHandLabels)
        for (WORD j = 0; h.pageId == page_.pageId && h.label == page_.controls[i].controlId && j < n; ++j)
          if (page_.controls[j].controlId == h.field && !taken_[j]) c = j;
      if (c == kNone && IsLabel(page_.controls[i])) c = ControlOfLabel(i);
      else if (c == kNone && !BareKeyOf(page_.controls[i]).empty()) c = ControlNamedByBareLabel(i);
      if (c != kNone) {
        controlOf[i] = c;
        taken_[c] = true;
      }
    }
    for (WORD i = 0; i < n; ++i) {
      if (controlOf[i] != kNone) taken_[controlOf[i]] = false;
    }
    // A hint goes under the field it speaks of: the first free one its words name.
    noteOf_.assign(n, kNone);
    for (WORD i = 0; i < n; ++i) {
      if (taken_[i] || !uires::IsHintText(page_.controls[i])) continue;
      std::string_view key = KeyOf(page_.controls[i]);
      if (EndsWith(key, "_HELP")) key.remove_suffix(5);
      for (WORD j = 0; j < n && !key.empty(); ++j) {
        const std::string_view other = KeyOf(page_.controls[j]);
        if (taken_[j] || noteOf_[j] != kNone || !IsInput(page_.controls[j]) || page_.controls[j].kind == 1) continue;
        if (other == key || StartsWithWord(other, key)) {
          noteOf_[j] = i;
          taken_[i] = true;
          break;
        }
      }
    }
    paired_ = controlOf;
    labelOf_.assign(n, kNone);
    for (WORD i = 0; i < n; ++i) {
      if (controlOf[i] != kNone) labelOf_[controlOf[i]] = i;
    }
    std::vector<BlockSpec> blocks;
    for (WORD i = 0; i < n; ++i) {
      if (taken_[i] || labelOf_[i] != kNone) continue;  // a labelled control goes with its label
      if (page_.controls[i].kind == 1 && IsTrayInformation(page_.controls[i])) {
        blocks.push_back(Trays());
      } else if (page_.controls[i].kind == 4) {
        blocks.push_back(Group(i));
      } else {
        BlockSpec b;
        b.rows.push_back(Row(i));
        // A function's switch keeps its list of kinds right under it, in one block, so that a
        // column break never parts them (the finishing page's "Punch" and its hole positions).
        if (const WORD list = ListOfSwitch(i); list != kNone) b.rows.push_back(Row(list));
        blocks.push_back(std::move(b));
      }
    }
    return blocks;
  }

 private:
  // The picture list of a check box "..._CHOICE_X": the list "..._CHOICE_X_TYPE" after it, with
  // nothing between them but statics; kNone without one.
  WORD ListOfSwitch(WORD box) const {
    const ControlRecord& c = page_.controls[box];
    std::string_view kind;
    const std::string_view key = KeyOf(c, &kind);
    if (c.kind != 22 || kind != "CHOICE" || key.empty()) return kNone;
    for (WORD j = box + 1; j < page_.controlCount; ++j) {
      const ControlRecord& other = page_.controls[j];
      std::string_view otherKind;
      const std::string_view otherKey = KeyOf(other, &otherKind);
      if (other.kind == 47 && otherKind == "CHOICE" && otherKey.size() == key.size() + 5 &&
          otherKey.substr(0, key.size()) == key && otherKey.substr(key.size()) == "_TYPE")
        return taken_[j] || labelOf_[j] != kNone ? kNone : j;
      if (other.kind == 1) continue;
      return kNone;
    }
    return kNone;
  }

  // A static named without a kind word labels the list or edit its words name exactly
  // (1042's "PRESETNAME" of its preset list); a sentence such as "..._HELP" names none.
  WORD ControlNamedByBareLabel(WORD label) const {
    const std::string_view key = BareKeyOf(page_.controls[label]);
    for (WORD j = 0; j < page_.controlCount; ++j) {
      if (j != label && !taken_[j] && IsInput(page_.controls[j]) && KeyOf(page_.controls[j]) == key) return j;
    }
    return kNone;
  }

  WORD ControlOfLabel(WORD label) const {
    const std::string_view key = KeyOf(page_.controls[label]);
    const WORD n = page_.controlCount;
    WORD best = kNone;
    int bestScore = 0;
    for (WORD j = 0; j < n; ++j) {
      const ControlRecord& c = page_.controls[j];
      if (j == label || taken_[j] || !IsInput(c)) continue;
      const std::string_view other = KeyOf(c);
      int score = 0;
      if (!other.empty() && other == key) score = 3;
      else if (other.size() >= 3 && key.size() >= 3 &&
               (EndsWith(key, other) || EndsWith(other, key) || StartsWithWord(key, other) || StartsWithWord(other, key)))
        score = 2;
      else if (j == label + 1) score = 1;
      if (score == 0) continue;
      // Of equal matches the nearest wins, one after the label before one before it.
      const int distance = j > label ? 2 * (j - label) : 2 * (label - j) + 1;
      const int ranked = score * 100000 - distance;
      if (best == kNone || ranked > bestScore) best = j, bestScore = ranked;
    }
    return best;
  }

  // The item of the hand-placed picture whose id (byPicture) or whose field's id is `id`; kNone
  // for none.
  WORD HandPictureOf(WORD id, bool byPicture) const {
    for (const HandPicture& h : kHandPictures) {
      if (h.pageId != page_.pageId || (byPicture ? h.picture : h.field) != id) continue;
      for (WORD j = 0; j < page_.controlCount; ++j)
        if (page_.controls[j].controlId == h.picture) return j;
    }
    return kNone;
  }

  // The untaken item of kind `kindWord` named X, for the row of X.
  WORD Named(std::string_view key, std::string_view kindWord) const {
    if (key.empty()) return kNone;
    for (WORD j = 0; j < page_.controlCount; ++j) {
      std::string_view kind;
      if (!taken_[j] && KeyOf(page_.controls[j], &kind) == key && kind == kindWord) return j;
    }
    return kNone;
  }

  RowSpec Row(WORD i) {
    RowSpec r;
    taken_[i] = true;
    const ControlRecord& c = page_.controls[i];
    std::string_view key;
    WORD control = kNone;
    if (paired_[i] != kNone) {
      r.label = i;
      control = r.control = paired_[i];
      taken_[control] = true;
      key = KeyOf(page_.controls[control]);
      if (key.empty()) key = KeyOf(c);
    } else {
      control = r.control = i;
      key = KeyOf(c);
    }
    r.note = noteOf_[control];
    if (IsEdit(page_.controls[control])) {
      r.spin = Named(key, "SPIN");
      const WORD next = WORD(control + 1);
      if (r.spin == kNone && next < page_.controlCount && !taken_[next] && page_.controls[next].kind == 23) r.spin = next;
      if (r.spin == kNone) r.spin = Named(key, "SCROLLBAR");  // a slider of the same value goes beside it
      if (r.spin != kNone) taken_[r.spin] = true;
    }
    if (!IsPicture(c)) {
      r.picture = HandPictureOf(page_.controls[control].controlId, false);
      if (r.picture == kNone) r.picture = Named(key, "BMP");
      if (r.picture != kNone && IsPreview(page_.controls[r.picture])) r.picture = kNone;
      if (r.picture != kNone) taken_[r.picture] = true;
    }
    return r;
  }

  // The trays' information lines, in tray order, one block where the first of them stands; a
  // plain static that repeats a tray's words goes with that tray, out of sight.
  BlockSpec Trays() {
    const auto trayOf = [](const ControlRecord& c) {
      for (const TrayControlRow* row = kTrayControlMap; row->controlId != 0; ++row)
        if (row->controlId == c.controlId) return int(row->trayIndex);
      return -1;
    };
    std::vector<WORD> trays;
    for (WORD j = 0; j < page_.controlCount; ++j)
      if (!taken_[j] && page_.controls[j].kind == 1 && trayOf(page_.controls[j]) >= 0) trays.push_back(j);
    std::stable_sort(trays.begin(), trays.end(),
                     [&](WORD a, WORD b) { return trayOf(page_.controls[a]) < trayOf(page_.controls[b]); });
    BlockSpec b;
    for (WORD j : trays) {
      b.rows.push_back(Row(j));
      for (WORD k = 0; k < page_.controlCount && b.rows.back().tucked == kNone; ++k) {
        if (!taken_[k] && uires::TrayLabelRepeated(page_, k) == int(j)) {
          b.rows.back().tucked = k;
          taken_[k] = true;
        }
      }
    }
    return b;
  }

  BlockSpec Group(WORD g) {
    BlockSpec b;
    b.group = g;
    taken_[g] = true;
    const std::string_view key = KeyOf(page_.controls[g]);
    const WORD n = page_.controlCount;
    // The radio buttons and pictures right after the box. An item the template leaves out has no
    // window and does not end the run: the radio buttons after it belong to the same list.
    for (WORD j = g + 1; j < n; ++j) {
      if (UiresTemplateLeavesOut(page_, page_.controls[j])) continue;
      if (taken_[j] || (page_.controls[j].kind != 41 && !IsPicture(page_.controls[j]))) break;
      b.rows.push_back(Row(j));
    }
    // The items its name covers: X in the name's words after the kind word.
    for (WORD j = 0; j < n && !key.empty(); ++j) {
      if (taken_[j] || page_.controls[j].kind == 4) continue;
      const std::string_view other = KeyOf(page_.controls[j]);
      const bool named = other == key || other.substr(0, key.size() + 1) == std::string(key) + "_" ||
                         EndsWith(other, "_" + std::string(key)) || StartsWithWord(other, VerbOf(key));
      if (named) b.rows.push_back(Row(labelOf_[j] != kNone && !taken_[labelOf_[j]] ? labelOf_[j] : j));
    }
    // And a radio list whose values' names carry X, wherever it is.
    for (WORD j = 0; j < n && !key.empty(); ++j) {
      const ControlRecord& radio = page_.controls[j];
      if (taken_[j] || radio.kind != 41 || RadioValueName(radio).find(std::string("_") + std::string(key) + "_") ==
                                                 std::string_view::npos)
        continue;
      for (WORD k = 0; k < n; ++k) {
        if (!taken_[k] && page_.controls[k].kind == 41 && page_.controls[k].nameNumber == radio.nameNumber)
          b.rows.push_back(Row(k));
      }
    }
    if (b.rows.empty()) {
      // Else the check boxes right after it.
      for (WORD j = g + 1; j < n && !taken_[j] && page_.controls[j].kind == 22; ++j) b.rows.push_back(Row(j));
    }
    return b;
  }

  const PageRecord& page_;
  std::vector<bool> taken_;
  std::vector<WORD> paired_, labelOf_, noteOf_;
};

// Items whose page writes a string of the language library over their text when it opens: the
// stamp choice of 1003 (when an overlay can be made) and the two radio buttons of 1011, which
// trade the printer's and the feeder's texts.
struct RunTimeText {
  WORD pageId, controlId;
  WORD strings[2];
};
constexpr RunTimeText kRunTimeTexts[] = {{1003, 2088, {563, 0}}, {1011, 2173, {13724, 13725}}, {1011, 2175, {13724, 13725}}};

// Places blocks in columns of one width.
class Placer {
 public:
  Placer(const PageRecord& page, const TextMeasure& measure, std::vector<Place>& places)
      : page_(page), measure_(measure), places_(places) {}

  // Where the caption of item `i` is kept: after the items' own places.
  size_t CaptionOf(WORD i) const { return size_t(page_.controlCount) + i; }

  // The width of an item's text: its template's, or the longer text its page writes over it.
  int TextOf(WORD i) const {
    int width = measure_.Width(uires::ControlText(page_, i));
    for (const RunTimeText& r : kRunTimeTexts) {
      if (r.pageId != page_.pageId || r.controlId != page_.controls[i].controlId) continue;
      for (WORD id : r.strings)
        for (const auto* area : uires::kStringTextAreas)
          for (const uires::StringText& t : *area)
            if (id != 0 && t.id == id) width = std::max(width, measure_.Width(t.text));
    }
    return width;
  }

  // The widest entry a list of a setting shows.
  int WidestValue(const ControlRecord& c) const {
    int widest = 0;
    const SettingValuePair* pair =
        c.setting != nullptr && c.setting->valueMap != nullptr ? CfgGetValueMapHalf(c.setting->valueMap, FALSE) : nullptr;
    for (int k = 0; pair != nullptr && pair->optionCode != 0 && k < 512; ++pair, ++k) {
      const ValueNameRecord* v = CfgFindValueNameById(DWORD(c.setting->id), pair->optionCode);
      // Entries named IDB_ are pictures, drawn by the list's owner.
      if (v != nullptr && v->name != nullptr && std::strncmp(v->name, "IDB_", 4) != 0) widest = std::max(widest, measure_.Width(uires::ValueText(v->name)));
    }
    return widest;
  }

  // The widest name of a tray, as the tray list's first column draws it.
  int WidestTrayName() const {
    int widest = 0;
    const DriverDatabase* db = CfgGetContextTemplate();
    for (const ChapterTrayCodeRow* row = CfgGetChapterTrayCodeTable(); row->trayCode != 0; ++row) {
      // The first row of an id names its string, as in the string table.
      bool named = false;
      for (const CountedTable<const ValueNameRecord>* t : {db->valueNames1, db->valueNames2}) {
        for (ULONG_PTR i = 0; i < t->count && !named; ++i) {
          const ValueNameRecord& v = t->rows[i];
          if (v.valueId != row->labelId || std::strncmp(v.name, "IDS_", 4) != 0) continue;
          widest = std::max(widest, measure_.Width(uires::ValueText(v.name)));
          named = true;
        }
      }
    }
    return widest;
  }

  // The width an item's own text needs, or 0 for one that takes its column.
  // The size in dialog units of the pictures item `i` shows.
  POINT PictureUnits(WORD i) const {
    const SIZE pixels = PicturePixels(page_.controls[i]);
    return {measure_.UnitsX(int(pixels.cx)), measure_.UnitsY(int(pixels.cy))};
  }
  // The width of a picture button's face: the driver centres a face-high square in it and draws
  // the picture from that square's left edge, 2 pixels down; the face holds the picture whole,
  // with a margin of its frame on each side.
  int PictureButtonWidth(WORD i) const {
    const SIZE picture = PicturePixels(page_.controls[i]);
    const int height = measure_.PixelsY(kRowHeight);
    return measure_.UnitsX(std::max(height, 2 * int(picture.cx) - height) + 6);
  }
  int NeededWidth(WORD i) const {
    const ControlRecord& c = page_.controls[i];
    switch (c.kind) {
      case 22: case 41: case 24:
        return TextOf(i) + kCheckBoxText + 2;
      case 21:
        if (IsPictureButton(c)) return PictureButtonWidth(i) + kLabelGap + TextOf(i) + 2;
        return std::max(kMinButton, TextOf(i) + kButtonPad);
      case 1:
        // A tray's information static shows, after its text, the tray's paper, orientation
        // picture and media at run time: it takes its column, as a value does.
        for (const LeftOut& v : kLabelsWithValues)
          if (v.pageId == page_.pageId && v.controlId == c.controlId) return 0;
        return c.setting != nullptr || IsTrayInformation(c) || uires::IsSeparatorLine(c) ? 0 : TextOf(i) + 2;
      case 43: case 48: {
        // A list whose entries the model gives at run time takes its column.
        const int widest = WidestValue(c);
        return widest == 0 ? 0 : std::max(kMinControl, widest + kComboPad);
      }
      case 23:
        return kSpinWidth;
      case 63:
        return kNumberWidth;
      case kControlKindListView:
        return kListViewWidth;  // its column titles want room: a label goes above it
      case 2: case 3:
        return IsPreview(c) ? 0 : PictureUnits(i).x + 4;
      default:
        return 0;
    }
  }

  // Row `r` at (x, y) in `width`; returns its height.
  int Row(const RowSpec& r, int x, int y, int width) {
    const ControlRecord& c = page_.controls[r.control];
    int right = x + width;
    if (r.picture != kNone) {
      right -= PictureUnits(r.picture).x + kPictureGap;
    }
    int controlX = x, top = y;
    int h = ClassOf(c, false).height;
    // The preset icon list shows whole tiles: at least one tile's height.
    if (c.kind == 50)
      for (const ControlSizeRow* s = CfgGetControlSizeTable(); s->controlId != 0; ++s)
        if (s->controlId == c.controlId) h = std::max(h, measure_.UnitsY(s->height) + 2);
    // A list of fixed rows shows three of them whole at least: the binding list holds three
    // pictures, and a picture cut at the bottom reads as another one.
    if (c.kind == 47 || c.kind == 49)
      for (const ControlSizeRow* s = CfgGetControlSizeTable(); s->controlId != 0; ++s)
        if (s->controlId == c.controlId && s->height > 0) h = std::max(h, measure_.UnitsY(3 * s->height) + 2);
    // A list view whose rows are taller than a text line (pictures in its cells) shows its
    // column titles and three whole rows.
    if (c.kind == kControlKindListView)
      for (const ControlSizeRow* s = CfgGetControlSizeTable(); s->controlId != 0; ++s)
        if (s->controlId == c.controlId) h = std::max(h, kLineHeight + measure_.UnitsY(3 * s->height) + 2);
    if (r.label != kNone) {
      // Beside its control where both fit, else on a line of its own above it.
      const int labelWidth = TextOf(r.label) + 2;
      const int controlNeeds = std::max(kMinControl, NeededWidth(r.control));
      if (labelWidth + kLabelGap + controlNeeds <= right - x) {
        places_[r.label] = {x, y + 2, labelWidth, kLineHeight};
        controlX = x + labelWidth + kLabelGap;
      } else {
        places_[r.label] = {x, y, std::min(labelWidth, width), kLineHeight};
        top = y + kLineHeight;
      }
    }
    // The list view parts its width into four equal columns, the first naming each tray: it
    // reaches past its column (to the page's edge at most) until a quarter holds the widest name.
    if (c.kind == kControlKindListView) {
      const int wanted = 4 * (WidestTrayName() + 2);
      if (wanted > right - controlX) right = std::max(right, std::min(kPageWidth - kLeft, controlX + wanted));
    }
    // Column titles sit over the list, right of a label beside it.
    if (const ColumnTitles* t = TitlesOfList(page_, c)) top += PlaceColumnTitles(*t, controlX, top, right - controlX);
    int w = right - controlX;
    const bool slider = r.spin != kNone && (page_.controls[r.spin].kind == 82 || page_.controls[r.spin].kind == 84);
    if (c.kind == 63 && !slider) w = std::min(w, kNumberWidth + (r.spin != kNone ? kSpinWidth : 0));  // a number
    if (r.label == kNone) {
      if (const int need = NeededWidth(r.control)) w = std::min(w, need);
    }
    if (c.kind == 1 && r.label == kNone && NeededWidth(r.control) > w) {
      h = std::max(h, measure_.WrappedHeight(uires::ControlText(page_, r.control), w));  // a sentence wraps
    }
    if (IsPicture(c)) {
      const POINT size = PictureUnits(r.control);
      w = std::min(width, int(size.x));
      h = size.y;
    }
    w = std::max(w, 1);
    if (r.tucked != kNone) {
      w = std::max(1, std::min(w, right - controlX - 2));
      places_[r.tucked] = {right - 1, top, 1, kLineHeight};
    }
    places_[r.control] = {controlX, top, w, h};
    if (IsPictureButton(c)) {  // the face, then its words on the rest of the row
      places_[r.control].width = std::min(w, PictureButtonWidth(r.control));
      // The picture starts 2 pixels down: the face holds it and its frame below.
      h = std::max(h, measure_.UnitsY(int(PicturePixels(c).cy) + 6));
      places_[r.control].height = h;
      const int left = controlX + places_[r.control].width + kLabelGap;
      places_[CaptionOf(r.control)] = {left, top + (h - kLineHeight) / 2, std::max(1, controlX + w - left), kLineHeight};
    }
    if (slider) {  // the number, then its slider over the rest of the row
      places_[r.control].width = std::min(w, kNumberWidth);
      const int left = controlX + places_[r.control].width + kLabelGap;
      places_[r.spin] = {left, top, std::max(1, controlX + w - left), h};
    } else if (r.spin != kNone) {
      places_[r.control].width = std::max(1, w - kSpinWidth);
      places_[r.spin] = {controlX + places_[r.control].width, top, kSpinWidth, h};
    }
    if (r.picture != kNone) {
      const POINT size = PictureUnits(r.picture);
      places_[r.picture] = {x + width - int(size.x), top, int(size.x), int(size.y)};
      h = std::max<int>(h, size.y);
    }
    if (r.note != kNone) {
      places_[r.note] = {controlX, top + h + 1, std::max(1, right - controlX), kLineHeight};
      h += 1 + kLineHeight;
    }
    return top - y + h;
  }

  // The heading and column titles of a list at (x, y) over its `width`; returns their height.
  int PlaceColumnTitles(const ColumnTitles& t, int x, int y, int width) {
    const auto index = [this](WORD id) {
      for (WORD i = 0; i < page_.controlCount; ++i)
        if (page_.controls[i].controlId == id) return i;
      return kNone;
    };
    int h = 0;
    const WORD heading = t.heading != 0 ? index(t.heading) : kNone;
    if (heading != kNone) {
      places_[heading] = {x, y, std::max(1, std::min(width - 2, TextOf(heading) + 2)), kLineHeight};
      h = kLineHeight + kGap;
    }
    // A title wider than its column pushes the next one on.
    int end = x;
    for (int k = 0; k < 5; ++k) {
      const WORD title = index(t.titles[k]);
      if (title == kNone) continue;
      const int left = std::max(end, x + width * kColumnStarts[k] / 320);
      const int next = x + width * kColumnStarts[k + 1] / 320;
      const int w = std::min(x + width - 2 - left, std::max(next - left - 1, TextOf(title) + 2));
      places_[title] = {left, y + h, std::max(1, w), kLineHeight};
      end = left + std::max(1, w) + 1;
    }
    // The wordless marks end the titles' line.
    int mark = x + width - 1;
    for (WORD id : t.blanks) {
      const WORD blank = id != 0 ? index(id) : kNone;
      if (blank != kNone) places_[blank] = {mark--, y + h, 1, kLineHeight};
    }
    return h + kLineHeight;
  }

  // Block `b` at (x, y) in `width`; returns its height.
  int Block(const BlockSpec& b, int x, int y, int width) {
    if (b.group == kNone) return Rows(b.rows, x, y, width);
    const int inner = Rows(b.rows, x + kGroupInsetX, y + kGroupTop, width - 2 * kGroupInsetX);
    const int height = b.rows.empty() ? kRowHeight : kGroupTop + inner + kGroupBottom;
    places_[b.group] = {x, y, width, height};
    return height;
  }

  // A row of one item that needs less than its column: a button, a check box, a short text.
  bool Compact(const RowSpec& r) const {
    const ControlRecord& c = page_.controls[r.control];
    return r.label == kNone && r.picture == kNone && r.note == kNone && c.kind != 41 && c.kind != kControlKindListView &&
           !IsLabel(c) && !uires::IsHintText(c) && NeededWidth(r.control) > 0;
  }
  bool Compact(const BlockSpec& b) const { return b.group == kNone && b.rows.size() == 1 && Compact(b.rows[0]); }

  // The right end of a row's items.
  int Right(const RowSpec& r) const {
    int right = 0;
    for (WORD i : {r.label, r.control, r.spin, r.picture, r.note}) {
      if (i != kNone) right = std::max(right, places_[i].x + places_[i].width);
    }
    if (IsPictureButton(page_.controls[r.control])) {
      const Place& caption = places_[CaptionOf(r.control)];
      right = std::max(right, caption.x + caption.width);
    }
    return right;
  }

  // Rows one under the other; a compact row goes beside the row before it where that leaves room.
  struct Line {
    int y = 0, height = 0, right = 0;
    bool open = false, picture = false;  // room is left; the line holds a picture alone
  };
  // Whether row `r` goes on `line`, beside what it holds: a compact row where it fits, and any
  // row beside a picture that illustrates it.
  bool Fits(const RowSpec& r, const Line& line, int right) const {
    if (!line.open) return false;
    const int room = right - line.right - kLabelGap;
    if (Compact(r)) return NeededWidth(r.control) <= room;
    if (!line.picture || page_.controls[r.control].kind == 41) return false;  // radios keep their column
    const int label = r.label != kNone ? TextOf(r.label) + 2 + kLabelGap : 0;
    return label + std::max(kMinControl, NeededWidth(r.control)) <= room;
  }
  // Places row `r` in the column at x of `width`, on `line` when it fits there; returns the new bottom.
  int Flow(const RowSpec& r, int x, int y, int width, Line& line) {
    if (Fits(r, line, x + width)) {
      const int h = Row(r, line.right + kLabelGap, line.y, x + width - line.right - kLabelGap);
      line.height = std::max(line.height, h);
      line.right = Right(r);
      line.picture = false;
      return line.y + line.height;
    }
    const int h = Row(r, x, y, width);
    const ControlRecord& c = page_.controls[r.control];
    // A label without its control stands alone, as a heading does, and so does a preview.
    line = {y, h, Right(r), Right(r) < x + width && !(r.label == kNone && IsLabel(c)) && !IsPreview(c),
            IsPicture(c) && !IsPreview(c)};
    return y + h;
  }

  int Rows(const std::vector<RowSpec>& rows, int x, int y, int width) {
    Line line;
    int bottom = y;
    for (const RowSpec& r : rows) bottom = Flow(r, x, bottom == y ? y : bottom + kGap, width, line);
    return bottom - y;
  }

 private:
  const PageRecord& page_;
  const TextMeasure& measure_;
  std::vector<Place>& places_;
};

// Statics a dialog folds other items onto at run time, moving its closing buttons up to the
// static's top and shortening itself by what lies between: the margin dialog without its edge,
// crop and creep controls. Such a static sits at the left end of the closing row, so that the fold
// moves nothing over the items above it and cuts none of them off.
struct FoldAnchor {
  WORD pageId, controlId;
};
constexpr FoldAnchor kFoldAnchors[] = {{1024, 3199}};

}  // namespace

namespace template_parts {

void LayOutByRows(const PageRecord& page, std::vector<Place>& places, int* width, int* height, bool* scroll) {
  const TextMeasure measure;
  std::vector<bool> bottom(page.controlCount, false);
  std::vector<WORD> bottomRow;
  WORD anchor = kNone;
  const bool dialog = std::any_of(page.controls, page.controls + page.controlCount, IsClosingButton);
  const bool defaultsJoin = dialog && !IsSheetPage(page);
  for (WORD i = 0; i < page.controlCount; ++i) {
    const ControlRecord& c = page.controls[i];
    if (IsClosingButton(c)) bottomRow.push_back(i);
    else if (defaultsJoin && IsDefaultsButton(c)) bottomRow.insert(bottomRow.begin(), i);
    for (const FoldAnchor& a : kFoldAnchors)
      if (dialog && a.pageId == page.pageId && a.controlId == c.controlId) anchor = i;
  }
  for (WORD i : bottomRow) bottom[i] = true;
  if (anchor != kNone) bottom[anchor] = true;
  for (WORD i = 0; i < page.controlCount; ++i)
    if (UiresTemplateLeavesOut(page, page.controls[i]) || TwinOf(page, page.controls[i]) != nullptr)
      bottom[i] = true;  // no row: the template has no item for it, or its twin's row holds it
  std::vector<BlockSpec> blocks = PageRules(page, bottom).Blocks();
  const int bottomHeight = bottomRow.empty() || IsSheetPage(page) ? 0 : kRowHeight + 2 + 2 * kGap;
  const int limit = kPageHeight - kTop - bottomHeight;
  Placer placer(page, measure, places);

  // A preset icon list lays its tiles side by side: it is a band across the page's top, over the
  // columns, so that a row of tiles shows whole.
  int top = kTop;
  bool banner = false;
  for (auto b = blocks.begin(); b != blocks.end();) {
    if (b->group != kNone || b->rows.size() != 1 || page.controls[b->rows[0].control].kind != 50) {
      ++b;
      continue;
    }
    top += placer.Row(b->rows[0], kLeft, top, kPageWidth - 2 * kLeft) + kGap;
    banner = true;
    b = blocks.erase(b);
  }

  // The fewest columns that hold the blocks; a block taller than a column starts one of its own.
  int columns = 1, lowest = top, columnWidth = 0;
  for (int n = 1; n <= 3; ++n) {
    columns = n;
    columnWidth = (kPageWidth - 2 * kLeft - (n - 1) * kColumnGap) / n;
    if (n == 1) columnWidth = 200;
    int column = 0, y = top;
    lowest = top;
    *scroll = false;
    Placer::Line line;
    for (const BlockSpec& b : blocks) {
      const int x = kLeft + column * (columnWidth + kColumnGap);
      if (b.group == kNone && b.rows.size() == 1 && placer.Fits(b.rows[0], line, x + columnWidth)) {
        y = placer.Flow(b.rows[0], x, y, columnWidth, line) + kGap;
        lowest = std::max(lowest, y);
        if (y > limit + kGap) *scroll = true;
        continue;
      }
      std::vector<Place> trial = places;
      Placer probe(page, measure, trial);
      const int h = probe.Block(b, x, y, columnWidth);
      if (y + h > limit && y > top) {
        if (column + 1 < n) {
          ++column;
          y = top;
        } else {
          *scroll = true;
        }
      }
      const int left = kLeft + column * (columnWidth + kColumnGap);
      if (b.group == kNone && b.rows.size() == 1) {
        line = {};
        y = placer.Flow(b.rows[0], left, y, columnWidth, line) + kGap;
      } else {
        line = {};
        y += placer.Block(b, left, y, columnWidth) + kGap;
      }
      lowest = std::max(lowest, y);
      if (y > limit + kGap) *scroll = true;
    }
    if (!*scroll) break;
  }
  *width = kLeft + columns * columnWidth + (columns - 1) * kColumnGap + kLeft;
  if (banner) *width = kPageWidth;
  int bottomY = lowest;
  if (!bottomRow.empty()) {
    int total = 0;
    std::vector<int> widths;
    for (WORD i : bottomRow) {
      widths.push_back(std::max(kMinButton, measure.Width(uires::ControlText(page, i)) + kButtonPad));
      total += widths.back() + kButtonGap;
    }
    total -= kButtonGap;
    *width = std::max(*width, kLeft + total + kLeft);
    int x = *width - kLeft - total;
    for (size_t k = 0; k < bottomRow.size(); ++k) {
      places[bottomRow[k]] = {x, bottomY + kGap, widths[k], kRowHeight + 2};
      x += widths[k] + kButtonGap;
    }
    if (anchor != kNone) {
      const int room = *width - kLeft - total - kButtonGap - kLeft;
      places[anchor] = {kLeft, bottomY + kGap + 2, std::max(1, std::min(room, measure.Width(uires::ControlText(page, anchor)) + 2)), kLineHeight};
    }
    bottomY += kGap + kRowHeight + 2 + kGap;
  }
  *height = bottomY - kGap + kTop;
}

}  // namespace template_parts

std::string UiresLayoutFontFacts() {
  const TextMeasure measure;
  std::string facts = std::to_string(measure.UnitsX(1000)) + "x" + std::to_string(measure.UnitsY(1000)) + ":";
  // Each printable ASCII character alone, then a line with pairs a face may kern and one wrapped.
  for (char16_t c = 0x20; c < 0x7F; ++c) facts += std::to_string(measure.Pixels(std::u16string_view(&c, 1))) + ",";
  static constexpr char16_t kLine[] = u"AVA Tow WA Ty fi fl 1/2 (Placeholder) \u00C4\u00E9\u00DF\u2026";
  facts += std::to_string(measure.Pixels(kLine)) + ":" + std::to_string(measure.WrappedHeight(kLine, 40));
  return facts;
}
