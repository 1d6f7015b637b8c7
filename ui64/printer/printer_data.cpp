// The printer-data and registry values that only the printer interface writes or reads. Their
// names, registry types and sizes are one table (kValues); the writers name a row, never a literal.
#include "printer/printer_data.h"

#include <cstring>
#include <iterator>

#include "core/driver_context.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "printer/path_text-private.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/printer_data.h"
#include "store/setting_codec.h"
#include "db/ini_keys.h"

namespace {

// How the size of a value is made.
enum class Size : BYTE {
  kTextBare,        // REG_SZ, twice the text length: no terminator
  kTextTerminated,  // REG_SZ with its terminator
  kFixed,           // `bytes` bytes
};

// `bytes` counts only for kFixed rows. Text rows leave it 0, because their size is worked out from
// the text at the time of writing.
struct ValueRow {
  const WCHAR* name;
  DWORD type;
  Size size;
  DWORD bytes;  // kFixed only
};

// Rows of kValues, by name.
enum Value : DWORD {
  // Each enumerator is the index of its row in kValues, so the two lists must keep the same order.
  // A new value goes in at the same place in both, before kValueCount.
  kSplDriver,
  kIniFile,
  kGrFile,
  kEdFile,
  kPermission,
  kPrinterName,
  kDriverName,
  kHelpFile,
  kLogFile,
  kAuthenticationMode,
  kLock000,
  kLock001,
  kValueCount,
};

// The type and size here decide what reaches printer data: WriteText, WriteFixed and ReadFixed
// take both from the row, so a change to a row changes the stored form for its writers and readers
// alike.
constexpr ValueRow kValues[] = {
    {u"SPLUserModePrinterDriver", REG_SZ, Size::kTextBare, 0},  // the resource library's name
    {u"DriverIniFileName", REG_SZ, Size::kTextBare, 0},         // the settings INI's name
    {u"DriverGRFileName", REG_SZ, Size::kTextTerminated, 0},    // the driver file's name
    {u"DriverEDFileName", REG_SZ, Size::kTextTerminated, 0},    // from the driver INI
    {u"Permission", REG_DWORD, Size::kFixed, 4},                // 1
    {u"WENXPrinterName", REG_SZ, Size::kTextTerminated, 0},     // the printer's name
    {u"DriverName", REG_SZ, Size::kTextTerminated, 0},          // the printer's driver name
    {kPrinterDataHelpFileName, REG_SZ, Size::kTextTerminated, 0},        // the help file's name
    {kPrinterDataLogFileName, REG_SZ, Size::kTextTerminated, 0},         // the driver file's name, ".log"
    {u"AuthenticationMode", REG_DWORD, Size::kFixed, 4},        // read only here
    {kPrinterDataLock000InfoBit, REG_BINARY, Size::kFixed, 1},        // lock bits 10418-10425, read only
    {kPrinterDataLock001InfoBit, REG_BINARY, Size::kFixed, 1},        // lock bits 10426-10433, read only
};
// This catches a row added to only one of the two lists. Two rows in swapped order still compile,
// and would then write under each other's names.
static_assert(std::size(kValues) == kValueCount);

// The machine-wide registry values under HKLM.
constexpr WCHAR kPrintLogKey[] = u"Software\\TAVEN\\PrintLog";
constexpr WCHAR kLogDirectoryValue[] = u"LogFileDirectory";
// Appended to the Windows directory, so it must begin with a backslash: "C:\Windows" becomes
// "C:\Windows\temp\PrintLog".
constexpr WCHAR kLogDirectoryTail[] = u"\\temp\\PrintLog";
constexpr WCHAR kMaxLogSizeValue[] = u"MaxLogFileSize";
constexpr DWORD kMaxLogSizeDefault = 64;
constexpr WCHAR kCustomSetupKey[] = u"Software\\TAVEN\\WenxDrvCustomSetup";
constexpr WCHAR kSaveDeviceSetupValue[] = u"SaveDeviceSetup";

// The driver INI's entry of the extension file name, and its longest text.
constexpr WCHAR kDriverFilesSection[] = u"DriversFileName";
constexpr WCHAR kEdFileKey[] = u"DriverEDFileName";
// Counted without the terminator, so buffers and read lengths add one.
constexpr DWORD kEdFileChars = 26;

// "WENXPrinterName" is read back into 522 bytes.
constexpr DWORD kPrinterNameChars = 261;
// 32,767 is also the largest SHORT, the type in which the stored pair count is read.
constexpr DWORD kMaxFontPairs = 32767;

// Writes `text` as the row's value.
DWORD WriteText(HANDLE printer, Value value, const WCHAR* text) {
  const ValueRow& row = kValues[value];
  if (text == nullptr) return 0;
  // A text of 10 characters gives 20 bytes for a kTextBare row and 22 for a kTextTerminated one.
  // An empty text gives 0 bytes or 2.
  const DWORD chars = inst::Length(text) + (row.size == Size::kTextTerminated ? 1 : 0);
  return StoSetPrinterDataTyped(printer, text, chars * sizeof(WCHAR), row.type, row.name);
}

// The caller's size must equal the row's, so a buffer of another length is refused before anything
// is written. For kPermission only 4 passes.
DWORD WriteFixed(HANDLE printer, Value value, const void* data, DWORD size) {
  const ValueRow& row = kValues[value];
  if (data == nullptr || size != row.bytes) return 0;
  return StoSetPrinterDataTyped(printer, data, size, row.type, row.name);
}

// Reads a fixed-size row exactly.
bool ReadFixed(HANDLE printer, Value value, void* buffer) {
  const ValueRow& row = kValues[value];
  DWORD type = 0, needed = 0;
  // A longer value makes GetPrinterDataW fail for lack of room, and a shorter one succeeds but
  // fails the comparison with `needed`. A shorter value may already have changed `buffer` by then,
  // so its content means something only when the result is true.
  return buffer != nullptr &&
         GetPrinterDataW(printer, const_cast<LPWSTR>(row.name), &type, static_cast<BYTE*>(buffer), row.bytes,
                         &needed) == ERROR_SUCCESS &&
         needed == row.bytes;
}

// Returns a pointer into `path`, not a copy, so it lives only as long as the path does.
// "C:\drv\a.dll" gives "a.dll", a path without separators gives itself, one ending in a separator
// gives an empty text, and null gives null.
const WCHAR* FilePart(const WCHAR* path) {
  const WCHAR* part = path;
  for (const WCHAR* at = path; at != nullptr && *at != 0; ++at)
    if (*at == u'\\' || *at == u'/' || *at == u':') part = at + 1;
  return part;
}

// The context's DRIVER_INFO_3, or one fetched for it into *fetched (freed by the caller).
const DRIVER_INFO_3W* DriverInfoOf(DriverContext* context, void** fetched) {
  *fetched = nullptr;
  // The sources are tried from cheapest to dearest: the record in the work area, then the held
  // one, then a fetch from the spooler. Only the fetched one is put into *fetched, so a caller
  // that frees *fetched never frees a borrowed record.
  const ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return nullptr;
  if (work->driverInfo != nullptr) return work->driverInfo;
  if (const DRIVER_INFO_3W* held = StoGetHeldDriverRecord(context)) return held;
  *fetched = CfgGetPrinterDriverInfo(context->printer, 3);
  return static_cast<const DRIVER_INFO_3W*>(*fetched);
}

// The file part of a DRIVER_INFO_3 path field into `buffer`.
DWORD CopyDriverFilePart(DriverContext* context, LPWSTR DRIVER_INFO_3W::*field, WCHAR* buffer, DWORD length) {
  if (buffer == nullptr || length == 0) return 0;
  // Terminated before the first lookup, so that each later failure leaves an empty text instead of
  // old content.
  buffer[0] = 0;
  void* fetched = nullptr;
  const DRIVER_INFO_3W* info = DriverInfoOf(context, &fetched);
  DWORD found = 0;
  if (info != nullptr && info->*field != nullptr) {
    const WCHAR* part = FilePart(info->*field);
    // A path that ends in a separator has an empty file part and counts as not found, as does a
    // name that CopyWhole reports as not copied.
    found = part[0] != 0 && inst::CopyWhole(buffer, length, part) ? 1 : 0;
  }
  // `part` points into the record, so the record may be freed only after the copy.
  CfgFreeIfSet(fetched);
  return found;
}

// A text field of PRINTER_INFO_2 as the row's value; the record is fetched when none is given.
DWORD WriteInfo2Text(HANDLE printer, const PRINTER_INFO_2W* info2, LPWSTR PRINTER_INFO_2W::*field, Value value) {
  void* fetched = nullptr;
  // Only a record fetched here is freed below; a record passed in stays the caller's. The field's
  // text lies inside the record, which is why the write comes before the free.
  if (info2 == nullptr) {
    fetched = CfgGetPrinterInfo(printer, 2);
    info2 = static_cast<const PRINTER_INFO_2W*>(fetched);
  }
  const DWORD result = info2 != nullptr ? WriteText(printer, value, info2->*field) : 0;
  CfgFreeIfSet(fetched);
  return result;
}

// The font lists and the current table of a mode of PrnSavePrinterDataSettings.
DWORD SaveLists(HANDLE printer, DriverContext* context, DWORD listFlags) {
  // The three saves do not depend on each other's results: a failed one turns the result to 0, but
  // the ones after it are still tried.
  DWORD result = 1;
  if (!StoSaveDeviceFontList(printer, context, listFlags)) result = 0;
  if (!StoSaveOptionFontList(printer, context, listFlags)) result = 0;
  if (!StoSaveFontTables(printer, context, listFlags)) result = 0;
  return result;
}

// The pieces of a mode of PrnSavePrinterDataSettings.
DWORD SaveSettingsAndLists(HANDLE printer, DriverContext* context, DWORD listFlags) {
  // The result is kept in a variable and tested last, so the font lists are saved even when the
  // device settings could not be. Testing `saved` first in the && would skip them.
  const DWORD saved = StoSavePrinterDataClass(printer, context, kClassDevice, 0);
  return SaveLists(printer, context, listFlags) && saved ? 1 : 0;
}

// `size` goes in as the capacity of `data` in bytes and comes back as the size of the value, so a
// caller must set it again before each call. A value larger than the capacity counts as not read.
bool ReadHklm(const WCHAR* key, const WCHAR* valueName, void* data, DWORD* size) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  DWORD type = 0;
  const bool read = RegQueryValueExW(opened, valueName, nullptr, &type, static_cast<BYTE*>(data), size) == ERROR_SUCCESS;
  RegCloseKey(opened);
  return read;
}

}  // namespace

