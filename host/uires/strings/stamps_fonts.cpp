// String ids of stamps and fonts in the placeholder language library.
#include "strings/string_areas.h"

namespace uires {
namespace {
constexpr StringRange kRows[] = {
    {906, 920},
};
}  // namespace

const std::span<const StringRange> kStampFontStrings = kRows;

}  // namespace uires
