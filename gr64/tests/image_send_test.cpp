// Bitmap transfers: which commands each hook writes, and image rows checked against what the
// engine draws from the same source (two independent paths). Streams are read back with the
// stream reader.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "image_send.h"
#include "image_test_support.h"

namespace {

constexpr ULONG kBlack = 0x000000;
constexpr ULONG kWhite = 0xFFFFFF;

// A picture in which every pixel differs from its neighbours, so that a shift, a mirror or a wrong
// row shows.
ULONG Picture(LONG x, LONG y) { return ULONG((x * 37 + y * 11) & 0xFF) << 16 | ULONG((x * 5 + y * 71) & 0xFF) << 8 | ULONG((x ^ y) & 0xFF); }

struct Drawn {
  WsStream stream;
  std::vector<const WsCommand*> commands;
};

int RopOf(const WsCommand& c) { return c.opcode == kOpRop ? c.bytes[1] : -1; }

std::vector<WsImage> Images(const std::vector<const WsCommand*>& commands) {
  std::vector<WsImage> out;
  for (const WsCommand* c : commands) {
    if (c->opcode != kOpImage) continue;
    WsImage image;
    EXPECT_EQ(WsDecodeImage(*c, &image), 1);
    out.push_back(image);
  }
  return out;
}

// The raster operations and images of a page in order: "rop CC", "image", ...
std::vector<std::string> RopsAndImages(const std::vector<const WsCommand*>& commands) {
  std::vector<std::string> out;
  char text[16];
  for (const WsCommand* c : commands) {
    if (c->opcode == kOpRop) {
      std::snprintf(text, sizeof(text), "rop %02X", RopOf(*c));
      out.push_back(text);
    } else if (c->opcode == kOpImage) {
      out.push_back("image");
    } else if (c->opcode == kOpRectangle) {
      WsRectangle r;
      if (WsDecodeRectangle(*c, &r) && r.kind == 1) out.push_back("rect");
    }
  }
  return out;
}

// What the engine draws: `source` (its rectangle `from`) stretched into a new 24-bit bitmap of
// width x height through `to` (an inverted edge mirrors), as red-green-blue bytes.
std::vector<uint8_t> EngineRgb(SURFOBJ* source, XLATEOBJ* xlate, RECTL from, RECTL to, LONG width, LONG height) {
  TestBitmap out(width, height, BMF_24BPP);
  EXPECT_TRUE(EngStretchBlt(out.get(), source, nullptr, nullptr, xlate, nullptr, nullptr, &to, &from, nullptr,
                            COLORONCOLOR));
  std::vector<uint8_t> rgb;
  for (LONG y = 0; y < height; ++y) {
    const BYTE* row = out.Row(y);
    for (LONG x = 0; x < width; ++x) rgb.insert(rgb.end(), {row[3 * x + 2], row[3 * x + 1], row[3 * x]});
  }
  return rgb;
}

std::vector<uint8_t> Grey(const std::vector<uint8_t>& rgb) {
  std::vector<uint8_t> grey;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) grey.push_back(uint8_t((rgb[i] * 306 + rgb[i + 1] * 601 + rgb[i + 2] * 117) >> 10));
  return grey;
}

std::vector<uint8_t> Pixels(const WsImage& image) {
  WsPixels pixels;
  EXPECT_EQ(WsImagePixels(image, &pixels), 1);
  return pixels.data;
}

class ImageSendTest : public ::testing::Test {
 protected:
  // One page holding what `draw` writes; the stream must read back without a fault.
  Drawn Draw(const std::function<void(Pdev*, SURFOBJ*)>& draw) {
    device_.WritePage([&](CommandBuffer*) { draw(device_.pdev(), device_.surface()); });
    Drawn d{device_.Read(), {}};
    d.commands = PageCommands(d.stream);
    return d;
  }
  SURFOBJ* target() { return device_.surface(); }
  void SetUp() override {
    // A vector-mode device surface, as DrvEnableSurface makes it.
    device_.surface()->iType = STYPE_DEVICE;
  }
  void TearDown() override {
    Reset();
    device_.surface()->iType = STYPE_BITMAP;
  }
  // Before each case of a table: failure hooks off, nothing captured, nothing sent on the page.
  void Reset() {
    WinplatDdiFailBitmapsAbove(0);
    WinplatDdiFailBitmapAt(0);
    WinplatFailGlobalAllocAt(0);
    device_.sink.bytes.clear();
    GrInvalidateGraphicsState(device_.pdev());
  }

  ImageDevice device_;
};

TEST_F(ImageSendTest, RopHelpers) {
  EXPECT_EQ(GrRop3FromRop(SRCCOPY), 0xCC);
  EXPECT_EQ(GrRop3FromRop(SRCPAINT), 0xEE);
  EXPECT_EQ(GrRop3FromRop(SRCAND), 0x88);
  struct Case {
    ROP4 rop4;
    WORD mixes;
  };
  const Case cases[] = {{0x0000, 0x0101}, {0xFFFF, 0x1010}, {0xAAF0, 0x0B0D}, {0x5A55, 0x0706}, {0xCCCC, 0x0000},
                        {0xAACC, 0x0B00}, {0x05FA, 0x020F}};
  for (const Case& c : cases) EXPECT_EQ(GrRop4ToMixPair(c.rop4), c.mixes) << std::hex << c.rop4;
}

