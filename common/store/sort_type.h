// Whether the device offers a choice of sort type.
#pragma once

#include <windows.h>

#include "db/db.h"

// 1 when setting 119 (sort type) has allowed values other than a lone 0, else 0.
DWORD StoHasSortTypeValues(DriverContext* context);
// The same over another source of allowed values (ApiGetAllowedValueIds' contract).
typedef LONG (*AllowedValueIdsProc)(DriverContext* context, DWORD settingId, DWORD capacity, LONG* buffer,
                                    DWORD* count);
DWORD StoHasSortTypeValuesFrom(DriverContext* context, AllowedValueIdsProc allowedValues);
