// The labels of the owner-drawn buttons: which string of the language library each button shows
// as its caption. Buttons that show only their picture carry kButtonLabelPictureOnly; a button
// missing from the table is drawn with "...".
#include "db/db.h"

#include <iterator>

namespace {

constexpr ButtonLabelRow kButtonLabels[] = {
    {2037, kButtonLabelPictureOnly}, {2038, kButtonLabelPictureOnly}, {2079, kButtonLabelPictureOnly},
    {2080, kButtonLabelPictureOnly}, {2096, kButtonLabelPictureOnly}, {2097, kButtonLabelPictureOnly},
    {2114, kButtonLabelPictureOnly}, {2115, kButtonLabelPictureOnly}, {2714, kButtonLabelPictureOnly},
    {2715, kButtonLabelPictureOnly}, {2002, kButtonLabelPictureOnly}, {2922, kButtonLabelPictureOnly},
    {2923, kButtonLabelPictureOnly}, {3114, kButtonLabelPictureOnly}, {3115, kButtonLabelPictureOnly},
    {2003, 13187},
    {2140, 13191},
    {2143, 13189},
    {2144, 13190},
    {2502, 13192},
    {2503, 13193},
    {2792, 13194},
    {2802, 13195},
    {2803, 13196},
    {0, 0},
};
static_assert(std::size(kButtonLabels) == 25);

}  // namespace

const ButtonLabelRow* CfgGetButtonLabelTable() { return kButtonLabels; }
