// Status items of the job identity (print method, user id, passwords, owner and document names,
// merge and overlay files) and of authentication (user, mode, network key).
#include "status_setters_jobs.h"

#include <cstring>

#include "api/name_checks.h"
#include "api_handles.h"
#include "api_services.h"
#include "caps_answers.h"
#include "core/derived_paper.h"
#include "core/driver_identity.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/print_methods.h"
#include "db/setting_ids.h"
#include "status_records.h"
#include "status_set.h"
#include "store/jobcode.h"
#include "store/paths.h"
#include "store/setting_codec.h"

namespace {

using namespace status_set;

constexpr DWORD kCapsPasswordDigits = 83;
constexpr DWORD kCapsAuthModes = 82;
constexpr DWORD kCapsAuthOn = 89;
constexpr DWORD kCapsUserNameLength = 90;
constexpr DWORD kCapsPasswordLength = 91;
// With this value in kSetOutPaperSize, StoredJobRefusesPaper judges the input paper instead.
constexpr DWORD kOutputSameAsInput = 1024;
constexpr DWORD kStoredFreeSizeText = 10075;  // text of WXD_StoredFreeSizeMessage
constexpr DWORD kBadValue = 7;
constexpr DWORD kBadCharacter = 11;
constexpr DWORD kNotAdministrator = 14;
// Flags a record version knows: version 1 up to 0x40, version 2 up to 0x100.
constexpr DWORD kFlagsOfVersion1 = 0x7F;
constexpr DWORD kFlagsOfVersion2 = 0x1FF;

// Records the reason and gives the refusal in one step. The setters' bare returns of -1 set no
// last error of their own.
LONG Refuse(DriverContext* context, DWORD code) {
  ApiSetContextLastError(context, code);
  return -1;
}

bool CapabilityAnswers(LONG answer) { return answer != -1 && answer != 0; }

// A text field of the caller's record, copied only from within its width into a buffer that is
// cleared when it goes: several of these fields are passwords or keys.
template <size_t Width>
struct FieldText {
  // Zeroed, so a field that was never read counts as empty.
  char text[Width] = {};
  FieldText() = default;
  // Copying is deleted so that a password stays in one buffer, which its own destructor clears.
  // PrintMethodTexts cannot be copied either, and has to be built in place.
  FieldText(const FieldText&) = delete;
  FieldText& operator=(const FieldText&) = delete;
  ~FieldText() { StoWipeSecret(text, sizeof(text)); }
  // False when the field holds no NUL within its width.
  bool Read(const char (&field)[Width]) { return ApiReadRecordText(field, Width, text, Width); }
  size_t Length() const { return strnlen(text, Width); }
  bool Empty() const { return text[0] == 0; }
};

// An empty text passes, so callers that need digits must check the length too, as DigitsWithin
// does.
bool AllDigits(const char* text) {
  for (; *text != 0; ++text) {
    if (*text < '0' || *text > '9') return false;
  }
  return true;
}

template <size_t Width>
bool DigitsWithin(const FieldText<Width>& field, size_t shortest, size_t longest) {
  const size_t length = field.Length();
  return length >= shortest && length <= longest && AllDigits(field.text);
}

// Length of an ANSI text setting, within its field.
size_t SettingTextLength(DriverContext* context, DWORD settingId) {
  // A missing setting, a setting without a value and an empty text all give 0, which the callers
  // take as nothing stored.
  ContextSettingItem* item = CfgFindSettingItem(context, settingId);
  if (item == nullptr) return 0;
  const auto* text = reinterpret_cast<const char*>(CfgReadSettingValue(context, item));
  return text != nullptr ? strnlen(text, CfgTypeWordSize(item->typeWord)) : 0;
}

// Text settings go through the same Set as numbers, with the address of the text as the value.
void SetText(DriverContext* context, DWORD settingId, const char* text) {
  Set(context, settingId, reinterpret_cast<ULONG_PTR>(text));
}

// Takes no value of its own, so the setting has to be Set first. A setting the context does not
// have is skipped silently.
void WriteToSettingsIni(DriverContext* context, DWORD settingId) {
  if (ContextSettingItem* item = CfgFindSettingItem(context, settingId))
    StoWriteSetting(context->printer, context, item, StoGetSettingsIniPath(context));
}

// ---- Print method ----

// The record's texts that the method and its flags name, read once and cleared on the way out.
struct PrintMethodTexts {
  // Each width counts the NUL, so 9 leaves room for 8 characters. It must match the array in the
  // record: Read takes a reference to an array of exactly this size, and another size does not
  // compile.
  FieldText<9> userId;
  FieldText<5> jobPassword;
  FieldText<5> storedPassword;
  FieldText<17> ownerName;
  FieldText<17> documentName;
  FieldText<65> mergeFileName;
  FieldText<260> overlayPath;
  FieldText<9> longJobPassword;
  FieldText<9> longStoredPassword;
};

struct PrintMethodCheck {
  // Fields must run and return 0 before Store, because it fills the texts that Store writes.
  // SetPrintMethod initialises these members by position, so their order matters.
  DriverContext* context;
  const ApiPrintMethodRecord* record;
  DWORD method;
  DWORD flags;
  size_t longestPassword;  // of the long job and stored passwords of methods 1 and 3
  // Set by Fields and read by Store, so that shared printer data whose check was skipped is not
  // stored.
  bool sharedDataAvailable = false;
  PrintMethodTexts texts;

