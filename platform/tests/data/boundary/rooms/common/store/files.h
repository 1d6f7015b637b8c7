#pragma once
#include "core/records.h"  // allowed
#include "db/db.h"  // allowed
