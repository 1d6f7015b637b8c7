// The file dialogs' hook. Every name the user types is completed within the fixed buffers of the
// work area; a name that would not fit is refused with the "invalid name" message instead of being
// cut, so that no file other than the one the user sees is ever read, written or deleted.
#include "sheets/file_dialog_hook.h"

#include <commdlg.h>
#include <winspool.h>

#include <algorithm>
#include <string_view>
#include <cwctype>

#include "base/message_boxes.h"
#include "base/ui_work_area.h"
#include "core/driver_context.h"
#include "core/interface_calls.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/ini_keys.h"
#include "db/setting_ids.h"
#include "lists/preset_files.h"
#include "sheets/dialog_services.h"
#include "sheets/file_dialogs.h"
#include "sheets/host_workaround.h"
#include "sheets/page_refresh.h"
#include "store/display_texts.h"
#include "store/paths.h"
#include "store/settings_file.h"
#include "store/user_lists.h"
#include "text/wide_text.h"

namespace {

constexpr WORD kPageImport = 4001, kPageUserSettings = 4002, kPageOverlaySave = 4007, kPageSpoolFolder = 4015;
constexpr DWORD kKindImport = 0x100, kKindUserSettings = 0x200, kKindBitmap = 0x400, kKindOverlaySave = 0x800,
                kKindOverlayRefer = 0x1000, kKindSettingsSave = 0x2000;
constexpr WORD kNameEdit = 1152, kFolderList = 1121, kTypeCombo = 1136;
constexpr WORD kButtonNew = 5001, kButtonRead = 5002, kButtonDelete = 5003;
constexpr WORD kDefaultSpoolButton = 2887, kAllPrintersBox = 2897;
constexpr DWORD kMaxPresets = 16;
// The longest full path a settings file may have.
constexpr size_t kPathLimit = 259;
constexpr DWORD kLoadTest = 4, kLoadTestWithSection = 0x20004;
constexpr WORD kMsgReadOnly = 374, kMsgInUse = 375, kMsgNoSuchFile = 10023, kMsgBadName = 10024,
               kMsgWrongExtension = 10025, kMsgOverwrite = 10026, kMsgNothingToDelete = 10027,
               kMsgConfirmDelete = 10028, kMsgNotABitmap = 10043, kMsgTooManyPresets = 10049,
               kMsgOverlayExtension = 10060;

using Text = std::u16string_view;

// A text buffer of fixed capacity; an append that does not fit fails and leaves it as it was.
struct PathBuffer {
  WCHAR text[kFileDialogBufferChars] = {};
  size_t size = 0;

