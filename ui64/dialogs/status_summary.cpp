// The summary builder and its display rules. The rules are data keyed by label: a table of the
// first kind answers by its first row for the label; an occurrence table answers by the row for
// the n-th time it meets its label in one build. Every append is bounded by the buffer, and the
// room for the closing marker is always kept, so no line, however long, runs past it.
#include "dialogs/status_summary.h"

#include "base/accessors.h"
#include "core/driver_context.h"
#include "core/output_paper.h"
#include "core/settings_store.h"
#include "db/print_methods.h"
#include "db/setting_ids.h"
#include "dialogs/installed_options.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "sheets/control_access.h"
#include "sheets/kind_dispatch.h"
#include "sheets/ui_rules.h"
#include "store/display_texts.h"
#include "store/ini_access.h"
#include "store/setting_codec.h"
#include "text/wide_text.h"

namespace {

// Turns a control's list of entries into readable lines about the current settings and puts them
// in the control's window. On a paint of the status list the summary is rebuilt: each entry goes
// in list order through RuleRun, whose verdict drops it, leaves an empty line, writes one line, or
// hands it to a builder for several lines. SummaryText collects the pieces and, once ended,
// ignores further ones, so builders need not check for space. RuleRun counts repeated labels, so
// one object must serve a whole build and see each entry once, in order. Controls without entries
// show their setting's text or their own window text.
constexpr WORD kPageStatus = 1020, kControlStatusList = 2248;
constexpr WORD kPageOption = 1011, kTrayList = 2166;
constexpr DWORD kLineChars = 1025;

// Limit of the per-tray settings: tray numbers 0 to 31 are added to the id of the first paper,
// media and lock setting, so a larger number would reach ids of other settings.
constexpr LONG kTrayCount = 32;

// Labels with lines of their own.
constexpr WORD kLabelInstalledOptions = 13442, kLabelTrays = 13444, kLabelPaperRegion = 13440,
               kLabelPaperRegionLetter = 13628, kLabelTrayPaper = 13446, kLabelTrayMedia = 13447,
               kLabelTrayLock = 13448;
constexpr DWORD kStringOn = 370, kStringOff = 371;
constexpr DWORD kCompanionJobBinding = 2;

constexpr WCHAR kMarker[] = u"\u30FB\u30FB\u30FB\u30FB\u30FB" u"etc";
// The array size counts the terminator, hence the minus one: five dots and "etc" give 8. Room()
// and the smallest accepted buffer are both worked out from this, so a changed marker text needs
// no other edit.
constexpr DWORD kMarkerChars = sizeof(kMarker) / sizeof(kMarker[0]) - 1;
// The mask has a fixed length, so the summary does not give away how long the password is.
constexpr WCHAR kSecretMask[] = u"********";

// --- Conditions ------------------------------------------------------------------------------------

// "setting has one of these values"; setting 0 always holds.
struct Test {
  WORD setting;
  // Number of entries of values that count; the unused one is left 0 and is not compared, so a
  // one-value test for 3 does not also accept 0.
  BYTE count;
  DWORD values[2];
};
constexpr Test Is(WORD setting, DWORD value) { return {setting, 1, {value, 0}}; }
constexpr Test IsEither(WORD setting, DWORD a, DWORD b) { return {setting, 2, {a, b}}; }

// The empty test {} has setting 0 and holds, which lets a rule row with one condition leave its
// second test out. Otherwise the current value must equal one of the listed values exactly.
bool Holds(DriverContext* context, const Test& test) {
  if (test.setting == 0) return true;
  const ULONG_PTR value = CfgGetSettingValue(context, test.setting);
  for (BYTE i = 0; i < test.count; ++i)
    if (value == ULONG_PTR(test.values[i])) return true;
  return false;
}

// A row for the labels first..last: both tests must hold.
struct LabelRule {
  WORD first, last;
  Test a, b;
};

// Order 1: single switches.
constexpr LabelRule kSwitchRules[] = {
    {1006, 1007, Is(kSetScaleType, 3), {}},
    {1008, 1008, Is(kSetScaleType, 1), {}},
    {1010, 1011, Is(kSetFuncSelectCover, 1), {}},
    {1127, 1128, Is(kSetFuncSelectBack, 1), {}},
    {13097, 13097, Is(kSetFuncSelectBack, 1), {}},
    {1016, 1017, Is(kSetFuncSelectMark, 1), {}},
    {1140, 1142, Is(kSetFuncSelectReverseCover, 1), {}},
    {1020, 1020, Is(kSetFuncSelectNup, 1), {}},
    {1037, 1042, Is(kSetFuncSelectMargin, 1), {}},
    {1045, 1046, Is(kSetFuncSelectMargin, 1), {}},
    {1051, 1053, Is(kSetFuncSelectMargin, 1), {}},
    {13077, 13077, Is(kSetFuncSelectMargin, 1), {}},
    {1147, 1147, Is(kSetExtOutput2SeparationSheet, 1), {}},
    {13123, 13128, Is(kSetFuncSelectPanelPriority, 0), {}},
    {13363, 13363, Is(kSetFuncSelectPanelPriority, 0), {}},
    {13567, 13567, Is(kSetFuncSelectPanelPriority, 0), {}},
    {13164, 13179, Is(kSetFuncSelectCopyProtect, 1), {}},
    {13379, 13381, Is(kSetPaperSize, 256), {}},
    {13383, 13385, Is(kSetOutPaperSize, 448), {}},
    {13400, 13400, Is(kSetPrnMethod, kPrintMethodMerge), {}},
    {13386, 13386, Is(kSetPrnMethod, kPrintMethodProof), {}},
    {13387, 13387, Is(kSetPrnMethod, kPrintMethodSecure), {}},
    {13396, 13396, Is(kSetPrnMethod, kPrintMethodSecure), {}},
    {13391, 13392, Is(kSetPrnMethod, kPrintMethodStored), {}},
    {13397, 13397, Is(kSetPrnMethod, kPrintMethodStored), {}},
    {13388, 13388, Is(kSetPrnMethod, kPrintMethodHold), {}},
    {13393, 13393, Is(kSetPrnMethod, kPrintMethodHold), {}},
    {13389, 13389, Is(kSetPrnMethod, kPrintMethodSave), {}},
    {13394, 13394, Is(kSetPrnMethod, kPrintMethodSave), {}},
    {13398, 13398, Is(kSetPrnMethod, kPrintMethodSave), {}},
    {13401, 13401, Is(kSetPrnMethod, kPrintMethodSave), {}},
    {13390, 13390, Is(kSetPrnMethod, kPrintMethodPrintAndSave), {}},
    {13395, 13395, Is(kSetPrnMethod, kPrintMethodPrintAndSave), {}},
    {13399, 13399, Is(kSetPrnMethod, kPrintMethodPrintAndSave), {}},
    {13402, 13402, Is(kSetPrnMethod, kPrintMethodPrintAndSave), {}},
    {13452, 13454, Is(kSetImageFormJob, 1), {}},
    {13657, 13658, Is(kSetFunc2SelectFolding, 1), {}},
};
// Order 2: a switch and a kind.
constexpr LabelRule kKindRules[] = {
    {1104, 1104, Is(kSetColorMatching, 1), Is(kSetICMType, 0)},
    {1022, 1029, Is(kSetFuncSelectWaterMark, 1), Is(kSetWmKind, 1)},
    {13075, 13075, Is(kSetFuncSelectWaterMark, 1), Is(kSetWmKind, 1)},
    {1034, 1034, Is(kSetFuncSelectWaterMark, 1), Is(kSetWmKind, 2)},
    {13076, 13076, Is(kSetFuncSelectWaterMark, 1), Is(kSetWmKind, 2)},
    {1035, 1036, Is(kSetFuncSelectWaterMark, 1), Is(kSetWmKind, 3)},
    {13287, 13289, Is(kSetFuncSelectTonerSave, 1), Is(kSetTonerSaveDensityType, 256)},
    {13654, 13654, Is(kSetFunc2SelectFolding, 1), Is(kSetFoldingType, 5)},
    {13655, 13655, Is(kSetFunc2SelectFolding, 1), Is(kSetFoldingType, 6)},
    {13656, 13656, Is(kSetFunc2SelectFolding, 1), Is(kSetFoldingType, 7)},
};
// Order 15: the shift margins by direction.
constexpr LabelRule kShiftRules[] = {
    {1047, 1047, Is(kSetFuncSelectMargin, 1), IsEither(kSetShiftDir, 1, 3)},
    {1048, 1048, Is(kSetFuncSelectMargin, 1), IsEither(kSetShiftDir, 2, 4)},
    {1049, 1049, Is(kSetFuncSelectMargin, 1), IsEither(kSetShiftDir, 1, 2)},
    {1050, 1050, Is(kSetFuncSelectMargin, 1), IsEither(kSetShiftDir, 3, 4)},
};
// Order 17: the operating system.
constexpr LabelRule kSystemRules[] = {
    {1057, 1057, Is(kSetOsKind, 1), {}},
    {1148, 1148, IsEither(kSetOsKind, 1, 2), {}},
    {13182, 13182, IsEither(kSetOsKind, 1, 2), {}},
    {1103, 1104, IsEither(kSetOsKind, 2, 3), {}},
    {1113, 1113, IsEither(kSetOsKind, 2, 3), {}},
    {1125, 1125, IsEither(kSetOsKind, 2, 3), {}},
    {13455, 13455, IsEither(kSetOsKind, 2, 3), {}},
};
// Order 21: the tint-block interface hides the job kinds it takes over.
constexpr LabelRule kTintBlockRules[] = {
    {13420, 13420, Is(kSetFunc2SelectTintBlockUI, 0), {}},
    {13423, 13424, Is(kSetFunc2SelectTintBlockUI, 0), {}},
};

// The range includes both ends, and the first matching row decides, so if ranges in a table
// overlap, their order matters.
template <size_t N>
const LabelRule* FirstRow(const LabelRule (&rules)[N], WORD label) {
  for (const LabelRule& rule : rules)
    if (label >= rule.first && label <= rule.last) return &rule;
  return nullptr;
}

// A label without a row in this table passes; the tables only ever restrict. Label 1024 falls in
// the row 1022 to 1029 of kKindRules and needs the watermark switch at 1 and its kind at 1. Label
// 1104 has a row both there and in kSystemRules, so it must satisfy the two tables.
template <size_t N>
bool Passes(DriverContext* context, const LabelRule (&rules)[N], WORD label) {
  const LabelRule* row = FirstRow(rules, label);
  return row == nullptr || (Holds(context, row->a) && Holds(context, row->b));
}

// Occurrence tables: each its own label, one row per occurrence.
struct OccurrenceRow {
  WORD label;
  // Zero-based: 0 is the first time the label comes up in a build. It is compared with the table's
  // running counter, so the rows must number the occurrences without gaps or the counter would
  // stop advancing.
  BYTE occurrence;
  Test a, b;
};
struct OccurrenceTable {
  const OccurrenceRow* rows;
  BYTE count;
};

// The four rows carry the same condition because each occurrence needs a row of its own; an
// occurrence beyond the last row is shown without a test.
constexpr OccurrenceRow kIcmIntentRows[] = {{1125, 0, Is(kSetColorMatching, 1), Is(kSetICMType, 1)},
                                            {1125, 1, Is(kSetColorMatching, 1), Is(kSetICMType, 1)},
                                            {1125, 2, Is(kSetColorMatching, 1), Is(kSetICMType, 1)},
                                            {1125, 3, Is(kSetColorMatching, 1), Is(kSetICMType, 1)}};
#define WENX_BY_KIND2(label) \
  {{label, 0, Is(kSetFuncSelectWaterMark, 1), Is(kSetWmKind, 1)}, {label, 1, Is(kSetFuncSelectWaterMark, 1), Is(kSetWmKind, 2)}}
// The same label stands once for each kind, so the order of the entries in the control's list
// decides which row applies. With the watermark on and kind 2, the first 1021 is left out and the
// second is shown.
constexpr OccurrenceRow kStampIdRows[] = WENX_BY_KIND2(1021);
constexpr OccurrenceRow kStampPositionRows[] = WENX_BY_KIND2(1030);
constexpr OccurrenceRow kStampTileRows[] = WENX_BY_KIND2(1031);
constexpr OccurrenceRow kStampOpaqueRows[] = WENX_BY_KIND2(1032);
#undef WENX_BY_KIND2
// Here the label occurs for three kinds, so the third occurrence has its own row for kind 3.
constexpr OccurrenceRow kStampPageRows[] = {{1033, 0, Is(kSetFuncSelectWaterMark, 1), Is(kSetWmKind, 1)},
                                            {1033, 1, Is(kSetFuncSelectWaterMark, 1), Is(kSetWmKind, 2)},
                                            {1033, 2, Is(kSetFuncSelectWaterMark, 1), Is(kSetWmKind, 3)}};
// Only the first 1203 of a build is tested; a second one would find no row and be shown.
constexpr OccurrenceRow kStampOrderRows[] = {{1203, 0, Is(kSetFuncSelectWaterMark, 1), Is(kSetWmKind, 1)}};
constexpr OccurrenceRow kMatchingModeRows[] = {{243, 0, Is(kSetColorMatching, 0), {}},
                                               {243, 1, Is(kSetColorMatching, 0), {}},
                                               {243, 2, Is(kSetColorMatching, 0), {}},
                                               {243, 3, Is(kSetColorMatching, 0), {}}};
constexpr OccurrenceRow kIcmTypeRows[] = {{1113, 0, Is(kSetColorMatching, 1), {}},
                                          {1113, 1, Is(kSetColorMatching, 1), {}},
                                          {1113, 2, Is(kSetColorMatching, 1), {}},
                                          {1113, 3, Is(kSetColorMatching, 1), {}}};
// The three occurrences belong to date, page and string in that order. An entry list that orders
// them otherwise would tie a line to the wrong switch.
constexpr OccurrenceRow kHeaderPositionRows[] = {{1043, 0, Is(kSetFuncSelectMargin, 1), Is(kSetHFFuncSelectDate, 1)},
                                                 {1043, 1, Is(kSetFuncSelectMargin, 1), Is(kSetHFFuncSelectPage, 1)},
                                                 {1043, 2, Is(kSetFuncSelectMargin, 1), Is(kSetHFFuncSelectString, 1)}};
constexpr OccurrenceRow kHeaderFormRows[] = {{1044, 0, Is(kSetFuncSelectMargin, 1), Is(kSetHFFuncSelectDate, 1)},
                                             {1044, 1, Is(kSetFuncSelectMargin, 1), Is(kSetHFFuncSelectPage, 1)},
                                             {1044, 2, Is(kSetFuncSelectMargin, 1), Is(kSetHFFuncSelectString, 1)}};
constexpr OccurrenceRow kNupRows[] = {{1201, 0, Is(kSetFuncSelectNup, 1), {}}, {1201, 1, Is(kSetFuncSelectNup, 1), {}}};

template <size_t N>
constexpr OccurrenceTable Table(const OccurrenceRow (&rows)[N]) {
  // The row count is kept in a byte, so a table can hold at most 255 rows.
  return {rows, BYTE(N)};
}
// Orders 3-14, in order.
constexpr OccurrenceTable kOccurrenceTables[] = {
    Table(kIcmIntentRows),     Table(kStampIdRows),      Table(kStampPositionRows), Table(kStampTileRows),
    Table(kStampOpaqueRows),   Table(kStampPageRows),    Table(kStampOrderRows),    Table(kMatchingModeRows),
    Table(kIcmTypeRows),       Table(kHeaderPositionRows), Table(kHeaderFormRows),  Table(kNupRows),
};
// Also sizes the counters in RuleRun, so a table added above gets its counter with no further
// change.
constexpr size_t kOccurrenceTableCount = sizeof(kOccurrenceTables) / sizeof(kOccurrenceTables[0]);

// Order 16: the media line of a cover dialog shows while its cover is on; the dialog is known by
// the element of its media list.
struct CoverMediaRule {
  WORD page, control, setting;
};
constexpr WORD kLabelCoverMedia = 1145;
// Page and control locate the media list of one cover dialog; its element number is then compared
// with the entry's value element. This is needed because all four dialogs use the one label 1145.
constexpr CoverMediaRule kCoverMediaRules[] = {
    {1030, 2861, kSetFuncSelectCover}, {1031, 2863, kSetFuncSelectMark}, {1043, 2865, kSetFuncSelectBack}, {4014, 2855, kSetFuncSelectReverseCover}};

// Order 18: a version line shows while its text is set; otherwise an empty line stands in.
struct LabelSetting {
  WORD label, setting;
};
constexpr LabelSetting kVersionTexts[] = {
    {13333, kSetSystemVersion}, {13334, kSetEmulationVersion}, {13335, kSetUserCode}};
// Order 20: the merge job needs the job-binding companion.
constexpr WORD kLabelMergeJob = 13420;
// Order 22: a line whose item the model disables as a whole is left out.
constexpr LabelSetting kModelItems[] = {
    {1058, kSetEmulation},       {13422, kSetActionSecurity},     {13421, kSetActionProof},
    {13423, kSetActionStored},   {13420, kSetActionMarge},        {13424, kSetActionOverlay},
    {13425, kSetActionPause},    {13426, kSetActionSave},         {13427, kSetActionPrintAndSave},
    {13451, kSetImageFormJob},   {13460, kSetBalanceMacro},
};

template <size_t N>
const LabelSetting* Find(const LabelSetting (&rows)[N], WORD label) {
  for (const LabelSetting& row : rows)
    if (row.label == label) return &row;
  return nullptr;
}

// --- The text ----------------------------------------------------------------------------------------

// The text under construction. Room for the marker is always kept; a piece that does not fit in
// what is left ends the text with it.
class SummaryText {
 public:
  // Writes the terminator at once, so the buffer is a valid empty text even if nothing is
  // appended. The caller must pass more than kMarkerChars + 1 characters, or the subtraction in
  // Room() would wrap around.
  SummaryText(WCHAR* buffer, DWORD capacity) : buffer_(buffer), capacity_(capacity) { buffer_[0] = 0; }
  bool ended() const { return ended_; }
  DWORD length() const { return length_; }
  // A piece goes in whole or not at all: one that does not fit is dropped and the marker takes its
  // place. With capacity 20 and an empty text, 11 characters fit; a piece of 12 leaves just the 8
  // marker characters.
  void Append(const WCHAR* text) {
    if (ended_) return;
    const DWORD n = wide::Length(text);
    if (n > Room()) {
      End();
      return;
    }
    for (DWORD i = 0; i < n; ++i) buffer_[length_++] = text[i];
    buffer_[length_] = 0;
  }
  void LineBreak() { Append(u"\r\n"); }
  // After an ordinary line: with too little left for another, the text ends.
  void CheckReserve() {
    // With the full capacity of 10240, a line that brings the length to 9985 leaves 255 and ends
    // the text, while 9984 leaves 256 and goes on. A buffer smaller than the reserve is ended
    // after its first ordinary line that has another entry behind it.
    if (!ended_ && capacity_ - length_ < kSummaryReserveChars) End();
  }