  bool Has(DWORD flag) const { return (flags & flag) != 0; }
  // Must match the methods for which Fields reads the user id. For another method, Store would
  // write the still empty text over the stored id.
  bool HasUserIdStore() const {
    return Has(kApiMethodFlagUserId) &&
           (method <= kPrintMethodStored || method == kPrintMethodHold || method == kPrintMethodSave ||
            method == kPrintMethodPrintAndSave);
  }

  // A user id the caller gives: alphanumeric, non-empty when `required`. 0 or the last error.
  DWORD GivenUserId(bool required, DWORD badCharacter) {
    if (!texts.userId.Read(record->userId)) return badCharacter;
    // An empty id is kBadValue when required, whatever code the caller passes for bad characters.
    // When optional it is accepted, and Store then writes the empty text.
    if (texts.userId.Empty()) return required ? kBadValue : 0;
    return ApiIsAlphanumeric(texts.userId.text) ? 0 : badCharacter;
  }
  // The methods that send a user id: the caller's, or the one the job-code store holds.
  DWORD RequiredUserId() {
    // Methods from kPrintMethodHold up report a malformed id as 11, the earlier ones as 7.
    const DWORD badCharacter = method >= kPrintMethodHold ? kBadCharacter : kBadValue;
    if (Has(kApiMethodFlagUserId)) return GivenUserId(true, badCharacter);
    // Has to come before the length test, which looks at the setting and not at the store.
    StoGetJobCodeItems(context, kJobCodeBitUserId);
    return SettingTextLength(context, kSetUserID) != 0 ? 0 : kBadValue;
  }
  // A document name of methods 3, 8, 9 and 10 goes into the job's quoted fields.
  DWORD DocumentName(DWORD badCode) {
    if (!texts.documentName.Read(record->documentName)) return badCode;
    // A double quote inside the name would end the quoted field early. An empty name passes.
    return ApiContainsChar(texts.documentName.text, '"') ? badCode : 0;
  }
  // The stored password of methods 9 and 10: empty, or 4 to 8 digits.
  DWORD SaveStoredPassword() {
    if (!texts.longStoredPassword.Read(record->longStoredPassword)) return kBadCharacter;
    // Empty is a valid choice: Store then writes the empty text over the password setting.
    if (texts.longStoredPassword.Empty()) return 0;
    return DigitsWithin(texts.longStoredPassword, 4, 8) ? 0 : kBadCharacter;
  }

