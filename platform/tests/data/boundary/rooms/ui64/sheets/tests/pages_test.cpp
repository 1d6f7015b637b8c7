// Tests may include any room.
#include "context.h"
#include "dialogs/presets.h"
