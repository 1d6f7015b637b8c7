// Installs the resource test module on a test machine and loads it.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include <windows.h>

#include "temp_machine.h"

namespace winplat_testing {

// The module as "FakeRes.dll" in System32, loaded; NULL when the module was not built.
inline HMODULE LoadFakeResourceModule(TempMachine& machine) {
  std::ifstream in(BuildLibDir() + "/fake_resource_module.so", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  if (bytes.str().empty()) return nullptr;
  machine.WriteFile("C/Windows/System32/FakeRes.dll", bytes.str());
  return LoadLibraryA("FakeRes.dll");
}

}  // namespace winplat_testing