// --- Settings, font lists and tables ------------------------------------------------------------

DWORD PrnSavePrinterDataSettings(HANDLE printer, DriverContext* context) {
  return SaveSettingsAndLists(printer, context, kFontSkipUnchanged);
}

DWORD PrnSavePrinterDataSettingsMode1(HANDLE printer, DriverContext* context) {
  return SaveSettingsAndLists(printer, context, kFontFromModel);
}

DWORD PrnWriteFontTablesMode1(HANDLE printer, DriverContext* context) {
  return SaveLists(printer, context, kFontFromModel);
}

DWORD PrnEnsureDefaultFontTable(HANDLE printer, DriverContext* context) {
  SHORT count = 0;
  // The count is read only to see whether it is there; its value is not used. The outcome of the
  // save is not reported either, as the result is 1 in each case.
  if (!StoGetPrinterDataValue(printer, &count, sizeof(count), kPrinterDataDefFontTableNum))
    StoSaveFontTables(printer, context, kFontFromModel | kFontDefaultTable);
  return 1;
}

DWORD PrnLoadDefaultFontTable(HANDLE printer, DriverContext* context) {
  if (context == nullptr) return 0;
  // The current block owns the table it holds.
  CfgFreeIfSet(reinterpret_cast<void*>(CfgGetSettingValue(context, kSetFontTable)));
  // Both settings are cleared straight after the free, before anything can return. The early
  // returns below therefore leave an empty table, not a pointer to freed memory or a count without
  // an array.
  CfgSetSettingValue(context, kSetFontTable, 0);
  CfgSetSettingValue(context, kSetFontTableNum, 0);
  SHORT stored = 0;
  DWORD type = 0, needed = 0;
  // No stored count, one that is not exactly 2 bytes, or a count of 0 means there is no default
  // table. That is a normal state and gives 1, with both settings left at 0.
  if (GetPrinterDataW(printer, const_cast<LPWSTR>(kPrinterDataDefFontTableNum), &type, reinterpret_cast<BYTE*>(&stored),
                      sizeof(stored), &needed) != ERROR_SUCCESS ||
      needed != sizeof(stored) || stored == 0)
    return 1;
  // Outside input: a negative count or one whose bytes would not fit loads nothing.
  if (stored < 0 || DWORD(stored) > kMaxFontPairs) return 0;
  const DWORD count = DWORD(stored);
  auto* records = static_cast<FontTableRecord*>(CfgAllocZeroed(count * sizeof(FontTableRecord)));
  if (records == nullptr) return 0;
  // The pairs are read into the new block before the settings learn of it, so a failed read only
  // has to free the block.
  if (StoReadFontTablePairs(printer, records, count, kFontDefaultTable) != ERROR_SUCCESS) {
    CfgFreeIfSet(records);
    return 0;
  }
  // From here the settings own the block, and the next call of this routine frees it at its start.
  // The count is set with it, as the two must describe the same array.
  CfgSetSettingValue(context, kSetFontTable, reinterpret_cast<ULONG_PTR>(records));
  CfgSetSettingValue(context, kSetFontTableNum, count);
  return 1;
}


