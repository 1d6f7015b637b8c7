// The scope guards the printer interface's exports share: each releases what it holds on every way
// out, so no path leaves a printer open, a buffer allocated, the settings mutex held or the thread
// running as the spooler.
#pragma once

#include <windows.h>
#include <winspool.h>

#include <initializer_list>

// The settings mutex, taken for the guard's life. A wait that fails or times out holds nothing:
// held() is false, the guarded step must not run, and nothing is released.
class BaseSettingsMutexLock {
 public:
  BaseSettingsMutexLock();
  ~BaseSettingsMutexLock();
  BaseSettingsMutexLock(const BaseSettingsMutexLock&) = delete;
  BaseSettingsMutexLock& operator=(const BaseSettingsMutexLock&) = delete;
  bool held() const { return held_; }

 private:
  bool held_;
};

// A printer opened by name with the first of `rights` the caller is granted (a 0 ends the list
// early); closed with the guard.
class BaseOpenPrinter {
 public:
  BaseOpenPrinter(const WCHAR* name, std::initializer_list<ACCESS_MASK> rights);
  ~BaseOpenPrinter();
  BaseOpenPrinter(const BaseOpenPrinter&) = delete;
  BaseOpenPrinter& operator=(const BaseOpenPrinter&) = delete;
  HANDLE get() const { return printer_; }
  // Closes the printer now (to open it again with other rights).
  void Close();
  bool Open(const WCHAR* name, ACCESS_MASK rights);

 private:
  HANDLE printer_ = nullptr;
};

// PRINTER_INFO_2 and DRIVER_INFO_3 of a printer, freed with the guard.
class BasePrinterRecords {
 public:
  BasePrinterRecords() = default;
  explicit BasePrinterRecords(HANDLE printer) { Read(printer); }
  ~BasePrinterRecords() { Free(); }
  BasePrinterRecords(const BasePrinterRecords&) = delete;
  BasePrinterRecords& operator=(const BasePrinterRecords&) = delete;
  void Read(HANDLE printer);
  void ReadInfo2(HANDLE printer);
  void ReadDriverInfo(HANDLE printer);
  void Free();
  const PRINTER_INFO_2W* info2() const { return info2_; }
  const DRIVER_INFO_3W* info3() const { return info3_; }

 private:
  PRINTER_INFO_2W* info2_ = nullptr;
  DRIVER_INFO_3W* info3_ = nullptr;
};

// The thread runs as the spooler for the guard's life and as its client again afterwards.
class BasePrinterSelfScope {
 public:
  BasePrinterSelfScope() : client_(RevertToPrinterSelf()) {}
  ~BasePrinterSelfScope() {
    if (client_ != nullptr) ImpersonatePrinterClient(client_);
  }
  BasePrinterSelfScope(const BasePrinterSelfScope&) = delete;
  BasePrinterSelfScope& operator=(const BasePrinterSelfScope&) = delete;

 private:
  HANDLE client_;
};
