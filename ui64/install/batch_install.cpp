// Batch installation from "WENX.ini" and the model's default settings file.
#include "install/batch_install.h"

#include <cstring>

#include "api/name_checks.h"
#include "base/accessors.h"
#include "base/context.h"
#include "base/ui_work_area.h"
#include "core/build_switches.h"
#include "core/derived_paper.h"
#include "core/driver_context.h"
#include "core/interface_calls.h"
#include "core/languages.h"
#include "core/module_undo.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "lists/stamp_list.h"
#include "install/default_presets.h"
#include "install/first_run.h"
#include "printer/job_code.h"
#include "printer/key_table.h"
#include "install/printer_init.h"
#include "printer/path_text-private.h"
#include "printer/settings_files.h"
#include "model/text_checks.h"
#include "printer/work_paths.h"
#include "store/ini_access.h"
#include "db/ini_keys.h"
#include "store/jobcode.h"
#include "store/list_limits.h"
#include "store/paths.h"
#include "store/presets.h"
#include "store/section_swap.h"
#include "store/setting_codec.h"
#include "db/setting_ids.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "store/user_lists.h"
#include "store/user_sizes.h"

namespace {

// Applies a printer's section of the batch INI, and the settings file it names, to the driver
// context and records that this was done. InstPrepareBatchInstall has to come first: it installs
// the named file's presets, then takes the user code and identity, deleting their keys, and
// applies the spool directories. InstApplyBatchInstall then loads the file itself and uses the
// flags left in BatchInstallState to keep the section's identity above the file's.
// InstApplyDriverDefaultPreset is a separate path that starts from the driver's default file.
// Names from the work area are copied before further calls, which may rebuild them.
constexpr WCHAR kDrvInstSetKey[] = u"DrvInstSet";
constexpr WCHAR kUserCodeKey[] = u"SetUserCode";
constexpr WCHAR kUserIdKey[] = u"SetUserID";
constexpr WCHAR kOwnerKey[] = u"SetOwnerID";
constexpr WCHAR kAuthModeKey[] = u"SetAuthenticationMode";
constexpr WCHAR kAuthSecureModeKey[] = u"SetAuthenticationSecureMode";
constexpr WCHAR kNetworkKeyKey[] = u"SetAuthenticationNetworkKey";
constexpr WCHAR kUserNameKey[] = u"SetAuthenticationUserName";
// The default handed to the read of keys where an empty value has a meaning of its own. Getting
// "*" back means the key is absent, while an empty text asks for the setting to be cleared or set
// to 0.
constexpr WCHAR kNotGiven[] = u"*";

constexpr DWORD kPathChars = MAX_PATH;
// Values are read whole (up to this many characters) and then checked against their limits, so
// that a value that is too long is refused instead of being cut to a shorter one that passes.
constexpr DWORD kValueChars = 260;
// Two bytes for each of the 260 characters plus the terminator, 521 in all, so that a full-length
// value also fits in a double-byte code page.
constexpr DWORD kAnsiBytes = 2 * kValueChars + 1;

// Limits in ANSI bytes.
constexpr size_t kUserCodeBytes = 8;
constexpr size_t kUserIdBytes = 8;
constexpr size_t kOwnerBytes = 16;
constexpr size_t kNetworkKeyBytes = 32;
constexpr size_t kUserNameBytes = 128;

constexpr DWORD kFreeSizeFirst = kSetFreeSizeName;  // 915-919: the user-size editor
constexpr DWORD kFreeSizeLast = kSetFreeSizeName + 4;


// Section transfer of a settings file's device section: read, without the server's user code.
constexpr DWORD kDeviceSectionFlags = kXferRead | kXferExport;
constexpr DWORD kSettingsFileLoadFlags = kXferExport;  // the file's language section
constexpr DWORD kUserSizeLoadFlags = kXferUserSize;
constexpr DWORD kAddToList = kPresetAddToList;
constexpr DWORD kInstallFlags = kPresetInstallMode;
constexpr DWORD kPrepareFlags = kPresetInstallMode | kPresetInstallFiles;  // 0x102

// Key-table modes.
constexpr DWORD kKeysDefaultQst = 1;
constexpr DWORD kKeysBatchFile = 3;
constexpr DWORD kKeysNoBatchFile = 4;

constexpr DWORD kSpoolFromDriverIni = 1;
constexpr DWORD kSpoolFromBatchIni = 0;
constexpr DWORD kConnectionType = 2;

// Overwrites a buffer that may have held a secret, so the value does not linger on the stack.
void Wipe(void* buffer, size_t bytes) { StoWipeSecret(buffer, bytes); }

// Succeeds only for a value of exactly four bytes. The type is not compared, so the done mark,
// which is written as REG_BINARY, reads back as a number. On failure *value is left untouched.
BOOL ReadPrinterDword(HANDLE printer, const WCHAR* name, DWORD* value) {
  DWORD type = 0, needed = 0, read = 0;
  if (GetPrinterDataW(printer, const_cast<LPWSTR>(name), &type, reinterpret_cast<BYTE*>(&read), sizeof(read),
                      &needed) != ERROR_SUCCESS ||
      needed != sizeof(read))
    return FALSE;
  if (value != nullptr) *value = read;
  return TRUE;
}

bool Equal(const WCHAR* a, const WCHAR* b) { return lstrcmpW(a, b) == 0; }

// The ANSI (system code page) form of a value and its length in bytes.
struct AnsiText {
  char bytes[kAnsiBytes] = {};
  size_t length = 0;
  explicit AnsiText(const WCHAR* text) {
    // The conversion is offered one byte less than the buffer and the last byte is set to 0, so
    // strlen stops inside the buffer even if the conversion fills its whole share.
    CfgWideToAnsi(bytes, text, LONG(kAnsiBytes - 1));
    bytes[kAnsiBytes - 1] = 0;
    length = std::strlen(bytes);
  }
  ~AnsiText() { Wipe(bytes, sizeof bytes); }
  AnsiText(const AnsiText&) = delete;
  AnsiText& operator=(const AnsiText&) = delete;
};

// One to eight digits: "12345678" passes, "123456789" and "12a" do not. The empty text is refused
// too, so a caller for which empty means "clear" has to test for it before asking.
bool IsUserCode(const WCHAR* text) {
  const AnsiText ansi(text);
  return ansi.length != 0 && ansi.length <= kUserCodeBytes && MdlIsAllDigits(ansi.bytes);
}
bool IsAlphanumericWithin(const WCHAR* text, size_t limit) {
  const AnsiText ansi(text);
  return ansi.length != 0 && ansi.length <= limit && ApiIsAlphanumeric(ansi.bytes);
}
// Tests the length alone, not the characters. With the owner's limit of 16 bytes, sixteen
// single-byte characters fit but only eight double-byte ones.
bool FitsBytes(const WCHAR* text, size_t limit) {
  const AnsiText ansi(text);
  return ansi.length != 0 && ansi.length <= limit;
}

// Null when the context has no work area. The state lives there and not in a local, which is how
// the answers of InstPrepareBatchInstall reach InstApplyBatchInstall.
BatchInstallState* StateOf(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr ? &BaseGetWorkArea(work)->batchInstall : nullptr;
}

// The null value is what removes the key. Writing an empty text instead would leave it given, and
// for several keys of the section that is a request to clear a setting.
void DeleteKey(const WCHAR* ini, const WCHAR* section, const WCHAR* key) {
  StoWriteIniString(section, key, nullptr, ini);
}

// A copy of a path or name the work area rebuilds on the next request.
struct Name {
  WCHAR text[kQueueNameChars] = {};
  explicit Name(const WCHAR* from) { inst::CopyWhole(text, kQueueNameChars, from); }
  bool empty() const { return text[0] == 0; }
};

void SetText(DriverContext* context, DWORD id, const WCHAR* text) {
  CfgSetSettingText(context, CfgFindSettingItem(context, id), text);
}
// The buffer is ended at its first character before the call, so the caller holds a terminated
// text even if the getter writes nothing.
void GetText(DriverContext* context, DWORD id, WCHAR* buffer, DWORD size) {
  buffer[0] = 0;
  CfgGetSettingText(context, CfgFindSettingItem(context, id), buffer, size);
}

// The items of `mask` into the job-code store and into their printer-data copies (passwords never
// get one).
void StoreJobCodeItems(DriverContext* context, DWORD mask) {
  StoSetJobCodeItems(context, mask);
  PrnStoreJobCodeSettingsAlt(context, mask);
}

// The printer-data copies of xdmLogCodeUse and xdmLogCode.
void WriteLogCodeCopies(DriverContext* context) {
  StoWritePrinterDataSetting(context->printer, context, CfgFindSettingItem(context, kSetLogCodeUse));
  StoWritePrinterDataSetting(context->printer, context, CfgFindSettingItem(context, kSetLogCode));
}

// "0" or "1" as a number; -1 for any other text.
int ZeroOrOne(const WCHAR* text) {
  if (Equal(text, u"0")) return 0;
  if (Equal(text, u"1")) return 1;
  return -1;
}

// The settings INI of the printer and its section, copied out of the work area.
struct PrinterIni {
  Name path;
  Name section;
  explicit PrinterIni(DriverContext* context)
      : path(StoGetSettingsIniPath(context)), section(StoGetSettingsSectionCached(context)) {}
};

// "BatchInstallDone" = 1 into the batch section, the settings INI and printer data.
void MarkSectionDone(const WCHAR* batchIni, const WCHAR* section, DriverContext* context) {
  // The attribute has to go before the write, since the first mark is kept in this same file.
  PrnClearReadOnly(batchIni);
  InstWriteBatchInstallDone(batchIni, section, 1);
  const PrinterIni settings(context);
  InstWriteBatchInstallDoneBoth(settings.path.text, settings.section.text, 1, TRUE, context);
}

}  // namespace

