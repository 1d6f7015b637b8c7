// The job check the spooler asks before it prints a job.
#pragma once

#include <windows.h>
#include <winspool.h>

#include "db/db.h"

// The job-check export's body: TRUE without a DEVMODE, when the first-use check does not pass, or
// when the job's DEVMODE merges into a context of the printer; FALSE without a record or when no
// context could be had. The job's DEVMODE is only read: the checks run on a copy.
BOOL UiDevQueryPrintEx(DEVQUERYPRINT_INFO* info);
// The form step: looks the job's form up among the spooler forms (writing it back into
// `devmode`) and tests a custom size, or a matched form fed by hand, against the model's papers.
// It refuses no job.
void UiCheckJobForm(const DEVQUERYPRINT_INFO* info, DEVMODEW* devmode, DriverContext* context);
