// The settings library's own module rows, its modules' condition items and the data operations of
// the programming interface on module data. The core keeps dispatch and reaches these through the
// entries installed here (CfgInstallLibraryModules) before any context takes its modules.
#include "core/module_data.h"
#include "settings/module_handlers.h"

#include <cstring>

#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "settings/color_profiles.h"

namespace {

// The settings library's build. The order matters: dispatch stops at the first answer, so an
// earlier module can hide an event from the later ones (the chapter module answers events 4 and 5
// for every setting but its own, so slots 6-10 never see them).
constexpr std::array<ExtensionModule, kExtensionModuleCount> kLibraryModules = CfgModulesBySlot({
    {kModulePresets, {0, nullptr, CfgModuleCommandNoOp, CfgModuleHandlerNoOp, CfgModuleEventNoOp}},
    {kModuleStamps, {0, nullptr, CfgHandleStampCommand, CfgModuleHandlerNoOp, CfgModuleEventNoOp}},
    {kModuleColorProfiles, {0, nullptr, CfgHandleColorProfileCommand, CfgModuleHandlerNoOp, CfgHandleColorProfileEvent}},
    {kModuleCustomSizes, {0, nullptr, CfgCustomSizeCommandNoOp, CfgModuleHandlerNoOp, CfgHandleCustomSizeEvent}},
    {kModuleChapters, {8, nullptr, CfgHandleChapterCommand, CfgModuleHandlerNoOp, CfgHandleChapterEvent}},
    {kModuleSlot6, {0, nullptr, CfgModuleCommandNoOp, CfgModuleHandlerNoOp, CfgModuleEventStub}},
    {kModuleTrueType, {0, nullptr, CfgModuleCommandNoOp, CfgModuleHandlerNoOp, CfgHandleTrueTypeEvent}},
    {kModuleSlot8, {0, nullptr, CfgModuleCommandNoOp, CfgModuleHandlerNoOp, CfgModuleEventStub}},
    {kModuleLocks, {0, nullptr, CfgHandleLockCommand, CfgModuleHandlerNoOp, CfgHandleLockEvent}},
    {kModuleGeneral, {0, nullptr, CfgHandleGeneralCommand, CfgModuleHandlerNoOp, CfgHandleGeneralEvent}},
});

constexpr ExtensionModuleTable kLibraryTable{kLibraryModules.data(), kExtensionModuleCount};

ULONG_PTR EvalConditionItem(DriverContext* context, DWORD itemId) {
  const DWORD id = WORD(itemId);
  if (id >= kColorProfileItemFirst && id <= kColorProfileItemLast) return CfgEvalColorProfileConditionItem(context, id);
  if (id >= kGeneralItemFirst && id <= kGeneralItemLast) return CfgEvalGeneralConditionItem(context, id);
  return 0;
}

DWORD ProfileCount(DriverContext* context, ModuleDataRecord* record) {
  record->r[0] = CfgReadColorProfileCount(context);
  return 1;
}

DWORD ProfileName(DriverContext* context, ModuleDataRecord* record) {
  if (record->text != nullptr && record->textChars > 0) record->text[0] = 0;
  CfgLoadColorProfileEntry(context, record->r[0]);
  ContextSettingItem* name = CfgFindColorProfileNameSetting(context);
  if (name == nullptr || record->text == nullptr || record->textChars == 0) return 0;
  return CfgGetSettingText(context, name, record->text, record->textChars) != nullptr ? 1 : 0;
}

DWORD AddChapter(DriverContext* context, ModuleDataRecord* record) {
  PageRecord* page = CfgFindPageById(context, kChapterPageId);
  if (page == nullptr) {
    // Without the chapter page nothing is added; the result says so instead of reading as success.
    record->r[3] = 1;
    return 0;
  }
  const LONG pages[2] = {record->r[0], 0};
  // Formatted with room to spare: a range of large numbers that does not fit its slot is refused,
  // not stored cut (a cut range would end at another page).
  WCHAR text[2 * kChapterRangeChars] = {};
  const DWORD length = CfgFormatChapterRange(text, 2 * kChapterRangeChars, record->r[0], record->r[2]);
  record->r[1] = 0;
  if (length >= kChapterRangeChars) {
    record->r[3] = 1;
    return 1;
  }
  WCHAR ranges[1][kChapterRangeChars] = {};
  std::memcpy(ranges[0], text, (length + 1) * sizeof(WCHAR));
  record->r[3] = LONG(CfgAddChapterEntries(context, page, pages, 0, ranges));
  return 1;
}

DWORD DeleteChapter(DriverContext* context, ModuleDataRecord* record) {
  record->r[1] = LONG(CfgDeleteChapterEntry(context, record->r[0]));
  return 1;
}

DWORD ClearChapters(DriverContext* context, ModuleDataRecord* record) {
  record->r[0] = LONG(CfgClearChapterEntries(context));
  return 1;
}

DWORD ReadChapter(DriverContext* context, ModuleDataRecord* record) {
  const LONG n = record->r[0];
  record->r[1] = CfgReadChapterField(context, n, kChapterFieldPage, nullptr, 0);
  record->r[2] = CfgReadChapterField(context, n, kChapterFieldKind, nullptr, 0);
  record->r[3] = CfgReadChapterField(context, n, kChapterFieldTray, nullptr, 0);
  record->r[4] = CfgReadChapterField(context, n, kChapterFieldPrint, nullptr, 0);
  record->r[5] = 0;
  if (record->r[2] == kChapterKindRange) {
    WCHAR range[kChapterRangeChars] = {};
    CfgReadChapterRangeText(context, n, nullptr, range, 0);
    range[kChapterRangeChars - 1] = 0;
    record->r[5] = CfgParseChapterRangeEnd(range, kChapterRangeChars);
  }
  return 1;
}

DWORD CompareChapters(DriverContext* context, ModuleDataRecord* record) {
  record->r[2] = LONG(CfgCompareChapterLists(context, record->lists[0], record->lists[1]));
  return 1;
}

typedef DWORD (*DataOperation)(DriverContext* context, ModuleDataRecord* record);

// Indexed by operation code.
constexpr DataOperation kDataOperations[] = {
    ProfileCount, ProfileName, AddChapter, DeleteChapter, ClearChapters, ReadChapter, CompareChapters,
};

DWORD RunDataOperation(DriverContext* context, DWORD operation, ModuleDataRecord* record) {
  if (record == nullptr || operation >= sizeof(kDataOperations) / sizeof(kDataOperations[0])) return 0;
  return kDataOperations[operation](context, record);
}

constexpr LibraryModuleEntries kLibraryEntries{&kLibraryTable, EvalConditionItem, RunDataOperation};

}  // namespace

void CfgInstallLibraryModuleEntries() { CfgInstallLibraryModules(&kLibraryEntries); }
