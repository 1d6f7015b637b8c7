// The decoration table of display texts: which resource strings are completed with live values
// when they are loaded, and how.
#pragma once

#include <windows.h>

// How a resource string is completed.
enum StringDecorationKind : DWORD {
  kDecorateTrayName = 1,    // ":" and the text of the row's setting are appended
  kDecorateSizeText = 2,    // a user size slot (1-10) or custom size (11 paper, 12 print) with its dimensions
  kDecorateUnitName = 3,    // the unit name of the current display unit
  kDecorateModuleText = 4,  // the feature modules may rewrite the text
  kDecorateRangeFormat = 5, // a format that receives the allowed range of a custom size
  kDecorateCustomMedia = 6, // custom media names (switched off in this build)
};

// {string id; setting id or slot number; kind}. A row with string id 0 ends the table.
struct StringDecorationRow {
  DWORD stringId;
  DWORD second;
  DWORD kind;
};

// The table (79 rows and the end row).
const StringDecorationRow* CfgGetStringDecorationTable();
// The first row of `stringId`, or null.
const StringDecorationRow* CfgFindStringDecoration(DWORD stringId);