DWORD PrnDeleteCurrentFontTable(HANDLE printer) { return StoDeleteFontTablePairs(printer, 0); }

// --- Driver, printer, help and log names --------------------------------------------------------

DWORD PrnWriteDriverFileNames(HANDLE printer, DriverContext* context) {
  if (context == nullptr || context->identity == nullptr) return 0;
  const DriverIdentity& identity = *context->identity;
  // Only this write and the next decide the result. A failure of the first does not stop the
  // second, and the GR and ED names are tried in either case.
  DWORD result = WriteText(printer, kSplDriver, identity.slots[kIdResourceBaseName].text);
  if (!WriteText(printer, kIniFile, identity.slots[kIdSettingsIniName].text)) result = 0;
  PrnWriteDriverGRFileName(printer, context);
  PrnWriteDriverEDFileName(printer, context);
  return result;
}

DWORD PrnWriteDriverGRFileName(HANDLE printer, DriverContext* context) {
  WCHAR name[MAX_PATH] = {};
  // When the driver record yields no file name, the stored value is left as it is instead of being
  // overwritten with an empty text.
  if (!PrnGetDriverFileName(nullptr, name, MAX_PATH, context)) return 0;
  return WriteText(printer, kGrFile, name);
}

DWORD PrnWriteDriverEDFileName(HANDLE printer, DriverContext* context) {
  // Zero-filled, so without a driver INI path the value is still written, as an empty text of one
  // terminator (2 bytes).
  WCHAR name[kEdFileChars + 1] = {};
  const WCHAR* ini = StoGetDriverIniPath(context);
  if (ini != nullptr && ini[0] != 0) StoReadIniString(kDriverFilesSection, kEdFileKey, u"", name, kEdFileChars + 1, ini);
  name[kEdFileChars] = 0;
  return WriteText(printer, kEdFile, name);
}

