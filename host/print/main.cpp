// wenxprint: prints a document through the graphics library on a stand-in machine into a WENX
// print-stream file. The machine folder is set up first when it holds no printer (the drivers
// from the build output, the project's model description, one printer).
// Exit status: 0 printed, 1 failed (the message names the call or the step), 2 usage error.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "document.h"
#include "model_check.h"
#include "store/settings_ini_check.h"
#include "print_host.h"
#include "setup.h"
#include "text/utf8.h"
#include "uires.h"
#include "winplat/host.h"
#include "wenxstream.h"

namespace {

constexpr char kUsage[] =
    "usage: wenxprint [--machine DIR] --out FILE [options] (DOCUMENT | --generate PAGES)\n";
constexpr char kHelp[] =
    "Prints a document through the graphics library on a stand-in machine into a print-stream file.\n"
    "\n"
    "  DOCUMENT            a document file (docs/usage.md, \"The document format\")\n"
    "  --generate PAGES    print a generated document of 1..10000 pages instead\n"
    "  --machine DIR       the machine folder (also spelt --root); else $WINPLAT_ROOT. A folder\n"
    "                      without a printer is set up with the driver and one printer first\n"
    "  --out FILE          the print-stream file in a folder that can be written; - writes the\n"
    "                      stream to standard output; a device or FIFO is written into, not replaced;\n"
    "                      a file is replaced only by a whole stream, and a second run for it waits\n"
    "  --printer NAME      the printer to print on (names match without regard to case); without\n"
    "                      it, the machine's default printer, marked so by `wenxsetup list`\n"
    "  --raster            print in raster mode: the engine draws each band, the driver sends it\n"
    "  --emf               play the pages back as the spooler does from a journal\n"
    "  --page-images DIR   also write each page as a picture at about 150 dpi, DIR/page-0001.png ...:\n"
    "                      the page's bands joined (a vector job is printed once more in raster mode)\n"
    "  --set NAME=VALUE    change a setting of the job (dmCopies=2, xdmColorProcess=1, 704=1);\n"
    "                      settings the driver changes are reported after the job\n"
    "  --devmode FILE      print with a DEVMODE saved from the document sheet (wenxui --save-devmode),\n"
    "                      as an application that got it from the sheet hands it to the driver; one of\n"
    "                      another size or driver version goes through the driver's conversion, one\n"
    "                      whose size fields do not describe the file is refused (status 2); --set\n"
    "                      changes apply on top of it\n"
    "  --max-stream SIZE   refuse a raster job whose stream would be larger than SIZE bytes (k, M\n"
    "                      and G multiply by 1000, a million, a billion); before any page, a raster\n"
    "                      job is estimated (each page's bands by its setup, headers included, never\n"
    "                      below what it writes), said when over 1 GB, and refused (status 2) when\n"
    "                      over this or the free space it is written to\n"
    "  --check             read the written stream back and judge every command; a stream with a\n"
    "                      fault, or one that cannot be read back, ends the run with status 1\n"
    "  --list-settings     list the printer's job settings: id, name, current value and the values\n"
    "                      the model allows, then exit (no document needed)\n"
    "  --lib-dir DIR       the driver files for a new machine (default: build/lib beside this program)\n"
    "  --model FILE        the model description for a new machine\n"
    "  -h, --help          this text\n"
    "  --                  the end of the options: a DOCUMENT whose name starts with - may follow\n"
    "\n"
    "Exit status: 0 printed; 1 failed: a driver call, the stream, or a document error (an unknown\n"
    "statement, a bad argument, an unknown setting or a value it cannot take in a page line: the\n"
    "message names the document's line); 2 a usage error of the command line, found before the\n"
    "machine is touched (an unknown option, a --set the printer cannot take, a file or folder it\n"
    "names that is missing or of the wrong kind, a --devmode refused), or a raster job larger than\n"
    "the room for its stream.\n";
// The options, for the nearest names to one mistyped.
constexpr const char* kOptions[] = {"--generate", "--machine", "--root", "--out", "--printer", "--raster",
                                    "--emf", "--page-images", "--set", "--devmode", "--max-stream", "--check",
                                    "--list-settings", "--lib-dir", "--model", "--help"};
constexpr char16_t kDriverName[] = u"TAVEN ostira QT K3600 WENX";
constexpr char16_t kDefaultPrinter[] = u"WENX Printer";

// Messages go to standard error when the stream itself goes to standard output.
FILE* g_messages = stdout;

// A message as the terminal can show it: a control byte a document or an argument brought in
// (a NUL of a UTF-16 file, an escape sequence) as \xNN, so the message neither stops at it nor
// works on the terminal. Line breaks of the message itself stay.
std::string Shown(const std::string& text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\n') || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    } else {
      shown += c;
    }
  }
  return shown;
}

int Usage(const std::string& why) {
  std::fprintf(stderr, "wenxprint: %s\n%s(wenxprint --help lists the options)\n", Shown(why).c_str(), kUsage);
  return 2;
}

// A job refused before it starts, for what it asks rather than how it is asked: status 2 as a
// usage error, without the usage line.
int Refused(const std::string& why) {
  std::fprintf(stderr, "wenxprint: %s\n", Shown(why).c_str());
  return 2;
}

int Failed(const std::string& why) {
  std::fprintf(stderr, "wenxprint: %s\n", Shown(why).c_str());
  return 1;
}

void SayWaiting(const std::string& root) {
  std::fprintf(stderr, "wenxprint: the machine %s is in use by another program; waiting for it\n", root.c_str());
}

// A progress line every few seconds once a job has run for a few seconds.
std::chrono::steady_clock::time_point g_started, g_lastProgress;
void Progress(int printed, int total) {
  const auto now = std::chrono::steady_clock::now();
  if (now - g_started < std::chrono::seconds(3) || now - g_lastProgress < std::chrono::seconds(2)) return;
  g_lastProgress = now;
  const double seconds = std::chrono::duration<double>(now - g_started).count();
  std::fprintf(stderr, "wenxprint: page %d of %d printed (%.0f s)\n", printed, total, seconds);
}

// Copies the spooled stream into a descriptor (standard output, a device or a FIFO); false when a
// write fails.
bool CopyStream(const std::string& path, int fd) {
  std::ifstream in(path, std::ios::binary);
  char buffer[1 << 16];
  while (in) {
    in.read(buffer, sizeof buffer);
    const size_t n = size_t(in.gcount());
    size_t done = 0;
    while (done < n) {
      const ssize_t wrote = write(fd, buffer + done, n - done);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) return false;
      done += size_t(wrote);
    }
  }
  return !in.bad();
}

