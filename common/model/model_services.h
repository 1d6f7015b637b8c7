// What the settings core asks of the model description: the one model header that files of
// common/core include (docs/architecture.md, "The settings core and the model"). The context
// attaches its description and frees the process's descriptions at detach; the store reads
// computed items; the DEVMODE merge and the modules run the rules and read defaults, types, ranges,
// paper sizes and the resolution table. Everything else of the model stays behind its own headers.
#pragma once

#include <windows.h>

// The shared records are only named here; their layouts are in db/db.h.
struct DriverContext;
struct ModelQuery;  // validation's questions (core/context_services.h)
struct ResolutionCode;

// --- The description of a context -----------------------------------------------------------------

// Loads (or finds) the description of the context's printer and attaches it. Answers 0 when the
// description cannot be had (context creation then fails).
DWORD MdlAttachContextDescription(DriverContext* context);
// Frees every listed description and empties the process's list (library detach).
void MdlFreeDescriptionCache();

// The answers of the context's model description to validation's questions.
extern const ModelQuery kDescriptionQuery;

// --- Items -----------------------------------------------------------------------------------------

// Type word without the Identity (0x1000) and TypeUnknown (0x2000) bits; 0 without a node.
DWORD MdlGetItemType(DWORD settingId, DriverContext* context);
// The default of the setting's node (MdlGetNodeDefault); 0 without one.
LONG MdlGetItemDefault(DWORD settingId, DriverContext* context);
// Value of computed condition item `settingId` for the context's current settings; 0 for an id
// without a computation. The settings store reads a computed item only through it, never the bits
// a settings block may hold for it.
ULONG_PTR MdlCalcVirtualItem(DriverContext* context, DWORD settingId);
// The Numeric minimum and maximum of a setting's description item; 1, or 0 (outs untouched) when
// the item is missing or not Numeric.
DWORD MdlGetNumericRange(DriverContext* context, DWORD settingId, LONG* minimum, LONG* maximum);

// --- Rules -----------------------------------------------------------------------------------------

// Runs the Transact list of the applicable node of every item of the item table, in table order,
// each once (an assignment made by a later item does not run an earlier item again); page ids are
// ignored. Returns the number of items of the table; 0 without a context or item table.
DWORD CfgApplyAllItemRules(DriverContext* context);
// The same for one setting: the page id that an assignment of its list names, else 0.
DWORD CfgApplyItemRules(DriverContext* context, DWORD settingId);
// The first Transact list of the rule of an item symbol; 0 when there is no such rule.
DWORD MdlRunNamedTransact(DWORD symbol, DriverContext* context);

// --- Paper ------------------------------------------------------------------------------------------

struct PaperRect {
  LONG left, top, right, bottom;
};
struct PaperSize {
  LONG width, length;
};

// Printable area of paper value `paperCode` at the context's resolution (38) and orientation (7)
// from the model description; 0 without a description, paper item or such value.
DWORD MdlGetPrintableArea(DriverContext* context, PaperRect* rect, PaperSize* size, DWORD paperCode);
// Width and length (0.1 mm) of the paper value that setting `settingId` (0: the paper item)
// selects, exchanged in landscape; 1, or 0 without a paper item or such value. `out` may be null.
DWORD MdlGetPaperDimensions(DriverContext* context, LONG* out, DWORD settingId);
// Width and length of the output paper (46: 1024 is the source paper); 1 or 0. Asking about a
// standard size never changes a setting.
DWORD MdlGetOutputPaperDimensions(DriverContext* context, LONG* out);

// --- Resolutions ------------------------------------------------------------------------------------

// Row of a resolution code; null for 0 or an absent code.
const ResolutionCode* MdlFindResolution(DWORD code);
// Sets the print balance to the one that prints at `dpi` when the balance names the other
// resolution: the rules derive the resolution from the balance whenever they pass over the
// settings, so a resolution set on its own (an application's print quality, the status interface)
// would otherwise be put back. 1 when the balance changed; a model without the balance, 0.
DWORD MdlMatchBalanceToResolution(DriverContext* context, DWORD dpi);
// Code of the first row with that horizontal dpi; 0 when none.
DWORD MdlFindResolutionCodeByDpi(DWORD xdpi);
// Code of the first row after the row of `code` with that horizontal dpi; 0 when none or when the
// code is not in the table.
DWORD MdlFindNextResolutionCode(DWORD xdpi, DWORD code);
// The resolution (dpi) the print quality must be lowered to, 0 when none (MdlResolutionLimitCore
// with no bound). Mode 1 works from the output resolution (setting 38), mode 0 from dmPrintQuality.
// Synchronises the resolutions and recomputes the paper geometry, as the DEVMODE merge wants.
WORD MdlCalcResolutionLimit(DriverContext* context, DWORD outputMode);
