// First-run values of a printer: the display language, default paper, display unit and user code
// that an installer presets in the first-run INI ("TV07C470.ini" in the machine work folder) or
// that the interface derives from the user's locale. The values pass through the context's
// FirstRunBlock (work area) into the settings.
#pragma once

#include <windows.h>

struct DriverContext;

// Takes pending first-run values over, or derives them from the locale and writes them; then
// applies the help-file language and the driver type and sets settings 169, 170, 171, 172 and 8.
// 1, or 0 when the first-run INI path cannot be built.
DWORD InstApplyFirstRunSettings(const WCHAR* section, DriverContext* context);
// 1 when the first-run INI holds pending values ("WenxInstDone" 0 and a "DispLang"): they are read
// into the FirstRunBlock and "WenxInstDone" becomes 1. Otherwise 0.
DWORD InstReadPendingFirstRunValues(const WCHAR* section, DriverContext* context);
// Display language, paper, unit and region digit from the user's locale into the FirstRunBlock; 1.
DWORD InstDeriveLocaleDefaults(const WCHAR* section, DriverContext* context);
// Writes the first-run values from the settings (after a name change) and takes them over again
// at once; 1, or 0 when the path cannot be built.
DWORD InstWriteFirstRunValues(const WCHAR* section, DriverContext* context);
// The user-code keys of the first-run INI. Mode 0 clears them first, mode 2 only clears the use
// and fix flags (true); mode 1 and others write the settings' user code when one is in use (true),
// mode 1 also as "MRUUserCode" of section "TAVEN UserCode".
BOOL InstWriteFirstRunUserCode(const WCHAR* section, DWORD mode, DriverContext* context);
