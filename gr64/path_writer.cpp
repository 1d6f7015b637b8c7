// Path commands: room for a path, its figures written point by point, and its header.
#include "encoder-private.h"
#include "pdev.h"
#include "wenx_encoder.h"

namespace {

constexpr DWORD kStartPointBytes = 8;
constexpr DWORD kLineSegmentBytes = 12;
constexpr DWORD kCurveSegmentBytes = 28;

// Room in bytes of 40 x curves + `extra`; false when it does not fit 32 bits.
bool PathRoom(DWORD curveCount, DWORD extra, DWORD* size) {
  const ULONGLONG room = 40ull * curveCount + extra;
  if (!GrFitsU32(room)) return false;
  *size = DWORD(room);
  return true;
}

// A point with the offsets added, or false when it leaves the 32-bit range.
bool PutPoint(BYTE* at, const POINTFIX& point, LONG dx, LONG dy) {
  const LONGLONG x = LONGLONG(point.x) + dx, y = LONGLONG(point.y) + dy;
  if (!GrFitsI32(x) || !GrFitsI32(y)) return false;
  GrPutI32(at, LONG(x));
  GrPutI32(at + 4, LONG(y));
  return true;
}

// The bytes a run needs, checked against the room left before anything is written, so that a
// failed write leaves nothing half done behind `place`.
bool HasRoom(const BYTE* place, const BYTE* end, ULONGLONG need) {
  return place != nullptr && end != nullptr && place <= end && need <= ULONGLONG(end - place);
}

}  // namespace

BYTE* GrReservePath(Pdev* pdev, DWORD curveCount, DWORD* size) {
  DWORD room = 0;
  if (pdev == nullptr || size == nullptr || !PathRoom(curveCount, 40, &room)) return nullptr;
  BYTE* command = GrReserveCommand(&pdev->commands, room);
  if (command != nullptr) *size = room;
  return command;
}

BYTE* GrAllocPathBuffer(Pdev* pdev, DWORD curveCount, DWORD* size) {
  DWORD room = 0;
  if (pdev == nullptr || size == nullptr || !PathRoom(curveCount, 16, &room)) return nullptr;
  auto* block = static_cast<BYTE*>(GrPoolAlloc(pdev->pool, room));
  if (block != nullptr) *size = room;
  return block;
}

BYTE* GrSkipPathHeader(Pdev* /*pdev*/, BYTE* command) {
  return command != nullptr ? command + kPathHeaderSize : nullptr;
}

BYTE* GrWriteLineSegments(Pdev* /*pdev*/, BYTE* place, const BYTE* end, const PATHDATA* run, DWORD kind, LONG dx,
                          LONG dy) {
  if (run == nullptr || (run->pptfx == nullptr && run->count != 0)) return nullptr;
  const bool begins = (run->flags & PD_BEGINSUBPATH) != 0 && run->count != 0;
  const ULONGLONG segments = begins ? run->count - 1 : run->count;
  if (!HasRoom(place, end, (begins ? kStartPointBytes : 0) + segments * kLineSegmentBytes)) return nullptr;
  ULONG i = 0;
  if (begins) {
    if (!PutPoint(place, run->pptfx[0], dx, dy)) return nullptr;
    place += kStartPointBytes;
    i = 1;
  }
  for (; i < run->count; ++i, place += kLineSegmentBytes) {
    GrPutU32(place, kind);
    if (!PutPoint(place + 4, run->pptfx[i], dx, dy)) return nullptr;
  }
  return place;
}

BYTE* GrWriteCurveSegments(Pdev* /*pdev*/, BYTE* place, const BYTE* end, const PATHDATA* run, LONG dx, LONG dy) {
  if (run == nullptr || (run->pptfx == nullptr && run->count != 0)) return nullptr;
  const bool begins = (run->flags & PD_BEGINSUBPATH) != 0 && run->count != 0;
  const ULONG points = begins ? run->count - 1 : run->count;
  if (points % 3 != 0) return nullptr;
  if (!HasRoom(place, end, (begins ? kStartPointBytes : 0) + ULONGLONG(points / 3) * kCurveSegmentBytes)) {
    return nullptr;
  }
  ULONG i = 0;
  if (begins) {
    if (!PutPoint(place, run->pptfx[0], dx, dy)) return nullptr;
    place += kStartPointBytes;
    i = 1;
  }
  for (; i < run->count; i += 3, place += kCurveSegmentBytes) {
    GrPutU32(place, 1);
    for (ULONG k = 0; k < 3; ++k) {
      if (!PutPoint(place + 4 + 8 * k, run->pptfx[i + k], dx, dy)) return nullptr;
    }
  }
  return place;
}

void GrWritePathHeader(BYTE* command, BYTE opcode, BYTE modeFlags, const RECTFX* bounds, DWORD wordCount,
                       DWORD length) {
  if (command == nullptr || bounds == nullptr) return;
  command[0] = opcode;
  command[1] = 0;
  command[2] = modeFlags;
  command[3] = 0;
  GrPutU32(command + 4, length);
  // Whole pixels: the 28.4 bounds shifted right by 4 (arithmetic, so negative bounds floor).
  const RECTL pixels{bounds->xLeft >> 4, bounds->yTop >> 4, bounds->xRight >> 4, bounds->yBottom >> 4};
  GrPutRect(command + 8, pixels);
  GrPutU32(command + 24, wordCount);
}
