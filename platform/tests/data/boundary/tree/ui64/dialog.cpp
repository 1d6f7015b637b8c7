// A dialog that drives itself with the scripted input of tests.
#include "winplat/user_host.h"
