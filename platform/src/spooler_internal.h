// Shared parts of the stand-in spooler: printer handles, where printers and drivers lie in the
// registry, the stored printer record, and the packing of records into a caller's buffer.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core.h"
#include "registry_store.h"
#include "security_internal.h"
#include "winplat/registry.h"
#include "winplat/spooler.h"

namespace wp::spool {

// Rights that need an administrator are granted by the caller's effective token, as everywhere.
using wp::CallerIsAdministrator;

inline constexpr std::u16string_view kPrintersKey = reg::kPrintersKey;
inline constexpr std::u16string_view kDriversKey =
    u"SYSTEM\\CurrentControlSet\\Control\\Print\\Environments\\Windows x64\\Drivers\\Version-3";
inline constexpr std::u16string_view kEnvironment = u"Windows x64";
inline constexpr std::u16string_view kDriverDirectory = u"C:\\Windows\\System32\\spool\\drivers\\x64";
inline constexpr std::u16string_view kDriverVersionFolder = u"3";
inline constexpr std::u16string_view kDriverDataKey = u"PrinterDriverData";
inline constexpr std::u16string_view kDsSpoolerKey = u"DsSpooler";

// An open printer: the printer's name as stored and the rights granted at open.
struct PrinterHandle : Object {
  PrinterHandle() : Object(Kind::Printer) {}
  std::u16string name;
  ACCESS_MASK access = 0;
};

// The handle's object, or null with ERROR_INVALID_HANDLE set.
std::shared_ptr<PrinterHandle> LookupPrinter(HANDLE h);

// A printer as stored.
struct PrinterRecord {
  std::u16string name, share, port, driver, comment, location, sepFile, printProcessor, datatype, parameters;
  std::u16string objectGuid;
  std::u16string server;  // "\\server" of a print-server connection, empty for a local printer
  DWORD attributes = 0, priority = 1, defaultPriority = 0, startTime = 0, untilTime = 0, status = 0;
  DWORD dsAction = DSPRINT_UNPUBLISH;
  std::string devmode;  // the default DEVMODE (public and private part), empty when none
};

// Print-server connections "\\server\queue" (spooler_connections.cpp). Their keys are named
// ",,server,queue", which no local printer name can take.
bool IsConnectionName(std::u16string_view name);
bool IsConnectionKey(std::u16string_view key);
// The key name of a printer or connection name, and back.
std::u16string PrinterKeyName(std::u16string_view name);
std::u16string PrinterNameOfKey(std::u16string_view key);
// "\\server" of a connection name, empty for any other name.
std::u16string ServerOfName(std::u16string_view name);
// Names of every connection, in key order: ERROR_SUCCESS, or the registry's error
// (ERROR_REGISTRY_CORRUPT for a hive that cannot be read), with no names.
DWORD ConnectionNames(std::vector<std::u16string>* names);

// Registry path of a printer's key, and of a key below it ("" is the printer's own key).
std::u16string PrinterPath(std::u16string_view name, std::u16string_view sub = {});
// Reads a printer or connection (case-insensitive name); ERROR_INVALID_PRINTER_NAME when there is none.
DWORD LoadPrinter(std::u16string_view name, PrinterRecord* out);
// The name, server and attributes of a printer's record alone (what level 4 hands out), with the
// errors of LoadPrinter.
DWORD LoadPrinterBrief(std::u16string_view name, PrinterRecord* out);
// The driver name of a printer's record alone, with the errors of LoadPrinter: for calls that need
// only the driver, which need not copy the whole record (its DEVMODE among it) each time.
DWORD LoadPrinterDriverName(std::u16string_view name, std::u16string* driver);
// Stores every field of the record into an existing or new printer key.
void StorePrinter(reg::Key& printerKey, const PrinterRecord& rec);
// Names of every local printer, in name order, with the errors of ConnectionNames: a damaged
// hive is never read as a machine without printers.
DWORD PrinterNames(std::vector<std::u16string>* names);
// Number of queued jobs of a printer in this process.
DWORD CountJobs(std::u16string_view printer);
void RemoveJobsOf(std::u16string_view printer);
void RenameJobsOf(std::u16string_view printer, std::u16string_view newName);

// Full Windows path of a driver's configuration file (its printer-interface library), or "" when
// the driver is unknown or names none.
std::u16string DriverConfigFile(std::u16string_view driver);
// "C:\Windows\System32\spool\drivers\x64\3", where the version-3 driver files lie.
std::u16string DriverVersionFolder();

// A driver's configuration library, loaded for as long as the object lives (nothing loaded when
// the driver is unknown or its file is no library).
class DriverLibrary {
 public:
  explicit DriverLibrary(std::u16string_view driver);
  ~DriverLibrary();
  DriverLibrary(const DriverLibrary&) = delete;
  DriverLibrary& operator=(const DriverLibrary&) = delete;
  FARPROC Proc(const char* name) const;  // null when not loaded or not exported

