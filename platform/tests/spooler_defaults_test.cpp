// A new printer's default DEVMODE comes from its driver's printer-interface library, when the
// library can answer for it.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>
#include <winspool.h>

#include "temp_machine.h"

namespace {

using winplat_testing::TempMachine;

// Checks which DEVMODE a new printer ends up with and how it is handed out again. InstallDriver
// registers a driver whose configuration file is either a real loadable library or plain text,
// AddPrinterW then stores a default, and DefaultDevmode reads it back through GetPrinterW. The
// second test stores a record of its own and reads it through DocumentPropertiesW. Comparisons are
// made on raw bytes, so the private driver data behind the public structure is covered too.
const std::string kDriverDir = "C/Windows/System32/spool/drivers/x64/3/";

// A file that can't be opened gives an empty string, which the caller has to check for.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Installs a driver whose configuration file holds `configBytes`.
void InstallDriver(const TempMachine& m, const char16_t* driver, const std::string& configBytes) {
  m.WriteFile(kDriverDir + "GR.DLL", "placeholder");
  // Only this file varies between cases; the driver and data file is the same placeholder each
  // time.
  m.WriteFile(kDriverDir + "UI.DLL", configBytes);
  DRIVER_INFO_3W di{};
  di.cVersion = 3;
  di.pName = const_cast<LPWSTR>(driver);
  di.pEnvironment = const_cast<LPWSTR>(u"Windows x64");
  di.pDriverPath = const_cast<LPWSTR>(u"GR.DLL");
  di.pDataFile = const_cast<LPWSTR>(u"GR.DLL");
  di.pConfigFile = const_cast<LPWSTR>(u"UI.DLL");
  // A fatal assertion in a helper leaves only the helper, so the test goes on and fails again at
  // AddPrinterW.
  ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&di))) << GetLastError();
}

// The printer's default DEVMODE as GetPrinterW level 2 gives it (empty for none).
std::string DefaultDevmode(HANDLE printer) {
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  // 64-bit elements give the structure's pointers their alignment. The byte count is rounded up to
  // whole elements, so 13 bytes would take (13 + 7) / 8 = 2 of them.
  std::vector<uint64_t> buf((needed + 7) / 8);
  // A marker distinct from the empty string, so that a failed query can't pass for "no default
  // stored".
  if (!GetPrinterW(printer, 2, reinterpret_cast<LPBYTE>(buf.data()), needed, &needed)) return "<failed>";
  const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buf.data());
  if (!info->pDevMode) return "";
  // The private driver data follows directly after the public part, so the record's length is the
  // sum of both sizes.
  return std::string(reinterpret_cast<const char*>(info->pDevMode), info->pDevMode->dmSize + info->pDevMode->dmDriverExtra);
}

TEST(SpoolerDefaults, NewPrinterTakesItsDriversDefaultDevmode) {
  const std::string fake = FileBytes(winplat_testing::BuildLibDir() + "/fake_interface_module.so");
  ASSERT_FALSE(fake.empty()) << "fake_interface_module.so was not built";
  DEVMODEW given{};
  given.dmSize = sizeof(DEVMODEW);
  given.dmFields = DM_ORIENTATION;
  // Portrait, while the fake library answers landscape, so the orientation shows which of the two
  // was stored.
  given.dmOrientation = DMORIENT_PORTRAIT;
  const struct {
    const char* what;
    std::string config;         // bytes of the configuration file
    const char16_t* printer;
    const DEVMODEW* pDevMode;   // what AddPrinterW is given
    // 0 also steers the loop: such rows expect an empty record and skip the remaining checks.
    short orientation;          // of the stored default; 0: none stored
    WORD driverExtra;
  } cases[] = {
      {"the library answers", fake, u"Office", nullptr, DMORIENT_LANDSCAPE, 16},
      {"the caller's DEVMODE is kept", fake, u"Given", &given, DMORIENT_PORTRAIT, 0},
      {"the library refuses", fake, u"Refuse me", nullptr, 0, 0},
      {"the configuration file is no library", "placeholder", u"Plain", nullptr, 0, 0},
  };
  for (const auto& c : cases) {
    TempMachine m;
    InstallDriver(m, u"Test Driver", c.config);
    PRINTER_INFO_2W pi{};
    pi.pPrinterName = const_cast<LPWSTR>(c.printer);
    pi.pPortName = const_cast<LPWSTR>(u"LPT1:");
    pi.pDriverName = const_cast<LPWSTR>(u"Test Driver");
    pi.pDevMode = const_cast<LPDEVMODEW>(c.pDevMode);
    // Must succeed in all the rows: a library that refuses or can't be loaded costs the printer
    // its default, not its creation.
    HANDLE h = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&pi));
    ASSERT_NE(h, nullptr) << c.what << ": " << GetLastError();
    const std::string dm = DefaultDevmode(h);
    ClosePrinter(h);
    if (!c.orientation) {
      EXPECT_EQ(dm, "") << c.what;
      continue;
    }
    // Fatal, because the copy below reads a whole DEVMODEW from these bytes.
    ASSERT_EQ(dm.size(), sizeof(DEVMODEW) + c.driverExtra) << c.what;
    DEVMODEW got;
    std::memcpy(&got, dm.data(), sizeof got);
    EXPECT_EQ(got.dmOrientation, c.orientation) << c.what;
    // The private part must be 16 bytes of 0xA5 for the library's record. For the caller's record
    // driverExtra is 0, and both sides are empty.
    EXPECT_EQ(dm.substr(sizeof(DEVMODEW)), std::string(c.driverExtra, '\xA5')) << c.what;
    // The caller's record was given no device name, so the name is compared only where the library
    // supplied the record.
    if (!c.pDevMode) {
      EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(got.dmDeviceName)), c.printer) << c.what;
    }
  }
}

