// The status set core: the checks and refusals before a setter, the rollback copies, the item's
// setter and verifier, and the setter checks the items share.
#include "status_set.h"

#include "api_services.h"
#include "caps_answers.h"
#include "core/devmode_validate.h"
#include "core/lock_bits.h"
#include "core/settings_store.h"
#include "model/model_eval.h"
#include "store/paths.h"
#include "store/printer_data.h"
#include "status_set-private.h"

namespace {

using namespace status_set;

const ApiItemRecord* CheckedItem(DriverContext* context, DWORD id, const void* record) {
  const ApiItemRecord* item = ApiFindStatusItem(id);
  DWORD code = 0;
  if (item == nullptr)
    code = 100;
  else if (item->enabled != 1)
    code = 2;
  else if (record == nullptr)
    code = 5;
  else if (item->set == nullptr)
    code = 100;
  if (code != 0) {
    ApiSetContextLastError(context, code);
    return nullptr;
  }
  return item;
}

bool IsOneOf(DWORD id, std::initializer_list<DWORD> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The refusals before the setter runs: 0 to go on, else the last error.
DWORD RefusalOf(DriverContext* context, const ApiItemRecord* item, const void* record) {
  const DWORD id = item->id;
  const DWORD main = item->mainSetting & 0xFFFF;
  if (IsOneOf(id, {5, 35, 39, 42, 43, 46, 48, 51, 79}) && !ApiIsSettingShown(context, main)) return 2;
  if (IsOneOf(id, {29, 30, 31, 32, 33, 76, 77, 78}) && ApiIsTerminalServerSession(context)) return 1002;
  if (IsOneOf(id, {34, 35, 38, 39, 40, 41, 42, 43, 46, 49, 257, 265, 266, 267, 268, 269}) &&
      ApiIsCapabilityValid(270) && !ApiIsInterfaceQualitySelected(context))
    return 1000;
  if ((id == 70 || id == 71) && ApiGetActiveVersion() < 15) return 2;
  if (main == 0) return 0;
  const DescriptionItemNode* node = ApiFindDisplayedItemNode(main, context);
  if (node == nullptr) return 0;
  const bool disabled = MdlIsValueDisabled(node, 0, context) == 1;
  const bool restricted = MdlIsValueRestricted(node, 0, context) == 1;
  if (!disabled && !restricted) return 0;
  if (id == 19 && restricted && !disabled && ApiRecordDword(record, 28) != 0 &&
      !WholeDisabledOrRestricted(context, ApiFindDisplayedItemNode(kSetSortType, context)))
    return 0;
  if (id == 28 && restricted && !disabled) return 0;
  if (id >= 265 && id <= 269) return 0;
  if (id == 15 && CfgIsDuplexLocked(context)) return 0;
  if (id == 14 && CfgIsNupLocked(context)) return 0;
  return 7;
}

// Opens the context's printer with full access (setters write printer data), else with the
// default access.
bool OpenPrinterForSet(DriverContext* context, HANDLE* printer) {
  if (ApiOpenContextPrinter(context, printer, PRINTER_ALL_ACCESS)) return true;
  return ApiOpenContextPrinter(context, printer) != FALSE;
}

}  // namespace

LONG ApiCheckRecordVersion(DWORD, const void* record, DWORD itemVersion, LONG mode) {
  if (record == nullptr) return 2;
  if (itemVersion < ApiRecordDword(record, 0)) return mode == 2 ? 2 : 1;
  return 0;
}

LONG ApiSetStatusItem(DriverContext* context, DWORD id, void* record, BYTE* bitmap, LONG mode) {
  // A caller reads the bitmap after any failure: it names nothing then, whichever step failed.
  const auto fail = [&] {
    if (bitmap != nullptr) std::memset(bitmap, 0, ApiChangedBitmapBytes());
    return -1;
  };
  const ApiItemRecord* item = CheckedItem(context, id, record);
  if (item == nullptr) return fail();
  // A set does not change which driver the printer has: its steps share one look-up of the
  // driver directory.
  const StoDriverDirectoryHold driverDirectory(context);
  HANDLE printer = nullptr;
  if (!OpenPrinterForSet(context, &printer)) {
    ApiSetContextLastError(context, 100);
    return fail();
  }
  const LONG version = ApiCheckRecordVersion(id, record, item->recordVersion, mode);
  if (version == 2) {
    ApiClosePrinter(printer);
    return LONG(item->recordVersion);
  }

  LONG result = 0;
  BYTE* devmodeCopy = ApiSnapshotDevmode(context);
  BYTE* workCopy = ApiSnapshotWorkBlock(context);
  ContextWorkArea* work = CfgGetWorkArea(context);
  // The list array holds wdmChapterMax + 1 records; the work area's capacity is that array.
  ChapterCopy chapters(context, work != nullptr ? work->chapterCapacity : 0);
  if (devmodeCopy == nullptr || workCopy == nullptr || !chapters.ok) result = -1;

  bool marginItem = false;
  // The work settings and chapter list as the reload read them from the settings INI: what a
  // refused set writes back, so that the file stays as the call found it. The context may hold
  // other values than its file (a save cuts the count of a chapter list at an entry without a
  // page after writing the count), and writing those back would change a file the call refused
  // to change.
  BYTE* fileWork = nullptr;
  ChapterCopy fileChapters;
  if (result == 0) {
    marginItem = ApiIsMarginStatusItem(context, id) != FALSE;
    StoLoadPrinterDataSettings(printer, 1, context);
    fileWork = ApiSnapshotWorkBlock(context);
    if (fileWork != nullptr) {
      work = CfgGetWorkArea(context);
      fileChapters.Take(context, work != nullptr ? work->chapterCapacity : 0);
      if (!fileChapters.ok) {
        ApiRestoreWorkBlockSnapshot(context, fileWork, FALSE);
        fileWork = nullptr;
      }
    }
    ApiTakeStatusSnapshot(context);
    if (const DWORD refusal = RefusalOf(context, item, record)) {
      ApiSetContextLastError(context, refusal);
      result = -1;
    }
  }
  if (result == 0) {
    const LONG before = ApiGetHandleLastError(context);
    ApiSetContextLastError(context, 7);
    // A text the settings refuse (one holding a line break) refuses the whole record.
    const DWORD refusedTexts = CfgCountRefusedTexts();
    if (item->set(context, id, record, bitmap, mode) != 1 || CfgCountRefusedTexts() != refusedTexts) {
      result = -1;
    } else {
      ApiSetContextLastError(context, DWORD(before));
      ApiApplyStatusRules(context, item, record, bitmap);
      if (bitmap != nullptr && ApiAskCapability(34) == 0) {
        bitmap[(18 - 1) / 8] &= BYTE(~(0x80 >> ((18 - 1) % 8)));
      }
    }
  }
  if (result == 0 && item->verify != nullptr && item->verify(context, id, record, bitmap, mode) != 1) {
    ApiSetContextLastError(context, 7);
    result = -1;
  }
  if (result == 0) {
    if (marginItem) ApiClearMarginsIfOff(context);
    result = version == 1 ? LONG(item->recordVersion) : 0;
    if (id != 50 && id != 56) CfgSetOptionValue(context, kSetPresetNo, 255);
  }

  // A call refused the settings mutex loaded or saved nothing it relied on: it fails with the
  // error of a call that cannot take the mutex, whatever its steps answered.
  if (CfgSettingsMutexCall::Marked()) {
    ApiSetContextLastError(context, 100);
    result = -1;
  }
  if (result == -1) {
    // Only putting back what this call wrote may wait for the mutex again.
    const CfgSettingsMutexRollback rollback;
    if (devmodeCopy != nullptr) {
      ApiRestoreDevmodeSnapshot(context, devmodeCopy, TRUE);
      devmodeCopy = nullptr;
    }
    if (bitmap != nullptr) std::memset(bitmap, 0, ApiChangedBitmapBytes());
    // Without the reload's copy (the call stopped before it, or no memory), the copies from
    // before the call are written back.
    const bool fromFile = fileWork != nullptr;
    BYTE*& writeBack = fromFile ? fileWork : workCopy;
    const ChapterCopy& listBack = fromFile ? fileChapters : chapters;
    bool written = false;
    if (writeBack != nullptr) {
      ApiRestoreWorkBlockSnapshot(context, writeBack, TRUE);
      writeBack = nullptr;
      written = StoSaveDeviceSettingsAsIniKeys(context) == 1;
    }
    // A chapter list the call left as it was is already in the file the write above made: writing
    // the same settings and list again would give the same file.
    if (listBack.records != nullptr && (!written || !listBack.Matches(context))) {
      listBack.RestoreInto(context);
      StoSaveDeviceSettingsAsIniKeys(context);
    }
    // The context itself goes back to what it held before the call.
    if (fromFile) {
      ApiRestoreWorkBlockSnapshot(context, workCopy, TRUE);
      workCopy = nullptr;
      chapters.RestoreInto(context);
    }
  }
  ApiRestoreWorkBlockSnapshot(context, fileWork, FALSE);
  ApiRestoreDevmodeSnapshot(context, devmodeCopy, FALSE);
  ApiRestoreWorkBlockSnapshot(context, workCopy, FALSE);
  ApiClosePrinter(printer);
  return result;
}

// ---- Shared setter checks ----

bool ApiIsValueAllowed(DriverContext* context, DWORD settingId, ULONG_PTR value) {
  return CfgCheckSettingValue(settingId, value, context) == kValidateOk;
}

bool ApiIsValueStrictlyAllowed(DriverContext* context, DWORD settingId, ULONG_PTR value) {
  ContextSettingItem* item = CfgFindSettingItem(context, settingId);
  return item != nullptr && CfgGetValueState(item, settingId, value, context) == kValueAllowed;
}

bool ApiIsCapabilityValid(DWORD capsId) {
  const LONG answer = ApiAskCapability(capsId);
  return answer != -1 && answer != 0;
}

bool ApiPassesRecordVersionGate(DWORD item, const void* record) {
  DWORD count = 0;
  const ApiRecordVersionRow* rows = ApiFindRecordVersions(item, &count);
  if (rows == nullptr) return true;
  const DWORD version = ApiRecordDword(record, 0);
  for (DWORD i = 0; i < count; ++i) {
    const DWORD rowVersion = rows[i].version;
    if (rowVersion == version || (version == 0 && rowVersion == 1)) {
      if (rows[i].size == 0) return false;
      return LONG(rows[i].lowestVersion) <= ApiGetActiveVersion();
    }
  }
  return true;
}

DWORD ApiEffectiveRecordVersion(DWORD item, const void* record) {
  DWORD version = ApiRecordDword(record, 0);
  if (version == 0) version = 1;
  DWORD count = 0;
  const ApiRecordVersionRow* rows = ApiFindRecordVersions(item, &count);
  if (rows != nullptr && count > 0 && version > rows[count - 1].version) version = rows[count - 1].version;
  return version;
}

LONG ApiAcceptStatus(DriverContext*, DWORD, void*, const BYTE*, LONG) { return 1; }
