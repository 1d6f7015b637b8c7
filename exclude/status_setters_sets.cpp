// Status items that load or store whole sets of settings: preset file, sub-codes, preset number,
// chapters and quality set.
#include "status_setters_sets.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "api_handles.h"
#include "api_services.h"
#include "core/devmode_validate.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/lock_bits.h"
#include "core/module_data.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/print_methods.h"
#include "settings/module_chapters.h"
#include "db/setting_ids.h"
#include "status_records.h"
#include "status_set.h"
#include "status_setters.h"
#include "store/ini_access.h"
#include "store/jobcode.h"
#include "store/paths.h"
#include "store/printer_data.h"
#include "store/setting_codec.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "store/user_lists.h"

namespace {

using namespace status_set;

// Status-block last errors of these items.
enum : DWORD {
  // Refuse stores these for the caller to query. A plain -1 elsewhere sets no code of its own.
  kErrBadFile = 10,
  kErrNotDigits = 11,
  kErrReserved = 12,
  kErrNotAdministrator = 14,
  kErrChapter = 15,
  kErrNoMemory = 100,
  kErrFileRefused = 1001,
};

// The pointer leads into the caller's record, whose text need not be terminated, so users of it
// must bound their reads.
const char* TextAt(const void* record, size_t offset) { return static_cast<const char*>(record) + offset; }

// Returns the failure value itself, so that a caller can record the reason and leave in one
// statement.
LONG Refuse(DriverContext* context, DWORD code) {
  ApiSetContextLastError(context, code);
  return -1;
}

// ---- Item 1: preset file ----

LONG SetPresetFileImpl(DriverContext* context, const void* record) {
  // The steps run from refusal to commitment: job type, path, locked values, load, load status,
  // and only then saving.
  const ULONG_PTR method = Get(context, kSetPrnMethod);
  // Stored, merge and overlay jobs carry settings of their own that a preset must not replace.
  if (method == kPrintMethodStored || method == kPrintMethodMerge || method == kPrintMethodOverlay) return -1;

  char path[sizeof(ApiPresetRecord::path)];
  // The local buffer is as large as the record's field, which bounds the read as well as the copy.
  if (!ApiReadRecordText(TextAt(record, offsetof(ApiPresetRecord, path)), sizeof(path), path, sizeof(path)))
    return Refuse(context, kErrBadFile);
  WCHAR widePath[MAX_PATH + 1] = {};
  CfgAnsiToWide(widePath, path, MAX_PATH + 1);
  // A relative path is refused like a missing file, both with error 10.
  if (!StoIsFullPath(widePath) || !StoFileExists(widePath)) return Refuse(context, kErrBadFile);

  // With any lock bit set, the file is compared with the cached settings section before loading.
  // This has to stay ahead of the load, which is called with kXferUnchecked.
  if (CfgHasAnyLockBit(context) &&
      !StoCheckLockedValuesInFile(context, widePath, StoGetSettingsSectionCached(context), kXferRead))
    return -1;

  // The file's chapter list is the one to keep: the modules must not reload the stored one over it.
  if (ContextWorkArea* work = CfgGetWorkArea(context)) work->chapterSettingsLoaded = 1;
  // A file that could not be read for want of the settings mutex leaves the settings as they were;
  // the error is the one a query that cannot take the mutex answers.
  StoLoadSettingsFile(context->printer, widePath, kXferUnchecked, context);
  if (CfgSettingsMutexCall::Marked()) return -1;
  if (Get(context, kSetFuncSelectMargin) == 0) ApiClearMarginSettings(context);

  // The user code goes the other way from the six items after it: it is fetched with
  // StoGetJobCodeItems, while they are handed to StoSetJobCodeItems.
  StoGetJobCodeItems(context, kJobCodeBitUserCode);
  for (DWORD mask : {kJobCodeBitOwnerName, kJobCodeBitJobPassword, kJobCodeBitUserId, kJobCodeBitDocumentName, kJobCodeBitStoredPassword, kJobCodeBitAuthUserName})
    StoSetJobCodeItems(context, mask);

  // A stamp that does not fit and a file that cannot be read both leave nothing of the file read.
  const DWORD status = CfgGetLastLoadStatus(context);
  if (status == kLoadStampMismatch || status == kLoadUnreadable) return Refuse(context, kErrFileRefused);
  // Reached only once the load status has been accepted, so a refused file is not made permanent.
  StoSaveIniSettings(context->printer, context);
  return 1;
}

// ---- Item 50: sub-codes ----

constexpr DWORD kUserCodeChars = 8;
constexpr DWORD kTraceTagChars = 20;
// This number is the destination of CopyStamp, which is why it is refused there as a source.
constexpr DWORD kInterfaceStamp = 256;
// The user-code button of the initial-settings dialog.
constexpr DWORD kInitDialogId = 1010;
constexpr DWORD kUserCodeButtonId = 2570;

// Where the printer's user code is kept: in the job-code store when it cannot be read from there
// for this printer, else as the printer-data value "JCUserCode" (REG_SZ, NUL included).
bool StoreUserCode(DriverContext* context, const char* code, DWORD length) {
  // Only whether the read succeeds matters. The probe may then hold the user code itself, so it is
  // wiped straight away.
  WCHAR probe[64] = {};
  const bool readable =
      StoReadJobCodeItemForQueue(context->printer, kJobCodeItemUserCode, kJobCodeTypeText, probe, sizeof(probe)) != 0;
  StoWipeSecret(probe, sizeof(probe));
  if (!readable) {
    StoSetJobCodeItems(context, kJobCodeBitUserCode);
    return true;
  }
  WCHAR wide[kUserCodeChars + 1] = {};
  // Going through BYTE keeps a char above 127 from being sign-extended into a different wide
  // character.
  for (DWORD i = 0; i < length; ++i) wide[i] = WCHAR(BYTE(code[i]));
  // The size is in bytes and includes the terminator: a four-digit code takes (4 + 1) * 2 = 10
  // bytes.
  return StoSetPrinterDataTyped(context->printer, wide, (length + 1) * sizeof(WCHAR), REG_SZ, u"JCUserCode") != 0;
}

LONG SetUserCode(DriverContext* context, const void* record) {
  // The code must pass four gates in order: the dialog's button is available, the user is an
  // administrator, the characters are digits, and the length is 1 to 8. Only the second and third
  // leave an error code.
  if (!ApiIsControlAvailable(context, kInitDialogId, kUserCodeButtonId, 2)) return -1;
  if (!CfgIsAdministrator()) return Refuse(context, kErrNotAdministrator);
  // Only the code's own characters are read, and the one after them to learn whether the text
  // ends there: the field is wider than any code.
  const char* text = TextAt(record, offsetof(ApiSubCodeRecord, text));
  char code[kUserCodeChars + 1] = {};
  DWORD length = 0;
  // The length test must come first, so that the loop stops at eight characters without needing a
  // terminator.
  while (length < kUserCodeChars && text[length] != 0) {
    code[length] = text[length];
    ++length;
  }
  // The ninth character is looked at only when the first eight are all in use; a shorter text has
  // already shown its end.
  const bool longer = length == kUserCodeChars && text[kUserCodeChars] != 0;
  for (DWORD i = 0; i < length; ++i) {
    if (code[i] < '0' || code[i] > '9') return Refuse(context, kErrNotDigits);
  }
  // Digits are judged before length, so "12a" answers error 11, while an empty text or nine digits
  // gives a plain -1.
  if (length == 0 || longer) return -1;
  Set(context, kSetUserCode, reinterpret_cast<ULONG_PTR>(code));
  return StoreUserCode(context, code, length) ? 1 : -1;
}

// Copies stored stamp `number` (1-based) into the interface's own stamp with the current settings
// put back afterwards, whatever happens on the way.
LONG CopyStamp(DriverContext* context, DWORD number) {
  if (number == kInterfaceStamp) return -1;
  bool allocFailed = false;
  // The list test can fail for two reasons, and allocFailed tells them apart: lack of memory is
  // reported with a code, an unlisted stamp is not.
  if (!ApiCapabilityListHas(32, LONG(number), &allocFailed)) return allocFailed ? Refuse(context, kErrNoMemory) : -1;
  // From here to the pop there must be no early return, or the caller would be left with the
  // stamp's settings in place of its own.
  if (CfgPushDevmodeUndo(context) == 0) return Refuse(context, kErrNoMemory);
  Set(context, kSetWmChar, reinterpret_cast<ULONG_PTR>(""));
  Set(context, kSetWmImage, reinterpret_cast<ULONG_PTR>(""));
  // A stamp that did not load must not be written over the interface's stamp.
  const bool copied = StoLoadStamp(context, number - 1) != 0 && StoSaveStamp(context, kInterfaceStamp) != 0;
  // Runs for a failed copy as well as a good one; the result was already kept in copied.
  CfgPopDevmodeUndo(context, 1);
  return copied ? 1 : -1;
}

LONG SetTraceTag(DriverContext* context, const void* record) {
  // Only the tag's own characters are read.
  const char* text = TextAt(record, offsetof(ApiSubCodeRecord, text));
  char tag[kTraceTagChars + 1] = {};
  // A longer text is cut, not refused as a user code would be: of 25 characters the first 20 are
  // kept. The zeroed extra element of tag keeps the result terminated.
  for (DWORD i = 0; i < kTraceTagChars && text[i] != 0; ++i) tag[i] = text[i];
  Set(context, kSetTraceTag, reinterpret_cast<ULONG_PTR>(tag));
  return 1;
}

// The interface version that brings a sub-code, 0 for a sub-code without a handler.
LONG SubCodeVersion(DWORD subCode) {
  // Sub-code 255 falls between the ranges and answers 0, like any other number not named here.
  if (subCode == 246) return 13;
  if (subCode >= 247 && subCode <= 254) return 12;
  if (subCode == 256) return 10;
  return 0;
}

// ---- Item 67: chapters ----

constexpr DWORD kLastChapterPage = 30000;

ULONG_PTR StoredChapterPage(DriverContext* context) {
  // The page is held as text, as AddChapter writes it, so it has to be parsed before it can be
  // compared with the record's number.
  WCHAR text[16] = {};
  CfgGetSettingText(context, CfgFindSettingItem(context, kSetChapterPage), text, 16);
  return ULONG_PTR(StoParseDecimal(text));
}

// Runs a chapter data operation; a module that did not run it counts as a refusal.
bool RunChapterOperation(DriverContext* context, DWORD operation, ModuleDataRecord* op, LONG resultField) {
  // The slot that carries the result differs by operation: 3 for adding, 1 for deleting, 0 for
  // clearing. Callers preset it to 1, so an operation that never writes its result is taken as a
  // failure.
  return CfgRunModuleDataOperation(context, operation, op) != 0 && op->r[resultField] == 0;
}

// The kind decides which fields count: 0 uses tray and print side, 3 uses tray and last page, and
// 1 needs only the page. The values are checked, placed in the chapter settings, and then the
// modules are asked to add the entry.
LONG AddChapter(DriverContext* context, const void* record, DWORD version) {
  const DWORD page = Field(record, offsetof(ApiChapterRecord, page));
  const DWORD kind = Field(record, offsetof(ApiChapterRecord, kind));
  const DWORD tray = Field(record, offsetof(ApiChapterRecord, tray));
  const DWORD side = Field(record, offsetof(ApiChapterRecord, printSide));
  // A version 1 record has no last page, so 0 is passed on and the range test for kind 3 is
  // skipped.
  const DWORD last = version >= 2 ? Field(record, offsetof(ApiChapterRecord, lastPage)) : 0;
  if (page < 1 || page > kLastChapterPage) return -1;
  if (kind != 0 && kind != 1 && !(kind == 3 && ApiGetActiveVersion() >= 15)) return -1;
  if (kind == 0) {
    if (!ApiIsValueAllowed(context, kSetChapterTray, tray) || side > 2) return -1;
    // Side 2 depends on duplex being on, so a caller has to switch duplex on first.
    if (side == 2 && Get(context, kSetFuncSelectDuplex) == 0) return Refuse(context, kErrChapter);
    // The tray is set before the print side is looked up, so that the side's state is judged with
    // the new tray in force.
    Set(context, kSetChapterTray, tray);
    ContextSettingItem* print = CfgFindSettingItem(context, kSetChapterPrint);
    if (print != nullptr && CfgGetValueState(print, kSetChapterPrint, side, context) == kValueDisabled)
      return Refuse(context, kErrChapter);
  } else if (kind == 3) {
    if (!ApiIsValueAllowed(context, kSetChapterTray, tray)) return -1;
    // The range may be a single page: page 5 with last page 5 passes, last page 4 does not.
    if (version >= 2 && (last < 1 || last > kLastChapterPage || last < page)) return -1;
  }
  Set(context, kSetFuncSelectChapter, Field(record, offsetof(ApiChapterRecord, function)));
  Set(context, kSetChapterKind, kind);
  char text[16] = {};
  // The setting takes text, so page 12 is handed over as "12".
  std::snprintf(text, sizeof(text), "%lu", static_cast<unsigned long>(page));
  Set(context, kSetChapterPage, reinterpret_cast<ULONG_PTR>(text));
  if (kind == 0 || kind == 3) Set(context, kSetChapterTray, tray);
  if (kind == 0) Set(context, kSetChapterPrint, side);
  // The record carries just the page numbers; kind, tray and side are already in the settings by
  // now and must be set before this call.
  ModuleDataRecord op{};
  op.r[0] = LONG(page);
  op.r[2] = LONG(last);
  op.r[3] = 1;
  return RunChapterOperation(context, kDataAddChapter, &op, 3) ? 1 : Refuse(context, kErrChapter);
}

// ---- Item 262: quality set ----

constexpr DWORD kInterfaceQualityMacro = 160;
constexpr DWORD kInterfaceQualityIndex = 128;
constexpr DWORD kFirstStoredQualityMacro = 32;
constexpr DWORD kLastStoredQualityMacro = 39;
// Same number as the first stored macro, but a value of the balance setting; the two are not
// interchangeable.
constexpr DWORD kBalanceFromQualitySet = 32;

bool IsStoredQualityMacro(ULONG_PTR value) {
  return value >= kFirstStoredQualityMacro && value <= kLastStoredQualityMacro;
}

}  // namespace

