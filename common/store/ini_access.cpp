// INI wrappers, file operations, file-name parts, HKLM reads and the locale's region defaults.
#include "store/ini_access.h"

#include <cstring>

#include "core/driver_context.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "store/ini_text.h"
#include "store/paths.h"
#include "store/store_text-private.h"
#include "text/wide_text.h"
#include "db/ini_keys.h"

namespace {

// Bytes of the scratch copy of a section name: 260 characters and the terminator, plus one.
constexpr SIZE_T kSectionScratchBytes = 522;

// A zeroed scratch copy of a section name with '[' and ']' made safe; null when none can be
// allocated, or when the name is longer than a section name may be (cut, it would name another
// section). A null section stays null (it lists the sections of the file).
struct SectionScratch {
  explicit SectionScratch(const WCHAR* section) {
    if (sto::Length(section) >= kSectionScratchBytes / sizeof(WCHAR)) return;
    buffer = static_cast<WCHAR*>(CfgAllocZeroed(kSectionScratchBytes));
    if (buffer == nullptr) return;
    sto::CopyCut(buffer, kSectionScratchBytes / sizeof(WCHAR), section);
    StoNormalizeSectionName(buffer);
    name = section != nullptr ? buffer : nullptr;
  }
  ~SectionScratch() { CfgFreeIfSet(buffer); }
  SectionScratch(const SectionScratch&) = delete;
  SectionScratch& operator=(const SectionScratch&) = delete;

  WCHAR* buffer = nullptr;
  const WCHAR* name = nullptr;
};

// Two path buffers of the installing functions, freed on every path out.
struct PathPair {
  PathPair()
      : source(static_cast<WCHAR*>(CfgAllocZeroed(MAX_PATH * sizeof(WCHAR)))),
        target(static_cast<WCHAR*>(CfgAllocZeroed(MAX_PATH * sizeof(WCHAR)))) {}
  ~PathPair() {
    CfgFreeIfSet(source);
    CfgFreeIfSet(target);
  }
  PathPair(const PathPair&) = delete;
  PathPair& operator=(const PathPair&) = delete;
  bool ok() const { return source != nullptr && target != nullptr; }

