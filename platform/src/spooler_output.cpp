// The data path of print jobs: a document started on a printer handle, its pages, and its bytes
// delivered to a file.
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <new>

#include "files_private.h"
#include "spooler_internal.h"
#include "winplat/ddi.h"
#include "winplat/spooler_host.h"

using namespace wp::spool;

namespace {

struct OpenJob {
  DWORD id = 0;
  std::FILE* file = nullptr;
  std::shared_ptr<char[]> buffer;  // the file's, until it is closed
  std::string hostPath;  // the output file, empty when the bytes go nowhere
  DWORD pages = 0;
};

std::mutex g_outputLock;
std::map<HANDLE, OpenJob>& OpenJobs() {
  static auto* m = new std::map<HANDLE, OpenJob>();
  return *m;
}
// Bytes still taken in full before the test hook's limit applies; (DWORD)-1: no limit.
DWORD g_writeBudget = DWORD(-1);
bool g_writeFails = false;

// A port names a file when it is a full path with a drive ("C:\out.prn"); "LPT1:" and the like
// name devices.
bool PortIsFile(const std::u16string& port) {
  return port.size() > 3 && port[1] == u':' && port[2] == u'\\';
}

BOOL EndJob(HANDLE h, bool keepOutput) {
  if (!LookupPrinter(h)) return FALSE;
  OpenJob job;
  {
    std::lock_guard<std::mutex> g(g_outputLock);
    auto it = OpenJobs().find(h);
    if (it == OpenJobs().end()) return Fail(ERROR_INVALID_PRINTER_STATE);
    job = it->second;
    OpenJobs().erase(it);
  }
  bool ok = true;
  if (job.file != nullptr) ok = std::fclose(job.file) == 0;
  if (!keepOutput && !job.hostPath.empty()) std::remove(job.hostPath.c_str());
  WinplatRemoveJob(job.id);
  return ok ? TRUE : Fail(ERROR_WRITE_FAULT);
}

}  // namespace

WINPLAT_API DWORD WINAPI StartDocPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pDocInfo) {
  auto ph = LookupPrinter(hPrinter);
  if (!ph) return 0;
  if (Level != 1) return Fail(ERROR_INVALID_LEVEL), 0;
  const auto* info = reinterpret_cast<const DOC_INFO_1W*>(pDocInfo);
  if (info == nullptr) return Fail(ERROR_INVALID_PARAMETER), 0;
  {
    std::lock_guard<std::mutex> g(g_outputLock);
    if (OpenJobs().count(hPrinter)) return Fail(ERROR_INVALID_PRINTER_STATE), 0;
  }
  PrinterRecord r;
  if (LoadPrinter(ph->name, &r) != ERROR_SUCCESS) return Fail(ERROR_INVALID_PRINTER_NAME), 0;
  std::u16string target;
  if (info->pOutputFile != nullptr && info->pOutputFile[0] != 0) target = wp::WView(info->pOutputFile);
  else if (PortIsFile(r.port)) target = r.port;
  OpenJob job;
  if (!target.empty()) {
    DWORD error = 0;
    if (!wp::MapPath(target, &job.hostPath, &error)) return Fail(error), 0;
    // The output is a file of the machine: a folder outside it takes none, and a link to outside
    // the file's name holds is replaced, never written through.
    if (const DWORD outside = wp::WriteOutsideRoot(job.hostPath, false)) return Fail(outside), 0;
    if (wp::IsLinkOutOfRoot(job.hostPath)) unlink(job.hostPath.c_str());
    job.file = std::fopen(job.hostPath.c_str(), "wb");
    if (job.file == nullptr) return Fail(ERROR_PATH_NOT_FOUND), 0;
    // Drivers write a job in blocks of a few kilobytes: gathered into larger writes, a job of
    // megabytes costs a few dozen system calls rather than a thousand.
    constexpr size_t kGather = size_t(64) << 10;
    job.buffer.reset(new (std::nothrow) char[kGather]);
    if (job.buffer != nullptr) std::setvbuf(job.file, job.buffer.get(), _IOFBF, kGather);
  }
  job.id = WinplatAddJob(ph->name.c_str(), info->pDocName != nullptr ? info->pDocName : u"", nullptr,
                         info->pDatatype, nullptr, 0);
  if (job.id == 0) {
    if (job.file != nullptr) std::fclose(job.file);
    return Fail(ERROR_INVALID_PRINTER_NAME), 0;
  }
  WinplatSetJobStatus(job.id, JOB_STATUS_SPOOLING | JOB_STATUS_PRINTING, 0);
  std::lock_guard<std::mutex> g(g_outputLock);
  OpenJobs()[hPrinter] = job;
  return job.id;
}

static BOOL CountPage(HANDLE hPrinter, bool end) {
  if (!LookupPrinter(hPrinter)) return FALSE;
  std::lock_guard<std::mutex> g(g_outputLock);
  auto it = OpenJobs().find(hPrinter);
  if (it == OpenJobs().end()) return Fail(ERROR_INVALID_PRINTER_STATE);
  if (end) ++it->second.pages;
  return TRUE;
}

WINPLAT_API BOOL WINAPI StartPagePrinter(HANDLE hPrinter) { return CountPage(hPrinter, false); }

WINPLAT_API BOOL WINAPI EndPagePrinter(HANDLE hPrinter) { return CountPage(hPrinter, true); }

WINPLAT_API BOOL WINAPI WritePrinter(HANDLE hPrinter, LPVOID pBuf, DWORD cbBuf, LPDWORD pcWritten) {
  if (pcWritten != nullptr) *pcWritten = 0;
  if (!LookupPrinter(hPrinter)) return FALSE;
  if (pcWritten == nullptr || (pBuf == nullptr && cbBuf != 0)) return Fail(ERROR_INVALID_PARAMETER);
  std::lock_guard<std::mutex> g(g_outputLock);
  auto it = OpenJobs().find(hPrinter);
  if (it == OpenJobs().end()) return Fail(ERROR_SPL_NO_STARTDOC);
  DWORD take = cbBuf;
  if (g_writeBudget != DWORD(-1)) {
    if (take > g_writeBudget) {
      if (g_writeFails) return Fail(ERROR_WRITE_FAULT);
      take = g_writeBudget;
    }
    g_writeBudget -= take;
  }
  if (it->second.file != nullptr && take != 0 && std::fwrite(pBuf, 1, take, it->second.file) != take)
    return Fail(ERROR_WRITE_FAULT);
  *pcWritten = take;
  return TRUE;
}

WINPLAT_API BOOL WINAPI EndDocPrinter(HANDLE hPrinter) { return EndJob(hPrinter, true); }

WINPLAT_API BOOL WINAPI AbortPrinter(HANDLE hPrinter) { return EndJob(hPrinter, false); }

WINPLAT_API void WinplatLimitJobWrites(DWORD bytes, BOOL fail) {
  std::lock_guard<std::mutex> g(g_outputLock);
  g_writeBudget = bytes;
  g_writeFails = fail != FALSE;
}

WINPLAT_API BOOL WINAPI EngWritePrinter(HANDLE hPrinter, LPVOID pBuf, DWORD cbBuf, LPDWORD pcWritten) {
  return WritePrinter(hPrinter, pBuf, cbBuf, pcWritten);
}
