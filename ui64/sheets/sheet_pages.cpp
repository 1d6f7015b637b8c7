// Pages of the property sheets and the compstui binding.
#include "sheets/sheet_pages.h"

#include "core/driver_context.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "model/computed_items.h"
#include "sheets/control_access.h"
#include "sheets/page_proc.h"
#include "sheets/ui_rules.h"
#include "store/display_texts.h"

namespace {

constexpr WORD kPageEdit = 1003;            // WXD_IDD_EDIT
constexpr WORD kEditOverlayButton = 2407;   // WXD_IDC_EDIT_BUTTON_OVERLAY
constexpr WORD kEditStampChoice = 2088;     // WXD_IDC_EDIT_CHOICE_STAMP
constexpr DWORD kStampChoiceText = 563;
constexpr WORD kPageOption = 1011;          // WXD_IDD_DIALOG_OPTION
constexpr WORD kOptionFirstRadio = 2173;    // the two buttons of WXD_RADIOLIST_5
constexpr WORD kOptionSecondRadio = 2175;
constexpr DWORD kFeedMachineText = 13724;
constexpr DWORD kOtherMachineText = 13725;
constexpr DWORD kInitTextChars = 1025;

void SetItemText(DriverContext* context, HWND page, WORD itemId, DWORD stringId) {
  WCHAR text[kInitTextChars];
  StoLoadResourceString(context, stringId, text, kInitTextChars, FALSE);
  SetWindowTextW(GetDlgItem(page, itemId), text);
}

}  // namespace

void ShtFillSheetPage(PROPSHEETPAGEW* sheetPage, DriverContext* context, WORD pageId) {
  *sheetPage = {};
  // The size tells the common controls which members exist; the version-3 layout ends before
  // hbmHeader.
  sheetPage->dwSize = PROPSHEETPAGEW_V3_SIZE;
  sheetPage->dwFlags = PSP_HASHELP;
  sheetPage->hInstance = StoLoadResourceDll(context);
  sheetPage->pszTemplate = MAKEINTRESOURCEW(pageId);
  sheetPage->pfnDlgProc = ShtSheetPageDialogProc;
  // Only the pointer travels with the page, so the context must outlive the pages made from it.
  sheetPage->lParam = reinterpret_cast<LPARAM>(context);
}

LONG ShtAddPropertySheetPages(DriverContext* context, DWORD kindMask) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  // These checks come before the accepted flag is cleared, so a call that cannot add pages leaves
  // that flag as it was.
  if (work == nullptr || work->sheetCallback == nullptr || work->sheetHandle == nullptr || context->pages == nullptr)
    return 0;
  work->dialogConfirmed = 0;
  LONG added = 0;
  for (ULONG_PTR i = 0; i < context->pages->count; ++i) {
    const PageRecord& page = context->pages->rows[i];
    // A row with kind bits 0x3 qualifies for both sheets; with `kindMask` 0x1 a row that has only
    // 0x2 is skipped.
    if ((page.kindBits & kindMask) == 0 || MdlIsSettingDisabledByRules(context, page.nameNumber)) continue;
    PROPSHEETPAGEW sheetPage;
    ShtFillSheetPage(&sheetPage, context, page.pageId);
    HPROPSHEETPAGE handle = CreatePropertySheetPageW(&sheetPage);
    // A page that cannot be created is left out and the rest still follow, so the count can be
    // lower than the number of matching rows.
    if (handle == nullptr) continue;
    // A nonzero answer means compstui now owns the handle; destroying it here as well would free
    // the page twice.
    if (work->sheetCallback(work->sheetHandle, CPSFUNC_ADD_HPROPSHEETPAGE, reinterpret_cast<LPARAM>(handle), 0) != 0)
      ++added;
    else
      DestroyPropertySheetPage(handle);  // compstui did not take it over
  }
  return added;
}

LONG ShtCallCommonPropertySheet(HWND owner, PFNPROPSHEETUI sheetFunction, LPARAM lParam, DWORD* result) {
  HMODULE library = LoadLibraryA("compstui.dll");
  if (library == nullptr) return -1;
  using CommonSheetFn = LONG(WINAPI*)(HWND, PFNPROPSHEETUI, LPARAM, LPDWORD);
  auto run = reinterpret_cast<CommonSheetFn>(GetProcAddress(library, "CommonPropertySheetUIW"));
  // `result` is handed on only here, so it keeps the caller's value when the library or the export
  // is absent.
  const LONG answer = run != nullptr ? run(owner, sheetFunction, lParam, result) : -1;
  // The sheet runs inside the call above and has closed by now, so the library can go.
  FreeLibrary(library);
  return answer;
}

LRESULT ShtSetPageInitTexts(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message) {
  if (page == nullptr || control != nullptr || message != WM_INITDIALOG) return 0;
  HWND window = reinterpret_cast<HWND>(page->runtime[kPageRuntimeWindow]);
  if (window == nullptr) return 0;
  if (page->pageId == kPageEdit) {
    const ControlRecord* overlay = CfgFindControlById(context, page, kEditOverlayButton);
    // The rules look at the control's model node. When the control is missing or disabled, the
    // caption of the stamp item is left alone.
    if (overlay != nullptr && !ShtIsControlDisabledByRules(context, ShtGetControlNode(context, overlay), kEditOverlayButton))
      SetItemText(context, window, kEditStampChoice, kStampChoiceText);
  } else if (page->pageId == kPageOption) {
    // One flag decides both captions, so the two buttons always get opposite texts; keep the two
    // calls in step.
    const bool feed = CfgGetSettingValue(context, kSetMachineTypeFeed) != 0;
    SetItemText(context, window, kOptionFirstRadio, feed ? kFeedMachineText : kOtherMachineText);
    SetItemText(context, window, kOptionSecondRadio, feed ? kOtherMachineText : kFeedMachineText);
  }
  return 0;
}