// The files an interrupted job must not leave behind, as fixed buffers a signal handler may read:
// the stream spooled for standard output (or a device), the picture pass's stream and the folder
// of this run's page pictures. The --out itself is written only whole, by a rename at the job's
// end: before that, an earlier file there stays as it was.
char g_leftStdout[4096], g_leftPictures[4096], g_pictureFolder[4096], g_streamName[4096];
// Once the stream is delivered, an interruption keeps it and says so.
volatile sig_atomic_t g_streamKept = 0;
// The stream goes to --out by the job's own rename (not copied into a device or standard output).
volatile sig_atomic_t g_outRenamedIn = 0;
// A regular file was at --out before the job: an interruption before the rename keeps it.
volatile sig_atomic_t g_earlierOut = 0;
// The lock file of the --out this run holds (OutputLock), removed on the way out.
char g_outLockFile[4096];
volatile sig_atomic_t g_outLockHeld = 0;
// Pages the job has, so many pictures at most ("page-0001.png" ...).
volatile sig_atomic_t g_picturePages = 0;

void Keep(char (&into)[4096], const std::string& path) {
  const size_t n = std::min(path.size(), sizeof into - 1);
  path.copy(into, n);
  into[n] = 0;
}

// Appends text to a line of a signal handler, within its size.
size_t Append(char* line, size_t at, size_t size, const char* text) {
  while (*text != 0 && at + 1 < size) line[at++] = *text++;
  line[at] = 0;
  return at;
}

// Removes this run's page pictures, DIR/page-0001.png up to the job's page count (the folder holds
// only this run's: earlier ones were removed before the first page). Safe in a signal handler.
void RemovePicturesNow() {
  if (g_pictureFolder[0] == 0) return;
  char path[4096 + 32];
  const size_t base = Append(path, 0, sizeof path, g_pictureFolder);
  for (int page = 1; page <= g_picturePages; ++page) {
    char digits[16];
    size_t count = 0;
    for (int v = page; v != 0 || count < 4; v /= 10) digits[count++] = char('0' + v % 10);
    size_t at = Append(path, base, sizeof path, "/page-");
    while (count != 0 && at + 1 < sizeof path) path[at++] = digits[--count];
    path[at] = 0;
    Append(path, at, sizeof path, ".png");
    unlink(path);
  }
}

void Interrupted(int signal) {
  wenxprint::RemoveSpoolFilesNow();
  for (const char* path : {g_leftStdout, g_leftPictures}) {
    if (path[0] != 0) unlink(path);
  }
  RemovePicturesNow();
  if (g_outLockHeld) unlink(g_outLockFile);
  const char* name = signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "SIGHUP";
  char line[4096 + 256];
  size_t at = Append(line, 0, sizeof line, "wenxprint: interrupted by ");
  at = Append(line, at, sizeof line, name);
  if (g_streamKept || (g_outRenamedIn && wenxprint::StreamDeliveredNow())) {
    at = Append(line, at, sizeof line, "; the stream was delivered into ");
    at = Append(line, at, sizeof line, g_streamName);
    at = Append(line, at, sizeof line, " and is kept; this run's page pictures and partial files were removed\n");
  } else if (g_outRenamedIn && g_earlierOut) {
    at = Append(line, at, sizeof line, "; the job's partial files were removed, and the earlier ");
    at = Append(line, at, sizeof line, g_streamName);
    at = Append(line, at, sizeof line, " is kept as it was\n");
  } else {
    at = Append(line, at, sizeof line, "; the job's partial files were removed\n");
  }
  if (write(STDERR_FILENO, line, at) < 0) {}
  _exit(128 + signal);
}

void CatchInterruptions() {
  struct sigaction action {};
  action.sa_handler = Interrupted;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, signal);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A program started under nohup keeps ignoring the hang-up.
  struct sigaction hangup {};
  if (sigaction(SIGHUP, nullptr, &hangup) == 0 && hangup.sa_handler != SIG_IGN) sigaction(SIGHUP, &action, nullptr);
}

// An --out held by one run from before its job until its report: a second run for the same file
// waits for the first, as for a machine in use, instead of both saying they printed into a file
// that holds one job. The lock is a hidden file beside the output (".NAME.wenxprint-lock" in the
// output's folder, found through links to that folder), removed when the run lets go.
class OutputLock {
 public:
  OutputLock() = default;
  ~OutputLock() { Release(); }
  OutputLock(const OutputLock&) = delete;
  OutputLock& operator=(const OutputLock&) = delete;

  // Waits while another run holds `out`, saying so once. 0 with a message when the lock file
  // cannot be made (the folder was found writable before).
  int Take(const std::string& out, std::string* error) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(out, ec).lexically_normal();
    std::filesystem::path folder = std::filesystem::weakly_canonical(absolute.parent_path(), ec);
    if (ec) folder = absolute.parent_path();
    path_ = (folder / ("." + absolute.filename().string() + ".wenxprint-lock")).string();
    bool said = false;
    for (;;) {
      fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
      if (fd_ < 0)
        return *error = "--out " + out + ": cannot make its lock file " + path_ + ": " + std::strerror(errno), 0;
      if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (!said) {
          std::fprintf(stderr, "wenxprint: another run is printing into %s; waiting for it\n", out.c_str());
          said = true;
        }
        while (flock(fd_, LOCK_EX) != 0) {
          if (errno != EINTR) return Close(), *error = "--out " + out + ": cannot lock it: " + std::strerror(errno), 0;
        }
      }
      // A run that let go removed the file it held: the lock is the file at the path now.
      struct stat held {}, now {};
      if (fstat(fd_, &held) == 0 && stat(path_.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
          held.st_ino == now.st_ino)
        break;
      Close();
    }
    Keep(g_outLockFile, path_);
    g_outLockHeld = path_.size() < sizeof g_outLockFile ? 1 : 0;
    return 1;
  }
  void Release() {
    if (fd_ < 0) return;
    g_outLockHeld = 0;
    unlink(path_.c_str());
    Close();
  }

 private:
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  std::string path_;
  int fd_ = -1;
};

