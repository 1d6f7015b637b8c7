// Staging the driver: its files are found and judged first, copied beside their places and moved
// in together, or the driver folder is left as it was; then the driver is registered. The model
// descriptions given on purpose are noted so that a print host's own build never replaces them.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "driver_package.h"
#include "setup-private.h"

namespace wenxsetup {

const DriverFileName kDriverFiles[4] = {
    {"TV52D400.so", u"TV52D400.DLL", true},   // graphics library: the driver path
    {"TV52D430.so", u"TV52D430.DLL", true},   // printer interface: the configuration file
    {"TV52D440.so", u"TV52D440.DLL", true},   // settings library: a dependent file
    {"Kx40Dt64.so", u"Kx40Dt64.DLL", false},  // status data library for status monitors, when built
};

namespace {

constexpr char kOutputLibraryModule[] = "wenx_output_library.so";
constexpr char16_t kOutputLibraryName[] = u"TV52C424.DLL";
// Where the spooler registers version-3 drivers of this environment.
constexpr char16_t kDriversKey[] =
    u"SYSTEM\\CurrentControlSet\\Control\\Print\\Environments\\Windows x64\\Drivers\\Version-3\\";
// Gives `copy` the modification time of `source`, to the nanosecond.
void TakeModificationTime(const struct stat& source, const std::string& copy) {
  const struct timespec times[2] = {{0, UTIME_OMIT}, source.st_mtim};
  utimensat(AT_FDCWD, copy.c_str(), times, 0);
}

// Whether `b` holds the bytes of `a`. A copy this set-up made carries its source's modification
// time to the nanosecond, so the same size and time mean the same bytes without reading either
// file (as copy tools judge: a rebuilt or edited file has a time of its own). A source written in
// the last seconds is always read, since the file system's clock may give two writes one time.
// Otherwise both are read and compared, and a copy found equal takes the source's time.
bool SameBytes(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0 || !S_ISREG(sb.st_mode) || sa.st_size != sb.st_size)
    return false;
  constexpr time_t kSettledSeconds = 2;
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  const bool settled = now.tv_sec - sa.st_mtim.tv_sec > kSettledSeconds;
  if (settled && sa.st_mtim.tv_sec == sb.st_mtim.tv_sec && sa.st_mtim.tv_nsec == sb.st_mtim.tv_nsec) return true;
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  char ba[65536], bb[65536];
  while (fa && fb) {
    fa.read(ba, sizeof ba);
    fb.read(bb, sizeof bb);
    if (fa.gcount() != fb.gcount() || std::char_traits<char>::compare(ba, bb, size_t(fa.gcount())) != 0) return false;
  }
  if (fa.bad() || fb.bad() || !fa.eof() || !fb.eof()) return false;
  TakeModificationTime(sa, b);
  return true;
}

// A change of the driver folder that is undone unless it is kept: new files are copied beside
// their place first, then moved in while the files they replace are set aside.
class DriverFolderChange {
 public:
  ~DriverFolderChange() {
    if (kept_) {
      for (const auto& f : files_) {
        if (f.setAside) unlink(Aside(f.dest).c_str());
      }
      return;
    }
    for (auto it = files_.rbegin(); it != files_.rend(); ++it) {
      unlink(Staged(it->dest).c_str());
      if (!it->moved) continue;
      if (it->setAside) {
        rename(Aside(it->dest).c_str(), it->dest.c_str());
      } else {
        unlink(it->dest.c_str());
      }
    }
  }

  bool Stage(const std::string& source, const std::string& dest, std::string* error) {
    files_.push_back({dest, false, false});
    std::error_code ec;
    if (!std::filesystem::copy_file(source, Staged(dest), std::filesystem::copy_options::overwrite_existing, ec)) {
      Failed(error, "cannot copy " + source + " to the driver folder: " + ec.message());
      return false;
    }
    struct stat st {};
    if (stat(source.c_str(), &st) == 0) TakeModificationTime(st, Staged(dest));
    return true;
  }