  WCHAR* source;
  WCHAR* target;
};

// Kind 1 installs only a missing target and never overwrites; the others replace a target whose
// last-write time fails the comparison.
DWORD InstallFile(const WCHAR* source, const WCHAR* target, DWORD kind, DWORD compareMode) {
  if (source[0] == 0 || target[0] == 0) return 0;
  if (sto::EqualNoCase(source, target)) return 1;
  if (kind == 1) {
    if (!StoFileExists(source)) return 0;
    if (StoFileExists(target)) return 1;
    return StoCopyFileNormal(source, target, FALSE);
  }
  if (!StoFileExists(source) || StoCompareFileTimes(source, target, compareMode)) return 0;
  // A read-only target would refuse the copy: its attributes are reset, and the copy replaces it
  // in one step, so a copy that fails leaves the installed file as it was.
  if (StoFileExists(target)) SetFileAttributesW(target, FILE_ATTRIBUTE_NORMAL);
  return StoCopyFileNormal(source, target, FALSE);
}

// The driver directory of the context's driver record followed by `name`, into `path`.
void DriverFilePath(DriverContext* context, const WCHAR* name, WCHAR* path) {
  const ContextWorkArea* work = CfgGetWorkArea(context);
  StoGetDriverDirectoryFromInfo(context != nullptr ? context->printer : nullptr, path,
                                work != nullptr ? work->driverInfo : nullptr);
  if (path[0] != 0 && !sto::AppendWhole(path, MAX_PATH, {name})) path[0] = 0;
}

bool ReadFileTime(const WCHAR* path, ULONGLONG* time) {
  HANDLE file = CreateFileW(path, 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  const BOOL ok = GetFileInformationByHandle(file, &info);
  CloseHandle(file);
  if (!ok) return false;
  *time = (ULONGLONG(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime;
  return true;
}

// The companion applications whose installation the driver asks about.
struct CompanionKey {
  DWORD kind;
  const WCHAR* key;
  const WCHAR* value;  // a 4-byte value that is non-zero once the companion is installed
};
constexpr CompanionKey kCompanions[] = {
    {2, u"Software\\TAVEN\\Quorvel\\Sammelo", u"INSTALL_COUNT"},
    {8, u"Software\\TAVEN\\Quorvel\\Preview", u"VERSION"},
};

}  // namespace

// --- INI wrappers --------------------------------------------------------------------------------

UINT StoReadIniInt(const WCHAR* section, const WCHAR* key, INT defaultValue, const WCHAR* file) {
  SectionScratch scratch(section);
  if (scratch.buffer == nullptr) return UINT(defaultValue);
  return GetPrivateProfileIntW(scratch.name, key, defaultValue, file);
}

DWORD StoReadIniString(const WCHAR* section, const WCHAR* key, const WCHAR* defaultValue, WCHAR* buffer,
                       DWORD size, const WCHAR* file) {
  SectionScratch scratch(section);
  if (scratch.buffer == nullptr) {
    if (buffer == nullptr || size == 0) return 0;
    std::memset(buffer, 0, size * sizeof(WCHAR));
    return sto::CopyCut(buffer, size, defaultValue);
  }
  return GetPrivateProfileStringW(scratch.name, key, defaultValue, buffer, size, file);
}

BOOL StoWriteIniString(const WCHAR* section, const WCHAR* key, const WCHAR* value, const WCHAR* file) {
  // A line break in a key or value would inject lines into the file.
  if (sto::FindLineBreak(key) >= 0 || sto::FindLineBreak(value) >= 0) return FALSE;
  SectionScratch scratch(section);
  if (scratch.buffer == nullptr) return FALSE;
  const BOOL written = WritePrivateProfileStringW(scratch.name, key, value, file);
  // All three null makes the system write its cached copy, so other processes see the change.
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, file);
  return written;
}

namespace {

// Characters a section may have to be merged with new keys; a larger one is refused whole.
constexpr DWORD kMergeSectionChars = 1u << 20;

bool IsBlank(WCHAR c) { return c == u' ' || c == u'\t'; }

// A key that a write of it alone would store under that same name: one line, not empty, no '='
// (it would end the name early), not read back as a header or a comment.
bool IsPlainKey(const WCHAR* key) {
  if (key == nullptr) return false;
  const WCHAR* start = key;
  while (IsBlank(*start)) ++start;
  if (*start == 0 || *start == u'[' || *start == u';') return false;
  for (const WCHAR* c = key; *c != 0; ++c) {
    if (*c == u'=' || *c == u'\r' || *c == u'\n') return false;
  }
  return true;
}

// Characters of `text` up to `stop` or its end.
DWORD LengthUpTo(const WCHAR* text, WCHAR stop) {
  DWORD n = 0;
  while (text[n] != 0 && text[n] != stop) ++n;
  return n;
}

// The entry name `name` (`length` characters, blanks around it ignored) equals the `keyLength`
// characters of `key` without ASCII case.
bool IsEntryOf(const WCHAR* name, DWORD length, const WCHAR* key, DWORD keyLength) {
  while (length > 0 && IsBlank(*name)) ++name, --length;
  while (length > 0 && IsBlank(name[length - 1])) --length;
  if (keyLength != length) return false;
  for (DWORD i = 0; i < length; ++i) {
    if (sto::FoldAscii(name[i]) != sto::FoldAscii(key[i])) return false;
  }
  return true;
}

// The section's entries ("name=value", each ended by a NUL, then one more NUL) in a new buffer,
// or null when it cannot be read whole. `chars` (optional) takes the number of characters of the
// entries with their NULs, but not the last NUL.
WCHAR* ReadSectionEntries(const WCHAR* section, const WCHAR* file, DWORD* chars = nullptr) {
  for (DWORD capacity = 4096; capacity <= kMergeSectionChars; capacity *= 2) {
    auto* buffer = static_cast<WCHAR*>(CfgAllocZeroed(SIZE_T(capacity) * sizeof(WCHAR)));
    if (buffer == nullptr) return nullptr;
    SetLastError(ERROR_SUCCESS);
    const DWORD n = GetPrivateProfileSectionW(section, buffer, capacity, file);
    const DWORD error = GetLastError();
    // A file that is not there holds no entries yet; any other failure leaves nothing to merge with.
    if (n == 0 && error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND) {
      CfgFreeIfSet(buffer);
      return nullptr;
    }
    if (n + 2 < capacity) {
      if (chars != nullptr) *chars = n;
      return buffer;
    }
    CfgFreeIfSet(buffer);
  }
  return nullptr;
}

void Append(WCHAR* out, DWORD* at, const WCHAR* text, DWORD length) {
  std::memcpy(out + *at, text, length * sizeof(WCHAR));
  *at += length;
}

// The next text of a pair list, after `text` and its NUL.
const WCHAR* NextText(const WCHAR* text) { return text + sto::Length(text) + 1; }

// True when the file can be read whole and holds no zero byte: then no line of it holds a NUL
// character, whatever its encoding. False when it holds one or cannot be read; `missing` (may be
// null) is set when it cannot be read because it is not there.
bool HasNoZeroByte(const WCHAR* file, bool* missing = nullptr) {
  if (missing != nullptr) *missing = false;
  // A name without a folder names another file for the profile reader than for CreateFileW.
  if (!StoIsFullPath(file)) return false;
  HANDLE handle = CreateFileW(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    if (missing != nullptr) *missing = GetLastError() == ERROR_FILE_NOT_FOUND;
    return false;
  }
  BYTE chunk[4096];
  bool clean = true;
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(handle, chunk, sizeof(chunk), &read, nullptr)) {
      clean = false;
      break;
    }
    if (read == 0) break;
    if (std::memchr(chunk, 0, read) != nullptr) {
      clean = false;
      break;
    }
  }
  CloseHandle(handle);
  return clean;
}

}  // namespace

