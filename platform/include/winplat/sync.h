// Stand-in Win32 area: sync.
#pragma once

#include "winplat/errors.h"
#include "winplat/types.h"
