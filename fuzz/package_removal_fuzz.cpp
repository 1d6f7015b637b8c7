// Removing an imported settings package over arbitrary list-file bytes: the input is the list file
// beside a user settings file (which names the package settings file to remove) and the package
// settings file itself. Whatever the list names, no file outside a package folder of the machine
// work folder may go, and inside one only package files may go: the sentinels must all survive.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "harness_files.h"

#include "printer/package_export.h"
#include "store/paths.h"
#include "temp_machine.h"

namespace {

constexpr const WCHAR* kSettings = u"C:\\Users\\User\\mine.qst";
constexpr const char16_t* kSentinels[] = {
    u"C:\\Windows\\System32\\keep.dll",
    u"C:\\Windows\\System32\\QU9RK7F1.qsb",
    u"C:\\_wenx\\keep.ini",
    u"C:\\_wenx\\wenx\\keep.txt",
    u"C:\\_wenx\\wenx\\20261213010203mine\\other.txt",
    u"C:\\_wenx\\wenx\\20261213010203mine\\sub\\QU9RK7F1.qsb",
    u"C:\\Data\\wenx\\20261213010203x\\QU9RK7F1.qsb",
    u"C:\\Users\\User\\mine.qst",
};

std::string Rel(const std::u16string& winPath) {
  std::string rel;
  rel += char(winPath[0]);
  for (size_t i = 2; i < winPath.size(); ++i) rel += winPath[i] == u'\\' ? '/' : char(winPath[i]);
  return rel;
}

using fuzz_files::Put;

bool Exists(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0;
}

// The machine, and the host paths of the files each input writes and looks at, mapped once.
struct Paths {
  winplat_testing::TempMachine* machine;
  std::string list, packageSettings, packageData;
  std::vector<std::string> sentinels;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Paths* paths = [] {
    auto* m = new winplat_testing::TempMachine();
    WCHAR work[MAX_PATH] = {};
    // The sentinels sit around the work folder this machine answers.
    if (StoGetMachineWorkFolder(work, MAX_PATH, nullptr) == 0 || std::u16string(work) != u"C:\\_wenx") {
      fprintf(stderr, "package_removal_fuzz: unexpected work folder\n");
      abort();
    }
    // The sentinels are written once: an input that removed one has already failed the run, so
    // each input only puts back the files it is about.
    auto* p = new Paths{m, {}, {}, {}, {}};
    for (const char16_t* s : kSentinels) {
      m->WriteFile(Rel(s), "[s]\r\nk=v\r\n");
      p->sentinels.push_back(m->Host(s));
    }
    // Their folders exist now; the package folder always keeps a sentinel, so it stays.
    p->list = m->Host(u"C:\\Users\\User\\mine.lst");
    p->packageSettings = m->Host(u"C:\\_wenx\\wenx\\20261213010203mine\\QU9RK7F1.qsb");
    p->packageData = m->Host(u"C:\\_wenx\\wenx\\20261213010203mine\\QU9RK7F0.qsd");
    return p;
  }();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Put(paths->list, bytes);
  Put(paths->packageSettings, bytes);
  Put(paths->packageData, bytes);
  if (PrnRemoveImportedPackage(kSettings, nullptr) != 1) abort();
  for (const std::string& s : paths->sentinels) {
    if (!Exists(s)) {
      fprintf(stderr, "package_removal_fuzz: a sentinel was deleted\n");
      abort();
    }
  }
  if (Exists(paths->list)) abort();  // the list always goes
  return 0;
}
