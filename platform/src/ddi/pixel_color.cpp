// Colour translation between pixel formats: each side's values read as colours by its palette's
// mode (indexed, bit fields, red or blue in the low byte), and colours written back the same way.
#include <bit>

#include "pixel.h"

namespace wp::ddi::px {
namespace {

ULONG Ones(ULONG bits) { return bits >= 32 ? 0xFFFFFFFF : ((1u << bits) - 1); }

ULONG Distance(ULONG a, ULONG b) {
  const int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
  const int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
  const int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
  return static_cast<ULONG>(dr * dr + dg * dg + db * db);
}

// Whether values of a mode can be held by pixels of bpp bits (0: any depth).
bool Fits(ULONG mode, ULONG bpp) {
  switch (mode) {
    case PAL_INDEXED: return bpp <= 8;
    case PAL_BITFIELDS: return bpp == 0 || bpp >= 16;
    case PAL_RGB:
    case PAL_BGR: return bpp == 0 || bpp >= 24;
    default: return false;
  }
}

// A field value of `bits` bits widened to 8 bits by repeating its bits (so the largest value
// gives 255), or narrowed to its top 8 bits.
ULONG Widen(ULONG v, ULONG bits) {
  if (bits == 0) return 0;
  if (bits >= 8) return (v >> (bits - 8)) & 0xFF;
  ULONG c = v << (8 - bits);
  for (ULONG s = bits; s < 8; s += bits) c |= c >> s;
  return c & 0xFF;
}

// An 8-bit channel as a field value of `bits` bits: its top bits, or scaled up past 8 bits.
ULONG Narrow(ULONG c, ULONG bits) {
  if (bits == 0) return 0;
  if (bits <= 8) return c >> (8 - bits);
  return static_cast<ULONG>((static_cast<uint64_t>(c) * Ones(bits) + 127) / 255);
}

}  // namespace

void ColorFormat::Init(const PaletteDesc& pal, USHORT type, ULONG bpp) {
  bpp_ = bpp;
  colors_.clear();
  FLONG masks[3] = {0, 0, 0};
  if (pal.mode && Fits(pal.mode, bpp)) {
    mode_ = pal.mode;
    colors_ = pal.colors;
    std::copy(pal.masks, pal.masks + 3, masks);
  } else if (Fits(type, bpp)) {
    mode_ = type;
  } else {
    mode_ = bpp != 0 && bpp <= 8 ? PAL_INDEXED : bpp == 16 ? PAL_BITFIELDS : PAL_BGR;
  }
  if (mode_ == PAL_BITFIELDS && (masks[0] | masks[1] | masks[2]) == 0) {
    // Fields named without masks: 5-5-5 in 16 bits, 8-8-8 in 32 bits.
    const bool wide = bpp != 16;
    masks[0] = wide ? 0xFF0000 : 0x7C00;
    masks[1] = wide ? 0x00FF00 : 0x03E0;
    masks[2] = wide ? 0x0000FF : 0x001F;
  }
  for (int i = 0; i < 3; ++i) {
    fields_[i].shift = masks[i] ? static_cast<ULONG>(std::countr_zero(masks[i])) : 0;
    fields_[i].bits = static_cast<ULONG>(std::popcount(masks[i]));
  }
}

ULONG ColorFormat::ToRgb(ULONG v) const {
  switch (mode_) {
    case PAL_INDEXED: {
      if (!colors_.empty()) return v < colors_.size() ? colors_[v] & 0xFFFFFF : 0;
      const ULONG top = Ones(bpp_ ? bpp_ : 8);
      const ULONG g = (v & top) * 255 / top;
      return (g << 16) | (g << 8) | g;
    }
    case PAL_BITFIELDS: {
      ULONG rgb = 0;
      for (int i = 0; i < 3; ++i) {
        const ULONG field = (v >> fields_[i].shift) & Ones(fields_[i].bits);
        rgb |= Widen(field, fields_[i].bits) << (16 - 8 * i);
      }
      return rgb;
    }
    case PAL_RGB: return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
    default: return v & 0xFFFFFF;
  }
}

ULONG ColorFormat::FromRgb(ULONG rgb, bool mono) const {
  rgb &= 0xFFFFFF;
  switch (mode_) {
    case PAL_INDEXED: {
      if (mono) {
        // The white index: the entry that is white, 1 when the palette is not known.
        const ULONG white = colors_.size() >= 2 && (colors_[0] & 0xFFFFFF) == 0xFFFFFF ? 0 : 1;
        return rgb == 0xFFFFFF ? white : 1 - white;
      }
      const ULONG top = Ones(bpp_ ? bpp_ : 8);
      if (colors_.empty()) return (Luma(rgb) * top + 127) / 255;
      ULONG best = 0, bestD = 0xFFFFFFFF;
      for (size_t i = 0; i < colors_.size() && i <= top; ++i) {
        const ULONG d = Distance(colors_[i], rgb);
        if (d < bestD) bestD = d, best = static_cast<ULONG>(i);
      }
      return best;
    }
    case PAL_BITFIELDS: {
      ULONG v = 0;
      for (int i = 0; i < 3; ++i) {
        const ULONG c = (rgb >> (16 - 8 * i)) & 0xFF;
        v |= Narrow(c, fields_[i].bits) << fields_[i].shift;
      }
      return v;
    }
    case PAL_RGB: return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    default: return rgb;
  }
}

bool Xlator::Init(XLATEOBJ* pxlo, ULONG srcBpp, ULONG dstBpp) {
  XlateInfo info;
  if (pxlo) {
    std::lock_guard<std::mutex> g(TableLock());
    if (!XlateInfoLocked(pxlo, &info)) return false;
  }
  useTable_ = (info.flags & XO_TABLE) && !info.table.empty();
  table_ = std::move(info.table);
  trivial_ = !useTable_ && ((info.flags & XO_TRIVIAL) || (!pxlo && srcBpp == dstBpp));
  mono_ = dstBpp == 1 || (dstBpp == 0 && (info.flags & XO_TO_MONO));
  dstMask_ = dstBpp ? Ones(dstBpp) : 0xFFFFFFFF;
  src_.Init(info.src, info.srcType, srcBpp);
  dst_.Init(info.dst, info.dstType, dstBpp);
  if (trivial_) {
    passMask_ = dstMask_;
  } else if (!useTable_ && src_.direct() && src_.mode() == dst_.mode()) {
    passMask_ = 0xFFFFFF & dstMask_;  // through RGB and back: the colour bytes kept, the top byte dropped
  } else {
    passMask_ = 0;
  }
  return true;
}

ULONG Xlator::operator()(ULONG v) const {
  if (useTable_) return (v < table_.size() ? table_[v] : 0) & dstMask_;
  if (trivial_) return v & dstMask_;
  return RgbToDst(SrcToRgb(v));
}

}  // namespace wp::ddi::px