// --- Paths and section tests ----------------------------------------------------------------------

DWORD InstGetBatchIniPath(DriverContext* /*context*/, WCHAR* buffer, DWORD size) {
  // Returns 1 when a path was built, without looking whether the file exists; callers that depend
  // on the file test for it themselves. The context plays no part, which is why
  // InstGetBatchIniPathInto can pass null.
  if (buffer == nullptr || size == 0) return 0;
  buffer[0] = 0;
  StoBuildSystemDirPath(buffer, size, PrnGetBatchIniName());
  return buffer[0] != 0 ? 1 : 0;
}

// The buffer must hold at least kPathChars characters: no size is passed, and the full MAX_PATH is
// assumed.
DWORD InstGetBatchIniPathInto(WCHAR* buffer) { return InstGetBatchIniPath(nullptr, buffer, kPathChars); }

// Reads each key with a default and calls the section empty when every default comes back. A key
// whose default is "*" therefore counts as given even when it is written without a value, because
// that asks for clearing; an empty SetUserID, SetOwnerID or default file name counts as absent. A
// null argument returns FALSE, the same answer as for a section with values.
BOOL InstIsBatchSectionEmpty(const WCHAR* iniPath, const WCHAR* section) {
  if (section == nullptr || iniPath == nullptr) return FALSE;
  StoIniSectionReader reader(section, iniPath);
  WCHAR value[kValueChars];
  const auto is = [&](const WCHAR* key, const WCHAR* notGiven) {
    reader.Read(key, notGiven, value, kValueChars);
    return Equal(value, notGiven);
  };
  const bool empty = is(kIniKeyDefaultQst, u"") && is(kUserCodeKey, kNotGiven) && is(kUserIdKey, u"") &&
                     is(kOwnerKey, u"") && is(kAuthModeKey, kNotGiven) && is(kAuthSecureModeKey, kNotGiven) &&
                     is(kNetworkKeyKey, kNotGiven) && is(kUserNameKey, kNotGiven) &&
                     is(kIniKeyWenxDirectory, kNotGiven) && is(kIniKeyWenxDirectoryClient, kNotGiven);
  // The chain above stops at the first key that is given, so the shared buffer may still hold the
  // network key at this point.
  Wipe(value, sizeof value);
  return empty ? TRUE : FALSE;
}

