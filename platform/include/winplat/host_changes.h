// For host code that changes a file under the machine root by host means rather than through the
// stand-in's calls (test support, set-up tools): telling the stand-in makes the change show at the
// next call of every process of the machine, as a write through the stand-in does, instead of
// within a tick of the coarse clock.
#pragma once

#ifndef WINPLAT_HOST_SIDE
#error "winplat/host_changes.h is for host programs, tests and benchmarks; driver code must not include it"
#endif

#include "winplat/types.h"

// `hostPath`: the file's host path under the machine root, as WinplatMapPath gives it.
WINPLAT_API void WinplatNoteHostFileChange(const char* hostPath);
