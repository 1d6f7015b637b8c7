// Removing an imported settings package over arbitrary list-file bytes: the input is the list file
// beside a user settings file (which names the package settings file to remove) and the package
// settings file itself. Whatever the list names, no file outside a package folder of the machine
// work folder may go, and inside one only package files may go: the sentinels must all survive.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <windows.h>

#include "install/package_export.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static winplat_testing::TempMachine* machine = [] {
    auto* m = new winplat_testing::TempMachine();
    WCHAR work[MAX_PATH] = {};
    // The sentinels sit around the work folder this machine answers.
    if (StoGetMachineWorkFolder(work, MAX_PATH, nullptr) == 0 || std::u16string(work) != u"C:\\_wenx") {
      fprintf(stderr, "package_removal_fuzz: unexpected work folder\n");
      abort();
    }
    // The sentinels are written once: an input that removed one has already failed the run, so
    // each input only puts back the files it is about.
    for (const char16_t* s : kSentinels) m->WriteFile(Rel(s), "[s]\r\nk=v\r\n");
    return m;
  }();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  machine->WriteFile(Rel(u"C:\\Users\\User\\mine.lst"), bytes);
  machine->WriteFile(Rel(u"C:\\_wenx\\wenx\\20261213010203mine\\QU9RK7F1.qsb"), bytes);
  machine->WriteFile(Rel(u"C:\\_wenx\\wenx\\20261213010203mine\\QU9RK7F0.qsd"), bytes);
  if (InstRemoveImportedPackage(kSettings, nullptr) != 1) abort();
  for (const char16_t* s : kSentinels) {
    if (!std::filesystem::exists(machine->Host(s))) {
      fprintf(stderr, "package_removal_fuzz: a sentinel was deleted\n");
      abort();
    }
  }
  if (std::filesystem::exists(machine->Host(u"C:\\Users\\User\\mine.lst"))) abort();  // the list always goes
  return 0;
}
