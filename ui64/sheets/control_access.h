// Control value access and look-ups of the property-page engine: the setting, text and display
// text behind a control, which page and which control a window belongs to, the control hooks of
// the feature modules, and the small environment questions the sheets and dialogs ask.
#pragma once

#include <windows.h>

#include "db/db.h"

// The context's setting item behind a control: its linked setting, else the setting of its name
// number; null when there is none.
ContextSettingItem* ShtGetControlSettingItem(DriverContext* context, const ControlRecord* control);
// The option value of the control's setting (0 without one).
ULONG_PTR ShtGetControlSettingValue(DriverContext* context, const ControlRecord* control);
// Stores the option value of the control's setting: no constraint check, refresh or repaint.
// 1, or 0 without a setting.
DWORD ShtSetControlSettingValue(DriverContext* context, const ControlRecord* control, ULONG_PTR value);
// The text of the setting of the first control with dialog item id `itemId` (pages in order,
// controls in order), copied into `buffer` within `capacity` characters and always terminated.
// 1; 0 with the buffer untouched when no control has that id or it has no setting.
DWORD ShtGetControlSettingText(DriverContext* context, DWORD itemId, WCHAR* buffer, DWORD capacity);
// Stores `text` into the setting of that control (marked changed); nothing without a control.
void ShtSetControlSettingText(DriverContext* context, DWORD itemId, const WCHAR* text);

// The page of `context` whose dialog window is `window`, or null (also for a null context or
// window).
PageRecord* ShtFindPageByWindow(DriverContext* context, HWND window);
// With `page`, the first control of that page whose window is `window`; without a page, the first
// such control of any page of `context` in page order. Null when there is none (also for a null
// window).
ControlRecord* ShtFindControlByWindow(DriverContext* context, PageRecord* page, HWND window);

// Offers a message to the control hooks: the page-text hook first, then the dialog handler of each
// feature module of the context in table order, with the module's private buffer. The first
// non-zero answer (1: the hook took the message over); 0 when nobody answers or there are no
// modules.
DWORD ShtRunModuleUiHandlers(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                            WPARAM wParam, LPARAM lParam);

// The display text of the setting's current value into `buffer` (`capacity` characters, always
// terminated, cut when short): list values through the display remap and the language library,
// Booleans as strings 370/371, numbers (lengths in the display unit) with their unit text, texts
// as they are, and the stamp kind and stamp name by their own rules; a plain number otherwise.
void ShtFormatSettingText(DriverContext* context, DWORD settingId, WCHAR* buffer, DWORD capacity);

// Which authentication texts are present: of the asked bits (1 user name, 2 password, 4 network
// key, the last only in secure mode), those whose text is not empty; 0 while authentication is
// off. Only presence is reported.
DWORD ShtGetAuthenticationTextMask(DriverContext* context, DWORD which);
// The administrator's lock information (setting 10386).
ULONG_PTR ShtGetLockInfo(DriverContext* context);
// True when the process image is the Windows directory's "explorer.exe" (compared without case);
// false for an image path longer than MAX_PATH.
BOOL ShtIsExplorerProcess();
