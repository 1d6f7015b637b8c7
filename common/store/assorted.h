// Small settings services: the pointer slot of a list setting, the print-notification capability
// from its companion library, a device-reported value, the sort-type test and the custom-function
// bits.
#pragma once

#include <windows.h>

#include "db/db.h"

// The print-notification companion in the system directory and its two exports.
#define STO_PRINT_NOTIFICATION_LIBRARY u"QZPNInf.dll"
#define STO_PRINT_NOTIFICATION_CAPABILITY "QZGetPrintNotificationCapability"
#define STO_PRINT_NOTIFICATION_VALUE "QZGetPrintNotificationValue"
// (ANSI queue name, out capability word) and (out value word); 0 on success.
typedef LONG(WINAPI* PrintNotificationCapabilityProc)(const char* queueName, DWORD* capability);
typedef LONG(WINAPI* PrintNotificationValueProc)(DWORD* value);
// Flag of StoQueryPrintNotification: read the capability only, keep the user's choices.
constexpr DWORD kPrintNotificationCapabilityOnly = 1;

// Address of the pointer slot of list setting 10005, 10007, 10009 or 10011 in `block`; any other
// id gives the slot of 10005. Null for a null block.
void** StoGetPointerSettingSlot(SettingsBlock* block, DWORD settingId);
// 562/563 := bits 0/1 of the companion's capability word, and (unless flag bit 0) 530/531 := bits
// 0/1 of its value word. Without the companion, an export or a capability answer: 562 and 563 := 0.
void StoQueryPrintNotification(DriverContext* context, DWORD flags);
// The setting := value; the device tray code is not read. Answers the store's result.
DWORD StoSetDeviceOptionFromBidi(DWORD trayCode, DWORD settingId, ULONG_PTR value, DriverContext* context);
// 1 when setting 119 (sort type) has allowed values other than a lone 0, else 0.
DWORD StoHasSortTypeValues(DriverContext* context);
// The same over another source of allowed values (ApiGetAllowedValueIds' contract).
typedef LONG (*AllowedValueIdsProc)(DriverContext* context, DWORD settingId, DWORD capacity, LONG* buffer,
                                    DWORD* count);
DWORD StoHasSortTypeValuesFrom(DriverContext* context, AllowedValueIdsProc allowedValues);
// Settings 1462-1493 (the custom-function bits, compared in 16 bits): their value; 0 for any other.
DWORD StoGetCustomMediaSetting(DriverContext* context, DWORD settingId);
