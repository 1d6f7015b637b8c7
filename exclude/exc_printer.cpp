/*
 * Turns ANSI printer names into wide ones and opens a printer that the destructor closes again; a
 * name that does not convert is never opened and leaves the handle null, as a failed open does.
 */
#include "exc_printer.h"

#include <winspool.h>

BOOL ExcConvertPrinterName(LPCSTR name, WCHAR (&wide)[kExcPrinterNameChars]) {
  wide[0] = 0;
  if (name == nullptr) return FALSE;
  // MultiByteToWideChar refuses a name that does not fit, rather than cutting it.
  if (MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, name, -1, wide, LONG(kExcPrinterNameChars)) <= 0) {
    wide[0] = 0;
    return FALSE;
  }
  return TRUE;
}

ExcPrinter::ExcPrinter(LPCSTR name) {
  WCHAR wide[kExcPrinterNameChars];
  if (ExcConvertPrinterName(name, wide) && !OpenPrinterW(wide, &printer_, nullptr)) printer_ = nullptr;
}

ExcPrinter::~ExcPrinter() {
  if (printer_ != nullptr) ClosePrinter(printer_);
}