TEST_F(ImageSendTest, SurfaceStride) {
  struct Case {
    ULONG format;
    ULONGLONG width, stride;
  };
  const Case cases[] = {{BMF_1BPP, 33, 8},  {BMF_4BPP, 9, 8},   {BMF_8BPP, 5, 8},
                        {BMF_16BPP, 3, 8},  {BMF_24BPP, 5, 16}, {BMF_32BPP, 3, 12},
                        {BMF_24BPP, 0x80000000ull, 0x180000000ull}};
  for (const Case& c : cases) EXPECT_EQ(GrGetSurfaceStride(c.format, c.width), c.stride) << c.format;
}

// The brush fills of DrvBitBlt: the operation sent, the brush colours, a filled rectangle.
TEST_F(ImageSendTest, BrushFillsPaintTheTarget) {
  struct Case {
    const char* name;
    ROP4 rop4;
    bool source;
    int rop;
    ULONG foreground, background;
  };
  const Case cases[] = {
      {"blackness", 0x0000, false, 0xFF, kBlack, kWhite},
      {"whiteness", 0xFFFF, false, 0x00, kWhite, kWhite},
      {"blackness with a source", 0x0000, true, 0xFF, kBlack, kWhite},
      {"dstinvert", 0x5555, false, 0x55, kWhite, kWhite},
      {"srccopy without source", 0xCCCC, false, 0xCC, 0x123456, kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    DdiObject<BRUSHOBJ> brush(WinplatDdiNewSolidBrush(0x123456, 0));
    TestBitmap source(4, 4, BMF_24BPP);
    const Drawn d = Draw([&](Pdev*, SURFOBJ* t) {
      RECTL r{10, 20, 30, 40};
      POINTL p{0, 0};
      EXPECT_TRUE(DrvBitBlt(t, c.source ? source.get() : nullptr, nullptr, nullptr, nullptr, &r,
                            c.source ? &p : nullptr, nullptr, c.rop4 == 0xCCCC ? brush.get() : nullptr, nullptr,
                            c.rop4));
    });
    EXPECT_EQ(RopsAndImages(d.commands), (std::vector<std::string>{[&] {
                char t[16];
                std::snprintf(t, sizeof(t), "rop %02X", c.rop);
                return std::string(t);
              }(), "rect"}));
    for (const WsCommand* cmd : d.commands) {
      if (cmd->opcode == kOpColors) {
        WsColor colour;
        ASSERT_EQ(WsDecodeColor(*cmd, &colour), 1);
        EXPECT_EQ(colour.foreground, c.foreground);
      } else if (cmd->opcode == kOpPattern) {
        WsPattern pattern;
        ASSERT_EQ(WsDecodePattern(*cmd, &pattern), 1);
        EXPECT_EQ(pattern.dataLength, 0);  // a solid brush
      } else if (cmd->opcode == kOpRectangle) {
        WsRectangle rect;
        ASSERT_EQ(WsDecodeRectangle(*cmd, &rect), 1);
        EXPECT_EQ(rect.kind, 1);
        EXPECT_EQ(rect.first.left, 10);
        EXPECT_EQ(rect.second.bottom, 40);
      }
    }
  }
}

TEST_F(ImageSendTest, DestinationUnchangedWritesNothing) {
  TestBitmap source(4, 4, BMF_24BPP);
  const Drawn d = Draw([&](Pdev*, SURFOBJ* t) {
    RECTL r{0, 0, 4, 4};
    POINTL p{0, 0};
    EXPECT_TRUE(DrvBitBlt(t, source.get(), nullptr, nullptr, nullptr, &r, &p, nullptr, nullptr, nullptr, 0xAAAA));
  });
  EXPECT_TRUE(d.commands.empty());
}

// Suppressed drawing answers TRUE without drawing, an aborted job FALSE, for every hook.
TEST_F(ImageSendTest, PrologueAnswersForEveryHook) {
  TestBitmap source(4, 4, BMF_24BPP);
  RECTL r{0, 0, 4, 4};
  POINTL p{0, 0};
  const std::vector<std::pair<const char*, std::function<BOOL(SURFOBJ*)>>> hooks = {
      {"DrvBitBlt", [&](SURFOBJ* t) { return DrvBitBlt(t, source.get(), nullptr, nullptr, nullptr, &r, &p, nullptr, nullptr, nullptr, 0xCCCC); }},
      {"DrvCopyBits", [&](SURFOBJ* t) { return DrvCopyBits(t, source.get(), nullptr, nullptr, &r, &p); }},
      {"DrvStretchBlt", [&](SURFOBJ* t) { return DrvStretchBlt(t, source.get(), nullptr, nullptr, nullptr, nullptr, nullptr, &r, &r, nullptr, COLORONCOLOR); }},
      {"DrvStretchBltROP", [&](SURFOBJ* t) { return DrvStretchBltROP(t, source.get(), nullptr, nullptr, nullptr, nullptr, nullptr, &r, &r, nullptr, COLORONCOLOR, nullptr, 0xCCCC); }},
  };
  for (const auto& [name, hook] : hooks) {
    SCOPED_TRACE(name);
    const DWORD before = DWORD(device_.buffer()->pendingBytes);
    device_.pdev()->drawingSuppressed = 1;
    EXPECT_TRUE(hook(target()));
    device_.pdev()->drawingSuppressed = 0;
    device_.pdev()->stateFlags |= kPdevJobAborted;
    EXPECT_FALSE(hook(target()));
    device_.pdev()->stateFlags &= ~DWORD(kPdevJobAborted);
    EXPECT_EQ(DWORD(device_.buffer()->pendingBytes), before);
  }
}

// Source transfers of DrvBitBlt go to the image pipeline with its block flag; a masked copy sends
// the mask image first.
TEST_F(ImageSendTest, BlockTransfersAndTheirMasks) {
  struct Case {
    const char* name;
    ROP4 rop4;
    bool mask;
    std::vector<std::string> sequence;
  };
  const Case cases[] = {
      {"copy", 0xCCCC, false, {"rop CC", "image"}},
      {"masked copy without mask", 0xCCAA, false, {"rop CC", "image"}},
      {"masked copy", 0xCCAA, true, {"rop AA", "rop EE", "image", "rop 88", "image"}},
      {"paint", 0xEEEE, false, {"rop EE", "image"}},
  };
  TestBitmap source(6, 5, BMF_24BPP);
  source.Fill(Picture);
  TestBitmap mask(6, 5, BMF_1BPP);
  mask.Fill([](LONG x, LONG) { return ULONG(x < 3); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    const Drawn d = Draw([&](Pdev*, SURFOBJ* t) {
      RECTL r{100, 200, 106, 205};
      POINTL p{0, 0}, m{0, 0};
      EXPECT_TRUE(DrvBitBlt(t, source.get(), c.mask ? mask.get() : nullptr, nullptr, nullptr, &r, &p,
                            c.mask ? &m : nullptr, nullptr, nullptr, c.rop4));
    });
    EXPECT_EQ(RopsAndImages(d.commands), c.sequence);
    const std::vector<WsImage> images = Images(d.commands);
    ASSERT_FALSE(images.empty());
    const WsImage& picture = images.back();
    EXPECT_EQ(picture.formatWord & 0x8F, 0x84u);  // 24 bits, block transfer
    EXPECT_EQ(picture.destX, 100);
    EXPECT_EQ(picture.destWidth, 6);
    if (!c.mask) {
      EXPECT_EQ(Pixels(picture), EngineRgb(source.get(), nullptr, {0, 0, 6, 5}, {0, 0, 6, 5}, 6, 5));
    } else {
      // The mask image: one bit, no palette, set where the picture must show.
      EXPECT_EQ(images[0].bitsPerPixel, 1u);
      EXPECT_FALSE(images[0].hasPalette);
      ASSERT_GE(images[0].pixels.size(), 1u);
      // Set in columns 3-5, where the mask is clear: 0xCCAA shows the picture there.
      EXPECT_EQ(images[0].pixels[0] >> 2, 0x07);
    }
  }
}

// The stretch edge cases: palettes, mirroring, conversion and host down-scaling, each image's rows
// compared with the engine's own drawing of the source.
TEST_F(ImageSendTest, StretchedImages) {
  struct Case {
    const char* name;
    ULONG format;
    LONG sw, sh;
    RECTL dest;
    std::vector<ULONG> table;  // translation of an indexed source
    bool downscale;
    // The image expected: its size, whether it carries a palette, where it goes, and whether it is
    // the engine's drawing of the source at that size turned left to right or upside down.
    LONG width, height;
    bool palette;
    LONG destX;
    bool mirrorX, mirrorY;
  };
  const Case cases[] = {
      {"1-bit grey table", BMF_1BPP, 9, 4, {0, 0, 18, 8}, {kBlack, kWhite}, false, 9, 4, false, 0, false, false},
      {"1-bit inverted table", BMF_1BPP, 9, 4, {0, 0, 18, 8}, {kWhite, kBlack}, false, 9, 4, true, 0, false, false},
      {"8-bit colour table", BMF_8BPP, 7, 3, {5, 5, 12, 8}, {0x102030, 0x405060, 0x708090}, false, 7, 3, true, 5,
       false, false},
      {"mirrored", BMF_24BPP, 8, 6, {50, 10, 42, 16}, {}, false, 8, 6, false, 42, true, false},
      {"upside down", BMF_24BPP, 8, 6, {0, 16, 8, 10}, {}, false, 8, 6, false, 0, false, true},
      {"16 bits", BMF_16BPP, 5, 5, {0, 0, 5, 5}, {}, false, 5, 5, false, 0, false, false},
      {"32 bits", BMF_32BPP, 5, 4, {0, 0, 10, 8}, {}, false, 5, 4, false, 0, false, false},
      {"down-scaled", BMF_24BPP, 40, 30, {0, 0, 10, 15}, {}, true, 10, 15, false, 0, false, false},
      {"down-scaling not allowed", BMF_24BPP, 40, 30, {0, 0, 10, 15}, {}, false, 40, 30, false, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    device_.pdev()->imageDownscaleAllowed = c.downscale ? 1 : 0;
    TestBitmap source(c.sw, c.sh, c.format);
    source.Fill([&](LONG x, LONG y) {
      const ULONG v = Picture(x, y);
      switch (c.format) {
        case BMF_1BPP: return ULONG((x + y) % 3 == 0);
        case BMF_8BPP: return ULONG((x + y) % 3);
        case BMF_16BPP: return ULONG(v & 0x7FFF);
        default: return v;
      }
    });
    DdiObject<XLATEOBJ> xlate(c.table.empty() ? nullptr
                                              : WinplatDdiNewXlate(0, PAL_INDEXED, PAL_BGR, c.table.data(),
                                                                   ULONG(c.table.size()), nullptr, nullptr));
    RECTL from{0, 0, c.sw, c.sh};
    const Drawn d = Draw([&](Pdev*, SURFOBJ* t) {
      RECTL dest = c.dest;
      EXPECT_TRUE(DrvStretchBlt(t, source.get(), nullptr, nullptr, xlate, nullptr, nullptr, &dest, &from, nullptr,
                                COLORONCOLOR));
    });
    const std::vector<WsImage> images = Images(d.commands);
    ASSERT_EQ(images.size(), 1u);
    const WsImage& image = images[0];
    EXPECT_EQ(image.srcWidth, ULONG(c.width));
    EXPECT_EQ(image.rows, ULONG(c.height));
    EXPECT_EQ(image.hasPalette, c.palette);
    EXPECT_EQ(image.destX, c.destX);
    EXPECT_EQ(image.destWidth, std::abs(c.dest.right - c.dest.left));
    EXPECT_EQ(image.pixelFormat, c.format == BMF_1BPP ? 0u : c.format == BMF_8BPP ? 2u : 4u);
    if (c.palette) {
      // The whole palette of the format, entries the table lacks sent as zero.
      ASSERT_EQ(image.palette.size(), c.format == BMF_1BPP ? 6u : 768u);
      for (size_t i = 3 * c.table.size(); i < image.palette.size(); ++i) ASSERT_EQ(image.palette[i], 0) << i;
      EXPECT_EQ(image.palette[2], uint8_t(c.table[0] >> 16));  // red of entry 0, blue-green-red order
    }
    std::vector<uint8_t> expected = EngineRgb(source.get(), xlate, from, {0, 0, c.width, c.height}, c.width, c.height);
    std::vector<uint8_t> turned(expected.size());
    for (LONG y = 0; y < c.height; ++y) {
      for (LONG x = 0; x < c.width; ++x) {
        const size_t to = (size_t(y) * c.width + x) * 3;
        const size_t from = (size_t(c.mirrorY ? c.height - 1 - y : y) * c.width + (c.mirrorX ? c.width - 1 - x : x)) * 3;
        std::memcpy(&turned[to], &expected[from], 3);
      }
    }
    // A grey palette goes without a palette: indices read as grey levels, 1 white.
    EXPECT_EQ(Pixels(image), c.format == BMF_1BPP && !c.palette ? Grey(turned) : turned);
  }
}

// A stretched picture is scaled in a working copy that is sent row by row, padding included:
// memory left there from before must not reach the stream.
TEST_F(ImageSendTest, AStretchedPictureCarriesNoLeftoverMemory) {
  const LONG sw = 37, sh = 20;  // 8-bit rows of 37 pixels, padded to 40 bytes
  TestBitmap source(sw, sh, BMF_8BPP);
  source.Fill([](LONG x, LONG y) { return ULONG((x + y) % 3); });
  const std::vector<ULONG> table = {0x102030, 0x405060, 0x708090};
  DdiObject<XLATEOBJ> xlate(
      WinplatDdiNewXlate(0, PAL_INDEXED, PAL_BGR, table.data(), ULONG(table.size()), nullptr, nullptr));
  std::vector<BYTE> streams[2];
  for (int pass = 0; pass < 2; ++pass) {
    Reset();
    // Blocks of the working copy's size, filled and given back: a copy that is not cleared is
    // likely to be made in one of them.
    std::vector<void*> blocks;
    for (int i = 0; i < 16; ++i) {
      blocks.push_back(std::malloc(size_t(40) * sh));
      std::memset(blocks.back(), pass == 0 ? 0x00 : 0xA5, size_t(40) * sh);
    }
    for (void* block : blocks) std::free(block);
    RECTL from{0, 0, sw, sh};
    Draw([&](Pdev*, SURFOBJ* t) {
      RECTL dest{2 * sw, 0, 0, 2 * sh};  // mirrored: scaled in a working copy
      EXPECT_TRUE(DrvStretchBlt(t, source.get(), nullptr, nullptr, xlate, nullptr, nullptr, &dest, &from, nullptr,
                                COLORONCOLOR));
    });
    streams[pass].assign(device_.sink.bytes.begin(), device_.sink.bytes.end());
  }
  ASSERT_FALSE(streams[0].empty());
  EXPECT_TRUE(streams[0] == streams[1]) << "the stream depends on what the memory held before";
}

// A masked stretch paints the same pixels in both modes, enlarged, mirrored either way or shrunk
// by the down-scaling of pictures. In raster mode the engine draws it onto the band. In vector mode
// the page is played back from the stream as the printer does it: the mask image ORed onto the page
// (whitening where the picture goes), then the picture ANDed onto it, each stretched to its
// destination.
TEST_F(ImageSendTest, MaskedStretchPaintsTheSamePixelsInBothModes) {
  TestBitmap source(6, 4, BMF_24BPP);
  source.Fill(Picture);
  TestBitmap mask(6, 4, BMF_1BPP);
  mask.Fill([](LONG x, LONG y) { return ULONG(x == y || x == 5); });
  RECTL from{0, 0, 6, 4};
  constexpr LONG kPage = 32;
  const auto backdrop = [](LONG x, LONG y) { return ULONG(0x204060 + (x << 16) + (y << 8)); };
  struct Case {
    const char* what;
    RECTL dest;
    bool downscale;
    ULONG pictureWidth;  // of the picture image sent
  } cases[] = {
      {"twice the size", {8, 10, 20, 18}, false, 6},
      {"mirrored in x", {20, 10, 8, 18}, false, 6},
      {"mirrored in y", {8, 18, 20, 10}, false, 6},
      {"shrunk by down-scaling", {8, 10, 12, 13}, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    device_.pdev()->imageDownscaleAllowed = c.downscale ? 1 : 0;
    TestBitmap band(kPage, kPage, BMF_24BPP);
    band.Fill(backdrop);
    ASSERT_TRUE(EngAssociateSurface(band.handle(), device_.engine(), 0));
    device_.pdev()->rasterMode = 1;
    RECTL to = c.dest;
    POINTL m{0, 0};
    EXPECT_TRUE(DrvStretchBlt(band.get(), source.get(), mask.get(), nullptr, nullptr, nullptr, nullptr, &to, &from,
                              &m, COLORONCOLOR));
    device_.pdev()->rasterMode = 0;

    const Drawn d = Draw([&](Pdev*, SURFOBJ* t) {
      RECTL vectorTo = c.dest;
      POINTL vectorMask{0, 0};
      EXPECT_TRUE(DrvStretchBlt(t, source.get(), mask.get(), nullptr, nullptr, nullptr, nullptr, &vectorTo, &from,
                                &vectorMask, COLORONCOLOR));
    });
    EXPECT_EQ(RopsAndImages(d.commands), (std::vector<std::string>{"rop CC", "rop EE", "image", "rop 88", "image"}));
    const std::vector<WsImage> images = Images(d.commands);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[1].srcWidth, c.pictureWidth);
    TestBitmap page(kPage, kPage, BMF_24BPP);
    page.Fill(backdrop);
    const ROP4 played[] = {0xEEEE, 0x8888};
    for (size_t i = 0; i < images.size(); ++i) {
      const WsImage& image = images[i];
      WsPixels pixels;
      ASSERT_EQ(WsImagePixels(image, &pixels), 1);
      TestBitmap decoded(LONG(pixels.width), LONG(pixels.height), BMF_24BPP);
      decoded.Fill([&](LONG x, LONG y) {
        const uint8_t* p = &pixels.data[(size_t(y) * pixels.width + size_t(x)) * pixels.channels];
        return pixels.channels == 1 ? ULONG(p[0]) * 0x010101 : ULONG(p[0]) << 16 | ULONG(p[1]) << 8 | p[2];
      });
      RECTL placed{image.destX, image.destY, image.destX + image.destWidth, image.destY + image.destHeight};
      RECTL whole{0, 0, LONG(pixels.width), LONG(pixels.height)};
      ASSERT_TRUE(EngStretchBltROP(page.get(), decoded.get(), nullptr, nullptr, nullptr, nullptr, nullptr, &placed,
                                   &whole, nullptr, COLORONCOLOR, nullptr, played[i]));
    }
    int differing = 0;
    for (LONG y = 0; y < kPage; ++y) {
      for (LONG x = 0; x < kPage; ++x) {
        const BYTE* r = band.Row(y) + 3 * x;
        const BYTE* v = page.Row(y) + 3 * x;
        differing += std::equal(r, r + 3, v) ? 0 : 1;
      }
    }
    EXPECT_EQ(differing, 0);
  }
  // Unmirrored, the picture shows where the mask is set, and the page where it is clear.
  TestBitmap band(kPage, kPage, BMF_24BPP);
  band.Fill(backdrop);
  ASSERT_TRUE(EngAssociateSurface(band.handle(), device_.engine(), 0));
  device_.pdev()->rasterMode = 1;
  const RECTL dest = cases[0].dest;
  RECTL to = dest;
  POINTL m{0, 0};
  EXPECT_TRUE(DrvStretchBlt(band.get(), source.get(), mask.get(), nullptr, nullptr, nullptr, nullptr, &to, &from, &m,
                            COLORONCOLOR));
  device_.pdev()->rasterMode = 0;
  const BYTE* shown = band.Row(dest.top) + 3 * dest.left;
  EXPECT_EQ(ULONG(shown[2]) << 16 | ULONG(shown[1]) << 8 | shown[0], Picture(0, 0));
  const BYTE* kept = band.Row(dest.top) + 3 * (dest.left + 2);
  EXPECT_EQ(ULONG(kept[2]) << 16 | ULONG(kept[1]) << 8 | kept[0], backdrop(dest.left + 2, dest.top));
}

// A monochrome job receives 24-bit images as grey rows.
TEST_F(ImageSendTest, MonochromeJobsGetGreyRows) {
  device_.pdev()->color = 1;
  TestBitmap source(7, 5, BMF_24BPP);
  source.Fill(Picture);
  RECTL from{0, 0, 7, 5};
  const Drawn d = Draw([&](Pdev*, SURFOBJ* t) {
    RECTL dest{0, 0, 7, 5};
    EXPECT_TRUE(DrvStretchBlt(t, source.get(), nullptr, nullptr, nullptr, nullptr, nullptr, &dest, &from, nullptr,
                              COLORONCOLOR));
  });
  const std::vector<WsImage> images = Images(d.commands);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].bitsPerPixel, 8u);
  EXPECT_EQ(Pixels(images[0]), Grey(EngineRgb(source.get(), nullptr, from, from, 7, 5)));
}

// Without memory for a 32-bit source's temporary copy, rows go straight out, converted one at a
// time, halved when the destination is smaller both ways.
TEST_F(ImageSendTest, LowMemoryHalvesLargeThirtyTwoBitSources) {
  struct Case {
    const char* name;
    LONG sw, sh;    // the source
    RECTL dest;
    bool halved;
  };
  const Case cases[] = {
      {"smaller destination both ways", 4000, 1000, {0, 0, 1000, 250}, true},
      {"smaller destination, small source", 1200, 900, {0, 0, 600, 450}, true},
      {"more than 10 MiB of 24-bit rows", 2100, 1700, {0, 0, 4200, 3400}, true},
      {"smaller one way only", 1200, 900, {0, 0, 600, 1800}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    TestBitmap source(c.sw, c.sh, BMF_32BPP);
    source.Fill([](LONG x, LONG y) { return Picture(x, y); });
    WinplatDdiFailBitmapsAbove(1 << 20);
    RECTL from{0, 0, c.sw, c.sh};
    const Drawn d = Draw([&](Pdev*, SURFOBJ* t) {
      RECTL dest = c.dest;
      EXPECT_TRUE(DrvStretchBlt(t, source.get(), nullptr, nullptr, nullptr, nullptr, nullptr, &dest, &from, nullptr,
                                COLORONCOLOR));
    });
    WinplatDdiFailBitmapsAbove(0);
    const std::vector<WsImage> images = Images(d.commands);
    ASSERT_EQ(images.size(), 1u);
    const WsImage& image = images[0];
    const LONG step = c.halved ? 2 : 1;
    const LONG width = c.sw / step, rows = c.sh / step;
    EXPECT_EQ(image.srcWidth, ULONG(width));
    EXPECT_EQ(image.rows, ULONG(rows));
    EXPECT_EQ(image.formatWord >> 16, c.halved ? 0x02u : 0u);
    EXPECT_EQ(image.destWidth, c.dest.right);
    // Every second pixel of every second row when halved, converted as the engine converts.
    const std::vector<uint8_t> pixels = Pixels(image);
    for (const LONG y : {LONG{0}, LONG{1}, rows - 1}) {
      for (const LONG x : {LONG{0}, LONG{1}, width - 1}) {
        const ULONG expected = Picture(step * x, step * y) & 0xFFFFFF;
        const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 3];
        EXPECT_EQ(ULONG(p[0]) << 16 | ULONG(p[1]) << 8 | p[2], expected) << x << "," << y;
      }
    }
  }
}

// The low-memory path of 24- and 8-bit sources writes the clamped source rectangle at full size.
TEST_F(ImageSendTest, LowMemoryWritesDeepSourcesStraight) {
  for (const ULONG format : {ULONG(BMF_24BPP), ULONG(BMF_8BPP)}) {
    SCOPED_TRACE(format);
    Reset();
    TestBitmap source(30, 20, format);
    source.Fill([&](LONG x, LONG y) { return format == BMF_8BPP ? ULONG((x + y) % 3) : Picture(x, y); });
    const std::vector<ULONG> table = {0x102030, 0x405060, 0x708090};
    DdiObject<XLATEOBJ> xlate(format == BMF_8BPP ? WinplatDdiNewXlate(0, PAL_INDEXED, PAL_BGR, table.data(), 3,
                                                                      nullptr, nullptr)
                                                 : nullptr);
    WinplatDdiFailBitmapAt(1);
    RECTL from{4, 2, 40, 12};  // clamped to 4..30
    const Drawn d = Draw([&](Pdev*, SURFOBJ* t) {
      RECTL dest{0, 0, 52, 20};
      EXPECT_TRUE(DrvStretchBlt(t, source.get(), nullptr, nullptr, xlate, nullptr, nullptr, &dest, &from, nullptr,
                                COLORONCOLOR));
    });
    const std::vector<WsImage> images = Images(d.commands);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].srcWidth, 26u);
    EXPECT_EQ(images[0].rows, 10u);
    EXPECT_EQ(images[0].hasPalette, format == BMF_8BPP);
    EXPECT_EQ(Pixels(images[0]), EngineRgb(source.get(), xlate, {4, 2, 30, 12}, {0, 0, 26, 10}, 26, 10));
  }
}

