// The read-only summaries of the current settings: the status dialog's settings summary (page
// 1020, control 2248) and the same builder for the maintenance page's preset summary (2148), the
// limitation status (3164) and the version dialog (3086). Each control carries its list of
// entries; compiled-in display rules decide which apply to the current settings.
#pragma once

#include <windows.h>

#include "db/chapter_trays.h"
#include "db/db.h"

// Characters of a summary text, terminator included.
constexpr DWORD kSummaryTextChars = 10240;
// Characters that must remain after an ordinary line, or the text ends with the marker.
constexpr DWORD kSummaryReserveChars = 256;

// The row of the status module: page 1020 goes to DlgStatusPageProc; others 0.
DWORD DlgStatusDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                          WPARAM wParam, LPARAM lParam, void* privateBuffer);
// WM_PAINT of control 2248 builds its summary; always 0, so painting goes on.
DWORD DlgStatusPageProc(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                        WPARAM wParam);
// Builds the control's summary from the current settings and sets it as the control's text when
// it differs from what the control shows. Nothing without a control window or memory.
void DlgBuildSummaryText(DriverContext* context, PageRecord* page, ControlRecord* control);
// Builds the summary of `entries` into `buffer` (`capacity` characters, at most
// kSummaryTextChars used; always terminated). The length written.
DWORD DlgFormatSummary(DriverContext* context, const SummaryEntry* entries, DWORD count, WCHAR* buffer,
                       DWORD capacity);
// The tray-code row of `trayCode`, or the table's end row (label 0).
const ChapterTrayCodeRow* DlgGetTrayCodeRow(DWORD trayCode);
