// The once-only repairs of the settings files on a stand-in machine with the installed driver:
// a terminal-server user's list files taken out of the machine work folder, the migration of an
// older build's LocalAppDataLow settings, and the names it may copy.
#include <windows.h>
#include <winspool.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lists/quality_list.h"
#include "install/corrections.h"
#include "install/first_use.h"
#include "install_machine_fixture.h"
#include "printer/language.h"
#include "printer/work_paths.h"
#include "store/paths.h"

namespace {

// Cuts at the last backslash and drops it: "C:\a\b.ini" gives "C:\a". A path without a backslash
// comes back whole.
std::u16string Folder(const std::u16string& path) { return path.substr(0, path.rfind(u'\\')); }

// The profile call creates a missing file but not a missing folder, so the tests make the folders
// first.
bool Put(const std::u16string& file, const char16_t* section, const char16_t* key, const std::u16string& value) {
  return WritePrivateProfileStringW(section, key, value.c_str(), file.c_str()) != FALSE;
}

// Creates `folder` with every folder above it.
bool MakeFolders(const std::u16string& folder) {
  // The search starts behind the drive root, so for "C:\a\b" the loop creates "C:\a" and leaves
  // "C:\a\b" to the last call. Results inside the loop are ignored, because CreateDirectoryW also
  // fails for a folder that already exists.
  for (size_t at = folder.find(u'\\', 3); at != std::u16string::npos; at = folder.find(u'\\', at + 1))
    CreateDirectoryW(folder.substr(0, at).c_str(), nullptr);
  return PrnCreateFolder(folder.c_str()) != FALSE;
}

// True for folders as well as files, since only the existence of attributes is asked.
bool Exists(const std::u16string& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

// Sets up one printer, "Desk", and works out its two settings files: mode 0 gives the machine's
// INI and mode 1 the user's. The tests plant entries in these files, run a correction on the
// printer handle and read the files again.
class CorrectionsTest : public InstallMachineTest {
 protected:
  void SetUp() override {
    InstallMachineTest::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it has to be asked for here
    // before the printer is added.
    if (HasFatalFailure()) return;
    ASSERT_EQ(AddPrinter(u"Desk"), 1);
    desk_ = OpenAdmin(u"Desk");
    ASSERT_NE(desk_, nullptr);
    DWORD needed = 0;
    // The first call passes no buffer and serves only to learn the size needed; the second one
    // fills the buffer.
    GetPrinterW(desk_, 2, nullptr, 0, &needed);
    info_.resize(needed);
    ASSERT_TRUE(GetPrinterW(desk_, 2, info_.data(), needed, &needed));
    WCHAR path[MAX_PATH] = {};
    ASSERT_EQ(PrnGetSettingsIniPathByMode(path, MAX_PATH, 0, desk_, Info()), 1u);
    machineIni_ = path;
    ASSERT_EQ(PrnGetSettingsIniPathByMode(path, MAX_PATH, 1, desk_, Info()), 1u);
    userIni_ = path;
    // The user's folder must exist before a test can write an INI file into it.
    ASSERT_TRUE(MakeFolders(Folder(userIni_))) << install_fixture::Narrow(userIni_);
    // If both files shared one folder, a list file that moved could not be told from one that
    // stayed.
    ASSERT_NE(Folder(machineIni_), Folder(userIni_));
  }
  void TearDown() override {
    // The handle is still null if SetUp stopped before the printer was opened.
    if (desk_ != nullptr) ClosePrinter(desk_);
    InstallMachineTest::TearDown();
  }
  // A view into info_, whose strings lie in the same buffer. The pointer holds only as long as
  // info_ is not resized.
  const PRINTER_INFO_2W* Info() const { return reinterpret_cast<const PRINTER_INFO_2W*>(info_.data()); }

  HANDLE desk_ = nullptr;
  std::vector<BYTE> info_;
  std::u16string machineIni_, userIni_;
};

// The per-user correction takes over only files of the machine work folder itself; a list entry
// that names no file or has no name makes the user's settings be rebuilt.
TEST_F(CorrectionsTest, UserFilesLeaveTheMachineFolderOnlyFromItself) {
  const std::u16string machine = Folder(machineIni_), user = Folder(userIni_);
  const std::u16string elsewhere = u"C:\\elsewhere";
  ASSERT_TRUE(MakeFolders(elsewhere));
  // A result of 0 means the correction is finished, even where the entry was left alone because
  // its file lies elsewhere. 3 means the list is unusable and the settings must be rebuilt; the
  // entry then stays as it was.
  struct Case {
    const char* what;
    std::u16string preset;      // "PresetList0" of the user's INI
    bool named;                 // "PresetList0Name" present
    DWORD result;
    std::u16string afterwards;  // "PresetList0" afterwards
  };
  // The second row spells the folder in capitals from the drive root, so the comparison must
  // ignore case. The fourth begins with the machine folder's text but leads out of it through
  // "..", so comparing the beginning of the path alone would wrongly accept it.
  const std::vector<Case> cases = {
      {"in the machine folder", machine + u"\\mine.qsd", true, 0, user + u"\\mine.qsd"},
      {"same folder in other case", machine.substr(0, 3) + u"_WENX\\mine.qsd", true, 0, user + u"\\mine.qsd"},
      {"outside the machine folder", elsewhere + u"\\mine.qsd", true, 0, elsewhere + u"\\mine.qsd"},
      {"climbing out of it", machine + u"\\..\\mine.qsd", true, 0, machine + u"\\..\\mine.qsd"},
      {"no backslash", u"mine.qsd", true, 3, u"mine.qsd"},
      {"no name", machine + u"\\mine.qsd", false, 3, machine + u"\\mine.qsd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts without a user INI, which also removes the done mark of the row before, and
    // without a copied list file.
    DeleteFileW(userIni_.c_str());
    DeleteFileW((user + u"\\mine.qsd").c_str());
    // Both source files are written anew for each row, so a missing copy in the user's folder
    // cannot be put down to a missing source.
    for (const std::u16string& folder : {machine, elsewhere}) {
      const std::u16string file = folder + u"\\mine.qsd";
      ASSERT_TRUE(Put(file, u"Desk", u"setname", u"Mine"));
      ASSERT_TRUE(Put(file, u"condition", u"c1", u"1"));
      // A section that belongs neither to this printer nor to the conditions. It must not turn up
      // in the user's copy.
      ASSERT_TRUE(Put(file, u"other", u"o1", u"1"));
    }
    EXPECT_EQ(InstCheckUserIniCorrection(desk_, Info()), 3u);  // no per-user INI yet
    ASSERT_TRUE(Put(userIni_, u"Desk", u"Count", u"1"));
    ASSERT_TRUE(Put(userIni_, u"Desk", u"PresetList0", c.preset));
    if (c.named) {
      ASSERT_TRUE(Put(userIni_, u"Desk", u"PresetList0Name", u"Mine"));
    }
    // The check answers 3 without a user INI, 2 while the correction is due and 0 once it is done.
    EXPECT_EQ(InstCheckUserIniCorrection(desk_, Info()), 2u);

    EXPECT_EQ(InstCorrectUserIniFiles(desk_, Info()), c.result);
    EXPECT_EQ(IniText(userIni_, u"Desk", u"PresetList0"), c.afterwards);
    // Tests whether the expected path begins with the user's folder. Only then must the copy exist
    // there, with its printer and condition sections.
    const bool moved = c.afterwards.rfind(user, 0) == 0;
    EXPECT_EQ(IniText(user + u"\\mine.qsd", u"Desk", u"setname"), moved ? u"Mine" : u"<none>");
    EXPECT_EQ(IniText(user + u"\\mine.qsd", u"condition", u"c1"), moved ? u"1" : u"<none>");
    EXPECT_EQ(IniText(user + u"\\mine.qsd", u"other", u"o1"), u"<none>");
    // The mark is written only after a complete run. A list that was refused stays unmarked, so
    // the check goes on answering 2.
    EXPECT_EQ(IniText(userIni_, u"Desk", u"TSIniCorrectDone"), c.result == 0 ? u"1" : u"<none>");
    EXPECT_EQ(InstCheckUserIniCorrection(desk_, Info()), c.result == 0 ? 0u : 2u);
    // The machine folder lies directly below the drive root, so this is where the ".." row's path
    // would end up.
    EXPECT_FALSE(Exists(machine.substr(0, 3) + u"mine.qsd"));
  }
  // Without printer information both calls return 0, the same answer as for "nothing to do".
  EXPECT_EQ(InstCorrectUserIniFiles(desk_, nullptr), 0u);
  EXPECT_EQ(InstCheckUserIniCorrection(desk_, nullptr), 0u);
}

// A reference of a default list names a file of the old folder by its bare name; everything else
// is refused.
TEST(CorrectionsNames, ReferencedFileNames) {
  // The name is what follows the last backslash or percent sign: "%SYSDIR%sub%x.qsd" gives
  // "x.qsd". A remainder that is empty, is "..", or contains a colon or a forward slash is
  // refused, so "C:x.qsd" fails while "C:\x" gives "x".
  const struct {
    const char16_t* reference;
    const char16_t* name;  // null: refused
  } cases[] = {
      {u"%sysdir%wxp1.qsd", u"wxp1.qsd"},
      {u"%sysdir%\\wxp1.qsd", u"wxp1.qsd"},
      {u"%sysdir%..\\..\\x.qsd", u"x.qsd"},
      {u"%sysdir%C:\\x", u"x"},
      {u"%SYSDIR%sub%x.qsd", u"x.qsd"},
      {u"%sysdir%", nullptr},
      {u"%sysdir%..", nullptr},
      {u"%sysdir%sub\\", nullptr},
      {u"%sysdir%C:x.qsd", nullptr},
      {u"%sysdir%a/b.qsd", nullptr},
      {u"", nullptr},
  };
  for (const auto& c : cases) {
    // The '?' shows that a refused reference empties the buffer instead of leaving the old content
    // in it.
    WCHAR name[MAX_PATH] = {u'?'};
    const DWORD taken = InstTakeReferencedFileName(c.reference, name, MAX_PATH);
    EXPECT_EQ(taken, c.name != nullptr ? 1u : 0u) << install_fixture::Narrow(c.reference);
    EXPECT_EQ(std::u16string(name), c.name != nullptr ? c.name : u"") << install_fixture::Narrow(c.reference);
  }
  WCHAR small[4];
  // "long.qsd" needs nine elements with its terminator. A name that does not fit is refused, not
  // cut, since a cut name would point to another file.
  EXPECT_EQ(InstTakeReferencedFileName(u"%sysdir%long.qsd", small, 4), 0u);
  EXPECT_EQ(InstTakeReferencedFileName(nullptr, small, 4), 0u);
}

// The older build's settings come over once; hostile references of the default lists copy their
// bare names into the user's folder and nothing anywhere else.
TEST_F(CorrectionsTest, LocalLowMigrationCopiesOnlyIntoTheUserFolder) {
  WCHAR low[MAX_PATH] = {};
  ASSERT_EQ(PrnGetLocalAppDataLowFolder(low, MAX_PATH), 1u);
  const std::u16string old = std::u16string(low) + u"\\_wenx";
  ASSERT_TRUE(MakeFolders(old));
  // The old INI has the same file name as the user's; the part taken over includes the backslash.
  const std::u16string oldIni = old + userIni_.substr(userIni_.rfind(u'\\'));
  const std::u16string user = Folder(userIni_);
  WCHAR code[8] = {};
  PrnGetLanguageCodeFromPrinterData(desk_, code, 8);
  const std::u16string language = code;
  // The language code names sections of the INI files and is part of the stamp sections' names, so
  // an empty one would make the entries below meaningless.
  ASSERT_FALSE(language.empty());

  // The defaults file stays in the machine folder. The migration takes over its path unchanged and
  // follows the references inside it.
  const std::u16string defaults = Folder(machineIni_) + u"\\hostile.qsb";
  const char16_t* references[] = {u"%sysdir%..\\..\\x.qsd", u"%sysdir%C:\\y.qsd", u"%sysdir%", u"%sysdir%good.qsd"};
  ASSERT_TRUE(Put(defaults, language.c_str(), u"NumDeficonfiles", u"4"));
  // These keys count from 1, so the four references stand under Deficonfiles1 to Deficonfiles4,
  // while the preset and stamp keys count from 0.
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(Put(defaults, language.c_str(), (u"Deficonfiles" + std::u16string(1, char16_t(u'1' + i))).c_str(),
                    references[i]));
  // All three bare names exist in the old folder with a marker, so each copy can be traced to its
  // source.
  for (const char16_t* name : {u"x.qsd", u"y.qsd", u"good.qsd"})
    ASSERT_TRUE(Put(old + u"\\" + name, u"Desk", u"from", u"old"));
  ASSERT_TRUE(Put(oldIni, u"Desk", u"DefaultQst", defaults));
  ASSERT_TRUE(Put(oldIni, u"Desk", u"Count", u"1"));
  // A preset path inside the old folder. It must come out pointing to the copy in the user's
  // folder.
  ASSERT_TRUE(Put(oldIni, u"Desk", u"PresetList0", old + u"\\good.qsd"));
  ASSERT_TRUE(Put(oldIni, language.c_str(), u"StampCount", u"1"));
  ASSERT_TRUE(Put(oldIni, (u"Stamp0" + language).c_str(), u"Text", u"Draft"));
  ASSERT_TRUE(Put(oldIni, u"PrinterInformation", u"TAVENINFO", u"old info"));

  EXPECT_EQ(InstMigrateLocalLowSettings(desk_, Info()), 1u);
  EXPECT_EQ(IniText(userIni_, u"Desk", u"DefaultQst"), defaults);
  EXPECT_EQ(IniText(userIni_, u"Desk", u"PresetList0"), user + u"\\good.qsd");
  EXPECT_EQ(IniText(userIni_, u"Stamp0" + language, u"Text"), u"Draft");
  EXPECT_EQ(IniText(userIni_, u"PrinterInformation", u"TAVENINFO"), u"old info");
  for (const char16_t* name : {u"x.qsd", u"y.qsd", u"good.qsd"})
    EXPECT_EQ(IniText(user + u"\\" + name, u"Desk", u"from"), u"old") << install_fixture::Narrow(name);
  // The plain concatenations would have landed here.
  EXPECT_FALSE(Exists(user + u"\\..\\..\\x.qsd"));
  // The same place with its two ".." steps resolved, two folders above the user's.
  EXPECT_FALSE(Exists(Folder(Folder(user)) + u"\\x.qsd"));
  // The mark is written both in the printer's section and in the language's, since entries of both
  // kinds were taken over.
  EXPECT_EQ(IniText(userIni_, u"Desk", u"LocalLowCorrectDone"), u"1");
  EXPECT_EQ(IniText(userIni_, language, u"LocalLowCorrectDone"), u"1");

  // Once done, a changed old INI is not read again.
  ASSERT_TRUE(Put(oldIni, u"Desk", u"DefaultQst", u"C:\\changed.qsb"));
  // The result is 1 on the second run too, so it does not tell whether anything was copied. The
  // unchanged DefaultQst does.
  EXPECT_EQ(InstMigrateLocalLowSettings(desk_, Info()), 1u);
  EXPECT_EQ(IniText(userIni_, u"Desk", u"DefaultQst"), defaults);
}

// The mark is written only when the folder holds a companion ".qsr" file and every one was
// processed; without one the correction runs again at the next first use.
TEST_F(CorrectionsTest, ClientQueueMarkNeedsACompanionFile) {
  const std::u16string machine = Folder(machineIni_);
  ASSERT_TRUE(Put(machineIni_, u"Desk", u"Count", u"0"));
  // A section named after a client queue, next to the one of the local printer.
  ASSERT_TRUE(Put(machineIni_, u"\\\\CSR|srv\\q", u"Count", u"0"));
  // Companion files that the installation may have left are removed, so that the first part runs
  // on a folder without one.
  for (const char16_t* name : {u"TV52extra.qsr", u"TV52comp.qsr"}) DeleteFileW((machine + u"\\" + name).c_str());
  EXPECT_EQ(InstCheckClientQueueCorrection(desk_, Info(), 0), 2u);
  // Run twice, to show that the first run leaves nothing behind that would let the second one set
  // the mark. The result is 0 both times, so success alone does not mean the correction is done.
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(InstPurgeClientQueueSections(desk_, Info(), 0, 1), 0u);
    EXPECT_EQ(IniText(machineIni_, u"COMMON", u"CSRIniCorrectDone"), u"<none>");
    EXPECT_EQ(InstCheckClientQueueCorrection(desk_, Info(), 0), 2u);
  }
  // A companion's name is made of the first four characters of the machine INI's name and
  // "comp.qsr", which gives TV52comp.qsr for an INI that starts with TV52.
  const std::u16string companion = machine + u"\\" + machineIni_.substr(machineIni_.rfind(u'\\') + 1, 4) + u"comp.qsr";
  ASSERT_TRUE(Put(companion, u"\\\\CSR|srv\\q", u"k", u"1"));
  ASSERT_TRUE(Put(companion, u"Desk", u"k", u"1"));
  EXPECT_EQ(InstPurgeClientQueueSections(desk_, Info(), 0, 1), 0u);
  EXPECT_EQ(IniText(machineIni_, u"COMMON", u"CSRIniCorrectDone"), u"1");
  EXPECT_EQ(InstCheckClientQueueCorrection(desk_, Info(), 0), 0u);
  // The local printer's own section in the companion must survive the purge.
  EXPECT_EQ(IniText(companion, u"Desk", u"k"), u"1");
  // Mark flag 0 takes the mark away again.
  EXPECT_EQ(InstPurgeClientQueueSections(desk_, Info(), 0, 0), 0u);
  EXPECT_EQ(IniText(machineIni_, u"COMMON", u"CSRIniCorrectDone"), u"<none>");
  EXPECT_EQ(InstCheckClientQueueCorrection(desk_, nullptr, 0), 0u);
}

// Counts of the lists come from files that other users and processes write. A hostile count ends
// the walk at its list's limit: the entry just inside it is taken, the one just past it is not, and
// a count copied into the user's INI arrives clamped.
TEST_F(CorrectionsTest, HostileListCountsStopAtTheListsLimit) {
  const std::u16string machine = Folder(machineIni_), user = Folder(userIni_);
  WCHAR low[MAX_PATH] = {};
  ASSERT_EQ(PrnGetLocalAppDataLowFolder(low, MAX_PATH), 1u);
  const std::u16string old = std::u16string(low) + u"\\_wenx";
  ASSERT_TRUE(MakeFolders(old));
  const std::u16string oldIni = old + userIni_.substr(userIni_.rfind(u'\\'));
  WCHAR code[8] = {};
  PrnGetLanguageCodeFromPrinterData(desk_, code, 8);
  const std::u16string language = code;
  ASSERT_FALSE(language.empty());
  // A one-entry list file is enough here, because the checks ask only whether it was copied.
  const auto listFile = [](const std::u16string& path) { return Put(path, u"Desk", u"setname", u"listed"); };
  const auto copied = [&](const char16_t* name) { return Exists(user + u"\\" + name); };

  enum Operation { kPrepareUserFolder, kBatchCopyToUser, kLocalLowMigration };
  // Both steps are lambdas that capture the test's locals by reference. They run in the loop
  // below, after its clean-up, and not while the table is being built.
  struct Case {
    const char* what;
    Operation operation;
    std::function<void()> arrange;
    std::function<void()> check;
  };
  // Each row fills only the last entry inside the limit and the first one past it. The limits
  // shown are 16 presets, 16 quality sets and 32 stamps, counted from 0. In the default list entry
  // 65534 is still taken and 65535 is not.
  const std::vector<Case> cases = {
      {"the user folder's copies of the machine's presets", kPrepareUserFolder,
       [&] {
         // Only entries 15 and 16 exist, so the walk also has to pass over the empty ones before
         // them instead of stopping at the first gap.
         ASSERT_TRUE(Put(machineIni_, u"Desk", u"Count", u"2147483647"));
         ASSERT_TRUE(Put(machineIni_, u"Desk", u"PresetList15", machine + u"\\in.qsd"));
         ASSERT_TRUE(Put(machineIni_, u"Desk", u"PresetList16", machine + u"\\out.qsd"));
         ASSERT_TRUE(listFile(machine + u"\\in.qsd") && listFile(machine + u"\\out.qsd"));
       },
       [&] {
         EXPECT_TRUE(copied(u"in.qsd"));
         EXPECT_FALSE(copied(u"out.qsd"));
       }},
      {"the user folder's copies of the machine's quality sets", kPrepareUserFolder,
       [&] {
         WCHAR in[40] = {}, out[40] = {};
         // The keys come from the list module's own formatter, so the test does not depend on how
         // they are spelled.
         ASSERT_TRUE(LstFormatQualityListKey(in, 40, 15, 0) && LstFormatQualityListKey(out, 40, 16, 0));
         ASSERT_TRUE(Put(machineIni_, u"Desk", u"QualityCount", u"2147483647"));
         ASSERT_TRUE(Put(machineIni_, u"Desk", in, machine + u"\\in.qsq"));
         ASSERT_TRUE(Put(machineIni_, u"Desk", out, machine + u"\\out.qsq"));
         ASSERT_TRUE(listFile(machine + u"\\in.qsq") && listFile(machine + u"\\out.qsq"));
       },
       [&] {
         EXPECT_TRUE(copied(u"in.qsq"));
         EXPECT_FALSE(copied(u"out.qsq"));
       }},
      {"the batch presets moved to the user", kBatchCopyToUser,
       [&] {
         ASSERT_TRUE(Put(machineIni_, u"Desk", u"DefaultQst", machine + u"\\none.qsb"));
         ASSERT_TRUE(Put(machineIni_, u"Desk", u"BatchInstQst", machine + u"\\none.qsb"));
         ASSERT_TRUE(Put(machineIni_, u"Desk", u"Count", u"2147483647"));
         ASSERT_TRUE(Put(machineIni_, u"Desk", u"PresetList15", machine + u"\\in.qsd"));
         ASSERT_TRUE(Put(machineIni_, u"Desk", u"PresetList16", machine + u"\\out.qsd"));
         ASSERT_TRUE(listFile(machine + u"\\in.qsd") && listFile(machine + u"\\out.qsd"));
       },
       [&] {
         // This copy closes the gaps: entry 15 is the only one found, so it becomes entry 0 and
         // the count is 1.
         EXPECT_EQ(IniText(userIni_, u"Desk", u"Count"), u"1");
         EXPECT_EQ(IniText(userIni_, u"Desk", u"PresetList0"), user + u"\\in.qsd");
         EXPECT_TRUE(copied(u"in.qsd"));
         EXPECT_FALSE(copied(u"out.qsd"));
       }},
      {"the LocalLow presets", kLocalLowMigration,
       [&] {
         ASSERT_TRUE(Put(oldIni, u"Desk", u"Count", u"2147483647"));
         ASSERT_TRUE(Put(oldIni, u"Desk", u"PresetList15", old + u"\\in.qsd"));
         ASSERT_TRUE(Put(oldIni, u"Desk", u"PresetList16", old + u"\\out.qsd"));
         ASSERT_TRUE(listFile(old + u"\\in.qsd") && listFile(old + u"\\out.qsd"));
       },
       [&] {
         // The migration keeps the positions instead. The count is cut to 16, and entry 15 stays
         // at 15 with its path changed to the user's folder.
         EXPECT_EQ(IniText(userIni_, u"Desk", u"Count"), u"16");
         EXPECT_EQ(IniText(userIni_, u"Desk", u"PresetList15"), user + u"\\in.qsd");
         // Entry 16 comes over with the rest of the section, but it lies past the walk. Its path
         // therefore still names the old folder and its file is not copied.
         EXPECT_EQ(IniText(userIni_, u"Desk", u"PresetList16"), old + u"\\out.qsd");
         EXPECT_TRUE(copied(u"in.qsd"));
         EXPECT_FALSE(copied(u"out.qsd"));
       }},
      {"the LocalLow stamps", kLocalLowMigration,
       [&] {
         ASSERT_TRUE(Put(oldIni, language.c_str(), u"StampCount", u"2147483647"));
         ASSERT_TRUE(Put(oldIni, (u"Stamp31" + language).c_str(), u"Text", u"in"));
         ASSERT_TRUE(Put(oldIni, (u"Stamp32" + language).c_str(), u"Text", u"out"));
       },
       [&] {
         // The count arrives as 32. Stamps have sections of their own, so the one past the limit
         // is missing altogether, unlike the preset entry above.
         EXPECT_EQ(IniText(userIni_, language, u"StampCount"), u"32");
         EXPECT_EQ(IniText(userIni_, u"Stamp31" + language, u"Text"), u"in");
         EXPECT_EQ(IniText(userIni_, u"Stamp32" + language, u"Text"), u"<none>");
       }},
      {"the default list of the LocalLow defaults file", kLocalLowMigration,
       [&] {
         const std::u16string defaults = machine + u"\\hostile.qsb";
         ASSERT_TRUE(Put(oldIni, u"Desk", u"DefaultQst", defaults));
         ASSERT_TRUE(Put(oldIni, language.c_str(), u"StampCount", u"0"));
         // A negative count is not taken as an empty list: entry 65534 is still read, and the
         // limit ends the walk.
         ASSERT_TRUE(Put(defaults, language.c_str(), u"NumDeficonfiles", u"-1"));
         ASSERT_TRUE(Put(defaults, language.c_str(), u"Deficonfiles65534", u"%sysdir%in.qsd"));
         ASSERT_TRUE(Put(defaults, language.c_str(), u"Deficonfiles65535", u"%sysdir%out.qsd"));
         ASSERT_TRUE(listFile(old + u"\\in.qsd") && listFile(old + u"\\out.qsd"));
       },
       [&] {
         EXPECT_TRUE(copied(u"in.qsd"));
         EXPECT_FALSE(copied(u"out.qsd"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Deleting the user's INI also removes the migration's done marks. Otherwise only the first
    // LocalLow row would copy anything.
    for (const std::u16string& ini : {machineIni_, userIni_, oldIni}) DeleteFileW(ini.c_str());
    // Files left by the row before would make an "out" file look copied, or hide that an "in" file
    // was not.
    for (const std::u16string& folder : {machine, user, old})
      for (const char16_t* name : {u"in.qsd", u"out.qsd", u"in.qsq", u"out.qsq"})
        DeleteFileW((folder + u"\\" + name).c_str());
    c.arrange();
    // An ASSERT inside a lambda leaves only the lambda, so the test has to stop here itself if the
    // arrangement failed.
    if (HasFatalFailure()) return;
    switch (c.operation) {
      case kPrepareUserFolder:
        // The success values differ: preparing the folder and the migration return 1, the batch
        // copy returns 0.
        EXPECT_EQ(InstPrepareUserFolder(desk_), 1u);
        break;
      case kBatchCopyToUser:
        EXPECT_EQ(InstCopyBatchPresetsToUser(desk_, Info(), nullptr), 0u);
        break;
      case kLocalLowMigration:
        EXPECT_EQ(InstMigrateLocalLowSettings(desk_, Info()), 1u);
        break;
    }
    c.check();
  }
}
