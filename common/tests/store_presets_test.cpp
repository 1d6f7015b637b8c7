// Preset files: condition values and groups, the model and tint-block tests, file references,
// installing and refreshing the default presets, and the rewrite of a quality set from its
// per-printer copy.
#include <windows.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/devmode_version.h"
#include "store/device_query.h"
#include "store/ini_access.h"
#include "store/presets.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "store/user_lists.h"
#include "store_lists_test_support.h"
#include "winplat/host.h"
#include "core/languages.h"

namespace {

enum : DWORD {
  kMedia = 54,
  kQualityItem = 128,
  kWatermark = 60,
  kTintBlockUi = 540,
  kOptionLct = 10018,
  kOptionFinisher = 10082,
};

const std::u16string kDriverDir = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\";
const std::u16string kListFile = u"C:\\_wenx\\defaults.qst";

// The value names used as condition terms: A and B follow the finisher and LCT options.
constexpr const char* kA = "IDS_OPTION_PUNCHUNIT";
constexpr const char* kB = "IDS_OPTION_MASSTRAY";
constexpr const char* kC = "IDS_OPTION_BANKTRAY";

// Disabled value ids for the pure evaluator.
BOOL InSet(DWORD valueId, void* arg) {
  const auto* set = static_cast<std::vector<DWORD>*>(arg);
  for (DWORD id : *set) {
    if (id == valueId) return TRUE;
  }
  return FALSE;
}

// Replaces the stand-alone letters A, B and C of a condition text by the value names.
std::string Expand(const std::string& text) {
  auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool alone = (i == 0 || !word(text[i - 1])) && (i + 1 == text.size() || !word(text[i + 1]));
    if (alone && c == 'A') out += kA;
    else if (alone && c == 'B') out += kB;
    else if (alone && c == 'C') out += kC;
    else out += c;
  }
  return out;
}

class StoPresetTest : public StoListsTest {
 protected:
  std::string IniText() { return ReadWin(Ini()); }
  bool Has(const std::u16string& path, const std::string& line) {
    return ReadWin(path).find(line + "\r\n") != std::string::npos;
  }
  // A shipped preset: optional condition and disable sections and its language section.
  void WritePreset(const std::u16string& path, const std::string& lang, const std::string& condition = "",
                   const std::string& disable = "") {
    std::string text;
    if (!condition.empty()) text += "[condition]\r\n" + condition;
    if (!disable.empty()) text += "[disable]\r\n" + disable;
    text += "[" + Lang() + "]\r\n" + lang;
    WriteWin(path, text);
  }
  // A default list naming `refs` in the language section.
  void WriteDefaults(const std::vector<std::string>& refs, const std::u16string& file = kListFile) {
    std::string text = "[" + Lang() + "]\r\nNumDeficonfiles=" + std::to_string(refs.size()) + "\r\n";
    for (size_t i = 0; i < refs.size(); ++i) text += "Deficonfiles" + std::to_string(i + 1) + "=" + refs[i] + "\r\n";
    WriteWin(file, text);
  }
  DWORD Install(DWORD flags, DWORD count = 0, const PresetListEntry* entries = nullptr) {
    return StoInstallDefaultPresets(kListFile.c_str(), CfgGetLanguageCode(context_), flags, context_, count, entries);
  }
  std::vector<std::string> ListedPaths() {
    std::vector<std::string> paths;
    const DWORD count = StoGetPresetCount(context_);
    for (DWORD i = 0; i < count; ++i) {
      WCHAR key[40], path[MAX_PATH];
      StoFormatPresetListKey(key, 40, i, 0);
      StoReadIniString(StoGetSettingsSectionCached(context_), key, u"", path, MAX_PATH, Ini().c_str());
      paths.push_back(StoTestNarrow(path));
    }
    return paths;
  }
  std::string ListedName(DWORD i) {
    WCHAR key[40], name[MAX_PATH];
    StoFormatPresetListKey(key, 40, i, 1);
    StoReadIniString(StoGetSettingsSectionCached(context_), key, u"", name, MAX_PATH, Ini().c_str());
    return StoTestNarrow(name);
  }
  std::u16string Drv(const char* name) { return kDriverDir + std::u16string(name, name + std::strlen(name)); }
  static std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }
};

// --- Conditions ----------------------------------------------------------------------------------

