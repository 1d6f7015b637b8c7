// Small settings services: the print-notification capability against our double of its library,
// the sort-type test and collation, the custom-function bits, list-setting slots and a
// device-reported value.
#include <cstring>
#include <string>
#include <vector>

#include "companion_doubles.h"
#include "core/derived_paper.h"
#include "core/devmode_validate.h"
#include "core_test_support.h"
#include "fake_companions.h"
#include "model/model_services.h"
#include "settings/devmode_defaults.h"
#include "store/device_results.h"
#include "store/print_notification.h"
#include "store/sort_type.h"
#include "store/user_lists.h"
#include "winplat/host.h"

namespace {

using namespace winplat_testing;

// Holds one reference to the installed library double for the length of a test, so that its
// control record can be set before a service call and read after it.
class AssortedTest : public CoreContextTest {
 protected:
  void TearDown() override {
    // A test that has already released the double sets held_ to null, which keeps this from
    // freeing it twice.
    if (held_ != nullptr) FreeLibrary(held_);
    held_ = nullptr;
    CoreContextTest::TearDown();
  }
  // Installs a print-notification double and holds it; its control record.
  FakePrintNotificationControl* Install(const std::string& module = "fake_print_notification") {
    path_ = InstallFakeCompanion(machine_, module, kSystemDirectory, STO_PRINT_NOTIFICATION_LIBRARY);
    EXPECT_FALSE(path_.empty()) << module << " was not built";
    // The service loads and frees the library for itself. This extra reference keeps the module
    // and its counters in memory across that, and is the 1 that the reference count checks expect.
    held_ = LoadLibraryW(path_.c_str());
    EXPECT_NE(held_, nullptr);
    auto control =
        reinterpret_cast<FakePrintNotificationControlProc>(GetProcAddress(held_, FAKE_PRINT_NOTIFICATION_CONTROL_EXPORT));
    return control != nullptr ? control() : nullptr;
  }
  // Settings 562, 563, 530, 531.
  std::vector<ULONG_PTR> Notification() {
    return {CfgGetSettingValue(context_, 562), CfgGetSettingValue(context_, 563), CfgGetSettingValue(context_, 530),
            CfgGetSettingValue(context_, 531)};
  }
  // Takes four values in the order Notification returns them, so the vectors of both can be
  // compared directly.
  void SetNotification(std::vector<ULONG_PTR> values) {
    const DWORD ids[] = {562, 563, 530, 531};
    for (size_t i = 0; i < 4; ++i) ASSERT_EQ(CfgSetSettingValue(context_, ids[i], values[i]), 1u) << ids[i];
  }

