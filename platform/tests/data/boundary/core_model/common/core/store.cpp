#include "model/model_services.h"
#include "core/settings_store.h"
#include "model/model_query.h"
