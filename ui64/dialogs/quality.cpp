/*
 * Runs the print-quality pages: it answers numbered commands that re-point controls at other
 * settings, and dialog messages that fill the profile selector and draw, load and save the user
 * sets. Commands enter through DlgQualityCommand, messages through DlgQualityDialogHook, which
 * picks the handler by page. Several commands do their work by running others in a fixed order
 * through ShtRunCommand, so a binding made by one can be refined by the next. The handlers share
 * the context's settings, the page and control records and the module's private buffer, which
 * holds the sample picture's blocks. User sets and profiles are loaded into the live settings, so
 * loads are ordered around the writes that must survive them.
 */
#include "dialogs/quality.h"

#include <cstdio>
#include <cstring>

#include "base/dialog_controls.h"
#include "base/message_boxes.h"
#include "base/ui_work_area.h"
#include "settings/color_profiles.h"
#include "core/context_services.h"
#include "core/derived_paper.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/interface_calls.h"
#include "settings/module_handlers.h"
#include "core/languages.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "dialogs/color_profiles.h"
#include "dialogs/list_items.h"
#include "lists/lock_keys.h"
#include "lists/quality_list.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "printer/work_paths.h"
#include "sheets/bitmap_paint.h"
#include "sheets/control_access.h"
#include "sheets/illustration.h"
#include "sheets/kind_dispatch.h"
#include "sheets/page_refresh.h"
#include "sheets/ui_rules.h"
#include "sheets/value_change.h"
#include "store/display_texts.h"
#include "store/ini_access.h"
#include "db/ini_keys.h"
#include "store/paths.h"
#include "store/user_lists.h"
#include "sheets/page_records.h"

