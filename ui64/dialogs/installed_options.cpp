// The installed-options dialog. The option list is filled by the page engine from the model; this
// module draws its rows and switches the units. The paper-source list view is this module's
// alone: it fills, draws and follows it, and keeps the editors on the selected tray.
#include "dialogs/installed_options.h"

#include <commctrl.h>
#include <prsht.h>

#include <utility>

#include "base/dialog_controls.h"
#include "base/ui_work_area.h"
#include "core/devmode_validate.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "db/chapter_trays.h"
#include "db/setting_ids.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "sheets/control_access.h"
#include "sheets/kind_dispatch.h"
#include "sheets/kinds_lists.h"
#include "sheets/page_refresh.h"
#include "sheets/ui_rules.h"
#include "store/display_texts.h"
#include "sheets/page_records.h"

namespace {

// Routes the messages of page 1011 by control: the option list, the tray list, and the editors
// that show one tray at a time. The per-tray settings hold the real values; the editors' own
// settings are copies, loaded when a tray is selected and written back on each edit under the tray
// list's current setting. A unit switched in the option list may switch on units it depends on and
// then refill the tray list, since the model's rules decide which trays appear. Refilling selects
// the first row and reloads the editors, so per-tray values must be right before it runs.
constexpr WORD kPageOption = 1011;
constexpr WORD kOptionList = 2164, kTrayList = 2166, kPaperCombo = 2168, kMediaCombo = 2170, kPortraitRadio = 2173,
               kLandscapeRadio = 2175, kLockCheck = 2551, kDefaultButton = 2176;

// Each per-tray family (kSetTrayField0: 1 while the tray is listed; kSetTrayOrient0: 0 portrait,
// 1 landscape; kSetTray1Paper; kSetTray1Media; kSetTrayLock0) holds kTrayCount settings, indexed by
// the tray's chapter tray number.
constexpr LONG kTrayCount = 32;

// Option keys 285 to 288 have no row in the option table when this range is consulted;
// DrawOptionRow greys them while kSetOutputOptionTypeRemote is 0.
constexpr DWORD kRemoteOptionFirst = 285, kRemoteOptionLast = 288;
constexpr DWORD kSetTrayListItem = 1547;  // the tray list's item: its rules leave out missing trays
constexpr ULONG_PTR kFirstTrayOption = 2;  // the list's setting before the first row is listed

// The option list's pictures: DrawOptionRow first picks the off or on form and swaps it for its
// grey partner at the end.
constexpr DWORD kCheckOff = 7001, kCheckOffGrey = 7002, kCheckOn = 7003, kCheckOnGrey = 7004;
constexpr DWORD kPortraitFeedPicture = 6193, kLandscapeFeedPicture = 6194;
// String ids of the titles, in the order DrawTrayRow paints the cells: tray name, paper, feed
// picture, media. Reordering one means reordering the other.
constexpr DWORD kColumnTitles[] = {6001, 6002, 6003, 6004};
constexpr DWORD kTextChars = 1025;

// The page's controls as looked up for one message. A pointer may be null, so users of the struct
// test it before reading through it.
struct Controls {
  ControlRecord* options;
  ControlRecord* trays;
  ControlRecord* paper;
  ControlRecord* media;
  ControlRecord* portrait;
  ControlRecord* landscape;
  ControlRecord* lock;
};

Controls ControlsOf(PageRecord* page) {
  return {BaseControlOf(page, kOptionList), BaseControlOf(page, kTrayList),       BaseControlOf(page, kPaperCombo),
          BaseControlOf(page, kMediaCombo), BaseControlOf(page, kPortraitRadio), BaseControlOf(page, kLandscapeRadio),
          BaseControlOf(page, kLockCheck)};
}


// PSM_CHANGED goes to the page window's parent, the property sheet, which then marks the page as
// changed and enables Apply. Without a page window nothing is sent.
void TellSheetChanged(PageRecord* page) {
  if (HWND window = ShtPageWindow(page)) SendMessageW(GetParent(window), PSM_CHANGED, reinterpret_cast<WPARAM>(window), 0);
}

void Repaint(const ControlRecord* control) {
  if (control != nullptr && control->window != nullptr) InvalidateRect(control->window, nullptr, TRUE);
}

// A control without a window counts as enabled. The record itself must not be null, unlike in
// Repaint.
bool IsDisabled(const ControlRecord* control) {
  return control->window != nullptr && !IsWindowEnabled(control->window);
}

// True only on an exact match, so a setting holding a third value is neither the pair's value nor
// its opposite.
bool Holds(DriverContext* context, const InstalledOptionPair& pair) {
  return CfgGetOptionValue(context, pair.settingId) == ULONG_PTR(pair.value);
}

bool IsGreyRow(DriverContext* context, const InstalledOptionRow* row) {
  return row->greyCondition != nullptr && Holds(context, *row->greyCondition);
}

// Writes the pairs in order up to the one whose settingId is 0; a null list is an empty one. If a
// setting occurs twice, the later pair wins.
void Assign(DriverContext* context, const InstalledOptionPair* list) {
  for (; list != nullptr && list->settingId != 0; ++list) CfgSetOptionValue(context, list->settingId, list->value);
}

// Writes the same on1 and on2 pairs that DlgIsOptionOn tests, then the row's extra assignments. A
// settingId of 0 in on2 means the unit is described by on1 alone.
void SwitchOn(DriverContext* context, const InstalledOptionRow* row) {
  CfgSetOptionValue(context, row->on1.settingId, row->on1.value);
  if (row->on2.settingId != 0) CfgSetOptionValue(context, row->on2.settingId, row->on2.value);
  Assign(context, row->switchOn);
}

// The tray whose values the editors show: the tray of the list's setting.
LONG CurrentTray(DriverContext* context, const Controls& c) {
  // The result -1 means no tray can be addressed; callers must test for it before adding the index
  // to a family's first setting.
  if (c.trays == nullptr) return -1;
  return DlgTrayIndexOf(DWORD(ShtGetControlSettingValue(context, c.trays)));
}

// A list whose value has no entry (a tray's media nobody has named) shows no entry: the page's
// refresh keeps a selection it finds no entry for, which would show the last tray's value.
void ClearUnlistedChoice(DriverContext* context, const ControlRecord* combo) {
  if (combo->window == nullptr) return;
  // Entries are matched by their item data, which holds the value code, and not by their text or
  // position.
  const ULONG_PTR code = ShtGetControlSettingValue(context, combo);
  const LRESULT count = SendMessageW(combo->window, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i)
    if (ULONG_PTR(SendMessageW(combo->window, CB_GETITEMDATA, WPARAM(i), 0)) == code) return;
  // An index of -1 makes a combo box drop its selection and show an empty field.
  SendMessageW(combo->window, CB_SETCURSEL, WPARAM(-1), 0);
}

// The editors take the values of tray `t`.
void LoadEditors(DriverContext* context, const Controls& c, LONG t) {
  if (t < 0) return;
  // Each combo is paired with the first setting of its family, so tray 3's paper is read from
  // kSetTray1Paper + 3 and its media from kSetTray1Media + 3.
  for (const auto& [combo, base] : {std::pair{c.paper, kSetTray1Paper}, std::pair{c.media, kSetTray1Media}}) {
    if (combo == nullptr) continue;
    ShtSetControlSettingValue(context, combo, CfgGetOptionValue(context, base + DWORD(t)));
    ClearUnlistedChoice(context, combo);
  }
  // The radio pair shares a setting that holds the control id of the chosen button, not 0 or 1:
  // orientation 0 becomes 2173 and any other value 2175. EditorMessage converts back.
  if (c.portrait != nullptr)
    ShtSetControlSettingValue(context, c.portrait,
                             CfgGetOptionValue(context, kSetTrayOrient0 + t) != 0 ? kLandscapeRadio : kPortraitRadio);
  if (c.lock != nullptr) ShtSetControlSettingValue(context, c.lock, CfgGetOptionValue(context, kSetTrayLock0 + t));
}

// Every tray the list may name, listed now or once its unit is installed, takes the model's
// defaults of its paper, media, orientation and lock: the editors show these copies, so a
// Defaults that set back only the editors' own settings would show the old values again.
void ResetTraySettings(DriverContext* context, const ControlRecord* trays) {
  // Walks every entry of the model's pick list without asking MdlIsValueDisabled, which is how
  // trays that are not listed at the moment are reset too.
  const DescriptionItemNode* node = trays != nullptr ? ShtGetControlNode(context, trays) : nullptr;
  for (const void* entry = node != nullptr ? MdlNextPickOption(node, nullptr) : nullptr; entry != nullptr;
       entry = MdlNextPickOption(node, entry)) {
    const DWORD code = MdlGetValueCode(entry);
    if (code == 0) break;
    const LONG t = DlgTrayIndexOf(code);
    // An index of -1 would address the setting just before each family's first one, so such codes
    // are skipped.
    if (t < 0) continue;
    for (DWORD base : {kSetTray1Paper, kSetTray1Media, kSetTrayOrient0, kSetTrayLock0})
      CfgResetSettingToModelDefault(context, CfgFindSettingItem(context, base + DWORD(t)));
  }
}

// Records in kSetTrayField0 whether the tray is listed. Codes without a tray index are ignored,
// and a setting that already holds the value is not written again.
void SetTrayField(DriverContext* context, DWORD trayCode, ULONG_PTR listed) {
  const LONG t = DlgTrayIndexOf(trayCode);
  if (t < 0) return;
  if (CfgGetOptionValue(context, kSetTrayField0 + t) != listed) CfgSetOptionValue(context, kSetTrayField0 + t, listed);
}

// --- The tray list -----------------------------------------------------------------------------

void InsertColumns(DriverContext* context, HWND list) {
  RECT client{};
  GetClientRect(list, &client);
  // Four equal columns, rounded down: a client width of 403 gives 100 each and leaves 3 pixels,
  // which DrawTrayRow adds to the last cell.
  const int width = (client.right - client.left) / 4;
  for (int i = 0; i < 4; ++i) {
    WCHAR title[kTextChars] = {};
    StoLoadResourceString(context, kColumnTitles[i], title, kTextChars, TRUE);
    // Deleting column i before inserting it keeps the count at four when the list is filled again;
    // on the first fill there is nothing to delete and the call simply fails.
    SendMessageW(list, LVM_DELETECOLUMN, WPARAM(i), 0);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.cx = width;
    column.pszText = title;
    column.iSubItem = i;
    SendMessageW(list, LVM_INSERTCOLUMNW, WPARAM(i), reinterpret_cast<LPARAM>(&column));
  }
}

// Lists the trays the rules allow, in the model's order, and marks each tray listed or not.
void FillTrayList(DriverContext* context, PageRecord* page, ControlRecord* trays) {
  HWND list = trays->window;
  InsertColumns(context, list);
  // If no tray passes the rules below, the list's setting keeps this value and the editors load
  // the tray that code 2 stands for.
  ShtSetControlSettingValue(context, trays, kFirstTrayOption);
  const DescriptionItemNode* node = ShtGetControlNode(context, trays);
  int row = 0;
  for (const void* entry = node != nullptr ? MdlNextPickOption(node, nullptr) : nullptr; entry != nullptr;
       entry = MdlNextPickOption(node, entry)) {
    const DWORD code = MdlGetValueCode(entry);
    // A value code of 0 ends the walk.
    if (code == 0) break;
    // A tray the rules exclude gets no row but still has its field set to 0, so a mark of 1 from
    // an earlier fill does not survive.
    if (MdlIsValueDisabled(node, code, context) != 0) {
      SetTrayField(context, code, 0);
      continue;
    }
    SetTrayField(context, code, 1);
    WCHAR text[kTextChars] = {};
    StoLoadResourceString(context, code, text, kTextChars, TRUE);
    // The first row becomes the list's tray before it is inserted selected, so that its own
    // selection notice finds nothing to change.
    if (row == 0) ShtSetControlSettingValue(context, trays, code);
    // The tray code travels in lParam; selection notices and DrawTrayRow read it back from there.
    // Rows are numbered by `row`, not by model position, so excluded trays leave no gaps.
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    item.iItem = row;
    item.pszText = text;
    item.lParam = LPARAM(code);
    item.state = row == 0 ? (LVIS_SELECTED | LVIS_FOCUSED) : 0;
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    ++row;
  }
  // The editors are loaded here explicitly because the first row's selection notice finds the
  // setting already equal and skips its own load.
  LoadEditors(context, ControlsOf(page), CurrentTray(context, ControlsOf(page)));
}

// The list must be emptied before it is initialised again, because WM_INITDIALOG in
// TrayListMessage fills only a list with no items.
void RebuildTrayList(DriverContext* context, PageRecord* page, ControlRecord* trays) {
  if (trays == nullptr || trays->window == nullptr) return;
  SendMessageW(trays->window, LVM_DELETEALLITEMS, 0, 0);
  ShtInitControl(context, page, trays);
}

// The buffer must hold kTextChars characters. It is emptied first so that the caller has a
// terminated string even if the load writes nothing.
void LoadString(DriverContext* context, DWORD id, WCHAR* text) {
  text[0] = 0;
  StoLoadResourceString(context, id, text, kTextChars, TRUE);
}

// Paints the whole row itself, cell by cell from left to right, with one background for all cells.
// Disabled colours take precedence over the selection colours.
DWORD DrawTrayRow(DriverContext* context, ControlRecord* trays, const DRAWITEMSTRUCT* item) {
  // A change of focus alone needs no repaint: DrawFocusRect works by XOR, so drawing the rectangle
  // again removes the one already there.
  if (!(item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
    if ((item->itemAction & ODA_FOCUS) || (item->itemState & ODS_FOCUS)) DrawFocusRect(item->hDC, &item->rcItem);
    return 1;
  }
  HWND list = trays->window;
  const bool disabled = IsDisabled(trays);
  COLORREF background = GetSysColor(COLOR_WINDOW), colour = GetSysColor(COLOR_MENUTEXT);
  if (disabled) {
    background = GetSysColor(COLOR_BTNFACE);
    colour = GetSysColor(COLOR_GRAYTEXT);
  } else if (item->itemState & ODS_SELECTED) {
    background = GetSysColor(COLOR_HIGHLIGHT);
    colour = GetSysColor(COLOR_HIGHLIGHTTEXT);
  }
  WCHAR text[kTextChars] = {};
  LVITEMW read{};
  read.mask = LVIF_TEXT | LVIF_PARAM;
  read.iItem = int(item->itemID);
  read.pszText = text;
  read.cchTextMax = int(kTextChars);
  // One read fetches both the tray's name, for the first column, and its code, from which the
  // other cells find their settings.
  SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read));
  const LONG t = DlgTrayIndexOf(DWORD(read.lParam));
  RECT cell = item->rcItem;
  for (int column = 0; column < 4; ++column) {
    cell.right = cell.left + LONG(SendMessageW(list, LVM_GETCOLUMNWIDTH, WPARAM(column), 0));
    // The last cell runs to the row's right edge, and no cell passes it, so widened columns do not
    // paint outside the row and narrow ones leave no unpainted strip.
    if (column == 3 || cell.right > item->rcItem.right) cell.right = item->rcItem.right;
    WCHAR value[kTextChars] = {};
    if (column == 0) {
      ShtDrawEntryText(item->hDC, cell, cell.left, text, colour, background);
    } else if (t < 0) {
      // A row whose code has no tray index shows only its name; the remaining cells are still
      // filled, or old pixels would stay visible.
      ShtFillSolidRect(item->hDC, &cell, background);
    } else if (column == 1 || column == 3) {
      // The stored paper or media code is itself the string id of its name.
      LoadString(context, DWORD(CfgGetOptionValue(context, (column == 1 ? kSetTray1Paper : kSetTray1Media) + t)), value);
      ShtDrawEntryText(item->hDC, cell, cell.left, value, colour, background);
    } else {
      ShtFillSolidRect(item->hDC, &cell, background);
      // The picture depends on the tray's orientation and on kSetMachineTypeFeed together. When
      // both are true or both false the landscape picture is drawn: orientation 0 with a feed
      // setting of 0 gives 6194, orientation 0 with a feed setting of 1 gives 6193.
      const bool turned = CfgGetOptionValue(context, kSetTrayOrient0 + t) != 0;
      const bool feed = CfgGetOptionValue(context, kSetMachineTypeFeed) == 1;
      // The sheet picture is wider than a row is high: centred in the whole cell it shows whole
      // (the rows are as high as the picture, the size table's row for the list).
      ShtPaintEntryPicture(context, item->hDC, cell, turned == feed ? kLandscapeFeedPicture : kPortraitFeedPicture,
                          background);
    }
    cell.left = cell.right;
  }
  if ((item->itemAction & ODA_FOCUS) || (item->itemState & ODS_FOCUS)) DrawFocusRect(item->hDC, &item->rcItem);
  return 1;
}

