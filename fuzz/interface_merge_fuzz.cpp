// A caller's DEVMODE merged by the printer interface, as its document sheets merge one: whatever
// bytes it holds, as a record of exactly that length, including a common-settings request block in
// any state, the merge must read nothing beyond it, keep the block's sub-block offsets and leave
// the context usable. The interface build of the settings library runs the request block's steps.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "context_harness.h"
#include "settings/devmode_merge.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz_context::Harness* h =
      fuzz_context::Build([](winplat_testing::TempMachine&) {}, kKindPropertySheets);
  h->Restore();
  auto* record = static_cast<uint8_t*>(std::malloc(size > 0 ? size : 1));
  if (size > 0) std::memcpy(record, data, size);
  CfgMergeDevmodeEx(h->context, reinterpret_cast<const DEVMODEW*>(record), size, kMergeInBuffer | kMergeUserMacro);
  std::free(record);
  WORD offsets[3];
  std::memcpy(offsets, h->context->settingsBlock->bytes + kPrivBlockOffsets, sizeof(offsets));
  if (offsets[0] != kDevmodePartOffset || offsets[1] != kDeviceBlockOffset || offsets[2] != kWorkBlockOffset) abort();
  return 0;
}