// Keys are deleted once they are taken, so the answer for the same section can turn from TRUE to
// FALSE in the course of one installation. Ask before taking values and keep the result if it is
// needed later.
BOOL InstHasBatchInstallValues(const WCHAR* section) {
  WCHAR ini[kPathChars];
  if (!InstGetBatchIniPathInto(ini) || !StoFileExists(ini)) return FALSE;
  return InstIsBatchSectionEmpty(ini, section) ? FALSE : TRUE;
}

// Runs the same key test on the driver's INI, located from the printer handle, so no context is
// needed. A path that cannot be found, or one with no file behind it, answers FALSE.
BOOL InstDriverIniHasBatchValues(const WCHAR* section, HANDLE printer) {
  WCHAR ini[kPathChars] = {};
  if (!PrnGetDriverIniPathByPrinter(printer, ini, kPathChars) || !StoFileExists(ini)) return FALSE;
  return InstIsBatchSectionEmpty(ini, section) ? FALSE : TRUE;
}

BOOL InstHasBatchSectionValues(DriverContext* context) {
  if (context == nullptr) return FALSE;
  const Name section(StoGetSettingsSectionCached(context));
  return InstHasBatchInstallValues(section.text);
}

// For callers that hold only a printer handle: the section name is the queue name asked from the
// printer, not the one cached in a context. A printer without a queue name or a section without
// keys answers FALSE before the values are compared.
BOOL InstPrinterHasBatchSection(HANDLE printer) {
  WCHAR ini[kPathChars];
  if (!InstGetBatchIniPathInto(ini) || !StoFileExists(ini)) return FALSE;
  WCHAR section[kQueueNameChars] = {};
  if (PrnGetPrinterQueueName(printer, section, kQueueNameChars) == nullptr || section[0] == 0) return FALSE;
  if (!StoIniSectionHasKeys(section, ini)) return FALSE;
  return InstIsBatchSectionEmpty(ini, section) ? FALSE : TRUE;
}

// The extension test is given the file name alone, so a dot in a folder name cannot satisfy it. A
// well-formed name with no file behind it is refused as well.
BOOL InstIsExistingSettingsFile(const WCHAR* path) {
  if (path == nullptr || path[0] == 0) return FALSE;
  return StoHasShortExtension(StoFindFileName(path)) && StoFileExists(path) ? TRUE : FALSE;
}

// The extension must be exactly three characters long and match without regard to case: "a.QSB"
// passes, "a.qsbk" does not. The file must also exist.
BOOL InstIsBatchSettingsFile(const WCHAR* path) {
  DWORD length = 0;
  const WCHAR* extension = StoFindExtension(path, &length);
  if (extension == nullptr || length != 3 || !inst::EqualNoCase(extension, u"qsb")) return FALSE;
  return InstIsExistingSettingsFile(path);
}

// --- Marks ----------------------------------------------------------------------------------------

BOOL InstIsDrvInstSet(const WCHAR* iniPath, const WCHAR* section) {
  if (iniPath == nullptr || section == nullptr || iniPath[0] == 0) return FALSE;
  return PrnIsIniFlagSet(iniPath, section, kDrvInstSetKey);
}

// The mark says that values of the batch section went into the printer; InstTakeBatchIdentity and
// InstApplyBatchInstall set it to 1. A null argument or an empty path writes nothing and returns
// 0.
DWORD InstWriteDrvInstSet(const WCHAR* iniPath, const WCHAR* section, DWORD value) {
  if (iniPath == nullptr || section == nullptr || iniPath[0] == 0) return 0;
  return StoWriteIniNumber(iniPath, section, value, kDrvInstSetKey);
}

// Looks at the copy of the mark in printer data, not at an INI, so the handle is enough. A value
// that is absent or not four bytes long counts as not set.
BOOL InstIsBatchInstallDoneSet(HANDLE printer, DWORD /*reserved*/) {
  DWORD value = 0;
  return ReadPrinterDword(printer, PrnGetBatchDoneKeyName(), &value) && value != 0 ? TRUE : FALSE;
}

DWORD InstWriteBatchInstallDone(const WCHAR* iniPath, const WCHAR* section, DWORD value) {
  if (iniPath == nullptr || section == nullptr || iniPath[0] == 0) return 0;
  return StoWriteIniNumber(iniPath, section, value, PrnGetBatchDoneKeyName());
}

// The two copies are independent: with a missing path the INI write is skipped, yet the printer
// data is still written if asked for. The result is 1 whatever either write returned.
DWORD InstWriteBatchInstallDoneBoth(const WCHAR* iniPath, const WCHAR* section, DWORD value, BOOL alsoPrinterData,
                                    DriverContext* context) {
  InstWriteBatchInstallDone(iniPath, section, value);
  if (alsoPrinterData && context != nullptr)
    SetPrinterDataW(context->printer, const_cast<LPWSTR>(PrnGetBatchDoneKeyName()), REG_BINARY,
                    reinterpret_cast<BYTE*>(&value), sizeof(value));
  return 1;
}

