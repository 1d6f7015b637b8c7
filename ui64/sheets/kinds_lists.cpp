// List, combo, check-list and preset-icon-list kinds.
#include "sheets/kinds_lists.h"

#include <prsht.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "base/ui_work_area.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "db/check_lists.h"
#include "db/entry_pictures.h"
#include "db/pictures.h"
#include "db/setting_ids.h"
#include "lists/preset_files.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "sheets/behaviour_tables.h"
#include "sheets/bitmap_paint.h"
#include "sheets/control_access.h"
#include "sheets/control_subclass.h"
#include "sheets/dialog_services.h"
#include "sheets/illustration.h"
#include "sheets/kind_dispatch.h"
#include "sheets/page_records.h"
#include "sheets/page_refresh.h"
#include "store/display_texts.h"
#include "store/user_lists.h"
#include "store/user_sizes.h"
#include "text/wide_text.h"

namespace {

constexpr DWORD kTextChars = 1025;
constexpr WORD kKindComboBox = 43, kKindCheckList = 49, kKindPresetIcons = 50;
// A preset picked on the preset page brings its settings but for the paper source, media, output
// tray and colour the user chose there; its tiles are drawn so too.
constexpr WORD kPagePreset = 1001, kIconListPresets = 2001;
constexpr DWORD kKeptAcrossPick[] = {kSetDefaultSource, kSetXMediaType, kSetOutputTrayID, kSetColor};
constexpr DWORD kFlagPictureRows = 0x8000000;
constexpr DWORD kCheckOn = 7003, kCheckOff = 7001, kCheckOnGrey = 7004, kCheckOffGrey = 7002;

const DescriptionItemNode* NodeOf(const ControlRecord* control) {
  return static_cast<const DescriptionItemNode*>(control->modelNode);
}

bool IsGrey(const ControlRecord* control) { return (control->state & 0xC) != 0; }


// Calls `fn(code)` for each value the node offers, in the model's order, until it answers false.
// The walk ends at the first value code 0; disabled values are skipped.
template <typename Fn>
void ForEachOfferedValue(DriverContext* context, const ControlRecord* control, Fn fn) {
  const DescriptionItemNode* node = NodeOf(control);
  if (node == nullptr) return;
  for (const void* entry = MdlNextPickOption(node, nullptr); entry != nullptr; entry = MdlNextPickOption(node, entry)) {
    const DWORD code = MdlGetValueCode(entry);
    if (code == 0) return;
    if (MdlIsValueDisabled(node, code, context) != 0) continue;
    if (!fn(code)) return;
  }
}

// The restricted-entry block of a list or combo (the check list's block is a plain array).
const ControlRestrictedEntryBlock* RestrictedBlock(const ControlRecord* control) {
  if (control->kind == kKindCheckList || control->kind == kKindPresetIcons) return nullptr;
  return static_cast<const ControlRestrictedEntryBlock*>(ShtGetControlExtraBlock(control, kBlockListOrSummary));
}

// A choice of `code` is refused: the block refuses, the control has a message, the rules restrict.
bool IsRefused(DriverContext* context, const ControlRecord* control, DWORD code) {
  const ControlRestrictedEntryBlock* block = RestrictedBlock(control);
  return block != nullptr && block->refusalFlag != 0 && control->restrictionMessageId != 0 &&
         MdlIsValueRestricted(NodeOf(control), code, context) != 0;
}

// The marker picture drawn beside a restricted entry, 0 when the entry is drawn as any other.
DWORD RestrictedMarker(DriverContext* context, const ControlRecord* control, DWORD code) {
  const ControlRestrictedEntryBlock* block = RestrictedBlock(control);
  if (block == nullptr || block->refusalFlag == 0 || block->markerPictureId == 0) return 0;
  return MdlIsValueRestricted(NodeOf(control), code, context) != 0 ? block->markerPictureId : 0;
}

// 16-bit settings keep option codes in their low word; the entries carry only that word.
bool Is16Bit(DriverContext* context, const ControlRecord* control) {
  const ContextSettingItem* item = ShtGetControlSettingItem(context, control);
  if (item == nullptr) return false;
  const DWORD type = CfgTypeWordValueType(item->typeWord);
  return type == kTypeS16 || type == kTypeU16;
}

bool CarriesChangeMark(DriverContext* context, const ControlRecord* control) {
  const ContextSettingItem* item = ShtGetControlSettingItem(context, control);
  return item != nullptr && (item->stateBits & kStateChangeMask) != 0;
}

// The messages of one list family.
struct ListMessages {
  UINT reset, add, setData, getData, getSel, setSel, count;
};
constexpr ListMessages kListBox{LB_RESETCONTENT, LB_ADDSTRING, LB_SETITEMDATA, LB_GETITEMDATA,
                                LB_GETCURSEL,    LB_SETCURSEL, LB_GETCOUNT};
constexpr ListMessages kComboBox{CB_RESETCONTENT, CB_ADDSTRING, CB_SETITEMDATA, CB_GETITEMDATA,
                                 CB_GETCURSEL,    CB_SETCURSEL, CB_GETCOUNT};

void AddEntry(HWND window, const ListMessages& m, const WCHAR* text, DWORD code) {
  const LRESULT at = SendMessageW(window, m.add, 0, reinterpret_cast<LPARAM>(text));
  if (at >= 0) SendMessageW(window, m.setData, WPARAM(at), LPARAM(code));
}

// Adds the offered values with their value strings; at most `limit` entries.
void AddValueEntries(DriverContext* context, const ControlRecord* control, const ListMessages& m, bool withText,
                     DWORD limit = 0xFFFFFFFF) {
  DWORD added = 0;
  const DWORD settingId = control->setting != nullptr ? DWORD(control->setting->id) : 0;
  ForEachOfferedValue(context, control, [&](DWORD code) {
    if (added >= limit) return false;
    // A custom size nobody has given a size is not offered: picked, it would print a size the
    // page never showed.
    if (settingId != 0 && StoIsEmptyUserSizeValue(context, settingId, code)) return true;
    WCHAR text[kTextChars] = {};
    // A user size shows the name its user gave it; unnamed, its own text.
    if (withText && (settingId == 0 || !StoGetUserSizeEntryName(context, settingId, code, text, kTextChars)))
      StoLoadResourceString(context, code, text, kTextChars, FALSE);
    AddEntry(control->window, m, text, code);
    ++added;
    return true;
  });
}

// The first entry whose item data matches `value` (low words only with `low16`), or -1.
LRESULT FindEntry(HWND window, const ListMessages& m, ULONG_PTR value, bool low16) {
  const LRESULT count = SendMessageW(window, m.count, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const ULONG_PTR data = ULONG_PTR(SendMessageW(window, m.getData, WPARAM(i), 0));
    if (low16 ? WORD(data) == WORD(value) : data == value) return i;
  }
  return -1;
}

// Selects the entry of `value`; without one, clears the selection unless `keep`.
void SelectValue(HWND window, const ListMessages& m, ULONG_PTR value, bool low16, bool keep) {
  const LRESULT at = FindEntry(window, m, value, low16);
  if (at < 0) {
    if (!keep) SendMessageW(window, m.setSel, WPARAM(-1), 0);
    return;
  }
  if (SendMessageW(window, m.getSel, 0, 0) != at) SendMessageW(window, m.setSel, WPARAM(at), 0);
}

void ShowRestriction(DriverContext* context, const ControlRecord* control) {
  WCHAR text[kTextChars] = {};
  StoLoadResourceString(context, control->restrictionMessageId, text, kTextChars, FALSE);
  MessageBoxW(control->window, text, u"Information", MB_OK | MB_ICONINFORMATION);
}

// The entry's draw: background and text colours of an owner-drawn entry.
struct EntryColours {
  COLORREF background;
  COLORREF text;
};
EntryColours ColoursOf(const ControlRecord* control, const DRAWITEMSTRUCT* item) {
  if (IsGrey(control)) return {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_GRAYTEXT)};
  if (item->itemState & ODS_SELECTED) return {GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT)};
  return {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_MENUTEXT)};
}

