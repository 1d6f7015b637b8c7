#include "model/query.h"
#include "api/lists.h"  // bad: a room to the left
#include "core/records.h"  // allowed: one floor, held by the core and model check
