// The model's interface is allowed; a model function it does not declare is not.
#include "../model/model_services.h"

int ModelHiddenFixture();
extern const int kDbRowsFixture[];

extern const int kCoreRowsFixture[];
const int kCoreRowsFixture[] = {3, 4};

int CfgContextFixture() { return kDbRowsFixture[1]; }
int CfgRecordFixture() { return ModelAskedFixture() + ModelHiddenFixture(); }
