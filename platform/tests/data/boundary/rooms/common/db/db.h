// A folder without a row: anyone may include it.
#pragma once
#include "core/records.h"
