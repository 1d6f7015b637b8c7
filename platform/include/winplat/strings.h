// Stand-in Win32 area: strings.
#pragma once

#include "winplat/errors.h"
#include "winplat/types.h"
