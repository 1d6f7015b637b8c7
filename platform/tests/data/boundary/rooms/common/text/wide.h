#pragma once
#include "db/db.h"  // bad: the lowest room includes none
#include "extra/notes.h"  // bad: a folder without a row
