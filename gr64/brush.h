// Brush realization helpers that tests and the realization hook share.
#pragma once

#include <windows.h>
#include <winddi.h>

struct Pdev;

// TRUE when an 8 x 8 BMF_24BPP pattern holds at most two colours: colours[0] is the top-left
// pixel's colour, colours[1] the other one (0 with a single colour), both 0x00RRGGBB.
BOOL GrIsTwoColourPattern(const SURFOBJ* pattern, DWORD colours[2]);
// A pattern of any size but 8 x 8, stretched by the engine (through `xlate`, may be null) into a
// square of 4, 8, 16 or 32 pixels chosen by its width and tiled into `out`: 32 rows of 96 bytes,
// blue, green, red, top row first. FALSE for an 8 x 8 pattern or when the engine fails.
BOOL GrStretchPatternTo32(Pdev* pdev, SURFOBJ* pattern, XLATEOBJ* xlate, BYTE* out);
