// The colour profiles of the interface: the header check of a chosen profile file, the hook of the
// profile open dialog and the selection of a stored profile in the profile selector.
#pragma once

#include <windows.h>

#include "db/db.h"

// The four-character signatures that the driver's own colour profiles carry: the preferred colour
// module at bytes 4-7 and the device maker at bytes 48-51. They are this driver's own choice; the
// profiles shipped with it must carry the same.
inline constexpr char kOwnProfileCmmSignature[4] = {'W', 'X', 'C', 'M'};
inline constexpr char kOwnProfileMakerSignature[4] = {'W', 'X', 'D', 'V'};

// 1 when the file at `path` has the header of one of the driver's colour profiles; 0 when it cannot
// be opened or a byte differs (a byte past the end reads as 0).
DWORD DlgValidateColorProfileFile(const WCHAR* path);
// The hook of the colour-profile open dialog (old-style; the context arrives in lCustData).
UINT_PTR CALLBACK DlgColorProfileOpenHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// DlgSelectColorProfileEntry: core/interface_calls.h.