  // The same for a file whose bytes the set-up holds itself.
  bool StageText(const std::string& text, const std::string& dest, std::string* error) {
    files_.push_back({dest, false, false});
    std::ofstream out(Staged(dest), std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    out.close();
    if (!out) {
      Failed(error, "cannot write " + Staged(dest));
      return false;
    }
    return true;
  }

  bool MoveIn(std::string* error) {
    for (auto& f : files_) {
      if (IsFile(f.dest)) {
        if (rename(f.dest.c_str(), Aside(f.dest).c_str()) != 0) {
          Failed(error, "cannot replace " + f.dest + ": " + strerror(errno));
          return false;
        }
        f.setAside = true;
      }
      if (rename(Staged(f.dest).c_str(), f.dest.c_str()) != 0) {
        Failed(error, "cannot install " + f.dest + ": " + strerror(errno));
        return false;
      }
      f.moved = true;
    }
    return true;
  }

  void Keep() { kept_ = true; }

 private:
  struct File {
    std::string dest;
    bool moved, setAside;
  };
  static std::string Staged(const std::string& dest) { return dest + ".wenxsetup-new"; }
  static std::string Aside(const std::string& dest) { return dest + ".wenxsetup-old"; }

  std::vector<File> files_;
  bool kept_ = false;
};

struct Registration {
  std::u16string driver, data, config;
  std::vector<std::u16string> dependent;
  bool operator==(const Registration&) const = default;
};

// Reads a string or multi-string value as a list of strings.
std::vector<std::u16string> ReadStrings(HKEY key, const char16_t* name) {
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
  std::u16string data(size / 2 + 1, u'\0');
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(data.data()), &size) != ERROR_SUCCESS)
    return {};
  std::vector<std::u16string> out;
  for (size_t at = 0; at < size / 2 && data[at] != u'\0';) {
    std::u16string s(data.c_str() + at);
    at += s.size() + 1;
    out.push_back(std::move(s));
    if (type != REG_MULTI_SZ) break;
  }
  return out;
}

// The registration of an installed driver; false when none has that name.
bool ReadRegistration(const std::u16string& name, Registration* out) {
  HKEY key = nullptr;
  const std::u16string path = kDriversKey + name;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  auto one = [&](const char16_t* value) {
    auto v = ReadStrings(key, value);
    return v.empty() ? std::u16string() : v[0];
  };
  out->driver = one(u"Driver");
  out->data = one(u"Data File");
  out->config = one(u"Configuration File");
  out->dependent = ReadStrings(key, u"Dependent Files");
  RegCloseKey(key);
  return true;
}

// Model descriptions given on purpose (--model), by their name in the driver folder: a note of the
// set-up tools in the machine root, one name a line. A print host that brings the driver in step
// with its build replaces only a model that is not named here.
std::string GivenModelsFile() { return SetupMachineRoot() + "/.wenxsetup-given-models"; }

std::string FoldedName(std::u16string_view name) {
  std::string folded = ToUtf8(name);
  for (char& c : folded) c = char(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

std::vector<std::string> ReadGivenModels() {
  std::vector<std::string> names;
  std::ifstream in(GivenModelsFile());
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) names.push_back(line);
  }
  return names;
}

bool IsGivenModel(const std::vector<std::string>& given, std::u16string_view name) {
  return !name.empty() && std::find(given.begin(), given.end(), FoldedName(name)) != given.end();
}

int NoteGivenModel(std::vector<std::string> given, std::u16string_view name, std::string* error) {
  if (IsGivenModel(given, name)) return 1;
  given.push_back(FoldedName(name));
  const std::string path = GivenModelsFile(), temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    for (const std::string& n : given) out << n << '\n';
    if (!out.flush()) return Failed(error, "cannot write " + temporary);
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) return Failed(error, "cannot write " + path + ": " + ec.message());
  return 1;
}

}  // namespace

