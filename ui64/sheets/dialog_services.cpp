#include "sheets/dialog_services.h"

#include "lists/preset_files.h"
#include "lists/user_sizes.h"
#include "sheets/refresh_lists.h"

namespace {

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
  return LstReadPresetListPart(context, key, part, buffer, capacity);
}

// The built-in defaults. The preset entries are the preset operations themselves: a stand-in is
// only ever a test's. The feature dialogs' entries stay empty until they are installed.
constexpr DialogServices kBuiltIn = {
    LstApplyPresetByIndex,      ShtReinitPresetControls,    ShtReinitNupDuplexControls,  ShtReinitTrayControls,
    ShtReinitOutputTrayControls, ShtReinitPaperSizeControls, nullptr,                    LstIsPresetFileWritable,
    nullptr,                    LstFindPresetIndexByName,  LstIsPresetWritableByIndex, LstMakeNewPresetFilePath,
    LstAssignPresetFilePath,    LstSavePresetByIndex,      nullptr,                    LstSaveAllUserSizes,
    LstApplyPreset,             ReadPresetListEntry,       nullptr};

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

// The table in use again: the test's entries over the defaults.
void Compose() { g_services = Merge(g_requested, g_defaults); }

}  // namespace

const DialogServices& ShtServices() { return g_services; }

const DialogServices& ShtDefaultServices() { return g_defaults; }

void ShtSetServices(const DialogServices* services) {
  g_requested = services != nullptr ? *services : DialogServices{};
  Compose();
}

void ShtInstallDefaultServices(const DialogServices* entries) {
  g_defaults = entries != nullptr ? Merge(*entries, kBuiltIn) : kBuiltIn;
  Compose();
}