TEST_F(StoPresetTest, ConditionValuesJoinTheirTerms) {
  const DWORD a = ::Value(kA), b = ::Value(kB), c = ::Value(kC);
  const std::string overlong(300, 'X');
  const struct {
    std::string value;
    std::vector<DWORD> disabled;
    DWORD expected;
  } cases[] = {
      {"A|B", {a}, 1},
      {"A|B", {b}, 1},
      {"A|B", {}, 0},
      {"!A", {}, 1},
      {"!A", {a}, 0},
      // A false term before '&' ends the value, whatever follows.
      {"A&B|C", {b, c}, 0},
      {"A&B|C", {a}, 0},
      {"A&B|C", {a, c}, 1},
      {"A&B|C", {a, b}, 1},
      // A holding term skips the next '|' term; the '&' term after it decides.
      {"A|B&C", {a}, 0},
      {"A|B&C", {a, b}, 0},
      {"A|B&C", {a, c}, 1},
      {" \tA \t| B", {b}, 1},
      // A name the tables do not know never holds, negated or not.
      {"IDS_NOT_A_VALUE", {}, 0},
      {"!IDS_NOT_A_VALUE", {}, 0},
      // A name too long for its buffer is an unknown name, and is consumed whole.
      {"!" + overlong, {}, 0},
      {"!" + overlong + "|A", {a}, 1},
      {"", {a}, 0},
  };
  for (const auto& k : cases) {
    std::vector<DWORD> disabled = k.disabled;
    const std::string value = Expand(k.value);
    EXPECT_EQ(StoEvalConditionValue(value.c_str(), InSet, &disabled), k.expected) << k.value << " / " << disabled.size();
  }
}

TEST_F(StoPresetTest, ParsingATermReportsItsJoiner) {
  char name[260];
  BOOL negate = FALSE, andNext = FALSE;
  EXPECT_EQ(StoParseConditionTerm("  !Abc \t& D", name, &negate, &andNext), 9u);
  EXPECT_STREQ(name, "Abc");
  EXPECT_TRUE(negate);
  EXPECT_TRUE(andNext);
  EXPECT_EQ(StoParseConditionTerm("D", name, &negate, &andNext), 1u);
  EXPECT_STREQ(name, "D");
  EXPECT_FALSE(negate);
  EXPECT_FALSE(andNext);
  // 259 characters fit the name; 260 do not.
  const std::string fits(259, 'N'), over(260, 'N');
  StoParseConditionTerm(fits.c_str(), name, &negate, &andNext);
  EXPECT_EQ(std::string(name), fits);
  EXPECT_EQ(StoParseConditionTerm(over.c_str(), name, &negate, &andNext), 260u);
  EXPECT_STREQ(name, "*");
}

// Groups must all hold; within a group one alternative suffices, read until the first missing key.
TEST_F(StoPresetTest, ConditionGroupsOfAPresetFile) {
  const struct {
    std::string section;
    DWORD finisher, lct;  // option 0 disables A (finisher) and B (LCT)
    DWORD expected;
  } cases[] = {
      {"", 1, 1, 1},
      {"ConditionOption0_0=A|B\r\n", 0, 1, 1},
      {"ConditionOption0_0=A|B\r\n", 1, 0, 1},
      {"ConditionOption0_0=A|B\r\n", 1, 1, 0},
      {"ConditionOption0_0=!A\r\nConditionOption1_0=B\r\n", 1, 0, 1},
      {"ConditionOption0_0=!A\r\nConditionOption1_0=B\r\n", 0, 0, 0},
      {"ConditionOption0_0=!A\r\nConditionOption1_0=B\r\n", 1, 1, 0},
      {"ConditionOption0_0=A\r\nConditionOption0_1=B\r\n", 1, 0, 1},
      {"ConditionOption0_0=A\r\nConditionOption0_1=B\r\n", 1, 1, 0},
      // Alternative 1 without alternative 0 does not count.
      {"ConditionOption0_1=A\r\n", 1, 1, 1},
      // A later group is reached only while the earlier ones hold.
      {"ConditionOption0_0=A\r\nConditionOption2_0=B\r\n", 0, 1, 0},
  };
  for (const auto& k : cases) {
    Set(kOptionFinisher, k.finisher);
    Set(kOptionLct, k.lct);
    WriteWin(u"C:\\p\\c.qsd", k.section.empty() ? "[us]\r\n" : "[condition]\r\n" + Expand(k.section));
    EXPECT_EQ(StoEvalPresetConditions(u"C:\\p\\c.qsd", context_), k.expected)
        << k.section << " finisher " << k.finisher << " lct " << k.lct;
  }
}

