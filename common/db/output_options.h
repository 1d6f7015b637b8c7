// The compiled-in output-option and N-up tables of the printer interface.
#pragma once

#include <windows.h>

// One output option: its setting, and the tray values of the two variants (0xFFFF: none).
struct OutputOptionRow {
  WORD settingId;    // 0xFFFF ends the table
  WORD trayValue;    // compared for any selector but 0x20
  WORD altTrayValue; // compared for selector 0x20
};
constexpr WORD kOutputOptionNone = 0xFFFF;
constexpr DWORD kOutputOptionRows = 35;

// One N-up kind and its pages per sheet.
struct NupRow {
  LONG kind;
  LONG pagesPerSheet;
};
constexpr DWORD kNupRows = 5;

// The 35 output options and their end row.
const OutputOptionRow* CfgGetOutputOptionTable();
// The five N-up kinds.
const NupRow* CfgGetNupTable();