BOOL StoIniSectionHasKeys(const WCHAR* section, const WCHAR* file) {
  SectionScratch scratch(section);
  if (scratch.buffer == nullptr || scratch.name == nullptr) return TRUE;
  // The list of the section's key names: any name at all, even an empty one, fills it.
  WCHAR names[4] = {};
  return GetPrivateProfileStringW(scratch.name, nullptr, u"", names, 4, file) != 0 ? TRUE : FALSE;
}

BOOL StoIsPlainIniKey(const WCHAR* key) { return IsPlainKey(key) ? TRUE : FALSE; }

BOOL StoWriteIniKeys(const WCHAR* section, const WCHAR* pairs, DWORD count, const WCHAR* file) {
  if (pairs == nullptr || count == 0) return FALSE;
  // Checked whole first: a refused key leaves every key of the call unwritten.
  const WCHAR* text = pairs;
  for (DWORD i = 0; i < count; ++i) {
    const WCHAR* key = text;
    const WCHAR* value = NextText(key);
    if (!IsPlainKey(key) || sto::FindLineBreak(value) >= 0) return FALSE;
    text = NextText(value);
  }
  const DWORD pairChars = DWORD(text - pairs);
  if (count == 1) return StoWriteIniString(section, pairs, NextText(pairs), file);
  // The section's list of entries ends each entry with a NUL, so a NUL inside a line would cut or
  // split that line's entry and a merged section written back would corrupt it. A file that holds
  // a zero byte, or whose bytes cannot be read to tell, has its keys written one by one instead: a
  // write of one key keeps every other line as it is. A file that is not there holds none.
  bool missing = false;
  if (!HasNoZeroByte(file, &missing) && !missing) {
    for (const WCHAR* key = pairs; key < text; key = NextText(NextText(key))) {
      if (!StoWriteIniString(section, key, NextText(key), file)) return FALSE;
    }
    return TRUE;
  }

  SectionScratch scratch(section);
  if (scratch.buffer == nullptr || scratch.name == nullptr) return FALSE;
  WCHAR* current = ReadSectionEntries(scratch.name, file);
  if (current == nullptr) return FALSE;
  DWORD currentChars = 0;
  while (current[currentChars] != 0) currentChars += sto::Length(current + currentChars) + 1;
  // Each kept entry at most once more its new value, each new key with its '=', and the end.
  const SIZE_T outChars = SIZE_T(currentChars) + 2 * SIZE_T(pairChars) + 2;
  auto* out = static_cast<WCHAR*>(CfgAllocZeroed(outChars * sizeof(WCHAR)));
  auto* taken = static_cast<BYTE*>(CfgAllocZeroed(count));
  BOOL written = FALSE;
  if (out != nullptr && taken != nullptr) {
    DWORD at = 0;
    for (const WCHAR* entry = current; *entry != 0; entry = NextText(entry)) {
      const DWORD nameLength = LengthUpTo(entry, u'=');
      const WCHAR* key = pairs;
      DWORD match = count;
      for (DWORD i = 0; i < count; ++i, key = NextText(NextText(key))) {
        if (!taken[i] && IsEntryOf(entry, nameLength, key, sto::Length(key))) {
          match = i;
          break;
        }
      }
      if (match == count) {
        Append(out, &at, entry, sto::Length(entry) + 1);
        continue;
      }
      taken[match] = 1;
      const WCHAR* value = NextText(key);
      Append(out, &at, entry, nameLength);
      Append(out, &at, u"=", 1);
      Append(out, &at, value, sto::Length(value) + 1);
    }
    const WCHAR* key = pairs;
    for (DWORD i = 0; i < count; ++i, key = NextText(NextText(key))) {
      if (taken[i]) continue;
      const WCHAR* value = NextText(key);
      Append(out, &at, key, sto::Length(key));
      Append(out, &at, u"=", 1);
      Append(out, &at, value, sto::Length(value) + 1);
    }
    out[at] = 0;
    if (at == currentChars && std::memcmp(out, current, SIZE_T(at) * sizeof(WCHAR)) == 0) {
      // Every key already holds its value: a write would leave the section's entries as they are,
      // so the file keeps its bytes and times, and the next read of it needs no new parse.
      written = TRUE;
    } else {
      written = WritePrivateProfileSectionW(scratch.name, out, file);
      WritePrivateProfileStringW(nullptr, nullptr, nullptr, file);
    }
  }
  CfgFreeIfSet(out);
  CfgFreeIfSet(taken);
  CfgFreeIfSet(current);
  return written;
}