  bool Set(Text value) {
    size = 0;
    text[0] = 0;
    return Append(value);
  }
  bool Append(Text value) {
    if (size + value.size() >= kFileDialogBufferChars) return false;
    value.copy(text + size, value.size());
    size += value.size();
    text[size] = 0;
    return true;
  }
  Text view() const { return {text, size}; }
};

DriverContext* ContextOf(HWND window) {
  return reinterpret_cast<DriverContext*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

bool HasWildcard(Text text) { return text.find_first_of(u"*?") != Text::npos; }

// Scanning back from the end, a "." comes before any "\" and is not the first character.
bool HasExtension(Text name) {
  const size_t mark = name.find_last_of(u".\\");
  return mark != Text::npos && mark > 0 && name[mark] == u'.';
}

// The page's pattern without its "*" (".qst" ...).
Text PatternExtension(const PageRecord* page) { return Text(ShtGetFileDialogFilter(page)).substr(1); }

bool IsAbsolute(Text name) { return (!name.empty() && name[0] == u'\\') || (name.size() > 1 && name[1] == u':'); }

// The folder the folder list shows: entry 0 (the drive root), then the entries up to the selected
// one, each followed by "\".
bool CurrentFolder(HWND window, PathBuffer* folder) {
  HWND list = GetDlgItem(window, kFolderList);
  folder->Set({});
  if (list == nullptr) return false;
  const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (count <= 0) return false;
  if (selected < 0 || selected >= count) selected = 0;
  for (LRESULT i = 0; i <= selected; ++i) {
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, WPARAM(i), 0);
    if (length < 0 || size_t(length) >= kFileDialogBufferChars) return false;
    WCHAR entry[kFileDialogBufferChars] = {};
    SendMessageW(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(entry));
    Text part(entry, size_t(length));
    if (!folder->Append(part)) return false;
    if (!part.ends_with(u'\\') && !folder->Append(u"\\")) return false;
  }
  return true;
}

// The full path of a typed name, completed with the page's extension when it has none.
bool FullPath(HWND window, const PageRecord* page, Text name, PathBuffer* path) {
  if (IsAbsolute(name)) {
    if (!path->Set(name)) return false;
  } else if (!CurrentFolder(window, path) || !path->Append(name)) {
    return false;
  }
  return HasExtension(name) || path->Append(PatternExtension(page));
}

int Warn(DriverContext* context, HWND window, WORD messageId, DWORD buttons = MB_OK) {
  return BaseShowWarningMessage(context, window, messageId, buttons);
}

void ShowName(HWND window, const WCHAR* text) { SetDlgItemTextW(window, kNameEdit, text); }

void SendCommand(HWND window, WORD id) { SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// Replaces the extension of the name in the edit by the page's: after the last "." when there is
// one past the first character, else appended. False when the result would not fit.
bool CorrectExtension(HWND window, const PageRecord* page) {
  PathBuffer name;
  name.size = GetDlgItemTextW(window, kNameEdit, name.text, kFileDialogBufferChars);
  if (name.size >= kFileDialogBufferChars) return false;
  const size_t dot = name.view().rfind(u'.');
  const Text extension = PatternExtension(page);
  if (dot != Text::npos && dot > 0) {
    name.size = dot + 1;
    name.text[name.size] = 0;
    if (!name.Append(extension.substr(1))) return false;
  } else if (!name.Append(extension)) {
    return false;
  }
  ShowName(window, name.text);
  return true;
}

// A test load inside its own undo bracket: the settings are as before afterwards. Without the
// bracket nothing is loaded and the load counts as failed.
bool TestLoad(DriverContext* context, const WCHAR* path, DWORD flags, bool copySection) {
  if (CfgPushDevmodeUndo(context) == 0) return false;
  CfgSetLastLoadStatus(context, 0);
  StoLoadSettingsFile(context->printer, path, flags, context);
  bool ok = CfgGetLastLoadStatus(context) == 0;
  if (ok && copySection) {
    const WCHAR* section = StoGetSettingsSectionCached(context);
    const WCHAR* model = StoGetModelName(context);
    if (section != nullptr && model != nullptr && Text(section) != Text(model))
      StoSaveSettingsFile(context->printer, path, kLoadTestWithSection, context);
  }
  CfgPopDevmodeUndo(context, 1);
  return ok;
}

// Several names chosen at once in the import dialog: each is test-loaded; the dialog closes with
// the selection only when every one loads and at most 16 presets result.
UINT_PTR ImportSelection(DriverContext* context, HWND window, const PageRecord* page, Text text) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  size_t names = 0;
  for (WCHAR ch : text) names += ch == u' ' ? 1 : 0;
  if (names + StoGetPresetCount(context) >= kMaxPresets) {
    Warn(context, window, kMsgTooManyPresets);
    return TRUE;
  }
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(u' ', start);
    if (end == Text::npos) end = text.size();
    const Text name = text.substr(start, end - start);
    start = end + 1;
    if (name.empty()) continue;
    if (HasWildcard(name)) return FALSE;
    PathBuffer path;
    if (!FullPath(window, page, name, &path)) {
      Warn(context, window, kMsgBadName);
      return TRUE;
    }
    // The loader has shown what was wrong with the file.
    if (!TestLoad(context, path.text, kLoadTest, false)) return TRUE;
  }
  work->dialogConfirmed = 1;
  return FALSE;
}

bool SameTextIgnoringCase(Text a, Text b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (towlower(a[i]) != towlower(b[i])) return false;
  }
  return true;
}

bool DefaultSpoolFolder(PathBuffer* folder) {
  WCHAR windows[MAX_PATH] = {};
  const UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
  if (n == 0 || n >= MAX_PATH || !folder->Set({windows, n})) return false;
  return folder->Append(u"\\temp");
}