DWORD TrayListMessage(DriverContext* context, PageRecord* page, ControlRecord* trays, UINT message, WPARAM wParam,
                      LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      ContextWorkArea* work = CfgGetWorkArea(context);
      // No filling happens while a page refresh is running, and a list that already has rows is
      // left alone, so repeated initialisation neither duplicates rows nor moves the selection
      // back to the first tray.
      const bool refreshing = work != nullptr && BaseGetWorkArea(work)->pageChanges.refreshing != 0;
      if (trays->window != nullptr && !refreshing && SendMessageW(trays->window, LVM_GETITEMCOUNT, 0, 0) == 0)
        FillTrayList(context, page, trays);
      return 1;
    }
    case WM_NOTIFY: {
      const auto* notice = reinterpret_cast<const NMLISTVIEW*>(lParam);
      if (notice == nullptr || notice->hdr.idFrom != trays->controlId) return 0;
      if (notice->hdr.code != UINT(LVN_ITEMCHANGED)) return 0;
      CfgSendSettingsLoadedEvent(context);
      // Moving the selection yields one notice for the row losing it and one for the row gaining
      // it; only the latter counts. The comparison also drops a notice for the tray already
      // current, such as the one raised while FillTrayList inserts its first row.
      if ((notice->uNewState & LVIS_SELECTED) != 0 &&
          ULONG_PTR(notice->lParam) != ShtGetControlSettingValue(context, trays)) {
        // The list's setting must change first: CurrentTray reads it to decide which tray's values
        // go into the editors.
        ShtSetControlSettingValue(context, trays, ULONG_PTR(notice->lParam));
        const Controls c = ControlsOf(page);
        LoadEditors(context, c, CurrentTray(context, c));
        ShtRefreshPage(context, page, 0);
      }
      return 1;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item == nullptr || item->CtlID != trays->controlId || item->hDC == nullptr) return 0;
      return DrawTrayRow(context, trays, item);
    }
    // Commands carrying the list's id are claimed without further action.
    case WM_COMMAND:
      return LOWORD(wParam) == trays->controlId ? 1 : 0;
    default:
      return 0;
  }
}

