// String ids of installation and the installed-options dialog in the placeholder language library.
#include "strings/string_areas.h"

namespace uires {
namespace {
constexpr StringRange kRows[] = {
    {5004, 5004},
    {5009, 5009},
    {6001, 6004},    // the tray list's column titles
    {7002, 7002},    // the device query failed
    {7004, 7004},    // the preset list is refreshed against the model's defaults
    {10017, 10017},  // a preset the model's conditions now reject is dropped
    {13724, 13725},  // the orientation texts of the tray list
};
}  // namespace

const std::span<const StringRange> kInstallStrings = kRows;

}  // namespace uires