TEST_F(StoPresetTest, ModelAndTintBlockTests) {
  const std::string model = StoTestNarrow(StoGetModelName(context_));
  WritePreset(u"C:\\p\\off.qsd", "", "", model + "=1\r\n");
  WritePreset(u"C:\\p\\on.qsd", Name(kWatermark) + "=1\r\n", "", model + "=0\r\nOther Model=1\r\n");
  EXPECT_EQ(StoIsPresetEnabledForModel(u"C:\\p\\off.qsd", context_), 0u);
  EXPECT_EQ(StoIsPresetEnabledForModel(u"C:\\p\\on.qsd", context_), 1u);

  WriteWin(u"C:\\p\\mark.qsr", "[" + Section() + "]\r\n" + Name(kWatermark) + "=1\r\n");
  WriteWin(u"C:\\p\\plain.qsr", "[" + Section() + "]\r\n" + Name(kWatermark) + "=0\r\n");
  WriteWin(u"C:\\p\\q.qsq", "[" + Section() + "]\r\n");
  const struct {
    const WCHAR* path;
    DWORD whenOff, whenOn;
  } cases[] = {
      {u"C:\\p\\on.qsd", 1, 0},    // the preset turns the watermark on
      {u"C:\\p\\off.qsd", 1, 1},
      {u"C:\\p\\mark.qsr", 1, 0},  // a copy: its printer section counts
      {u"C:\\p\\plain.qsr", 1, 1},
      {u"C:\\p\\q.qsq", 1, 0},     // any other kind of file is refused
      {u"", 1, 0},
  };
  for (const auto& k : cases) {
    Set(kTintBlockUi, 0);
    EXPECT_EQ(StoIsPresetAllowedByTintBlock(k.path, context_), k.whenOff) << StoTestNarrow(k.path);
    Set(kTintBlockUi, 1);
    EXPECT_EQ(StoIsPresetAllowedByTintBlock(k.path, context_), k.whenOn) << StoTestNarrow(k.path);
  }
}

// --- File references -----------------------------------------------------------------------------

TEST_F(StoPresetTest, FileReferencesExpandInBothModes) {
  const std::string drv = StoTestNarrow(kDriverDir.c_str());
  const std::string name250(250, 'n');
  const struct {
    std::string ref, mode0, mode1;  // empty: refused
  } cases[] = {
      {"D:\\x\\a.qsd", "D:\\x\\a.qsd", "D:\\x\\a.qsd"},
      {"%windir%\\a.qsd", "C:\\Windows\\a.qsd", drv + "a.qsd"},
      {"%WinDir%a.qsd", "C:\\Windows\\a.qsd", drv + "a.qsd"},
      {"%sysdir%\\a.qsd", "C:\\Windows\\System32\\a.qsd", "C:\\_wenx\\a.qsd"},
      {"..\\a.qsd", "C:\\Windows\\a.qsd", "C:\\Windows\\a.qsd"},
      {"..\\..\\..\\a.qsd", "", ""},  // above the drive root
      {".\\a.qsd", "C:\\Windows\\System32\\a.qsd", drv + "a.qsd"},
      {".\\x", "C:\\Windows\\System32\\x", drv + "x"},  // shorter than the prefixes
      {"a.qsd", "C:\\Windows\\System32\\a.qsd", drv + "a.qsd"},
      // 259 characters are expanded, 260 are not.
      {"%sysdir%\\" + name250, "", "C:\\_wenx\\" + name250},
      {"%sysdir%\\" + name250 + "n", "", ""},
      {"", "", ""},
  };
  for (const auto& k : cases) {
    for (DWORD mode : {0u, 1u}) {
      WCHAR path[400] = {};
      const std::u16string ref = Wide(k.ref);
      std::copy(ref.begin(), ref.end(), path);
      const std::string& expected = mode == 0 ? k.mode0 : k.mode1;
      const BOOL ok = StoExpandPathPrefix(path, 400, mode, context_);
      // The system directory cannot hold 250 more characters: only the work folder can.
      if (expected.empty()) {
        EXPECT_FALSE(ok && !(mode == 0 && k.ref.size() == 259)) << k.ref << " mode " << mode;
      } else {
        EXPECT_TRUE(ok) << k.ref << " mode " << mode;
        EXPECT_EQ(StoTestNarrow(path), expected) << k.ref << " mode " << mode;
      }
    }
  }
  WCHAR preset[MAX_PATH] = u"noextension";
  EXPECT_FALSE(StoExpandPresetPath(preset, MAX_PATH, context_));
  WCHAR longExt[MAX_PATH] = u"a.qsdx";
  EXPECT_FALSE(StoExpandPresetPath(longExt, MAX_PATH, context_));
}

