// Not the listed carrier: the module format stays out of it.
#include "winplat/resource_carrier.h"