// DocumentPropertiesW hands out the printer's stored default DEVMODE: its size first, then the
// record; without a stored one, and for the modes only a driver could serve, it fails.
TEST(SpoolerDefaults, DocumentPropertiesAnswersFromTheStoredDefault) {
  TempMachine m;
  InstallDriver(m, u"Test Driver", "placeholder");
  // The fill survives only in the 8 bytes behind the public part, which is zeroed next. Those
  // bytes stand for private driver data that must come back unchanged.
  std::vector<BYTE> stored(sizeof(DEVMODEW) + 8, 0x5A);
  auto* dm = reinterpret_cast<DEVMODEW*>(stored.data());
  std::memset(dm, 0, sizeof(DEVMODEW));
  dm->dmSize = sizeof(DEVMODEW);
  dm->dmDriverExtra = 8;
  dm->dmFields = DM_ORIENTATION;
  dm->dmOrientation = DMORIENT_LANDSCAPE;
  PRINTER_INFO_2W pi{};
  pi.pPortName = const_cast<LPWSTR>(u"LPT1:");
  pi.pDriverName = const_cast<LPWSTR>(u"Test Driver");
  pi.pPrinterName = const_cast<LPWSTR>(u"With default");
  pi.pDevMode = dm;
  HANDLE withDefault = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&pi));
  ASSERT_NE(withDefault, nullptr) << GetLastError();
  pi.pPrinterName = const_cast<LPWSTR>(u"Without");
  pi.pDevMode = nullptr;
  HANDLE without = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&pi));
  ASSERT_NE(without, nullptr) << GetLastError();

  // With mode 0 and no buffers the call returns the size of the whole record, private data
  // included.
  const LONG size = DocumentPropertiesW(nullptr, withDefault, nullptr, nullptr, nullptr, 0);
  ASSERT_EQ(size, LONG(stored.size()));
  // Four bytes more than the record needs, filled with a pattern that reveals any write past its
  // end.
  std::vector<BYTE> out(stored.size() + 4, 0xEE);
  // Success with a buffer returns 1, not the size.
  EXPECT_EQ(DocumentPropertiesW(nullptr, withDefault, nullptr, reinterpret_cast<DEVMODEW*>(out.data()), nullptr,
                                DM_OUT_BUFFER),
            1);
  EXPECT_EQ(std::vector<BYTE>(out.begin(), out.begin() + size), stored);
  EXPECT_EQ(out[size], 0xEE) << "wrote past the record";
  // By name, without a handle.
  EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, const_cast<LPWSTR>(u"With default"), nullptr, nullptr, 0), size);

  // Only the first row uses the printer without a default; the others fail because of the mode or
  // the missing buffer.
  const struct {
    const char* what;
    HANDLE printer;
    DEVMODEW* output;
    DEVMODEW* input;
    DWORD mode;
    DWORD error;
  } failures[] = {
      {"no stored DEVMODE", without, nullptr, nullptr, 0, ERROR_INVALID_DATA},
      {"no output buffer", withDefault, nullptr, nullptr, DM_OUT_BUFFER, ERROR_INVALID_PARAMETER},
      {"a record to merge", withDefault, reinterpret_cast<DEVMODEW*>(out.data()), dm, DM_IN_BUFFER | DM_OUT_BUFFER,
       ERROR_NOT_SUPPORTED},
      {"a prompt", withDefault, nullptr, nullptr, DM_IN_PROMPT, ERROR_NOT_SUPPORTED},
  };
  for (const auto& f : failures) {
    // Cleared so that an error left over from an earlier call can't satisfy the check.
    SetLastError(0);
    EXPECT_EQ(DocumentPropertiesW(nullptr, f.printer, nullptr, f.output, f.input, f.mode), -1) << f.what;
    EXPECT_EQ(GetLastError(), f.error) << f.what;
  }
  ClosePrinter(withDefault);
  ClosePrinter(without);
}

}  // namespace
