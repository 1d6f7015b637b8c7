// The check of a model description before it is installed as a driver's data file: the file is read
// as the driver reads it, so that a statement the driver would skip is named with its line now,
// instead of showing later as a setting that is silently missing.
#pragma once

#include <string>

namespace wenxsetup {

// 1 when every statement of the file at `path` (a host path) is read and it has what every model
// has (file version, resource library name, JobStart and JobEnd command lists); 0 with *error naming
// the file and what it lacks, the lines of at most a few statements the driver would skip, or saying
// that the file holds no statement at all (not a model description) or cannot be read.
int CheckModelDescription(const std::string& path, std::string* error);

}  // namespace wenxsetup
