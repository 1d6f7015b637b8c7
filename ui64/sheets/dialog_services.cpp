#include "sheets/dialog_services.h"

#include "base/ui_work_area.h"
#include "core/driver_context.h"
#include "lists/preset_files.h"
#include "lists/user_sizes.h"
#include "sheets/control_access.h"
#include "sheets/kind_dispatch.h"
#include "store/user_lists.h"

namespace {

// Option value of the first entry of the preset icon lists (the driver default preset).
constexpr ULONG_PTR kFirstPresetValue = 119;

constexpr DialogControlRef kPresetControls[] = {
    {1007, 2139}, {1001, 2001}, {1002, 2036}, {1002, 2388}, {1003, 2078}, {1003, 2389},
    {1004, 2095}, {1004, 2390}, {4016, 2921}, {4016, 2924}, {4030, 3112}, {4030, 3113},
    {1005, 2109}, {1005, 2391}, {1042, 2713}, {1042, 2733}, {0, 0}};
// The first two pairs are the icon lists whose value must name an existing preset.
constexpr size_t kPresetIconLists = 2;

constexpr DialogControlRef kTrayControls[] = {{1001, 2007}, {1002, 2007}, {0, 0}};
constexpr DialogControlRef kPaperSizeControls[] = {{1001, 2017}, {1001, 2023}, {1002, 2017}, {1002, 2053}, {0, 0}};
constexpr DialogControlRef kOutputTrayControls[] = {{1001, 2011}, {1002, 2066}, {0, 0}};
constexpr DialogControlRef kNupDuplexControls[] = {{1003, 2085}, {1003, 2087}, {0, 0}};

void RefreshPresetControls(DriverContext* context) {
  const DWORD presets = StoGetPresetCount(context);
  for (size_t i = 0; kPresetControls[i].pageId != 0; ++i) {
    PageRecord* page = nullptr;
    ControlRecord* control = nullptr;
    if (!DlgFindOpenControl(context, kPresetControls[i].pageId, kPresetControls[i].controlId, &page, &control)) continue;
    if (i < kPresetIconLists) {
      // Only a value past the list falls back to entry 0: 118 (the settings match no preset) is
      // kept, and the pick with it.
      const LONG_PTR index = LONG_PTR(UiGetControlSettingValue(context, control)) - LONG_PTR(kFirstPresetValue);
      if (index >= LONG_PTR(presets)) UiSetControlSettingValue(context, control, kFirstPresetValue);
    }
    UiInitControl(context, page, control);
  }
}

void RefreshNupDuplex(DriverContext* context) { DlgReinitControls(context, kNupDuplexControls); }
void RefreshTrays(DriverContext* context) { DlgReinitControls(context, kTrayControls); }
void RefreshOutputTrays(DriverContext* context) { DlgReinitControls(context, kOutputTrayControls); }
void RefreshPaperSizes(DriverContext* context) { DlgReinitControls(context, kPaperSizeControls); }

constexpr DWORD kPresetKeyChars = 48;

// The item text of the list's entry is its list key; the preset module reads the key's part.
DWORD ReadPresetListEntry(DriverContext* context, const ControlRecord* control, LONG position, DWORD part,
                          WCHAR* buffer, DWORD capacity) {
  if (buffer == nullptr || capacity == 0) return 0;
  buffer[0] = 0;
  if (control == nullptr || control->window == nullptr || position < 0) return 0;
  // A longer text is no key of ours and is not read.
  const LRESULT length = SendMessageW(control->window, LB_GETTEXTLEN, WPARAM(position), 0);
  if (length <= 0 || length >= LRESULT(kPresetKeyChars - 8)) return 0;
  WCHAR key[kPresetKeyChars] = {};
  if (SendMessageW(control->window, LB_GETTEXT, WPARAM(position), reinterpret_cast<LPARAM>(key)) != length) return 0;
  return DlgReadPresetListPart(context, key, part, buffer, capacity);
}

// The built-in defaults. The preset entries are the preset operations themselves: a stand-in is
// only ever a test's. The feature dialogs' entries stay empty until they are installed.
constexpr DialogServices kBuiltIn = {
    DlgApplyPresetByIndex,   RefreshPresetControls,    RefreshNupDuplex,           RefreshTrays,
    RefreshOutputTrays,      RefreshPaperSizes,        nullptr,                    DlgIsPresetFileWritable,
    nullptr,                 DlgFindPresetIndexByName, DlgIsPresetWritableByIndex, DlgMakeNewPresetFilePath,
    DlgAssignPresetFilePath, DlgSavePresetByIndex,     nullptr,                    DlgSaveAllUserSizes,
    DlgApplyPreset,          ReadPresetListEntry,      nullptr};

// The defaults (built in, with what the feature dialogs installed), what a test asked for, and
// the table in use: the test's entries over the defaults.
DialogServices g_defaults = kBuiltIn;
DialogServices g_requested = {};
DialogServices g_services = kBuiltIn;

template <typename T>
T Pick(T wanted, T fallback) {
  return wanted != nullptr ? wanted : fallback;
}

// The entries of `over`, and those of `under` where `over` has none.
DialogServices Merge(const DialogServices& over, const DialogServices& under) {
  DialogServices s;
  s.applyPresetByIndex = Pick(over.applyPresetByIndex, under.applyPresetByIndex);
  s.refreshPresetControls = Pick(over.refreshPresetControls, under.refreshPresetControls);
  s.refreshNupDuplexControls = Pick(over.refreshNupDuplexControls, under.refreshNupDuplexControls);
  s.refreshTrayControls = Pick(over.refreshTrayControls, under.refreshTrayControls);
  s.refreshOutputTrayControls = Pick(over.refreshOutputTrayControls, under.refreshOutputTrayControls);
  s.refreshPaperSizeControls = Pick(over.refreshPaperSizeControls, under.refreshPaperSizeControls);
  s.refillStampCombo = Pick(over.refillStampCombo, under.refillStampCombo);
  s.isPresetFileWritable = Pick(over.isPresetFileWritable, under.isPresetFileWritable);
  s.colorProfileOpenHook = Pick(over.colorProfileOpenHook, under.colorProfileOpenHook);
  s.findPresetIndexByName = Pick(over.findPresetIndexByName, under.findPresetIndexByName);
  s.isPresetWritableByIndex = Pick(over.isPresetWritableByIndex, under.isPresetWritableByIndex);
  s.makeNewPresetFilePath = Pick(over.makeNewPresetFilePath, under.makeNewPresetFilePath);
  s.assignPresetFilePath = Pick(over.assignPresetFilePath, under.assignPresetFilePath);
  s.savePresetByIndex = Pick(over.savePresetByIndex, under.savePresetByIndex);
  s.reportDuplicatePresetName = Pick(over.reportDuplicatePresetName, under.reportDuplicatePresetName);
  s.saveAllCustomSizes = Pick(over.saveAllCustomSizes, under.saveAllCustomSizes);
  s.applyPreset = Pick(over.applyPreset, under.applyPreset);
  s.readPresetListEntry = Pick(over.readPresetListEntry, under.readPresetListEntry);
  s.checkColorProfileFile = Pick(over.checkColorProfileFile, under.checkColorProfileFile);
  return s;
}

// The table in use again, and the preset operations told which entries stand in for them: they
// are called by name from every room, and each hands its call to an entry that is not itself.
void Compose() {
  g_services = Merge(g_requested, g_defaults);
  const DialogServices& s = g_services;
  const auto other = [](auto entry, auto self) { return entry != self ? entry : nullptr; };
  PresetStandIns standIns{};
  standIns.applyPresetByIndex = other(s.applyPresetByIndex, &DlgApplyPresetByIndex);
  standIns.applyPreset = other(s.applyPreset, &DlgApplyPreset);
  standIns.findPresetIndexByName = other(s.findPresetIndexByName, &DlgFindPresetIndexByName);
  standIns.isPresetWritableByIndex = other(s.isPresetWritableByIndex, &DlgIsPresetWritableByIndex);
  standIns.makeNewPresetFilePath = other(s.makeNewPresetFilePath, &DlgMakeNewPresetFilePath);
  standIns.assignPresetFilePath = other(s.assignPresetFilePath, &DlgAssignPresetFilePath);
  standIns.savePresetByIndex = other(s.savePresetByIndex, &DlgSavePresetByIndex);
  standIns.isPresetFileWritable = other(s.isPresetFileWritable, &DlgIsPresetFileWritable);
  DlgSetPresetStandIns(&standIns);
}

}  // namespace

