// Test support for the settings core: a machine root and a full context built the way an entry
// point builds one.
#pragma once

#include <windows.h>
#include <winspool.h>

#include <string>

#include <gtest/gtest.h>

#include "core/driver_context.h"
#include "core/settings_store.h"
#include "setup.h"
#include "temp_machine.h"
#include "winplat/host.h"

// Installs the driver with the given model description (a file of common/tests/data) and one
// printer "Desk" on the current machine, and opens it. Returns null when the set-up fails.
inline HANDLE CoreOpenTestPrinter(const winplat_testing::TempMachine& machine,
                                  const char* modelFile = "core_model.txt") {
  std::string error;
  wenxsetup::DriverDefinition driver{u"TAVEN ostira QT K3600 WENX", winplat_testing::BuildLibDir(),
                               std::string(WENX_SOURCE_DIR) + "/common/tests/data/" + modelFile, {}};
  // The settings library's tests start from a printer its driver has not initialised: no stored
  // DEVMODE and no device settings in printer data.
  WinplatSetMachineSetting("driver_defaults", "0");
  if (wenxsetup::SetupMachine(machine.root(), driver, {u"Desk", u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED},
                              &error) != 1)
    return nullptr;
  HANDLE printer = nullptr;
  return OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &printer, nullptr) ? printer : nullptr;
}

class CoreContextTest : public ::testing::Test {
 protected:
  // Cases that rebuild the context call TearDown and SetUp again: the machine is set up once.
  void SetUp() override {
    if (printer_ == nullptr) printer_ = CoreOpenTestPrinter(machine_);
    ASSERT_NE(printer_, nullptr);
    context_ = CfgBuildContext(printer_, nullptr, nullptr, 0, kKindStatusApi, 0, nullptr, nullptr);
    ASSERT_NE(context_, nullptr);
    ASSERT_NE(context_->settingsBlock, nullptr);
  }
  void TearDown() override {
    CfgDestroyContext(context_, kReleaseDestroy);
    context_ = nullptr;
  }
  ~CoreContextTest() override {
    if (printer_) ClosePrinter(printer_);
  }

  ContextSettingItem* Item(DWORD id) { return CfgFindSettingItem(context_, id); }
  BYTE* Block() { return context_->settingsBlock->bytes; }

  winplat_testing::TempMachine machine_;
  HANDLE printer_ = nullptr;
  DriverContext* context_ = nullptr;
};
