// A settings INI that no longer reads as one: bytes that no INI text holds, no section at all, or a
// preset or quality list whose count promises entries the printer's section lacks. The driver
// would read such a file as empty where it is damaged and write the rest over it; so the sheet and
// the tools judge it first, keep the damaged file beside it and say so once.
#pragma once

#include <windows.h>

#include <cstddef>

enum StoIniVerdict : int {
  kStoIniSound = 0,        // sound, empty or absent
  kStoIniDamagedKept = 1,  // damaged; the copy was made now (say so)
  kStoIniDamagedSaid = 2,  // damaged as it was when its copy was made (said then)
};

// Judges the settings INI at `path` (a Windows path). `section` is the printer's section (null: the
// lists are not judged). A damaged file is copied to `path` + ".bad" unless that copy already holds
// exactly its bytes. `why` (may be null, `whyChars` characters) gets what is wrong, in words.
int StoJudgeSettingsIni(const WCHAR* path, const WCHAR* section, char* why, size_t whyChars);

// The same for the settings INI of `printer` in the machine work folder, the printer's section
// named by `printerName`. On kStoIniDamagedKept `message` (`messageChars` characters) gets the
// sentence to show the user: the file, what is wrong and where its copy is kept.
int StoJudgePrinterSettingsIni(HANDLE printer, const WCHAR* printerName, char* message, size_t messageChars);
