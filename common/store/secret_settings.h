// The settings that hold secrets: the job passwords, the authentication password and network key,
// and the confirmations typed beside them. One list, read wherever a settings block or its values
// leave the process (settings files, printer data, summaries, the print stream, job-code copies)
// and wherever an edit must hide what is typed.
#pragma once

#include <windows.h>

inline constexpr DWORD kSecretSettingIds[] = {207, 208, 610, 682, 1113, 1114, 1115, 1116, 1552};

// True for a setting of kSecretSettingIds: no writer puts it into a file or a copy another user
// can read, whatever the caller asks.
constexpr BOOL StoIsSecretSetting(DWORD settingId) {
  for (DWORD id : kSecretSettingIds) {
    if (id == settingId) return TRUE;
  }
  return FALSE;
}
