// The interface's keys in the driver INI, and opening the printer of a handle.
#include <winspool.h>

#include <algorithm>

#include "api_services.h"
#include "core/driver_context.h"
#include "core/printer_services.h"
#include "core/system_services.h"
#include "store/ini_access.h"

namespace {

constexpr WCHAR kApiSection[] = u"WENXAPI";
constexpr WCHAR kApiVersionKey[] = u"WENXAPIVer";
constexpr WCHAR kApiFunctionKey[] = u"WENXAPIFunc1";
constexpr DWORD kAnsiNameChars = 260;

// Copies nothing unless the whole text and its closing zero fit: six characters need a `size` of
// at least 7. A refused call leaves `dst` untouched, so a caller that has already written a prefix
// there must clear it itself.
bool CopyText(WCHAR* dst, DWORD size, const WCHAR* src) {
  const DWORD n = DWORD(lstrlenW(src));
  if (size == 0 || n >= size) return false;
  std::copy_n(src, n, dst);
  dst[n] = 0;
  return true;
}

// Opens a printer by a wide name, without defaults or asking for `access`; null when refused.
HANDLE OpenByName(const WCHAR* name, DWORD access = 0) {
  // OpenPrinterW takes a null name to mean the local print server, so a missing or empty name is
  // turned away before the call.
  if (name == nullptr || name[0] == 0) return nullptr;
  HANDLE printer = nullptr;
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, access};
  return OpenPrinterW(const_cast<LPWSTR>(name), &printer, access != 0 ? &defaults : nullptr) ? printer : nullptr;
}

// `fallback` answers for an empty INI path as well as for a missing key, so a key that really
// holds the fallback value looks the same as an absent one.
LONG ReadIniInt(HANDLE printer, const WCHAR* section, const WCHAR* key, INT fallback) {
  WCHAR path[MAX_PATH];
  ApiGetDriverIniPath(printer, path, MAX_PATH);
  if (path[0] == 0) return fallback;
  return static_cast<LONG>(GetPrivateProfileIntW(section, key, fallback, path));
}

LONG ReadFunctionBits(HANDLE printer) { return ApiReadDriverIniInt(printer, kApiSection, kApiFunctionKey); }

// The printer of a context for one option read: its own handle when it has one, else reopened.
LONG ReadFunctionBitsOf(DriverContext* context) {
  // No context reads as no bits set, and so does a printer that cannot be reopened below: the
  // option tests then answer FALSE.
  if (context == nullptr) return 0;
  if (context->printer != nullptr) return ReadFunctionBits(context->printer);
  HANDLE printer = nullptr;
  if (!ApiOpenContextPrinter(context, &printer)) return 0;
  const LONG bits = ReadFunctionBits(printer);
  // ApiOpenContextPrinter also stored this handle in the context. Calling ClosePrinter directly
  // would leave it there, and the next read would use a closed handle.
  ApiClosePrinter(printer);
  return bits;
}

}  // namespace

WCHAR* ApiGetDriverDirectory(HANDLE printer, WCHAR* buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return buffer;
  buffer[0] = 0;
  auto* info = static_cast<DRIVER_INFO_3W*>(CfgGetPrinterDriverInfo(printer, 3));
  if (info != nullptr && info->pDriverPath != nullptr) {
    const WCHAR* path = info->pDriverPath;
    DWORD cut = 0;
    for (DWORD i = 0; path[i]; ++i) {
      if (path[i] == u'\\') cut = i + 1;
    }
    if (cut > 0 && cut < size) {
      std::copy_n(path, cut, buffer);
      buffer[cut] = 0;
    }
  }
  CfgFreeIfSet(info);
  return buffer;
}

WCHAR* ApiGetDriverIniPath(HANDLE printer, WCHAR* buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return buffer;
  buffer[0] = 0;
  const WCHAR* name = CfgGetContextTemplate()->identity->slots[kIdDriverIniName].text;
  if (name == nullptr || name[0] == 0) return buffer;
  if (name[1] == u':') {
    if (!CopyText(buffer, size, name)) buffer[0] = 0;
    return buffer;
  }
  ApiGetDriverDirectory(printer, buffer, size);
  const DWORD used = DWORD(lstrlenW(buffer));
  // The name goes behind the directory: with 7 characters used of 260, 253 remain for it and its
  // zero. If it does not fit, the directory already written is cleared too, so no half path is
  // answered.
  if (used == 0 || !CopyText(buffer + used, size - used, name)) buffer[0] = 0;
  return buffer;
}

LONG ApiReadDriverIniIntByName(const char* printerName, const WCHAR* section, const WCHAR* key) {
  WCHAR name[kAnsiNameChars + 1];
  HANDLE printer = nullptr;
  if (!ApiOpenPrinterByAnsiName(printerName, name, kAnsiNameChars + 1, &printer)) return -1;
  const LONG value = ReadIniInt(printer, section, key, -1);
  // This handle was never stored in a context, so it is closed directly.
  ClosePrinter(printer);
  return value;
}

