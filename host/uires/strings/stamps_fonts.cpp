// String ids of stamps and fonts in the placeholder language library.
#include "strings/string_areas.h"

namespace uires {
namespace {
constexpr StringRange kRows[] = {
    {906, 920},
    {5005, 5007},  // the titles of the text-stamp, image-stamp and overlay edit dialogs
};
}  // namespace

const std::span<const StringRange> kStampFontStrings = kRows;

}  // namespace uires
