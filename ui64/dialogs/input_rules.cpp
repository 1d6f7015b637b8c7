// The input rules of the job-type module: the characters each text field takes, what may be pasted
// into it, and the confirmations and checks of the job-type, authentication and advanced pages.
#include "dialogs/input_rules.h"

#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <iterator>

#include "base/dialog_controls.h"
#include "base/message_boxes.h"
#include "core/context_services.h"
#include "core/driver_identity.h"
#include "core/settings_store.h"
#include "core/settings_units.h"
#include "db/ini_keys.h"
#include "db/print_methods.h"
#include "db/setting_ids.h"
#include "printer/job_code.h"
#include "sheets/control_access.h"
#include "sheets/control_subclass.h"
#include "sheets/kind_dispatch.h"
#include "sheets/page_commands.h"
#include "sheets/page_refresh.h"
#include "sheets/subdialogs.h"
#include "sheets/value_change.h"
#include "store/jobcode.h"
#include "store/paths.h"
#include "store/secret_settings.h"
#include "sheets/page_records.h"
#include "text/wide_text.h"

namespace {

constexpr WORD kPageDeviceOptions = 1010, kPageJobType = 1019, kPagePasswordInput = 4005, kPageAdvanced = 4019,
               kPageAuthPasswordInput = 4020, kPageNetworkKeyInput = 4021, kPageAuthentication = 4022,
               kPageDiskLimit = 4029;

// Job-type page 1019.
constexpr WORD kEditUserId = 2241, kEditMergeName = 2243, kEditPassword = 2245, kEditPasswordStored = 2533,
               kEditPasswordSave = 3060, kEditPasswordPrintAndSave = 3108, kEditOwner = 2423, kEditDocument = 2532,
               kEditNameHold = 3058, kEditNameSave = 3059, kEditNamePrintAndSave = 3107;
// Authentication page 4022, advanced page 4019, confirmation dialogs 4005, 4020, 4021.
constexpr WORD kEditAuthUser = 3003, kEditAuthPassword = 3006, kEditNetworkKey = 2988, kEditConfirmAuthPassword = 2996,
               kEditConfirmNetworkKey = 2999, kEditDiskLimit = 3110, kEditConfirmJobPassword = 21524;

// Ours: a typed character would not fit a secret's field; its insert is the field's byte limit.
constexpr WORD kMsgFieldFull = 65002;
constexpr WORD kMsgPasswordsDiffer = 10034, kMsgMergeFileExists = 10050, kMsgMergeNameForbidden = 10051,
               kMsgAuthPasswordsDiffer = 12013, kMsgNetworkKeysDiffer = 12014;
// Text ids of the conflict messages that name a missing user ID (job-type page) and a missing
// user name or password (authentication page).
constexpr WORD kUserIdMissingTexts[] = {10003, 10004, 12025, 12026, 12031};
constexpr WORD kAuthUserMissingText = 12015, kAuthPasswordMissingText = 12016;

// The page engine's WM_APP+7: a conflict message the user declined, wParam its message number.
constexpr UINT kMsgDeclinedConflict = WM_APP + 7;

// Pending-refresh bits used as marks: the network key was focused, a job password was edited.
constexpr DWORD kMarkNetworkKeyFocused = 0x400000, kMarkJobPasswordEdited = 0x8000000;

// Job-code store items and the store's item number of the stored user name.
// Authentication text mask bits.
constexpr DWORD kTextUser = 1, kTextPassword = 2, kTextNetworkKey = 4;

constexpr WORD kKindCheckBox = 22;
constexpr DWORD kTextChars = 260;

// --- The character table ---------------------------------------------------------------------------

enum CharCheck : BYTE { kCharPrintable, kCharClass1, kCharClass2, kCharNoQuote, kCharLettersDigits };
struct CharRule {
  WORD pageId;
  WORD controlId;
  CharCheck check;
};
// The job-password edits are left free here: only their pastes are checked. The user ID takes
// typed what it takes pasted: letters and digits (and the control keys, so that Ctrl+V pastes).
constexpr CharRule kCharRules[] = {
    {kPageDeviceOptions, kEditUserId, kCharLettersDigits},
    {kPageJobType, kEditUserId, kCharLettersDigits},
    {kPageAdvanced, kEditNetworkKey, kCharPrintable},
    {kPageAuthPasswordInput, kEditConfirmAuthPassword, kCharClass2},
    {kPageNetworkKeyInput, kEditConfirmNetworkKey, kCharPrintable},
    {kPageAuthentication, kEditAuthUser, kCharClass1},
    {kPageAuthentication, kEditAuthPassword, kCharClass2},
    {kPageJobType, kEditOwner, kCharNoQuote},
    {kPageJobType, kEditDocument, kCharNoQuote},
    {kPageJobType, kEditMergeName, kCharNoQuote},
    {kPageJobType, kEditNameHold, kCharNoQuote},
    {kPageJobType, kEditNameSave, kCharNoQuote},
    {kPageJobType, kEditNamePrintAndSave, kCharNoQuote},
};

// --- The paste table --------------------------------------------------------------------------------

// A confirmation is typed, as the secret it confirms: a pasted one could run past its field, be
// cut there, and then confirm a secret the user never typed.
constexpr PasteRule kPasteRules[] = {
    {kPageAdvanced, kEditNetworkKey, kPasteRefused},
    {kPageAuthPasswordInput, kEditConfirmAuthPassword, kPasteRefused},
    {kPageNetworkKeyInput, kEditConfirmNetworkKey, kPasteRefused},
    {kPagePasswordInput, kEditConfirmJobPassword, kPasteRefused},
    {kPageAuthentication, kEditAuthUser, kPasteUserName},
    {kPageAuthentication, kEditAuthPassword, kPasteRefused},
    {kPageDiskLimit, kEditDiskLimit, kPasteRefused},
    {kPageDeviceOptions, kEditUserId, kPasteLettersDigits},
    {kPageJobType, kEditUserId, kPasteLettersDigits},
    {kPageJobType, kEditPassword, kPasteRefused},
    {kPageJobType, kEditPasswordStored, kPasteRefused},
    {kPageJobType, kEditPasswordSave, kPasteRefused},
    {kPageJobType, kEditPasswordPrintAndSave, kPasteRefused},
    {kPageJobType, kEditOwner, kPasteNoQuote},
    {kPageJobType, kEditDocument, kPasteNoQuote},
    {kPageJobType, kEditNameHold, kPasteNoQuote},
    {kPageJobType, kEditNameSave, kPasteNoQuote},
    {kPageJobType, kEditNamePrintAndSave, kPasteNoQuote},
    {kPageJobType, kEditMergeName, kPasteNoQuote},
};

// An edit whose text is a secret (a password, the network key, a confirmation of either).
bool IsSecretEdit(DriverContext* context, const ControlRecord* control) {
  const ContextSettingItem* item = ShtGetControlSettingItem(context, control);
  return item != nullptr && StoIsSecretSetting(DWORD(item->id));
}

bool IsPrintableAscii(DWORD c) { return c >= 0x20 && c <= 0x7E; }
bool IsLetterOrDigit(BYTE c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// --- Small helpers ----------------------------------------------------------------------------------

void Focus(PageRecord* page, WORD id) {
  if (HWND edit = GetDlgItem(ShtPageWindow(page), id)) SetFocus(edit);
}

// The text of a setting, always terminated (empty when the setting is missing).
void Text(DriverContext* context, DWORD settingId, WCHAR* buffer, DWORD capacity) {
  buffer[0] = 0;
  if (const ContextSettingItem* item = CfgFindSettingItem(context, settingId))
    CfgGetSettingText(context, item, buffer, capacity);
  buffer[capacity - 1] = 0;
}
bool IsEmpty(DriverContext* context, DWORD settingId) {
  WCHAR text[kTextChars];
  Text(context, settingId, text, kTextChars);
  return text[0] == 0;
}
void Empty(DriverContext* context, DWORD settingId) {
  if (ContextSettingItem* item = CfgFindSettingItem(context, settingId)) CfgSetSettingText(context, item, u"");
}
bool SameSettingText(DriverContext* context, DWORD first, DWORD second) {
  WCHAR a[kTextChars], b[kTextChars];
  Text(context, first, a, kTextChars);
  Text(context, second, b, kTextChars);
  return wide::Same(a, b);
}

// Characters the setting of an edit holds, or 0 when the edit has no text setting.
DWORD SettingChars(DriverContext* context, const ControlRecord* control) {
  const ContextSettingItem* item = ShtGetControlSettingItem(context, control);
  if (item == nullptr) return 0;
  const DWORD size = CfgTypeWordSize(item->typeWord);
  const DWORD type = CfgTypeWordValueType(item->typeWord);
  const DWORD chars = type == kTypeWideText || type == 8 ? size / 2 : size;
  return chars >= 2 ? chars - 1 : 0;
}

// An edit must not take more characters than its setting stores: the paste check then sees
// everything that can land in the field.
void KeepSettingLimit(DriverContext* context, const ControlRecord* control) {
  const DWORD chars = SettingChars(context, control);
  if (chars == 0 || control->window == nullptr) return;
  const LRESULT limit = SendMessageW(control->window, EM_GETLIMITTEXT, 0, 0);
  if (limit <= 0 || DWORD(limit) > chars) SendMessageW(control->window, EM_LIMITTEXT, WPARAM(chars), 0);
}

// Whether typing `character` into the secret edit would make its text longer, in the system code
// page, than the setting's ANSI field holds; `limit` receives the field's byte limit. The field
// would keep only the characters that fit, and the confirmation would compare the cut texts.
bool TypedCharOverrunsField(DriverContext* context, const ControlRecord* control, WCHAR character, WORD* limit) {
  const ContextSettingItem* item = ShtGetControlSettingItem(context, control);
  if (item == nullptr || control->window == nullptr || character < 0x20) return false;
  if (CfgTypeWordValueType(item->typeWord) != kTypeAnsiText) return false;
  const DWORD size = CfgTypeWordSize(item->typeWord);
  if (size < 1 || size > kTextChars) return false;
  WCHAR text[kTextChars + 2] = {};
  const int length = GetWindowTextW(control->window, text, kTextChars);
  DWORD start = 0, end = 0;
  SendMessageW(control->window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  if (start > end || end > DWORD(length)) start = end = DWORD(length);
  // The text as it would be: the selection replaced by the character.
  WCHAR typed[kTextChars + 2] = {};
  DWORD at = 0;
  for (DWORD i = 0; i < start; ++i) typed[at++] = text[i];
  typed[at++] = character;
  for (DWORD i = end; i < DWORD(length) && at < kTextChars + 1; ++i) typed[at++] = text[i];
  const int bytes = WideCharToMultiByte(CP_ACP, 0, typed, int(at), nullptr, 0, nullptr, nullptr);
  *limit = WORD(size - 1);
  return bytes > int(size - 1);
}

void WarnFieldFull(DriverContext* context, const PageRecord* page, WORD limit) {
  BaseShowWarningWithNumber(context, ShtPageWindow(page), kMsgFieldFull, limit);
}

// Whether the clipboard's text may be pasted under `rule`. Fails closed: a clipboard that cannot
// be opened, holds no text or cannot be read refuses the paste.
bool ClipboardAllows(HWND window, const PasteRule& rule) {
  if (rule.check == kPasteRefused) return false;
  if (!OpenClipboard(window)) return false;
  bool allowed = false;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    const SIZE_T size = GlobalSize(data);
    if (const void* bytes = GlobalLock(data)) {
      allowed = size > 0 && DlgIsPasteTextAllowed(rule, static_cast<const BYTE*>(bytes), size, GetACP()) != 0;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return allowed;
}

// --- Job-type page --------------------------------------------------------------------------------

bool IsJobPasswordEdit(WORD id) {
  return id == kEditPassword || id == kEditPasswordStored || id == kEditPasswordSave || id == kEditPasswordPrintAndSave;
}

// Empties the job type's password and puts the focus on its edit.
void DropJobPassword(DriverContext* context, PageRecord* page) {
  const WORD edit = DlgJobPasswordEdit(context);
  if (const ControlRecord* control = BaseFindControl(context, page, edit))
    if (ContextSettingItem* item = ShtGetControlSettingItem(context, control)) CfgSetSettingText(context, item, u"");
  Focus(page, edit);
}

// The job password confirmed in dialog 4005; false when the user cancelled or typed another text
// (the password is then emptied).
bool ConfirmJobPassword(DriverContext* context, PageRecord* page) {
  const ControlRecord* edit = BaseFindControl(context, page, DlgJobPasswordEdit(context));
  const ContextSettingItem* item = edit != nullptr ? ShtGetControlSettingItem(context, edit) : nullptr;
  if (item == nullptr) return true;
  WCHAR password[kTextChars] = {};
  CfgGetSettingText(context, item, password, kTextChars);
  password[kTextChars - 1] = 0;
  if (password[0] == 0) return true;
  Empty(context, kSetConfirmJobPassword);
  const INT_PTR answer = ShtOpenSubDialog(context, kSubDialogKindModal, kPagePasswordInput, ShtPageWindow(page));
  bool confirmed = answer == IDOK;
  if (confirmed) {
    WCHAR confirmation[kTextChars];
    Text(context, kSetConfirmJobPassword, confirmation, kTextChars);
    confirmed = lstrcmpW(password, confirmation) == 0;
    SecureZeroMemory(confirmation, sizeof(confirmation));
  }
  // The confirmation has done its work once compared: the block it sits in is copied to files and
  // printer data that other users read.
  Empty(context, kSetConfirmJobPassword);
  SecureZeroMemory(password, sizeof(password));
  if (answer == IDOK && !confirmed) BaseShowWarningOk(context, ShtPageWindow(page), kMsgPasswordsDiffer);
  if (!confirmed) DropJobPassword(context, page);
  return confirmed;
}

// The folder of merge jobs: "<OS>" stands for the Windows directory, "<OSDRIVE>" for its drive.
bool MergeFolder(DriverContext* context, WCHAR* folder, DWORD capacity) {
  WCHAR value[MAX_PATH] = {};
  const WCHAR* section = StoGetSettingsSectionCached(context);
  const WCHAR* ini = StoGetSettingsIniPath(context);
  GetPrivateProfileStringW(section != nullptr ? section : u"", kIniKeyDrvDefJobMergePath, u"<OS>\\Temp\\Qmp", value,
                           MAX_PATH, ini != nullptr ? ini : u"");
  WCHAR windows[MAX_PATH] = {};
  const UINT windowsChars = GetWindowsDirectoryW(windows, MAX_PATH);
  const WCHAR* rest = value;
  DWORD prefix = 0;
  constexpr std::u16string_view kDrive = u"<OSDRIVE>", kWindows = u"<OS>";
  const std::u16string_view text(value);
  if (text.starts_with(kDrive)) {
    if (windowsChars < 2) return false;
    prefix = 2;
    rest += kDrive.size();
  } else if (text.starts_with(kWindows)) {
    if (windowsChars == 0 || windowsChars >= MAX_PATH) return false;
    prefix = windowsChars;
    rest += kWindows.size();
  }
  const size_t restChars = std::char_traits<char16_t>::length(rest);
  if (prefix + restChars + 1 > capacity) return false;
  std::char_traits<char16_t>::copy(folder, windows, prefix);
  std::char_traits<char16_t>::copy(folder + prefix, rest, restChars + 1);
  return true;
}

// The merge file name's checks: a forbidden character gives 10051, an existing file 10050.
bool CheckMergeName(DriverContext* context, PageRecord* page) {
  WCHAR name[kTextChars];
  Text(context, kSetMergeFileName, name, kTextChars);
  if (name[0] == 0) return true;
  constexpr std::u16string_view kForbidden = u"\\/:;,*?\"<>|";
  WORD message = 0;
  if (std::u16string_view(name).find_first_of(kForbidden) != std::u16string_view::npos) {
    message = kMsgMergeNameForbidden;
  } else {
    WCHAR path[MAX_PATH] = {}, extension[32] = {};
    const WCHAR* section = StoGetSettingsSectionCached(context);
    const WCHAR* ini = StoGetSettingsIniPath(context);
    GetPrivateProfileStringW(section != nullptr ? section : u"", kIniKeyDrvDefJobMergeFileExt, u"qmp", extension, 32,
                             ini != nullptr ? ini : u"");
    if (MergeFolder(context, path, MAX_PATH)) {
      const std::u16string full = std::u16string(path) + u"\\" + name + u"." + extension;
      if (full.size() < MAX_PATH && GetFileAttributesW(full.c_str()) != INVALID_FILE_ATTRIBUTES)
        message = kMsgMergeFileExists;
    }
  }
  if (message == 0) return true;
  BaseShowWarningOk(context, ShtPageWindow(page), message);
  Focus(page, kEditMergeName);
  return false;
}

// The character set of the job texts is that of the system code page once one is typed.
void RecordJobCharset(DriverContext* context) {
  DWORD fields[2] = {};
  switch (CfgGetSettingValue(context, kSetPrnMethod)) {
    case kPrintMethodStored: fields[0] = kSetOwnerName, fields[1] = kSetDocumentName; break;
    case kPrintMethodMerge: fields[0] = kSetMergeFileName; break;
    case kPrintMethodHold:
    case kPrintMethodSave:
    case kPrintMethodPrintAndSave: fields[0] = kSetDocumentName; break;
    default: return;
  }
  for (DWORD field : fields)
    if (field != 0 && !IsEmpty(context, field)) {
      CfgSetCharsetSetting(context, kSetCharSet);
      return;
    }
}

DWORD JobTypeOk(DriverContext* context, PageRecord* page) {
  if ((CfgGetPendingRefresh(context) & kMarkJobPasswordEdited) != 0) {
    if (ControlRecord* ok = BaseFindControl(context, page, IDOK))
      if (ShtCommitControlValue(context, page, ok, 0, 0) != 0) return 1;
    if (!ConfirmJobPassword(context, page)) return 1;
    CfgClearPendingRefresh(context, kMarkJobPasswordEdited);
  }
  if (CfgGetSettingValue(context, kSetPrnMethod) == kPrintMethodMerge && !CheckMergeName(context, page)) return 1;
  RecordJobCharset(context);
  return 0;
}

DWORD JobTypeCommand(DriverContext* context, PageRecord* page, ControlRecord* control, WPARAM wParam, LPARAM lParam) {
  const WORD id = LOWORD(wParam), code = HIWORD(wParam);
  if (control == nullptr) {
    if (id == IDOK) return JobTypeOk(context, page);
    if (id == IDCANCEL) CfgClearPendingRefresh(context, kMarkJobPasswordEdited);
    return 0;
  }
  if (control->controlId != id || !IsJobPasswordEdit(id) || (code != EN_CHANGE && code != EN_UPDATE)) return 0;
  ShtApplyControlChange(context, page, control, wParam, lParam);
  const ContextSettingItem* item = ShtGetControlSettingItem(context, control);
  if (item != nullptr && (item->stateBits & kStateChangeMask) != 0 && IsWindowEnabled(control->window))
    CfgAddPendingRefresh(context, kMarkJobPasswordEdited);
  return 1;
}

// --- Authentication page ------------------------------------------------------------------------

bool ConfirmAuthPassword(DriverContext* context, PageRecord* page) {
  if (ShtGetAuthenticationTextMask(context, kTextPassword) == 0) return true;
  Empty(context, kSetChkAuthenticationPassword);
  bool confirmed = ShtOpenSubDialog(context, kSubDialogKindModal, kPageAuthPasswordInput, ShtPageWindow(page)) == IDOK;
  const bool same = confirmed && SameSettingText(context, kSetAuthenticationPassword, kSetChkAuthenticationPassword);
  Empty(context, kSetChkAuthenticationPassword);
  if (confirmed && !same) {
    BaseShowWarningOk(context, ShtPageWindow(page), kMsgAuthPasswordsDiffer);
    confirmed = false;
  }
  if (!confirmed) {
    Empty(context, kSetAuthenticationPassword);
    Focus(page, kEditAuthPassword);
  }
  return confirmed;
}

// The user name and password go to the job-code store; an empty name makes it forget the stored one.
void StoreAuthentication(DriverContext* context) {
  PrnOpenJobCodeStore(context);
  const DWORD present = ShtGetAuthenticationTextMask(context, kTextUser | kTextPassword);
  if ((present & kTextUser) != 0) {
    StoSetJobCodeItems(context, kJobCodeBitAuthUserName);
    CfgSetAuthCharsets(context, 1);
  } else {
    PrnClearJobCodeItem(context, kJobCodeItemAuthUserName);
    Empty(context, kSetAuthenticationUserName);
  }
  if ((present & kTextPassword) != 0) {
    StoSetJobCodeItems(context, kJobCodeBitAuthPassword);
    CfgSetAuthCharsets(context, 2);
  } else {
    Empty(context, kSetAuthenticationPassword);
    StoSetJobCodeItems(context, kJobCodeBitAuthPassword);
  }
  PrnCloseJobCodeStore(context);
}

DWORD AuthenticationOk(DriverContext* context, PageRecord* page) {
  if (ControlRecord* ok = BaseFindControl(context, page, IDOK))
    if (ShtCommitControlValue(context, page, ok, 0, 0) != 0) return 1;
  if (!ConfirmAuthPassword(context, page)) return 1;
  StoreAuthentication(context);
  return 0;
}

// --- Advanced page -------------------------------------------------------------------------------

// Refuses the apply of the page: the sheet keeps it current.
DWORD RefuseApply(DriverContext* context, PageRecord* page) {
  if (PageRecord* current = CfgFindPageById(context, DWORD(context->currentPage))) ShtRefreshPage(context, current, 0);
  SetWindowLongPtrW(ShtPageWindow(page), DWLP_MSGRESULT, PSNRET_INVALID_NOCHANGEPAGE);
  return 1;
}

DWORD AdvancedApply(DriverContext* context, PageRecord* page) {
  if ((CfgGetPendingRefresh(context) & kMarkNetworkKeyFocused) == 0) return 0;
  if (ShtCheckPageLevel(context, page) != 0) return RefuseApply(context, page);
  if (ShtGetAuthenticationTextMask(context, kTextNetworkKey) != 0) {
    Empty(context, kSetChkAuthenticationNetworkKey);
    bool confirmed = ShtOpenSubDialog(context, kSubDialogKindModal, kPageNetworkKeyInput, ShtPageWindow(page)) == IDOK;
    const bool same = confirmed && SameSettingText(context, kSetAuthenticationNetworkKey, kSetChkAuthenticationNetworkKey);
    Empty(context, kSetChkAuthenticationNetworkKey);
    if (confirmed && !same) {
      BaseShowWarningOk(context, ShtPageWindow(page), kMsgNetworkKeysDiffer);
      confirmed = false;
    }
    if (!confirmed) {
      Empty(context, kSetAuthenticationNetworkKey);
      if (context->currentPage == kPageAdvanced) Focus(page, kEditNetworkKey);
      return RefuseApply(context, page);
    }
  }
  CfgClearPendingRefresh(context, kMarkNetworkKeyFocused);
  return 0;
}

DWORD AdvancedMessage(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam,
                      LPARAM lParam) {
  if (control == nullptr) {
    if (message != WM_NOTIFY || lParam == 0) return 0;
    ShtRemoveHoverTip(context, page);
    const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
    if (code == UINT(PSN_RESET)) CfgClearPendingRefresh(context, kMarkNetworkKeyFocused);
    if (code == UINT(PSN_APPLY)) return AdvancedApply(context, page);
    return 0;
  }
  if (control->controlId == kEditNetworkKey) {
    if (message == WM_SETFOCUS) CfgAddPendingRefresh(context, kMarkNetworkKeyFocused);
    if (message == WM_COMMAND && LOWORD(wParam) == kEditNetworkKey &&
        (HIWORD(wParam) == EN_CHANGE || HIWORD(wParam) == EN_UPDATE)) {
      ShtApplyControlChange(context, page, control, wParam, lParam);
      return 1;
    }
    return 0;
  }
  // A check box changes its setting only when what it shows and what the setting holds differ.
  if (message != WM_COMMAND || LOWORD(wParam) != control->controlId || control->kind != kKindCheckBox ||
      control->window == nullptr)
    return 0;
  const bool checked = SendMessageW(control->window, BM_GETCHECK, 0, 0) == BST_CHECKED;
  const ULONG_PTR value = ShtGetControlSettingValue(context, control);
  if ((checked && value == 0) || (!checked && value == 1)) {
    ShtApplyControlChange(context, page, control, wParam, lParam);
    return 1;
  }
  return 0;
}

// --- Declined conflicts ---------------------------------------------------------------------------

void FocusAfterDeclined(DriverContext* context, PageRecord* page, DWORD messageNumber) {
  const MessageEntry* entry = CfgFindMessageByNumber(context, messageNumber);
  const WORD text = entry != nullptr ? entry->textId : 0;
  if (page->pageId == kPageJobType) {
    if (std::find(std::begin(kUserIdMissingTexts), std::end(kUserIdMissingTexts), text) !=
        std::end(kUserIdMissingTexts)) {
      Focus(page, kEditUserId);
    } else {
      DropJobPassword(context, page);
    }
  } else if (page->pageId == kPageAuthentication) {
    if (text == kAuthUserMissingText) Focus(page, kEditAuthUser);
    if (text == kAuthPasswordMissingText) Focus(page, kEditAuthPassword);
  }
}

// --- Characters and pastes into one control ------------------------------------------------------

DWORD ControlInput(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam) {
  if (message == WM_INITDIALOG) {
    // What the template does not hide, the edit hides itself.
    if (IsSecretEdit(context, control) && control->window != nullptr &&
        SendMessageW(control->window, EM_GETPASSWORDCHAR, 0, 0) == 0)
      SendMessageW(control->window, EM_SETPASSWORDCHAR, u'*', 0);
    return 0;
  }
  if (message == WM_CHAR) {
    if (!DlgIsTypedCharAllowed(page->pageId, control->controlId, WCHAR(wParam))) return 1;
    // A secret is never cut to its field behind the user's back: the character that would not
    // fit is refused, and the user is told the field's limit.
    WORD limit = 0;
    if (IsSecretEdit(context, control) && TypedCharOverrunsField(context, control, WCHAR(wParam), &limit)) {
      WarnFieldFull(context, page, limit);
      return 1;
    }
    return 0;
  }
  if (message == WM_PASTE) {
    const PasteRule* rule = DlgFindPasteRule(page->pageId, control->controlId);
    if (rule == nullptr) return 0;
    KeepSettingLimit(context, control);
    return ClipboardAllows(control->window, *rule) ? 0 : 1;
  }
  return 0;
}

}  // namespace

std::span<const PasteRule> DlgGetPasteRules() { return kPasteRules; }

const PasteRule* DlgFindPasteRule(WORD pageId, WORD controlId) {
  for (const PasteRule& rule : kPasteRules)
    if (rule.pageId == pageId && rule.controlId == controlId) return &rule;
  return nullptr;
}

DWORD DlgIsPasteTextAllowed(const PasteRule& rule, const BYTE* text, size_t size, UINT codePage) {
  if (rule.check == kPasteRefused || text == nullptr) return 0;
  for (size_t i = 0; i < size && text[i] != 0; ++i) {
    const BYTE c = text[i];
    const bool lead = IsDBCSLeadByteEx(codePage, c) != FALSE;
    switch (rule.check) {
      case kPasteLettersDigits:
        if (lead || !IsLetterOrDigit(c)) return 0;
        break;
      case kPasteUserName:
        if (lead || !CfgIsValidTextChar(c, 1)) return 0;
        break;
      case kPasteNoQuote:
        if (c == '"') return 0;
        if (lead) ++i;  // its trail byte is part of the character
        break;
      default:
        return 0;
    }
  }
  return 1;
}

DWORD DlgIsTypedCharAllowed(WORD pageId, WORD controlId, WCHAR character) {
  for (const CharRule& rule : kCharRules) {
    if (rule.pageId != pageId || rule.controlId != controlId) continue;
    switch (rule.check) {
      case kCharPrintable: return character == 8 || IsPrintableAscii(character) ? 1 : 0;
      case kCharClass1: return CfgIsValidTextChar(character, 1) ? 1 : 0;
      case kCharClass2: return CfgIsValidTextChar(character, 2) ? 1 : 0;
      case kCharNoQuote: return character == u'"' ? 0 : 1;
      case kCharLettersDigits: return character < 0x20 || (character < 0x80 && IsLetterOrDigit(BYTE(character))) ? 1 : 0;
    }
  }
  return 1;
}

DWORD DlgInputRulesProc(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                        WPARAM wParam, LPARAM lParam) {
  if (context == nullptr || page == nullptr || CfgGetWorkArea(context) == nullptr) return 0;
  if (message == kMsgDeclinedConflict) {
    FocusAfterDeclined(context, page, DWORD(wParam));
    return 0;
  }
  if (control != nullptr && (message == WM_INITDIALOG || message == WM_CHAR || message == WM_PASTE) &&
      ControlInput(context, page, control, message, wParam) != 0)
    return 1;
  switch (page->pageId) {
    case kPageJobType:
      return message == WM_COMMAND ? JobTypeCommand(context, page, control, wParam, lParam) : 0;
    case kPageAuthentication:
      return message == WM_COMMAND && control == nullptr && LOWORD(wParam) == IDOK ? AuthenticationOk(context, page) : 0;
    case kPageAdvanced:
      return AdvancedMessage(context, page, control, message, wParam, lParam);
    default:
      return 0;
  }
}

WORD DlgJobPasswordEdit(DriverContext* context) {
  switch (CfgGetSettingValue(context, kSetPrnMethod)) {
    case kPrintMethodSecure: return kEditPassword;
    case kPrintMethodStored: return kEditPasswordStored;
    case kPrintMethodSave: return kEditPasswordSave;
    default: return kEditPasswordPrintAndSave;
  }
}
