// GDI line attributes turned into the printer's: width, cap, join, miter limit and a 32-bit dash
// pattern of which every bit is `styleUnit` pixels. Every float from the caller is clamped before
// it becomes an integer, so a NaN or a huge value gives a defined result.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "paths.h"
#include "pdev.h"

namespace {

constexpr DWORD kSolidPattern = 0xFFFFFFFF;
constexpr DWORD kDefaultMiter = 2560;    // 10.0 in 8.8 fixed point
constexpr DWORD kPatternBits = 32;
constexpr WORD kDefaultResolution = 600;
constexpr DWORD kMaxStyleUnit = 255;
constexpr DWORD kMaxWidth = 0xFFFF;      // the width field is 16 bits

// Truncates toward zero into [lo, hi]; NaN gives `nan`.
LONGLONG Truncate(double value, LONGLONG lo, LONGLONG hi, LONGLONG nan) {
  if (std::isnan(value)) return nan;
  if (value <= double(lo)) return lo;
  if (value >= double(hi)) return hi;
  return LONGLONG(value);
}

// A scale term (a float) in 1/256, within 32 bits.
LONGLONG Fixed8(FLOATL term) { return Truncate(double(term) * 256.0, INT32_MIN, INT32_MAX, 0); }

// The dash work of one conversion: lengths in pool blocks that go back when it ends.
class DashLengths {
 public:
  explicit DashLengths(Pdev* pdev) : pool_(pdev->pool) {}
  ~DashLengths() { Release(); }
  DashLengths(const DashLengths&) = delete;
  DashLengths& operator=(const DashLengths&) = delete;

  // Room for `count` lengths (and one spare, as the pattern builder expects); false when the pool
  // cannot give it, the old lengths then staying.
  bool Resize(ULONGLONG count) {
    const ULONGLONG bytes = (count + 1) * sizeof(ULONGLONG);
    if (count > (1ull << 40) || bytes > SIZE_MAX) return false;
    auto* block = static_cast<ULONGLONG*>(GrPoolAlloc(pool_, SIZE_T(bytes)));
    if (block == nullptr) return false;
    Release();
    at_ = block;
    count_ = count;
    return true;
  }
  // Takes over the lengths of `other`, releasing its own.
  void Adopt(DashLengths& other) {
    Release();
    at_ = other.at_;
    count_ = other.count_;
    other.at_ = nullptr;
    other.count_ = 0;
  }
  ULONGLONG& operator[](ULONGLONG i) { return at_[i]; }
  ULONGLONG count() const { return count_; }
  ULONGLONG Sum() const {
    ULONGLONG sum = 0;
    for (ULONGLONG i = 0; i < count_; ++i) sum += at_[i];
    return sum;
  }

 private:
  void Release() {
    if (at_ != nullptr) GrPoolFree(pool_, at_);
    at_ = nullptr;
    count_ = 0;
  }
  PdevPool* pool_;
  ULONGLONG* at_ = nullptr;
  ULONGLONG count_ = 0;
};

// Shifts `count` copies of `bit` in from the right; past 32 only the bit itself is left.
DWORD ShiftIn(DWORD pattern, ULONGLONG count, DWORD bit) {
  for (ULONGLONG i = 0; i < std::min<ULONGLONG>(count, kPatternBits); ++i) pattern = (pattern << 1) | bit;
  return pattern;
}

// The dash pattern, phase and style unit of a styled line. 1 with the record filled (a line that
// cannot be dashed stays solid), 0 when a geometric line's dashes cannot be expressed.
int ConvertDashes(Pdev* pdev, const LINEATTRS* attrs, bool geometric, LONG scale, LineAttributeRecord* record) {
  if (record->width != 1) return 0;
  ULONGLONG count = attrs->cstyle;
  if (count <= 1) return 1;
  const FLOAT_LONG* entries = attrs->pstyle;
  const WORD resolution = pdev->resolution != 0 ? pdev->resolution : kDefaultResolution;
  const ULONGLONG cosmeticUnit = resolution / 50;
  // A geometric entry is a float length, a cosmetic one a count of style units.
  auto entryValue = [&](const FLOAT_LONG& e) -> ULONGLONG {
    if (geometric) return ULONGLONG(Truncate(e.e, 0, UINT32_MAX, 0));
    return DWORD(e.l);
  };
  ULONGLONG startGap = 0;
  if ((attrs->fl & LA_STARTGAP) != 0) {
    startGap = entryValue(entries[0]) & 0xFF;
    ++entries;
    if (--count <= 1) return 1;
  }
  DashLengths lengths(pdev);
  if (!lengths.Resize(count)) return geometric ? 0 : 1;
  for (ULONGLONG i = 0; i < count; ++i) {
    ULONGLONG length = entryValue(entries[i]);
    if (geometric) {
      if (scale > 0) length = (length * ULONGLONG(scale)) >> 8;
    } else {
      length *= cosmeticUnit;
    }
    lengths[i] = length;
  }
  const ULONGLONG s = lengths.Sum();
  if (s == 0) return 1;
  const ULONGLONG phase = startGap * kPatternBits / s;
  // A zero dash or gap would vanish from the pattern: it borrows its neighbour's length.
  for (ULONGLONG i = 0; i < count; ++i) {
    if (lengths[i] == 0) lengths[i] = i + 1 == count ? lengths[i - 1] : lengths[i + 1];
  }
  ULONGLONG total = lengths.Sum();
  DWORD styleUnit = 1;
  if (total > kPatternBits) {
    ULONGLONG unit = total / kPatternBits;
    if (unit > kMaxStyleUnit) {
      if (geometric) return 0;
      unit = kMaxStyleUnit;
    }
    styleUnit = DWORD(unit);
    ULONGLONG sum = 0;
    for (ULONGLONG i = 0; i < count; ++i) {
      lengths[i] = (lengths[i] * kPatternBits / total) & 0xFF;
      if (lengths[i] == 0) lengths[i] = 1;
      sum += lengths[i];
    }
    if (sum > kPatternBits) return geometric ? 0 : 1;
    for (ULONGLONG i = 0; i < count && sum < kPatternBits; ++i, ++sum) ++lengths[i];
    ULONGLONG others = 0;
    for (ULONGLONG i = 0; i + 1 < count; ++i) others += lengths[i];
    lengths[count - 1] = (kPatternBits - others) & 0xFF;
    total = kPatternBits;
  }
  ULONGLONG repeats = kPatternBits / total;
  LONGLONG extra = LONGLONG(kPatternBits % total);
  if (repeats > 1) {
    // Repeating the list fills the 32 bits more evenly than stretching every entry.
    DashLengths repeated(pdev);
    if (repeated.Resize(count * repeats)) {
      const ULONGLONG n = count * repeats;
      for (ULONGLONG i = 0; i < n; ++i) {
        repeated[i] = lengths[i % count] + ULONGLONG(extra) / n + (i < ULONGLONG(extra) % n ? 1 : 0);
      }
      lengths.Adopt(repeated);
      repeats = 1;
      extra = 0;
    }
  }
  DWORD pattern = 0;
  for (ULONGLONG i = 0; i < lengths.count(); ++i) {
    const ULONGLONG bits = lengths[i] * repeats + (extra > 0 ? 1 : 0);
    --extra;
    pattern = ShiftIn(pattern, bits, i % 2 == 0 ? 1 : 0);
  }
  for (; extra > 0; --extra) pattern = (pattern << 1) | (pattern & 1);
  record->stylePattern = pattern;
  record->stylePhase = WORD(std::min<ULONGLONG>(phase, 0xFFFF));
  record->styleUnit = WORD(styleUnit);
  return 1;
}

}  // namespace