TEST_F(StoPresetTest, CopyPathsKeepTheSeparator) {
  WCHAR path[MAX_PATH];
  ASSERT_EQ(StoBuildUserQualityFilePath(path, u"C:\\p\\x.qsd", MAX_PATH, context_), 1u);
  EXPECT_EQ(StoTestNarrow(path), "C:\\_wenx\\x.qsq");
  ASSERT_EQ(StoMakeQsdFileName(path, u"C:\\_wenx\\x.qsr", MAX_PATH), 1u);
  EXPECT_EQ(StoTestNarrow(path), "C:\\_wenx\\x.qsd");
}

// No path built from an INI value is written, copied over or deleted outside the work folder or
// the user's data folder; a preset listed elsewhere stays readable.
TEST_F(StoPresetTest, HostilePathsStayInTheWorkFolders) {
  const struct {
    const WCHAR* preset;
    const char* copy;  // empty: refused
  } copies[] = {
      {u"C:\\p\\x/../../Windows/evil.qsd", "C:\\_wenx\\evil.qsr"},
      {u"..\\..\\Windows\\evil.qsd", "C:\\_wenx\\evil.qsr"},
      {u"C:\\p\\x:evil.qsd", ""},
      {u"C:\\p\\..", ""},
      {u"C:\\p\\.\\", ""},
  };
  for (const auto& c : copies) {
    WCHAR path[MAX_PATH] = {};
    const DWORD built = StoBuildUserPresetFilePath(path, c.preset, MAX_PATH, context_);
    EXPECT_EQ(built ? StoTestNarrow(path) : "", c.copy) << StoTestNarrow(c.preset);
  }
  const struct {
    const WCHAR* path;
    BOOL allowed;
  } places[] = {
      {u"C:\\_wenx\\p1.qsr", TRUE},
      {u"c:/_WENX/sub/p1.qsr", TRUE},
      {u"C:\\Users\\User\\_wenx\\p1.qsr", TRUE},
      {u"C:\\_wenx\\..\\Windows\\evil.qsr", FALSE},
      {u"C:\\_wenx/../Windows/evil.qsr", FALSE},
      {u"C:\\Windows\\evil.qsr", FALSE},
      {u"C:\\_wenxevil\\p1.qsr", FALSE},
      {u"C:\\_wenx.qsr", FALSE},
      {u"\\\\srv\\share\\_wenx\\p1.qsr", FALSE},
      {u"C:\\_wenx\\win.ini", FALSE},
  };
  for (const auto& c : places)
    EXPECT_EQ(StoIsWorkFolderSettingsFile(c.path, context_), c.allowed) << StoTestNarrow(c.path);

  // The probe: a default entry that climbs out of the work folder installs, copies and deletes
  // nothing outside it.
  WritePreset(Drv("evil.qsd"), Key(kMedia, 5));
  WriteWin(u"C:\\Windows\\evil.qsr", "keep");
  WriteDefaults({"C:\\_wenx\\x/../../Windows/evil.qsd", "x/../../Windows/evil.qsd"});
  Install(kPresetInstallFiles | kPresetInstallMode | kPresetCopyToUser);
  EXPECT_FALSE(ExistsWin(u"C:\\Windows\\evil.qsd"));
  EXPECT_EQ(ReadWin(u"C:\\Windows\\evil.qsr"), "keep");
  Install(kPresetDeleteUser);
  EXPECT_EQ(ReadWin(u"C:\\Windows\\evil.qsr"), "keep");
}

// --- Installation --------------------------------------------------------------------------------

TEST_F(StoPresetTest, AddingListsTheTestedPresets) {
  const std::string model = StoTestNarrow(StoGetModelName(context_));
  WritePreset(Drv("p1.qsd"), "setname=One\r\nsetcomment=first\r\n");
  WritePreset(Drv("p2.qsd"), "setname=Two\r\n", "", model + "=1\r\n");  // not for this model
  WritePreset(Drv("p3.qsd"), "", Expand("ConditionOption0_0=A\r\n"));  // holds without a finisher
  WriteDefaults({"p1.qsd", ".\\p2.qsd", "p3.qsd", "", "bad"});
  CfgAppendPresetListEntry(context_, u"C:\\_wenx\\old.qsr", u"Old", u"");

  Set(kOptionFinisher, 1);
  ASSERT_EQ(Install(kPresetAddToList), 1u);
  // Without the tests only the model counts; the list was cleared first.
  const std::string drv = StoTestNarrow(kDriverDir.c_str());
  EXPECT_EQ(ListedPaths(), (std::vector<std::string>{drv + "p1.qsd", drv + "p3.qsd"})) << IniText();
  EXPECT_EQ(ListedName(0), "One");
  EXPECT_EQ(ListedName(1), "NoName");

  CfgClearPresetList(context_);
  ASSERT_EQ(Install(kPresetAddToList | kPresetTested | kPresetInstallMode), 1u);
  EXPECT_EQ(ListedPaths(), (std::vector<std::string>{drv + "p1.qsd"}));
  EXPECT_TRUE(Has(kListFile, "DrvInstPresetDone=1")) << ReadWin(kListFile);
}

