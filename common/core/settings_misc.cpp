// Character sets, driver id, lock bits, languages, small helpers and the typed accessors of fixed
// private DEVMODE fields.
#include <cstring>

#include <winspool.h>

#include "core/byte_fields.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "store/ini_access.h"
#include "store/paths.h"

namespace {

// A null block reads as 0, so the accessors below can pass on the result of CfgGetSettingsBlock
// without testing it. Widths 1 and 2 are zero-extended and every other width is read as four
// bytes. The offset is not checked here, so the caller must keep offset plus width inside the
// block.
DWORD ReadField(const SettingsBlock* block, DWORD offset, DWORD width) {
  if (block == nullptr) return 0;
  switch (width) {
    case 1: return block->bytes[offset];
    case 2: return CfgReadField<WORD>(block->bytes, offset);
    default: return CfgReadField<DWORD>(block->bytes, offset);
  }
}

// The value is cut to the width of the field: 0x1FF written with width 1 stores 0xFF. A null block
// makes the call a no-op, the counterpart of ReadField answering 0.
void WriteField(SettingsBlock* block, DWORD offset, DWORD width, DWORD value) {
  if (block == nullptr) return;
  if (width == 1) {
    block->bytes[offset] = BYTE(value);
  } else if (width == 2) {
    CfgWriteField<WORD>(block->bytes, offset, WORD(value));
  } else {
    CfgWriteField<DWORD>(block->bytes, offset, value);
  }
}

// Offsets and widths of the fixed fields, by name.
enum FieldIndex {
// The enumerators and the rows of kFields are expanded from the same include list, which is what
// makes kField##Name a valid index into that table. Both expansions must keep taking every row in
// the same order.
#define WENX_FIELD(Name, offset, width) kField##Name,
#include "core/settings_fields.inc"
#undef WENX_FIELD
};
struct FieldPlace {
  DWORD offset;
  DWORD width;
};
constexpr FieldPlace kFields[] = {
#define WENX_FIELD(Name, offset, width) {offset, width},
#include "core/settings_fields.inc"
#undef WENX_FIELD
};

// Folds only A to Z, so the result does not depend on the locale. The loop stops at the first
// difference or at the end of `a`, and both strings must have ended there: "us" matches "US" but
// not "usa".
bool SameCodeIgnoringCase(const WCHAR* a, const WCHAR* b) {
  auto lower = [](WCHAR c) { return c >= u'A' && c <= u'Z' ? WCHAR(c + 32) : c; };
  while (*a != 0 && lower(*a) == lower(*b)) ++a, ++b;
  return *a == 0 && *b == 0;
}

const LanguageEntry* FindLanguage(DWORD number) {
  // The row numbered 0xFFFF ends the table and is never returned, so looking up 0xFFFF itself
  // gives null.
  for (const LanguageEntry* row = CfgGetLanguageTable(); row->number != 0xFFFF; ++row) {
    if (row->number == number) return row;
  }
  return nullptr;
}

const LanguageEntry* FindLanguageCode(const WCHAR* code) {
  if (code == nullptr) return nullptr;
  for (const LanguageEntry* row = CfgGetLanguageTable(); row->number != 0xFFFF; ++row) {
    if (SameCodeIgnoringCase(row->code, code)) return row;
  }
  return nullptr;
}

// Lookups that answer a code fall back to this text and those that answer a number fall back to
// kFallbackLanguage. Change the two together, or the same unknown input gets a different language
// depending on which function is asked.
constexpr const WCHAR* kFallbackCode = u"us";
constexpr DWORD kFallbackLanguage = 1;

// The two characters just before the extension of a file name, or false.
bool FileNameLanguage(const WCHAR* fileName, WCHAR code[3]) {
  if (fileName == nullptr) return false;
  const WCHAR* dot = nullptr;
  const WCHAR* start = fileName;
  for (const WCHAR* p = fileName; *p != 0; ++p) {
    // Each separator restarts the name and forgets earlier dots, so a dot in a directory name is
    // not taken for the extension: "C:\v1.us\help" has no language.
    if (*p == u'\\' || *p == u'/') start = p + 1, dot = nullptr;
    if (*p == u'.') dot = p;
  }
  // Two characters must stand between the last separator and the last dot. "drvus.hlp" gives "us",
  // while "a.hlp" is refused, which also keeps dot[-2] inside the file name.
  if (dot == nullptr || dot - start < 2) return false;
  code[0] = dot[-2];
  code[1] = dot[-1];
  code[2] = 0;
  return true;
}

// Maps Windows character set numbers to the codes stored in the settings. Sets 130 and 129 share
// code 13, so a code cannot always be turned back into one character set.
constexpr struct {
  DWORD charset;
  DWORD code;
} kCharsetCodes[] = {
    {128, 1}, {0, 2}, {238, 3}, {161, 4}, {204, 5}, {162, 6}, {186, 7},
    {134, 8}, {136, 9}, {177, 10}, {178, 11}, {222, 12}, {130, 13}, {129, 13},
};

BOOL LockBit(DriverContext* context, DWORD id) { return CfgGetSettingValue(context, id) != 0; }

}  // namespace

