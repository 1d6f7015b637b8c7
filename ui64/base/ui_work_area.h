// The printer interface's records of a context, laid out in the room the core keeps for them in
// the work area (ContextWorkArea::ui): zero when the context is created, gone with it.
#pragma once

#include <windows.h>

#include "core/driver_context.h"

// The tint-block UI plug-in bound while a device sheet shows its page; zero while unbound. The
// entries are those of the plug-in's exports, kept untyped here (printer/tint_block.h types them).
struct TintBlockBinding {
  INT listed;             // the printer's data lists the plug-in
  INT pathFound;          // the plug-in list gave its install path
  HMODULE module;
  FARPROC getInterface;   // "TBUIGetInterface"
  FARPROC disposeInterface;  // "TBUIDisposeInterface"
  void* iface;            // the plug-in's interface table
  void* session;          // the session its start call opened
};
static_assert(sizeof(TintBlockBinding) == 48);

// The first-run values of a printer as the interface takes them over from the first-run INI or
// derives them from the user's locale.
struct FirstRunBlock {
  BYTE userCodeUse;      // 1 when a user code is in use
  BYTE userCodeFix;      // 1 when the user code is fixed
  WCHAR userCode[9];     // at most 8 characters and the terminator
  WORD displayLanguage;  // index into the language table
  WORD defaultPaper;     // DMPAPER code
  WORD displayUnit;      // 0 metric, 1 inch
  WORD regionDigit;      // country-code class (0, 1, 2 or 5)
};
static_assert(sizeof(FirstRunBlock) == 28);

// The property-page engine's state of a context's open sheet or dialog; its brushes are the work
// area's uiBrushes (button face, white) and its text buffer is `scratch`.
struct PageEngineState {
  WORD firstPageId;       // the first page that initialised in this context, 0 until then
  WORD lastCommandId;     // LOWORD of the last WM_COMMAND a page received
  DWORD applying;         // 1 while PSN_APPLY is handled
  DWORD layoutPending;    // 1 from a page's WM_INITDIALOG until its layout pass
  DWORD lockChanged;      // set when lock settings changed; consumed by Apply
  HCURSOR handCursor;     // the language library's cursors 8000 and 8001
  HCURSOR pressedCursor;
  HCURSOR savedCursor;    // the cursor saved while the hand is shown
  DWORD buttonFaceColor;  // COLOR_BTNFACE at first binding
  WORD buttonLabel;       // label string of the owner-drawn button being drawn: 0 "...", 0xFFFF none
  WORD bound;             // 1 once the first binding of the context's pages ran
};
static_assert(sizeof(PageEngineState) == 48);

// The change road of the property pages: the pending deferred alert of a numeric edit, the
// follow-up guard, the refresh guard and the flags that change what a refresh or follow-up does.
struct PageChangeState {
  DWORD followUpPending;       // 1 while a sub-dialog the rules opened for followUpNode is up
  DWORD painting;              // 1 while a control paints: follow-ups then open no window
  const void* followUpNode;    // the model node the guard belongs to
  DWORD refreshing;            // 1 while a page refresh runs
  DWORD alertToken;            // token of the pending deferred alert; the last one given out
  const void* alertEntry;      // the alert entry the deferred box shows
  const void* alertNode;       // the model node of that alert
  ULONG_PTR alertOldValue;     // the edit's value before the user typed, restored on refusal
  WORD alertPageId;            // the page and control of the pending deferred alert
  WORD alertControlId;
  BYTE alertPending;           // 1 while a deferred alert waits for its WM_APP+1
  BYTE firstUseOptions;        // 1 while the installed-options dialog runs in the first-use set-up
  WORD reserved;
};
static_assert(sizeof(PageChangeState) == 56);

