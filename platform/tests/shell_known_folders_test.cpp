// Known folders by id and the task allocator: the LocalLow folder of the user's profile, its
// failure switch, and the count of task blocks a caller must free.
#include <gtest/gtest.h>

#include <string>

#include "shlobj.h"
#include "temp_machine.h"
#include "winplat/host.h"

namespace {

TEST(KnownFolders, LocalLowIsBelowTheProfileAndFreedByTheCaller) {
  winplat_testing::TempMachine machine;
  const ULONGLONG before = WinplatCoTaskMemBlocksLive();
  LPWSTR path = nullptr;
  ASSERT_EQ(SHGetKnownFolderPath(FOLDERID_LocalAppDataLow, 0, nullptr, &path), S_OK);
  EXPECT_EQ(std::u16string(path), u"C:\\Users\\User\\AppData\\LocalLow");
  EXPECT_EQ(WinplatCoTaskMemBlocksLive(), before + 1);
  CoTaskMemFree(path);
  EXPECT_EQ(WinplatCoTaskMemBlocksLive(), before);

  KNOWNFOLDERID other = FOLDERID_LocalAppDataLow;
  other.Data1 ^= 1;
  EXPECT_EQ(SHGetKnownFolderPath(other, 0, nullptr, &path), E_INVALIDARG);
  EXPECT_EQ(path, nullptr);
  WinplatSetMachineSetting("known_folders_unavailable", "1");
  EXPECT_EQ(SHGetKnownFolderPath(FOLDERID_LocalAppDataLow, 0, nullptr, &path), E_FAIL);
  EXPECT_EQ(path, nullptr);
  EXPECT_EQ(WinplatCoTaskMemBlocksLive(), before);
}

}  // namespace
