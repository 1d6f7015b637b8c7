// Questions about the items of the context's model description: nodes by setting id, symbol or
// item-table entry, types, defaults, value lists, the variant that applies under the current
// settings, capability lists and numeric ranges. A context without a description finds nothing.
// Nodes and value entries are addresses in the relocated block; read them with MdlReadRecord.
#pragma once

#include <windows.h>

#include "db/db.h"
#include "model/model_services.h"
#include "model/model_blob.h"

// --- Nodes ---------------------------------------------------------------------------------------

// The item's node: the header slot for ids 1-696, 697-1543 and 10001-10434 (an empty slot is no
// node), else the first node of the chain with that id. Null for id 0 and without a description.
const DescriptionItemNode* MdlLookupItemNode(DWORD settingId, DriverContext* context);
// The same over a description itself; null without one.
const DescriptionItemNode* MdlLookupModelItemNode(const ModelDescription* model, DWORD settingId);
// The rule of that node; null when there is no node or it has no rule.
const ItemRule* MdlLookupItemRule(DWORD settingId, DriverContext* context);
// The first node of the chain with that item symbol; null when none.
const DescriptionItemNode* MdlFindItemNodeBySymbol(DWORD symbol, DriverContext* context);
// MdlFindItemNode of the setting of entry `index` of the context's item table; null past its end.
const DescriptionItemNode* MdlFindItemNodeByIndex(DriverContext* context, DWORD index);
// Same as MdlFindItemNodeBySymbol: the first node with that item symbol (element number of the
// UI-name table, not the setting id), as the property pages and programming interfaces name items.
const DescriptionItemNode* MdlFindDescriptionItem(DriverContext* context, DWORD symbol);

// The node that applies now: MdlLookupItemNode, except for the custom paper width and length
// (340, 341), whose variant is the first one not disabled with setting 1019 taken as 1 (1019 is put
// back before the call returns).
const DescriptionItemNode* MdlFindItemNode(DWORD settingId, DriverContext* context);
// Whether MdlFindItemNode of the setting depends on the settings (340 and 341); for every other id
// it is MdlLookupItemNode, fixed for a description.
bool MdlItemNodeFollowsSettings(DWORD settingId);
// Flag 1 tests the whole item's disable condition, flag 2 its restrict condition: the node when
// neither selected condition holds, else the first base node of that id for which none holds, else
// null. With neither flag: the node.
const DescriptionItemNode* MdlFindItemVariant(DWORD settingId, DriverContext* context, DWORD flags);

// 1 when the setting has a node whose type word is not exactly TypeUnknown; else 0. The middle
// argument is not used.
DWORD MdlIsItemDefined(DriverContext* context, ULONG_PTR unused, DWORD settingId);
// The UIResDLLName of the description (inside the block), or null.
const WCHAR* MdlGetUiResourceDllName(DriverContext* context);

// --- Types, defaults, values ----------------------------------------------------------------------

// The whole type word; 0 without a node.
DWORD MdlGetItemTypeWord(DWORD settingId, DriverContext* context);
// Default of a node: PickOne family the value code at the default position (0 past the end),
// Boolean and Numeric the record's default, String its 16-bit default code, else 0.
LONG MdlGetNodeDefault(const DescriptionItemNode* node);
// Head of the value list (PickOne family) or the value record; null without a node (and then
// *defaultIndex is untouched). For the PickOne family *defaultIndex (may be null) gets the
// default position.
const void* MdlGetItemValueList(DWORD settingId, DriverContext* context, WORD* defaultIndex);
// Number of values: list length for list types, 0 for Boolean, Numeric and String; -1 without a
// node.
LONG MdlGetItemValueCount(DWORD settingId, DriverContext* context);
// Elements of a relocated linked list whose first field is `next` (0 for null).
LONG MdlCountList(const void* head);
// Value code of a list entry, and the entry after it (null at the end or for a null entry).
DWORD MdlGetValueCode(const void* entry);
const void* MdlNextValue(const void* entry);
// The next option of a PickOne or PickMany node's list (from the head when `option` is null);
// null at the end and for any other type.
const void* MdlNextPickOption(const DescriptionItemNode* node, const void* option);

// --- Capabilities --------------------------------------------------------------------------------

// 32-bit value-name values of the values of a PickOne item that are not disabled. Writes only when
// `buffer` is not null. Count, or -1 when the item is missing, not PickOne, empty, a value has no
// value-name record naming it, or none is left.
LONG MdlListEnabledValueCodes(DriverContext* context, LONG* buffer, DWORD settingId);
// 16-bit value-name values of the offered input bins (setting 13, PickSlot). Disabled bins are
// listed too when a module answers event 33. Count or -1.
LONG MdlListBinCodes(DriverContext* context, WORD* buffer);
// Display texts of the same bins, one zero-filled slot of `slotChars` characters each (always
// terminated). Count or -1.
LONG MdlListBinNames(DriverContext* context, WCHAR* buffer, DWORD slotChars);
// 16-bit value-name values of the paper sizes (setting 8, PickPage) that are not disabled, or of
// every value of another PickOne item (the output size). Count or -1. `settingId` is the item.
LONG MdlListPaperCodes(DriverContext* context, WORD* buffer, DWORD settingId);
// Names of the same paper sizes, one zero-filled slot of `slotChars` characters each (always
// terminated): a user-defined size (384-393) under its user's name, any other its display text.
// The user sizes are brought up to date first. Count or -1.
LONG MdlListPaperNames(DriverContext* context, WCHAR* buffer, DWORD slotChars, DWORD settingId);
// Width and length (0.1 mm) of the paper sizes of a PickPage item only, a pair of 32-bit values each: a user-defined
// size and the custom size (256) from the custom-size cache, any other as the description gives
// it. Count or -1.
LONG MdlListPaperDimensions(DriverContext* context, LONG* buffer, DWORD settingId);
// Offered resolutions: mode 1 one 32-bit resolution code each, mode 0 a pair (x, y) of 32-bit dpi
// values each. Always at least one entry: without a usable list the driver's default resolution.
LONG MdlListResolutions(DriverContext* context, LONG* buffer, DWORD mode);
LONG MdlListResolutionCodes(DriverContext* context, LONG* buffer);
// Maximum copies: the Numeric maximum of setting 12, else the driver identity's.
LONG MdlGetMaxCopies(DriverContext* context);
// Minimum and maximum of the horizontal and vertical scale items (89, 90) into two 16-bit values
// each. 1, or 0 when an item is not Numeric or both outs are null.
DWORD MdlGetScaleRange(DriverContext* context, SHORT* minimums, SHORT* maximums);
// Minimum and maximum (1200-dpi dots) of two Numeric items; each out may be null and an item is
// only consulted when one of its outs is asked for. 1, or 0 when an asked item is not Numeric or
// all outs are null.
DWORD MdlGetBindingMarginRange(DriverContext* context, LONG* min1, LONG* max1, LONG* min2, LONG* max2);
DWORD MdlGetShiftMarginRange(DriverContext* context, LONG* min1, LONG* max1, LONG* min2, LONG* max2);
DWORD MdlGetCreepMarginRange(DriverContext* context, LONG* min1, LONG* max1, LONG* min2, LONG* max2);
// 1 when the duplex unit (setting 10014) is installed.
DWORD MdlHasDuplexUnit(DriverContext* context);
// Landscape rotation of the driver identity (90).
LONG MdlGetLandscapeAngle(DriverContext* context);

// --- Resolution table ----------------------------------------------------------------------------

// Code of the first row with both values; 0 when none or either is 0.
DWORD MdlFindResolutionCode(DWORD xdpi, DWORD ydpi);
