// INI files as text in memory: reading a whole file, finding a section and its keys, and building
// a section as lines to write in one call.
#include "store/ini_text.h"

#include <cstring>

#include "core/system_services.h"
#include "store/ini_access.h"
#include "store/store_text-private.h"

namespace {

// Section names are at most 260 characters; their ANSI form takes at most two bytes each.
constexpr DWORD kSectionChars = 261;
constexpr int kAnsiNameBytes = 522;
// Bytes of a value read through a buffer on the stack.
constexpr DWORD kStackValueBytes = 256;

char FoldAnsi(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The ANSI form of a name into `out` (kAnsiNameBytes + 1 bytes); false when it does not fit whole,
// since a cut name would match a different, shorter one.
bool NameToAnsi(const WCHAR* name, char* out) {
  std::memset(out, 0, kAnsiNameBytes + 1);
  if (name == nullptr) return false;
  const int chars = lstrlenW(name);
  if (chars == 0) return true;
  // One conversion: a name that does not fit fails it as a whole, and is not an error of the
  // caller's (the thread's last error stays as it was).
  const DWORD lastError = GetLastError();
  if (WideCharToMultiByte(CP_ACP, 0, name, chars, out, kAnsiNameBytes, nullptr, nullptr) > 0) return true;
  if (GetLastError() == ERROR_INSUFFICIENT_BUFFER) SetLastError(lastError);
  std::memset(out, 0, kAnsiNameBytes + 1);
  return false;
}

// Zeroes `buffer` and copies at most size - 1 characters of the default; answers their number.
DWORD CopyDefault(WCHAR* buffer, DWORD size, const WCHAR* defaultValue) {
  std::memset(buffer, 0, size * sizeof(WCHAR));
  return sto::CopyCut(buffer, size, defaultValue);
}

// The line that holds `key` in the section, searched from `start` to the section end and then from
// the section start back to `start`; the position after its '=', or null.
const char* FindKeyLine(const char* key, const char* sectionText, const char* start) {
  const char* line = start;
  bool wrapped = false;
  for (;;) {
    if (*line == 0 || *line == '[') {
      if (wrapped) return nullptr;
      wrapped = true;
      line = sectionText;
      continue;
    }
    if (wrapped && line == start) return nullptr;
    const char* at = line;
    if (StoMatchKeyPrefix(key, &at)) return at;
    line = StoNextTextLine(line);
  }
}

}  // namespace

char* StoReadWholeFile(const WCHAR* path) {
  if (path == nullptr) return nullptr;
  // A missing file is created: a settings file that was never written reads as an empty one.
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  char* text = nullptr;
  LARGE_INTEGER size{};
  // The size plus the terminator must stay a positive 32-bit count for the read.
  if (GetFileSizeEx(file, &size) && size.QuadPart >= 0 && size.QuadPart < 0x7FFFFFFF) {
    const DWORD bytes = DWORD(size.QuadPart);
    text = static_cast<char*>(CfgAllocZeroed(SIZE_T(bytes) + 1));
    if (text != nullptr && StoReadFileBytes(file, text, bytes) != LONG(bytes)) {
      CfgFreeIfSet(text);
      text = nullptr;
    }
  }
  CloseHandle(file);
  return text;
}

char* StoReadIniFileText(const WCHAR* path, DWORD /*flags*/) {
  if (path == nullptr || path[0] == 0 || path[1] != u':') return nullptr;
  return StoReadWholeFile(path);
}

DWORD StoFreeIniFileText(char* text) {
  CfgFreeIfSet(text);
  return 1;
}

const char* StoNextTextLine(const char* position) {
  if (position == nullptr) return nullptr;
  while (*position != 0 && !IsLineEnd(*position)) ++position;
  if (*position == '\r') {
    ++position;
    if (*position == '\n') ++position;
  } else if (*position == '\n') {
    ++position;
  }
  return position;
}

BOOL StoMatchSectionHeader(const char* name, const char** position) {
  if (name == nullptr || position == nullptr || *position == nullptr) return FALSE;
  const char* at = *position;
  for (; *name != 0; ++name, ++at) {
    // The text's terminator never equals a name character, so the walk stops at the text's end.
    if (FoldAnsi(*at) != FoldAnsi(*name)) return FALSE;
  }
  if (*at != ']') return FALSE;
  *position = at + 1;
  return TRUE;
}

const char* StoFindIniSectionText(const WCHAR* section, const char* text) {
  if (section == nullptr || text == nullptr) return nullptr;
  WCHAR normalized[kSectionChars] = {};
  if (!sto::CopyWhole(normalized, kSectionChars, section)) return nullptr;
  StoNormalizeSectionName(normalized);
  char name[kAnsiNameBytes + 1];
  if (!NameToAnsi(normalized, name)) return nullptr;
  for (const char* line = text; *line != 0; line = StoNextTextLine(line)) {
    const char* at = line + 1;
    if (*line == '[' && StoMatchSectionHeader(name, &at)) return StoNextTextLine(at);
  }
  return nullptr;
}

BOOL StoMatchKeyPrefix(const char* key, const char** position) {
  if (key == nullptr || position == nullptr || *position == nullptr) return FALSE;
  const char* at = *position;
  for (; *key != 0; ++key, ++at) {
    if (FoldAnsi(*at) != FoldAnsi(*key)) return FALSE;
  }
  if (*at != '=') return FALSE;
  *position = at + 1;
  return TRUE;
}

DWORD StoCopyIniValue(char* buffer, const char* position, DWORD size) {
  if (buffer == nullptr || size == 0) return 0;
  DWORD n = 0;
  if (position != nullptr) {
    while (n + 1 < size && position[n] != 0 && !IsLineEnd(position[n])) {
      buffer[n] = position[n];
      ++n;
    }
  }
  buffer[n] = 0;
  return n;
}

DWORD StoReadIniTextValue(const WCHAR* key, const WCHAR* defaultValue, WCHAR* buffer, DWORD size,
                          const char* sectionText, DWORD* offset) {
  if (buffer == nullptr || size == 0) return 0;
  if (sectionText == nullptr || offset == nullptr) {
    if (offset != nullptr) *offset = 0;
    return CopyDefault(buffer, size, defaultValue);
  }
  char name[kAnsiNameBytes + 1];
  // Each character of the value takes at most two ANSI bytes. Numbers and short texts, most of
  // the keys of a section, are read through the stack.
  const DWORD valueBytes = size * 2 + 1;
  char stackValue[kStackValueBytes];
  char* value = valueBytes <= kStackValueBytes ? stackValue : static_cast<char*>(CfgAllocZeroed(valueBytes));
  auto release = [&] {
    if (value != stackValue) CfgFreeIfSet(value);
  };
  const char* found = nullptr;
  if (value != nullptr && NameToAnsi(key, name) && name[0] != 0)
    found = FindKeyLine(name, sectionText, sectionText + *offset);
  if (found == nullptr) {
    release();
    *offset = 0;
    return CopyDefault(buffer, size, defaultValue);
  }
  std::memset(value, 0, valueBytes);
  StoCopyIniValue(value, found, valueBytes);
  *offset = DWORD(StoNextTextLine(found) - sectionText);
  std::memset(buffer, 0, size * sizeof(WCHAR));
  CfgAnsiToWide(buffer, value, LONG(size));
  release();
  return sto::Length(buffer);
}

INT StoReadIniTextInt(const WCHAR* key, INT defaultValue, const char* sectionText, DWORD* offset) {
  WCHAR text[11];
  if (StoReadIniTextValue(key, u"", text, 11, sectionText, offset) == 0) return defaultValue;
  const WCHAR* at = text;
  const bool negative = *at == u'-';
  if (*at == u'-' || *at == u'+') ++at;
  // Unsigned arithmetic: ten digits may exceed the signed range, and wrap as the stored number did.
  DWORD number = 0;
  for (; *at >= u'0' && *at <= u'9'; ++at) number = number * 10 + DWORD(*at - u'0');
  return INT(negative ? 0u - number : number);
}

namespace {

// The ANSI form of one text of a line: converted once into `held` when it fits there (most keys
// and values do), else only measured and converted again where the line goes.
struct AnsiText {
  char held[256];
  int bytes = 0;
  bool isHeld = false;
};

// Converts or measures `chars` characters of `text`; false when they do not convert.
bool ToAnsi(const WCHAR* text, int chars, AnsiText* out) {
  if (chars == 0) return true;
  // A text too long for the buffer is not an error of the caller's: the thread's last error stays.
  const DWORD lastError = GetLastError();
  out->bytes = WideCharToMultiByte(CP_ACP, 0, text, chars, out->held, int(sizeof(out->held)), nullptr, nullptr);
  if (out->bytes > 0) {
    out->isHeld = true;
    return true;
  }
  SetLastError(lastError);
  out->bytes = WideCharToMultiByte(CP_ACP, 0, text, chars, nullptr, 0, nullptr, nullptr);
  return out->bytes > 0;
}

// The bytes of the line "key=value" CR LF in ANSI, with the ANSI forms of key and value; 0 when
// the line is refused: a line break in key or value (it would end the line early and inject the
// rest as keys of their own) or a text that does not convert.
DWORD LineBytes(const WCHAR* key, const WCHAR* value, AnsiText* keyText, AnsiText* valueText) {
  if (sto::FindLineBreak(key) >= 0 || sto::FindLineBreak(value) >= 0) return 0;
  const int keyChars = lstrlenW(key), valueChars = lstrlenW(value);
  if (keyChars == 0 || !ToAnsi(key, keyChars, keyText) || !ToAnsi(value, valueChars, valueText)) return 0;
  return DWORD(keyText->bytes) + 1 + DWORD(valueText->bytes) + 2;
}

void PutAnsi(char* at, const WCHAR* text, const AnsiText& ansi) {
  if (ansi.bytes == 0) return;
  if (ansi.isHeld)
    std::memcpy(at, ansi.held, size_t(ansi.bytes));
  else
    WideCharToMultiByte(CP_ACP, 0, text, lstrlenW(text), at, ansi.bytes, nullptr, nullptr);
}

// Writes the line LineBytes measured at `at`, and a terminator after it.
void WriteLine(char* at, const WCHAR* key, const WCHAR* value, const AnsiText& keyText, const AnsiText& valueText) {
  PutAnsi(at, key, keyText);
  at += keyText.bytes;
  *at++ = '=';
  PutAnsi(at, value, valueText);
  at += valueText.bytes;
  *at++ = '\r';
  *at++ = '\n';
  *at = 0;
}

// The line of `buffer` (`used` bytes) that starts at `at`: answers where its text ends and sets
// *next to the start of the line after it. The lines hold no NUL (they are made of strings), so
// the first CR or LF ends a line, as for StoNextTextLine; CR LF is one break. Lines are walked
// with memchr rather than byte by byte.
DWORD LineAt(const char* buffer, DWORD at, DWORD used, DWORD* next) {
  const char* line = buffer + at;
  const char* const stop = buffer + used;
  const char* end = static_cast<const char*>(std::memchr(line, '\n', size_t(stop - line)));
  if (end == nullptr) end = stop;
  if (const void* cr = std::memchr(line, '\r', size_t(end - line))) end = static_cast<const char*>(cr);
  const char* after = end;
  if (after < stop && *after == '\r') ++after;
  if (after < stop && *after == '\n') ++after;
  *next = DWORD(after - buffer);
  return DWORD(end - buffer);
}

DWORD HashKeyBytes(const char* name, DWORD length) {
  DWORD hash = 2166136261u;
  for (DWORD i = 0; i < length; ++i) hash = (hash ^ BYTE(FoldAnsi(name[i]))) * 16777619u;
  return hash;
}

bool SameKeyBytes(const char* a, const char* b, DWORD length) {
  for (DWORD i = 0; i < length; ++i) {
    if (FoldAnsi(a[i]) != FoldAnsi(b[i])) return false;
  }
  return true;
}

}  // namespace

DWORD StoAppendIniTextLine(DWORD* offset, const WCHAR* key, const WCHAR* value, char* lineBuffer,
                           DWORD capacity) {
  if (offset == nullptr || key == nullptr || value == nullptr || lineBuffer == nullptr) return 0;
  if (key[0] == 0) return 1;
  AnsiText keyText, valueText;
  // The line, its CR LF and a terminator that keeps the buffer a string.
  const DWORD line = LineBytes(key, value, &keyText, &valueText);
  if (line == 0 || *offset >= capacity || line >= capacity - *offset) return 0;
  WriteLine(lineBuffer + *offset, key, value, keyText, valueText);
  *offset += line;
  return 1;
}

DWORD StoSetIniTextLine(DWORD* offset, const WCHAR* key, const WCHAR* value, char* lineBuffer, DWORD capacity) {
  if (offset == nullptr || key == nullptr || value == nullptr || lineBuffer == nullptr || *offset >= capacity) return 0;
  if (key[0] == 0) return 1;
  char narrow[256];
  const int keyBytes = WideCharToMultiByte(CP_ACP, 0, key, lstrlenW(key), narrow, int(sizeof(narrow)), nullptr, nullptr);
  if (keyBytes <= 0) return 0;
  DWORD at = 0;
  while (at < *offset) {
    DWORD next = 0;
    const DWORD end = LineAt(lineBuffer, at, *offset, &next);
    const char* line = lineBuffer + at;
    if (end - at > DWORD(keyBytes) && line[keyBytes] == '=' && SameKeyBytes(line, narrow, DWORD(keyBytes))) {
      std::memmove(lineBuffer + at, lineBuffer + next, *offset - next);
      *offset -= next - at;
      lineBuffer[*offset] = 0;
      break;
    }
    at = next;
  }
  return StoAppendIniTextLine(offset, key, value, lineBuffer, capacity);
}

// --- Lines set through an index of their keys -------------------------------------------------------
//
// The records list the buffer's lines in order. A line that a later one of its key replaced stays
// where it is, dead, until the lines are put in order: when the space behind the last line runs
// out, when a key needs the plain search, and at the end. The live lines of each key are chained
// in buffer order, so a replacement takes the first of them, as the search would.

StoIniLineSetter::StoIniLineSetter(char* lineBuffer, DWORD capacity, DWORD* offset)
    : buffer_(lineBuffer), capacity_(capacity), offset_(offset) {}

StoIniLineSetter::~StoIniLineSetter() {
  Finish();
  CfgFreeIfSet(records_);
  CfgFreeIfSet(slots_);
}

void StoIniLineSetter::Finish() {
  if (!indexed_) return;
  Compact();
  indexed_ = false;
  *offset_ = live_;
  if (live_ < capacity_) buffer_[live_] = 0;
}

void StoIniLineSetter::Compact() {
  DWORD to = 0;
  for (DWORD i = 0; i < recordCount_; ++i) {
    const Record& r = records_[i];
    if (r.dead) continue;
    if (r.start != to) std::memmove(buffer_ + to, buffer_ + r.start, r.length);
    to += r.length;
  }
  live_ = to;
  end_ = to;
}

void StoIniLineSetter::Forget() {
  recordCount_ = 0;
  nameCount_ = 0;
  if (slots_ != nullptr) std::memset(slots_, 0, SIZE_T(slotCount_) * sizeof(Slot));
}

bool StoIniLineSetter::Reindex() {
  Forget();
  // A full buffer takes no key: the plain search answers so, and leaves it as it is.
  if (*offset_ >= capacity_) return false;
  live_ = *offset_;
  end_ = live_;
  for (DWORD at = 0; at < live_;) {
    DWORD next = 0;
    const DWORD end = LineAt(buffer_, at, live_, &next);
    const void* equals = std::memchr(buffer_ + at, '=', end - at);
    const DWORD name = equals != nullptr ? DWORD(static_cast<const char*>(equals) - (buffer_ + at)) : kNoName;
    if (!AddRecord(at, next - at, name)) return false;
    at = next;
  }
  return true;
}

StoIniLineSetter::Slot* StoIniLineSetter::FindSlot(const char* name, DWORD length, DWORD hash) {
  for (DWORD i = hash & (slotCount_ - 1);; i = (i + 1) & (slotCount_ - 1)) {
    Slot& slot = slots_[i];
    if (!slot.used) return &slot;
    if (slot.hash == hash && slot.nameLength == length && SameKeyBytes(buffer_ + slot.nameAt, name, length)) return &slot;
  }
}

bool StoIniLineSetter::RoomForRecord() {
  if (recordCount_ < recordCapacity_) return true;
  const DWORD capacity = recordCapacity_ == 0 ? 512 : recordCapacity_ * 2;
  auto* grown = static_cast<Record*>(CfgAllocZeroed(SIZE_T(capacity) * sizeof(Record)));
  if (grown == nullptr) return false;
  if (records_ != nullptr) std::memcpy(grown, records_, SIZE_T(recordCount_) * sizeof(Record));
  CfgFreeIfSet(records_);
  records_ = grown;
  recordCapacity_ = capacity;
  return true;
}

bool StoIniLineSetter::AddRecord(DWORD start, DWORD length, DWORD nameLength) {
  if (!RoomForRecord()) return false;
  const DWORD index = recordCount_++;
  records_[index] = Record{start, length, 0, false};
  // A line without '=' is no key's line: the search never takes it.
  if (nameLength == kNoName) return true;
  if (2 * (nameCount_ + 1) > slotCount_) {
    const DWORD count = slotCount_ == 0 ? 1024 : slotCount_ * 2;
    auto* slots = static_cast<Slot*>(CfgAllocZeroed(SIZE_T(count) * sizeof(Slot)));
    if (slots == nullptr) return false;
    for (DWORD i = 0; i < slotCount_; ++i) {
      if (!slots_[i].used) continue;
      for (DWORD j = slots_[i].hash & (count - 1);; j = (j + 1) & (count - 1)) {
        if (!slots[j].used) {
          slots[j] = slots_[i];
          break;
        }
      }
    }
    CfgFreeIfSet(slots_);
    slots_ = slots;
    slotCount_ = count;
  }
  const DWORD hash = HashKeyBytes(buffer_ + start, nameLength);
  Slot* slot = FindSlot(buffer_ + start, nameLength, hash);
  if (!slot->used) {
    // The name stays readable where it was first seen: a name's slot outlives its lines only until
    // the lines are put in order, and dead lines keep their bytes until then.
    *slot = Slot{hash, nameLength, start, index + 1, index + 1, true};
    ++nameCount_;
  } else if (slot->first == 0) {
    slot->first = slot->last = index + 1;
  } else {
    records_[slot->last - 1].next = index + 1;
    slot->last = index + 1;
  }
  return true;
}

DWORD StoIniLineSetter::Set(const WCHAR* key, const WCHAR* value) {
  if (buffer_ == nullptr || offset_ == nullptr) return 0;
  if (!indexed_ && !failed_) {
    indexed_ = Reindex();
    failed_ = !indexed_;
  }
  const DWORD used = indexed_ ? live_ : *offset_;
  if (key == nullptr || value == nullptr || used >= capacity_) return 0;
  if (key[0] == 0) return 1;
  char narrow[256];
  const int keyBytes = WideCharToMultiByte(CP_ACP, 0, key, lstrlenW(key), narrow, int(sizeof(narrow)), nullptr, nullptr);
  if (keyBytes <= 0) return 0;
  // A key holding '=' matches lines by more than their names: it takes the plain search, as does
  // every key once memory for the index ran out.
  if (!indexed_ || std::memchr(narrow, '=', size_t(keyBytes)) != nullptr) {
    Finish();
    return StoSetIniTextLine(offset_, key, value, buffer_, capacity_);
  }
  const DWORD hash = HashKeyBytes(narrow, DWORD(keyBytes));
  Slot* slot = slotCount_ != 0 ? FindSlot(narrow, DWORD(keyBytes), hash) : nullptr;
  if (slot != nullptr && slot->used && slot->first != 0) {
    Record& old = records_[slot->first - 1];
    old.dead = true;
    live_ -= old.length;
    slot->first = old.next;
    if (slot->first == 0) slot->last = 0;
  }
  AnsiText keyText, valueText;
  const DWORD line = LineBytes(key, value, &keyText, &valueText);
  if (line == 0 || line >= capacity_ - live_) return 0;
  if (line >= capacity_ - end_) {
    // The dead lines' space is taken back; the records and chains are made again from the lines
    // now in order.
    Compact();
    *offset_ = live_;
    indexed_ = Reindex();
    if (!indexed_) {
      failed_ = true;
      return StoAppendIniTextLine(offset_, key, value, buffer_, capacity_);
    }
  }
  if (!RoomForRecord()) {
    // Without memory for the line's record the lines are put in order and this key and the ones
    // after it take the plain way.
    Finish();
    failed_ = true;
    return StoAppendIniTextLine(offset_, key, value, buffer_, capacity_);
  }
  const DWORD start = end_;
  WriteLine(buffer_ + start, key, value, keyText, valueText);
  end_ += line;
  live_ += line;
  if (!AddRecord(start, line, DWORD(keyBytes))) {
    // The line and its record are there; without room for its name the lines are put in order and
    // the keys after it take the plain search.
    Compact();
    *offset_ = live_;
    buffer_[live_] = 0;
    indexed_ = false;
    failed_ = true;
  }
  return 1;
}

DWORD StoSplitSectionLines(WCHAR* text, DWORD length) {
  if (text == nullptr) return 0;
  // Rewritten in place: the result is never longer than the text, so no copy (and no allocation
  // that could fail halfway through a save) is needed.
  DWORD out = 0;
  for (DWORD in = 0; in < length; ++in) {
    const WCHAR c = text[in];
    if (c == u'\r' || c == u'\n') {
      text[out++] = 0;
      if (in + 1 < length && (text[in + 1] == u'\r' || text[in + 1] == u'\n')) ++in;
    } else {
      text[out++] = c;
    }
  }
  return out;
}

DWORD StoWriteIniTextSection(const WCHAR* section, const char* lines, DWORD length, const WCHAR* file) {
  if (section == nullptr || lines == nullptr || file == nullptr || length > kStoSectionLineBufferBytes) return 0;
  WCHAR name[kSectionChars] = {};
  if (!sto::CopyWhole(name, kSectionChars, section)) return 0;
  StoNormalizeSectionName(name);
  // A byte never becomes more than one character, so the text's own length bounds the wide copy:
  // a buffer of the largest section for every save would cost each save far more memory to clear
  // than its text. Two more characters for the NULs that end the last line and the list.
  const DWORD capacity = length < kStoSectionWideChars ? length : kStoSectionWideChars;
  auto* wide = static_cast<WCHAR*>(CfgAllocZeroed((SIZE_T(capacity) + 2) * sizeof(WCHAR)));
  if (wide == nullptr) return 0;
  int chars = 0;
  if (length > 0) {
    chars = MultiByteToWideChar(CP_ACP, 0, lines, int(length), wide, int(capacity));
    if (chars <= 0) {
      CfgFreeIfSet(wide);
      return 0;
    }
  }
  const DWORD used = StoSplitSectionLines(wide, DWORD(chars));
  wide[used] = 0;
  wide[used + 1] = 0;
  const BOOL written = WritePrivateProfileSectionW(name, wide, file);
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, file);
  CfgFreeIfSet(wide);
  return written ? 1 : 0;
}

WCHAR* StoNormalizeSectionName(WCHAR* name) {
  for (WCHAR* at = name; at != nullptr && *at != 0; ++at) {
    if (*at == u'[' || *at == u']') *at = u',';
  }
  return name;
}