  // Every field the flags name is checked, so that no field is stored unchecked; 0 or the last
  // error.
  DWORD Fields() {
    switch (method) {
      case kPrintMethodNormal:
        return Has(kApiMethodFlagUserId) ? GivenUserId(false, kBadValue) : 0;
      case kPrintMethodSecure: {
        if (const DWORD code = RequiredUserId()) return code;
        const bool shortGiven = Has(kApiMethodFlagJobPassword);
        const bool longGiven = Has(kApiMethodFlagLongJobPassword);
        // With no password in the record, the job-code store has to supply one of at least 4
        // characters; it is loaded into the setting first and measured there.
        if (!shortGiven && !longGiven) {
          StoGetJobCodeItems(context, kJobCodeBitJobPassword);
          return SettingTextLength(context, kSetJOBPassword) >= 4 ? 0 : kBadValue;
        }
        if (shortGiven && (!texts.jobPassword.Read(record->jobPassword) || !DigitsWithin(texts.jobPassword, 4, 4)))
          return kBadValue;
        // Checked even when a valid short password is given too, since Store writes each password
        // whose flag is set. The upper bound is 4 or 8, from the model's digit count.
        if (longGiven && (!texts.longJobPassword.Read(record->longJobPassword) ||
                          !DigitsWithin(texts.longJobPassword, 4, longestPassword)))
          return kBadValue;
        return 0;
      }
      case kPrintMethodProof:
        return RequiredUserId();
      case kPrintMethodStored: {
        // Unlike the secure and proof methods, a stored job may go without a user id: a missing
        // flag or an empty text both pass.
        if (Has(kApiMethodFlagUserId)) {
          if (const DWORD code = GivenUserId(false, kBadValue)) return code;
        }
        // The password may be empty or exactly 4 digits. "1234" passes, "123" fails on length, and
        // "12345" fills all 5 bytes, leaves no room for the NUL and fails in Read.
        if (Has(kApiMethodFlagStoredPassword) &&
            (!texts.storedPassword.Read(record->storedPassword) ||
             !(texts.storedPassword.Empty() || DigitsWithin(texts.storedPassword, 4, 4))))
          return kBadValue;
        if (Has(kApiMethodFlagLongStoredPassword) &&
            (!texts.longStoredPassword.Read(record->longStoredPassword) ||
             !(texts.longStoredPassword.Empty() || DigitsWithin(texts.longStoredPassword, 4, longestPassword))))
          return kBadValue;
        if (Has(kApiMethodFlagOwnerName) &&
            (!texts.ownerName.Read(record->ownerName) || ApiContainsChar(texts.ownerName.text, '"')))
          return kBadValue;
        if (Has(kApiMethodFlagDocumentName)) return DocumentName(kBadValue);
        return 0;
      }
      case kPrintMethodMerge:
        // Without the flag nothing is checked, and the merge file name already in the settings
        // stays in force.
        if (Has(kApiMethodFlagMergeFile) &&
            (!texts.mergeFileName.Read(record->mergeFileName) || !ApiIsValidFileName(texts.mergeFileName.text)))
          return kBadValue;
        return 0;
      case kPrintMethodOverlay:
        // An overlay is refused while the watermark function is on, before its path is looked at.
        if (Get(context, kSetFuncSelectWaterMark) != 0) return kBadValue;
        // Without a path in the record, the method is accepted only if the setting already holds
        // one.
        if (!Has(kApiMethodFlagOverlayPath)) return SettingTextLength(context, kSetOvlPath) != 0 ? 0 : kBadValue;
        if (!texts.overlayPath.Read(record->overlayPath) || texts.overlayPath.Empty() ||
            !ApiIsValidOverlayPath(texts.overlayPath.text))
          return kBadValue;
        return 0;
      case kPrintMethodHold:
        if (const DWORD code = RequiredUserId()) return code;
        return Has(kApiMethodFlagHoldDocumentName) ? DocumentName(kBadCharacter) : 0;
      case kPrintMethodSave:
      case kPrintMethodPrintAndSave: {
        if (const DWORD code = RequiredUserId()) return code;
        // The two methods share the record's document name and long stored password but have flags
        // of their own. Store has to pick the flags the same way, or it would write a field that
        // was not checked.
        const bool save = method == kPrintMethodSave;
        if (Has(save ? kApiMethodFlagSaveDocumentName : kApiMethodFlagPrintSaveDocumentName)) {
          if (const DWORD code = DocumentName(kBadCharacter)) return code;
        }
        if (Has(save ? kApiMethodFlagSaveStoredPassword : kApiMethodFlagPrintSaveStoredPassword)) {
          if (const DWORD code = SaveStoredPassword()) return code;
        }
        // Shared printer data that is not available is passed over without an error; only a value
        // that is not allowed refuses the request.
        if (Has(kApiMethodFlagSharedPrinterData) && ApiIsItemAvailable(context, kSetSharedPrnData, 0, 3)) {
          sharedDataAvailable = true;
          if (!ApiIsValueAllowed(context, kSetSharedPrnData, record->sharedPrinterData)) return kBadValue;
        }
        return 0;
      }
      default:
        // A method that the settings allow but this switch does not know ends here, so Store is
        // not reached with it.
        return kBadValue;
    }
  }

