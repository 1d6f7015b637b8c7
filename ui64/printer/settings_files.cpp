// Settings files of the printer interface: the interface's names of the loader, the section walk,
// the header and lock checks (their bodies are the settings library's, built for this library), the
// two text-file writers and the device settings kept in the model's default preset list file.
#include <windows.h>

#include "core/interface_calls.h"
#include "core/languages.h"
#include "core/settings_store.h"
#include "printer/settings_files.h"
#include "printer/path_text-private.h"
#include "printer/work_paths.h"
#include "store/ini_access.h"
#include "db/ini_keys.h"
#include "store/ini_text.h"
#include "store/paths.h"
#include "store/section_swap.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "text/wide_text.h"

namespace {

constexpr DWORD kPathChars = MAX_PATH + 1;
constexpr const WCHAR* kTextFileName = u"TV07C472.txt";
// The flags a text file is written with besides the caller's: a write of the preset-group items
// into "WENXQsdSection".
constexpr DWORD kTextFileFlags = kXferWrite | kXferQsdSection;
// The device settings into the default preset list file: written, exported items only.
constexpr DWORD kDefaultListFlags = kXferWrite | kXferExport;

bool IsFullSave(DWORD flags) { return flags == 0 || flags == 2 || flags == 0x8000 || flags == 0x8002; }

}  // namespace



DWORD PrnVerifyPresetFileHeader(const WCHAR* path, const WCHAR* section, DWORD flags, BOOL showMessage,
                                DriverContext* context, const char* sectionText, char* writeBuffer,
                                DWORD* writeLength, BOOL majorOnly) {
  const DWORD fits =
      StoCheckVersionStamp(path, section, flags, 0, context, sectionText, writeBuffer, writeLength, majorOnly);
  if (fits == 0 && (flags & kXferWrite) == 0 && showMessage && (flags & kXferQuality) == 0)
    PrnReportSettingsFileRefused(context, kMsgFileDoesNotFit, path);
  return fits;
}

DWORD PrnCheckLockedValuesInFile(DriverContext* context, const WCHAR* path, const WCHAR* section, DWORD flags) {
  if (StoCheckLockedValuesInFile(context, path, section, flags) != 0) return 1;
  PrnReportSettingsFileRefused(context, kMsgFileContradictsLocks, path);
  return 0;
}


DWORD PrnWriteSettingsTextFileTo(HANDLE printer, const WCHAR* /*path*/, DWORD flags, DriverContext* context) {
  // The text file always lies in the machine work folder; a caller's path is never written to.
  WCHAR target[kPathChars] = {};
  StoBuildWorkFolderPath(target, kPathChars, kTextFileName, context);
  if (target[0] == 0) return 0;
  return StoTransferSettingsSection(printer, target, flags | kTextFileFlags, context);
}

DWORD PrnWriteSettingsTextFile(HANDLE printer, const WCHAR* path, DWORD flags, DriverContext* context) {
  if (context == nullptr) return 0;
  sto::SectionSwap swap(context);
  if (IsFullSave(flags) && !swap.Use(StoGetModelName(context))) return 0;
  return PrnWriteSettingsTextFileTo(printer, path, flags, context);
}

DWORD PrnReadDriverDefaultQst(DriverContext* context, WCHAR* buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return 0;
  buffer[0] = 0;
  const WCHAR* ini = StoGetDriverIniPath(context);
  const WCHAR* language = CfgCopyLanguageCode(context);
  if (ini == nullptr || ini[0] == 0 || language == nullptr) return 0;
  StoReadIniString(language, kIniKeyDefaultQst, u"", buffer, size, ini);
  return buffer[0] != 0 ? 1 : 0;
}

namespace {

// True when `file` may be written as a settings file and its folder is the context's driver
// directory (any case, a trailing backslash of the directory ignored).
bool IsDriverDirectorySettingsFile(const WCHAR* file, DriverContext* context) {
  if (!StoIsWritableSettingsFilePath(file)) return false;
  const WCHAR* directory = StoGetDriverDirectory(context);
  if (directory == nullptr || directory[0] == 0) return false;
  const WCHAR* name = inst::FileNamePart(file);
  DWORD folder = DWORD(name - file);
  while (folder > 0 && (file[folder - 1] == u'\\' || file[folder - 1] == u'/')) --folder;
  DWORD length = DWORD(wide::Length(directory));
  while (length > 0 && directory[length - 1] == u'\\') --length;
  if (folder != length) return false;
  for (DWORD i = 0; i < length; ++i)
    if (inst::Fold(file[i]) != inst::Fold(directory[i])) return false;
  return true;
}

}  // namespace

DWORD PrnSaveDefaultPresetExtras(DriverContext* context) {
  if (context == nullptr) return 0;
  WCHAR file[kPathChars] = {};
  if (!PrnReadDriverDefaultQst(context, file, kPathChars)) return 1;
  PrnMakePathAbsolute(file, kPathChars, context);
  // The driver INI comes with the driver package, which a client takes from its server: the file it
  // names is written only when it is a settings file of the driver directory itself.
  if (!IsDriverDirectorySettingsFile(file, context)) return 1;
  const WCHAR* language = CfgCopyLanguageCode(context);
  if (language == nullptr) return 1;
  WCHAR section[kPathChars] = {};
  lstrcpynW(section, language, kPathChars);
  PrnWriteStampAndDeviceRanges(file, section, context);
  return 1;
}

DWORD PrnWriteStampAndDeviceRanges(const WCHAR* file, const WCHAR* section, DriverContext* context, char* lines,
                                   DWORD* offset) {
  if (lines != nullptr && offset == nullptr) return 0;
  DWORD ok = StoWriteVersionStamp(file, lines, context, section, offset, FALSE);
  for (const auto& range : kStoDefaultRanges) {
    if (!StoTransferSettingRange(file, kDefaultListFlags, context, section, lines, offset, range[0], range[1]))
      ok = 0;
  }
  return ok != 0 ? 1 : 0;
}