// The chosen spool folder goes to the registry (all printers) or to the printer's data; the
// default folder is stored as an empty text. A write that fails is reported with its error.
UINT_PTR StoreSpoolFolder(DriverContext* context, HWND window, PathBuffer& text) {
  if (text.view() == u"*.*") {
    ShowName(window, u"");
    text.Set({});
  }
  if (text.size != 0) return FALSE;  // the dialog moves into the typed folder
  PathBuffer folder, fallback;
  if (!CurrentFolder(window, &folder)) return TRUE;
  if (folder.size > 3) folder.text[--folder.size] = 0;
  const bool isDefault = DefaultSpoolFolder(&fallback) && SameTextIgnoringCase(folder.view(), fallback.view());
  const WCHAR* value = isDefault ? u"" : folder.text;
  const DWORD bytes = DWORD((wide::BoundedLength(value, kFileDialogBufferChars) + 1) * sizeof(WCHAR));
  LSTATUS status;
  if (CfgGetSettingValue(context, kSetSpoolDirectoryAll) == 1) {
    HKEY key = nullptr;
    status = RegCreateKeyExW(HKEY_LOCAL_MACHINE, StoGetDriverRegistryKey(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                             nullptr);
    if (status == ERROR_SUCCESS) {
      status = RegSetValueExW(key, kIniKeySpoolDirectory, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), bytes);
      RegCloseKey(key);
    }
  } else {
    status = LSTATUS(SetPrinterDataW(context->printer, const_cast<LPWSTR>(kIniKeySpoolDirectory), REG_SZ,
                                     reinterpret_cast<LPBYTE>(const_cast<WCHAR*>(value)), bytes));
  }
  if (status != ERROR_SUCCESS) BaseShowSystemErrorMessage(context, DWORD(status), window);
  SendCommand(window, IDCANCEL);
  return TRUE;
}

// The settings-save dialog: the typed name made a full path in the current folder (or on the
// current drive), with the overwrite and extension questions.
UINT_PTR CheckSettingsSave(DriverContext* context, HWND window, const PageRecord* page, Text name) {
  PathBuffer path;
  bool built;
  if (name.size() > 1 && name[1] == u':') {
    built = path.Set(name);
  } else if (!name.empty() && name[0] == u'\\') {
    PathBuffer folder;
    built = CurrentFolder(window, &folder) && folder.size >= 2 && path.Set(folder.view().substr(0, 2)) &&
            path.Append(name);
  } else {
    built = CurrentFolder(window, &path) && path.Append(name);
  }
  if (built && !HasExtension(name)) built = path.Append(PatternExtension(page));
  if (!built || path.size >= kPathLimit) {
    Warn(context, window, kMsgBadName);
    return TRUE;
  }
  if (ShtFileExists(path.text) == 1) {
    if (Warn(context, window, kMsgOverwrite, MB_OKCANCEL) != IDOK) return TRUE;
  } else if (ShtMatchesFileDialogPattern(page, path.text) == 0) {
    if (Warn(context, window, kMsgWrongExtension, MB_OKCANCEL) != IDOK) return TRUE;
    if (!CorrectExtension(window, page)) {
      Warn(context, window, kMsgBadName);
      return TRUE;
    }
  }
  BaseGetWorkArea(context)->fileDialog.command = kButtonNew;
  return FALSE;
}

