// What the device tells GDI about itself: GDIINFO and DEVINFO.
#pragma once

#include <windows.h>
#include <winddi.h>

struct Pdev;

// Halftone pattern size (HT_PATSIZE_*) for a resolution in dots per inch.
ULONG GrHalftonePatternSize(ULONG resolution);
// Side of the dither cell, in pixels, of a halftone pattern size.
USHORT GrDitherCellSize(ULONG patternSize);
// Whether the device prints monochrome: colour process 1 and dmColor 1.
bool GrIsMonochrome(const Pdev* pdev);

// Builds the device's GDIINFO and copies min(size, sizeof(GDIINFO)) bytes of it to `gdiInfo`;
// keeps the reported page size in the device.
void GrFillGdiInfo(Pdev* pdev, ULONG size, GDIINFO* gdiInfo);
// Builds the device's DEVINFO with a new device palette (replacing an earlier one) and copies
// min(size, sizeof(DEVINFO)) bytes to `devInfo`. 0 when the palette cannot be created.
DWORD GrFillDevInfo(Pdev* pdev, ULONG size, DEVINFO* devInfo, ULONG patternSize);
