// The output paper: the size the automatic choice gives (A4 or A3, letter or tabloid by region and
// by the size class a module answers), the size a job really prints on, and the settings that
// follow a paper change. The two answers the model asks for too (CfgNeedsFitToOutputPaper,
// CfgGetEffectiveOutputPaperSize) are declared in core/context_services.h; the paper geometry the
// choice feeds is in core/derived_paper.h.
#pragma once

#include <windows.h>

#include "core/context_services.h"

// Whether the region reads letter-size papers: a driver of that type with a locale set, turned
// round by the hidden switch (setting 365 at 1).
BOOL CfgIsLetterRegion(DriverContext* context);
DWORD CfgComputeAutoOutputPaperSize(DriverContext* context);
// Kind 1: paper geometry and scaling ratios after a paper change; 3/4: load the user size slot of
// setting 8/46. Other kinds or no context: nothing.
void CfgUpdatePaperDependents(DriverContext* context, DWORD kind);
