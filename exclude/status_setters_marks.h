// Setters and verifiers of the marks a page can carry: the interface's watermark (16), header and
// footer (47) and the text stamp (55). Signature ApiStatusSetHandler (api_items.h); each refuses
// any other id. Texts of the caller's record are read only within their fields.
#pragma once

#include "api_items.h"

// Watermark (record ApiWatermarkRecord, versions 1-3): checks every field, then writes the
// definition into stamp slot 256 under the undo stack, so the current settings keep only the
// emptied watermark text and image. From record version 3 with text two-plane print the caller's
// colour field is set to 0. Last errors: 8 font not installed, 10 image or overlay file not valid,
// 100 no memory or the stamp could not be written.
LONG ApiSetWatermark(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);

// Header and footer (ApiHeaderFooterRecord, versions 1-2). The setter clears every flag bit but
// the lowest three in the caller's record. Last error 8 for a font that is not installed.
LONG ApiSetHeaderFooter(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
LONG ApiVerifyHeaderFooter(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);

// Text stamp (ApiTextStampRecord): mode 0 switches the function off, 1 copy guard without text,
// 2 masked text, 3 copy guard with text. Last error 8 for a font that is not installed.
LONG ApiSetTextStamp(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
LONG ApiVerifyTextStamp(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
