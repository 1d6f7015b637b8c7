// The header generator's walk: command lists, conditional blocks, item commands and their
// formatters by UI type, the device-font and font-substitution lines, and the producers of the
// three header records. Both passes run the same code; only GrHeaderText knows whether bytes are
// copied, so the measured length is the written length by construction.
#include "pjl_header.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/settings_store.h"
#include "core/system_services.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "pjl_header_private.h"
#include "store/font_lists.h"
#include "store/setting_codec.h"
#include "db/ini_keys.h"

namespace {

// A node with this bit matches whatever variant is asked for in GrFindItemCommandNode.
// GrEmitItemCommand strips the bit, so that 0x1008 is formatted as the numeric type 0x008.
constexpr DWORD kIdentityBit = 0x1000;
// Keeps an item away from the formatters; GrEmitSpecialItem still gets its chance first.
constexpr DWORD kTypeUnknownBit = 0x2000;
constexpr DWORD kTypePickOne = 0x001;
constexpr DWORD kTypeBoolean = 0x004;
constexpr DWORD kTypeNumeric = 0x008;
constexpr DWORD kTypeString = 0x010;
// The low byte of this type and of the next two pick types is 0x01, that of kTypePickOne, so
// GrGetItemBaseType returns 1 for all of them. The formatter table compares the whole value and
// needs a row for each.
constexpr DWORD kTypePickPage = 0x101;
constexpr DWORD kTypePickSlot = 0x201;
constexpr DWORD kTypeFontTbl = 0x401;

// Value types of text settings: ANSI and UTF-16.
constexpr DWORD kValueTypeAnsiAlt = 7;
constexpr DWORD kValueTypeAnsi = 10;
constexpr DWORD kValueTypeWide = 11;
constexpr DWORD kValueTypeWideAlt = 13;

// Both font lines open a quote here that CloseFontLine has to close.
constexpr char kDeviceFontLine[] = "@PJL SET DEVFONTID = \"";
constexpr char kFontTableLine[] = "@PJL SET SUBFONTTABLE = \"";
constexpr char kQuotedLineEnd[] = " \r\n";
constexpr size_t kFontNameBytes = 32;

// Callers test the field for 0 first, since 0 means that there is no text.
const char* TextAt(uint64_t field) { return reinterpret_cast<const char*>(MdlAddress(field)); }

// --- Formatters by UI type ------------------------------------------------------------------------

int GrFormatPickOneValue(const GrItemCommand& command, GrHeaderText& out) {
  // The option code is compared as 16 bits. Without a match, or when the option has no command,
  // the prefix and suffix are left out too.
  if (const char* text = GrFindValueCommandText(command.node, WORD(command.value))) {
    GrAppendWrappedText(out, command, text);
  }
  return 0;
}

int GrFormatNumericValue(const GrItemCommand& command, GrHeaderText& out) {
  int64_t multiplier = 1;
  int64_t divisor = 1;
  if (!GrGetNumericScale(command.node, &multiplier, &divisor)) return 0;
  // Multiplied before dividing, so that the fraction is lost only once: 7 with the scale 10/4
  // gives 70 / 4 = 17, while dividing first would give 10. The division cuts toward zero.
  GrAppendWrappedNumber(out, command, GrSignedSettingValue(command.item, command.value) * multiplier / divisor);
  return 0;
}

// A text that would end the quoted PJL value it is written into, or start a line of its own.
bool BreaksPjlValue(std::string_view text) {
  for (char c : text) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there, and
    // accented letters would count as control characters.
    if (c == '"' || static_cast<unsigned char>(c) < 0x20) return true;
  }
  return false;
}

