// The first binding of a context's pages: every control gets its setting and model node, the
// behaviour tables are applied and the engine's per-context state is set up.
#pragma once

#include <windows.h>

#include "db/db.h"

// Binds every control of every page of the context once (page null: the context's first page
// decides whether that happened already). The page's control count when it was bound already,
// else the result of pushing the undo copy of the settings.
DWORD ShtBindPageControls(DriverContext* context, PageRecord* page);