LONG ApiSetPresetFile(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  if (id != 1) return -1;
  return SetPresetFileImpl(context, record);
}

LONG ApiSetSubCode(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  if (id != 50) return -1;
  const DWORD subCode = Field(record, offsetof(ApiSubCodeRecord, subCode));
  const LONG since = SubCodeVersion(subCode);
  // An unknown sub-code, or one newer than the active version, is accepted with nothing done: 254
  // at version 11 returns 1 and changes no setting.
  if (since == 0 || ApiGetActiveVersion() < since) return 1;
  const DWORD value = Field(record, offsetof(ApiSubCodeRecord, fields.value));
  switch (subCode) {
    case 246: return SetUserCode(context, record);
    case 247: return CopyStamp(context, value);
    case 254:
      if (!ApiIsValueAllowed(context, kSetSammelo, value)) return -1;
      Set(context, kSetSammelo, value);
      return 1;
    case 256: return SetTraceTag(context, record);
    default: return Refuse(context, kErrReserved);  // 248-253
  }
}

LONG ApiVerifySubCode(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  if (id != 50) return -1;
  // Only sub-code 254 can be read back from a setting here; the others are reported as matching
  // without a comparison.
  if (Field(record, offsetof(ApiSubCodeRecord, subCode)) != 254 || ApiGetActiveVersion() < 12) return 1;
  return Equal(context, kSetSammelo, record, offsetof(ApiSubCodeRecord, fields.value)) ? 1 : -1;
}

