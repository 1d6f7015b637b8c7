// Command bases and update lines come from other programs: whatever they hold, an option handle on
// the fixture printer must answer one of its result codes, report sizes that match what it copies,
// and keep a stored base that is a NUL-terminated text of the reported size. The input is a base,
// then update lines, separated by NUL bytes; the last update's option is also listed.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "context_harness.h"
#include "exc_exports.h"
#include "pjl_lines.h"

namespace {

void CheckCopy(LONG result, LONG size, const std::vector<char>& buffer) {
  if (result < -1 || result > 1 || size < 0) abort();
  if (result == 0 && size > 0 && (buffer[size_t(size) - 1] != 0 || std::strlen(buffer.data()) + 1 > size_t(size))) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz_context::Harness* h = fuzz_context::Build([](winplat_testing::TempMachine&) {});
  static HANDLE handle = ExcGetExclusive("Desk");
  if (handle == nullptr) abort();
  (void)h;
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      if (parts.size() == 8) break;  // a few updates per input keep runs short
      parts.emplace_back();
    } else {
      parts.back().push_back(char(data[i]));
    }
  }
  LONG changeSize = -1;
  const LONG set = ExcSetCommandBase(handle, parts[0].c_str(), &changeSize);
  if (set < -2 || set > 1 || changeSize < 0) abort();
  std::vector<char> buffer(65536);
  char name[kPjlTokenBuffer] = {};
  for (size_t i = 1; i < parts.size(); ++i) {
    const LONG update = ExcUpdateCommand(handle, parts[i].c_str(), &changeSize);
    if (update < -1 || update > 1 || changeSize < 0 || (update == 1) != (changeSize > 0)) abort();
    LONG needed = -1;
    CheckCopy(ExcGetCommandChange(handle, LONG(buffer.size()), buffer.data(), &needed), needed, buffer);
    ApiParsePjlSetLine(parts[i].c_str(), name, nullptr);
  }
  LONG needed = -1;
  CheckCopy(ExcGetCommandBase(handle, LONG(buffer.size()), buffer.data(), &needed), needed, buffer);
  CheckCopy(ExcGetCommandValue(handle, name, 1, LONG(buffer.size()), buffer.data(), &needed), needed, buffer);
  CheckCopy(ExcGetCommandValue(handle, name, 0, LONG(buffer.size()), buffer.data(), &needed), needed, buffer);
  return 0;
}