// Paints `pictureId` centred in `rect` of the entry's DC.
void PaintInto(DriverContext* context, HDC dc, const RECT& rect, DWORD pictureId, COLORREF background) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || pictureId == 0) return;
  HDC previous = BaseGetWorkArea(work)->pictures.paintDC;
  const COLORREF previousBackground = ShtGetPictureBackground(context);
  ShtSetPaintDC(context, dc);
  ShtSetPictureBackground(context, background);
  ShtDrawLayeredPicture(context, nullptr, nullptr, &rect, pictureId, kPictureLayer, TRUE);
  ShtSetPictureBackground(context, previousBackground);
  ShtSetPaintDC(context, previous);
}

// The text of an entry, drawn from `left`, vertically centred, clipped and opaque.
void DrawEntryText(HDC dc, const RECT& rect, LONG left, const WCHAR* text, COLORREF colour, COLORREF background) {
  const COLORREF oldText = SetTextColor(dc, colour);
  const COLORREF oldBack = SetBkColor(dc, background);
  const int length = int(wide::Length(text));
  SIZE size{};
  GetTextExtentPoint32W(dc, text, length, &size);
  const LONG top = rect.top + (rect.bottom - rect.top - size.cy) / 2;
  RECT clip{left, rect.top, rect.right, rect.bottom};
  ExtTextOutW(dc, left, top, ETO_CLIPPED | ETO_OPAQUE, &clip, text, UINT(length), nullptr);
  SetBkColor(dc, oldBack);
  SetTextColor(dc, oldText);
}

