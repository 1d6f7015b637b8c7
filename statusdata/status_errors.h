// Error codes of the status library: the system codes it uses and its own range.
#pragma once

#include <cstdint>

#include "winplat/errors.h"

// The status library's own last-error values, above the system range.
constexpr uint32_t kPatErrorLocale = 0x20000001;      // unknown language, or its locale data unreadable
constexpr uint32_t kPatErrorNoAnswer = 0x20000002;    // a reply does not answer its query
constexpr uint32_t kPatErrorNoPalette = 0x20000003;   // the pictures carry no palette
constexpr uint32_t kPatErrorNoData = 0x2000FFFF;      // no table, row or string for the request

// Minimum version word of a caller's printer-information record.
constexpr uint32_t kPatMinRecordVersion = 404;

// Device types: the low 16 bits select the device; bit 31 marks the variant tables.
constexpr uint32_t kPatVariantFlag = 0x80000000u;
inline bool PatIsDeviceType(uint32_t type) {
  const uint32_t low = type & 0xFFFFu;
  return low == 1 || low == 2 || low == 4 || low == 8 || low == 0x8000;
}
