#include "presets.h"
#include "lists/preset_files.h"  // allowed: two rooms to the right
#include "install/setup.h"  // bad: a room to the left
