// Minimal versions of steps owned by areas built on top of the settings core (see the header).
#include "core/context_hooks.h"

#include <initializer_list>

#include "core/derived_paper.h"
#include "core/devmode_layout.h"
#include "core/driver_context.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "model/model_cache.h"
#include "core/system_services.h"
#include "model/computed_items.h"

DWORD MdlAttachContextDescription(DriverContext* context) {
  context->model = MdlLoadModelDescription(context);
  return context->model != nullptr ? 1 : 0;
}


void StoLoadDeviceSettingsOnOpen(DriverContext* /*context*/) {}

DWORD StoLoadResourceString(DriverContext* /*context*/, DWORD /*id*/, WCHAR* buffer, DWORD capacity) {
  if (buffer != nullptr && capacity > 0) buffer[0] = 0;
  return 0;
}

void StoFreeResourceLibraries(DriverContext* context) {
  if (context == nullptr) return;
  if (context->languageLibrary != nullptr) FreeLibrary(context->languageLibrary);
  if (context->secondLibrary != nullptr) FreeLibrary(context->secondLibrary);
  context->languageLibrary = nullptr;
  context->secondLibrary = nullptr;
}

void StoLoadUserSizeByIndex(DriverContext* /*context*/, DWORD /*index*/) {}

void StoFreeFontLists(DriverContext* context, SettingsBlock* block) {
  if (context == nullptr || block == nullptr) return;
  for (DWORD id : {kSetFontTable, kSetDeviceFonts, kSetOptionFonts, kSetInstOptionFonts}) {
    ContextSettingItem* item = CfgFindSettingItem(context, id);
    if (item == nullptr || block != context->settingsBlock) continue;
    CfgFreeIfSet(reinterpret_cast<void*>(CfgReadSettingValue(context, item)));
    CfgWriteSettingValue(context, item, 0);
  }
}

ULONG_PTR MdlGetComputedItemValue(DriverContext* context, DWORD settingId) {
  return MdlCalcVirtualItem(context, settingId);
}

void CfgUpdateSourcePaperGeometryOriented(DriverContext* context) {
  if (SettingsBlock* block = CfgGetSettingsBlock(context)) {
    DEVMODEW* d = reinterpret_cast<DEVMODEW*>(block->bytes);
    CfgUpdateSourcePaperGeometryOriented(WORD(d->dmPaperSize), kSetPaperSize, context, d);
  }
}
void CfgUpdateOutputPaperGeometryOriented(DriverContext* context, DWORD paperSize) {
  CfgUpdateOutputPaperGeometry(paperSize, kSetOutPaperSize, context, nullptr);
}
