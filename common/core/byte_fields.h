// Unaligned reads and writes of fixed-width fields at byte offsets of a record (DEVMODE, settings
// block); used only inside the settings core.
#pragma once

#include <cstring>

#include <windows.h>

template <typename T>
T CfgReadField(const void* base, DWORD offset) {
  T value;
  std::memcpy(&value, static_cast<const BYTE*>(base) + offset, sizeof(T));
  return value;
}

template <typename T>
void CfgWriteField(void* base, DWORD offset, T value) {
  std::memcpy(static_cast<BYTE*>(base) + offset, &value, sizeof(T));
}
