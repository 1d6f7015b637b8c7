// GDI32 as drivers include it.
#pragma once

#include <windows.h>