LONG ApiSetPresetNumber(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  if (id != 56 || !ApiPassesRecordVersionGate(56, record)) return -1;
  const DWORD number = Field(record, offsetof(ApiPresetRecord, presetNumber));
  // The record counts presets from 1 and the setting from 0. Refusing 0 here also keeps number - 1
  // from wrapping round.
  if (number < 1 || number > StoGetPresetCount(context)) return -1;
  Set(context, kSetPresetNo, number - 1);
  // Only the first presets can be loaded by number; a later one would be reported as selected
  // while nothing of it was loaded.
  if (StoLoadPresetByIndex(context, number - 1) == 0) return -1;
  StoSaveDeviceSettingsAsIniKeys(context);
  return 1;
}

LONG ApiVerifyPresetNumber(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  if (id != 56) return -1;
  // Number 3 matches a stored 2. Only the low byte of each side is compared.
  return BYTE(Get(context, kSetPresetNo)) == BYTE(Field(record, offsetof(ApiPresetRecord, presetNumber)) - 1) ? 1 : -1;
}

LONG ApiSetChapters(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  if (id != 67 || !ApiPassesRecordVersionGate(67, record)) return -1;
  const DWORD version = ApiEffectiveRecordVersion(67, record);
  const DWORD function = Field(record, offsetof(ApiChapterRecord, function));
  const DWORD operation = Field(record, offsetof(ApiChapterRecord, operation));
  if (function > 1) return -1;
  // Clearing the flag, which the preset file item sets to hold back a reload, comes before asking
  // for the chapter settings; the count read next must reflect the stored chapters.
  if (ContextWorkArea* work = CfgGetWorkArea(context)) work->chapterSettingsLoaded = 0;
  CfgAskChapterSettingsWanted(context);
  const ULONG_PTR stored = Get(context, kSetChapterNum);
  if (operation == 0) {
    // Chapters cannot be switched on while there are none: function 1 with a count of 0 is stored
    // as 0, and with a count of 2 as 1.
    Set(context, kSetFuncSelectChapter, function == 1 && stored == 0 ? 0 : function);
    return 1;
  }
  // The other operations start with the function on; each then applies the function of the record
  // itself.
  Set(context, kSetFuncSelectChapter, 1);
  switch (operation) {
    case 1: return AddChapter(context, record, version);
    case 2: {
      const DWORD entry = Field(record, offsetof(ApiChapterRecord, entry));
      // Entries are counted from 1, and with no chapters stored every entry is refused.
      if (entry < 1 || entry > stored) return -1;
      Set(context, kSetFuncSelectChapter, function);
      ModuleDataRecord op{};
      op.r[0] = LONG(entry - 1);
      op.r[1] = 1;
      if (!RunChapterOperation(context, kDataDeleteChapter, &op, 1)) return Refuse(context, kErrNoMemory);
      // The count was read before the deletion, so 1 means that the last chapter has just gone and
      // the function has nothing left to work on.
      if (stored == 1) Set(context, kSetFuncSelectChapter, 0);
      return 1;
    }
    case 3: {
      Set(context, kSetFuncSelectChapter, function);
      ModuleDataRecord op{};
      // Slot 0 is the only one filled, and it is also where the result comes back.
      op.r[0] = 1;
      if (!RunChapterOperation(context, kDataClearChapters, &op, 0)) return Refuse(context, kErrNoMemory);
      Set(context, kSetFuncSelectChapter, 0);
      return 1;
    }
    default: return -1;
  }
}