// Reads a file that has the settings INI's name but lies in the folder StoBuildWorkFolderPath
// gives, not the settings INI at its own path. The buffer may be null when only the yes or no is
// wanted; the answer depends on the value read and not on the copy.
BOOL InstReadBatchInstallPreset(DriverContext* context, WCHAR* buffer, DWORD size) {
  if (context == nullptr) return FALSE;
  const Name ini(StoGetSettingsIniPath(context));
  WCHAR machineIni[kPathChars] = {};
  if (ini.empty() || StoBuildWorkFolderPath(machineIni, kPathChars, StoFindFileName(ini.text), context)[0] == 0)
    return FALSE;
  WCHAR value[kValueChars] = {};
  StoReadIniString(StoGetSettingsSectionCached(context), kIniKeyBatchInstQst, u"", value, kValueChars, machineIni);
  if (buffer != nullptr && size != 0) inst::CopyWhole(buffer, size, value);
  return value[0] != 0 ? TRUE : FALSE;
}

// The buffer must hold kPathChars characters, because the read is given that size. It is emptied
// before the path or section can fail, so those failures leave an empty text. The section comes
// from the given printer record instead of the cached name.
BOOL InstReadBatchDefaultQstFromInfo(WCHAR* buffer, DriverContext* context, const PRINTER_INFO_2W* info) {
  if (buffer == nullptr || context == nullptr) return FALSE;
  buffer[0] = 0;
  WCHAR ini[kPathChars];
  if (!InstGetBatchIniPathInto(ini)) return FALSE;
  const Name section(StoGetSettingsSectionFromInfo(context, info));
  if (section.empty()) return FALSE;
  StoReadIniString(section.text, kIniKeyDefaultQst, u"", buffer, kPathChars, ini);
  return buffer[0] != 0 ? TRUE : FALSE;
}

// --- Taking the section's values --------------------------------------------------------------------

DWORD InstTakeBatchUserCode(const WCHAR* iniPath, const WCHAR* section, DWORD* taken, DriverContext* context) {
  DWORD out = 0;
  BatchInstallState* state = StateOf(context);
  // Reset before the arguments are checked, so a call that fails does not leave an earlier answer
  // behind. InstApplyBatchInstall reads it to decide whether the settings file may supply the user
  // code.
  if (state != nullptr) state->userCodeTaken = 0;
  if (context == nullptr || state == nullptr || iniPath == nullptr || section == nullptr) {
    if (taken != nullptr) *taken = 0;
    return 1;
  }
  WCHAR code[kValueChars] = {};
  StoReadIniString(section, kUserCodeKey, kNotGiven, code, kValueChars, iniPath);
  if (Equal(code, kNotGiven)) {
    // No key given: the stored user code stays as it is and the caller gets 0 in *taken, whereas a
    // given value yields 1 even when it is refused.
    CfgClearPrintLog(context);
  } else if (code[0] == 0) {
    // Given empty: the user code is cleared everywhere it is kept.
    InstWriteFirstRunUserCode(section, 2, context);
    CfgSetSettingValue(context, kSetLogCodeUse, 0);
    CfgClearUserCodeFix(context);
    // Clearing counts as taking. Otherwise InstApplyBatchInstall would go on to consider the
    // settings file's user code, although the section asked for none.
    out = state->userCodeTaken = 1;
    SetText(context, kSetLogCode, u"");
    SetText(context, kSetUserCode, u"");
    StoreJobCodeItems(context, kJobCodeBitUserCode);
    WriteLogCodeCopies(context);
    CfgClearPrintLog(context);
  } else if (IsUserCode(code)) {
    CfgSetSettingValue(context, kSetLogCodeUse, 1);
    SetText(context, kSetLogCode, code);
    SetText(context, kSetUserCode, code);
    // The store is given just the context and an item bit, so the new texts have to be in the
    // settings before this call.
    StoreJobCodeItems(context, kJobCodeBitUserCode);
    WriteLogCodeCopies(context);
    out = state->userCodeTaken = 1;
    CfgSetSettingValue(context, kSetPrintLog, 1);
  } else {
    // A code that was given but cannot be used, such as "12a" or nine digits. The caller gets 1,
    // but userCodeTaken stays 0: the stored code is unchanged and the settings file may still
    // supply one.
    out = 1;
    CfgClearPrintLog(context);
  }
  // Reached by refused values too, so the next preparation finds the key absent and does not judge
  // the same text again.
  DeleteKey(iniPath, section, kUserCodeKey);
  if (taken != nullptr) *taken = out;
  return 1;
}

namespace {

// How the value of an authentication key is checked.
enum class AuthCheck : BYTE {
  kSwitch,  // "0" or "1"; given empty it is 0; any other text is refused
  kName,    // letters and digits within the row's byte limit; given empty it clears the value
};

// The authentication keys a batch section may give after the network key, taken in this order.
// Every one is deleted once read, refused or not given.
struct AuthKey {
  const WCHAR* key;
  DWORD setting;
  AuthCheck check;
  size_t limitBytes;  // kName: the longest value
  BYTE flags;         // recorded when the value is taken
  BYTE clearedFlag;   // kName: recorded as well when the value is given empty
  DWORD jobItems;     // kName: the job-code items the value goes to
  bool turnsModeOn;   // a given value turns the authentication mode on; the mode key is dropped unread
};

// The order matters. The first two rows, when given, turn the mode on and delete its key, so the
// mode row must stay last: it then finds nothing and cannot switch the mode off again. With secure
// mode "0" and mode "0" in the section, for example, the secure mode ends at 0 but the
// authentication mode at 1.
constexpr AuthKey kAuthKeys[] = {
    {kAuthSecureModeKey, kSetPrnFuncAuthenticationSecureMode, AuthCheck::kSwitch, 0, kBatchAuthMode | kBatchAuthSecureMode, 0, 0,
     true},
    {kUserNameKey, kSetAuthenticationUserName, AuthCheck::kName, kUserNameBytes, kBatchAuthMode | kBatchAuthUserName,
     kBatchAuthUserNameCleared, kJobCodeBitAuthUserName, true},
    {kAuthModeKey, kSetPrnFuncAuthenticationMode, AuthCheck::kSwitch, 0, kBatchAuthMode, 0, 0, false},
};

}  // namespace

