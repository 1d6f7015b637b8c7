// String ids of setting locks and input rules in the placeholder language library.
#include "strings/string_areas.h"

namespace uires {
namespace {
constexpr StringRange kRows[] = {
    {433, 433},
};
}  // namespace

const std::span<const StringRange> kLockInputStrings = kRows;

}  // namespace uires
