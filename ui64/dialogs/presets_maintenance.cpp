#include "dialogs/presets_maintenance.h"

#include <string>

#include "base/dialog_controls.h"
#include "base/message_boxes.h"
#include "core/context_services.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "dialogs/status_summary.h"
#include "lists/preset_files.h"
#include "printer/device_query_ui.h"
#include "printer/settings_files.h"
#include "sheets/control_access.h"
#include "sheets/dialog_services.h"
#include "sheets/file_dialogs.h"
#include "sheets/kind_dispatch.h"
#include "sheets/page_refresh.h"
#include "sheets/preset_refresh.h"
#include "store/device_query.h"
#include "store/ini_access.h"
#include "store/ini_text.h"
#include "store/paths.h"
#include "store/settings_section.h"
#include "store/user_lists.h"
#include "sheets/page_records.h"

namespace {

constexpr WORD kPageMaintenance = 1007;
constexpr WORD kList = 2139;
constexpr WORD kButtonDelete = 2140, kButtonRefresh = 2141, kButtonLoad = 2142, kButtonMoveBack = 2143,
               kButtonMoveNext = 2144, kButtonSave = 2705;
constexpr WORD kEditName = 2145, kEditComment = 2146, kSummary = 2148;
// Posted with a list index when a name is used twice.
constexpr UINT kMsgDuplicateName = WM_APP + 4;

constexpr DWORD kKeyChars = 48;
constexpr DWORD kPathChars = MAX_PATH + 1;
// Names and comments are read with at most this many characters.
constexpr DWORD kTextChars = 1025;


LONG Count(DriverContext* context) {
  const DWORD count = StoGetPresetCount(context);
  return count > DWORD(kPresetMax) ? kPresetMax : LONG(count);
}

LONG Selection(DriverContext* context, const ControlRecord* list) {
  return list != nullptr ? LONG(ShtGetControlSettingValue(context, list)) - LONG(kPresetCodeFirst) : -1;
}

// Entry `index` selected in the list window and stored as the list's value.
void Select(DriverContext* context, ControlRecord* list, LONG index) {
  if (list == nullptr) return;
  if (list->window != nullptr) SendMessageW(list->window, LB_SETCURSEL, WPARAM(index), 0);
  ShtSetControlSettingValue(context, list, ULONG_PTR(index) + kPresetCodeFirst);
}

// Applies entry `index`, makes it the list's value and commits the list.
void ApplyAndCommit(DriverContext* context, PageRecord* page, ControlRecord* list, LONG index) {
  LstApplyPresetByIndex(context, index);
  if (list == nullptr) return;
  ShtSetControlSettingValue(context, list, ULONG_PTR(index) + kPresetCodeFirst);
  ShtCommitControlValue(context, page, list, 0, 0);
}

// The selection tail: entry `index` applied and committed, the page refreshed.
DWORD SelectionTail(DriverContext* context, PageRecord* page, ControlRecord* list, LONG index) {
  ApplyAndCommit(context, page, list, index);
  ShtRefreshPage(context, page, 0);
  return 1;
}

// The stored name and comment of entry `index` into the settings of the edits 2145 and 2146.
void ShowNameAndComment(DriverContext* context, LONG index) {
  const WCHAR* section = StoGetSettingsSectionCached(context);
  const WCHAR* ini = StoGetSettingsIniPath(context);
  for (DWORD part = 1; part <= 2; ++part) {
    WCHAR key[kKeyChars];
    WCHAR text[kTextChars + 1] = {};
    if (section != nullptr && ini != nullptr && StoFormatPresetListKey(key, kKeyChars, DWORD(index), part) != 0)
      StoReadIniString(section, key, u"", text, kTextChars, ini);
    ShtSetControlSettingText(context, part == 1 ? kEditName : kEditComment, text);
  }
}

void FocusNameEdit(PageRecord* page, bool selectAll) {
  HWND edit = GetDlgItem(ShtPageWindow(page), kEditName);
  if (edit == nullptr) return;
  SetFocus(edit);
  if (selectAll) SendMessageW(edit, EM_SETSEL, 0, -1);
}

// Moves the selected entry one place back or on. Entry 0 stays where it is and nothing moves into
// its place.
DWORD MoveEntry(DriverContext* context, PageRecord* page, ControlRecord* list, bool back) {
  const LONG s = Selection(context, list);
  const LONG n = Count(context);
  const LONG t = back ? (s == 0 ? s : s - 1) : (s == n - 1 ? s : s + 1);
  // A selection past the list (a stale value) has no entry to move.
  if (t == s || s < 1 || t < 1 || s >= n || t >= n) return 1;
  LstSwapPresetEntries(context, s, t);
  ShtRefreshPresetControls(context);
  Select(context, list, t);
  ShowNameAndComment(context, t);
  ShtRefreshPage(context, page, 0);
  return 1;
}

DWORD DeleteEntry(DriverContext* context, PageRecord* page, ControlRecord* button, ControlRecord* list) {
  const LONG s = Selection(context, list);
  if (s == 0) return 0;
  const LONG n = Count(context);
  if (s < 0 || s >= n) return 1;
  // The button's alert asks first; only OK deletes.
  if (ShtCheckNodeConstraints(context, page, button->modelNode) != 1) return 1;
  for (LONG i = s; i + 1 < n; ++i) LstSwapPresetEntries(context, i, i + 1);
  LstClearLastPresetEntry(context, n - 1);
  ShtRefreshPresetControls(context);
  const LONG next = s == n - 1 ? n - 2 : s;
  Select(context, list, next);
  ApplyAndCommit(context, page, list, next);
  ShowNameAndComment(context, next);
  ShtRefreshPage(context, page, 1);
  return 1;
}

// The file name of `path` without its folder and without the part from its last '.'.
std::u16string BareFileName(const WCHAR* path) {
  std::u16string name(path);
  const size_t slash = name.find_last_of(u"\\/");
  if (slash != std::u16string::npos) name.erase(0, slash + 1);
  const size_t dot = name.rfind(u'.');
  if (dot != std::u16string::npos) name.erase(dot);
  return name;
}

// Lists the preset file `path` as the new last entry, under the name its file gives (else its
// file name), and applies it. False when the list is full.
bool AddOne(DriverContext* context, PageRecord* page, ControlRecord* list, const WCHAR* path) {
  if (Count(context) >= kPresetMax) return false;
  WCHAR section[kPathChars] = {};
  if (const WCHAR* own = StoGetSettingsSectionCached(context)) lstrcpynW(section, own, int(kPathChars));
  StoNormalizeSectionName(section);
  WCHAR name[kTextChars + 1] = {}, comment[kTextChars + 1] = {};
  StoReadIniString(section, u"wdmPresetName", u"", name, kTextChars, path);
  StoReadIniString(section, u"wdmPresetComment", u"", comment, kTextChars, path);
  const std::u16string shown = name[0] != 0 ? std::u16string(name) : BareFileName(path);
  if (CfgAppendPresetListEntry(context, path, shown.c_str(), comment) == 0) return false;
  const LONG count = Count(context);
  ApplyAndCommit(context, page, list, count - 1);
  ShtRefreshPresetControls(context);
  return true;
}

DWORD ReadFromFiles(DriverContext* context, PageRecord* page, ControlRecord* button, ControlRecord* list,
                    WPARAM wParam, LPARAM lParam) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || Count(context) >= kPresetMax) return 1;
  // The button's rules open the file dialog; it leaves the chosen path and the accepted flag.
  ShtApplyControlChange(context, page, button, wParam, lParam);
  const WCHAR* chosen = ShtGetFileDialogPath(context);
  if (work->dialogConfirmed != 0 && chosen != nullptr && chosen[0] != 0) {
    const std::u16string selection(chosen);
    DlgAddPresetFiles(context, page, list, selection.c_str(), ShtGetFileDialogNameOffset(context));
  }
  ShtRefreshPage(context, page, 0);
  return 1;
}

