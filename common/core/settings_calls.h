// The settings steps that the rooms below them call: the store reads a settings file through the
// DEVMODE merge, takes a printer's stored DEVMODE through the defaults' check and converts an older
// file's settings; the core's validation reads the merge flags. Each is defined in common/settings/,
// whose own headers include this one, so that each keeps one declaration.
#pragma once

#include <windows.h>

#include "db/db.h"

// --- The DEVMODE merge (settings/devmode_merge.cpp) ----------------------------------------------

// Merge flags read by the steps (the low bits are those of the DocumentProperties modes).
enum MergeFlag : DWORD {
  kMergeInBuffer = 0x8,             // DM_IN_BUFFER
  kMergePrompt = 0x4,               // DM_PROMPT
  kMergeKeepPrintMethod = 0x10000,  // the print-type lock does not restore setting 689
  kMergeImageForm = 0x20000,        // an image-form job resets scaling and the output paper
  kMergeKeepJobNotice = 0x400000,   // settings 562, 563 keep the context's values
  kMergeDeviceCaps = 0x1000000,     // device capabilities
  kMergeUserMacro = 0x2000000,      // also enables the merge without DM_IN_BUFFER (document sheets)
  kMergeDeviceSheet = 0x4000000,    // the device sheet and the DEVMODE conversion
  kMergeJobCheck = 0x8000000,       // the job check before printing
  kMergeFileLoad = 0x10000000,      // a settings-file load
  kMergeDocumentNoUi = 0x20000000,  // document properties without a sheet
  kMergeRefreshDerived = 0x40000000,  // recompute the derived fields; set when a common-settings block was applied
  kMergeApplyLocks = 0xC220004,     // any of these: locked values and class 1 printer data
  kMergeApplyRules = 0x1D220004,    // any of these: the rules of all items
  kMergeTintBlock = 0x1023000C,     // any of these: the tint-block plug-in looked up
};
// What the callers of this library pass.
constexpr DWORD kMergeFlagsStatusApi = 0x2220000A;
constexpr DWORD kMergeFlagsStatusApiNoDevmode = 0x2260000A;
constexpr DWORD kMergeFlagsFileLoad = 0x10000008;

// Merges `devmode` (null: none) into the context's current settings. The caller vouches for
// dmSize + dmDriverExtra bytes. 1 on success (also when the flags ask for nothing), 0 when out of
// memory or when the DEVMODE's size fields do not describe a readable record (nothing changed).
// The caller's DEVMODE is only read.
DWORD CfgMergeDevmode(DriverContext* context, const DEVMODEW* devmode, DWORD flags);
// The same for a caller that knows its buffer: nothing is read beyond `bufferBytes`.
DWORD CfgMergeDevmodeEx(DriverContext* context, const DEVMODEW* devmode, SIZE_T bufferBytes, DWORD flags);

// --- The defaults (settings/devmode_defaults.cpp) ------------------------------------------------

// Copies a stored DEVMODE over the DEVMODE part of `block` only when it has this driver's sizes and
// is of this model and driver type, and answers whether it did. A refused one is never copied, so
// the block keeps what it held.
BOOL CfgTakeStoredDevmode(DriverContext* context, SettingsBlock* block, const DEVMODEW* stored,
                          SIZE_T bufferBytes);

// --- Private DEVMODE versions (settings/devmode_version.cpp) -------------------------------------

// Results of CfgCompareDevmodeVersions.
enum DevmodeVersionOrder : DWORD {
  kVersionUsable = 0,       // the same or newer: usable without change
  kVersionConvertible = 1,  // older within the same major version
  kVersionForeign = 2,      // not convertible: an older major, or both majors below 3
};

// Compares a stored private version with the driver's (major = version / 100).
DWORD CfgCompareDevmodeVersions(DWORD stored, DWORD driver);
// Runs the "WXD_ConvertDevmode" Transacts once for each version after `from` up to `to`, with the
// version being converted to in setting 1020; a rule that raises 1020 to `to` or more ends the
// loop. 1, or 0 when the database has no such rule name (then nothing runs).
DWORD CfgRunDevmodeConversion(DWORD from, DWORD to, DriverContext* context);
