// The scripted user for tests and host programs: a queue of user actions consumed wherever the
// user interface waits (the window manager's idle points, message boxes, pop-up menus), and the
// log of everything that was shown. Text format, one action a line, '#' starts a comment:
//   page <template id> | page #<index>          click|check|uncheck <control id>
//   type <control id> "<text>"                   select <control id> "<entry text>" | #<index>
//   scroll <control id> <SB_ code or number>     key <VK_ name or number>
//   answer <IDOK|IDCANCEL|IDYES|IDNO|...>        file "<path>" | cancel-file
//   menu <command id> | dismiss-menu             press <OK|Cancel|Apply|Help>
//   wait <ms>                                    snapshot "<host file name>"
//   double-click|right-click|right-double-click|button-down|button-up|hover <control id> [<x> <y>]
//   drag <control id> <x1> <y1> <x2> <y2>        key-down|key-up <VK_ name, letter or number>
//   clipboard "<text>"                           drop <combo box id>
//   snapshot-pages "<prefix>"
// Points are in the control's client coordinates (the control's centre when left out; click takes
// a point too). button-down and button-up press and release the left button alone; hover moves
// the mouse there; drag holds the left button from the first point to the second; key-down and
// key-up press and release one key, so that VK_CONTROL down, "V", VK_CONTROL up is Ctrl+V.
// clipboard puts text on the clipboard as another program would. drop opens a combo box's list
// and leaves it down (drawn, items hovered or picked by the next actions; select picks from it).
// snapshot saves the window shown (with the boxes and menus it owns) as an image file, PNG for a
// name ending in ".png", else BMP; while a snapshot folder is set (WinplatScriptSetSnapshotFolder)
// the name must be a plain file name and lands in that folder. snapshot-pages saves every page of
// the sheet shown in order as "<prefix>NN-<template id>.png" (NN the page's position from 01): one
// page action and one snapshot per idle point, then the page that was current is selected again.
// Actions address the innermost active window (a message box, a file dialog, a sheet's current
// page, a dialog). An action that does not fit what is shown fails the script: the failure names
// the line, the rest is dropped, and the window manager's exhaustion steps cancel what is open.
#pragma once

#ifndef WINPLAT_HOST_SIDE
#error "winplat/script_host.h holds the stand-in's scripted user for host programs and tests; driver code must not include it"
#endif

#include "winplat/types.h"

#define WINPLAT_ACT_PAGE 1
#define WINPLAT_ACT_CLICK 2
#define WINPLAT_ACT_CHECK 3
#define WINPLAT_ACT_UNCHECK 4
#define WINPLAT_ACT_TYPE 5
#define WINPLAT_ACT_SELECT 6
#define WINPLAT_ACT_SCROLL 7
#define WINPLAT_ACT_KEY 8
#define WINPLAT_ACT_ANSWER 9
#define WINPLAT_ACT_FILE 10
#define WINPLAT_ACT_CANCEL_FILE 11
#define WINPLAT_ACT_MENU 12
#define WINPLAT_ACT_DISMISS_MENU 13
#define WINPLAT_ACT_PRESS 14
#define WINPLAT_ACT_WAIT 15
#define WINPLAT_ACT_SNAPSHOT 16
#define WINPLAT_ACT_DOUBLE_CLICK 17
#define WINPLAT_ACT_RIGHT_CLICK 18
#define WINPLAT_ACT_RIGHT_DOUBLE_CLICK 19
#define WINPLAT_ACT_BUTTON_DOWN 20
#define WINPLAT_ACT_BUTTON_UP 21
#define WINPLAT_ACT_HOVER 22
#define WINPLAT_ACT_DRAG 23
#define WINPLAT_ACT_KEY_DOWN 24
#define WINPLAT_ACT_KEY_UP 25
#define WINPLAT_ACT_CLIPBOARD 26
#define WINPLAT_ACT_DROP 27
#define WINPLAT_ACT_SNAPSHOT_PAGES 28