// Returns -1 only for a text setting without an address. Other values that cannot be written are
// skipped with 0, and the rest of the list goes on.
int GrFormatStringValue(const GrItemCommand& command, GrHeaderText& out) {
  const DWORD valueType = CfgTypeWordValueType(command.item->typeWord);
  // A description may declare any setting a String item: only a text setting's value is the
  // address of its text; any other value is a number and has no text to write.
  const bool wide = valueType == kValueTypeWide || valueType == kValueTypeWideAlt;
  // Stands before the null test, so that a numeric setting of 0 is skipped and does not fail the
  // whole text.
  if (!wide && valueType != kValueTypeAnsi && valueType != kValueTypeAnsiAlt) return 0;
  // GrEmitCommandList stops at this -1, and GrBuildCommandListText reports it as failure.
  if (command.value == 0) return -1;
  const size_t fieldBytes = CfgTypeWordSize(command.item->typeWord);
  const char* text = reinterpret_cast<const char*>(command.value);
  char* converted = nullptr;
  if (wide) {
    const auto* wideText = reinterpret_cast<const WCHAR*>(command.value);
    const size_t maxChars = fieldBytes / 2;
    size_t chars = 0;
    while (chars < maxChars && wideText[chars] != 0) ++chars;
    // Two ANSI bytes for each UTF-16 unit plus room for the end: 10 units give 22, and 23 bytes
    // are allocated.
    const size_t bytes = chars * 2 + 2;
    converted = static_cast<char*>(CfgAllocZeroed(bytes + 1));
    if (converted == nullptr) return 0;
    // Passing the exact count makes GrWideToAnsi see a full field, so it works from a terminated
    // copy of its own and never reads past the setting.
    GrWideToAnsi(wideText, chars, converted, bytes + 1);
    text = converted;
  }
  // The converted text is terminated, so its length needs no bound. An ANSI setting may fill its
  // field without a terminator and is cut at the field size.
  const std::string_view view(text, strnlen(text, converted != nullptr ? SIZE_T(-1) : fieldBytes));
  // Texts come from applications (DEVMODE, escapes) and the job-code store: one that would close
  // the quoted value or start a new line would add PJL commands of its own, so it is left out.
  if (!view.empty() && !BreaksPjlValue(view)) {
    // Prefix, text and suffix go out separately because the view need not end in a zero byte.
    GrAppendWrappedText(out, command.prefix, nullptr, nullptr);
    out.Append(view);
    GrAppendWrappedText(out, nullptr, command.suffix, nullptr);
  }
  // Not before this point: the view still points into this buffer while it is appended.
  CfgFreeIfSet(converted);
  return 0;
}

// One row ties an exact type value to its formatter. A type without a row writes nothing and
// counts as success.
struct Formatter {
  DWORD type;
  int (*format)(const GrItemCommand& command, GrHeaderText& out);
};
constexpr Formatter kFormatters[] = {
    {kTypePickOne, GrFormatPickOneValue},   {kTypePickPage, GrFormatPickOneValue},
    {kTypePickSlot, GrFormatPickOneValue},  {kTypeFontTbl, GrFormatPickOneValue},
    {kTypeBoolean, GrFormatBooleanValue},   {kTypeNumeric, GrFormatNumericValue},
    {kTypeString, GrFormatStringValue},
};

// --- Font lines -----------------------------------------------------------------------------------

// Records of a list setting that may be read: the count, cut to the array's real extent when the
// array is a block whose size is known.
size_t ListRecords(const void* array, LONG count, size_t recordSize) {
  // The count comes from a signed setting, so negative values have to be ruled out before the
  // conversion to size_t.
  if (array == nullptr || count <= 0) return 0;
  size_t records = size_t(count);
  // GlobalSize gives 0 when it cannot tell the size; the stated count then stands. Otherwise only
  // whole records count: a 200-byte block holds 3 records of 64 bytes, even if the setting says
  // 10.
  if (const SIZE_T bytes = GlobalSize(const_cast<void*>(array)); bytes != 0) {
    records = std::min(records, size_t(bytes / recordSize));
  }
  return records;
}

