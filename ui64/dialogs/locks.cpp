// The lock module of the interface. The lock steps over the preset and quality files are the
// settings library's (settings/module_locks.h); this file decides when they may run. A lock pass
// rewrites every preset file, every quality file and the stamps' lock sections, so the passes that
// follow the lock dialog run only for a user who may change the printer's settings: OK in the
// dialog marks the locks changed only then, and the events of the sheet's Apply act only in a
// context with write access. The merge's passes for a print-server connection, which carry the
// server's locks into a user's own presets, are not marked and reach the library for every user.
#include "dialogs/locks.h"

#include "base/accessors.h"
#include "base/devmode_ui.h"
#include "base/message_boxes.h"
#include "base/ui_work_area.h"
#include "core/build_switches.h"
#include "core/context_services.h"
#include "core/derived_paper.h"
#include "db/print_methods.h"
#include "settings/devmode_merge.h"
#include "core/driver_context.h"
#include "core/interface_calls.h"
#include "settings/module_handlers.h"
#include "settings/module_locks.h"
#include "core/languages.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/ini_keys.h"
#include "db/setting_ids.h"
#include "dialogs/module_table.h"
#include "dialogs/status_summary.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "printer/package_export.h"
#include "sheets/control_access.h"
#include "sheets/kind_dispatch.h"
#include "sheets/page_refresh.h"
#include "sheets/ui_rules.h"
#include "store/display_texts.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/printer_data.h"
#include "store/section_swap.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "store/user_lists.h"
#include "sheets/page_records.h"