// --- Character sets, driver id, typed characters -------------------------------------------------

DWORD CfgGetAnsiCharsetCode() {
  CHARSETINFO info{};
  // With TCI_SRCCODEPAGE the first argument carries the code page number itself, not an address,
  // hence the cast. Code page 1252 yields character set 0 and so code 2; 932 yields 128 and so
  // code 1. A failed call answers 0, the same as a character set without a row.
  if (!TranslateCharsetInfo(reinterpret_cast<DWORD*>(ULONG_PTR(GetACP())), &info, TCI_SRCCODEPAGE)) return 0;
  for (const auto& row : kCharsetCodes) {
    if (row.charset == info.ciCharset) return row.code;
  }
  return 0;
}

void CfgSetCharsetSetting(DriverContext* context, DWORD settingId) {
  CfgSetSettingValue(context, settingId, CfgGetAnsiCharsetCode());
}

// The two flag bits are independent: 3 writes both settings with the same code, and other bits are
// ignored.
void CfgSetAuthCharsets(DriverContext* context, DWORD flags) {
  if (flags & 1) CfgSetCharsetSetting(context, kSetAuthUserNameCharSet);
  if (flags & 2) CfgSetCharsetSetting(context, kSetAuthPasswordCharSet);
}

void CfgLoadDriverId(DriverContext* context) {
  const WCHAR* path = StoGetDriverIniPath(context);
  UINT id = 0;
  const ContextWorkArea* work = CfgGetWorkArea(context);
  // Only a path with a drive letter is read. Testing path[0] first keeps path[1] from being read
  // beyond an empty string.
  if (path != nullptr && path[0] != 0 && path[1] == u':' && work != nullptr)
    id = StoReadIniInt(work->modelKey, u"DriverID", 0, path);
  // The setting is written in every case, so a path that is missing or not in drive form replaces
  // an earlier id with 0.
  CfgSetSettingValue(context, kSetDriverId, id);
}

BOOL CfgIsValidTextChar(DWORD ch, DWORD kind) {
  // Without build option 2 the limit of 126 leaves out DEL (127) and everything above ASCII.
  const DWORD upper = CfgIsBuildOptionSet(2) ? 255 : 126;
  if (kind != 1 && kind != 2) return FALSE;
  // Backspace is let through before the range test, which would refuse it as a control character.
  if (ch == 8) return TRUE;
  if (ch < 32 || ch > upper) return FALSE;
  // Kind 1 refuses the double quote always and the colon only without build option 2. Kind 2
  // accepts both.
  if (kind == 1 && (ch == u'"' || (ch == u':' && !CfgIsBuildOptionSet(2)))) return FALSE;
  return TRUE;
}

// --- Lock bits -----------------------------------------------------------------------------------

BOOL CfgHasAnyLockBit(DriverContext* context) {
  for (DWORD id = kSetFirstLockBit; id <= kSetLastLockBit; ++id) {
    if (LockBit(context, id)) return TRUE;
  }
  return FALSE;
}
// This and the following eight tests each read one setting of the consecutive run 10418 to 10426.
// LockBit reduces any nonzero value to TRUE.
BOOL CfgIsDefaultLocked(DriverContext* context) { return LockBit(context, 10418); }
BOOL CfgIsTrayLocked(DriverContext* context) { return LockBit(context, 10419); }
BOOL CfgIsMediaTypeLocked(DriverContext* context) { return LockBit(context, 10420); }
BOOL CfgIsNupLocked(DriverContext* context) { return LockBit(context, 10421); }
BOOL CfgIsNupAllLocked(DriverContext* context) { return LockBit(context, 10422); }
BOOL CfgIsDuplexLocked(DriverContext* context) { return LockBit(context, 10423); }
BOOL CfgIsPrintTypeLocked(DriverContext* context) { return LockBit(context, 10424); }
BOOL CfgIsResolutionLocked(DriverContext* context) { return LockBit(context, 10425); }
BOOL CfgIsColorLocked(DriverContext* context) { return LockBit(context, 10426); }