LONG GrGetTransformScale(XFORMOBJ* xform) {
  if (xform == nullptr) return -1;
  XFORML m{};
  const ULONG kind = XFORMOBJ_iGetXform(xform, &m);
  if (kind == GX_IDENTITY) return -1;
  if (kind == GX_SCALE &&
      Truncate(double(m.eM11) * 8.0, INT32_MIN, INT32_MAX, 0) != Truncate(double(m.eM22) * 8.0, INT32_MIN, INT32_MAX, 0)) {
    return 0;
  }
  const LONGLONG mean = (std::llabs(Fixed8(m.eM11)) + std::llabs(Fixed8(m.eM22))) / 2;
  return LONG(std::min<LONGLONG>(mean, INT32_MAX));
}

int GrConvertLineAttributes(Pdev* pdev, const LINEATTRS* attrs, DWORD color, XFORMOBJ* xform,
                            LineAttributeRecord* record, BOOL* geometricOut) {
  if (geometricOut != nullptr) *geometricOut = FALSE;
  if (pdev == nullptr || attrs == nullptr || record == nullptr) return 0;
  *record = LineAttributeRecord{};
  record->stylePattern = kSolidPattern;
  record->stylePhase = 0;
  record->styleUnit = 1;
  const bool geometric = (attrs->fl & LA_GEOMETRIC) != 0;
  if (geometricOut != nullptr) *geometricOut = geometric ? TRUE : FALSE;
  const bool styled = (attrs->fl & LA_STYLED) != 0;
  LONG scale = -1;
  if (geometric) {
    // The field holds a float, or from some callers an integer width, whose bits read as a float
    // are a denormal (exponent 0). Only then is it read as an integer: a true fraction below 1
    // would otherwise become a width of a billion pixels. A NaN width draws the thinnest line.
    LONGLONG w = Truncate(attrs->elWidth.e, INT32_MIN, INT32_MAX, -1);
    if (w == 0 && (DWORD(attrs->elWidth.l) & 0x7F800000) == 0) w = attrs->elWidth.l;
    if (w < 1) {
      record->width = 1;
    } else {
      scale = GrGetTransformScale(xform);
      if (scale == 0) return 0;
      LONGLONG width = scale == -1 ? w : (w * scale) >> 8;
      width = std::clamp<LONGLONG>(width, 0, kMaxWidth);
      record->width = WORD(width == 0 ? 1 : width);
    }
    record->join = attrs->iJoin == JOIN_BEVEL ? 1 : attrs->iJoin == JOIN_MITER ? 2 : 0;
    record->cap = attrs->iEndCap == ENDCAP_SQUARE ? 2 : attrs->iEndCap == ENDCAP_BUTT ? 1 : 0;
  } else {
    record->width = 1;
  }
  if (geometric || styled) {
    const double limit = std::isnan(attrs->eMiterLimit) ? 10.0 : std::clamp(double(attrs->eMiterLimit), 1.0, 32767.0);
    record->miterLimit = DWORD(limit * 256.0);
  } else {
    record->miterLimit = kDefaultMiter;
  }
  record->color = color;
  if ((geometric || styled) && attrs->pstyle != nullptr && attrs->cstyle != 0) {
    if (geometric && scale == -1 && record->width == 1) scale = GrGetTransformScale(xform);
    return ConvertDashes(pdev, attrs, geometric, scale, record);
  }
  return 1;
}