namespace {

constexpr WORD kPageLocks = 4031, kPageLockStatus = 4032, kPageLayout = 1003;
constexpr WORD kCheckResolution = 3147, kCheckNupAll = 3151, kButtonDefault = 3158, kStatusSummary = 3164,
               kTextNup = 3150, kNupKindControl = 2083;
constexpr WORD kMsgApplyLocks = 12034;

constexpr WORD kCommandRestoreStampFirst = 318, kCommandRestoreStampLast = 322, kCommandReloadPrinter = 323,
               kCommandCopyPrintMethod = 326;

constexpr DWORD kFirstUserPreset = 119, kUserPresetCount = 16;
// The merge of a device sheet: settings of the printer, no DEVMODE.
constexpr DWORD kReloadMergeFlags = 0x0408000C;
constexpr DWORD kTextChars = 1025;
constexpr DWORD kKeyChars = 300;

// The read-only texts of the lock dialog: {text control, lock-information setting, setting whose
// values it holds}.
constexpr struct {
  WORD control;
  WORD lockInfo;
  WORD valuesOf;
} kLockedValueTexts[] = {{3142, 1202, 13}, {3146, 1203, 54}, {3144, 1207, 209}, {3154, 1209, 15}};

// The settings whose lock keys the resolution lock puts into the quality files.
constexpr WORD kResolutionLockSettings[] = {152, 38, 39};

// Print types that never become the locked print type.
bool IsUnlockablePrintType(ULONG_PTR type) {
  return type == kPrintMethodProof || type == kPrintMethodMerge || type == kPrintMethodOverlay;
}

// `a` followed by `b` into `out` (`size` characters); false (out empty) when it does not fit.
bool Join(WCHAR* out, DWORD size, const WCHAR* a, const WCHAR* b) {
  const int la = a != nullptr ? lstrlenW(a) : 0, lb = b != nullptr ? lstrlenW(b) : 0;
  if (out == nullptr || size == 0) return false;
  out[0] = 0;
  if (DWORD(la) + DWORD(lb) + 1 > size) return false;
  for (int i = 0; i < la; ++i) out[i] = a[i];
  for (int i = 0; i < lb; ++i) out[la + i] = b[i];
  out[la + lb] = 0;
  return true;
}

// The lock section of stamp `n`: its section name followed by "Lock".
bool StampLockSection(DriverContext* context, DWORD n, WCHAR* out, DWORD size) {
  WCHAR section[kKeyChars];
  return StoFormatStampSection(section, kKeyChars, n, context) != 0 && Join(out, size, section, kIniKeyLockSuffix);
}

// The settings INI's path, copied: the loads below swap the context's cached names.
bool SettingsIni(DriverContext* context, WCHAR* out) {
  const WCHAR* ini = context != nullptr ? StoGetSettingsIniPath(context) : nullptr;
  return ini != nullptr && ini[0] != 0 && Join(out, MAX_PATH, ini, u"");
}

// The passes that follow the lock dialog: only in a context with write access while the dialog's
// OK has marked the locks changed (the sheet's Apply sends them before it clears the mark).
bool MayRewriteLocks(DriverContext* context) {
  const ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr && BaseGetWorkArea(work)->pageEngine.lockChanged != 0 && CfgHasWriteAccess(context);
}

// A pass marked by the lock dialog in a context without write access: answered, nothing written.
bool IsRefusedLockPass(DriverContext* context) {
  const ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr && BaseGetWorkArea(work)->pageEngine.lockChanged != 0 && !CfgHasWriteAccess(context);
}

// The string of the option code that `raw`, a stored value of setting `valuesOf`, stands for.
void OptionString(DriverContext* context, DWORD valuesOf, ULONG_PTR raw, WCHAR* text, DWORD size) {
  text[0] = 0;
  const ContextSettingItem* item = CfgFindSettingItem(context, valuesOf);
  if (item == nullptr) return;
  StoLoadResourceString(context, DWORD(CfgMapRawToOptionValue(context, item, raw)), text, size, FALSE);
}

// A copy of a package path that passed the checked package-path test, or false.
bool PackagePathCopy(DriverContext* context, const WCHAR* path, WCHAR* copy) {
  WCHAR work[MAX_PATH] = {};
  if (path == nullptr || StoGetMachineWorkFolder(work, MAX_PATH, context) == 0 || work[0] == 0) return false;
  // The event's text is read only within a path's length, and checked on the copy.
  DWORD n = 0;
  for (; n < MAX_PATH && path[n] != 0; ++n) copy[n] = path[n];
  if (n == MAX_PATH) return false;
  copy[n] = 0;
  return PrnIsPackageFilePath(copy, work, FALSE) != FALSE;
}

DWORD OnLockDialogCommand(DriverContext* context, PageRecord* page, ControlRecord* control, WPARAM wParam,
                          LPARAM lParam) {
  switch (control->controlId) {
    case kCheckResolution: {
      ShtApplyControlChange(context, page, control, wParam, lParam);
      const bool checked = control->window != nullptr && SendMessageW(control->window, BM_GETCHECK, 0, 0) == BST_CHECKED;
      CfgSetSettingValue(context, kSetLock000InfoBitResolution, checked ? 1 : 0);
      return 1;
    }
    case kCheckNupAll:
      // The check box's own change turns 10422 over; a click that leaves it as it was does nothing.
      if (ShtApplyControlChange(context, page, control, wParam, lParam) == 0) return 0;
      DlgShowNupLockText(context, page);
      ShtRefreshPage(context, page, 0);
      return 1;
    case kButtonDefault:
      ShtApplyControlChange(context, page, control, wParam, lParam);
      DlgShowNupLockText(context, page);
      ShtRefreshPage(context, page, 0);
      return 1;
    default:
      return 0;
  }
}

// OK of the lock dialog: 1 keeps the dialog open (the warning was cancelled).
DWORD OnLockDialogOk(DriverContext* context, PageRecord* page) {
  if (BaseAskOkCancelWarning(context, ShtPageWindow(page), kMsgApplyLocks) != IDOK) return 1;
  CfgSetSettingValue(context, kSetLock007Info, CfgGetSettingValue(context, kSetLockDstResolutionBoth));
  // A user who may not change the printer's settings leaves no mark: the sheet's Apply then runs
  // none of the passes that rewrite every preset, quality and stamp lock file.
  if (BaseGetNoPermissionFlag(context) == 0) BaseGetWorkArea(context)->pageEngine.lockChanged = 1;
  return 0;
}

}  // namespace

// --- The row's handlers ------------------------------------------------------------------------------

DWORD DlgLockCommand(DriverContext* context, WORD command, void* privateBuffer) {
  if (command >= kCommandRestoreStampFirst && command <= kCommandRestoreStampLast) {
    // Not answered while the defaults are free, so later modules may take the command.
    if (!CfgIsDefaultLocked(context)) return 0;
    DlgRestoreStampFromLockSection(context, DWORD(command - kCommandRestoreStampFirst));
    return 1;
  }
  if (command == kCommandReloadPrinter) return DlgReloadPrinterSettings(context);
  if (command == kCommandCopyPrintMethod) return DlgCopyPrintMethodToLock(context);
  return CfgHandleLockCommand(context, command, privateBuffer);
}

DWORD DlgLockDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                        WPARAM wParam, LPARAM lParam, void* /*privateBuffer*/) {
  if (page == nullptr) return 0;
  if (page->pageId == kPageLocks) {
    if (!CfgIsFeatureKindAvailable(context, kFeatureLocks, 0)) return 0;
    return DlgLockDialogHandler(context, page, control, message, wParam, lParam);
  }
  if (page->pageId == kPageLockStatus && message == WM_PAINT && control != nullptr &&
      control->controlId == kStatusSummary)
    DlgBuildSummaryText(context, page, control);
  return 0;
}

