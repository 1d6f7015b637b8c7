// The judgement of a settings INI before the driver writes it: damaged files are named once and kept
// beside the file as a ".bad" copy; sound ones are left alone.
#include <windows.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "store/settings_ini_check.h"
#include "temp_machine.h"

namespace {

using winplat_testing::TempMachine;

constexpr char16_t kIni[] = u"C:\\_wenx\\TV52D470.ini";
constexpr char kIniHost[] = "C/_wenx/TV52D470.ini";
constexpr char16_t kSection[] = u"Desk";

const std::string kSound =
    "[us]\r\nFreeSizeCount=1\r\n[Desk]\r\nCount=2\r\nPresetList0=\r\nPresetList0Name=Base\r\n"
    "PresetList1=C:\\_wenx\\b.qst\r\nPresetList1Name=B\r\nQualityCount=1\r\nQualityList0=C:\\_wenx\\q.qsq\r\n[FreeSize0us]\r\n"
    "wdmFreeSizeName=Big\r\n";

std::string Utf16(const std::string& ascii) {
  std::string out = "\xFF\xFE";
  for (char c : ascii) out += std::string{c, '\0'};
  return out;
}

TEST(StoJudgeSettingsIni, DamagedFilesAreKeptAsABadCopyAndNamedOnce) {
  std::string nul = kSound;
  nul[30] = '\0';
  std::string cut = kSound.substr(0, kSound.find("PresetList1="));
  std::string headerLost = kSound;
  headerLost.erase(headerLost.find("[Desk]\r\n"), 8);
  const struct {
    const char* name;
    std::string bytes;
    const char* why;  // null: sound
  } cases[] = {
      {"sound", kSound, nullptr},
      {"empty", "", nullptr},
      {"sound, in UTF-16", Utf16(kSound), nullptr},
      // A printer whose section is not written yet, beside another printer's.
      {"the printer's section not yet written", "[us]\r\nFreeSizeCount=0\r\n[Other]\r\nCount=1\r\nPresetList0=\r\n",
       nullptr},
      {"a NUL byte", nul, "control character 0x00 at byte 30"},
      {"a UTF-16 mark over ANSI text", "\xFF\xFE" + kSound + (kSound.size() % 2 != 0 ? "\n" : ""),
       "no section header"},
      {"a UTF-16 text of odd length", Utf16(kSound) + "x", "a text of two-byte characters with an odd length"},
      {"cut inside the preset list", cut, "the preset list promises 2 entries, but PresetList1 is missing"},
      {"a count that is no number", "[Desk]\r\nCount=2x\r\n", "the preset list count is no number"},
      {"a count past the list's room", "[Desk]\r\nQualityCount=17\r\n",
       "the quality list count is more than the list holds (16)"},
      // Inside the second preset's path: its name line is lost with the rest.
      {"cut at half", kSound.substr(0, kSound.size() / 2),
       "the preset list promises 2 entries, but PresetList1Name is missing"},
      {"the printer section's header line lost", headerLost,
       "the header line of the printer's section [Desk] is lost (its keys stand in section [us])"},
      {"user sizes counted without entries", "[us]\r\nFreeSizeCount=3\r\n[Desk]\r\nCount=0\r\n",
       "the user-size list promises 3 entries, but section FreeSize0us is missing"},
      {"a quality list short of its count", "[Desk]\r\nQualityCount=2\r\nQualityList0=q\r\n",
       "the quality list promises 2 entries, but QualityList1 is missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempMachine machine;
    machine.WriteFile(kIniHost, c.bytes);
    const std::string bad = machine.Host(kIni) + ".bad";
    char why[160] = "unset";
    const int verdict = StoJudgeSettingsIni(kIni, kSection,
                                            why, sizeof why);
    if (c.why == nullptr) {
      EXPECT_EQ(verdict, kStoIniSound);
      EXPECT_STREQ(why, "");
      EXPECT_FALSE(std::filesystem::exists(bad));
      continue;
    }
    EXPECT_EQ(verdict, kStoIniDamagedKept);
    EXPECT_STREQ(why, c.why);
    EXPECT_EQ(machine.ReadFile(std::string(kIniHost) + ".bad"), c.bytes);
    // Said once: the same damage again finds its copy.
    EXPECT_EQ(StoJudgeSettingsIni(kIni, kSection, why, sizeof why),
              kStoIniDamagedSaid);
  }
  TempMachine machine;
  EXPECT_EQ(StoJudgeSettingsIni(u"C:\\_wenx\\absent.ini", kSection, nullptr, 0), kStoIniSound);
}

// The settings INI as the driver lays it out: the language section with its stamp count, the five
// stamp sections, the printer information, and the printer's section last.
std::string DriverLayout() {
  std::string ini = "[us]\r\nFreeSizeCount=0\r\nStampCount=5\r\nCmmCount=0\r\nQstVersion=322\r\n";
  for (int n = 0; n < 5; ++n) {
    const std::string id = std::to_string(n);
    ini += "[Stamp" + id + "us]\r\nxdmWmKind=1\r\nwdmWmDensity=50\r\nxdmWmID=" + id + "\r\nwdmWmChar=Stamp " + id +
           "\r\nwdmWmCharName=Stamp " + id + "\r\n";
  }
  ini += "[PrinterInformation]\r\nTAVENINFO=\r\n[Desk]\r\nCount=4\r\n";
  for (int n = 0; n < 4; ++n) {
    const std::string id = std::to_string(n);
    ini += "PresetList" + id + "=C:\\d\\WXPRE0" + std::to_string(n + 1) + ".qsd\r\nPresetList" + id + "Name=P" + id +
           "\r\n";
  }
  return ini + "QualityCount=0\r\nPresetRefresh=1\r\nChapterMax=20\r\n";
}

// Set-up writes the printer's section of the first-run INI and of the settings INI together: with
// a first-run section, a settings INI without the printer's section (cut short, emptied, deleted)
// has lost it; without one, an empty file is one not written yet. The writer ends every line with
// its line break and every preset entry with its name: a file cut inside a line, or an entry
// without its name, has lost what stood there.
TEST(StoJudgeSettingsIni, TheDriversLayoutIsJudgedBesideItsFirstRunSection) {
  const std::string layout = DriverLayout();
  std::string headerLost = layout;
  headerLost.erase(headerLost.find("[Desk]\r\n"), 8);
  std::string stampRenamed = layout;
  stampRenamed.replace(stampRenamed.find("[Stamp2us]"), 10, "[Stamp2xx]");
  std::string stampEmptied = layout;
  const size_t stamp3 = stampEmptied.find("[Stamp3us]\r\n") + 12;
  stampEmptied.erase(stamp3, stampEmptied.find("[Stamp4us]") - stamp3);
  const size_t path3 = layout.find("PresetList3=");
  std::string nameLost = layout;
  nameLost.erase(nameLost.find("PresetList3Name="), nameLost.find("QualityCount=") - nameLost.find("PresetList3Name="));
  const struct {
    const char* name;
    std::string bytes;
    bool firstRun;    // the first-run INI holds the printer's section
    std::string why;  // empty: sound
    bool absent = false;  // no settings INI at all
  } cases[] = {
      {"sound", layout, true, ""},
      {"cut at half", layout.substr(0, layout.size() / 2), true,
       "the printer's section [Desk] is missing, but the printer was set up"},
      {"cut at a tenth", layout.substr(0, layout.size() / 10), true,
       "the printer's section [Desk] is missing, but the printer was set up"},
      {"the printer section's header line lost", headerLost, true,
       "the header line of the printer's section [Desk] is lost (its keys stand in section [PrinterInformation])"},
      {"emptied", "", true, "the file is empty, but the printer was set up"},
      {"a stamp section renamed", stampRenamed, true,
       "the stamp list promises 5 entries, but section Stamp2us is missing"},
      {"a stamp section emptied", stampEmptied, true,
       "the stamp list promises 5 entries, but section Stamp3us is missing"},
      {"emptied, not yet set up", "", false, ""},
      {"a stamp section renamed, not yet set up", stampRenamed, false,
       "the stamp list promises 5 entries, but section Stamp2us is missing"},
      // The name line after the path is lost with it.
      {"cut at three quarters, inside a preset's path", layout.substr(0, path3 + 18), true,
       "the preset list promises 4 entries, but PresetList3Name is missing"},
      // The last value read short: "ChapterMax=20" as 2.
      {"cut inside its last line", layout.substr(0, layout.size() - 3), true,
       "the last line has no line break (the file was cut short) (the line from byte " +
           std::to_string(layout.rfind("ChapterMax=")) + " on)"},
      {"a preset's name line lost", nameLost, true, "the preset list promises 4 entries, but PresetList3Name is missing"},
      {"deleted", "", true, "the file is missing, but the printer was set up", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempMachine machine;
    if (!c.absent) machine.WriteFile(kIniHost, c.bytes);
    if (c.firstRun) machine.WriteFile("C/_wenx/TV07C470.ini", "[Desk]\r\nDispLang=1\r\nDefPaper=9\r\n");
    char why[160] = "unset";
    const int verdict = StoJudgeSettingsIni(kIni, kSection, why, sizeof why);
    if (c.why.empty()) {
      EXPECT_EQ(verdict, kStoIniSound);
      EXPECT_STREQ(why, "");
      EXPECT_FALSE(std::filesystem::exists(machine.Host(kIni) + ".bad"));
      continue;
    }
    EXPECT_EQ(verdict, kStoIniDamagedKept);
    EXPECT_EQ(std::string(why), c.why);
    EXPECT_EQ(machine.ReadFile(std::string(kIniHost) + ".bad"), c.bytes);
    // Said once: asked again, the same damage finds its copy.
    EXPECT_EQ(StoJudgeSettingsIni(kIni, kSection, why, sizeof why), kStoIniDamagedSaid);
  }
}

// The driver writes on a damaged file after it was said (one tool judges, the next finds it
// changed): the damage is not said again and the copy keeps the damaged original. A damage of
// another kind later is said and kept in a copy of its own.
TEST(StoJudgeSettingsIni, ADamageIsSaidOnceAndTheFirstCopyIsKept) {
  TempMachine machine;
  const std::string cut = kSound.substr(0, kSound.find("PresetList1="));
  machine.WriteFile(kIniHost, cut);
  WCHAR copy[MAX_PATH] = {};
  ASSERT_EQ(StoJudgeSettingsIni(kIni, kSection, nullptr, 0, copy, MAX_PATH), kStoIniDamagedKept);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(copy)), std::u16string(kIni) + u".bad");
  ASSERT_TRUE(WritePrivateProfileStringW(kSection, u"wdmLastJob", u"1", kIni));
  ASSERT_NE(machine.ReadFile(kIniHost), cut);
  EXPECT_EQ(StoJudgeSettingsIni(kIni, kSection, nullptr, 0, copy, MAX_PATH), kStoIniDamagedSaid);
  EXPECT_EQ(copy[0], 0);
  EXPECT_EQ(machine.ReadFile(std::string(kIniHost) + ".bad"), cut);

  std::string nul = kSound;
  nul[30] = '\0';
  machine.WriteFile(kIniHost, nul);
  EXPECT_EQ(StoJudgeSettingsIni(kIni, kSection, nullptr, 0, copy, MAX_PATH), kStoIniDamagedKept);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(copy)), std::u16string(kIni) + u".bad2");
  EXPECT_EQ(machine.ReadFile(std::string(kIniHost) + ".bad"), cut);
  EXPECT_EQ(machine.ReadFile(std::string(kIniHost) + ".bad2"), nul);
  EXPECT_EQ(StoJudgeSettingsIni(kIni, kSection, nullptr, 0), kStoIniDamagedSaid);
}

}  // namespace
