// Clip and raster-operation setters (graphics state and clipping, not built yet). They send no
// command yet and answer as if nothing needed sending: no clip in force, operation selected.
#include "hooks.h"
#include "pdev.h"

LONG_PTR GrSetClip(Pdev* /*pdev*/, CLIPOBJ* /*clip*/) { return 0; }

DWORD GrSetRop(Pdev* /*pdev*/, BYTE /*rop3*/) { return 1; }