TEST_F(StoPresetTest, TheListStopsAtSixteen) {
  std::vector<std::string> refs;
  for (int i = 0; i < 18; ++i) {
    const std::string name = "p" + std::to_string(i) + ".qsd";
    WritePreset(Drv(name.c_str()), "setname=P" + std::to_string(i) + "\r\n");
    refs.push_back(name);
  }
  WriteDefaults(refs);
  ASSERT_EQ(Install(kPresetAddToList | kPresetCopyToUser), 1u);
  EXPECT_EQ(StoGetPresetCount(context_), 16u);
  // The seventeenth ends the run: it is neither listed nor copied, nor anything after it.
  EXPECT_TRUE(ExistsWin(u"C:\\_wenx\\p15.qsr"));
  EXPECT_FALSE(ExistsWin(u"C:\\_wenx\\p16.qsr"));
  EXPECT_FALSE(ExistsWin(u"C:\\_wenx\\p17.qsr"));
}

TEST_F(StoPresetTest, CopiesAreMadeAndDeleted) {
  const std::string model = StoTestNarrow(StoGetModelName(context_));
  WritePreset(Drv("p1.qsd"), Key(kMedia, 5) + "Readonly=1\r\n", Expand("ConditionOption0_0=A\r\n"), "Other=1\r\n");
  WriteDefaults({"p1.qsd"});
  Set(kMedia, 2);
  ASSERT_EQ(Install(kPresetCopyToUser), 1u);
  const std::u16string copy = u"C:\\_wenx\\p1.qsr";
  const std::string text = ReadWin(copy);
  EXPECT_NE(text.find("[condition]\r\n" + Expand("ConditionOption0_0=A\r\n")), std::string::npos) << text;
  EXPECT_NE(text.find("[disable]\r\nOther=1\r\n"), std::string::npos) << text;
  EXPECT_TRUE(Has(copy, Name(kMedia) + "=5")) << text;
  EXPECT_TRUE(Has(copy, "Readonly=1")) << text;
  EXPECT_TRUE(StoHasQstVersion(copy.c_str(), context_));
  EXPECT_EQ(Value(kMedia), 2u);  // the copy leaves the settings alone
  // The copy reads like any settings file of the printer.
  ASSERT_EQ(StoLoadSettingsFile(printer_, copy.c_str(), 0x4, context_), 1u);
  EXPECT_EQ(Value(kMedia), 5u);

  ASSERT_EQ(Install(kPresetDeleteUser), 1u);
  EXPECT_FALSE(ExistsWin(copy));
}

TEST_F(StoPresetTest, InstallingFromTheDriverDirectory) {
  WritePreset(Drv("p1.qsd"), Key(kMedia, 5));
  WriteDefaults({"%sysdir%\\p1.qsd"});
  const std::u16string installed = u"C:\\_wenx\\p1.qsd", copy = u"C:\\_wenx\\p1.qsr";

  // Without a copy one is made from the preset.
  ASSERT_EQ(Install(kPresetInstallFiles), 1u);
  EXPECT_EQ(ReadWin(installed), ReadWin(Drv("p1.qsd")));
  EXPECT_TRUE(Has(copy, Name(kMedia) + "=5"));

  // An existing copy is rewritten, unless it is to be kept.
  WriteWin(copy, "[" + Section() + "]\r\nMine=1\r\n");
  ASSERT_EQ(Install(kPresetInstallFiles | kPresetKeepUserCopy), 1u);
  EXPECT_EQ(ReadWin(copy), "[" + Section() + "]\r\nMine=1\r\n");
  ASSERT_EQ(Install(kPresetInstallFiles), 1u);
  EXPECT_TRUE(Has(copy, Name(kMedia) + "=5")) << ReadWin(copy);

  // Installation mode marks the list as done.
  StoDeleteFile(copy.c_str());
  ASSERT_EQ(Install(kPresetInstallFiles | kPresetInstallMode), 1u);
  EXPECT_TRUE(Has(kListFile, "DrvInstPresetDone=1")) << ReadWin(kListFile);
  EXPECT_TRUE(StoHasQstVersion(copy.c_str(), context_));
}

