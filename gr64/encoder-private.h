// Helpers shared by the encoder files.
#pragma once

#include <cstdint>
#include <cstring>

#include "command_buffer.h"
#include "stream_bytes.h"

// A reserved command with every byte 0, so that what a layout leaves unassigned is 0.
inline BYTE* GrReserveZeroed(CommandBuffer* buffer, DWORD size) {
  BYTE* command = GrReserveCommand(buffer, size);
  if (command != nullptr) std::memset(command, 0, size);
  return command;
}

// Lengths of variable commands are computed wide; a length that does not fit its 32-bit field
// (or a reservation) refuses the command.
inline bool GrFitsU32(ULONGLONG value) { return value <= UINT32_MAX; }
inline bool GrFitsI32(LONGLONG value) { return value >= INT32_MIN && value <= INT32_MAX; }
inline bool GrFitsI16(LONGLONG value) { return value >= INT16_MIN && value <= INT16_MAX; }
