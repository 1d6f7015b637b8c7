// Test support for the status and capability interface: a machine with the driver installed (its
// driver INI of the test's choice) and a printer of the test model.
#pragma once

#include <windows.h>
#include <winspool.h>

#include <string>

#include <gtest/gtest.h>

#include "api_handles.h"
#include "core/settings_store.h"
#include "setup.h"
#include "temp_machine.h"

inline constexpr char16_t kApiPrinterName[] = u"Desk";
inline constexpr char kApiPrinterNameA[] = "Desk";
inline constexpr char16_t kApiDriverName[] = u"TAVEN ostira QT K3600 WENX";
inline constexpr char16_t kApiDriverDirectory[] = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\";
inline constexpr char16_t kApiLibraryPath[] = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\TV52D440.DLL";

// Installs the driver (with a driver INI "TV52D472.ini" holding `driverIni`, none when empty, and
// a model description of common/tests/data) and the printer "Desk" on the machine. 1 or 0.
inline int ApiSetupPrinter(const winplat_testing::TempMachine& machine, const std::string& driverIni,
                           const char* modelFile = "TV52Q179.WXD") {
  std::string error;
  wenxsetup::DriverDefinition driver{kApiDriverName, winplat_testing::BuildLibDir(),
                               std::string(WENX_SOURCE_DIR) + "/common/tests/data/" + modelFile, {}};
  if (!driverIni.empty()) {
    machine.WriteFile("host-files/TV52D472.ini", driverIni);
    driver.extraFiles.push_back(machine.root() + "/host-files/TV52D472.ini");
  }
  const int ok = wenxsetup::SetupMachine(machine.root(), driver,
                                         {kApiPrinterName, u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED}, &error);
  EXPECT_EQ(ok, 1) << error;
  return ok;
}

// The driver INI text of an interface version (and option bits).
inline std::string ApiDriverIni(int version, int functionBits = 0) {
  return "[WENXAPI]\r\nWENXAPIVer=" + std::to_string(version) + "\r\nWENXAPIFunc1=" + std::to_string(functionBits) +
         "\r\n";
}

// The exports, linked in for tests of the internals.
extern "C" {
DWORD WINAPI WENXDrvEnable(const char* printerName);
LONG WINAPI WENXDrvDisable(DWORD handle);
LONG WINAPI WENXDrvSaveQualityData(DWORD handle);
LONG WINAPI WENXDrvRestoreQualityData(DWORD handle);
LONG WINAPI WENXDrvGetDevmode(DWORD handle, DWORD flags, DEVMODEW* buffer);
LONG WINAPI WENXDrvGetLastError(DWORD handle);
LONG WINAPI WENXDrvInit(DWORD handle, const void* record);
}

// A handle enabled on the printer "Desk" of a fresh machine, with its context.
class ApiHandleTest : public ::testing::Test {
 protected:
  // The model description the printer is installed with.
  virtual const char* ModelFile() const { return "TV52Q179.WXD"; }
  void SetUp() override {
    ASSERT_EQ(ApiSetupPrinter(machine_, ApiDriverIni(16), ModelFile()), 1);
    handle_ = WENXDrvEnable(kApiPrinterNameA);
    ASSERT_NE(handle_, 0u);
    entry_ = ApiLookupHandle(handle_);
    ASSERT_NE(entry_, nullptr);
    context_ = entry_->context;
  }
  void TearDown() override {
    entry_.reset();
    WENXDrvDisable(handle_);
  }

  ULONG_PTR Get(DWORD id) { return CfgGetSettingValue(context_, id); }
  void Set(DWORD id, ULONG_PTR value) { CfgSetSettingValue(context_, id, value); }
  DEVMODEW* Devmode() { return reinterpret_cast<DEVMODEW*>(context_->settingsBlock->bytes); }

  winplat_testing::TempMachine machine_;
  DWORD handle_ = 0;
  std::shared_ptr<ApiHandleEntry> entry_;
  DriverContext* context_ = nullptr;
};
