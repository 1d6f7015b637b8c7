#include <windows.h>
void Hook() { WinplatSetClock(0); }
