/*
 * Copies built module files onto a test machine's disk tree and describes plug-ins in the
 * registry. An install reads the whole module from the build's lib folder, turns the Windows path
 * into one relative to the machine root and hands the bytes to TempMachine::WriteFile, which
 * creates the folders. The file helpers take the machine as an argument, while the registry calls
 * go to HKEY_LOCAL_MACHINE without naming one.
 */
#include "fake_companions.h"

#include <fstream>
#include <sstream>

#include "winplat/host.h"

namespace winplat_testing {

namespace {

std::string ReadModule(const std::string& module) {
  // A file that can't be opened yields an empty string rather than an error, which
  // InstallFakeModuleAt takes as a module that was not built.
  std::ifstream in(BuildLibDir() + "/" + module + ".so", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The host path of a Windows path, relative to the machine root.
std::string Relative(const TempMachine& machine, const std::u16string& windowsPath) {
  const std::string host = machine.Host(windowsPath);
  // The extra 1 skips the slash after the root: with root "/tmp/m", "/tmp/m/C/x" gives "C/x". A
  // path that failed to map is empty and ends here too.
  if (host.size() <= machine.root().size() + 1) return std::string();
  return host.substr(machine.root().size() + 1);
}

std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

bool SetString(HKEY key, const char16_t* name, const std::string& value) {
  // An empty text counts as success with no value written, so the caller's chain of && goes on.
  if (value.empty()) return true;
  const std::u16string wide = Widen(value);
  // The byte count takes in the terminator: "Fake" is stored as (4 + 1) * 2 = 10 bytes.
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                        DWORD((wide.size() + 1) * sizeof(char16_t))) == ERROR_SUCCESS;
}

bool SetDword(HKEY key, const char16_t* name, DWORD value) {
  return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value)) ==
         ERROR_SUCCESS;
}

}  // namespace

bool InstallFakeModuleAt(const TempMachine& machine, const std::string& module, const std::u16string& windowsPath) {
  const std::string bytes = ReadModule(module);
  const std::string relative = Relative(machine, windowsPath);
  // Both are checked before the write, so a failed install creates no file or folder.
  if (bytes.empty() || relative.empty()) return false;
  machine.WriteFile(relative, bytes);
  return true;
}

std::u16string InstallFakeCompanion(const TempMachine& machine, const std::string& module,
                                    const std::u16string& windowsFolder, const std::u16string& dllName) {
  const std::u16string path = windowsFolder + u"\\" + dllName;
  return InstallFakeModuleAt(machine, module, path) ? path : std::u16string();
}

bool AddRegistryPlugin(const TempMachine& machine, const std::string& category, const FakePluginKey& plugin) {
  const std::u16string path = u"Software\\TAVEN\\WenxPlugins\\" + Widen(category) + u"\\" + Widen(plugin.id);
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return false;
  // The first failing value stops the chain; the key and the values already written stay in the
  // registry.
  const bool ok = SetString(key, u"Name", plugin.name) && SetString(key, u"InstallPath", plugin.installPath) &&
                  SetDword(key, u"ForceRAW", plugin.forceRaw) && SetDword(key, u"PerPrinter", plugin.perPrinter);
  RegCloseKey(key);
  if (!ok) return false;
  return plugin.installPath.empty() || InstallFakeModuleAt(machine, kFakePluginModule, Widen(plugin.installPath));
}

void WritePluginListFile(const TempMachine& machine, const std::u16string& driverFolder, const std::string& text) {
  machine.WriteFile(Relative(machine, driverFolder + u"\\WENXPLUG.ini"), text);
}

}  // namespace winplat_testing