TEST_F(StoPresetTest, OnlyNewPresetsJoinAGivenList) {
  for (const char* name : {"p1.qsd", "p2.qsd", "p3.qsd"}) WritePreset(Drv(name), "setname=" + std::string(name) + "\r\n");
  WriteDefaults({"p1.qsd", "p2.qsd", "p3.qsd"});
  PresetListEntry given[1] = {};
  std::copy_n(u"C:\\_wenx\\P2.QSR", 16, given[0].path);
  ASSERT_EQ(Install(kPresetAddToList | kPresetTested | kPresetOnlyNew, 1, given), 1u);
  // The first default is never added, nor one the list already has.
  EXPECT_EQ(ListedPaths(), (std::vector<std::string>{StoTestNarrow(Drv("p3.qsd").c_str())}));
  EXPECT_TRUE(ExistsWin(u"C:\\_wenx\\p3.qsr"));
  EXPECT_FALSE(ExistsWin(u"C:\\_wenx\\p1.qsr"));
}

// References from the INI may name any file: none outside the settings files is touched.
TEST_F(StoPresetTest, ReferencesOutsideTheSettingsFilesAreSkipped) {
  const std::string winIni = "[fonts]\r\nsetname=x\r\n";
  WriteWin(u"C:\\Windows\\win.ini", winIni);
  WriteWin(Drv("win.ini"), "[us]\r\nsetname=evil\r\n");
  WritePreset(Drv("p1.qsd"), Key(kMedia, 5));
  const std::u16string badList = u"C:\\Windows\\list.ini";
  WriteDefaults({"C:\\Windows\\win.ini", "%sysdir%\\p1.qsd"}, badList);
  const DWORD all = kPresetInstallFiles | kPresetInstallMode | kPresetCopyToUser;
  ASSERT_EQ(StoInstallDefaultPresets(badList.c_str(), CfgGetLanguageCode(context_), all, context_, 0, nullptr), 1u);
  EXPECT_EQ(ReadWin(u"C:\\Windows\\win.ini"), winIni);
  EXPECT_EQ(ReadWin(badList).find("DrvInstPresetDone"), std::string::npos);
  // The good entry after it is installed.
  EXPECT_TRUE(ExistsWin(u"C:\\_wenx\\p1.qsd"));
  EXPECT_TRUE(ExistsWin(u"C:\\_wenx\\p1.qsr"));
  EXPECT_EQ(StoCopyPresetFile(u"C:\\Windows\\win.ini", Drv("p1.qsd").c_str(), 4, context_), 0u);
  EXPECT_EQ(ReadWin(u"C:\\Windows\\win.ini"), winIni);
}

// While another process holds the settings mutex, every call that needs it answers its failure and
// neither reads nor writes a file.
TEST_F(StoPresetTest, EveryCallerFailsWhileAnotherProcessHoldsTheMutex) {
  WritePreset(Drv("p1.qsd"), Key(kMedia, 5));
  WriteDefaults({"p1.qsd"});
  const std::u16string copy = u"C:\\_wenx\\p1.qsr", file = u"C:\\_wenx\\user.qst";
  WriteWin(file, "[" + Section() + "]\r\n" + Key(kMedia, 5));
  const std::string dflt = "[" + Section() + ".DefaultSection]\r\n" + Key(35, 179) + Key(kMedia, 5);
  WriteWin(Ini(), "[" + Section() + "]\r\nDefaultQst=" + StoTestNarrow(kListFile.c_str()) + "\r\nCount=1\r\nPresetList0=" +
                      StoTestNarrow(file.c_str()) + "\r\n" + dflt);
  // The status INI's "BidiFunc" belongs to the answers beside it: a refused read takes neither.
  WCHAR status[MAX_PATH] = {};
  ASSERT_NE(StoGetBidiStatusIniPath(context_, status), 0u);
  ASSERT_TRUE(StoWriteIniString(StoGetSettingsSectionCached(context_), u"BidiFunc", u"3", status));
  CfgSetBidiFunc(context_, 1);
  const std::string ini = ReadWin(Ini());
  Set(kMedia, 2);
  struct Case {
    const char* what;
    std::function<DWORD()> call;
  };
  const Case cases[] = {
      {"load", [&] { return StoLoadSettingsFile(printer_, file.c_str(), 0x8000, context_); }},
      {"save", [&] { return StoSaveSettingsFile(printer_, copy.c_str(), 0x8002, context_); }},
      {"copy", [&] { return StoCopyPresetFile(copy.c_str(), Drv("p1.qsd").c_str(), 4, context_); }},
      {"install", [&] { return Install(kPresetCopyToUser | kPresetAddToList); }},
      {"refresh", [&] { return StoRefreshDefaultPresets(context_); }},
      {"preset", [&] { return StoLoadPresetByIndex(context_, 0); }},
      {"append", [&] { return CfgAppendPresetListEntry(context_, copy.c_str(), u"n", u"c"); }},
      {"default load", [&] { return CfgLoadDefaultSection(context_); }},
      {"default save", [&] { return CfgSaveDefaultSection(context_); }},
      {"device load", [&] { return StoLoadBidiSettingsFromIni(context_); }},
      {"device save", [&] { return StoSaveBidiSettingsToIni(context_); }},
      {"device settings on open", [&] { return StoLoadDeviceSettingsOnOpen(context_); }},
      {"stored default", [&] { return CfgRefreshStoredDefaultDevmode(context_); }},
      // A preset that could not be read is kept (answer 0 here): nothing is known against it.
      {"preset judged", [&] { return StoIsPresetUnchangedByRules(file.c_str(), context_) ? 0u : 1u; }},
  };
  {
    MutexHeldElsewhere held;
    for (const Case& c : cases) {
      SetLastError(0);
      EXPECT_EQ(c.call(), 0u) << c.what;
      EXPECT_NE(GetLastError(), 0u) << c.what;
      EXPECT_FALSE(ExistsWin(copy)) << c.what;
      EXPECT_EQ(ReadWin(Ini()), ini) << c.what;
      EXPECT_EQ(Value(kMedia), 2u) << c.what;
      EXPECT_EQ(CfgGetBidiFunc(context_), 1u) << c.what;
    }
    StoLoadSettingsFile(printer_, file.c_str(), 0x8000, context_);
    EXPECT_EQ(CfgGetLastLoadStatus(context_), DWORD(kLoadUnreadable));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_TIMEOUT));
  }
  EXPECT_EQ(StoCopyPresetFile(copy.c_str(), Drv("p1.qsd").c_str(), 4, context_), 1u);
  EXPECT_TRUE(Has(copy, Name(kMedia) + "=5"));
}

