// Byte layout of the driver's DEVMODE and of the settings block that holds every setting of a
// context, the tests that decide whether a DEVMODE from outside is this driver's own, and the order
// of two private versions.
#pragma once

#include <windows.h>

#include "core/context_services.h"
#include "db/db.h"

// Results of CfgCompareDevmodeVersions.
enum DevmodeVersionOrder : DWORD {
  kVersionUsable = 0,       // the same or newer: usable without change
  kVersionConvertible = 1,  // older within the same major version
  kVersionForeign = 2,      // not convertible: an older major, or both majors below 3
};

// Compares a stored private version with the driver's (major = version / 100).
DWORD CfgCompareDevmodeVersions(DWORD stored, DWORD driver);

// Start of each class's sub-block inside a settings block. These are constants: the copies kept in
// the private header are written from them and never read back, so a DEVMODE from outside cannot
// move a setting's address.
constexpr DWORD kDevmodePartOffset = 0;
constexpr DWORD kDeviceBlockOffset = kDevmodeSize;                       // 1,236
constexpr DWORD kWorkBlockOffset = kDevmodeSize + kDeviceBlockSize;      // 6,500

// Fixed places of the private header, as byte offsets from the DEVMODE start.
constexpr DWORD kPrivSignatureOffset = 220;   // "WENX"
constexpr DWORD kPrivSammeloOffset = 224;     // setting 704 (32-bit)
constexpr DWORD kPrivTagOffset = 349;         // "priv" (32-bit)
constexpr DWORD kPrivSizeOffset = 353;        // 1,016 (32-bit)
constexpr DWORD kPrivVersionOffset = 357;     // private DEVMODE version (32-bit)
constexpr DWORD kPrivBlockOffsets = 361;      // three 16-bit sub-block offsets (361, 363, 365)
constexpr DWORD kPrivModelIdOffset = 368;     // setting 35 xdmMachineID (byte)
constexpr DWORD kPrivDriverTypeOffset = 811;  // setting 242 xdmDriverType (byte)

DWORD CfgGetPublicDevmodeSize();   // 220
DWORD CfgGetPrivateDevmodeSize();  // 1,016
DWORD CfgGetDevmodeSize();         // 1,236
DWORD CfgGetClass2BlockSize();     // 5,264
DWORD CfgGetClass3BlockSize();     // 4,136
DWORD CfgGetSettingsBlockSize();   // 10,636

// Start of a class's sub-block (class 1-3) inside a settings block; -1 for any other class.
LONG CfgGetClassBlockOffset(DWORD settingClass);

// Public DEVMODE version from dmSize: 188 -> 0x320, 212 -> 0x400, 220 -> 0x401, otherwise the
// record's own dmSpecVersion; 0 for a null record.
WORD CfgGetDevmodeSpecVersion(const DEVMODEW* devmode);

// Writes the product signature, clears setting 704, writes the private tag, size and version and
// the three sub-block offsets. Leaves bytes 228-348 alone. Null block: nothing.
void CfgWritePrivateHeader(SettingsBlock* block, DriverContext* context);
// Writes only the three sub-block offsets (0, 1,236, 6,500). Null block: nothing.
void CfgWriteBlockOffsets(SettingsBlock* block);

// Recognition of a private part at its fixed offsets (the DEVMODE is expected in the 220-byte
// public shape). `bufferBytes` is how many bytes the caller's buffer holds at `devmode`; a header
// field that lies beyond that or beyond dmSize + dmDriverExtra fails the test. Null: false.
//   own:        tag, size 1,016, version, model id and driver type all this driver's;
//   compatible: the same but any version;
//   same model: tag, model id and driver type; any size and version.
BOOL CfgIsOwnPrivateDevmode(const DEVMODEW* devmode, SIZE_T bufferBytes);
BOOL CfgIsCompatiblePrivateDevmode(const DEVMODEW* devmode, SIZE_T bufferBytes);
BOOL CfgIsSameModelPrivateDevmode(const DEVMODEW* devmode, SIZE_T bufferBytes);
