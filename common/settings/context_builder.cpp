// Building a context from the database template, and releasing or destroying it.
#include "core/driver_context.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "build_variant.h"
#include "core/context_cache.h"
#include "core/extension_modules.h"
#include "core/interface_calls.h"
#include "core/module_undo.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "model/model_services.h"
#include "settings/devmode_defaults.h"
#include "settings/installed_entries.h"
#include "store/font_lists.h"
#include "store/paths.h"
#include "store/printer_data.h"
#include "store/display_texts.h"
#include "store/ini_access.h"
#include "store/jobcode.h"

namespace {

// Per thread: a context that another thread creates meanwhile must not pick up the machine
// folder of an initialisation it has nothing to do with.
thread_local DWORD t_machineFolderDepth = 0;

// The entries of the rooms below, installed when the library is loaded: every context is built
// here, so none is built before them.
[[maybe_unused]] const bool g_entriesInstalled = (CfgInstallSettingsEntries(), true);

template <typename T>
T* AllocArray(SIZE_T count) {
  return static_cast<T*>(CfgAllocZeroed(count * sizeof(T)));
}

SettingsBlock* AllocBlock() { return static_cast<SettingsBlock*>(CfgAllocZeroed(sizeof(SettingsBlock))); }

// The item table in the context layout, filled from the database's packed rows. The links records
// of all rows live in one array owned by the table; row i points at links[i].
CountedTable<ContextSettingItem>* CopyItemTable(const CountedTable<const SettingItem>* source) {
  auto* table = AllocArray<CountedTable<ContextSettingItem>>(1);
  if (table == nullptr) return nullptr;
  const ULONG_PTR count = source->count;
  table->rows = AllocArray<ContextSettingItem>(count);
  SettingItemLinks* links = AllocArray<SettingItemLinks>(count);
  if (table->rows == nullptr || links == nullptr) {
    CfgFreeIfSet(table->rows);
    CfgFreeIfSet(links);
    CfgFreeIfSet(table);
    return nullptr;
  }
  table->count = count;
  CfgFillContextItems(table->rows, links);
  return table;
}

void FreeItemTable(CountedTable<ContextSettingItem>* table) {
  if (table == nullptr) return;
  if (table->rows != nullptr && table->count > 0) CfgFreeIfSet(table->rows[0].links);
  CfgFreeIfSet(table->rows);
  CfgFreeIfSet(table);
}

void FreePageTable(CountedTable<PageRecord>* table) {
  if (table == nullptr) return;
  for (ULONG_PTR i = 0; table->rows != nullptr && i < table->count; ++i) CfgFreeIfSet(table->rows[i].controls);
  CfgFreeIfSet(table->rows);
  CfgFreeIfSet(table);
}

// The page table with its own copy of every page's control rows. A copy that cannot be completed
// is given up whole: a page that lost its controls would look like a page without any.
CountedTable<PageRecord>* CopyPageTable(const CountedTable<const PageRecord>* source) {
  auto* table = AllocArray<CountedTable<PageRecord>>(1);
  if (table == nullptr) return nullptr;
  table->rows = AllocArray<PageRecord>(source->count);
  if (table->rows == nullptr) {
    CfgFreeIfSet(table);
    return nullptr;
  }
  table->count = source->count;
  for (ULONG_PTR i = 0; i < source->count; ++i) {
    PageRecord& page = table->rows[i];
    page = source->rows[i];
    page.controls = nullptr;
    if (source->rows[i].controls == nullptr || page.controlCount == 0) continue;
    page.controls = AllocArray<ControlRecord>(page.controlCount);
    if (page.controls == nullptr) {
      FreePageTable(table);
      return nullptr;
    }
    std::memcpy(page.controls, source->rows[i].controls, page.controlCount * sizeof(ControlRecord));
  }
  return table;
}

// Destroys a context that belongs to nobody any more.
void Destroy(DriverContext* context) {
  ContextWorkArea* work = context->workArea;
  if (work != nullptr) {
    CfgFreeInitialSnapshotCopies(context);
    CfgFreeIfSet(work->initialSnapshot);
    work->initialSnapshot = nullptr;
    CfgFreeIfSet(work->lockDefaults);
    work->lockDefaults = nullptr;
  }
  StoFreeFontLists(context, context->settingsBlock);
  StoFreeResourceDlls(context);
  if (work != nullptr) CfgFreeIfSet(work->evalStack);
  FreeItemTable(context->items);
  // The graphics build's contexts refer to the database's own page table (see creation).
  if (!kCfgGraphicsBuild) FreePageTable(context->pages);
  CfgFreeIfSet(context->identity);
  CfgFreeIfSet(context->settingsBlock);
  // The modules still hear the release event below: what is gone must read as absent, not as
  // freed memory.
  context->items = nullptr;
  context->pages = nullptr;
  context->identity = nullptr;
  context->settingsBlock = nullptr;
  if (work != nullptr) {
    CfgFreeUndoListCopies(context);
    for (SettingsBlock*& undo : work->undo) CfgFreeIfSet(undo);
    CfgFreeIfSet(work->undoFontTable);
    // A substitution table kept for a cancel that never came.
    CfgFreeIfSet(static_cast<FontTableRecord*>(work->keptFontTable));
    work->keptFontTable = nullptr;
    work->fontTableKept = 0;
    CfgFreeExtensionModules(context);
    // The printer interface's page brushes; a context never shown has none.
    for (HGDIOBJ& brush : work->uiBrushes) {
      if (brush != nullptr) DeleteObject(brush);
      brush = nullptr;
    }
    CfgFreeDriverInfoCopy(work->driverInfo);
    CfgFreePrinterInfoCopy(work->printerInfo);
    CfgFreeIfSet(work);
  }
  CfgFreeIfSet(context);
}

// One array of records copied from the current settings into the snapshot. The count setting is
// only a claim: the copy reads no further than the array's own block, and records the array lacks
// stay zero, so the snapshot's count and array agree.
void SnapshotList(DriverContext* context, DWORD countId, DWORD arrayId, SIZE_T recordSize) {
  const DWORD count = DWORD(CfgGetSettingValue(context, countId));
  const void* array = reinterpret_cast<const void*>(CfgGetSettingValue(context, arrayId));
  void* copy = nullptr;
  if (count != 0 && array != nullptr) {
    const SIZE_T wanted = SIZE_T(count) * recordSize;
    copy = CfgAllocZeroed(wanted);
    if (copy != nullptr) std::memcpy(copy, array, std::min(wanted, GlobalSize(const_cast<void*>(array))));
  }
  CfgSetInitialSettingValue(context, countId, copy != nullptr ? count : 0);
  CfgSetInitialSettingValue(context, arrayId, reinterpret_cast<ULONG_PTR>(copy));
}

// The snapshot keeps its own copy of the installed-option fonts too: the block copy above shares
// the current block's pointer, and freeing either block's array would leave the other dangling.
void SnapshotWholeList(DriverContext* context, DWORD countId, DWORD arrayId) {
  const void* array = reinterpret_cast<const void*>(CfgGetSettingValue(context, arrayId));
  void* copy = CfgCopyListArray(array);
  if (copy == nullptr) CfgSetInitialSettingValue(context, countId, 0);
  CfgSetInitialSettingValue(context, arrayId, reinterpret_cast<ULONG_PTR>(copy));
}

// Destroys a context that creation could not complete and answers null with the reason in the
// last error (destruction may overwrite it on the way).
DriverContext* RefuseContext(DriverContext* context, DWORD error) {
  CfgDestroyContext(context, kReleaseDestroy);
  SetLastError(error != ERROR_SUCCESS ? error : ERROR_NOT_ENOUGH_MEMORY);
  return nullptr;
}

// The printer interface hands batch-installed job codes over to the job-code store on the first
// ordinary context of a printer, once: the installer's mark is cleared afterwards.
// (Its body is discarded in the other builds, which do not link the interface's services.)
[[maybe_unused]] void HandOverBatchJobCodes(DriverContext* context, const PRINTER_INFO_2W* info) {
  if constexpr (kCfgInterfaceBuild) {
    const WCHAR* queue = StoGetSettingsSectionFromInfo(context, info);
    WCHAR section[kQueueNameChars] = {};
    if (queue != nullptr) lstrcpynW(section, queue, kQueueNameChars);
    WCHAR ini[MAX_PATH] = {};
    if (section[0] == 0 || !InstGetBatchIniPath(context, ini, MAX_PATH) || !InstIsDrvInstSet(ini, section)) return;
    PrnLoadJobCodePrinterData(context, kJobCodeGroupNoUserCode);
    StoSetJobCodeItems(context, kJobCodeGroupNoUserCode);
    if (PrnLoadJobCodeSetting(context, kJobCodeItemUserCode) == 0) StoSetJobCodeItems(context, kJobCodeBitUserCode);
    InstWriteDrvInstSet(ini, section, 0);
  } else {
    (void)context;
    (void)info;
  }
}

// The printer interface hands out no context with a missing copy: its pages and sheets would
// read an absent part as empty settings. The other builds accept these gaps as before.
bool Copied(const void* from, const void* to) { return from == nullptr || to != nullptr; }

[[maybe_unused]] bool IsComplete(const DriverContext* context, bool full, const DRIVER_INFO_3W* driverInfo,
                const PRINTER_INFO_2W* printerInfo) {
  const ContextWorkArea* work = context->workArea;
  if (work == nullptr || context->pages == nullptr || context->identity == nullptr) return false;
  for (const SettingsBlock* undo : work->undo)
    if (undo == nullptr) return false;
  if (full && work->evalStack == nullptr) return false;
  if (driverInfo != nullptr) {
    const DRIVER_INFO_3W* copy = work->driverInfo;
    if (copy == nullptr || !Copied(driverInfo->pDriverPath, copy->pDriverPath) ||
        !Copied(driverInfo->pHelpFile, copy->pHelpFile))
      return false;
  }
  if (printerInfo != nullptr) {
    const PRINTER_INFO_2W* copy = work->printerInfo;
    if (copy == nullptr || !Copied(printerInfo->pServerName, copy->pServerName) ||
        !Copied(printerInfo->pPrinterName, copy->pPrinterName) ||
        !Copied(printerInfo->pShareName, copy->pShareName) ||
        !Copied(printerInfo->pDriverName, copy->pDriverName) ||
        !Copied(printerInfo->pDevMode, copy->pDevMode))
      return false;
  }
  return true;
}

constexpr SIZE_T kFontRecordSize = 68;
constexpr SIZE_T kFontTableRecordSize = 128;

}  // namespace

