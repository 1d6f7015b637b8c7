// Names and file names come from callers of the programming interfaces. Whatever the bytes, under
// a single-byte (1252) and a double-byte (932) system code page, the checks must stay inside the
// text (a lead byte before the end is no licence to step past the NUL) and agree with each other.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <windows.h>

#include "api/name_checks.h"
#include "temp_machine.h"
#include "winplat/host.h"

namespace {

winplat_testing::TempMachine& Machine() {
  struct stat st;
  if (!getenv("TMPDIR") && stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode)) setenv("TMPDIR", "/dev/shm", 1);
  static winplat_testing::TempMachine machine;
  return machine;
}

void Check(const char* text, bool singleByte) {
  const BOOL alnum = ApiIsAlphanumeric(text);
  const BOOL fileName = ApiIsValidFileName(text);
  const BOOL path = ApiHasNoForbiddenChars(text, TRUE);
  if (alnum && !fileName) abort();  // letters and digits are always a valid name
  if (fileName && !path) abort();   // allowing backslashes never refuses more
  // Without double-byte characters the answer is a plain search for the forbidden bytes.
  if (singleByte && fileName != (std::strpbrk(text, "/:;,*?\"<>|\\") == nullptr)) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static winplat_testing::TempMachine& machine = Machine();
  (void)machine;
  // An exact-size copy, so that any read past the terminating NUL is seen.
  std::vector<char> text(data, data + size);
  text.push_back(0);
  static bool japanese = false;
  for (bool cp932 : {false, true}) {
    if (japanese != cp932) {
      if (!WinplatSetMachineSetting("acp", cp932 ? "932" : "1252")) abort();
      japanese = cp932;
    }
    Check(text.data(), !cp932);
  }
  return 0;
}