// The common frame of every owner-drawn entry: `paint` runs for a draw-entire or select action;
// the focus rectangle follows a focus action or the focus state.
template <typename Paint>
DWORD DrawEntry(const DRAWITEMSTRUCT* item, Paint paint) {
  if (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) paint();
  if ((item->itemAction & ODA_FOCUS) || (item->itemState & ODS_FOCUS)) DrawFocusRect(item->hDC, &item->rcItem);
  return 1;
}

const DRAWITEMSTRUCT* DrawItemFor(const ControlRecord* control, UINT message, LPARAM lParam) {
  if (message != WM_DRAWITEM || lParam == 0) return nullptr;
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  return item->CtlID == control->controlId && item->hDC != nullptr ? item : nullptr;
}

// A restricted entry: grey text one entry-height to the right, the marker in the square at the
// left. On the selection's colour the text takes the selected text's colour instead: grey on the
// selection cannot be read, and the marker still tells the restriction. False when the entry is
// not restricted.
bool DrawRestrictedEntry(DriverContext* context, const ControlRecord* control, const DRAWITEMSTRUCT* item,
                         const WCHAR* text, COLORREF background) {
  const DWORD marker = RestrictedMarker(context, control, DWORD(item->itemData));
  if (marker == 0) return false;
  const RECT& r = item->rcItem;
  const LONG side = r.bottom - r.top;
  const bool onSelection = (item->itemState & ODS_SELECTED) != 0 && !IsGrey(control);
  DrawEntryText(item->hDC, r, r.left + side, text, GetSysColor(onSelection ? COLOR_HIGHLIGHTTEXT : COLOR_GRAYTEXT),
                background);
  PaintInto(context, item->hDC, RECT{r.left, r.top, r.left + side, r.bottom}, marker, background);
  return true;
}

// Whether a value of the control's setting is a picture of the resource libraries (named IDB_).
bool IsPictureValue(const ControlRecord* control, DWORD valueCode) {
  if (control->setting == nullptr || valueCode == 0) return false;
  const ValueNameRecord* name = CfgFindValueNameById(DWORD(control->setting->id), valueCode);
  return name != nullptr && name->name != nullptr && std::strncmp(name->name, "IDB_", 4) == 0;
}

// The words of a picture value: the name of the same stored value in the setting that shares its
// storage under a list of words (the N-up layout "Across, left to right" of its picture); empty
// when there is none.
void WordsOfPictureValue(DriverContext* context, const ControlRecord* control, DWORD valueCode, WCHAR* words,
                         DWORD capacity) {
  words[0] = 0;
  if (control->setting == nullptr) return;
  const ValueNameRecord* picture = CfgFindValueNameById(DWORD(control->setting->id), valueCode);
  const DWORD alias = ShtFindSettingAlias(DWORD(control->setting->id));
  if (picture == nullptr || alias == 0) return;
  const DriverDatabase* db = CfgGetContextTemplate();
  for (const CountedTable<const ValueNameRecord>* table : {db->valueNames1, db->valueNames2}) {
    for (ULONG_PTR i = 0; table != nullptr && i < table->count; ++i) {
      const ValueNameRecord& row = table->rows[i];
      if (row.settingId == alias && row.valueFlag == 1 && row.value == picture->value) {
        StoLoadResourceString(context, row.valueId, words, capacity, FALSE);
        return;
      }
    }
  }
}

