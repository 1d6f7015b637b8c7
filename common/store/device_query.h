// The bidirectional device query: asking the printer itself what it has (trays, options, memory,
// versions) through the device-query library in the driver directory, the switches and gates that
// allow it, the check that the device is the model the queue was installed for, and where the
// answers stay between calls: the printer data, or, for a user who cannot write printer data, the
// status INI until a writer opens the printer and moves them. How each answer becomes settings is
// in device_results.h.
//
// The library is loaded, used and freed under one process-wide lock, so that no thread frees it
// under another; nothing of it stays loaded between calls.
#pragma once

#include <windows.h>

#include <cstddef>

#include "db/db.h"
#include "db/ini_keys.h"

// The device-query libraries in the driver directory (the second for the old 9x mode) and the
// initialisation export.
#define STO_DEVICE_QUERY_LIBRARY u"tv4man64.dll"
#define STO_DEVICE_QUERY_LIBRARY_9X u"tvoman32.dll"
#define STO_DEVICE_QUERY_INIT_EXPORT "TavenInitializeBidiApiV2W"
// The status INI in the machine work folder that holds the answers of users without printer-data
// write access, one section per queue.
#define STO_BIDI_STATUS_INI u"TV07C471.ini"

// --- The library's operation table --------------------------------------------------------------
// Every BOOL entry answers non-zero on success; GetLastError() tells why one failed.

typedef BOOL(WINAPI* BidiOpenProc)(const WCHAR* queue, HANDLE* device, DWORD* usable);
typedef BOOL(WINAPI* BidiCloseProc)(HANDLE device);
typedef BOOL(WINAPI* BidiBeginProc)(HANDLE device, HANDLE* channel, DWORD queryFlags, DWORD* unused);
typedef BOOL(WINAPI* BidiBeginKindProc)(HANDLE device, HANDLE* channel, WORD kind, DWORD one);
typedef BOOL(WINAPI* BidiModelNameProc)(HANDLE device, DWORD zero, WCHAR* buffer, DWORD chars);
// The number of entries returned, or -1 on failure; `needed` receives the size the answer needs.
typedef LONG(WINAPI* BidiQueryProc)(HANDLE channel, DWORD queryId, void* buffer, DWORD size, DWORD* needed);
typedef BOOL(WINAPI* BidiQueryKindProc)(HANDLE channel, WORD kind, DWORD queryId, void* buffer, DWORD size,
                                        DWORD* needed);
typedef BOOL(WINAPI* BidiInitProc)(void* operations);

// The record the library's initialisation export fills. Its layout is the library's contract.
struct BidiOps {
  void* reserved0;
  BidiOpenProc open;
  BidiCloseProc close;
  BidiBeginProc begin;
  BidiBeginKindProc beginKind;
  BidiModelNameProc getModelName;
  void* reserved30;
  BidiQueryProc query;
  BidiQueryKindProc queryKind;
};
static_assert(sizeof(BidiOps) == 0x48);
static_assert(offsetof(BidiOps, open) == 0x08);
static_assert(offsetof(BidiOps, close) == 0x10);
static_assert(offsetof(BidiOps, begin) == 0x18);
static_assert(offsetof(BidiOps, beginKind) == 0x20);
static_assert(offsetof(BidiOps, getModelName) == 0x28);
static_assert(offsetof(BidiOps, query) == 0x38);
static_assert(offsetof(BidiOps, queryKind) == 0x40);

// Mode flags of StoQueryDeviceConfig.
enum DeviceQueryMode : DWORD {
  kQueryForDevmode = 0x1,    // a query made for a DEVMODE; changes nothing else
  kQueryVersionsOnly = 0x2,  // firmware and emulation versions only
  kQueryAllow9x = 0x8,       // the 32-bit library may stand in on Windows 9x
};
// Query flags of the channel.
constexpr DWORD kBidiFlagsVersionsOnly = 0x104;
constexpr DWORD kBidiFlagsFull = 0x2011C;
// The feature kind of the extended questions.
constexpr WORD kBidiKindExtended = 15;
// The last error with which a begin still counts as success.
constexpr DWORD kBidiErrorAlreadyBegun = 102;
// Largest answer the driver accepts; a device that claims more has failed the question.
constexpr DWORD kBidiMaxAnswerBytes = 64 * 1024;
// Characters of a device model name and of the model list's names.
constexpr DWORD kBidiModelChars = 33;

// --- Switches ------------------------------------------------------------------------------------

// Key `key` of the language section of the settings INI is on: it reads exactly 1 (missing: 1).
// A settings INI path without a drive letter turns every switch off.
BOOL StoReadLanguageFlag(DriverContext* context, const WCHAR* key);
BOOL StoHasBidiSupport(DriverContext* context);     // "bIsBIDISupportForWENX"
BOOL StoHasModelBidiCheck(DriverContext* context);  // "bIsBIDISupportForWENXModel"

// --- Queries -------------------------------------------------------------------------------------