  std::u16string path_;
  HMODULE held_ = nullptr;
};

using Values = std::vector<ULONG_PTR>;

// --- Print notification --------------------------------------------------------------------------

TEST_F(AssortedTest, WithoutTheLibraryTheCapabilitiesAreCleared) {
  // Starting from all ones shows which settings are touched: 562 and 563 drop to 0, while 530 and
  // 531 keep their 1.
  SetNotification({1, 1, 1, 1});
  StoQueryPrintNotification(context_, 0);
  EXPECT_EQ(Notification(), (Values{0, 0, 1, 1}));
}

// Bit 0 of the capability word lands in 562 and bit 1 in 563; the value word fills 530 and 531 the
// same way. In "both words", capability 1 gives {1, 0} and value 2 gives {0, 1}. A failed or
// skipped value call leaves 530 and 531 at their starting {1, 0}, and a failed capability call
// stops the value call from being made.
TEST_F(AssortedTest, TheLibraryAnswersCapabilitiesAndChoices) {
  struct Case {
    const char* name;
    DWORD capability, value;
    LONG capabilityStatus, valueStatus;
    DWORD flags;
    Values expected;  // from {0, 0, 1, 0}
    DWORD valueCalls;
  } cases[] = {
      {"both words", 0x1, 0x2, 0, 0, 0, {1, 0, 0, 1}, 1},
      {"capability only", 0x2, 0x3, 0, 0, kPrintNotificationCapabilityOnly, {0, 1, 1, 0}, 0},
      {"value call fails", 0x3, 0x3, 0, 7, 0, {1, 1, 1, 0}, 1},
      {"capability call fails", 0x3, 0x3, 7, 0, 0, {0, 0, 1, 0}, 0},
  };
  FakePrintNotificationControl* control = Install();
  ASSERT_NE(control, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    *control = FakePrintNotificationControl{};
    control->capability = c.capability;
    control->value = c.value;
    control->capabilityStatus = c.capabilityStatus;
    control->valueStatus = c.valueStatus;
    // 530 starts at 1 and 531 at 0, so a value word of 2 or 3 that is applied must change at least
    // one of them.
    SetNotification({0, 0, 1, 0});
    StoQueryPrintNotification(context_, c.flags);
    EXPECT_EQ(Notification(), c.expected);
    EXPECT_EQ(control->capabilityCalls, 1u);
    EXPECT_EQ(control->valueCalls, c.valueCalls);
    EXPECT_EQ(std::string(control->lastQueue), "Desk");
    // Back to the fixture's own reference, so the query has freed the library it loaded, on the
    // failing paths too.
    EXPECT_EQ(WinplatModuleRefCount(held_), 1u);
  }
}

// Both exports are needed before either is called: with one missing, the call counts stay 0 even
// though the control record offers capability 3.
TEST_F(AssortedTest, AMissingExportClearsTheCapabilitiesAndCallsNothing) {
  for (const char* module : {"fake_print_notification_no_capability", "fake_print_notification_no_value"}) {
    SCOPED_TRACE(module);
    FakePrintNotificationControl* control = Install(module);
    ASSERT_NE(control, nullptr);
    control->capability = 3;
    control->value = 3;
    SetNotification({1, 1, 0, 0});
    StoQueryPrintNotification(context_, 0);
    EXPECT_EQ(Notification(), (Values{0, 0, 0, 0}));
    EXPECT_EQ(control->capabilityCalls + control->valueCalls, 0u);
    EXPECT_EQ(WinplatModuleRefCount(held_), 1u);
    // Both doubles are installed under the same library name, so the first must be fully unloaded
    // before the next Install, which also overwrites held_. The null module handle proves that no
    // reference is left.
    FreeLibrary(held_);
    held_ = nullptr;
    EXPECT_EQ(GetModuleHandleW(path_.c_str()), nullptr);
  }
}

// --- Sort types ----------------------------------------------------------------------------------

// Scripted allowed values of the sort type, answered as the allowed-value query answers.
std::vector<LONG> g_allowed;
LONG g_firstAnswer = -2;  // -2: answer as the contract says
// Follows a two-step protocol: a call with a null buffer stores the count and returns 1 for "too
// small", then a call with enough capacity copies the list and returns 0. An empty list returns 0
// at once.
LONG ScriptedAllowed(DriverContext*, DWORD settingId, DWORD capacity, LONG* buffer, DWORD* count) {
  EXPECT_EQ(settingId, 119u);
  *count = DWORD(g_allowed.size());
  // Replaces only the answer of the sizing call; the count is already stored, so a case can pair a
  // count of 2 with a status of 0 or -1.
  if (buffer == nullptr && g_firstAnswer != -2) return g_firstAnswer;
  if (g_allowed.empty()) return 0;
  if (buffer == nullptr || capacity < g_allowed.size()) return 1;
  std::memcpy(buffer, g_allowed.data(), g_allowed.size() * sizeof(LONG));
  return 0;
}

TEST_F(AssortedTest, SortTypesCountUnlessTheOnlyValueIsZero) {
  struct Case {
    std::vector<LONG> allowed;
    LONG firstAnswer;
    DWORD expected;
  } cases[] = {
      {{0}, -2, 0}, {{0, 4}, -2, 1}, {{2}, -2, 1}, {{}, -2, 0},
      // Only "too small" with a count leads on to the list.
      {{1, 6}, 0, 0}, {{1, 6}, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.allowed) + " first answer " + std::to_string(c.firstAnswer));
    g_allowed = c.allowed;
    g_firstAnswer = c.firstAnswer;
    EXPECT_EQ(StoHasSortTypeValuesFrom(context_, ScriptedAllowed), c.expected);
  }
  // The script lives in globals that outlast this test, so the default is put back.
  g_firstAnswer = -2;
  // The compiled-in option table always offers sorting, stapling or not.
  EXPECT_EQ(StoHasSortTypeValues(context_), 1u);
  EXPECT_EQ(CfgIsSortTypeAvailable(context_), TRUE);
}