namespace {

bool IsAsciiText(const WCHAR* text) {
  for (; *text != 0; ++text) {
    if (*text >= 0x80) return false;
  }
  return true;
}

// Copies at most size - 1 of the `length` characters at `text` and terminates; answers the number
// copied, as a profile read does.
DWORD CopyValue(WCHAR* buffer, DWORD size, const WCHAR* text, DWORD length) {
  const DWORD n = length < size - 1 ? length : size - 1;
  if (n != 0) std::memcpy(buffer, text, n * sizeof(WCHAR));
  buffer[n] = 0;
  return n;
}

}  // namespace

StoIniSectionReader::~StoIniSectionReader() {
  CfgFreeIfSet(entries_);
  CfgFreeIfSet(slots_);
}

bool StoIniSectionReader::Takes(const WCHAR* section, const WCHAR* file) const {
  return section != nullptr && file != nullptr && wide::Same(section, section_) && wide::Same(file, file_);
}

namespace {

// The hash of a name without blanks around it and without ASCII case, as IsEntryOf compares.
DWORD HashName(const WCHAR* name, DWORD length) {
  while (length > 0 && IsBlank(*name)) ++name, --length;
  while (length > 0 && IsBlank(name[length - 1])) --length;
  DWORD hash = 2166136261u;
  for (DWORD i = 0; i < length; ++i) hash = (hash ^ sto::FoldAscii(name[i])) * 16777619u;
  return hash;
}

}  // namespace

void StoIniSectionReader::ReadEntries() {
  if (tried_) return;
  tried_ = true;
  SectionScratch scratch(section_);
  if (scratch.name == nullptr || file_ == nullptr) return;
  entries_ = ReadSectionEntries(scratch.name, file_, &entryChars_);
  if (entries_ == nullptr) return;
  // The texts between NULs by name, the first of each name only: a key is one look-up however
  // many entries the section has. Twice as many slots as texts keep the probes short.
  DWORD texts = 0;
  for (DWORD at = 0; at < entryChars_; at += sto::Length(entries_ + at) + 1) ++texts;
  slotCount_ = 16;
  while (slotCount_ < 2 * texts) slotCount_ *= 2;
  slots_ = static_cast<Slot*>(CfgAllocZeroed(SIZE_T(slotCount_) * sizeof(Slot)));
  if (slots_ == nullptr) {
    // Without the index the keys are read from the file one by one.
    CfgFreeIfSet(entries_);
    entries_ = nullptr;
    return;
  }
  for (DWORD at = 0; at < entryChars_; at += sto::Length(entries_ + at) + 1) {
    const WCHAR* entry = entries_ + at;
    const DWORD nameLength = LengthUpTo(entry, u'=');
    const DWORD hash = HashName(entry, nameLength);
    for (DWORD i = hash & (slotCount_ - 1);; i = (i + 1) & (slotCount_ - 1)) {
      Slot& slot = slots_[i];
      if (slot.entry == 0) {
        slot.entry = at + 1;
        slot.hash = hash;
        break;
      }
      const WCHAR* other = entries_ + slot.entry - 1;
      if (slot.hash == hash && IsEntryOf(other, LengthUpTo(other, u'='), entry, nameLength)) break;
    }
  }
}

