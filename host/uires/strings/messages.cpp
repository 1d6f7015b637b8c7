// String ids of the message boxes in the placeholder language library.
#include "strings/string_areas.h"

namespace uires {
namespace {
constexpr StringRange kRows[] = {
    {374, 377},
    {10012, 10012},
    {10023, 10032},
    {10041, 10043},
    {10052, 10052},
    {12041, 12041},
    {12061, 12061},
    {10060, 10060},  // the overlay-save dialog's wrong extension
};
}  // namespace

const std::span<const StringRange> kMessageStrings = kRows;

}  // namespace uires
