// How the device's answers become device settings: the order of the questions on an open channel,
// the layout of each answer and the rules that map answers to settings (trays with their paper,
// media, orientation and locks, tray roles, options, memory, versions, the identification text). A
// full query either completes or leaves the device settings as they were. Every answer is outside
// input: entry counts are bounded by the bytes returned, sizes by kBidiMaxAnswerBytes, and texts end
// inside their buffers.
#pragma once

#include <windows.h>

#include "db/db.h"
#include "store/device_query.h"

// Question ids of the plain channel.
enum BidiQueryId : DWORD {
  kBidiQueryTrays = 1,
  kBidiQueryOptions = 2,
  kBidiQueryFirmware = 8,
  kBidiQueryMemory = 11,
  kBidiQueryTrayPaper = 20,
  kBidiQueryTrayMedia = 21,
  kBidiQueryTrayAttributes = 23,
};
// Question ids of the extended channel (kind 15).
enum BidiExtendedQueryId : DWORD {
  kBidiQueryEmulation = 2,
  kBidiQueryMemoryType = 0x102,
  kBidiQueryIdentification = 0x103,
};
// Tray-role bits of xdmBidiFunc.
enum BidiFuncBit : BYTE {
  kBidiFuncCover = 0x01,
  kBidiFuncSlipSheet = 0x02,
  kBidiFuncChapter1 = 0x04,
  kBidiFuncChapter2 = 0x08,
  kBidiFuncChapter3 = 0x10,
  kBidiFuncReverseCover = 0x40,
};

// --- Whole queries -------------------------------------------------------------------------------

// Trays, options, memory, firmware; on success event 22, the extended questions and the queried
// device settings written to printer data. On failure the device settings are put back byte for
// byte. 1 or 0.
DWORD StoQueryDeviceAll(const BidiOps* ops, HANDLE device, HANDLE channel, DriverContext* context);
// Firmware, then (when it succeeded) the emulation version. The firmware step's result.
DWORD StoQueryDeviceVersionsOnly(const BidiOps* ops, HANDLE device, HANDLE channel, DriverContext* context);

// --- Steps (1, or 0 when memory or a needed answer could not be had) -----------------------------

DWORD StoQueryDeviceTrays(const BidiOps* ops, HANDLE channel, DriverContext* context);
DWORD StoQueryDeviceOutputOptions(const BidiOps* ops, HANDLE channel, DriverContext* context);
DWORD StoQueryDeviceMemory(const BidiOps* ops, HANDLE channel, DriverContext* context);
DWORD StoQueryDeviceFirmware(const BidiOps* ops, HANDLE channel, DriverContext* context);
// Memory type, emulation version and identification text on a channel of kind 15; always 1.
DWORD StoQueryDeviceExtended(const BidiOps* ops, HANDLE device, HANDLE channel, DriverContext* context);
// The emulation version alone on a channel of kind 15; always 1.
DWORD StoQueryDeviceExtendedVersions(const BidiOps* ops, HANDLE device, HANDLE channel, DriverContext* context);

// --- Trays ---------------------------------------------------------------------------------------

// The setting (or paper-source value) a device tray code stands for; 0 when none.
DWORD StoMapTrayToPresenceSetting(DWORD trayCode);
DWORD StoMapTrayToOrientationSetting(DWORD trayCode);
DWORD StoMapTrayToPaperSetting(DWORD trayCode);
DWORD StoMapTrayToMediaSetting(DWORD trayCode);
DWORD StoMapTrayToLockSetting(DWORD trayCode);
// The driver's paper value of a device paper code (0 when unknown) and whether it was found only
// in the second map (orientation flag 1).
DWORD StoMapDevicePaperCode(DWORD paperCode, DWORD* orientation);
// The driver's media value of a device media code; 0 when unknown.
DWORD StoMapDeviceMediaCode(DWORD mediaCode);
// The installed-option setting of a device option code; 0 when none.
DWORD StoMapDeviceOutputOption(DWORD optionCode, DriverContext* context);

BOOL StoTrayAttrLocked(DWORD attributes);       // bit 0
BOOL StoTrayAttrCover(DWORD attributes);        // bit 2
BOOL StoTrayAttrSlipSheet(DWORD attributes);    // bit 3
BOOL StoTrayAttrReverseCover(DWORD attributes); // bit 9

// Of `count` tray codes, the one earliest in the tray priority list (the first listed wins a tie);
// codes missing from the list are never chosen. Tray code 3 when none qualifies.
DWORD StoPickPreferredTray(const DWORD* trays, DWORD count);
// The paper-source value of the preferred tray stored as the role's default tray.
DWORD StoSelectCoverTray(const DWORD* trays, DWORD count, DriverContext* context);
DWORD StoSelectSlipSheetTray(const DWORD* trays, DWORD count, DriverContext* context);
DWORD StoSelectReverseCoverTray(const DWORD* trays, DWORD count, DriverContext* context);

// --- Feature-module questions --------------------------------------------------------------------

// Event 8 with {attributes, kind 0-3, answer}: the 16-bit answer.
WORD StoAskModuleTrayKind0(DWORD attributes, DriverContext* context);
WORD StoAskModuleChapterTray1(DWORD attributes, DriverContext* context);
WORD StoAskModuleChapterTray2(DWORD attributes, DriverContext* context);
WORD StoAskModuleChapterTray3(DWORD attributes, DriverContext* context);
// Event 9 with {attributes, tray value, the tray-role byte being built}.
void StoNotifyTrayAttribute(DWORD attributes, DWORD trayValue, BYTE* bidiFunc, DriverContext* context);
// Event 10.
void StoNotifyTrayQueryStart(DriverContext* context);

// --- Job settings --------------------------------------------------------------------------------

// Unless batch-installed settings keep their own roles: the cover, back-cover, slip-sheet,
// reverse-cover and chapter input trays take the device's default trays. 1.
DWORD StoApplyDeviceDefaultTrays(DriverContext* context);

// The setting := value; the device tray code is not read. Answers the store's result.
DWORD StoSetDeviceOptionFromBidi(DWORD trayCode, DWORD settingId, ULONG_PTR value, DriverContext* context);
// Settings 1462-1493 (the custom-function bits, compared in 16 bits): their value; 0 for any other.
DWORD StoGetCustomMediaSetting(DriverContext* context, DWORD settingId);

// The one-step option number (1 or 2) from the device's reply to the source-option question, at most
// once each in that order; `state` keeps what was set. Any other setting is left alone.
void CfgSetOneStepOptionNumber(DWORD settingId, DWORD replyCode, DWORD* state, DriverContext* context);
