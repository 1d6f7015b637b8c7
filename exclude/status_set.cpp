// The status set core: checks, rollback copies, refusals, the item's setter and verifier, the
// rule pass and the changed-items bitmap.
#include "status_set.h"

#include <winspool.h>

#include <algorithm>

#include "api/status_block.h"
#include "api_fixed_tables.h"
#include "api_handles.h"
#include "api_lookups.h"
#include "api_services.h"
#include "caps_answers.h"
#include "core/derived_paper.h"
#include "core/devmode_layout.h"
#include "core/devmode_validate.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/module_chapters.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "model/model_blob.h"
#include "model/model_eval.h"
#include "store/paths.h"
#include "store/printer_data.h"
#include "store/setting_codec.h"

namespace {

using namespace status_set;

enum : DWORD {
  kIdPaperSize = 8,
  kIdPaperLength = 9,
  kIdPaperWidth = 10,
  kIdUiModeChange = 36,
  kIdPresetNo = 37,
  kIdResolutionW = 38,
  kIdMediaType = 54,
  kIdMarginFunction = 67,
  kIdChapterFunction = 69,
  kIdFreeShortOver = 85,
  kIdScaleType = 87,
  kIdScaleH = 89,
  kIdScaleV = 90,
  kIdNupKind = 91,
  kIdNupType = 92,
  kIdDuplexType = 94,
  kIdSortType = 119,
  kIdPunchType = 120,
  kIdStapleType = 121,
  kIdMarkPaperType = 122,
  kIdCoverType = 124,
  kIdResolutionBoth = 152,
  kIdUseUserMacro = 176,
  kIdPrnMethod = 209,
  kIdReverseCoverOutside = 387,
  kIdSeparationSheet = 388,
  kIdSeparationCycle = 411,
  kIdFoldType = 511,
  kIdRotationMode = 602,
  kIdNupLayout = 679,
  kIdBookLayout = 680,
  kIdUiStart = 989,
  kIdCtrlWorkPrompt = 1010,
};

constexpr DWORD kDmPaperSizeBit = 0x2;
constexpr DWORD kDmPaperLengthBit = 0x4;
constexpr DWORD kDmPaperWidthBit = 0x8;


void SetBit(BYTE* bitmap, DWORD id) {
  if (bitmap != nullptr && id >= 1 && id <= 8 * ApiChangedBitmapBytes())
    bitmap[(id - 1) / 8] |= BYTE(0x80 >> ((id - 1) % 8));
}

// Status ids of the active version in the order the matrix and the bitmap walk them.
template <typename Visit>
void ForEachEnabledItem(Visit visit) {
  const LONG first = ApiGetStatusIdLimit(0);
  const LONG second = ApiGetStatusIdLimit(1);
  for (LONG id = 1; id <= first; ++id) {
    const ApiItemRecord* item = ApiStatusRow(DWORD(id));
    if (item != nullptr && item->enabled == 1) visit(item);
  }
  for (LONG id = kApiSecondRangeStart; id <= second; ++id) {
    const ApiItemRecord* item = ApiStatusRow(DWORD(id));
    if (item != nullptr && item->enabled == 1) visit(item);
  }
}

// The matrix slot of an item's feature, or null when the status buffer does not reach it (the
// buffer is sized for the handle's maximum version).
BYTE* MatrixSlot(DriverContext* context, DWORD id, DWORD slot) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  ApiHandleEntry* entry = ApiCurrentHandle();
  if (work == nullptr || work->statusBlock == nullptr || work->statusBlock->statusBuffer == nullptr ||
      entry == nullptr || slot >= kApiFeatureSlots)
    return nullptr;
  const DWORD ids = ApiVersionLimits(entry->state.maxVersion).statusLimit[1];
  if (id == 0 || id > ids) return nullptr;
  return work->statusBlock->statusBuffer + SIZE_T(id - 1) * 64 + slot;
}

bool WholeDisabledOrRestricted(DriverContext* context, const DescriptionItemNode* node) {
  return node != nullptr && (MdlIsValueDisabled(node, 0, context) == 1 || MdlIsValueRestricted(node, 0, context) == 1);
}

