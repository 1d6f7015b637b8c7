// Document events. Only STARTDOC does work of its own: the texts for the graphics library and the
// login-item request of the job-code store.
#include "document_events.h"

#include "base/entry_guards.h"
#include "core/build_switches.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/print_methods.h"
#include "entry_frame.h"
#include "printer/job_code.h"
#include "printer/printer_data.h"
#include "printer/work_paths.h"
#include "store/ini_access.h"
#include "text_table.h"

namespace {

// Process-wide feature word of this build; bit 1 lets a job start request the login item.

// The machine settings INI and the printer's section in it; false when either cannot be had.
bool MachineIniSection(HANDLE printer, WCHAR (&ini)[MAX_PATH], WCHAR (&section)[kQueueNameChars]) {
  if (!PrnGetSettingsIniPathInFolder(ini, MAX_PATH, 0, printer)) return false;
  BasePrinterRecords records;
  records.ReadInfo2(printer);
  const PRINTER_INFO_2W* info2 = records.info2();
  if (info2 == nullptr || info2->pPrinterName == nullptr) return false;
  section[0] = 0;
  // A connection keeps its settings under the queue name rebuilt from its record.
  if (CfgIsVistaOrLater() && CfgIsServerPrinterInfo(info2))
    PrnCopyQueueNameFromInfo(printer, section, kQueueNameChars, info2);
  if (section[0] == 0) {
    DWORD n = 0;
    for (; info2->pPrinterName[n] != 0 && n + 1 < kQueueNameChars; ++n) section[n] = info2->pPrinterName[n];
    if (info2->pPrinterName[n] != 0) return false;  // a name that does not fit is no section of ours
    section[n] = 0;
  }
  return section[0] != 0;
}

void StartDocument(HANDLE printer, HDC dc) {
  UiEntryFrame frame(printer, 1);
  // The document goes on whatever the first-use check answers.
  UiSendTextTableEscape(printer, dc);
  if ((kCfgFeatureFlagWord & kCfgFlagLoginNameItem) == 0 || !CfgIsFeatureKindAvailable(nullptr, kFeatureAuthentication, 0) ||
      UiIsMergeOrOverlayPrintMethod(printer) == 1 || UiGetApiUseFlag(printer) != 0)
    return;
  DWORD mode = 0;
  if (PrnReadAuthenticationMode(printer, &mode) && mode != 0) PrnRequestLoginItemAtStart(printer);
}

}  // namespace

int UiDocumentEvent(HANDLE printer, HDC dc, int escape, ULONG /*inSize*/, PVOID /*in*/, ULONG /*outSize*/,
                    PVOID /*out*/) {
  switch (escape & 0xFFFF) {
    case DOCUMENTEVENT_CREATEDCPRE:
    case DOCUMENTEVENT_CREATEDCPOST:
    case DOCUMENTEVENT_STARTDOCPOST:
      return DOCUMENTEVENT_SUCCESS;
    case DOCUMENTEVENT_STARTDOC:
      StartDocument(printer, dc);
      return DOCUMENTEVENT_SUCCESS;
    case DOCUMENTEVENT_STARTPAGE: {
      UiEntryFrame frame(printer, 1);
      return DOCUMENTEVENT_SUCCESS;
    }
    default:
      return DOCUMENTEVENT_UNSUPPORTED;
  }
}

DWORD UiIsMergeOrOverlayPrintMethod(HANDLE printer) {
  WCHAR ini[MAX_PATH];
  WCHAR section[kQueueNameChars];
  if (!MachineIniSection(printer, ini, section)) return 0;
  const SettingItem* item = CfgFindDatabaseItem(kSetPrnMethod);
  if (item == nullptr || item->key == nullptr) return 0;
  WCHAR method[16] = {};
  StoReadIniString(section, item->key, u"", method, 16, ini);
  return method[0] == WCHAR(u'0' + kPrintMethodMerge) || method[0] == WCHAR(u'0' + kPrintMethodOverlay) ? 1 : 0;
}

DWORD UiGetApiUseFlag(HANDLE printer) {
  WCHAR ini[MAX_PATH];
  WCHAR section[kQueueNameChars];
  if (!MachineIniSection(printer, ini, section)) return 0;
  const SettingItem* item = CfgFindDatabaseItem(kSetAPIUseFlag);
  return item != nullptr && item->key != nullptr ? StoReadIniInt(section, item->key, 0, ini) : 0;
}
