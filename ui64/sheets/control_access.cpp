// Look-ups by window over the context's own pages and control rows (minimal version: see the
// header).
#include "sheets/control_access.h"

namespace {

ControlRecord* FindOnPage(PageRecord* page, HWND window) {
  for (DWORD i = 0; i < page->controlCount; ++i) {
    const ControlRecord* control = CfgGetPageControl(page, i);
    if (control == nullptr) break;
    if (control->window == window) return &page->controls[i];
  }
  return nullptr;
}

}  // namespace

PageRecord* UiFindPageByWindow(DriverContext* context, HWND window) {
  if (context == nullptr || context->pages == nullptr || window == nullptr) return nullptr;
  const ULONG_PTR key = reinterpret_cast<ULONG_PTR>(window);
  for (ULONG_PTR i = 0; i < context->pages->count; ++i) {
    if (context->pages->rows[i].runtime[kPageRuntimeWindow] == key) return &context->pages->rows[i];
  }
  return nullptr;
}

ControlRecord* UiFindControlByWindow(DriverContext* context, PageRecord* page, HWND window) {
  if (window == nullptr) return nullptr;
  if (page != nullptr) return FindOnPage(page, window);
  if (context == nullptr || context->pages == nullptr) return nullptr;
  for (ULONG_PTR i = 0; i < context->pages->count; ++i) {
    if (ControlRecord* control = FindOnPage(&context->pages->rows[i], window)) return control;
  }
  return nullptr;
}
