// The ids of the settings the settings-file store reads or writes by name: one constant per setting.
// The settings the settings store itself names (core/settings_store.h) keep their names there and
// are not repeated here.
#pragma once

#include <windows.h>

enum StoSettingId : DWORD {
  kSetDmFields = 6,                    // dmFields
  kSetIcmMethod = 27,                  // dmICMMethod
  kSetIcmIntent = 28,                  // dmICMIntent
  kSetMachineId = 35,                  // xdmMachineID: the settings before it are the public header
  kSetUiModeChange = 36,
  kSetPresetNo = 37,
  kSetResolutionW = 38,
  kSetResolutionH = 39,
  kSetMediaType = 54,                  // xdmMediaType
  kSetFuncWatermark = 60,
  kSetNupPostKind = 91,
  kSetWatermarkKind = 117,
  kSetWatermarkId = 118,
  kSetSortType = 119,
  kSetMpInputTray = 123,               // xdmMPInputTray
  kSetCoverInputTray = 125,            // xdmCoverInputTray
  kSetBackCoverInputTray = 127,        // xdmBackCoverInputTray
  kSetAdjustMode = 128,
  kSetColorMatching = 130,
  kSetIcmType = 131,
  kSetIcmIntentType = 132,
  kSetResolutionBoth = 152,
  kSetActionFirst = 211,               // the action bits 211-226 travel as one word, "xdmAction"
  kSetActionLast = 226,
  kSetPaperFreeSizeWidth = 340,        // 340-343: the DEVMODE's custom paper
  kSetPrintFreeSizeWidth = 344,        // 344-347: the custom print size
  kSetReverseCoverInputTray = 408,     // xdmReverseCoverInputTray
  kSetJobComplete = 530,
  kSetJobError = 531,
  kSetTintBlockUi = 540,
  kSetSupportJobComplete = 562,
  kSetSupportJobError = 563,
  kSetOsKind = 707,
  kSetFreeSizeName = 915,              // 915-919: the user-size editor
  kSetSrcFreeSizeName = 920,           // 920-924: the second editor set
  kSetUserSetName = 927,
  kSetChapterTray = 1003,              // wdmChapterTray
  kSetFirstStampWork = 1022,
  kSetLastStampWork = 1032,
  kSetFirstSlotSetting = 1118,         // 1118 + 4n ...: the slot settings of user size n
  kSetFirstSpecial = 1169,             // wdmSpecial1 ... wdmSpecial16
  kSetServerLogCode = 10001,
  kSetLogCodeUse = 10002,
  kSetLogCode = 10003,
  kSetPrinterMemory = 10012,           // xdmPrinterMemory
  kSetMemoryType = 10013,              // xdmMemoryType
  kSetFirstTrayLock = 10239,           // xdmTrayLock0
  kSetSystemVersion = 10271,           // xdmSystemVersion
  kSetEmulationVersion = 10272,        // xdmEmulationVersion
  kSetDllLogCode = 10273,
  kSetLogging = 10275,
  kSetCoverDefTray = 10276,            // xdmCoverDefTray
  kSetMpDefTray = 10277,               // xdmMPDefTray
  kSetChapterDefTray1 = 10278,         // xdmChapterDefTray1
  kSetFirstChapterSep = 10285,         // xdmTrayChapterSep1 ... 3
  kSetReverseCoverDefTray = 10288,     // xdmReverseCoverDefTray
  kSetAuthMode = 10354,
  kSetAuthSecureMode = 10355,
  kSetLockInfo = 10386,
  kSetLockResolutionBoth = 10434,
};
