// Resources of a module built here: lookup by type, name and language, strings, version records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <windows.h>

#include "fake_resources.h"
#include "winplat/resource_carrier.h"
#include "temp_machine.h"
#include "winplat/host.h"

namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WinplatSetMachineSetting("lcid", "1033");
    module_ = winplat_testing::LoadFakeResourceModule(machine_);
    ASSERT_NE(module_, nullptr) << "fake module not built or not loadable";
  }
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  winplat_testing::TempMachine machine_;
  HMODULE module_ = nullptr;
};

TEST_F(ResourcesTest, FindByLanguageWithFallbacks) {
  struct Row {
    WORD language;
    bool found;
    WORD foundLanguage;
  } rows[] = {
      {0x0409, true, 0x0409},
      {0x0407, true, 0x0407},
      {0x0400, true, 0x0409},  // neutral: the user's default language
      {0x0000, true, 0x0409},
      {0x0411, false, 0},      // a language the module lacks, and no neutral block
  };
  for (const Row& r : rows) {
    HRSRC found = FindResourceExW(module_, RT_STRING, MAKEINTRESOURCEW(2), r.language);
    EXPECT_EQ(found != nullptr, r.found) << std::hex << r.language;
    if (!found) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_LANG_NOT_FOUND));
      continue;
    }
    const auto* block = static_cast<const WCHAR*>(LockResource(LoadResource(module_, found)));
    EXPECT_EQ(std::u16string(block + 1, 5), r.foundLanguage == 0x0407 ? u"Hallo" : u"Hello");
  }
  // Block 1 exists only neutral: every language finds it.
  EXPECT_NE(FindResourceExW(module_, RT_STRING, MAKEINTRESOURCEW(1), 0x0411), nullptr);
}

TEST_F(ResourcesTest, NamesTypesAndErrors) {
  HRSRC bitmap = FindResourceW(module_, u"bm_test", RT_BITMAP);  // names compare without case
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(SizeofResource(module_, bitmap), 44u);
  EXPECT_NE(FindResourceA(module_, "BM_TEST", MAKEINTRESOURCEA(RT_BITMAP_ID)), nullptr);
  EXPECT_NE(FindResourceA(module_, "#2", MAKEINTRESOURCEA(RT_STRING_ID)), nullptr);
  EXPECT_EQ(FindResourceA(module_, "BM_NONE", MAKEINTRESOURCEA(RT_BITMAP_ID)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(FindResourceA(module_, "BM_TEST", MAKEINTRESOURCEA(RT_RCDATA_ID)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
  EXPECT_EQ(FindResourceA(nullptr, "BM_TEST", MAKEINTRESOURCEA(RT_BITMAP_ID)), nullptr);
  EXPECT_EQ(FindResourceA(reinterpret_cast<HMODULE>(0x1234), "BM_TEST", MAKEINTRESOURCEA(RT_BITMAP_ID)), nullptr);
  // A handle of another module (or a forged one) is not a resource of this one.
  WINPLAT_RESOURCE forged{};
  EXPECT_EQ(LoadResource(module_, &forged), nullptr);
  EXPECT_EQ(SizeofResource(module_, &forged), 0u);
}

TEST_F(ResourcesTest, LoadStringCopiesCutsAndPoints) {
  WCHAR buffer[16];
  EXPECT_EQ(LoadStringW(module_, 16, buffer, 16), 5);
  EXPECT_EQ(std::u16string(buffer), u"Hello");
  EXPECT_EQ(LoadStringW(module_, 18, buffer, 3), 2);  // cut to the buffer, NUL included
  EXPECT_EQ(std::u16string(buffer), u"Wo");
  EXPECT_EQ(LoadStringW(module_, 17, buffer, 16), 0);  // empty string: missing
  EXPECT_EQ(LoadStringW(module_, 40, buffer, 16), 0);  // no block
  EXPECT_EQ(buffer[0], 0);
  const WCHAR* direct = nullptr;
  EXPECT_EQ(LoadStringW(module_, 18, reinterpret_cast<LPWSTR>(&direct), 0), 5);
  EXPECT_EQ(std::u16string(direct, 5), u"World");
  char narrow[8];
  EXPECT_EQ(LoadStringA(module_, 1, narrow, sizeof(narrow)), 4);
  EXPECT_STREQ(narrow, "Caf\xe9");
  EXPECT_EQ(LoadStringA(module_, 1, narrow, 0), 0);
}

// On a Japanese machine a narrow string carries two bytes per kanji, and a short buffer is cut
// between characters, never after a lead byte.
TEST_F(ResourcesTest, NarrowStringsFollowADoubleByteCodePage) {
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "932"));
  const struct {
    int room;
    int answer;
    std::string text;
  } cases[] = {
      {8, 4, "\x93\xFA\x96\x7B"},
      {5, 4, "\x93\xFA\x96\x7B"},
      {4, 2, "\x93\xFA"},  // three bytes of room hold one kanji, not one and a half
      {2, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    char narrow[8];
    std::memset(narrow, '#', sizeof narrow);
    EXPECT_EQ(LoadStringA(module_, 2, narrow, c.room), c.answer);
    EXPECT_EQ(std::string(narrow), c.text);
  }
}

TEST_F(ResourcesTest, VersionOfTheModuleFile) {
  char path[MAX_PATH];
  ASSERT_GT(GetModuleFileNameA(module_, path, MAX_PATH), 0u);
  DWORD handle = 7;
  const DWORD size = GetFileVersionInfoSizeA(path, &handle);
  ASSERT_EQ(size, sizeof(WINPLAT_VERSION_RESOURCE));
  EXPECT_EQ(handle, 0u);
  std::string block(size, '\0');
  EXPECT_FALSE(GetFileVersionInfoA(path, 0, size - 1, block.data()));
  ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, block.data()));
  void* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", &fixed, &length));
  ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  const auto* info = static_cast<VS_FIXEDFILEINFO*>(fixed);
  EXPECT_EQ(info->dwFileVersionMS, 0x00020003u);
  EXPECT_EQ(info->dwFileVersionLS, 0x00040005u);
  EXPECT_FALSE(VerQueryValueA(block.data(), "\\StringFileInfo", &fixed, &length));
  EXPECT_EQ(GetFileVersionInfoSizeA("C:\\Windows\\System32\\Missing.dll", &handle), 0u);
}

}  // namespace
