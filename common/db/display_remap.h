// The display-string remap of list values (option code -> string id), ended by a row with code 0.
#pragma once

#include <windows.h>

struct DisplayRemapRow {
  WORD code;
  WORD stringId;
};

const DisplayRemapRow* CfgGetDisplayRemapRows();
