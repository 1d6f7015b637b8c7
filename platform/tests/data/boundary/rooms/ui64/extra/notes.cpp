// A folder without a row is not the top room: it may include none of the other rooms.
#include "install/setup.h"  // bad: the folder has no row
