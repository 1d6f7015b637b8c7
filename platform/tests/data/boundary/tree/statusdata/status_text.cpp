// Defines the constant WinplatResources, with C linkage and the value 0.
extern "C" const int WinplatResources = 0;
