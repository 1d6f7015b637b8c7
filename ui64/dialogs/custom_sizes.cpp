#include "dialogs/custom_sizes.h"

#include <algorithm>
#include <cstdio>

#include "base/devmode_ui.h"
#include "base/dialog_controls.h"
#include "core/context_services.h"
#include "core/settings_units.h"
#include "settings/custom_size.h"
#include "core/driver_context.h"
#include "core/interface_calls.h"
#include "core/languages.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "dialogs/list_items.h"
#include "lists/user_sizes.h"
#include "model/model_query.h"
#include "model/model_services.h"
#include "printer/work_paths.h"
#include "sheets/kind_dispatch.h"
#include "sheets/page_refresh.h"
#include "sheets/ui_rules.h"
#include "store/display_texts.h"
#include "store/ini_access.h"
#include "db/ini_keys.h"
#include "store/paths.h"
#include "store/section_swap.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "store/user_sizes.h"
#include "sheets/page_records.h"

namespace {

constexpr WORD kPageUnit = 1013;

// Page 1017.
constexpr WORD kListSizes = 2364, kComboTray = 2217, kButtonDefaults = 2227, kButtonUnit = 20985;
// The size edits and spinners of each display unit: one set shows, the others lie under it hidden.
constexpr WORD kMetricSet[] = {2220, 2221, 2224, 2225};
constexpr WORD kInchSet[] = {2392, 2393, 2394, 2395};
constexpr WORD kOtherSet[] = {2398, 2399, 2400, 2401};
// The orientation radios, {portrait, landscape}: the editor's own list, and the two roll lists
// beside it in the same box, which no setting holds for a size of the list.
constexpr WORD kOrientationRadios[2] = {2679, 2680};
constexpr WORD kRollRadios[] = {3069, 3070, 3071, 3072};
constexpr DWORD kOrientPortrait = 2;
constexpr ULONG_PTR kDefaultTray = 4;  // manual feed
// The range texts: length first.
constexpr WORD kLengthRange = 20997, kWidthRange = 20998;
constexpr DWORD kMetricUnitName = 153, kInchUnitName = 154;
constexpr WORD kListEdits[] = {2220, 2224, 2365, 2392, 2394, 2398, 2400};
constexpr WORD kListSpins[] = {2221, 2225, 2393, 2395, 2399, 2401};
// Page 1041.
constexpr WORD kInputEdits[] = {2682, 2683, 2684, 2689, 2690, 2691};
constexpr WORD kInputSpins[] = {2685, 2686, 2687, 2692, 2693, 2694};
constexpr WORD kInputInchFollowers[] = {2697, 2701, 2702, 2704};
// The size edits of a third unit, which lie on the millimetre and inch edits: no unit shows them.
constexpr WORD kInputOtherSet[] = {2684, 2687, 2691, 2694};
constexpr WORD kInputTray = 2697, kInputLandscape = 2702, kInputUnit = 21379;
constexpr WORD kInputLengthRange = 21377, kInputWidthRange = 21378;

constexpr DWORD kListTextChars = 1025;

// Controls of page 1041 re-pointed by commands 200 (paper) and 201 (print); a zero row ends each.
struct Rebinding {
  WORD control;
  WORD setting;
};
constexpr Rebinding kPaperBinding[] = {{2682, 341}, {2683, 341}, {2684, 341}, {2685, 341}, {2686, 341},
                                       {2687, 341}, {2689, 340}, {2690, 340}, {2691, 340}, {2692, 340},
                                       {2693, 340}, {2694, 340}, {2697, 342}, {2701, 343}, {2702, 343},
                                       {3073, 1163}, {3074, 1163}, {0, 0}};
constexpr Rebinding kPrintBinding[] = {{2682, 345}, {2683, 345}, {2684, 345}, {2685, 345}, {2686, 345},
                                       {2687, 345}, {2689, 344}, {2690, 344}, {2691, 344}, {2692, 344},
                                       {2693, 344}, {2694, 344}, {2697, 346}, {2701, 347}, {2702, 347},
                                       {3073, 1165}, {3074, 1165}, {0, 0}};
// {length, width} pairs of command 202; the first is the editor of page 1017.
constexpr WORD kLongerSidePairs[][2] = {{917, 916}, {341, 340}, {345, 344}, {0, 0}};


template <size_t N>
bool IsOneOf(const WORD (&ids)[N], WORD id) {
  return std::find(ids, ids + N, id) != ids + N;
}

LONG Length(DriverContext* context, DWORD setting) { return LONG(CfgGetOptionValue(context, setting)); }
void SetLength(DriverContext* context, DWORD setting, LONG value) {
  CfgSetOptionValue(context, setting, ULONG_PTR(DWORD(value)));
}

bool InputEditsPaper(DriverContext* context) { return CfgGetSettingValue(context, kSetInputFreeSizeType) == 1; }

DWORD CurrentIndex(DriverContext* context) {
  const ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr ? work->userSizeIndex : 0;
}
void SetCurrentIndex(DriverContext* context, DWORD index) {
  if (ContextWorkArea* work = CfgGetWorkArea(context)) work->userSizeIndex = WORD(index);
}

void Rebind(DriverContext* context, const Rebinding* rows) {
  for (; rows->control != 0; ++rows) {
    auto* control = const_cast<ControlRecord*>(CfgFindControlById(context, nullptr, rows->control));
    const SettingItem* item = CfgFindDatabaseItem(rows->setting);
    if (control != nullptr && item != nullptr) control->setting = item;
  }
}

void PutLongerSideFirst(DriverContext* context) {
  for (size_t i = 0; kLongerSidePairs[i][0] != 0; ++i) {
    const LONG length = Length(context, kLongerSidePairs[i][0]);
    const LONG width = Length(context, kLongerSidePairs[i][1]);
    if (length >= width) continue;
    SetLength(context, kLongerSidePairs[i][0], width);
    SetLength(context, kLongerSidePairs[i][1], length);
    if (i == 0) StoCaptureUserSizeToCache(context, CurrentIndex(context));
  }
  if (StoIsInchCustomPaper(context) && InputEditsPaper(context)) {
    const LONG length = LONG(CfgGetSettingValue(context, kSetPaperINCHLength));
    const LONG width = LONG(CfgGetSettingValue(context, kSetPaperINCHWidth));
    if (length < width) {
      CfgSetSettingValue(context, kSetPaperINCHLength, ULONG_PTR(DWORD(width)));
      CfgSetSettingValue(context, kSetPaperINCHWidth, ULONG_PTR(DWORD(length)));
    }
  }
}

// --- The unit dialog ------------------------------------------------------------------------------

// The first enabled length (or width) edit of page 1041 and its display limits; false without one.
bool InputEditLimits(DriverContext* context, BOOL length, LONG* minimum, LONG* maximum) {
  const PageRecord* page = CfgFindPageById(context, kPageFreeSizeInput);
  const ControlRecord* edit = CfgFindEnabledCustomSizeEdit(context, page, length);
  return edit != nullptr && CfgGetControlRangeInDisplayUnitsOn(context, kPageFreeSizeInput, edit, minimum, maximum) != 0;
}

// The inch value of a stored length, now that the display shows inches.
LONG InchesOf(DriverContext* context, DWORD stored, BOOL length) {
  const LONG dots = Length(context, stored);
  // A size at the model's default converts directly, so the default stays the default.
  if (DlgIsCustomSizeAtDefault(context, dots, length)) return CfgToDisplayLength(context, 0, dots);
  LONG inches = StoTenthMmToInch(CfgDotsToLength(kUnitTenthMm, dots, 1200));
  LONG low = 0, high = 0;
  if (InputEditLimits(context, length, &low, &high)) {
    if (inches > high) inches = high;
    if (inches < low) inches = low;
  }
  return inches;
}

// The stored length of an inch value, now that the display shows millimetres.
LONG DotsOf(DriverContext* context, DWORD stored, DWORD inch, BOOL length) {
  const LONG current = Length(context, stored);
  if (DlgIsCustomSizeAtDefault(context, current, length)) return current;
  const LONG tenths = StoInchToTenthMm(LONG(CfgGetSettingValue(context, inch)));
  LONG dots = CfgFromDisplayLength(context, 0, tenths);
  LONG low = 0, high = 0;
  if (InputEditLimits(context, length, &low, &high)) {
    const LONG highDots = CfgFromDisplayLength(context, 0, high);
    const LONG lowDots = CfgFromDisplayLength(context, 0, low);
    if (dots > highDots) dots = highDots;
    if (dots < lowDots) dots = lowDots;
  }
  return dots;
}


// --- What the list dialog shows beside the editor ----------------------------------------------------

// The window of item `id`, bound to its record or not yet.
HWND ItemWindow(PageRecord* page, WORD id) {
  const ControlRecord* control = BaseControlOf(page, id);
  if (control != nullptr && control->window != nullptr) return control->window;
  HWND dialog = ShtPageWindow(page);
  return dialog != nullptr ? GetDlgItem(dialog, id) : nullptr;
}

void SetHidden(PageRecord* page, WORD id, bool hidden) {
  ControlRecord* control = BaseControlOf(page, id);
  if (control == nullptr) return;
  control->state = WORD((control->state & ~kControlStateHiddenMask) | (hidden ? 1 : 0));
  // A refresh greys whatever is hidden; a control shown again is enabled unless its rules grey it.
  if (!hidden) control->state = WORD(control->state & ~kControlStateGreyMask);
  if (HWND window = ItemWindow(page, id)) ShowWindow(window, hidden ? SW_HIDE : SW_SHOW);
}

// The size edits of the display unit show; the twins of the other units, which lie on them, hide.
void ShowUnitEdits(DriverContext* context, PageRecord* page) {
  const bool metric = CfgIsMetricDisplay(context) != 0;
  for (WORD id : kMetricSet) SetHidden(page, id, !metric);
  for (WORD id : kInchSet) SetHidden(page, id, metric);
  for (WORD id : kOtherSet) SetHidden(page, id, true);
}

// A tray list offers the trays of its tray setting by their names and shows its value; each entry
// carries the tray's option code, as the entries the page engine fills do, so that the engine's
// refresh shows the same tray.
void FillTrayList(DriverContext* context, PageRecord* page, WORD comboId, DWORD setting) {
  HWND combo = ItemWindow(page, comboId);
  const SettingValueList* values = CfgFindSettingValueList(setting);
  if (combo == nullptr || values == nullptr) return;
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  const LONG current = LONG(CfgGetSettingValue(context, setting));
  const DriverDatabase* db = CfgGetContextTemplate();
  for (DWORD k = 0; k < values->count; ++k) {
    const LONG raw = values->values[k];
    WCHAR text[kListTextChars] = {};
    DWORD code = 0;
    for (const CountedTable<const ValueNameRecord>* t : {db->valueNames1, db->valueNames2})
      for (ULONG_PTR i = 0; i < t->count && text[0] == 0; ++i)
        if (t->rows[i].settingId == setting && t->rows[i].valueFlag == 1 && t->rows[i].value == raw) {
          code = t->rows[i].valueId;
          StoLoadResourceString(context, code, text, kListTextChars, FALSE);
        }
    if (text[0] == 0) continue;
    const LRESULT at = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    if (at < 0) continue;
    SendMessageW(combo, CB_SETITEMDATA, WPARAM(at), LPARAM(code));
    if (raw == current) SendMessageW(combo, CB_SETCURSEL, WPARAM(at), 0);
  }
}

// The option code of the tray picked in a tray list, or 0.
LONG PickedTray(const ControlRecord* combo) {
  if (combo->window == nullptr) return 0;
  const LRESULT at = SendMessageW(combo->window, CB_GETCURSEL, 0, 0);
  const LRESULT code = at >= 0 ? SendMessageW(combo->window, CB_GETITEMDATA, WPARAM(at), 0) : CB_ERR;
  return code > 0 ? LONG(code) : 0;
}

// A size that was never set has no tray or orientation: the editor takes the defaults a default
// size has (manual feed, landscape), so that the lists show a choice and the limits apply.
void EditorDefaults(DriverContext* context) {
  if (CfgGetSettingValue(context, kSetFreeSizeTray) == 0) CfgSetSettingValue(context, kSetFreeSizeTray, kDefaultTray);
  const ULONG_PTR orientation = CfgGetSettingValue(context, kSetFreeSizeOrient);
  if (orientation != 1 && orientation != kOrientPortrait) CfgSetSettingValue(context, kSetFreeSizeOrient, 1);
}

// One radio of the orientation box is ticked: the editor's orientation. The roll radios share the
// box but say nothing about a size of the list, so none of them is ticked with it.
void ShowOrientation(DriverContext* context, PageRecord* page) {
  HWND dialog = ShtPageWindow(page);
  if (dialog == nullptr) return;
  const bool portrait = CfgGetSettingValue(context, kSetFreeSizeOrient) == kOrientPortrait;
  CheckRadioButton(dialog, kOrientationRadios[0], kOrientationRadios[1],
                   portrait ? kOrientationRadios[0] : kOrientationRadios[1]);
  for (WORD id : kRollRadios) CheckDlgButton(dialog, id, BST_UNCHECKED);
}

// Widens a static to hold its text on one line, within its dialog: the template sizes it for the
// label alone, and the figures after it would wrap out of sight.
void FitTextOnOneLine(HWND window, const WCHAR* text) {
  HWND dialog = GetParent(window);
  RECT box{}, client{};
  if (dialog == nullptr || !GetWindowRect(window, &box) || !GetClientRect(dialog, &client)) return;
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&box), 2);
  HDC dc = GetDC(window);
  if (dc == nullptr) return;
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
  SIZE size{};
  const BOOL measured = GetTextExtentPoint32W(dc, text, lstrlenW(text), &size);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  const LONG room = client.right - box.left - 8;
  const LONG width = std::min<LONG>(size.cx + 4, room);
  if (!measured || width <= box.right - box.left) return;
  SetWindowPos(window, nullptr, 0, 0, width, box.bottom - box.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// "Length range:  148.0 - 432.0 mm" (or "Length range:  (148.0 - 432.0 mm)" with `brackets`): the
// label, then the limits of custom paper for `tray` and `orientation` in the display unit. A tray
// the limit table has no row for takes what the size's edit `edit` accepts, which is what the
// user can enter there; the label stands alone when neither is known.
void ShowRange(DriverContext* context, PageRecord* page, WORD id, bool length, LONG tray, LONG orientation,
               bool brackets, const ControlRecord* edit) {
  HWND window = ItemWindow(page, id);
  if (window == nullptr) return;
  WCHAR text[kListTextChars] = {};
  GetWindowTextW(window, text, int(kListTextChars));
  // The label is the text up to the two blanks that part it from the figures written before.
  DWORD n = 0;
  while (n + 1 < kListTextChars && text[n] != 0 && !(text[n] == u' ' && text[n + 1] == u' ')) ++n;
  text[n] = 0;
  // The limits of the editor's tray and orientation.
  const bool metric = CfgIsMetricDisplay(context) != 0;
  LONG minimum = 0, maximum = 0;
  bool known = false;
  if (CfgGetCustomPaperLimits(context, SHORT(tray), SHORT(orientation), &maximum, &minimum, length ? TRUE : FALSE) != 0) {
    minimum = CfgToDisplayLength(context, 0, minimum);
    maximum = CfgToDisplayLength(context, 0, maximum);
    known = true;
  } else if (edit != nullptr) {
    known = CfgGetControlRangeInDisplayUnitsOn(context, page->pageId, edit, &minimum, &maximum) != 0;
  }
  if (known) {
    WCHAR low[32] = {}, high[32] = {}, unit[16] = {};
    StoFormatFixedPoint(low, 32, metric ? 10 : 100, minimum, context);
    StoFormatFixedPoint(high, 32, metric ? 10 : 100, maximum, context);
    StoLoadResourceString(context, metric ? kMetricUnitName : kInchUnitName, unit, 16, FALSE);
    for (const WCHAR* part : {brackets ? u"  (" : u"  ", static_cast<const WCHAR*>(low), u" - ",
                              static_cast<const WCHAR*>(high), static_cast<const WCHAR*>(unit), brackets ? u")" : u""})
      for (; *part != 0 && n + 1 < kListTextChars; ++part) text[n++] = *part;
    text[n] = 0;
  }
  SetWindowTextW(window, text);
  FitTextOnOneLine(window, text);
}

// Everything beside the edits that follows the editor's size: orientation and ranges.
void ShowEditorFacts(DriverContext* context, PageRecord* page) {
  ShowOrientation(context, page);
  const LONG tray = LONG(CfgGetSettingValue(context, kSetFreeSizeTray));
  const LONG orientation = LONG(CfgGetSettingValue(context, kSetFreeSizeOrient));
  const bool metric = CfgIsMetricDisplay(context) != 0;
  ShowRange(context, page, kLengthRange, true, tray, orientation, false, BaseControlOf(page, metric ? kMetricSet[0] : kInchSet[0]));
  ShowRange(context, page, kWidthRange, false, tray, orientation, false, BaseControlOf(page, metric ? kMetricSet[2] : kInchSet[2]));
}

// --- What the input dialog shows beside its edits ---------------------------------------------------

// The setting a control of the input dialog is bound to now (the paper's or the print size's).
DWORD InputSettingOf(PageRecord* page, WORD id) {
  const ControlRecord* control = BaseControlOf(page, id);
  return control != nullptr && control->setting != nullptr ? DWORD(control->setting->id) : 0;
}

// A custom size never set has no tray or orientation: it takes those a user size starts with
// (manual feed, landscape), so that the source list shows a choice and the ranges apply.
void InputDefaults(DriverContext* context, PageRecord* page) {
  const DWORD tray = InputSettingOf(page, kInputTray), orientation = InputSettingOf(page, kInputLandscape);
  if (tray != 0 && !CfgIsValueInSettingList(tray, LONG(CfgGetSettingValue(context, tray))))
    CfgSetSettingValue(context, tray, kDefaultTray);
  if (orientation != 0) {
    const ULONG_PTR value = CfgGetSettingValue(context, orientation);
    if (value != 1 && value != kOrientPortrait) CfgSetSettingValue(context, orientation, 1);
  }
}

// The range texts of the input dialog: the limits of the size's tray and orientation.
void ShowInputRanges(DriverContext* context, PageRecord* page) {
  const DWORD tray = InputSettingOf(page, kInputTray), orientation = InputSettingOf(page, kInputLandscape);
  if (tray == 0 || orientation == 0) return;
  const LONG trayValue = LONG(CfgGetSettingValue(context, tray));
  const LONG orientationValue = LONG(CfgGetSettingValue(context, orientation));
  ShowRange(context, page, kInputLengthRange, true, trayValue, orientationValue, true,
            CfgFindEnabledCustomSizeEdit(context, page, TRUE));
  ShowRange(context, page, kInputWidthRange, false, trayValue, orientationValue, true,
            CfgFindEnabledCustomSizeEdit(context, page, FALSE));
}

// The text of size `index` in the list: its name and size; a size never named goes by its place
// in the list ("Custom size 3"), and one that holds no size yet shows that name alone.
void SizeText(DriverContext* context, DWORD index, WCHAR* text) {
  StoLoadResourceString(context, kFirstSizeString + index, text, kListTextChars, TRUE);
  const CustomSizeSlot* slot = StoGetCustomSizeSlot(context, index);
  if (slot == nullptr || slot->userName[0] != 0) return;
  WCHAR size[kListTextChars];
  std::copy(text, text + kListTextChars, size);
  StoLoadResourceString(context, kFirstSizeString + index, text, kListTextChars, FALSE);
  if (slot->width == 0 && slot->length == 0) return;
  DWORD n = 0;
  while (n + 1 < kListTextChars && text[n] != 0) ++n;
  if (n + 1 < kListTextChars) text[n++] = u' ';
  for (const WCHAR* c = size; *c != 0 && n + 1 < kListTextChars; ++c) text[n++] = *c;
  text[n] = 0;
}

// --- The list dialog ------------------------------------------------------------------------------

HWND ListWindow(PageRecord* page) {
  const ControlRecord* list = BaseControlOf(page, kListSizes);
  return list != nullptr ? list->window : nullptr;
}

// After an edit or spinner changed the editor: the list shows the current size, which takes the
// editor's values.
void AfterEditorChange(DriverContext* context, PageRecord* page) {
  const DWORD index = CurrentIndex(context);
  if (HWND list = ListWindow(page)) SendMessageW(list, LB_SETCURSEL, index, 0);
  StoCaptureUserSizeToCache(context, index);
  if (HWND list = ListWindow(page)) InvalidateRect(list, nullptr, FALSE);
}

void FillSizeList(DriverContext* context, HWND list) {
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  auto* text = static_cast<WCHAR*>(CfgAllocZeroed(kListTextChars * sizeof(WCHAR)));
  if (text == nullptr) return;
  for (DWORD n = 0; n < StoGetUserSizeSlotCount(); ++n) {
    SizeText(context, n, text);
    const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    if (at >= 0) SendMessageW(list, LB_SETITEMDATA, WPARAM(at), kFirstSizeString + n);
  }
  CfgFreeIfSet(text);
}

// The user chose another size: the old one keeps the editor's values, the new one fills it.
void SelectSize(DriverContext* context, PageRecord* page, ControlRecord* list, WPARAM wParam, LPARAM lParam) {
  ShtApplyControlChange(context, page, list, wParam, lParam);
  StoCaptureUserSizeToCache(context, CurrentIndex(context));
  const LRESULT selection = list->window != nullptr ? SendMessageW(list->window, LB_GETCURSEL, 0, 0) : LB_ERR;
  if (selection < 0 || DWORD(selection) >= StoGetUserSizeSlotCount()) return;
  SetCurrentIndex(context, DWORD(selection));
  StoApplyUserSizeCacheToEditor(context, DWORD(selection));
  EditorDefaults(context);
  ShtApplyControlChange(context, page, list, wParam, lParam);
  InvalidateRect(list->window, nullptr, FALSE);
  ShtRefreshPage(context, page, 0);
  FillTrayList(context, page, kComboTray, kSetFreeSizeTray);
  ShowEditorFacts(context, page);
}

DWORD DrawSizeItem(DriverContext* context, ControlRecord* list, const DRAWITEMSTRUCT* item) {
  if (item == nullptr || (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0) return 0;
  if (item->itemData != 0) {
    const bool disabled = list->window != nullptr && !IsWindowEnabled(list->window);
    const bool current = item->itemData - kFirstSizeString == CurrentIndex(context);
    const ListItemLook look = disabled ? ListItemLook::kDisabled : current ? ListItemLook::kSelected : ListItemLook::kNormal;
    WCHAR text[kListTextChars];
    SizeText(context, DWORD(item->itemData - kFirstSizeString), text);
    DlgFillListItem(item, look);
    DlgDrawListItemText(item, look, text, item->rcItem.left);
  }
  DlgDrawListItemFocus(item);
  return 1;
}

DWORD SizeListMessage(DriverContext* context, PageRecord* page, ControlRecord* list, UINT message, WPARAM wParam,
                      LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      if (list->window == nullptr) return 1;
      if (SendMessageW(list->window, LB_GETCOUNT, 0, 0) != LRESULT(StoGetUserSizeSlotCount()))
        FillSizeList(context, list->window);
      SetCurrentIndex(context, 0);
      SendMessageW(list->window, LB_SETCURSEL, 0, 0);
      StoApplyUserSizeCacheToEditor(context, 0);
      EditorDefaults(context);
      ShtApplyControlChange(context, page, list, MAKEWPARAM(kListSizes, LBN_SELCHANGE), LPARAM(list->window));
      ShowUnitEdits(context, page);
      FillTrayList(context, page, kComboTray, kSetFreeSizeTray);
      ShowEditorFacts(context, page);
      return 1;
    }
    case WM_DRAWITEM: return DrawSizeItem(context, list, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_COMMAND:
      if (LOWORD(wParam) != kListSizes) return 0;
      switch (HIWORD(wParam)) {
        case LBN_SELCHANGE: SelectSize(context, page, list, wParam, lParam); return 1;
        case LBN_SETFOCUS:
          if (list->window != nullptr) SendMessageW(list->window, LB_SETCURSEL, CurrentIndex(context), 0);
          if (HWND dialog = ShtPageWindow(page)) {
            SendMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, 0);
            SendMessageW(dialog, WM_LBUTTONUP, 0, 0);
          }
          return 1;
        case LBN_KILLFOCUS: return 1;
        default: return 0;
      }
    default: return 0;
  }
}

