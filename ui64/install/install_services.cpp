// Installation services of the printer interface. Most are minimal versions (see the header); the
// ones here that do work delegate to the settings library's store.
#include "install/install_services.h"

#include <cstring>

#include "context.h"
#include "core/devmode_defaults.h"
#include "core/devmode_layout.h"
#include "core/driver_context.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "install/path_text-private.h"
#include "store/device_query.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/presets.h"
#include "store/printer_data.h"
#include "store/setting_codec.h"
#include "store/settings_file.h"

// --- First use, printer initialisation and batch installation ----------------------------------

// --- Client queues, renames, printer names ------------------------------------------------------


// --- Printer data and registry -------------------------------------------------------------------

// --- Settings files and packages ------------------------------------------------------------------

