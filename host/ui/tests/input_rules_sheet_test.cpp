// The input rules as an application meets them: the printer's sheets opened through the stand-in
// spooler, a strict scripted user typing, pasting and applying, and the resulting DEVMODE and the
// user-interface log as the oracles.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_companions.h"
#include "readme_machine.h"
#include "sheet_oracles.h"
#include "store/jobcode.h"
#include "temp_machine.h"
#include "ui_host.h"

namespace {

class InputRulesSheetTest : public ReadmeMachineTest {
 protected:
  wenxui::SheetResult Run(const std::string& script, bool device, bool cancel = false) {
    wenxui::SheetOptions options;
    options.script = script;
    options.device = device;
    options.cancel = cancel;
    options.pageImages = false;
    return RunOn(options);
  }
  static std::string Log(const wenxui::SheetResult& result) {
    std::string text;
    for (const std::string& line : result.log) text += line + "\n";
    return text;
  }
};

size_t Count(const std::vector<std::string>& log, const std::string& text) {
  size_t n = 0;
  for (const std::string& line : log) n += line.find(text) != std::string::npos ? 1 : 0;
  return n;
}

// The printer sheet's OK applies the advanced page only once the network key typed there was
// typed again in dialog 4021; another text (12014) or Cancel empties the key and keeps the sheet
// open. The first printer sheet of a machine shows notice 7004 first; it is answered before. The
// key is kept by the job-code store, installed beside the driver (without one its edit is greyed).
TEST_F(InputRulesSheetTest, TheAdvancedPageAppliesOnlyAConfirmedNetworkKey) {
  ASSERT_FALSE(winplat_testing::InstallFakeCompanion(machine_, "fake_jobcode_store", winplat_testing::kDriverDirectory,
                                                     STO_JOBCODE_LIBRARY)
                   .empty());
  struct Case {
    const char* what;
    const char* confirmation;
    bool refused;
    size_t differ;
  } cases[] = {
      {"another key", "type 2999 \"Key-8\"\nclick 1\nanswer IDOK\n", true, 1},
      {"cancelled", "click 2\n", true, 0},
      {"the same key", "type 2999 \"Key-7\"\nclick 1\n", false, 0},
  };
  ASSERT_EQ(Run("answer IDOK\n", true, true).status, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string script = std::string("page 4019\ncheck 21705\ncheck 21706\n") +
                               "type 2988 \"Key-7\"\npress OK\n" + c.confirmation;
    const wenxui::SheetResult result = Run(script, true, true);
    EXPECT_EQ(Count(result.log, "window shown: \"Network key input\""), 1u) << Log(result);
    EXPECT_EQ(Count(result.log, "The network key and its confirmation differ."), c.differ);
    EXPECT_EQ(Count(result.log, "refused to apply (PSNRET_INVALID_NOCHANGEPAGE)"), c.refused ? 1u : 0u);
    EXPECT_EQ(Count(result.log, "sheet closed: cancelled"), c.refused ? 1u : 0u) << Log(result);
  }
}

}  // namespace
