// The driver's file dialogs: the block, its preparation by page kind, the run, and the folder and
// file questions around them.
#include "sheets/file_dialogs.h"

#include <shlobj.h>

#include <string_view>
#include <cwctype>

#include "base/message_boxes.h"
#include "base/ui_work_area.h"
#include "core/context_services.h"
#include "core/interface_calls.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/ini_keys.h"
#include "db/setting_ids.h"
#include "printer/printer_data.h"
#include "sheets/control_access.h"
#include "sheets/dialog_services.h"
#include "sheets/file_dialog_hook.h"
#include "sheets/page_refresh.h"
#include "store/display_texts.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/setting_codec.h"
#include "store/user_lists.h"
#include "text/wide_text.h"

namespace {

// Bits of PageRecord::kindBits, tested one by one. When a page carries several, the order of the
// tables below decides which one counts.
constexpr DWORD kKindImport = 0x100, kKindUserSettings = 0x200, kKindBitmap = 0x400, kKindOverlaySave = 0x800,
                kKindOverlayRefer = 0x1000, kKindSettingsSave = 0x2000, kKindColorProfile = 0x4000,
                kKindSpoolFolder = 0x8000;
constexpr WORD kPageImport = 4001, kPageOverlay = 1037;
constexpr WORD kColorProfileFile = 2825, kStampImageFile = 2341, kOverlayFile = 2586;
constexpr WORD kTypeCombo = 1136;
constexpr WORD kMsgNotAProfile = 10077;
constexpr DWORD kBaseFlags = OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE;
// Without OFN_EXPLORER a multi-selection comes back separated by blanks, so OFN_NOLONGNAMES is
// needed: short names hold no blanks of their own that would make the list ambiguous.
constexpr DWORD kImportFlags = kBaseFlags | OFN_ALLOWMULTISELECT | OFN_NOLONGNAMES;
// The size in bytes of a whole dialog buffer: 1025 characters of two bytes.
constexpr DWORD kSpoolValueBytes = 2050;
constexpr WCHAR kTempFolder[] = u"\\temp";

// Where a dialog's initial file name comes from.
enum class NameSource { kPattern, kControl, kOverlayPath };

// One row per file-dialog kind, in the order the kinds are tested.
struct DialogRow {
  DWORD kind;
  NameSource source;
  // Read and written only for NameSource::kControl rows; the other rows hold 0.
  WORD nameControl;
  WORD filterName;
  // Serves three purposes: the filter entry, the initial name when no file is set, and, from its
  // third character on, the default extension. It must therefore begin with "*.".
  const WCHAR* pattern;
  WORD secondFilterName;  // 0: one pair
  const WCHAR* secondPattern;
  WORD title;
  const WCHAR* folderKey;  // null: the folder is not remembered
};
// The spool folder has no row on purpose: preparation and run both recognise it by RowOf returning
// null.
constexpr DialogRow kRows[] = {
    {kKindImport, NameSource::kPattern, 0, 376, u"*.qst", 0, nullptr, 5002, u"OpenFilePath"},
    {kKindUserSettings, NameSource::kPattern, 0, 376, u"*.qst", 0, nullptr, 5003, u"SaveFilePath"},
    {kKindColorProfile, NameSource::kControl, kColorProfileFile, 918, u"*.qcm", 920, u"*.*", 917, u"RefFile2Path"},
    {kKindBitmap, NameSource::kControl, kStampImageFile, 377, u"*.bmp", 0, nullptr, 5004, u"RefFilePath"},
    {kKindOverlaySave, NameSource::kOverlayPath, 0, 433, u"*.qpo", 0, nullptr, 5008, nullptr},
    {kKindOverlayRefer, NameSource::kControl, kOverlayFile, 433, u"*.qpo", 0, nullptr, 5009, u"QporefPath"},
    {kKindSettingsSave, NameSource::kPattern, 0, 376, u"*.qst", 0, nullptr, 5010, u"QstSavePath"},
};

// The first row with a matching bit wins, so kindBits 0x300 gives the import row (0x100) and not
// the user-settings row (0x200).
const DialogRow* RowOf(const PageRecord* page) {
  if (page == nullptr) return nullptr;
  for (const DialogRow& row : kRows) {
    if ((page->kindBits & row.kind) != 0) return &row;
  }
  return nullptr;
}

// `text` into `out` (`capacity` characters with the terminator); false (nothing written) when it
// does not fit.
bool CopyWhole(WCHAR* out, DWORD capacity, std::u16string_view text) {
  // The capacity includes the terminator, so 259 characters fit in 260 and 260 do not. Equality
  // must be refused, or the zero would land one past the end.
  if (text.size() >= capacity) return false;
  text.copy(out, text.size());
  out[text.size()] = 0;
  return true;
}

// Passes on only the room behind the existing text. "C:\Windows" (10 characters) plus "\temp" (5)
// needs a capacity of 16; with 15 it is refused and the old text stays. A buffer without a
// terminator is refused as well.
bool AppendWhole(WCHAR* out, DWORD capacity, std::u16string_view text) {
  const size_t used = wide::BoundedLength(out, capacity);
  if (used >= capacity) return false;
  return CopyWhole(out + used, DWORD(capacity - used), text);
}

// The user's Documents folder, or before Windows Vista the system directory.
void DefaultFolder(WCHAR* folder) {
  // Emptied first, so that a failed folder query leaves an empty string. The buffer must hold
  // kFileDialogBufferChars characters, the capacity passed to the copy below.
  folder[0] = 0;
  if (CfgIsVistaOrLater()) {
    WCHAR documents[MAX_PATH] = {};
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, documents)))
      CopyWhole(folder, kFileDialogBufferChars, {documents, wide::BoundedLength(documents, MAX_PATH)});
  } else {
    GetSystemDirectoryW(folder, kFileDialogPathChars);
  }
}

