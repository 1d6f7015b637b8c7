#include "field_text.h"

#include <cstring>
#include <limits>

int32_t PatLookupName(std::string_view name, const NameValue* table) {
  for (; table->name != nullptr; ++table) {
    if (name == table->name) return table->value;
  }
  return table->value;
}

FieldCopy PatCopyField(std::string_view text, size_t start, char* buffer, size_t size, std::string_view delimiters) {
  if (start > text.size()) start = text.size();
  size_t end = start;
  while (end < text.size() && text[end] != '\0' && delimiters.find(text[end]) == std::string_view::npos) ++end;
  FieldCopy result{end, false, '\0'};
  if (end < text.size() && text[end] != '\0') {
    result.stopper = text[end];
    result.next = end + 1;
  }
  const size_t length = end - start;
  if (size == 0) return FieldCopy{result.next, true, result.stopper};
  if (length > size - 1) {
    buffer[0] = '\0';
    result.overlong = true;
    return result;
  }
  if (length != 0) std::memcpy(buffer, text.data() + start, length);
  buffer[length] = '\0';
  return result;
}

int32_t PatParseNumber(std::string_view text) {
  int64_t value = 0;
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    if (value > kMax) return static_cast<int32_t>(kMax);
  }
  return static_cast<int32_t>(value);
}
