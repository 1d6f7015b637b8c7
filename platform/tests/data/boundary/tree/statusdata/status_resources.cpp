/*
 * Builds a version resource constant, a one-entry resource array and a clock call.
 */
#include "winplat/resource_carrier.h"
constexpr auto kVersion = WinplatVersionResource(1, 1, 1, 0);
WINPLAT_RESOURCE gEntries[1];
extern "C" const int WinplatResources = 0;
void Clock() { WinplatSetClock(1); }