// Writes at most 32 bytes of a name. The name field may lack a terminator, so the conversion is
// bounded by kFontNameChars.
void AppendFontName(GrHeaderText& out, const WCHAR* name) {
  char ansi[kFontNameBytes + 1];
  const size_t length = GrWideToAnsi(name, kFontNameChars, ansi, sizeof ansi);
  out.Append(std::string_view(ansi, length));
}

// Closes a font line whose last byte is the "/" after the last entry.
void CloseFontLine(GrHeaderText& out) {
  // Overwriting the last slash leaves the length as it was: 1+Courier/2+Arial/ becomes
  // 1+Courier/2+Arial" before the line end is added.
  out.ReplaceLast('"');
  out.Append(kQuotedLineEnd);
}

int GrEmitDeviceFontIds(DriverContext* context, GrHeaderText& out) {
  // Cut to a signed 16-bit count: 0xFFFF becomes -1, for which ListRecords returns no records.
  const auto count = SHORT(CfgGetSettingValue(context, kSetDeviceFontNum));
  const void* array = reinterpret_cast<const void*>(CfgGetSettingValue(context, kSetDeviceFont));
  const size_t records = ListRecords(array, count, sizeof(DeviceFontRecord));
  const auto* bytes = static_cast<const BYTE*>(array);
  auto fontAt = [&](size_t i) { return MdlReadRecord<DeviceFontRecord>(bytes + i * sizeof(DeviceFontRecord)); };
  constexpr DWORD kEmptySlot = 0xFFFF;
  // A line without any font would be a lone quote: no line at all is written then.
  bool any = false;
  // Looks ahead and stops at the first used slot, so the line is opened only when at least one
  // entry will follow.
  for (size_t i = 0; i < records && !any; ++i) any = (DWORD(fontAt(i).number) & 0xFFFF) != kEmptySlot;
  if (!any) return 0;
  out.Append(kDeviceFontLine);
  for (size_t i = 0; i < records; ++i) {
    const DeviceFontRecord font = fontAt(i);
    // Only the low 16 bits are the font's id; the same mask is used in the look-ahead, so both
    // loops agree on which slots are empty.
    const DWORD id = DWORD(font.number) & 0xFFFF;
    if (id == kEmptySlot) continue;
    out.AppendDecimal(id);
    out.Append("+");
    AppendFontName(out, font.name);
    out.Append("/");
  }
  CloseFontLine(out);
  return 0;
}

// Returns the entry's place in the description, not a copy, so the caller reads it through
// MdlReadRecord again. Null for a type whose values are not in the font form, or when no entry has
// the code.
const FontValueEntry* FindFontValue(const DescriptionItemNode& node, WORD optionCode) {
  if (MdlValueFormOfType(node.type) != kMdlFormFont) return nullptr;
  for (uint64_t at = node.values; at != 0;) {
    const FontValueEntry entry = MdlReadRecord<FontValueEntry>(MdlAddress(at));
    if (WORD(entry.value.code) == optionCode) return reinterpret_cast<const FontValueEntry*>(MdlAddress(at));
    at = entry.value.next;
  }
  return nullptr;
}

// The chosen option only decides whether the line is written, by having a pair count above 0. The
// names themselves come from the font table setting.
void GrEmitFontSubstitutionTable(const GrItemCommand& command, GrHeaderText& out) {
  const FontValueEntry* value = FindFontValue(command.node, WORD(command.value));
  if (value == nullptr || MdlReadRecord<FontValueEntry>(value).pairCount <= 0) return;
  const auto count = SHORT(CfgGetSettingValue(command.context, kSetFontTableNum));
  const void* array = reinterpret_cast<const void*>(CfgGetSettingValue(command.context, kSetFontTable));
  const size_t records = ListRecords(array, count, sizeof(FontTableRecord));
  // Leaving before the line is opened ensures that CloseFontLine finds a slash to replace.
  if (records == 0) return;
  out.Append(kFontTableLine);
  for (size_t i = 0; i < records; ++i) {
    const auto pair = MdlReadRecord<FontTableRecord>(static_cast<const BYTE*>(array) + i * sizeof(FontTableRecord));
    AppendFontName(out, pair.trueTypeName);
    out.Append("+");
    AppendFontName(out, pair.deviceName);
    out.Append("/");
  }
  CloseFontLine(out);
}

