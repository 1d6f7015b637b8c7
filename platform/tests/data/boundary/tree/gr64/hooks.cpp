/*
 * Driver-side code that calls WinplatSetClock, a control the tests use too.
 */
#include <windows.h>
#include "winplat/export.h"
void Hook() { WinplatSetClock(0); }
#ifdef WINPLAT_HOST_SIDE
#endif
