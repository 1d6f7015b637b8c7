// The tint-block UI plug-in: bound from the install path its plug-in list gives, started with the
// printer's facts, and its page added to the device sheet. Any failing step unloads it again.
#include "printer/tint_block.h"

#include <compstui.h>

#include <cstring>

#include "base/accessors.h"
#include "base/ui_work_area.h"
#include "core/driver_context.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "store/paths.h"
#include "store/plugins.h"
#include "db/setting_ids.h"

namespace {

constexpr WORD kStartRecordSeventeen = 17;
constexpr WORD kStartRecordOne = 1;

TintBlockBinding* BindingOf(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr ? &BaseGetWorkArea(work)->tintBlock : nullptr;
}

TintBlockInterface* InterfaceOf(const TintBlockBinding& binding) {
  return static_cast<TintBlockInterface*>(binding.iface);
}

// The start record of the printer, or false when the printer has no model-list entry.
bool FillStartRecord(DriverContext* context, TintBlockStartRecord* record) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  const ModelListEntry* entry = CfgFindModelEntry(context, work->modelKey);
  if (entry == nullptr || context->settingsBlock == nullptr) return false;
  *record = TintBlockStartRecord{};
  record->size = sizeof(TintBlockStartRecord);
  record->queueName = StoGetSettingsSectionCached(context);
  record->mayWrite = CfgGetBlockNoPermission(context->settingsBlock) == 0 ? 1 : 0;
  record->colorMachine = BaseGetMachineTypeBits(reinterpret_cast<const DEVMODEW*>(context->settingsBlock->bytes)) & 1;
  record->authenticationMode = DWORD(CfgGetSettingValue(context, kSetPrnFuncAuthenticationMode));
  // The three words as they lie in the entry after its name.
  static_assert(sizeof(ModelListEntry::number1) + sizeof(ModelListEntry::number2) + sizeof(WORD) <=
                sizeof(ModelListEntry) - offsetof(ModelListEntry, number1));
  std::memcpy(record->modelValues, reinterpret_cast<const BYTE*>(entry) + offsetof(ModelListEntry, number1),
              sizeof(record->modelValues));
  record->seventeen = kStartRecordSeventeen;
  record->one = kStartRecordOne;
  return true;
}

// Steps 2 to 7 of a load; false at the first that fails (the caller unloads).
bool Bind(DriverContext* context, TintBlockBinding* binding, const char* installPath) {
  WCHAR path[MAX_PATH] = {};
  CfgAnsiToWide(path, installPath, MAX_PATH);
  path[MAX_PATH - 1] = 0;
  binding->module = LoadLibraryW(path);
  if (binding->module == nullptr) return false;

  TintBlockStartRecord record{};
  if (!FillStartRecord(context, &record)) return false;

  binding->getInterface = GetProcAddress(binding->module, INST_TINT_BLOCK_GET_INTERFACE);
  binding->disposeInterface = GetProcAddress(binding->module, INST_TINT_BLOCK_DISPOSE_INTERFACE);
  if (binding->getInterface == nullptr || binding->disposeInterface == nullptr) return false;
  TintBlockInterface* iface = nullptr;
  if (reinterpret_cast<TintBlockGetInterfaceProc>(binding->getInterface)(kTintBlockInterfaceVersion, &iface) != 0 ||
      iface == nullptr)
    return false;
  binding->iface = iface;

  void* session = nullptr;
  if (iface->startSession == nullptr) return false;
  iface->startSession(&session);
  if (session == nullptr) return false;
  binding->session = session;

  HPROPSHEETPAGE page = nullptr;
  if (iface->start == nullptr || iface->start(&record, &page, session) != 0 || page == nullptr) return false;

  const ContextWorkArea* work = CfgGetWorkArea(context);
  if (work->sheetCallback != nullptr &&
      work->sheetCallback(work->sheetHandle, CPSFUNC_ADD_HPROPSHEETPAGE, reinterpret_cast<LPARAM>(page), 0) != 0)
    return true;
  // A page the sheet did not take is nobody's: it goes before its plug-in does.
  DestroyPropertySheetPage(page);
  return false;
}

}  // namespace

DWORD PrnLoadTintBlockPlugin(DriverContext* context) {
  TintBlockBinding* binding = BindingOf(context);
  if (binding == nullptr) return 0;
  // A sheet loads the plug-in once; a binding left from before goes first.
  PrnUnloadTintBlockPlugin(context);
  char installPath[kTintBlockPathBytes] = {};
  binding->listed = StoHasTintBlockPlugin(context) ? 1 : 0;
  binding->pathFound = StoGetTintBlockPluginPath(context, installPath) ? 1 : 0;
  if (!binding->listed || !binding->pathFound) return 0;
  if (Bind(context, binding, installPath)) return 1;
  PrnUnloadTintBlockPlugin(context);
  return 0;
}

DWORD PrnUnloadTintBlockPlugin(DriverContext* context) {
  TintBlockBinding* binding = BindingOf(context);
  if (binding == nullptr) return 1;
  TintBlockInterface* iface = InterfaceOf(*binding);
  if (iface != nullptr && binding->session != nullptr && iface->endSession != nullptr)
    iface->endSession(binding->session);
  if (iface != nullptr && binding->disposeInterface != nullptr)
    reinterpret_cast<TintBlockDisposeInterfaceProc>(binding->disposeInterface)(iface);
  if (binding->module != nullptr) FreeLibrary(binding->module);
  const INT listed = binding->listed, pathFound = binding->pathFound;
  *binding = TintBlockBinding{};
  // The two answers stay: the sheet and the DEVMODE merge read them.
  binding->listed = listed;
  binding->pathFound = pathFound;
  return 1;
}