// --- Lists ----------------------------------------------------------------------------------------

int GrEmitItemCommand(DriverContext* context, WORD symbol, WORD variant, GrHeaderText& out) {
  ContextSettingItem* item = CfgFindSettingItemByElement(context, symbol);
  const DescriptionItemNode* node = GrFindItemCommandNode(symbol, variant, context);
  // Either one missing fails the whole text, not just this item.
  if (item == nullptr || node == nullptr) return -1;
  GrItemCommand command{context, item, MdlReadRecord<DescriptionItemNode>(node), variant, 0, 0, nullptr, nullptr};
  // The formatter table and the font table test below compare exact values, so the identity bit
  // has to go first.
  command.type = command.node.type & ~kIdentityBit;
  command.value = CfgReadOptionValue(context, item);
  if (command.node.commands != 0) {
    const auto pair = MdlReadRecord<OptionCommandPair>(MdlAddress(command.node.commands));
    // The first text goes before the value and the second after it. A missing one stays null,
    // which the append helpers skip.
    command.prefix = pair.first != 0 ? TextAt(pair.first) : nullptr;
    command.suffix = pair.second != 0 ? TextAt(pair.second) : nullptr;
  }
  // A special item that was handled ends here: neither a formatter nor the font substitution line
  // follows.
  if (item->specialCode != 0 && GrEmitSpecialItem(command, out)) return 0;
  if (command.type & kTypeUnknownBit) return 0;
  int result = 0;
  for (const Formatter& f : kFormatters) {
    if (f.type == command.type) {
      result = f.format(command, out);
      break;
    }
  }
  // An addition to the option's own command, written after it; it does not change the result.
  if (command.type == kTypeFontTbl) GrEmitFontSubstitutionTable(command, out);
  return result;
}

// Declared ahead because lists and blocks call each other: a list can hold a block, and a block's
// branch is again a list.
int GrEmitConditionalBlock(DriverContext* context, const void* at, GrHeaderText& out);

// Walks the chain of nodes in order and writes each one's bytes. Output already appended stays in
// place when a later node fails; the caller learns of it from the -1.
int GrEmitCommandList(DriverContext* context, uint64_t first, GrHeaderText& out) {
  int result = 0;
  for (uint64_t at = first; at != 0;) {
    CommandNode node{};
    // The kind decides how long a node is, so the first 16 bytes are read alone and the rest only
    // once the size is known. Reading a full CommandNode at once could run past a short node at
    // the end of the data.
    std::memcpy(&node, MdlAddress(at), 16);
    const uint32_t size = MdlCommandNodeSize(node.kind);
    // A size of 0 marks a kind that cannot be walked, so the list fails here and does not reach
    // the default case below.
    if (size == 0) return -1;
    std::memcpy(&node, MdlAddress(at), size);
    switch (node.kind) {
      case 1:
        result = GrEmitItemCommand(context, node.u.item.symbol, WORD(node.u.item.number), out);
        break;
      case 2: {
        const auto length = static_cast<int64_t>(node.u.length);
        // The stored length includes one byte that is not written: a length of 6 appends 5 bytes,
        // and a length of 1 appends nothing.
        if (node.string != 0 && length > 1) out.Append(std::string_view(TextAt(node.string), size_t(length - 1)));
        result = 0;
        break;
      }
      case 3:
        result = node.u.block != 0 ? GrEmitConditionalBlock(context, MdlAddress(node.u.block), out) : 0;
        break;
      default:  // 4: the font commands
        result = GrEmitDeviceFontIds(context, out);
        break;
    }
    // Only -1 stops the walk. Any other result is replaced by that of the next node, so the caller
    // gets the last one.
    if (result == -1) return -1;
    at = node.next;
  }
  return result;
}

