// Calls down the order: the store and the database.
int StoReadFixture();
extern const int kDbRowsFixture[];

int CfgMergeFixture() { return StoReadFixture() + kDbRowsFixture[0]; }