LONG ApiVerifyChapters(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  if (id != 67) return -1;
  // Expectations follow what ApiSetChapters leaves behind, including its switching the function
  // off when no chapter remains.
  const bool chapters = Get(context, kSetChapterNum) != 0;
  const bool functionOn = Get(context, kSetFuncSelectChapter) != 0;
  switch (Field(record, offsetof(ApiChapterRecord, operation))) {
    case 0:
      if (chapters) return Equal(context, kSetFuncSelectChapter, record, offsetof(ApiChapterRecord, function)) ? 1 : -1;
      // With no chapters a request to switch on was stored as off, so off is the right answer
      // whatever the record asked for.
      return functionOn ? -1 : 1;
    case 1: {
      if (!chapters || !Equal(context, kSetFuncSelectChapter, record, offsetof(ApiChapterRecord, function)) ||
          !Equal(context, kSetChapterKind, record, offsetof(ApiChapterRecord, kind)) ||
          StoredChapterPage(context) != Field(record, offsetof(ApiChapterRecord, page)))
        return -1;
      const DWORD kind = Field(record, offsetof(ApiChapterRecord, kind));
      if ((kind == 0 || kind == 3) && !Equal(context, kSetChapterTray, record, offsetof(ApiChapterRecord, tray)))
        return -1;
      if (kind == 0 && !Equal(context, kSetChapterPrint, record, offsetof(ApiChapterRecord, printSide))) return -1;
      return 1;
    }
    // After a deletion the one wrong state is an empty list with the function still on.
    case 2: return chapters || !functionOn ? 1 : -1;
    case 3: return !chapters && !functionOn ? 1 : -1;
    default: return 1;
  }
}

