// The feature matrix: for every enabled item and each of its feature settings, whether the rules
// restricted the whole setting when the snapshot was taken.
#include "status_set.h"

#include "api/status_block.h"
#include "api_services.h"
#include "model/model_eval.h"
#include "status_set-private.h"

namespace status_set {

// Keeps one byte per item and feature slot in the handle's status buffer, set to 1 where the rules
// restrict the whole setting. ApiTakeStatusSnapshot renews the initial snapshot and then has
// ApiRecordFeatureMatrix fill the bytes, so both describe the same moment. The bitmap code later
// reads them through MatrixSlot, which gives null when there is no buffer, handle or valid id.
BYTE* MatrixSlot(DriverContext* context, DWORD id, DWORD slot) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  ApiHandleEntry* entry = ApiCurrentHandle();
  if (work == nullptr || work->statusBlock == nullptr || work->statusBlock->statusBuffer == nullptr ||
      entry == nullptr || slot >= kApiFeatureSlots)
    return nullptr;
  const DWORD ids = ApiVersionLimits(entry->state.maxVersion).statusLimit[1];
  if (id == 0 || id > ids) return nullptr;
  // Each item owns a row of 64 bytes: id 7, slot 2 lies at 6 * 64 + 2 = 386.
  return work->statusBlock->statusBuffer + SIZE_T(id - 1) * 64 + slot;
}

bool WholeDisabledOrRestricted(DriverContext* context, const DescriptionItemNode* node) {
  return node != nullptr && (MdlIsValueDisabled(node, 0, context) == 1 || MdlIsValueRestricted(node, 0, context) == 1);
}

}  // namespace status_set

namespace {
using namespace status_set;
}  // namespace

void ApiRecordFeatureMatrix(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  ApiHandleEntry* entry = ApiCurrentHandle();
  if (work == nullptr || work->statusBlock == nullptr || work->statusBlock->statusBuffer == nullptr || entry == nullptr)
    return;
  const DWORD ids = ApiVersionLimits(entry->state.maxVersion).statusLimit[1];
  // Clears the rows up to the limit of the handle's highest version, so items that are not enabled
  // now read as unrestricted.
  std::memset(work->statusBlock->statusBuffer, 0, SIZE_T(64) * ids);
  ForEachEnabledItem([&](const ApiItemRecord* item) {
    for (DWORD slot = 0; slot < kApiFeatureSlots && item->features[slot] != 0; ++slot) {
      const DescriptionItemNode* node = ApiFindDisplayedItemNode(item->features[slot], context);
      BYTE* flag = MatrixSlot(context, item->id, slot);
      if (node != nullptr && flag != nullptr) *flag = MdlIsValueRestricted(node, 0, context) == 1 ? 1 : 0;
    }
  });
}

void ApiTakeStatusSnapshot(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || work->initialSnapshot == nullptr) return;
  CfgFreeInitialSnapshotCopies(context);
  CfgSaveInitialSnapshot(context);
  ApiRecordFeatureMatrix(context);
}

