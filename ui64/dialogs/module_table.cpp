// The interface's table of the ten feature modules. Each row's handlers live in that feature's
// own file under dialogs/.
#include "dialogs/module_table.h"

#include "core/module_handlers.h"
#include "dialogs/custom_sizes.h"
#include "dialogs/presets_maintenance.h"
#include "dialogs/quality.h"

namespace {

// Dispatch stops at the first answer, so the order is the settings library's: an earlier row can
// hide a code from the later ones. A null handler is skipped: those rows answer nothing of that
// kind.
constexpr ExtensionModule kInterfaceModules[kExtensionModuleCount] = {
    // 0: presets
    {kPresetPrivateBytes, nullptr, nullptr, DlgPresetDialogHook, DlgPresetEvent},
    // 1: stamps, header/footer and copy-guard fonts
    {0, nullptr, CfgHandleStampCommand, DlgStampDialogHook, DlgStampEvent},
    // 2: quality sets and colour profiles
    {kQualityPrivateBytes, nullptr, DlgQualityCommand, DlgQualityDialogHook, CfgHandleColorProfileEvent},
    // 3: custom paper sizes
    {0, nullptr, DlgCustomSizeCommand, DlgCustomSizeDialogHook, CfgHandleCustomSizeEvent},
    // 4: covers, slip sheets and chapters
    {8, nullptr, DlgChapterCommand, DlgChapterDialogHook, DlgChapterEvent},
    // 5: installed options
    {0, nullptr, nullptr, DlgOptionDialogHook, nullptr},
    // 6: TrueType font substitution
    {0, nullptr, nullptr, DlgFontSubstitutionDialogHook, CfgHandleTrueTypeEvent},
    // 7: status summary
    {0, nullptr, nullptr, DlgStatusDialogHook, nullptr},
    // 8: setting locks
    {0, nullptr, DlgLockCommand, DlgLockDialogHook, DlgLockEvent},
    // 9: job types and input rules
    {0, nullptr, DlgJobTypeCommand, DlgJobTypeDialogHook, DlgJobTypeEvent},
};

constexpr ExtensionModuleTable kInterfaceTable{kInterfaceModules, kExtensionModuleCount};

}  // namespace

const ExtensionModuleTable& UiGetModuleTable() { return kInterfaceTable; }
void UiInstallModuleTable() { CfgSetExtensionModuleTable(&kInterfaceTable); }
void UiRemoveModuleTable() { CfgSetExtensionModuleTable(nullptr); }
