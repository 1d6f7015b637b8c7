// Settings files: every file that keeps a set of settings (the settings INI's default sections,
// user settings files, presets, quality sets, stamps, user paper sizes) is an INI file whose
// sections hold one key per setting, named after the setting, and a version stamp. This is the
// engine that moves a context's settings to and from one such section, chosen by a flag word; the
// version stamp and the conversion of older files; the refusal of a file that contradicts the
// administrator's locks; the device settings that travel with a file; and the plain-text export of
// the device settings. Callers hold the settings mutex.
#pragma once

#include <windows.h>

#include "db/db.h"

// The flag word of a transfer.
enum SettingsTransferFlag : DWORD {
  kXferRead = 0x1,            // read the section into the context
  kXferWrite = 0x2,           // write the context into the section
  kXferPresetGroup = 0x4,     // preset-group settings only (reading; writing with 0x2000 or 0x20000)
  kXferExport = 0x8,          // language section on reading; exported settings only, no notifications
  kXferQuality = 0x10,        // quality-group settings only
  kXferStamp = 0x20,          // watermark-group settings only; a version-only stamp
  kXferUserSize = 0x80,       // settings 915-919 only; a version-only stamp
  kXferDevice = 0x100,        // the device settings learned from the device
  kXferUserSize2 = 0x200,     // settings 920-924 only; no stamp
  kXferQsdSection = 0x800,    // section "WENXQsdSection", preset-group settings only
  kXferWorkClass = 0x1000,    // class-3 settings only
  kXferLanguage = 0x2000,     // language section on reading, printer section on writing
  kXferUnchecked = 0x8000,    // a full load or save, not checked against the locks
  kXferSaveLanguage = 0x10000,
  kXferModelSection = 0x20000,
};

// The load status a transfer leaves in the context (CfgGetLastLoadStatus).
enum SettingsLoadStatus : DWORD {
  kLoadDone = 0,
  kLoadStampMismatch = 1,  // the version stamp did not fit: nothing was read
  kLoadUnreadable = 2,     // the file could not be read
  kLoadLocked = 3,         // refused: the file contradicts a locked setting
};

// --- Whole sections ------------------------------------------------------------------------------

// Moves the context's settings to or from one section of the settings file `path` (a full path
// with a drive letter) as `flags` selects: a read is one file read, a write one section write
// that replaces the section. 1 when every selected setting was transferred, or when the stamp
// did not fit (status 1); 0 when a key was missing (every other key is still loaded), the file is
// unreadable (status 2), the locks refuse it (status 3), or any line could not be built, in which
// case nothing is written. Password settings never go into a file.
DWORD StoTransferSettingsSection(HANDLE printer, const WCHAR* path, DWORD flags, DriverContext* context);
// The device settings of a whole settings file.
constexpr DWORD kStoFirstDeviceSetting = 10001;
constexpr DWORD kStoLastDeviceSetting = 10434;
// Keys a written section carries besides its own settings, set among its lines (a key already
// there takes the new value) so that the whole section is still one write: the device settings of
// a plain save, and the two ranges of the default section (10001-10434 and 1453-1543 as exported).
// The ranges the default section carries besides its own settings.
constexpr DWORD kStoDefaultRanges[2][2] = {{10001, 10434}, {1453, 1543}};
enum SectionExtras : DWORD {
  kSectionNoExtras = 0,
  kSectionDeviceKeys = 1,
  kSectionDefaultRanges = 2,
};
// StoTransferSettingsSection with those extra keys on a write (ignored on a read).
DWORD StoWriteSettingsSectionWith(HANDLE printer, const WCHAR* path, DWORD flags, DriverContext* context,
                                  DWORD extras);

// Reads (flag word 1) or writes (2) the device settings of `first`-`last` key by key in the
// printer section: the device settings other than the locks, the authentication settings 10354
// and 10355, and on a save the lock settings. A read also stores each setting as printer data
// while no read has failed. 1 when all were transferred (any other flag word: 1, nothing done).
DWORD StoTransferDeviceSettings(const WCHAR* path, DWORD flags, DriverContext* context, DWORD first, DWORD last);
// Reads or writes the named settings of `first`-`last` under `section`: with `lineBuffer`
// (kStoSectionLineBufferBytes bytes, `offset` its fill) writes set lines (a key already there takes
// the new value), else keys go to the file one by one. The font-list settings are written as 0 and never change; with 0x8 settings
// 10001-10003 are left out. 1 when every setting was transferred.
DWORD StoTransferSettingRange(const WCHAR* path, DWORD flags, DriverContext* context, const WCHAR* section,
                              char* lineBuffer, DWORD* offset, DWORD first, DWORD last);