// The chapter list as an owned copy of (capacity) records; the count that settings name can come
// from a settings file, so the work area's own capacity bounds it.
struct ChapterCopy {
  ChapterRecord* records = nullptr;
  LONG count = 0;
  bool ok = true;
  ChapterCopy(DriverContext* context, LONG wanted) {
    ContextWorkArea* work = CfgGetWorkArea(context);
    if (work == nullptr || work->chapterRecords == nullptr || work->chapterCapacity <= 0) return;
    count = std::clamp<LONG>(wanted, 0, work->chapterCapacity);
    if (count == 0) return;
    records = static_cast<ChapterRecord*>(CfgAllocZeroed(SIZE_T(count) * sizeof(ChapterRecord)));
    if (records == nullptr) {
      ok = false;
      count = 0;
      return;
    }
    std::memcpy(records, work->chapterRecords, SIZE_T(count) * sizeof(ChapterRecord));
  }
  ~ChapterCopy() { CfgFreeIfSet(records); }
  ChapterCopy(const ChapterCopy&) = delete;
  ChapterCopy& operator=(const ChapterCopy&) = delete;
  void RestoreInto(DriverContext* context) const {
    ContextWorkArea* work = CfgGetWorkArea(context);
    if (records == nullptr || work == nullptr || work->chapterRecords == nullptr) return;
    std::memcpy(work->chapterRecords, records, SIZE_T(std::min(count, work->chapterCapacity)) * sizeof(ChapterRecord));
  }
};

// Whether a setting's value differs from the initial snapshot; texts count only when both exist.
// `text` tells whether it is a text setting.
bool SettingChanged(DriverContext* context, DWORD settingId, bool* text) {
  ContextSettingItem* item = CfgFindSettingItem(context, settingId);
  *text = false;
  if (item == nullptr) return false;
  const DWORD type = CfgTypeWordValueType(item->typeWord);
  const ULONG_PTR now = CfgReadSettingValue(context, item);
  const ULONG_PTR before = CfgGetInitialSettingValue(context, item);
  if (type == 7 || type == 10 || type == 11 || type == 13 || type == 14 || type == 15) {
    *text = true;
    if (now == 0 || before == 0) return false;
    const DWORD size = CfgTypeWordSize(item->typeWord);
    const auto* a = reinterpret_cast<const BYTE*>(now);
    const auto* b = reinterpret_cast<const BYTE*>(before);
    const DWORD unit = type == 11 ? 2 : 1;
    for (DWORD i = 0; i + unit <= size; i += unit) {
      const bool endA = unit == 2 ? (a[i] == 0 && a[i + 1] == 0) : a[i] == 0;
      const bool endB = unit == 2 ? (b[i] == 0 && b[i + 1] == 0) : b[i] == 0;
      if (std::memcmp(a + i, b + i, unit) != 0) return true;
      if (endA && endB) return false;
    }
    return false;
  }
  return now != before;
}

bool IsJobTextSetting(DWORD s) {
  return s == 202 || s == 204 || s == 205 || s == 206 || s == 207 || s == 208 || s == 953;
}

// The general rule for one feature setting `s` of another item, its matrix slot `slot`.
bool GeneralRuleSetsBit(DriverContext* context, const ApiItemRecord* item, DWORD s, const BYTE* slot) {
  bool text = false;
  if (!SettingChanged(context, s, &text)) return false;
  if (text && IsJobTextSetting(s)) return true;
  WORD main = 0;
  const ApiStatusSettingRow* row = ApiFindStatusSetting(item->id, &main);
  if (row != nullptr && main != 0 && main != s) {
    if ((row->flag & 1) && WholeDisabledOrRestricted(context, ApiFindDisplayedItemNode(main, context))) return false;
    if ((row->flag & 2) && Get(context, main) == 0 && (s == kIdCoverType || s == kIdMarkPaperType)) return false;
  }
  const DescriptionItemNode* node = ApiFindDisplayedItemNode(s, context);
  if (node == nullptr || slot == nullptr) return true;
  if (MdlIsValueDisabled(node, 0, context) == 1) return false;
  if (MdlIsValueRestricted(node, 0, context) == 1 && *slot != 0) return false;
  return true;
}

