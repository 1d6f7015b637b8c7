// The graphics device driver interface as printer graphics drivers include it.
#pragma once

#include <windows.h>

#include "winplat/ddi.h"
