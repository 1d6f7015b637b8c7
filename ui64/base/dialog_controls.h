// Small helpers every feature dialog uses: a page's control by id, and a number as the text of an
// INI value or a list cell.
#pragma once

#include <windows.h>

#include <cstdio>

#include "db/db.h"

// Control `controlId` of `page` alone; null without a page or such a control.
inline ControlRecord* BaseControlOf(PageRecord* page, DWORD controlId) {
  if (page == nullptr || page->controls == nullptr) return nullptr;
  for (DWORD i = 0; i < page->controlCount; ++i)
    if (page->controls[i].controlId == controlId) return &page->controls[i];
  return nullptr;
}

// Control `controlId` of `page`, or of any page of the context when `page` is null.
inline ControlRecord* BaseFindControl(DriverContext* context, PageRecord* page, DWORD controlId) {
  return const_cast<ControlRecord*>(CfgFindControlById(context, page, controlId));
}

// Control `controlId` of the context's page `pageId`; null without such a page or control.
inline ControlRecord* BaseFindPageControl(DriverContext* context, DWORD pageId, DWORD controlId) {
  return BaseControlOf(CfgFindPageById(context, pageId), controlId);
}

// `value` in decimal into `out` (`capacity` characters, always terminated; cut when it does not fit).
inline void BaseFormatNumber(WCHAR* out, DWORD capacity, long long value) {
  if (out == nullptr || capacity == 0) return;
  char narrow[24];
  std::snprintf(narrow, sizeof narrow, "%lld", value);
  DWORD i = 0;
  for (; narrow[i] != 0 && i + 1 < capacity; ++i) out[i] = WCHAR(narrow[i]);
  out[i] = 0;
}