bool IsObjectVariantItem(DWORD id) {
  return id == 39 || id == 40 || id == 41 || id == 42 || id == 43 || id == 46 || id == 267 || id == 269;
}

// Step 4 of the bitmap: another item's feature settings.
void MarkOtherItem(DriverContext* context, const ApiItemRecord* item, BYTE* bitmap) {
  const LONG version = ApiGetActiveVersion();
  const DWORD id = item->id;
  for (DWORD slot = 0; slot < kApiFeatureSlots && item->features[slot] != 0; ++slot) {
    const DWORD base = item->features[slot];
    const BYTE* matrix = MatrixSlot(context, id, slot);
    const DWORD passes = IsObjectVariantItem(id) ? 4 : 1;
    for (DWORD pass = 0; pass < passes; ++pass) {
      const DWORD s = pass == 0 ? base : ApiMapValueByObject(context, base, pass - 1);
      if ((s == kIdSeparationSheet || s == kIdSeparationCycle) && version < 10) continue;
      if (id == 7 && (s == kIdPaperLength || s == kIdPaperWidth)) {
        const DEVMODEW* dm = DevmodeOf(context);
        bool text = false;
        if (dm->dmPaperLength != 0 && dm->dmPaperWidth != 0 &&
            (dm->dmFields & (kDmPaperLengthBit | kDmPaperWidthBit)) == (kDmPaperLengthBit | kDmPaperWidthBit) &&
            SettingChanged(context, s, &text))
          SetBit(bitmap, id);
        continue;
      }
      if (id == 11) {
        const ULONG_PTR type = Get(context, kIdScaleType);
        if (type <= 2) {
          if (s == kIdScaleV) continue;
          if (type == 2 && s == kIdScaleH) {
            bool text = false;
            if (SettingChanged(context, s, &text)) SetBit(bitmap, id);
            continue;
          }
        }
      }
      if (id == 34) {
        const LONG kind = ApiGetResolutionRuleKind(context);
        if (kind == -1) continue;
        if (kind == 1 && s == kIdResolutionW) continue;
        if (kind == 0 && s == kIdResolutionBoth) continue;
      }
      if (id == 18) {
        bool text = false;
        if (s == kIdMarginFunction) continue;
        if (!SettingChanged(context, kIdMarginFunction, &text)) return;
      }
      if (id == 265 || id == 268) {
        bool text = false;
        if (SettingChanged(context, s, &text)) SetBit(bitmap, id);
        continue;
      }
      if (GeneralRuleSetsBit(context, item, s, matrix)) SetBit(bitmap, id);
    }
  }
}

bool OwnPairListed(const DWORD (*pairs)[2], size_t count, DWORD now, DWORD wanted) {
  for (size_t i = 0; i < count; ++i) {
    if (pairs[i][0] == now && pairs[i][1] == wanted) return true;
  }
  return false;
}

// Writes the chapter list to the settings INI after the chapter item was set or the rules changed
// the list, whether or not the caller asked for the bitmap: the list is read back from there.
// True when the rules changed it.
bool SaveChaptersIfChanged(DriverContext* context, DWORD setId, const ChapterCopy& chapters) {
  bool differ = false;
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work != nullptr && work->chapterRecords != nullptr && chapters.records != nullptr) {
    ModuleDataRecord op{};
    op.lists[0] = work->chapterRecords;
    op.lists[1] = chapters.records;
    if (CfgRunModuleDataOperation(context, kDataCompareChapters, &op) != 0 && op.r[2] == 1) differ = true;
  }
  if (setId == 67 || differ) StoSaveDeviceSettingsAsIniKeys(context);
  return differ;
}

