// Reading a status item: the core behind WENXDrvGetStatus (version compare, printer, last error)
// and the steps the item getters share.
#pragma once

#include <windows.h>

#include "api_items.h"
#include "db/db.h"

// 0 when the caller's version is 0 or the item's own; 1 when it is older; 2 when it is newer.
// Versions compare unsigned: a negative caller version counts as newer than any layout.
LONG ApiCompareStatusVersion(DWORD itemVersion, LONG callerVersion);

// The core of WENXDrvGetStatus on the current handle: the size of the filled record (the size
// alone without a record), or -1 with the handle's last error telling why. The record's first
// field receives the version of the layout it was filled in.
LONG ApiGetStatusItem(DriverContext* context, DWORD id, void* record, LONG recordVersion);

// The size of the caller's layout of an item with several layouts. -1 with last error 6 when the
// active interface version is below the lowest one of that layout (or the item has no such
// layout); version 0 answers 0, a layout of no size.
LONG ApiGetRecordSize(DriverContext* context, DWORD item, LONG recordVersion);

// Clears a text field of `width` bytes at `offset` of a caller's record, then puts the ANSI form
// of a text setting there when its length lies within minChars..maxChars (maxChars below the
// width); a text outside that range leaves the field empty.
void ApiPutSettingText(DriverContext* context, DWORD setting, void* record, DWORD offset, DWORD width, DWORD minChars,
                       DWORD maxChars);
// A length of 1200-dpi dots in 0.1 mm.
LONG ApiDotsToTenthMm(ULONG_PTR dots);
