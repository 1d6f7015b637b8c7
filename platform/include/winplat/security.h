// Stand-in Win32 area: security.
#pragma once

#include "winplat/errors.h"
#include "winplat/types.h"