// The filter buffer: name, zero, pattern, zero for each pair; the zeroed rest ends the list.
void FillFilter(DriverContext* context, const DialogRow& row, WCHAR* filter) {
  DWORD used = 0;
  auto add = [&](WORD nameId, const WCHAR* pattern) {
    WCHAR name[kFileDialogPathChars];
    StoLoadResourceString(context, nameId, name, kFileDialogPathChars, FALSE);
    for (std::u16string_view part : {std::u16string_view(name), std::u16string_view(pattern)}) {
      // The 2 covers this part's own zero and the extra zero that must still follow the last pair
      // to end the list.
      if (used + part.size() + 2 > kFileDialogBufferChars) return;
      part.copy(filter + used, part.size());
      used += DWORD(part.size());
      filter[used++] = 0;
    }
  };
  add(row.filterName, row.pattern);
  if (row.secondFilterName != 0) add(row.secondFilterName, row.secondPattern);
}

bool IsFolder(const WCHAR* path) {
  const DWORD attributes = GetFileAttributesW(path);
  // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so a missing path would
  // pass as a folder without the first test.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The default spool folder: the Windows directory's temp folder, or the Windows directory itself.
void DefaultSpoolFolder(WCHAR* folder, DWORD capacity) {
  folder[0] = 0;
  WCHAR windows[MAX_PATH] = {};
  const UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
  // GetWindowsDirectoryW returns 0 on failure and the needed size when the buffer is too small; in
  // both cases the folder stays empty.
  if (n == 0 || n >= MAX_PATH) return;
  if (CopyWhole(folder, capacity, windows) && AppendWhole(folder, capacity, kTempFolder) && IsFolder(folder)) return;
  // Overwrites the "\temp" path that may already stand in the buffer when that folder does not
  // exist.
  CopyWhole(folder, capacity, windows);
}

// Looks for the folder in three places, in this order: the driver's registry value, the printer's
// own data, then the default. The dialog fields set by the caller are partly cleared again at the
// end, because a folder choice needs no filter, title or extension.
void PrepareSpoolFolder(DriverContext* context, FileDialogBlock* block) {
  OPENFILENAMEW& dialog = block->dialog;
  // Starts at 0 and becomes 1 only when the driver's registry value holds a folder, so the setting
  // tells which of the sources supplied it.
  CfgSetSettingValue(context, kSetSpoolDirectoryAll, 0);
  WCHAR* folder = block->folder;
  if (StoReadDriverRegistryValue(kIniKeySpoolDirectory, folder, kSpoolValueBytes) == 0) {
    folder[0] = 0;
    // A read that returns 0 counts as no value, and an empty string is stored in its place; its
    // size is that of the terminator alone. The printer data below is treated the same way.
    PrnWriteDriverRegistryString(kIniKeySpoolDirectory, u"", sizeof(WCHAR));
  }
  if (folder[0] != 0) {
    CfgSetSettingValue(context, kSetSpoolDirectoryAll, 1);
  } else if (StoGetPrinterDataValue(context->printer, folder, kSpoolValueBytes, kIniKeySpoolDirectory) == 0) {
    folder[0] = 0;
    StoSetPrinterDataTyped(context->printer, u"", sizeof(WCHAR), REG_SZ, kIniKeySpoolDirectory);
  }
  // Stored registry strings need not end in a zero. This sets the last element, index 2050 / 2 - 1
  // = 1024, before the text is used as a string.
  folder[kSpoolValueBytes / sizeof(WCHAR) - 1] = 0;
  if (folder[0] == 0) DefaultSpoolFolder(folder, kFileDialogBufferChars);
  block->file[0] = 0;
  dialog.lpstrTitle = nullptr;
  dialog.lpstrFilter = nullptr;
  dialog.lpstrDefExt = nullptr;
  dialog.lpstrCustomFilter = nullptr;
  dialog.nFilterIndex = 0;
}

// The initial name of a row and whether it names a current file.
bool FillInitialName(DriverContext* context, const DialogRow& row, WCHAR* file) {
  file[0] = 0;
  if (row.source == NameSource::kControl) {
    ShtGetControlSettingText(context, row.nameControl, file, kFileDialogBufferChars);
  } else if (row.source == NameSource::kOverlayPath) {
    ContextSettingItem* item = CfgFindSettingItem(context, kSetOvlPath);
    // A failed read must leave no text behind, because the test below looks only at the first
    // character.
    if (item == nullptr || CfgGetSettingText(context, item, file, kFileDialogBufferChars) == nullptr) file[0] = 0;
  }
  if (file[0] != 0) return true;
  CopyWhole(file, kFileDialogBufferChars, row.pattern);
  return false;
}

const WCHAR* SettingsSection(DriverContext* context) {
  // An empty section name becomes null, so callers need a single test.
  const WCHAR* section = StoGetSettingsSectionCached(context);
  return section != nullptr && section[0] != 0 ? section : nullptr;
}

// A file opened for reading, shared, to learn its identity.
bool FileIdentity(const WCHAR* path, BY_HANDLE_FILE_INFORMATION* info) {
  if (path == nullptr || path[0] == 0) return false;
  // Sharing everything, deletion included, lets the open succeed beside other users of the file. A
  // folder does not open this way and gives false.
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const BOOL ok = GetFileInformationByHandle(file, info);
  CloseHandle(file);
  return ok != FALSE;
}

// Volume serial number and 64-bit file index together identify a file, so short names, other
// letter case and hard links to one file compare equal.
bool SameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

// The dialog of each kind, by the first kind bit in this order; other kinds open.
struct RunRow {
  DWORD kind;
  bool save;
};
// Only kKindUserSettings and kKindSettingsSave run the save dialog. As with the rows, the first
// matching bit decides, so 0x300 opens rather than saves.
constexpr RunRow kRunOrder[] = {{kKindImport, false},     {kKindUserSettings, true}, {kKindColorProfile, false},
                                {kKindBitmap, false},     {kKindOverlaySave, false}, {kKindSettingsSave, true}};

// Writes `folder` under the page's key into the printer's section of the settings INI.
void WriteFolder(DriverContext* context, const PageRecord* page, std::u16string_view folder) {
  const WCHAR* key = ShtGetFileDialogFolderKey(page);
  const WCHAR* section = SettingsSection(context);
  // `folder` may be a slice of a longer text without its own zero, so it is copied to gain one. A
  // folder of 260 characters or more is not remembered.
  WCHAR text[kFileDialogPathChars];
  WCHAR ini[MAX_PATH];
  const WCHAR* iniPath = StoGetSettingsIniPath(context);
  // Each missing part ends the call silently, since remembering a folder is optional. An over-long
  // INI path has a bounded length of 260, which CopyWhole refuses instead of shortening it.
  if (key == nullptr || section == nullptr || iniPath == nullptr || !CopyWhole(text, kFileDialogPathChars, folder) ||
      !CopyWhole(ini, MAX_PATH, {iniPath, wide::BoundedLength(iniPath, MAX_PATH)}))
    return;
  StoWriteIniString(section, key, text, ini);
}

}  // namespace

