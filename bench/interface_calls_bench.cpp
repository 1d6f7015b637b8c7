// The printer interface's calls as a program makes them: TV52D430 loaded through the stand-in's
// loader from the driver folder of a machine set up as `wenxsetup machine` sets one up, each call
// timed against a fresh build of the interface's context for the same printer. The two are timed
// in alternating rounds and the median of the rounds' ratios is printed per call.
//   interface_calls_bench [rounds [label-part]]   (default 11 rounds, every call; a label part keeps
//   only the calls whose label holds it, e.g. DC_PAPERS to profile that call alone)
// WENX_BENCH_SIDE=call (or fresh) runs only the calls (or only the fresh builds), rounds times each
// case's count, untimed: for `strace -f -c` or callgrind, where two such runs of different rounds
// differ by that side's own work alone.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <windows.h>
#include <wingdi.h>

#include "base/context.h"
#include "bench_machine.h"
#include "core/driver_context.h"
#include "temp_machine.h"

namespace {

using ConvertDevModeFn = BOOL(WINAPI*)(LPWSTR, PDEVMODEW, PDEVMODEW, PLONG, DWORD);
using DeviceCapabilitiesFn = DWORD(WINAPI*)(HANDLE, PWSTR, DWORD, PVOID, PDEVMODEW);
using PrinterEventFn = BOOL(WINAPI*)(LPWSTR, int, DWORD, LPARAM);

double CpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// CPU seconds a call of fn, over n calls; *wall (may be null) the elapsed seconds a call.
double PerCall(const std::function<void()>& fn, int n, double* wall = nullptr) {
  const double start = CpuSeconds(), wallStart = WallSeconds();
  for (int i = 0; i < n; ++i) fn();
  if (wall) *wall = (WallSeconds() - wallStart) / n;
  return (CpuSeconds() - start) / n;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  const std::string only = argc > 2 ? argv[2] : "";
  winplat_testing::TempMachine machine;
  HANDLE printer = SetUpAndOpenProjectBenchPrinter(machine);
  if (printer == nullptr) return 1;
  DWORD needed = 0;
  GetPrinterDriverDirectoryW(nullptr, nullptr, 1, nullptr, 0, &needed);
  std::vector<WCHAR> dir(needed / sizeof(WCHAR) + 1, 0);
  if (!GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(dir.data()),
                                  DWORD(dir.size() * sizeof(WCHAR)), &needed)) {
    std::fprintf(stderr, "the machine has no driver folder\n");
    return 1;
  }
  const std::u16string path = std::u16string(reinterpret_cast<const char16_t*>(dir.data())) + u"\\3\\TV52D430.DLL";
  HMODULE module = LoadLibraryW(reinterpret_cast<LPCWSTR>(path.c_str()));
  if (module == nullptr) {
    std::fprintf(stderr, "cannot load the printer interface (error %u)\n", unsigned(GetLastError()));
    return 1;
  }
  auto convert = reinterpret_cast<ConvertDevModeFn>(GetProcAddress(module, "DrvConvertDevMode"));
  auto caps = reinterpret_cast<DeviceCapabilitiesFn>(GetProcAddress(module, "DrvDeviceCapabilities"));
  auto printerEvent = reinterpret_cast<PrinterEventFn>(GetProcAddress(module, "DrvPrinterEvent"));
  PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE writer = nullptr;
  if (!OpenPrinterW(const_cast<LPWSTR>(u"Bench"), &writer, &admin)) {
    std::fprintf(stderr, "cannot open the printer for administration\n");
    return 1;
  }
  if (convert == nullptr || caps == nullptr || printerEvent == nullptr) {
    std::fprintf(stderr, "the printer interface lacks an entry point\n");
    return 1;
  }
  std::vector<BYTE> devmode(16384);
  std::vector<WCHAR> papers(64 * 1024);
  const struct {
    const char* label;
    int calls;
    std::function<void()> fn;
  } cases[] = {
      {"DrvConvertDevMode CDM_DRIVER_DEFAULT", 20,
       [&] {
         LONG size = LONG(devmode.size());
         convert(const_cast<LPWSTR>(u"Bench"), nullptr, reinterpret_cast<DEVMODEW*>(devmode.data()), &size,
                 CDM_DRIVER_DEFAULT);
       }},
      // The printer initialised again: its mark removed, the INITIALIZE event writes its registry
      // values and settings files.
      {"DrvPrinterEvent PRINTER_EVENT_INITIALIZE, printer initialised again", 3,
       [&] {
         DeletePrinterDataW(writer, const_cast<LPWSTR>(u"BatchInstallDone"));
         printerEvent(const_cast<LPWSTR>(u"Bench"), PRINTER_EVENT_INITIALIZE, 0, 0);
       }},
      {"DrvDeviceCapabilities DC_PAPERS, parked context", 200,
       [&] { caps(printer, const_cast<PWSTR>(u"Bench"), DC_PAPERS, papers.data(), nullptr); }},
  };
  const auto fresh = [&] {
    DriverContext* c = BaseCreateContext(printer, printer, nullptr, kKindPropertySheets, nullptr, nullptr);
    CfgDestroyContext(c, kReleaseDestroy);
  };
  // The first call after the set-up (which initialised the printer) fills the caches.
  timespec wall0, wall1;
  clock_gettime(CLOCK_MONOTONIC, &wall0);
  const double cpu0 = CpuSeconds();
  cases[0].fn();
  const double cpu = CpuSeconds() - cpu0;
  clock_gettime(CLOCK_MONOTONIC, &wall1);
  const double wall = double(wall1.tv_sec - wall0.tv_sec) + double(wall1.tv_nsec - wall0.tv_nsec) * 1e-9;
  std::printf("%s, first call after the set-up: %.2f ms CPU, %.2f ms elapsed\n", cases[0].label, cpu * 1e3,
              wall * 1e3);
  for (const auto& c : cases) c.fn();  // caches filled
  fresh();
  const char* sideText = std::getenv("WENX_BENCH_SIDE");
  const std::string side = sideText != nullptr ? sideText : "";
  for (const auto& c : cases) {
    if (!only.empty() && std::string(c.label).find(only) == std::string::npos) continue;
    if (side == "call" || side == "fresh") {
      for (int i = 0; i < rounds * c.calls; ++i) side == "call" ? c.fn() : fresh();
      std::printf("%s: %d %s alone\n", c.label, rounds * c.calls, side == "call" ? "calls" : "fresh builds");
      continue;
    }
    std::vector<double> ratios, callUs, freshUs, wallUs;
    for (int r = 0; r < rounds; ++r) {
      double wall = 0;
      const double call = PerCall(c.fn, c.calls, &wall);
      wallUs.push_back(wall * 1e6);
      const double build = PerCall(fresh, 20);
      ratios.push_back(call / build);
      callUs.push_back(call * 1e6);
      freshUs.push_back(build * 1e6);
    }
    for (auto* v : {&ratios, &callUs, &freshUs, &wallUs}) std::sort(v->begin(), v->end());
    const size_t mid = ratios.size() / 2;
    std::printf("%s / a fresh context build: %.3fx (call %.1f us CPU, %.1f us elapsed; fresh build %.1f us CPU; "
                "medians of %d rounds)\n",
                c.label, ratios[mid], callUs[mid], wallUs[mid], freshUs[mid], rounds);
  }
  ClosePrinter(writer);
  FreeLibrary(module);
  ClosePrinter(printer);
  return 0;
}
