/*
 * Runs the file-open dialog for picking a color profile and stores the picked entry in the
 * selector's setting. The hook reads the driver context from the dialog window's user data. On OK,
 * the typed name is joined with the folder list into a full path and the file's header bytes are
 * compared. A file that fails keeps the dialog open with a warning; one that passes sets
 * dialogConfirmed to 1, and Cancel sets it to 0.
 */
#include "dialogs/color_profiles.h"

#include <commdlg.h>

#include <string_view>

#include "base/message_boxes.h"
#include "settings/color_profiles.h"
#include "core/driver_context.h"
#include "core/interface_calls.h"
#include "settings/module_handlers.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "sheets/control_access.h"
#include "sheets/file_dialog_hook.h"
#include "sheets/file_dialogs.h"
#include "sheets/host_workaround.h"
#include "sheets/kind_dispatch.h"
#include "sheets/value_change.h"

namespace {

constexpr WORD kPageSelector = 4010, kControlSelector = 2256;
constexpr WORD kNameEdit = 1152, kFolderList = 1121, kTypeCombo = 1136;
constexpr WORD kMsgNotAProfile = 10077;
// Setting values of profile entries start here: list index 3 is stored as 203.
constexpr LONG kFirstProfileValue = 200;
constexpr DWORD kPathBytes = 260;
// Room for 1024 characters and the terminating null.
constexpr DWORD kTypedChars = 1025;

// The header check: single bytes at fixed offsets, compared in this order.
struct HeaderRow {
  DWORD offset;
  char bytes[4];
};
constexpr HeaderRow kHeaderRows[] = {
    {4, {kOwnProfileCmmSignature[0], kOwnProfileCmmSignature[1], kOwnProfileCmmSignature[2], kOwnProfileCmmSignature[3]}},
    {12, {'p', 'r', 't', 'r'}},
    {20, {'R', 'G', 'B', ' '}},
    {36, {'a', 'c', 's', 'p'}},
    {48, {kOwnProfileMakerSignature[0], kOwnProfileMakerSignature[1], kOwnProfileMakerSignature[2],
          kOwnProfileMakerSignature[3]}},
};

// One byte of the file at `offset`; 0 past its end or when it cannot be read.
BYTE ByteAt(HANDLE file, DWORD offset) {
  // The read depends on the file pointer, so each byte is sought first and reads need no
  // particular order.
  if (SetFilePointer(file, LONG(offset), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return 0;
  BYTE value = 0;
  DWORD read = 0;
  if (!ReadFile(file, &value, 1, &read, nullptr) || read != 1) return 0;
  return value;
}

DriverContext* ContextOf(HWND window) {
  return reinterpret_cast<DriverContext*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// A text buffer that refuses what does not fit instead of cutting it.
struct PathText {
  WCHAR text[kTypedChars] = {};
  size_t size = 0;
  bool Append(std::u16string_view part) {
    // The >= keeps the last element free for the null. On refusal the text stays as it was.
    if (size + part.size() >= kTypedChars) return false;
    part.copy(text + size, part.size());
    size += part.size();
    text[size] = 0;
    return true;
  }
};

// Appends one list entry. LB_GETTEXT takes no buffer size, so the length is checked first; a bad
// index gives a negative length and fails here too.
bool ListItem(HWND list, LRESULT index, PathText* out) {
  const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, WPARAM(index), 0);
  if (length < 0 || size_t(length) >= kTypedChars) return false;
  WCHAR item[kTypedChars] = {};
  SendMessageW(list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(item));
  return out->Append({item, size_t(length)});
}

// The typed name made a full path from the folder list: a name starting with "\" follows the
// list's first entry (the drive); otherwise the entries up to the selected one, each after the
// first followed by "\", come before it.
bool BuildPath(HWND window, std::u16string_view name, PathText* path) {
  if (name.size() > 1 && name[1] == u':') return path->Append(name);
  HWND list = GetDlgItem(window, kFolderList);
  if (list == nullptr || SendMessageW(list, LB_GETCOUNT, 0, 0) <= 0) return path->Append(name);
  if (!ListItem(list, 0, path)) return false;
  if (name.empty() || name[0] != u'\\') {
    const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
    // With no selection LB_GETCURSEL gives -1, so the loop is skipped and just the first entry
    // precedes the name.
    for (LRESULT i = 1; i <= selected; ++i) {
      if (!ListItem(list, i, path) || !path->Append(u"\\")) return false;
    }
  }
  return path->Append(name);
}

// FALSE lets the dialog go on with its own OK handling; TRUE stops it, so the user can correct the
// name.
UINT_PTR OnOk(DriverContext* context, HWND window, WPARAM wParam, LPARAM lParam) {
  ShtResetFollowUpGuard(context, WM_COMMAND, wParam, lParam, 1);
  WCHAR typed[kTypedChars] = {};
  const UINT length = GetDlgItemTextW(window, kNameEdit, typed, kTypedChars);
  const std::u16string_view name(typed, length < kTypedChars ? length : kTypedChars - 1);
  if (name.find_first_of(u"*?") != std::u16string_view::npos) return FALSE;  // the dialog applies the pattern
  PathText path;
  // An empty name leaves a bare folder path, which cannot be opened as a file and so ends in the
  // warning.
  if (!BuildPath(window, name, &path) || DlgValidateColorProfileFile(path.text) == 0) {
    BaseShowWarningMessage(context, window, kMsgNotAProfile, MB_OK);
    return TRUE;
  }
  if (ContextWorkArea* work = CfgGetWorkArea(context)) work->dialogConfirmed = 1;
  return FALSE;
}

}  // namespace

DWORD DlgValidateColorProfileFile(const WCHAR* path) {
  if (path == nullptr || path[0] == 0) return 0;
  // The path must be expressible in the system code page within a classic path's bytes.
  const int bytes = WideCharToMultiByte(CP_ACP, 0, path, -1, nullptr, 0, nullptr, nullptr);
  // The count includes the terminating null, so at most 259 bytes of path pass.
  if (bytes <= 0 || DWORD(bytes) > kPathBytes) return 0;
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  DWORD result = 1;
  for (const HeaderRow& row : kHeaderRows) {
    for (DWORD i = 0; i < 4 && result != 0; ++i) {
      // The cast matters where char is signed: a byte of 0x80 or above would otherwise compare as
      // negative. A file under 40 bytes fails at "acsp" at the latest, as missing bytes read as 0.
      if (ByteAt(file, row.offset + i) != BYTE(row.bytes[i])) result = 0;
    }
    // Leaves the loop instead of returning, so that the handle is closed below.
    if (result == 0) break;
  }
  CloseHandle(file);
  return result;
}

UINT_PTR CALLBACK DlgColorProfileOpenHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ShtStartFileDialogHook(window, lParam);
    return TRUE;
  }
  if (message == WM_HELP || message == WM_CONTEXTMENU) return TRUE;
  if (message != WM_COMMAND) return FALSE;
  DriverContext* context = ContextOf(window);
  // Without a context, commands are left to the dialog's own handling.
  if (context == nullptr) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK: return OnOk(context, window, wParam, lParam);
    case IDCANCEL:
      ShtResetFollowUpGuard(context, WM_COMMAND, wParam, lParam, 1);
      if (ContextWorkArea* work = CfgGetWorkArea(context)) work->dialogConfirmed = 0;
      return FALSE;
    case kTypeCombo:
      if (HIWORD(wParam) == CBN_SELCHANGE) {
        if (const PageRecord* page = CfgFindPageById(context, DWORD(context->currentPage))) {
          SetDlgItemTextW(window, kNameEdit, ShtGetFileDialogFilter(page));
          // The simulated OK comes back through this hook. If the filter text holds a wildcard,
          // OnOk returns FALSE before any file check and the dialog applies it as a pattern.
          SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
      }
      return TRUE;
    default: return FALSE;
  }
}

// Returns 0 only when the page or the control is missing; 1 does not mean that a value was stored.
DWORD DlgSelectColorProfileEntry(DriverContext* context, LONG index) {
  PageRecord* page = CfgFindPageById(context, kPageSelector);
  auto* selector = const_cast<ControlRecord*>(page != nullptr ? CfgFindControlById(context, page, kControlSelector) : nullptr);
  if (selector == nullptr) return 0;
  ContextSettingItem* item = ShtGetControlSettingItem(context, selector);
  if (index >= 0 && index < CfgReadColorProfileCount(context)) {
    if (item != nullptr) CfgSetSettingValue(context, DWORD(item->id), ULONG_PTR(kFirstProfileValue + index));
  } else if (selector->window != nullptr) {
    // An index out of range, such as -1, falls back to the value attached to the combo box's first
    // row. An empty box gives CB_ERR, and the setting is left alone.
    const LRESULT first = SendMessageW(selector->window, CB_GETITEMDATA, 0, 0);
    if (first != CB_ERR) ShtSetControlSettingValue(context, selector, ULONG_PTR(first));
  }
  // Runs after the setting is written, so that the control shows the new value.
  if (selector->window != nullptr) ShtShowControlValue(context, page, selector);
  return 1;
}

