#include "lazy_library.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace wp {

namespace {

// Each library is told about once: a job that asks for many glyphs must not repeat it each time.
bool FirstReport(const char* soname) {
  static std::mutex lock;
  static std::set<std::string>* told = new std::set<std::string>;
  std::lock_guard<std::mutex> g(lock);
  return told->insert(soname).second;
}

}  // namespace

void* OpenLazyLibrary(const char* soname, const char* neededFor) {
  void* lib = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!lib && FirstReport(soname)) {
    const char* why = dlerror();
    std::fprintf(stderr, "winplat: %s cannot be loaded (%s); it is needed for %s\n", soname, why ? why : "not found",
                 neededFor);
  }
  return lib;
}

void ReportMissingFunction(const char* soname, const char* function) {
  if (FirstReport(soname)) std::fprintf(stderr, "winplat: %s has no function %s; the library is not used\n", soname, function);
}

}  // namespace wp
