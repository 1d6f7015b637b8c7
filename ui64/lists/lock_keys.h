// The "<setting>Lock" keys of a preset or quality file. While a lock is in force, such a key holds
// the file's own value of the locked setting; a save rewrites the file's whole section from the
// settings, which hold the locked value, so the keys are read before the save and written back
// after it, or lifting the lock would leave the locked value in the file for good.
#pragma once

#include <windows.h>

#include "db/db.h"

struct LstKeptLockKeys {
  static constexpr DWORD kMax = 12;
  static constexpr DWORD kKeyChars = 64;
  static constexpr DWORD kValueChars = 64;
  DWORD count = 0;
  WCHAR keys[kMax][kKeyChars] = {};
  WCHAR values[kMax][kValueChars] = {};
};

// Reads from `path` the lock keys of the locks in force: the preset lock groups, or (`quality`)
// the resolution lock's settings.
void LstKeepLockKeys(DriverContext* context, const WCHAR* path, BOOL quality, LstKeptLockKeys* kept);
// Writes the kept keys back into `path`.
void LstRestoreLockKeys(DriverContext* context, const WCHAR* path, const LstKeptLockKeys& kept);