 private:
  // What is left after the terminator and the marker. Append keeps the length within that limit,
  // so the unsigned result cannot wrap while the text is open; after End() it could, which is why
  // Append tests ended_ first.
  DWORD Room() const { return capacity_ - 1 - kMarkerChars - length_; }
  // Must run at most once per text, since the kept room holds a single marker. At the fullest, the
  // length goes from capacity - 9 to capacity - 1, and the terminator takes the last character.
  void End() {
    for (DWORD i = 0; i < kMarkerChars; ++i) buffer_[length_++] = kMarker[i];
    buffer_[length_] = 0;
    ended_ = true;
  }

  WCHAR* buffer_;
  DWORD capacity_;
  DWORD length_ = 0;
  bool ended_ = false;
};

void AppendString(DriverContext* context, SummaryText& text, DWORD id) {
  // Zeroed first, so if the load writes nothing the piece is empty and not stray stack content.
  WCHAR line[kLineChars] = {};
  StoLoadResourceString(context, id, line, kLineChars, TRUE);
  text.Append(line);
}

// A setting with no item counts as not set, so a version line without one becomes an empty line
// too.
bool TextIsSet(DriverContext* context, DWORD settingId) {
  ContextSettingItem* item = CfgFindSettingItem(context, settingId);
  if (item == nullptr) return false;
  WCHAR line[kLineChars] = {};
  CfgGetSettingText(context, item, line, kLineChars);
  return line[0] != 0;
}

// The value text of a setting; a password shows only whether it is set, never its text.
void AppendValue(DriverContext* context, SummaryText& text, DWORD settingId) {
  if (StoIsSecretSetting(settingId)) {
    text.Append(TextIsSet(context, settingId) ? kSecretMask : u"");
    return;
  }
  WCHAR line[kLineChars] = {};
  ShtFormatSettingText(context, settingId, line, kLineChars);
  text.Append(line);
}

// 0 stands for "no setting", both when the entry names no element and when no setting item belongs
// to it; AppendEntry treats the two alike.
DWORD SettingOfElement(DriverContext* context, WORD element) {
  if (element == 0) return 0;
  const ContextSettingItem* item = CfgFindSettingItemByElement(context, element);
  return item != nullptr ? DWORD(item->id) : 0;
}

// The label and value of an entry (step 3, without the line end).
void AppendEntry(DriverContext* context, SummaryText& text, const SummaryEntry& entry, WORD label) {
  AppendString(context, text, label);
  const DWORD switchId = SettingOfElement(context, entry.switchElement);
  const DWORD valueId = SettingOfElement(context, entry.valueElement);
  // A switch that is not at 1 is shown by its own value, for instance its "off" text, and the
  // dependent value stays hidden. At 1 the value replaces it, unless the entry has none; then the
  // switch's value is shown after all. With neither setting, the line is the label alone.
  if (switchId != 0 && (CfgGetOptionValue(context, switchId) != 1 || valueId == 0)) {
    AppendValue(context, text, switchId);
  } else if (valueId != 0) {
    AppendValue(context, text, valueId);
  }
}

void AppendInstalledOptions(DriverContext* context, SummaryText& text) {
  AppendString(context, text, kLabelInstalledOptions);
  text.LineBreak();
  // The table ends at a row with key 0. The key serves as the string id of the option's name as
  // well.
  for (const InstalledOptionRow* row = BaseGetInstalledOptionTable(context); row->key != 0; ++row) {
    if (!DlgIsOptionOn(context, row)) continue;
    AppendString(context, text, row->key);
    text.LineBreak();
  }
}

void AppendTrays(DriverContext* context, SummaryText& text) {
  AppendString(context, text, kLabelTrays);
  text.LineBreak();
  const ControlRecord* trays = CfgFindControlById(context, CfgFindPageById(context, kPageOption), kTrayList);
  // If the control or its model node is not found, the loop below has nothing to walk and only the
  // heading is written.
  const DescriptionItemNode* node = trays != nullptr ? ShtGetControlNode(context, trays) : nullptr;
  for (const void* entry = node != nullptr ? MdlNextPickOption(node, nullptr) : nullptr; entry != nullptr;
       entry = MdlNextPickOption(node, entry)) {
    const DWORD code = MdlGetValueCode(entry);
    // Code 0 ends the list here, so entries after it are not looked at.
    if (code == 0) break;
    // Trays that the rules disable under the current settings are left out.
    if (ShtIsControlDisabledByRules(context, node, code) != 0) continue;
    // An unknown code gives the table's end row, whose label is 0, so the next test skips it.
    const ChapterTrayCodeRow* row = DlgGetTrayCodeRow(code);
    // A tray whose number lies outside the per-tray settings has no lines of its own.
    if (row->labelId == 0 || row->number >= DWORD(kTrayCount)) continue;
    const DWORD n = row->number;
    AppendString(context, text, row->labelId);
    text.LineBreak();
    AppendString(context, text, kLabelTrayPaper);
    // The stored value is itself the id of the string to show. Tray number 3 reads the setting
    // three after kSetTray1Paper, so the paper settings must have consecutive ids; the media and
    // lock settings rely on the same.
    AppendString(context, text, DWORD(CfgGetOptionValue(context, kSetTray1Paper + n)));
    text.LineBreak();
    AppendString(context, text, kLabelTrayMedia);
    AppendString(context, text, DWORD(CfgGetOptionValue(context, kSetTray1Media + n)));
    text.LineBreak();
    AppendString(context, text, kLabelTrayLock);
    AppendString(context, text, CfgGetOptionValue(context, kSetTrayLock0 + n) != 0 ? kStringOn : kStringOff);
    text.LineBreak();
  }
}

// What the rules make of one entry.
enum class Outcome { kSkip, kLine, kEmptyLine, kSpecial };

class RuleRun {
 public:
  explicit RuleRun(DriverContext* context) : context_(context) {}

