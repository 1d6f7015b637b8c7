// One settings context for the fuzz targets that feed outside input to a context: a scratch machine
// with the driver and one printer, a status-interface context over the project's model
// description, and the state each input starts from. The machine and the contexts are set up once
// per process; before each input a target puts back only what inputs change (the settings and
// item marks of its contexts, the machine's files), so that an input answers the same whatever
// ran before it, and a finding reproduces from that one input.
#pragma once

#include <sys/stat.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>
#include <winspool.h>

#include "core/driver_context.h"
#include "core/settings_store.h"
#include "model/model_blob.h"
#include "model/model_parse.h"
#include "setup.h"
#include "temp_machine.h"

namespace fuzz_context {

// Runs one input; with a transcript, also notes what its calls answered, in order (results,
// sizes, bytes copied out). Each target defines it; the fuzzer entry runs it without a transcript,
// the replay tests with one.
void RunInput(const uint8_t* data, size_t size, std::string* transcript);

inline void Note(std::string* out, long long value) {
  if (out == nullptr) return;
  *out += std::to_string(value);
  *out += ' ';
}
inline void NoteBytes(std::string* out, const void* bytes, size_t size) {
  if (out == nullptr) return;
  out->append(static_cast<const char*>(bytes), size);
  *out += '|';
}

// The parts of a context that calls on it change: its settings and its items' records (change
// marks, groups). Inputs change values, not the context's allocations: Put refuses an item whose
// links moved, since putting the old ones back would leave them dangling.
// The harness's own loops are not code under test: left out of the coverage tracing, whose
// calls on every compare would cost more than the loop itself.
#if defined(__clang__)
#define FUZZ_HARNESS_UNTRACED __attribute__((no_sanitize("coverage")))
#else
#define FUZZ_HARNESS_UNTRACED
#endif

class ContextImage {
 public:
  void Take(const DriverContext* context) {
    std::memcpy(&settings_, context->settingsBlock, sizeof(SettingsBlock));
    items_.assign(context->items->rows, context->items->rows + context->items->count);
  }
  FUZZ_HARNESS_UNTRACED void Put(DriverContext* context) const {
    std::memcpy(context->settingsBlock, &settings_, sizeof(SettingsBlock));
    for (size_t i = 0; i < items_.size(); ++i) {
      if (context->items->rows[i].links != items_[i].links) {
        fprintf(stderr, "fuzz harness: the links of item %zu moved\n", i);
        abort();
      }
    }
    std::memcpy(context->items->rows, items_.data(), items_.size() * sizeof(ContextSettingItem));
  }

 private:
  SettingsBlock settings_{};
  std::vector<ContextSettingItem> items_;
};

// The files under a folder of the machine, taken once; Put writes back each file an input changed
// or removed and removes each file or folder it added. Files and folders are compared by their
// times and size (a folder's times move when an entry is added or removed), so an input that
// changed nothing costs a stat of each, and only a folder that changed is listed again.
class MachineFiles {
 public:
  explicit MachineFiles(std::string folder) : root_(folder) {
    folders_[folder] = StampOf(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      const std::string path = entry.path().string();
      if (entry.is_directory()) {
        folders_[path] = StampOf(path);
      } else if (entry.is_regular_file()) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files_[path] = File{bytes.str(), StampOf(path)};
      }
    }
  }
  // Answers the files written back.
  std::vector<std::string> Put() {
    std::vector<std::string> written;
    bool wrote = false;
    for (auto& [path, folder] : folders_) {
      if (StampOf(path) == folder) continue;
      if (!std::filesystem::exists(path)) {
        std::filesystem::create_directories(path);
        wrote = true;
        continue;
      }
      for (const auto& entry : std::filesystem::directory_iterator(path)) {
        const std::string name = entry.path().string();
        if (!files_.count(name) && !folders_.count(name)) std::filesystem::remove_all(entry.path());
      }
      wrote = true;
    }
    for (auto& [path, file] : files_) {
      if (StampOf(path) == file.stamp) continue;
      const std::string temporary = path + ".restore";
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      std::ofstream(temporary, std::ios::binary | std::ios::trunc) << file.bytes;
      // A new file under the old name: a reader that cached the old one sees another inode.
      std::filesystem::rename(temporary, path);
      file.stamp = StampOf(path);
      written.push_back(path);
      wrote = true;
    }
    if (!wrote) return written;
    for (auto& [path, folder] : folders_) folder = StampOf(path);
    return written;
  }

