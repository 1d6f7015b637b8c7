// String ids of the status summaries in the placeholder language library.
#include "strings/string_areas.h"

namespace uires {
namespace {
constexpr StringRange kRows[] = {
    {370, 371},      // on and off of a tray's lock
    {13446, 13448},  // the tray lines of the summary
};
}  // namespace

const std::span<const StringRange> kSummaryStrings = kRows;

}  // namespace uires
