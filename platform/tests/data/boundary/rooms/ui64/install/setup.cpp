#include "setup.h"  // its own room, found beside the file
#include "context.h"  // bad: a top file, by its bare name
#include <vector>  // a system header: no room
