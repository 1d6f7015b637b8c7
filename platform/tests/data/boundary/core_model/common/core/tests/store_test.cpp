// Tests may reach across.
#include "model/model_query.h"
