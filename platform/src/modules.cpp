// Module loading: DLL names resolve to ELF shared objects installed under those names in the
// machine root, or to in-process fakes that tests register. Handles are our own numbers, so a
// stale or forged HMODULE is refused instead of being passed to the loader.
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "codepage_private.h"
#include "core.h"
#include "modules_internal.h"
#include "strings_internal.h"
#include "winplat/host.h"
#include "winplat/modules.h"

namespace {

constexpr char16_t kDefaultImage[] = u"C:\\Windows\\System32\\spoolsv.exe";
constexpr char16_t kSystemDir[] = u"C:\\Windows\\System32";
constexpr char16_t kWindowsDir[] = u"C:\\Windows";

// Module handles look like Windows image bases (64 KiB apart) in a range no allocation uses;
// the process image is the first. Numbers are never reused within a process.
constexpr uint64_t kHandleBase = 0x0000'5750'0000'0000ULL;
constexpr uint64_t kHandleStep = 0x10000;

using ExportTable = std::vector<std::pair<std::string, FARPROC>>;

struct Module {
  uint64_t serial = 0;
  std::u16string winPath;
  std::u16string baseName;
  std::string hostPath;  // empty for fakes
  std::string identity;  // what makes two loads the same module
  void* dl = nullptr;
  struct link_map* linkMap = nullptr;
  bool dataFile = false;
  bool fake = false;
  bool builtin = false;
  bool pinned = false;
  bool unloading = false;  // its detach step runs: no new reference may be taken
  DWORD refs = 0;
  ExportTable exports;  // fakes only
  DLLMAIN_PROC entry = nullptr;
};

struct FakeRegistration {
  std::u16string name;  // bare file name or canonical Windows path
  bool bare = true;
  ExportTable exports;
};

struct LoaderState {
  // Held while a DllMain runs, like the loader lock: an entry point may load other libraries.
  std::recursive_mutex lock;
  std::map<uint64_t, std::unique_ptr<Module>> modules;
  uint64_t nextSerial = 1;
  std::vector<FakeRegistration> fakes;
  std::u16string imagePath = kDefaultImage;
};

LoaderState& State() {
  // Never destroyed: libraries may still be freed by exit-time code after static destructors.
  static LoaderState* s = new LoaderState;
  return *s;
}

HMODULE HandleOf(uint64_t serial) { return reinterpret_cast<HMODULE>(kHandleBase + serial * kHandleStep); }

bool SerialOf(HMODULE h, uint64_t* serial) {
  uint64_t v = reinterpret_cast<uint64_t>(h);
  if (v < kHandleBase || (v - kHandleBase) % kHandleStep) return false;
  *serial = (v - kHandleBase) / kHandleStep;
  return true;
}

bool IsImageHandle(HMODULE h) { return h == nullptr || h == HandleOf(0); }

Module* Find(HMODULE h) {
  uint64_t serial;
  if (!SerialOf(h, &serial) || serial == 0) return nullptr;
  auto& mods = State().modules;
  auto it = mods.find(serial);
  return it == mods.end() ? nullptr : it->second.get();
}

std::u16string_view FileNamePart(std::u16string_view path) {
  size_t i = path.size();
  while (i > 0 && !wp::IsPathSeparator(path[i - 1]) && path[i - 1] != u':') --i;
  return path.substr(i);
}

// Windows appends ".dll" to a file name without an extension; a trailing '.' says the name has
// none and must be taken as it is.
std::u16string WithDefaultExtension(std::u16string_view name) {
  std::u16string out(name);
  std::u16string_view file = FileNamePart(name);
  if (file.empty()) return out;
  if (file.back() == u'.') {
    out.pop_back();
  } else if (file.find(u'.') == std::u16string_view::npos) {
    out += u".dll";
  }
  return out;
}

bool HasPath(std::u16string_view name) {
  for (char16_t c : name)
    if (wp::IsPathSeparator(c) || c == u':') return true;
  return false;
}

std::u16string ParentFolder(std::u16string_view path) {
  std::u16string_view file = FileNamePart(path);
  std::u16string_view dir = path.substr(0, path.size() - file.size());
  while (dir.size() > 3 && wp::IsPathSeparator(dir.back())) dir.remove_suffix(1);
  return std::u16string(dir);
}

bool IsRegularFile(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsElfFile(const std::string& host) {
  int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  unsigned char magic[4] = {};
  ssize_t n = read(fd, magic, sizeof magic);
  close(fd);
  return n == 4 && magic[0] == 0x7F && magic[1] == 'E' && magic[2] == 'L' && magic[3] == 'F';
}

// The file itself, by device and inode: two paths to one file (through a link, or spelt in another
// case) are one module. One stat rather than resolving every folder of the path.
std::string Identity(const std::string& host) {
  struct stat st;
  if (stat(host.c_str(), &st) != 0) return host;
  return "file:" + std::to_string(static_cast<unsigned long long>(st.st_dev)) + ":" +
         std::to_string(static_cast<unsigned long long>(st.st_ino));
}

const FakeRegistration* FindFake(std::u16string_view request, bool hasPath) {
  std::u16string canon;
  if (hasPath) {
    DWORD err;
    if (!wp::CanonicalWindowsPath(request, &canon, &err)) return nullptr;
  }
  std::u16string_view file = FileNamePart(request);
  for (const auto& f : State().fakes) {
    if (f.bare ? wp::EqualNoCase(f.name, file) : (hasPath && wp::EqualNoCase(f.name, canon))) return &f;
  }
  return nullptr;
}

// The folders searched for a bare name, in order.
std::vector<std::u16string> SearchFolders(DWORD flags) {
  std::vector<std::u16string> dirs;
  if ((flags & LOAD_LIBRARY_SEARCH_SYSTEM32) &&
      !(flags & (LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS))) {
    dirs.push_back(kSystemDir);
    return dirs;
  }
  dirs.push_back(ParentFolder(State().imagePath));
  dirs.push_back(kSystemDir);
  dirs.push_back(kWindowsDir);
  dirs.push_back(wp::CurrentDirectory());
  return dirs;
}

// Names a search found no file for. A library that is not installed (a language library, a
// plug-in) is sought again at every call that could use it, and each search looks at every folder
// of the path, a dozen system calls or more: a miss is answered from here within the tick of the
// coarse clock it was found in, while this process changed no file through the stand-in. A file
// another process puts there shows a tick later, one this process makes at the next call.
struct AbsentName {
  std::u16string key;  // the machine root, the request, the flags and the folders searched
  int64_t tick;
  uint64_t changes;
};
std::mutex g_absentLock;
std::vector<AbsentName> g_absent;  // under g_absentLock; a few names at most
std::atomic<uint64_t> g_moduleSearches{0};

std::u16string AbsentKey(std::u16string_view request, DWORD flags) {
  // The machine root first: a test may point the process at another root at any time.
  thread_local std::string root;
  wp::AssignRoot(&root);
  std::u16string key(root.begin(), root.end());
  key += u'\0';
  key += request;
  key += u'\0';
  key += static_cast<char16_t>(flags & 0xFFFF);
  key += static_cast<char16_t>(flags >> 16);
  if (!HasPath(request)) {
    for (const auto& dir : SearchFolders(flags)) {
      key += u'\0';
      key += dir;
    }
  }
  return key;
}

bool KnownAbsent(const std::u16string& key) {
  const int64_t tick = wp::CoarseTick();
  const uint64_t changes = wp::ProcessFileChanges();
  std::lock_guard<std::mutex> g(g_absentLock);
  for (const auto& a : g_absent) {
    if (a.tick == tick && a.changes == changes && a.key == key) return true;
  }
  return false;
}

void NoteAbsent(std::u16string key, int64_t tick, uint64_t changes) {
  std::lock_guard<std::mutex> g(g_absentLock);
  for (auto& a : g_absent) {
    if (a.key == key) {
      a.tick = tick;
      a.changes = changes;
      return;
    }
  }
  if (g_absent.size() >= 16) g_absent.erase(g_absent.begin());
  g_absent.push_back({std::move(key), tick, changes});
}

bool SearchFile(std::u16string_view request, DWORD flags, std::u16string* winPath, std::string* host,
                DWORD* error);

// Finds the file a load request names. Gives its Windows and host paths.
bool LocateFile(std::u16string_view request, DWORD flags, std::u16string* winPath, std::string* host,
                DWORD* error) {
  std::u16string key = AbsentKey(request, flags);
  if (KnownAbsent(key)) {
    *error = ERROR_MOD_NOT_FOUND;
    return false;
  }
  // Taken before the search, so that a change made while it runs is not hidden by its answer.
  const int64_t tick = wp::CoarseTick();
  const uint64_t changes = wp::ProcessFileChanges();
  g_moduleSearches.fetch_add(1, std::memory_order_relaxed);
  if (SearchFile(request, flags, winPath, host, error)) return true;
  if (*error == ERROR_MOD_NOT_FOUND) NoteAbsent(std::move(key), tick, changes);
  return false;
}

bool SearchFile(std::u16string_view request, DWORD flags, std::u16string* winPath, std::string* host,
                DWORD* error) {
  if (HasPath(request)) {
    if (!wp::CanonicalWindowsPath(request, winPath, error)) return false;
    if (!wp::MapPath(*winPath, host, error)) return false;
    if (IsRegularFile(*host)) return true;
    *error = ERROR_MOD_NOT_FOUND;
    return false;
  }
  for (const auto& dir : SearchFolders(flags)) {
    std::u16string candidate = dir + u"\\" + std::u16string(request);
    std::u16string canon;
    DWORD err;
    if (!wp::CanonicalWindowsPath(candidate, &canon, &err)) continue;
    if (!wp::MapPath(canon, host, &err)) continue;
    // The Windows path with each existing name spelt as on disk.
    if (IsRegularFile(*host)) {
      if (!wp::UnmapPath(*host, winPath)) *winPath = canon;
      return true;
    }
  }
  *error = ERROR_MOD_NOT_FOUND;
  return false;
}

Module* FindLoadedByIdentity(const std::string& identity, bool dataFile) {
  for (auto& [serial, m] : State().modules)
    if (!m->unloading && m->identity == identity && m->dataFile == dataFile) return m.get();
  return nullptr;
}

Module* FindLoadedByName(std::u16string_view name) {
  bool hasPath = HasPath(name);
  std::u16string canon;
  if (hasPath) {
    DWORD err;
    if (!wp::CanonicalWindowsPath(name, &canon, &err)) return nullptr;
  }
  for (auto& [serial, m] : State().modules) {
    if (m->dataFile || m->unloading) continue;
    if (hasPath ? wp::EqualNoCase(m->winPath, canon) : wp::EqualNoCase(m->baseName, name)) return m.get();
  }
  return nullptr;
}

HMODULE Insert(std::unique_ptr<Module> m) {
  auto& st = State();
  m->serial = st.nextSerial++;
  m->refs = 1;
  HMODULE h = HandleOf(m->serial);
  st.modules.emplace(m->serial, std::move(m));
  return h;
}

// A symbol the module itself defines. dlsym also searches the libraries a module depends on
// (this stand-in among them), but a DLL exports only its own functions.
void* OwnSymbol(const Module& m, const char* name) {
  void* sym = dlsym(m.dl, name);
  if (!sym) return nullptr;
  Dl_info info;
  struct link_map* lm = nullptr;
  if (!dladdr1(sym, &info, reinterpret_cast<void**>(&lm), RTLD_DL_LINKMAP) || lm != m.linkMap) return nullptr;
  return sym;
}

void Unload(Module* m) {
  auto& st = State();
  m->unloading = true;
  if (m->entry && !m->dataFile) m->entry(reinterpret_cast<HINSTANCE>(HandleOf(m->serial)), DLL_PROCESS_DETACH, nullptr);
  wp::gdi::ForgetSharedImages(HandleOf(m->serial));
  void* dl = m->dl;
  st.modules.erase(m->serial);
  if (dl) dlclose(dl);
}

// Runs the entry point of a freshly inserted module; a refusal unloads it again.
HMODULE Attach(HMODULE h) {
  Module* m = Find(h);
  if (!m->entry || m->dataFile) return h;
  if (m->entry(reinterpret_cast<HINSTANCE>(h), DLL_PROCESS_ATTACH, nullptr)) return h;
  // Windows lets a refusing library clean up through its detach step before it goes.
  Unload(m);
  SetLastError(ERROR_DLL_INIT_FAILED);
  return nullptr;
}

HMODULE LoadFake(const FakeRegistration& f, std::u16string_view request, bool hasPath, bool dataFile) {
  auto m = std::make_unique<Module>();
  if (!f.bare) {
    m->winPath = f.name;
  } else if (hasPath) {
    DWORD err;
    wp::CanonicalWindowsPath(request, &m->winPath, &err);
  } else {
    m->winPath = std::u16string(kSystemDir) + u"\\" + std::u16string(request);
  }
  m->baseName = std::u16string(FileNamePart(m->winPath));
  m->identity = "fake:" + wp::ToUtf8(m->winPath);
  for (auto& c : m->identity) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  if (Module* loaded = FindLoadedByIdentity(m->identity, dataFile)) {
    ++loaded->refs;
    return HandleOf(loaded->serial);
  }
  m->fake = true;
  m->dataFile = dataFile;
  m->exports = f.exports;
  for (const auto& [name, proc] : m->exports)
    if (name == "DllMain") m->entry = reinterpret_cast<DLLMAIN_PROC>(reinterpret_cast<void*>(proc));
  return Attach(Insert(std::move(m)));
}

// System libraries whose functions the stand-in itself provides. Like the system's known DLLs
// they are never searched for on disk, so a file of the same name next to the process cannot
// stand in for them; tests replace one with a registered fake. "uxtheme.dll" is not among them:
// the machine has no visual styles unless a test installs a theme module.
constexpr std::u16string_view kBuiltinModules[] = {
    u"kernel32.dll", u"kernelbase.dll", u"ntdll.dll",    u"advapi32.dll", u"user32.dll",
    u"gdi32.dll",    u"winspool.drv",   u"userenv.dll",  u"compstui.dll", u"comctl32.dll",
    u"comdlg32.dll", u"shell32.dll",    u"shlwapi.dll",  u"mscms.dll",    u"version.dll",
    u"ole32.dll",    u"oleaut32.dll",
};

// The built-in name a request stands for: a bare name, or a path into the system directory.
bool BuiltinName(std::u16string_view request, bool hasPath, std::u16string* name) {
  std::u16string_view file = FileNamePart(request);
  if (hasPath) {
    std::u16string canon;
    DWORD err;
    if (!wp::CanonicalWindowsPath(request, &canon, &err) || !wp::EqualNoCase(ParentFolder(canon), kSystemDir))
      return false;
  }
  for (auto known : kBuiltinModules) {
    if (wp::EqualNoCase(known, file)) {
      *name = std::u16string(known);
      return true;
    }
  }
  return false;
}

// A built-in library is this stand-in seen under a system name; it is loaded for good.
HMODULE LoadBuiltin(const std::u16string& name) {
  for (auto& [serial, m] : State().modules)
    if (m->builtin && wp::EqualNoCase(m->baseName, name)) return HandleOf(serial);
  Dl_info info;
  if (!dladdr(reinterpret_cast<void*>(&LoadBuiltin), &info) || !info.dli_fname) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  auto m = std::make_unique<Module>();
  m->dl = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  if (!m->dl) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  dlinfo(m->dl, RTLD_DI_LINKMAP, &m->linkMap);
  m->winPath = std::u16string(kSystemDir) + u"\\" + name;
  m->baseName = name;
  m->hostPath = info.dli_fname;
  m->identity = "builtin:" + wp::ToUtf8(m->winPath);
  m->builtin = true;
  m->pinned = true;
  return Insert(std::move(m));
}

HMODULE LoadModule(LPCWSTR fileName, DWORD flags) {
  if (!fileName || !*fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard<std::recursive_mutex> guard(State().lock);
  const bool dataFile = flags & (LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE |
                                 LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  std::u16string request = WithDefaultExtension(wp::WView(fileName));
  const bool hasPath = HasPath(request);
  if (const FakeRegistration* f = FindFake(request, hasPath)) return LoadFake(*f, request, hasPath, dataFile);

  // A bare name of a library already loaded is that library, wherever it came from.
  if (!hasPath && !dataFile) {
    if (Module* loaded = FindLoadedByName(request)) {
      ++loaded->refs;
      return HandleOf(loaded->serial);
    }
  }
  std::u16string builtin;
  if (BuiltinName(request, hasPath, &builtin)) return LoadBuiltin(builtin);
  std::u16string winPath;
  std::string host;
  DWORD error = ERROR_MOD_NOT_FOUND;
  if (!LocateFile(request, flags, &winPath, &host, &error)) {
    SetLastError(error);
    return nullptr;
  }
  std::string identity = Identity(host);
  if (Module* loaded = FindLoadedByIdentity(identity, dataFile)) {
    ++loaded->refs;
    return HandleOf(loaded->serial);
  }
  const bool elf = IsElfFile(host);
  if (!elf && !dataFile) {
    SetLastError(ERROR_BAD_EXE_FORMAT);
    return nullptr;
  }
  auto m = std::make_unique<Module>();
  if (!wp::UnmapPath(host, &m->winPath)) m->winPath = winPath;
  m->baseName = std::u16string(FileNamePart(m->winPath));
  m->hostPath = host;
  m->identity = identity;
  m->dataFile = dataFile;
  if (elf) {
    // Resource-only loads bind lazily: no code of theirs is called through us.
    m->dl = dlopen(host.c_str(), dataFile ? (RTLD_LAZY | RTLD_LOCAL) : (RTLD_NOW | RTLD_LOCAL));
    if (!m->dl) {
      // An ELF file that does not load lacks a library it depends on, as a DLL whose imports
      // cannot be found.
      SetLastError(ERROR_MOD_NOT_FOUND);
      return nullptr;
    }
    dlinfo(m->dl, RTLD_DI_LINKMAP, &m->linkMap);
    if (!dataFile) m->entry = reinterpret_cast<DLLMAIN_PROC>(OwnSymbol(*m, "DllMain"));
  }
  return Attach(Insert(std::move(m)));
}

bool FillInfo(HMODULE h, wp::ModuleInfo* out) {
  if (IsImageHandle(h)) {
    *out = {};
    out->winPath = State().imagePath;
    out->image = true;
    return true;
  }
  Module* m = Find(h);
  if (!m) return false;
  out->winPath = m->winPath;
  out->hostPath = m->hostPath;
  out->dl = m->dl;
  out->dataFile = m->dataFile;
  out->fake = m->fake;
  out->builtin = m->builtin;
  out->image = false;
  return true;
}

// Copies a Windows path into a caller's buffer the way GetModuleFileName does: a path that does
// not fit is cut to nSize - 1 characters, terminated, and reported as nSize with
// ERROR_INSUFFICIENT_BUFFER.
template <class CharT, class Str>
DWORD CopyPathOut(const Str& path, CharT* buf, DWORD nSize) {
  if (!buf || nSize == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (path.size() < nSize) {
    std::copy(path.begin(), path.end(), buf);
    buf[path.size()] = 0;
    return static_cast<DWORD>(path.size());
  }
  std::copy(path.begin(), path.begin() + (nSize - 1), buf);
  buf[nSize - 1] = 0;
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return nSize;
}

HMODULE ModuleByAddress(const void* address) {
  Dl_info info;
  struct link_map* lm = nullptr;
  if (!dladdr1(address, &info, reinterpret_cast<void**>(&lm), RTLD_DL_LINKMAP) || !lm) return nullptr;
  for (auto& [serial, m] : State().modules)
    if (m->linkMap == lm) return HandleOf(serial);
  // The main program's link map has an empty name.
  if (!lm->l_name || !*lm->l_name) return HandleOf(0);
  return nullptr;
}

}  // namespace

WINPLAT_API ULONGLONG WinplatModuleSearches(void) { return g_moduleSearches.load(std::memory_order_relaxed); }

namespace wp {
bool GetModuleInfo(HMODULE h, ModuleInfo* out) {
  std::lock_guard<std::recursive_mutex> guard(State().lock);
  return FillInfo(h, out);
}
}  // namespace wp

WINPLAT_API HMODULE WINAPI LoadLibraryExW(LPCWSTR lpLibFileName, HANDLE hFile, DWORD dwFlags) {
  if (hFile) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return LoadModule(lpLibFileName, dwFlags);
}

WINPLAT_API HMODULE WINAPI LoadLibraryW(LPCWSTR lpLibFileName) { return LoadModule(lpLibFileName, 0); }

WINPLAT_API HMODULE WINAPI LoadLibraryExA(LPCSTR lpLibFileName, HANDLE hFile, DWORD dwFlags) {
  if (!lpLibFileName) return LoadLibraryExW(nullptr, hFile, dwFlags);
  std::u16string wide = wp::WidenAnsi(lpLibFileName);
  return LoadLibraryExW(wide.c_str(), hFile, dwFlags);
}

WINPLAT_API HMODULE WINAPI LoadLibraryA(LPCSTR lpLibFileName) { return LoadLibraryExA(lpLibFileName, nullptr, 0); }

WINPLAT_API BOOL WINAPI FreeLibrary(HMODULE hLibModule) {
  std::lock_guard<std::recursive_mutex> guard(State().lock);
  if (hLibModule == HandleOf(0)) return TRUE;
  Module* m = Find(hLibModule);
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (m->pinned) return TRUE;
  if (--m->refs == 0) Unload(m);
  return TRUE;
}

WINPLAT_API FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  if (!lpProcName || IS_INTRESOURCE(lpProcName) || !*lpProcName) {
    // Exports are found by name only; the stand-in's modules carry no ordinal table.
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  std::lock_guard<std::recursive_mutex> guard(State().lock);
  if (IsImageHandle(hModule)) {
    void* self = dlopen(nullptr, RTLD_NOW);
    void* sym = self ? dlsym(self, lpProcName) : nullptr;
    if (self) dlclose(self);
    if (!sym) SetLastError(ERROR_PROC_NOT_FOUND);
    return reinterpret_cast<FARPROC>(sym);
  }
  Module* m = Find(hModule);
  if (!m) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  if (m->dataFile) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  if (m->fake) {
    for (const auto& [name, proc] : m->exports)
      if (name == lpProcName) return proc;
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  // The stand-in's own controls are not part of any system library.
  void* sym = (m->builtin && std::strncmp(lpProcName, "Winplat", 7) == 0) ? nullptr : OwnSymbol(*m, lpProcName);
  if (!sym) SetLastError(ERROR_PROC_NOT_FOUND);
  return reinterpret_cast<FARPROC>(sym);
}

WINPLAT_API HMODULE WINAPI GetModuleHandleW(LPCWSTR lpModuleName) {
  if (!lpModuleName) return HandleOf(0);
  std::lock_guard<std::recursive_mutex> guard(State().lock);
  std::u16string name = WithDefaultExtension(wp::WView(lpModuleName));
  if (Module* m = FindLoadedByName(name)) return HandleOf(m->serial);
  // The stand-in is always loaded, so are the system libraries it plays.
  std::u16string builtin;
  if (BuiltinName(name, HasPath(name), &builtin)) return LoadBuiltin(builtin);
  const std::u16string& image = State().imagePath;
  std::u16string canon;
  DWORD err;
  if (HasPath(name) ? (wp::CanonicalWindowsPath(name, &canon, &err) && wp::EqualNoCase(canon, image))
                    : wp::EqualNoCase(FileNamePart(image), name))
    return HandleOf(0);
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

WINPLAT_API HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName) {
  if (!lpModuleName) return GetModuleHandleW(nullptr);
  std::u16string wide = wp::WidenAnsi(lpModuleName);
  return GetModuleHandleW(wide.c_str());
}

WINPLAT_API BOOL WINAPI GetModuleHandleExW(DWORD dwFlags, LPCWSTR lpModuleName, HMODULE* phModule) {
  if (!phModule || ((dwFlags & GET_MODULE_HANDLE_EX_FLAG_PIN) && (dwFlags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::recursive_mutex> guard(State().lock);
  *phModule = nullptr;
  HMODULE h = (dwFlags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS)
                  ? ModuleByAddress(reinterpret_cast<const void*>(lpModuleName))
                  : GetModuleHandleW(lpModuleName);
  if (!h) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
  }
  if (Module* m = Find(h)) {
    if (dwFlags & GET_MODULE_HANDLE_EX_FLAG_PIN)
      m->pinned = true;
    else if (!(dwFlags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT))
      ++m->refs;
  }
  *phModule = h;
  return TRUE;
}

WINPLAT_API DWORD WINAPI GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
  wp::ModuleInfo info;
  if (!wp::GetModuleInfo(hModule, &info)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  return CopyPathOut(info.winPath, lpFilename, nSize);
}

WINPLAT_API DWORD WINAPI GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
  wp::ModuleInfo info;
  if (!wp::GetModuleInfo(hModule, &info)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  return CopyPathOut(wp::NarrowAnsi(info.winPath), lpFilename, nSize);
}

WINPLAT_API BOOL WINAPI DisableThreadLibraryCalls(HMODULE hLibModule) {
  // Thread notifications are never sent, so there is nothing to switch off.
  std::lock_guard<std::recursive_mutex> guard(State().lock);
  if (IsImageHandle(hLibModule) || Find(hLibModule)) return TRUE;
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}

WINPLAT_API void WinplatSetProcessImagePath(LPCWSTR winPath) {
  std::lock_guard<std::recursive_mutex> guard(State().lock);
  std::u16string canon;
  DWORD err;
  if (winPath && *winPath && wp::CanonicalWindowsPath(wp::WView(winPath), &canon, &err))
    State().imagePath = canon;
  else
    State().imagePath = kDefaultImage;
}

WINPLAT_API BOOL WinplatRegisterFakeModule(LPCWSTR dllName, const WinplatFakeExport* exports, DWORD count) {
  if (!dllName || !*dllName || (count && !exports)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  FakeRegistration reg;
  std::u16string name = WithDefaultExtension(wp::WView(dllName));
  reg.bare = !HasPath(name);
  if (reg.bare) {
    reg.name = name;
  } else {
    DWORD err;
    if (!wp::CanonicalWindowsPath(name, &reg.name, &err)) {
      SetLastError(err);
      return FALSE;
    }
  }
  for (DWORD i = 0; i < count; ++i) {
    if (!exports[i].name) continue;
    reg.exports.emplace_back(exports[i].name, exports[i].proc);
  }
  std::lock_guard<std::recursive_mutex> guard(State().lock);
  auto& fakes = State().fakes;
  for (auto& f : fakes) {
    if (f.bare == reg.bare && wp::EqualNoCase(f.name, reg.name)) {
      f = std::move(reg);
      return TRUE;
    }
  }
  fakes.push_back(std::move(reg));
  return TRUE;
}

WINPLAT_API BOOL WinplatUnregisterFakeModule(LPCWSTR dllName) {
  if (!dllName) return FALSE;
  std::u16string name = WithDefaultExtension(wp::WView(dllName));
  std::u16string canon = name;
  DWORD err;
  if (HasPath(name) && !wp::CanonicalWindowsPath(name, &canon, &err)) return FALSE;
  std::lock_guard<std::recursive_mutex> guard(State().lock);
  auto& fakes = State().fakes;
  for (auto it = fakes.begin(); it != fakes.end(); ++it) {
    if (wp::EqualNoCase(it->name, canon)) {
      fakes.erase(it);
      return TRUE;
    }
  }
  return FALSE;
}

WINPLAT_API DWORD WinplatModuleRefCount(HMODULE hModule) {
  std::lock_guard<std::recursive_mutex> guard(State().lock);
  Module* m = Find(hModule);
  return m ? m->refs : 0;
}