// The query on behalf of a context, with every gate (status link, switches, the printer's bidi
// attribute, the library) and the storing of the answers. 1 when answers are in force or no query
// was due; 0 when the query failed (the two version settings are then empty).
DWORD StoQueryDeviceConfig(DriverContext* context, const DEVMODEW* devmode, DWORD modeFlags);
DWORD StoQueryDeviceConfigDefault(DriverContext* context, const DEVMODEW* devmode);  // mode 1
DWORD StoQueryDeviceConfigMode8(DriverContext* context);                           // mode 8
// Binds the library, opens the queue, checks the model, begins the channel and runs the full or
// version-only query. The device is closed and the library freed before it returns. 1 or 0.
DWORD StoQueryDeviceConfigVia(DWORD osKind, DWORD modeFlags, DriverContext* context);
// 1 when the library loads, initialises and opens the queue with its usable flag set; closes and
// frees again.
DWORD StoCanOpenBidiHelper(DriverContext* context, DWORD modeFlags);

// --- Stored answers ------------------------------------------------------------------------------

// 1 when stored answers (status INI or printer data) are in force; without them, queries in mode
// 8 when `queryWhenMissing` and answers its result, else clears xdmBiDirect and answers 0.
DWORD StoEnsureDeviceConfig(DriverContext* context, BOOL queryWhenMissing);
// xdmBiDirect := the support switch. 1.
DWORD StoMarkBidiFromSupport(DriverContext* context);
// At context creation: every printer-data setting, then the status INI's answers when it has any
// (not for a print-server connection); a caller who can write printer data moves them there and
// deletes the INI section. 1, or 0 (last error ERROR_TIMEOUT) when the settings mutex could not be
// had: nothing more is loaded or moved then.
DWORD StoLoadDeviceSettingsOnOpen(DriverContext* context);

// The printer's DWORD flags in its printer data, by value name (kIniKeyBidiFlag, kIniKeyBidiExFlag).
// The flag `name` (4 bytes) into *flag; 1 when read, 0 (flag unchanged) when absent or short.
DWORD StoGetPrinterDataFlag(DriverContext* context, const WCHAR* name, DWORD* flag);
// Writes `flag` as the 4 bytes of `name`; 1 when written.
DWORD StoSetPrinterDataFlag(DriverContext* context, const WCHAR* name, DWORD flag);
// TRUE when `name` reads with bit 0 set.
BOOL StoIsPrinterDataFlagOn(DriverContext* context, const WCHAR* name);
// Printer data "BidiFunc" (1 byte).
DWORD StoSetBidiFuncData(DriverContext* context, BYTE func);  // 1 when written

// The status INI (section: the queue name). The device settings go in and out with the settings
// files' device transfer, which never carries the administrator's lock settings.
DWORD StoLoadBidiSettingsFromIni(DriverContext* context);  // device settings, then "BidiFunc"
// The same from the context's section of `path`, another file of that form (such as a print
// server's status INI copied here). 1 when the device settings were loaded.
DWORD StoLoadBidiSettingsFromFile(const WCHAR* path, DriverContext* context);
DWORD StoSaveBidiSettingsToIni(DriverContext* context);    // device settings and the three flags
DWORD StoDeleteBidiIniSection(DriverContext* context);
BOOL StoHasBidiIniFlag(DriverContext* context);    // "BidiFlag" is present
BOOL StoIsBidiIniFlagSet(DriverContext* context);  // "BidiFlag" is present and not 0
DWORD StoWriteBidiIniFlag(DriverContext* context, BOOL on);
DWORD StoReadBidiIniFunc(DriverContext* context);  // "BidiFunc" into xdmBidiFunc; 1
DWORD StoWriteBidiIniFunc(DriverContext* context, BYTE func);
DWORD StoWriteBidiIniExFlag(DriverContext* context, BOOL on);
// The status INI's path into `buffer` (MAX_PATH characters); 1, or 0 with the buffer empty.
DWORD StoGetBidiStatusIniPath(DriverContext* context, WCHAR* buffer);

// --- Errors --------------------------------------------------------------------------------------

// {last error, recorded code} rows ended by code 0.
struct BidiErrorRow {
  DWORD code;
  DWORD value;
};
// The device library's errors as the status interface reports them.
const BidiErrorRow* StoGetBidiErrorTable();
// The value of `code` in `table`; 200 when absent.
DWORD StoMapErrorCode(DWORD code, const BidiErrorRow* table);
DWORD StoGetLastBidiError();
// The mapped last error becomes the last error of the status interface's record that the context
// refers to; without one nothing is recorded. 1 when recorded.
DWORD StoRecordBidiError(DriverContext* context);

// --- Status-communication component --------------------------------------------------------------

// The component's registry flag is 1 and its library exists in the system directory.
BOOL StoIsStatusComponentPresent(DriverContext* context);
// The system directory, '\' and the component's library name into `buffer` (`sizeBytes` bytes).
// 1, or 0 with the buffer empty.
DWORD StoGetStatusComponentPath(WCHAR* buffer, DWORD sizeBytes, DriverContext* context);
// Printer data "PludexConnection" into `value`; 1 when read.
DWORD StoGetStatusLinkData(HANDLE printer, DWORD* value, DriverContext* context);
// 0 off a terminal server or without the component; 1 when the queue's status link runs through
// the component (then the device is not queried); 2 otherwise.
DWORD StoGetStatusLinkState(DriverContext* context);
