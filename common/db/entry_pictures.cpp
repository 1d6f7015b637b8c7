// The entry pictures of the owner-drawn combo boxes.
#include "db/entry_pictures.h"

#include <iterator>

namespace {

// The colour choice of the copy-protection dialog shows a swatch beside each colour.
constexpr WORD kCopyProtectColour = 2937;

constexpr EntryPictureRow kEntryPictures[] = {
    {kCopyProtectColour, 13137, 7447, 7451, 0},
    {kCopyProtectColour, 13138, 7446, 7450, 0},
    {kCopyProtectColour, 13139, 7445, 7449, 0},
    {kCopyProtectColour, 13140, 7448, 7452, 0},
    {0, 0, 0, 0, 0},
};
static_assert(std::size(kEntryPictures) == 4 + 1);

}  // namespace

const EntryPictureRow* CfgGetEntryPictureTable() { return kEntryPictures; }

const EntryPictureRow* CfgFindEntryPicture(DWORD controlId, DWORD valueCode) {
  for (const EntryPictureRow* row = kEntryPictures; row->valueCode != 0; ++row)
    if (row->controlId == controlId && row->valueCode == valueCode) return row;
  return nullptr;
}