  // The checked fields into the settings, and the job identity into the job-code store.
  void Store(const char* overlayFullPath) {
    Set(context, kSetPrnMethod, method);
    WriteToSettingsIni(context, kSetPrnMethod);
    // The job-code call gets only a bit and no text, so the setting is written first. The cases
    // below keep the same order.
    if (HasUserIdStore()) {
      SetText(context, kSetUserID, texts.userId.text);
      StoSetJobCodeItems(context, kJobCodeBitUserId);
    }
    switch (method) {
      case kPrintMethodSecure:
        // The long password is stored after the short one, so it wins when both are given.
        if (Has(kApiMethodFlagJobPassword)) {
          SetText(context, kSetJOBPassword, texts.jobPassword.text);
          StoSetJobCodeItems(context, kJobCodeBitJobPassword);
        }
        if (Has(kApiMethodFlagLongJobPassword)) {
          SetText(context, kSetJOBPassword, texts.longJobPassword.text);
          StoSetJobCodeItems(context, kJobCodeBitJobPassword);
        }
        break;
      case kPrintMethodStored:
        if (Has(kApiMethodFlagStoredPassword)) {
          SetText(context, kSetStoredPassword, texts.storedPassword.text);
          StoSetJobCodeItems(context, kJobCodeBitStoredPassword);
        }
        if (Has(kApiMethodFlagOwnerName)) {
          SetText(context, kSetOwnerName, texts.ownerName.text);
          StoSetJobCodeItems(context, kJobCodeBitOwnerName);
        }
        if (Has(kApiMethodFlagDocumentName)) {
          SetText(context, kSetDocumentName, texts.documentName.text);
          StoSetJobCodeItems(context, kJobCodeBitDocumentName);
        }
        // Written after the short password and so wins when both are given: "1234" and then
        // "12345678" leaves "12345678".
        if (Has(kApiMethodFlagLongStoredPassword)) {
          SetText(context, kSetStoredPassword, texts.longStoredPassword.text);
          StoSetJobCodeItems(context, kJobCodeBitStoredPassword);
        }
        break;
      case kPrintMethodMerge:
        if (Has(kApiMethodFlagMergeFile)) SetText(context, kSetMergeFileName, texts.mergeFileName.text);
        break;
      case kPrintMethodOverlay:
        if (Has(kApiMethodFlagOverlayPath)) {
          // Stores the path that ApiCheckFileCreatable filled in, not the text from the record.
          SetText(context, kSetOvlPath, overlayFullPath);
          WriteToSettingsIni(context, kSetOvlPath);
        }
        break;
      case kPrintMethodHold:
        // For hold, save and print-and-save, the document name and password go into the settings
        // only; just the user id also goes to the job-code store.
        if (Has(kApiMethodFlagHoldDocumentName)) SetText(context, kSetDocumentName, texts.documentName.text);
        break;
      case kPrintMethodSave:
      case kPrintMethodPrintAndSave: {
        const bool save = method == kPrintMethodSave;
        if (Has(save ? kApiMethodFlagSaveDocumentName : kApiMethodFlagPrintSaveDocumentName))
          SetText(context, kSetDocumentName, texts.documentName.text);
        if (Has(save ? kApiMethodFlagSaveStoredPassword : kApiMethodFlagPrintSaveStoredPassword))
          SetText(context, kSetStoredPassword, texts.longStoredPassword.text);
        if (Has(kApiMethodFlagSharedPrinterData) && sharedDataAvailable) {
          Set(context, kSetSharedPrnData, record->sharedPrinterData);
          WriteToSettingsIni(context, kSetSharedPrnData);
        }
        break;
      }
      default:
        break;
    }
  }
};

// A stored job cannot keep a user-defined output paper when the model's rules say so with their
// alert; the alert is asked with the method tried in.
bool StoredJobRefusesPaper(DriverContext* context) {
  DWORD paper = DWORD(Get(context, kSetOutPaperSize));
  // The cast keeps the low 16 bits of the input paper, so a stored 0xFFFF8001 is looked up as
  // 0x8001.
  if (paper == kOutputSameAsInput) paper = DWORD(WORD(Get(context, kSetPaperSize)));
  // The alert is asked only for a custom paper code; other papers pass without trying the method.
  return CfgIsCustomPaperCode(paper, context) &&
         ApiTestAlertMessage(context, kSetPrnMethod, kStoredFreeSizeText, kPrintMethodStored, 1);
}

// Nothing is stored until the version gate, the method, the fields and the overlay path have all
// passed, so a refusal leaves the print method as it was.
LONG SetPrintMethod(DriverContext* context, void* record) {
  if (!ApiPassesRecordVersionGate(10, record)) return -1;
  const DWORD version = ApiEffectiveRecordVersion(10, record);
  const auto* fields = static_cast<const ApiPrintMethodRecord*>(record);
  LONG digits = ApiAskCapability(kCapsPasswordDigits);
  // A model that gives no digit count is treated as one with 4-digit passwords.
  if (!CapabilityAnswers(digits)) digits = 4;
  // Eight-digit passwords live only in the fields a version-1 record does not have.
  if (digits == 8 && version == 1) return -1;
  const DWORD method = fields->method;
  if (!ApiIsValueAllowed(context, kSetPrnMethod, method)) return -1;
  if (method == kPrintMethodStored && StoredJobRefusesPaper(context)) return -1;

  DWORD flags = fields->flags;
  // Drops flags for fields that the record version lacks, which Fields would otherwise read. With
  // version 1, 0x1C0 becomes 0x40.
  if (version == 1) flags &= kFlagsOfVersion1;
  if (version == 2) flags &= kFlagsOfVersion2;
  // Only an answer of 4 keeps the 4-digit limit; any other count allows up to 8 digits in the long
  // passwords.
  PrintMethodCheck check{context, fields, method, flags, size_t(digits == 4 ? 4 : 8), false, {}};
  if (const DWORD code = check.Fields()) return Refuse(context, code);
  char overlayFullPath[260] = {};
  // The path is resolved only after Fields has accepted its text, and before Store, so a file that
  // cannot be created leaves the settings untouched.
  if (method == kPrintMethodOverlay && check.Has(kApiMethodFlagOverlayPath) &&
      !ApiCheckFileCreatable(check.texts.overlayPath.text, overlayFullPath))
    return -1;
  check.Store(overlayFullPath);
  return 1;
}

// ---- Authentication ----

// Every byte of `text` is a single-byte character of the kind (1 names, 2 printable).
bool TextCharsValid(const char* text, DWORD kind) {
  // The cast to BYTE keeps characters from 128 up positive where char is signed: 0xE9 is tested as
  // 233, not -23. Lead bytes are judged by the system's ANSI code page. An empty text passes.
  for (; *text != 0; ++text) {
    const BYTE c = BYTE(*text);
    if (IsDBCSLeadByte(c) || !CfgIsValidTextChar(c, kind)) return false;
  }
  return true;
}

// The longest text a setting's field keeps with its NUL.
size_t SettingCapacity(DriverContext* context, DWORD settingId) {
  ContextSettingItem* item = CfgFindSettingItem(context, settingId);
  const DWORD size = item != nullptr ? CfgTypeWordSize(item->typeWord) : 0;
  // The test for 0 keeps the unsigned subtraction from wrapping to 4294967295, which would let any
  // length through. A field of 33 bytes gives 32.
  return size > 0 ? size - 1 : 0;
}

// Name and password are both checked before either is stored, so a bad password does not leave a
// new name beside the old password.
LONG SetAuthenticationUser(DriverContext* context, void* record) {
  const LONG on = ApiAskCapability(kCapsAuthOn);
  const LONG nameLength = ApiAskCapability(kCapsUserNameLength);
  const LONG passwordLength = ApiAskCapability(kCapsPasswordLength);
  if (!CapabilityAnswers(on) || !CapabilityAnswers(nameLength) || !CapabilityAnswers(passwordLength)) return -1;
  const auto* fields = static_cast<const ApiAuthUserRecord*>(record);

  // A name or password longer than its setting holds would be cut without a word.
  FieldText<257> name;
  if (!name.Read(fields->userName)) return Refuse(context, kBadCharacter);
  const size_t nameChars = name.Length();
  // The name needs at least one character and must fit both the model's limit and the setting's
  // field. The smaller of the two decides: a limit of 64 with a field of 33 bytes accepts 32.
  if (nameChars < 1 || LONG(nameChars) > nameLength || nameChars > SettingCapacity(context, kSetAuthenticationUserName))
    return -1;
  if (!TextCharsValid(name.text, 1)) return Refuse(context, kBadCharacter);

  // With active version 12, the current mode is asked first. In mode 2, where both authentication
  // settings are on, an empty password is refused.
  if (ApiGetActiveVersion() == 12) {
    ApiAuthUserRecord current{};
    current.version = 1;
    HANDLE printer = context->printer;
    const LONG answer = ApiGetThreeStateStatus(context, 59, &current, 1);
    context->printer = printer;
    if (answer != -1 && current.mode == 2 && fields->password[0] == 0) return -1;
  }

  FieldText<259> password;
  if (!password.Read(fields->password)) return Refuse(context, kBadCharacter);
  const size_t passwordChars = password.Length();
  // No lower bound here, so outside the case above an empty password is accepted and stored.
  if (LONG(passwordChars) > passwordLength || passwordChars > SettingCapacity(context, kSetAuthenticationPassword)) return -1;
  if (!TextCharsValid(password.text, 2)) return Refuse(context, kBadCharacter);

  SetText(context, kSetAuthenticationUserName, name.text);
  SetText(context, kSetAuthenticationPassword, password.text);
  // Both settings are written by now; these calls name the items only by their bits.
  StoSetJobCodeItems(context, kJobCodeBitAuthUserName);
  StoSetJobCodeItems(context, kJobCodeBitAuthPassword);
  return 1;
}

LONG SetAuthenticationMode(DriverContext* context, void* record) {
  const LONG modes = ApiAskCapability(kCapsAuthModes);
  if (!CapabilityAnswers(modes)) return -1;
  if (!CfgIsAdministrator()) return Refuse(context, kNotAdministrator);
  const auto* fields = static_cast<const ApiAuthModeRecord*>(record);
  const DWORD mode = fields->mode;
  // Mode 2 needs a capability answer of at least 2, while modes 0 and 1 pass with any answer that
  // counts.
  if (mode > 2 || (mode == 2 && modes < 2)) return -1;
  FieldText<33> key;
  if (mode == 2) {
    if (!key.Read(fields->networkKey) || key.Length() > 32) return Refuse(context, kBadCharacter);
    for (const char* at = key.text; *at != 0; ++at) {
      // Only the ASCII characters from space (32) to tilde (126) pass. An empty key skips the loop
      // and is accepted.
      if (BYTE(*at) < 32 || BYTE(*at) > 126) return Refuse(context, kBadCharacter);
    }
  }

  // The two settings live in the device block and in printer data, which the set's rollback does
  // not reach: a refused write puts them back here.
  const ULONG_PTR oldMode = Get(context, kSetPrnFuncAuthenticationMode);
  // Both old values are read before the first Set, or there would be nothing to go back to.
  const ULONG_PTR oldSecure = Get(context, kSetPrnFuncAuthenticationSecureMode);
  // One mode is spread over two switches: 0 gives off and off, 1 gives on and off, 2 gives on and
  // on. ApiGetThreeStateStatus and ApiVerifyAuthenticationMode read the pair back the same way.
  Set(context, kSetPrnFuncAuthenticationMode, mode >= 1 ? 1 : 0);
  Set(context, kSetPrnFuncAuthenticationSecureMode, mode == 2 ? 1 : 0);
  ContextSettingItem* first = CfgFindSettingItem(context, kSetPrnFuncAuthenticationMode);
  ContextSettingItem* second = CfgFindSettingItem(context, kSetPrnFuncAuthenticationSecureMode);
  // When the first write is refused, nothing has been written to printer data yet, so putting the
  // two settings back is enough.
  if (StoWritePrinterDataSetting(context->printer, context, first) == 0) {
    Set(context, kSetPrnFuncAuthenticationMode, oldMode);
    Set(context, kSetPrnFuncAuthenticationSecureMode, oldSecure);
    return -1;
  }
  if (StoWritePrinterDataSetting(context->printer, context, second) == 0) {
    Set(context, kSetPrnFuncAuthenticationMode, oldMode);
    Set(context, kSetPrnFuncAuthenticationSecureMode, oldSecure);
    // The first write had already succeeded, so its old value is written again. This has to follow
    // the Sets above, because the call takes the setting item and not a value.
    StoWritePrinterDataSetting(context->printer, context, first);
    return -1;
  }
  // The key is stored only after both writes succeeded. Modes 0 and 1 leave an earlier key in
  // place.
  if (mode == 2) {
    SetText(context, kSetAuthenticationNetworkKey, key.text);
    StoSetJobCodeItems(context, kJobCodeBitNetworkKey);
  }
  return 1;
}

// ---- Three-state getter ----

struct ThreeStateRow {
  DWORD id;
  DWORD first;
  DWORD second;
  // Returned both for a null record, as the size the caller needs, and after a successful read.
  LONG size;
  DWORD gate;  // capability that must answer, 0 for none
};
// Items 54, 59 and 60 read the same pair of settings and differ only in size and gate. Item 62
// applies the same reading to another pair.
constexpr ThreeStateRow kThreeStateRows[] = {
    {54, kSetPrnFuncAuthenticationMode, kSetPrnFuncAuthenticationSecureMode, 32, kCapsAuthModes},
    {59, kSetPrnFuncAuthenticationMode, kSetPrnFuncAuthenticationSecureMode, sizeof(ApiAuthUserRecord), 0},
    {60, kSetPrnFuncAuthenticationMode, kSetPrnFuncAuthenticationSecureMode, sizeof(ApiAuthModeRecord), 0},
    {62, kSetExtOutputIndexRotation, kSetExtOutputShiftPrint, 32, 0},
};

}  // namespace

