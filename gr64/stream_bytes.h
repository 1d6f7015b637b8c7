// Little-endian fields of the print stream. Commands and record headers are written byte by byte
// through these, never through a record laid over the stream, so the bytes are the same on any
// host and a command may start at any address.
#pragma once

#include <windows.h>

inline void GrPutU8(BYTE* at, DWORD value) { at[0] = BYTE(value); }

inline void GrPutU16(BYTE* at, DWORD value) {
  at[0] = BYTE(value);
  at[1] = BYTE(value >> 8);
}

inline void GrPutU32(BYTE* at, DWORD value) {
  at[0] = BYTE(value);
  at[1] = BYTE(value >> 8);
  at[2] = BYTE(value >> 16);
  at[3] = BYTE(value >> 24);
}

inline void GrPutI32(BYTE* at, LONG value) { GrPutU32(at, DWORD(value)); }

// The four values left, top, right, bottom.
inline void GrPutRect(BYTE* at, const RECTL& rect) {
  GrPutI32(at, rect.left);
  GrPutI32(at + 4, rect.top);
  GrPutI32(at + 8, rect.right);
  GrPutI32(at + 12, rect.bottom);
}

// The low three bytes of a colour value, lowest first.
inline void GrPutColor(BYTE* at, DWORD color) {
  at[0] = BYTE(color);
  at[1] = BYTE(color >> 8);
  at[2] = BYTE(color >> 16);
}

constexpr DWORD GrAlign4(DWORD value) { return (value + 3) & ~DWORD(3); }
constexpr ULONGLONG GrAlign4(ULONGLONG value) { return (value + 3) & ~ULONGLONG(3); }