const WCHAR* StoIniSectionReader::FindText(const WCHAR* key, DWORD keyLength) const {
  const DWORD hash = HashName(key, keyLength);
  for (DWORD i = hash & (slotCount_ - 1);; i = (i + 1) & (slotCount_ - 1)) {
    const Slot& slot = slots_[i];
    if (slot.entry == 0) return nullptr;
    const WCHAR* entry = entries_ + slot.entry - 1;
    if (slot.hash == hash && IsEntryOf(entry, LengthUpTo(entry, u'='), key, keyLength)) return entry;
  }
}

namespace {

// Characters of a number read whole; a longer value is read from the file.
constexpr DWORD kIntChars = 64;

// The number a profile integer read makes of the `length` characters of `text`: blanks skipped, an
// optional sign, then hexadecimal digits after "0x" or decimal digits, wrapping at 32 bits.
UINT ParseProfileInt(const WCHAR* text, DWORD length) {
  DWORD i = 0;
  while (i < length && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < length && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  UINT number = 0;
  if (i + 1 < length && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
    for (i += 2; i < length; ++i) {
      const WCHAR c = text[i];
      UINT digit;
      if (c >= u'0' && c <= u'9')
        digit = UINT(c - u'0');
      else if (c >= u'a' && c <= u'f')
        digit = UINT(c - u'a' + 10);
      else if (c >= u'A' && c <= u'F')
        digit = UINT(c - u'A' + 10);
      else
        break;
      number = number * 16 + digit;
    }
  } else {
    for (; i < length && text[i] >= u'0' && text[i] <= u'9'; ++i) number = number * 10 + UINT(text[i] - u'0');
  }
  return negative ? 0u - number : number;
}

}  // namespace

UINT StoIniSectionReader::ReadInt(const WCHAR* key, INT defaultValue) {
  if (key == nullptr) return StoReadIniInt(section_, key, defaultValue, file_);
  WCHAR text[kIntChars] = {};
  const DWORD length = Read(key, u"", text, kIntChars);
  // A value that may have been cut is parsed whole by the file read.
  if (length + 1 >= kIntChars) return StoReadIniInt(section_, key, defaultValue, file_);
  return length == 0 ? UINT(defaultValue) : ParseProfileInt(text, length);
}

BOOL StoIniSectionReader::HasKeys() {
  ReadEntries();
  // Every entry of the section takes at least one character of the list, even one without a name.
  if (entries_ != nullptr) return entryChars_ != 0 ? TRUE : FALSE;
  return StoIniSectionHasKeys(section_, file_);
}

DWORD StoIniSectionReader::Read(const WCHAR* key, const WCHAR* defaultValue, WCHAR* buffer, DWORD size) {
  ReadEntries();
  if (entries_ == nullptr || key == nullptr || !IsAsciiText(key) || buffer == nullptr || size == 0)
    return StoReadIniString(section_, key, defaultValue, buffer, size, file_);
  // The reader's rules: blanks around the key are not part of it, the first entry of the name
  // answers, a value loses one pair of quotes around it; a missing key answers the default
  // without its trailing blanks.
  while (IsBlank(*key)) ++key;
  DWORD keyLength = sto::Length(key);
  while (keyLength > 0 && IsBlank(key[keyLength - 1])) --keyLength;
  // The list ends each entry with a NUL, and a NUL inside a line would end its text there too: the
  // texts between NULs are taken up to the list's length, so that an empty one ends nothing. A
  // key stands at the start of one of them wherever its line is, so one that none starts with is
  // missing.
  if (const WCHAR* entry = FindText(key, keyLength)) {
    // Only a file without NUL characters has one entry in each text; else the file answers.
    if (fileClean_ == 0) fileClean_ = HasNoZeroByte(file_) ? 1 : -1;
    if (fileClean_ < 0) return StoReadIniString(section_, key, defaultValue, buffer, size, file_);
    const DWORD nameLength = LengthUpTo(entry, u'=');
    const WCHAR* value = entry[nameLength] == u'=' ? entry + nameLength + 1 : entry + nameLength;
    DWORD valueLength = sto::Length(value);
    if (valueLength >= 2 && (value[0] == u'"' || value[0] == u'\'') && value[valueLength - 1] == value[0]) {
      ++value;
      valueLength -= 2;
    }
    return CopyValue(buffer, size, value, valueLength);
  }
  DWORD defaultLength = sto::Length(defaultValue);
  while (defaultLength > 0 && IsBlank(defaultValue[defaultLength - 1])) --defaultLength;
  return CopyValue(buffer, size, defaultValue != nullptr ? defaultValue : u"", defaultLength);
}

// --- Files ---------------------------------------------------------------------------------------

BOOL StoIsFullPath(const WCHAR* path) {
  if (path == nullptr || path[0] == 0) return FALSE;
  return (path[1] == u':' && path[2] == u'\\') || (path[0] == u'\\' && path[1] == u'\\');
}

BOOL StoFileExists(const WCHAR* path) {
  if (path == nullptr) return FALSE;
  HANDLE file =
      CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  CloseHandle(file);
  return TRUE;
}

DWORD StoDeleteFile(const WCHAR* path) {
  if (path == nullptr || !SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL)) return 0;
  return DeleteFileW(path) ? 1 : 0;
}

