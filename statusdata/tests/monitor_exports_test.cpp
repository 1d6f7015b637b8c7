// The text, picture, locale, version and profile exports, used as a status monitor uses them: the
// library is installed, loaded with LoadLibrary and its exports found with GetProcAddress.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "status_api.h"
#include "status_pictures.h"
#include "status_support.h"

namespace {

// Calls the exports through pointers fetched from the loaded library and checks both their return
// value and GetLastError. SetUp resolves the pointers, the tests build status trees from records
// and hand them over, and TearDown puts the locale back to EN. Calls that fill a buffer share one
// protocol: the caller passes the size in, and a buffer that is too small fails with 122 and gets
// the needed size back. Bad arguments give 87, while codes from 0x20000000 up are the library's
// own.
class MonitorExports : public ::testing::Test {
 protected:
  // Each pointer takes its type from the declaration in the header, so the calls are compiled
  // against the declared signatures. The final ASSERT keeps a test body from running with a null
  // pointer when an export is missing.
  void SetUp() override {
    ASSERT_NE(lib_.module(), nullptr);
    setLocale = lib_.Get<decltype(PatSetLocale)>("PatSetLocale");
    statusString = lib_.Get<decltype(PatGetStatusString)>("PatGetStatusString");
    deviceName = lib_.Get<decltype(PatGetDeviceName)>("PatGetDeviceName");
    dllVersion = lib_.Get<decltype(PatGetDllVersion)>("PatGetDllVersion");
    profile = lib_.Get<decltype(PatGetPeripheralProfile)>("PatGetPeripheralProfile");
    palette = lib_.Get<decltype(PatGetPalette)>("PatGetPalette");
    helpFile = lib_.Get<decltype(PatGetStatusHelpFileName)>("PatGetStatusHelpFileName");
    createPicture = lib_.Get<decltype(PatCreateBitmapInfo)>("PatCreateBitmapInfo");
    disposePicture = lib_.Get<decltype(PatDisposeBitmapInfo)>("PatDisposeBitmapInfo");
    loadDib = lib_.Get<decltype(PatLoadDIBitmap)>("PatLoadDIBitmap");
    loadBitmap = lib_.Get<decltype(PatLoadBitmap)>("PatLoadBitmap");
    ASSERT_TRUE(setLocale && statusString && deviceName && dllVersion && profile && palette && helpFile &&
                createPicture && disposePicture && loadDib && loadBitmap);
  }
  // Runs even when SetUp has failed, so the pointer may still be null. The library is a member of
  // the fixture and is released only after this, so the call is still valid here.
  void TearDown() override {
    if (setLocale) setLocale("EN");
  }

  // The status text of type 1 for a printer whose common record holds `codes`.
  std::string Status(std::vector<int32_t> codes, DWORD level, BOOL* ok) {
    Record common, own;
    for (int32_t code : codes) PatAddEngineStatus(common.get(), code);
    Tree tree(BuildStatusTree(common.get(), 1, own.get()));
    // If the export reported success without writing anything, this text would come back and fail
    // the comparison.
    char text[512] = "untouched";
    DWORD size = sizeof(text);
    *ok = statusString(1, tree.root, 3, level, text, &size);
    return *ok ? std::string(text) : std::string();
  }

