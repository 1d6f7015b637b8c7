// What a job may change beyond drawing: the job strings an application sets by escape, the job's
// settings prepared at the document's start, the per-job DEVMODE rules (collation, fit to output
// paper, automatic output size) with the output-paper states saved around the DEVMODE record, and
// what a device reset carries to the next device of the same job.
#pragma once

#include <windows.h>

#include "db/setting_ids.h"

struct DriverContext;
struct Pdev;

// Stores `bytes` bytes of ANSI text (stopping at a NUL) into a text setting, cut to the field's
// size minus one and terminated. 1, or 0 when the setting is no text setting of the context.
DWORD GrSetJobText(DriverContext* context, DWORD settingId, const char* text, SIZE_T bytes);

// Copies the job strings (203, 204, 207, 202, 206, 231, 232, 208, 1112, 1114, 1113) from one
// context to another. Null either: nothing.
void GrCopyJobStrings(DriverContext* target, DriverContext* source);

// 1 when both DEVMODEs exist and agree in dmColor, dmPrintQuality and the duplex function bit.
DWORD GrAreDevmodesCompatible(const DEVMODEW* a, const DEVMODEW* b);
// Writes the page-level fields of `source` into `target` (both this driver's full DEVMODEs).
void GrTakePageFields(DEVMODEW* target, const DEVMODEW* source);
// With both copies this driver's own full-size DEVMODEs and compatible, `newCopy` becomes the old
// job's DEVMODE with its own page-level fields. 1 when it changed `newCopy`; anything else
// (a copy of another size or driver, no memory) carries nothing and reads nothing beyond the
// copies' headers.
DWORD GrCarryDevmodeAcrossReset(const DEVMODEW* oldCopy, DEVMODEW* newCopy);

// The output-paper states (settings 46, 55, 87) of fit to output paper and of the automatic
// output size. Save with `save` stores the three settings and marks the state; without, clears
// the mark. Restore sets a marked state's settings back. Nothing without a context or work area.
void GrSaveFitState(DriverContext* context, BOOL save);
void GrSaveAutoSizeState(DriverContext* context, BOOL save);
void GrRestoreFitState(DriverContext* context);
void GrRestoreAutoSizeState(DriverContext* context);
BOOL GrIsFitStateSaved(DriverContext* context);
BOOL GrIsAutoSizeStateSaved(DriverContext* context);
void GrSetFitStateSaved(DriverContext* context, BOOL saved);
void GrSetAutoSizeStateSaved(DriverContext* context, BOOL saved);

// The per-job DEVMODE rules on the context's current DEVMODE: collation from dmCollate, fit to
// output paper (setting 348 bit 0x8), automatic output size (bit 0x20), then module event 37.
void GrApplyJobDevmodeRules(DriverContext* context);
void GrApplyFitToOutputPaper(DriverContext* context);
void GrApplyAutoOutputSize(DriverContext* context);

// The job's settings at the document's start: the job strings kept across the printer data, the
// device settings and the merge of `devmode` (null: none) with `mergeFlags`, the per-job rules,
// the bidirectional marker, the job strings of the job-code store, the preview flag. 1, or 0 with
// ERROR_TIMEOUT when the settings mutex kept the stored settings from it (the job must not start).
DWORD GrPrepareJobSettings(DriverContext* context, const DEVMODEW* devmode, DWORD mergeFlags, HANDLE printer,
                           DWORD jobId);

// At a document's start: xdmBiDirect 1 when stored device-query answers are in force (the status
// INI's flag, or the printer data's for a server connection or an INI without the flag), else 0.
void GrMarkBidiFromStoredResults(DriverContext* context);

// The record-247 bracket of a page: the saved output-paper states put back before the DEVMODE is
// written, and applied again (their marks cleared) afterwards.
void GrRestoreStatesForDevmodeRecord(DriverContext* context);
void GrReapplyStatesAfterDevmodeRecord(DriverContext* context);
