// Printer names of the option interface: ANSI names converted whole, and a printer opened by one
// for the length of a call.
#pragma once

#include <windows.h>

constexpr DWORD kExcPrinterNameChars = 260;

// Converts an ANSI (system code page) printer name into `wide`. FALSE for a null name or one that
// does not fit whole with its NUL: a cut name could be another printer's.
BOOL ExcConvertPrinterName(LPCSTR name, WCHAR (&wide)[kExcPrinterNameChars]);

// A printer opened by name without defaults, closed at the end of the scope.
class ExcPrinter {
 public:
  explicit ExcPrinter(LPCSTR name);
  ~ExcPrinter();
  ExcPrinter(const ExcPrinter&) = delete;
  ExcPrinter& operator=(const ExcPrinter&) = delete;
  HANDLE get() const { return printer_; }

 private:
  HANDLE printer_ = nullptr;
};