// Reads or writes section "WENXPrnSection" of `path`: settings 10001-10434, then 1453-1543.
DWORD StoTransferPrinterSection(const WCHAR* path, DWORD flags, DriverContext* context);
// Writes "WENXPrnSection" into `path`, or with flag 0x8 into "TV07C472.txt" in the machine work
// folder (then without 10001-10003). 1 when written.
DWORD StoExportPrinterSectionText(const WCHAR* path, DWORD flags, DriverContext* context);

// --- Version stamp -------------------------------------------------------------------------------

// Checks (reading) or writes (writing) the stamp of a section: "QstVersion" alone for stamps and
// user paper sizes, none for 0x200 and 0x8, else "QstVersion", "QstMachine", "QstLanguage" and
// "QstOSKind". A stamp that fits and is older within the driver's hundreds runs the conversion
// rules first. Keys come from `sectionText` when given (search offset kept locally), else from the
// file; with `lineBuffer` a written stamp is appended there. 1 to go on, 0 when it does not fit.
DWORD StoCheckVersionStamp(const WCHAR* path, const WCHAR* section, DWORD flags, ULONG_PTR unused,
                           DriverContext* context, const char* sectionText, char* lineBuffer, DWORD* offset,
                           BOOL byHundreds);
// Writes the four stamp keys (or "QstVersion" alone) into `lineBuffer` or the file. 1 when all
// were written.
DWORD StoWriteVersionStamp(const WCHAR* path, char* lineBuffer, DriverContext* context, const WCHAR* section,
                           DWORD* offset, BOOL versionOnly);
// True when the two versions agree in their hundreds.
BOOL StoIsSameMajorVersion(DWORD first, DWORD second);
// "QstOSKind" of the printer section of `path`, 0xFFFF when absent.
DWORD StoReadQstOsKind(const WCHAR* path, DriverContext* context);

// --- Locks ---------------------------------------------------------------------------------------

// 1 when the section agrees with every locked setting (tray, media type, N-up, print type, duplex,
// colour, resolution); a missing or empty key of a locked setting refuses the file.
DWORD StoCheckLockedValuesInFile(DriverContext* context, const WCHAR* path, const WCHAR* section, DWORD flags);
// 1 when the file's `key` agrees with setting `settingId`, or the setting's lock is off.
DWORD StoCheckLockedValueInFile(DriverContext* context, const WCHAR* path, const WCHAR* section, const WCHAR* key,
                                DWORD settingId);
// How the resolution lock applies to the model description's item of setting 38: 1 locked (a
// numeric item with a resolution set), 0 not checked (a list item with values), -1 refused.
LONG StoGetResolutionLockState(DriverContext* context);

// --- Printer data --------------------------------------------------------------------------------

// True when printer data "BidiFlag" can be read and written back unchanged (write access).
BOOL StoCanWriteBidiFlagData(DriverContext* context);

// --- Item filters (setting id 0 never passes) ----------------------------------------------------

BOOL StoIsExportedItem(DWORD settingId);            // not a public DEVMODE header field (1-5)
BOOL StoIsPresetItem(DWORD settingId);              // a setting that presets and plain loads carry
BOOL StoIsDeviceItem(DWORD settingId);              // 10001-10434 but 10001-10011, 10354, 10355
BOOL StoIsCustomMediaItem(const DriverContext* context, DWORD settingId);  // 1495-1543, list in use
BOOL StoIsNotAuthenticationItem(DWORD settingId);   // not 1113-1116
BOOL StoIsNotNotificationSupportItem(DWORD settingId);  // not 562, 563
BOOL StoIsNotNotificationItem(DWORD settingId);     // not 530, 531, 562, 563
BOOL StoIsNotOptionFlagItem(DWORD settingId);       // not 1201-1216
BOOL StoIsNotPasswordItem(DWORD settingId);         // not 207, 208, 608-610, 681-683
BOOL StoIsLockItem(DWORD settingId);                // 10386, 10418-10434
