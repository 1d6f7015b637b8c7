/* TV52D440: the settings library's programming interfaces for other programs.
 *
 * Two interfaces, both bound at run time (LoadLibrary and GetProcAddress on TV52D440.DLL in the
 * printer driver directory's "3" folder; the PFN_ types below are the entry points' types):
 *
 * - the status and capability interface (WENXDrv*): a handle on a printer by its ANSI name, an
 *   interface version agreed with the printer's model, then the printer's DEVMODE, capability
 *   questions by id, status items read and set by id, and the quality settings saved and
 *   restored. Call WENXDrvCheckAPIVer, WENXDrvEnable, WENXDrvInit, then the other calls, and
 *   WENXDrvDisable last;
 * - the PJL option interface (Exc*): an option handle on a printer, a command base of
 *   "@PJL SET" lines, option changes one line at a time answered with the lines of every other
 *   option the model's rules moved, and queries of values, printer options, watermarks, the
 *   settings INI's name and the default DEVMODE. Texts are ANSI; sizes count bytes with the
 *   terminating NUL(s); a negative buffer size counts as 0; every needed/changeSize pointer may be
 *   null. Results: 0 done, 1 buffer too small (the size is stored, nothing copied) or a change list
 *   waiting, -1 failure, -2 a command base without text or without its four required options.
 *
 * Handles of the status interface are 32-bit values (0: none); every call runs on the caller's
 * thread. */
#ifndef TV52D440_H
#define TV52D440_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Records the calls take ------------------------------------------------------------------ */

/* WENXDrvInit's record: the caller's interface version in the second field; the first is not
 * read (set it to the record's size). */
typedef struct WENXDRV_INIT_RECORD {
  DWORD size;
  LONG version;
} WENXDRV_INIT_RECORD;

/* The record of a status item, for WENXDrvGetStatus and WENXDrvSetStatus. Every record starts with
 * its record version (1); the simple items then hold 32-bit fields at fixed offsets in 32 bytes,
 * such as item 3 (media type at +4), item 9 (copies at +4) and item 15 (duplex type at +4, duplex
 * on at +28). Larger items (the watermark, item 16: 372 bytes in version 1) take a buffer of their
 * own size that starts with the same version field. */
typedef struct WENXDRV_STATUS_RECORD {
  DWORD version;
  DWORD fields[7];
} WENXDRV_STATUS_RECORD;

/* WENXDrvSetStatus's changed-items bitmap: status id n owns bit 0x80 >> ((n - 1) % 8) of byte
 * (n - 1) / 8; 64 bytes from interface version 6 on, 32 below. */
#define WENXDRV_CHANGED_BITMAP_BYTES 64

/* WENXDrvGetDevmode's flags: the model's defaults, the printer's current settings rebuilt, the
 * handle's settings validated; WENXDrvGetDevmodeEx's: a caller's DEVMODE merged. */
#define WENXDRV_DEVMODE_DEFAULTS 0x1u
#define WENXDRV_DEVMODE_CURRENT 0x2u
#define WENXDRV_DEVMODE_VALIDATE 0x4u
#define WENXDRV_DEVMODE_CALLER 0x8u

/* WENXDrvGetCaps ids of the capability bundle: build it (the answer is its address, 0 on failure)
 * and release it (the buffer is the bundle). */
#define WENXDRV_CAPS_BUILD_BUNDLE 0x80000001u
#define WENXDRV_CAPS_RELEASE_BUNDLE 0x80000002u

/* ---- The status and capability interface ------------------------------------------------------ */

/* The highest interface version the printer's model offers (0 for a missing or empty name). */
LONG WINAPI WENXDrvCheckAPIVer(LPCSTR printerName);
/* A new handle on the printer, 0 on failure. */
DWORD WINAPI WENXDrvEnable(LPCSTR printerName);
/* Agrees the interface version: the smaller of the model's and the record's. 1, or 0 for handle 0
 * or a missing record. */
LONG WINAPI WENXDrvInit(DWORD handle, const void* record);
/* Closes the handle; always 1. */
LONG WINAPI WENXDrvDisable(DWORD handle);
/* The handle's DEVMODE as the flags below build it: its size (a null buffer asks only that), the
 * DEVMODE copied into a buffer of that size; -1 on failure. The Ex form with
 * WENXDRV_DEVMODE_CALLER merges `callerDevmode` into the handle's settings first. */
LONG WINAPI WENXDrvGetDevmode(DWORD handle, DWORD flags, DEVMODEW* buffer);
LONG WINAPI WENXDrvGetDevmodeEx(DWORD handle, DWORD flags, DEVMODEW* buffer, const DEVMODEW* callerDevmode);
/* A capability by id: a count, a size or a value, -1 or 0 on failure. */
LONG WINAPI WENXDrvGetCaps(DWORD handle, DWORD id, void* buffer);
/* Sets a status item from its record. 0 on success; the item's record version when the caller's
 * record is newer; -1 on failure (WENXDrvGetLastError says why). `changed` (may be null) gets the
 * items the model's rules changed. */
LONG WINAPI WENXDrvSetStatus(DWORD handle, DWORD id, void* record, BYTE* changed, LONG mode);
/* Fills a status item's record of the given record version: the size filled, or -1. */
LONG WINAPI WENXDrvGetStatus(DWORD handle, DWORD id, void* record, LONG version);
/* Saves and restores the handle's quality settings: 1, or 0. */
LONG WINAPI WENXDrvSaveQualityData(DWORD handle);
LONG WINAPI WENXDrvRestoreQualityData(DWORD handle);
/* The handle's last error; -1 for an unknown handle or below interface version 9. */
LONG WINAPI WENXDrvGetLastError(DWORD handle);