// --- The option list ---------------------------------------------------------------------------

DWORD DrawOptionRow(DriverContext* context, ControlRecord* options, const DRAWITEMSTRUCT* item) {
  // An empty list box sends itemID -1 when it has the focus; there is then no row to paint, only
  // the focus rectangle below.
  if ((item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) && item->itemID != UINT(-1) && item->itemData != 0) {
    // The item data is the option's key in the table and also the string id of its label.
    const DWORD key = DWORD(item->itemData);
    bool grey = IsDisabled(options);
    DWORD picture = kCheckOff;
    if (const InstalledOptionRow* row = DlgFindOptionRow(key)) {
      grey = grey || IsGreyRow(context, row);
      if (DlgIsOptionOn(context, row)) picture = kCheckOn;
    } else {
      // Reached only for entries without a table row; they are always drawn unchecked, and outside
      // the remote range they are grey only when the whole list is disabled.
      grey = grey || (key >= kRemoteOptionFirst && key <= kRemoteOptionLast && CfgGetOptionValue(context, kSetOutputOptionTypeRemote) == 0);
    }
    const RECT& r = item->rcItem;
    const COLORREF background = GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW);
    ShtFillSolidRect(item->hDC, &r, background);
    WCHAR text[kTextChars] = {};
    LoadString(context, key, text);
    TEXTMETRICW metrics{};
    GetTextMetricsW(item->hDC, &metrics);
    // The text starts two font heights from the left to leave room for the check picture, which is
    // a square as high as the row: with a 16-pixel font it starts at 32.
    ShtDrawEntryText(item->hDC, r, r.left + 2 * metrics.tmHeight, text, GetSysColor(grey ? COLOR_GRAYTEXT : COLOR_MENUTEXT),
                    background);
    if (grey) picture = picture == kCheckOn ? kCheckOnGrey : kCheckOffGrey;
    const LONG side = r.bottom - r.top;
    ShtPaintEntryPicture(context, item->hDC, RECT{r.left, r.top, r.left + side, r.bottom}, picture, background);
  }
  if ((item->itemAction & ODA_FOCUS) || (item->itemState & ODS_FOCUS)) DrawFocusRect(item->hDC, &item->rcItem);
  return 1;
}

