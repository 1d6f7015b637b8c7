// A call up the order, declared by hand rather than through a header of the settings.
int CfgMergeFixture();

static int CountFixture() { return 1; }
inline int StoInlineFixture() { return 2; }

int StoReadFixture() { return CountFixture() + StoInlineFixture(); }
int StoWriteFixture() { return CfgMergeFixture(); }