DWORD DlgLockEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void* privateBuffer) {
  switch (event) {
    case kEventLocksToPresets:
    case kEventLocksToQualitySets:
      if (IsRefusedLockPass(context)) return 1;
      return CfgHandleLockEvent(context, event, args, privateBuffer);
    case kEventLockDefaultsSaved:
      if (MayRewriteLocks(context)) DlgCopyStampsToLockSections(context);
      return 1;
    case kEventLockDefaultsKept:
      if (MayRewriteLocks(context)) DlgDeleteStampLockSections(context);
      return 1;
    case kEventPackagePresetsWritten:
      DlgDropLockKeysFromPresetFiles(context, args != nullptr ? reinterpret_cast<const WCHAR*>(args[0]) : nullptr);
      return 1;
    case kEventPackageQualityWritten:
      DlgDropLockKeysFromQualityFiles(context, args != nullptr ? reinterpret_cast<const WCHAR*>(args[0]) : nullptr);
      return 1;
    default:
      return 0;
  }
}

// --- Dialog 4031 ---------------------------------------------------------------------------------------

DWORD DlgLockDialogHandler(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                           WPARAM wParam, LPARAM lParam) {
  if (context == nullptr || page == nullptr || CfgGetWorkArea(context) == nullptr) return 0;
  if (control != nullptr) {
    if (message != WM_COMMAND || LOWORD(wParam) != control->controlId) return 0;
    return OnLockDialogCommand(context, page, control, wParam, lParam);
  }
  if (message == WM_INITDIALOG) {
    DlgShowLockedValues(context, page);
    DlgReloadPresetNameAndComment(context);
    return 0;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) return OnLockDialogOk(context, page);
  return 0;
}

void DlgShowLockedValues(DriverContext* context, PageRecord* page) {
  HWND window = ShtPageWindow(page);
  if (window == nullptr) return;
  for (const auto& row : kLockedValueTexts) {
    WCHAR text[kTextChars];
    OptionString(context, row.valuesOf, CfgGetSettingValue(context, row.lockInfo), text, kTextChars);
    SetDlgItemTextW(window, row.control, text);
  }
  DlgShowNupLockText(context, page);
}

void DlgShowNupLockText(DriverContext* context, PageRecord* page) {
  HWND window = ShtPageWindow(page);
  if (window == nullptr) return;
  WCHAR text[kTextChars] = {};
  if (CfgGetSettingValue(context, kSetLock000InfoBitNupKindAll) != 0) {
    PageRecord* layout = CfgFindPageById(context, kPageLayout);
    const ControlRecord* kinds = layout != nullptr ? CfgFindControlById(context, layout, kNupKindControl) : nullptr;
    const DescriptionItemNode* node = kinds != nullptr ? ShtGetControlNode(context, kinds) : nullptr;
    DWORD used = 0;
    for (const void* entry = node != nullptr ? MdlNextPickOption(node, nullptr) : nullptr; entry != nullptr;
         entry = MdlNextPickOption(node, entry)) {
      const DWORD code = MdlGetValueCode(entry);
      if (code == 0) break;
      if (MdlIsValueDisabled(node, code, context) != 0) continue;
      WCHAR line[kTextChars];
      StoLoadResourceString(context, code, line, kTextChars, FALSE);
      const DWORD length = DWORD(lstrlenW(line)), breakChars = used != 0 ? 2 : 0;
      // A line that no longer fits ends the text; no line is shown cut.
      if (used + breakChars + length + 1 > kTextChars) break;
      if (breakChars != 0) {
        text[used++] = u'\r';
        text[used++] = u'\n';
      }
      for (DWORD i = 0; i < length; ++i) text[used++] = line[i];
      text[used] = 0;
    }
  } else {
    OptionString(context, kSetNUPPOSTKind, CfgGetSettingValue(context, kSetLock003Info), text, kTextChars);
  }
  SetDlgItemTextW(window, kTextNup, text);
}