int GrEmitConditionalBlock(DriverContext* context, const void* at, GrHeaderText& out) {
  const auto block = MdlReadRecord<CommandBlock>(at);
  // A block without a condition takes its first branch.
  const bool chosen = block.condition == 0 || MdlEvalCondition(MdlAddress(block.condition), context) != 0;
  const uint64_t list = chosen ? block.thenNodes : block.elseNodes;
  // A branch may be empty; nothing is written then, and that is success.
  return list != 0 ? GrEmitCommandList(context, list, out) : 0;
}

int BuildPositionText(DriverContext* context, MdlHeaderCommandList position, LONG capacity, BYTE* buffer,
                      LONG* length) {
  // No context, no model and no list at this position all end in a null list, which yields an
  // empty text and not an error.
  const ModelDescription* model = context != nullptr ? context->model : nullptr;
  const void* list = model != nullptr && model->commandLists[position] != 0 ? MdlAddress(model->commandLists[position])
                                                                             : nullptr;
  return GrBuildCommandListText(context, list, capacity, buffer, length);
}

}  // namespace

// --- Shared parts ---------------------------------------------------------------------------------

void GrHeaderText::Append(std::string_view bytes) {
  if (bytes.empty()) return;
  // Added in 64 bits, so that a sum beyond the LONG range can still be compared below.
  const int64_t end = position_ + int64_t(bytes.size());
  // Without a buffer only the LONG range limits the text; with one, the capacity does too. With a
  // capacity of 10 and 8 bytes written, 5 more give 13: the append fails and copies nothing.
  if (end > std::numeric_limits<LONG>::max() || (buffer_ != nullptr && end > capacity_)) {
    failed_ = true;
  } else if (buffer_ != nullptr && !failed_) {
    std::memcpy(buffer_ + position_, bytes.data(), bytes.size());
  }
  // Moves on even after a failure, so the length still tells how much room the text needs. The
  // cap, one above the largest LONG, keeps later appends failing without the sum growing further.
  position_ = std::min<int64_t>(end, int64_t(std::numeric_limits<LONG>::max()) + 1);
}