// A click or a space on the option list switches the selected unit, when it may change.
void ToggleSelectedOption(DriverContext* context, PageRecord* page, ControlRecord* options) {
  // LB_ERR is negative, so an absent window and a list without a selection both end with no row to
  // switch.
  const LRESULT at = options->window != nullptr ? SendMessageW(options->window, LB_GETCURSEL, 0, 0) : LB_ERR;
  const InstalledOptionRow* row =
      at >= 0 ? DlgFindOptionRow(DWORD(SendMessageW(options->window, LB_GETITEMDATA, WPARAM(at), 0))) : nullptr;
  if (row != nullptr && !IsDisabled(options) && !IsGreyRow(context, row)) {
    if (DlgIsOptionOn(context, row)) {
      // on1 is treated as a 0/1 setting: an on value of 1 is switched off by writing 0, and an on
      // value of 0 by writing 1. Anything else to be changed, on2 included, must be in the row's
      // switchOff list.
      CfgSetOptionValue(context, row->on1.settingId, ULONG_PTR(1 - LONG(row->on1.value)));
      Assign(context, row->switchOff);
    } else {
      SwitchOn(context, row);
    }
    // Dependencies are settled before anything is redrawn or refilled, because they can change
    // further units. The flags then add the needs of those units to the needs of the switched row.
    const DWORD flags = DlgApplyDependentOptions(context, row);
    if (row->repaintOptionList != 0 || (flags & kOptionRepaintOptionList) != 0) Repaint(options);
    if (row->rebuildTrayList != 0 || (flags & kOptionRebuildTrayList) != 0)
      RebuildTrayList(context, page, BaseControlOf(page, kTrayList));
  }
  // These steps also run when the row was grey or not in the table, so the list's own selection is
  // stored either way.
  ShtStoreAndCommitControlValue(context, page, options, 0);
  TellSheetChanged(page);
  ShtRefreshPage(context, page, 0);
}

