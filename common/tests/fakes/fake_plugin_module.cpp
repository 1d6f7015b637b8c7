// A stand-in plug-in library of ours, installed at every path a plug-in fixture lists so that the
// paths name real modules. It does nothing; users of plug-ins that need behaviour build their own.
#include <windows.h>

#include "winplat/export.h"

WENX_EXPORT const char* WINAPI FakePluginKind() { return "test plug-in"; }
