// The check made before a file named by a settings file is written, copied over or deleted. Such
// names are outside input: whoever can edit the INI could otherwise point the driver at any file.
#include "store/paths.h"

#include "core/driver_context.h"
#include "store/store_text-private.h"

namespace {

// The extensions of the files the driver itself writes for settings: preset copies and quality
// sets, presets and stamps, and the default list files.
constexpr const WCHAR* kSettingsExtensions[] = {u"qsd", u"qsr", u"qsq", u"qst", u"qsb"};

// Names that open a device whatever the folder or extension ("C:\x\CON.qsd" is the console).
constexpr const WCHAR* kDeviceNames[] = {u"CON",  u"PRN",  u"AUX",  u"NUL",  u"COM1", u"COM2", u"COM3", u"COM4",
                                         u"COM5", u"COM6", u"COM7", u"COM8", u"COM9", u"LPT1", u"LPT2", u"LPT3",
                                         u"LPT4", u"LPT5", u"LPT6", u"LPT7", u"LPT8", u"LPT9"};

bool IsDriveLetter(WCHAR c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// Characters that no file name may hold; ':' past the drive would name a stream of another file.
bool IsForbidden(WCHAR c) {
  return c < 0x20 || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>' || c == u'|';
}

bool IsSeparator(WCHAR c) { return c == u'\\' || c == u'/'; }

// A component "." or ".." would lead the path out of the folder it seems to lie in.
bool HasDotComponent(const WCHAR* path, DWORD length) {
  DWORD start = 0;
  for (DWORD i = 0; i <= length; ++i) {
    if (i < length && !IsSeparator(path[i])) continue;
    const DWORD n = i - start;
    if ((n == 1 && path[start] == u'.') || (n == 2 && path[start] == u'.' && path[start + 1] == u'.')) return true;
    start = i + 1;
  }
  return false;
}

// `path` lies in `folder` or below it: the folder, then a separator, compared without case, with
// '/' and '\' alike and a folder's own trailing separator allowed.
bool IsInFolder(const WCHAR* path, const WCHAR* folder) {
  DWORD n = sto::Length(folder);
  while (n > 0 && IsSeparator(folder[n - 1])) --n;
  if (n < 3 || sto::Length(path) <= n + 1) return false;
  for (DWORD i = 0; i < n; ++i) {
    const WCHAR a = path[i], b = folder[i];
    if (IsSeparator(a) && IsSeparator(b)) continue;
    if (sto::FoldAscii(a) != sto::FoldAscii(b)) return false;
  }
  return IsSeparator(path[n]);
}

bool EqualPrefixNoCase(const WCHAR* text, DWORD length, const WCHAR* word) {
  return sto::Length(word) == length && sto::StartsWithNoCase(text, std::u16string_view(word, length));
}

}  // namespace

BOOL StoIsWritableSettingsFilePath(const WCHAR* path) {
  const DWORD length = sto::Length(path);
  // "X:\" and at least one character: a path relative to a drive's current folder is refused, and
  // so is every "\\?\", "\\.\" or UNC form, which cannot begin with a drive letter.
  if (length < 4 || length >= MAX_PATH || !IsDriveLetter(path[0]) || path[1] != u':' ||
      (path[2] != u'\\' && path[2] != u'/') || HasDotComponent(path, length))
    return FALSE;
  DWORD nameStart = 3;
  for (DWORD i = 3; i < length; ++i) {
    if (IsForbidden(path[i])) return FALSE;
    if (path[i] == u'\\' || path[i] == u'/') nameStart = i + 1;
  }
  const WCHAR* name = path + nameStart;
  const LONG dot = sto::FindLast(name, u'.');
  if (dot < 0) return FALSE;
  // A device name stays a device with any extension; the base ends at the first dot.
  DWORD baseLength = 0;
  while (name[baseLength] != 0 && name[baseLength] != u'.') ++baseLength;
  while (baseLength > 0 && name[baseLength - 1] == u' ') --baseLength;  // "CON .qsd" is the console too
  for (const WCHAR* device : kDeviceNames) {
    if (EqualPrefixNoCase(name, baseLength, device)) return FALSE;
  }
  const WCHAR* extension = name + dot + 1;
  for (const WCHAR* allowed : kSettingsExtensions) {
    if (sto::EqualNoCase(extension, allowed)) return TRUE;
  }
  return FALSE;
}

BOOL StoIsWorkFolderSettingsFile(const WCHAR* path, DriverContext* context) {
  if (!StoIsWritableSettingsFilePath(path) || context == nullptr) return FALSE;
  WCHAR folder[MAX_PATH];
  if (StoGetMachineWorkFolder(folder, MAX_PATH, context) != 0 && IsInFolder(path, folder)) return TRUE;
  if (StoGetUserDataFolder(folder, MAX_PATH, context) != 0 && IsInFolder(path, folder)) return TRUE;
  return StoGetUserDataFolderByHandle(folder, MAX_PATH, context->printer) != 0 && IsInFolder(path, folder);
}