void GrHeaderText::AppendDecimal(int64_t value) {
  // Enough for the longest value, 19 digits and a sign. Filled from the end: -45 puts 5 at index
  // 23, 4 at 22 and the sign at 21, and 3 bytes are appended from there.
  char digits[24];
  size_t n = 0;
  // Built from the magnitude as unsigned, so the most negative value prints as well.
  uint64_t magnitude = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
  // Runs at least once, so that 0 is written as one digit.
  do {
    digits[sizeof digits - 1 - n++] = char('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) digits[sizeof digits - 1 - n++] = '-';
  Append(std::string_view(digits + sizeof digits - n, n));
}

// Leaves the position alone, so that measuring and writing count the same length. Does nothing
// while measuring, after a failure or on an empty text.
void GrHeaderText::ReplaceLast(char byte) {
  if (buffer_ != nullptr && !failed_ && position_ > 0) buffer_[position_ - 1] = BYTE(byte);
}

// Mind the order of the arguments: the text comes last in the call but is written between prefix
// and suffix. Null parts are left out, which lets callers write the two ends in separate calls.
void GrAppendWrappedText(GrHeaderText& out, const char* prefix, const char* suffix, const char* text) {
  if (prefix != nullptr) out.Append(prefix);
  if (text != nullptr) out.Append(text);
  if (suffix != nullptr) out.Append(suffix);
}

void GrAppendWrappedText(GrHeaderText& out, const GrItemCommand& command, const char* text) {
  GrAppendWrappedText(out, command.prefix, command.suffix, text);
}

void GrAppendWrappedNumber(GrHeaderText& out, const GrItemCommand& command, int64_t value) {
  GrAppendWrappedText(out, command.prefix, nullptr, nullptr);
  out.AppendDecimal(value);
  GrAppendWrappedText(out, nullptr, command.suffix, nullptr);
}

// The value goes out without quotes of its own: COPIES and 2 give @PJL SET COPIES = 2, a space and
// the line end. A value that needs quotes must bring them.
void GrEmitPjlSetLine(GrHeaderText& out, const char* name, const char* value) {
  if (name == nullptr || value == nullptr) return;
  out.Append("@PJL SET ");
  out.Append(name);
  out.Append(" = ");
  out.Append(value);
  out.Append(kQuotedLineEnd);
}

int GrFormatBooleanValue(const GrItemCommand& command, GrHeaderText& out) {
  if (command.node.values == 0 || MdlValueFormOfType(command.node.type) != kMdlFormBoolean) return 0;
  const auto record = MdlReadRecord<BooleanValueRecord>(MdlAddress(command.node.values));
  // Any value other than 0 takes the true command. If that side has no command, the prefix and
  // suffix are not written either.
  const uint64_t text = command.value != 0 ? record.trueCommand : record.falseCommand;
  if (text != 0) GrAppendWrappedText(out, command, TextAt(text));
  return 0;
}

const char* GrFindValueCommandText(const DescriptionItemNode& node, WORD optionCode) {
  const MdlValueForm form = MdlValueFormOfType(node.type);
  // Only these forms start with a ValueEntry, the layout that the walk below reads.
  if (form != kMdlFormList && form != kMdlFormPage && form != kMdlFormSlot && form != kMdlFormFont) return nullptr;
  for (uint64_t at = node.values; at != 0;) {
    const ValueEntry entry = MdlReadRecord<ValueEntry>(MdlAddress(at));
    // The first entry with the code decides, even when it has no command; a later duplicate is not
    // looked at.
    if (WORD(entry.code) == optionCode) return entry.command != 0 ? TextAt(entry.command) : nullptr;
    at = entry.next;
  }
  return nullptr;
}

// Returns 1 when the value may be written with the scale, and 0 when nothing should be written. A
// result of 1 leaves a divisor that is not 0, on which GrFormatNumericValue relies.
int GrGetNumericScale(const DescriptionItemNode& node, int64_t* multiplier, int64_t* divisor) {
  *multiplier = 1;
  *divisor = 1;
  if (node.values == 0 || MdlValueFormOfType(node.type) != kMdlFormNumeric) return 0;
  const auto record = MdlReadRecord<NumericValueRecord>(MdlAddress(node.values));
  // Read as unsigned 16 bits: 0xFFFF is 65535, not -1.
  const auto m = int64_t(uint16_t(record.extra[3]));
  const auto d = int64_t(uint16_t(record.extra[4]));
  // A statement without the pair leaves both 0: the value stands as it is. A divisor of 0 next to
  // a multiplier has no meaning, and nothing is written for it.
  if (m == 0 && d == 0) return 1;
  if (d == 0) return 0;
  *multiplier = m;
  *divisor = d;
  return 1;
}

int64_t GrSignedSettingValue(const ContextSettingItem* item, ULONG_PTR value) {
  const DWORD type = item != nullptr ? CfgTypeWordValueType(item->typeWord) : 0;
  // The value is kept as 32 bits, so the setting's type decides on the sign: 0xFFFFFFFF is -1 for
  // a signed type and 4294967295 otherwise.
  if (type == kTypeS8 || type == kTypeS16 || type == kTypeS32) return LONG(DWORD(value));
  return int64_t(DWORD(value));
}

size_t GrWideToAnsi(const WCHAR* text, size_t maxChars, char* out, size_t outBytes) {
  if (out == nullptr || outBytes == 0) return 0;
  // Set before the early returns, so the caller has a terminated, empty text even when nothing is
  // converted.
  out[0] = 0;
  if (text == nullptr || maxChars == 0) return 0;
  size_t chars = 0;
  while (chars < maxChars && text[chars] != 0) ++chars;
  // The converter wants a terminated text: a field that fills its whole width gets a copy.
  WCHAR* copy = nullptr;
  // No terminator was found within maxChars. The copy is zeroed and one unit longer, which
  // supplies it.
  if (chars == maxChars) {
    copy = static_cast<WCHAR*>(CfgAllocZeroed((chars + 1) * sizeof(WCHAR)));
    if (copy == nullptr) return 0;
    std::memcpy(copy, text, chars * sizeof(WCHAR));
    text = copy;
  }
  // One byte is held back for the terminator that the next line sets, whatever the converter did;
  // the strlen below depends on it.
  CfgWideToAnsi(out, text, LONG(outBytes - 1));
  out[outBytes - 1] = 0;
  CfgFreeIfSet(copy);
  return std::strlen(out);
}

// --- Lookups --------------------------------------------------------------------------------------

const DescriptionItemNode* GrFindItemCommandNode(WORD symbol, WORD variant, DriverContext* context) {
  const ModelDescription* model = context != nullptr ? context->model : nullptr;
  if (model == nullptr) return nullptr;
  for (uint64_t at = model->firstItem; at != 0;) {
    const auto node = MdlReadRecord<DescriptionItemNode>(MdlAddress(at));
    // The first match in chain order wins, so a node with the identity bit hides later nodes of
    // the same symbol, even one with the exact variant.
    if (node.symbol == symbol && (node.variant == variant || (node.type & kIdentityBit) != 0)) {
      return reinterpret_cast<const DescriptionItemNode*>(MdlAddress(at));
    }
    at = node.next;
  }
  return nullptr;
}

DWORD GrGetItemBaseType(DWORD settingId, DriverContext* context) {
  const DescriptionItemNode* node = MdlLookupItemNode(settingId, context);
  // 0 stands for a missing node as well as for a low byte of 0, so callers cannot tell the two
  // apart.
  return node != nullptr ? MdlReadRecord<DescriptionItemNode>(node).type & 0xFF : 0;
}

DWORD GrGetLogFileName(WCHAR* buffer, DWORD size, DriverContext* context) {
  if (buffer == nullptr || size < sizeof(WCHAR)) return 0;
  buffer[0] = 0;
  if (context == nullptr || !StoGetPrinterDataValue(context->printer, buffer, size, kPrinterDataLogFileName)) {
    // Cleared again because a failed read may have left something in the buffer.
    buffer[0] = 0;
    return 0;
  }
  // The size is in bytes: 520 bytes hold 260 units, so the last one is at index 259. A stored name
  // without a terminator is cut there.
  buffer[size / sizeof(WCHAR) - 1] = 0;
  return 1;
}

// --- Producers ------------------------------------------------------------------------------------

int GrBuildCommandListText(DriverContext* context, const void* list, LONG capacity, BYTE* buffer,
                           LONG* length) {
  // A null buffer only measures. A caller runs this once for the length, then again with a buffer
  // of that size and the settings unchanged.
  GrHeaderText out(buffer, capacity);
  int result = list != nullptr ? GrEmitConditionalBlock(context, list, out) : 0;
  if (out.Failed()) result = -1;
  // Set on failure too, so a caller whose buffer was too small learns the length needed.
  if (length != nullptr) *length = LONG(std::min<int64_t>(out.Length(), std::numeric_limits<LONG>::max()));
  if (result < 0) return -1;
  // A writing run returns 0 on success. A measuring run returns 1 when there is text to write and
  // 0 when there is none.
  return out.Writing() ? 0 : (out.Length() > 0 ? 1 : 0);
}

int GrBuildJobStartText(DriverContext* context, LONG capacity, BYTE* buffer, LONG* length) {
  return BuildPositionText(context, kMdlListJobStart, capacity, buffer, length);
}

int GrBuildPageStartText(DriverContext* context, LONG capacity, BYTE* buffer, LONG* length) {
  return BuildPositionText(context, kMdlListPageStart, capacity, buffer, length);
}

int GrBuildPageEndText(DriverContext* context, LONG capacity, BYTE* buffer, LONG* length) {
  return BuildPositionText(context, kMdlListPageEnd, capacity, buffer, length);
}
