// Libraries of the host that only some jobs need (FreeType for TrueType text, libpng for image
// files): opened the first time a caller needs one instead of at start-up, since loading them
// and what they bring along costs every process, `--help` included, page faults and time.
#pragma once

#include <dlfcn.h>

namespace wp {

// The library of this file name, opened once for the process and never closed; null when it
// cannot be opened, after a line on standard error that names it and what it was needed for
// (once per library and process).
void* OpenLazyLibrary(const char* soname, const char* neededFor);

// Reports, once per library and process, a function the opened library lacks.
void ReportMissingFunction(const char* soname, const char* function);

// Binds *fn to the function `name` of `lib`; false (reported) when the library lacks it.
template <typename Fn>
bool BindLazyFunction(void* lib, const char* soname, const char* name, Fn* fn) {
  void* p = dlsym(lib, name);
  if (!p) {
    ReportMissingFunction(soname, name);
    return false;
  }
  *fn = reinterpret_cast<Fn>(p);
  return true;
}

}  // namespace wp
