// Settings INI files are shared by every queue of the machine and any program may have written
// them. Whatever the bytes, removing the client-side rendering sections must write no more than it
// read, inside its buffer, keep what it keeps in file order, leave out nothing from a file without
// a client-queue section header, and answer the same when it works in place.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <windows.h>

#include "install/client_queues.h"
#include "store/paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* in = reinterpret_cast<const char*>(data);
  // An output buffer of exactly the input's size: ASan catches a write past it.
  std::vector<char> out(size > 0 ? size : 1);
  const size_t kept = InstScanClientQueueSections(in, size, out.data());
  if (kept > size) abort();
  // The kept bytes are a subsequence of the input, in its order.
  size_t at = 0;
  for (size_t i = 0; i < kept; ++i, ++at) {
    while (at < size && in[at] != out[i]) ++at;
    if (at >= size) abort();
  }
  // Something is left out only when a section header with the prefix is there to be removed.
  if (kept < size) {
    bool header = false;
    for (size_t i = 0; !header && i + kStoClientRenderingPrefixChars < size; ++i) {
      header = in[i] == '[';
      for (DWORD p = 0; header && p < kStoClientRenderingPrefixChars; ++p)
        header = in[i + 1 + p] == static_cast<char>(kStoClientRenderingPrefix[p]);
    }
    if (!header) abort();
  }
  // In place it gives the same answer.
  std::vector<char> same(in, in + size);
  if (InstScanClientQueueSections(same.data(), size, same.data()) != kept) abort();
  if (kept > 0 && std::memcmp(same.data(), out.data(), kept) != 0) abort();
  return 0;
}
