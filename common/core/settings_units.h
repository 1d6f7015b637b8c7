// Lengths and their units: 0.1 mm (unit 1) or 1/100 inch (unit 2), dots at a resolution in dpi,
// and the 1200-dpi counts the settings keep; the lengths a control shows and the ranges it allows;
// and the pending-refresh mask of the current settings block. The conversions the model uses too
// (CfgDotsToLength, CfgFromDisplayLength, CfgGetCustomSizeLimits, CfgGetPendingRefresh,
// CfgClearPendingRefresh) are declared in core/context_services.h.
#pragma once

#include <windows.h>

#include "core/context_services.h"
#include "db/db.h"

// --- Units ---------------------------------------------------------------------------------------

// a * c / b without an intermediate overflow, truncated; 0 when b or c is 0.
LONG CfgScaleValue(LONG a, LONG b, LONG c);
// a * b / c, or -1 when c is 0.
LONG CfgMulDiv(LONG a, LONG b, LONG c);
LONG CfgDotsToTenthMm(LONG dots, LONG dpi);
LONG CfgTenthMmToDots(LONG length, LONG dpi);
LONG CfgDotsToHundredthInch(LONG dots, LONG dpi);
LONG CfgHundredthInchToDots(LONG length, LONG dpi);
// Length -> dots through an even 1200-dpi count that does not exceed the length; 0 for another
// unit.
LONG CfgLengthToDots(DWORD unit, LONG length, LONG dpi);
// Whether lengths are shown in 0.1 mm (setting 171 is 0).
BOOL CfgIsMetricDisplay(DriverContext* context);
// 1200-dpi value (or, with a non-zero id, that setting's option code) -> display length.
LONG CfgToDisplayLength(DriverContext* context, DWORD settingId, LONG value);
// A control's own range (1200-dpi counts): the Numeric range of its setting in the model
// description. 1, or 0 with the outputs left alone.
DWORD CfgGetControlRawRange(DriverContext* context, const ControlRecord* control, LONG* minimum, LONG* maximum);
// A control's range in display units: custom-size edits and spins take the limits of their tray
// and orientation as they are; any other control its own range, the minimum rounded up and the
// maximum rounded down onto the display grid. 1, or 0 with the outputs left alone.
DWORD CfgGetControlRangeInDisplayUnits(DriverContext* context, const ControlRecord* control, LONG* minimum,
                                       LONG* maximum);
// The same with the custom-size limits of page `pageId` instead of the current page's.
DWORD CfgGetControlRangeInDisplayUnitsOn(DriverContext* context, DWORD pageId, const ControlRecord* control,
                                         LONG* minimum, LONG* maximum);

// --- Pending refresh -----------------------------------------------------------------------------

void CfgAddPendingRefresh(DriverContext* context, DWORD bits);
