// Device capabilities of the printer interface: the answers to an application's or the print
// system's DeviceCapabilities queries. Constant answers and answers of the context template build
// no context; printer-data and stored-DEVMODE answers read the printer; the rest come from a
// device-capability context with the caller's DEVMODE merged in, parked in cache 1 afterwards so
// that a run of queries reuses it. List answers follow the DeviceCapabilities contract: the count
// always, the values only into a given output.
#pragma once

#include <windows.h>
#include <wingdi.h>

#include "db/db.h"

// Every code 1-33 (low 16 bits of `code`); -1 (0xFFFFFFFF) for any other code, an unsupported one
// and a failed query. `deviceName` is not used.
DWORD UiDeviceCapabilities(HANDLE printer, const WCHAR* deviceName, DWORD code, void* output, const DEVMODEW* devmode);

// A code answered by a device-capability context: the printer's records are required, the
// first-use check (mode 0) must pass unless the printer was renamed, the caller's DEVMODE is merged
// (except for DC_TRUETYPE and DC_DATATYPE_PRODUCED) and the context goes back into cache 1. -1 on
// any failure.
LONG UiGetContextCapability(HANDLE printer, DWORD code, void* output, const DEVMODEW* devmode);

// DC_COLORDEVICE from the printer's stored DEVMODE and colour lock: -1 without a stored DEVMODE of
// this driver.
LONG UiGetStoredDevmodeCapability(HANDLE printer, DWORD code);
// The printer's stored DEVMODE into `buffer` (kDevmodeSize bytes): copied only within its own
// dmSize + dmDriverExtra and within what the spooler returned, the rest zero. 1 when a DEVMODE of
// this driver was copied; 0 (buffer all zero) otherwise.
DWORD UiReadStoredDevmode(HANDLE printer, DEVMODEW* buffer);
// DC_DUPLEX from the printer data of the duplex unit (setting 10014's value name, 4 bytes): -1
// when it cannot be read, 1 when it is set or the lock default forces duplex on, else 0.
LONG UiGetDuplexCapability(HANDLE printer, DWORD code);
// DCTT_BITMAP, with DCTT_SUBDEV when the device substitutes TrueType fonts (setting 348 bit 0).
LONG UiGetTrueTypeCapability(DriverContext* context);
// 1 when the sort type offers a value other than a lone 0.
LONG UiGetCollateCapability(DriverContext* context);
// "WENX" in the first 32-character slot of `output` (may be null); always 1.
LONG UiGetPersonality(WCHAR* output);
// The integer "PPM" of the driver INI in the section of the printer's driver name; 0 by default.
LONG UiGetPrintRatePpm(HANDLE printer);
// The papers loaded in installed trays, each code once in tray order, as 64-character names into
// `output` (may be null). Their count.
LONG UiListMediaReady(DriverContext* context, WCHAR* output);
// 1 when the staple type has at least one allowed value, else 0.
LONG UiGetStapleCapability(DriverContext* context);
// The pages-per-sheet values offered: all five unless the lock default locks N-up, then 1 and the
// stored DEVMODE's kind (when it is another row of the table). Count; 0 when locked and no stored
// DEVMODE exists. `lockBits` is the lock-default byte.
LONG UiListNupValues(HANDLE printer, BYTE lockBits, LONG* output);
