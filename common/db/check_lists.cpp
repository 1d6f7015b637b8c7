// The lengths of the compiled-in check-list arrays.
#include "db/check_lists.h"

#include <iterator>

#include "db/control_rows.h"

DWORD CfgGetCheckListLength(const void* block) {
  return block == kHiddenFunctionSettings ? DWORD(std::size(kHiddenFunctionSettings)) : 0;
}