// --- Languages -----------------------------------------------------------------------------------

const WCHAR* CfgGetLanguageCode(DriverContext* context) {
  const LanguageEntry* row = FindLanguage(DWORD(CfgGetSettingValue(context, kSetLanguageId)));
  return row != nullptr ? row->code : kFallbackCode;
}

// An unknown or null code answers 1, which a caller cannot tell from a real match on language 1.
DWORD CfgFindLanguageByCode(const WCHAR* code) {
  const LanguageEntry* row = FindLanguageCode(code);
  return row != nullptr ? row->number : kFallbackLanguage;
}

// Returns the table's own text rather than the argument, so the spelling is the table's and the
// pointer does not depend on the caller's buffer.
const WCHAR* CfgCheckLanguageCode(const WCHAR* code) {
  const LanguageEntry* row = FindLanguageCode(code);
  return row != nullptr ? row->code : kFallbackCode;
}

// An unknown number gives 0 for both parts. `subLanguage` may be null when only the primary id is
// wanted.
WORD CfgGetLangIdForLanguage(DWORD number, WORD* subLanguage) {
  const LanguageEntry* row = FindLanguage(number);
  if (subLanguage != nullptr) *subLanguage = row != nullptr ? row->subLangId : 0;
  return row != nullptr ? row->primaryLangId : 0;
}

BOOL CfgIsKnownLanguage(DWORD number) { return FindLanguage(number) != nullptr; }

DWORD CfgGetLanguageFromFileName(const WCHAR* fileName) {
  WCHAR code[3];
  return FileNameLanguage(fileName, code) ? CfgFindLanguageByCode(code) : kFallbackLanguage;
}

const WCHAR* CfgGetLanguageCodeFromFileName(const WCHAR* fileName) {
  WCHAR code[3];
  // `code` is a local array; returning the result of CfgCheckLanguageCode instead of the array
  // keeps the pointer valid after the return.
  return FileNameLanguage(fileName, code) ? CfgCheckLanguageCode(code) : kFallbackCode;
}

BOOL CfgIsDecimalCommaLanguage(DriverContext* context) {
  const ULONG_PTR number = CfgGetSettingValue(context, kSetLanguageId);
  // Both ends count, and the test rests on the numbering of the language table: renumbering its
  // rows changes which languages are covered.
  return number >= 2 && number <= 15;
}

const WCHAR* CfgCopyLanguageCode(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  const WCHAR* code = CfgGetLanguageCode(context);
  if (work == nullptr) return code;
  // The text lives in the context's work area, so the next call for the same context overwrites
  // it. lstrcpynW cuts a code that is too long and still terminates it.
  lstrcpynW(work->languageCode, code, kLanguageCodeChars);
  return work->languageCode;
}

const WCHAR* CfgGetLanguageSectionName(DriverContext* context) { return CfgCopyLanguageCode(context); }
const WCHAR* CfgGetLanguageSection(DriverContext* context) { return CfgCopyLanguageCode(context); }

namespace {
// The help file name from the printer data into the scratch text; null when there is none.
const WCHAR* HelpFileName(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || context->printer == nullptr) return nullptr;
  DWORD type = 0, needed = 0;
  // One character is kept back so that the text is terminated whatever the value holds.
  const DWORD bytes = (kScratchTextChars - 1) * sizeof(WCHAR);
  // The registry may hold a string without its terminator. Clearing the whole buffer first means
  // the characters after the value are already zero.
  std::memset(work->scratch, 0, sizeof(work->scratch));
  // A value too long for the buffer makes the call fail and counts as no name, as does one of
  // another type than REG_SZ. The returned text stays valid only until the scratch buffer is used
  // again.
  if (GetPrinterDataW(context->printer, const_cast<LPWSTR>(u"HelpFileName"), &type,
                      reinterpret_cast<BYTE*>(work->scratch), bytes, &needed) != ERROR_SUCCESS ||
      type != REG_SZ)
    return nullptr;
  return work->scratch;
}
}  // namespace

