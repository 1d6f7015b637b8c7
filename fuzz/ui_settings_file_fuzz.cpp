// The printer interface's build of the settings-file loader over arbitrary file bytes: whatever a
// file holds, a full load (with its settling, job-code pass and merge), a quiet preset load, a
// quality load (which may copy the file) and a stamp load must not fault, must leave a file result
// code of 0-3 and keep every text inside its field. The messages of refused files go to a stub:
// there is no user here.
#include <cstdint>
#include <string>

#include "context_harness.h"
#include "core/interface_calls.h"
#include "db/setting_ids.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "winplat/host.h"

namespace {

constexpr const WCHAR* kFile = u"C:\\t\\fuzz.qst";
DWORD g_messages = 0;

}  // namespace

void PrnReportSettingsFileRefused(DriverContext* /*context*/, WORD messageId, const WCHAR* path) {
  if ((messageId != kMsgFileDoesNotFit && messageId != kMsgFileContradictsLocks) || path == nullptr) abort();
  ++g_messages;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz_context::Harness* h = fuzz_context::Build([](winplat_testing::TempMachine& m) { m.WriteFile("C/t/keep", ""); });
  h->Restore();
  // The first byte turns the tray lock on, so that plain loads are checked against the locks too.
  if (size > 0 && (data[0] & 1) != 0) CfgSetSettingValue(h->context, kSetLock000InfoBitTray, 1);
  h->machine.WriteFile("C/t/fuzz.qst", std::string(reinterpret_cast<const char*>(data), size));
  for (DWORD flags : {0x0u, 0x8004u, 0x10u, 0x20u}) {
    StoLoadSettingsFile(h->printer, kFile, flags, h->context);
    if (CfgGetLastLoadStatus(h->context) > 3) abort();
  }
  WCHAR text[1100];
  for (DWORD id : {20u, 524u, 1112u, 1453u}) {
    if (CfgGetSettingText(h->context, CfgFindSettingItem(h->context, id), text, 1100) == nullptr) abort();
  }
  // The stand-in keeps a parsed copy of the file, of another size for every input; dropped here, it
  // is made and freed within one input, so the fuzzer does not take the copy for a leak and run the
  // input again to look for one.
  WinplatForgetProfileCopy(kFile);
  return 0;
}
