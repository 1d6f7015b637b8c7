// The module table, a context's copy of it, and dispatch: commands, events, and the modules'
// condition items and data operations through the installed library entries.
#include "core/extension_modules.h"

#include <atomic>
#include <cstring>

#include "core/driver_context.h"
#include "core/module_data.h"
#include "core/settings_store.h"
#include "core/system_services.h"

namespace {

// The settings library's own rows, condition items and data operations, installed at load.
std::atomic<const LibraryModuleEntries*> g_libraryEntries{nullptr};

// Another library build's table, when one was installed.
std::atomic<const ExtensionModuleTable*> g_installedTable{nullptr};

// Rows of a context's list that dispatch may walk; empty without a list.
struct Rows {
  ExtensionModule* first = nullptr;
  LONG count = 0;
};

// A null context or a missing list gives a count of 0, so the dispatch loops need no checks of
// their own. The result points into the context's list instead of copying it, so a handler must
// not free the modules during a walk.
Rows ContextRows(const DriverContext* context) {
  const ExtensionModuleList* list = CfgGetContextModules(context);
  if (list == nullptr || list->rows == nullptr || list->count <= 0) return {};
  return {list->rows, list->count};
}

}  // namespace

// --- The table and a context's copy --------------------------------------------------------------

const ExtensionModule* CfgGetExtensionModuleTable(LONG* count) {
  // An installed table counts only with rows and a positive count; otherwise the settings
  // library's own is taken. The acquire load pairs with the installer's release store, so whoever
  // sees the pointer also sees the record as it was filled before installing.
  const ExtensionModuleTable* installed = g_installedTable.load(std::memory_order_acquire);
  if (installed == nullptr || installed->rows == nullptr || installed->count <= 0) {
    const LibraryModuleEntries* library = g_libraryEntries.load(std::memory_order_acquire);
    installed = library != nullptr ? library->table : nullptr;
  }
  const bool none = installed == nullptr || installed->rows == nullptr || installed->count <= 0;
  if (count != nullptr) *count = none ? 0 : installed->count;
  return none ? nullptr : installed->rows;
}

void CfgInstallLibraryModules(const LibraryModuleEntries* entries) {
  g_libraryEntries.store(entries, std::memory_order_release);
}

const LibraryModuleEntries* CfgGetLibraryModules() { return g_libraryEntries.load(std::memory_order_acquire); }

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
  CfgForgetPresetCache(context, FALSE);
  auto* list = static_cast<ExtensionModuleList*>(CfgAllocZeroed(sizeof(ExtensionModuleList)));
  if (list == nullptr) return;
  // The list is attached while its count is still 0, so a failure below leaves one that dispatch
  // walks as empty and CfgFreeExtensionModules can still free.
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
  // The byte copy brings over sizes and handlers; the loop below then replaces each row's buffer
  // pointer, so handlers keep their state per context.
  std::memcpy(list->rows, table, SIZE_T(count) * sizeof(ExtensionModule));
  list->count = count;
  for (LONG i = 0; i < count; ++i) {
    ExtensionModule& row = list->rows[i];
    // A missing buffer reaches its handler as null; the handlers do not depend on it.
    row.privateBuffer = row.privateSize > 0 ? CfgAllocZeroed(SIZE_T(row.privateSize)) : nullptr;
  }
  // Sent last, because dispatch reaches the handlers through the attached list and hands them the
  // buffers made above.
  CfgSendModuleEvent(context, kEventModulesReady, nullptr);
}

void CfgFreeExtensionModules(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return;
  // Chapter records and cached presets go before the check for a list, so they are freed even when
  // no list was made. Handlers of event 2 therefore find them already gone.
  CfgFreeIfSet(work->chapterRecords);
  work->chapterRecords = nullptr;
  work->chapterCapacity = 0;
  CfgForgetPresetCache(context, TRUE);
  if (work->modules == nullptr) return;
  // Sent while rows and buffers still exist, since each handler is given its private buffer. A
  // non-zero answer ends the walk, and later rows then do not hear of the release.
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
    // The cast keeps the low 16 bits, so 65647 arrives as 111. Slots count from 1: an answer from
    // index 3 returns 4, which leaves 0 to mean that nobody answered.
    if (row.commandHandler != nullptr && row.commandHandler(context, WORD(command), row.privateBuffer) != 0)
      return DWORD(i + 1);
  }
  return 0;
}

// All handlers share one argument record, so what a handler writes is seen by later ones even if
// it returned 0.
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
  // The answer field comes first and starts with the caller's value. It is copied back only when a
  // slot answered, so CfgAskChapterSettingsWanted, which puts in 1, otherwise keeps its 1.
  ULONG_PTR args[2] = {answer != nullptr ? *answer : 0, param};
  const DWORD slot = CfgSendModuleEvent(context, event, args);
  if (slot != 0 && answer != nullptr) *answer = args[0];
  return slot;
}

void CfgSendSettingsLoadedEvent(DriverContext* context) { CfgSendModuleEvent(context, kEventSettingsLoaded, nullptr); }

DWORD CfgAskChapterSettingsWanted(DriverContext* context) {
  ULONG_PTR answer = 1;
  CfgSendModuleEvent(context, kEventChapterSettingsWanted, 0, &answer);
  return DWORD(answer);
}

DWORD CfgModuleCommandNoOp(DriverContext*, WORD, void*) { return 0; }
DWORD CfgCustomSizeCommandNoOp(DriverContext*, WORD, void*) { return 0; }
DWORD CfgModuleEventNoOp(DriverContext*, DWORD, ULONG_PTR*, void*) { return 0; }
DWORD CfgModuleEventStub(DriverContext*, DWORD, ULONG_PTR*, void*) { return 0; }
DWORD CfgModuleHandlerNoOp(DriverContext*, PageRecord*, ControlRecord*, UINT, WPARAM, LPARAM, void*) { return 0; }

// --- Condition items and data operations --------------------------------------------------------

ULONG_PTR CfgEvalModuleConditionItem(DriverContext* context, DWORD itemId) {
  // A result of 0 may be a computed value or mean that no entry is installed; the caller cannot
  // tell which.
  const LibraryModuleEntries* library = g_libraryEntries.load(std::memory_order_acquire);
  if (library == nullptr || library->evalConditionItem == nullptr) return 0;
  return library->evalConditionItem(context, itemId);
}

DWORD CfgRunModuleDataOperation(DriverContext* context, DWORD operation, ModuleDataRecord* record) {
  const LibraryModuleEntries* library = g_libraryEntries.load(std::memory_order_acquire);
  // A null record is turned away here, so the installed operation is not called without one; the
  // context is passed on unchecked.
  if (record == nullptr || library == nullptr || library->runDataOperation == nullptr) return 0;
  return library->runDataOperation(context, operation, record);
}
