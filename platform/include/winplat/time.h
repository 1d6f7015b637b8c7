// Stand-in Win32 area: time.
#pragma once

#include "winplat/errors.h"
#include "winplat/types.h"
