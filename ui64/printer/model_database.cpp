// The status database entries of a model (see model_database.h). The driver INI and the setup INI
// come with the driver package: every value is read into a buffer it ends inside, and section
// names are at most 32 characters.
#include "printer/model_database.h"

#include <iterator>

#include "core/driver_context.h"
#include "db/db.h"
#include "db/ini_keys.h"
#include "printer/path_text-private.h"
#include "printer/work_paths.h"
#include "store/ini_access.h"
#include "store/paths.h"

namespace {

// Keeps the status database's model sections in step with the setup INI and the driver INI. The
// section being worked on is held in the context's work area: ReadListedSection or
// ReadModelsSection puts its name there, and the entry readers and WriteEntry then act on that
// name, so a section must be selected before they run. Writing and refreshing both try the
// numbered list first and turn to the single "Models" name only when the list part answers 0. A
// refresh also compares the stored entry with its sources before it writes.
constexpr WCHAR kDatabaseName[] = u"zordb.ini";
constexpr DWORD kValueChars = MAX_PATH;

struct Files {
  WCHAR driverIni[MAX_PATH] = {};
  WCHAR setupIni[MAX_PATH] = {};
  WCHAR database[MAX_PATH] = {};
};

bool GetFiles(DriverContext* context, Files* files) {
  inst::CopyWhole(files->driverIni, MAX_PATH, StoGetDriverIniPath(context));
  inst::CopyWhole(files->setupIni, MAX_PATH, PrnGetSetupIniPath(context));
  StoBuildSystemDirPath(files->database, MAX_PATH, kDatabaseName);
  // The setup INI path may be empty without failing the call; only the driver INI and the database
  // are required.
  return files->driverIni[0] != 0 && files->database[0] != 0;
}

// The status data library's file name; empty when the identity has none.
const WCHAR* StatusLibrary(const DriverContext* context) {
  // A context without an identity of its own uses the template's.
  const DriverIdentity* identity = context->identity != nullptr ? context->identity : CfgGetContextTemplate()->identity;
  const WCHAR* name = identity != nullptr ? identity->slots[kIdStatusLibrary].text : nullptr;
  return name != nullptr ? name : u"";
}

// Entry `index` of the "Models%d" list into the work area's model section; false when missing.
bool ReadListedSection(DriverContext* context, const WCHAR* driverIni, DWORD index) {
  constexpr DWORD kStem = DWORD(std::size(kIniSectionModels)) - 1;
  WCHAR section[24] = {};
  for (DWORD i = 0; i < kStem; ++i) section[i] = kIniSectionModels[i];
  WCHAR digits[12] = {};
  DWORD n = 0;
  // The digits come out lowest first and the next loop turns them round: 12 is stored as "2", "1"
  // and written as "12". The test for n == 0 makes an index of 0 still give one digit.
  for (DWORD v = index; n == 0 || v != 0; v /= 10) digits[n++] = WCHAR(u'0' + v % 10);
  for (DWORD i = 0; i < n; ++i) section[kStem + i] = digits[n - 1 - i];
  section[kStem + n] = 0;
  WCHAR value[kModelDisplayChars] = {};
  StoReadIniString(section, StoGetModelName(context), u"", value, kModelDisplayChars, driverIni);
  const WCHAR* name = PrnSkipLeadingBlanks(value);
  // A value of nothing but spaces counts as missing and so ends the list.
  if (name[0] == 0) return false;
  // Replaces the current section for all later reads and writes. The work area is not tested here:
  // callers must have checked it for null.
  return inst::CopyWhole(CfgGetWorkArea(context)->modelDisplayName, kModelDisplayChars, name);
}

// The "Models" section name into the work area; false when the model has none.
bool ReadModelsSection(DriverContext* context) {
  // The returned pointer is only tested for null; the name itself is taken from the work area
  // below.
  const WCHAR* read = StoGetModelDisplayName(context);
  if (read == nullptr) return false;
  WCHAR* name = CfgGetWorkArea(context)->modelDisplayName;
  const WCHAR* start = PrnSkipLeadingBlanks(name);
  if (start != name) inst::CopyWhole(name, kModelDisplayChars, start);  // moves within the buffer
  return name[0] != 0;
}

// An empty value leaves the key as it is in the database; it neither clears nor deletes an older
// value.
void WriteIfSet(const WCHAR* section, const WCHAR* key, const WCHAR* value, const WCHAR* database) {
  if (value[0] != 0) StoWriteIniString(section, key, value, database);
}

// The entry of the current model section; `resDll` null takes the driver INI's "ResDll".
void WriteEntry(DriverContext* context, const Files& files, const WCHAR* resDll) {
  const WCHAR* section = CfgGetWorkArea(context)->modelDisplayName;
  WCHAR load[kValueChars] = {}, version[kValueChars] = {}, res[kValueChars] = {};
  // The setup INI's "LoadDll32" and "Version32" are stored below without the "32", as "LoadDll"
  // and "Version".
  PrnReadSetupIniDllVersion(load, kValueChars, version, kValueChars, context);
  // Listed sections pass null, so each can name its own library in the driver INI; the single
  // "Models" section passes the identity's library name.
  if (resDll != nullptr)
    inst::CopyWhole(res, kValueChars, resDll);
  else
    StoReadIniString(section, u"ResDll", u"", res, kValueChars, files.driverIni);
  WriteIfSet(section, u"LoadDll", load, files.database);
  WriteIfSet(section, u"ResDll", res, files.database);
  WriteIfSet(section, u"Version", version, files.database);
}

// True when the database entry of the current section differs from the setup INI or the library.
bool EntryDiffers(DriverContext* context, const Files& files) {
  WCHAR load32[kValueChars] = {}, version32[kValueChars] = {};
  WCHAR load[kValueChars] = {}, res[kValueChars] = {}, version[kValueChars] = {};
  PrnReadSetupIniDllVersion(load32, kValueChars, version32, kValueChars, context);
  PrnReadModelDatabaseEntry(load, kValueChars, res, kValueChars, version, kValueChars, files.database, context);
  // Callers have ruled out an empty library name, so an entry not yet in the database, whose
  // "ResDll" reads as empty, counts as different and gets written.
  return !inst::EqualNoCase(load32, load) || !inst::EqualNoCase(StatusLibrary(context), res) ||
         !inst::EqualNoCase(version32, version);
}

// Guards the two public readers, which can be called before a section has been selected.
bool HasSection(DriverContext* context) {
  const ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr && work->modelDisplayName[0] != 0;
}

}  // namespace

