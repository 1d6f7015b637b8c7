// Stand-in Win32 area: profile.
#pragma once

#include "winplat/errors.h"
#include "winplat/types.h"
