// Small accessors of the printer interface: single reads of a DEVMODE byte, a setting or a table.
#pragma once

#include <windows.h>

#include "db/db.h"
#include "db/drawing_tables.h"
#include "db/installed_options.h"
#include "db/output_options.h"
#include "db/pictures.h"

// The picture placements of the preview painter; a row with picture id 0 ends the table.
using BasePreviewLayoutRow = PreviewLayoutRow;
// The installed-option table of the options dialog; a row with key 0 ends it.
using BaseInstalledOptionRow = InstalledOptionRow;

// The private part of a DEVMODE of this driver: its byte 220.
BYTE* BaseGetPrivateDevmodePart(DEVMODEW* devmode);
const BaseInstalledOptionRow* BaseGetInstalledOptionTable(DriverContext* ignored);
// The paper-source and output-tray hot spots of the printer picture (ended by key 0); with
// `fromRightEdge` the rows count x from the picture's right edge (negative x). One pair serves
// every picture layout of this driver.
const HotSpotRow* BaseGetTrayHotSpotTable(DriverContext* ignored, BOOL fromRightEdge = FALSE);
const HotSpotRow* BaseGetOutputHotSpotTable(DriverContext* ignored, BOOL fromRightEdge = FALSE);

// The environment flags of the context's current settings (DEVMODE bytes 1222-1225 and 1229).
BYTE BaseGetPrintLogFlag(DriverContext* context);
BYTE BaseGetBidiFlag(DriverContext* context);
BYTE BaseGetNoPermissionFlag(DriverContext* context);
BYTE BaseGetPresentUiModeFlag(DriverContext* context);
BYTE BaseGetUserCodeGetFlag(DriverContext* context);
// Readers of any DEVMODE of this driver (1,236 bytes): the machine-type bits (byte 810), the
// N-up post kind (byte 446) and dmColor.
BYTE BaseGetMachineTypeBits(const DEVMODEW* devmode);
BYTE BaseGetNupPostKind(const DEVMODEW* devmode);
SHORT BaseGetDevmodeColor(const DEVMODEW* devmode);

// The first output option whose setting is not 0, else the end row.
const OutputOptionRow* BaseFindInstalledOutputOption(DriverContext* context);
// 1 when `value` is a tray value of an output option: the third column for selector 0x20, the
// second for any other.
DWORD BaseIsOutputOptionTrayValue(DWORD value, DWORD selector);
// The N-up table and its row count.
const NupRow* BaseGetNupTable(DWORD* count);