// The machine's temporary stream files of wenxprint processes that no longer run (killed outright,
// or from a machine folder copied elsewhere): "wenxprint-<pid>-<n>.wenx", "wenxprint-stdout-<pid>.wenx"
// and "wenxprint-pictures-<pid>.wenx".
void RemoveOrphanedSpoolFiles(const std::string& root) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(root + "/C/Windows/Temp", ec)) {
    std::string file = entry.path().filename().string();
    if (file.rfind("wenxprint-", 0) != 0 || !file.ends_with(".wenx")) continue;
    std::string rest = file.substr(10);
    if (rest.rfind("stdout-", 0) == 0) rest = rest.substr(7);
    else if (rest.rfind("pictures-", 0) == 0) rest = rest.substr(9);
    const long pid = std::strtol(rest.c_str(), nullptr, 10);
    if (pid <= 0 || pid == long(getpid())) continue;
    if (kill(pid_t(pid), 0) != 0 && errno == ESRCH) std::filesystem::remove(entry.path(), ec);
  }
}

// Whether two paths name one file (a hard or symbolic link counts); false when either is missing.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

// The stream file must not be one of the job's inputs: writing it would destroy the document, a
// picture it draws or the model description before (or while) they are read.
std::string OutputOverwritesInput(const std::string& out, const std::string& document,
                                  const wenxprint::PrintDocument& head, const std::string& model) {
  if (!document.empty() && SameFile(out, document)) return "it is the document itself";
  const size_t slash = document.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : document.substr(0, slash);
  for (const wenxprint::DocBitmap& b : head.bitmaps) {
    const std::string path = !b.name.empty() && b.name[0] == '/' ? b.name : folder + "/" + b.name;
    if (SameFile(out, path)) return "it is the picture " + b.name + " the document draws (line " + std::to_string(b.line) + ")";
  }
  if (SameFile(out, model)) return "it is the model description";
  return {};
}

// A file or folder the command line names, judged before the machine is touched: one that is
// missing or of the wrong kind is the caller's mistake (status 2). Answers why, or empty.
std::string NamedPathProblem(const std::string& what, const std::string& path, bool folder) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return what + " " + path + ": " + std::strerror(errno);
  if (folder && !S_ISDIR(st.st_mode)) return what + " " + path + ": not a folder";
  if (!folder && S_ISDIR(st.st_mode)) return what + " " + path + ": a folder, not a file";
  if (!folder && access(path.c_str(), R_OK) != 0) return what + " " + path + ": cannot read it: " + std::strerror(errno);
  return {};
}

// Where --out goes, judged before the job so that no mistake there is found after it. A new or
// regular file is written as a whole into its folder (an earlier file removed, the stream moved
// in), so the folder must exist and be writable. Any other file (a device such as /dev/null, a
// FIFO a reader waits on) is written into as standard output is, never replaced: `copiedIn`.
std::string OutputProblem(const std::string& out, bool* copiedIn) {
  struct stat st {};
  if (stat(out.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    *copiedIn = true;
    if (access(out.c_str(), W_OK) != 0) return std::string("cannot write it: ") + std::strerror(errno);
    return {};
  }
  return wenxsetup::SetupOutputFolderProblem(out);
}

// A folder that is no machine yet but holds files of its own: the machine would be set up among
// them, and removing it later would remove them too. Said, not refused: the user may mean it.
void SayOtherFiles(const std::string& root) {
  std::error_code ec;
  std::vector<std::string> names;
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(root, ec)) {
    const std::string name = entry.path().filename().string();
    if (name == ".wenxsetup.lock") continue;  // another tool's lock: a machine on its way
    if (++count <= 3) names.push_back(name);
  }
  if (count == 0) return;
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  if (count > names.size()) list += " and " + std::to_string(count - names.size()) + " more";
  std::fprintf(stderr, "wenxprint: the machine folder %s is no machine yet and holds other files (%s): the machine "
               "is set up among them; give --machine a new or empty folder to keep them apart\n",
               root.c_str(), list.c_str());
}

// A damaged settings INI is said once, before the driver reads it as empty and writes over it; the
// damaged file is kept beside it.
void SayDamagedSettingsFile(const std::u16string& printer) {
  char message[1024];
  if (StoJudgeNamedPrinterSettingsIni(reinterpret_cast<LPCWSTR>(printer.c_str()), message, sizeof message) ==
      kStoIniDamagedKept)
    std::fprintf(stderr, "wenxprint: %s\n", message);
}

// A model description damaged after set-up: the driver refuses to start a job from it, and set-up's
// check of the installed file says which file it is and what it lacks. Empty when the printer's
// model passes the check (the job failed for another reason).
std::string InstalledModelFault(std::u16string printer) {
  HANDLE handle = nullptr;
  if (!OpenPrinterW(reinterpret_cast<LPWSTR>(printer.data()), &handle, nullptr)) return {};
  DWORD need = 0;
  GetPrinterDriverW(handle, nullptr, 2, nullptr, 0, &need);
  std::vector<uint64_t> buffer((need + 7) / 8 + 1);
  const bool read = need != 0 && GetPrinterDriverW(handle, nullptr, 2, reinterpret_cast<LPBYTE>(buffer.data()),
                                                   DWORD(buffer.size() * 8), &need);
  ClosePrinter(handle);
  const auto* info = reinterpret_cast<const DRIVER_INFO_2W*>(buffer.data());
  char host[4096] = {};
  if (!read || info->pDataFile == nullptr || WinplatMapPath(info->pDataFile, host, sizeof host) == 0) return {};
  std::string why;
  return wenxsetup::CheckModelDescription(host, &why) ? std::string() : why;
}

// A failed driver call ("DrvStartPage failed at line 2") may have failed on a damaged model
// description, wherever in the file the damage lies: set-up's check of the installed file names
// it before the document is blamed. Empty for any other failure, or when the model passes.
std::string ModelBehindDriverFailure(const std::u16string& printer, const std::string& error) {
  return error.rfind("Drv", 0) == 0 ? InstalledModelFault(printer) : std::string();
}

// A size of --max-stream: digits with an optional k, M or G (powers of 1000, as sizes are said).
bool ParseSize(const std::string& text, uint64_t* size) {
  size_t digits = 0;
  while (digits < text.size() && unsigned(text[digits] - '0') <= 9) ++digits;
  if (digits == 0 || digits > 15) return false;
  uint64_t value = std::strtoull(text.substr(0, digits).c_str(), nullptr, 10);
  const std::string unit = text.substr(digits);
  const uint64_t scale = unit.empty() ? 1 : unit == "k" || unit == "K" ? 1000 : unit == "M" ? 1000000
                         : unit == "G" ? 1000000000 : 0;
  if (scale == 0 || value > UINT64_MAX / scale) return false;
  *size = value * scale;
  return true;
}

