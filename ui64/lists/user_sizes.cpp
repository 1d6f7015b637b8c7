#include "lists/user_sizes.h"

#include "core/module_undo.h"
#include "store/user_sizes.h"

void DlgSaveAllUserSizes(DriverContext* context) {
  if (context == nullptr) return;
  // Each slot passes through the editor settings on its way to the file: the undo bracket gives
  // the job its own values back.
  const DWORD pushed = CfgPushDevmodeUndo(context);
  for (DWORD n = 0; n < StoGetUserSizeSlotCount(); ++n) {
    StoApplyUserSizeCacheToEditor(context, n);
    StoSaveUserSizeByIndex(context, n);
  }
  if (pushed) CfgPopDevmodeUndo(context, 1);
}
