// The rule pass after a status setter: the Transact lists of the item and its settings, the
// DEVMODE's derived fields and the chapter list written back.
#include "core/module_data.h"
#include "status_set.h"

#include "api_services.h"
#include "core/derived_paper.h"
#include "model/model_eval.h"
#include "store/paths.h"
#include "store/setting_codec.h"
#include "status_set-private.h"

namespace {

using namespace status_set;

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
    case 3: RunWithFlag(context, kSetUIStart, {kSetXMediaType}); break;
    case 10: RunPrintMethodTransacts(context, record); break;
    case 11: {
      ApiRunSettingTransacts(context, kSetScaleType);
      const ULONG_PTR type = Get(context, kSetScaleType);
      if (type == 1 || type == 3) {
        if (type == 3) ApiRunSettingTransacts(context, kSetScaleV);
        ApiRunSettingTransacts(context, kSetScaleH);
      }
      break;
    }
    case 14:
      ApiRunSettingTransacts(context, kSetNUPPOSTKind);
      ApiRunSettingTransacts(context, kSetNUPType);
      break;
    case 15: ApiRunSettingTransacts(context, kSetDuplexType); break;
    case 19: ApiRunSettingTransacts(context, kSetSortType); break;
    case 20: ApiRunSettingTransacts(context, kSetStapleType); break;
    case 21: ApiRunSettingTransacts(context, kSetPunchType); break;
    case 35:
      for (DWORD s : {145u, 146u, 147u}) ApiRunSettingTransacts(context, s);
      break;
    case 51: ApiRunSettingTransacts(context, kSetFoldType); break;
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
    case 262: RunWithFlag(context, kSetCtrlWorkPrompt, {176, 177, 178, 179}); break;
    default: break;
  }
}

}  // namespace

namespace status_set {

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

}  // namespace status_set

void ApiRunSettingTransacts(DriverContext* context, DWORD settingId) {
  if (context == nullptr || context->model == nullptr) return;
  for (auto node = reinterpret_cast<const DescriptionItemNode*>(MdlAddress(context->model->firstItem)); node;) {
    const DescriptionItemNode n = MdlReadRecord<DescriptionItemNode>(node);
    if (n.settingId == settingId) MdlRunItemTransact(node, context);
    node = reinterpret_cast<const DescriptionItemNode*>(MdlAddress(n.next));
  }
}

void ApiApplyStatusRules(DriverContext* context, const ApiItemRecord* item, const void* record, BYTE* bitmap) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || work->initialSnapshot == nullptr) return;
  const bool uiMode = Get(context, kSetUIModeChange) == 1;
  if (uiMode) Set(context, kSetUIModeChange, 0);
  {
    // The whole array, not wdmChapterNum + 1 records: the compare walks as many records as the
    // list counts after the rules ran, which may be more than before.
    ChapterCopy chapters(context, work->chapterCapacity);
    if (chapters.ok) {
      if ((item->mainSetting & 0xFFFF) != 0) ApiRunSettingTransacts(context, item->mainSetting & 0xFFFF);
      RunItemTransacts(context, item, record);

      if (ContextSettingItem* method = CfgFindSettingItem(context, kSetPrnMethod))
        StoWriteSetting(context->printer, context, method, StoGetSettingsIniPath(context));

      DEVMODEW* dm = DevmodeOf(context);
      const bool custom = Get(context, kSetPaperSize) == 256;
      const SHORT width = dm->dmPaperWidth;
      const SHORT length = dm->dmPaperLength;
      CfgUpdateDerivedDevmodeFields(dm, context, 3);
      if (item->id == 7 && ApiRecordDword(record, 4) == 256) {
        // An oversize custom paper keeps the DEVMODE's sides empty: its 16-bit fields cannot
        // carry the size, which the settings hold.
        if (Get(context, kSetFuncSelectFreeShortOver) == 0) {
          const DWORD fields[4] = {0, ApiRecordDword(record, 4), ApiRecordDword(record, 8), ApiRecordDword(record, 12)};
          ApiSetCustomPaperSize(context, fields);
        }
      } else if (custom && Get(context, kSetPaperSize) == 256) {
        // A user-defined paper keeps the size the DEVMODE carried.
        dm->dmPaperWidth = width;
        dm->dmPaperLength = length;
        dm->dmFields = (dm->dmFields | kDmPaperLengthBit | kDmPaperWidthBit) & ~kDmPaperSizeBit;
      }
      if (ApiGetActiveVersion() < 6 && item->id == 35) Set(context, kSetUseUserMacro, 1);
      ApiMergeDevmodeKeepRestricted(context, nullptr);
      CfgSendSettingsLoadedEvent(context);
      if (bitmap != nullptr)
        FillChangedBitmap(context, item, record, bitmap, chapters);
      else
        SaveChaptersIfChanged(context, item->id, chapters);
    }
  }
  if (uiMode) Set(context, kSetUIModeChange, 1);
}