LONG ApiSetQualitySet(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  if (id != 262) return -1;
  // The two capabilities tell which macro lists apply; a list that is not valid is neither checked
  // nor set from the record.
  const bool printList = ApiIsCapabilityValid(266);
  const bool balanceList = ApiIsCapabilityValid(268);
  const DWORD print = Field(record, offsetof(ApiQualitySetRecord, printMacro));
  const DWORD balance = Field(record, offsetof(ApiQualitySetRecord, balanceMacro));
  const DWORD user = Field(record, offsetof(ApiQualitySetRecord, userPrintMacro));
  const DWORD use = Field(record, offsetof(ApiQualitySetRecord, useUserMacro));
  if (use != 0) {
    if (!ApiIsValueAllowed(context, kSetUserPrintMacro, user)) return -1;
    // The two branches move data in opposite directions: macro 160 saves a quality set under the
    // interface's index, while 32 to 39 load a stored one, so 34 loads index 2.
    if (user == kInterfaceQualityMacro) {
      StoSaveQualitySetByIndex(context, kInterfaceQualityIndex);
    } else {
      if (!ApiIsSettingShown(context, kSetUserPrintMacro) || !IsStoredQualityMacro(user)) return -1;
      StoLoadQualitySetByIndex(context, user - kFirstStoredQualityMacro);
    }
    Set(context, kSetUseUserMacro, use);
    Set(context, kSetUserPrintMacro, user);
    if (balanceList && !printList) Set(context, kSetBalanceMacro, kBalanceFromQualitySet);
    return 1;
  }
  // Both macros are checked before the first Set, so a bad balance value cannot leave a new print
  // macro behind.
  if (printList && !ApiIsValueAllowed(context, kSetPrintMacro, print)) return -1;
  if (balanceList && !ApiIsValueAllowed(context, kSetBalanceMacro, balance)) return -1;
  Set(context, kSetUseUserMacro, 0);
  if (printList) Set(context, kSetPrintMacro, print);
  if (balanceList) {
    // kSetUIStart is raised only around the media type transacts and must be lowered again before
    // the balance macro is set.
    Set(context, kSetUIStart, 1);
    Set(context, kSetUserPrintMacro, kFirstStoredQualityMacro);
    ApiRunSettingTransacts(context, kSetXMediaType);
    Set(context, kSetUIStart, 0);
    Set(context, kSetBalanceMacro, balance);
    // Read back after the transacts rather than assumed to be 32, since running them may have
    // changed it. A value outside 32 to 39 loads nothing.
    const ULONG_PTR macro = Get(context, kSetUserPrintMacro);
    if (Get(context, kSetBalanceMacro) == kBalanceFromQualitySet && IsStoredQualityMacro(macro))
      StoLoadQualitySetByIndex(context, DWORD(macro - kFirstStoredQualityMacro));
  }
  return 1;
}

LONG ApiVerifyQualitySet(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  if (id != 262) return -1;
  // With a user macro in use, the print and balance fields are left out of the comparison, as the
  // setter does not take them from the record then.
  if (Field(record, offsetof(ApiQualitySetRecord, useUserMacro)) != 0) {
    if (!Equal(context, kSetUserPrintMacro, record, offsetof(ApiQualitySetRecord, userPrintMacro))) return -1;
  } else {
    if (ApiIsCapabilityValid(266) && !Equal(context, kSetPrintMacro, record, offsetof(ApiQualitySetRecord, printMacro)))
      return -1;
    if (ApiIsCapabilityValid(268)) {
      if (!Equal(context, kSetBalanceMacro, record, offsetof(ApiQualitySetRecord, balanceMacro))) return -1;
      // A balance of 32 ends the check here, so the user-macro switch is not compared in that
      // case.
      if (Field(record, offsetof(ApiQualitySetRecord, balanceMacro)) == kBalanceFromQualitySet) return 1;
    }
  }
  return Equal(context, kSetUseUserMacro, record, offsetof(ApiQualitySetRecord, useUserMacro)) ? 1 : -1;
}