// The default button: every size back to the driver's default, then the first one shown.
DWORD ResetAllSizes(DriverContext* context, PageRecord* page, ControlRecord* button, WPARAM wParam, LPARAM lParam) {
  LstLoadDefaultCustomSizeCache(context);
  for (DWORD n = 0; n < StoGetUserSizeSlotCount(); ++n) {
    StoApplyUserSizeCacheToEditor(context, n);
    ShtApplyControlChange(context, page, button, wParam, lParam);
    SetCurrentIndex(context, n);
    StoCaptureUserSizeToCache(context, n);
  }
  HWND list = ListWindow(page);
  LRESULT selection = 0;
  if (list != nullptr) {
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    selection = SendMessageW(list, LB_GETCURSEL, 0, 0);
  }
  SetCurrentIndex(context, selection >= 0 ? DWORD(selection) : 0);
  StoApplyUserSizeCacheToEditor(context, 0);
  if (list != nullptr) InvalidateRect(list, nullptr, FALSE);
  ShtRefreshPage(context, page, 0);
  return 1;
}

}  // namespace

// --- Commands and messages ------------------------------------------------------------------------

DWORD DlgCustomSizeCommand(DriverContext* context, WORD command, void* /*privateBuffer*/) {
  switch (command) {
    case 200: Rebind(context, kPaperBinding); return 1;
    case 201: Rebind(context, kPrintBinding); return 1;
    case 202: PutLongerSideFirst(context); return 1;
    case 203: BaseGetCustomPaperTray(context, DWORD(CfgGetSettingValue(context, kSetPaperSize)), 1); return 1;
    case 204: BaseGetCustomPaperTray(context, DWORD(CfgGetSettingValue(context, kSetOutPaperSize)), 1); return 1;
    case 205: StoCaptureUserSizeToCache(context, CurrentIndex(context)); return 1;
    default: return 0;
  }
}