void CfgSetMachineFolderSwitch(DWORD on) {
  if (on != 0) ++t_machineFolderDepth;
  else if (t_machineFolderDepth > 0) --t_machineFolderDepth;
}
DWORD CfgGetMachineFolderSwitch() { return t_machineFolderDepth; }

DriverContext* CfgCreateContext(HANDLE printer, HANDLE creatorHandle, void* reserved, DWORD kind) {
  return CfgCreateContextEx(printer, creatorHandle, reserved, 0, kind, 0, nullptr);
}

DriverContext* CfgCreateContextEx(HANDLE printer, HANDLE creatorHandle, void* reserved, DWORD flags, DWORD kind,
                                  DWORD subMode, const PRINTER_INFO_2W* printerInfo) {
  return CfgBuildContext(printer, creatorHandle, reserved, flags, kind, subMode, printerInfo, nullptr);
}

DriverContext* CfgBuildContext(HANDLE printer, HANDLE creatorHandle, void* reserved, DWORD flags, DWORD kind,
                               DWORD subMode, const PRINTER_INFO_2W* printerInfo,
                               const DRIVER_INFO_3W* driverInfo) {
  flags &= 0xFFFF;
  if (CfgGetMachineFolderSwitch()) kind |= kKindMachineFolder;
  if (kind == kKindGraphicsRequest) kind = kKindGraphics;

  // The cache lookup needs only the printer's name: a parked context is handed over without the
  // whole record being fetched, which costs more than the hand-over itself.
  WCHAR queueName[kQueueNameChars] = {};
  if (printerInfo != nullptr) CfgGetQueueNameOfInfo(printer, printerInfo, queueName, kQueueNameChars);
  else CfgGetQueueNameOfPrinter(printer, queueName, kQueueNameChars);
  const ContextRequest request = {printer, creatorHandle, flags, kind, subMode, queueName};
  if (DriverContext* parked = CfgFindCachedContext(&request, reserved)) {
    // A language library missing at an earlier call is looked for again in this one.
    if (parked->workArea != nullptr) parked->workArea->missingLibrary.failed = 0;
    return parked;
  }

  const PRINTER_INFO_2W* info = printerInfo;
  void* fetched = nullptr;
  DWORD fetchError = ERROR_SUCCESS;
  if (info == nullptr) {
    fetched = CfgGetPrinterInfo(printer, 2);
    info = static_cast<const PRINTER_INFO_2W*>(fetched);
    if (info == nullptr) fetchError = GetLastError();
  }

  const DWORD mode = flags & kContextModeMask;
  const bool full = mode <= kContextLastFullMode;
  // The graphics library never shows a name: its contexts go without the name tables.
  const DriverDatabase* database = kCfgGraphicsBuild ? CfgGetContextTemplateWithoutNames() : CfgGetContextTemplate();
  auto* context = static_cast<DriverContext*>(CfgAllocZeroed(sizeof(DriverContext)));
  if (context == nullptr) {
    CfgFreeIfSet(fetched);
    return nullptr;
  }
  std::memcpy(context, database, sizeof(DriverContext));
  // The template's shared pointers that a context owns itself are replaced or cleared below.
  context->items = nullptr;
  context->pages = nullptr;
  context->identity = nullptr;
  context->settingsBlock = nullptr;
  context->model = nullptr;
  context->workArea = nullptr;
  context->printer = printer;
  context->creatorHandle = creatorHandle;

  context->items = CopyItemTable(database->items);
  if (context->items == nullptr) {
    // Without its item table a context reads every setting as 0 and drops every store: a caller
    // could not tell it from a working one, so creation fails instead.
    CfgFreeIfSet(fetched);
    return RefuseContext(context, ERROR_NOT_ENOUGH_MEMORY);
  }
  // The graphics library shows no pages: its contexts read the database's table and never write
  // it, so they need no copy of their own.
  if (kCfgGraphicsBuild)
    context->pages = const_cast<CountedTable<PageRecord>*>(
        reinterpret_cast<const CountedTable<PageRecord>*>(database->pages));
  else
    context->pages = CopyPageTable(database->pages);
  context->identity = AllocArray<DriverIdentity>(1);
  if (context->identity != nullptr) *context->identity = *database->identity;

  ContextWorkArea* work = AllocArray<ContextWorkArea>(1);
  context->workArea = work;
  if (work != nullptr) {
    CfgCachePrinterInfo(info, context);
    if (driverInfo != nullptr) work->driverInfo = CfgCopyDriverInfo(driverInfo);
    if (info != nullptr) work->printerInfo = CfgCopyPrinterInfo(info);
    for (SettingsBlock*& undo : work->undo) undo = AllocBlock();
    work->mutexFlag = (flags & kContextNoMutex) ? 0 : 1;
    work->accessCheckFlag = (flags & kContextNoAccessCheck) ? 0 : 1;
    work->creationMode = WORD(mode);
    work->creationFlags = WORD(flags);
    work->creationKind = kind;
    work->subMode = subMode;
    if (mode == 0 || mode == 1 || mode == 3) StoGetModelName(context);
    const ModelListEntry* model = CfgFindModelEntry(context, work->modelKey);
    work->modelFeatureMask = model != nullptr ? model->featureMask : 0;
    // The printer interface names its display language after the driver's help file.
    if constexpr (kCfgInterfaceBuild) PrnStoreLanguageCode(context);
    else StoSetLanguageSectionFromResource(context);
    work->undoFontTable = nullptr;
    work->initialSnapshot = AllocBlock();
    work->lockDefaults = AllocBlock();
    CfgInitExtensionModules(context);
  }

  if (full) {
    if (work == nullptr) {
      CfgFreeIfSet(fetched);
      return RefuseContext(context, ERROR_NOT_ENOUGH_MEMORY);
    }
    if (!MdlAttachContextDescription(context)) {
      CfgFreeIfSet(fetched);
      return RefuseContext(context, GetLastError());
    }
    work->evalStack = AllocArray<DWORD>(kEvalStackEntries);
  }
  if constexpr (kCfgInterfaceBuild) {
    // Its contexts always carry the printer's record: one that could not be read is a failure.
    if (info == nullptr) return RefuseContext(context, fetchError);
    if (!IsComplete(context, full, driverInfo, info)) {
      CfgFreeIfSet(fetched);
      return RefuseContext(context, ERROR_NOT_ENOUGH_MEMORY);
    }
  }
  if (full) {
    context->settingsBlock = CfgCreateDefaultSettingsBlock(context);
    // A full context without settings would answer every caller with zeros.
    if (context->settingsBlock == nullptr) {
      CfgFreeIfSet(fetched);
      return RefuseContext(context, ERROR_NOT_ENOUGH_MEMORY);
    }
    if (mode == 0 || (flags & kContextLoadDevice)) StoLoadDeviceSettingsOnOpen(context);
    if constexpr (kCfgInterfaceBuild) {
      if (mode == 0) HandOverBatchJobCodes(context, info);
    }
    CfgSaveInitialSnapshot(context);
  }
  CfgFreeIfSet(fetched);
  // What the build found missing is looked for again by the caller's first text.
  if (work != nullptr) work->missingLibrary.failed = 0;
  return context;
}

