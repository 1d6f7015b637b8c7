// Print jobs: the queue of this process, filled by host code, read with GetJobW.
#include <algorithm>
#include <mutex>

#include "spooler_internal.h"
#include "winplat/spooler_host.h"

using namespace wp::spool;

namespace {

// Keeps this process's print jobs in one list, in the order they were added, behind a single
// mutex. Host calls add, update and remove entries, while GetJobW copies one entry out under the
// lock and packs it into the caller's buffer. A job is tied to its printer only by name, compared
// without case, so a printer's renaming or removal has to be carried over through RenameJobsOf or
// RemoveJobsOf.
struct Job {
  DWORD id = 0;
  std::u16string printer, document, user, datatype;
  std::string devmode;
  DWORD status = 0, totalPages = 0, pagesPrinted = 0;
  SYSTEMTIME submitted{};
};

// Guards the list and g_nextJob. It is not recursive, so code holding it must not call the
// functions here that lock it themselves, such as CountJobs.
std::mutex g_jobLock;
// Allocated once and never freed, so the list stays usable while other statics are destroyed at
// exit.
std::vector<Job>& Jobs() {
  static auto* j = new std::vector<Job>();
  return *j;
}
// Starts at 1 because 0 means failure from WinplatAddJob and "not found" in GetJobW.
DWORD g_nextJob = 1;

}  // namespace

namespace wp::spool {

DWORD CountJobs(std::u16string_view printer) {
  std::lock_guard<std::mutex> g(g_jobLock);
  return static_cast<DWORD>(
      std::count_if(Jobs().begin(), Jobs().end(), [&](const Job& j) { return EqualNoCase(j.printer, printer); }));
}

void RemoveJobsOf(std::u16string_view printer) {
  std::lock_guard<std::mutex> g(g_jobLock);
  std::erase_if(Jobs(), [&](const Job& j) { return EqualNoCase(j.printer, printer); });
}

void RenameJobsOf(std::u16string_view printer, std::u16string_view newName) {
  std::lock_guard<std::mutex> g(g_jobLock);
  for (auto& j : Jobs())
    if (EqualNoCase(j.printer, printer)) j.printer = newName;
}

}  // namespace wp::spool

WINPLAT_API DWORD WinplatAddJob(LPCWSTR printerName, LPCWSTR document, LPCWSTR userName, LPCWSTR datatype,
                                const DEVMODEW* devmode, DWORD totalPages) {
  PrinterRecord r;
  if (!printerName || LoadPrinter(wp::WView(printerName), &r) != ERROR_SUCCESS) return 0;
  Job j;
  if (devmode) {
    size_t total = 0;
    if (!DevmodeSize(devmode, &total)) return 0;
    // Copies dmSize + dmDriverExtra bytes, so the driver's private part is kept too.
    j.devmode.assign(reinterpret_cast<const char*>(devmode), total);
  }
  j.printer = r.name;
  j.document = wp::WView(document);
  j.user = userName ? std::u16string(wp::WView(userName)) : wp::FromUtf8(wp::MachineSetting("user_name", "User"));
  j.datatype = datatype ? std::u16string(wp::WView(datatype)) : std::u16string(u"RAW");
  j.totalPages = totalPages;
  j.status = JOB_STATUS_SPOOLING;
  wp::WallTime(&j.submitted, true);
  std::lock_guard<std::mutex> g(g_jobLock);
  // Numbering and appending happen under one lock, so concurrent callers get distinct ids.
  j.id = g_nextJob++;
  Jobs().push_back(std::move(j));
  return Jobs().back().id;
}

WINPLAT_API BOOL WinplatSetJobStatus(DWORD jobId, DWORD status, DWORD pagesPrinted) {
  std::lock_guard<std::mutex> g(g_jobLock);
  for (auto& j : Jobs()) {
    if (j.id != jobId) continue;
    // Replaces the whole status, so a caller must pass every flag that should stay set.
    j.status = status;
    j.pagesPrinted = pagesPrinted;
    return TRUE;
  }
  return FALSE;
}

WINPLAT_API BOOL WinplatRemoveJob(DWORD jobId) {
  std::lock_guard<std::mutex> g(g_jobLock);
  return std::erase_if(Jobs(), [&](const Job& j) { return j.id == jobId; }) ? TRUE : FALSE;
}

WINPLAT_API BOOL WINAPI GetJobW(HANDLE hPrinter, DWORD JobId, DWORD Level, LPBYTE pJob, DWORD cbBuf,
                                LPDWORD pcbNeeded) {
  auto ph = LookupPrinter(hPrinter);
  if (!ph) return FALSE;
  if (Level != 1 && Level != 2) return Fail(ERROR_INVALID_LEVEL);
  Job job;
  DWORD position = 0;
  {
    std::lock_guard<std::mutex> g(g_jobLock);
    for (const auto& j : Jobs()) {
      if (!wp::EqualNoCase(j.printer, ph->name)) continue;
      // Counts this printer's jobs only, from 1: with jobs for A, B, A in the list, the last one
      // has position 2.
      ++position;
      if (j.id == JobId) {
        job = j;
        break;
      }
    }
  }
  // The id is still 0 when no job matched, which includes an id that belongs to another printer's
  // queue.
  if (job.id == 0) return Fail(ERROR_INVALID_PARAMETER);
  PrinterRecord r;
  if (Level == 2 && LoadPrinter(ph->name, &r) != ERROR_SUCCESS) return Fail(ERROR_PRINTER_DELETED);
  std::u16string machine = u"\\\\" + wp::FromUtf8(wp::MachineSetting("computer_name", "WINPLAT"));
  size_t fixed = Level == 1 ? sizeof(JOB_INFO_1W) : sizeof(JOB_INFO_2W);
  // Both levels share these fields under the same names.
  auto common = [&](Packer& pk, auto* o) {
    o->JobId = job.id;
    o->pPrinterName = pk.Str(job.printer);
    o->pMachineName = pk.Str(machine);
    o->pUserName = pk.Str(job.user);
    o->pDocument = pk.Str(job.document);
    o->pDatatype = pk.Str(job.datatype);
    o->pStatus = nullptr;
    o->Status = job.status;
    o->Priority = 1;
    o->Position = position;
    o->TotalPages = job.totalPages;
    o->PagesPrinted = job.pagesPrinted;
    o->Submitted = job.submitted;
  };
  // The fill may run twice, to count and then to write; working on the copied job gives both
  // passes the same data without holding the lock.
  DWORD rc = PackRecords(pJob, cbBuf, pcbNeeded, fixed, [&](Packer& pk, BYTE* rec) {
    if (Level == 1) {
      common(pk, reinterpret_cast<JOB_INFO_1W*>(rec));
      return;
    }
    auto* o = reinterpret_cast<JOB_INFO_2W*>(rec);
    common(pk, o);
    o->pNotifyName = pk.Str(job.user);
    o->pPrintProcessor = pk.Str(r.printProcessor);
    o->pParameters = pk.Str(u"");
    o->pDriverName = pk.Str(r.driver);
    o->pDevMode = job.devmode.empty() ? nullptr : reinterpret_cast<LPDEVMODEW>(pk.Blob(job.devmode));
    o->pSecurityDescriptor = nullptr;
  });
  return rc == ERROR_SUCCESS ? TRUE : Fail(rc);
}