// A picture entry: the picture, and its words after it when it has some; alone it is centred.
void DrawPictureEntry(DriverContext* context, const ControlRecord* control, HDC dc, const RECT& r, DWORD picture,
                      const EntryColours& colours) {
  WCHAR words[kTextChars];
  WordsOfPictureValue(context, control, picture, words, kTextChars);
  if (words[0] == 0) {
    PaintInto(context, dc, r, picture, colours.background);
    return;
  }
  const PreviewLayoutRow* row = CfgFindPreviewLayoutRow(picture, nullptr);
  const LONG slot = std::min<LONG>((r.right - r.left) / 3, (row != nullptr ? LONG(row->width) : 32) + 4);
  PaintInto(context, dc, RECT{r.left, r.top, r.left + slot, r.bottom}, picture, colours.background);
  DrawEntryText(dc, r, r.left + slot + 2, words, colours.text, colours.background);
}

// The item text of entry `index` of a list or combo (`lengthMessage`, `textMessage`) when it fits.
void ReadEntryText(HWND window, UINT lengthMessage, UINT textMessage, UINT index, WCHAR* text) {
  text[0] = 0;
  const LRESULT length = SendMessageW(window, lengthMessage, WPARAM(index), 0);
  if (length > 0 && length < LRESULT(kTextChars)) SendMessageW(window, textMessage, WPARAM(index), reinterpret_cast<LPARAM>(text));
}

DWORD AnswerListColour(DriverContext* context, PageRecord* page, const ControlRecord* control, LPARAM lParam) {
  if (reinterpret_cast<HWND>(lParam) != control->window) return 0;
  ContextWorkArea* work = CfgGetWorkArea(context);
  HGDIOBJ brush = nullptr;
  if (IsGrey(control))
    brush = work != nullptr ? work->uiBrushes[kUiBrushButtonFace] : nullptr;
  else if (control->kind == kKindPresetIcons)
    brush = work != nullptr ? work->uiBrushes[kUiBrushWhite] : nullptr;
  else
    brush = GetStockObject(WHITE_BRUSH);
  if (HWND window = ShtPageWindow(page)) SetWindowLongPtrW(window, DWLP_MSGRESULT, reinterpret_cast<LONG_PTR>(brush));
  return 1;
}

void SendControlEvent(DriverContext* context, DWORD event, ControlRecord* control) {
  ULONG_PTR args[3] = {reinterpret_cast<ULONG_PTR>(control), 0, 0};
  CfgSendModuleEvent(context, event, args);
}

}  // namespace

// --- Fills -------------------------------------------------------------------------------------

LONG_PTR ShtFillListFromOptions(DriverContext* context, PageRecord*, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr || ShtGetControlSettingItem(context, control) == nullptr) return 0;
  SendMessageW(control->window, LB_RESETCONTENT, 0, 0);
  AddValueEntries(context, control, kListBox, true);
  return 1;
}

LONG_PTR ShtFillComboFromOptions(DriverContext* context, PageRecord* page, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr || ShtGetControlSettingItem(context, control) == nullptr) return 0;
  SendMessageW(control->window, CB_RESETCONTENT, 0, 0);
  AddValueEntries(context, control, kComboBox, true);
  ShtShowComboValue(context, page, control);
  return 1;
}

LONG_PTR ShtFillOwnerDrawList(DriverContext* context, PageRecord* page, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr || ShtGetControlSettingItem(context, control) == nullptr) return 0;
  SendMessageW(control->window, LB_RESETCONTENT, 0, 0);
  AddValueEntries(context, control, kListBox, false);
  ShtShowListValue(context, page, control);
  return 1;
}

LONG_PTR ShtFillPresetIconList(DriverContext* context, PageRecord* page, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr || ShtGetControlSettingItem(context, control) == nullptr) return 0;
  SendMessageW(control->window, LB_RESETCONTENT, 0, 0);
  AddValueEntries(context, control, kListBox, true, StoGetPresetCount(context));
  ShtShowListValue(context, page, control);
  return 1;
}

// --- Show --------------------------------------------------------------------------------------

