// The database: every room but the text may include it.
#pragma once
#include "core/records.h"  // bad: a room to the left
