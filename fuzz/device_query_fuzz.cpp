// The device's answers are outside input: whatever sizes, entry counts and bytes a device reports,
// the full query must stay inside every buffer, keep the settings block's sub-block offsets and
// leave the texts it stores ended inside their fields. The operation table is played in process:
// each question takes its needed size, result and bytes from the input in turn. The context is built
// once over the project's model description and its settings are put back before every input; its
// printer handle has no administrator access, so stored answers never reach the printer data.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "context_harness.h"
#include "core/devmode_layout.h"
#include "store/device_query.h"
#include "store/device_results.h"

namespace {

// The input, read front to back; an exhausted input reads as zeros.
struct Script {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t pos = 0;

  uint8_t Byte() { return pos < size ? data[pos++] : 0; }
  uint32_t Word() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(Byte()) << (8 * i);
    return v;
  }
  // A needed size: mostly small, sometimes beyond what the driver accepts.
  DWORD Needed() {
    const uint8_t kind = Byte();
    if (kind < 0x10) return Word();
    return Word() % (kind < 0x20 ? 2 * kBidiMaxAnswerBytes : 1024);
  }
  // Fills `buffer` with the next input bytes, the rest with a non-zero pattern, so that no text
  // comes with a terminator the driver did not make itself.
  void Fill(void* buffer, DWORD length) {
    auto* out = static_cast<uint8_t*>(buffer);
    for (DWORD i = 0; i < length; ++i) out[i] = pos < size ? data[pos++] : 'x';
  }
};

Script g_script;

LONG WINAPI Query(HANDLE, DWORD, void* buffer, DWORD size, DWORD* needed) {
  *needed = g_script.Needed();
  if (buffer == nullptr) return 0;
  if (g_script.Byte() & 1) return -1;
  g_script.Fill(buffer, size);
  return LONG(g_script.Word());
}

BOOL WINAPI QueryKind(HANDLE, WORD, DWORD, void* buffer, DWORD size, DWORD* needed) {
  *needed = g_script.Needed();
  const uint8_t outcome = g_script.Byte();
  if (outcome & 1) {
    SetLastError(outcome & 2 ? 5 : 6);
    return FALSE;
  }
  if (buffer != nullptr) g_script.Fill(buffer, size);
  return TRUE;
}

BOOL WINAPI BeginKind(HANDLE device, HANDLE* channel, WORD, DWORD) {
  *channel = device;
  const uint8_t outcome = g_script.Byte();
  if (outcome & 1) {
    SetLastError(outcome & 2 ? kBidiErrorAlreadyBegun : 10);
    return FALSE;
  }
  return TRUE;
}

// Text settings the query fills, with their field sizes.
constexpr struct {
  DWORD id;
  DWORD size;
} kTexts[] = {{10271, 16}, {10272, 16}, {10274, 33}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz_context::Harness* h = fuzz_context::Build([](winplat_testing::TempMachine&) {});
  h->Restore();
  g_script = Script{data, size, 0};
  BidiOps ops{};
  ops.beginKind = BeginKind;
  ops.query = Query;
  ops.queryKind = QueryKind;
  HANDLE device = reinterpret_cast<HANDLE>(uintptr_t(1));
  StoQueryDeviceAll(&ops, device, device, h->context);

  WORD offsets[3];
  std::memcpy(offsets, h->context->settingsBlock->bytes + kPrivBlockOffsets, sizeof(offsets));
  if (offsets[0] != kDevmodePartOffset || offsets[1] != kDeviceBlockOffset || offsets[2] != kWorkBlockOffset) abort();
  for (const auto& text : kTexts) {
    ContextSettingItem* item = CfgFindSettingItem(h->context, text.id);
    const BYTE* field = CfgGetSettingAddress(h->context, item);
    if (field == nullptr || std::memchr(field, 0, text.size) == nullptr) abort();
  }
  return 0;
}
