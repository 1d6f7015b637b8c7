// The data path of print jobs: a document started on a printer handle, its pages, and its bytes
// delivered to a file.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

// A job's bytes reach its file gathered into larger writes: drivers hand them over a few kilobytes
// at a time, and a job of megabytes would otherwise cost a system call per block. Past a few
// megabytes (a raster job runs to hundreds) the gathered writes grow, each starting where one of
// its size would: the system then keeps the file's pages in larger pieces, which cost less to fill
// and to free when the file is replaced.
constexpr size_t kGather = size_t(64) << 10;
constexpr size_t kLargeGather = size_t(1) << 20;
constexpr uint64_t kLargeGatherFrom = uint64_t(16) << 20;

struct OutputFile {
  int fd = -1;
  std::unique_ptr<char[]> buffer;
  size_t capacity = 0;
  size_t used = 0;
  uint64_t written = 0;  // bytes handed to the system

  // Hands `n` bytes to the system whole; false when a write fails.
  bool WriteAll(const char* bytes, size_t n) {
    if (!wp::WriteAllBytes(fd, bytes, n)) return false;
    written += n;
    return true;
  }
  // The gathered bytes written; then a larger buffer where the file has grown long.
  bool Flush() {
    const bool ok = WriteAll(buffer.get(), used);
    used = 0;
    if (ok && capacity < kLargeGather && written >= kLargeGatherFrom) {
      if (char* larger = new (std::nothrow) char[kLargeGather]) buffer.reset(larger), capacity = kLargeGather;
    }
    return ok;
  }
  bool Put(const char* bytes, size_t n) {
    if (buffer == nullptr) return WriteAll(bytes, n);
    while (n != 0) {
      // Full when the file reaches the next multiple of the buffer's size.
      const size_t room = capacity - size_t(written % capacity) - used;
      const size_t take = n < room ? n : room;
      std::memcpy(buffer.get() + used, bytes, take);
      used += take, bytes += take, n -= take;
      if (take == room && !Flush()) return false;
    }
    return true;
  }
  bool Close() {
    const bool ok = buffer == nullptr || Flush();
    return ::close(fd) == 0 && ok;
  }
};

struct OpenJob {
  DWORD id = 0;
  std::shared_ptr<OutputFile> file;  // null when the bytes go nowhere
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
  if (job.file != nullptr) ok = job.file->Close();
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
    const int fd = ::open(job.hostPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return Fail(ERROR_PATH_NOT_FOUND), 0;
    job.file = std::make_shared<OutputFile>();
    job.file->fd = fd;
    job.file->buffer.reset(new (std::nothrow) char[kGather]);
    if (job.file->buffer != nullptr) job.file->capacity = kGather;
  }
  job.id = WinplatAddJob(ph->name.c_str(), info->pDocName != nullptr ? info->pDocName : u"", nullptr,
                         info->pDatatype, nullptr, 0);
  if (job.id == 0) {
    if (job.file != nullptr) job.file->Close();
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
  if (it->second.file != nullptr && take != 0 && !it->second.file->Put(static_cast<const char*>(pBuf), take))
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