  // The order of the tests matters. Occurrences are counted before the later rules, so a line
  // refused by the system rules still uses up its turn, whereas a label refused by the first two
  // tables is not counted. Empty and special lines are settled before the checks for companion,
  // tint block and model item, which therefore do not apply to them.
  Outcome Decide(const SummaryEntry& entry) {
    const WORD label = entry.labelId;
    if (!Passes(context_, kSwitchRules, label) || !Passes(context_, kKindRules, label)) return Outcome::kSkip;
    for (size_t t = 0; t < kOccurrenceTableCount; ++t)
      if (!Occurrence(t, label)) return Outcome::kSkip;
    if (!Passes(context_, kShiftRules, label) || !CoverMediaShown(entry)) return Outcome::kSkip;
    if (!Passes(context_, kSystemRules, label)) return Outcome::kSkip;
    if (const LabelSetting* version = Find(kVersionTexts, label))
      if (!TextIsSet(context_, version->setting)) return Outcome::kEmptyLine;
    if (label == kLabelInstalledOptions || label == kLabelTrays || label == kLabelPaperRegion ||
        label == kLabelPaperRegionLetter)
      return Outcome::kSpecial;
    // Label 13420 has three hurdles from here on: the companion must be installed, the tint-block
    // setting must be 0, and the model must not disable kSetActionMarge.
    if (label == kLabelMergeJob && StoIsCompanionInstalled(kCompanionJobBinding, context_) == 0) return Outcome::kSkip;
    if (!Passes(context_, kTintBlockRules, label)) return Outcome::kSkip;
    if (const LabelSetting* item = Find(kModelItems, label)) {
      const DescriptionItemNode* node = MdlLookupItemNode(item->setting, context_);
      // A model without a node for the item imposes nothing, and the line stays.
      if (node != nullptr && MdlIsValueDisabled(node, 0, context_) != 0) return Outcome::kSkip;
    }
    return Outcome::kLine;
  }

