// Plug-in lists from the registry and the plug-in list file, and the tint-block UI plug-in tests.
#include "store/plugins.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/build_switches.h"
#include "core/driver_context.h"
#include "core/system_services.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/setting_codec.h"

namespace {

// The tint-block UI plug-in's id. The plug-in is a companion of the printer family that this
// driver does not ship, and its real identifier is not ours to state: this is our placeholder,
// to be replaced by the identifier the plug-in registers under. Both forms derive from it.
constexpr char kTintBlockPluginId[] = "placeholder.local.wenx.TintBlockUI";

template <size_t N>
constexpr std::array<WCHAR, N> Widen(const char (&text)[N]) {
  std::array<WCHAR, N> wide{};
  for (size_t i = 0; i < N; ++i) wide[i] = WCHAR(static_cast<unsigned char>(text[i]));
  return wide;
}
constexpr auto kTintBlockPluginIdWide = Widen(kTintBlockPluginId);

constexpr char kRegistryRoot[] = "Software\\TAVEN\\WenxPlugins\\";
constexpr DWORD kRegistryStringLimit = 252;  // bytes; a value this size or larger counts as absent
constexpr DWORD kIniBufferChars = 252;
constexpr DWORD kPathChars = 1024;
constexpr DWORD kPluginIdDataBytes = 260;

// Joins texts into `out` (`size` bytes); false when they do not fit.
bool Join(char* out, size_t size, std::initializer_list<const char*> parts) {
  size_t at = 0;
  for (const char* part : parts) {
    const size_t n = std::strlen(part);
    if (at + n >= size) return false;
    std::memcpy(out + at, part, n);
    at += n;
  }
  out[at] = 0;
  return true;
}

char* CopyString(const char* text, size_t length) {
  char* copy = static_cast<char*>(CfgAllocZeroed(length + 1));
  if (copy != nullptr) std::memcpy(copy, text, length);
  return copy;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool EqualNoCase(const char* a, const char* b) {
  for (; *a != 0 && *b != 0; ++a, ++b)
    if (Lower(*a) != Lower(*b)) return false;
  return *a == *b;
}

// Grows a counted pointer array by one item; false when memory runs out (the array is unchanged).
template <typename T>
bool AppendPointer(T**& array, DWORD& count, T* item) {
  auto** grown = static_cast<T**>(CfgAllocZeroed((count + 1) * sizeof(T*)));
  if (grown == nullptr) return false;
  if (count != 0) std::memcpy(grown, array, count * sizeof(T*));
  grown[count++] = item;
  CfgFreeIfSet(array);
  array = grown;
  return true;
}

void FreeEntry(PluginEntry* entry);

// Appends a string (taken over) to an id list; false when memory runs out (the string is freed).
bool AppendId(PluginIdList* list, char* id) {
  if (AppendPointer(list->items, list->count, id)) return true;
  CfgFreeIfSet(id);
  return false;
}

// Appends an entry (taken over) to a list; false when memory runs out (the entry is freed).
bool AppendEntry(PluginList* list, PluginEntry* entry) {
  if (AppendPointer(list->entries, list->count, entry)) return true;
  FreeEntry(entry);
  return false;
}

void FreeEntry(PluginEntry* entry) {
  if (entry == nullptr) return;
  CfgFreeIfSet(entry->id);
  CfgFreeIfSet(entry->name);
  CfgFreeIfSet(entry->installPath);
  CfgFreeIfSet(entry);
}

DWORD ReadRegistryDword(HKEY key, const char* valueName) {
  DWORD value = 0;
  DWORD size = sizeof(value);
  DWORD type = 0;
  if (RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
      size != sizeof(value))
    return 0;
  return value;
}

// An ANSI text as UTF-16 for the INI wrappers.
struct WideText {
  std::array<WCHAR, kPathChars> chars{};
  explicit WideText(const char* text) { CfgAnsiToWide(chars.data(), text, LONG(chars.size())); }
  const WCHAR* get() const { return chars.data(); }
};

// The value of `key` into `out` (kIniBufferChars); its length in characters.
DWORD ReadIniValue(const char* file, const char* section, const char* key, WCHAR* out) {
  return StoReadIniString(WideText(section).get(), WideText(key).get(), u"", out, kIniBufferChars,
                          WideText(file).get());
}

char* NarrowCopy(const WCHAR* text, DWORD length) {
  // Double-byte code pages may need two bytes per character.
  char* copy = static_cast<char*>(CfgAllocZeroed(2 * size_t(length) + 1));
  if (copy != nullptr) CfgWideToAnsi(copy, text, LONG(2 * length + 1));
  return copy;
}

// An INI install path must stay inside the driver directory: no drive, no leading separator, no
// ".." component.
bool StaysInDirectory(const WCHAR* path) {
  if (path[0] == u'\\' || path[0] == u'/') return false;
  for (const WCHAR* at = path; *at != 0; ++at)
    if (*at == u':') return false;
  const WCHAR* part = path;
  for (const WCHAR* at = path;; ++at) {
    if (*at == u'\\' || *at == u'/' || *at == 0) {
      if (at - part == 2 && part[0] == u'.' && part[1] == u'.') return false;
      if (*at == 0) break;
      part = at + 1;
    }
  }
  return true;
}

// The driver directory (ANSI, at most 260 bytes) without its trailing backslash.
void DriverDirectoryAnsi(DriverContext* context, char* out) {
  out[0] = 0;
  const WCHAR* directory = StoGetDriverDirectory(context);
  if (directory == nullptr) return;
  CfgWideToAnsi(out, directory, LONG(kTintBlockPathBytes));
  out[kTintBlockPathBytes - 1] = 0;
  size_t n = std::strlen(out);
  if (n != 0 && out[n - 1] == '\\') out[n - 1] = 0;
}

}  // namespace

// --- Lists ---------------------------------------------------------------------------------------

DWORD StoFreeIfNotNull(void* block) {
  CfgFreeIfSet(block);
  return 1;
}

void StoClearPluginEntry(PluginEntry* entry) {
  if (entry == nullptr) return;
  CfgFreeIfSet(entry->id);
  CfgFreeIfSet(entry->name);
  CfgFreeIfSet(entry->installPath);
  *entry = PluginEntry{};
}

DWORD StoFreePluginList(PluginList* list) {
  if (list == nullptr) return 1;
  for (DWORD i = 0; list->entries != nullptr && i < list->count; ++i) FreeEntry(list->entries[i]);
  CfgFreeIfSet(list->entries);
  CfgFreeIfSet(list);
  return 1;
}

DWORD StoFreePluginIdList(PluginIdList* list) {
  if (list == nullptr) return 1;
  for (DWORD i = 0; list->items != nullptr && i < list->count; ++i) CfgFreeIfSet(list->items[i]);
  CfgFreeIfSet(list->items);
  CfgFreeIfSet(list);
  return 1;
}

BOOL StoIsPluginCategoryRead(const char* category) {
  if (category == nullptr) return FALSE;
  return std::strcmp(category, STO_PLUGIN_CATEGORY_UI_CONTROL) != 0 || CfgIsBuildOptionSet(kBuildOptionUiControl);
}

BOOL StoIsPluginIdListed(const char* id, const PluginIdList* list) {
  if (id == nullptr || list == nullptr) return FALSE;
  for (DWORD i = 0; i < list->count; ++i)
    if (list->items[i] != nullptr && EqualNoCase(id, list->items[i])) return TRUE;
  return FALSE;
}

// --- Registry ------------------------------------------------------------------------------------

PluginIdList* StoListRegistrySubkeys(HKEY root, const char* subkeyPath) {
  // Reading is all this needs: asking for more would hide the plug-ins from every caller who is
  // not an administrator.
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, subkeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return nullptr;
  DWORD subkeys = 0;
  PluginIdList* list = nullptr;
  bool failed = false;
  if (RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr) == ERROR_SUCCESS &&
      subkeys != 0) {
    list = static_cast<PluginIdList*>(CfgAllocZeroed(sizeof(PluginIdList)));
    failed = list == nullptr;
    for (DWORD i = 0; !failed && i < subkeys; ++i) {
      char name[kPluginTextMax + 1] = {};
      DWORD chars = kPluginTextMax + 1;
      if (RegEnumKeyExA(key, i, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) continue;
      if (chars == 0 || chars > kPluginTextMax) continue;
      char* id = CopyString(name, chars);
      failed = id == nullptr || !AppendId(list, id);
    }
  }
  RegCloseKey(key);
  if (failed || (list != nullptr && list->count == 0)) {
    StoFreePluginIdList(list);
    return nullptr;
  }
  return list;
}

char* StoReadRegistryString(HKEY key, const char* valueName) {
  DWORD size = 0;
  DWORD type = 0;
  if (RegQueryValueExA(key, valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || size == 0 ||
      size >= kRegistryStringLimit)
    return nullptr;
  // One byte more than the value, so that it stays terminated whatever was stored.
  char* text = static_cast<char*>(CfgAllocZeroed(size + 1));
  if (text == nullptr) return nullptr;
  if (RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS) {
    CfgFreeIfSet(text);
    return nullptr;
  }
  return text;
}

DWORD StoReadRegistryPlugins(PluginList* list, const char* category, const PluginIdList* ids) {
  if (list == nullptr || category == nullptr || ids == nullptr) return 0;
  for (DWORD i = 0; i < ids->count; ++i) {
    char path[kPathChars];
    if (!Join(path, sizeof(path), {kRegistryRoot, category, "\\", ids->items[i]})) continue;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
    auto* entry = static_cast<PluginEntry*>(CfgAllocZeroed(sizeof(PluginEntry)));
    bool ok = entry != nullptr;
    if (ok) {
      entry->id = CopyString(ids->items[i], std::strlen(ids->items[i]));
      entry->name = StoReadRegistryString(key, "Name");
      entry->installPath = StoReadRegistryString(key, "InstallPath");
      entry->ForceRAW = ReadRegistryDword(key, "ForceRAW");
      entry->PerPrinter = ReadRegistryDword(key, "PerPrinter");
      ok = entry->id != nullptr;
      if (!ok) FreeEntry(entry);
    }
    RegCloseKey(key);
    if (!ok || !AppendEntry(list, entry)) return 0;
  }
  return 1;
}

// --- Plug-in list file -----------------------------------------------------------------------------

PluginIdList* StoListIniPluginIds(const char* file, const char* category, const PluginIdList* registryIds) {
  if (file == nullptr || category == nullptr) return nullptr;
  INT count = INT(StoReadIniInt(WideText(category).get(), u"Count", 0, WideText(file).get()));
  if (count <= 0) return nullptr;
  // The count comes from a file users can write: each entry is a read of the file.
  if (count > INT(kPluginListMax)) count = INT(kPluginListMax);
  auto* list = static_cast<PluginIdList*>(CfgAllocZeroed(sizeof(PluginIdList)));
  if (list == nullptr) return nullptr;
  for (INT i = 0; i < count; ++i) {
    char key[32];
    std::snprintf(key, sizeof(key), "PluginID%d", i);
    WCHAR value[kIniBufferChars] = {};
    const DWORD length = ReadIniValue(file, category, key, value);
    if (length == 0 || length > kPluginTextMax) continue;
    char* id = NarrowCopy(value, length);
    if (id == nullptr) {
      StoFreePluginIdList(list);
      return nullptr;
    }
    if (StoIsPluginIdListed(id, registryIds) || StoIsPluginIdListed(id, list)) {
      CfgFreeIfSet(id);
      continue;
    }
    if (!AppendId(list, id)) {
      StoFreePluginIdList(list);
      return nullptr;
    }
  }
  if (list->count == 0) {
    StoFreePluginIdList(list);
    return nullptr;
  }
  return list;
}

char* StoReadIniStringAlloc(const char* file, const char* section, const char* key) {
  WCHAR value[kIniBufferChars] = {};
  const DWORD length = ReadIniValue(file, section, key, value);
  if (length == 0 || length > kPluginTextMax) return nullptr;
  return NarrowCopy(value, length);
}

char* StoReadPluginInstallPath(const char* file, const char* section, const char* driverDirectory) {
  if (driverDirectory == nullptr) return nullptr;
  WCHAR value[kIniBufferChars] = {};
  const DWORD length = ReadIniValue(file, section, "InstallPath", value);
  if (length > kPluginTextMax || !StaysInDirectory(value)) return nullptr;
  const size_t directoryLength = std::strlen(driverDirectory);
  const size_t size = directoryLength + 1 + 2 * size_t(length) + 1;
  char* path = static_cast<char*>(CfgAllocZeroed(size));
  if (path == nullptr) return nullptr;
  std::memcpy(path, driverDirectory, directoryLength);
  path[directoryLength] = '\\';
  CfgWideToAnsi(path + directoryLength + 1, value, LONG(size - directoryLength - 1));
  return path;
}

DWORD StoReadIniPlugins(PluginList* list, const char* file, const char* driverDirectory, const PluginIdList* ids) {
  if (list == nullptr || file == nullptr || driverDirectory == nullptr || ids == nullptr) return 0;
  const WideText wideFile(file);
  for (DWORD i = 0; i < ids->count; ++i) {
    const char* id = ids->items[i];
    auto* entry = static_cast<PluginEntry*>(CfgAllocZeroed(sizeof(PluginEntry)));
    if (entry == nullptr) return 0;
    entry->id = CopyString(id, std::strlen(id));
    if (entry->id == nullptr) {
      FreeEntry(entry);
      return 0;
    }
    entry->name = StoReadIniStringAlloc(file, id, "Name");
    entry->installPath = StoReadPluginInstallPath(file, id, driverDirectory);
    const WideText section(id);
    entry->ForceRAW = StoReadIniInt(section.get(), u"ForceRAW", 0, wideFile.get());
    entry->PerPrinter = StoReadIniInt(section.get(), u"PerPrinter", 0, wideFile.get());
    if (!AppendEntry(list, entry)) return 0;
  }
  return 1;
}

// --- Whole list ----------------------------------------------------------------------------------

PluginList* StoBuildPluginList(const char* category, const char* driverDirectory) {
  if (category == nullptr || driverDirectory == nullptr || !StoIsPluginCategoryRead(category)) return nullptr;
  char registryPath[kPathChars];
  if (!Join(registryPath, sizeof(registryPath), {kRegistryRoot, category})) return nullptr;
  PluginIdList* registryIds = StoListRegistrySubkeys(HKEY_LOCAL_MACHINE, registryPath);

  // Without a driver directory the list file would be looked for at the root of the current drive,
  // a folder any user may write: the registry alone answers then.
  char file[kPathChars] = {};
  PluginIdList* iniIds = nullptr;
  if (driverDirectory[0] != 0 && Join(file, sizeof(file), {driverDirectory, "\\", STO_PLUGIN_LIST_FILE}))
    iniIds = StoListIniPluginIds(file, category, registryIds);

  PluginList* list = nullptr;
  if (registryIds != nullptr || iniIds != nullptr) {
    list = static_cast<PluginList*>(CfgAllocZeroed(sizeof(PluginList)));
    bool ok = list != nullptr;
    if (ok && registryIds != nullptr) ok = StoReadRegistryPlugins(list, category, registryIds) != 0;
    if (ok && iniIds != nullptr) ok = StoReadIniPlugins(list, file, driverDirectory, iniIds) != 0;
    if (!ok) {
      StoFreePluginList(list);
      list = nullptr;
    }
  }
  StoFreePluginIdList(registryIds);
  StoFreePluginIdList(iniIds);
  return list;
}

// --- Tint-block UI plug-in -------------------------------------------------------------------------

const char* StoGetTintBlockPluginId() { return kTintBlockPluginId; }
const WCHAR* StoGetTintBlockPluginIdWide() { return kTintBlockPluginIdWide.data(); }

DWORD StoGetPluginIdCount(HANDLE printer, DWORD* count, DriverContext* /*context*/) {
  if (count == nullptr) return 0;
  DWORD value = 0;
  if (!StoGetPrinterDataValue(printer, &value, sizeof(value), u"PluginIDCount")) return 0;
  *count = value;
  return 1;
}

DWORD StoGetPluginIdAt(HANDLE printer, WCHAR* buffer, DriverContext* /*context*/, DWORD index) {
  if (buffer == nullptr) return 0;
  char name[32];
  std::snprintf(name, sizeof(name), "PluginID%u", unsigned(index));
  WCHAR wideName[32] = {};
  CfgAnsiToWide(wideName, name, 32);
  // The buffer holds 260 characters and at most 260 bytes are read, so the text stays terminated.
  std::memset(buffer, 0, 2 * kPluginIdDataBytes);
  return StoGetPrinterDataValue(printer, buffer, kPluginIdDataBytes, wideName) ? 1 : 0;
}

DWORD StoHasTintBlockPlugin(DriverContext* context) {
  if (context == nullptr) return 0;
  DWORD count = 0;
  if (!StoGetPluginIdCount(context->printer, &count, context)) return 0;
  std::array<WCHAR, kPluginIdDataBytes> id{};
  for (DWORD i = 0; i < count; ++i) {
    if (!StoGetPluginIdAt(context->printer, id.data(), context, i)) return 0;
    if (std::u16string_view(id.data()) == std::u16string_view(kTintBlockPluginIdWide.data())) return 1;
  }
  return 0;
}

DWORD StoGetTintBlockPluginPath(DriverContext* context, char* buffer) {
  if (context == nullptr) return 0;
  char directory[kTintBlockPathBytes];
  DriverDirectoryAnsi(context, directory);
  PluginList* list = StoBuildPluginList(STO_PLUGIN_CATEGORY_TINT_BLOCK, directory);
  DWORD answer = 0;
  for (DWORD i = 0; list != nullptr && i < list->count; ++i) {
    const PluginEntry* entry = list->entries[i];
    if (!EqualNoCase(entry->id, kTintBlockPluginId)) continue;
    const char* path = entry->installPath;
    // A path that does not fit the caller's buffer cannot be loaded from it: no plug-in then.
    if (path != nullptr && std::strlen(path) < kTintBlockPathBytes) {
      if (buffer != nullptr) std::memcpy(buffer, path, std::strlen(path) + 1);
      answer = 1;
    }
    break;
  }
  StoFreePluginList(list);
  return answer;
}