const WCHAR* ShtGetFileDialogFilter(const PageRecord* page) {
  if (page == nullptr) return u"*.qst";
  if ((page->kindBits & kKindColorProfile) != 0) {
    // The answer depends on the live window, so it can change while the dialog is open, whenever
    // the user picks another type.
    HWND window = reinterpret_cast<HWND>(page->runtime[kPageRuntimeWindow]);
    HWND types = window != nullptr ? GetDlgItem(window, kTypeCombo) : nullptr;
    const LRESULT selection = types != nullptr ? SendMessageW(types, CB_GETCURSEL, 0, 0) : 0;
    // A missing window, a missing combo and CB_ERR (nothing selected) all count as the first
    // entry.
    return selection != 0 && selection != CB_ERR ? u"*.*" : u"*.qcm";
  }
  if ((page->kindBits & kKindBitmap) != 0) return u"*.bmp";
  if ((page->kindBits & (kKindOverlaySave | kKindOverlayRefer)) != 0 || page->pageId == kPageOverlay) return u"*.qpo";
  return u"*.qst";
}

DWORD ShtMatchesFileDialogPattern(const PageRecord* page, const WCHAR* name) {
  const std::u16string_view pattern = ShtGetFileDialogFilter(page);
  if (pattern == u"*.*") return 1;
  const size_t length = wide::BoundedLength(name, kFileDialogBufferChars);
  // Four characters are a dot and three letters, so the bare name ".qst" matches. The fixed
  // pattern size of 5 keeps the indexes below in range.
  if (length < 4 || pattern.size() != 5) return 0;
  const WCHAR* last = name + length - 4;
  if (last[0] != pattern[1]) return 0;
  for (size_t i = 1; i < 4; ++i) {
    const WCHAR want = pattern[i + 1];
    // The patterns are lower case, so testing the letter and its upper case covers both. For
    // "Job.QsT" the last four are ".QsT": 'Q' matches the upper case of 'q', 's' matches directly,
    // 'T' matches the upper case of 't'.
    if (last[i] != want && last[i] != WCHAR(towupper(want))) return 0;
  }
  return 1;
}