// "2.9 GB", "37.2 MB", "512 bytes".
std::string SizeText(uint64_t bytes) {
  char text[32];
  if (bytes >= 1000000000) std::snprintf(text, sizeof text, "%.1f GB", double(bytes) / 1e9);
  else if (bytes >= 1000000) std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / 1e6);
  else if (bytes >= 1000) std::snprintf(text, sizeof text, "%.1f kB", double(bytes) / 1e3);
  else std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
  return text;
}

// The nearest folder of `path` that exists (a file's own folder, or one above a folder the job
// makes), for asking its file system how much room it has.
std::string ExistingFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::path at = std::filesystem::absolute(path, ec).parent_path();
  while (!at.empty() && !std::filesystem::is_directory(at, ec) && at != at.root_path()) at = at.parent_path();
  return at.empty() ? "." : at.string();
}

// A raster job writes every page's pixels: its stream is estimated before the first page, said
// when large, and refused when it would not fit in the folders it is written to (the machine's
// spool folder, and the output's folder when that is another file system) or past --max-stream.
// Answers 0 with the message when the job must not start.
// A job's pages by their raster bytes: (pages, bytes of each), in the order they first print.
using PageSizes = std::vector<std::pair<size_t, uint64_t>>;

// Each page counted by the setup it prints with: a page line's changes add to those before it, as
// each reset applies them on top of the job's settings. Setups alike are sized once.
PageSizes RasterPageSizes(wenxprint::PrintHost& host, const wenxprint::PrintDocument& head, size_t pages) {
  PageSizes sizes;
  std::vector<std::pair<std::string, std::string>> changes;  // every page line's so far, in order
  std::map<std::string, std::string> setup;                   // the value each setting ends with
  std::map<std::map<std::string, std::string>, uint64_t> sized;
  auto add = [&](size_t count) {
    if (count == 0) return;
    auto known = sized.find(setup);
    if (known == sized.end()) known = sized.emplace(setup, host.RasterPageBytes(changes)).first;
    const auto same = std::find_if(sizes.begin(), sizes.end(), [&](const auto& s) { return s.second == known->second; });
    if (same != sizes.end()) same->first += count;
    else sizes.emplace_back(count, known->second);
  };
  const auto& list = head.pageSettings;
  size_t at = 0;  // pages counted so far
  for (size_t i = 0; i < list.size();) {
    // The pages before this page line print with the setup so far.
    const size_t page = std::max(at, std::min(list[i].page, pages));
    add(page - at);
    at = page;
    for (; i < list.size() && std::max(at, std::min(list[i].page, pages)) == page; ++i) {
      changes.push_back(list[i].setting);
      setup[list[i].setting.first] = list[i].setting.second;
    }
  }
  add(pages - at);
  return sizes;
}

int RasterStreamFits(const char* what, const PageSizes& sizes, const std::vector<std::string>& paths,
                     uint64_t maxStream, std::string* error) {
  uint64_t estimate = 0;
  size_t pages = 0;
  for (const auto& [count, bytes] : sizes) estimate += uint64_t(count) * bytes, pages += count;
  std::string figures = SizeText(estimate) + " (";
  if (sizes.size() == 1) {
    figures += std::to_string(pages) + (pages == 1 ? " page of " : " pages of ") + SizeText(sizes[0].second) + ")";
  } else {
    figures += std::to_string(pages) + " pages:";
    for (const auto& [count, bytes] : sizes)
      figures += (&bytes == &sizes[0].second ? " " : ", ") + std::to_string(count) + " of " + SizeText(bytes);
    figures += ")";
  }
  const std::string sized = std::string(what) + " would take about " + figures;
  if (estimate > maxStream)
    return *error = sized + ", more than --max-stream " + SizeText(maxStream) + " allows", 0;
  std::vector<dev_t> seen;
  for (const std::string& path : paths) {
    const std::string folder = ExistingFolder(path);
    struct stat where {};
    struct statvfs room {};
    if (stat(folder.c_str(), &where) != 0 || statvfs(folder.c_str(), &room) != 0) continue;
    if (std::find(seen.begin(), seen.end(), where.st_dev) != seen.end()) continue;
    seen.push_back(where.st_dev);
    const uint64_t free = uint64_t(room.f_bavail) * room.f_frsize;
    if (estimate > free)
      return *error = sized + ", more than the " + SizeText(free) + " free in " + folder +
                      ": print fewer pages, in vector mode, or into a folder with more room", 0;
  }
  if (estimate > 1000000000) std::fprintf(g_messages, "%s will take about %s\n", what, figures.c_str());
  return 1;
}

// --- The steps of a run -------------------------------------------------------------------------

// A step that lets the run go on; any other answer is the program's exit status.
constexpr int kGoOn = -1;

// What a run knows, gathered step by step. The members that hold something (the document, the
// locks, the drivers) let go at the end of main, in the reverse of this order.
struct Run {
  int argc = 0;
  char** argv = nullptr;
  // The command line.
  std::string machine, out, document, libDir, pageImages, devmodeFile;
  std::string model = std::string(WENX_SOURCE_DIR) + "/common/tests/data/TV52Q179.WXD";
  std::u16string printer;
  int generate = 0;
  bool listSettings = false;
  bool modelGiven = false;
  wenxprint::PrintOptions options;
  uint64_t maxStream = UINT64_MAX;
  // Where the stream goes: standard output, or an --out that is no regular file, is spooled on
  // the machine and copied into its place after the job.
  bool toStandardOutput = false;
  bool streamCopiedIn = false;
  // The document, and how many of its warnings were said before the job.
  wenxprint::DocumentReader reader;
  std::string error;
  size_t warnedBefore = 0;
  // The machine, and the locks on it and on the --out.
  std::string root;
  OutputLock outLock;
  wenxsetup::MachineLock lock;
  // The job, and a vector job's second print for the page pictures.
  wenxprint::PrintOptions pictures;
  bool picturePass = false;
  wenxprint::PrintReport report, pictureReport;
  wenxprint::PrintHost host, pictureHost;
};