// A 4-bit source without memory for any copy: reduced copies of a half, a third ... are tried.
TEST_F(ImageSendTest, LowMemoryReducesShallowSources) {
  TestBitmap source(40, 30, BMF_4BPP);
  source.Fill([](LONG x, LONG y) { return ULONG((x / 4 + y) % 16); });
  WinplatDdiFailBitmapAt(1);  // the full-size copy; the half-size one is made
  RECTL from{0, 0, 40, 30};
  const Drawn d = Draw([&](Pdev*, SURFOBJ* t) {
    RECTL dest{40, 0, 0, 30};  // mirrored: needs a copy
    EXPECT_TRUE(DrvStretchBlt(t, source.get(), nullptr, nullptr, nullptr, nullptr, nullptr, &dest, &from, nullptr,
                              COLORONCOLOR));
  });
  const std::vector<WsImage> images = Images(d.commands);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].srcWidth, 20u);
  EXPECT_EQ(images[0].rows, 15u);
  EXPECT_EQ(images[0].formatWord >> 16, 0x02u);
  EXPECT_EQ(images[0].destWidth, 40);
}

TEST_F(ImageSendTest, CopiesOfPartsOfABitmap) {
  TestBitmap source(100, 100, BMF_24BPP);
  source.Fill(Picture);
  struct Case {
    POINTL from;
    LONG size;           // of the image sent
    bool throughEngine;  // a temporary copy made by the engine
  };
  const Case cases[] = {{{10, 10}, 50, false}, {{60, 60}, 40, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from.x);
    Reset();
    WinplatDdiClearCallLog();
    const Drawn d = Draw([&](Pdev*, SURFOBJ* t) {
      RECTL dest{300, 400, 350, 450};
      POINTL p = c.from;
      EXPECT_TRUE(DrvCopyBits(t, source.get(), nullptr, nullptr, &dest, &p));
    });
    EXPECT_EQ(RopsAndImages(d.commands), (std::vector<std::string>{"rop CC", "image"}));
    const std::vector<WsImage> images = Images(d.commands);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].srcWidth, ULONG(c.size));
    EXPECT_EQ(images[0].rows, ULONG(c.size));
    EXPECT_EQ(images[0].destX, 300);
    const RECTL part{c.from.x, c.from.y, c.from.x + c.size, c.from.y + c.size};
    EXPECT_EQ(Pixels(images[0]), EngineRgb(source.get(), nullptr, part, {0, 0, c.size, c.size}, c.size, c.size));
    const std::vector<std::string> calls = EngineCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "EngCopyBits"), c.throughEngine ? 1 : 0);
  }
}

