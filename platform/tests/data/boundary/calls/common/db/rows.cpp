// The lowest room here: defines, calls nobody.
extern const int kDbRowsFixture[];
const int kDbRowsFixture[] = {1, 2};
