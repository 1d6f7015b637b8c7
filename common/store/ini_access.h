// INI access and file utilities of the settings files: the private-profile wrappers that make any
// printer name a safe section name and flush every write, file operations for installing and
// copying settings files, file-name parts, HKLM reads, the model's display name and the locale's
// region defaults.
#pragma once

#include <windows.h>

#include "db/db.h"

// --- INI wrappers ---------------------------------------------------------------------------------
// Section names have '[' and ']' turned into ','; a name longer than 260 characters is refused (a
// read answers the default, a write fails).

// The integer of `key`, or `defaultValue` when it is missing (or no scratch memory is left).
UINT StoReadIniInt(const WCHAR* section, const WCHAR* key, INT defaultValue, const WCHAR* file);
// The value of `key` (or `defaultValue`) into `buffer` of `size` characters; answers the number
// of characters copied. Without scratch memory the default is copied.
DWORD StoReadIniString(const WCHAR* section, const WCHAR* key, const WCHAR* defaultValue, WCHAR* buffer,
                       DWORD size, const WCHAR* file);
// Writes `value` (null deletes the key; a null key deletes the section) and flushes the file.
// Non-zero on success; 0 when the write fails or no scratch memory is left.
BOOL StoWriteIniString(const WCHAR* section, const WCHAR* key, const WCHAR* value, const WCHAR* file);
// Sets `count` keys of one section, flushing the file after each write. `pairs` holds each key
// and then its value, every text ended by a NUL. A key already in the section keeps its place and
// spelling and takes the new value (its first line, as a write of the one key would); the others
// follow the section's last entry. One key is written alone. Several keys are merged into the
// section's entries and written back as one block in one read-modify-write, so comment lines
// inside that section are not kept; but when the merged entries equal the section's own (every
// key already holds its value, no key is new) nothing is written, and the file keeps its bytes,
// its times and those comment lines. A file that holds a zero byte (a NUL inside a line would cut
// or split its entry), or whose bytes cannot be read to tell (a name without a drive), has its
// keys written one by one as StoWriteIniString writes them, which keeps every other line as it is.
// Non-zero on success, and when nothing needed writing (even to a file that could not have been
// written, a read-only one); 0 when a key is refused (empty, or holding '=' or a line break, or
// starting with '[' or ';') or a value holds a line break (the file unchanged then), when the
// section cannot be read whole (unchanged), or when a write fails (keys written one by one before
// the failing one stay written).
BOOL StoWriteIniKeys(const WCHAR* section, const WCHAR* pairs, DWORD count, const WCHAR* file);
// FALSE when the section of the file holds no key that a read could find (a missing file or
// section holds none); TRUE when it does, or when that cannot be told (no scratch memory).
BOOL StoIniSectionHasKeys(const WCHAR* section, const WCHAR* file);
// TRUE for a key that StoWriteIniKeys takes: a write of it alone stores it under that same name.
BOOL StoIsPlainIniKey(const WCHAR* key);

// Reads of many keys of one section, answered from one read of the section's entries instead of
// one read of the file a key: each read answers what StoReadIniString would. The entries are read
// at the first key read, so a read answers the file as it was then. A key that is not plain ASCII
// (the reader's case rule goes beyond ASCII), or a section that cannot be read whole (over 1M
// characters, no memory), is read from the file key by key as before; so is a key that the
// section holds when the file holds a zero byte (a NUL inside a line makes the entries ambiguous)
// or cannot be read as bytes.
class StoIniSectionReader {
 public:
  StoIniSectionReader(const WCHAR* section, const WCHAR* file) : section_(section), file_(file) {}
  StoIniSectionReader(const StoIniSectionReader&) = delete;
  StoIniSectionReader& operator=(const StoIniSectionReader&) = delete;
  ~StoIniSectionReader();
  // True when reads of `section` in `file` are answered here.
  bool Takes(const WCHAR* section, const WCHAR* file) const;
  // StoReadIniString(section, key, defaultValue, buffer, size, file).
  DWORD Read(const WCHAR* key, const WCHAR* defaultValue, WCHAR* buffer, DWORD size);
  // StoReadIniInt(section, key, defaultValue, file).
  UINT ReadInt(const WCHAR* key, INT defaultValue);
  // StoIniSectionHasKeys(section, file), from the same read of the entries.
  BOOL HasKeys();

 private:
  // One text of the entries by its name: its offset + 1 (0: a free slot) and its name's hash.
  struct Slot {
    DWORD entry;
    DWORD hash;
  };
  void ReadEntries();
  // The first text whose name is the `keyLength` characters of `key`, or null.
  const WCHAR* FindText(const WCHAR* key, DWORD keyLength) const;

