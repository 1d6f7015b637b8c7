// A caller's DEVMODE is outside input: whatever bytes it holds, merged as a record of exactly that
// length, the merge must read nothing beyond it, must keep the block's sub-block offsets and must
// leave the context usable. The context is built once over the project's model description; its
// settings are put back before every input so that runs do not depend on one another.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <windows.h>
#include <winspool.h>

#include "core/devmode_merge.h"
#include "core/driver_context.h"
#include "core/settings_store.h"
#include "model/model_blob.h"
#include "model/model_parse.h"
#include "setup.h"
#include "temp_machine.h"

namespace {

struct Harness {
  winplat_testing::TempMachine machine;
  HANDLE printer = nullptr;
  DriverContext* context = nullptr;
  SettingsBlock saved{};
};

std::string ModelPath() {
  const std::string source = __FILE__;
  return source.substr(0, source.rfind("fuzz/")) + "common/tests/data/TV52Q179.WXD";
}

ModelDescription* LoadModel() {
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

Harness* Build() {
  struct stat st;
  if (!getenv("TMPDIR") && stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode)) setenv("TMPDIR", "/dev/shm", 1);
  auto* h = new Harness;
  // The set-up copies the driver's libraries; placeholders do, since nothing here loads them.
  for (const char* name : {"TV52D400.so", "TV52D430.so", "TV52D440.so"}) h->machine.WriteFile(std::string("lib/") + name, "");
  std::string error;
  wenxsetup::DriverSpec driver{u"TAVEN ostira QT K3600 WENX", h->machine.root() + "/lib", ModelPath(), {}};
  if (wenxsetup::SetupMachine(h->machine.root(), driver, {u"Desk", u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED},
                              &error) != 1 ||
      !OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &h->printer, nullptr))
    abort();
  h->context = CfgBuildContext(h->printer, nullptr, nullptr, 0, kKindStatusApi, 0, nullptr, nullptr);
  if (h->context == nullptr || h->context->settingsBlock == nullptr) abort();
  h->context->model = LoadModel();
  if (h->context->model == nullptr) abort();
  std::memcpy(&h->saved, h->context->settingsBlock, sizeof(SettingsBlock));
  return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness* h = Build();
  std::memcpy(h->context->settingsBlock, &h->saved, sizeof(SettingsBlock));
  // An own copy of exactly the input's length, so that any read past it is caught.
  auto* record = static_cast<uint8_t*>(std::malloc(size > 0 ? size : 1));
  if (size > 0) std::memcpy(record, data, size);
  CfgMergeDevmodeEx(h->context, reinterpret_cast<const DEVMODEW*>(record), size, kMergeFlagsStatusApi);
  std::free(record);
  WORD offsets[3];
  std::memcpy(offsets, h->context->settingsBlock->bytes + kPrivBlockOffsets, sizeof(offsets));
  if (offsets[0] != kDevmodePartOffset || offsets[1] != kDeviceBlockOffset || offsets[2] != kWorkBlockOffset) abort();
  return 0;
}
