// A sheet that opens over a damaged settings INI says so once, before it writes over the file, and
// the damaged file is kept beside it.
#include <filesystem>
#include <string>

#include "settings_ini_notice.h"
#include "store/paths.h"
#include "ui_test_support.h"
#include "winplat/host_changes.h"
#include "winplat/script_host.h"
#include "winplat/user_host.h"

namespace {

class SettingsIniNoticeTest : public UiMachineTest {};

TEST_F(SettingsIniNoticeTest, ADamagedSettingsIniIsSaidOnceAndKept) {
  WCHAR path[MAX_PATH] = {};
  ASSERT_EQ(StoGetSettingsIniPathForExport(path, 0, printer_), 1u);
  char host[4096] = {};
  ASSERT_NE(WinplatMapPath(path, host, sizeof host), 0u);
  // The preset list of the printer's section promises two entries; the file was cut after one.
  const std::string damaged = "[us]\r\nFreeSizeCount=0\r\n[Desk]\r\nCount=2\r\nPresetList0=C:\\_wenx\\a.qst\r\n"
                              "PresetList0Name=A\r\n";
  std::ofstream(host, std::ios::binary) << damaged;
  WinplatNoteHostFileChange(host);  // a set-up step: shows at once
  WinplatUserReset();
  WinplatUiLogClear();
  WinplatScriptSetStrict(TRUE);
  ASSERT_TRUE(WinplatScriptLoad("answer IDOK\n", nullptr, 0));
  EXPECT_EQ(UiSayDamagedSettingsIni(printer_, u"Desk", nullptr), 1);
  EXPECT_EQ(WinplatScriptRemaining(), 0u);
  EXPECT_EQ(UiLogLinesWith("but PresetList1 is missing"), 1u);
  EXPECT_EQ(UiLogLinesWith("is kept as C:\\_wenx\\TV52D470.ini.bad"), 1u);
  std::ifstream kept(std::string(host) + ".bad", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damaged);
  // Once: the next sheet over the same damage shows nothing.
  EXPECT_EQ(UiSayDamagedSettingsIni(printer_, u"Desk", nullptr), 0);
  EXPECT_EQ(UiLogLinesWith("but PresetList1 is missing"), 1u);
  char why[256] = {};
  EXPECT_FALSE(WinplatScriptFailed(why, sizeof why)) << why;
  WinplatScriptClear();
  WinplatScriptSetStrict(FALSE);
  WinplatUserReset();
}

}  // namespace