DWORD StoCopyFileNormal(const WCHAR* source, const WCHAR* target, BOOL failIfExists) {
  if (source == nullptr || target == nullptr) return 0;
  return CopyFileW(source, target, failIfExists) && SetFileAttributesW(target, FILE_ATTRIBUTE_NORMAL) &&
                 SetFileAttributesW(target, FILE_ATTRIBUTE_ARCHIVE)
             ? 1
             : 0;
}

DWORD StoCompareFileTimes(const WCHAR* first, const WCHAR* second, DWORD mode) {
  if (first == nullptr || second == nullptr || mode > 1) return 0;
  ULONGLONG firstTime = 0, secondTime = 0;
  if (!ReadFileTime(first, &firstTime) || !ReadFileTime(second, &secondTime)) return 0;
  return (mode == 0 ? firstTime == secondTime : secondTime >= firstTime) ? 1 : 0;
}

LONG StoReadFileBytes(HANDLE file, void* buffer, DWORD count) {
  DWORD read = 0;
  if (!ReadFile(file, buffer, count, &read, nullptr)) return -1;
  return LONG(read);
}

DWORD StoCopyDriverFileToSystemDir(const WCHAR* name, const WCHAR* sourceName, DWORD kind, DriverContext* context) {
  if (name == nullptr) return 0;
  PathPair paths;
  if (!paths.ok()) return 0;
  DriverFilePath(context, sourceName != nullptr ? sourceName : name, paths.source);
  StoBuildSystemDirPath(paths.target, MAX_PATH, name);
  // Outside kind 1 the system copy is refreshed only when it is missing or older than the source.
  return InstallFile(paths.source, paths.target, kind, 1);
}

DWORD StoInstallDriverFileTo(const WCHAR* target, const WCHAR* sourceName, DWORD kind, DriverContext* context,
                             DWORD compareMode) {
  if (target == nullptr) return 0;
  if (target[0] == 0 || target[1] != u':') return StoCopyDriverFileToSystemDir(target, sourceName, kind, context);
  PathPair paths;
  if (!paths.ok()) return 0;
  DriverFilePath(context, sourceName != nullptr ? sourceName : StoFindFileName(target), paths.source);
  sto::CopyWhole(paths.target, MAX_PATH, target);
  return InstallFile(paths.source, paths.target, kind, compareMode);
}

DWORD StoInstallDriverFile(const WCHAR* target, const WCHAR* sourceName, DWORD kind, DriverContext* context) {
  return StoInstallDriverFileTo(target, sourceName, kind, context, 0);
}

// --- File names ----------------------------------------------------------------------------------

const WCHAR* StoFindFileName(const WCHAR* path) {
  if (path == nullptr) return nullptr;
  // '/' separates as '\\' does: a name taken from an INI value must not carry a folder along.
  const LONG slash = sto::FindLast(path, u'/');
  const LONG backslash = sto::FindLast(path, u'\\');
  return path + ((slash > backslash ? slash : backslash) + 1);
}

