// The resource libraries a context loads on demand (the language resource library and a second
// one).
#pragma once

#include <windows.h>

#include "db/db.h"

// Frees the language and second resource libraries of a context and forgets their handles.
void StoFreeResourceLibraries(DriverContext* context);