DWORD DlgCustomSizeDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                              WPARAM wParam, LPARAM lParam, void* /*privateBuffer*/) {
  if (page == nullptr) return 0;
  switch (page->pageId) {
    case kPageFreeSize: return DlgFreeSizeListPageProc(context, page, control, message, wParam, lParam);
    case kPageFreeSizeInput: return DlgFreeSizeInputPageProc(context, page, control, message, wParam, lParam);
    case kPageUnit: return DlgUnitPageProc(context, page, control, message, wParam, lParam);
    default: return 0;
  }
}

DWORD DlgFreeSizeListPageProc(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                              WPARAM wParam, LPARAM lParam) {
  if (control == nullptr) return 0;
  const WORD id = control->controlId;
  if (message == WM_COMMAND && LOWORD(wParam) != id) return 0;
  if (id == kListSizes) return SizeListMessage(context, page, control, message, wParam, lParam);
  if (id == kComboTray) {
    if (message != WM_COMMAND) return 0;
    // The engine stores the tray after this; the size shown in the list keeps the editor's values.
    if (HWND list = ListWindow(page)) {
      const LRESULT selection = SendMessageW(list, LB_GETCURSEL, 0, 0);
      if (selection >= 0) StoCaptureUserSizeToCache(context, DWORD(selection));
    }
    // The list is filled from the tray setting's own values: the chosen one goes to the editor.
    if (HIWORD(wParam) == CBN_SELCHANGE) {
      if (const LONG code = PickedTray(control); code > 0) {
        CfgSetOptionValue(context, kSetFreeSizeTray, ULONG_PTR(code));
        StoCaptureUserSizeToCache(context, CurrentIndex(context));
        ShowEditorFacts(context, page);
      }
    }
    return 0;
  }
  if (id == kButtonDefaults) {
    return message == WM_COMMAND ? ResetAllSizes(context, page, control, wParam, lParam) : 0;
  }
  if (id == kButtonUnit) {
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return 0;
    // The rules open the unit dialog; once it is closed the edits of the unit now shown take
    // over from their twins, and the ranges are written in that unit.
    ShtApplyControlChange(context, page, control, wParam, lParam);
    ShowUnitEdits(context, page);
    // The refresh enables the edits now shown, which were greyed while hidden, and writes their values.
    ShtRefreshPage(context, page, 1);
    ShowEditorFacts(context, page);
    return 1;
  }
  if (IsOneOf(kListEdits, id)) {
    if (message != WM_COMMAND || (HIWORD(wParam) != EN_KILLFOCUS && HIWORD(wParam) != EN_CHANGE)) return 0;
    ShtApplyControlChange(context, page, control, wParam, lParam);
  } else if (IsOneOf(kListSpins, id)) {
    if (message != WM_VSCROLL || reinterpret_cast<HWND>(lParam) != control->window) return 0;
    ShtDispatchControlMessage(context, page, control, message, wParam, lParam);
  } else {
    return 0;
  }
  AfterEditorChange(context, page);
  return 1;
}