// An access list for the case below: the administrators may do anything, the users what `users`
// grants (with `inherit` flags), in place while it lives.
struct AdminsAndUsers {
  BYTE acl[256];
  SECURITY_DESCRIPTOR sd;
  SECURITY_ATTRIBUTES sa{sizeof(SECURITY_ATTRIBUTES), &sd, FALSE};
  AdminsAndUsers(DWORD users, BYTE inherit) {
    SID_IDENTIFIER_AUTHORITY nt{{0, 0, 0, 0, 0, 5}};
    PSID admins = nullptr, everyUser = nullptr;
    EXPECT_TRUE(AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                         &admins));
    EXPECT_TRUE(AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_USERS, 0, 0, 0, 0, 0, 0,
                                         &everyUser));
    auto* list = reinterpret_cast<PACL>(acl);
    EXPECT_TRUE(InitializeAcl(list, sizeof acl, ACL_REVISION));
    EXPECT_TRUE(AddAccessAllowedAceEx(list, ACL_REVISION, inherit, FILE_ALL_ACCESS, admins));
    if (users != 0) {
      EXPECT_TRUE(AddAccessAllowedAceEx(list, ACL_REVISION, inherit, users, everyUser));
    }
    EXPECT_TRUE(InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION));
    EXPECT_TRUE(SetSecurityDescriptorDacl(&sd, TRUE, list, FALSE));
    FreeSid(admins);
    FreeSid(everyUser);
  }
};

bool WriteWithList(const std::u16string& path, const std::string& text, SECURITY_ATTRIBUTES* sa) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, sa, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == text.size();
}

// An installed file the user may delete but not rewrite, in a folder where the user may not add
// files: the installation fails and leaves the installed file as it was.
TEST_F(StoPresetTest, AnInstallationThatCannotCopyKeepsTheInstalledFile) {
  WritePreset(Drv("p1.qsd"), Key(kMedia, 5));
  const std::u16string folder = u"C:\\_wenx\\locked", installed = u"C:\\_wenx\\locked\\p1.qsd";
  WriteWin(Ini(), "");
  AdminsAndUsers readOnly(FILE_GENERIC_READ | FILE_GENERIC_EXECUTE, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE);
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), &readOnly.sa));
  AdminsAndUsers deletable(FILE_GENERIC_READ | DELETE, 0);
  ASSERT_TRUE(WriteWithList(installed, "old", &deletable.sa));
  // Older than the source, so that an installation replaces it.
  const std::filesystem::path host(machine_.Host(installed));
  std::filesystem::last_write_time(host, std::filesystem::last_write_time(host) - std::chrono::hours(1));

  WinplatSetMachineSetting("administrator", "0");
  EXPECT_EQ(StoInstallDriverFile(installed.c_str(), u"p1.qsd", 2, context_), 0u);
  EXPECT_EQ(ReadWin(installed), "old");
  WinplatSetMachineSetting("administrator", "1");
  EXPECT_EQ(StoInstallDriverFile(installed.c_str(), u"p1.qsd", 2, context_), 1u);
  EXPECT_EQ(ReadWin(installed), ReadWin(Drv("p1.qsd")));
}

