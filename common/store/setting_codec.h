// One setting as a printer-data value or an INI key: the encodings by value type, the reads and
// writes of a single setting, the mirror of a print server's driver data, and the small
// printer-data wrappers. A printer-data value is the setting's field at full width; an INI value
// is decimal text for numbers and the text itself for texts.
#pragma once

#include <windows.h>
#include <winspool.h>

#include "db/db.h"
#include "store/secret_settings.h"

class StoIniSectionReader;
class StoIniLineSetter;

// Pass flag of a printer-data read: the value comes from a print server through the caller's
// server-settings binding instead of the local printer data.
constexpr DWORD kStoPassServerReader = 0x10;

// The entry points and state of a loaded server-settings library, filled by the installer. No
// library is loaded here. Both entry points answer 0 on success.
struct ServerHelperBinding {
  // "QZGetPrinterDataSize": the size of a value of `key` on the server.
  DWORD (*getSize)(ULONG_PTR library, BYTE selector, const char* path, const char* key, const char* valueName,
                   DWORD* size);
  // "QZGetPrinterData": `size` bytes of that value into `buffer`.
  DWORD (*getData)(ULONG_PTR library, BYTE selector, const char* path, const char* key, const char* valueName,
                   DWORD size, BYTE* buffer);
  ULONG_PTR library;  // the library's own context value
  BYTE selector;
  const char* path;   // ANSI
};

// --- Printer data --------------------------------------------------------------------------------

// The printer's driver data ("PrinterDriverData") as one enumeration took it, for a run of reads
// that would otherwise ask the spooler once per value. Get answers as GetPrinterDataW would have
// answered at the enumeration; a name that needs the system's case rules to judge (a character
// beyond ASCII, asked or stored) is asked of the printer instead, as is every name when the
// enumeration failed. The copy of the values is wiped when the snapshot goes: printer data may
// hold keys.
class StoPrinterDataSnapshot {
 public:
  explicit StoPrinterDataSnapshot(HANDLE printer);
  ~StoPrinterDataSnapshot();
  StoPrinterDataSnapshot(const StoPrinterDataSnapshot&) = delete;
  StoPrinterDataSnapshot& operator=(const StoPrinterDataSnapshot&) = delete;
  // GetPrinterDataW's answer for `name`: ERROR_SUCCESS with the bytes copied, ERROR_MORE_DATA when
  // they do not fit `size`, ERROR_FILE_NOT_FOUND; *type and *needed as it sets them.
  DWORD Get(const WCHAR* name, DWORD* type, BYTE* data, DWORD size, DWORD* needed) const;

 private:
  HANDLE printer_;
  BYTE* records_ = nullptr;                      // the enumeration's records and what they point to
  DWORD recordBytes_ = 0;
  const PRINTER_ENUM_VALUESW** sorted_ = nullptr;  // the ASCII-named records by name, case folded
  DWORD sortedCount_ = 0;
  bool valid_ = false;     // the enumeration succeeded: sorted_ answers
  bool complete_ = false;  // every stored name is in sorted_: a name missing there is missing
};

// Reads one setting from printer data under its key. 1 when read or when there is nothing to read
// (no key); 0 when the value is missing, larger than the field, or the setting has no field. A
// shorter value leaves the rest of the field zero and a text always ends inside its field. With
// pass flag 0x10 the value comes through StoMirrorServerDriverData and `binding`; else, with
// `data`, from that snapshot.
DWORD StoReadPrinterDataSetting(HANDLE printer, DriverContext* context, ContextSettingItem* item, DWORD passFlags,
                                const ServerHelperBinding* binding, const StoPrinterDataSnapshot* data = nullptr);
// Writes one setting as printer data under its key (REG_BINARY at the field's width; "Logging"
// as REG_DWORD). 1 when written or the setting has no key; 0 when SetPrinterDataW fails.
DWORD StoWritePrinterDataSetting(HANDLE printer, DriverContext* context, ContextSettingItem* item);
// Reads "PrinterDriverData" `valueName` of the server through `binding` and, only when its size
// equals `expectedSize`, stores it locally under `storeType` and copies it into `buffer` (which
// holds `expectedSize` bytes) with its type and size. 1, or 0 with nothing written or copied.
DWORD StoMirrorServerDriverData(HANDLE printer, const WCHAR* valueName, DWORD* type, BYTE* buffer,
                                DWORD expectedSize, DWORD* size, DWORD storeType,
                                const ServerHelperBinding* binding);

// GetPrinterDataW of `valueName` into `buffer` of `size` bytes; 1 when it succeeded. 0 for a null
// buffer or name, or a zero size.
DWORD StoGetPrinterDataValue(HANDLE printer, void* buffer, DWORD size, const WCHAR* valueName);
// SetPrinterDataW as REG_BINARY, or with the given registry type; 1 when it succeeded, 0 for a
// null data pointer or name, or a zero size.
DWORD StoSetPrinterDataBinary(HANDLE printer, const void* data, DWORD size, const WCHAR* valueName);
DWORD StoSetPrinterDataTyped(HANDLE printer, const void* data, DWORD size, DWORD registryType,
                             const WCHAR* valueName);

// --- INI -----------------------------------------------------------------------------------------

// Reads one setting from the INI under the item's key, in the item's section or else the printer's
// settings section; with `sectionText` (a section found in a text buffer, `cursor` its search
// offset) from that text instead of the file. Non-zero when a value was stored; 1 without reading
// when the path has no drive letter or the item has no key; 0 when the key is missing or a number
// is empty. A present but empty text leaves the setting, except the blankable texts (settings 524
// and 1112), which it empties.
DWORD StoReadIniSetting(DriverContext* context, ContextSettingItem* item, const WCHAR* iniPath,
                        const char* sectionText, DWORD* cursor);
