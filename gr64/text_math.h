// Integer geometry of text: scaled matrix terms, hypotenuses, angles of vectors and fixed-point
// sines and cosines for rotated text.
#pragma once

#include <windows.h>
#include <winddi.h>

constexpr int kGrSineEntries = 91;
constexpr int kGrTangentEntries = 450;
// 16384 x sin(d degrees) for d = 0-90, and 32767 x tan(i/10 degrees) for i = 0-449.
extern const LONG kGrSineTable[kGrSineEntries];
extern const WORD kGrTangentTable[kGrTangentEntries];

// `value` x `scale` as a float, truncated toward zero (clamped to the range of LONG).
LONG GrScaleFloat(FLOATL value, LONG scale);
// The smallest integer not below the length of the vector (a, b).
LONG GrIntHypot(LONG a, LONG b);
// Angle of the vector (x, y) in whole degrees, -179 to 180.
LONG GrVectorAngle(SHORT x, SHORT y);
// Index (tenths of a degree) in the tangent table between lo and hi where `t` falls.
LONG GrSearchTangentTable(LONG lo, LONG hi, LONG t);
// 16384 x sine and cosine of a non-negative whole number of degrees.
LONG GrSin(LONG degrees);
LONG GrCos(LONG degrees);
