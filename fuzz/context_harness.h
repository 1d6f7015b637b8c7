// One settings context for the fuzz targets that feed outside input to a context: a scratch machine
// with the driver and one printer, a status-interface context over the project's model
// description, and a copy of its settings that each input starts from, so that runs do not depend
// on one another.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <windows.h>
#include <winspool.h>

#include "core/driver_context.h"
#include "core/settings_store.h"
#include "model/model_blob.h"
#include "model/model_parse.h"
#include "setup.h"
#include "temp_machine.h"

namespace fuzz_context {

struct Harness {
  winplat_testing::TempMachine machine;
  HANDLE printer = nullptr;
  DriverContext* context = nullptr;
  SettingsBlock saved{};

  // Puts the settings back as they were when the harness was built.
  void Restore() { std::memcpy(context->settingsBlock, &saved, sizeof(SettingsBlock)); }
};

// The model description of the project's tests, in the source tree (a compiler cache may make
// __FILE__ relative to the build folder, so the build names the tree).
inline std::string ModelPath() { return std::string(WENX_SOURCE_DIR) + "/common/tests/data/TV52Q179.WXD"; }

inline ModelDescription* LoadModel() {
  std::ifstream in(ModelPath(), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string bytes = text.str();
  DescriptionParseState* state =
      MdlParseDescription(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr);
  ModelDescription* model = state != nullptr ? MdlSerializeDescription(state) : nullptr;
  if (model != nullptr) MdlRelocateDescription(model);
  return model;
}

// Builds the harness; `prepare` may add files to the machine before the driver is set up, `kind`
// is the context's creation kind. Aborts when anything fails, since no input could then be judged.
template <typename Prepare>
Harness* Build(Prepare prepare, DWORD kind = kKindStatusApi) {
  // The scratch machine lives in memory when the host has a memory file system.
  struct stat st;
  if (!getenv("TMPDIR") && stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode)) setenv("TMPDIR", "/dev/shm", 1);
  auto* h = new Harness;
  // The set-up copies the driver's libraries; placeholders do, since nothing here loads them.
  for (const char* name : {"TV52D400.so", "TV52D430.so", "TV52D440.so"}) h->machine.WriteFile(std::string("lib/") + name, "");
  prepare(h->machine);
  std::string error;
  wenxsetup::DriverDefinition driver{u"TAVEN ostira QT K3600 WENX", h->machine.root() + "/lib", ModelPath(), {}};
  if (wenxsetup::SetupMachine(h->machine.root(), driver, {u"Desk", u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED},
                              &error) != 1 ||
      !OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &h->printer, nullptr)) {
    fprintf(stderr, "fuzz harness: cannot set up the machine: %s\n", error.c_str());
    abort();
  }
  h->context = CfgBuildContext(h->printer, nullptr, nullptr, 0, kind, 0, nullptr, nullptr);
  if (h->context == nullptr || h->context->settingsBlock == nullptr) abort();
  h->context->model = LoadModel();
  if (h->context->model == nullptr) abort();
  std::memcpy(&h->saved, h->context->settingsBlock, sizeof(SettingsBlock));
  return h;
}

}  // namespace fuzz_context
