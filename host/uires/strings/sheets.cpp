// String ids of the property sheets and pages (button texts and labels, sheet captions) in the placeholder language library.
#include "strings/string_areas.h"

namespace uires {
namespace {
constexpr StringRange kRows[] = {
    {372, 373},      // the sheet's extra OK button texts
    {854, 854},      // the text drawn after a value
    {5001, 5001},    // the user sheet's caption
    {5002, 5003},    // titles of the preset-import and user-settings file dialogs
    {5008, 5008},    // title of the overlay-save file dialog
    {5010, 5010},    // title of the settings-save file dialog
    {7001, 7001},
    {13187, 13196},  // button labels
    {60401, 60407},  // display texts of remapped list values
};
}  // namespace

const std::span<const StringRange> kSheetStrings = kRows;

}  // namespace uires
