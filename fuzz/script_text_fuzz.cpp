// A user script is host input read by a parser that bounds its lines and fields: whatever the
// text, reading it must not fault, and a refused script names a line and queues nothing.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <windows.h>

#include "winplat/script_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  char error[256];
  BOOL ok = WinplatScriptLoad(text.c_str(), error, sizeof error);
  if (!ok && (std::strncmp(error, "line ", 5) != 0 || WinplatScriptRemaining() != 0)) abort();
  WinplatScriptClear();
  return 0;
}
