// A header elsewhere that hands a core header on.
#pragma once
#include "core/driver_context.h"
