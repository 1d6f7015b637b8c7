// A folder without a row: named, and each include of another room from it or of it.
#pragma once
#include "store/files.h"  // bad: a folder without a row may include no other room