// Takes the user ID and owner first, then, where the feature is available, the network key and the
// rows of kAuthKeys. An accepted text sets its job-code bit in mask, an accepted authentication
// value also its flags, and the job-code items are stored together at the end. TRUE means that a
// value was given, even if it was refused, so it does not prove that a setting changed.
BOOL InstTakeBatchIdentity(const WCHAR* iniPath, const WCHAR* section, DriverContext* context) {
  BatchInstallState* state = StateOf(context);
  if (state == nullptr || iniPath == nullptr || section == nullptr) return FALSE;
  // Starts from zero so that InstApplyBatchInstall does not put back values on the strength of
  // flags from an earlier preparation.
  state->authFlags = 0;
  BYTE flags = 0;
  DWORD mask = 0;
  bool given = false, modeSet = false;
  WCHAR value[kValueChars] = {};

  // For the user ID and the owner an empty value means not given, so these two cannot be cleared
  // through the section, unlike the authentication texts below.
  StoReadIniString(section, kUserIdKey, u"", value, kValueChars, iniPath);
  if (value[0] != 0) {
    given = true;
    if (IsAlphanumericWithin(value, kUserIdBytes)) {
      SetText(context, kSetUserID, value);
      mask = kJobCodeBitUserId;
    }
  }
  DeleteKey(iniPath, section, kUserIdKey);

  StoReadIniString(section, kOwnerKey, u"", value, kValueChars, iniPath);
  if (value[0] != 0) {
    given = true;
    if (FitsBytes(value, kOwnerBytes)) {
      SetText(context, kSetOwnerName, value);
      mask |= kJobCodeBitOwnerName;
    }
  }
  DeleteKey(iniPath, section, kOwnerKey);

  // Without the feature the authentication keys are neither read nor deleted, and authFlags stays
  // 0, so InstApplyBatchInstall restores none of them.
  if (CfgIsFeatureKindAvailable(context, kFeatureAuthentication, 0)) {
    StoReadIniString(section, kNetworkKeyKey, kNotGiven, value, kValueChars, iniPath);
    if (!Equal(value, kNotGiven)) {
      if (value[0] == 0) {
        SetText(context, kSetAuthenticationNetworkKey, u"");
        // Both kinds of flag are needed. The plain one makes InstApplyBatchInstall put the empty
        // text back over a key loaded from the file; the cleared one makes the end of this method
        // store the empty key on its own.
        flags |= kBatchAuthMode | kBatchAuthSecureMode | kBatchAuthNetworkKey | kBatchAuthNetworkKeyCleared;
        mask |= kJobCodeBitNetworkKey;
      } else if (IsAlphanumericWithin(value, kNetworkKeyBytes)) {
        SetText(context, kSetAuthenticationNetworkKey, value);
        flags |= kBatchAuthMode | kBatchAuthSecureMode | kBatchAuthNetworkKey;
        mask |= kJobCodeBitNetworkKey;
      }
      // A network key always goes with both authentication modes on: the section's own mode keys
      // are dropped unread.
      CfgSetSettingValue(context, kSetPrnFuncAuthenticationSecureMode, 1);
      CfgSetSettingValue(context, kSetPrnFuncAuthenticationMode, 1);
      DeleteKey(iniPath, section, kAuthSecureModeKey);
      DeleteKey(iniPath, section, kAuthModeKey);
      given = true;
    }
    // Wiped before the loop reuses the buffer: a shorter value read into it would leave the tail
    // of the network key in place.
    Wipe(value, sizeof value);
    // The key is a secret kept in a plain file: its text is overwritten before the key goes.
    StoWriteIniString(section, kNetworkKeyKey, u" ", iniPath);
    DeleteKey(iniPath, section, kNetworkKeyKey);

    for (const AuthKey& row : kAuthKeys) {
      StoReadIniString(section, row.key, kNotGiven, value, kValueChars, iniPath);
      if (!Equal(value, kNotGiven)) {
        if (row.check == AuthCheck::kSwitch) {
          const int mode = value[0] == 0 ? 0 : ZeroOrOne(value);
          if (mode >= 0) {
            CfgSetSettingValue(context, row.setting, ULONG_PTR(mode));
            flags |= row.flags;
            // Only a written "0" or "1" counts towards the mark at the end. An empty value sets
            // the switch to 0 but does not by itself cause the mark to be written.
            if (value[0] != 0) modeSet = true;
          }
        } else if (value[0] == 0) {
          SetText(context, row.setting, u"");
          flags |= row.flags | row.clearedFlag;
          mask |= row.jobItems;
        } else if (IsAlphanumericWithin(value, row.limitBytes)) {
          SetText(context, row.setting, value);
          flags |= row.flags;
          mask |= row.jobItems;
        }
        if (row.turnsModeOn) {
          CfgSetSettingValue(context, kSetPrnFuncAuthenticationMode, 1);
          DeleteKey(iniPath, section, kAuthModeKey);
        }
        given = true;
      }
      DeleteKey(iniPath, section, row.key);
    }
  }
  state->authFlags = flags;

  if (mask != 0 || modeSet) {
    if (mask != 0) {
      // Cleared values are handled one by one and their bits dropped, so the common store below
      // does not touch them again. With a user ID given and the network key cleared, mask holds
      // two bits at first; the key is stored alone and only the user ID's bit reaches the last
      // call.
      if ((flags & kBatchAuthNetworkKeyCleared) != 0) {
        SetText(context, kSetAuthenticationNetworkKey, u"");
        StoreJobCodeItems(context, kJobCodeBitNetworkKey);
        mask &= ~kJobCodeBitNetworkKey;
      }
      if ((flags & kBatchAuthUserNameCleared) != 0) {
        PrnClearJobCodeItem(context, kJobCodeItemAuthUserName);
        mask &= ~kJobCodeBitAuthUserName;
      }
      StoreJobCodeItems(context, mask);
    }
    PrnClearReadOnly(iniPath);
    InstWriteDrvInstSet(iniPath, section, 1);
  }
  return given ? TRUE : FALSE;
}