 private:
  bool Occurrence(size_t t, WORD label) {
    const OccurrenceTable& table = kOccurrenceTables[t];
    // A table is recognised by its first row, so all its rows must carry that label.
    if (table.rows[0].label != label) return true;
    for (BYTE i = 0; i < table.count; ++i) {
      const OccurrenceRow& row = table.rows[i];
      if (row.occurrence != counters_[t]) continue;
      // Counted before the conditions are tested: a refused occurrence has also been met, and the
      // next one must move to the following row. Once the rows are used up the counter stays at
      // their number, so the byte cannot overflow.
      ++counters_[t];
      return Holds(context_, row.a) && Holds(context_, row.b);
    }
    return true;  // met more often than the table has rows
  }
  bool CoverMediaShown(const SummaryEntry& entry) {
    if (entry.labelId != kLabelCoverMedia) return true;
    for (const CoverMediaRule& rule : kCoverMediaRules) {
      const ControlRecord* media = CfgFindControlById(context_, CfgFindPageById(context_, rule.page), rule.control);
      // The first dialog whose media list has the entry's value element decides. An entry that
      // matches none of the four is shown.
      if (media != nullptr && media->nameNumber == entry.valueElement)
        return CfgGetSettingValue(context_, rule.setting) == 1;
    }
    return true;
  }

