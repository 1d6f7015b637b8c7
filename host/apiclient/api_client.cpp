#include "api_client.h"

#include <unistd.h>
#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cinttypes>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "store/settings_ini_check.h"
#include "tv52d440.h"

namespace wenxapiclient {
namespace {

// The two text calls of the option interface share one type each way (a line applied, a text
// copied out), so that the scenario calls them through one helper.
using ApplyLineFn = PFN_ExcSetCommandBase;  // ExcSetCommandBase, ExcUpdateCommand
using CopyTextFn = PFN_ExcGetCommandBase;   // ExcGetCommandBase, ExcGetCommandChange
static_assert(std::is_same_v<PFN_ExcUpdateCommand, ApplyLineFn> && std::is_same_v<PFN_ExcGetCommandChange, CopyTextFn>);

// Every entry point the library offers besides DllMain; the scenario calls some of them, and a
// caller binding the library checks that all are there.
constexpr const char* kEntryPoints[] = {
    "WENXDrvCheckAPIVer", "WENXDrvEnable",       "WENXDrvInit",         "WENXDrvDisable",
    "WENXDrvGetDevmode",  "WENXDrvGetDevmodeEx", "WENXDrvGetCaps",      "WENXDrvSetStatus",
    "WENXDrvGetStatus",   "WENXDrvSaveQualityData", "WENXDrvRestoreQualityData", "WENXDrvGetLastError",
    "ExcGetIniFileName",  "ExcGetDriverDevmode", "ExcGetExclusive",     "ExcFreeExclusive",
    "ExcSetCommandBase",  "ExcGetCommandBase",   "ExcUpdateCommand",    "ExcGetCommandChange",
    "ExcGetCommandValue", "ExcGetPrinterOption", "ExcGetPrinterValue",  "ExcGetWaterMarkList",
};

using InitRecord = WENXDRV_INIT_RECORD;

// The 32-byte status record of the simple items (WENXDRV_STATUS_RECORD) by byte offset: +0 the
// record version, then 32-bit fields.
struct StatusRecord {
  DWORD field[8] = {};
  DWORD& at(size_t offset) { return field[offset / 4]; }
};
static_assert(sizeof(StatusRecord) == sizeof(WENXDRV_STATUS_RECORD));

// Status items of the scenario and the fields they use.
enum : DWORD {
  kItemMedia = 3,    // +4 xdmMediaType
  kItemCopies = 9,   // +4 dmCopies
  kItemDuplex = 15,  // +4 duplex type, +28 duplex on
};
// The watermark (item 16) as record version 1 lays it out: the kind at +4, its text at +44.
constexpr DWORD kItemWatermark = 16;
constexpr size_t kWatermarkBytes = 372;
constexpr size_t kWatermarkKind = 4;
constexpr size_t kWatermarkText = 44;
constexpr size_t kWatermarkTextBytes = 33;
constexpr DWORD kBuildBundle = WENXDRV_CAPS_BUILD_BUNDLE;
constexpr DWORD kReleaseBundle = WENXDRV_CAPS_RELEASE_BUNDLE;
constexpr DWORD kMediaTransparency = 2;
constexpr DWORD kPlainDuplexType = 1;  // 1-3 are the plain duplex types, by binding edge
// More copies than the model feeds transparencies with: its rules put the copies back.
constexpr DWORD kTooManyCopies = 150;

// The changed-items bitmap from interface version 6 on; status id n owns bit 0x80 >> ((n-1) % 8)
// of byte (n-1) / 8.
constexpr size_t kBitmapBytes = WENXDRV_CHANGED_BITMAP_BYTES;
// No DEVMODE this driver hands out comes near this; an answer above it is not believed.
constexpr LONG kDevmodeLimit = 65536;
// Nor a text of the option interface.
constexpr LONG kTextLimit = 1 << 20;

// A command base: the four options every base must set, and the duplex and media options that
// the model's rules tie together (transparencies are fed one-sided from the manual tray).
constexpr char kCommandBase[] =
    "@PJL SET APLPAGESIZE = A4 \r\n"
    "@PJL SET APLPAGELAYOUT = PORTRAIT \r\n"
    "@PJL SET PAPER = SAME \r\n"
    "@PJL SET TRAY = TRAY1 \r\n"
    "@PJL SET DUPLEX = ON \r\n"
    "@PJL SET MEDIATYPE = PLAIN \r\n";
// Transparencies: the rules move the tray to the manual feed and switch duplex off.
constexpr char kTransparencyUpdate[] = "@PJL SET MEDIATYPE = TRANSPARENCY \r\n";
// Duplex again, which the rules refuse on transparencies.
constexpr char kDuplexUpdate[] = "@PJL SET DUPLEX = ON \r\n";

std::string Utf8(std::u16string_view text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, reinterpret_cast<LPCWSTR>(text.data()), int(text.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string out(size_t(n > 0 ? n : 0), '\0');
  if (n > 0)
    WideCharToMultiByte(CP_UTF8, 0, reinterpret_cast<LPCWSTR>(text.data()), int(text.size()), out.data(), n, nullptr,
                        nullptr);
  return out;
}

// The name in the system's ANSI code page, or false when some character has no exact form there
// (a best-fit or default character could name another printer).
bool ToAnsi(const std::string& utf8, std::string* ansi) {
  if (utf8.empty()) return false;
  const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), nullptr, 0);
  if (wide <= 0) return false;
  std::vector<WCHAR> w(static_cast<size_t>(wide));
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), w.data(), wide);
  BOOL usedDefault = FALSE;
  const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, w.data(), wide, nullptr, 0, nullptr, &usedDefault);
  if (n <= 0 || usedDefault) return false;
  ansi->assign(size_t(n), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, w.data(), wide, ansi->data(), n, nullptr, &usedDefault);
  return !usedDefault && std::memchr(ansi->data(), 0, ansi->size()) == nullptr;
}