// Expects a zeroed block, as only some fields are set. The record points into the block's own
// buffers, so the block must stay at the same address until ShtRunFileDialog is done.
void ShtPrepareFileDialog(DriverContext* context, PageRecord* page, FileDialogBlock* block, HWND owner) {
  OPENFILENAMEW& dialog = block->dialog;
  dialog.lStructSize = sizeof(OPENFILENAMEW);
  dialog.hwndOwner = owner;
  // The module must be the one that holds the dialog template, which is looked up there under the
  // page's id.
  dialog.hInstance = StoLoadResourceDll(context);
  dialog.lpstrFilter = block->filter;
  dialog.lpstrFile = block->file;
  dialog.lpstrInitialDir = block->folder;
  dialog.lpstrTitle = block->title;
  dialog.nMaxFile = kFileDialogBufferChars;
  dialog.nFilterIndex = 1;
  dialog.lCustData = reinterpret_cast<LPARAM>(context);
  dialog.lpfnHook = ShtFileDialogHookProc;
  dialog.lpTemplateName = MAKEINTRESOURCEW(page->pageId);
  dialog.Flags = page->pageId == kPageImport ? kImportFlags : kBaseFlags;
  block->title[0] = 0;
  // The spool folder is handled only when no row matches; a page with both kinds is prepared as
  // the row's file dialog.
  if ((page->kindBits & kKindSpoolFolder) != 0 && RowOf(page) == nullptr) {
    PrepareSpoolFolder(context, block);
    return;
  }
  const DialogRow* row = RowOf(page);
  // A page of no known kind keeps the general setup with empty title, name and filter.
  if (row == nullptr) return;
  // Skips "*.", so "*.qst" gives the extension "qst".
  dialog.lpstrDefExt = row->pattern + 2;
  if (row->kind == kKindColorProfile) dialog.lpfnHook = ShtColorProfileOpenHookProc;
  StoLoadResourceString(context, row->title, block->title, kFileDialogBufferChars, FALSE);
  FillFilter(context, *row, block->filter);
  const bool current = FillInitialName(context, *row, block->file);
  block->folder[0] = 0;
  if (!current) {
    // With only a pattern to show, the dialog starts in the folder used last for this page, then
    // in the default folder.
    if (ShtGetRememberedFileDialogFolder(context, page, block->folder) == 0) DefaultFolder(block->folder);
  } else if (row->source == NameSource::kOverlayPath || ShtFileExists(block->file) == 1) {
    if (ShtCutToFolder(block->file, block->folder, kFileDialogBufferChars) == 0) DefaultFolder(block->folder);
  } else {
    // A stored name whose file cannot be opened leads to the default folder, not to the remembered
    // one.
    DefaultFolder(block->folder);
  }
}