TEST_F(ImageSendTest, CopyBitsFromTheDeviceReadsWhite) {
  TestBitmap readBack(8, 4, BMF_24BPP);
  readBack.Fill([](LONG, LONG) { return 0x123456u; });
  RECTL r{0, 0, 8, 4};
  POINTL p{0, 0};
  EXPECT_TRUE(DrvCopyBits(readBack.get(), target(), nullptr, nullptr, &r, &p));
  EXPECT_EQ(readBack.Row(3)[21], 0xFF);
  // Onto anything but the device: refused.
  TestBitmap other(8, 4, BMF_24BPP);
  EXPECT_FALSE(DrvCopyBits(other.get(), readBack.get(), nullptr, nullptr, &r, &p));
}

TEST_F(ImageSendTest, StretchBltRopIgnoresRasterModeAndStretchBltHalftones) {
  TestBitmap source(4, 4, BMF_24BPP);
  RECTL r{0, 0, 4, 4};
  device_.pdev()->rasterMode = 1;
  Drawn d = Draw([&](Pdev*, SURFOBJ* t) {
    EXPECT_TRUE(DrvStretchBltROP(t, source.get(), nullptr, nullptr, nullptr, nullptr, nullptr, &r, &r, nullptr,
                                 COLORONCOLOR, nullptr, 0xCCCC));
  });
  EXPECT_EQ(Images(d.commands).size(), 1u);
  device_.pdev()->rasterMode = 0;

  // Monochrome halftoning by the engine: nothing is sent, the engine draws onto the device.
  device_.sink.bytes.clear();
  device_.pdev()->monoSurfaceSwitch = 1;
  device_.pdev()->colorProcess = 1;
  device_.pdev()->color = 1;
  WinplatDdiClearCallLog();
  d = Draw([&](Pdev*, SURFOBJ* t) {
    EXPECT_TRUE(DrvStretchBlt(t, source.get(), nullptr, nullptr, nullptr, nullptr, nullptr, &r, &r, nullptr,
                              COLORONCOLOR));
  });
  // The engine draws onto the device through its read-back and write-back copies.
  const std::vector<std::string> calls = EngineCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "EngStretchBlt"), 1);
}