  const WCHAR* section_;
  const WCHAR* file_;
  WCHAR* entries_ = nullptr;  // "name=value" texts, each ended by a NUL, then one more NUL
  DWORD entryChars_ = 0;      // characters of `entries_` before the last NUL
  Slot* slots_ = nullptr;     // the texts by name, first of each name (a power of two of slots)
  DWORD slotCount_ = 0;
  bool tried_ = false;        // the entries were asked for (entries_ stays null when refused)
  int fileClean_ = 0;         // the file holds no zero byte: 1 yes, -1 no or unreadable, 0 not asked
};

// --- Files ---------------------------------------------------------------------------------------

// TRUE when the path begins with a drive ("X:\") or with two backslashes.
BOOL StoIsFullPath(const WCHAR* path);
// TRUE when the file can be opened for reading; folders and null paths count as missing.
BOOL StoFileExists(const WCHAR* path);
// Resets the attributes to normal and deletes the file. 1 when deleted, else 0.
DWORD StoDeleteFile(const WCHAR* path);
// CopyFileW, then the target's attributes set to normal and then to archive. 1 when all succeed.
DWORD StoCopyFileNormal(const WCHAR* source, const WCHAR* target, BOOL failIfExists);
// Compares last-write times: mode 0 true when equal, mode 1 true when `second` is not older than
// `first`; any other mode, or a file that cannot be opened, gives 0.
DWORD StoCompareFileTimes(const WCHAR* first, const WCHAR* second, DWORD mode);
// Reads up to `count` bytes; answers the number read (which may be short), -1 when ReadFile fails.
LONG StoReadFileBytes(HANDLE file, void* buffer, DWORD count);
// Installs driver-directory file `sourceName` (null: `name`) as system-directory file `name`.
// Kind 1 copies only when the target is missing (1 when it exists); any other kind replaces a
// target older than the source. 1 when the target is in place, else 0.
DWORD StoCopyDriverFileToSystemDir(const WCHAR* name, const WCHAR* sourceName, DWORD kind, DriverContext* context);
// Installs driver-directory file `sourceName` (null: the target's file name) at `target` (a name
// without a drive is taken relative to the system directory). Kind 1 never overwrites; any other
// kind replaces the target when StoCompareFileTimes(source, target, compareMode) is false.
// 1 when copied (or source and target are the same file, or kind 1 finds the target), else 0.
DWORD StoInstallDriverFileTo(const WCHAR* target, const WCHAR* sourceName, DWORD kind, DriverContext* context,
                             DWORD compareMode);
// StoInstallDriverFileTo with compare mode 0 (a target whose time differs is replaced).
DWORD StoInstallDriverFile(const WCHAR* target, const WCHAR* sourceName, DWORD kind, DriverContext* context);

// --- File names (a null argument gives null or 0) -------------------------------------------------

// The part after the last '\' (the whole string without one).
const WCHAR* StoFindFileName(const WCHAR* path);
// The text after the last '.' of the file-name part and its length (null and 0 without a '.').
const WCHAR* StoFindExtension(const WCHAR* path, DWORD* length);
// The file-name part, with the number of its characters before its first '.' in `length`.
const WCHAR* StoGetBaseNameLength(const WCHAR* path, DWORD* length);
// Copies `source` into `target` (`capacity` characters) with the text after the last '.' of its
// file name replaced by `extension`; a file name without '.' is replaced by the extension as a
// whole. 1, or 0 (target empty) for a null or empty argument or a result that does not fit.
DWORD StoReplaceExtension(WCHAR* target, const WCHAR* source, const WCHAR* extension, DWORD capacity);
// StoReplaceExtension with "qsq" (the quality-set copy of a file).
DWORD StoMakeRsqFileName(WCHAR* target, const WCHAR* source, DWORD capacity);
// TRUE when the base name is not empty and the extension has 1 to 3 characters.
BOOL StoHasShortExtension(const WCHAR* name);
BOOL StoIsValidPresetFileName(const WCHAR* name);

// --- Registry and printer facts ------------------------------------------------------------------

// Reads HKLM `keyPath` `valueName` into `buffer` (size in bytes). 1 when read, else 0.
DWORD StoReadHklmValue(const WCHAR* keyPath, const WCHAR* valueName, void* buffer, DWORD sizeBytes);
// 1 when a companion application is installed: kind 2 the job-binding companion, kind 8 the
// preview companion (a non-zero count or version under their HKLM keys); 0 for any other kind.
DWORD StoIsCompanionInstalled(DWORD kind, DriverContext* context);
// The model's display name from section "Models" of the driver INI (kept in the work area), or
// null when the model has no entry.
const WCHAR* StoGetModelDisplayName(DriverContext* context);
// The first digit of the user locale's country code when it is 1, 2 or 5, else 0.
DWORD StoGetCountryCodeClass(DriverContext* context);
// Stores the region class, inch flag and regional paper (Letter for classes 1, 2, 5, else A4) in
// the work area and the class into setting 172; answers the result of storing the setting.
DWORD StoSetLocaleRegionSetting(DriverContext* context);
