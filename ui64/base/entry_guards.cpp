// The exports' guards.
#include "base/entry_guards.h"

#include "core/printer_services.h"
#include "core/system_services.h"

// Ties the settings mutex, a printer handle and two printer records to the lifetime of objects.
// The lock remembers whether its wait succeeded, so the destructor unlocks only what was taken.
// The other guards can be refilled, and each gives up its old handle or record first.
BaseSettingsMutexLock::BaseSettingsMutexLock() : held_(CfgLockSettingsMutex(nullptr) != 0) {}

BaseSettingsMutexLock::~BaseSettingsMutexLock() {
  if (held_) CfgUnlockSettingsMutex(nullptr);
}

BaseOpenPrinter::BaseOpenPrinter(const WCHAR* name, std::initializer_list<ACCESS_MASK> rights) {
  // Rights are tried in order, so list the preferred ones first; if all are refused, get() answers
  // null.
  for (ACCESS_MASK right : rights)
    if (right == 0 || Open(name, right)) break;
}

BaseOpenPrinter::~BaseOpenPrinter() { Close(); }

void BaseOpenPrinter::Close() {
  if (printer_ != nullptr) ClosePrinter(printer_);
  // Cleared so that the destructor does not close the handle again after an explicit Close.
  printer_ = nullptr;
}

bool BaseOpenPrinter::Open(const WCHAR* name, ACCESS_MASK rights) {
  Close();
  if (name == nullptr) return false;
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, rights};
  if (!OpenPrinterW(const_cast<LPWSTR>(name), &printer_, &defaults)) printer_ = nullptr;
  return printer_ != nullptr;
}

void BasePrinterRecords::ReadInfo2(HANDLE printer) {
  CfgFreeIfSet(info2_);
  info2_ = static_cast<PRINTER_INFO_2W*>(CfgGetPrinterInfo(printer, 2));
}

void BasePrinterRecords::Read(HANDLE printer) {
  ReadInfo2(printer);
  ReadDriverInfo(printer);
}

void BasePrinterRecords::ReadDriverInfo(HANDLE printer) {
  CfgFreeIfSet(info3_);
  info3_ = static_cast<DRIVER_INFO_3W*>(CfgGetPrinterDriverInfo(printer, 3));
}

void BasePrinterRecords::Free() {
  CfgFreeIfSet(info2_);
  CfgFreeIfSet(info3_);
  // Cleared because the destructor calls Free again.
  info2_ = nullptr;
  info3_ = nullptr;
}