// The row-by-row writer writes the very bytes of the normal writer: forced by an allocation that
// fails, it gives the same command in a colour job, a monochrome job (grey rows) and raster mode.
TEST_F(ImageSendTest, RowByRowFallbackWritesTheSameBytes) {
  struct Case {
    const char* name;
    DWORD color;
    SHORT rasterMode;
  };
  const Case cases[] = {{"colour", 2, 0}, {"monochrome", 1, 0}, {"raster mode", 2, 1}};
  TestBitmap source(200, 60, BMF_24BPP);
  source.Fill(Picture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::vector<uint8_t>> bytes;
    for (const bool fail : {false, true}) {
      Reset();
      device_.pdev()->color = c.color;
      device_.pdev()->rasterMode = c.rasterMode;
      const Drawn d = Draw([&](Pdev* pdev, SURFOBJ*) {
        RECTL dest{0, 0, 200, 60};
        POINTL p{0, 0};
        // The first new block (the normal writer's rows) cannot be had.
        if (fail) WinplatFailGlobalAllocAt(1);
        EXPECT_TRUE(GrSendCopiedImage(pdev, nullptr, source.get(), &p, &dest));
        WinplatFailGlobalAllocAt(0);
      });
      const std::vector<WsImage> images = Images(d.commands);
      ASSERT_EQ(images.size(), 1u);
      for (const WsCommand* cmd : d.commands) {
        if (cmd->opcode == kOpImage) bytes.emplace_back(cmd->bytes.begin(), cmd->bytes.end());
      }
    }
    ASSERT_EQ(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], bytes[1]);
  }
}

