// The custom paper size dialogs of the interface: the ten user sizes of the list dialog 1017 with
// their editor, the custom size input dialog 1041 that edits the paper or the print size, and the
// display-unit dialog 1013. The operations that save, re-save and re-initialise the user sizes are
// lists/user_sizes.h.
// Lengths are 1200-dpi dots unless a name says otherwise.
#pragma once

#include <windows.h>

#include "db/db.h"

// Module command handler: 200 binds dialog 1041 to the paper size, 201 to the print size, 202 puts
// the longer side into the length, 203/204 take the feed tray of the custom size of dmPaperSize /
// xdmOutPaperSize, 205 stores the editor into the current slot. 1 when handled, else 0.
DWORD DlgCustomSizeCommand(DriverContext* context, WORD command, void* privateBuffer);
// Module dialog handler: pages 1017, 1041 and 1013. 1 when the message was consumed.
DWORD DlgCustomSizeDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                              WPARAM wParam, LPARAM lParam, void* privateBuffer);
DWORD DlgFreeSizeListPageProc(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                              WPARAM wParam, LPARAM lParam);
DWORD DlgFreeSizeInputPageProc(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                               WPARAM wParam, LPARAM lParam);
// The display-unit dialog's OK: keeps the custom size as entered when the unit changes. Always 0.
DWORD DlgUnitPageProc(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam,
                      LPARAM lParam);

// Millimetres (xdmDspUnit 0) and dmPaperSize 256.
BOOL DlgIsMetricCustomPaper(DriverContext* context);
// 1 when `value` equals the model default of the first enabled length (or width) edit of page 1041.
BOOL DlgIsCustomSizeAtDefault(DriverContext* context, LONG value, BOOL lengthFlag);
