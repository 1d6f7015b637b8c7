// The record of printer escape 122, which the printer interface sends the graphics library at the
// start of every document: the names of the three page-number forms of header and footer. Both
// libraries speak it; this is its one declaration.
#pragma once

#include <windows.h>

#include <cstddef>

// The escape that carries the table.
constexpr int kEscapeTextTable = 122;

#pragma pack(push, 1)
// One record: 526 bytes, little-endian, no padding (a table is a whole number of these records).
// A key of 0 marks the end record.
struct EscapeTextRecord {
  WORD key;          // option code of xdmHFPageForm
  WORD stringId;     // resource string of the text
  WCHAR text[260];   // up to 259 characters and a terminating zero
  BYTE reserved[2];  // completes the record's fixed size; no reader uses it
};
#pragma pack(pop)
static_assert(sizeof(EscapeTextRecord) == 526, "the escape's record size is fixed");
static_assert(offsetof(EscapeTextRecord, text) == 4);

// Records before the end record; a table holds one more, all zero. Receivers take the records by
// position, so the order of the rows is part of the format.
constexpr size_t kEscapeTextRows = 3;
constexpr size_t kEscapeTextTableBytes = (kEscapeTextRows + 1) * sizeof(EscapeTextRecord);  // 2,104

struct EscapeTextKey {
  WORD key;
  WORD stringId;
};
// The rows in their order: the alphabetic page-number form, the form with a dot, the character form.
constexpr EscapeTextKey kEscapeTextKeys[kEscapeTextRows] = {{731, 15000}, {733, 15001}, {735, 15002}};
