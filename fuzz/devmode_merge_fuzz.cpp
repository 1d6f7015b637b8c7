// A caller's DEVMODE is outside input: whatever bytes it holds, merged as a record of exactly that
// length, the merge must read nothing beyond it, must keep the block's sub-block offsets and must
// leave the context usable. The context is built once over the project's model description; its
// settings are put back before every input so that runs do not depend on one another.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "context_harness.h"
#include "settings/devmode_merge.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz_context::Harness* h = fuzz_context::Build([](winplat_testing::TempMachine&) {});
  h->Restore();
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
