// Sub-dialogs of the property pages (minimal version: see the header).
#include "sheets/subdialogs.h"

#include "core/driver_context.h"
#include "sheets/page_proc.h"
#include "store/display_texts.h"

namespace {
constexpr DWORD kModalDialog = 4;
}

INT_PTR UiOpenSubDialog(DriverContext* context, DWORD kindMask, DWORD pageId, HWND owner) {
  if (context == nullptr || kindMask != kModalDialog) return 0;
  HMODULE library = StoLoadResourceDll(context);
  if (library == nullptr) return -1;
  PageRecord* page = CfgFindPageById(context, pageId);
  if (page == nullptr) return 0;
  const ULONG_PTR callerPage = context->currentPage;
  context->currentPage = pageId;
  page->runtime[kPageRuntimeModal] = 1;
  const INT_PTR result = DialogBoxParamW(library, MAKEINTRESOURCEW(pageId), owner, UiPageDialogProc,
                                         reinterpret_cast<LPARAM>(context));
  page->runtime[kPageRuntimeModal] = 0;
  // The dialog's windows are gone: nothing may reach them through the records any more.
  page->runtime[kPageRuntimeWindow] = 0;
  for (WORD i = 0; i < page->controlCount; ++i) page->controls[i].window = nullptr;
  if (ContextWorkArea* work = CfgGetWorkArea(context); work != nullptr && work->pageEngine.firstPageId == pageId)
    work->pageEngine.firstPageId = 0;
  context->currentPage = callerPage;
  return result;
}