  // Reads each settings (".ini") file of `written` through the stand-in once, so that its parsed
  // copy is again that of the bytes put back. Called at the end of an input, this makes the copy an
  // input parses of a file it changed be freed within the same input: the fuzzer would otherwise
  // count the copy as memory the input kept, and run the input again to look for a leak. The folder
  // must be a drive folder ("<root>/C").
  void PrimeProfiles(const std::vector<std::string>& written) const {
    const char drive = root_.empty() ? 'C' : root_.back();
    for (const std::string& path : written) {
      if (path.size() < 4 || path.compare(0, root_.size(), root_) != 0) continue;
      std::string tail = path.substr(path.size() - 4);
      for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
      if (tail != ".ini") continue;
      // The scratch machine's names are ASCII; a file of another name is left alone.
      std::u16string name(1, char16_t(drive));
      name += u':';
      bool ascii = true;
      for (size_t i = root_.size(); i < path.size(); ++i) {
        ascii = ascii && static_cast<unsigned char>(path[i]) < 0x80;
        name += path[i] == '/' ? u'\\' : char16_t(path[i]);
      }
      if (!ascii) continue;
      WCHAR sections[64];
      GetPrivateProfileSectionNamesW(sections, 64, name.c_str());
    }
  }

 private:
  // Size, inode and both times; all zero for a missing file.
  struct Stamp {
    int64_t size = 0, inode = 0, modified = 0, changed = 0;
    bool operator==(const Stamp&) const = default;
  };
  struct File {
    std::string bytes;
    Stamp stamp;
  };
  static Stamp StampOf(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return {};
    return {int64_t(st.st_size), int64_t(st.st_ino), int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
  }

  std::string root_;
  std::map<std::string, Stamp> folders_;
  std::map<std::string, File> files_;
};

struct Harness {
  winplat_testing::TempMachine machine;
  HANDLE printer = nullptr;
  DriverContext* context = nullptr;
  ContextImage saved;

  // Puts the harness's own context back as it was when the harness was built.
  void Restore() { saved.Put(context); }
};

// The folders of the scratch machines this process built, removed when the process ends. The
// harnesses themselves stay to the end: their contexts and printer handles belong to the stand-in,
// whose own state may already be gone by then, so only the files are swept.
class MachineSweep {
 public:
  static void Add(const std::string& root) {
    static MachineSweep sweep;
    sweep.roots_.push_back(root);
  }
  ~MachineSweep() {
    for (const std::string& root : roots_) {
      std::error_code ignored;
      std::filesystem::remove_all(root, ignored);
    }
  }

 private:
  std::vector<std::string> roots_;
};

// The model description of the project's tests, in the source tree (a compiler cache may make
// __FILE__ relative to the build folder, so the build names the tree).
inline std::string ModelPath() { return std::string(WENX_SOURCE_DIR) + "/common/tests/data/TV52Q179.WXD"; }

inline ModelDescription* LoadModel() {
  std::ifstream in(ModelPath(), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string bytes = text.str();
  DescriptionParseState* state =
      MdlParseDescription(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr);
  ModelDescription* model = state != nullptr ? MdlSerializeDescription(state) : nullptr;
  if (model != nullptr) MdlRelocateDescription(model);
  return model;
}

// Builds the harness; `prepare` may add files to the machine before the driver is set up, `kind`
// is the context's creation kind. Aborts when anything fails, since no input could then be judged.
template <typename Prepare>
Harness* Build(Prepare prepare, DWORD kind = kKindStatusApi) {
  // The scratch machine lives in memory when the host has a memory file system.
  struct stat st;
  if (!getenv("TMPDIR") && stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode)) setenv("TMPDIR", "/dev/shm", 1);
  auto* h = new Harness;
  MachineSweep::Add(h->machine.root());
  // The set-up copies the driver's libraries; placeholders do, since nothing here loads them.
  for (const char* name : {"TV52D400.so", "TV52D430.so", "TV52D440.so"}) h->machine.WriteFile(std::string("lib/") + name, "");
  prepare(h->machine);
  std::string error;
  wenxsetup::DriverDefinition driver{u"TAVEN ostira QT K3600 WENX", h->machine.root() + "/lib", ModelPath(), {}};
  if (wenxsetup::SetupMachine(h->machine.root(), driver, {u"Desk", u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED},
                              &error) != 1 ||
      !OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &h->printer, nullptr)) {
    fprintf(stderr, "fuzz harness: cannot set up the machine: %s\n", error.c_str());
    abort();
  }
  h->context = CfgBuildContext(h->printer, nullptr, nullptr, 0, kind, 0, nullptr, nullptr);
  if (h->context == nullptr || h->context->settingsBlock == nullptr) {
    fprintf(stderr, "fuzz harness: cannot build a context (error %lu)\n", (unsigned long)GetLastError());
    abort();
  }
  h->context->model = LoadModel();
  if (h->context->model == nullptr) {
    fprintf(stderr, "fuzz harness: cannot read %s\n", ModelPath().c_str());
    abort();
  }
  h->saved.Take(h->context);
  return h;
}

}  // namespace fuzz_context
