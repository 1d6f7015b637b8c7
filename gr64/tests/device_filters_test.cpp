// The output filters a device finds: the plug-ins of category "iWENXFilter" registered for the
// driver, whose RAW request decides whether the spooler may journal.
#include <string>

#include "fake_companions.h"
#include "gr_test_support.h"
#include "store/plugins.h"
#include "winplat/ddi_host.h"

namespace {

using namespace winplat_testing;

class GrFiltersTest : public GrMachineTest {};

TEST_F(GrFiltersTest, ARegisteredFilterAskingForRawStopsJournaling) {
  struct Case {
    const char* name;
    bool registered;
    DWORD forceRaw;
    DWORD filtersInUse;
  } cases[] = {{"no filter", false, 0, 0}, {"filter", true, 0, 1}, {"filter asking for RAW", true, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.registered) {
      ASSERT_TRUE(AddRegistryPlugin(machine_, STO_PLUGIN_CATEGORY_FILTER,
                                    {"test.filter", "Filter", "C:\\Filters\\filter.dll", c.forceRaw}));
    }
    GrDevice device;
    ASSERT_TRUE(device.Enable(printer_));
    EXPECT_EQ(device.pdev->filtersInUse, c.filtersInUse);
    EXPECT_EQ(device.pdev->forceRaw, c.forceRaw);
    if (c.forceRaw != 0) {
      EXPECT_NE(device.devInfo.flGraphicsCaps & GCAPS_DONTJOURNAL, 0u);
    }
  }
}

}  // namespace