BOOL ShtRunFileDialog(DriverContext* context, PageRecord* page, FileDialogBlock* block) {
  const DWORD kinds = page->kindBits;
  bool save = false;
  for (const RunRow& row : kRunOrder) {
    if ((kinds & row.kind) == 0) continue;
    save = row.save;
    break;
  }
  const BOOL result = save ? GetSaveFileNameW(&block->dialog) : GetOpenFileNameW(&block->dialog);
  if (result == 0) {
    // A cancelled dialog also returns 0, but with an extended error of 0; only a real failure
    // resets the guard.
    if (CommDlgExtendedError() != 0) ShtResetFollowUpGuard(context, 0, 0, 0, 1);
    return result;
  }
  const DialogRow* row = RowOf(page);
  if (row == nullptr) return result;  // the spool folder: the hook stored it
  // The hook checked a path it rebuilt from the folder list, which is not the path the dialog
  // returns for every folder (a network folder); the returned path is checked again before it is
  // kept as a profile.
  if (row->kind == kKindColorProfile && ShtCheckColorProfileFile(block->file) == 0) {
    BaseShowWarningMessage(context, block->dialog.hwndOwner, kMsgNotAProfile, MB_OK);
    // To the caller the refusal looks like a cancel: the answer is FALSE, and neither the path nor
    // its folder has been stored yet.
    if (ContextWorkArea* work = CfgGetWorkArea(context)) work->dialogConfirmed = 0;
    return FALSE;
  }
  // The preset kinds have no setting to hold their file. Their path is handed on only through the
  // last-path buffer filled below.
  if (row->kind != kKindImport && row->kind != kKindUserSettings && row->kind != kKindSettingsSave) {
    if (row->source == NameSource::kOverlayPath) {
      if (ContextSettingItem* item = CfgFindSettingItem(context, kSetOvlPath)) CfgSetSettingText(context, item, block->file);
    } else {
      ShtSetControlSettingText(context, row->nameControl, block->file);
    }
  }
  // A multi-selection is the folder, a blank and the names: the folder is what precedes the blank.
  const WORD offset = block->dialog.nFileOffset;
  // In "C:\PRE A.QST B.QST" the name offset is 7 and the character at 6 is a blank, so the folder
  // is the first 6 characters, "C:\PRE". For the single file "C:\PRE\A.QST" a backslash stands
  // there and the path is cut at it instead.
  if (offset > 0 && offset < kFileDialogBufferChars && block->file[offset - 1] == u' ')
    WriteFolder(context, page, {block->file, size_t(offset - 1)});
  else
    ShtRememberFileDialogFolder(context, page, block->file);
  if (WCHAR* last = ShtGetFileDialogPath(context)) {
    CopyWhole(last, kFileDialogChars, {block->file, wide::BoundedLength(block->file, kFileDialogBufferChars - 1)});
    ShtSetFileDialogNameOffset(context, offset);
  }
  return result;
}

const WCHAR* ShtGetFileDialogFolderKey(const PageRecord* page) {
  const DialogRow* row = RowOf(page);
  // Null comes back for the kKindOverlaySave row as well as for pages without a row, the spool
  // folder among them.
  return row != nullptr ? row->folderKey : nullptr;
}

DWORD ShtGetRememberedFileDialogFolder(DriverContext* context, const PageRecord* page, WCHAR* buffer) {
  // Cleared before the checks, so each early return leaves an empty string.
  buffer[0] = 0;
  const WCHAR* key = ShtGetFileDialogFolderKey(page);
  const WCHAR* section = SettingsSection(context);
  const WCHAR* ini = StoGetSettingsIniPath(context);
  if (key == nullptr || section == nullptr || ini == nullptr || ini[0] == 0) return 0;
  return StoReadIniString(section, key, u"", buffer, kFileDialogPathChars, ini);
}

