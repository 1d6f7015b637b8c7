// The stand-in's hot paths as the settings library meets them: a printer's record (GetPrinterW),
// a hundred INI reads of one file, and a printer-data write, each as a ratio against reading that
// INI file's bytes once through CreateFileW/ReadFile, measured in the same run. The machine root
// is a temporary folder: TMPDIR=/dev/shm keeps the disk's write-back out of the figures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <windows.h>
#include <winspool.h>

#include "temp_machine.h"

namespace {

// Fills a temporary machine with an INI file, a driver and several printers, then times four
// operations side by side in a single benchmark. Each iteration runs all four in turn and adds up
// their mean times, so a slow spell of the host tends to touch both sides of a ratio. The results
// leave as counters, with the plain file read as the divisor. Failed set-up or timed calls abort
// the process, so the time of a failure cannot pass for a fast result.
constexpr char16_t kIni[] = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\TV52SET.INI";
constexpr char16_t kDriver[] = u"Bench Driver";
constexpr char16_t kPrinter[] = u"Bench Printer 0";
constexpr int kPrinters = 8;
constexpr int kValuesPerPrinter = 40;
// The reads build section and key names from one digit, so there may be at most 10 sections and
// there must be at least 10 keys in each.
constexpr int kSections = 6;
constexpr int kKeysPerSection = 20;

// Yields 120 keys in lines such as "Key7=value of key 7 in section 3", 4284 bytes in all with the
// headers and blank lines.
std::string IniText() {
  std::string text;
  for (int s = 0; s < kSections; ++s) {
    text += "[Section" + std::to_string(s) + "]\r\n";
    for (int k = 0; k < kKeysPerSection; ++k)
      text += "Key" + std::to_string(k) + "=value of key " + std::to_string(k) + " in section " + std::to_string(s) + "\r\n";
    text += "\r\n";
  }
  return text;
}

// A machine with the INI file and several printers, each with printer data of DEVMODE size.
void Populate(winplat_testing::TempMachine& machine) {
  machine.WriteFile("C/Windows/System32/spool/drivers/x64/3/TV52SET.INI", IniText());
  for (const char* f : {"TV52D400.DLL", "TV52D430.DLL"})
    machine.WriteFile(std::string("C/Windows/System32/spool/drivers/x64/3/") + f, "placeholder");
  DRIVER_INFO_3W di{};
  di.cVersion = 3;
  di.pName = const_cast<LPWSTR>(kDriver);
  di.pEnvironment = const_cast<LPWSTR>(u"Windows x64");
  di.pDriverPath = const_cast<LPWSTR>(u"TV52D400.DLL");
  di.pDataFile = const_cast<LPWSTR>(u"TV52D400.DLL");
  di.pConfigFile = const_cast<LPWSTR>(u"TV52D430.DLL");
  if (!AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&di))) std::abort();
  std::vector<BYTE> blob(1024, 0x5A);
  for (int p = 0; p < kPrinters; ++p) {
    // A single digit is appended to the name, which holds for up to 10 printers.
    std::u16string name = u"Bench Printer " + std::u16string(1, static_cast<char16_t>(u'0' + p));
    PRINTER_INFO_2W pi{};
    pi.pPrinterName = name.data();
    pi.pPortName = const_cast<LPWSTR>(u"LPT1:");
    pi.pDriverName = const_cast<LPWSTR>(kDriver);
    HANDLE h = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&pi));
    if (!h) std::abort();
    for (int v = 0; v < kValuesPerPrinter; ++v) {
      // The first letter runs fastest: 0 gives ValueAA, 25 ValueZA, 26 ValueAB and 39 ValueNB, so
      // the names stay distinct.
      std::u16string value = u"Value" + std::u16string(1, static_cast<char16_t>(u'A' + v % 26)) +
                             std::u16string(1, static_cast<char16_t>(u'A' + v / 26));
      if (SetPrinterDataW(h, value.data(), REG_BINARY, blob.data(), static_cast<DWORD>(blob.size())) != ERROR_SUCCESS)
        std::abort();
    }
    ClosePrinter(h);
  }
}

void ReadIniOnce() {
  HANDLE f = CreateFileW(kIni, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) std::abort();
  // Large enough for the whole INI text in one ReadFile; a text grown past 16384 bytes would be
  // read only in part and make the baseline too cheap.
  char buf[16384];
  DWORD got = 0;
  if (!ReadFile(f, buf, sizeof buf, &got, nullptr) || got == 0) std::abort();
  CloseHandle(f);
}

void HundredProfileReads() {
  WCHAR value[128];
  for (int i = 0; i < 100; ++i) {
    // Step 17 reads Key7 of Section5. The two remainders repeat together after 30 steps, so the
    // hundred reads cover 30 different pairs.
    std::u16string section = u"Section" + std::u16string(1, static_cast<char16_t>(u'0' + i % kSections));
    std::u16string key = u"Key" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
    // The result is the number of characters copied; with an empty default, a missing key gives 0
    // and aborts.
    if (!GetPrivateProfileStringW(section.c_str(), key.c_str(), u"", value, 128, kIni)) std::abort();
  }
}

template <typename F>
double Seconds(F f, int rounds) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void BM_HotPathsAgainstOneFileRead(benchmark::State& state) {
  winplat_testing::TempMachine machine;
  Populate(machine);
  HANDLE printer = nullptr;
  // Writing printer data needs more than the default access to the printer.
  PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
  if (!OpenPrinterW(const_cast<LPWSTR>(kPrinter), &printer, &all)) std::abort();
  std::vector<BYTE> info(64 * 1024);
  DWORD value = 0;
  auto getPrinter = [&] {
    DWORD needed = 0;
    if (!GetPrinterW(printer, 2, info.data(), static_cast<DWORD>(info.size()), &needed)) std::abort();
  };
  auto setData = [&] {
    // A new number each time, so no write repeats the data already stored.
    ++value;
    if (SetPrinterDataW(printer, const_cast<LPWSTR>(u"Counter"), REG_DWORD, reinterpret_cast<LPBYTE>(&value), 4))
      std::abort();
  };
  double once = 0, get = 0, ini = 0, set = 0;
  for (auto _ : state) {
    // Seconds returns the mean per call, so different round counts still compare. For the INI one
    // call is a hundred reads: a ratio of 50 means that one read costs half a file read.
    once += Seconds(ReadIniOnce, 20);
    get += Seconds(getPrinter, 20);
    ini += Seconds(HundredProfileReads, 2);
    set += Seconds(setData, 5);
  }
  ClosePrinter(printer);
  const double n = static_cast<double>(state.iterations());
  // Only this absolute figure needs the division by the iteration count; in the ratios below it
  // cancels out.
  state.counters["read_once_us"] = once / n * 1e6;
  state.counters["GetPrinterW_x"] = get / once;
  state.counters["ini100_x"] = ini / once;
  state.counters["SetPrinterData_x"] = set / once;
}
BENCHMARK(BM_HotPathsAgainstOneFileRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
