// The exports of the printer-information record: status queries, reply parsing into the record,
// management-information conversion and flattening. Argument checks here, the work in its area.
#include "status_api.h"

#include "export_support.h"
#include "management_info.h"
#include "pjl_reply.h"
#include "status_errors.h"
#include "winplat/export.h"

WENX_EXPORT QueryTree* WINAPI PatCreateQueryInfo(PrinterInfoEx* info, DWORD interfaceVersion, DWORD flags) {
  // The null test must stay first: the version is read through info, and || skips that read when
  // the record is null.
  if (info == nullptr || !PatInterfaceIs(interfaceVersion, 2) || info->version < kPatMinRecordVersion) {
    return PatFinishWith<QueryTree*>(ERROR_INVALID_PARAMETER, nullptr);
  }
  uint32_t error = 0;
  // The builder sets error on each path: 0 with a tree, or 8 with null when a node cannot be
  // allocated, after freeing what it had built. A returned tree belongs to the caller.
  QueryTree* tree = PatBuildStatusQuery(info, flags, &error);
  return PatFinishWith(error, tree);
}

WENX_EXPORT QueryTree* WINAPI PatCreateEmulUniqQueryInfo(const void* reference, DWORD interfaceVersion,
                                                         DWORD queryKind, DWORD /*reserved*/) {
  // Only the pointer is tested for null; nothing is read through reference.
  if (reference == nullptr || !PatInterfaceIs(interfaceVersion, 2)) {
    return PatFinishWith<QueryTree*>(ERROR_INVALID_PARAMETER, nullptr);
  }
  uint32_t error = 0;
  // The kind is not tested above because the builder does it: 15 gives a tree, any other kind
  // gives 87 and null.
  QueryTree* tree = PatBuildEmulationQuery(queryKind, &error);
  return PatFinishWith(error, tree);
}

WENX_EXPORT BOOL WINAPI PatSetCentroDataTo(const QueryTree* replyTree, void* /*reserved*/, PrinterInfoEx* info,
                                           DWORD interfaceVersion) {
  // The id is read only once the root is known to be non-null. It must be 2 or 3, so a query tree
  // (root id 1) passed by mistake ends with 87 and info untouched.
  if (replyTree == nullptr || info == nullptr || !PatInterfaceIs(interfaceVersion, 2) ||
      info->version < kPatMinRecordVersion ||
      (replyTree->id != kNodeReplyRoot && replyTree->id != kNodeEmulReplyRoot)) {
    return PatFinish(ERROR_INVALID_PARAMETER);
  }
  return PatFinish(PatParseReplyTree(replyTree, info));
}

WENX_EXPORT BOOL WINAPI PatPMInfoToPrnInfoEx(DWORD type, const void* managementInfo, LPCSTR format, DWORD flags,
                                             PrinterInfoEx* info) {
  // Type and flags go on untested, so judging their values is left to the converter, whose code
  // becomes the result.
  if (managementInfo == nullptr || format == nullptr || info == nullptr) return PatFinish(ERROR_INVALID_PARAMETER);
  return PatFinish(PatConvertManagementInfo(type, managementInfo, format, flags, info));
}

WENX_EXPORT BOOL WINAPI PatPrnInfoExToPrnInfo(const PrinterInfoEx* info, PrinterInfoFlat* flat, DWORD flags) {
  if (info == nullptr || flat == nullptr) return PatFinish(ERROR_INVALID_PARAMETER);
  return PatFinish(PatFlattenPrinterInfo(info, flat, flags));
}
