// Getters of the status items whose records carry more than one value (signature
// ApiStatusGetHandler, api_items.h): preset file (1), print method (10), watermark (16), header and
// footer (47), sub-codes (50), text stamp (55), preset name (56), chapters (67) and quality set
// (262). Each writes only within the size of the caller's record version and answers that size,
// or -1 with the handle's last error telling why (a gate that closes sets none of its own).
#pragma once

#include "api_items.h"

// Item 1 (824 bytes): the name (+264) and comment (+301) of the settings file whose full path the
// caller put at +4, read without changing the handle's settings. Last error 10 for a path that is
// not a full path of an existing file or does not end inside its 260 bytes, 1001 when the file's
// settings section cannot be read.
LONG ApiGetPresetFileItem(DriverContext* context, DWORD id, void* record, LONG recordVersion);
// Item 10 (392, 408 or 484 bytes): print method, job identity and passwords, refreshed from the
// settings INI and the job-code store. Last error 6 when the active interface is older than the
// layout, or for a version-1 record while passwords have eight digits.
LONG ApiGetPrintMethodItem(DriverContext* context, DWORD id, void* record, LONG recordVersion);
// Item 16 (372, 412 or 420 bytes): the interface's own stamp, loaded between an undo push and a
// restoring pop. Last error 9 without that stamp, 6 for a security pattern in a version-1 record.
LONG ApiGetWatermarkItem(DriverContext* context, DWORD id, void* record, LONG recordVersion);
// Item 47 (104 or 108 bytes): header and footer flags, positions, forms, font and text.
LONG ApiGetHeaderFooterItem(DriverContext* context, DWORD id, void* record, LONG recordVersion);
// Item 50 (300 bytes): the answer of the sub-code at +4. The value list of sub-code 248 goes into
// the record's own text field at +40 (last error 7 when it does not fit), never through an address.
LONG ApiGetSubCodeItem(DriverContext* context, DWORD id, void* record, LONG recordVersion);
// Item 55 (172 bytes, capability 84): the text stamp.
LONG ApiGetTextStampItem(DriverContext* context, DWORD id, void* record, LONG recordVersion);
// Item 56 (824 bytes, capability 85): name and comment of the preset numbered at +816 (1-based; 0
// the current preset from interface version 14 on). Last error 7 for any other number.
LONG ApiGetPresetNameItem(DriverContext* context, DWORD id, void* record, LONG recordVersion);
// Item 67 (36 or 40 bytes): the chapter function, the entry count and the entry numbered at +16
// (1-based, 0 none). Last error 7 for a number above the count.
LONG ApiGetChapterItem(DriverContext* context, DWORD id, void* record, LONG recordVersion);
// Item 262 (32 bytes): the quality-set selectors.
LONG ApiGetQualitySetItem(DriverContext* context, DWORD id, void* record, LONG recordVersion);
