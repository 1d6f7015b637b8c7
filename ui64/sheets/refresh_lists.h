// The engine's re-initialisation lists: the fixed {page, control} pairs of the preset selectors,
// the N-up and duplex lists, the paper sources, the output trays and the paper sizes, each
// re-initialised on the pages that are open. They are the default refresh entries of the service
// table (sheets/dialog_services.h); the feature dialogs find an open control here too.
#pragma once

#include <windows.h>

#include "db/db.h"

// One {page, control} pair of a re-initialisation list; a page id of 0 ends the list.
struct DialogControlRef {
  WORD pageId;
  WORD controlId;
};
// Re-initialises (ShtInitControl) every listed control whose page is open and whose control exists.
void ShtReinitControls(DriverContext* context, const DialogControlRef* list);
// The open page with id `pageId` and its control `controlId`; false when either is missing.
bool ShtFindOpenControl(DriverContext* context, WORD pageId, WORD controlId, PageRecord** page,
                       ControlRecord** control);

// Re-initialises the preset selectors and preset-name fields of every open page: the sixteen
// preset controls in their fixed order; the two icon lists fall back to entry 0 when their value
// lies past the preset count.
void ShtReinitPresetControls(DriverContext* context);
// Re-initialise the N-up and duplex, paper-source, output-tray and paper-size lists of the open
// pages.
void ShtReinitNupDuplexControls(DriverContext* context);
void ShtReinitTrayControls(DriverContext* context);
void ShtReinitOutputTrayControls(DriverContext* context);
void ShtReinitPaperSizeControls(DriverContext* context);
