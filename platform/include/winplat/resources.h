// Stand-in Win32 area: resources.
#pragma once

#include "winplat/errors.h"
#include "winplat/types.h"
