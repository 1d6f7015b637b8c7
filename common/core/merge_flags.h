// The flags of the DEVMODE merge (settings/devmode_merge.h): the settings pass them, the store's
// file load asks for its merge with them, and the core's validation reads them.
#pragma once

#include <windows.h>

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
