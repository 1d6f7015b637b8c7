#include "sheets/pages.h"
#include "../dialogs/presets.h"  // bad: spelt relative to the file
