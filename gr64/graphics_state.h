// The drawing state a page has received (raster operation, fill mode, brush, colours, clip) and
// the setters that send a state command only when the wanted value differs from it. Every setter
// remembers a value only after its command was written, so a failed write is retried next time.
#pragma once

#include <windows.h>
#include <winddi.h>

#include "command_buffer.h"
#include "draw_records.h"

struct Pdev;
struct RealizedBrush;
struct ClipCache;

// Colour that GDI gives a brush with a pattern instead of a solid colour.
constexpr ULONG kPatternBrushColor = 0xFFFFFFFF;
// With the path limit switched on, paths of more curves than this go to the engine.
constexpr ULONG kPathCurveLimit = 5000;

// The brush record of `brush`: its realized pattern (origin from `origin` masked to 0-255, or 0, 0
// when null) or the device's solid brush filled from its colour. Null when `brush` is null or the
// engine cannot realize it.
RealizedBrush* GrLookupBrush(Pdev* pdev, BRUSHOBJ* brush, const POINTL* origin);
// Fills the mix (low byte of `mix`), the fill mode (1 transparent when the background mix is
// R2_NOP, else 2 opaque) and the stroke-colour flag of `record`.
void GrInitColorRecord(Pdev* pdev, MIX mix, ColorRecord* record, BOOL strokeColor);
// Puts the record's colours in stream order (red in the lowest byte); a stroke colour of 0 stays.
void GrSwapRecordColors(ColorRecord* record);
// Swaps the lowest and the third byte of a colour.
DWORD GrSwapColorBytes(DWORD color);

// State setters, each 1 (sent or already in force) or 0 when the command could not be written.
DWORD GrSetFillMode(Pdev* pdev, BYTE mode);
// A pattern brush is sent on every use; a solid brush only after a pattern brush. Null brush: 0.
DWORD GrSetBrush(Pdev* pdev, const RealizedBrush* brush);
// Colours in stream order (after GrSwapRecordColors). Null record: 0.
DWORD GrSetColors(Pdev* pdev, const ColorRecord* record);
// (GrSetRop and GrSetClip are declared with the hooks.)

// Forgets everything sent on the page (line, raster operation, fill mode, brush, colours, font),
// so that the next setters write again; called at each page start.
void GrInvalidateGraphicsState(Pdev* pdev);
// Forgets the clip sent on the page; the kind of clip in force survives, so that a trivial clip
// after a clipped page still resets it. Null: nothing.
void GrInvalidateClipCache(ClipCache* cache);

// Command 16 kind 5 for the clip's bounds. Null when it cannot be written.
BYTE* GrWriteClipRectCommand(CommandBuffer* buffer, const CLIPOBJ* clip);
// Paints a complex clip region as span lists (command 19) within `target`: 32-bit spans with flag
// 0x10 when a value of `target` exceeds 32767, else 16-bit spans; 2,000 spans a record. The last
// record written, or null when the region has no spans, no span buffer can be had or a record
// cannot be written.
BYTE* GrFillClipSpans(CommandBuffer* buffer, CLIPOBJ* clip, const RECTL* target);
// False only when the path limit is switched on and the path has more than 5,000 curves.
bool GrIsPathSendable(const Pdev* pdev, const PATHOBJ* path);
