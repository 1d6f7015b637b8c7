// Settings files are written by users, other programs and older drivers: whatever bytes a file
// holds, loading it as a settings file must not fault, must keep every text inside its field, and
// must leave the context usable. The context is built once over the project's model description;
// its settings are put back before every input so that runs do not depend on one another.
#include <sys/stat.h>

#include <cstdint>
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
#include "store/settings_section.h"
#include "temp_machine.h"

namespace {

constexpr const WCHAR* kFile = u"C:\\t\\fuzz.qst";

struct Harness {
  winplat_testing::TempMachine machine;
  HANDLE printer = nullptr;
  DriverContext* context = nullptr;
  SettingsBlock saved{};
};

// The model description of the project's tests, found next to this source.
ModelDescription* LoadModel() {
  std::string source = __FILE__;
  source = source.substr(0, source.rfind("fuzz/")) + "common/tests/data/TV52Q179.WXD";
  std::ifstream in(source, std::ios::binary);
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
  // The scratch machine lives in memory when the host has a memory file system.
  struct stat st;
  if (!getenv("TMPDIR") && stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode)) setenv("TMPDIR", "/dev/shm", 1);
  auto* h = new Harness;
  // The set-up copies the driver's libraries; placeholders do, since nothing here loads them.
  for (const char* name : {"TV52D400.so", "TV52D430.so", "TV52D440.so"}) h->machine.WriteFile(std::string("lib/") + name, "");
  h->machine.WriteFile("C/t/keep", "");
  std::string source = __FILE__;
  const std::string model = source.substr(0, source.rfind("fuzz/")) + "common/tests/data/TV52Q179.WXD";
  std::string error;
  wenxsetup::DriverSpec driver{u"TAVEN ostira QT K3600 WENX", h->machine.root() + "/lib", model, {}};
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
  // The first byte turns the tray lock on, so that plain loads are checked against the locks too.
  if (size > 0 && (data[0] & 1) != 0) CfgSetSettingValue(h->context, 10419, 1);
  h->machine.WriteFile("C/t/fuzz.qst", std::string(reinterpret_cast<const char*>(data), size));
  StoTransferSettingsSection(nullptr, kFile, 1, h->context);
  StoTransferSettingsSection(nullptr, kFile, 0x8004, h->context);
  if (CfgGetLastLoadStatus(h->context) > 3) abort();
  // Every text the loads may have set still ends inside its field.
  WCHAR text[1100];
  for (DWORD id : {20u, 524u, 1112u, 1453u}) {
    if (CfgGetSettingText(h->context, CfgFindSettingItem(h->context, id), text, 1100) == nullptr) abort();
  }
  return 0;
}