namespace {

constexpr WORD kPageQuality = 1006, kPageAdjust = 1021, kPageSaveUser = 1033,
               kPageSelector = 4010, kPageAddProfile = 4011, kPageModifyProfile = 4012, kPageDensity = 4024,
               kPageProfileFile = 4003;
constexpr WORD kCheckUserSet = 2133, kListUserSets = 2134, kButtonSaveUserSet = 2136;
constexpr WORD kRadioStandard = 2122;
// These control ids double as option values of kSetPrintMacro: OnUserSetCheck compares the two
// directly, so a radio renumbered here without its option value would no longer be found.
constexpr WORD kStandardQualityRadios[] = {2126, 2127, 2128};
constexpr WORD kEditAdjustName = 2281, kEditSaveName = 2455, kChoiceMode = 2632, kChoiceDensity = 3029;
constexpr WORD kSelector = 2256, kIntent = 2574;
constexpr WORD kProfileName = 2823, kProfilePath = 2825, kProfileBrowse = 2826;
constexpr WORD kMsgProfilesFull = 10079, kMsgSaveFailed = 65001;
// Ours: the name a user set goes by until it is saved under one; its insert is the set's number.
constexpr WORD kUnsavedUserSetName = 65003;
constexpr UINT kMsgFocusRequest = WM_APP + 7;
// Bit of the pending-refresh flags that asks the profile dialogs to start with an empty name and
// path; ProfileDialogMessage clears it once that is done.
constexpr DWORD kPendingProfileClear = 0x10000000;
constexpr DWORD kProfileFileKinds = 0x400, kProfileFileKindsWithHook = 0x4400;
// User sets: stored values 32-39 of xdmUserPrintMacro, option codes 135-142 (their list keys), the
// pictures 6137-6144 and, for a disabled list, 6152-6159; the save dialog's targets are 6137-6144.
constexpr LONG kFirstUserSetValue = 32, kUserSets = 8;
// One user set under its numberings: position 2 in the list is stored value 34, option code 137,
// picture 6139 and disabled picture 6154. The first values must move together with the tables they
// mirror.
constexpr ULONG_PTR kFirstUserSetOption = 135;
constexpr DWORD kFirstUserSetPicture = 6137, kFirstDisabledUserSetPicture = 6152;
// Option 565 + n stands for stored profile n, so the profile options form one unbroken range as
// long as the profile maximum.
constexpr WORD kFirstProfileOption = 565;
constexpr DWORD kTextChars = 261;
constexpr DWORD kKeyChars = 48;

// --- The adjustment binding ---------------------------------------------------------------------

enum Target { kCommon = 0, kText = 1, kLine = 2, kImage = 3 };

// {page, control, settings by target}; a row without settings is the sample picture.
struct AdjustRow {
  WORD page;
  WORD control;
  WORD settings[4];
};
// Two controls with the same four settings edit one value in two ways and must be re-pointed
// together. The rows of page 4010 repeat those of controls 2256 and 2574 on page 1021, so a change
// to one pair belongs in the other too.
constexpr AdjustRow kAdjustRows[] = {
    {1021, 2258, {137, 967, 968, 969}},   {1021, 2256, {133, 961, 962, 963}},   {1021, 2260, {134, 964, 965, 966}},
    {1021, 2574, {132, 958, 959, 960}},   {1021, 2820, {163, 1043, 1059, 1075}}, {1038, 2264, {138, 970, 971, 972}},
    {1038, 2263, {138, 970, 971, 972}},   {1038, 2267, {139, 973, 974, 975}},   {1038, 2266, {139, 973, 974, 975}},
    {1038, 2270, {140, 976, 977, 978}},   {1038, 2269, {140, 976, 977, 978}},   {1038, 2273, {141, 979, 980, 981}},
    {1038, 2272, {141, 979, 980, 981}},   {1038, 2275, {142, 982, 983, 984}},   {1038, 2274, {142, 982, 983, 984}},
    {1038, 2277, {143, 985, 986, 987}},   {1038, 2276, {143, 985, 986, 987}},   {1038, 2249, {0, 0, 0, 0}},
    {4010, 2256, {133, 961, 962, 963}},   {4010, 2574, {132, 958, 959, 960}},
};
// The six settings the sample picture shows, by target.
constexpr WORD kSampleSettings[4][6] = {{138, 139, 140, 141, 142, 143},
                                        {970, 973, 976, 979, 982, 985},
                                        {971, 974, 977, 980, 983, 986},
                                        {972, 975, 978, 981, 984, 987}};
// Six leading bytes that are kept as they are, then six setting ids of two bytes each: 6 + 6 * 2 =
// 18.
constexpr size_t kSampleBlockBytes = 18;
constexpr size_t kSampleIdsOffset = 6;
// Rendering intent of command 110, by object (text, line art, images).
constexpr WORD kIntentByObject[3] = {958, 959, 960};
// Colour matching of command 124, all objects then by object.
constexpr WORD kMatchingSettings[4] = {133, 961, 962, 963};

// Replaces just the change part of the state bits and leaves the others alone. A setting the
// context does not hold is passed over.
void MarkChanged(DriverContext* context, DWORD settingId) {
  if (ContextSettingItem* item = CfgFindSettingItem(context, settingId)) item->stateBits = (item->stateBits & ~kStateChangeMask) | kStateChanged;
}

// The control takes the database's description of the setting, while the change mark goes to the
// context's own item, so that the next refresh shows the new setting's value. An id unknown to the
// database leaves the control on its old setting.
void Point(DriverContext* context, ControlRecord* control, DWORD settingId) {
  const SettingItem* item = CfgFindDatabaseItem(settingId);
  if (control == nullptr || item == nullptr) return;
  control->setting = item;
  MarkChanged(context, settingId);
}

// Re-points every row's control at the target's setting; the sample picture shows the target's
// six settings through the module's own copy of its block.
void Bind(DriverContext* context, Target target, void* privateBuffer) {
  // Controls that cannot be found are skipped, so the binding works with whichever of the pages
  // exist. With target kLine, for example, control 2264 ends up on setting 971 and control 2256 on
  // 962.
  for (const AdjustRow& row : kAdjustRows) {
    ControlRecord* control = BaseFindPageControl(context, row.page, row.control);
    if (control == nullptr) continue;
    if (row.settings[0] != 0) {
      Point(context, control, row.settings[target]);
      continue;
    }
    // Without a private buffer the picture keeps the block it has.
    if (privateBuffer == nullptr || control->extraBlock == nullptr) continue;
    // Each target has its own slot: kImage (3) starts at byte 54, and the four together need 72
    // bytes of private buffer.
    auto* block = static_cast<BYTE*>(privateBuffer) + kSampleBlockBytes * target;
    // The source is the block in use, which after an earlier call is another target's slot.
    // Copying it carries the six leading bytes along; the ids are replaced just below. When the
    // target has not changed, the block is already in place.
    if (control->extraBlock != block) std::memmove(block, control->extraBlock, kSampleBlockBytes);
    // The ids land at offsets 6, 8, 10, 12, 14 and 16. They are written bytewise, so the block
    // needs no WORD alignment.
    for (size_t i = 0; i < 6; ++i) {
      const WORD id = kSampleSettings[target][i];
      std::memcpy(block + kSampleIdsOffset + 2 * i, &id, 2);
    }
    // The control now points into the private buffer, which therefore has to outlive the control
    // record's use of it.
    control->extraBlock = block;
  }
}

// A control shows no choice: option value -1 and no selection.
void ClearChoice(DriverContext* context, DWORD controlId) {
  auto* control = const_cast<ControlRecord*>(CfgFindControlById(context, nullptr, controlId));
  if (control == nullptr) return;
  // The setting is written even when the control has no window; the selection is cleared only in a
  // combo box that exists.
  ShtSetControlSettingValue(context, control, ULONG_PTR(-1));
  if (control->window != nullptr) SendMessageW(control->window, CB_SETCURSEL, WPARAM(-1), 0);
}

// Refines the intent control after Bind. In common mode (0) Bind's choice stands. Otherwise type 0
// uses one intent setting for all objects, and types 1 and 2 use the object's own: object 1 gives
// setting 959. Other types, and objects above 2, leave the binding as it was.
void BindIntent(DriverContext* context) {
  if (CfgGetSettingValue(context, kSetAdjustMode) == 0) return;
  const ULONG_PTR type = CfgGetSettingValue(context, kSetICMType);
  DWORD setting = 0;
  if (type == 0) {
    setting = kSetXICMIntent;
  } else if (type == 1 || type == 2) {
    const ULONG_PTR object = CfgGetSettingValue(context, kSetAdjustObject);
    if (object > 2) return;
    setting = kIntentByObject[object];
  } else {
    return;
  }
  // Both pages carry an intent control with the same id, and both must show the same setting.
  for (WORD pageId : {kPageAdjust, kPageSelector}) {
    if (ControlRecord* control = BaseFindPageControl(context, pageId, kIntent)) Point(context, control, setting);
  }
}

PageRecord* CurrentPage(DriverContext* context) { return CfgFindPageById(context, DWORD(context->currentPage)); }

// Without an open window there is nothing to redraw, so commands run before or after the dialog do
// no refresh.
void RefreshCurrentPage(DriverContext* context) {
  PageRecord* page = CurrentPage(context);
  if (ShtPageWindow(page) != nullptr) ShtRefreshPage(context, page, 0);
}

HWND OwnerWindow(DriverContext* context) { return ShtPageWindow(CurrentPage(context)); }

// Wraps the profile library's commands with what the user sees: a warning, a refresh or a new
// selection. Commands without such a need go straight through, and their result is returned
// unchanged.
DWORD ProfileCommand(DriverContext* context, WORD command, void* privateBuffer) {
  switch (command) {
    case 111:
      // The limit is tested before the library is called, so a full list shows the warning and no
      // profile is started. The command still counts as handled.
      if (CfgReadColorProfileCount(context) >= CfgReadColorProfileMax(context)) {
        BaseShowWarningMessage(context, OwnerWindow(context), kMsgProfilesFull, MB_OK);
        return 1;
      }
      return CfgHandleColorProfileCommand(context, command, privateBuffer);
    case 112:
    case 122:
    case 123:
      // The library's result is dropped here: the page is refreshed and 1 returned in either case,
      // so the page shows whatever state the command left.
      CfgHandleColorProfileCommand(context, command, privateBuffer);
      RefreshCurrentPage(context);
      return 1;
    case 124: {
      // The library loads the designated profile; the selector shows it.
      CfgHandleColorProfileCommand(context, command, privateBuffer);
      // Looks up the matching setting in force. Common mode uses 133; by object, object 0 uses 961
      // and object 2 uses 963. The table's first entry is the common one, hence object + 1. An
      // object above 2 gives setting 0, which ends in index -1 and leaves the selector alone.
      const ULONG_PTR mode = CfgGetSettingValue(context, kSetAdjustMode);
      DWORD setting = kMatchingSettings[0];
      if (mode != 0) {
        const ULONG_PTR object = CfgGetSettingValue(context, kSetAdjustObject);
        setting = object <= 2 ? kMatchingSettings[object + 1] : 0;
      }
      const LONG index = setting != 0 ? CfgGetColorProfileIndexOfSetting(context, setting) : -1;
      if (index >= 0) DlgSelectColorProfileEntry(context, index);
      return 1;
    }
    default: return CfgHandleColorProfileCommand(context, command, privateBuffer);
  }
}

// The selected user set's position in list 2134, or -1.
LONG SelectedUserSet(PageRecord* page) {
  // LB_GETCURSEL answers LB_ERR (-1) when nothing is selected, which the range check turns into -1
  // like a missing list or window. Callers can use a result of 0-7 directly as the set's index.
  const ControlRecord* list = BaseControlOf(page, kListUserSets);
  if (list == nullptr || list->window == nullptr) return -1;
  const LRESULT selection = SendMessageW(list->window, LB_GETCURSEL, 0, 0);
  return selection >= 0 && selection < kUserSets ? LONG(selection) : -1;
}

// Brings the list in step with the stored set number. Values outside 32-39 name no user set and
// change nothing; 35, for example, selects position 3.
void ShowStoredUserSet(DriverContext* context) {
  PageRecord* page = CfgFindPageById(context, kPageQuality);
  ControlRecord* list = BaseControlOf(page, kListUserSets);
  if (list == nullptr) return;
  const LONG stored = LONG(CfgGetSettingValue(context, kSetUserPrintMacro));
  if (stored < kFirstUserSetValue || stored >= kFirstUserSetValue + kUserSets) return;
  const LONG position = stored - kFirstUserSetValue;
  // The selection is set only when it differs. LB_SETCURSEL sends no LBN_SELCHANGE, so
  // OnUserSetChosen does not run from here and the set has to be loaded explicitly below.
  if (list->window != nullptr && SendMessageW(list->window, LB_GETCURSEL, 0, 0) != position)
    SendMessageW(list->window, LB_SETCURSEL, WPARAM(position), 0);
  // The set's values replace the current ones only while user sets are switched on; otherwise the
  // list just shows which set would be used.
  if (CfgGetSettingValue(context, kSetUseUserMacro) == 1) StoLoadQualitySetByIndex(context, DWORD(position));
  if (ShtPageWindow(page) != nullptr) ShtRefreshPage(context, page, 0);
}

// --- Dialog handlers ------------------------------------------------------------------------------

// True when the focus was set.
bool FocusControl(PageRecord* page, WORD controlId) {
  // Gives false for a control that is missing or has no window yet, so the hook can report that
  // the focus was not placed.
  const ControlRecord* control = BaseControlOf(page, controlId);
  if (control == nullptr || control->window == nullptr) return false;
  SetFocus(control->window);
  return true;
}

// The profile selector lists the entries of its model item: those the rules leave enabled and the
// stored profiles (named after them), which end at the stored count.
DWORD FillSelector(DriverContext* context, PageRecord* page, ControlRecord* selector) {
  // Without a model item the engine fills the list as any other.
  const auto* node = static_cast<const DescriptionItemNode*>(selector->modelNode);
  if (node == nullptr) return 0;
  HWND combo = selector->window;
  // The list is emptied first because the loop appends: a second fill would otherwise double the
  // entries.
  if (combo != nullptr) SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  const LONG count = CfgReadColorProfileCount(context);
  const LONG maximum = CfgReadColorProfileMax(context);
  WCHAR text[kTextChars];
  // Walks the options in the model's order. Without a window the loop still runs, but nothing is
  // added.
  for (const void* option = MdlNextPickOption(node, nullptr); option != nullptr;
       option = MdlNextPickOption(node, option)) {
    const ValueRuleEntry* rules = nullptr;
    const WORD value = ShtGetOptionEntryValue(node, option, &rules);
    if (value == 0) break;
    // With a maximum of 20, the values 565-584 would be profiles. These skip the rule check, since
    // the stored count decides whether they are listed.
    const bool profile = value >= kFirstProfileOption && value < kFirstProfileOption + maximum;
    if (!profile && rules != nullptr && MdlIsValueDisabled(node, value, context) != 0) continue;
    text[0] = 0;
    if (profile) {
      const LONG index = LONG(value - kFirstProfileOption);
      // Ends the whole walk, not just this entry: with 3 stored profiles, option 568 is index 3
      // and stops it. Options placed after the first unstored profile are therefore not listed.
      if (index >= count) break;
      // The name is read through the setting behind the name control, so the entry has to be
      // loaded before the text is fetched. This changes the live profile settings while the list
      // is filled.
      CfgLoadColorProfileEntry(context, index);
      ShtGetControlSettingText(context, kProfileName, text, kTextChars);
    } else {
      StoLoadResourceString(context, value, text, kTextChars, FALSE);
    }
    if (combo == nullptr) continue;
    // CB_ADDSTRING returns the position of the new entry, or a negative value on failure. Storing
    // the option value as item data keeps the entry identifiable although skipped options make
    // positions and option order differ.
    const LRESULT at = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    if (at >= 0) SendMessageW(combo, CB_SETITEMDATA, WPARAM(at), value);
  }
  CfgSendModuleEvent(context, kEventRecheckColorMatching, nullptr);
  // The selector's own setting is not marked changed here: a page refresh re-fills a list whose
  // setting changed, and the fill would then repeat without end.
  ShtShowControlValue(context, page, selector);
  return 1;
}

DWORD SelectorMessage(DriverContext* context, PageRecord* page, ControlRecord* selector, UINT message, WPARAM wParam,
                      LPARAM lParam) {
  if (message == WM_INITDIALOG) return FillSelector(context, page, selector);
  if (message == WM_COMMAND && LOWORD(wParam) == kSelector) {
    // The change is applied first, so that the index read next belongs to the new selection and
    // the matching profile is loaded.
    ShtApplyControlChange(context, page, selector, wParam, lParam);
    CfgLoadColorProfileEntry(context, CfgGetSelectedColorProfileIndex(context));
    return 1;
  }
  return 0;
}

DWORD ProfileDialogMessage(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                           WPARAM wParam, LPARAM lParam) {
  if (control != nullptr) {
    // Of the controls on these pages only the browse button is handled here; messages for others
    // return 0.
    if (control->controlId != kProfileBrowse || message != WM_COMMAND || LOWORD(wParam) != kProfileBrowse) return 0;
    // The file-reference page offers colour profiles and runs their open hook only while it is
    // opened from here.
    PageRecord* files = CfgFindPageById(context, kPageProfileFile);
    // The bits have to be set before the change is applied, because that is what opens the page,
    // and are put back to the plain value as soon as it returns. Left set, they would also affect
    // the page when it is opened from elsewhere.
    if (files != nullptr) files->kindBits = kProfileFileKindsWithHook;
    ShtApplyControlChange(context, page, control, wParam, lParam);
    if (files != nullptr) files->kindBits = kProfileFileKinds;
    return 1;
  }
  // Runs on a message for the page itself. The bit is cleared after the two texts, so the emptying
  // happens once per request and does not wipe what the user types afterwards.
  if ((CfgGetPendingRefresh(context) & kPendingProfileClear) != 0) {
    ShtSetControlSettingText(context, kProfileName, u"");
    ShtSetControlSettingText(context, kProfilePath, u"");
    CfgClearPendingRefresh(context, kPendingProfileClear);
  }
  return 0;
}

// --- The print-quality page -----------------------------------------------------------------------

DWORD OnUserSetCheck(DriverContext* context, PageRecord* page, ControlRecord* check, WPARAM wParam, LPARAM lParam) {
  // The setting still holds the old state while the button shows the new one. Equal values mean
  // there is nothing to switch, and a stored value other than 0 or 1 is not acted on.
  const ULONG_PTR before = ShtGetControlSettingValue(context, check);
  const ULONG_PTR after = check->window != nullptr && SendMessageW(check->window, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
  if (before == after || before > 1) return 0;
  if (after == 1) {
    // With no set selected nothing is loaded, but the check itself is still applied below.
    const LONG selected = SelectedUserSet(page);
    if (selected >= 0) StoLoadQualitySetByIndex(context, DWORD(selected));
  } else {
    // The standard quality chosen on the page is applied again.
    const ULONG_PTR macro = CfgGetOptionValue(context, kSetPrintMacro);
    // An option value of 2127 picks radio 2127; any value outside 2126-2128 falls back to radio
    // 2122. The chosen radio's follow-up then runs as if the user had clicked it.
    WORD radio = kRadioStandard;
    for (WORD id : kStandardQualityRadios)
      if (macro == id) radio = id;
    if (ControlRecord* control = BaseControlOf(page, radio))
      ShtRunChangeFollowUp(context, page, control->modelNode, control->command);
  }
  // The check's own setting is changed last, after the set or standard quality has been put into
  // the settings; the colour-matching event then sees the final state.
  ShtApplyControlChange(context, page, check, wParam, lParam);
  CfgSendModuleEvent(context, kEventRecheckColorMatching, nullptr);
  return 1;
}

// The name of the user set under list key `key`, with the settings as they were afterwards.
void ReadUserSetName(DriverContext* context, const WCHAR* key, WCHAR* name, DWORD capacity) {
  // Emptied up front, so a set without a name item gives an empty text, which DrawUserSet replaces
  // by a numbered name.
  name[0] = 0;
  // Loading a set overwrites the live settings, and this runs while a list row is painted. The
  // undo level brings the user's settings back; it is popped only when it was pushed, so that no
  // one else's level is removed.
  const DWORD pushed = CfgPushDevmodeUndo(context);
  StoLoadQualitySetByKey(context, key);
  if (ContextSettingItem* item = CfgFindSettingItem(context, kSetUserSetName)) CfgGetSettingText(context, item, name, capacity);
  if (pushed) CfgPopDevmodeUndo(context, 1);
}

DWORD DrawUserSet(DriverContext* context, ControlRecord* list, const DRAWITEMSTRUCT* item) {
  // A request that concerns the focus alone is not handled and returns 0.
  if (item == nullptr || (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0) return 0;
  // For an empty list Windows passes item id -1, which as an unsigned value fails the test against
  // 8; then only the focus is drawn.
  if (item->itemData != 0 && item->itemID < UINT(kUserSets)) {
    const bool disabled = list->window != nullptr && !IsWindowEnabled(list->window);
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    const ListItemLook look = disabled ? ListItemLook::kDisabled : selected ? ListItemLook::kSelected : ListItemLook::kNormal;
    DlgFillListItem(item, look);
    const LONG height = item->rcItem.bottom - item->rcItem.top;
    // The picture's area is ten pixels wider than the row is high: a row of 32 gives 42. The name
    // starts at its right edge.
    const RECT square{item->rcItem.left, item->rcItem.top, item->rcItem.left + height + 10, item->rcItem.bottom};
    ContextWorkArea* work = CfgGetWorkArea(context);
    // The picture code draws into a DC kept in the shared work area. The earlier one is remembered
    // and restored, because this DC is valid only for the current message and another paint may be
    // under way.
    HDC previous = work != nullptr ? BaseGetWorkArea(work)->pictures.paintDC : nullptr;
    ShtSetPaintDC(context, item->hDC);
    const ShtPictureHost host{nullptr, list->window, FALSE};
    ShtDrawLayeredPicture(context, &host, nullptr, &square,
                         (disabled ? kFirstDisabledUserSetPicture : kFirstUserSetPicture) + item->itemID, 0, TRUE);
    ShtSetPaintDC(context, previous);
    WCHAR key[kKeyChars];
    // The item data is the resource id of the set's list key, not the key itself, so the text has
    // to be loaded before the set can be read.
    StoLoadResourceString(context, DWORD(item->itemData), key, kKeyChars, FALSE);
    WCHAR name[kTextChars];
    ReadUserSetName(context, key, name, kTextChars);
    // A set never saved has no name of its own: an empty row would read as nothing to choose.
    if (name[0] == 0) {
      WCHAR format[kTextChars], text[1025];  // wsprintfW writes at most 1,024 characters
      StoLoadResourceString(context, kUnsavedUserSetName, format, kTextChars, FALSE);
      // Users count from 1, so the first row shows number 1. The text is built in a buffer large
      // enough for wsprintfW and then cut to the 260 characters that fit into the name.
      wsprintfW(text, format, unsigned(item->itemID + 1));
      lstrcpynW(name, text, int(kTextChars));
    }
    DlgDrawListItemText(item, look, name, square.right);
  }
  // Drawn last, so that the row's background does not cover it.
  DlgDrawListItemFocus(item);
  return 1;
}

DWORD OnUserSetChosen(DriverContext* context, PageRecord* page, ControlRecord* list) {
  const LONG selected = SelectedUserSet(page);
  if (selected < 0) return 1;
  // The set is loaded before the list's own value is written. Anything the load puts into that
  // setting is then replaced by the user's choice, which is committed before the follow-up runs.
  StoLoadQualitySetByIndex(context, DWORD(selected));
  const ULONG_PTR value = ULONG_PTR(SendMessageW(list->window, LB_GETITEMDATA, WPARAM(selected), 0));
  ShtSetControlSettingValue(context, list, value);
  ShtCommitControlValue(context, page, list, value, 0);
  ShtRunChangeFollowUp(context, page, list->modelNode, list->command);
  CfgSendModuleEvent(context, kEventRecheckColorMatching, nullptr);
  return 1;
}

// The save-failed warning, with the transfer's status as its insert, as every failed save of the
// sheets shows it.
void ReportSaveFailure(DriverContext* context, const PageRecord* page) {
  // The status must still be that of the failed save, so no other load or save may come between
  // the two.
  BaseShowWarningWithNumber(context, ShtPageWindow(page), kMsgSaveFailed, WORD(CfgGetLastLoadStatus(context)));
}

DWORD OnSaveUserSet(DriverContext* context, PageRecord* page, ControlRecord* button, WPARAM wParam, LPARAM lParam) {
  const LONG selected = SelectedUserSet(page);
  ControlRecord* list = BaseControlOf(page, kListUserSets);
  if (selected < 0 || list == nullptr) return 0;
  // The selected set is loaded before the dialog opens, so the dialog starts from that set's
  // values.
  StoLoadQualitySetByIndex(context, DWORD(selected));
  ContextWorkArea* work = CfgGetWorkArea(context);
  // Cleared before the dialog runs, so that a confirmation left by an earlier dialog is not taken
  // for this one. Only a flag set during the call lets the save go on.
  if (work != nullptr) work->dialogConfirmed = 0;
  ShtApplyControlChange(context, page, button, wParam, lParam);
  if (work == nullptr || work->dialogConfirmed == 0) return 1;
  ShtRunCommand(context, 1);
  // The dialog's targets are picture numbers: 6139 gives set 2. A value outside 6137-6144 ends
  // without saving.
  const LONG target = LONG(CfgGetOptionValue(context, kSetUserSetType)) - LONG(kFirstUserSetPicture);
  if (target < 0 || target >= kUserSets) return 1;
  const ULONG_PTR before = ShtGetControlSettingValue(context, list);
  // The list is switched to the target before the save, and its old value is kept for the case
  // that the save fails.
  ShtSetControlSettingValue(context, list, kFirstUserSetOption + ULONG_PTR(target));
  // Reset first, so that the number in the warning comes from this save and not from an earlier
  // transfer.
  CfgSetLastLoadStatus(context, 0);
  if (StoSaveQualitySetByIndex(context, DWORD(target)) == 0) {
    // Nothing was saved: the list keeps pointing where it did, and the user is told.
    ShtSetControlSettingValue(context, list, before);
    ReportSaveFailure(context, page);
    return 1;
  }
  // The rows read their names when drawn, so a repaint is enough to show a name that was just
  // saved.
  if (list->window != nullptr) InvalidateRect(list->window, nullptr, FALSE);
  return 1;
}

}  // namespace

// --- Commands -------------------------------------------------------------------------------------

DWORD DlgQualityCommand(DriverContext* context, WORD command, void* privateBuffer) {
  // The profile range is tested before the switch, so its numbers cannot be given a case below.
  if (command >= kCommandColorProfileFirst && command <= kCommandColorProfileLast)
    return ProfileCommand(context, command, privateBuffer);
  switch (command) {
    case 100: ClearChoice(context, kChoiceMode); return 1;
    case 101:
    case 102:
    // The number carries the target: 101 is kText, 102 kLine and 103 kImage.
    case 103: Bind(context, Target(command - 100), privateBuffer); return 1;
    case 107: Bind(context, kCommon, privateBuffer); return 1;
    case 104:
    case 105:
    case 106:
      // 104-106 run 101-103 for the binding, then clear the mode choice, then run 110. The intent
      // comes last because the binding also re-points the intent control and would undo
      // BindIntent's choice.
      ShtRunCommand(context, WORD(command - 3));
      ShtRunCommand(context, 100);
      ShtRunCommand(context, 110);
      return 1;
    case 108:
      // The same sequence for the common settings, with 107 as the binding.
      ShtRunCommand(context, 107);
      ShtRunCommand(context, 100);
      ShtRunCommand(context, 110);
      return 1;
    case 109: {
      // Object 0 runs 104, object 2 runs 106. For an object above 2 no binding changes, but 110
      // still clears the choice and settles the intent.
      const ULONG_PTR object = CfgGetSettingValue(context, kSetAdjustObject);
      if (object <= 2) ShtRunCommand(context, WORD(104 + object));
      ShtRunCommand(context, 110);
      return 1;
    }
    case 110:
      ShtRunCommand(context, 100);
      BindIntent(context);
      return 1;
    case 308: ClearChoice(context, kChoiceDensity); return 1;
    case 310: ShowStoredUserSet(context); return 1;
    case 311: {
      // A negative number means no user set is in use, and no name is read.
      const LONG set = CfgGetUserMacroNumber(context);
      WCHAR key[kKeyChars];
      if (set >= 0 && StoFormatQualityListKey(key, kKeyChars, DWORD(set))) LstReadQualitySetName(context, key);
      return 1;
    }
    case 325: {
      // Writes the current settings back into the set they came from, but only while user sets are
      // switched on and the stored value names one: 33 saves into set 1. In other cases the
      // command does nothing and still counts as handled.
      const LONG stored = LONG(CfgGetSettingValue(context, kSetUserPrintMacro));
      if (CfgGetSettingValue(context, kSetUseUserMacro) == 1 && stored >= kFirstUserSetValue &&
          stored < kFirstUserSetValue + kUserSets)
        StoSaveQualitySetByIndex(context, DWORD(stored - kFirstUserSetValue));
      return 1;
    }
    default: return 0;
  }
}

// --- Dialog messages ------------------------------------------------------------------------------

DWORD DlgQualityDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                           WPARAM wParam, LPARAM lParam, void* /*privateBuffer*/) {
  // Comes with no control record, so it is handled before the page and control checks. The height
  // Windows proposes is doubled to leave room for the picture; other lists are left as they are.
  if (message == WM_MEASUREITEM && control == nullptr && lParam != 0) {
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    if (measure->CtlID != kListUserSets) return 0;
    measure->itemHeight *= 2;
    return 1;
  }
  if (page == nullptr) return 0;
  if (message == kMsgFocusRequest) {
    // 1 tells the engine the focus is set.
    if (page->pageId == kPageAdjust) return FocusControl(page, kEditAdjustName) ? 1 : 0;
    if (page->pageId == kPageSaveUser) return FocusControl(page, kEditSaveName) ? 1 : 0;
    return 0;
  }
  switch (page->pageId) {
    case kPageQuality: return DlgQualityPageHook(context, page, control, message, wParam, lParam);
    case kPageSelector:
      if (control != nullptr && control->controlId == kSelector)
        return SelectorMessage(context, page, control, message, wParam, lParam);
      return 0;
    case kPageAdjust:
      if (control == nullptr && message == WM_INITDIALOG) {
        // The adjustment page opens on the settings in force: the common ones in mode 0, else
        // those of the chosen object. Running the commands here binds the controls to that choice;
        // 0 is returned all the same.
        if (CfgGetSettingValue(context, kSetAdjustMode) == 0) {
          ShtRunCommand(context, 108);
        } else {
          const ULONG_PTR object = CfgGetSettingValue(context, kSetAdjustObject);
          if (object <= 2) ShtRunCommand(context, WORD(104 + object));
        }
      }
      return 0;
    case kPageAddProfile:
    case kPageModifyProfile: return ProfileDialogMessage(context, page, control, message, wParam, lParam);
    case kPageDensity:
      if (control == nullptr && message == WM_INITDIALOG) ShtRunCommand(context, 308);
      return 0;
    default: return 0;
  }
}

DWORD DlgQualityPageHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                         WPARAM wParam, LPARAM lParam) {
  // Messages for the page itself need nothing here; the rest is sorted by the control they belong
  // to.
  if (control == nullptr) return 0;
  switch (control->controlId) {
    case kCheckUserSet:
      if (message != WM_COMMAND || LOWORD(wParam) != kCheckUserSet) return 0;
      return OnUserSetCheck(context, page, control, wParam, lParam);
    case kListUserSets:
      if (message == WM_DRAWITEM) return DrawUserSet(context, control, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      // Of the list's notifications only a changed selection loads a set; focus changes and the
      // like return 0.
      if (message == WM_COMMAND && LOWORD(wParam) == kListUserSets && HIWORD(wParam) == LBN_SELCHANGE)
        return OnUserSetChosen(context, page, control);
      return 0;
    case kButtonSaveUserSet:
      if (message != WM_COMMAND || LOWORD(wParam) != kButtonSaveUserSet) return 0;
      return OnSaveUserSet(context, page, control, wParam, lParam);
    default: return 0;
  }
}
