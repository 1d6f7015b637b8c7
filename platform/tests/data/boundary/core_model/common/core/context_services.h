// The gate may name no core header.
#pragma once
#include "db/db.h"
#include "core/settings_store.h"