DWORD PrnWritePrinterNameValue(HANDLE printer, const PRINTER_INFO_2W* info2) {
  return WriteInfo2Text(printer, info2, &PRINTER_INFO_2W::pPrinterName, kPrinterName);
}

DWORD PrnWriteDriverNameValue(HANDLE printer, const PRINTER_INFO_2W* info2) {
  return WriteInfo2Text(printer, info2, &PRINTER_INFO_2W::pDriverName, kDriverName);
}

DWORD PrnReadPrinterNameValueInto(HANDLE printer, WCHAR* buffer) {
  if (buffer == nullptr) return 0;
  WCHAR read[kPrinterNameChars] = {};
  DWORD type = 0, needed = 0;
  const ValueRow& row = kValues[kPrinterName];
  // Emptied before the read, so a failed call leaves an empty name and not the previous one.
  buffer[0] = 0;
  if (GetPrinterDataW(printer, const_cast<LPWSTR>(row.name), &type, reinterpret_cast<BYTE*>(read), sizeof(read),
                      &needed) != ERROR_SUCCESS)
    return 0;
  // Outside input: the name must end inside the 522 bytes it was read into.
  const DWORD chars = needed / sizeof(WCHAR);
  // The text ends at the first null, at the end of the stored bytes or at the end of the array,
  // whichever comes first. A value of 20 bytes without a terminator is thus accepted as 10
  // characters.
  DWORD length = 0;
  while (length < chars && length < kPrinterNameChars && read[length] != 0) ++length;
  // The longest name accepted has 260 characters, which leaves the last of the caller's 261 for
  // the terminator set below. 261 characters without a null are refused.
  if (length >= kPrinterNameChars) return 0;
  std::memcpy(buffer, read, length * sizeof(WCHAR));
  buffer[length] = 0;
  return 1;
}

