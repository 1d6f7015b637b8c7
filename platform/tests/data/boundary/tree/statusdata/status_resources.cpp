constexpr auto kVersion = WinplatVersionResource(1, 1, 1, 0);
extern "C" const int WinplatResources = 0;
void Clock() { WinplatSetClock(1); }
