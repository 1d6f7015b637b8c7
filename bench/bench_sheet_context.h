// The property-sheet context of the bench printer, which the interface benchmarks measure against.
#pragma once

#include <cstdio>

#include <windows.h>

#include "base/context.h"
#include "bench_machine.h"
#include "temp_machine.h"

// Sets up and opens "Bench" in `machine` and creates a property-sheet context on it. Answers null
// after printing why on standard error; `*printer` holds the open printer (or null) for the caller
// to close.
inline DriverContext* OpenBenchSheetContext(const winplat_testing::TempMachine& machine, HANDLE* printer) {
  *printer = SetUpAndOpenProjectBenchPrinter(machine);
  if (*printer == nullptr) return nullptr;
  DriverContext* context = BaseCreateContext(*printer, *printer, nullptr, kKindPropertySheets, nullptr, nullptr);
  if (context == nullptr) std::fprintf(stderr, "cannot create the property-sheet context\n");
  return context;
}
