#include "core/records.h"
#include "store/files.h"  // bad: a room to the left
