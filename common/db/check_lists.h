// The setting arrays of the check lists: row n of a check list controls setting n of its array.
#pragma once

#include <windows.h>

// The number of settings in the check-list array `block` (a control's extra block); 0 for a block
// that is no compiled-in check-list array, so that no row reads past an array of unknown length.
DWORD CfgGetCheckListLength(const void* block);
