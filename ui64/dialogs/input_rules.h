// What users may type or paste into the driver's text fields, and the confirmations of job
// passwords, authentication passwords and network keys (job-type page 1019, authentication page
// 4022, advanced page 4019, and the user-ID edits of page 1010). The job-type module's page
// procedure offers every message here first.
#pragma once

#include <windows.h>

#include "db/db.h"

// 1 when the message was consumed (a refused character or paste is swallowed, a confirmation
// kept its dialog open), else 0 and the page engine goes on.
DWORD DlgInputRulesProc(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                        WPARAM wParam, LPARAM lParam);
