// Test support: installs our fake companion libraries (modules built into the build's lib/ folder)
// on a test machine under the DLL names the drivers load them by, and sets up plug-in fixtures
// (registry keys, a plug-in list file and a fake plug-in module at every install path).
#pragma once

#ifndef WINPLAT_HOST_SIDE
#error "fake_companions.h is test support for tests and benchmarks; driver code must not include it"
#endif

#include <windows.h>

#include <string>

#include "temp_machine.h"

namespace winplat_testing {

// Folders companions are installed in.
inline constexpr char16_t kSystemDirectory[] = u"C:\\Windows\\System32";
inline constexpr char16_t kDriverDirectory[] = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3";

// Copies lib/<module>.so into `windowsFolder` of the machine as `dllName`. Returns the Windows
// path of the installed file, or an empty string when the module was not built.
std::u16string InstallFakeCompanion(const TempMachine& machine, const std::string& module,
                                    const std::u16string& windowsFolder, const std::u16string& dllName);
// Copies lib/<module>.so to a full Windows path; false when the module was not built.
bool InstallFakeModuleAt(const TempMachine& machine, const std::string& module, const std::u16string& windowsPath);

// A plug-in as the registry describes it: HKLM "Software\TAVEN\WenxPlugins\<category>\<id>". An
// empty text is left out; a non-empty install path also gets the fake plug-in module there.
struct FakePluginKey {
  std::string id;
  std::string name;
  std::string installPath;  // a full Windows path
  DWORD forceRaw = 0;
  DWORD perPrinter = 0;
};
// Writes the key (as the process, which must be an administrator) and installs the module.
bool AddRegistryPlugin(const TempMachine& machine, const std::string& category, const FakePluginKey& plugin);
// Writes `text` as the plug-in list file "WENXPLUG.ini" of `driverFolder` (a Windows folder).
void WritePluginListFile(const TempMachine& machine, const std::u16string& driverFolder, const std::string& text);

// The module every fake plug-in path gets.
inline constexpr char kFakePluginModule[] = "fake_plugin_module";

}  // namespace winplat_testing
