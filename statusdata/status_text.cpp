/*
 * Turns a printer's engine statuses into one localized sentence, and names trays, bins and
 * optional devices. The path is select, build, format: the codes that win by priority go into one
 * array, are expanded into message-and-place records in a second, and the first record's message
 * becomes the sentence, with the places of the whole record list put in for %s. Codes are matched
 * against the tables as unsigned decimal text, so table rows can be literal numbers or patterns.
 * Both the sentence and the names end in the same string loader, which reads the module's string
 * resources and converts them to the current language's ANSI code page.
 */
#include "status_text.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "managed_names.h"
#include "printer_info.h"
#include "status_errors.h"
#include "status_state.h"
#include "status_tables.h"

namespace {

constexpr uint32_t kNoPriority = 65535;
// Stands in for a status when the printer does not answer; the tables see it as the text
// "4294967042".
constexpr int32_t kNoResponseCode = -254;
// Room for the longest code text: a 32-bit unsigned number has at most 10 digits, plus the NUL.
constexpr size_t kCodeTextSize = 16;

// A row that spells the code exactly beats any pattern row, wherever the two stand in the table,
// which is why there are two passes. Within a pass the first matching row counts. A code without a
// row gets 65535 rather than an error.
uint32_t PriorityOf(Table<PriorityRow> table, int32_t code) {
  char text[kCodeTextSize];
  PatCodeText(code, text, sizeof(text));
  for (const PriorityRow& row : table) {
    if (std::strcmp(row.pattern, text) == 0) return row.priority;
  }
  for (const PriorityRow& row : table) {
    if (PatMatchCodePattern(text, row.pattern)) return row.priority;
  }
  return kNoPriority;
}

// Converts UTF-16 text to the ANSI code page `codePage` into buffer[size], cut to fit without
// splitting a double-byte character; a character the page lacks becomes the page's default character.
void WideToCodePage(UINT codePage, std::u16string_view text, char* buffer, size_t size) {
  if (size == 0) return;
  buffer[0] = '\0';
  // WideCharToMultiByte treats a length of 0 as an error, so empty text is finished here.
  if (text.empty()) return;
  const int cap = size - 1 > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(size - 1);
  int n = WideCharToMultiByte(codePage, 0, reinterpret_cast<const WCHAR*>(text.data()),
                              static_cast<int>(text.size()), buffer, cap, nullptr, nullptr);
  if (n <= 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
    // The text does not fit: convert into a scratch copy and keep what fits, never half a
    // double-byte character.
    int need = WideCharToMultiByte(codePage, 0, reinterpret_cast<const WCHAR*>(text.data()),
                                   static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    if (need > 0) {
      std::string whole(static_cast<size_t>(need), '\0');
      WideCharToMultiByte(codePage, 0, reinterpret_cast<const WCHAR*>(text.data()),
                          static_cast<int>(text.size()), whole.data(), need, nullptr, nullptr);
      n = 0;
      // Steps over whole characters only. With cap 5 and three double-byte characters n goes 0, 2,
      // 4; the next step would reach 6, so 4 bytes are kept.
      while (n < cap) {
        const int step = IsDBCSLeadByteEx(codePage, static_cast<BYTE>(whole[n])) ? 2 : 1;
        if (n + step > cap) break;
        n += step;
      }
      std::memcpy(buffer, whole.data(), static_cast<size_t>(n));
    }
  }
  buffer[n > 0 ? n : 0] = '\0';
}

// Returns a pointer into the table itself; JoinLocationNames subtracts the table's start from it
// to get the row's position.
const MessageRow* FindMessage(Table<MessageRow> table, int32_t code) {
  for (const MessageRow& row : table) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

// Engine-status text of the first node with `code` (its service-call tail is shown at level 2).
const char* StatusTextOf(const PrinterInfoEx* info, int32_t code) {
  // The count bounds the walk, so it ends even when the nodes are linked in a circle.
  uint32_t seen = 0;
  for (const InfoNode* node = info->pEngineStatus; node != nullptr && seen < kPatMaxListNodes; node = node->next, ++seen) {
    const auto* status = reinterpret_cast<const EngineStatusNode*>(node);
    if (status->code == code) return status->text;
  }
  return "";
}

// The record starts zeroed and at most 255 bytes of `extra` are copied, so the text stays
// NUL-terminated. Returns false when the append fails.
bool AddRecord(RecordArray* records, int32_t message, int32_t location, std::string_view extra = {}) {
  StatusRecord record{message, location, {}};
  const size_t n = extra.size() < sizeof(record.extra) - 1 ? extra.size() : sizeof(record.extra) - 1;
  if (n != 0) std::memcpy(record.extra, extra.data(), n);
  return PatArrayAppend(records, &record);
}

// The names of the records' places, in the order of the location table, joined by the separator.
uint32_t JoinLocationNames(const RecordArray* records, std::string* joined) {
  const Table<MessageRow> names = PatMessageTable(3);
  // Positions in the name table of the distinct places, in arrival order.
  size_t positions[64];
  size_t count = 0;
  RecordIterator it = PatArrayBegin(records);
  for (const void* at; (at = PatIterNext(&it)) != nullptr;) {
    const int32_t location = static_cast<const StatusRecord*>(at)->location;
    if (location == 0) continue;
    const MessageRow* row = FindMessage(names, location);
    // One unknown place gives up the whole list before any name is added; PatFormatStatusText then
    // drops the %s and keeps the rest of the sentence.
    if (row == nullptr) return kPatErrorNoData;
    const size_t position = static_cast<size_t>(row - names.rows);
    bool repeat = false;
    for (size_t i = 0; i < count && !repeat; ++i) repeat = positions[i] == position;
    // Distinct places beyond the 64th are left out instead of overrunning the array.
    if (!repeat && count < sizeof(positions) / sizeof(positions[0])) positions[count++] = position;
  }
  // Insertion sort keeps equal positions in arrival order.
  for (size_t i = 1; i < count; ++i) {
    for (size_t j = i; j > 0 && positions[j - 1] > positions[j]; --j) std::swap(positions[j - 1], positions[j]);
  }
  char separator[16] = "";
  uint32_t result = 0;
  // The separator is itself a localized string, needed only from two places on.
  if (count > 1) result = PatLoadStatusString(3500, separator, sizeof(separator));
  for (size_t i = 0; i < count; ++i) {
    char name[256];
    result = PatLoadStatusString(names.rows[positions[i]].stringId, name, sizeof(name));
    if (i != 0) *joined += separator;
    *joined += name;
  }
  return result;
}

}  // namespace

// Each lower-case letter is an independent wildcard: "40123" matches "401xx" although 2 and 3
// differ. Digits and upper-case letters must be equal.
bool PatMatchCodePattern(std::string_view text, std::string_view pattern) {
  if (text.size() != pattern.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != pattern[i] && !(pattern[i] >= 'a' && pattern[i] <= 'z')) return false;
  }
  return true;
}

int PatCodeText(int32_t code, char* buffer, size_t size) {
  // The step through uint32_t matters where long has 64 bits: without it -254 would be
  // sign-extended and print as a 20-digit number that no row could spell.
  return std::snprintf(buffer, size, "%lu", static_cast<unsigned long>(static_cast<uint32_t>(code)));
}

uint32_t PatSelectStatusCodes(uint32_t type, const PrinterInfoEx* info, RecordArray* codes) {
  const Table<PriorityRow> table = PatPriorityTable(type);
  if (table.count == 0) return kPatErrorNoData;
  // Starts one above kNoPriority, so when no code has a row they all tie at 65535 and are all
  // selected. With no status at all nothing is stored and the result is still 0.
  uint32_t best = kNoPriority + 1;
  // Two passes over the statuses (and the no-response code last): the best priority, then its codes.
  auto forEachCode = [&](auto&& fn) {
    uint32_t seen = 0;
    for (const InfoNode* n = info->pEngineStatus; n != nullptr && seen < kPatMaxListNodes; n = n->next, ++seen) {
      if (!fn(reinterpret_cast<const EngineStatusNode*>(n)->code)) return false;
    }
    return info->noResponse == 0 || fn(kNoResponseCode);
  };
  forEachCode([&](int32_t code) {
    const uint32_t priority = PriorityOf(table, code);
    if (priority < best) best = priority;
    return true;
  });
  // The callback yields false only when a winning code cannot be appended, so `stored` being false
  // means memory ran out.
  const bool stored = forEachCode([&](int32_t code) {
    const uint32_t value = static_cast<uint32_t>(code);
    return PriorityOf(table, code) != best || PatArrayAppend(codes, &value);
  });
  if (!stored) return ERROR_NOT_ENOUGH_MEMORY;
  // Ascending as unsigned numbers, equal codes kept in list order.
  const uint32_t count = PatArrayCount(codes);
  // Array positions count from 1, so the insertion sort starts at the second element. The
  // no-response code, 4294967042 as unsigned, lands behind codes such as 40100.
  for (uint32_t i = 2; i <= count; ++i) {
    for (uint32_t j = i; j > 1; --j) {
      auto* a = static_cast<uint32_t*>(PatArrayAt(codes, j - 1));
      auto* b = static_cast<uint32_t*>(PatArrayAt(codes, j));
      if (*a <= *b) break;
      std::swap(*a, *b);
    }
  }
  return 0;
}

uint32_t PatBuildStatusRecords(uint32_t type, const PrinterInfoEx* info, const RecordArray* codes,
                               RecordArray* records) {
  const Table<LocationRow> locations = PatLocationTable((type & kPatVariantFlag) != 0);
  RecordIterator it = PatArrayBegin(codes);
  for (uint32_t value; PatIterNextCopy(&it, &value);) {
    const auto code = static_cast<int32_t>(value);
    bool ok = true;
    // This code bypasses the location table: place 28 is always recorded, place 29 only when
    // device 37 or 118 is present.
    if (code == 42005) {
      ok = AddRecord(records, 42005, 28);
      if (ok && (PatHasDevice(info, 37) || PatHasDevice(info, 118))) ok = AddRecord(records, 42005, 29);
    } else if (code == 40800) {
      const std::string_view text = StatusTextOf(info, code);
      // The last "SC" in the printer's text starts the tail, so "Call SC542" yields "SC542".
      // Without one the record has an empty extra.
      const size_t sc = text.rfind("SC");
      ok = AddRecord(records, 40800, 0, sc == std::string_view::npos ? std::string_view() : text.substr(sc));
    } else {
      char text[kCodeTextSize];
      PatCodeText(code, text, sizeof(text));
      // Must be known before any record is added, since a pattern row may stand ahead of the exact
      // one. Every row of the chosen sort adds a record, which is how one code comes to concern
      // several places.
      bool exact = false;
      for (const LocationRow& row : locations) exact = exact || std::strcmp(row.pattern, text) == 0;
      for (const LocationRow& row : locations) {
        const bool match = exact ? std::strcmp(row.pattern, text) == 0 : PatMatchCodePattern(text, row.pattern);
        if (match && ok) ok = AddRecord(records, row.message, row.location);
      }
    }
    if (!ok) return ERROR_NOT_ENOUGH_MEMORY;
  }
  return 0;
}

uint32_t PatLoadStatusString(uint32_t id, char* buffer, size_t size) {
  if (size != 0) buffer[0] = '\0';
  const WORD language = PatCurrentLanguage();
  char codePageText[16] = "";
  if (GetLocaleInfoA(language, LOCALE_IDEFAULTANSICODEPAGE, codePageText, sizeof(codePageText)) <= 0) {
    return kPatErrorLocale;
  }
  // The locale reports its code page as decimal text, for example "1252".
  const UINT codePage = static_cast<UINT>(std::strtoul(codePageText, nullptr, 10));
  const HMODULE module = PatModule();
  // String resources are stored in blocks of 16, numbered from 1. Id 3500 is in block 3500 / 16 +
  // 1 = 219, at index 3500 & 15 = 12.
  HRSRC found = FindResourceExA(module, MAKEINTRESOURCEA(RT_STRING_ID), MAKEINTRESOURCEA((id >> 4) + 1), language);
  const auto* units = found ? static_cast<const char16_t*>(LockResource(LoadResource(module, found))) : nullptr;
  if (units == nullptr) return kPatErrorNoData;
  const size_t total = SizeofResource(module, found) / sizeof(char16_t);
  size_t at = 0;
  // Each string is a length unit followed by that many UTF-16 units without a NUL, so the earlier
  // strings of the block have to be stepped over one by one.
  for (uint32_t skip = id & 15; skip > 0 && at < total; --skip) at += 1 + units[at];
  // Both the length unit and the text it announces must lie inside the resource.
  if (at >= total || at + 1 + units[at] > total) return kPatErrorNoData;
  WideToCodePage(codePage, std::u16string_view(units + at + 1, units[at]), buffer, size);
  return 0;
}

uint32_t PatFormatStatusText(uint32_t type, uint32_t level, const RecordArray* records, char* out) {
  out[0] = '\0';
  if (level != 1 && level != 2) return kPatErrorNoData;
  const auto* first = static_cast<const StatusRecord*>(PatArrayAt(records, 1));
  // Only the first record chooses the message; the others contribute nothing but their places.
  const MessageRow* row = first ? FindMessage(PatMessageTable((type & kPatVariantFlag) ? 2 : 1), first->message) : nullptr;
  if (row == nullptr) return kPatErrorNoData;
  char message[kPatTextSize];
  if (uint32_t rc = PatLoadStatusString(row->stringId + (level == 2 ? 1000 : 0), message, sizeof(message))) return rc;

  std::string text;
  std::string places;
  // Places are looked up at the first %s only, so a message without one cannot suffer from an
  // unknown place.
  int placesState = 0;  // 0 not built yet, 1 built, -1 cannot be built
  const std::string_view source(message);
  for (size_t i = 0; i < source.size(); ++i) {
    if (source.compare(i, 2, "%s") == 0) {
      if (placesState == 0) placesState = JoinLocationNames(records, &places) == 0 ? 1 : -1;
      // The place list goes in whole or not at all: if it would bring the text to 512 bytes or
      // more, the %s just disappears.
      if (placesState == 1 && text.size() + places.size() < kPatTextSize) text += places;
      ++i;
      continue;
    }
    text += source[i];
  }
  if (level == 2 && first->message == 40800) text += first->extra;
  if (text.size() > kPatTextSize - 1) text.resize(kPatTextSize - 1);
  std::memcpy(out, text.c_str(), text.size() + 1);
  return 0;
}

uint32_t PatStatusTextOfRecord(uint32_t type, const PrinterInfoEx* info, uint32_t level, char* out) {
  out[0] = '\0';
  RecordArray codes;
  RecordArray records;
  // The element sizes must agree with the types the select and build steps read and write through.
  PatArrayInit(&codes, sizeof(uint32_t), 20);
  PatArrayInit(&records, sizeof(StatusRecord), 10);
  uint32_t rc = PatSelectStatusCodes(type, info, &codes) != 0 ? ERROR_NOT_ENOUGH_MEMORY : 0;
  if (rc == 0 && PatBuildStatusRecords(type, info, &codes, &records) != 0) rc = ERROR_NOT_ENOUGH_MEMORY;
  // Errors up to here skip the later steps but not the two frees below.
  if (rc == 0) rc = PatFormatStatusText(type, level, &records, out);
  PatArrayFree(&codes);
  PatArrayFree(&records);
  return rc;
}

namespace {

// Names a monitor passes are its own C strings; compared only up to this many characters.
constexpr size_t kMaxNameLength = 256;

}  // namespace

uint32_t PatGetDeviceNameText(uint32_t kind, const void* key, char* out) {
  out[0] = '\0';
  if (key == nullptr) return ERROR_INVALID_PARAMETER;
  uint32_t id = 0;
  if (kind == 1 || kind == 2) {
    const char* name = static_cast<const char*>(key);
    // Looking one character past the limit keeps a longer name at 257 characters, so it cannot
    // pass for a name of exactly 256.
    const std::string_view asked(name, strnlen(name, kMaxNameLength + 1));
    const ManagedName* row = kind == 1 ? PatFindTrayName(asked) : PatFindBinName(asked);
    if (row == nullptr) return ERROR_INVALID_PARAMETER;
    id = row->stringId;
  } else if (kind == 3) {
    int32_t code = 0;
    // Copied bytewise, so `key` need not be aligned for a 32-bit read.
    std::memcpy(&code, key, sizeof(code));
    const ManagedCode* row = PatFindDeviceCode(code);
    if (row == nullptr) return kPatErrorNoData;
    id = row->stringId;
  } else {
    return ERROR_INVALID_PARAMETER;
  }
  return PatLoadStatusString(id, out, kPatTextSize);
}
