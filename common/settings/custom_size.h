// The custom paper size module (slot 4): the inch display of a custom size kept in step with the
// stored size, and the limits a custom size may take for its tray and orientation.
#pragma once

#include <windows.h>

#include "db/db.h"

// Pages of the custom-size dialogs.
constexpr DWORD kPageFreeSize = 1017;
constexpr DWORD kPageFreeSizeInput = 1041;

// The limits of a custom size for a tray and orientation (compared as signed 16-bit), in 1200-dpi
// counts on the display unit's grid: the maximum rounded down, the minimum up. With `lengthFlag`
// the length pair, else the width pair. 1, or 0 with the outputs left alone when no row fits.
DWORD CfgGetCustomPaperLimits(DriverContext* context, LONG tray, LONG orientation, LONG* maximum, LONG* minimum,
                              BOOL lengthFlag);
// 1 when a stored user size may be used: its tray and orientation are values of the editor's
// settings and its width and length (1200-dpi counts) lie inside the limit row of that tray and
// orientation (either display unit's columns), or, for a tray without a row, inside the driver's
// custom paper range. A size outside is treated as missing.
BOOL CfgIsUserSizeWithinLimits(DriverContext* context, LONG width, LONG length, LONG tray, LONG orientation);
// The limits of one custom-size edit or spin control on the context's current page (1017 or
// 1041). 0 for another control or page, or when no row fits.
DWORD CfgGetCustomPaperControlLimits(DriverContext* context, const ControlRecord* control, LONG* maximum,
                                     LONG* minimum);
// The same for the edits of page `pageId` (1017 or 1041), whichever page is current.
DWORD CfgGetCustomPaperControlLimitsOn(DriverContext* context, DWORD pageId, const ControlRecord* control,
                                       LONG* maximum, LONG* minimum);
// The per-model limit table of the printer's model, or null (every model uses the default table).
const CustomSizeLimitRow* CfgFindModelPaperLimitTable(DriverContext* context);
// The first usable length (or width) edit of the input page 1041: it exists and bits 0-1 of its
// state word are 0. Null when none.
const ControlRecord* CfgFindEnabledCustomSizeEdit(DriverContext* context, const PageRecord* page, BOOL length);
// Recomputes the inch display values (594, 595) from the stored size, kept inside the ranges of
// the input page's edits.
void CfgClampCustomPaperInchSize(DriverContext* context);
// The tray and orientation settings the current page edits: 1 with their ids, 0 on another page.
DWORD CfgGetCustomSizePageSettings(DriverContext* context, DWORD* traySetting, DWORD* orientSetting);
// The same for page `pageId`.
DWORD CfgGetCustomSizePageSettingsOf(DriverContext* context, DWORD pageId, DWORD* traySetting, DWORD* orientSetting);
