// Setters and verifiers of the status items that load or store whole sets of settings: the preset
// file (1), the sub-codes (50), the preset number (56), the chapter list (67) and the quality set
// (262). Signature ApiStatusSetHandler (api_items.h): 1 on success, -1 on refusal with the
// handle's last error telling why (7 unless a setter names another code). The caller's record is
// read only as far as its layout (status_records.h) reaches, texts only within their field.
#pragma once

#include "api_items.h"

// Item 1: loads the settings file whose full path (ANSI, 260 bytes at +4) the record names, after
// the job-kind and lock checks; moves the job-code values to and from the store. 10 for a path
// that is not a full path of an existing file (or has no NUL in its field), 1001 when the loader
// read nothing of the file.
LONG ApiSetPresetFile(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);

// Item 50: the sub-code at +4 with its value at +24 and its text at +40 (user code 246, stamp copy
// 247, reserved 248-253 with 12, binding mode 254, trace tag 256). Other sub-codes, and sub-codes
// below the interface version that brings them, succeed without a change. The verifier checks
// only the binding mode.
LONG ApiSetSubCode(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
LONG ApiVerifySubCode(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);

// Item 56: loads preset number +816 (1-based, at most the preset count) and keeps its index in
// xdmPresetNo; record version 1 is refused.
LONG ApiSetPresetNumber(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
LONG ApiVerifyPresetNumber(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);

// Item 67: the chapter function (+4) and one list operation (+8: 0 none, 1 add, 2 delete, 3 clear)
// through the chapter module. 15 for an addition the duplex or the module refuses, 100 when a
// deletion or clearing fails.
LONG ApiSetChapters(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
LONG ApiVerifyChapters(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);

// Item 262: a stored quality set (+28 non-zero, number at +12; 160 saves the current settings as
// the interface's own set first) or the print quality and balance macros (+4, +8).
LONG ApiSetQualitySet(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
LONG ApiVerifyQualitySet(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