LONG ApiReadDriverIniInt(HANDLE printer, const WCHAR* section, const WCHAR* key) {
  return ReadIniInt(printer, section, key, 0);
}

LONG ApiReadInterfaceVersion(const char* printerName) {
  return ApiReadDriverIniIntByName(printerName, kApiSection, kApiVersionKey);
}

BOOL ApiHasOptionBit0(DriverContext* context) { return (ReadFunctionBitsOf(context) & 0x1) ? TRUE : FALSE; }
BOOL ApiHasOptionBit1(DriverContext* context) { return (ReadFunctionBitsOf(context) & 0x2) ? TRUE : FALSE; }
BOOL ApiHasOptionBit2(HANDLE printer) { return (ReadFunctionBits(printer) & 0x4) ? TRUE : FALSE; }
// One common bit is enough: stored bits 0x2 pass a mask of 0x3. A mask of 0 is never met.
BOOL ApiTestOptionBits(DriverContext* context, DWORD mask) {
  return (DWORD(ReadFunctionBitsOf(context)) & mask) ? TRUE : FALSE;
}

BOOL ApiOpenPrinterByAnsiName(const char* printerName, WCHAR* wideName, DWORD wideChars, HANDLE* printer) {
  if (printer) *printer = nullptr;
  if (printerName == nullptr || printerName[0] == 0 || wideName == nullptr || wideChars < 2 || !printer) return FALSE;
  // A name cut to fit could open another printer whose name is the cut one: too long is refused.
  WCHAR whole[kAnsiNameChars + 2];
  // The buffer has room for 261 characters and the zero, one more than the limit, so a name cut to
  // this buffer still measures as too long.
  CfgAnsiToWide(whole, printerName, kAnsiNameChars + 2);
  const DWORD length = DWORD(lstrlenW(whole));
  if (length > kAnsiNameChars || length >= wideChars) return FALSE;
  std::copy_n(whole, length + 1, wideName);
  *printer = OpenByName(wideName);
  return *printer != nullptr ? TRUE : FALSE;
}

BOOL ApiAskPrinterDevmode(HANDLE printer) {
  // The size comes from the driver because its private data follows the public DEVMODE;
  // sizeof(DEVMODEW) could be too small for the second call.
  const LONG size = DocumentPropertiesW(nullptr, printer, nullptr, nullptr, nullptr, 0);
  if (size <= 0) return TRUE;  // no driver answered: the record is not needed
  void* devmode = CfgAllocZeroed(SIZE_T(size));
  if (devmode == nullptr) return FALSE;
  DocumentPropertiesW(nullptr, printer, nullptr, static_cast<DEVMODEW*>(devmode), nullptr, DM_OUT_BUFFER);
  CfgFreeIfSet(devmode);
  return TRUE;
}

// Meant to run once per entry: a second run would copy the emptied local name over the server
// name.
void ApiPlaceHandleName(ApiHandleEntry& entry) {
  if (entry.context == nullptr || !CfgIsVistaOrLater() || !CfgIsServerPrinter(entry.context)) return;
  CopyText(entry.serverName, kApiNameChars, entry.localName);
  entry.localName[0] = 0;
}

BOOL ApiOpenContextPrinter(DriverContext* context, HANDLE* printer, DWORD access) {
  if (printer) *printer = nullptr;
  ApiHandleEntry* entry = ApiCurrentHandle();
  // Only the context of the current handle can be reopened, since the names are taken from that
  // handle's entry.
  if (context == nullptr || printer == nullptr || entry == nullptr || entry->context != context) return FALSE;
  const WCHAR* name = entry->localName;
  // From Vista on, an empty local name or one starting with two backslashes gives way to the
  // server name. If that is empty too, the next line returns to the local name.
  if (CfgIsVistaOrLater() && (name[0] == 0 || (name[0] == u'\\' && name[1] == u'\\'))) name = entry->serverName;
  if (name[0] == 0) name = entry->localName;
  *printer = OpenByName(name, access);
  if (*printer == nullptr) return FALSE;
  context->printer = *printer;
  return TRUE;
}

void ApiClosePrinter(HANDLE printer) {
  if (printer == nullptr) return;
  // The context must not keep a closed handle that a later open may reuse.
  ApiHandleEntry* entry = ApiCurrentHandle();
  // The context lets go of the handle only if it is this very one; closing another handle leaves
  // its printer in place.
  if (entry != nullptr && entry->context != nullptr && entry->context->printer == printer) entry->context->printer = nullptr;
  ClosePrinter(printer);
}