void DlgReloadPresetNameAndComment(DriverContext* context) {
  WCHAR name[kTextChars] = {}, comment[kTextChars] = {};
  const ULONG_PTR selected = CfgGetOptionValue(context, kSetPresetNo);
  const WCHAR* ini = StoGetSettingsIniPath(context);
  const WCHAR* section = StoGetSettingsSectionCached(context);
  if (selected >= kFirstUserPreset && selected < kFirstUserPreset + kUserPresetCount && ini != nullptr &&
      ini[0] != 0 && section != nullptr) {
    const DWORD index = DWORD(selected - kFirstUserPreset);
    WCHAR key[64];
    if (StoFormatPresetListKey(key, 64, index, 1)) StoReadIniString(section, key, u"", name, kTextChars, ini);
    if (StoFormatPresetListKey(key, 64, index, 2)) StoReadIniString(section, key, u"", comment, kTextChars, ini);
  }
  if (ContextSettingItem* item = CfgFindSettingItem(context, kSetPresetName)) CfgSetSettingText(context, item, name);
  if (ContextSettingItem* item = CfgFindSettingItem(context, kSetPresetComment))
    CfgSetSettingText(context, item, comment);
}

// --- Commands 323 and 326 ----------------------------------------------------------------------------

DWORD DlgReloadPrinterSettings(DriverContext* context) {
  if (context == nullptr) return 1;
  const ULONG_PTR biDirect = CfgGetSettingValue(context, kSetBiDirect);
  const ULONG_PTR bidiFunc = CfgGetSettingValue(context, kSetBidiFunc);
  StoLoadStoredDevmode(context);
  CfgSetSettingValue(context, kSetBiDirect, biDirect);
  CfgSetSettingValue(context, kSetBidiFunc, bidiFunc);
  StoLoadPrinterDataSettings(context->printer, kLoadWorkAndDevmode, context);
  CfgSetCallSrcOne(context);
  CfgMergeDevmode(context, nullptr, kReloadMergeFlags);
  return 1;
}

DWORD DlgCopyPrintMethodToLock(DriverContext* context) {
  const ULONG_PTR type = CfgGetSettingValue(context, kSetPrnMethod);
  if (!IsUnlockablePrintType(type)) CfgSetSettingValue(context, kSetLockPrnMethod, type);
  return 1;
}

// --- Exported packages -------------------------------------------------------------------------------

DWORD DlgDeleteLockKey(DriverContext* context, const WCHAR* file, const WCHAR* section, DWORD settingId) {
  const WCHAR* name = CfgGetSettingName(context, settingId);
  WCHAR key[kKeyChars];
  if (file == nullptr || section == nullptr || name == nullptr || name[0] == 0 ||
      !Join(key, kKeyChars, name, kIniKeyLockSuffix))
    return 0;
  return StoWriteIniString(section, key, nullptr, file) ? 1 : 0;
}

DWORD DlgDropLockKeysFromPresetFiles(DriverContext* context, const WCHAR* path) {
  WCHAR file[MAX_PATH];
  if (!PackagePathCopy(context, path, file)) return 0;
  const WCHAR* language = CfgCopyLanguageCode(context);
  if (language == nullptr || language[0] == 0) return 1;
  DWORD rows = 0;
  const CfgPresetLockRow* locks = CfgGetPresetLockRows(&rows);
  const DWORD count = StoGetPresetCount(context);
  for (DWORD i = 0; i < count; ++i) {
    if (!PrnSetPackageFile(file, i, kPackagePreset)) break;
    for (DWORD r = 0; r < rows; ++r)
      if (CfgGetSettingValue(context, locks[r].lockBit) != 0) DlgDeleteLockKey(context, file, language, locks[r].setting);
  }
  return 1;
}

DWORD DlgDropLockKeysFromQualityFiles(DriverContext* context, const WCHAR* path) {
  WCHAR file[MAX_PATH];
  if (!PackagePathCopy(context, path, file)) return 0;
  const WCHAR* language = CfgCopyLanguageCode(context);
  // The quality files carry the stem one up, as the export names them.
  if (language == nullptr || language[0] == 0 || !PrnStepPackageStem(file, TRUE)) return 1;
  const DWORD count = StoGetQualityCount(context);
  for (DWORD i = 0; i < count; ++i) {
    if (!PrnSetPackageFile(file, i, kPackageQuality)) break;
    if (!CfgIsResolutionLocked(context)) continue;
    for (WORD setting : kResolutionLockSettings) DlgDeleteLockKey(context, file, language, setting);
  }
  return 1;
}

// --- Lock copies of the stamps -----------------------------------------------------------------------

