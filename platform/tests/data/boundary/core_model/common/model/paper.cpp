#include "store/texts.h"
#include "store/sizes.h"
