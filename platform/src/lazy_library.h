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

// The table of a library's functions named by an X-macro list CALLS: one pointer member per
// function, and Bind, which binds them all from the opened library (false at the first missing).
#define WP_LAZY_TABLE(Name, CALLS)                        \
  struct Name {                                           \
    CALLS(WP_LAZY_MEMBER)                                 \
    bool Bind(void* lib, const char* soname) {            \
      bool ok = true;                                     \
      CALLS(WP_LAZY_BIND)                                 \
      return ok;                                          \
    }                                                     \
  };
#define WP_LAZY_MEMBER(f) decltype(&::f) f = nullptr;
#define WP_LAZY_BIND(f) ok = ok && ::wp::BindLazyFunction(lib, soname, #f, &this->f);

// The table of `soname`, opened and bound at the first call; null when the library or one of
// its functions is missing (each reported once).
template <typename Table>
const Table* LoadLazyTable(const char* soname, const char* neededFor) {
  static const Table* const api = [soname, neededFor]() -> const Table* {
    void* lib = OpenLazyLibrary(soname, neededFor);
    if (!lib) return nullptr;
    static Table t;
    return t.Bind(lib, soname) ? &t : nullptr;
  }();
  return api;
}

}  // namespace wp
