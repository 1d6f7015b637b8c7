// Fixed lookup tables that the status and capability items share.
#pragma once

#include <windows.h>

// Status ids whose function-select setting matters to the rules: {status id, main setting, flag}.
struct ApiStatusSettingRow {
  WORD statusId;
  WORD setting;
  WORD flag;
};
// The row of a status id and its main setting (0 and null when the id has none).
const ApiStatusSettingRow* ApiFindStatusSetting(DWORD statusId, WORD* mainSetting);

// Values of xdmWmKind: text, image, overlay, security pattern.
constexpr DWORD kApiStampKindCount = 4;
extern const DWORD kApiStampKinds[kApiStampKindCount];

struct ApiColorCodeRow {
  BYTE code;
  BYTE red;
  BYTE green;
  BYTE blue;
};
// The colour row of the low byte of a code, or null.
const ApiColorCodeRow* ApiFindColorCode(DWORD code);

// Tray codes by tray slot 0-31.
constexpr DWORD kApiTraySlots = 32;
extern const WORD kApiTraySlotTable[kApiTraySlots];

// Load-share answers: {answer code, value of xdmLoadShare (227), value id of that value}. Which rows
// the printer's model allows is kept per handle.
struct ApiLoadShareRow {
  BYTE answer;
  BYTE value;
  WORD valueId;
};
constexpr DWORD kApiLoadShareRows = 6;
extern const ApiLoadShareRow kApiLoadShareTable[kApiLoadShareRows];
