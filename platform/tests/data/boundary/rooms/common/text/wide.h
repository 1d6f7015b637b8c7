#pragma once
#include "db/db.h"  // bad: the lowest room includes none
