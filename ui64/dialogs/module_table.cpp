// The interface's table of the ten feature modules. Each row's handlers live in that feature's
// own file under dialogs/.
#include "dialogs/module_table.h"

#include "settings/module_handlers.h"
#include "dialogs/color_profiles.h"
#include "dialogs/custom_sizes.h"
#include "dialogs/presets_maintenance.h"
#include "dialogs/quality.h"
#include "dialogs/stamps.h"
#include "sheets/dialog_services.h"

namespace {

// Dispatch stops at the first answer, so the order is the settings library's: an earlier row can
// hide a code from the later ones. A null handler is skipped: those rows answer nothing of that
// kind.
constexpr std::array<ExtensionModule, kExtensionModuleCount> kInterfaceModules = CfgModulesBySlot({
    {kModulePresets, {kPresetPrivateBytes, nullptr, nullptr, DlgPresetDialogHook, DlgPresetEvent}},
    // stamps, header/footer and copy-guard fonts
    {kModuleStamps, {0, nullptr, CfgHandleStampCommand, DlgStampDialogHook, DlgStampEvent}},
    // quality sets and colour profiles
    {kModuleColorProfiles,
     {kQualityPrivateBytes, nullptr, DlgQualityCommand, DlgQualityDialogHook, CfgHandleColorProfileEvent}},
    {kModuleCustomSizes, {0, nullptr, DlgCustomSizeCommand, DlgCustomSizeDialogHook, CfgHandleCustomSizeEvent}},
    // covers, slip sheets and chapters
    {kModuleChapters, {8, nullptr, DlgChapterCommand, DlgChapterDialogHook, DlgChapterEvent}},
    // installed options
    {kModuleSlot6, {0, nullptr, nullptr, DlgOptionDialogHook, nullptr}},
    // TrueType font substitution
    {kModuleTrueType, {0, nullptr, nullptr, DlgFontSubstitutionDialogHook, CfgHandleTrueTypeEvent}},
    // status summary
    {kModuleSlot8, {0, nullptr, nullptr, DlgStatusDialogHook, nullptr}},
    {kModuleLocks, {0, nullptr, DlgLockCommand, DlgLockDialogHook, DlgLockEvent}},
    // job types and input rules
    {kModuleGeneral, {0, nullptr, DlgJobTypeCommand, DlgJobTypeDialogHook, DlgJobTypeEvent}},
});

constexpr ExtensionModuleTable kInterfaceTable{kInterfaceModules.data(), kExtensionModuleCount};

// What the page engine reaches of the feature dialogs (sheets/dialog_services.h): it cannot name
// them, so they are installed here.
DialogServices EngineEntries() {
  DialogServices entries{};
  entries.refillStampCombo = DlgResetStampCombo;
  entries.colorProfileOpenHook = DlgColorProfileOpenHook;
  entries.checkColorProfileFile = DlgValidateColorProfileFile;
  entries.reportDuplicatePresetName = DlgPostDuplicatePresetName;
  return entries;
}

}  // namespace

const ExtensionModuleTable& DlgGetModuleTable() { return kInterfaceTable; }

void DlgInstallModuleTable() {
  CfgSetExtensionModuleTable(&kInterfaceTable);
  const DialogServices entries = EngineEntries();
  ShtInstallDefaultServices(&entries);
}

void DlgRemoveModuleTable() {
  CfgSetExtensionModuleTable(nullptr);
  ShtInstallDefaultServices(nullptr);
}
