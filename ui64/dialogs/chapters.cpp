// Covers, slip sheets and chapters: the interface half of the chapter feature module.
#include "dialogs/chapters.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "base/dialog_controls.h"
#include "base/message_boxes.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/module_data.h"
#include "settings/module_chapters.h"
#include "settings/module_handlers.h"
#include "core/settings_store.h"
#include "db/chapter_trays.h"
#include "db/setting_ids.h"
#include "dialogs/module_table.h"
#include "dialogs/page_list.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "sheets/control_access.h"
#include "sheets/kind_dispatch.h"
#include "sheets/kinds_lists.h"
#include "sheets/owner_draw.h"
#include "sheets/page_refresh.h"
#include "sheets/ui_rules.h"
#include "store/display_texts.h"
#include "sheets/page_records.h"
#include "text/wide_text.h"

namespace {

constexpr WORD kPageCover = 1030, kPageMark = 1031, kPageCoverMark = 1042, kPageBackCover = 1043,
               kPageChapter = 1044, kPageReverseCover = 4014;
constexpr WORD kComboCoverTray = 2440, kComboBackCoverTray = 2752, kComboMarkTray = 2443,
               kComboReverseCoverTray = 2846, kComboChapterTray = 2771;
constexpr WORD kListChapters = 2800, kListChapterView = 2813, kEditPages = 2776, kCheckChapter = 2726;
constexpr WORD kButtonAdd = 2792, kButtonDelete = 2802, kButtonDeleteAll = 2803;
// Tray-status statics: in full, without the media, the label alone.
constexpr WORD kTrayStatusFull[] = {2458, 2462, 2518, 2754, 2772, 2847};
constexpr WORD kTrayStatusNoMedia[] = {2459, 2519, 2760, 2782, 2848};
constexpr WORD kTrayStatusLabel = 2463;

constexpr WORD kCommandAdd = 300, kCommandDelete = 301, kCommandDeleteAll = 302;
constexpr WORD kMsgConfirmDelete = 10064, kMsgConfirmDeleteAll = 12001, kMsgJobSourceInUse = 10074;

constexpr ULONG_PTR kSourceAuto = 7;  // the job's paper source that no entry can take the place of

constexpr DWORD kTextChars = 1025;
constexpr WORD kSuffixChapterTray1 = 912;
// Column texts of a chapter row.
constexpr WORD kKindStrings[] = {906, 907, 908, 13535};
constexpr WORD kPrintStrings[] = {915, 909, 910};
constexpr const char16_t kPlaceholderRow[] = u"ABCDEFG";

// The cover tray lists: the device's default tray, the xdmBidiFunc bit that says the device
// reported it, and the suffix that marks it.
struct CoverTrayRow {
  WORD combo;
  DWORD defaultTraySetting;
  DWORD bidiBit;
  WORD suffix;
};
constexpr CoverTrayRow kCoverTrays[] = {
    {kComboCoverTray, kSetCoverDefTray, 1, 916},
    {kComboBackCoverTray, kSetCoverDefTray, 1, 916},
    {kComboMarkTray, kSetMPDefTray, 2, 911},
    {kComboReverseCoverTray, kSetReverseCoverDefTray, 64, 919},
};

PageRecord* ChapterPage(DriverContext* context) { return CfgFindPageById(context, kPageChapter); }

HWND ControlWindow(DriverContext* context, PageRecord* page, WORD controlId) {
  const ControlRecord* control = page != nullptr ? CfgFindControlById(context, page, controlId) : nullptr;
  return control != nullptr ? control->window : nullptr;
}

HWND ChapterListWindow(DriverContext* context) { return ControlWindow(context, ChapterPage(context), kListChapters); }

ULONG_PTR Value(DriverContext* context, DWORD id) { return CfgGetSettingValue(context, id); }

// Appends three blanks and string `suffix` to `text` (kTextChars characters).
void AppendSuffix(DriverContext* context, WCHAR* text, WORD suffix) {
  DWORD length = 0;
  while (length < kTextChars - 1 && text[length] != 0) ++length;
  for (int i = 0; i < 3 && length < kTextChars - 1; ++i) text[length++] = u' ';
  text[length] = 0;
  StoLoadResourceString(context, suffix, text + length, kTextChars - length, FALSE);
}

// Fills a tray combo with the options of its model item that the rules leave enabled, each with
// its option value as item data and the suffix `suffixOf` picks (0 for none); then shows the value.
template <typename SuffixOf>
DWORD FillTrayCombo(DriverContext* context, PageRecord* page, ControlRecord* control, SuffixOf suffixOf) {
  ContextSettingItem* item = ShtGetControlSettingItem(context, control);
  if (item == nullptr || control->window == nullptr) return 1;
  SendMessageW(control->window, CB_RESETCONTENT, 0, 0);
  const auto* node = ShtGetControlNode(context, control);
  if (node == nullptr) return 1;
  for (const void* entry = MdlNextPickOption(node, nullptr); entry != nullptr; entry = MdlNextPickOption(node, entry)) {
    const DWORD code = MdlGetValueCode(entry);
    if (code == 0) break;
    if (MdlIsValueDisabled(node, code, context) != 0) continue;
    WCHAR text[kTextChars] = {};
    StoLoadResourceString(context, code, text, kTextChars, TRUE);
    const LONG raw = LONG(LONG_PTR(CfgMapOptionToRawValue(context, item, code)));
    if (const WORD suffix = suffixOf(code, raw); suffix != 0) AppendSuffix(context, text, suffix);
    const LRESULT at = SendMessageW(control->window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    if (at >= 0) SendMessageW(control->window, CB_SETITEMDATA, WPARAM(at), LPARAM(code));
  }
  ShtShowComboValue(context, page, control);
  return 1;
}

DWORD FillCoverTrayList(DriverContext* context, PageRecord* page, ControlRecord* control, const CoverTrayRow& row) {
  const bool reported = (Value(context, kSetBidiFunc) & row.bidiBit) != 0;
  const LONG defaultTray = LONG(LONG_PTR(Value(context, row.defaultTraySetting)));
  return FillTrayCombo(context, page, control, [&](DWORD, LONG raw) -> WORD {
    return reported && raw == defaultTray ? row.suffix : 0;
  });
}

// The chapter tray list: the first of the three chapter roles whose default tray (when the limit
// allows that many trays and the device reported it) is the option's, or whose separator-tray set
// holds the option's tray, marks it.
DWORD FillChapterTrayList(DriverContext* context, PageRecord* page, ControlRecord* control) {
  const ULONG_PTR trayMax = Value(context, kSetChapterTrayMax);
  const ULONG_PTR bidi = Value(context, kSetBidiFunc);
  return FillTrayCombo(context, page, control, [&](DWORD code, LONG raw) -> WORD {
    const DWORD bit = 1u << (CfgLookupChapterTrayCode(code) % 32);
    for (DWORD k = 0; k < 3; ++k) {
      const bool isDefault = trayMax > k && (bidi & (4u << k)) != 0 &&
                             raw == LONG(LONG_PTR(Value(context, kSetChapterDefTray1 + k)));
      if (isDefault || (Value(context, kSetTrayChapterSep1 + k) & bit) != 0) return WORD(kSuffixChapterTray1 + k);
    }
    return 0;
  });
}

// Paints a tray-status static for every message it receives; its tray is its setting's value.
DWORD PaintTrayStatus(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message) {
  const DWORD id = control->controlId;
  const DWORD tray = CfgLookupChapterTrayCode(DWORD(ShtGetControlSettingValue(context, control)));
  for (WORD full : kTrayStatusFull)
    if (id == full) return ShtPaintTrayInfoFull(context, page, control, message, tray);
  for (WORD noMedia : kTrayStatusNoMedia)
    if (id == noMedia) return ShtPaintTrayInfoNoMedia(context, page, control, message, tray);
  if (id == kTrayStatusLabel) return ShtPaintTrayInfoLabelOnly(context, page, control, message, tray);
  return 0;
}

bool IsTrayStatus(WORD id) {
  for (WORD full : kTrayStatusFull)
    if (id == full) return true;
  for (WORD noMedia : kTrayStatusNoMedia)
    if (id == noMedia) return true;
  return id == kTrayStatusLabel;
}

bool IsCommandFor(const ControlRecord* control, UINT message, WPARAM wParam) {
  return message == WM_COMMAND && LOWORD(wParam) == control->controlId;
}

DWORD CoverPageProc(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message) {
  if (control == nullptr) return 0;
  if (IsTrayStatus(control->controlId)) return PaintTrayStatus(context, page, control, message);
  if (message != WM_INITDIALOG) return 0;
  for (const CoverTrayRow& row : kCoverTrays)
    if (control->controlId == row.combo) return FillCoverTrayList(context, page, control, row);
  return 0;
}

// --- What the chapter dialog tells of the job -------------------------------------------------------

// Chapter pages start on a right-hand page of a two-sided job and fill a sheet of their own in an
// N-up job: the dialog says how the job prints. {static, on/off setting, kind setting}
struct JobFact {
  WORD controlId;
  DWORD onSetting, kindSetting;
};
constexpr JobFact kJobFacts[] = {{21474, 58, 955}, {21475, 56, 954}};  // duplex, N-up
constexpr DWORD kStringOff = 903;  // the chapter print list's "Off"
// The line beside "Other pages from:": the job's own paper source.
constexpr WORD kJobSourceText = 21455;

// The string of the value-name row of `setting` that stands for `raw`, into `text`.
void LoadValueName(DriverContext* context, DWORD setting, LONG raw, WCHAR* text, DWORD capacity) {
  text[0] = 0;
  const DriverDatabase* db = CfgGetContextTemplate();
  for (const CountedTable<const ValueNameRecord>* t : {db->valueNames1, db->valueNames2})
    for (ULONG_PTR i = 0; i < t->count && text[0] == 0; ++i)
      if (t->rows[i].settingId == setting && t->rows[i].valueFlag == 1 && t->rows[i].value == raw &&
          std::strncmp(t->rows[i].name, "IDS_", 4) == 0)
        StoLoadResourceString(context, t->rows[i].valueId, text, capacity, FALSE);
}

// "Duplex: Bound on the left", "N-up: Off": the static's label, then the job's value.
void ShowJobFact(DriverContext* context, PageRecord* page, const JobFact& fact) {
  HWND window = ControlWindow(context, page, fact.controlId);
  if (window == nullptr && ShtPageWindow(page) != nullptr) window = GetDlgItem(ShtPageWindow(page), fact.controlId);
  if (window == nullptr) return;
  WCHAR text[kTextChars] = {};
  GetWindowTextW(window, text, int(kTextChars));
  DWORD n = 0;
  while (n + 1 < kTextChars && text[n] != 0 && !(text[n] == u' ' && text[n + 1] == u' ')) ++n;  // the label
  WCHAR value[kTextChars] = {};
  if (Value(context, fact.onSetting) != 0) LoadValueName(context, fact.kindSetting, LONG(Value(context, fact.kindSetting)), value, kTextChars);
  if (value[0] == 0) StoLoadResourceString(context, kStringOff, value, kTextChars, FALSE);
  for (const WCHAR* part : {static_cast<const WCHAR*>(u"  "), static_cast<const WCHAR*>(value)})
    for (; *part != 0 && n + 1 < kTextChars; ++part) text[n++] = *part;
  text[n] = 0;
  SetWindowTextW(window, text);
}

void ShowJobSource(DriverContext* context, PageRecord* page) {
  HWND window = ControlWindow(context, page, kJobSourceText);
  if (window == nullptr && ShtPageWindow(page) != nullptr) window = GetDlgItem(ShtPageWindow(page), kJobSourceText);
  if (window == nullptr) return;
  WCHAR text[kTextChars] = {};
  LoadValueName(context, kSetDefaultSource, LONG(Value(context, kSetDefaultSource)), text, kTextChars);
  SetWindowTextW(window, text);
}

// --- The chapter list ------------------------------------------------------------------------------

// One placeholder row per possible entry; the rows are drawn from the entries themselves.
DWORD InitChapterList(DriverContext* context, ControlRecord* control) {
  if (control->window == nullptr) return 1;
  SendMessageW(control->window, LB_RESETCONTENT, 0, 0);
  CfgSendSettingsLoadedEvent(context);
  const LONG rows = CfgGetChapterCapacity(context);
  for (LONG i = 0; i < rows; ++i)
    SendMessageW(control->window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kPlaceholderRow));
  SendMessageW(control->window, LB_SETCURSEL, 0, 0);
  return 1;
}

// The record behind row `row`, or null for a row past the list.
const ChapterRecord* EntryOfRow(DriverContext* context, LONG row) {
  // Rows past the entry count are empty; CfgGetChapterRecord answers only for used ones.
  return CfgGetChapterRecord(context, row);
}

void DrawColumnText(HDC dc, const RECT& cell, const WCHAR* text) {
  const int length = int(wide::Length(text));
  SIZE size{};
  GetTextExtentPoint32W(dc, text, length, &size);
  const LONG top = cell.top + (cell.bottom - cell.top - size.cy) / 2;
  ExtTextOutW(dc, cell.left, top, ETO_CLIPPED | ETO_OPAQUE, &cell, text, UINT(length), nullptr);
}

void LineTo2(HDC dc, LONG x1, LONG y1, LONG x2, LONG y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

// The five columns of a row: number, page (or range), kind, tray and print.
void PaintChapterRow(DriverContext* context, const PageRecord* page, const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const RECT& row = item.rcItem;
  const bool view = page->pageId == kPageCoverMark;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const COLORREF background =
      GetSysColor(view ? COLOR_BTNFACE : (selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const COLORREF textColour =
      GetSysColor(view ? COLOR_GRAYTEXT : (selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  const COLORREF oldBack = SetBkColor(dc, background);
  SetTextColor(dc, textColour);
  ShtFillSolidRect(dc, &row, background);

  const LONG w = row.left + row.right;
  const LONG starts[6] = {0, w * 24 / 320, w * 50 / 320, w * 142 / 320, w * 246 / 320, row.right};
  WCHAR texts[5][kTextChars] = {};
  const LONG index = LONG(item.itemID);
  BaseFormatNumber(texts[0], kTextChars, static_cast<long long>(index) + 1);
  if (const ChapterRecord* entry = EntryOfRow(context, index); entry != nullptr && entry->page != 0) {
    if (entry->kind == kChapterKindRange) {
      std::memcpy(texts[1], entry->range, sizeof entry->range);
      texts[1][kChapterRangeChars - 1] = 0;
    } else {
      BaseFormatNumber(texts[1], kTextChars, entry->page);
    }
    if (entry->kind < std::size(kKindStrings))
      StoLoadResourceString(context, kKindStrings[entry->kind], texts[2], kTextChars, FALSE);
    if (entry->kind == kChapterKindCopy || entry->kind == kChapterKindRange) {
      if (ContextSettingItem* trayItem = CfgFindSettingItem(context, kSetChapterTray)) {
        const DWORD code = DWORD(CfgMapRawToOptionValue(context, trayItem, ULONG_PTR(LONG_PTR(SHORT(entry->tray)))));
        StoLoadResourceString(context, code, texts[3], kTextChars, FALSE);
      }
      if (entry->print < std::size(kPrintStrings))
        StoLoadResourceString(context, kPrintStrings[entry->print], texts[4], kTextChars, FALSE);
    }
  }
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  for (int c = 0; c < 5; ++c) {
    const RECT cell{row.left + starts[c], row.top, row.left + starts[c + 1] - 1, row.bottom - 1};
    DrawColumnText(dc, cell, texts[c]);
    if (c > 0) LineTo2(dc, row.left + starts[c] - 1, row.top, row.left + starts[c] - 1, row.bottom);
  }
  LineTo2(dc, row.left, row.bottom - 1, row.right, row.bottom - 1);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  SetTextColor(dc, GetSysColor(COLOR_MENUTEXT));
  SetBkColor(dc, oldBack);
}

DWORD DrawChapterListItem(DriverContext* context, const PageRecord* page, LPARAM lParam) {
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  if (item == nullptr || item->hDC == nullptr || item->itemID == UINT(-1)) return 1;
  if (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) PaintChapterRow(context, page, *item);
  if ((item->itemAction & ODA_FOCUS) || (item->itemState & ODS_FOCUS)) DrawFocusRect(item->hDC, &item->rcItem);
  return 1;
}

// Switching the chapter function on while an entry takes the job's own paper source warns once.
void WarnJobSourceInUse(DriverContext* context, PageRecord* page, ControlRecord* control) {
  if (control->window == nullptr || SendMessageW(control->window, BM_GETCHECK, 0, 0) != BST_CHECKED) return;
  if (Value(context, kSetFuncSelectChapter) != 0) return;
  const ULONG_PTR source = Value(context, kSetDefaultSource);
  if (source == kSourceAuto || DlgGetChapterCount(context) == 0) return;
  for (LONG n = 0; const ChapterRecord* entry = CfgGetChapterRecord(context, n); ++n) {
    if (ULONG_PTR(LONG_PTR(SHORT(entry->tray))) == source) {
      BaseShowWarningOk(context, ShtPageWindow(page), kMsgJobSourceInUse);
      return;
    }
  }
}

DWORD ChapterPageProc(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam) {
  if (control == nullptr) return 0;
  const WORD id = control->controlId;
  if (IsTrayStatus(id)) return PaintTrayStatus(context, page, control, message);
  const bool isList = id == kListChapters || id == kListChapterView;
  switch (message) {
    case WM_INITDIALOG:
      for (const JobFact& fact : kJobFacts)
        if (id == fact.controlId && page->pageId == kPageChapter) ShowJobFact(context, page, fact);
      if (id == kJobSourceText && page->pageId == kPageChapter) ShowJobSource(context, page);
      if (isList) return InitChapterList(context, control);
      if (id == kComboChapterTray) return FillChapterTrayList(context, page, control);
      if (id == kEditPages && page->pageId == kPageChapter) ShtSetControlSettingText(context, kEditPages, u"");
      return 0;
    case WM_PAINT:
      // The rows draw themselves from the entries; the list keeps its selection.
      if (isList && control->window != nullptr) InvalidateRect(control->window, nullptr, FALSE);
      return isList ? 1 : 0;
    case WM_COMMAND:
      if (!IsCommandFor(control, message, wParam)) return 0;
      if (isList && HIWORD(wParam) == LBN_SELCHANGE) {
        ShtRefreshPage(context, page, 1);
        return 1;
      }
      if (id == kButtonAdd) return DlgChapterCommand(context, kCommandAdd, nullptr);
      if (id == kButtonDelete) return DlgChapterCommand(context, kCommandDelete, nullptr);
      if (id == kButtonDeleteAll) return DlgChapterCommand(context, kCommandDeleteAll, nullptr);
      if (id == kCheckChapter) WarnJobSourceInUse(context, page, control);
      return 0;
    default:
      return 0;
  }
}

// --- Commands ------------------------------------------------------------------------------------

// Repaints the list after its entries or selection changed; the page follows as it does for a
// selection the user makes, so that the delete button matches the selected row.
void RepaintList(DriverContext* context, HWND list) {
  if (list == nullptr) return;
  InvalidateRect(list, nullptr, TRUE);
  ShtRefreshPage(context, ChapterPage(context), 1);
}

void AddTypedPages(DriverContext* context) {
  PageRecord* page = ChapterPage(context);
  HWND window = ShtPageWindow(page);
  WCHAR text[kPageListChars + 1] = {};
  ShtGetControlSettingText(context, kEditPages, text, kPageListChars + 1);
  const DWORD message = DlgAddChapterPages(context, text);
  HWND list = ChapterListWindow(context);
  if (message != 0) {
    BaseShowWarningOk(context, window, WORD(message));
    if (HWND edit = ControlWindow(context, page, kEditPages)) SetFocus(edit);
  } else if (list != nullptr && DlgGetChapterCount(context) > 0) {
    SendMessageW(list, LB_SETCURSEL, WPARAM(DlgGetChapterCount(context) - 1), 0);
  }
  RepaintList(context, list);
}

// --- The undo copy of the entries ----------------------------------------------------------------

// The module's private copy: the records it holds, then the records.
struct UndoCopy {
  LONG capacity;
  ChapterRecord rows[1];
};

UndoCopy** UndoSlot(void* privateBuffer) { return static_cast<UndoCopy**>(privateBuffer); }

void PushEntries(DriverContext* context, void* privateBuffer) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (privateBuffer == nullptr || work == nullptr) return;
  CfgGetChapterCapacity(context);  // the records exist from here on
  const LONG capacity = work->chapterRecords != nullptr ? work->chapterCapacity : 0;
  if (capacity <= 0) return;
  UndoCopy*& copy = *UndoSlot(privateBuffer);
  if (copy == nullptr) {
    copy = static_cast<UndoCopy*>(CfgAllocZeroed(sizeof(UndoCopy) + SIZE_T(capacity) * sizeof(ChapterRecord)));
    if (copy == nullptr) return;
    copy->capacity = capacity;
  }
  // The copy is sized by the records allocated, never by a later wdmChapterMax.
  const LONG n = copy->capacity < capacity ? copy->capacity : capacity;
  std::memcpy(copy->rows, work->chapterRecords, SIZE_T(n) * sizeof(ChapterRecord));
}

void PopEntries(DriverContext* context, void* privateBuffer) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (privateBuffer == nullptr || work == nullptr || work->chapterRecords == nullptr) return;
  const UndoCopy* copy = *UndoSlot(privateBuffer);
  if (copy == nullptr) return;
  const LONG n = copy->capacity < work->chapterCapacity ? copy->capacity : work->chapterCapacity;
  std::memcpy(work->chapterRecords, copy->rows, SIZE_T(n) * sizeof(ChapterRecord));
}

// Event 3 for the delete button: disabled while the selected row holds no entry.
DWORD DecideDeleteButton(DriverContext* context, ULONG_PTR* args) {
  auto* control = args != nullptr ? reinterpret_cast<ControlRecord*>(args[0]) : nullptr;
  if (control == nullptr || control->controlId != kButtonDelete) return 0;
  HWND list = ChapterListWindow(context);
  const LRESULT selected = list != nullptr ? SendMessageW(list, LB_GETCURSEL, 0, 0) : LB_ERR;
  const ChapterRecord* entry = selected >= 0 ? EntryOfRow(context, LONG(selected)) : nullptr;
  const bool disabled = entry == nullptr || entry->page == 0;
  control->state = WORD((control->state & ~kControlStateGreyMask) | ((disabled ? 1 : 0) << kControlStateGreyShift));
  args[2] = 1;
  return 1;
}

}  // namespace

// --- Module handlers -----------------------------------------------------------------------------

DWORD DlgChapterCommand(DriverContext* context, WORD command, void* privateBuffer) {
  switch (command) {
    case kCommandAdd:
      AddTypedPages(context);
      return 1;
    case kCommandDelete:
      if (BaseAskOkCancelWarning(context, ShtPageWindow(ChapterPage(context)), kMsgConfirmDelete) == IDOK)
        DlgDeleteChapterEntry(context);
      return 1;
    case kCommandDeleteAll:
      if (BaseAskOkCancelWarning(context, ShtPageWindow(ChapterPage(context)), kMsgConfirmDeleteAll) == IDOK)
        DlgDeleteAllChapterEntries(context);
      return 1;
    default:
      return CfgHandleChapterCommand(context, command, privateBuffer);
  }
}

DWORD DlgChapterDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                           WPARAM wParam, LPARAM lParam, void* /*privateBuffer*/) {
  if (page == nullptr) return 0;
  switch (page->pageId) {
    case kPageCover:
    case kPageMark:
    case kPageBackCover:
    case kPageReverseCover:
      return CoverPageProc(context, page, control, message);
    case kPageCoverMark:
    case kPageChapter:
      if (message == WM_DRAWITEM)
        return control != nullptr && (control->controlId == kListChapters || control->controlId == kListChapterView)
                   ? DrawChapterListItem(context, page, lParam)
                   : 0;
      return ChapterPageProc(context, page, control, message, wParam);
    default:
      return 0;
  }
}

DWORD DlgChapterEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void* privateBuffer) {
  switch (event) {
    case kEventModulesReady:
      if (privateBuffer != nullptr) *UndoSlot(privateBuffer) = nullptr;
      return 0;
    case kEventModulesFreeing:
      if (privateBuffer != nullptr) {
        CfgFreeIfSet(*UndoSlot(privateBuffer));
        *UndoSlot(privateBuffer) = nullptr;
      }
      return 0;
    case kEventControlState:
      return DecideDeleteButton(context, args);
    case kEventSettingsLoaded:
      CfgRecheckChapterRecords(context);
      return 1;
    case kEventClosingButton: {
      const auto* page = args != nullptr ? reinterpret_cast<const PageRecord*>(args[0]) : nullptr;
      if (page != nullptr && page->pageId == kPageChapter && args[2] == IDOK) CfgAssignChapterTrays(context);
      return 0;
    }
    case kEventUndoPushed:
      PushEntries(context, privateBuffer);
      return 0;
    case kEventUndoRestored:
      PopEntries(context, privateBuffer);
      return 0;
    default:
      return CfgHandleChapterEvent(context, event, args, privateBuffer);
  }
}

LONG DlgGetChapterCount(DriverContext* context) { return LONG(WORD(Value(context, kSetChapterNum))); }



DWORD DlgAddChapterPages(DriverContext* context, std::u16string_view text) {
  // The page buffer holds 512 numbers: a larger limit is refused as a full list.
  if (LONG(WORD(Value(context, kSetChapterMax))) >= LONG(kPageListMax)) return kMsgPageListTooMany;
  if (const DWORD bad = DlgCheckPageListChars(text); bad != 0) return bad;
  static_assert(sizeof(PageList) < 32 * 1024);
  auto* list = static_cast<PageList*>(CfgAllocZeroed(sizeof(PageList)));
  if (list == nullptr) return 0;
  const bool ranges = Value(context, kSetChapterKind) == ULONG_PTR(kChapterKindRange);
  DWORD message = DlgParsePageList(text, ranges, CfgGetChapterCapacity(context), *list);
  if (message == 0 && list->count > 0) {
    DlgSortPageList(*list);
    DWORD reason = 0;
    if (CfgAddChapterEntries(context, ChapterPage(context), list->pages, 0, list->texts, &reason) != 0)
      message = reason;
  }
  CfgFreeIfSet(list);
  return message;
}

void DlgDeleteChapterEntry(DriverContext* context) {
  HWND list = ChapterListWindow(context);
  if (list == nullptr) return;
  const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (selected < 0 || CfgDeleteChapterEntry(context, LONG(selected)) != 0) return;
  const LONG count = DlgGetChapterCount(context);
  // The row of a deleted last entry is empty now: the selection moves up onto the new last one.
  if (LONG(selected) >= count && count > 0) SendMessageW(list, LB_SETCURSEL, WPARAM(count - 1), 0);
  RepaintList(context, list);
}

void DlgDeleteAllChapterEntries(DriverContext* context) {
  CfgClearChapterEntries(context);
  if (HWND list = ChapterListWindow(context)) {
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    RepaintList(context, list);
  }
}
