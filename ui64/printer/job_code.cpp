// The printer interface's side of the job-code store: request wrappers, the store's forget and
// message entries, the printer-data copies of the items, a fresh store and the log-in item.
#include "printer/job_code.h"

#include <winspool.h>

#include "core/build_switches.h"
#include "core/driver_context.h"
#include "core/languages.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "store/jobcode.h"
#include "store/paths.h"
#include "store/setting_codec.h"
#include "db/setting_ids.h"

namespace {

constexpr DWORD kVersionWithModes = 516;  // versions above it have the mode and property entries
constexpr DWORD kLoginProperty = 9;
constexpr DWORD kLoginPropertyBit = 0x100;
constexpr DWORD kPropertyModeBits = 2;    // the bracket around a property read
constexpr DWORD kLoginRequestModeBits = 3;  // the bracket around the log-in request
constexpr DWORD kLanguageMessage = 1;
constexpr DWORD kQueueChars = 261;

// The compiled-in job-code switch (on in this build).
bool JobCodeSwitchOn() { return kCfgJobCodeRequestsOn; }

DWORD Request(DriverContext* context, DWORD request, DWORD mask) {
  return StoJobCodeRequest(context, request, mask) == kJobCodeStatusOk ? 1 : 0;
}

JobCodeBinding* BindingOf(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr ? &work->jobCode : nullptr;
}

bool IsOpen(const JobCodeBinding* binding) {
  return binding != nullptr && binding->store != nullptr && binding->iface != nullptr;
}

bool HasModes(const JobCodeBinding* binding) { return IsOpen(binding) && binding->version > kVersionWithModes; }

// Printer data is readable by every user of the printer: the passwords never get a copy there.
// (The network key does: batch installation hands it to every user of the printer by design.)
bool IsPassword(DWORD kind) {
  const JobCodeItemRow* row = StoFindJobCodeItem(kind);
  return kind != kJobCodeItemNetworkKey && row != nullptr && StoIsSecretSetting(row->settingId);
}

// The setting of a kind that has a printer-data copy, or null.
ContextSettingItem* CopyItemOf(DriverContext* context, DWORD kind) {
  const JobCodeItemRow* row = StoFindJobCodeItem(kind);
  if (row == nullptr || kind < kJobCodeItemUserCode || kind > kJobCodeItemNetworkKey || IsPassword(kind))
    return nullptr;
  return CfgFindSettingItem(context, row->settingId);
}

// The item under its own name instead of its key: the copies live beside the settings' values.
ContextSettingItem NamedCopy(DriverContext* context, const ContextSettingItem& item) {
  ContextSettingItem named = item;
  named.key = CfgGetSettingName(context, DWORD(item.id));
  return named;
}

template <typename Step>
void ForEachKind(DriverContext* context, DWORD mask, Step step) {
  mask = StoReduceJobCodeItemBits(context, mask);
  DWORD count = 0;
  const JobCodeItemRow* rows = StoGetJobCodeItemTable(&count);
  for (DWORD i = 0; i < count; ++i)
    if ((mask & rows[i].requestBit) != 0) step(rows[i].item);
}

}  // namespace

// --- Requests --------------------------------------------------------------------------------------

DWORD PrnClearJobCodeDevmodeFlags(DriverContext* context) { return Request(context, kJobCodeClearSourceFlags, 0); }
DWORD PrnOpenAndLoadJobCodeStore(DriverContext* context) { return Request(context, kJobCodeBindOpen, 0); }
DWORD PrnCloseJobCodeStoreCommand(DriverContext* context) { return Request(context, kJobCodeCloseUnbind, 0); }
DWORD PrnLoadJobCodeItems(DriverContext* context, DWORD mask) { return Request(context, kJobCodeRead, mask); }
DWORD PrnSaveJobCodeItems(DriverContext* context, DWORD mask) { return Request(context, kJobCodeWrite, mask); }
DWORD PrnResetJobCodeItems(DriverContext* context, DWORD mask) { return Request(context, kJobCodeReset, mask); }

