// The collation rule of the commit, with the sort availability given: in a commit the model's sort
// types decide it (CfgIsSortTypeAvailable).
#pragma once

#include <windows.h>

#include "db/db.h"

// Sets or clears DM_COLLATE and dmCollate of `target` by the sort function (xdmFuncSelectSort):
// without sorting both are cleared; with sorting they follow the sort switch, unless the caller
// asked for collation itself (`callerCollates`: its pdmIn had DM_COLLATE before anything was
// copied into its pdmOut) and the system is Windows 2000 before service pack 4 or
// xdmOSKind is not 1, when `target` is left alone; after a sheet the user confirmed
// (`confirmedSheet`) the sort switch decides whatever the caller had. A target whose dmSize does
// not reach dmCollate is not written.
void ShtApplySortCollation(DriverContext* context, BOOL callerCollates, DEVMODEW* target, BOOL sortAvailable,
                          BOOL confirmedSheet);
