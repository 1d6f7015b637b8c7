// Page-start and page-end steps of the graphics state and glyph download areas (not built yet):
// with nothing cached yet there is nothing to forget, so each does nothing.
#include "clip_cache.h"
#include "pdev.h"

void GrInvalidateClipCache(ClipCache* /*cache*/) {}

void GrInvalidateGraphicsState(Pdev* /*pdev*/) {}

void GrClearGlyphCache(Pdev* /*pdev*/) {}
