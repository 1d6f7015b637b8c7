// Where the job's bytes go and how they are checked: the spool file on the machine, its delivery
// to the output path, and the read-back of the written stream.
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>

#include "print_device.h"
#include "setup.h"
#include "text/utf8.h"
#include "winplat/host.h"
#include "wenxstream.h"

namespace wenxprint {
namespace {

// The most bytes of a title the job-name line carries.
constexpr int kJobNameLineBytes = 232;

std::atomic<unsigned> g_spoolCounter{0};
// The host path of this process's spool files up to their number ("<root>/C/Windows/Temp/
// wenxprint-<pid>-"), kept for a signal handler, which may not allocate.
char g_spoolPrefix[4096] = {};
std::atomic<bool> g_spoolPrefixSet{false};
// A copy of the stream being made beside the output path (the spool folder on another file
// system), for a signal handler to remove; empty when there is none.
char g_partialCopy[4096] = {};
volatile sig_atomic_t g_partialCopySet = 0;
// Set once a stream is in place at its output path.
volatile sig_atomic_t g_delivered = 0;

// Blocks the interruptions a user sends while the earlier output makes way for the new one, so
// that either stays whole: an interruption waits for the rename and finds the stream delivered.
class InterruptionsHeld {
 public:
  InterruptionsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  ~InterruptionsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  InterruptionsHeld(const InterruptionsHeld&) = delete;
  InterruptionsHeld& operator=(const InterruptionsHeld&) = delete;

 private:
  sigset_t before_;
};

// Puts `from` at `to` by a rename, the earlier regular file at `to` renamed aside first and
// removed after: a rename over an existing file makes some file systems write the new file's data
// out before the rename returns (their guard for editors that replace files), which the job would
// wait for. A rename that fails puts the earlier file back. Across file systems nothing is
// touched (EXDEV): the earlier file stays for the copy's way in.
void MoveInPlace(const std::string& from, const std::string& to, std::error_code* ec) {
  const InterruptionsHeld held;
  const std::filesystem::path target(to);
  const std::string parent = target.parent_path().empty() ? "." : target.parent_path().string();
  struct stat source {}, folder {};
  if (stat(from.c_str(), &source) != 0 || stat(parent.c_str(), &folder) != 0) {
    *ec = std::error_code(errno, std::generic_category());
    return;
  }
  if (source.st_dev != folder.st_dev) {
    *ec = std::make_error_code(std::errc::cross_device_link);
    return;
  }
  std::error_code ignored;
  const std::string aside =
      (target.parent_path() / ("." + target.filename().string() + ".wenxprint-earlier-" + std::to_string(getpid())))
          .string();
  bool moved = false;
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(to, ignored))) {
    std::filesystem::rename(to, aside, ignored);
    moved = !ignored;
  }
  std::filesystem::rename(from, to, *ec);
  if (*ec) {
    if (moved) std::filesystem::rename(aside, to, ignored);
    return;
  }
  g_delivered = 1;
  if (moved) std::filesystem::remove(aside, ignored);
}

}  // namespace

namespace {

// The title as the stream's job-name line carries it ("@PJL SET JOBNAME = \"...\""), read back
// in the machine's ANSI code page; false when the stream holds no such line.
bool CarriedTitle(const std::string& streamPath, std::u16string* carried) {
  constexpr size_t kPrefix = size_t(256) << 10;  // the job headers open the stream
  FILE* file = std::fopen(streamPath.c_str(), "rb");
  if (file == nullptr) return false;
  std::vector<uint8_t> prefix(kPrefix);
  prefix.resize(std::fread(prefix.data(), 1, prefix.size(), file));
  std::fclose(file);
  WsStream stream;
  WsParseStream(prefix, &stream);
  constexpr std::string_view kLine = "@PJL SET JOBNAME = \"";
  for (const WsRecord& record : stream.records) {
    if (record.type != kWsJobHeader || record.payloadOffset + record.length > prefix.size()) continue;
    const std::span<const uint8_t> payload = stream.Payload(record);
    const std::string_view text(reinterpret_cast<const char*>(payload.data()), payload.size());
    const size_t at = text.find(kLine);
    if (at == std::string_view::npos) continue;
    const size_t from = at + kLine.size(), end = text.find("\"\r\n", from);
    if (end == std::string_view::npos) continue;
    const std::string bytes(text.substr(from, end - from));
    carried->assign(bytes.size(), u'\0');
    const int chars = bytes.empty() ? 0
                                    : MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()),
                                                          reinterpret_cast<LPWSTR>(carried->data()), int(bytes.size()));
    carried->resize(chars > 0 ? size_t(chars) : 0);
    return true;
  }
  return false;
}

}  // namespace

