// Exports of queries, reply parsing and records: argument checks, then the work of the area.
#include "status_api.h"

#include "management_info.h"
#include "pjl_reply.h"
#include "status_errors.h"
#include "winplat/export.h"

namespace {

// Only the low byte of an interface version counts.
constexpr bool InterfaceIs(DWORD version, DWORD expected) { return (version & 0xFF) == expected; }

// Stores 0 as well, so a success clears an error left by an earlier call on the thread. The result
// is TRUE only for 0.
BOOL Finish(uint32_t error) {
  SetLastError(error);
  return error == 0 ? TRUE : FALSE;
}

}  // namespace

WENX_EXPORT QueryTree* WINAPI PatCreateQueryInfo(PrinterInfoEx* info, DWORD interfaceVersion, DWORD flags) {
  // Only the low byte of the interface version is compared: 0x0102 passes as 2, while 0x0201
  // counts as 1 and is refused. The lowest record version accepted is 404.
  if (info == nullptr || !InterfaceIs(interfaceVersion, 2) || info->version < kPatMinRecordVersion) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  uint32_t error = 0;
  QueryTree* tree = PatBuildStatusQuery(info, flags, &error);
  // Set after the build has finished, so that no system call made during it can replace the code
  // the caller reads.
  SetLastError(error);
  return tree;
}

WENX_EXPORT QueryTree* WINAPI PatCreateEmulUniqQueryInfo(const void* reference, DWORD interfaceVersion,
                                                         DWORD queryKind, DWORD /*reserved*/) {
  // A null reference or a wrong interface version ends here with 87, before any node is allocated.
  if (reference == nullptr || !InterfaceIs(interfaceVersion, 2)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  uint32_t error = 0;
  // For kind 15 the result is a root with a single PJL text child. On failure the tree is null and
  // error holds 87 or 8, so both can be passed on without a further test.
  QueryTree* tree = PatBuildEmulationQuery(queryKind, &error);
  SetLastError(error);
  return tree;
}

WENX_EXPORT BOOL WINAPI PatSetCentroDataTo(const QueryTree* replyTree, void* /*reserved*/, PrinterInfoEx* info,
                                           DWORD interfaceVersion) {
  // Two kinds of root pass: 2 for the answer to a status query and 3 for the answer to the
  // emulation query. A status tree, with root id 10, is refused.
  if (replyTree == nullptr || info == nullptr || !InterfaceIs(interfaceVersion, 2) ||
      info->version < kPatMinRecordVersion ||
      (replyTree->id != kNodeReplyRoot && replyTree->id != kNodeEmulReplyRoot)) {
    return Finish(ERROR_INVALID_PARAMETER);
  }
  // The parser's code is passed on unchanged: 0 becomes TRUE, any other value FALSE with that
  // value as last error.
  return Finish(PatParseReplyTree(replyTree, info));
}

WENX_EXPORT BOOL WINAPI PatPMInfoToPrnInfoEx(DWORD type, const void* managementInfo, LPCSTR format, DWORD flags,
                                             PrinterInfoEx* info) {
  // Of the arguments only the three pointers are tested here; type and flags reach the converter
  // as given.
  if (managementInfo == nullptr || format == nullptr || info == nullptr) return Finish(ERROR_INVALID_PARAMETER);
  return Finish(PatConvertManagementInfo(type, managementInfo, format, flags, info));
}

WENX_EXPORT BOOL WINAPI PatPrnInfoExToPrnInfo(const PrinterInfoEx* info, PrinterInfoFlat* flat, DWORD flags) {
  // Both pointers are needed, the record as source and flat as target, so neither may be left out
  // to ask for a size.
  if (info == nullptr || flat == nullptr) return Finish(ERROR_INVALID_PARAMETER);
  return Finish(PatFlattenPrinterInfo(info, flat, flags));
}