// The command line: the options and the document, checked for what they say alone.
int ReadCommandLine(Run& run) {
  std::map<DWORD, int> givenAgain;  // settings --set names more than once: the extra times
  bool optionsEnd = false;          // after "--" an argument is the document, even one that starts with '-'
  const int argc = run.argc;
  char** const argv = run.argv;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (optionsEnd || a == "--") {
      if (!optionsEnd) {
        optionsEnd = true;
      } else if (run.document.empty()) {
        run.document = a;
      } else {
        return Usage("one document only");
      }
      continue;
    }
    auto value = [&](std::string* into) {
      if (i + 1 >= argc) return false;
      *into = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      std::fputs(kHelp, stdout);
      return 0;
    } else if (a == "--machine" || a == "--root") {
      if (!value(&run.machine) || run.machine.empty()) return Usage(a + " needs a folder");
    } else if (a == "--out") {
      if (!value(&run.out) || run.out.empty()) return Usage("--out needs a file (- for standard output)");
    } else if (a == "--printer") {
      if (!value(&v) || v.empty()) return Usage("--printer needs a name");
      run.printer = wenxsetup::FromUtf8(v);
      if (run.printer.empty()) return Usage("--printer: the name is not valid UTF-8");
      // A new machine's printer gets the name; an existing machine's connection may be named too.
      if (const std::string why = wenxsetup::SetupPrinterNameProblem(run.printer, true); !why.empty())
        return Refused(why);
    } else if (a == "--lib-dir") {
      if (!value(&run.libDir)) return Usage("--lib-dir needs a folder");
    } else if (a == "--model") {
      if (!value(&run.model)) return Usage("--model needs a file");
      run.modelGiven = true;
    } else if (a == "--page-images") {
      if (!value(&run.pageImages) || run.pageImages.empty()) return Usage("--page-images needs a folder");
    } else if (a == "--devmode") {
      if (!value(&run.devmodeFile) || run.devmodeFile.empty())
        return Usage("--devmode needs a file (wenxui --save-devmode writes one)");
    } else if (a == "--list-settings") {
      run.listSettings = true;
    } else if (a == "--raster") {
      run.options.raster = true;
    } else if (a == "--check") {
      run.options.check = true;
    } else if (a == "--emf") {
      run.options.emfPlayback = true;
    } else if (a == "--set") {
      if (!value(&v) || v.find('=') == std::string::npos || v.find('=') == 0) return Usage("--set needs NAME=VALUE");
      const std::string name = v.substr(0, v.find('=')), setting = v.substr(v.find('=') + 1);
      if (wenxprint::FindJobSetting(name) == 0) return Usage("--set " + v + ": " + wenxprint::UnknownJobSetting(name));
      std::u16string text;
      if (!wenxtext::DecodeUtf8(setting, &text)) return Usage("--set " + name + ": the value is not valid UTF-8");
      // The same setting asked again: the last value counts, and only it is compared with the job.
      auto& settings = run.options.settings;
      const DWORD id = wenxprint::FindJobSetting(name);
      const auto earlier = std::find_if(settings.begin(), settings.end(),
                                        [&](const auto& s) { return wenxprint::FindJobSetting(s.first) == id; });
      if (earlier != settings.end()) {
        settings.erase(earlier);
        ++givenAgain[id];
      }
      settings.emplace_back(name, setting);
    } else if (a == "--max-stream") {
      if (!value(&v) || !ParseSize(v, &run.maxStream))
        return Usage("--max-stream needs a size in bytes (such as 500M or 2G)");
    } else if (a == "--generate") {
      if (!value(&v) || (run.generate = std::atoi(v.c_str())) < 1 || run.generate > 10000)
        return Usage("--generate needs a page count of 1..10000");
    } else if (!a.empty() && a[0] == '-') {
      const std::string near = wenxprint::NearestNames(
          a.substr(0, a.find('=')), std::vector<std::string>(std::begin(kOptions), std::end(kOptions)));
      return Usage("unknown option " + a + (near.empty() ? "" : " (did you mean " + near + "?)"));
    } else if (run.document.empty()) {
      run.document = a;
    } else {
      return Usage("one document only");
    }
  }
  for (const auto& given : givenAgain) {
    const auto id = given.first;
    const auto again = given.second;
    const auto last = std::find_if(run.options.settings.begin(), run.options.settings.end(),
                                   [&](const auto& s) { return wenxprint::FindJobSetting(s.first) == id; });
    std::fprintf(stderr, "wenxprint: %s given %s: %s counts\n", last->first.c_str(),
                 again == 1 ? "twice" : (std::to_string(again + 1) + " times").c_str(), last->second.c_str());
  }
  if (run.machine.empty()) {
    const char* env = std::getenv("WINPLAT_ROOT");
    if (env == nullptr || *env == '\0') return Usage("--machine (or $WINPLAT_ROOT) names the machine folder");
    run.machine = env;
  }
  if (run.out.empty() && !run.listSettings) return Usage("--out is needed");
  if (!run.listSettings && run.document.empty() == (run.generate == 0))
    return Usage("give a document or --generate, not both or neither");
  return kGoOn;
}

// The files and folders the command line names: each of the kind it must be, before the machine
// is touched.
int CheckNamedPaths(Run& run) {
  const std::string& out = run.out;
  run.toStandardOutput = out == "-";
  run.streamCopiedIn = run.toStandardOutput;
  std::error_code outKind;
  if (!run.toStandardOutput && !out.empty() && std::filesystem::is_directory(out, outKind))
    return Usage("--out " + out + " is a folder: name the print-stream file to write");
  if (!run.toStandardOutput && !out.empty()) {
    const std::string problem = OutputProblem(out, &run.streamCopiedIn);
    if (!problem.empty()) return Refused("--out " + out + ": " + problem);
  }
  if (!run.pageImages.empty()) {
    // The folder is checked before the job, so a long job does not end in a picture it cannot
    // write; it is made only when the job starts.
    std::error_code ec;
    if (std::filesystem::exists(run.pageImages, ec) &&
        (!std::filesystem::is_directory(run.pageImages, ec) || access(run.pageImages.c_str(), W_OK) != 0))
      return Refused("--page-images " + run.pageImages + ": not a folder that can be written");
  }
  // The inputs the command line names.
  std::string problem;
  if (!run.listSettings && run.generate == 0) problem = NamedPathProblem("the document", run.document, false);
  if (problem.empty()) problem = NamedPathProblem("--model", run.model, false);
  if (problem.empty() && !run.libDir.empty()) problem = NamedPathProblem("--lib-dir", run.libDir, true);
  if (problem.empty() && std::filesystem::exists(run.machine, outKind) &&
      !std::filesystem::is_directory(run.machine, outKind))
    problem = "--machine " + run.machine + ": not a folder";
  if (!problem.empty()) return Refused(problem);
  if (run.toStandardOutput) g_messages = stderr;
  if (!run.devmodeFile.empty()) {
    // Checked before the machine is touched: a damaged DEVMODE is the caller's mistake.
    std::string why, note;
    if (!wenxprint::ReadDevmodeFile(run.devmodeFile, &run.options.devmode, &why, &note)) {
      std::fprintf(stderr, "wenxprint: --devmode: %s\n", why.c_str());
      return 2;
    }
    if (!note.empty()) std::fprintf(g_messages, "%s: %s\n", run.devmodeFile.c_str(), note.c_str());
  }
  return kGoOn;
}

