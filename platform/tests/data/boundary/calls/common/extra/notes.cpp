// A folder without a row: named, and so is each call it makes into a room and each call into it.
int StoReadFixture();

int ExtraNotesFixture() { return StoReadFixture(); }
