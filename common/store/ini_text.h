// INI files as text in memory: a settings section is read key by key from one copy of the whole
// file, and written as one section built from "key=value" lines.
//
// A text buffer is the file's bytes (ANSI, the system code page) followed by a zero byte. It is
// outside input: every search stops at the first zero byte, so a file holding NUL bytes reads as
// if it ended there. Lines end with CR LF, LF or CR. Section and key names compare without case
// (ASCII letters) and are never trimmed. A search offset is the caller's position within one
// section text: start with 0 and pass only offsets that a lookup in the same section text left.
#pragma once

#include <windows.h>

// Bytes of the line buffer in which a section is built before it is written.
constexpr DWORD kStoSectionLineBufferBytes = 65536;
// Characters of the wide buffer that holds a section while it is written.
constexpr DWORD kStoSectionWideChars = 65536;

// A new text buffer with the file's bytes; null when `path` has no drive letter (second
// character not ':') or the file cannot be read. `flags` is reserved (0).
char* StoReadIniFileText(const WCHAR* path, DWORD flags);
// The file's bytes and a zero byte. A missing file is created empty (and reads as ""). Null when
// it cannot be opened or read whole, or is too large to hold.
char* StoReadWholeFile(const WCHAR* path);
// Frees a text buffer (null allowed); 1.
DWORD StoFreeIniFileText(char* text);

// The start of the line after the first header "[section]" (name normalised as for the INI
// wrappers; text after the ']' is ignored), or null when the text has no such section or the name
// is longer than 260 characters.
const char* StoFindIniSectionText(const WCHAR* section, const char* text);
// TRUE when `name` follows *position and is followed by ']'; *position then points past the ']'.
BOOL StoMatchSectionHeader(const char* name, const char** position);
// The value of `key` into `buffer` (`size` characters), searched from the line at `*offset` to
// the section end and then once from the section start. Found: *offset moves to the line after
// it. Missing: `defaultValue` (null: empty) is copied and *offset becomes 0. Answers the number
// of characters written.
DWORD StoReadIniTextValue(const WCHAR* key, const WCHAR* defaultValue, WCHAR* buffer, DWORD size,
                          const char* sectionText, DWORD* offset);
// TRUE when `key` and '=' follow *position; *position then points past the '='.
BOOL StoMatchKeyPrefix(const char* key, const char** position);
// Copies the text at `position` up to the line end (at most size - 1 bytes) into `buffer` and
// terminates it; answers the number copied.
DWORD StoCopyIniValue(char* buffer, const char* position, DWORD size);
// The value of `key` read as a decimal integer (at most 10 characters), or `defaultValue` when the
// key is missing or empty. *offset as for StoReadIniTextValue.
INT StoReadIniTextInt(const WCHAR* key, INT defaultValue, const char* sectionText, DWORD* offset);
// The start of the next line, or the text's terminating zero.
const char* StoNextTextLine(const char* position);

// Appends "key=value" and CR LF in ANSI at `lineBuffer` + *offset (buffer of `capacity` bytes)
// and advances *offset. 1; 1 without appending for an empty key; 0 for a null argument or a line
// that does not fit (the buffer is then unchanged).
DWORD StoAppendIniTextLine(DWORD* offset, const WCHAR* key, const WCHAR* value, char* lineBuffer,
                           DWORD capacity);
// As StoAppendIniTextLine, but a line of the same key (compared without case) already in the
// buffer is taken out first, so that the key stands once with its new value, as a private-profile
// write of one key would leave it.
DWORD StoSetIniTextLine(DWORD* offset, const WCHAR* key, const WCHAR* value, char* lineBuffer, DWORD capacity);
// Sets keys among the lines of a line buffer, each with the result and the lines that
// StoSetIniTextLine(offset, key, value, lineBuffer, capacity) would give, but without reading every
// line set before it: a key's earlier line is found through an index of the lines' names, made at
// the first key. While the setter lives it alone changes the buffer, whose lines may stand out of
// order until Finish (or its end) puts them back in order and updates *offset.
class StoIniLineSetter {
 public:
  StoIniLineSetter(char* lineBuffer, DWORD capacity, DWORD* offset);
  ~StoIniLineSetter();
  StoIniLineSetter(const StoIniLineSetter&) = delete;
  StoIniLineSetter& operator=(const StoIniLineSetter&) = delete;
  DWORD Set(const WCHAR* key, const WCHAR* value);
  void Finish();

 private:
  static constexpr DWORD kNoName = 0xFFFFFFFF;
  struct Record {
    DWORD start;   // where the line starts in the buffer
    DWORD length;  // its bytes with its line break
    DWORD next;    // the next live line of the same name + 1, or 0
    bool dead;     // replaced by a later line of its name
  };
  struct Slot {
    DWORD hash;
    DWORD nameLength;
    DWORD nameAt;  // where the bytes of the name stand in the buffer
    DWORD first;   // the first and last live lines of the name + 1, or 0
    DWORD last;
    bool used;
  };
  bool Reindex();
  void Forget();
  void Compact();
  bool RoomForRecord();
  bool AddRecord(DWORD start, DWORD length, DWORD nameLength);
  Slot* FindSlot(const char* name, DWORD length, DWORD hash);

  char* buffer_;
  DWORD capacity_;
  DWORD* offset_;
  DWORD live_ = 0;  // bytes of the live lines
  DWORD end_ = 0;   // end of the last line, dead ones included
  Record* records_ = nullptr;
  DWORD recordCount_ = 0, recordCapacity_ = 0;
  Slot* slots_ = nullptr;  // a power of two of them, at most half used
  DWORD slotCount_ = 0, nameCount_ = 0;
  bool indexed_ = false;  // the records and slots describe the buffer
  bool failed_ = false;   // no memory for them: every key takes the plain search
};
// Rewrites CR/LF-separated lines in place into the NUL-separated form of a profile section (each
// CR LF, LF CR, CR CR or LF LF pair becomes one NUL). Answers the new length.
DWORD StoSplitSectionLines(WCHAR* text, DWORD length);
// Writes lines built with StoAppendIniTextLine as the whole section `section` of `file`. Nothing
// is written (0) when the lines cannot be converted: a failure never empties the section.
DWORD StoWriteIniTextSection(const WCHAR* section, const char* lines, DWORD length, const WCHAR* file);
// Turns every '[' and ']' of `name` into ',' in place; answers `name`.
WCHAR* StoNormalizeSectionName(WCHAR* name);
