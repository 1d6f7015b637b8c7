// The printer's settings as applications ask for them: DocumentPropertiesW,
// AdvancedDocumentPropertiesW and PrinterProperties. The print system hands these to the printer's
// configuration library (its printer-interface library): the document sheet or the conversion
// without a sheet through DrvDocumentPropertySheets, the printer sheet through
// DrvDevicePropertySheets, both shown by compstui. A configuration library that cannot be loaded or
// lacks the export leaves the document calls to the printer's stored DEVMODE.
#include <compstui.h>

#include <cstdio>
#include <cstring>

#include "spooler_internal.h"
#include "user/script_internal.h"
#include "winplat/modules.h"

using namespace wp::spool;

namespace {

constexpr DWORD kAdvanced = 0x10;  // DM_ADVANCED: the sheet asked for by AdvancedDocumentPropertiesW

using SheetProc = LONG_PTR(WINAPI*)(PPROPSHEETUI_INFO info, LPARAM lParam);

// compstui calls back through a LONG callback; the driver's exports answer LONG_PTR. The export
// of the sheet being shown on this thread is called through this bridge (a sheet opened from
// inside a sheet puts the outer one back when it ends).
thread_local SheetProc t_sheetProc = nullptr;

LONG CALLBACK SheetBridge(PPROPSHEETUI_INFO info, LPARAM lParam) {
  const LONG_PTR answer = t_sheetProc ? t_sheetProc(info, lParam) : -1;
  return answer < -1 ? -1 : answer > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<LONG>(answer);
}

// Shows the sheet of `proc` through compstui; the sheet's result in *result.
LONG ShowSheet(HWND window, SheetProc proc, LPARAM header, DWORD* result) {
  const SheetProc outer = t_sheetProc;
  t_sheetProc = proc;
  const LONG shown = CommonPropertySheetUIW(window, SheetBridge, header, result);
  t_sheetProc = outer;
  return shown;
}

std::string Hex(DWORD v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(v));
  return text;
}

// The printer a call names: its handle, or one opened by name (closed again with the guard).
struct CallPrinter {
  HANDLE handle = nullptr;
  HANDLE opened = nullptr;
  std::shared_ptr<PrinterHandle> object;
  PrinterRecord record;
  DWORD error = ERROR_SUCCESS;

  CallPrinter(HANDLE given, LPWSTR name) {
    handle = given;
    if (!handle) {
      if (!name || !OpenPrinterW(name, &opened, nullptr)) {
        error = GetLastError() ? GetLastError() : ERROR_INVALID_PRINTER_NAME;
        return;
      }
      handle = opened;
    }
    object = LookupPrinter(handle);
    if (!object) {
      error = GetLastError();
      return;
    }
    error = LoadPrinter(object->name, &record);
    if (error == ERROR_INVALID_PRINTER_NAME) error = ERROR_PRINTER_DELETED;
  }
  ~CallPrinter() {
    if (opened) ClosePrinter(opened);
  }
  CallPrinter(const CallPrinter&) = delete;
  CallPrinter& operator=(const CallPrinter&) = delete;
};

// The configuration library of a printer's driver with one of its sheet exports, loaded for one
// call through the stand-in's loader and freed after it.
class ConfigLibrary {
 public:
  ConfigLibrary(const PrinterRecord& printer, const char* exportName) {
    const std::u16string path = DriverConfigFile(printer.driver);
    if (path.empty()) return;
    module_ = LoadLibraryExW(path.c_str(), nullptr, 0);
    if (module_) proc_ = reinterpret_cast<SheetProc>(GetProcAddress(module_, exportName));
  }
  ~ConfigLibrary() {
    if (module_) FreeLibrary(module_);
  }
  ConfigLibrary(const ConfigLibrary&) = delete;
  ConfigLibrary& operator=(const ConfigLibrary&) = delete;
  SheetProc proc() const { return proc_; }

 private:
  HMODULE module_ = nullptr;
  SheetProc proc_ = nullptr;
};

// The answer without a driver: the printer's stored default DEVMODE, its size or a copy of it.
// Merging, prompting and defaults need the driver and are refused.
LONG StoredDevmodeAnswer(const PrinterRecord& r, PDEVMODEW out, PDEVMODEW in, DWORD mode, DWORD* error) {
  if ((mode & DM_IN_PROMPT) || (mode & DM_OUT_DEFAULT) || ((mode & DM_IN_BUFFER) && in)) {
    *error = ERROR_NOT_SUPPORTED;
    return -1;
  }
  if (r.devmode.empty() || r.devmode.size() > 0x7FFFFFFF) {
    *error = ERROR_INVALID_DATA;
    return -1;
  }
  if (!(mode & DM_OUT_BUFFER)) return static_cast<LONG>(r.devmode.size());
  if (!out) {
    *error = ERROR_INVALID_PARAMETER;
    return -1;
  }
  std::memcpy(out, r.devmode.data(), r.devmode.size());
  return IDOK;
}

std::string AnswerText(LONG answer, DWORD mode) {
  if (answer < 0) return "-1";
  if (mode == 0) return std::to_string(answer);
  return answer == IDOK ? "IDOK" : answer == IDCANCEL ? "IDCANCEL" : std::to_string(answer);
}