// A picture that neither writer can place fails the hook.
TEST_F(ImageSendTest, PictureThatCannotBeWrittenFailsTheHook) {
  TestBitmap source(200, 60, BMF_24BPP);
  source.Fill(Picture);
  device_.StartJob();
  device_.StartPage();
  ArmFailingFlush(device_, 64);
  RECTL dest{0, 0, 200, 60};
  POINTL p{0, 0};
  EXPECT_FALSE(DrvCopyBits(target(), source.get(), nullptr, nullptr, &dest, &p));
}

// Raster bands leave as images of the band, top row first.
TEST_F(ImageSendTest, BandsLeaveAsImages) {
  TestBitmap band(64, 32, BMF_1BPP);
  band.Fill([](LONG x, LONG y) { return ULONG(x == y); });
  const Drawn d = Draw([&](Pdev* pdev, SURFOBJ*) {
    RECTL finished{0, 96, 64, 128};
    POINTL origin{0, 0};
    EXPECT_TRUE(GrSendCopiedImage(pdev, nullptr, band.get(), &origin, &finished));
  });
  const std::vector<WsImage> images = Images(d.commands);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].destY, 96);
  EXPECT_EQ(images[0].rows, 32u);
  EXPECT_FALSE(images[0].hasPalette);
  ASSERT_EQ(images[0].pixels.size(), 32u * 8);
  EXPECT_EQ(images[0].pixels[0], 0x80);
  EXPECT_EQ(images[0].pixels[9 * 8 + 1], 0x40);
}

}  // namespace