// Step 3 of the bitmap: the item being set reports its own bit only where the rules turned the
// requested value into a related one.
void MarkOwnItem(DriverContext* context, const ApiItemRecord* item, const void* record, BYTE* bitmap,
                 const ChapterCopy& chapters) {
  static constexpr DWORD kNupPairs[][2] = {{1, 3}, {3, 1}, {3, 2}, {129, 130}, {130, 129}, {161, 163}, {163, 161}, {163, 162}};
  static constexpr DWORD kDuplexPairs[][2] = {{18, 17}, {17, 18}, {17, 19}, {21, 20}, {20, 21}, {20, 22}};
  bool text = false;
  switch (item->id) {
    case 14:
      if (OwnPairListed(kNupPairs, std::size(kNupPairs), DWORD(Get(context, kIdNupType)), ApiRecordDword(record, 4)))
        SetBit(bitmap, 14);
      break;
    case 15:
      if (OwnPairListed(kDuplexPairs, std::size(kDuplexPairs), DWORD(Get(context, kIdDuplexType)),
                        ApiRecordDword(record, 4)))
        SetBit(bitmap, 15);
      break;
    case 19:
      if (ApiIsCapabilityValid(76) && Get(context, kIdSeparationSheet) != 0 &&
          ApiRecordDword(record, 12) != DWORD(Get(context, kIdSeparationCycle)))
        SetBit(bitmap, 19);
      break;
    case 66:
      if (SettingChanged(context, kIdReverseCoverOutside, &text)) {
        if (ApiIsItemAvailable(context, 66, 0, 3))
          SetBit(bitmap, 64);
        else if (ApiIsItemAvailable(context, 70, 0, 3))
          SetBit(bitmap, 65);
      }
      break;
    case 67:
      if (ApiRecordDword(record, 4) != DWORD(Get(context, kIdChapterFunction))) SetBit(bitmap, 67);
      break;
    case 28:
      if (ApiGetActiveVersion() >= 14 && SettingChanged(context, kIdRotationMode, &text) &&
          (SettingChanged(context, kIdNupLayout, &text) || SettingChanged(context, kIdBookLayout, &text)))
        SetBit(bitmap, 28);
      break;
    default:
      break;
  }
  if (SaveChaptersIfChanged(context, item->id, chapters)) SetBit(bitmap, 67);
}

void FillChangedBitmap(DriverContext* context, const ApiItemRecord* setItem, const void* record, BYTE* bitmap,
                       const ChapterCopy& chapters) {
  std::memset(bitmap, 0, ApiChangedBitmapBytes());
  ForEachEnabledItem([&](const ApiItemRecord* item) {
    if (item->id == setItem->id)
      MarkOwnItem(context, item, record, bitmap, chapters);
    else
      MarkOtherItem(context, item, bitmap);
  });
}

// Runs the Transact lists of a setting with a work flag raised for the run.
void RunWithFlag(DriverContext* context, DWORD flag, std::initializer_list<DWORD> settings) {
  Set(context, flag, 1);
  for (DWORD s : settings) ApiRunSettingTransacts(context, s);
  Set(context, flag, 0);
}

// The print-method item's Transact lists by print method and record flags.
void RunPrintMethodTransacts(DriverContext* context, const void* record) {
  struct Row {
    DWORD method;
    DWORD flags;
    DWORD setting;
  };
  static constexpr Row kRows[] = {
      {0, 0x1, 202},    {2, 0x1, 202},    {1, 0x1, 202},    {1, 0x82, 207},  {3, 0x1, 202},
      {3, 0x104, 208},  {3, 0x8, 204},    {3, 0x10, 206},   {5, 0x20, 205},  {7, 0x40, 953},
      {8, 0x1, 202},    {8, 0x200, 206},  {9, 0x1, 202},    {9, 0x400, 206}, {9, 0x800, 208},
      {9, 0x4000, 607}, {10, 0x1, 202},   {10, 0x1000, 206}, {10, 0x2000, 208}, {10, 0x4000, 607},
  };
  const DWORD method = ApiRecordDword(record, 4);
  const DWORD flags = ApiRecordDword(record, 8);
  for (const Row& row : kRows) {
    if (row.method == method && (flags & row.flags) != 0) ApiRunSettingTransacts(context, row.setting);
  }
}

