// Whole jobs built field by field: the small job of the golden account, and the sample job shipped
// as tests/data/sample_job.bin for trying the command by hand.
#pragma once

#include "stream_builder.h"

namespace wstest {

// The DEVMODE the driver would send: public part, private header, a few body fields.
inline Bytes DriverDevmode() {
  Fields f;
  f.bytes({'W', 0, 'X', 0, '-', 0, '1', 0}).padTo(64).u16(0x401).u16(0x400).u16(220).u16(1016).u32(0x10F);
  f.s16(1).s16(9).s16(2970).s16(2100).s16(100).s16(2);  // orientation, A4, 297 x 210 mm, 100 %, 2 copies
  f.padTo(220).text("WENX").padTo(228).text("TV52D470.ini").padTo(244).text("01.00").padTo(260).text("01.00");
  f.padTo(349).u32('p' | 'r' << 8 | 'i' << 16 | 'v' << 24).u32(1016).u32(322).u16(0).u16(1236).u16(6500);
  f.padTo(368).u8(179);
  f.padTo(714).text("secret1");  // xdmJOBPassword
  f.padTo(1236);
  return f.b;
}

// Job header with an exit sequence, job name, notification and the DEVMODE.
inline void JobStart(StreamBuilder& b) {
  b.jobHeader();
  b.text(243, "@PJL SET JOBNAME = \"report\"\r\n");
  b.text(243, "@PJL COMMENT NOTIFICATION = \"0x01\" \r\n");
  b.record(247, DriverDevmode());
}

// A colour, a filled rectangle, a path and a text run.
inline Bytes DrawingCommands() {
  Fields color, rect, path, text;
  color.u8(48).u8(8).u8(0x41).u8(0).bytes({0x11, 0x22, 0x33}).zeros(1);
  rect.u8(16).u8(0).u8(1).u8(0).u32(40).rect(10, 20, 30, 40).rect(10, 20, 30, 40);
  path.u8(17).u8(0).u8(0x00).u8(0).u32(28 + 12 + 28).rect(0, 0, 2, 2).u32(10);
  path.u32(1).s32(0).s32(0).u32(1).s32(8).s32(0).s32(24).s32(8).s32(32).s32(-8);
  text.u8(82).u8(0).u8(0x80).u8(0).u32(44).rect(0, 0, 20, 10).s32(1).s32(9).u16(2).zeros(2);
  text.s16(10).s16(11).u16('o').u16('k');
  return Concat({color.b, rect.b, path.b, text.b});
}

// A one-time glyph of raw rows, a 1-bit brush pattern and a small grey image.
inline Bytes PictureCommands() {
  const Bytes letter = {0x18, 0x24, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x00};  // 8x8 "A"
  Fields glyph;
  glyph.u8(87).u8(0).u8(0x08).u8(0).u32(64 + 8).rect(0, 0, 8, 8).s32(100).s32(200).u32(64).s32(0).s32(7);
  glyph.u32(8).u32(8).u32(8).zeros(4).u16('A').u16(0).bytes(letter);
  Fields pattern;  // 16x16 checks of 4 pixels
  pattern.u8(64).u8(0x80).u8(16).u8(1).u16(32);
  for (int row = 0; row < 16; ++row) pattern.u8((row / 4) % 2 ? 0x0F : 0xF0).u8((row / 4) % 2 ? 0x0F : 0xF0);
  pattern.align4();
  Fields image;  // 8-bit grey without a palette: 4x4, a ramp from black
  image.u8(32).u8(0).u8(0x32).u8(0).u32(56 + 16).rect(40, 40, 44, 44).s32(0).s32(0).u32(4).u32(4);
  image.rect(40, 40, 4, 4);
  for (int i = 0; i < 16; ++i) image.u8(i * 17);
  return Concat({glyph.b, pattern.b, image.b});
}

// One page of drawing commands, pass-through data behind it.
inline Bytes SmallJob() {
  StreamBuilder b;
  JobStart(b);
  b.page(DrawingCommands());
  b.raw({0x1B, 'E', '%', '!'});
  return b.bytes;
}

// Two pages: the drawing commands, then a glyph, a pattern and an image.
inline Bytes SampleJob() {
  StreamBuilder b;
  JobStart(b);
  b.page(DrawingCommands());
  b.page(PictureCommands());
  return b.bytes;
}

}  // namespace wstest
