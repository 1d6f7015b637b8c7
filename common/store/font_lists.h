// The printer's font lists: device fonts, option (cartridge) fonts and the font substitution
// table, kept in printer data and seeded there from the model description the first time. Once
// loaded, the arrays belong to the list settings of the context's current block (10007, 10009,
// 10005 with the counts 10006, 10008, 10004); this file is the one place that frees them. Also
// the default font name of stamps.
#pragma once

#include <windows.h>

#include "db/db.h"

// Characters of a font name field, terminator included.
constexpr DWORD kFontNameChars = 32;

// One device or option font, as printer data "DeviceFont" / "OptionFont" holds it.
struct DeviceFontRecord {
  LONG number;                   // the font's number in the model description
  WCHAR name[kFontNameChars];    // at most 31 characters and a terminator
};
static_assert(sizeof(DeviceFontRecord) == 68);

// One substitution pair: a TrueType font and the device font that replaces it.
struct FontTableRecord {
  WCHAR trueTypeName[kFontNameChars];  // "TTFontTable%d"
  WCHAR deviceName[kFontNameChars];    // "DevFontTable%d"
};
static_assert(sizeof(FontTableRecord) == 128);

// One half of a pair as stored (64 bytes).
struct FontNameHalf {
  WCHAR name[kFontNameChars];
};
static_assert(sizeof(FontNameHalf) == 64);

// Flags of the saves and the pair reads and writes.
enum FontListFlag : DWORD {
  kFontFromModel = 0x1,       // take the list from the model description, not the settings
  kFontSkipUnchanged = 0x2,   // write nothing when the list equals the initial snapshot's
  kFontDefaultTable = 0x100,  // the default table's value names
};

// --- Loading -------------------------------------------------------------------------------------

// Loads the three lists; 1 when all three loads answered 1.
DWORD StoLoadFontListsFromPrinterData(HANDLE printer, DriverContext* context);
// Loads one list into its settings (freeing the array they held). When the printer has no count
// value yet it is seeded from the model description first. A count that is negative or does not
// match the size of the array value loads nothing. 1 when a list was loaded or none could be
// seeded; 0 when the stored list could not be read (the list is then empty).
DWORD StoLoadDeviceFontList(HANDLE printer, DriverContext* context);
DWORD StoLoadOptionFontList(HANDLE printer, DriverContext* context);
// The same for the substitution table; a missing half of any pair fails the whole load. 1 also
// for a stored count of 0.
DWORD StoLoadFontTables(HANDLE printer, DriverContext* context);

// --- Saving --------------------------------------------------------------------------------------

// Writes the count and the array of the device or option fonts (flags above). 1 when both were
// written or nothing needed writing; 0 when there is no list or a write failed.
DWORD StoSaveDeviceFontList(HANDLE printer, DriverContext* context, DWORD flags);
DWORD StoSaveOptionFontList(HANDLE printer, DriverContext* context, DWORD flags);
// Writes the substitution table: with 0x1 the model's default table (1 without writing when it
// has none), with 0x100 as the default table. 1, or 0 when any write failed.
DWORD StoSaveFontTables(HANDLE printer, DriverContext* context, DWORD flags);

// --- Pairs ---------------------------------------------------------------------------------------

// Writes `count` pairs as "TTFontTable%d" / "DevFontTable%d" (0x100: "TTFontDefTable%d" /
// "DevFontDefTable%d"), numbered from 1, then "LastFontTableNum" (0x100: "DefFontTableNum").
// Every write is tried. In the printer interface's build the pairs of the previous current table
// are deleted first (PrnDeleteCurrentFontTable); the other builds leave the pairs of an earlier,
// longer table. 1, or 0 for null records or any failed write.
DWORD StoWriteFontTablePairs(HANDLE printer, const FontTableRecord* records, DWORD count, DWORD flags);
// Deletes the pairs 1 .. the stored count ("LastFontTableNum", 0x100: "DefFontTableNum"); nothing
// when the count cannot be read or is not above 0. 1.
DWORD StoDeleteFontTablePairs(HANDLE printer, DWORD flags);
// Reads `count` pairs into `records` (names always terminated). 0 when all were read; else the
// Windows error of a missing half (that pair is left empty and the others are still read), or 8
// for null records or no memory.
DWORD StoReadFontTablePairs(HANDLE printer, FontTableRecord* records, DWORD count, DWORD flags);
// Copies between records and the two arrays of halves (`count` each).
void StoSplitFontTable(const FontTableRecord* records, FontNameHalf* first, FontNameHalf* second, DWORD count);
void StoJoinFontTable(FontTableRecord* records, const FontNameHalf* first, const FontNameHalf* second,
                      DWORD count);

// --- From the model description ------------------------------------------------------------------

// A new array (CfgAllocZeroed) of the description's device fonts or font cartridges and its
// count in `count`; null, with `count` untouched, without a description or entries. The caller
// frees the array.
DeviceFontRecord* StoBuildDeviceFontList(DriverContext* context, DWORD* count);
DeviceFontRecord* StoBuildOptionFontList(DriverContext* context, DWORD* count);
// The first non-empty value of the description's first FontTbl item as a new array of pairs;
// null, with `count` untouched, when there is none.
FontTableRecord* StoBuildDefaultFontTable(DriverContext* context, DWORD* count);

// --- Freeing -------------------------------------------------------------------------------------

// Frees the arrays of settings 10007, 10009 and 10005 and sets them to 0 (counts unchanged). 1.
DWORD StoFreeFontListSettings(DriverContext* context);
// Frees the font arrays held by the list settings (10005, 10007, 10009, 10011) of the context's
// current block and clears their slots; any other block is left alone.
void StoFreeFontLists(DriverContext* context, SettingsBlock* block);

// --- Stamps --------------------------------------------------------------------------------------

// The default font of stamps, headers and copy protection into `buffer` (`capacity` characters):
// the Japanese proportional Gothic font with the Japanese resource library, else "Arial".
// Answers `buffer` (null for a null buffer or no room).
WCHAR* StoGetDefaultStampFontName(DriverContext* context, WCHAR* buffer, DWORD capacity);
