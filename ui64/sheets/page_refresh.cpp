// Changes and refresh of the pages (minimal versions: see the header).
#include "sheets/page_refresh.h"

#include "core/driver_context.h"
#include "sheets/control_access.h"
#include "sheets/kind_dispatch.h"

namespace {
constexpr ULONG_PTR kChangeMark = 3;
}

void UiRefreshPage(DriverContext* context, PageRecord* page, DWORD /*force*/) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || page == nullptr || page->runtime[kPageRuntimeWindow] == 0) return;
  if (work->pageEngine.layoutPending != 0) return;
  for (WORD i = 0; i < page->controlCount; ++i) {
    ControlRecord* control = &page->controls[i];
    if (control->window == nullptr) continue;
    ShowWindow(control->window, SW_SHOW);
    EnableWindow(control->window, TRUE);
    UiShowControlValue(context, page, control);
  }
  UiClearSettingChangeMarks(context);
}

DWORD UiCommitControlValue(DriverContext*, PageRecord*, ControlRecord*, ULONG_PTR, DWORD) { return 0; }

void UiResetFollowUpGuard(DriverContext*, UINT, WPARAM, LPARAM, DWORD) {}

DWORD UiStoreAndCommitControlValue(DriverContext* context, PageRecord* page, ControlRecord* control, ULONG_PTR value) {
  if (control == nullptr) return 0;
  UiSetControlSettingValue(context, control, value);
  return UiCommitControlValue(context, page, control, value, 0);
}

DWORD UiCheckNodeConstraints(DriverContext*, PageRecord*, const void*) { return 0; }

DWORD UiRunChangeFollowUp(DriverContext*, PageRecord*, const void*, LONG) { return 0; }

void UiShowDeferredAlert(DriverContext* context, PageRecord* page, DWORD controlId, LPARAM entry) {
  if (page == nullptr || entry == 0) return;
  const ControlRecord* control = CfgFindControlById(context, page, controlId);
  if (control != nullptr && control->window != nullptr) SetFocus(control->window);
}

BOOL UiAnySettingChanged(DriverContext* context) {
  if (context == nullptr || context->items == nullptr) return FALSE;
  for (ULONG_PTR i = 0; i < context->items->count; ++i)
    if ((context->items->rows[i].stateBits & kChangeMark) != 0) return TRUE;
  return FALSE;
}

DWORD UiClearSettingChangeMarks(DriverContext* context) {
  if (context == nullptr || context->items == nullptr) return 0;
  for (ULONG_PTR i = 0; i < context->items->count; ++i) context->items->rows[i].stateBits &= ~kChangeMark;
  return DWORD(context->items->count);
}
