// The module table, a context's copy of it, dispatch, the compiled-in switches, the modules'
// condition items and the data operations of the programming interface.
#include "core/extension_modules.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "core/color_profiles.h"
#include "core/driver_context.h"
#include "core/module_handlers.h"
#include "core/settings_store.h"
#include "core/store_calls.h"
#include "core/system_services.h"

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

// Another library build's table, when one was installed.
std::atomic<const ExtensionModuleTable*> g_installedTable{nullptr};

constexpr ULONGLONG kBuildOptions = (1ull << 7) | (1ull << 8) | (1ull << 11) | (1ull << 23);
constexpr DWORD kLastFeatureKind = 5;

// Rows of a context's list that dispatch may walk; empty without a list.
struct Rows {
  ExtensionModule* first = nullptr;
  LONG count = 0;
};

Rows ContextRows(const DriverContext* context) {
  const ExtensionModuleList* list = CfgGetContextModules(context);
  if (list == nullptr || list->rows == nullptr || list->count <= 0) return {};
  return {list->rows, list->count};
}

}  // namespace

// --- The table and a context's copy --------------------------------------------------------------

const ExtensionModule* CfgGetExtensionModuleTable(LONG* count) {
  const ExtensionModuleTable* installed = g_installedTable.load(std::memory_order_acquire);
  const bool own = installed == nullptr || installed->rows == nullptr || installed->count <= 0;
  if (count != nullptr) *count = own ? kExtensionModuleCount : installed->count;
  return own ? kLibraryModules.data() : installed->rows;
}

void CfgSetExtensionModuleTable(const ExtensionModuleTable* table) {
  g_installedTable.store(table, std::memory_order_release);
}

ExtensionModuleList* CfgGetContextModules(const DriverContext* context) {
  const ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr ? static_cast<ExtensionModuleList*>(work->modules) : nullptr;
}

void CfgInitExtensionModules(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return;
  // A second set-up must not leak the first one's buffers.
  if (work->modules != nullptr) CfgFreeExtensionModules(context);
  work->chapterRecords = nullptr;
  work->chapterCapacity = 0;
  work->chapterSettingsLoaded = 0;
  StoCachePresetValues(context, nullptr, kPresetCacheEmpty);
  auto* list = static_cast<ExtensionModuleList*>(CfgAllocZeroed(sizeof(ExtensionModuleList)));
  if (list == nullptr) return;
  work->modules = list;
  LONG count = 0;
  const ExtensionModule* table = CfgGetExtensionModuleTable(&count);
  list->rows = nullptr;
  if (table == nullptr || count <= 0) return;
  list->rows = static_cast<ExtensionModule*>(CfgAllocZeroed(SIZE_T(count) * sizeof(ExtensionModule)));
  if (list->rows == nullptr) {
    list->count = 0;
    return;
  }
  std::memcpy(list->rows, table, SIZE_T(count) * sizeof(ExtensionModule));
  list->count = count;
  for (LONG i = 0; i < count; ++i) {
    ExtensionModule& row = list->rows[i];
    // A missing buffer reaches its handler as null; the handlers do not depend on it.
    row.privateBuffer = row.privateSize > 0 ? CfgAllocZeroed(SIZE_T(row.privateSize)) : nullptr;
  }
  CfgSendModuleEvent(context, kEventModulesReady, nullptr);
}

void CfgFreeExtensionModules(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return;
  CfgFreeIfSet(work->chapterRecords);
  work->chapterRecords = nullptr;
  work->chapterCapacity = 0;
  StoCachePresetValues(context, nullptr, kPresetCacheFree);
  if (work->modules == nullptr) return;
  CfgSendModuleEvent(context, kEventModulesFreeing, nullptr);
  auto* list = static_cast<ExtensionModuleList*>(work->modules);
  for (LONG i = 0; list->rows != nullptr && i < list->count; ++i) CfgFreeIfSet(list->rows[i].privateBuffer);
  CfgFreeIfSet(list->rows);
  CfgFreeIfSet(list);
  work->modules = nullptr;
}

// --- Dispatch ------------------------------------------------------------------------------------

DWORD CfgSendModuleCommand(DriverContext* context, DWORD command) {
  const Rows rows = ContextRows(context);
  for (LONG i = 0; i < rows.count; ++i) {
    const ExtensionModule& row = rows.first[i];
    if (row.commandHandler != nullptr && row.commandHandler(context, WORD(command), row.privateBuffer) != 0)
      return DWORD(i + 1);
  }
  return 0;
}