DWORD OptionListMessage(DriverContext* context, PageRecord* page, ControlRecord* options, UINT message, WPARAM wParam,
                        LPARAM lParam) {
  if (message == WM_DRAWITEM) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (item == nullptr || item->CtlID != options->controlId || item->hDC == nullptr) return 0;
    return DrawOptionRow(context, options, item);
  }
  // The button's release is used because a list box moves its selection on the press, so
  // LB_GETCURSEL already names the clicked row. The message is still reported as unhandled.
  if (message == WM_LBUTTONUP || (message == WM_CHAR && wParam == VK_SPACE)) ToggleSelectedOption(context, page, options);
  return 0;
}

// --- The editors of the selected tray ------------------------------------------------------------

DWORD EditorMessage(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam,
                    LPARAM lParam) {
  const Controls c = ControlsOf(page);
  // Taken before the change is applied, so the edit is stored under the tray that was selected
  // when the message arrived.
  const LONG t = CurrentTray(context, c);
  const WORD id = control->controlId;
  const bool command = message == WM_COMMAND && LOWORD(wParam) == id;
  if (id == kPortraitRadio || id == kLandscapeRadio) {
    // Painting is handled as well as clicks: if the radio setting was changed by other means, the
    // paint copies it into the tray's orientation. It returns 0 so that the button is still
    // painted.
    if (!command && message != WM_PAINT) return 0;
    if (command) ShtApplyControlChange(context, page, control, wParam, lParam);
    // Either button gives the same answer, since both read the shared setting: 2173 means portrait
    // and is stored as 0, anything else as 1.
    const ULONG_PTR v = ShtGetControlSettingValue(context, control) == kPortraitRadio ? 0 : 1;
    if (t >= 0 && (command || CfgGetOptionValue(context, kSetTrayOrient0 + t) != v)) {
      CfgSetOptionValue(context, kSetTrayOrient0 + t, v);
      Repaint(c.trays);
    }
    if (!command) return 0;
    TellSheetChanged(page);
    ShtRefreshPage(context, page, 1);
    return 1;
  }
  if (!command) return 0;
  if (id == kPaperCombo || id == kMediaCombo) {
    // Other combo notifications, such as opening the list, leave the tray's value untouched.
    if (HIWORD(wParam) != CBN_SELCHANGE) return 0;
    ShtApplyControlChange(context, page, control, wParam, lParam);
    if (t >= 0)
      CfgSetOptionValue(context, (id == kPaperCombo ? kSetTray1Paper : kSetTray1Media) + t,
                        ShtGetControlSettingValue(context, control));
    Repaint(c.trays);
    return 1;
  }
  if (id == kLockCheck) {
    ShtApplyControlChange(context, page, control, wParam, lParam);
    // The tray list has no column for the lock; the value is only kept per tray, for LoadEditors
    // to show when the tray is selected again.
    if (t >= 0) CfgSetOptionValue(context, kSetTrayLock0 + t, ShtGetControlSettingValue(context, control));
    Repaint(c.trays);
    return 1;
  }
  if (id == kDefaultButton) {
    ShtApplyControlChange(context, page, control, wParam, lParam);
    // The per-tray settings must be reset before RebuildTrayList below, which loads the editors
    // from them; in the other order the old values would come back on screen.
    ResetTraySettings(context, c.trays);
    // The option list shows its first unit chosen again, as a fresh page does (a switch leaves its
    // setting on none).
    if (c.options != nullptr && c.options->setting != nullptr)
      CfgResetSettingToModelDefault(context, CfgFindSettingItem(context, DWORD(c.options->setting->id)));
    TellSheetChanged(page);
    Repaint(c.options);
    RebuildTrayList(context, page, c.trays);
    ShtRefreshPage(context, page, 1);
    return 1;
  }
  return 0;
}

}  // namespace

