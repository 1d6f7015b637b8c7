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
    "[us]\r\nFreeSizeCount=0\r\n[Desk]\r\nCount=2\r\nPresetList0=\r\nPresetList0Name=Base\r\n"
    "PresetList1=C:\\_wenx\\b.qst\r\nQualityCount=1\r\nQualityList0=C:\\_wenx\\q.qsq\r\n[FreeSize0us]\r\n"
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
  const struct {
    const char* name;
    std::string bytes;
    const char* why;  // null: sound
  } cases[] = {
      {"sound", kSound, nullptr},
      {"empty", "", nullptr},
      {"sound, in UTF-16", Utf16(kSound), nullptr},
      {"a NUL byte", nul, "control character 0x00 at byte 30"},
      {"a UTF-16 mark over ANSI text", "\xFF\xFE" + kSound + (kSound.size() % 2 != 0 ? "\n" : ""),
       "no section header"},
      {"a UTF-16 text of odd length", Utf16(kSound) + "x", "a text of two-byte characters with an odd length"},
      {"cut inside the preset list", cut, "the preset list promises 2 entries, but PresetList1 is missing"},
      {"a count that is no number", "[Desk]\r\nCount=2x\r\n", "the preset list count is no number"},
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
    // Written on since, the file is damaged anew: a new copy, said again.
    machine.WriteFile(kIniHost, c.bytes + "[More]\r\n");
    EXPECT_EQ(StoJudgeSettingsIni(kIni, kSection, why, sizeof why),
              kStoIniDamagedKept);
    EXPECT_EQ(machine.ReadFile(std::string(kIniHost) + ".bad"), c.bytes + "[More]\r\n");
  }
  TempMachine machine;
  EXPECT_EQ(StoJudgeSettingsIni(u"C:\\_wenx\\absent.ini", kSection, nullptr, 0), kStoIniSound);
}

}  // namespace