LONG DocumentProperties(const char* call, HWND window, HANDLE hPrinter, LPWSTR deviceName, PDEVMODEW out,
                        PDEVMODEW in, DWORD mode) {
  CallPrinter printer(hPrinter, deviceName);
  if (printer.error != ERROR_SUCCESS) {
    SetLastError(printer.error);
    return -1;
  }
  const std::string who = std::string("spooler ") + call + " \"" + wp::ToUtf8(printer.record.name) + "\" mode " +
                          Hex(mode) + ": ";
  ConfigLibrary library(printer.record, "DrvDocumentPropertySheets");
  LONG answer = -1;
  DWORD error = ERROR_SUCCESS;
  if (!library.proc()) {
    answer = StoredDevmodeAnswer(printer.record, out, in, mode, &error);
    wp::user::UiLog(who + "from the stored DEVMODE -> " + AnswerText(answer, mode));
    if (answer < 0) SetLastError(error);
    return answer;
  }
  std::u16string name = deviceName ? std::u16string(wp::WView(deviceName)) : printer.record.name;
  DOCUMENTPROPERTYHEADER header{};
  header.cbSize = sizeof header;
  header.hPrinter = printer.handle;
  header.pszPrinterName = name.data();
  header.pdmIn = (mode & DM_IN_BUFFER) ? in : nullptr;
  header.pdmOut = out;
  header.fMode = mode;
  if (mode == 0 || ((mode & DM_OUT_BUFFER) && !out && !(mode & DM_IN_PROMPT))) {
    // The size of the driver's record: the driver answers it and sets cbOut.
    header.fMode = 0;
    header.pdmOut = nullptr;
    const LONG_PTR size = library.proc()(nullptr, reinterpret_cast<LPARAM>(&header));
    answer = size > 0 && size <= 0x7FFFFFFF ? static_cast<LONG>(size) : -1;
    wp::user::UiLog(who + "DrvDocumentPropertySheets without a sheet, for the size -> " + std::to_string(answer));
    if (answer < 0) SetLastError(ERROR_INVALID_DATA);
    return answer;
  }
  if (out != nullptr) {
    // The application's output buffer holds the record size the driver gives (the size it asks
    // for first): that size goes to the driver as cbOut, as the print system passes it.
    DOCUMENTPROPERTYHEADER sizing = header;
    sizing.fMode = 0;
    sizing.pdmOut = nullptr;
    const LONG_PTR size = library.proc()(nullptr, reinterpret_cast<LPARAM>(&sizing));
    header.cbOut = size > 0 && size <= 0x7FFFFFFF ? DWORD(size) : 0;
  }
  if (mode & DM_IN_PROMPT) {
    DWORD result = 0;
    const LONG shown = ShowSheet(window, library.proc(), reinterpret_cast<LPARAM>(&header), &result);
    answer = shown < 0 ? -1 : result != 0 ? IDOK : IDCANCEL;
    wp::user::UiLog(who + "DrvDocumentPropertySheets in a sheet -> " + AnswerText(answer, mode));
  } else {
    const LONG_PTR done = library.proc()(nullptr, reinterpret_cast<LPARAM>(&header));
    answer = done < 0 ? -1 : done > 0 ? IDOK : IDCANCEL;
    wp::user::UiLog(who + "DrvDocumentPropertySheets without a sheet -> " + AnswerText(answer, mode));
  }
  if (answer < 0 && GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_GEN_FAILURE);
  return answer;
}

}  // namespace

WINPLAT_API LONG WINAPI DocumentPropertiesW(HWND hWnd, HANDLE hPrinter, LPWSTR pDeviceName, PDEVMODEW pDevModeOutput,
                                            PDEVMODEW pDevModeInput, DWORD fMode) {
  return DocumentProperties("DocumentPropertiesW", hWnd, hPrinter, pDeviceName, pDevModeOutput, pDevModeInput, fMode);
}

WINPLAT_API LONG WINAPI AdvancedDocumentPropertiesW(HWND hWnd, HANDLE hPrinter, LPWSTR pDeviceName,
                                                    PDEVMODEW pDevModeOutput, PDEVMODEW pDevModeInput) {
  if (!pDevModeOutput)
    return DocumentProperties("AdvancedDocumentPropertiesW", hWnd, hPrinter, pDeviceName, nullptr, nullptr, 0);
  const LONG answer = DocumentProperties("AdvancedDocumentPropertiesW", hWnd, hPrinter, pDeviceName, pDevModeOutput,
                                         pDevModeInput,
                                         kAdvanced | DM_IN_PROMPT | DM_OUT_BUFFER | (pDevModeInput ? DM_IN_BUFFER : 0));
  return answer == IDOK ? 1 : 0;
}

WINPLAT_API BOOL WINAPI PrinterProperties(HWND hWnd, HANDLE hPrinter) {
  CallPrinter printer(hPrinter, nullptr);
  if (printer.error != ERROR_SUCCESS) return Fail(printer.error);
  const std::string who = "spooler PrinterProperties \"" + wp::ToUtf8(printer.record.name) + "\": ";
  ConfigLibrary library(printer.record, "DrvDevicePropertySheets");
  if (!library.proc()) {
    wp::user::UiLog(who + "the driver has no printer sheet");
    return Fail(ERROR_NOT_SUPPORTED);
  }
  // The sheet may change the printer only for a caller whose handle may administer it.
  std::u16string name = printer.record.name;
  DEVICEPROPERTYHEADER header{};
  header.cbSize = sizeof header;
  header.Flags = (printer.object->access & PRINTER_ACCESS_ADMINISTER) ? 0 : DPS_NOPERMISSION;
  header.hPrinter = printer.handle;
  header.pszPrinterName = name.data();
  DWORD result = 0;
  const LONG shown = ShowSheet(hWnd, library.proc(), reinterpret_cast<LPARAM>(&header), &result);
  wp::user::UiLog(who + "DrvDevicePropertySheets in a sheet" +
                  (header.Flags & DPS_NOPERMISSION ? " without permission" : "") + " -> " +
                  (shown < 0 ? "failed" : result != 0 ? "OK" : "cancelled"));
  if (shown < 0) return Fail(ERROR_GEN_FAILURE);
  return result != 0 ? TRUE : Fail(ERROR_CANCELLED);
}