/* ---- The PJL option interface ------------------------------------------------------------------ */

/* The full path of the printer's settings INI. */
LONG WINAPI ExcGetIniFileName(LPCSTR printerName, LONG bufferSize, LPSTR buffer, LONG* needed);
/* The printer's default DEVMODE as DEVMODEA (flags 1 only); 1 when the buffer is missing or smaller
 * than the reported size. */
LONG WINAPI ExcGetDriverDevmode(LPCSTR printerName, LONG flags, LONG bufferSize, DEVMODEA* devmode, LONG* needed);
/* An option handle on the printer, or null; freed with ExcFreeExclusive. */
HANDLE WINAPI ExcGetExclusive(LPCSTR printerName);
void WINAPI ExcFreeExclusive(HANDLE handle);
/* Starts afresh from the printer's settings and applies the "@PJL SET" lines of `text`. */
LONG WINAPI ExcSetCommandBase(HANDLE handle, LPCSTR text, LONG* changeSize);
LONG WINAPI ExcGetCommandBase(HANDLE handle, LONG bufferSize, LPSTR buffer, LONG* needed);
/* Applies the first line of `line`; a null line does nothing (0). */
LONG WINAPI ExcUpdateCommand(HANDLE handle, LPCSTR line, LONG* changeSize);
/* Copies the pending change list and clears it. */
LONG WINAPI ExcGetCommandChange(HANDLE handle, LONG bufferSize, LPSTR buffer, LONG* needed);
LONG WINAPI ExcGetCommandValue(HANDLE handle, LPCSTR optionName, LONG mode, LONG bufferSize, LPSTR buffer,
                               LONG* needed);
LONG WINAPI ExcGetPrinterOption(HANDLE handle, LPCSTR optionName, LONG bufferSize, LPSTR buffer, LONG* needed);
LONG WINAPI ExcGetPrinterValue(HANDLE handle, LPCSTR optionName, LONG bufferSize, LPSTR buffer, LONG* needed);
LONG WINAPI ExcGetWaterMarkList(HANDLE handle, LONG kind, LONG bufferSize, LPSTR buffer, LONG* needed);

/* ---- Entry-point types, for GetProcAddress ----------------------------------------------------- */

typedef LONG(WINAPI* PFN_WENXDrvCheckAPIVer)(LPCSTR);
typedef DWORD(WINAPI* PFN_WENXDrvEnable)(LPCSTR);
typedef LONG(WINAPI* PFN_WENXDrvInit)(DWORD, const void*);
typedef LONG(WINAPI* PFN_WENXDrvDisable)(DWORD);
typedef LONG(WINAPI* PFN_WENXDrvGetDevmode)(DWORD, DWORD, DEVMODEW*);
typedef LONG(WINAPI* PFN_WENXDrvGetDevmodeEx)(DWORD, DWORD, DEVMODEW*, const DEVMODEW*);
typedef LONG(WINAPI* PFN_WENXDrvGetCaps)(DWORD, DWORD, void*);
typedef LONG(WINAPI* PFN_WENXDrvSetStatus)(DWORD, DWORD, void*, BYTE*, LONG);
typedef LONG(WINAPI* PFN_WENXDrvGetStatus)(DWORD, DWORD, void*, LONG);
typedef LONG(WINAPI* PFN_WENXDrvSaveQualityData)(DWORD);
typedef LONG(WINAPI* PFN_WENXDrvRestoreQualityData)(DWORD);
typedef LONG(WINAPI* PFN_WENXDrvGetLastError)(DWORD);
typedef LONG(WINAPI* PFN_ExcGetIniFileName)(LPCSTR, LONG, LPSTR, LONG*);
typedef LONG(WINAPI* PFN_ExcGetDriverDevmode)(LPCSTR, LONG, LONG, DEVMODEA*, LONG*);
typedef HANDLE(WINAPI* PFN_ExcGetExclusive)(LPCSTR);
typedef void(WINAPI* PFN_ExcFreeExclusive)(HANDLE);
typedef LONG(WINAPI* PFN_ExcSetCommandBase)(HANDLE, LPCSTR, LONG*);
typedef LONG(WINAPI* PFN_ExcGetCommandBase)(HANDLE, LONG, LPSTR, LONG*);
typedef LONG(WINAPI* PFN_ExcUpdateCommand)(HANDLE, LPCSTR, LONG*);
typedef LONG(WINAPI* PFN_ExcGetCommandChange)(HANDLE, LONG, LPSTR, LONG*);
typedef LONG(WINAPI* PFN_ExcGetCommandValue)(HANDLE, LPCSTR, LONG, LONG, LPSTR, LONG*);
typedef LONG(WINAPI* PFN_ExcGetPrinterOption)(HANDLE, LPCSTR, LONG, LPSTR, LONG*);
typedef LONG(WINAPI* PFN_ExcGetPrinterValue)(HANDLE, LPCSTR, LONG, LPSTR, LONG*);
typedef LONG(WINAPI* PFN_ExcGetWaterMarkList)(HANDLE, LONG, LONG, LPSTR, LONG*);

#ifdef __cplusplus
}
#endif

#endif /* TV52D440_H */
