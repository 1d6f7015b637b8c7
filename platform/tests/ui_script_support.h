// Shared by the scripted-user tests: a clean desk with an empty script and log, the log as lines,
// and resource images (modules that carry only resources) written into a test machine.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_machine.h"
#include "user_support.h"
#include "winplat/resource_carrier.h"
#include "winplat/script_host.h"

namespace user_testing {

class Scripted : public Desk {
 protected:
  void SetUp() override {
    Desk::SetUp();
    WinplatScriptClear();
    WinplatScriptSetStrict(FALSE);
    WinplatUiLogClear();
  }
  void TearDown() override {
    WinplatScriptClear();
    WinplatScriptSetStrict(FALSE);
    Desk::TearDown();
  }
  static void Load(const char* script) {
    char err[200];
    ASSERT_TRUE(WinplatScriptLoad(script, err, sizeof err)) << err;
  }
  static std::vector<std::string> Log() {
    std::vector<std::string> out;
    char line[1024];
    for (DWORD i = 0; WinplatUiLogLine(i, line, sizeof line) >= 0; ++i) out.push_back(line);
    return out;
  }
  // The log lines that start with `prefix`, in order.
  static std::vector<std::string> LogOf(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : Log())
      if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
    return out;
  }
  static bool Logged(const std::string& line) {
    for (const auto& l : Log())
      if (l == line) return true;
    return false;
  }
  static std::string Failure() {
    char msg[400] = {};
    return WinplatScriptFailed(msg, sizeof msg) ? msg : "";
  }
};

struct ImageResource {
  WORD type;
  WORD name;
  std::vector<BYTE> bytes;
};

// Writes a resource image holding `resources` at relPath of the machine root (e.g.
// "C/Res/ui.dll") and loads it for its resources.
inline HMODULE LoadResourceImage(winplat_testing::TempMachine& machine, const std::string& relPath,
                                 const std::u16string& winPath, const std::vector<ImageResource>& resources) {
  std::string file(sizeof(WINPLAT_RESOURCE_IMAGE_HEADER) + resources.size() * sizeof(WINPLAT_RESOURCE_IMAGE_ENTRY),
                   '\0');
  WINPLAT_RESOURCE_IMAGE_HEADER h{WINPLAT_RESOURCE_IMAGE_MAGIC, WINPLAT_RESOURCE_IMAGE_VERSION,
                                  static_cast<DWORD>(resources.size()), 0};
  std::memcpy(file.data(), &h, sizeof h);
  for (size_t i = 0; i < resources.size(); ++i) {
    while (file.size() % 4) file.push_back('\0');
    WINPLAT_RESOURCE_IMAGE_ENTRY e{resources[i].type, resources[i].name, 0, 0, static_cast<DWORD>(file.size()),
                                   static_cast<DWORD>(resources[i].bytes.size())};
    std::memcpy(file.data() + sizeof h + i * sizeof e, &e, sizeof e);
    file.append(reinterpret_cast<const char*>(resources[i].bytes.data()), resources[i].bytes.size());
  }
  machine.WriteFile(relPath, file);
  return LoadLibraryExW(winPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

}  // namespace user_testing
