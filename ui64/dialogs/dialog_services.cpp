/*
 * Keeps the one table of function pointers through which other dialog code reaches the preset,
 * tray, stamp and paper-size services. The table starts as a copy of the built-in defaults, and
 * DlgSetServices overwrites that copy entry by entry. The default refresh entries walk fixed lists
 * of page and control ids, look each pair up among the open pages and initialise the controls they
 * find, so closed pages cost nothing. The last functions are independent of the table and keep the
 * file dialog's last path and name offset in the context's work area.
 */
#include "dialogs/dialog_services.h"

#include "base/ui_work_area.h"
#include "dialogs/color_profiles.h"
#include "dialogs/custom_sizes.h"
#include "lists/preset_files.h"

#include "core/derived_paper.h"
#include "core/driver_context.h"
#include "sheets/control_access.h"
#include "sheets/kind_dispatch.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/user_lists.h"

namespace {

// Option value of the first entry of the preset icon lists (the driver default preset).
constexpr ULONG_PTR kFirstPresetValue = 119;

// The order counts: RefreshPresetControls tells the icon lists by their position, so a pair put in
// front of them would move the value check to the wrong control. The zero pair stops the loop.
constexpr DialogControlRef kPresetControls[] = {
    {1007, 2139}, {1001, 2001}, {1002, 2036}, {1002, 2388}, {1003, 2078}, {1003, 2389},
    {1004, 2095}, {1004, 2390}, {4016, 2921}, {4016, 2924}, {4030, 3112}, {4030, 3113},
    {1005, 2109}, {1005, 2391}, {1042, 2713}, {1042, 2733}, {0, 0}};
// The first two pairs are the icon lists whose value must name an existing preset.
constexpr size_t kPresetIconLists = 2;

// A control id alone is not enough: 2007 stands on both pages here, so each entry names its page
// too.
constexpr DialogControlRef kTrayControls[] = {{1001, 2007}, {1002, 2007}, {0, 0}};
constexpr DialogControlRef kPaperSizeControls[] = {{1001, 2017}, {1001, 2023}, {1002, 2017}, {1002, 2053}, {0, 0}};
constexpr DialogControlRef kOutputTrayControls[] = {{1001, 2011}, {1002, 2066}, {0, 0}};
constexpr DialogControlRef kNupDuplexControls[] = {{1003, 2085}, {1003, 2087}, {0, 0}};

constexpr WORD kStampPage = 1003;
constexpr WORD kStampCombo = 2089;

// The open page with id `pageId` and its control `controlId`; false when either is missing.
bool FindOpenControl(DriverContext* context, WORD pageId, WORD controlId, PageRecord** page,
                     ControlRecord** control) {
  // Without a context or page table the search simply fails, which spares the refresh functions a
  // check of their own.
  if (context == nullptr || context->pages == nullptr) return false;
  for (DWORD p = 0; p < context->pages->count; ++p) {
    PageRecord& candidate = context->pages->rows[p];
    // A record without a window is passed over rather than ending the search, so a later record
    // with the same page id can still match.
    if (candidate.pageId != pageId || candidate.runtime[kPageRuntimeWindow] == 0) continue;
    for (DWORD c = 0; c < candidate.controlCount; ++c) {
      // The outputs are written only on a match and point into the page table itself, so what
      // callers change is the live record.
      if (candidate.controls[c].controlId == controlId) {
        *page = &candidate;
        *control = &candidate.controls[c];
        return true;
      }
    }
  }
  return false;
}

void RefreshPresetControls(DriverContext* context) {
  const DWORD presets = StoGetPresetCount(context);
  for (size_t i = 0; kPresetControls[i].pageId != 0; ++i) {
    PageRecord* page = nullptr;
    ControlRecord* control = nullptr;
    if (!FindOpenControl(context, kPresetControls[i].pageId, kPresetControls[i].controlId, &page, &control)) continue;
    if (i < kPresetIconLists) {
      const ULONG_PTR value = UiGetControlSettingValue(context, control);
      // With 5 presets the values 119 to 123 stay; 124 gives 124 - 119 = 5, which is past the end,
      // and falls back to 119. With no presets the value becomes 119 in any case.
      if (value < kFirstPresetValue || value - kFirstPresetValue >= presets)
        UiSetControlSettingValue(context, control, kFirstPresetValue);
    }
    // Runs after the correction above, so the control is initialised with a value that names an
    // entry.
    UiInitControl(context, page, control);
  }
}

// The table's refresh entries take only a context, so these four functions bind each fixed list to
// DlgReinitControls.
void RefreshNupDuplex(DriverContext* context) { DlgReinitControls(context, kNupDuplexControls); }
void RefreshTrays(DriverContext* context) { DlgReinitControls(context, kTrayControls); }
void RefreshOutputTrays(DriverContext* context) { DlgReinitControls(context, kOutputTrayControls); }
void RefreshPaperSizes(DriverContext* context) { DlgReinitControls(context, kPaperSizeControls); }

void RefillStampCombo(DriverContext* context) {
  // The id -1 means that no stamp is selected, and the combo is then left as it is.
  if (CfgGetWatermarkId(context) == -1) return;
  PageRecord* page = nullptr;
  ControlRecord* control = nullptr;
  if (!FindOpenControl(context, kStampPage, kStampCombo, &page, &control)) return;
  if (control->window != nullptr) SendMessageW(control->window, CB_RESETCONTENT, 0, 0);
  UiInitControl(context, page, control);
}

// Reads only the mark inside the file, not the file system's access rights. Without a path or a
// section name there is no mark to read, and the answer is TRUE.
BOOL IsPresetFileWritable(DriverContext* context, const WCHAR* path) {
  if (path == nullptr || path[0] == u'\0') return TRUE;
  const WCHAR* section = StoGetSettingsSectionCached(context);
  if (section == nullptr || section[0] == u'\0') return TRUE;
  // A missing key reads as 0 and counts as writable; only exactly 1 makes the file read-only.
  return StoReadIniInt(section, u"Readonly", 0, path) != 1;
}

constexpr DWORD kPresetKeyChars = 48;

// The item text of the list's entry is its list key; the preset module reads the key's part.
DWORD ReadPresetListEntry(DriverContext* context, const ControlRecord* control, LONG position, DWORD part,
                          WCHAR* buffer, DWORD capacity) {
  if (buffer == nullptr || capacity == 0) return 0;
  // Emptied before the other checks, so that each later failure leaves a terminated empty text.
  buffer[0] = 0;
  if (control == nullptr || control->window == nullptr || position < 0) return 0;
  // A longer text is no key of ours and is not read.
  const LRESULT length = SendMessageW(control->window, LB_GETTEXTLEN, WPARAM(position), 0);
  // The limit is 48 - 8 = 40, so lengths 1 to 39 pass and the terminator fits in the key buffer.
  // The list's error value -1 is refused here as well.
  if (length <= 0 || length >= LRESULT(kPresetKeyChars - 8)) return 0;
  WCHAR key[kPresetKeyChars] = {};
  // The copied length must equal the measured one, which also catches an error return.
  if (SendMessageW(control->window, LB_GETTEXT, WPARAM(position), reinterpret_cast<LPARAM>(key)) != length) return 0;
  return DlgReadPresetListPart(context, key, part, buffer, capacity);
}

// The preset entries are the preset services themselves: a stand-in is only ever a test's.
constexpr DialogServices kDefaults = {
    DlgApplyPresetByIndex,   RefreshPresetControls,    RefreshNupDuplex,           RefreshTrays,
    RefreshOutputTrays,      RefreshPaperSizes,        RefillStampCombo,           IsPresetFileWritable,
    DlgColorProfileOpenHook, DlgFindPresetIndexByName, DlgIsPresetWritableByIndex, DlgMakeNewPresetFilePath,
    DlgAssignPresetFilePath, DlgSavePresetByIndex,     DlgReportDuplicatePresetName, DlgSaveAllUserSizes,
    DlgApplyPreset,          ReadPresetListEntry};

// A copy and not a reference, so kDefaults stays intact for the restore.
DialogServices g_services = kDefaults;

// Both arguments must have the same type, so an entry paired with a default of another signature
// does not compile.
template <typename T>
T Pick(T wanted, T fallback) {
  return wanted != nullptr ? wanted : fallback;
}

}  // namespace

