// Status records come from other programs: whatever a record of an item's layout size holds, and
// whatever mode comes with it, a set on the fixture printer answers -1, 0 or the item's record
// version, reads and writes nothing past the record or past the bitmap of the version, and leaves
// the bitmap zero when it fails. The record is exactly as large as the layout of the version it
// claims (the newest layout for a version the item does not know), so that the sanitizer sees any
// access past it. Input: one byte choosing the status id, one the mode, then the record.
// A mode byte with its top bit set reads the item instead: the next byte chooses the record
// version, and the getter must answer -1 or a size no larger than that version's layout and write
// nothing past it (the record ends where its heap block ends). Each input starts from the handle
// as it was after enabling and the write-back of a refused set: what an earlier input set is put
// back first.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "api/status_block.h"
#include "api_handles.h"
#include "api_items.h"
#include "context_harness.h"
#include "core/driver_context.h"
#include "settings/module_chapters.h"
#include "status_records.h"

extern "C" {
LONG WINAPI WENXDrvGetStatus(DWORD handle, DWORD id, void* record, LONG version);
DWORD WINAPI WENXDrvEnable(const char* printerName);
LONG WINAPI WENXDrvInit(DWORD handle, const void* record);
LONG WINAPI WENXDrvSetStatus(DWORD handle, DWORD id, void* record, BYTE* changed, LONG mode);
}

namespace {

// Every status id the interface serves at version 16; items with short records use 32 bytes.
std::vector<DWORD> SupportedIds() {
  std::vector<DWORD> ids;
  for (DWORD id = 1; id <= kApiMaxStatusId; ++id) {
    const ApiItemRecord* row = ApiStatusRow(id);
    if (row != nullptr && row->enabled == 1) ids.push_back(id);
  }
  return ids;
}
constexpr size_t kShortRecordBytes = 32;
constexpr size_t kGuard = 64;

// Bytes of the newest caller layout of an item: the composite items have layouts of their own,
// every other item the short record.
size_t NewestLayoutBytes(DWORD id) {
  switch (id) {
    case 1:
    case 56: return sizeof(ApiPresetRecord);
    case 10: return sizeof(ApiPrintMethodRecord);
    case 26: return kApiPrintMethodSizeV1;
    case 63: return 56;
    case 16: return sizeof(ApiWatermarkRecord);
    case 47: return sizeof(ApiHeaderFooterRecord);
    case 50: return sizeof(ApiSubCodeRecord);
    case 55: return sizeof(ApiTextStampRecord);
    case 59: return sizeof(ApiAuthUserRecord);
    case 60: return sizeof(ApiAuthModeRecord);
    case 67: return sizeof(ApiChapterRecord);
    case 262: return sizeof(ApiQualitySetRecord);
    default: return kShortRecordBytes;
  }
}

// Bytes of the layout of the record version a caller claims.
size_t SetLayoutBytes(DWORD id, DWORD version) {
  DWORD count = 0;
  const ApiRecordVersionRow* rows = ApiFindRecordVersions(id, &count);
  for (DWORD i = 0; rows != nullptr && i < count; ++i) {
    if ((rows[i].version == version || (version == 0 && rows[i].version == 1)) && rows[i].size != 0)
      return rows[i].size;
  }
  return NewestLayoutBytes(id);
}

// Bytes of an item's layout at a record version as the getters serve it: the record-version table
// for items with several layouts (0 for a version it lacks), else the item's one size. The scale
// item reads in one size whatever its version; the preset name reads both its versions in the
// full layout.
size_t GetLayoutBytes(DWORD id, LONG version) {
  if (id == 11) return version >= 0 && version <= 2 ? kShortRecordBytes : 0;
  if (id == 56) return version == 1 || version == 2 ? sizeof(ApiPresetRecord) : 0;
  DWORD count = 0;
  if (const ApiRecordVersionRow* rows = ApiFindRecordVersions(id, &count)) {
    for (DWORD i = 0; i < count; ++i) {
      if (LONG(rows[i].version) == version) return rows[i].size;
    }
    return 0;
  }
  return NewestLayoutBytes(id);
}

void FuzzGetStatus(std::string* out, DWORD handle, DWORD id, const uint8_t* data, size_t size) {
  constexpr size_t kBlock = 1024;
  if (size < 1) return;
  const LONG version = LONG(int8_t(data[0])) % 5;
  ++data;
  --size;
  const size_t layout = std::min(GetLayoutBytes(id, version), kBlock);
  // The record sits at the end of its block: a write past the layout leaves the allocation.
  std::vector<BYTE> block(kBlock, 0xA5);
  BYTE* record = block.data() + (kBlock - layout);
  std::memcpy(record, data, std::min(size, layout));
  std::vector<BYTE> before(block);
  const LONG result = WENXDrvGetStatus(handle, id, layout ? record : nullptr, version);
  // Without a record (a layout of no size) the getter only answers the size it would fill.
  if (result != -1 && (result < 0 || (layout != 0 && size_t(result) > layout))) abort();
  if (!std::equal(block.begin(), block.begin() + (kBlock - layout), before.begin())) abort();
  fuzz_context::Note(out, result);
  fuzz_context::NoteBytes(out, record, layout);
}


// The interface handle of the process and everything a set may change, as they were after
// enabling and the write-back of a refused set: the handle's interface state, its context and
// status record, put back before every input, and the machine's files (the printer's settings
// files), put back after every input.
struct StatusHandle {
  fuzz_context::Harness* machine = nullptr;
  DWORD key = 0;
  std::shared_ptr<ApiHandleEntry> entry;
  ApiInterfaceState state;
  std::vector<BYTE> loadShare;
  fuzz_context::ContextImage context;
  std::vector<BYTE> statusBuffer;
  SettingsBlock qualitySave{};
  DWORD lastError = 0;
  DWORD chapterPosition = 0;
  std::unique_ptr<fuzz_context::MachineFiles> files;