// --- Loading a settings file ----------------------------------------------------------------------

BOOL InstApplyBatchPresets(const WCHAR* file, const WCHAR* languageSection, DWORD flags, DriverContext* context) {
  // Both installers run even if the first returns 0, and TRUE needs a nonzero result from each. On
  // FALSE the file's device section has already been transferred, so a caller that must be able to
  // go back has to save the settings beforehand, as InstApplyBatchInstall does.
  if (context == nullptr || file == nullptr || languageSection == nullptr) return FALSE;
  StoTransferPrinterSection(file, kDeviceSectionFlags, context);
  const DWORD presets = StoInstallDefaultPresets(file, languageSection, flags | kAddToList, context, 0, nullptr);
  const DWORD qualities = InstInstallDefaultQualitySets(file, languageSection, flags | kAddToList, context);
  return presets != 0 && qualities != 0 ? TRUE : FALSE;
}

DWORD InstApplySettingsFile(const WCHAR* file, const WCHAR* /*languageSection*/, DriverContext* context) {
  if (context == nullptr || file == nullptr) return 0;
  StoLoadSettingsFile(context->printer, file, kSettingsFileLoadFlags, context);
  StoTransferPrinterSection(file, kDeviceSectionFlags, context);
  // Read only after both transfers, so a value that the file brings is the one that decides.
  if (CfgGetSettingValue(context, kSetUIModeChange) != 0) {
    CfgSetPresentUIMode(context);
  } else {
    CfgClearPresentUIMode(context);
  }
  return 1;
}

// StoLoadSettingsFile takes no section name, so the context is switched to the wanted section, and
// the swap object lives until the return to cover the load. The size ends up in the free-size
// editor's settings, whose former values are lost; saving it to a slot is the caller's task.
DWORD InstLoadSizeSection(const WCHAR* file, const WCHAR* /*languageSection*/, const WCHAR* section,
                          DriverContext* context) {
  if (context == nullptr || file == nullptr || section == nullptr) return 0;
  sto::SectionSwap swap(context);
  if (!swap.Use(section)) return 0;
  // One text and four numbers are emptied first. Otherwise a value missing from this section could
  // keep what the size loaded before it left there.
  SetText(context, kFreeSizeFirst, u"");
  for (DWORD id = kFreeSizeFirst + 1; id <= kFreeSizeLast; ++id) CfgSetSettingValue(context, id, 0);
  return StoLoadSettingsFile(context->printer, file, kUserSizeLoadFlags, context);
}

// Turns an index into a section name and returns 0 without touching the editor's settings when no
// name can be formed.
DWORD InstLoadSizeFromFile(const WCHAR* file, const WCHAR* languageSection, DWORD index, DriverContext* context) {
  WCHAR section[kQueueNameChars];
  if (!StoFormatFreeSizeSection(section, kQueueNameChars, index, context)) return 0;
  return InstLoadSizeSection(file, languageSection, section, context);
}

DWORD InstApplySizesFromFile(const WCHAR* file, const WCHAR* languageSection, DriverContext* context) {
  if (context == nullptr || file == nullptr || languageSection == nullptr) return 1;
  // The count comes from the file: only the user's slots can take a size.
  const DWORD count = StoReadListCount(languageSection, kIniKeyFreeSizeCount, file);
  // Size n of the file goes to slot n, and a slot is written only after its size has loaded. With
  // a count of 3 where size 1 fails, slots 0 and 2 are saved and slot 1 keeps the user's size.
  for (DWORD n = 0; n < count && n < kUserSizeCount; ++n)
    if (InstLoadSizeFromFile(file, languageSection, n, context)) StoSaveUserSizeByIndex(context, n);
  return 1;
}

DWORD InstApplyStampsFromFile(const WCHAR* file, const WCHAR* languageSection, DriverContext* context) {
  if (context == nullptr || file == nullptr || languageSection == nullptr) return 1;
  // The count comes from the file: it is clamped to the stamp list's size.
  const DWORD count = StoClampListCount(kStoListStamps, LstReadStampCount(file, languageSection, context));
  // Kept across the loop, because loading and saving entries goes through the same context and may
  // change which stamp is selected.
  const ULONG_PTR selected = CfgGetSettingValue(context, kSetWmID);
  // The list grows but is not shortened. With five stamps and three in the file the count stays 5
  // and at most the first three are replaced; with two stamps and four in the file it becomes 4
  // before any slot is saved.
  if (StoGetStampCount(context) < count) StoSetStampCount(context, count);
  // A stamp that does not load is not saved: its slot keeps the user's stamp.
  for (DWORD n = 0; n < count; ++n)
    if (LstLoadStampEntryFromFile(file, 0, n, context)) StoSaveStamp(context, n);
  CfgSetSettingValue(context, kSetWmID, selected);
  return 1;
}

// --- The installation -----------------------------------------------------------------------------

