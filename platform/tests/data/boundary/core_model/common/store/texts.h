// A header elsewhere that includes only the gate.
#pragma once
#include "core/context_services.h"
#include "db/db.h"
