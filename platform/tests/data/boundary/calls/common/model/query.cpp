// The core's interface is allowed; the core's table, which it does not declare, is not.
#include "../core/context_services.h"

extern const int kCoreRowsFixture[];

int ModelAskedFixture() { return CfgContextFixture(); }
int ModelHiddenFixture() { return kCoreRowsFixture[0]; }
