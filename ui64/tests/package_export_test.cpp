// Settings packages: the base-36 stem of the local time, the checked edits of package file names,
// the export that a save from the user-settings dialog runs and the files it writes, and the
// removal of a package, which acts only inside a package folder of the machine work folder however
// the user-written list file names it.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/interface_calls.h"
#include "core/languages.h"
#include "core/settings_store.h"
#include "printer/package_export.h"
#include "sheets/page_binding.h"
#include "sheets/subdialogs.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/settings_file.h"
#include "store/user_lists.h"
#include "store/user_sizes.h"
#include "ui_test_support.h"
#include "winplat/host.h"
#include "winplat/script_host.h"

namespace {

using Text = std::u16string;

// Returns the part after the last backslash. Without a backslash find_last_of gives npos, and npos
// + 1 wraps to 0, so the whole text comes back.
Text FileName(const WCHAR* path) {
  const Text text = path;
  return text.substr(text.find_last_of(u'\\') + 1);
}

TEST(PackageStem, TheLocalTimeGivesTheStemAndTheFileNames) {
  // SYSTEMTIME holds the day of the week in its third field, so this reads year 2026, month 12,
  // weekday 0, day 13, then 01:02:03. The clock must be set before GetLocalTime, and it is
  // released as soon as the time has been read.
  const SYSTEMTIME set{2026, 12, 0, 13, 1, 2, 3, 0};
  ASSERT_TRUE(WinplatSetLocalDateTime(&set));
  SYSTEMTIME now{};
  GetLocalTime(&now);
  WinplatReleaseClock();
  const DWORD count = PrnTimeStampSeconds(&now);
  // The remainder of 1830387723 by 86400 is 3723, which is the 01:02:03 of the set time. In base
  // 36 the digits are 30, 9, 27, 20, 7 and 15, written U, 9, R, K, 7 and F.
  EXPECT_EQ(count, 1830387723u);
  // Six stem characters and the terminator.
  WCHAR stem[7];
  PrnFormatBase36(count, stem);
  EXPECT_EQ(Text(stem), u"U9RK7F");

  WCHAR path[MAX_PATH];
  const Text settings = Text(u"C:\\_wenx\\wenx\\20261213010203mine\\Q") + stem + u"1.qsb";
  // The name functions edit the buffer in place, so the text is copied into a writable array;
  // size() + 1 takes the terminator along.
  std::char_traits<char16_t>::copy(path, settings.c_str(), settings.size() + 1);
  // Replaces the index character after the stem and the extension, and leaves the folder and stem
  // alone: QU9RK7F1.qsb becomes QU9RK7F0.qsd.
  ASSERT_TRUE(PrnSetPackageFile(path, 0, kPackagePreset));
  EXPECT_EQ(Text(FileName(path)), u"QU9RK7F0.qsd");
  // TRUE steps the stem up by one and FALSE steps it down, so F becomes G for the quality file and
  // the later step down restores the settings path exactly.
  ASSERT_TRUE(PrnStepPackageStem(path, TRUE));
  ASSERT_TRUE(PrnSetPackageFile(path, 0, kPackageQuality));
  EXPECT_EQ(Text(FileName(path)), u"QU9RK7G0.qsq");
  ASSERT_TRUE(PrnStepPackageStem(path, FALSE));
  ASSERT_TRUE(PrnSetPackageFile(path, 1, kPackageSettings));
  EXPECT_EQ(Text(path), settings);
}

TEST(PackageStem, IncrementAndDecrementCarry) {
  const struct {
    // Each pair is run in both directions. In U9RKZZ the two Z digits turn to 0 and the carry
    // raises K to L, giving U9RL00; stepping down borrows the same way.
    const char16_t *before, *after;
  } cases[] = {
      {u"U9RK7F", u"U9RK7G"}, {u"U9RKZZ", u"U9RL00"}, {u"000009", u"00000A"},
      {u"0009ZZ", u"000A00"}, {u"ZZZZZZ", u"000000"},  // six characters wrap
  };
  for (const auto& c : cases) {
    WCHAR stem[7];
    std::char_traits<char16_t>::copy(stem, c.before, 7);
    PrnIncrementBase36Name(stem);
    EXPECT_EQ(Text(stem), c.after) << "up from " << std::string(c.before, c.before + 6);
    PrnDecrementBase36Name(stem);
    EXPECT_EQ(Text(stem), c.before) << "back from " << std::string(c.after, c.after + 6);
  }
  WCHAR high[7];
  // 36 to the sixth is 2176782336, which fits an unsigned 32-bit value but not a signed one, hence
  // the u suffixes. One more than that leaves remainder 1 in six digits, so the stem is 000001.
  PrnFormatBase36(36u * 36u * 36u * 36u * 36u * 36u + 1u, high);  // higher digits are dropped
  EXPECT_EQ(Text(high), u"000001");
}

TEST(PackageNames, IndexCharactersAndRefusedEdits) {
  Text indexes;
  for (DWORD i = 0; i < 16; ++i) indexes += PrnPackageIndexCharacter(i);
  EXPECT_EQ(indexes, u"0123456789ABCDEF");
  // The 36 digits cover indexes 0 to 35, so 36 is the first without a character and gives 0
  // instead.
  EXPECT_EQ(PrnPackageIndexCharacter(36), 0);

  // Each name breaks one part of the pattern Q, six base-36 characters, index character, known
  // extension: a wrong form altogether, an extension one letter too long, a dash in the stem, an
  // unknown extension, and no leading Q.
  for (const char16_t* name : {u"C:\\x\\settings.qst", u"C:\\x\\QU9RK7F1.qsbx", u"C:\\x\\QU9R-7F1.qsb",
                               u"C:\\x\\QU9RK7F1.txt", u"C:\\x\\U9RK7F1.qsb"}) {
    WCHAR path[MAX_PATH];
    std::char_traits<char16_t>::copy(path, name, std::char_traits<char16_t>::length(name) + 1);
    EXPECT_FALSE(PrnSetPackageFile(path, 0, kPackagePreset)) << std::string(name, name + 4);
    EXPECT_FALSE(PrnStepPackageStem(path, TRUE));
    // A refused edit must leave the path as it was, because callers go on using the same buffer.
    EXPECT_EQ(Text(path), name);
  }
  // The pattern is matched without regard to case. Stem letters keep the case they had, while the
  // new index character and extension are written as F and .qsd.
  WCHAR path[] = u"C:\\x\\qu9rk7f1.QSB";
  EXPECT_FALSE(PrnSetPackageFile(path, 36, kPackagePreset));
  EXPECT_TRUE(PrnSetPackageFile(path, 15, kPackagePreset));
  EXPECT_EQ(Text(path), u"C:\\x\\qu9rk7fF.qsd");
}

TEST(PackageNames, OnlyPackageFilesOfAPackageFolderAreRecognised) {
  const WCHAR* work = u"C:\\_wenx";
  const struct {
    // A full path, tested against the work folder above. What follows the work folder must be
    // wenx, one folder starting with 14 digits, and the package file name itself.
    const char16_t* path;
    // The first flag is the answer for a package file of whatever kind, the second for the
    // settings file alone, which needs index 1 and .qsb. QU9RK7F2.qsb therefore passes the first
    // test and not the second.
    BOOL any, settingsFile;
  } cases[] = {
      {u"C:\\_wenx\\wenx\\20261213010203mine\\QU9RK7F1.qsb", TRUE, TRUE},
      {u"c:\\_WENX\\WENX\\20261213010203\\qu9rk7f1.QSB", TRUE, TRUE},
      {u"C:\\_wenx\\wenx\\20261213010203mine\\QU9RK7F0.qsd", TRUE, FALSE},
      {u"C:\\_wenx\\wenx\\20261213010203mine\\QU9RK7G3.qsq", TRUE, FALSE},
      {u"C:\\_wenx\\wenx\\20261213010203mine\\QU9RK7F2.qsb", TRUE, FALSE},
      {u"C:\\Windows\\System32\\QU9RK7F1.qsb", FALSE, FALSE},
      {u"C:\\_wenx\\QU9RK7F1.qsb", FALSE, FALSE},
      {u"C:\\_wenx\\wenx\\QU9RK7F1.qsb", FALSE, FALSE},
      {u"C:\\_wenx\\wenx\\2026121301020\\QU9RK7F1.qsb", FALSE, FALSE},             // 13 digits
      {u"C:\\_wenx\\wenx\\20261213010203\\deeper\\QU9RK7F1.qsb", FALSE, FALSE},    // one level only
      {u"C:\\_wenx\\wenx\\20261213010203\\..\\..\\..\\Windows\\QU9RK7F1.qsb", FALSE, FALSE},
      {u"C:\\_wenx\\wenx\\20261213010203x\\..\\QU9RK7F1.qsb", FALSE, FALSE},
      {u"C:\\_wenx\\wenx/20261213010203\\QU9RK7F1.qsb", FALSE, FALSE},
      {u"\\\\server\\share\\_wenx\\wenx\\20261213010203\\QU9RK7F1.qsb", FALSE, FALSE},
      {u"\\\\?\\C:\\_wenx\\wenx\\20261213010203\\QU9RK7F1.qsb", FALSE, FALSE},
      {u"C:\\other\\wenx\\20261213010203\\QU9RK7F1.qsb", FALSE, FALSE},
      {u"C:\\_wenx2\\wenx\\20261213010203\\QU9RK7F1.qsb", FALSE, FALSE},
      {u"D:\\_wenx\\wenx\\20261213010203\\QU9RK7F1.qsb", FALSE, FALSE},
  };
  for (const auto& c : cases) {
    // The last argument selects the check: FALSE accepts presets, quality files and settings
    // files, TRUE the settings file only.
    EXPECT_EQ(PrnIsPackageFilePath(c.path, work, FALSE), c.any) << std::string(c.path, c.path + 4);
    EXPECT_EQ(PrnIsPackageFilePath(c.path, work, TRUE), c.settingsFile);
  }
  // A work folder on a network share does not match even a path that passed above with the local
  // work folder.
  EXPECT_FALSE(PrnIsPackageFilePath(cases[0].path, u"\\\\server\\_wenx", FALSE));
}

TEST(PackageNames, TheListFileReplacesTheLastExtension) {
  WCHAR list[MAX_PATH];
  ASSERT_TRUE(PrnMakePackageListPath(u"C:\\a.b\\user.set.qst", list, MAX_PATH));
  EXPECT_EQ(Text(list), u"C:\\a.b\\user.set.lst");
  ASSERT_TRUE(PrnMakePackageListPath(u"C:\\a.b\\user", list, MAX_PATH));
  EXPECT_EQ(Text(list), u"C:\\a.b\\user.lst");
  EXPECT_FALSE(PrnMakePackageListPath(u"C:\\a\\user", list, 10));
  EXPECT_EQ(list[0], 0);
}

// A machine with a package folder in its work folder and sentinel files around it.
class PackageRemovalTest : public UiContextMachineTest {
 protected:
  void SetUp() override {
    UiContextMachineTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function only, so the check stops this
    // one from going on with a machine that was not set up.
    if (HasFatalFailure()) return;
    WCHAR work[MAX_PATH] = {};
    ASSERT_NE(StoGetMachineWorkFolder(work, MAX_PATH, context_), 0u);
    work_ = work;
    folder_ = work_ + u"\\wenx\\20261213010203mine";
    ASSERT_TRUE(MakeFolder(work_));
    ASSERT_TRUE(MakeFolder(work_ + u"\\wenx"));
    ASSERT_TRUE(MakeFolder(folder_));
    // The names follow one export: settings file with index 1, presets 0 and 1 under the same
    // stem, and a quality file under the next stem, G instead of F.
    for (const char16_t* name : {u"QU9RK7F1.qsb", u"QU9RK7F0.qsd", u"QU9RK7F1.qsd", u"QU9RK7G0.qsq"})
      Write(folder_ + u"\\" + name);
    // DeleteFileW refuses a read-only file, so the removal has to deal with the attribute before
    // the folder can be emptied.
    SetFileAttributesW((folder_ + u"\\QU9RK7F0.qsd").c_str(), FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(MakeFolder(u"C:\\Users\\User"));
    // The list file is found from the settings file by swapping the extension, so both must share
    // folder and base name.
    settings_ = u"C:\\Users\\User\\mine.qst";
    list_ = u"C:\\Users\\User\\mine.lst";
    Write(settings_);
  }
  // A folder that is already there counts as success, so tests can ask for shared parents such as
  // C:\Windows\System32 repeatedly. CreateDirectoryW makes one level at a time, so parents have to
  // come first.
  static bool MakeFolder(const Text& path) {
    return CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
  }
  // The profile call creates the file when it is missing, but not its folder. A failed ASSERT ends
  // only this helper, not the test that called it.
  static void Write(const Text& path) {
    ASSERT_TRUE(WritePrivateProfileStringW(u"s", u"k", u"v", path.c_str())) << std::string(path.begin(), path.end());
  }
  static bool Exists(const Text& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
  // Writes just the DefaultQst entry, which is enough for a removal to find the package folder.
  void WriteList(const Text& defaultQst) {
    ASSERT_TRUE(WritePrivateProfileStringW(u"ScenarioInstallData", u"DefaultQst", defaultQst.c_str(), list_.c_str()));
  }
  Text work_, folder_, settings_, list_;
};

TEST_F(PackageRemovalTest, ARemovedPackageTakesItsFilesAndFolder) {
  // Only the settings file is named here, yet the presets and the quality file go as well: the
  // removal works on the package files of the folder, not on a list of names.
  WriteList(folder_ + u"\\QU9RK7F1.qsb");
  EXPECT_EQ(PrnRemoveImportedPackage(settings_.c_str(), context_), 1u);
  EXPECT_FALSE(Exists(folder_));
  EXPECT_FALSE(Exists(list_));
  EXPECT_TRUE(Exists(work_ + u"\\wenx"));
  EXPECT_TRUE(Exists(settings_));
}

TEST_F(PackageRemovalTest, AFailedExportsCleanUpLeavesOtherFilesAndTheirFolder) {
  const Text other = folder_ + u"\\notes.txt";
  Write(other);
  // A failed quality step leaves the path at a quality file of the folder.
  EXPECT_EQ(PrnRemoveFileFolder((folder_ + u"\\QU9RK7G3.qsq").c_str(), context_), 0u);
  EXPECT_FALSE(Exists(folder_ + u"\\QU9RK7F1.qsb"));
  EXPECT_FALSE(Exists(folder_ + u"\\QU9RK7F0.qsd"));  // read-only too
  EXPECT_TRUE(Exists(other));
  ASSERT_TRUE(DeleteFileW(other.c_str()));
  // The first call took the package files, so a new one is written to show that the same call
  // succeeds once nothing foreign is left.
  Write(folder_ + u"\\QU9RK7F1.qsb");
  EXPECT_NE(PrnRemoveFileFolder((folder_ + u"\\QU9RK7F1.qsb").c_str(), context_), 0u);
  EXPECT_FALSE(Exists(folder_));
}

TEST_F(PackageRemovalTest, WithoutAListFileNothingElseGoes) {
  // A missing list file is not an error: the result is 1 as for a completed removal, and the
  // package stays because nothing points to it.
  EXPECT_EQ(PrnRemoveImportedPackage(settings_.c_str(), context_), 1u);
  EXPECT_TRUE(Exists(folder_ + u"\\QU9RK7F1.qsb"));
  EXPECT_TRUE(Exists(settings_));
}

TEST_F(PackageRemovalTest, AHostileListFileLosesOnlyItself) {
  ASSERT_TRUE(MakeFolder(u"C:\\Windows\\System32"));
  ASSERT_TRUE(MakeFolder(u"C:\\Data"));
  ASSERT_TRUE(MakeFolder(u"C:\\Data\\wenx"));
  // Copies the layout of a real package folder under another root, so a check of the wenx and
  // digit parts alone would accept it.
  ASSERT_TRUE(MakeFolder(u"C:\\Data\\wenx\\20261213010203x"));
  const Text sentinels[] = {u"C:\\Windows\\System32\\QU9RK7F1.qsb", u"C:\\Windows\\System32\\keep.dll",
                            u"C:\\Data\\wenx\\20261213010203x\\QU9RK7F1.qsb", u"C:\\Data\\keep.txt"};
  for (const Text& s : sentinels) Write(s);
  // The targets are a system folder, a climb out of the package folder through parent steps, a
  // network share, a look-alike folder outside the work folder, a preset in place of the settings
  // file, and a name that is no package name.
  const Text hostile[] = {
      u"C:\\Windows\\System32\\QU9RK7F1.qsb",
      folder_ + u"\\..\\..\\..\\Windows\\System32\\QU9RK7F1.qsb",
      u"\\\\server\\share\\wenx\\20261213010203x\\QU9RK7F1.qsb",
      u"C:\\Data\\wenx\\20261213010203x\\QU9RK7F1.qsb",
      folder_ + u"\\QU9RK7F0.qsd",  // a package, but not its settings file
      folder_ + u"\\settings.ini",
  };
  for (const Text& target : hostile) {
    SCOPED_TRACE(std::string(target.begin(), target.end()));
    // The previous pass deleted the list file, so it is written anew for each target.
    WriteList(target);
    // The result is 1 even though the target is refused, so it does not tell whether a package was
    // removed; the checks on the files below do.
    EXPECT_EQ(PrnRemoveImportedPackage(settings_.c_str(), context_), 1u);
    EXPECT_FALSE(Exists(list_));
    for (const Text& s : sentinels) EXPECT_TRUE(Exists(s));
    EXPECT_TRUE(Exists(folder_ + u"\\QU9RK7F1.qsb"));
  }
}

// The package folder of a save, at a set local time.
class PackagePathTest : public UiContextMachineTest {
 protected:
  void SetUp() override {
    UiContextMachineTest::SetUp();
    if (HasFatalFailure()) return;
    const SYSTEMTIME set{2026, 12, 0, 13, 1, 2, 3, 0};
    ASSERT_TRUE(WinplatSetLocalDateTime(&set));
    WCHAR work[MAX_PATH] = {};
    ASSERT_NE(StoGetMachineWorkFolder(work, MAX_PATH, context_), 0u);
    work_ = work;
  }
  // The clock is released before the base class takes the machine down. GoogleTest runs TearDown
  // even after a fatal failure in SetUp, so a fixed time does not carry over to the next test.
  void TearDown() override {
    WinplatReleaseClock();
    UiContextMachineTest::TearDown();
  }
  Text work_;
};

TEST_F(PackagePathTest, TheFolderIsNamedByTheTimeAndTheBaseName) {
  WCHAR package[MAX_PATH];
  ASSERT_NE(PrnMakePackagePath(u"C:\\Users\\User\\my.settings.qst", package, context_), 0u);
  // Only the last extension is dropped: my.settings.qst gives my.settings after the 14 digits
  // 20261213010203.
  const Text folder = work_ + u"\\wenx\\20261213010203my.settings";
  EXPECT_EQ(Text(package), folder + u"\\QU9RK7F1.qsb");
  EXPECT_NE(GetFileAttributesW(folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_TRUE(PrnIsPackageFilePath(package, work_.c_str(), TRUE));
  // A second save in the same second lands in the same folder.
  WCHAR again[MAX_PATH];
  // The folder of the user's file plays no part in the package path; the base name and the second
  // decide it.
  ASSERT_NE(PrnMakePackagePath(u"D:\\elsewhere\\my.settings.qst", again, context_), 0u);
  EXPECT_EQ(Text(again), Text(package));
}

TEST_F(PackagePathTest, ALongBaseNameIsCutToFitThePath) {
  const Text name = Text(240, u'n');
  WCHAR package[MAX_PATH];
  ASSERT_NE(PrnMakePackagePath((u"C:\\Users\\User\\" + name + u".qst").c_str(), package, context_), 0u);
  const Text path = package;
  EXPECT_EQ(path.size(), size_t(MAX_PATH - 1));
  EXPECT_EQ(path.substr(path.size() - 13), u"\\QU9RK7F1.qsb");
  // Beside the work folder the path needs 6 characters for \wenx\, 14 digits, 13 for the file name
  // with its backslash, and the terminator, 34 in all. A work folder of 8 characters leaves 260 -
  // 34 - 8 = 218 characters of the name, and the path is 8 + 6 + 14 + 218 + 13 = 259 long.
  const size_t kept = MAX_PATH - 34 - work_.size();
  EXPECT_EQ(path, work_ + u"\\wenx\\20261213010203" + name.substr(0, kept) + u"\\QU9RK7F1.qsb");
  WCHAR step[MAX_PATH];
  std::char_traits<char16_t>::copy(step, package, MAX_PATH);
  // The buffer is full, so the later edits may only replace characters. Index 15 is still one
  // character, F, and a stem step keeps six.
  EXPECT_TRUE(PrnSetPackageFile(step, 15, kPackageQuality));
  EXPECT_TRUE(PrnStepPackageStem(step, TRUE));
  EXPECT_EQ(Text(step).size(), path.size());
}

// A clock past the year 9999 gives a stamp of more than 14 digits: the export fails before any
// folder is made, and the stamp is never written past its buffer.
TEST_F(PackagePathTest, AFiveDigitYearCreatesNothing) {
  // Year 10000 gives 5 + 10 = 15 digits, one more than the stamp holds. This replaces the time set
  // in SetUp.
  const SYSTEMTIME far{10000, 1, 0, 1, 0, 0, 0, 0};
  ASSERT_TRUE(WinplatSetLocalDateTime(&far));
  WCHAR package[MAX_PATH];
  package[0] = u'x';
  EXPECT_EQ(PrnMakePackagePath(u"C:\\Users\\User\\mine.qst", package, context_), 0u);
  // The buffer held an x before the call, so the empty string shows that a failure clears the
  // output.
  EXPECT_EQ(package[0], 0);
  EXPECT_EQ(GetFileAttributesW((work_ + u"\\wenx").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(PackagePathTest, AWorkFolderWithoutRoomCreatesNothing) {
  // An administrator's work folder so long that no package path fits beside it.
  const Text longWork = u"C:\\" + Text(MAX_PATH - 34, u'w');
  HKEY key = nullptr;
  // Opens the key if it exists and creates it otherwise.
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\TAVEN\\WenxDrv", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            LONG(ERROR_SUCCESS));
  // The length is in bytes and includes the terminator, as REG_SZ expects.
  ASSERT_EQ(RegSetValueExW(key, u"_WENXDirectory", 0, REG_SZ, reinterpret_cast<const BYTE*>(longWork.c_str()),
                           DWORD((longWork.size() + 1) * sizeof(char16_t))),
            LONG(ERROR_SUCCESS));
  RegCloseKey(key);
  WCHAR work[MAX_PATH] = {};
  ASSERT_NE(StoGetMachineWorkFolder(work, MAX_PATH, context_), 0u);
  // Confirms that the registry value is really used as the work folder. It has 3 + 226 = 229
  // characters, so the room left for the base name is 260 - 34 - 229 = -3, which must not wrap to
  // a huge unsigned count.
  ASSERT_EQ(Text(work), longWork);
  WCHAR package[MAX_PATH];
  package[0] = u'x';
  EXPECT_EQ(PrnMakePackagePath(u"C:\\Users\\User\\mine.qst", package, context_), 0u);
  EXPECT_EQ(package[0], 0);
  // The work folder itself is not created either, so the length is checked before the first folder
  // is made.
  EXPECT_EQ(GetFileAttributesW(longWork.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace

namespace {

// The entries of `section` of `file` as "key=value" lines, in file order.
std::vector<Text> Entries(const Text& file, const Text& section) {
  // The API returns the lines separated by zeros with one more zero at the end. For a=1 and b=2
  // the position goes 0, 4, 8 and stops there, as the count is 8. A missing section and an empty
  // one both give an empty vector.
  std::vector<Text> lines;
  std::vector<WCHAR> buffer(65536);
  const DWORD n = GetPrivateProfileSectionW(section.c_str(), buffer.data(), DWORD(buffer.size()), file.c_str());
  for (DWORD at = 0; at < n && buffer[at] != 0;) {
    const Text line = buffer.data() + at;
    lines.push_back(line);
    at += DWORD(line.size()) + 1;
  }
  return lines;
}
// The default is a character that the files do not use as a value, so a missing key can be told
// from a key with an empty value. Values are cut at MAX_PATH - 1 characters.
Text Value(const Text& file, const Text& section, const Text& key) {
  WCHAR value[MAX_PATH] = {};
  GetPrivateProfileStringW(section.c_str(), key.c_str(), u"\x1", value, MAX_PATH, file.c_str());
  return value;
}
bool HasKey(const Text& file, const Text& section, const Text& key) { return Value(file, section, key) != u"\x1"; }
// Keeps one char per UTF-16 unit, which is enough for the ASCII paths in failure messages.
std::string Narrow(const Text& text) { return std::string(text.begin(), text.end()); }

// A printer with the user's lists filled as a save finds them: ten user sizes, presets, quality
// sets and stamps; the local time fixed at 2026-12-13 01:02:03 (stem U9RK7F). The user saves and
// deletes through the user-settings dialog (page 4002) with the scripted file dialog.
class PackageExportTest : public UiContextMachineTest {
 protected:
  void SetUp() override {
    UiContextMachineTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(WriteLanguageLibraryFor(context_));
    ShtBindPageControls(context_, nullptr);
    // From here on dialogs and questions are answered by a script. TearDown closes this with
    // ExpectScriptedUserDone.
    StartStrictScriptedUser();
    const SYSTEMTIME set{2026, 12, 0, 13, 1, 2, 3, 0};
    ASSERT_TRUE(WinplatSetLocalDateTime(&set));
    WCHAR work[MAX_PATH] = {};
    ASSERT_NE(StoGetMachineWorkFolder(work, MAX_PATH, context_), 0u);
    work_ = work;
    folder_ = work_ + u"\\wenx\\20261213010203mine";
    ini_ = StoGetSettingsIniPath(context_);
    printer_section_ = StoGetSettingsSectionCached(context_);
    language_ = CfgCopyLanguageCode(context_);
    ASSERT_TRUE(CreateDirectoryW(u"C:\\u", nullptr));
    // The export copies every user size and fails if one is missing, so all of them are saved
    // first.
    for (DWORD n = 0; n < kUserSizeCount; ++n) ASSERT_NE(StoSaveUserSizeByIndex(context_, n), 0u) << n;
    // The count starts at 0 and rises as the stamps are saved; the export later reports 3.
    StoSetStampCount(context_, 0);
    for (DWORD n = 0; n < 3; ++n) ASSERT_NE(StoSaveStamp(context_, n), 0u) << n;
  }
  void TearDown() override {
    ExpectScriptedUserDone();
    WinplatReleaseClock();
    UiContextMachineTest::TearDown();
  }
  // `count` presets "P<i>" in C:\u\p<i>.qsd, the first with a "condition" section.
  void AddPresets(DWORD count) {
    // File and display name share a letter: entry 0 is pa.qsd with the name Pa, and entry 15 is
    // pp.qsd with Pp. Entries are appended, so an earlier list has to be cleared if only new ones
    // are wanted.
    for (DWORD i = 0; i < count; ++i) {
      const Text path = u"C:\\u\\p" + Text(1, WCHAR(u'a' + i)) + u".qsd";
      ASSERT_EQ(StoSaveSettingsFile(printer_, path.c_str(), 4, context_), 1u);
      ASSERT_EQ(CfgAppendPresetListEntry(context_, path.c_str(), (u"P" + Text(1, WCHAR(u'a' + i))).c_str(), u"note"), 1u);
    }
    ASSERT_TRUE(WritePrivateProfileStringW(u"condition", u"c1", u"x", u"C:\\u\\pa.qsd"));
  }
  // One quality set "Fine" in C:\u\fine.qsq.
  void AddQualitySet() {
    ASSERT_EQ(StoSaveSettingsFile(printer_, u"C:\\u\\fine.qsq", 0x10, context_), 1u);
    ASSERT_TRUE(StoWriteIniString(printer_section_.c_str(), u"QualityList0", u"C:\\u\\fine.qsq", ini_.c_str()));
    ASSERT_TRUE(StoWriteIniString(printer_section_.c_str(), u"QualityList0Name", u"Fine", ini_.c_str()));
    ASSERT_TRUE(StoWriteIniString(printer_section_.c_str(), u"QualityCount", u"1", ini_.c_str()));
    // The list was written straight into the ini file, so this checks that the store reads it from
    // there before a save relies on it.
    ASSERT_EQ(StoGetQualityCount(context_), 1u);
  }
  INT_PTR Run(const std::string& script) {
    char error[256] = {};
    // The script must be loaded before the dialog opens, because the modal call returns only when
    // the dialog has closed.
    EXPECT_TRUE(WinplatScriptLoad(script.c_str(), error, sizeof error)) << error;
    const INT_PTR result = ShtOpenSubDialog(context_, kSubDialogKindModal, 4002, nullptr);
    char why[512] = {};
    EXPECT_FALSE(WinplatScriptFailed(why, sizeof why)) << why;
    // A step left over means that an expected question or file dialog did not come up.
    EXPECT_EQ(WinplatScriptRemaining(), 0u);
    return result;
  }
  // A save over an existing file asks first (10026); the user agrees.
  INT_PTR Save() {
    // The answer is added only when the question will appear, since an unused step would fail the
    // check in Run. The doubled backslashes are for the script, which has its own escapes.
    return Run(std::string("file \"C:\\\\u\\\\mine.qst\"\n") + (Exists(u"C:\\u\\mine.qst") ? "answer IDOK\n" : ""));
  }
  Text File(const char16_t* name) { return folder_ + u"\\" + name; }
  static bool Exists(const Text& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
  // The id must exist in the settings table, as the result is used without a null check.
  Text Setting(DWORD id) { return CfgFindSettingItem(context_, id)->links->name; }

  Text work_, folder_, ini_, printer_section_, language_;
  const Text list_ = u"C:\\u\\mine.lst";
};

// Saved from the dialog, the package holds its settings file, one file per preset and quality set,
// and the list file names them; delete (button 5003) takes the package and the list, and only those.
TEST_F(PackageExportTest, SavingWritesThePackageAndDeletingRemovesIt) {
  AddPresets(2);
  AddQualitySet();
  EXPECT_EQ(Save(), 1);
  ASSERT_TRUE(Exists(u"C:\\u\\mine.qst"));
  // Presets take indexes from 0 under the stem of the settings file. Quality files start again at
  // 0 under the next stem, so the two kinds do not share a name.
  const Text files[] = {File(u"QU9RK7F1.qsb"), File(u"QU9RK7F0.qsd"), File(u"QU9RK7F1.qsd"), File(u"QU9RK7G0.qsq")};
  for (const Text& f : files) EXPECT_TRUE(Exists(f)) << Narrow(f);
  EXPECT_FALSE(Exists(File(u"QU9RK7F2.qsd")));
  // The order of the entries is compared too: settings file first, then presets, then quality
  // sets, with OtherFiles numbers running on across both kinds.
  EXPECT_EQ(Entries(list_, u"ScenarioInstallData"),
            (std::vector<Text>{u"TAVENWENXDriverFileList=1", u"DefaultQst=" + files[0], u"OtherFiles1=" + files[1],
                               u"OtherFiles2=" + files[2], u"OtherFiles3=" + files[3], u"DriverType=WENX",
                               u"QstFileOSVersion=1", u"DriverVersion=9.00",
                               u"DrvInst=" + Text(StoGetModelName(context_))}));

  EXPECT_EQ(Run("type 1152 \"C:\\\\u\\\\mine.qst\"\nclick 5003\nanswer IDOK\n"), 1);
  EXPECT_FALSE(Exists(u"C:\\u\\mine.qst"));
  EXPECT_FALSE(Exists(list_));
  EXPECT_FALSE(Exists(folder_));
  EXPECT_TRUE(Exists(work_ + u"\\wenx"));
  // The package held copies, so the files the user's own lists point to must survive the deletion.
  EXPECT_TRUE(Exists(u"C:\\u\\pa.qsd"));
  EXPECT_TRUE(Exists(u"C:\\u\\fine.qsq"));
}

// What each file of the package carries.
TEST_F(PackageExportTest, ThePackageFilesCarryTheirSections) {
  AddPresets(2);
  AddQualitySet();
  ASSERT_EQ(Save(), 1);
  const Text qsb = File(u"QU9RK7F1.qsb");
  // The header in every file, the user settings file and the list file included.
  for (const Text& f : {Text(u"C:\\u\\mine.qst"), qsb, File(u"QU9RK7F0.qsd"), File(u"QU9RK7F1.qsd"),
                        File(u"QU9RK7G0.qsq"), list_}) {
    SCOPED_TRACE(Narrow(f));
    EXPECT_EQ(Value(f, u"ScenarioInstallData", u"DriverType"), u"WENX");
    EXPECT_EQ(Value(f, u"ScenarioInstallData", u"QstFileOSVersion"), u"1");
    EXPECT_EQ(Value(f, u"ScenarioInstallData", u"DriverVersion"), u"9.00");
    EXPECT_EQ(Value(f, u"ScenarioInstallData", u"DrvInst"), Text(StoGetModelName(context_)));
  }
  EXPECT_EQ(Value(qsb, u"ScenarioInstallData", u"DefaultQstName"), u"C:\\u\\mine.qst");
  // The install lists name the package's own files under "%sysdir%".
  EXPECT_EQ(Value(qsb, language_, u"NumDeficonfiles"), u"2");
  // The list counts from 1 and the file index from 0, so Deficonfiles1 names QU9RK7F0.qsd.
  EXPECT_EQ(Value(qsb, language_, u"Deficonfiles1"), u"%sysdir%QU9RK7F0.qsd");
  EXPECT_EQ(Value(qsb, language_, u"Deficonfiles2"), u"%sysdir%QU9RK7F1.qsd");
  EXPECT_EQ(Value(qsb, language_, u"NumDefqualityfiles"), u"1");
  EXPECT_EQ(Value(qsb, language_, u"Defqualityfiles1"), u"%sysdir%QU9RK7G0.qsq");
  // The version stamp and the two device ranges, without 10001-10003.
  for (const char16_t* key : {u"QstVersion", u"QstMachine", u"QstLanguage", u"QstOSKind"})
    EXPECT_TRUE(HasKey(qsb, language_, key)) << Narrow(key);
  for (DWORD id : {10004u, 10434u, 1453u, 1543u}) EXPECT_TRUE(HasKey(qsb, language_, Setting(id))) << id;
  for (DWORD id : {10001u, 10002u, 10003u}) EXPECT_FALSE(HasKey(qsb, language_, Setting(id))) << id;
  // The ten user sizes and the stamps, copied whole.
  EXPECT_EQ(Value(qsb, language_, u"FreeSizeCount"), u"10");
  for (DWORD n = 0; n < kUserSizeCount; ++n) {
    WCHAR section[64];
    ASSERT_TRUE(StoFormatFreeSizeSection(section, 64, n, context_));
    // Without this, a section missing on both sides would compare equal and hide a copy that never
    // took place.
    EXPECT_FALSE(Entries(ini_, section).empty()) << n;
    EXPECT_EQ(Entries(qsb, section), Entries(ini_, section)) << n;
  }
  EXPECT_EQ(Value(qsb, language_, u"StampCount"), u"3");
  for (DWORD n = 0; n < 3; ++n) {
    WCHAR section[64];
    ASSERT_TRUE(StoFormatStampSection(section, 64, n, context_));
    EXPECT_FALSE(Entries(ini_, section).empty()) << n;
    EXPECT_EQ(Entries(qsb, section), Entries(ini_, section)) << n;
  }
  // A preset file: the preset's printer section under the language code, its name and comment, and
  // its "condition" section; a quality file likewise with its name.
  std::vector<Text> preset = Entries(u"C:\\u\\pa.qsd", printer_section_);
  ASSERT_FALSE(preset.empty());
  preset.push_back(u"setname=Pa");
  preset.push_back(u"setcomment=note");
  EXPECT_EQ(Entries(File(u"QU9RK7F0.qsd"), language_), preset);
  EXPECT_EQ(Entries(File(u"QU9RK7F0.qsd"), u"condition"), std::vector<Text>{u"c1=x"});
  EXPECT_TRUE(Entries(File(u"QU9RK7F1.qsd"), u"condition").empty());
  EXPECT_EQ(Value(File(u"QU9RK7F1.qsd"), language_, u"setname"), u"Pb");
  std::vector<Text> quality = Entries(u"C:\\u\\fine.qsq", printer_section_);
  ASSERT_FALSE(quality.empty());
  quality.push_back(u"qualityname=Fine");
  EXPECT_EQ(Entries(File(u"QU9RK7G0.qsq"), language_), quality);
}

// A user without presets and quality sets gets empty lists; sixteen presets run the index
// characters 0-9 and A-F.
TEST_F(PackageExportTest, TheListsFollowThePresetCount) {
  ASSERT_EQ(Save(), 1);
  const Text qsb = File(u"QU9RK7F1.qsb");
  EXPECT_EQ(Value(qsb, language_, u"NumDeficonfiles"), u"0");
  EXPECT_EQ(Value(qsb, language_, u"NumDefqualityfiles"), u"0");
  // With no presets or quality sets, the nine entries of a package with three other files shrink
  // to six: the file list mark, DefaultQst and the four header entries.
  EXPECT_EQ(Entries(list_, u"ScenarioInstallData").size(), 6u);
  EXPECT_FALSE(HasKey(list_, u"ScenarioInstallData", u"OtherFiles1"));

  // Saved again in the same second: the same folder, and the list file lists only the new package.
  AddPresets(16);
  ASSERT_EQ(Save(), 1);
  const Text indexes = u"0123456789ABCDEF";
  for (DWORD i = 0; i < 16; ++i) {
    const Text name = Text(u"QU9RK7F") + indexes[i] + u".qsd";
    const std::string number = std::to_string(i + 1);
    EXPECT_EQ(Value(qsb, language_, u"Deficonfiles" + Text(number.begin(), number.end())), u"%sysdir%" + name);
    EXPECT_TRUE(Exists(File(name.c_str()))) << i;
  }
  // The sixteenth entry has index 15 and so the character F. There are no quality sets here, so
  // nothing follows it.
  EXPECT_EQ(Value(list_, u"ScenarioInstallData", u"OtherFiles16"), File(u"QU9RK7FF.qsd"));
  EXPECT_FALSE(HasKey(list_, u"ScenarioInstallData", u"OtherFiles17"));
}

// A step that cannot be completed fails the export: the dialog's clean-up removes that package
// folder and nothing else, and the user settings file is still saved. An earlier package stays.
TEST_F(PackageExportTest, AFailedStepLeavesNoPackageFolder) {
  // A package of the same base name with another stamp, to show that the clean-up goes by the
  // exact folder and not by the name.
  const Text earlier = work_ + u"\\wenx\\20261212000000mine";
  ASSERT_TRUE(CreateDirectoryW((work_ + u"\\wenx").c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  ASSERT_TRUE(CreateDirectoryW(earlier.c_str(), nullptr));
  ASSERT_TRUE(WritePrivateProfileStringW(u"s", u"k", u"v", (earlier + u"\\QU9RJ001.qsb").c_str()));
  WCHAR size3[64];
  // The section name is built once here and used by the first case, which deletes the section by
  // passing no key and no value.
  ASSERT_TRUE(StoFormatFreeSizeSection(size3, 64, 3, context_));
  const struct {
    const char* what;
    std::function<void()> spoil;
  } cases[] = {
      {"a user size is missing", [&] { ASSERT_TRUE(StoWriteIniString(size3, nullptr, nullptr, ini_.c_str())); }},
      {"a preset file lacks its section", [&] {
         AddPresets(1);
         ASSERT_TRUE(StoWriteIniString(printer_section_.c_str(), nullptr, nullptr, u"C:\\u\\pa.qsd"));
       }},
      {"a preset section does not fit the buffer", [&] {
         AddPresets(1);
         // Each line takes 2 + 1 + 1000 + 1 = 1004 characters with its terminator, so the repeated
         // writes make the section far larger than an ordinary preset.
         const Text long_value(1000, u'v');
         for (int i = 0; i < 40; ++i)
           ASSERT_TRUE(WritePrivateProfileStringW(printer_section_.c_str(), (u"k" + Text(1, WCHAR(u'A' + i))).c_str(),
                                                  long_value.c_str(), u"C:\\u\\pa.qsd"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.spoil();
    // The result is 1 although the export fails: the dialog reports the save of the user's file,
    // and only the missing folder and list file show the failure.
    EXPECT_EQ(Save(), 1);
    EXPECT_TRUE(Exists(u"C:\\u\\mine.qst"));
    EXPECT_FALSE(Exists(folder_));
    EXPECT_FALSE(Exists(list_));
    EXPECT_TRUE(Exists(earlier + u"\\QU9RJ001.qsb"));
    // Mended for the next case.
    ASSERT_NE(StoSaveUserSizeByIndex(context_, 3), 0u);
    // Both repairs are needed, or the next case would fail for the previous reason: size 3 is
    // written back, and the spoiled preset leaves the list. AddPresets then saves pa.qsd again.
    CfgClearPresetList(context_);
  }
}

// The export writes only into a package settings file's folder of the work folder.
TEST_F(PackageExportTest, TheExportRefusesAPathOutsideAPackageFolder) {
  // The third path lies in a proper package folder but names a preset. The fourth would resolve to
  // the right settings file, yet its parent step is enough for a refusal.
  for (const Text& path : {Text(u"C:\\u\\QU9RK7F1.qsb"), Text(u"C:\\Windows\\System32\\QU9RK7F1.qsb"),
                           File(u"QU9RK7F0.qsd"), work_ + u"\\wenx\\..\\wenx\\20261213010203mine\\QU9RK7F1.qsb"}) {
    // Calls the export directly, without the dialog, so nothing else could have written the files
    // looked for below.
    EXPECT_EQ(PrnExportSettingsPackage(u"C:\\u\\mine.qst", path.c_str(), context_), 0u) << Narrow(path);
    EXPECT_FALSE(Exists(u"C:\\u\\QU9RK7F1.qsb"));
    EXPECT_FALSE(Exists(u"C:\\u\\mine.qst"));
    EXPECT_FALSE(Exists(list_));
  }
}

}  // namespace