DWORD PrnClearJobCodeDevmodeFlagsIfOn(DriverContext* context) {
  return JobCodeSwitchOn() ? PrnClearJobCodeDevmodeFlags(context) : 0;
}
DWORD PrnOpenJobCodeStore(DriverContext* context) { return JobCodeSwitchOn() ? PrnOpenAndLoadJobCodeStore(context) : 0; }
DWORD PrnCloseJobCodeStore(DriverContext* context) {
  return JobCodeSwitchOn() ? PrnCloseJobCodeStoreCommand(context) : 0;
}

// --- The store's own entries -----------------------------------------------------------------------

DWORD PrnClearJobCodeItem(DriverContext* context, DWORD kind) {
  if (StoFindJobCodeItem(kind) == nullptr) return kJobCodeStatusNotHandled;
  const JobCodeBinding* binding = BindingOf(context);
  if (!IsOpen(binding) || binding->iface->forgetItem == nullptr) return 0;
  return binding->iface->forgetItem(binding->store, kind);
}

DWORD PrnSendJobCodeMessage(DriverContext* context, DWORD code) {
  const JobCodeBinding* binding = BindingOf(context);
  if (!IsOpen(binding) || binding->iface->message == nullptr) return 0;
  DWORD number = DWORD(CfgGetSettingValue(context, kSetLanguageID));
  if (!CfgIsKnownLanguage(number)) number = 1;
  JobCodeLanguageRecord record{sizeof(JobCodeLanguageRecord), 0, 0};
  record.primaryLangId = CfgGetLangIdForLanguage(number, &record.subLangId);
  return binding->iface->message(binding->store, code, &record);
}

DWORD PrnSendJobCodeLanguage(DriverContext* context) {
  return JobCodeSwitchOn() ? PrnSendJobCodeMessage(context, kLanguageMessage) : 0;
}

DWORD PrnJobCodeModeBracket(DriverContext* context, DWORD setBits, DWORD clearBits) {
  const JobCodeBinding* binding = BindingOf(context);
  if (!HasModes(binding)) return 0;
  return StoSetJobCodeMode(binding->iface, binding->store, setBits, clearBits);
}

DWORD PrnGetJobCodeItemProperty(DriverContext* context, DWORD propertyId, DWORD* value) {
  const JobCodeBinding* binding = BindingOf(context);
  if (!HasModes(binding)) return 0;
  return StoGetJobCodeProperty(binding->iface, binding->store, propertyId, value);
}

// --- Printer-data copies ---------------------------------------------------------------------------

DWORD PrnLoadJobCodeSetting(DriverContext* context, DWORD kind) {
  const ContextSettingItem* item = CopyItemOf(context, kind);
  if (item == nullptr) return kJobCodeStatusNotHandled;
  ContextSettingItem named = NamedCopy(context, *item);
  if (named.key == nullptr) return kJobCodeStatusNotHandled;
  return StoReadPrinterDataSetting(context->printer, context, &named, 0, nullptr) ? 0 : DWORD(ERROR_FILE_NOT_FOUND);
}

DWORD PrnLoadJobCodePrinterData(DriverContext* context, DWORD mask) {
  ForEachKind(context, mask, [context](DWORD kind) { PrnLoadJobCodeSetting(context, kind); });
  return 0;
}

DWORD PrnStoreJobCodeSettingAlt(DriverContext* context, DWORD kind) {
  const ContextSettingItem* item = CopyItemOf(context, kind);
  if (item == nullptr) return kJobCodeStatusNotHandled;
  ContextSettingItem named = NamedCopy(context, *item);
  if (named.key == nullptr) return kJobCodeStatusNotHandled;
  return StoWritePrinterDataSetting(context->printer, context, &named) ? 0 : DWORD(ERROR_WRITE_FAULT);
}

DWORD PrnStoreJobCodeSettingsAlt(DriverContext* context, DWORD mask) {
  ForEachKind(context, mask, [context](DWORD kind) { PrnStoreJobCodeSettingAlt(context, kind); });
  return 0;
}

DWORD PrnClearJobCodeSettings(DriverContext* context, DWORD mask) {
  ForEachKind(context, mask, [context](DWORD kind) { InstClearJobCodeSetting(context, kind); });
  return 0;
}

// --- A fresh store and the log-in item -------------------------------------------------------------