const WCHAR* StoFindExtension(const WCHAR* path, DWORD* length) {
  if (length != nullptr) *length = 0;
  const WCHAR* name = StoFindFileName(path);
  const LONG dot = sto::FindLast(name, u'.');
  if (dot < 0) return nullptr;
  const WCHAR* extension = name + dot + 1;
  if (length != nullptr) *length = sto::Length(extension);
  return extension;
}

const WCHAR* StoGetBaseNameLength(const WCHAR* path, DWORD* length) {
  if (length != nullptr) *length = 0;
  const WCHAR* name = StoFindFileName(path);
  if (name == nullptr) return nullptr;
  DWORD n = 0;
  while (name[n] != 0 && name[n] != u'.') ++n;
  if (length != nullptr) *length = n;
  return name;
}

DWORD StoReplaceExtension(WCHAR* target, const WCHAR* source, const WCHAR* extension, DWORD capacity) {
  if (target == nullptr || capacity == 0) return 0;
  if (source == nullptr || source[0] == 0 || extension == nullptr || extension[0] == 0) {
    target[0] = 0;
    return 0;
  }
  const WCHAR* name = StoFindFileName(source);
  const LONG dot = sto::FindLast(name, u'.');
  // Up to and with the dot; a name without one is replaced whole by the extension.
  const DWORD keep = DWORD(name - source) + (dot >= 0 ? DWORD(dot) + 1 : 0);
  const DWORD extensionLength = sto::Length(extension);
  if (keep + extensionLength >= capacity) {
    target[0] = 0;
    return 0;
  }
  std::memmove(target, source, keep * sizeof(WCHAR));
  std::memcpy(target + keep, extension, extensionLength * sizeof(WCHAR));
  target[keep + extensionLength] = 0;
  return 1;
}

DWORD StoMakeRsqFileName(WCHAR* target, const WCHAR* source, DWORD capacity) {
  return StoReplaceExtension(target, source, u"qsq", capacity);
}

BOOL StoHasShortExtension(const WCHAR* name) {
  DWORD baseLength = 0, extensionLength = 0;
  if (StoGetBaseNameLength(name, &baseLength) == nullptr || baseLength == 0) return FALSE;
  StoFindExtension(name, &extensionLength);
  return extensionLength >= 1 && extensionLength <= 3;
}

BOOL StoIsValidPresetFileName(const WCHAR* name) { return StoHasShortExtension(name) ? TRUE : FALSE; }

// --- Registry and printer facts ------------------------------------------------------------------

DWORD StoReadHklmValue(const WCHAR* keyPath, const WCHAR* valueName, void* buffer, DWORD sizeBytes) {
  if (keyPath == nullptr || buffer == nullptr) return 0;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  DWORD type = 0, size = sizeBytes;
  const LSTATUS status = RegQueryValueExW(key, valueName, nullptr, &type, static_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? 1 : 0;
}

DWORD StoIsCompanionInstalled(DWORD kind, DriverContext* /*context*/) {
  for (const CompanionKey& companion : kCompanions) {
    if (companion.kind != kind) continue;
    DWORD value = 0;
    return StoReadHklmValue(companion.key, companion.value, &value, sizeof(value)) && value != 0 ? 1 : 0;
  }
  return 0;
}

const WCHAR* StoGetModelDisplayName(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return nullptr;
  const DWORD n = StoReadIniString(kIniSectionModels, StoGetModelName(context), u"", work->modelDisplayName,
                                   kModelDisplayChars, StoGetDriverIniPath(context));
  return n != 0 ? work->modelDisplayName : nullptr;
}

DWORD StoGetCountryCodeClass(DriverContext* /*context*/) {
  WCHAR code[7] = {};
  if (GetLocaleInfoW(GetUserDefaultLCID(), LOCALE_ICOUNTRY, code, 7) == 0) return 0;
  switch (code[0]) {
    case u'1': return 1;
    case u'2': return 2;
    case u'5': return 5;
    default: return 0;
  }
}

DWORD StoSetLocaleRegionSetting(DriverContext* context) {
  const DWORD regionClass = StoGetCountryCodeClass(context);
  const bool inches = regionClass != 0;
  if (ContextWorkArea* work = CfgGetWorkArea(context)) {
    work->regionClass = WORD(regionClass);
    work->inchUnits = inches ? 1 : 0;
    work->regionPaperSize = inches ? DMPAPER_LETTER : DMPAPER_A4;
  }
  return CfgSetSettingValue(context, kSetLocaleID, regionClass);
}
