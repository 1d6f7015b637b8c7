// Installs the placeholder resource libraries of the printer interface into a printer's driver
// folder: the language library, the common bitmap library and a help-text library, each under the
// name the driver derives for the printer. Every text and picture in them says it is a placeholder.
#include <windows.h>
#include <winspool.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "core/driver_context.h"
#include "core/process.h"
#include "db/ini_keys.h"
#include "db/pictures.h"
#include "store/paths.h"
#include "uires.h"
#include "winplat/host.h"

namespace {

// The help file named in the printer data: the driver loads "<name>.dll" beside it for its help
// texts, and the two letters before the dot keep the display language English.
constexpr char16_t kHelpFileName[] = u"WXHELPus.chm";
constexpr char16_t kHelpLibraryName[] = u"WXHELPus.dll";

std::string Narrow(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) out += c < 0x80 ? char(c) : '?';
  return out;
}

std::string HostPath(const std::u16string& windowsPath) {
  char host[4096] = {};
  const DWORD n = WinplatMapPath(windowsPath.c_str(), host, sizeof host);
  return n == 0 || n >= sizeof host ? std::string() : std::string(host, n);
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The file facts a stamp records of a placed library: a library replaced or changed since (by
// anyone) no longer matches its stamp.
std::string FileFacts(const std::string& host) {
  struct stat st {};
  if (stat(host.c_str(), &st) != 0) return {};
  return std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + " " + std::to_string(st.st_size) + " " +
         std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

// The file of the module holding `address` (this program when the loader names no absolute path),
// with its facts; empty when it cannot be told.
std::string ModuleFacts(const void* address) {
  Dl_info info{};
  std::string path = "/proc/self/exe";
  if (dladdr(address, &info) != 0 && info.dli_fname != nullptr && info.dli_fname[0] == '/') path = info.dli_fname;
  const std::string facts = FileFacts(path);
  return facts.empty() ? std::string() : path + " " + facts;
}

// What every placeholder library is built from besides its own arguments: the code that builds it
// (this program, the settings library's tables and the stand-in that measures and writes) and the
// dialog font the page templates are laid out in. Empty when any of it cannot be told.
const std::string& BuildInputs() {
  static const std::string inputs = [] {
    std::string all;
    for (const void* address : {reinterpret_cast<const void*>(&UiresWriteResourceImage),
                                reinterpret_cast<const void*>(&CfgGetContextTemplate),
                                reinterpret_cast<const void*>(&CreateFontW)}) {
      const std::string facts = ModuleFacts(address);
      if (facts.empty()) return std::string();
      all += facts + "\n";
    }
    return all + UiresLayoutFontFacts() + "\n";
  }();
  return inputs;
}

// Writes one library through `write` beside its place and puts it there unless the file there
// already holds the same bytes. *written says whether the file changed. A stamp beside the library
// ("<library>.stamp") records what it was built from (`inputs`, with BuildInputs) and the file it
// left: while both still hold, the library is not built at all.
template <typename Write>
int PlaceLibrary(const std::u16string& path, const std::string& inputs, Write write, bool* written, int* built,
                 std::string* error) {
  *written = false;
  const std::u16string fresh = path + u".new";
  const std::string host = HostPath(path), freshHost = HostPath(fresh);
  if (host.empty() || freshHost.empty()) {
    *error = "the library " + Narrow(path) + " lies outside the machine";
    return 0;
  }
  const std::string stampHost = host + ".stamp";
  const std::string stamp = BuildInputs().empty() ? std::string() : inputs + "\n" + BuildInputs();
  if (!stamp.empty()) {
    const std::string facts = FileFacts(host);
    if (!facts.empty() && FileBytes(stampHost) == stamp + facts + "\n") return 1;
  }
  std::error_code ec;
  std::filesystem::remove(stampHost, ec);  // a stamp stands only for the library it was written after
  ++*built;
  if (!write(fresh.c_str())) {
    *error = "cannot write " + Narrow(path) + " (error " + std::to_string(GetLastError()) + ")";
    std::filesystem::remove(freshHost, ec);
    return 0;
  }
  if (std::filesystem::exists(host, ec) && FileBytes(host) == FileBytes(freshHost)) {
    std::filesystem::remove(freshHost, ec);
  } else {
    std::filesystem::rename(freshHost, host, ec);
    if (ec) {
      *error = "cannot place " + Narrow(path) + ": " + ec.message();
      std::filesystem::remove(freshHost, ec);
      return 0;
    }
    *written = true;
  }
  // A stamp that cannot be written only costs a build at the next install.
  if (const std::string facts = FileFacts(host); !stamp.empty() && !facts.empty()) {
    std::ofstream(stampHost, std::ios::binary | std::ios::trunc) << stamp << facts << "\n";
  }
  return 1;
}

// The common bitmap library's path by the driver's rule: in the language library's path, the
// eighth character from the end becomes 'C' and the sixth and fifth 'X'.
std::u16string CommonLibraryPath(std::u16string path) {
  if (path.size() < 8 || path[path.size() - 4] != u'.') return {};
  path[path.size() - 8] = u'C';
  path[path.size() - 6] = u'X';
  path[path.size() - 5] = u'X';
  return path;
}

int WriteHelpLibrary(const WCHAR* path) {
  return UiresWriteResourceImage(path, UiresStringTable({
                                           {15000, u"Placeholder page form 1"},
                                           {15001, u"Placeholder page form 2"},
                                           {15002, u"Placeholder page form 3"},
                                       }));
}

// Sets the printer's "HelpFileName" to ours when it names another file or none.
int NameHelpFile(std::u16string printerName, bool* written, std::string* error) {
  *written = false;
  PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE printer = nullptr;
  if (!OpenPrinterW(printerName.data(), &printer, &admin)) {
    *error = "cannot open the printer to name its help file (error " + std::to_string(GetLastError()) + ")";
    return 0;
  }
  WCHAR have[MAX_PATH] = {};
  DWORD type = 0, needed = 0;
  const DWORD read = GetPrinterDataW(printer, const_cast<LPWSTR>(kPrinterDataHelpFileName), &type,
                                     reinterpret_cast<BYTE*>(have), sizeof have - sizeof(WCHAR), &needed);
  DWORD rc = ERROR_SUCCESS;
  if (read != ERROR_SUCCESS || type != REG_SZ || std::u16string_view(have) != kHelpFileName) {
    rc = SetPrinterDataW(printer, const_cast<LPWSTR>(kPrinterDataHelpFileName), REG_SZ,
                         reinterpret_cast<BYTE*>(const_cast<char16_t*>(kHelpFileName)), sizeof kHelpFileName);
    *written = rc == ERROR_SUCCESS;
  }
  ClosePrinter(printer);
  if (rc != ERROR_SUCCESS) *error = "cannot name the help file in the printer data (error " + std::to_string(rc) + ")";
  return rc == ERROR_SUCCESS ? 1 : 0;
}

}  // namespace

int UiresInstallPlaceholderLibraries(const WCHAR* printerName, UiresInstalled* out, std::string* error) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  UiresInstalled done;
  if (printerName == nullptr || *printerName == 0) {
    *error = "no printer named";
    return 0;
  }
  static std::once_flag attached;
  std::call_once(attached, [] { CfgProcessAttach(GetModuleHandleW(nullptr)); });
  std::u16string name(printerName);
  HANDLE printer = nullptr;
  if (!OpenPrinterW(name.data(), &printer, nullptr)) {
    *error = "no printer \"" + Narrow(name) + "\"";
    return 0;
  }
  // The names the driver derives, from a context of the printer as the driver builds one.
  DriverContext* context = CfgCreateContext(printer, printer, nullptr, kKindGraphicsRequest);
  if (context != nullptr) {
    if (const WCHAR* language = StoGetResourceDllPath(context)) done.language = language;
    if (const WCHAR* directory = StoGetDriverDirectory(context)) done.help = directory;
    CfgDestroyContext(context, kReleaseDestroy);
  }
  ClosePrinter(printer);
  const size_t dot = done.language.rfind(u'.');
  if (context == nullptr || done.language.empty() || done.help.empty() || dot == std::u16string::npos || dot < 2) {
    *error = "the driver of \"" + Narrow(name) + "\" names no language library (no model description, or no "
             "UIResDLLName in it)";
    return 0;
  }
  const std::u16string code = done.language.substr(dot - 2, 2);
  done.common = CommonLibraryPath(done.language);
  if (!done.help.empty() && done.help.back() != u'\\') done.help += u'\\';
  done.help += kHelpLibraryName;
  const int ok =
      PlaceLibrary(done.language, "language library, English texts, code " + Narrow(code),
                   [&](const WCHAR* path) { return WritePlaceholderLanguageLibrary(path, code.c_str(), UiresTexts::kEnglish); },
                   &done.languageWritten, &done.built, error) &&
      !done.common.empty() &&
      PlaceLibrary(done.common, "common bitmap library", WritePlaceholderCommonLibrary, &done.commonWritten, &done.built,
                   error) &&
      PlaceLibrary(done.help, "help-text library", WriteHelpLibrary, &done.helpWritten, &done.built, error) &&
      NameHelpFile(name, &done.helpNameWritten, error);
  if (!ok && error->empty()) *error = "the common bitmap library's name cannot be derived from " + Narrow(done.language);
  if (out != nullptr) *out = done;
  return ok ? 1 : 0;
}

std::string UiresInstalledSummary(const UiresInstalled& done) {
  const bool any = done.languageWritten || done.commonWritten || done.helpWritten || done.helpNameWritten;
  auto file = [](const std::u16string& path) { return Narrow(path.substr(path.find_last_of(u'\\') + 1)); };
  return std::string(any ? "installed" : "kept") + " the placeholder resource libraries " + file(done.language) + ", " +
         file(done.common) + " and " + file(done.help) + (any ? "" : " (already installed)");
}
