// Where the printer interface takes the user code from when it prepares a job-code store: the
// print server's values in printer data, or the user-code memory. The user-code provider is
// switched off in this build; nothing of it is loaded or written.
#include <cstring>

#include "core/build_switches.h"
#include "core/driver_context.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "printer/job_code.h"
#include "store/setting_codec.h"
#include "db/setting_ids.h"
#include "store/user_info.h"

namespace {

// "UserCode" holds at most 8 ANSI characters and a terminator.
constexpr DWORD kUserCodeBytes = 9;

// The printer-data value name the item table gives setting `id`.
const WCHAR* ValueName(DWORD id) {
  const SettingItem* item = CfgFindDatabaseItem(id);
  return item != nullptr ? item->key : nullptr;
}

// A one-byte flag of printer data; 0 when it cannot be read.
DWORD ReadFlag(HANDLE printer, const WCHAR* name) {
  DWORD value = 0;
  return name != nullptr && StoGetPrinterDataValue(printer, &value, sizeof(value), name) ? value : 0;
}

}  // namespace

DWORD PrnLoadUserCodeFromPrinterData(DriverContext* context) {
  if (context == nullptr || CfgIsServerPrinter(context)) return 0;
  HANDLE printer = context->printer;
  if (ReadFlag(printer, ValueName(kSetServerLogCode)) == 0) return StoLoadUserCodeMemory(context);
  CfgSetSettingValue(context, kSetLogCodeUse, ReadFlag(printer, ValueName(kSetLogCodeUse)) & 0xFF);
  // Outside input: the text ends inside its field whatever the stored value holds.
  char code[kUserCodeBytes + 1] = {};
  const WCHAR* codeName = ValueName(kSetUserCode);
  if (codeName == nullptr || !StoGetPrinterDataValue(printer, code, kUserCodeBytes, codeName)) code[0] = 0;
  code[kUserCodeBytes - 1] = 0;
  WCHAR wide[kUserCodeBytes] = {};
  CfgAnsiToWide(wide, code, LONG(kUserCodeBytes));
  CfgSetSettingText(context, CfgFindSettingItem(context, kSetLogCode), wide);
  return 1;
}

// The provider switch (kCfgUserCodeProviderOn) is compiled in and off: both return at once, and
// nothing behind the switch exists in this build.
DWORD PrnRefreshUserCodeProvider(DriverContext* /*context*/) { return DWORD(kCfgUserCodeProviderOn); }
DWORD PrnSaveUserCodeWithProvider(DriverContext* /*context*/) { return DWORD(kCfgUserCodeProviderOn); }

void PrnShowUserCode(DriverContext* context) {
  WCHAR code[kUserCodeBytes + 1] = {};
  CfgGetSettingText(context, CfgFindSettingItem(context, kSetLogCode), code, kUserCodeBytes + 1);
  code[kUserCodeBytes] = 0;
  CfgSetSettingText(context, CfgFindSettingItem(context, kSetUserCode), code);
}
