// A call up the order into the store.
int StoReadFixture();

int ApiListFixture() { return StoReadFixture(); }
