#include "lists/preset_files.h"
#include <sheets/pages.h>  // bad: angle brackets
