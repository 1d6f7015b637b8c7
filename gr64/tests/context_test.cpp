// The graphics library's build of the settings context.
#include "gr_test_support.h"

namespace {

class GrContextTest : public GrMachineTest {};

constexpr DWORD kDriverVersionText = 1250;  // a work setting the shared build fills at creation

TEST_F(GrContextTest, SharesThePageTableAndKeepsStoredWorkSettings) {
  ASSERT_TRUE(GrStorePrinterSettings(printer_, {}));
  DriverContext* context = CfgCreateContext(printer_, printer_, nullptr, kKindGraphicsRequest);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(CfgGetWorkArea(context)->creationKind, DWORD(kKindGraphics));
  // No private copy: the context reads the database's own table.
  EXPECT_EQ(static_cast<const void*>(context->pages), static_cast<const void*>(CfgGetContextTemplate()->pages));
  ASSERT_NE(context->pages, nullptr);
  EXPECT_GT(context->pages->count, 0u);
  // Built from the printer's stored DEVMODE, the work settings are not reset to their defaults.
  const auto* text = reinterpret_cast<const char*>(CfgGetSettingValue(context, kDriverVersionText));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text[0], 0);
  // Destroying it leaves the shared table alone (the sanitizer build would see a bad free).
  CfgDestroyContext(context, kReleaseDestroy);
  EXPECT_GT(CfgGetContextTemplate()->pages->count, 0u);
}

// Released contexts of the graphics library are parked for reuse like the other libraries'.
TEST_F(GrContextTest, ReleasedContextIsParkedAndReused) {
  DriverContext* first = CfgCreateContext(printer_, printer_, nullptr, kKindGraphicsRequest);
  ASSERT_NE(first, nullptr);
  CfgReleaseContext(first);
  DriverContext* second = CfgCreateContext(printer_, printer_, nullptr, kKindGraphicsRequest);
  EXPECT_EQ(second, first);
  CfgDestroyContext(second, kReleaseDestroy);
}

}  // namespace
