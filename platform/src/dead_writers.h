// The temporary files of writers that replace a whole file by rename (the registry hives, the
// machine settings): "<file>.tmp.<pid>" beside the file.
#pragma once

#include <string>

namespace wp {

// A writer killed between writing "<dir>/<file>.tmp.<pid>" and renaming it over `file` leaves that
// file behind. Removes those whose writer no longer runs; the caller holds the lock that writers
// of the file take.
void RemoveTemporariesOfDeadWriters(const std::string& dir, const std::string& file);

}  // namespace wp