DWORD ShtShowComboValue(DriverContext* context, PageRecord*, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr) return 0;
  SelectValue(control->window, kComboBox, ShtGetControlSettingValue(context, control), Is16Bit(context, control), false);
  return 1;
}

DWORD ShtShowOwnerDrawComboValue(DriverContext* context, PageRecord*, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr || !CarriesChangeMark(context, control)) return 0;
  SelectValue(control->window, kComboBox, ShtGetControlSettingValue(context, control), Is16Bit(context, control), true);
  return 1;
}

DWORD ShtShowListValue(DriverContext* context, PageRecord*, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr) return 0;
  SelectValue(control->window, kListBox, ShtGetControlSettingValue(context, control), false, false);
  return 1;
}

// --- Selection changes -------------------------------------------------------------------------

DWORD ShtOnComboSelectionChanged(DriverContext* context, PageRecord* page, ControlRecord* control, WPARAM changeCode,
                                LPARAM) {
  if (control == nullptr || control->window == nullptr || HIWORD(changeCode) != CBN_SELCHANGE) return 0;
  if (context == nullptr || page == nullptr || context->currentPage != page->pageId) return 0;
  const ULONG_PTR old = ShtGetControlSettingValue(context, control);
  const LRESULT at = SendMessageW(control->window, CB_GETCURSEL, 0, 0);
  if (at < 0) return 1;
  const ULONG_PTR chosen = ULONG_PTR(SendMessageW(control->window, CB_GETITEMDATA, WPARAM(at), 0));
  const bool low16 = Is16Bit(context, control);
  if (IsRefused(context, control, DWORD(chosen))) {
    ShowRestriction(context, control);
    SelectValue(control->window, kComboBox, old, low16, control->kind != kKindComboBox);
    return 1;
  }
  if (low16 ? WORD(chosen) == WORD(old) : chosen == old) {
    ShtCommitControlValue(context, page, control, chosen, 0);
    return 1;
  }
  ShtStoreAndCommitControlValue(context, page, control, chosen);
  if (ShtGetControlSettingValue(context, control) != old) SendControlEvent(context, kEventControlValueTaken, control);
  return 1;
}

DWORD ShtOnListSelectionChanged(DriverContext* context, PageRecord* page, ControlRecord* control, WPARAM changeCode,
                               LPARAM) {
  if (control == nullptr || control->window == nullptr || HIWORD(changeCode) != LBN_SELCHANGE) return 0;
  const ULONG_PTR old = ShtGetControlSettingValue(context, control);
  const LRESULT at = SendMessageW(control->window, LB_GETCURSEL, 0, 0);
  if (at < 0) return 0;
  const ULONG_PTR chosen = ULONG_PTR(SendMessageW(control->window, LB_GETITEMDATA, WPARAM(at), 0));
  if (chosen == old) return 0;
  if (IsRefused(context, control, DWORD(chosen))) {
    ShowRestriction(context, control);
    SelectValue(control->window, kListBox, old, false, false);
    return 1;
  }
  ShtStoreAndCommitControlValue(context, page, control, chosen);
  return 1;
}

