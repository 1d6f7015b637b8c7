// The user paper sizes kept in the settings INI, as the interface stores its cached list of them.
#pragma once

#include <windows.h>

#include "db/db.h"

// Writes the ten cached user sizes into their "FreeSize%d%s" sections; the job's settings are as
// before. The page engine calls it (through DlgSaveAllCustomSizes) when dialog 1017 ends with OK.
void DlgSaveAllUserSizes(DriverContext* context);