DWORD DlgFreeSizeInputPageProc(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                               WPARAM wParam, LPARAM lParam) {
  if (control == nullptr) return 0;
  const WORD id = control->controlId;
  if (message == WM_COMMAND && LOWORD(wParam) != id) return 0;
  if (IsOneOf(kInputEdits, id)) {
    if (message != WM_COMMAND || (HIWORD(wParam) != EN_KILLFOCUS && HIWORD(wParam) != EN_CHANGE)) return 0;
    ShtApplyControlChange(context, page, control, wParam, lParam);
    return 1;
  }
  if (IsOneOf(kInputSpins, id)) {
    if (message != WM_VSCROLL || reinterpret_cast<HWND>(lParam) != control->window) return 0;
    ShtDispatchControlMessage(context, page, control, message, wParam, lParam);
    return 1;
  }
  if (message == WM_INITDIALOG) {
    // Controls start in table order: with the first, the size's tray and orientation are settled
    // and the third unit's edits hide; the range texts are written as their statics start.
    if (page->controlCount != 0 && id == page->controls[0].controlId) {
      InputDefaults(context, page);
      for (WORD other : kInputOtherSet) SetHidden(page, other, true);
    }
    if (id == kInputWidthRange) ShowInputRanges(context, page);
    // The source list is filled from the tray setting's own values, as the model lists none.
    if (id == kInputTray) {
      FillTrayList(context, page, kInputTray, InputSettingOf(page, kInputTray));
      return 1;
    }
    return 0;
  }
  if (message != WM_COMMAND) return 0;
  if (id == kInputUnit) {
    if (HIWORD(wParam) != BN_CLICKED) return 0;
    // The rules open the unit dialog and show the edits of the unit picked; the ranges follow it.
    ShtApplyControlChange(context, page, control, wParam, lParam);
    ShtRefreshPage(context, page, 1);
    ShowInputRanges(context, page);
    return 1;
  }
  if (!IsOneOf(kInputInchFollowers, id)) return 0;
  // The tray, the orientation and the defaults change the size's limits: the ranges follow, and
  // an inch size of the paper is kept within them.
  ShtApplyControlChange(context, page, control, wParam, lParam);
  if (StoIsInchCustomPaper(context) && InputEditsPaper(context)) CfgClampCustomPaperInchSize(context);
  ShowInputRanges(context, page);
  return 1;
}