DWORD ShtOnPresetIconListChanged(DriverContext* context, PageRecord* page, ControlRecord* control, WPARAM changeCode,
                                LPARAM) {
  if (control == nullptr || control->window == nullptr || HIWORD(changeCode) != LBN_SELCHANGE) return 0;
  ContextSettingItem* item = ShtGetControlSettingItem(context, control);
  const LRESULT at = SendMessageW(control->window, LB_GETCURSEL, 0, 0);
  if (item == nullptr || at < 0) return 0;
  WCHAR key[kTextChars] = {};
  ReadEntryText(control->window, LB_GETTEXTLEN, LB_GETTEXT, UINT(at), key);
  StoCachePresetValues(context, nullptr, kPresetCacheFree);
  // Without its undo copy a refused choice could not be taken back, and either pop below would
  // take the copy of a bracket around this one: the choice is not applied.
  if (CfgPushDevmodeUndo(context) == 0) {
    MessageBeep(0xFFFFFFFF);
    ShtShowListValue(context, page, control);
    return 1;
  }
  // The pick is applied here once, before the page's refresh takes the changes as the preset's.
  const bool keepChoices = page != nullptr && page->pageId == kPagePreset && control->controlId == kIconListPresets;
  ULONG_PTR kept[std::size(kKeptAcrossPick)];
  for (size_t i = 0; i < std::size(kKeptAcrossPick); ++i) kept[i] = CfgGetSettingValue(context, kKeptAcrossPick[i]);
  ShtApplyPreset(context, key);
  if (keepChoices)
    for (size_t i = 0; i < std::size(kKeptAcrossPick); ++i) CfgSetSettingValue(context, kKeptAcrossPick[i], kept[i]);
  CfgWriteOptionValue(context, item, ULONG_PTR(SendMessageW(control->window, LB_GETITEMDATA, WPARAM(at), 0)));
  if (ShtCommitControlValue(context, page, control, ShtGetControlSettingValue(context, control), 0) != 0) {
    CfgPopDevmodeUndo(context, 1);
    MessageBeep(0xFFFFFFFF);
    ReadEntryText(control->window, LB_GETTEXTLEN, LB_GETTEXT, 0, key);
    ShtApplyPreset(context, key);
    CfgWriteOptionValue(context, item, ULONG_PTR(SendMessageW(control->window, LB_GETITEMDATA, 0, 0)));
    if (CfgGetOptionValue(context, kSetHiddenFunc13) != 0 || CfgGetOptionValue(context, kSetHiddenFunc14) != 0)
      ShtRunChangeFollowUp(context, page, control->modelNode, control->command);
    ShtShowListValue(context, page, control);
  } else {
    CfgPopDevmodeUndo(context, 0);
  }
  ShtRefreshPage(context, page, 1);
  return 1;
}

// --- Drawing -----------------------------------------------------------------------------------

DWORD ShtDrawComboItem(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM,
                      LPARAM lParam) {
  if (control == nullptr) return 0;
  const DRAWITEMSTRUCT* item = DrawItemFor(control, message, lParam);
  if (item == nullptr) return 0;
  return DrawEntry(item, [&] {
    const EntryColours colours = ColoursOf(control, item);
    const RECT& r = item->rcItem;
    ShtFillSolidRect(item->hDC, &r, colours.background);
    if (item->itemID == UINT(-1)) return;
    const bool dropped = control->window != nullptr && SendMessageW(control->window, CB_GETDROPPEDSTATE, 0, 0) != 0;
    if (dropped && (item->itemState & ODS_SELECTED) && !(item->itemState & ODS_COMBOBOXEDIT) &&
        ShtPageWindow(page) != nullptr) {
      // The tip of the entry under the pointer in the open list, beside that entry: at the combo's
      // right edge, as far down as the entry lies in the list that hangs below the combo, so that
      // it covers none of the list.
      RECT box{};
      GetWindowRect(control->window, &box);
      POINT anchor{box.right, box.bottom};
      ScreenToClient(ShtPageWindow(page), &anchor);
      ShtSetHoverTip(context, control, ShtPageWindow(page), anchor.x, anchor.y + item->rcItem.top, LONG(item->itemID));
    }
    WCHAR text[kTextChars];
    ReadEntryText(item->hwndItem, CB_GETLBTEXTLEN, CB_GETLBTEXT, item->itemID, text);
    if (DrawRestrictedEntry(context, control, item, text, colours.background)) return;
    const LONG side = r.bottom - r.top;
    if (const DWORD picture = ShtGetListEntryPicture(control, DWORD(item->itemData))) {
      DrawEntryText(item->hDC, r, r.left + side, text, colours.text, colours.background);
      PaintInto(context, item->hDC, RECT{r.left, r.top, r.left + side, r.bottom}, picture, colours.background);
    } else if (text[0] == 0 && IsPictureValue(control, DWORD(item->itemData))) {
      // An entry that is a picture and no words (a layout, a binding edge) shows the picture, in
      // the open list and in the closed box alike, with the choice's words where they exist.
      DrawPictureEntry(context, control, item->hDC, r, DWORD(item->itemData), colours);
    } else {
      DrawEntryText(item->hDC, r, r.left, text, colours.text, colours.background);
    }
  });
}

