// wenxapiclient: another program using the settings library's programming interfaces. It finds
// the printer driver's folder through the spooler, loads the installed "TV52D440.DLL" by its
// Windows path through the platform's module loader, takes every entry point with GetProcAddress
// (of the driver code it links only the settings library's judge of a damaged settings INI, which
// it runs first, as the other tools do) and runs one fixed scenario of the status interface
// (WENXDrv*) and the PJL option interface (Exc*), printing each call and its answer as one plain
// line.
#pragma once

#include <cstdio>
#include <string>

namespace wenxapiclient {

// The library's file name in the driver folder's version-3 subfolder.
inline constexpr char16_t kSettingsLibraryName[] = u"TV52D440.DLL";

// Runs the scenario on the printer `printer` (UTF-8; it must convert exactly into the system's ANSI
// code page, as the interfaces take ANSI names) of the machine WINPLAT_ROOT names, writing one line
// per call to `out`. Answers 0 when the scenario ran to its end, whatever the calls answered; 1 when
// a step the rest depends on failed (the library not loaded, an entry point missing, no handle),
// after a line that says so.
int RunScenario(const std::string& printer, std::FILE* out);

}  // namespace wenxapiclient
