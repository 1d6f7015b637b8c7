// The image command: header fields, palettes, the shifted rows of 1-bit images with palette, grey
// conversion for monochrome jobs, chunks of rows across blocks and flushes, and the whole form.
#include "stream_test_support.h"
#include "winplat/host.h"

namespace {

// Source rows top row first, each `rowBytes` long, with distinct bytes.
std::vector<BYTE> Rows(DWORD rowBytes, DWORD rows, unsigned seed) {
  std::vector<BYTE> data(size_t(rowBytes) * rows);
  for (size_t i = 0; i < data.size(); ++i) data[i] = BYTE((i * 131 + seed * 17 + i / rowBytes) & 0xFF);
  return data;
}

// The same rows stored bottom-up, as a bottom-up bitmap keeps them.
std::vector<BYTE> BottomUp(const std::vector<BYTE>& topDown, DWORD rowBytes) {
  std::vector<BYTE> out(topDown.size());
  const size_t rows = topDown.size() / rowBytes;
  for (size_t r = 0; r < rows; ++r) {
    std::copy_n(topDown.begin() + r * rowBytes, rowBytes, out.begin() + (rows - 1 - r) * rowBytes);
  }
  return out;
}

enum class Form { kChunked, kWhole };

struct Written {
  WsStream stream;
  std::vector<const WsCommand*> commands;
  WsImage image;
};

// Writes one image on a page, as the form asks, and reads it back.
Written WriteImage(StreamDevice& device, Form form, LONG width, DWORD rows, DWORD format, const BYTE* top,
                   const BYTE* palette, bool bottomUp) {
  Written w;
  device.WritePage([&](CommandBuffer* b) {
    BYTE* c = form == Form::kWhole
                  ? GrEmitImageWhole(b, 50, 60, width, LONG(rows), 3, 4, DWORD(width), rows, format, top, palette, bottomUp)
                  : GrEmitImage(b, 50, 60, width, LONG(rows), 3, 4, DWORD(width), rows, format, top, palette, bottomUp);
    ASSERT_NE(c, nullptr);
  });
  w.stream = device.Read();
  w.commands = PageCommands(w.stream);
  EXPECT_EQ(w.commands.size(), 1u);
  if (!w.commands.empty()) {
    EXPECT_EQ(WsDecodeImage(*w.commands[0], &w.image), 1);
  }
  return w;
}

// A 100-pixel-wide 1-bit image with palette: rows of 16 bytes start at byte 62, behind the 6-byte
// palette, and the command is 64 + 16 x rows long, in either form and from either row order.
TEST(ImageEncoderTest, OneBitImageWithPaletteStartsAtByte62) {
  const DWORD rows = 5;
  const std::vector<BYTE> top = Rows(16, rows, 1);
  const std::vector<BYTE> bottom = BottomUp(top, 16);
  const BYTE palette[6] = {0xFF, 0xFE, 0xFD, 0x01, 0x02, 0x03};
  for (Form form : {Form::kChunked, Form::kWhole}) {
    for (bool bottomUp : {false, true}) {
      SCOPED_TRACE(testing::Message() << (form == Form::kWhole ? "whole" : "chunked") << (bottomUp ? " bottom-up" : ""));
      StreamDevice device;
      // The top row to send: the last row in memory of a bottom-up bitmap.
      const BYTE* first = bottomUp ? bottom.data() + 16 * (rows - 1) : top.data();
      const Written w = WriteImage(device, form, 100, rows, 0x20080, first, palette, bottomUp);
      ASSERT_EQ(w.commands.size(), 1u);
      EXPECT_EQ(w.commands[0]->length, 64u + 16u * rows);
      EXPECT_EQ(w.image.pixelAt, 62u);
      EXPECT_TRUE(w.image.hasPalette);
      EXPECT_EQ(w.image.formatWord, 0x20080u) << "caller's flags placed, no added bit";
      EXPECT_TRUE(std::equal(w.image.palette.begin(), w.image.palette.end(), palette));
      EXPECT_EQ(std::vector<BYTE>(w.image.pixels.begin(), w.image.pixels.end()), top);
      EXPECT_EQ(w.commands[0]->bytes[w.commands[0]->length - 1], 0) << "padding behind the last row";
      EXPECT_EQ(w.commands[0]->bytes[w.commands[0]->length - 2], 0);
      // Header fields, once.
      EXPECT_EQ(w.image.dest.left, 50);
      EXPECT_EQ(w.image.dest.right, 150);
      EXPECT_EQ(w.image.dest.bottom, 60 + LONG(rows));
      EXPECT_EQ(w.image.srcX, 3);
      EXPECT_EQ(w.image.srcY, 4);
      EXPECT_EQ(w.image.srcWidth, 100u);
      EXPECT_EQ(w.image.rows, rows);
      EXPECT_EQ(w.image.destWidth, 100);
    }
  }
}

TEST(ImageEncoderTest, FormatByteFlagsForPaletteAndRasterMode) {
  const struct {
    const char* what;
    DWORD format;
    bool palette;
    SHORT rasterMode;
    uint32_t sentFormat;  // byte 2 | byte 3 << 8 | byte 1 << 16, as the reader puts it
    uint32_t pixelAt;
  } cases[] = {
      {"1 bit without palette", 0x00, false, 0, 0x20, 56},
      {"4 bits with palette", 0x01, true, 0, 0x01, 104},
      {"8 bits with palette, raster mode", 0x02, true, 1, 0x0402, 824},
      {"8 bits, host-matched flag, no palette", 0x802, false, 0, 0x822, 56},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StreamDevice device;
    device.pdev()->rasterMode = c.rasterMode;
    const std::vector<BYTE> pixels = Rows(16, 2, 2);  // 16 pixels: at most 16 bytes a row
    const std::vector<BYTE> palette(768, 0x5A);
    const Written w = WriteImage(device, Form::kChunked, 16, 2, c.format, pixels.data(),
                                 c.palette ? palette.data() : nullptr, false);
    EXPECT_EQ(w.image.formatWord, c.sentFormat);
    EXPECT_EQ(w.image.pixelAt, c.pixelAt);
    EXPECT_EQ(w.image.pixels.size(), w.image.rowSize * 2u);
  }
}

// Grey level of one blue-green-red pixel, the way the reference weights read.
BYTE Grey(const BYTE* bgr) { return BYTE((bgr[2] * 306 + bgr[1] * 601 + bgr[0] * 117) >> 10); }

TEST(ImageEncoderTest, TwentyFourBitImageOfAMonochromeJobGoesAsGrey) {
  const struct {
    const char* what;
    DWORD machineColor, color, format;
    bool grey;
  } cases[] = {
      {"monochrome job on a colour machine", 1, 1, 4, true},
      {"monochrome machine", 0, 2, 4, true},
      {"colour job", 1, 2, 4, false},
      {"colours matched by the host stay", 0, 1, 0x804, false},
  };
  const DWORD width = 5, rows = 3, sourceRow = 16;  // 15 bytes of pixels, padded to 16
  const std::vector<BYTE> source = Rows(sourceRow, rows, 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StreamDevice device;
    device.pdev()->machineColor = c.machineColor;
    device.pdev()->color = c.color;
    const Written w = WriteImage(device, Form::kChunked, width, rows, c.format, source.data(), nullptr, false);
    if (!c.grey) {
      EXPECT_EQ(w.image.bitsPerPixel, 24u);
      EXPECT_EQ(std::vector<BYTE>(w.image.pixels.begin(), w.image.pixels.end()), source);
      continue;
    }
    EXPECT_EQ(w.commands[0]->bytes[2], 0x32);
    EXPECT_FALSE(w.image.hasPalette);
    EXPECT_EQ(w.image.rowSize, 8u);
    EXPECT_EQ(w.commands[0]->length, 56u + 8u * rows);
    for (DWORD y = 0; y < rows; ++y) {
      for (DWORD x = 0; x < 8; ++x) {
        const BYTE expected = x < width ? Grey(&source[y * sourceRow + 3 * x]) : 0;
        EXPECT_EQ(w.image.pixels[y * 8 + x], expected) << "row " << y << " byte " << x;
      }
    }
  }
}

// Rows of every width from 1 to 33 pixels, as pages hold them: white, black, one colour, white
// broken by a single changed byte at each place, pixels that all differ, white and black by turns,
// and short runs of two colours. Each grey byte is
// the weighted sum of its own pixel, and the row's padding (whatever the source's padding held)
// goes as zeros.
TEST(ImageEncoderTest, GreyRowsOfEveryWidthKeepTheWeightedSum) {
  for (DWORD width = 1; width <= 33; ++width) {
    SCOPED_TRACE(testing::Message() << "width " << width);
    const DWORD sourceRow = (width * 3 + 3) / 4 * 4, greyRow = (width + 3) / 4 * 4;
    std::vector<std::vector<BYTE>> rows;
    auto add = [&](auto pixel) {
      std::vector<BYTE> row(sourceRow, 0xA5);  // padding the encoder must not read as pixels
      for (DWORD i = 0; i < width * 3; ++i) row[i] = pixel(i);
      rows.push_back(row);
    };
    add([](DWORD) { return BYTE(0xFF); });
    add([](DWORD) { return BYTE(0x00); });
    add([](DWORD i) { return BYTE(0x12 + (i % 3) * 0x22); });
    for (DWORD at = 0; at < width * 3; ++at) {
      add([at](DWORD i) { return BYTE(i == at ? 0xFE : 0xFF); });
      add([at](DWORD i) { return BYTE(i == at ? 0x00 : 0x40 + (i % 3)); });
    }
    add([](DWORD i) { return BYTE(i * 97 + 13); });                   // no two neighbours alike
    add([](DWORD i) { return BYTE((i / 3) % 2 ? 0xFF : 0x00); });    // white and black by turns
    for (DWORD run : {1u, 2u, 7u, 8u, 9u}) add([run](DWORD i) { return BYTE((i / 3 / run) % 2 ? 0x30 + i % 3 : 0xFF); });
    std::vector<BYTE> source;
    for (const auto& row : rows) source.insert(source.end(), row.begin(), row.end());

    StreamDevice device;
    device.pdev()->color = 1;  // a monochrome job
    const Written w = WriteImage(device, Form::kChunked, LONG(width), DWORD(rows.size()), 4, source.data(), nullptr, false);
    ASSERT_EQ(w.image.rowSize, greyRow);
    ASSERT_EQ(w.image.pixels.size(), size_t(greyRow) * rows.size());
    for (size_t y = 0; y < rows.size(); ++y) {
      for (DWORD x = 0; x < greyRow; ++x) {
        const BYTE expected = x < width ? Grey(&rows[y][3 * x]) : 0;
        ASSERT_EQ(w.image.pixels[y * greyRow + x], expected) << "row " << y << " byte " << x;
      }
    }
  }
}

// Every grey-row conversion the processor runs (the wide one where it has one, and the plain
// one) on rows of white stretches, runs of one colour and pixels that all differ, across the widths
// where a wide step, its stretch of 64 steps and the row's last pixels meet: each grey byte is the
// weighted sum of its own pixel, no byte behind the row is touched, and a row read with whitening
// is white throughout its pixels afterwards, while one read without it keeps its bytes.
TEST(ImageEncoderTest, EveryGreyRowWayGivesTheWeightedSumAndWhitensOnlyWhenAsked) {
  GrGreyRowFn ways[4];
  const size_t count = GrGreyRowWays(ways, 4);
  ASSERT_GE(count, 1u);
  std::vector<DWORD> widths;
  for (DWORD w = 1; w <= 50; ++w) widths.push_back(w);
  for (DWORD w : {1007u, 1023u, 1024u, 1025u, 1039u, 1040u, 1046u, 2049u}) widths.push_back(w);
  for (size_t way = 0; way < count; ++way) {
    for (DWORD width : widths) {
      SCOPED_TRACE(testing::Message() << "way " << way << " width " << width);
      std::vector<BYTE> row(size_t(width) * 3 + 16, 0xA5);  // 16 bytes behind the row
      for (DWORD x = 0; x < width; ++x) {
        BYTE* p = &row[size_t(x) * 3];
        const DWORD zone = (x / 37) % 4;
        if (zone == 0) p[0] = p[1] = p[2] = 0xFF;                                  // white paper
        if (zone == 1) p[0] = 0x20, p[1] = 0x90, p[2] = 0xE0;                      // one colour
        if (zone == 2) p[0] = BYTE(x * 7), p[1] = BYTE(x * 13 + 5), p[2] = BYTE(x * 29 + 1);  // all differ
        if (zone == 3) p[0] = p[1] = p[2] = BYTE(x % 2 ? 0xFF : 0xFE);             // nearly white
      }
      const std::vector<BYTE> before = row;
      for (bool whiten : {false, true}) {
        row = before;
        std::vector<BYTE> out(size_t(width) + 16, 0x5A);
        ways[way](row.data(), width, out.data(), whiten ? row.data() : nullptr);
        for (DWORD x = 0; x < width; ++x) ASSERT_EQ(out[x], Grey(&before[size_t(x) * 3])) << "pixel " << x;
        for (size_t i = width; i < out.size(); ++i) ASSERT_EQ(out[i], 0x5A) << "grey byte " << i;
        for (size_t i = 0; i < row.size(); ++i) {
          const BYTE expected = whiten && i < size_t(width) * 3 ? BYTE(0xFF) : before[i];
          ASSERT_EQ(row[i], expected) << "source byte " << i << (whiten ? " whitened" : "");
        }
      }
    }
  }
}

// An image larger than a chunk goes in reservations of at most 1 MiB of rows, which may land in
// new blocks and behind forced flushes; the reader joins them back into one command.
TEST(ImageEncoderTest, LargeImageGoesInChunksThatReadBackWhole) {
  const DWORD width = 1000, rows = 800, rowBytes = 3000;
  const std::vector<BYTE> source = Rows(rowBytes, rows, 4);
  for (Form form : {Form::kChunked, Form::kWhole}) {
    SCOPED_TRACE(form == Form::kWhole ? "whole" : "chunked");
    StreamDevice device;
    if (form == Form::kWhole) device.pdev()->printMethod = 5;  // the print method that sends images whole
    device.WritePage([&](CommandBuffer* b) {
      // GrEmitImage itself: the print method picks the whole form.
      ASSERT_NE(GrEmitImage(b, 0, 0, width, rows, 0, 0, width, rows, 4, source.data(), nullptr, FALSE), nullptr);
    });
    const WsStream stream = device.Read();
    const std::vector<const WsCommand*> commands = PageCommands(stream);
    ASSERT_EQ(commands.size(), 1u);
    WsImage image;
    ASSERT_EQ(WsDecodeImage(*commands[0], &image), 1);
    EXPECT_EQ(std::vector<BYTE>(image.pixels.begin(), image.pixels.end()), source);
    std::vector<uint32_t> records;
    for (const WsRecord& r : stream.records) {
      if (r.type == kWsCommands) records.push_back(r.length);
    }
    // Chunked: 349 rows of 3,000 bytes fit 1 MiB, so chunks of 349, 349 and 102 rows follow the
    // begin page and the 56-byte header; the third chunk needs a block while more than 1 MiB is
    // pending and flushes first, so the buffer never holds the whole image. Whole: one reservation.
    const std::vector<uint32_t> expected =
        form == Form::kWhole ? std::vector<uint32_t>{16, 56 + rows * rowBytes + 4}
                             : std::vector<uint32_t>{16 + 56, 349 * rowBytes, 349 * rowBytes, 0, 102 * rowBytes + 4};
    EXPECT_EQ(records, expected);
  }
}

// A chunk that cannot be had must not leave a header that promises rows: the commands behind it
// would be read as pixels. Still in the buffer, the image is withdrawn; already partly sent, the
// job is aborted.
TEST(ImageEncoderTest, ChunkWithoutMemoryWithdrawsTheImage) {
  const DWORD width = 1000, rows = 800;
  const std::vector<BYTE> source = Rows(3000, rows, 5);
  const struct {
    const char* what;
    ULONGLONG failingBlock;  // chunks 1 and 2 each take a block; chunk 3 flushes, then takes one
    bool aborted;
  } cases[] = {
      {"second chunk", 2, false},
      {"third chunk, after the header went out", 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StreamDevice device;
    device.WritePage([&](CommandBuffer* b) {
      const RECTL before{1, 2, 3, 4};
      ASSERT_NE(GrEmitRectangle(b, &before, nullptr, 1), nullptr);
      WinplatFailGlobalAllocAt(c.failingBlock);
      EXPECT_EQ(GrEmitImage(b, 0, 0, width, rows, 0, 0, width, rows, 4, source.data(), nullptr, FALSE), nullptr);
      WinplatFailGlobalAllocAt(0);
      ASSERT_NE(GrEmitClipReset(b), nullptr);
    });
    EXPECT_EQ((device.pdev()->stateFlags & kPdevJobAborted) != 0, c.aborted);
    if (c.aborted) continue;
    const WsStream stream = device.Read();
    const std::vector<const WsCommand*> commands = PageCommands(stream);
    std::vector<uint8_t> opcodes;
    for (const WsCommand* cmd : commands) opcodes.push_back(cmd->opcode);
    EXPECT_EQ(opcodes, (std::vector<uint8_t>{kOpRectangle, kOpClipReset}));
  }
}

TEST(ImageEncoderTest, ImagesThatCannotBeDescribedAreRefused) {
  const std::vector<BYTE> pixels(64);
  const struct {
    const char* what;
    DWORD srcWidth, rows, format;
    LONG destX;
  } cases[] = {
      {"no pixels in a row", 0, 1, 4, 0},
      {"unknown pixel format", 8, 1, 3, 0},
      {"length beyond 32 bits", 0x40000000, 16, 4, 0},
      {"destination right edge beyond 32 bits", 8, 1, 4, 0x7FFFFFF0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StreamDevice device;
    EXPECT_EQ(GrEmitImage(device.buffer(), c.destX, 0, 100, 1, 0, 0, c.srcWidth, c.rows, c.format, pixels.data(), nullptr,
                          FALSE),
              nullptr);
    EXPECT_EQ(GrEmitImageWhole(device.buffer(), c.destX, 0, 100, 1, 0, 0, c.srcWidth, c.rows, c.format, pixels.data(),
                               nullptr, FALSE),
              nullptr);
    EXPECT_EQ(device.buffer()->pendingBytes, 0u);
  }
}

}  // namespace
