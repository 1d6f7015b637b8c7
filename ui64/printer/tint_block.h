// The tint-block UI plug-in: a companion library listed for the printer that adds its own page to
// the device property sheet. Its binding lives in the context's work area (TintBlockBinding); the
// sheet's compstui callback and handle, through which the page is added, too.
#pragma once

#include <windows.h>
#include <prsht.h>

#include <cstddef>

struct DriverContext;

// The record the plug-in's start call receives. It crosses the library boundary: its layout is fixed.
struct TintBlockStartRecord {
  DWORD size;              // 40
  DWORD reserved;
  const WCHAR* queueName;  // the printer's settings section name
  DWORD mayWrite;          // 1 when the user may change the printer's settings (xdmNoPermission clear)
  DWORD colorMachine;      // bit 0 of the DEVMODE's machine-type byte
  DWORD authenticationMode;  // setting 10354 xdmPrnFuncAuthenticationMode
  WORD modelValues[3];     // the first three 16-bit words after the name of the model-list entry
  WORD seventeen;          // 17
  WORD one;                // 1
  WORD reserved2;
};
static_assert(sizeof(TintBlockStartRecord) == 40);
static_assert(offsetof(TintBlockStartRecord, queueName) == 8);
static_assert(offsetof(TintBlockStartRecord, mayWrite) == 16);
static_assert(offsetof(TintBlockStartRecord, colorMachine) == 20);
static_assert(offsetof(TintBlockStartRecord, authenticationMode) == 24);
static_assert(offsetof(TintBlockStartRecord, modelValues) == 28);
static_assert(offsetof(TintBlockStartRecord, seventeen) == 34);
static_assert(offsetof(TintBlockStartRecord, one) == 36);

// The plug-in's interface table. Every entry answers 0 on success.
struct TintBlockInterface {
  DWORD(WINAPI* endSession)(void* session);
  DWORD(WINAPI* startSession)(void** session);
  void* unused10;
  DWORD(WINAPI* start)(const TintBlockStartRecord* record, HPROPSHEETPAGE* page, void* session);
};
static_assert(offsetof(TintBlockInterface, startSession) == 0x08);
static_assert(offsetof(TintBlockInterface, start) == 0x18);

// The plug-in's exports and the interface version asked for.
#define INST_TINT_BLOCK_GET_INTERFACE "TBUIGetInterface"
#define INST_TINT_BLOCK_DISPOSE_INTERFACE "TBUIDisposeInterface"
constexpr DWORD kTintBlockInterfaceVersion = 256;
typedef DWORD(WINAPI* TintBlockGetInterfaceProc)(DWORD version, TintBlockInterface** iface);
typedef DWORD(WINAPI* TintBlockDisposeInterfaceProc)(TintBlockInterface* iface);

// Loads the plug-in the printer lists from the install path its plug-in list gives, starts it and
// adds its page to the sheet through the work area's compstui callback and handle. 1 when the page
// was added; on any failure everything is unloaded again and 0 is answered.
DWORD PrnLoadTintBlockPlugin(DriverContext* context);
// Ends the session, disposes the interface and frees the library of a complete binding; clears
// the binding in any case. 1.
DWORD PrnUnloadTintBlockPlugin(DriverContext* context);
