// Steps every export of the status library shares: the interface-version check and the last error
// set on every return.
#pragma once

#include <windows.h>

#include <cstdint>

// Only the low byte of an interface version counts.
constexpr bool PatInterfaceIs(DWORD version, DWORD expected) { return (version & 0xFF) == expected; }

// Sets the thread's last error to `error`; TRUE for 0, else FALSE.
inline BOOL PatFinish(uint32_t error) {
  SetLastError(error);
  return error == 0 ? TRUE : FALSE;
}

// The ending of the exports that hand out a new object: sets the last error and returns `object`
// (null on failure).
template <typename Pointer>
Pointer PatFinishWith(uint32_t error, Pointer object) {
  SetLastError(error);
  return object;
}
