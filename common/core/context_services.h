// What the model description reads and sets in the settings core: the one core header that files
// of common/model include (docs/architecture.md, "The settings core and the model"). The model's
// conditions, rules and computed items judge and change the settings of a driver context, so they
// see the context record and its work area, the settings store's accessors and value maps, the
// paper and resolution steps the rules trigger, the settings mutex and memory services, the
// driver's data file, the extension modules' events and condition items, and the set of answers
// validation asks of the description. Nothing else of the core is theirs to use.
#pragma once

#include "core/derived_paper.h"
#include "core/devmode_layout.h"
#include "core/devmode_validate.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