// The language comes from the two letters before the extension of the printer's help file name,
// not from the language setting that CfgGetLanguageCode reads.
DWORD CfgGetHelpFileLanguage(DriverContext* context) {
  const WCHAR* name = HelpFileName(context);
  return name != nullptr ? CfgGetLanguageFromFileName(name) : kFallbackLanguage;
}

const WCHAR* CfgGetResourceLanguageCode(DriverContext* context) {
  const WCHAR* name = HelpFileName(context);
  return name != nullptr ? CfgGetLanguageCodeFromFileName(name) : kFallbackCode;
}

// --- Other helpers -------------------------------------------------------------------------------

void CfgSetOneStepOptionNumber(DWORD settingId, DWORD replyCode, DWORD* state, DriverContext* context) {
  // `state` holds the last number stored and only moves upward: 105 or 30 takes 0 to 1, and 106
  // takes 0 or 1 to 2. The replies 105, 106 store 1 and then 2; after 106 a later 105 changes
  // nothing.
  if (settingId != kSetSourceOptionType1Step || state == nullptr) return;
  DWORD number = 0;
  if ((replyCode == 105 || replyCode == 30) && *state == 0)
    number = 1;
  else if (replyCode == 106 && *state <= 1)
    number = 2;
  // Zero means that the reply causes no step, so neither the setting nor the state is touched.
  if (number == 0) return;
  CfgSetSettingValue(context, kSet1StepOptionNum, number);
  *state = number;
}

const char* CfgGetIdentificationText(DWORD driverType) {
  // Our own identification texts, one per driver type; 14 characters each.
  return (driverType & 0xFF) == 0 ? "wenxdomestic01" : "wenxexport0001";
}

DWORD CfgSetDefaultIdentificationText(DriverContext* context) {
  ContextSettingItem* item = CfgFindSettingItem(context, kSetIdentificationText);
  if (item == nullptr) return 0;
  const DWORD size = CfgTypeWordSize(item->typeWord);
  // Zeroed and one byte longer than the setting's declared size, so the text is terminated and the
  // bytes after it are zero.
  char* buffer = static_cast<char*>(CfgAllocZeroed(size + 1));
  if (buffer == nullptr) return 0;
  const char* text = CfgGetIdentificationText(DWORD(CfgGetSettingValue(context, kSetDriverType)));
  // At most size - 1 characters are copied: a size of 10 takes 9 of the 14. A size of 0 copies
  // nothing instead of wrapping around.
  std::memcpy(buffer, text, strnlen(text, size > 0 ? size - 1 : 0));
  const DWORD stored = CfgWriteSettingValue(context, item, reinterpret_cast<ULONG_PTR>(buffer));
  CfgFreeIfSet(buffer);
  return stored;
}

DWORD CfgQueryModuleFlag12(DriverContext* context) {
  // Preset to 1, which is the result when nothing handling the event changes it.
  ULONG_PTR answer = 1;
  CfgSendModuleEvent(context, 12, 0, &answer);
  return DWORD(answer);
}

BOOL CfgIsModelFeature15() { return CfgIsBuildOptionSet(15); }
DWORD CfgIsBuildSwitchOn() { return 1; }
DWORD CfgReturnZero() { return 0; }

void CfgSetLastLoadStatus(DriverContext* context, DWORD status) {
  if (ContextWorkArea* work = CfgGetWorkArea(context)) work->lastLoadStatus = status;
}
// Answers 0 without a work area, which looks the same as a stored status of 0.
DWORD CfgGetLastLoadStatus(DriverContext* context) {
  const ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr ? work->lastLoadStatus : 0;
}

// --- Blocks and fixed fields ---------------------------------------------------------------------

SettingsBlock* CfgGetSettingsBlock(const DriverContext* context) {
  return context != nullptr ? context->settingsBlock : nullptr;
}

BYTE* CfgGetPrivatePart(const DriverContext* context) {
  SettingsBlock* block = CfgGetSettingsBlock(context);
  if (block == nullptr) return nullptr;
  const WORD size = CfgReadField<WORD>(block->bytes, offsetof(DEVMODEW, dmSize));
  // The private part begins where the stored dmSize says the public part ends. A dmSize above
  // kDevmodeSize gives null instead of a pointer too far into the block, so callers must test the
  // result.
  return size <= kDevmodeSize ? block->bytes + size : nullptr;
}

