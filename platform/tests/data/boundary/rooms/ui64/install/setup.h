#pragma once
#include "dialogs/presets.h"  // allowed: a room to the right
