// The checked reader of BMP files: well-formed files become bitmaps with their pixels, and every
// malformed file is refused, with its width and height reported once its header was read.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "picture_fixtures.h"
#include "sheets/bitmap_paint.h"
#include "temp_machine.h"
#include "winplat/gdi_host.h"

namespace {

// Tests the BMP reader by building files byte by byte, writing them to one path and loading them
// from there. A valid 8-bit image is the base: the well-formed cases vary its layout or depth,
// while each malformed case spoils a fresh copy. Loaded bitmaps are checked pixel by pixel,
// refusals by the reported size and by the count of live GDI objects. The last test covers the
// lower-level read into a memory block.
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);
constexpr const WCHAR* kPath = u"C:\\stamp.bmp";

using Bytes = std::vector<BYTE>;

// Stores the value low byte first, as BMP fields are: 16385 becomes 01 40 00 00. It overwrites
// existing bytes without a bounds check, so the buffer must already reach at + 4.
void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = BYTE(v >> (8 * i));
}
void Put16(Bytes& b, size_t at, uint16_t v) {
  b[at] = BYTE(v);
  b[at + 1] = BYTE(v >> 8);
}

// A BMP file around a packed DIB, the pixels right after the colour table.
Bytes File(const Bytes& dib, DWORD tableEntries) {
  Bytes file(14 + dib.size(), 0);
  std::copy(dib.begin(), dib.end(), file.begin() + 14);
  file[0] = 'B';
  file[1] = 'M';
  Put32(file, 2, DWORD(14 + dib.size()));
  // The pixel offset counts from the start of the file: 1078 for 256 table entries, 62 for two and
  // 54 for none. The entry count must match the table really present in the packed DIB.
  Put32(file, 10, 14 + 40 + 4 * tableEntries);
  return file;
}
// An 8-bit 2 x 2 file: red on the top row, blue below.
Bytes Valid8() { return File(picture_fixtures::Dib(8, {kRed, kBlue}, {{0, 0}, {1, 1}}), 256); }

void Write(const Bytes& bytes) {
  // CREATE_ALWAYS truncates, so a short file keeps no tail from the longer one of an earlier case.
  HANDLE h = CreateFileW(kPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(h, bytes.data(), DWORD(bytes.size()), &written, nullptr));
  CloseHandle(h);
}

COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const COLORREF c = GetPixel(memory, x, y);
  // The bitmap has to leave the DC before the caller can delete it, since GDI does not delete a
  // bitmap that is still selected.
  SelectObject(memory, old);
  DeleteDC(memory);
  return c;
}

class UiDibFileTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each one starts with its own machine.
  winplat_testing::TempMachine machine_;
};

TEST_F(UiDibFileTest, WellFormedFilesBecomeBitmapsOfTheirPixels) {
  struct Case {
    const char* name;
    Bytes file;
  } cases[] = {
      {"8 bits", Valid8()},
      // A colour table of biClrUsed entries: two, and the pixels right after them.
      {"4 bits, two colours", [] {
         Bytes dib = picture_fixtures::Dib(4, {kRed, kBlue}, {{0, 0}, {1, 1}});
         Put32(dib, 32, 2);
         // A full 4-bit table has 16 entries of 4 bytes. Dropping the last 14 removes 56 bytes and
         // leaves the pixels at offset 48 of the DIB, which is 62 in the file.
         dib.erase(dib.begin() + 40 + 8, dib.begin() + 40 + 64);
         return File(dib, 2);
       }()},
      {"24 bits", File(picture_fixtures::Dib(24, {kRed, kBlue}, {{0, 0}, {1, 1}}), 0)},
      // The pixels where the file header says, behind a gap.
      {"pixels after a gap", [] {
         Bytes f = Valid8();
         // The filler moves the pixels from 1078 to 1094. The size field at offset 2 stays as it
         // was, 16 bytes short, and the file must still load.
         f.insert(f.begin() + 14 + 40 + 1024, 16, BYTE(0xEE));
         Put32(f, 10, 14 + 40 + 1024 + 16);
         return f;
       }()},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Write(k.file);
    LONG width = -1, height = -1;
    HBITMAP bitmap = ShtLoadDibFile(kPath, &width, &height);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 2);
    // One pixel from each row is read, because BMP rows are stored bottom-up and a flipped image
    // would swap the two colours.
    EXPECT_EQ(PixelOf(bitmap, 1, 0), kRed);
    EXPECT_EQ(PixelOf(bitmap, 0, 1), kBlue);
    DeleteObject(bitmap);
  }
}

