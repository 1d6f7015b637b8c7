// Which resource library holds a picture id.
#include "db/pictures.h"

namespace {

// Maps picture ids to the library that holds them by a linear scan of inclusive ranges. The ranges
// don't overlap and together cover 6001 to 10000 without gaps, so row order doesn't affect the
// answer.
constexpr BitmapRangeRow kRows[] = {
    {8213, 10000, kBitmapCommonLibrary},   {6001, 6228, kBitmapLanguageLibrary},
    {6239, 6400, kBitmapLanguageLibrary},  {7955, 7972, kBitmapLanguageLibrary},
    {7983, 7999, kBitmapLanguageLibrary},  {8101, 8169, kBitmapLanguageLibrary},
    {8184, 8212, kBitmapLanguageLibrary},  {6229, 6238, kBitmapCommonLibrary},
    {6401, 7954, kBitmapCommonLibrary},    {7973, 7982, kBitmapCommonLibrary},
    {8000, 8100, kBitmapCommonLibrary},    {8170, 8183, kBitmapCommonLibrary},
    {0, 0, 0},
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == 13);

}  // namespace

const BitmapRangeRow* CfgGetBitmapRangeTable() { return kRows; }

const BitmapRangeRow* CfgFindBitmapRange(DWORD id) {
  if (id == 0 || id > 0x7FFFFFFF) return nullptr;
  // A zero `first` ends the scan, so no real range may start at 0.
  for (const BitmapRangeRow* row = kRows; row->first != 0; ++row) {
    // Both ends count: 7972 is in the language library, 7973 in the common one.
    if (row->first <= LONG(id) && LONG(id) <= row->last) return row;
  }
  return nullptr;
}
