// Paper geometry: printable area of a paper size at the current resolution and orientation,
// standard-size matching, and the smallest and largest paper the driver accepts. Lengths are in
// 0.1 mm unless stated; identity limits are 1200-dpi dots.
#pragma once

#include <windows.h>

#include <span>

#include "db/db.h"
#include "model/model_services.h"

// One printable-area row of a paper value, in the order the model description gives them.
struct PrintableAreaRow {
  WORD resolution;   // option code of setting 38
  WORD orientation;  // option code of setting 7
  WORD condSymbol;   // symbol of an item that must have condValue; 0: no condition
  WORD condValue;
  LONG x, y, width, height;         // printable rectangle
  LONG paperWidth, paperLength;     // physical size
};

// Whether the row's condition holds (the item with that symbol has that option code).
typedef bool (*PrintableConditionFn)(void* state, WORD symbol, WORD value);

// First pass: the first row of that resolution and orientation whose condition holds, taken as
// is. Second pass: the first row of that resolution in any orientation, turned by 90 degrees.
// Returns 1 with *rect and *size written, or 0 when no row qualifies. `holds` may be null
// (conditions then fail).
DWORD MdlSelectPrintableArea(std::span<const PrintableAreaRow> rows, WORD resolution, WORD orientation,
                             PrintableConditionFn holds, void* state, PaperRect* rect, PaperSize* size);

// Width and length of the current source paper (setting 8); 1 or 0 (the output paper's is
// MdlGetOutputPaperDimensions). Asking about a standard size never changes a setting.
DWORD MdlGetCurrentPaperDimensions(DriverContext* context, LONG* out);
// A custom input size: with DM_PAPERSIZE set to another code than 256, the size of `paperNumber`
// (a user-defined size loaded into the user-size editor 915-919, the print size 448 from the
// cache); else, while setting 85 marks the custom paper oversize, its cached size; else the
// DEVMODE's own dmPaperWidth and dmPaperLength. The first two are exchanged in landscape. Always 1.
DWORD MdlGetInputCustomPaperDimensions(DriverContext* context, LONG* out, DWORD paperNumber);
// A custom output size as stored (user-defined sizes through the editor, 256 and 448 from the
// cache), never exchanged. Always 1.
DWORD MdlGetOutputCustomPaperDimensions(DriverContext* context, LONG* out, DWORD paperNumber);

// One standard paper value: its stored paper number and size.
struct StandardPaper {
  WORD paperNumber;  // stored value of setting 8
  LONG width, length;
};
constexpr LONG kStandardSizeTolerance = 17;  // 0.1 mm

// Whether (width, length) lies within [value, value + tolerance] in either orientation; the
// given sides are signed 16-bit, so a smaller size never matches.
bool MdlPaperMatches(const StandardPaper& paper, SHORT width, SHORT length, LONG tolerance);
// Whether a stored paper number may be offered as the output paper; 0 refuses it.
typedef DWORD (*PaperAllowedFn)(void* state, WORD paperNumber);
// The first paper of the list, in order, that matches and is allowed and is not the custom size
// or a user-defined size; 0 when none.
DWORD MdlMatchStandardPaperIn(std::span<const StandardPaper> papers, SHORT width, SHORT length, BOOL tolerance,
                              PaperAllowedFn allowed, void* state);

// MdlMatchStandardPaperIn over the paper item's values, each allowed when it is a listed and
// enabled value of the output paper (46).
DWORD MdlMatchStandardPaperSize(DriverContext* context, SHORT width, SHORT length, BOOL tolerance);

// Smallest (which 4) or largest (5) paper in 0.1 mm, clamped into the custom-size range: width in
// the low and length in the high 16 bits, also written to `out` (may be null). 0 for another
// `which`.
DWORD MdlGetPaperExtent(DriverContext* context, WORD* out, DWORD which);
// The same limits as 32-bit values, which 0 minimum, 1 maximum; always 1 (out may be null).
DWORD MdlGetCustomSizeLimits(DriverContext* context, LONG* out, DWORD which);