// The document, read or generated; it goes page by page as it prints.
int OpenDocument(Run& run) {
  if (run.listSettings) {
    // No document: the settings are listed once the machine is ready.
  } else if (run.generate != 0) {
    if (!run.reader.OpenGenerated(run.generate, true, &run.error)) return Failed(run.error);
  } else if (!run.reader.Open(run.document, &run.error)) {
    return Failed(run.error);
  }
  if (run.generate == 0 && !run.listSettings) {
    for (const std::string& warning : run.reader.head().warnings)
      std::fprintf(stderr, "wenxprint: %s: %s\n", run.document.c_str(), Shown(warning).c_str());
    run.warnedBefore = run.reader.head().warnings.size();
  }
  if (!run.toStandardOutput && !run.listSettings) {
    const std::string& out = run.out;
    std::string clash = run.generate != 0 ? OutputOverwritesInput(out, {}, {}, run.model)
                                          : OutputOverwritesInput(out, run.document, run.reader.head(), run.model);
    if (clash.empty() && !run.devmodeFile.empty() && SameFile(out, run.devmodeFile)) clash = "it is the --devmode file";
    if (!clash.empty()) return Usage("--out " + out + " would overwrite an input: " + clash + "; name another file");
  }
  return kGoOn;
}

// The machine: the --out and the machine locked, its driver kept in step with the build (files
// that changed are updated), and a printer added when it has none.
int PrepareMachine(Run& run) {
  std::string& error = run.error;
  std::error_code ec;
  run.root = std::filesystem::absolute(run.machine, ec).lexically_normal().string();
  const std::string& root = run.root;
  setenv("WINPLAT_ROOT", root.c_str(), 1);
  if (!wenxsetup::SetupIsMachine(root)) SayOtherFiles(root);
  // The --out first, then the machine: a run never waits for an --out while it holds a machine.
  if (!run.streamCopiedIn && !run.listSettings && !run.outLock.Take(run.out, &error)) return Failed(error);
  // One program at a time sets up the machine and loads its driver: a second print waits rather
  // than load a driver whose files are being replaced.
  if (!run.lock.Take(root, SayWaiting, &error)) return Failed(error);
  RemoveOrphanedSpoolFiles(root);

  wenxsetup::DriverDefinition driver{
      kDriverName, run.libDir.empty() ? wenxsetup::SetupDefaultLibDir(run.argv[0]) : run.libDir, run.model, {}};
  driver.keepInstalledFiles = true;
  driver.modelFromBuild = !run.modelGiven;
  driver.checkModel = wenxsetup::CheckModelDescription;
  // A driver as shipped carries its default presets and stamps; one set up here is the same driver.
  driver.defaultSettings = true;
  std::vector<wenxsetup::PrinterSummary> printers;
  // A machine whose printers cannot be read is damaged, not empty: nothing is set up over it.
  if (wenxsetup::SetupIsMachine(root) && !wenxsetup::SetupListPrinters(&printers, &error)) return Failed(error);
  if (printers.empty()) {
    // A new machine gets its one printer, under the name asked for.
    wenxsetup::PrinterDefinition definition{run.printer.empty() ? kDefaultPrinter : run.printer, u"LPT1:", u"",
                                            PRINTER_ATTRIBUTE_QUEUED};
    if (!wenxsetup::SetupMachine(root, driver, definition, &error)) return Failed("setting up the machine: " + error);
    // As the machine step of wenxsetup does: the placeholder resource libraries carry the texts
    // the sheet shows for each value, which --set and page lines take too.
    UiresInstalled installed;
    if (!UiresInstallPlaceholderLibraries(reinterpret_cast<const WCHAR*>(definition.name.c_str()), &installed, &error))
      return Failed("setting up the machine: " + error);
    // Setting up writes the machine's hive as a long change log, which every later process would
    // replay at its first registry read: folded into the hive file once, here, it is read whole.
    RegFlushKey(HKEY_LOCAL_MACHINE);
    std::fprintf(g_messages, "set up the machine in %s with the printer \"%s\"\n", root.c_str(),
                 wenxsetup::ToUtf8(definition.name).c_str());
    run.options.printer = definition.name;
  } else {
    const wenxsetup::PrinterSummary* found = run.printer.empty() ? wenxsetup::SetupDefaultPrinter(printers)
                                                                 : wenxsetup::SetupMatchPrinter(printers, run.printer);
    if (found == nullptr)
      return Usage("no printer \"" + wenxsetup::ToUtf8(run.printer) + "\" in " + root + "; its printers: " +
                   wenxsetup::SetupPrinterList(printers) + " (add one with wenxsetup add-printer)");
    run.options.printer = found->name;
    wenxsetup::SetupDone done = wenxsetup::SetupDone::kKept;
    if (!wenxsetup::SetupInstallDriver(driver, &error, &done)) return Failed("updating the driver: " + error);
    if (done == wenxsetup::SetupDone::kUpdated)
      std::fprintf(g_messages, "updated the driver in %s (its files had changed)\n", root.c_str());
    std::string modelInUse;
    if (wenxsetup::SetupModelInUse(found->driver, run.model, &modelInUse))
      std::fprintf(g_messages, "the job uses the model description %s that the machine was set up with\n",
                   modelInUse.c_str());
  }
  SayDamagedSettingsFile(run.options.printer);
  return kGoOn;
}

