// The version stamp of a settings section: written ahead of its settings, checked on reading, and
// the conversion of an older file's settings.
#include "store/settings_section.h"

#include "core/devmode_layout.h"
#include "core/settings_store.h"
#include "store/ini_access.h"
#include "store/ini_text.h"
#include "store/paths.h"
#include "db/setting_ids.h"

#include "db/ini_keys.h"
#include "store/settings_section-private.h"
#include "store/settings_entries.h"

namespace {
using namespace sto;

// Serves as the default of the number reads, so a key that really holds 65535 is also taken as
// missing.
constexpr DWORD kStampMissing = 0xFFFF;

// Follows the context's identity without a test, so callers check the context for null first.
const ULONG_PTR& Slot(const DriverContext* context, DWORD index) {
  return context->identity->slots[index].number;
}

// A stamp key's number from the section text when there is one, else from the file (through the
// reader when it takes the section).
DWORD ReadStampNumber(const WCHAR* key, const WCHAR* path, const WCHAR* section, const char* sectionText,
                      StoIniSectionReader* reader) {
  // The section text takes precedence over both reader and file. The cursor starts at 0 for each
  // key, so no position carries over from one key to the next.
  if (sectionText != nullptr) {
    DWORD cursor = 0;
    return DWORD(StoReadIniTextInt(key, INT(kStampMissing), sectionText, &cursor));
  }
  if (reader != nullptr && reader->Takes(section, path)) return reader->ReadInt(key, INT(kStampMissing));
  return StoReadIniInt(section, key, INT(kStampMissing), path);
}

// Converts the context's settings from an older file version within the driver's hundreds.
void ConvertFromFileVersion(DWORD fileVersion, DriverContext* context) {
  // This is the kIdPrivateVersion slot, whereas the stamp is written from and compared with
  // kIdPrivateVersion2.
  const DWORD driver = DWORD(Slot(context, kIdPrivateVersion));
  DWORD (*convert)(DWORD, DWORD, DriverContext*) = StoGetSettingsEntries().runDevmodeConversion;
  // Both versions must be at least 300 and compare as convertible. Otherwise, or without a
  // conversion entry, the settings stay as read; the callers are not told which happened.
  if (fileVersion >= 300 && driver >= 300 && CfgCompareDevmodeVersions(fileVersion, driver) == kVersionConvertible &&
      convert != nullptr)
    convert(fileVersion, driver, context);
}

// One line or key of a written section.
DWORD WriteKey(const WCHAR* path, const WCHAR* section, const WCHAR* key, const WCHAR* value, char* lineBuffer,
               DWORD* offset) {
  // With a buffer the line is only appended there and the file is not touched; `path` and
  // `section` matter only without one.
  if (lineBuffer != nullptr) return StoAppendIniTextLine(offset, key, value, lineBuffer, kStoSectionLineBufferBytes);
  return StoWriteIniString(section, key, value, path) ? 1 : 0;
}

DWORD WriteNumberKey(const WCHAR* path, const WCHAR* section, const WCHAR* key, DWORD value, char* lineBuffer,
                     DWORD* offset) {
  // A DWORD has at most ten digits, so twelve characters hold any value and its terminator.
  WCHAR text[12];
  DWORD n = 0;
  // Digits come out lowest first: 472 is collected as "274" and the swap below turns it round. The
  // test is at the end so that 0 still gives one digit.
  do {
    text[n++] = WCHAR(u'0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (DWORD i = 0; i < n / 2; ++i) {
    const WCHAR c = text[i];
    text[i] = text[n - 1 - i];
    text[n - 1 - i] = c;
  }
  text[n] = 0;
  return WriteKey(path, section, key, text, lineBuffer, offset);
}

}  // namespace

// --- Version stamp -------------------------------------------------------------------------------

BOOL StoIsSameMajorVersion(DWORD first, DWORD second) { return first / 100 == second / 100; }

// With `versionOnly` the stamp is the version key alone. The full stamp adds machine, language and
// OS kind; each key is attempted even after one fails, and the result is 1 only if all were
// written. CheckVersionStamp compares the first three but not the OS kind.
DWORD StoWriteVersionStamp(const WCHAR* path, char* lineBuffer, DriverContext* context, const WCHAR* section,
                           DWORD* offset, BOOL versionOnly) {
  if (context == nullptr) return 0;
  DWORD ok = WriteNumberKey(path, section, kIniKeyQstVersion, DWORD(Slot(context, kIdPrivateVersion2)), lineBuffer,
                            offset);
  if (versionOnly) return ok;
  ok &= WriteNumberKey(path, section, u"QstMachine", DWORD(Slot(context, kIdModelId)), lineBuffer, offset);
  ok &= WriteNumberKey(path, section, u"QstLanguage", DWORD(CfgGetSettingValue(context, kSetLanguageID)),
                       lineBuffer, offset);
  ok &= WriteNumberKey(path, section, u"QstOSKind", DWORD(CfgGetSettingValue(context, kSetOsKind)), lineBuffer,
                       offset);
  return ok;
}

DWORD StoCheckVersionStamp(const WCHAR* path, const WCHAR* section, DWORD flags, ULONG_PTR /*unused*/,
                           DriverContext* context, const char* sectionText, char* lineBuffer, DWORD* offset,
                           BOOL byHundreds) {
  return sto::CheckVersionStamp(path, section, flags, context, sectionText, nullptr, lineBuffer, offset, byHundreds);
}

// Writes the stamp on a save and judges it on a read, where 0 means the section must not be used.
// The flag tests run in order, so the stamp and user-size flags win over the export flag.
DWORD sto::CheckVersionStamp(const WCHAR* path, const WCHAR* section, DWORD flags, DriverContext* context,
                             const char* sectionText, StoIniSectionReader* reader, char* lineBuffer, DWORD* offset,
                             BOOL byHundreds) {
  if (context == nullptr) return 0;
  const bool reading = IsReading(flags);
  if ((flags & (kXferStamp | kXferUserSize)) != 0) {
    if (!reading) return StoWriteVersionStamp(path, lineBuffer, context, section, offset, TRUE);
    if ((flags & kXferLanguage) != 0) return 1;
    // In this mode the version never refuses the section: it only decides whether the settings are
    // converted, and a missing one means no conversion.
    const DWORD version = ReadStampNumber(kIniKeyQstVersion, path, section, sectionText, reader);
    if (version != kStampMissing) ConvertFromFileVersion(version, context);
    return 1;
  }
  // These transfers carry no stamp, so nothing is written or checked in either direction.
  if ((flags & (kXferUserSize2 | kXferExport)) != 0) return 1;
  if (!reading) return StoWriteVersionStamp(path, lineBuffer, context, section, offset, FALSE);
  // A read with the language flag is accepted without looking at the stamp, and so without
  // conversion.
  if ((flags & kXferLanguage) != 0) return 1;
  const DWORD version = ReadStampNumber(kIniKeyQstVersion, path, section, sectionText, reader);
  const DWORD machine = ReadStampNumber(u"QstMachine", path, section, sectionText, reader);
  const DWORD language = ReadStampNumber(u"QstLanguage", path, section, sectionText, reader);
  if (version == kStampMissing || machine == kStampMissing || language == kStampMissing) return 0;
  if (machine != DWORD(Slot(context, kIdModelId))) return 0;
  if (language != DWORD(CfgGetSettingValue(context, kSetLanguageID))) return 0;
  const DWORD driver = DWORD(Slot(context, kIdPrivateVersion2));
  // By hundreds, 310 and 399 both divide to 3 and match, while 399 and 400 do not. Otherwise the
  // versions must be equal.
  if (byHundreds ? !StoIsSameMajorVersion(version, driver) : version != driver) return 0;
  // Comes after all the checks, so a refused section leaves the context's settings unconverted.
  ConvertFromFileVersion(version, context);
  return 1;
}

// Returns 0xFFFF when there is no section, the path has no drive or the key is absent, so callers
// must test for it before using the number.
DWORD StoReadQstOsKind(const WCHAR* path, DriverContext* context) {
  const WCHAR* section = StoGetSettingsSectionCached(context);
  if (section == nullptr || !HasDrive(path)) return kStampMissing;
  return StoReadIniInt(section, u"QstOSKind", INT(kStampMissing), path);
}
