// The machine root and the machine settings kept in it, and the file versions that the stand-in's
// caches of files under the root are checked against.
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>

#include "codepage_private.h"
#include "core.h"
#include "dead_writers.h"
#include "winplat/host.h"

namespace wp {

void AssignRoot(std::string* out) {
  const char* r = std::getenv("WINPLAT_ROOT");
  if (r && *r) {
    out->assign(r);
    return;
  }
  char fallback[32];
  std::snprintf(fallback, sizeof fallback, "/tmp/winplat-%u", static_cast<unsigned>(getuid()));
  out->assign(fallback);
}

std::string Root() {
  std::string r;
  AssignRoot(&r);
  return r;
}

namespace {

int64_t Nanoseconds(const struct timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

}  // namespace

FileVersion VersionOf(const struct stat& st) {
  FileVersion v;
  v.exists = true;
  v.dev = st.st_dev;
  v.ino = st.st_ino;
  v.size = st.st_size;
  v.mtimeNs = Nanoseconds(st.st_mtim);
  v.ctimeNs = Nanoseconds(st.st_ctim);
  // File times advance in clock ticks, not nanoseconds: two writes within one tick can leave a
  // file with the same times and size. A file last changed well before it was looked at is safe
  // to cache, as any later change must carry a later time; a younger one is read again until it
  // has settled. Whole-second times tell of a file system that keeps only seconds.
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  const bool coarse = st.st_mtim.tv_nsec == 0 && st.st_ctim.tv_nsec == 0;
  const int64_t margin = coarse ? 2'000'000'000 : 100'000'000;
  const int64_t newest = v.mtimeNs > v.ctimeNs ? v.mtimeNs : v.ctimeNs;
  v.settled = Nanoseconds(now) - newest > margin;
  return v;
}

FileVersion FileVersionOf(const std::string& hostPath) {
  struct stat st;
  if (stat(hostPath.c_str(), &st) != 0) {
    FileVersion missing;
    missing.settled = true;  // creating the file changes `exists`
    return missing;
  }
  return VersionOf(st);
}

bool SameSettledVersion(const FileVersion& cached, const FileVersion& current) {
  if (!cached.settled || cached.exists != current.exists) return false;
  if (!cached.exists) return true;
  return cached.dev == current.dev && cached.ino == current.ino && cached.size == current.size &&
         cached.mtimeNs == current.mtimeNs && cached.ctimeNs == current.ctimeNs;
}

namespace {

// The settings of the current root as last read, kept until the file changes: every area asks
// for them on hot paths (administrator, code page, user name). While the watch of the file holds,
// nothing is looked at; otherwise the file's version decides.
struct ConfCache {
  std::string path;
  FileVersion version;
  bool valid = false;
  int64_t checkedTick = -1;  // the coarse tick of the last check against the file
  WatchStamp stamp;
  std::map<std::string, std::string> values;
};

std::mutex g_confLock;
ConfCache g_conf;
std::atomic<uint64_t> g_confWrites{0};
// How many times the settings were checked against their file (a read of the change notices or more each).
std::atomic<uint64_t> g_confChecks{0};

std::string ConfPath() { return Root() + "/machine.conf"; }

std::map<std::string, std::string> ReadConf(const std::string& path) {
  std::map<std::string, std::string> m;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    m[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return m;
}

// The current settings. Called with g_confLock held.
const std::map<std::string, std::string>& CurrentConf() {
  thread_local std::string path;
  AssignRoot(&path);
  path += "/machine.conf";
  // Settings are read many times a call (the locale per string), so the file is checked at most
  // once per tick of the coarse clock: a change another process makes shows within a tick, and
  // this process's own writes drop the cache at once.
  const int64_t tick = CoarseTick();
  if (g_conf.valid && g_conf.path == path && g_conf.checkedTick == tick) return g_conf.values;
  g_confChecks.fetch_add(1, std::memory_order_relaxed);
  if (g_conf.valid && g_conf.path == path) {
    if (WatchUnchanged(g_conf.stamp)) {
      g_conf.checkedTick = tick;
      return g_conf.values;
    }
  }
  // The watch starts before the version is taken, and the version before the read: a change
  // during the read shows at the next call.
  StartWatch(&g_conf.stamp);
  AddWatch(path, &g_conf.stamp);
  FileVersion now = FileVersionOf(path);
  if (g_conf.valid && g_conf.path == path && SameSettledVersion(g_conf.version, now)) {
    g_conf.checkedTick = tick;
    return g_conf.values;
  }
  g_conf.values = ReadConf(path);
  g_conf.path = path;
  g_conf.version = now;
  g_conf.valid = true;
  g_conf.checkedTick = tick;
  return g_conf.values;
}

}  // namespace

std::string MachineSetting(std::string_view key, std::string_view def) {
  std::lock_guard<std::mutex> g(g_confLock);
  const auto& m = CurrentConf();
  auto it = m.find(std::string(key));
  return it == m.end() ? std::string(def) : it->second;
}

long MachineSettingInt(std::string_view key, long def) {
  std::string v = MachineSetting(key, "");
  if (v.empty()) return def;
  return std::strtol(v.c_str(), nullptr, 0);
}

bool SetMachineSetting(std::string_view key, std::string_view value) {
  std::lock_guard<std::mutex> g(g_confLock);
  auto m = CurrentConf();
  m[std::string(key)] = std::string(value);
  std::string dir = Root();
  mkdir(dir.c_str(), 0755);
  std::string path = ConfPath();
  RemoveTemporariesOfDeadWriters(dir, "machine.conf");
  std::string tmp = path + ".tmp." + std::to_string(getpid());
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) return false;
    for (auto& [k, v] : m) out << k << '=' << v << '\n';
    if (!out) return false;
  }
  g_conf.valid = false;
  const bool renamed = rename(tmp.c_str(), path.c_str()) == 0;
  g_confWrites.fetch_add(1, std::memory_order_release);
  return renamed;
}

uint64_t MachineSettingWrites() { return g_confWrites.load(std::memory_order_acquire); }

int64_t CoarseTick() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void RemoveTemporariesOfDeadWriters(const std::string& dir, const std::string& file) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return;
  const std::string prefix = file + ".tmp.";
  while (dirent* e = readdir(d)) {
    const std::string_view name = e->d_name;
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
    const std::string_view digits = name.substr(prefix.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(std::string(digits)));
    if (pid > 0 && kill(pid, 0) != 0 && errno == ESRCH) unlinkat(dirfd(d), e->d_name, 0);
  }
  closedir(d);
}

std::u16string WindowsDrive() {
  const std::string v = MachineSetting("windows_drive", "C");
  char16_t letter = u'C';
  if (v.size() == 1 && ((v[0] >= 'A' && v[0] <= 'Z') || (v[0] >= 'a' && v[0] <= 'z')))
    letter = static_cast<char16_t>(v[0] & ~0x20);
  return std::u16string{letter, u':'};
}

std::u16string WindowsFolder() { return WindowsDrive() + u"\\Windows"; }

}  // namespace wp

WINPLAT_API ULONGLONG WinplatMachineSettingChecks(void) { return wp::g_confChecks.load(std::memory_order_relaxed); }
