// The status get core: item lookup, version compare, the printer for the call, the last error
// kept across a successful read, and the steps the getters share.
#include "status_get.h"

#include <cstring>

#include "api_handles.h"
#include "api_lookups.h"
#include "api_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "status_set.h"

LONG ApiCompareStatusVersion(DWORD itemVersion, LONG callerVersion) {
  const DWORD caller = DWORD(callerVersion);
  if (caller == 0 || caller == itemVersion) return 0;
  return caller < itemVersion ? 1 : 2;
}

LONG ApiGetStatusItem(DriverContext* context, DWORD id, void* record, LONG recordVersion) {
  const ApiItemRecord* item = ApiFindStatusItem(id);
  if (item == nullptr) {
    ApiSetContextLastError(context, 100);
    return -1;
  }
  if (item->enabled != 1) {
    ApiSetContextLastError(context, 2);
    return -1;
  }
  if (item->get == nullptr) return -1;
  HANDLE printer = nullptr;
  if (!ApiOpenContextPrinter(context, &printer)) {
    ApiSetContextLastError(context, 100);
    return -1;
  }
  const LONG kept = ApiGetHandleLastError(context);
  ApiSetContextLastError(context, 100);

  LONG result = -1;
  const LONG compared = ApiCompareStatusVersion(item->recordVersion, recordVersion);
  if (compared == 2) {
    ApiSetContextLastError(context, 6);
  } else {
    result = item->get(context, id, record, recordVersion);
    // Whatever the getter made of it, a call refused the settings mutex read nothing reliable.
    if (CfgSettingsMutexCall::Marked()) {
      ApiSetContextLastError(context, 100);
      result = -1;
    }
    // A layout of no size (version 0 of an item with several layouts) receives nothing, not
    // even its version field.
    if (record != nullptr && (result == -1 || result >= LONG(sizeof(DWORD)))) {
      ApiRecordPutDword(record, 0, compared == 1 ? DWORD(recordVersion) : item->recordVersion);
    }
    if (result != -1) ApiSetContextLastError(context, DWORD(kept));
  }
  ApiClosePrinter(printer);
  return result;
}

LONG ApiGetRecordSize(DriverContext* context, DWORD item, LONG recordVersion) {
  if (recordVersion == 0) return 0;
  DWORD count = 0;
  const ApiRecordVersionRow* rows = ApiFindRecordVersions(item, &count);
  for (DWORD i = 0; rows != nullptr && i < count; ++i) {
    if (rows[i].version != DWORD(recordVersion)) continue;
    if (LONG(rows[i].lowestVersion) > ApiGetActiveVersion()) break;
    return rows[i].size;
  }
  ApiSetContextLastError(context, 6);
  return -1;
}


void ApiPutSettingText(DriverContext* context, DWORD setting, void* record, DWORD offset, DWORD width, DWORD minChars,
                       DWORD maxChars) {
  char* field = static_cast<char*>(record) + offset;
  std::memset(field, 0, width);
  ContextSettingItem* item = CfgFindSettingItem(context, setting);
  if (item == nullptr || maxChars >= width) return;
  constexpr DWORD kWideChars = 1024;
  WCHAR wide[kWideChars] = {};
  if (CfgGetSettingText(context, item, wide, kWideChars) == nullptr) return;
  // Converted with room to spare, so that a text too long for the field is seen as such rather
  // than cut.
  char ansi[2 * kWideChars + 2] = {};
  CfgWideToAnsi(ansi, wide, LONG(sizeof(ansi) - 1));
  const size_t length = std::strlen(ansi);
  if (length < minChars || length > maxChars) return;
  std::memcpy(field, ansi, length);
}

LONG ApiDotsToTenthMm(ULONG_PTR dots) { return CfgDotsToLength(kUnitTenthMm, LONG(dots), 1200); }
