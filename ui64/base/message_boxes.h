// Message boxes and the progress window of the printer interface. Every text the
// user reads comes from the language resource library by string id; a box without a caption string
// takes the printer's queue name (its settings-section name) as caption. The sheets, the feature
// dialogs and the installation code call these.
#pragma once

#include <windows.h>

struct DriverContext;

// A message box to build. A line break is CR LF.
struct MessageRequest {
  WORD messageId;     // resource string of the message, read with at most 1,024 characters
  WORD captionId;     // resource string of the caption (at most 261 characters); 0: the queue name
  WORD style;         // MessageBox style bits (the icon)
  WORD extraStyle;    // further style bits (the buttons), OR-ed with `style`
  const WCHAR* prefix;  // shown before the message and two line breaks, or null
  WORD insertKind;      // BaseInsertKind: 1 one text, 2 a list of numbers
  WORD insertCount;     // kind 2: how many numbers (1-8; any other count passes only the first)
  const void* insert;   // kind 1: a text; kind 2: an array of 16-bit unsigned numbers; or null
  const WCHAR* suffix;  // shown after the message between two pairs of line breaks, or null
};

// Builds and shows the box of `request`, owned by `owner` (may be null). The message string is
// filled from the insert by the checked formatter (sheets/resource_format.h), never by printf; a
// missing string gives an empty message and the box is still shown. Answers MessageBoxW's answer
// (IDOK, IDCANCEL ...), or 0 when nothing was shown: no request, insert data of kind 0, kind 2 with
// a count of 0, or no memory. Callers treat 0 like a negative answer.
int BaseShowMessageRequest(DriverContext* context, const MessageRequest* request, HWND owner);

// The wrappers. A null owner means the active window (GetActiveWindow). Each answers as
// BaseShowMessageRequest does.
// A warning (MB_ICONEXCLAMATION) of `messageId` with the queue name as caption and the buttons of
// `extraStyle`.
int BaseShowWarningMessage(DriverContext* context, HWND owner, WORD messageId, DWORD extraStyle);
// The same with MB_OK.
int BaseShowWarningOk(DriverContext* context, HWND owner, WORD messageId);
// The same with MB_OKCANCEL: IDOK or IDCANCEL.
int BaseAskOkCancelWarning(DriverContext* context, HWND owner, WORD messageId);
// A warning whose message has `text` (may be null) filled into its "%s".
int BaseShowWarningMessageWithText(DriverContext* context, HWND owner, WORD messageId, const WCHAR* text);
// A warning with MB_OK whose message has `number` filled into its one numeric insert.
int BaseShowWarningWithNumber(DriverContext* context, HWND owner, WORD messageId, WORD number);
// A box of `messageId` with the given icon style and button style, no insert.
int BaseShowMessageWithStyle(DriverContext* context, HWND owner, WORD messageId, DWORD style, DWORD extraStyle);

// Shows the system's text for `errorCode` (FormatMessageW) with the queue name as caption and
// MB_ICONWARNING, owned by `owner` (may be null); a code without a system text shows nothing.
// Always 1.
DWORD BaseShowSystemErrorMessage(DriverContext* context, DWORD errorCode, HWND owner);

// Opens the modeless progress window (dialog 4006 of the language resource library, owned by the
// active window) with the queue name as caption and resource string `messageId` in its text control
// 5005, and returns without waiting; the caller keeps running and closes it with
// BaseCloseProgressWindow. The string is kept in the context's scratch text. Null when the library or
// its template is missing. There is no owner argument: the owner is always the active window.
HWND BaseShowProgressWindow(DriverContext* context, DWORD messageId);
// Destroys the progress window: DestroyWindow's result. A null window, or one the window manager
// does not know, fails without effect.
BOOL BaseCloseProgressWindow(HWND window);
