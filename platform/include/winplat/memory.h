// Stand-in Win32 area: memory.
#pragma once

#include "winplat/errors.h"
#include "winplat/types.h"
