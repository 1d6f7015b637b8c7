// Escape 122 fills the process-wide text table of the job header generator, which is not built
// yet: the received table is accepted and not kept.
#include "escapes.h"

void GrStoreEscapeTexts(const BYTE* /*received*/, SIZE_T /*bytes*/) {}