// The job header carries the printer's name (PRINTERNAME) and the document's title (JOBNAME) in
// the machine's ANSI code page, where a character the page lacks goes out as '?'; the job-name
// line also holds a limited number of bytes, with apostrophes for double quotes and blanks for
// control characters. The user hears once a job what the header carries whenever it differs from
// what was given, or a printer on the other end shows names nobody gave.
void PrintDevice::NoteNamesTheHeaderLoses(const std::u16string& title, PrintReport* report) const {
  UINT page = 0;
  std::string lost;
  bool codePageLoses = false, lineChanges = false;
  const std::u16string printerHeld = wenxsetup::SetupNameAsTheCodePageHoldsIt(options_.printer, &page);
  if (!printerHeld.empty()) {
    codePageLoses = true;
    lost = "the printer name \"" + wenxsetup::ToUtf8(options_.printer) + "\" as \"" + wenxsetup::ToUtf8(printerHeld) +
           "\" (PRINTERNAME)";
  }
  // The title as the written stream carries it; without a stream, as the code page holds it.
  const std::u16string inCodePage = wenxsetup::SetupNameAsTheCodePageHoldsIt(title, nullptr);
  std::u16string titleHeld;
  if (options_.outputPath.empty() || !CarriedTitle(options_.outputPath, &titleHeld))
    titleHeld = inCodePage.empty() ? title : inCodePage;
  if (titleHeld != title) {
    codePageLoses = codePageLoses || !inCodePage.empty();
    lineChanges = titleHeld != (inCodePage.empty() ? title : inCodePage);
    if (!lost.empty()) lost += " and ";
    lost += "the title \"" + wenxsetup::ToUtf8(title) + "\" as \"" + wenxsetup::ToUtf8(titleHeld) + "\" (JOBNAME)";
  }
  if (lost.empty()) return;
  std::string why = codePageLoses ? "the machine's ANSI code page " + std::to_string(page) + " lacks some of their characters" : "";
  if (lineChanges)
    why = "the job-name line holds " + std::to_string(kJobNameLineBytes) +
          " bytes at most, with apostrophes for double quotes and blanks for control characters" +
          (why.empty() ? "" : ", and " + why);
  report->warnings.push_back("the job header carries " + lost + ": " + why);
}

bool StreamDeliveredNow() { return g_delivered != 0; }

void RemoveSpoolFilesNow() {
  if (g_partialCopySet != 0) unlink(g_partialCopy);
  if (!g_spoolPrefixSet.load()) return;
  const unsigned made = g_spoolCounter.load();
  char path[sizeof g_spoolPrefix + 32];
  size_t base = 0;
  while (g_spoolPrefix[base] != 0 && base + 1 < sizeof g_spoolPrefix) path[base] = g_spoolPrefix[base], ++base;
  for (unsigned n = 0; n < made; ++n) {
    char digits[16];
    size_t count = 0;
    unsigned v = n;
    do digits[count++] = char('0' + v % 10), v /= 10; while (v != 0);
    size_t at = base;
    while (count != 0) path[at++] = digits[--count];
    for (const char* end = ".wenx"; *end != 0; ++end) path[at++] = *end;
    path[at] = 0;
    unlink(path);
  }
}

