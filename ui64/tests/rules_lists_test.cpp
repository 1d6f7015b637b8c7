// Model rules of the interface: the allowed-value test, the resolution pairs and the colour-device
// rule, as the capabilities and the capability block ask them.
#include <vector>

#include "api/pjl_options.h"
#include "sheets/ui_rules_lists.h"
#include "ui_test_support.h"

namespace {

// The tests put the interface's rule functions to a model context and to hand-built DEVMODE
// blocks, and compare the answers with tables. The resolution list is called twice, first without
// a buffer for the count and then with one to fill. The colour rule needs no context: it takes a
// lock value and a DEVMODE.
class UiRulesListsTest : public UiContextMachineTest {};

TEST_F(UiRulesListsTest, HasAllowedValuesAsksForTheCountOnly) {
  struct Case {
    const char* what;
    DWORD settingId;
    BOOL answer;
  } cases[] = {
      {"several allowed (sort type)", 119, TRUE},
      {"one allowed (punch type)", 120, TRUE},
      {"none allowed (punch on this printer)", 62, FALSE},
      {"a setting without a value list (copies)", 12, FALSE},
  };
  for (const Case& c : cases) {
    DWORD count = 0;
    // The listing's result is not checked; it goes into the trace, so a failed case also shows
    // what the API answered.
    const LONG listed = ApiListAllowedValueIds(context_, c.settingId, 0, nullptr, &count, 0);
    SCOPED_TRACE(c.what);
    SCOPED_TRACE(listed);
    EXPECT_EQ(ShtHasAllowedValues(context_, c.settingId), c.answer);
  }
}

TEST_F(UiRulesListsTest, ResolutionPairsCountFirstThenThePairs) {
  const LONG count = ShtListResolutionPairs(context_, nullptr);
  ASSERT_GT(count, 0);
  // With two pairs the buffer has six entries, and index 4 must keep its -7.
  std::vector<LONG> pairs(2 * size_t(count) + 2, -7);
  EXPECT_EQ(ShtListResolutionPairs(context_, pairs.data()), count);
  EXPECT_EQ(pairs[2 * size_t(count)], -7) << "nothing written past the count";
  std::vector<std::pair<LONG, LONG>> got;
  for (LONG i = 0; i < count; ++i) got.emplace_back(pairs[2 * i], pairs[2 * i + 1]);
  // The model's output resolutions, 600 and 1200 dpi.
  const std::vector<std::pair<LONG, LONG>> expected = {{600, 600}, {1200, 1200}};
  EXPECT_EQ(got, expected);
}

TEST_F(UiRulesListsTest, ColorDeviceFollowsTheMachineAndTheColorLock) {
  constexpr DWORD kMachineTypeByte = 810;
  for (const ColorDeviceCase& c : kColorDeviceCases) {
    // A fresh zeroed block for each case leaves the machine type and dmColor as its only inputs;
    // byte 810 lies beyond the public DEVMODEW, in the driver's private part.
    std::vector<BYTE> devmode(1236);
    devmode[kMachineTypeByte] = c.machineType;
    reinterpret_cast<DEVMODEW*>(devmode.data())->dmColor = c.color;
    EXPECT_EQ(ShtIsColorDeviceAllowed(c.lock, reinterpret_cast<DEVMODEW*>(devmode.data())), c.answer) << c.what;
  }
  EXPECT_EQ(ShtIsColorDeviceAllowed(0, nullptr), 0u);
}

}  // namespace
