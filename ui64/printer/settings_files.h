// Settings files of the printer interface: the section walk, the header and lock checks (their
// bodies are the settings library's, built for this library), the two text-file writers and the
// device settings kept in the model's default preset list file.
// The loader and the section walk are the settings library's, built for this library: they leave
// the file result code (0 transferred, 1 header did not fit, 2 unreadable, 3 locks refused) in the
// context (CfgGetLastLoadStatus); a refused header shows 10023, refused locks 12041. The loader is
// declared in core/interface_calls.h.
#pragma once

#include <windows.h>

struct DriverContext;

// The header check of a section (StoCheckVersionStamp); on a read that does not fit, message 10023
// with the file name when `showMessage` is set and flag 0x10 clear. 1 to go on, 0 when it does not fit.
DWORD PrnVerifyPresetFileHeader(const WCHAR* path, const WCHAR* section, DWORD flags, BOOL showMessage,
                                DriverContext* context, const char* sectionText, char* writeBuffer,
                                DWORD* writeLength, BOOL majorOnly);
// 1 when the file agrees with every locked setting (tray, media type, N-up twice, print type, duplex,
// colour, the three resolution settings, in that order); else message 12041 and 0.
DWORD PrnCheckLockedValuesInFile(DriverContext* context, const WCHAR* path, const WCHAR* section, DWORD flags);
// Writes the preset-group items (flags plus 0x802) into section "WENXQsdSection" of "TV07C472.txt"
// in the machine work folder; `path` is not used. The walk's result, 0 without a work folder.
DWORD PrnWriteSettingsTextFileTo(HANDLE printer, const WCHAR* path, DWORD flags, DriverContext* context);
// The same; a full save (flags 0, 2, 0x8000, 0x8002) runs under the model name as section name,
// and the printer's section name is back afterwards.
DWORD PrnWriteSettingsTextFile(HANDLE printer, const WCHAR* path, DWORD flags, DriverContext* context);
// "DefaultQst" of the language section of the driver INI into `buffer` (`size` characters); 1 when
// present.
DWORD PrnReadDriverDefaultQst(DriverContext* context, WCHAR* buffer, DWORD size);
// Writes the full header and the device settings 10001-10434 and 1453-1543 (exported items only)
// into the language section of the model's default preset list file (a name without a drive lies
// in the driver directory). 1; 0 without a context.
DWORD PrnSaveDefaultPresetExtras(DriverContext* context);
// The version stamp and the device settings 10004-10434 and 1453-1543 (exported items only) into
// `section` of `file`, key by key; with `lines` (kStoSectionLineBufferBytes bytes, `offset` its
// fill) as set lines there instead. 1 when all were written.
DWORD PrnWriteStampAndDeviceRanges(const WCHAR* file, const WCHAR* section, DriverContext* context,
                                   char* lines = nullptr, DWORD* offset = nullptr);
