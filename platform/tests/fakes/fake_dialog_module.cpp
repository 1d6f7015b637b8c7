// A module whose resources carry dialog templates (one of each form and a truncated one) and a
// cursor, for the dialog tests.
#include <windows.h>

#include "../dialog_template.h"
#include "winplat/resource_carrier.h"

namespace {

const std::vector<BYTE> kPlain = user_testing::StandardDialog(false).Bytes();
const std::vector<BYTE> kExtended = user_testing::StandardDialog(true).Bytes();
// The first 30 bytes of a template: the header promises controls that are not there.
const std::vector<BYTE> kTruncated(kPlain.begin(), kPlain.begin() + 30);
constexpr BYTE kCursorGroup[] = {0, 0, 2, 0, 1, 0, 32, 0, 64, 0, 1, 0, 1, 0, 48, 1, 0, 0, 1, 0};

const WINPLAT_RESOURCE kEntries[] = {
    {RT_DIALOG_ID, 100, 0, static_cast<DWORD>(kPlain.size()), kPlain.data()},
    {RT_DIALOG_ID, 101, 0, static_cast<DWORD>(kExtended.size()), kExtended.data()},
    {RT_DIALOG_ID, 102, 0, static_cast<DWORD>(kTruncated.size()), kTruncated.data()},
    {RT_GROUP_CURSOR_ID, 200, 0, sizeof(kCursorGroup), kCursorGroup},
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const WINPLAT_RESOURCE_DIRECTORY WinplatResources = {
    WINPLAT_RESOURCE_MAGIC, sizeof(kEntries) / sizeof(kEntries[0]), kEntries};
