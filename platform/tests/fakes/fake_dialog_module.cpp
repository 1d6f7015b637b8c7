// A module whose resources carry dialog templates (one of each form and a truncated one) and a
// cursor, for the dialog tests.
#include <cstring>
#include <vector>

#include <windows.h>

#include "../dialog_template.h"
#include "winplat/resource_carrier.h"

namespace {

const std::vector<BYTE> kPlain = user_testing::StandardDialog(false).Bytes();
const std::vector<BYTE> kExtended = user_testing::StandardDialog(true).Bytes();
// The first 30 bytes of a template: the header promises controls that are not there.
const std::vector<BYTE> kTruncated(kPlain.begin(), kPlain.begin() + 30);
constexpr BYTE kCursorGroup[] = {0, 0, 2, 0, 1, 0, 32, 0, 64, 0, 1, 0, 1, 0, 48, 1, 0, 0, 1, 0};
// Cursor 1 of the group: its hot spot (0, 0), then a 32 x 32 one-bit image (black and white
// colours, all black) whose mask shows every pixel.
std::vector<BYTE> CursorImage() {
  std::vector<BYTE> v(4 + 40 + 8 + 128 + 128, 0);
  const BYTE header[16] = {40, 0, 0, 0, 32, 0, 0, 0, 64, 0, 0, 0, 1, 0, 1, 0};
  std::memcpy(&v[4], header, sizeof header);
  v[4 + 40 + 4] = v[4 + 40 + 5] = v[4 + 40 + 6] = 0xFF;
  return v;
}
const std::vector<BYTE> kCursor = CursorImage();

const WINPLAT_RESOURCE kEntries[] = {
    {RT_DIALOG_ID, 100, 0, static_cast<DWORD>(kPlain.size()), kPlain.data()},
    {RT_DIALOG_ID, 101, 0, static_cast<DWORD>(kExtended.size()), kExtended.data()},
    {RT_DIALOG_ID, 102, 0, static_cast<DWORD>(kTruncated.size()), kTruncated.data()},
    {RT_GROUP_CURSOR_ID, 200, 0, sizeof(kCursorGroup), kCursorGroup},
    {RT_CURSOR_ID, 1, 0, static_cast<DWORD>(kCursor.size()), kCursor.data()},
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const WINPLAT_RESOURCE_DIRECTORY WinplatResources = {
    WINPLAT_RESOURCE_MAGIC, sizeof(kEntries) / sizeof(kEntries[0]), kEntries};
