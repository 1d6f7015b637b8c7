// Whether the device offers a choice of sort type.
#include "store/sort_type.h"

#include "api/pjl_options.h"
#include "core/system_services.h"
#include "db/setting_ids.h"

DWORD StoHasSortTypeValuesFrom(DriverContext* context, AllowedValueIdsProc allowedValues) {
  if (allowedValues == nullptr) return 0;
  DWORD count = 0;
  // With no buffer the source must return 1 and set the count, whereas the filling call below
  // succeeds only with 0.
  if (allowedValues(context, kSetSortType, 0, nullptr, &count) != 1 || count == 0) return 0;
  auto* ids = static_cast<LONG*>(CfgAllocZeroed(count * sizeof(LONG)));
  if (ids == nullptr) return 0;
  DWORD got = count;
  const LONG result = allowedValues(context, kSetSortType, count, ids, &got);
  // Judged by the count the second call leaves: {0} alone gives 0, while {3} or {0, 2} gives 1.
  const DWORD answer = result == 0 && got != 0 && !(got == 1 && ids[0] == 0) ? 1 : 0;
  CfgFreeIfSet(ids);
  return answer;
}

DWORD StoHasSortTypeValues(DriverContext* context) {
  return StoHasSortTypeValuesFrom(context, ApiGetAllowedValueIds);
}
