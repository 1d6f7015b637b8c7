// Tables of the owner-drawn controls and the page-preview overlays: which tray each
// tray-information label shows, the row layout of the printer pictures' hot spots, and the
// rotation tables (hundredths) that turn overlay text without floating point.
#pragma once

#include "db/db.h"

// One tray-information control and the tray it shows.
struct TrayControlRow {
  WORD controlId;  // 0 ends the table
  WORD trayIndex;  // tray t: orientation 10143 + t, paper 10175 + t, media 10207 + t
};
constexpr DWORD kTrayControlRows = 58;
extern const TrayControlRow kTrayControlMap[kTrayControlRows + 1];

// A move of a hot spot while a setting's option value is 1; setting 0 ends a list.
struct HotSpotOffset {
  WORD settingId;
  LONG dx;
  LONG dy;
};
static_assert(sizeof(HotSpotOffset) == 12);

// One hot spot of a printer picture; a row with key 0 ends a table.
struct HotSpotRow {
  DWORD first;                  // not read by the hit test
  RECT rect;                    // in picture pixels
  WORD conditionSetting;        // applies only while this setting's option value is 1; 0 = always
  WORD key;                     // what the caller selects
  WORD valueSetting;            // applies only while this setting's option value is `value`; 0 = always
  LONG value;
  const HotSpotOffset* offsets; // or null
};

// round(100 x sin d) and round(100 x cos d) for d = 0 ... 359 degrees.
extern const SHORT kSinHundredths[360];
extern const SHORT kCosHundredths[360];

// The hot spots of the printer pictures: the paper sources and the output trays, counted from the
// picture's left edge, and the same spots counted from its right edge (negative x) for the
// picture that is placed against the right side of its page.
extern const HotSpotRow kInputTrayHotSpots[];
extern const HotSpotRow kOutputTrayHotSpots[];
extern const HotSpotRow kInputTrayHotSpotsFromRight[];
extern const HotSpotRow kOutputTrayHotSpotsFromRight[];
