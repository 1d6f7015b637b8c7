#pragma once
#include "sheets/pages.h"  // allowed
