// wenxapiclient --printer NAME [--root DIR]: runs the client's scenario on a printer of a stand-in
// machine (--root DIR, else $WINPLAT_ROOT, else the stand-in's default root) and prints one line per
// call. Exit status: 0 the scenario ran to its end, 1 it stopped (the last line says why), 2 usage.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "api_client.h"

namespace {

int Usage(const char* why) {
  std::fprintf(stderr, "wenxapiclient: %s\nusage: wenxapiclient --printer NAME [--root DIR]\n", why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string printer, root;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--printer") == 0 && hasValue) {
      printer = argv[++i];
    } else if (std::strcmp(argv[i], "--root") == 0 && hasValue) {
      root = argv[++i];
    } else {
      return Usage((std::string("unknown or incomplete option ") + argv[i]).c_str());
    }
  }
  if (printer.empty()) return Usage("--printer is needed");
  // The stand-in reads its machine root from the environment, as every process of that machine does.
  if (!root.empty()) setenv("WINPLAT_ROOT", root.c_str(), 1);
  return wenxapiclient::RunScenario(printer, stdout);
}