// StoReadIniSetting from the file, with the keys of `reader`'s section and file answered by
// `reader` (one read of the section for all of them); any other key, or a null reader, is read
// alone.
DWORD StoReadIniSettingFrom(DriverContext* context, ContextSettingItem* item, const WCHAR* iniPath,
                            StoIniSectionReader* reader);
// The same under an explicit key and section (section unused with a section text).
DWORD StoReadIniSettingAs(DriverContext* context, ContextSettingItem* item, const WCHAR* key, const WCHAR* section,
                          const WCHAR* iniPath, const char* sectionText, DWORD* cursor);
// StoReadIniSettingAs from the file (no section text), answered by `reader` when it takes that
// section and file.
DWORD StoReadIniSettingAsFrom(DriverContext* context, ContextSettingItem* item, const WCHAR* key,
                              const WCHAR* section, const WCHAR* iniPath, StoIniSectionReader* reader);
// Writes one setting as an INI key in the item's section or the printer's settings section, or,
// with `lineBuffer` (kStoSectionLineBufferBytes bytes, `offset` its fill), appends "key=value" to
// it. 1 when written, or without writing when the path has no drive letter, the item has no key
// or holds a password; 0 when the write or the append fails.
DWORD StoWriteIniSetting(HANDLE printer, DriverContext* context, ContextSettingItem* item, const WCHAR* iniPath,
                         char* lineBuffer, DWORD* offset);
// The same under an explicit key and section, with the line buffer's capacity in bytes.
DWORD StoWriteIniSettingAs(DriverContext* context, ContextSettingItem* item, const WCHAR* key,
                           const WCHAR* section, const WCHAR* iniPath, char* lineBuffer, DWORD capacity,
                           DWORD* offset);
// Sets one setting among a section's lines under `key` through `lines` (a line of that key already
// there is replaced), as a write of the single key into the file would. Results as above.
DWORD StoSetIniSettingLine(DriverContext* context, ContextSettingItem* item, const WCHAR* key, const WCHAR* iniPath,
                           StoIniLineSetter* lines);

// Writes one setting where it is kept: printer data for a class-2 setting with storage 1, the INI
// at `iniPath` for storage 2; 1 without writing for any other. 0 when the write fails.
DWORD StoWriteSetting(HANDLE printer, DriverContext* context, ContextSettingItem* item, const WCHAR* iniPath);

// INI keys of a save gathered for one write of their section (StoWriteIniKeys), so that a save of
// many settings rewrites the file once instead of once a key. A key gathered twice keeps its last
// value. Frees what it holds when it goes; what was not flushed is not written.
class StoIniKeyBatch {
 public:
  StoIniKeyBatch(const WCHAR* section, const WCHAR* iniPath) : section_(section), iniPath_(iniPath) {}
  StoIniKeyBatch(const StoIniKeyBatch&) = delete;
  StoIniKeyBatch& operator=(const StoIniKeyBatch&) = delete;
  ~StoIniKeyBatch();
  // True when keys of `section` in `iniPath` are gathered here.
  bool Takes(const WCHAR* section, const WCHAR* iniPath) const;
  // Adds the key and its value; false when no memory is left for them (nothing is added then).
  bool Add(const WCHAR* key, const WCHAR* value);
  // Writes the keys gathered and empties the batch: non-zero when written or when there were none.
  BOOL Flush();

 private:
  const WCHAR* section_;
  const WCHAR* iniPath_;
  WCHAR* pairs_ = nullptr;  // key and value, each ended by a NUL, `count_` times
  DWORD used_ = 0;          // characters of `pairs_` in use
  DWORD capacity_ = 0;
  DWORD count_ = 0;
};
// StoWriteSetting, with a setting kept in the batch's section of the INI gathered into `batch`
// (written alone when the batch cannot take it). 1 when written or gathered, 0 when a write fails.
DWORD StoWriteSettingBatched(HANDLE printer, DriverContext* context, ContextSettingItem* item, const WCHAR* iniPath,
                             StoIniKeyBatch* batch);


// --- Values --------------------------------------------------------------------------------------

// The number a decimal text starts with: leading blanks, an optional sign, then digits up to the
// first other character ("12abc" is 12, "abc" is 0). Never overflows: digits past 18 are ignored.
LONGLONG StoParseDecimal(const WCHAR* text);
// A parsed number cut to the setting's value type as the setting store holds it (bits by their
// field size: 1 byte the low byte, 2 unsigned 16-bit, 4 32-bit, any other 0).
ULONG_PTR StoNarrowToSettingType(const ContextSettingItem* item, LONGLONG number);
// Whether the INI value `text` (`length` bytes, blanks around it allowed) is one the setting can
// take as the file's reader reads it: any text for a text setting; for a number, nothing (read as
// no value) or a decimal number (an optional sign, then digits) within its value type's range, a
// bit 0 or 1. "junk" would be read as 0 and "300" cut to 44 in a byte: values no writer of the
// setting gives.
BOOL StoIsSettingValueText(const ContextSettingItem* item, const char* text, DWORD length);
// The setting's value as INI text into `buffer` (`capacity` characters); 1, or 0 for a setting
// without a field or a buffer too small. A list setting (its value is an address) is "0".
DWORD StoFormatSettingValue(DriverContext* context, ContextSettingItem* item, WCHAR* buffer, DWORD capacity);
