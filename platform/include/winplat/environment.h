// Stand-in Win32 area: environment.
#pragma once

#include "winplat/errors.h"
#include "winplat/types.h"
