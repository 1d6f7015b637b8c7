// Test support for the graphics library: a machine with the driver installed for the model
// description of model 179 and one printer, and devices created on it in process.
#pragma once

#include <windows.h>
#include <winddi.h>
#include <winspool.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/context_cache.h"
#include "core/driver_context.h"
#include "core/process.h"
#include "core/settings_store.h"
#include "hooks.h"
#include "pdev.h"
#include "setup.h"
#include "temp_machine.h"
#include "winplat/host.h"

inline constexpr char16_t kGrPrinterName[] = u"Desk";
inline constexpr char16_t kGrDriverName[] = u"TAVEN ostira QT K3600 WENX";
inline constexpr char16_t kGrDriverDirectory[] = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3";

// Installs the driver and the printer on the current machine; 1 or 0.
inline int GrSetupPrinter(const winplat_testing::TempMachine& machine) {
  std::string error;
  wenxsetup::DriverDefinition driver{kGrDriverName, winplat_testing::BuildLibDir(),
                               std::string(WENX_SOURCE_DIR) + "/common/tests/data/TV52Q179.WXD", {}};
  const int ok = wenxsetup::SetupMachine(machine.root(), driver,
                                         {kGrPrinterName, u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED}, &error);
  EXPECT_EQ(ok, 1) << error;
  return ok;
}

inline HANDLE GrOpenPrinter(DWORD access = PRINTER_ALL_ACCESS) {
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, access};
  HANDLE printer = nullptr;
  return OpenPrinterW(const_cast<LPWSTR>(kGrPrinterName), &printer, &defaults) ? printer : nullptr;
}

// Stores settings as the printer's own: a context's DEVMODE with the values, written as the
// printer's DEVMODE. Parked contexts are dropped so that the next device reads them afresh.
inline bool GrStorePrinterSettings(HANDLE printer, const std::vector<std::pair<DWORD, LONG>>& values) {
  CfgSweepContextCaches(TRUE);
  DriverContext* context = CfgBuildContext(printer, nullptr, nullptr, 0, kKindStatusApi, 0, nullptr, nullptr);
  if (context == nullptr) return false;
  for (const auto& [id, value] : values) CfgSetSettingValue(context, id, ULONG_PTR(DWORD(value)));
  std::vector<BYTE> devmode(context->settingsBlock->bytes, context->settingsBlock->bytes + kDevmodeSize);
  CfgDestroyContext(context, kReleaseDestroy);
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  std::vector<BYTE> info(needed);
  if (!GetPrinterW(printer, 2, info.data(), needed, &needed)) return false;
  auto* info2 = reinterpret_cast<PRINTER_INFO_2W*>(info.data());
  info2->pDevMode = reinterpret_cast<DEVMODEW*>(devmode.data());
  const bool stored = SetPrinterW(printer, 2, info.data(), 0) != FALSE;
  CfgSweepContextCaches(TRUE);
  return stored;
}

// GDI's side of one device created in this process.
struct GrDevice {
  GDIINFO gdiInfo{};
  DEVINFO devInfo{};
  HSURF patterns[HS_DDI_MAX]{};
  Pdev* pdev = nullptr;

  bool Enable(HANDLE printer, DEVMODEW* devmode = nullptr) {
    for (HSURF& p : patterns) p = reinterpret_cast<HSURF>(1);
    pdev = reinterpret_cast<Pdev*>(DrvEnablePDEV(devmode, nullptr, HS_DDI_MAX, patterns, sizeof(gdiInfo),
                                                 &gdiInfo, sizeof(devInfo), &devInfo, nullptr,
                                                 const_cast<LPWSTR>(kGrPrinterName), printer));
    return pdev != nullptr;
  }
  void Disable() {
    if (pdev != nullptr) DrvDisablePDEV(reinterpret_cast<DHPDEV>(pdev));
    pdev = nullptr;
  }
  ~GrDevice() { Disable(); }
};

// A machine with the driver and one printer, the library's module handle kept as DllMain keeps it.
class GrMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedModule_ = g_CfgModule;
    if (g_CfgModule == nullptr) g_CfgModule = GetModuleHandleW(nullptr);
    ASSERT_EQ(GrSetupPrinter(machine_), 1);
    printer_ = GrOpenPrinter();
    ASSERT_NE(printer_, nullptr);
  }
  void TearDown() override {
    WinplatSetProcessImagePath(nullptr);
    CfgSweepContextCaches(TRUE);
    if (printer_ != nullptr) ClosePrinter(printer_);
    g_CfgModule = savedModule_;
  }

  winplat_testing::TempMachine machine_;
  HANDLE printer_ = nullptr;
  HMODULE savedModule_ = nullptr;
};
