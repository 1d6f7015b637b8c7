// The stand-in spooler's own controls for host code and tests: the print queue that an
// application's StartDoc would fill on Windows. Nothing here has a Win32 name.
#pragma once

#ifndef WINPLAT_HOST_SIDE
#error "winplat/spooler_host.h holds the stand-in's own controls for host programs, tests and benchmarks; driver code must not include it"
#endif

#include "winplat/spooler.h"

// Queues a job on a printer of this machine in this process, as the print system does when an
// application starts a document. userName null: the machine's user; datatype null: "RAW";
// devmode may be null (it is copied). Returns the new job id, or 0 (unknown printer, bad DEVMODE).
WINPLAT_API DWORD WinplatAddJob(LPCWSTR printerName, LPCWSTR document, LPCWSTR userName, LPCWSTR datatype,
                                const DEVMODEW* devmode, DWORD totalPages);
// Updates a job's JOB_STATUS_* bits and printed page count; FALSE for an unknown job.
WINPLAT_API BOOL WinplatSetJobStatus(DWORD jobId, DWORD status, DWORD pagesPrinted);
// Removes a job from its queue; FALSE for an unknown job.
WINPLAT_API BOOL WinplatRemoveJob(DWORD jobId);

// Adds a connection "\\server\queue" to a printer of a print server, played on this machine: it
// opens under that name, reports pServerName "\\server", uses the installed driver `driver`, and
// its "DsSpooler" data carries shortServerName = server and printerName = `serverPrinterName`
// (null or empty: the queue name). The server's printer is recorded for good (AddPrinterConnectionW
// connects to it again after a removal), and the connection is made through AddPrinterConnectionW,
// so the driver hears of it. FALSE with ERROR_INVALID_PRINTER_NAME for another form of
// name, ERROR_PRINTER_ALREADY_EXISTS when the connection exists.
WINPLAT_API BOOL WinplatAddPrinterConnection(LPCWSTR connection, LPCWSTR driver, LPCWSTR serverPrinterName);

// Test hook of the job data path: after `bytes` more bytes have been taken, every write of this
// process's jobs falls short (`fail` FALSE: it takes what fits and answers TRUE with the short
// count) or fails (`fail` TRUE: it answers FALSE). (DWORD)-1 disarms.
WINPLAT_API void WinplatLimitJobWrites(DWORD bytes, BOOL fail);

// GetPrinterDriverW calls of this process so far, answered or not: compared before and after an
// operation, it shows how often the operation asked the spooler for the driver's record.
WINPLAT_API ULONGLONG WinplatPrinterDriverQueries(void);
// GetPrinterDataW and GetPrinterDataExW calls of this process so far: each reads one value.
WINPLAT_API ULONGLONG WinplatPrinterDataValueReads(void);
