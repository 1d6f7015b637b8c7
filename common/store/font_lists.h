// The font arrays that the list settings of a settings block own.
#pragma once

#include <windows.h>

#include "db/db.h"

// Frees the font arrays held by the list settings (10005, 10007, 10009, 10011) of the context's
// current block and clears their slots; any other block is left alone.
void StoFreeFontLists(DriverContext* context, SettingsBlock* block);