// Filters by page before forwarding: the control ids are only meaningful on page 1011, and 0 tells
// the caller that the message was not handled.
DWORD DlgOptionDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                          WPARAM wParam, LPARAM lParam, void* /*privateBuffer*/) {
  if (page == nullptr || page->pageId != kPageOption) return 0;
  return DlgOptionPageProc(context, page, control, message, wParam, lParam);
}

// Any control other than the two lists goes to EditorMessage, which returns 0 for ids it does not
// know.
DWORD DlgOptionPageProc(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                        WPARAM wParam, LPARAM lParam) {
  if (control == nullptr || page == nullptr) return 0;
  switch (control->controlId) {
    case kOptionList: return OptionListMessage(context, page, control, message, wParam, lParam);
    case kTrayList: return TrayListMessage(context, page, control, message, wParam, lParam);
    default: return EditorMessage(context, page, control, message, wParam, lParam);
  }
}

// The table ends at a row with key 0, so a key of 0 is refused up front. Callers must expect null
// for entries that have no row.
const InstalledOptionRow* DlgFindOptionRow(DWORD key) {
  if (key == 0) return nullptr;
  for (const InstalledOptionRow* row = CfgGetInstalledOptionTable(); row->key != 0; ++row)
    if (row->key == key) return row;
  return nullptr;
}