DWORD InstPrepareBatchInstall(DriverContext* context) {
  BatchInstallState* state = StateOf(context);
  WCHAR ini[kPathChars];
  if (state == nullptr || !InstGetBatchIniPathInto(ini) || !StoFileExists(ini)) return 0;
  const Name section(StoGetSettingsSectionCached(context));
  // Stays 1 unless the section has values but names no settings file. A section without values
  // therefore returns 1 as well, and 0 is also the answer when there is no work area or no batch
  // INI.
  DWORD result = 1;
  if (!InstIsBatchSectionEmpty(ini, section.text)) {
    // The taken keys are deleted so that they apply once; a read-only file would keep them (and a
    // network key in the clear) for every later initialisation.
    PrnClearReadOnly(ini);
    WCHAR file[kPathChars] = {};
    StoReadIniString(section.text, kIniKeyDefaultQst, u"", file, kPathChars, ini);
    if (file[0] != 0) {
      PrnMakePathAbsolute(file, kPathChars, context);
      const Name language(CfgCopyLanguageCode(context));
      // The key that names the file is left in the section, because InstApplyBatchInstall reads it
      // again to load the same file's settings.
      StoInstallDefaultPresets(file, language.text, kPrepareFlags, context, 0, nullptr);
      InstInstallDefaultQualitySets(file, language.text, kPrepareFlags, context);
    } else {
      // Nothing to load: the section is applied with the values taken below.
      result = 0;
      MarkSectionDone(ini, section.text, context);
    }
  }
  DWORD taken = 0;
  // Both takers run for an empty section too. They then store no new code or identity, but they
  // reset what the state remembers from an earlier preparation.
  InstTakeBatchUserCode(ini, section.text, &taken, context);
  InstTakeBatchIdentity(ini, section.text, context);
  // Has to follow InstTakeBatchUserCode, which changes both things tested here. A code that was
  // cleared counts as well, since it also sets userCodeTaken.
  state->batchUserCode = BaseGetPrintLogFlag(context) != 0 || state->userCodeTaken != 0 ? 1 : 0;

  const Name driverIni(StoGetDriverIniPath(context));
  // The driver's INI comes first and the batch INI second, so where both give a directory the
  // batch section's is the one applied last.
  InstApplySpoolDirectory(driverIni.text, section.text, context, kSpoolFromDriverIni);
  InstApplySpoolDirectory(ini, section.text, context, kSpoolFromBatchIni);
  return result;
}