// The state of the interface's picture painters: the off-screen composition of an illustration,
// the DC every control paints into during a paint pass, the overlay picture, and the colour
// adjustment of preview pictures.
struct PictureWorkArea {
  DWORD composing;            // the composition buffer is armed
  DWORD hasBaseSize;          // a base picture fixed the composition's natural size
  HDC bufferDC;               // the composition buffer, or null
  HGDIOBJ bufferFirstBitmap;  // the bitmap the buffer DC held before its own
  LONG baseWidth;
  LONG baseHeight;
  HDC paintDC;                // while set, every control paints into this DC and nothing is released
  HBITMAP overlayBitmap;      // drawn for picture 0, then deleted
  LONG adjustment[6];         // lightness, contrast, saturation, red, green, blue: offsets from the neutral 50
  COLORREF background;        // what transparent pixels show when no theme is drawn
  DWORD backgroundSet;        // 0: the button face colour
  DWORD adjustedTransparent;  // one-shot: the next layered step paints adjusted and transparent
};
static_assert(sizeof(PictureWorkArea) == 88);

// The driver's file dialogs: the command the hook decided on, its working copy of the typed name
// (and of message texts), and the last chosen path with the offset of the name in it.
constexpr DWORD kFileDialogChars = 1025;
struct FileDialogState {
  DWORD command;                    // 0, 5001 save, 5002 read, 5003 delete
  WORD nameOffset;                  // offset of the name in lastPath
  WORD reserved;
  WCHAR name[kFileDialogChars];     // the hook's working copy of the typed name
  WCHAR lastPath[kFileDialogChars]; // the last chosen path (a multi-selection: folder and names)
};
static_assert(sizeof(FileDialogState) == 4108);

// The hover tip of the property pages: at most one per context. Pending while `timer` is not 0,
// showing while its window is visible.
struct HoverTipState {
  HWND window;         // the tip window, or null
  HWND controlWindow;  // the window of the control the tip belongs to
  HWND pageWindow;     // the page whose timer 1 shows the tip
  UINT_PTR timer;      // the page's timer id while a tip is pending, else 0
  DWORD key;           // a list entry, or the pointer coordinate that armed the tip
  WORD ownerId;        // control id of the owner, 0 = none
  WORD reserved;
};
static_assert(sizeof(HoverTipState) == 40);

// What the batch installation of the printer interface took from the batch section of the printer.
struct BatchInstallState {
  DWORD userCodeTaken;   // 1: the section's user code (or its clearing) was taken
  DWORD batchUserCode;   // 1: the print log is on or a user code was taken (read by the user-code sync)
  BYTE authFlags;        // BatchAuthFlags: which authentication values the section gave
  BYTE unused[3];
};
static_assert(sizeof(BatchInstallState) == 12);

// The real driver version while a version dialog shows the driver INI's stand-in text instead.
struct KeptDriverVersion {
  DWORD kept;    // 1 while `text` holds the real wdmDriverVersion
  char text[12]; // its stored bytes (9 used, always terminated)
};
static_assert(sizeof(KeptDriverVersion) == 16);

struct BaseWorkArea {
  TintBlockBinding tintBlock;      // the tint-block plug-in bound for the device sheet
  FirstRunBlock firstRun;          // first-run values of the printer interface
  PageEngineState pageEngine;      // the property-page engine's state of the open sheet or dialog
  PictureWorkArea pictures;        // the picture painters of the interface
  PageChangeState pageChanges;     // the change road and refresh of the property pages
  FileDialogState fileDialog;      // the driver's file dialogs
  HoverTipState hoverTip;          // the hover tip of the property pages
  BatchInstallState batchInstall;  // the batch installation's flags and marks
  KeptDriverVersion keptVersion;   // the version dialogs' kept driver version
};
static_assert(sizeof(BaseWorkArea) == sizeof(UiWorkAreaRoom), "the core's room holds the records exactly");
static_assert(alignof(BaseWorkArea) <= alignof(UiWorkAreaRoom));

// The interface's records of a work area or of a context's, or null without one.
inline BaseWorkArea* BaseGetWorkArea(ContextWorkArea* work) {
  return work != nullptr ? reinterpret_cast<BaseWorkArea*>(work->ui.bytes) : nullptr;
}
inline const BaseWorkArea* BaseGetWorkArea(const ContextWorkArea* work) {
  return work != nullptr ? reinterpret_cast<const BaseWorkArea*>(work->ui.bytes) : nullptr;
}
inline BaseWorkArea* BaseGetWorkArea(const DriverContext* context) { return BaseGetWorkArea(CfgGetWorkArea(context)); }
