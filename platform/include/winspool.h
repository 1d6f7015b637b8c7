// Spooler API of the stand-in platform.
#pragma once

#include <windows.h>

#include "winplat/spooler.h"