// Finds the file name, saves the settings and identity, loads the file, puts the identity back,
// installs the presets, then stores the job codes and marks the section. The order is what lets
// the section's values outrank the file's. Returns 1 only when the file was loaded and its presets
// were installed. The caller's flags are added to the install flags.
DWORD InstApplyBatchInstall(DWORD flags, DriverContext* context, DWORD terminalServerRule) {
  BatchInstallState* state = StateOf(context);
  WCHAR ini[kPathChars];
  if (state == nullptr || !InstGetBatchIniPathInto(ini)) return 0;
  const Name section(StoGetSettingsSectionCached(context));
  const bool gives = InstHasBatchInstallValues(section.text) != FALSE;
  const bool terminalServer = CfgIsTerminalServerCached(context->printer) != FALSE;
  // On a terminal server a section that is already marked done may be applied again although its
  // values are used up, provided the caller asks for it with a nonzero rule. Elsewhere a section
  // without values ends the call here.
  const bool reapply = terminalServerRule != 0 && terminalServer &&
                       StoReadIniInt(section.text, PrnGetBatchDoneKeyName(), 0, ini) != 0;
  if (!gives && !reapply) return 0;

  WCHAR file[kPathChars] = {};
  // Only a repeat gets here without values. The batch section no longer names a file then, so the
  // name is looked up in the settings INI.
  if (!gives && terminalServer) {
    const PrinterIni settings(context);
    StoReadIniString(settings.section.text, kIniKeyDefaultQst, u"", file, kPathChars, settings.path.text);
  } else {
    StoReadIniString(section.text, kIniKeyDefaultQst, u"", file, kPathChars, ini);
  }
  // Nothing to load. No mark is written here, since InstPrepareBatchInstall has already marked a
  // section that has values but names no file.
  if (file[0] == 0) {
    PrnApplyPrinterKeyTable(context, kKeysNoBatchFile, nullptr);
    return 0;
  }

  DWORD result = 1;
  PrnMakePathAbsolute(file, kPathChars, context);
  const Name language(CfgCopyLanguageCode(context));
  const bool feature = CfgIsFeatureKindAvailable(context, kFeatureAuthentication, 0) != FALSE;
  if (!language.empty() && InstIsExistingSettingsFile(file)) {
    // The settings as they were, to come back whole (list arrays included) when the file's
    // presets cannot be installed.
    if (!CfgPushDevmodeUndo(context)) return 0;
    // Has to be read before InstApplySettingsFile, which may put the file's values over these
    // settings.
    WCHAR userId[kValueChars], owner[kValueChars], networkKey[kValueChars], userName[kValueChars];
    GetText(context, kSetUserID, userId, kValueChars);
    GetText(context, kSetOwnerName, owner, kValueChars);
    ULONG_PTR authMode = 0, secureMode = 0;
    networkKey[0] = userName[0] = 0;
    if (feature) {
      authMode = CfgGetOptionValue(context, kSetPrnFuncAuthenticationMode);
      secureMode = CfgGetOptionValue(context, kSetPrnFuncAuthenticationSecureMode);
      GetText(context, kSetAuthenticationNetworkKey, networkKey, kValueChars);
      GetText(context, kSetAuthenticationUserName, userName, kValueChars);
    }
    InstApplySettingsFile(file, language.text, context);
    // The identity the section gave (or the printer had) wins over the file's.
    if (userId[0] != 0) SetText(context, kSetUserID, userId);
    if (owner[0] != 0) SetText(context, kSetOwnerName, owner);
    if (feature) {
      // The user ID and owner above return whenever they are not empty, but these two only when
      // the section gave them. The flag, not the text, decides, so a cleared value returns too: an
      // empty SetAuthenticationUserName puts the empty name back over one loaded from the file.
      if ((state->authFlags & kBatchAuthNetworkKey) != 0) SetText(context, kSetAuthenticationNetworkKey, networkKey);
      if ((state->authFlags & kBatchAuthUserName) != 0) SetText(context, kSetAuthenticationUserName, userName);
    }
    Wipe(networkKey, sizeof networkKey);
    if (InstApplyBatchPresets(file, language.text, flags | kInstallFlags, context)) {
      CfgPopDevmodeUndo(context, 0);
    } else {
      // The 1 brings back the settings saved by the push, while the 0 above drops them and keeps
      // the file's. Every path after a successful push must pop exactly once.
      CfgPopDevmodeUndo(context, 1);
      result = 0;
    }
    // The modes are put back only now, because InstApplyBatchPresets transfers the file's device
    // section once more and could bring in the file's modes again.
    if (feature) {
      if ((state->authFlags & kBatchAuthMode) != 0) CfgSetOptionValue(context, kSetPrnFuncAuthenticationMode, authMode);
      if ((state->authFlags & kBatchAuthSecureMode) != 0) CfgSetOptionValue(context, kSetPrnFuncAuthenticationSecureMode, secureMode);
    }
    PrnApplyPrinterKeyTable(context, kKeysBatchFile, file);
  } else {
    PrnApplyPrinterKeyTable(context, kKeysNoBatchFile, nullptr);
    result = 0;
  }

  if (result != 0) {
    InstApplySizesFromFile(file, language.text, context);
    InstApplyStampsFromFile(file, language.text, context);
    // The group leaves the user code out; its bit is added below only if the file has a usable
    // code and the section gave none of its own.
    DWORD mask = kJobCodeGroupNoUserCode;
    WCHAR still[kPathChars] = {};
    StoReadIniString(section.text, kIniKeyDefaultQst, u"", still, kPathChars, ini);
    // The second condition leaves out a repeat whose file name came from the settings INI: the
    // batch section then has no default file, so still is empty and the stored user code is not
    // replaced.
    if (state->userCodeTaken == 0 && still[0] != 0) {
      WCHAR code[kValueChars] = {};
      StoReadIniString(language.text, CfgGetSettingName(context, kSetUserCode), u"", code, kValueChars, file);
      if (IsUserCode(code)) {
        CfgClearPrintLog(context);
        mask |= kJobCodeBitUserCode;
      }
    }
    StoreJobCodeItems(context, mask);
    PrnClearReadOnly(ini);
    InstWriteDrvInstSet(ini, section.text, 1);
    if ((mask & kJobCodeBitUserCode) != 0) WriteLogCodeCopies(context);
  }

  // A named file marks the section done whether or not it could be applied: the section is not
  // tried again at every initialisation.
  MarkSectionDone(ini, section.text, context);
  // The name moves to a second key before the first is deleted, so the section still records which
  // file was used, now as an absolute path, but no longer asks for it to be loaded.
  StoWriteIniString(section.text, kIniKeyDefaultQstName, file, ini);
  DeleteKey(ini, section.text, kIniKeyDefaultQst);
  return result;
}

// Applies the driver's own default file if there is a usable one, and afterwards, with or without
// it, removes the traces of an earlier batch installation from the batch section. Returns 0 only
// when the context has no work area; the 1 does not tell whether a file was applied.
DWORD InstApplyDriverDefaultPreset(DWORD flags, DWORD type, DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return 0;
  WCHAR file[kPathChars] = {};
  if (PrnReadDriverDefaultQst(context, file, kPathChars)) {
    PrnMakePathAbsoluteFromInfo(file, kPathChars, context, work->driverInfo);
    const Name language(CfgCopyLanguageCode(context));
    // Stricter than the batch section's path: the extension has to be "qsb", while
    // InstApplyBatchInstall accepts an existing file with any short extension.
    if (!language.empty() && InstIsBatchSettingsFile(file)) {
      const PrinterIni settings(context);
      // For the connection type the mark goes into the settings INI alone and the printer data is
      // left as it is.
      const BOOL alsoPrinterData = type != kConnectionType ? TRUE : FALSE;
      if (InstApplyBatchPresets(file, language.text, flags, context)) {
        InstWriteBatchInstallDoneBoth(settings.path.text, settings.section.text, 1, alsoPrinterData, context);
        CfgSetBatchInstOn(context);
      } else {
        // A failure is written as 0 instead of being passed over, so a 1 from an earlier run does
        // not stay in the settings INI.
        InstWriteBatchInstallDoneBoth(settings.path.text, settings.section.text, 0, alsoPrinterData, context);
        CfgSetSettingValue(context, kSetBatchInst, 0);
      }
      PrnApplyPrinterKeyTable(context, kKeysDefaultQst, file);
    }
  }
  PrnApplyPrinterKeyTable(context, kKeysNoBatchFile, nullptr);
  WCHAR ini[kPathChars];
  const Name section(StoGetSettingsSectionFromInfo(context, work->printerInfo));
  if (InstGetBatchIniPathInto(ini) && !section.empty() && StoFileExists(ini)) {
    // With both keys gone the section reads as not yet installed: the repeat test in
    // InstApplyBatchInstall gets its default of 0 and no longer applies the old file on a terminal
    // server.
    DeleteKey(ini, section.text, kIniKeyDefaultQstName);
    DeleteKey(ini, section.text, PrnGetBatchDoneKeyName());
  }
  return 1;
}