// --list-settings: the printer's job settings instead of a job.
int ListSettings(Run& run) {
  if (!run.listSettings) return kGoOn;
  HANDLE handle = nullptr;
  std::u16string name = run.options.printer;
  std::string list;
  if (!OpenPrinterW(reinterpret_cast<LPWSTR>(name.data()), &handle, nullptr))
    return Failed("cannot open the printer \"" + wenxsetup::ToUtf8(name) + "\"");
  const int listed = wenxprint::ListJobSettings(handle, &list);
  ClosePrinter(handle);
  if (!listed) return Failed("the settings library cannot build the printer's settings");
  std::fputs(list.c_str(), stdout);
  return 0;
}

// Every asked value, of --set and of the document's page lines, is checked before the job starts
// (with nothing asked, the driver's own settings build at the job's start is the only one).
int CheckAskedValues(Run& run) {
  const auto& given = run.options.settings;
  const auto& pageSettings = run.reader.head().pageSettings;
  if (given.empty() && pageSettings.empty()) return kGoOn;
  std::vector<std::pair<std::string, std::string>> asked = given;
  for (const auto& p : pageSettings) asked.push_back(p.setting);
  HANDLE handle = nullptr;
  std::u16string name = run.options.printer;
  if (!OpenPrinterW(reinterpret_cast<LPWSTR>(name.data()), &handle, nullptr))
    return Failed("cannot open the printer \"" + wenxsetup::ToUtf8(name) + "\"");
  size_t refused = SIZE_MAX;
  const int checked = wenxprint::CheckJobSettings(handle, asked, &run.error, &refused);
  ClosePrinter(handle);
  if (!checked && refused < given.size()) return Usage("--set: " + run.error);
  // A page line's setting is the document's fault, as any other statement's is: status 1, no usage.
  if (!checked && refused < asked.size())
    return Failed((run.generate != 0 ? std::string("the generated document") : run.document) + ": line " +
                  std::to_string(pageSettings[refused - given.size()].line) + ": " + run.error);
  if (!checked) return Failed(run.error);
  return kGoOn;
}

// One print of the document through `on`, from its first page.
int PrintOn(Run& run, wenxprint::PrintHost& on, wenxprint::PrintReport* report) {
  return run.reader.Rewind(&run.error) && on.Print(run.reader, report, &run.error) ? 1 : 0;
}

// A failure at a statement names the document as well as its line.
std::string InDocument(const Run& run, const std::string& why) {
  return run.generate != 0 || why.rfind(run.document + ":", 0) == 0 ? why : run.document + ": " + why;
}

// The job: the drivers opened, a raster stream's size weighed against the room for it, the page
// pictures' folder emptied of earlier pictures, and the document printed.
int PrintJob(Run& run) {
  wenxprint::PrintOptions& options = run.options;
  const std::string& root = run.root;
  const std::string& out = run.out;
  std::string& error = run.error;
  // The stream to standard output, or into a device or FIFO, is spooled into a file of the machine
  // first.
  options.outputPath = run.streamCopiedIn
                           ? root + "/C/Windows/Temp/wenxprint-stdout-" + std::to_string(getpid()) + ".wenx"
                           : out;
  g_started = g_lastProgress = std::chrono::steady_clock::now();
  options.progress = Progress;

  if (options.raster) options.pageImages = run.pageImages;
  // A vector job's pages are pictured by printing them once more in raster mode, into a stream
  // file of the machine that is dropped afterwards.
  wenxprint::PrintOptions& pictures = run.pictures;
  pictures = options;
  pictures.raster = true;
  pictures.pageImages = run.pageImages;
  pictures.progress = nullptr;
  pictures.check = false;  // the picture stream is dropped unread
  pictures.outputPath = root + "/C/Windows/Temp/wenxprint-pictures-" + std::to_string(getpid()) + ".wenx";
  run.picturePass = !run.pageImages.empty() && !options.raster;

  // From here an interruption removes what the job has written so far.
  if (run.streamCopiedIn) Keep(g_leftStdout, options.outputPath);
  if (run.picturePass) Keep(g_leftPictures, pictures.outputPath);
  Keep(g_streamName, run.toStandardOutput ? "standard output" : out);
  if (!run.streamCopiedIn) {
    std::error_code earlier;
    g_earlierOut = std::filesystem::is_regular_file(out, earlier) ? 1 : 0;
    g_outRenamedIn = 1;
  }
  if (!run.host.Open(options, &error)) {
    const std::string model = ModelBehindDriverFailure(options.printer, error);
    return Failed(model.empty() ? error : model);
  }
  if (run.picturePass && !run.pictureHost.Open(pictures, &error)) return Failed("printing the page pictures: " + error);
  const size_t pageCount = run.reader.pages();
  if (options.raster) {
    std::vector<std::string> folders{root + "/C/Windows/Temp/"};
    if (!run.streamCopiedIn) folders.push_back(out);
    if (!RasterStreamFits("the raster stream", RasterPageSizes(run.host, run.reader.head(), pageCount), folders,
                          run.maxStream, &error))
      return Refused(error);
  }
  if (run.picturePass && !RasterStreamFits("the page pictures' raster stream",
                                           RasterPageSizes(run.pictureHost, run.reader.head(), pageCount),
                                           {pictures.outputPath}, run.maxStream, &error))
    return Refused(error);
  const std::string& pageImages = run.pageImages;
  if (!pageImages.empty()) {
    // The folder holds this job's pictures only: an earlier, longer job's are removed first.
    std::error_code ec;
    std::filesystem::create_directories(pageImages, ec);
    if (!std::filesystem::is_directory(pageImages, ec) || access(pageImages.c_str(), W_OK) != 0)
      return Failed("--page-images " + pageImages + ": not a folder that can be written");
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(pageImages, ec)) {
      const std::string file = entry.path().filename().string();
      // Ours: "page-" and four or more digits, ".png".
      const bool ours = file.size() >= 13 && file.rfind("page-", 0) == 0 && file.ends_with(".png") &&
                        file.find_first_not_of("0123456789", 5) == file.size() - 4;
      if (ours && entry.is_regular_file(ec) && std::filesystem::remove(entry.path(), ec)) ++removed;
    }
    if (removed != 0)
      std::fprintf(g_messages, "removed %d earlier page picture%s from %s\n", removed, removed == 1 ? "" : "s",
                   pageImages.c_str());
  }
  if (!pageImages.empty()) {
    Keep(g_pictureFolder, pageImages);
    g_picturePages = sig_atomic_t(std::min<size_t>(pageCount, 100000));
  }
  run.lock.Release();
  const int printed = PrintOn(run, run.host, &run.report);
  run.host.Close();
  // Warnings of statements first read as their pages printed.
  if (run.generate == 0) {
    const auto& warnings = run.reader.head().warnings;
    for (size_t i = run.warnedBefore; i < warnings.size(); ++i)
      std::fprintf(stderr, "wenxprint: %s: %s\n", run.document.c_str(), Shown(warnings[i]).c_str());
  }
  if (!printed) {
    if (const std::string model = ModelBehindDriverFailure(options.printer, error); !model.empty()) return Failed(model);
    // A stream that could not be put in its place is no fault of the document.
    return Failed(run.report.deliveryFailed ? error : InDocument(run, error));
  }
  return kGoOn;
}

