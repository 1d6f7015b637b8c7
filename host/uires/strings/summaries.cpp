// String ids of the status summaries in the placeholder language library: the fixed ids of the
// special lines, and the label of every entry of the compiled-in summary lists, read from their
// blocks.
#include "strings/string_areas.h"

#include "db/control_rows.h"

namespace uires {
namespace {
constexpr StringRange kRows[] = {
    {370, 371},      // on and off of a tray's lock
    {1203, 1203},    // the stamp-order line, which a rule names but no compiled-in list carries
    {13440, 13440},  // the paper-region line
    {13444, 13448},  // the tray lines: heading, first tray's label, paper, media, lock
    {13628, 13628},  // the paper-region line in a letter region
};
}  // namespace

const std::span<const StringRange> kSummaryStrings = kRows;

std::vector<WORD> SummaryLabelIds() {
  std::vector<WORD> ids;
  for (const ControlSummaryBlock* block : {&kSummary_status, &kSummary_maint, &kSummary_limit, &kSummary_version})
    for (WORD i = 0; i < block->count; ++i) ids.push_back(block->entries[i].labelId);
  return ids;
}

}  // namespace uires