  DriverContext* context_;
  // One counter per occurrence table, by the same index; they start at 0 with each RuleRun, which
  // is why every build creates a new one.
  BYTE counters_[kOccurrenceTableCount] = {};
};

void AppendSpecial(DriverContext* context, SummaryText& text, const SummaryEntry& entry) {
  if (entry.labelId == kLabelInstalledOptions) {
    AppendInstalledOptions(context, text);
  } else if (entry.labelId == kLabelTrays) {
    AppendTrays(context, text);
  } else {
    // The region, not the entry, picks the label, so a list may carry either of the two; the
    // switch and value still come from the entry.
    AppendEntry(context, text, entry, CfgIsLetterRegion(context) ? kLabelPaperRegionLetter : kLabelPaperRegion);
    text.LineBreak();
  }
}

// "\n" written as two characters becomes a line break.
void ExpandLineBreaks(WCHAR* text, DWORD capacity) {
  // The text must be terminated on entry. Two characters are replaced by two, so the length stays
  // the same and the work can be done in place: a, backslash, n, b becomes a, CR, LF, b.
  DWORD length = wide::Length(text);
  // Written as i + 1 < length because length - 1 would wrap around for an empty text.
  for (DWORD i = 0; i + 1 < length; ++i) {
    if (text[i] == u'\\' && text[i + 1] == u'n') {
      text[i] = u'\r';
      text[i + 1] = u'\n';
    }
  }
  text[capacity - 1] = 0;
}

// A text buffer of the context's allocator, freed on every way out.
class TextBlock {
 public:
  // The memory may be refused, so get() must be checked for null before use.
  explicit TextBlock(DWORD chars) : text_(static_cast<WCHAR*>(CfgAllocZeroed(SIZE_T(chars) * sizeof(WCHAR)))) {}
  ~TextBlock() { CfgFreeIfSet(text_); }
  // A copy would free the same memory a second time.
  TextBlock(const TextBlock&) = delete;
  TextBlock& operator=(const TextBlock&) = delete;
  WCHAR* get() const { return text_; }