const DialogServices& DlgServices() { return g_services; }

const DialogServices& DlgDefaultServices() { return kDefaults; }

void DlgSetServices(const DialogServices* services) {
  if (services == nullptr) {
    g_services = kDefaults;
    return;
  }
  // Empty entries fall back to kDefaults, not to the table in use, so successive calls do not add
  // up: replacing one entry and then, in a second call, another one restores the first. A new
  // field of DialogServices needs its own line here, or it keeps its former value.
  g_services.applyPresetByIndex = Pick(services->applyPresetByIndex, kDefaults.applyPresetByIndex);
  g_services.refreshPresetControls = Pick(services->refreshPresetControls, kDefaults.refreshPresetControls);
  g_services.refreshNupDuplexControls = Pick(services->refreshNupDuplexControls, kDefaults.refreshNupDuplexControls);
  g_services.refreshTrayControls = Pick(services->refreshTrayControls, kDefaults.refreshTrayControls);
  g_services.refreshOutputTrayControls = Pick(services->refreshOutputTrayControls, kDefaults.refreshOutputTrayControls);
  g_services.refreshPaperSizeControls = Pick(services->refreshPaperSizeControls, kDefaults.refreshPaperSizeControls);
  g_services.refillStampCombo = Pick(services->refillStampCombo, kDefaults.refillStampCombo);
  g_services.isPresetFileWritable = Pick(services->isPresetFileWritable, kDefaults.isPresetFileWritable);
  g_services.colorProfileOpenHook = Pick(services->colorProfileOpenHook, kDefaults.colorProfileOpenHook);
  g_services.findPresetIndexByName = Pick(services->findPresetIndexByName, kDefaults.findPresetIndexByName);
  g_services.isPresetWritableByIndex = Pick(services->isPresetWritableByIndex, kDefaults.isPresetWritableByIndex);
  g_services.makeNewPresetFilePath = Pick(services->makeNewPresetFilePath, kDefaults.makeNewPresetFilePath);
  g_services.assignPresetFilePath = Pick(services->assignPresetFilePath, kDefaults.assignPresetFilePath);
  g_services.savePresetByIndex = Pick(services->savePresetByIndex, kDefaults.savePresetByIndex);
  g_services.reportDuplicatePresetName =
      Pick(services->reportDuplicatePresetName, kDefaults.reportDuplicatePresetName);
  g_services.saveAllCustomSizes = Pick(services->saveAllCustomSizes, kDefaults.saveAllCustomSizes);
  g_services.applyPreset = Pick(services->applyPreset, kDefaults.applyPreset);
  g_services.readPresetListEntry = Pick(services->readPresetListEntry, kDefaults.readPresetListEntry);
}

void DlgReinitControls(DriverContext* context, const DialogControlRef* list) {
  if (list == nullptr) return;
  // Only the page id ends the list. A pair that is not open is skipped and the rest still run.
  for (; list->pageId != 0; ++list) {
    PageRecord* page = nullptr;
    ControlRecord* control = nullptr;
    if (FindOpenControl(context, list->pageId, list->controlId, &page, &control)) UiInitControl(context, page, control);
  }
}

// --- The last path chosen in a file dialog ---------------------------------------------------------

WCHAR* DlgGetFileDialogPath(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  // The pointer leads into the work area, so writing through it changes the stored path; the
  // caller must not free it.
  return work != nullptr ? UiGetWorkArea(work)->fileDialog.lastPath : nullptr;
}

void DlgSetFileDialogNameOffset(DriverContext* context, WORD offset) {
  if (ContextWorkArea* work = CfgGetWorkArea(context)) UiGetWorkArea(work)->fileDialog.nameOffset = offset;
}

WORD DlgGetFileDialogNameOffset(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  // A result of 0 can mean a missing work area as well as a stored offset of 0.
  return work != nullptr ? UiGetWorkArea(work)->fileDialog.nameOffset : 0;
}
