// The decoration table of display texts (kinds in string_decorations.h).
#include "db/string_decorations.h"

namespace {

// Kind 1: output tray names 1-9 (settings 1453-1461) behind three runs of string ids. Kind 2:
// user size slots 1-10, the custom paper size (11) and the custom print size (12). Kind 6: the
// sixteen custom media names (settings 1512-1527).
constexpr StringDecorationRow kRows[] = {
    {29, 1453, 1}, {30, 1454, 1}, {31, 1455, 1}, {32, 1456, 1}, {33, 1457, 1}, {34, 1458, 1}, {35, 1459, 1},
    {36, 1460, 1}, {37, 1461, 1}, {813, 1453, 1}, {814, 1454, 1}, {815, 1455, 1}, {816, 1456, 1},
    {817, 1457, 1}, {818, 1458, 1}, {819, 1459, 1}, {820, 1460, 1}, {821, 1461, 1}, {50017, 1453, 1},
    {50018, 1454, 1}, {50019, 1455, 1}, {50020, 1456, 1}, {50021, 1457, 1}, {50022, 1458, 1},
    {50023, 1459, 1}, {50024, 1460, 1}, {50025, 1461, 1}, {109, 1, 2}, {110, 2, 2}, {111, 3, 2}, {112, 4, 2},
    {113, 5, 2}, {114, 6, 2}, {115, 7, 2}, {116, 8, 2}, {117, 9, 2}, {118, 10, 2}, {752, 11, 2},
    {13379, 11, 2}, {753, 12, 2}, {13383, 12, 2}, {153, 0, 3}, {154, 0, 3}, {565, 0, 4}, {566, 0, 4},
    {567, 0, 4}, {568, 0, 4}, {569, 0, 4}, {570, 0, 4}, {571, 0, 4}, {572, 0, 4}, {573, 0, 4}, {574, 0, 4},
    {575, 0, 4}, {576, 0, 4}, {577, 0, 4}, {578, 0, 4}, {579, 0, 4}, {580, 0, 4}, {13273, 0, 5},
    {13274, 0, 5}, {13275, 0, 5}, {13276, 0, 5}, {13708, 1512, 6}, {13709, 1513, 6}, {13710, 1514, 6},
    {13711, 1515, 6}, {13712, 1516, 6}, {13713, 1517, 6}, {13714, 1518, 6}, {13715, 1519, 6},
    {13716, 1520, 6}, {13717, 1521, 6}, {13718, 1522, 6}, {13719, 1523, 6}, {13720, 1524, 6},
    {13721, 1525, 6}, {13722, 1526, 6}, {13723, 1527, 6},
    {0, 0, 0},
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == 80);

}  // namespace

const StringDecorationRow* CfgGetStringDecorationTable() { return kRows; }

const StringDecorationRow* CfgFindStringDecoration(DWORD stringId) {
  if (stringId == 0) return nullptr;
  for (const StringDecorationRow* row = kRows; row->stringId != 0; ++row) {
    if (row->stringId == stringId) return row;
  }
  return nullptr;
}