 private:
  WCHAR* text_;
};

}  // namespace

DWORD DlgFormatSummary(DriverContext* context, const SummaryEntry* entries, DWORD count, WCHAR* buffer,
                       DWORD capacity) {
  if (buffer == nullptr || capacity == 0) return 0;
  if (capacity > kSummaryTextChars) capacity = kSummaryTextChars;
  // Too small a buffer for even the marker holds an empty text.
  if (capacity <= kMarkerChars + 2) {
    buffer[0] = 0;
    return 0;
  }
  SummaryText text(buffer, capacity);
  RuleRun rules(context);
  // The loop stops once the marker is written. A null list gives an empty text.
  for (DWORD i = 0; entries != nullptr && i < count && !text.ended(); ++i) {
    const SummaryEntry& entry = entries[i];
    switch (rules.Decide(entry)) {
      case Outcome::kSkip:
        break;
      case Outcome::kEmptyLine:
        text.LineBreak();
        break;
      case Outcome::kSpecial:
        AppendSpecial(context, text, entry);
        break;
      case Outcome::kLine:
        AppendEntry(context, text, entry, entry.labelId);
        // The last entry gets no line end and no reserve check, so a text that just fits is not
        // cut off with a marker. If the last entry is skipped, the break after the line before it
        // remains.
        if (i + 1 == count) break;
        text.LineBreak();
        text.CheckReserve();
        break;
    }
  }
  // Counts the marker if one was written, but not the terminator.
  return text.length();
}

