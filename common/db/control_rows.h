// The control rows of all pages and the blocks they point to. Only the database's own sources
// address these arrays; everyone else reaches a page's rows through its PageRecord.
#pragma once

#include "db/db_private.h"

// Rows of all pages, page after page in page order. The array is filled on first use: read it
// only after CfgControlRows() (the page table's accessor calls it); its address is constant.
constexpr DWORD kControlRowCount = 1397;
extern ControlRecord g_CfgControlRows[kControlRowCount];
const ControlRecord* CfgControlRows();

// Extra blocks (control_blocks.cpp).
extern const ControlSummaryBlock kSummary_status;
extern const ControlSummaryBlock kSummary_maint;
extern const ControlSummaryBlock kSummary_limit;
extern const ControlSummaryBlock kSummary_version;
extern const ControlRestrictedEntryBlock kRestrictedEntries;
extern const ControlRepeatStepBlock kRepeatStepDown;
extern const ControlRepeatStepBlock kRepeatStepUp;
extern const ControlScrollBlock kSliderScroll[6];
extern const WORD kSampleBlock[9];
extern const WORD kStampPreviewBlock[15];
extern const WORD kHiddenFunctionSettings[96];
