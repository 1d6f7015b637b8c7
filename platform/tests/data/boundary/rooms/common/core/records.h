#pragma once
#include "db/db.h"
#include "model/model_services.h"  // no room here: the core and model check judges it