DWORD PrnCanOpenJobCodeStore(DriverContext* context) {
  if (!JobCodeSwitchOn()) return 1;
  JobCodeBinding* binding = BindingOf(context);
  if (binding == nullptr) return 0;
  const bool held = binding->library != nullptr;
  DWORD result = 0;
  if (StoBindJobCodeComponent(binding, context) == 0) {
    if (binding->store != nullptr) {
      result = 1;
    } else if (StoOpenJobCodeSession(context) == kJobCodeStatusOk) {
      StoCloseJobCodeSession(context);
      result = 1;
    }
  }
  // Only what was loaded here is released: a binding the caller holds stays.
  if (!held) StoUnbindJobCodeComponent(binding, context);
  return result;
}

DWORD PrnCopyUserCodeToUserId(DriverContext* context) {
  if (PrnLoadUserCodeFromPrinterData(context) == 0 || CfgGetSettingValue(context, kSetLogCodeUse) == 0) return 1;
  WCHAR code[9] = {};
  CfgGetSettingText(context, CfgFindSettingItem(context, kSetLogCode), code, 9);
  CfgSetSettingText(context, CfgFindSettingItem(context, kSetUserCode), code);
  StoSetJobCodeItems(context, kJobCodeBitUserCode);
  return 1;
}

DWORD PrnInitJobCodeStore(DriverContext* context) {
  if (PrnCanOpenJobCodeStore(context) == 0) {
    PrnClearJobCodeDevmodeFlagsIfOn(context);
    PrnCopyUserCodeToUserId(context);
  }
  return StoSetJobCodeItems(context, kJobCodeGroupDriver);
}

BOOL PrnGetLoginNameItemFlag(DriverContext* context) {
  if (!JobCodeSwitchOn() || !CfgIsFeatureKindAvailable(context, kFeatureAuthentication, 0)) return FALSE;
  const JobCodeBinding* binding = BindingOf(context);
  if (binding == nullptr) return FALSE;
  // A store the sheet keeps open for its own reads and writes must stay open.
  const bool wasOpen = IsOpen(binding);
  if (!wasOpen) PrnOpenJobCodeStore(context);
  DWORD property = 0;
  if (HasModes(binding)) {
    PrnJobCodeModeBracket(context, kPropertyModeBits, 0);
    if (PrnGetJobCodeItemProperty(context, kLoginProperty, &property) != kJobCodeStatusOk) property = 0;
    PrnJobCodeModeBracket(context, 0, kPropertyModeBits);
  }
  if (!wasOpen) PrnCloseJobCodeStore(context);
  return (property & kLoginPropertyBit) != 0 ? TRUE : FALSE;
}

DWORD PrnRequestLoginItemAtStart(HANDLE printer) {
  if (!JobCodeSwitchOn() || !CfgIsFeatureKindAvailable(nullptr, kFeatureAuthentication, 0)) return 0;
  JobCodeBinding binding{};
  WCHAR queue[kQueueChars] = {};
  if (StoBindJobCodeForPrinter(printer, &binding, queue, kQueueChars) != 0) return 0;
  DWORD asked = 0;
  if (binding.iface->open(queue, &binding.store) == kJobCodeStatusOk) {
    StoSetJobCodeMode(binding.iface, binding.store, kPropertyModeBits, 0);
    const DWORD property = StoGetJobCodeProperty9(binding.iface, binding.store);
    StoSetJobCodeMode(binding.iface, binding.store, 0, kPropertyModeBits);
    if ((property & kLoginPropertyBit) != 0) {
      // Asking for the size alone lets the store prompt for the log-in name; the answer is not used.
      StoSetJobCodeMode(binding.iface, binding.store, kLoginRequestModeBits, 0);
      DWORD needed = 0;
      binding.iface->getItem(binding.store, kJobCodeItemAuthUserName, kJobCodeTypeText, nullptr, 0, &needed);
      StoSetJobCodeMode(binding.iface, binding.store, 0, kLoginRequestModeBits);
      asked = 1;
    }
    binding.iface->close(binding.store);
    binding.store = nullptr;
  }
  StoUnbindJobCodeComponent(&binding, nullptr);
  return asked;
}
