// The exports of the status library that a monitor calls for queries, replies and records. Each
// sets the thread's last error on every return: 0 on success, else the reason.
#pragma once

#include <windows.h>

#include "printer_info.h"
#include "query_tree.h"

extern "C" {
// A new status query tree for `info` and the information `flags`; null on failure (87, 8).
QueryTree* WINAPI PatCreateQueryInfo(PrinterInfoEx* info, DWORD interfaceVersion, DWORD flags);
// A new emulation-specific query tree (query kind 15); `reference` must be non-null.
QueryTree* WINAPI PatCreateEmulUniqQueryInfo(const void* reference, DWORD interfaceVersion, DWORD queryKind,
                                             DWORD reserved);
// Checks and parses a reply tree into `info`.
BOOL WINAPI PatSetCentroDataTo(const QueryTree* replyTree, void* reserved, PrinterInfoEx* info,
                               DWORD interfaceVersion);
// Converts a management-information record of `type` (format letter `format`) into `info`.
BOOL WINAPI PatPMInfoToPrnInfoEx(DWORD type, const void* managementInfo, LPCSTR format, DWORD flags,
                                 PrinterInfoEx* info);
// Flattens `info` into the 2,400-byte `flat` by `flags`.
BOOL WINAPI PatPrnInfoExToPrnInfo(const PrinterInfoEx* info, PrinterInfoFlat* flat, DWORD flags);
}

struct StatusPictureInfo;

// The 32-byte record of PatGetDllVersion.
struct PatVersionRecord {
  uint32_t size;         // set by the caller, at least 32; kept
  uint32_t fileVersion;  // one byte per part, major in the highest byte
  uint32_t word1;        // 0x02000100
  uint32_t word2;        // 0x03060000
  uint8_t reserved[16];
};
static_assert(sizeof(PatVersionRecord) == 32);

extern "C" {
// A new picture of the current status (interface version 3); null on failure (87, 8).
StatusPictureInfo* WINAPI PatCreateBitmapInfo(DWORD type, const QueryTree* statusTree, DWORD interfaceVersion);
// Frees a picture info or one of its groups.
BOOL WINAPI PatDisposeBitmapInfo(void* pictureInfo);
// Localized status text of `level` 1 (short) or 2 (long); size protocol on *size (bytes).
BOOL WINAPI PatGetStatusString(DWORD type, const QueryTree* statusTree, DWORD interfaceVersion, DWORD level,
                               LPSTR buffer, LPDWORD size);
// Localized name of a tray (kind 1) or bin (kind 2) by management name, or of an optional device
// (kind 3) by the 32-bit management code `key` points to; size protocol.
BOOL WINAPI PatGetDeviceName(DWORD kind, const void* key, DWORD interfaceVersion, LPSTR buffer, LPDWORD size);
BOOL WINAPI PatGetDllVersion(PatVersionRecord* record);
// Fills the 20-byte profile of a device type; *size in bytes.
BOOL WINAPI PatGetPeripheralProfile(DWORD type, void* profile, LPDWORD size);
// Selects the language of every text by its code ("EN", "JP", "ZH_CN" ...).
BOOL WINAPI PatSetLocale(LPCSTR code);
BOOL WINAPI PatGetStatusHelpFileName(DWORD type, const PrinterInfoEx* info, void* reserved, LPSTR buffer,
                                     LPDWORD size);
// A status picture as a bitmap object; the caller frees it with DeleteObject.
HBITMAP WINAPI PatLoadBitmap(LPCSTR name);
// The packed DIB of a status picture; it belongs to the library.
const void* WINAPI PatLoadDIBitmap(LPCSTR name);
BOOL WINAPI PatGetPalette(void* palette, LPDWORD size);
}
