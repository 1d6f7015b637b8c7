// The item tables, version limits, support maps and fixed tables, and the handle table's rules.
#include <chrono>
#include <cstring>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "api_fixed_tables.h"
#include "api_handles.h"
#include "api_items.h"
#include "api_lookups.h"
#include "api_test_support.h"
#include "caps_query.h"
#include "status_records.h"

namespace {

// Row n-1 of each range holds id n; the reserved rows are the ones the interface leaves unused.
TEST(ApiItemTables, RowsStandAtTheirIds) {
  for (DWORD id = 1; id <= 512; ++id) {
    const ApiItemRecord* status = ApiStatusRow(id);
    const ApiItemRecord* caps = ApiCapsRow(id);
    const bool statusRange = id <= 79 || (id >= 257 && id <= 269);
    const bool capsRange = id <= 127 || (id >= 257 && id <= 282);
    ASSERT_EQ(status != nullptr, statusRange) << id;
    ASSERT_EQ(caps != nullptr, capsRange) << id;
    if (status) {
      EXPECT_EQ(status->id, id);
      EXPECT_EQ(status->enabled, id == 37 || id == 44 ? 0u : 1u) << id;
      EXPECT_EQ(status->caps, nullptr);
    }
    if (caps) {
      EXPECT_EQ(caps->id, id);
      EXPECT_EQ(caps->enabled, id == 58 || id == 59 || id == 68 ? 0u : 1u) << id;
      EXPECT_EQ(caps->recordVersion, 1u);
      EXPECT_EQ(caps->set, nullptr);
      EXPECT_EQ(caps->features[0], 0);
    }
  }
  EXPECT_EQ(ApiStatusRow(0), nullptr);
  EXPECT_EQ(ApiCapsRow(0), nullptr);
  EXPECT_EQ(ApiCapsRow(34)->caps, &ApiCapsShiftRangeExists);
  EXPECT_EQ(kApiExtraCapsTable[0].id, 196608u);
  // The extra capability is found and accepted whatever the version.
  EXPECT_EQ(ApiFindCapsItem(196608), &kApiExtraCapsTable[0]);
  EXPECT_TRUE(ApiIsIdSupported(0, 196608));
  EXPECT_FALSE(ApiIsIdSupported(1, 196608));
}

TEST(ApiItemTables, VersionLimitsClamp) {
  EXPECT_EQ(ApiVersionLimits(-7).statusLimit[0], 0);
  EXPECT_EQ(ApiVersionLimits(99).capsLimit[1], 282);
  EXPECT_EQ(ApiVersionLimits(6).statusLimit[1], 264);
  EXPECT_EQ(ApiVersionLimits(5).capsLimit[1], 57) << "below 257: no second range";
}

// Support maps built at the maximum version hold the enabled, compiled-in rows only.
TEST(ApiItemTables, SupportMapsAtEachMaximum) {
  const struct {
    LONG maxVersion;
    DWORD statusIn, statusOut, capsIn, capsOut;
  } cases[] = {
      {16, 269, 263, 282, 273},
      {16, 79, 37, 127, 68},
      {5, 36, 45, 57, 60},
      {6, 264, 265, 275, 276},
      {0, 0, 1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxVersion);
    ApiInterfaceState state;
    state.maxVersion = c.maxVersion;
    ApiBuildSupportMaps(state);
    if (c.statusIn) {
      EXPECT_TRUE(ApiSupportMapHas(state.status, c.statusIn));
    }
    EXPECT_FALSE(ApiSupportMapHas(state.status, c.statusOut));
    if (c.capsIn) {
      EXPECT_TRUE(ApiSupportMapHas(state.caps, c.capsIn));
    }
    EXPECT_FALSE(ApiSupportMapHas(state.caps, c.capsOut));
  }
}

TEST(ApiItemTables, RecordVersions) {
  DWORD count = 0;
  const ApiRecordVersionRow* rows = ApiFindRecordVersions(56, &count);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(rows[0].size, 0) << "record version 1 of item 56 is refused";
  EXPECT_EQ(rows[1].size, 824);
  EXPECT_EQ(rows[1].lowestVersion, 11);
  rows = ApiFindRecordVersions(10, &count);
  ASSERT_EQ(count, 3u);
  EXPECT_EQ(rows[2].size, 484);
  EXPECT_EQ(ApiFindRecordVersions(2, &count), nullptr);
  EXPECT_EQ(count, 0u);
}

TEST(ApiItemTables, FixedLookups) {
  WORD setting = 1;
  const ApiStatusSettingRow* row = ApiFindStatusSetting(12, &setting);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(setting, 65);
  EXPECT_EQ(row->flag, 3);
  EXPECT_EQ(ApiFindStatusSetting(2, &setting), nullptr);
  EXPECT_EQ(setting, 0);
  const ApiColorCodeRow* color = ApiFindColorCode(0x105);  // the low byte decides
  ASSERT_NE(color, nullptr);
  EXPECT_EQ(color->red, 255);
  EXPECT_EQ(color->blue, 255);
  EXPECT_EQ(ApiFindColorCode(7), nullptr);
}

// Disabling takes the key out at once, but frees the context only after the call in progress on
// another thread has left.
TEST(ApiHandleTable, DisableWaitsForCallsInProgress) {
  winplat_testing::TempMachine machine;
  ASSERT_EQ(ApiSetupPrinter(machine, ApiDriverIni(16)), 1);
  const DWORD handle = WENXDrvEnable(kApiPrinterNameA);
  ASSERT_NE(handle, 0u);
  std::promise<void> entered, release;
  std::shared_future<void> released = release.get_future().share();
  DriverContext* seen = nullptr;
  std::thread caller([&] {
    ApiHandleCall call(handle);
    seen = call.context();
    entered.set_value();
    released.wait();
    // The context is still whole while this call runs.
    EXPECT_NE(call.context()->settingsBlock, nullptr);
  });
  entered.get_future().wait();
  ASSERT_NE(seen, nullptr);
  auto disabling = std::async(std::launch::async, [&] { return WENXDrvDisable(handle); });
  // The key is gone before the call has left ...
  for (int i = 0; i < 1000 && ApiLookupHandle(handle) != nullptr; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(ApiLookupHandle(handle), nullptr);
  // ... but disabling finishes only after it.
  EXPECT_EQ(disabling.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  release.set_value();
  caller.join();
  EXPECT_EQ(disabling.get(), 1);
  EXPECT_FALSE(ApiHandleCall(handle).valid());
  const DWORD next = WENXDrvEnable(kApiPrinterNameA);
  EXPECT_GT(next, handle) << "keys are never reused";
  WENXDrvDisable(next);
}

}  // namespace

TEST(ApiItemTables, RecordTextsAreReadOnlyWithinTheirField) {
  char out[16];
  struct Case {
    const char* field;
    size_t width;
    size_t outChars;
    bool ok;
    const char* expected;
  } cases[] = {
      {"1234\0zzzz", 9, 16, true, "1234"},
      {"12345678\0", 9, 16, true, "12345678"},
      {"123456789", 9, 16, false, ""},  // fills its width: no NUL inside
      {"\0abc", 4, 16, true, ""},
      {"abcdef\0", 7, 4, false, ""},  // longer than the caller's buffer
  };
  for (const Case& c : cases) {
    std::memset(out, 0, sizeof(out));
    EXPECT_EQ(ApiReadRecordText(c.field, c.width, out, c.outChars), c.ok) << c.field;
    if (c.ok) {
      EXPECT_STREQ(out, c.expected);
    }
  }
}
