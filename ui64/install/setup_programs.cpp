// The setup programs of section "Expand File" (see setup_programs.h). The driver INI arrives with
// the driver package, on a print client from the print server: its values decide which program
// runs, so each is checked to name a file of the driver directory itself, and the program gets
// the full path as its image and an empty command line - never the value, no shell, no search
// path, no inherited handles.
#include "install/setup_programs.h"

#include "printer/path_text-private.h"
#include "store/ini_access.h"
#include "store/paths.h"

namespace {

constexpr WCHAR kSection[] = u"Expand File";
// A count beyond this is no count a package means ("-1" reads as 0xFFFFFFFF): nothing is run.
constexpr UINT kMaxPrograms = 0xFFFF;

struct ProgramList {
  const WCHAR* countKey;
  const WCHAR* keyPrefix;
  bool inSystemDir;  // current directory: the system directory, else the driver directory
};
constexpr ProgramList kLists[] = {
    {u"SystemDirfiles", u"SystemDir", true},
    {u"DriverDirfiles", u"DriverDir", false},
};

UINT ReadCount(const WCHAR* key, const WCHAR* driverIni) {
  const UINT count = StoReadIniInt(kSection, key, 0, driverIni);
  return count > kMaxPrograms ? 0 : count;
}

// `prefix` followed by the decimal `index` into `key` (24 characters).
void ComposeKey(WCHAR* key, const WCHAR* prefix, UINT index) {
  WCHAR digits[12] = {};
  DWORD n = 0;
  for (UINT v = index; n == 0 || v != 0; v /= 10) digits[n++] = WCHAR(u'0' + v % 10);
  inst::CopyWhole(key, 24, prefix);
  DWORD at = inst::Length(key);
  for (DWORD i = 0; i < n; ++i) key[at++] = digits[n - 1 - i];
  key[at] = 0;
}

// Starts `path` with `directory` as its current directory and waits for it to end; false when it
// could not be started.
bool RunAndWait(const WCHAR* path, const WCHAR* directory) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION process = {};
  WCHAR commandLine[1] = {};  // the call may write into it, so it is ours and writable
  if (!CreateProcessW(path, commandLine, nullptr, nullptr, FALSE, 0, nullptr, directory, &startup, &process))
    return false;
  // No time-out: the initialisation waits for the package's program, however long it runs.
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace

BOOL InstIsSetupProgramName(const WCHAR* value) {
  if (!StoIsBareFileName(value)) return FALSE;
  const DWORD length = inst::Length(value);
  const bool blankAtEnd = value[0] == u' ' || value[0] == u'\t' || value[length - 1] == u' ' ||
                          value[length - 1] == u'\t';
  return blankAtEnd ? FALSE : TRUE;
}

DWORD InstRunExpandFilePrograms(DriverContext* context) {
  WCHAR driverIni[MAX_PATH] = {}, driverDir[MAX_PATH] = {}, systemDir[MAX_PATH] = {};
  if (!inst::CopyWhole(driverIni, MAX_PATH, StoGetDriverIniPath(context)) || driverIni[0] == 0) return 0;
  UINT counts[2] = {};
  for (DWORD list = 0; list < 2; ++list) counts[list] = ReadCount(kLists[list].countKey, driverIni);
  if (counts[0] == 0 && counts[1] == 0) return 0;
  if (!inst::CopyWhole(driverDir, MAX_PATH, StoGetDriverDirectory(context)) || driverDir[0] == 0) return 0;
  const DWORD dirLength = inst::Length(driverDir);
  if (driverDir[dirLength - 1] != u'\\' && !inst::AppendWhole(driverDir, MAX_PATH, u"\\")) return 0;
  StoGetSystemDirectory(systemDir, MAX_PATH, context);

  DWORD started = 0;
  for (DWORD list = 0; list < 2; ++list) {
    const ProgramList& programs = kLists[list];
    for (UINT i = 1; i <= counts[list]; ++i) {
      WCHAR key[24], value[MAX_PATH + 1] = {};
      ComposeKey(key, programs.keyPrefix, i);
      // One character more than a path may hold: a value cut by the buffer is never taken as a
      // shorter name, it is too long to join and refused below.
      StoReadIniString(kSection, key, u"", value, MAX_PATH + 1, driverIni);
      if (value[0] == 0 || !InstIsSetupProgramName(value)) continue;
      WCHAR path[MAX_PATH];
      if (!inst::CopyWhole(path, MAX_PATH, driverDir) || !inst::AppendWhole(path, MAX_PATH, value)) continue;
      if (!StoFileExists(path)) continue;
      const WCHAR* directory = programs.inSystemDir ? systemDir : driverDir;
      if (RunAndWait(path, directory[0] != 0 ? directory : nullptr)) ++started;
    }
  }
  return started;
}