DWORD CfgSendModuleEvent(DriverContext* context, DWORD event, ULONG_PTR* args) {
  const Rows rows = ContextRows(context);
  for (LONG i = 0; i < rows.count; ++i) {
    const ExtensionModule& row = rows.first[i];
    if (row.eventHandler != nullptr && row.eventHandler(context, event, args, row.privateBuffer) != 0)
      return DWORD(i + 1);
  }
  return 0;
}

DWORD CfgSendModuleEvent(DriverContext* context, DWORD event, ULONG_PTR param, ULONG_PTR* answer) {
  ULONG_PTR args[2] = {answer != nullptr ? *answer : 0, param};
  const DWORD slot = CfgSendModuleEvent(context, event, args);
  if (slot != 0 && answer != nullptr) *answer = args[0];
  return slot;
}

void CfgSendSettingsLoadedEvent(DriverContext* context) { CfgSendModuleEvent(context, kEventSettingsLoaded, nullptr); }

DWORD CfgModuleCommandNoOp(DriverContext*, WORD, void*) { return 0; }
DWORD CfgCustomSizeCommandNoOp(DriverContext*, WORD, void*) { return 0; }
DWORD CfgModuleEventNoOp(DriverContext*, DWORD, ULONG_PTR*, void*) { return 0; }
DWORD CfgModuleEventStub(DriverContext*, DWORD, ULONG_PTR*, void*) { return 0; }
DWORD CfgModuleHandlerNoOp(DriverContext*, PageRecord*, ControlRecord*, UINT, WPARAM, LPARAM, void*) { return 0; }

// --- Compiled-in switches ------------------------------------------------------------------------

BOOL CfgIsBuildOptionSet(DWORD bit) { return bit < 64 && ((kBuildOptions >> bit) & 1) != 0; }

BOOL CfgHasModelFeature(const DriverContext* context, DWORD mask) {
  const ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr && (work->modelFeatureMask & mask) != 0;
}

BOOL CfgIsFeatureKindAvailable(const DriverContext* /*context*/, DWORD kind, ULONG_PTR /*unused*/) {
  return WORD(kind) <= kLastFeatureKind;
}

// --- Condition items -----------------------------------------------------------------------------

ULONG_PTR CfgEvalModuleConditionItem(DriverContext* context, DWORD itemId) {
  const DWORD id = WORD(itemId);
  if (id >= kColorProfileItemFirst && id <= kColorProfileItemLast) return CfgEvalColorProfileConditionItem(context, id);
  if (id >= kGeneralItemFirst && id <= kGeneralItemLast) return CfgEvalGeneralConditionItem(context, id);
  return 0;
}

// --- Data operations -----------------------------------------------------------------------------

DWORD CfgFormatChapterRange(WCHAR* buffer, DWORD capacity, LONG first, LONG last) {
  if (buffer == nullptr || capacity == 0) return 0;
  // Formatted in a scratch big enough for any two 32-bit numbers, then cut to the slot, so a
  // range of large numbers cannot run past a 16-character slot.
  char text[32];
  const int n = (last != 0 && last != first) ? std::snprintf(text, sizeof(text), "%ld-%ld", long(first), long(last))
                                             : std::snprintf(text, sizeof(text), "%ld", long(first));
  DWORD length = n > 0 ? DWORD(n) : 0;
  if (length > capacity - 1) length = capacity - 1;
  for (DWORD i = 0; i < length; ++i) buffer[i] = WCHAR(text[i]);
  buffer[length] = 0;
  return length;
}

LONG CfgParseChapterRangeEnd(const WCHAR* text, DWORD capacity) {
  if (text == nullptr) return 0;
  DWORD start = 0;
  for (DWORD i = 0; i < capacity && text[i] != 0; ++i) {
    if (text[i] == u'-') start = i + 1;
  }
  LONG value = 0;
  for (DWORD i = start; i < capacity && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    if (value > (0x7FFFFFFF - 9) / 10) break;  // a longer number than a page count is cut, not wrapped
    value = value * 10 + LONG(text[i] - u'0');
  }
  return value;
}

namespace {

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

}  // namespace

DWORD CfgRunModuleDataOperation(DriverContext* context, DWORD operation, ModuleDataRecord* record) {
  if (record == nullptr || operation >= sizeof(kDataOperations) / sizeof(kDataOperations[0])) return 0;
  return kDataOperations[operation](context, record);
}
