// Bitmap objects loaded from a module's resources: what GetObject reports, the lifetime of a
// handle, and the refusal of missing or malformed pictures.
#include <gtest/gtest.h>

#include <cstring>

#include <windows.h>

#include "fake_resources.h"
#include "temp_machine.h"
#include "winplat/host.h"

namespace {

class GdiBitmapsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = winplat_testing::LoadFakeResourceModule(machine_);
    ASSERT_NE(module_, nullptr) << "fake module not built or not loadable";
  }
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  winplat_testing::TempMachine machine_;
  HMODULE module_ = nullptr;
};

TEST_F(GdiBitmapsTest, LoadedBitmapDescribesItsPicture) {
  for (HBITMAP bitmap : {LoadBitmapA(module_, "BM_TEST"), LoadBitmapW(module_, u"bm_test")}) {
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(GetObjectW(bitmap, 0, nullptr), static_cast<int>(sizeof(BITMAP)));
    BITMAP bm;
    std::memset(&bm, 0xCC, sizeof(bm));
    ASSERT_EQ(GetObjectA(bitmap, sizeof(bm), &bm), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(bm.bmType, 0);
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmWidthBytes, 4);  // three bytes of one pixel, padded to an even row
    EXPECT_EQ(bm.bmPlanes, 1);
    EXPECT_EQ(bm.bmBitsPixel, 24);
    EXPECT_EQ(bm.bmBits, nullptr);
    // A buffer too small for the record is refused, not overrun.
    EXPECT_EQ(GetObjectA(bitmap, sizeof(bm) - 1, &bm), 0);
    EXPECT_TRUE(DeleteObject(bitmap));
  }
}

TEST_F(GdiBitmapsTest, DeletedOrForeignHandlesAreRefused) {
  HBITMAP bitmap = LoadBitmapA(module_, "BM_TEST");
  ASSERT_NE(bitmap, nullptr);
  ASSERT_TRUE(DeleteObject(bitmap));
  EXPECT_FALSE(DeleteObject(bitmap));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  BITMAP bm{};
  EXPECT_EQ(GetObjectW(bitmap, sizeof(bm), &bm), 0);
  EXPECT_FALSE(DeleteObject(nullptr));
  // A kernel object is not a bitmap: DeleteObject leaves it open.
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(event, nullptr);
  EXPECT_FALSE(DeleteObject(event));
  EXPECT_TRUE(CloseHandle(event));
}

TEST_F(GdiBitmapsTest, MissingOrMalformedPicturesFail) {
  const struct {
    HMODULE module;
    const char* name;
    DWORD error;
  } cases[] = {
      {module_, "BM_NONE", ERROR_RESOURCE_NAME_NOT_FOUND},
      {module_, MAKEINTRESOURCEA(7), ERROR_RESOURCE_NAME_NOT_FOUND},
      {module_, "BM_SHORT", ERROR_INVALID_DATA},  // its rows run past the resource
      {module_, nullptr, ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    SetLastError(0);
    EXPECT_EQ(LoadBitmapA(c.module, c.name), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
}

}  // namespace
