// Settings packages: the base-36 stem of the local time, the checked edits of package file names,
// and the removal of a package, which acts only inside a package folder of the machine work folder
// however the user-written list file names it.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "install/package_export.h"
#include "store/paths.h"
#include "ui_test_support.h"
#include "winplat/host.h"

namespace {

using Text = std::u16string;

Text FileName(const WCHAR* path) {
  const Text text = path;
  return text.substr(text.find_last_of(u'\\') + 1);
}

TEST(PackageStem, TheLocalTimeGivesTheStemAndTheFileNames) {
  const SYSTEMTIME set{2026, 12, 0, 13, 1, 2, 3, 0};
  ASSERT_TRUE(WinplatSetLocalDateTime(&set));
  SYSTEMTIME now{};
  GetLocalTime(&now);
  WinplatReleaseClock();
  const DWORD count = InstTimeStampSeconds(&now);
  EXPECT_EQ(count, 1830387723u);
  WCHAR stem[7];
  InstFormatBase36(count, stem);
  EXPECT_EQ(Text(stem), u"U9RK7F");

  WCHAR path[MAX_PATH];
  const Text settings = Text(u"C:\\_wenx\\wenx\\20261213010203mine\\Q") + stem + u"1.qsb";
  std::char_traits<char16_t>::copy(path, settings.c_str(), settings.size() + 1);
  ASSERT_TRUE(InstSetPackageFile(path, 0, kPackagePreset));
  EXPECT_EQ(Text(FileName(path)), u"QU9RK7F0.qsd");
  ASSERT_TRUE(InstStepPackageStem(path, TRUE));
  ASSERT_TRUE(InstSetPackageFile(path, 0, kPackageQuality));
  EXPECT_EQ(Text(FileName(path)), u"QU9RK7G0.qsq");
  ASSERT_TRUE(InstStepPackageStem(path, FALSE));
  ASSERT_TRUE(InstSetPackageFile(path, 1, kPackageSettings));
  EXPECT_EQ(Text(path), settings);
}

TEST(PackageStem, IncrementAndDecrementCarry) {
  const struct {
    const char16_t *before, *after;
  } cases[] = {
      {u"U9RK7F", u"U9RK7G"}, {u"U9RKZZ", u"U9RL00"}, {u"000009", u"00000A"},
      {u"0009ZZ", u"000A00"}, {u"ZZZZZZ", u"000000"},  // six characters wrap
  };
  for (const auto& c : cases) {
    WCHAR stem[7];
    std::char_traits<char16_t>::copy(stem, c.before, 7);
    InstIncrementBase36Name(stem);
    EXPECT_EQ(Text(stem), c.after) << "up from " << std::string(c.before, c.before + 6);
    InstDecrementBase36Name(stem);
    EXPECT_EQ(Text(stem), c.before) << "back from " << std::string(c.after, c.after + 6);
  }
  WCHAR high[7];
  InstFormatBase36(36u * 36u * 36u * 36u * 36u * 36u + 1u, high);  // higher digits are dropped
  EXPECT_EQ(Text(high), u"000001");
}

TEST(PackageNames, IndexCharactersAndRefusedEdits) {
  Text indexes;
  for (DWORD i = 0; i < 16; ++i) indexes += InstPackageIndexCharacter(i);
  EXPECT_EQ(indexes, u"0123456789ABCDEF");
  EXPECT_EQ(InstPackageIndexCharacter(36), 0);

  for (const char16_t* name : {u"C:\\x\\settings.qst", u"C:\\x\\QU9RK7F1.qsbx", u"C:\\x\\QU9R-7F1.qsb",
                               u"C:\\x\\QU9RK7F1.txt", u"C:\\x\\U9RK7F1.qsb"}) {
    WCHAR path[MAX_PATH];
    std::char_traits<char16_t>::copy(path, name, std::char_traits<char16_t>::length(name) + 1);
    EXPECT_FALSE(InstSetPackageFile(path, 0, kPackagePreset)) << std::string(name, name + 4);
    EXPECT_FALSE(InstStepPackageStem(path, TRUE));
    EXPECT_EQ(Text(path), name);
  }
  WCHAR path[] = u"C:\\x\\qu9rk7f1.QSB";
  EXPECT_FALSE(InstSetPackageFile(path, 36, kPackagePreset));
  EXPECT_TRUE(InstSetPackageFile(path, 15, kPackagePreset));
  EXPECT_EQ(Text(path), u"C:\\x\\qu9rk7fF.qsd");
}

TEST(PackageNames, OnlyPackageFilesOfAPackageFolderAreRecognised) {
  const WCHAR* work = u"C:\\_wenx";
  const struct {
    const char16_t* path;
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
    EXPECT_EQ(InstIsPackageFilePath(c.path, work, FALSE), c.any) << std::string(c.path, c.path + 4);
    EXPECT_EQ(InstIsPackageFilePath(c.path, work, TRUE), c.settingsFile);
  }
  EXPECT_FALSE(InstIsPackageFilePath(cases[0].path, u"\\\\server\\_wenx", FALSE));
}

TEST(PackageNames, TheListFileReplacesTheLastExtension) {
  WCHAR list[MAX_PATH];
  ASSERT_TRUE(InstMakePackageListPath(u"C:\\a.b\\user.set.qst", list, MAX_PATH));
  EXPECT_EQ(Text(list), u"C:\\a.b\\user.set.lst");
  ASSERT_TRUE(InstMakePackageListPath(u"C:\\a.b\\user", list, MAX_PATH));
  EXPECT_EQ(Text(list), u"C:\\a.b\\user.lst");
  EXPECT_FALSE(InstMakePackageListPath(u"C:\\a\\user", list, 10));
  EXPECT_EQ(list[0], 0);
}

// A machine with a package folder in its work folder and sentinel files around it.
class PackageRemovalTest : public UiContextMachineTest {
 protected:
  void SetUp() override {
    UiContextMachineTest::SetUp();
    if (HasFatalFailure()) return;
    WCHAR work[MAX_PATH] = {};
    ASSERT_NE(StoGetMachineWorkFolder(work, MAX_PATH, context_), 0u);
    work_ = work;
    folder_ = work_ + u"\\wenx\\20261213010203mine";
    ASSERT_TRUE(MakeFolder(work_));
    ASSERT_TRUE(MakeFolder(work_ + u"\\wenx"));
    ASSERT_TRUE(MakeFolder(folder_));
    for (const char16_t* name : {u"QU9RK7F1.qsb", u"QU9RK7F0.qsd", u"QU9RK7F1.qsd", u"QU9RK7G0.qsq"})
      Write(folder_ + u"\\" + name);
    SetFileAttributesW((folder_ + u"\\QU9RK7F0.qsd").c_str(), FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(MakeFolder(u"C:\\Users\\User"));
    settings_ = u"C:\\Users\\User\\mine.qst";
    list_ = u"C:\\Users\\User\\mine.lst";
    Write(settings_);
  }
  static bool MakeFolder(const Text& path) {
    return CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
  }
  static void Write(const Text& path) {
    ASSERT_TRUE(WritePrivateProfileStringW(u"s", u"k", u"v", path.c_str())) << std::string(path.begin(), path.end());
  }
  static bool Exists(const Text& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
  void WriteList(const Text& defaultQst) {
    ASSERT_TRUE(WritePrivateProfileStringW(u"ScenarioInstallData", u"DefaultQst", defaultQst.c_str(), list_.c_str()));
  }
  Text work_, folder_, settings_, list_;
};

TEST_F(PackageRemovalTest, ARemovedPackageTakesItsFilesAndFolder) {
  WriteList(folder_ + u"\\QU9RK7F1.qsb");
  EXPECT_EQ(InstRemoveImportedPackage(settings_.c_str(), context_), 1u);
  EXPECT_FALSE(Exists(folder_));
  EXPECT_FALSE(Exists(list_));
  EXPECT_TRUE(Exists(work_ + u"\\wenx"));
  EXPECT_TRUE(Exists(settings_));
}

TEST_F(PackageRemovalTest, AFailedExportsCleanUpLeavesOtherFilesAndTheirFolder) {
  const Text other = folder_ + u"\\notes.txt";
  Write(other);
  // A failed quality step leaves the path at a quality file of the folder.
  EXPECT_EQ(InstRemoveFileFolder((folder_ + u"\\QU9RK7G3.qsq").c_str(), context_), 0u);
  EXPECT_FALSE(Exists(folder_ + u"\\QU9RK7F1.qsb"));
  EXPECT_FALSE(Exists(folder_ + u"\\QU9RK7F0.qsd"));  // read-only too
  EXPECT_TRUE(Exists(other));
  ASSERT_TRUE(DeleteFileW(other.c_str()));
  Write(folder_ + u"\\QU9RK7F1.qsb");
  EXPECT_NE(InstRemoveFileFolder((folder_ + u"\\QU9RK7F1.qsb").c_str(), context_), 0u);
  EXPECT_FALSE(Exists(folder_));
}

TEST_F(PackageRemovalTest, WithoutAListFileNothingElseGoes) {
  EXPECT_EQ(InstRemoveImportedPackage(settings_.c_str(), context_), 1u);
  EXPECT_TRUE(Exists(folder_ + u"\\QU9RK7F1.qsb"));
  EXPECT_TRUE(Exists(settings_));
}

TEST_F(PackageRemovalTest, AHostileListFileLosesOnlyItself) {
  ASSERT_TRUE(MakeFolder(u"C:\\Windows\\System32"));
  ASSERT_TRUE(MakeFolder(u"C:\\Data"));
  ASSERT_TRUE(MakeFolder(u"C:\\Data\\wenx"));
  ASSERT_TRUE(MakeFolder(u"C:\\Data\\wenx\\20261213010203x"));
  const Text sentinels[] = {u"C:\\Windows\\System32\\QU9RK7F1.qsb", u"C:\\Windows\\System32\\keep.dll",
                            u"C:\\Data\\wenx\\20261213010203x\\QU9RK7F1.qsb", u"C:\\Data\\keep.txt"};
  for (const Text& s : sentinels) Write(s);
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
    WriteList(target);
    EXPECT_EQ(InstRemoveImportedPackage(settings_.c_str(), context_), 1u);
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
  void TearDown() override {
    WinplatReleaseClock();
    UiContextMachineTest::TearDown();
  }
  Text work_;
};

TEST_F(PackagePathTest, TheFolderIsNamedByTheTimeAndTheBaseName) {
  WCHAR package[MAX_PATH];
  ASSERT_NE(InstMakePackagePath(u"C:\\Users\\User\\my.settings.qst", package, context_), 0u);
  const Text folder = work_ + u"\\wenx\\20261213010203my.settings";
  EXPECT_EQ(Text(package), folder + u"\\QU9RK7F1.qsb");
  EXPECT_NE(GetFileAttributesW(folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_TRUE(InstIsPackageFilePath(package, work_.c_str(), TRUE));
  // A second save in the same second lands in the same folder.
  WCHAR again[MAX_PATH];
  ASSERT_NE(InstMakePackagePath(u"D:\\elsewhere\\my.settings.qst", again, context_), 0u);
  EXPECT_EQ(Text(again), Text(package));
}

TEST_F(PackagePathTest, ALongBaseNameIsCutToFitThePath) {
  const Text name = Text(240, u'n');
  WCHAR package[MAX_PATH];
  ASSERT_NE(InstMakePackagePath((u"C:\\Users\\User\\" + name + u".qst").c_str(), package, context_), 0u);
  const Text path = package;
  EXPECT_EQ(path.size(), size_t(MAX_PATH - 1));
  EXPECT_EQ(path.substr(path.size() - 13), u"\\QU9RK7F1.qsb");
  const size_t kept = MAX_PATH - 34 - work_.size();
  EXPECT_EQ(path, work_ + u"\\wenx\\20261213010203" + name.substr(0, kept) + u"\\QU9RK7F1.qsb");
  WCHAR step[MAX_PATH];
  std::char_traits<char16_t>::copy(step, package, MAX_PATH);
  EXPECT_TRUE(InstSetPackageFile(step, 15, kPackageQuality));
  EXPECT_TRUE(InstStepPackageStem(step, TRUE));
  EXPECT_EQ(Text(step).size(), path.size());
}

TEST_F(PackagePathTest, AWorkFolderWithoutRoomCreatesNothing) {
  // An administrator's work folder so long that no package path fits beside it.
  const Text longWork = u"C:\\" + Text(MAX_PATH - 34, u'w');
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\TAVEN\\WenxDrv", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            LONG(ERROR_SUCCESS));
  ASSERT_EQ(RegSetValueExW(key, u"_WENXDirectory", 0, REG_SZ, reinterpret_cast<const BYTE*>(longWork.c_str()),
                           DWORD((longWork.size() + 1) * sizeof(char16_t))),
            LONG(ERROR_SUCCESS));
  RegCloseKey(key);
  WCHAR work[MAX_PATH] = {};
  ASSERT_NE(StoGetMachineWorkFolder(work, MAX_PATH, context_), 0u);
  ASSERT_EQ(Text(work), longWork);
  WCHAR package[MAX_PATH];
  package[0] = u'x';
  EXPECT_EQ(InstMakePackagePath(u"C:\\Users\\User\\mine.qst", package, context_), 0u);
  EXPECT_EQ(package[0], 0);
  EXPECT_EQ(GetFileAttributesW(longWork.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
