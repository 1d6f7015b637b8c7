#pragma once
#include <core/settings_store.h>
#include "../core/driver_context.h"
