#pragma once
#include "base/guards.h"  // allowed