// Where the spooler writes the job: a file of the machine's spool folder, moved to the output path
// when the job is whole (also for an output path inside the machine), so that the earlier file
// there stays as it was until then.
int PrintDevice::SpoolTarget(std::u16string* spoolFile, std::string* spoolHost, std::string* error) {
  if (options_.outputPath.empty()) return 1;
  const std::u16string folder = u"C:\\Windows\\Temp";
  CreateDirectoryW(reinterpret_cast<LPCWSTR>(u"C:\\Windows"), nullptr);
  CreateDirectoryW(reinterpret_cast<LPCWSTR>(folder.c_str()), nullptr);
  std::u16string name;
  wenxtext::DecodeUtf8("\\wenxprint-" + std::to_string(getpid()) + "-" + std::to_string(g_spoolCounter.fetch_add(1)) + ".wenx",
             &name);
  *spoolFile = folder + name;
  char host[4096] = {};
  if (WinplatMapPath(reinterpret_cast<LPCWSTR>(spoolFile->c_str()), host, sizeof host) == 0)
    return *error = "the machine has no folder for the job's output", 0;
  *spoolHost = host;
  if (!g_spoolPrefixSet.load()) {
    const std::string prefix = std::string(host).substr(0, std::string(host).rfind('-') + 1);
    if (prefix.size() < sizeof g_spoolPrefix) {
      prefix.copy(g_spoolPrefix, prefix.size());
      g_spoolPrefixSet.store(true);
    }
  }
  return 1;
}

int PrintDevice::DeliverOutput(const std::string& spoolHost, PrintReport* report, std::string* error) {
  std::error_code ec;
  MoveInPlace(spoolHost, options_.outputPath, &ec);
  if (!ec) return 1;
  // Another file system, or a spool folder that no longer lets the file go: a copy made beside the
  // output path, then renamed into place, so that the output is never a part of the stream.
  const std::filesystem::path out(options_.outputPath);
  const std::string partial =
      (out.parent_path() / ("." + out.filename().string() + ".wenxprint-" + std::to_string(getpid()))).string();
  if (partial.size() < sizeof g_partialCopy) {
    partial.copy(g_partialCopy, partial.size());
    g_partialCopy[partial.size()] = 0;
    g_partialCopySet = 1;
  }
  std::filesystem::copy_file(spoolHost, partial, std::filesystem::copy_options::overwrite_existing, ec);
  std::error_code removed;
  std::filesystem::remove(spoolHost, removed);
  if (!ec) MoveInPlace(partial, options_.outputPath, &ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
  }
  g_partialCopySet = 0;
  if (ec) return *error = "cannot write " + options_.outputPath + ": " + ec.message(), 0;
  // The stream is delivered whole; a spool file left behind does not undo that, but it may be
  // large, so the user hears of it.
  if (removed)
    report->warnings.push_back("the stream was delivered, but its spool file " + spoolHost +
                               " could not be removed (" + removed.message() + "); remove it by hand");
  return 1;
}

// The written stream read back piece by piece and judged page by page, so that memory does not
// grow with the stream. A failed read says why; it never passes for an empty stream.
void PrintDevice::ReadBack(PrintReport* report) {
  std::error_code ec;
  if (std::filesystem::file_size(options_.outputPath, ec) == uintmax_t(-1) || ec) {
    report->readBackError = "cannot find " + options_.outputPath + ": " + ec.message();
    return;
  }
  WsStreamTally tally;
  std::vector<WsFault> faults;
  if (!WsCheckStreamFile(options_.outputPath.c_str(), &tally, &faults, &report->readBackError)) return;
  report->bytes = tally.bytes;
  report->records = size_t(tally.records);
  report->streamPages = size_t(tally.pages);
  report->faults = faults.size();
  report->pagesNotJudged = tally.pagesNotJudged;
  report->commandsChecked = tally.pagesNotJudged == 0;
  report->readBack = true;
}

void PrintDevice::StreamSize(PrintReport* report) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(options_.outputPath, ec);
  if (!ec) report->bytes = size;
}

}  // namespace wenxprint
