// The printer fonts that the TrueType-substitution dialog offers (device fonts, then option fonts,
// settings 10006-10009) and the substitution table it edits (settings 10004 and 10005).
//
// Ownership of the table: the current settings block owns the array that setting 10005 holds. The
// first replacement while a sheet is open moves the table as it was into the work area; from then
// on exactly one of three things frees it: the sheet's commit (the new table stays), a cancel (the
// kept table comes back and the replacement is freed), or the context's destruction.
#pragma once

#include <windows.h>

#include "db/db.h"
#include "store/font_lists.h"

// Device fonts plus option fonts. A count setting that claims more records than its array holds
// counts the records held; a negative count or a missing array counts 0.
DWORD ShtGetPrinterFontCount(DriverContext* context);
// The name of printer font `index` (device fonts first, then option fonts): a pointer into the
// settings that the caller must not free; an empty text past the end or without a context.
const WCHAR* ShtGetPrinterFontName(DriverContext* context, DWORD index);
// The printer font of the first table entry whose TrueType name equals `trueTypeName` exactly
// (case counts, at most 31 characters compared); the first printer font when no entry matches,
// there is no table or the name is null. Never null.
const WCHAR* ShtGetSubstituteFontName(DriverContext* context, const WCHAR* trueTypeName);
// Replaces the substitution table. The first call since the last commit or cancel keeps the current
// table in the work area. With `table` (an array from CfgAllocZeroed of at least `count` records)
// the current table is freed and `table` with `count` becomes the setting: the table belongs to the
// context from this call on, even when it is refused (0 for a context without settings, freed
// here). Its names are terminated in place; a count beyond the array's extent or 32,767 records is
// cut to it. Without `table` the default table is loaded again from printer data
// (PrnLoadDefaultFontTable) and its result answered. 1 otherwise.
DWORD ShtSetFontSubstitutionTable(DriverContext* context, DWORD count, FontTableRecord* table);
// The commit keeps the current table: the table kept for a cancel is freed. Nothing when none is kept.
void ShtCommitFontSubstitutionTable(DriverContext* context);
// A cancel: the kept table and its count become the setting again and the replacement is freed.
// Nothing when none is kept.
void ShtCancelFontSubstitutionTable(DriverContext* context);
