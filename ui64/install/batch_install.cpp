// Batch installation from "WENX.ini" and the model's default settings file.
#include "install/batch_install.h"

#include "core/interface_calls.h"
#include "install/work_paths.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/presets.h"

namespace {

constexpr WCHAR kDrvInstSetKey[] = u"DrvInstSet";

BOOL ReadPrinterDword(HANDLE printer, const WCHAR* name, DWORD* value) {
  DWORD type = 0, needed = 0, read = 0;
  if (GetPrinterDataW(printer, const_cast<LPWSTR>(name), &type, reinterpret_cast<BYTE*>(&read), sizeof(read),
                      &needed) != ERROR_SUCCESS ||
      needed != sizeof(read))
    return FALSE;
  if (value != nullptr) *value = read;
  return TRUE;
}

}  // namespace

DWORD InstGetBatchIniPath(DriverContext* /*context*/, WCHAR* buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return 0;
  buffer[0] = 0;
  StoBuildSystemDirPath(buffer, size, InstGetBatchIniName());
  return buffer[0] != 0 ? 1 : 0;
}

DWORD InstGetBatchIniPathInto(WCHAR* buffer) { return InstGetBatchIniPath(nullptr, buffer, MAX_PATH); }

BOOL InstIsDrvInstSet(const WCHAR* iniPath, const WCHAR* section) {
  if (iniPath == nullptr || section == nullptr || iniPath[0] == 0) return FALSE;
  return StoReadIniInt(section, kDrvInstSetKey, 0, iniPath) != 0 ? TRUE : FALSE;
}

DWORD InstWriteDrvInstSet(const WCHAR* iniPath, const WCHAR* section, DWORD value) {
  if (iniPath == nullptr || section == nullptr || iniPath[0] == 0) return 0;
  return StoWriteIniNumber(iniPath, section, value, kDrvInstSetKey);
}

BOOL InstIsBatchInstallDoneSet(HANDLE printer, DWORD /*reserved*/) {
  DWORD value = 0;
  return ReadPrinterDword(printer, InstGetBatchDoneKeyName(), &value) && value != 0 ? TRUE : FALSE;
}

DWORD InstWriteBatchInstallDone(const WCHAR* iniPath, const WCHAR* section, DWORD value) {
  if (iniPath == nullptr || section == nullptr || iniPath[0] == 0) return 0;
  return StoWriteIniNumber(iniPath, section, value, InstGetBatchDoneKeyName());
}

// Not built yet: each answers that nothing was given or done.
BOOL InstIsBatchSectionEmpty(const WCHAR*, const WCHAR*) { return FALSE; }
BOOL InstHasBatchInstallValues(const WCHAR*) { return FALSE; }
BOOL InstDriverIniHasBatchValues(const WCHAR*, HANDLE) { return FALSE; }
BOOL InstHasBatchSectionValues(DriverContext*) { return FALSE; }
BOOL InstPrinterHasBatchSection(HANDLE) { return FALSE; }
BOOL InstIsExistingSettingsFile(const WCHAR*) { return FALSE; }
BOOL InstIsBatchSettingsFile(const WCHAR*) { return FALSE; }
DWORD InstWriteBatchInstallDoneBoth(const WCHAR*, const WCHAR*, DWORD, BOOL, DriverContext*) { return 0; }
BOOL InstReadBatchInstallPreset(DriverContext*, WCHAR*, DWORD) { return FALSE; }
BOOL InstReadBatchDefaultQstFromInfo(WCHAR*, DriverContext*, const PRINTER_INFO_2W*) { return FALSE; }
DWORD InstPrepareBatchInstall(DriverContext*) { return 0; }
DWORD InstApplyBatchInstall(DWORD, DriverContext*, DWORD) { return 0; }
DWORD InstApplyDriverDefaultPreset(DWORD, DWORD, DriverContext*) { return 0; }
DWORD InstTakeBatchUserCode(const WCHAR*, const WCHAR*, DWORD* taken, DriverContext*) {
  if (taken != nullptr) *taken = 0;
  return 0;
}
BOOL InstTakeBatchIdentity(const WCHAR*, const WCHAR*, DriverContext*) { return FALSE; }
BOOL InstApplyBatchPresets(const WCHAR*, const WCHAR*, DWORD, DriverContext*) { return FALSE; }
DWORD InstApplySettingsFile(const WCHAR*, const WCHAR*, DriverContext*) { return 0; }
DWORD InstApplySizesFromFile(const WCHAR*, const WCHAR*, DriverContext*) { return 0; }
DWORD InstLoadSizeFromFile(const WCHAR*, const WCHAR*, DWORD, DriverContext*) { return 0; }
DWORD InstLoadSizeSection(const WCHAR*, const WCHAR*, const WCHAR*, DriverContext*) { return 0; }
DWORD InstApplyStampsFromFile(const WCHAR*, const WCHAR*, DriverContext*) { return 0; }