DWORD PrnReadPrinterNameValue(HANDLE printer, WCHAR* buffer, DriverContext* context) {
  if (buffer != nullptr) return PrnReadPrinterNameValueInto(printer, buffer);
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return 0;
  // The scratch text must hold the full 261 characters, because the routine called below is given
  // no buffer length.
  static_assert(sizeof(work->scratch) >= kPrinterNameChars * sizeof(WCHAR));
  return PrnReadPrinterNameValueInto(printer, work->scratch);
}

DWORD PrnGetDriverFileName(const WCHAR* /*modelName*/, WCHAR* buffer, DWORD length, DriverContext* context) {
  return CopyDriverFilePart(context, &DRIVER_INFO_3W::pDriverPath, buffer, length);
}

DWORD PrnGetHelpFileName(const WCHAR* /*modelName*/, WCHAR* buffer, DWORD length, DriverContext* context) {
  return CopyDriverFilePart(context, &DRIVER_INFO_3W::pHelpFile, buffer, length);
}

DWORD PrnWriteHelpFileNameValue(DriverContext* context) {
  WCHAR name[MAX_PATH] = {};
  if (context == nullptr || !PrnGetHelpFileName(nullptr, name, MAX_PATH, context)) return 0;
  return WriteText(context->printer, kHelpFile, name);
}

DWORD PrnReadHelpFileNameValue(WCHAR* buffer, DWORD sizeBytes, HANDLE printer) {
  if (buffer == nullptr || sizeBytes < sizeof(WCHAR)) return 0;
  // An odd byte count is rounded down: 7 bytes make 3 characters, of which 2 (4 bytes) are read
  // and the third stays the terminator. With room for a single character nothing is read and the
  // result is 0.
  const DWORD chars = sizeBytes / sizeof(WCHAR);
  std::memset(buffer, 0, chars * sizeof(WCHAR));
  // The last character is kept for the terminator: a stored text need not carry its own.
  if (chars < 2 || !StoGetPrinterDataValue(printer, buffer, (chars - 1) * sizeof(WCHAR), kValues[kHelpFile].name)) {
    buffer[0] = 0;
    return 0;
  }
  buffer[chars - 1] = 0;
  return 1;
}

DWORD PrnWriteLogFileName(DWORD flag, DriverContext* context) {
  // The defaults are seen to on each call, even when no log file name is to be written.
  const DWORD defaults = PrnEnsurePrintLogDefaults();
  if (flag == 0) return defaults;
  WCHAR name[MAX_PATH] = {};
  // Four characters are held back for ".log": at most 255 characters and a terminator are asked
  // for, and 255 + 4 + 1 is exactly MAX_PATH.
  if (context == nullptr || !PrnGetDriverFileName(nullptr, name, MAX_PATH - 4, context)) return 0;
  WCHAR* dot = nullptr;
  // Finds the last dot, so only the final extension is replaced: "a.b.dll" becomes "a.b.log". A
  // name without a dot simply gets ".log" appended.
  for (WCHAR* at = name; *at != 0; ++at)
    if (*at == u'.') dot = at;
  if (dot != nullptr) *dot = 0;
  if (!inst::AppendWhole(name, MAX_PATH, u".log")) return 0;
  return WriteText(context->printer, kLogFile, name);
}

DWORD PrnEnsurePrintLogDefaults() {
  WCHAR directory[MAX_PATH] = {};
  // One character less than the array is offered. Registry text may come without a terminator, and
  // the zero-filled last character then ends it.
  DWORD size = sizeof(directory) - sizeof(WCHAR);
  DWORD result = 1;
  if (!ReadHklm(kPrintLogKey, kLogDirectoryValue, directory, &size) || directory[0] == 0) {
    WCHAR path[MAX_PATH] = {};
    // When the buffer is too small, GetWindowsDirectoryW returns the size it needs, so a length of
    // MAX_PATH or more is a failure as much as 0 is.
    const UINT length = GetWindowsDirectoryW(path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH || !inst::AppendWhole(path, MAX_PATH, kLogDirectoryTail) ||
        !PrnWriteHklmValue(kPrintLogKey, kLogDirectoryValue, path, (inst::Length(path) + 1) * sizeof(WCHAR),
                           REG_SZ))
      result = 0;
  }
  DWORD maxSize = 0;
  // `size` was changed by the directory query above and must again state the room in `maxSize`.
  // This part runs even if the directory could not be written.
  size = sizeof(maxSize);
  if (!ReadHklm(kPrintLogKey, kMaxLogSizeValue, &maxSize, &size) &&
      !PrnWriteHklmValue(kPrintLogKey, kMaxLogSizeValue, &kMaxLogSizeDefault, sizeof(kMaxLogSizeDefault),
                         REG_DWORD))
    result = 0;
  return result;
}