// Other ids are refused because SetPrintMethod casts the record to the layout of item 10. The two
// authentication setters below guard their casts the same way.
LONG ApiSetPrintMethod(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  return id == 10 ? SetPrintMethod(context, record) : -1;
}

LONG ApiSetAuthenticationUser(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  return id == 59 ? SetAuthenticationUser(context, record) : -1;
}

LONG ApiSetAuthenticationMode(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  return id == 60 ? SetAuthenticationMode(context, record) : -1;
}

// Secure on with authentication off matches none of the three modes, so the check then fails for
// every request, although ApiGetThreeStateStatus reports that pair as 0.
LONG ApiVerifyAuthenticationMode(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  if (id != 60) return -1;
  const bool on = Get(context, kSetPrnFuncAuthenticationMode) != 0;
  const bool secure = Get(context, kSetPrnFuncAuthenticationSecureMode) != 0;
  switch (Field(record, 4)) {
    case 0: return !on && !secure ? 1 : -1;
    case 1: return on && !secure ? 1 : -1;
    case 2: return on && secure ? 1 : -1;
    default: return -1;
  }
}

LONG ApiGetThreeStateStatus(DriverContext* context, DWORD id, void* record, LONG) {
  for (const ThreeStateRow& row : kThreeStateRows) {
    if (row.id != id) continue;
    // Stands before the null test, so a caller that only asks for the size is refused too when the
    // capability does not answer.
    if (row.gate != 0 && !CapabilityAnswers(ApiAskCapability(row.gate))) return -1;
    if (record == nullptr) return row.size;
    // The second setting counts only when the first is on, which gives 0 for off, 1 for the first
    // alone and 2 for both. Only the dword at offset 4 of the record is written.
    const DWORD state = Get(context, row.first) == 0 ? 0 : Get(context, row.second) == 0 ? 1 : 2;
    ApiRecordPutDword(record, 4, state);
    return row.size;
  }
  return -1;
}
