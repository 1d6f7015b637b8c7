// What the set-up's files share: the driver folder, the failure and report helpers, and the few
// steps one concern takes from another (the printer lookup and judgement, the work folder, the
// fonts). Only the set-up's own files include it.
#pragma once

#include <string>
#include <string_view>

#include "setup.h"

namespace wenxsetup {

constexpr char16_t kDriverFolder[] = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3";

// *error := `what`; 0.
int Failed(std::string* error, const std::string& what);
// *error := `what` and the Windows error `code` (by default the thread's last) in words; 0.
int FailedWin32(std::string* error, const std::string& what, DWORD code);
int FailedWin32(std::string* error, const std::string& what);
// *done := `what` when there is a place for it.
void Report(SetupDone* done, SetupDone what);
// `s` in double quotes, for a message.
std::string Quoted(std::u16string_view s);
// The host path of a Windows path of the machine; empty when it maps nowhere.
std::string HostPath(std::u16string_view winPath);
// Whether `path` is a regular file.
bool IsFile(const std::string& path);
// Whether two printer or driver names are the same without regard to case, as the spooler judges.
bool SameName(const std::u16string& a, const std::u16string& b);

// A printer's port, driver and attributes; answers ERROR_SUCCESS, ERROR_INVALID_PRINTER_NAME when
// there is none of that name, or the error that kept it from being read.
DWORD FindPrinter(const std::u16string& name, PrinterSummary* out);
// Judges an existing printer against the one asked for: kept when it is the same, else refused.
int JudgeExisting(const PrinterDefinition& desc, const PrinterSummary& have, std::string* error, SetupDone* done);
// Creates the machine work folder (machine.cpp) that every printer's settings use; 1 when it is there.
int CreateWorkFolder(std::string* error);
// Installs the machine's fonts (fonts.cpp); 1, or 0 when a face found could not be installed.
int InstallFonts(std::string* error);

}  // namespace wenxsetup