UINT_PTR OnOk(DriverContext* context, HWND window, WPARAM wParam, LPARAM lParam) {
  ShtResetFollowUpGuard(context, WM_COMMAND, wParam, lParam, 0);
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return FALSE;
  PageRecord* page = CfgFindPageById(context, DWORD(context->currentPage));
  if (page == nullptr) return FALSE;
  PathBuffer text;
  text.size = GetDlgItemTextW(window, kNameEdit, text.text, kFileDialogBufferChars);
  if (text.size >= kFileDialogBufferChars) text.size = kFileDialogBufferChars - 1;
  text.text[text.size] = 0;
  std::copy(text.text, text.text + text.size + 1, BaseGetWorkArea(work)->fileDialog.name);
  if (page->pageId == kPageImport && text.view().find(u' ') != Text::npos)
    return ImportSelection(context, window, page, text.view());
  if (page->pageId == kPageSpoolFolder) return StoreSpoolFolder(context, window, text);
  if (HasWildcard(text.view())) return FALSE;  // a pattern: the dialog lists it
  // The typed name completed with the page's extension.
  if (!HasExtension(text.view())) {
    if (!text.Append(PatternExtension(page))) {
      Warn(context, window, kMsgBadName);
      return TRUE;
    }
    ShowName(window, text.text);
  }
  const DWORD kinds = page->kindBits;
  PathBuffer path;
  const bool located = FullPath(window, page, text.view(), &path);
  if ((kinds & kKindBitmap) != 0) {
    HANDLE file = nullptr;
    if (located && StoOpenBitmapFile(path.text, &file) == 1) {
      CloseHandle(file);
      work->dialogConfirmed = 1;
      return FALSE;
    }
    Warn(context, window, kMsgNotABitmap);
    return TRUE;
  }
  if ((kinds & kKindOverlaySave) != 0) {
    if (text.size == 0 || !located) {
      Warn(context, window, kMsgBadName);
      return TRUE;
    }
    if (ShtMatchesFileDialogPattern(page, text.text) == 0) {
      if (Warn(context, window, kMsgOverlayExtension, MB_OKCANCEL) != IDOK) return TRUE;
      if (!CorrectExtension(window, page)) {
        Warn(context, window, kMsgBadName);
        return TRUE;
      }
    }
    if (ShtFileExists(path.text) == 1 && Warn(context, window, kMsgOverwrite, MB_OKCANCEL) != IDOK) return TRUE;
    work->dialogConfirmed = 1;
    return FALSE;
  }
  if ((kinds & kKindOverlayRefer) != 0) {
    if (!located || ShtFileExists(path.text) == 0) {
      Warn(context, window, kMsgNotABitmap);
      return TRUE;
    }
    if (ShtMatchesFileDialogPattern(page, text.text) == 0) {
      Warn(context, window, kMsgBadName);
      return TRUE;
    }
    work->dialogConfirmed = 1;
    return FALSE;
  }
  if ((kinds & kKindSettingsSave) != 0)
    return CheckSettingsSave(context, window, page, Text(BaseGetWorkArea(work)->fileDialog.name));
  // The import of one name and the user-settings dialog. There, OK acts as the New button.
  if ((kinds & kKindUserSettings) != 0 && BaseGetWorkArea(work)->fileDialog.command == 0) {
    SendCommand(window, kButtonNew);
    return TRUE;
  }
  if (BaseGetWorkArea(work)->fileDialog.command != kButtonNew) {
    if (!located) {
      Warn(context, window, kMsgBadName);
      return TRUE;
    }
    if (!TestLoad(context, path.text, kLoadTestWithSection, (kinds & kKindImport) != 0)) return TRUE;
  }
  work->dialogConfirmed = 1;
  return FALSE;
}

// The New, Read and Delete buttons: the typed name is checked and completed, the questions asked,
// and the command stored before the dialog closes through OK. A command that ends early leaves no
// command behind, so that a later OK asks again.
UINT_PTR OnFileButton(DriverContext* context, HWND window, const PageRecord* page, WORD id) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  BaseGetWorkArea(work)->fileDialog.command = 0;
  PathBuffer text;
  text.size = GetDlgItemTextW(window, kNameEdit, text.text, kFileDialogBufferChars);
  if (text.size >= kFileDialogBufferChars) text.size = kFileDialogBufferChars - 1;
  text.text[text.size] = 0;
  if (HasWildcard(text.view())) {
    SendCommand(window, IDOK);
    return FALSE;
  }
  const Text name = text.view();
  const size_t mark = name.find_last_of(u".\\");
  const bool valid = !name.empty() && (mark == Text::npos || (name[mark] == u'.' && mark > 0 && name[mark - 1] != u'\\'));
  if (!valid) {
    if (id == kButtonNew) Warn(context, window, kMsgBadName);
    return TRUE;
  }
  PathBuffer path;
  if (!FullPath(window, page, name, &path) || path.size >= kPathLimit) {
    Warn(context, window, kMsgBadName);
    return TRUE;
  }
  // After the extension was corrected the path is built again from the edit.
  auto correct = [&]() {
    if (!CorrectExtension(window, page)) return false;
    text.size = GetDlgItemTextW(window, kNameEdit, text.text, kFileDialogBufferChars);
    return text.size < kFileDialogBufferChars && FullPath(window, page, text.view(), &path) && path.size < kPathLimit;
  };
  const bool exists = ShtFileExists(path.text) == 1;
  const bool matches = ShtMatchesFileDialogPattern(page, path.text) == 1;
  if (!exists) {
    if (id == kButtonRead) return Warn(context, window, kMsgNoSuchFile), TRUE;
    if (id == kButtonDelete) return Warn(context, window, kMsgNothingToDelete), TRUE;
    if (!matches) {
      if (Warn(context, window, kMsgWrongExtension, MB_OKCANCEL) != IDOK) return TRUE;
      if (!correct()) return Warn(context, window, kMsgBadName), TRUE;
    }
  } else {
    if (!matches) {
      if (Warn(context, window, kMsgWrongExtension, MB_OKCANCEL) != IDOK) return TRUE;
      if (!correct()) return Warn(context, window, kMsgBadName), TRUE;
    }
    if (page->pageId == kPageUserSettings) {
      if (!ShtIsPresetFileWritable(context, path.text)) return Warn(context, window, kMsgReadOnly), TRUE;
      if (id == kButtonNew && Warn(context, window, kMsgOverwrite, MB_OKCANCEL) != IDOK) return TRUE;
      if (id == kButtonDelete && ShtIsPresetFileInUse(context, path.text) == 1) return Warn(context, window, kMsgInUse), TRUE;
    }
  }
  if (id == kButtonDelete) {
    if (Warn(context, window, kMsgConfirmDelete, MB_OKCANCEL) != IDOK) return TRUE;
    if (page->pageId == kPageOverlaySave) {
      DeleteFileW(path.text);
      ShowName(window, ShtGetFileDialogFilter(page));
      SendCommand(window, IDOK);
      return TRUE;
    }
  }
  BaseGetWorkArea(work)->fileDialog.command = id;
  SendCommand(window, IDOK);
  return TRUE;
}

