// Our test double of the bidirectional device-query library: devices per queue as a test scripts
// them (open result, usable flag, model name, begin results, and per question the needed size,
// bytes, count and last error), and a record of what the driver asked. It fills the operation
// table at the offsets the library contract fixes, without the driver's record type, so that a
// wrong offset on either side shows.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "device_query_double.h"
#include "winplat/export.h"

using namespace winplat_testing;

namespace {

FakeBidiControl g_control;

FakeBidiQueue* Find(const WCHAR* queue) {
  if (queue == nullptr) return nullptr;
  for (FakeBidiQueue& q : g_control.queues)
    if (q.queue[0] != 0 && std::u16string_view(q.queue) == std::u16string_view(queue)) return &q;
  return nullptr;
}

FakeBidiAnswer* AnswerOf(HANDLE channel, DWORD kind, DWORD id) {
  auto* q = static_cast<FakeBidiQueue*>(channel);
  if (q == nullptr) return nullptr;
  for (FakeBidiAnswer& a : q->answers)
    if (a.id == id && a.kind == kind) return &a;
  return nullptr;
}

void NoteAsked(DWORD id) {
  if (g_control.askedCount < std::size(g_control.askedIds)) g_control.askedIds[g_control.askedCount] = id;
  ++g_control.askedCount;
}

BOOL WINAPI Open(const WCHAR* queue, HANDLE* device, DWORD* usable) {
  __atomic_add_fetch(&g_control.openCalls, 1, __ATOMIC_SEQ_CST);
  FakeBidiQueue* q = Find(queue);
  if (q == nullptr || device == nullptr || usable == nullptr) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  if (q->openFails) {
    SetLastError(q->openError);
    return FALSE;
  }
  const DWORD live = __atomic_add_fetch(&g_control.liveDevices, 1, __ATOMIC_SEQ_CST);
  DWORD seen = __atomic_load_n(&g_control.maxLiveDevices, __ATOMIC_SEQ_CST);
  while (live > seen &&
         !__atomic_compare_exchange_n(&g_control.maxLiveDevices, &seen, live, false, __ATOMIC_SEQ_CST,
                                      __ATOMIC_SEQ_CST)) {
  }
  if (q->openDelayMs != 0) Sleep(q->openDelayMs);
  *device = q;
  *usable = q->usable;
  if (q->usable == 0) SetLastError(q->usableError);
  return TRUE;
}

BOOL WINAPI Close(HANDLE device) {
  __atomic_add_fetch(&g_control.closeCalls, 1, __ATOMIC_SEQ_CST);
  if (device != nullptr) __atomic_sub_fetch(&g_control.liveDevices, 1, __ATOMIC_SEQ_CST);
  return TRUE;
}

// Both begins: the channel is the device's script, and the scripted failure if any.
BOOL BeginChannel(HANDLE device, HANDLE* channel, DWORD FakeBidiQueue::*fails, DWORD FakeBidiQueue::*error) {
  auto* q = static_cast<FakeBidiQueue*>(device);
  if (q == nullptr || channel == nullptr) return FALSE;
  *channel = q;
  if (q->*fails) {
    SetLastError(q->*error);
    return FALSE;
  }
  return TRUE;
}

BOOL WINAPI Begin(HANDLE device, HANDLE* channel, DWORD flags, DWORD* /*unused*/) {
  ++g_control.beginCalls;
  g_control.lastBeginFlags = flags;
  return BeginChannel(device, channel, &FakeBidiQueue::beginFails, &FakeBidiQueue::beginError);
}

BOOL WINAPI BeginKind(HANDLE device, HANDLE* channel, WORD /*kind*/, DWORD /*one*/) {
  ++g_control.beginKindCalls;
  return BeginChannel(device, channel, &FakeBidiQueue::beginKindFails, &FakeBidiQueue::beginKindError);
}

BOOL WINAPI ModelName(HANDLE device, DWORD /*zero*/, WCHAR* buffer, DWORD chars) {
  auto* q = static_cast<FakeBidiQueue*>(device);
  if (q == nullptr || buffer == nullptr) return FALSE;
  if (q->modelFails) {
    SetLastError(q->modelError);
    return FALSE;
  }
  // Like a careless device: a name that fills the buffer comes without its terminator.
  const size_t length = std::u16string_view(q->model).size();
  const size_t copied = std::min<size_t>(chars, length + 1);
  std::memcpy(buffer, q->model, copied * sizeof(WCHAR));
  return TRUE;
}

// The data part of both question entries; false when the scripted answer fails.
bool Fill(FakeBidiAnswer* a, void* buffer, DWORD size, DWORD* needed) {
  *needed = a->needed;
  if (buffer == nullptr) {
    if (a->sizeFails) SetLastError(a->sizeError);
    return !a->sizeFails;
  }
  if (a->dataFails) {
    SetLastError(a->dataError);
    return false;
  }
  std::memcpy(buffer, a->bytes, std::min<DWORD>({a->length, size, DWORD(sizeof(a->bytes))}));
  return true;
}

LONG WINAPI Query(HANDLE channel, DWORD id, void* buffer, DWORD size, DWORD* needed) {
  ++g_control.queryCalls;
  if (needed == nullptr) return -1;
  if (buffer != nullptr) NoteAsked(id);
  FakeBidiAnswer* a = AnswerOf(channel, 0, id);
  if (a == nullptr) {
    *needed = 0;
    return 0;
  }
  if (!Fill(a, buffer, size, needed)) return -1;
  return buffer != nullptr ? a->count : 0;
}

BOOL WINAPI QueryKind(HANDLE channel, WORD kind, DWORD id, void* buffer, DWORD size, DWORD* needed) {
  ++g_control.queryCalls;
  if (needed == nullptr) return FALSE;
  if (buffer != nullptr) NoteAsked(0x10000 + id);
  FakeBidiAnswer* a = AnswerOf(channel, kind, id);
  if (a == nullptr) {
    *needed = 0;
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  return Fill(a, buffer, size, needed) ? TRUE : FALSE;
}

template <typename F>
void Put(BYTE* record, size_t offset, F entry) {
  std::memcpy(record + offset, &entry, sizeof(entry));
}

}  // namespace

WENX_EXPORT BOOL WINAPI TavenInitializeBidiApiV2W(void* record) {
  ++g_control.initCalls;
  if (record == nullptr) return FALSE;
  auto* bytes = static_cast<BYTE*>(record);
  Put(bytes, 0x08, &Open);
  Put(bytes, 0x10, &Close);
  Put(bytes, 0x18, &Begin);
  Put(bytes, 0x20, &BeginKind);
  Put(bytes, 0x28, &ModelName);
  Put(bytes, 0x38, &Query);
  Put(bytes, 0x40, &QueryKind);
  return TRUE;
}

WENX_EXPORT FakeBidiControl* WINAPI FakeBidiGetControl() { return &g_control; }