// Stands in for the availability query but still runs the real test on the list {0}, so it answers
// FALSE.
BOOL OnlyZeroSortType(DriverContext* context) {
  g_allowed = {0};
  g_firstAnswer = -2;
  return StoHasSortTypeValuesFrom(context, ScriptedAllowed) != 0;
}

TEST_F(AssortedTest, CollationFollowsTheSortTypeTestNotTheSortSwitch) {
  // The description's answer is the sort-type test.
  EXPECT_EQ(kDescriptionQuery.isSortTypeAvailable, &CfgIsSortTypeAvailable);
  // Views the context's own block, so what the validation changes is read straight through dm.
  DEVMODEW* dm = reinterpret_cast<DEVMODEW*>(Block());
  // The collate bit follows sort-type availability, while dmCollate follows setting 61 and falls
  // to 0 when sorting is unavailable. With the switch at 0 and sorting available, the bit is set
  // but the value is 0.
  struct Case {
    bool onlyZero;
    ULONG_PTR sortSwitch;
    bool collate;
    short value;
  } cases[] = {{true, 1, false, 0}, {true, 0, false, 0}, {false, 1, true, 1}, {false, 0, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.onlyZero) + " " + std::to_string(c.sortSwitch));
    // A copy of the normal query with at most one entry replaced, so the rest of the validation
    // sees the usual answers.
    ModelQuery query = kDescriptionQuery;
    if (c.onlyZero) query.isSortTypeAvailable = OnlyZeroSortType;
    const ModelQuery* previous = CfgSetModelQuery(&query);
    ASSERT_EQ(CfgSetSettingValue(context_, 61, c.sortSwitch), 1u);
    // Each case starts with the bit opposite to the expected result: set where it must be cleared,
    // cleared where it must be set. A validation that did nothing would fail.
    dm->dmFields |= DM_COLLATE;
    dm->dmCollate = 1;
    if (!c.onlyZero) dm->dmFields &= ~DWORD(DM_COLLATE);
    CfgValidatePublicFields(1, context_);
    // query is local to this pass of the loop, so the previous pointer must be back before the
    // pass ends.
    CfgSetModelQuery(previous);
    EXPECT_EQ((dm->dmFields & DM_COLLATE) != 0, c.collate);
    EXPECT_EQ(dm->dmCollate, c.value);
  }
}

// --- Settings services ---------------------------------------------------------------------------

TEST_F(AssortedTest, CustomFunctionBitsOnlyForTheirIds) {
  ASSERT_EQ(CfgSetSettingValue(context_, 1462, 1), 1u);
  ASSERT_EQ(CfgSetSettingValue(context_, 1493, 1), 1u);
  EXPECT_EQ(StoGetCustomMediaSetting(context_, 1462), 1u);
  EXPECT_EQ(StoGetCustomMediaSetting(context_, 1493), 1u);
  EXPECT_EQ(StoGetCustomMediaSetting(context_, 0x10000 + 1462), 1u);  // compared in 16 bits
  // 1461 and 1494 lie just outside the two ids read above, and 61 is an ordinary setting; all
  // answer 0.
  for (DWORD id : {1461u, 1494u, 61u}) EXPECT_EQ(StoGetCustomMediaSetting(context_, id), 0u) << id;
}

TEST_F(AssortedTest, PointerSlotsOfListSettings) {
  SettingsBlock* block = CfgGetSettingsBlock(context_);
  for (DWORD id : {10005u, 10007u, 10009u, 10011u})
    EXPECT_EQ(StoGetPointerSettingSlot(block, id), CfgGetListSettingSlot(block, id)) << id;
  // A short id reaches the same slot as the id 10000 above it: 5 and 10005.
  EXPECT_EQ(StoGetPointerSettingSlot(block, 5), CfgGetListSettingSlot(block, 10005));
  EXPECT_EQ(StoGetPointerSettingSlot(nullptr, 10007), nullptr);
}

TEST_F(AssortedTest, DeviceReportedValuesAreStored) {
  // The value 1 goes in for setting 1462 and must be readable from the context afterwards; the
  // returned 1 reports that it was stored.
  EXPECT_EQ(StoSetDeviceOptionFromBidi(99, 1462, 1, context_), 1u);
  EXPECT_EQ(CfgGetSettingValue(context_, 1462), 1u);
}

}  // namespace
