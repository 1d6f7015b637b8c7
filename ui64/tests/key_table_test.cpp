// The per-printer key table: the driver INI's defaults copied into the printer's section of the
// settings INI (modes 0 and 2), the default and batch settings-file keys (modes 1, 3, 4), and the
// default job folders of the per-user settings INI.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "core/driver_context.h"
#include "core/languages.h"
#include "core/settings_store.h"
#include "printer/key_table.h"
#include "printer/work_paths.h"
#include "store/paths.h"
#include "ui_test_support.h"

namespace {

// Runs the key table functions against INI files and reads back what they wrote. SetUp resolves
// the two ends of the copy: the language section of the driver INI, which holds the defaults, and
// the printer's section of the settings INI, which receives them. A test seeds either end through
// Default and Set, makes the call, then looks at the printer's section through Get. The job folder
// test instead works out its own INI path and section from the printer handle.
class UiKeyTableTest : public UiContextMachineTest {
 protected:
  void SetUp() override {
    UiContextMachineTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the lines below would go on to use a context that may not be set up.
    if (HasFatalFailure()) return;
    settingsIni_ = StoGetSettingsIniPathFromInfo(context_, context_->workArea->printerInfo, context_->workArea->driverInfo);
    section_ = StoGetSettingsSectionFromInfo(context_, context_->workArea->printerInfo);
    language_ = CfgCopyLanguageCode(context_);
    driverIni_ = StoGetDriverIniPath(context_);
    ASSERT_FALSE(settingsIni_.empty());
    ASSERT_FALSE(section_.empty());
    ASSERT_FALSE(driverIni_.empty());
  }
  void Default(const char16_t* key, const char16_t* value) {
    ASSERT_TRUE(WritePrivateProfileStringW(language_.c_str(), key, value, driverIni_.c_str()));
  }
  // A null value deletes the key, which is how the tests make a key missing rather than empty.
  void Set(const char16_t* key, const char16_t* value) {
    ASSERT_TRUE(WritePrivateProfileStringW(section_.c_str(), key, value, settingsIni_.c_str()));
  }
  std::u16string Get(const char16_t* key) {
    WCHAR text[300] = {};
    // The fallback text tells a missing key from an empty one, which reads back as an empty
    // string. The buffer holds 299 characters, so a value cut to 259 was cut before it got here.
    GetPrivateProfileStringW(section_.c_str(), key, u"<none>", text, 300, settingsIni_.c_str());
    return text;
  }
  // Writing printer data needs administer access, so this opens a handle of its own with full
  // access.
  void SetPresetRefreshData(DWORD value) {
    PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE writer = nullptr;
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &writer, &admin));
    ASSERT_EQ(SetPrinterDataW(writer, const_cast<LPWSTR>(u"PresetRefresh"), REG_DWORD,
                              reinterpret_cast<BYTE*>(&value), sizeof(value)),
              DWORD(ERROR_SUCCESS));
    ClosePrinter(writer);
  }
  std::u16string settingsIni_, section_, language_, driverIni_;
};

TEST_F(UiKeyTableTest, ModeZeroCopiesTheDriverDefaults) {
  Default(u"MergeFilePath", u"D:\\merge");
  Default(u"DrvDefJobMergePath2k", u"C:\\jobs");
  Default(u"DrvDefJobMergePath", u"C:\\wrong");
  // Only the nt-suffixed key is given, and the preview path still comes out empty: that suffix is
  // not a fallback.
  Default(u"DrvDefPreviewPathnt", u"C:\\old");
  // 300 characters go in and 259 come out, which is MAX_PATH less the terminator.
  Default(u"APIAPLName", std::u16string(300, u'a').c_str());
  Set(u"MergeKey", u"mine");
  ASSERT_EQ(PrnApplyPrinterKeyTable(context_, 0, nullptr), 1u);
  EXPECT_EQ(Get(u"MergeFilePath"), u"D:\\merge");
  EXPECT_EQ(Get(u"DrvDefJobMergePath"), u"C:\\jobs");  // the Windows 2000 and later key
  EXPECT_EQ(Get(u"DrvDefPreviewPath"), u"");
  EXPECT_EQ(Get(u"MergeKey"), u"");                     // no default: emptied
  EXPECT_EQ(Get(u"APIAPLName"), std::u16string(259, u'a'));
  EXPECT_EQ(Get(u"PresetRefresh"), u"0");
  EXPECT_EQ(Get(u"DefaultQst"), u"<none>");
  EXPECT_EQ(Get(u"BatchInstQst"), u"<none>");
  // The printer data is all that changes between the two calls, so the move from 0 to 1 comes from
  // it and not from the driver INI.
  SetPresetRefreshData(1);
  ASSERT_EQ(PrnApplyPrinterKeyTable(context_, 0, nullptr), 1u);
  EXPECT_EQ(Get(u"PresetRefresh"), u"1");
}