UINT_PTR OnCommand(DriverContext* context, HWND window, WPARAM wParam, LPARAM lParam) {
  const WORD id = LOWORD(wParam);
  ContextWorkArea* work = CfgGetWorkArea(context);
  PageRecord* page = work != nullptr ? CfgFindPageById(context, DWORD(context->currentPage)) : nullptr;
  switch (id) {
    case IDOK:
      return OnOk(context, window, wParam, lParam);
    case IDCANCEL:
      ShtResetFollowUpGuard(context, WM_COMMAND, wParam, lParam, 0);
      if (work != nullptr) work->dialogConfirmed = 0;
      return FALSE;
    case kTypeCombo:
      if (HIWORD(wParam) == CBN_SELCHANGE && page != nullptr) {
        ShowName(window, ShtGetFileDialogFilter(page));
        SendCommand(window, IDOK);
      }
      return TRUE;
    case kDefaultSpoolButton: {
      if (work == nullptr) return TRUE;
      WCHAR windows[MAX_PATH] = {};
      PathBuffer folder;
      if (!DefaultSpoolFolder(&folder) || GetFileAttributesW(folder.text) == INVALID_FILE_ATTRIBUTES) {
        const UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
        folder.Set({windows, n < MAX_PATH ? n : 0});
      }
      work->dialogConfirmed = 0;
      ShowName(window, folder.text);
      SendCommand(window, IDOK);
      return TRUE;
    }
    case kAllPrintersBox:
      if (work != nullptr)
        CfgSetSettingValue(context, kSetSpoolDirectoryAll, IsDlgButtonChecked(window, kAllPrintersBox) == BST_CHECKED ? 1 : 0);
      return FALSE;
    case kButtonNew:
    case kButtonRead:
    case kButtonDelete:
      if (page == nullptr) return FALSE;
      if (page->pageId == kPageUserSettings || (id == kButtonDelete && page->pageId == kPageOverlaySave))
        return OnFileButton(context, window, page, id);
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

DriverContext* ShtStartFileDialogHook(HWND window, LPARAM lParam) {
  const auto* dialog = reinterpret_cast<const OPENFILENAMEW*>(lParam);
  auto* context = dialog != nullptr ? reinterpret_cast<DriverContext*>(dialog->lCustData) : nullptr;
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(context));
  if (CfgIsVistaOrLater())
    SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) & ~LONG_PTR(WS_EX_CONTEXTHELP));
  if (ContextWorkArea* work = CfgGetWorkArea(context)) ShtRestoreChildClassProcs(work, window);
  return context;
}

UINT_PTR CALLBACK ShtFileDialogHookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    DriverContext* context = ShtStartFileDialogHook(window, lParam);
    if (CfgGetWorkArea(context) != nullptr) {
      if (context->currentPage == kPageSpoolFolder)
        CheckDlgButton(window, kAllPrintersBox,
                       CfgGetSettingValue(context, kSetSpoolDirectoryAll) == 1 ? BST_CHECKED : BST_UNCHECKED);
    }
    return TRUE;
  }
  switch (message) {
    case WM_HELP:
    case WM_CONTEXTMENU:
      return TRUE;  // the file dialogs show no context help
    case WM_COMMAND: {
      DriverContext* context = ContextOf(window);
      if (context == nullptr) return FALSE;
      return OnCommand(context, window, wParam, lParam);
    }
    default:
      return FALSE;
  }
}
