/*
 * Checks that the device mode records have their fields at the platform's byte offsets. Each test
 * writes values into a zeroed byte image at fixed offsets, copies the image over a DEVMODEW or
 * DEVMODEA, and reads the values back by field name. A field that moves or changes width in the
 * declaration therefore shows up as a wrong value. The offsets are spelled out as numbers on
 * purpose: deriving them from the record would make the tests agree with any layout.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <windows.h>

namespace {

// A device mode as another program would store it: bytes at the platform's offsets,
// little-endian, independent of the record declaration.
struct Image {
  std::vector<BYTE> bytes;
  // The zero fill also supplies the terminators of the names written into the image.
  explicit Image(size_t n) : bytes(n, 0) {}
  void U16(size_t at, uint16_t v) {
    bytes[at] = v & 0xFF;
    bytes[at + 1] = v >> 8;
  }
  // Lowest byte first: 0x11223344 is stored as 44 33 22 11. Neither writer checks bounds, so the
  // whole value must fit inside the image.
  void U32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = (v >> (8 * i)) & 0xFF;
  }
};

TEST(Devmode, WideRecordReadsAStoredImageFieldByField) {
  Image img(sizeof(DEVMODEW));
  const char16_t name[] = u"Office Printer";
  for (size_t i = 0; name[i]; ++i) img.U16(2 * i, name[i]);
  img.U16(64, DM_SPECVERSION);
  img.U16(68, 220);
  img.U16(70, 1016);
  img.U32(72, DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_FORMNAME | DM_NUP);
  // Orientation 2 and paper size 9 are neighbouring 16-bit fields, so dmPosition.x, read over both
  // at the end, is 0x00090002.
  img.U16(76, DMORIENT_LANDSCAPE);
  img.U16(78, DMPAPER_A4);
  img.U16(86, 3);
  img.U16(88, DMBIN_AUTO);
  // DMRES_HIGH is negative; the cast keeps its bit pattern, and the signed field turns it back
  // into the same value.
  img.U16(90, static_cast<uint16_t>(DMRES_HIGH));
  img.U16(92, DMCOLOR_COLOR);
  img.U16(94, DMDUP_VERTICAL);
  img.U16(100, DMCOLLATE_TRUE);
  // The form name takes 32 units, 64 bytes, from 102, which puts dmLogPixels at 166.
  img.U16(102, u'A');
  img.U16(104, u'4');
  img.U16(166, 600);
  img.U32(180, DMNUP_ONEUP);
  img.U32(196, DMMEDIA_GLOSSY);
  img.U32(204, 0x11223344);
  img.U32(216, 77);

  DEVMODEW dm;
  std::memcpy(&dm, img.bytes.data(), sizeof dm);
  EXPECT_EQ(std::u16string(dm.dmDeviceName), u"Office Printer");
  EXPECT_EQ(dm.dmSpecVersion, DM_SPECVERSION);
  EXPECT_EQ(dm.dmSize, 220);
  EXPECT_EQ(dm.dmDriverExtra, 1016);
  EXPECT_TRUE(dm.dmFields & DM_NUP);
  EXPECT_EQ(dm.dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(dm.dmPaperSize, DMPAPER_A4);
  EXPECT_EQ(dm.dmCopies, 3);
  EXPECT_EQ(dm.dmDefaultSource, DMBIN_AUTO);
  EXPECT_EQ(dm.dmPrintQuality, DMRES_HIGH);  // signed
  EXPECT_EQ(dm.dmColor, DMCOLOR_COLOR);
  EXPECT_EQ(dm.dmDuplex, DMDUP_VERTICAL);
  EXPECT_EQ(dm.dmCollate, DMCOLLATE_TRUE);
  EXPECT_EQ(std::u16string(dm.dmFormName), u"A4");
  EXPECT_EQ(dm.dmLogPixels, 600);
  EXPECT_EQ(dm.dmNup, static_cast<DWORD>(DMNUP_ONEUP));
  EXPECT_EQ(dm.dmDisplayFlags, dm.dmNup);
  EXPECT_EQ(dm.dmMediaType, static_cast<DWORD>(DMMEDIA_GLOSSY));
  EXPECT_EQ(dm.dmICCManufacturer, 0x11223344u);
  EXPECT_EQ(dm.dmReserved1, 0x11223344u);
  EXPECT_EQ(dm.dmPanningHeight, 77u);
  // The display view of the first union shares the printer fields' bytes.
  EXPECT_EQ(dm.dmPosition.x, DMORIENT_LANDSCAPE | (DMPAPER_A4 << 16));
}

// Each 32-character name takes 32 bytes less than in the wide record. Fields between the names
// move down by 32 (dmSize from 68 to 36), those after the form name by 64 (dmLogPixels from 166 to
// 102).
TEST(Devmode, NarrowRecordHasTheSameFieldsAfterShorterNames) {
  Image img(sizeof(DEVMODEA));
  std::memcpy(img.bytes.data(), "LPT Printer", 11);
  img.U16(36, 156);
  img.U16(44, DMORIENT_PORTRAIT);
  img.U16(54, 5);  // dmCopies
  img.U16(60, DMCOLOR_MONOCHROME);
  std::memcpy(img.bytes.data() + 70, "Letter", 6);
  img.U16(102, 300);
  img.U32(152, 9);

  DEVMODEA dm;
  std::memcpy(&dm, img.bytes.data(), sizeof dm);
  EXPECT_STREQ(reinterpret_cast<const char*>(dm.dmDeviceName), "LPT Printer");
  EXPECT_EQ(dm.dmSize, 156);
  EXPECT_EQ(dm.dmOrientation, DMORIENT_PORTRAIT);
  EXPECT_EQ(dm.dmCopies, 5);
  EXPECT_EQ(dm.dmColor, DMCOLOR_MONOCHROME);
  EXPECT_STREQ(reinterpret_cast<const char*>(dm.dmFormName), "Letter");
  EXPECT_EQ(dm.dmLogPixels, 300);
  EXPECT_EQ(dm.dmPanningHeight, 9u);
}

}  // namespace
