// The one printer every benchmark prints or builds contexts on: "Bench" on LPT1:, with the driver
// of the project's model name, set up in a machine of the benchmark's own.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

#include "setup.h"
#include "temp_machine.h"

// Sets up the driver (model description `model`, dependent files `extraFiles`, all host paths) and
// the printer "Bench" in `machine`. Answers false after printing why on standard error.
inline bool SetUpBenchPrinter(const winplat_testing::TempMachine& machine, const std::string& model,
                              std::vector<std::string> extraFiles = {}) {
  std::string error;
  wenxsetup::DriverDefinition driver{u"TAVEN ostira QT K3600 WENX", winplat_testing::BuildLibDir(), model,
                                     std::move(extraFiles)};
  if (!wenxsetup::SetupMachine(machine.root(), driver, {u"Bench", u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED}, &error)) {
    std::fprintf(stderr, "machine set-up failed: %s\n", error.c_str());
    return false;
  }
  return true;
}

// Opens "Bench" for the benchmark. Answers null after printing why on standard error.
inline HANDLE OpenBenchPrinter() {
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<LPWSTR>(u"Bench"), &printer, nullptr)) {
    std::fprintf(stderr, "cannot open the printer\n");
    return nullptr;
  }
  return printer;
}

// Sets up "Bench" with the project's model description in `machine` and opens it. Answers null
// after printing why on standard error.
inline HANDLE SetUpAndOpenProjectBenchPrinter(const winplat_testing::TempMachine& machine) {
  if (!SetUpBenchPrinter(machine, std::string(WENX_SOURCE_DIR) + "/common/tests/data/TV52Q179.WXD")) return nullptr;
  return OpenBenchPrinter();
}
