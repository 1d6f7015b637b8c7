// The administrator's lock bits, settings 10418-10433: 10418-10426 say which settings the
// administrator locked. Each answers 0 without a context or setting. The model reads two of them
// (the default and the resolution lock), declared in core/context_services.h.
#pragma once

#include <windows.h>

#include "db/db.h"

// 1 when any lock bit (10418-10433) is set.
BOOL CfgHasAnyLockBit(DriverContext* context);
// 1 when the paper trays are locked (10419).
BOOL CfgIsTrayLocked(DriverContext* context);
// 1 when the media type is locked (10420).
BOOL CfgIsMediaTypeLocked(DriverContext* context);
// 1 when the pages per sheet are locked (10421).
BOOL CfgIsNupLocked(DriverContext* context);
// 1 when every pages-per-sheet choice is locked (10422).
BOOL CfgIsNupAllLocked(DriverContext* context);
// 1 when two-sided printing is locked (10423).
BOOL CfgIsDuplexLocked(DriverContext* context);
// 1 when the print type is locked (10424).
BOOL CfgIsPrintTypeLocked(DriverContext* context);
// 1 when the colour mode is locked (10426).
BOOL CfgIsColorLocked(DriverContext* context);