namespace {

// The stamps' lock copies live in a file of their own in the machine work folder, not in the
// settings INI, which every user may write: a plain user must not choose what the defaults lock
// restores. The lock pass makes the file anew: the administrators' own, written only by them and
// the system, read by everyone.
constexpr WCHAR kStampLockFile[] = u"StampLocks.ini";
constexpr WCHAR kStampLockFileDescriptor[] = u"O:BAD:P(A;;FA;;;BA)(A;;FA;;;SY)(A;;FR;;;BU)";

bool StampLockFile(DriverContext* context, WCHAR* out) {
  WCHAR folder[MAX_PATH] = {};
  if (context == nullptr || StoGetMachineWorkFolder(folder, MAX_PATH, context) == 0 || folder[0] == 0) return false;
  const int length = lstrlenW(folder);
  WCHAR withSeparator[MAX_PATH];
  return Join(withSeparator, MAX_PATH, folder, length > 0 && folder[length - 1] == u'\\' ? u"" : u"\\") &&
         Join(out, MAX_PATH, withSeparator, kStampLockFile);
}

// Makes the lock copy file anew, secured: any older file goes first, so that no one else's file
// (or access list) is taken over.
bool CreateStampLockFile(const WCHAR* path) {
  if (!DeleteFileW(path) && GetLastError() != ERROR_FILE_NOT_FOUND) return false;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kStampLockFileDescriptor, SDDL_REVISION_1, &descriptor,
                                                            nullptr))
    return false;
  SECURITY_ATTRIBUTES attributes{};
  attributes.nLength = sizeof attributes;
  attributes.lpSecurityDescriptor = descriptor;
  HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, &attributes, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  LocalFree(descriptor);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

bool IsSidOf(PSID sid, DWORD firstRid, DWORD secondRid, BYTE count) {
  SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
  PSID wanted = nullptr;
  if (!AllocateAndInitializeSid(&nt, count, firstRid, secondRid, 0, 0, 0, 0, 0, 0, &wanted)) return false;
  const bool same = EqualSid(sid, wanted) != FALSE;
  FreeSid(wanted);
  return same;
}

// Whether the lock copy file is the administrators' or the system's: a file a plain user made is
// never read.
bool OwnedByAdministrators(const WCHAR* path) {
  BYTE buffer[512];
  DWORD needed = 0;
  auto* descriptor = reinterpret_cast<PSECURITY_DESCRIPTOR>(buffer);
  if (!GetFileSecurityW(path, OWNER_SECURITY_INFORMATION, descriptor, sizeof buffer, &needed)) return false;
  PSID owner = nullptr;
  BOOL defaulted = FALSE;
  if (!GetSecurityDescriptorOwner(descriptor, &owner, &defaulted) || owner == nullptr) return false;
  return IsSidOf(owner, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 2) ||
         IsSidOf(owner, SECURITY_LOCAL_SYSTEM_RID, 0, 1);
}

}  // namespace

DWORD DlgCopyStampsToLockSections(DriverContext* context) {
  WCHAR file[MAX_PATH];
  if (context == nullptr || !StampLockFile(context, file) || !CreateStampLockFile(file)) return 0;
  if (CfgPushDevmodeUndo(context) == 0) return 0;
  // A stamp the settings mutex kept from being loaded is not saved as its lock copy.
  const CfgSettingsMutexCall mutexCall;
  const DWORD count = StoGetStampCount(context);
  for (DWORD i = 0; i < count; ++i) {
    WCHAR section[kKeyChars];
    if (!StampLockSection(context, i, section, kKeyChars)) continue;
    // Only a stamp read from its own section is copied.
    if (StoLoadStamp(context, i) == 0) continue;
    sto::SectionSwap swap(context);
    if (swap.Use(section)) StoSaveSettingsFile(context->printer, file, kXferStamp, context);
  }
  CfgPopDevmodeUndo(context, 1);
  return CfgSettingsMutexCall::Marked() ? 0 : 1;
}

DWORD DlgDeleteStampLockSections(DriverContext* context) {
  WCHAR file[MAX_PATH];
  if (StampLockFile(context, file)) DeleteFileW(file);
  // The copies an older version kept in the settings INI are never read again.
  WCHAR ini[MAX_PATH];
  if (!SettingsIni(context, ini)) return 1;
  const DWORD count = StoGetStampCount(context);
  for (DWORD i = 0; i < count; ++i) {
    WCHAR section[kKeyChars];
    if (StampLockSection(context, i, section, kKeyChars)) StoWriteIniString(section, nullptr, nullptr, ini);
  }
  return 1;
}

DWORD DlgRestoreStampFromLockSection(DriverContext* context, DWORD n) {
  WCHAR file[MAX_PATH], section[kKeyChars];
  if (!StampLockFile(context, file) || !StampLockSection(context, n, section, kKeyChars)) return 0;
  if (!OwnedByAdministrators(file)) return 0;
  DWORD loaded = 0;
  {
    sto::SectionSwap swap(context);
    if (swap.Use(section)) loaded = StoLoadSettingsFile(context->printer, file, kXferStamp, context);
  }
  CfgSetOptionValue(context, kSetWmID, n);
  return loaded;
}
