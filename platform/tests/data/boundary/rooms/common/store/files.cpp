#include "store/files.h"
#include "settings/devmode_merge.h"  // bad: a room with no files yet, judged by its spelling