// The byte count is passed on as given, so the caller decides whether the terminator is stored
// with the text.
DWORD PrnWritePrinterDataString(HANDLE printer, const WCHAR* text, DWORD sizeBytes, const WCHAR* valueName) {
  if (text == nullptr || sizeBytes == 0 || valueName == nullptr) return 0;
  return StoSetPrinterDataTyped(printer, text, sizeBytes, REG_SZ, valueName);
}

// --- Registry ----------------------------------------------------------------------------------

DWORD PrnWriteHklmValue(const WCHAR* key, const WCHAR* valueName, const void* data, DWORD size, DWORD type) {
  if (key == nullptr || valueName == nullptr || data == nullptr) return 0;
  HKEY opened = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr) != ERROR_SUCCESS)
    return 0;
  // The status is kept so that the key is closed on failure too.
  const LSTATUS status = RegSetValueExW(opened, valueName, 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(opened);
  return status == ERROR_SUCCESS ? 1 : 0;
}

DWORD PrnWriteDriverRegistryString(const WCHAR* valueName, const WCHAR* text, DWORD sizeBytes) {
  // A null key, name or text is turned away by the null checks in PrnWriteHklmValue.
  return PrnWriteHklmValue(StoGetDriverRegistryKey(), valueName, text, sizeBytes, REG_SZ);
}

BOOL PrnIsSaveDeviceSetupOn() {
  // Sixteen bytes let the value be of several registry types, as only its first word counts. A
  // DWORD of 1 starts with the word 1 and gives TRUE; the text "1" starts with 0x0031 and gives
  // FALSE. A value over 16 bytes counts as off.
  BYTE data[16] = {};
  DWORD size = sizeof(data);
  if (!ReadHklm(kCustomSetupKey, kSaveDeviceSetupValue, data, &size) || size < sizeof(WORD)) return FALSE;
  WORD first = 0;
  std::memcpy(&first, data, sizeof(first));
  return first == 1 ? TRUE : FALSE;
}

// --- Permission, authentication and locks --------------------------------------------------------

BOOL PrnWritePermission(HANDLE printer, const DWORD* value, DWORD size) {
  return WriteFixed(printer, kPermission, value, size) ? TRUE : FALSE;
}

BOOL PrnReadAuthenticationMode(HANDLE printer, DWORD* value) {
  // Read into a local first, so `*value` stays untouched on failure. A null `value` is allowed and
  // only asks whether the mode can be read.
  DWORD read = 0;
  if (!ReadFixed(printer, kAuthenticationMode, &read)) return FALSE;
  if (value != nullptr) *value = read;
  return TRUE;
}

BOOL PrnReadLockInfoBits(HANDLE printer, BYTE* value, DWORD settingId) {
  if (value == nullptr) return FALSE;
  if (settingId == kSetLock000InfoBitDefault) return ReadFixed(printer, kLock000, value) ? TRUE : FALSE;
  if (settingId == kSetLock001InfoBitColor) return ReadFixed(printer, kLock001, value) ? TRUE : FALSE;
  return FALSE;
}

DWORD PrnWriteLockedValues(HANDLE printer, DriverContext* context) {
  if (context == nullptr) return 0;
  DWORD count = 0;
  const StoLockedValueRow* rows = StoGetLockedValueRows(&count);
  for (DWORD i = 0; i < count; ++i) {
    // A lock that is off is passed over: its printer data is neither written nor deleted here.
    if (!rows[i].isOn(context)) continue;
    for (const StoLockedValue& value : rows[i].values) {
      // A row's array may have entries without a name; these are skipped, not taken as the end of
      // the row.
      if (value.valueName == nullptr) continue;
      // The value comes from the context's current settings, cut to 32 bits, so the settings must
      // be final before this call.
      const DWORD number = DWORD(CfgGetSettingValue(context, value.writtenFrom));
      // Values written before a failure stay in printer data; nothing is rolled back.
      if (!StoSetPrinterDataBinary(printer, &number, sizeof(number), value.valueName)) return 0;
    }
  }
  return 1;
}