// --- Refresh -------------------------------------------------------------------------------------

TEST_F(StoPresetTest, RefreshDropsCopiesThatNoLongerFit) {
  for (const char* name : {"p0.qsd", "p1.qsd", "p2.qsd", "p3.qsd"}) WritePreset(Drv(name), "setname=N\r\n");
  WriteDefaults({"p0.qsd", "p1.qsd", "p2.qsd", "p3.qsd"});
  // p1's copy needs a missing finisher; p2's has no condition; other.qsr is no default.
  WriteWin(u"C:\\_wenx\\p1.qsr", "[condition]\r\n" + Expand("ConditionOption0_0=A\r\n") + "[" + Section() + "]\r\n");
  WriteWin(u"C:\\_wenx\\p2.qsr", "[" + Section() + "]\r\n");
  WriteWin(u"C:\\_wenx\\other.qsr", "[condition]\r\n" + Expand("ConditionOption0_0=A\r\n"));
  WriteWin(u"C:\\_wenx\\user0000.qst", "[" + Section() + "]\r\n");
  WriteWin(Ini(), "[" + Section() + "]\r\nDefaultQst=" + StoTestNarrow(kListFile.c_str()) + "\r\n");
  for (const char16_t* path : {u"C:\\_wenx\\p1.qsr", u"C:\\_wenx\\p2.qsr", u"C:\\_wenx\\other.qsr",
                               u"C:\\_wenx\\user0000.qst", u"C:\\_wenx\\noext"})
    CfgAppendPresetListEntry(context_, path, u"Mine", u"kept");
  Set(kOptionFinisher, 1);

  ASSERT_EQ(StoRefreshDefaultPresets(context_), 1u);
  EXPECT_EQ(ListedPaths(),
            (std::vector<std::string>{"C:\\_wenx\\p2.qsr", "C:\\_wenx\\other.qsr", "C:\\_wenx\\user0000.qst",
                                      "C:\\_wenx\\noext", StoTestNarrow(Drv("p3.qsd").c_str())}))
      << IniText();
  EXPECT_EQ(ListedName(0), "Mine");

  // A refused reference leaves the list as it is.
  const std::vector<std::string> before = ListedPaths();
  WriteDefaults({"p0.qsd", "noextension"});
  EXPECT_EQ(StoRefreshDefaultPresets(context_), 0u);
  EXPECT_EQ(ListedPaths(), before);
}

// --- Quality sets whose stamp does not fit ---------------------------------------------------------

TEST_F(StoPresetTest, AStaleQualitySetIsRewrittenFromItsCopy) {
  const std::string stale = "[" + Section() + "]\r\nQstVersion=1\r\nQstMachine=1\r\nQstLanguage=1\r\n" +
                            Key(kQualityItem, 0);
  const struct {
    const char16_t* file;
    const char16_t* copy;
  } cases[] = {
      {u"C:\\_wenx\\q\\set.qsq", u"C:\\_wenx\\set.qsq"},
      {u"C:\\_wenx\\self.qsq", u"C:\\_wenx\\self.qsq"},  // the file is its own copy
  };
  for (const auto& k : cases) {
    const std::string copyText = "[us]\r\n" + Key(kQualityItem, 1);
    const std::string kept = "[condition]\r\nConditionOption0_0=X\r\n[disable]\r\nM=1\r\n";
    if (std::u16string(k.file) == k.copy) {
      WriteWin(k.file, kept + copyText + stale);
    } else {
      WriteWin(k.file, stale);
      WriteWin(k.copy, kept + copyText);
    }
    Set(kQualityItem, 0);
    EXPECT_EQ(StoLoadSettingsFile(printer_, k.file, 0x10, context_), 1u);
    EXPECT_EQ(CfgGetLastLoadStatus(context_), 1u);
    const std::string text = ReadWin(k.file);
    EXPECT_NE(text.find("ConditionOption0_0=X\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[disable]\r\nM=1\r\n"), std::string::npos) << text;
    // The rewritten file now loads with its stamp.
    ASSERT_EQ(StoLoadSettingsFile(printer_, k.file, 0x10, context_), 1u);
    EXPECT_EQ(CfgGetLastLoadStatus(context_), 0u) << text;
    EXPECT_EQ(Value(kQualityItem), 1u);
  }
}

}  // namespace