// Text as one readable line: CR, LF, tabs, backslashes and other control bytes escaped.
std::string Visible(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    switch (c) {
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\\': out += "\\\\"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02X", c);
          out += hex;
        } else {
          out += char(c);
        }
    }
  }
  return out;
}

// FNV-1a over the bytes: equal digests before and after a refused set say the DEVMODE came back.
uint64_t Digest(const BYTE* bytes, size_t size) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
  return h;
}

// The named fields of the scenario's status records; a field without a name shows as +offset,
// and then only when it is not 0.
constexpr struct {
  DWORD item;
  uint32_t offset;
  const char* name;
} kFieldNames[] = {
    {kItemMedia, 4, "xdmMediaType"},
    {kItemCopies, 4, "dmCopies"},
    {kItemDuplex, 4, "duplexType"},
    {kItemDuplex, 28, "duplexOn"},
};

std::string RecordText(DWORD item, const StatusRecord& r, size_t from) {
  std::string out = "{";
  for (size_t offset = from; offset < sizeof r; offset += 4) {
    const char* name = offset == 0 ? "version" : nullptr;
    for (const auto& f : kFieldNames) {
      if (f.item == item && f.offset == offset) name = f.name;
    }
    if (name == nullptr && r.field[offset / 4] == 0) continue;
    if (out.size() > 1) out += ' ';
    out += (name != nullptr ? std::string(name) : "+" + std::to_string(offset)) + "=" + std::to_string(r.field[offset / 4]);
  }
  return out + "}";
}

// Below interface version 6 the call clears and reports only the first 32 bytes (items 1-256).
size_t BitmapBytesFor(LONG version) { return version >= 6 ? kBitmapBytes : kBitmapBytes / 2; }

std::string BitmapText(const std::array<BYTE, kBitmapBytes>& bitmap, size_t bytes) {
  std::string out;
  for (DWORD id = 1; id <= bytes * 8; ++id) {
    if (bitmap[(id - 1) / 8] & (0x80 >> ((id - 1) % 8))) out += (out.empty() ? "" : " ") + std::to_string(id);
  }
  return out.empty() ? "none" : out;
}

