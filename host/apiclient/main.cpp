// wenxapiclient --printer NAME [--root DIR]: runs the client's scenario on a printer of a stand-in
// machine (--root DIR, else $WINPLAT_ROOT, else the stand-in's default root) and prints one line per
// call. Exit status: 0 the scenario ran to its end, 1 it stopped (the last line says why), 2 usage.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "api_client.h"

namespace {

constexpr char kUsage[] = "usage: wenxapiclient --printer NAME [--root DIR]\n";
constexpr char kHelp[] =
    "Plays another program that uses the settings library's programming interfaces: loads the\n"
    "installed TV52D440.DLL, runs a fixed scenario of status items (WENXDrv*) and PJL options (Exc*),\n"
    "and prints one line per call with its answer.\n"
    "\n"
    "  --printer NAME   the printer to run the scenario on\n"
    "  --root DIR       the machine folder (also spelt --machine); else $WINPLAT_ROOT\n"
    "  -h, --help       this text\n"
    "\n"
    "Exit status: 0 the scenario ran to its end, 1 it stopped (the last line, \"stopped: ...\", says why),\n"
    "2 usage error.\n";

int Usage(const std::string& why) {
  std::fprintf(stderr, "wenxapiclient: %s\n%s(wenxapiclient --help says what each option does)\n", why.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string printer, root;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      std::fputs(kHelp, stdout);
      return 0;
    } else if (std::strcmp(argv[i], "--printer") == 0 && hasValue) {
      printer = argv[++i];
    } else if ((std::strcmp(argv[i], "--root") == 0 || std::strcmp(argv[i], "--machine") == 0) && hasValue) {
      root = argv[++i];
    } else {
      return Usage(std::string("unknown or incomplete option ") + argv[i]);
    }
  }
  if (printer.empty()) return Usage("--printer is needed");
  // The stand-in reads its machine root from the environment, as every process of that machine does.
  if (!root.empty()) setenv("WINPLAT_ROOT", root.c_str(), 1);
  // A folder that holds no machine has no printer to run on: say so rather than fail a call.
  const char* machine = std::getenv("WINPLAT_ROOT");
  std::error_code ec;
  if (machine != nullptr && *machine != '\0' &&
      !std::filesystem::is_directory(std::filesystem::path(machine) / "C" / "Windows", ec)) {
    std::printf("stopped: no machine at %s (set one up with wenxsetup machine, README.md \"Call the programming "
                "interfaces\")\n", std::filesystem::absolute(machine, ec).lexically_normal().c_str());
    return 1;
  }
  return wenxapiclient::RunScenario(printer, stdout);
}
