// Stand-in Win32 area: registry.
#pragma once

#include "winplat/errors.h"
#include "winplat/types.h"
