#include "core/context_services.h"
#include "model/model_blob.h"
#  include "core/driver_context.h"
