// What the header generator's files share: the running text of one pass, the record of one item
// command, and the emitters that more than one file calls.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "db/db.h"
#include "model/model_blob.h"

// The text of one pass. Measuring (no buffer) only counts; writing copies into the caller's
// buffer and never past its capacity. Both passes count the same way, so a text that would not
// fit, or whose length leaves the signed 32-bit range, marks the pass failed instead of being cut.
class GrHeaderText {
 public:
  GrHeaderText(BYTE* buffer, LONG capacity) : buffer_(capacity > 0 ? buffer : nullptr), capacity_(capacity) {}
  bool Writing() const { return buffer_ != nullptr; }
  bool Failed() const { return failed_; }
  int64_t Length() const { return position_; }

  void Append(std::string_view bytes);
  void AppendDecimal(int64_t value);
  // Overwrites the last byte appended (in the write pass; the length stays).
  void ReplaceLast(char byte);

 private:
  BYTE* buffer_;
  int64_t capacity_;
  int64_t position_ = 0;
  bool failed_ = false;
};

// One item command being emitted: the setting, a copy of its description node and its value.
struct GrItemCommand {
  DriverContext* context;
  ContextSettingItem* item;
  DescriptionItemNode node;
  WORD variant;       // the variant the command named
  DWORD type;         // the node's type word without the Identity bit
  ULONG_PTR value;    // CfgReadOptionValue: option code, number or text address
  const char* prefix; // the node's option command pair; either may be null
  const char* suffix;
};

// The option command pair around `text` (any may be null): prefix, text, suffix, nothing else.
void GrAppendWrappedText(GrHeaderText& out, const char* prefix, const char* suffix, const char* text);
void GrAppendWrappedText(GrHeaderText& out, const GrItemCommand& command, const char* text);
// The item's prefix, the decimal of `value` (a minus sign for negative values), its suffix.
void GrAppendWrappedNumber(GrHeaderText& out, const GrItemCommand& command, int64_t value);
// "@PJL SET <name> = <value> \r\n"; nothing when the name or the value is null.
void GrEmitPjlSetLine(GrHeaderText& out, const char* name, const char* value);

// The Boolean formatter: prefix, the true (value non-zero) or false text, suffix; nothing when the
// node has no record or the chosen text is absent.
int GrFormatBooleanValue(const GrItemCommand& command, GrHeaderText& out);
// The command text of the first value entry of a list-typed node whose code matches `matches`,
// or null.
const char* GrFindValueCommandText(const DescriptionItemNode& node, WORD optionCode);
// The command multiplier and divisor of a Numeric node: 1 when the node has no record (answer 0),
// both 1 when both are 0; answers 1 when the pair may be used (a divisor of 0 with a multiplier
// may not).
int GrGetNumericScale(const DescriptionItemNode& node, int64_t* multiplier, int64_t* divisor);
// The item's value as a signed number: signed value types sign-extended, others as stored.
int64_t GrSignedSettingValue(const ContextSettingItem* item, ULONG_PTR value);

// Converts at most `maxChars` UTF-16 units of `text` (terminated or not) to ANSI into `out`
// (`outBytes` bytes, always terminated, cut when longer). Answers the byte length.
size_t GrWideToAnsi(const WCHAR* text, size_t maxChars, char* out, size_t outBytes);

// Runs the header handler of the item's setting. 1 when the command was handled (nothing else is
// written for it), 0 when the setting has no handler of this library.
int GrEmitSpecialItem(const GrItemCommand& command, GrHeaderText& out);

// Bytes of the path and name buffers of the handlers, terminator not counted.
constexpr size_t kGrPathBytes = 260;
