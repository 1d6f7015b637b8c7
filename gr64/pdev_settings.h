// The settings a device reads from its context when it is created.
#pragma once

#include <windows.h>

#include "db/setting_ids.h"

struct Pdev;

// Category of the output-filter plug-ins the device looks for.
inline constexpr char kFilterCategory[] = "iWENXFilter";

// Reads the device's settings, page geometry, driver directory and output filters (state flags
// and page counter cleared).
void GrReadPdevSettings(Pdev* pdev);
// Paper code, physical and printable size (pixels and 0.1 mm), current paper size, offsets.
void GrReadPageGeometry(Pdev* pdev);
