// Control value access and look-ups of the property-page engine: which page and which control a
// window belongs to.
//
// Minimal version: only the two window look-ups exist so far, and they read the run-time window
// fields as the page engine keeps them (a page's dialog window in PageRecord::runtime[0], a
// control's window in ControlRecord::window). The value access that completes this area replaces
// the bodies in place and keeps these declarations.
#pragma once

#include <windows.h>

#include "db/db.h"

// The run-time slot of a PageRecord that holds the page's dialog window while it exists.
constexpr DWORD kPageRuntimeWindow = 0;

// The page of `context` whose dialog window is `window`, or null (also for a null context or
// window).
PageRecord* UiFindPageByWindow(DriverContext* context, HWND window);
// With `page`, the first control of that page whose window is `window`; without a page, the first
// such control of any page of `context` in page order. Null when there is none (also for a null
// window).
ControlRecord* UiFindControlByWindow(DriverContext* context, PageRecord* page, HWND window);