  void Take(const std::string& drive) {
    entry = ApiLookupHandle(key);
    if (entry == nullptr) abort();
    state = entry->state;
    loadShare.assign(entry->loadShareAvailable, entry->loadShareAvailable + kApiLoadShareRows);
    context.Take(entry->context);
    const ApiStatusBlock* block = entry->context->workArea->statusBlock;
    const size_t ids = ApiVersionLimits(state.maxVersion).statusLimit[1];
    statusBuffer.assign(block->statusBuffer, block->statusBuffer + 64 * (ids ? ids : 1));
    std::memcpy(&qualitySave, block->qualitySave, sizeof(SettingsBlock));
    lastError = block->lastError;
    chapterPosition = block->chapterPosition;
    files = std::make_unique<fuzz_context::MachineFiles>(drive);
  }
  void Put() {
    std::lock_guard<std::recursive_mutex> hold(entry->lock);
    entry->state = state;
    std::copy(loadShare.begin(), loadShare.end(), entry->loadShareAvailable);
    context.Put(entry->context);
    ApiStatusBlock* block = entry->context->workArea->statusBlock;
    std::memcpy(block->statusBuffer, statusBuffer.data(), statusBuffer.size());
    std::memcpy(block->qualitySave, &qualitySave, sizeof(SettingsBlock));
    block->lastError = lastError;
    block->chapterPosition = chapterPosition;
  }
  // At the end of every input: the files it changed go back at once, and the stand-in's parsed
  // copies of the settings files with them, so that what the input parsed is freed within it. The
  // next input then starts from the files as taken, with no look at them of its own.
  void PutFiles() { files->PrimeProfiles(files->Put()); }
};

StatusHandle& TheHandle() {
  static StatusHandle* handle = [] {
    fuzz_context::Harness* h = fuzz_context::Build([](winplat_testing::TempMachine&) {});
    // The model speaks the newest interface version, so every item and the 64-byte bitmap are in play.
    std::ofstream ini(h->machine.Host(u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\TV52D472.ini"));
    ini << "[WENXAPI]\r\nWENXAPIVer=16\r\n";
    ini.close();
    auto* s = new StatusHandle;
    s->machine = h;
    s->key = WENXDrvEnable("Desk");
    const DWORD init[2] = {8, 16};
    if (s->key == 0 || WENXDrvInit(s->key, init) != 1) abort();
    // A refused set writes the printer's device settings back to its settings file, which adds the
    // keys a new printer's file lacks. Taken after one such write, the files are those of a
    // printer in use, and a refused set of an input leaves them as they are.
    const std::shared_ptr<ApiHandleEntry> entry = ApiLookupHandle(s->key);
    if (entry == nullptr || StoSaveDeviceSettingsAsIniKeys(entry->context) != 1) abort();
    s->Take(h->machine.root() + "/C");
    return s;
  }();
  return *handle;
}

}  // namespace

void fuzz_context::RunInput(const uint8_t* data, size_t size, std::string* out) {
  static const std::vector<DWORD> ids = SupportedIds();
  StatusHandle& status = TheHandle();
  status.Put();
  struct AtEnd {
    StatusHandle& status;
    ~AtEnd() { status.PutFiles(); }
  } atEnd{status};
  const DWORD handle = status.key;
  if (size < 2) return;
  const DWORD id = ids[data[0] % ids.size()];
  if (data[1] & 0x80) {
    FuzzGetStatus(out, handle, id, data + 2, size - 2);
    return;
  }
  const LONG mode = LONG(data[1] % 4);
  DWORD version = 0;
  std::memcpy(&version, data + 2, std::min<size_t>(size - 2, sizeof(version)));
  const size_t recordBytes = SetLayoutBytes(id, version);
  // Exactly the layout's bytes: a read or write past them is an access outside the allocation.
  std::unique_ptr<BYTE[]> record(new BYTE[recordBytes]);
  std::memset(record.get(), 0, recordBytes);
  std::memcpy(record.get(), data + 2, std::min(size - 2, recordBytes));
  std::vector<BYTE> bitmap(64 + kGuard, 0x5A);  // 64 bytes at version 16
  const LONG result = WENXDrvSetStatus(handle, id, record.get(), bitmap.data(), mode);
  const ApiItemRecord* row = ApiStatusRow(id);
  if (result != -1 && result != 0 && result != LONG(row->recordVersion)) abort();
  for (size_t i = 64; i < bitmap.size(); ++i) {
    if (bitmap[i] != 0x5A) abort();
  }
  if (result == -1) {
    for (size_t i = 0; i < 64; ++i) {
      if (bitmap[i] != 0) abort();
    }
  }
  Note(out, result);
  NoteBytes(out, bitmap.data(), 64);
  NoteBytes(out, record.get(), recordBytes);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_context::RunInput(data, size, nullptr);
  return 0;
}
