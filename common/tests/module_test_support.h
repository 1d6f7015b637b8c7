// Test support for the feature modules and display texts: a context of the test printer built on
// the full model description, and the language resource library double installed beside the driver.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/driver_context.h"
#include "core/languages.h"
#include "core/settings_store.h"
#include "core_test_support.h"
#include "store/paths.h"
#include "temp_machine.h"
#include "winplat/host_changes.h"

class ModuleContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    printer_ = CoreOpenTestPrinter(machine_, "TV52Q179.WXD");
    ASSERT_NE(printer_, nullptr);
    context_ = CfgBuildContext(printer_, nullptr, nullptr, 0, kKindStatusApi, 0, nullptr, nullptr);
    ASSERT_NE(context_, nullptr);
    ASSERT_NE(context_->settingsBlock, nullptr);
    SetLanguage(u"us");
  }
  void TearDown() override {
    CfgDestroyContext(context_, kReleaseDestroy);
    context_ = nullptr;
  }
  ~ModuleContextTest() override {
    if (printer_) ClosePrinter(printer_);
  }

  void SetLanguage(const WCHAR* code) { CfgSetSettingValue(context_, kSetLanguageID, CfgFindLanguageByCode(code)); }

  // Installs the language library double under the name the model description gives, with the
  // current language's code. Returns false when the double was not built.
  bool InstallLanguageLibrary() {
    std::ifstream in(winplat_testing::BuildLibDir() + "/fake_language_library.so", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const WCHAR* path = StoGetResourceDllPath(context_);
    if (bytes.str().empty() || path == nullptr || path[0] == 0) return false;
    const std::string host = machine_.Host(path);
    std::ofstream out(host, std::ios::binary);
    out << bytes.str();
    out.close();
    // Written behind the stand-in: say so, as a writer through it would, so that a search that
    // found no library a moment ago looks again at once rather than a tick later.
    WinplatNoteHostFileChange(host.c_str());
    return out.good();
  }

  std::u16string IniPath() { return StoGetSettingsIniPath(context_); }

  winplat_testing::TempMachine machine_;
  HANDLE printer_ = nullptr;
  DriverContext* context_ = nullptr;
};

inline std::string Narrow16(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? char(c) : '?';
  return out;
}