// The module's private buffer: the device snapshot (see kPresetPrivateBytes), or null.
ULONG_PTR* SnapshotBuffer(DriverContext* context) {
  const ExtensionModuleList* modules = CfgGetContextModules(context);
  if (modules == nullptr || modules->rows == nullptr || modules->count <= 0) return nullptr;
  const ExtensionModule& row = modules->rows[0];
  return row.privateSize >= kPresetPrivateBytes ? static_cast<ULONG_PTR*>(row.privateBuffer) : nullptr;
}

// The device settings of the moment, each with its option value.
void TakeDeviceSnapshot(DriverContext* context) {
  ULONG_PTR* snapshot = SnapshotBuffer(context);
  if (snapshot == nullptr || context->items == nullptr) return;
  DlgDropDeviceSnapshot(context);
  ULONG_PTR* pair = snapshot + 1;
  LONG_PTR taken = 0;
  for (DWORD i = 0; i < context->items->count && taken < kPresetDeviceSnapshotPairs; ++i) {
    ContextSettingItem& item = context->items->rows[i];
    const DWORD id = DWORD(item.id);
    if (!StoIsDeviceItem(id) && !StoIsCustomMediaItem(context, id)) continue;
    pair[0] = id;
    pair[1] = CfgReadOptionValue(context, &item);
    pair += 2;
    ++taken;
  }
  pair[0] = pair[1] = 0;
  snapshot[0] = 1;
}

