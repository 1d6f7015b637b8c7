// Our stand-in output filter: opened with the output chain, it loads the next library of the chain
// (another filter, or the output library last) and passes every call and byte on. Variants built
// with FILTER_FAIL_OPEN, FILTER_FAIL_END_PAGE or FILTER_FAIL_WRITE refuse that step;
// FILTER_TRAILING_JUNK passes everything on and adds a command record after the document's last page.
#include <windows.h>

#include <new>

#include "output_filter_interface.h"

#define COMPANION_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

typedef HANDLE(WINAPI* StartDocFn)(HANDLE, DWORD);
typedef BOOL(WINAPI* HandleFn)(HANDLE);
typedef BOOL(WINAPI* WriteFn)(HANDLE, PVOID, DWORD, DWORD*);

// The next stage: a filter's interface, or the output library's exports.
struct Stage {
  HMODULE module = nullptr;
  OutputFilterInterface* filter = nullptr;
  HANDLE output = nullptr;
  char** rest = nullptr;
};

FARPROC Proc(HMODULE m, const char* name) { return GetProcAddress(m, name); }

#ifndef FILTER_FAIL_OPEN
// A library is loaded from where the chain says, never looked for along the search path.
bool IsAbsolute(const char* p) {
  return p != nullptr && ((p[0] | 0x20) >= 'a' && (p[0] | 0x20) <= 'z') && p[1] == ':' && p[2] == '\\';
}
#endif

BOOL WINAPI Open(HANDLE* output, char** chain) {
#ifdef FILTER_FAIL_OPEN
  (void)output;
  (void)chain;
  return FALSE;
#else
  // chain[0] is this filter; the next path follows, and an empty slot ends the chain.
  if (output == nullptr || chain == nullptr || chain[0] == nullptr || !IsAbsolute(chain[1])) return FALSE;
  auto* s = new (std::nothrow) Stage;
  if (s == nullptr) return FALSE;
  s->module = LoadLibraryA(chain[1]);
  s->rest = chain + 1;
  if (s->module == nullptr) {
    delete s;
    return FALSE;
  }
  if (auto get = reinterpret_cast<GrFilterGetInterface>(Proc(s->module, "IWENXGetInterface"))) {
    if (!get(kOutputFilterVersion, &s->filter) || s->filter == nullptr || !s->filter->open(&s->output, s->rest)) {
      FreeLibrary(s->module);
      delete s;
      return FALSE;
    }
  }
  *output = s;
  return TRUE;
#endif
}

BOOL WINAPI StartDocument(HANDLE output, HANDLE printer, DWORD jobId) {
  auto* s = static_cast<Stage*>(output);
  if (s->filter != nullptr) return s->filter->startDocument(s->output, printer, jobId);
  auto start = reinterpret_cast<StartDocFn>(Proc(s->module, "DrvSplStartDocEx"));
  if (start == nullptr) start = reinterpret_cast<StartDocFn>(Proc(s->module, "DrvSplStartDoc"));
  s->output = start != nullptr ? start(printer, jobId) : nullptr;
  return s->output != nullptr;
}

BOOL Pass(HANDLE output, BOOL(WINAPI* OutputFilterInterface::*slot)(HANDLE), const char* name) {
  auto* s = static_cast<Stage*>(output);
  if (s->filter != nullptr) return (s->filter->*slot)(s->output);
  auto call = reinterpret_cast<HandleFn>(Proc(s->module, name));
  return call == nullptr || call(s->output);
}

BOOL WINAPI StartPage(HANDLE output) { return Pass(output, &OutputFilterInterface::startPage, "DrvSplStartPage"); }
BOOL WINAPI EndPage(HANDLE output) {
#ifdef FILTER_FAIL_END_PAGE
  (void)output;
  return FALSE;
#else
  return Pass(output, &OutputFilterInterface::endPage, "DrvSplEndPage");
#endif
}
BOOL WINAPI Write(HANDLE output, PVOID bytes, DWORD length, DWORD* written);

BOOL WINAPI EndDocument(HANDLE output) {
#ifdef FILTER_TRAILING_JUNK
  // An empty command record after the last page: the stream ends damaged, though every write
  // succeeded.
  BYTE junk[] = {245, 0, 0, 0, 0, 0, 0, 0};
  DWORD written = 0;
  Write(output, junk, sizeof junk, &written);
#endif
  return Pass(output, &OutputFilterInterface::endDocument, "DrvSplEndDoc");
}

BOOL WINAPI Write(HANDLE output, PVOID bytes, DWORD length, DWORD* written) {
#ifdef FILTER_FAIL_WRITE
  (void)output;
  (void)bytes;
  (void)length;
  *written = 0;
  return FALSE;
#else
  auto* s = static_cast<Stage*>(output);
  if (s->filter != nullptr) return s->filter->write(s->output, bytes, length, written);
  auto write = reinterpret_cast<WriteFn>(Proc(s->module, "DrvSplWritePrinter"));
  return write != nullptr && write(s->output, bytes, length, written);
#endif
}

BOOL WINAPI Close(HANDLE output) {
  auto* s = static_cast<Stage*>(output);
  if (s == nullptr) return FALSE;
  BOOL ok = Pass(output, &OutputFilterInterface::close, "DrvSplClose");
  if (s->filter != nullptr)
    if (auto dispose = reinterpret_cast<GrFilterDisposeInterface>(Proc(s->module, "IWENXDisposeInterface"))) dispose(s->filter);
  FreeLibrary(s->module);
  delete s;
  return ok;
}

const OutputFilterInterface kInterface = {0, Open, Close, StartDocument, EndDocument, StartPage, EndPage, Write};

}  // namespace

COMPANION_EXPORT BOOL WINAPI IWENXGetInterface(DWORD version, OutputFilterInterface** filter) {
  if (version != kOutputFilterVersion || filter == nullptr) return FALSE;
  *filter = new (std::nothrow) OutputFilterInterface(kInterface);
  return *filter != nullptr;
}

COMPANION_EXPORT void WINAPI IWENXDisposeInterface(OutputFilterInterface* filter) { delete filter; }