// A null row counts as off, which lets callers pass the result of DlgFindOptionRow unchecked.
BOOL DlgIsOptionOn(DriverContext* context, const InstalledOptionRow* row) {
  if (row == nullptr) return FALSE;
  return Holds(context, row->on1) && (row->on2.settingId == 0 || Holds(context, row->on2));
}

// For each unit that is on and lists dependencies, makes sure at least one of them is on, and
// returns what the units switched here need redrawn. In `dependencies`, settingId holds the key of
// another row, not a setting. Example: A needs B or C. If A was just switched on, B is picked; if
// B was just switched off, C is picked, so the user's own action is not undone at once.
DWORD DlgApplyDependentOptions(DriverContext* context, const InstalledOptionRow* changed) {
  DWORD flags = 0;
  for (const InstalledOptionRow* row = CfgGetInstalledOptionTable(); row->key != 0; ++row) {
    if (row->dependencies == nullptr || row->dependencies[0].settingId == 0 || !DlgIsOptionOn(context, row)) continue;
    bool anyOn = false;
    for (const InstalledOptionPair* d = row->dependencies; d->settingId != 0; ++d)
      anyOn = anyOn || DlgIsOptionOn(context, DlgFindOptionRow(d->settingId));
    if (anyOn) continue;
    const InstalledOptionRow* first = DlgFindOptionRow(row->dependencies[0].settingId);
    const InstalledOptionRow* pick = first;
    if (first == nullptr || first == changed)
      pick = row->dependencies[1].settingId != 0 ? DlgFindOptionRow(row->dependencies[1].settingId) : nullptr;
    // With no second choice, or one that has no row, nothing is switched for this unit.
    if (pick == nullptr) continue;
    // Only on1 and on2 are written here; the switchOn assignments belong to SwitchOn.
    CfgSetOptionValue(context, pick->on1.settingId, pick->on1.value);
    if (pick->on2.settingId != 0) CfgSetOptionValue(context, pick->on2.settingId, pick->on2.value);
    if (pick->rebuildTrayList != 0) flags |= kOptionRebuildTrayList;
    if (pick->repaintOptionList != 0) flags |= kOptionRepaintOptionList;
  }
  return flags;
}

