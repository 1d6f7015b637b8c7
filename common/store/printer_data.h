// Per-printer data: the walks that load and save a printer's settings outside the DEVMODE (the
// device block as printer data, a few DEVMODE and work settings as settings-INI keys), the packed
// lock values, the administrator's locked values and lock-default block, the copy of the printer's
// stored DEVMODE and the help file name. One setting's encoding is in setting_codec.h.
//
// The walks hold the settings mutex from start to end (not in contexts created with flag 0x100);
// the other functions take no lock.
#pragma once

#include <windows.h>

#include "db/db.h"
#include "store/device_query.h"
#include "store/setting_codec.h"

// Pass flags of the walks.
enum PrinterDataPassFlag : DWORD {
  kPassQueriedDevice = 0x1,        // save: only the device settings the device query fills
  kPassAlternateKeys = 0x2,        // exactly 2: the modules pick settings that move to the INI by name
  kPassOptionRange = 0x4,          // save: only settings 1462-1493
  kPassServerReader = kStoPassServerReader,  // load: printer data comes through the caller's binding
  kPassWriteUnchanged = 0x80000000,  // save: device settings equal to the snapshot are written too
};

// What StoLoadPrinterDataSettings loads.
constexpr LONG kLoadAllClasses = -1;   // every class, then the font lists
constexpr LONG kLoadWorkAndDevmode = 1;  // class 3, then class 1
constexpr LONG kLoadDeviceBlock = 2;   // class 2, then the font lists

// --- Walks ---------------------------------------------------------------------------------------

// Loads the printer's stored settings into the context by `kind` (above); any other kind does
// nothing. 1, or 0 when a walk could not take the settings mutex.
DWORD StoLoadPrinterDataSettings(HANDLE printer, LONG kind, DriverContext* context);
// Loads the settings of class `settingClass` (-1: every class) from printer data and the settings
// INI. Missing values leave settings as they were. 1, or 0 without the settings mutex.
DWORD StoLoadPrinterDataClass(HANDLE printer, DriverContext* context, LONG settingClass, DWORD passFlags);
// The same, with the server-settings binding that pass flag 0x10 reads through (may be null).
DWORD StoLoadPrinterDataClassImpl(HANDLE printer, DriverContext* context, LONG settingClass, DWORD passFlags,
                                  const ServerHelperBinding* binding);
// Saves the settings of class `settingClass` where each is kept; a class-3 save with flags 0 runs
// again with flag 2. Every value is attempted: 1 when all were written, 0 when any write failed
// (such as printer data without administrator access) or the mutex could not be taken.
DWORD StoSavePrinterDataClass(HANDLE printer, DriverContext* context, LONG settingClass, DWORD passFlags);
// Saves classes 3 and 1 (the settings-INI settings). 1 when both saves succeeded.
DWORD StoSaveIniSettings(HANDLE printer, DriverContext* context);
// StoLoadDeviceSettingsOnOpen, which loads a context being built, is in store/device_query.h.

// True for the device settings that the device query fills: StoIsDeviceItem without the lock
// settings, which only an administrator sets. Null: false.
BOOL StoIsQueriedDeviceItem(const ContextSettingItem* item);

// --- Packed lock values --------------------------------------------------------------------------

// Loads the packed value `valueName` (registry width of `packedType`: 6 four bytes, 4 one byte)
// into the bit settings `firstId`-`lastId` that share the field of `first`. When it is missing,
// each setting is read by its own key and the packed value is written from the result, so an old
// printer is converted on its first load. 1.
DWORD StoLoadPackedLockValue(HANDLE printer, DriverContext* context, ContextSettingItem* first, DWORD passFlags,
                             const ServerHelperBinding* binding, DWORD packedType, const WCHAR* valueName,
                             DWORD firstId, DWORD lastId);
// Writes the field of `first` as the packed value `valueName`. 1 when written, else 0.
DWORD StoSavePackedLockValue(HANDLE printer, DriverContext* context, ContextSettingItem* first, DWORD packedType,
                             const WCHAR* valueName);

// --- Locks ---------------------------------------------------------------------------------------

// Reads "LockDefaultData" into the lock-default block. The list pointer slots of the block are
// nulled and their counts zeroed: no address comes from storage. 1, or 0 (the block unchanged)
// when the context has no block or the value is missing, is not a whole block, or its DEVMODE does
// not carry this driver's dmSize and dmDriverExtra.
DWORD StoLoadLockDefaultData(HANDLE printer, DriverContext* context);
// Writes the lock-default block as "LockDefaultData" (REG_BINARY, a whole block), with the
// password settings blanked and the list pointer slots null. 1, or 0 when it is not written.
DWORD StoSaveLockDefaultData(HANDLE printer, DriverContext* context);
// One printer-data value of an administrator's lock: read back into `settingIds`, written from
// `writtenFrom`. Stored as a 4-byte REG_BINARY.
struct StoLockedValue {
  const WCHAR* valueName;
  DWORD settingIds[2];  // 0: none
  DWORD writtenFrom;
};
// One lock: its test, a function setting switched on before its values are applied (0: none), and
// its values in the order they are written.
struct StoLockedValueRow {
  BOOL (*isOn)(DriverContext* context);
  DWORD selectId;
  StoLockedValue values[2];  // a null name: none
};
// The locks in the order their values are written: tray, media type, print type, colour, N-up,
// duplex. `count` receives the number of rows.
const StoLockedValueRow* StoGetLockedValueRows(DWORD* count);
// Applies the administrator's locked values ("LockTrayData" ... and the locked resolution) for
// each lock that is on, independently, then sends module command 312. 1 when every lock that is
// on was applied; 0 when any value could not be read or applied (the others still are).
DWORD StoApplyLockedValues(HANDLE printer, DriverContext* context);

// --- Stored DEVMODE and help file ----------------------------------------------------------------

// Copies the printer's stored DEVMODE over the DEVMODE of the context's current block when it has
// this driver's sizes and is this driver's own. 1 when copied, else 0 (the block is unchanged).
DWORD StoCopyPrinterDevmode(DriverContext* context);
// StoCopyPrinterDevmode, then 1 when the copied private part is compatible; 0 when nothing was
// copied.
DWORD StoLoadStoredDevmode(DriverContext* context);
// Printer data "HelpFileName" into `buffer` (`sizeBytes` bytes), always terminated inside it.
// 1, or 0 when it cannot be read (buffer empty).
DWORD StoGetHelpFileName(WCHAR* buffer, DWORD sizeBytes, DriverContext* context);
