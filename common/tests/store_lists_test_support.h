// Test support of the user lists, user sizes and whole settings files: a context over the model
// 179 description and access to its settings INI and to settings files by their Windows paths.
#pragma once

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/languages.h"
#include "core/system_services.h"
#include "model_query_support.h"
#include "process_test_support.h"
#include "store/paths.h"
#include "store_test_support.h"
#include "winplat/host_changes.h"

class StoListsTest : public ModelContextTest {
 protected:
  void SetUp() override {
    ModelContextTest::SetUp();
    // Installation creates the work folder that holds the settings INI.
    std::filesystem::create_directories(std::filesystem::path(machine_.Host(Ini())).parent_path());
  }

  // The settings INI of the test printer.
  std::u16string Ini() { return std::u16string(StoGetSettingsIniPath(context_)); }
  std::string Lang() { return StoTestNarrow(CfgGetLanguageCode(context_)); }
  std::string Section() { return StoTestNarrow(StoGetSettingsSectionCached(context_)); }
  std::string Name(DWORD id) { return StoTestNarrow(CfgGetSettingName(context_, id)); }

  // A file by its Windows path, written and read as bytes.
  void WriteWin(const std::u16string& path, const std::string& bytes) {
    const std::filesystem::path host(machine_.Host(path));
    std::filesystem::create_directories(host.parent_path());
    std::ofstream(host, std::ios::binary) << bytes;
    WinplatNoteHostFileChange(host.c_str());  // a set-up step: shows at the next call
  }
  std::string ReadWin(const std::u16string& path) {
    std::ifstream in(machine_.Host(path), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool ExistsWin(const std::u16string& path) { return std::filesystem::exists(machine_.Host(path)); }

  DWORD Value(DWORD id) { return DWORD(CfgGetSettingValue(context_, id)); }
  void Set(DWORD id, ULONG_PTR value) { ASSERT_TRUE(CfgSetSettingValue(context_, id, value)) << id; }
  std::string Text(DWORD id) {
    WCHAR text[300] = {};
    CfgGetSettingText(context_, Item(id), text, 300);
    return StoTestNarrow(text);
  }
  void SetText(DWORD id, const WCHAR* text) { ASSERT_NE(CfgSetSettingText(context_, Item(id), text), nullptr) << id; }
  // "key=value\r\n" of a setting's name.
  std::string Key(DWORD id, LONG value) { return Name(id) + "=" + std::to_string(value) + "\r\n"; }
};

