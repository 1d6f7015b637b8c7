// The font hooks of a device that offers no fonts of its own.
#include "gr_test_support.h"
#include "winplat/ddi_host.h"

namespace {

// Enables a device on the printer the base fixture opened, so the tests can call the font hooks
// directly with the handle GDI would pass.
class GrFontTest : public GrMachineTest {
 protected:
  void SetUp() override {
    GrMachineTest::SetUp();
    // Needs printer_, which the base SetUp opens, so that call has to come first.
    ASSERT_TRUE(device_.Enable(printer_));
    dhpdev_ = reinterpret_cast<DHPDEV>(device_.pdev);
  }
  GrDevice device_;
  DHPDEV dhpdev_ = nullptr;
};

TEST_F(GrFontTest, DeviceOffersNoFonts) {
  EXPECT_EQ(device_.devInfo.cFonts, 0u);
  EXPECT_EQ(device_.pdev->deviceFonts, nullptr);
  EXPECT_EQ(device_.pdev->deviceFontCount, 0);
}

TEST_F(GrFontTest, QueryFontKnowsNoFace) {
  for (const ULONG face : {0u, 1u, 4u}) {
    SCOPED_TRACE(face);
    // Starts at 99 so that the 0 expected below proves the hook writes the id even when it fails.
    ULONG_PTR id = 99;
    SetLastError(0);
    EXPECT_EQ(DrvQueryFont(dhpdev_, 0, face, &id), nullptr);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  }
}

TEST_F(GrFontTest, QueryFontTree) {
  ULONG_PTR id = 99;
  SetLastError(0);
  // Face 7 is not offered either, yet kerning pairs answer a pointer: an empty list is a single
  // all-zero pair that ends it, not null.
  auto* pairs = static_cast<const FD_KERNINGPAIR*>(DrvQueryFontTree(dhpdev_, 0, 7, QFT_KERNPAIRS, &id));
  ASSERT_NE(pairs, nullptr);
  EXPECT_EQ(id, 0u);
  EXPECT_EQ(pairs->wcFirst, 0);
  EXPECT_EQ(pairs->wcSecond, 0);
  EXPECT_EQ(pairs->fwdKern, 0);
  // No glyph set for a face the list does not hold, and no error either.
  SetLastError(1234);
  // Set back to 99 because the call above left 0, which would hide a hook that writes nothing.
  id = 99;
  EXPECT_EQ(DrvQueryFontTree(dhpdev_, 0, 1, QFT_GLYPHSET, &id), nullptr);
  EXPECT_EQ(id, 0u);
  EXPECT_EQ(GetLastError(), 1234u);
  // Unlike the missing glyph set, which leaves 1234 standing, this query kind sets an error.
  EXPECT_EQ(DrvQueryFontTree(dhpdev_, 0, 1, QFT_LIGATURES, &id), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST_F(GrFontTest, QueryFontDataFailsInEveryMode) {
  for (const ULONG mode : {ULONG(QFD_GLYPHANDBITMAP), ULONG(QFD_GLYPHANDOUTLINE), ULONG(QFD_MAXEXTENTS), 0u, 99u}) {
    SCOPED_TRACE(mode);
    SetLastError(0);
    EXPECT_EQ(DrvQueryFontData(dhpdev_, nullptr, mode, 0, nullptr, nullptr, 0), LONG(FD_ERROR));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  }
}

// Asking for no widths succeeds in both known modes; two widths fail, and mode 2 fails even with a
// count of 0.
TEST_F(GrFontTest, AdvanceWidths) {
  FONTOBJ font{};
  font.iFace = 1;
  HGLYPH glyphs[2] = {1, 2};
  USHORT widths[2] = {};
  const struct {
    ULONG mode, count;
    BOOL ok;
    DWORD error;
  } cases[] = {
      {QAW_GETWIDTHS, 0, TRUE, 0},
      {QAW_GETEASYWIDTHS, 0, TRUE, 0},
      {QAW_GETWIDTHS, 2, FALSE, ERROR_INVALID_PARAMETER},
      {2, 0, FALSE, ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.count);
    SetLastError(0);
    EXPECT_EQ(DrvQueryAdvanceWidths(dhpdev_, &font, c.mode, glyphs, widths, c.count), c.ok);
    EXPECT_EQ(GetLastError(), c.error);
  }
}

TEST_F(GrFontTest, GlyphModeIsBitmapsForAnyFont) {
  FONTOBJ font{};
  EXPECT_EQ(DrvGetGlyphMode(dhpdev_, &font), ULONG(FO_GLYPHBITS));
  // Null handles get the same answer, so the mode must not be read from the device or the font.
  EXPECT_EQ(DrvGetGlyphMode(nullptr, nullptr), ULONG(FO_GLYPHBITS));
}

}  // namespace
