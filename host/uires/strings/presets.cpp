// String ids of presets and quality sets in the placeholder language library.
#include "strings/string_areas.h"

namespace uires {
namespace {
constexpr StringRange kRows[] = {
    {563, 563},
    {10049, 10049},  // too many presets in one import
};
}  // namespace

const std::span<const StringRange> kPresetStrings = kRows;

}  // namespace uires
