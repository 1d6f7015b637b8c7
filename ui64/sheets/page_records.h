// The run-time parts of the page and control records that the engine's files and the feature
// dialogs read alike: a page's window, the change mark of a setting item and the run-time flags of
// a control. Include it from source files only.
#pragma once

#include <windows.h>

#include "db/db.h"

// The page's dialog window while it exists; null for a page that is not open (or no page).
inline HWND ShtPageWindow(const PageRecord* page) {
  return page != nullptr ? reinterpret_cast<HWND>(page->runtime[kPageRuntimeWindow]) : nullptr;
}

// ControlRecord::runtimeFlags.
constexpr DWORD kControlRuntimeLockBadge = 0x1;       // the lock badge shows the lock message
constexpr DWORD kControlRuntimeSkipRefill = 0x2;      // the next refresh leaves the list's entries
constexpr DWORD kControlRuntimeShowingText = 0x4;     // the engine is writing the edit's text
constexpr DWORD kControlRuntimeFinishingAlert = 0x8;  // its deferred alert's answer is being carried out
