#include "api/lists.h"
#include "store/files.h"  // bad: the store lies to the left
#include "model/query.h"  // allowed