DWORD ShtDrawListItem(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM,
                     LPARAM lParam) {
  if (control == nullptr) return 0;
  if (message == WM_CTLCOLORLISTBOX) return AnswerListColour(context, page, control, lParam);
  const DRAWITEMSTRUCT* item = DrawItemFor(control, message, lParam);
  if (item == nullptr || item->itemID == UINT(-1)) return 0;
  return DrawEntry(item, [&] {
    const EntryColours colours = ColoursOf(control, item);
    const RECT& r = item->rcItem;
    ShtFillSolidRect(item->hDC, &r, colours.background);
    if (control->behaviourFlags & kFlagPictureRows) {
      DrawPictureEntry(context, control, item->hDC, r, DWORD(item->itemData), colours);
      return;
    }
    WCHAR text[kTextChars];
    ReadEntryText(item->hwndItem, LB_GETTEXTLEN, LB_GETTEXT, item->itemID, text);
    if (DrawRestrictedEntry(context, control, item, text, colours.background)) return;
    DrawEntryText(item->hDC, r, r.left, text, colours.text, colours.background);
  });
}

DWORD ShtOnCheckListMessage(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                           WPARAM wParam, LPARAM lParam) {
  if (control == nullptr) return 0;
  const auto* settings = static_cast<const WORD*>(control->extraBlock);
  if (message == WM_CTLCOLORLISTBOX) return AnswerListColour(context, page, control, lParam);
  if ((message == WM_CHAR && wParam == VK_SPACE) || message == WM_LBUTTONUP) {
    if (settings != nullptr && !IsGrey(control) && control->window != nullptr) {
      const LRESULT row = SendMessageW(control->window, LB_GETCURSEL, 0, 0);
      // The rows were filled from the model: a row past the array has no setting of its own.
      if (row >= 0 && row < LRESULT(CfgGetCheckListLength(settings))) {
        const DWORD id = settings[row];
        CfgSetOptionValue(context, id, CfgGetOptionValue(context, id) == 0 ? 1 : 0);
        InvalidateRect(control->window, nullptr, TRUE);
      }
    }
    if (HWND window = ShtPageWindow(page)) SendMessageW(GetParent(window), PSM_CHANGED, reinterpret_cast<WPARAM>(window), 0);
    return 0;
  }
  const DRAWITEMSTRUCT* item = DrawItemFor(control, message, lParam);
  if (item == nullptr || item->itemID == UINT(-1)) return 0;
  return DrawEntry(item, [&] {
    const RECT& r = item->rcItem;
    const bool on = item->itemID < CfgGetCheckListLength(settings) &&
                    CfgGetOptionValue(context, settings[item->itemID]) != 0;
    const bool dim = IsGrey(control) || MdlIsValueRestricted(NodeOf(control), DWORD(item->itemData), context) != 0;
    const COLORREF background = dim ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW);
    const COLORREF colour = dim ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_WINDOWTEXT);
    const DWORD picture = dim ? (on ? kCheckOnGrey : kCheckOffGrey) : (on ? kCheckOn : kCheckOff);
    ShtFillSolidRect(item->hDC, &r, background);
    WCHAR text[kTextChars] = {};
    StoLoadResourceString(context, DWORD(item->itemData), text, kTextChars, FALSE);
    TEXTMETRICW metrics{};
    GetTextMetricsW(item->hDC, &metrics);
    DrawEntryText(item->hDC, r, r.left + 2 * metrics.tmHeight, text, colour, background);
    const LONG side = r.bottom - r.top;
    PaintInto(context, item->hDC, RECT{r.left, r.top, r.left + side, r.bottom}, picture, background);
  });
}

