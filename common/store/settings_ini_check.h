// A settings INI that no longer reads as one: bytes that no INI text holds, no section at all, the
// printer's section header lost, a preset, quality or user-size list whose count is past the
// list's room or promises entries (or a preset's name) the file lacks, a last line without its line
// break (the file was cut), or, for a printer that was set up, the file empty or gone. The driver
// would read such a file as empty where it is damaged and write the rest over it; so the sheet,
// the programming interface and the tools judge it first, keep the damaged file beside it and say
// so once.
#pragma once

#include <windows.h>

#include <cstddef>

enum StoIniVerdict : int {
  kStoIniSound = 0,        // sound, or empty or absent for a printer not yet set up
  kStoIniDamagedKept = 1,  // damaged; a new damage, copied now when it could be (say so)
  kStoIniDamagedSaid = 2,  // damaged as when it was said: a copy holds these bytes, or the newest
                           // copy carries the same damage (the file was written on since)
};

// Judges the settings INI at `path` (a Windows path). `section` is the printer's section (null: the
// lists are not judged). A new damage is copied to `path` + ".bad", or, when that copy holds an
// earlier damage, to the next free ".bad2" ... ".bad9": the first copy is never replaced (a file
// that is gone is kept as an empty copy, which records that it was said). `why`
// (may be null, `whyChars` characters) gets what is wrong, in words; `copy` (may be null,
// `copyChars` characters) the path of the copy made now, or empty.
int StoJudgeSettingsIni(const WCHAR* path, const WCHAR* section, char* why, size_t whyChars, WCHAR* copy = nullptr,
                        size_t copyChars = 0);

// The same for the settings INI of `printer` in the machine work folder, the printer's section
// named by `printerName`. On kStoIniDamagedKept `message` (`messageChars` characters) gets the
// sentence to show the user: the file, what is wrong and where its copy is kept.
int StoJudgePrinterSettingsIni(HANDLE printer, const WCHAR* printerName, char* message, size_t messageChars);
// The same for the printer named `printerName`, opened and closed here: for a tool that judges the
// file before it loads a driver. kStoIniSound when the printer cannot be opened.
int StoJudgeNamedPrinterSettingsIni(const WCHAR* printerName, char* message, size_t messageChars);

// 1 when the `size` bytes at `bytes` are no whole INI text: a control character no INI line holds
// (a NUL from a torn write, a foreign file), a two-byte text of odd length, text without a single
// section header, or a last line without its line break (cut short). `why` (may be null;
// `whyChars` characters) gets what, in words. 0 for INI text.
int StoFindIniTextDamage(const char* bytes, size_t size, char* why, size_t whyChars);