// A stream spooled on the machine is copied into its place; from then on an interruption keeps it.
int PutStreamInPlace(Run& run) {
  if (run.streamCopiedIn) {
    const bool toStandardOutput = run.toStandardOutput;
    if (toStandardOutput) std::fflush(stdout);
    const int fd = toStandardOutput ? STDOUT_FILENO : open(run.out.c_str(), O_WRONLY | O_CLOEXEC);
    const bool copied = fd >= 0 && CopyStream(run.options.outputPath, fd);
    const int why = errno;
    if (!toStandardOutput && fd >= 0) close(fd);
    std::error_code ec;
    std::filesystem::remove(run.options.outputPath, ec);
    if (!copied)
      return Failed(toStandardOutput ? std::string("cannot write the stream to standard output")
                                     : "cannot write the stream into " + run.out + ": " + std::strerror(why));
  }
  g_streamKept = 1;
  return kGoOn;
}

// A vector job's page pictures: the document printed once more in raster mode.
int PrintPagePictures(Run& run) {
  if (!run.picturePass) return kGoOn;
  const int pictured = PrintOn(run, run.pictureHost, &run.pictureReport);
  run.pictureHost.Close();
  std::error_code ec;
  std::filesystem::remove(run.pictures.outputPath, ec);
  if (!pictured) return Failed("printing the page pictures: " + InDocument(run, run.error));
  run.report.pageImages = run.pictureReport.pageImages;
  return kGoOn;
}

// What the job did: the settings the driver changed, the pages and the stream, the pictures, the
// warnings and the read-back check. Answers the exit status.
int Report(Run& run) {
  const wenxprint::PrintReport& report = run.report;
  const std::string& pageImages = run.pageImages;
  for (const std::string& line : report.changedSettings)
    std::fprintf(g_messages, "the driver changed the setting %s\n", line.c_str());
  for (const std::string& line : report.devmodeChanges) std::fprintf(g_messages, "the driver changed %s\n", line.c_str());
  std::fprintf(g_messages, "printed %d page%s on \"%s\" into %s", report.pages, report.pages == 1 ? "" : "s",
               wenxsetup::ToUtf8(run.options.printer).c_str(),
               run.toStandardOutput ? "standard output" : run.out.c_str());
  if (report.readBack)
    std::fprintf(g_messages, ": %zu records, %llu bytes", report.records, static_cast<unsigned long long>(report.bytes));
  else if (report.bytes != 0)
    std::fprintf(g_messages, ": %llu bytes", static_cast<unsigned long long>(report.bytes));
  if (report.bands != 0) std::fprintf(g_messages, ", %d bands", report.bands);
  if (report.resets != 0)
    std::fprintf(g_messages, ", %d page-setup change%s", report.resets, report.resets == 1 ? "" : "s");
  std::fprintf(g_messages, "\n");
  if (!pageImages.empty())
    std::fprintf(g_messages, "wrote %d page picture%s into %s%s\n", report.pageImages, report.pageImages == 1 ? "" : "s",
                 pageImages.c_str(), run.picturePass ? " (the pages printed once more in raster mode)" : "");
  for (const std::string& warning : report.lineWarnings)
    std::fprintf(stderr, "wenxprint: %s: %s\n", run.generate != 0 ? "the generated document" : run.document.c_str(),
                 Shown(warning).c_str());
  for (const std::string& warning : report.warnings) std::fprintf(stderr, "wenxprint: %s\n", Shown(warning).c_str());
  int status = 0;
  if (!run.options.check) {
    // Nothing was read back: nothing to say.
  } else if (!report.readBack) {
    std::fprintf(stderr, "wenxprint: the stream was not checked: %s\n", report.readBackError.c_str());
    status = 1;
  } else if (!report.commandsChecked) {
    std::fprintf(g_messages, "%llu pages over %llu MiB were counted, their commands not judged\n",
                 static_cast<unsigned long long>(report.pagesNotJudged),
                 static_cast<unsigned long long>(kWsMaxPiece >> 20));
  }
  if (report.faults != 0)
    return Failed("the stream has " + std::to_string(report.faults) + (report.faults == 1 ? " fault" : " faults") +
                  " (see wenxdump --check)");
  return status;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The address-sanitizer build: its tracking of libraries' thread storage takes a block that starts
// 16 bytes into a page for the layout of an old C library and reads a size from before it, which
// ends the leak check at exit with an error of its own. The blocks are found without it: the
// check reaches them from the thread's own storage.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

int main(int argc, char** argv) {
  // A job writes a few megabytes of fresh memory (the drivers' settings, the document, the
  // stream's buffers): in large pages that costs a few page faults instead of hundreds.
  WinplatUseLargeHeapPages();
  // An interruption at any point ends the run saying so; once the job writes, it removes what the
  // job has written so far.
  CatchInterruptions();
  // One job a process: the stand-in's change notices would cost more at exit than they save.
  setenv("WINPLAT_WATCH", "0", 0);
  Run run;
  run.argc = argc;
  run.argv = argv;
  int status = ReadCommandLine(run);
  if (status == kGoOn) status = CheckNamedPaths(run);
  if (status == kGoOn) status = OpenDocument(run);
  if (status == kGoOn) status = PrepareMachine(run);
  if (status == kGoOn) status = ListSettings(run);
  if (status == kGoOn) status = CheckAskedValues(run);
  if (status == kGoOn) status = PrintJob(run);
  if (status == kGoOn) status = PutStreamInPlace(run);
  if (status == kGoOn) status = PrintPagePictures(run);
  if (status == kGoOn) status = Report(run);
  return status;
}
