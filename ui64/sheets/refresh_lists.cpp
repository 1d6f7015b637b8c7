// The engine's re-initialisation lists and the search for an open page's control.
#include "sheets/refresh_lists.h"

#include "core/driver_context.h"
#include "sheets/control_access.h"
#include "sheets/kind_dispatch.h"
#include "store/user_lists.h"

namespace {

// Option value of the first entry of the preset icon lists (the driver default preset).
constexpr ULONG_PTR kFirstPresetValue = 119;

constexpr DialogControlRef kPresetControls[] = {
    {1007, 2139}, {1001, 2001}, {1002, 2036}, {1002, 2388}, {1003, 2078}, {1003, 2389},
    {1004, 2095}, {1004, 2390}, {4016, 2921}, {4016, 2924}, {4030, 3112}, {4030, 3113},
    {1005, 2109}, {1005, 2391}, {1042, 2713}, {1042, 2733}, {0, 0}};
// The first two pairs are the icon lists whose value must name an existing preset.
constexpr size_t kPresetIconLists = 2;

constexpr DialogControlRef kTrayControls[] = {{1001, 2007}, {1002, 2007}, {0, 0}};
constexpr DialogControlRef kPaperSizeControls[] = {{1001, 2017}, {1001, 2023}, {1002, 2017}, {1002, 2053}, {0, 0}};
constexpr DialogControlRef kOutputTrayControls[] = {{1001, 2011}, {1002, 2066}, {0, 0}};
constexpr DialogControlRef kNupDuplexControls[] = {{1003, 2085}, {1003, 2087}, {0, 0}};

}  // namespace

void ShtReinitPresetControls(DriverContext* context) {
  const DWORD presets = StoGetPresetCount(context);
  for (size_t i = 0; kPresetControls[i].pageId != 0; ++i) {
    PageRecord* page = nullptr;
    ControlRecord* control = nullptr;
    if (!ShtFindOpenControl(context, kPresetControls[i].pageId, kPresetControls[i].controlId, &page, &control)) continue;
    if (i < kPresetIconLists) {
      // Only a value past the list falls back to entry 0: 118 (the settings match no preset) is
      // kept, and the pick with it.
      const LONG_PTR index = LONG_PTR(ShtGetControlSettingValue(context, control)) - LONG_PTR(kFirstPresetValue);
      if (index >= LONG_PTR(presets)) ShtSetControlSettingValue(context, control, kFirstPresetValue);
    }
    ShtInitControl(context, page, control);
  }
}

void ShtReinitNupDuplexControls(DriverContext* context) { ShtReinitControls(context, kNupDuplexControls); }
void ShtReinitTrayControls(DriverContext* context) { ShtReinitControls(context, kTrayControls); }
void ShtReinitOutputTrayControls(DriverContext* context) { ShtReinitControls(context, kOutputTrayControls); }
void ShtReinitPaperSizeControls(DriverContext* context) { ShtReinitControls(context, kPaperSizeControls); }

bool ShtFindOpenControl(DriverContext* context, WORD pageId, WORD controlId, PageRecord** page,
                       ControlRecord** control) {
  if (context == nullptr || context->pages == nullptr) return false;
  for (DWORD p = 0; p < context->pages->count; ++p) {
    PageRecord& candidate = context->pages->rows[p];
    if (candidate.pageId != pageId || candidate.runtime[kPageRuntimeWindow] == 0) continue;
    for (DWORD c = 0; c < candidate.controlCount; ++c) {
      if (candidate.controls[c].controlId == controlId) {
        *page = &candidate;
        *control = &candidate.controls[c];
        return true;
      }
    }
  }
  return false;
}

void ShtReinitControls(DriverContext* context, const DialogControlRef* list) {
  if (list == nullptr) return;
  for (; list->pageId != 0; ++list) {
    PageRecord* page = nullptr;
    ControlRecord* control = nullptr;
    if (ShtFindOpenControl(context, list->pageId, list->controlId, &page, &control)) ShtInitControl(context, page, control);
  }
}