DWORD RefreshFromDevice(DriverContext* context, PageRecord* page, ControlRecord* list) {
  // A printer that does not answer leaves the options as they were read before: the user is told,
  // and the list is still brought in step with them.
  if (StoQueryDeviceConfigDefault(context, nullptr) == 0) PrnShowDeviceQueryWarning(context, ShtPageWindow(page));
  TakeDeviceSnapshot(context);
  ShtRefreshPresetList(context, TRUE);
  LONG index = ShtReportDuplicatePresetName(context, ShtPageWindow(page), -1);
  if (index < 0) index = 0;
  ShtRefreshPresetControls(context);
  Select(context, list, index);
  FocusNameEdit(page, true);
  return SelectionTail(context, page, list, index);
}

// The current settings into the selected entry's file, with its name and comment. Entry 0 and a
// read-only preset are not saved into.
DWORD SaveSelected(DriverContext* context, PageRecord* page, ControlRecord* list) {
  const LONG s = Selection(context, list);
  if (s < 0 || s >= Count(context)) return 1;
  if (s == 0 || LstIsPresetWritableByIndex(context, s) == FALSE) {
    BaseShowWarningMessage(context, ShtPageWindow(page), kMsgPresetReadOnly, MB_OK);
    return 1;
  }
  LstAssignPresetFilePath(context, s);
  LstSavePresetByIndex(context, s);
  ShtRefreshPage(context, page, 0);
  return 1;
}

// An empty name is refused while the user leaves the name or comment edit; the focus then goes
// back to the name edit once the focus change under way has ended. Until the name edit has the
// focus again, neither edit refuses the name a second time (the box and the move back make both
// lose the focus).
thread_local bool g_refusingName = false;

DWORD NameEdited(DriverContext* context, PageRecord* page, ControlRecord* edit, ControlRecord* list, WPARAM wParam,
                 LPARAM lParam) {
  const WORD code = HIWORD(wParam);
  if (code == EN_SETFOCUS && edit->controlId == kEditName) g_refusingName = false;
  if (code != EN_KILLFOCUS && code != EN_CHANGE) return 0;
  ShtApplyControlChange(context, page, edit, wParam, lParam);
  if (code == EN_CHANGE || g_refusingName) return 1;
  const LONG s = Selection(context, list);
  // Entry 0's name and comment are never saved.
  if (s <= 0) return 1;
  WCHAR name[kTextChars + 1] = {};
  if (ContextSettingItem* item = CfgFindSettingItem(context, kSetPresetName)) CfgGetSettingText(context, item, name, kTextChars);
  if (name[0] == 0) {
    g_refusingName = true;
    HWND dialog = ShtPageWindow(page);
    BaseShowWarningMessage(context, dialog, kMsgPresetNameEmpty, MB_OK);
    if (HWND nameEdit = GetDlgItem(dialog, kEditName)) PostMessageW(dialog, WM_NEXTDLGCTL, WPARAM(nameEdit), TRUE);
    else g_refusingName = false;
    Select(context, list, s);
    return 1;
  }
  LstSavePresetByIndex(context, s);
  return 1;
}

