// String ids of presets and quality sets in the placeholder language library.
#include "strings/string_areas.h"

namespace uires {
namespace {
constexpr StringRange kRows[] = {
    {563, 563},
    {564, 564},  // the save dialog's prefix for a name that is already listed
    {10049, 10049},  // too many presets in one import
    {10077, 10077},  // the chosen file is not one of the driver's colour profiles
    {10079, 10079},  // the colour-profile list is full
};
// The preset keys and the quality-set keys: each text is the list key of its entry in the settings
// INI.
constexpr StringText kTexts[] = {
    {119, u"PresetList0"},  {120, u"PresetList1"},  {121, u"PresetList2"},  {122, u"PresetList3"},
    {123, u"PresetList4"},  {124, u"PresetList5"},  {125, u"PresetList6"},  {126, u"PresetList7"},
    {127, u"PresetList8"},  {128, u"PresetList9"},  {129, u"PresetList10"}, {130, u"PresetList11"},
    {131, u"PresetList12"}, {132, u"PresetList13"}, {133, u"PresetList14"}, {134, u"PresetList15"},
    {135, u"QualityList0"}, {136, u"QualityList1"}, {137, u"QualityList2"}, {138, u"QualityList3"},
    {139, u"QualityList4"}, {140, u"QualityList5"}, {141, u"QualityList6"}, {142, u"QualityList7"},
};
}  // namespace

const std::span<const StringText> kPresetTexts = kTexts;

const std::span<const StringRange> kPresetStrings = kRows;

}  // namespace uires
