#include "field_text.h"

#include <cstring>
#include <limits>

int32_t PatLookupName(std::string_view name, const NameValue* table) {
  // Row names hold no NUL, so a name holding one matches no row. Otherwise rows are compared in place,
  // without measuring each row's name first: the row must hold the name and end right behind it.
  const bool comparable = name.find('\0') == std::string_view::npos;
  for (; table->name != nullptr; ++table) {
    const char* row = table->name;
    if (comparable && std::strncmp(row, name.data(), name.size()) == 0 && row[name.size()] == '\0') {
      return table->value;
    }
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