int SetupInstallDriver(const DriverDefinition& desc, std::string* error, SetupDone* done) {
  if (desc.name.empty()) return Failed(error, "the driver needs a name");
  std::string dir = HostPath(kDriverFolder);
  std::error_code ec;
  if (dir.empty() || (std::filesystem::create_directories(dir, ec), ec))
    return Failed(error, "cannot create the driver folder");

  // Every source is found before anything is copied.
  struct Planned {
    std::string source;
    std::u16string installed;
    const std::string* text = nullptr;  // the bytes themselves, for a file of the driver package
  };
  std::vector<Planned> plan;
  Registration wanted{kDriverFiles[0].installed, u"", kDriverFiles[1].installed, {}};
  for (const auto& f : kDriverFiles) {
    std::string source = desc.libDir + "/" + f.built;
    if (!IsFile(source)) {
      if (f.required) return Failed(error, "missing " + source);
      continue;
    }
    plan.push_back({source, f.installed});
    if (f.installed != kDriverFiles[0].installed && f.installed != kDriverFiles[1].installed)
      wanted.dependent.push_back(f.installed);
  }
  if (desc.outputLibrary && IsFile(desc.libDir + "/" + kOutputLibraryModule)) {
    plan.push_back({desc.libDir + "/" + kOutputLibraryModule, kOutputLibraryName});
    wanted.dependent.push_back(kOutputLibraryName);
  }
  wanted.data = FromUtf8(std::filesystem::path(desc.modelFile).filename().string());
  if (wanted.data.empty()) return Failed(error, "the driver needs a model description file");
  if (!IsFile(desc.modelFile)) return Failed(error, "missing " + desc.modelFile);
  Registration have;
  const bool registered = ReadRegistration(desc.name, &have);
  const std::vector<std::string> given = ReadGivenModels();
  std::string modelSource = desc.modelFile;
  if (desc.modelFromBuild) {
    // A model given on purpose stays: the driver's own, or one of the build's name that another
    // driver was given.
    const std::u16string keep = registered && IsGivenModel(given, have.data) ? have.data
                                : IsGivenModel(given, wanted.data)            ? wanted.data
                                                                              : std::u16string();
    if (!keep.empty() && IsFile(dir + "/" + ToUtf8(keep))) {
      wanted.data = keep;
      modelSource = dir + "/" + ToUtf8(keep);
    }
  }
  // A description that would be installed is judged first; one already installed byte for byte
  // is in use as it is, and judging it again on every run would only repeat the verdict.
  if (desc.checkModel && !SameBytes(modelSource, dir + "/" + ToUtf8(wanted.data)) &&
      !desc.checkModel(modelSource, error))
    return 0;
  plan.push_back({modelSource, wanted.data});
  for (const auto& extra : desc.extraFiles) {
    std::u16string name = FromUtf8(std::filesystem::path(extra).filename().string());
    if (name.empty() || !IsFile(extra)) return Failed(error, "missing " + extra);
    plan.push_back({extra, name});
    wanted.dependent.push_back(name);
  }

  if (desc.defaultSettings) {
    for (const PackageFile& file : DriverPackageFiles()) {
      const bool given = std::any_of(plan.begin(), plan.end(), [&](const Planned& p) {
        return FoldedName(p.installed) == FoldedName(file.name);
      });
      if (given) continue;
      plan.push_back({"", file.name, &file.text});
      wanted.dependent.push_back(file.name);
    }
  }

  if (registered && desc.keepInstalledFiles) {
    // Files set up before with the driver (--file) are its own: bringing the deliverables in
    // step with a build keeps them, so an unchanged driver is not reported as updated.
    for (const auto& d : have.dependent) {
      if (std::find(wanted.dependent.begin(), wanted.dependent.end(), d) == wanted.dependent.end())
        wanted.dependent.push_back(d);
    }
  }
  DriverFolderChange change;
  bool filesSame = true;
  for (const auto& p : plan) {
    const std::string dest = dir + "/" + ToUtf8(p.installed);
    // A default-settings file already in the folder is the driver's to change (printer
    // initialisation marks what it took over): it is written once, never put back.
    if (p.text != nullptr ? IsFile(dest) : SameBytes(p.source, dest)) continue;
    filesSame = false;
    if (!(p.text != nullptr ? change.StageText(*p.text, dest, error) : change.Stage(p.source, dest, error))) return 0;
  }
  if (registered && filesSame && have == wanted) {
    if (!desc.modelFromBuild && !NoteGivenModel(given, wanted.data, error)) return 0;
    Report(done, SetupDone::kKept);
    return 1;
  }
  if (!desc.modelFromBuild && !NoteGivenModel(given, wanted.data, error)) return 0;
  if (!change.MoveIn(error)) return 0;

  std::u16string deps;
  for (const auto& d : wanted.dependent) deps += d + u'\0';
  deps += u'\0';
  std::u16string name = desc.name, env = u"Windows x64", datatype = u"RAW";
  DRIVER_INFO_3W info{};
  info.cVersion = 3;
  info.pName = name.data();
  info.pEnvironment = env.data();
  info.pDriverPath = wanted.driver.data();
  info.pDataFile = wanted.data.data();
  info.pConfigFile = wanted.config.data();
  info.pDependentFiles = deps.data();
  info.pDefaultDataType = datatype.data();
  if (!AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&info)))
    return FailedWin32(error, "cannot register the driver " + Quoted(desc.name));
  change.Keep();
  Report(done, registered ? SetupDone::kUpdated : SetupDone::kCreated);
  return 1;
}

int SetupModelInUse(const std::u16string& driver, const std::string& modelFile, std::string* inUse) {
  Registration have;
  if (!ReadRegistration(driver, &have) || have.data.empty()) return 0;
  const std::string installed = HostPath(std::u16string(kDriverFolder) + u"\\" + have.data);
  if (installed.empty() || SameBytes(modelFile, installed)) return 0;
  *inUse = installed;
  return 1;
}

}  // namespace wenxsetup
