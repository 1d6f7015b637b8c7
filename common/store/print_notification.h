// Print notification: which job notifications the printer's companion library supports and which
// the user chose, read into the settings.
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

// 562/563 := bits 0/1 of the companion's capability word, and (unless flag bit 0) 530/531 := bits
// 0/1 of its value word. Without the companion, an export or a capability answer: 562 and 563 := 0.
void StoQueryPrintNotification(DriverContext* context, DWORD flags);
