// Stand-in Win32 area: devmode.
#pragma once

#include "winplat/errors.h"
#include "winplat/types.h"