TEST_F(UiDibFileTest, MalformedFilesAreRefused) {
  struct Case {
    const char* name;
    // Edits a valid file in place. Offsets are those of the information header plus 14: width at
    // 18, height at 22, planes at 26, bit count at 28, compression at 30 and colours used at 46.
    std::function<void(Bytes&)> spoil;
    LONG width, height;  // what comes back: 0 when the header was never read
  } cases[] = {
      {"no BM signature", [](Bytes& f) { f[1] = 'A'; }, 2, 2},
      {"pixels offset past the end", [](Bytes& f) { Put32(f, 10, DWORD(f.size())); }, 2, 2},
      {"pixels offset inside the colour table", [](Bytes& f) { Put32(f, 10, 14 + 40); }, 2, 2},
      {"information header of 12 bytes", [](Bytes& f) { Put32(f, 14, 12); }, 0, 0},
      {"two planes", [](Bytes& f) { Put16(f, 26, 2); }, 2, 2},
      {"width 0", [](Bytes& f) { Put32(f, 18, 0); }, 0, 2},
      {"height 0", [](Bytes& f) { Put32(f, 22, 0); }, 2, 0},
      {"negative height (top-down rows)", [](Bytes& f) { Put32(f, 22, DWORD(-2)); }, 2, -2},
      {"width above 16384", [](Bytes& f) { Put32(f, 18, 16385); }, 16385, 2},
      {"2 bits per pixel", [](Bytes& f) { Put16(f, 28, 2); }, 2, 2},
      {"bit fields", [](Bytes& f) { Put32(f, 30, 3); }, 2, 2},
      {"run-length compression", [](Bytes& f) { Put32(f, 30, 1); }, 2, 2},
      {"more colours than 8 bits hold", [](Bytes& f) { Put32(f, 46, 257); }, 2, 2},
      {"a header that lies about the size", [](Bytes& f) { Put32(f, 18, 100); }, 100, 2},
      {"a colour table longer than the file", [](Bytes& f) { f.resize(14 + 40 + 100); }, 2, 2},
      {"a truncated pixel block", [](Bytes& f) { f.pop_back(); }, 2, 2},
      {"width x height overflowing 32 bits", [](Bytes& f) {
         // Both sides sit exactly at the accepted limit, so the size itself must cause the
         // refusal. 16384 x 16384 x 32 is 2^33 bits, which wraps to 0 in 32-bit arithmetic and
         // would seem to fit the few bytes present.
         Put32(f, 18, 16384);
         Put32(f, 22, 16384);
         Put16(f, 28, 32);
         Put32(f, 10, 54);
       }, 16384, 16384},
  };
  // Counted before the loop and compared at the end, so an object left behind by any of the
  // refusals shows up.
  const ULONG bitmaps = WinplatGdiLiveObjects(OBJ_BITMAP), dcs = WinplatGdiLiveObjects(OBJ_DC);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Bytes file = Valid8();
    k.spoil(file);
    Write(file);
    // Starting at -1 proves that the reader stored a value, even where 0 is expected.
    LONG width = -1, height = -1;
    EXPECT_EQ(ShtLoadDibFile(kPath, &width, &height), nullptr);
    EXPECT_EQ(width, k.width);
    EXPECT_EQ(height, k.height);
  }
  LONG width = -1, height = -1;
  EXPECT_EQ(ShtLoadDibFile(u"C:\\missing.bmp", &width, &height), nullptr);
  EXPECT_EQ(width, 0);
  // A null path is refused as well, and both size outputs may be null.
  EXPECT_EQ(ShtLoadDibFile(nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(WinplatGdiLiveObjects(OBJ_BITMAP), bitmaps);
  EXPECT_EQ(WinplatGdiLiveObjects(OBJ_DC), dcs);
}

TEST_F(UiDibFileTest, ReadingIntoMemoryReportsShortReads) {
  Write(Bytes(10, 7));
  struct Case {
    // Only the first case succeeds: 20 bytes are more than the 10-byte file holds, and 10 bytes do
    // not fit a block of 4.
    DWORD blockSize, count, expected;
  } cases[] = {{10, 10, 1}, {20, 20, 0}, {4, 10, 0}};
  for (const Case& k : cases) {
    // Reopened for each case so that reading starts at the beginning of the file.
    HANDLE file = CreateFileW(kPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // GHND makes a zeroed, movable block, so what is passed on is a handle and not the address of
    // the bytes.
    HGLOBAL block = GlobalAlloc(GHND, k.blockSize);
    EXPECT_EQ(ShtReadFileIntoMemory(file, block, k.count), k.expected) << k.blockSize << " " << k.count;
    GlobalFree(block);
    CloseHandle(file);
  }
}

}  // namespace