// A raster page through the band loop: each band leaves as one image of what was drawn into it,
// placed at the band's top, and the page ends after the band that reaches its bottom edge.
TEST_F(ImageSendTest, RasterPageLeavesBandByBand) {
  constexpr LONG kWidth = 96, kBand = 32, kPage = 80;
  TestBitmap band(kWidth, kBand, BMF_24BPP);
  ASSERT_TRUE(EngAssociateSurface(band.handle(), device_.engine(), HOOK_BITBLT | HOOK_STRETCHBLT | HOOK_TEXTOUT));
  Pdev* pdev = device_.pdev();
  pdev->surface = band.handle();
  pdev->rasterMode = 1;
  pdev->pageHeightPixels = kPage;
  device_.StartJob();
  device_.StartPage();
  POINTL origin{-5, -5};
  ASSERT_TRUE(DrvStartBanding(band.get(), &origin));
  std::vector<LONG> tops;
  for (int guard = 0; guard < 8 && origin.y >= 0; ++guard) {
    const LONG top = origin.y;
    tops.push_back(top);
    band.Fill([&](LONG x, LONG y) { return Picture(x, top + y); });
    ASSERT_TRUE(DrvNextBand(band.get(), &origin));
  }
  EXPECT_EQ(tops, (std::vector<LONG>{0, 32, 64}));
  const WsStream stream = device_.Read();
  const std::vector<WsImage> images = Images(PageCommands(stream));
  ASSERT_EQ(images.size(), tops.size());
  for (size_t i = 0; i < images.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(images[i].destY, tops[i]);
    EXPECT_EQ(images[i].formatWord & 0x0400, 0x0400u);  // sent in raster mode
    const std::vector<uint8_t> pixels = Pixels(images[i]);
    ASSERT_EQ(pixels.size(), size_t(kWidth) * kBand * 3);
    for (const LONG y : {LONG{0}, LONG{17}, kBand - 1}) {
      const ULONG v = Picture(5, tops[i] + y);
      const uint8_t* p = &pixels[(size_t(y) * kWidth + 5) * 3];
      EXPECT_EQ(ULONG(p[0]) << 16 | ULONG(p[1]) << 8 | p[2], v);
    }
  }
  pdev->surface = nullptr;
}