BYTE* CfgGetClass2Block(const DriverContext* context) {
  SettingsBlock* block = CfgGetSettingsBlock(context);
  return block != nullptr ? block->bytes + kDeviceBlockOffset : nullptr;
}

BYTE* CfgGetClass3Block(const DriverContext* context) {
  SettingsBlock* block = CfgGetSettingsBlock(context);
  return block != nullptr ? block->bytes + kWorkBlockOffset : nullptr;
}

// Each name given to this macro gets a setter and a getter whose offset and width come from its
// kFields row. The function names are pasted together, so searching for a full accessor name does
// not lead here.
#define WENX_BLOCK_FIELD_ACCESSORS(Name)                                         \
  void CfgSetBlock##Name(SettingsBlock* block, DWORD value) {                    \
    WriteField(block, kFields[kField##Name].offset, kFields[kField##Name].width, value); \
  }                                                                              \
  DWORD CfgGetBlock##Name(const SettingsBlock* block) {                          \
    return ReadField(block, kFields[kField##Name].offset, kFields[kField##Name].width); \
  }
// The context forms go through CfgGetSettingsBlock, so with a null context or no block the setter
// does nothing and the getter answers 0.
#define WENX_CONTEXT_FIELD_SETTER(Name)                                          \
  void CfgSet##Name(DriverContext* context, DWORD value) {                       \
    WriteField(CfgGetSettingsBlock(context), kFields[kField##Name].offset, kFields[kField##Name].width, value); \
  }
#define WENX_CONTEXT_FIELD_GETTER(Name)                                          \
  DWORD CfgGet##Name(const DriverContext* context) {                             \
    return ReadField(CfgGetSettingsBlock(context), kFields[kField##Name].offset, kFields[kField##Name].width); \
  }
#include "core/settings_fields.inc"
#undef WENX_BLOCK_FIELD_ACCESSORS
#undef WENX_CONTEXT_FIELD_SETTER
#undef WENX_CONTEXT_FIELD_GETTER

void CfgStoreBatchInst(DriverContext* context, DWORD value) {
  CfgSetBlockBatchInst(CfgGetSettingsBlock(context), value);
}
void CfgStoreBiDirect(DriverContext* context, DWORD value) { CfgSetBlockBiDirect(CfgGetSettingsBlock(context), value); }

namespace {
constexpr DWORD kSupportFunc2Offset = 1020;
// Replaces one bit of the word and keeps the others. `value` must carry the bit in its own
// position: with word 5 and bit 2, a value of 2 gives 7, while a value of 1 leaves the bit clear
// and gives 5.
void CopyNoticeBit(SettingsBlock* block, DWORD value, DWORD bit) {
  const DWORD word = ReadField(block, kSupportFunc2Offset, 4);
  WriteField(block, kSupportFunc2Offset, 4, (word & ~bit) | (value & bit));
}
}  // namespace

void CfgSetBlockJobCompleteNotice(SettingsBlock* block, DWORD value) { CopyNoticeBit(block, value, 1); }
void CfgSetBlockJobErrorNotice(SettingsBlock* block, DWORD value) { CopyNoticeBit(block, value, 2); }
DWORD CfgGetBlockSupportFunc2(const SettingsBlock* block) { return ReadField(block, kSupportFunc2Offset, 4); }
// This and the getters below use offsets counted from the start of the block, so unlike
// CfgGetPrivatePart they do not follow the stored dmSize.
DWORD CfgGetBlockMachineId(const SettingsBlock* block) { return ReadField(block, kPrivModelIdOffset, 1); }
DWORD CfgGetBlockDriverType(const SettingsBlock* block) { return ReadField(block, kPrivDriverTypeOffset, 1); }
DWORD CfgGetBlockPrivateTag(const SettingsBlock* block) { return ReadField(block, kPrivTagOffset, 4); }
DWORD CfgGetBlockPrivateSize(const SettingsBlock* block) { return ReadField(block, kPrivSizeOffset, 4); }
DWORD CfgGetBlockPrivateVersion(const SettingsBlock* block) { return ReadField(block, kPrivVersionOffset, 4); }
