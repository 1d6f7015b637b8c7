// Small text helpers of the parsers: bounded field copies, decimal numbers and name tables. Every
// function reads only inside the view it is given and never relies on a NUL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// A name-to-number row; a table ends with a row whose name is null, whose value is "other".
struct NameValue {
  const char* name;
  int32_t value;
};

// The value of the row named exactly `name`, or the end row's value.
int32_t PatLookupName(std::string_view name, const NameValue* table);

// Outcome of copying one field.
struct FieldCopy {
  size_t next;     // index just behind the delimiter that ended the field, or the end of the text
  bool overlong;   // the field did not fit; the buffer holds nothing usable
  char stopper;    // the delimiter met, or '\0' at the end of the text
};

// Copies text[start..] up to the first of `delimiters` (or the end, or a NUL) into buffer[size],
// NUL-terminated. A field longer than size - 1 is not cut: the buffer is left empty, `overlong` is
// set and the copy still resumes behind the field's delimiter, so the next field is read intact.
FieldCopy PatCopyField(std::string_view text, size_t start, char* buffer, size_t size, std::string_view delimiters);

// The decimal number at the start of `text` (non-digits end it; none gives 0), saturated at INT32_MAX.
int32_t PatParseNumber(std::string_view text);