void ShtRememberFileDialogFolder(DriverContext* context, const PageRecord* page, const WCHAR* path) {
  WCHAR folder[kFileDialogPathChars];
  // A path without a backslash leaves the previously remembered folder untouched.
  if (ShtCutToFolder(path, folder, kFileDialogPathChars) != 0) WriteFolder(context, page, folder);
}

DWORD ShtCutToFolder(const WCHAR* path, WCHAR* folder, DWORD capacity) {
  // Clears the output before `path` is read, so the two must not be the same buffer.
  folder[0] = 0;
  const std::u16string_view text(path, wide::BoundedLength(path, kFileDialogBufferChars));
  const size_t slash = text.rfind(u'\\');
  if (slash == std::u16string_view::npos) return 0;
  // "C:\name" keeps its backslash: the folder is the drive's root.
  const size_t keep = slash == 2 && text[1] == u':' ? 3 : slash;
  return CopyWhole(folder, capacity, text.substr(0, keep)) ? 1 : 0;
}

DWORD ShtFileExists(const WCHAR* path) {
  if (path == nullptr || path[0] == 0) return 0;
  // Existence is judged by opening: a folder, a file without read access or one held exclusively
  // by another program also gives 0.
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  CloseHandle(file);
  return 1;
}

DWORD ShtIsPresetFileInUse(DriverContext* context, const WCHAR* path) {
  BY_HANDLE_FILE_INFORMATION asked{};
  // A path that cannot be opened has no identity to compare and counts as not in use.
  if (!FileIdentity(path, &asked)) return 0;
  const WCHAR* section = SettingsSection(context);
  WCHAR ini[MAX_PATH];
  const WCHAR* iniPath = StoGetSettingsIniPath(context);
  if (section == nullptr || iniPath == nullptr || !CopyWhole(ini, MAX_PATH, {iniPath, wide::BoundedLength(iniPath, MAX_PATH)}))
    return 0;
  auto* listed = static_cast<WCHAR*>(CfgAllocZeroed(kFileDialogBufferChars * sizeof(WCHAR)));
  if (listed == nullptr) return 0;
  DWORD found = 0;
  // List 0 is the presets, list 1 the quality sets; both loops stop at the first match. Each
  // entry's file is opened in turn, so the cost grows with the lists.
  for (int list = 0; list < 2 && found == 0; ++list) {
    const DWORD count = list == 0 ? StoGetPresetCount(context) : StoGetQualityCount(context);
    for (DWORD i = 0; i < count && found == 0; ++i) {
      WCHAR key[64];
      const DWORD made = list == 0 ? StoFormatPresetListKey(key, 64, i, 0) : StoFormatQualityListKey(key, 64, i);
      if (made == 0) continue;
      // Prevents the path of the previous entry from being compared again should the read leave
      // the buffer alone.
      listed[0] = 0;
      StoReadIniString(section, key, u"", listed, kFileDialogBufferChars, ini);
      BY_HANDLE_FILE_INFORMATION entry{};
      // Empty entries and entries whose file is gone fail here and are passed over.
      if (FileIdentity(listed, &entry) && SameFile(asked, entry)) found = 1;
    }
  }
  // The loops have no early return, so the buffer is released on every way out after the
  // allocation.
  CfgFreeIfSet(listed);
  return found;
}

// --- The last path chosen in a file dialog ---------------------------------------------------------

WCHAR* ShtGetFileDialogPath(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  // The buffer belongs to the work area: callers may write into it, as ShtRunFileDialog does, but
  // must not free it.
  return work != nullptr ? BaseGetWorkArea(work)->fileDialog.lastPath : nullptr;
}

void ShtSetFileDialogNameOffset(DriverContext* context, WORD offset) {
  if (ContextWorkArea* work = CfgGetWorkArea(context)) BaseGetWorkArea(work)->fileDialog.nameOffset = offset;
}

WORD ShtGetFileDialogNameOffset(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  // 0 is also the answer without a work area, so it does not prove that an offset was stored.
  return work != nullptr ? BaseGetWorkArea(work)->fileDialog.nameOffset : 0;
}