 private:
  HMODULE module_ = nullptr;
};

// The printer events (spooler_events.cpp). Delivered unless the machine setting
// "printer_events" is 0 (tests that want printers their driver never heard of).
bool PrinterEventsOn();
// Calls the driver library's DrvPrinterEvent(printer, event, flags, 0) and answers its result;
// TRUE when nothing was delivered (switched off, no library, no export). The caller's last error
// is kept.
BOOL DeliverPrinterEvent(std::u16string_view printer, std::u16string_view driver, int event, DWORD flags);
// Calls DrvUpgradePrinter (level 1) for every local printer of the driver, in name order.
void DeliverDriverUpgrade(std::u16string_view driver);

// Typed reads of registry values (string data without their terminators).
std::u16string ValueString(const reg::Key& k, std::u16string_view name);
DWORD ValueDword(const reg::Key& k, std::u16string_view name, DWORD def);
std::string StringData(std::u16string_view s);  // REG_SZ bytes with the terminator
std::string DwordData(DWORD v);

// True when a DEVMODE's sizes are sane; *total receives dmSize + dmDriverExtra.
bool DevmodeSize(const DEVMODEW* dm, size_t* total);
bool ValidPrinterName(std::u16string_view name);
// NUL-terminated strings followed by an empty one (two NULs for an empty list).
std::u16string MultiSz(const std::vector<std::u16string>& items);

// Places records of fixed size at the start of a caller's buffer and what they point to (strings,
// DEVMODEs, data) at its end. A packer without a buffer only counts.
class Packer {
 public:
  Packer(BYTE* buf, size_t cb, size_t fixed);
  // Copies s with its terminator; returns where (null when counting).
  LPWSTR Str(std::u16string_view s);
  // As Str, but an empty text gives a null pointer and takes no room.
  LPWSTR StrOrNull(std::u16string_view s) { return s.empty() ? nullptr : Str(s); }
  // A list of NUL-terminated strings ending with an empty one.
  LPWSTR MultiStr(const std::vector<std::u16string>& items);
  BYTE* Blob(std::string_view bytes);  // 8-byte aligned
  size_t Needed() const { return need_; }
  bool Overflowed() const { return overflow_; }

 private:
  BYTE* Place(const void* src, size_t n, size_t align);
  BYTE* buf_;
  size_t fixed_;
  size_t tail_;
  size_t need_;
  bool overflow_ = false;
};

// Runs fill once to count and, when the buffer is big enough, once to write into it. *pcbNeeded
// receives the size. Returns ERROR_SUCCESS, ERROR_INSUFFICIENT_BUFFER for a short buffer, or
// ERROR_INVALID_PARAMETER without pcbNeeded.
DWORD PackRecords(LPBYTE out, DWORD cb, LPDWORD pcbNeeded, size_t fixed,
                  const std::function<void(Packer&, BYTE* records)>& fill);
// Sets the last error and returns FALSE (for the BOOL calls).
BOOL Fail(DWORD error);

}  // namespace wp::spool
