// Stand-in Win32 area: files.
#pragma once

#include "winplat/errors.h"
#include "winplat/types.h"