// Returns a pointer into `text`, not a copy. Tabs are not skipped.
const WCHAR* PrnSkipLeadingBlanks(const WCHAR* text) {
  if (text == nullptr) return nullptr;
  while (*text == u' ') ++text;
  return text;
}

DWORD PrnReadSetupIniDllVersion(WCHAR* loadDll, DWORD loadDllSize, WCHAR* version, DWORD versionSize,
                                DriverContext* context) {
  // On 0 the output buffers are not touched, which is why WriteEntry and EntryDiffers start with
  // zeroed ones.
  if (!HasSection(context)) return 0;
  WCHAR setupIni[MAX_PATH] = {};
  inst::CopyWhole(setupIni, MAX_PATH, PrnGetSetupIniPath(context));
  const WCHAR* section = CfgGetWorkArea(context)->modelDisplayName;
  StoReadIniString(section, u"LoadDll32", u"", loadDll, loadDllSize, setupIni);
  StoReadIniString(section, u"Version32", u"", version, versionSize, setupIni);
  return 1;
}

DWORD PrnReadModelDatabaseEntry(WCHAR* loadDll, DWORD loadDllSize, WCHAR* resDll, DWORD resDllSize, WCHAR* version,
                                DWORD versionSize, const WCHAR* databasePath, DriverContext* context) {
  if (!HasSection(context)) return 0;
  const WCHAR* section = CfgGetWorkArea(context)->modelDisplayName;
  StoReadIniString(section, u"LoadDll", u"", loadDll, loadDllSize, databasePath);
  StoReadIniString(section, u"ResDll", u"", resDll, resDllSize, databasePath);
  StoReadIniString(section, u"Version", u"", version, versionSize, databasePath);
  return 1;
}

DWORD PrnWriteListedModelDatabaseEntries(DriverContext* context) {
  Files files;
  if (CfgGetWorkArea(context) == nullptr || !GetFiles(context, &files)) return 0;
  for (DWORD index = 1;; ++index) {
    // The first gap ends the walk. If "Models1" and "Models2" name a section and "Models3" does
    // not, two sections are handled and the answer is 1; a gap at index 1 answers 0, which sends
    // the caller on to the single "Models" name.
    if (!ReadListedSection(context, files.driverIni, index)) return index == 1 ? 0 : 1;
    // Without a library name nothing is written, but the section still counts as found for the
    // return value.
    if (StatusLibrary(context)[0] != 0) WriteEntry(context, files, nullptr);
  }
}

DWORD PrnWriteModelDatabaseEntry(DriverContext* context) {
  // A list with at least one section settles the matter; the single name is then not looked at.
  if (PrnWriteListedModelDatabaseEntries(context)) return 1;
  Files files;
  // The 0 from the list part may also mean a missing work area or path, so both are tested again
  // before the section name is read.
  if (CfgGetWorkArea(context) == nullptr || !GetFiles(context, &files) || !ReadModelsSection(context)) return 0;
  const WCHAR* library = StatusLibrary(context);
  if (library[0] != 0) WriteEntry(context, files, library);
  return 1;
}

DWORD PrnRefreshAllModelDatabaseEntries(DriverContext* context) {
  Files files;
  if (CfgGetWorkArea(context) == nullptr || !GetFiles(context, &files)) return 0;
  // Holds for this call only. With four listed sections of which the second differs, the second,
  // third and fourth are written and the first is left alone.
  bool rewriting = false;
  for (DWORD index = 1;; ++index) {
    if (!ReadListedSection(context, files.driverIni, index)) return index == 1 ? 0 : 1;
    // Skips the section before the comparison, yet goes on walking so that the return value still
    // tells whether the list has entries.
    if (StatusLibrary(context)[0] == 0) continue;
    // Once one entry differed, every later one is written again too.
    if (rewriting || EntryDiffers(context, files)) {
      rewriting = true;
      WriteEntry(context, files, nullptr);
    }
  }
}

DWORD PrnRefreshModelDatabaseIni(DriverContext* context) {
  if (PrnRefreshAllModelDatabaseEntries(context)) return 1;
  Files files;
  if (CfgGetWorkArea(context) == nullptr || !GetFiles(context, &files) || !ReadModelsSection(context)) return 0;
  const WCHAR* library = StatusLibrary(context);
  // The comparison and the write use the same library name, so once the entry is stored, "ResDll"
  // no longer differs at the next refresh.
  if (library[0] != 0 && EntryDiffers(context, files)) WriteEntry(context, files, library);
  return 1;
}