void CfgReleaseContext(DriverContext* context) { CfgDestroyContext(context, kReleaseToCache2); }

void CfgDestroyContext(DriverContext* context, DWORD releaseMode) {
  if (context == nullptr) return;
  const DWORD cache = releaseMode == kReleaseToCache2 ? 2 : releaseMode == kReleaseToCache1 ? 1 : 0;
  if (cache != 0 && CfgIsContextParkable(context)) {
    if (DriverContext* evicted = CfgParkContext(context, cache, CfgGetTickCount())) Destroy(evicted);
    return;
  }
  Destroy(context);
}

DWORD CfgSaveInitialSnapshot(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || work->initialSnapshot == nullptr || context->settingsBlock == nullptr) return 0;
  // A second snapshot replaces the first one's arrays instead of leaking them.
  CfgFreeInitialSnapshotCopies(context);
  std::memcpy(work->initialSnapshot->bytes, context->settingsBlock->bytes, kSettingsBlockSize);
  SnapshotList(context, kSetDeviceFontNum, kSetDeviceFont, kFontRecordSize);
  SnapshotList(context, kSetOptionFontNum, kSetOptionFont, kFontRecordSize);
  SnapshotList(context, kSetFontTableNum, kSetFontTable, kFontTableRecordSize);
  SnapshotWholeList(context, kSetInstOptionFontNum, kSetInstOptionFont);
  return 1;
}

void CfgFreeInitialSnapshotCopies(DriverContext* context) {
  if (CfgGetBlockOfKind(context, kBlockSnapshot) == nullptr) return;
  for (DWORD id : {kSetDeviceFont, kSetOptionFont, kSetFontTable, kSetInstOptionFont}) {
    CfgFreeIfSet(reinterpret_cast<void*>(CfgGetInitialSettingById(context, id)));
    CfgSetInitialSettingValue(context, id, 0);
  }
}
