// Stand-in Win32 area: spooler.
#pragma once

#include "winplat/errors.h"
#include "winplat/types.h"
