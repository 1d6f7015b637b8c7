/*
 * Computes the lengths, angles and sines that text placement needs, with results in LONG.
 * GrVectorAngle turns a vector into one quadrant, folds it at 45 degrees and finds the ratio
 * through GrSearchTangentTable, while GrSin and GrCos read one quarter wave through Quadrant.
 * Nothing here keeps state.
 */
#include "text_math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

LONG GrScaleFloat(FLOATL value, LONG scale) {
  const double product = double(value) * double(scale);
  if (!(product == product)) return 0;  // NaN
  if (product >= 2147483647.0) return 2147483647;
  if (product <= -2147483648.0) return LONG(-2147483647 - 1);
  return LONG(product);
}

LONG GrIntHypot(LONG a, LONG b) {
  const uint64_t sum = uint64_t(int64_t(a) * a) + uint64_t(int64_t(b) * b);
  // The double root can be slightly off for large sums, so the loops settle on the exact ceiling:
  // (3, 4) gives 5, (1, 1) gives 2.
  uint64_t root = uint64_t(std::sqrt(double(sum)));
  while (root > 0 && root * root > sum) --root;
  while (root * root < sum) ++root;
  return root > 0x7FFFFFFF ? 0x7FFFFFFF : LONG(root);
}

LONG GrSearchTangentTable(LONG lo, LONG hi, LONG t) {
  // Narrows by quarters; each step keeps lo below the answer and hi at or above it.
  while (std::abs(lo - hi) >= 2) {
    // With hi at least lo + 2 every probe stays below hi, so starting at hi = 450 reads no entry
    // past 449.
    const LONG q3 = (lo + 3 * hi) >> 2;
    if (kGrTangentTable[q3] < t) {
      lo = q3;
      continue;
    }
    const LONG mid = (lo + hi) >> 1;
    if (kGrTangentTable[mid] < t) {
      lo = mid;
      hi = q3;
      continue;
    }
    const LONG q1 = (3 * lo + hi) >> 2;
    if (kGrTangentTable[q1] < t) {
      lo = q1;
      hi = mid;
    } else {
      hi = q1;
    }
  }
  return lo;
}

LONG GrVectorAngle(SHORT x, SHORT y) {
  if (y == 0) return x < 0 ? 180 : 0;
  if (x == 0) return y < 0 ? -90 : 90;
  LONG a = 0;
  LONG b = 0;
  LONG base = 0;
  // Each case leaves a and b positive: (-3, 4) becomes a = 4, b = 3, base 90, and ends as 37 + 90
  // = 127.
  if (x > 0 && y > 0) {
    a = x, b = y, base = 0;
  } else if (x < 0 && y > 0) {
    a = y, b = -LONG(x), base = 90;
  } else if (x > 0) {
    a = -LONG(y), b = x, base = -90;
  } else {
    a = -LONG(x), b = -LONG(y), base = -180;
  }
  if (a == b) return base + 45;
  // Scaled up to the table's precision; -32768 has no positive 16-bit twin, so k stays at least 1.
  const LONG k = std::max<LONG>(1, std::min(32767 / a, 32767 / b));
  a *= k;
  b *= k;
  const bool mirrored = b > a;
  if (mirrored) std::swap(a, b);
  const LONG t = MulDiv(b, 32767, a);
  LONG tenths = GrSearchTangentTable(0, kGrTangentEntries, t);
  if (mirrored) tenths = 900 - tenths;
  return (tenths + 5) / 10 + base;
}

namespace {

LONG Quadrant(LONG degrees, LONG shift) {
  if (degrees < 0) degrees = 0;
  // A shift of 1 adds 90 degrees: GrCos(120) has q = 2, r = 30 and gives -8192.
  const LONG q = degrees / 90 + shift;
  const LONG r = degrees % 90;
  const LONG value = (q & 1) == 0 ? kGrSineTable[r] : kGrSineTable[90 - r];
  return (q & 2) != 0 ? -value : value;
}

}  // namespace

LONG GrSin(LONG degrees) { return Quadrant(degrees, 0); }
LONG GrCos(LONG degrees) { return Quadrant(degrees, 1); }
