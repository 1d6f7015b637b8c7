#include "escape_texts.h"

#include <cstring>

#include "escapes.h"

namespace {

std::mutex g_tableLock;

// Fixed keys and string ids, empty texts until the first escape 122; the all-zero end record
// stays last. Escape 122 fills the texts by position, so the order of the rows is part of the
// escape's format.
EscapeTextRecord g_table[kEscapeTextRows + 1] = {
    {kEscapeTextKeys[0].key, kEscapeTextKeys[0].stringId, {}, {}},
    {kEscapeTextKeys[1].key, kEscapeTextKeys[1].stringId, {}, {}},
    {kEscapeTextKeys[2].key, kEscapeTextKeys[2].stringId, {}, {}},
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

void GrStoreEscapeTexts(const BYTE* received, SIZE_T bytes) {
  if (received == nullptr) return;
  // Only whole records are read: a table cut short ends where its last whole record ends.
  const SIZE_T records = bytes / sizeof(EscapeTextRecord);
  GrEscapeTextTableAccess access;
  auto table = access.Records();
  constexpr size_t kTextChars = std::size(EscapeTextRecord{}.text);
  for (SIZE_T i = 0; i < records && i < table.size() && table[i].key != 0; ++i) {
    EscapeTextRecord in;
    std::memcpy(&in, received + i * sizeof(EscapeTextRecord), sizeof in);
    if (in.key == 0) break;
    // Position decides, not the key; the text is cut to the field and always terminated.
    size_t length = 0;
    while (length + 1 < kTextChars && in.text[length] != 0) ++length;
    std::memset(table[i].text, 0, sizeof table[i].text);
    std::memcpy(table[i].text, in.text, length * sizeof(WCHAR));
  }
}
