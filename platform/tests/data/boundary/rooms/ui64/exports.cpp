// The top may include every room of its folder.
#include "context.h"
#include "install/setup.h"
#include "base/guards.h"
