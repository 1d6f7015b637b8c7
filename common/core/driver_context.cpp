// Parts of a context's work area: what the model keeps there (its evaluation stack, the items its
// computed conditions read, the change state a trial evaluation saves and restores) and the end of
// the preset value cache.
#include "core/driver_context.h"

#include <cstring>

// --- What the model keeps in the work area ---------------------------------------------------------

EvalStackSlots CfgGetEvalStackSlots(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return {nullptr, nullptr};
  return {&work->evalStack, &work->evalStackTop};
}

ContextSettingItem** CfgGetComputedGetterSlots(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr ? work->computedGetters : nullptr;
}

static_assert(sizeof(ContextWorkArea::pendingRefresh) == sizeof(ContextChangeState::pendingRefresh));

BOOL CfgGetChangeState(const DriverContext* context, ContextChangeState* state) {
  *state = {};
  const ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return FALSE;
  state->settingsChanged = work->settingsChanged;
  std::memcpy(state->pendingRefresh, work->pendingRefresh, sizeof(state->pendingRefresh));
  state->modules = work->modules;
  return TRUE;
}

void CfgSetChangeState(DriverContext* context, const ContextChangeState* state) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return;
  work->settingsChanged = state->settingsChanged;
  std::memcpy(work->pendingRefresh, state->pendingRefresh, sizeof(work->pendingRefresh));
  work->modules = state->modules;
}

// --- The preset value cache -----------------------------------------------------------------------

void CfgForgetPresetCache(DriverContext* context, BOOL freeSlots) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return;
  for (void*& slot : work->presetCache) {
    if (freeSlots) CfgFreeIfSet(slot);
    slot = nullptr;
  }
}