DWORD PageMessage(DriverContext* context, PageRecord* page, UINT message, WPARAM wParam) {
  if (message == WM_INITDIALOG) {
    g_refusingName = false;
    DlgDropDeviceSnapshot(context);
    return 0;
  }
  if (message != kMsgDuplicateName) return 0;
  // The index comes with a posted message: only an entry of the list is acted on.
  const LONG index = LONG(wParam);
  if (wParam >= WPARAM(kPresetMax) || index >= Count(context)) return 0;
  ControlRecord* list = BaseControlOf(page, kList);
  BaseShowWarningMessage(context, ShtPageWindow(page), kMsgPresetNameUsed, MB_OK);
  FocusNameEdit(page, false);
  Select(context, list, index);
  return SelectionTail(context, page, list, index);
}

}  // namespace

DWORD DlgPresetMaintenanceHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                               WPARAM wParam, LPARAM lParam, void*) {
  if (context == nullptr || page == nullptr || page->pageId != kPageMaintenance) return 0;
  if (control == nullptr) return PageMessage(context, page, message, wParam);
  if (message == WM_PAINT) {
    if (control->controlId == kSummary) DlgBuildSummaryText(context, page, control);
    return 0;
  }
  if (message != WM_COMMAND || LOWORD(wParam) != control->controlId) return 0;
  ControlRecord* list = BaseControlOf(page, kList);
  switch (control->controlId) {
    case kButtonMoveBack: return MoveEntry(context, page, list, true);
    case kButtonMoveNext: return MoveEntry(context, page, list, false);
    case kButtonDelete: return DeleteEntry(context, page, control, list);
    case kButtonLoad: return ReadFromFiles(context, page, control, list, wParam, lParam);
    case kButtonRefresh: return RefreshFromDevice(context, page, list);
    case kButtonSave: return SaveSelected(context, page, list);
    case kEditName:
    case kEditComment: return NameEdited(context, page, control, list, wParam, lParam);
    default: return 0;
  }
}

LONG DlgAddPresetFiles(DriverContext* context, PageRecord* page, ControlRecord* list, const WCHAR* selection,
                       WORD nameOffset) {
  if (context == nullptr || selection == nullptr || selection[0] == 0) return 0;
  const std::u16string text(selection);
  const size_t offset = nameOffset <= text.size() ? nameOffset : text.size();
  if (text.find(u' ', offset) == std::u16string::npos) return AddOne(context, page, list, selection) ? 1 : 0;
  // The folder ends where the first name starts (a folder may hold blanks itself).
  std::u16string folder = text.substr(0, offset);
  while (!folder.empty() && folder.back() == u' ') folder.pop_back();
  if (folder.empty()) return 0;
  if (folder.back() != u'\\') folder += u'\\';
  LONG added = 0;
  size_t start = offset;
  while (start < text.size() && Count(context) < kPresetMax) {
    size_t end = text.find(u' ', start);
    if (end == std::u16string::npos) end = text.size();
    const std::u16string path = folder + text.substr(start, end - start);
    start = end + 1;
    if (path.size() == folder.size() || path.size() >= kPathChars) continue;
    if (AddOne(context, page, list, path.c_str())) ++added;
  }
  return added;
}

BOOL DlgRestoreDeviceSnapshot(DriverContext* context) {
  const ULONG_PTR* snapshot = SnapshotBuffer(context);
  if (snapshot == nullptr || snapshot[0] != 1) return FALSE;
  for (const ULONG_PTR* pair = snapshot + 1; pair[0] != 0; pair += 2)
    if (ContextSettingItem* item = CfgFindSettingItem(context, DWORD(pair[0]))) CfgWriteOptionValue(context, item, pair[1]);
  DlgDropDeviceSnapshot(context);
  ShtRefreshTrayControls(context);
  ShtRefreshOutputTrayControls(context);
  ShtRefreshPaperSizeControls(context);
  return TRUE;
}

void DlgDropDeviceSnapshot(DriverContext* context) {
  ULONG_PTR* snapshot = SnapshotBuffer(context);
  if (snapshot == nullptr) return;
  snapshot[0] = 0;
  snapshot[1] = snapshot[2] = 0;
}

LONG DlgPostDuplicatePresetName(DriverContext* context, HWND dialog, LONG index) {
  WCHAR name[MAX_PATH + 1] = {};
  if (index >= 0 && dialog != nullptr) GetDlgItemTextW(dialog, kEditName, name, MAX_PATH);
  const LONG found = LstFindDuplicatePresetName(context, index, name);
  if (found >= 0 && dialog != nullptr) PostMessageW(dialog, kMsgDuplicateName, WPARAM(found), 0);
  return found;
}