class Client {
 public:
  explicit Client(std::FILE* out) : out_(out) {}
  ~Client() {
    if (module_ != nullptr) FreeLibrary(module_);
  }

  int Run(const std::string& printer) {
    std::string name;
    if (!ToAnsi(printer, &name)) return Stop("the printer name \"" + printer + "\" has no exact ANSI form");
    const DWORD found = PrinterFound(printer);
    if (found == ERROR_REGISTRY_CORRUPT)
      return Stop("the machine's registry is damaged (ERROR_REGISTRY_CORRUPT): its printers cannot be read "
                  "(restore its .registry folder from a copy, or set up a new machine)");
    if (found != ERROR_SUCCESS)
      return Stop("no printer \"" + printer + "\" on this machine (wenxsetup list shows its printers)");
    SayDamagedSettingsFile(printer);
    if (!Load() || !Resolve()) return 1;
    if (!StatusScenario(name) || !OptionScenario(name)) return 1;
    const BOOL freed = FreeLibrary(module_);
    module_ = nullptr;
    Line("FreeLibrary(TV52D440.DLL) = %d", freed);
    return 0;
  }

 private:
  void Line(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    va_list args;
    va_start(args, format);
    std::vfprintf(out_, format, args);
    va_end(args);
    std::fputc('\n', out_);
    std::fflush(out_);
  }
  void Line(const std::string& text) { Line("%s", text.c_str()); }
  int Stop(const std::string& why) {
    Line("stopped: " + why);
    return 1;
  }
  // Each line of a PJL text, indented.
  void Lines(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find("\r\n", at);
      end = end == std::string_view::npos ? text.size() : end + 2;
      Line("    " + Visible(text.substr(at, end - at)));
      at = end;
    }
  }

  static std::u16string Wide(const std::string& utf8) {
    std::u16string wide(size_t(utf8.size() + 1), u'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), reinterpret_cast<LPWSTR>(wide.data()),
                                      int(wide.size()));
    wide.resize(n > 0 ? size_t(n) : 0);
    return wide;
  }

  // ERROR_SUCCESS when the printer opens, else why not.
  static DWORD PrinterFound(const std::string& printer) {
    std::u16string wide = Wide(printer);
    HANDLE h = nullptr;
    if (!OpenPrinterW(reinterpret_cast<LPWSTR>(wide.data()), &h, nullptr)) return GetLastError();
    ClosePrinter(h);
    return ERROR_SUCCESS;
  }

  // A damaged settings INI is said once, before the library is loaded, as the other tools say it;
  // the damaged file is kept beside it, and the library then writes over it as they do.
  void SayDamagedSettingsFile(const std::string& printer) {
    const std::u16string wide = Wide(printer);
    char message[1024];
    if (StoJudgeNamedPrinterSettingsIni(reinterpret_cast<LPCWSTR>(wide.c_str()), message, sizeof message) ==
        kStoIniDamagedKept)
      std::fprintf(stderr, "wenxapiclient: %s\n", message);
  }

  bool Load() {
    DWORD needed = 0;
    GetPrinterDriverDirectoryW(nullptr, nullptr, 1, nullptr, 0, &needed);
    std::vector<WCHAR> dir(needed / sizeof(WCHAR) + 1, 0);
    if (needed == 0 || !GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(dir.data()),
                                                   DWORD(dir.size() * sizeof(WCHAR)), &needed)) {
      Line("GetPrinterDriverDirectoryW = FALSE, error %u", unsigned(GetLastError()));
      Stop("the machine has no driver folder (set the machine up with wenxsetup machine)");
      return false;
    }
    const std::u16string folder(reinterpret_cast<const char16_t*>(dir.data()));  // the buffer ends in a NUL of ours
    Line("GetPrinterDriverDirectoryW = " + Utf8(folder));
    // Version-3 drivers lie in the "3" folder of the driver directory.
    const std::u16string path = folder + u"\\3\\" + kSettingsLibraryName;
    module_ = LoadLibraryW(reinterpret_cast<LPCWSTR>(path.c_str()));
    if (module_ == nullptr) {
      Line("LoadLibraryW(" + Utf8(path) + ") = NULL, error " + std::to_string(GetLastError()));
      Stop("the settings library is not installed (wenxsetup install-driver installs it)");
      return false;
    }
    Line("LoadLibraryW(" + Utf8(path) + ") = loaded");
    return true;
  }

  template <typename T>
  T Proc(const char* name) {
    return reinterpret_cast<T>(GetProcAddress(module_, name));
  }

  // Takes the entry points; the status read-back is optional, every other one the scenario calls
  // is needed.
  bool Resolve() {
    std::string missing;
    int found = 0;
    for (const char* name : kEntryPoints) {
      if (GetProcAddress(module_, name) != nullptr) {
        ++found;
      } else {
        missing += std::string(missing.empty() ? "" : " ") + name;
      }
    }
    Line("GetProcAddress: %d of %zu entry points found%s%s", found, std::size(kEntryPoints),
         missing.empty() ? "" : "; missing: ", missing.c_str());
    checkVer_ = Proc<PFN_WENXDrvCheckAPIVer>("WENXDrvCheckAPIVer");
    enable_ = Proc<PFN_WENXDrvEnable>("WENXDrvEnable");
    init_ = Proc<PFN_WENXDrvInit>("WENXDrvInit");
    disable_ = Proc<PFN_WENXDrvDisable>("WENXDrvDisable");
    getDevmode_ = Proc<PFN_WENXDrvGetDevmode>("WENXDrvGetDevmode");
    setStatus_ = Proc<PFN_WENXDrvSetStatus>("WENXDrvSetStatus");
    getStatus_ = Proc<PFN_WENXDrvGetStatus>("WENXDrvGetStatus");
    lastError_ = Proc<PFN_WENXDrvGetLastError>("WENXDrvGetLastError");
    getCaps_ = Proc<PFN_WENXDrvGetCaps>("WENXDrvGetCaps");
    getExclusive_ = Proc<PFN_ExcGetExclusive>("ExcGetExclusive");
    freeExclusive_ = Proc<PFN_ExcFreeExclusive>("ExcFreeExclusive");
    setBase_ = Proc<ApplyLineFn>("ExcSetCommandBase");
    getBase_ = Proc<CopyTextFn>("ExcGetCommandBase");
    update_ = Proc<ApplyLineFn>("ExcUpdateCommand");
    getChange_ = Proc<CopyTextFn>("ExcGetCommandChange");
    const bool needed = checkVer_ && enable_ && init_ && disable_ && getDevmode_ && setStatus_ && lastError_ && getCaps_ &&
                        getExclusive_ && freeExclusive_ && setBase_ && getBase_ && update_ && getChange_;
    if (!needed) Stop("an entry point the scenario calls is missing");
    return needed;
  }

  // ---- The status and capability interface ------------------------------------------------------

  // WENXDrvGetDevmode with `flags`: with `sizeFirst` the size (kept for later calls), then the
  // contents. The DEVMODE read in *devmode (empty when none).
  void GetDevmode(DWORD handle, DWORD flags, bool sizeFirst, std::vector<BYTE>* devmode) {
    devmode->clear();
    if (sizeFirst) {
      const LONG size = getDevmode_(handle, flags, nullptr);
      Line("WENXDrvGetDevmode(%u, flags %u, no buffer) = %d", unsigned(handle), unsigned(flags), int(size));
      devmodeSize_ = size >= LONG(sizeof(DEVMODEW)) && size <= kDevmodeLimit ? size : 0;
    }
    const LONG size = devmodeSize_;
    if (size == 0) return;
    std::vector<BYTE> buffer(size_t(size), 0);
    const LONG result = getDevmode_(handle, flags, reinterpret_cast<DEVMODEW*>(buffer.data()));
    if (result < LONG(sizeof(DEVMODEW)) || result > size) {
      Line("WENXDrvGetDevmode(%u, flags %u, buffer of %d bytes) = %d", unsigned(handle), unsigned(flags), int(size),
           int(result));
      return;
    }
    buffer.resize(size_t(result));
    DEVMODEW dm;
    std::memcpy(&dm, buffer.data(), sizeof dm);
    const size_t nameLength = std::u16string_view(reinterpret_cast<const char16_t*>(dm.dmDeviceName),
                                                  CCHDEVICENAME).find(u'\0');
    const std::u16string deviceName(reinterpret_cast<const char16_t*>(dm.dmDeviceName),
                                    nameLength == std::u16string_view::npos ? CCHDEVICENAME : nameLength);
    Line("WENXDrvGetDevmode(%u, flags %u, buffer of %d bytes) = %d; dmDeviceName \"%s\" dmSize %u dmDriverExtra %u "
         "dmCopies %d dmDefaultSource %d dmDuplex %d; digest %016" PRIx64,
         unsigned(handle), unsigned(flags), int(size), int(result), Utf8(deviceName).c_str(), unsigned(dm.dmSize),
         unsigned(dm.dmDriverExtra), int(dm.dmCopies), int(dm.dmDefaultSource), int(dm.dmDuplex),
         Digest(buffer.data(), buffer.size()));
    *devmode = std::move(buffer);
  }

  LONG SetStatus(DWORD handle, DWORD id, StatusRecord record) {
    // Sized by the version negotiated: every bit the call leaves set is one it reported, not one
    // we left.
    std::array<BYTE, kBitmapBytes> bitmap{};
    const size_t bytes = BitmapBytesFor(version_);
    std::fill(bitmap.begin(), bitmap.begin() + bytes, BYTE(0xFF));
    const std::string fields = RecordText(id, record, 4);
    const LONG result = setStatus_(handle, id, &record, bitmap.data(), 1);
    Line("WENXDrvSetStatus(%u, %u, %s, bitmap, mode 1) = %d; changed items: %s", unsigned(handle), unsigned(id),
         fields.c_str(), int(result), BitmapText(bitmap, bytes).c_str());
    return result;
  }

  void GetStatus(DWORD handle, DWORD id) {
    if (getStatus_ == nullptr) {
      Line("WENXDrvGetStatus: not exported by this library; item %u is not read back", unsigned(id));
      return;
    }
    StatusRecord record;
    record.at(0) = 1;
    const LONG result = getStatus_(handle, id, &record, 1);
    Line("WENXDrvGetStatus(%u, %u, record, version 1) = %d; record %s", unsigned(handle), unsigned(id), int(result),
         RecordText(id, record, 0).c_str());
  }

  bool StatusScenario(const std::string& name) {
    const LONG version = checkVer_(name.c_str());
    Line("WENXDrvCheckAPIVer(\"%s\") = %d", name.c_str(), int(version));
    SetLastError(ERROR_SUCCESS);
    const DWORD handle = enable_(name.c_str());
    if (handle == 0) {
      const DWORD error = GetLastError();
      Line("WENXDrvEnable(\"%s\") = 0, error %u", name.c_str(), unsigned(error));
      // The settings library keeps its work files in the machine folder: a user who cannot write
      // it gets no handle, which is said as the other tools say it.
      const char* root = std::getenv("WINPLAT_ROOT");
      if (root != nullptr && *root != '\0' && access(root, W_OK) != 0) {
        const int why = errno;
        std::error_code ec;
        const std::string folder = std::filesystem::absolute(root, ec).lexically_normal().string();
        Stop("no handle: cannot write the machine folder " + folder + ": " + std::strerror(why));
      } else if (error == ERROR_FILE_CORRUPT) {
        Stop("no handle: the library found the printer's settings file damaged (ERROR_FILE_CORRUPT) and kept "
             "a copy of it beside it; run again to go on with the file as it is");
      } else {
        Stop("no handle (error " + std::to_string(error) + ")");
      }
      return false;
    }
    Line("WENXDrvEnable(\"%s\") = %u", name.c_str(), unsigned(handle));
    // The model's maximum version: every item and the last error are served.
    const InitRecord init{sizeof(InitRecord), version};
    Line("WENXDrvInit(%u, version %d) = %d", unsigned(handle), int(version), int(init_(handle, &init)));
    version_ = version;

    std::vector<BYTE> devmode;
    GetDevmode(handle, 1, true, &devmode);

    // Duplex on and a number of copies, then transparencies: the model feeds them one-sided, so
    // the rules switch duplex off and report it in the bitmap.
    StatusRecord duplex;
    duplex.at(0) = 1;
    duplex.at(4) = kPlainDuplexType;
    duplex.at(28) = 1;
    SetStatus(handle, kItemDuplex, duplex);
    StatusRecord copies;
    copies.at(0) = 1;
    copies.at(4) = 12;
    SetStatus(handle, kItemCopies, copies);
    StatusRecord media;
    media.at(0) = 1;
    media.at(4) = kMediaTransparency;
    SetStatus(handle, kItemMedia, media);
    GetStatus(handle, kItemDuplex);

    // More copies than transparencies are fed with: the setter stores them, the rules put the
    // copies back, the verifier refuses, and the settings must be as they were.
    GetDevmode(handle, 4, false, &devmode);
    copies.at(4) = kTooManyCopies;
    SetStatus(handle, kItemCopies, copies);
    Line("WENXDrvGetLastError(%u) = %d", unsigned(handle), int(lastError_(handle)));
    GetDevmode(handle, 4, false, &devmode);
    GetStatus(handle, kItemCopies);

    WatermarkScenario(handle);
    BundleScenario(handle);

    Line("WENXDrvDisable(%u) = %d", unsigned(handle), int(disable_(handle)));
    return true;
  }

  // Reads the watermark record; its result (the size read, or -1), the record in *record.
  LONG GetWatermark(DWORD handle, std::array<BYTE, kWatermarkBytes>* record) {
    record->fill(0);
    const DWORD recordVersion = 1;
    std::memcpy(record->data(), &recordVersion, sizeof recordVersion);
    if (getStatus_ == nullptr) {
      Line("WENXDrvGetStatus: not exported by this library; item %u is not read", unsigned(kItemWatermark));
      return -1;
    }
    const LONG result = getStatus_(handle, kItemWatermark, record->data(), 1);
    DWORD kind = 0;
    std::memcpy(&kind, record->data() + kWatermarkKind, sizeof kind);
    const char* text = reinterpret_cast<const char*>(record->data() + kWatermarkText);
    Line("WENXDrvGetStatus(%u, %u, record, version 1) = %d; kind %u text \"%s\"", unsigned(handle),
         unsigned(kItemWatermark), int(result), unsigned(kind),
         Visible(std::string_view(text, strnlen(text, kWatermarkTextBytes))).c_str());
    if (result <= 0) Line("WENXDrvGetLastError(%u) = %d", unsigned(handle), int(lastError_(handle)));
    return result;
  }

  // The watermark as read is set back and read again: the item round-trips on the machine as
  // set up (a text watermark would also need a TrueType face the machine may not have).
  void WatermarkScenario(DWORD handle) {
    std::array<BYTE, kWatermarkBytes> record;
    if (GetWatermark(handle, &record) <= 0) return;
    DWORD kind = 0;
    std::memcpy(&kind, record.data() + kWatermarkKind, sizeof kind);
    const LONG result = setStatus_(handle, kItemWatermark, record.data(), nullptr, 1);
    Line("WENXDrvSetStatus(%u, %u, the record read (kind %u), no bitmap, mode 1) = %d", unsigned(handle),
         unsigned(kItemWatermark), unsigned(kind), int(result));
    if (result != 0) Line("WENXDrvGetLastError(%u) = %d", unsigned(handle), int(lastError_(handle)));
    GetWatermark(handle, &record);
  }

  // The capability bundle: built, its address answered as a positive 32-bit value, released.
  void BundleScenario(DWORD handle) {
    const LONG address = getCaps_(handle, kBuildBundle, nullptr);
    Line("WENXDrvGetCaps(%u, build bundle) = %s", unsigned(handle), address > 0 ? "a bundle" : std::to_string(address).c_str());
    if (address <= 0) {
      Line("WENXDrvGetLastError(%u) = %d", unsigned(handle), int(lastError_(handle)));
      return;
    }
    void* bundle = reinterpret_cast<void*>(uintptr_t(DWORD(address)));
    Line("WENXDrvGetCaps(%u, release bundle) = %d", unsigned(handle), int(getCaps_(handle, kReleaseBundle, bundle)));
  }

  // ---- The PJL option interface -----------------------------------------------------------------

  // A text export (base or change list) asked with a buffer of `size` bytes; prints the call and
  // the text's lines. The size it reported.
  LONG CopyText(const char* call, CopyTextFn fn, HANDLE handle, LONG size) {
    if (size < 0 || size > kTextLimit) size = 0;
    std::vector<char> buffer(size_t(size) + 1, '\0');
    LONG needed = -1;
    const LONG result = fn(handle, size, size > 0 ? buffer.data() : nullptr, &needed);
    Line("%s(handle, %d, %s, needed) = %d; needed %d", call, int(size), size > 0 ? "buffer" : "no buffer",
         int(result), int(needed));
    if (result == 0 && needed > 0 && needed <= size)
      Lines(std::string_view(buffer.data(), strnlen(buffer.data(), size_t(needed))));
    return needed;
  }

  // Applies a base or an update line and fetches the change list it reports.
  LONG Apply(const char* call, ApplyLineFn fn, HANDLE handle, const char* text) {
    LONG changeSize = -1;
    const LONG result = fn(handle, text, &changeSize);
    Line("%s(handle, text, changeSize) = %d; changeSize %d; text:", call, int(result), int(changeSize));
    Lines(text);
    if (result == 1) CopyText("ExcGetCommandChange", getChange_, handle, changeSize);
    return result;
  }

  bool OptionScenario(const std::string& name) {
    HANDLE handle = getExclusive_(name.c_str());
    Line("ExcGetExclusive(\"%s\") = %s", name.c_str(), handle != nullptr ? "handle" : "NULL");
    if (handle == nullptr) {
      Stop("no option handle");
      return false;
    }
    Apply("ExcSetCommandBase", setBase_, handle, kCommandBase);
    Apply("ExcUpdateCommand", update_, handle, kTransparencyUpdate);
    // The merged base: its size, then its lines.
    CopyText("ExcGetCommandBase", getBase_, handle, CopyText("ExcGetCommandBase", getBase_, handle, 0));
    // Duplex on transparencies: the rules refuse, and the answer is the value that holds.
    Apply("ExcUpdateCommand", update_, handle, kDuplexUpdate);
    freeExclusive_(handle);
    Line("ExcFreeExclusive(handle)");
    return true;
  }

  std::FILE* out_;
  HMODULE module_ = nullptr;
  LONG devmodeSize_ = 0;  // as the library reported it
  PFN_WENXDrvCheckAPIVer checkVer_ = nullptr;
  PFN_WENXDrvEnable enable_ = nullptr;
  LONG version_ = 0;  // the interface version negotiated
  PFN_WENXDrvInit init_ = nullptr;
  PFN_WENXDrvDisable disable_ = nullptr;
  PFN_WENXDrvGetDevmode getDevmode_ = nullptr;
  PFN_WENXDrvSetStatus setStatus_ = nullptr;
  PFN_WENXDrvGetStatus getStatus_ = nullptr;
  PFN_WENXDrvGetLastError lastError_ = nullptr;
  PFN_WENXDrvGetCaps getCaps_ = nullptr;
  PFN_ExcGetExclusive getExclusive_ = nullptr;
  PFN_ExcFreeExclusive freeExclusive_ = nullptr;
  ApplyLineFn setBase_ = nullptr;
  CopyTextFn getBase_ = nullptr;
  ApplyLineFn update_ = nullptr;
  CopyTextFn getChange_ = nullptr;
};

}  // namespace

int RunScenario(const std::string& printer, std::FILE* out) {
  Client client(out);
  return client.Run(printer);
}

}  // namespace wenxapiclient