DWORD DlgUnitPageProc(DriverContext* context, PageRecord* /*page*/, ControlRecord* control, UINT message,
                      WPARAM wParam, LPARAM /*lParam*/) {
  if (message != WM_COMMAND || control != nullptr || LOWORD(wParam) != IDOK) return 0;
  const ULONG_PTR unit = CfgGetSettingValue(context, kSetDspUnit);
  if (CfgGetSettingValue(context, kSetWDspUnit) == unit) return 0;
  CfgSetSettingValue(context, kSetWDspUnit, unit);
  if (!InputEditsPaper(context)) return 0;
  if (StoIsInchCustomPaper(context)) {
    const LONG length = InchesOf(context, kSetPaperFreeSizeLength, TRUE);
    const LONG width = InchesOf(context, kSetPaperFreeSizeWidth, FALSE);
    CfgSetSettingValue(context, kSetPaperINCHLength, ULONG_PTR(DWORD(length)));
    CfgSetSettingValue(context, kSetPaperINCHWidth, ULONG_PTR(DWORD(width)));
  } else if (DlgIsMetricCustomPaper(context)) {
    const LONG length = DotsOf(context, kSetPaperFreeSizeLength, kSetPaperINCHLength, TRUE);
    const LONG width = DotsOf(context, kSetPaperFreeSizeWidth, kSetPaperINCHWidth, FALSE);
    SetLength(context, kSetPaperFreeSizeLength, length);
    SetLength(context, kSetPaperFreeSizeWidth, width);
  }
  return 0;
}

// --- Predicates and limits ------------------------------------------------------------------------

BOOL DlgIsMetricCustomPaper(DriverContext* context) {
  return CfgGetSettingValue(context, kSetDspUnit) == 0 && CfgGetSettingValue(context, kSetPaperSize) == kPaperCustom;
}

BOOL DlgIsCustomSizeAtDefault(DriverContext* context, LONG value, BOOL lengthFlag) {
  const PageRecord* page = CfgFindPageById(context, kPageFreeSizeInput);
  const ControlRecord* edit = CfgFindEnabledCustomSizeEdit(context, page, lengthFlag);
  if (edit == nullptr) return FALSE;
  // The edit's own model item (several edits show one setting, each with its own range).
  if (const auto* node = static_cast<const DescriptionItemNode*>(edit->modelNode))
    return value == MdlGetNodeDefault(node) ? TRUE : FALSE;
  if (edit->setting == nullptr) return FALSE;
  const DWORD setting = DWORD(edit->setting->id);
  LONG low = 0, high = 0;
  if (!MdlGetNumericRange(context, setting, &low, &high)) return FALSE;
  return value == MdlGetItemDefault(setting, context) ? TRUE : FALSE;
}


