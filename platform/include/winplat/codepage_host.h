// The stand-in's own counters of its code-page conversions, for tests.
#pragma once

#ifndef WINPLAT_HOST_SIDE
#error "winplat/codepage_host.h is for host programs, tests and benchmarks; driver code must not include it"
#endif

#include "winplat/types.h"

// How many times this process checked its ANSI code page against the machine settings file (a
// read of the change notices or of the file's times each): a test counts the checks a run of
// conversions makes.
WINPLAT_API ULONGLONG WinplatCodePageChecks(void);
