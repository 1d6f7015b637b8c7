// The sheet pages' dialog procedure (minimal version: see the header).
#include "sheets/page_procedure.h"

#include <prsht.h>

#include "core/driver_context.h"

// Keeps the context from the page's creation data in the page window, where a later Apply or Reset
// finds it and marks the work area as accepted or not.
INT_PTR CALLBACK UiSheetPageDialogProc(HWND window, UINT message, WPARAM /*wParam*/, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const auto* page = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
    SetWindowLongPtrW(window, DWLP_USER, page != nullptr ? page->lParam : 0);
    return FALSE;
  }
  if (message != WM_NOTIFY || lParam == 0) return FALSE;
  const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
  if (code != PSN_APPLY && code != PSN_RESET) return FALSE;
  ContextWorkArea* work = CfgGetWorkArea(reinterpret_cast<DriverContext*>(GetWindowLongPtrW(window, DWLP_USER)));
  if (work != nullptr) work->dialogConfirmed = code == PSN_APPLY ? 1 : 0;
  // Unhandled, PSN_APPLY yields 0, which is PSNRET_NOERROR, so the page never holds back an Apply.
  return FALSE;
}
