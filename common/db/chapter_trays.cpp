// The tray-code table, in lookup order.
#include "db/chapter_trays.h"

namespace {

// The label is the code's own string, except for the first tray, whose code doubles as the
// automatic selection and is shown with a label of its own.
constexpr WORD kFirstTrayLabel = 13445;

constexpr ChapterTrayCodeRow Row(WORD trayCode, DWORD number) {
  return {number, trayCode, trayCode == 2 ? kFirstTrayLabel : trayCode};
}

constexpr ChapterTrayCodeRow kChapterTrayCodes[] = {
    Row(2, 0),       Row(3, 1),       Row(5, 2),       Row(6, 3),       Row(7, 25),      Row(169, 25),
    Row(4, 27),      Row(618, 27),    Row(8, 28),      Row(800, 25),    Row(801, 25),    Row(823, 29),
    Row(439, 4),     Row(839, 5),     Row(837, 6),     Row(865, 3),     Row(866, 4),     Row(13260, 16),
    Row(13261, 17),  Row(13262, 18),  Row(13263, 19),  Row(13738, 14),  Row(13663, 15),  Row(13254, 14),
    Row(13255, 15),  Row(13364, 13),  Row(13551, 286), Row(13552, 299), Row(13624, 1),   Row(13625, 2),
    Row(13626, 3),   Row(13627, 4),   {0, 0, 0},
};
static_assert(sizeof(kChapterTrayCodes) / sizeof(kChapterTrayCodes[0]) == 33);

}  // namespace

const ChapterTrayCodeRow* CfgGetChapterTrayCodeTable() { return kChapterTrayCodes; }

DWORD CfgLookupChapterTrayCode(DWORD trayCode) {
  for (const ChapterTrayCodeRow* row = kChapterTrayCodes; row->trayCode != 0; ++row) {
    if (row->trayCode == trayCode) return row->number;
  }
  return 0;
}
