// The commit of the property sheets: on Apply and when a sheet closes with OK, the settings of the
// context reach the job-code store, the printer data, the settings files and the caller's DEVMODE,
// and compstui learns the result.
//
// The writes to the job-code store, printer data, the settings files and the directory publication
// are best effort: their failures change no answer. The one failure that does is a caller's pdmOut
// that the DEVMODE copy refuses: the caller would otherwise take a DEVMODE that was never written.
#pragma once

#include <windows.h>

#include "db/db.h"

// Apply of the open sheet: sets the applied flag, runs ShtApplySheetSettings, renews the initial
// snapshot, reads job-code group `kJobCodeGroupUser` back and puts xdmPresentUIMode back as it
// was. With a compstui callback: a device sheet first asks the spooler to update the printer's
// directory entry (level 7, DSPRINT_UPDATE), then reports CPSUI_OK; a document sheet reports only
// when the caller's fMode has DM_UPDATE or DM_OUT_BUFFER, CPSUI_OK, or CPSUI_CANCEL when its pdmOut
// was refused. The apply's result; 0 without a work area.
DWORD ShtCommitSheetSettings(DriverContext* context);
// The apply by sheet kind. Device sheet: job-code item `kJobCodeBitNetworkKey` (emptied everywhere
// when it is not set), the preset refresh and ShtCommitDeviceSettings (mode 3). Document sheet:
// job-code group `kJobCodeGroupJobLogin` (`kJobCodeGroupNoUserCode` without feature kind 0) and
// `kJobCodeBitUserCode`, then ShtCommitDocumentSettings (mode 4). The commit's result; 0 for a
// context without a sheet kind.
DWORD ShtApplySheetSettings(DriverContext* context);
// The device sheet's commit (mode 3 when it closes): the user code, the derived DEVMODE fields
// (`mode` goes to CfgUpdateDerivedDevmodeFields), the printer-data copies of the device settings
// and the font tables; the substitution table kept for a cancel is freed. 1; 0 without a context,
// or when a printer-data write failed: the save-failed warning (65001, the write's error, or
// ERROR_WRITE_FAULT when it was lost, as its status) was shown and the last error is that error.
// A device sheet opened without permission answers 1 whatever the writes did (it offered nothing
// to change).
DWORD ShtCommitDeviceSettings(DriverContext* context, DWORD mode);
// The document sheet's commit (mode 3 when it closes, 4 on Apply): the derived DEVMODE fields,
// then ShtSaveDocumentSettings. Its result. `confirmedSheet`: the user confirmed the sheet (OK or
// Apply), so its settings decide the caller's collation (ShtFinishCallerDevmode).
DWORD ShtCommitDocumentSettings(DriverContext* context, DWORD mode, BOOL confirmedSheet);
// ShtFinishCallerDevmode, then the class-3 and class-1 settings to their stores. The result of
// ShtFinishCallerDevmode.
DWORD ShtSaveDocumentSettings(DriverContext* context, BOOL confirmedSheet);
// Nothing unless the caller's fMode (work area) has DM_UPDATE or DM_OUT_BUFFER. With DM_OUT_BUFFER
// the capability block is built; job-code group `kJobCodeGroupUser` is written. With DM_OUT_BUFFER, or for a
// context of the conversion without a sheet, the settings are copied into the caller's pdmOut
// shaped like its pdmIn and pdmOut's collation follows the sort rule; with DM_UPDATE alone they are
// copied when there is a pdmOut, and the context's own DEVMODE gets the collation. pdmOut holds
// the work area's callerOutSize bytes. 1; 0 when the copy refused the caller's pdmOut (too small,
// or a pdmIn whose sizes name no DEVMODE version): nothing of it is written, the caller keeps its
// own DEVMODE and the last error says why. With `confirmedSheet` (the user pressed OK or Apply on
// the sheet) the sort switch sets the collation even where a caller's DM_COLLATE would be kept:
// the caller's DEVMODE was the driver's own, handed to the sheet. It is an argument, not the work
// area's applied mark, so that a context used again without a sheet never takes it over.
DWORD ShtFinishCallerDevmode(DriverContext* context, BOOL confirmedSheet);
// The device sheet's job-code step: with the network key set (ShtGetAuthenticationTextMask bit 2)
// group 8192 is written; otherwise setting 1114 is emptied, group 8192 written and the key's edit
// (2988 on page 4019) emptied when that page is open. Authentication mode off sets secure mode
// (10355) to 0. The store is opened and closed around it.
void ShtSaveDeviceJobCodes(DriverContext* context);
// Asks the spooler to update the printer's directory entry (SetPrinterW level 7, no object GUID,
// DSPRINT_UPDATE); the spooler's answer is not looked at.
void ShtPublishDirectoryUpdate(HANDLE printer);

// After the user picked an N-up kind (setting 91) on a page: when N-up is on and the layout (92)
// belongs to another kind, the layout becomes the first of the picked kind that the model allows
// (a two-up layout in the paper's orientation first); nothing when none is allowed.
void ShtKeepNupLayoutWithKind(DriverContext* context);
