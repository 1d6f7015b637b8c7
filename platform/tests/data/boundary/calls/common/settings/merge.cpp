// Calls down the order: the store and the database.
int StoReadFixture();
extern const int kDbRowsFixture[];

int CfgMergeFixture() { return StoReadFixture() + kDbRowsFixture[0]; }

// A call into a folder without a row, from the top of the order.
int ExtraNotesFixture();

int CfgNotesFixture() { return ExtraNotesFixture(); }
