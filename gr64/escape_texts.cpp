#include "escape_texts.h"

namespace {

std::mutex g_tableLock;

// Fixed keys and string ids, empty texts until the first escape 122; the all-zero end record
// stays last. Escape 122 fills the texts by position, so the order of the rows is part of the
// escape's format.
EscapeTextRecord g_table[kEscapeTextRows + 1] = {
    {731, 15000, {}, {}},  // alphabetic page-number form
    {733, 15001, {}, {}},  // alphabetic form with a dot
    {735, 15002, {}, {}},  // character form
    {0, 0, {}, {}},
};

}  // namespace

GrEscapeTextTableAccess::GrEscapeTextTableAccess() : guard_(g_tableLock) {}

std::span<EscapeTextRecord, kEscapeTextRows + 1> GrEscapeTextTableAccess::Records() {
  return std::span<EscapeTextRecord, kEscapeTextRows + 1>(g_table);
}

WORD GrFindPageFormStringId(WORD optionCode) {
  if (optionCode == 0) return 0;
  GrEscapeTextTableAccess access;
  for (const EscapeTextRecord& record : access.Records()) {
    if (record.key == 0) break;
    if (record.key == optionCode) return record.stringId;
  }
  return 0;
}