const DialogServices& DlgServices() { return g_services; }

const DialogServices& DlgDefaultServices() { return g_defaults; }

void DlgSetServices(const DialogServices* services) {
  g_requested = services != nullptr ? *services : DialogServices{};
  Compose();
}

void DlgInstallDefaultServices(const DialogServices* entries) {
  g_defaults = entries != nullptr ? Merge(*entries, kBuiltIn) : kBuiltIn;
  Compose();
}

bool DlgFindOpenControl(DriverContext* context, WORD pageId, WORD controlId, PageRecord** page,
                        ControlRecord** control) {
  if (context == nullptr || context->pages == nullptr) return false;
  for (DWORD p = 0; p < context->pages->count; ++p) {
    PageRecord& candidate = context->pages->rows[p];
    if (candidate.pageId != pageId || candidate.runtime[kPageRuntimeWindow] == 0) continue;
    for (DWORD c = 0; c < candidate.controlCount; ++c) {
      if (candidate.controls[c].controlId == controlId) {
        *page = &candidate;
        *control = &candidate.controls[c];
        return true;
      }
    }
  }
  return false;
}

void DlgReinitControls(DriverContext* context, const DialogControlRef* list) {
  if (list == nullptr) return;
  for (; list->pageId != 0; ++list) {
    PageRecord* page = nullptr;
    ControlRecord* control = nullptr;
    if (DlgFindOpenControl(context, list->pageId, list->controlId, &page, &control)) UiInitControl(context, page, control);
  }
}

// --- The last path chosen in a file dialog ---------------------------------------------------------

WCHAR* DlgGetFileDialogPath(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr ? UiGetWorkArea(work)->fileDialog.lastPath : nullptr;
}

void DlgSetFileDialogNameOffset(DriverContext* context, WORD offset) {
  if (ContextWorkArea* work = CfgGetWorkArea(context)) UiGetWorkArea(work)->fileDialog.nameOffset = offset;
}

WORD DlgGetFileDialogNameOffset(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr ? UiGetWorkArea(work)->fileDialog.nameOffset : 0;
}
