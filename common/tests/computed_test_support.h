// Test support for the computed items: a full context whose settings a case sets by id.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "core_test_support.h"
#include "model/computed_items.h"

using SettingList = std::vector<std::pair<DWORD, DWORD>>;

class ComputedTest : public CoreContextTest {
 protected:
  void Set(DWORD id, DWORD value) { ASSERT_EQ(CfgSetSettingValue(context_, id, value), 1u) << "setting " << id; }
  void SetAll(const SettingList& settings) {
    for (const auto& [id, value] : settings) Set(id, value);
  }
  DWORD Value(DWORD id) { return DWORD(CfgGetSettingValue(context_, id)); }

  // Output size `paper` (printed as is), tray 1 selected and holding it with orientation bit
  // `trayOrient`, and the document orientation (1 portrait, 2 landscape).
  void Job(DWORD paper, DWORD trayOrient, DWORD orientation) {
    SetAll({{46, paper}, {8, paper}, {13, 1}, {10175, paper}, {10143, trayOrient}, {7, orientation}});
  }
};
