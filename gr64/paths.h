// Path output: path objects written as path commands (17, 18) in the path-figure form, glyph
// outlines in the same form, and GDI line attributes turned into the printer's.
#pragma once

#include <windows.h>
#include <winddi.h>

#include "draw_records.h"

struct Pdev;

// Path modes: what the printer does with a path command.
enum GrPathMode : BYTE {
  kPathStroke = 0,
  kPathFillAlternate = 1,
  kPathFillWinding = 2,
  kPathStrokeFillAlternate = 3,
  kPathStrokeFillWinding = 4,
  kPathClip = 5,
};

// Writes `path` as one path command with `mode`; a stroke of several figures of which one is
// closed goes one command per figure instead. The command (the last one), or null with nothing of
// the failed command left behind: no room, an empty last record, a Bézier run that is not whole
// curves, a point out of range.
BYTE* GrEmitPath(Pdev* pdev, PATHOBJ* path, BYTE mode);
// Writes `path` as one command per figure (mode + 0x08 for a closed figure). The last command, or
// null; commands of figures already written stay.
BYTE* GrEmitPathPerFigure(Pdev* pdev, PATHOBJ* path, BYTE mode);
// Bytes GrBuildGlyphOutline needs for `path` (word count included), or 0 for a path it refuses.
DWORD GrMeasureGlyphOutline(PATHOBJ* path);
// Writes the figures of `path`, each point shifted by (dx, dy), into `buffer` of `size` bytes from
// its fifth byte on; the first four receive the word count. *closed (may be null) tells whether a
// figure is closed. The bytes used rounded up to 4, or 0 when the path has an empty record, a
// Bézier run that is not whole curves, or does not fit `size`.
DWORD GrBuildGlyphOutline(Pdev* pdev, PATHOBJ* path, BOOL* closed, BYTE* buffer, DWORD size, LONG dx, LONG dy);

// Fills `record` from GDI's line attributes, the stroke `color` and the transform (null:
// identity). 1, or 0 when a geometric line cannot be expressed (its dash pattern or its width
// under the transform). *geometric (may be null) tells whether the line is geometric.
int GrConvertLineAttributes(Pdev* pdev, const LINEATTRS* attrs, DWORD color, XFORMOBJ* xform,
                            LineAttributeRecord* record, BOOL* geometric);
// The transform's scale in 8.8 fixed point: -1 for the identity (or no transform), 0 for a scale
// that differs between the axes, else the mean of the diagonal terms' magnitudes.
LONG GrGetTransformScale(XFORMOBJ* xform);

// Bodies of the path hooks, after the device checks.
BOOL GrStrokePath(Pdev* pdev, SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform, BRUSHOBJ* brush,
                  POINTL* brushOrigin, LINEATTRS* lineAttrs, MIX mix);
BOOL GrFillPath(Pdev* pdev, SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, BRUSHOBJ* brush, POINTL* brushOrigin,
                MIX mix, FLONG options);
// A fill with the fill brush followed by a stroke with the stroke brush. FALSE or DDI_ERROR of
// either part is the answer; TRUE when both drew.
BOOL GrStrokeAndFillSeparately(Pdev* pdev, SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform,
                               BRUSHOBJ* strokeBrush, LINEATTRS* lineAttrs, BRUSHOBJ* fillBrush,
                               POINTL* brushOrigin, MIX fillMix, FLONG options);