// A refresh after a version change keeps every value the printer holds, with or without a default
// in the driver INI; a key the printer lacks takes the driver INI's default.
TEST_F(UiKeyTableTest, ARefreshKeepsThePrintersKeysAndFillsTheMissingOnes) {
  Default(u"MergeFilePath", u"D:\\merge");
  Default(u"MergeSubKey", u"sub");
  Set(u"MergeFilePath", u"E:\\mine");
  Set(u"MergeKey", u"old");
  Set(u"MergeSubKey", nullptr);
  ASSERT_EQ(PrnRefreshPrinterKeyTable(context_), 1u);
  EXPECT_EQ(Get(u"MergeFilePath"), u"E:\\mine");
  EXPECT_EQ(Get(u"MergeKey"), u"old");
  EXPECT_EQ(Get(u"MergeSubKey"), u"sub");
  // Nothing here sets the printer data, yet the key ends as 1, where mode 0 without that data
  // writes 0.
  EXPECT_EQ(Get(u"PresetRefresh"), u"1");
}

TEST_F(UiKeyTableTest, SettingsFileKeysByMode) {
  // Mode 1 writes only DefaultQst and fails on null, leaving both keys alone. Mode 3 writes both
  // keys and mode 4 only BatchInstQst; for these two, null deletes what they would write. Mode 7
  // changes neither key but still returns 1.
  struct Case {
    DWORD mode;
    const char16_t* value;
    DWORD result;
    const char16_t *defaultQst, *batchQst;
  } const cases[] = {
      {1, u"a.qst", 1, u"a.qst", u"batch"}, {1, nullptr, 0, u"default", u"batch"},
      {3, u"b.qst", 1, u"b.qst", u"b.qst"}, {3, nullptr, 1, u"<none>", u"<none>"},
      {4, u"c.qst", 1, u"default", u"c.qst"}, {4, nullptr, 1, u"default", u"<none>"},
      {7, u"d.qst", 1, u"default", u"batch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Both keys are written anew each round because earlier rows overwrite or delete them: after
    // mode 3 with null neither is left, yet the mode 4 rows expect to find "default".
    Set(u"DefaultQst", u"default");
    Set(u"BatchInstQst", u"batch");
    // The initialised printer's section holds the copied defaults; these modes write none of them.
    Set(u"MergeKey", nullptr);
    EXPECT_EQ(PrnApplyPrinterKeyTable(context_, c.mode, c.value), c.result);
    EXPECT_EQ(Get(u"DefaultQst"), c.defaultQst);
    EXPECT_EQ(Get(u"BatchInstQst"), c.batchQst);
    // Copying the defaults would leave this key present but empty, as mode 0 does, so a missing
    // key shows that no copy ran.
    EXPECT_EQ(Get(u"MergeKey"), u"<none>");
  }
}

TEST_F(UiKeyTableTest, IniFlags) {
  Set(u"Zero", u"0");
  Set(u"One", u"1");
  // A non-zero number that still reads as not set, so the flag test is more than a comparison with
  // zero.
  Set(u"Absent", u"32767");
  // The key is 1 in the printer's section, but a null section name gives false.
  EXPECT_FALSE(PrnIsIniFlagSet(settingsIni_.c_str(), nullptr, u"One"));
  EXPECT_TRUE(PrnIsIniFlagSet(settingsIni_.c_str(), section_.c_str(), u"One"));
  EXPECT_FALSE(PrnIsIniFlagSet(settingsIni_.c_str(), section_.c_str(), u"Zero"));
  EXPECT_FALSE(PrnIsIniFlagSet(settingsIni_.c_str(), section_.c_str(), u"Absent"));
  EXPECT_FALSE(PrnIsIniFlagSet(settingsIni_.c_str(), section_.c_str(), u"Missing"));
}

TEST_F(UiKeyTableTest, DefaultJobFoldersGoToThePerUserIni) {
  WCHAR ini[MAX_PATH] = {}, queue[MAX_PATH] = {}, folder[MAX_PATH] = {};
  ASSERT_TRUE(PrnGetSettingsIniPathInFolder(ini, MAX_PATH, 1, printer_));
  PrnGetPrinterQueueName(printer_, queue, MAX_PATH);
  ASSERT_NE(StoGetUserDataFolderByHandle(folder, MAX_PATH, printer_), 0u);
  // The user's data folder exists once the user's first sheet prepared it.
  CreateDirectoryW(u"C:\\Users\\User", nullptr);
  // CreateDirectoryW makes one level only, so the parent has to come first. It also fails on an
  // existing folder, so this asserts that nothing had created the data folder before.
  ASSERT_TRUE(CreateDirectoryW(folder, nullptr));
  ASSERT_EQ(PrnSetDefaultJobFolders(printer_), 1u);
  const std::u16string base = folder;
  WCHAR text[MAX_PATH] = {};
  // The empty fallback makes a key that was never written fail the comparison below.
  GetPrivateProfileStringW(queue, u"DrvDefJobMergePath", u"", text, MAX_PATH, ini);
  EXPECT_EQ(std::u16string(text), base + u"\\QMP");
  GetPrivateProfileStringW(queue, u"DrvDefPreviewPath", u"", text, MAX_PATH, ini);
  EXPECT_EQ(std::u16string(text), base + u"\\PREVIEW");
}

}  // namespace
