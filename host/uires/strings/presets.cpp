// String ids of presets and quality sets in the placeholder language library.
#include "strings/string_areas.h"

namespace uires {
namespace {
constexpr StringRange kRows[] = {
    {563, 563},
    {10049, 10049},  // too many presets in one import
    {10077, 10077},  // the chosen file is not one of the driver's colour profiles
    {10079, 10079},  // the colour-profile list is full
};
// The quality-set keys: each text is the list key of its set in the settings INI.
constexpr StringText kTexts[] = {
    {135, u"QualityList0"}, {136, u"QualityList1"}, {137, u"QualityList2"}, {138, u"QualityList3"},
    {139, u"QualityList4"}, {140, u"QualityList5"}, {141, u"QualityList6"}, {142, u"QualityList7"},
};
}  // namespace

const std::span<const StringText> kPresetTexts = kTexts;

const std::span<const StringRange> kPresetStrings = kRows;

}  // namespace uires
