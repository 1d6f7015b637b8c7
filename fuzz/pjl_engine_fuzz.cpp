// Command bases and update lines come from other programs: whatever they hold, an option handle on
// the fixture printer must answer one of its result codes, report sizes that match what it copies,
// and keep a stored base that is a NUL-terminated text of the reported size. The input is a base,
// then update lines, separated by NUL bytes; the last update's option is also listed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "context_harness.h"
#include "exc_exports.h"
#include "exc_handles.h"
#include "pjl_engine.h"
#include "pjl_lines.h"

namespace {

// One option handle for the process, and its context as it was opened. The option interface opens
// a fresh context for every base, which costs far more than the input; putting back the opened
// context's settings and the handle's records gives each input the same start for a fraction.
struct Engine {
  fuzz_context::Harness* machine = nullptr;
  HANDLE value = nullptr;
  fuzz_context::ContextImage opened;
};

Engine& TheEngine() {
  static Engine* engine = [] {
    auto* e = new Engine;
    e->machine = fuzz_context::Build([](winplat_testing::TempMachine&) {});
    e->value = ExcGetExclusive("Desk");
    if (e->value == nullptr) {
      fprintf(stderr, "fuzz harness: cannot open an option handle (error %lu)\n", (unsigned long)GetLastError());
      abort();
    }
    ExcHandleUse use(e->value);
    e->opened.Take(use.get()->context);
    return e;
  }();
  return *engine;
}

// The handle as the option interface leaves it before it reads a base: no records, a fresh context.
void StartAfresh(Engine& engine) {
  ExcHandleUse use(engine.value);
  ExcClearRecords(use.get());
  engine.opened.Put(use.get()->context);
}

[[noreturn]] void Fail(const char* what, LONG result, LONG size) {
  fprintf(stderr, "%s: result %ld, size %ld\n", what, long(result), long(size));
  abort();
}

void CheckCopy(std::string* out, LONG result, LONG size, const std::vector<char>& buffer) {
  if (result < -1 || result > 1 || size < 0) Fail("a copy answered out of range", result, size);
  if (result == 0 && size > 0 && (buffer[size_t(size) - 1] != 0 || std::strlen(buffer.data()) + 1 > size_t(size)))
    Fail("a copy is not a text of its size", result, size);
  fuzz_context::Note(out, result);
  fuzz_context::Note(out, size);
  if (result == 0 && size > 0) fuzz_context::NoteBytes(out, buffer.data(), size_t(size));
}

}  // namespace

void fuzz_context::RunInput(const uint8_t* data, size_t size, std::string* out) {
  Engine& engine = TheEngine();
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      if (parts.size() == 8) break;  // a few updates per input keep runs short
      parts.emplace_back();
    } else {
      parts.back().push_back(char(data[i]));
    }
  }
  StartAfresh(engine);
  LONG changeSize = -1;
  LONG set;
  {
    ExcHandleUse use(engine.value);
    set = ExcReadCommandBase(use.get(), parts[0].c_str(), &changeSize);
  }
  if (set == -2) StartAfresh(engine);
  if (set < -2 || set > 1 || changeSize < 0) Fail("a base answered out of range", set, changeSize);
  Note(out, set);
  Note(out, changeSize);
  // One buffer for the process: filling 64 KiB afresh per input cost more than the engine.
  static std::vector<char> buffer(65536);
  char name[kPjlTokenBuffer] = {};
  const HANDLE handle = engine.value;
  for (size_t i = 1; i < parts.size(); ++i) {
    const LONG update = ExcUpdateCommand(handle, parts[i].c_str(), &changeSize);
    if (update < -1 || update > 1 || changeSize < 0 || (update == 1) != (changeSize > 0))
      Fail("an update answered out of range", update, changeSize);
    Note(out, update);
    LONG needed = -1;
    // Each call before its check: the size it reports is read only after it answered.
    LONG copied = ExcGetCommandChange(handle, LONG(buffer.size()), buffer.data(), &needed);
    CheckCopy(out, copied, needed, buffer);
    ApiParsePjlSetLine(parts[i].c_str(), name, nullptr);
  }
  LONG needed = -1;
  LONG copied = ExcGetCommandBase(handle, LONG(buffer.size()), buffer.data(), &needed);
  CheckCopy(out, copied, needed, buffer);
  for (LONG mode : {1, 0}) {
    copied = ExcGetCommandValue(handle, name, mode, LONG(buffer.size()), buffer.data(), &needed);
    CheckCopy(out, copied, needed, buffer);
  }
  // The records the input made are freed within it: left to the next input's start, they would
  // count as memory this input kept, and the fuzzer would run it again to look for a leak.
  ExcHandleUse use(handle);
  ExcClearRecords(use.get());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_context::RunInput(data, size, nullptr);
  return 0;
}
