// The exports of the status library that a monitor calls for queries, replies and records. Each
// sets the thread's last error on every return: 0 on success, else the reason.
#pragma once

#include <windows.h>

#include "printer_info.h"
#include "query_tree.h"

extern "C" {
// A new status query tree for `info` and the information `flags`; null on failure (87, 8).
QueryTree* WINAPI PatCreateQueryInfo(PrinterInfoEx* info, DWORD interfaceVersion, DWORD flags);
// A new emulation-specific query tree (query kind 15); `reference` must be non-null.
QueryTree* WINAPI PatCreateEmulUniqQueryInfo(const void* reference, DWORD interfaceVersion, DWORD queryKind,
                                             DWORD reserved);
// Checks and parses a reply tree into `info`.
BOOL WINAPI PatSetCentroDataTo(const QueryTree* replyTree, void* reserved, PrinterInfoEx* info,
                               DWORD interfaceVersion);
// Converts a management-information record of `type` (format letter `format`) into `info`.
BOOL WINAPI PatPMInfoToPrnInfoEx(DWORD type, const void* managementInfo, LPCSTR format, DWORD flags,
                                 PrinterInfoEx* info);
// Flattens `info` into the 2,400-byte `flat` by `flags`.
BOOL WINAPI PatPrnInfoExToPrnInfo(const PrinterInfoEx* info, PrinterInfoFlat* flat, DWORD flags);
}
