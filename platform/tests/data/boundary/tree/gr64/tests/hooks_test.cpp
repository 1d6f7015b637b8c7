// Tests may use the stand-in's controls.
void Test() { WinplatSetClock(0); }
