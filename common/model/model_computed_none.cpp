// Until the computations of the condition items are built, every computed item reads 0, which no
// rule takes for "holds" on its own. This file goes when they arrive.
#include "model/model_computed.h"

ULONG_PTR MdlCalcVirtualItem(DriverContext* /*context*/, DWORD /*settingId*/) { return 0; }
