// Steps of context creation and of the settings store that belong to areas built on top of this
// one (model descriptions, defaults, printer data, extension modules, resources). Each is
// a minimal version here, documented with what it does now, and is replaced by its own area.
#pragma once

#include <windows.h>

#include "core/extension_modules.h"
#include "db/db.h"

// Parsed model descriptions of the process: loads (or finds) the description of the context's
// printer (its driver's data file, through the .BCS cache) and attaches it. Answers 0 when the
// description cannot be had (the context is then destroyed).
DWORD MdlAttachContextDescription(DriverContext* context);
// Frees every parsed model description of the process (process detach); model/model_cache.cpp.
void MdlFreeDescriptionCache();

// Fills a new settings block for a full context from the printer's stored DEVMODE or defaults
// (devmode_defaults.cpp, in the context's creation mode).
SettingsBlock* CfgCreateDefaultSettingsBlock(DriverContext* context);
// Loads the printer's device settings from printer data and device answers. Now: nothing.
void StoLoadDeviceSettingsOnOpen(DriverContext* context);

// Loads string resource `id` of the language resource library into `buffer`; answers the length.
// Now: 0 (empty text).
DWORD StoLoadResourceString(DriverContext* context, DWORD id, WCHAR* buffer, DWORD capacity);
// Frees the language and second resource libraries of a context.
void StoFreeResourceLibraries(DriverContext* context);
// Loads user size slot `index` into the context's settings. Now: nothing.
void StoLoadUserSizeByIndex(DriverContext* context, DWORD index);
// Frees the font arrays held by the list settings of a settings block and clears their slots.
void StoFreeFontLists(DriverContext* context, SettingsBlock* block);

// Value of a computed condition item: MdlCalcVirtualItem (the stored bits are never used).
ULONG_PTR MdlGetComputedItemValue(DriverContext* context, DWORD settingId);
// Paper geometry of the source paper (dmPaperSize) and of the output paper (CfgUpdateSource- and
// CfgUpdateOutputPaperGeometry).
void CfgUpdateSourcePaperGeometryOriented(DriverContext* context);
void CfgUpdateOutputPaperGeometryOriented(DriverContext* context, DWORD paperSize);
