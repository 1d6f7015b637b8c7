// The shared build's answers to the steps that the printer interface builds differently.
#include "build_difference_cases.h"
#include "core_test_support.h"

namespace {

TEST(BuildDifferencesTest, TheSharedBuildAnswersItsOwnColumn) {
  winplat_testing::TempMachine machine;
  HANDLE printer = CoreOpenTestPrinter(machine, "TV52Q179.WXD");
  ASSERT_NE(printer, nullptr);
  build_differences::Run(
      false, [&] { return CfgBuildContext(printer, printer, nullptr, 0, kKindPropertySheets, 0, nullptr, nullptr); },
      [](DriverContext* c) { CfgDestroyContext(c, kReleaseDestroy); });
  ClosePrinter(printer);
}

}  // namespace