void DlgBuildSummaryText(DriverContext* context, PageRecord* /*page*/, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr) return;
  const auto* block =
      static_cast<const ControlSummaryBlock*>(ShtGetControlExtraBlock(control, kBlockListOrSummary));
  // Only a control with an entry list needs the large buffer; single texts stay within one line's
  // size.
  const DWORD capacity = block != nullptr ? kSummaryTextChars : kLineChars;
  // Two buffers are needed, as the new text is compared with the one shown.
  TextBlock textBlock(capacity), shownBlock(capacity);
  WCHAR* text = textBlock.get();
  WCHAR* shown = shownBlock.get();
  if (text == nullptr || shown == nullptr) return;
  if (block != nullptr) {
    DlgFormatSummary(context, block->entries, block->count, text, capacity);
  } else if (ContextSettingItem* item = ShtGetControlSettingItem(context, control);
             item != nullptr && item->storage != 0) {
    CfgGetSettingText(context, item, text, capacity);
  } else {
    // Without entries or a stored setting, the control's own text is the source, so it changes
    // only if it holds a written "\n" to expand.
    GetWindowTextW(control->window, text, int(capacity));
  }
  text[capacity - 1] = 0;
  if ((GetWindowLongPtrW(control->window, GWL_STYLE) & ES_MULTILINE) != 0) ExpandLineBreaks(text, capacity);
  shown[0] = 0;
  GetWindowTextW(control->window, shown, int(capacity));
  // Setting the text makes the control repaint, and painting is what calls this for the status
  // list. Without the comparison each paint would cause the next.
  if (!wide::Same(text, shown)) SetWindowTextW(control->window, text);
}

DWORD DlgStatusDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                          WPARAM wParam, LPARAM /*lParam*/, void* /*privateBuffer*/) {
  if (page == nullptr || page->pageId != kPageStatus) return 0;
  return DlgStatusPageProc(context, page, control, message, wParam);
}

DWORD DlgStatusPageProc(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                        WPARAM /*wParam*/) {
  // Building at paint time makes the text follow the settings as they stand at that moment.
  if (message == WM_PAINT && control != nullptr && control->controlId == kControlStatusList)
    DlgBuildSummaryText(context, page, control);
  return 0;
}

const ChapterTrayCodeRow* DlgGetTrayCodeRow(DWORD trayCode) {
  // The table ends at tray code 0, so a search for 0 also stops at the end row. The row returned
  // belongs to the table and is not the caller's to free.
  const ChapterTrayCodeRow* row = CfgGetChapterTrayCodeTable();
  while (row->trayCode != 0 && row->trayCode != trayCode) ++row;
  return row;
}