DWORD ShtDrawPresetIconItem(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                           WPARAM wParam, LPARAM lParam) {
  if (control == nullptr) return 0;
  const DRAWITEMSTRUCT* item = DrawItemFor(control, message, lParam);
  if (item == nullptr) return ShtDrawListItem(context, page, control, message, wParam, lParam);
  if (item->itemID == UINT(-1)) return 1;
  // A tile shows its preset by applying it to the settings; a private copy brings every setting,
  // mark and pending refresh back afterwards, so that a paint leaves no trace and the shared undo
  // stack keeps what an outer Cancel needs.
  SettingsSnapshot* snapshot = CfgSaveSettingsSnapshot(context);
  if (snapshot == nullptr) return 1;  // without a way back no preset is applied
  WCHAR key[kTextChars];
  ReadEntryText(control->window, LB_GETTEXTLEN, LB_GETTEXT, item->itemID, key);
  ULONG_PTR kept[std::size(kKeptAcrossPick)];
  for (size_t i = 0; i < std::size(kKeptAcrossPick); ++i) kept[i] = CfgGetOptionValue(context, kKeptAcrossPick[i]);
  // While a control paints the apply shows no box and leaves the preset list as it is, and
  // dependent settings follow the preset, but a page the rules name never opens.
  ContextWorkArea* work = CfgGetWorkArea(context);
  const DWORD painting = work != nullptr ? BaseGetWorkArea(work)->pageChanges.painting : 0;
  ShtSetControlPainting(context, 1);
  ShtApplyPreset(context, key);
  if (!(item->itemAction & ODA_SELECT) && (item->itemState & ODS_SELECTED))
    for (size_t i = 0; i < std::size(kKeptAcrossPick); ++i) CfgSetOptionValue(context, kKeptAcrossPick[i], kept[i]);
  ShtRunChangeFollowUp(context, page, control->modelNode, control->command);
  ShtSetControlPainting(context, painting);
  DrawEntry(item, [&] {
    const RECT& r = item->rcItem;
    COLORREF background = RGB(255, 255, 255), colour = RGB(0, 0, 0);
    if (IsGrey(control)) {
      background = GetSysColor(COLOR_BTNFACE);
      colour = GetSysColor(COLOR_GRAYTEXT);
    } else if (item->itemState & ODS_SELECTED) {
      background = GetSysColor(COLOR_HIGHLIGHT);
      colour = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    ShtFillSolidRect(item->hDC, &r, background);
    HFONT font = ShtPageWindow(page) != nullptr
                     ? reinterpret_cast<HFONT>(SendMessageW(ShtPageWindow(page), WM_GETFONT, 0, 0))
                     : nullptr;
    HGDIOBJ oldFont = font != nullptr ? SelectObject(item->hDC, font) : nullptr;
    TEXTMETRICW metrics{};
    GetTextMetricsW(item->hDC, &metrics);
    RECT band{r.left, r.bottom - (metrics.tmHeight + 4), r.right, r.bottom};
    WCHAR name[kTextChars];
    ShtReadPresetListEntry(context, control, LONG(item->itemID), 1, name, kTextChars);
    const COLORREF oldText = SetTextColor(item->hDC, colour);
    const int oldMode = SetBkMode(item->hDC, TRANSPARENT);
    DrawTextW(item->hDC, name, -1, &band, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    SetBkMode(item->hDC, oldMode);
    SetTextColor(item->hDC, oldText);
    if (oldFont != nullptr) SelectObject(item->hDC, oldFont);
    if (control->partner == 0) return;
    auto* partner = const_cast<ControlRecord*>(CfgFindControlById(context, nullptr, DWORD(WORD(control->partner))));
    if (partner == nullptr) return;
    RECT preview{r.left, r.top, r.right, band.top};
    const COLORREF previousBackground = ShtGetPictureBackground(context);
    ShtSetPictureBackground(context, background);
    ShtPaintIllustration(context, page, partner, item->hDC, &preview);
    ShtSetPictureBackground(context, previousBackground);
  });
  CfgRestoreSettingsSnapshot(context, snapshot);
  return 1;
}

// --- Entry pictures ----------------------------------------------------------------------------

DWORD ShtGetListEntryPicture(const ControlRecord* control, DWORD valueCode) {
  if (control == nullptr) return 0;
  const EntryPictureRow* row = CfgFindEntryPicture(control->controlId, valueCode);
  if (row == nullptr) return 0;
  return IsGrey(control) && row->greyPictureId != 0 ? row->greyPictureId : row->pictureId;
}

DWORD ShtGetListEntryTipId(const ControlRecord* control, DWORD valueCode) {
  const EntryPictureRow* row = control != nullptr ? CfgFindEntryPicture(control->controlId, valueCode) : nullptr;
  return row != nullptr ? row->tipStringId : 0;
}

void ShtDrawEntryText(HDC dc, const RECT& rect, LONG left, const WCHAR* text, COLORREF colour, COLORREF background) {
  DrawEntryText(dc, rect, left, text, colour, background);
}
void ShtPaintEntryPicture(DriverContext* context, HDC dc, const RECT& rect, DWORD pictureId, COLORREF background) {
  PaintInto(context, dc, rect, pictureId, background);
}
