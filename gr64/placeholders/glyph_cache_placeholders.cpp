// Page-end step of the glyph download area (not built yet): with no glyph downloaded there is
// nothing to forget, so it does nothing.
#include "pdev.h"

void GrClearGlyphCache(Pdev* /*pdev*/) {}
