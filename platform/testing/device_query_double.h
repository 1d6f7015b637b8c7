// Test support: the control record of our test double of the bidirectional device-query library,
// shared by the double (common/tests/fakes/fake_device_query.cpp) and the tests that script it.
// The double is ours: its devices, model names and answers are whatever a test scripts, with the
// device codes of the driver's own reply maps. A test loads the installed double itself (which
// keeps its state alive between the driver's loads), asks its control export for the record,
// scripts one queue or more and reads back what the driver asked.
#pragma once

#ifndef WINPLAT_HOST_SIDE
#error "device_query_double.h is test support for tests and benchmarks; driver code must not include it"
#endif

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace winplat_testing {

// The feature kind of the double's extended channel.
constexpr WORD kFakeBidiKindExtended = 15;

// One scripted answer. Plain questions (kind 0) answer `count` from the data call; extended ones
// (kind 15) answer TRUE. `needed` is reported by both calls.
struct FakeBidiAnswer {
  DWORD kind;       // 0 plain channel, 15 extended channel
  DWORD id;         // 0: an unused row
  DWORD needed;     // needed size the device reports
  LONG count;       // result of a plain data call
  DWORD sizeFails;  // the size call fails with sizeError (a plain one answers -1)
  DWORD sizeError;
  DWORD dataFails;  // the data call fails with dataError
  DWORD dataError;
  DWORD length;     // bytes the data call copies (at most the caller's buffer)
  BYTE bytes[512];
};

constexpr DWORD kFakeBidiAnswers = 24;

// One queue the double knows. A queue it does not know fails to open with last error 2.
struct FakeBidiQueue {
  WCHAR queue[64];
  DWORD openFails;   // open answers FALSE with openError
  DWORD openError;
  DWORD usable;      // the usable flag an open reports
  DWORD usableError; // last error left by an open whose usable flag is 0
  DWORD modelFails;  // the model-name call fails with modelError
  DWORD modelError;
  WCHAR model[64];   // copied up to the caller's length, without a terminator when it fills it
  DWORD beginFails;  // begin answers FALSE with beginError
  DWORD beginError;
  DWORD beginKindFails;
  DWORD beginKindError;
  DWORD openDelayMs;  // the open waits this long (to let another thread in)
  FakeBidiAnswer answers[kFakeBidiAnswers];
};

constexpr DWORD kFakeBidiQueues = 4;

struct FakeBidiControl {
  FakeBidiQueue queues[kFakeBidiQueues];
  // Record.
  DWORD initCalls;
  DWORD openCalls;
  DWORD closeCalls;
  DWORD liveDevices;      // opened and not closed
  DWORD maxLiveDevices;   // the most devices open at one time
  DWORD beginCalls;
  DWORD lastBeginFlags;
  DWORD beginKindCalls;
  DWORD queryCalls;       // plain and extended questions, size and data calls
  DWORD askedIds[64];     // the ids of the data calls, in order (kind 15 ids with 0x10000 added)
  DWORD askedCount;
};
typedef FakeBidiControl*(WINAPI* FakeBidiControlProc)();
#define FAKE_BIDI_CONTROL_EXPORT "FakeBidiGetControl"

// The double's script of `queue` (a free one is taken and named), or null when all are taken.
inline FakeBidiQueue* FakeBidiScript(FakeBidiControl* control, std::u16string_view queue) {
  if (queue.size() >= 64) return nullptr;
  for (FakeBidiQueue& q : control->queues)
    if (std::u16string_view(q.queue) == queue) return &q;
  for (FakeBidiQueue& q : control->queues) {
    if (q.queue[0] == 0) {
      std::memcpy(q.queue, queue.data(), queue.size() * sizeof(WCHAR));
      return &q;
    }
  }
  return nullptr;
}
// Sets the queue's model name.
inline void FakeBidiSetModel(FakeBidiQueue* queue, std::u16string_view model) {
  std::memset(queue->model, 0, sizeof(queue->model));
  std::memcpy(queue->model, model.data(), std::min<size_t>(model.size(), 63) * sizeof(WCHAR));
}
// The answer row of (kind, id), added when missing; null when the script is full.
inline FakeBidiAnswer* FakeBidiAnswerOf(FakeBidiQueue* queue, DWORD kind, DWORD id) {
  for (FakeBidiAnswer& a : queue->answers)
    if (a.id == id && a.kind == kind) return &a;
  for (FakeBidiAnswer& a : queue->answers) {
    if (a.id == 0) {
      std::memset(&a, 0, sizeof(a));
      a.kind = kind;
      a.id = id;
      return &a;
    }
  }
  return nullptr;
}
// A plain answer of 32-bit entries, reported in full.
inline FakeBidiAnswer* FakeBidiSetWords(FakeBidiQueue* queue, DWORD id, const DWORD* words, DWORD count) {
  FakeBidiAnswer* a = FakeBidiAnswerOf(queue, 0, id);
  if (a == nullptr || count * 4 > sizeof(a->bytes)) return nullptr;
  std::memcpy(a->bytes, words, count * 4);
  a->needed = a->length = count * 4;
  a->count = LONG(count);
  return a;
}
// A text answer (with its terminator) on the plain (kind 0) or extended (kind 15) channel.
inline FakeBidiAnswer* FakeBidiSetText(FakeBidiQueue* queue, DWORD kind, DWORD id, std::string_view text) {
  FakeBidiAnswer* a = FakeBidiAnswerOf(queue, kind, id);
  if (a == nullptr || text.size() + 1 > sizeof(a->bytes)) return nullptr;
  std::memset(a->bytes, 0, sizeof(a->bytes));
  std::memcpy(a->bytes, text.data(), text.size());
  a->needed = a->length = DWORD(text.size() + 1);
  a->count = 1;
  return a;
}

}  // namespace winplat_testing
