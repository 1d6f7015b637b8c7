// Settings files are written by users, other programs and older drivers: whatever bytes a file
// holds, loading it as a settings file must not fault, must keep every text inside its field, and
// must leave the context usable. The context is built once over the project's model description;
// its settings are put back before every input so that runs do not depend on one another.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "context_harness.h"
#include "db/setting_ids.h"
#include "store/settings_section.h"
#include "winplat/host.h"

namespace {

constexpr const WCHAR* kFile = u"C:\\t\\fuzz.qst";

}  // namespace

void fuzz_context::RunInput(const uint8_t* data, size_t size, std::string* out) {
  static fuzz_context::Harness* h = fuzz_context::Build([](winplat_testing::TempMachine& m) { m.WriteFile("C/t/keep", ""); });
  h->Restore();
  // The first byte turns the tray lock on, so that plain loads are checked against the locks too.
  if (size > 0 && (data[0] & 1) != 0) CfgSetSettingValue(h->context, kSetLock000InfoBitTray, 1);
  static const std::string path = h->machine.root() + "/C/t/fuzz.qst";
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0 || (size > 0 && write(fd, data, size) != ssize_t(size))) abort();
  close(fd);
  StoTransferSettingsSection(nullptr, kFile, 1, h->context);
  StoTransferSettingsSection(nullptr, kFile, 0x8004, h->context);
  if (CfgGetLastLoadStatus(h->context) > 3) abort();
  Note(out, CfgGetLastLoadStatus(h->context));
  // Every text the loads may have set still ends inside its field.
  WCHAR text[1100];
  for (DWORD id : {20u, 524u, 1112u, 1453u}) {
    if (CfgGetSettingText(h->context, CfgFindSettingItem(h->context, id), text, 1100) == nullptr) abort();
    size_t length = 0;
    while (length < 1100 && text[length] != 0) ++length;
    NoteBytes(out, text, sizeof(WCHAR) * length);
  }
  if (out != nullptr) {
    NoteBytes(out, h->context->settingsBlock, sizeof(SettingsBlock));
    const std::string written = h->machine.ReadFile("C/t/fuzz.qst");
    NoteBytes(out, written.data(), written.size());
  }
  // The stand-in keeps a parsed copy of the file, of another size for every input; dropped here, it
  // is made and freed within one input, so the fuzzer does not take the copy for a leak and run the
  // input again to look for one.
  WinplatForgetProfileCopy(kFile);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_context::RunInput(data, size, nullptr);
  return 0;
}
