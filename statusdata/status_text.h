// Status texts: the status codes that win by priority, the messages and places they stand for, and
// the localized sentence built from them; localized names of trays, bins and optional devices.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "containers.h"

struct PrinterInfoEx;

// One message to show: the message code, the place it concerns and, for a service call, the tail
// of the printer's own text.
struct StatusRecord {
  int32_t message;
  int32_t location;  // 0: none
  char extra[256];
};
static_assert(sizeof(StatusRecord) == 264);

constexpr size_t kPatTextSize = 512;  // status texts hold at most 511 characters

// True when `text` matches `pattern`: same length, each character equal or standing against a
// lower-case letter of the pattern.
bool PatMatchCodePattern(std::string_view text, std::string_view pattern);
// The decimal text of a status code as an unsigned number ("4294967042" for -254).
int PatCodeText(int32_t code, char* buffer, size_t size);

// Fills `codes` (a RecordArray of 4-byte codes) with the codes of the highest priority for `type`
// (the full 32-bit type), ascending as unsigned numbers. 0, or 0x2000FFFF for a type without
// priority table; 8 when memory runs out.
uint32_t PatSelectStatusCodes(uint32_t type, const PrinterInfoEx* info, RecordArray* codes);
// Fills `records` (a RecordArray of StatusRecord) for the selected codes; 0 or 8.
uint32_t PatBuildStatusRecords(uint32_t type, const PrinterInfoEx* info, const RecordArray* codes,
                               RecordArray* records);
// The sentence of the first record at `level` (1 short, 2 long) into out[kPatTextSize]; 0, or
// 0x2000FFFF (no table, message or string), 0x20000001 (locale data unreadable). Empty on failure.
uint32_t PatFormatStatusText(uint32_t type, uint32_t level, const RecordArray* records, char* out);
// Loads string `id` of the current language into buffer[size], in that language's ANSI code page.
uint32_t PatLoadStatusString(uint32_t id, char* buffer, size_t size);
// The status text of a merged record at `level`, selecting and building as above; selection and
// record failures are reported as 8, text failures keep their codes.
uint32_t PatStatusTextOfRecord(uint32_t type, const PrinterInfoEx* info, uint32_t level, char* out);

// Localized name of a tray (kind 1, `key` its management name), an output bin (kind 2, likewise) or
// an optional device (kind 3, `key` points to its 32-bit management code) into out[kPatTextSize].
// 0, 87 (kind, or a tray or bin name not known), 0x2000FFFF (device code not known) or the load error.
uint32_t PatGetDeviceNameText(uint32_t kind, const void* key, char* out);
