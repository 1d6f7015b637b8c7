// wenxsetup: sets up a stand-in machine for the drivers.
//   wenxsetup [--root DIR] machine --name DRIVER --lib-dir DIR --model FILE --printer NAME --port PORT [--bidi]
//   wenxsetup [--root DIR] init
//   wenxsetup [--root DIR] install-driver --name NAME --lib-dir DIR --model FILE [--file FILE]...
//   wenxsetup [--root DIR] add-printer --name NAME --port PORT --driver NAME [--bidi]
//   wenxsetup [--root DIR] list
//   wenxsetup [--root DIR] remove --name NAME
// Without --root the machine root is $WINPLAT_ROOT (or the stand-in's default).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "setup.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: wenxsetup [--root DIR] machine --name DRIVER --lib-dir DIR --model FILE --printer NAME --port PORT"
               " [--bidi]\n"
               "       wenxsetup [--root DIR] init\n"
               "       wenxsetup [--root DIR] install-driver --name NAME --lib-dir DIR --model FILE [--file FILE]...\n"
               "       wenxsetup [--root DIR] add-printer --name NAME --port PORT --driver NAME [--bidi]\n"
               "       wenxsetup [--root DIR] list\n"
               "       wenxsetup [--root DIR] remove --name NAME\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string root, command;
  std::map<std::string, std::string> opts;
  std::vector<std::string> files;
  bool bidi = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--bidi") {
      bidi = true;
    } else if (a.rfind("--", 0) == 0) {
      if (i + 1 >= argc) return Usage();
      std::string v = argv[++i];
      if (a == "--root")
        root = v;
      else if (a == "--file")
        files.push_back(v);
      else if (a == "--name" || a == "--lib-dir" || a == "--model" || a == "--port" || a == "--driver" ||
               a == "--printer")
        opts[a] = v;
      else
        return Usage();
    } else if (command.empty()) {
      command = a;
    } else {
      return Usage();
    }
  }
  if (!root.empty()) setenv("WINPLAT_ROOT", root.c_str(), 1);
  const char* env = std::getenv("WINPLAT_ROOT");
  std::string error;
  int ok = 0;
  auto need = [&](const char* key) { return opts.count(key) && !opts[key].empty(); };
  if ((command == "init" || command == "machine") && !env) {
    std::fprintf(stderr, "wenxsetup: %s needs --root or WINPLAT_ROOT\n", command.c_str());
    return 2;
  }
  if (command == "machine") {
    if (!need("--name") || !need("--lib-dir") || !need("--model") || !need("--printer") || !need("--port"))
      return Usage();
    wenxsetup::DriverSpec driver{wenxsetup::FromUtf8(opts["--name"]), opts["--lib-dir"], opts["--model"], files};
    wenxsetup::PrinterSpec printer;
    printer.name = wenxsetup::FromUtf8(opts["--printer"]);
    printer.port = wenxsetup::FromUtf8(opts["--port"]);
    if (bidi) printer.attributes |= PRINTER_ATTRIBUTE_ENABLE_BIDI;
    ok = wenxsetup::SetupMachine(env, driver, printer, &error);
  } else if (command == "init") {
    ok = wenxsetup::SetupCreateMachine(env, &error);
  } else if (command == "install-driver") {
    if (!need("--name") || !need("--lib-dir") || !need("--model")) return Usage();
    wenxsetup::DriverSpec desc{wenxsetup::FromUtf8(opts["--name"]), opts["--lib-dir"], opts["--model"], files};
    ok = wenxsetup::SetupInstallDriver(desc, &error);
  } else if (command == "add-printer") {
    if (!need("--name") || !need("--port") || !need("--driver")) return Usage();
    wenxsetup::PrinterSpec desc;
    desc.name = wenxsetup::FromUtf8(opts["--name"]);
    desc.port = wenxsetup::FromUtf8(opts["--port"]);
    desc.driver = wenxsetup::FromUtf8(opts["--driver"]);
    if (bidi) desc.attributes |= PRINTER_ATTRIBUTE_ENABLE_BIDI;
    ok = wenxsetup::SetupAddPrinter(desc, &error);
  } else if (command == "list") {
    std::vector<wenxsetup::PrinterSummary> printers;
    ok = wenxsetup::SetupListPrinters(&printers, &error);
    for (const auto& p : printers)
      std::printf("%s\t%s\t%s\t0x%08x\n", wenxsetup::ToUtf8(p.name).c_str(), wenxsetup::ToUtf8(p.port).c_str(),
                  wenxsetup::ToUtf8(p.driver).c_str(), p.attributes);
  } else if (command == "remove") {
    if (!need("--name")) return Usage();
    ok = wenxsetup::SetupRemovePrinter(wenxsetup::FromUtf8(opts["--name"]), &error);
  } else {
    return Usage();
  }
  if (!ok) {
    std::fprintf(stderr, "wenxsetup: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