void RunItemTransacts(DriverContext* context, const ApiItemRecord* item, const void* record) {
  switch (item->id) {
    case 3: RunWithFlag(context, kIdUiStart, {kIdMediaType}); break;
    case 10: RunPrintMethodTransacts(context, record); break;
    case 11: {
      ApiRunSettingTransacts(context, kIdScaleType);
      const ULONG_PTR type = Get(context, kIdScaleType);
      if (type == 1 || type == 3) {
        if (type == 3) ApiRunSettingTransacts(context, kIdScaleV);
        ApiRunSettingTransacts(context, kIdScaleH);
      }
      break;
    }
    case 14:
      ApiRunSettingTransacts(context, kIdNupKind);
      ApiRunSettingTransacts(context, kIdNupType);
      break;
    case 15: ApiRunSettingTransacts(context, kIdDuplexType); break;
    case 19: ApiRunSettingTransacts(context, kIdSortType); break;
    case 20: ApiRunSettingTransacts(context, kIdStapleType); break;
    case 21: ApiRunSettingTransacts(context, kIdPunchType); break;
    case 35:
      for (DWORD s : {145u, 146u, 147u}) ApiRunSettingTransacts(context, s);
      break;
    case 51: ApiRunSettingTransacts(context, kIdFoldType); break;
    case 79: {
      // One walk that runs every node of the folding settings in list order.
      if (context->model == nullptr) break;
      for (auto node = reinterpret_cast<const DescriptionItemNode*>(MdlAddress(context->model->firstItem)); node;) {
        const DescriptionItemNode n = MdlReadRecord<DescriptionItemNode>(node);
        const DWORD s = n.settingId;
        if (s == 544 || s == 545 || s == 693 || s == 694 || s == 695 || s == 696) MdlRunItemTransact(node, context);
        node = reinterpret_cast<const DescriptionItemNode*>(MdlAddress(n.next));
      }
      break;
    }
    case 262: RunWithFlag(context, kIdCtrlWorkPrompt, {176, 177, 178, 179}); break;
    default: break;
  }
}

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
      !WholeDisabledOrRestricted(context, ApiFindDisplayedItemNode(kIdSortType, context)))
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

DWORD ApiChangedBitmapBytes() { return ApiGetActiveVersion() < 6 ? 32 : 64; }

void ApiRunSettingTransacts(DriverContext* context, DWORD settingId) {
  if (context == nullptr || context->model == nullptr) return;
  for (auto node = reinterpret_cast<const DescriptionItemNode*>(MdlAddress(context->model->firstItem)); node;) {
    const DescriptionItemNode n = MdlReadRecord<DescriptionItemNode>(node);
    if (n.settingId == settingId) MdlRunItemTransact(node, context);
    node = reinterpret_cast<const DescriptionItemNode*>(MdlAddress(n.next));
  }
}

LONG ApiCheckRecordVersion(DWORD, const void* record, DWORD itemVersion, LONG mode) {
  if (record == nullptr) return 2;
  if (itemVersion < ApiRecordDword(record, 0)) return mode == 2 ? 2 : 1;
  return 0;
}

void ApiRecordFeatureMatrix(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  ApiHandleEntry* entry = ApiCurrentHandle();
  if (work == nullptr || work->statusBlock == nullptr || work->statusBlock->statusBuffer == nullptr || entry == nullptr)
    return;
  const DWORD ids = ApiVersionLimits(entry->state.maxVersion).statusLimit[1];
  std::memset(work->statusBlock->statusBuffer, 0, SIZE_T(64) * ids);
  ForEachEnabledItem([&](const ApiItemRecord* item) {
    for (DWORD slot = 0; slot < kApiFeatureSlots && item->features[slot] != 0; ++slot) {
      const DescriptionItemNode* node = ApiFindDisplayedItemNode(item->features[slot], context);
      BYTE* flag = MatrixSlot(context, item->id, slot);
      if (node != nullptr && flag != nullptr) *flag = MdlIsValueRestricted(node, 0, context) == 1 ? 1 : 0;
    }
  });
}

void ApiTakeStatusSnapshot(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || work->initialSnapshot == nullptr) return;
  CfgFreeInitialSnapshotCopies(context);
  CfgSaveInitialSnapshot(context);
  ApiRecordFeatureMatrix(context);
}