// One action built from C++. `id` is the control, command, template or button id (for PRESS:
// IDOK, IDCANCEL, IDD_APPLYNOW or IDHELP; for ANSWER the ID* answer; for KEY the virtual key);
// `index` >= 0 selects by position (SELECT, PAGE) instead of text or id; `value` is the scroll
// code or the milliseconds of WAIT; `text` (UTF-8) the typed text, entry text, path, image name or
// clipboard text; `at` the point of a mouse action when `hasPoint` is set, `to` the end of a drag.
typedef struct WINPLAT_SCRIPT_ACTION {
  DWORD kind;
  int id;
  int index;
  int value;
  const char* text;
  BOOL hasPoint;
  POINT at;
  POINT to;
} WINPLAT_SCRIPT_ACTION;

// Replaces the script with the actions of `text` and installs the runner as the idle hook. A
// malformed script is refused as a whole: FALSE, and `error` names the line.
WINPLAT_API BOOL WinplatScriptLoad(const char* text, char* error, DWORD errorSize);
// The same for `size` bytes of text, which may hold NULs: a NUL fails the script at its line, as
// does a text that starts as UTF-16 does (FF FE or FE FF), at line 1.
WINPLAT_API BOOL WinplatScriptLoadText(const char* text, DWORD size, char* error, DWORD errorSize);
// Appends one action (installing the runner when needed); FALSE for an unknown kind.
WINPLAT_API BOOL WinplatScriptPush(const WINPLAT_SCRIPT_ACTION* action);
// A standing answer of the host: a message box whose log line ("message box: ... text \"...\"")
// holds `text` and that the script does not answer next is answered with `answer`, logged as
// "message box answered by the host: <answer>". A script's own answer still comes first. NULL
// drops every standing answer; WinplatScriptClear keeps them.
WINPLAT_API void WinplatScriptStandingAnswer(const char* text, int answer);
// Lets scripts name pages and controls: an id that is not a number is passed to `resolve` (page:
// TRUE for a page action's template id) while the script is parsed, which answers TRUE and the
// id, or FALSE (the line then fails). NULL: numbers only.
WINPLAT_API void WinplatScriptSetNameResolver(int (*resolve)(const char* name, BOOL page, int* id));
// Lets the host offer the names nearest to one the resolver does not know: `suggest` writes them
// ("A, B", UTF-8, NUL-terminated within `size`) into `out`, or leaves it empty; the failure then
// asks "did you mean A, B?". NULL: no suggestions.
WINPLAT_API void WinplatScriptSetNameSuggester(void (*suggest)(const char* name, BOOL page, char* out, DWORD size));
// Drops the remaining actions and the failure, and removes the runner from the idle hook.
WINPLAT_API void WinplatScriptClear(void);
// Strict: a message box or menu shown with no scripted answer fails the script (and answers 0)
// instead of taking its default.
WINPLAT_API void WinplatScriptSetStrict(BOOL strict);
// Confines snapshots to a host folder: while set, a snapshot name (and every image of
// snapshot-pages) must be a plain file name (no '/', '\\' or ':', not "." or "..", at most 255
// bytes) and is written inside `folder`; any other name fails the script line and writes nothing.
// An empty folder refuses every snapshot; NULL lets snapshots name their host files again.
WINPLAT_API void WinplatScriptSetSnapshotFolder(const char* folder);
WINPLAT_API DWORD WinplatScriptRemaining(void);
// TRUE once the script failed; `message` receives why, with the line.
WINPLAT_API BOOL WinplatScriptFailed(char* message, DWORD size);

// The log of what was shown, one UTF-8 line per event. Copies line `index` (NUL-terminated,
// truncated to size) and answers its full length, or -1 past the end.
WINPLAT_API int WinplatUiLogLine(DWORD index, char* buffer, DWORD size);
WINPLAT_API DWORD WinplatUiLogCount(void);
WINPLAT_API void WinplatUiLogClear(void);
