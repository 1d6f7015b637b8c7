// The print job of a device: the output it is bound to (the output library or a chain of output
// filters), the job header written at the first page, and the steps between the page hooks.
#pragma once

#include <windows.h>

#include <cstddef>

#include "output_filter_interface.h"

struct DriverContext;
struct Pdev;
struct PluginList;
struct PluginIdList;

// The output chain handed to the first filter: the install path of every plug-in that has one, in
// list order, then `libraryPath`, then an empty slot; the count includes the last two. Null when
// the path is missing or memory runs out (nothing is left allocated).
PluginIdList* GrBuildOutputChain(const PluginList* plugins, const char* libraryPath);
// Binds the filter loaded as the device's output module: asks it for its interface. 1, or 0 with
// the interface cleared (no module, no "IWENXGetInterface", a refused request, or an interface
// with an empty slot: the job calls all of them).
int GrBindOutputFilter(Pdev* pdev);
// 1 when the context exists, its model description defines `item` and does not disable it as a
// whole; else 0.
int GrIsItemAvailable(DriverContext* context, DWORD item, DWORD value);

// Whether the job is printed for a preview hook (computed item 1420 of the model description).
DWORD GrJudgeHookPrint(DriverContext* context);

// Longest document name the job-name line carries, in bytes.
constexpr DWORD kJobNameMaxBytes = 232;
// The job-name line for a document name in the printer's code: at most kJobNameMaxBytes name
// bytes, a double-byte character of `codePage` kept whole or dropped, double quotes turned into
// apostrophes and control bytes into blanks (a name cannot end the line and add lines of its
// own). Writes into `line` (at least 20 + kJobNameMaxBytes + 3 bytes); answers the line's length.
DWORD GrBuildJobNameLine(const char* name, DWORD nameBytes, UINT codePage, char* line);
