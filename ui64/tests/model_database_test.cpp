// The status database "zordb.ini": the entries written for the model's sections, and the refresh
// that rewrites an entry that differs and every later one of the list.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "core/driver_context.h"
#include "printer/model_database.h"
#include "printer/work_paths.h"
#include "store/paths.h"
#include "ui_test_support.h"

namespace {

class UiModelDatabaseTest : public UiContextMachineTest {
 protected:
  void SetUp() override {
    UiContextMachineTest::SetUp();
    if (HasFatalFailure()) return;
    driverIni_ = StoGetDriverIniPath(context_);
    setupIni_ = PrnGetSetupIniPath(context_);
    model_ = StoGetModelName(context_);
    WCHAR path[MAX_PATH] = {};
    StoBuildSystemDirPath(path, MAX_PATH, u"zordb.ini");
    database_ = path;
    ASSERT_FALSE(driverIni_.empty());
    ASSERT_FALSE(setupIni_.empty());
    ASSERT_FALSE(database_.empty());
  }
  static void Put(const std::u16string& file, const char16_t* section, const char16_t* key, const char16_t* value) {
    ASSERT_TRUE(WritePrivateProfileStringW(section, key, value, file.c_str()));
  }
  std::u16string Get(const char16_t* section, const char16_t* key) {
    WCHAR text[64] = {};
    GetPrivateProfileStringW(section, key, u"<none>", text, 64, database_.c_str());
    return text;
  }
  // Two listed sections; the driver INI's "ResDll" names the status data library in other cases.
  void ListTwoSections() {
    Put(driverIni_, u"Models1", model_.c_str(), u"  SecA");
    Put(driverIni_, u"Models2", model_.c_str(), u"SecB");
    Put(setupIni_, u"SecA", u"LoadDll32", u"a.dll");
    Put(setupIni_, u"SecA", u"Version32", u"1.0");
    Put(setupIni_, u"SecB", u"LoadDll32", u"b.dll");
    Put(setupIni_, u"SecB", u"Version32", u"2.0");
    Put(driverIni_, u"SecA", u"ResDll", u"KX40DT64.DLL");
    Put(driverIni_, u"SecB", u"ResDll", u"Kx40Dt64.dll");
  }
  std::u16string driverIni_, setupIni_, model_, database_;
};

TEST_F(UiModelDatabaseTest, AModelInTwoListedSectionsGetsTwoEntries) {
  ListTwoSections();
  Put(driverIni_, u"SecB", u"ResDll", nullptr);
  Put(driverIni_, u"Models", model_.c_str(), u"SecM");  // the list wins
  ASSERT_EQ(PrnWriteModelDatabaseEntry(context_), 1u);
  EXPECT_EQ(Get(u"SecA", u"LoadDll"), u"a.dll");
  EXPECT_EQ(Get(u"SecA", u"ResDll"), u"KX40DT64.DLL");
  EXPECT_EQ(Get(u"SecA", u"Version"), u"1.0");
  EXPECT_EQ(Get(u"SecB", u"LoadDll"), u"b.dll");
  EXPECT_EQ(Get(u"SecB", u"ResDll"), u"<none>");  // empty values are not written
  EXPECT_EQ(Get(u"SecB", u"Version"), u"2.0");
  EXPECT_EQ(Get(u"SecM", u"LoadDll"), u"<none>");
}

TEST_F(UiModelDatabaseTest, WithoutAListTheModelsSectionNamesTheEntry) {
  EXPECT_EQ(PrnWriteModelDatabaseEntry(context_), 0u);  // no section name at all
  EXPECT_EQ(PrnRefreshModelDatabaseIni(context_), 0u);
  EXPECT_EQ(GetFileAttributesW(database_.c_str()), INVALID_FILE_ATTRIBUTES);
  Put(driverIni_, u"Models2", model_.c_str(), u"SecB");  // a list must begin at 1
  Put(driverIni_, u"Models", model_.c_str(), u" SecM");
  Put(setupIni_, u"SecM", u"LoadDll32", u"m.dll");
  ASSERT_EQ(PrnWriteModelDatabaseEntry(context_), 1u);
  EXPECT_EQ(Get(u"SecM", u"LoadDll"), u"m.dll");
  EXPECT_EQ(Get(u"SecM", u"ResDll"), u"Kx40Dt64.dll");
  EXPECT_EQ(Get(u"SecM", u"Version"), u"<none>");
  EXPECT_EQ(Get(u"SecB", u"LoadDll"), u"<none>");
  // The refresh writes again only what differs.
  Put(database_, u"SecM", u"LoadDll", u"M.DLL");
  ASSERT_EQ(PrnRefreshModelDatabaseIni(context_), 1u);
  EXPECT_EQ(Get(u"SecM", u"LoadDll"), u"M.DLL");
  Put(database_, u"SecM", u"ResDll", u"other.dll");
  ASSERT_EQ(PrnRefreshModelDatabaseIni(context_), 1u);
  EXPECT_EQ(Get(u"SecM", u"LoadDll"), u"m.dll");
  EXPECT_EQ(Get(u"SecM", u"ResDll"), u"Kx40Dt64.dll");
}

TEST_F(UiModelDatabaseTest, ARefreshRewritesTheFirstDifferingEntryAndEveryLaterOne) {
  struct Change {
    const char16_t *section, *key, *value;
  };
  struct Case {
    const char* name;
    Change changes[2];
    const char16_t *loadA, *versionB, *loadB;
  } const cases[] = {
      // Comparisons ignore case: a first entry that differs only in case stays as it is.
      {"second differs", {{u"SecA", u"LoadDll", u"A.DLL"}, {u"SecB", u"Version", u"9.9"}}, u"A.DLL", u"2.0", u"b.dll"},
      // After the first difference the later entry is written even where it matched.
      {"first differs", {{u"SecA", u"Version", u"0.1"}, {u"SecB", u"LoadDll", u"B.DLL"}}, u"a.dll", u"2.0", u"b.dll"},
      {"none differs", {{u"SecA", u"LoadDll", u"A.DLL"}, {u"SecB", u"LoadDll", u"B.DLL"}}, u"A.DLL", u"2.0", u"B.DLL"},
  };
  ListTwoSections();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(PrnWriteModelDatabaseEntry(context_), 1u);
    for (const Change& change : c.changes) Put(database_, change.section, change.key, change.value);
    ASSERT_EQ(PrnRefreshModelDatabaseIni(context_), 1u);
    EXPECT_EQ(Get(u"SecA", u"LoadDll"), c.loadA);
    EXPECT_EQ(Get(u"SecA", u"Version"), u"1.0");
    EXPECT_EQ(Get(u"SecB", u"LoadDll"), c.loadB);
    EXPECT_EQ(Get(u"SecB", u"Version"), c.versionB);
  }
}

TEST_F(UiModelDatabaseTest, ListedSectionNamesAreBounded) {
  // A listed name is read into the work area's 32 characters and ends inside them.
  const std::u16string longName(40, u'L');
  Put(driverIni_, u"Models1", model_.c_str(), longName.c_str());
  Put(setupIni_, longName.substr(0, 32).c_str(), u"LoadDll32", u"l.dll");
  ASSERT_EQ(PrnWriteListedModelDatabaseEntries(context_), 1u);
  EXPECT_EQ(std::u16string(context_->workArea->modelDisplayName), longName.substr(0, 32));
  EXPECT_EQ(Get(longName.substr(0, 32).c_str(), u"LoadDll"), u"l.dll");
}

TEST(UiModelDatabaseText, SkipLeadingBlanks) {
  EXPECT_EQ(PrnSkipLeadingBlanks(nullptr), nullptr);
  EXPECT_EQ(std::u16string(PrnSkipLeadingBlanks(u"   Sec A ")), u"Sec A ");
  EXPECT_EQ(std::u16string(PrnSkipLeadingBlanks(u"\tSec")), u"\tSec");
  EXPECT_EQ(std::u16string(PrnSkipLeadingBlanks(u"   ")), u"");
}

}  // namespace
