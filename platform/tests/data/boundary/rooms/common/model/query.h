#pragma once
#include "text/wide.h"  // allowed