  InstalledStatusLibrary lib_;
  decltype(PatSetLocale)* setLocale = nullptr;
  decltype(PatGetStatusString)* statusString = nullptr;
  decltype(PatGetDeviceName)* deviceName = nullptr;
  decltype(PatGetDllVersion)* dllVersion = nullptr;
  decltype(PatGetPeripheralProfile)* profile = nullptr;
  decltype(PatGetPalette)* palette = nullptr;
  decltype(PatGetStatusHelpFileName)* helpFile = nullptr;
  decltype(PatCreateBitmapInfo)* createPicture = nullptr;
  decltype(PatDisposeBitmapInfo)* disposePicture = nullptr;
  decltype(PatLoadDIBitmap)* loadDib = nullptr;
  decltype(PatLoadBitmap)* loadBitmap = nullptr;
};

// Case does not matter, but the whole string must match: ZH_CN followed by anything else is
// refused. Success sets the last error to 0, and null is a bad argument (87), not an unknown
// locale.
TEST_F(MonitorExports, LocaleCodes) {
  const struct {
    const char* code;
    BOOL ok;
    DWORD error;
  } cases[] = {
      {"en", TRUE, 0}, {"ZH_CN", TRUE, 0}, {"zh_tw", TRUE, 0}, {"ZH_CNX", FALSE, 0x20000001},
      {"ZH_CN and more", FALSE, 0x20000001}, {"", FALSE, 0x20000001}, {"XX", FALSE, 0x20000001},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(setLocale(c.code), c.ok) << c.code;
    EXPECT_EQ(GetLastError(), c.error) << c.code;
  }
  EXPECT_FALSE(setLocale(nullptr));
  EXPECT_EQ(GetLastError(), 87u);
}

TEST_F(MonitorExports, StatusTextFollowsTheLocale) {
  BOOL ok = FALSE;
  ASSERT_TRUE(setLocale("EN"));
  EXPECT_EQ(Status({10001, 40100}, 1, &ok), "");  // 40100 wins; its text is not carried
  EXPECT_TRUE(ok);
  // Level 2 gives the advice for the code, with the name of the tray on a second line.
  EXPECT_EQ(Status({41001}, 2, &ok), "Load paper in the indicated paper source tray.\nTray 3 (LCT)");
  // Choosing JP succeeds; the missing tables only show when a text is asked for. Going back to en
  // afterwards must work without reloading the library.
  ASSERT_TRUE(setLocale("JP"));
  EXPECT_EQ(Status({10001}, 1, &ok), "");
  EXPECT_FALSE(ok);
  EXPECT_EQ(GetLastError(), 0x2000FFFFu);  // no Japanese tables: a missing resource
  ASSERT_TRUE(setLocale("en"));
  EXPECT_EQ(Status({10001}, 1, &ok), "Operational");
}

TEST_F(MonitorExports, StatusStringArgumentsAndSizes) {
  Record common, own;
  PatAddEngineStatus(common.get(), 10001);
  Tree tree(BuildStatusTree(common.get(), 1, own.get()));
  char text[32];
  DWORD size = 4;
  EXPECT_FALSE(statusString(1, tree.root, 3, 1, text, &size));
  EXPECT_EQ(GetLastError(), 122u);
  EXPECT_EQ(size, 12u);  // "Operational" and its NUL
  // Exactly the reported size has to be enough: 11 characters and the NUL.
  size = 12;
  // 0x103 is accepted like 3, whereas 2 is refused further down.
  EXPECT_TRUE(statusString(1, tree.root, 0x103, 1, text, &size));
  EXPECT_STREQ(text, "Operational");
  size = 0;  // a monitor asking for the size it needs
  // A null buffer with size 0 is a valid question and gives 122 with the size. A null size pointer
  // leaves nowhere to put the answer and gives 87.
  EXPECT_FALSE(statusString(1, tree.root, 3, 1, nullptr, &size));
  EXPECT_EQ(GetLastError(), 122u);
  EXPECT_EQ(size, 12u);
  EXPECT_FALSE(statusString(1, tree.root, 3, 1, text, nullptr));
  EXPECT_EQ(GetLastError(), 87u);
  // The size is 12 again at this point, enough for the text, so the 87 here and below comes from
  // the arguments and not from the buffer.
  EXPECT_FALSE(statusString(1, tree.root, 2, 1, text, &size));
  EXPECT_EQ(GetLastError(), 87u);
  EXPECT_FALSE(statusString(3, tree.root, 3, 1, text, &size));
  EXPECT_EQ(GetLastError(), 87u);
  EXPECT_FALSE(statusString(2, tree.root, 3, 1, text, &size));  // no record of type 2 in the tree
  EXPECT_EQ(GetLastError(), 87u);
}

TEST_F(MonitorExports, DeviceNamesUnderTheSizeProtocol) {
  char text[64];
  DWORD size = 0;
  EXPECT_FALSE(deviceName(1, "Tray 3 (LCT)", 0x97, text, &size));
  EXPECT_EQ(GetLastError(), 122u);
  EXPECT_EQ(size, 13u);
  // Uses the size the failed call has just stored, 12 characters and the NUL, so the two calls
  // must stay in this order.
  EXPECT_TRUE(deviceName(1, "Tray 3 (LCT)", 0x97, text, &size));
  EXPECT_STREQ(text, "Tray 3 (LCT)");
  // Kind 3 takes a pointer to a numeric device code where kind 1 takes a name.
  const int32_t disk = 795;
  size = sizeof(text);
  EXPECT_TRUE(deviceName(3, &disk, 0x96, text, &size));
  EXPECT_STREQ(text, "Hard Disk Unit");
  EXPECT_FALSE(deviceName(3, &disk, 0x97, text, &size));  // kind 3 speaks version 0x96
  EXPECT_EQ(GetLastError(), 87u);
  EXPECT_FALSE(deviceName(0, "Tray 1", 0x97, text, &size));
  EXPECT_EQ(GetLastError(), 87u);
  EXPECT_FALSE(deviceName(1, "Tray 1", 0x97, text, nullptr));
  EXPECT_EQ(GetLastError(), 87u);
}

TEST_F(MonitorExports, VersionRecord) {
  PatVersionRecord record{};
  // One byte short of the 32-byte record, so it must be refused.
  record.size = 31;
  EXPECT_FALSE(dllVersion(&record));
  EXPECT_EQ(GetLastError(), 87u);
  unsigned char bigger[64];
  // The fill makes each write visible: the reserved bytes must turn to 0 and the byte behind the
  // record must stay 0xEE. The size field keeps the caller's 64 and is not cut to 32.
  std::memset(bigger, 0xEE, sizeof(bigger));
  auto* wide = reinterpret_cast<PatVersionRecord*>(bigger);
  wide->size = 64;
  ASSERT_TRUE(dllVersion(wide)) << GetLastError();
  EXPECT_EQ(wide->size, 64u);
  EXPECT_EQ(wide->fileVersion, 0x01010100u);
  EXPECT_EQ(wide->word1, 0x02000100u);
  EXPECT_EQ(wide->word2, 0x03060000u);
  EXPECT_EQ(wide->reserved[15], 0);
  EXPECT_EQ(bigger[32], 0xEE);  // only the first 32 bytes are written
  EXPECT_FALSE(dllVersion(nullptr));
}

// A profile is five 32-bit values, 20 bytes. The size comes back as 20 both from a larger buffer
// (40) and from one a byte too small (19), where the call fails with 122.
TEST_F(MonitorExports, PeripheralProfiles) {
  const struct {
    DWORD type;
    DWORD size;
    BOOL ok;
    DWORD error;
    uint32_t values[5];
  } cases[] = {
      {1, 20, TRUE, 0, {0x20000, 3, 3, 2, 0}},
      {0x80000001, 20, TRUE, 0, {0x20000, 3, 3, 2, 0}},
      {4, 40, TRUE, 0, {0x20000, 3, 3, 0, 0}},
      {0x8000, 20, TRUE, 0, {0x20000, 3, 64, 0, 0}},
      {3, 20, FALSE, 87, {}},
      {1, 19, FALSE, 122, {}},
  };
  for (const auto& c : cases) {
    uint32_t values[10] = {};
    DWORD size = c.size;
    EXPECT_EQ(profile(c.type, values, &size), c.ok) << std::hex << c.type;
    EXPECT_EQ(GetLastError(), c.error) << std::hex << c.type;
    EXPECT_EQ(size, 20u);
    if (c.ok) {
      EXPECT_EQ(std::memcmp(values, c.values, 20), 0) << std::hex << c.type;
    }
  }
  EXPECT_FALSE(profile(1, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), 87u);
}

TEST_F(MonitorExports, PaletteAndHelpFile) {
  char buffer[16];
  DWORD size = sizeof(buffer);
  // The buffer is valid here, so the error is the palette's own code; the null buffer below gives
  // 87 instead.
  EXPECT_FALSE(palette(buffer, &size));
  EXPECT_EQ(GetLastError(), 0x20000003u);
  size = 4;
  EXPECT_FALSE(palette(nullptr, &size));
  EXPECT_EQ(GetLastError(), 87u);

  Record record;
  PatAddEngineStatus(record.get(), 10001);
  size = sizeof(buffer);
  // Success with an empty name: the size of 1 counts only the NUL.
  EXPECT_TRUE(helpFile(1, record.get(), nullptr, buffer, &size));
  EXPECT_EQ(size, 1u);
  EXPECT_STREQ(buffer, "");
  EXPECT_FALSE(helpFile(0x8000, record.get(), nullptr, buffer, &size));
  EXPECT_EQ(GetLastError(), 0x2000FFFFu);
  EXPECT_FALSE(helpFile(1, record.get(), nullptr, buffer, nullptr));
  EXPECT_EQ(GetLastError(), 87u);
  Record old(403);
  // The calls above may have changed size, so it is set again; the refusal then comes from the
  // record and not from a small buffer.
  size = sizeof(buffer);
  EXPECT_FALSE(helpFile(1, old.get(), nullptr, buffer, &size));
  EXPECT_EQ(GetLastError(), 87u);
}

TEST_F(MonitorExports, PicturesAndTheirBitmaps) {
  Record common, own;
  PatAddEngineStatus(common.get(), 10001);
  Tree tree(BuildStatusTree(common.get(), 1, own.get()));
  // The tree is valid here and the third argument is valid in the next call, so each refusal has a
  // single cause.
  EXPECT_EQ(createPicture(1, tree.root, 2), nullptr);
  EXPECT_EQ(GetLastError(), 87u);
  EXPECT_EQ(createPicture(1, nullptr, 3), nullptr);
  EXPECT_EQ(GetLastError(), 87u);
  StatusPictureInfo* info = createPicture(1, tree.root, 3);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(GetLastError(), 0u);
  ASSERT_EQ(info->groups[0].layerCount, 3u);
  // Every layer names a bitmap the library carries: a packed DIB of 8 x 8 pixels.
  for (uint32_t i = 0; i < info->groups[0].layerCount; ++i) {
    // The bytes looked at are the low bytes of the bitmap header's size (40) and of its width (8).
    const auto* dib = static_cast<const uint8_t*>(loadDib(info->groups[0].layers[i].name));
    ASSERT_NE(dib, nullptr) << info->groups[0].layers[i].name;
    EXPECT_EQ(dib[0], 40);
    EXPECT_EQ(dib[4], 8);
  }
  // The caller gives the picture back here, so info must not be used after this line.
  EXPECT_TRUE(disposePicture(info));
  EXPECT_FALSE(disposePicture(nullptr));
  EXPECT_EQ(GetLastError(), 87u);
  EXPECT_EQ(loadDib("BM_NONE"), nullptr);
  EXPECT_EQ(loadDib(nullptr), nullptr);
  EXPECT_EQ(GetLastError(), 87u);
  // Distinct pictures, and a mask that is the negative of its picture's coverage.
  const auto* picture = static_cast<const uint8_t*>(loadDib("BM_POINT_7"));
  const auto* mask = static_cast<const uint8_t*>(loadDib("BM_POINT_7_B"));
  const auto* other = static_cast<const uint8_t*>(loadDib("BM_POINT_8"));
  ASSERT_TRUE(picture && mask && other);
  // Skips the 40-byte header. The pixels take 3 bytes each, so a row is 24 bytes and needs no
  // padding, and 8 rows make 192.
  EXPECT_NE(std::memcmp(picture + 40, other + 40, 192), 0);
  // A picture pixel counts as empty when its first two bytes are 0, and exactly those pixels must
  // be 255 in the mask. The third byte is not looked at.
  for (int p = 0; p < 64; ++p) EXPECT_EQ(picture[40 + 3 * p] == 0 && picture[41 + 3 * p] == 0, mask[40 + 3 * p] == 255);
}

TEST_F(MonitorExports, PictureAsBitmapObject) {
  const auto* dib = static_cast<const uint8_t*>(loadDib("BM_BASE1"));
  ASSERT_NE(dib, nullptr);
  LONG width, height;
  WORD bits;
  // Width, height and bit count are at offsets 4, 8 and 14 of the header. Copying them out avoids
  // reading the byte pointer through other types.
  std::memcpy(&width, dib + 4, 4);
  std::memcpy(&height, dib + 8, 4);
  std::memcpy(&bits, dib + 14, 2);
  // An error left over from before, so that the 0 below proves that success clears it.
  SetLastError(5);
  HBITMAP bitmap = loadBitmap("BM_BASE1");
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(GetLastError(), 0u);
  BITMAP bm{};
  ASSERT_EQ(GetObjectA(bitmap, sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
  EXPECT_EQ(bm.bmWidth, width);
  // A negative height in a DIB header means the rows run from top to bottom; the bitmap object
  // reports the plain height.
  EXPECT_EQ(bm.bmHeight, height < 0 ? -height : height);
  EXPECT_EQ(bm.bmBitsPixel, bits);
  EXPECT_EQ(bm.bmPlanes, 1);
  // The caller owns the bitmap: it is freed once, and the library's DIB stays valid after.
  EXPECT_TRUE(DeleteObject(bitmap));
  // The second delete must fail, which shows that the first one really released the handle and
  // that nothing else keeps it alive.
  EXPECT_FALSE(DeleteObject(bitmap));
  EXPECT_EQ(dib[0], 40);

  EXPECT_EQ(loadBitmap(nullptr), nullptr);
  EXPECT_EQ(GetLastError(), 87u);
  EXPECT_EQ(loadBitmap("BM_NONE"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

}  // namespace
