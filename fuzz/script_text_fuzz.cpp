// A user script is host input read by a parser that bounds its lines and fields: whatever the
// text, reading it must not fault, and a refused script names a line and queues nothing.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <windows.h>

#include "winplat/script_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  char error[256];
  BOOL ok = WinplatScriptLoadText(reinterpret_cast<const char*>(data), static_cast<DWORD>(size), error, sizeof error);
  if (!ok && (std::strncmp(error, "line ", 5) != 0 || WinplatScriptRemaining() != 0)) abort();
  WinplatScriptClear();
  return 0;
}
