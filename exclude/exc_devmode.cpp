// ExcGetDriverDevmode: the printer's default DEVMODE, converted to the ANSI layout.
#include <cstddef>
#include <cstring>

#include "api_devmode.h"
#include "api_handles.h"
#include "core/context_cache.h"
#include "core/devmode_layout.h"
#include "core/driver_context.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/setting_ids.h"
#include "exc_exports.h"
#include "exc_printer.h"
#include "winplat/export.h"

namespace {

constexpr DWORD kWideNameBytes = 64;  // a 32-character name in UTF-16 is 32 bytes more than in ANSI
constexpr DWORD kAnsiDevmodeSize = kDevmodeSize - 2 * (kWideNameBytes / 2);  // 1,172
// Bytes from dmLogPixels to the end of the private part, on the ANSI side: the layout's own
// constant, never a size read from the record.
constexpr DWORD kAnsiTailBytes = kAnsiDevmodeSize - offsetof(DEVMODEA, dmLogPixels);  // 1,070
static_assert(kAnsiDevmodeSize == 1172);
static_assert(kAnsiTailBytes == 1070);
static_assert(offsetof(DEVMODEA, dmCollate) + sizeof(short) - offsetof(DEVMODEA, dmSpecVersion) == 38);

// Fills `wide` with the default DEVMODE of the printer's driver, on a context of the option
// interface, by the same steps as the status interface's request for the defaults.
bool GetDefaultDevmode(HANDLE printer, BYTE* wide) {
  DriverContext* context = CfgCreateContext(printer, nullptr, nullptr, kKindPjlOptions);
  if (context == nullptr) return false;
  const ULONG_PTR uiMode = CfgGetSettingValue(context, kSetUIModeChange);
  if (ContextWorkArea* work = CfgGetWorkArea(context)) work->chapterSettingsLoaded = 0;
  ApiFillDefaultsForHandout(context, kApiDevmodeDefaults, ApiGetActiveVersion());
  CfgSetSettingValue(context, kSetUIModeChange, uiMode);
  std::memcpy(wide, context->settingsBlock->bytes, kDevmodeSize);
  CfgReleaseContext(context);
  CfgSweepContextCaches(TRUE);
  return true;
}

}  // namespace

// Converts a driver DEVMODEW of kDevmodeSize bytes into `ansi` (kAnsiDevmodeSize bytes): the
// fields around the two names copied as they are, the form name converted, the device name the
// caller's printer name cut to 31 bytes.
void ExcConvertDevmodeToAnsi(const BYTE* wide, LPCSTR printerName, DEVMODEA* ansi) {
  auto* out = reinterpret_cast<BYTE*>(ansi);
  std::memset(out, 0, kAnsiDevmodeSize);
  std::memcpy(out + offsetof(DEVMODEA, dmSpecVersion), wide + offsetof(DEVMODEW, dmSpecVersion), 38);
  std::memcpy(out + offsetof(DEVMODEA, dmLogPixels), wide + offsetof(DEVMODEW, dmLogPixels), kAnsiTailBytes);
  ansi->dmSize = WORD(sizeof(DEVMODEA));
  WCHAR form[CCHFORMNAME];
  std::memcpy(form, wide + offsetof(DEVMODEW, dmFormName), sizeof(form));
  char formAnsi[CCHFORMNAME + 1] = {};
  WideCharToMultiByte(GetACP(), 0, form, CCHFORMNAME, formAnsi, CCHFORMNAME, nullptr, nullptr);
  std::memcpy(ansi->dmFormName, formAnsi, CCHFORMNAME);
  if (printerName != nullptr) {
    const size_t length = strnlen(printerName, CCHDEVICENAME - 1);
    std::memcpy(ansi->dmDeviceName, printerName, length);
  }
}

WENX_EXPORT LONG WINAPI ExcGetDriverDevmode(LPCSTR printerName, LONG flags, LONG bufferSize, DEVMODEA* devmode,
                                            LONG* needed) {
  if (needed != nullptr) *needed = LONG(kAnsiDevmodeSize);
  if (devmode == nullptr || bufferSize < LONG(kAnsiDevmodeSize)) return 1;
  if (flags != 1) return -1;
  ExcPrinter printer(printerName);
  if (printer.get() == nullptr) return -1;
  BYTE* wide = static_cast<BYTE*>(CfgAllocZeroed(kDevmodeSize));
  if (wide == nullptr) return -1;
  const bool ok = GetDefaultDevmode(printer.get(), wide);
  if (ok) ExcConvertDevmodeToAnsi(wide, printerName, devmode);
  CfgFreeIfSet(wide);
  return ok ? 0 : -1;
}
