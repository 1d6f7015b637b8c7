// String ids of covers, slip sheets and chapters in the placeholder language library.
#include "strings/string_areas.h"

namespace uires {
namespace {
constexpr StringRange kRows[] = {
    {10063, 10068},
    {10073, 10074},
    {12001, 12001},
    {12034, 12034},
    {12045, 12049},
    {13535, 13535},  // the column text of a page-range entry
};
}  // namespace

const std::span<const StringRange> kChapterStrings = kRows;

}  // namespace uires