// With the path limit on, a fill under a clip region of more curves than the printer takes is
// painted as spans of the region; a smaller region is sent as a clip and the rectangle filled.
TEST_F(ImageSendTest, FillUnderALargeClipIsPaintedAsSpans) {
  device_.pdev()->pathLimitSwitch = 1;
  for (const ULONG count : {ULONG(2), ULONG(2000)}) {
    SCOPED_TRACE(count);
    Reset();
    std::vector<RECTL> rects;
    for (ULONG i = 0; i < count; ++i) rects.push_back({0, LONG(2 * i), 10, LONG(2 * i + 1)});
    DdiObject<CLIPOBJ> clip(WinplatDdiNewClip(DC_COMPLEX, rects.data(), count, 40 + count));
    const Drawn d = Draw([&](Pdev*, SURFOBJ* t) {
      RECTL r{0, 0, 10, LONG(2 * count)};
      EXPECT_TRUE(DrvBitBlt(t, nullptr, nullptr, clip, nullptr, &r, nullptr, nullptr, nullptr, nullptr, 0x0000));
    });
    const std::vector<int> ops = Opcodes(d.commands);
    const bool spans = std::count(ops.begin(), ops.end(), kOpSpanList) > 0;
    const bool rect = std::count(ops.begin(), ops.end(), kOpRectangle) > 0;
    EXPECT_EQ(spans, count > 2);
    EXPECT_EQ(rect, count == 2);
  }
}