// Asks the model directly rather than the kSetTrayField0 marks, so the answer needs neither the
// page nor a filled list. It applies the same rule check as FillTrayList.
BOOL DlgIsTrayListed(DriverContext* context, LONG trayIndex) {
  if (trayIndex < 0) return FALSE;
  const DescriptionItemNode* node = MdlLookupItemNode(kSetTrayListItem, context);
  for (const void* entry = node != nullptr ? MdlNextPickOption(node, nullptr) : nullptr; entry != nullptr;
       entry = MdlNextPickOption(node, entry)) {
    const DWORD code = MdlGetValueCode(entry);
    if (code == 0) break;
    if (DlgTrayIndexOf(code) == trayIndex && MdlIsValueDisabled(node, code, context) == 0) return TRUE;
  }
  return FALSE;
}

// Turns a tray's value code into an index from 0 to 31 for the per-tray families, or -1 if it has
// none. Code 2 may yield 0; any other code that looks up as 0 gives -1, as does a result of 32 or
// more, which would run into the settings after the family.
LONG DlgTrayIndexOf(DWORD trayCode) {
  if (trayCode == 0) return -1;
  const DWORD t = CfgLookupChapterTrayCode(trayCode);
  // A code outside the table gives 0, as the first tray does; only the first tray's own code
  // may address tray 0.
  if (t == 0 && trayCode != 2) return -1;
  return t < DWORD(kTrayCount) ? LONG(t) : -1;
}
