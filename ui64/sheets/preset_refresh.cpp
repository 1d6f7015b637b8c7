// The once-per-printer refresh of the user's preset list against the model's defaults.
#include "sheets/preset_refresh.h"

#include "base/accessors.h"
#include "base/message_boxes.h"
#include "core/driver_context.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/ini_keys.h"
#include "sheets/subdialogs.h"
#include "sheets/ui_rules.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/preset_refresh.h"
#include "store/printer_data.h"

namespace {

constexpr DWORD kPackageInstallOption = 1;  // build switch of the package-install feature
constexpr WORD kRefreshNotice = 7004;
constexpr WORD kRefreshQuestion = 10017;
constexpr DWORD kInstalledOptionsDialog = 1011;

// Hands the store's refresh a yes or no before it drops presets; closing the box in a way that
// does not give IDOK counts as no.
BOOL AskBeforeDropping(DriverContext* context, void*) {
  return BaseAskOkCancelWarning(context, nullptr, kRefreshQuestion) == IDOK ? TRUE : FALSE;
}

}  // namespace

DWORD ShtRefreshPresetList(DriverContext* context, BOOL ask) {
  return StoRefreshDefaultPresetsAsking(context, ask ? AskBeforeDropping : nullptr, nullptr);
}

DWORD ShtRunPresetRefresh(DriverContext* context, DWORD kind) {
  if (context == nullptr || kind > kPresetRefreshDeviceSheet) return 0;
  if (!ShtIsBuildOptionEnabled(kPackageInstallOption)) return 1;
  const WCHAR* ini = StoGetSettingsIniPath(context);
  const WCHAR* section = StoGetSettingsSectionCached(context);
  if (ini == nullptr || ini[0] == 0 || section == nullptr || section[0] == 0) return 0;
  const DWORD packDone = StoReadIniInt(section, kIniKeyPackInstallDone, 0, ini);
  if (kind == kPresetRefreshDeviceSheet && packDone == 1) return 1;
  // The downgrade to silent skips the notice, the dialog and the terminal-server check below, so
  // the refresh then runs unasked. The kind has to be settled here, before that block tests it.
  if (kind == kPresetRefreshDocumentSheet && (BaseGetBidiFlag(context) == 1 || packDone == 1))
    kind = kPresetRefreshSilent;
  // A nonzero mark ends the work for this printer; 1 is returned because nothing is left to do.
  if (StoReadIniInt(section, kIniKeyPresetRefresh, 0, ini) != 0) return 1;

  if (kind != kPresetRefreshSilent) {
    // This return leaves the mark unwritten, so a later call comes through here again.
    if (CfgIsTerminalServer(context->printer)) return 1;
    BaseShowMessageWithStyle(context, nullptr, kRefreshNotice, MB_ICONINFORMATION, MB_OK);
    if (kind == kPresetRefreshDocumentSheet) {
      // Leaving the dialog without IDOK also keeps the mark unwritten, and the notice appears
      // again next time. The device data is saved before the refresh starts.
      if (ShtOpenSubDialog(context, kSubDialogKindModal, kInstalledOptionsDialog, nullptr) != IDOK) return 1;
      StoSavePrinterDataClass(context->printer, context, kClassDevice, 0);
    }
  }
  // FALSE means question 10017 is not asked on this path. The mark follows the refresh, first in
  // the INI, which the test above reads, then in the printer data.
  ShtRefreshPresetList(context, FALSE);
  StoWriteIniString(section, kIniKeyPresetRefresh, u"1", ini);
  const DWORD done = 1;
  StoSetPrinterDataBinary(context->printer, &done, sizeof(done), kIniKeyPresetRefresh);
  return 1;
}
