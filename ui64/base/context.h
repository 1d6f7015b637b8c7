// The printer interface's contexts: thin forms of the settings library's builder and release, with
// the argument sets its exports, sheets, feature dialogs and installation code pass.
#pragma once

#include <windows.h>
#include <winspool.h>

#include "core/driver_context.h"

// Creation flags 0, mode word 0.
DriverContext* BaseCreateContext(HANDLE printer, HANDLE name, void* nameText, DWORD kind, const PRINTER_INFO_2W* info2,
                               const DRIVER_INFO_3W* info3);
// Creation flags 0, no DRIVER_INFO_3.
DriverContext* BaseCreateContextNoDriverInfo(HANDLE printer, HANDLE name, void* nameText, DWORD kind,
                                           const PRINTER_INFO_2W* info2);
// Mode word 0.
DriverContext* BaseCreateContextWithFlags(HANDLE printer, HANDLE name, void* nameText, DWORD flags, DWORD kind,
                                        const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3);
// Creation flags 0; a parked context is reused only for the same mode word.
DriverContext* BaseCreateContextWithMode(HANDLE printer, HANDLE name, void* nameText, DWORD kind, DWORD modeWord,
                                       const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3);
