#pragma once
#include "db/db.h"
#include "model/model_services.h"  // allowed: one floor, held by the core and model check
