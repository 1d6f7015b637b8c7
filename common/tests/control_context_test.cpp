// A context's own copy of the pages carries every control row, apart from the database's, and
// gives them back when the context is destroyed.
#include <cstring>
#include <string>

#include "core/context_cache.h"
#include "core_test_support.h"
#include "setup.h"

namespace {

constexpr const char16_t* kDriverName = u"TAVEN ostira QT K3600 WENX";

TEST(ControlContext, ContextOwnsACopyOfEveryControlRow) {
  winplat_testing::TempMachine machine;
  std::string error;
  wenxsetup::DriverDefinition driver{kDriverName, winplat_testing::BuildLibDir(),
                               std::string(WENX_SOURCE_DIR) + "/common/tests/data/core_model.txt", {}};
  ASSERT_EQ(wenxsetup::SetupMachine(machine.root(), driver, {u"Desk", u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED}, &error),
            1)
      << error;
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &printer, nullptr));
  DriverContext* c = CfgBuildContext(printer, nullptr, nullptr, 0, kKindPropertySheets, 0, nullptr, nullptr);
  ASSERT_NE(c, nullptr);
  const CountedTable<const PageRecord>* db = CfgGetContextTemplate()->pages;
  ASSERT_EQ(c->pages->count, db->count);
  for (ULONG_PTR i = 0; i < db->count; ++i) {
    const PageRecord& mine = c->pages->rows[i];
    const PageRecord& theirs = db->rows[i];
    ASSERT_EQ(mine.controlCount, theirs.controlCount);
    EXPECT_NE(mine.controls, theirs.controls);
    EXPECT_EQ(std::memcmp(mine.controls, theirs.controls, mine.controlCount * sizeof(ControlRecord)), 0);
  }
  // Lookups with the context find its own rows, which it may change without touching the database.
  PageRecord* basic = CfgFindPageById(c, 1002);
  const ControlRecord* tray = CfgFindControlById(c, basic, 2007);
  ASSERT_NE(tray, nullptr);
  EXPECT_GE(tray, basic->controls);
  EXPECT_LT(tray, basic->controls + basic->controlCount);
  basic->controls[0].state = 1;
  EXPECT_EQ(CfgGetPageControl(&db->rows[1], 0)->state, 0);
  EXPECT_EQ(CfgFindControlById(c, nullptr, 2007), &c->pages->rows[0].controls[6]);
  CfgDestroyContext(c, kReleaseDestroy);
  ClosePrinter(printer);
}

}  // namespace
