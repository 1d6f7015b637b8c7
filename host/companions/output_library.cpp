// Our stand-in output library, installed as "TV52C424.DLL" on a stand-in machine, which has no
// other: it hands the print stream to the spooler job of the printer handle it is started with.
// With OUTPUT_MEMORY_SINK defined it keeps nothing and only counts, for benchmarks that measure
// the driver rather than the file system.
#include <windows.h>
#include <winspool.h>

#include <new>

#define COMPANION_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Output {
  HANDLE printer;
  DWORD jobId;
  unsigned long long bytes;
};

}  // namespace

COMPANION_EXPORT HANDLE WINAPI DrvSplStartDoc(HANDLE printer, DWORD jobId) {
  return new (std::nothrow) Output{printer, jobId, 0};
}

#ifndef OUTPUT_NO_START_DOC_EX
COMPANION_EXPORT HANDLE WINAPI DrvSplStartDocEx(HANDLE printer, DWORD jobId) { return DrvSplStartDoc(printer, jobId); }
#endif

#ifndef OUTPUT_NO_WRITE
COMPANION_EXPORT BOOL WINAPI DrvSplWritePrinter(HANDLE output, PVOID bytes, DWORD length, DWORD* written) {
  auto* o = static_cast<Output*>(output);
  if (o == nullptr || written == nullptr) return FALSE;
#ifdef OUTPUT_MEMORY_SINK
  (void)bytes;
  *written = length;
#else
  if (!WritePrinter(o->printer, bytes, length, written)) return FALSE;
#endif
  o->bytes += *written;
  return TRUE;
}
#endif

COMPANION_EXPORT BOOL WINAPI DrvSplStartPage(HANDLE output) { return output != nullptr; }
COMPANION_EXPORT BOOL WINAPI DrvSplEndPage(HANDLE output) { return output != nullptr; }
COMPANION_EXPORT BOOL WINAPI DrvSplEndDoc(HANDLE output) { return output != nullptr; }

COMPANION_EXPORT BOOL WINAPI DrvSplClose(HANDLE output) {
  delete static_cast<Output*>(output);
  return TRUE;
}
