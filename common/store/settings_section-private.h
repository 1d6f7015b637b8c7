// What the files of the settings-section engine share: the section a transfer names, id ranges,
// the drive and read checks, and the device lines a plain save sets among its section's lines.
#pragma once

#include <windows.h>

#include "core/driver_context.h"
#include "store/settings_section.h"

class StoIniSectionReader;

namespace sto {

constexpr DWORD kSectionChars = 261;

inline bool InRange(DWORD id, DWORD first, DWORD last) { return id >= first && id <= last; }
inline bool HasDrive(const WCHAR* path) { return path != nullptr && path[0] != 0 && path[1] == u':'; }
inline bool IsReading(DWORD flags) { return (flags & kXferRead) != 0; }

// The section of a transfer, normalised into `out` (kSectionChars characters). False when the
// context gives no name.
bool ChooseSection(DWORD flags, DriverContext* context, WCHAR* out);

// StoCheckVersionStamp, with the stamp keys of a file read through `reader` when it takes the
// section (no section text).
DWORD CheckVersionStamp(const WCHAR* path, const WCHAR* section, DWORD flags, DriverContext* context,
                        const char* sectionText, StoIniSectionReader* reader, char* lineBuffer, DWORD* offset,
                        BOOL byHundreds);
// StoCheckLockedValuesInFile, with the keys read through `reader` when it takes the section.
DWORD CheckLockedValuesInFile(DriverContext* context, const WCHAR* path, const WCHAR* section,
                              StoIniSectionReader* reader);

// The device settings of a save set among the section's lines.
DWORD SetDeviceLines(DriverContext* context, const WCHAR* path, char* lines, DWORD* offset);

}  // namespace sto
