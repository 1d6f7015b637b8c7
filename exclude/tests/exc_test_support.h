// Test support of the option interface: a machine with the driver installed for the model
// description of model 179 and one printer, and an option handle on it.
#pragma once

#include <windows.h>
#include <winspool.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/context_cache.h"
#include "core/process.h"
#include "exc_exports.h"
#include "setup.h"
#include "temp_machine.h"

inline constexpr char kExcPrinterName[] = "Desk";
inline constexpr char16_t kExcPrinterNameW[] = u"Desk";
inline constexpr char16_t kExcDriverName[] = u"TAVEN ostira QT K3600 WENX";

// A command base with the four required options and the options the tests move.
inline constexpr char kExcBase[] =
    "@PJL SET APLPAGESIZE = A4 \r\n"
    "@PJL SET APLPAGELAYOUT = PORTRAIT \r\n"
    "@PJL SET PAPER = SAME \r\n"
    "@PJL SET TRAY = TRAY1 \r\n";

// The lines of a text, one string each (CR LF dropped).
inline std::vector<std::string> ExcLines(const std::string& text) {
  std::vector<std::string> out;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

class ExcMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedModule_ = g_CfgModule;
    if (g_CfgModule == nullptr) g_CfgModule = GetModuleHandleW(nullptr);
    std::string error;
    wenxsetup::DriverDefinition driver{kExcDriverName, winplat_testing::BuildLibDir(),
                                 std::string(WENX_SOURCE_DIR) + "/common/tests/data/TV52Q179.WXD", {}};
    ASSERT_EQ(wenxsetup::SetupMachine(machine_.root(), driver,
                                      {kExcPrinterNameW, u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED}, &error),
              1)
        << error;
  }
  void TearDown() override {
    if (handle_ != nullptr) ExcFreeExclusive(handle_);
    CfgSweepContextCaches(TRUE);
    g_CfgModule = savedModule_;
  }

  // Opens the handle and sets `base`; the result of the set.
  LONG Open(const char* base, LONG* changeSize = nullptr) {
    handle_ = ExcGetExclusive(kExcPrinterName);
    EXPECT_NE(handle_, nullptr);
    return ExcSetCommandBase(handle_, base, changeSize);
  }
  std::string Base() {
    LONG size = 0;
    ExcGetCommandBase(handle_, 0, nullptr, &size);
    std::string text(size_t(size), '\0');
    if (size > 0) {
      EXPECT_EQ(ExcGetCommandBase(handle_, size, text.data(), &size), 0);
    }
    return size > 0 ? text.substr(0, size_t(size - 1)) : std::string();
  }
  // Applies an update; its result in *result, the change list it answered.
  std::string Update(const std::string& line, LONG* result = nullptr) {
    LONG changeSize = -5;
    const LONG r = ExcUpdateCommand(handle_, line.c_str(), &changeSize);
    if (result != nullptr) *result = r;
    if (r != 1) {
      EXPECT_EQ(changeSize, 0) << line;
      return {};
    }
    std::string text(size_t(changeSize), '\0');
    LONG needed = 0;
    EXPECT_EQ(ExcGetCommandChange(handle_, changeSize, text.data(), &needed), 0);
    EXPECT_EQ(needed, changeSize);
    return text.substr(0, size_t(changeSize - 1));
  }
  // A double-NUL list answer as strings.
  std::vector<std::string> CommandValues(const char* name, LONG mode, LONG* result = nullptr) {
    LONG size = 0;
    char buffer[4096];
    const LONG r = ExcGetCommandValue(handle_, name, mode, sizeof(buffer), buffer, &size);
    if (result != nullptr) *result = r;
    std::vector<std::string> out;
    for (const char* at = buffer; size > 0 && *at != 0; at += std::strlen(at) + 1) out.emplace_back(at);
    return out;
  }

  winplat_testing::TempMachine machine_;
  HMODULE savedModule_ = nullptr;
  HANDLE handle_ = nullptr;
};
