// Clean-up of client-side rendering queues. On Vista and later the spooler makes local copies of
// server queues named "\\CSR|server\queue"; their sections in the shared settings INI files and
// their job-code registry values must not pile up, so the printer events, upgrades, DEVMODE
// conversions and the exports remove them.
#pragma once

#include <cstddef>

#include <windows.h>
#include <winspool.h>

// Settings files larger than this are not rewritten (their clean-up reports failure).
constexpr DWORD kInstClientQueueFileCapBytes = 16u * 1024u * 1024u;

// --- Settings files -------------------------------------------------------------------------------

// Copies the `length` bytes of the ANSI INI text `in` to `out` (at least `length` bytes; may be
// `in` itself) without the sections named after client-side rendering queues: a '[' followed by the
// prefix starts such a section, which ends before the next '[' or at the end. A double-byte lead
// byte (0x81-0x9F, 0xE0-0xFC) and its trail byte are taken together, whatever the code page, so a
// trail byte 0x5B is never a '['. Answers the number of bytes kept; fewer than `length` exactly
// when a section was removed. Not terminated.
size_t InstScanClientQueueSections(const char* in, size_t length, char* out);
// Removes the client-queue sections from the INI file `path`. When one was removed the kept text
// replaces the file through a temporary file in the same folder, so a failed write leaves the
// file as it was. 1 when the file was read (and replaced when needed); 0 when it could not be
// read, is larger than kInstClientQueueFileCapBytes, or could not be replaced.
DWORD InstRemoveClientQueueSectionsFromFile(const WCHAR* path);
// Removes the client-queue sections from the batch-installation INI (`which` 1) or from the
// first-run INI "TV07C470.ini" of the printer's work folder (`which` 0). 0, or 1 when the path
// cannot be built.
DWORD InstPurgeFirstRunIniSections(HANDLE printer, const PRINTER_INFO_2W* info2, DWORD which);

// --- Job-code registry values ---------------------------------------------------------------------

// Deletes every value of `root`\`keyPath` whose name begins with the client-queue prefix (byte for
// byte on the name's ANSI form). 1 when the key was opened and read.
DWORD InstDeleteClientQueueValues(const WCHAR* keyPath, HKEY root);
// InstDeleteClientQueueValues on each job-code key of HKEY_CURRENT_USER, respectively
// HKEY_LOCAL_MACHINE, in order, stopping at the first key that cannot be processed. 0.
DWORD InstPurgeUserJobCodeValues();
DWORD InstPurgeMachineJobCodeValues();
// Deletes the value named `printerName` under every job-code key of the user, respectively the
// machine. 1, or 0 without a name.
DWORD InstDeletePrinterUserJobCodeValues(const WCHAR* printerName);
DWORD InstDeletePrinterMachineJobCodeValues(const WCHAR* printerName);
// Deletes value `valueName` of `root`\`keyPath`; 1 when deleted.
DWORD InstDeleteRegistryValue(const WCHAR* keyPath, HKEY root, const WCHAR* valueName);

// --- Clean-up types -------------------------------------------------------------------------------

// Runs the clean-up of `type`: 0 printer event INITIALIZE, 1 ADD_CONNECTION, 2 DrvUpgradePrinter,
// 3 DrvConvertDevMode of a printer without "DsSpooler"/"printerName", 4 an export's exit for such a
// printer, 5 the job-code values named after this printer only. With `markFlag` 0 the settings
// INIs lose "CSRIniCorrectDone" afterwards, so that the next first use corrects them again. 0 when
// a printer record was available (read here when `info2` is null), else 1.
DWORD InstPurgeClientQueueData(HANDLE printer, const PRINTER_INFO_2W* info2, DWORD markFlag, DWORD type);
// Type 4 with mark flag 0 under the settings mutex; 0 on success.
DWORD InstPurgeClientQueueDataLocked(HANDLE printer, const PRINTER_INFO_2W* info2);
// InstPurgeClientQueueData (printer, info2, 0, type) under the settings mutex, on systems that
// keep client-side rendering queues; skipped when the mutex cannot be had.
void InstPurgeClientQueueLocked(HANDLE printer, const PRINTER_INFO_2W* info2, DWORD type);
// Type 5; 0 on success.
DWORD InstPurgeQueueJobCodeValues(HANDLE printer, const PRINTER_INFO_2W* info2);
// True on Vista and later when printer data "DsSpooler"/"printerName" cannot be read.
BOOL InstLacksDsSpoolerName(HANDLE printer);
// True on Vista and later when the printer's name begins with the client-queue prefix (any case).
BOOL InstIsClientRenderingQueue(HANDLE printer, const PRINTER_INFO_2W* info2);