void ApiApplyStatusRules(DriverContext* context, const ApiItemRecord* item, const void* record, BYTE* bitmap) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || work->initialSnapshot == nullptr) return;
  const bool uiMode = Get(context, kIdUiModeChange) == 1;
  if (uiMode) Set(context, kIdUiModeChange, 0);
  {
    // The whole array, not wdmChapterNum + 1 records: the compare walks as many records as the
    // list counts after the rules ran, which may be more than before.
    ChapterCopy chapters(context, work->chapterCapacity);
    if (chapters.ok) {
      if ((item->mainSetting & 0xFFFF) != 0) ApiRunSettingTransacts(context, item->mainSetting & 0xFFFF);
      RunItemTransacts(context, item, record);

      if (ContextSettingItem* method = CfgFindSettingItem(context, kIdPrnMethod))
        StoWriteSetting(context->printer, context, method, StoGetSettingsIniPath(context));

      DEVMODEW* dm = DevmodeOf(context);
      const bool custom = Get(context, kIdPaperSize) == 256;
      const SHORT width = dm->dmPaperWidth;
      const SHORT length = dm->dmPaperLength;
      CfgUpdateDerivedDevmodeFields(dm, context, 3);
      if (item->id == 7 && ApiRecordDword(record, 4) == 256) {
        // An oversize custom paper keeps the DEVMODE's sides empty: its 16-bit fields cannot
        // carry the size, which the settings hold.
        if (Get(context, kIdFreeShortOver) == 0) {
          const DWORD fields[4] = {0, ApiRecordDword(record, 4), ApiRecordDword(record, 8), ApiRecordDword(record, 12)};
          ApiSetCustomPaperSize(context, fields);
        }
      } else if (custom && Get(context, kIdPaperSize) == 256) {
        // A user-defined paper keeps the size the DEVMODE carried.
        dm->dmPaperWidth = width;
        dm->dmPaperLength = length;
        dm->dmFields = (dm->dmFields | kDmPaperLengthBit | kDmPaperWidthBit) & ~kDmPaperSizeBit;
      }
      if (ApiGetActiveVersion() < 6 && item->id == 35) Set(context, kIdUseUserMacro, 1);
      ApiMergeDevmodeKeepRestricted(context, nullptr);
      CfgSendSettingsLoadedEvent(context);
      if (bitmap != nullptr)
        FillChangedBitmap(context, item, record, bitmap, chapters);
      else
        SaveChaptersIfChanged(context, item->id, chapters);
    }
  }
  if (uiMode) Set(context, kIdUiModeChange, 1);
}

LONG ApiSetStatusItem(DriverContext* context, DWORD id, void* record, BYTE* bitmap, LONG mode) {
  // A caller reads the bitmap after any failure: it names nothing then, whichever step failed.
  const auto fail = [&] {
    if (bitmap != nullptr) std::memset(bitmap, 0, ApiChangedBitmapBytes());
    return -1;
  };
  const ApiItemRecord* item = CheckedItem(context, id, record);
  if (item == nullptr) return fail();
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
  if (result == 0) {
    marginItem = ApiIsMarginStatusItem(context, id) != FALSE;
    StoLoadPrinterDataSettings(printer, 1, context);
    ApiTakeStatusSnapshot(context);
    if (const DWORD refusal = RefusalOf(context, item, record)) {
      ApiSetContextLastError(context, refusal);
      result = -1;
    }
  }
  if (result == 0) {
    const LONG before = ApiGetHandleLastError(context);
    ApiSetContextLastError(context, 7);
    if (item->set(context, id, record, bitmap, mode) != 1) {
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
    if (id != 50 && id != 56) CfgSetOptionValue(context, kIdPresetNo, 255);
  }

  if (result == -1) {
    if (devmodeCopy != nullptr) {
      ApiRestoreDevmodeSnapshot(context, devmodeCopy, TRUE);
      devmodeCopy = nullptr;
    }
    if (bitmap != nullptr) std::memset(bitmap, 0, ApiChangedBitmapBytes());
    if (workCopy != nullptr) {
      ApiRestoreWorkBlockSnapshot(context, workCopy, TRUE);
      workCopy = nullptr;
      StoSaveDeviceSettingsAsIniKeys(context);
    }
    if (chapters.records != nullptr) {
      chapters.RestoreInto(context);
      StoSaveDeviceSettingsAsIniKeys(context);
    }
  }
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
