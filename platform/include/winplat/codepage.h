// Stand-in Win32 area: codepage.
#pragma once

#include "winplat/errors.h"
#include "winplat/types.h"
