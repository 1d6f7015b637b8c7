// Output-filter plug-ins: the library is copied into the driver folder, refused unless the
// graphics library could bind it, and registered under its id.
#include <filesystem>
#include <system_error>

#include "setup-private.h"

namespace wenxsetup {

int SetupAddFilter(const FilterDefinition& desc, std::string* error) {
  // The id names a registry key: no separators, nothing a path could be made of.
  if (desc.id.empty() || desc.id.size() > 250 ||
      desc.id.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-_") != std::string::npos)
    return Failed(error, "the filter id \"" + desc.id + "\" is not 1-250 letters, digits, '.', '-' or '_'");
  if (!IsFile(desc.library)) return Failed(error, "missing " + desc.library);
  const std::string fileName = std::filesystem::path(desc.library).filename().string();
  const std::u16string installed = std::u16string(kDriverFolder) + u"\\" + FromUtf8(fileName);
  const std::string dest = HostPath(installed);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(dest).parent_path(), ec);
  if (dest.empty() || !std::filesystem::copy_file(desc.library, dest, std::filesystem::copy_options::overwrite_existing, ec))
    return Failed(error, "cannot copy " + desc.library + " to the driver folder: " + ec.message());
  // The graphics library would pass over a library it cannot load or bind and print through the
  // output library instead: such a filter is refused here rather than registered to do nothing.
  {
    HMODULE module = LoadLibraryW(reinterpret_cast<LPCWSTR>(installed.c_str()));
    const bool bound = module != nullptr && GetProcAddress(module, "IWENXGetInterface") != nullptr;
    const DWORD loadError = GetLastError();
    if (module != nullptr) FreeLibrary(module);
    if (!bound) {
      std::filesystem::remove(dest, ec);
      return module == nullptr
                 ? FailedWin32(error, desc.library + " is not a filter library: it does not load", loadError)
                 : Failed(error, desc.library + " is not a filter library: it exports no IWENXGetInterface");
    }
  }
  const std::u16string key = u"Software\\TAVEN\\WenxPlugins\\iWENXFilter\\" + FromUtf8(desc.id);
  HKEY h = nullptr;
  LSTATUS status = RegCreateKeyExW(HKEY_LOCAL_MACHINE, reinterpret_cast<LPCWSTR>(key.c_str()), 0, nullptr, 0,
                                   KEY_ALL_ACCESS, nullptr, &h, nullptr);
  if (status != ERROR_SUCCESS) return FailedWin32(error, "cannot register the filter " + desc.id, DWORD(status));
  const std::u16string name = FromUtf8(desc.name.empty() ? desc.id : desc.name);
  const DWORD forceRaw = desc.forceRaw ? 1 : 0, perPrinter = 0;
  auto putText = [&](const char16_t* value, const std::u16string& text) {
    return RegSetValueExW(h, reinterpret_cast<LPCWSTR>(value), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          DWORD((text.size() + 1) * sizeof(char16_t)));
  };
  auto putNumber = [&](const char16_t* value, DWORD number) {
    return RegSetValueExW(h, reinterpret_cast<LPCWSTR>(value), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                          sizeof number);
  };
  status = putText(u"Name", name);
  if (status == ERROR_SUCCESS) status = putText(u"InstallPath", installed);
  if (status == ERROR_SUCCESS) status = putNumber(u"ForceRAW", forceRaw);
  if (status == ERROR_SUCCESS) status = putNumber(u"PerPrinter", perPrinter);
  RegCloseKey(h);
  if (status != ERROR_SUCCESS) return FailedWin32(error, "cannot register the filter " + desc.id, DWORD(status));
  return 1;
}

}  // namespace wenxsetup
