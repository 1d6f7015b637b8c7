// String ids of setting locks and input rules in the placeholder language library.
#include "strings/string_areas.h"

namespace uires {
namespace {
constexpr StringRange kRows[] = {
    {433, 433},
    {10034, 10034},  // a job password and its confirmation differ
    {10050, 10051},  // the merge file exists; its name holds a forbidden character
    {10056, 10056},  // the print area is being changed
    {10100, 10101},  // the A4-fit choice's text outside and inside a letter region
    {12013, 12014},  // an authentication password or network key and its confirmation differ
};
}  // namespace

const std::span<const StringRange> kLockInputStrings = kRows;

}  // namespace uires
